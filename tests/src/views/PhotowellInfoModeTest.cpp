// The Album view's information mode: how it splits the view between an information area and its
// photowell, the area type with its setting and its Back and Forward steps, the switch to the
// import area after an import, and what the tag-search area shows.
#include <gtest/gtest.h>

#include <vector>

#include "resources/ResourceIds.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/import/AlbumItemAddHint.h"
#include "src/import/ImportSession.h"
#include "src/import/ImportSessionInfo.h"
#include "src/tags/SmartImportSessionTag.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/CurrentUser.h"
#include "src/tags/AlbumItemTag.h"
#include "src/views/AlbumViews.h"
#include "src/views/ViewModeId.h"
#include "src/views/commands/CmdPhotowellInfoModeAreaType.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellInfoSwatchMode.h"
#include "src/views/swatch/PhotowellInfoArea.h"
#include "src/views/swatch/PhotowellInfoAreaDlg.h"
#include "src/views/swatch/PhotowellInfoMode.h"
#include "src/views/swatch/PhotowellInfoModeLayout.h"
#include "src/views/swatch/PhotowellSwatch.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/views/PhotowellFixture.h"
#include "tests/src/views/ViewFixture.h"

namespace ViewTests {
namespace {

// Exercises the information mode in two settings. The first tests give a detached mode areas of
// known height and check its rectangles and area switching without a view. The fixture tests run
// it inside the view of ViewFixture, where a replacement constructor builds the embedded
// photowell. They fill m_document through AddAlbum, open the mode with Shown, then drive it by
// commands, hints or SetAreaType and read back window places, history counts and dialog texts. The
// initialiser below calls UseQtHost before a test body runs.
const bool g_qt = TestSupport::UseQtHost();

// An area of a fixed dialog height that makes no window.
class FixedArea : public PhotowellInfoArea {
public:
    // Writes the type and the height straight into the base's fields, so the layout has a height
    // to work with although no dialog is ever measured.
    FixedArea(int type, int height)
    {
        m_areaType = type;
        m_dialogHeight = height;
    }
    PhotowellInfoAreaDlg* CreateDialogObject() override { return nullptr; }
};

// An information mode without a view, whose areas the test gives.
class DetachedInfoMode : public PhotowellInfoMode {
public:
    // Puts the given areas into the base's list and makes the layout itself, so that SetAreaType
    // and GetLayout can be used without a view.
    explicit DetachedInfoMode(const std::vector<PhotowellInfoArea*>& areas)
    {
        m_areas = areas;
        CreateLayout();
    }
};

// The information view's photowell without the watcher thread.
class QuietInfoSwatch : public PhotowellInfoSwatchMode {
protected:
    // Returns no watcher, so the photowell's contents change by what the test does and not by a
    // background thread.
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

// A free function, because SetModeConstructor takes a function pointer and a constructor has no
// address.
AlbumViewMode* MakeQuietInfoSwatch()
{
    return new QuietInfoSwatch;
}

TEST(PhotowellInfoModeLayoutTest, TheAreaTakesTheTopLessTheMarginsAndTheSwatchTheRest)
{
    struct Case {
        int areaType;
        CRect area, swatch;
    };
    // For type 1 the area is 400 - 4 = 396 wide and 60 high, and the swatch starts at 60 + 10 =
    // 70. Types 0 and 3 match neither area given below, so the area rectangle is empty and the
    // swatch takes the full 400 x 300.
    const Case cases[] = {
        {1, CRect(0, 0, 396, 60), CRect(0, 70, 400, 300)},
        {0, CRect(0, 0, 0, 0), CRect(0, 0, 400, 300)},
        {3, CRect(0, 0, 0, 0), CRect(0, 0, 400, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.areaType);
        // A new mode for each case, so an area chosen by the case before can't stay shown when
        // type 3 matches nothing.
        DetachedInfoMode mode({new FixedArea(1, 60), new FixedArea(2, 40)});
        mode.SetAreaType(c.areaType);
        // The size is set before the update, because the rectangles read afterwards are worked out
        // for that size.
        mode.GetLayout()->SetSize(CSize(400, 300));
        mode.GetLayout()->UpdateIfDirty();
        CRect area, swatch;
        mode.GetLayout()->GetAreaRect(area);
        mode.GetLayout()->GetSwatchRect(swatch);
        EXPECT_EQ(area, c.area);
        EXPECT_EQ(swatch, c.swatch);
    }
}

TEST(PhotowellInfoModeLayoutTest, OnlyTheRightAndBottomMarginsArePainted)
{
    std::vector<CRect> strips;
    // The second rectangle holds margin widths, 4 at the right and 10 at the bottom, not a place.
    // The right strip runs the full 60 + 10 = 70 down and takes the corner; the bottom strip stops
    // at 396, so the two don't overlap.
    PhotowellInfoModeRenderer::GetMarginStrips(CRect(0, 0, 396, 60), CRect(0, 0, 4, 10), strips);
    EXPECT_EQ(strips, (std::vector<CRect>{CRect(396, 0, 400, 70), CRect(0, 60, 396, 70)}));
    // The vector still holds the two strips from the call above, so an empty result also shows
    // that the function clears its output.
    PhotowellInfoModeRenderer::GetMarginStrips(CRect(0, 0, 0, 0), CRect(0, 0, 4, 10), strips);
    EXPECT_TRUE(strips.empty()) << "without an area the swatch covers everything";
}

TEST(PhotowellInfoModeAreaTest, TheTypeSwitchesAreasAndAnUnknownTypeKeepsTheOneShown)
{
    auto* search = new FixedArea(1, 60);
    auto* import = new FixedArea(2, 40);
    DetachedInfoMode mode({search, import});
    struct Step {
        int type;
        PhotowellInfoArea* shown;
    };
    // The steps build on each other: type 7 keeps the import area because step 2 has just shown
    // it, and the second 0 closes when nothing is open.
    const Step steps[] = {{1, search}, {2, import}, {7, import}, {2, import}, {0, nullptr}, {0, nullptr}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.type);
        mode.SetAreaType(step.type);
        EXPECT_EQ(mode.GetCurrentArea(), step.shown);
    }
}

class PhotowellInfoModeTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // The replacement is registered before a test calls Shown, which is what builds the
        // embedded photowell. The former constructor is kept for TearDown.
        m_previous = SetModeConstructor(ViewModeId::PhotowellInfoSwatch, &MakeQuietInfoSwatch);
        // The expected rectangles in the tests below, such as 396 = 400 - 4, depend on this client
        // size.
        m_view->desktop = CSize(400, 300);
        m_view->MoveWindow(0, 0, 400, 300);
        Pump();
    }
    void TearDown() override
    {
        // The base is torn down while the replacement is still registered; the former constructor
        // comes back last, for tests that run later in the same process.
        ViewFixture::TearDown();
        SetModeConstructor(ViewModeId::PhotowellInfoSwatch, m_previous);
    }

