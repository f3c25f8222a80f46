// The tree view: items kept by id (a deleted item's handle never comes back), rows laid out from
// the expanded items, painting with the drawing layer, and the notifications of each change.
#include "platform/uihost/controls/TreeCtrl.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/uihost/controls/ControlClasses.h"
#include "platform/uihost/controls/ControlState.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/ScrollBars.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/ThinEdge.h"

// Runs a tree view whose window procedure and CTreeCtrl methods share one TreeState per window
// handle, so an item changed by either path is seen by the other. Messages and method calls both
// end in the same helpers, which change the nodes, recompute the scroll range and invalidate the
// window; painting and hit testing then derive the rows again from the nodes. Notifications to the
// parent are sent synchronously in the middle of these steps, and the parent's handler may delete
// items, start other changes or destroy the window. That is why the helpers look the state and the
// node up again after a notification and test whether the item still exists. Mouse input passes
// through a waiting press, which the release turns into a click or a move turns into a drag.
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {

// Caps the nodes of one tree and also serves as a scroll distance larger than any row number,
// which UpdateScrollBar then clamps to the last page.
constexpr size_t kMaxItems = 1 << 20;
constexpr int kStateIconWidth = 16;
// Space on either side of the label text: Layout adds it twice to the label's width, and painting
// shifts the text right by it once.
constexpr int kLabelPadding = 3;
constexpr UINT kEditId = 1;

using ItemId = UINT_PTR;

// One item. Its place in the tree is held twice, as its own parent id and as an entry in the
// parent's children, so an insertion or deletion must change both. The order of children is the
// order on screen.
struct Node {
    ItemId parent = 0;
    std::vector<ItemId> children;
    CString text;
    int image = 0;
    int selectedImage = 0;
    // TVIS_ bits, with the state image index in bits 12 to 15. TVIS_SELECTED is kept out of it:
    // the selection lives in TreeState::selected and is merged in when the state is reported.
    UINT state = 0;
    LPARAM data = 0;
    int childrenHint = 0; // cChildren as set: 1 or I_CHILDRENCALLBACK show a button before any child exists
};

// What one tree window remembers. An item id of 0 in selected, dropTarget, pressed or editing
// means none, which works because 0 is the hidden root and real ids start at 1.
struct TreeState {
    std::map<ItemId, Node> nodes{{0, Node{}}}; // 0 is the hidden root
    // Counts up and is not wound back on deletion, so a stale handle finds nothing instead of
    // finding a newer item.
    ItemId next = 1;
    ItemId selected = 0;
    ItemId dropTarget = 0;
    // Index of the first row shown, counted in rows and not in pixels. UpdateScrollBar brings it
    // back into range, so code may set it too high or too low as long as it calls Changed
    // afterwards.
    int top = 0;
    int indent = 19;
    // 0 means that ItemHeight derives the height from the icons.
    int itemHeight = 0;
    HFONT font = nullptr;
    // The handles are what drawing and measuring use; the objects below are kept so that
    // SetImageList and GetImageList can give the caller its own pointers back.
    HIMAGELIST images = nullptr, stateImages = nullptr;
    CImageList* imageObject = nullptr;
    CImageList* stateImageObject = nullptr;
    // CLR_NONE stands for the system's window colours, looked up at each painting.
    COLORREF background = CLR_NONE, textColour = CLR_NONE;
    // A press that becomes a click on its release or, on an item, a drag once the mouse leaves
    // the threshold around it.
    bool pressing = false;
    bool pressedRight = false;
    ItemId pressed = 0;
    POINT pressedAt{};
    ItemId dropBeforePress = 0; // the drop highlight a right press on an item takes over
    bool rightClicked = false; // a right click was dealt with: the host's WM_CONTEXTMENU after it goes
    bool sendingContextMenu = false; // the next WM_CONTEXTMENU is the tree's own, for its parent
    // Set together with edit once the field exists, and both are emptied together at the start of
    // EndLabelEdit.
    ItemId editing = 0;
    std::unique_ptr<CEdit> edit;
    // The edit field's procedure from before it was subclassed, which LabelEditProc hands its
    // messages on to.
    WNDPROC editProc = nullptr;
};

ControlStateTable<TreeState> g_states;

TreeState& State(HWND hwnd) { return g_states.Get(hwnd); }

ItemId Id(HTREEITEM item) { return reinterpret_cast<ItemId>(item); }
HTREEITEM Handle(ItemId id) { return reinterpret_cast<HTREEITEM>(id); }

// Returns null for a null handle, TVI_ROOT, the hidden root and a deleted item, so callers need
// one test for all of them. The pointer survives insertions and deletions of other items, as map
// nodes do not move, but not the deletion of its own item.
Node* Find(TreeState& state, HTREEITEM item)
{
    if (item == nullptr || item == TVI_ROOT)
        return nullptr;
    auto it = state.nodes.find(Id(item));
    return it != state.nodes.end() && it->first != 0 ? &it->second : nullptr;
}

// A nonzero hint counts as having children, so an item can show its button and be expanded before
// its children are inserted.
bool HasChildren(const Node& node)
{
    return !node.children.empty() || node.childrenHint != 0;
}

// Counts the ancestors below the hidden root: an item at the top has level 0, its child level 1.
// The id must exist, as at() throws for a missing one.
int Level(const TreeState& state, ItemId id)
{
    int level = 0;
    for (ItemId p = state.nodes.at(id).parent; p != 0; p = state.nodes.at(p).parent)
        ++level;
    return level;
}

// The items a row each, from the top of the tree, through expanded items only.
std::vector<ItemId> VisibleRows(const TreeState& state)
{
    std::vector<ItemId> rows;
    // Walks depth first. With A expanded over B and C, and D collapsed after A, the rows are A, B,
    // C, D. The list is built afresh at every call, so its cost grows with the number of visible
    // items.
    std::function<void(ItemId)> walk = [&](ItemId id) {
        for (ItemId child : state.nodes.at(id).children) {
            rows.push_back(child);
            if ((state.nodes.at(child).state & TVIS_EXPANDED) != 0)
                walk(child);
        }
    };
    walk(0);
    return rows;
}

// Gives -1 for an item under a collapsed ancestor as well as for an id that does not exist;
// callers use this as the test for having a row at all.
int RowOf(const TreeState& state, ItemId id)
{
    const std::vector<ItemId> rows = VisibleRows(state);
    auto it = std::find(rows.begin(), rows.end(), id);
    return it != rows.end() ? static_cast<int>(it - rows.begin()) : -1;
}

int ItemHeight(const TreeState& state)
{
    if (state.itemHeight > 0)
        return state.itemHeight;
    int cy = 0;
    ImageList_GetIconSize(state.images, nullptr, &cy);
    // One pixel is kept free between icons: 16-pixel icons give rows of 17, while icons of up to
    // 15 pixels, or none, give 16.
    return std::max(16, cy + 1);
}

int PageRows(HWND hwnd, const TreeState& state)
{
    RECT client{};
    ::GetClientRect(hwnd, &client);
    // Counts whole rows: a client height of 100 with rows of 16 gives 6, and the partly visible
    // seventh is left out. The minimum of 1 keeps page steps and ScrollTo working in a window
    // lower than a row.
    return std::max(1, static_cast<int>(client.bottom) / ItemHeight(state));
}

void UpdateScrollBar(HWND hwnd, TreeState& state)
{
    const int rows = static_cast<int>(VisibleRows(state).size());
    const int page = PageRows(hwnd, state);
    // The last page stays full: with 50 rows and a page of 10, top ends at 40. The inner max keeps
    // the upper bound from falling below 0 when the rows fit on one page, as std::clamp needs
    // ordered bounds.
    state.top = std::clamp(state.top, 0, std::max(0, rows - page));
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The range includes its end, so 50 rows run from 0 to 49; an empty tree gives -1.
    info.nMax = rows - 1;
    info.nPage = static_cast<UINT>(page);
    info.nPos = state.top;
    ::SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

// To be called after a change to the items, the expansion or top: it repairs the scroll position
// first and then asks for a repaint, which does not happen until WM_PAINT.
void Changed(HWND hwnd, TreeState& state)
{
    UpdateScrollBar(hwnd, state);
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

// Where the parts of an item's row lie; empty rectangles for parts it has not.
struct RowLayout {
    RECT row{}, button{}, stateIcon{}, icon{}, label{};
};

// Works out the client coordinates that painting, hit testing, label editing and the drag image
// share, so a click lands where the part was drawn. It fails for an item without a row, but
// succeeds for one scrolled out of view, whose rectangles then lie above or below the client area.
bool Layout(HWND hwnd, TreeState& state, ItemId id, RowLayout& layout)
{
    const int row = RowOf(state, id);
    if (row < 0)
        return false;
    const DWORD style = ControlStyle(hwnd);
    const int height = ItemHeight(state);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const int top = (row - state.top) * height;
    layout.row = RECT{0, top, client.right, top + height};
    const bool rootButtons = (style & TVS_LINESATROOT) != 0 && (style & (TVS_HASLINES | TVS_HASBUTTONS)) != 0;
    // With an indent of 19 and buttons at the root, an item of level 1 starts at (1 + 1) * 19 =
    // 38. Without root buttons a top item starts at 0 and has no room for a button, which the test
    // against the indent below catches.
    int x = (Level(state, id) + (rootButtons ? 1 : 0)) * state.indent;
    const Node& node = state.nodes.at(id);
    if ((style & TVS_HASBUTTONS) != 0 && HasChildren(node) && x >= state.indent) {
        // Centres a 9-pixel box in the indent before the item: for x = 38 the centre is 38 - 9 =
        // 29 and the box runs from 25 up to, but not including, 34.
        const int cx = x - state.indent / 2, cy = top + height / 2;
        layout.button = RECT{cx - 4, cy - 4, cx + 5, cy + 5};
    }
    if ((style & TVS_CHECKBOXES) != 0 || state.stateImages != nullptr) {
        layout.stateIcon = RECT{x, top, x + kStateIconWidth, top + height};
        x += kStateIconWidth;
    }
    int cx = 0, cy = 0;
    // Advances x just when there is an image list, so the label moves left into the icon's place
    // without one. An icon 16 wide at 38 puts the label at 55.
    if (ImageList_GetIconSize(state.images, &cx, &cy)) {
        layout.icon = RECT{x, top + (height - cy) / 2, x + cx, top + (height - cy) / 2 + cy};
        x += cx + 1;
    }
    const SIZE size = MeasureControlText(state.font, node.text);
    layout.label = RECT{x, top, x + size.cx + 2 * kLabelPadding, top + height};
    return true;
}

// Fills in an item for a notification. For 0 or an item already deleted only the mask and the
// handle are set, so it can describe the old side of a change whose item has gone.
TVITEM Describe(const TreeState& state, ItemId id)
{
    TVITEM item;
    item.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    item.hItem = Handle(id);
    if (auto it = state.nodes.find(id); id != 0 && it != state.nodes.end()) {
        item.state = it->second.state | (id == state.selected ? TVIS_SELECTED : 0);
        item.stateMask = 0xFFFF;
        item.lParam = it->second.data;
    }
    return item;
}

// Sends a TVN_ notification with both sides of the change and returns the parent's answer, which
// the asking notifications read as a refusal when it is not 0. The parent's code runs inside this
// call, so node pointers taken before it must be looked up again.
LRESULT NotifyTree(HWND hwnd, UINT code, UINT action, ItemId oldItem, ItemId newItem)
{
    TreeState& state = State(hwnd);
    NMTREEVIEW change;
    change.action = action;
    change.itemOld = Describe(state, oldItem);
    change.itemNew = Describe(state, newItem);
    return SendNotifyToParent(hwnd, code, change.hdr);
}

// Moves top no further than needed. With top 10 and a page of 10, row 25 gives 25 - 10 + 1 = 16
// and so becomes the last whole row; a row above the view becomes the first.
void ScrollTo(HWND hwnd, TreeState& state, ItemId id)
{
    const int row = RowOf(state, id);
    if (row < 0)
        return;
    const int page = PageRows(hwnd, state);
    if (row < state.top)
        state.top = row;
    else if (row >= state.top + page)
        state.top = row - page + 1;
    Changed(hwnd, state);
}

// A selection change: the parent may refuse it, and hears of it after.
bool SelectTreeItem(HWND hwnd, ItemId id, UINT action)
{
    TreeState& state = State(hwnd);
    // Selecting the selected item again succeeds without a word to the parent.
    if (id == state.selected)
        return true;
    const ItemId before = state.selected;
    if (NotifyTree(hwnd, TVN_SELCHANGING, action, before, id) != 0)
        return false;
    // The parent's handler may have deleted the item it was asked about, in which case nothing is
    // selected. An id of 0 passes, and clears the selection.
    TreeState& after = State(hwnd);
    if (id != 0 && after.nodes.count(id) == 0)
        return false;
    after.selected = id;
    if (id != 0)
        ScrollTo(hwnd, after, id);
    ::InvalidateRect(hwnd, nullptr, TRUE);
    NotifyTree(hwnd, TVN_SELCHANGED, action, before, id);
    return true;
}

// An item counts as its own descendant, which the callers rely on when they delete an item that is
// itself selected or being edited. The hidden root is not matched, as the loop stops there.
bool IsDescendant(const TreeState& state, ItemId id, ItemId ancestor)
{
    for (ItemId p = id; p != 0; p = state.nodes.at(p).parent)
        if (p == ancestor)
            return true;
    return false;
}

bool DeleteTreeItem(HWND hwnd, ItemId id);

// Expands or collapses; with `notify` the parent may refuse and hears of it after, as for a
// user's change.
bool ExpandItem(HWND hwnd, ItemId id, UINT code, bool notify)
{
    TreeState& state = State(hwnd);
    Node* node = Find(state, Handle(id));
    if (node == nullptr)
        return false;
    const bool expanded = (node->state & TVIS_EXPANDED) != 0;
    // TVE_TOGGLE is TVE_COLLAPSE and TVE_EXPAND together, 1 and 2, so the mask drops extra flags:
    // TVE_COLLAPSE with TVE_COLLAPSERESET still yields the action TVE_COLLAPSE.
    const UINT action = code & TVE_TOGGLE;
    const bool expand = action == TVE_TOGGLE ? !expanded : action == TVE_EXPAND;
    // Asking for the state the item already has, or for an item with neither children nor a hint,
    // counts as no change: it returns false and sends nothing.
    if (action == 0 || expand == expanded || !HasChildren(*node))
        return false;
    const UINT verb = expand ? TVE_EXPAND : TVE_COLLAPSE;
    if (notify && NotifyTree(hwnd, TVN_ITEMEXPANDING, verb, 0, id) != 0)
        return false;
    // The parent may insert the children while it handles TVN_ITEMEXPANDING, or delete the item,
    // so the node is looked up afresh.
    node = Find(State(hwnd), Handle(id));
    if (node == nullptr)
        return false;
    node->state = expand ? node->state | TVIS_EXPANDED | TVIS_EXPANDEDONCE : node->state & ~TVIS_EXPANDED;
    if (!expand && (code & TVE_COLLAPSERESET) != 0) {
        // A copy, because DeleteTreeItem erases from the node's own list during the loop.
        const std::vector<ItemId> children = node->children;
        for (ItemId child : children)
            DeleteTreeItem(hwnd, child);
        if (Node* again = Find(State(hwnd), Handle(id)))
            again->state &= ~TVIS_EXPANDEDONCE;
    }
    TreeState& after = State(hwnd);
    // A selection inside the collapsed branch would have no row any more, so it moves up to the
    // collapsed item. This is an ordinary selection change with its own notifications, which the
    // parent may refuse.
    if (!expand && after.selected != id && after.selected != 0 && IsDescendant(after, after.selected, id))
        SelectTreeItem(hwnd, id, TVC_UNKNOWN);
    Changed(hwnd, State(hwnd));
    if (notify)
        NotifyTree(hwnd, TVN_ITEMEXPANDED, verb, 0, id);
    return true;
}

// Finds the item and the part of its row at a client point. Outside the client area the directions
// are combined, so a point above and to the left gives TVHT_ABOVE with TVHT_TOLEFT, and the item
// stays 0.
UINT HitTestPoint(HWND hwnd, POINT pt, ItemId& item)
{
    item = 0;
    TreeState& state = State(hwnd);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    UINT flags = 0;
    if (pt.y < 0)
        flags |= TVHT_ABOVE;
    if (pt.y >= client.bottom)
        flags |= TVHT_BELOW;
    if (pt.x < 0)
        flags |= TVHT_TOLEFT;
    if (pt.x >= client.right)
        flags |= TVHT_TORIGHT;
    if (flags != 0)
        return flags;
    const std::vector<ItemId> rows = VisibleRows(state);
    // With top 3 and rows of 16, y = 40 is 40 / 16 = 2 rows down and hits row 5.
    const int row = state.top + pt.y / ItemHeight(state);
    if (row >= static_cast<int>(rows.size()))
        return TVHT_NOWHERE;
    item = rows[static_cast<size_t>(row)];
    RowLayout layout;
    Layout(hwnd, state, item, layout);
    // Parts the row lacks have empty rectangles, which contain no point, so the tests need no
    // style checks. The label needs its x range alone, as the row was already chosen by y.
    if (PtInRect(&layout.button, pt))
        return TVHT_ONITEMBUTTON;
    if (PtInRect(&layout.stateIcon, pt))
        return TVHT_ONITEMSTATEICON;
    if (PtInRect(&layout.icon, pt))
        return TVHT_ONITEMICON;
    if (pt.x >= layout.label.left && pt.x < layout.label.right)
        return TVHT_ONITEMLABEL;
    return pt.x < layout.label.left ? TVHT_ONITEMINDENT : TVHT_ONITEMRIGHT;
}

void ToggleCheck(HWND hwnd, ItemId id)
{
    if (Node* node = Find(State(hwnd), Handle(id))) {
        const UINT image = (node->state & TVIS_STATEIMAGEMASK) >> 12;
        // State image 2 is checked and 1 is unchecked. An item without a state image, at 0,
        // becomes checked. Other state bits are kept, and the parent gets no notification from
        // here.
        node->state = (node->state & ~TVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(image == 2 ? 1 : 2);
        ::InvalidateRect(hwnd, nullptr, TRUE);
    }
}

// ---- Label editing ----

LRESULT LabelEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

// Closes the label editor and, unless cancelled, stores its text if the parent answers
// TVN_ENDLABELEDIT with a nonzero value. The result says that an edit was open, not that the text
// was kept.
bool EndLabelEdit(HWND hwnd, bool cancel)
{
    TreeState& state = State(hwnd);
    if (state.editing == 0 || !state.edit)
        return false;
    // Taken out of the state before anything else: destroying the focused field sends it
    // WM_KILLFOCUS, whose handler calls this function again. That inner call then finds no edit
    // and returns, so the parent is told once.
    const ItemId id = std::exchange(state.editing, 0);
    std::unique_ptr<CEdit> edit = std::move(state.edit);
    CString text = GetControlText(edit->m_hWnd);
    NMTVDISPINFO info;
    info.item = Describe(state, id);
    info.item.mask |= TVIF_TEXT;
    // A null text tells the parent that the edit was cancelled.
    info.item.pszText = cancel ? nullptr : const_cast<LPTSTR>(text.GetString());
    info.item.cchTextMax = text.GetLength();
    const LRESULT accepted = SendNotifyToParent(hwnd, TVN_ENDLABELEDIT, info.hdr);
    edit->DestroyWindow();
    // The item is looked up again because the parent may have deleted it during the notification.
    if (!cancel && accepted != 0)
        if (Node* node = Find(State(hwnd), Handle(id)))
            node->text = text;
    ::InvalidateRect(hwnd, nullptr, TRUE);
    return true;
}

// Subclass procedure of the edit field. Enter and the loss of focus finish the edit with its text,
// Escape finishes it without.
LRESULT LabelEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND tree = ::GetParent(edit);
    WNDPROC base = State(tree).editProc;
    switch (message) {
    case WM_GETDLGCODE:
        // Without DLGC_WANTALLKEYS a dialog's keyboard handling would take Enter and Escape before
        // the field saw them.
        return ::CallWindowProc(base, edit, message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            // The field is destroyed by this call, so the key is not passed on to it afterwards.
            EndLabelEdit(tree, wParam == VK_ESCAPE);
            return 0;
        }
        break;
    case WM_KILLFOCUS: {
        // The field handles the loss of focus first, since EndLabelEdit destroys it.
        const LRESULT result = ::CallWindowProc(base, edit, message, wParam, lParam);
        EndLabelEdit(tree, false);
        return result;
    }
    default:
        break;
    }
    return ::CallWindowProc(base, edit, message, wParam, lParam);
}

// Opens an edit field over the item's label, finishing an edit already open and keeping its text.
// It returns null when the item has no row, the parent refuses, or the field cannot be created.
// The returned object belongs to the tree's state and dies when the edit ends.
CEdit* BeginLabelEdit(HWND hwnd, ItemId id)
{
    TreeState& state = State(hwnd);
    if (state.editing != 0)
        EndLabelEdit(hwnd, false);
    RowLayout layout;
    if (Find(State(hwnd), Handle(id)) == nullptr || !Layout(hwnd, State(hwnd), id, layout))
        return nullptr;
    NMTVDISPINFO info;
    info.item = Describe(State(hwnd), id);
    // A copy, so the pointer given to the parent stays valid even if the handler changes or
    // deletes the item.
    CString text = State(hwnd).nodes.at(id).text;
    info.item.mask |= TVIF_TEXT;
    info.item.pszText = const_cast<LPTSTR>(text.GetString());
    if (SendNotifyToParent(hwnd, TVN_BEGINLABELEDIT, info.hdr) != 0 || Find(State(hwnd), Handle(id)) == nullptr)
        return nullptr;
    TreeState& after = State(hwnd);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    RECT r = layout.label;
    // Leaves room to type: a label from 10 to 60 gets a field up to max(60 + 40, 10 + 80) = 100,
    // cut at the right edge of the client area.
    r.right = std::min<LONG>(std::max<LONG>(r.right + 40, r.left + 80), client.right);
    // The edit field is subclassed before an object is attached, so that the object's default
    // processing runs through the subclass and then the field's own procedure.
    RegisterStandardControls();
    HWND field = ::CreateWindowEx(0, u"Edit", text, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, r.left, r.top,
                                  r.right - r.left, r.bottom - r.top, hwnd,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), nullptr, nullptr);
    if (field == nullptr)
        return nullptr;
    // LabelEditProc needs this value for the messages it passes on, so it is stored before the
    // field receives further messages.
    after.editProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LabelEditProc)));
    auto edit = std::make_unique<CEdit>();
    edit->Attach(field);
    edit->m_pfnSuper = LabelEditProc;
    ::SendMessage(field, WM_SETFONT, reinterpret_cast<WPARAM>(after.font), FALSE);
    ::SendMessage(field, EM_SETSEL, 0, -1);
    // Marked as editing after the field is complete, so the early returns above leave no half-open
    // edit, and before the focus moves, so a loss of focus from then on can end it.
    after.editing = id;
    after.edit = std::move(edit);
    ::SetFocus(after.edit->m_hWnd);
    return after.edit.get();
}

