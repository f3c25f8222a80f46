// Docking: bars along the frame's edges with the view in what is left, rows in a dock bar,
// floating frames, showing and hiding, and the bar state in the profile.
#include <gtest/gtest.h>

#include "platform/ui/DocView.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/bars/BarState.h"
#include "platform/uihost/bars/Docking.h"
#include "platform/uihost/host/SystemInfo.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Builds a real frame with a view, a status bar and three dockable bars, moves the bars about, and
// compares the resulting rectangles with numbers worked out from the bars' thicknesses. Most tests
// share the Docking fixture, whose SetUp leaves two bars in the top dock bar and one in the right
// one; each test then docks, floats, hides or closes bars from that start. Expected rectangles are
// in the client coordinates of the parent named in the check. The text form of a bar's saved state
// is tested without windows, and a second frame class tests dialog bars, command routing and idle
// updates.
const bool g_qt = TestSupport::UseQtHost();

// The bar ids skip 0xE801 because that is the standard AFX_IDW_STATUS_BAR, which the fixture's
// status bar uses in the same frame.
enum : UINT { IdTools = 0xE800, IdSecond = 0xE802, IdSide = 0xE803, IdCommand = 300 };

// A bar of a fixed thickness, as tool bars are.
class FixedBar : public CControlBar {
public:
    // The thickness is the height of a bar lying along the top or bottom and the width of one
    // standing at a side. That is why the fixture's side bar, made with 150, is expected to be 150
    // wide.
    explicit FixedBar(int thickness) : m_thickness(thickness) {}
    BOOL Create(CWnd* parent, DWORD style, UINT id) { return CreateBar(parent, style, id); }
    // Empty on purpose for the counts below: a FixedBar adds no update calls of its own when a
    // frame's bars are updated.
    void OnUpdateCmdUI(CCmdTarget*, BOOL) override {}
    int GetBarHeight() const override { return m_thickness; }

private:
    int m_thickness;
};

// Counts the IdCommand messages that reach the frame, so a test can tell that a command sent from
// a docked bar was routed here exactly once.
class DockFrame : public CFrameWnd {
public:
    int commands = 0;

protected:
    void OnCommand300() { ++commands; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DockFrame, CFrameWnd)
ON_COMMAND(IdCommand, OnCommand300)
END_MESSAGE_MAP()

RECT ChildRect(CWnd& parent, CWnd& child)
{
    // The window rectangle comes in screen coordinates and is turned into the parent's client
    // coordinates, so expectations don't depend on where the frame stands. The parent passed need
    // not be the real one: the view and the dock bars are measured against the frame, a docked bar
    // against its dock bar.
    RECT r;
    child.GetWindowRect(&r);
    parent.ScreenToClient(&r);
    return r;
}

// Checks the four edges one by one with EXPECT, so a wrong layout reports each wrong edge along
// with the name of the window and the test goes on.
void ExpectRect(const RECT& actual, const RECT& expected, const char* what)
{
    EXPECT_EQ(actual.left, expected.left) << what;
    EXPECT_EQ(actual.top, expected.top) << what;
    EXPECT_EQ(actual.right, expected.right) << what;
    EXPECT_EQ(actual.bottom, expected.bottom) << what;
}

// The starting layout for a client area of 600 by 400 is: status bar 20 high at the bottom, tools
// 28 and second 40 high in two rows at the top, side 150 wide at the right, and the view in the
// remainder.
class Docking : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)), u"Frame",
                                   WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr));
        ASSERT_TRUE(view.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, &frame, AFX_IDW_PANE_FIRST));
        // Must stay ahead of EnableDocking, which makes the dock bars: the layout hands out edges
        // in the order the children were made, so the status bar keeps the full width of the
        // bottom edge.
        ASSERT_TRUE(status.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR));
        frame.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(tools.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, IdTools));
        ASSERT_TRUE(second.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, IdSecond));
        ASSERT_TRUE(side.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_RIGHT, IdSide));
        side.SetWindowText(u"Side");
        // Both sides have to agree to docking: the frame was enabled above, and each bar is
        // enabled here before the first DockControlBar call.
        for (CControlBar* bar : {static_cast<CControlBar*>(&tools), static_cast<CControlBar*>(&second),
                                 static_cast<CControlBar*>(&side)})
            bar->EnableDocking(CBRS_ALIGN_ANY);
        // Docked without a rectangle, each bar gets a row of its own after the ones already there,
        // so tools becomes the first row and second the next.
        frame.DockControlBar(&tools, AFX_IDW_DOCKBAR_TOP);
        frame.DockControlBar(&second, AFX_IDW_DOCKBAR_TOP);
        frame.DockControlBar(&side, AFX_IDW_DOCKBAR_RIGHT);
    }
    void TearDown() override
    {
        // Destroying the frame takes its child windows with it while the member objects still
        // exist. Pumping afterwards lets messages still in the queue be handled before the next
        // test starts.
        frame.DestroyWindow();
        TestSupport::PumpMessages();
    }
    // Looks the dock bar up by its child id in the frame. The result is null if there is no such
    // child or it is not a CDockBar, and callers dereference it unchecked.
    CDockBar* Dock(UINT id) { return dynamic_cast<CDockBar*>(frame.GetDlgItem(static_cast<int>(id))); }

    DockFrame frame;
    CWnd view;
    FixedBar status{20};
    FixedBar tools{28};
    FixedBar second{40};
    FixedBar side{150};
};

