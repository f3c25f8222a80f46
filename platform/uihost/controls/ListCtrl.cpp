// The list view: items with sub-item texts, columns, the report and icon layouts, selection by
// mouse and keys, painting with the drawing layer, and the notifications of each change.
#include "platform/uihost/controls/ListCtrl.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/uihost/controls/ControlClasses.h"
#include "platform/uihost/controls/ControlState.h"
#include "platform/uihost/controls/IndexRanges.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/ScrollBars.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/ThinEdge.h"

// Holds what a list view shows in a table keyed by window handle, which the window procedure and
// the CListCtrl methods share. Mouse and key input goes through Click or Key to UserSelect, which
// changes states and scrolls; program calls reach the same state changes through SetItem and
// SetItemState. Painting, hit testing and the rectangle queries take their positions from Layout.
// A list made with LVS_OWNERDATA stores only a count, selected ranges and a focus, and asks its
// parent for the rest. Parents may change the list while being notified, so the state is looked up
// afresh afterwards.
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

constexpr int kMaxItems = 1 << 20;
// Far above kMaxItems because a list without items spends no storage per row. At this size row
// number times row height can pass the range of int, which is why RowTop multiplies in 64 bits.
constexpr int kMaxVirtualItems = 100'000'000;
constexpr int kDisplayTextLength = 512;
constexpr int kForeignTextLength = 32768;
constexpr int kMaxColumns = 256;
constexpr int kHeaderHeight = 20;
constexpr int kStateIconWidth = 16;
constexpr int kIconCellWidth = 76;

struct ListItem {
    // Indexed by sub-item number, not by column position, and never shorter than one entry, so
    // texts[0] can be read without a check. Higher entries exist only once a text was set for
    // them, so their readers compare with size() first.
    std::vector<CString> texts{CString()};
    int image = 0;
    // LVIS_ bits, with the state image number in the bits from 12 up: 1 << 12 is an unchecked box
    // and 2 << 12 a checked one. Selection and focus live here for ordinary items, so they travel
    // with the item when the list is sorted.
    UINT state = 0;
    LPARAM data = 0;
    int indent = 0;
};

struct Column {
    CString text;
    int width = 60;
    int format = LVCFMT_LEFT;
    // Which of an item's texts the column shows. It need not equal the column's position:
    // inserting or deleting columns leaves it alone, so the texts already stored stay with their
    // headings.
    int subItem = 0;
};

struct ListViewState {
    std::vector<ListItem> items;
    std::vector<Column> columns;
    // The handles are what sizes and drawing use; listObjects keeps the matching CImageList
    // pointers only so that they can be handed back to the caller. Both arrays are indexed by
    // LVSIL_ type and are set together in SetImageList.
    HIMAGELIST lists[3] = {nullptr, nullptr, nullptr};
    CImageList* listObjects[3] = {nullptr, nullptr, nullptr};
    // Counted in rows of the layout, not items: with five icons in a row, top 2 means that item 10
    // is the first one shown. Scrolling code may set it out of range as long as it calls Changed,
    // which clamps it.
    int top = 0; // first row shown
    // The fixed end of a Shift selection, or -1 for none. It is an item index, so inserting and
    // deleting have to move it along with its item.
    int mark = -1;
    DWORD exStyle = 0;
    HFONT font = nullptr;
    // CLR_NONE means not set: the background and text then come from the system colours, and no
    // text background is filled at all.
    COLORREF background = CLR_NONE, text = CLR_NONE, textBackground = CLR_NONE;
    int ownerRowHeight = 0; // what the parent measured for an owner-drawn report view
    // A list without items of its own (LVS_OWNERDATA): the count, the selection and the focus.
    bool ownerData = false;
    int virtualCount = 0;
    IndexRanges selected;
    int focus = -1;
};

// Everything kept for a window hangs on its handle here, and the entry is dropped at WM_NCDESTROY.
ControlStateTable<ListViewState> g_states;

ListViewState& State(HWND hwnd) { return g_states.Get(hwnd); }

DWORD View(HWND hwnd) { return ControlStyle(hwnd) & LVS_TYPEMASK; }
bool IconView(HWND hwnd) { return View(hwnd) == LVS_ICON; }
bool HasHeader(HWND hwnd) { return View(hwnd) == LVS_REPORT && (ControlStyle(hwnd) & LVS_NOCOLUMNHEADER) == 0; }
int ItemCount(const ListViewState& state)
{
    return state.ownerData ? state.virtualCount : static_cast<int>(state.items.size());
}
bool Valid(const ListViewState& state, int item) { return item >= 0 && item < ItemCount(state); }

// An item's state bits; a list without items keeps only the selected and focused ones.
UINT ItemState(const ListViewState& state, int index)
{
    // The index must be valid, since the vector is read without a check. The other branch answers
    // for a list without items, whose check marks, cut and drop highlight bits therefore always
    // read as zero.
    if (!state.ownerData)
        return state.items[static_cast<size_t>(index)].state;
    return (state.selected.Contains(index) ? LVIS_SELECTED : 0u) | (state.focus == index ? LVIS_FOCUSED : 0u);
}

// What the parent of a list without items tells of one item (or sub-item).
ListItem FetchItem(HWND hwnd, int index, int subItem, UINT mask)
{
    std::array<TCHAR, kDisplayTextLength> buffer{};
    NMLVDISPINFO info;
    info.item.mask = mask;
    info.item.iItem = index;
    info.item.iSubItem = subItem;
    info.item.pszText = buffer.data();
    info.item.cchTextMax = kDisplayTextLength;
    SendNotifyToParent(hwnd, LVN_GETDISPINFO, info.hdr);
    ListItem item;
    item.texts.assign(static_cast<size_t>(std::max(subItem, 0)) + 1, CString());
    if ((mask & LVIF_TEXT) != 0 && info.item.pszText != nullptr && info.item.pszText != LPSTR_TEXTCALLBACK) {
        // The parent may point at a text of its own instead of filling the buffer.
        const LPCTSTR text = info.item.pszText;
        // For our own buffer the scan stops one short of its end, at 511 characters, even if the
        // parent left no terminator. A text of the parent's own has an unknown size, so it is read
        // up to its terminator or 32768 characters.
        const int limit = text == buffer.data() ? kDisplayTextLength - 1 : kForeignTextLength;
        int length = 0;
        while (length < limit && text[length] != 0)
            ++length;
        item.texts.back() = CString(text, length);
    }
    if ((mask & LVIF_IMAGE) != 0)
        item.image = info.item.iImage;
    if ((mask & LVIF_PARAM) != 0)
        item.data = info.item.lParam;
    // Kept between 0 and 64, the same limits as InsertItem and SetItem apply, because Layout
    // multiplies the indent by an icon width.
    if ((mask & LVIF_INDENT) != 0)
        item.indent = std::clamp(info.item.iIndent, 0, 64);
    return item;
}

