// Window scroll bars: layout from the SCROLLINFO state, painting, and the mouse on them.
#include "platform/uihost/host/WindowScrollBars.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QTimer>
#include <algorithm>

#include "platform/ui/MessageQueue.h"
#include "platform/uihost/host/ScrollBars.h"
#include "platform/uihost/host/SystemInfo.h"

namespace {

// The thumb is kept at least this many pixels long, so that a small page in a large range can
// still be grabbed.
constexpr int kMinThumb = 8;
// A held part waits the longer time before its first repeat, then continues at the shorter one.
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 60;

bool Inside(const RECT& r, POINT p)
{
    // The right and bottom edges are exclusive, so neighbouring parts never both claim a point.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

struct Track {
    int length = 0;    // pixels between the arrows
    int thumb = 0;     // the thumb's length
    int minPos = 0;
    int maxScroll = 0; // the highest position the thumb reaches
};

// Derives the thumb's size and travel from the scroll state. Layout and dragging both use it, so
// that drawing a position and reading it back follow the same figures.
Track TrackOf(HWND hwnd, int bar, int length)
{
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    GetScrollInfo(hwnd, bar, &info);
    Track t;
    t.length = std::max(0, length);
    t.minPos = info.nMin;
    // Both ends of the range count: 0..99 is 100 positions. The sum is taken in 64 bits, as the
    // full int range would overflow.
    const long long range = static_cast<long long>(info.nMax) - info.nMin + 1;
    // The last position still shows a full page: 0..99 with a page of 10 ends at 90. A page of 0
    // counts as 1 and ends at 99.
    t.maxScroll = static_cast<int>(std::max<long long>(info.nMin, info.nMax - std::max<long long>(info.nPage, 1) + 1));
    // The thumb takes the page's share of the track: 200 pixels with 10 of 100 positions give 20.
    // Without a page size it has a fixed length.
    if (info.nPage > 0 && range > 0)
        t.thumb = static_cast<int>(std::max<long long>(kMinThumb, t.length * static_cast<long long>(info.nPage) / range));
    else
        t.thumb = kWindowScrollBarExtent;
    // A thumb cut down to the whole track has no room to move, and the layout then leaves it out.
    t.thumb = std::min(t.thumb, t.length);
    return t;
}

COLORREF Sys(int index)
{
    return GetSysColor(index);
}

QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

QRect ToQRect(const RECT& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The bar being pressed or dragged.
struct Tracking {
    // Null while no bar is pressed; the other fields except the timer matter only during a press.
    HWND hwnd = nullptr;
    int bar = SB_VERT;
    // An SB_ code from the hit test, which is also the scroll code posted for arrows and page
    // areas.
    int part = -1;
    int grab = 0;     // where in the thumb it was taken
    // The position last announced during a drag, and the one reported on release.
    int trackPos = 0;
    POINT last{0, 0};
    QTimer* repeat = nullptr;
};

// One press is tracked for the whole program, whichever window it is in.
Tracking& Current()
{
    static Tracking tracking;
    return tracking;
}

UINT ScrollMessage(int bar)
{
    return bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
}

void PostScroll(HWND hwnd, int bar, int code, int pos = 0)
{
    // The position shares the message's wParam with the code and is cut to 16 bits: 70000 arrives
    // as 4464. Dragging therefore also hands the full value to SetScrollTrackPos.
    PostMessage(hwnd, ScrollMessage(bar), MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
}

void StopRepeat()
{
    if (Current().repeat != nullptr)
        Current().repeat->stop();
}

void StartRepeat()
{
    Tracking& t = Current();
    if (t.repeat == nullptr) {
        t.repeat = new QTimer;
        // The callback captures nothing and reads the current press, so one timer and one
        // connection serve all presses.
        QObject::connect(t.repeat, &QTimer::timeout, [] {
            Tracking& now = Current();
            int bar = SB_VERT;
            // A held arrow or page area repeats while the mouse stays on that part.
            if (IsWindow(now.hwnd) && WindowScrollBarHitTest(now.hwnd, now.last, &bar) == now.part && bar == now.bar)
                PostScroll(now.hwnd, now.bar, now.part);
            // Shortens the wait after the first repeat. The timer also runs on while the pointer
            // is off the part, so scrolling resumes when it returns.
            now.repeat->setInterval(kRepeatMs);
        });
    }
    t.repeat->start(kFirstRepeatMs);
}

} // namespace

// Computes the bar's parts afresh from the window's styles, client size and scroll state; nothing
// is cached. All rectangles are in client coordinates.
WindowScrollBarLayout GetWindowScrollBarLayout(HWND hwnd, int bar)
{
    WindowScrollBarLayout layout;
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    const DWORD bit = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
    if (!HasScrollBarFrame(hwnd) || (style & bit) == 0)
        return layout;
    RECT window{0, 0, 0, 0}, client{0, 0, 0, 0};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    const int extent = kWindowScrollBarExtent;
    layout.shown = true;
    const bool horz = bar == SB_HORZ;
    // The bars lie just outside the client area, beyond its right or bottom edge.
    layout.bar = horz ? RECT{0, client.bottom, client.right, client.bottom + extent}
                      : RECT{client.right, 0, client.right + extent, client.bottom};
    const int length = horz ? client.right : client.bottom;
    // In a short bar the arrows shrink to half the length, so they never overlap: a length of 20
    // leaves at most 10 for each.
    const int arrow = std::min(extent, length / 2);
    if (horz) {
        layout.lineUp = RECT{0, layout.bar.top, arrow, layout.bar.bottom};
        layout.lineDown = RECT{client.right - arrow, layout.bar.top, client.right, layout.bar.bottom};
    } else {
        layout.lineUp = RECT{layout.bar.left, 0, layout.bar.right, arrow};
        layout.lineDown = RECT{layout.bar.left, client.bottom - arrow, layout.bar.right, client.bottom};
    }
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    GetScrollInfo(hwnd, bar, &info);
    // Scrolling needs a page smaller than the number of positions: for 0..99 a page of 99 scrolls,
    // one of 100 does not.
    layout.canScroll = info.nMax > info.nMin &&
                       static_cast<long long>(info.nPage) <= static_cast<long long>(info.nMax) - info.nMin;
    const Track t = TrackOf(hwnd, bar, length - 2 * arrow);
    if (layout.canScroll && t.length > t.thumb) {
        const int span = t.maxScroll - t.minPos;
        const int free = t.length - t.thumb;
        // Scales the position to the thumb's free travel. With 180 free pixels and positions
        // 0..90, position 45 puts the thumb 90 pixels past the arrow.
        const int offset = span > 0 ? static_cast<int>(static_cast<long long>(free) * (info.nPos - t.minPos) / span) : 0;
        // Keeps the thumb on the track even when the stored position lies outside the range.
        const int start = arrow + std::clamp(offset, 0, free);
        layout.thumb = horz ? RECT{start, layout.bar.top, start + t.thumb, layout.bar.bottom}
                            : RECT{layout.bar.left, start, layout.bar.right, start + t.thumb};
    }
    return layout;
}

// Returns the SB_ code of the part under the point, or -1 for no bar or one that cannot scroll. In
// the latter case bar is still set.
int WindowScrollBarHitTest(HWND hwnd, POINT point, int* bar)
{
    for (int which : {SB_VERT, SB_HORZ}) {
        const WindowScrollBarLayout layout = GetWindowScrollBarLayout(hwnd, which);
        if (!layout.shown || !Inside(layout.bar, point))
            continue;
        if (bar != nullptr)
            *bar = which;
        if (!layout.canScroll)
            return -1;
        if (Inside(layout.lineUp, point))
            return SB_LINEUP;
        if (Inside(layout.lineDown, point))
            return SB_LINEDOWN;
        if (Inside(layout.thumb, point))
            return SB_THUMBTRACK;
        // What is neither arrow nor thumb is a page area, and the side of the thumb decides the
        // direction. The vertical codes serve horizontal bars too, as Windows gives left and right
        // the same values.
        const bool before = which == SB_HORZ ? point.x < layout.thumb.left : point.y < layout.thumb.top;
        return before ? SB_PAGEUP : SB_PAGEDOWN;
    }
    return -1;
}

// The reverse of the thumb placement in the layout: offset is the thumb's distance from the end of
// the first arrow.
int WindowScrollBarPosFromOffset(HWND hwnd, int bar, int offset)
{
    const WindowScrollBarLayout layout = GetWindowScrollBarLayout(hwnd, bar);
    const bool horz = bar == SB_HORZ;
    const int arrow = horz ? layout.lineUp.right - layout.lineUp.left : layout.lineUp.bottom - layout.lineUp.top;
    const int length = (horz ? layout.bar.right - layout.bar.left : layout.bar.bottom - layout.bar.top) - 2 * arrow;
    const Track t = TrackOf(hwnd, bar, length);
    const int free = t.length - t.thumb;
    // Without free travel the division below would be by zero.
    if (free <= 0)
        return t.minPos;
    const long long span = static_cast<long long>(t.maxScroll) - t.minPos;
    // Adding half the divisor rounds to the nearest position: span 90 and 180 free pixels turn
    // offset 91 into (8190 + 90) / 180 = 46. Offsets beyond either end are held at that end.
    const long long pos = t.minPos + (span * std::clamp(offset, 0, free) + free / 2) / free;
    return static_cast<int>(pos);
}

void PaintWindowScrollBars(HWND hwnd, QImage& pixels)
{
    const WindowScrollBarLayout vert = GetWindowScrollBarLayout(hwnd, SB_VERT);
    const WindowScrollBarLayout horz = GetWindowScrollBarLayout(hwnd, SB_HORZ);
    if (!vert.shown && !horz.shown)
        return;
    QPainter painter(&pixels);
    const QColor face = ToQColor(Sys(COLOR_BTNFACE));
    const QColor shadow = ToQColor(Sys(COLOR_BTNSHADOW));
    const QColor light = ToQColor(Sys(COLOR_BTNHIGHLIGHT));
    for (const WindowScrollBarLayout* layout : {&vert, &horz}) {
        if (!layout->shown)
            continue;
        const bool isHorz = layout == &horz;
        painter.fillRect(ToQRect(layout->bar), ToQColor(Sys(COLOR_SCROLLBAR)));
        const QColor arrowColour = ToQColor(Sys(layout->canScroll ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        for (int i = 0; i < 2; ++i) {
            const RECT& r = i == 0 ? layout->lineUp : layout->lineDown;
            const QRect box = ToQRect(r);
            painter.fillRect(box, face);
            painter.setPen(shadow);
            // A one-pixel outline extends past the rectangle's width and height by one, so the
            // rectangle is reduced to stay inside the box.
            painter.drawRect(box.adjusted(0, 0, -1, -1));
            const QPoint c = box.center();
            QPolygon triangle;
            // The tip points away from the track, 2 pixels from the centre, and the base reaches 4
            // pixels to both sides.
            if (isHorz)
                triangle << QPoint(c.x() + (i == 0 ? -2 : 2), c.y()) << QPoint(c.x() + (i == 0 ? 2 : -2), c.y() - 4)
                         << QPoint(c.x() + (i == 0 ? 2 : -2), c.y() + 4);
            else
                triangle << QPoint(c.x(), c.y() + (i == 0 ? -2 : 2)) << QPoint(c.x() - 4, c.y() + (i == 0 ? 2 : -2))
                         << QPoint(c.x() + 4, c.y() + (i == 0 ? 2 : -2));
            painter.setPen(Qt::NoPen);
            painter.setBrush(arrowColour);
            painter.drawPolygon(triangle);
            // Reset so that the next arrow's outline is not filled with the arrow colour.
            painter.setBrush(Qt::NoBrush);
        }
        // An empty width marks a bar without a thumb, horizontal or vertical.
        if (layout->thumb.right > layout->thumb.left) {
            const QRect thumb = ToQRect(layout->thumb);
            painter.fillRect(thumb, face);
            painter.setPen(light);
            painter.drawLine(thumb.topLeft(), thumb.topRight());
            painter.drawLine(thumb.topLeft(), thumb.bottomLeft());
            painter.setPen(shadow);
            painter.drawLine(thumb.bottomLeft(), thumb.bottomRight());
            painter.drawLine(thumb.topRight(), thumb.bottomRight());
        }
    }
    // With both bars shown, the square where they meet belongs to neither and is filled here.
    if (vert.shown && horz.shown)
        painter.fillRect(QRect(vert.bar.left, horz.bar.top, kWindowScrollBarExtent, kWindowScrollBarExtent), face);
}

// Handles a mouse message for the bars and returns TRUE when the client must not see it. A press
// starts tracking, moves drag the thumb, and the release ends it; in between, all messages for
// that window are taken.
BOOL WindowScrollBarMouse(HWND hwnd, UINT message, POINT point)
{
    Tracking& t = Current();
    // A press left over from another or a destroyed window is dropped first. The timer is carried
    // into the fresh state, as it is created only once.
    if (t.hwnd != nullptr && (t.hwnd != hwnd || !IsWindow(t.hwnd))) {
        StopRepeat();
        t = Tracking{nullptr, SB_VERT, -1, 0, 0, POINT{0, 0}, t.repeat};
    }
    if (t.hwnd == nullptr) {
        // With no press under way, a move goes on to the client even over a bar, while other
        // messages on a working part are consumed.
        if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK)
            return WindowScrollBarHitTest(hwnd, point, nullptr) >= 0 && message != WM_MOUSEMOVE ? TRUE : FALSE;
        int bar = SB_VERT;
        const int part = WindowScrollBarHitTest(hwnd, point, &bar);
        if (part < 0) {
            // A press on a bar that cannot scroll does nothing, and the client never sees it.
            const WindowScrollBarLayout v = GetWindowScrollBarLayout(hwnd, SB_VERT);
            const WindowScrollBarLayout h = GetWindowScrollBarLayout(hwnd, SB_HORZ);
            return (v.shown && Inside(v.bar, point)) || (h.shown && Inside(h.bar, point)) ? TRUE : FALSE;
        }
        t.hwnd = hwnd;
        t.bar = bar;
        t.part = part;
        t.last = point;
        if (part == SB_THUMBTRACK) {
            const WindowScrollBarLayout layout = GetWindowScrollBarLayout(hwnd, bar);
            // Remembers where the thumb was taken, so that it does not jump to the pointer:
            // pressed at 57 with its top at 50, it keeps 7.
            t.grab = bar == SB_HORZ ? point.x - layout.thumb.left : point.y - layout.thumb.top;
            t.trackPos = GetScrollPos(hwnd, bar);
            SetScrollTrackPos(hwnd, bar, t.trackPos);
        } else {
            // The first step happens at once; the timer supplies the later ones.
            PostScroll(hwnd, bar, part);
            StartRepeat();
        }
        return TRUE;
    }
    // The repeat timer tests this point, so it must follow the pointer.
    t.last = point;
    if (message == WM_MOUSEMOVE) {
        if (t.part == SB_THUMBTRACK) {
            const WindowScrollBarLayout layout = GetWindowScrollBarLayout(hwnd, t.bar);
            const int arrow = t.bar == SB_HORZ ? layout.lineUp.right : layout.lineUp.bottom;
            // Takes the grab point and the arrow off the pointer position: 97 with a grab of 7 and
            // an arrow of 16 gives offset 74.
            const int offset = (t.bar == SB_HORZ ? point.x : point.y) - t.grab - arrow;
            const int pos = WindowScrollBarPosFromOffset(hwnd, t.bar, offset);
            // Moves that stay within the same position post nothing.
            if (pos != t.trackPos) {
                t.trackPos = pos;
                SetScrollTrackPos(hwnd, t.bar, pos);
                PostScroll(hwnd, t.bar, SB_THUMBTRACK, pos);
            }
        }
        return TRUE;
    }
    if (message == WM_LBUTTONUP) {
        StopRepeat();
        if (t.part == SB_THUMBTRACK)
            PostScroll(hwnd, t.bar, SB_THUMBPOSITION, t.trackPos);
        // Follows the final thumb position, so the window gets the end of scrolling last.
        PostScroll(hwnd, t.bar, SB_ENDSCROLL);
        t.hwnd = nullptr;
        t.part = -1;
        return TRUE;
    }
    return TRUE;
}
