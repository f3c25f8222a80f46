// What the folder tree and the date navigator decide alike through their common base, run as one
// table against each tree: the keys that walk the shown rows, what a press and a release on a
// row's parts select, open and close, the double click, the wheel and the scroll bar, and
// scrolling a row into view.
#include <gtest/gtest.h>

#include <QCursor>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Input.h"
#include "src/document/CmdStack.h"
#include "src/frame/trees/FolderTreeCtrl.h"
#include "src/frame/trees/TimelineDateCtrl.h"
#include "src/views/folder/FolderMode.h"
#include "src/views/timeline/TimelineMode.h"
#include "tests/src/views/SectionedModeFixture.h"

namespace {

using ViewTests::ItemFacts;

// Rows by the part they play in the table: a row P with two children P1 and P2, the row Q shown
// after P's children with a child of its own, and the first and last top-level rows.
enum class Role { None, P, P1, P2, Q, First, Last };

// An enum class has no stream output of its own, so the failure messages need this. The switch has
// no default, which lets a compiler warn when a role is added without a name.
const char* NameOf(Role role)
{
    switch (role) {
    case Role::None: return "none";
    case Role::P: return "P";
    case Role::P1: return "P1";
    case Role::P2: return "P2";
    case Role::Q: return "Q";
    case Role::First: return "first";
    case Role::Last: return "last";
    }
    return "?";
}

// A tree in a pane over the album view, driven through the input queue as a user drives it.
template <class Tree, class Mode, int Id>
class TreeSide : public ViewTests::SectionedModeTest<Mode, Id> {
protected:
    using Base = ViewTests::SectionedModeTest<Mode, Id>;
    void SetUp() override
    {
        Base::SetUp();
        m_app.AttachCurrentThread();
        ASSERT_TRUE(m_main.CreateEx(0, AfxRegisterWndClass(0), u"Main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr,
                                    nullptr));
        ASSERT_TRUE(m_pane.CreateEx(0, AfxRegisterWndClass(0), u"Pane", WS_POPUP | WS_VISIBLE, 0, 0, 700, 900,
                                    nullptr, nullptr));
        m_app.m_pMainWnd = &m_main;
    }
    void TearDown() override
    {
        // Lets the button go in case a test ended while it was held. The tree's window is then
        // destroyed before m_pane, its parent, and the base fixture closes last, the reverse of
        // SetUp.
        SetKeyDown(VK_LBUTTON, false);
        if (m_tree && m_tree->GetSafeHwnd() != nullptr)
            m_tree->DestroyWindow();
        m_tree.reset();
        m_app.m_pMainWnd = nullptr;
        m_main.DestroyWindow();
        m_pane.DestroyWindow();
        Base::TearDown();
    }
    // Call it after the items are in the album and before the tree is filled: Shown brings up the
    // view, and both trees take their rows from that view's mode.
    void CreateTree(CSize size)
    {
        // The base class depends on the template parameters, so inherited names need this-> or the
        // compiler does not look for them there.
        this->Shown();
        m_tree = std::make_unique<Tree>();
        ASSERT_TRUE(m_tree->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, size.cx, size.cy}, &m_pane,
                                   Tree::ControlId));
    }

