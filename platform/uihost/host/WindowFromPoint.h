#pragma once
// Which window lies under a point: the window shown at a screen point, and the child of a window
// at a point of its client area.
#include "platform/ui/Window.h"

#define CWP_ALL 0x0000
#define CWP_SKIPINVISIBLE 0x0001
#define CWP_SKIPDISABLED 0x0002
#define CWP_SKIPTRANSPARENT 0x0004

// The innermost window shown at the screen point, also where a window reaches past every screen,
// or nullptr (also for headless windows).
HWND WindowFromPoint(POINT point);
// The first child (in z order) whose rectangle holds the client point, skipping those the flags
// name; the parent itself when no child does, nullptr when the point lies outside the parent.
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags);
