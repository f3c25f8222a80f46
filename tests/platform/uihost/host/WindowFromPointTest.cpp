// Which window lies under a point: children skipped by the flags, the parent itself where no
// child is, nothing outside; and the window shown at a screen point.
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "platform/ui/Wnd.h"
#include "platform/uihost/host/WindowFromPoint.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Points are looked up in a parent with three overlapping children, first with explicit skip flags
// and client coordinates, then with screen coordinates. The children all start at the parent's
// left edge and differ in width, so the x of a point decides which of them can be found. The last
// test asks the same points before and after the parent is moved partly off the screens and
// expects the same answers.
const bool g_qt = TestSupport::UseQtHost();

// The children are 100, 200 and 250 wide in a parent of 300, and where they overlap the one
// created first is found first.
class WindowsAtPoints : public ::testing::Test {
protected:
    void SetUp() override
    {
        LPCTSTR className = AfxRegisterWndClass(0);
        ASSERT_TRUE(parent.CreateEx(0, className, u"", WS_POPUP | WS_VISIBLE, 50, 60, 300, 100, nullptr, nullptr));
        ASSERT_TRUE(hidden.Create(className, u"", WS_CHILD, RECT{0, 0, 100, 100}, &parent, 11));
        ASSERT_TRUE(transparent.CreateEx(WS_EX_TRANSPARENT, className, u"", WS_CHILD | WS_VISIBLE,
                                         RECT{0, 0, 200, 100}, &parent, 12));
        ASSERT_TRUE(plain.Create(className, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 250, 100}, &parent, 13));
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        TestSupport::PumpMessages();
    }
    CWnd parent, hidden, transparent, plain;
};

// At x 10 all three children overlap, and each added flag uncovers the next. 220 is past the
// transparent child, 280 is past every child and gives the parent, and 310 and -1 lie outside the
// parent and give nothing even with CWP_ALL.
TEST_F(WindowsAtPoints, ChildWindowFromPointExSkipsWhatTheFlagsName)
{
    struct Case {
        POINT point;
        UINT flags;
        CWnd* expected;
    };
    const Case cases[] = {
        {{10, 10}, CWP_ALL, &hidden},
        {{10, 10}, CWP_SKIPINVISIBLE, &transparent},
        {{10, 10}, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT, &plain},
        {{220, 10}, CWP_SKIPINVISIBLE, &plain},
        {{280, 10}, CWP_SKIPINVISIBLE, &parent},
        {{310, 10}, CWP_ALL, nullptr},
        {{-1, 10}, CWP_ALL, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << " " << c.flags);
        const HWND found = ChildWindowFromPointEx(parent.m_hWnd, c.point, c.flags);
        EXPECT_EQ(found, c.expected != nullptr ? c.expected->m_hWnd : nullptr);
    }
    EXPECT_EQ(ChildWindowFromPointEx(nullptr, POINT{1, 1}, CWP_ALL), nullptr);
}

// The parent's origin at 50,60 is added to turn its client points into screen points.
TEST_F(WindowsAtPoints, WindowFromPointFindsTheInnermostShownWindow)
{
    EXPECT_EQ(WindowFromPoint(POINT{50 + 220, 60 + 10}), plain.m_hWnd);
    EXPECT_EQ(WindowFromPoint(POINT{50 + 280, 60 + 10}), parent.m_hWnd);
    EXPECT_EQ(WindowFromPoint(POINT{5000, 5000}), nullptr);
}

TEST_F(WindowsAtPoints, WindowFromPointFindsThePartOfAWindowPastEveryScreen)
{
    struct Case {
        int x;
        CWnd* expected;
    };
    // 10 and 150 lie in the transparent child and 10 in the hidden one too, yet the plain child is
    // expected, so both kinds are skipped without flags.
    const Case cases[] = {{10, &plain}, {150, &plain}, {280, &parent}, {310, nullptr}};
    std::vector<HWND> onScreen;
    for (const Case& c : cases)
        onScreen.push_back(WindowFromPoint(POINT{50 + c.x, 70}));
    // Moved to start on the screen and reach 200 pixels past its right edge, the window answers
    // as it did on the screen.
    QRect screens;
    for (QScreen* screen : QGuiApplication::screens())
        screens |= screen->geometry();
    // QRect::right() is the last pixel inside, hence the 1. If the screens end at 799, the window
    // starts at 700 and reaches 999.
    const int left = screens.right() + 1 - 100;
    parent.MoveWindow(left, 60, 300, 100);
    TestSupport::PumpMessages();
    // The point at 150 is 50 pixels past the edge; were it on some screen, the lookups below would
    // prove nothing.
    ASSERT_EQ(QGuiApplication::screenAt(QPoint(left + 150, 70)), nullptr);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const HWND found = WindowFromPoint(POINT{left + cases[i].x, 70});
        EXPECT_EQ(found, cases[i].expected != nullptr ? cases[i].expected->m_hWnd : nullptr) << cases[i].x;
        EXPECT_EQ(found, onScreen[i]) << cases[i].x;
    }
}

} // namespace
