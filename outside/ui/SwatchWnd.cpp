/*
 * Shows a scrolling grid of cells that it owns, and lets mouse and keys select them. Positions are
 * not stored: column count, cell rectangles and hit tests are worked out from the client size, the
 * appearance and m_scrollY, so a change to size or cells must be followed by ClampScroll.
 * Selection changes build a list of wanted states and pass it to ApplySelection, which repaints
 * the cells that differ and tells the parent once. m_anchor and m_caret are cell indexes, or -1,
 * that steer range and key selection.
 */
#include "outside/ui/SwatchWnd.h"

#include "outside/ui/NotifyParent.h"

#include <algorithm>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"

void OUISwatchCell::Draw(CDC*, const CRect&) {}

// FALSE means no tip; OnToolTipText then drops whatever was put in the string.
BOOL OUISwatchCell::GetToolTipText(CString&)
{
    return FALSE;
}

BOOL OUISwatchCell::StatusHint(CString&)
{
    return FALSE;
}

BEGIN_MESSAGE_MAP(OUISwatchWnd, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
ON_WM_GETDLGCODE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_NOTIFY_EX(TTN_NEEDTEXT, 0, OnToolTipText)
END_MESSAGE_MAP()

OUISwatchWnd::OUISwatchWnd() = default;

// The window has to go while this class is still whole, because OnDestroy uses m_toolTip; in the
// base destructor that handler would no longer be reached.
OUISwatchWnd::~OUISwatchWnd()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL OUISwatchWnd::Create(CWnd* parent, const RECT& rect, const tagCreateAppearance& appearance, UINT id, DWORD style,
                          DWORD exStyle)
{
    m_appearance = appearance;
    // A cell smaller than a pixel would make every row infinite.
    m_appearance.cellSize.cx = std::max<LONG>(1, m_appearance.cellSize.cx);
    // With sizes of at least 1 and gaps of at least 0, the pitch that GetColumnCount and HitTest
    // divide by is never zero.
    m_appearance.cellSize.cy = std::max<LONG>(1, m_appearance.cellSize.cy);
    m_appearance.cellGap.cx = std::max<LONG>(0, m_appearance.cellGap.cx);
    m_appearance.cellGap.cy = std::max<LONG>(0, m_appearance.cellGap.cy);
    // No background brush, since OnPaint fills the whole client area itself.
    LPCTSTR className = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr);
    if (!CWnd::CreateEx(exStyle, className, u"", style | WS_CHILD, rect, parent, id))
        return FALSE;
    // A tool tip that cannot be created does not fail the window; OnMouseMove checks for its
    // handle.
    if (m_appearance.toolTips && m_toolTip.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
        // A rectangle tool asks this window for its text (a whole-window tool would ask the
        // parent); it is larger than any window so that resizing needs no update.
        const CRect everywhere(0, 0, 0x7FFF, 0x7FFF);
        m_toolTip.AddTool(this, LPSTR_TEXTCALLBACK, &everywhere, 0);
    }
    return TRUE;
}

// Takes ownership, so the cell must come from new and belong to no other owner. An index out of
// range appends, and the result is the place really used, or -1 for null.
int OUISwatchWnd::AddCell(int index, OUISwatchCell* cell)
{
    if (cell == nullptr)
        return -1;
    if (index < 0 || index > GetCellCount())
        index = GetCellCount();
    cell->m_swatch = this;
    cell->m_selected = FALSE;
    m_cells.insert(m_cells.begin() + index, std::unique_ptr<OUISwatchCell>(cell));
    // Marks at or after the new cell move along with their cells: inserting at 2 turns an anchor
    // of 3 into 4. A mark of -1 is never touched.
    for (int* mark : {&m_anchor, &m_caret})
        if (*mark >= index)
            ++*mark;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return index;
}

void OUISwatchWnd::DeleteCell(int index)
{
    if (index < 0 || index >= GetCellCount())
        return;
    // Read before the erase, which destroys the cell.
    const BOOL wasSelected = m_cells[index]->m_selected;
    m_cells.erase(m_cells.begin() + index);
    for (int* mark : {&m_anchor, &m_caret}) {
        if (*mark == index)
            *mark = -1;
        else if (*mark > index)
            --*mark;
    }
    // Later cells have moved down by one, so the hovered index is forgotten until the next mouse
    // move finds it again.
    m_hover = -1;
    ClampScroll();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    // Comes last, when marks and scroll position fit the new list, because the parent may call
    // back into this window while handling it.
    if (wasSelected)
        NotifySelChange();
}