    // Items dated a day apart after those made before; appended to the album unless told not to.
    void AddAlbum(int count, BOOL append = TRUE)
    {
        CPtrArray items;
        // Numbering goes on from the items already made, so a second call for two items after a
        // first for two gives positions 2 and 3, dated 3 and 4 January. The end is fixed up front
        // because m_items grows inside the loop. The day is 1 + i, so a test can make at most 31
        // items before the date leaves January.
        for (int i = static_cast<int>(m_items.size()), end = i + count; i < end; ++i) {
            m_items.push_back(PhotowellTests::MakeAlbumItem(i, COleDateTime(2020, 1, 1 + i, 12, 0, 0)));
            items.Add(m_items.back().get());
        }
        // Without the append the items are held by m_items alone, and the test adds them to the
        // document itself.
        if (append)
            m_document.AppendItems(items);
    }
    // Gives null when the view shows another kind of mode, so callers assert on the result before
    // using it.
    PhotowellInfoMode* Shown()
    {
        m_view->SetMode(ViewModeId::PhotowellInfo);
        Pump();
        return dynamic_cast<PhotowellInfoMode*>(m_view->GetMode());
    }
    // A step of the Back and Forward history, as the command targets record one.
    void Step(Cmd* command)
    {
        // Holds a reference on the new command for the whole call, whatever the stacks do with it.
        Kernel::CPtr<Cmd> held = command;
        ExecuteCommand(command, *m_document.GetViewHistoryStack(FALSE), *m_document.GetViewHistoryStack(TRUE));
    }
    // FALSE names the Back stack and TRUE the Forward stack, in the same order as in Step, so the
    // undone command can move from one to the other.
    void Back() { UndoCommand(*m_document.GetViewHistoryStack(FALSE), *m_document.GetViewHistoryStack(TRUE)); }
    // Goes through screen coordinates, so the result is relative to the parent's client area
    // wherever the window stands on the desktop.
    static CRect PlaceOf(CWnd* window, CWnd* parent)
    {
        CRect rect;
        window->GetWindowRect(&rect);
        parent->ScreenToClient(&rect);
        return rect;
    }