// Deletes an item with its children, telling the parent of each; a deleted selection moves to
// a neighbour.
bool DeleteTreeItem(HWND hwnd, ItemId id)
{
    TreeState& state = State(hwnd);
    if (Find(state, Handle(id)) == nullptr)
        return false;
    // An edit on the item or below it is cancelled first, so that the field does not outlive its
    // item.
    if (state.editing != 0 && IsDescendant(state, state.editing, id))
        EndLabelEdit(hwnd, true);
    // Chosen before the removal, while the siblings can still be read: the next one, else the
    // previous one, else the parent. Among A, B and C, deleting B leads to C and deleting C leads
    // to B; a last remaining top item leads to 0, no selection.
    ItemId successor = 0;
    if (State(hwnd).selected != 0 && IsDescendant(State(hwnd), State(hwnd).selected, id)) {
        const Node& node = State(hwnd).nodes.at(id);
        const std::vector<ItemId>& siblings = State(hwnd).nodes.at(node.parent).children;
        auto self = std::find(siblings.begin(), siblings.end(), id);
        successor = self + 1 != siblings.end() ? *(self + 1) : self != siblings.begin() ? *(self - 1) : node.parent;
    }
    std::function<void(ItemId)> remove = [&](ItemId victim) {
        if (State(hwnd).nodes.count(victim) == 0)
            return;
        // Children go before their parent, from a copy of the list, because each removal erases
        // from the original.
        const std::vector<ItemId> children = State(hwnd).nodes.at(victim).children;
        for (ItemId child : children)
            remove(child);
        // Sent while the item still exists, so the parent gets its data value and can release what
        // it points to. The handler may itself delete the item, hence the second look before
        // erasing.
        NotifyTree(hwnd, TVN_DELETEITEM, 0, victim, 0);
        TreeState& now = State(hwnd);
        if (now.nodes.count(victim) == 0)
            return;
        std::vector<ItemId>& siblings = now.nodes.at(now.nodes.at(victim).parent).children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), victim), siblings.end());
        now.nodes.erase(victim);
        if (now.selected == victim)
            now.selected = 0;
        if (now.dropTarget == victim)
            now.dropTarget = 0;
    };
    remove(id);
    // The old selection was cleared during the removal, so the parent hears of a change from no
    // item to the successor, and may have deleted the successor in the meantime.
    if (successor != 0 && State(hwnd).nodes.count(successor) != 0)
        SelectTreeItem(hwnd, successor, TVC_UNKNOWN);
    Changed(hwnd, State(hwnd));
    return true;
}

