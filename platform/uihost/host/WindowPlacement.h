#pragma once
// Window placements: the normal rectangle and the show state of a top-level window, in the
// 44-byte WINDOWPLACEMENT that the profile stores.
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

#define WPF_SETMINPOSITION 0x0001
#define WPF_RESTORETOMAXIMIZED 0x0002

struct WINDOWPLACEMENT {
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = 0;
    POINT ptMinPosition{0, 0};
    POINT ptMaxPosition{0, 0};
    RECT rcNormalPosition{0, 0, 0, 0};
};
static_assert(sizeof(WINDOWPLACEMENT) == 44, "stored placements are 44 bytes");
using LPWINDOWPLACEMENT = WINDOWPLACEMENT*;

// FALSE for a bad window or a length other than 44.
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
// Makes the normal rectangle (fitted inside the work area of the nearest monitor, the window
// manager's frame included) the one the window is restored to, and shows it with the show command.
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);
BOOL IsZoomed(HWND hwnd);
BOOL IsIconic(HWND hwnd);
// The work area of the monitor the rectangle belongs to (the one it overlaps most, else the
// nearest): the screen less the desktop's panels.
RECT MonitorWorkArea(const RECT& near);
// The rectangle moved, and made smaller where it must be, so that with the frame's margins
// around it (left, top, right and bottom) it lies wholly inside the work area.
RECT FitInWorkArea(const RECT& rect, const RECT& frameMargins, const RECT& workArea);
