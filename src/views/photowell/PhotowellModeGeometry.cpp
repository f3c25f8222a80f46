// PhotowellMode: scrolling, bringing items into view, the layout following the window, the cell
// size, the level of detail, the maximised one-item view and the zoom mapping.
#include "src/views/photowell/PhotowellMode.h"

#include "platform/ui/Wnd.h"
#include "platform/uihost/controls/SliderCtrl.h"
#include "src/controls/LumivaultStatusBar.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"
#include "src/views/BaseView.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellModeContentHelper.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeItemLayout.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/tools/Tool.h"

#include <algorithm>
#include <cmath>

namespace {

// Null without a document, so callers test the result before they read or store a setting.
CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

int RoundToInt(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// The new position for a scroll code, from the bar's state and the line step; the position
// itself for a code that does not scroll.
int ScrolledPosition(UINT code, const SCROLLINFO& info, int line)
{
    // The furthest position is the range's end less one page. With nMax 1000, a page of 300 and a
    // line of 145, the limit is 700: a line down from 600 stops at 700, a line up from 100 stops
    // at 0.
    const int q = info.nPos;
    const int page = static_cast<int>(info.nPage);
    const int limit = info.nMax - page;
    switch (code) {
    case SB_LINEUP:
        return q - line > 0 ? q - line : 0;
    case SB_LINEDOWN:
        return q >= limit - line ? limit : q + line;
    case SB_PAGEUP:
        return q < page ? 0 : q - page;
    case SB_PAGEDOWN:
        return q + page >= limit ? limit : q + page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // Scrolls made by the program arrive here too: ScrollVertBy and EnsureItemTopLeft put
        // their target in nTrackPos and rely on this limit when the target lies past the end.
        return info.nTrackPos > limit ? limit : info.nTrackPos;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return limit;
    default:
        return q;
    }
}

// Null for a missing view and for one that is not a BaseView. The scroll bar code needs the
// visibility queries of BaseView and does nothing without them.
BaseView* AsBaseView(CWnd* view)
{
    return dynamic_cast<BaseView*>(view);
}

// The position is left out of the mask, so the bar keeps it, except that Windows pulls it back
// when it no longer fits the new range.
void SetRangeAndPage(HWND window, int bar, int page, int maximum)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_PAGE | SIF_RANGE;
    info.nMin = 0;
    info.nMax = maximum;
    info.nPage = static_cast<UINT>(page);
    SetScrollInfo(window, bar, &info, TRUE);
}

// Shows the bar while shown is set; a bar that hides goes back to the start first.
void ShowBar(BaseView* view, int bar, BOOL shown)
{
    const BOOL visible = bar == SB_HORZ ? view->IsHorzScrollBarVisible() : view->IsVertScrollBarVisible();
    if (shown && !visible) {
        ShowScrollBar(view->GetSafeHwnd(), bar, TRUE);
    } else if (!shown && visible) {
        SetScrollPos(view->GetSafeHwnd(), bar, 0, TRUE);
        ShowScrollBar(view->GetSafeHwnd(), bar, FALSE);
    }
}

} // namespace

// Without a window the rectangle is empty, so callers can measure with it and need no test of
// their own.
CRect PhotowellMode::GetClientRect() const
{
    CRect client(0, 0, 0, 0);
    if (m_view != nullptr && m_view->GetSafeHwnd() != nullptr)
        m_view->GetClientRect(&client);
    return client;
}

// bar is the Windows constant here, SB_HORZ or SB_VERT, unlike the bar number that
// MoveScrollPosition takes.
int PhotowellMode::GetScrollPosition(int bar) const
{
    return m_view != nullptr ? GetScrollPos(m_view->GetSafeHwnd(), bar) : 0;
}

// FALSE for an item that is not among the shown ones or has no cell; rect is only meaningful on
// TRUE. The layout answers in mode coordinates, which are then shifted by ModeToClientRect to
// where the cell is on the screen now.
BOOL PhotowellMode::GetClientItemRect(const PhotowellModeItem* item, CRect& rect) const
{
    const int index = GetItemIndex(item);
    if (index < 0 || m_layout == nullptr || !m_layout->GetItemRect(index, rect))
        return FALSE;
    const_cast<PhotowellMode*>(this)->ModeToClientRect(rect);
    return TRUE;
}