public:
    // The flags become wParam: button flags for a mouse message, the virtual key for WM_KEYDOWN.
    // The message goes through the queue and is pumped before the return, so a test can check the
    // outcome straight away.
    void Input(UINT message, CPoint client, WPARAM flags = 0)
    {
        MSG msg{};
        msg.hwnd = m_tree->GetSafeHwnd();
        msg.message = message;
        msg.wParam = flags;
        msg.lParam = message == WM_KEYDOWN ? 0 : MAKELPARAM(client.x, client.y);
        msg.time = static_cast<DWORD>(this->m_now);
        POINT screen = client;
        ::ClientToScreen(m_tree->GetSafeHwnd(), &screen);
        msg.pt = screen;
        // The tracker's polls read the pointer where the input put it.
        QCursor::setPos(screen.x, screen.y);
        PostInputMessage(msg);
        ViewTests::Pump();
    }
    // The clock ends up past the double-click time, so two calls in a row on one spot are two
    // single clicks.
    void ClickAt(CPoint point)
    {
        Input(WM_MOUSEMOVE, point);
        Input(WM_LBUTTONDOWN, point, MK_LBUTTON);
        Input(WM_LBUTTONUP, point);
        this->Advance(GetDoubleClickTime() + 1);
    }
    // The point is not part of a key message, but the cursor still moves to the tree's top left
    // corner.
    void Key(UINT key) { Input(WM_KEYDOWN, CPoint(0, 0), key); }
    // Client points of a shown row's parts.
    template <class Part>
    CPoint Centre(typename Tree::RowType* row, Part part)
    {
        // The two trees have different row types and part methods, so the method pointer's type is
        // left to the compiler. The method gives a rectangle relative to the row, which the lines
        // below move to the row's place in the window. A hidden row has no usable place, so open
        // its parents first.
        CRect rect;
        (m_tree.get()->*part)(row, rect);
        const CRect client = m_tree->LogicalToClient(row->GetRect());
        rect.OffsetRect(client.left, client.top);
        return rect.CenterPoint();
    }

    CWinApp m_app{u"Lumivault"};
    CWnd m_main;
    CWnd m_pane;
    std::unique_ptr<Tree> m_tree;
};

// Folders /p/a/x, /p/a/y and /p/b/z: P is /p/a, Q is /p/b.
class FolderSide : public TreeSide<FolderTreeCtrl, FolderMode, ViewModeId::Folder> {
public:
    using Row = FolderTreeCtrlItem;
    // The tree is 850 pixels high, which leaves free space under the few rows for the click on
    // empty space, and it still fits the pane's 900.
    void Show()
    {
        std::vector<ItemFacts> items;
        for (const char* path : {"/p/a/x/1.jpeg", "/p/a/y/1.jpeg", "/p/b/z/1.jpeg"}) {
            ItemFacts facts;
            facts.path = CString(path);
            items.push_back(facts);
        }
        AddAlbum(items);
        CreateTree(CSize(300, 850));
        m_tree->PopulateFromFolderMode();
        ViewTests::Pump();
    }
    // Goes through the mode's folder hierarchy, because the tree finds a row by its folder and not
    // by a path. A path without a folder gives null.
    Row* Named(const CString& path)
    {
        AlbumItemFolderTree* hierarchy = m_tree->GetFolderMode()->GetHierarchy();
        AlbumItemFolderTreeItem* folder = hierarchy->FindFolder(hierarchy->GetMyComputer(), path);
        return folder != nullptr ? m_tree->FindItem(folder) : nullptr;
    }
    // Looks the row up afresh on each call. The first and last rows come from the tree's root
    // items, so they need not be P or Q here, as they are in the date navigator.
    Row* At(Role role)
    {
        switch (role) {
        case Role::P: return Named(u"/p/a");
        case Role::P1: return Named(u"/p/a/x");
        case Role::P2: return Named(u"/p/a/y");
        case Role::Q: return Named(u"/p/b");
        case Role::First: return m_tree->GetRootItems().front();
        case Role::Last: return m_tree->GetRootItems().back();
        case Role::None: break;
        }
        return nullptr;
    }
    // P open with every row above it, its children closed.
    void OpenP()
    {
        // Collects P and its ancestors by walking up, inserting each at the front, so the loop
        // below opens them from the root down. Opening a row that is open already does no harm,
        // which lets a test call this before each case.
        std::vector<Row*> chain;
        for (Row* at = At(Role::P); at != nullptr; at = at->GetParent())
            chain.insert(chain.begin(), at);
        for (Row* at : chain)
            m_tree->Expand(at);
    }
    // Forty folders side by side, all shown, in a tree of the size.
    void ShowMany(CSize size)
    {
        std::vector<ItemFacts> items;
        for (int i = 0; i < 40; ++i) {
            ItemFacts facts;
            // Starting at 100 gives f100 to f139, all with three digits, so ordering by name and
            // ordering by number agree.
            facts.path = CString(("/many/f" + std::to_string(100 + i) + "/a.jpeg").c_str());
            items.push_back(facts);
        }
        AddAlbum(items);
        CreateTree(size);
        m_tree->PopulateFromFolderMode();
        std::vector<Row*> chain;
        // Opens /many and the rows above it. Without that the forty folders would stay hidden and
        // there would be nothing to scroll.
        for (Row* at = Named(u"/many"); at != nullptr; at = at->GetParent())
            chain.insert(chain.begin(), at);
        for (Row* at : chain)
            m_tree->Expand(at);
        ViewTests::Pump();
    }
    // The trees name this query differently; this and the methods below give the shared tests one
    // name for both.
    Row* LastShown() { return m_tree->GetLastVisibleItem(); }
    CPoint LabelCentre(Row* row) { return Centre(row, &FolderTreeCtrl::GetNameRect); }
    CPoint ExpandCentre(Row* row) { return Centre(row, &FolderTreeCtrl::GetExpandGlyphRect); }
    CPoint CollapseCentre(Row* row) { return Centre(row, &FolderTreeCtrl::GetCollapseGlyphRect); }
};

