// The "Photo Information" bar's command target: "Photo Information" itself, the page buttons
// with their check marks, the tag buttons, and the hints that recompute the pages.
#include "tests/src/dialogs/properties/PropertiesBarFixture.h"

#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "platform/uihost/controls/ListBox.h"
#include "platform/uihost/host/Input.h"
#include "src/commandtargets/AlbumItemPropertiesCT.h"
#include "src/commandtargets/FileCT.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/dialogs/AlbumItemTagListBox.h"
#include "src/dialogs/properties/AlbumItemGeneralPropertiesDlg.h"
#include "src/dialogs/properties/AlbumItemMetaDataPropertiesDlg.h"
#include "src/dialogs/properties/AlbumItemPhotoPropertiesDlg.h"
#include "src/dialogs/properties/MetaDataTabCtrl.h"
#include "src/imaging/HistogramWnd.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/frame/dock/LVDockFarm.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/SmartTag.h"
#include "src/tags/TagHints.h"

namespace PropertiesTests {
namespace {

// The target with the tag menu answered by the test: it notes the tags offered and picks one.
class MenuAnsweringCT : public AlbumItemPropertiesCT {
public:
    // These are static because the bar makes its target through the plain function Make, which
    // leaves a test no instance to set up. The set belongs to the test, so the pointer must be
    // cleared before that set goes out of scope.
    static std::set<AlbumItemTag*>* offered;
    static AlbumItemTag* pick;
    static std::unique_ptr<OUICmdTarget> Make() { return std::make_unique<MenuAnsweringCT>(); }

protected:
    UINT TrackTagMenu(CMenu*, CPoint, CWnd*) override
    {
        // Zero is returned when the wanted tag is not in the menu, so no command is chosen.
        UINT chosen = 0;
        // The loop runs on after a match, so that the set ends up with the whole menu and not just
        // the part before the picked tag.
        for (const auto& [id, tag] : GetTagMenuMap()) {
            if (offered != nullptr)
                offered->insert(tag);
            if (tag == pick)
                chosen = id;
        }
        return chosen;
    }
};
std::set<AlbumItemTag*>* MenuAnsweringCT::offered = nullptr;
AlbumItemTag* MenuAnsweringCT::pick = nullptr;

class PropertiesCTTest : public PropertiesBarTest {
protected:
    // The fixture's bar gets the menu-answering target through this override, so
    // ID_PROPERTIES_ASSIGN_TAG runs the real command code without waiting on a popup menu.
    AlbumItemPropertiesBar::TargetMaker TargetMaker() override { return &MenuAnsweringCT::Make; }

    void SetUp() override
    {
        // The base sets up first, because the album view and the items below come from what it
        // builds.
        PropertiesBarTest::SetUp();
        // The frame lists the target and deletes it as it goes.
        new FileCT(GetAlbumView());
        m_photos = AddItems({CopyPhoto("Bush-dog.jpg", "dog.jpg"), CopyPhoto("dsc_09827.jpg", "other.jpg")});
    }

    void Command(UINT id)
    {
        // SendMessage returns after the handler has run; Pump then delivers what the handler
        // posted, so tests can look at the result at once.
        m_frame->SendMessage(WM_COMMAND, id, 0);
        Pump();
    }
    void Broadcast(int id, const CPtrArray& items)
    {
        // The hint lives on this stack frame and is passed by address, so it is filled before the
        // broadcast and gone when the function returns.
        AlbumItemHint hint(id, HintStepDo, HintReceiverAll, 0);
        hint.SetItems(items);
        m_document.BroadcastHint(HintBroadcastCode, &hint);
        Pump();
    }
    CPtrArray First() const
    {
        CPtrArray one;
        one.Add(m_photos[0]);
        return one;
    }
    AlbumItemTag* Tag(AlbumItemTag* tag, const char16_t* name, AlbumItemTag* parent = nullptr)
    {
        // The holder lets go on return, so the pointer handed back doesn't own the tag; the tag
        // lives on through the document or its parent.
        Kernel::CPtr<AlbumItemTag> held(tag);
        tag->Init(parent, name, nullptr);
        // A child is tied to its parent by Init and must not be listed at the top level as well.
        if (parent == nullptr)
            m_document.AddTopLevelTag(tag);
        return tag;
    }
    // The check state of each page button after the bar's command-UI update.
    std::vector<bool> Checks()
    {
        // The update is called directly rather than left to idle time, so the button states are
        // current when they are read below.
        Bar()->OnUpdateCmdUI(m_frame, FALSE);
        std::vector<bool> checks;
        ThemeBtnBarWnd* buttons = Dialog()->GetButtonBar();
        for (int i = 0; i < buttons->GetButtonCount(); ++i)
            checks.push_back((buttons->GetButtonAt(i)->GetState() & ThemeBtn::StateChecked) != 0);
        // The state is a set of bits, so the checked bit is masked out. The results follow the
        // row: general, photo, metadata.
        return checks;
    }

