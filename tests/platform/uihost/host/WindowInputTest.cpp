// A custom window on the Qt host: Qt input arrives as queued messages with Windows' parameters,
// through the window's message map, and what WM_PAINT draws is what the window shows.
#include <QKeyEvent>
#include <QTimer>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/WindowPlacement.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Qt events are sent to host widgets, and the tests check which window messages come out, with
// which parameters and at what time. Mouse and keyboard events are turned into queued messages, so
// a recording window stays silent until the queue is pumped and its message map calls the
// handlers. Later tests leave that path: painting is compared with rendered pixels, blocking
// GetMessage calls are woken from other threads, and the cursor is chosen while the mouse event is
// handled. The last ones compare parents, owners, visibility and enabled state between the layer's
// windows and their widgets.
const bool g_qt = TestSupport::UseQtHost();

// Each handler turns its message into one line of text, so a test can compare a whole run, order
// included, with a list of strings.
class CanvasWnd : public CWnd {
public:
    std::vector<std::string> log;
    COLORREF fill = RGB(200, 0, 0);

    void Log(const std::string& what, long long a, long long b, long long c)
    {
        log.push_back(what + " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    }

protected:
    // CPaintDC begins the paint when it is made and ends it when it goes, which validates the
    // window. The logged fErase is 0 when the background was erased already and 1 when that is
    // left to the painter.
    void OnPaint()
    {
        CPaintDC dc(this);
        Log("paint", dc.m_ps.rcPaint.right, dc.m_ps.rcPaint.bottom, dc.m_ps.fErase);
        // Covers the pixels 10 to 29 both ways; the paint test picks one point inside and one
        // outside.
        RECT square{10, 10, 30, 30};
        HBRUSH brush = CreateSolidBrush(fill);
        FillRect(dc.m_hDC, &square, brush);
        DeleteObject(brush);
    }
    void OnLButtonDown(UINT flags, CPoint point) { Log("ldown", flags, point.x, point.y); }
    void OnLButtonUp(UINT flags, CPoint point) { Log("lup", flags, point.x, point.y); }
    void OnLButtonDblClk(UINT flags, CPoint point) { Log("ldbl", flags, point.x, point.y); }
    void OnMouseMove(UINT flags, CPoint point) { Log("move", flags, point.x, point.y); }
    // A line has room for three numbers, so the wheel's y is left out.
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point)
    {
        Log("wheel", flags, delta, point.x);
        return TRUE;
    }
    void OnContextMenu(CWnd* window, CPoint point) { Log("context", window == this, point.x, point.y); }
    void OnKeyDown(UINT key, UINT repeat, UINT flags) { Log("keydown", key, repeat, flags); }
    void OnKeyUp(UINT key, UINT repeat, UINT flags) { Log("keyup", key, repeat, flags); }
    // The flags are not compared for characters, and 0 is logged in their place.
    void OnChar(UINT character, UINT repeat, UINT) { Log("char", character, repeat, 0); }
    void OnTimer(UINT_PTR id) { Log("timer", static_cast<long long>(id), 0, 0); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CanvasWnd, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_MOUSEWHEEL()
ON_WM_CONTEXTMENU()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_CHAR()
ON_WM_TIMER()
END_MESSAGE_MAP()

void Pump()
{
    TestSupport::PumpMessages();
}

class WindowInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Messages left over from an earlier test are taken out before the window exists.
        Pump();
        const DWORD style = WS_POPUP | WS_VISIBLE;
        // The class style is read from dblclks at this moment, so changing the field later has no
        // effect until the window is made again.
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(dblclks ? CS_DBLCLKS : 0), u"canvas", style, 100, 50, 80, 60,
                                 nullptr, nullptr));
        widget = GetHostWidget(wnd.m_hWnd);
        ASSERT_NE(widget, nullptr);
        Pump();
        // Creating and showing the window brings messages such as a paint; they are dropped so
        // that the log holds just what a test causes.
        wnd.log.clear();
    }
    void TearDown() override
    {
        wnd.DestroyWindow();
        Pump();
    }
    // As in Qt's own events, buttons is the state after the event: a press includes its button and
    // a release does not. The position is in the widget's coordinates, and the screen position is
    // worked out from it.
    void Mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPointF at,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, modifiers);
        QCoreApplication::sendEvent(widget, &event);
    }
    void Key(QEvent::Type type, int key, const QString& text, bool repeat = false)
    {
        QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
        QCoreApplication::sendEvent(widget, &event);
    }

    bool dblclks = true;
    CanvasWnd wnd;
    QWidget* widget = nullptr;
};

