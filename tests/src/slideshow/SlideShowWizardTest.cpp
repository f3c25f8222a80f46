// The slideshow wizard over an album of stills, opened modelessly: a new slideshow made of the
// slides in the order page one shows them, as one undo step carrying the slides' tags, with the
// page's values kept as the next defaults; an edit that changes nothing, an edit with the update
// cleared, an edit of the transition that keeps the chapter values and lets derived tags follow
// the members; the empty slide list; the setup page's enable rules, durations and Browse; View
// Slideshow and Add Photos; Ctrl+A and Tab in page one's swatch.
#include "tests/src/slideshow/MovieAlbum.h"

#include "outside/kernel/RefCount.h"
#include "platform/ole/DataSource.h"
#include "platform/ole/DropTarget.h"
#include "platform/ui/MessageQueue.h"
#include "platform/uihost/host/Input.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/base/AppHelpers.h"
#include "src/base/NewGuid.h"
#include "src/commandtargets/SwatchPhotowellModeCT.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/frame/MainFrame.h"
#include "src/frame/MainFrameSeams.h"
#include "src/items/ASyncExecute.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"
#include "src/settings/CurrentUser.h"
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowDisplay.h"
#include "src/slideshow/SlideShowSetupPage.h"
#include "src/slideshow/SlideShowWizard.h"
#include "src/slideshow/WizardThumbnailPage.h"
#include "src/tags/AlbumItemTag.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/swatch/PhotowellSwatch.h"
#include "src/views/swatch/PhotowellSwatchMode.h"
#include "src/views/swatch/SelectItemDlg.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/PostedInput.h"

#include <gtest/gtest.h>

#include <QCursor>

#include <memory>
#include <set>
#include <vector>

namespace {

// Initialized with the file's other globals, so the Qt host is chosen before a test here makes a
// window.
const bool g_qt = TestSupport::UseQtHost();

using ItemArray = SlideShowWizard::ItemArray;

// What the display was handed.
struct Displayed {
    std::vector<AlbumItem*> items;
    // The -1 values mean that no display has come yet, as 0 is a real transition type.
    int transitionType = -1;
    int slideDuration = -1;
    // Displays still waiting in the queue at the moment of the call; it is also -1 if there was no
    // queue to ask.
    int queuedDisplaysLeft = -1;
    int calls = 0;
};
// RecordDisplay is a free function without access to the fixture, so its results go through this
// global. The fixture's constructor resets it for each test.
Displayed g_displayed;
// Points at the running fixture's m_queue and is null between tests.
ASyncExecute* g_queue = nullptr;

// Gives code that asks the main frame for its queue the test's own one. The global is read on each
// call, so the seam holds no pointer that could go stale.
class QueueSeam : public MainFrameAppSeam {
public:
    ASyncExecute* GetAsyncQueue() override { return g_queue; }
};

// A bare command to fill the queue with; the tests only count it.
class QueuedAction : public Cmd {
public:
    QueuedAction() : Cmd(0, FALSE) {}
};

// Takes the place of the real display. It copies the items and settings while the request is at
// hand, since the tests look at them after the call has returned.
void RecordDisplay(const SlideShowDisplayRequest& request)
{
    ++g_displayed.calls;
    g_displayed.items.assign(request.items.GetData(), request.items.GetData() + request.items.GetSize());
    g_displayed.transitionType = request.settings->GetTransitionType();
    g_displayed.slideDuration = request.settings->GetSlideDuration();
    // Counted inside the call: a 0 here proves that waiting displays were withdrawn before the new
    // one was handed over, which a count made after the call could not show.
    CArray<int> forty;
    forty.Add(SlideShowWizard::DisplayActionId);
    g_displayed.queuedDisplaysLeft = g_queue != nullptr ? g_queue->CountActions(forty) : -1;
}

// Drives the real wizard by the messages its controls would send. A test opens it with OpenNew or
// OpenEdit, moves between pages and sets controls with Press, Check, SetText and ChooseTransition,
// then calls Finish and looks at the document, the user's settings, the undo stack and
// g_displayed. The constructor installs process-wide hooks and the destructor takes each of them
// back, so a hook added to one belongs in the other too.
class SlideShowWizardTest : public MovieAlbum {
protected:
    SlideShowWizardTest()
    {
        MainFrame::SetAppSeam(&m_seam);
        PhotowellSwatch::SetCommandTargetMaker(&SwatchPhotowellModeCT::Make);
        g_queue = &m_queue;
        g_displayed = Displayed();
        SetSlideShowDisplayQueuer(&RecordDisplay);
        // Answers message boxes at once, so none waits for a user, and keeps the text for the
        // tests. The lambda holds this fixture, which is why the destructor has to replace it.
        SetMessageBoxAnswer([this](const CString& text, const CString&, UINT) {
            m_messages.push_back(text);
            return IDOK;
        });
        // The user's settings outlive an album: every case starts from the same choices.
        CurrentUser& user = *doc.GetUser();
        user.SetSlideshowCreateItemOnFinish(TRUE);
        user.SetSlideshowUpdateItemOnFinish(TRUE);
        user.SetSlideshowViewOnFinish(TRUE);
        user.SetSlideShowTransitionType(1);
        user.SetSlideShowSlideDuration(5);
        user.SetSlideShowPlayBackgroundMusic(FALSE);
        user.SetSlideShowBackgroundAudio(CString());
        for (int i = 0; i < 5; ++i) {
            // Each still gets its own colour value, from 0x203040 for the first to 0xA0F140 for
            // the fifth.
            m_stills.push_back(AddStill("still" + std::to_string(i) + ".bmp", 40, 30, 0x203040 * (i + 1)));
            // The swatches tell their items apart by their GUIDs.
            m_stills.back()->SetID(NewGuid());
        }
    }
    ~SlideShowWizardTest() override
    {
        // The wizard goes first, while the hooks and the queue it may call are still in place.
        Close();
        SetMessageBoxAnswer({});
        SetSlideShowDisplayQueuer(nullptr);
        // The next two hooks are set by single tests, not by the constructor; clearing them here
        // covers a test that stops early.
        SlideShowSetupPage::SetAudioChooser(nullptr);
        SlideShowWizard::SetPickerRunner(nullptr);
        // Cleared before m_queue is destroyed with the fixture.
        g_queue = nullptr;
        PhotowellSwatch::SetCommandTargetMaker(nullptr);
        MainFrame::SetAppSeam(nullptr);
    }

