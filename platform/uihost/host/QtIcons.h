#pragma once
// The Qt forms of the layer's cursors and icons, for the host's widgets.
#include <QCursor>
#include <QIcon>
#include <QPixmap>

#include "platform/core/WinTypes.h"

struct IconPixels;

// The picture of an icon or cursor for a screen of that device pixel ratio: its sharper picture,
// at a ratio of 2, where the screen has pixels for it and the icon has one; else its own.
QPixmap QtPixmapOf(const IconPixels& pixels, double screenRatio);
// The system shape of a system cursor, the picture and hot spot of any other; the arrow for a
// handle that is no cursor.
QCursor QtCursorOf(HCURSOR cursor);
// The icon's picture, with its sharper one where it has one, or a null QIcon.
QIcon QtIconOf(HICON icon);
// A top-level window's Qt icon: its big and small icons (WM_GETICON), else its class icon, each
// with its sharper picture, which a screen of twice the density shows.
void ShowWindowIcon(HWND hwnd, QWidget* widget);
// The main window's icons become the program's, which every window without its own shows.
void ShowProgramIcon(HWND mainWindow);
