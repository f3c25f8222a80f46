// Tooltips: the tools, the relayed mouse messages that arm and cancel the show timer, the
// popup window sized to its text, and the notifications to the tool's window.
#include "platform/uihost/controls/ToolTip.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/controls/ControlClasses.h"
#include "platform/uihost/controls/ControlState.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/WindowFromPoint.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr int kMargin = 3;
constexpr size_t kMaxTools = 4096;
constexpr int kMaxTextLength = 32767;

struct Tool {
    UINT flags = 0;
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    CString text;
    bool callback = false;
    LPARAM data = 0;
};

struct ToolTipState {
    std::vector<Tool> tools;
    bool active = true;
    int maxWidth = -1;
    int delays[4] = {500, 100, 5000, 500}; // automatic, reshow, auto-pop, initial
    int current = -1;                      // the tool under the mouse
    bool shown = false;
    bool suppressed = false;               // a click hid the tip; it waits for another tool
    POINT lastPoint{};                     // screen position of the last relayed mouse message
    CString text;
};

ControlStateTable<ToolTipState> g_states;

ToolTipState& State(HWND hwnd) { return g_states.Get(hwnd); }

int FindTool(const ToolTipState& state, HWND window, UINT_PTR id)
{
    for (size_t i = 0; i < state.tools.size(); ++i)
        if (state.tools[i].hwnd == window && state.tools[i].id == id)
            return static_cast<int>(i);
    return -1;
}

int ToolAt(const ToolTipState& state, HWND window, POINT client)
{
    for (size_t i = 0; i < state.tools.size(); ++i) {
        const Tool& tool = state.tools[i];
        if ((tool.flags & TTF_IDISHWND) != 0 ? reinterpret_cast<HWND>(tool.id) == window
                                             : tool.hwnd == window && PtInRect(&tool.rect, client))
            return static_cast<int>(i);
    }
    return -1;
}

LRESULT NotifyTool(HWND hwnd, const Tool& tool, UINT code, NMHDR& header)
{
    header.hwndFrom = hwnd;
    header.idFrom = tool.id;
    header.code = code;
    HWND target = tool.hwnd != nullptr ? tool.hwnd : ::GetParent(hwnd);
    return ::IsWindow(target) ? ::SendMessage(target, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&header)) : 0;
}

CString ToolText(HWND hwnd, const Tool& tool)
{
    if (!tool.callback)
        return tool.text;
    NMTTDISPINFO info;
    info.lParam = tool.data;
    info.uFlags = tool.flags;
    NotifyTool(hwnd, tool, TTN_GETDISPINFO, info.hdr);
    if (info.lpszText == nullptr || info.lpszText == LPSTR_TEXTCALLBACK) {
        info.szText[79] = 0;
        return CString(info.szText);
    }
    // The text stays the tool window's; take a bounded copy.
    int length = 0;
    while (length < kMaxTextLength && info.lpszText[length] != 0)
        ++length;
    return CString(info.lpszText, length);
}

UINT TextFormat(HWND hwnd, const ToolTipState& state)
{
    return ((ControlStyle(hwnd) & TTS_NOPREFIX) != 0 ? DT_NOPREFIX : 0) |
           (state.maxWidth >= 0 ? DT_WORDBREAK : DT_SINGLELINE) | DT_EXPANDTABS;
}

void Hide(HWND hwnd)
{
    ToolTipState& state = State(hwnd);
    ::KillTimer(hwnd, kShowTimer);
    ::KillTimer(hwnd, kPopTimer);
    if (!state.shown)
        return;
    state.shown = false;
    ::ShowWindow(hwnd, SW_HIDE);
    if (state.current >= 0 && state.current < static_cast<int>(state.tools.size())) {
        NMHDR header;
        NotifyTool(hwnd, state.tools[static_cast<size_t>(state.current)], TTN_POP, header);
    }
}

