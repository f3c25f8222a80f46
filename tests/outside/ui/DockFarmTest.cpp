// The docking farm: a column of sheds beside the view, collapse and expand, tabs, floating
// frames, and arrangement files that come back as saved or are refused whole.
#include <fstream>
#include <gtest/gtest.h>

#include "outside/ui/DockFarm.h"
#include "outside/ui/DockLayout.h"
#include "platform/core/Unicode.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/TrackingRect.h"
#include "tests/outside/ui/FarmFrame.h"
#include "tests/support/TestFolder.h"

namespace {

using namespace OUI::Dock;
using TestSupport::TestFolder;

// Builds a 900 by 700 frame with a view and three panes, then drives the docking farm through
// clicks, drags, floating, saving and loading. BuildDefault sets the starting arrangement of one
// shed per pane in the left field, and tests call it again to undo their changes. Input goes to
// the sheds as mouse and key messages, and the results are read from window rectangles, the pane
// and shed links and the list of floating frames. CountingFarm counts the calls to CreateFrame,
// which shows that floating a pane goes through that override.
class CountingFarm : public LimitFarm {
public:
    using LimitFarm::LimitFarm;
    int framesMade = 0;
    LimitFrame* CreateFrame() override
    {
        ++framesMade;
        return LimitFarm::CreateFrame();
    }
};

using FarmFrame = TestSupport::FarmFrame<CountingFarm>;

// Window rectangles come in screen coordinates. Converting them to the parent's client area makes
// the expected numbers independent of where the frame stands.
RECT RectIn(CWnd& parent, CWnd& child)
{
    RECT r;
    child.GetWindowRect(&r);
    parent.ScreenToClient(&r);
    return r;
}

CString Path(const TestFolder& folder, const char* name)
{
    return CString(Unicode::Utf8ToUtf16((folder.Path() / name).string()));
}

// The panes are members of the fixture, not owned by the sheds that show them, so they survive
// every rebuild of the fields within a test.
class DockFarmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)), u"Frame",
                                   WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700, nullptr, nullptr));
        // The id marks this window as the one that gets the room the docked fields leave over when
        // the frame recalculates its layout.
        ASSERT_TRUE(view.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 1, 1}, &frame, AFX_IDW_PANE_FIRST));
        Farm& farm = frame.farm;
        // For a field at the side this is its width: the left column runs from 0 to 270 and the
        // view starts at 270.
        farm.SetFieldHeight(270);
        farm.InitFields();
        farm.AddFields(fieldFlags);
        for (Pane* pane : {&photos, &tags, &diary}) {
            ASSERT_TRUE(pane->Create(&frame));
            farm.RegisterPane(pane);
        }
        photos.SetWindowText(u"Photos");
        tags.SetWindowText(u"Tags");
        diary.SetWindowText(u"Diary");
        BuildDefault();
    }
    void TearDown() override
    {
        // The fields are cleared while the windows still exist, so the panes leave their sheds
        // before the frame is destroyed.
        frame.farm.InitFields();
        frame.DestroyWindow();
    }
    // The arrangement a program builds when no file loads: one shed per pane in fixed field 0.
    void BuildDefault()
    {
        Farm& farm = frame.farm;
        // The panes are made visible and detached before the old fields are cleared, so the result
        // does not depend on what a test did to them before.
        for (Pane* pane : farm.GetPanes()) {
            pane->SetVisible(true, true);
            pane->Detach();
            pane->SetBestSize(pane->GetBestSize());
        }
        farm.InitFields();
        farm.AddFields(fieldFlags);
        for (Pane* pane : farm.GetPanes()) {
            Shed* shed = farm.CreateShed();
            // The sheds are added with the same size, and so end up with equal shares of the
            // column.
            farm.GetFixedField(0)->GetRootPaddock()->AddChild(shed, nullptr, CSize(250, 200), false);
            shed->AddPane(pane, nullptr, true, true);
            shed->SetFrontPane(pane, true);
        }
        // The farm arranges its sheds first, then the frame places the fields and gives the view
        // the rest.
        farm.UpdateLayout();
        frame.RecalcLayout();
    }
    Shed* ShedOf(Pane& pane) { return pane.GetShed(); }

    // A member rather than a constant, so that a derived fixture can ask for more fields before
    // SetUp reads it.
    DWORD fieldFlags = 0x1001;
    FarmFrame frame;
    CWnd view;
    // The first number is the pane's id, which PaneFromId looks up and the arrangement files name:
    // 363 is Photos, 272 Tags and 360 Diary.
    LimitPane photos{363, 0, CSize(250, 330), CSize(250, 330), CSize(250, 330)};
    LimitPane tags{272, 0, CSize(250, 100), CSize(250, 160), CSize(250, 160)};
    LimitPane diary{360, 0, CSize(250, 80), CSize(250, 160), CSize(250, 160)};
};