// bar is 0 for vertical and 1 for horizontal, the reverse of the values of SB_VERT and SB_HORZ, so
// the two must not be mixed. AdjustScrollPosition comes first because it may change position; the
// selection comes after SetScrollPos because it goes by what is visible at the new position.
void PhotowellMode::MoveScrollPosition(int bar, int position)
{
    AdjustScrollPosition(bar, position);
    SetScrollPos(m_view->GetSafeHwnd(), bar == 0 ? SB_VERT : SB_HORZ, position, TRUE);
    InvalidateView();
    SelectMostVisibleItem(FALSE);
    OnDeviceChange(FALSE);
    ScheduleBitmapLoad();
    ClearRestorePoint();
    Rehover();
}

void PhotowellMode::ScrollVert(UINT code, SCROLLINFO* info)
{
    AlbumViewMode::ScrollVert(code, info);
    BaseView* view = AsBaseView(m_view);
    if (view == nullptr || info == nullptr || m_layout == nullptr || !view->IsVertScrollBarVisible())
        return;
    // One line is a whole row with its gap: cells 135 high with a gap of 10 scroll by 145, which
    // keeps the rows aligned from step to step.
    const int line = m_layout->GetCellSize().cy + m_layout->GetGap().cy;
    int position = ScrolledPosition(code, *info, line);
    // Without a change nothing is repainted or loaded, and the restore point survives.
    if (position == info->nPos)
        return;
    MoveScrollPosition(0, position);
}

void PhotowellMode::ScrollHorz(UINT code, SCROLLINFO* info)
{
    AlbumViewMode::ScrollHorz(code, info);
    BaseView* view = AsBaseView(m_view);
    if (view == nullptr || info == nullptr || !view->IsHorzScrollBarVisible())
        return;
    // There is no column step sideways: the bar only appears when not even one column fits, so a
    // line is a single pixel.
    int position = ScrolledPosition(code, *info, 1);
    if (position == info->nPos)
        return;
    MoveScrollPosition(1, position);
}

// A dry run of ScrollVert: it computes the position with the same line step and reports whether it
// would differ. A change to the step there has to be made here as well.
BOOL PhotowellMode::CanScrollVertically(UINT code)
{
    BaseView* view = AsBaseView(m_view);
    if (view == nullptr || m_layout == nullptr || !view->IsVertScrollBarVisible())
        return FALSE;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(m_view->GetSafeHwnd(), SB_VERT, &info);
    const int line = m_layout->GetCellSize().cy + m_layout->GetGap().cy;
    return ScrolledPosition(code, info, line) != info.nPos ? TRUE : FALSE;
}

BOOL PhotowellMode::CanScrollHorizontally(UINT code)
{
    BaseView* view = AsBaseView(m_view);
    if (view == nullptr || !view->IsHorzScrollBarVisible())
        return FALSE;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(m_view->GetSafeHwnd(), SB_HORZ, &info);
    return ScrolledPosition(code, info, 1) != info.nPos ? TRUE : FALSE;
}

