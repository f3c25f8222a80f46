#pragma once
// The monitors: the primary one, the one nearest a rectangle or window, and their rectangles.
// Without a display (or offscreen) there is one fixed monitor of 1280 x 1024.
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

#define MONITOR_DEFAULTTONULL 0x00000000
#define MONITOR_DEFAULTTOPRIMARY 0x00000001
#define MONITOR_DEFAULTTONEAREST 0x00000002

HMONITOR OUIGetPrimaryMonitor();
// The monitor with the largest share of the rectangle; one it misses gives the nearest
// (MONITOR_DEFAULTTONEAREST), the primary (MONITOR_DEFAULTTOPRIMARY) or nullptr.
HMONITOR OUIMonitorFromRect(LPCRECT rect, DWORD flags);
HMONITOR OUIMonitorFromWindow(HWND hwnd, DWORD flags);
HMONITOR OUIMonitorFromPoint(POINT point, DWORD flags);
// The whole rectangle, or with `workArea` the part not taken by panels; empty for a monitor
// that is gone.
RECT OUIGetMonitorRect(HMONITOR monitor, BOOL workArea);
// Centres the window on the monitor nearest it; a window larger than the work area is put at
// its top left.
void OUICentreToMonitor(HWND hwnd);
// Moves the window so that it lies inside the work area of the monitor nearest it.
void OUIMoveToMonitor(HWND hwnd);
// Moves the rectangle (screen coordinates, its size kept) inside the monitor's whole rectangle,
// or its work area; a monitor that is gone leaves it. The third value is kept as given.
void OUIMoveToMonitor(HMONITOR monitor, LPRECT rect, int reserved, BOOL workArea);