TEST_F(DockFarmTest, TheFixedFieldIsAColumnOfShedsBesideTheView)
{
    Field* field = frame.farm.GetFixedField(0);
    ASSERT_NE(field, nullptr);
    const RECT column = RectIn(frame, *field);
    EXPECT_EQ(column.left, 0);
    EXPECT_EQ(column.right, 270);
    EXPECT_EQ(column.bottom, 700);
    EXPECT_EQ(RectIn(frame, view).left, 270);
    // Three sheds of equal share, top to bottom, each pane below its shed's header.
    const RECT a = RectIn(*field, *ShedOf(photos)), b = RectIn(*field, *ShedOf(tags)), c = RectIn(*field, *ShedOf(diary));
    EXPECT_LT(a.bottom, b.top);
    EXPECT_LT(b.bottom, c.top);
    EXPECT_EQ(c.bottom, 698);
    // The column's height need not divide evenly by three, so two sheds may differ by a pixel.
    EXPECT_NEAR(a.bottom - a.top, b.bottom - b.top, 1);
    EXPECT_TRUE(photos.IsWindowVisible());
    EXPECT_EQ(RectIn(*ShedOf(photos), photos).top, ShedOf(photos)->GetHeaderHeight() + 1);
    EXPECT_EQ(frame.farm.PaneFromId(272), &tags);
    EXPECT_EQ(frame.farm.PaneFromId(999), nullptr);
}

TEST_F(DockFarmTest, ACollapsedShedKeepsItsHeaderAndGivesTheRestAway)
{
    // The expand button belongs to LimitShed, the kind of shed this farm creates, hence the cast
    // from the plain Shed.
    auto* shed = dynamic_cast<LimitShed*>(ShedOf(diary));
    ASSERT_NE(shed, nullptr);
    Field* field = frame.farm.GetFixedField(0);
    // Measured before the click, to show below that the height the collapsed shed gives up goes to
    // a neighbour.
    const int before = RectIn(*field, *ShedOf(photos)).bottom - RectIn(*field, *ShedOf(photos)).top;
    // A click on the expand button collapses it.
    const CRect button = shed->GetExpandBtnRect();
    shed->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(button.left + 3, button.top + 3));
    EXPECT_FALSE(shed->IsExpanded());
    const RECT collapsed = RectIn(*field, *shed);
    EXPECT_EQ(collapsed.bottom - collapsed.top, shed->GetHeaderHeight());
    EXPECT_FALSE(diary.IsWindowVisible());
    EXPECT_TRUE(shed->GetPaneRect().IsRectEmpty());
    EXPECT_GT(RectIn(*field, *ShedOf(photos)).bottom - RectIn(*field, *ShedOf(photos)).top, before);
    shed->Expand();
    EXPECT_TRUE(diary.IsWindowVisible());
}

