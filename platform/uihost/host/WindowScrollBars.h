#pragma once
// The scroll bars of a window's own frame (WS_HSCROLL, WS_VSCROLL) on screen: where their arrows,
// thumb and page areas lie, how they are painted, and the user's presses and drags on them, which
// become WM_HSCROLL and WM_VSCROLL messages with the SB_* codes.
#include "platform/core/Geometry.h"
#include "platform/ui/Window.h"

class QImage;

// A bar's parts in the window's coordinates (the client area's origin).
struct WindowScrollBarLayout {
    bool shown = false;
    bool canScroll = false;
    RECT bar{0, 0, 0, 0};
    RECT lineUp{0, 0, 0, 0};
    RECT lineDown{0, 0, 0, 0};
    RECT thumb{0, 0, 0, 0};
};

WindowScrollBarLayout GetWindowScrollBarLayout(HWND hwnd, int bar);
// The SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN or SB_THUMBTRACK part at the point (window
// coordinates), or -1; `bar` gets SB_HORZ or SB_VERT.
int WindowScrollBarHitTest(HWND hwnd, POINT point, int* bar);
// The position a thumb dragged so that its leading edge is at `offset` pixels into the track stands for.
int WindowScrollBarPosFromOffset(HWND hwnd, int bar, int offset);
void PaintWindowScrollBars(HWND hwnd, QImage& pixels);
// A mouse message at a point in window coordinates; TRUE when the bars took it (a press on a
// bar, and everything until its release).
BOOL WindowScrollBarMouse(HWND hwnd, UINT message, POINT point);
