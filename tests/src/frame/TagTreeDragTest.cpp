// The tag tree's pointer input, tag moves and drops: clicks by part, a tag dragged with the mouse,
// where a move puts a tag and how it re-tags the items, photos dropped on a tag, and the rename
// editor's typing pauses folded into one undo step.
#include "src/views/commands/CmdPhotowellInfoModeAreaType.h"
#include "tests/src/frame/TagTreeFixture.h"
#include "tests/support/DragData.h"

#include <QCoreApplication>
#include <QCursor>

#include "platform/ole/DataObject.h"
#include "platform/ole/DataSource.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/trees/AlbumItemTagCtrlEditCtrl.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/tags/SmartRatingTag.h"
#include "src/tags/TagHints.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemDragBlock.h"
#include "resources/ResourceIds.h"
#include "src/views/AlbumViews.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/frame/trees/TagCtrlDropTarget.h"
#include "src/views/photowell/PhotowellModeDropTarget.h"

namespace TagTreeTests {
namespace {

const bool g_qt = TestSupport::UseQtHost();

// Stands in for the tag pane's target, which rebuilds the rows when the tag forest changes.
class RebuildingHintFrame : public TestSupport::RecordingHintFrame<TestSupport::RecordedHint> {
public:
    // Points at the fixture's unique_ptr, not at the tree, because MakeTree replaces the tree;
    // reading through it at each hint finds the current one, or null when there is none.
    std::unique_ptr<AlbumItemTagCtrl>* tree = nullptr;

protected:
    void Detail(Hint& hint, TestSupport::RecordedHint&) override
    {
        // Both null checks matter: tree is unset until SetUp fills it in, and *tree is empty until
        // MakeTree runs. Just the re-parent hint is answered, so a test that changes a tag's
        // search state has to refresh the row itself.
        if (hint.GetHintId() == HintTagReParent && tree != nullptr && *tree)
            (*tree)->Rebuild();
    }
};

class TagTreeInputTest : public TagTreeTest {
protected:
    void SetUp() override
    {
        // The base SetUp installs its own hint frame, so the replacement must come after it. From
        // then on the rows follow a re-parent through m_rebuilding instead of m_target.
        TagTreeTest::SetUp();
        m_rebuilding.tree = &m_tree;
        m_document.SetHintFrame(&m_rebuilding);
    }
    void TearDown() override
    {
        SetKeyDown(VK_CONTROL, false);
        m_document.SetHintFrame(&m_hints);
        TagTreeTest::TearDown();
    }
    // A pointer message at a client point of the tree, queued as the display would, and handled.
    void Send(UINT message, CPoint client, WPARAM flags = 0)
    {
        InputTo(m_tree->GetSafeHwnd(), message, client, flags);
        ViewTests::Pump();
    }
    void Press(CPoint point)
    {
        // The move comes first so the tree sees the pointer arrive, as with a real mouse, and the
        // button is marked down before the press is handled, so key state and message flag agree.
        Send(WM_MOUSEMOVE, point);
        SetKeyDown(VK_LBUTTON, true);
        Send(WM_LBUTTONDOWN, point, MK_LBUTTON);
    }
    void Release(CPoint point)
    {
        SetKeyDown(VK_LBUTTON, false);
        Send(WM_LBUTTONUP, point);
    }
    void Click(CPoint point)
    {
        Press(point);
        Release(point);
        // The tree's window class has CS_DBLCLKS, so two presses close together at one point would
        // count as a double click. Waiting one millisecond past the limit keeps successive Clicks
        // separate, which the rename test needs for its second click on the same name.
        Advance(GetDoubleClickTime() + 1);
    }
    // The centre of a part of the row, in client coordinates.
    CPoint At(const AlbumItemTag* tag, CRect part) const
    {
        const CRect row = m_tree->GetClientRowRect(Row(tag));
        // The part rectangles are relative to the row. For a row at (0, 40), a part from (4, 2) to
        // (20, 18) becomes (4, 42) to (20, 58), whose centre is (12, 50).
        part.OffsetRect(row.left, row.top);
        return part.CenterPoint();
    }
    CPoint Check(const AlbumItemTag* tag) const { return At(tag, m_tree->GetCheckRect(Row(tag))); }
    CPoint Name(const AlbumItemTag* tag) const { return At(tag, m_tree->GetNameRect(Row(tag))); }
    // A point of the row at a fraction of its height.
    CPoint Within(const AlbumItemTag* tag, double fraction) const
    {
        const CRect row = m_tree->GetClientRowRect(Row(tag));
        // Callers vary only y: x stays 40 in from the row's left edge, and the product is
        // truncated, so 0.9 of a row 24 high gives 21.
        return CPoint(row.left + 40, row.top + static_cast<int>(row.Height() * fraction));
    }
    int UndoCount() { return m_document.GetUndoStack()->GetCount(); }
    int BackCount() { return m_document.GetViewHistoryStack()->GetCount(); }
    void Undo() { UndoCommand(*m_document.GetUndoStack(), *m_document.GetUndoStack(TRUE)); }
    std::vector<CString> TagNamesOf(AlbumItem* item) const
    {
        std::vector<CString> names;
        for (int i = 0; i < item->GetTagCount(); ++i)
            names.push_back(item->GetTagAt(i)->GetName());
        std::sort(names.begin(), names.end());
        return names;
    }
    static CString Parent(const AlbumItemTag* tag) { return tag->GetParent() ? tag->GetParent()->GetName() : CString(u"-"); }