TEST_F(DockFarmTest, PanesSharingAShedShowTabsAndTheFrontOne)
{
    Shed* shed = ShedOf(photos);
    // Adding a pane that already sits in another shed moves it here. The pane that was in front
    // stays in front until a tab is clicked.
    shed->AddPane(&tags, nullptr, true, true);
    frame.farm.UpdateLayout();
    EXPECT_TRUE(shed->IsShowTabs());
    EXPECT_EQ(shed->GetFrontPane(), &photos);
    EXPECT_FALSE(tags.IsWindowVisible());
    // Tabs count from 0 in the order of the panes, so 1 is the tab of Tags.
    const CRect second = shed->GetTabRect(1);
    shed->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(second.left + 2, second.top + 2));
    EXPECT_EQ(shed->GetFrontPane(), &tags);
    EXPECT_TRUE(tags.IsWindowVisible());
    EXPECT_FALSE(photos.IsWindowVisible());
    // Hiding one leaves a single pane: no tabs.
    tags.SetVisible(false, true);
    EXPECT_FALSE(shed->IsShowTabs());
    EXPECT_EQ(shed->GetFrontPane(), &photos);
}

TEST_F(DockFarmTest, APaneFloatsInAFrameOfTheFarmsKindAndComesBack)
{
    LimitFrame* floating = frame.farm.FloatPane(&tags, CPoint(500, 100));
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(frame.farm.framesMade, 1);
    // The main frame owns the floating one, which keeps it above the main frame and ties its
    // lifetime to it.
    EXPECT_EQ(floating->GetOwner(), &frame);
    EXPECT_TRUE(floating->IsWindowVisible());
    EXPECT_EQ(tags.GetShed()->GetField(), floating->GetField());
    EXPECT_TRUE(tags.IsWindowVisible());
    CString caption;
    floating->GetWindowText(caption);
    EXPECT_EQ(caption, CString(u"Tags"));
    // Its old shed is gone from the column.
    EXPECT_EQ(frame.farm.GetFixedField(0)->GetRootPaddock()->GetChildren().size(), 2u);

    // Closing the frame puts the pane back in the column.
    const HWND handle = floating->m_hWnd;
    floating->SendMessage(WM_CLOSE);
    EXPECT_EQ(tags.GetShed()->GetField(), frame.farm.GetFixedField(0));
    EXPECT_TRUE(frame.farm.GetFloatingFrames().empty());
    frame.farm.OnIdle();
    EXPECT_FALSE(::IsWindow(handle));
    EXPECT_TRUE(tags.IsWindowVisible());
}

TEST_F(DockFarmTest, ClearingTheFieldsKeepsThePanesWindows)
{
    // One pane floats while two stay docked, so the clearing covers both kinds of field.
    frame.farm.FloatPane(&diary, CPoint(100, 100));
    frame.farm.InitFields();
    for (Pane* pane : {&photos, &tags, &diary}) {
        EXPECT_TRUE(::IsWindow(pane->m_hWnd));
        // Out of a shed, a pane goes back to being a hidden child of the main frame, ready to be
        // added to a new shed.
        EXPECT_EQ(pane->GetParent(), &frame);
        EXPECT_EQ(pane->GetShed(), nullptr);
        EXPECT_FALSE(pane->IsWindowVisible());
    }
    frame.RecalcLayout();
    EXPECT_EQ(RectIn(frame, view).left, 0);
}

TEST_F(DockFarmTest, ASavedArrangementComesBack)
{
    TestFolder folder;
    const CString file = Path(folder, "mode8.layout");
    // The arrangement saved here differs from the default in its tabs, its front pane and a
    // floating frame, so that the load has something to bring back.
    dynamic_cast<LimitShed*>(ShedOf(diary))->Collapse();
    ShedOf(photos)->AddPane(&tags, nullptr, true, true);
    ShedOf(photos)->SetFrontPane(&tags, true);
    frame.farm.FloatPane(&diary, CPoint(420, 90));
    frame.farm.UpdateLayout();
    ASSERT_TRUE(frame.farm.Save(file));

    // Puts the default back first, so the checks after the load cannot pass on what was left from
    // before the save.
    BuildDefault();
    ASSERT_TRUE(frame.farm.Load(file));
    ASSERT_NE(photos.GetShed(), nullptr);
    EXPECT_EQ(photos.GetShed(), tags.GetShed());
    EXPECT_EQ(photos.GetShed()->GetFrontPane(), &tags);
    ASSERT_EQ(frame.farm.GetFloatingFrames().size(), 1u);
    LimitFrame* floating = frame.farm.GetFloatingFrames().front();
    EXPECT_EQ(diary.GetShed()->GetField(), floating->GetField());
    RECT r;
    floating->GetWindowRect(&r);
    EXPECT_EQ(r.left, 420);
    EXPECT_EQ(r.top, 90);
}