// Sizes the window to the current tool's text, wrapped at the maximum width when one is set.
void Layout(HWND hwnd)
{
    ToolTipState& state = State(hwnd);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT r{0, 0, state.maxWidth >= 0 ? std::max(state.maxWidth - 2 * kMargin, 1) : 32767, 0};
    DrawText(dc, state.text, state.text.GetLength(), &r, TextFormat(hwnd, state) | DT_CALCRECT);
    SelectObject(dc, old);
    DeleteDC(dc);
    POINT at = state.lastPoint;
    at.y += 20;
    ::SetWindowPos(hwnd, nullptr, at.x, at.y, r.right + 2 * kMargin, r.bottom + 2 * kMargin,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

void Show(HWND hwnd)
{
    ToolTipState& state = State(hwnd);
    ::KillTimer(hwnd, kShowTimer);
    if (!state.active || state.current < 0 || state.current >= static_cast<int>(state.tools.size()))
        return;
    const Tool tool = state.tools[static_cast<size_t>(state.current)];
    const CString text = ToolText(hwnd, tool);
    ToolTipState& after = State(hwnd);
    after.text = text;
    if (text.IsEmpty())
        return;
    ::DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
    Layout(hwnd);
    NMHDR header;
    NotifyTool(hwnd, tool, TTN_SHOW, header);
    State(hwnd).shown = true;
    ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    ::SetTimer(hwnd, kPopTimer, static_cast<UINT>(State(hwnd).delays[TTDT_AUTOPOP]), nullptr);
}

void Relay(HWND hwnd, const MSG& msg)
{
    ToolTipState& state = State(hwnd);
    if (!state.active)
        return;
    switch (msg.message) {
    case WM_MOUSEMOVE: {
        const POINT client{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        POINT screen = client;
        ::ClientToScreen(msg.hwnd, &screen);
        state.lastPoint = screen;
        const int tool = ToolAt(state, msg.hwnd, client);
        if (tool == state.current)
            return;
        const bool wasShown = state.shown;
        Hide(hwnd);
        ToolTipState& now = State(hwnd);
        now.current = tool;
        now.suppressed = false;
        if (tool >= 0)
            ::SetTimer(hwnd, kShowTimer, static_cast<UINT>(now.delays[wasShown ? TTDT_RESHOW : TTDT_INITIAL]), nullptr);
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
        Hide(hwnd);
        State(hwnd).suppressed = true;
        return;
    default:
        return;
    }
}

void Paint(HWND hwnd)
{
    CPaintDC paint(CWnd::FromHandle(hwnd));
    RECT client{};
    ::GetClientRect(hwnd, &client);
    FillRect(paint.m_hDC, &client, GetSysColorBrush(COLOR_INFOBK));
    FrameRect(paint.m_hDC, &client, GetSysColorBrush(COLOR_WINDOWTEXT));
    HGDIOBJ old = SelectObject(paint.m_hDC, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(paint.m_hDC, TRANSPARENT);
    SetTextColor(paint.m_hDC, GetSysColor(COLOR_INFOTEXT));
    const ToolTipState& state = State(hwnd);
    InflateRect(&client, -kMargin, -kMargin);
    DrawText(paint.m_hDC, state.text, state.text.GetLength(), &client, TextFormat(hwnd, state));
    SelectObject(paint.m_hDC, old);
}

Tool FromInfo(const TOOLINFO& info)
{
    Tool tool;
    tool.flags = info.uFlags;
    tool.hwnd = info.hwnd;
    tool.id = info.uId;
    tool.rect = info.rect;
    tool.data = info.lParam;
    tool.callback = info.lpszText == LPSTR_TEXTCALLBACK;
    if (!tool.callback && info.lpszText != nullptr)
        tool.text = info.lpszText;
    return tool;
}

void ToInfo(const Tool& tool, TOOLINFO& info)
{
    info.uFlags = tool.flags;
    info.hwnd = tool.hwnd;
    info.uId = tool.id;
    info.rect = tool.rect;
    info.lParam = tool.data;
    // The text is the control's; the caller reads it through TTM_GETTEXT.
    if (tool.callback)
        info.lpszText = LPSTR_TEXTCALLBACK;
}

LRESULT ToolTipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ToolTipState& state = State(hwnd);
    const auto* info = reinterpret_cast<const TOOLINFO*>(lParam);
    const int found = info != nullptr && message >= TTM_ADDTOOL && message <= TTM_UPDATETIPTEXT
                          ? FindTool(state, info->hwnd, info->uId)
                          : -1;
    switch (message) {
    case TTM_ACTIVATE:
        state.active = wParam != 0;
        if (!state.active)
            Hide(hwnd);
        return 0;
    case TTM_ADDTOOL:
        if (info == nullptr || state.tools.size() >= kMaxTools)
            return FALSE;
        if (found >= 0)
            state.tools[static_cast<size_t>(found)] = FromInfo(*info);
        else
            state.tools.push_back(FromInfo(*info));
        return TRUE;
    case TTM_DELTOOL:
        if (found >= 0) {
            if (found == state.current)
                Hide(hwnd);
            ToolTipState& now = State(hwnd);
            now.tools.erase(now.tools.begin() + found);
            now.current = now.current == found ? -1 : now.current > found ? now.current - 1 : now.current;
        }
        return 0;
    case TTM_NEWTOOLRECT:
        if (found >= 0)
            state.tools[static_cast<size_t>(found)].rect = info->rect;
        return 0;
    case TTM_UPDATETIPTEXT:
        if (found >= 0) {
            Tool& tool = state.tools[static_cast<size_t>(found)];
            tool.callback = info->lpszText == LPSTR_TEXTCALLBACK;
            tool.text = tool.callback || info->lpszText == nullptr ? CString() : CString(info->lpszText);
            if (state.shown && found == state.current) {
                state.text = ToolText(hwnd, tool);
                ::DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(State(hwnd).text.GetString()));
                Layout(hwnd);
            }
        }
        return 0;
    case TTM_GETTOOLINFO:
        if (found < 0)
            return FALSE;
        ToInfo(state.tools[static_cast<size_t>(found)], *const_cast<TOOLINFO*>(info));
        return TRUE;
    case TTM_SETTOOLINFO:
        if (found >= 0)
            state.tools[static_cast<size_t>(found)] = FromInfo(*info);
        return 0;
    case TTM_GETTEXT:
        // wParam is the buffer's length in characters; lParam the TOOLINFO whose lpszText receives it.
        if (found >= 0 && info->lpszText != nullptr && wParam > 0) {
            const CString text = ToolText(hwnd, State(hwnd).tools[static_cast<size_t>(found)]);
            const int count = std::min(text.GetLength(), static_cast<int>(std::min<WPARAM>(wParam, kMaxTextLength)) - 1);
            std::copy_n(text.GetString(), count, info->lpszText);
            info->lpszText[count] = 0;
        }
        return 0;
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(state.tools.size());
    case TTM_RELAYEVENT:
        if (lParam != 0)
            Relay(hwnd, *reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_SETMAXTIPWIDTH: return std::exchange(state.maxWidth, static_cast<int>(lParam));
    case TTM_GETMAXTIPWIDTH: return state.maxWidth;
    case TTM_SETDELAYTIME: {
        const int time = static_cast<int>(static_cast<short>(LOWORD(lParam)));
        if (wParam == TTDT_AUTOMATIC) {
            const int initial = time < 0 ? 500 : time;
            state.delays[TTDT_AUTOMATIC] = state.delays[TTDT_INITIAL] = initial;
            state.delays[TTDT_RESHOW] = initial / 5;
            state.delays[TTDT_AUTOPOP] = initial * 10;
        } else if (wParam <= TTDT_INITIAL) {
            state.delays[wParam] = time < 0 ? (wParam == TTDT_AUTOPOP ? 5000 : wParam == TTDT_RESHOW ? 100 : 500) : time;
        }
        return 0;
    }
    case TTM_GETDELAYTIME: return wParam <= TTDT_INITIAL ? state.delays[wParam] : 0;
    case TTM_POP: Hide(hwnd); return 0;
    case TTM_POPUP: Show(hwnd); return 0;
    case TTM_UPDATE:
        if (state.shown)
            Show(hwnd);
        return 0;
    case TTM_WINDOWFROMPOINT: return reinterpret_cast<LRESULT>(::WindowFromPoint(*reinterpret_cast<const POINT*>(lParam)));
    case WM_TIMER:
        if (wParam == kShowTimer) {
            if (!state.suppressed)
                Show(hwnd);
            ::KillTimer(hwnd, kShowTimer);
        } else if (wParam == kPopTimer) {
            Hide(hwnd);
        }
        return 0;
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEACTIVATE: return 3; // MA_NOACTIVATE
    case WM_NCDESTROY: g_states.Forget(hwnd); break;
    default: break;
    }
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

TOOLINFO Info(CWnd* window, UINT_PTR id)
{
    TOOLINFO info;
    info.hwnd = window != nullptr ? window->m_hWnd : nullptr;
    info.uId = id;
    return info;
}

} // namespace

WNDPROC GetToolTipProc() { return ToolTipProc; }

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    return CreateCommonControl(this, u"tooltips_class32", u"", WS_POPUP | (dwStyle & 0xFFFF),
                               WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, RECT{0, 0, 0, 0}, pParentWnd, 0);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (pWnd == nullptr)
        return FALSE;
    TOOLINFO info = Info(pWnd, nIDTool);
    info.lpszText = const_cast<LPTSTR>(lpszText);
    if (lpRectTool != nullptr) {
        info.rect = *lpRectTool;
    } else {
        // A tool of the whole window.
        info.uFlags = TTF_IDISHWND;
        info.hwnd = ::GetParent(pWnd->m_hWnd) != nullptr ? ::GetParent(pWnd->m_hWnd) : pWnd->m_hWnd;
        info.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
    }
    return static_cast<BOOL>(::SendMessage(m_hWnd, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info)));
}

namespace {

// A whole-window tool is known by its parent and its own handle.
TOOLINFO ToolOf(HWND tip, CWnd* window, UINT_PTR id)
{
    TOOLINFO info = Info(window, id);
    if (window != nullptr && id == 0) {
        HWND parent = ::GetParent(window->m_hWnd) != nullptr ? ::GetParent(window->m_hWnd) : window->m_hWnd;
        if (FindTool(State(tip), parent, reinterpret_cast<UINT_PTR>(window->m_hWnd)) >= 0) {
            info.hwnd = parent;
            info.uId = reinterpret_cast<UINT_PTR>(window->m_hWnd);
        }
    }
    return info;
}

} // namespace

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO info = ToolOf(m_hWnd, pWnd, nIDTool);
    ::SendMessage(m_hWnd, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    if (lpRect == nullptr)
        return;
    TOOLINFO info = ToolOf(m_hWnd, pWnd, nIDTool);
    info.rect = *lpRect;
    ::SendMessage(m_hWnd, TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO info = ToolOf(m_hWnd, pWnd, nIDTool);
    info.lpszText = const_cast<LPTSTR>(lpszText);
    ::SendMessage(m_hWnd, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    std::u16string buffer(256, u'\0');
    TOOLINFO info = ToolOf(m_hWnd, pWnd, nIDTool);
    info.lpszText = buffer.data();
    ::SendMessage(m_hWnd, TTM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(&info));
    str = CString(buffer.c_str());
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFO& ToolInfo, CWnd* pWnd, UINT_PTR nIDTool) const
{
    ToolInfo = ToolOf(m_hWnd, pWnd, nIDTool);
    return static_cast<BOOL>(::SendMessage(m_hWnd, TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&ToolInfo)));
}

void CToolTipCtrl::SetToolInfo(LPTOOLINFO lpToolInfo)
{
    ::SendMessage(m_hWnd, TTM_SETTOOLINFO, 0, reinterpret_cast<LPARAM>(lpToolInfo));
}

int CToolTipCtrl::GetToolCount() const { return static_cast<int>(::SendMessage(m_hWnd, TTM_GETTOOLCOUNT, 0, 0)); }

void CToolTipCtrl::RelayEvent(LPMSG lpMsg)
{
    ::SendMessage(m_hWnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg));
}

void CToolTipCtrl::Activate(BOOL bActivate) { ::SendMessage(m_hWnd, TTM_ACTIVATE, static_cast<WPARAM>(bActivate), 0); }

int CToolTipCtrl::SetMaxTipWidth(int iWidth)
{
    return static_cast<int>(::SendMessage(m_hWnd, TTM_SETMAXTIPWIDTH, 0, iWidth));
}

int CToolTipCtrl::GetMaxTipWidth() const { return static_cast<int>(::SendMessage(m_hWnd, TTM_GETMAXTIPWIDTH, 0, 0)); }

void CToolTipCtrl::SetDelayTime(UINT nDelay) { SetDelayTime(TTDT_AUTOMATIC, static_cast<int>(nDelay)); }

void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime)
{
    ::SendMessage(m_hWnd, TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0));
}

int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const
{
    return static_cast<int>(::SendMessage(m_hWnd, TTM_GETDELAYTIME, dwDuration, 0));
}

void CToolTipCtrl::Pop() { ::SendMessage(m_hWnd, TTM_POP, 0, 0); }

void CToolTipCtrl::Update() { ::SendMessage(m_hWnd, TTM_UPDATE, 0, 0); }

void CToolTipCtrl::Popup() { ::SendMessage(m_hWnd, TTM_POPUP, 0, 0); }
