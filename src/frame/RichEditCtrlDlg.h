#pragma once
// RichEditCtrlDlg: a dialog filled by one rich edit control (id 1000) that reports typing to
// whatever routes its commands: "typing began" at a burst's first change, "typing settled" a
// second after its last change or at once when the control loses the focus. Both go out as
// WM_COMMAND from control 1000 with the notification code, sent to the dialog itself.
#include <memory>

#include "outside/ui/CmdGrpMgr.h"
#include "outside/ui/Dialog.h"
#include "src/controls/RichEditCtrl.h"

class RichEditCtrlDlg : public OUIDialog, public OUIBroadcast {
    DECLARE_DYNCREATE(RichEditCtrlDlg)

public:
    static constexpr UINT TextControlId = 1000;
    static constexpr UINT EN_DIARYEDITSTART = 0x503;
    static constexpr UINT EN_DIARYEDITSETTLE = 0x502;
    static constexpr UINT SettleTimerId = 121;

    explicit RichEditCtrlDlg(UINT templateId = 0);
    ~RichEditCtrlDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // A pane's content: Enter and Escape end nothing.
    void OnOK() override {}
    void OnCancel() override {}
    // Commands go to the observers of the dialog's groups before its own route.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The edit control; null before the dialog made it.
    RichEditCtrl* GetEditCtrl() const { return m_editCtrl.get(); }
    BOOL IsSettleTimerRunning() const { return m_settleTimer != 0 ? TRUE : FALSE; }
    // A burst still waiting for its second settles now, so its text is kept before the control
    // shows something else.
    void SettlePending();
    void SetSettleInterval(int milliseconds) { m_settleInterval = milliseconds; }

protected:
    virtual RichEditCtrl* CreateEditCtrl();
    // While set, the control's changes are the program's, not typing.
    void SuppressNotifications(BOOL suppress) { m_suppressed = suppress ? 1 : 0; }

    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnTextChange();
    void OnTextKillFocus();
    void OnTextSetFocus();
    void OnTimer(UINT_PTR id);

    DECLARE_MESSAGE_MAP()

private:
    void SendNotification(UINT code);
    void StopSettleTimer();

    std::unique_ptr<RichEditCtrl> m_editCtrl;
    int m_settleInterval = 1000;
    UINT_PTR m_settleTimer = 0;
    int m_suppressed = 0;
    int m_changePending = 0;
};
