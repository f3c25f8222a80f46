// Tab controls: the tabs a row, their rectangles from the texts, the selection by click and
// keys with the parent's say, and painting.
#include "platform/uihost/controls/TabCtrl.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/controls/ControlClasses.h"
#include "platform/uihost/controls/ControlState.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/ThinEdge.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace {

constexpr int kMaxTabs = 1024;
constexpr int kPadding = 6;

struct Tab {
    CString text;
    int image = -1;
    LPARAM data = 0;
    DWORD state = 0;
};

struct TabState {
    std::vector<Tab> tabs;
    int selection = -1;
    int focus = -1;
    HIMAGELIST images = nullptr;
    CImageList* imageObject = nullptr;
    SIZE fixed{0, 0};
    HFONT font = nullptr;
};

ControlStateTable<TabState> g_states;

TabState& State(HWND hwnd) { return g_states.Get(hwnd); }

bool Valid(const TabState& state, int index) { return index >= 0 && index < static_cast<int>(state.tabs.size()); }

int RowHeight(const TabState& state)
{
    int cy = 0;
    ImageList_GetIconSize(state.images, nullptr, &cy);
    return state.fixed.cy > 0 ? state.fixed.cy : std::max(20, cy + 6);
}

// The tab rectangles left to right; the selected one stands out by two pixels.
std::vector<RECT> TabRects(HWND hwnd)
{
    const TabState& state = State(hwnd);
    std::vector<RECT> rects;
    int x = 2;
    const int height = RowHeight(state);
    int cx = 0;
    ImageList_GetIconSize(state.images, &cx, nullptr);
    for (const Tab& tab : state.tabs) {
        int width = state.fixed.cx;
        if ((ControlStyle(hwnd) & TCS_FIXEDWIDTH) == 0 || width <= 0)
            width = MeasureControlText(state.font, tab.text).cx + 2 * kPadding + (tab.image >= 0 && cx > 0 ? cx + 3 : 0);
        rects.push_back(RECT{x, 2, x + width, height});
        x += width;
    }
    return rects;
}

RECT DisplayArea(HWND hwnd, const RECT& window)
{
    RECT r = window;
    r.top += RowHeight(State(hwnd)) + 2;
    InflateRect(&r, -2, -2);
    return r;
}

int HitTab(HWND hwnd, POINT pt, UINT* flags)
{
    const std::vector<RECT> rects = TabRects(hwnd);
    for (size_t i = 0; i < rects.size(); ++i) {
        RECT r = rects[i];
        if (static_cast<int>(i) == State(hwnd).selection)
            InflateRect(&r, 2, 2);
        if (PtInRect(&r, pt)) {
            if (flags != nullptr)
                *flags = TCHT_ONITEMLABEL;
            return static_cast<int>(i);
        }
    }
    if (flags != nullptr)
        *flags = TCHT_NOWHERE;
    return -1;
}

// A user's choice: the parent may refuse it and hears of it after.
void UserSelect(HWND hwnd, int index)
{
    TabState& state = State(hwnd);
    if (!Valid(state, index) || index == state.selection)
        return;
    if (SendNotifyToParent(hwnd, TCN_SELCHANGING) != 0)
        return;
    TabState& now = State(hwnd);
    if (!Valid(now, index))
        return;
    now.selection = now.focus = index;
    ::InvalidateRect(hwnd, nullptr, TRUE);
    SendNotifyToParent(hwnd, TCN_SELCHANGE);
}