void OUISwatchWnd::DeleteAll()
{
    const BOOL anySelected = GetSelCount() > 0;
    m_cells.clear();
    m_anchor = m_caret = -1;
    m_hover = -1;
    m_scrollY = 0;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    if (anySelected)
        NotifySelChange();
}

OUISwatchCell* OUISwatchWnd::GetCell(int index) const
{
    return index >= 0 && index < GetCellCount() ? m_cells[index].get() : nullptr;
}

int OUISwatchWnd::FindCell(const OUISwatchCell* cell) const
{
    for (int i = 0; i < GetCellCount(); ++i)
        if (m_cells[i].get() == cell)
            return i;
    return -1;
}

void OUISwatchWnd::SetMultipleSelection(BOOL multiple)
{
    m_multiple = multiple;
    // More than one selected cell also guarantees that GetCurSel does not return -1 below.
    if (!multiple && GetSelCount() > 1) {
        // Keep the first selected cell only.
        std::vector<bool> wanted(m_cells.size(), false);
        wanted[GetCurSel()] = true;
        ApplySelection(wanted);
    }
}

// In single mode the other cells are cleared in the same step, so the parent hears of one change,
// not two. Deselecting leaves anchor and caret where they were.
void OUISwatchWnd::SelectCell(int index, BOOL select)
{
    if (index < 0 || index >= GetCellCount())
        return;
    std::vector<bool> wanted = CurrentSelection();
    if (select && !m_multiple)
        std::fill(wanted.begin(), wanted.end(), false);
    wanted[index] = select != FALSE;
    if (select)
        m_anchor = m_caret = index;
    ApplySelection(wanted);
}

void OUISwatchWnd::ClearSelection()
{
    ApplySelection(std::vector<bool>(m_cells.size(), false));
}

int OUISwatchWnd::GetCurSel() const
{
    for (int i = 0; i < GetCellCount(); ++i)
        if (m_cells[i]->m_selected)
            return i;
    return -1;
}

int OUISwatchWnd::GetSelCount() const
{
    return static_cast<int>(
        std::count_if(m_cells.begin(), m_cells.end(), [](const auto& cell) { return cell->m_selected != FALSE; }));
}

// A client width of 200 with margin 4, cells of 20 and gaps of 2 gives 198 / 22 = 9 columns, which
// end exactly at 200. A window too narrow for one cell still has one column, so callers can divide
// by the result.
int OUISwatchWnd::GetColumnCount() const
{
    CRect client;
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&client);
    const int pitch = m_appearance.cellSize.cx + m_appearance.cellGap.cx;
    // The last column needs no gap after it.
    const int usable = client.Width() - m_appearance.marginX + m_appearance.cellGap.cx;
    return std::max(1, usable / pitch);
}

// Client coordinates with the scroll position taken off, so the result may lie outside the window.
// With 9 columns, index 11 is column 2 of row 1.
CRect OUISwatchWnd::GetCellRect(int index) const
{
    if (index < 0 || index >= GetCellCount())
        return CRect();
    const int columns = GetColumnCount();
    const int left = m_appearance.marginX + (index % columns) * (m_appearance.cellSize.cx + m_appearance.cellGap.cx);
    const int top =
        m_appearance.marginY + (index / columns) * (m_appearance.cellSize.cy + m_appearance.cellGap.cy) - m_scrollY;
    return CRect(left, top, left + m_appearance.cellSize.cx, top + m_appearance.cellSize.cy);
}

int OUISwatchWnd::HitTest(CPoint point) const
{
    const int x = point.x - m_appearance.marginX;
    const int y = point.y - m_appearance.marginY + m_scrollY;
    // Must come before the division, which rounds towards zero and would count a point just left
    // of the margin as column 0.
    if (x < 0 || y < 0)
        return -1;
    const int pitchX = m_appearance.cellSize.cx + m_appearance.cellGap.cx;
    const int pitchY = m_appearance.cellSize.cy + m_appearance.cellGap.cy;
    const int column = x / pitchX;
    // Points in a gap hit nothing. With cells of 20 and gaps of 2, an x of 41 is 19 into column 1
    // and hits, while 42 is 20 into it and misses.
    if (column >= GetColumnCount() || x % pitchX >= m_appearance.cellSize.cx || y % pitchY >= m_appearance.cellSize.cy)
        return -1;
    const int index = (y / pitchY) * GetColumnCount() + column;
    return index < GetCellCount() ? index : -1;
}