    RebuildingHintFrame m_rebuilding;
};

TEST_F(TagTreeInputTest, TheCheckImagePutsATagIntoOrOutOfTheFilterOneBackStepEach)
{
    AlbumItemTag* beach = Tag(u"beach");
    Items(3, 1, {beach});
    MakeTree();
    PhotowellMode* mode = GetActivePhotowellMode();
    ASSERT_NE(mode, nullptr);
    struct Step {
        bool ctrl;
        int before;
        int after;
    };
    // The steps run on one tag and form a chain: each before is the after of the previous entry,
    // so an entry cannot be added or moved alone. Ctrl turns an unused tag to excluded instead of
    // included; an excluded tag becomes unused with or without Ctrl.
    const Step steps[] = {
        {false, TagSearchUnused, TagSearchIncluded},
        {false, TagSearchIncluded, TagSearchUnused},
        {true, TagSearchUnused, TagSearchExcluded},
        {false, TagSearchExcluded, TagSearchUnused},
        {true, TagSearchUnused, TagSearchExcluded},
        {true, TagSearchExcluded, TagSearchUnused},
    };
    int back = BackCount();
    for (const Step& step : steps) {
        ASSERT_EQ(Row(beach)->GetSearchState(), step.before);
        SetKeyDown(VK_CONTROL, step.ctrl);
        Click(Check(beach));
        SetKeyDown(VK_CONTROL, false);
        // The fixture's hint frame does not refresh check marks, so the row is asked to take up
        // the new state before it is read.
        m_tree->RefreshCheckState(beach);
        EXPECT_EQ(Row(beach)->GetSearchState(), step.after) << "ctrl " << step.ctrl << " from " << step.before;
        EXPECT_EQ(BackCount(), ++back) << "one Back step";
        EXPECT_EQ(UndoCount(), 0) << "never an undo step";
    }
    // Each step also shows the tag-search area.
    auto* session = dynamic_cast<CmdSession*>(m_document.GetViewHistoryStack()->Top());
    ASSERT_NE(session, nullptr);
    CPtrArray commands;
    session->GetCommands(commands, TRUE);
    ASSERT_FALSE(commands.IsEmpty());
    const auto* area = dynamic_cast<CmdPhotowellInfoModeAreaType*>(static_cast<Cmd*>(commands[commands.GetSize() - 1]));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetAreaType(), 1);
    // Back takes the last step back.
    StepViewBack(*m_document.GetViewHistoryStack(), *m_document.GetViewHistoryStack(TRUE));
    m_tree->RefreshCheckState(beach);
    // The last step took the tag from excluded to unused, so undoing it alone brings back
    // excluded.
    EXPECT_EQ(Row(beach)->GetSearchState(), TagSearchExcluded);
}

TEST_F(TagTreeInputTest, ANameClickSelectsAndASecondClickOnTheSelectedNameRenames)
{
    AlbumItemTag* beach = Tag(u"beach");
    AlbumItemTag* city = Tag(u"city");
    MakeTree();
    Click(Name(beach));
    EXPECT_EQ(m_tree->GetSelectedNode(), Row(beach));
    EXPECT_EQ(m_tree->GetRenameEditor(), nullptr) << "the first click only selects";
    Click(Name(city));
    EXPECT_EQ(m_tree->GetSelectedNode(), Row(city));
    EXPECT_EQ(m_tree->GetRenameEditor(), nullptr);
    // city was selected by the click before, so this one opens the editor; the earlier click on
    // city could not, because beach was still the selected row when it came.
    Click(Name(city));
    ASSERT_NE(m_tree->GetRenameEditor(), nullptr);
    EXPECT_EQ(m_tree->GetRenamedRow(), Row(city));
    m_tree->EndRename();
    EXPECT_EQ(UndoCount(), 0) << "an unchanged name makes no command";
}

// Counts the tags whose icon it was asked to edit.
class CountingIconEditor : public AlbumItemTagIconEditor {
public:
    explicit CountingIconEditor(std::vector<AlbumItemTag*>& runs) : m_runs(runs) {}
    void Run(AlbumItemTag* tag, CWnd*) override { m_runs.push_back(tag); }

private:
    // A reference to the test's vector, since SetIconEditor takes the tree's editor over as a
    // unique_ptr; the record stays readable after the editor is gone.
    std::vector<AlbumItemTag*>& m_runs;
};

TEST_F(TagTreeInputTest, AClickOnATagsIconRunsTheTreesEditorElseTheProgramsOne)
{
    AlbumItemTag* beach = Tag(u"beach");
    MakeTree();
    const CPoint icon = At(beach, m_tree->GetIconRect(Row(beach)));
    std::vector<AlbumItemTag*> programRuns, treeRuns;
    CountingIconEditor program(programRuns);
    Click(icon);
    EXPECT_TRUE(programRuns.empty()) << "nothing installed, nothing runs";
    AlbumItemTagCtrl::SetDefaultIconEditor(&program);
    Click(icon);
    ASSERT_EQ(programRuns.size(), 1u) << "the program's editor, for a tree without its own";
    EXPECT_EQ(programRuns[0], beach);
    m_tree->SetIconEditor(std::make_unique<CountingIconEditor>(treeRuns));
    Click(icon);
    EXPECT_EQ(programRuns.size(), 1u);
    EXPECT_EQ(treeRuns.size(), 1u) << "the tree's own editor wins";
    m_tree->SetIconEditor(nullptr);
    // The default editor is set for the whole class and points at a local object, so it has to be
    // cleared before program goes out of scope, or trees in later tests would reach a dead object.
    AlbumItemTagCtrl::SetDefaultIconEditor(nullptr);
}

TEST_F(TagTreeInputTest, ATagDraggedWithTheMouseOntoAnotherRowBecomesItsChild)
{
    AlbumItemTag* places = Tag(u"places");
    AlbumItemTag* beach = Tag(u"beach");
    Items(2, 2, {beach});
    MakeTree();
    Click(Name(beach));
    ASSERT_EQ(m_tree->GetSelectedNode(), Row(beach));
    const CPoint start = Name(beach);
    Press(start);
    // Three pixels are enough to turn the press into a drag. Without the move, a press and release
    // on this already selected name would open the rename editor.
    Send(WM_MOUSEMOVE, start + CPoint(0, 3), MK_LBUTTON);
    ASSERT_TRUE(m_tree->IsTagDragging());
    Send(WM_MOUSEMOVE, Within(places, 0.5), MK_LBUTTON);
    EXPECT_EQ(m_tree->GetDropTargetNode(), Row(places));
    EXPECT_EQ(m_tree->GetDropPosition(), TagDropChild);
    // The marker lies on the row's bottom edge, from one indent in to the row's right end.
    CRect client;
    m_tree->GetClientRect(&client);
    Kernel::CPtr<LtUserMemBitmap> painted(new LtUserMemBitmap);
    painted->Create(client.Size(), 24, Kernel::kColourOrderBGR, 1);
    m_tree->PaintTo(painted.GetPtr(), client);
    const CRect row = m_tree->GetClientRowRect(Row(places));
    auto red = [&](int x, int y) {
        COLORREF colour = 0;
        GetPixel24(painted.GetPtr(), CPoint(x, y), colour);
        return colour == RGB(255, 0, 0);
    };
    // A rectangle's bottom is exclusive, so row.bottom is the first line beneath the row. Three
    // probes on that line mark the marker's extent, and the one three pixels higher shows that the
    // row's body stays unmarked.
    EXPECT_TRUE(red(row.right - 1, row.bottom));
    EXPECT_TRUE(red(row.left + m_tree->GetIndent() + 1, row.bottom));
    EXPECT_FALSE(red(row.left + 1, row.bottom)) << "one level deeper than the target";
    EXPECT_FALSE(red(row.CenterPoint().x, row.bottom - 3));
    Release(Within(places, 0.5));
    EXPECT_FALSE(m_tree->IsTagDragging());
    EXPECT_EQ(Parent(beach), CString(u"places"));
    EXPECT_EQ(UndoCount(), 1);
    // An item that carries a tag also carries its ancestors, so the item gains places through the
    // move.
    EXPECT_EQ(TagNamesOf(Album(0)), (std::vector<CString>{u"beach", u"places"}));
    EXPECT_EQ(m_document.GetTagSortOrder(), 2) << "the order becomes custom";
    EXPECT_TRUE(Row(places)->IsExpanded());
}

TEST_F(TagTreeInputTest, WhereAMoveFromTheDropPositionPutsTheTag)
{
    // Unassigned, a, b, c at the top; x and y under a.
    AlbumItemTag* a = Tag(u"a");
    AlbumItemTag* b = Tag(u"b");
    AlbumItemTag* c = Tag(u"c");
    AlbumItemTag* x = Tag(u"x", a);
    AlbumItemTag* y = Tag(u"y", a);
    // Albums carry smart tags after their plain ones; they get no rows.
    Kernel::CPtr<AlbumItemTag> smart(new SmartRatingTag);
    smart->Init(nullptr, u"Rating", nullptr);
    m_document.AddTopLevelTag(smart.GetPtr());
    MakeTree();
    m_tree->ExpandAll();
    struct Case {
        const char* what;
        AlbumItemTag* drag;
        AlbumItemTag* target;
        int position;
        std::vector<std::string> shown; // empty: nothing changes and no undo step
    };
    // The first six entries leave shown empty and expect no change: the tag is already there, the
    // target is Unassigned, or the tag would land inside itself. For the rest, shown is the whole
    // tree; b dropped into y, a row at depth 1, lands at depth 2 and so gets four spaces.
    const Case cases[] = {
        {"below its own previous sibling", c, b, TagDropAfter, {}},
        {"above its own next sibling", b, c, TagDropBefore, {}},
        {"above Unassigned", b, m_unassigned, TagDropBefore, {}},
        {"onto Unassigned", b, m_unassigned, TagDropChild, {}},
        {"onto its own child", a, x, TagDropChild, {}},
        {"below its own child", a, y, TagDropAfter, {}},
        {"above its previous sibling", c, b, TagDropBefore,
         {"Unassigned", "a", "  x", "  y", "c", "b"}},
        {"into another tag", b, y, TagDropChild, {"Unassigned", "a", "  x", "  y", "    b", "c"}},
        {"below a row of another parent", x, c, TagDropAfter, {"Unassigned", "a", "  y", "b", "c", "x"}},
    };
    // Taken with the rows expanded, because ShownNames lists only shown rows and x and y would be
    // absent under a collapsed a. ExpandAll is repeated after each move and undo for the same
    // reason.
    const std::vector<std::string> original = ShownNames();
    for (const Case& test : cases) {
        m_tree->MoveTag(Row(test.drag), Row(test.target), test.position);
        m_tree->ExpandAll();
        if (test.shown.empty()) {
            EXPECT_EQ(ShownNames(), original) << test.what;
            EXPECT_EQ(UndoCount(), 0) << test.what;
            continue;
        }
        EXPECT_EQ(ShownNames(), test.shown) << test.what;
        EXPECT_EQ(UndoCount(), 1) << test.what;
        Undo();
        m_tree->ExpandAll();
        EXPECT_EQ(ShownNames(), original) << "undone: " << test.what;
        m_document.GetUndoStack(TRUE)->RemoveAll();
    }
}

TEST_F(TagTreeInputTest, ADragOverADescendantOrUnassignedShowsNoDrop)
{
    AlbumItemTag* a = Tag(u"a");
    AlbumItemTag* x = Tag(u"x", a);
    Tag(u"b");
    MakeTree();
    m_tree->ExpandAll();
    Click(Name(a));
    const CPoint start = Name(a);
    Press(start);
    Send(WM_MOUSEMOVE, start + CPoint(0, 3), MK_LBUTTON);
    ASSERT_TRUE(m_tree->IsTagDragging());
    // Three heights on each of two rows try the top, middle and bottom of each. x is a child of a,
    // the dragged tag, so landing there would make a its own descendant.
    for (const AlbumItemTag* target : {x, m_unassigned}) {
        for (double fraction : {0.1, 0.5, 0.9}) {
            Send(WM_MOUSEMOVE, Within(target, fraction), MK_LBUTTON);
            EXPECT_EQ(m_tree->GetDropPosition(), TagDropNone) << target->GetName().ToUtf8() << " " << fraction;
            // LoadCursor hands back the same shared handle for the same resource, so comparing
            // handles is enough to tell which cursor is shown.
            EXPECT_EQ(::GetCursor(), ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDCUR_NO_DROP)));
        }
    }
    Release(Within(x, 0.5));
    EXPECT_EQ(x->GetParent(), a);
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(TagTreeInputTest, RestingOnACollapsedRowExpandsItAndLosingTheCaptureCancelsTheDrag)
{
    AlbumItemTag* people = Tag(u"people");
    Tag(u"anna", people);
    AlbumItemTag* zoo = Tag(u"zoo");
    MakeTree();
    ASSERT_FALSE(Row(people)->IsExpanded());
    const CPoint start = Name(zoo);
    Press(start);
    Send(WM_MOUSEMOVE, start + CPoint(0, 3), MK_LBUTTON);
    ASSERT_TRUE(m_tree->IsTagDragging());
    Send(WM_MOUSEMOVE, Within(people, 0.5), MK_LBUTTON);
    // The two advances bracket the limit: just short of it the row must stay closed, and the one
    // that completes the interval must open it.
    Advance(AlbumItemTagCtrl::DragTimerInterval - 1);
    EXPECT_FALSE(Row(people)->IsExpanded()) << "not before the pointer rested long enough";
    Advance(1);
    EXPECT_TRUE(Row(people)->IsExpanded());
    // Another window takes the capture: the drag ends and nothing moves.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), u"Other", WS_POPUP | WS_VISIBLE, 600, 600, 50, 50, nullptr,
                               nullptr));
    // Taking the capture elsewhere makes the system tell the tree that it lost it; the pump lets
    // the tree act on that before the checks.
    other.SetCapture();
    ViewTests::Pump();
    EXPECT_FALSE(m_tree->IsTagDragging());
    EXPECT_EQ(m_tree->GetHoverExpandTimer(), 0u);
    ::ReleaseCapture();
    // The button is still down, so it is released over a row that would take a drop, to show that
    // a cancelled drag can no longer move the tag; zoo stays at the top level.
    Release(Within(people, 0.5));
    EXPECT_EQ(zoo->GetParent(), nullptr);
    EXPECT_EQ(UndoCount(), 0);
    other.DestroyWindow();
}