    ModeConstructor m_previous = nullptr;
    // Each entry holds one reference until the fixture is destroyed, which is after TearDown. An
    // item's index here is also its album position.
    std::vector<PhotowellTests::AlbumItemPtr> m_items;
};

TEST_F(PhotowellInfoModeTest, TheAlbumViewShowsTheInformationModeOverItsPhotowell)
{
    AddAlbum(3);
    PhotowellInfoMode* mode = Shown();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetModeId(), ViewModeId::PhotowellInfo);
    PhotowellMode* photowell = mode->GetSwatchMode();
    ASSERT_NE(photowell, nullptr);
    EXPECT_EQ(photowell->GetModeId(), ViewModeId::PhotowellInfoSwatch);
    EXPECT_EQ(GetActiveInfoMode(), mode);
    EXPECT_EQ(GetActivePhotowellMode(), photowell) << "the main window's photowell commands reach the embedded one";
    EXPECT_EQ(photowell->GetItemCount(), 3);
    // Both areas exist from the start; the type only selects which one is current.
    ASSERT_EQ(mode->GetAreas().size(), 2u);
    EXPECT_EQ(mode->GetCurrentArea(), nullptr) << "no area until a type is set";
    EXPECT_EQ(PlaceOf(mode->GetSwatch(), m_view.get()), CRect(0, 0, 400, 300));
}

TEST_F(PhotowellInfoModeTest, TheAreaTypePersistsAndBackRevertsIt)
{
    AddAlbum(2);
    PhotowellInfoMode* mode = Shown();
    ASSERT_NE(mode, nullptr);
    // The command gets no mode, yet the one on show changes, as the next lines check. The last
    // argument is the area type.
    Step(new CmdPhotowellInfoModeAreaType(nullptr, 272, FALSE, 1));
    PhotowellInfoArea* area = mode->GetCurrentArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetAreaType(), 1);
    EXPECT_EQ(m_document.GetUser()->GetPhotowellInfoAreaType(), 1);
    // The height comes from the real dialog, so the places below are worked out from it. A height
    // of zero would let them pass without an area on show.
    const int height = area->GetDialogHeight();
    ASSERT_GT(height, 0);
    EXPECT_EQ(PlaceOf(area, m_view.get()), CRect(0, 0, 396, height));
    EXPECT_EQ(PlaceOf(mode->GetSwatch(), m_view.get()), CRect(0, height + 10, 400, 300));
    ASSERT_NE(area->GetDialog(), nullptr);
    EXPECT_TRUE(area->GetDialog()->IsWindowVisible());

    Step(new CmdPhotowellInfoModeAreaType(nullptr, 272, FALSE, 2));
    EXPECT_EQ(mode->GetAreaType(), 2);
    // The types went from 0 to 1 to 2, so the first Back gives 1 and the second 0. The user's
    // setting is put back along with the mode's type.
    Back();
    EXPECT_EQ(mode->GetAreaType(), 1) << "Back shows the area shown before";
    EXPECT_EQ(m_document.GetUser()->GetPhotowellInfoAreaType(), 1);
    Back();
    EXPECT_EQ(mode->GetAreaType(), 0);
    EXPECT_EQ(PlaceOf(mode->GetSwatch(), m_view.get()), CRect(0, 0, 400, 300));
}

