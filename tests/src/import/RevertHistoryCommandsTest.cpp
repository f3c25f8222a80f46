// The revert-history commands: the kept copies loaded for their window and never into the album,
// the refresh's status reports, its batches of updated items and how it ends.
#include "src/import/CmdRevertHistoryItemAdd.h"
#include "src/import/CmdRevertHistoryThumbnailStatusRefresh.h"

#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"
#include "src/base/StatusInfo.h"
#include "src/commands/ItemCommandHints.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/RevertHistoryOwner.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/Collection.h"
#include "tests/src/import/RecordingOwner.h"
#include "tests/src/import/RevertHistoryRefreshRun.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the refresh's announcements: the size of each batch.
class RevertHintDoc : public LumivaultDoc {
public:
    // Hints of other kinds fail the cast and are passed over. An empty batch is recorded as 0 and
    // not dropped, because the refresh marks its end with one.
    void OnHint(UINT, Hint* hint) override
    {
        if (auto* refreshed = dynamic_cast<RevertHistoryAlbumItemHint*>(hint)) {
            CPtrArray items;
            refreshed->GetItems(items);
            batches.push_back(static_cast<int>(items.GetSize()));
        }
    }
    std::vector<int> batches;
};

// The two commands are driven by hand, without a message loop: LoadForTheWindow runs the add, and
// the refresh tests build their items with Item and use RunRefreshToEnd. What the window receives
// ends up in owner, and what the document announces in doc.
class RevertHistoryCommandsTest : public ::testing::Test {
protected:
    RevertHistoryCommandsTest() { app.AttachCurrentThread(); }
    ~RevertHistoryCommandsTest() override
    {
        // The destructor's body runs before the members are destroyed, so the fixture's references
        // are given back while doc, owner and app still exist.
        for (AlbumItem* item : made)
            item->Release();
    }

    // The width is what makes pictures differ in these tests: two photos of width 20 hold the same
    // picture, while 20 and 24 are distinct.
    CString Photo(const std::string& name, int width)
    {
        return ItemFixtures::PathOf(folder.Write(name, ItemFixtures::Jpeg(width, 10, 0, "")));
    }
    // An item that names the file, as the add would have made it.
    AlbumItem* Item(const CString& path)
    {
        auto* item = new RevertHistoryAlbumItem;
        // This reference belongs to the fixture and is returned in its destructor, so a test can
        // still inspect the item after the command using it has gone.
        item->AddRef();
        item->CreateStatus();
        item->SetFilePath(path);
        made.push_back(item);
        return item;
    }
    // The manager's add over the paths, finished and delivered to the window.
    void LoadForTheWindow(const CStringArray& paths)
    {
        Kernel::CPtr<CmdRevertHistoryItemAdd> add = new CmdRevertHistoryItemAdd(
            &owner, IDS_ALBUM_ITEMS, FALSE, paths, FALSE, CString(), TRUE, ImportSessionInfo());
        add->Do();
        // The loader's thread must finish before the tick below, so that a single OnTimer call
        // finds the whole load ready to deliver. There may be no loader, and then there is nothing
        // to wait for.
        if (CmdItemAddLoader* loader = add->GetLoader())
            WaitForSingleObject(loader->m_hThread, INFINITE);
        // No message loop runs here, so the timer that would hand the items to the window is
        // ticked by hand.
        add->OnTimer(ItemAddTimerKey);
    }
    // The positions of the active reports, in order.
    static std::vector<int> ActivePositions(const std::vector<StatusInfo>& statuses)
    {
        std::vector<int> positions;
        // Inactive reports only close the progress and carry no file position. Active 1, active 2,
        // inactive 0 therefore gives {1, 2}.
        for (const StatusInfo& status : statuses)
            if (status.m_active)
                positions.push_back(status.m_position);
        return positions;
    }

    CWinApp app;
    TestSupport::TestFolder folder;
    RevertHintDoc doc;
    RecordingOwner owner;
    std::vector<AlbumItem*> made;
};

