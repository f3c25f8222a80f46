// The photowell's slideshow wizard commands: Edit Slideshow on a selection of a slideshow and two
// photos, and a double click on the slideshow, open the wizard's edit form on that slideshow alone;
// Create Slideshow with nothing selected asks the whole-album question first, and No opens nothing;
// the remembered project item is forgotten on every way out. The Flash slideshow wizard's
// commands do the same for a Flash slideshow item, and put linked items back on their paths.
#include "tests/src/commandtargets/PhotowellCTFixture.h"

#include "src/base/NewGuid.h"
#include "src/items/Collection.h"
#include "src/settings/CurrentUser.h"
#include "src/slideshow/FlashSlideShow.h"
#include "src/slideshow/FlashSlideShowWizard.h"
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowWizard.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/tools/PhotowellModeSelectTool.h"

namespace PhotowellCT {
namespace {

// What the wizard was opened on.
struct Opened {
    // Counts up over a whole test, so a later check expects the total: 1 after the first wizard, 2
    // after the second.
    int runs = 0;
    // Null when the wizard was opened to create. Only the plain slideshow recorder writes it.
    SlideShowItem* edited = nullptr;
    std::vector<AlbumItem*> slides;
    int candidates = 0;
};
// A global because the recorders are free functions with no fixture to write to; SetUp resets it
// for each test.
Opened g_opened;

// Kept apart from Opened, whose edited member has the type of a plain slideshow item.
Collection* g_flashEdited = nullptr;

// The part both recorders share. It replaces the slides of an earlier run and adds to the run
// count, so after two runs the slides are those of the second alone.
template <class Wizard>
INT_PTR RecordWizard(Wizard& wizard)
{
    ++g_opened.runs;
    g_opened.slides.clear();
    for (INT_PTR i = 0; i < wizard.GetSlides().GetSize(); ++i)
        g_opened.slides.push_back(wizard.GetSlides()[i]);
    // Answers as a user who cancels, so the command also goes through its way out without a
    // finished slideshow.
    return IDCANCEL;
}

// Notes the edited item first, since the shared part knows nothing of it, and then hands on its
// answer.
INT_PTR RecordSlideShowWizard(SlideShowWizard& wizard)
{
    g_opened.edited = wizard.GetEditedItem();
    return RecordWizard(wizard);
}

INT_PTR RecordFlashWizard(FlashSlideShowWizard& wizard)
{
    g_flashEdited = wizard.GetEditedItem();
    return RecordWizard(wizard);
}

// Puts the recorders in the place of both wizards, so a command runs up to the point where the
// wizard would open and the test reads what it was given.
class SlideShowWizardCommandsTest : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // The globals outlive a test, so what the last one recorded is wiped before the recorders
        // go in.
        g_opened = Opened();
        g_flashEdited = nullptr;
        AlbumPhotowellModeCT::SetSlideShowWizardRunner(&RecordSlideShowWizard);
        AlbumPhotowellModeCT::SetFlashSlideShowWizardRunner(&RecordFlashWizard);
    }
    void TearDown() override
    {
        // The runners are set on the class and not on an object, so they would otherwise stay in
        // place for tests that follow.
        AlbumPhotowellModeCT::SetSlideShowWizardRunner(nullptr);
        AlbumPhotowellModeCT::SetFlashSlideShowWizardRunner(nullptr);
        Fixture::TearDown();
    }
    // Three photos and a slideshow (or a Flash slideshow) over the first two, shown last.
    ScriptedCT* ShowAlbumWithSlideShow(bool withShow = true, bool flash = false)
    {
        CPtrArray items;
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
            Kernel::CPtr<AlbumItem> item = ItemFixtures::PhotoItem(m_photos, name);
            item->SetID(NewGuid());
            // Taken before the push, so with m_items empty at the start the photos get positions
            // 0, 1 and 2.
            item->SetAlbumPosition(static_cast<int>(m_items.size()));
            m_items.push_back(item);
            items.Add(item.GetPtr());
        }
        // flash counts only together with withShow; without a slideshow the album is the three
        // photos.
        if (withShow && flash) {
            Kernel::CPtr<FlashSlideShow> show(new FlashSlideShow);
            show->SetTemplate(u"Style", u"<gallery/>");
            auto* item = new FlashSlideShowItem;
            // m_show takes its reference at once and keeps the item alive. The local pointer stays
            // because SetContents here belongs to the Flash item and m_show is only a Collection.
            m_show = item;
            item->SetID(NewGuid());
            item->SetAlbumPosition(3);
            CPtrArray members;
            // The third photo is left out, so the slideshow's members can be told from the whole
            // album.
            members.Add(Item(0));
            members.Add(Item(1));
            item->SetContents(show.GetPtr(), members);
            items.Add(item);
        } else if (withShow) {
            Kernel::CPtr<SlideShow> show(new SlideShow);
            show->Set(u"Trip", CStringArray(), FALSE, 4, 2, 1, TRUE, FALSE, u"", FALSE, FALSE, OrvelAV::CTPos(), 0);
            auto* item = new SlideShowItem;
            m_show = item;
            item->SetID(NewGuid());
            item->SetAlbumPosition(3);
            CPtrArray members;
            members.Add(Item(0));
            members.Add(Item(1));
            item->SetContents(show.GetPtr(), members);
            items.Add(m_show.GetPtr());
        }
        m_document->AppendItems(items);
        View()->SetMode(ViewModeId::PhotowellInfo);
        TestSupport::PumpMessages();
        Broadcast(HintPhotowellSelectionSet);
        return Target();
    }
    // Looks the slideshow up in the displayed order, so the tests do not lean on where the view
    // puts it; -1 means it is not shown.
    int IndexOfShow() const
    {
        for (int i = 0; i < Mode()->GetItemCount(); ++i)
            if (Mode()->GetItem(i)->GetAlbumItem() == m_show.GetPtr())
                return i;
        return -1;
    }
    Kernel::CPtr<Collection> m_show;
};

