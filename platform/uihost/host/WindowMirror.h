#pragma once
// WindowMirror: puts a window of a thread other than the GUI thread on screen. That thread paints
// into pixels of its own and publishes them; a widget on the GUI thread shows the latest picture
// and posts the mouse input it gets to the window's queue. No call waits for the GUI thread.
#include <memory>

#include "platform/ui/Window.h"

class QImage;
class QWidget;

class WindowMirror {
public:
    // Without the visible host the mirror keeps the picture and shows nothing.
    explicit WindowMirror(HWND hwnd);
    ~WindowMirror();
    WindowMirror(const WindowMirror&) = delete;
    WindowMirror& operator=(const WindowMirror&) = delete;

    // Copies the area (client coordinates) of top-down rows of 24-bit blue, green, red pixels
    // into the picture, which takes the size given; `bytesPerRow` may be negative.
    void Publish(const BYTE* firstRow, int bytesPerRow, int width, int height, const RECT& area);
    // Follows the window's screen rectangle and visibility.
    void Follow(const RECT& windowRect, BOOL visible);
    // The cursor shown over the mirror; null for the arrow.
    void SetCursor(HCURSOR cursor);

    struct State;

private:
    std::shared_ptr<State> m_state;
};

// For the GUI thread: the mirror widget of a window, or nullptr (none, or not made yet).
QWidget* GetMirrorWidget(HWND hwnd);
// Any thread: a copy of the picture last published for the window; null when none.
QImage GetMirrorImage(HWND hwnd);