HFONT Font(const ListViewState& state)
{
    return state.font != nullptr ? state.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

SIZE ImageSize(const ListViewState& state, int which)
{
    // Stays 0 by 0 when no size can be read, and callers rely on that: row heights fall back to
    // their minimum and Layout leaves out the icon.
    SIZE size{0, 0};
    int cx = 0, cy = 0;
    if (ImageList_GetIconSize(state.lists[which], &cx, &cy))
        size = SIZE{cx, cy};
    return size;
}

int RowHeight(const ListViewState& state)
{
    // A measured height wins. Otherwise a row is one pixel taller than the small image but at
    // least 16: a 16-pixel image gives 17, no image gives 16. The result is never zero, so it can
    // be divided by.
    if (state.ownerRowHeight > 0)
        return state.ownerRowHeight;
    return std::max<int>(16, ImageSize(state, LVSIL_SMALL).cy + 1);
}

bool OwnerDrawnRows(HWND hwnd)
{
    return View(hwnd) == LVS_REPORT && (ControlStyle(hwnd) & LVS_OWNERDRAWFIXED) != 0;
}

// An owner-drawn report view asks its parent for the row height when it gets its font and when
// it is resized.
void MeasureRows(HWND hwnd)
{
    if (!OwnerDrawnRows(hwnd))
        return;
    // Cleared first so that RowHeight answers with the default height, which is what the parent is
    // offered to start from. Left in place, the previous measurement would be offered instead.
    State(hwnd).ownerRowHeight = 0;
    const int height = SendMeasureItem(hwnd, ODT_LISTVIEW, 0, RowHeight(State(hwnd)), 0);
    // Looked up again after the message rather than through a kept reference, since the parent's
    // code has run in between.
    State(hwnd).ownerRowHeight = height;
}

SIZE IconCell(const ListViewState& state)
{
    // The 34 pixels beyond the icon hold its margins and the label: with a 32-pixel image the cell
    // is 66 high, the icon takes 2 to 34 and the label 36 to 64, as Layout splits it.
    return SIZE{kIconCellWidth, std::max<int>(32, ImageSize(state, LVSIL_NORMAL).cy) + 34};
}

RECT ClientRect(HWND hwnd)
{
    RECT client{};
    ::GetClientRect(hwnd, &client);
    return client;
}

// Items side by side in one row: 400 pixels of width hold 400 / 76 = 5 icons. It is at least 1,
// even for a window of no width, because RowCount, ScrollToItem and others divide by it.
int PerRow(HWND hwnd, const ListViewState& state)
{
    return IconView(hwnd) ? std::max<int>(1, ClientRect(hwnd).right / IconCell(state).cx) : 1;
}

// Whole rows that fit below the header, at least one. A client 200 high with a header and 16-pixel
// rows gives 180 / 16 = 11; the partly visible twelfth row is not counted, so scrolling to an item
// shows all of it.
int PageRows(HWND hwnd, const ListViewState& state)
{
    const int height = ClientRect(hwnd).bottom - (HasHeader(hwnd) ? kHeaderHeight : 0);
    const int row = IconView(hwnd) ? IconCell(state).cy : RowHeight(state);
    return std::max(1, height / row);
}

int RowCount(HWND hwnd, const ListViewState& state)
{
    const int perRow = PerRow(hwnd, state);
    // Rounds up so that a partly filled last row counts: 11 items at 5 per row give (11 + 4) / 5 =
    // 3 rows.
    return (ItemCount(state) + perRow - 1) / perRow;
}

// To be called after whatever alters the count, the row height, the view or the top row. It brings
// top back into range, hands the range to the scroll bar and repaints, so callers can move top
// freely and leave the limits to this.
void Changed(HWND hwnd)
{
    ListViewState& state = State(hwnd);
    const int rows = RowCount(hwnd, state), page = PageRows(hwnd, state);
    // The last allowed top row still fills the page: 30 rows with 11 to a page stop at 19. When
    // all rows fit, the upper limit is 0.
    state.top = std::clamp(state.top, 0, std::max(0, rows - page));
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = rows - 1;
    info.nPage = static_cast<UINT>(page);
    info.nPos = state.top;
    ::SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

int TextWidth(const ListViewState& state, const CString& text)
{
    return MeasureControlText(state.font, text).cx;
}

// The parts of an item: its whole bounds, state icon, icon and label (the first column's).
struct ItemLayout {
    RECT bounds{}, stateIcon{}, icon{}, label{};
};

// Where a row starts, rows away from the top one; far rows of a long list stay far without
// overflowing.
int RowTop(int rows, int height, int offset)
{
    constexpr long long kFar = 1 << 30;
    return static_cast<int>(std::clamp(static_cast<long long>(rows) * height + offset, -kFar, kFar));
}

// Positions are relative to the client area and the current top row, so rows scrolled off above
// get negative coordinates. The index must be valid, because an ordinary list's item is read for
// its text or indent. Parts that an item does not have stay empty rectangles.
ItemLayout Layout(HWND hwnd, const ListViewState& state, int index)
{
    ItemLayout layout;
    if (IconView(hwnd)) {
        const SIZE cell = IconCell(state);
        const int perRow = PerRow(hwnd, state);
        // Column and row come from the remainder and the quotient: with 5 per row and top 1, item
        // 12 is in column 2 at row 2 - 1 = 1, so x is 152 and y is one cell height.
        const int x = (index % perRow) * cell.cx, y = RowTop(index / perRow - state.top, cell.cy, 0);
        layout.bounds = RECT{x, y, x + cell.cx, y + cell.cy};
        const SIZE image = ImageSize(state, LVSIL_NORMAL);
        // Small images are centred in a 32-pixel area, so the clickable icon does not shrink with
        // them; PaintList centres the image inside this rectangle again.
        const int iconSide = std::max<int>(image.cx, 32);
        layout.icon = RECT{x + (cell.cx - iconSide) / 2, y + 2, x + (cell.cx + iconSide) / 2, y + 2 + std::max<int>(image.cy, 32)};
        // A label is as wide as its text plus 4, but narrower than the cell. A list without items
        // uses the full width, since fitting it would mean asking the parent for the text at each
        // layout.
        const int width = state.ownerData ? cell.cx - 2
                                          : std::min(TextWidth(state, state.items[static_cast<size_t>(index)].texts[0]) + 4,
                                                     cell.cx - 2);
        layout.label = RECT{x + (cell.cx - width) / 2, layout.icon.bottom + 2, x + (cell.cx + width) / 2, y + cell.cy - 2};
        return layout;
    }
    const int height = RowHeight(state);
    const int y = RowTop(index - state.top, height, HasHeader(hwnd) ? kHeaderHeight : 0);
    int total = 0;
    for (const Column& column : state.columns)
        total += column.width;
    // Without columns the label takes the client width, so a list or small icon view, or a report
    // view with no columns yet, still has room for its text.
    const int firstWidth = state.columns.empty() ? ClientRect(hwnd).right : state.columns.front().width;
    layout.bounds = RECT{0, y, View(hwnd) == LVS_REPORT && !state.columns.empty() ? total : firstWidth, y + height};
    // A list without items is laid out with no indent; its items vector is empty and must not be
    // indexed.
    const int indent = state.ownerData ? 0 : state.items[static_cast<size_t>(index)].indent;
    int x = indent * std::max<int>(ImageSize(state, LVSIL_SMALL).cx, 16);
    // The parts are placed from left to right by a running x: indent, state icon, image, label.
    // With check boxes and a 16-pixel image and no indent, the box is at 0, the image at 16 and
    // the label starts at 34.
    if ((state.exStyle & LVS_EX_CHECKBOXES) != 0 || state.lists[LVSIL_STATE] != nullptr) {
        layout.stateIcon = RECT{x, y, x + kStateIconWidth, y + height};
        x += kStateIconWidth;
    }
    const SIZE image = ImageSize(state, LVSIL_SMALL);
    if (image.cx > 0) {
        layout.icon = RECT{x, y + (height - image.cy) / 2, x + image.cx, y + (height - image.cy) / 2 + image.cy};
        x += image.cx + 2;
    }
    // If the indent and icons are wider than the first column, the label becomes empty instead of
    // turning inside out.
    layout.label = RECT{x, y, std::max(x, firstWidth), y + height};
    return layout;
}

// Here subItem is a column position, not the Column's subItem field: the widths of the columns
// before it are added up. Column 0 gives just the label, without the icons, and a position that
// does not exist gives an empty rectangle.
RECT SubItemRect(HWND hwnd, const ListViewState& state, int index, int subItem)
{
    const ItemLayout layout = Layout(hwnd, state, index);
    if (subItem == 0 || IconView(hwnd))
        return layout.label;
    int x = 0;
    for (int c = 0; c < static_cast<int>(state.columns.size()); ++c) {
        if (c == subItem)
            return RECT{x, layout.bounds.top, x + state.columns[static_cast<size_t>(c)].width, layout.bounds.bottom};
        x += state.columns[static_cast<size_t>(c)].width;
    }
    return RECT{};
}

// Works out a candidate item by dividing the point by the cell or row size, then checks it against
// Layout, which has the final say. Returns -1 for a miss; flags is set in either case, and a given
// subItem receives a column position, or 0.
int HitTestPoint(HWND hwnd, POINT pt, UINT& flags, int* subItem)
{
    ListViewState& state = State(hwnd);
    flags = LVHT_NOWHERE;
    if (subItem != nullptr)
        *subItem = 0;
    const RECT client = ClientRect(hwnd);
    if (pt.y < (HasHeader(hwnd) ? kHeaderHeight : 0) || pt.y >= client.bottom) {
        flags = pt.y < 0 ? LVHT_ABOVE : pt.y >= client.bottom ? LVHT_BELOW : LVHT_NOWHERE;
        return -1;
    }
    int candidate = -1;
    if (IconView(hwnd)) {
        const SIZE cell = IconCell(state);
        const int column = pt.x / cell.cx;
        if (column < PerRow(hwnd, state))
            candidate = (state.top + pt.y / cell.cy) * PerRow(hwnd, state) + column;
    } else {
        // With a header and 16-pixel rows, y = 60 gives (60 - 20) / 16 = 2, the third row shown.
        // The division alone knows nothing of the width.
        candidate = state.top + (pt.y - (HasHeader(hwnd) ? kHeaderHeight : 0)) / RowHeight(state);
    }
    if (!Valid(state, candidate))
        return -1;
    const ItemLayout layout = Layout(hwnd, state, candidate);
    // Rejects points right of the columns and negative x, which integer division would round into
    // column 0.
    if (!PtInRect(&layout.bounds, pt))
        return -1;
    // The order matters in the row views, where the state icon is tested first so that Click can
    // tell a click on the check box from one on the item.
    if (PtInRect(&layout.stateIcon, pt))
        flags = LVHT_ONITEMSTATEICON;
    else if (PtInRect(&layout.icon, pt))
        flags = LVHT_ONITEMICON;
    else if (PtInRect(&layout.label, pt) || (!IconView(hwnd) && (state.exStyle & LVS_EX_FULLROWSELECT) != 0))
        flags = LVHT_ONITEMLABEL;
    else if (!IconView(hwnd))
        flags = LVHT_ONITEMLABEL; // the sub-item columns
    else
        return -1;
    if (subItem != nullptr && !IconView(hwnd)) {
        int x = 0;
        for (int c = 0; c < static_cast<int>(state.columns.size()); ++c) {
            // The first column whose right edge lies beyond the point is the one hit: with widths
            // 60 and 100, x = 75 passes 60 and stops at 160, so the answer is column 1.
            x += state.columns[static_cast<size_t>(c)].width;
            if (pt.x < x) {
                *subItem = c;
                break;
            }
        }
    }
    return candidate;
}

bool ChangeVirtualState(HWND hwnd, int index, UINT state, UINT mask);

// Changes an item's state bits; the parent may refuse through LVN_ITEMCHANGING and hears the
// change through LVN_ITEMCHANGED, whether the user or the program made it.
bool ChangeState(HWND hwnd, int index, UINT state, UINT mask)
{
    ListViewState& list = State(hwnd);
    if (list.ownerData)
        return ChangeVirtualState(hwnd, index, state, mask);
    if (!Valid(list, index))
        return false;
    ListItem& item = list.items[static_cast<size_t>(index)];
    const UINT before = item.state;
    const UINT after = (before & ~mask) | (state & mask);
    if (after == before)
        return true;
    NMLISTVIEW change;
    change.iItem = index;
    change.uOldState = before;
    change.uNewState = after;
    change.uChanged = LVIF_STATE;
    change.lParam = item.data;
    // One item holds the focus: the one that had it lets go first.
    if ((after & LVIS_FOCUSED) != 0 && (before & LVIS_FOCUSED) == 0)
        for (int other = 0; other < static_cast<int>(State(hwnd).items.size()); ++other)
            if (other != index && (State(hwnd).items[static_cast<size_t>(other)].state & LVIS_FOCUSED) != 0)
                ChangeState(hwnd, other, 0, LVIS_FOCUSED);
    // The new state is stored only after the parent has agreed. Its handler may have deleted
    // items, so the list is looked up and the index checked once more before writing.
    if (SendNotifyToParent(hwnd, LVN_ITEMCHANGING, change.hdr) != 0)
        return false;
    ListViewState& again = State(hwnd);
    if (!Valid(again, index))
        return false;
    again.items[static_cast<size_t>(index)].state = after;
    ::InvalidateRect(hwnd, nullptr, TRUE);
    // The parent was handed this same structure for LVN_ITEMCHANGING and could write to it;
    // setting both again makes the second notification tell what was really stored.
    change.uOldState = before;
    change.uNewState = after;
    SendNotifyToParent(hwnd, LVN_ITEMCHANGED, change.hdr);
    return true;
}

// A list without items: one item's selected and focused bits, told as for any list.
bool ChangeVirtualState(HWND hwnd, int index, UINT state, UINT mask)
{
    ListViewState& list = State(hwnd);
    if (!Valid(list, index))
        return false;
    // Only these two bits are kept for such a list. A request for others, such as a check mark,
    // ends up as no change and returns true without a notification.
    mask &= LVIS_SELECTED | LVIS_FOCUSED;
    const UINT before = ItemState(list, index);
    const UINT after = (before & ~mask) | (state & mask);
    if (after == before)
        return true;
    // The single focus field would be overwritten below anyway; going through this function first
    // lets the parent hear that the old item lost the focus.
    if ((after & LVIS_FOCUSED) != 0 && list.focus >= 0 && list.focus != index)
        ChangeVirtualState(hwnd, list.focus, 0, LVIS_FOCUSED);
    NMLISTVIEW change;
    change.iItem = index;
    change.uOldState = before;
    change.uNewState = after;
    change.uChanged = LVIF_STATE;
    if (SendNotifyToParent(hwnd, LVN_ITEMCHANGING, change.hdr) != 0)
        return false;
    ListViewState& again = State(hwnd);
    if (!Valid(again, index))
        return false;
    // A run of one: both ends are the same index, so the other selected ranges are untouched.
    // Clearing the focus bit below resets the field only if this item was the one holding it.
    again.selected.Set(index, index, (after & LVIS_SELECTED) != 0);
    if ((after & LVIS_FOCUSED) != 0)
        again.focus = index;
    else if (again.focus == index)
        again.focus = -1;
    ::InvalidateRect(hwnd, nullptr, TRUE);
    SendNotifyToParent(hwnd, LVN_ITEMCHANGED, change.hdr);
    return true;
}

// Every item of a list without items selected or cleared at once, told as item -1.
void ChangeAllVirtual(HWND hwnd, bool select)
{
    ListViewState& list = State(hwnd);
    const int count = ItemCount(list);
    // Returns when nothing would change. That also covers selecting all of an empty list, where
    // both counts are 0, so Set never sees a run ending at -1.
    if (select ? list.selected.Count() == count : list.selected.Empty())
        return;
    list.selected.Clear();
    if (select)
        list.selected.Set(0, count - 1, true);
    ::InvalidateRect(hwnd, nullptr, TRUE);
    NMLISTVIEW change;
    change.iItem = -1;
    change.uChanged = LVIF_STATE;
    change.uNewState = select ? LVIS_SELECTED : 0;
    change.uOldState = select ? 0 : LVIS_SELECTED;
    SendNotifyToParent(hwnd, LVN_ITEMCHANGED, change.hdr);
}

// Leaves index as the only selected item and gives it the focus; an index of -1 just clears the
// selection and leaves the focus alone.
void SelectOnly(HWND hwnd, int index)
{
    if (ListViewState& list = State(hwnd); list.ownerData) {
        // Skipped when index is already the whole selection, so that clicking the selected item
        // again does not tell the parent of a clearing and a new selection.
        if (!list.selected.Empty() && !(list.selected.Count() == 1 && list.selected.Contains(index)))
            ChangeAllVirtual(hwnd, false);
        if (index >= 0)
            ChangeVirtualState(hwnd, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        return;
    }
    // The size is read again on each pass, because a parent reacting to the change may add or
    // delete items. The others are deselected before the new item is selected.
    for (int other = 0; other < static_cast<int>(State(hwnd).items.size()); ++other)
        if (other != index)
            ChangeState(hwnd, other, 0, LVIS_SELECTED);
    if (index >= 0)
        ChangeState(hwnd, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Replaces the selection with the run between both ends, given in either order, and moves the
// focus to the end the user reached. With from 7 and to 3, items 3 to 7 are selected and 3 has the
// focus; a following call with 7 and 10 drops 3 to 6. Both ends must be valid.
void SelectRange(HWND hwnd, int from, int to)
{
    const int low = std::min(from, to), high = std::max(from, to);
    // A list without items tells the run as one change.
    if (State(hwnd).ownerData) {
        // The old selection is dropped and told first, so that the run is all that remains
        // selected.
        ChangeAllVirtual(hwnd, false);
        State(hwnd).selected.Set(low, high, true);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        NMLVODSTATECHANGE run;
        run.iFrom = low;
        run.iTo = high;
        run.uNewState = LVIS_SELECTED;
        SendNotifyToParent(hwnd, LVN_ODSTATECHANGED, run.hdr);
        ChangeVirtualState(hwnd, to, LVIS_FOCUSED, LVIS_FOCUSED);
        return;
    }
    for (int i = 0; i < static_cast<int>(State(hwnd).items.size()); ++i)
        ChangeState(hwnd, i, i >= low && i <= high ? LVIS_SELECTED : 0, LVIS_SELECTED);
    ChangeState(hwnd, to, LVIS_FOCUSED, LVIS_FOCUSED);
}

int FocusedItem(const ListViewState& state)
{
    if (state.ownerData)
        return state.focus;
    for (int i = 0; i < static_cast<int>(state.items.size()); ++i)
        if ((state.items[static_cast<size_t>(i)].state & LVIS_FOCUSED) != 0)
            return i;
    return -1;
}

// Moves by the least amount that shows the item: with top 10 and 10 rows to a page, row 25 gives
// top 25 - 10 + 1 = 16. A row already in view leaves top as it is. Indexes that are no longer
// valid are ignored, so it can follow a notification.
void ScrollToItem(HWND hwnd, int index)
{
    ListViewState& state = State(hwnd);
    if (!Valid(state, index))
        return;
    const int row = index / PerRow(hwnd, state), page = PageRows(hwnd, state);
    if (row < state.top)
        state.top = row;
    else if (row >= state.top + page)
        state.top = row - page + 1;
    Changed(hwnd);
}

// The user picks an item with the mouse or the keys: Ctrl toggles, Shift extends from the mark.
void UserSelect(HWND hwnd, int index, bool control, bool shift)
{
    const bool single = (ControlStyle(hwnd) & LVS_SINGLESEL) != 0;
    ListViewState& state = State(hwnd);
    // A click beside the items clears the selection, unless Ctrl is held, which keeps what the
    // user has gathered so far.
    if (index < 0) {
        if (!control)
            SelectOnly(hwnd, -1);
        return;
    }
    // The mark stays put here, so that repeated Shift clicks stretch or shrink one range from the
    // same start. Without a valid mark the click is treated as if Shift were up, and a
    // single-selection list ignores both keys.
    if (!single && shift && Valid(state, state.mark)) {
        SelectRange(hwnd, state.mark, index);
    } else if (!single && control) {
        const bool selected = (ItemState(state, index) & LVIS_SELECTED) != 0;
        // The focus moves to the item even when Ctrl takes its selection away.
        ChangeState(hwnd, index, (selected ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        State(hwnd).mark = index;
    } else {
        SelectOnly(hwnd, index);
        State(hwnd).mark = index;
    }
    ScrollToItem(hwnd, index);
}

void ToggleCheck(HWND hwnd, int index)
{
    if (State(hwnd).ownerData)
        return; // its parent keeps the check marks
    // Image 2 turns into 1; 1, or an item that has no state image yet, turns into 2. The index
    // must be valid, as it is read directly. The change goes through ChangeState, so the parent
    // can refuse it.
    const UINT image = (State(hwnd).items[static_cast<size_t>(index)].state & LVIS_STATEIMAGEMASK) >> 12;
    ChangeState(hwnd, index, (image == 2 ? 1u : 2u) << 12, LVIS_STATEIMAGEMASK);
}

LRESULT NotifyActivate(HWND hwnd, UINT code, int item, int subItem, POINT pt)
{
    NMITEMACTIVATE activate;
    activate.iItem = item;
    activate.iSubItem = subItem;
    activate.ptAction = pt;
    // Bit 1 stands for Ctrl and bit 2 for Shift, read from the keyboard as the notification is
    // sent; both held give 3.
    activate.uKeyFlags = (GetKeyState(VK_CONTROL) < 0 ? 1u : 0u) | (GetKeyState(VK_SHIFT) < 0 ? 2u : 0u);
    return SendNotifyToParent(hwnd, code, activate.hdr);
}

void Click(HWND hwnd, UINT message, WPARAM keys, POINT pt)
{
    ::SetFocus(hwnd);
    if (HasHeader(hwnd) && pt.y >= 0 && pt.y < kHeaderHeight) {
        // In the header only a left press counts; right and double clicks there end here and do
        // not reach the rows below.
        if (message != WM_LBUTTONDOWN)
            return;
        int x = 0;
        const std::vector<Column> columns = State(hwnd).columns;
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            x += columns[static_cast<size_t>(c)].width;
            if (pt.x < x) {
                NMLISTVIEW click;
                click.iItem = -1;
                // The column's position is reported, not its subItem field. A click right of the
                // last column falls out of the loop and is not told.
                click.iSubItem = c;
                click.ptAction = pt;
                SendNotifyToParent(hwnd, LVN_COLUMNCLICK, click.hdr);
                return;
            }
        }
        return;
    }
    UINT flags = 0;
    int subItem = 0;
    const int index = HitTestPoint(hwnd, pt, flags, &subItem);
    // A double click only notifies, with item -1 when it missed the items; the press that came
    // before it has already done the selecting.
    if (message == WM_LBUTTONDBLCLK) {
        NotifyActivate(hwnd, NM_DBLCLK, index, subItem, pt);
        return;
    }
    // A click on the check box changes the mark and leaves the selection alone, so that several
    // items can be ticked without losing it.
    if (index >= 0 && flags == LVHT_ONITEMSTATEICON && (State(hwnd).exStyle & LVS_EX_CHECKBOXES) != 0) {
        ToggleCheck(hwnd, index);
    } else if (message == WM_RBUTTONDOWN) {
        // Right-clicking an item that is already selected keeps the whole selection, so a menu can
        // act on all of it. Other right clicks select just what was hit, or clear the selection.
        if (index < 0 || (ItemState(State(hwnd), index) & LVIS_SELECTED) == 0)
            UserSelect(hwnd, index, false, false);
    } else {
        UserSelect(hwnd, index, (keys & MK_CONTROL) != 0, (keys & MK_SHIFT) != 0);
    }
    // The notifications sent while selecting may have made the parent destroy the window, in which
    // case the click must not be reported from it.
    if (::IsWindow(hwnd))
        NotifyActivate(hwnd, message == WM_RBUTTONDOWN ? NM_RCLICK : NM_CLICK, index, subItem, pt);
}

void Key(HWND hwnd, WPARAM key)
{
    NMLVKEYDOWN down;
    down.wVKey = static_cast<WORD>(key);
    // Sent before the key is acted on and whatever the answer; the state is read afterwards, so
    // changes made by the parent's handler count for what follows.
    SendNotifyToParent(hwnd, LVN_KEYDOWN, down.hdr);
    ListViewState& state = State(hwnd);
    const int count = ItemCount(state);
    if (count == 0)
        return;
    const int focus = FocusedItem(state);
    const int perRow = PerRow(hwnd, state), page = PageRows(hwnd, state) * perRow;
    int target = -1;
    switch (key) {
    // Targets may run outside the list and are clamped at the end. With nothing focused, focus is
    // -1, so Up aims below 0 and ends on item 0.
    case VK_UP: target = focus - perRow; break;
    case VK_DOWN: target = focus < 0 ? 0 : focus + perRow; break;
    // Left and Right move only between icons. In the other views -1 makes them do nothing, as does
    // Left on item 0.
    case VK_LEFT: target = IconView(hwnd) ? focus - 1 : -1; break;
    case VK_RIGHT: target = IconView(hwnd) ? focus + 1 : -1; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    // A page moves one row less than it shows, keeping one row of context: with 10 rows of one
    // item, focus 25 goes to 25 - 10 + 1 = 16, and Page Down to 34.
    case VK_PRIOR: target = focus - page + perRow; break;
    case VK_NEXT: target = focus + page - perRow; break;
    case VK_SPACE:
        if (focus >= 0 && (state.exStyle & LVS_EX_CHECKBOXES) != 0)
            ToggleCheck(hwnd, focus);
        return;
    case VK_RETURN: SendNotifyToParent(hwnd, NM_RETURN); return;
    case 'A':
        // A plain A, without Ctrl, is left alone, and so is a list that can hold only one selected
        // item.
        if (GetKeyState(VK_CONTROL) >= 0 || (ControlStyle(hwnd) & LVS_SINGLESEL) != 0)
            return;
        if (state.ownerData)
            ChangeAllVirtual(hwnd, true);
        else
            for (int i = 0; i < count; ++i)
                ChangeState(hwnd, i, LVIS_SELECTED, LVIS_SELECTED);
        return;
    default: return;
    }
    // Only for these two keys does -1 mean no move; Up from item 0 also gives -1 and goes on to be
    // clamped to 0.
    if (target == -1 && (key == VK_LEFT || key == VK_RIGHT))
        return;
    // Ctrl is passed as not held, so moving by keys selects the item reached instead of toggling
    // it; Shift extends from the mark.
    UserSelect(hwnd, std::clamp(target, 0, count - 1), false, GetKeyState(VK_SHIFT) < 0);
}

// The row as painted: a list without items asks its parent for the texts and image shown.
ListItem RowToPaint(HWND hwnd, const ListViewState& state, int index)
{
    if (!state.ownerData)
        return state.items[static_cast<size_t>(index)];
    // The parent draws such rows itself, so it is not asked for texts that would not be used.
    if (OwnerDrawnRows(hwnd))
        return ListItem{};
    // One request brings the first text and the image, and in a report view one more follows for
    // each further column. The answers are placed by the column's subItem, where PaintList looks
    // for them.
    ListItem row = FetchItem(hwnd, index, 0, LVIF_TEXT | LVIF_IMAGE);
    if (View(hwnd) == LVS_REPORT)
        for (size_t c = 1; c < state.columns.size(); ++c) {
            const int sub = state.columns[c].subItem;
            if (row.texts.size() <= static_cast<size_t>(sub))
                row.texts.resize(static_cast<size_t>(sub) + 1);
            row.texts[static_cast<size_t>(sub)] = FetchItem(hwnd, index, sub, LVIF_TEXT).texts.back();
        }
    return row;
}

// A list without items tells its parent which rows it is about to show.
void HintVisibleRows(HWND hwnd, const ListViewState& state, int first)
{
    if (!state.ownerData || ItemCount(state) == 0)
        return;
    NMLVCACHEHINT hint;
    hint.iFrom = std::clamp(first, 0, ItemCount(state) - 1);
    const long long shown = static_cast<long long>(PageRows(hwnd, state) + 1) * PerRow(hwnd, state);
    hint.iTo = static_cast<int>(std::min<long long>(hint.iFrom + shown, ItemCount(state)) - 1);
    SendNotifyToParent(hwnd, LVN_ODCACHEHINT, hint.hdr);
}

void PaintList(HWND hwnd)
{
    CPaintDC paint(CWnd::FromHandle(hwnd));
    HDC dc = paint.m_hDC;
    const RECT client = ClientRect(hwnd);
    const ListViewState& initial = State(hwnd);
    const COLORREF background = initial.background != CLR_NONE ? initial.background : GetSysColor(COLOR_WINDOW);
    FillColour(dc, client, background);
    HGDIOBJ oldFont = SelectObject(dc, Font(initial));
    SetBkMode(dc, TRANSPARENT);
    const bool focused = ::GetFocus() == hwnd;
    // Without the focus the selection is hidden, unless the style asks for it always; it is then
    // drawn on the button face colour with the normal text colour.
    const bool showSelection = focused || (ControlStyle(hwnd) & LVS_SHOWSELALWAYS) != 0;
    NMLVCUSTOMDRAW draw;
    draw.nmcd.dwDrawStage = CDDS_PREPAINT;
    draw.nmcd.hdc = dc;
    draw.nmcd.rc = client;
    // The answer decides whether the parent is asked again for the single items below.
    const LRESULT wanted = SendNotifyToParent(hwnd, NM_CUSTOMDRAW, draw.nmcd.hdr);
    // A copy, not a reference: the loop sends hints, text requests and draw notifications, and a
    // parent that alters the list in one of them must not pull the items away from under it.
    const ListViewState state = State(hwnd);
    const int first = state.top * PerRow(hwnd, state);
    HintVisibleRows(hwnd, state, first);
    for (int i = std::max(first, 0); i < ItemCount(state); ++i) {
        const ItemLayout layout = Layout(hwnd, state, i);
        // Tops never decrease with the index, so the first item below the client area ends the
        // painting; a long list costs only its visible rows.
        if (layout.bounds.top >= client.bottom)
            break;
        const ListItem item = RowToPaint(hwnd, state, i);
        const UINT itemState = ItemState(state, i);
        const bool selected = (itemState & (LVIS_SELECTED | LVIS_DROPHILITED)) != 0 && showSelection;
        if (OwnerDrawnRows(hwnd)) {
            SendDrawItem(hwnd, ODT_LISTVIEW, i, ODA_DRAWENTIRE,
                         OwnerDrawState(hwnd, selected, (itemState & LVIS_FOCUSED) != 0), dc, layout.bounds,
                         static_cast<ULONG_PTR>(item.data));
            continue;
        }
        COLORREF text = selected && focused ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                        : state.text != CLR_NONE ? state.text
                                                 : GetSysColor(COLOR_WINDOWTEXT);
        COLORREF fill = selected ? GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE) : state.textBackground;
        if ((wanted & CDRF_NOTIFYITEMDRAW) != 0) {
            draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
            draw.nmcd.rc = layout.bounds;
            draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(i);
            draw.nmcd.uItemState = (selected ? CDIS_SELECTED : 0) | ((itemState & LVIS_FOCUSED) != 0 && focused ? CDIS_FOCUS : 0);
            draw.nmcd.lItemlParam = item.data;
            draw.clrText = text;
            // The parent needs a real colour to look at, so the list's background stands in when
            // nothing would be filled.
            draw.clrTextBk = fill == CLR_NONE ? background : fill;
            if ((SendNotifyToParent(hwnd, NM_CUSTOMDRAW, draw.nmcd.hdr) & CDRF_SKIPDEFAULT) != 0)
                continue;
            text = draw.clrText;
            // Only a colour the parent really changed becomes the fill. Taking it over as it is
            // would turn "no fill" into a painted rectangle of the background colour.
            if (draw.clrTextBk != (fill == CLR_NONE ? background : fill))
                fill = draw.clrTextBk;
        }
        const bool fullRow = !IconView(hwnd) && (state.exStyle & LVS_EX_FULLROWSELECT) != 0;
        // Even a full-row highlight starts at the label, which leaves the check box and the image
        // on the plain background.
        RECT highlight = fullRow ? RECT{layout.label.left, layout.bounds.top, layout.bounds.right, layout.bounds.bottom}
                                 : layout.label;
        if (fill != CLR_NONE)
            FillColour(dc, highlight, fill);
        if (!IsRectEmpty(&layout.stateIcon)) {
            // State images count from 1 while the image list counts from 0, so state image 2 draws
            // picture 1. Without a state list the number is shown as a check box, ticked for 2.
            const UINT image = (itemState & LVIS_STATEIMAGEMASK) >> 12;
            if (state.lists[LVSIL_STATE] != nullptr && image > 0) {
                ImageList_Draw(state.lists[LVSIL_STATE], static_cast<int>(image) - 1, dc, layout.stateIcon.left,
                               layout.stateIcon.top, ILD_TRANSPARENT);
            } else {
                DrawCheckBox(dc, layout.stateIcon, image == 2);
            }
        }
        const HIMAGELIST images = state.lists[IconView(hwnd) ? LVSIL_NORMAL : LVSIL_SMALL];
        if (images != nullptr) {
            const SIZE size = ImageSize(state, IconView(hwnd) ? LVSIL_NORMAL : LVSIL_SMALL);
            // Centres the image in the icon area, which can be wider than the image: a 16-pixel
            // image in an area from 22 to 54 starts at (22 + 54 - 16) / 2 = 30.
            const int x = (layout.icon.left + layout.icon.right - size.cx) / 2;
            ImageList_Draw(images, item.image, dc, x, layout.icon.top,
                           selected && IconView(hwnd) ? ILD_BLEND50 | ILD_TRANSPARENT : ILD_TRANSPARENT);
        }
        ::SetTextColor(dc, text);
        RECT label = layout.label;
        InflateRect(&label, -2, 0);
        DrawText(dc, item.texts[0], item.texts[0].GetLength(), &label,
                 IconView(hwnd) ? DT_CENTER | DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX
                                : DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        // The first column was drawn above as the label. The others take their text from the
        // column's subItem but their place from its position c.
        if (View(hwnd) == LVS_REPORT)
            for (int c = 1; c < static_cast<int>(state.columns.size()); ++c) {
                const size_t sub = static_cast<size_t>(state.columns[static_cast<size_t>(c)].subItem);
                RECT cell = SubItemRect(hwnd, state, i, c);
                // Six pixels on either side; SetColumnWidth adds 12 to a measured text to make up
                // for them.
                InflateRect(&cell, -6, 0);
                ::SetTextColor(dc, fullRow && selected ? text : state.text != CLR_NONE ? state.text : GetSysColor(COLOR_WINDOWTEXT));
                const UINT align = state.columns[static_cast<size_t>(c)].format == LVCFMT_RIGHT    ? DT_RIGHT
                                   : state.columns[static_cast<size_t>(c)].format == LVCFMT_CENTER ? DT_CENTER
                                                                                                   : DT_LEFT;
                if (sub < item.texts.size())
                    DrawText(dc, item.texts[sub], item.texts[sub].GetLength(), &cell,
                             align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
            }
        if ((state.exStyle & LVS_EX_GRIDLINES) != 0 && !IconView(hwnd))
            FillSysColour(dc, RECT{0, layout.bounds.bottom - 1, layout.bounds.right, layout.bounds.bottom}, COLOR_BTNFACE);
        if ((itemState & LVIS_FOCUSED) != 0 && focused)
            DrawFocusRect(dc, &highlight);
    }
    if (HasHeader(hwnd)) {
        int x = 0;
        ::SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        for (const Column& column : state.columns) {
            const RECT cell{x, 0, x + column.width, kHeaderHeight};
            FillSysColour(dc, cell, COLOR_BTNFACE);
            DrawThinEdge(dc, cell, false);
            RECT text = cell;
            InflateRect(&text, -6, 0);
            DrawText(dc, column.text, column.text.GetLength(), &text,
                     DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX |
                         (column.format == LVCFMT_RIGHT ? DT_RIGHT : column.format == LVCFMT_CENTER ? DT_CENTER : DT_LEFT));
            x += column.width;
        }
        // Fills the strip right of the last column, so the header reaches across the window, also
        // when there are no columns.
        if (x < client.right) {
            const RECT rest{x, 0, client.right, kHeaderHeight};
            FillSysColour(dc, rest, COLOR_BTNFACE);
            DrawThinEdge(dc, rest, false);
        }
    }
    // The font came from outside and must not stay selected when the paint DC goes away at the end
    // of the function.
    SelectObject(dc, oldFont);
}

LRESULT ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_CREATE:
        // Whether the list keeps its items is fixed as it is made.
        State(hwnd).ownerData = (ControlStyle(hwnd) & LVS_OWNERDATA) != 0;
        break;
    case WM_SETFONT:
        State(hwnd).font = reinterpret_cast<HFONT>(wParam);
        MeasureRows(hwnd);
        Changed(hwnd);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(State(hwnd).font);
    // The client size decides how many rows and icons fit, so the scroll range and the top row
    // have to be worked out again.
    case WM_SIZE:
        MeasureRows(hwnd);
        Changed(hwnd);
        break;
    case WM_STYLECHANGED: Changed(hwnd); break;
    case WM_PAINT: PaintList(hwnd); return 0;
    // Claims the erasing as done, because PaintList fills the whole client area itself; erasing
    // first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        ::InvalidateRect(hwnd, nullptr, TRUE);
        SendNotifyToParent(hwnd, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK: Click(hwnd, message, wParam, pt); return 0;
    case WM_KEYDOWN: Key(hwnd, wParam); return 0;
    case WM_MOUSEWHEEL:
        // Three rows for one message, whatever the size of the turn. Going past either end is put
        // right by Changed.
        State(hwnd).top += GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -3 : 3;
        Changed(hwnd);
        return 0;
    case WM_VSCROLL: {
        ListViewState& state = State(hwnd);
        const int page = PageRows(hwnd, state);
        switch (LOWORD(wParam)) {
        case SB_LINEUP: --state.top; break;
        case SB_LINEDOWN: ++state.top; break;
        case SB_PAGEUP: state.top -= page; break;
        case SB_PAGEDOWN: state.top += page; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            // The 16 bits of the message would not reach far into a long list: the bar's own
            // position, when the message gave its low bits, has them all.
            SCROLLINFO info;
            info.fMask = SIF_TRACKPOS;
            // For position 70,000 the message carries only 4,464, the low 16 bits. The bar's own
            // value is taken if its low bits match that; otherwise it may belong to another
            // moment, and the message's value is used.
            const bool full = ::GetScrollInfo(hwnd, SB_VERT, &info) && (info.nTrackPos & 0xFFFF) == HIWORD(wParam);
            state.top = full ? info.nTrackPos : HIWORD(wParam);
            break;
        }
        case SB_TOP: state.top = 0; break;
        // One page too far on purpose; Changed clamps it to the last full page.
        case SB_BOTTOM: state.top = RowCount(hwnd, state); break;
        default: break;
        }
        Changed(hwnd);
        return 0;
    }
    // The last message a window gets. Dropping the state here keeps a later window with the same
    // handle value from finding it.
    case WM_NCDESTROY: g_states.Forget(hwnd); break;
    default: break;
    }
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

HWND Self(const CWnd* wnd) { return wnd->m_hWnd; }

// Cuts the text to length - 1 characters and always terminates it: 10 characters into a buffer of
// 5 leave 4 and the zero. Without a buffer or room it writes nothing.
void CopyText(const CString& text, LPTSTR buffer, int length)
{
    if (buffer == nullptr || length <= 0)
        return;
    const int count = std::min(text.GetLength(), length - 1);
    std::copy_n(text.GetString(), count, buffer);
    buffer[count] = 0;
}

} // namespace

WNDPROC GetListViewProc() { return ListViewProc; }

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, u"SysListView32", u"", dwStyle | WS_CHILD, 0, rect, pParentWnd, nID);
}

// Returns the position used, or -1. A position past the end appends: 5 in a list of two columns
// becomes 2. Fields missing from the mask keep the defaults of Column.
int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn)
{
    ListViewState& state = State(Self(this));
    if (pColumn == nullptr || nCol < 0 || static_cast<int>(state.columns.size()) >= kMaxColumns)
        return -1;
    Column column;
    if ((pColumn->mask & LVCF_TEXT) != 0 && pColumn->pszText != nullptr)
        column.text = pColumn->pszText;
    if ((pColumn->mask & LVCF_WIDTH) != 0)
        column.width = std::clamp(pColumn->cx, 0, 1 << 15);
    // Keeps only the two alignment bits, so that painting can compare the format directly with
    // LVCFMT_RIGHT and LVCFMT_CENTER.
    if ((pColumn->mask & LVCF_FMT) != 0)
        column.format = pColumn->fmt & 3;
    const int at = std::min(nCol, static_cast<int>(state.columns.size()));
    // Without a sub-item of its own the column shows the one numbered like its position at this
    // moment; columns inserted before it later do not change that.
    column.subItem = (pColumn->mask & LVCF_SUBITEM) != 0 ? std::clamp(pColumn->iSubItem, 0, kMaxColumns) : at;
    state.columns.insert(state.columns.begin() + at, column);
    Changed(Self(this));
    return at;
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMN column;
    // Negative width or sub-item means not given: the bit is left out, and the column gets 60
    // pixels or its position's number.
    column.mask = LVCF_TEXT | LVCF_FMT | (nWidth >= 0 ? LVCF_WIDTH : 0) | (nSubItem >= 0 ? LVCF_SUBITEM : 0);
    column.pszText = const_cast<LPTSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    column.cx = nWidth;
    column.iSubItem = nSubItem;
    return InsertColumn(nCol, &column);
}

BOOL CListCtrl::DeleteColumn(int nCol)
{
    ListViewState& state = State(Self(this));
    if (nCol < 0 || nCol >= static_cast<int>(state.columns.size()))
        return FALSE;
    // The items keep their texts for the removed column, and the other columns keep their subItem,
    // so what they show does not shift.
    state.columns.erase(state.columns.begin() + nCol);
    Changed(Self(this));
    return TRUE;
}

BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const
{
    const ListViewState& state = State(Self(this));
    if (pColumn == nullptr || nCol < 0 || nCol >= static_cast<int>(state.columns.size()))
        return FALSE;
    const Column& column = state.columns[static_cast<size_t>(nCol)];
    if ((pColumn->mask & LVCF_TEXT) != 0)
        CopyText(column.text, pColumn->pszText, pColumn->cchTextMax);
    if ((pColumn->mask & LVCF_WIDTH) != 0)
        pColumn->cx = column.width;
    if ((pColumn->mask & LVCF_FMT) != 0)
        pColumn->fmt = column.format;
    if ((pColumn->mask & LVCF_SUBITEM) != 0)
        pColumn->iSubItem = column.subItem;
    return TRUE;
}

// Text, width and alignment only; the sub-item a column shows stays as it was when inserted.
BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* pColumn)
{
    ListViewState& state = State(Self(this));
    if (pColumn == nullptr || nCol < 0 || nCol >= static_cast<int>(state.columns.size()))
        return FALSE;
    Column& column = state.columns[static_cast<size_t>(nCol)];
    if ((pColumn->mask & LVCF_TEXT) != 0 && pColumn->pszText != nullptr)
        column.text = pColumn->pszText;
    if ((pColumn->mask & LVCF_WIDTH) != 0)
        column.width = std::clamp(pColumn->cx, 0, 1 << 15);
    if ((pColumn->mask & LVCF_FMT) != 0)
        column.format = pColumn->fmt & 3;
    Changed(Self(this));
    return TRUE;
}

int CListCtrl::GetColumnWidth(int nCol) const
{
    const ListViewState& state = State(Self(this));
    return nCol >= 0 && nCol < static_cast<int>(state.columns.size()) ? state.columns[static_cast<size_t>(nCol)].width : 0;
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    ListViewState& state = State(Self(this));
    if (nCol < 0 || nCol >= static_cast<int>(state.columns.size()))
        return FALSE;
    Column& column = state.columns[static_cast<size_t>(nCol)];
    if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) {
        // With LVSCW_AUTOSIZE_USEHEADER the heading is a lower bound for the width; without it
        // only the items count. A text 40 pixels wide asks for 52.
        int widest = cx == LVSCW_AUTOSIZE_USEHEADER ? TextWidth(state, column.text) + 12 : 0;
        for (const ListItem& item : state.items)
            if (static_cast<size_t>(column.subItem) < item.texts.size())
                widest = std::max(widest, TextWidth(state, item.texts[static_cast<size_t>(column.subItem)]) + 12);
        if (nCol == 0) {
            const ItemLayout layout = state.items.empty() ? ItemLayout{} : Layout(Self(this), state, 0);
            // The first column also has to hold what stands before the label, so the label's left
            // edge, taken from the first item, is added.
            widest += layout.label.left;
        }
        cx = widest;
    }
    column.width = std::clamp(cx, 0, 1 << 15);
    Changed(Self(this));
    return TRUE;
}

