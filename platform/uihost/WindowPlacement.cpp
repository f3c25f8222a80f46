// Placements over the window table's rectangles and the maximize and minimize styles.
#include "platform/uihost/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/ui/Window.h"
#include "platform/uihost/SystemInfo.h"

namespace {

std::mutex g_mutex;
// The normal rectangles of windows that are maximized or minimized now.
std::map<HWND, RECT>& NormalRects()
{
    static auto* rects = new std::map<HWND, RECT>;
    return *rects;
}

RECT WorkArea(const RECT& near)
{
    if (IsFixedSystemMode() || QGuiApplication::primaryScreen() == nullptr)
        return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    QScreen* screen = QGuiApplication::screenAt(QPoint((near.left + near.right) / 2, (near.top + near.bottom) / 2));
    const QRect r = (screen != nullptr ? screen : QGuiApplication::primaryScreen())->availableGeometry();
    return RECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

// A stored rectangle may come from another screen set-up: it is made no larger than the work
// area of the nearest monitor and moved inside it.
RECT KeepOnMonitor(const RECT& r)
{
    const RECT work = WorkArea(r);
    const long long workWidth = static_cast<long long>(work.right) - work.left;
    const long long workHeight = static_cast<long long>(work.bottom) - work.top;
    const long long width = std::min<long long>(static_cast<long long>(r.right) - r.left, workWidth);
    const long long height = std::min<long long>(static_cast<long long>(r.bottom) - r.top, workHeight);
    const long long left = std::clamp<long long>(r.left, work.left, work.right - width);
    const long long top = std::clamp<long long>(r.top, work.top, work.bottom - height);
    return RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(left + width),
                static_cast<LONG>(top + height)};
}

void SetStyle(HWND hwnd, DWORD remove, DWORD add)
{
    const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & ~remove) | add));
}

void Move(HWND hwnd, const RECT& r)
{
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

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
    RECT rect;
    if (placement == nullptr || placement->length != sizeof(WINDOWPLACEMENT) || !GetWindowRect(hwnd, &rect))
        return FALSE;
    placement->flags = 0;
    placement->showCmd = IsZoomed(hwnd) ? SW_SHOWMAXIMIZED : IsIconic(hwnd) ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    placement->rcNormalPosition = rect;
    std::lock_guard lock(g_mutex);
    if (auto it = NormalRects().find(hwnd); it != NormalRects().end() && placement->showCmd != SW_SHOWNORMAL)
        placement->rcNormalPosition = it->second;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement)
{
    if (placement == nullptr || placement->length != sizeof(WINDOWPLACEMENT) || !IsWindow(hwnd))
        return FALSE;
    RECT normal = placement->rcNormalPosition;
    if (normal.right < normal.left || normal.bottom < normal.top)
        return FALSE;
    normal = KeepOnMonitor(normal);
    const UINT command = placement->showCmd;
    const bool maximize = command == SW_SHOWMAXIMIZED;
    const bool minimize = command == SW_SHOWMINIMIZED || command == SW_MINIMIZE || command == SW_SHOWMINNOACTIVE;
    {
        std::lock_guard lock(g_mutex);
        if (maximize || minimize)
            NormalRects()[hwnd] = normal;
        else
            NormalRects().erase(hwnd);
    }
    SetStyle(hwnd, WS_MAXIMIZE | WS_MINIMIZE, maximize ? WS_MAXIMIZE : minimize ? WS_MINIMIZE : 0);
    Move(hwnd, maximize ? WorkArea(normal) : normal);
    ShowWindow(hwnd, command == SW_HIDE ? SW_HIDE : SW_SHOW);
    return TRUE;
}

void ForgetWindowPlacement(HWND hwnd)
{
    std::lock_guard lock(g_mutex);
    NormalRects().erase(hwnd);
}
