#pragma once
// The list of Fix Links: one row per missing item. Delete or Backspace released in it deletes the
// selected rows, as the dialog's Delete button does.
#include "platform/uihost/controls/ListCtrl.h"

#include <functional>

class RepairListCtrl : public CListCtrl {
public:
    void SetDeleteHandler(std::function<void()> handler) { m_onDelete = std::move(handler); }
    // The selected rows in ascending order.
    std::vector<int> GetSelectedRows() const;

protected:
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

private:
    std::function<void()> m_onDelete;
};
