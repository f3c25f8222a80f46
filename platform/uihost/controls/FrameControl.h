#pragma once
// DrawFrameControl: the system's small frame pictures; the size grip of a resizable window's
// bottom-right corner is the one drawn here.
#include "platform/core/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

#define DFC_CAPTION 1
#define DFC_MENU 2
#define DFC_SCROLL 3
#define DFC_BUTTON 4
#define DFCS_SCROLLSIZEGRIP 0x0008

// FALSE for a kind not drawn here.
BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state);
