// The UI library's control bar sizes docked and floating and tells its contents their room;
// the bar-state manager keeps the frame's layout and its managers' bars in the registry.
#include <gtest/gtest.h>

#include "outside/ui/ControlBar.h"
#include "outside/ui/ControlBarMgr.h"
#include "platform/uihost/host/SystemInfo.h"

namespace {

// Docks one bar at the top and one at the right of an 800 by 600 frame, then checks their sizes,
// the room they report to their contents, and a save and load of the bar state. ContentsBar
// records the rectangles passed to ClientAreaChanged, so a test can compare the latest one with
// the bar's outer size. RecordingMgr takes part in SaveState and LoadState by writing a value to
// the key it is handed and looking for it again. The fixture creates the bars and enables docking
// on frame and bars before it docks them.
class ContentsBar : public OUIControlBar {
public:
    std::vector<CRect> areas;
    void ClientAreaChanged(CRect rect) override
    {
        OUIControlBar::ClientAreaChanged(rect);
        areas.push_back(rect);
    }
};

class RecordingMgr : public OUIControlBarMgr {
public:
    int saved = 0;
    bool hadKeyOnLoad = false;

protected:
    BOOL SaveBars(HKEY key) override
    {
        DWORD value = 7;
        ++saved;
        return RegSetValueEx(key, u"Buttons", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)) ==
               ERROR_SUCCESS;
    }
    BOOL LoadBars(HKEY key) override
    {
        DWORD value = 0, type = 0, size = sizeof(value);
        hadKeyOnLoad = RegQueryValueEx(key, u"Buttons", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) ==
                           ERROR_SUCCESS &&
                       value == 7;
        // FALSE here does not make the whole load fail: the round trip test still expects
        // LoadState to succeed with this manager in the list.
        return FALSE;
    }
};

// The bottom border costs one pixel of height, so 95 for the contents gives a docked bar of 96.
constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY |
                            CBRS_SIZE_DYNAMIC;

class UIControlBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)), u"Frame",
                                   WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr));
        frame.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(context.Create(59397, u"Context Tools", &frame, CSize(100, 95), 0, 0, 0, kBarStyle));
        ASSERT_TRUE(properties.Create(315, u"Photo Information", &frame, CSize(100, 75), 1, 0, 0, kBarStyle));
        context.EnableDocking(CBRS_ALIGN_TOP);
        properties.EnableDocking(CBRS_ALIGN_RIGHT);
        frame.DockControlBar(&context);
        frame.DockControlBar(&properties);
    }
    void TearDown() override { frame.DestroyWindow(); }

    CFrameWnd frame;
    ContentsBar context;
    ContentsBar properties;
};

TEST_F(UIControlBars, DockedBarsTakeTheirSizeAcrossTheEdge)
{
    RECT r;
    context.GetWindowRect(&r);
    frame.ScreenToClient(&r);
    // 95 for the contents and one for the bottom border, across the whole width.
    EXPECT_EQ(r.bottom - r.top, 96);
    EXPECT_EQ(r.right - r.left, 800);
    properties.GetWindowRect(&r);
    EXPECT_EQ(r.right - r.left, 100);
    ASSERT_FALSE(context.areas.empty());
    EXPECT_EQ(context.areas.back(), CRect(0, 0, 800, 95));
    context.SetDrawBorders(false);
    // Without borders the contents gain the border's pixel, and the reported height goes from 95
    // to 96.
    EXPECT_EQ(context.areas.back(), CRect(0, 0, 800, 96));
    CString title;
    properties.GetWindowText(title);
    EXPECT_EQ(title, CString(u"Photo Information"));
}

TEST_F(UIControlBars, AFloatingBarTakesItsSecondSize)
{
    // Set before the bar floats, because the floating frame takes its size from it.
    properties.m_sizeFloating = CSize(250, 390);
    frame.FloatControlBar(&properties, CPoint(450, 50), CBRS_ALIGN_TOP);
    ASSERT_TRUE(properties.IsFloating());
    RECT r;
    // A floating bar sits in a dock bar, which sits in the small frame, hence two steps up to the
    // window measured.
    properties.GetParent()->GetParent()->GetWindowRect(&r);
    EXPECT_EQ(r.right - r.left, 250);
    EXPECT_EQ(r.bottom - r.top, 390);
    EXPECT_EQ(properties.areas.back(), CRect(0, 0, 250, 390));
}

TEST_F(UIControlBars, BarStateRoundTripsThroughTheRegistry)
{
    RecordingMgr manager;
    const OUIControlBarMgrList managers{&manager};
    OUIControlBarMgr::SetRegSubKey(u"Toolbars.13");
    EXPECT_FALSE(OUIControlBarMgr::LoadState(u"Lumivault Tests", u"Never Saved", &frame, managers, 1));

    frame.FloatControlBar(&properties, CPoint(400, 60), CBRS_ALIGN_TOP);
    // The hide is asked for with a delay, yet the state saved next must already count the bar as
    // hidden.
    frame.ShowControlBar(&context, FALSE, TRUE);
    ASSERT_TRUE(OUIControlBarMgr::SaveState(u"Lumivault Tests", u"MainFrame Bar State", &frame, managers, 1));
    EXPECT_EQ(manager.saved, 1);

    // Both bars are put back the opposite way first, so the checks below can pass only if the load
    // changed them.
    frame.DockControlBar(&properties);
    frame.ShowControlBar(&context, TRUE, FALSE);
    ASSERT_TRUE(OUIControlBarMgr::LoadState(u"Lumivault Tests", u"MainFrame Bar State", &frame, managers, 1));
    EXPECT_TRUE(manager.hadKeyOnLoad);
    EXPECT_TRUE(properties.IsFloating());
    EXPECT_FALSE(context.IsVisible());
    RECT r;
    properties.GetParent()->GetParent()->GetWindowRect(&r);
    EXPECT_EQ(r.left, 400);
    EXPECT_EQ(r.top, 60);

    // A state whose bars are all gone restores nothing.
    CFrameWnd other;
    // This frame has none of the bars named in the saved state.
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), u"Other", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr,
                               nullptr));
    EXPECT_FALSE(OUIControlBarMgr::LoadState(u"Lumivault Tests", u"MainFrame Bar State", &other, {}, 1));
    other.DestroyWindow();
}

} // namespace
