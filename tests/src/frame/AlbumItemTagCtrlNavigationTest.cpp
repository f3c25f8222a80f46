// The tag tree's selection and scrolling through the row commands, the scroll codes, the wheel,
// the keys, and the tree-wide operations: rebuilding, removing rows, expanding and collapsing,
// the kept expanded state.
#include "tests/src/frame/TagTreeFixture.h"

#include "platform/uihost/host/Input.h"
#include "src/document/CmdStack.h"
#include "src/frame/MainFrame.h"
#include "src/frame/trees/AlbumItemTagCtrlHitTestTracker.h"
#include "src/settings/CurrentUser.h"
#include "src/tags/SmartRatingTag.h"
#include "src/views/AlbumViews.h"

namespace TagTreeTests {
namespace {

// The tests here share one pattern: put tags in the album, build the tree with MakeTree, act on it
// through a command, a message or a direct call, then compare the scroll position, the selection,
// the recorded hints or the shown names. Hints pile up in m_target, so a test that checks them
// clears them just before the step it measures.
class TagTreeNavigationTest : public TagTreeTest {
protected:
    // Twenty tags, tag00 to tag19, in a tree 100 pixels high.
    void TwentyTags()
    {
        // The padding zero makes name order equal creation order: names sort character by
        // character, so a plain "tag10" would come before "tag2". Tests rely on this when they
        // take m_tags[i] to be row i + 1, with Unassigned as row 0.
        for (int i = 0; i < 20; ++i)
            m_tags.push_back(Tag(CString::FromUtf8((i < 10 ? "tag0" : "tag") + std::to_string(i))));
        // The 21 rows need 20 * 23 + 22 = 482 pixels, far more than 100, so the vertical bar is
        // there.
        MakeTree(200, 100);
    }
    int Top() const { return GetScrollPos(m_tree->GetSafeHwnd(), SB_VERT); }
    SCROLLINFO Info() const
    {
        // GetScrollInfo needs the structure's size and the mask filled in beforehand; SIF_ALL asks
        // for range, page, position and track position together.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL};
        GetScrollInfo(m_tree->GetSafeHwnd(), SB_VERT, &info);
        return info;
    }
    int UndoCount() { return m_document.GetUndoStack(FALSE)->GetCount(); }

