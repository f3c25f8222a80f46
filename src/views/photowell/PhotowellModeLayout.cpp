/*
 * Computes the grid arithmetic from item index to rectangle and back, then builds keyboard
 * navigation on it. Rectangles from GetItemRect count from the top of the unscrolled content,
 * while GetCellRange expects coordinates relative to the first cell, with the margins taken off;
 * GetVisibleGridRect makes that change. From there GetVisibleRange yields the indices that HitTest
 * walks. The navigation rows are a snapshot: Compute must run before GetNextItem, and again once
 * the items, the focus or the cell size change.
 */
#include "src/views/photowell/PhotowellModeLayout.h"

#include "platform/ui/Wnd.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"
#include "src/views/ViewModes.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/tools/Tool.h"

#include <algorithm>

PhotowellModeLayout::PhotowellModeLayout()
{
    // Without a document or user the defaults from the class stand. The minimum for the chosen
    // level of detail is applied last, so it also lifts a stored size that is too small.
    CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
    if (user != nullptr) {
        m_levelOfDetail = user->GetPhotowellModeLoD();
        m_cellSize = CSize(user->GetPhotowellModeItemDimX(), user->GetPhotowellModeItemDimY());
    }
    const CSize smallest = CurrentUser::GetMinItemDim(m_levelOfDetail);
    m_cellSize.cx = std::max(m_cellSize.cx, smallest.cx);
    m_cellSize.cy = std::max(m_cellSize.cy, smallest.cy);
}

void PhotowellModeLayout::SetMode(PhotowellMode* mode)
{
    // Set before Update, because the item count is read through m_mode.
    m_mode = mode;
    Update();
}

int PhotowellModeLayout::GetItemCount() const
{
    return m_mode != nullptr ? m_mode->GetItemCount() : 0;
}

int PhotowellModeLayout::GetColumnSpreadCount()
{
    return GetItemCount();
}

int PhotowellModeLayout::GetColumnCount() const
{
    // N cells need only N - 1 gaps, so one gap is added to the width before dividing. At width 600
    // with the default cell, gap and margins, (600 - 20 + 8) / 143 gives 4 columns.
    const int step = m_cellSize.cx + m_gap.cx;
    if (step <= 0)
        return 0;
    return std::max(0, static_cast<int>((GetSize().cx - m_margins.left - m_margins.right + m_gap.cx) / step));
}

BOOL PhotowellModeLayout::PlaceItem(const CRect& area, int index, CRect& out)
{
    // The index is not checked here; GetItemRect does that. Spare width is shared out before,
    // between and after the cells, so a row looks centred.
    const int cw = m_cellSize.cx, ch = m_cellSize.cy, gx = m_gap.cx, gy = m_gap.cy;
    int s = area.Width() - m_margins.left - m_margins.right;
    const int cols = cw + gx > 0 ? std::max(0, (s + gx) / (cw + gx)) : 0;
    // Fewer items than columns spread over the items alone. At width 600, four or more default
    // cells leave (556 - 540) / 5 = 3 spare pixels per slot and column 1 starts at 159; with two
    // items it is (572 - 270) / 3 = 100, and column 0 starts at 110.
    const int k = std::min(GetColumnSpreadCount(), cols);
    s -= (k - 1) * gx;
    const int spare = s == k * cw ? 0 : (s - k * cw) / (k + 1);
    int left = m_margins.left, top = 0;
    if (cols != 0) {
        const int column = index % cols, row = index / cols;
        left = spare * (column + 1) + m_margins.left + column * (cw + gx);
        top = row * (ch + gy) + m_margins.top;
    } else {
        // Not even one cell fits, so the items stack in a single column at the left margin.
        // GetVisibleGridRect and GetCellRange match this by taking at least one column.
        top = index * (ch + gy) + m_margins.top;
    }
    out.SetRect(left, top, left + cw, top + ch);
    return TRUE;
}

int PhotowellModeLayout::GetItemRect(int index, CRect& out)
{
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    return PlaceItem(CRect(0, 0, GetSize().cx, GetSize().cy), index, out);
}