int OUISwatchWnd::ContentHeight() const
{
    if (m_cells.empty())
        return 0;
    // Rounds up to whole rows: 10 cells in 4 columns make 13 / 4 = 3.
    const int rows = (GetCellCount() + GetColumnCount() - 1) / GetColumnCount();
    return m_appearance.marginY + rows * m_appearance.cellSize.cy + (rows - 1) * m_appearance.cellGap.cy;
}

void OUISwatchWnd::ClampScroll()
{
    CRect client;
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&client);
    // The inner max keeps the upper bound from falling below 0 when everything fits, as std::clamp
    // requires.
    m_scrollY = std::clamp(m_scrollY, 0, std::max(0, ContentHeight() - client.Height()));
}

void OUISwatchWnd::AssertCellVisible(int index)
{
    if (index < 0 || index >= GetCellCount() || GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const CRect cell = GetCellRect(index);
    const int before = m_scrollY;
    // Scrolls no further than needed. In a window 100 high, a cell from 90 to 120 scrolls by 20.
    // For a cell taller than the window the smaller value is its top, so the top edge stays in
    // view.
    if (cell.top < 0)
        m_scrollY += cell.top;
    else if (cell.bottom > client.bottom)
        m_scrollY += std::min<int>(cell.top, cell.bottom - client.bottom);
    ClampScroll();
    if (m_scrollY != before)
        Invalidate();
}

BOOL OUISwatchWnd::GetToolTipAt(CPoint point, CString& text) const
{
    OUISwatchCell* cell = GetCell(HitTest(point));
    text.Empty();
    return cell != nullptr && cell->GetToolTipText(text);
}

COLORREF OUISwatchWnd::GetBackBufferColour() const
{
    return ::GetSysColor(COLOR_BTNFACE);
}

std::vector<bool> OUISwatchWnd::CurrentSelection() const
{
    std::vector<bool> selection(m_cells.size());
    for (size_t i = 0; i < m_cells.size(); ++i)
        selection[i] = m_cells[i]->m_selected != FALSE;
    return selection;
}

// The list must have one entry for each cell. Every state is set before the parent is told, so it
// never sees a half-finished selection, and a call that changes nothing stays silent.
void OUISwatchWnd::ApplySelection(const std::vector<bool>& wanted)
{
    bool changed = false;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const BOOL select = wanted[i] ? TRUE : FALSE;
        if (m_cells[i]->m_selected == select)
            continue;
        m_cells[i]->m_selected = select;
        changed = true;
        if (GetSafeHwnd() != nullptr) {
            const CRect rect = GetCellRect(static_cast<int>(i));
            InvalidateRect(&rect);
        }
    }
    if (changed)
        NotifySelChange();
}

// Both ends are included, in either order, and must be valid indexes: 5 to 2 selects 2, 3, 4 and
// 5.
void OUISwatchWnd::SelectRange(int from, int to, BOOL keepOthers)
{
    std::vector<bool> wanted = keepOthers ? CurrentSelection() : std::vector<bool>(m_cells.size(), false);
    for (int i = std::min(from, to); i <= std::max(from, to); ++i)
        wanted[i] = true;
    ApplySelection(wanted);
}

void OUISwatchWnd::NotifySelChange()
{
    OUINotifyParent(this, SwatchSelChange);
}

void OUISwatchWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    HBRUSH background = ::CreateSolidBrush(GetBackBufferColour());
    ::FillRect(dc.m_hDC, &client, background);
    ::DeleteObject(background);
    for (int i = 0; i < GetCellCount(); ++i) {
        const CRect rect = GetCellRect(i);
        CRect shown;
        if (shown.IntersectRect(&rect, &client))
            m_cells[i]->Draw(&dc, rect);
    }
}

void OUISwatchWnd::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_appearance.focusOnClick)
        SetFocus();
    const int index = HitTest(point);
    // A click on a gap or past the last cell leaves the selection alone.
    if (index < 0)
        return;
    const bool control = (flags & MK_CONTROL) != 0;
    const bool shift = (flags & MK_SHIFT) != 0;
    // Shift needs an anchor that still names a cell; without one the click falls through to the
    // cases below. Control held as well keeps the cells outside the range.
    if (m_multiple && shift && m_anchor >= 0 && m_anchor < GetCellCount()) {
        m_caret = index;
        SelectRange(m_anchor, index, control);
        return; // the anchor stays, so further Shift clicks span from it
    }
    if (m_multiple && control) {
        std::vector<bool> wanted = CurrentSelection();
        wanted[index] = !wanted[index];
        m_anchor = m_caret = index;
        ApplySelection(wanted);
        return;
    }
    // A plain click, and in single mode one with Control or Shift too, leaves just this cell
    // selected.
    std::vector<bool> wanted(m_cells.size(), false);
    wanted[index] = true;
    m_anchor = m_caret = index;
    ApplySelection(wanted);
}

