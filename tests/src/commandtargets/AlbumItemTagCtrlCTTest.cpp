// The tag pane's command target over a tag tree of the test's own: which commands are enabled
// and checked, what Add Tag and Delete Tag do, and how the album's hints keep the tree in step.
#include "tests/src/frame/TagTreeFixture.h"

#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"
#include "src/commandtargets/AlbumItemTagCtrlCT.h"
#include "src/document/CmdStack.h"
#include "src/items/ItemHints.h"
#include "src/tags/CmdItemTag.h"
#include "src/tags/SmartDateTag.h"

namespace TagTreeTests {
namespace {

// Replaces the two places where the target would reach beyond the test. The dialog for a new tag
// is only counted and its proposed parent noted, and the docked tree is whatever the test sets,
// null by default.
class TestTagTarget : public AlbumItemTagCtrlCT {
public:
    using AlbumItemTagCtrlCT::AlbumItemTagCtrlCT;
    int dialogs = 0;
    AlbumItemTag* proposed = nullptr;
    AlbumItemTagCtrl* dockTree = nullptr;

protected:
    void RunNewTagDialog(AlbumItemTag* parent) override
    {
        ++dialogs;
        proposed = parent;
    }
    AlbumItemTagCtrl* GetDockTagCtrl() const override { return dockTree; }
};

// Hands every hint of the album to the target, as the main frame's list of targets does.
class ForwardingFrame : public HintReceiver, public HintFrame {
public:
    // Null until Album() has made the target, and again from TearDown on; hints that arrive in
    // between are dropped.
    HintReceiver* target = nullptr;
    void OnBroadcast(UINT code, Hint* hint) override
    {
        if (target != nullptr)
            target->OnBroadcast(code, hint);
    }
    void GetHintPanes(std::vector<HintReceiver*>&) override {}
    // The frame names itself as its one observer, with no panes and no context bar, so a hint
    // passed on to the target comes through OnBroadcast above.
    void GetHintObservers(std::vector<HintReceiver*>& observers) override { observers.push_back(this); }
    HintReceiver* GetHintContextBar() override { return nullptr; }
};

class AlbumItemTagCtrlCTTest : public TagTreeTest {
protected:
    void SetUp() override
    {
        TagTreeTest::SetUp();
        // Hints that the album's own commands send reach the target through this frame. TagHint
        // below does not use it and calls the target itself.
        m_document.SetHintFrame(&m_forward);
    }
    void TearDown() override
    {
        // The frame lets go of the target before it is destroyed, so no late hint can follow a
        // dead pointer. The target goes before the base fixture is torn down, because it was made
        // with the fixture's tree.
        m_forward.target = nullptr;
        m_ct.reset();
        TagTreeTest::TearDown();
    }
    // Animals (Cat, Dog) and Places, with Cat carried by two of three items.
    void Album()
    {
        m_animals = Tag(u"Animals");
        m_cat = Tag(u"Cat", m_animals);
        m_dog = Tag(u"Dog", m_animals);
        m_places = Tag(u"Places");
        m_items = Items(3, 2, {m_cat});
        // The order counts: the tags and items come first, then the tree over them, then the
        // target, whose constructor takes the tree. Only then may hints be forwarded.
        MakeTree();
        m_ct = std::make_unique<TestTagTarget>(m_tree.get());
        m_forward.target = m_ct.get();
    }
    void Select(const AlbumItemTag* tag) { m_tree->SetSelection(tag != nullptr ? Row(tag) : nullptr); }
    BOOL Enabled(UINT id)
    {
        // Asks for the state the way a menu does. As in MFC, TRUE disables a command that has no
        // handler, so FALSE here can also mean that nobody handles the id.
        CCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(m_ct.get(), TRUE);
        return ui.m_bEnabled;
    }
    int Checked(UINT id)
    {
        CCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(m_ct.get(), TRUE);
        return ui.m_nCheck;
    }
    void Command(UINT id) { m_ct->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    void TagHint(int id, int step, std::initializer_list<AlbumItemTag*> tags)
    {
        // Gives the target the hint alone and leaves the album as it is. A test that adds, removes
        // or renames a tag has to do that itself, in the order that the real command would.
        ItemTagHint hint(id, step, HintReceiverAll, 0);
        CPtrArray list;
        for (AlbumItemTag* tag : tags)
            list.Add(tag);
        hint.SetTags(list);
        m_ct->OnBroadcast(HintBroadcastCode, &hint);
    }
    int UndoCount() { return m_document.GetUndoStack(FALSE)->GetCount(); }
    BOOL InAlbum(AlbumItemTag* tag)
    {
        int index = -1;
        // A tag with a parent is looked for among that parent's children, and one without among
        // the top-level tags. Whether the parent is itself still in the album is not looked at.
        return tag->GetParent() != nullptr ? tag->GetParent()->FindChild(tag, index)
                                           : m_document.FindTopLevelTagIndex(tag, index);
    }

    ForwardingFrame m_forward;
    std::unique_ptr<TestTagTarget> m_ct;
    AlbumItemTag *m_animals = nullptr, *m_cat = nullptr, *m_dog = nullptr, *m_places = nullptr;
    CPtrArray m_items;
};

TEST_F(AlbumItemTagCtrlCTTest, EnableRulesFollowTheSelectedRow)
{
    Album();
    m_tree->Expand(Row(m_animals));
    struct Case {
        const char* what;
        AlbumItemTag* selected;
        BOOL expand, collapse, remove;
    };
    // Expand is offered for a row with children even when it is already open. Cat has no children,
    // so it cannot be expanded, but its open parent can be collapsed from it. Places has neither
    // children nor a parent, which leaves only the delete.
    const Case cases[] = {
        {"nothing selected", nullptr, FALSE, FALSE, FALSE},
        {"an expanded parent", m_animals, TRUE, TRUE, TRUE},
        {"a leaf under an expanded parent", m_cat, FALSE, TRUE, TRUE},
        {"a top-level leaf", m_places, FALSE, FALSE, TRUE},
        {"the tag of untagged items", m_unassigned, FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.selected);
        EXPECT_EQ(Enabled(ID_TAG_EXPAND), c.expand);
        EXPECT_EQ(Enabled(ID_TAG_COLLAPSE), c.collapse);
        EXPECT_EQ(Enabled(ID_TAG_DELETE), c.remove);
        EXPECT_TRUE(Enabled(ID_TAG_ADD));
    }

    // A smart tag has no row of its own, but a row showing one may never be deleted.
    Kernel::CPtr<AlbumItemTag> smart(new SmartDateTag);
    smart->Init(nullptr, u"Date", nullptr);
    AlbumItemTagCtrlItem row;
    row.Init(m_tree.get(), nullptr, smart.GetPtr());
    m_tree->SetSelection(&row);
    EXPECT_FALSE(Enabled(ID_TAG_DELETE));
    // The row lives on the stack, so the tree must stop pointing at it before the test returns.
    m_tree->SetSelection(nullptr);
}

TEST_F(AlbumItemTagCtrlCTTest, ExpandAndCollapseActOnTheSelectionOrItsParent)
{
    Album();
    m_tree->Expand(Row(m_animals));
    Select(m_animals);
    // The row is open already; the command must leave it open and not toggle it.
    Command(ID_TAG_EXPAND);
    EXPECT_TRUE(Row(m_animals)->IsExpanded());

    Select(m_cat);
    // Cat is a leaf, so the command closes its parent. Cat's row is then hidden, and the selection
    // moves up to Animals. The expand that follows therefore acts on Animals directly.
    Command(ID_TAG_COLLAPSE);
    EXPECT_FALSE(Row(m_animals)->IsExpanded());
    EXPECT_EQ(m_tree->GetSelectedNode(), Row(m_animals));
    Command(ID_TAG_EXPAND);
    EXPECT_TRUE(Row(m_animals)->IsExpanded());
}

TEST_F(AlbumItemTagCtrlCTTest, ExpandAllCountsLeavesAndCollapseAllNeedsAnExpandedRow)
{
    Album();
    EXPECT_TRUE(Enabled(ID_TAG_EXPAND_ALL));
    EXPECT_FALSE(Enabled(ID_TAG_COLLAPSE_ALL));
    Command(ID_TAG_EXPAND_ALL);
    EXPECT_TRUE(Row(m_animals)->IsExpanded());
    // Every parent is open, but the leaves still count as not expanded.
    EXPECT_TRUE(Enabled(ID_TAG_EXPAND_ALL));
    EXPECT_TRUE(Enabled(ID_TAG_COLLAPSE_ALL));
    Command(ID_TAG_COLLAPSE_ALL);
    EXPECT_FALSE(Row(m_animals)->IsExpanded());
    EXPECT_FALSE(Enabled(ID_TAG_COLLAPSE_ALL));
}

TEST_F(AlbumItemTagCtrlCTTest, AddTagProposesTheSelectedTagAsParentAndGivesTheFocusBack)
{
    Album();
    // Nothing is selected yet, so the proposed parent must be null. The second round selects
    // Places first and must propose that tag.
    Command(ID_TAG_ADD);
    EXPECT_EQ(m_ct->dialogs, 1);
    EXPECT_EQ(m_ct->proposed, nullptr);
    EXPECT_EQ(CWnd::GetFocus(), m_tree.get());
    Select(m_places);
    Command(ID_TAG_ADD);
    EXPECT_EQ(m_ct->proposed, m_places);
}

TEST_F(AlbumItemTagCtrlCTTest, EachSortSetsOneCheckMarkAndLeavesNothingToUndo)
{
    Album();
    const UINT sorts[] = {ID_TAG_SORT_DESCENDING, ID_TAG_SORT_CUSTOM, ID_TAG_SORT_ASCENDING};
    for (UINT chosen : sorts) {
        // Each round runs one sort and then reads all three marks, so a mark left over from the
        // round before would show up.
        Command(chosen);
        for (UINT each : sorts)
            EXPECT_EQ(Checked(each), each == chosen ? 1 : 0) << chosen << " " << each;
        EXPECT_TRUE(Enabled(chosen));
        EXPECT_EQ(UndoCount(), 0);
    }
    // The loop ended on the ascending sort, so the descending order seen here can only come from
    // this command.
    Command(ID_TAG_SORT_DESCENDING);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Unassigned", "Places", "Animals"}));
    // Custom keeps the order the tree has.
    Command(ID_TAG_SORT_CUSTOM);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Unassigned", "Places", "Animals"}));
}

TEST_F(AlbumItemTagCtrlCTTest, DeletingAnUnusedTagIsOneStepHoldingOnlyTheDelete)
{
    Album();
    m_ct->dockTree = m_tree.get();
    Select(m_places);
    Command(ID_TAG_DELETE);
    // No item carries Places, so the step has no detach in it: one entry on the undo stack,
    // holding one command.
    ASSERT_EQ(UndoCount(), 1);
    auto* step = dynamic_cast<CmdSession*>(m_document.GetUndoStack(FALSE)->Top());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetUndoText(), u"Delete Tag");
    EXPECT_EQ(step->CountCommands(), 1);
    EXPECT_FALSE(InAlbum(m_places));
    EXPECT_EQ(Row(m_places), nullptr);
}

TEST_F(AlbumItemTagCtrlCTTest, DeletingACarriedTagDetachesItInTheSameStepAndOneUndoRestoresBoth)
{
    Album();
    m_ct->dockTree = m_tree.get();
    // Holds Animals while the test still reads it, whatever the album and the undo stack let go
    // of.
    Kernel::CPtr<AlbumItemTag> keep(m_animals);
    Select(m_animals);
    Command(ID_TAG_DELETE);
    ASSERT_EQ(UndoCount(), 1);
    auto* step = dynamic_cast<CmdSession*>(m_document.GetUndoStack(FALSE)->Top());
    ASSERT_NE(step, nullptr);
    CPtrArray commands;
    step->GetCommands(commands, FALSE);
    // No item carries Animals itself. The detach is there because two items carry Cat, a tag below
    // it, and it is listed after the delete.
    ASSERT_EQ(commands.GetSize(), 2);
    EXPECT_NE(dynamic_cast<CmdItemTagDelete*>(static_cast<Cmd*>(commands[0])), nullptr);
    EXPECT_NE(dynamic_cast<CmdItemTagDetach*>(static_cast<Cmd*>(commands[1])), nullptr);
    EXPECT_FALSE(InAlbum(m_animals));
    // FindTag gives an index, so a negative value means that the item does not carry the tag.
    EXPECT_FALSE((static_cast<AlbumItem*>(m_items[0])->FindTag(m_cat) >= 0));

    // A single undo has to take back both commands: Animals returns to the album and Cat returns
    // to the two items that had it.
    EXPECT_EQ(UndoCommand(*m_document.GetUndoStack(FALSE), *m_document.GetUndoStack(TRUE)), 0u);
    EXPECT_TRUE(InAlbum(m_animals));
    EXPECT_TRUE((static_cast<AlbumItem*>(m_items[0])->FindTag(m_cat) >= 0));
    EXPECT_TRUE((static_cast<AlbumItem*>(m_items[1])->FindTag(m_cat) >= 0));
    ASSERT_NE(Row(m_animals), nullptr);

    // A tag the items carry themselves goes from them too, not only its descendants.
    Kernel::CPtr<AlbumItemTag> cat(m_cat);
    m_tree->Expand(Row(m_animals));
    Select(m_cat);
    Command(ID_TAG_DELETE);
    EXPECT_FALSE(InAlbum(m_cat));
    EXPECT_FALSE(static_cast<AlbumItem*>(m_items[0])->FindTag(m_cat) >= 0);
    EXPECT_FALSE(static_cast<AlbumItem*>(m_items[1])->FindTag(m_cat) >= 0);
}

TEST_F(AlbumItemTagCtrlCTTest, DeletingATagTheSearchUsesReleasesTheSearchAndUndoBringsItBack)
{
    Album();
    m_ct->dockTree = m_tree.get();
    Kernel::CPtr<AlbumItemTag> keep(m_animals);
    // The view shows the photos of Cat, a tag below the one deleted.
    TimelineMode* mode = Shown();
    // Puts Cat into the search as a tag to include. FindSearchTag reports through exclude which
    // way a tag is used, and the check after the undo makes sure that Cat comes back as included.
    mode->SetTagState(m_cat, TRUE, FALSE);
    BOOL exclude = FALSE;
    ASSERT_TRUE(mode->FindSearchTag(m_cat, exclude));
    Select(m_animals);
    Command(ID_TAG_DELETE);
    // Releasing the search belongs to the same step as the delete. With a step of its own, one
    // undo could not bring back both the tag and the filter.
    ASSERT_EQ(UndoCount(), 1);
    EXPECT_FALSE(mode->FindSearchTag(m_cat, exclude)) << "the view is no longer filtered on a tag that is gone";
    EXPECT_EQ(mode->GetSearchTagCount(), 0);
    EXPECT_FALSE(InAlbum(m_animals));

    EXPECT_EQ(UndoCommand(*m_document.GetUndoStack(FALSE), *m_document.GetUndoStack(TRUE)), 0u);
    EXPECT_TRUE(InAlbum(m_animals));
    EXPECT_TRUE(mode->FindSearchTag(m_cat, exclude)) << "Undo brings back the tag and the search on it";
    EXPECT_FALSE(exclude);

    // A tag the search does not use leaves the search as it is.
    Select(m_places);
    Command(ID_TAG_DELETE);
    EXPECT_TRUE(mode->FindSearchTag(m_cat, exclude));
}

TEST_F(AlbumItemTagCtrlCTTest, ANewTagIsShownButOneBroughtBackByUndoOrRedoIsNot)
{
    Album();
    for (int step : {HintStepUndo, HintStepRedo, HintStepDo}) {
        SCOPED_TRACE(step);
        // Every round starts with Animals closed and nothing selected, so an open parent or a
        // selected row afterwards is the work of the hint.
        m_tree->Collapse(Row(m_animals));
        m_tree->SetSelection(nullptr);
        AlbumItemTag* bird = Tag(u"Bird", m_animals);
        // The tag joins its parent before the add hint, so that the target finds it in place. On
        // the way out the delete hint goes first, while the tag still has its parent.
        m_animals->AddChild(bird);
        TagHint(HintTagAdd, step, {bird});
        ASSERT_NE(Row(bird), nullptr);
        const BOOL shown = step == HintStepDo;
        EXPECT_EQ(m_tree->GetSelectedNode() == Row(bird), shown);
        EXPECT_EQ(Row(m_animals)->IsExpanded(), shown);
        TagHint(HintTagDelete, step, {bird});
        m_animals->RemoveChild(bird);
        EXPECT_EQ(Row(bird), nullptr);
    }
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(AlbumItemTagCtrlCTTest, ARenameUnderTheOpenRenameBoxMeasuresNothingButStillSorts)
{
    Album();
    // The baseline for both halves of the test: the width must stay at this value while the rename
    // box is open and grow once it has closed.
    const CSize before = Row(m_places)->GetNameExtent();
    m_tree->BeginRename(Row(m_animals), FALSE);
    ASSERT_NE(m_tree->GetRenameEditor(), nullptr);
    m_places->SetName(u"A much longer name of places");
    TagHint(HintTagName, HintStepDo, {m_places});
    EXPECT_EQ(Row(m_places)->GetNameExtent(), before);
    // The new name sorts before Animals, because a space comes before the letter n. Places
    // therefore moves up to index 1, right after the row of the untagged items, although its width
    // was not measured.
    EXPECT_EQ(ShownNames()[1], "A much longer name of places");
    m_tree->EndRename();

    // The same hint again, with the name unchanged. The closed rename box is the only difference,
    // and now the row is measured.
    TagHint(HintTagName, HintStepDo, {m_places});
    EXPECT_GT(Row(m_places)->GetNameExtent().cx, before.cx);
}

TEST_F(AlbumItemTagCtrlCTTest, ItemHintsRecountTheItemsOwnTagsAndEveryBuiltInTagAfterAnyHintThatTouchesIt)
{
    Album();
    m_tree->Expand(Row(m_animals));
    // Writes -1 into the three counts as a mark. A row that still reads -1 after a hint was not
    // recounted by it.
    auto stale = [&]() {
        for (AlbumItemTag* tag : {m_animals, m_cat, m_unassigned})
            Row(tag)->SetItemCount(-1);
    };
    stale();
    // Item 0 carries Cat, so the row of Cat is counted again and finds 2 items. One of the three
    // items has no tag, which gives 1 for the untagged row.
    AlbumItemHint added(HintItemAdd, HintStepDo, HintReceiverAll, 0);
    CPtrArray one;
    one.Add(m_items[0]);
    added.SetItems(one);
    m_ct->OnBroadcast(HintBroadcastCode, &added);
    EXPECT_EQ(Row(m_cat)->GetItemCount(), 2);
    EXPECT_EQ(Row(m_unassigned)->GetItemCount(), 1);
    // The parent is not among the item's own tags.
    EXPECT_EQ(Row(m_animals)->GetItemCount(), -1);

    // A hint with no row of its own still recounts the built-in tags that depend on it.
    stale();
    TagHint(HintTagAttach, HintStepDo, {});
    EXPECT_EQ(Row(m_unassigned)->GetItemCount(), 1);
    stale();
    // A new icon does not change which items carry a tag, so the count keeps its mark of -1.
    TagHint(HintTagIcon, HintStepDo, {});
    EXPECT_EQ(Row(m_unassigned)->GetItemCount(), -1);
}

} // namespace
} // namespace TagTreeTests