int CListCtrl::GetItemCount() const { return ItemCount(State(Self(this))); }

BOOL CListCtrl::SetItemCount(int nItems)
{
    return SetItemCountEx(nItems, 0);
}

BOOL CListCtrl::SetItemCountEx(int iCount, DWORD dwFlags)
{
    HWND hwnd = Self(this);
    ListViewState& state = State(hwnd);
    // An ordinary list counts the items it holds, so for it the number is merely checked and
    // nothing changes.
    if (!state.ownerData)
        return iCount >= 0 ? TRUE : FALSE;
    if (iCount < 0 || iCount > kMaxVirtualItems)
        return FALSE;
    state.virtualCount = iCount;
    // A smaller count must not leave anything pointing past the end: selected indexes beyond it
    // go, and so do the focus and the mark.
    state.selected.Truncate(iCount);
    if (state.focus >= iCount)
        state.focus = -1;
    if (state.mark >= iCount)
        state.mark = -1;
    const int top = state.top;
    Changed(hwnd);
    if ((dwFlags & LVSICF_NOSCROLL) != 0)
        State(hwnd).top = std::min(top, State(hwnd).top);
    return TRUE;
}

// Returns where the item ended up, which differs from iItem if that lay outside the list or a sort
// style placed it. Only whole items are inserted, so a sub-item is refused, and a list without
// items refuses too. LVN_INSERTITEM follows once the item is stored.
int CListCtrl::InsertItem(const LVITEM* pItem)
{
    HWND hwnd = Self(this);
    ListViewState& state = State(hwnd);
    if (pItem == nullptr || pItem->iSubItem != 0 || state.ownerData || static_cast<int>(state.items.size()) >= kMaxItems)
        return -1;
    ListItem item;
    // LPSTR_TEXTCALLBACK is a marker and not a text, so it must not be read as a string; the
    // item's text stays empty.
    if ((pItem->mask & LVIF_TEXT) != 0 && pItem->pszText != nullptr && pItem->pszText != LPSTR_TEXTCALLBACK)
        item.texts[0] = pItem->pszText;
    if ((pItem->mask & LVIF_IMAGE) != 0)
        item.image = pItem->iImage;
    if ((pItem->mask & LVIF_STATE) != 0)
        item.state = pItem->state & pItem->stateMask;
    // Gives the new item its unchecked box, unless the caller brought a state image.
    if ((state.exStyle & LVS_EX_CHECKBOXES) != 0 && (item.state & LVIS_STATEIMAGEMASK) == 0)
        item.state |= 1u << 12;
    if ((pItem->mask & LVIF_PARAM) != 0)
        item.data = pItem->lParam;
    if ((pItem->mask & LVIF_INDENT) != 0)
        item.indent = std::clamp(pItem->iIndent, 0, 64);
    int at = std::clamp(pItem->iItem, 0, static_cast<int>(state.items.size()));
    const DWORD style = GetStyle();
    if ((style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) != 0) {
        const bool descending = (style & LVS_SORTDESCENDING) != 0;
        // Finds the first item that belongs after the new one, ignoring case, so equal texts keep
        // their order of insertion: into a, c, c an ascending list puts b at 1 and another c at 3.
        // This relies on the list being sorted so far.
        at = static_cast<int>(std::find_if(state.items.begin(), state.items.end(), [&](const ListItem& other) {
                                  const int order = other.texts[0].CompareNoCase(item.texts[0]);
                                  return descending ? order < 0 : order > 0;
                              }) - state.items.begin());
    }
    state.items.insert(state.items.begin() + at, std::move(item));
    // The mark follows its item: with the mark at 4, an insertion at 2 makes it 5. A mark of -1 is
    // never touched, since at is not negative.
    if (state.mark >= at)
        ++state.mark;
    Changed(hwnd);
    NMLISTVIEW inserted;
    inserted.iItem = at;
    SendNotifyToParent(hwnd, LVN_INSERTITEM, inserted.hdr);
    return at;
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam)
{
    LVITEM item;
    item.mask = nMask;
    item.iItem = nItem;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.state = nState;
    item.stateMask = nStateMask;
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}