    // Filled by TwentyTags in creation order and empty in tests that don't call it.
    std::vector<AlbumItemTag*> m_tags;
};

TEST_F(TagTreeNavigationTest, ASelectionWithoutARowClearsItAndStillSendsItsHint)
{
    TwentyTags();
    m_tree->SelectRow(Row(m_tags[3]));
    EXPECT_EQ(m_tree->GetSelectedNode(), Row(m_tags[3]));
    // Selecting the row above may have recorded hints of its own; dropping them leaves just those
    // of the command under test.
    m_target.hints.clear();
    Kernel::CPtr<CmdAlbumItemTagCtrlSelection> none =
        new CmdAlbumItemTagCtrlSelection(113, FALSE, m_tree.get(), nullptr);
    none->Do();
    EXPECT_EQ(m_tree->GetSelectedNode(), nullptr);
    // An assertion rather than an expectation, because Last() below needs at least one recorded
    // hint.
    ASSERT_EQ(TargetHintIds(), std::vector<int>{HintTagCtrlSelection});
    EXPECT_EQ(m_target.Last().row, nullptr);
    EXPECT_EQ(m_target.Last().receivers, HintReceiverTags);
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(TagTreeNavigationTest, EnsureVisibleScrollsTheLeastAndSendsItsHintEvenWhenNothingMoves)
{
    TwentyTags();
    ASSERT_TRUE(m_tree->HasVertScrollBar());
    struct Case {
        const char* name;
        int row;
        int top;
    };
    // Rows are 22 pixels and one apart; the client area is 100 pixels high.
    const Case cases[] = {
        {"a visible row", 1, 0},
        {"a row below: its bottom at the bottom", 10, 10 * 23 + 22 - 100},
        {"a row above: its top at the top", 5, 5 * 23},
        {"already shown at the top", 5, 5 * 23},
    };
    // The cases depend on their order, since each starts at the position the one before left. Row
    // 10 covers 230 to 252, so the view moves from 0 to 152. Row 5 covers 115 to 137, which now
    // lies above the view, so its top goes to 115, and asking again moves nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_target.hints.clear();
        // Row numbers count Unassigned as 0, so row 10 is m_tags[9].
        AlbumItemTagCtrlItem* row = c.row == 0 ? Row(m_unassigned) : Row(m_tags[c.row - 1]);
        Kernel::CPtr<CmdAlbumItemTagCtrlEnsureVisible> show =
            new CmdAlbumItemTagCtrlEnsureVisible(315, FALSE, m_tree.get(), row);
        show->Do();
        EXPECT_EQ(Top(), c.top);
        ASSERT_EQ(TargetHintIds(), std::vector<int>{HintTagCtrlEnsureVisible});
        EXPECT_EQ(m_target.Last().row, row);
    }
}

TEST_F(TagTreeNavigationTest, ARowTallerThanTheViewIsShownFromItsTop)
{
    TwentyTags();
    m_tree->MoveWindow(0, 0, 200, 15);
    ASSERT_TRUE(m_tree->HasVertScrollBar());
    SetScrollPos(m_tree->GetSafeHwnd(), SB_VERT, 5 * 23 + 3, TRUE);
    // The row covers 115 to 137 and the view 118 to 133, so the row sticks out at both ends. The
    // top decides: the view goes back to 115 instead of on to 122, where the row's bottom would
    // fit.
    m_tree->EnsureItemVisible(Row(m_tags[4]));
    EXPECT_EQ(Top(), 5 * 23);
    SetScrollPos(m_tree->GetSafeHwnd(), SB_VERT, 0, TRUE);
    m_tree->EnsureItemVisible(Row(m_tags[4]));
    EXPECT_EQ(Top(), 5 * 23 + 22 - 15) << "below the view the row's bottom comes to the bottom";
}

TEST_F(TagTreeNavigationTest, ScrollCodesMoveByLinesAndPagesAndStopAtTheEnds)
{
    TwentyTags();
    const SCROLLINFO info = Info();
    // The end position the tree has to stop at, taken from its own range and page, so the cases
    // hold whatever the exact content height is.
    const int last = info.nMax - static_cast<int>(info.nPage);
    // The fixed cases reach at most 150, apart from the thumb at 10000. With the end beyond 200
    // they can't be cut short by it, and only the cases written for the end meet it.
    ASSERT_GT(last, 200);
    struct Case {
        const char* name;
        int from;
        UINT code;
        int track;
        int to;
    };
    // A line is one row with its gap, 23 pixels, and a page is the 100 pixels of the view. So 50
    // goes to 27 or 73 by a line and to 150 by a page, while 10 less a line would be negative and
    // stops at 0.
    const Case cases[] = {
        {"line up from less than a line", 10, SB_LINEUP, 0, 0},
        {"line up", 50, SB_LINEUP, 0, 27},
        {"line down", 50, SB_LINEDOWN, 0, 73},
        {"line down near the end", last - 5, SB_LINEDOWN, 0, last},
        {"page up", 150, SB_PAGEUP, 0, 50},
        {"page up from less than a page", 60, SB_PAGEUP, 0, 0},
        {"page down", 50, SB_PAGEDOWN, 0, 150},
        {"page down near the end", last - 50, SB_PAGEDOWN, 0, last},
        {"thumb track", 0, SB_THUMBTRACK, 120, 120},
        {"thumb track beyond the end", 0, SB_THUMBTRACK, 10000, last},
        {"top", 80, SB_TOP, 0, 0},
        {"bottom", 80, SB_BOTTOM, 0, last},
        {"end of scrolling", 80, SB_ENDSCROLL, 0, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetScrollPos(m_tree->GetSafeHwnd(), SB_VERT, c.from, TRUE);
        // Read after the position is set, so that the structure carries the case's starting point.
        // The track position is then put in by hand, because no thumb is being dragged; it matters
        // to the thumb cases, and the others pass 0 to show that they don't follow it.
        SCROLLINFO current = Info();
        current.nTrackPos = c.track;
        m_tree->ScrollVertically(c.code, current);
        EXPECT_EQ(Top(), c.to);
    }
}

TEST_F(TagTreeNavigationTest, SmallWheelDeltasAddUpToWholeLines)
{
    TwentyTags();
    struct Step {
        int delta;
        int top;
    };
    // From the top: a part of a notch does nothing until the parts make a notch.
    const Step steps[] = {{-100, 0}, {-20, 23}, {-240, 69}, {100, 69}, {-100, 69}, {-40, 92}, {120, 69}};
    // The steps share one running remainder, which a change of direction discards. After 69 the
    // +100 is too little to move; the -100 starts afresh at -100 instead of cancelling to 0, so
    // the -40 makes -140 and moves one line to 92. The last +120 likewise drops the leftover -20
    // and moves a full line back to 69.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.delta);
        m_tree->ScrollByWheel(step.delta);
        EXPECT_EQ(Top(), step.top);
    }
    // A wheel message reaches the tree through the wheel service, which asks the window under
    // the pointer whether it takes it.
    SetScrollPos(m_tree->GetSafeHwnd(), SB_VERT, 0, TRUE);
    // A wheel message carries screen coordinates, unlike a mouse move, so the client point has to
    // be converted first.
    CPoint screen(50, 50);
    m_tree->ClientToScreen(&screen);
    // The delta travels in the high word as a signed 16-bit value; the cast keeps the bits of
    // -120, one notch towards the user, which scrolls down one line.
    m_tree->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(Top(), 23);
}

TEST_F(TagTreeNavigationTest, KeysMoveTheSelectionInVisibleOrderWithoutUndoSteps)
{
    AlbumItemTag* a = Tag(u"a");
    Tag(u"a1", a);
    Tag(u"a2", a);
    Tag(u"b");
    MakeTree(200, 300);
    // Without this a1 and a2 would not be shown and the keys would step from a straight to b. The
    // shown order is Unassigned, a, a1, a2, b.
    m_tree->Expand(Row(a));
    struct Case {
        const char* from;
        UINT key;
        const char* to;
    };
    // With nothing selected, Up and Down both pick the first row. Left on a child goes to its
    // parent, Right on a row without children goes to the next shown row, and a key with no
    // meaning to the tree changes nothing. Left on a itself is kept out of the table, because it
    // would collapse the row the other cases need open.
    const Case cases[] = {
        {nullptr, VK_DOWN, "Unassigned"},
        {nullptr, VK_UP, "Unassigned"},
        {"Unassigned", VK_UP, "Unassigned"},
        {"Unassigned", VK_LEFT, "Unassigned"},
        {"Unassigned", VK_DOWN, "a"},
        {"a", VK_DOWN, "a1"},
        {"a2", VK_DOWN, "b"},
        {"b", VK_DOWN, "b"},
        {"b", VK_UP, "a2"},
        {"a1", VK_UP, "a"},
        {"a1", VK_LEFT, "a"},
        {"a2", VK_RIGHT, "b"},
        {"a1", VK_HOME, "Unassigned"},
        {"a1", VK_END, "b"},
        {"a1", 'X', "a1"},
    };
    // Looks a row up by its tag's name, so the names in this test have to differ. It gives null
    // for an unknown name as well as for no name; a null "from" clears the selection.
    auto byName = [this](const char* name) -> AlbumItemTagCtrlItem* {
        if (name == nullptr)
            return nullptr;
        CPtrArray rows;
        m_tree->CollectItems(FALSE, rows);
        for (INT_PTR i = 0; i < rows.GetSize(); ++i)
            if (static_cast<AlbumItemTagCtrlItem*>(rows[i])->GetTag()->GetName().ToUtf8() == name)
                return static_cast<AlbumItemTagCtrlItem*>(rows[i]);
        return nullptr;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from != nullptr ? c.from : "none") + " key " + std::to_string(c.key));
        // Setting the selection anew for each case makes the cases independent of their order.
        m_tree->SetSelection(byName(c.from));
        m_tree->HandleKey(c.key);
        EXPECT_EQ(m_tree->GetSelectedNode(), byName(c.to));
        EXPECT_TRUE(Row(a)->IsExpanded());
    }
    EXPECT_EQ(UndoCount(), 0);

