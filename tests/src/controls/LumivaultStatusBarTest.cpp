// The status bar: its idle and busy layouts, who may drive its progress, and the prompts it
// shows for the command under the pointer.
#include <gtest/gtest.h>

#include <QCursor>
#include <thread>

#include "platform/ui/DocView.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/controls/LumivaultStatusBar.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

// The bar counts how often it remakes its progress control.
class CountingStatusBar : public LumivaultStatusBar {
public:
    BOOL InitializeProgressControl(LPCTSTR caption, int lower, int upper, int pos, int step, DWORD style, BYTE r,
                                   BYTE g, BYTE b, bool smooth) override
    {
        // Counts the call and hands it on unchanged, so the bar behaves as usual and a test can
        // tell a remade control from one that was only moved.
        ++initialisations;
        return LumivaultStatusBar::InitializeProgressControl(caption, lower, upper, pos, step, style, r, g, b,
                                                             smooth);
    }
    int initialisations = 0;
};

// A window that names a command for every point, as button bars do.
class CommandWindow : public CWnd {
public:
    // Zero stands for no answer, which sends the bar on to look for a child window at the point.
    UINT answer = 0;

protected:
    // The sender passes the address of its own UINT in wParam and reads the command id from there,
    // so the message has to be sent and not posted. The return value carries nothing.
    LRESULT OnGetCmdIdFromPoint(WPARAM wParam, LPARAM)
    {
        *reinterpret_cast<UINT*>(wParam) = answer;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandWindow, CWnd)
ON_MESSAGE(WM_GETCMDIDFROMPOINT, OnGetCmdIdFromPoint)
END_MESSAGE_MAP()

class StatusBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800,
                                   300, nullptr, nullptr));
        ASSERT_TRUE(bar.Create(&frame));
        // Places the bar along the bottom 25 pixels of the frame's 300, at the full width of 800.
        bar.MoveWindow(0, 275, 800, 25);
    }
    void TearDown() override
    {
        frame.DestroyWindow();
        // Handles messages still in the queue while the application, frame and bar objects exist,
        // since the fixture's members are destroyed after TearDown.
        TestSupport::PumpMessages();
    }
    // The second constructor argument, 1, marks the record as active. Leaving the message empty
    // asks for the progress bar instead of a text in the first pane.
    static StatusInfo Active(const void* owner, int low, int high, int position, const CString& text,
                             const CString& message = CString())
    {
        return StatusInfo(owner, 1, low, high, position, text, message);
    }
    static StatusInfo Inactive(const void* owner) { return StatusInfo(owner, 0); }
    // The control does not exist in the idle layout or while a message is shown, so the pointer is
    // tested before it is used.
    bool ProgressShown() { return bar.GetProgressCtrl() != nullptr && bar.GetProgressCtrl()->IsVisible(); }

    // Declared before the windows, so the application object is constructed first and destroyed
    // last.
    CWinApp app{u"Lumivault"};
    CFrameWnd frame;
    CountingStatusBar bar;
    // The bar knows an owner by its address. The two values are equal on purpose to show that they
    // do not matter; being separate members, they have different addresses.
    const int ownerA = 0;
    const int ownerB = 0;
};

TEST_F(StatusBar, StartsIdleWithTheNavigatorInTheSecondPane)
{
    EXPECT_FALSE(bar.IsBusyLayout());
    EXPECT_EQ(bar.GetDlgCtrlID(), AFX_IDW_STATUS_BAR);
    ASSERT_EQ(bar.GetCount(), 2);
    EXPECT_EQ(bar.GetItemID(1), IDS_TAG_SORT);
    UINT id = 0, style = 0;
    int width = 0;
    bar.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(width, 270);
    EXPECT_EQ(style, static_cast<UINT>(SBPS_NOBORDERS));
    EXPECT_NE(bar.GetPaneStyle(0) & SBPS_STRETCH, 0u);
    ASSERT_NE(bar.GetNavigator(), nullptr);
    EXPECT_EQ(bar.GetNavigator()->GetDlgCtrlID(), static_cast<int>(LumivaultStatusBar::NavigatorId));
    EXPECT_EQ(bar.GetNavigator()->GetParent(), &bar);
    EXPECT_TRUE(bar.GetNavigator()->IsWindowVisible());
    EXPECT_EQ(bar.GetRegisteredWnd(1), bar.GetNavigator());
    EXPECT_EQ(bar.GetBarHeight(), 25);
    RECT pane, hosted;
    bar.GetItemRect(1, &pane);
    bar.GetNavigator()->GetWindowRect(&hosted);
    // GetItemRect answers in the bar's client coordinates and GetWindowRect in screen coordinates,
    // so the navigator's rectangle is converted before its sides are compared with the pane's.
    bar.ScreenToClient(&hosted);
    EXPECT_EQ(hosted.left, pane.left);
    EXPECT_EQ(hosted.right, pane.right);
}