BOOL CListCtrl::DeleteItem(int nItem)
{
    HWND hwnd = Self(this);
    ListViewState& state = State(hwnd);
    if (!Valid(state, nItem))
        return FALSE;
    NMLISTVIEW deleted;
    deleted.iItem = nItem;
    deleted.lParam = state.ownerData ? 0 : state.items[static_cast<size_t>(nItem)].data;
    // Sent while the item still exists, with its data, so the parent can release what it attached.
    // Its handler may change the list, which is why the index is checked again before erasing.
    SendNotifyToParent(hwnd, LVN_DELETEITEM, deleted.hdr);
    ListViewState& now = State(hwnd);
    if (!Valid(now, nItem))
        return FALSE;
    if (now.ownerData) {
        // The parent has dropped the item; the count, selection and focus close up.
        --now.virtualCount;
        now.selected.Erase(nItem);
        if (now.focus == nItem)
            now.focus = -1;
        else if (now.focus > nItem)
            --now.focus;
    } else {
        now.items.erase(now.items.begin() + nItem);
    }
    // Indexes behind the deleted item move down by one; a mark on the item itself is lost.
    if (now.mark == nItem)
        now.mark = -1;
    else if (now.mark > nItem)
        --now.mark;
    Changed(hwnd);
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems()
{
    HWND hwnd = Self(this);
    NMLISTVIEW all;
    all.iItem = -1;
    // An answer of TRUE spares the parent one LVN_DELETEITEM an item.
    if (SendNotifyToParent(hwnd, LVN_DELETEALLITEMS, all.hdr) == 0)
        for (int i = 0; i < static_cast<int>(State(hwnd).items.size()); ++i) {
            NMLISTVIEW deleted;
            deleted.iItem = i;
            deleted.lParam = State(hwnd).items[static_cast<size_t>(i)].data;
            SendNotifyToParent(hwnd, LVN_DELETEITEM, deleted.hdr);
        }
    ListViewState& state = State(hwnd);
    state.items.clear();
    state.virtualCount = 0;
    state.selected.Clear();
    state.focus = -1;
    state.mark = -1;
    state.top = 0;
    Changed(hwnd);
    return TRUE;
}

BOOL CListCtrl::GetItem(LVITEM* pItem) const
{
    const ListViewState& state = State(Self(this));
    if (pItem == nullptr || !Valid(state, pItem->iItem) || pItem->iSubItem < 0 || pItem->iSubItem >= kMaxColumns)
        return FALSE;
    // A list without items asks its parent for all but the state.
    const ListItem fetched = state.ownerData ? FetchItem(Self(this), pItem->iItem, pItem->iSubItem,
                                                         pItem->mask & (LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_INDENT))
                                             : ListItem{};
    // Chosen by reference, so that an ordinary item with its texts is not copied for each query.
    const ListItem& item = state.ownerData ? fetched : state.items[static_cast<size_t>(pItem->iItem)];
    // A sub-item that was never given a text reads as empty, which is no failure.
    if ((pItem->mask & LVIF_TEXT) != 0)
        CopyText(static_cast<size_t>(pItem->iSubItem) < item.texts.size() ? item.texts[static_cast<size_t>(pItem->iSubItem)]
                                                                          : CString(),
                 pItem->pszText, pItem->cchTextMax);
    if ((pItem->mask & LVIF_IMAGE) != 0)
        pItem->iImage = item.image;
    // The state is looked up again, because fetching the rest may have run the parent's code, and
    // only the bits in stateMask are answered.
    if ((pItem->mask & LVIF_STATE) != 0)
        pItem->state = ItemState(State(Self(this)), pItem->iItem) & pItem->stateMask;
    if ((pItem->mask & LVIF_PARAM) != 0)
        pItem->lParam = item.data;
    if ((pItem->mask & LVIF_INDENT) != 0)
        pItem->iIndent = item.indent;
    return TRUE;
}

// Stores text and data first and tells them in one LVN_ITEMCHANGED; the state comes last through
// ChangeState, with its own notifications. A refused state therefore gives FALSE although the
// other fields were already stored.
BOOL CListCtrl::SetItem(const LVITEM* pItem)
{
    HWND hwnd = Self(this);
    ListViewState& state = State(hwnd);
    if (pItem == nullptr || !Valid(state, pItem->iItem) || pItem->iSubItem < 0 || pItem->iSubItem >= kMaxColumns)
        return FALSE;
    // A list without items keeps only states.
    if (state.ownerData)
        return (pItem->mask & LVIF_STATE) != 0 && pItem->iSubItem == 0 &&
                       ChangeState(hwnd, pItem->iItem, pItem->state, pItem->stateMask)
                   ? TRUE
                   : FALSE;
    ListItem& item = state.items[static_cast<size_t>(pItem->iItem)];
    UINT changed = 0;
    if ((pItem->mask & LVIF_TEXT) != 0 && pItem->pszText != nullptr && pItem->pszText != LPSTR_TEXTCALLBACK) {
        // Fills the gap with empty texts: setting sub-item 3 of an item with one text makes four,
        // of which 1 and 2 are empty.
        if (item.texts.size() <= static_cast<size_t>(pItem->iSubItem))
            item.texts.resize(static_cast<size_t>(pItem->iSubItem) + 1);
        item.texts[static_cast<size_t>(pItem->iSubItem)] = pItem->pszText;
        changed |= LVIF_TEXT;
    }
    // Image, data and indent belong to the item as a whole; for a sub-item they are ignored.
    if (pItem->iSubItem == 0) {
        if ((pItem->mask & LVIF_IMAGE) != 0) {
            item.image = pItem->iImage;
            changed |= LVIF_IMAGE;
        }
        if ((pItem->mask & LVIF_PARAM) != 0) {
            item.data = pItem->lParam;
            changed |= LVIF_PARAM;
        }
        if ((pItem->mask & LVIF_INDENT) != 0)
            item.indent = std::clamp(pItem->iIndent, 0, 64);
    }
    ::InvalidateRect(hwnd, nullptr, TRUE);
    if (changed != 0) {
        NMLISTVIEW change;
        change.iItem = pItem->iItem;
        change.iSubItem = pItem->iSubItem;
        change.uChanged = changed;
        // Equal old and new states let a handler that watches for selection changes see that this
        // one is about something else.
        change.uOldState = change.uNewState = item.state;
        change.lParam = item.data;
        SendNotifyToParent(hwnd, LVN_ITEMCHANGED, change.hdr);
    }
    if ((pItem->mask & LVIF_STATE) != 0 && pItem->iSubItem == 0)
        return ChangeState(hwnd, pItem->iItem, pItem->state, pItem->stateMask) ? TRUE : FALSE;
    return TRUE;
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
                        LPARAM lParam)
{
    LVITEM item;
    item.mask = nMask;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    const ListViewState& state = State(Self(this));
    if (!Valid(state, nItem) || nSubItem < 0 || nSubItem >= kMaxColumns)
        return CString();
    if (state.ownerData)
        return FetchItem(Self(this), nItem, nSubItem, LVIF_TEXT).texts.back();
    const ListItem& item = state.items[static_cast<size_t>(nItem)];
    return static_cast<size_t>(nSubItem) < item.texts.size() ? item.texts[static_cast<size_t>(nSubItem)] : CString();
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    const CString text = GetItemText(nItem, nSubItem);
    CopyText(text, lpszText, nLen);
    // The characters copied, without the terminator: a 10-character text with nLen 5 gives 4, and
    // nLen 0 gives 0.
    return std::min(text.GetLength(), std::max(nLen - 1, 0));
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    return SetItem(nItem, nSubItem, LVIF_TEXT, lpszText, 0, 0, 0, 0);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    const ListViewState& state = State(Self(this));
    if (!Valid(state, nItem))
        return 0;
    return static_cast<DWORD_PTR>(state.ownerData ? FetchItem(Self(this), nItem, 0, LVIF_PARAM).data
                                                  : state.items[static_cast<size_t>(nItem)].data);
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    // Goes through SetItem, so the parent gets LVN_ITEMCHANGED for the new data; a list without
    // items keeps none and answers FALSE.
    return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(dwData));
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    const ListViewState& state = State(Self(this));
    return Valid(state, nItem) ? ItemState(state, nItem) & nMask : 0;
}

