/*
 * Builds the window parts for in-place editing: the frame makes its own resize bar and drop
 * target, while the tool bar is created in, and docked to, the frame passed in. A failing step
 * makes the creation call fail.
 */
#include "src/app/InPlaceFrame.h"

namespace {

constexpr DWORD InPlaceToolBarStyle =
    WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;

// Tool bar 4: the edit commands and About, as in the merged menu.
constexpr UINT InPlaceToolBarButtons[] = {
    ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_SEPARATOR, ID_APP_ABOUT,
};

} // namespace

IMPLEMENT_DYNCREATE(CInPlaceFrame, COleIPFrameWnd)

BEGIN_MESSAGE_MAP(CInPlaceFrame, COleIPFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CInPlaceFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // In a WM_CREATE handler -1 stops the creation and destroys the window.
    if (COleIPFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndResizeBar.Create(this, WS_CHILD | WS_VISIBLE, AFX_IDW_RESIZE_BAR))
        return -1;
    // Drops over the frame stop here instead of reaching the container.
    m_dropTarget.Register(this);
    return 0;
}

BOOL CInPlaceFrame::OnCreateControlBars(CFrameWnd* frame, CFrameWnd*)
{
    if (!frame || !m_wndToolBar.Create(frame, InPlaceToolBarStyle, AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.SetButtons(InPlaceToolBarButtons, static_cast<int>(std::size(InPlaceToolBarButtons))))
        return FALSE;
    // Both the bar and the frame must allow docking before DockControlBar is called.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&m_wndToolBar);
    return TRUE;
}

BOOL CInPlaceFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return COleIPFrameWnd::PreCreateWindow(cs);
}