    ItemArray Items(const std::vector<AlbumItem*>& items) const
    {
        ItemArray array;
        for (AlbumItem* item : items)
            array.Add(item);
        return array;
    }
    // The five stills serve as both of the lists that follow the slides, so a test picks its
    // slides from them and the rest remain to be added.
    void OpenNew(const std::vector<AlbumItem*>& slides)
    {
        m_wizard = std::make_unique<SlideShowWizard>(u"Slideshow", Items(slides), Items(m_stills), Items(m_stills));
        Show();
    }
    void OpenEdit(SlideShowItem* item)
    {
        m_wizard = std::make_unique<SlideShowWizard>(u"Slideshow", item, Items(m_stills), Items(m_stills));
        Show();
    }
    // Create opens the wizard modelessly, so the test keeps control while the window is up; the
    // pages have to be added before it. An ASSERT returns from the function it stands in, which is
    // why the helpers that use one return void.
    void Show()
    {
        m_wizard->AddWizardPages();
        ASSERT_TRUE(m_wizard->Create(nullptr));
        TestSupport::PumpMessages();
    }
    // Can be called at any time: after a finish the window is already gone, and without a wizard
    // there is only the pumping. Messages are pumped before the reset so that those still posted
    // are handled while the wizard object exists.
    void Close()
    {
        if (m_wizard && m_wizard->m_hWnd != nullptr)
            m_wizard->DestroyWindow();
        TestSupport::PumpMessages();
        m_wizard.reset();
    }
    // SendMessage runs the handler before it returns; the pumping then carries out whatever the
    // handler posted.
    void Press(UINT command)
    {
        m_wizard->SendMessage(WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
        TestSupport::PumpMessages();
    }
    // Next on the last page, and the finish the sheet's end asks for.
    void Finish()
    {
        Press(ID_WIZNEXT);
        ASSERT_EQ(m_wizard->m_hWnd, nullptr) << "the wizard stayed open";
        // The wizard object outlives its window, so the finish can still work from what the pages
        // left in it. The document is changed only from here on, so checks on it belong after this
        // call.
        m_wizard->CarryOutFinish();
    }
    // Null if page one has no swatch or the swatch is in another mode, so tests can check for
    // either with one ASSERT.
    PhotowellSwatchMode* SwatchMode() const
    {
        PhotowellSwatch* swatch = m_wizard->GetThumbnailPage()->GetSwatch();
        return swatch != nullptr ? dynamic_cast<PhotowellSwatchMode*>(swatch->GetPhotowellMode()) : nullptr;
    }
    // The slides in the order page one shows them, which need not be the order the wizard was
    // opened with.
    std::vector<AlbumItem*> Shown()
    {
        ItemArray shown;
        m_wizard->GetThumbnailPage()->GetShownItems(shown);
        return std::vector<AlbumItem*>(shown.GetData(), shown.GetData() + shown.GetSize());
    }
    // Reorders the way the swatch itself takes an order: the full list of cells is copied, two are
    // exchanged and the whole list is handed back. Swapping 1 and 3 of five slides gives 0, 3, 2,
    // 1, 4.
    void SwapShown(int a, int b)
    {
        PhotowellSwatchMode* mode = SwatchMode();
        ASSERT_NE(mode, nullptr);
        PhotowellModeItemArray cells;
        for (int i = 0; i < mode->GetItemCount(); ++i)
            cells.Add(mode->GetItem(i));
        PhotowellModeItem* first = cells[a];
        cells[a] = cells[b];
        cells[b] = first;
        mode->SetItemOrder(cells);
    }
    // Finds a control on the setup page. The tests press Next before using it, as a property
    // page's window is normally made when the page is first shown.
    CWnd* Setup(int id) const { return m_wizard->GetSetupPage()->GetDlgItem(id); }
    void SetText(int id, const CString& text) { Setup(id)->SetWindowText(text); }
    void Check(int id, BOOL on)
    {
        // Setting a check box from code sends no notification, so the click is sent by hand;
        // without it the page would not update the controls that depend on the box.
        m_wizard->GetSetupPage()->CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
        m_wizard->GetSetupPage()->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    void ChooseTransition(int type)
    {
        // As with check boxes, CB_SETCURSEL does not notify the parent, so the change message
        // follows. The position in the list is the transition type: choosing 4 stores type 4.
        Setup(IDC_SLIDESHOW_TRANSITION)->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(type), 0);
        m_wizard->GetSetupPage()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SLIDESHOW_TRANSITION, CBN_SELCHANGE), 0);
    }
    // Hands back the document's stack to look at; it undoes nothing itself.
    CmdStack& Undo() { return *doc.GetUndoStack(FALSE); }
    // Searches from the end, where a newly appended item lies, and returns null if the album holds
    // no slideshow.
    SlideShowItem* LastShowItem()
    {
        for (int i = doc.GetItemCount() - 1; i >= 0; --i)
            if (auto* show = dynamic_cast<SlideShowItem*>(doc.GetItemAt(i)))
                return show;
        return nullptr;
    }
    // Keeps the member order, which is the order the slides play in.
    static std::vector<AlbumItem*> Members(const SlideShowItem* item)
    {
        std::vector<AlbumItem*> members;
        for (int i = 0; i < item->GetMemberCount(FALSE); ++i)
            members.push_back(item->GetMemberItem(i));
        return members;
    }
    // A set, because the order in which an item lists its tags does not matter to the tests.
    static std::set<AlbumItemTag*> TagsOf(AlbumItem* item)
    {
        CPtrArray tags;
        item->GetTags(tags);
        std::set<AlbumItemTag*> out;
        for (INT_PTR i = 0; i < tags.GetSize(); ++i)
            out.insert(static_cast<AlbumItemTag*>(tags[i]));
        return out;
    }
    // Adds to the tags the item already has; it does not replace them.
    void Tag(AlbumItem* item, AlbumItemTag* tag)
    {
        CPtrArray tags;
        tags.Add(tag);
        item->AttachTags(tags);
    }

