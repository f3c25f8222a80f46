// Scroll-bar controls: arrows, page areas and the thumb laid out along the bar, the SB_* codes
// the user's input sends to the parent, and the state kept as the SB_CTL bar of the window.
#include "platform/uihost/controls/ScrollBarCtrl.h"

#include <algorithm>
#include <utility>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/controls/ControlClasses.h"
#include "platform/uihost/controls/ControlState.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/ThinEdge.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace {

// One timer id serves both delays: Press starts it with kFirstRepeat, and the WM_TIMER case sets
// it again with kRepeat, which replaces the running period. A held arrow so steps at once, after
// 400 ms, then about every 80 ms.
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstRepeat = 400, kRepeat = 80;

enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };

// What the mouse is doing to one bar, kept apart from its SCROLLINFO. Part::None in pressed means
// no gesture is running. trackPos counts only while the thumb is held, because nPos stays as it
// was until the parent changes it.
struct DragState {
    Part pressed = Part::None;
    int grab = 0; // pixels from the thumb's start to the pointer
    int trackPos = 0;
    UINT arrows = ESB_ENABLE_BOTH;
};

ControlStateTable<DragState> g_states;

bool Vertical(HWND hwnd) { return (ControlStyle(hwnd) & SBS_VERT) != 0; }

// Reads range, page and position anew at each call, so a change the parent makes while handling a
// message shows in the next measurement.
SCROLLINFO Info(HWND hwnd)
{
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    ::GetScrollInfo(hwnd, SB_CTL, &info);
    return info;
}

// The bar's geometry along its length: arrow size, thumb start and length.
struct Geometry {
    int length = 0, arrow = 0, thumbStart = 0, thumbLength = 0;
};

// Takes the position as an argument because painting a dragged thumb needs trackPos, while hit
// testing needs nPos.
Geometry Measure(HWND hwnd, int position)
{
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const bool vertical = Vertical(hwnd);
    Geometry g;
    g.length = vertical ? client.bottom : client.right;
    const int thickness = vertical ? client.right : client.bottom;
    // Arrows are as long as the bar is thick, unless two of them would not fit; then each takes
    // half the length and no track is left.
    g.arrow = std::min(thickness, g.length / 2);
    const int track = std::max(g.length - 2 * g.arrow, 0);
    const SCROLLINFO info = Info(hwnd);
    const long long range = static_cast<long long>(info.nMax) - info.nMin + 1;
    // The thumb covers the same share of the track as a page does of the range, both ends of the
    // range included. A bar 200 long and 16 thick has a track of 168; with 0 to 99 and a page of
    // 10 the thumb gets 168 * 10 / 100 = 16 pixels. Without a page it is as long as the bar is
    // thick.
    g.thumbLength = info.nPage > 0 && range > 0 ? static_cast<int>(track * static_cast<long long>(info.nPage) / range) : thickness;
    // Keeps at least 8 pixels to grab. The lower bound shrinks with a track under 8 pixels, since
    // std::clamp needs its bounds in order.
    g.thumbLength = std::clamp(g.thumbLength, std::min(8, track), track);
    // The last page fills the end of the range, so the thumb has fewer steps than the range has
    // values: 100 - 10 = 90 above. Over 152 pixels of room, position 45 puts the start at 16 + 45
    // * 152 / 90 = 92.
    const long long steps = range - std::max<long long>(info.nPage, 1);
    const int room = track - g.thumbLength;
    g.thumbStart = g.arrow + (steps > 0 ? static_cast<int>((static_cast<long long>(position) - info.nMin) * room / steps) : 0);
    g.thumbStart = std::clamp(g.thumbStart, g.arrow, g.arrow + room);
    return g;
}

