#include "src/frame/dock/LVDockTimelineDateDlg.h"

#include "platform/gdi/DC.h"
#include "src/frame/trees/TimelineDateCtrl.h"

BEGIN_MESSAGE_MAP(LVDockTimelineDateDlg, LVDockDialogBase)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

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
    if (m_navigator->GetSafeHwnd() != nullptr)
        m_navigator->FillFromActiveMode();
}

BOOL LVDockTimelineDateDlg::PreTranslateMessage(MSG* pMsg)
{
    if (TranslatePaneAccelerator(pMsg))
        return TRUE;
    // Arrows, Home and End walk the dates instead of the dialog's focus.
    if (pMsg->message == WM_KEYDOWN && m_navigator->GetSafeHwnd() != nullptr) {
        m_navigator->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL LVDockTimelineDateDlg::OnPaneContextMenu(CWnd*, CPoint)
{
    return SendContextMenuIfUnderCursor(m_navigator.get());
}

void LVDockTimelineDateDlg::OnSize(UINT, int, int)
{
    Default();
    FillClient(this, m_navigator.get());
}

BOOL LVDockTimelineDateDlg::OnEraseBkgnd(CDC* pDC)
{
    ExcludeFromErase(pDC, m_navigator.get());
    return OCBaseDialog::OnEraseBkgnd(pDC);
}
