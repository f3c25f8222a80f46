// The status navigator: its layout, the states its three update calls give the controls, and
// its presses and slider moves reaching the photowell command group, driven with mouse and keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Input.h"
#include "src/controls/ThemeBtn.h"
#include "src/frame/StatusNavigator.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/PhotowellStandIn.h"

namespace {

// Runs during start-up, ahead of the fixtures' application object and windows; the call matters
// for its effect, and nothing here reads the value.
const bool g_qt = TestSupport::UseQtHost();

// States() walks this array and adds the slider last, so the order must match the positions in the
// expected vectors: index 0 is Zoom Out, index 6 Full Screen, index 7 the slider.
const UINT kButtons[] = {StatusNavigator::ZoomOutId,          StatusNavigator::ZoomInId,
                         StatusNavigator::SelectionHomeId,    StatusNavigator::SelectionPreviousId,
                         StatusNavigator::SelectionNextId,    StatusNavigator::SelectionEndId,
                         StatusNavigator::FullScreenViewId};

class Navigator : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Status", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400,
                                    100, nullptr, nullptr));
        target.record = [this](const std::string& line) { log.push_back(line); };
        groups.RegisterObserver(u"AppWide Photowell Mode Command Group", &target, 1);
        navigator = new StatusNavigator(&groups);
        target.navigator = navigator;
        ASSERT_TRUE(navigator->Create(AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 270, 25}, &parent,
                                      238));
        TestSupport::PumpMessages();
    }
    void TearDown() override
    {
        // The child window goes before its C++ object, and the parent window last; the fixture
        // owns navigator through a raw pointer, so this is where it is released.
        navigator->DestroyWindow();
        delete navigator;
        parent.DestroyWindow();
    }

    // The enabled state of each button in kButtons order, then the slider's.
    std::vector<bool> States()
    {
        std::vector<bool> states;
        for (UINT id : kButtons)
            states.push_back(navigator->IsButtonEnabled(id) != FALSE);
        states.push_back(navigator->GetSlider()->IsWindowEnabled() != FALSE);
        return states;
    }

    // A click with the mouse at the centre of the button, as the bar receives it.
    void Click(UINT commandId)
    {
        ThemeBtn* button = navigator->GetButton(commandId);
        ASSERT_NE(button, nullptr);
        // The rectangle is taken as the bar's client coordinates: edges 25 and 49 would give 37.
        // Zoom Out is sent to the left bar and the other ids to the right one, so moving a button
        // between bars needs a change here.
        const CRect rect = button->GetRect(ThemeBtn::PartImage);
        const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        CWnd* bar = commandId == StatusNavigator::ZoomOutId ? navigator->GetLeftBar() : navigator->GetRightBar();
        bar->SendMessage(WM_MOUSEMOVE, 0, at);
        bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        bar->SendMessage(WM_LBUTTONUP, 0, at);
        TestSupport::PumpMessages();
    }

    CWinApp app{u"Lumivault"};
    CWnd parent;
    OUICmdGrpMgr groups;
    PhotowellStandIn target;
    std::vector<std::string> log;
    StatusNavigator* navigator = nullptr;
};