// Decides which bars are needed from the cell count. The horizontal one is settled first, because
// it takes height from the client area and so affects how many rows fit.
void PhotowellMode::UpdateScrollBars()
{
    BaseView* view = AsBaseView(m_view);
    if (view == nullptr || view->GetSafeHwnd() == nullptr || m_layout == nullptr)
        return;
    const HWND window = view->GetSafeHwnd();
    const CSize cell = m_layout->GetCellSize();
    const CSize gap = m_layout->GetGap();
    const CRect margins = m_layout->GetMargins();
    auto columnsAndRows = [&](int& columns, int& rows) {
        const CRect client = GetClientRect();
        // The last column has no gap after it, so one gap is added to the width before dividing.
        // With a width of 600, margins of 10 each, cells of 135 and gaps of 10, it is 590 / 145,
        // so 4 columns.
        columns = (client.Width() - margins.left - margins.right + gap.cx) / (cell.cx + gap.cx);
        rows = (client.Height() - margins.top - margins.bottom + gap.cy) / (cell.cy + gap.cy);
    };
    int columns = 0, rows = 0;
    columnsAndRows(columns, rows);
    // Only a view too narrow for one column scrolls sideways, and an empty one never does.
    const BOOL horizontal = columns == 0 && GetItemCount() > 0;
    if (horizontal && !view->IsHorzScrollBarVisible()) {
        ShowScrollBar(window, SB_HORZ, TRUE);
    } else if (!horizontal && view->IsHorzScrollBarVisible()) {
        // The position goes back to 0 before the bar is hidden; otherwise GetScrollPosition would
        // go on reporting an offset that the user has no bar to undo.
        SetScrollPos(window, SB_HORZ, 0, TRUE);
        ShowScrollBar(window, SB_HORZ, FALSE);
    }
    // Measured again because showing or hiding the bar above has changed the client height. A
    // count of 0 columns becomes 1, since the cells then stand in a single column that is cut off
    // at the side.
    columnsAndRows(columns, rows);
    if (columns == 0)
        columns = 1;
    // With 4 columns and 3 rows in view, 12 items need no bar and the 13th brings it.
    const BOOL vertical = columns * rows < GetItemCount();
    if (vertical && !view->IsVertScrollBarVisible()) {
        ShowScrollBar(window, SB_VERT, TRUE);
    } else if (!vertical && view->IsVertScrollBarVisible()) {
        SetScrollPos(window, SB_VERT, 0, TRUE);
        ShowScrollBar(window, SB_VERT, FALSE);
    }
}

// Gives the visible bars their page and range. It measures the client area as the bars leave it,
// so their visibility must be settled before this runs.
void PhotowellMode::AdjustToScrollBars()
{
    BaseView* view = AsBaseView(m_view);
    if (view == nullptr || view->GetSafeHwnd() == nullptr || m_layout == nullptr)
        return;
    if (!view->IsHorzScrollBarVisible() && !view->IsVertScrollBarVisible())
        return;
    const HWND window = view->GetSafeHwnd();
    const CRect client = GetClientRect();
    const CSize cell = m_layout->GetCellSize();
    const CSize gap = m_layout->GetGap();
    const CRect margins = m_layout->GetMargins();
    const int count = GetItemCount();
    const int columns = (client.Width() - margins.left - margins.right + gap.cx) / (cell.cx + gap.cx);
    auto setBar = [window](int bar, int page, int maximum) { SetRangeAndPage(window, bar, page, maximum); };
    if (columns >= 1) {
        // Rounds up, so a last row that is only partly filled counts: 13 items in 4 columns make 4
        // rows. With cells of 135, gaps of 10 and margins of 10 each, the range is 20 + 3 * 10 + 4
        // * 135 = 590.
        const int rowsTotal = (count + columns - 1) / columns;
        setBar(SB_VERT, client.Height(), margins.top + margins.bottom + (rowsTotal - 1) * gap.cy + rowsTotal * cell.cy);
    } else {
        // No whole column fits: sideways the range is one cell with its margins, and downwards
        // each item takes a row of its own.
        setBar(SB_HORZ, client.Width(), margins.left + margins.right + cell.cx);
        setBar(SB_VERT, client.Height(), margins.top + margins.bottom + count * cell.cy + (count - 1) * gap.cy);
    }
}

void PhotowellMode::ShowScrollBarsForExtent(const CRect& extent)
{
    BaseView* view = AsBaseView(m_view);
    if (view == nullptr || view->GetSafeHwnd() == nullptr)
        return;
    // Each bar decides on the client size the other one left.
    ShowBar(view, SB_HORZ, extent.Width() > GetClientRect().Width());
    ShowBar(view, SB_VERT, extent.Height() > GetClientRect().Height());
}

