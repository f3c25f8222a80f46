/*
 * Hosts the properties dialog in a control bar and passes the frame's events on to it: a new
 * client area resizes the dialog, and a command update reaches the page buttons first and then the
 * pages. The dialog exists only from OnCreate on, so the other methods test for it.
 */
#include "src/dialogs/properties/AlbumItemPropertiesBar.h"

#include "platform/ui/Messages.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/dialogs/properties/AlbumItemPropertiesDlg.h"
#include "src/dialogs/properties/AlbumItemPropertyTypeDlg.h"

namespace {

AlbumItemPropertiesBar::TargetMaker g_targetMaker = nullptr;

} // namespace

BEGIN_MESSAGE_MAP(AlbumItemPropertiesBar, OUIControlBar)
ON_WM_CREATE()
ON_WM_SETTINGCHANGE()
ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdate)
END_MESSAGE_MAP()

void AlbumItemPropertiesBar::SetTargetMaker(TargetMaker maker)
{
    g_targetMaker = maker;
}

OUIControlBar* AlbumItemPropertiesBar::Make()
{
    return new AlbumItemPropertiesBar;
}

AlbumItemPropertiesBar::AlbumItemPropertiesBar()
{
    // The maker is asked only here, so it has to be installed before the bar is constructed;
    // installing one later does not give an existing bar a target.
    if (g_targetMaker != nullptr)
        m_target = g_targetMaker();
}

AlbumItemPropertiesBar::~AlbumItemPropertiesBar()
{
    // The target works on the dialog's pages, so it is released while they still exist.
    m_target.reset();
    if (m_dialog && m_dialog->GetSafeHwnd() != nullptr)
        m_dialog->DestroyWindow();
    m_dialog.reset();
}

int AlbumItemPropertiesBar::OnCreate(LPCREATESTRUCT lpcs)
{
    // Returning -1 from a WM_CREATE handler makes the creation of the window fail.
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    m_dialog = std::make_unique<AlbumItemPropertiesDlg>();
    if (!m_dialog->Create(AlbumItemPropertiesDlg::IDD, this))
        return -1;
    m_dialog->ShowWindow(SW_SHOWNA);
    CRect window;
    m_dialog->GetWindowRect(&window);
    // Docked the bar takes the dialog's own size; floating, a taller one that shows a page whole.
    m_sizeDocked = CSize(window.Width(), window.Height());
    m_sizeFloating = FloatingSize;
    m_bMetricsValid = FALSE;
    return 0;
}

void AlbumItemPropertiesBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    OUIControlBar::OnSettingChange(uFlags, lpszSection);
    m_bMetricsValid = FALSE;
}

LRESULT AlbumItemPropertiesBar::OnInitialUpdate(WPARAM, LPARAM)
{
    OnIdleUpdateCmdUI(1, 0);
    return 0;
}

void AlbumItemPropertiesBar::ClientAreaChanged(CRect rect)
{
    OUIControlBar::ClientAreaChanged(rect);
    if (m_dialog && m_dialog->GetSafeHwnd() != nullptr)
        m_dialog->MoveWindow(&rect, TRUE);
}

void AlbumItemPropertiesBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    OUIControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    if (!m_dialog)
        return;
    if (ThemeBtnBarWnd* buttons = m_dialog->GetButtonBar()) {
        const int count = buttons->GetButtonCount();
        // The buttons are updated against this bar, whereas the pages below get the target passed
        // in.
        for (int i = 0; i < count; ++i)
            UpdateThemeBtnCmdUI(this, buttons->GetButtonAt(i), i, count);
    }
    for (const auto& page : m_dialog->GetPages())
        page->UpdateCmdUI(pTarget, bDisableIfNoHndler);
}

void AlbumItemPropertiesBar::RefreshCurrentPage()
{
    if (m_dialog)
        m_dialog->RefreshCurrentPage();
}