void PhotowellModeLayout::GetVisibleGridRect(CRect& out)
{
    out.SetRectEmpty();
    const int n = GetItemCount();
    if (n <= 0)
        return;
    const int cols = std::max(GetColumnCount(), 1);
    // Rounds up so that a partly filled last row counts: 9 items in 4 columns make (9 + 3) / 4 = 3
    // rows.
    const int rows = (n + cols - 1) / cols;
    const CRect grid(m_margins.left, m_margins.top,
                     m_margins.left + cols * m_cellSize.cx + (cols - 1) * m_gap.cx,
                     m_margins.top + rows * m_cellSize.cy + (rows - 1) * m_gap.cy);
    CPoint scroll(0, 0);
    // The client origin converted to content coordinates is the scroll position.
    if (m_mode != nullptr)
        m_mode->ClientToModePoint(scroll);
    const CRect window(scroll.x, scroll.y, scroll.x + GetSize().cx, scroll.y + GetSize().cy);
    if (out.IntersectRect(&window, &grid))
        out.OffsetRect(-m_margins.left, -m_margins.top);
    else
        out.SetRectEmpty();
}

BOOL PhotowellModeLayout::GetCellRange(const CRect& t, CellRange& range) const
{
    const int stepX = m_cellSize.cx + m_gap.cx, stepY = m_cellSize.cy + m_gap.cy;
    if (stepX <= 0 || stepY <= 0)
        return FALSE;
    const int cols = std::max(GetColumnCount(), 1);
    // Adding the gap to the near edge skips a cell when the rectangle starts in the gap behind it.
    // With a step of 143, top 134 still gives row 0 and top 135 gives row 1. A rectangle inside a
    // gap, say 136 to 140, gets first 1 and last 0 and so counts as empty.
    range.firstRow = (t.top + m_gap.cy) / stepY;
    range.lastRow = t.bottom / stepY;
    range.firstColumn = (t.left + m_gap.cx) / stepX;
    range.lastColumn = t.right / stepX;
    // Width beyond the last column must not count as further columns. At width 600 the last column
    // comes out as 600 / 143 = 4, and with 4 columns the end is held at 3.
    range.columnsEnd = cols < range.lastColumn - range.firstColumn + 1 ? range.firstColumn + cols - 1 : range.lastColumn;
    return range.lastRow >= range.firstRow && range.lastColumn >= range.firstColumn;
}

void PhotowellModeLayout::GetRangeInRect(const CRect& rect, int lowest, int highest, int& first, int& last)
{
    first = 0;
    last = -1;
    CellRange range{};
    if (rect.Width() <= 0 || rect.Height() <= 0 || !GetCellRange(rect, range))
        return;
    const int cols = std::max(GetColumnCount(), 1);
    if (cols == 1) {
        first = range.firstRow;
        last = range.lastRow;
    } else {
        // The result is one unbroken run of indices, from the first cell of the first row to the
        // last cell of the last. If the rectangle is narrower than the grid, the run also holds
        // cells beside it in the rows between.
        first = range.firstColumn + cols * range.firstRow;
        last = range.columnsEnd + cols * range.lastRow;
    }
    first = std::max(first, lowest);
    last = std::min(last, highest);
}

int PhotowellModeLayout::GetVisibleRange(int& first, int& last)
{
    first = 0;
    last = -1;
    CRect visible;
    GetVisibleGridRect(visible);
    GetRangeInRect(visible, 0, GetItemCount() - 1, first, last);
    return last - first + 1;
}

int PhotowellModeLayout::HitTest(CPoint clientPoint)
{
    int first = 0, last = -1;
    GetVisibleRange(first, last);
    // Testing the real rectangles takes the spread spare width into account, which dividing the
    // point by the cell step would miss.
    for (int i = first; i <= last; ++i) {
        CRect rect;
        if (!GetItemRect(i, rect))
            continue;
        if (m_mode != nullptr)
            m_mode->ModeToClientRect(rect);
        if (rect.PtInRect(clientPoint))
            return i;
    }
    return -1;
}

