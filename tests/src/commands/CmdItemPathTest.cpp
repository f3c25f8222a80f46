/*
 * Exercises the commands that repoint items at other files, refresh their status or attach linked
 * copies. The checks compare path, missing flag, CD label, thumbnail key and hints after Do, Undo
 * and Redo. Items and paths are parallel lists, matched by index. Progress reports arrive at the
 * fixture's host and hints at its document, so the tests read them from there. The thumbnail tests
 * also swap the static builder of the poster frame, which has to be reset afterwards.
 */
#include "resources/ResourceIds.h"
#include "src/commands/CmdItemPath.h"

#include "src/document/CmdItemLock.h"
#include "platform/imaging/RasterFile.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/base/NewGuid.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/TempAlbumItem.h"
#include "tests/src/commands/CommandEventsFixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

class CmdItemPathTest : public CommandEventsTest {
protected:
    // Keeps just the hints with the given id, in the order sent, so hints from other work do not
    // disturb the comparison. The steps are 1 for Do, 3 for Undo and 2 for Redo.
    std::vector<std::pair<int, int>> HintSteps(int id) const
    {
        std::vector<std::pair<int, int>> out;
        for (const SeenHint& hint : doc.hints)
            if (hint.id == id)
                out.emplace_back(hint.id, hint.step);
        return out;
    }
    static CStringArray Paths(std::initializer_list<CString> paths)
    {
        CStringArray out;
        for (const CString& path : paths)
            out.Add(path);
        return out;
    }
    // FALSE asks for the item's own path; with TRUE the path of a linked copy is returned while
    // one is set.
    static CString FileName(AlbumItem* item) { return item->GetStatus()->GetFileName(FALSE); }
};

using StepList = std::vector<std::pair<int, int>>;

// RenameOnly takes a path even where no file lies, and sets the missing flag by whether one does.
// The CD label goes with the old path, and Undo brings it back.
TEST_F(CmdItemPathTest, RenameOnlyTakesThePathAndTheMissingFlag)
{
    const CString there = WriteFile("there.jpg");
    AlbumItem* present = AddItem(0, u"/old/present.jpg");
    AlbumItem* absent = AddItem(1, u"/old/absent.jpg");
    present->GetStatus()->SetCDLabel(u"DISC");
    auto* command = new CmdItemRefreshPath(IDS_SET_ITEM_PATH_REPAIR, TRUE, Array({present, absent}),
                                           Paths({there, u"/nowhere/absent.jpg"}), RefreshPathFlags::RenameOnly, FALSE);
    command->AddRef();
    command->Do();
    EXPECT_EQ(FileName(present), there);
    EXPECT_FALSE(present->GetStatus()->IsMissing());
    EXPECT_TRUE(present->GetStatus()->GetCDLabel().IsEmpty());
    EXPECT_EQ(FileName(absent), CString(u"/nowhere/absent.jpg"));
    EXPECT_TRUE(absent->GetStatus()->IsMissing());
    EXPECT_EQ(present->GetLockFlags(), 0u);
    command->Undo();
    EXPECT_EQ(FileName(present), CString(u"/old/present.jpg"));
    EXPECT_EQ(present->GetStatus()->GetCDLabel(), CString(u"DISC"));
    EXPECT_FALSE(absent->GetStatus()->IsMissing());
    command->Redo();
    EXPECT_EQ(FileName(absent), CString(u"/nowhere/absent.jpg"));
    EXPECT_EQ(HintSteps(334), (StepList{{334, 1}, {334, 3}, {334, 2}}));
    command->Release();
}