TEST_F(TagTreeInputTest, HoldingThePointerBelowTheTreeScrollsARowAtEachTick)
{
    std::vector<AlbumItemTag*> tags;
    // Twenty tags and Unassigned make 21 rows, more than fit in the 100-pixel-high tree made
    // below, so there is room to scroll.
    for (char letter = 'a'; letter <= 't'; ++letter)
        tags.push_back(Tag(CString(std::u16string(1, static_cast<char16_t>(letter)).c_str())));
    MakeTree(200, 100);
    ASSERT_EQ(::GetScrollPos(m_tree->GetSafeHwnd(), SB_VERT), 0);
    const CPoint start = Name(tags[0]);
    Press(start);
    Send(WM_MOUSEMOVE, start + CPoint(0, 3), MK_LBUTTON);
    ASSERT_TRUE(m_tree->IsTagDragging());
    CRect client;
    m_tree->GetClientRect(&client);
    CPoint below(client.CenterPoint().x, client.bottom + 5);
    m_tree->ClientToScreen(&below);
    QCursor::setPos(below.x, below.y);
    ASSERT_EQ(QCursor::pos(), QPoint(below.x, below.y));
    // The move the display makes of it arrives before the clock runs on.
    QCoreApplication::processEvents();
    ViewTests::Pump();
    // The scroll position counts pixels, and one row takes its height plus the gap; if these were
    // 20 and 2, the ticks would give 22 and 44.
    const int step = AlbumItemTagCtrl::RowHeight + AlbumItemTagCtrl::RowGap;
    for (int tick = 1; tick <= 2; ++tick) {
        Advance(AlbumItemTagCtrl::DragTimerInterval);
        EXPECT_EQ(::GetScrollPos(m_tree->GetSafeHwnd(), SB_VERT), tick * step) << "tick " << tick;
    }
    Release(start);
}

