// The flyout: it opens at the point asked with its size, tracks until Escape or a press outside
// it (which goes no further), lets presses inside through, and is gone when tracking returns;
// near the screen's edge it is moved to lie wholly on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/ui/Flyout.h"
#include "outside/ui/Monitors.h"
#include "outside/ui/ThemeManager.h"
#include "platform/uihost/host/Input.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

class PressLog : public CWnd {
public:
    std::vector<std::string> presses;

protected:
    void OnLButtonDown(UINT, CPoint point) { presses.push_back(std::to_string(point.x) + "," + std::to_string(point.y)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PressLog, CWnd)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

// Notes where it showed and closes itself on a timer.
class TestFlyout : public OUIFlyout {
public:
    CRect shownAt;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SHOWWINDOW && wParam)
            GetWindowRect(&shownAt);
        if (message == WM_TIMER)
            EndFlyout();
        return OUIFlyout::WindowProc(message, wParam, lParam);
    }
};

void PostInput(HWND hwnd, UINT message, WPARAM wParam, POINT screen)
{
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    POINT client = screen;
    ScreenToClient(hwnd, &client);
    msg.lParam = MAKELPARAM(client.x, client.y);
    msg.pt = screen;
    PostInputMessage(msg);
}

class Flyouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"Owner", WS_POPUP | WS_VISIBLE, 0, 0, 600, 500, nullptr,
                                   nullptr));
        flyout.SetSizeRect(CRect(0, 0, 485, 430));
    }
    void TearDown() override { owner.DestroyWindow(); }

    PressLog owner;
    TestFlyout flyout;
};

TEST_F(Flyouts, APressOutsideEndsTrackingAndGoesNoFurther)
{
    PostInput(owner.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, POINT{40, 50}); // inside the flyout
    PostInput(owner.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, POINT{5, 5});   // outside it
    flyout.TrackFlyout(30, 40, &owner);
    EXPECT_EQ(flyout.shownAt, CRect(30, 40, 30 + 485, 40 + 430));
    EXPECT_EQ(flyout.GetSafeHwnd(), nullptr) << "closed when tracking returns";
    EXPECT_EQ(owner.presses, std::vector<std::string>{"40,50"}) << "the press that closed it was eaten";
    TestSupport::PumpMessages();
    EXPECT_EQ(owner.presses.size(), 1u);
}

TEST_F(Flyouts, EscapeOrTheFlyoutItselfEndsTracking)
{
    PostInput(owner.m_hWnd, WM_KEYDOWN, VK_ESCAPE, POINT{0, 0});
    flyout.TrackFlyout(30, 40, &owner);
    EXPECT_EQ(flyout.GetSafeHwnd(), nullptr);

    // The flyout starts its closing timer once it shows.
    class SelfClosing : public TestFlyout {
    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_SHOWWINDOW && wParam)
                ::SetTimer(m_hWnd, 7, 0, nullptr);
            return TestFlyout::WindowProc(message, wParam, lParam);
        }
    } self;
    self.TrackFlyout(10, 10, &owner);
    EXPECT_EQ(self.GetSafeHwnd(), nullptr);
}

// Opened from a button near the screen's right or bottom edge, the flyout is moved back onto the
// screen whole, its size kept; one that fits stays where it was asked.
TEST_F(Flyouts, NearTheScreensEdgeItOpensWhollyOnTheScreen)
{
    const RECT area = OUIGetMonitorRect(OUIMonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTONEAREST), TRUE);
    const struct {
        POINT asked;
        POINT shown;
    } cases[] = {
        {{30, 40}, {30, 40}},
        {{area.right - 100, 40}, {area.right - 485, 40}},
        {{30, area.bottom - 50}, {30, area.bottom - 430}},
        {{area.right + 20, area.bottom + 20}, {area.right - 485, area.bottom - 430}},
        {{area.left - 60, area.top - 60}, {area.left, area.top}},
    };
    for (const auto& c : cases) {
        PostInput(owner.m_hWnd, WM_KEYDOWN, VK_ESCAPE, POINT{0, 0});
        flyout.TrackFlyout(c.asked.x, c.asked.y, &owner);
        EXPECT_EQ(flyout.shownAt, CRect(c.shown.x, c.shown.y, c.shown.x + 485, c.shown.y + 430))
            << "asked at " << c.asked.x << "," << c.asked.y;
    }
}

// Answers 0 (a frame part) over its left half, and notes each question's point.
class FramedFlyout : public TestFlyout {
public:
    std::vector<std::string> asked;

protected:
    LRESULT OnHitTest(WPARAM, LPARAM lParam)
    {
        const POINT& point = *reinterpret_cast<const POINT*>(lParam);
        asked.push_back(std::to_string(point.x) + "," + std::to_string(point.y));
        CRect rect;
        GetWindowRect(&rect);
        return point.x < rect.CenterPoint().x ? 0 : 1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FramedFlyout, TestFlyout)
ON_MESSAGE(WM_OUI_FLYOUTHITTEST, OnHitTest)
END_MESSAGE_MAP()

TEST_F(Flyouts, APressOnAFramePartKeepsTheFlyoutOpenUntilItsButtonIsReleased)
{
    FramedFlyout framed;
    framed.SetSizeRect(CRect(0, 0, 485, 430));
    // On the frame part: Escape and a press outside during the drag do not close; after the
    // release Escape does.
    PostInput(owner.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, POINT{40, 50});
    PostInput(owner.m_hWnd, WM_KEYDOWN, VK_ESCAPE, POINT{0, 0});
    PostInput(owner.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, POINT{5, 5});
    PostInput(owner.m_hWnd, WM_LBUTTONUP, 0, POINT{5, 5});
    PostInput(owner.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, POINT{400, 50}); // content: asked, kept open
    PostInput(owner.m_hWnd, WM_LBUTTONUP, 0, POINT{400, 50});
    PostInput(owner.m_hWnd, WM_KEYDOWN, VK_ESCAPE, POINT{0, 0});
    PostInput(owner.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, POINT{41, 51}); // after the close: not asked
    framed.TrackFlyout(30, 40, &owner);
    EXPECT_EQ(framed.GetSafeHwnd(), nullptr);
    EXPECT_EQ(framed.asked, (std::vector<std::string>{"40,50", "400,50"}));
    EXPECT_EQ(owner.presses, (std::vector<std::string>{"40,50", "400,50"}));
    TestSupport::PumpMessages();
    // A flyout that leaves the question alone answers 1 everywhere.
    POINT inside{100, 100};
    flyout.SetSizeRect(CRect(0, 0, 200, 200));
    ASSERT_TRUE(flyout.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    EXPECT_EQ(flyout.SendMessage(WM_OUI_FLYOUTHITTEST, 0, reinterpret_cast<LPARAM>(&inside)), 1);
    flyout.DestroyWindow();
}

TEST(OUIThemeManager, VisualStylesAreReportedOnUntilTheClassicLookIsChosen)
{
    OUIThemeManager* themes = OUIThemeManager::Instance();
    EXPECT_TRUE(themes->IsXPThemed());
    themes->SetXPThemed(FALSE);
    EXPECT_FALSE(themes->IsXPThemed());
    themes->SetXPThemed(TRUE);
}

} // namespace