// Like AdjustToScrollBars, but the height of the content comes from extent instead of being worked
// out from the item count. The horizontal range is still that of one cell and is set only when no
// column fits.
void PhotowellMode::AdjustScrollBarsToExtent(const CRect& extent)
{
    BaseView* view = AsBaseView(m_view);
    if (view == nullptr || view->GetSafeHwnd() == nullptr || m_layout == nullptr)
        return;
    if (!view->IsHorzScrollBarVisible() && !view->IsVertScrollBarVisible())
        return;
    const CRect client = GetClientRect();
    const CSize cell = m_layout->GetCellSize();
    const CSize gap = m_layout->GetGap();
    const CRect margins = m_layout->GetMargins();
    const int columns = (client.Width() - margins.left - margins.right + gap.cx) / (cell.cx + gap.cx);
    if (columns == 0)
        SetRangeAndPage(view->GetSafeHwnd(), SB_HORZ, client.Width(), margins.left + margins.right + cell.cx);
    SetRangeAndPage(view->GetSafeHwnd(), SB_VERT, client.Height(), extent.Height());
}

void PhotowellMode::RecalcLayout()
{
    // A relayout is a fresh chance for cells that failed to draw.
    m_failedDraws.clear();
    // Taken before the layout gets its new size, because that can move every cell and another item
    // may then be the most visible. KeepItemAtOrigin brings this one back once the new cells are
    // in place.
    PhotowellModeItem* keep = GetMostVisibleItem(FALSE);
    if (m_layout != nullptr) {
        m_layout->SetSize(GetClientRect().Size());
        m_layout->UpdateIfDirty();
    }
    UpdateMaximisedItemDim();
    AlbumViewMode::RecalcLayout();
    KeepItemAtOrigin(keep);
    OnDeviceChange(FALSE);
    ScheduleBitmapLoad();
    UpdateZoomControl();
    ClearRestorePoint();
}

// Picks the item whose cell has the largest area inside the client rectangle; on a tie the earlier
// one wins. Null when there is no layout or no cell in view. In the maximised view this is what
// counts as the current item.
PhotowellModeItem* PhotowellMode::GetMostVisibleItem(BOOL preferSelected)
{
    if (m_layout == nullptr)
        return nullptr;
    // This start makes an empty range, so the loop does not run if the layout leaves the two
    // values alone.
    int first = 0, last = -1;
    m_layout->GetVisibleRange(first, last);
    const CRect client = GetClientRect();
    PhotowellModeItem* best = nullptr;
    long long bestArea = 0;
    for (int i = first; i <= last; ++i) {
        PhotowellModeItem* item = GetItem(i);
        if (item == nullptr)
            continue;
        // The first selected item in the visible range wins at once, however little of it shows
        // and whatever area was found before it.
        if (preferSelected && m_selection.Contains(item))
            return item;
        CRect cell;
        if (!m_layout->GetItemRect(i, cell))
            continue;
        ModeToClientRect(cell);
        CRect visible;
        if (!visible.IntersectRect(&cell, &client))
            continue;
        const long long area = static_cast<long long>(visible.Width()) * visible.Height();
        if (area > bestArea) {
            bestArea = area;
            best = item;
        }
    }
    return best;
}

// Gives both rectangles in mode coordinates, so a difference between their edges is directly the
// distance to scroll.
BOOL PhotowellMode::GetModeCellAndView(const PhotowellModeItem* item, CRect& cell, CRect& visible)
{
    const int index = GetItemIndex(item);
    if (index < 0 || m_layout == nullptr || !m_layout->GetItemRect(index, cell))
        return FALSE;
    visible = GetClientRect();
    ClientToModeRect(visible);
    return TRUE;
}

// Sends the distance through ScrollVert as a thumb position, so it gets the same limit, selection
// update and bitmap loading as a scroll by the user. With the vertical bar hidden nothing moves.
void PhotowellMode::ScrollVertBy(int delta)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(m_view->GetSafeHwnd(), SB_VERT, &info);
    info.nTrackPos = info.nPos + delta;
    ScrollVert(SB_THUMBPOSITION, &info);
}