    // Down on the last shown row keeps it, also when that row is a child of the last tag.
    AlbumItemTag* last = Tag(u"z");
    AlbumItemTag* lastChild = Tag(u"z1", last);
    // The tags z and z1 were added after the tree was built; the rebuild gives them the rows that
    // Row() looks up next.
    m_tree->Rebuild();
    m_tree->Expand(Row(last));
    m_tree->SetSelection(Row(lastChild));
    m_tree->HandleKey(VK_DOWN);
    EXPECT_EQ(m_tree->GetSelectedNode(), Row(lastChild));

    // Left on an expanded row only collapses it; Right on a collapsed one only expands it.
    m_tree->SetSelection(Row(a));
    // This needs a to be still expanded after the rebuild above: on a collapsed top-level row Left
    // would have nothing to close, as the Unassigned case in the table shows.
    m_tree->HandleKey(VK_LEFT);
    EXPECT_EQ(m_tree->GetSelectedNode(), Row(a));
    EXPECT_FALSE(Row(a)->IsExpanded());
    m_tree->HandleKey(VK_RIGHT);
    EXPECT_EQ(m_tree->GetSelectedNode(), Row(a));
    EXPECT_TRUE(Row(a)->IsExpanded());
}

TEST_F(TagTreeNavigationTest, DeleteRemovesAnOrdinaryTagAsOneUndoStepAndLeavesUnassignedAlone)
{
    AlbumItemTag* a = Tag(u"a");
    MakeTree(200, 300);
    // Both keys are tried on the built-in tag, and the undo count stays 0: a refused deletion must
    // not leave an empty step behind.
    for (UINT key : {VK_DELETE, VK_BACK}) {
        m_tree->SetSelection(Row(m_unassigned));
        m_tree->HandleKey(key);
        EXPECT_EQ(UndoCount(), 0);
        EXPECT_EQ(m_tree->GetSelectedNode(), Row(m_unassigned));
        EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Unassigned", "a"}));
    }
    m_tree->SetSelection(Row(a));
    m_tree->HandleKey(VK_DELETE);
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(ShownNames(), std::vector<std::string>{"Unassigned"});
    // No neighbour takes over the selection when the selected tag is deleted.
    EXPECT_EQ(m_tree->GetSelectedNode(), nullptr);
}