// The first number holds the key flags: MK_LBUTTON is 1 and MK_SHIFT is 4, so the press with Shift
// gives 5. The release gives 0 because the button is no longer held.
TEST_F(WindowInput, MouseButtonsArriveWithKeysAndClientPositions)
{
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPointF(5, 7), Qt::ShiftModifier);
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPointF(6, 8));
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPointF(6, 8));
    Mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, QPointF(6, 8));
    EXPECT_TRUE(wnd.log.empty()) << "input is queued, never dispatched straight away";
    Pump();
    const std::vector<std::string> expected{"ldown 5 5 7", "move 1 6 8", "lup 0 6 8", "ldbl 1 6 8"};
    EXPECT_EQ(wnd.log, expected);
}

// The press is taken out of the queue and so is not dispatched; the release is just looked at and
// still reaches the window. The message's own point is on the screen: 100 + 3 and 50 + 4.
TEST_F(WindowInput, PressAndReleaseAreSeenByPeekMessageBeforeDispatch)
{
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPointF(3, 4));
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPointF(3, 4));
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, wnd.m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(msg.lParam, MAKELPARAM(3, 4));
    EXPECT_EQ(msg.pt.x, 103);
    EXPECT_EQ(msg.pt.y, 54);
    ASSERT_TRUE(PeekMessage(&msg, wnd.m_hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE));
    EXPECT_TRUE(wnd.log.empty());
    Pump();
    EXPECT_EQ(wnd.log, std::vector<std::string>{"lup 0 3 4"});
}

TEST_F(WindowInput, DoubleClicksNeedTheClassStyle)
{
    // The window has to be made again to get a class without CS_DBLCLKS. TearDown then destroys
    // this second window.
    wnd.DestroyWindow();
    dblclks = false;
    SetUp();
    Mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, QPointF(2, 2));
    Pump();
    // Without the style the second click arrives as an ordinary press.
    EXPECT_EQ(wnd.log, std::vector<std::string>{"ldown 1 2 2"});
}

// The wheel's flags are 8 for MK_CONTROL, and its x is 100 + 10 on the screen. Letting go of the
// right button asks for the context menu at 101,52, which is the client point 1,2 plus the
// window's origin at 100,50.
TEST_F(WindowInput, WheelAndRightButtonGiveScreenPositions)
{
    QWheelEvent wheel(QPointF(10, 20), widget->mapToGlobal(QPointF(10, 20)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
    Mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, QPointF(1, 2));
    Pump();
    const std::vector<std::string> expected{"wheel 8 -120 110", "context 1 101 52"};
    EXPECT_EQ(wnd.log, expected);
}

// The point 10,10 in the first window is 110,60 on the screen. From the other window's origin at
// 300,50 that is -190,10, so captured positions can be negative.
TEST_F(WindowInput, CaptureTakesTheMouseInItsOwnCoordinates)
{
    CanvasWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 300, 50, 20, 20, nullptr, nullptr));
    Pump();
    other.log.clear();
    other.SetCapture();
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPointF(10, 10));
    // Both moves are dispatched later by one pump, after the capture has ended, yet the first
    // still goes to the other window. The receiver is thus settled when the Qt event comes in, not
    // when the message is dispatched.
    ReleaseCapture();
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPointF(10, 10));
    Pump();
    EXPECT_EQ(other.log, std::vector<std::string>{"move 0 -190 10"});
    EXPECT_EQ(wnd.log, std::vector<std::string>{"move 0 10 10"});
    other.DestroyWindow();
}

// The last number of a key line is the high word of lParam: 16384 says the key was down before,
// 49152 adds that it is now going up, and 256 marks an extended key such as the left arrow. Key
// messages carry the virtual code, 65 for A, and the character follows as 97 for a. The arrow has
// no text and gives no character.
TEST_F(WindowInput, KeysGiveVirtualCodesRepeatFlagsAndCharacters)
{
    wnd.SetFocus();
    Key(QEvent::KeyPress, Qt::Key_A, "a");
    Key(QEvent::KeyPress, Qt::Key_A, "a", true);
    Key(QEvent::KeyRelease, Qt::Key_A, "a");
    Key(QEvent::KeyPress, Qt::Key_Left, "");
    Key(QEvent::KeyPress, Qt::Key_Tab, "\t");
    // The key counts as down although its message still waits in the queue; the release further
    // down works the same way.
    EXPECT_NE(GetKeyState(VK_LEFT) & 0x8000, 0);
    Pump();
    const std::vector<std::string> expected{
        "keydown 65 1 0",      "char 97 1 0",         "keydown 65 1 16384", "char 97 1 0",
        "keyup 65 1 49152",    "keydown 37 1 256",    "keydown 9 1 0",      "char 9 1 0",
    };
    EXPECT_EQ(wnd.log, expected);
    Key(QEvent::KeyRelease, Qt::Key_Left, "");
    EXPECT_EQ(GetKeyState(VK_LEFT) & 0x8000, 0);
    Pump();
}

