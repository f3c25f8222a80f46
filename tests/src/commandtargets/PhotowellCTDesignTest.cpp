// The photowell's design commands: the Create commands follow the selection and Create Calendar
// with nothing chosen asks the whole-album question first; a calendar of 2010 over twelve photos,
// saved after a theme, photos placed and one nudged, is one undo step that adds the calendar item
// with its months, photos, tags and pages, and a cancelled wizard stores nothing; a double click
// on a calendar edits it alone; an edit that leaves the design without photos is refused with a
// notice.
#include "tests/src/commandtargets/PhotowellCTFixture.h"

#include "platform/registry/Registry.h"
#include "src/base/NewGuid.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/wizard/CmdXmlDesignWizard.h"
#include "src/design/wizard/DesignKind.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/design/wizard/XmlDesignWizardPage.h"
#include "src/tags/AlbumItemTag.h"
#include "src/items/Collection.h"
#include "src/items/ItemTags.h"
#include "src/settings/CurrentUser.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/tools/PhotowellModeSelectTool.h"

#include <functional>

namespace PhotowellCT {
namespace {

// What the wizard was opened on, and the user's part in it.
struct WizardRun {
    // Counts each opening, cancelled ones included, which tells a command that stopped before the
    // wizard from one whose wizard was cancelled.
    int runs = 0;
    int kind = 0;
    // Stays null when the wizard makes a new design.
    XmlDesignItem* edited = nullptr;
    std::function<INT_PTR(XmlDesignWizard&)> user;
};
WizardRun g_run;

// Reaches the running test's script through g_run. What the wizard was opened on is noted before
// the script runs, so it is known even after a cancel; with no script set the answer is IDCANCEL.
INT_PTR RunWizard(XmlDesignWizard& wizard)
{
    ++g_run.runs;
    g_run.kind = wizard.GetDesignKind();
    g_run.edited = wizard.GetEditedItem();
    return g_run.user ? g_run.user(wizard) : IDCANCEL;
}

// Both ends are the first day of a month and both months count: January to December gives the
// twelve pages that the saved calendar is checked for.
INT_PTR Months2010(COleDateTime& start, COleDateTime& end)
{
    start = COleDateTime(2010, 1, 1, 0, 0, 0);
    end = COleDateTime(2010, 12, 1, 0, 0, 0);
    return IDOK;
}

std::vector<GUID> PhotoIds(const XmlDesignPage& page)
{
    std::vector<GUID> ids;
    for (int i = 0; i < page.GetNumPhotoItemIDs(); ++i) {
        // Starts as GUID_NULL, and an entry is added for each slot whatever the call returns, so
        // index i in the result is slot i on the page.
        GUID id = GUID_NULL;
        page.GetPhotoItemID(i, &id);
        ids.push_back(id);
    }
    return ids;
}

class DesignCommandsTest : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // The shipped design library, found through the build's own machine hive.
        m_files.machine = Registry::DefaultHiveFiles().machine;
        // The hive path is changed before this call, so that the restart happens with it in place.
        Restart();
        // g_run outlives a test. The reset drops an earlier test's script, whose lambda may refer
        // to that test's finished local variables, and sets the count back to zero.
        g_run = WizardRun();
        AlbumPhotowellModeCT::SetDesignWizardRunner(&RunWizard);
        XmlDesignWizard::SetCalendarMonthsAsker(&Months2010);
    }
    void TearDown() override
    {
        // Both hooks are static and would otherwise stay installed for tests that expect none.
        AlbumPhotowellModeCT::SetDesignWizardRunner(nullptr);
        XmlDesignWizard::SetCalendarMonthsAsker(nullptr);
        // Gives back the references taken in ShowPhotos.
        for (AlbumItemTag* tag : m_tags)
            tag->Release();
        Fixture::TearDown();
    }
    // Photos, each with an id; the first two share a tag and the third has another.
    ScriptedCT* ShowPhotos(int count)
    {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
            names.push_back("p" + std::to_string(i) + ".jpg");
        for (int i = 0; i < 2; ++i) {
            m_tags.push_back(new AlbumItemTag);
            // The fixture's own reference, held until TearDown, since m_tags stores bare pointers.
            m_tags.back()->AddRef();
        }
        ScriptedCT* target = Show(names);
        for (int i = 0; i < count; ++i) {
            Item(i)->SetID(NewGuid());
            CPtrArray tags;
            // Photos 0 and 1 get the first tag and photo 2 the second; from photo 3 on the list
            // stays empty. Twelve photos thus carry two distinct tags among them.
            if (i < 3)
                tags.Add(m_tags[i < 2 ? 0 : 1]);
            Item(i)->AttachTags(tags);
        }
        return target;
    }
    void SelectAll()
    {
        std::vector<int> all;
        // Indices run over what the mode shows, which can differ from the document's items: a
        // design just stored is in the album before the view lists it.
        for (int i = 0; i < Mode()->GetItemCount(); ++i)
            all.push_back(i);
        Select(all);
    }
    XmlDesignItem* LastDesignItem() const
    {
        AlbumItem** items = m_document->GetItemData();
        // Searches from the end, so that with several designs the one stored last in the array is
        // returned; null when there is none.
        for (int i = m_document->GetItemCount() - 1; i >= 0; --i)
            if (auto* design = dynamic_cast<XmlDesignItem*>(items[i]))
                return design;
        return nullptr;
    }
    // The user's part: the second calendar theme, page 1's placeholders filled from the first
    // photos, the first nudged, then Save and Close.
    static INT_PTR MakeCalendar(XmlDesignWizard& wizard, const std::vector<AlbumItem*>& photos)
    {
        // A library that fails to load is reported here with its directory, and the cancel keeps
        // the command from going on with an unfilled wizard.
        if (!wizard.Prepare()) {
            ADD_FAILURE() << "the library did not load: " << wizard.GetFailedDirectory().ToUtf8();
            return IDCANCEL;
        }
        RunWizardCommand(new CmdXmlDesignWizardReflowPages(IDS_REFLOW_PAGES, FALSE, wizard.GetDefaultTemplate(),
                                                           XmlDesignPagePreserve(), 0));
        RunWizardCommand(
            new CmdXmlDesignWizardReflowPages(IDS_REFLOW_PAGES, FALSE, u"Linen Calendar", XmlDesignPagePreserve(), 1));
        // Fetched after both reflows, so the layout and its number of placeholders belong to the
        // theme applied last.
        XmlDesignWizardPage* page = wizard.GetPageAt(0);
        const XmlDesignLayout* layout = page != nullptr ? page->GetLayoutObject() : nullptr;
        if (layout == nullptr) {
            ADD_FAILURE() << "page 1 has no layout";
            return IDCANCEL;
        }
        // Stops at the smaller of the two counts, so neither a large layout nor a short photo list
        // is overrun.
        for (int i = 0; i < layout->CountPlaceholders() && i < static_cast<int>(photos.size()); ++i)
            RunWizardCommand(new CmdXmlDesignWizardSetPhotoPath(IDS_SET_PHOTO, TRUE, page, i, photos[i]->GetID()));
        RunWizardCommand(new CmdXmlDesignWizardNudgePhoto(IDS_NUDGE_PHOTO, TRUE, page, 0, 2, 10, 1.0, 1));
        // The photo after those on page 2.
        const int next = layout->CountPlaceholders();
        // next is the index of the first photo page 1 did not take. With two photos and one
        // placeholder it is 1, and photo 1 goes to page 2; with two placeholders it is 2, and page
        // 2 gets none.
        if (next < static_cast<int>(photos.size()) && wizard.GetPageAt(1) != nullptr)
            RunWizardCommand(
                new CmdXmlDesignWizardSetPhotoPath(IDS_SET_PHOTO, TRUE, wizard.GetPageAt(1), 0, photos[next]->GetID()));
        wizard.SaveDesignXml();
        return IDOK;
    }