// In this mode an unreadable file leaves the whole old status in place, path included, whereas
// RenameOnly would have stored the new path and marked the item missing.
TEST_F(CmdItemPathTest, FillFromFileReadsTheNewFileOrKeepsTheOldStatus)
{
    const CString fresh = WriteFile("fresh.jpg");
    AlbumItem* repointed = AddItem(0, u"/old/a.jpg");
    AlbumItem* unreadable = AddItem(1, u"/old/b.jpg");
    // Far from the date of the file just written, so the outcomes cannot be mistaken: above 2020
    // means read from the new file, exactly 2000 means untouched.
    const COleDateTime old(2000, 1, 1, 0, 0, 0);
    for (AlbumItem* item : {repointed, unreadable})
        item->GetStatus()->SetDate(AlbumItemDateFileModified, old);
    auto* command = new CmdItemRefreshPath(IDS_SET_ITEM_PATH_REPAIR, TRUE, Array({repointed, unreadable}),
                                           Paths({fresh, u"/nowhere/b.jpg"}), RefreshPathFlags::FillFromFile, FALSE);
    command->AddRef();
    command->Do();
    EXPECT_EQ(FileName(repointed), fresh);
    EXPECT_GT(repointed->GetStatus()->GetDate(AlbumItemDateFileModified), COleDateTime(2020, 1, 1, 0, 0, 0))
        << "the times come from the new file";
    EXPECT_EQ(FileName(unreadable), CString(u"/old/b.jpg"));
    EXPECT_EQ(unreadable->GetStatus()->GetDate(AlbumItemDateFileModified), old);
    command->Undo();
    EXPECT_EQ(FileName(repointed), CString(u"/old/a.jpg"));
    EXPECT_EQ(repointed->GetStatus()->GetDate(AlbumItemDateFileModified), old);
    command->Release();
}

// The list of transforms stands where the other tests pass flags, and holds one entry per item
// like the paths. Undo has to restore transform and path together, or the old path would be paired
// with the new file's transform.
TEST_F(CmdItemPathTest, NewTransformsAreSetAndUndoGivesBackTheOldOnes)
{
    const CString fresh = WriteFile("turned.jpg");
    AlbumItem* item = AddItem(0, u"/old/turned.jpg");
    const O2DLtGeneral before = item->GetDisplayTransform();
    const O2DLtGeneral turned(0, 1, 0, -1, 0, 0);
    TransformList transforms;
    transforms.Add(turned);
    auto* command =
        new CmdItemRefreshPath(IDS_SET_ITEM_PATH_REPAIR, TRUE, Array({item}), Paths({fresh}), transforms, TRUE);
    command->AddRef();
    command->Do();
    EXPECT_EQ(FileName(item), fresh);
    EXPECT_TRUE(item->GetDisplayTransform() == turned);
    command->Undo();
    EXPECT_TRUE(item->GetDisplayTransform() == before);
    EXPECT_EQ(FileName(item), CString(u"/old/turned.jpg"));
    command->Release();
}

// A thumbnail builder that makes a new key whenever the item's file is there, as the cache's
// builder does for a picture it can read.
BOOL BuildWhenTheFileIsThere(const AlbumItem& item, BOOL, BOOL, GUID& key, DWORD& crc)
{
    const AlbumItemStatus* status = item.GetStatus();
    // Refuses an item without status, one marked missing, or one whose file is gone. The missing
    // flag therefore has to be cleared before the builder is called, or a repaired photo would get
    // no thumbnail.
    if (!status || status->IsMissing() || !PathFileExists(status->GetFileName(FALSE)))
        return FALSE;
    // A fresh key on each call, so a rebuilt thumbnail can be told from a kept one.
    key = NewGuid();
    crc = 7;
    return TRUE;
}

class CmdItemPathThumbnailTest : public CmdItemPathTest {
protected:
    void SetUp() override
    {
        CmdItemPathTest::SetUp();
        AlbumItemPosterFrame::SetBuilder(&BuildWhenTheFileIsThere);
    }
    void TearDown() override
    {
        // The builder is static and would otherwise stay in place for tests that run later.
        AlbumItemPosterFrame::SetBuilder(nullptr);
        CmdItemPathTest::TearDown();
    }
    static GUID KeyOf(AlbumItem* item) { return item->GetPosterFrame()->GetThumbnailKey(); }
};