TEST_F(TagTreeNavigationTest, ShiftDownInCustomOrderMovesTheTagAsOneStepAndKeepsItSelected)
{
    // Set before the tree is built, so that the rows follow the album's own order. Under a name
    // order b could not come before a, and the move would not show.
    m_document.SetTagSortOrder(TagSortManual);
    // As in every album, the smart tags follow the ordinary ones.
    Kernel::CPtr<AlbumItemTag> smart(new SmartRatingTag);
    smart->Init(nullptr, u"Rating", nullptr);
    m_document.AddTopLevelTag(smart.GetPtr());
    AlbumItemTag* a = Tag(u"a");
    AlbumItemTag* b = Tag(u"b");
    Tag(u"c");
    MakeTree(200, 300);
    m_tree->SetSelection(Row(a));
    // The key state stays down through the next three keys, since HandleKey gets only the key
    // itself. It has to be released before the test ends, or later plain arrows would move tags
    // too.
    SetKeyDown(VK_SHIFT, true);
    m_tree->HandleKey(VK_DOWN);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Unassigned", "b", "a", "c"}));
    EXPECT_EQ(m_tree->GetSelectedNode(), Row(a));
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(m_document.GetUndoStack(FALSE)->Top()->GetUndoText(), u"Item Tag ReParent");
    // The built-in tag is never moved, nor moved past.
    m_tree->SetSelection(Row(b));
    // b is the first row below Unassigned, so going up would mean passing it. The order and the
    // undo count stay as they were, which shows that a refused move adds no step.
    m_tree->HandleKey(VK_UP);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Unassigned", "b", "a", "c"}));
    m_tree->SetSelection(Row(m_unassigned));
    m_tree->HandleKey(VK_DOWN);
    SetKeyDown(VK_SHIFT, false);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Unassigned", "b", "a", "c"}));
    EXPECT_EQ(UndoCount(), 1);

    // Down from an expanded row targets its first child: the tag becomes its own parent, which
    // moves its children up to its level.
    AlbumItemTag* child = Tag(u"child", b);
    // Needed for the child's row: without it b could not be expanded, and Down would aim at the
    // next tag, a, instead of at the child.
    m_tree->Rebuild();
    m_tree->Expand(Row(b));
    m_tree->SetSelection(Row(b));
    SetKeyDown(VK_SHIFT, true);
    m_tree->HandleKey(VK_DOWN);
    SetKeyDown(VK_SHIFT, false);
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(b->GetChildCount(), 0);
    EXPECT_EQ(m_tree->GetSelectedNode(), Row(b));
    EXPECT_EQ(UndoCount(), 2);
}