    QueueSeam m_seam;
    ASyncExecute m_queue;
    std::vector<AlbumItem*> m_stills;
    std::vector<CString> m_messages;
    // Declared last, so that it would be destroyed before the queue and the seam above.
    std::unique_ptr<SlideShowWizard> m_wizard;
};

TEST_F(SlideShowWizardTest, ANewSlideshowTakesTheSwatchsOrderThePagesValuesAndTheSlidesTagsInOneUndoStep)
{
    Kernel::CPtr<AlbumItemTag> family(new AlbumItemTag), beach(new AlbumItemTag);
    // Two slides share one tag, so three attachments must come out as two tags on the slideshow.
    Tag(m_stills[0], family.GetPtr());
    Tag(m_stills[1], family.GetPtr());
    Tag(m_stills[3], beach.GetPtr());
    // The album already holds the stills, so the tests compare against this count and not against
    // zero.
    const int itemsBefore = doc.GetItemCount();
    OpenNew(m_stills);
    EXPECT_EQ(Shown(), m_stills) << "page one shows the slides";
    SwapShown(1, 3);
    Press(ID_WIZNEXT);
    ASSERT_EQ(m_wizard->GetActiveIndex(), 1);
    SetText(IDC_SLIDESHOW_NAME, u"Summer");
    SetText(IDC_SLIDESHOW_SLIDE_DURATION, u"7");
    ChooseTransition(4);
    Check(IDC_SLIDESHOW_REPEAT, TRUE);
    Check(IDC_SLIDESHOW_VIEW_ON_FINISH, FALSE);
    Finish();

    ASSERT_EQ(doc.GetItemCount(), itemsBefore + 1);
    SlideShowItem* item = LastShowItem();
    ASSERT_NE(item, nullptr);
    // The swap of positions 1 and 3 made on page one has to reach the stored members.
    const std::vector<AlbumItem*> order{m_stills[0], m_stills[3], m_stills[2], m_stills[1], m_stills[4]};
    EXPECT_EQ(Members(item), order);
    const auto* show = dynamic_cast<const SlideShow*>(item->GetSlideShow());
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->GetTitle(), CString(u"Summer"));
    EXPECT_EQ(item->GetTitle(), CString(u"Summer"));
    EXPECT_EQ(show->GetSlideDuration(), 7);
    EXPECT_EQ(show->GetTransitionType(), 4);
    EXPECT_TRUE(show->GetRepeat());
    // A new slideshow has no chapters made yet, so the progress and the poster position start at
    // their defaults.
    EXPECT_EQ(show->GetChapterProgress(), 0);
    EXPECT_EQ(show->GetPosterFramePosition(), OrvelAV::CTPos());
    EXPECT_EQ(TagsOf(item), (std::set<AlbumItemTag*>{family.GetPtr(), beach.GetPtr()}));
    // The item also remembers which tags came from its slides; a later edit compares against this
    // list.
    EXPECT_EQ(item->GetTakenOverTags().Get().GetSize(), 2);
    // Creating the item and tagging it must form a single step, or one Undo would leave half of it
    // behind.
    ASSERT_EQ(Undo().GetCount(), 1);
    EXPECT_EQ(Undo().Top()->GetUndoText(), LoadResString(IDS_ALBUM_ITEMS));
    EXPECT_EQ(g_displayed.calls, 0) << "view slideshow was cleared";

    // The page's values are the next wizard's defaults.
    CurrentUser& user = *doc.GetUser();
    EXPECT_EQ(user.GetSlideShowName(), CString(u"Summer"));
    EXPECT_EQ(user.GetSlideShowSlideDuration(), 7);
    EXPECT_EQ(user.GetSlideShowTransitionType(), 4);
    EXPECT_TRUE(user.GetSlideShowRepeat());
    EXPECT_FALSE(user.GetSlideshowViewOnFinish());

    // One Undo takes the slideshow away again.
    Cmd* step = Undo().Top();
    step->Undo();
    EXPECT_EQ(doc.GetItemCount(), itemsBefore);
}