// ---- Painting ----

void PaintTree(HWND hwnd)
{
    CPaintDC paint(CWnd::FromHandle(hwnd));
    HDC dc = paint.m_hDC;
    TreeState& state = State(hwnd);
    const DWORD style = ControlStyle(hwnd);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const COLORREF background = state.background != CLR_NONE ? state.background : GetSysColor(COLOR_WINDOW);
    // WM_ERASEBKGND does nothing, so the whole client area is filled here.
    FillColour(dc, client, background);
    HFONT font = state.font != nullptr ? state.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONT boldFace{};
    GetObject(font, sizeof(LOGFONT), &boldFace);
    boldFace.lfWeight = FW_BOLD;
    // Made for this painting from the current font, so it follows a font change without being
    // stored. It is deleted at the end, after the old font is back in the device context.
    HFONT bold = CreateFontIndirect(&boldFace);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);

    NMTVCUSTOMDRAW draw;
    draw.nmcd.dwDrawStage = CDDS_PREPAINT;
    draw.nmcd.hdc = dc;
    draw.nmcd.rc = client;
    // The answer to the first stage decides whether the parent is asked about each row as well.
    const LRESULT wanted = SendNotifyToParent(hwnd, NM_CUSTOMDRAW, draw.nmcd.hdr);
    const bool focused = ::GetFocus() == hwnd;
    const std::vector<ItemId> rows = VisibleRows(State(hwnd));
    for (size_t r = static_cast<size_t>(std::max(State(hwnd).top, 0)); r < rows.size(); ++r) {
        // The custom draw handler may have changed the tree on the row before, so the state is
        // fetched for each row and rows of deleted items are skipped.
        TreeState& now = State(hwnd);
        const ItemId id = rows[r];
        if (now.nodes.count(id) == 0)
            continue;
        RowLayout layout;
        Layout(hwnd, now, id, layout);
        if (layout.row.top >= client.bottom)
            break;
        // A copy, which stays valid if the parent deletes the item while handling the item's draw
        // notification.
        const Node node = now.nodes.at(id);
        // A drop target takes the highlight from the selected item while it is set.
        const bool selected = id == (now.dropTarget != 0 ? now.dropTarget : now.selected);
        // Without the focus the selection stays hidden unless TVS_SHOWSELALWAYS is set; a drop
        // target shows either way. An unfocused highlight is drawn in the button face colour with
        // the ordinary text colour.
        const bool showSelected = selected && (focused || (style & TVS_SHOWSELALWAYS) != 0 || id == now.dropTarget);
        COLORREF text = showSelected && focused ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                        : now.textColour != CLR_NONE ? now.textColour
                                                     : GetSysColor(COLOR_WINDOWTEXT);
        COLORREF fill = showSelected ? GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE) : CLR_NONE;
        if ((wanted & CDRF_NOTIFYITEMDRAW) != 0) {
            draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
            draw.nmcd.rc = layout.row;
            draw.nmcd.dwItemSpec = id;
            draw.nmcd.uItemState = (selected ? CDIS_SELECTED : 0) | (selected && focused ? CDIS_FOCUS : 0);
            draw.nmcd.lItemlParam = node.data;
            draw.clrText = text;
            draw.clrTextBk = fill == CLR_NONE ? background : fill;
            draw.iLevel = Level(now, id);
            if ((SendNotifyToParent(hwnd, NM_CUSTOMDRAW, draw.nmcd.hdr) & CDRF_SKIPDEFAULT) != 0)
                continue;
            text = draw.clrText;
            // An unhighlighted row has no fill, yet the parent is shown the background as its
            // colour. Comparing with what was sent tells whether the parent chose another one; if
            // not, the row stays unfilled.
            if (draw.clrTextBk != (fill == CLR_NONE ? background : fill))
                fill = draw.clrTextBk;
        }
        if ((style & TVS_HASLINES) != 0 && !IsRectEmpty(&layout.button)) {
            const int cy = (layout.button.top + layout.button.bottom) / 2;
            FillSysColour(dc, RECT{layout.button.right, cy, layout.button.right + 4, cy + 1}, COLOR_BTNSHADOW);
        }
        if (!IsRectEmpty(&layout.button)) {
            FillSysColour(dc, layout.button, COLOR_WINDOW);
            FrameRect(dc, &layout.button, GetSysColorBrush(COLOR_BTNSHADOW));
            const int cx = (layout.button.left + layout.button.right) / 2, cy = (layout.button.top + layout.button.bottom) / 2;
            FillSysColour(dc, RECT{cx - 2, cy, cx + 3, cy + 1}, COLOR_WINDOWTEXT);
            // The upright stroke turns the minus into a plus while the item is collapsed.
            if ((node.state & TVIS_EXPANDED) == 0)
                FillSysColour(dc, RECT{cx, cy - 2, cx + 1, cy + 3}, COLOR_WINDOWTEXT);
        }
        if (!IsRectEmpty(&layout.stateIcon)) {
            const UINT image = (node.state & TVIS_STATEIMAGEMASK) >> 12;
            // The state image index is used as the position in the list, so 0 means no image and
            // the list's first picture is not drawn. Without a list, check boxes are drawn by
            // hand, ticked for 2.
            if (now.stateImages != nullptr && image > 0) {
                ImageList_Draw(now.stateImages, static_cast<int>(image), dc, layout.stateIcon.left, layout.stateIcon.top,
                               ILD_TRANSPARENT);
            } else if ((style & TVS_CHECKBOXES) != 0) {
                DrawCheckBox(dc, layout.stateIcon, image == 2);
            }
        }
        if (!IsRectEmpty(&layout.icon))
            ImageList_Draw(now.images, selected ? node.selectedImage : node.image, dc, layout.icon.left, layout.icon.top,
                           ILD_TRANSPARENT);
        // Full-row selection widens the highlight to the right edge, but it still begins at the
        // label and leaves the icon and indent alone.
        RECT label = (style & TVS_FULLROWSELECT) != 0 ? RECT{layout.label.left, layout.row.top, client.right, layout.row.bottom}
                                                      : layout.label;
        if (fill != CLR_NONE)
            FillColour(dc, label, fill);
        // The edit field shows the text of this item while it is being edited.
        if (id == now.editing)
            continue;
        SelectObject(dc, (node.state & TVIS_BOLD) != 0 ? bold : font);
        ::SetTextColor(dc, text);
        RECT textRect = label;
        textRect.left += kLabelPadding;
        DrawText(dc, node.text, node.text.GetLength(), &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (selected && focused)
            DrawFocusRect(dc, &label);
    }
    SelectObject(dc, oldFont);
    DeleteObject(bold);
}