CRect PhotowellMode::GetShownCellRect(const CRect& cell, const CRect& visible) const
{
    // The selection frame is drawn outside the cell; in the first and last rows the margin up to
    // the scroll range's end comes too, so that nothing is left for a further scroll to show.
    const auto* helper = dynamic_cast<const PhotowellModeContentHelper*>(GetContentHelper());
    CRect shown = cell;
    // Only the height grows, as the result serves vertical scrolling alone.
    if (helper != nullptr)
        shown.InflateRect(0, helper->m_bandWidth);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE;
    if (m_view != nullptr && m_layout != nullptr && GetScrollInfo(m_view->GetSafeHwnd(), SB_VERT, &info)) {
        const CRect& margins = m_layout->GetMargins();
        // With a top margin of 10 and a frame of 3, a first-row cell at 10 starts at 7 with its
        // frame; that is within the margin, so the view goes right up to 0.
        if (shown.top <= margins.top)
            shown.top = 0;
        // With a range end of 590 and a bottom margin of 10, a cell that ends at 583 with its
        // frame is 7 away, so it is extended to 590. The maximum keeps a frame that already
        // reaches further from being cut.
        if (info.nMax - shown.bottom <= margins.bottom)
            shown.bottom = std::max(shown.bottom, info.nMax);
    }
    // A cell that fits only without them is shown as before.
    return shown.Height() <= visible.Height() ? shown : cell;
}

// Scrolls by the least distance that brings the cell in, and only vertically. With a visible area
// from 0 to 500, a cell that ends at 618 scrolls by 118. If the top is above the view, the top
// decides, even when the bottom is outside too.
void PhotowellMode::EnsureItemVisible(PhotowellModeItem* item)
{
    CRect found, visible;
    if (!GetModeCellAndView(item, found, visible))
        return;
    const CRect cell = GetShownCellRect(found, visible);
    CRect both;
    both.IntersectRect(&cell, &visible);
    if (both.Width() == cell.Width() && both.Height() == cell.Height())
        return;
    if (cell.top < visible.top)
        ScrollVertBy(cell.top - visible.top);
    else if (cell.bottom > visible.bottom)
        ScrollVertBy(cell.bottom - visible.bottom);
}

void PhotowellMode::EnsureAlbumItemVisible(AlbumItem* albumItem)
{
    if (PhotowellModeItem* item = GetItem(FindAlbumItemIndex(albumItem)))
        EnsureItemVisible(item);
}

// Moves the cell to the upper edge even if it is fully visible already. Near the end of the
// content the scroll limit stops it lower down.
void PhotowellMode::EnsureItemAtTop(PhotowellModeItem* item)
{
    CRect cell, visible;
    if (GetModeCellAndView(item, cell, visible) && cell.top != visible.top)
        ScrollVertBy(cell.top - visible.top);
}

void PhotowellMode::EnsureAlbumItemAtTop(AlbumItem* albumItem)
{
    if (PhotowellModeItem* item = GetItem(FindAlbumItemIndex(albumItem)))
        EnsureItemAtTop(item);
}

void PhotowellMode::EnsureItemTopLeft(PhotowellModeItem* item, const CPoint& point)
{
    CRect cell;
    if (!GetClientItemRect(item, cell) || cell.TopLeft() == point)
        return;
    // Both bars are read before either is moved, because cell holds the place measured at the old
    // positions. With the bar at 400, the cell at 250 and a wanted y of 10, the new position is
    // 640.
    SCROLLINFO vertical{};
    vertical.cbSize = sizeof(vertical);
    vertical.fMask = SIF_ALL;
    GetScrollInfo(m_view->GetSafeHwnd(), SB_VERT, &vertical);
    SCROLLINFO horizontal = vertical;
    GetScrollInfo(m_view->GetSafeHwnd(), SB_HORZ, &horizontal);
    vertical.nTrackPos = vertical.nPos + cell.top - point.y;
    horizontal.nTrackPos = horizontal.nPos + cell.left - point.x;
    ScrollVert(SB_THUMBPOSITION, &vertical);
    ScrollHorz(SB_THUMBPOSITION, &horizontal);
}

