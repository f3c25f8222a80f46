/*
 * Fetches the selected entry's text, skipping the query without a window or selection.
 */
#include "outside/ui/ComboBox.h"

CString OUIComboBox::GetTheText() const
{
    CString text;
    const int selected = m_hWnd != nullptr ? GetCurSel() : CB_ERR;
    if (selected >= 0)
        GetLBText(selected, text);
    return text;
}