// Items on 5 March and 1 May 2009 and 1 January 2010: P is 2009, Q is 2010.
class TimelineSide : public TreeSide<TimelineDateCtrl, TimelineMode, ViewModeId::Timeline> {
public:
    using Row = TimelineDateCtrlItem;
    void Show()
    {
        const auto on = [](int year, int month, int day) {
            ItemFacts facts;
            facts.date = COleDateTime(year, month, day, 12, 0, 0);
            return facts;
        };
        // 2009 gets two months, for P1 and P2, and 2010 gets one, so that Q has something to open
        // and its expand glyph can be tested.
        AddAlbum({on(2009, 3, 5), on(2009, 5, 1), on(2010, 1, 1)});
        CreateTree(CSize(300, 850));
        m_tree->FillFromActiveMode();
        ViewTests::Pump();
    }
    Row* At(Role role)
    {
        // 2009 has to be in the album, because P1 and P2 are looked up through it without a check.
        // ShowMany also uses 2009, so First can be asked for there too.
        TimelineDateCtrlItem* year = m_tree->FindYear(2009);
        switch (role) {
        case Role::P: return year;
        // Months are found by their first day at midnight, whatever day the items in them fall on.
        case Role::P1: return year->FindChild(COleDateTime(2009, 3, 1, 0, 0, 0));
        case Role::P2: return year->FindChild(COleDateTime(2009, 5, 1, 0, 0, 0));
        case Role::Q: return m_tree->FindYear(2010);
        case Role::First: return m_tree->GetYear(0);
        case Role::Last: return m_tree->GetYear(m_tree->GetYearCount() - 1);
        case Role::None: break;
        }
        return nullptr;
    }
    // Years are top-level rows, so there is nothing above P to open first.
    void OpenP() { m_tree->Expand(At(Role::P)); }
    // Every day of February 2009, all shown, in a tree of the size.
    void ShowMany(CSize size)
    {
        // With the year and the month this makes 30 rows, enough to overflow the low pane of the
        // scrolling tests.
        std::vector<ItemFacts> items;
        for (int day = 1; day <= 28; ++day) {
            ItemFacts facts;
            facts.date = COleDateTime(2009, 2, day, 12, 0, 0);
            items.push_back(facts);
        }
        AddAlbum(items);
        CreateTree(size);
        m_tree->FillFromActiveMode();
        m_tree->ExpandAll();
        ViewTests::Pump();
    }
    Row* LastShown() { return m_tree->GetLastShownItem(); }
    CPoint LabelCentre(Row* row) { return Centre(row, &TimelineDateCtrl::GetLabelRect); }
    CPoint ExpandCentre(Row* row) { return Centre(row, &TimelineDateCtrl::GetExpandImageRect); }
    CPoint CollapseCentre(Row* row) { return Centre(row, &TimelineDateCtrl::GetCollapseImageRect); }
};

// The test class derives from the side it runs against, so the tests reach At, OpenP, ClickAt and
// the rest through this. Row types differ between the sides, hence auto* for rows in the tests.
template <class Side>
class TreeRowCtrlTest : public Side {};

using Sides = ::testing::Types<FolderSide, TimelineSide>;
// Each test below runs one time per side, so an expected value has to hold for both trees or be
// computed from the tree itself.
TYPED_TEST_SUITE(TreeRowCtrlTest, Sides);

