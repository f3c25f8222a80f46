// Minimizing, maximizing and restoring top-level windows on the layer's own records: the state
// bits, the normal rectangle kept meanwhile, and the WM_SIZE and WM_MOVE the window is sent.
#include <gtest/gtest.h>

#include "platform/ui/Window.h"
#include "tests/platform/ui/StateLogWindow.h"

namespace {

using TestSupport::StateLogWindow;

// The rectangle is 300 wide and 200 high, so a window put back here logs "size 0 300x200" and, if
// its corner moved, "move 10,20".
constexpr RECT kNormal{10, 20, 310, 220};
// Without a display the work area is the one 1024 x 768 screen.
constexpr RECT kWorkArea{0, 0, 1024, 768};

// Keeps just the two state bits, so 0 means a normal window whatever its visibility and frame bits
// are.
DWORD StateOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & (WS_MINIMIZE | WS_MAXIMIZE);
}

CRect RectOf(HWND hwnd)
{
    CRect rect;
    GetWindowRect(hwnd, &rect);
    return rect;
}

// The rectangle the window goes back to, which differs from RectOf while the window is maximized.
CRect NormalOf(HWND hwnd)
{
    CRect rect;
    GetNormalWindowRect(hwnd, &rect);
    return rect;
}

// Each command runs on a fresh window, once hidden and once visible, so no state carries over from
// one case to the next.
TEST(ShowState, ShowCommandsSetTheStateOfANormalWindow)
{
    // The log is compared entry by entry and in order; an empty list means that the command sent
    // no size and no move. A minimized window is told 0x0 although its recorded rectangle stays
    // kNormal.
    struct Case {
        int command;
        DWORD state;
        RECT rect;
        std::vector<std::string> log;
    } cases[] = {
        {SW_MINIMIZE, WS_MINIMIZE, kNormal, {"size 1 0x0"}},
        {SW_SHOWMINIMIZED, WS_MINIMIZE, kNormal, {"size 1 0x0"}},
        {SW_SHOWMINNOACTIVE, WS_MINIMIZE, kNormal, {"size 1 0x0"}},
        {SW_MAXIMIZE, WS_MAXIMIZE, kWorkArea, {"size 2 1024x768", "move 0,0"}},
        {SW_RESTORE, 0, kNormal, {}},
        {SW_SHOWNORMAL, 0, kNormal, {}},
        {SW_SHOW, 0, kNormal, {}},
        {SW_SHOWNA, 0, kNormal, {}},
        {SW_SHOWNOACTIVATE, 0, kNormal, {}},
        {SW_HIDE, 0, kNormal, {}},
    };
    for (const Case& c : cases) {
        for (const bool visible : {false, true}) {
            StateLogWindow window;
            ASSERT_TRUE(window.Make(kNormal, WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0)));
            // ShowWindow returns whether the window was visible before the call, not whether the
            // call worked, so FALSE is the right answer for a window made hidden.
            EXPECT_EQ(ShowWindow(window.m_hWnd, c.command), visible ? TRUE : FALSE) << c.command;
            EXPECT_EQ(StateOf(window.m_hWnd), c.state) << c.command;
            EXPECT_EQ(RectOf(window.m_hWnd), CRect(c.rect)) << c.command;
            EXPECT_EQ(NormalOf(window.m_hWnd), CRect(kNormal)) << c.command;
            EXPECT_EQ(window.log, c.log) << c.command;
            // Minimizing and maximizing also show a hidden window; SW_HIDE alone leaves it
            // invisible.
            EXPECT_EQ(IsWindowVisible(window.m_hWnd), c.command == SW_HIDE ? FALSE : TRUE) << c.command;
            window.DestroyWindow();
        }
    }
}