    CPtrArray m_photos;
};

TEST_F(PropertiesCTTest, PhotoInformationTogglesTheBar)
{
    Select(First());
    // The count of started threads only grows, so tests take it before an action and look at the
    // difference.
    const long before = CWinThread::GetStartedCount();
    Command(ID_VIEW_PHOTO_INFORMATION);
    EXPECT_TRUE(IsPropertiesBarVisible());
    EXPECT_EQ(Dialog()->GetCurrentPageId(), AlbumItemGeneralPropertiesDlg::PageId);
    // The general page worked its six fields out once: one comparison each.
    EXPECT_EQ(CWinThread::GetStartedCount() - before, 6);
    Command(ID_VIEW_PHOTO_INFORMATION);
    EXPECT_FALSE(IsPropertiesBarVisible());
}

TEST_F(PropertiesCTTest, PageButtonsSwitchPagesAndCarryTheirCheckMarks)
{
    Select(First());
    ShowBar(TRUE);
    EXPECT_EQ(Checks(), (std::vector<bool>{true, false, false}));
    // The page already shown is not worked out again.
    const long before = CWinThread::GetStartedCount();
    // The general page is current already, so the command must not start its six comparisons
    // again.
    Command(ID_PROPERTIES_GENERAL_PAGE);
    EXPECT_EQ(CWinThread::GetStartedCount(), before);
    Command(ID_PROPERTIES_METADATA_PAGE);
    EXPECT_EQ(Dialog()->GetCurrentPageId(), AlbumItemMetaDataPropertiesDlg::PageId);
    EXPECT_TRUE(PageOf<AlbumItemMetaDataPropertiesDlg>()->IsWindowVisible());
    EXPECT_FALSE(PageOf<AlbumItemGeneralPropertiesDlg>()->IsWindowVisible());
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false, true}));
    Command(ID_PROPERTIES_PHOTO_PAGE);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, true, false}));
}

TEST_F(PropertiesCTTest, EnterAndEscapeCloseNeitherTheDialogNorAPage)
{
    ShowBar(TRUE);
    AlbumItemPropertyTypeDlg* page = PageOf<AlbumItemGeneralPropertiesDlg>();
    for (UINT key : {VK_RETURN, VK_ESCAPE}) {
        for (CWnd* target : {static_cast<CWnd*>(page), static_cast<CWnd*>(Dialog())}) {
            // IDOK and IDCANCEL are what a dialog gets for Enter and Escape, and the stock
            // handlers would close it. The command is sent straight to the window, while the key
            // press is posted so that it also passes through the message loop.
            target->SendMessage(WM_COMMAND, key == VK_RETURN ? IDOK : IDCANCEL, 0);
            ::PostMessage(target->GetSafeHwnd(), WM_KEYDOWN, key, 0);
            // Pumping inside the loop delivers the posted key before the next window is tried.
            Pump();
        }
    }
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(::IsWindow(Dialog()->GetSafeHwnd()));
    EXPECT_TRUE(Dialog()->IsWindowVisible());
    EXPECT_TRUE(page->IsWindowVisible());
    EXPECT_TRUE(IsPropertiesBarVisible());
}

TEST_F(PropertiesCTTest, WhileTheBarIsHiddenNoHintStartsAWorker)
{
    // The selection is made before the count is taken, so whatever it sets off is not put down to
    // the hints.
    Select(m_photos);
    const long before = CWinThread::GetStartedCount();
    for (int id : {HintPhotowellSelectionSet, HintItemTitle, HintItemNotes, HintItemRefreshStatus, HintItemLock,
                   HintItemRotate, HintItemDelete, HintTagAttach, HintTagAdd, HintDocumentOpened})
        Broadcast(id, m_photos);
    // The general page is current at the start, so in this order each command asks for a page
    // other than the one before.
    for (UINT page : {ID_PROPERTIES_PHOTO_PAGE, ID_PROPERTIES_METADATA_PAGE, ID_PROPERTIES_GENERAL_PAGE})
        Command(page);
    EXPECT_EQ(CWinThread::GetStartedCount(), before);
}

