/*
 * Hands a released Delete or Backspace key to the stored handler and gathers the selected rows by
 * walking the list.
 */
#include "src/dialogs/RepairListCtrl.h"

#include "platform/uihost/host/Input.h"

BEGIN_MESSAGE_MAP(RepairListCtrl, CListCtrl)
ON_WM_KEYUP()
END_MESSAGE_MAP()

std::vector<int> RepairListCtrl::GetSelectedRows() const
{
    std::vector<int> rows;
    for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}

void RepairListCtrl::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    // Without a handler these keys go to the base class.
    if ((key == VK_DELETE || key == VK_BACK) && m_onDelete)
        m_onDelete();
    else
        CListCtrl::OnKeyUp(key, repeat, flags);
}
