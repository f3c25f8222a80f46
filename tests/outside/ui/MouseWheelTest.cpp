// The wheel router delivers a wheel message once to the routed window under the pointer.
#include <gtest/gtest.h>

#include "outside/ui/MouseWheel.h"
#include "platform/ui/MessageMap.h"
#include "platform/uihost/host/Input.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Being a namespace-scope constant with a run-time initialiser, it selects the host before main
// runs any test, and so before a window is created.
const bool g_qt = TestSupport::UseQtHost();

// Answers the router's query when routed, and records the wheel messages it receives.
class WheelWnd : public CWnd {
public:
    explicit WheelWnd(bool routed) : m_routed(routed) {}
    int received = 0;
    // Noted from inside the handler, because the router's handling state is already off again when
    // HandleMessage returns.
    bool handlingSeen = false;
    WPARAM wParam = 0;
    LPARAM lParam = 0;

protected:
    // A zero answer makes the router pass this window over, as the child's case shows: the wheel
    // goes to its parent instead.
    LRESULT OnQuery(WPARAM, LPARAM) { return m_routed ? 1 : 0; }
    LRESULT OnWheel(WPARAM w, LPARAM l)
    {
        ++received;
        handlingSeen = OUIMouseWheel::Instance().IsHandling() != FALSE;
        wParam = w;
        lParam = l;
        // A window that hands a fresh wheel on must not start a second delivery.
        EXPECT_FALSE(OUIMouseWheel::HandleMessage(0, 120, CPoint(0, 0), this));
        return 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    bool m_routed;
};

BEGIN_MESSAGE_MAP(WheelWnd, CWnd)
ON_MESSAGE(WM_OUI_MOUSEWHEELQUERY, OnQuery)
ON_MESSAGE(WM_MOUSEWHEEL, OnWheel)
END_MESSAGE_MAP()

class MouseWheel : public ::testing::Test {
protected:
    // On the screen focus covers 10 to 110 across, under 300 to 500 and plain 600 to 700. The
    // child takes the top left 50 x 50 of under, so 310,20 is over the child and 400,80 is over
    // under alone.
    void SetUp() override
    {
        LPCTSTR className = AfxRegisterWndClass(0);
        ASSERT_TRUE(focus.CreateEx(0, className, u"", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, nullptr, nullptr));
        ASSERT_TRUE(under.CreateEx(0, className, u"", WS_POPUP | WS_VISIBLE, 300, 10, 200, 100, nullptr, nullptr));
        ASSERT_TRUE(child.Create(className, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, &under, 1));
        ASSERT_TRUE(plain.CreateEx(0, className, u"", WS_POPUP | WS_VISIBLE, 600, 10, 100, 100, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The child is left out since destroying its parent, under, destroys it too.
        for (CWnd* wnd : {static_cast<CWnd*>(&focus), static_cast<CWnd*>(&under), static_cast<CWnd*>(&plain)})
            wnd->DestroyWindow();
        TestSupport::PumpMessages();
    }
    WheelWnd focus{true}, under{true}, child{false}, plain{false};
};

TEST_F(MouseWheel, ReachesTheRoutedWindowUnderThePointerOnce)
{
    struct Case {
        CPoint point;
        WheelWnd* expected;
    };
    const Case cases[] = {
        {CPoint(400, 80), &under},
        {CPoint(310, 20), &under}, // over its child, which does not answer the query
        {CPoint(650, 50), nullptr},
        {CPoint(2000, 2000), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        // The windows serve all the cases, so the counts are reset to keep one case's delivery out
        // of the next.
        for (WheelWnd* wnd : {&focus, &under, &child, &plain})
            wnd->received = 0;
        // The wheel is handed in by focus, which would answer the query itself, yet it must
        // receive nothing: the pointer decides, not the window the message came to.
        EXPECT_EQ(OUIMouseWheel::HandleMessage(MK_CONTROL, -240, c.point, &focus), c.expected ? TRUE : FALSE);
        EXPECT_FALSE(OUIMouseWheel::Instance().IsHandling());
        EXPECT_EQ(focus.received, 0);
        EXPECT_EQ(child.received, 0);
        EXPECT_EQ(plain.received, 0);
        if (c.expected == nullptr) {
            EXPECT_EQ(under.received, 0);
            // Nothing was delivered, so wParam and lParam would still hold an earlier case's
            // message.
            continue;
        }
        EXPECT_EQ(under.received, 1);
        EXPECT_TRUE(under.handlingSeen);
        EXPECT_EQ(GET_KEYSTATE_WPARAM(under.wParam), MK_CONTROL);
        // The delta is signed and travels in the high word of wParam, with the keys in the low
        // word; -240 must come back negative after unpacking.
        EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(under.wParam), -240);
        // The position stays in screen coordinates: for 400,80 the window at 300,10 gets 400,80
        // and not 100,70.
        EXPECT_EQ(GET_X_LPARAM(under.lParam), c.point.x);
        EXPECT_EQ(GET_Y_LPARAM(under.lParam), c.point.y);
    }
}

} // namespace