TEST_F(TagTreeNavigationTest, CollapsingAnAncestorOfTheSelectionSelectsIt)
{
    AlbumItemTag* a = Tag(u"a");
    AlbumItemTag* child = Tag(u"child", a);
    AlbumItemTag* grandchild = Tag(u"grandchild", child);
    MakeTree(200, 300);
    m_tree->ExpandAll();
    m_tree->SetSelection(Row(grandchild));
    m_target.hints.clear();
    // The selected grandchild becomes hidden two levels down. The selection jumps straight to the
    // collapsed row, not to the child in between, and sends one hint, not one for each level.
    m_tree->Collapse(Row(a));
    EXPECT_EQ(m_tree->GetSelectedNode(), Row(a));
    EXPECT_EQ(TargetHintIds(), std::vector<int>{HintTagCtrlSelection});
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Unassigned", "a"}));
    // The hidden child keeps its state: it shows again expanded.
    EXPECT_EQ(m_tree->GetExpandedCount(), 0);
    // The four rows add up to 3 here because the child, still marked as expanded under a collapsed
    // parent, is in neither count. CollapseAll below clears that mark as well, which brings the
    // count to 4.
    EXPECT_EQ(m_tree->GetCollapsedCount(), 3);
    m_tree->Expand(Row(a));
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Unassigned", "a", "  child", "    grandchild"}));
    m_tree->CollapseAll();
    EXPECT_EQ(m_tree->GetExpandedCount(), 0);
    EXPECT_EQ(m_tree->GetCollapsedCount(), 4);
}

TEST_F(TagTreeNavigationTest, ExpandPathOpensTheAncestorsAndARenameIsMeasuredAgain)
{
    AlbumItemTag* a = Tag(u"a");
    AlbumItemTag* child = Tag(u"child", a);
    AlbumItemTag* grandchild = Tag(u"grandchild", child);
    Tag(u"leaf", grandchild);
    // The pane is wide enough for the name column to follow the longest name; a narrow one would
    // hold it at its smallest width and hide the effect of the rename.
    MakeTree(400, 300);
    m_tree->ExpandPath(Row(grandchild));
    // The leaf is in the list, so the given row is opened too, not just the rows above it.
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Unassigned", "a", "  child", "    grandchild", "      leaf"}));
    const int before = Row(child)->GetNameExtent().cx;
    child->SetName(u"a much longer name for the child");
    // SetName changes the tag, while the row keeps a measured width of its own, so the tree has to
    // be told. The renamed row is then the widest and sets the name column, and the reference
    // level equals its depth, 1.
    m_tree->RefreshName(child);
    EXPECT_GT(Row(child)->GetNameExtent().cx, before);
    EXPECT_EQ(m_tree->GetNameColumnWidth(), Row(child)->GetNameExtent().cx);
    EXPECT_EQ(m_tree->GetReferenceLevel(), 1);
}