TYPED_TEST(TreeRowCtrlTest, KeysWalkTheShownRowsOpeningAndClosingBeforeTheyMove)
{
    this->Show();
    // The state of P decides several cases. Up from Q reaches P2 while P is open, but P itself
    // once P is closed. Left on the open P closes it and Right on the closed P opens it, both
    // without moving; Right on the open P moves to P1. VK_F2 stands for a key that moves nothing.
    struct Case {
        Role from;
        UINT key;
        Role to;
        BOOL closedBefore; // P closed before the key
        BOOL openAfter;    // P open after it
    };
    for (const Case& c : {
             Case{Role::None, VK_UP, Role::First, FALSE, TRUE},
             Case{Role::None, VK_DOWN, Role::First, FALSE, TRUE},
             Case{Role::P1, VK_DOWN, Role::P2, FALSE, TRUE},
             Case{Role::P2, VK_DOWN, Role::Q, FALSE, TRUE},
             Case{Role::Q, VK_UP, Role::P2, FALSE, TRUE},
             Case{Role::P1, VK_UP, Role::P, FALSE, TRUE},
             Case{Role::P2, VK_LEFT, Role::P1, FALSE, TRUE},
             Case{Role::P1, VK_LEFT, Role::P, FALSE, TRUE},
             Case{Role::P, VK_LEFT, Role::P, FALSE, FALSE},
             Case{Role::P, VK_RIGHT, Role::P1, FALSE, TRUE},
             Case{Role::P, VK_RIGHT, Role::P, TRUE, TRUE},
             Case{Role::Q, VK_UP, Role::P, TRUE, FALSE},
             Case{Role::P, VK_DOWN, Role::Q, TRUE, FALSE},
             Case{Role::P2, VK_END, Role::Last, FALSE, TRUE},
             Case{Role::P2, VK_HOME, Role::First, FALSE, TRUE},
             Case{Role::Q, VK_F2, Role::Q, FALSE, TRUE},
         }) {
        // Puts the tree back first, since a case such as Left on P leaves it closed. Closing P
        // comes before the selection is set, so the collapse cannot move the selection that the
        // key starts from.
        this->OpenP();
        if (c.closedBefore)
            this->m_tree->Collapse(this->At(Role::P));
        // For Role::None, At gives null, so the case starts with nothing selected.
        this->m_tree->SetSelection(this->At(c.from));
        this->Key(c.key);
        EXPECT_EQ(this->m_tree->GetSelectedItem(), this->At(c.to)) << NameOf(c.from) << " key " << c.key;
        // Checked in each case, so a key that moves correctly but opens or closes P on the way
        // fails as well.
        EXPECT_EQ(this->At(Role::P)->IsExpanded(), c.openAfter) << NameOf(c.from) << " key " << c.key;
    }
}

TYPED_TEST(TreeRowCtrlTest, APressSelectsTheRowAGlyphKeepsTheSelectionAndEmptySpaceClearsIt)
{
    this->Show();
    this->OpenP();
    auto* q = this->At(Role::Q);
    // Clears what opening P may have sent, so the count below belongs to the click alone.
    this->m_hints.hints.clear();
    this->ClickAt(this->LabelCentre(q));
    EXPECT_EQ(this->m_tree->GetSelectedItem(), q);
    EXPECT_EQ(this->m_document.GetUndoStack()->GetCount(), 0) << "a selection is no undo step";
    // Compares how many hints were sent and not which, because the ids belong to the particular
    // tree.
    EXPECT_EQ(this->SentIds().size(), 2u) << "the selection and the scroll into view are announced";

    auto* p = this->At(Role::P);
    // The expand glyph is clicked next, and that proves something only if Q is closed at this
    // point.
    ASSERT_FALSE(q->IsExpanded());
    this->ClickAt(this->ExpandCentre(q));
    EXPECT_TRUE(q->IsExpanded());
    EXPECT_EQ(this->m_tree->GetSelectedItem(), q);
    // Closing P moves Q's row up, but the selection belongs to the row and not to its place, so Q
    // stays selected.
    this->ClickAt(this->CollapseCentre(p));
    EXPECT_FALSE(p->IsExpanded());
    EXPECT_EQ(this->m_tree->GetSelectedItem(), q) << "a glyph keeps the selection";

    // Near the bottom of the 850-pixel tree. The assertion below makes sure no row reaches that
    // far, so the click really lands on empty space.
    const CPoint empty(40, 840);
    ASSERT_EQ(this->m_tree->HitTestItem(empty), nullptr);
    this->ClickAt(empty);
    EXPECT_EQ(this->m_tree->GetSelectedItem(), nullptr);
}