TEST_F(TagTreeInputTest, AMoveCarriesTheItemsToTheNewAncestorsInOneUndoStep)
{
    AlbumItemTag* people = Tag(u"people");
    AlbumItemTag* family = Tag(u"family", people);
    AlbumItemTag* anna = Tag(u"anna", family);
    AlbumItemTag* places = Tag(u"places");
    // The first two items carry all three tags and the third none, so the third shows that a move
    // does not touch untagged items.
    Items(3, 2, {people, family, anna});
    MakeTree();
    m_tree->ExpandAll();
    // The family tag, with anna below it, goes under places.
    m_tree->MoveTag(Row(family), Row(places), TagDropChild);
    EXPECT_EQ(Parent(family), CString(u"places"));
    // family and anna travel together, people goes because no tag left on the item lies under it,
    // and places comes in as the new ancestor.
    EXPECT_EQ(TagNamesOf(Album(0)), (std::vector<CString>{u"anna", u"family", u"places"}));
    EXPECT_EQ(TagNamesOf(Album(2)), std::vector<CString>{});
    EXPECT_EQ(UndoCount(), 1);
    Undo();
    EXPECT_EQ(Parent(family), CString(u"people"));
    EXPECT_EQ(TagNamesOf(Album(1)), (std::vector<CString>{u"anna", u"family", u"people"}));
    EXPECT_EQ(m_document.GetTagSortOrder(), 2) << "the custom order stays";

    // A tag dropped onto its own row gives its children its place, as the re-parent defines.
    m_tree->MoveTag(Row(family), Row(family), TagDropChild);
    EXPECT_EQ(Parent(anna), CString(u"people"));
    EXPECT_EQ(Parent(family), CString(u"people"));
}