TEST_F(WindowInput, TimersArriveWhenTheirTimeComes)
{
    ULONGLONG now = 1000;
    // The message clock is replaced so that the test need not sleep. It has to be in place before
    // SetTimer, so that the 50 milliseconds count from 1000 and the timer is due by 1060 but not
    // at 1000.
    SetMessageClock([&now] { return now; });
    wnd.SetTimer(7, 50, nullptr);
    Pump();
    EXPECT_TRUE(wnd.log.empty());
    now += 60;
    Pump();
    // The default clock is put back before now goes out of scope, because the lambda holds a
    // reference to it.
    SetMessageClock({});
    wnd.KillTimer(7);
    EXPECT_EQ(wnd.log, std::vector<std::string>{"timer 7 0 0"});
}

// With a class brush the background is erased for the window, so the paint sees fErase 0 and the
// green stays around the square. Without one the paint sees 1, and the untouched background shows
// white.
TEST(WindowPaint, WhatPaintDrewIsWhatTheWindowShows)
{
    struct Case {
        bool brush;
        BOOL erased;
        QColor background;
    } cases[] = {{true, FALSE, QColor(0, 160, 0)}, {false, TRUE, QColor(Qt::white)}};
    for (const Case& c : cases) {
        HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
        CanvasWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0, nullptr, c.brush ? green : nullptr), u"",
                                 WS_POPUP | WS_VISIBLE, 0, 0, 80, 60, nullptr, nullptr));
        const QImage image = RenderWindowImage(wnd.m_hWnd);
        ASSERT_EQ(image.size(), QSize(80, 60));
        // The whole client area is painted, and just once, whether for showing the window or for
        // the image.
        EXPECT_EQ(wnd.log, std::vector<std::string>{"paint 80 60 " + std::to_string(c.erased)});
        EXPECT_EQ(image.pixelColor(15, 15), QColor(200, 0, 0));
        EXPECT_EQ(image.pixelColor(5, 5), c.background);
        EXPECT_FALSE(GetUpdateRect(wnd.m_hWnd, nullptr, FALSE)) << "the paint validated the window";

        wnd.fill = RGB(0, 0, 180);
        wnd.Invalidate();
        // Paints at once without pumping the queue. The image taken next must show the new colour
        // without a further paint, so the log ends at two lines.
        UpdateWindow(wnd.m_hWnd);
        EXPECT_EQ(RenderWindowImage(wnd.m_hWnd).pixelColor(20, 20), QColor(0, 0, 180));
        EXPECT_EQ(wnd.log.size(), 2u) << "rendering again paints nothing new";
        // The class still refers to the brush, so the window goes first.
        wnd.DestroyWindow();
        DeleteObject(green);
    }
}

// The outer GetMessage runs Qt's events while it waits, and one of them starts a wait of its own.
// When the inner wait returns, the outer one must still react to a post; if the inner had used up
// its wake-up, the test would hang.
TEST(QtQueueWaiter, AWaitInsideQtsEventsLeavesTheOuterWaitWakeable)
{
    HWND hwnd = CreateWindowEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                               nullptr);
    Pump();
    // Written from inside the outer wait, and it stays 0 if the inner wait gets no message.
    UINT inner = 0;
    QTimer::singleShot(0, [&] {
        // The inner wait blocks in its own loop until a later Qt event posts.
        QTimer::singleShot(0, [hwnd] { std::thread([hwnd] { PostMessage(hwnd, WM_APP + 4, 0, 0); }).join(); });
        MSG msg;
        if (GetMessage(&msg, nullptr, 0, 0))
            inner = msg.message;
        // The thread is not joined, so its post may come after this callback has returned and the
        // outer wait is asleep again. It copies the window handle because it can outlive the
        // callback.
        std::thread([hwnd] { PostMessage(hwnd, WM_APP + 5, 0, 0); }).detach();
    });
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    // One other message may come out first; the one after it has to be the awaited post.
    if (msg.message != WM_APP + 5) {
        ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    }
    EXPECT_EQ(inner, static_cast<UINT>(WM_APP + 4));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 5));
    DestroyWindow(hwnd);
}