TEST_F(DockFarmTest, AnArrangementThatDoesNotFitIsRefusedAndChangesNothing)
{
    TestFolder folder;
    // A shed line holds the expanded flag, the height, the front pane's id and then the ids of its
    // panes: "shed 1 200 363 363 272" is an expanded shed, 200 high, with 363 in front of 272. A
    // file has to place all three registered panes and no others, and the field it names must
    // exist. The damaged text starts with a good shed line, to show that a valid beginning is not
    // applied before the rest has been read.
    struct Case {
        const char* name;
        const char* text; // nullptr: no file at all
    } cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"damaged", "LumivaultDockLayout 1\nfixed 0\nshed 1 200 363 363 272\nshed x\n"},
        {"pane missing", "LumivaultDockLayout 1\nfixed 0\nshed 1 200 363 363 272\n"},
        {"unknown pane", "LumivaultDockLayout 1\nfixed 0\nshed 1 200 363 363 272 360 361\n"},
        {"no such field", "LumivaultDockLayout 1\nfixed 3\nshed 1 200 363 363 272 360\n"},
    };
    // The same shed pointer after each failed load shows that the old arrangement was not taken
    // down.
    Shed* before = ShedOf(photos);
    for (const Case& c : cases) {
        const CString file = Path(folder, c.name);
        if (c.text != nullptr)
            std::ofstream((folder.Path() / c.name).string()) << c.text;
        EXPECT_FALSE(frame.farm.Load(file)) << c.name;
        EXPECT_EQ(ShedOf(photos), before) << c.name;
    }
    EXPECT_FALSE(frame.farm.Load(u""));
    EXPECT_FALSE(frame.farm.Save(u""));
}

TEST(DockLayoutText, RoundTripsAndRefusesMalformedText)
{
    DockLayout layout;
    FieldRecord fixed;
    fixed.sheds.push_back(ShedRecord{false, 180, 272, {363, 272}});
    FieldRecord floating;
    floating.floating = true;
    // The left edge is negative on purpose: a floating frame may stand on a monitor to the left of
    // the main one, so the sign must survive the text form.
    floating.rect = RECT{-30, 40, 250, 400};
    floating.sheds.push_back(ShedRecord{true, 330, 360, {360}});
    layout.fields = {fixed, floating};
    const auto back = ParseDockLayout(FormatDockLayout(layout));
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->fields.size(), 2u);
    EXPECT_FALSE(back->fields[0].sheds[0].expanded);
    EXPECT_EQ(back->fields[0].sheds[0].panes, (std::vector<UINT>{363, 272}));
    EXPECT_EQ(back->fields[1].rect.left, -30);
    EXPECT_EQ(back->fields[1].sheds[0].height, 330);

    // The first three fail on the opening line: no text, a different word, and a version other
    // than 1. The empty rectangle has its right edge at 5, left of its left edge at 10.
    const char* bad[] = {
        "",
        "SomethingElse 1\n",
        "LumivaultDockLayout 2\nfixed 0\n",
        "LumivaultDockLayout 1\nshed 1 200 363 363\n",             // a shed outside a field
        "LumivaultDockLayout 1\nfixed 0\nshed 1 200 272 363\n",    // front not in the shed
        "LumivaultDockLayout 1\nfixed 0\nshed 1 200 363 363 363\n", // a pane twice
        "LumivaultDockLayout 1\nfixed 0\nshed 2 200 363 363\n",    // a flag that is not 0 or 1
        "LumivaultDockLayout 1\nfixed 0\nshed 1 -5 363 363\n",     // negative height
        "LumivaultDockLayout 1\nfloat 10 10 5 5\n",                // empty rectangle
        "LumivaultDockLayout 1\nfloat 0 0 99999999999 10\n",       // coordinate out of range
        "LumivaultDockLayout 1\nfixed 0\nshed 1 200 363 36x3\n",   // not a number
        "LumivaultDockLayout 1\nfixed 0\nbarn 1\n",                // unknown line
    };
    for (const char* text : bad)
        EXPECT_FALSE(ParseDockLayout(text).has_value()) << text;
    EXPECT_FALSE(ParseDockLayout(std::string(kMaxLayoutBytes + 1, ' ')).has_value());
}

