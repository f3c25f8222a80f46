#pragma once
// Drag images: one image of an image list drawn above every window while a drag runs, at a
// point counted from the top-left corner of the window it is locked to (the screen's, for no
// window or the desktop window). It is an overlay of its own that lets the mouse through, so
// the windows under it neither repaint nor lose their input. GUI thread only.
#include "platform/uihost/host/ImageList.h"

// Starts a drag with a copy of image `index`; the hot spot is the image's point that follows the
// cursor. An earlier drag ends first.
BOOL ImageList_BeginDrag(HIMAGELIST list, int index, int dxHotspot, int dyHotspot);
// Shows the image locked to `lock` at x, y from its window's top-left corner; for no window or
// the desktop window (GetDesktopWindow), x and y are screen coordinates.
BOOL ImageList_DragEnter(HWND lock, int x, int y);
BOOL ImageList_DragMove(int x, int y);
// Hides the image and unlocks the window.
BOOL ImageList_DragLeave(HWND lock);
// Hides or shows the image without leaving the locked window, so that window can repaint.
BOOL ImageList_DragShowNolock(BOOL show);
void ImageList_EndDrag();
// The running drag's image list, with its position and hot spot; null when no drag runs.
HIMAGELIST ImageList_GetDragImage(POINT* position, POINT* hotspot);