// Fix Links repoints a missing photo at the file found for it: the photo shows its thumbnail
// after the repair, its old (greyed) one again after an undo, and one after a redo.
TEST_F(CmdItemPathThumbnailTest, ARepairedItemKeepsAThumbnailThroughUndoAndRedo)
{
    // Old is the key set before the command, None the null key, and New a key that is neither.
    enum class Key { Old, New, None };
    struct Case {
        const char* name;
        DWORD flags;
        bool hadThumbnail;
        Key afterDo, afterUndo, afterRedo;
    };
    // With RenameOnly an existing key is kept. A null key leads to a build instead, giving New
    // after Do, None after Undo and New again after Redo. A file read anew gets a new key even if
    // the item had one, and Undo returns the old.
    const Case cases[] = {
        {"the same file under a new name keeps its thumbnail", RefreshPathFlags::RenameOnly, true, Key::Old, Key::Old,
         Key::Old},
        {"the same file gets back a thumbnail lost while it was missing", RefreshPathFlags::RenameOnly, false, Key::New,
         Key::None, Key::New},
        {"a changed file is read anew", 53, true, Key::New, Key::Old, Key::New},
    };
    const CString found = WriteFile("found/photo.jpg");
    const GUID old = NewGuid();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlbumItem* item = AddItem(0, u"/gone/photo.jpg");
        item->GetStatus()->SetMissing(TRUE);
        item->CreatePosterFrame()->SetThumbnailKey(c.hadThumbnail ? old : GUID_NULL);
        const auto expect = [&](Key wanted, const char* step) {
            const GUID key = KeyOf(item);
            if (wanted == Key::Old)
                EXPECT_TRUE(key == old) << step;
            else if (wanted == Key::None)
                EXPECT_TRUE(key == GUID_NULL) << step;
            else
                EXPECT_TRUE(key != GUID_NULL && key != old) << step;
        };
        // The smart pointer holds the command for one turn of the loop, so no AddRef or Release is
        // written out.
        Kernel::CPtr<CmdItemRefreshPath> command =
            new CmdItemRefreshPath(IDS_SET_ITEM_PATH_REPAIR, TRUE, Array({item}), Paths({found}), c.flags, FALSE);
        command->Do();
        EXPECT_EQ(FileName(item), found);
        expect(c.afterDo, "after the repair");
        command->Undo();
        EXPECT_TRUE(item->GetStatus()->IsMissing());
        expect(c.afterUndo, "after the undo");
        command->Redo();
        EXPECT_FALSE(item->GetStatus()->IsMissing());
        expect(c.afterRedo, "after the redo");
    }
}

// A rename to a path where no file is either leaves the thumbnail alone.
TEST_F(CmdItemPathThumbnailTest, ARenameToAMissingFileKeepsTheThumbnail)
{
    AlbumItem* item = AddItem(0, u"/gone/photo.jpg");
    const GUID old = NewGuid();
    item->CreatePosterFrame()->SetThumbnailKey(old);
    // The builder would refuse here, as no file lies at the new path. That must not clear the key,
    // or the item would lose the thumbnail it still has.
    Kernel::CPtr<CmdItemRefreshPath> command = new CmdItemRefreshPath(
        IDS_SET_ITEM_PATH_REPAIR, TRUE, Array({item}), Paths({u"/nowhere/photo.jpg"}), RefreshPathFlags::RenameOnly,
        FALSE);
    command->Do();
    EXPECT_TRUE(KeyOf(item) == old);
    command->Undo();
    EXPECT_TRUE(KeyOf(item) == old);
}

TEST_F(CmdItemPathTest, LockedItemsAreLeftOutUnlessIncluded)
{
    AlbumItem* locked = AddItem(0, u"/old/locked.jpg");
    CmdItemLock* lock = LockItemsForRead(Array({locked}));
    // Undo at the end of each pass leaves the old path, so both passes start alike. In the first
    // the item is skipped and the command holds nothing; in the second the read lock is ignored by
    // Do as well as by CanUndo.
    for (BOOL includeLocked : {FALSE, TRUE}) {
        auto* command = new CmdItemRefreshPath(IDS_SET_ITEM_PATH_REPAIR, TRUE, Array({locked}),
                                               Paths({u"/new/locked.jpg"}), RefreshPathFlags::RenameOnly,
                                               includeLocked);
        command->AddRef();
        command->Do();
        EXPECT_EQ(FileName(locked), includeLocked ? CString(u"/new/locked.jpg") : CString(u"/old/locked.jpg"));
        EXPECT_EQ(command->CanUndo(), TRUE) << "nothing held, or locks not tested";
        command->Undo();
        command->Release();
    }
    lock->Undo();
    lock->Release();

    auto* command = new CmdItemRefreshPath(IDS_SET_ITEM_PATH_REPAIR, TRUE, Array({locked}),
                                           Paths({u"/new/locked.jpg"}), RefreshPathFlags::RenameOnly, FALSE);
    command->AddRef();
    command->Do();
    // This time the lock comes after Do. The command now holds a changed item, so the lock blocks
    // its undo until it is removed.
    ASSERT_TRUE(locked->AddReadLock());
    EXPECT_FALSE(command->CanUndo());
    locked->RemoveReadLock();
    command->Release();
}

