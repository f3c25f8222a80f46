/*
 * Runs xwininfo, xprop and xdotool as child processes and turns their printed text into values.
 * Window reads pass through ReadWindow, which the listing and waiting functions call again on each
 * poll, so a WindowInfo is a snapshot that can be out of date once returned. The waiting functions
 * poll until a condition holds or the time runs out, and report failure as an empty optional or
 * false. Input functions place the pointer first and press afterwards, because the button calls
 * act wherever the pointer is. Screen pixels and bounds come from Qt instead, so those functions
 * need a running QGuiApplication.
 */
#include "tests/desktop/XDisplay.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace Desktop {

namespace {

// The number after "label" in a tool's output, or -1.
long NumberAfter(const std::string& text, const std::string& label)
{
    // The search is case-sensitive, so "Width:" does not stop at xwininfo's "Border width:" line.
    // Base 0 lets strtol read both decimal and 0x numbers, and it skips the blanks after the
    // label.
    const size_t at = text.find(label);
    return at == std::string::npos ? -1 : std::strtol(text.c_str() + at + label.size(), nullptr, 0);
}

// Splits at commas: "2, 2, 24, 2" gives {2, 2, 24, 2}, as strtol skips the leading blanks. Empty
// text gives an empty list, which is how callers notice an absent property; an item that is not a
// number counts as 0.
std::vector<long> NumberList(const std::string& text)
{
    std::vector<long> numbers;
    std::istringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ','))
        numbers.push_back(std::strtol(item.c_str(), nullptr, 0));
    return numbers;
}

// The value of one property in `xprop -notype` output, or an empty string.
std::string PropertyValue(const std::string& output, const std::string& name)
{
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // The name must open the line and be followed by " = ", so a longer property name with the
        // same beginning does not match, nor does xprop's "not found" line for an absent property.
        const std::string start = name + " = ";
        if (line.rfind(start, 0) == 0)
            return line.substr(start.size());
    }
    return {};
}

// A window may list several types in order of preference. The first one with the standard prefix
// wins, so "_NET_WM_WINDOW_TYPE_POPUP_MENU, _NET_WM_WINDOW_TYPE_NORMAL" gives "POPUP_MENU", and
// atoms of other families are passed over.
std::string WindowType(const std::string& atoms)
{
    const std::string prefix = "_NET_WM_WINDOW_TYPE_";
    std::istringstream stream(atoms);
    for (std::string atom; std::getline(stream, atom, ',');) {
        atom.erase(0, atom.find_first_not_of(' '));
        if (atom.rfind(prefix, 0) == 0)
            return atom.substr(prefix.size());
    }
    return {};
}

// Hands back the output alone, so a failed command shows only through what it printed; callers
// that must be sure of an effect poll for it.
std::string Xdotool(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "xdotool");
    return RunTool(arguments).output;
}

// Compares channel by channel, not by the sum: a difference of 48 in each channel still counts as
// the same colour, while 49 in a single one does not. This keeps faint shading from counting as
// content.
bool Differs(QRgb a, QRgb b)
{
    const int threshold = 48;
    return std::abs(qRed(a) - qRed(b)) > threshold || std::abs(qGreen(a) - qGreen(b)) > threshold ||
           std::abs(qBlue(a) - qBlue(b)) > threshold;
}

std::vector<Span> FindSpans(const QImage& image, int minimumGap, int inset, bool rows)
{
    std::vector<Span> spans;
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    // Without this check an inset that uses up the image would make the background sample below
    // fall outside it.
    if (pixels.width() <= 2 * inset || pixels.height() <= 2 * inset)
        return spans;
    const QRgb background = pixels.pixel(inset, inset);
    const int lines = rows ? pixels.height() : pixels.width();
    const int across = rows ? pixels.width() : pixels.height();
    // Positions count from the image's own edge, not from the inset, so callers can add them
    // straight to the grabbed rectangle's origin.
    for (int line = inset; line < lines - inset; ++line) {
        bool marked = false;
        for (int at = inset; at < across - inset && !marked; ++at)
            marked = Differs(rows ? pixels.pixel(at, line) : pixels.pixel(line, at), background);
        if (!marked)
            continue;
        if (!spans.empty() && line - spans.back().end < minimumGap)
            spans.back().end = line + 1;
        else
            spans.push_back(Span{line, line + 1});
    }
    return spans;
}

} // namespace