TYPED_TEST(TreeRowCtrlTest, AGlyphOpensOnlyWhenPressedAndReleasedOnIt)
{
    this->Show();
    this->OpenP();
    auto* q = this->At(Role::Q);
    // Taken one time and used for all three tries: the first two leave the rows as they are, so
    // the glyph does not move.
    const CPoint glyph = this->ExpandCentre(q);
    this->Input(WM_MOUSEMOVE, glyph);
    this->Input(WM_LBUTTONDOWN, glyph, MK_LBUTTON);
    // Sets the key state to match the drag, because MK_LBUTTON in a message does not change it. It
    // is cleared again before the button-up message is sent.
    SetKeyDown(VK_LBUTTON, true);
    const CPoint elsewhere = this->LabelCentre(this->At(Role::P));
    this->Input(WM_MOUSEMOVE, elsewhere, MK_LBUTTON);
    SetKeyDown(VK_LBUTTON, false);
    this->Input(WM_LBUTTONUP, elsewhere);
    this->Advance(GetDoubleClickTime() + 1);
    EXPECT_FALSE(q->IsExpanded()) << "released off the glyph";

    // Pressed off the glyph and released on it opens nothing either.
    this->Input(WM_MOUSEMOVE, elsewhere);
    this->Input(WM_LBUTTONDOWN, elsewhere, MK_LBUTTON);
    SetKeyDown(VK_LBUTTON, true);
    this->Input(WM_MOUSEMOVE, glyph, MK_LBUTTON);
    SetKeyDown(VK_LBUTTON, false);
    this->Input(WM_LBUTTONUP, glyph);
    this->Advance(GetDoubleClickTime() + 1);
    EXPECT_FALSE(q->IsExpanded()) << "pressed off the glyph";

    // Also the control for the two tries above: the point does lie on the glyph, so Q stayed
    // closed because of the rule and not because of a miss.
    this->ClickAt(glyph);
    EXPECT_TRUE(q->IsExpanded());
}

TYPED_TEST(TreeRowCtrlTest, ADoubleClickOpensAClosedRowAndClosesAnOpenOne)
{
    this->Show();
    this->OpenP();
    auto* q = this->At(Role::Q);
    // The first pass finds Q closed and opens it; the second finds it open and closes it.
    for (const BOOL openAfter : {TRUE, FALSE}) {
        const CPoint label = this->LabelCentre(q);
        this->Input(WM_MOUSEMOVE, label);
        // Sends the double-click message itself, so the result does not depend on the timing of
        // two separate presses.
        this->Input(WM_LBUTTONDBLCLK, label, MK_LBUTTON);
        this->Input(WM_LBUTTONUP, label);
        this->Advance(GetDoubleClickTime() + 1);
        EXPECT_EQ(q->IsExpanded(), openAfter);
    }
}