// Only the coordinate along the bar counts. The ends are tested before the track, so what reaches
// the thumb tests lies between the arrows.
Part PartAt(HWND hwnd, POINT pt)
{
    const Geometry g = Measure(hwnd, Info(hwnd).nPos);
    const int at = Vertical(hwnd) ? pt.y : pt.x;
    if (at < 0 || at >= g.length)
        return Part::None;
    if (at < g.arrow)
        return Part::LineUp;
    if (at >= g.length - g.arrow)
        return Part::LineDown;
    if (at < g.thumbStart)
        return Part::PageUp;
    if (at >= g.thumbStart + g.thumbLength)
        return Part::PageDown;
    return Part::Thumb;
}

void Tell(HWND hwnd, WORD code, int position = 0)
{
    NotifyScrollParent(hwnd, Vertical(hwnd), code, position);
}

// Serves horizontal bars too, as the left and right codes have the same values as up and down.
// Callers must sort out None and Thumb first, since both would come back as SB_LINEDOWN.
WORD CodeOf(Part part)
{
    switch (part) {
    case Part::LineUp: return SB_LINEUP;
    case Part::PageUp: return SB_PAGEUP;
    case Part::PageDown: return SB_PAGEDOWN;
    default: return SB_LINEDOWN;
    }
}

// The reverse of Measure: pixel is where the thumb would start, not where the pointer is. Adding
// half the room rounds to the nearest position; in the bar above, pixel 93 gives (77 * 90 + 76) /
// 152 = 46.
int PositionAtPixel(HWND hwnd, int pixel)
{
    const SCROLLINFO info = Info(hwnd);
    const Geometry g = Measure(hwnd, info.nPos);
    // At least 1, because the thumb may fill the whole track and room is the divisor below.
    const int room = std::max(g.length - 2 * g.arrow - g.thumbLength, 1);
    const long long steps = static_cast<long long>(info.nMax) - info.nMin + 1 - std::max<long long>(info.nPage, 1);
    const int offset = std::clamp(pixel - g.arrow, 0, room);
    return info.nMin + static_cast<int>((offset * std::max<long long>(steps, 0) + room / 2) / room);
}

void Press(HWND hwnd, POINT pt)
{
    DragState& drag = g_states.Get(hwnd);
    const Part part = PartAt(hwnd, pt);
    if (part == Part::None || !::IsWindowEnabled(hwnd))
        return;
    // A disabled arrow swallows the press before any state is set; the page areas and the thumb go
    // on working.
    if ((part == Part::LineUp && (drag.arrows & ESB_DISABLE_LTUP) != 0) ||
        (part == Part::LineDown && (drag.arrows & ESB_DISABLE_RTDN) != 0))
        return;
    // Drag, Release and the repeat timer all go by this field. The capture brings the button's
    // release here even when the pointer has left the bar.
    drag.pressed = part;
    ::SetCapture(hwnd);
    if (part == Part::Thumb) {
        const SCROLLINFO info = Info(hwnd);
        drag.trackPos = info.nPos;
        // Remembers where on the thumb it was taken, so that it doesn't jump to the pointer:
        // pressed at 100 with the thumb starting at 92, grab is 8.
        drag.grab = (Vertical(hwnd) ? pt.y : pt.x) - Measure(hwnd, info.nPos).thumbStart;
        SetScrollTrackPos(hwnd, SB_CTL, info.nPos);
        return;
    }
    Tell(hwnd, CodeOf(part));
    ::SetTimer(hwnd, kRepeatTimer, kFirstRepeat, nullptr);
}

void Drag(HWND hwnd, POINT pt)
{
    DragState& drag = g_states.Get(hwnd);
    if (drag.pressed != Part::Thumb)
        return;
    const int position = PositionAtPixel(hwnd, (Vertical(hwnd) ? pt.y : pt.x) - drag.grab);
    // Moves within the same position stay silent; the parent hears SB_THUMBTRACK once for each
    // change.
    if (position == drag.trackPos)
        return;
    drag.trackPos = position;
    SetScrollTrackPos(hwnd, SB_CTL, position);
    ::InvalidateRect(hwnd, nullptr, TRUE);
    Tell(hwnd, SB_THUMBTRACK, position);
}

