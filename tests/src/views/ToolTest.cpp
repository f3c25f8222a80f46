// The tool base on a real view, with the message clock in the test's hands: how a press is told
// apart as a click, a double click or a drag without the press handler waiting, the drag
// threshold, capture changes and long tool-tip texts.
#include "tests/src/views/ViewFixture.h"

#include "platform/uihost/host/SystemInfo.h"
#include "src/views/tools/AlbumModeTool.h"

namespace ViewTests {
namespace {

// Drives one tool, made the active tool of the view's mode, through queued input and reads its
// state back. The clock moves only in Advance, which also pumps, so a wait for a double click ends
// exactly when a test lets it. A press first waits, and only the end of that wait decides whether
// a track begins. The capture and tool-tip tests call the tool directly instead.
const bool g_qt = TestSupport::UseQtHost();

class ToolTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        m_view->SetMode(2);
        m_tool = new AlbumModeTool(m_view.get(), m_view->GetMode());
        m_view->GetMode()->SetActiveTool(m_tool);
    }

    AlbumModeTool* m_tool = nullptr;
};

// With a threshold of 5, the point 13,14 is 3 and 4 from the press, a distance of 5, and is past
// it; 13,13 is about 4.24 away, rounds to 4 and is not. The point 7,6 shows that direction does
// not matter.
TEST_F(ToolTest, TheDragThresholdIsTheRoundedDistanceFromThePress)
{
    m_tool->SetDragThreshold(5);
    struct Case {
        CPoint at;
        BOOL past;
    };
    for (const Case& c : {Case{{13, 14}, TRUE}, Case{{13, 13}, FALSE}, Case{{7, 6}, TRUE}, Case{{10, 10}, FALSE}}) {
        Input(WM_LBUTTONDOWN, {10, 10}, MK_LBUTTON);
        Input(WM_LBUTTONUP, {10, 10});
        Pump();
        // Takes the move out of the queue without dispatching it: the message position changes,
        // but the tool hears of no move.
        AtMessagePoint(c.at);
        EXPECT_EQ(m_tool->IsPastDragThreshold(), c.past) << c.at.x << "," << c.at.y;
        // Lets this press's wait run out before the next round presses at the same point.
        Advance(GetDoubleClickTime() + 1);
    }
}

TEST_F(ToolTest, APressIsToldApartWhenItsDoubleClickTimeIsOverWithoutTheHandlerWaiting)
{
    struct Case {
        const char* name;
        std::vector<std::pair<UINT, CPoint>> after;
        // Whether the press still waits when exactly the double-click time has passed; one
        // millisecond later no case does.
        BOOL waitsOn;
        BOOL up;
        BOOL doubleClick;
        BOOL move;
        BOOL tracks;
    };
    const Case cases[] = {
        {"held still", {}, TRUE, FALSE, FALSE, FALSE, TRUE},
        {"released", {{WM_LBUTTONUP, {10, 10}}}, TRUE, TRUE, FALSE, FALSE, FALSE},
        {"clicked twice",
         {{WM_LBUTTONUP, {10, 10}}, {WM_LBUTTONDBLCLK, {10, 10}}, {WM_LBUTTONUP, {10, 10}}},
         TRUE, TRUE, TRUE, FALSE, FALSE},
        {"moved in place", {{WM_MOUSEMOVE, {10, 10}}}, TRUE, FALSE, FALSE, TRUE, TRUE},
        {"moved away", {{WM_MOUSEMOVE, {30, 10}}}, FALSE, FALSE, FALSE, TRUE, TRUE},
    };
    for (const Case& c : cases) {
        // One tool serves all the cases. A track left by "held still" would otherwise fail the
        // next case's check that a fresh press is not yet tracking.
        m_tool->Reset();
        Input(WM_LBUTTONDOWN, {10, 10}, MK_LBUTTON);
        Pump();
        EXPECT_TRUE(m_tool->IsWaitingForDoubleClick()) << c.name;
        EXPECT_FALSE(m_tool->IsTracking()) << c.name;
        // Stamped with the press's own time but handled only by the pump in Advance, after the
        // clock has moved on.
        for (const auto& [message, point] : c.after)
            Input(message, point, message == WM_MOUSEMOVE ? MK_LBUTTON : 0);
        Advance(GetDoubleClickTime());
        EXPECT_EQ(m_tool->IsWaitingForDoubleClick(), c.waitsOn) << c.name;
        Advance(1);
        EXPECT_FALSE(m_tool->IsWaitingForDoubleClick()) << c.name;
        EXPECT_EQ(m_tool->SawUp(), c.up) << c.name;
        EXPECT_EQ(m_tool->SawDoubleClick(), c.doubleClick) << c.name;
        EXPECT_EQ(m_tool->SawMove(), c.move) << c.name;
        // The threshold is 0: every press neither released nor clicked again begins a track.
        EXPECT_EQ(m_tool->IsTracking(), c.tracks) << c.name;
    }
}

// With no window the press is settled within the call itself: the button counts as down and the
// capture as held on return, with no pumping.
TEST_F(ToolTest, ToolWithoutAWindowSkipsTheWait)
{
    AlbumModeTool alone(nullptr, m_view->GetMode());
    EXPECT_EQ(alone.GetWindow(), nullptr);
    alone.SetDragThreshold(5);
    alone.OnButtonDown(MK_LBUTTON, CPoint(10, 10));
    EXPECT_FALSE(alone.IsWaitingForDoubleClick());
    EXPECT_FALSE(alone.SawUp() || alone.SawDoubleClick() || alone.SawMove());
    EXPECT_TRUE(alone.IsButtonDown());
    EXPECT_TRUE(alone.HasCapture());
    // It is not one of the mode's tools.
    EXPECT_EQ(m_view->GetMode()->GetTools().GetSize(), 1);
}

TEST_F(ToolTest, LosingTheCaptureToItsOwnReleaseIsIgnoredToAnotherWindowResetsTheTrack)
{
    m_tool->BeginTrack();
    ASSERT_TRUE(m_tool->HasCapture());
    EXPECT_EQ(CWnd::GetCapture(), m_view.get());
    // The tool gives the capture up itself, so the track lives on without it. Below, the frame
    // takes the capture away, and that ends the track and the press.
    m_tool->ReleaseCapture(FALSE);
    EXPECT_TRUE(m_tool->IsTracking());
    EXPECT_FALSE(m_tool->HasCapture());

    m_tool->Capture(FALSE);
    m_frame.SetCapture();
    Pump();
    EXPECT_FALSE(m_tool->IsTracking());
    EXPECT_FALSE(m_tool->IsButtonDown());
    ::ReleaseCapture();
}

TEST_F(ToolTest, ShortToolTipTextsGoInTheRequestLongOnesInTheToolsBuffer)
{
    // The request's own szText has room for 80 characters with the closing null, so 79 is the
    // longest text that fits and 80 the first that goes through lpszText.
    for (int length : {79, 80, 200}) {
        NMTTDISPINFO info{};
        const CString text = CString(u'x', length);
        ASSERT_TRUE(m_tool->SetToolTipText(&info, text));
        if (length < 80) {
            EXPECT_EQ(info.lpszText, nullptr);
            EXPECT_EQ(CString(info.szText), text);
        } else {
            ASSERT_NE(info.lpszText, nullptr);
            EXPECT_EQ(CString(info.lpszText), text);
            EXPECT_EQ(info.szText[0], 0);
        }
    }
    // An empty text is refused, which the caller sees from the FALSE.
    NMTTDISPINFO info{};
    EXPECT_FALSE(m_tool->SetToolTipText(&info, CString()));
}

} // namespace
} // namespace ViewTests