// The farm with a second fixed field along the frame's right edge, empty at first.
class DockDragTest : public DockFarmTest {
protected:
    // The test framework constructs the fixture before it calls SetUp, so the flags are in place
    // when the fields are first added. Field 0 stays the left column and field 1 is the right one.
    DockDragTest() { fieldFlags = 0x1001 | CBRS_ALIGN_RIGHT; }

    // A mouse message as the shed gets it while it has the capture: in its client coordinates.
    static void Mouse(Shed* shed, UINT message, CPoint screen, WPARAM keys)
    {
        CPoint client = screen;
        shed->ScreenToClient(&client);
        // MAKELPARAM keeps 16 bits of each coordinate. A point left of or above the shed is
        // negative there and travels as a signed 16-bit value.
        shed->SendMessage(message, keys, MAKELPARAM(client.x, client.y));
    }
    // Where a drag of the pane starts: on its tab, or 30, 10 into its shed's header.
    static CPoint Grip(Pane& pane)
    {
        Shed* shed = pane.GetShed();
        CPoint point(30, 10);
        const auto visible = shed->GetVisiblePanes();
        // Without tabs the loop does not run and the point in the header stands. Tab numbers
        // follow the visible panes, so a hidden pane does not shift them.
        for (int i = 0; shed->IsShowTabs() && i < static_cast<int>(visible.size()); ++i)
            if (visible[static_cast<size_t>(i)] == &pane)
                point = shed->GetTabRect(i).TopLeft() + CPoint(5, 5);
        shed->ClientToScreen(&point);
        return point;
    }
    // Presses the pane's header, moves past the drag threshold and on to `to`, and lets go there.
    static void Drag(Pane& pane, CPoint to, WPARAM keys = 0)
    {
        // The shed is looked up once, before the press. The pane may have another shed by the end
        // of the drag, but the one that was pressed has the capture and gets all four messages.
        Shed* shed = pane.GetShed();
        const CPoint from = Grip(pane);
        Mouse(shed, WM_LBUTTONDOWN, from, MK_LBUTTON | keys);
        Mouse(shed, WM_MOUSEMOVE, from + CPoint(8, 8), MK_LBUTTON | keys);
        Mouse(shed, WM_MOUSEMOVE, to, MK_LBUTTON | keys);
        Mouse(shed, WM_LBUTTONUP, to, keys);
    }
    CRect ScreenRect(CWnd& window)
    {
        CRect r;
        window.GetWindowRect(&r);
        return r;
    }
    std::vector<Shed*> Column() { return frame.farm.GetFixedField(0)->GetRootPaddock()->GetChildren(); }
};

TEST_F(DockDragTest, APaneDraggedToTheRightEdgeDocksThereAndIsSavedThere)
{
    Shed* shed = ShedOf(tags);
    const CPoint from = Grip(tags);
    Mouse(shed, WM_LBUTTONDOWN, from, MK_LBUTTON);
    Mouse(shed, WM_MOUSEMOVE, from + CPoint(8, 8), MK_LBUTTON);
    Mouse(shed, WM_MOUSEMOVE, CPoint(890, 300), MK_LBUTTON);
    RECT tracking;
    ASSERT_TRUE(GetTrackingRect(&tracking)) << "the drag shows where the pane would go";
    // The right field is still empty but would take its full width of 270: 900 - 270 = 630.
    EXPECT_EQ(CRect(tracking), CRect(630, 0, 900, 700)) << "the room the right field takes";
    Mouse(shed, WM_LBUTTONUP, CPoint(890, 300), 0);
    // With a null pointer the call just tells whether a tracking rectangle is showing.
    EXPECT_FALSE(GetTrackingRect(nullptr));
    EXPECT_EQ(::GetCapture(), nullptr);

    Field* right = frame.farm.GetFixedField(1);
    ASSERT_NE(right, nullptr);
    ASSERT_NE(tags.GetShed(), nullptr);
    EXPECT_EQ(tags.GetShed()->GetField(), right);
    EXPECT_TRUE(tags.IsWindowVisible());
    EXPECT_EQ(Column().size(), 2u);
    EXPECT_EQ(RectIn(frame, *right).left, 630);
    // With 270 taken on both sides, the view keeps 900 - 270 - 270 = 360, from 270 to 630.
    EXPECT_EQ(RectIn(frame, view), CRect(270, 0, 630, 700));

    TestFolder folder;
    const CString file = Path(folder, "mode4.layout");
    ASSERT_TRUE(frame.farm.Save(file));
    // The default puts Tags back in the left column, so finding it in field 1 afterwards is the
    // work of the load.
    BuildDefault();
    EXPECT_EQ(tags.GetShed()->GetField(), frame.farm.GetFixedField(0));
    ASSERT_TRUE(frame.farm.Load(file));
    EXPECT_EQ(tags.GetShed()->GetField(), frame.farm.GetFixedField(1));
}

