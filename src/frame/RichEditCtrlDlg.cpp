/*
 * Hosts one rich edit control that fills the dialog and turns its stream of change notifications
 * into a start and a settle notification. The first change sends EN_DIARYEDITSTART and arms a
 * timer; EN_DIARYEDITSETTLE follows when the timer runs out, the control loses focus or
 * SettlePending is called. m_changePending and m_settleTimer carry that state between the
 * handlers.
 */
#include "src/frame/RichEditCtrlDlg.h"

#include "platform/gdi/DC.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNCREATE(RichEditCtrlDlg, CDialog)

BEGIN_MESSAGE_MAP(RichEditCtrlDlg, OUIDialog)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_EN_CHANGE(RichEditCtrlDlg::TextControlId, OnTextChange)
ON_EN_KILLFOCUS(RichEditCtrlDlg::TextControlId, OnTextKillFocus)
ON_EN_SETFOCUS(RichEditCtrlDlg::TextControlId, OnTextSetFocus)
ON_WM_TIMER()
END_MESSAGE_MAP()

RichEditCtrlDlg::RichEditCtrlDlg(UINT templateId) : OUIDialog(templateId) {}

RichEditCtrlDlg::~RichEditCtrlDlg()
{
    // The window goes here, while m_editCtrl still exists; members are destroyed only after this
    // body.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

RichEditCtrl* RichEditCtrlDlg::CreateEditCtrl()
{
    return new RichEditCtrl;
}

void RichEditCtrlDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    if (m_editCtrl)
        DDX_Control(pDX, static_cast<int>(TextControlId), *m_editCtrl);
}

BOOL RichEditCtrlDlg::OnInitDialog()
{
    ResourceHandleScope resources;
    // Must precede the base call, whose data exchange attaches the control; DoDataExchange skips a
    // null pointer.
    m_editCtrl.reset(CreateEditCtrl());
    const BOOL result = OUIDialog::OnInitDialog();
    if (CWinApp* app = AfxGetApp()) {
        HICON icon = app->LoadIcon(128);
        SetIcon(icon, FALSE);
        SetIcon(icon, TRUE);
    }
    if (m_editCtrl && m_editCtrl->GetSafeHwnd() != nullptr) {
        // A rich edit control sends EN_CHANGE only with this flag set; the other mask bits are
        // kept.
        m_editCtrl->SetEventMask(m_editCtrl->GetEventMask() | ENM_CHANGE);
        CRect client;
        GetClientRect(&client);
        m_editCtrl->MoveWindow(&client);
    }
    return result;
}

BOOL RichEditCtrlDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this))
        return TRUE;
    return OUIDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void RichEditCtrlDlg::OnSize(UINT type, int cx, int cy)
{
    OUIDialog::OnSize(type, cx, cy);
    // WM_SIZE can arrive before the control has a window.
    if (m_editCtrl && m_editCtrl->GetSafeHwnd() != nullptr)
        m_editCtrl->MoveWindow(0, 0, cx, cy);
}

BOOL RichEditCtrlDlg::OnEraseBkgnd(CDC* dc)
{
    // The control paints all of its own rectangle; erasing under it would only flicker.
    if (m_editCtrl && m_editCtrl->GetSafeHwnd() != nullptr) {
        CRect control;
        m_editCtrl->GetWindowRect(&control);
        ScreenToClient(&control);
        dc->ExcludeClipRect(&control);
    }
    return OUIDialog::OnEraseBkgnd(dc);
}

void RichEditCtrlDlg::SendNotification(UINT code)
{
    if (!m_editCtrl || m_editCtrl->GetSafeHwnd() == nullptr)
        return;
    // Sent synchronously to the dialog itself, as if from the control, so handlers have finished
    // on return.
    SendMessage(WM_COMMAND, MAKEWPARAM(TextControlId, code), reinterpret_cast<LPARAM>(m_editCtrl->GetSafeHwnd()));
}

void RichEditCtrlDlg::StopSettleTimer()
{
    if (m_settleTimer != 0 && m_hWnd != nullptr)
        KillTimer(m_settleTimer);
    m_settleTimer = 0;
}

void RichEditCtrlDlg::OnTextChange()
{
    if (m_suppressed != 0)
        return;
    m_changePending = 1;
    // A zero id means no run of edits is open: three quick changes send one start, then one settle
    // after the third.
    if (m_settleTimer == 0)
        SendNotification(EN_DIARYEDITSTART);
    // Every change starts the second again.
    m_settleTimer = SetTimer(SettleTimerId, static_cast<UINT>(m_settleInterval), nullptr);
}

void RichEditCtrlDlg::OnTextKillFocus()
{
    StopSettleTimer();
    if (m_changePending != 0) {
        m_changePending = 0;
        SendNotification(EN_DIARYEDITSETTLE);
    }
}

void RichEditCtrlDlg::SettlePending()
{
    // Read before StopSettleTimer zeroes the id. Both marks are cleared before sending, so a
    // nested call finds nothing pending.
    const BOOL pending = m_changePending != 0 || m_settleTimer != 0;
    StopSettleTimer();
    m_changePending = 0;
    if (pending)
        SendNotification(EN_DIARYEDITSETTLE);
}

void RichEditCtrlDlg::OnTextSetFocus()
{
    m_changePending = 0;
}

void RichEditCtrlDlg::OnTimer(UINT_PTR id)
{
    OUIDialog::OnTimer(id);
    if (id != SettleTimerId)
        return;
    // A window timer repeats until killed; stopping it makes this a single shot.
    StopSettleTimer();
    SendNotification(EN_DIARYEDITSETTLE);
    m_changePending = 0;
}