TEST_F(TagTreeNavigationTest, ARebuildKeepsTheExpandedTagsTheSelectionAndTheScrollPosition)
{
    TwentyTags();
    AlbumItemTag* child = Tag(u"child", m_tags[2]);
    m_tree->Rebuild();
    m_tree->Expand(Row(m_tags[2]));
    m_tree->SelectRow(Row(child));
    // Set after the selection, so that scrolling caused by selecting can't disturb it. The child
    // is row 4 and covers 92 to 114, inside the view of 40 to 140, so keeping the selection in
    // sight gives no reason to move away from 40.
    SetScrollPos(m_tree->GetSafeHwnd(), SB_VERT, 40, TRUE);
    m_tree->Rebuild();
    EXPECT_TRUE(Row(m_tags[2])->IsExpanded());
    EXPECT_EQ(m_tree->GetSelectedNode(), Row(child));
    EXPECT_EQ(Top(), 40);

    // A selected tag gone from the album leaves the tree without a selection, and says so.
    m_tags[2]->RemoveChild(child);
    m_target.hints.clear();
    m_tree->Rebuild();
    EXPECT_EQ(m_tree->GetSelectedNode(), nullptr);
    EXPECT_EQ(TargetHintIds(), std::vector<int>{HintTagCtrlSelection});
    EXPECT_EQ(m_target.Last().row, nullptr);
}

TEST_F(TagTreeNavigationTest, ARemovedRowLeavesNoPointerBehind)
{
    AlbumItemTag* a = Tag(u"a");
    AlbumItemTag* child = Tag(u"child", a);
    MakeTree(200, 300);
    m_tree->ExpandAll();
    m_tree->SetSelection(Row(child));
    const CRect place = m_tree->GetClientRowRect(Row(child));
    // The pointer is put on the child, while the removal below is of its parent. The tree
    // therefore has to drop the selection and the hover for rows anywhere under the removed one,
    // not just for that row itself.
    m_tree->GetHoverTracker()->Update(CPoint(place.left + 2, place.top + 2));
    ASSERT_EQ(m_tree->GetHoverTracker()->GetNode(), Row(child));
    m_target.hints.clear();
    m_tree->RemoveTag(a);
    EXPECT_EQ(m_tree->GetSelectedNode(), nullptr);
    EXPECT_EQ(m_tree->GetHoverTracker()->GetNode(), nullptr);
    EXPECT_EQ(m_tree->GetLastVisibleItem(), Row(m_unassigned));
    EXPECT_EQ(TargetHintIds(), std::vector<int>{HintTagCtrlSelection});
    EXPECT_EQ(ShownNames(), std::vector<std::string>{"Unassigned"});
    // Adding it again makes its rows in the album's places.
    m_tree->AddTag(a);
    m_tree->ExpandAll();
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Unassigned", "a", "  child"}));
}

// Gives the main frame a user owned by the test. It outlives both trees, so what the first one
// saves is there for the second to restore.
class UserSeam : public MainFrameAppSeam {
public:
    CurrentUser* GetCurrentUser() override { return &user; }
    CurrentUser user;
};

TEST_F(TagTreeNavigationTest, TheExpandedStateAndTheSelectionComeBackAfterAViewSwitch)
{
    AlbumItemTag* a = Tag(u"a");
    AlbumItemTag* child = Tag(u"child", a);
    Tag(u"grandchild", child);
    AlbumItemTag* b = Tag(u"b");
    AlbumItemTag* gone = Tag(u"gone");
    Tag(u"b1", b);
    Tag(u"g1", gone);
    UserSeam seam;
    MainFrame::SetAppSeam(&seam);
    MakeTree(200, 300);
    m_tree->Expand(Row(a));
    m_tree->Expand(Row(child));
    m_tree->Expand(Row(gone));
    m_tree->SetSelection(Row(child));
    m_tree->SaveExpandState();
    // Removed after saving, so that the saved state names a tag the album no longer has. Restoring
    // has to pass over it and still open the others.
    m_document.RemoveTopLevelTag(gone);

    // A second tree starts with every row collapsed, so the expansion seen below can come only
    // from the saved state. b was never opened, and b1 stays hidden.
    MakeTree(200, 300);
    EXPECT_EQ(m_tree->GetExpandedCount(), 0);
    m_tree->RestoreExpandState();
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Unassigned", "a", "  child", "    grandchild", "b"}));
    EXPECT_EQ(m_tree->GetSelectedNode(), Row(child));
    // The seam is a local object, and the main frame would otherwise keep a pointer to it after
    // the test.
    MainFrame::SetAppSeam(nullptr);
}