TEST_F(PhotowellInfoModeTest, AnImportSwitchesToTheImportAreaAsOneBackStep)
{
    AddAlbum(2);
    PhotowellInfoMode* mode = Shown();
    ASSERT_NE(mode, nullptr);
    PhotowellMode* photowell = mode->GetSwatchMode();
    ASSERT_NE(photowell, nullptr);
    CmdStack* back = m_document.GetViewHistoryStack(FALSE);
    // The cases compare against this count, so steps recorded while the view was opened don't
    // matter.
    const int before = back->GetCount();
    struct Case {
        int step;
        int areaType, backSteps;
    };
    // A redone import only refreshes the search; a done one pushes one step.
    for (const Case& c : {Case{HintStepRedo, 0, 0}, Case{HintStepDo, 2, 1}}) {
        SCOPED_TRACE(c.step);
        CPtrArray added;
        added.Add(m_items[1].get());
        AlbumItemAddHint hint(HintItemAdd, c.step, HintReceiverAll, 0);
        hint.SetItems(added);
        // Calls the handler directly with an item that is already in the album, so the step in the
        // hint is the one thing that differs between the cases. The redo case has to run first,
        // while the area type is still 0.
        photowell->OnAlbumItemsAdded(added, &hint);
        EXPECT_EQ(mode->GetAreaType(), c.areaType);
        EXPECT_EQ(back->GetCount() - before, c.backSteps);
    }
    Back();
    EXPECT_EQ(mode->GetAreaType(), 0) << "Back closes the import area again";
}

TEST_F(PhotowellInfoModeTest, AfterAnImportTheViewShowsTheImportAreaAndOnlyTheImportedItems)
{
    // A new album's contents, the import-history tag among them.
    m_document.DeleteContents();
    AddAlbum(2);
    PhotowellInfoMode* mode = Shown();
    ASSERT_NE(mode, nullptr);
    PhotowellMode* photowell = mode->GetSwatchMode();
    ASSERT_NE(photowell, nullptr);
    // Two photos imported as the add command does: their session first, then the album.
    AddAlbum(2, FALSE);
    CPtrArray added;
    added.Add(m_items[2].get());
    added.Add(m_items[3].get());
    // The session is given both photos as its results; the three empty arrays are its other result
    // lists.
    Kernel::CPtr<ImportSession> session = new ImportSession;
    ImportSessionInfo info;
    info.SetDate(COleDateTime(2021, 3, 4, 10, 0, 0));
    session->SetResults(info, added, CPtrArray(), CPtrArray(), CPtrArray());
    m_document.AddImportSession(session.GetPtr());
    m_document.AppendItems(added);
    AlbumItemAddHint hint(HintItemAdd, HintStepDo, HintReceiverAll, 0);
    hint.SetItems(added);
    // Sent through the document this time, so the hint reaches the photowell along the normal path
    // and not by a direct call.
    m_document.BroadcastHint(HintBroadcastCode, &hint);
    EXPECT_EQ(mode->GetAreaType(), 2);
    std::vector<int> shown;
    for (int i = 0; i < photowell->GetItemCount(); ++i)
        shown.push_back(photowell->GetItem(i)->GetAlbumItem()->GetAlbumPosition());
    // Positions 0 and 1 were in the album before the import and are filtered out.
    EXPECT_EQ(shown, (std::vector<int>{2, 3}));
    EXPECT_EQ(m_document.GetViewHistoryStack(FALSE)->GetCount(), 1) << "as one Back step";
}

