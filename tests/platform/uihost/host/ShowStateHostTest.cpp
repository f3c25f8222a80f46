// Minimized, maximized and restored windows on screen: the widget shows the layer's state, and
// the window manager's changes reach the window as WM_SYSCOMMAND before the state and WM_SIZE.
#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/WindowPlacement.h"
#include "tests/platform/ui/StateLogWindow.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Checks that a window's show state and its Qt widget's state follow each other in both
// directions. One test drives the window with ShowWindow and looks at the widget; the others
// change the widget, as a window manager would, and look at the messages a StateLogWindow has
// logged. After each change SettleQt must run before anything is compared, since the two sides
// catch up through events and messages.
const bool g_qt = TestSupport::UseQtHost();

using TestSupport::StateLogWindow;

// 400 by 300 at 40,30, which is where "size 0 400x300", "move 40,30" and the widget geometry below
// come from.
constexpr RECT kNormal{40, 30, 440, 330};
// The fixed screen of a test run.
constexpr RECT kWorkArea{0, 0, 1280, 1024};

// Drops the other bits, such as Qt::WindowActive, which depend on focus and would make the
// comparisons unsteady.
Qt::WindowStates QtState(Qt::WindowStates states)
{
    return states & (Qt::WindowMinimized | Qt::WindowMaximized);
}

CRect RectOf(HWND hwnd)
{
    CRect rect;
    GetWindowRect(hwnd, &rect);
    return rect;
}

// Qt's events go first, so that messages they leave in the layer's queue are delivered by the pump
// that follows.
void SettleQt()
{
    QCoreApplication::processEvents();
    TestSupport::PumpMessages();
}

TEST(ShowStateHost, ShowCommandsReachThePlacementAndTheWidget)
{
    // The first number in a size entry is the WM_SIZE kind: 0 restored, 1 minimized, 2 maximized.
    // A minimized window reports 0x0 to its handler, yet its window rectangle stays kNormal.
    struct Case {
        int command;
        UINT showCmd;
        RECT rect;
        Qt::WindowStates qt;
        std::string size;
    } cases[] = {
        {SW_MINIMIZE, SW_SHOWMINIMIZED, kNormal, Qt::WindowMinimized, "size 1 0x0"},
        {SW_SHOWMINNOACTIVE, SW_SHOWMINIMIZED, kNormal, Qt::WindowMinimized, "size 1 0x0"},
        {SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED, kWorkArea, Qt::WindowMaximized, "size 2 1280x1024"},
    };
    for (const Case& c : cases) {
        // A window created hidden must end up in the same state as one that is already on screen.
        for (const bool visible : {false, true}) {
            StateLogWindow window;
            ASSERT_TRUE(window.Make(kNormal, WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0)));
            QWidget* widget = GetHostWidget(window.m_hWnd);
            ASSERT_NE(widget, nullptr);
            ShowWindow(window.m_hWnd, c.command);
            SettleQt();
            WINDOWPLACEMENT placement;
            ASSERT_TRUE(GetWindowPlacement(window.m_hWnd, &placement));
            EXPECT_EQ(placement.showCmd, c.showCmd) << c.command;
            EXPECT_EQ(CRect(placement.rcNormalPosition), CRect(kNormal)) << c.command;
            EXPECT_EQ(RectOf(window.m_hWnd), CRect(c.rect)) << c.command;
            EXPECT_EQ(QtState(widget->windowState()), c.qt) << c.command;
            EXPECT_TRUE(widget->isVisible());
            // Exactly one WM_SIZE may arrive; a second one, echoed back from the widget's own
            // change, would fail here.
            EXPECT_EQ(window.Sizes(), std::vector<std::string>{c.size}) << c.command << " " << visible;

            window.log.clear();
            ShowWindow(window.m_hWnd, SW_SHOWNORMAL);
            SettleQt();
            EXPECT_EQ(QtState(widget->windowState()), Qt::WindowStates()) << c.command;
            EXPECT_EQ(RectOf(window.m_hWnd), CRect(kNormal)) << c.command;
            EXPECT_EQ(widget->geometry(), QRect(40, 30, 400, 300)) << c.command;
            EXPECT_EQ(window.Sizes(), std::vector<std::string>{"size 0 400x300"}) << c.command << " " << visible;
            window.DestroyWindow();
        }
    }
}