void PhotowellModeLayout::GetGridExtentInRect(const CRect& rect, int& rows, int& columns)
{
    rows = 0;
    columns = 0;
    CellRange range{};
    if (!GetCellRange(rect, range))
        return;
    // Partly covered rows count: a rectangle 450 high from the origin spans rows 0 to 3, hence 4.
    columns = range.columnsEnd - range.firstColumn + 1;
    rows = range.lastRow - range.firstRow + 1;
}

void PhotowellModeLayout::GetUsableClientSize(CSize& out)
{
    out = GetSize();
    CWnd* view = m_mode != nullptr ? m_mode->GetView() : nullptr;
    // Both extents are one platform metric, so the horizontal and vertical names agree.
    const int vertical = GetSystemMetrics(SM_CXVSCROLL);
    const int horizontal = GetSystemMetrics(SM_CXHSCROLL);
    if (view != nullptr) {
        CRect window, client;
        view->GetWindowRect(&window);
        view->GetClientRect(&client);
        const DWORD style = view->GetStyle();
        // Room taken by a visible scroll bar is given back, provided the window really is that
        // much larger than its client area. The vertical bar's width is then taken off for more
        // than one item, so the result is the same before and after the bar appears: with a 17
        // pixel bar, 583 + 17 - 17 and 600 - 17 both give 583.
        if ((style & WS_VSCROLL) && window.Width() >= client.Width() + horizontal)
            out.cx += horizontal;
        if ((style & WS_HSCROLL) && window.Height() >= client.Height() + vertical)
            out.cy += vertical;
    }
    if (GetItemCount() > 1)
        out.cx -= vertical;
}

void PhotowellModeLayout::GetMaximisedCellSize(CSize& out)
{
    GetUsableClientSize(out);
    out.cx -= m_margins.left + m_margins.right;
    // A single item keeps both margins. With more, the cell leaves one margin and one gap: at
    // height 600 with the defaults it is 582 high, spans 10 to 592, and the next row starts at
    // 600, just below the view.
    if (GetItemCount() < 2)
        out.cy -= m_margins.top + m_margins.bottom;
    else
        out.cy -= std::max(m_margins.top, m_margins.bottom) + m_gap.cy;
    const CSize smallest = CurrentUser::GetMinItemDim(m_levelOfDetail);
    out.cx = std::max(out.cx, smallest.cx);
    out.cy = std::max(out.cy, smallest.cy);
}

void PhotowellModeLayout::ComputeVisibleInfo(PhotowellModeLayoutVisibleInfo* info, PhotowellModeItem* focusItem)
{
    if (info != nullptr)
        info->Compute(this, focusItem);
}

// The entries are owned here and deleted; the mode's items they point to are not.
void PhotowellModeLayoutVisibleInfo::Clear()
{
    for (auto& row : m_rows)
        for (PhotowellModeLayoutVisibleInfoItem* entry : row)
            delete entry;
    m_rows.clear();
    m_pageRows = 0;
    m_pageColumns = 0;
    m_focusItem = nullptr;
    m_layout = nullptr;
}