std::string ScreenRect::Describe() const
{
    std::ostringstream text;
    text << width << "x" << height << " at " << x << "," << y;
    return text.str();
}

ScreenRect WindowInfo::Frame() const
{
    if (!frame)
        return client;
    // A client of 640x480 at 100,50 with extents left 2, right 2, top 24, bottom 2 gives a frame
    // of 644x506 at 98,26.
    return ScreenRect{client.x - frame->left, client.y - frame->top, client.width + frame->left + frame->right,
                      client.height + frame->top + frame->bottom};
}

std::string WindowInfo::Describe() const
{
    std::ostringstream text;
    text << "\"" << title << "\" (" << (type.empty() ? "no type" : type) << ") " << client.Describe();
    if (frame)
        text << ", frame " << Frame().Describe();
    return text.str();
}

WindowTest TitleIs(const std::string& title)
{
    return [title](const WindowInfo& window) { return window.title == title; };
}

WindowTest TitleEndsWith(const std::string& end)
{
    return [end](const WindowInfo& window) {
        // The size test comes first because the subtraction is unsigned and would wrap for a title
        // shorter than the ending.
        return window.title.size() >= end.size() && window.title.compare(window.title.size() - end.size(), end.size(), end) == 0;
    };
}

WindowTest IsMenuWindow()
{
    return [](const WindowInfo& window) { return window.IsMenu(); };
}

// The ids are copied into the test, so a list taken before an action lets WaitForWindow find the
// window that the action opened.
WindowTest IsNoneOf(std::vector<unsigned long> ids)
{
    return [ids](const WindowInfo& window) { return std::find(ids.begin(), ids.end(), window.id) == ids.end(); };
}

// With no tests at all, every window passes.
WindowTest AllOf(std::vector<WindowTest> tests)
{
    return [tests](const WindowInfo& window) {
        return std::all_of(tests.begin(), tests.end(), [&](const WindowTest& test) { return test(window); });
    };
}

std::optional<WindowInfo> ReadWindow(unsigned long id)
{
    const std::string number = std::to_string(id);
    const std::string geometry = RunTool({"xwininfo", "-id", number}).output;
    // An unmapped window and one that no longer exists both end here, since neither prints this
    // map state.
    if (geometry.find("IsViewable") == std::string::npos)
        return std::nullopt;
    WindowInfo window;
    window.id = id;
    const size_t open = geometry.find('"');
    // The closing quote is the one at the end of a line, so quotes inside the title are kept. The
    // title stays empty when xwininfo prints no quoted name.
    const size_t close = geometry.find("\"\n", open + 1);
    if (open != std::string::npos && close != std::string::npos)
        window.title = geometry.substr(open + 1, close - open - 1);
    window.client = ScreenRect{static_cast<int>(NumberAfter(geometry, "Absolute upper-left X:")),
                               static_cast<int>(NumberAfter(geometry, "Absolute upper-left Y:")),
                               static_cast<int>(NumberAfter(geometry, "Width:")),
                               static_cast<int>(NumberAfter(geometry, "Height:"))};
    window.overrideRedirect = geometry.find("Override Redirect State: yes") != std::string::npos;
    const std::string properties =
        RunTool({"xprop", "-id", number, "-notype", "_NET_WM_WINDOW_TYPE", "_NET_FRAME_EXTENTS"}).output;
    window.type = WindowType(PropertyValue(properties, "_NET_WM_WINDOW_TYPE"));
    const std::vector<long> extents = NumberList(PropertyValue(properties, "_NET_FRAME_EXTENTS"));
    // The property lists left, right, top, bottom, the order of the FrameExtents members. Any
    // other count leaves the frame unset, which means "not framed" to WaitUntilSettled.
    if (extents.size() == 4)
        window.frame = FrameExtents{static_cast<int>(extents[0]), static_cast<int>(extents[1]),
                                    static_cast<int>(extents[2]), static_cast<int>(extents[3])};
    return window;
}