TEST(ShowStateHost, TheWindowManagersChangesArriveAsSystemCommands)
{
    const std::string minimize = "syscommand " + std::to_string(SC_MINIMIZE);
    const std::string maximize = "syscommand " + std::to_string(SC_MAXIMIZE);
    const std::string restore = "syscommand " + std::to_string(SC_RESTORE);
    // The steps share one window, and each starts from the state the last one left. Leaving the
    // minimized state arrives as SC_RESTORE even when the window returns to maximized. A move is
    // logged only when the position changes: maximizing goes from 40,30 to 0,0, while minimizing
    // and coming back moves nothing.
    struct Step {
        void (QWidget::*change)();
        DWORD state;
        RECT rect;
        std::vector<std::string> log;
    } steps[] = {
        {&QWidget::showMaximized, WS_MAXIMIZE, kWorkArea, {maximize, "size 2 1280x1024", "move 0,0"}},
        {&QWidget::showMinimized, WS_MINIMIZE, kWorkArea, {minimize, "size 1 0x0"}},
        // Back from the icon to where it was: maximized.
        {&QWidget::showMaximized, WS_MAXIMIZE, kWorkArea, {restore, "size 2 1280x1024"}},
        {&QWidget::showNormal, 0, kNormal, {restore, "size 0 400x300", "move 40,30"}},
        {&QWidget::showMinimized, WS_MINIMIZE, kNormal, {minimize, "size 1 0x0"}},
        {&QWidget::showNormal, 0, kNormal, {restore, "size 0 400x300"}},
    };
    StateLogWindow window;
    ASSERT_TRUE(window.Make(kNormal, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    QWidget* widget = GetHostWidget(window.m_hWnd);
    ASSERT_NE(widget, nullptr);
    for (const Step& step : steps) {
        window.log.clear();
        (widget->*step.change)();
        SettleQt();
        const auto state = static_cast<DWORD>(GetWindowLong(window.m_hWnd, GWL_STYLE)) & (WS_MINIMIZE | WS_MAXIMIZE);
        EXPECT_EQ(state, step.state) << window.log.front();
        EXPECT_EQ(RectOf(window.m_hWnd), CRect(step.rect)) << window.log.front();
        // Compares the full log in order, so the command has to come before the size and the move
        // it causes.
        EXPECT_EQ(window.log, step.log);
    }
    window.DestroyWindow();
}

TEST(ShowStateHost, AWindowThatKeepsTheCommandPutsItsStateBackOnTheWidget)
{
    StateLogWindow window;
    ASSERT_TRUE(window.Make(kNormal, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    // The window now keeps WM_SYSCOMMAND to itself, so the maximizing is never carried out,
    // although the widget has already changed.
    window.refuseSysCommands = true;
    QWidget* widget = GetHostWidget(window.m_hWnd);
    ASSERT_NE(widget, nullptr);
    widget->showMaximized();
    SettleQt();
    EXPECT_FALSE(IsZoomed(window.m_hWnd));
    EXPECT_EQ(QtState(widget->windowState()), Qt::WindowStates());
    EXPECT_EQ(RectOf(window.m_hWnd), CRect(kNormal));
    // The platform's echo of the first change may ask once more; the answer stays the same.
    ASSERT_FALSE(window.log.empty());
    // Just the request may appear in the log: a size or move entry would mean that the refused
    // state reached the window for a moment.
    for (const std::string& entry : window.log)
        EXPECT_EQ(entry, "syscommand " + std::to_string(SC_MAXIMIZE));
    // A second round shows that the state put back is stable and doesn't start another change.
    SettleQt();
    EXPECT_EQ(QtState(widget->windowState()), Qt::WindowStates());
    window.DestroyWindow();
}

} // namespace