// An nItem of -1 means all items. A list without items then changes only the selection, told as
// one change, while an ordinary list notifies item by item.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    HWND hwnd = Self(this);
    if (nItem == -1 && State(hwnd).ownerData) {
        if ((nMask & LVIS_SELECTED) != 0)
            ChangeAllVirtual(hwnd, (nState & LVIS_SELECTED) != 0);
        return TRUE;
    }
    if (nItem == -1) {
        bool all = true;
        for (int i = 0; i < GetItemCount(); ++i)
            all = ChangeState(hwnd, i, nState, nMask) && all;
        return all ? TRUE : FALSE;
    }
    return ChangeState(hwnd, nItem, nState, nMask) ? TRUE : FALSE;
}

BOOL CListCtrl::GetCheck(int nItem) const
{
    return (GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) == 2 ? TRUE : FALSE;
}

BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck)
{
    // Writes state image 2 or 1, the numbers GetCheck and ToggleCheck work with.
    return SetItemState(nItem, (fCheck ? 2u : 1u) << 12, LVIS_STATEIMAGEMASK);
}

UINT CListCtrl::GetSelectedCount() const
{
    const ListViewState& state = State(Self(this));
    if (state.ownerData)
        return static_cast<UINT>(state.selected.Count());
    return static_cast<UINT>(std::count_if(state.items.begin(), state.items.end(),
                                           [](const ListItem& item) { return (item.state & LVIS_SELECTED) != 0; }));
}