void PhotowellMode::EnsureAlbumItemTopLeft(AlbumItem* albumItem, const CPoint& point)
{
    if (PhotowellModeItem* item = GetItem(FindAlbumItemIndex(albumItem)))
        EnsureItemTopLeft(item, point);
}

void PhotowellMode::SetItemDim(const CSize& size)
{
    if (m_layout == nullptr || size == m_layout->GetCellSize())
        return;
    // The grid takes the size before the items do: PhotowellModeItem::SetCellSize skips an item
    // without a layout when the grid already has that size. In the other order each such item
    // would have to make its layout now.
    m_layout->SetCellSize(size);
    for (INT_PTR i = 0; i < m_shownItems.GetSize(); ++i)
        m_shownItems[i]->SetCellSize(size);
    // Hidden items are resized too, so they fit the grid when they are shown again.
    for (INT_PTR i = 0; i < m_hiddenItems.GetSize(); ++i)
        m_hiddenItems[i]->SetCellSize(size);
    RecalcLayout();
    Rehover();
}

// level is tested as a bit against the mask of allowed levels; a level outside it, or the current
// one, changes nothing.
void PhotowellMode::SetLevelOfDetail(int level)
{
    if (m_layout == nullptr || (level & m_allowedLevelsOfDetail) == 0 || level == m_layout->GetLevelOfDetail())
        return;
    m_layout->SetLevelOfDetail(level);
    // The cell keeps its size unless the new level needs more room. With a cell of 135 by 135 and
    // a minimum of 160 by 120, it becomes 160 by 135.
    CSize size = m_layout->GetCellSize();
    const CSize minimum = CurrentUser::GetMinItemDim(level);
    size.cx = std::max(size.cx, minimum.cx);
    size.cy = std::max(size.cy, minimum.cy);
    RunDirectly(new CmdPhotowellModeItemDim(this, 109, FALSE, &size));
    // The items are laid out again even if the cell size stayed the same, because the level of
    // detail has changed and SetItemDim returns early for an equal size.
    auto relayout = [](PhotowellModeItemArray& items) {
        for (INT_PTR i = 0; i < items.GetSize(); ++i)
            items[i]->Relayout();
    };
    relayout(m_shownItems);
    relayout(m_hiddenItems);
    RecalcLayout();
    Rehover();
}

void PhotowellMode::StoreItemDim(const CSize& size)
{
    // The size of the maximised view is not stored, so that ToggleMaximised can still find the
    // size to go back to.
    if (m_maximised)
        return;
    if (CurrentUser* user = User()) {
        user->SetPhotowellModeItemDimX(size.cx);
        user->SetPhotowellModeItemDimY(size.cy);
    }
}

void PhotowellMode::StoreLevelOfDetail(int level)
{
    if (CurrentUser* user = User())
        user->SetPhotowellModeLoD(level);
}

void PhotowellMode::StoreMaximised()
{
    if (CurrentUser* user = User())
        user->SetPhotowellModeMaximised(m_maximised);
}

void PhotowellMode::GetStoredItemDim(CSize& size)
{
    // The default applies only while there is no user to ask.
    size = CSize(135, 135);
    if (const CurrentUser* user = User())
        size = CSize(user->GetPhotowellModeItemDimX(), user->GetPhotowellModeItemDimY());
}

void PhotowellMode::GetMinItemDim(CSize& size)
{
    size = CurrentUser::GetMinItemDim(m_layout != nullptr ? m_layout->GetLevelOfDetail() : 2);
}

// point is filled in even when the result is FALSE, so callers have to check the result before
// using it.
BOOL PhotowellMode::GetRestorePoint(CPoint& point)
{
    point = m_restorePoint;
    return m_restorePointValid;
}

void PhotowellMode::SetRestorePoint(BOOL valid, const CPoint& point)
{
    m_restorePointValid = valid;
    m_restorePoint = point;
}