TEST_F(PropertiesCTTest, ItemHintsWorkOutOnlyTheFieldsTheyConcern)
{
    Select(First());
    ShowBar(TRUE);
    // A row gives the hint, whether it carries the selected photo or the other one, and the
    // comparison threads expected. A title hint starts one thread for the selected photo and none
    // for the other; a delete or selection hint reworks the page's six fields whichever photo it
    // carries.
    struct Case {
        int hint;
        bool onSelected;
        long workers;
    };
    // One comparison thread per text field, the file path's included.
    const Case cases[] = {
        {HintItemTitle, true, 1},      {HintItemTitle, false, 0},        {HintItemAuthors, true, 1},
        {HintItemSetPath, true, 1}, {HintItemSetPath, false, 0}, {HintTagAdd, false, 0},
        {HintItemDelete, false, 6},    {HintPhotowellSelectionSet, false, 6},
    };
    CPtrArray other;
    other.Add(m_photos[1]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        // Threads are counted as they start, so a row need not wait for the workers of the row
        // before; they are already in this number.
        const long before = CWinThread::GetStartedCount();
        Broadcast(c.hint, c.onSelected ? First() : other);
        EXPECT_EQ(CWinThread::GetStartedCount() - before, c.workers);
    }
}

TEST_F(PropertiesCTTest, AssignTagOffersOnlyPlainTagsAndAttachesTheChosenOneWithItsParents)
{
    // The first two tags must stay out of the menu. The other two are plain, one the parent of the
    // other, so that picking the child shows whether the parent comes with it.
    AlbumItemTag* unassigned = Tag(new UnassignedAlbumItemTag, u"Unassigned");
    AlbumItemTag* smart = Tag(new SmartTag, u"Smart");
    AlbumItemTag* places = Tag(new AlbumItemTag, u"Places");
    AlbumItemTag* beach = Tag(new AlbumItemTag, u"Beach", places);
    std::set<AlbumItemTag*> offered;
    MenuAnsweringCT::offered = &offered;
    MenuAnsweringCT::pick = beach;
    Select(m_photos);
    ShowBar(TRUE);
    Command(ID_PROPERTIES_ASSIGN_TAG);
    // The set is a local of this test, so the target must let go of it before the test ends.
    MenuAnsweringCT::offered = nullptr;
    EXPECT_EQ(offered.count(unassigned), 0u);
    EXPECT_EQ(offered.count(smart), 0u);
    EXPECT_EQ(offered.count(places), 1u);
    EXPECT_EQ(offered.count(beach), 1u);
    // Just the child was picked, yet each photo must carry both tags. Comparing as sets leaves the
    // order of attachment open.
    for (void* photo : m_photos) {
        CPtrArray tags;
        static_cast<AlbumItem*>(photo)->GetTags(tags);
        EXPECT_EQ(std::set<void*>(tags.GetData(), tags.GetData() + tags.GetSize()),
                  (std::set<void*>{places, beach}));
    }
    ASSERT_NE(m_document.GetUndoStack()->Top(), nullptr);
    EXPECT_EQ(m_document.GetUndoStack()->Top()->GetUndoText(), LoadResString(IDS_ITEM_TAG_ATTACH));
}