TEST(ShowState, RestoringBringsBackTheNormalRectangle)
{
    // Leaving the maximized state moves the corner from 0,0 to 10,20, so a move follows the size.
    // A minimized window never left kNormal in the records, so it gets the size alone.
    struct Case {
        int out;
        int back;
        std::vector<std::string> log;
    } cases[] = {
        {SW_MAXIMIZE, SW_RESTORE, {"size 0 300x200", "move 10,20"}},
        {SW_MAXIMIZE, SW_SHOWNORMAL, {"size 0 300x200", "move 10,20"}},
        {SW_MINIMIZE, SW_RESTORE, {"size 0 300x200"}},
        {SW_SHOWMINIMIZED, SW_SHOWNORMAL, {"size 0 300x200"}},
    };
    for (const Case& c : cases) {
        StateLogWindow window;
        ASSERT_TRUE(window.Make(kNormal, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        ShowWindow(window.m_hWnd, c.out);
        // Drops what the first command logged, so that the comparison sees the messages of the way
        // back alone.
        window.log.clear();
        // The return value is the earlier visibility again: a minimized window still counts as
        // visible.
        EXPECT_TRUE(ShowWindow(window.m_hWnd, c.back));
        EXPECT_EQ(StateOf(window.m_hWnd), 0u) << c.out << " " << c.back;
        EXPECT_EQ(RectOf(window.m_hWnd), CRect(kNormal)) << c.out << " " << c.back;
        EXPECT_EQ(window.log, c.log) << c.out << " " << c.back;
        window.DestroyWindow();
    }
}

// A minimized window remembers that it was maximized. The first restore therefore leads back to
// maximized and the second one to normal.
TEST(ShowState, AWindowMinimizedFromMaximizedIsRestoredMaximized)
{
    StateLogWindow window;
    ASSERT_TRUE(window.Make(kNormal, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    ShowWindow(window.m_hWnd, SW_MAXIMIZE);
    ShowWindow(window.m_hWnd, SW_MINIMIZE);
    // WS_MAXIMIZE is cleared while the window is minimized, so the way back has to be remembered
    // apart from the style bits.
    EXPECT_EQ(StateOf(window.m_hWnd), static_cast<DWORD>(WS_MINIMIZE));
    EXPECT_EQ(NormalOf(window.m_hWnd), CRect(kNormal));
    window.log.clear();
    ShowWindow(window.m_hWnd, SW_RESTORE);
    EXPECT_EQ(StateOf(window.m_hWnd), static_cast<DWORD>(WS_MAXIMIZE));
    EXPECT_EQ(RectOf(window.m_hWnd), CRect(kWorkArea));
    // Sizes() filters out the moves, so this check pins the one size message and leaves open
    // whether a move comes with it.
    EXPECT_EQ(window.Sizes(), std::vector<std::string>{"size 2 1024x768"}) << "its size stays, its state changes";
    ShowWindow(window.m_hWnd, SW_RESTORE);
    EXPECT_EQ(StateOf(window.m_hWnd), 0u);
    EXPECT_EQ(RectOf(window.m_hWnd), CRect(kNormal));

    // Restored to normal in between, the next minimize restores to normal.
    ShowWindow(window.m_hWnd, SW_MAXIMIZE);
    ShowWindow(window.m_hWnd, SW_MINIMIZE);
    // Unlike SW_RESTORE, SW_SHOWNORMAL goes straight to normal and must also forget the earlier
    // maximized state. Were that kept, the last restore below would end in WS_MAXIMIZE instead of
    // 0.
    ShowWindow(window.m_hWnd, SW_SHOWNORMAL);
    ShowWindow(window.m_hWnd, SW_MINIMIZE);
    ShowWindow(window.m_hWnd, SW_RESTORE);
    EXPECT_EQ(StateOf(window.m_hWnd), 0u);
    EXPECT_EQ(RectOf(window.m_hWnd), CRect(kNormal));
    window.DestroyWindow();
}

TEST(ShowState, TheNormalRectangleMovesANormalWindowAndWaitsForOthers)
{
    StateLogWindow window;
    ASSERT_TRUE(window.Make(kNormal, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    const RECT elsewhere{100, 50, 500, 350};
    // The window is in its normal state, so the new rectangle takes effect at once.
    EXPECT_TRUE(SetNormalWindowRect(window.m_hWnd, elsewhere));
    EXPECT_EQ(RectOf(window.m_hWnd), CRect(elsewhere));
    ShowWindow(window.m_hWnd, SW_MAXIMIZE);
    // While the window is maximized the rectangle is just recorded: the window still covers the
    // work area, and the restore below is what moves it to kNormal.
    EXPECT_TRUE(SetNormalWindowRect(window.m_hWnd, kNormal));
    EXPECT_EQ(RectOf(window.m_hWnd), CRect(kWorkArea));
    EXPECT_EQ(NormalOf(window.m_hWnd), CRect(kNormal));
    ShowWindow(window.m_hWnd, SW_RESTORE);
    EXPECT_EQ(RectOf(window.m_hWnd), CRect(kNormal));
    window.DestroyWindow();
    RECT rect;
    // Once the window is destroyed, reading and setting the normal rectangle both have to report
    // failure.
    EXPECT_FALSE(GetNormalWindowRect(window.m_hWnd, &rect));
    EXPECT_FALSE(SetNormalWindowRect(window.m_hWnd, kNormal));
}

TEST(ShowState, ChildWindowsKeepNoState)
{
    StateLogWindow parent;
    ASSERT_TRUE(parent.Make(kNormal, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    HWND child = CreateWindowEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, 5, 5, 50, 40, parent.m_hWnd,
                                nullptr, nullptr, nullptr);
    // TRUE says that the child was visible before, not that its state changed.
    for (const int command : {SW_MAXIMIZE, SW_MINIMIZE})
        EXPECT_TRUE(ShowWindow(child, command));
    EXPECT_EQ(StateOf(child), 0u);
    CRect rect;
    // The client rectangle does not depend on where the parent lies, so a child made 50 by 40 must
    // still give 0,0,50,40.
    GetClientRect(child, &rect);
    EXPECT_EQ(rect, CRect(0, 0, 50, 40));
    parent.DestroyWindow();
}

TEST(ShowState, SystemCommandsMinimizeMaximizeAndRestore)
{
    // The steps share one window, so each expected state builds on the step before. The first
    // SC_RESTORE follows a minimize from maximized and gives WS_MAXIMIZE, the second gives 0.
    // SC_MINIMIZE | 2 checks that the low four bits of the command are ignored.
    struct Case {
        WPARAM command;
        DWORD state;
    } steps[] = {
        {SC_MAXIMIZE, WS_MAXIMIZE}, {SC_MINIMIZE | 2, WS_MINIMIZE}, {SC_RESTORE, WS_MAXIMIZE}, {SC_RESTORE, 0},
        {SC_MINIMIZE, WS_MINIMIZE}, {SC_MAXIMIZE, WS_MAXIMIZE},     {SC_RESTORE, 0},
    };
    StateLogWindow window;
    ASSERT_TRUE(window.Make(kNormal, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    for (const Case& step : steps) {
        window.SendMessage(WM_SYSCOMMAND, step.command, 0);
        EXPECT_EQ(StateOf(window.m_hWnd), step.state) << std::hex << step.command;
    }
    EXPECT_EQ(RectOf(window.m_hWnd), CRect(kNormal));

    // The window now returns 0 before the base class sees the command, so the default handling
    // that would maximize it does not run.
    window.refuseSysCommands = true;
    window.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_EQ(StateOf(window.m_hWnd), 0u) << "a window that keeps the command keeps its state";
    window.refuseSysCommands = false;
    // Refusing is switched off again, so this command does reach the default handling, which must
    // leave the window alive.
    window.SendMessage(WM_SYSCOMMAND, 0xF060, 0);
    EXPECT_TRUE(IsWindow(window.m_hWnd)) << "closing stays the window's own business";
    window.DestroyWindow();
}

TEST(ShowState, AMaximizedWindowThatIsMovedStillHearsItIsMaximized)
{
    StateLogWindow window;
    ASSERT_TRUE(window.Make(kNormal, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    ShowWindow(window.m_hWnd, SW_MAXIMIZE);
    window.log.clear();
    // A direct resize does not end the maximized state, so the size code stays 2 with the new
    // 800x600.
    SetWindowPos(window.m_hWnd, nullptr, 0, 0, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(window.Sizes(), std::vector<std::string>{"size 2 800x600"});
    window.DestroyWindow();
}

} // namespace
