// The Date and Folder views' select tools over real input: what the trackers report over the
// banners and their buttons, Select All, the buttons' hot repaint and the date banner's tooltip.
// The tags' headers come before Qt's, whose macros would take their names.
#include "src/tags/AlbumDiary.h"
#include "src/tags/AlbumEvent.h"
#include "src/tags/AlbumItemTag.h"

#include "tests/src/views/SectionedModeFixture.h"

#include "platform/ui/Window.h"
#include "src/views/folder/FolderMode.h"
#include "src/views/folder/FolderModeLayout.h"
#include "src/views/timeline/TimelineMode.h"
#include "src/views/timeline/TimelineModeLayout.h"
#include "src/views/tools/FolderModeSelectTool.h"
#include "src/views/tools/SectionHitTestTrackers.h"
#include "src/views/tools/TimelineModeSelectTool.h"

namespace ViewTests {
namespace {

// A namespace-scope constant, so the call runs during static initialisation, before gtest builds a
// fixture or enters a test body of this file.
const bool g_qt = TestSupport::UseQtHost();

// ShowFolders has to run first in a test: mode and tool are null until then, and the helpers
// dereference them unchecked. Sections are numbered from zero, so 0, 1 and 2 are /a/, /b/ and /c/.
class FolderSelectToolTest : public SectionedModeTest<FolderMode, ViewModeId::Folder> {
protected:
    // Folders /a/, /b/ and /c/ with three, two and two photos.
    FolderMode* ShowFolders()
    {
        // The seven items take album positions 0 to 2 in /a/, 3 and 4 in /b/, 5 and 6 in /c/. The
        // expected position lists in the tests rest on this order.
        std::vector<ItemFacts> items;
        for (auto [folder, count] : {std::pair{u"/a/", 3}, std::pair{u"/b/", 2}, std::pair{u"/c/", 2}})
            for (int i = 0; i < count; ++i) {
                ItemFacts facts;
                facts.path = CString(folder) + CString(std::to_wstring(i).c_str()) + u".jpeg";
                items.push_back(facts);
            }
        AddAlbum(items);
        Resize(700, 500);
        mode = Shown();
        mode->RecalcLayout();
        tool = dynamic_cast<FolderModeSelectTool*>(mode->GetActiveTool());
        return mode;
    }
    // The strip is already in client coordinates, so points made from it go straight to Input;
    // cell rectangles from GetItemRect need ModeToClientRect first.
    CRect Strip(int section) const { return tool->GetHeaderStrip(mode->GetAllSections()[static_cast<std::size_t>(section)]); }
    CPoint AutoTag(int section) const
    {
        CRect area, icon, text;
        mode->GetFolderLayout()->GetAutoTagRects(Strip(section), area, icon, text);
        return text.CenterPoint();
    }
    CPoint SelectAll(int section) const
    {
        CRect rect, copy;
        mode->GetFolderLayout()->GetSelectAllRect(Strip(section), rect, copy);
        return rect.CenterPoint();
    }
    std::vector<int> Selected() const
    {
        std::vector<int> positions;
        for (int i = 0; i < mode->GetSelection().GetCount(); ++i)
            positions.push_back(mode->GetSelection().GetAt(i)->GetAlbumItem()->GetAlbumPosition());
        std::sort(positions.begin(), positions.end());
        return positions;
    }

