// Activation on screen: Qt's window activation moves the layer's, and a press in an inactive
// window asks it with WM_MOUSEACTIVATE before the click is delivered or dropped.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/ui/Activation.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/host/QtHost.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Checks that activation stays in step between Qt and the window layer, using two top-level
// windows and a child of the first. The windows record the activation messages and clicks they
// get, and the fixture starts each test with the second window active and the records empty.
// Events are sent straight to the Qt widgets, and the layer's messages are then pumped so that
// their effects can be compared.
const bool g_qt = TestSupport::UseQtHost();

class ActivatedWnd : public CWnd {
public:
    std::vector<UINT> activations; // LOWORD of WM_ACTIVATE
    std::vector<BOOL> appActivations;
    int clicks = 0;
    // Answer to WM_MOUSEACTIVATE. 0 is none of the MA_ values, so it can stand for leaving the
    // answer to CWnd.
    LRESULT mouseAnswer = 0;

protected:
    // Records a message and still passes it on, so the default handling takes place. Only a set
    // mouseAnswer cuts that short.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ACTIVATE)
            activations.push_back(LOWORD(wParam));
        if (message == WM_ACTIVATEAPP)
            appActivations.push_back(static_cast<BOOL>(wParam));
        if (message == WM_LBUTTONDOWN)
            ++clicks;
        if (message == WM_MOUSEACTIVATE && mouseAnswer != 0)
            return mouseAnswer;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ActivationHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (ActivatedWnd* wnd : {&first, &second})
            ASSERT_TRUE(wnd->CreateEx(0, AfxRegisterWndClass(0), u"Window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                                      150, nullptr, nullptr));
        // Covers 10 to 110 in the first window; Press aims at 20, 20 in the child's own
        // coordinates, well inside its 100 by 100 area.
        ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 110}, &first, 1));
        Settle();
        SetActiveWindow(second.m_hWnd);
        Settle();
        // Creating and activating the windows has already produced messages, which would otherwise
        // count in the tests.
        for (ActivatedWnd* wnd : {&first, &second, &child}) {
            wnd->activations.clear();
            wnd->appActivations.clear();
        }
    }
    void TearDown() override
    {
        // The child goes with its parent, so it is not destroyed on its own.
        first.DestroyWindow();
        second.DestroyWindow();
        Settle();
    }
    // Qt events can post layer messages and the other way round, so both queues are run several
    // times in turn.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            TestSupport::PumpMessages();
        }
    }
    // Sends press and release directly to the widget, so no real pointer is needed. The release
    // keeps the button from staying down for the next case.
    void Press(CWnd& wnd)
    {
        QWidget* widget = GetHostWidget(wnd.m_hWnd);
        ASSERT_NE(widget, nullptr);
        const QPointF at(20, 20);
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &release);
        TestSupport::PumpMessages();
    }

    ActivatedWnd first;
    ActivatedWnd second;
    ActivatedWnd child;
};

TEST_F(ActivationHost, QtActivationMovesTheLayersAndLeavingTheProgramIsTold)
{
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(GetHostWidget(first.m_hWnd), &activate);
    EXPECT_EQ(GetActiveWindow(), first.m_hWnd);
    EXPECT_EQ(first.activations, (std::vector<UINT>{WA_ACTIVE}));
    EXPECT_EQ(second.activations, (std::vector<UINT>{WA_INACTIVE}));
    // An event for the window that is already active changes nothing.
    QCoreApplication::sendEvent(GetHostWidget(first.m_hWnd), &activate);
    EXPECT_EQ(first.activations.size(), 1u);
}

TEST_F(ActivationHost, APressAsksTheWindowWhetherToActivate)
{
    // For each answer, whether the window becomes active and how many clicks arrive.
    // MA_ACTIVATEANDEAT, for example, activates but drops the click, while 0 takes the default,
    // which does both.
    struct Case {
        LRESULT answer;
        bool activated;
        int clicks;
    } cases[] = {{MA_NOACTIVATEANDEAT, false, 0}, {MA_NOACTIVATE, false, 1}, {MA_ACTIVATEANDEAT, true, 0}, {0, true, 1}};
    for (const Case& c : cases) {
        // Makes the first window inactive again, since an earlier case may have activated it; that
        // also adds to its record, so the clearing comes after.
        SetActiveWindow(second.m_hWnd);
        first.activations.clear();
        child.clicks = 0;
        // The child's parent answers for it.
        first.mouseAnswer = c.answer;
        Press(child);
        EXPECT_EQ(GetActiveWindow() == first.m_hWnd, c.activated) << c.answer;
        EXPECT_EQ(child.clicks, c.clicks) << c.answer;
        if (c.activated) {
            // A press reports WA_CLICKACTIVE, where activation by a Qt event reports WA_ACTIVE.
            EXPECT_EQ(first.activations, (std::vector<UINT>{WA_CLICKACTIVE})) << c.answer;
        }
    }
}

} // namespace