TEST(QtQueueWaiter, GetMessageOnTheGuiThreadWakesForAPostFromAnotherThread)
{
    HWND hwnd = CreateWindowEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                               nullptr);
    Pump();
    // The post may arrive before GetMessage starts or while it blocks, and both orders have to end
    // the wait. The join afterwards makes sure the thread is done before the window is destroyed.
    std::thread poster([hwnd] { PostMessage(hwnd, WM_APP + 3, 11, 0); });
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    poster.join();
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 3));
    EXPECT_EQ(msg.wParam, 11u);
    DestroyWindow(hwnd);
}

} // namespace

namespace {

// Chooses its cursor in the message handler and keeps the hit test and mouse message it was asked
// with. Its class has no cursor, so the hand can come from the handler alone.
class HandWnd : public CWnd {
public:
    UINT hitTest = 0;
    UINT mouseMessage = 0;

protected:
    BOOL OnSetCursor(CWnd*, UINT nHitTest, UINT message)
    {
        hitTest = nHitTest;
        mouseMessage = message;
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        // TRUE says the cursor is settled, so the default handling does not choose another.
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HandWnd, CWnd)
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

void MoveOver(QWidget* widget)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), widget->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// There is no pump between the move and the checks: unlike the mouse message itself, the question
// for the cursor is asked while the Qt event is handled. The second window has no handler and
// falls back to its class cursor.
TEST(WindowCursor, TheWindowOrItsClassChoosesTheCursor)
{
    HandWnd hand;
    ASSERT_TRUE(hand.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr));
    CWnd text;
    ASSERT_TRUE(text.CreateEx(0, AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_IBEAM)), u"", WS_POPUP | WS_VISIBLE, 50,
                              0, 20, 20, nullptr, nullptr));
    MoveOver(GetHostWidget(hand.m_hWnd));
    EXPECT_EQ(hand.hitTest, static_cast<UINT>(HTCLIENT));
    EXPECT_EQ(hand.mouseMessage, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(GetHostWidget(hand.m_hWnd)->cursor().shape(), Qt::PointingHandCursor);
    MoveOver(GetHostWidget(text.m_hWnd));
    EXPECT_EQ(GetHostWidget(text.m_hWnd)->cursor().shape(), Qt::IBeamCursor);
    hand.DestroyWindow();
    text.DestroyWindow();
    Pump();
}

} // namespace

namespace {

// A child becomes a Qt child widget, placed in its parent's client area. An owned window keeps
// screen coordinates and has no Qt parent, which also decides how enabling and disabling spreads.
TEST(WindowWidgets, ChildrenSitInTheirParentAndOwnedWindowsStayTopLevel)
{
    HWND owner = CreateWindowEx(0, AfxRegisterWndClass(0), u"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150,
                                nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, owner, nullptr,
                                nullptr, nullptr);
    HWND owned = CreateWindowEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 400, 300, 50, 60, owner, nullptr,
                                nullptr, nullptr);
    QWidget* ownerWidget = GetHostWidget(owner);
    QWidget* childWidget = GetHostWidget(child);
    QWidget* ownedWidget = GetHostWidget(owned);
    ASSERT_NE(ownerWidget, nullptr);
    ASSERT_NE(childWidget, nullptr);
    ASSERT_NE(ownedWidget, nullptr);
    EXPECT_EQ(childWidget->parentWidget(), ownerWidget);
    EXPECT_FALSE(childWidget->isWindow());
    EXPECT_EQ(childWidget->geometry(), QRect(10, 20, 30, 40));
    // Owned windows are windows of their own to Qt, tied to the owner's only for the window manager.
    EXPECT_EQ(ownedWidget->parentWidget(), nullptr);
    EXPECT_TRUE(ownedWidget->isWindow());
    ASSERT_NE(ownedWidget->windowHandle(), nullptr);
    EXPECT_EQ(ownedWidget->windowHandle()->transientParent(), ownerWidget->windowHandle());
    EXPECT_EQ(ownedWidget->geometry(), QRect(400, 300, 50, 60));
    EXPECT_EQ(GetWidgetWindow(childWidget), child);

