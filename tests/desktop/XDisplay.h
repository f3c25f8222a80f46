#pragma once
// The X display as a user meets it: windows found and read back through the window tree
// (xdotool, xwininfo, xprop), input sent through the XTest extension (xdotool), pixels grabbed
// from the screen.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QImage>

#include "tests/desktop/ChildProcess.h"

namespace Desktop {

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ScreenRect&) const = default;
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool Contains(const ScreenRect& other) const
    {
        return other.x >= x && other.y >= y && other.Right() <= Right() && other.Bottom() <= Bottom();
    }
    std::string Describe() const;
};

// The widths the window manager's frame adds on each side (_NET_FRAME_EXTENTS).
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    bool operator==(const FrameExtents&) const = default;
};

// One mapped top-level window of a program.
struct WindowInfo {
    unsigned long id = 0;
    std::string title;
    std::string type; // the _NET_WM_WINDOW_TYPE name without its prefix: NORMAL, DIALOG, POPUP_MENU...
    ScreenRect client; // in root coordinates
    std::optional<FrameExtents> frame;
    bool overrideRedirect = false; // placed by the program itself, past the window manager

    // The client area with the window manager's frame around it.
    ScreenRect Frame() const;
    // Qt types its menus; the layer's pop-ups are override-redirect windows of the plain type.
    bool IsMenu() const
    {
        return type == "POPUP_MENU" || type == "DROPDOWN_MENU" || type == "MENU" || (overrideRedirect && type != "TOOLTIP");
    }
    std::string Describe() const;
};

using WindowTest = std::function<bool(const WindowInfo&)>;
WindowTest TitleIs(const std::string& title);
WindowTest TitleEndsWith(const std::string& end);
WindowTest IsMenuWindow();
// A window that is not one of these.
WindowTest IsNoneOf(std::vector<unsigned long> ids);
WindowTest AllOf(std::vector<WindowTest> tests);

// The program's mapped top-level windows (those carrying its process id), as they are now.
std::vector<WindowInfo> ListWindows(pid_t pid);
std::string DescribeWindows(pid_t pid);
// Polls until one of the program's windows passes the test.
std::optional<WindowInfo> WaitForWindow(pid_t pid, const WindowTest& test, Milliseconds timeout = 5000ms);
// Polls until the window is no longer mapped.
bool WaitForWindowGone(unsigned long id, Milliseconds timeout = 5000ms);
// The window's state as it is now, or nothing when it is no longer mapped.
std::optional<WindowInfo> ReadWindow(unsigned long id);
// The window once it has stood still for a moment (and, under a window manager, been framed):
// the window manager places a new window, and the program may move it again once it shows.
// Nothing when it is gone or still moving at the end.
std::optional<WindowInfo> WaitUntilSettled(unsigned long id, Milliseconds timeout = 5000ms);

// The window that has the keyboard focus.
unsigned long FocusedWindow();
// Polls until the keyboard focus is in this window.
bool WaitForFocus(unsigned long id, Milliseconds timeout = 5000ms);
// Gives the window the focus as a click on its title would (through the window manager when
// there is one), and waits for it.
bool Activate(const WindowInfo& window);

bool HasWindowManager();
// Whether the window manager lets the user resize or maximise the window (_NET_WM_ALLOWED_ACTIONS).
bool OffersSizing(const WindowInfo& window);
// The work area of the first desktop (_NET_WORKAREA), else the whole screen.
ScreenRect WorkArea();
ScreenRect ScreenBounds();

// Key names as xdotool takes them: "Return", "Escape", "alt+f", "ctrl+Tab".
void PressKeys(const std::vector<std::string>& keys);
void TypeText(const std::string& text);
// `clicks` clicks in a row, quickly enough to make a double click.
void Click(int x, int y, int button = 1, int clicks = 1);
void MoveMouse(int x, int y);
// One click with a modifier held ("ctrl", "shift").
void ClickWith(const std::string& modifier, int x, int y);
// The left button pressed at one point, moved in steps to the other and released there.
void Drag(int fromX, int fromY, int toX, int toY);
// A drag as a hand makes it, for a drag-and-drop source that needs time to follow: the left
// button pressed at one point, moved in small paced steps to the other, held still there a
// moment and released.
void DragSlowly(int fromX, int fromY, int toX, int toY);
// The left button pressed or released where the pointer is, for drags that stop on the way.
void PressButton();
void ReleaseButton();

// What the screen shows inside the rectangle.
QImage Grab(const ScreenRect& rect);
// Asks for a new size of the window's client area and waits until the request is done.
void ResizeWindow(const WindowInfo& window, int width, int height);

// The runs of an image's lines (rows or columns) that hold something other than the background
// colour, sampled at the image's first pixel, with gaps shorter than `minimumGap` closed; used to
// find the items of menus and menu bars from what they show. `inset` pixels at each edge are left
// out (a menu's border).
struct Span {
    int begin = 0;
    int end = 0;
    int Middle() const { return (begin + end) / 2; }
    int Length() const { return end - begin; }
};
std::vector<Span> FindRows(const QImage& image, int minimumGap, int inset = 0);
std::vector<Span> FindColumns(const QImage& image, int minimumGap, int inset = 0);

} // namespace Desktop
