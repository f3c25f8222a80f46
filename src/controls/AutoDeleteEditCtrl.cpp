/*
 * Watches an in-place text edit for typing pauses and for its end. Key messages restart a timer
 * whose expiry calls OnTypingPause, and a focus loss calls OnEndEdit while m_bEndPending is set.
 */
#include "src/controls/AutoDeleteEditCtrl.h"

BEGIN_MESSAGE_MAP(AutoDeleteEditCtrl, CEdit)
ON_WM_KILLFOCUS()
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

AutoDeleteEditCtrl::AutoDeleteEditCtrl()
{
    AutoDeleteEditCtrlHook::AddCtrl(this);
}

AutoDeleteEditCtrl::~AutoDeleteEditCtrl()
{
    AutoDeleteEditCtrlHook::RemoveCtrl(this);
}

void AutoDeleteEditCtrl::StartTypingTimer()
{
    StopTypingTimer();
    // A failed SetTimer leaves 0, which the other methods read as no timer running.
    m_nTypingTimer = SetTimer(TypingTimerId, TypingPauseMs, nullptr);
}

void AutoDeleteEditCtrl::StopTypingTimer()
{
    if (m_nTypingTimer == 0)
        return;
    KillTimer(m_nTypingTimer);
    m_nTypingTimer = 0;
}

void AutoDeleteEditCtrl::OnTypingPause()
{
    m_bPauseReported = TRUE;
}

void AutoDeleteEditCtrl::OnEndEdit() {}

BOOL AutoDeleteEditCtrl::PreTranslateMessage(MSG* pMsg)
{
    // The range covers key releases and characters as well as key presses.
    if (pMsg->message >= WM_KEYDOWN && pMsg->message <= WM_UNICHAR) {
        StopTypingTimer();
        StartTypingTimer();
    }
    return CEdit::PreTranslateMessage(pMsg);
}

BOOL AutoDeleteEditCtrl::HoldsScreenPoint(POINT point) const
{
    RECT rect{};
    GetWindowRect(&rect);
    return PtInRect(&rect, point);
}

void AutoDeleteEditCtrl::OnKillFocus(CWnd*)
{
    Default();
    if (!m_bEndPending)
        return;
    // Cleared before the call, since destroying the window there can bring a second focus loss.
    m_bEndPending = FALSE;
    OnEndEdit(); // may delete this editor
}

void AutoDeleteEditCtrl::OnTimer(UINT_PTR nIDEvent)
{
    Default();
    if (nIDEvent != TypingTimerId)
        return;
    // A window timer repeats until killed; stopping it gives one report per pause.
    StopTypingTimer();
    if (m_bNotifyPause)
        OnTypingPause();
}

void AutoDeleteEditCtrl::OnDestroy()
{
    // Text typed in the last second before the editor closes still reaches the owner.
    if (m_nTypingTimer != 0) {
        OnTypingPause();
        m_nTypingTimer = 0;
    }
    CWnd::OnDestroy();
}
