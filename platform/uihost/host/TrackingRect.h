#pragma once
// The tracking rectangle of a drag that moves a window: a hollow frame drawn above every window
// at a screen rectangle, in an overlay of its own that lets the mouse through, so the windows
// under it neither repaint nor lose their input. Without a display only its place is kept.
// GUI thread only.
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

// Shows the frame at the rectangle (screen coordinates), or moves it there.
void ShowTrackingRect(const RECT& screenRect);
void HideTrackingRect();
// Where the frame stands; FALSE while it is hidden.
BOOL GetTrackingRect(RECT* screenRect);
