// Slider controls: a channel with a thumb, the position kept by the control, and the TB_* codes
// the user's input sends to the parent after the position has moved.
#include "platform/uihost/controls/SliderCtrl.h"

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

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

namespace {

// Everything the control knows about one slider. pressed is set for any click until its release,
// dragging only when the click took the thumb. The functions that change the position or the range
// clamp position between minimum and maximum.
struct SliderState {
    int minimum = 0, maximum = 100, position = 0;
    int page = 0; // 0: a fifth of the range
    int line = 1;
    bool dragging = false, pressed = false;
    int grab = 0; // pixels from the thumb's centre to the pointer
};

ControlStateTable<SliderState> g_states;

bool Vertical(HWND hwnd) { return (ControlStyle(hwnd) & TBS_VERT) != 0; }

// Never less than 1, so paging moves even over a tiny range: 0 to 100 gives 20, 0 to 3 gives 1.
int PageOf(const SliderState& s) { return s.page > 0 ? s.page : std::max((s.maximum - s.minimum) / 5, 1); }

// The channel's first and last pixel for the thumb's centre, along the slider.
std::pair<int, int> Track(HWND hwnd)
{
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const int length = Vertical(hwnd) ? client.bottom : client.right;
    // Half the thumb plus 2 pixels, here 5 + 2 = 7, so the thumb stays inside the window at both
    // ends. A slider 200 long has its centre run from 7 to 192; in one too short for that, last
    // falls back to first.
    const int margin = CSliderCtrl::ThumbLength / 2 + 2;
    return {margin, std::max(length - 1 - margin, margin)};
}

// Maps the position onto the track, in 64 bits so that a wide range can't overflow the product. On
// that track, 50 of 0 to 100 stands at 7 + 50 * 185 / 100 = 99. An empty or reversed range puts
// the thumb at the start instead of dividing by zero.
int CentreOf(HWND hwnd, const SliderState& s)
{
    const auto [first, last] = Track(hwnd);
    const int span = s.maximum - s.minimum;
    if (span <= 0)
        return first;
    return first + static_cast<int>(static_cast<long long>(s.position - s.minimum) * (last - first) / span);
}

// The reverse of CentreOf, for a pixel where the thumb's centre should be. The added half room
// matters: pixel 99 gives (92 * 100 + 92) / 185 = 50, while plain truncation would give 49 and
// shift the thumb on the way back. Pixels beyond the track count as its ends.
int PositionAtPixel(HWND hwnd, const SliderState& s, int pixel)
{
    const auto [first, last] = Track(hwnd);
    const int room = std::max(last - first, 1);
    const int offset = std::clamp(pixel - first, 0, room);
    return s.minimum + static_cast<int>((static_cast<long long>(offset) * (s.maximum - s.minimum) + room / 2) / room);
}

// Used for painting, hit testing and GetThumbRect alike, so what is drawn is what can be grabbed.
// The far edge is exclusive, hence the + 1: centre 99 spans 94 to 105, which is 11 pixels.
RECT ThumbRect(HWND hwnd, const SliderState& s)
{
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const int centre = CentreOf(hwnd, s);
    const int half = CSliderCtrl::ThumbLength / 2;
    if (Vertical(hwnd))
        return RECT{client.left + 2, centre - half, client.right - 2, centre + half + 1};
    return RECT{centre - half, client.top + 2, centre + half + 1, client.bottom - 2};
}

void Tell(HWND hwnd, WORD code, int position = 0)
{
    NotifyScrollParent(hwnd, Vertical(hwnd), code, position);
}

// Moves to the position; TRUE when it changed.
bool MoveTo(HWND hwnd, int position)
{
    SliderState& s = g_states.Get(hwnd);
    // The upper bound is never below the lower, as std::clamp requires, even when the maximum has
    // been set under the minimum; the position then rests on the minimum.
    position = std::clamp(position, s.minimum, std::max(s.minimum, s.maximum));
    if (position == s.position)
        return false;
    s.position = position;
    ::InvalidateRect(hwnd, nullptr, TRUE);
    return true;
}

// The common path of keys and channel clicks. The position moves before the parent is told, so a
// handler that asks for it gets the new one. The code is sent even when the thumb already stood at
// the end and nothing moved.
void Step(HWND hwnd, WORD code)
{
    const SliderState s = g_states.Get(hwnd);
    int target = s.position;
    switch (code) {
    case TB_LINEUP: target -= s.line; break;
    case TB_LINEDOWN: target += s.line; break;
    case TB_PAGEUP: target -= PageOf(s); break;
    case TB_PAGEDOWN: target += PageOf(s); break;
    case TB_TOP: target = s.minimum; break;
    case TB_BOTTOM: target = s.maximum; break;
    default: break;
    }
    MoveTo(hwnd, target);
    Tell(hwnd, code);
}

void Press(HWND hwnd, POINT pt)
{
    if (!::IsWindowEnabled(hwnd))
        return;
    SliderState& s = g_states.Get(hwnd);
    const RECT thumb = ThumbRect(hwnd, s);
    const int at = Vertical(hwnd) ? pt.y : pt.x;
    // Set for channel clicks as well, because Release sends TB_ENDTRACK only when it finds this
    // flag.
    s.pressed = true;
    ::SetCapture(hwnd);
    if (::PtInRect(&thumb, pt)) {
        s.dragging = true;
        // Measured from the thumb's centre, the point PositionAtPixel works with; Drag takes it
        // off again so the thumb keeps its place under the pointer.
        s.grab = at - CentreOf(hwnd, s);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return;
    }
    // Off the thumb, one press moves one page towards the pointer; no timer repeats it.
    Step(hwnd, at < CentreOf(hwnd, s) ? TB_PAGEUP : TB_PAGEDOWN);
}

void Drag(HWND hwnd, POINT pt)
{
    SliderState& s = g_states.Get(hwnd);
    if (!s.dragging)
        return;
    const int position = PositionAtPixel(hwnd, s, (Vertical(hwnd) ? pt.y : pt.x) - s.grab);
    // The parent hears TB_THUMBTRACK only when the position really changed, not for every mouse
    // move.
    if (MoveTo(hwnd, position))
        Tell(hwnd, TB_THUMBTRACK, position);
}

void Release(HWND hwnd)
{
    SliderState& s = g_states.Get(hwnd);
    // ReleaseCapture sends WM_CAPTURECHANGED, which leads back here; with the flag already
    // cleared, that second call ends at once and the parent isn't told twice.
    if (!std::exchange(s.pressed, false))
        return;
    const bool dragged = std::exchange(s.dragging, false);
    if (::GetCapture() == hwnd)
        ::ReleaseCapture();
    // A drag reports its final position first; TB_ENDTRACK then closes either kind of press.
    if (dragged)
        Tell(hwnd, TB_THUMBPOSITION, g_states.Get(hwnd).position);
    Tell(hwnd, TB_ENDTRACK);
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

void Paint(HWND hwnd)
{
    CPaintDC paint(CWnd::FromHandle(hwnd));
    HDC dc = paint.m_hDC;
    RECT client{};
    ::GetClientRect(hwnd, &client);
    // As a static does, the slider stands on the brush its parent gives it, else on the face colour.
    HWND parent = ::GetParent(hwnd);
    auto* brush = parent != nullptr ? reinterpret_cast<HBRUSH>(::SendMessage(parent, WM_CTLCOLORSTATIC,
                                                                            reinterpret_cast<WPARAM>(dc),
                                                                            reinterpret_cast<LPARAM>(hwnd)))
                                    : nullptr;
    if (brush != nullptr)
        FillRect(dc, &client, brush);
    else
        FillSysColour(dc, client, COLOR_BTNFACE);
    const SliderState s = g_states.Get(hwnd);
    const bool vertical = Vertical(hwnd);
    const auto [first, last] = Track(hwnd);
    const int middle = vertical ? (client.left + client.right) / 2 : (client.top + client.bottom) / 2;
    // The channel joins the outermost places of the thumb's centre; last is itself such a place,
    // so the exclusive edge is one further.
    const RECT channel = vertical ? RECT{middle - 2, first, middle + 2, last + 1} : RECT{first, middle - 2, last + 1, middle + 2};
    DrawThinEdge(dc, channel, true);
    const bool enabled = ::IsWindowEnabled(hwnd) != FALSE;
    const RECT thumb = ThumbRect(hwnd, s);
    // Disabled wins over dragging in the choice of colour.
    FillSysColour(dc, thumb, enabled ? (s.dragging ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE) : COLOR_BTNSHADOW);
    DrawThinEdge(dc, thumb, false);
    if (::GetFocus() == hwnd)
        DrawFocusRect(dc, &client);
}

LRESULT SliderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case TBM_GETPOS: return g_states.Get(hwnd).position;
    case TBM_GETRANGEMIN: return g_states.Get(hwnd).minimum;
    case TBM_GETRANGEMAX: return g_states.Get(hwnd).maximum;
    case TBM_SETPOS: {
        SliderState& s = g_states.Get(hwnd);
        // Written here rather than through MoveTo, because wParam decides about the repaint. The
        // parent gets no message.
        s.position = std::clamp(static_cast<int>(lParam), s.minimum, std::max(s.minimum, s.maximum));
        if (wParam != 0)
            ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case TBM_SETRANGE:
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX: {
        SliderState& s = g_states.Get(hwnd);
        if (message == TBM_SETRANGE) {
            // Both ends share one lParam as 16-bit words. The cast to short restores the sign, so
            // 0xFFF6 is read as -10; wider ranges need the separate minimum and maximum messages.
            s.minimum = static_cast<short>(LOWORD(lParam));
            s.maximum = static_cast<short>(HIWORD(lParam));
        } else if (message == TBM_SETRANGEMIN) {
            s.minimum = static_cast<int>(lParam);
        } else {
            s.maximum = static_cast<int>(lParam);
        }
        // A smaller range pulls the position along without telling the parent: 80 becomes 50 when
        // the maximum drops to 50.
        s.position = std::clamp(s.position, s.minimum, std::max(s.minimum, s.maximum));
        if (wParam != 0)
            ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    // Answers with the stored size, which is 0 while the page follows the range, whereas
    // TBM_GETPAGESIZE answers with the size in effect. Setting 0 goes back to a fifth of the
    // range.
    case TBM_SETPAGESIZE: return std::exchange(g_states.Get(hwnd).page, static_cast<int>(lParam));
    case TBM_GETPAGESIZE: return PageOf(g_states.Get(hwnd));
    case TBM_SETLINESIZE: return std::exchange(g_states.Get(hwnd).line, static_cast<int>(lParam));
    case TBM_GETLINESIZE: return g_states.Get(hwnd).line;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A slider takes the keys once clicked, tab stop or not.
        if (::IsWindowEnabled(hwnd))
            ::SetFocus(hwnd);
        Press(hwnd, pt);
        return 0;
    case WM_MOUSEMOVE: Drag(hwnd, pt); return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: Release(hwnd); return 0;
    case WM_KEYDOWN: {
        // 0xFFFF marks keys that do nothing. Left and up both lower the position, whichever way
        // the slider lies.
        WORD code = 0xFFFF;
        switch (wParam) {
        case VK_LEFT:
        case VK_UP: code = TB_LINEUP; break;
        case VK_RIGHT:
        case VK_DOWN: code = TB_LINEDOWN; break;
        case VK_PRIOR: code = TB_PAGEUP; break;
        case VK_NEXT: code = TB_PAGEDOWN; break;
        case VK_HOME: code = TB_TOP; break;
        case VK_END: code = TB_BOTTOM; break;
        default: break;
        }
        if (code != 0xFFFF && ::IsWindowEnabled(hwnd)) {
            Step(hwnd, code);
            Tell(hwnd, TB_ENDTRACK);
        }
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: ::InvalidateRect(hwnd, nullptr, TRUE); break;
    case WM_PAINT: Paint(hwnd); return 0;
    // Paint covers the whole client area with the parent's brush or the face colour.
    case WM_ERASEBKGND: return 1;
    // Drops the state with the window, since its handle may be given out again.
    case WM_NCDESTROY: g_states.Forget(hwnd); break;
    default: break;
    }
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

WNDPROC GetSliderProc() { return SliderProc; }

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, u"msctls_trackbar32", u"", dwStyle | WS_CHILD, 0, rect, pParentWnd, nID);
}

int CSliderCtrl::GetPos() const { return static_cast<int>(::SendMessage(m_hWnd, TBM_GETPOS, 0, 0)); }

// Passes TRUE in wParam, so the slider is always redrawn.
void CSliderCtrl::SetPos(int nPos) { ::SendMessage(m_hWnd, TBM_SETPOS, TRUE, nPos); }

void CSliderCtrl::GetRange(int& nMin, int& nMax) const
{
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}

int CSliderCtrl::GetRangeMin() const { return static_cast<int>(::SendMessage(m_hWnd, TBM_GETRANGEMIN, 0, 0)); }

int CSliderCtrl::GetRangeMax() const { return static_cast<int>(::SendMessage(m_hWnd, TBM_GETRANGEMAX, 0, 0)); }

// Two messages carry full 32-bit ends, and only the second may redraw. The position is clamped
// after each: going from 0 to 100 at 50 to a range of 200 to 300, the first message already lifts
// it to 200, where it stays.
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw)
{
    ::SendMessage(m_hWnd, TBM_SETRANGEMIN, FALSE, nMin);
    ::SendMessage(m_hWnd, TBM_SETRANGEMAX, bRedraw, nMax);
}

void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) { ::SendMessage(m_hWnd, TBM_SETRANGEMIN, bRedraw, nMin); }

void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) { ::SendMessage(m_hWnd, TBM_SETRANGEMAX, bRedraw, nMax); }

int CSliderCtrl::SetPageSize(int nSize) { return static_cast<int>(::SendMessage(m_hWnd, TBM_SETPAGESIZE, 0, nSize)); }

int CSliderCtrl::GetPageSize() const { return static_cast<int>(::SendMessage(m_hWnd, TBM_GETPAGESIZE, 0, 0)); }

int CSliderCtrl::SetLineSize(int nSize) { return static_cast<int>(::SendMessage(m_hWnd, TBM_SETLINESIZE, 0, nSize)); }

int CSliderCtrl::GetLineSize() const { return static_cast<int>(::SendMessage(m_hWnd, TBM_GETLINESIZE, 0, 0)); }

// Reads the state table directly instead of sending a message; a null lprc is ignored.
void CSliderCtrl::GetThumbRect(LPRECT lprc) const
{
    if (lprc != nullptr)
        *lprc = ThumbRect(m_hWnd, g_states.Get(m_hWnd));
}