void Release(HWND hwnd)
{
    DragState& drag = g_states.Get(hwnd);
    // Cleared before anything else because ReleaseCapture sends WM_CAPTURECHANGED, which enters
    // this function again; the second call finds None and leaves, so the parent gets one end of
    // the gesture.
    const Part part = std::exchange(drag.pressed, Part::None);
    if (part == Part::None)
        return;
    ::KillTimer(hwnd, kRepeatTimer);
    if (::GetCapture() == hwnd)
        ::ReleaseCapture();
    // Only a drag reports a final position, and before SB_ENDSCROLL. nPos is not set here: the
    // repaint below shows the thumb wherever the parent has put it.
    if (part == Part::Thumb)
        Tell(hwnd, SB_THUMBPOSITION, drag.trackPos);
    Tell(hwnd, SB_ENDSCROLL);
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

void Paint(HWND hwnd)
{
    CPaintDC paint(CWnd::FromHandle(hwnd));
    HDC dc = paint.m_hDC;
    RECT client{};
    ::GetClientRect(hwnd, &client);
    FillSysColour(dc, client, COLOR_SCROLLBAR);
    const DragState drag = g_states.Get(hwnd);
    // A held thumb is drawn at trackPos, as nPos may still be the old position.
    const Geometry g = Measure(hwnd, drag.pressed == Part::Thumb ? drag.trackPos : Info(hwnd).nPos);
    const bool vertical = Vertical(hwnd);
    auto span = [&](int from, int to) {
        return vertical ? RECT{client.left, from, client.right, to} : RECT{from, client.top, to, client.bottom};
    };
    const bool enabled = ::IsWindowEnabled(hwnd) != FALSE;
    for (int end = 0; end < 2; ++end) {
        const RECT arrow = end == 0 ? span(0, g.arrow) : span(g.length - g.arrow, g.length);
        const bool pressed = drag.pressed == (end == 0 ? Part::LineUp : Part::LineDown);
        FillSysColour(dc, arrow, COLOR_BTNFACE);
        DrawThinEdge(dc, arrow, pressed);
        const int cx = (arrow.left + arrow.right) / 2, cy = (arrow.top + arrow.bottom) / 2;
        const int colour = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
        for (int i = 0; i < 4; ++i) {
            // A small triangle pointing away from the middle of the bar.
            const int step = end == 0 ? i : 3 - i;
            // Each line is 2 * step + 1 pixels across: 1, 3, 5, 7 at the first end and 7, 5, 3, 1
            // at the other.
            const RECT line = vertical ? RECT{cx - step, cy - 2 + i, cx + step + 1, cy - 1 + i}
                                       : RECT{cx - 2 + i, cy - step, cx - 1 + i, cy + step + 1};
            FillSysColour(dc, line, colour);
        }
    }
    // A disabled bar, or one with no track between its arrows, shows no thumb.
    if (enabled && g.thumbLength > 0 && g.length > 2 * g.arrow) {
        const RECT thumb = span(g.thumbStart, g.thumbStart + g.thumbLength);
        FillSysColour(dc, thumb, COLOR_BTNFACE);
        DrawThinEdge(dc, thumb, false);
    }
    if (::GetFocus() == hwnd)
        DrawFocusRect(dc, &client);
}

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case SBM_SETPOS: return ::SetScrollPos(hwnd, SB_CTL, static_cast<int>(wParam), static_cast<BOOL>(lParam));
    case SBM_GETPOS: return ::GetScrollPos(hwnd, SB_CTL);
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        // Read before the range changes, since the new range can move the position and the message
        // answers with the old one.
        const int before = ::GetScrollPos(hwnd, SB_CTL);
        ::SetScrollRange(hwnd, SB_CTL, static_cast<int>(wParam), static_cast<int>(lParam), message == SBM_SETRANGEREDRAW);
        return before;
    }
    case SBM_GETRANGE: ::GetScrollRange(hwnd, SB_CTL, reinterpret_cast<int*>(wParam), reinterpret_cast<int*>(lParam)); return 0;
    case SBM_SETSCROLLINFO:
        return lParam != 0 ? ::SetScrollInfo(hwnd, SB_CTL, reinterpret_cast<LPCSCROLLINFO>(lParam), static_cast<BOOL>(wParam)) : 0;
    case SBM_GETSCROLLINFO: return ::GetScrollInfo(hwnd, SB_CTL, reinterpret_cast<LPSCROLLINFO>(lParam));
    case SBM_ENABLE_ARROWS:
        g_states.Get(hwnd).arrows = static_cast<UINT>(wParam);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if ((ControlStyle(hwnd) & WS_TABSTOP) != 0)
            ::SetFocus(hwnd);
        Press(hwnd, pt);
        return 0;
    case WM_MOUSEMOVE: Drag(hwnd, pt); return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: Release(hwnd); return 0;
    case WM_TIMER:
        if (wParam == kRepeatTimer) {
            const DragState& drag = g_states.Get(hwnd);
            // The thumb has no repeat. The part first pressed goes on repeating, wherever the
            // pointer is now.
            if (drag.pressed != Part::None && drag.pressed != Part::Thumb) {
                Tell(hwnd, CodeOf(drag.pressed));
                ::SetTimer(hwnd, kRepeatTimer, kRepeat, nullptr);
            }
        }
        return 0;
    case WM_KEYDOWN: {
        const bool vertical = Vertical(hwnd);
        // 0xFFFF stands for a key that doesn't scroll, such as an arrow key across the bar's
        // direction.
        WORD code = 0xFFFF;
        switch (wParam) {
        case VK_UP: code = vertical ? SB_LINEUP : 0xFFFF; break;
        case VK_DOWN: code = vertical ? SB_LINEDOWN : 0xFFFF; break;
        case VK_LEFT: code = vertical ? 0xFFFF : SB_LINELEFT; break;
        case VK_RIGHT: code = vertical ? 0xFFFF : SB_LINERIGHT; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
        default: break;
        }
        // A key is a whole gesture, so the end follows at once.
        if (code != 0xFFFF) {
            Tell(hwnd, code);
            Tell(hwnd, SB_ENDSCROLL);
        }
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: ::InvalidateRect(hwnd, nullptr, TRUE); break;
    case WM_PAINT: Paint(hwnd); return 0;
    // Paint fills the whole client area, so erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    // Handles can be used again, so what is stored under this one has to go with the window.
    case WM_NCDESTROY:
        g_states.Forget(hwnd);
        ForgetScrollBars(hwnd);
        break;
    default: break;
    }
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

