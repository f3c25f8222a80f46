// The combo box's drop-down list: a popup window under the box that reads the items from the
// combo box, follows the mouse, and ends with a choice or a cancel.
#include "platform/uihost/controls/ComboDropDown.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/MessageQueue.h"
#include "platform/uihost/controls/CommonControls.h"
#include "platform/uihost/controls/ControlState.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/controls/ListControls.h"
#include "platform/uihost/controls/OwnerDraw.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/ThinEdge.h"

namespace {

// The popup's height, the scroll limits and the rectangle reported for a closed list are all
// worked out from this count, so they agree as long as each uses it.
constexpr int kVisibleItems = 8;

// One per combo box. A null popup means the list is closed, and top is the index of the first row
// shown.
struct DropDownState {
    HWND popup = nullptr;
    int top = 0;
    int hot = -1; // the item under the mouse; -1 follows the selection
};

ControlStateTable<DropDownState> g_states;
std::map<HWND, HWND> g_owners; // popup to combo box, on the GUI thread only

int Count(HWND combo) { return static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0)); }
// The list's rows are all as high as the first (an owner-drawn box measures its items).
int RowHeight(HWND combo)
{
    const LRESULT height = ::SendMessage(combo, CB_GETITEMHEIGHT, 0, 0);
    // An error reply (CB_ERR is -1) or an odd height falls back to 16. The result is never 0,
    // which matters because ItemAt divides by it.
    return height >= 1 && height <= 255 ? static_cast<int>(height) : 16;
}
int Selection(HWND combo) { return static_cast<int>(::SendMessage(combo, CB_GETCURSEL, 0, 0)); }

CString ItemText(HWND combo, int index)
{
    const LRESULT length = ::SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return CString();
    // One extra character leaves room for the terminating null that CB_GETLBTEXT writes; the
    // resize below drops it again.
    std::u16string buffer(static_cast<size_t>(length) + 1, u'\0');
    ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(static_cast<size_t>(length));
    return CString(std::move(buffer));
}

void ShowItem(HWND combo, int index)
{
    // Scrolls no further than needed to bring the item into view. With top 0, item 10 gives 10 - 8
    // + 1 = 3, so rows 3 to 10 show.
    DropDownState& state = g_states.Get(combo);
    if (index < state.top)
        state.top = index;
    else if (index >= state.top + kVisibleItems)
        state.top = index - kVisibleItems + 1;
    // Keeps the last page full, and holds top at 0 when all items fit: 5 items give max(5 - 8, 0)
    // = 0.
    state.top = std::clamp(state.top, 0, std::max(Count(combo) - kVisibleItems, 0));
}

void Close(HWND combo, bool chosen)
{
    // The popup is taken out of the state first, so a nested Close, caused by the capture, the
    // destruction or a notification below, finds null and returns without notifying twice.
    HWND popup = std::exchange(g_states.Get(combo).popup, nullptr);
    if (popup == nullptr)
        return;
    if (::GetCapture() == popup)
        ::ReleaseCapture();
    // Unlinked before it is destroyed, so messages sent during destruction go to DefWindowProc and
    // not to the combo box's code.
    g_owners.erase(popup);
    ::DestroyWindow(popup);
    ::InvalidateRect(combo, nullptr, TRUE);
    NotifyControlParent(combo, chosen ? CBN_SELENDOK : CBN_SELENDCANCEL);
    // The parent may have destroyed the box while handling the notification above.
    if (::IsWindow(combo))
        NotifyControlParent(combo, CBN_CLOSEUP);
}

void Choose(HWND combo, int index)
{
    // Picking the current item, or an index out of range, changes nothing and sends no
    // CBN_SELCHANGE, but still closes the list with CBN_SELENDOK.
    if (index >= 0 && index < Count(combo) && index != Selection(combo)) {
        ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // CB_SETCURSEL does not notify the parent by itself, so the change is reported here.
        NotifyControlParent(combo, CBN_SELCHANGE);
    }
    if (::IsWindow(combo))
        Close(combo, true);
}