TEST_F(RevertHistoryCommandsTest, KeptCopiesGoToTheWindowAndNeverIntoTheAlbum)
{
    CStringArray paths;
    paths.Add(Photo("beach_BAK_.jpg", 20));
    paths.Add(Photo("beach 2_BAK_.jpg", 24));
    // The list now repeats its first path and next gains a file that does not exist. Its four
    // entries make three distinct paths, which set the progress range, but only two items.
    paths.Add(paths[0]);
    paths.Add(ItemFixtures::PathOf(folder / "gone_BAK_.jpg"));
    const int sessions = doc.GetImportSessionCount();
    LoadForTheWindow(paths);

    ASSERT_EQ(owner.items.GetSize(), 2) << "each copy once; the missing one is not made";
    // The array holds untyped pointers that were stored as AlbumItem, so they are cast back to
    // exactly that type before the dynamic cast asks for the derived one.
    for (void* item : owner.items)
        EXPECT_NE(dynamic_cast<RevertHistoryAlbumItem*>(static_cast<AlbumItem*>(item)), nullptr);
    EXPECT_EQ(doc.GetItemCount(), 0);
    EXPECT_EQ(doc.GetImportSessionCount(), sessions) << "no import session is recorded";
    EXPECT_EQ(doc.GetUndoStack(FALSE)->GetCount(), 0);
    const std::vector<StatusInfo> statuses = owner.Statuses();
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back().m_active, 0) << "the last report ends the progress";
    // Reports may differ in what they carry, so one active report with the right range is enough.
    bool ranged = false;
    for (const StatusInfo& status : statuses)
        ranged = ranged || (status.m_active && status.m_rangeHigh == 3);
    EXPECT_TRUE(ranged) << "the range is the three distinct paths";
}

// A photo's original often has the picture of another album photo (the same shot imported again
// before the edit): it is still one of the photo's kept originals and goes to the window.
TEST_F(RevertHistoryCommandsTest, AKeptCopyWithThePictureOfAnAlbumPhotoStillGoesToTheWindow)
{
    auto* existing = new AlbumItem;
    // Width 20 again in the first kept copy below gives the same picture under another name, which
    // an ordinary duplicate check would leave out.
    ASSERT_EQ(existing->SetFile(Photo("beach.jpg", 20)), AlbumItem::SetFileDone);
    CPtrArray album;
    album.Add(existing);
    doc.AppendItems(album);
    CStringArray paths;
    paths.Add(Photo("beach 2 kept 1_BAK_.jpg", 20)); // the album photo's picture
    paths.Add(Photo("beach 2 kept 2_BAK_.jpg", 24));
    LoadForTheWindow(paths);

    std::vector<CString> given;
    for (void* item : owner.items)
        given.push_back(static_cast<AlbumItem*>(item)->GetStatus()->GetFileName());
    // Comparing whole lists also fixes the order: the window receives the copies in the order of
    // the paths.
    EXPECT_EQ(given, (std::vector<CString>{paths[0], paths[1]}));
    EXPECT_EQ(doc.GetItemCount(), 1);
}

TEST_F(RevertHistoryCommandsTest, LongRunsReportEveryFewFiles)
{
    const CString photo = Photo("p_BAK_.jpg", 20);
    struct Case {
        int files;
        int step;
    };
    // 150 files report on every file: 1, 2, 3 up to 150. 450 files report on every second one: 1,
    // 3, 5 up to 449, which is 225 reports.
    for (const Case& c : {Case{150, 1}, Case{450, 2}}) {
        // A separate owner for each case keeps the reports of the two runs from mixing.
        RecordingOwner counted;
        CPtrArray items;
        AlbumItem* one = Item(photo);
        // Only the number of entries matters for the reporting step, so one item is listed again
        // and again instead of writing hundreds of files.
        for (int i = 0; i < c.files; ++i)
            items.Add(one);
        Kernel::CPtr<CmdRevertHistoryThumbnailStatusRefresh> refresh =
            new CmdRevertHistoryThumbnailStatusRefresh(&counted, IDS_ALBUM_ITEMS, FALSE, items);
        refresh->Do();
        RunRefreshToEnd(*refresh);
        std::vector<int> expected;
        for (int i = 0; i < c.files; i += c.step)
            expected.push_back(i + 1);
        const std::vector<StatusInfo> statuses = counted.Statuses();
        EXPECT_EQ(ActivePositions(statuses), expected) << c.files;
        ASSERT_FALSE(statuses.empty());
        EXPECT_EQ(statuses.back().m_active, 0);
        EXPECT_EQ(statuses.back().m_position, 0);
        EXPECT_EQ(statuses.front().m_statusText,
                  CString(u"Loading photo 1 of ") + CString::FromUtf8(std::to_string(c.files)));
    }
}