    MoveWindow(child, 5, 6, 70, 80, TRUE);
    EXPECT_EQ(childWidget->geometry(), QRect(5, 6, 70, 80));
    ShowWindow(child, SW_HIDE);
    // isHidden asks about this widget's own state; isVisible would also be false if just a parent
    // were hidden.
    EXPECT_TRUE(childWidget->isHidden());
    // Qt passes the disabled state down to child widgets. The owned widget has no Qt parent and so
    // is not reached.
    EnableWindow(owner, FALSE);
    EXPECT_FALSE(ownerWidget->isEnabled());
    EXPECT_FALSE(childWidget->isEnabled());
    EXPECT_TRUE(ownedWidget->isEnabled()) << "an owned window stays enabled while its owner is disabled";
    QCoreApplication::processEvents();
    EXPECT_EQ(ownerWidget->windowTitle(), QString("Owner")) << "the title given at creation";
    SetWindowText(owner, u"Album");
    EXPECT_EQ(ownerWidget->windowTitle(), QString("Album"));
    // Destroying the owner takes its child and its owned window along, so neither handle has a
    // widget afterwards.
    DestroyWindow(owner);
    EXPECT_EQ(GetHostWidget(child), nullptr);
    EXPECT_EQ(GetHostWidget(owned), nullptr);
    Pump();
}

// The three owned windows differ in how they leave the screen. The one with a caption is
// minimized, the tool window is hidden, and the last is shown while the owner is down, so it has
// to wait for the restore. What the layer reports about the windows stays apart from the state of
// their widgets.
TEST(WindowWidgets, AMinimizedOwnerTakesItsOwnedWindowsOffTheScreenUntilRestored)
{
    HWND owner = CreateWindowEx(0, AfxRegisterWndClass(0), u"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300,
                                nullptr, nullptr, nullptr, nullptr);
    const auto make = [owner](DWORD style, DWORD exStyle) {
        return CreateWindowEx(exStyle, AfxRegisterWndClass(0), u"", style, 150, 150, 100, 80, owner, nullptr, nullptr,
                              nullptr);
    };
    HWND dialog = make(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0);
    HWND tip = make(WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW);
    HWND later = make(WS_POPUP | WS_CAPTION, 0);
    QWidget* dialogWidget = GetHostWidget(dialog);
    QWidget* tipWidget = GetHostWidget(tip);
    QWidget* laterWidget = GetHostWidget(later);
    ASSERT_NE(dialogWidget, nullptr);
    ASSERT_NE(tipWidget, nullptr);
    ASSERT_NE(laterWidget, nullptr);

    ShowWindow(owner, SW_MINIMIZE);
    EXPECT_TRUE(dialogWidget->isMinimized()) << "the window manager's windows go down with their owner";
    EXPECT_FALSE(tipWidget->isVisible()) << "the others are hidden";
    EXPECT_FALSE(IsIconic(dialog));
    EXPECT_TRUE(IsWindowVisible(tip)) << "the windows themselves stay as they were";
    // The request is not lost: the widget stays off the screen now and appears once the owner is
    // restored.
    ShowWindow(later, SW_SHOW);
    EXPECT_FALSE(laterWidget->isVisible()) << "nor does one shown meanwhile appear";
    ShowWindow(owner, SW_RESTORE);
    EXPECT_FALSE(dialogWidget->isMinimized());
    EXPECT_TRUE(tipWidget->isVisible());
    EXPECT_TRUE(laterWidget->isVisible());
    // The window manager minimizing an owned window with its owner is no command of its own.
    dialogWidget->showMinimized();
    // Lets the changed window state reach the host before the layer is asked about it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(IsIconic(dialog));
    DestroyWindow(owner);
    Pump();
}

// A plain Qt widget can be tied to an owner as well. The handle given is a child's, so the tie has
// to climb to the top-level window, whose Qt window becomes the transient parent.
TEST(WindowWidgets, QtWindowsTiedToAnOwnerStayEnabledWhenItIsDisabled)
{
    HWND owner = CreateWindowEx(0, AfxRegisterWndClass(0), u"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300,
                                nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, owner, nullptr,
                                nullptr, nullptr);
    QWidget dialog;
    TieToOwnerWindow(&dialog, child); // a control's top-level window owns what it opens
    // A widget that was not shown normally has no window handle yet, so the tie has to create one.
    ASSERT_NE(dialog.windowHandle(), nullptr);
    EXPECT_EQ(dialog.windowHandle()->transientParent(), GetHostWidget(owner)->windowHandle());
    EnableWindow(owner, FALSE);
    // The tie is not a Qt parent, so disabling the owner does not reach the dialog.
    EXPECT_TRUE(dialog.isEnabled());
    EnableWindow(owner, TRUE);
    DestroyWindow(owner);
    Pump();
}

} // namespace