// What a user reads on the idle bar: the frame's idle text in the message pane, and nothing of
// the indicator's own text in the pane the navigator covers.
TEST_F(StatusBar, IdleTheMessagePaneReadsReadyAndTheNavigatorPaneShowsNoText)
{
    TestSupport::PumpMessages(); // the frame's idle message
    EXPECT_EQ(bar.GetPaneText(0), CString(u"Ready"));
    const QImage image = RenderWindowImage(bar.m_hWnd);
    ASSERT_FALSE(image.isNull());
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const QColor faceColour(GetRValue(face), GetGValue(face), GetBValue(face));
    // Counts the pixels of a rectangle that are not the plain face colour, which shows whether
    // anything was drawn there without depending on the font.
    auto countOther = [&](const RECT& r) {
        int other = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                other += image.pixelColor(x, y) != faceColour ? 1 : 0;
        return other;
    };
    RECT message, navigator;
    bar.GetItemRect(0, &message);
    bar.GetItemRect(1, &navigator);
    // Stays 2 pixels inside the pane so that an edge line is not counted as text. It looks at the
    // first 38 columns, where the idle text begins.
    EXPECT_GT(countOther(RECT{message.left + 2, message.top + 2, message.left + 40, message.bottom - 2}), 10)
        << "the idle text";
    // This pane is checked to its very edges, which is possible because its style has no borders.
    EXPECT_EQ(countOther(navigator), 0);
}

// Each layout sets its indicators, widths, styles and the navigator however often it is left
// and taken again.
TEST_F(StatusBar, BothLayoutsKeepTheirPanesAcrossSwitches)
{
    struct Layout {
        bool busy;
        UINT indicator;
        int width;
        UINT style;
        bool navigatorShown;
    };
    const Layout busy{true, IDS_LOADING_PHOTO_STATUS, 150, SBPS_NORMAL, false};
    const Layout idle{false, IDS_TAG_SORT, 270, SBPS_NOBORDERS, true};
    // Goes through each layout twice, so something left over from the layout before would show up
    // in the second round.
    const Layout sequence[] = {busy, idle, busy, idle};
    for (const Layout& expected : sequence) {
        SCOPED_TRACE(expected.busy ? "busy" : "idle");
        // An active record brings in the busy layout and the same owner's inactive record brings
        // back the idle one. The owner has to match, because a record from another owner would not
        // end the operation.
        bar.SetStatus(expected.busy ? Active(&ownerA, 0, 10, 1, u"") : Inactive(&ownerA));
        EXPECT_EQ(bar.IsBusyLayout() != FALSE, expected.busy);
        ASSERT_EQ(bar.GetCount(), 2);
        EXPECT_EQ(bar.GetItemID(0), static_cast<UINT>(ID_SEPARATOR));
        EXPECT_NE(bar.GetPaneStyle(0) & SBPS_STRETCH, 0u);
        UINT id = 0, style = 0;
        int width = 0;
        bar.GetPaneInfo(1, id, style, width);
        EXPECT_EQ(id, expected.indicator);
        EXPECT_EQ(width, expected.width);
        EXPECT_EQ(style, expected.style);
        EXPECT_EQ(bar.GetNavigator()->IsWindowVisible() != FALSE, expected.navigatorShown);
        // The navigator is registered with the second pane only while it is visible. In the busy
        // layout that pane holds text, so nothing may be registered there.
        EXPECT_EQ(bar.GetRegisteredWnd(1), expected.navigatorShown ? bar.GetNavigator() : nullptr);
        EXPECT_EQ(bar.GetProgressCtrl() != nullptr, expected.busy);
    }
}

