// Placements over the window table's normal rectangles and the maximize and minimize styles.
#include "platform/uihost/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "platform/ui/Window.h"
#include "platform/uihost/SystemInfo.h"

namespace {

// A stored rectangle may come from another screen set-up: it is made no larger than the work
// area of the nearest monitor and moved inside it.
RECT KeepOnMonitor(HWND hwnd, const RECT& r)
{
    const RECT work = GetWindowHost().WorkArea(hwnd, r);
    // The arithmetic is done in long long because stored coordinates near the limits of LONG could
    // overflow when subtracted.
    const long long workWidth = static_cast<long long>(work.right) - work.left;
    const long long workHeight = static_cast<long long>(work.bottom) - work.top;
    const long long width = std::min<long long>(static_cast<long long>(r.right) - r.left, workWidth);
    const long long height = std::min<long long>(static_cast<long long>(r.bottom) - r.top, workHeight);
    // The size was limited first, so the upper bound is not below the lower one, as std::clamp
    // requires. With a work area from 0 to 1920, a window stored at 3000 to 3800 keeps its width
    // of 800 and lands at 1120 to 1920.
    const long long left = std::clamp<long long>(r.left, work.left, work.right - width);
    const long long top = std::clamp<long long>(r.top, work.top, work.bottom - height);
    return RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(left + width),
                static_cast<LONG>(top + height)};
}

} // namespace

RECT MonitorWorkArea(const RECT& near)
{
    if (IsFixedSystemMode() || QGuiApplication::primaryScreen() == nullptr)
        return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // The centre of the rectangle picks the screen; when it lies on none, the primary screen is
    // used.
    QScreen* screen = QGuiApplication::screenAt(QPoint((near.left + near.right) / 2, (near.top + near.bottom) / 2));
    const QRect r = (screen != nullptr ? screen : QGuiApplication::primaryScreen())->availableGeometry();
    // The edges are built from position and size because QRect's own right() and bottom() are one
    // less than the exclusive edges a RECT holds.
    return RECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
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
    // The caller must fill in length before the call, even though the structure is an output.
    if (placement == nullptr || placement->length != sizeof(WINDOWPLACEMENT) || !GetNormalWindowRect(hwnd, &normal))
        return FALSE;
    placement->flags = 0;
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
    // An inverted rectangle is refused before KeepOnMonitor, which counts on a width and height of
    // at least zero. An empty one is accepted.
    if (normal.right < normal.left || normal.bottom < normal.top)
        return FALSE;
    SetNormalWindowRect(hwnd, KeepOnMonitor(hwnd, normal));
    const int command = static_cast<int>(placement->showCmd);
    const bool minimize = command == SW_SHOWMINIMIZED || command == SW_MINIMIZE || command == SW_SHOWMINNOACTIVE;
    // Maximize, hide and the three minimize commands pass through; any other value, such as
    // SW_RESTORE, becomes SW_SHOWNORMAL. ShowWindow's result tells whether the window was visible
    // before, not whether the call worked, so it is not returned.
    ShowWindow(hwnd, command == SW_SHOWMAXIMIZED || command == SW_HIDE || minimize ? command : SW_SHOWNORMAL);
    return TRUE;
}