TEST_F(DockDragTest, WhereInTheColumnAPaneLandsFollowsTheDropPoint)
{
    struct Case {
        const char* what;
        Pane* pane;
        Pane* over;
        int down; // from the top of `over`'s shed: its header, or the upper or lower half of its pane
        std::vector<Pane*> column; // front panes of the column's sheds, top to bottom
    };
    // Three equal sheds in 700 pixels are about 230 high, so 10 hits the header, 60 the upper half
    // of the pane and 180 the lower half. In the first case Photos is missing from the expected
    // column because it lies behind Tags in the same shed.
    const Case cases[] = {
        {"on a header: a tab", &tags, &photos, 10, {&tags, &diary}},
        {"upper half: above", &diary, &photos, 60, {&diary, &photos, &tags}},
        {"lower half: below", &photos, &diary, 180, {&tags, &diary, &photos}},
        {"its own single shed: stays", &tags, &tags, 120, {&photos, &tags, &diary}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildDefault();
        Shed* target = c.over->GetShed();
        const CRect r = ScreenRect(*target);
        // Kept for the last case: a pane alone in its shed and dropped on it must keep that very
        // shed, not get a new one in the same place.
        const Shed* before = c.pane->GetShed();
        Drag(*c.pane, CPoint(r.left + 100, r.top + c.down));
        std::vector<Pane*> column;
        for (Shed* shed : Column())
            column.push_back(shed->GetFrontPane());
        EXPECT_EQ(column, c.column);
        EXPECT_TRUE(c.pane->IsWindowVisible());
        if (c.over == c.pane) {
            EXPECT_EQ(c.pane->GetShed(), before);
        }
        // An idle pass between cases lets the farm finish what it puts off until then, as the
        // program's message loop would.
        frame.farm.OnIdle();
    }
    // A tab drop on a collapsed shed opens it, with the dropped pane in front.
    BuildDefault();
    auto* collapsed = dynamic_cast<LimitShed*>(ShedOf(photos));
    ASSERT_NE(collapsed, nullptr);
    collapsed->Collapse();
    // Collapsed, the shed still has its header, and that is where the grip of its single pane
    // lies.
    Drag(tags, Grip(photos));
    EXPECT_EQ(tags.GetShed(), collapsed);
    EXPECT_TRUE(collapsed->IsShowTabs());
    EXPECT_TRUE(collapsed->IsExpanded());
    EXPECT_TRUE(tags.IsWindowVisible());
}

TEST_F(DockDragTest, ControlOrNoTargetFloatsThePaneWhereTheFrameWasDragged)
{
    struct Case {
        const char* what;
        CPoint to;
        // The first point lies over the left column, where a drop without Ctrl would dock the
        // pane. The second lies beyond the frame's right edge at 900.
        WPARAM keys;
    } cases[] = {{"Ctrl over the column", CPoint(100, 300), MK_CONTROL}, {"outside the frame", CPoint(1500, 300), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildDefault();
        // The distance from the shed's corner to the point that was pressed. With a grab of 30, 10
        // a drop at 1500, 300 must put the shed's corner at 1470, 290.
        const CSize grab = Grip(tags) - ScreenRect(*ShedOf(tags)).TopLeft();
        Drag(tags, c.to, c.keys);
        ASSERT_EQ(frame.farm.GetFloatingFrames().size(), 1u);
        LimitFrame* floating = frame.farm.GetFloatingFrames().front();
        EXPECT_EQ(tags.GetShed()->GetField(), floating->GetField());
        EXPECT_EQ(ScreenRect(*tags.GetShed()).TopLeft(), c.to - grab) << "the header stays under the mouse";
        EXPECT_EQ(Column().size(), 2u);
    }
    // Dragged again by its header, the floating pane moves with its frame, then docks as a tab.
    LimitFrame* floating = frame.farm.GetFloatingFrames().front();
    const CSize offset = Grip(tags) - ScreenRect(*tags.GetShed()).TopLeft();
    Drag(tags, CPoint(1200, 200));
    ASSERT_EQ(frame.farm.GetFloatingFrames().size(), 1u);
    // The same frame object shows that the drag moved the window and did not float the pane anew.
    EXPECT_EQ(frame.farm.GetFloatingFrames().front(), floating);
    EXPECT_EQ(ScreenRect(*tags.GetShed()).TopLeft(), CPoint(1200, 200) - offset);
    Drag(tags, Grip(diary));
    EXPECT_EQ(tags.GetShed(), diary.GetShed());
    // The frame's last pane has left it, so the frame is off the list as well.
    EXPECT_TRUE(frame.farm.GetFloatingFrames().empty());
}

TEST_F(DockDragTest, AClickAnEscapeOrALostCaptureMovesNothing)
{
    Shed* shed = ShedOf(tags);
    const CPoint from = Grip(tags);
    // Within the drag threshold a press stays a click.
    Mouse(shed, WM_LBUTTONDOWN, from, MK_LBUTTON);
    // Two pixels across and one down stay below the threshold, while the 8, 8 used by the other
    // drags goes past it.
    Mouse(shed, WM_MOUSEMOVE, from + CPoint(2, 1), MK_LBUTTON);
    EXPECT_FALSE(GetTrackingRect(nullptr));
    Mouse(shed, WM_LBUTTONUP, from + CPoint(2, 1), 0);
    EXPECT_EQ(ShedOf(tags), shed);

    const struct {
        const char* what;
        UINT message;
        WPARAM wParam;
    } endings[] = {{"Escape", WM_KEYDOWN, VK_ESCAPE}, {"capture lost", WM_CANCELMODE, 0}};
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.what);
        Mouse(shed, WM_LBUTTONDOWN, from, MK_LBUTTON);
        Mouse(shed, WM_MOUSEMOVE, CPoint(890, 300), MK_LBUTTON);
        EXPECT_TRUE(GetTrackingRect(nullptr));
        shed->SendMessage(ending.message, ending.wParam, 0);
        EXPECT_FALSE(GetTrackingRect(nullptr));
        EXPECT_EQ(frame.farm.GetDraggedPane(), nullptr);
        // The move and the release after the cancelled drag go to the right edge, where a live
        // drag would dock the pane. They must neither resume the drag nor drop anything.
        Mouse(shed, WM_MOUSEMOVE, CPoint(891, 300), MK_LBUTTON);
        Mouse(shed, WM_LBUTTONUP, CPoint(891, 300), 0);
        EXPECT_EQ(ShedOf(tags), shed);
        EXPECT_EQ(Column().size(), 3u);
    }
    // Escape held while the keys go to another window ends the drag at the next move.
    Mouse(shed, WM_LBUTTONDOWN, from, MK_LBUTTON);
    Mouse(shed, WM_MOUSEMOVE, CPoint(890, 300), MK_LBUTTON);
    // This sets the key's state without sending the shed a key message, so the drag has to check
    // the state itself when the mouse moves. The state is cleared again so that it does not end
    // later drags.
    SetKeyDown(VK_ESCAPE, true);
    Mouse(shed, WM_MOUSEMOVE, CPoint(891, 300), MK_LBUTTON);
    SetKeyDown(VK_ESCAPE, false);
    EXPECT_FALSE(GetTrackingRect(nullptr));
    Mouse(shed, WM_LBUTTONUP, CPoint(891, 300), 0);
    EXPECT_EQ(ShedOf(tags), shed);
}