TEST_F(StatusBar, TheFirstOwnerHoldsTheBarUntilItsInactiveRecord)
{
    bar.SetStatus(Active(&ownerA, 0, 10, 2, u"Loading photo 2 of 10"));
    EXPECT_TRUE(bar.IsBusyLayout());
    EXPECT_EQ(bar.GetStatusOwner(), &ownerA);
    EXPECT_EQ(bar.GetItemID(1), IDS_LOADING_PHOTO_STATUS);
    EXPECT_EQ(bar.GetPaneText(1), CString(u"Loading photo 2 of 10"));
    EXPECT_FALSE(bar.GetNavigator()->IsWindowVisible());
    UINT id = 0, style = 0;
    int width = 0;
    bar.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(width, 150);

    // While A holds the bar, neither an active nor an inactive record from B has an effect: the
    // text stays and the position remains 2, not B's 1.
    bar.SetStatus(Active(&ownerB, 0, 5, 1, u"B"));
    bar.SetStatus(Inactive(&ownerB));
    EXPECT_TRUE(bar.IsBusyLayout());
    EXPECT_EQ(bar.GetPaneText(1), CString(u"Loading photo 2 of 10"));
    EXPECT_EQ(bar.GetProgressCtrl()->GetPos(), 2);

    // The holder's inactive record clears the owner, removes the progress control and shows the
    // navigator again. After that the bar is free, so B's next active record is accepted.
    bar.SetStatus(Inactive(&ownerA));
    EXPECT_FALSE(bar.IsBusyLayout());
    EXPECT_EQ(bar.GetStatusOwner(), nullptr);
    EXPECT_EQ(bar.GetProgressCtrl(), nullptr);
    EXPECT_TRUE(bar.GetNavigator()->IsWindowVisible());

    bar.SetStatus(Active(&ownerB, 0, 5, 1, u"B"));
    EXPECT_EQ(bar.GetStatusOwner(), &ownerB);
    EXPECT_EQ(bar.GetPaneText(1), CString(u"B"));
}

TEST_F(StatusBar, AMessageTakesThePlaceOfTheProgressBarUntilTheNextRecordWithout)
{
    // The message wins although the record also carries a position, and the progress control is
    // absent, not just hidden.
    bar.SetStatus(Active(&ownerA, 0, 10, 3, u"text", u"Saving the album"));
    EXPECT_EQ(bar.GetPaneText(0), CString(u"Saving the album"));
    EXPECT_EQ(bar.GetProgressCtrl(), nullptr);
    EXPECT_FALSE(bar.IsProgressShown());

    bar.SetStatus(Active(&ownerA, 0, 10, 4, u"text"));
    ASSERT_TRUE(ProgressShown());
    EXPECT_TRUE(bar.IsProgressShown());
    EXPECT_EQ(bar.GetProgressCtrl()->GetPos(), 4);
    // GetPos gives the raw position and GetProgressPos the percentage: 4 in the range 0 to 10 is
    // 40.
    EXPECT_EQ(bar.GetProgressPos(), 40);
}

TEST_F(StatusBar, RecordsWithTheSameBoundsOnlyMoveThePosition)
{
    bar.SetStatus(Active(&ownerA, 0, 200, 10, u"a"));
    bar.SetStatus(Active(&ownerA, 0, 200, 150, u"b"));
    // Equal bounds keep the existing control, so the second record moves it without a remake. 150
    // of 200 gives 75 percent.
    EXPECT_EQ(bar.initialisations, 1);
    EXPECT_EQ(bar.GetProgressCtrl()->GetPos(), 150);
    EXPECT_EQ(bar.GetProgressPos(), 75);
    // Starts at -1 so that a lower bound of 0 can only have come from GetRange.
    int lower = -1, upper = -1;
    bar.GetProgressCtrl()->GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 200);

    // The changed upper bound forces a second initialisation. The position is again 150, but of
    // 300 that makes 50 percent.
    bar.SetStatus(Active(&ownerA, 0, 300, 150, u"c"));
    EXPECT_EQ(bar.initialisations, 2);
    EXPECT_EQ(bar.GetProgressPos(), 50);
}

TEST_F(StatusBar, PromptsDoNotOverwriteTheProgressPane)
{
    // On the idle bar the window text is the text of the first pane.
    bar.SetWindowText(u"Opens an album");
    EXPECT_EQ(bar.GetPaneText(0), CString(u"Opens an album"));

    bar.SetStatus(Active(&ownerA, 0, 10, 1, u"x"));
    // Empties the pane by a direct call, so a prompt that got through in the busy layout would be
    // visible as text.
    bar.SetPaneText(0, u"");
    bar.SetWindowText(u"Closes the album");
    EXPECT_EQ(bar.GetPaneText(0), CString());
    // The second argument names the layout the prompt is meant for, FALSE for idle and TRUE for
    // busy. A prompt that does not match the current layout is dropped.
    bar.ShowPrompt(u"Closes the album", FALSE);
    EXPECT_EQ(bar.GetPaneText(0), CString());

    bar.SetStatus(Inactive(&ownerA));
    bar.ShowPrompt(u"Closes the album", FALSE);
    EXPECT_EQ(bar.GetPaneText(0), CString(u"Closes the album"));
    // Prompts meant for the busy layout are not shown in the idle one.
    bar.ShowPrompt(u"other", TRUE);
    EXPECT_EQ(bar.GetPaneText(0), CString(u"Closes the album"));
}