TEST_F(SlideShowWizardCommandsTest, EditOnASlideshowAndTwoPhotosOpensTheEditFormOnTheSlideshowAlone)
{
    ScriptedCT* target = ShowAlbumWithSlideShow();
    ASSERT_NE(target, nullptr);
    const int show = IndexOfShow();
    ASSERT_GE(show, 0);
    // Picks two places that are not the slideshow's: with it at 3 they are 0 and 2, at 0 they are
    // 1 and 2, at 2 they are 0 and 1.
    const int photos[] = {show == 0 ? 1 : 0, show == 2 ? 1 : 2};
    // The slideshow stands between the photos, so taking simply the first or the last selected
    // item would miss it.
    Select({photos[0], show, photos[1]});
    EXPECT_TRUE(StateOf(ID_EDIT_SLIDESHOW).enabled);
    Command(ID_EDIT_SLIDESHOW);
    ASSERT_EQ(g_opened.runs, 1);
    EXPECT_EQ(g_opened.edited, m_show.GetPtr());
    // These are the slideshow's own members. With the slideshow shown last, the selected photos
    // are those at 0 and 2, so slides taken from the selection would differ.
    EXPECT_EQ(g_opened.slides, (std::vector<AlbumItem*>{Item(0), Item(1)}));
    // The command remembers the slideshow as the project item while it runs; it must be null again
    // although the wizard was cancelled.
    EXPECT_EQ(target->GetScope().GetProjectItem(), nullptr);
}

TEST_F(SlideShowWizardCommandsTest, ADoubleClickOnTheSlideshowEditsItWhateverIsSelected)
{
    ScriptedCT* target = ShowAlbumWithSlideShow();
    ASSERT_NE(target, nullptr);
    const int show = IndexOfShow();
    // The double click's first press made the slideshow part of the selection.
    Select({show == 0 ? 1 : 0, show});
    CRect cell;
    ASSERT_TRUE(Mode()->GetLayout()->GetItemRect(show, cell));
    Mode()->ModeToClientRect(cell);
    // The select tool knows the item under the pointer once the pointer rests on it.
    View()->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    TestSupport::PumpMessages();
    auto* tool = dynamic_cast<PhotowellModeSelectTool*>(Mode()->GetActiveTool());
    ASSERT_NE(tool, nullptr);
    // The command below is sent by itself, without a mouse click, so it depends on the hit item
    // the mouse move has just set.
    ASSERT_NE(tool->GetHitItem(), nullptr);
    Command(AlbumPhotowellModeCT::SlideShowDoubleClickCommand);
    ASSERT_EQ(g_opened.runs, 1);
    EXPECT_EQ(g_opened.edited, m_show.GetPtr());
    EXPECT_EQ(target->GetScope().GetProjectItem(), nullptr);

    // Over a photo the double click opens nothing.
    ASSERT_TRUE(Mode()->GetLayout()->GetItemRect(show == 0 ? 1 : 0, cell));
    Mode()->ModeToClientRect(cell);
    View()->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    TestSupport::PumpMessages();
    Command(AlbumPhotowellModeCT::SlideShowDoubleClickCommand);
    // The count stays at 1 although the test has not changed its selection, which included the
    // slideshow: the command does not fall back on a selected slideshow.
    EXPECT_EQ(g_opened.runs, 1);
    EXPECT_EQ(target->GetScope().GetProjectItem(), nullptr);
}

