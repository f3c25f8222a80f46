// Monitors over Qt's screens; a monitor handle is its place in the screen list, counted from 1.
#include "outside/ui/Monitors.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <vector>

#include "platform/ui/Window.h"
#include "platform/uihost/host/SystemInfo.h"

namespace {

struct Monitor {
    RECT whole;
    RECT work;
};

// The far edges are built from position plus size because QRect::right() is one less than that,
// while a RECT's right and bottom lie just outside the area.
RECT FromQRect(const QRect& r)
{
    return RECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

// Built anew on each call, with the primary screen always first, so HandleOf(0) means the primary
// monitor whatever order Qt lists the screens in.
std::vector<Monitor> Monitors()
{
    // The null check also guards the use of the primary screen further down.
    if (IsFixedSystemMode() || QGuiApplication::primaryScreen() == nullptr) {
        const RECT fixed{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        return {Monitor{fixed, fixed}};
    }
    std::vector<Monitor> monitors;
    QScreen* primary = QGuiApplication::primaryScreen();
    monitors.push_back(Monitor{FromQRect(primary->geometry()), FromQRect(primary->availableGeometry())});
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            monitors.push_back(Monitor{FromQRect(screen->geometry()), FromQRect(screen->availableGeometry())});
    return monitors;
}

// Adding 1 keeps the first monitor's handle apart from nullptr, which means no monitor.
HMONITOR HandleOf(size_t index)
{
    return reinterpret_cast<HMONITOR>(static_cast<UINT_PTR>(index + 1));
}

// Shared area in pixels, or 0 when the rectangles only touch or lie apart. Both sides must be
// positive: two negative ones would multiply to a positive area.
long long Overlap(const RECT& a, const RECT& b)
{
    const long long w = std::min<long long>(a.right, b.right) - std::max<long long>(a.left, b.left);
    const long long h = std::min<long long>(a.bottom, b.bottom) - std::max<long long>(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// Each axis adds its gap, or 0 where the ranges meet. The square is enough, since the results are
// only compared with each other.
long long DistanceSquared(const RECT& a, const RECT& b)
{
    const long long dx = std::max<long long>({0, static_cast<long long>(b.left) - a.right, static_cast<long long>(a.left) - b.right});
    const long long dy = std::max<long long>({0, static_cast<long long>(b.top) - a.bottom, static_cast<long long>(a.top) - b.bottom});
    return dx * dx + dy * dy;
}

} // namespace

HMONITOR OUIGetPrimaryMonitor()
{
    return HandleOf(0);
}

// A rectangle from x 1800 to 2100, 100 high, over monitors 0 to 1920 and 1920 to 3840 shares 12000
// and 18000 pixels, so the second monitor wins. Equal shares go to the earlier one.
HMONITOR OUIMonitorFromRect(LPCRECT rect, DWORD flags)
{
    if (rect == nullptr)
        return flags == MONITOR_DEFAULTTONULL ? nullptr : HandleOf(0);
    const std::vector<Monitor> monitors = Monitors();
    size_t best = 0;
    long long bestOverlap = 0;
    for (size_t i = 0; i < monitors.size(); ++i) {
        const long long overlap = Overlap(*rect, monitors[i].whole);
        if (overlap > bestOverlap) {
            best = i;
            bestOverlap = overlap;
        }
    }
    // An empty rectangle shares no area even inside a monitor, so it too is decided by the flags
    // below.
    if (bestOverlap > 0)
        return HandleOf(best);
    if (flags == MONITOR_DEFAULTTONULL)
        return nullptr;
    if (flags == MONITOR_DEFAULTTOPRIMARY)
        return HandleOf(0);
    // best is still 0 here, so the search starts from the primary monitor.
    for (size_t i = 1; i < monitors.size(); ++i)
        if (DistanceSquared(*rect, monitors[i].whole) < DistanceSquared(*rect, monitors[best].whole))
            best = i;
    return HandleOf(best);
}

HMONITOR OUIMonitorFromWindow(HWND hwnd, DWORD flags)
{
    RECT rect;
    if (!GetWindowRect(hwnd, &rect))
        return flags == MONITOR_DEFAULTTONULL ? nullptr : HandleOf(0);
    return OUIMonitorFromRect(&rect, flags);
}

HMONITOR OUIMonitorFromPoint(POINT point, DWORD flags)
{
    // One pixel in size, because an empty rectangle would overlap nothing.
    const RECT rect{point.x, point.y, point.x + 1, point.y + 1};
    return OUIMonitorFromRect(&rect, flags);
}

RECT OUIGetMonitorRect(HMONITOR monitor, BOOL workArea)
{
    const auto index = reinterpret_cast<UINT_PTR>(monitor);
    const std::vector<Monitor> monitors = Monitors();
    // The empty result is what OUIMoveToMonitor tests for before it moves anything.
    if (index == 0 || index > monitors.size())
        return RECT{0, 0, 0, 0};
    const Monitor& m = monitors[index - 1];
    return workArea ? m.work : m.whole;
}

void OUICentreToMonitor(HWND hwnd)
{
    RECT window;
    if (!GetWindowRect(hwnd, &window))
        return;
    const RECT work = OUIGetMonitorRect(OUIMonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), TRUE);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    // A work area 1280 wide and a window 400 wide give an offset of 440; a wider window would give
    // a negative one, which becomes 0.
    const int x = work.left + std::max(0, (work.right - work.left - width) / 2);
    const int y = work.top + std::max(0, (work.bottom - work.top - height) / 2);
    SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void OUIMoveToMonitor(HWND hwnd)
{
    RECT window;
    if (!GetWindowRect(hwnd, &window))
        return;
    OUIMoveToMonitor(OUIMonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &window, -1, TRUE);
    SetWindowPos(hwnd, nullptr, window.left, window.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void OUIMoveToMonitor(HMONITOR monitor, LPRECT rect, int, BOOL workArea)
{
    if (rect == nullptr)
        return;
    const RECT area = OUIGetMonitorRect(monitor, workArea);
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    // The near edge is applied last and so wins. In an area from 0 to 1280, a left of 1200 with
    // width 200 becomes 1080, while a width of 1400 gives -120 and then 0.
    const int x = std::max<int>(area.left, std::min<int>(rect->left, area.right - width));
    const int y = std::max<int>(area.top, std::min<int>(rect->top, area.bottom - height));
    *rect = RECT{x, y, x + width, y + height};
}
