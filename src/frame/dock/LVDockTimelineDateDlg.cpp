/*
 * Hosts one date navigator that fills the pane: OnInitDialog creates its window, LoadPaneContents
 * has it fill itself, and key presses that are not pane accelerators go to it.
 */
#include "src/frame/dock/LVDockTimelineDateDlg.h"

#include "src/frame/trees/TimelineDateCtrl.h"

LVDockTimelineDateDlg::LVDockTimelineDateDlg()
    : LVDockDialogBase(TemplateId), m_navigator(std::make_unique<TimelineDateCtrl>())
{
}

LVDockTimelineDateDlg::~LVDockTimelineDateDlg()
{
    if (m_navigator && m_navigator->GetSafeHwnd() != nullptr)
        m_navigator->DestroyWindow();
}

BOOL LVDockTimelineDateDlg::OnInitDialog()
{
    LVDockDialogBase::OnInitDialog();
    SetProgramIcon();
    m_navigator->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 1, 1}, this, NavigatorId);
    FillClient(this, m_navigator.get());
    return TRUE;
}

void LVDockTimelineDateDlg::LoadPaneContents(int)
{
    // A load before OnInitDialog is ignored, as the navigator has no window yet.
    if (m_navigator->GetSafeHwnd() != nullptr)
        m_navigator->FillFromActiveMode();
}

BOOL LVDockTimelineDateDlg::PreTranslateMessage(MSG* pMsg)
{
    if (TranslatePaneAccelerator(pMsg))
        return TRUE;
    // Arrows, Home and End walk the dates instead of the dialog's focus.
    if (pMsg->message == WM_KEYDOWN && m_navigator->GetSafeHwnd() != nullptr) {
        // Returning TRUE afterwards keeps the dialog from using the same key again, for example
        // Tab to move the focus.
        m_navigator->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

CWnd* LVDockTimelineDateDlg::GetFillControl()
{
    return m_navigator.get();
}