// ---- Input ----

// Where a press counts as one on its item: the icon, label or state icon, or anywhere in the
// row with full-row selection.
bool PressOnItem(HWND hwnd, UINT where)
{
    const bool fullRow = (ControlStyle(hwnd) & TVS_FULLROWSELECT) != 0;
    return (where & TVHT_ONITEM) != 0 || (fullRow && (where & (TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT)) != 0);
}

// The expand button and the check box act at once; a double click on an item opens or closes it.
// Each tells the parent first, which may take the click for itself.
bool ClickAtOnce(HWND hwnd, POINT pt, bool doubleClick)
{
    ItemId id = 0;
    const UINT where = HitTestPoint(hwnd, pt, id);
    const bool button = id != 0 && where == TVHT_ONITEMBUTTON;
    const bool check = id != 0 && where == TVHT_ONITEMSTATEICON && (ControlStyle(hwnd) & TVS_CHECKBOXES) != 0;
    if (!doubleClick && !button && !check)
        return false;
    if (SendNotifyToParent(hwnd, doubleClick ? NM_DBLCLK : NM_CLICK) != 0 || !::IsWindow(hwnd) ||
        State(hwnd).nodes.count(id) == 0)
        return true;
    // A double click on a check box toggles it a second time, after its first press did. On the
    // expand button the first press already acted, so the double click leaves the item as it is.
    if (check)
        ToggleCheck(hwnd, id);
    else if (button ? !doubleClick : PressOnItem(hwnd, where))
        ExpandItem(hwnd, id, TVE_TOGGLE, true);
    return true;
}

