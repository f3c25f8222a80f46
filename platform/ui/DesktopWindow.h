#pragma once
// The desktop window's handle as the window table knows it: it stands for the whole virtual
// screen, is no record of the table (so it is never destroyed and gets no messages), and its
// client coordinates are screen coordinates.
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

// The desktop window's handle, which from now on measures the screen with `screen`.
HWND MakeDesktopWindow(RECT (*screen)());
// True when hwnd is the desktop window; its window and client rectangle then go to rect, if given.
bool DesktopWindowRect(HWND hwnd, RECT* rect);
