// The Flash slideshow wizard over an album of stills, opened modelessly with recording queues:
// each slide's preview files asked for once, the "preparing" pair shown until they come, then
// their copies in the wizard's folder; reordering and removing slides; the folder and the queued
// work gone with the wizard; a new slideshow as one undo step with the slides' tags; edits that
// change nothing or something; the cleared create box; the empty slide list; the placement, the
// smallest size and the layout of the resizable sheet; View Slideshow; write-locked slides.
#include "tests/src/slideshow/MovieAlbum.h"

#include "outside/common/AppRegistry.h"
#include "outside/common/Registry.h"
#include "outside/kernel/RefCount.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/WindowPlacement.h"
#include "resources/ResourceIds.h"
#include "src/base/AppHelpers.h"
#include "src/base/NewGuid.h"
#include "src/commandtargets/SwatchPhotowellModeCT.h"
#include "src/controls/ChildRect.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/frame/MainFrame.h"
#include "src/frame/MainFrameSeams.h"
#include "src/items/ASyncExecute.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"
#include "src/settings/CurrentUser.h"
#include "src/slideshow/FlashSlideShow.h"
#include "src/slideshow/FlashSlideShowQueue.h"
#include "src/slideshow/FlashSlideShowSetupPage.h"
#include "src/slideshow/FlashSlideShowWizard.h"
#include "src/slideshow/WizardThumbnailPage.h"
#include "src/tags/AlbumItemTag.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/swatch/PhotowellSwatch.h"
#include "src/views/swatch/PhotowellSwatchMode.h"
#include "src/views/swatch/SelectItemDlg.h"
#include "tests/platform/uihost/QtApplication.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

namespace {

// Namespace-scope initialisation makes this call before any test body runs; the constant only
// gives the call a place to happen.
const bool g_qt = TestSupport::UseQtHost();

using ItemArray = FlashSlideShowWizard::ItemArray;

// Copies the pointers, not the items, in their order. An empty array gives an empty vector, so the
// results compare directly with lists written out in the tests.
std::vector<AlbumItem*> Vector(const ItemArray& items)
{
    return std::vector<AlbumItem*>(items.GetData(), items.GetData() + items.GetSize());
}

// What the two queues were handed.
struct Queued {
    // One entry per request, so the outer size counts how often files were asked for and an entry
    // tells which slides were meant.
    std::vector<std::vector<AlbumItem*>> previews;
    // The callback of the latest request. A test calls it with MadeFiles() to play the worker's
    // answer at a moment of its choosing.
    CreateFlashSlideShowPreviewFilesAction::Receiver receiver;
    int displays = 0;
    std::vector<AlbumItem*> displayed;
    CString displayedName;
    // Taken from GetName(), the style's name, whereas displayedName is the show's own Name. The
    // two vary independently: AddFlashItem makes a show named "Holiday" in the style "Style".
    CString displayedStyle;
};
// Global because the recording functions are free functions with no fixture to reach. The
// fixture's constructor replaces it, so counts start from zero in each test, but they run on when
// one test opens several wizards.
Queued g_queued;
// Points at the fixture's m_queue while a test runs and is null otherwise.
ASyncExecute* g_queue = nullptr;

// Only records: the receiver is not called here, so a wizard stays in its waiting state until the
// test answers for the worker.
void RecordPreview(const FlashPreviewRequest& request)
{
    g_queued.previews.push_back(Vector(request.items));
    g_queued.receiver = request.receiver;
}

// Copies the strings out of the show instead of keeping a pointer, so the record can be read after
// the request and its show are gone.
void RecordDisplay(const FlashDisplayRequest& request)
{
    ++g_queued.displays;
    g_queued.displayed = Vector(request.items);
    g_queued.displayedName = request.show->Name;
    g_queued.displayedStyle = request.show->GetName();
}

// Hands the wizard's code the fixture's queue. g_queue is read on every call, so the seam itself
// needs no state.
class QueueSeam : public MainFrameAppSeam {
public:
    ASyncExecute* GetAsyncQueue() override { return g_queue; }
};

// Filler for the queue. The test that uses it only counts requests by action id and never asks the
// command to run.
class WaitingAction : public Cmd {
public:
    WaitingAction() : Cmd(0, FALSE) {}
};

class FlashSlideShowWizardTest : public MovieAlbum {
protected:
    // Everything replaced here must be in place before a wizard is built, since opening one
    // already asks for preview files. The MovieAlbum base is complete by now, so doc can be used.
    FlashSlideShowWizardTest()
    {
        MainFrame::SetAppSeam(&m_seam);
        PhotowellSwatch::SetCommandTargetMaker(&SwatchPhotowellModeCT::Make);
        g_queue = &m_queue;
        g_queued = Queued();
        SetFlashSlideShowQueuers(&RecordPreview, &RecordDisplay);
        // Answers each message box with OK and keeps its text, so no modal box stops the run. The
        // lambda holds this, which is why the destructor has to take it out again.
        SetMessageBoxAnswer([this](const CString& text, const CString&, UINT) {
            m_messages.push_back(text);
            return IDOK;
        });
        // Finishing a wizard writes these settings back, so each test starts from known values
        // instead of relying on what the user object holds.
        CurrentUser& user = *doc.GetUser();
        user.SetFlashSlideshowCreateItemOnFinish(TRUE);
        user.SetFlashSlideshowUpdateItemOnFinish(TRUE);
        user.SetFlashSlideShowName(u"My Flash SlideShow");
        for (int i = 0; i < 4; ++i) {
            // The last argument differs for each still: 0x203040, 0x406080, 0x6090C0 and 0x80C100.
            m_stills.push_back(AddStill("still" + std::to_string(i) + ".bmp", 40, 30, 0x203040 * (i + 1)));
            m_stills.back()->SetID(NewGuid());
        }
        // A closing wizard stores its window placement in the registry, which outlives the
        // fixture. Without this deletion a test would open with the size and state left by the one
        // before.
        if (OCRegistry* registry = Registry())
            registry->Delete(nullptr, LoadResString(IDS_FLASH_WIZARD_POS));
    }
    ~FlashSlideShowWizardTest() override
    {
        // The wizard goes first, while the queue, the seam and the message answer it may use are
        // still installed. Only then are the hooks cleared, all before the members they refer to
        // are destroyed.
        Close();
        SetMessageBoxAnswer({});
        SetFlashSlideShowQueuers(nullptr, nullptr);
        // The Add Photos test installs a runner and leaves its removal to this line.
        FlashSlideShowWizard::SetPickerRunner(nullptr);
        g_queue = nullptr;
        PhotowellSwatch::SetCommandTargetMaker(nullptr);
        MainFrame::SetAppSeam(nullptr);
    }

