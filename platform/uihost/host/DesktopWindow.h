#pragma once
// GetDesktopWindow: the window that stands for the whole virtual screen. Its window and client
// rectangles are the virtual screen's, ScreenToClient and ClientToScreen leave points as they
// are, IsWindow holds for it, and DestroyWindow refuses it.
#include "platform/ui/Window.h"

HWND GetDesktopWindow();
