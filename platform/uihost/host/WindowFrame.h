#pragma once
// What a top-level window's styles make of its frame on screen: the kind of Qt window, its
// title bar and buttons, and whether the user may size it.
#include <Qt>

#include "platform/core/WinTypes.h"

// The Qt window flags of a top-level window. An overlapped window always has a caption; a
// pop-up without one has no frame at all, and a tool pop-up without one (a drop-down list, a
// tip) stays out of the window manager's hands. Owned windows are dialogs (or tool windows), so
// that the window manager keeps them above their owner.
Qt::WindowFlags TopLevelWindowFlags(DWORD style, DWORD exStyle, UINT classStyle, bool owned);
// Only a sizing border (WS_THICKFRAME) lets the user change a top-level window's size.
bool HasSizingFrame(DWORD style);