    static OCRegistry* Registry() { return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot); }
    static ItemArray Items(const std::vector<AlbumItem*>& items)
    {
        ItemArray array;
        for (AlbumItem* item : items)
            array.Add(item);
        return array;
    }
    // Whatever the slides are, both remaining lists are the four stills. That is how a wizard
    // opened on two slides still has two other photos to offer.
    void OpenNew(const std::vector<AlbumItem*>& slides)
    {
        m_wizard = std::make_unique<FlashSlideShowWizard>(u"Flash Slideshow", Items(slides), Items(m_stills),
                                                          Items(m_stills));
        Show();
    }
    void OpenEdit(FlashSlideShowItem* item)
    {
        // The new wizard is constructed before the assignment destroys the old one, so both
        // objects exist for a moment. The tests that open a second wizard have closed the first
        // one's window by then, through Finish() or Close().
        m_wizard = std::make_unique<FlashSlideShowWizard>(u"Flash Slideshow", item, Items(m_stills), Items(m_stills));
        Show();
    }
    // Shown as the wizard shows itself, from its placement, as a modal run does.
    void Show()
    {
        // The pages are added before the window is created. A failed ASSERT leaves only this
        // helper, not the calling test.
        m_wizard->AddWizardPages();
        ASSERT_TRUE(m_wizard->Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU));
        // Create may already have shown the window from its stored placement. Calling
        // SW_SHOWNORMAL then would restore a maximised window to its normal size and spoil the
        // placement test.
        if (!m_wizard->IsWindowVisible())
            m_wizard->ShowWindow(SW_SHOWNORMAL);
        TestSupport::PumpMessages();
    }
    // Can be called at any time: after Finish() the handle is null and only the object is left,
    // and after an earlier Close() the pointer is empty. Pending messages are pumped before the
    // reset, so they are handled while the wizard object still exists.
    void Close()
    {
        if (m_wizard && m_wizard->m_hWnd != nullptr)
            m_wizard->DestroyWindow();
        TestSupport::PumpMessages();
        m_wizard.reset();
    }
    // SendMessage returns after the command has been handled; the pump then delivers what the
    // handler posted. The wizard must still have its window.
    void Press(UINT command)
    {
        m_wizard->SendMessage(WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
        TestSupport::PumpMessages();
    }
    // ID_WIZNEXT ends the wizard only on the setup page, so callers move there first.
    // CarryOutFinish() runs on the object after its window is gone, which is why m_wizard is kept
    // and tests can still read the setup page afterwards.
    void Finish()
    {
        Press(ID_WIZNEXT);
        ASSERT_EQ(m_wizard->m_hWnd, nullptr) << "the wizard stayed open";
        m_wizard->CarryOutFinish();
    }
    // Null when the page has no swatch yet or the swatch shows another kind of mode.
    PhotowellSwatchMode* SwatchMode() const
    {
        PhotowellSwatch* swatch = m_wizard->GetThumbnailPage()->GetSwatch();
        return swatch != nullptr ? dynamic_cast<PhotowellSwatchMode*>(swatch->GetPhotowellMode()) : nullptr;
    }
    // Rebuilds the whole order, swaps two places and hands the full list back, as SetItemOrder
    // takes all cells. Both positions must be below the item count. SwapShown(0, 3) turns slides 0
    // 1 2 3 into 3 1 2 0.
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
    void RemoveShown(AlbumItem* item)
    {
        CPtrArray gone;
        gone.Add(item);
        SwatchMode()->RemoveAlbumItems(gone, FALSE);
    }
    // Changes the edit control only. The user's stored name follows when the wizard finishes, not
    // before.
    void SetName(const CString& name) { m_wizard->GetSetupPage()->GetDlgItem(IDC_SLIDESHOW_NAME)->SetWindowText(name); }
    void Check(UINT id, BOOL on) { m_wizard->GetSetupPage()->CheckDlgButton(static_cast<int>(id), on ? BST_CHECKED : BST_UNCHECKED); }
    // The preview action's answer for the items: a picture and a thumbnail of each in the test's
    // folder, as the action's worker leaves them.
    FlashSlideFileMap MadeFiles(const std::vector<AlbumItem*>& items)
    {
        FlashSlideFileMap files;
        for (AlbumItem* item : items) {
            // The counter runs on across calls, so no file is reused within a test: four stills
            // give made0 to made3, and a later call for one item starts at made4. The contents are
            // plain text, not a real JPEG, so only paths and existence can be checked on them.
            const std::string stem = "made" + std::to_string(m_made++);
            for (const char* suffix : {".jpg", "-t.jpg"})
                std::ofstream(folder / (stem + suffix), std::ios::binary) << "jpeg " << stem;
            // The picture comes first and the thumbnail second; the tests read .first and .second
            // of the wizard's prepared files in the same sense.
            files[item] = {PathOf(stem + ".jpg"), PathOf(stem + "-t.jpg")};
        }
        return files;
    }
    static bool Exists(const CString& path) { return std::filesystem::exists(std::filesystem::path(path.ToUtf8())); }
    // A snapshot: the page's own list may change with the next page switch or answer, while the
    // returned vector stays as it was.
    std::vector<CString> PreviewPictures() const
    {
        const CStringArray& pictures = m_wizard->GetSetupPage()->GetPictures();
        return std::vector<CString>(pictures.GetData(), pictures.GetData() + pictures.GetSize());
    }
    CmdStack& Undo() { return *doc.GetUndoStack(FALSE); }
    // Searches from the end because new items are appended, so the newest slideshow is found
    // first. Null means the album has none, which is how tests prove that nothing was created.
    FlashSlideShowItem* LastFlashItem()
    {
        for (int i = doc.GetItemCount() - 1; i >= 0; --i)
            if (auto* show = dynamic_cast<FlashSlideShowItem*>(doc.GetItemAt(i)))
                return show;
        return nullptr;
    }
    static std::vector<AlbumItem*> Members(const Collection* item)
    {
        std::vector<AlbumItem*> members;
        for (int i = 0; i < item->GetMemberCount(FALSE); ++i)
            members.push_back(item->GetMemberItem(i));
        return members;
    }
    // A set, because the order of tags does not matter here. A tag listed twice would count once.
    static std::set<AlbumItemTag*> TagsOf(AlbumItem* item)
    {
        CPtrArray tags;
        item->GetTags(tags);
        std::set<AlbumItemTag*> out;
        for (INT_PTR i = 0; i < tags.GetSize(); ++i)
            out.insert(static_cast<AlbumItemTag*>(tags[i]));
        return out;
    }
    static void Tag(AlbumItem* item, AlbumItemTag* tag)
    {
        CPtrArray tags;
        tags.Add(tag);
        item->AttachTags(tags);
    }
    // A Flash slideshow item in the album over the slides, in a style of its own.
    FlashSlideShowItem* AddFlashItem(const std::vector<AlbumItem*>& slides)
    {
        Kernel::CPtr<FlashSlideShow> show(new FlashSlideShow);
        // The first argument is what GetName() returns later, and it stays "Style" when the edit
        // test renames the show through Name.
        show->SetTemplate(u"Style", u"<gallery seconds=\"[{int|Seconds per slide|3|1|30}]\"/>");
        show->Name = u"Holiday";
        auto* item = new FlashSlideShowItem;
        item->SetID(NewGuid());
        CPtrArray members;
        for (AlbumItem* slide : slides)
            members.Add(slide);
        item->SetContents(show.GetPtr(), members);
        CPtrArray added;
        added.Add(item);
        // Appended straight to the document, leaving the undo stack empty. The edit test depends
        // on that when it expects a count of 0 after an edit without changes.
        doc.AppendItems(added);
        return item;
    }

    QueueSeam m_seam;
    // Declared before m_wizard, so it is destroyed after it and a wizard still alive at that point
    // would find its queue.
    ASyncExecute m_queue;
    std::vector<AlbumItem*> m_stills;
    std::vector<CString> m_messages;
    std::unique_ptr<FlashSlideShowWizard> m_wizard;
    int m_made = 0;
};