void OUISwatchWnd::OnMouseMove(UINT, CPoint point)
{
    if (m_toolTip.GetSafeHwnd() == nullptr)
        return;
    const MSG* current = GetCurrentMessage();
    if (current != nullptr) {
        // RelayEvent takes a pointer it may write through, so it gets a copy of the current
        // message.
        MSG relayed = *current;
        m_toolTip.RelayEvent(&relayed);
    }
    const int hover = HitTest(point);
    if (hover != m_hover) {
        // A new cell has a new text: take down the old tip so the next one asks again.
        m_hover = hover;
        m_toolTip.Pop();
    }
}

BOOL OUISwatchWnd::OnMouseWheel(UINT, short delta, CPoint)
{
    const int before = m_scrollY;
    const int rowPitch = m_appearance.cellSize.cy + m_appearance.cellGap.cy;
    // Multiplying before dividing lets part of a wheel notch count: a delta of 40 with 3 lines and
    // a pitch of 22 is 2640 / 120 = 22 pixels. A positive delta scrolls up.
    m_scrollY -= delta * m_appearance.wheelLines * rowPitch / WHEEL_DELTA;
    ClampScroll();
    if (m_scrollY != before)
        Invalidate();
    return TRUE;
}

void OUISwatchWnd::OnKeyDown(UINT key, UINT, UINT)
{
    if (m_cells.empty())
        return;
    const int columns = GetColumnCount();
    const int last = GetCellCount() - 1;
    // Keys start from the caret, then from the first selected cell, then from cell 0.
    const int from = m_caret >= 0 && m_caret <= last ? m_caret : std::max(0, GetCurSel());
    int to = from;
    switch (key) {
    case VK_LEFT: to = from - 1; break;
    case VK_RIGHT: to = from + 1; break;
    case VK_UP: to = from - columns; break;
    case VK_DOWN: to = from + columns; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = last; break;
    default: return;
    }
    // Moves past an end stop at the first or last cell: Down from 8 among 10 cells in 4 columns
    // gives 12, which becomes 9.
    to = std::clamp(to, 0, last);
    if (m_multiple && (::GetKeyState(VK_SHIFT) & 0x8000) != 0) {
        // Shift spans from the anchor to the cell the keys moved to.
        if (m_anchor < 0 || m_anchor > last)
            m_anchor = from;
        m_caret = to;
        // The range replaces the old selection, so moving back towards the anchor deselects cells
        // again.
        SelectRange(m_anchor, to, FALSE);
    } else {
        std::vector<bool> wanted(m_cells.size(), false);
        wanted[to] = true;
        m_anchor = m_caret = to;
        ApplySelection(wanted);
    }
    AssertCellVisible(to);
}

// Without this a dialog would use the arrow keys to move the focus between controls.
UINT OUISwatchWnd::OnGetDlgCode()
{
    return DLGC_WANTARROWS;
}

void OUISwatchWnd::OnSize(UINT, int, int)
{
    // A new width can change the number of columns, and with it the content height that limits
    // scrolling.
    ClampScroll();
    Invalidate();
}

void OUISwatchWnd::OnDestroy()
{
    if (m_toolTip.GetSafeHwnd() != nullptr)
        m_toolTip.DestroyWindow();
    CWnd::OnDestroy();
}

BOOL OUISwatchWnd::OnToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    auto* info = reinterpret_cast<NMTTDISPINFO*>(header);
    // The cell comes from m_hover, which OnMouseMove keeps up to date, not from the pointer
    // position.
    OUISwatchCell* cell = GetCell(m_hover);
    m_toolTipText.Empty();
    if (cell == nullptr || !cell->GetToolTipText(m_toolTipText))
        m_toolTipText.Empty();
    // The tool tip reads the text through this pointer after the handler has returned, so it lives
    // in a member and not in a local string.
    info->lpszText = const_cast<LPTSTR>(static_cast<LPCTSTR>(m_toolTipText));
    if (result != nullptr)
        *result = 0;
    return TRUE;
}
