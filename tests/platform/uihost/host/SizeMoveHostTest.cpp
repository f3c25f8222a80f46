// A window the window manager moves or sizes hears WM_EXITSIZEMOVE once, when the steps have
// stopped, and a move the program makes itself sends none.
#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/ui/Wnd.h"
#include "platform/uihost/host/QtHost.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

class SizeMoveWindow : public CWnd {
public:
    int ends = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_EXITSIZEMOVE)
            ++ends;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Qt's events and the layer's messages for a while.
void RunFor(std::chrono::milliseconds span)
{
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents();
        TestSupport::PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(SizeMoveHost, TheWindowManagersStepsEndInOneExitSizeMove)
{
    SizeMoveWindow window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 400, 300,
                                nullptr, nullptr));
    QWidget* widget = GetHostWidget(window.m_hWnd);
    ASSERT_NE(widget, nullptr);
    RunFor(std::chrono::milliseconds(600));
    window.ends = 0;

    // The program's own moves and sizes are not the window manager's.
    window.MoveWindow(60, 50, 420, 320, TRUE);
    RunFor(std::chrono::milliseconds(600));
    EXPECT_EQ(window.ends, 0);

    for (int step = 1; step <= 4; ++step) {
        widget->setGeometry(60 + 10 * step, 50 + 5 * step, 420 + step, 320);
        RunFor(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(window.ends, 0) << "the steps have not stopped yet";
    RunFor(std::chrono::milliseconds(800));
    EXPECT_EQ(window.ends, 1);
    CRect rect;
    window.GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(100, 70, 524, 390));
    window.DestroyWindow();
}

} // namespace