TEST_F(FlashSlideShowWizardTest, FourPhotosAreAskedForOnceShowThePreparingPairThenTheirCopiesAndFinishAddsOneItem)
{
    // Only slides 0 and 2 carry tags, one each, so the new item must gather tags from all its
    // slides to end up with both.
    Kernel::CPtr<AlbumItemTag> family(new AlbumItemTag), beach(new AlbumItemTag);
    Tag(m_stills[0], family.GetPtr());
    Tag(m_stills[2], beach.GetPtr());
    // Later checks are relative to this count, because the album already holds the stills.
    const int itemsBefore = doc.GetItemCount();
    OpenNew(m_stills);
    ASSERT_EQ(g_queued.previews.size(), 1u) << "the slides' files are asked for when the wizard opens";
    EXPECT_EQ(g_queued.previews[0], m_stills);
    const CString placeholder = m_wizard->GetPlaceholderPicture();
    ASSERT_FALSE(placeholder.IsEmpty());
    EXPECT_EQ(PreviewPictures(), std::vector<CString>(4, placeholder)) << "every slide shows the preparing picture";

    Press(ID_WIZNEXT);
    ASSERT_EQ(m_wizard->GetActiveIndex(), 1);
    EXPECT_EQ(g_queued.previews.size(), 1u) << "Next asks for nothing already asked for";

    // The files come: copies in the wizard's folder take the placeholders' places.
    g_queued.receiver(MadeFiles(m_stills));
    const std::vector<CString> pictures = PreviewPictures();
    ASSERT_EQ(pictures.size(), 4u);
    // The parent of a path ending in a separator is the folder itself: "x/w/" gives "x/w", just as
    // "x/w/a.jpg" does. The comparison below therefore means "inside the folder" because the
    // wizard's folder path ends in a separator.
    const std::filesystem::path wizardFolder(m_wizard->GetWizardFolder().ToUtf8());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::filesystem::path copy(pictures[i].ToUtf8());
        EXPECT_EQ(copy.parent_path(), wizardFolder.parent_path()) << i;
        EXPECT_TRUE(std::filesystem::exists(copy)) << i;
        EXPECT_FALSE(m_wizard->IsRequested(m_stills[i]));
    }

    SetName(u"Beach days");
    Finish();
    ASSERT_EQ(doc.GetItemCount(), itemsBefore + 1);
    FlashSlideShowItem* item = LastFlashItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Members(item), m_stills);
    const auto* stored = dynamic_cast<const FlashSlideShow*>(item->GetFlashSlideShow());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Name, CString(u"Beach days"));
    // The qualified call bypasses any override in FlashSlideShow and compares as a ShockPreset
    // does. The name typed by the user is checked separately above.
    EXPECT_TRUE(stored->ShockPreset::IsEqual(m_wizard->GetSetupPage()->GetCurrentPreset().GetPtr()));
    EXPECT_EQ(TagsOf(item), (std::set<AlbumItemTag*>{family.GetPtr(), beach.GetPtr()}));
    ASSERT_EQ(Undo().GetCount(), 1);
    EXPECT_EQ(Undo().Top()->GetUndoText(), LoadResString(IDS_ALBUM_ITEMS));
    EXPECT_EQ(doc.GetUser()->GetFlashSlideShowName(), CString(u"Beach days"));
    EXPECT_TRUE(doc.GetUser()->GetFlashSlideshowCreateItemOnFinish());

    Undo().Top()->Undo();
    EXPECT_EQ(doc.GetItemCount(), itemsBefore);
}

