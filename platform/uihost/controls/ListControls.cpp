// List boxes, drop-down list combo boxes, sliders and progress bars: their items or positions,
// keys and clicks, painting, and the notifications of the user's changes.
#include "platform/uihost/controls/ListControls.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/controls/ComboDropDown.h"
#include "platform/uihost/controls/ControlState.h"
#include "platform/uihost/controls/OwnerDraw.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/ScrollBars.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/ThinEdge.h"

namespace {

// Implements four window classes as window procedures over one ListState per window, found by its
// HWND and dropped at WM_NCDESTROY. ListProc serves list boxes and combo boxes: it offers a
// message to the drop-down code, then to the shared item messages, then to the class's own, and
// last treats it as a plain window message. Keys and clicks end in UserSelect or UserMultiSelect,
// which notify the parent; a selection set by message does not. A change takes Marks first, alters
// the state and then calls ShowSelection, which compares the two. RegisterListControls must run
// before such a window is made, and the DDX functions at the end move dialog values by message.
constexpr int kItemHeight = 16;
// AddItem answers -1 once a list holds this many items, 1048576.
constexpr int kMaxItems = 1 << 20;
constexpr int kDefaultTabStop = 32; // dialog units
// LB_SETTABSTOPS refuses a longer list of stops.
constexpr size_t kMaxTabStops = 256;

// The text stays empty in an owner-drawn list without strings, whose data then holds what the
// caller passed in its place.
struct Item {
    CString text;
    LPARAM data = 0;
    int height = kItemHeight; // owner-drawn variable rows
    bool selected = false;    // multiple-selection lists
};

// What a list control or a slider keeps.
struct ListState {
    std::vector<Item> items;
    // The choice of a combo box or single-selection list, -1 for none. A multiple-selection list
    // keeps its choices in Item::selected instead.
    int selection = -1;
    int caret = -1;  // multiple-selection lists: the item with the focus
    int anchor = -1; // extended selection: where a Shift range starts
    int top = 0;
    int extent = 0; // how wide a list box's rows may be scrolled
    int left = 0;   // how far they are scrolled to the left
    bool horizontalBar = false; // made with WS_HSCROLL, which then tells whether the bar shows
    int itemHeight = kItemHeight;  // fixed rows
    int fieldHeight = kItemHeight; // a combo box's selection field
    std::vector<int> tabStops;     // dialog units; one stop repeats, none means every 32
    // The range and position of a progress bar or spin button; step is the progress bar's. A spin
    // button overwrites the range at WM_CREATE.
    int minimum = 0, maximum = 100, position = 0, step = 10;
    // The window whose number a spin button shows and steps; the state holds just the handle and
    // does not destroy the window.
    HWND buddy = nullptr;
    bool replaceOnType = false; // an edit field just focused: the first key typed replaces its text
};

// The four window classes share this table, so a window uses just the fields of its own kind.
ControlStateTable<ListState> g_states;

ListState& State(HWND hwnd) { return g_states.Get(hwnd); }
void Forget(HWND hwnd) { g_states.Forget(hwnd); }
DWORD Style(HWND hwnd) { return ControlStyle(hwnd); }
void Notify(HWND hwnd, UINT code) { NotifyControlParent(hwnd, code); }

// The owner-draw bits are the same for list boxes and combo boxes.
bool OwnerDrawn(HWND hwnd) { return (Style(hwnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
bool VariableRows(HWND hwnd) { return (Style(hwnd) & LBS_OWNERDRAWVARIABLE) != 0; }
// A plain list holds text in any case; an owner-drawn one does so only with its HASSTRINGS style,
// which is a different bit for the two classes.
bool KeepsStrings(HWND hwnd, bool combo)
{
    return !OwnerDrawn(hwnd) || (Style(hwnd) & (combo ? CBS_HASSTRINGS : LBS_HASSTRINGS)) != 0;
}
// A combo box must be ruled out first, because the same bits mean other things there: 0x0800 is
// LBS_EXTENDEDSEL for a list box and CBS_DISABLENOSCROLL for a combo box.
bool MultipleSelection(HWND hwnd, bool combo)
{
    return !combo && (Style(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}
bool Valid(const ListState& state, int index) { return index >= 0 && index < static_cast<int>(state.items.size()); }

// An index without an item falls back to the common height, so a row can be measured even in an
// empty list.
int RowHeight(HWND hwnd, const ListState& state, int index)
{
    return VariableRows(hwnd) && Valid(state, index) ? state.items[static_cast<size_t>(index)].height : state.itemHeight;
}

// An item's row in a list box's client area, counted from the top item down (or up).
RECT ItemRect(HWND hwnd, const ListState& state, int index)
{
    RECT client{};
    ::GetClientRect(hwnd, &client);
    int y = 0;
    // At most one of the two loops runs. With top 2 and rows 16 high, item 4 starts at 32 and item
    // 0 at -32.
    for (int i = state.top; i < index; ++i)
        y += RowHeight(hwnd, state, i);
    for (int i = index; i < state.top; ++i)
        y -= RowHeight(hwnd, state, i);
    // The row spans the client width whatever the horizontal scrolling; PaintList shifts the text
    // itself.
    return RECT{client.left, y, client.right, y + RowHeight(hwnd, state, index)};
}

// The item whose row holds client row y, or -1.
int ItemAtY(HWND hwnd, const ListState& state, int y)
{
    if (y < 0)
        return -1;
    // The bottom edge belongs to the next row: with rows 16 high, y 15 hits the top item and y 16
    // the one after it.
    for (int i = state.top, bottom = 0; Valid(state, i); ++i) {
        bottom += RowHeight(hwnd, state, i);
        if (y < bottom)
            return i;
    }
    return -1;
}

bool IsSelected(HWND hwnd, const ListState& state, int index, bool combo)
{
    if (!Valid(state, index))
        return false;
    return MultipleSelection(hwnd, combo) ? state.items[static_cast<size_t>(index)].selected : index == state.selection;
}

// In a single-selection list the focus and the choice are the same item, so the arrow keys start
// from the selection there.
int FocusItem(HWND hwnd, const ListState& state, bool combo)
{
    return MultipleSelection(hwnd, combo) ? state.caret : state.selection;
}

// The selection as it stood before a change, to tell the owner of an owner-drawn list which
// rows to draw again.
struct Marks {
    std::vector<bool> selected;
    int focus = -1;
};

// Call this before changing the state. The flags are matched by index afterwards, so a comparison
// makes sense only if no item was added or removed in between; deleting and resetting therefore
// pass no marks and repaint everything.
Marks TakeMarks(HWND hwnd, bool combo)
{
    const ListState& state = State(hwnd);
    Marks marks;
    marks.selected.resize(state.items.size());
    for (size_t i = 0; i < state.items.size(); ++i)
        marks.selected[i] = IsSelected(hwnd, state, static_cast<int>(i), combo);
    marks.focus = FocusItem(hwnd, state, combo);
    return marks;
}

void DrawListItem(HWND hwnd, HDC dc, int index, UINT action)
{
    const ListState& state = State(hwnd);
    // Callers may pass -1, such as the focus of a list that has none yet; nothing is sent to the
    // owner then.
    if (!Valid(state, index))
        return;
    const RECT row = ItemRect(hwnd, state, index);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    // A row scrolled wholly out of view is skipped, since this also runs outside WM_PAINT for rows
    // anywhere in the list.
    if (row.bottom <= client.top || row.top >= client.bottom)
        return;
    const UINT itemState = OwnerDrawState(hwnd, IsSelected(hwnd, state, index, false), index == FocusItem(hwnd, state, false));
    SendDrawItem(hwnd, ODT_LISTBOX, index, action, itemState, dc, row,
                 static_cast<ULONG_PTR>(state.items[static_cast<size_t>(index)].data));
}

// Shows a selection change: a combo box shows the new choice in its field; an owner-drawn list
// box has the rows whose selection or focus changed drawn again at once, as the platform's
// does; other lists repaint.
void ShowSelection(HWND hwnd, bool combo, const Marks* before = nullptr)
{
    if (combo) {
        const ListState& state = State(hwnd);
        // Without a selection the field becomes empty. The text is stored as the window's own
        // text, which is what an editable field paints and what WM_GETTEXT reads.
        const CString text = Valid(state, state.selection) ? state.items[static_cast<size_t>(state.selection)].text : CString();
        ::DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
    }
    if (combo || before == nullptr || !OwnerDrawn(hwnd)) {
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return;
    }
    // From here on this is an owner-drawn list box, and its rows are drawn directly without
    // waiting for WM_PAINT.
    const Marks after = TakeMarks(hwnd, combo);
    CClientDC dc(CWnd::FromHandle(hwnd));
    // Rows that lost the selection are drawn before those that gained it.
    for (const bool gained : {false, true})
        for (size_t i = 0; i < after.selected.size() && i < before->selected.size(); ++i)
            if (after.selected[i] != before->selected[i] && after.selected[i] == gained)
                DrawListItem(hwnd, dc.m_hDC, static_cast<int>(i), ODA_SELECT);
    // In a single-selection list the focus moves with the selection, so the loop above has drawn
    // both rows already. With several selections the caret can move alone and needs its old and
    // new row drawn.
    if (MultipleSelection(hwnd, combo) && after.focus != before->focus && ::GetFocus() == hwnd) {
        DrawListItem(hwnd, dc.m_hDC, before->focus, ODA_FOCUS);
        DrawListItem(hwnd, dc.m_hDC, after.focus, ODA_FOCUS);
    }
}

// Scrolls a list box so that the item's row lies wholly inside it, when it can.
void ScrollIntoView(HWND hwnd, int index)
{
    ListState& state = State(hwnd);
    if (!Valid(state, index))
        return;
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const int before = state.top;
    // An item above the view becomes the top row.
    if (index < state.top)
        state.top = index;
    // Goes down row by row because heights can differ. It stops at the item itself, so a row
    // taller than the window ends at the top with its lower part cut.
    while (state.top < index && ItemRect(hwnd, state, index).bottom > client.bottom)
        ++state.top;
    if (state.top != before)
        ::InvalidateRect(hwnd, nullptr, TRUE);
}

// The item messages that list boxes and combo boxes share, by their list-box and combo-box numbers.
enum class ItemMessage { Add, Insert, Delete, Reset, SetSelection, GetSelection, GetText, GetTextLength, Count,
                         Find, FindExact, GetData, SetData, SelectString, None };

// Turns both number ranges into one kind, so that ItemProc is written once. Just the table of the
// window's own class is searched; a number not found there gives None and ListProc goes on.
ItemMessage Classify(UINT message, bool combo)
{
    static const std::pair<UINT, ItemMessage> list[] = {
        {LB_ADDSTRING, ItemMessage::Add}, {LB_INSERTSTRING, ItemMessage::Insert}, {LB_DELETESTRING, ItemMessage::Delete},
        {LB_RESETCONTENT, ItemMessage::Reset}, {LB_SETCURSEL, ItemMessage::SetSelection},
        {LB_GETCURSEL, ItemMessage::GetSelection}, {LB_GETTEXT, ItemMessage::GetText},
        {LB_GETTEXTLEN, ItemMessage::GetTextLength}, {LB_GETCOUNT, ItemMessage::Count}, {LB_FINDSTRING, ItemMessage::Find},
        {LB_FINDSTRINGEXACT, ItemMessage::FindExact}, {LB_GETITEMDATA, ItemMessage::GetData},
        {LB_SETITEMDATA, ItemMessage::SetData}};
    static const std::pair<UINT, ItemMessage> comboList[] = {
        {CB_ADDSTRING, ItemMessage::Add}, {CB_INSERTSTRING, ItemMessage::Insert}, {CB_DELETESTRING, ItemMessage::Delete},
        {CB_RESETCONTENT, ItemMessage::Reset}, {CB_SETCURSEL, ItemMessage::SetSelection},
        {CB_GETCURSEL, ItemMessage::GetSelection}, {CB_GETLBTEXT, ItemMessage::GetText},
        {CB_GETLBTEXTLEN, ItemMessage::GetTextLength}, {CB_GETCOUNT, ItemMessage::Count}, {CB_FINDSTRING, ItemMessage::Find},
        {CB_FINDSTRINGEXACT, ItemMessage::FindExact}, {CB_GETITEMDATA, ItemMessage::GetData},
        {CB_SETITEMDATA, ItemMessage::SetData}, {CB_SELECTSTRING, ItemMessage::SelectString}};
    if (combo) {
        for (const auto& [number, kind] : comboList)
            if (number == message)
                return kind;
    } else {
        for (const auto& [number, kind] : list)
            if (number == message)
                return kind;
    }
    return ItemMessage::None;
}

// The first item from after `start` (wrapping) whose text begins with, or equals, `text`.
int FindItem(const ListState& state, int start, const CString& text, bool exact)
{
    const int count = static_cast<int>(state.items.size());
    // Counting from 1 makes the start item the last one tried: with 4 items and start 1 the order
    // is 2, 3, 0, 1. A start of -1 begins at item 0. An empty list never enters the loop, so the
    // remainder is not taken by zero.
    for (int k = 1; k <= count; ++k) {
        const int index = ((start < 0 ? -1 : start) + k) % count;
        const CString& item = state.items[static_cast<size_t>(index)].text;
        // Case is ignored both ways. An empty search text matches the first item tried when
        // looking for a beginning.
        if (exact ? item.CompareNoCase(text) == 0 : item.Left(text.GetLength()).CompareNoCase(text) == 0)
            return index;
    }
    return -1;
}

// An index that moves when an item is inserted at `at` (by +1) or deleted there (by -1).
void FollowItems(int& index, int at, int by)
{
    // The mark of a deleted item is lost and does not pass to its successor. Otherwise it stays on
    // its item: a mark at 3 becomes 2 when item 1 is deleted, and 4 when an item is inserted at 3.
    if (by < 0 && index == at)
        index = -1;
    else if (index >= at && index >= 0)
        index += by;
}

// Answers the index the item received, which in a sorted list is known only here, or -1 when the
// list is full.
int AddItem(HWND hwnd, ItemMessage kind, int index, LPARAM lParam, bool combo)
{
    ListState& state = State(hwnd);
    const int count = static_cast<int>(state.items.size());
    if (count >= kMaxItems)
        return -1;
    // An owner-drawn list without strings keeps what it is given as the item's data.
    Item item;
    if (KeepsStrings(hwnd, combo)) {
        // A null text makes an item with empty text.
        const LPCTSTR text = reinterpret_cast<LPCTSTR>(lParam);
        item.text = CString(text != nullptr ? text : u"");
    } else {
        item.data = lParam;
    }
    // An index outside the list, -1 included, appends.
    int at = kind == ItemMessage::Insert && index >= 0 && index <= count ? index : count;
    // Sorting applies to Add alone; Insert puts the item where it was told even in a sorted list.
    // upper_bound places a text after those equal to it, so equal texts keep the order in which
    // they were added.
    if (kind == ItemMessage::Add && KeepsStrings(hwnd, combo) && (Style(hwnd) & (combo ? CBS_SORT : LBS_SORT)) != 0)
        at = static_cast<int>(std::upper_bound(state.items.begin(), state.items.end(), item,
                                               [](const Item& a, const Item& b) {
                                                   return a.text.CompareNoCase(b.text) < 0;
                                               }) - state.items.begin());
    item.height = state.itemHeight;
    state.items.insert(state.items.begin() + at, std::move(item));
    // Selection, caret and anchor are indices, so they must move for them to stay on the same
    // items.
    for (int* mark : {&state.selection, &state.caret, &state.anchor})
        FollowItems(*mark, at, 1);
    if (VariableRows(hwnd)) {
        // The item is already in the list when the owner is asked, and the common height goes
        // along as the suggestion.
        const int height = SendMeasureItem(hwnd, combo ? ODT_COMBOBOX : ODT_LISTBOX, at, State(hwnd).itemHeight,
                                           static_cast<ULONG_PTR>(lParam));
        // The owner's code ran during the call and may have changed the list, so the state is
        // fetched and the index checked again.
        if (ListState& again = State(hwnd); Valid(again, at))
            again.items[static_cast<size_t>(at)].height = height;
    }
    ::InvalidateRect(hwnd, nullptr, TRUE);
    return at;
}

// Failures answer -1, which is both LB_ERR and CB_ERR, so one set of answers fits the two classes.
LRESULT ItemProc(HWND hwnd, ItemMessage kind, WPARAM wParam, LPARAM lParam, bool combo)
{
    ListState& state = State(hwnd);
    const int count = static_cast<int>(state.items.size());
    // Cutting wParam to 32 signed bits gives back the -1 that callers pass for no item or for a
    // search from the start.
    const int index = static_cast<int>(static_cast<LONG>(wParam));
    const bool valid = index >= 0 && index < count;
    const LPCTSTR text = reinterpret_cast<LPCTSTR>(lParam);
    switch (kind) {
    case ItemMessage::Add:
    case ItemMessage::Insert:
        return AddItem(hwnd, kind, index, lParam, combo);
    case ItemMessage::Delete:
        if (!valid)
            return -1;
        state.items.erase(state.items.begin() + index);
        for (int* mark : {&state.selection, &state.caret, &state.anchor})
            FollowItems(*mark, index, -1);
        // count is the number before the erase, so the last index left is count - 2: of 5 items,
        // index 3 remains last. The max covers a list that has just become empty.
        state.top = std::clamp(state.top, 0, std::max(count - 2, 0));
        ShowSelection(hwnd, combo);
        return count - 1;
    case ItemMessage::Reset:
        state.items.clear();
        state.selection = state.caret = state.anchor = -1;
        state.top = 0;
        ShowSelection(hwnd, combo);
        return 0;
    case ItemMessage::SetSelection: {
        // A multiple-selection list has no single choice to set.
        if (MultipleSelection(hwnd, combo))
            return LB_ERR;
        const Marks before = TakeMarks(hwnd, combo);
        // An index out of range also clears the selection, besides answering -1.
        state.selection = valid ? index : -1;
        ShowSelection(hwnd, combo, &before);
        if (!combo && valid)
            ScrollIntoView(hwnd, index);
        // Read again because drawing an owner-drawn list runs the parent's code, which may have
        // changed the selection.
        return valid || index == -1 ? State(hwnd).selection : -1;
    }
    // For a multiple-selection list this is the caret, which need not be selected.
    case ItemMessage::GetSelection:
        return FocusItem(hwnd, state, combo);
    case ItemMessage::GetText:
        if (!valid || text == nullptr)
            return -1;
        // Here lParam is the caller's buffer. The terminator is copied too and no size is passed,
        // so the buffer must hold the text length plus one.
        std::copy_n(state.items[static_cast<size_t>(index)].text.GetString(),
                    state.items[static_cast<size_t>(index)].text.GetLength() + 1, const_cast<LPTSTR>(text));
        return state.items[static_cast<size_t>(index)].text.GetLength();
    case ItemMessage::GetTextLength:
        return valid ? state.items[static_cast<size_t>(index)].text.GetLength() : -1;
    case ItemMessage::Count:
        return count;
    case ItemMessage::Find:
    case ItemMessage::FindExact:
        return text == nullptr ? -1 : FindItem(state, index, CString(text), kind == ItemMessage::FindExact);
    case ItemMessage::SelectString: {
        const int found = text == nullptr ? -1 : FindItem(state, index, CString(text), false);
        // A miss leaves the selection and the field as they were; DDX_CBString clears them itself
        // in that case.
        if (found >= 0) {
            state.selection = found;
            ShowSelection(hwnd, combo);
        }
        return found;
    }
    case ItemMessage::GetData:
        // Data of -1 and a bad index give the same answer.
        return valid ? state.items[static_cast<size_t>(index)].data : -1;
    case ItemMessage::SetData:
        if (!valid)
            return -1;
        state.items[static_cast<size_t>(index)].data = lParam;
        return 0;
    case ItemMessage::None:
        break;
    }
    return 0;
}

// Selected states of a multiple-selection list; `index` -1 stands for every item.
LRESULT SetSelected(HWND hwnd, int index, bool selected)
{
    if (!MultipleSelection(hwnd, false))
        return LB_ERR;
    ListState& state = State(hwnd);
    if (index != -1 && !Valid(state, index))
        return LB_ERR;
    const Marks before = TakeMarks(hwnd, false);
    for (int i = 0; i < static_cast<int>(state.items.size()); ++i)
        if (index == -1 || i == index)
            state.items[static_cast<size_t>(i)].selected = selected;
    // Setting one item also moves the caret and the start of a Shift range to it; setting all of
    // them with -1 leaves both in place.
    if (index != -1) {
        state.caret = index;
        state.anchor = index;
    }
    ShowSelection(hwnd, false, &before);
    return 0;
}

// A variable list's row height, every fixed row's, or (index -1 of a combo box) its field's.
LRESULT SetRowHeight(HWND hwnd, int index, LPARAM lParam, bool combo)
{
    ListState& state = State(hwnd);
    const int height = LOWORD(lParam);
    const bool field = combo && index == -1;
    // A height must lie in 1..255. The index is checked only where rows have their own heights;
    // with fixed rows the one height applies to all and the index does not matter.
    if (height <= 0 || height > 255 || (!field && VariableRows(hwnd) && !Valid(state, index)))
        return LB_ERR;
    if (field)
        state.fieldHeight = height;
    else if (VariableRows(hwnd))
        state.items[static_cast<size_t>(index)].height = height;
    else
        state.itemHeight = height;
    ::InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// The messages only list boxes have: selected states, the caret, scrolling and row geometry.
// A list box's horizontal bar over its extent, the offset kept within it.
void UpdateHorizontalBar(HWND hwnd, ListState& state)
{
    RECT client{};
    ::GetClientRect(hwnd, &client);
    // At least 1, so the page size is never zero in a window without width.
    const int width = std::max(static_cast<int>(client.right - client.left), 1);
    // An extent of 500 in a window 200 wide allows offsets 0..300. When the window grows to 400,
    // an offset of 300 comes back to 100.
    const int left = std::clamp(state.left, 0, std::max(state.extent - width, 0));
    if (left != state.left) {
        state.left = left;
        ::InvalidateRect(hwnd, nullptr, TRUE);
    }
    // The offset is corrected even for a list without a bar; just the bar's own update is left
    // out.
    if (!state.horizontalBar)
        return;
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // nMax is the last position included, hence extent - 1. With extent 500 and page 200 the thumb
    // then ends at 300, the same limit as the clamp above.
    info.nMax = std::max(state.extent - 1, 0);
    info.nPage = static_cast<UINT>(width);
    info.nPos = state.left;
    ::SetScrollInfo(hwnd, SB_HORZ, &info, TRUE);
}

void ScrollHorizontally(HWND hwnd, WPARAM request)
{
    ListState& state = State(hwnd);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const int page = std::max(static_cast<int>(client.right - client.left), 1);
    // One line is the horizontal base unit of the list's font, at least one pixel so that the
    // arrows move something.
    const int line = std::max(GetDialogBaseUnitsOfFont(reinterpret_cast<HFONT>(::SendMessage(hwnd, WM_GETFONT, 0, 0))).cx, 1);
    int left = state.left;
    switch (LOWORD(request)) {
    case SB_LINELEFT: left -= line; break;
    case SB_LINERIGHT: left += line; break;
    case SB_PAGELEFT: left -= page; break;
    case SB_PAGERIGHT: left += page; break;
    case SB_THUMBTRACK:
    // The position comes in 16 bits, which is enough because LB_SETHORIZONTALEXTENT caps the
    // extent at 0x7FFF.
    case SB_THUMBPOSITION: left = static_cast<int>(HIWORD(request)); break;
    case SB_LEFT: left = 0; break;
    // This lies beyond the last valid offset; UpdateHorizontalBar brings it back to extent less
    // width.
    case SB_RIGHT: left = state.extent; break;
    default: return;
    }
    if (left == state.left)
        return;
    // The new offset may be below zero or too large here. The call after it must follow, as it
    // does the clamping and moves the thumb.
    state.left = left;
    ::InvalidateRect(hwnd, nullptr, TRUE);
    UpdateHorizontalBar(hwnd, state);
}

// Returns true when the message was taken, with its answer in result. On false ListProc goes on to
// the general window messages.
bool ListBoxMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    ListState& state = State(hwnd);
    const int index = static_cast<int>(static_cast<LONG>(wParam));
    const bool multiple = MultipleSelection(hwnd, false);
    switch (message) {
    case LB_GETSEL:
        result = Valid(state, index) ? (IsSelected(hwnd, state, index, false) ? 1 : 0) : LB_ERR;
        return true;
    case LB_SETSEL:
        // This message has its index in lParam and the flag in wParam.
        result = SetSelected(hwnd, static_cast<int>(static_cast<LONG>(lParam)), wParam != 0);
        return true;
    case LB_GETSELCOUNT:
        result = multiple ? std::count_if(state.items.begin(), state.items.end(), [](const Item& item) { return item.selected; })
                          : LB_ERR;
        return true;
    case LB_GETSELITEMS: {
        if (!multiple || lParam == 0) {
            result = LB_ERR;
            return true;
        }
        int* out = reinterpret_cast<int*>(lParam);
        int written = 0;
        // Writes the selected indices in rising order and stops when the caller's array, wParam
        // entries long, is full.
        for (int i = 0; i < static_cast<int>(state.items.size()) && written < static_cast<int>(wParam); ++i)
            if (state.items[static_cast<size_t>(i)].selected)
                out[written++] = i;
        result = written;
        return true;
    }
    case LB_GETCARETINDEX:
        result = FocusItem(hwnd, state, false);
        return true;
    case LB_SETCARETINDEX:
        if (!Valid(state, index)) {
            result = LB_ERR;
        } else if (multiple) {
            const Marks before = TakeMarks(hwnd, false);
            state.caret = index;
            ShowSelection(hwnd, false, &before);
            ScrollIntoView(hwnd, index);
            result = 0;
        } else {
            // With a single selection, moving the caret means selecting. LB_SETCURSEL answers the
            // index, which is turned into the 0 that means success here.
            result = ::SendMessage(hwnd, LB_SETCURSEL, wParam, 0) == LB_ERR ? LB_ERR : 0;
        }
        return true;
    case LB_SETTABSTOPS: {
        const auto* stops = reinterpret_cast<const int*>(lParam);
        // Zero stops are accepted and bring back the default spacing; a null array is refused only
        // when stops were announced.
        if ((Style(hwnd) & LBS_USETABSTOPS) == 0 || wParam > kMaxTabStops || (wParam > 0 && stops == nullptr)) {
            result = FALSE;
            return true;
        }
        state.tabStops.assign(stops, stops + wParam);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        result = TRUE;
        return true;
    }
    case LB_GETTOPINDEX:
        result = state.top;
        return true;
    case LB_GETHORIZONTALEXTENT:
        result = state.extent;
        return true;
    case LB_SETHORIZONTALEXTENT:
        // Keeps each offset within what the 16-bit position of a scroll message can carry.
        state.extent = static_cast<int>(std::min<WPARAM>(wParam, 0x7FFF));
        UpdateHorizontalBar(hwnd, state);
        result = 0;
        return true;
    case WM_HSCROLL:
        ScrollHorizontally(hwnd, wParam);
        result = 0;
        return true;
    case WM_SIZE:
        // A new width changes both the page size and the largest offset.
        UpdateHorizontalBar(hwnd, state);
        result = ::DefWindowProc(hwnd, message, wParam, lParam);
        return true;
    case LB_SETTOPINDEX:
        if (!Valid(state, index)) {
            result = LB_ERR;
            return true;
        }
        state.top = index;
        ::InvalidateRect(hwnd, nullptr, TRUE);
        result = 0;
        return true;
    case LB_GETITEMHEIGHT:
        // With fixed rows any index gets the common height, even in an empty list.
        result = VariableRows(hwnd) && !Valid(state, index) ? LB_ERR : RowHeight(hwnd, state, index);
        return true;
    case LB_SETITEMHEIGHT:
        result = SetRowHeight(hwnd, index, lParam, false);
        return true;
    case LB_GETITEMRECT:
        // Index 0 of an empty list is allowed, and answers the place where a first row would go.
        if (lParam == 0 || (!Valid(state, index) && !(index == 0 && state.items.empty()))) {
            result = LB_ERR;
            return true;
        }
        *reinterpret_cast<RECT*>(lParam) = ItemRect(hwnd, state, index);
        result = 1;
        return true;
    case LB_ITEMFROMPOINT: {
        // The nearest item, with the high word set when the point lies outside every row.
        const int y = GET_Y_LPARAM(lParam);
        int item = ItemAtY(hwnd, state, y);
        const bool outside = item < 0;
        // Above the rows the nearest item is the top one, below them the last. With three rows 16
        // high and y at 100 the answer is item 2 with the high word 1.
        if (outside)
            item = state.items.empty() ? 0 : y < 0 ? state.top : static_cast<int>(state.items.size()) - 1;
        result = MAKELONG(item, outside ? 1 : 0);
        return true;
    }
    default:
        return false;
    }
}

// A combo box's field height (index -1) and its rows' heights.
bool ComboHeightMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // Answers false for other messages, so ListProc carries on with them.
    if (message != CB_GETITEMHEIGHT && message != CB_SETITEMHEIGHT)
        return false;
    ListState& state = State(hwnd);
    const int index = static_cast<int>(static_cast<LONG>(wParam));
    // -1 means the field and is never bad; other indices matter only where rows have their own
    // heights.
    const bool bad = index != -1 && VariableRows(hwnd) && !Valid(state, index);
    if (message == CB_GETITEMHEIGHT) {
        result = bad ? CB_ERR : index == -1 ? state.fieldHeight : RowHeight(hwnd, state, index);
        return true;
    }
    result = SetRowHeight(hwnd, index, lParam, true);
    return true;
}

// The height of a combo box's window around its field.
int FieldWindowHeight(HWND hwnd)
{
    // Six pixels for the edge and margins: a field 16 high makes a window 22 high.
    return State(hwnd).fieldHeight + 6;
}

// A combo box whose list drops from its field: the height its maker gives it, as a dialog
// template gives it, takes in the dropped list, and its window is never taller than the field.
bool DropsDown(HWND hwnd)
{
    // The two low style bits: 1 a simple combo box, 2 one with an edit field, 3 a list only.
    const DWORD kind = Style(hwnd) & 0x3u;
    // A simple combo box shows its list all the time, so it is left out and keeps the height it
    // was given.
    return kind == CBS_DROPDOWN || kind == CBS_DROPDOWNLIST;
}

// A combo box whose field the user types into: its text is the window's own, which a choice
// from the list replaces.
bool TypesInField(HWND hwnd) { return (Style(hwnd) & 0x3u) == CBS_DROPDOWN; }

// Asks DefWindowProc directly for the stored text, without sending a message through the window
// procedure. The extra element takes the terminator and is cut off again.
CString WindowText(HWND hwnd)
{
    const int length = static_cast<int>(::DefWindowProc(hwnd, WM_GETTEXTLENGTH, 0, 0));
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    ::DefWindowProc(hwnd, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return CString(text);
}

// A typed character: printable ones are added to the field (or replace the text just focused),
// backspace takes the last away; the list's choice no longer applies.
void TypeInField(HWND hwnd, WPARAM character)
{
    ListState& state = State(hwnd);
    // Right after the focus arrives, typing starts from an empty text, so the first character
    // replaces the old one and a backspace clears it all.
    CString text = state.replaceOnType ? CString() : WindowText(hwnd);
    if (character == 0x08) {
        // With nothing to delete, the parent gets no change notice.
        if (text.IsEmpty() && !state.replaceOnType)
            return;
        text = text.Left(std::max(text.GetLength() - 1, 0));
    } else if (character >= 0x20 && character != 0x7F) {
        // Characters go at the end; the field has no caret position inside the text.
        text += CString(std::u16string(1, static_cast<char16_t>(character)));
    } else {
        return;
    }
    state.replaceOnType = false;
    // Must go along with the new text: an arrow key then starts from no selection and not from the
    // item chosen before.
    state.selection = -1;
    ::DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
    ::InvalidateRect(hwnd, nullptr, TRUE);
    // Sent last, so a parent that reads the field on this notice gets the new text.
    Notify(hwnd, CBN_EDITCHANGE);
}

// An owner-drawn list asks for its row height as it is made; a combo box also for its field,
// and fits its window to it.
void MeasureOnCreate(HWND hwnd, bool combo)
{
    RECT window{};
    ::GetWindowRect(hwnd, &window);
    if (!OwnerDrawn(hwnd)) {
        // A dialog template's height includes the dropped list: a box given 90 with a field of 16
        // shrinks to 22.
        if (combo && DropsDown(hwnd) && window.bottom - window.top > FieldWindowHeight(hwnd))
            ::SetWindowPos(hwnd, nullptr, 0, 0, window.right - window.left, FieldWindowHeight(hwnd),
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    const UINT type = combo ? ODT_COMBOBOX : ODT_LISTBOX;
    if (combo) {
        // Item -1 asks the owner for the height of the selection field.
        const int field = SendMeasureItem(hwnd, type, -1, kItemHeight, 0);
        State(hwnd).fieldHeight = field;
        ::SetWindowPos(hwnd, nullptr, 0, 0, window.right - window.left, FieldWindowHeight(hwnd),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Variable rows are measured one at a time in AddItem, so no common height is asked for.
    if (!VariableRows(hwnd))
        State(hwnd).itemHeight = SendMeasureItem(hwnd, type, 0, kItemHeight, 0);
}

// A drop-down combo box moved with the height of its dropped list keeps its field's.
void KeepFieldHeight(HWND hwnd, LPARAM lParam)
{
    auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
    // Changing cy during WM_WINDOWPOSCHANGING alters the size about to be applied. With SWP_NOSIZE
    // the height is not in use, and a height smaller than the field's is let through.
    if (pos != nullptr && (pos->flags & SWP_NOSIZE) == 0 && DropsDown(hwnd) && pos->cy > FieldWindowHeight(hwnd))
        pos->cy = FieldWindowHeight(hwnd);
}

// The user chose an item: it becomes the selection and the parent hears of it.
void UserSelect(HWND hwnd, int index, bool combo)
{
    ListState& state = State(hwnd);
    // Must come before the clamp, whose upper bound would be -1 in an empty list.
    if (state.items.empty())
        return;
    // Keys and the wheel may aim past the end: Page Down from item 8 of 10 asks for 13 and gets 9.
    index = std::clamp(index, 0, static_cast<int>(state.items.size()) - 1);
    // Done before the test for a change, so choosing the selected item again still brings it into
    // view.
    if (!combo)
        ScrollIntoView(hwnd, index);
    // Neither a repaint nor a notice when the choice stays the same, as with Down on the last
    // item.
    if (index == State(hwnd).selection)
        return;
    const Marks before = TakeMarks(hwnd, combo);
    State(hwnd).selection = index;
    ShowSelection(hwnd, combo, &before);
    // A list box reports only if it was made with LBS_NOTIFY; a combo box reports in any case.
    if (combo || (Style(hwnd) & LBS_NOTIFY) != 0)
        Notify(hwnd, combo ? CBN_SELCHANGE : LBN_SELCHANGE);
}

// The user's click or key in a multiple-selection list: a plain one in an extended list
// selects one item, Ctrl adds or removes one, Shift takes the range from the anchor; in a
// multiple list a click toggles the item and the keys move only the caret.
void UserMultiSelect(HWND hwnd, int index, bool control, bool shift, bool toggle)
{
    ListState& state = State(hwnd);
    if (state.items.empty())
        return;
    index = std::clamp(index, 0, static_cast<int>(state.items.size()) - 1);
    const Marks before = TakeMarks(hwnd, false);
    const bool extended = (Style(hwnd) & LBS_EXTENDEDSEL) != 0;
    // In a multiple list Ctrl and Shift make no difference; without toggle, just the caret moves
    // below.
    if (!extended) {
        if (toggle)
            state.items[static_cast<size_t>(index)].selected = !state.items[static_cast<size_t>(index)].selected;
    } else if (shift && Valid(state, state.anchor)) {
        // The anchor stays, so further Shift clicks turn about it. With anchor 3, a Shift click on
        // 6 selects 3..6 and one on 1 then selects 1..3 and clears 4..6, unless Ctrl is held to
        // keep them.
        const int low = std::min(state.anchor, index), high = std::max(state.anchor, index);
        for (int i = 0; i < static_cast<int>(state.items.size()); ++i)
            if (i >= low && i <= high)
                state.items[static_cast<size_t>(i)].selected = true;
            else if (!control)
                state.items[static_cast<size_t>(i)].selected = false;
    } else if (control) {
        // Ctrl with an arrow moves only the caret; a Ctrl click also starts a new range there.
        if (toggle) {
            state.items[static_cast<size_t>(index)].selected = !state.items[static_cast<size_t>(index)].selected;
            state.anchor = index;
        }
    } else {
        // A plain click or arrow clears the rest and makes this item the start of the next Shift
        // range.
        for (Item& item : state.items)
            item.selected = false;
        state.items[static_cast<size_t>(index)].selected = true;
        state.anchor = index;
    }
    state.caret = index;
    ShowSelection(hwnd, false, &before);
    ScrollIntoView(hwnd, index);
    // Compares the flags before and after, so moving just the caret, or choosing again what was
    // chosen, sends no notice.
    if (TakeMarks(hwnd, false).selected != before.selected && (Style(hwnd) & LBS_NOTIFY) != 0)
        Notify(hwnd, LBN_SELCHANGE);
}

int KeyTarget(HWND hwnd, WPARAM key, bool combo)
{
    const ListState& state = State(hwnd);
    const int current = FocusItem(hwnd, state, combo);
    const int last = static_cast<int>(state.items.size()) - 1;
    switch (key) {
    case VK_UP: case VK_LEFT: return std::max(current - 1, 0);
    // From no selection, -1, this gives item 0. Past the last item the result is left for the
    // caller to clamp.
    case VK_DOWN: case VK_RIGHT: return current + 1;
    case VK_HOME: return 0;
    // In an empty list this is -1; UserSelect and UserMultiSelect return before using it.
    case VK_END: return last;
    case VK_PRIOR: return current - 5;
    case VK_NEXT: return current + 5;
    default: return -2;
    }
}

void KeyInList(HWND hwnd, WPARAM key, bool combo)
{
    if (!MultipleSelection(hwnd, combo)) {
        if (const int target = KeyTarget(hwnd, key, combo); target != -2)
            UserSelect(hwnd, target, combo);
        return;
    }
    const bool control = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
    if (key == VK_SPACE) {
        // Space is passed as a Ctrl click, so it toggles the caret's item in both kinds of list
        // and leaves the others alone. Without a caret the clamp makes it item 0.
        UserMultiSelect(hwnd, State(hwnd).caret, true, false, true);
        return;
    }
    // With toggle false an arrow moves just the caret in a multiple list; in an extended one
    // without Ctrl it selects the item it reaches.
    if (const int target = KeyTarget(hwnd, key, combo); target != -2)
        UserMultiSelect(hwnd, target, control || (Style(hwnd) & LBS_EXTENDEDSEL) == 0, shift, false);
}

// The pixel column where text after a tab goes: the next stop beyond x.
int NextTabStop(const std::vector<int>& stops, int unit, int x)
{
    // A single stop repeats, as does the default one.
    if (stops.size() <= 1) {
        // Four horizontal dialog units make one base unit. With a unit of 8 the default 32 becomes
        // 64 pixels, so text at 70 goes on at 128, and text exactly at 64 also moves to 128. The
        // minimum of 1 prevents a division by zero.
        const int every = std::max((stops.empty() ? kDefaultTabStop : stops.front()) * unit / 4, 1);
        return (x / every + 1) * every;
    }
    // Takes the first stop beyond x, so several stops have to come in rising order.
    for (const int stop : stops)
        if (stop * unit / 4 > x)
            return stop * unit / 4;
    // After the last stop a tab leaves no gap.
    return x;
}

// A list box line whose tabs move the text after them to the list's tab stops.
void DrawTabbedText(HDC dc, HWND hwnd, const CString& text, RECT r)
{
    const int unit = GetDialogBaseUnitsOfFont(reinterpret_cast<HFONT>(::SendMessage(hwnd, WM_GETFONT, 0, 0))).cx;
    const std::vector<int> stops = State(hwnd).tabStops;
    // Stops count from the row's shifted start, so the columns scroll sideways together with the
    // text.
    const int origin = r.left;
    int start = 0;
    // The <= lets an empty line or a trailing tab give one last empty part. The loop then ends
    // because start goes past the length, or earlier when the right edge is reached.
    while (start <= text.GetLength() && r.left < r.right) {
        int end = start;
        while (end < text.GetLength() && text[end] != u'\t')
            ++end;
        const CString part = text.Mid(start, end - start);
        DrawText(dc, part, part.GetLength(), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        SIZE size{};
        GetTextExtentPoint32(dc, part, part.GetLength(), &size);
        // NextTabStop works from the row's origin, so it is taken off before the call and added
        // again after it.
        r.left = origin + NextTabStop(stops, unit, r.left + size.cx - origin);
        start = end + 1;
    }
}

void PaintList(HWND hwnd, bool combo)
{
    CPaintDC dc(CWnd::FromHandle(hwnd));
    RECT client{};
    ::GetClientRect(hwnd, &client);
    // A disabled combo box gets the button colour as its background; a list box keeps the window
    // colour.
    FillSysColour(dc.m_hDC, client, ::IsWindowEnabled(hwnd) || !combo ? COLOR_WINDOW : COLOR_BTNFACE);
    HFONT font = reinterpret_cast<HFONT>(::SendMessage(hwnd, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc.m_hDC, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc.m_hDC, TRANSPARENT);
    // A copy, because owner-drawn items run the parent's code in the middle of painting, which
    // could change the list under the loop below.
    const ListState state = State(hwnd);
    const bool focused = ::GetFocus() == hwnd;
    // The rectangle comes by value, so the shift for the text does not affect the caller's or the
    // highlight filled before it.
    auto row = [&](const CString& text, RECT r, bool selected) {
        if (selected)
            FillSysColour(dc.m_hDC, r, COLOR_HIGHLIGHT);
        SetTextColor(dc.m_hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        // Text scrolled to the left starts before the row.
        r.left += 2 - (combo ? 0 : state.left);
        if (!combo && (Style(hwnd) & LBS_USETABSTOPS) != 0)
            DrawTabbedText(dc.m_hDC, hwnd, text, r);
        else
            DrawText(dc.m_hDC, text, text.GetLength(), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    };
    if (combo) {
        const RECT box{client.left, client.top, client.right - ComboArrowWidth, client.bottom};
        if (OwnerDrawn(hwnd)) {
            // The field shows the selection drawn by the owner, selected while the box has the focus.
            const bool open = GetComboDropDown(hwnd) != nullptr;
            // While the list is open, the field is passed as neither selected nor focused.
            const UINT itemState = ODS_COMBOBOXEDIT | OwnerDrawState(hwnd, focused && !open, !open);
            const RECT field{box.left + 2, box.top + 2, box.right - 1, box.bottom - 2};
            // Without a selection the owner is still asked to draw the field, with item -1 and
            // data 0.
            SendDrawItem(hwnd, ODT_COMBOBOX, state.selection, ODA_DRAWENTIRE, itemState, dc.m_hDC, field,
                         Valid(state, state.selection) ? static_cast<ULONG_PTR>(state.items[static_cast<size_t>(state.selection)].data)
                                                       : 0);
        } else if (TypesInField(hwnd)) {
            // The field shows what was typed; a caret follows it while the box has the focus.
            const CString text = WindowText(hwnd);
            // The highlight shows that the next character typed will replace the text.
            row(text, box, focused && state.replaceOnType && !text.IsEmpty());
            if (focused && !state.replaceOnType) {
                SIZE extent{};
                GetTextExtentPoint32(dc.m_hDC, text, text.GetLength(), &extent);
                // Two pixels of text margin, the width of the text and one pixel of gap.
                const int x = box.left + 2 + extent.cx + 1;
                FillSysColour(dc.m_hDC, RECT{x, box.top + 3, x + 1, box.bottom - 3}, COLOR_WINDOWTEXT);
            }
        } else {
            row(Valid(state, state.selection) ? state.items[static_cast<size_t>(state.selection)].text : CString(), box,
                focused);
        }
        const RECT arrow{client.right - ComboArrowWidth, client.top, client.right, client.bottom};
        FillSysColour(dc.m_hDC, arrow, COLOR_BTNFACE);
        DrawThinEdge(dc.m_hDC, arrow, false);
        const int cx = (arrow.left + arrow.right) / 2, cy = (arrow.top + arrow.bottom) / 2;
        // Four lines of 7, 5, 3 and 1 pixels, one below the other, make an arrow pointing down.
        for (int i = 0; i < 4; ++i)
            FillSysColour(dc.m_hDC, RECT{cx - 3 + i, cy - 2 + i, cx + 4 - i, cy - 1 + i}, COLOR_BTNTEXT);
    } else {
        const int focus = FocusItem(hwnd, state, combo);
        for (int i = std::max(state.top, 0); Valid(state, i); ++i) {
            const RECT r = ItemRect(hwnd, state, i);
            // Rows further down lie below the window too, so painting costs about as much as the
            // rows in view.
            if (r.top >= client.bottom)
                break;
            if (OwnerDrawn(hwnd)) {
                DrawListItem(hwnd, dc.m_hDC, i, ODA_DRAWENTIRE);
                continue;
            }
            row(state.items[static_cast<size_t>(i)].text, r, IsSelected(hwnd, state, i, combo));
            // With a single selection the highlight already marks the focus item; in a
            // multiple-selection list the caret may be on an unselected row and needs its own
            // frame.
            if (focused && i == focus && MultipleSelection(hwnd, combo))
                DrawFocusRect(dc.m_hDC, &r);
        }
    }
    // Drawn last so that the rows, which span the whole width, do not cover the frame.
    FrameRect(dc.m_hDC, &client, GetSysColorBrush(COLOR_BTNSHADOW));
    // The old font goes back before the paint DC ends.
    SelectObject(dc.m_hDC, old);
}

LRESULT ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool combo)
{
    // The drop-down code comes first, so it can take a key or click before it changes the
    // selection here.
    if (LRESULT dropped = 0; combo && ComboDropDownMessage(hwnd, message, wParam, lParam, dropped))
        return dropped;
    if (const ItemMessage kind = Classify(message, combo); kind != ItemMessage::None)
        return ItemProc(hwnd, kind, wParam, lParam, combo);
    // These come ahead of the switch, which means that a list box's WM_SIZE and WM_HSCROLL never
    // reach it.
    if (LRESULT result = 0; combo ? ComboHeightMessage(hwnd, message, wParam, lParam, result)
                                  : ListBoxMessage(hwnd, message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_CREATE:
        MeasureOnCreate(hwnd, combo);
        if (!combo) {
            State(hwnd).horizontalBar = (Style(hwnd) & WS_HSCROLL) != 0;
            UpdateHorizontalBar(hwnd, State(hwnd));
        }
        return 0;
    case WM_GETDLGCODE: {
        // The paging keys, and F4 that opens a combo box's list, stay with the control.
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        // Without this a dialog could use the key itself. Tab, Enter and Escape give -2 and stay
        // with the dialog.
        const bool keeps = msg != nullptr && msg->message == WM_KEYDOWN &&
                           (KeyTarget(hwnd, msg->wParam, combo) != -2 || (combo && msg->wParam == VK_F4));
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (keeps ? DLGC_WANTMESSAGE : 0);
    }
    case WM_KEYDOWN:
        KeyInList(hwnd, wParam, combo);
        return 0;
    case WM_CHAR:
        // A list box, or a combo box without an editable field, leaves characters to the default
        // procedure.
        if (combo && TypesInField(hwnd)) {
            TypeInField(hwnd, wParam);
            return 0;
        }
        break;
    case WM_SETTEXT:
        // The break lets DefWindowProc store the text; the repaint requested here comes later and
        // finds it in place.
        if (combo)
            ::InvalidateRect(hwnd, nullptr, TRUE);
        break;
    case WM_MOUSEWHEEL:
        if (combo) {
            // In a combo box the wheel changes the choice by one item and notifies the parent, and
            // UserSelect stops it at both ends.
            UserSelect(hwnd, State(hwnd).selection + (GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -1 : 1), combo);
        } else {
            ListState& state = State(hwnd);
            // A list box scrolls three rows and keeps its selection. The last item may become the
            // top row.
            state.top = std::clamp(state.top + (GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -3 : 3), 0,
                                   std::max(static_cast<int>(state.items.size()) - 1, 0));
            ::InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case WM_LBUTTONDOWN:
        ::SetFocus(hwnd);
        if (!combo) {
            // A click below the last row gives -1: it takes the focus but changes no selection.
            const int index = ItemAtY(hwnd, State(hwnd), GET_Y_LPARAM(lParam));
            if (index >= 0 && MultipleSelection(hwnd, combo))
                UserMultiSelect(hwnd, index, (wParam & MK_CONTROL) != 0, (wParam & MK_SHIFT) != 0, true);
            else if (index >= 0)
                UserSelect(hwnd, index, combo);
        }
        return 0;
    case WM_LBUTTONDBLCLK:
        if (!combo && (Style(hwnd) & LBS_NOTIFY) != 0)
            Notify(hwnd, LBN_DBLCLK);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Set before the repaint, so the field is painted with or without its highlight to match.
        if (combo && TypesInField(hwnd))
            State(hwnd).replaceOnType = message == WM_SETFOCUS;
        // An owner-drawn list box has its focus item drawn again; the others repaint.
        if (!combo && OwnerDrawn(hwnd)) {
            CClientDC dc(CWnd::FromHandle(hwnd));
            DrawListItem(hwnd, dc.m_hDC, FocusItem(hwnd, State(hwnd), combo), ODA_FOCUS);
        } else {
            ::InvalidateRect(hwnd, nullptr, TRUE);
        }
        if (combo)
            Notify(hwnd, message == WM_SETFOCUS ? CBN_SETFOCUS : CBN_KILLFOCUS);
        else if ((Style(hwnd) & LBS_NOTIFY) != 0)
            Notify(hwnd, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        ::InvalidateRect(hwnd, nullptr, TRUE);
        break;
    case WM_WINDOWPOSCHANGING:
        // The changed height takes effect because the same structure then goes on to
        // DefWindowProc.
        if (combo)
            KeepFieldHeight(hwnd, lParam);
        break;
    case WM_PAINT:
        PaintList(hwnd, combo);
        return 0;
    case WM_NCDESTROY:
        // The last message a window gets; the state must go now, before the system can give the
        // handle to another window.
        Forget(hwnd);
        break;
    default:
        break;
    }
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ListProc(hwnd, message, wParam, lParam, false);
}

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ListProc(hwnd, message, wParam, lParam, true);
}

// ---- Progress bar ----

void SetPosition(HWND hwnd, int position)
{
    ListState& state = State(hwnd);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    const int clamped = std::clamp(position, state.minimum, std::max(state.minimum, state.maximum));
    if (clamped != state.position) {
        state.position = clamped;
        ::InvalidateRect(hwnd, nullptr, TRUE);
    }
}

void PaintProgress(HWND hwnd)
{
    CPaintDC dc(CWnd::FromHandle(hwnd));
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const ListState state = State(hwnd);
    // At least 1, so an empty range does not divide by zero.
    const int range = std::max(state.maximum - state.minimum, 1);
    FillSysColour(dc.m_hDC, client, COLOR_BTNFACE);
    DrawThinEdge(dc.m_hDC, client, true);
    // Multiplied in 64 bits, as position times width can exceed an int. With range 0..200,
    // position 50 and a client 102 wide, the bar ends at 1 + 50 * 100 / 200 = 26.
    const int x = client.left + 1 + static_cast<int>(static_cast<long long>(state.position - state.minimum) *
                                                     (client.right - 2) / range);
    FillSysColour(dc.m_hDC, RECT{client.left + 1, client.top + 1, x, client.bottom - 1}, COLOR_HIGHLIGHT);
}

LRESULT ProgressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ListState& state = State(hwnd);
    // Taken before any change, as the messages that move the position answer the old one.
    const int before = state.position;
    switch (message) {
    case PBM_SETRANGE:
        state.minimum = LOWORD(lParam);
        state.maximum = HIWORD(lParam);
        // Brings a position outside the new range back into it.
        SetPosition(hwnd, state.position);
        return 0;
    case PBM_SETRANGE32:
        state.minimum = static_cast<int>(wParam);
        state.maximum = static_cast<int>(lParam);
        SetPosition(hwnd, state.position);
        return 0;
    case PBM_SETPOS: SetPosition(hwnd, static_cast<int>(wParam)); return before;
    // The cast restores the sign, so a negative amount moves the bar back.
    case PBM_DELTAPOS: SetPosition(hwnd, state.position + static_cast<int>(wParam)); return before;
    case PBM_SETSTEP: {
        const int old = state.step;
        state.step = static_cast<int>(wParam);
        return old;
    }
    // With range 0..100 and step 10, 90 goes to 100, and only the step after that, to 110, returns
    // to 0.
    case PBM_STEPIT:
        // Stepping past the end starts again from the beginning.
        SetPosition(hwnd, state.position + state.step > state.maximum ? state.minimum : state.position + state.step);
        return before;
    case PBM_GETPOS: return state.position;
    case PBM_GETRANGE: return wParam != 0 ? state.minimum : state.maximum;
    case WM_PAINT: PaintProgress(hwnd); return 0;
    case WM_NCDESTROY:
        Forget(hwnd);
        break;
    default: break;
    }
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

// ---- Spin button ----

void ShowInBuddy(HWND hwnd)
{
    const ListState& state = State(hwnd);
    // Without UDS_SETBUDDYINT the buddy's text is left to the program.
    if (state.buddy != nullptr && (Style(hwnd) & UDS_SETBUDDYINT) != 0) {
        CString text;
        text.Format(u"%d", state.position);
        ::SetWindowText(state.buddy, text);
    }
}

void SetSpinPosition(HWND hwnd, int position)
{
    ListState& state = State(hwnd);
    // The range may run backwards, as the initial 100..0 does, so its ends are put in order for
    // the clamp.
    state.position = std::clamp(position, std::min(state.minimum, state.maximum), std::max(state.minimum, state.maximum));
    ShowInBuddy(hwnd);
}

void AttachBuddy(HWND hwnd, HWND buddy)
{
    // The buddy is remembered in any case; moving the two windows happens only with
    // UDS_ALIGNRIGHT.
    State(hwnd).buddy = buddy;
    if (buddy == nullptr || (Style(hwnd) & UDS_ALIGNRIGHT) == 0)
        return;
    // The spin button takes the right end of its buddy.
    RECT b{}, self{};
    ::GetWindowRect(buddy, &b);
    ::GetWindowRect(hwnd, &self);
    // MoveWindow places a child in its parent's client coordinates, while GetWindowRect gives
    // screen ones.
    POINT origin{b.left, b.top};
    ::ScreenToClient(::GetParent(hwnd), &origin);
    // A buddy 100 wide with a spin button 16 wide ends up 84 wide, the button beside it at the
    // buddy's height.
    const int width = self.right - self.left, height = b.bottom - b.top;
    ::MoveWindow(buddy, origin.x, origin.y, b.right - b.left - width, height, TRUE);
    ::MoveWindow(hwnd, origin.x + b.right - b.left - width, origin.y, width, height, TRUE);
}

// The user's step: the buddy's number is read first, the parent may refuse the change, and
// hears the new position after.
void UserSpin(HWND hwnd, int direction)
{
    ListState& state = State(hwnd);
    if (state.buddy != nullptr && (Style(hwnd) & UDS_SETBUDDYINT) != 0) {
        LONGLONG typed = 0;
        // What the user typed in the buddy becomes the starting point. Text that is not a number
        // in int range leaves the position as it was.
        if (ParseDialogInteger(GetControlText(state.buddy), -2147483648LL, 2147483647LL, typed))
            state.position = static_cast<int>(typed);
    }
    // In a range that runs backwards the up button lowers the number: with 100..0, direction 1
    // gives a delta of -1, which is towards the maximum.
    const int delta = state.minimum <= state.maximum ? direction : -direction;
    HWND parent = ::GetParent(hwnd);
    NMUPDOWN change{{hwnd, static_cast<UINT_PTR>(::GetDlgCtrlID(hwnd)), UDN_DELTAPOS}, state.position, delta};
    // A nonzero answer from the parent refuses the step, and the position and the buddy's text
    // stay as they are.
    if (parent != nullptr &&
        ::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(::GetDlgCtrlID(hwnd)), reinterpret_cast<LPARAM>(&change)) != 0)
        return;
    // The step is read back from the structure, so the parent can change its size while handling
    // the notice.
    SetSpinPosition(hwnd, state.position + change.iDelta);
    // The position is already set and shown when the parent hears of it. The control's handle in
    // lParam tells it from a window's own scroll bar.
    if (parent != nullptr) {
        ::SendMessage(parent, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, State(hwnd).position), reinterpret_cast<LPARAM>(hwnd));
        ::SendMessage(parent, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, State(hwnd).position), reinterpret_cast<LPARAM>(hwnd));
    }
}

void PaintSpin(HWND hwnd)
{
    CPaintDC dc(CWnd::FromHandle(hwnd));
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const int middle = (client.top + client.bottom) / 2;
    const RECT halves[] = {{client.left, client.top, client.right, middle}, {client.left, middle, client.right, client.bottom}};
    for (int k = 0; k < 2; ++k) {
        FillSysColour(dc.m_hDC, halves[k], COLOR_BTNFACE);
        DrawThinEdge(dc.m_hDC, halves[k], false);
        const int cx = (halves[k].left + halves[k].right) / 2, cy = (halves[k].top + halves[k].bottom) / 2;
        for (int i = 0; i < 3; ++i) {
            // The upper arrow widens downwards and the lower one upwards, over the same lines of
            // 1, 3 and 5 pixels.
            const int y = k == 0 ? cy - 1 + i : cy + 1 - i;
            FillSysColour(dc.m_hDC, RECT{cx - i, y, cx + i + 1, y + 1}, COLOR_BTNTEXT);
        }
    }
}

LRESULT SpinProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ListState& state = State(hwnd);
    switch (message) {
    case WM_CREATE:
        // A range that runs backwards until the program sets one, so the up button counts down
        // from the start.
        state.minimum = 100;
        state.maximum = 0;
        state.position = 0;
        if ((Style(hwnd) & UDS_AUTOBUDDY) != 0)
            AttachBuddy(hwnd, GetPreviousChild(hwnd));
        return 0;
    case UDM_SETRANGE:
        // The maximum is in the low word and the minimum in the high one. The casts to short keep
        // negative limits: 0xFFFF is -1.
        state.maximum = static_cast<short>(LOWORD(lParam));
        state.minimum = static_cast<short>(HIWORD(lParam));
        return 0;
    case UDM_SETRANGE32:
        state.minimum = static_cast<int>(wParam);
        state.maximum = static_cast<int>(lParam);
        return 0;
    case UDM_GETRANGE: return MAKELONG(state.maximum, state.minimum);
    case UDM_GETRANGE32:
        // Either pointer may be null when the caller wants just one end of the range.
        if (wParam != 0)
            *reinterpret_cast<int*>(wParam) = state.minimum;
        if (lParam != 0)
            *reinterpret_cast<int*>(lParam) = state.maximum;
        return 0;
    case UDM_SETPOS: {
        const int before = state.position;
        // A signed 16-bit value; UDM_SETPOS32 takes the full width.
        SetSpinPosition(hwnd, static_cast<short>(LOWORD(lParam)));
        return before;
    }
    case UDM_SETPOS32: {
        const int before = state.position;
        SetSpinPosition(hwnd, static_cast<int>(lParam));
        return before;
    }
    // A zero high word tells the caller that the position is valid.
    case UDM_GETPOS: return MAKELONG(state.position, 0);
    case UDM_GETPOS32: return state.position;
    case UDM_SETBUDDY: {
        HWND before = state.buddy;
        // The former buddy is not moved or resized; its handle is the answer.
        AttachBuddy(hwnd, reinterpret_cast<HWND>(wParam));
        return reinterpret_cast<LRESULT>(before);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(state.buddy);
    case WM_LBUTTONDOWN: {
        RECT client{};
        ::GetClientRect(hwnd, &client);
        // The upper half of the button steps by 1, the lower by -1.
        UserSpin(hwnd, GET_Y_LPARAM(lParam) < (client.top + client.bottom) / 2 ? 1 : -1);
        return 0;
    }
    case WM_PAINT: PaintSpin(hwnd); return 0;
    case WM_NCDESTROY:
        Forget(hwnd);
        break;
    default: break;
    }
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

void RegisterListControls()
{
    // A local static is initialised once, even with several threads calling, so repeated calls
    // register nothing again.
    static const bool registered = [] {
        const struct {
            LPCTSTR name;
            WNDPROC proc;
        } classes[] = {{u"ListBox", ListBoxProc}, {u"ComboBox", ComboBoxProc}, {u"msctls_progress32", ProgressProc},
                       {u"msctls_updown32", SpinProc}};
        for (const auto& c : classes) {
            WNDCLASS wc;
            // Without this style Windows sends no WM_LBUTTONDBLCLK, and LBN_DBLCLK would never go
            // out.
            wc.style = CS_DBLCLKS;
            wc.lpfnWndProc = c.proc;
            wc.lpszClassName = c.name;
            RegisterClass(&wc);
        }
        return true;
    }();
    (void)registered;
}

namespace {

// With m_bSaveAndValidate set the control's selection goes into index, otherwise index goes to the
// control. No selection is -1 in both directions. Without a control, index keeps its value.
void ExchangeSelection(CDataExchange* pDX, int nIDC, int& index, UINT getMessage, UINT setMessage)
{
    if (HWND control = pDX->PrepareCtrl(nIDC)) {
        if (pDX->m_bSaveAndValidate)
            index = static_cast<int>(::SendMessage(control, getMessage, 0, 0));
        else
            ::SendMessage(control, setMessage, static_cast<WPARAM>(index), 0);
    }
}

} // namespace

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeSelection(pDX, nIDC, index, CB_GETCURSEL, CB_SETCURSEL);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeSelection(pDX, nIDC, index, LB_GETCURSEL, LB_SETCURSEL);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    if (control == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        // Takes the text of the window itself, so what was typed counts even if it matches no
        // item.
        value = GetControlText(control);
    } else if (::SendMessage(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) ==
               CB_ERR) {
        ::SendMessage(control, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    }
}

// Follows the same two directions for a slider's position; the TRUE sent with TBM_SETPOS asks the
// slider to redraw.
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value)
{
    if (HWND control = pDX->PrepareCtrl(nIDC)) {
        if (pDX->m_bSaveAndValidate)
            value = static_cast<int>(::SendMessage(control, TBM_GETPOS, 0, 0));
        else
            ::SendMessage(control, TBM_SETPOS, TRUE, value);
    }
}
