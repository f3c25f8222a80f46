// Placements over the window table's normal rectangles and the maximize and minimize styles.
#include "platform/uihost/host/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "platform/ui/Window.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/SystemInfo.h"

namespace {

// How far the span from..to lies from the span low..high; 0 where they meet.
long long SpanGap(long long from, long long to, long long low, long long high)
{
    // Example: 2000..2100 lies 80 from 0..1920. Spans that merely touch give 0.
    return from >= high ? from - high : to <= low ? low - to : 0;
}

} // namespace

// Chooses the screen by its full geometry, then returns the part left free by panels.
RECT MonitorWorkArea(const RECT& near)
{
    if (IsFixedSystemMode() || QGuiApplication::primaryScreen() == nullptr)
        return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    QScreen* best = QGuiApplication::primaryScreen();
    // Starts below any real overlap, so the first screen is taken even at overlap 0 and sets the
    // distance to beat.
    long long bestOverlap = -1;
    long long bestDistance = -1;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        const long long left = g.x(), top = g.y(), right = left + g.width(), bottom = top + g.height();
        // The shared area in pixels, 0 when the rectangles are apart in either direction; 64 bits
        // keep the product from overflowing.
        const long long overlap = std::max(0LL, std::min<long long>(near.right, right) - std::max<long long>(near.left, left)) *
                                  std::max(0LL, std::min<long long>(near.bottom, bottom) - std::max<long long>(near.top, top));
        const long long dx = SpanGap(near.left, near.right, left, right);
        const long long dy = SpanGap(near.top, near.bottom, top, bottom);
        const long long distance = dx * dx + dy * dy;
        // Distance decides only while no screen overlaps the rectangle. On a tie the earlier
        // screen stays.
        if (overlap > bestOverlap || (overlap == 0 && bestOverlap == 0 && distance < bestDistance)) {
            best = screen;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    const QRect r = best->availableGeometry();
    // Computed from the width because QRect::right() is one less than the exclusive edge a RECT
    // holds.
    return RECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

RECT FitInWorkArea(const RECT& rect, const RECT& frameMargins, const RECT& workArea)
{
    // The area is shrunk by the margins first. Margins larger than the area leave an empty span,
    // not a reversed one.
    const long long areaLeft = static_cast<long long>(workArea.left) + frameMargins.left;
    const long long areaTop = static_cast<long long>(workArea.top) + frameMargins.top;
    const long long areaRight = std::max(areaLeft, static_cast<long long>(workArea.right) - frameMargins.right);
    const long long areaBottom = std::max(areaTop, static_cast<long long>(workArea.bottom) - frameMargins.bottom);
    // The size is limited before the position, so that the upper bound areaRight - width cannot
    // fall below areaLeft, as std::clamp requires. Example: area 8..1912 and rectangle 1800..2200
    // keep the width of 400 and move to 1512..1912.
    const long long width = std::clamp<long long>(static_cast<long long>(rect.right) - rect.left, 0, areaRight - areaLeft);
    const long long height = std::clamp<long long>(static_cast<long long>(rect.bottom) - rect.top, 0, areaBottom - areaTop);
    const long long left = std::clamp<long long>(rect.left, areaLeft, areaRight - width);
    const long long top = std::clamp<long long>(rect.top, areaTop, areaBottom - height);
    return RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(left + width),
                static_cast<LONG>(top + height)};
}

BOOL IsZoomed(HWND hwnd)
{
    return IsWindow(hwnd) && (GetWindowLong(hwnd, GWL_STYLE) & WS_MAXIMIZE) != 0 ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd)
{
    return IsWindow(hwnd) && (GetWindowLong(hwnd, GWL_STYLE) & WS_MINIMIZE) != 0 ? TRUE : FALSE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement)
{
    RECT normal;
    // The caller must fill in length beforehand; nothing is written when a check fails.
    if (placement == nullptr || placement->length != sizeof(WINDOWPLACEMENT) || !GetNormalWindowRect(hwnd, &normal))
        return FALSE;
    placement->flags = 0;
    // Maximized is tested first and wins if both style bits are set.
    placement->showCmd = IsZoomed(hwnd) ? SW_SHOWMAXIMIZED : IsIconic(hwnd) ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    placement->rcNormalPosition = normal;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement)
{
    if (placement == nullptr || placement->length != sizeof(WINDOWPLACEMENT) || !IsWindow(hwnd))
        return FALSE;
    const RECT normal = placement->rcNormalPosition;
    // A reversed rectangle is refused, an empty one accepted.
    if (normal.right < normal.left || normal.bottom < normal.top)
        return FALSE;
    // A stored rectangle may come from another screen set-up.
    SetNormalWindowRect(hwnd, FitInWorkArea(normal, GetWindowFrameMargins(hwnd), GetWindowHost().WorkArea(hwnd, normal)));
    const int command = static_cast<int>(placement->showCmd);
    const bool minimize = command == SW_SHOWMINIMIZED || command == SW_MINIMIZE || command == SW_SHOWMINNOACTIVE;
    // Maximize, hide and the three minimize commands pass through unchanged. Others, such as
    // SW_RESTORE, become SW_SHOWNORMAL. The normal rectangle is already in place when the window
    // is shown.
    ShowWindow(hwnd, command == SW_SHOWMAXIMIZED || command == SW_HIDE || minimize ? command : SW_SHOWNORMAL);
    return TRUE;
}
