/*
 * Hosts the transport dialog in a control bar and keeps the two the same size. OnCreate makes the
 * dialog and takes the bar's docked and floating sizes from it; after that ClientAreaChanged moves
 * the dialog with the bar, and command updates are passed on to its buttons. The dock bar and mini
 * frame classes hide the floating bar when it is closed and hand its keys to the slideshow frame.
 */
#include "src/slideshow/SlideShowBar.h"

#include "platform/ui/Messages.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/slideshow/SlideShowDlg.h"
#include "src/slideshow/SlideShowFrame.h"

BEGIN_MESSAGE_MAP(SlideShowBar, OUIControlBar)
ON_WM_CREATE()
ON_WM_SETTINGCHANGE()
ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdate)
END_MESSAGE_MAP()

SlideShowBar::SlideShowBar(SlideShowFrame* frame) : m_frame(frame) {}

// The dialog's window goes first, while the dialog object is still whole, and only then the object
// itself.
SlideShowBar::~SlideShowBar()
{
    if (m_dialog && m_dialog->GetSafeHwnd() != nullptr)
        m_dialog->DestroyWindow();
    m_dialog.reset();
}

int SlideShowBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    m_dialog = std::make_unique<SlideShowDlg>(m_frame);
    // Returning -1 from OnCreate makes the creation of the bar's window fail, so a bar never
    // stands without its dialog.
    if (!m_dialog->Create(SlideShowDlg::IDD, this))
        return -1;
    m_dialog->ShowWindow(SW_SHOWNA);
    CRect window;
    m_dialog->GetWindowRect(&window);
    // The bar is exactly the dialog, docked or floating.
    m_sizeDocked = CSize(window.Width(), window.Height());
    m_sizeFloating = m_sizeDocked;
    m_bMetricsValid = FALSE;
    return 0;
}

void SlideShowBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    OUIControlBar::OnSettingChange(uFlags, lpszSection);
    // Drops the cached measurements, since a changed system setting may alter them.
    m_bMetricsValid = FALSE;
}

LRESULT SlideShowBar::OnInitialUpdate(WPARAM, LPARAM)
{
    // Brings the buttons to their right state now instead of leaving them until the next idle
    // time.
    OnIdleUpdateCmdUI(TRUE, 0);
    return 0;
}

CFrameWnd* SlideShowBar::GetFloatingFrame() const
{
    CDockBar* dock = GetDockBar();
    if (dock == nullptr || !dock->m_bFloating)
        return nullptr;
    // The parent of a floating dock bar is its mini frame; a parent of another class gives null.
    return dynamic_cast<CFrameWnd*>(dock->GetParent());
}

void SlideShowBar::ClientAreaChanged(CRect rect)
{
    OUIControlBar::ClientAreaChanged(rect);
    if (m_dialog && m_dialog->GetSafeHwnd() != nullptr)
        m_dialog->MoveWindow(&rect, TRUE);
}

void SlideShowBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    OUIControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    if (!m_dialog)
        return;
    // The dialog exists before its button bar does, so an update that comes early finds null here
    // and is skipped.
    if (ThemeBtnBarWnd* buttons = m_dialog->GetButtonBar()) {
        const int count = buttons->GetButtonCount();
        for (int i = 0; i < count; ++i)
            UpdateThemeBtnCmdUI(this, buttons->GetButtonAt(i), i, count);
    }
}

IMPLEMENT_DYNCREATE(SlideShowDockBar, OUIDockBar)

void SlideShowDockBar::ShowBars(CDockBar& dock, BOOL show)
{
    // A copy: showing a bar may change the dock bar's list.
    const std::vector<CControlBar*> bars = dock.GetDockedBars();
    // The last argument, FALSE, makes ShowControlBar act at once instead of at idle time. Bars
    // without a docking frame are passed over.
    for (CControlBar* bar : bars)
        if (CFrameWnd* frame = bar->GetDockingFrame())
            frame->ShowControlBar(bar, show, FALSE);
}

IMPLEMENT_DYNCREATE(SlideShowMiniDockFrameWnd, OUIMiniDockFrameWnd)

BEGIN_MESSAGE_MAP(SlideShowMiniDockFrameWnd, OUIMiniDockFrameWnd)
ON_WM_CLOSE()
END_MESSAGE_MAP()

BOOL SlideShowMiniDockFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // The slideshow frame gets the key first; a key it takes goes no further. This relies on the
    // mini frame's parent being the slideshow frame.
    if (auto* frame = dynamic_cast<SlideShowFrame*>(GetParent()); frame != nullptr && frame->TranslateKeys(pMsg))
        return TRUE;
    return OUIMiniDockFrameWnd::PreTranslateMessage(pMsg);
}

void SlideShowMiniDockFrameWnd::OnClose()
{
    // The base handler is deliberately not called, so the frame and its bar stay in existence and
    // can be shown again.
    SlideShowDockBar::ShowBars(m_wndDockBar, FALSE);
}
