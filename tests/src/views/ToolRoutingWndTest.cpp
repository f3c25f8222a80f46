// The routing base of the windows whose input goes to a current tool, on the album view and on a
// plain window of the test's: every pointer, key, capture and focus message reaches the tool
// with its parameters, a waiting press hears of the input before the tool's handler does, and a
// window that does more on a message still routes it.
#include "tests/src/views/ViewFixture.h"

#include "platform/uihost/host/Input.h"
#include "src/views/tools/Tool.h"
#include "src/views/tools/ToolRoutingWnd.h"

#include <string>

namespace ViewTests {
namespace {

// Compares what a window was sent with what its current tool heard. A logging tool turns each call
// into one line of text, and the tests put such a tool on the album view, through its mode's
// active tool, and on a plain window, through a pointer the test sets. Messages sent directly are
// answered before the send returns; queued ones take effect only when the test pumps. The tools
// are locals of the test bodies, so the fixture makes the mode let go of its tool before the
// windows are destroyed.
const bool g_qt = TestSupport::UseQtHost();

std::string Point(const CPoint& point)
{
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

// Writes down each call; a press made here waits for its double-click time.
class LoggingTool : public Tool {
public:
    explicit LoggingTool(CWnd* window) : m_window(window) {}

    void OnButtonDoubleClick(UINT flags, const CPoint& point) override { Write("double", flags, point); }
    void OnRightButtonDoubleClick(UINT flags, const CPoint& point) override { Write("right double", flags, point); }
    void OnMiddleButtonDoubleClick(UINT flags, const CPoint& point) override { Write("middle double", flags, point); }
    // The only handler here that goes on to the base's: that call begins the wait for a double
    // click. The others only log, so what they leave out of the base's work must not be counted on
    // in a test.
    void OnButtonDown(UINT flags, const CPoint& point) override
    {
        Write("down", flags, point);
        Tool::OnButtonDown(flags, point);
    }
    void OnRightButtonDown(UINT flags, const CPoint& point) override { Write("right down", flags, point); }
    void OnMiddleButtonDown(UINT flags, const CPoint& point) override { Write("middle down", flags, point); }
    void OnButtonUp(UINT flags, const CPoint& point) override { Write("up", flags, point); }
    void OnRightButtonUp(UINT flags, const CPoint& point) override { Write("right up", flags, point); }
    void OnMiddleButtonUp(UINT flags, const CPoint& point) override { Write("middle up", flags, point); }
    // Whether the press still waited when the move reached the tool.
    void OnMouseMove(UINT flags, const CPoint& point) override
    {
        Write(IsWaitingForDoubleClick() ? "move waiting" : "move", flags, point);
    }
    BOOL OnMouseWheel(UINT flags, short delta, const CPoint& point) override
    {
        Write("wheel " + std::to_string(delta), flags, point);
        return TRUE;
    }
    void OnKeyDown(UINT key, UINT repeatCount, UINT) override { LogKey("key down", key, repeatCount); }
    void OnKeyUp(UINT key, UINT repeatCount, UINT) override { LogKey("key up", key, repeatCount); }
    void OnChar(UINT character, UINT repeatCount, UINT) override { LogKey("char", character, repeatCount); }
    void OnCaptureChanged(CWnd*) override { m_log.push_back("capture changed"); }
    void OnKillFocus(CWnd*) override { m_log.push_back("focus lost"); }
    // The window's handle, null until the window is created. A tool without a window does not wait
    // after a press, so a test of the wait needs a real one here.
    HWND GetWindow() override { return m_window->GetSafeHwnd(); }

    Log m_log;

private:
    void Write(const std::string& what, UINT flags, const CPoint& point)
    {
        m_log.push_back(what + " " + std::to_string(flags) + " " + Point(point));
    }
    // The third parameter of the key handlers is not logged: a key up sent with 0xC000 in the high
    // word of its lParam still reads "key up 46 1".
    void LogKey(const std::string& what, UINT key, UINT repeatCount)
    {
        m_log.push_back(what + " " + std::to_string(key) + " " + std::to_string(repeatCount));
    }

    CWnd* m_window;
};

// A plain routed window that also counts its moves, as the album view updates its tool-tip.
class RoutedWnd : public ToolRoutingWnd<CWnd> {
public:
    // Read anew whenever the routing asks, so a test can change the tool or set it to null, which
    // stands for a window without one.
    Tool* GetRoutedTool() const override { return m_tool; }
    void OnMouseMove(UINT flags, CPoint point) override
    {
        // The base's handler is what passes the move to the tool; an override that left it out
        // would cut the tool off. The count goes up with or without a tool.
        ToolRoutingWnd::OnMouseMove(flags, point);
        ++m_moves;
    }

    Tool* m_tool = nullptr;
    int m_moves = 0;
};

class ToolRoutingTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        // Gives the view a mode to hold the active tool; the tests use GetMode() without checking
        // it for null.
        m_view->SetMode(2);
        ASSERT_TRUE(m_plain.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 80,
                                     m_frame.GetSafeHwnd(), nullptr));
    }
    void TearDown() override
    {
        // By now the test body's tool is gone. The mode drops its pointer first, so that nothing
        // sent while the view is being destroyed is routed to a dead object.
        if (m_view->GetMode() != nullptr)
            m_view->GetMode()->SetActiveTool(nullptr);
        // The plain window is a child of the frame, so it goes before the base destroys the frame.
        // The handle is null when creating it failed in SetUp, after which TearDown still runs.
        if (m_plain.GetSafeHwnd() != nullptr)
            m_plain.DestroyWindow();
        InputFixture::TearDown();
    }