// For 1000 items the step is 1000 / 200 = 5, so reports fall at positions 1, 6, 11 and so on up to
// 996. One closing report with active and position 0 makes 201.
TEST_F(CmdItemPathTest, StatusRefreshOverAThousandItemsReportsProgressByTheRule)
{
    CPtrArray items;
    for (int i = 0; i < 1000; ++i)
        items.Add(AddItem(i));
    auto* command = new CmdItemRefreshStatus(IDS_REFRESH_STATUS, FALSE, items, TRUE, FALSE);
    command->AddRef();
    command->Do();
    ASSERT_EQ(host.statuses.size(), 201u);
    for (int report = 0; report < 200; ++report) {
        const StatusInfo& status = host.statuses[report];
        const int index = report * 5;
        EXPECT_EQ(status.m_position, index + 1);
        EXPECT_EQ(status.m_active, 1);
        EXPECT_EQ(status.m_rangeHigh, 1000);
        EXPECT_EQ(status.m_owner, command);
        CString text;
        text.Format(u"Refreshing photo %li of %li", index + 1, 1000);
        EXPECT_EQ(status.m_statusText, text);
    }
    EXPECT_EQ(host.statuses.back().m_active, 0);
    EXPECT_EQ(host.statuses.back().m_position, 0);
    const std::vector<SeenHint>& hints = doc.hints;
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.back().id, 316);
    EXPECT_EQ(hints.back().items.size(), 1000u) << "a forced refresh counts every item as changed";
    EXPECT_EQ(static_cast<AlbumItem*>(items[0])->GetLockFlags(), 0u);
    command->Release();
}