// A shed whose tooltip says what a click on the header would do, as programs give theirs.
class TipShed : public LimitShed {
public:
    CString GetTooltipText(Pane* pane) const override
    {
        // Without a pane the text is empty. Otherwise the word follows the shed's state at the
        // moment of the call, so the text has to be asked for again after a collapse or expand.
        return pane == nullptr ? CString() : CString(IsExpanded() ? u"Collapse " : u"Expand ") + pane->GetTitle();
    }
};

class TipFarm : public LimitFarm {
public:
    using LimitFarm::LimitFarm;
    // Sheds made through the farm get the tooltip text above, because the farm's own virtual
    // function creates them.
    Shed* CreateShed() override { return new TipShed; }
};

TEST_F(DockFarmTest, EachShedTabHasATooltipWithItsPanesText)
{
    Shed* shed = ShedOf(photos);
    shed->AddPane(&tags, nullptr, true, true);
    frame.farm.UpdateLayout();
    CToolTipCtrl& tip = shed->GetToolTip();
    ASSERT_NE(tip.m_hWnd, nullptr);
    EXPECT_EQ(tip.GetToolCount(), 2);
    const CString titles[] = {u"Photos", u"Tags"};
    for (int i = 0; i < 2; ++i) {
        CString text;
        // Tool ids count from 1 and tabs from 0, so the tool with id i + 1 belongs to tab i.
        tip.GetText(text, shed, static_cast<UINT_PTR>(i + 1));
        EXPECT_EQ(text, titles[i]);
        TOOLINFO info;
        ASSERT_TRUE(tip.GetToolInfo(info, shed, static_cast<UINT_PTR>(i + 1)));
        // The tool's area has to follow the tab when the layout changes, or the tip would show
        // over the wrong pane's tab.
        EXPECT_EQ(CRect(info.rect), shed->GetTabRect(i));
    }
    // A single pane's tip covers the header, short of the expand button.
    CString text;
    ShedOf(diary)->GetToolTip().GetText(text, ShedOf(diary), 1);
    EXPECT_EQ(text, CString(u"Diary"));
    EXPECT_EQ(ShedOf(diary)->GetToolTip().GetToolCount(), 1);
}

