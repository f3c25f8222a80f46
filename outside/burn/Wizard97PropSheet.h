#pragma once
// CWizard97PropSheet: a property sheet shown as a wizard whose pages a subclass adds in AddPages,
// called once before the sheet first shows.
#include "platform/uihost/dialogs/PropertySheet.h"

class CWizard97PropSheet : public CPropertySheet {
public:
    explicit CWizard97PropSheet(LPCTSTR caption, CWnd* parent = nullptr);

    INT_PTR DoModal() override;

protected:
    virtual void AddPages() {}

private:
    bool m_pagesAdded = false;
};