int CListCtrl::GetSelectionMark() const { return State(Self(this)).mark; }

int CListCtrl::SetSelectionMark(int iIndex)
{
    // Stored unchecked; UserSelect tests the mark before using it, so a number outside the list
    // acts like no mark. Returns the previous one.
    return std::exchange(State(Self(this)).mark, iIndex);
}

// Searches onwards from nItem, which is itself not considered; -1 starts at the first item. An
// item matches when it has all the states asked for, so without state flags the next item in that
// direction is returned.
int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    const ListViewState& state = State(Self(this));
    const int count = ItemCount(state);
    const UINT wanted = (nFlags & LVNI_SELECTED ? LVIS_SELECTED : 0) | (nFlags & LVNI_FOCUSED ? LVIS_FOCUSED : 0) |
                        (nFlags & LVNI_CUT ? LVIS_CUT : 0) | (nFlags & LVNI_DROPHILITED ? LVIS_DROPHILITED : 0);
    auto matches = [&](int i) { return (ItemState(state, i) & wanted) == wanted; };
    const bool spatial = (nFlags & (LVNI_ABOVE | LVNI_BELOW | LVNI_TOLEFT | LVNI_TORIGHT)) != 0;
    // A list without items walks its selection's runs, not its items.
    if (state.ownerData && !spatial && wanted == LVIS_SELECTED)
        return state.selected.Next(nItem < 0 ? -1 : nItem);
    const int perRow = PerRow(Self(this), state);
    int step = 1;
    // Above and below step by a whole row: with 5 icons per row, going up from 12 tries 7 and then
    // 2.
    if ((nFlags & LVNI_ABOVE) != 0)
        step = -perRow;
    else if ((nFlags & LVNI_BELOW) != 0)
        step = perRow;
    else if ((nFlags & LVNI_TOLEFT) != 0)
        step = -1;
    for (int i = nItem < 0 && !spatial ? 0 : nItem + step; i >= 0 && i < count; i += step)
        if (matches(i))
            return i;
    return -1;
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    const int first = GetNextItem(-1, LVNI_SELECTED);
    // The position is the index plus one, so that item 0 does not look like the null that ends the
    // walk.
    return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(first) + 1);
}

