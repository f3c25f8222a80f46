// The monitor helpers on the one fixed monitor of a headless run.
#include <gtest/gtest.h>

#include "outside/ui/Monitors.h"
#include "platform/ui/Window.h"

namespace {

bool Equal(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(Monitors, RectanglesChooseTheNearestMonitor)
{
    const RECT whole{0, 0, 1280, 1024};
    HMONITOR primary = OUIGetPrimaryMonitor();
    EXPECT_TRUE(Equal(OUIGetMonitorRect(primary, FALSE), whole));
    // A rectangle off the monitor tells the flags apart: the one at 5000 gets null with
    // MONITOR_DEFAULTTONULL but the only monitor with MONITOR_DEFAULTTONEAREST.
    struct Case {
        RECT rect;
        DWORD flags;
        bool found;
    } cases[] = {
        {{10, 10, 100, 100}, MONITOR_DEFAULTTONULL, true},
        {{5000, 5000, 5100, 5100}, MONITOR_DEFAULTTONULL, false},
        {{5000, 5000, 5100, 5100}, MONITOR_DEFAULTTONEAREST, true},
        {{-900, -900, -800, -800}, MONITOR_DEFAULTTOPRIMARY, true},
    };
    for (const Case& c : cases) {
        HMONITOR monitor = OUIMonitorFromRect(&c.rect, c.flags);
        EXPECT_EQ(monitor, c.found ? primary : nullptr) << c.rect.left;
    }
    // A null handle and one that names no monitor both give an empty rectangle, whether the whole
    // or the work area is asked for.
    EXPECT_TRUE(Equal(OUIGetMonitorRect(nullptr, FALSE), RECT{0, 0, 0, 0}));
    EXPECT_TRUE(Equal(OUIGetMonitorRect(reinterpret_cast<HMONITOR>(9), TRUE), RECT{0, 0, 0, 0}));
}

TEST(Monitors, WindowsAreCentredAndBroughtBack)
{
    // At 3000,3000 the window starts wholly off the 1280 x 1024 monitor, so the move below has
    // something to bring back.
    HWND hwnd = CreateWindowEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 3000, 3000, 200, 100, nullptr, nullptr,
                               nullptr, nullptr);
    EXPECT_EQ(OUIMonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), OUIGetPrimaryMonitor());
    OUIMoveToMonitor(hwnd);
    RECT rect;
    GetWindowRect(hwnd, &rect);
    // The window keeps its 200 x 100 size and stops at the far corner: 1280 - 200 = 1080 and 1024
    // - 100 = 924.
    EXPECT_TRUE(Equal(rect, RECT{1080, 924, 1280, 1024}));
    OUICentreToMonitor(hwnd);
    GetWindowRect(hwnd, &rect);
    // Centred, the left edge is (1280 - 200) / 2 = 540 and the top (1024 - 100) / 2 = 462.
    EXPECT_TRUE(Equal(rect, RECT{540, 462, 740, 562}));
    DestroyWindow(hwnd);
}

} // namespace