// Gives the drop highlight back to the item that had it before a right press took it over.
void GiveBackDropHighlight(HWND hwnd, ItemId pressed)
{
    TreeState& state = State(hwnd);
    // If the parent has moved the highlight elsewhere meanwhile, it is left there. A former target
    // that has been deleted gives no highlight.
    if (pressed == 0 || state.dropTarget != pressed)
        return;
    state.dropTarget = state.nodes.count(state.dropBeforePress) != 0 ? state.dropBeforePress : 0;
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

// Ends the wait of a press without acting on it; the drop highlight a right press took is kept
// for the caller to give back.
void EndPress(HWND hwnd)
{
    TreeState& state = State(hwnd);
    // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED, which would
    // otherwise treat the press as broken off and give the highlight back too early for a right
    // click.
    if (!std::exchange(state.pressing, false))
        return;
    if (::GetCapture() == hwnd)
        ::ReleaseCapture();
}

// A press waits, with the mouse captured, to see whether it becomes a click or a drag. A right
// press on an item highlights it as a drop target meanwhile.
void BeginPress(HWND hwnd, POINT pt, bool right)
{
    ItemId id = 0;
    const UINT where = HitTestPoint(hwnd, pt, id);
    if (!::IsWindow(hwnd))
        return;
    TreeState& state = State(hwnd);
    state.pressing = true;
    state.pressedRight = right;
    // A press beside an item is still tracked, with 0, so that its release is reported as a click.
    state.pressed = id != 0 && PressOnItem(hwnd, where) ? id : 0;
    state.pressedAt = pt;
    if (right && state.pressed != 0) {
        state.dropBeforePress = state.dropTarget;
        state.dropTarget = state.pressed;
        ::InvalidateRect(hwnd, nullptr, TRUE);
    }
    ::SetCapture(hwnd);
}

// Once the mouse leaves the drag rectangle around a press on an item, the parent hears that a
// drag begins, with the item and the point pressed; the selection stays as it was.
void MovedWhilePressed(HWND hwnd, WPARAM keys, POINT pt)
{
    TreeState& state = State(hwnd);
    if (!state.pressing)
        return;
    const bool right = state.pressedRight;
    const ItemId id = state.pressed;
    // The button is no longer down although no release arrived here, so the press is dropped
    // without a click.
    if ((keys & (right ? MK_RBUTTON : MK_LBUTTON)) == 0) {
        EndPress(hwnd); // the release went elsewhere
        if (right)
            GiveBackDropHighlight(hwnd, id);
        return;
    }
    // With a drag width of 4, moves of up to 2 pixels to either side are still a click and a third
    // one starts the drag. Leaving the range in one direction is enough.
    if (std::abs(pt.x - state.pressedAt.x) <= GetSystemMetrics(SM_CXDRAG) / 2 &&
        std::abs(pt.y - state.pressedAt.y) <= GetSystemMetrics(SM_CYDRAG) / 2)
        return;
    if (id == 0 || (ControlStyle(hwnd) & TVS_DISABLEDRAGDROP) != 0)
        return; // nothing to drag: the release is still a click
    // Copied before the press ends; the parent gets the point where the button went down, not
    // where the threshold was crossed.
    const POINT at = state.pressedAt;
    EndPress(hwnd);
    if (right)
        GiveBackDropHighlight(hwnd, id);
    if (!::IsWindow(hwnd) || State(hwnd).nodes.count(id) == 0)
        return;
    NMTREEVIEW drag;
    drag.itemNew = Describe(State(hwnd), id);
    drag.ptDrag = at;
    SendNotifyToParent(hwnd, right ? TVN_BEGINRDRAG : TVN_BEGINDRAG, drag.hdr);
}

// A left release that ends a press without a drag: the parent hears the click, then the item
// pressed is selected unless the parent took the click.
void LeftReleased(HWND hwnd)
{
    TreeState& state = State(hwnd);
    if (!state.pressing || state.pressedRight)
        return;
    const ItemId id = state.pressed;
    EndPress(hwnd);
    // The parent's handler may destroy the window or delete the item, so both are tested before
    // selecting. A press beside the items leaves the selection alone.
    if (SendNotifyToParent(hwnd, NM_CLICK) != 0 || !::IsWindow(hwnd))
        return;
    if (id != 0 && State(hwnd).nodes.count(id) != 0)
        SelectTreeItem(hwnd, id, TVC_BYMOUSE);
}

// A right release that ends a press without a drag: NM_RCLICK while the item is still
// highlighted, and WM_CONTEXTMENU when the parent did not answer it.
void RightReleased(HWND hwnd, POINT pt)
{
    TreeState& state = State(hwnd);
    if (!state.pressing || !state.pressedRight)
        return;
    const ItemId id = state.pressed;
    EndPress(hwnd);
    // Set before the parent is told, so the host's own WM_CONTEXTMENU for this click is recognised
    // later and dropped.
    state.rightClicked = true;
    const bool answered = SendNotifyToParent(hwnd, NM_RCLICK) != 0;
    if (!::IsWindow(hwnd))
        return;
    if (!answered) {
        POINT screen = pt;
        ::ClientToScreen(hwnd, &screen);
        // Marks the message sent next as the tree's own, so that it reaches the default processing
        // and through it the parent. The send is synchronous, so the highlight stays until the
        // parent's handler returns.
        State(hwnd).sendingContextMenu = true;
        ::SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(screen.x, screen.y));
        if (!::IsWindow(hwnd))
            return;
    }
    GiveBackDropHighlight(hwnd, id);
}

// Tells the parent of the key and then acts on it, whatever the parent answers. In a tree without
// rows nothing more happens, which includes NM_RETURN for Enter.
void KeyInTree(HWND hwnd, WPARAM key)
{
    NMTVKEYDOWN down;
    down.wVKey = static_cast<WORD>(key);
    SendNotifyToParent(hwnd, TVN_KEYDOWN, down.hdr);
    TreeState& state = State(hwnd);
    const std::vector<ItemId> rows = VisibleRows(state);
    if (rows.empty())
        return;
    const int current = state.selected != 0 ? RowOf(state, state.selected) : -1;
    const int last = static_cast<int>(rows.size()) - 1;
    const int page = PageRows(hwnd, state);
    // Clamping makes the edges stop: Up on the first row stays there. With no selection current is
    // -1, so Down gives row 0 and Up, at -2, also ends at row 0.
    auto go = [&](int row) { SelectTreeItem(hwnd, rows[static_cast<size_t>(std::clamp(row, 0, last))], TVC_BYKEYBOARD); };
    const Node* node = Find(state, Handle(state.selected));
    switch (key) {
    case VK_UP: go(current - 1); break;
    case VK_DOWN: go(current + 1); break;
    case VK_HOME: go(0); break;
    case VK_END: go(last); break;
    // A page step overlaps by one row: with a page of 10, row 25 goes to 16, and Page Down from
    // there returns to 25.
    case VK_PRIOR: go(current - page + 1); break;
    case VK_NEXT: go(current + page - 1); break;
    // Left closes an open item and otherwise goes to the parent; Right opens a closed one and
    // otherwise goes to the first child. Repeated presses so walk up or down the tree.
    case VK_LEFT:
        if (node != nullptr && (node->state & TVIS_EXPANDED) != 0)
            ExpandItem(hwnd, state.selected, TVE_COLLAPSE, true);
        else if (node != nullptr && node->parent != 0)
            SelectTreeItem(hwnd, node->parent, TVC_BYKEYBOARD);
        break;
    case VK_RIGHT:
        if (node != nullptr && (node->state & TVIS_EXPANDED) == 0 && HasChildren(*node))
            ExpandItem(hwnd, state.selected, TVE_EXPAND, true);
        else if (node != nullptr && !node->children.empty())
            SelectTreeItem(hwnd, node->children.front(), TVC_BYKEYBOARD);
        break;
    case VK_ADD:
        if (node != nullptr)
            ExpandItem(hwnd, state.selected, TVE_EXPAND, true);
        break;
    case VK_SUBTRACT:
        if (node != nullptr)
            ExpandItem(hwnd, state.selected, TVE_COLLAPSE, true);
        break;
    case VK_SPACE:
        if (node != nullptr && (ControlStyle(hwnd) & TVS_CHECKBOXES) != 0)
            ToggleCheck(hwnd, state.selected);
        break;
    case VK_F2:
        if (node != nullptr && (ControlStyle(hwnd) & TVS_EDITLABELS) != 0)
            BeginLabelEdit(hwnd, state.selected);
        break;
    case VK_RETURN: SendNotifyToParent(hwnd, NM_RETURN); break;
    default: break;
    }
}

// Moves the view by rows, downwards when positive. The sum may go out of range, as Changed clamps
// it before the scroll bar is set.
void Scroll(HWND hwnd, int rows)
{
    TreeState& state = State(hwnd);
    state.top += rows;
    Changed(hwnd, state);
}