void Paint(HWND hwnd)
{
    CPaintDC paint(CWnd::FromHandle(hwnd));
    HDC dc = paint.m_hDC;
    RECT client{};
    ::GetClientRect(hwnd, &client);
    FillSysColour(dc, client, COLOR_BTNFACE);
    const TabState state = State(hwnd);
    const std::vector<RECT> rects = TabRects(hwnd);
    RECT body{client.left, RowHeight(state), client.right, client.bottom};
    DrawThinEdge(dc, body, false);
    HGDIOBJ old = SelectObject(dc, state.font != nullptr ? state.font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    int cx = 0, cy = 0;
    ImageList_GetIconSize(state.images, &cx, &cy);
    for (size_t i = 0; i < rects.size(); ++i) {
        RECT r = rects[i];
        const bool selected = static_cast<int>(i) == state.selection;
        if (selected)
            InflateRect(&r, 2, 2);
        r.bottom = RowHeight(state) + (selected ? 1 : 0);
        FillSysColour(dc, r, COLOR_BTNFACE);
        FillSysColour(dc, RECT{r.left, r.top, r.right, r.top + 1}, COLOR_BTNHIGHLIGHT);
        FillSysColour(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, COLOR_BTNHIGHLIGHT);
        FillSysColour(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, COLOR_BTNSHADOW);
        RECT label = r;
        label.left += kPadding;
        const Tab& tab = state.tabs[i];
        if (tab.image >= 0 && state.images != nullptr) {
            ImageList_Draw(state.images, tab.image, dc, label.left, (r.top + r.bottom - cy) / 2, ILD_TRANSPARENT);
            label.left += cx + 3;
        }
        DrawText(dc, tab.text, tab.text.GetLength(), &label, DT_SINGLELINE | DT_VCENTER);
        if (selected && ::GetFocus() == hwnd) {
            RECT focus = r;
            InflateRect(&focus, -3, -3);
            DrawFocusRect(dc, &focus);
        }
    }
    SelectObject(dc, old);
}

void StoreItem(Tab& tab, const TCITEM& item)
{
    if ((item.mask & TCIF_TEXT) != 0 && item.pszText != nullptr && item.pszText != LPSTR_TEXTCALLBACK)
        tab.text = item.pszText;
    if ((item.mask & TCIF_IMAGE) != 0)
        tab.image = item.iImage;
    if ((item.mask & TCIF_PARAM) != 0)
        tab.data = item.lParam;
    if ((item.mask & TCIF_STATE) != 0)
        tab.state = (tab.state & ~item.dwStateMask) | (item.dwState & item.dwStateMask);
}

LRESULT TabProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TabState& state = State(hwnd);
    const int index = static_cast<int>(wParam);
    switch (message) {
    case TCM_GETITEMCOUNT: return static_cast<LRESULT>(state.tabs.size());
    case TCM_INSERTITEM: {
        const auto* item = reinterpret_cast<const TCITEM*>(lParam);
        if (item == nullptr || index < 0 || static_cast<int>(state.tabs.size()) >= kMaxTabs)
            return -1;
        Tab tab;
        StoreItem(tab, *item);
        const int at = std::min(index, static_cast<int>(state.tabs.size()));
        state.tabs.insert(state.tabs.begin() + at, tab);
        if (state.selection < 0)
            state.selection = at;
        else if (state.selection >= at && state.tabs.size() > 1)
            ++state.selection;
        state.focus = state.selection;
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return at;
    }
    case TCM_DELETEITEM:
        if (!Valid(state, index))
            return FALSE;
        state.tabs.erase(state.tabs.begin() + index);
        if (state.selection == index)
            state.selection = -1;
        else if (state.selection > index)
            --state.selection;
        state.focus = state.selection;
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TCM_DELETEALLITEMS:
        state.tabs.clear();
        state.selection = state.focus = -1;
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TCM_GETITEM: {
        auto* item = reinterpret_cast<TCITEM*>(lParam);
        if (item == nullptr || !Valid(state, index))
            return FALSE;
        const Tab& tab = state.tabs[static_cast<size_t>(index)];
        if ((item->mask & TCIF_TEXT) != 0 && item->pszText != nullptr && item->cchTextMax > 0) {
            const int count = std::min(tab.text.GetLength(), item->cchTextMax - 1);
            std::copy_n(tab.text.GetString(), count, item->pszText);
            item->pszText[count] = 0;
        }
        if ((item->mask & TCIF_IMAGE) != 0)
            item->iImage = tab.image;
        if ((item->mask & TCIF_PARAM) != 0)
            item->lParam = tab.data;
        if ((item->mask & TCIF_STATE) != 0)
            item->dwState = tab.state & item->dwStateMask;
        return TRUE;
    }
    case TCM_SETITEM: {
        const auto* item = reinterpret_cast<const TCITEM*>(lParam);
        if (item == nullptr || !Valid(state, index))
            return FALSE;
        StoreItem(state.tabs[static_cast<size_t>(index)], *item);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case TCM_GETCURSEL: return state.selection;
    case TCM_SETCURSEL: {
        const int before = state.selection;
        if (!Valid(state, index))
            return -1;
        state.selection = state.focus = index;
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return before;
    }
    case TCM_GETCURFOCUS: return state.focus;
    case TCM_SETCURFOCUS:
        if (Valid(state, index)) {
            state.focus = index;
            ::InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case TCM_GETITEMRECT: {
        const std::vector<RECT> rects = TabRects(hwnd);
        if (lParam == 0 || index < 0 || index >= static_cast<int>(rects.size()))
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = rects[static_cast<size_t>(index)];
        return TRUE;
    }
    case TCM_HITTEST: {
        auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
        return info != nullptr ? HitTab(hwnd, info->pt, &info->flags) : -1;
    }
    case TCM_ADJUSTRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (r == nullptr)
            return 0;
        const int top = RowHeight(state) + 4;
        if (wParam != 0) {
            r->top -= top;
            InflateRect(r, 2, 2);
        } else {
            *r = DisplayArea(hwnd, *r);
        }
        return 0;
    }
    case TCM_SETIMAGELIST: {
        HIMAGELIST before = std::exchange(state.images, reinterpret_cast<HIMAGELIST>(lParam));
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(before);
    }
    case TCM_GETIMAGELIST: return reinterpret_cast<LRESULT>(state.images);
    case TCM_SETITEMSIZE: {
        const SIZE before = state.fixed;
        state.fixed = SIZE{LOWORD(lParam), HIWORD(lParam)};
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return MAKELONG(before.cx, before.cy);
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFONT:
        state.font = reinterpret_cast<HFONT>(wParam);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(state.font);
    case WM_LBUTTONDOWN: {
        const int hit = HitTab(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, nullptr);
        if (hit >= 0 && (ControlStyle(hwnd) & TCS_FOCUSNEVER) == 0)
            ::SetFocus(hwnd);
        UserSelect(hwnd, hit);
        if (::IsWindow(hwnd))
            SendNotifyToParent(hwnd, NM_CLICK);
        return 0;
    }
    case WM_RBUTTONDOWN: SendNotifyToParent(hwnd, NM_RCLICK); return 0;
    case WM_KEYDOWN: {
        NMTCKEYDOWN down;
        down.wVKey = static_cast<WORD>(wParam);
        SendNotifyToParent(hwnd, TCN_KEYDOWN, down.hdr);
        const int count = static_cast<int>(State(hwnd).tabs.size());
        const int current = State(hwnd).selection;
        switch (wParam) {
        case VK_LEFT: UserSelect(hwnd, current - 1); break;
        case VK_RIGHT: UserSelect(hwnd, current + 1); break;
        case VK_HOME: UserSelect(hwnd, 0); break;
        case VK_END: UserSelect(hwnd, count - 1); break;
        default: break;
        }
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: ::InvalidateRect(hwnd, nullptr, TRUE); break;
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_NCDESTROY: g_states.Forget(hwnd); break;
    default: break;
    }
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

WNDPROC GetTabControlProc() { return TabProc; }

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, u"SysTabControl32", u"", dwStyle | WS_CHILD, 0, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem)
{
    return static_cast<LONG>(::SendMessage(m_hWnd, TCM_INSERTITEM, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem) { return InsertItem(TCIF_TEXT, nItem, lpszItem, -1, 0); }

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    return InsertItem(TCIF_TEXT | TCIF_IMAGE, nItem, lpszItem, nImage, 0);
}

LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam)
{
    TCITEM item;
    item.mask = nMask;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(nItem, &item);
}

BOOL CTabCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(::SendMessage(m_hWnd, TCM_DELETEITEM, static_cast<WPARAM>(nItem), 0)); }

BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(::SendMessage(m_hWnd, TCM_DELETEALLITEMS, 0, 0)); }

BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TCM_GETITEM, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

BOOL CTabCtrl::SetItem(int nItem, TCITEM* pTabCtrlItem)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TCM_SETITEM, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

int CTabCtrl::GetItemCount() const { return static_cast<int>(::SendMessage(m_hWnd, TCM_GETITEMCOUNT, 0, 0)); }

int CTabCtrl::GetCurSel() const { return static_cast<int>(::SendMessage(m_hWnd, TCM_GETCURSEL, 0, 0)); }

int CTabCtrl::SetCurSel(int nItem) { return static_cast<int>(::SendMessage(m_hWnd, TCM_SETCURSEL, static_cast<WPARAM>(nItem), 0)); }

int CTabCtrl::GetCurFocus() const { return static_cast<int>(::SendMessage(m_hWnd, TCM_GETCURFOCUS, 0, 0)); }

void CTabCtrl::SetCurFocus(int nItem) { ::SendMessage(m_hWnd, TCM_SETCURFOCUS, static_cast<WPARAM>(nItem), 0); }

BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, TCM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect)
{
    ::SendMessage(m_hWnd, TCM_ADJUSTRECT, static_cast<WPARAM>(bLarger), reinterpret_cast<LPARAM>(lpRect));
}

int CTabCtrl::HitTest(TCHITTESTINFO* pHitTestInfo) const
{
    return static_cast<int>(::SendMessage(m_hWnd, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
}

CImageList* CTabCtrl::SetImageList(CImageList* pImageList)
{
    ::SendMessage(m_hWnd, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(pImageList != nullptr ? pImageList->m_hImageList : nullptr));
    return std::exchange(State(m_hWnd).imageObject, pImageList);
}

CImageList* CTabCtrl::GetImageList() const { return State(m_hWnd).imageObject; }

SIZE CTabCtrl::SetItemSize(SIZE size)
{
    const LRESULT before = ::SendMessage(m_hWnd, TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
    return SIZE{LOWORD(before), HIWORD(before)};
}