TEST_F(FlashSlideShowWizardTest, ReorderingAsksForNothingNewRemovingDeletesTheCopiesAndClosingTakesTheFolderAndTheQueuedWork)
{
    OpenNew(m_stills);
    g_queued.receiver(MadeFiles(m_stills));
    // Copied, not referenced: the paths of removed slides are needed after the wizard has dropped
    // them.
    const std::map<const AlbumItem*, FlashSlideFiles> copies = m_wizard->GetPreparedFiles();
    ASSERT_EQ(copies.size(), 4u);

    SwapShown(0, 3);
    Press(ID_WIZNEXT);
    EXPECT_EQ(g_queued.previews.size(), 1u) << "a new order needs no new files";
    const std::vector<CString> reordered = PreviewPictures();
    ASSERT_EQ(reordered.size(), 4u);
    EXPECT_EQ(reordered[0], copies.at(m_stills[3]).first);
    EXPECT_EQ(reordered[3], copies.at(m_stills[0]).first);

    Press(ID_WIZBACK);
    RemoveShown(m_stills[1]);
    Press(ID_WIZNEXT);
    EXPECT_EQ(PreviewPictures().size(), 3u);
    EXPECT_FALSE(Exists(copies.at(m_stills[1]).first)) << "a removed slide's copies are deleted";
    EXPECT_FALSE(Exists(copies.at(m_stills[1]).second));
    EXPECT_TRUE(Exists(copies.at(m_stills[2]).first));

    // Work still waiting for the wizard goes with it.
    Kernel::CPtr<Cmd> preview(new WaitingAction), display(new WaitingAction);
    // Queued by hand because the recording functions never touch m_queue. The wizard's own action
    // ids let the closing wizard, and the count below, find these requests.
    new ExecuteRequest(&m_queue, preview.GetPtr(), FlashSlideShowWizard::PreviewActionId);
    new ExecuteRequest(&m_queue, display.GetPtr(), FlashSlideShowWizard::DisplayActionId);
    // Read while the wizard exists and checked to be there first; otherwise its absence after
    // Close() would prove nothing.
    const std::filesystem::path wizardFolder(m_wizard->GetWizardFolder().ToUtf8());
    ASSERT_TRUE(std::filesystem::exists(wizardFolder));
    auto receiver = g_queued.receiver;
    Close();
    CArray<int> ids;
    ids.Add(FlashSlideShowWizard::PreviewActionId);
    ids.Add(FlashSlideShowWizard::DisplayActionId);
    EXPECT_EQ(m_queue.CountActions(ids), 0);
    EXPECT_FALSE(std::filesystem::exists(wizardFolder)) << "the wizard's folder goes with it";
    receiver(MadeFiles({m_stills[0]})); // a late answer finds no wizard
}