    RoutedWnd m_plain;
};

TEST_F(ToolRoutingTest, EachPointerKeyCaptureAndFocusMessageReachesTheToolWithItsParameters)
{
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* logged;
    };
    // A pointer message is logged as its name, the flags from wParam and the point from lParam:
    // MK_RBUTTON (2) at 5,6 gives "right double 2 5,6". For keys the low word of lParam is the
    // repeat count, so VK_DELETE with 2 gives "key down 46 2".
    const Case cases[] = {
        {WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 4), "double 1 3,4"},
        {WM_RBUTTONDBLCLK, MK_RBUTTON, MAKELPARAM(5, 6), "right double 2 5,6"},
        {WM_MBUTTONDBLCLK, MK_MBUTTON, MAKELPARAM(7, 8), "middle double 16 7,8"},
        {WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(9, 1), "right down 2 9,1"},
        {WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(2, 3), "middle down 16 2,3"},
        {WM_LBUTTONUP, 0, MAKELPARAM(4, 5), "up 0 4,5"},
        {WM_RBUTTONUP, MK_SHIFT, MAKELPARAM(6, 7), "right up 4 6,7"},
        {WM_MBUTTONUP, 0, MAKELPARAM(8, 9), "middle up 0 8,9"},
        {WM_MOUSEMOVE, MK_CONTROL, MAKELPARAM(10, 11), "move 8 10,11"},
        {WM_KEYDOWN, VK_DELETE, MAKELPARAM(2, 0), "key down 46 2"},
        {WM_KEYUP, VK_DELETE, MAKELPARAM(1, 0xC000), "key up 46 1"},
        {WM_CHAR, 'a', MAKELPARAM(1, 0), "char 97 1"},
        {WM_CAPTURECHANGED, 0, 0, "capture changed"},
        {WM_KILLFOCUS, 0, 0, "focus lost"},
    };
    LoggingTool viewTool(m_view.get()), plainTool(&m_plain);
    m_view->GetMode()->SetActiveTool(&viewTool);
    m_plain.m_tool = &plainTool;
    for (auto [window, tool] : {std::pair<CWnd*, LoggingTool*>{m_view.get(), &viewTool}, {&m_plain, &plainTool}}) {
        for (const Case& c : cases) {
            // Emptied before each message, so the comparison also fails when a message reaches the
            // tool twice or brings another call with it.
            tool->m_log.clear();
            window->SendMessage(c.message, c.wParam, c.lParam);
            EXPECT_EQ(tool->m_log, Log{c.logged}) << "message " << std::hex << c.message;
        }
    }
    // One of the table's messages is a move, and the table is sent to the plain window once.
    EXPECT_EQ(m_plain.m_moves, 1) << "the window's own part of the move ran too";
}

TEST_F(ToolRoutingTest, APressWaitingForItsDoubleClickHearsOfAMoveAwayBeforeTheToolsHandler)
{
    LoggingTool tool(&m_plain);
    m_plain.m_tool = &tool;
    // Queued rather than sent, so that it carries a time and a screen position as real input does.
    // The clock stands still throughout this test, so only distance can end the wait, not time.
    InputTo(m_plain.GetSafeHwnd(), WM_LBUTTONDOWN, {10, 10}, MK_LBUTTON);
    Pump();
    ASSERT_TRUE(tool.IsWaitingForDoubleClick());
    InputTo(m_plain.GetSafeHwnd(), WM_MOUSEMOVE, {10, 10}, MK_LBUTTON);
    // Twenty pixels from the press, where the move before it was at no distance. The tool's
    // handler logs the state it finds, so a plain "move" here proves the wait had ended before the
    // handler ran.
    InputTo(m_plain.GetSafeHwnd(), WM_MOUSEMOVE, {30, 10}, MK_LBUTTON);
    Pump();
    EXPECT_EQ(tool.m_log, (Log{"down 1 10,10", "move waiting 1 10,10", "move 1 30,10"}))
        << "a move in place keeps the wait, one away ends it before the tool sees it";
    // The logging tool's move handler does not call the base's, so the flag was set outside it, by
    // the routing's notice of the input.
    EXPECT_TRUE(tool.SawMove());
}

TEST_F(ToolRoutingTest, WithoutAToolTheMessagesOnlyGetTheWindowsOwnHandling)
{
    // With no tool each message must simply come back from the window. One of the six is a move,
    // hence the count of 1 below; the album view's move is not part of that count.
    m_plain.m_tool = nullptr;
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE, WM_KEYDOWN, WM_CAPTURECHANGED, WM_KILLFOCUS})
        m_plain.SendMessage(message, 0, MAKELPARAM(1, 1));
    m_view->GetMode()->SetActiveTool(nullptr);
    m_view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    EXPECT_EQ(m_plain.m_moves, 1);
}

} // namespace
} // namespace ViewTests