TEST_F(TagTreeInputTest, PhotosDroppedOnAChildTagGetItAndItsAncestorsInOneStep)
{
    AlbumItemTag* people = Tag(u"people");
    AlbumItemTag* family = Tag(u"family", people);
    Items(3, 0, {});
    MakeTree();
    m_tree->ExpandAll();
    CPtrArray dragged;
    dragged.Add(Album(0));
    dragged.Add(Album(2));
    // Each drag goes through the tree's own drop target, as the desktop's drag hands it over.
    struct Case {
        const AlbumItemTag* onto;
        bool items;
        DROPEFFECT effect;
    };
    // family is tried twice: without items in the drag data it must refuse, with them it must
    // copy. Only the third entry changes anything, which is why a single undo step is expected
    // after all three.
    const Case cases[] = {
        {m_unassigned, true, DROPEFFECT_NONE}, {family, false, DROPEFFECT_NONE}, {family, true, DROPEFFECT_COPY}};
    COleDropTarget* target = COleDropTarget::FromHandle(m_tree->GetSafeHwnd());
    ASSERT_NE(dynamic_cast<TagCtrlDropTarget*>(target), nullptr);
    for (const Case& test : cases) {
        COleDataSource source;
        TestSupport::FillDragData(source, test.items ? &dragged : nullptr);
        COleDataObject data;
        data.Attach(&source);
        const CPoint inTree = Within(test.onto, 0.5);
        CPoint at = inTree;
        m_tree->ClientToScreen(&at);
        QCursor::setPos(at.x, at.y);
        const DROPEFFECT allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        EXPECT_EQ(target->DragEnter(&data, MK_LBUTTON, inTree, allowed), test.effect) << test.onto->GetName().ToUtf8();
        EXPECT_EQ(target->DragOver(&data, MK_LBUTTON, inTree, allowed), test.effect) << test.onto->GetName().ToUtf8();
        // Key state is 0 here because the button is already up when a drop happens; the answer is
        // copy although move was allowed too.
        EXPECT_EQ(target->Drop(&data, 0, inTree, allowed), test.effect) << test.onto->GetName().ToUtf8();
    }
    EXPECT_EQ(TagNamesOf(Album(0)), (std::vector<CString>{u"family", u"people"}));
    EXPECT_EQ(TagNamesOf(Album(1)), std::vector<CString>{});
    EXPECT_EQ(UndoCount(), 1);
    Undo();
    EXPECT_EQ(TagNamesOf(Album(2)), std::vector<CString>{});
    EXPECT_EQ(m_tree->GetDragTracker(), nullptr);
    EXPECT_EQ(m_tree->GetHoverExpandTimer(), 0u);
}