LRESULT PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

void Open(HWND combo)
{
    if (g_states.Get(combo).popup != nullptr)
        return;
    // Sent before the items are counted, so an owner that fills the box on CBN_DROPDOWN gets a
    // list of the right height.
    NotifyControlParent(combo, CBN_DROPDOWN);
    if (!::IsWindow(combo))
        return;
    RECT box{};
    ::GetWindowRect(combo, &box);
    // An empty box still opens one blank row. Three items of height 16 give a popup of 3 * 16 + 2
    // = 50 pixels.
    const int rows = std::clamp(Count(combo), 1, kVisibleItems);
    HWND popup = CreateDropDownWindow(combo, u"ComboLBox", PopupProc, box.right - box.left, rows * RowHeight(combo) + 2);
    if (popup == nullptr)
        return;
    g_owners[popup] = combo;
    DropDownState& state = g_states.Get(combo);
    state.popup = popup;
    state.hot = -1;
    // Scrolls to the selection before the list is shown; with no selection (-1) it starts at item
    // 0.
    ShowItem(combo, std::max(Selection(combo), 0));
    ShowDropDown(popup);
    ::InvalidateRect(combo, nullptr, TRUE);
}

int ItemAt(HWND popup, HWND combo, POINT pt)
{
    RECT client{};
    ::GetClientRect(popup, &client);
    // Needed before the division: a y of -5 divided by 16 truncates to 0 and would hit the top
    // row.
    if (!PtInRect(&client, pt))
        return -1;
    // With top 3 and rows of 16, a y of 40 gives 3 + 2 = item 5. Blank space below the last item
    // gives -1.
    const int index = g_states.Get(combo).top + pt.y / RowHeight(combo);
    return index < Count(combo) ? index : -1;
}

