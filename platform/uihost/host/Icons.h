#pragma once
// Icons and cursors from resource modules: LoadImage and its shortcuts take the image of the
// size asked for from an ICON or CURSOR resource (platform/uihost/host/IconGroup.h) and make an icon
// of it (platform/uihost/host/ImageList.h), which DrawIconEx draws and SetCursor shows.
#include "platform/core/LastError.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/ImageList.h"

#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2

#define LR_DEFAULTCOLOR 0x00000000
#define LR_DEFAULTSIZE 0x00000040
#define LR_SHARED 0x00008000

// WM_SETICON and WM_GETICON: which of a window's icons.
#define ICON_SMALL 0
#define ICON_BIG 1
#define ICON_SMALL2 2

// The system's icons, from a null module: the message-box icons, drawn as the desktop draws them.
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDI_ERROR IDI_HAND
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_INFORMATION IDI_ASTERISK

#define ERROR_RESOURCE_DATA_NOT_FOUND 1812u
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813u
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814u

// An icon or cursor resource by number, cx by cy (0 with LR_DEFAULTSIZE: the system size;
// 0 without it: the size listed first), scaled from the nearest larger image when none has
// that size. With LR_SHARED every caller gets the same handle, which DestroyIcon leaves alone;
// without it the caller destroys the handle. A null module gives the system cursors and icons.
// Fails with nullptr and GetLastError.
HANDLE LoadImage(HINSTANCE instance, LPCTSTR name, UINT type, int cx, int cy, UINT flags);
// The shared icon at the system size (SM_CXICON).
HICON LoadIcon(HINSTANCE instance, LPCTSTR name);
// The shared cursor of a module at the system size; LoadCursor (SystemInfo.h) comes here for
// a module that is not null.
HCURSOR LoadResourceCursor(HINSTANCE instance, LPCTSTR name);
BOOL DestroyCursor(HCURSOR cursor);
// The hot spot, and new bitmaps the caller deletes: the 32-bit colour with its alpha and a
// 1-bit mask that is set where the image is transparent.
BOOL GetIconInfo(HICON icon, PICONINFO info);