TEST_F(SlideShowWizardTest, FinishingANewSlideshowWithoutCreatingPlaysItAndStillKeepsEveryDefault)
{
    OpenNew({m_stills[2], m_stills[0]});
    Press(ID_WIZNEXT);
    Check(IDC_SLIDESHOW_CREATE_PROJECT, FALSE);
    Check(IDC_SLIDESHOW_VIEW_ON_FINISH, TRUE);
    // The fixture sets the default to 1, so ending up with 0 shows that type 0 is kept as a real
    // choice and not taken for a missing one.
    ChooseTransition(0);
    Finish();
    EXPECT_EQ(LastShowItem(), nullptr);
    EXPECT_EQ(Undo().GetCount(), 0);
    EXPECT_EQ(g_displayed.calls, 1);
    // The display gets the slides in the order given, 2 before 0, and not in album order.
    EXPECT_EQ(g_displayed.items, (std::vector<AlbumItem*>{m_stills[2], m_stills[0]}));
    EXPECT_EQ(g_displayed.transitionType, 0);
    EXPECT_FALSE(doc.GetUser()->GetSlideshowCreateItemOnFinish());
    EXPECT_EQ(doc.GetUser()->GetSlideShowTransitionType(), 0);
}

TEST_F(SlideShowWizardTest, AnEmptySlideListWarnsChangesNothingAndStillPlays)
{
    // The wizard opens with one slide, which is then removed through the swatch, so the list is
    // empty only by the time it finishes.
    OpenNew({m_stills[1]});
    ASSERT_NE(SwatchMode(), nullptr);
    CPtrArray gone;
    gone.Add(m_stills[1]);
    SwatchMode()->RemoveAlbumItems(gone, FALSE);
    Press(ID_WIZNEXT);
    Check(IDC_SLIDESHOW_CREATE_PROJECT, TRUE);
    Check(IDC_SLIDESHOW_VIEW_ON_FINISH, TRUE);
    Finish();
    ASSERT_EQ(m_messages.size(), 1u);
    // The create choice is ticked as well, so the warning must stop the creation without stopping
    // the display.
    EXPECT_EQ(m_messages[0], LoadResString(IDS_SLIDESHOW_NEEDS_A_SLIDE));
    EXPECT_EQ(LastShowItem(), nullptr);
    EXPECT_EQ(Undo().GetCount(), 0);
    EXPECT_EQ(g_displayed.calls, 1) << "the view choice is still carried out";
}

