// Work run beside the messages: the caller's windows paint while it runs, its answer comes back,
// and a WM_QUIT that came meanwhile is not lost.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "platform/gdi/DC.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/host/ModalPump.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

// Tells the test each time it paints.
class PaintedWnd : public CWnd {
public:
    std::promise<void> painted;

protected:
    void OnPaint()
    {
        CPaintDC dc(this);
        if (!m_told) {
            m_told = true;
            painted.set_value();
        }
    }
    DECLARE_MESSAGE_MAP()

private:
    bool m_told = false;
};

BEGIN_MESSAGE_MAP(PaintedWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(ModalPumpTest, TheCallersWindowPaintsWhileTheWorkWaitsForThatPaint)
{
    ASSERT_TRUE(g_qt);
    PaintedWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, u"Painted", WS_OVERLAPPEDWINDOW, CRect(0, 0, 120, 80), nullptr, 0));
    std::future<void> painted = window.painted.get_future();
    TestSupport::PumpMessages();
    window.ShowWindow(SW_SHOW);
    window.Invalidate(TRUE);
    ASSERT_EQ(painted.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << "the paint waits for the pump";
    // The work ends only once the window has painted, which only the calling thread can do; the
    // bound only keeps a broken pump from hanging the run.
    const bool answer = RunBesideMessages(
        [&] { return painted.wait_for(std::chrono::seconds(60)) == std::future_status::ready; });
    EXPECT_TRUE(answer);
    window.DestroyWindow();
}

TEST(ModalPumpTest, TheWorksAnswerComesBackAndAQuitMeanwhileIsPostedAgain)
{
    ASSERT_TRUE(g_qt);
    EXPECT_FALSE(RunBesideMessages([] { return false; }));
    const DWORD caller = GetQueueThreadId();
    EXPECT_TRUE(RunBesideMessages([caller] { return PostThreadMessage(caller, WM_QUIT, 7, 0) == TRUE; }));
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

} // namespace