TEST_F(StatusBar, ThePromptIsTheFirstLineOfTheCommandsString)
{
    CommandWindow window;
    ASSERT_TRUE(window.Create(AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 100}, &frame, 300));
    CWnd child;
    // Covers the right half of the window and has the control id 128. The point (150, 10)
    // therefore falls on this child, while (10, 10) falls on the bare window.
    ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, RECT{100, 0, 200, 100}, &window, 128));

    struct Case {
        UINT answer;
        CPoint point;
        const char16_t* prompt;
    };
    const Case cases[] = {
        {128, {10, 10}, u"Lumivault"}, // the text before the line break
        {237, {10, 10}, u"Ready"},     // no line break
        {64999, {10, 10}, u"Ready"},   // no string at all: the idle text
        {0, {150, 10}, u"Lumivault"},  // nothing answered: the control id of the child there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Put back before each case, so a case passes only if the call really wrote the pane and
        // did not inherit the text of the one before.
        bar.SetPaneText(0, u"before");
        window.answer = c.answer;
        bar.ShowPromptForPoint(&window, c.point);
        EXPECT_EQ(bar.GetPaneText(0), CString(c.prompt));
    }
    // No answer and no child there: the window's own id, which has no string.
    bar.SetPaneText(0, u"before");
    window.answer = 0;
    // The command id falls back in steps: the window's answer, then the child at the point, then
    // the window's own id, here 300. With no string for that id the idle text is used.
    bar.ShowPromptForPoint(&window, CPoint(10, 10));
    EXPECT_EQ(bar.GetPaneText(0), CString(u"Ready"));
    // Outside the window nothing changes.
    bar.SetPaneText(0, u"before");
    // The window is 200 wide, so x = 500 is outside it and not even the idle text is written.
    bar.ShowPromptForPoint(&window, CPoint(500, 10));
    EXPECT_EQ(bar.GetPaneText(0), CString(u"before"));
}

TEST_F(StatusBar, RecordsFromAWorkerThreadChangeNothing)
{
    std::thread worker([this] { bar.SetStatus(Active(&ownerA, 0, 10, 5, u"worker")); });
    // After the join the call has finished, so the bar can be read here without a race.
    worker.join();
    EXPECT_FALSE(bar.IsBusyLayout());
    EXPECT_EQ(bar.GetStatusOwner(), nullptr);
    EXPECT_EQ(bar.GetProgressCtrl(), nullptr);
}

TEST_F(StatusBar, SelectionCountIsKeptInWords)
{
    bar.SetSelectionCount(3);
    EXPECT_EQ(bar.GetSelectionCount(), 3);
    EXPECT_EQ(bar.GetSelectionText(), CString(u"3 photo(s) selected"));
    bar.SetStatus(Active(&ownerA, 0, 10, 1, u"x"));
    bar.SetStatus(Inactive(&ownerA));
    // The count belongs to the bar and not to a pane, so it survives a change to the busy layout
    // and back.
    EXPECT_EQ(bar.GetSelectionCount(), 3);
}

} // namespace

namespace {

// Puts the pointer on a point of a window's client area; false when the platform cannot move it.
bool PointAt(CWnd& window, POINT client)
{
    window.ClientToScreen(&client);
    // The request to move the pointer can be ignored without an error, so the position is read
    // back and compared. The point was converted to screen coordinates first because both calls
    // work in those.
    QCursor::setPos(client.x, client.y);
    POINT now{};
    GetCursorPos(&now);
    return now.x == client.x && now.y == client.y;
}

TEST_F(StatusBar, ThePointerOverAButtonBarShowsItsPromptAndOverTheMessagePaneTheIdleText)
{
    CommandWindow window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr,
                                nullptr));
    window.answer = 128;
    // A platform that refuses the first move skips the test. Once a move has worked, later
    // failures are treated as errors.
    if (!PointAt(window, POINT{20, 20}))
        GTEST_SKIP() << "the pointer cannot be moved here";
    bar.ShowPromptForPointer(&window);
    EXPECT_EQ(bar.GetPaneText(0), CString(u"Lumivault"));

    // Elsewhere, or while an operation owns the bar, nothing changes.
    bar.SetPaneText(0, u"before");
    // The window is 200 wide, so x = 400 puts the pointer to the right of it.
    ASSERT_TRUE(PointAt(window, POINT{400, 20}));
    bar.ShowPromptForPointer(&window);
    EXPECT_EQ(bar.GetPaneText(0), CString(u"before"));

    RECT pane;
    bar.GetItemRect(0, &pane);
    ASSERT_TRUE(PointAt(bar, POINT{pane.left + 5, pane.top + 5}));
    // Sends the framework's idle update message by hand, so the bar looks at the pointer now
    // instead of when the message loop next falls idle.
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(bar.GetPaneText(0), CString(u"Ready"));
    // This popup was created without a parent, so destroying the frame in TearDown would not take
    // it along.
    window.DestroyWindow();
}

} // namespace