// Starts each test with a slideshow already in the album, made of stills 0 and 1 and carrying the
// tag it took from still 0. The chapter values are not at their defaults, so an edit that loses
// them is noticed.
class SlideShowWizardEditTest : public SlideShowWizardTest {
protected:
    SlideShowWizardEditTest()
    {
        m_item = AddShow({m_stills[0], m_stills[1]}, ShowSettings{4, 2, 1, CString(), u"Trip"});
        // Writes straight into the item's settings and past the undo stack, so the tests can count
        // steps from zero. The file list stays empty, as the slides come from the item's members.
        auto* show = const_cast<SlideShow*>(dynamic_cast<const SlideShow*>(m_item->GetSlideShow()));
        CStringArray none;
        show->Set(u"Trip", none, FALSE, 4, 2, 1, TRUE, FALSE, u"", FALSE, FALSE, OrvelAV::CTPos(2500), 3);
        Tag(m_stills[0], m_family.GetPtr());
        // Still 2 is not a member yet; its tag reaches the slideshow only if an edit adds the
        // still and the tags follow.
        Tag(m_stills[2], m_beach.GetPtr());
        // The slideshow carries the tags it took over from its members.
        CPtrArray derived;
        derived.Add(m_family.GetPtr());
        m_item->AttachTags(derived);
        // The item's tags and the remembered ones are now the same, which marks them as untouched
        // by the user.
        m_item->SetTakenOverTags(derived);
        // A name that no test types in, so a default overwritten by an edit is easy to see.
        doc.GetUser()->SetSlideShowName(u"Unchanged default");
    }
    // These references keep the tags alive for the whole test.
    Kernel::CPtr<AlbumItemTag> m_family{new AlbumItemTag}, m_beach{new AlbumItemTag};
    SlideShowItem* m_item = nullptr;
};

TEST_F(SlideShowWizardEditTest, FinishingWithoutAChangeOrWithTheUpdateClearedWritesNothing)
{
    // The first pass allows the update but changes nothing; the second changes the transition but
    // forbids the update. Both have to leave the item and the history as they were.
    for (const BOOL update : {TRUE, FALSE}) {
        OpenEdit(m_item);
        EXPECT_EQ(Shown(), (std::vector<AlbumItem*>{m_stills[0], m_stills[1]}));
        Press(ID_WIZNEXT);
        EXPECT_FALSE(Setup(IDC_SLIDESHOW_CREATE_PROJECT)->IsWindowVisible());
        EXPECT_TRUE(Setup(IDC_SLIDESHOW_UPDATE_PROJECT)->IsWindowVisible());
        Check(IDC_SLIDESHOW_UPDATE_PROJECT, update);
        Check(IDC_SLIDESHOW_VIEW_ON_FINISH, FALSE);
        if (!update)
            ChooseTransition(5);
        Finish();
        EXPECT_EQ(Undo().GetCount(), 0) << update;
        EXPECT_EQ(dynamic_cast<const SlideShow*>(m_item->GetSlideShow())->GetTransitionType(), 2) << update;
        // The check box is itself a remembered choice and is stored in both passes, even though
        // nothing else is written.
        EXPECT_EQ(doc.GetUser()->GetSlideshowUpdateItemOnFinish(), update);
        EXPECT_EQ(doc.GetUser()->GetSlideShowName(), CString(u"Unchanged default"));
        // The next pass opens its own wizard, so this one has to be gone first.
        Close();
    }
}

TEST_F(SlideShowWizardEditTest, ANewTransitionIsOneStepKeepingTheChapterValuesAndDerivedTagsFollowTheMembers)
{
    OpenEdit(m_item);
    Press(ID_WIZNEXT);
    ChooseTransition(7);
    Check(IDC_SLIDESHOW_VIEW_ON_FINISH, FALSE);
    // Going back to page one must not lose the transition chosen on page two.
    Press(ID_WIZBACK);
    ASSERT_EQ(m_wizard->GetActiveIndex(), 0);
    // The third still joins the slides on page one.
    ItemArray added;
    added.Add(m_stills[2]);
    SwatchMode()->AddAlbumItems(added);
    Press(ID_WIZNEXT);
    Finish();

    // New settings, a new member and new tags are three changes but one undo step.
    ASSERT_EQ(Undo().GetCount(), 1);
    EXPECT_EQ(Undo().Top()->GetUndoText(), LoadResString(IDS_SLIDESHOW_ITEM_PROPERTIES));
    const auto* show = dynamic_cast<const SlideShow*>(m_item->GetSlideShow());
    EXPECT_EQ(show->GetTransitionType(), 7);
    EXPECT_EQ(show->GetChapterProgress(), 3);
    EXPECT_EQ(show->GetPosterFramePosition(), OrvelAV::CTPos(2500));
    EXPECT_EQ(Members(m_item), (std::vector<AlbumItem*>{m_stills[0], m_stills[1], m_stills[2]}));
    // The tags still matched the remembered ones before the edit, so they are worked out again
    // from the members: family from still 0 and now beach from still 2.
    EXPECT_EQ(TagsOf(m_item), (std::set<AlbumItemTag*>{m_family.GetPtr(), m_beach.GetPtr()}));
    EXPECT_EQ(doc.GetUser()->GetSlideShowName(), CString(u"Unchanged default")) << "no slideshow field is a default";
}