TEST_F(TagTreeNavigationTest, RevealingTheTagsOfTheItemsExpandsTheirAncestors)
{
    AlbumItemTag* a = Tag(u"a");
    AlbumItemTag* child = Tag(u"child", a);
    AlbumItemTag* deep = Tag(u"deep", child);
    AlbumItemTag* b = Tag(u"b");
    Tag(u"b1", b);
    // Three items, two of them with the tag deep. No item carries b1, so b has to stay collapsed.
    Broadcast(HintItemAdd, Items(3, 2, {deep}));
    MakeTree(200, 300);
    ASSERT_EQ(GetActivePhotowellMode()->GetItemCount(), 3);
    m_tree->RevealTagsOfSelection();
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Unassigned", "a", "  child", "    deep", "b"}));
}

} // namespace
} // namespace TagTreeTests

namespace TagTreeTests {
namespace {

TEST_F(TagTreeNavigationTest, TheToolTipNamesThePartUnderThePointer)
{
    AlbumItemTag* parent = Tag(u"Parent");
    Tag(u"child", parent);
    Items(4, 1, {parent});
    MakeTree(200, 300);
    AlbumItemTagCtrlItem* row = Row(parent);
    const CRect place = m_tree->GetClientRowRect(row);
    // The tree gives the rectangles of a row's parts relative to the row, whereas mouse messages
    // and the tip's rectangle use client coordinates.
    auto on = [&place](const CRect& part) {
        CRect moved = part;
        moved.OffsetRect(place.left, place.top);
        return moved;
    };
    struct Case {
        const char* name;
        CRect part;
        const char* text;
    };
    const Case cases[] = {
        {"meter", on(m_tree->GetMeterRect(row)), "1 out of 4 photo(s)"},
        {"check", on(m_tree->GetCheckRect(row)), "Hide/Show"},
        {"icon", on(m_tree->GetIconRect(row)), "Choose/Edit Icon"},
        {"expand", on(m_tree->GetExpandImageRect(row)), "Expand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CPoint point = c.part.CenterPoint();
        m_tree->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
        EXPECT_EQ(m_tree->GetToolTipText().ToUtf8(), c.text);
        EXPECT_EQ(m_tree->GetToolTipRect(), c.part);
    }
    m_tree->Expand(row);
    // The pointer first leaves the rows, which end at 68 with three of them shown, so that the
    // next move enters the triangle from outside.
    m_tree->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 290));
    const CPoint collapse = on(m_tree->GetCollapseImageRect(row)).CenterPoint();
    m_tree->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(collapse.x, collapse.y));
    EXPECT_EQ(m_tree->GetToolTipText().ToUtf8(), "Collapse");
    // The name has no tip of its own: the last one stays.
    const CPoint name = on(m_tree->GetNameRect(row)).CenterPoint();
    m_tree->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(name.x, name.y));
    EXPECT_EQ(m_tree->GetToolTipText().ToUtf8(), "Collapse");
}

TEST_F(TagTreeNavigationTest, ADoubleClickTogglesTheRowAndThePaneQueryIsAnswered)
{
    AlbumItemTag* parent = Tag(u"Parent");
    Tag(u"child", parent);
    MakeTree(200, 300);
    const CPoint point = m_tree->GetClientRowRect(Row(parent)).CenterPoint();
    m_tree->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    EXPECT_TRUE(Row(parent)->IsExpanded());
    m_tree->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    EXPECT_FALSE(Row(parent)->IsExpanded());
    // The answer 1 tells the wheel service that the tree takes the wheel.
    EXPECT_EQ(m_tree->SendMessage(AlbumItemTagCtrl::WheelQueryMessage, 0, 0), 1);
}

