/*
 * Hosts the viewer's button pages in a popup window and routes their commands and keys. CreateBar
 * creates the window, during which OnCreate makes the pages and brings back the stored place;
 * CreateBar then selects the page context and sets the width the pages need. Later size changes
 * lay the pages out again through OnSize, and OnDestroy stores the place. The bar stays on the
 * main frame's broadcast list from constructor to destructor.
 */
#include "src/output/FullScreenBar.h"

#include "outside/ui/Monitors.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/ui/Window.h"
#include "resources/ResourceIds.h"
#include "src/controls/WindowPlacementValue.h"
#include "src/frame/ContextDlg.h"
#include "src/frame/MainFrame.h"
#include "src/output/FullScreenFrame.h"
#include "src/output/FullScreenPages.h"

BEGIN_MESSAGE_MAP(FullScreenBar, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

FullScreenBar::FullScreenBar(FullScreenFrame* owner, int height) : ContextBar(height, Margin, Margin), m_frame(owner)
{
    if (MainFrame* main = MainFrame::GetMainFrame())
        main->GetCmdGrpMgr()->AddBroadcast(LoadResString(IDS_FULL_SCREEN_MESSAGE_GROUP), this, 1);
}

FullScreenBar::~FullScreenBar()
{
    // Matches the AddBroadcast in the constructor; a bar left on the list could be called after it
    // is gone.
    if (MainFrame* main = MainFrame::GetMainFrame())
        main->GetCmdGrpMgr()->RemoveBroadcast(LoadResString(IDS_FULL_SCREEN_MESSAGE_GROUP), this);
    // The pages go before the window they live in.
    SetPages(ContextKey, {});
    // Destroyed here, while the object is still a FullScreenBar, so that OnDestroy runs and stores
    // the place.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL FullScreenBar::CreateBar()
{
    LPCTSTR windowClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    // OnCreate runs inside this call, so the pages exist when it returns; the 1200 is only a first
    // width.
    if (!CreateEx(WS_EX_TOPMOST, windowClass, u"", WS_POPUP, FirstPlace.x, FirstPlace.y, 1200, GetHeight(),
                  m_frame != nullptr ? m_frame->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    SetContext(ContextKey);
    // However wide the stored place was, the bar is exactly as wide as its pages need.
    CRect place;
    GetWindowRect(&place);
    // Pages needing 900 in all, with a margin of 1 on either side, give a width of 902.
    place.right = place.left + GetPagesMinWidth() + 2 * GetHorizontalMargin();
    SetWindowPos(nullptr, place.left, place.top, place.Width(), GetHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
    LayoutPages(ContextKey);
    return TRUE;
}

int FullScreenBar::GetPagesMinWidth() const
{
    std::vector<ContextDlg*> pages;
    GetPages(ContextKey, pages);
    int width = 0;
    for (ContextDlg* page : pages)
        width += page->GetMinWidth();
    return width;
}

BOOL FullScreenBar::CreatePages()
{
    std::vector<ContextDlg*> pages = {new FullScreenNavigateDlg(this), new FullScreenActionDlg(this),
                                      new FullScreenLayoutDlg(this),   new FullScreenZoomDlg(this),
                                      new FullScreenRatingsDlg(this),  new FullScreenCloseDlg(this),
                                      new FullScreenMoveDlg(this)};
    BOOL created = TRUE;
    for (ContextDlg* page : pages)
        if (!page->Create(page->GetTemplateId(), this))
            created = FALSE;
    // The pages are handed over even after a failure, so that none is left outside the bar's list;
    // FALSE then makes OnCreate refuse the window.
    SetPages(ContextKey, std::move(pages));
    return created;
}

int FullScreenBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1 || !CreatePages())
        return -1;
    RestoreWindowPlacementValue(m_hWnd, PlacementValue);
    CRect place;
    GetWindowRect(&place);
    const HWND near = m_frame != nullptr ? m_frame->GetSafeHwnd() : m_hWnd;
    // The stored place may lie on another monitor than the frame, so the bar is brought to the
    // frame's.
    OUIMoveToMonitor(OUIMonitorFromWindow(near, MONITOR_DEFAULTTONEAREST), &place, -1, FALSE);
    SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

void FullScreenBar::OnDestroy()
{
    SaveWindowPlacementValue(m_hWnd, PlacementValue);
    CWnd::OnDestroy();
}

void FullScreenBar::GetBarRect(CRect& rect)
{
    if (m_hWnd != nullptr)
        GetClientRect(&rect);
    else
        rect.SetRectEmpty();
}

void FullScreenBar::LayoutPages(int key)
{
    ContextBar::LayoutPages(key);
    // The shadow drawn in OnPaint follows the pages, so it has to be redrawn when they move.
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void FullScreenBar::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    LayoutPages(GetCurrentKey());
}

CRect FullScreenBar::GetPagesRect() const
{
    std::vector<ContextDlg*> pages;
    GetPages(ContextKey, pages);
    CRect all(0, 0, 0, 0);
    for (ContextDlg* page : pages)
        if (page->GetSafeHwnd() != nullptr) {
            CRect rect;
            page->GetWindowRect(&rect);
            ScreenToClient(&rect);
            // UnionRect leaves out an empty rectangle, so the zero start does not pull the result
            // to the corner.
            all.UnionRect(&all, &rect);
        }
    return all;
}

void FullScreenBar::OnPaint()
{
    CPaintDC dc(this);
    CRect clip;
    dc.GetClipBox(&clip);
    CRect pages = GetPagesRect();
    if (!pages.IsRectEmpty()) {
        pages.InflateRect(1, 1);
        dc.FillSolidRect(&pages, GetSysColor(COLOR_BTNSHADOW));
    }
    DrawBorder(&dc, clip);
}

void FullScreenBar::DrawBorder(CDC* dc, const CRect& clip)
{
    (void)clip;
    CRect client;
    GetClientRect(&client);
    const COLORREF colour = GetSysColor(COLOR_BTNSHADOW);
    // Right and bottom of a client rectangle lie just outside it: at a height of 40 the bottom
    // line is row 39.
    const CRect lines[] = {CRect(client.left, client.top, client.right, client.top + 1),
                           CRect(client.left, client.bottom - 1, client.right, client.bottom),
                           CRect(client.left, client.top, client.left + 1, client.bottom),
                           CRect(client.right - 1, client.top, client.right, client.bottom)};
    for (const CRect& line : lines)
        dc->FillSolidRect(&line, colour);
}

BOOL FullScreenBar::OnEraseBkgnd(CDC* dc)
{
    std::vector<ContextDlg*> pages;
    GetPages(ContextKey, pages);
    for (ContextDlg* page : pages)
        if (page->GetSafeHwnd() != nullptr) {
            CRect rect;
            page->GetWindowRect(&rect);
            ScreenToClient(&rect);
            // The pages are cut from the clip before Default() passes on the same DC, so erasing
            // cannot paint over them.
            dc->ExcludeClipRect(&rect);
        }
    return static_cast<BOOL>(Default());
}

BOOL FullScreenBar::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Only commands the reflection leaves unhandled go on to the bar's own message map.
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this))
        return TRUE;
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL FullScreenBar::PreTranslateMessage(MSG* pMsg)
{
    // TRUE ends the message here, so a key the viewer uses does not also reach a page's button.
    if (m_frame != nullptr && m_frame->TranslateKeys(pMsg))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}