TEST_F(SlideShowWizardEditTest, TagsTheUserChangedStayWhenTheMembersChange)
{
    CPtrArray own;
    Kernel::CPtr<AlbumItemTag> favourite(new AlbumItemTag);
    own.Add(favourite.GetPtr());
    // The item now has family and favourite while the remembered list has only family. That
    // difference is what marks the tags as changed by the user.
    m_item->AttachTags(own);
    OpenEdit(m_item);
    ItemArray added;
    added.Add(m_stills[2]);
    SwatchMode()->AddAlbumItems(added);
    Press(ID_WIZNEXT);
    Check(IDC_SLIDESHOW_VIEW_ON_FINISH, FALSE);
    Finish();
    ASSERT_EQ(Undo().GetCount(), 1);
    // Still 2 joins as a member, but its beach tag is not taken over.
    EXPECT_EQ(TagsOf(m_item), (std::set<AlbumItemTag*>{m_family.GetPtr(), favourite.GetPtr()}));
}

TEST_F(SlideShowWizardTest, TheSetupPagesControlsFollowTheTransitionAndTheBackgroundAudio)
{
    OpenNew({m_stills[0]});
    Press(ID_WIZNEXT);
    const int transitionControls[] = {IDC_SLIDESHOW_TRANSITION_LABEL, IDC_SLIDESHOW_TRANSITION_DURATION,
                                      IDC_SLIDESHOW_TRANSITION_SPIN, IDC_SLIDESHOW_TRANSITION_SECONDS};
    const int audioControls[] = {IDC_SLIDESHOW_AUDIO_FILE, IDC_SLIDESHOW_BROWSE_AUDIO};
    struct Case {
        int transition;
        BOOL audio;
    } cases[] = {{0, FALSE}, {1, TRUE}, {11, FALSE}, {0, TRUE}};
    for (const Case& c : cases) {
        ChooseTransition(c.transition);
        Check(IDC_SLIDESHOW_BACKGROUND_AUDIO, c.audio);
        for (int id : transitionControls)
            EXPECT_EQ(Setup(id)->IsWindowEnabled(), c.transition != 0 ? TRUE : FALSE) << c.transition << " " << id;
        for (int id : audioControls)
            EXPECT_EQ(Setup(id)->IsWindowEnabled(), c.audio) << c.audio << " " << id;
    }
}

TEST_F(SlideShowWizardTest, DurationsStayPositiveAndInRange)
{
    OpenNew({m_stills[0]});
    Press(ID_WIZNEXT);
    SlideShowSetupPage* page = m_wizard->GetSetupPage();
    // A 0 typed in is put back when the edit loses the focus.
    for (int id : {IDC_SLIDESHOW_SLIDE_DURATION, IDC_SLIDESHOW_TRANSITION_DURATION}) {
        // A control's notification carries its window handle in lParam, so the message sent by
        // hand does too.
        const LPARAM edit = reinterpret_cast<LPARAM>(Setup(id)->m_hWnd);
        SetText(id, u"9");
        // The first loss of focus lets the page accept 9; the second finds 0 and has to return to
        // that last good value.
        page->SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), edit);
        SetText(id, u"0");
        page->SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), edit);
        CString text;
        Setup(id)->GetWindowText(text);
        EXPECT_EQ(text, CString(u"9")) << id;
    }
    // Beyond the range the page refuses to finish.
    SetText(IDC_SLIDESHOW_SLIDE_DURATION, u"40000");
    // Pressed directly and not through Finish, which would fail because the wizard is meant to
    // stay open.
    Press(ID_WIZNEXT);
    EXPECT_NE(m_wizard->m_hWnd, nullptr) << "the wizard finished with 40000 seconds a slide";
    EXPECT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(LastShowItem(), nullptr);
}

