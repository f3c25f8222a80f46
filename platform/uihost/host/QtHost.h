#pragma once
// The visible host: installs the Qt side of the layer on the GUI thread (the thread that made
// the QApplication). Windows of other threads stay headless.
#include "platform/ui/Window.h"

class QImage;
class QWidget;

// Installs the window host, the GUI thread's queue waiter, the key translator and the window
// device contexts; call on the GUI thread once QApplication exists. Windows made before stay
// headless.
void InstallQtHost();
// Puts the headless defaults back; the widgets of windows still alive are deleted.
void RemoveQtHost();
BOOL IsQtHostInstalled();

// The widget behind a window, or nullptr for a headless one.
QWidget* GetHostWidget(HWND hwnd);
// The widget the mouse last moved over, or nullptr.
QWidget* GetWidgetUnderMouse();
// The window behind one of the host's widgets, or nullptr.
HWND GetWidgetWindow(const QWidget* widget);
// Ties a parentless Qt window the layer runs itself (a Qt dialog, a pop-up menu) to the
// top-level window of owner for the window manager, as an owned window is tied to its owner;
// a Qt parent instead would pass the owner's disabling on to it.
void TieToOwnerWindow(QWidget* window, HWND owner);
// The window manager's frame around a top-level window, as margins: measured once the window is
// on screen, else what windows of its kind had; none without a window manager.
RECT GetWindowFrameMargins(HWND hwnd);
// Moves a top-level window so that its window manager's frame, not its client area, begins at
// point; where that frame is not known yet, the window is moved again once it is.
void PlaceWindowFrameAt(HWND hwnd, POINT point);

// The pixels a window's surface holds for each of its coordinates on a screen of that device
// pixel ratio: a whole number, at least 1, so that a picture at twice the resolution lands on
// whole pixels.
double SurfacePixelRatio(double screenRatio);

// Paints what is pending and gives the window (with its children) as an image; null when the
// window has no widget.
QImage RenderWindowImage(HWND hwnd);
// Writes RenderWindowImage to a PNG file; FALSE when there is nothing to render or the write fails.
BOOL SaveWindowImage(HWND hwnd, const char* pngPath);