TEST_F(TagTreeInputTest, TypingPausesRenameAndTheWholeEditIsOneUndoStep)
{
    AlbumItemTag* beach = Tag(u"beach");
    MakeTree();
    m_tree->BeginRename(Row(beach), FALSE);
    AlbumItemTagCtrlEditCtrl* editor = m_tree->GetRenameEditor();
    ASSERT_NE(editor, nullptr);
    // The text as typing leaves it, with a key through the loop that restarts the pause timer.
    auto type = [&](const char16_t* text) {
        editor->SetWindowText(text);
        editor->PostMessage(WM_KEYDOWN, VK_END, 0);
        MSG msg;
        // AfxPreTranslateMessage gets each message first, as in an application's own loop, and
        // only those it does not take are dispatched; a key sent straight to the editor would
        // bypass that stage.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!AfxPreTranslateMessage(&msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
    };
    type(u"shore");
    Advance(1000);
    EXPECT_EQ(beach->GetName(), CString(u"shore")) << "a one-second pause renames";
    EXPECT_EQ(UndoCount(), 1);
    type(u"shore");
    Advance(1000);
    EXPECT_EQ(UndoCount(), 1) << "the same text makes no command";
    // No pause follows, so the timer has not fired when Escape comes, and closing the editor has
    // to save shoreline itself.
    type(u"shoreline");
    editor->SendMessage(WM_KEYUP, VK_ESCAPE, 0);
    ViewTests::Pump();
    EXPECT_EQ(m_tree->GetRenameEditor(), nullptr);
    EXPECT_EQ(beach->GetName(), CString(u"shoreline")) << "Escape keeps what was typed";
    EXPECT_EQ(UndoCount(), 1) << "one undo step for the whole edit";
    // One undo skips the intermediate shore and returns to beach, since the later rename was
    // folded into the first command.
    Undo();
    EXPECT_EQ(beach->GetName(), CString(u"beach"));
}

} // namespace
} // namespace TagTreeTests