// With so few items the step stays at 1: three items give positions 1, 2 and 3 plus the closing
// report, four in all.
TEST_F(CmdItemPathTest, ProgressStepsBelowTwoHundredItemsReportEveryItem)
{
    CPtrArray items;
    for (int i = 0; i < 3; ++i)
        items.Add(AddItem(i));
    auto* command = new CmdItemRefreshPath(IDS_SET_ITEM_PATH_REPAIR, TRUE, items,
                                           Paths({u"/a.jpg", u"/b.jpg", u"/c.jpg"}), RefreshPathFlags::RenameOnly,
                                           FALSE);
    command->AddRef();
    command->Do();
    ASSERT_EQ(host.statuses.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(host.statuses[i].m_position, i + 1);
    EXPECT_EQ(host.statuses[3].m_active, 0);
    command->Release();
}

// A CD label takes the item out of the refresh even when it is forced, so neither progress nor a
// hint is sent.
TEST_F(CmdItemPathTest, StatusRefreshWithNothingChangedSendsNothing)
{
    AlbumItem* disc = AddItem(0);
    disc->GetStatus()->SetCDLabel(u"DISC");
    auto* command = new CmdItemRefreshStatus(IDS_REFRESH_STATUS, FALSE, Array({disc}), TRUE, FALSE);
    command->AddRef();
    command->Do();
    EXPECT_TRUE(host.statuses.empty());
    EXPECT_TRUE(doc.hints.empty());
    command->Release();
}

// A JPEG of that size.
std::string Jpeg(CSize size)
{
    Kernel::CPtr<LtUserMemBitmap> picture = new LtUserMemBitmap;
    picture->Create(size, 24, 1, 1);
    std::vector<BYTE> bytes;
    EXPECT_TRUE(Imaging::EncodeJpeg(*picture->GetHandle(), 90, bytes));
    // The string serves as a byte buffer: built from a range, it keeps zero bytes inside the
    // picture data.
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(CmdItemPathTest, StatusRefreshReadsOnlyFilesWhoseTimesChanged)
{
    // The photo is written over with a larger one in place; its modification time is put back
    // or left new. The status check asks the file system for the times alone, so only a file
    // whose times changed is read again.
    struct Case {
        bool timesKept;
        CSize pixels;
    };
    for (const Case& c : {Case{true, CSize(40, 30)}, Case{false, CSize(64, 48)}}) {
        const CString path = WriteFile(c.timesKept ? "kept.jpg" : "changed.jpg", Jpeg(CSize(40, 30)));
        const std::filesystem::path native = FileSystem::NativePath(path);
        // Set back by an hour so that the rewrite below gets a clearly different time even where
        // the file system stores times coarsely.
        std::filesystem::last_write_time(native, std::filesystem::last_write_time(native) - std::chrono::hours(1));
        auto* item = new AlbumItem;
        item->AddRef();
        ASSERT_EQ(item->SetFile(path), 0);
        host.items.push_back(item);
        // Read back from disk, so that restoring it gives exactly the stored time, whatever
        // rounding took place.
        const auto written = std::filesystem::last_write_time(native);
        // The stream is a temporary and closes at the end of this statement. The write is
        // therefore finished before the time is put back; a later flush would change it again.
        std::ofstream(native, std::ios::binary | std::ios::trunc) << Jpeg(CSize(64, 48));
        if (c.timesKept)
            std::filesystem::last_write_time(native, written);
        auto* command = new CmdItemRefreshStatus(IDS_REFRESH_STATUS, FALSE, Array({item}), FALSE, FALSE);
        command->AddRef();
        command->Do();
        // With the times kept, the item still reports 40 by 30 although the file now holds 64 by
        // 48, which shows that it was not read.
        EXPECT_EQ(item->GetStatus()->GetPixelSize(), c.pixels) << (c.timesKept ? "times kept" : "times changed");
        command->Release();
    }
}

TEST_F(CmdItemPathTest, SetPathSkipsLockedAndLinkedItems)
{
    AlbumItem* plain = AddItem(0, u"/old/plain.jpg");
    AlbumItem* locked = AddItem(1, u"/old/locked.jpg");
    AlbumItem* linked = AddItem(2, u"/old/linked.jpg");
    plain->GetStatus()->SetCDLabel(u"DISC");
    ASSERT_TRUE(locked->AddReadLock());
    auto* link = new TempAlbumItem;
    // The test holds the copy, so the item counts as linked while the command runs and until the
    // Release near the end.
    link->AddRef();
    link->Init(linked, u"/tmp/copy.jpg", {}, 0, FALSE);
    linked->SetLink(link);

    auto* command = new CmdItemSetPath(IDS_SET_ITEM_PATH, TRUE, Array({plain, locked, linked}),
                                       Paths({u"/new/plain.jpg", u"/new/locked.jpg", u"/new/linked.jpg"}));
    command->AddRef();
    command->Do();
    EXPECT_EQ(FileName(plain), CString(u"/new/plain.jpg"));
    EXPECT_TRUE(plain->GetStatus()->GetCDLabel().IsEmpty());
    EXPECT_EQ(FileName(locked), CString(u"/old/locked.jpg"));
    EXPECT_EQ(FileName(linked), CString(u"/old/linked.jpg"));
    ASSERT_EQ(HintSteps(335), (StepList{{335, 1}}));
    command->Release();
    locked->RemoveReadLock();
    link->Release();
    EXPECT_TRUE(linked->GetLinkPath().IsEmpty()) << "the copy detaches itself when it goes";
}

TEST_F(CmdItemPathTest, LinkCommandKeepsTheLinkWhileItLives)
{
    AlbumItem* item = AddItem(0, u"/old/photo.jpg");
    AlbumItem* writeLocked = AddItem(1, u"/old/busy.jpg");
    ASSERT_TRUE(writeLocked->AddWriteLock());
    auto* link = new TempAlbumItem;
    // No reference is taken here: the command becomes the holder of this copy, whereas the other
    // one gets a reference of the test's own and outlives the command.
    link->Init(item, u"/tmp/photo-copy.jpg", {}, 0, FALSE);
    auto* other = new TempAlbumItem;
    other->AddRef();
    other->Init(writeLocked, u"/tmp/busy-copy.jpg", {}, 0, FALSE);

    auto* command = new CmdItemSetLinkPath(IDS_SET_ITEM_LINK_PATH, TRUE, Array({item, writeLocked}),
                                           Array({link, other}));
    command->AddRef();
    command->Do();
    EXPECT_EQ(item->GetLinkPath(), CString(u"/tmp/photo-copy.jpg"));
    EXPECT_EQ(item->GetStatus()->GetFileName(TRUE), CString(u"/tmp/photo-copy.jpg"));
    EXPECT_TRUE(writeLocked->GetLinkPath().IsEmpty()) << "write-locked items are left out";
    // One reference belongs to the command and one comes with Do; Undo gives up the second.
    EXPECT_EQ(link->GetRefCount(), 2);
    command->Undo();
    EXPECT_EQ(link->GetRefCount(), 1);
    // Redo sets the link again, so that the release below has one to end.
    command->Redo();
    EXPECT_EQ(HintSteps(336), (StepList{{336, 1}, {336, 3}, {336, 2}}));
    command->Release();
    EXPECT_TRUE(item->GetLinkPath().IsEmpty()) << "the link ends with the command";
    writeLocked->RemoveWriteLock();
    other->Release();
}

} // namespace