void Paint(HWND popup, HWND combo)
{
    CPaintDC paint(CWnd::FromHandle(popup));
    HDC dc = paint.m_hDC;
    RECT client{};
    ::GetClientRect(popup, &client);
    FillSysColour(dc, client, COLOR_WINDOW);
    HFONT font = reinterpret_cast<HFONT>(::SendMessage(combo, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    // The box's owner may take the list's window over when it is asked for the list's colours.
    ::SendMessage(combo, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(popup));
    // A copy, so the first row and the highlight stay the same for the whole pass even if the
    // owner's drawing code sends messages that change the state.
    const DropDownState state = g_states.Get(combo);
    const int highlighted = state.hot >= 0 ? state.hot : Selection(combo);
    const int count = Count(combo);
    const int height = RowHeight(combo);
    const bool ownerDrawn = (ControlStyle(combo) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
    // A row that is only partly visible at the bottom is still drawn.
    for (int i = state.top; i < count && (i - state.top) * height < client.bottom; ++i) {
        RECT row{client.left, (i - state.top) * height, client.right, (i - state.top + 1) * height};
        if (ownerDrawn) {
            SendDrawItem(combo, ODT_COMBOBOX, i, ODA_DRAWENTIRE, i == highlighted ? ODS_SELECTED : 0, dc, row,
                         static_cast<ULONG_PTR>(::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
            continue;
        }
        if (i == highlighted)
            FillSysColour(dc, row, COLOR_HIGHLIGHT);
        SetTextColor(dc, GetSysColor(i == highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        row.left += 2;
        const CString text = ItemText(combo, i);
        DrawText(dc, text, text.GetLength(), &row, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    // The borrowed font must be out of the device context before the paint object ends.
    SelectObject(dc, old);
}

// The list answers the list-box messages an owner that took its window over asks it, from the
// combo box's items: its selection is the item the mouse is on, else the box's.
bool ListBoxMessage(HWND combo, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    DropDownState& state = g_states.Get(combo);
    // Narrowed to 32 bits and read as signed, so an index of -1 is seen as negative and rejected.
    const int index = static_cast<int>(static_cast<LONG>(wParam));
    const bool valid = index >= 0 && index < Count(combo);
    switch (message) {
    case LB_GETCURSEL: result = state.hot >= 0 ? state.hot : Selection(combo); return true;
    case LB_GETSEL: result = valid ? (index == (state.hot >= 0 ? state.hot : Selection(combo)) ? 1 : 0) : LB_ERR; return true;
    case LB_GETCOUNT: result = Count(combo); return true;
    case LB_GETTOPINDEX: result = state.top; return true;
    case LB_SETTOPINDEX:
        if (!valid) {
            result = LB_ERR;
            return true;
        }
        state.top = std::clamp(index, 0, std::max(Count(combo) - kVisibleItems, 0));
        ::InvalidateRect(state.popup, nullptr, TRUE);
        result = 0;
        return true;
    case LB_GETITEMHEIGHT: result = RowHeight(combo); return true;
    case LB_GETITEMRECT: {
        if (!valid || lParam == 0) {
            result = LB_ERR;
            return true;
        }
        RECT client{};
        ::GetClientRect(state.popup, &client);
        // Relative to the first visible row, so rows scrolled off above get negative positions:
        // top 3, index 1 and height 16 give -32.
        const int top = (index - state.top) * RowHeight(combo);
        *reinterpret_cast<RECT*>(lParam) = RECT{0, top, client.right, top + RowHeight(combo)};
        result = 1;
        return true;
    }
    // The box's reply can be passed on unchanged, errors included, because CB_ERR and LB_ERR are
    // both -1.
    case LB_GETITEMDATA: result = ::SendMessage(combo, CB_GETITEMDATA, wParam, 0); return true;
    case LB_GETTEXT: result = ::SendMessage(combo, CB_GETLBTEXT, wParam, lParam); return true;
    case LB_GETTEXTLEN: result = ::SendMessage(combo, CB_GETLBTEXTLEN, wParam, 0); return true;
    default: return false;
    }
}

LRESULT PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto owner = g_owners.find(hwnd);
    HWND combo = owner != g_owners.end() ? owner->second : nullptr;
    // The link is made only after the window exists and is removed before it is destroyed, so
    // messages at both ends of its life arrive here without a combo box.
    if (combo == nullptr)
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    if (LRESULT result = 0; ListBoxMessage(combo, message, wParam, lParam, result))
        return result;
    // Meaningful only for the mouse button and move cases below; the wheel case does not use it.
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_MOUSEMOVE: {
        const int index = ItemAt(hwnd, combo, pt);
        // Leaving the rows keeps the last item highlighted, and moving within one row causes no
        // repaint.
        if (index >= 0 && index != g_states.Get(combo).hot) {
            g_states.Get(combo).hot = index;
            ::InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    }
    case WM_LBUTTONDOWN:
        // A press outside the list (the combo box itself too) closes it without a choice.
        if (ItemAt(hwnd, combo, pt) < 0) {
            // ItemAt also gives -1 for blank space inside the list, so a second test is needed:
            // only a press truly outside closes it.
            RECT client{};
            ::GetClientRect(hwnd, &client);
            if (!PtInRect(&client, pt))
                Close(combo, false);
        }
        return 0;
    // The choice is made on release, so the user can press, drag to another row and let go there.
    case WM_LBUTTONUP:
        if (const int index = ItemAt(hwnd, combo, pt); index >= 0)
            Choose(combo, index);
        return 0;
    case WM_MOUSEWHEEL: {
        DropDownState& state = g_states.Get(combo);
        // One row per message, whatever the size of the delta. The highlight stays with its item
        // until the mouse moves.
        state.top = std::clamp(state.top + (GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -1 : 1), 0,
                               std::max(Count(combo) - kVisibleItems, 0));
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case WM_PAINT: Paint(hwnd, combo); return 0;
    // Paint fills the whole client area itself, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    // A click must not activate the popup: the combo box would lose the focus, and its
    // WM_KILLFOCUS closes the list.
    case WM_MOUSEACTIVATE: return 3; // MA_NOACTIVATE
    default: break;
    }
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

HWND GetComboDropDown(HWND combo)
{
    return g_states.Get(combo).popup;
}

// True means the message is fully answered by result. False leaves it to the box's ordinary
// handling, even where the list's state was changed here.
bool ComboDropDownMessage(HWND combo, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    DropDownState& state = g_states.Get(combo);
    const bool open = state.popup != nullptr;
    result = 0;
    switch (message) {
    case CB_SHOWDROPDOWN:
        if (wParam != 0)
            Open(combo);
        else
            Close(combo, false);
        result = TRUE;
        return true;
    case CB_GETDROPPEDSTATE: result = open ? TRUE : FALSE; return true;
    case CB_GETDROPPEDCONTROLRECT:
        if (lParam != 0) {
            RECT& r = *reinterpret_cast<RECT*>(lParam);
            if (open) {
                ::GetWindowRect(state.popup, &r);
            } else {
                ::GetWindowRect(combo, &r);
                // While closed, reports where the list would drop: a box ending at 100 with three
                // items of height 16 gives 100 to 150.
                r.top = r.bottom;
                r.bottom += std::clamp(Count(combo), 1, kVisibleItems) * RowHeight(combo) + 2;
            }
        }
        result = TRUE;
        return true;
    case WM_GETDLGCODE:
        if (!open)
            return false;
        // While open, the box claims all keys, so a dialog does not take Enter or Escape for its
        // default and cancel buttons.
        result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS;
        return true;
    case WM_LBUTTONDOWN: {
        // A press in the field of a box the user types into only takes the focus there: the
        // list drops from the arrow, so that the keys typed next (Enter too) go to the field.
        RECT client{};
        ::GetClientRect(combo, &client);
        // The low two style bits hold the box's type, so they are compared as a whole;
        // CBS_DROPDOWNLIST contains the CBS_DROPDOWN bit.
        if (!open && (ControlStyle(combo) & 0x3u) == CBS_DROPDOWN && GET_X_LPARAM(lParam) < client.right - ComboArrowWidth)
            return false;
        ::SetFocus(combo);
        if (open)
            Close(combo, false);
        else
            Open(combo);
        return true;
    }
    case WM_SYSKEYDOWN:
        if (wParam != VK_DOWN && wParam != VK_UP)
            return false;
        // Without an item under the mouse the current selection is confirmed, which closes the
        // list with no CBN_SELCHANGE.
        if (open)
            Choose(combo, state.hot >= 0 ? state.hot : Selection(combo));
        else
            Open(combo);
        return true;
    case WM_KEYDOWN:
        if (wParam == VK_F4) {
            if (open)
                Choose(combo, state.hot >= 0 ? state.hot : Selection(combo));
            else
                Open(combo);
            return true;
        }
        if (!open)
            return false;
        if (wParam == VK_RETURN) {
            Choose(combo, state.hot >= 0 ? state.hot : Selection(combo));
            return true;
        }
        if (wParam == VK_ESCAPE) {
            Close(combo, false);
            return true;
        }
        // The keys move the selection itself, as in the closed box; the list follows it.
        state.hot = -1;
        ::InvalidateRect(state.popup, nullptr, TRUE);
        // The box has not handled the key yet, so the new selection is computed ahead. With item 7
        // selected and top 0, Down shows item 8 and top becomes 1.
        ShowItem(combo, std::clamp(Selection(combo) + (wParam == VK_UP ? -1 : wParam == VK_DOWN ? 1 : 0), 0,
                                   std::max(Count(combo) - 1, 0)));
        // Passes the key on, so that the box makes the actual move.
        return false;
    case WM_KILLFOCUS:
        Close(combo, false);
        return false;
    case WM_DESTROY:
        // The popup goes without any closing notifications, since the box itself is being
        // destroyed.
        if (HWND popup = std::exchange(state.popup, nullptr)) {
            g_owners.erase(popup);
            ::DestroyWindow(popup);
        }
        return false;
    case WM_NCDESTROY:
        // The state is dropped at the last message, after WM_DESTROY has used it to find the
        // popup.
        g_states.Forget(combo);
        return false;
    default: return false;
    }
}