TEST_F(FlashSlideShowWizardTest, AddPhotosOffersTheOtherPhotosInTheFlashPickerAndACancelAsksForNothing)
{
    // Static so that the lambda can reach them without a capture. They outlive the test, hence the
    // clear before use when tests are repeated in one process.
    static std::vector<AlbumItem*> offered;
    static CString title, button;
    offered.clear();
    FlashSlideShowWizard::SetPickerRunner([](SelectItemDlg& picker) -> INT_PTR {
        for (INT_PTR i = 0; i < picker.GetWholeAlbum().GetSize(); ++i)
            offered.push_back(picker.GetWholeAlbum()[i]);
        picker.GetTitle(title);
        picker.GetAddButtonText(button);
        return IDCANCEL;
    });
    OpenNew({m_stills[0], m_stills[1]});
    Press(FlashSlideShowWizard::AddPhotosId);
    EXPECT_EQ(offered, (std::vector<AlbumItem*>{m_stills[2], m_stills[3]}));
    EXPECT_EQ(title, CString(u"Select Flash Slideshow Photo(s)"));
    EXPECT_EQ(button, CString(u"Add photos"));
    EXPECT_EQ(g_queued.previews.size(), 1u) << "a cancelled picker adds nothing";
    EXPECT_EQ(Undo().GetCount(), 0);
}