    std::vector<AlbumItemTag*> m_tags;
};

TEST_F(DesignCommandsTest, TheCreateCommandsFollowTheSelectionAndNothingChosenAsksForTheWholeAlbum)
{
    ASSERT_NE(ShowPhotos(3), nullptr);
    Select({0});
    for (UINT id : {ID_CREATE_CALENDAR, ID_CREATE_PHOTO_ALBUM, ID_CREATE_GREETINGS_CARD, ID_CREATE_POSTCARD})
        EXPECT_TRUE(StateOf(id).enabled) << id;
    EXPECT_FALSE(StateOf(ID_EDIT_CALENDAR).enabled) << "no calendar is chosen";

    Select({});
    // The question has to be switched on for this user before an empty selection can raise it; the
    // answer FALSE then stands for No.
    m_document->GetUser()->SetFullAlbumCalendarWarning(TRUE);
    Target()->answer = FALSE;
    Command(ID_CREATE_CALENDAR);
    ASSERT_EQ(Target()->asked.size(), 1u);
    EXPECT_EQ(Target()->asked[0].caption, LoadResString(IDS_ALL_DISPLAYED_PHOTOS));
    EXPECT_EQ(g_run.runs, 0) << "No opens nothing";
}

TEST_F(DesignCommandsTest, ASavedCalendarIsOneUndoStepAddingTheItemWithItsMonthsPhotosTagsAndPages)
{
    ASSERT_NE(ShowPhotos(12), nullptr);
    SelectAll();
    std::vector<AlbumItem*> photos;
    for (int i = 0; i < 12; ++i)
        photos.push_back(Item(i));
    g_run.user = [&](XmlDesignWizard& wizard) { return MakeCalendar(wizard, photos); };
    // Both counts are taken after the photos are in the album, so the differences checked below
    // come from the command alone.
    const int before = AlbumCount();
    const int undoBefore = Undo().GetCount();
    Command(ID_CREATE_CALENDAR);
    ASSERT_EQ(g_run.runs, 1);
    EXPECT_EQ(g_run.kind, DesignKindCalendar);
    ASSERT_EQ(AlbumCount(), before + 1);
    ASSERT_EQ(Undo().GetCount(), undoBefore + 1);
    EXPECT_EQ(Undo().Top()->GetUndoText(), LoadResString(IDS_XML_DESIGN_UPDATE));
    auto* calendar = dynamic_cast<CalendarItem*>(LastDesignItem());
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->GetStartMonth().GetYear(), 2010);
    EXPECT_EQ(calendar->GetStartMonth().GetMonth(), 1);
    EXPECT_EQ(calendar->GetEndMonth().GetMonth(), 12);
    CPtrArray members, tags;
    calendar->GetMemberItems(members, FALSE);
    EXPECT_GT(members.GetSize(), 0);
    // The script put photo 0 into the first placeholder of page 1, so it leads the members.
    EXPECT_EQ(members[0], Item(0));
    calendar->GetTags(tags);
    CPtrArray distinct;
    // The expected number is worked out from the members because it depends on how many photos the
    // layout took: photos 0 and 1 alone give one tag, photo 2 adds a second.
    GetDistinctTagsOfItems(members, distinct);
    EXPECT_EQ(tags.GetSize(), distinct.GetSize()) << "the photos' distinct tags";
    EXPECT_GE(tags.GetSize(), 1);

    // Editing it shows the same pages and photos.
    XmlDesignWizard edit(u"Calendar", calendar, CPtrArray(), CPtrArray());
    // The pages are read back from the stored calendar by a second wizard, which shows that theme
    // and photos survived the saving and not just the first wizard's memory.
    ASSERT_TRUE(edit.Prepare());
    ASSERT_TRUE(edit.LoadDesignPages());
    EXPECT_EQ(edit.GetPageCount(), 12);
    EXPECT_EQ(edit.GetPageAt(0)->GetOriginalTemplate(), CString(u"Linen Calendar"));
    EXPECT_EQ(PhotoIds(*edit.GetPageAt(0)).at(0), Item(0)->GetID());

    // Undo removes it; a cancelled wizard stores nothing.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(AlbumCount(), before);
    // With no script RunWizard cancels. The run count still rises to 2, which shows that the
    // wizard did open and that the cancel is why nothing was stored.
    g_run.user = nullptr;
    const int undoAfter = Undo().GetCount();
    Command(ID_CREATE_CALENDAR);
    EXPECT_EQ(g_run.runs, 2);
    EXPECT_EQ(AlbumCount(), before);
    EXPECT_EQ(Undo().GetCount(), undoAfter);
}