void PhotowellMode::ClearRestorePoint()
{
    const BaseView* view = AsBaseView(m_view);
    // Resizing the window and toggling the view scroll and relayout as well, and would otherwise
    // wipe the point that the way back from the maximised view needs.
    if ((view != nullptr && view->IsSizing()) || m_togglingMaximised)
        return;
    SetRestorePoint(FALSE, CPoint(0, 0));
}

// Switches between the grid and the view with one large cell. On the way in it remembers where the
// item's cell was in the client area; on the way back it puts the item there again, or at the
// margins' corner if no point is kept.
void PhotowellMode::ToggleMaximised(PhotowellModeItem* item)
{
    if (m_layout == nullptr)
        return;
    // Set for the whole switch, so that ClearRestorePoint leaves the point alone while the
    // commands below scroll.
    m_togglingMaximised = TRUE;
    CSize size;
    CPoint point(m_layout->GetMargins().left, m_layout->GetMargins().top);
    if (m_maximised) {
        GetStoredItemDim(size);
        CPoint restore;
        if (GetRestorePoint(restore))
            point = restore;
    } else {
        CRect cell;
        if (GetClientItemRect(item, cell))
            SetRestorePoint(TRUE, cell.TopLeft());
        else
            SetRestorePoint(FALSE, CPoint(0, 0));
        m_layout->GetMaximisedCellSize(size);
    }
    // Flipped before the session runs, so that the relayout and scrolling it brings about already
    // follow the rules of the new state.
    m_maximised = !m_maximised;
    StoreMaximised();
    Kernel::CPtr<CmdSession> session = new CmdSession(109);
    // The size comes before the position, since where the item's cell lies depends on the cell
    // size.
    session->Add(new CmdPhotowellModeItemDim(this, 109, FALSE, &size), TRUE);
    session->Add(new CmdPhotowellModeItemEnsureTopLeft(this, 427, FALSE, item, &point), TRUE);
    session->Do();
    SelectMostVisibleItem(FALSE);
    m_togglingMaximised = FALSE;
}

// Changes only the flag and the stored setting; cell size, scroll position and selection stay as
// they are.
void PhotowellMode::ClearMaximised()
{
    m_maximised = FALSE;
    StoreMaximised();
}

// In the maximised view a vertical scroll must end with one item exactly at the top margin. This
// tries the wanted position on the bar without a redraw, finds the most visible item there, puts
// the old position back and corrects position.
void PhotowellMode::AdjustScrollPosition(int bar, int& position)
{
    if (!m_maximised || bar != 0 || m_view == nullptr || m_layout == nullptr)
        return;
    const HWND window = m_view->GetSafeHwnd();
    const int kept = GetScrollPos(window, SB_VERT);
    SetScrollPos(window, SB_VERT, position, FALSE);
    PhotowellModeItem* item = GetMostVisibleItem(FALSE);
    CRect cell;
    const BOOL found = GetClientItemRect(item, cell);
    SetScrollPos(window, SB_VERT, kept, FALSE);
    const CRect margins = m_layout->GetMargins();
    if (found && cell.TopLeft() != CPoint(margins.left, margins.top))
        position += cell.top - margins.top;
}

// Keeps the selection on the item in view while maximised. It returns early if that item is
// already the only one selected, so small scrolls start no session; with no item in view the
// selection is emptied.
void PhotowellMode::SelectMostVisibleItem(BOOL preferSelected)
{
    if (!m_maximised)
        return;
    PhotowellModeItem* item = GetMostVisibleItem(preferSelected);
    if (m_selection.GetCount() == 1 && m_selection.GetAt(0) == item)
        return;
    PhotowellModeItemArray selected;
    if (item != nullptr)
        selected.Add(item);
    RunSelectionSession(this, selected, item, item, FALSE);
    StoreItemOrder();
}

void PhotowellMode::UpdateMaximisedItemDim()
{
    if (!m_maximised || m_layout == nullptr)
        return;
    CSize size;
    m_layout->GetMaximisedCellSize(size);
    // The comparison matters because RecalcLayout calls this each time and SetItemDim in turn
    // calls RecalcLayout: an unchanged size starts no further command.
    if (size != m_layout->GetCellSize())
        RunDirectly(new CmdPhotowellModeItemDim(this, 109, FALSE, &size));
}