TEST_F(SlideShowWizardTest, BrowseTicksTheBackgroundAudioAndFillsThePath)
{
    // Takes the place of the file dialog and answers as if the user had picked one file.
    SlideShowSetupPage::SetAudioChooser([](CWnd*, CStringArray& files) {
        files.Add(u"/music/holiday.mp3");
        return TRUE;
    });
    OpenNew({m_stills[0]});
    Press(ID_WIZNEXT);
    EXPECT_FALSE(Setup(IDC_SLIDESHOW_BROWSE_AUDIO)->IsWindowEnabled());
    m_wizard->GetSetupPage()->CheckDlgButton(IDC_SLIDESHOW_BACKGROUND_AUDIO, BST_CHECKED);
    // Sent to the page and not to the button, so the handler runs whether or not the button is
    // enabled.
    m_wizard->GetSetupPage()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SLIDESHOW_BROWSE_AUDIO, BN_CLICKED), 0);
    EXPECT_EQ(m_wizard->GetSetupPage()->IsDlgButtonChecked(IDC_SLIDESHOW_BACKGROUND_AUDIO), static_cast<UINT>(BST_CHECKED));
    CString path;
    Setup(IDC_SLIDESHOW_AUDIO_FILE)->GetWindowText(path);
    EXPECT_EQ(path, CString(u"/music/holiday.mp3"));
    Check(IDC_SLIDESHOW_VIEW_ON_FINISH, FALSE);
    Finish();
    // Both the path and the check box have to be kept for the next wizard.
    EXPECT_EQ(doc.GetUser()->GetSlideShowBackgroundAudio(), CString(u"/music/holiday.mp3"));
    EXPECT_TRUE(doc.GetUser()->GetSlideShowPlayBackgroundMusic());
}

TEST_F(SlideShowWizardTest, ViewSlideshowWithdrawsQueuedDisplaysAndHandsOverTheSwatchsOrder)
{
    Kernel::CPtr<QueuedAction> waiting(new QueuedAction), other(new QueuedAction);
    // Making a request is enough to put it in the queue, so the pointer is not kept. One request
    // carries the display's id and the other a different one, to show that only the first kind is
    // withdrawn.
    new ExecuteRequest(&m_queue, waiting.GetPtr(), SlideShowWizard::DisplayActionId);
    new ExecuteRequest(&m_queue, other.GetPtr(), 1);
    OpenNew({m_stills[0], m_stills[1], m_stills[2]});
    SwapShown(0, 2);
    // Pressed on page one, before the setup page was visited, so the slide duration has to come
    // from the user's settings.
    Press(SlideShowWizard::ViewSlideShowId);
    EXPECT_EQ(g_displayed.calls, 1);
    EXPECT_EQ(g_displayed.queuedDisplaysLeft, 0);
    EXPECT_EQ(m_queue.GetCount(), 1) << "only the display was withdrawn";
    // Swapping positions 0 and 2 turns the slides 0, 1, 2 into 2, 1, 0.
    EXPECT_EQ(g_displayed.items, (std::vector<AlbumItem*>{m_stills[2], m_stills[1], m_stills[0]}));
    EXPECT_EQ(g_displayed.slideDuration, doc.GetUser()->GetSlideShowSlideDuration());
}

TEST_F(SlideShowWizardTest, AddPhotosOffersOnlyPhotosThatAreNotSlidesAndLeavesTheHistoryAlone)
{
    // Static so that the runner below can fill it without capturing anything. It survives the
    // test, so it is cleared first in case the test is repeated in one process.
    static std::vector<AlbumItem*> offered;
    offered.clear();
    SlideShowWizard::SetPickerRunner([](SelectItemDlg& picker) -> INT_PTR {
        for (INT_PTR i = 0; i < picker.GetWholeAlbum().GetSize(); ++i)
            offered.push_back(picker.GetWholeAlbum()[i]);
        return picker.GetWholeAlbum().GetSize() > 0 ? IDOK : IDCANCEL;
    });
    OpenNew({m_stills[0], m_stills[1]});
    Press(SlideShowWizard::AddPhotosId);
    // Five stills less the two that are already slides leave 2, 3 and 4.
    EXPECT_EQ(offered, (std::vector<AlbumItem*>{m_stills[2], m_stills[3], m_stills[4]}));
    EXPECT_EQ(Undo().GetCount(), 0);
}

