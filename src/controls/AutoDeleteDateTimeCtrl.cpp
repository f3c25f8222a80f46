/*
 * Decides when an in-place date edit is over: losing the focus to anything but its own calendar,
 * or releasing Enter or Escape, calls OnEndEdit, which a subclass overrides. Construction and
 * destruction enter and remove the editor in the shared hook, which uses HoldsScreenPoint to tell
 * whether a press missed it.
 */
#include "src/controls/AutoDeleteDateTimeCtrl.h"

#include "platform/uihost/host/Input.h"

BEGIN_MESSAGE_MAP(AutoDeleteDateTimeCtrl, CDateTimeCtrl)
ON_WM_KILLFOCUS()
ON_WM_KEYUP()
ON_NOTIFY_REFLECT(DTN_CLOSEUP, OnCloseUp)
END_MESSAGE_MAP()

AutoDeleteDateTimeCtrl::AutoDeleteDateTimeCtrl()
{
    AutoDeleteDateTimeCtrlHook::AddCtrl(this);
}

AutoDeleteDateTimeCtrl::~AutoDeleteDateTimeCtrl()
{
    AutoDeleteDateTimeCtrlHook::RemoveCtrl(this);
}

void AutoDeleteDateTimeCtrl::OnEndEdit() {}

BOOL AutoDeleteDateTimeCtrl::HoldsScreenPoint(POINT point) const
{
    RECT rect{};
    GetWindowRect(&rect);
    if (PtInRect(&rect, point))
        return TRUE;
    const CWnd* calendar = GetMonthCalCtrl();
    if (calendar == nullptr)
        return FALSE;
    calendar->GetWindowRect(&rect);
    return PtInRect(&rect, point);
}

void AutoDeleteDateTimeCtrl::OnKillFocus(CWnd* pNewWnd)
{
    // The control handles the message first, because this object may be gone after OnEndEdit.
    Default();
    const CWnd* calendar = GetMonthCalCtrl();
    // The hook posts its focus loss without a new window, so pNewWnd is null and the edit ends.
    if (calendar != nullptr && pNewWnd != nullptr && pNewWnd->GetSafeHwnd() == calendar->GetSafeHwnd())
        return;
    OnEndEdit(); // may delete this editor
}

void AutoDeleteDateTimeCtrl::OnKeyUp(UINT nChar, UINT, UINT)
{
    Default();
    if (nChar == VK_RETURN || nChar == VK_ESCAPE)
        OnEndEdit(); // may delete this editor
}

void AutoDeleteDateTimeCtrl::OnCloseUp(NMHDR*, LRESULT* pResult)
{
    // Closing the drop-down calendar does not end the edit.
    *pResult = 0;
    SetFocus();
}