// Window procedure of the tree. Cases that return have replaced the default processing; those that
// break go on to DefWindowProc.
LRESULT TreeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Meaningful for the mouse messages that use it; for the others lParam holds something else
    // and pt is ignored.
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
        State(hwnd).font = reinterpret_cast<HFONT>(wParam);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(State(hwnd).font);
    case WM_SIZE: UpdateScrollBar(hwnd, State(hwnd)); break;
    case WM_PAINT: PaintTree(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        ::InvalidateRect(hwnd, nullptr, TRUE);
        SendNotifyToParent(hwnd, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        const bool right = message == WM_RBUTTONDOWN;
        // Read before EndPress, for a press whose release did not arrive: a new press drops it and
        // gives back the highlight a right press had taken.
        const ItemId lastPressed = State(hwnd).pressed;
        const bool lastRight = State(hwnd).pressing && State(hwnd).pressedRight;
        EndPress(hwnd);
        if (lastRight)
            GiveBackDropHighlight(hwnd, lastPressed);
        State(hwnd).rightClicked = false;
        ::SetFocus(hwnd);
        // Taking the focus ends an open label edit and runs the parent's handlers, so the window
        // is tested before and after ClickAtOnce. A right press waits for its release without
        // trying the button or the check box.
        if (::IsWindow(hwnd) && (right || !ClickAtOnce(hwnd, pt, false)) && ::IsWindow(hwnd))
            BeginPress(hwnd, pt, right);
        return 0;
    }
    case WM_LBUTTONDBLCLK: ClickAtOnce(hwnd, pt, true); return 0;
    case WM_MOUSEMOVE: MovedWhilePressed(hwnd, wParam, pt); break;
    case WM_LBUTTONUP: LeftReleased(hwnd); return 0;
    case WM_RBUTTONUP: RightReleased(hwnd, pt); return 0;
    case WM_CONTEXTMENU: {
        // The host asks for a menu after every right click, which the tree has already dealt with.
        TreeState& state = State(hwnd);
        // The first one while the tree sends its own is that one.
        if (!std::exchange(state.sendingContextMenu, false) && lParam != static_cast<LPARAM>(-1) &&
            std::exchange(state.rightClicked, false))
            return 0;
        break;
    }
    // Another window took the capture during a press, so no click or drag can follow. EndPress
    // clears pressing beforehand, so its own release of the capture does nothing here.
    case WM_CAPTURECHANGED:
        if (State(hwnd).pressing) {
            const ItemId id = State(hwnd).pressed;
            const bool right = State(hwnd).pressedRight;
            State(hwnd).pressing = false;
            if (right)
                GiveBackDropHighlight(hwnd, id);
        }
        break;
    case WM_KEYDOWN: KeyInTree(hwnd, wParam); return 0;
    // Three rows per message in the direction turned, whatever the size of the delta.
    case WM_MOUSEWHEEL: Scroll(hwnd, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -3 : 3); return 0;
    case WM_VSCROLL: {
        const int page = PageRows(hwnd, State(hwnd));
        switch (LOWORD(wParam)) {
        case SB_LINEUP: Scroll(hwnd, -1); break;
        case SB_LINEDOWN: Scroll(hwnd, 1); break;
        case SB_PAGEUP: Scroll(hwnd, -page); break;
        case SB_PAGEDOWN: Scroll(hwnd, page); break;
        case SB_THUMBTRACK:
        // The scroll bar gives an absolute position, so the current top is subtracted to get the
        // distance Scroll expects.
        case SB_THUMBPOSITION: Scroll(hwnd, static_cast<int>(HIWORD(wParam)) - State(hwnd).top); break;
        case SB_TOP: Scroll(hwnd, -State(hwnd).top); break;
        case SB_BOTTOM: Scroll(hwnd, static_cast<int>(kMaxItems)); break;
        default: break;
        }
        return 0;
    }
    // The last message a window receives; the state is dropped here so that a later window given
    // the same handle does not inherit it.
    case WM_NCDESTROY:
        g_states.Forget(hwnd);
        break;
    default: break;
    }
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

HWND Self(const CWnd* wnd) { return wnd->m_hWnd; }

} // namespace

// Hands out the window procedure, which is otherwise local to this source because of the unnamed
// namespace.
WNDPROC GetTreeViewProc() { return TreeProc; }

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, u"SysTreeView32", u"", dwStyle | WS_CHILD, 0, rect, pParentWnd, nID);
}

HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT insert)
{
    if (insert == nullptr)
        return nullptr;
    TreeState& state = State(Self(this));
    const ItemId parent = insert->hParent == nullptr || insert->hParent == TVI_ROOT ? 0 : Id(insert->hParent);
    // nodes includes the hidden root, so exactly kMaxItems items fit. A parent that is unknown or
    // has been deleted makes the insertion fail.
    if (state.nodes.size() > kMaxItems || state.nodes.count(parent) == 0)
        return nullptr;
    Node node;
    const TVITEM& item = insert->item;
    node.parent = parent;
    // Text on request is not fetched: an item inserted with LPSTR_TEXTCALLBACK starts with an
    // empty text.
    if ((item.mask & TVIF_TEXT) != 0 && item.pszText != nullptr && item.pszText != LPSTR_TEXTCALLBACK)
        node.text = item.pszText;
    if ((item.mask & TVIF_IMAGE) != 0)
        node.image = item.iImage;
    // Without an image of its own for the selected state, the item keeps its normal one when
    // selected.
    node.selectedImage = (item.mask & TVIF_SELECTEDIMAGE) != 0 ? item.iSelectedImage : node.image;
    if ((item.mask & TVIF_STATE) != 0)
        node.state = item.state & item.stateMask & ~TVIS_SELECTED;
    // Gives a new item an unchecked box unless the caller chose a state image.
    if ((GetStyle() & TVS_CHECKBOXES) != 0 && (node.state & TVIS_STATEIMAGEMASK) == 0)
        node.state |= INDEXTOSTATEIMAGEMASK(1);
    if ((item.mask & TVIF_PARAM) != 0)
        node.data = item.lParam;
    if ((item.mask & TVIF_CHILDREN) != 0)
        node.childrenHint = item.cChildren;
    std::vector<ItemId>& siblings = state.nodes.at(parent).children;
    auto at = siblings.end();
    if (insert->hInsertAfter == TVI_FIRST) {
        at = siblings.begin();
    } else if (insert->hInsertAfter == TVI_SORT) {
        // Goes before the first sibling with a greater text, ignoring case: "b" lands between "a"
        // and "c", and behind an equal "B". This gives sorted order if the siblings were sorted
        // already.
        at = std::find_if(siblings.begin(), siblings.end(),
                          [&](ItemId other) { return state.nodes.at(other).text.CompareNoCase(node.text) > 0; });
    } else if (insert->hInsertAfter != TVI_LAST && insert->hInsertAfter != nullptr) {
        auto after = std::find(siblings.begin(), siblings.end(), Id(insert->hInsertAfter));
        // An unknown sibling, or one under another parent, leaves the position at the end.
        if (after != siblings.end())
            at = after + 1;
    }
    const ItemId id = state.next++;
    // The id is in the parent's list before its node exists. Both must be in place before Changed,
    // which looks up the node of each visible child.
    siblings.insert(at, id);
    state.nodes.emplace(id, std::move(node));
    Changed(Self(this), state);
    return Handle(id);
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCT insert;
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    insert.item.mask = nMask;
    insert.item.pszText = const_cast<LPTSTR>(lpszItem);
    insert.item.iImage = nImage;
    insert.item.iSelectedImage = nSelectedImage;
    insert.item.state = nState;
    insert.item.stateMask = nStateMask;
    insert.item.lParam = lParam;
    return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                      hInsertAfter);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem)
{
    // A null handle deletes the whole tree, just as TVI_ROOT does, so callers should check a
    // handle they got from a failed search.
    if (hItem == TVI_ROOT || hItem == nullptr)
        return DeleteAllItems();
    return DeleteTreeItem(Self(this), Id(hItem)) ? TRUE : FALSE;
}

BOOL CTreeCtrl::DeleteAllItems()
{
    HWND hwnd = Self(this);
    std::vector<ItemId> roots = State(hwnd).nodes.at(0).children;
    // Cleared without a notification, so the deletions do not pass the selection from one
    // neighbour to the next. The parent still hears TVN_DELETEITEM for the items.
    State(hwnd).selected = 0;
    for (ItemId root : roots)
        DeleteItem(Handle(root));
    State(hwnd).top = 0;
    Changed(hwnd, State(hwnd));
    return TRUE;
}