void PhotowellMode::KeepItemAtOrigin(PhotowellModeItem* item)
{
    if (!m_maximised || item == nullptr || m_layout == nullptr)
        return;
    const CRect margins = m_layout->GetMargins();
    const CPoint origin(margins.left, margins.top);
    CRect cell;
    if (GetClientItemRect(item, cell) && cell.TopLeft() != origin)
        RunDirectly(new CmdPhotowellModeItemEnsureTopLeft(this, 427, FALSE, item, &origin));
}

// The zoom is the cell width's place between the smallest and the maximised width; the height
// plays no part. With 75, 675 and a current width of 225 it is 150 / 600, so 25. Equal limits give
// 0 and avoid a division by zero.
BOOL PhotowellMode::GetZoomPercent(int& percent)
{
    if (m_maximised || m_layout == nullptr) {
        percent = 100;
        return TRUE;
    }
    CSize minimum, maximum;
    GetMinItemDim(minimum);
    m_layout->GetMaximisedCellSize(maximum);
    const CSize current = m_layout->GetCellSize();
    if (maximum.cx == minimum.cx) {
        percent = 0;
        return TRUE;
    }
    percent = RoundToInt(static_cast<double>(current.cx - minimum.cx) / (maximum.cx - minimum.cx) * 100.0);
    percent = std::min(percent, 100);
    return TRUE;
}

void PhotowellMode::UpdateZoomControl()
{
    // Modes of hidden views relayout too; the slider shows the one the user sees.
    if (!m_zoomControl || GetView() == nullptr || GetView()->GetSafeHwnd() == nullptr || !GetView()->IsWindowVisible())
        return;
    LumivaultStatusBar* bar = LumivaultStatusBar::FromMainWindow();
    CSliderCtrl* slider = bar != nullptr ? bar->GetZoomSlider() : nullptr;
    int percent = 0;
    if (slider != nullptr && slider->GetSafeHwnd() != nullptr && GetZoomPercent(percent))
        slider->SetPos(percent);
}

// Interpolates from the current cell rather than straight from the smallest to the largest, so the
// present proportions are kept at the current percentage. With widths of 75, 225 and 675 and the
// zoom at 25, 10 percent gives 75 + 150 * 10 / 25 = 135, and 50 percent gives 225 + 450 * 25 / 75
// = 375.
BOOL PhotowellMode::GetItemDimForZoom(int percent, int currentPercent, CSize& size)
{
    if (m_layout == nullptr)
        return TRUE;
    CSize minimum, maximum;
    GetMinItemDim(minimum);
    m_layout->GetMaximisedCellSize(maximum);
    const CSize current = m_layout->GetCellSize();
    auto between = [](int from, int to, int numerator, int denominator) {
        return from + RoundToInt(static_cast<double>(to - from) * numerator / denominator);
    };
    if (percent == 100)
        size = maximum;
    else if (percent < currentPercent)
        size = CSize(between(minimum.cx, current.cx, percent, currentPercent),
                     between(minimum.cy, current.cy, percent, currentPercent));
    else if (percent > currentPercent)
        size = CSize(between(current.cx, maximum.cx, percent - currentPercent, 100 - currentPercent),
                     between(current.cy, maximum.cy, percent - currentPercent, 100 - currentPercent));
    else
        size = current;
    // In a small window even the maximised size can be below the minimum, so the lower limit is
    // applied last.
    size.cx = std::max(size.cx, minimum.cx);
    size.cy = std::max(size.cy, minimum.cy);
    return TRUE;
}

BOOL PhotowellMode::GetItemDimForZoomPercent(int percent, CSize& size)
{
    int current = percent;
    // At 100 the current zoom is not needed, as GetItemDimForZoom takes the maximised size before
    // it looks at it.
    if (percent < 100)
        GetZoomPercent(current);
    return GetItemDimForZoom(percent, current, size);
}