WNDPROC GetScrollBarProc() { return ScrollBarProc; }

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, u"ScrollBar", u"", dwStyle | WS_CHILD, 0, rect, pParentWnd, nID);
}

int CScrollBar::GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }

int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw) { return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw); }

void CScrollBar::GetScrollRange(int* lpMinPos, int* lpMaxPos) const
{
    ::GetScrollRange(m_hWnd, SB_CTL, lpMinPos, lpMaxPos);
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw)
{
    ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw);
}

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    if (lpScrollInfo == nullptr)
        return FALSE;
    ::SetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo, bRedraw);
    return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    if (lpScrollInfo == nullptr)
        return FALSE;
    // The caller's own fMask is overwritten; nMask alone decides which fields are filled.
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo);
}

// The highest position the thumb reaches, in line with the steps in Measure: 0 to 99 with a page
// of 10 gives 99 - 9 = 90, and without a page 99.
int CScrollBar::GetScrollLimit()
{
    SCROLLINFO info;
    GetScrollInfo(&info, SIF_RANGE | SIF_PAGE);
    return info.nMax - std::max<int>(static_cast<int>(info.nPage) - 1, 0);
}

void CScrollBar::ShowScrollBar(BOOL bShow) { ShowWindow(bShow ? SW_SHOW : SW_HIDE); }

// Sent as a message because the arrow flags live in the window procedure's state, where Press
// looks them up.
BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, SBM_ENABLE_ARROWS, nArrowFlags, 0));
}