TEST_F(FlashSlideShowWizardTest, EditingWithoutAChangePushesNothingAndAChangeIsOnePropertiesStep)
{
    FlashSlideShowItem* item = AddFlashItem({m_stills[0], m_stills[1]});
    OpenEdit(item);
    Press(ID_WIZNEXT);
    // The setup page shows one of two boxes: update for an existing item, create for a new
    // slideshow.
    EXPECT_TRUE(m_wizard->GetSetupPage()->GetDlgItem(IDC_SLIDESHOW_UPDATE_PROJECT)->IsWindowVisible());
    EXPECT_FALSE(m_wizard->GetSetupPage()->GetDlgItem(IDC_SLIDESHOW_CREATE_PROJECT)->IsWindowVisible());
    Finish();
    EXPECT_EQ(Undo().GetCount(), 0) << "the same slides in the same order and an equal show";

    OpenEdit(item);
    // Order and name both change, yet the stack must grow by one command only, so that a single
    // undo takes back the whole edit.
    SwapShown(0, 1);
    Press(ID_WIZNEXT);
    SetName(u"Holiday again");
    Finish();
    ASSERT_EQ(Undo().GetCount(), 1);
    EXPECT_EQ(Undo().Top()->GetUndoText(), LoadResString(IDS_SLIDESHOW_ITEM_PROPERTIES));
    EXPECT_EQ(Members(item), (std::vector<AlbumItem*>{m_stills[1], m_stills[0]}));
    EXPECT_EQ(dynamic_cast<const FlashSlideShow*>(item->GetFlashSlideShow())->Name, CString(u"Holiday again"));
    EXPECT_EQ(dynamic_cast<const FlashSlideShow*>(item->GetFlashSlideShow())->GetName(), CString(u"Style"));
}

TEST_F(FlashSlideShowWizardTest, AClearedCreateBoxOnlyKeepsTheChoicesAndAnEmptySlideListIsSaid)
{
    OpenNew({m_stills[2]});
    Press(ID_WIZNEXT);
    Check(IDC_SLIDESHOW_CREATE_PROJECT, FALSE);
    SetName(u"Not kept");
    Finish();
    EXPECT_EQ(LastFlashItem(), nullptr);
    EXPECT_EQ(Undo().GetCount(), 0);
    EXPECT_EQ(doc.GetUser()->GetFlashSlideShowName(), CString(u"Not kept"));
    EXPECT_FALSE(doc.GetUser()->GetFlashSlideshowCreateItemOnFinish());

    // The first half stored FALSE. Without this reset the second wizard would create nothing
    // because of the box, and the empty list would go untested.
    doc.GetUser()->SetFlashSlideshowCreateItemOnFinish(TRUE);
    OpenNew({m_stills[1]});
    // Opened with one slide that is then removed, which leaves the list empty. The wizard still
    // closes on Finish; the message and the absent item show the outcome.
    RemoveShown(m_stills[1]);
    Press(ID_WIZNEXT);
    Finish();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], LoadResString(IDS_FLASH_SLIDESHOW_NEEDS_A_SLIDE));
    EXPECT_EQ(LastFlashItem(), nullptr);
}

TEST_F(FlashSlideShowWizardTest, ViewSlideshowHandsTheCurrentSlidesAndThePagesShowAndStoresNothing)
{
    OpenNew({m_stills[0], m_stills[1], m_stills[2]});
    SwapShown(0, 2);
    Press(ID_WIZNEXT);
    SetName(u"Watched");
    Press(FlashSlideShowWizard::ViewSlideShowId);
    ASSERT_EQ(g_queued.displays, 1);
    EXPECT_EQ(g_queued.displayed, (std::vector<AlbumItem*>{m_stills[2], m_stills[1], m_stills[0]}));
    EXPECT_EQ(g_queued.displayedName, CString(u"Watched"));
    EXPECT_EQ(g_queued.displayedStyle, m_wizard->GetSetupPage()->GetCurrentPreset()->GetName());
    // Viewing uses the name typed on the page but leaves the user's setting at the value from the
    // constructor.
    EXPECT_EQ(doc.GetUser()->GetFlashSlideShowName(), CString(u"My Flash SlideShow"));
    EXPECT_EQ(Undo().GetCount(), 0);
}