// A slide dragged in page one's swatch and dropped between two others goes there, and Finish
// keeps that order.
TEST_F(SlideShowWizardTest, ASlideDraggedBetweenTwoOthersMovesThereAndFinishKeepsTheOrder)
{
    OpenNew(m_stills);
    PhotowellSwatchMode* mode = SwatchMode();
    ASSERT_NE(mode, nullptr);
    CWnd* view = mode->GetView();
    ASSERT_NE(view, nullptr);
    // Gives the whole cell in the view's client coordinates, not its middle; callers take
    // CenterPoint() where they need that. The layout answers in the mode's coordinates, hence the
    // conversion.
    auto centre = [&](int index) {
        CRect cell(0, 0, 0, 0);
        mode->GetLayout()->GetItemRect(index, cell);
        mode->ModeToClientRect(cell);
        return cell;
    };
    // Pumps after each event so that the swatch has handled it before the next one is posted.
    auto input = [&](UINT message, CPoint client, WPARAM flags) {
        TestSupport::PostClientInput(view->GetSafeHwnd(), message, flags, client);
        TestSupport::PumpMessages();
    };
    const CRect first = centre(0), left = centre(2), right = centre(3);
    ASSERT_EQ(left.top, right.top) << "the slides lie in one row";
    // Halfway between the right edge of slide 2 and the left edge of slide 3: edges at 200 and 210
    // would give 205. This only works if both lie in one row, as checked above.
    const CPoint gap((left.right + right.left) / 2, left.CenterPoint().y);
    COleDropTarget* target = COleDropTarget::FromHandle(view->GetSafeHwnd());
    ASSERT_NE(target, nullptr) << "the swatch takes no drops";
    // Replaces the drag loop that would otherwise wait for real mouse input. It runs when the
    // swatch starts the drag, and it holds this test's locals by reference, so it has to be
    // removed before the test returns.
    COleDataSource::SetDragDropDriver([&](COleDataSource& source, DROPEFFECT) {
        COleDataObject data;
        data.Attach(&source);
        CPoint screen = gap;
        view->ClientToScreen(&screen);
        // The real cursor is moved too, so code that asks for its position gets the same point as
        // the drop target.
        QCursor::setPos(screen.x, screen.y);
        // A drop target expects to be entered and moved over before the drop. The effect that Drop
        // returns goes back to the swatch as the result of its drag.
        target->DragEnter(&data, MK_LBUTTON, gap, DROPEFFECT_COPY | DROPEFFECT_MOVE);
        target->DragOver(&data, MK_LBUTTON, gap, DROPEFFECT_COPY | DROPEFFECT_MOVE);
        return target->Drop(&data, MK_LBUTTON, gap, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    });
    const CPoint press = first.CenterPoint();
    input(WM_MOUSEMOVE, press, 0);
    // The key state is set apart from the messages, for code that asks whether the button is down.
    // It is released again below so that it does not leak into later tests.
    SetKeyDown(VK_LBUTTON, true);
    input(WM_LBUTTONDOWN, press, MK_LBUTTON);
    // Two moves, 12 and 24 pixels to the right of the press, make this a drag and not a click.
    input(WM_MOUSEMOVE, press + CPoint(12, 12), MK_LBUTTON);
    input(WM_MOUSEMOVE, press + CPoint(24, 12), MK_LBUTTON);
    SetKeyDown(VK_LBUTTON, false);
    input(WM_LBUTTONUP, press + CPoint(24, 12), 0);
    COleDataSource::SetDragDropDriver(nullptr);

    // Slide 0 leaves the front and lands after slide 2, so 0, 1, 2, 3, 4 becomes 1, 2, 0, 3, 4.
    const std::vector<AlbumItem*> moved{m_stills[1], m_stills[2], m_stills[0], m_stills[3], m_stills[4]};
    EXPECT_EQ(Shown(), moved);
    Press(ID_WIZNEXT);
    Finish();
    SlideShowItem* show = LastShowItem();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(Members(show), moved);
}

TEST_F(SlideShowWizardTest, CtrlAAndTabStayInPageOnesSwatch)
{
    OpenNew({m_stills[0], m_stills[1], m_stills[2]});
    PhotowellSwatch* swatch = m_wizard->GetThumbnailPage()->GetSwatch();
    ASSERT_NE(swatch, nullptr);
    CWnd* view = reinterpret_cast<CWnd*>(swatch->GetView());
    ASSERT_NE(view, nullptr);
    // Keys go to the focused window, and the Tab check below means something only if the swatch
    // had the focus to begin with.
    view->SetFocus();
    // Does what a message loop does for one key: the wizard sees the message first, and it is
    // translated and dispatched only if the wizard did not take it. Control is held just for the
    // one key.
    auto key = [&](UINT vk, bool control) {
        MSG msg{};
        msg.hwnd = view->m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = vk;
        if (control)
            SetKeyDown(VK_CONTROL, true);
        const BOOL taken = m_wizard->PreTranslateMessage(&msg);
        if (!taken) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        if (control)
            SetKeyDown(VK_CONTROL, false);
        TestSupport::PumpMessages();
    };
    key('A', true);
    EXPECT_EQ(SwatchMode()->GetSelection().GetCount(), 3);
    // In a dialog Tab normally moves the focus to the next control; here the swatch has to keep
    // it.
    key(VK_TAB, false);
    EXPECT_EQ(::GetFocus(), view->m_hWnd) << "Tab left the swatch";
}

} // namespace