TEST_F(Docking, LayoutPutsBarsAlongTheEdgesAndTheViewInTheRest)
{
    // The top dock bar is 28 + 40 = 68 high and the status bar starts at 400 - 20 = 380. The right
    // dock bar starts at 600 - 150 = 450 and runs only from 68 to 380, since the top and bottom
    // bars are placed before it. The view gets what remains.
    frame.RecalcLayout();
    // The status bar was made before the dock bars, so it takes the bottom edge first.
    ExpectRect(ChildRect(frame, status), RECT{0, 380, 600, 400}, "status bar");
    ExpectRect(ChildRect(frame, *Dock(AFX_IDW_DOCKBAR_TOP)), RECT{0, 0, 600, 68}, "top dock bar");
    ExpectRect(ChildRect(*Dock(AFX_IDW_DOCKBAR_TOP), tools), RECT{0, 0, 600, 28}, "first row");
    ExpectRect(ChildRect(*Dock(AFX_IDW_DOCKBAR_TOP), second), RECT{0, 28, 600, 68}, "second row");
    ExpectRect(ChildRect(frame, *Dock(AFX_IDW_DOCKBAR_RIGHT)), RECT{450, 68, 600, 380}, "right dock bar");
    ExpectRect(ChildRect(frame, view), RECT{0, 68, 450, 380}, "view");
    EXPECT_EQ(tools.GetDockBar(), Dock(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(tools.GetParent(), Dock(AFX_IDW_DOCKBAR_TOP));
    // The bar was created with CBRS_RIGHT and docked at the right; the alignment bits of its style
    // must name that edge and no other.
    EXPECT_EQ(side.GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_RIGHT));
}

TEST_F(Docking, SizingTheFrameLaysItOutAgain)
{
    // No RecalcLayout call follows, so the size change itself must cause the layout. The new view
    // ends at 500 - 150 = 350 and 300 - 20 = 280.
    frame.MoveWindow(0, 0, 500, 300);
    ExpectRect(ChildRect(frame, view), RECT{0, 68, 350, 280}, "view");
    ExpectRect(ChildRect(*Dock(AFX_IDW_DOCKBAR_TOP), second), RECT{0, 28, 500, 68}, "second row");
}

TEST_F(Docking, ARectangleChoosesTheRow)
{
    // Dropped over the first row, the bar goes in front of it.
    RECT r{10, 5, 100, 20};
    // DockControlBar takes the rectangle in screen coordinates. In client coordinates it spans 5
    // to 20 vertically, inside the first row's 0 to 28.
    frame.ClientToScreen(&r);
    frame.DockControlBar(&second, AFX_IDW_DOCKBAR_TOP, &r);
    // Order decides position: with second, 40 high, now at index 0, tools moves from 0..28 to
    // 40..68.
    EXPECT_EQ(Dock(AFX_IDW_DOCKBAR_TOP)->FindBar(&second), 0);
    EXPECT_EQ(Dock(AFX_IDW_DOCKBAR_TOP)->FindBar(&tools), 1);
    ExpectRect(ChildRect(*Dock(AFX_IDW_DOCKBAR_TOP), tools), RECT{0, 40, 600, 68}, "tools after the move");
}

TEST_F(Docking, HiddenBarsGiveTheirRoomToTheView)
{
    // The last argument asks for a delayed layout. One bar is hidden with it and one without, and
    // the view must have both bars' room straight after, with no messages pumped in between: its
    // top drops from 68 to 28 and its right edge grows from 450 to 600.
    frame.ShowControlBar(&second, FALSE, FALSE);
    frame.ShowControlBar(&side, FALSE, TRUE);
    ExpectRect(ChildRect(frame, view), RECT{0, 28, 600, 380}, "view");
    frame.ShowControlBar(&side, TRUE, FALSE);
    ExpectRect(ChildRect(frame, view), RECT{0, 28, 450, 380}, "view with the side bar back");
}

TEST_F(Docking, AFloatingBarSitsInItsOwnFrameUntilDockedAgain)
{
    frame.FloatControlBar(&side, CPoint(300, 120), CBRS_ALIGN_TOP);
    ASSERT_TRUE(side.IsFloating());
    // A floating bar still sits in a dock bar, and that dock bar is the child of the mini frame,
    // hence two steps up. The same walk is used wherever a test needs the floating frame.
    CWnd* mini = side.GetParent()->GetParent();
    ASSERT_NE(dynamic_cast<CMiniDockFrameWnd*>(mini), nullptr);
    // The mini frame is a top-level window owned by the main frame, not its child, so it may lie
    // outside the frame's client area.
    EXPECT_EQ(mini->GetStyle() & WS_CHILD, 0u);
    EXPECT_EQ(mini->GetOwner(), &frame);
    RECT window;
    mini->GetWindowRect(&window);
    EXPECT_EQ(window.left, 300);
    EXPECT_EQ(window.top, 120);
    CString title;
    mini->GetWindowText(title);
    EXPECT_EQ(title, CString(u"Side"));
    // The right edge is free again, and the floating bar still belongs to the frame.
    ExpectRect(ChildRect(frame, view), RECT{0, 68, 600, 380}, "view");
    EXPECT_EQ(side.GetDockingFrame(), &frame);

    // The handle is kept because the mini frame is expected to go away once its only bar docks
    // elsewhere. A handle can still be asked about then, while the object behind mini must not be
    // used any more.
    const HWND miniHandle = mini->m_hWnd;
    frame.DockControlBar(&side, AFX_IDW_DOCKBAR_LEFT);
    EXPECT_FALSE(side.IsFloating());
    EXPECT_FALSE(::IsWindow(miniHandle));
    ExpectRect(ChildRect(frame, view), RECT{150, 68, 600, 380}, "view with the bar on the left");
}

// A floating frame docks only when it was moved, not sized, onto an edge it did not already touch,
// and only if its bar allows that edge. Each case breaks one of these conditions, except the
// first, which meets them all.
TEST_F(Docking, AFloatingFrameMovedOntoAnEdgeWhereItsBarDocksDocksThere)
{
    struct Case {
        const char* what;
        POINT placed; // the mini frame's top left, in the frame's client coordinates
        POINT moveTo;
        // With a widening equal to the shift to the left, the right edge stays put: going from x
        // 620 to 500 with 120 added is the same as dragging the left border, which counts as
        // sizing.
        int widen; // added to the mini frame's width at its new top left
        bool docked;
    };
    const Case cases[] = {
        {"moved over the right edge", {100, 120}, {590, 150}, 0, true},
        {"moved over the left edge, where it may not dock", {100, 120}, {5, 150}, 0, false},
        {"moved inside the frame", {100, 120}, {200, 150}, 0, false},
        {"sized by its right edge over the right edge", {100, 120}, {100, 120}, 600, false},
        {"sized by its left edge from beyond the frame over its right edge", {620, 120}, {500, 120}, 120, false},
        {"moved within the right edge where it already lay", {590, 120}, {590, 160}, 0, false},
    };
    // A bar that sizes itself floats in a frame the user can size.
    side.SetBarStyle(side.GetBarStyle() | CBRS_SIZE_DYNAMIC);
    // Narrows the allowed edges to the right one; without this the case at the left edge would be
    // free to dock.
    side.EnableDocking(CBRS_ALIGN_RIGHT);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        POINT placed = c.placed;
        frame.ClientToScreen(&placed);
        // Each case starts by floating the bar anew at its own place; the DockControlBar at the
        // end of the loop body is what brings it back to the common start.
        frame.FloatControlBar(&side, placed, CBRS_ALIGN_TOP);
        ASSERT_TRUE(side.IsFloating());
        CWnd* mini = side.GetParent()->GetParent();
        RECT window;
        mini->GetWindowRect(&window);
        POINT to = c.moveTo;
        frame.ClientToScreen(&to);
        mini->SetWindowPos(nullptr, to.x, to.y, window.right - window.left + c.widen, window.bottom - window.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
        // Windows sends this message when the user lets go after moving or sizing. SetWindowPos
        // runs no such drag, so the test sends it to bring about the docking decision.
        mini->SendMessage(WM_EXITSIZEMOVE);
        EXPECT_EQ(side.IsFloating(), !c.docked);
        // Docked, the bar takes its room from the view, inside the frame's right edge.
        ExpectRect(ChildRect(frame, view), RECT{0, 68, c.docked ? 450 : 600, 380}, "view");
        if (c.docked) {
            EXPECT_EQ(side.GetDockBar(), Dock(AFX_IDW_DOCKBAR_RIGHT));
            ExpectRect(ChildRect(frame, *Dock(AFX_IDW_DOCKBAR_RIGHT)), RECT{450, 68, 600, 380}, "right dock bar");
            // The height is that of the right dock bar, 380 - 68 = 312.
            ExpectRect(ChildRect(*Dock(AFX_IDW_DOCKBAR_RIGHT), side), RECT{0, 0, 150, 312}, "docked bar");
        }
        frame.DockControlBar(&side, AFX_IDW_DOCKBAR_RIGHT);
    }
}

TEST_F(Docking, ClosingAFloatingFrameHidesItsBar)
{
    frame.FloatControlBar(&second, CPoint(50, 50), CBRS_ALIGN_TOP);
    CWnd* mini = second.GetParent()->GetParent();
    // Closing must only hide: the window still exists afterwards, which is also why mini may be
    // used in the checks that follow.
    mini->SendMessage(WM_CLOSE);
    EXPECT_FALSE(second.IsVisible());
    EXPECT_TRUE(::IsWindow(mini->m_hWnd));
    EXPECT_FALSE(mini->IsWindowVisible());
}

TEST_F(Docking, ADockedBarsCommandsReachTheFrame)
{
    CToolBar bar;
    ASSERT_TRUE(bar.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE804));
    const UINT ids[] = {IdCommand};
    bar.SetButtons(ids, 1);
    bar.SetButtonText(0, u"Go");
    bar.EnableDocking(CBRS_ALIGN_TOP);
    // With no dock bar id given, the bar's own alignment has to pick the place, here the top one.
    frame.DockControlBar(&bar);
    ASSERT_EQ(bar.GetParent(), Dock(AFX_IDW_DOCKBAR_TOP));
    RECT item;
    bar.GetItemRect(0, &item);
    // The middle of the button, in the bar's client coordinates, as mouse messages carry them.
    // Pressing and releasing at the same point makes a click.
    const LPARAM point = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
    bar.SendMessage(WM_LBUTTONUP, 0, point);
    // The queue is emptied before counting, so the check holds whether the command is sent at once
    // or posted, and a second copy would be seen too.
    TestSupport::PumpMessages();
    EXPECT_EQ(frame.commands, 1);
}