// Returns the item pos stands for and moves pos on. With 2 and 5 selected, pos is 3, the first
// call returns 2 and leaves 6, the second returns 5 and leaves null. The position holds a plain
// index, so deleting items during the walk makes it point at the wrong one.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    const int current = static_cast<int>(reinterpret_cast<UINT_PTR>(pos)) - 1;
    const int next = GetNextItem(current, LVNI_SELECTED);
    pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(next) + 1);
    return current;
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
{
    if (pfnCompare == nullptr || State(Self(this)).ownerData)
        return FALSE;
    ListViewState& state = State(Self(this));
    // Sorts a copy, because the compare function is the caller's and may query the list, which
    // stays whole and in its old order until the result is moved in.
    std::vector<ListItem> items = state.items;
    const LPARAM markData = Valid(state, state.mark) ? state.items[static_cast<size_t>(state.mark)].data : 0;
    const bool hadMark = Valid(state, state.mark);
    std::stable_sort(items.begin(), items.end(), [&](const ListItem& a, const ListItem& b) {
        // The function gets the items' data and not their indexes. Items it calls equal keep their
        // order, so sorting by one column and then another preserves the first within equal
        // values.
        return pfnCompare(a.data, b.data, static_cast<LPARAM>(dwData)) < 0;
    });
    ListViewState& after = State(Self(this));
    after.items = std::move(items);
    if (hadMark)
        for (int i = 0; i < static_cast<int>(after.items.size()); ++i)
            if (after.items[static_cast<size_t>(i)].data == markData)
                after.mark = i;
    Changed(Self(this));
    return TRUE;
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL)
{
    if (!Valid(State(Self(this)), nItem))
        return FALSE;
    ScrollToItem(Self(this), nItem);
    return TRUE;
}