TEST_F(PropertiesCTTest, DeleteTagDetachesTheHighlightedTagsAsADetach)
{
    AlbumItemTag* beach = Tag(new AlbumItemTag, u"Beach");
    AlbumItemTag* snow = Tag(new AlbumItemTag, u"Snow");
    MenuAnsweringCT::pick = beach;
    Select(m_photos);
    ShowBar(TRUE);
    // The tags are attached through the command itself, one pick at a time, so the list and the
    // undo stack are in the state a user would leave them in.
    Command(ID_PROPERTIES_ASSIGN_TAG);
    MenuAnsweringCT::pick = snow;
    Command(ID_PROPERTIES_ASSIGN_TAG);
    AlbumItemTagListBox* list = PageOf<AlbumItemGeneralPropertiesDlg>()->GetTagList();
    ASSERT_NE(list, nullptr);
    // Two photos with the same two tags give two rows, not four: a shared tag is listed once.
    ASSERT_EQ(list->GetCount(), 2);
    // Each row is set or cleared by the tag pointer it carries, so neither the sort order nor an
    // earlier highlight affects which tag is removed.
    for (int i = 0; i < list->GetCount(); ++i)
        list->SetSel(i, list->GetItemDataPtr(i) == beach);
    Command(ID_PROPERTIES_DELETE_TAG);
    for (void* photo : m_photos) {
        CPtrArray tags;
        static_cast<AlbumItem*>(photo)->GetTags(tags);
        EXPECT_EQ(std::set<void*>(tags.GetData(), tags.GetData() + tags.GetSize()), (std::set<void*>{snow}));
    }
    // The step on top of the undo stack must be named as a detach, since the tag itself goes on
    // existing and is just taken off the photos.
    EXPECT_EQ(m_document.GetUndoStack()->Top()->GetUndoText(), LoadResString(IDS_ITEM_TAG_DETACH));
    EXPECT_EQ(list->GetCount(), 1);
}

// Stands in for the Tags pane's target: it counts Add Tag.
class AddTagCounter : public OUICmdTarget {
public:
    int added = 0;

protected:
    void OnAddTag() { ++added; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(AddTagCounter, OUICmdTarget)
ON_COMMAND(ID_TAG_ADD, OnAddTag)
END_MESSAGE_MAP()

TEST_F(PropertiesCTTest, AddTagAsksTheTagsPaneForANewTag)
{
    ShowBar(TRUE);
    // The counter isn't registered yet when the first command goes out, so the final count of one
    // belongs to the second command.
    AddTagCounter counter;
    // Without the Tags pane the button does nothing.
    Command(ID_PROPERTIES_ADD_TAG);
    // This pair of calls, in this order, gets the dock farm to set up its panes for the mode; the
    // check below makes sure that the Tags pane is among them.
    m_frame->GetDockFarm()->BeforeModeChange();
    m_frame->GetDockFarm()->OnModeChanged();
    Pump();
    ASSERT_NE(m_frame->GetDockFarm()->GetTagCtrl(), nullptr);
    // The counter joins the command group under the name loaded from the resources, which is how
    // the forwarded ID_TAG_ADD reaches it.
    m_frame->GetCmdGrpMgr()->RegisterObserver(LoadResString(IDS_MENU_TOOLBAR_COMMAND_GROUP), &counter, 1);
    Command(ID_PROPERTIES_ADD_TAG);
    EXPECT_EQ(counter.added, 1);
}

} // namespace
} // namespace PropertiesTests