BOOL CTreeCtrl::GetItem(TVITEM* pItem) const
{
    if (pItem == nullptr)
        return FALSE;
    TreeState& state = State(Self(this));
    const Node* node = Find(state, pItem->hItem);
    if (node == nullptr)
        return FALSE;
    if ((pItem->mask & TVIF_TEXT) != 0 && pItem->pszText != nullptr && pItem->cchTextMax > 0) {
        // cchTextMax includes the terminating zero: a buffer of 5 receives "Fold" from "Folder".
        const int count = std::min(node->text.GetLength(), pItem->cchTextMax - 1);
        std::copy_n(node->text.GetString(), count, pItem->pszText);
        pItem->pszText[count] = 0;
    }
    if ((pItem->mask & TVIF_IMAGE) != 0)
        pItem->iImage = node->image;
    if ((pItem->mask & TVIF_SELECTEDIMAGE) != 0)
        pItem->iSelectedImage = node->selectedImage;
    // Selection and drop highlight are added from the tree's state, then the result is cut to the
    // bits asked for, so a stateMask of 0 gives 0.
    if ((pItem->mask & TVIF_STATE) != 0)
        pItem->state = (node->state | (Id(pItem->hItem) == state.selected ? TVIS_SELECTED : 0) |
                        (Id(pItem->hItem) == state.dropTarget ? TVIS_DROPHILITED : 0)) &
                       pItem->stateMask;
    if ((pItem->mask & TVIF_PARAM) != 0)
        pItem->lParam = node->data;
    // Real children outrank the hint; the hint, which may be I_CHILDRENCALLBACK, is reported while
    // there are none.
    if ((pItem->mask & TVIF_CHILDREN) != 0)
        pItem->cChildren = node->children.empty() ? node->childrenHint : 1;
    return TRUE;
}

BOOL CTreeCtrl::SetItem(TVITEM* pItem)
{
    if (pItem == nullptr)
        return FALSE;
    Node* node = Find(State(Self(this)), pItem->hItem);
    if (node == nullptr)
        return FALSE;
    if ((pItem->mask & TVIF_TEXT) != 0 && pItem->pszText != nullptr && pItem->pszText != LPSTR_TEXTCALLBACK)
        node->text = pItem->pszText;
    if ((pItem->mask & TVIF_IMAGE) != 0)
        node->image = pItem->iImage;
    if ((pItem->mask & TVIF_SELECTEDIMAGE) != 0)
        node->selectedImage = pItem->iSelectedImage;
    if ((pItem->mask & TVIF_STATE) != 0) {
        // Bits outside the mask are kept. The selected bit is left out and handled at the end,
        // through the normal selection change. Setting it there selects the item; clearing it does
        // not deselect.
        const UINT mask = pItem->stateMask & ~TVIS_SELECTED;
        node->state = (node->state & ~mask) | (pItem->state & mask);
    }
    if ((pItem->mask & TVIF_PARAM) != 0)
        node->data = pItem->lParam;
    if ((pItem->mask & TVIF_CHILDREN) != 0)
        node->childrenHint = pItem->cChildren;
    Changed(Self(this), State(Self(this)));
    if ((pItem->mask & TVIF_STATE) != 0 && (pItem->stateMask & TVIS_SELECTED) != 0 && (pItem->state & TVIS_SELECTED) != 0)
        SelectTreeItem(Self(this), Id(pItem->hItem), TVC_UNKNOWN);
    return TRUE;
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    const Node* node = Find(State(Self(this)), hItem);
    return node != nullptr ? node->text : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    // A null text leaves the old one in place and still succeeds for an existing item, because
    // SetItem skips null pointers.
    TVITEM item;
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    return SetItem(&item);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    const Node* node = Find(State(Self(this)), hItem);
    if (node == nullptr)
        return FALSE;
    nImage = node->image;
    nSelectedImage = node->selectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    TVITEM item;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hItem;
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    return SetItem(&item);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    const Node* node = Find(State(Self(this)), hItem);
    return node != nullptr ? static_cast<DWORD_PTR>(node->data) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    Node* node = Find(State(Self(this)), hItem);
    if (node == nullptr)
        return FALSE;
    // Written directly, with no repaint or layout, since the value is not shown.
    node->data = static_cast<LPARAM>(dwData);
    return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    TVITEM item;
    item.mask = TVIF_STATE;
    item.hItem = hItem;
    item.stateMask = nStateMask;
    // 0 also stands for an item that does not exist.
    return GetItem(&item) ? item.state : 0;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    TVITEM item;
    item.mask = TVIF_STATE;
    item.hItem = hItem;
    item.state = nState;
    item.stateMask = nStateMask;
    return SetItem(&item);
}

BOOL CTreeCtrl::GetCheck(HTREEITEM hItem) const
{
    return (GetItemState(hItem, TVIS_STATEIMAGEMASK) >> 12) == 2 ? TRUE : FALSE;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM hItem, BOOL fCheck)
{
    return SetItemState(hItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), TVIS_STATEIMAGEMASK);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    const Node* node = Find(State(Self(this)), hItem);
    return node != nullptr && HasChildren(*node) ? TRUE : FALSE;
}

UINT CTreeCtrl::GetCount() const
{
    // The hidden root is not counted; items under collapsed parents are.
    return static_cast<UINT>(State(Self(this)).nodes.size() - 1);
}

UINT CTreeCtrl::GetVisibleCount() const
{
    // The number of whole rows that fit in the window, which may be more than the tree has.
    return static_cast<UINT>(PageRows(Self(this), State(Self(this))));
}

// Answers with null when there is no such neighbour, because id 0 turns into a null handle.
// Searching from an unknown item gives null as well.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const
{
    TreeState& state = State(Self(this));
    const Node* node = Find(state, hItem);
    // The rows are costly to build, so the codes for plain relations, which come before
    // TVGN_FIRSTVISIBLE, go without them.
    const std::vector<ItemId> rows = nCode >= TVGN_FIRSTVISIBLE ? VisibleRows(state) : std::vector<ItemId>();
    auto sibling = [&](int step) -> ItemId {
        if (node == nullptr)
            return 0;
        const std::vector<ItemId>& siblings = state.nodes.at(node->parent).children;
        const auto self = std::find(siblings.begin(), siblings.end(), Id(hItem)) - siblings.begin();
        const auto other = self + step;
        return other >= 0 && other < static_cast<long>(siblings.size()) ? siblings[static_cast<size_t>(other)] : 0;
    };
    auto visible = [&](int step) -> ItemId {
        // Visible here means having a row: the neighbour may lie outside the scrolled view.
        auto self = std::find(rows.begin(), rows.end(), Id(hItem));
        if (self == rows.end())
            return 0;
        const auto other = (self - rows.begin()) + step;
        return other >= 0 && other < static_cast<long>(rows.size()) ? rows[static_cast<size_t>(other)] : 0;
    };
    switch (nCode) {
    case TVGN_ROOT: return Handle(state.nodes.at(0).children.empty() ? 0 : state.nodes.at(0).children.front());
    case TVGN_NEXT: return Handle(sibling(1));
    case TVGN_PREVIOUS: return Handle(sibling(-1));
    case TVGN_PARENT: return Handle(node != nullptr ? node->parent : 0);
    case TVGN_CHILD: {
        // A null handle or TVI_ROOT asks for the first top item. For an unknown handle rows is
        // just a vector to bind the reference to, and the line below returns null.
        const std::vector<ItemId>& children =
            hItem == nullptr || hItem == TVI_ROOT ? state.nodes.at(0).children : node != nullptr ? node->children : rows;
        return Handle(children.empty() || (node == nullptr && hItem != nullptr && hItem != TVI_ROOT) ? 0 : children.front());
    }
    case TVGN_FIRSTVISIBLE:
        return Handle(state.top < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(state.top)] : 0);
    case TVGN_NEXTVISIBLE: return Handle(visible(1));
    case TVGN_PREVIOUSVISIBLE: return Handle(visible(-1));
    case TVGN_LASTVISIBLE: return Handle(rows.empty() ? 0 : rows.back());
    case TVGN_DROPHILITE: return Handle(state.dropTarget);
    case TVGN_CARET: return Handle(state.selected);
    default: return nullptr;
    }
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    // Changes made by the program are not announced: the parent gets no TVN_ITEMEXPANDING or
    // TVN_ITEMEXPANDED from this call.
    return ExpandItem(Self(this), Id(hItem), nCode, false) ? TRUE : FALSE;
}

BOOL CTreeCtrl::Select(HTREEITEM hItem, UINT nCode)
{
    HWND hwnd = Self(this);
    TreeState& state = State(hwnd);
    // Null is accepted: it clears the selection or the drop highlight, and for TVGN_FIRSTVISIBLE
    // scrolls to the top.
    if (hItem != nullptr && Find(state, hItem) == nullptr)
        return FALSE;
    switch (nCode) {
    case TVGN_CARET: return SelectTreeItem(hwnd, Id(hItem), TVC_UNKNOWN) ? TRUE : FALSE;
    case TVGN_DROPHILITE:
        state.dropTarget = Id(hItem);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TVGN_FIRSTVISIBLE: {
        EnsureVisible(hItem);
        TreeState& now = State(hwnd);
        // Changed may lower this again: with 50 rows and a page of 10, asking for row 45 ends with
        // top at 40, and the item is in view but not first.
        now.top = std::max(RowOf(now, Id(hItem)), 0);
        Changed(hwnd, now);
        return TRUE;
    }
    default: return FALSE;
    }
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem)
{
    HWND hwnd = Self(this);
    const Node* node = Find(State(hwnd), hItem);
    if (node == nullptr)
        return FALSE;
    std::vector<ItemId> ancestors;
    // Collected before expanding, since the parent's handlers may change the tree while the loop
    // below runs. That loop goes from the outermost ancestor inwards and skips those deleted
    // meanwhile.
    for (ItemId p = node->parent; p != 0; p = State(hwnd).nodes.at(p).parent)
        ancestors.push_back(p);
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
        if (State(hwnd).nodes.count(*it) != 0 && (State(hwnd).nodes.at(*it).state & TVIS_EXPANDED) == 0)
            ExpandItem(hwnd, *it, TVE_EXPAND, true);
    ScrollTo(hwnd, State(hwnd), Id(hItem));
    // FALSE when the item still has no row, for example because the parent refused to expand one
    // of its ancestors.
    return RowOf(State(hwnd), Id(hItem)) >= 0 ? TRUE : FALSE;
}