int CListCtrl::GetTopIndex() const
{
    const ListViewState& state = State(Self(this));
    // The top is kept in rows, so it is multiplied up to an item index: row 2 at 5 icons per row
    // is item 10.
    return state.top * PerRow(Self(this), state);
}

int CListCtrl::GetCountPerPage() const
{
    const ListViewState& state = State(Self(this));
    return PageRows(Self(this), state) * PerRow(Self(this), state);
}

BOOL CListCtrl::Scroll(SIZE size)
{
    ListViewState& state = State(Self(this));
    const int row = IconView(Self(this)) ? IconCell(state).cy : RowHeight(state);
    // Takes pixels but moves by whole rows, rounding toward zero: 40 pixels over 16-pixel rows
    // scroll 2, while 10 scroll none. The horizontal part is not used.
    state.top += size.cy / row;
    Changed(Self(this));
    return TRUE;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    const ListViewState& state = State(Self(this));
    if (lpRect == nullptr || !Valid(state, nItem))
        return FALSE;
    const ItemLayout layout = Layout(Self(this), state, nItem);
    switch (nCode) {
    case LVIR_ICON: *lpRect = layout.icon; break;
    case LVIR_LABEL: *lpRect = layout.label; break;
    case LVIR_SELECTBOUNDS:
        *lpRect = layout.label;
        // Without an image the icon is empty and the label alone is the answer.
        if (!IsRectEmpty(&layout.icon))
            UnionRect(lpRect, &layout.label, &layout.icon);
        break;
    default: *lpRect = layout.bounds; break;
    }
    return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, RECT& ref) const
{
    const ListViewState& state = State(Self(this));
    // A list without columns still has its column 0, the label.
    if (!Valid(state, iItem) || iSubItem < 0 || iSubItem >= std::max<int>(1, static_cast<int>(state.columns.size())))
        return FALSE;
    // Only column 0 has parts to choose from, so nArea matters just there; other columns answer
    // with their whole cell.
    if (iSubItem == 0)
        return GetItemRect(iItem, &ref, static_cast<UINT>(nArea));
    ref = SubItemRect(Self(this), state, iItem, iSubItem);
    return TRUE;
}

int CListCtrl::HitTest(POINT pt, UINT* pFlags) const
{
    UINT flags = 0;
    const int item = HitTestPoint(Self(this), pt, flags, nullptr);
    if (pFlags != nullptr)
        *pFlags = flags;
    return item;
}

int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const
{
    if (pHitTestInfo == nullptr)
        return -1;
    pHitTestInfo->iItem = HitTestPoint(Self(this), pHitTestInfo->pt, pHitTestInfo->flags, nullptr);
    return pHitTestInfo->iItem;
}

int CListCtrl::SubItemHitTest(LPLVHITTESTINFO pInfo)
{
    if (pInfo == nullptr)
        return -1;
    pInfo->iItem = HitTestPoint(Self(this), pInfo->pt, pInfo->flags, &pInfo->iSubItem);
    return pInfo->iItem;
}

BOOL CListCtrl::RedrawItems(int, int)
{
    // Repaints the whole list whatever the range, since rows are not invalidated one by one.
    Invalidate();
    return TRUE;
}

BOOL CListCtrl::Update(int)
{
    Invalidate();
    return TRUE;
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The base class is asked first, and OfferOwnerDraw only gets the message if that did not
    // handle it.
    return CWnd::OnChildNotify(message, wParam, lParam, pResult) || OfferOwnerDraw(this, message, lParam, pResult);
}

// The list stores the pointer and handle without taking them over, so the caller has to keep the
// image list alive while it is set. Returns the one set before.
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    if (nImageListType < LVSIL_NORMAL || nImageListType > LVSIL_STATE)
        return nullptr;
    ListViewState& state = State(Self(this));
    state.lists[nImageListType] = pImageList != nullptr ? pImageList->m_hImageList : nullptr;
    CImageList* before = std::exchange(state.listObjects[nImageListType], pImageList);
    // Image sizes determine the row height and the icon cell, so the scroll range may be different
    // now.
    Changed(Self(this));
    return before;
}

CImageList* CListCtrl::GetImageList(int nImageListType) const
{
    if (nImageListType < LVSIL_NORMAL || nImageListType > LVSIL_STATE)
        return nullptr;
    return State(Self(this)).listObjects[nImageListType];
}

DWORD CListCtrl::GetExtendedStyle() const { return State(Self(this)).exStyle; }

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    ListViewState& state = State(Self(this));
    // Replaces all extended styles at once: to add one, combine it with what GetExtendedStyle
    // returns.
    const DWORD before = std::exchange(state.exStyle, dwNewStyle);
    // Turning check boxes on gives every item its unchecked box.
    if ((dwNewStyle & LVS_EX_CHECKBOXES) != 0 && (before & LVS_EX_CHECKBOXES) == 0)
        for (ListItem& item : state.items)
            if ((item.state & LVIS_STATEIMAGEMASK) == 0)
                item.state |= 1u << 12;
    Changed(Self(this));
    return before;
}

COLORREF CListCtrl::GetBkColor() const
{
    const COLORREF colour = State(Self(this)).background;
    // Resolves an unset colour to the one that is painted, so callers do not get CLR_NONE back.
    return colour != CLR_NONE ? colour : GetSysColor(COLOR_WINDOW);
}

BOOL CListCtrl::SetBkColor(COLORREF cr)
{
    State(Self(this)).background = cr;
    Invalidate();
    return TRUE;
}

BOOL CListCtrl::SetTextColor(COLORREF cr)
{
    State(Self(this)).text = cr;
    Invalidate();
    return TRUE;
}

BOOL CListCtrl::SetTextBkColor(COLORREF cr)
{
    // CLR_NONE goes back to leaving the background visible behind the labels; a selected item is
    // filled in its highlight colour either way.
    State(Self(this)).textBackground = cr;
    Invalidate();
    return TRUE;
}