TEST_F(PhotowellInfoModeTest, TheTagSearchAreaShowsOneCountOrBothChoices)
{
    AddAlbum(3);
    Kernel::CPtr<AlbumItemTag> red = new AlbumItemTag, blue = new AlbumItemTag;
    CPtrArray redOnly, both;
    redOnly.Add(red.GetPtr());
    both.Add(red.GetPtr());
    both.Add(blue.GetPtr());
    // Item 0 carries red and blue, item 1 red, item 2 nothing. Searching for red finds two photos
    // whether all or any tags must match; searching for both finds one with all of them and two
    // with any.
    m_items[0]->AttachTags(both);
    m_items[1]->AttachTags(redOnly);
    PhotowellInfoMode* mode = Shown();
    ASSERT_NE(mode, nullptr);
    PhotowellMode* photowell = mode->GetSwatchMode();
    ASSERT_NE(photowell, nullptr);
    mode->SetAreaType(1);
    auto* dialog = dynamic_cast<TagSearchInfoAreaDlg*>(mode->GetCurrentArea()->GetDialog());
    ASSERT_NE(dialog, nullptr);
    struct Case {
        CPtrArray* tags;
        // True when the all and any counts are equal, so that one line of text can stand for both.
        bool agree;
        const char16_t* allText;
        const char16_t* anyText;
    };
    const Case cases[] = {{&redOnly, true, u"2 of 3", u"2 of 3"}, {&both, false, u"1 of 3", u"2 of 3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tags->GetSize());
        // Parallel to the tags: entry i of either array belongs to tag i, so all three need the
        // same length.
        CArray<int> enables, flags;
        for (INT_PTR i = 0; i < c.tags->GetSize(); ++i) {
            enables.Add(1);
            flags.Add(0);
        }
        Kernel::CPtr<CmdPhotowellModeEnableTag> enable =
            new CmdPhotowellModeEnableTag(photowell, 304, FALSE, *c.tags, enables, flags, TRUE);
        // Run without a history stack, since just its effect on the search matters here. The
        // second case enables red again together with blue.
        enable->Do();
        dialog->UpdateCounts();
        EXPECT_EQ(dialog->m_allCountText, CString(c.allText));
        EXPECT_EQ(dialog->m_anyCountText, CString(c.anyText));
        // The single text and the controls for the two choices exclude each other, so each case
        // checks both groups.
        EXPECT_EQ(dialog->GetDlgItem(IDC_DISPLAYING)->IsWindowVisible(), c.agree ? TRUE : FALSE);
        for (int id : {IDC_MATCH_ALL_TAGS, IDC_MATCH_ANY_TAGS, IDC_ANY_TAGS_COUNT})
            EXPECT_EQ(dialog->GetDlgItem(id)->IsWindowVisible(), c.agree ? FALSE : TRUE) << id;
    }
}

TEST_F(PhotowellInfoModeTest, TheTagSearchAreaOfANewAlbumViewCountsEveryPhotoItShows)
{
    AddAlbum(3);
    // Coming back to the Album view with no search kept, the stored area type opens the area.
    PhotowellInfoMode* mode = Shown();
    ASSERT_NE(mode, nullptr);
    PhotowellMode* photowell = mode->GetSwatchMode();
    ASSERT_NE(photowell, nullptr);
    EXPECT_FALSE(photowell->GetLiveTagSearch());
    mode->SetAreaType(1);
    auto* dialog = dynamic_cast<TagSearchInfoAreaDlg*>(mode->GetCurrentArea()->GetDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(photowell->GetItemCount(), 3);
    // Read before any search command has run: opening the area must already fill in the counts,
    // with all three photos matching.
    EXPECT_EQ(dialog->m_allCountText, CString(u"3 of 3"));
    EXPECT_TRUE(dialog->GetDlgItem(IDC_DISPLAYING)->IsWindowVisible());
    RunDirectly(new CmdPhotowellModeRefreshTagSearch(photowell, 616, FALSE));
    dialog->UpdateCounts();
    EXPECT_EQ(dialog->m_allCountText, CString(u"3 of 3")) << "as Refresh Search counts them";
}

} // namespace
} // namespace ViewTests
