/*
 * Keeps the page the preview shows, the print job's current page and the sheet's bar and text in
 * step. Scrolling, clicking and the wheel run the base view's handling first and then
 * FollowCurrentPage, which updates job and sheet; GoToPage, SetZoom and SetPagesShown update the
 * job but do not notify the sheet. A drop travels from the drop target as a screen point through
 * HitTestPlacedItem, which turns it into a page and picture index, to DropItemsAt, which hands the
 * items to the job.
 */
#include "src/output/PrintPropSheetPreview.h"

#include "outside/ui/MouseWheel.h"
#include "platform/uihost/host/ScrollBars.h"
#include "src/output/PrintInfo.h"
#include "src/output/PrintInfoPage.h"
#include "src/output/PrintPropSheet.h"

#include <cmath>

IMPLEMENT_DYNAMIC(PrintPropSheetPreview, CPreviewView)

BEGIN_MESSAGE_MAP(PrintPropSheetPreview, CPreviewView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_VSCROLL()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CPoint PrintPreviewDropTarget::GetScreenPoint() const
{
    // The drag point is relative to the view's window, while HitTestPlacedItem expects screen
    // coordinates and converts them back itself.
    CPoint screen = GetDragPoint();
    m_view->ClientToScreen(&screen);
    return screen;
}

DROPEFFECT PrintPreviewDropTarget::GetDropEffect(CWnd*, COleDataObject* data)
{
    int page = -1, placed = -1;
    return HasItems(data) && m_view->HitTestPlacedItem(GetScreenPoint(), page, placed) ? DROPEFFECT_COPY
                                                                                      : DROPEFFECT_NONE;
}

void PrintPreviewDropTarget::OwnerDragEnter(CWnd* window, COleDataObject* data)
{
    m_view->OnDragEnterItems(window, data);
}

void PrintPreviewDropTarget::OwnerDragOver(CWnd* window, COleDataObject* data)
{
    m_view->OnDragOverItems(window, data);
}

void PrintPreviewDropTarget::OnDropItems(CWnd*, COleDataObject* data)
{
    m_view->DropItemsAt(data, GetScreenPoint());
}

void PrintPreviewDropTarget::OwnerDragLeave(CWnd* window)
{
    m_view->OnDragLeaveItems(window);
}

PrintPropSheetPreview::~PrintPropSheetPreview() = default;

PrintInfo* PrintPropSheetPreview::GetJob() const
{
    // The cast is unchecked, so the preview info's user data must hold the PrintInfo; without
    // preview info there is no job.
    return m_pPreviewInfo ? static_cast<PrintInfo*>(m_pPreviewInfo->m_lpUserData) : nullptr;
}

void PrintPropSheetPreview::FollowCurrentPage()
{
    if (PrintInfo* job = GetJob())
        job->SetCurrentPage(static_cast<int>(m_nCurrentPage));
    if (m_sheet != nullptr) {
        m_sheet->UpdateCommandStates();
        m_sheet->UpdatePageText();
    }
}

void PrintPropSheetPreview::GoToPage(int page)
{
    // Clamping comes before the cast to UINT, where -1 would turn into a huge page number. The job
    // then gets m_nCurrentPage rather than the argument, so it follows the page the view settled
    // on.
    SetCurrentPage(static_cast<UINT>(std::max(1, page)), TRUE);
    if (PrintInfo* job = GetJob())
        job->SetCurrentPage(static_cast<int>(m_nCurrentPage));
}

void PrintPropSheetPreview::SetZoom(UINT state, UINT page, CPoint point)
{
    SetZoomState(state, page, point);
    if (PrintInfo* job = GetJob())
        job->SetCurrentPage(static_cast<int>(m_nCurrentPage));
}

void PrintPropSheetPreview::SetPagesShown(UINT pages)
{
    m_nPages = pages;
    m_nZoomOutPages = pages;
    GoToPage(static_cast<int>(m_nCurrentPage));
}

void PrintPropSheetPreview::Refresh()
{
    if (m_pPrintView == nullptr || !m_pPreviewInfo)
        return;
    // The existing preview info is prepared again, so its page range and m_nCurPage are read only
    // after this call.
    m_pPrintView->OnPreparePrinting(m_pPreviewInfo.get());
    m_nZoomOutPages = m_nPages;
    GoToPage(static_cast<int>(m_pPreviewInfo->m_nCurPage));
    if (m_nZoomState == ZoomOut) {
        DoZoom(m_nCurrentPage, CPoint(0, 0));
        if (m_pPreviewInfo->GetMinPage() == 1 && m_pPreviewInfo->GetMaxPage() == 1)
            HideScrollBars();
    } else {
        LayOutPages();
    }
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void PrintPropSheetPreview::Regenerate()
{
    if (m_pPrintView == nullptr)
        return;
    // Page count, page position and scroll offset are saved first because closing and reopening
    // the preview sets them up afresh.
    const UINT shown = m_nPages;
    const CRect before = m_pageInfo[0].rectScreen;
    const CPoint scrollBefore = m_scroll;
    ClosePreview();
    SetPrintView(m_pPrintView);
    SetPagesShown(shown);
    if (m_nZoomState == ZoomOut) {
        DoZoom(m_nCurrentPage, CPoint(0, 0));
        if (m_pPreviewInfo && m_pPreviewInfo->GetMinPage() == 1 && m_pPreviewInfo->GetMaxPage() == 1)
            HideScrollBars();
    } else {
        // The page keeps its place on the screen.
        m_scroll = scrollBefore;
        LayOutPages();
        const CRect& now = m_pageInfo[0].rectScreen;
        // Scrolls by the distance the first page moved: if its left edge was at 20 and is now at
        // 35 with a scroll of 100, the new scroll is 115, which brings the edge back to 20.
        ScrollTo(CPoint(now.left + m_scroll.x - before.left, now.top + m_scroll.y - before.top));
    }
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

BOOL PrintPropSheetPreview::HitTestPlacedItem(CPoint screenPoint, int& pageIndex, int& placedIndex) const
{
    // Both results stay -1 on every FALSE return; they are filled in only once a picture is hit.
    pageIndex = -1;
    placedIndex = -1;
    PrintInfo* job = GetJob();
    if (job == nullptr || m_hWnd == nullptr)
        return FALSE;
    CPoint point = screenPoint;
    ScreenToClient(&point);
    const int shown = FindPageRect(point);
    if (shown < 0)
        return FALSE;
    // From here the point is read in the page's unscaled units, 96 to the inch: x = 480 on a 300
    // dpi page is device pixel 1500, less the printable offset.
    const CSize unscaled = m_pageInfo[shown].sizeUnscaled;
    if (point.x < 0 || point.y < 0 || point.x >= unscaled.cx || point.y >= unscaled.cy)
        return FALSE;
    // The job's current page counts from 1 and page indexes from 0: with page 3 current, the
    // second page shown has index 3.
    const int index = job->GetCurrentPage() + shown - 1;
    const PrintInfoPage* page = job->GetPageAt(index);
    if (page == nullptr)
        return FALSE;
    // The preview shows the whole paper; the page's pictures stand in the printable area.
    const CPoint device(static_cast<int>(std::lround(point.x * static_cast<double>(page->GetDpiX()) / 96.0)) -
                            m_printableOffset.x,
                        static_cast<int>(std::lround(point.y * static_cast<double>(page->GetDpiY()) / 96.0)) -
                            m_printableOffset.y);
    int placed = -1;
    if (!page->HitTest(device, placed))
        return FALSE;
    pageIndex = index;
    placedIndex = placed;
    return TRUE;
}

CRect PrintPropSheetPreview::GetPageScreenRect(int index) const
{
    PrintInfo* job = GetJob();
    if (job == nullptr || job->GetBuiltPageAt(index) == nullptr || index < 0 || index >= 2)
        return CRect();
    return m_pageInfo[index].rectScreen;
}

BOOL PrintPropSheetPreview::OnDropItems(COleDataObject* data)
{
    const DWORD position = ::GetMessagePos();
    // The casts to short keep the sign, since screen coordinates are negative on a monitor left of
    // or above the primary one.
    return DropItemsAt(data, CPoint(static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))));
}

BOOL PrintPropSheetPreview::DropItemsAt(COleDataObject* data, CPoint screenPoint)
{
    if (!LumivaultDropTarget::HasItems(data))
        return FALSE;
    int page = -1, placed = -1;
    if (!HitTestPlacedItem(screenPoint, page, placed))
        return FALSE;
    CPtrArray read;
    if (!LumivaultDropTarget::ReadItems(data, read))
        return FALSE;
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    for (INT_PTR i = 0; i < read.GetSize(); ++i)
        items.Add(static_cast<AlbumItem*>(read[i]));
    // The job cannot be null here, because the hit test above fails without one.
    GetJob()->DropItems(page, placed, items);
    if (m_sheet != nullptr)
        m_sheet->EnableResetImages(TRUE);
    Invalidate(TRUE);
    return TRUE;
}

void PrintPropSheetPreview::OnDisplayPageNumber(UINT, UINT) {}

int PrintPropSheetPreview::OnCreate(LPCREATESTRUCT)
{
    m_dropTarget = std::make_unique<PrintPreviewDropTarget>(this);
    m_dropTarget->Register(this);
    return 0;
}

void PrintPropSheetPreview::OnDestroy()
{
    // Revoked while the window still exists, and before PostNcDestroy deletes the view the target
    // points to.
    if (m_dropTarget) {
        m_dropTarget->Revoke();
        m_dropTarget.reset();
    }
}

void PrintPropSheetPreview::OnVScroll(UINT code, UINT pos, CScrollBar* bar)
{
    CPreviewView::OnVScroll(code, pos, bar);
    // Runs after the base class has handled the scroll, so that it reads the new page.
    FollowCurrentPage();
}

void PrintPropSheetPreview::OnLButtonDown(UINT flags, CPoint point)
{
    CPreviewView::OnLButtonDown(flags, point);
    FollowCurrentPage();
}

BOOL PrintPropSheetPreview::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    if (OUIMouseWheel::HandleMessage(flags, delta, point, this))
        return TRUE;
    // Zoomed out a notch turns the page; zoomed in it scrolls.
    OnVScroll(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
    return TRUE;
}