TEST_F(Docking, BarStateComesBackFromTheProfile)
{
    // The application object with its registry key supplies the profile that SaveBarState writes
    // to and LoadBarState reads from.
    CWinApp app(u"DockingTest");
    app.SetRegistryKey(u"Lumivault Tests");
    frame.FloatControlBar(&side, CPoint(320, 140), CBRS_ALIGN_TOP);
    frame.ShowControlBar(&tools, FALSE, FALSE);
    RECT r{0, 0, 10, 10};
    frame.ClientToScreen(&r);
    frame.DockControlBar(&second, AFX_IDW_DOCKBAR_TOP, &r);
    frame.SaveBarState(u"Bars");

    // Undoes every part of the saved state, so that a LoadBarState that did nothing would fail:
    // side is docked instead of floating, tools is visible and at another edge.
    frame.DockControlBar(&side, AFX_IDW_DOCKBAR_BOTTOM);
    frame.ShowControlBar(&tools, TRUE, FALSE);
    frame.DockControlBar(&tools, AFX_IDW_DOCKBAR_LEFT);
    frame.LoadBarState(u"Bars");

    EXPECT_TRUE(side.IsFloating());
    RECT window;
    side.GetParent()->GetParent()->GetWindowRect(&window);
    EXPECT_EQ(window.left, 320);
    EXPECT_EQ(window.top, 140);
    EXPECT_FALSE(tools.IsVisible());
    // A hidden bar keeps its dock bar and its row: tools comes back invisible, yet at index 1
    // behind second.
    EXPECT_EQ(tools.GetDockBar(), Dock(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(Dock(AFX_IDW_DOCKBAR_TOP)->FindBar(&second), 0);
    EXPECT_EQ(Dock(AFX_IDW_DOCKBAR_TOP)->FindBar(&tools), 1);
}

TEST(BarStateText, RoundTripsAndRefusesDamagedEntries)
{
    BarStateEntry entry;
    entry.id = 315;
    entry.floating = true;
    // A negative coordinate, as on a screen left of the main one, has to survive the text form
    // with its sign.
    entry.x = -40;
    entry.y = 70;
    entry.align = CBRS_ALIGN_TOP;
    BarStateEntry back;
    ASSERT_TRUE(ParseBarStateEntry(FormatBarStateEntry(entry), back));
    EXPECT_EQ(back.id, 315u);
    EXPECT_TRUE(back.floating);
    EXPECT_EQ(back.x, -40);
    EXPECT_EQ(back.y, 70);
    EXPECT_EQ(back.align, static_cast<DWORD>(CBRS_ALIGN_TOP));

    // A well-formed entry has exactly eight numbers parted by commas, such as
    // 315,1,0,59419,0,0,0,8192. Each text but the empty one departs from that in a single way, so
    // each refusal tests one rule.
    const char16_t* damaged[] = {
        u"",                                    // empty
        u"315,1,0,59419,0,0,0",                 // seven numbers
        u"315,1,0,59419,0,0,0,8192,1",          // nine numbers
        u"315,1,0,59419,0,0,0,8192,",           // trailing comma
        u"0,1,0,59419,0,0,0,8192",              // no bar id
        u"315,1,0,59419,9999,0,0,8192",         // row past the limit
        u"315,1,0,59419,0,99999999999,0,8192",  // coordinate too long
        u"315,1,0,59419,0,-,0,8192",            // a sign alone
        u"315;1;0;59419;0;0;0;8192",            // other separators
        u"315,1,0,59419,0,0,0,8192 ",           // trailing blank
    };
    for (const char16_t* text : damaged)
        EXPECT_FALSE(ParseBarStateEntry(CString(text), back)) << CString(text).Str().size();
}

} // namespace

namespace {

enum : UINT { IdApply = 1001, IdLabel = 1002, IdFloatCheck = 1003 };

// Its map covers three outcomes for a bar's controls: IdApply is counted and then disabled,
// IdFloatCheck only counts its updates, and IdLabel has no handler at all.
class DialogBarFrame : public CFrameWnd {
public:
    int applied = 0;
    int updates = 0;

protected:
    void OnApply() { ++applied; }
    void OnUpdateApply(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnUpdateCheck(CCmdUI*) { ++updates; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DialogBarFrame, CFrameWnd)
ON_COMMAND(IdApply, OnApply)
ON_UPDATE_COMMAND_UI(IdApply, OnUpdateApply)
ON_UPDATE_COMMAND_UI(IdFloatCheck, OnUpdateCheck)
END_MESSAGE_MAP()

TEST(DialogBar, ATemplateGivesItsControlsAndSizeAndTheFrameGetsTheirCommands)
{
    DialogBarFrame frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 300, nullptr,
                               nullptr));
    frame.EnableDocking(CBRS_ALIGN_ANY);
    // Sizes in the template are dialog units, not pixels. They grow with the font, which is why
    // the default size is only checked to be greater than 120 by 24.
    const char text[] = "DIALOG 0 0 120 24 \"Options\"\nSTYLE WS_CHILD\n"
                        "CONTROL 1002 Static \"Size:\" 4 6 30 8\n"
                        "CONTROL 1001 Button \"Apply\" 60 4 50 14 WS_TABSTOP\n"
                        "END\n";
    CDialogBar bar;
    ASSERT_TRUE(bar.CreateIndirect(&frame, DialogText::Parse(text), WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_DIALOGBAR));
    EXPECT_GT(bar.m_sizeDefault.cx, 120);
    EXPECT_GT(bar.m_sizeDefault.cy, 24);
    ASSERT_NE(bar.GetDlgItem(IdApply), nullptr);
    frame.RecalcLayout();
    RECT r;
    bar.GetWindowRect(&r);
    // Along the top edge the bar keeps the height from its template but is stretched to the
    // frame's width of 500.
    EXPECT_EQ(r.bottom - r.top, bar.m_sizeDefault.cy);
    EXPECT_EQ(r.right - r.left, 500);
    // A click on its button reaches the frame; the frame's update handler disables it.
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(IdApply, BN_CLICKED), reinterpret_cast<LPARAM>(bar.GetDlgItem(IdApply)->m_hWnd));
    EXPECT_EQ(frame.applied, 1);
    // Sent only after the click, since this update disables the button. The TRUE asks for controls
    // without a handler to be disabled, but the static label has to stay enabled all the same.
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_FALSE(bar.GetDlgItem(IdApply)->IsWindowEnabled());
    EXPECT_TRUE(bar.GetDlgItem(IdLabel)->IsWindowEnabled());

    // Floating bars get the frame's idle update through their frame.
    FixedBar floating(30);
    ASSERT_TRUE(floating.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE806));
    frame.FloatControlBar(&floating, CPoint(10, 10), CBRS_ALIGN_TOP);
    CDialogBar floatingDialog;
    ASSERT_TRUE(floatingDialog.CreateIndirect(&frame,
                                              DialogText::Parse("DIALOG 0 0 60 20 \"\"\nSTYLE WS_CHILD\n"
                                                                "CONTROL 1003 Button \"Go\" 2 2 50 14 WS_TABSTOP\nEND\n"),
                                              WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE807));
    frame.FloatControlBar(&floatingDialog, CPoint(50, 50), CBRS_ALIGN_TOP);
    // Only floatingDialog holds a control with id IdFloatCheck, and FixedBar does nothing on
    // update, so one pass must raise the count to exactly 1.
    UpdateFloatingBarsCmdUI(&frame, TRUE);
    EXPECT_EQ(frame.updates, 1);
    // The frame is destroyed while the bar objects declared after it are still alive; they go out
    // of scope first.
    frame.DestroyWindow();
}

} // namespace