// Compares each reading with the one before, a pause apart. Positions A, B, B settle at the third
// reading; a window that keeps moving never does, and the result stays empty.
std::optional<WindowInfo> WaitUntilSettled(unsigned long id, Milliseconds timeout)
{
    const bool framed = HasWindowManager();
    std::optional<WindowInfo> last = ReadWindow(id);
    std::optional<WindowInfo> settled;
    PollUntil(
        [&] {
            // A slower program may place its window again later: it must stand still longer.
            std::this_thread::sleep_for(Scaled(150ms));
            std::optional<WindowInfo> now = ReadWindow(id);
            // Under a window manager an ordinary window without a frame is not accepted even when
            // still, as the frame may yet come and shift it. Override-redirect windows are exempt
            // because the window manager does not frame them.
            if (now && last && now->client == last->client && now->frame == last->frame &&
                (now->frame || !framed || now->overrideRedirect))
                settled = now;
            last = now;
            // A vanished window ends the wait at once instead of using up the timeout.
            return settled || !now;
        },
        timeout);
    return settled;
}

std::vector<WindowInfo> ListWindows(pid_t pid)
{
    std::vector<WindowInfo> windows;
    std::istringstream ids(Xdotool({"search", "--onlyvisible", "--pid", std::to_string(pid)}));
    for (std::string line; std::getline(ids, line);) {
        if (line.empty())
            continue;
        // A window can go between the search and the look.
        if (std::optional<WindowInfo> window = ReadWindow(std::strtoul(line.c_str(), nullptr, 10)))
            windows.push_back(*window);
    }
    return windows;
}

std::string DescribeWindows(pid_t pid)
{
    std::string text = "the program's windows:";
    const std::vector<WindowInfo> windows = ListWindows(pid);
    for (const WindowInfo& window : windows)
        text += "\n  " + window.Describe();
    if (windows.empty())
        text += " none";
    return text;
}