TEST_F(TagTreeNavigationTest, ARowLeftOfTheViewScrollsItIntoViewButOneRightOfItDoesNot)
{
    AlbumItemTag* a = Tag(u"a");
    AlbumItemTag* b = Tag(u"b", a);
    AlbumItemTag* c = Tag(u"c", b);
    MakeTree(60, 300);
    m_tree->ExpandAll();
    ASSERT_TRUE(m_tree->HasHorzScrollBar());
    SetScrollPos(m_tree->GetSafeHwnd(), SB_HORZ, 20, TRUE);
    // With 14 pixels a level, c starts at 28, right of the view's left edge at 20. That is enough
    // for the position to stay, though the row runs on past the right edge. Unassigned starts at
    // 0, left of the view, and brings it back to 0.
    m_tree->EnsureItemVisible(Row(c));
    EXPECT_EQ(GetScrollPos(m_tree->GetSafeHwnd(), SB_HORZ), 20);
    m_tree->EnsureItemVisible(Row(m_unassigned));
    EXPECT_EQ(GetScrollPos(m_tree->GetSafeHwnd(), SB_HORZ), 0);
}

} // namespace
} // namespace TagTreeTests

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include "outside/ui/MenuMgr.h"
#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"

namespace TagTreeTests {
namespace {

// The main window as the menu's owner: it writes down the commands it receives.
class CommandFrame : public CWnd {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // The low word holds the command's number; the high word says where it came from and is
        // dropped. Returning TRUE marks the command as handled.
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    std::vector<UINT> commands;
};

TEST_F(TagTreeNavigationTest, TheContextMenuSendsTheChosenTagCommandToTheMainWindowOnlyForAPointInside)
{
    Tag(u"a");
    MakeTree(200, 300);
    CWinApp app(u"Lumivault");
    CommandFrame frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"Main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                               nullptr));
    app.m_pMainWnd = &frame;
    OUIMenuMgr::Instance()->RegisterDefaultMenu(u"TagCtrl", IDR_CONTEXT_MENUS, 7);
    std::vector<std::string> seen;
    int shown = 0;
    // Runs from a timer while the menu is open, because the message that opens it doesn't return
    // until the menu closes. The timer therefore has to be set before the message is sent.
    auto choose = [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (popup == nullptr)
            return;
        ++shown;
        for (QAction* action : popup->actions())
            if (!action->isSeparator())
                seen.push_back(action->text().toStdString());
        // The index counts separators, so it is not a position in the list of seen names.
        // Triggering an action doesn't close the popup; without hide() the menu would go on
        // waiting.
        popup->actions()[2]->trigger();
        popup->hide();
    };
    struct Case {
        const char* name;
        CPoint client;
        int shown;
    };
    for (const Case& c : {Case{"inside", CPoint(20, 20), 1}, Case{"outside", CPoint(250, 20), 0}}) {
        SCOPED_TRACE(c.name);
        shown = 0;
        frame.commands.clear();
        CPoint screen = c.client;
        m_tree->ClientToScreen(&screen);
        QTimer::singleShot(0, choose);
        m_tree->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_tree->GetSafeHwnd()),
                            MAKELPARAM(screen.x, screen.y));
        // Lets the timer run when no menu opened. It refers to locals of this test and must not be
        // left pending.
        ViewTests::Pump();
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(frame.commands, c.shown == 1 ? std::vector<UINT>{3678} : std::vector<UINT>{});
    }
    // A menu from the keyboard comes at (-1, -1): none is shown.
    QTimer::singleShot(0, choose);
    m_tree->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_tree->GetSafeHwnd()), MAKELPARAM(-1, -1));
    ViewTests::Pump();
    // The names are gathered over all three messages and not cleared in between, so a second menu,
    // such as one for the keyboard message, would make them appear twice.
    EXPECT_EQ(seen, (std::vector<std::string>{"&Delete Tag", "E&xpand", "&Collapse", "Exp&and All", "Colla&pse All",
                                              "A&scending", "D&escending", "Custo&m"}));
    // The frame is declared after the application object and is destroyed before it, so the
    // pointer is cleared first.
    app.m_pMainWnd = nullptr;
    frame.DestroyWindow();
}

} // namespace
} // namespace TagTreeTests
