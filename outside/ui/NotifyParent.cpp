/*
 * Sends the notification synchronously, so the header can live on the stack; a parent must copy
 * what it wants to keep after its handler returns.
 */
#include "outside/ui/NotifyParent.h"

#include "platform/uihost/controls/Controls.h"

void OUINotifyParent(CWnd* control, UINT code)
{
    CWnd* parent = control ? control->GetParent() : nullptr;
    if (!control || control->GetSafeHwnd() == nullptr || parent == nullptr)
        return;
    NMHDR header{};
    header.hwndFrom = control->GetSafeHwnd();
    header.idFrom = static_cast<UINT_PTR>(control->GetDlgCtrlID());
    header.code = code;
    parent->SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}