TEST_F(FlashSlideShowWizardTest, HelpOpensTheFlashSlideshowsTopic)
{
    static CString shown;
    shown.Empty();
    // Captures nothing, so the text goes to a static, emptied above in case of a repeated run. The
    // hook is global and is removed before the check.
    SetHelpTopicShower([](const CString& text) { shown = text; });
    OpenNew({m_stills[0]});
    Press(FlashSlideShowWizard::HelpId);
    SetHelpTopicShower(nullptr);
    // Find gives -1 when the text is absent. Searching for a part leaves open what precedes the
    // "::".
    EXPECT_NE(shown.Find(u"::/Lumivault/Flash_slideshows.htm>ContextWindow"), -1) << shown.ToUtf8();
}

TEST_F(FlashSlideShowWizardTest, TheAddedButtonsShowTheWizardsOwnStrings)
{
    OpenNew({m_stills[0]});
    const struct {
        UINT id;
        UINT textId;
        const char16_t* text;
    } cases[] = {{FlashSlideShowWizard::ViewSlideShowId, IDS_FLASH_WIZARD_VIEW_SLIDESHOW, u"&View Slideshow"},
                 {FlashSlideShowWizard::AddPhotosId, IDS_FLASH_WIZARD_ADD_PHOTOS, u"&Add Photos"},
                 {FlashSlideShowWizard::HelpId, IDS_FLASH_WIZARD_HELP, u"&Help"}};
    for (const auto& each : cases) {
        EXPECT_EQ(LoadResString(each.textId), CString(each.text));
        CWnd* button = m_wizard->GetDlgItem(static_cast<int>(each.id));
        ASSERT_NE(button, nullptr) << each.id;
        CString shown;
        button->GetWindowText(shown);
        EXPECT_EQ(shown, CString(each.text)) << each.id;
    }
    // Pins the numbers themselves: renumbering the resource header would fail here even if each
    // button still showed the right text.
    EXPECT_EQ(IDS_FLASH_WIZARD_VIEW_SLIDESHOW, 5737u);
    EXPECT_EQ(IDS_FLASH_WIZARD_ADD_PHOTOS, 2053u);
    EXPECT_EQ(IDS_FLASH_WIZARD_HELP, 2054u);
}

TEST_F(FlashSlideShowWizardTest, WriteLockedSlidesAreNotAskedFor)
{
    // Locked before opening, because the request goes out as the wizard opens.
    ASSERT_TRUE(m_stills[1]->AddWriteLock());
    OpenNew({m_stills[0], m_stills[1]});
    ASSERT_EQ(g_queued.previews.size(), 1u);
    EXPECT_EQ(g_queued.previews[0], (std::vector<AlbumItem*>{m_stills[0]}));
    Close();
    m_stills[1]->RemoveWriteLock();

    ASSERT_TRUE(m_stills[2]->AddWriteLock());
    OpenNew({m_stills[2]});
    // Still 1 from the first wizard, as g_queued is not reset in between; a second request, even
    // an empty one, would make it 2.
    EXPECT_TRUE(g_queued.previews.size() == 1u) << "nothing is asked for when every slide is locked";
    m_stills[2]->RemoveWriteLock();
}

TEST_F(FlashSlideShowWizardTest, ThePreparingPairIsAnEightHundredPixelPictureAndItsThumbnail)
{
    OpenNew({m_stills[0]});
    // The format is named, so the file must really decode as JPEG. A missing or unreadable file
    // gives a null image of size 0 x 0 and fails the size check.
    const QImage picture(QString::fromStdString(m_wizard->GetPlaceholderPicture().ToUtf8()), "JPEG");
    const QImage thumbnail(QString::fromStdString(m_wizard->GetPlaceholderThumbnail().ToUtf8()), "JPEG");
    EXPECT_EQ(picture.size(), QSize(800, 800));
    EXPECT_EQ(thumbnail.size(), QSize(100, 100));
    const struct {
        int percent, factor;
    } qualities[] = {{100, 2}, {0, 255}, {90, 27}, {50, 128}};
    for (const auto& quality : qualities)
        EXPECT_EQ(FlashSlideShowWizard::PlaceholderQualityFactor(quality.percent), quality.factor) << quality.percent;
}