TEST_F(Navigator, TheControlsFollowTheItemsTheSelectionAndTheSlider)
{
    // A selected value of -1 stands for no selection. With 5 photos, index 4 is the last, so Next
    // and End go off; with 1 photo, index 0 is both first and last, so all four selection buttons
    // go off. With no photos everything is off, though the slider stands at 50.
    const struct {
        const char* what;
        int count, selected, slider;
        BOOL fullScreen;
        // Zoom Out, Zoom In, Home, Previous, Next, End, Full Screen, slider
        std::vector<bool> expected;
    } cases[] = {
        {"the first photo selected", 5, 0, 50, TRUE, {true, true, false, false, true, true, true, true}},
        {"the last photo selected", 5, 4, 50, TRUE, {true, true, true, true, false, false, true, true}},
        {"a middle photo selected", 5, 2, 50, FALSE, {true, true, true, true, true, true, false, true}},
        {"nothing selected", 5, -1, 50, TRUE, {true, true, true, true, true, true, true, true}},
        {"one photo, selected", 1, 0, 50, TRUE, {true, true, false, false, false, false, true, true}},
        {"no photos", 0, -1, 50, FALSE, {false, false, false, false, false, false, false, false}},
        {"the slider at 0", 5, 2, 0, TRUE, {false, true, true, true, true, true, true, true}},
        {"the slider at 100", 5, 2, 100, TRUE, {true, false, true, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        target.count = c.count;
        target.selected = c.selected;
        target.fullScreen = c.fullScreen;
        // The position is set before Answer because the zoom buttons depend on it: 0 disables Zoom
        // Out and 100 Zoom In. No messages are pumped before States() reads, so the update has to
        // be complete when Answer returns.
        navigator->GetSlider()->SetPos(c.slider);
        target.Answer();
        EXPECT_EQ(States(), c.expected) << c.what;
    }
}

TEST_F(Navigator, NarrowingTheBarNeverMovesTheSlider)
{
    // The left bar takes 25 and the slider 120, so the right bar starts at 145. At 400 it spans
    // 145 to 400; at 120 and 40 std::max holds its right edge at 145, an empty bar rather than a
    // negative width.
    for (const int width : {400, 270, 150, 120, 40}) {
        navigator->MoveWindow(0, 0, width, 25);
        CRect left, slider, right;
        navigator->GetLeftBar()->GetWindowRect(&left);
        navigator->GetSlider()->GetWindowRect(&slider);
        navigator->GetRightBar()->GetWindowRect(&right);
        for (CRect* rect : {&left, &slider, &right})
            navigator->ScreenToClient(rect);
        EXPECT_EQ(left, CRect(0, 0, 25, 25)) << width;
        EXPECT_EQ(slider, CRect(25, 4, 145, 24)) << width;
        EXPECT_EQ(right.left, 145) << width;
        EXPECT_EQ(right.right, std::max(width, 145)) << width;
    }
}

TEST_F(Navigator, ClicksAndSliderMovesReachThePhotowellGroupWhichSetsTheStates)
{
    // 99 is one short of the maximum, so a single Zoom In reaches 100 and disables the button for
    // the next click.
    navigator->GetSlider()->SetPos(99);
    target.Answer();
    Click(StatusNavigator::SelectionNextId);
    Click(StatusNavigator::SelectionEndId);
    Click(StatusNavigator::SelectionEndId); // disabled now: no command
    Click(StatusNavigator::ZoomInId);
    Click(StatusNavigator::ZoomInId); // at 100: disabled
    Click(StatusNavigator::ZoomOutId);
    Click(StatusNavigator::SelectionHomeId);
    navigator->GetSlider()->SendMessage(WM_KEYDOWN, VK_HOME);
    TestSupport::PumpMessages();
    // Seven clicks and one key give seven entries: the two clicks on disabled buttons add nothing,
    // and the Home key adds two, both at position 0.
    const std::vector<std::string> expected = {"607", "608", "604", "602", "605", "603 code 6 at 0", "603 code 8 at 0"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(navigator->IsButtonEnabled(StatusNavigator::ZoomOutId));
    EXPECT_TRUE(navigator->IsButtonEnabled(StatusNavigator::ZoomInId));
    EXPECT_FALSE(navigator->IsButtonEnabled(StatusNavigator::SelectionHomeId));
    EXPECT_TRUE(navigator->IsButtonEnabled(StatusNavigator::SelectionEndId));
}

TEST_F(Navigator, WithoutAnObserverTheCommandGoesNowhere)
{
    // The name has to match the one SetUp registered target under, or the lookup would not find
    // its group.
    groups.GetGroup(u"AppWide Photowell Mode Command Group")->DelObserver(&target);
    Click(StatusNavigator::SelectionNextId);
    EXPECT_TRUE(log.empty());
}

} // namespace