TEST_F(SlideShowWizardCommandsTest, CreateWithNothingSelectedAsksTheWholeAlbumQuestionAndNoOpensNothing)
{
    ScriptedCT* target = ShowAlbumWithSlideShow(false);
    ASSERT_NE(target, nullptr);
    // The question hangs on this user setting, so the test turns it on and does not rely on a
    // stored or default value.
    m_document->GetUser()->SetFullAlbumSlideShowWarning(TRUE);
    Select({});
    EXPECT_TRUE(StateOf(ID_CREATE_SLIDESHOW).enabled);
    // The scripted target gives this answer in place of a message box and keeps each question in
    // asked.
    target->answer = FALSE;
    Command(ID_CREATE_SLIDESHOW);
    ASSERT_EQ(target->asked.size(), 1u);
    EXPECT_EQ(target->asked[0].caption, LoadResString(IDS_ALL_DISPLAYED_PHOTOS));
    // The question came up once and the No stopped the command before the wizard.
    EXPECT_EQ(g_opened.runs, 0);

    target->answer = TRUE;
    Command(ID_CREATE_SLIDESHOW);
    ASSERT_EQ(g_opened.runs, 1);
    // The recorder wrote this null itself in the run just counted, so it shows a wizard opened to
    // create and not a value left from SetUp.
    EXPECT_EQ(g_opened.edited, nullptr);
    EXPECT_EQ(g_opened.slides.size(), 3u) << "every displayed photo";
    EXPECT_EQ(target->GetScope().GetProjectItem(), nullptr);
}

TEST_F(SlideShowWizardCommandsTest, EditFlashSlideshowOnItAndAPhotoOpensTheEditFormOnItAloneAndSoDoesItsDoubleClick)
{
    ScriptedCT* target = ShowAlbumWithSlideShow(true, true);
    ASSERT_NE(target, nullptr);
    const int show = IndexOfShow();
    ASSERT_GE(show, 0);
    // A photo is selected too, so the edit form must pick the Flash slideshow out of a mixed
    // selection.
    Select({show == 0 ? 1 : 0, show});
    EXPECT_TRUE(StateOf(ID_EDIT_FLASH_SLIDESHOW).enabled);
    Command(ID_EDIT_FLASH_SLIDESHOW);
    ASSERT_EQ(g_opened.runs, 1);
    EXPECT_EQ(g_flashEdited, m_show.GetPtr());
    EXPECT_EQ(g_opened.slides, (std::vector<AlbumItem*>{Item(0), Item(1)}));
    EXPECT_EQ(target->GetScope().GetProjectItem(), nullptr);

    // The double click edits the item under the pointer.
    g_flashEdited = nullptr;
    CRect cell;
    ASSERT_TRUE(Mode()->GetLayout()->GetItemRect(show, cell));
    Mode()->ModeToClientRect(cell);
    View()->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    TestSupport::PumpMessages();
    Command(AlbumPhotowellModeCT::FlashSlideShowDoubleClickCommand);
    ASSERT_EQ(g_opened.runs, 2);
    // The pointer was cleared after the first run, so a match can only come from the double click.
    EXPECT_EQ(g_flashEdited, m_show.GetPtr());
    EXPECT_EQ(target->GetScope().GetProjectItem(), nullptr);
    // Over a photo it opens nothing.
    ASSERT_TRUE(Mode()->GetLayout()->GetItemRect(show == 0 ? 1 : 0, cell));
    Mode()->ModeToClientRect(cell);
    View()->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    TestSupport::PumpMessages();
    Command(AlbumPhotowellModeCT::FlashSlideShowDoubleClickCommand);
    // Still 2, one run for the menu command and one for the double click on the slideshow.
    EXPECT_EQ(g_opened.runs, 2);
}

TEST_F(SlideShowWizardCommandsTest, CreateFlashSlideshowWithNothingSelectedAsksTheWholeAlbumQuestionFirst)
{
    ScriptedCT* target = ShowAlbumWithSlideShow(false);
    ASSERT_NE(target, nullptr);
    // The Flash wizard's question has a setting of its own, apart from the one for the plain
    // slideshow.
    m_document->GetUser()->SetFlashSlideShowWarning(TRUE);
    Select({});
    EXPECT_TRUE(StateOf(ID_CREATE_FLASH_SLIDESHOW).enabled);
    target->answer = FALSE;
    Command(ID_CREATE_FLASH_SLIDESHOW);
    ASSERT_EQ(target->asked.size(), 1u);
    EXPECT_EQ(target->asked[0].caption, LoadResString(IDS_ALL_DISPLAYED_PHOTOS));
    EXPECT_EQ(g_opened.runs, 0);
    // Checked after the No as well, since that way out ends before any wizard is opened.
    EXPECT_EQ(target->GetScope().GetProjectItem(), nullptr);

    target->answer = TRUE;
    Command(ID_CREATE_FLASH_SLIDESHOW);
    ASSERT_EQ(g_opened.runs, 1);
    EXPECT_EQ(g_flashEdited, nullptr);
    // With nothing selected and the question answered Yes, the slides are all three photos of the
    // album.
    EXPECT_EQ(g_opened.slides.size(), 3u) << "every displayed photo";
}

} // namespace
} // namespace PhotowellCT