TEST_F(FlashSlideShowWizardTest, AnOddPlacementOpensCentredAtTheSmallestSizeWhichCannotShrinkAndAMinimisedOneReopensMaximised)
{
    // A WINDOWPLACEMENT takes 44 bytes on Windows, so a 40-byte value cannot be one and the wizard
    // falls back to its default placement.
    const BYTE odd[40] = {};
    ASSERT_TRUE(Registry()->Set(nullptr, LoadResString(IDS_FLASH_WIZARD_POS), odd, sizeof odd));
    OpenNew({m_stills[0]});
    CRect window;
    m_wizard->GetWindowRect(&window);
    EXPECT_EQ(window.Width(), FlashSlideShowWizard::MinimumWidth);
    EXPECT_EQ(window.Height(), FlashSlideShowWizard::MinimumHeight);
    // One pixel of tolerance covers the rounding when an odd width is halved.
    EXPECT_NEAR(window.CenterPoint().x, ::GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    MINMAXINFO limits{};
    // Asks for the limits directly instead of dragging a border. The structure starts zeroed, so
    // the sizes read back come from the window's answer.
    m_wizard->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, FlashSlideShowWizard::MinimumWidth);
    EXPECT_EQ(limits.ptMinTrackSize.y, FlashSlideShowWizard::MinimumHeight);

    m_wizard->ShowWindow(SW_MINIMIZE);
    Close();
    std::vector<BYTE> stored;
    ASSERT_TRUE(Registry()->Get(nullptr, LoadResString(IDS_FLASH_WIZARD_POS), stored));
    ASSERT_EQ(stored.size(), sizeof(WINDOWPLACEMENT));
    WINDOWPLACEMENT kept{};
    // Copied out of the byte vector so that the fields are read from a properly typed and aligned
    // object.
    std::memcpy(&kept, stored.data(), sizeof kept);
    EXPECT_EQ(kept.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED)) << "a minimised wizard is kept maximised";
    // Opened again within the same test, so the constructor's deletion does not run and the
    // placement just stored is the one used.
    OpenNew({m_stills[0]});
    WINDOWPLACEMENT placement{};
    ASSERT_TRUE(::GetWindowPlacement(m_wizard->m_hWnd, &placement));
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
}

TEST_F(FlashSlideShowWizardTest, TheButtonsTheLineAndThePagesFollowTheWindowsSize)
{
    OpenNew({m_stills[0]});
    // Two sizes in one window, so the second pass shows that the controls move on a resize and not
    // only when first laid out.
    for (const CSize size : {CSize(700, 520), CSize(1100, 800)}) {
        m_wizard->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
        TestSupport::PumpMessages();
        CRect client;
        m_wizard->GetClientRect(&client);
        auto rect = [&](UINT id) { return ChildRect(*m_wizard, m_wizard->GetDlgItem(static_cast<int>(id))); };
        const CRect view = rect(FlashSlideShowWizard::ViewSlideShowId), add = rect(FlashSlideShowWizard::AddPhotosId);
        const CRect cancel = rect(IDCANCEL), next = rect(ID_WIZNEXT), back = rect(ID_WIZBACK);
        const CRect help = rect(FlashSlideShowWizard::HelpId), line = rect(FlashSlideShowWizard::SeparatorId);
        EXPECT_EQ(view.left, 10);
        EXPECT_EQ(add.left, view.right + 10);
        // The right-hand buttons form a chain from the client's right edge. In a client 700 wide
        // Cancel ends at 690, Next ends 10 left of Cancel, Back 5 left of Next and Help 10 left of
        // Back.
        EXPECT_EQ(cancel.right, client.right - 10);
        EXPECT_EQ(next.right, cancel.left - 10);
        EXPECT_EQ(back.right, next.left - 5);
        EXPECT_EQ(help.right, back.left - 10);
        for (const CRect& button : {view, add, cancel, next, back, help})
            EXPECT_EQ(button.bottom, client.bottom - 5);
        EXPECT_EQ(line.left, 10);
        EXPECT_EQ(line.right, client.right - 10);
        EXPECT_EQ(line.top, cancel.top - 10);
        const CRect page = ChildRect(*m_wizard, m_wizard->GetThumbnailPage());
        EXPECT_EQ(page.right, client.right - 10) << size.cx;
        EXPECT_EQ(page.bottom, line.top - 10) << size.cy;
    }
}

} // namespace