// Returns the first match in the order xdotool lists the windows, as it was when tested; it may
// still be moving, which WaitUntilSettled deals with.
std::optional<WindowInfo> WaitForWindow(pid_t pid, const WindowTest& test, Milliseconds timeout)
{
    std::optional<WindowInfo> found;
    PollUntil(
        [&] {
            for (const WindowInfo& window : ListWindows(pid)) {
                if (test(window)) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        timeout);
    return found;
}

// A window that is merely hidden counts as gone too, because ReadWindow accepts only viewable
// ones.
bool WaitForWindowGone(unsigned long id, Milliseconds timeout)
{
    return PollUntil([&] { return !ReadWindow(id); }, timeout);
}

unsigned long FocusedWindow()
{
    // Output without a number gives 0.
    return std::strtoul(Xdotool({"getwindowfocus"}).c_str(), nullptr, 10);
}

bool WaitForFocus(unsigned long id, Milliseconds timeout)
{
    return PollUntil([&] { return FocusedWindow() == id; }, timeout);
}

bool Activate(const WindowInfo& window)
{
    const std::string number = std::to_string(window.id);
    // windowactivate asks the window manager and needs one; windowfocus sets the input focus
    // directly. The result comes from the focus poll, not from the tool.
    Xdotool({HasWindowManager() ? "windowactivate" : "windowfocus", "--sync", number});
    return WaitForFocus(window.id);
}

bool HasWindowManager()
{
    // xprop prints "window id" only when the property holds a window; the root is asked afresh on
    // each call.
    return RunTool({"xprop", "-root", "-notype", "_NET_SUPPORTING_WM_CHECK"}).output.find("window id") !=
           std::string::npos;
}

bool OffersSizing(const WindowInfo& window)
{
    const std::string actions = PropertyValue(
        RunTool({"xprop", "-id", std::to_string(window.id), "-notype", "_NET_WM_ALLOWED_ACTIONS"}).output,
        "_NET_WM_ALLOWED_ACTIONS");
    // Any one of the three is enough, and a window without the property offers none.
    for (const char* action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
        if (actions.find(action) != std::string::npos)
            return true;
    }
    return false;
}

ScreenRect ScreenBounds()
{
    const QRect bounds = QGuiApplication::primaryScreen()->geometry();
    return ScreenRect{bounds.x(), bounds.y(), bounds.width(), bounds.height()};
}

ScreenRect WorkArea()
{
    const std::vector<long> area =
        NumberList(PropertyValue(RunTool({"xprop", "-root", "-notype", "_NET_WORKAREA"}).output, "_NET_WORKAREA"));
    // The property holds four numbers per desktop: "0, 27, 1920, 1053, 0, 27, 1920, 1053"
    // describes two, and only the first four are used.
    if (area.size() < 4)
        return ScreenBounds();
    return ScreenRect{static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
                      static_cast<int>(area[3])};
}

void PressKeys(const std::vector<std::string>& keys)
{
    // All keys go in one call, pressed in order 40 ms apart. Modifiers already held are lifted
    // meanwhile, so a combination must be written as one key, such as "ctrl+Tab".
    std::vector<std::string> arguments{"key", "--clearmodifiers", "--delay", "40"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    Xdotool(arguments);
}

void TypeText(const std::string& text)
{
    Xdotool({"type", "--clearmodifiers", "--delay", "10", text});
}

void MoveMouse(int x, int y)
{
    // Not `mousemove --sync`: that waits for a motion, and there is none when the pointer is there already.
    Xdotool({"mousemove", std::to_string(x), std::to_string(y)});
    // The closing blank keeps "y:20" from matching "y:200". A point the pointer cannot reach costs
    // the full two seconds and is not reported.
    const std::string wanted = "x:" + std::to_string(x) + " y:" + std::to_string(y) + " ";
    PollUntil([&] { return Xdotool({"getmouselocation"}).rfind(wanted, 0) == 0; }, 2000ms);
}

void Click(int x, int y, int button, int clicks)
{
    MoveMouse(x, y);
    if (clicks == 1)
        Xdotool({"click", std::to_string(button)});
    else
        Xdotool({"click", "--repeat", std::to_string(clicks), "--delay", "60", std::to_string(button)});
}

void ClickWith(const std::string& modifier, int x, int y)
{
    MoveMouse(x, y);
    // The modifier stays down between the calls, so the keyup must follow or it would affect all
    // later input.
    Xdotool({"keydown", modifier});
    Xdotool({"click", "1"});
    Xdotool({"keyup", modifier});
}

void Drag(int fromX, int fromY, int toX, int toY)
{
    MoveMouse(fromX, fromY);
    PressButton();
    constexpr int steps = 5;
    // Multiplying before dividing makes the last step land exactly on the target: from 10 to 22
    // the stops are 12, 14, 17, 19 and 22.
    for (int i = 1; i <= steps; ++i)
        MoveMouse(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    ReleaseButton();
}

void DragSlowly(int fromX, int fromY, int toX, int toY)
{
    MoveMouse(fromX, fromY);
    std::this_thread::sleep_for(300ms);
    PressButton();
    constexpr int steps = 16;
    // The pauses alone add up to 1.6 seconds: 300 ms before the press, 16 times 50 ms on the way
    // and 500 ms before the release.
    for (int i = 1; i <= steps; ++i) {
        MoveMouse(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
        std::this_thread::sleep_for(50ms);
    }
    std::this_thread::sleep_for(500ms);
    ReleaseButton();
}

void PressButton()
{
    Xdotool({"mousedown", "1"});
}

void ReleaseButton()
{
    Xdotool({"mouseup", "1"});
}

void ResizeWindow(const WindowInfo& window, int width, int height)
{
    // A slow program may still be placing a window it has just shown, and put it back where it
    // meant it to be: the size is asked again until it holds.
    for (int attempt = 0; attempt < 3; ++attempt) {
        Xdotool({"windowsize", "--sync", std::to_string(window.id), std::to_string(width), std::to_string(height)});
        const std::optional<WindowInfo> settled = WaitUntilSettled(window.id);
        // Also gives up when the window is gone or never came to rest. Nothing is returned, so a
        // caller that depends on the size must read it back.
        if (!settled || (settled->client.width == width && settled->client.height == height))
            return;
    }
}

QImage Grab(const ScreenRect& rect)
{
    // Window 0 stands for the whole screen, so anything lying over the rectangle is grabbed as
    // well.
    return QGuiApplication::primaryScreen()->grabWindow(0, rect.x, rect.y, rect.width, rect.height).toImage();
}

std::vector<Span> FindRows(const QImage& image, int minimumGap, int inset)
{
    return FindSpans(image, minimumGap, inset, true);
}

std::vector<Span> FindColumns(const QImage& image, int minimumGap, int inset)
{
    return FindSpans(image, minimumGap, inset, false);
}

} // namespace Desktop