TEST_F(RevertHistoryCommandsTest, AMissingCopyIsSkippedAndTheOthersGetStatusAndThumbnail)
{
    AlbumItem* first = Item(Photo("a_BAK_.jpg", 20));
    AlbumItem* missing = Item(ItemFixtures::PathOf(folder / "gone_BAK_.jpg"));
    AlbumItem* last = Item(Photo("b_BAK_.jpg", 30));
    CPtrArray items;
    for (AlbumItem* item : {first, missing, last})
        items.Add(item);
    Kernel::CPtr<CmdRevertHistoryThumbnailStatusRefresh> refresh =
        new CmdRevertHistoryThumbnailStatusRefresh(&owner, IDS_ALBUM_ITEMS, FALSE, items);
    refresh->Do();
    RunRefreshToEnd(*refresh);

    // At least one batch with items and the closing empty one.
    ASSERT_GE(doc.batches.size(), 2u);
    EXPECT_EQ(doc.batches.back(), 0) << "the end is an empty announcement";
    int announced = 0;
    // How the items fall into batches is left open: {2, 0} and {1, 1, 0} both pass. Only the total
    // is fixed, at the two items whose files exist.
    for (int batch : doc.batches)
        announced += batch;
    EXPECT_EQ(announced, 2);
    struct Expected {
        AlbumItem* item;
        int width;
    };
    for (const Expected& e : {Expected{first, 20}, Expected{last, 30}}) {
        ASSERT_TRUE(e.item->GetPosterFrame());
        const Kernel::CPtr<LtUserMemBitmap>& thumbnail = e.item->GetPosterFrame()->GetHeldThumbnail();
        ASSERT_TRUE(thumbnail) << e.width;
        // The refresh brings the item a new status, and that status must point back to the item it
        // now belongs to.
        EXPECT_EQ(e.item->GetStatus()->GetOwner(), e.item);
        EXPECT_EQ(e.item->GetStatus()->GetPixelSize().cx, e.width);
        EXPECT_EQ(e.item->GetDisplaySize().cx, e.width) << "the displayed size from the new status";
    }
    // The skipped item may have no poster frame at all or one that holds no thumbnail; either
    // shows that nothing was loaded for it.
    EXPECT_TRUE(!missing->GetPosterFrame() || !missing->GetPosterFrame()->GetHeldThumbnail());
    EXPECT_EQ(refresh->GetWorker(), nullptr);
    EXPECT_FALSE(refresh->IsRunning());
}

// A worker held at its first file until it is stopped.
class HeldWorker : public CmdRevertHistoryThumbnailStatusInfo {
public:
    HeldWorker(CmdRevertHistoryThumbnailStatusRefresh* owner, CEvent& started)
        : CmdRevertHistoryThumbnailStatusInfo(owner), m_started(started)
    {
    }
    // The gate has to be opened here. Once the base destructor runs, a call to Stop no longer
    // reaches this class and m_gate is already destroyed, so a thread still waiting on it could
    // not be let go in an orderly way.
    ~HeldWorker() override { Stop(); }
    AlbumItemStatus* CreateStatus() override
    {
        // The signal comes before the wait, so whoever waits on m_started knows the worker is
        // inside its first file. Once the gate is open, the base class does the usual work.
        m_started.SetEvent();
        WaitForSingleObject(m_gate, INFINITE);
        return CmdRevertHistoryThumbnailStatusInfo::CreateStatus();
    }
    void Stop() override
    {
        // The gate opens before the base class stops the worker, since a thread held in
        // CreateStatus could not respond to being stopped.
        m_gate.SetEvent();
        CmdRevertHistoryThumbnailStatusInfo::Stop();
    }

private:
    CEvent& m_started;
    // Starts closed and is manual-reset, so once set it stays open: later files pass straight
    // through, and Stop may be called twice, by hand and from the destructor.
    CEvent m_gate{FALSE, TRUE};
};

// Differs from the real refresh only in the worker it creates. The event is held by reference and
// belongs to the test, so it must outlive both the refresh and its worker.
class HeldRefresh : public CmdRevertHistoryThumbnailStatusRefresh {
public:
    HeldRefresh(RevertHistoryOwner* owner, const CPtrArray& items, CEvent& started)
        : CmdRevertHistoryThumbnailStatusRefresh(owner, IDS_ALBUM_ITEMS, FALSE, items), m_started(started)
    {
    }
    CmdRevertHistoryThumbnailStatusInfo* CreateWorker() override { return new HeldWorker(this, m_started); }

private:
    CEvent& m_started;
};

TEST_F(RevertHistoryCommandsTest, ReleasingTheRefreshStopsItsWorkerWithNoFurtherHint)
{
    const CString photo = Photo("c_BAK_.jpg", 20);
    CPtrArray items;
    for (int i = 0; i < 20; ++i)
        items.Add(Item(photo));
    CEvent started(FALSE, TRUE);
    // A plain pointer with its own AddRef, not a CPtr, so that the test chooses the exact moment
    // its reference is given up.
    auto* refresh = new HeldRefresh(&owner, items, started);
    refresh->AddRef();
    refresh->Do();
    // Without this wait the release could come before the worker had begun, and stopping in the
    // middle of a file would go untested.
    ASSERT_EQ(WaitForSingleObject(started, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(refresh->IsRunning());
    refresh->Release();
    // Not even the empty closing batch may arrive, unlike a refresh that runs to its end.
    EXPECT_TRUE(doc.batches.empty());
    for (AlbumItem* item : made)
        EXPECT_TRUE(!item->GetPosterFrame() || !item->GetPosterFrame()->GetHeldThumbnail());
}

} // namespace