TYPED_TEST(TreeRowCtrlTest, TheWheelAndTheScrollBarMoveByRowsAndPagesWithinTheContent)
{
    this->ShowMany(CSize(300, 100));
    const HWND window = this->m_tree->GetSafeHwnd();
    // Without a vertical bar the scroll numbers read below would say nothing, so the test stops
    // here.
    ASSERT_NE(this->m_tree->GetStyle() & WS_VSCROLL, 0u);
    SCROLLINFO info{};
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(window, SB_VERT, &info));
    const int page = static_cast<int>(info.nPage);
    // The largest position a scroll bar reaches is its maximum less the page plus one. A range of
    // 0 to 689 with a page of 100 ends at 590.
    const int last = info.nMax - page + 1;
    // Measured from the tree, so one table of positions fits both trees whatever their row height.
    const int row = this->m_tree->GetRowHeight() + this->m_tree->GetRowGap();
    enum class Through { Wheel, Bar };
    // Three wheel turns of -40 make -120 and move one row; the next -120 moves to two. Then 40 is
    // too little, and 80 more completes 120 and goes back to one. 240 would go up two rows but
    // stops at 0, and 120 leaves it there.
    struct Case {
        Through through;
        int value; // the wheel's delta or the bar's request
        int position;
    };
    // Thirds of a notch add up to a row, turning back starts afresh, and nothing passes either end.
    for (const Case& c : {Case{Through::Wheel, -40, 0}, Case{Through::Wheel, -40, 0}, Case{Through::Wheel, -40, row},
                          Case{Through::Wheel, -120, 2 * row}, Case{Through::Wheel, 40, 2 * row},
                          Case{Through::Wheel, 80, row}, Case{Through::Wheel, 240, 0}, Case{Through::Wheel, 120, 0},
                          Case{Through::Bar, SB_LINEDOWN, row}, Case{Through::Bar, SB_PAGEDOWN, row + page},
                          Case{Through::Bar, SB_PAGEUP, row}, Case{Through::Bar, SB_BOTTOM, last},
                          Case{Through::Bar, SB_LINEDOWN, last}, Case{Through::Bar, SB_ENDSCROLL, last},
                          Case{Through::Bar, SB_TOP, 0}, Case{Through::Bar, SB_LINEUP, 0}}) {
        if (c.through == Through::Wheel) {
            // The wheel message takes a screen point, so the point inside the tree is converted
            // before it is packed.
            CPoint screen(50, 50);
            this->m_tree->ClientToScreen(&screen);
            this->m_tree->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.value)),
                                      MAKELPARAM(screen.x, screen.y));
        } else {
            // The bar's steps are a row for a line and the visible height for a page, so a page
            // down from one row gives row + page. A line down at the end and a line up at the
            // start stay put, and SB_ENDSCROLL moves nothing.
            this->m_tree->SendMessage(WM_VSCROLL, static_cast<WPARAM>(c.value), 0);
        }
        // Positions build on one another through the table, so after one failure the later ones
        // may fail as well.
        EXPECT_EQ(GetScrollPos(window, SB_VERT), c.position)
            << (c.through == Through::Wheel ? "wheel " : "bar ") << c.value;
    }
}

TYPED_TEST(TreeRowCtrlTest, ARowScrolledIntoViewMovesTheLeastAndTheStillPointerHitsWhatMovedUnderIt)
{
    this->ShowMany(CSize(300, 100));
    const HWND window = this->m_tree->GetSafeHwnd();
    CRect client;
    this->m_tree->GetClientRect(&client);
    auto* last = this->LastShown();
    this->m_tree->EnsureVisible(last);
    // Coming from below, the row stops as soon as it is whole, with its bottom on the window's
    // edge; a larger scroll would put it higher.
    EXPECT_EQ(this->m_tree->LogicalToClient(last->GetRect()).bottom, client.bottom) << "from below: to the bottom";
    const int bottom = GetScrollPos(window, SB_VERT);
    this->m_tree->EnsureVisible(last);
    // A second call for a row that is already whole must not shift the view, or walking with the
    // keys would make it jump.
    EXPECT_EQ(GetScrollPos(window, SB_VERT), bottom) << "a row in view stays";
    auto* first = this->At(Role::First);
    this->m_tree->EnsureVisible(first);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 0) << "from above: to the top";

    // One line down under a still pointer: the tracker reports the row that came under it.
    const CPoint still(50, 5);
    // Leaves the cursor over the top row and gives the tracker its first hit. No input follows, so
    // a later change of that hit has to come from the scrolling.
    this->Input(WM_MOUSEMOVE, still);
    auto* before = this->m_tree->GetHitTracker()->GetItem();
    // Fatal, because the comparison after the scroll means something only if the tracker and the
    // hit test agreed before it.
    ASSERT_EQ(before, this->m_tree->HitTestItem(still));
    this->m_tree->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_NE(this->m_tree->GetHitTracker()->GetItem(), before);
    EXPECT_EQ(this->m_tree->GetHitTracker()->GetItem(), this->m_tree->HitTestItem(still));
    // Scrolling down shifts y alone: after a line of 23 pixels the client point (50, 5) would be
    // (50, 28) in the content.
    EXPECT_EQ(this->m_tree->ClientToLogical(still), CPoint(still.x, still.y + GetScrollPos(window, SB_VERT)));
}

} // namespace