void PhotowellModeLayoutVisibleInfo::Compute(PhotowellModeLayout* layout, PhotowellModeItem* focusItem)
{
    // The focus item and layout are stored before the early returns, but with no rows GetNextItem
    // finds no position and returns FALSE.
    Clear();
    m_focusItem = focusItem;
    m_layout = layout;
    PhotowellMode* mode = layout != nullptr ? layout->GetMode() : nullptr;
    if (focusItem == nullptr || mode == nullptr)
        return;
    const int n = mode->GetItemCount();
    const int a = mode->GetItemIndex(focusItem);
    if (a < 0)
        return;
    layout->GetGridExtentInRect(CRect(0, 0, layout->GetSize().cx, layout->GetSize().cy), m_pageRows, m_pageColumns);
    const int columns = std::max(m_pageColumns, 1);
    const int page = m_pageRows * columns;
    // s is the first index of the focus row and e the first of the row after. With 4 columns and
    // focus index 6, s is 4 and e is 8.
    const int s = a - a % columns, e = s + columns;
    auto top = [&](int index) {
        CRect rect;
        return layout->GetItemRect(index, rect) ? rect.top : 0;
    };
    auto entry = [&](int index) { return new PhotowellModeLayoutVisibleInfoItem(mode->GetItem(index), index); };
    // Includes e itself, whose lower top edge opens the next row; the last loop goes on filling
    // that row from e + 1.
    for (int j = s; j <= e && j < n; ++j) {
        if (m_rows.empty() || top(j) > top(m_rows.back().back()->m_index))
            m_rows.emplace_back();
        m_rows.back().push_back(entry(j));
    }
    int current = top(s);
    // Walks backwards and inserts at the front, which keeps each row in left-to-right order.
    for (int j = s - 1; j >= s - page && j >= 0; --j) {
        if (m_rows.empty() || top(j) < current) {
            m_rows.insert(m_rows.begin(), std::vector<PhotowellModeLayoutVisibleInfoItem*>());
            current = top(j);
        }
        m_rows.front().insert(m_rows.front().begin(), entry(j));
    }
    // An e past the last item yields 0 here, which does no harm since the loop below then has
    // nothing to visit.
    current = top(e);
    for (int j = e + 1; j < e + page && j < n; ++j) {
        if (m_rows.empty() || top(j) > current) {
            m_rows.emplace_back();
            current = top(j);
        }
        m_rows.back().push_back(entry(j));
    }
}

BOOL PhotowellModeLayoutVisibleInfo::GetNextItem(UINT key, int& index) const
{
    // On FALSE the index is left as it was. The focus is found by its pointer, in the rows as
    // Compute left them.
    if (m_focusItem == nullptr)
        return FALSE;
    int ri = -1, ci = -1;
    for (int r = 0; r < GetRowCount() && ri < 0; ++r)
        for (int c = 0; c < static_cast<int>(m_rows[r].size()); ++c)
            if (m_rows[r][c]->m_item == m_focusItem) {
                ri = r;
                ci = c;
                break;
            }
    if (ri < 0)
        return FALSE;
    PhotowellMode* mode = m_layout != nullptr ? m_layout->GetMode() : nullptr;
    const int n = mode != nullptr ? mode->GetItemCount() : 0;
    // With Ctrl held, or with one item maximised, Home and End go to the ends of the whole item
    // list, which may lie outside the gathered rows.
    const BOOL jump = IsCtrlKeyDown() || (mode != nullptr && mode->IsMaximised());
    const int rows = GetRowCount();
    auto lastOf = [&](int row) { return static_cast<int>(m_rows[row].size()) - 1; };
    int row = ri, position = ci;
    switch (key) {
    case VK_PRIOR:
        row = std::max(ri - m_pageRows, 0);
        // The column is kept where the target row is long enough, otherwise its last cell is
        // taken: from column 3 down to a row of two items lands on position 1. At the first or
        // last row, the up and down keys return TRUE with the focus item's own index when there is
        // no row to move to.
        position = std::min(ci, lastOf(row));
        break;
    case VK_NEXT:
        row = std::min(ri + m_pageRows, rows - 1);
        position = std::min(ci, lastOf(row));
        break;
    case VK_END:
        if (jump) {
            index = n - 1;
            return n > 0;
        }
        position = lastOf(row);
        break;
    case VK_HOME:
        if (jump) {
            index = 0;
            return n > 0;
        }
        position = 0;
        break;
    case VK_LEFT:
        // Left and right run on into the neighbouring row, and return FALSE where no gathered row
        // follows.
        if (--position < 0) {
            if (ri == 0)
                return FALSE;
            row = ri - 1;
            position = lastOf(row);
        }
        break;
    case VK_UP:
        row = std::max(ri - 1, 0);
        position = std::min(ci, lastOf(row));
        break;
    case VK_RIGHT:
        if (++position > lastOf(row)) {
            if (ri + 1 >= rows)
                return FALSE;
            row = ri + 1;
            position = 0;
        }
        break;
    case VK_DOWN:
        row = std::min(ri + 1, rows - 1);
        position = std::min(ci, lastOf(row));
        break;
    default:
        return FALSE;
    }
    if (row < 0 || row >= rows || position < 0 || position > lastOf(row))
        return FALSE;
    index = m_rows[row][position]->m_index;
    return TRUE;
}
