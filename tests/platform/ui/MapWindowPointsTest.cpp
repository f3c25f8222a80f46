// MapWindowPoints: points from one window's client coordinates to another's or to the screen.
#include <gtest/gtest.h>

#include "platform/ui/Wnd.h"

namespace {

// Three nested windows at known offsets give every mapping a result that can be worked out by
// hand. The raw call is checked in both directions, then the CWnd form on a rectangle, then a
// handle whose window has been destroyed.
TEST(MapWindowPoints, MovesPointsBetweenWindowsAndTheScreen)
{
    CWnd top, child, grandchild;
    ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), u"top", WS_POPUP, 100, 50, 400, 300, nullptr, nullptr));
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), u"child", WS_CHILD, 20, 30, 200, 100, top.m_hWnd, nullptr));
    ASSERT_TRUE(grandchild.CreateEx(0, AfxRegisterWndClass(0), u"grandchild", WS_CHILD, 5, 6, 50, 50, child.m_hWnd,
                                    nullptr));
    // A null handle stands for the screen. The origins add up: the grandchild's is (100+20+5,
    // 50+30+6) = (125, 86), so its (1, 2) is (126, 88) on the screen, and the way back subtracts
    // the same amounts.
    struct Case {
        HWND from;
        HWND to;
        POINT expected; // where (1, 2) goes
    };
    for (const Case& each : {Case{grandchild.m_hWnd, nullptr, POINT{126, 88}}, Case{nullptr, grandchild.m_hWnd, POINT{-124, -84}},
                             Case{grandchild.m_hWnd, top.m_hWnd, POINT{26, 38}}, Case{top.m_hWnd, child.m_hWnd, POINT{-19, -28}},
                             Case{child.m_hWnd, child.m_hWnd, POINT{1, 2}}}) {
        POINT points[2] = {{1, 2}, {11, 12}};
        const int offset = ::MapWindowPoints(each.from, each.to, points, 2);
        EXPECT_EQ(points[0].x, each.expected.x);
        EXPECT_EQ(points[0].y, each.expected.y);
        EXPECT_EQ(points[1].x, each.expected.x + 10) << "every point moves";
        // The shift comes back packed, x in the low word and y in the high word. The cast to short
        // restores the sign, as in -125 for screen to grandchild.
        EXPECT_EQ(static_cast<short>(LOWORD(offset)), each.expected.x - 1);
        EXPECT_EQ(static_cast<short>(HIWORD(offset)), each.expected.y - 2);
    }

    CRect rect(0, 0, 10, 10);
    grandchild.MapWindowPoints(&top, &rect);
    EXPECT_EQ(rect, CRect(25, 36, 35, 46));

    HWND gone = grandchild.m_hWnd;
    grandchild.DestroyWindow();
    POINT point{1, 2};
    EXPECT_EQ(::MapWindowPoints(gone, nullptr, &point, 1), 0);
    EXPECT_EQ(point.x, 1) << "nothing moves when a window is gone";
    child.DestroyWindow();
    top.DestroyWindow();
}

} // namespace