BOOL CTreeCtrl::SortChildren(HTREEITEM hItem)
{
    TreeState& state = State(Self(this));
    const ItemId parent = hItem == nullptr || hItem == TVI_ROOT ? 0 : Id(hItem);
    if (state.nodes.count(parent) == 0)
        return FALSE;
    std::vector<ItemId>& children = state.nodes.at(parent).children;
    // Sorts the direct children and not the levels below. Texts equal without regard to case keep
    // their order, as the sort is stable.
    std::stable_sort(children.begin(), children.end(), [&](ItemId a, ItemId b) {
        return state.nodes.at(a).text.CompareNoCase(state.nodes.at(b).text) < 0;
    });
    Changed(Self(this), state);
    return TRUE;
}

BOOL CTreeCtrl::SortChildrenCB(LPTVSORTCB pSort)
{
    if (pSort == nullptr || pSort->lpfnCompare == nullptr)
        return FALSE;
    TreeState& state = State(Self(this));
    const ItemId parent = pSort->hParent == nullptr || pSort->hParent == TVI_ROOT ? 0 : Id(pSort->hParent);
    if (state.nodes.count(parent) == 0)
        return FALSE;
    std::vector<ItemId> children = state.nodes.at(parent).children;
    // The caller's function compares the data values of the items, not their handles. The pairs
    // are sorted apart from the tree, so a comparison that changes the tree does not disturb the
    // vector being sorted.
    std::vector<std::pair<LPARAM, ItemId>> keyed;
    for (ItemId child : children)
        keyed.emplace_back(state.nodes.at(child).data, child);
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        return pSort->lpfnCompare(a.first, b.first, pSort->lParam) < 0;
    });
    TreeState& after = State(Self(this));
    if (after.nodes.count(parent) == 0)
        return FALSE;
    std::vector<ItemId>& target = after.nodes.at(parent).children;
    target.clear();
    for (const auto& [data, child] : keyed)
        if (after.nodes.count(child) != 0)
            target.push_back(child);
    Changed(Self(this), after);
    return TRUE;
}

// Draws the item's icon and label into a new image list with a single image. The caller owns the
// returned list and must delete it; null means the item has no row or a step failed.
CImageList* CTreeCtrl::CreateDragImage(HTREEITEM hItem)
{
    HWND hwnd = Self(this);
    TreeState& state = State(hwnd);
    RowLayout layout;
    const Node* node = Find(state, hItem);
    if (node == nullptr || !Layout(hwnd, state, Id(hItem), layout))
        return nullptr;
    // The icon and the label on the window's colour, which the list then takes as transparent.
    const int left = IsRectEmpty(&layout.icon) ? layout.label.left : layout.icon.left;
    // A label wider than any screen is cut; the image stays a sane size.
    const int width = std::clamp<int>(layout.label.right - left, 1, 4096);
    const int height = std::max<int>(layout.row.bottom - layout.row.top, 1);
    const COLORREF background = state.background != CLR_NONE ? state.background : GetSysColor(COLOR_WINDOW);
    BITMAPINFO info{};
    // A negative height makes the rows run from the top down.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr)
        return nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    FillColour(dc, RECT{0, 0, width, height}, background);
    if (!IsRectEmpty(&layout.icon))
        ImageList_Draw(state.images, node->image, dc, layout.icon.left - left, layout.icon.top - layout.row.top,
                       ILD_TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, state.font != nullptr ? state.font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, state.textColour != CLR_NONE ? state.textColour : GetSysColor(COLOR_WINDOWTEXT));
    // Positions are moved from the window to the bitmap: with the icon at 38 and the label at 55,
    // the text starts at 55 - 38 + 3 = 20.
    RECT text{layout.label.left - left + kLabelPadding, 0, width, height};
    DrawText(dc, node->text, node->text.GetLength(), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    // The bitmap has to leave the device context before the image list can take it in.
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    auto list = std::make_unique<CImageList>();
    const bool made = list->Create(width, height, ILC_COLOR32 | ILC_MASK, 1, 0) &&
                      ImageList_AddMasked(list->m_hImageList, bitmap, background) == 0;
    DeleteObject(bitmap);
    return made ? list.release() : nullptr;
}

HTREEITEM CTreeCtrl::HitTest(POINT pt, UINT* pFlags) const
{
    ItemId id = 0;
    const UINT flags = HitTestPoint(Self(this), pt, id);
    if (pFlags != nullptr)
        *pFlags = flags;
    return Handle(id);
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* pHitTestInfo) const
{
    if (pHitTestInfo == nullptr)
        return nullptr;
    pHitTestInfo->hItem = HitTest(pHitTestInfo->pt, &pHitTestInfo->flags);
    return pHitTestInfo->hItem;
}

// Gives client coordinates, which lie outside the window for an item scrolled away. It fails for
// an item under a collapsed ancestor.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    RowLayout layout;
    if (lpRect == nullptr || Find(State(Self(this)), hItem) == nullptr || !Layout(Self(this), State(Self(this)), Id(hItem), layout))
        return FALSE;
    *lpRect = bTextOnly ? layout.label : layout.row;
    return TRUE;
}

CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem)
{
    return BeginLabelEdit(Self(this), Id(hItem));
}

CEdit* CTreeCtrl::GetEditControl() const
{
    // Null while no label is being edited. The object belongs to the tree and is destroyed when
    // the edit ends.
    return State(Self(this)).edit.get();
}

BOOL CTreeCtrl::EndEditLabelNow(BOOL fCancelWithoutSave)
{
    return EndLabelEdit(Self(this), fCancelWithoutSave != FALSE) ? TRUE : FALSE;
}

// Replaces one of the two lists and returns the previous object. The tree owns neither, so a list
// must outlive its use here. The handle is read at this call, so a list that gets a new handle
// later must be set again.
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    TreeState& state = State(Self(this));
    const bool stateList = nImageListType == TVSIL_STATE;
    CImageList*& object = stateList ? state.stateImageObject : state.imageObject;
    CImageList* before = std::exchange(object, pImageList);
    (stateList ? state.stateImages : state.images) = pImageList != nullptr ? pImageList->m_hImageList : nullptr;
    Changed(Self(this), state);
    return before;
}

CImageList* CTreeCtrl::GetImageList(int nImageListType) const
{
    const TreeState& state = State(Self(this));
    return nImageListType == TVSIL_STATE ? state.stateImageObject : state.imageObject;
}

UINT CTreeCtrl::GetIndent() const { return static_cast<UINT>(State(Self(this)).indent); }

void CTreeCtrl::SetIndent(UINT nIndent)
{
    // Rows keep their height and number, so a repaint is enough and the scroll bar stays as it is.
    State(Self(this)).indent = std::clamp(static_cast<int>(nIndent), 4, 255);
    Invalidate();
}

SHORT CTreeCtrl::GetItemHeight() const { return static_cast<SHORT>(ItemHeight(State(Self(this)))); }

SHORT CTreeCtrl::SetItemHeight(SHORT cyHeight)
{
    TreeState& state = State(Self(this));
    // The height in effect is returned, even if it was derived from the icons, so passing it back
    // later fixes that height. A value of 0 or less returns to the derived height, and 300 is cut
    // to 255.
    const SHORT before = static_cast<SHORT>(ItemHeight(state));
    state.itemHeight = cyHeight <= 0 ? 0 : std::min<int>(cyHeight, 255);
    Changed(Self(this), state);
    return before;
}

COLORREF CTreeCtrl::SetBkColor(COLORREF clr)
{
    Invalidate();
    // Returns the colour set before, which is CLR_NONE if there was none; passing CLR_NONE goes
    // back to the system colour. Invalidating first does no harm, as the painting comes with a
    // later message.
    return std::exchange(State(Self(this)).background, clr);
}

COLORREF CTreeCtrl::SetTextColor(COLORREF clr)
{
    Invalidate();
    return std::exchange(State(Self(this)).textColour, clr);
}
