#pragma once
// AutoDeleteEditCtrl: the base of the single-line editors laid over a name or caption to edit it
// in place. It ends by itself on the first focus loss (a press elsewhere counts as one) and
// reports a pause of one second in typing; the owner's subclass tells the owner, which destroys
// the window and deletes the editor.
#include "platform/uihost/controls/Controls.h"
#include "src/controls/AutoDeleteCtrlHook.h"

class AutoDeleteEditCtrl : public CEdit {
public:
    enum : UINT_PTR { TypingTimerId = 353 };
    enum : UINT { TypingPauseMs = 1000 };

    AutoDeleteEditCtrl();
    ~AutoDeleteEditCtrl() override;

    virtual void StartTypingTimer();
    virtual void StopTypingTimer();
    // A subclass reads m_bPauseReported first, calls this, then hands the text to its owner.
    virtual void OnTypingPause();
    // The owner may destroy the window and delete the editor before this returns.
    virtual void OnEndEdit();

    // Owners clear it before they destroy the window, so that its focus loss ends nothing.
    void SetEndPending(BOOL pending) { m_bEndPending = pending; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // A press at this screen point lands on the editor.
    BOOL HoldsScreenPoint(POINT point) const;

protected:
    BOOL m_bNotifyPause = TRUE;
    BOOL m_bPauseReported = FALSE;
    UINT_PTR m_nTypingTimer = 0;
    BOOL m_bEndPending = TRUE;

    void OnKillFocus(CWnd* pNewWnd);
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

using AutoDeleteEditCtrlHook = AutoDeleteCtrlHook<AutoDeleteEditCtrl>;