namespace PropertiesTests {
namespace {

// Runs the messages until the condition holds or five seconds are up.
bool PumpUntil(const std::function<bool()>& done)
{
    const DWORD until = ::GetTickCount() + 5000;
    while (!done()) {
        // The tick count wraps to zero, so the unsigned difference is read as signed. From
        // 0xFFFFFFF0 the limit wraps to 4984, yet the difference still starts at 5000 and falls to
        // zero on time; comparing the two ticks directly would give up at once.
        if (static_cast<int>(until - ::GetTickCount()) <= 0)
            return false;
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Adds access to the three pages and a wait for their workers, on top of the two photos and the
// menu-answering target it inherits.
class PropertiesHintTest : public PropertiesCTTest {
protected:
    AlbumItemGeneralPropertiesDlg* General() { return PageOf<AlbumItemGeneralPropertiesDlg>(); }
    AlbumItemPhotoPropertiesDlg* Photo() { return PageOf<AlbumItemPhotoPropertiesDlg>(); }
    AlbumItemMetaDataPropertiesDlg* MetaData() { return PageOf<AlbumItemMetaDataPropertiesDlg>(); }
    bool Settled()
    {
        return PumpUntil([this] {
            // The three pages work on their own threads, so none may be busy before a test can
            // tell which hint started a worker.
            return !General()->IsComparing() && !Photo()->IsComposing() && !MetaData()->IsComposing();
        });
    }
};

TEST_F(PropertiesHintTest, WhileTheBarIsHiddenHintsLeaveEveryFieldBlank)
{
    static_cast<AlbumItem*>(m_photos[0])->SetTitle(u"Dog");
    Select(First());
    Broadcast(HintItemTitle, First());
    Broadcast(HintPhotowellSelectionSet, First());
    Pump();
    // A blank field holds one space. The title would appear in 1523, as the last check of this
    // test shows, so a space here means that the hints did not fill it.
    EXPECT_EQ(General()->GetFieldText(1523), u" ");
    EXPECT_EQ(General()->GetFieldText(1520), u" ");
    Command(ID_VIEW_PHOTO_INFORMATION);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(General()->GetFieldText(1523), u"Dog");
}

TEST_F(PropertiesHintTest, AnOpenEditHoldsBackTextHintsUntilItEnds)
{
    Select(First());
    ShowBar(TRUE);
    // Showing the bar starts comparisons of its own; unless they have ended, IsComparing below
    // could not be put down to the hint.
    ASSERT_TRUE(Settled());
    General()->BeginEdit(CPoint(0, 0), 0, FALSE, FALSE);
    ASSERT_TRUE(General()->IsEditing());
    Broadcast(HintItemSubject, First());
    EXPECT_FALSE(General()->IsComparing(1524));
    General()->EndEdit();
    // The hint is sent afresh after the edit, and this time it must start the subject's
    // comparison.
    Broadcast(HintItemSubject, First());
    EXPECT_TRUE(General()->IsComparing(1524));
}

TEST_F(PropertiesHintTest, DeletedItemsRefreshOnlyTheCurrentPage)
{
    Select(First());
    ShowBar(TRUE);
    Command(ID_PROPERTIES_METADATA_PAGE);
    ASSERT_TRUE(Settled());
    // Another item goes; the one shown stays selected.
    CPtrArray other;
    other.Add(m_photos[1]);
    Broadcast(HintItemDelete, other);
    EXPECT_TRUE(MetaData()->IsComposing());
    EXPECT_FALSE(General()->IsComparing());
    EXPECT_FALSE(Photo()->IsComposing());
}

TEST_F(PropertiesHintTest, ALockHintRetriesAHistogramThePhotoWasInUseFor)
{
    auto* photo = static_cast<AlbumItem*>(m_photos[0]);
    Select(First());
    // The lock is in place before the bar is shown, so the photo page meets the item in use from
    // the start.
    ASSERT_TRUE(photo->AddWriteLock());
    ShowBar(TRUE);
    Command(ID_PROPERTIES_PHOTO_PAGE);
    EXPECT_EQ(Photo()->GetHistogramWnd()->GetText(), LoadResString(IDS_ITEM_CURRENTLY_IN_USE));
    EXPECT_FALSE(Photo()->IsComposing());
    // The lock goes before the hint, because the page looks at the photo again when the hint
    // arrives and would find it still in use the other way round.
    photo->RemoveWriteLock();
    Broadcast(HintItemLock, First());
    EXPECT_TRUE(Photo()->IsComposing());
    ASSERT_TRUE(Settled());
    EXPECT_NE(Photo()->GetHistogramWnd()->GetHistogram(), nullptr);
}

TEST_F(PropertiesHintTest, AWriteBackOfSeveralItemsOneOfThemShownEmptiesTheMetaDataLists)
{
    Select(First());
    ShowBar(TRUE);
    Command(ID_PROPERTIES_METADATA_PAGE);
    ASSERT_TRUE(Settled());
    // The list must have rows first, or finding it empty at the end would prove nothing.
    ASSERT_GT(MetaData()->GetTabCtrl().GetExifList().GetItemCount(), 0);
    CArray<GUID> written;
    // Both photos are named, the shown one among them, so the hint concerns the page but speaks of
    // more than one item.
    for (void* item : m_photos)
        written.Add(static_cast<AlbumItem*>(item)->GetID());
    AlbumItemStatusHint hint(HintMetaDataSync, HintStepDo, HintReceiverAll, 0);
    hint.SetGuids(written);
    m_document.BroadcastHint(HintBroadcastCode, &hint);
    Pump();
    // The page shows records for exactly one item.
    EXPECT_FALSE(MetaData()->IsComposing());
    EXPECT_EQ(MetaData()->GetTabCtrl().GetExifList().GetItemCount(), 0);
}

} // namespace
} // namespace PropertiesTests