TEST_F(DesignCommandsTest, ADoubleClickEditsTheCalendarAloneAndAnEditLeftWithoutPhotosIsRefused)
{
    ASSERT_NE(ShowPhotos(3), nullptr);
    SelectAll();
    std::vector<AlbumItem*> photos{Item(0), Item(1)};
    g_run.user = [&](XmlDesignWizard& wizard) { return MakeCalendar(wizard, photos); };
    Command(ID_CREATE_CALENDAR);
    XmlDesignItem* calendar = LastDesignItem();
    ASSERT_NE(calendar, nullptr);
    // The view shown afresh, as switching views does, lists the new item.
    View()->SetMode(ViewModeId::Photowell);
    TestSupport::PumpMessages();
    View()->SetMode(ViewModeId::PhotowellInfo);
    TestSupport::PumpMessages();
    Broadcast(HintPhotowellSelectionSet);
    int shown = -1;
    // Looks the calendar up by identity, since its place in the view is not known beforehand.
    for (int i = 0; i < Mode()->GetItemCount(); ++i)
        if (Mode()->GetItem(i)->GetAlbumItem() == calendar)
            shown = i;
    ASSERT_GE(shown, 0) << Mode()->GetItemCount() << " shown of " << AlbumCount();
    // Selects another item along with the calendar, so that a command working on the selection
    // would differ from one working on the double-clicked item. If the calendar is at 0 the other
    // is 1, otherwise it is 0.
    Select({shown == 0 ? 1 : 0, shown});
    CRect cell;
    ASSERT_TRUE(Mode()->GetLayout()->GetItemRect(shown, cell));
    // The layout gives the cell in the mode's coordinates, while the mouse message needs client
    // ones. The command sent later carries no position, so this move is what points at the
    // calendar.
    Mode()->ModeToClientRect(cell);
    View()->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    TestSupport::PumpMessages();

    // The user takes every photo out of the design and saves.
    const CString stored = calendar->GetDesignText();
    const int undoBefore = Undo().GetCount();
    g_run.user = [](XmlDesignWizard& wizard) -> INT_PTR {
        if (!wizard.Prepare() || !wizard.LoadDesignPages())
            return IDCANCEL;
        // Goes over every slot of every page, because one photo left anywhere would keep the
        // design from being empty. GUID_NULL clears a slot.
        for (int p = 0; p < wizard.GetPageCount(); ++p)
            for (int i = 0; i < wizard.GetPageAt(p)->GetNumPhotoItemIDs(); ++i)
                RunWizardCommand(new CmdXmlDesignWizardSetPhotoPath(IDS_SET_PHOTO, TRUE, wizard.GetPageAt(p), i, GUID_NULL));
        wizard.SaveDesignXml();
        return IDOK;
    };
    // Forgets notices from making the calendar, so the single message expected below is the
    // refusal.
    Target()->messages.clear();
    Command(AlbumPhotowellModeCT::DesignDoubleClickCommand);
    // The first run made the calendar, the second is this edit.
    EXPECT_EQ(g_run.runs, 2);
    EXPECT_EQ(g_run.edited, calendar) << "the double-clicked calendar alone";
    EXPECT_EQ(g_run.kind, DesignKindCalendar);
    ASSERT_EQ(Target()->messages.size(), 1u);
    EXPECT_EQ(Target()->messages[0].text, LoadResString(IDS_DESIGN_NEEDS_A_PHOTO));
    // The wizard ended with OK after saving, yet the stored text and the undo count are as before:
    // the refusal comes after the wizard and ahead of any change to the item.
    EXPECT_EQ(calendar->GetDesignText(), stored);
    EXPECT_EQ(Undo().GetCount(), undoBefore);
    // The item being edited does not linger in the command target's scope once the command is
    // over.
    EXPECT_EQ(Target()->GetScope().GetProjectItem(), nullptr);
}

} // namespace
} // namespace PhotowellCT