    FolderMode* mode = nullptr;
    FolderModeSelectTool* tool = nullptr;
};

TEST_F(FolderSelectToolTest, TheTrackerTellsTheHeaderAndItsButtonsApart)
{
    ShowFolders();
    ASSERT_NE(tool, nullptr);
    FolderModeHitTestTracker* tracker = tool->GetSectionTracker();
    ASSERT_NE(tracker, nullptr);
    struct Case {
        CPoint point;
        int kind;
        int section;
    };
    const CRect strip = Strip(1);
    // The strip point 30 right and 12 down has to miss both buttons to count as plain header.
    // Select All is tried in two sections to show that the section changes with the same kind, and
    // the last point, 4 below the strip, belongs to no header or cell.
    const Case cases[] = {
        {CPoint(strip.left + 30, strip.top + 12), HitFolderHeader, 1},
        {AutoTag(1), HitFolderAutoTag, 1},
        {SelectAll(1), HitFolderSelectAll, 1},
        {SelectAll(2), HitFolderSelectAll, 2},
        {CPoint(strip.left + 30, strip.bottom + 4), HitNone, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        Input(WM_MOUSEMOVE, c.point);
        Pump();
        EXPECT_EQ(tracker->GetHitKind(), c.kind);
        EXPECT_EQ(tracker->GetSection(), c.section < 0 ? nullptr : mode->GetAllSections()[static_cast<std::size_t>(c.section)]);
    }
    // Over a cell the photowell's own kinds stand.
    CRect cell;
    ASSERT_TRUE(mode->GetFolderLayout()->GetItemRect(0, cell));
    mode->ModeToClientRect(cell);
    Input(WM_MOUSEMOVE, cell.CenterPoint());
    Pump();
    EXPECT_NE(tracker->GetHitKind(), HitNone);
    EXPECT_LT(tracker->GetHitKind(), HitTimelineSection);
}

TEST_F(FolderSelectToolTest, SelectAllTakesExactlyTheFoldersItemsWhateverKeysAreHeld)
{
    ShowFolders();
    for (WPARAM keys : {WPARAM(0), WPARAM(MK_CONTROL), WPARAM(MK_SHIFT)}) {
        SCOPED_TRACE(keys);
        // Item 0 lies in /a/, outside the clicked folder. A click that added to the selection
        // would leave 0, 3, 4, and one that extended it would leave 0 to 4, so both wrong results
        // show.
        PhotowellModeItemArray other;
        other.Add(mode->GetItem(0));
        mode->GetSelection().SetItems(other);
        SetKeyDown(VK_CONTROL, keys == MK_CONTROL);
        SetKeyDown(VK_SHIFT, keys == MK_SHIFT);
        Input(WM_MOUSEMOVE, SelectAll(1));
        Click(SelectAll(1), keys);
        EXPECT_EQ(Selected(), (std::vector<int>{3, 4}));
    }
}

// What the Auto Tag click handed to the New Tag dialog's folder form.
struct AutoTagCall {
    int calls = 0;
    AlbumItemTag* parent = nullptr;
    CString name;
    std::vector<int> positions;
};
// RecordAutoTag gets no context argument, so it leaves its record in this global; the test resets
// it for each case.
AutoTagCall g_autoTag;

void RecordAutoTag(AlbumItemTag* parent, const CString& name, const CPtrArray& items, CWnd*)
{
    ++g_autoTag.calls;
    g_autoTag.parent = parent;
    g_autoTag.name = name;
    g_autoTag.positions.clear();
    // The array is untyped: the cast holds only if the tool passes AlbumItem pointers and not the
    // cells that show them.
    for (void* item : items)
        g_autoTag.positions.push_back(static_cast<AlbumItem*>(item)->GetAlbumPosition());
    std::sort(g_autoTag.positions.begin(), g_autoTag.positions.end());
}

// What the Tags pane answers: whether it is open, and the tag selected in it.
struct TagPane {
    BOOL open = FALSE;
    AlbumItemTag* selected = nullptr;
};
TagPane g_tagPane;

BOOL AnswerTagPane(AlbumItemTag*& selected)
{
    // The selection is written even when the pane is closed, so the return value alone tells a
    // closed pane from an open one with nothing selected.
    selected = g_tagPane.selected;
    return g_tagPane.open;
}

TEST_F(FolderSelectToolTest, AutoTagOffersTheFoldersNameItsItemsAndThePanesTagAndSelectsNothing)
{
    ShowFolders();
    Kernel::CPtr<AlbumItemTag> people = new AlbumItemTag;
    ASSERT_TRUE(people->Init(nullptr, u"People", nullptr));
    struct Case {
        const char* name;
        TagPane pane;
        int calls;
    };
    const Case cases[] = {
        {"the pane closed opens nothing", {FALSE, nullptr}, 0},
        {"no row selected proposes Root", {TRUE, nullptr}, 1},
        {"the selected tag is the parent", {TRUE, people.GetPtr()}, 1},
    };
    // Both hooks go in after the last ASSERT, so no early return can pass over the lines that set
    // them back to null.
    SetFolderAutoTagRunner(RecordAutoTag);
    SetTagPaneSelectionFinder(AnswerTagPane);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_autoTag = AutoTagCall();
        g_tagPane = c.pane;
        Input(WM_MOUSEMOVE, AutoTag(2));
        Click(AutoTag(2), 0);
        EXPECT_EQ(g_autoTag.calls, c.calls);
        EXPECT_TRUE(Selected().empty());
        if (c.calls == 0)
            continue;
        EXPECT_EQ(g_autoTag.parent, c.pane.selected);
        EXPECT_EQ(g_autoTag.name, mode->GetAllSections()[2]->GetFolder()->GetDisplayName());
        EXPECT_FALSE(g_autoTag.name.IsEmpty());
        EXPECT_EQ(g_autoTag.positions, (std::vector<int>{5, 6}));
    }
    SetFolderAutoTagRunner(nullptr);
    SetTagPaneSelectionFinder(nullptr);
}

TEST_F(FolderSelectToolTest, MovingBetweenAutoTagButtonsRepaintsBoth)
{
    ShowFolders();
    auto repainted = [this](CPoint to) {
        // Pending painting is flushed before painted is emptied, and the second UpdateWindow
        // paints at once, so the returned rectangle covers what this move alone invalidated.
        m_view->UpdateWindow();
        m_view->painted.SetRectEmpty();
        Input(WM_MOUSEMOVE, to);
        Pump();
        m_view->UpdateWindow();
        return m_view->painted;
    };
    repainted(AutoTag(0));
    const CRect moved = repainted(AutoTag(1));
    EXPECT_EQ(tool->GetSectionTracker()->GetHitKind(), HitFolderAutoTag);
    // painted is one rectangle, so a move that repainted just the new button would miss the centre
    // of the old one, which would then stay drawn as hot.
    EXPECT_TRUE(moved.PtInRect(AutoTag(0)) && moved.PtInRect(AutoTag(1)));
    // Onto a cell: the button that was hot repaints.
    CRect cell;
    ASSERT_TRUE(mode->GetFolderLayout()->GetItemRect(0, cell));
    mode->ModeToClientRect(cell);
    EXPECT_TRUE(repainted(cell.CenterPoint()).PtInRect(AutoTag(1)));
    // Along a header outside its buttons nothing of the buttons needs painting.
    repainted(CPoint(Strip(2).left + 30, Strip(2).top + 12));
    // The move before this one leaves the cell for the header and is not measured; this one shifts
    // 30 pixels along the same header.
    EXPECT_TRUE(repainted(CPoint(Strip(2).left + 60, Strip(2).top + 12)).IsRectEmpty());
}

using TimelineSelectToolTest = SectionedModeTest<TimelineMode, ViewModeId::Timeline>;

TEST_F(TimelineSelectToolTest, ABannersTooltipListsEventsDiaryAndPhotosOrNothing)
{
    ItemFacts early, late, lone;
    early.date = COleDateTime(2009, 3, 5, 8, 5, 9);
    late.date = COleDateTime(2009, 3, 5, 17, 30, 0);
    lone.date = COleDateTime(2009, 3, 7, 12, 0, 0);
    // A fresh album with a diary and no events but the test's own.
    m_document.DeleteContents();
    m_document.GetEvents()->Clear();
    // The late photo goes in before the early one, so the range 08:05:09 - 17:30:00 cannot come
    // from the order of insertion.
    AddAlbum({late, early, lone});
    Kernel::CPtr<AlbumEvent> event = new AlbumEvent;
    // The event is dated 2000 and repeats yearly, so it has to be matched to 5 March 2009 by day
    // and month.
    event->Init(nullptr, u"Birthday", COleDateTime(2000, 3, 5, 0, 0, 0), Yearly, TRUE, TRUE, 1, TRUE, 1);
    CPtrArray events;
    events.Add(event.GetPtr());
    m_document.GetEvents()->AddEvents(events);
    Kernel::CPtr<AlbumDiaryEntry> entry = new AlbumDiaryEntry;
    entry->Set(m_document.GetDiary(), COleDateTime(2009, 3, 5, 0, 0, 0), u"Went to the coast");
    CPtrArray entries;
    entries.Add(entry.GetPtr());
    m_document.GetDiary()->AddEntries(entries);

    Resize(700, 500);
    TimelineMode* mode = Shown();
    mode->RecalcLayout();
    auto* tool = dynamic_cast<TimelineModeSelectTool*>(mode->GetActiveTool());
    ASSERT_NE(tool, nullptr);
    TimelineModeDateSection* first = nullptr;
    TimelineModeDateSection* second = nullptr;
    // Sections exist for the days with photos: 0 is 5 March and 1 is 7 March, with none for the
    // 6th between them.
    ASSERT_TRUE(mode->GetSection(0, first) && mode->GetSection(1, second));
    EXPECT_EQ(tool->GetSectionToolTip(first), CString(u"Birthday\r\nWent to the coast\r\n2 Photo(s) 08:05:09 - 17:30:00"));
    // Missing events and diary text leave no blank lines, and a single photo gives the same time
    // at both ends of the range.
    EXPECT_EQ(tool->GetSectionToolTip(second), CString(u"1 Photo(s) 12:00:00 - 12:00:00"));

    // Over the banner the tracker names the section and the tooltip follows it.
    const CRect banner = mode->GetTimelineLayout()->GetClientBannerRect(first);
    Input(WM_MOUSEMOVE, CPoint(banner.left + 40, banner.top + 10));
    Pump();
    EXPECT_EQ(tool->GetSectionTracker()->GetHitKind(), HitTimelineSection);
    EXPECT_EQ(tool->GetSectionTracker()->GetSection(), first);
    NMTTDISPINFO info{};
    EXPECT_TRUE(tool->GetToolTipText(&info));
    int id = 0;
    CRect area;
    EXPECT_TRUE(tool->GetToolTipRect(&id, &area));
    EXPECT_EQ(area, banner);

    // A day with no events, diary text or photos shows nothing.
    TimelineModeDateSection empty;
    // The section is built by hand and handed over directly, since the mode makes none for a day
    // without photos; the birthday and diary entry of the 5th must not leak into it.
    empty.Init(mode, COleDateTime(2009, 3, 9, 0, 0, 0));
    EXPECT_EQ(tool->GetSectionToolTip(&empty), CString());
}

} // namespace
} // namespace ViewTests