TEST(DockFarmToolTips, AProgramsShedTextFollowsTheShedsState)
{
    // The farm's type is fixed by the frame's template argument, so this test builds its own frame
    // instead of using the fixture.
    TestSupport::FarmFrame<TipFarm> frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"Frame", WS_OVERLAPPEDWINDOW, 0, 0, 900, 700, nullptr,
                               nullptr));
    LimitPane pane{272, 0, CSize(250, 100), CSize(250, 160), CSize(250, 160)};
    ASSERT_TRUE(pane.Create(&frame));
    pane.SetWindowText(u"Tags");
    frame.farm.RegisterPane(&pane);
    frame.farm.AddFields(0x1001);
    Shed* shed = frame.farm.CreateShed();
    frame.farm.GetFixedField(0)->GetRootPaddock()->AddChild(shed, nullptr, CSize(250, 200), false);
    shed->AddPane(&pane, nullptr, true, true);
    frame.farm.UpdateLayout();
    frame.RecalcLayout();
    CString text;
    shed->GetToolTip().GetText(text, shed, 1);
    EXPECT_EQ(text, CString(u"Collapse Tags"));
    dynamic_cast<LimitShed*>(shed)->Collapse();
    // No layout update is called between the collapse and this read: the text must be current as
    // soon as the shed's state changes.
    shed->GetToolTip().GetText(text, shed, 1);
    EXPECT_EQ(text, CString(u"Expand Tags"));
    // As in the fixture, the pane leaves its shed before the frame's window goes.
    frame.farm.InitFields();
    frame.DestroyWindow();
}

} // namespace
