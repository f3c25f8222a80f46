/*
 * Checks the files and paths of an archive set against real files in a temporary folder. The
 * catalogue tests write a history and a new session, read them back and compare them field by
 * field, then feed the reader damaged input. The path tests split stored paths into bucket and
 * name. The last group uses a fixture that makes album items with files on disk, because the
 * result of adding an item or taking a snapshot depends on which kept originals still exist.
 */
#include "src/archive/ArchiveSetFiles.h"

#include "platform/archive/File.h"
#include "src/archive/ArchiveFile.h"
#include "src/archive/ArchiveHistory.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/RevertHistory.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

using ItemFixtures::PathOf;

namespace {

// Reads in binary mode, so that the bytes can be compared exactly with what was written.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The tag goes into the album path, the label and the item id, so two sessions swapped or mixed up
// on reading compare as different. Tag 2 gives /home/u/album2.lmv, "label 2" and an id that begins
// with 2.
ArchiveSession* MakeSession(int method, const COleDateTime& date, int tag)
{
    auto* session = new ArchiveSession;
    session->SetMethod(method);
    session->SetDate(date);
    session->SetAlbumPath(CString::FromUtf8("/home/u/album" + std::to_string(tag) + ".lmv"));
    session->SetLabel(CString::FromUtf8("label " + std::to_string(tag)));
    const GUID itemId = {static_cast<DWORD>(tag), 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    session->AddItemRecord(itemId, u"/p/a.jpg");
    session->GetAlbumItemIds().Add(itemId);
    session->GetAlbumItemPaths().Add(u"/p/a.jpg");
    session->GetAlbumRevertPaths().Add(u"/p/a_BAK_1.jpg");
    session->AddStoredFile(u"/p/a.jpg", 0, u"a.jpg");
    session->AddStoredFile(u"/p/a_BAK_1.jpg", 0, u"a_BAK_1.jpg");
    return session;
}

// Compares two sessions through their getters. A failed ASSERT leaves only this helper, not the
// calling test, so a caller with several sessions still compares the others.
void ExpectSameSession(ArchiveSession& a, ArchiveSession& b)
{
    EXPECT_EQ(a.GetSessionId(), b.GetSessionId());
    EXPECT_EQ(a.GetMethod(), b.GetMethod());
    EXPECT_EQ(a.GetAlbumPath(), b.GetAlbumPath());
    EXPECT_EQ(a.GetLabel(), b.GetLabel());
    EXPECT_EQ(a.GetDate(), b.GetDate());
    // The counts are asserted before each loop, since the loop runs to the size of the first
    // session and would index past the end of a shorter second one.
    ASSERT_EQ(a.GetItemCount(), b.GetItemCount());
    for (int i = 0; i < a.GetItemCount(); ++i) {
        EXPECT_EQ(a.GetItem(i)->GetItemId(), b.GetItem(i)->GetItemId());
        EXPECT_EQ(a.GetItem(i)->GetPath(), b.GetItem(i)->GetPath());
    }
    ASSERT_EQ(a.GetAlbumItemIds().GetSize(), b.GetAlbumItemIds().GetSize());
    for (INT_PTR i = 0; i < a.GetAlbumItemIds().GetSize(); ++i)
        EXPECT_EQ(a.GetAlbumItemIds()[i], b.GetAlbumItemIds()[i]);
    ASSERT_EQ(a.GetAlbumItemPaths().GetSize(), b.GetAlbumItemPaths().GetSize());
    for (INT_PTR i = 0; i < a.GetAlbumItemPaths().GetSize(); ++i)
        EXPECT_EQ(a.GetAlbumItemPaths()[i], b.GetAlbumItemPaths()[i]);
    ASSERT_EQ(a.GetAlbumRevertPaths().GetSize(), b.GetAlbumRevertPaths().GetSize());
    for (INT_PTR i = 0; i < a.GetAlbumRevertPaths().GetSize(); ++i)
        EXPECT_EQ(a.GetAlbumRevertPaths()[i], b.GetAlbumRevertPaths()[i]);
    ArchiveFileMap mapA, mapB;
    // Both flags are FALSE so that paths and names are compared with their case kept; folded maps
    // would hide a name whose case was changed.
    a.GetFileMap(mapA, FALSE, FALSE);
    b.GetFileMap(mapB, FALSE, FALSE);
    EXPECT_EQ(mapA, mapB);
}

TEST(ArchiveCatalogueTest, AHistoryAndANewSessionRoundTripThroughTheFile)
{
    TestSupport::TestFolder folder;
    const CString path = PathOf(folder / "Archive.dat");
    ArchiveHistory history;
    history.AddSession(MakeSession(ArchiveMethodFull, COleDateTime(2020, 1, 2, 3, 4, 5), 1));
    history.AddSession(MakeSession(ArchiveMethodIncremental, COleDateTime(2020, 2, 2, 3, 4, 5), 2));
    ArchiveSession session;
    session.SetMethod(ArchiveMethodIncremental);
    session.SetDate(COleDateTime(2020, 3, 4, 5, 6, 7));
    session.SetLabel(u"Holidays");
    // The new session holds a stored file but no item record, so the comparison at the end also
    // covers a session with empty lists.
    session.AddStoredFile(u"/q/A.JPG", 1, u"A.JPG");
    ASSERT_TRUE(WriteArchiveCatalogue(path, history, session));

    std::unique_ptr<ArchiveHistory> readHistory;
    std::unique_ptr<ArchiveSession> readSession;
    ReadArchiveCatalogue(path, readHistory, readSession);
    ASSERT_TRUE(readHistory && readSession);
    // The count stays at 2: the new session travels beside the history in the catalogue and is not
    // added to it.
    ASSERT_EQ(readHistory->GetCount(), 2);
    for (int i = 0; i < 2; ++i)
        ExpectSameSession(*history.GetSession(i), *readHistory->GetSession(i));
    ExpectSameSession(session, *readSession);
}

TEST(ArchiveCatalogueTest, ADamagedCatalogueThrowsAndGivesNothing)
{
    TestSupport::TestFolder folder;
    ArchiveHistory history;
    history.AddSession(MakeSession(ArchiveMethodFull, COleDateTime(2020, 1, 2, 3, 4, 5), 1));
    ArchiveSession session;
    const CString good = PathOf(folder / "good.dat");
    ASSERT_TRUE(WriteArchiveCatalogue(good, history, session));
    // The truncated case is cut from a catalogue that was really written, so its first half is
    // valid and the reader fails only once it is under way.
    const std::string bytes = ReadAll(folder / "good.dat");
    struct Case {
        const char* name;
        std::string content;
    };
    // The content "-" is a marker for no file at all and is never written; the empty case, by
    // contrast, does make a file of zero bytes.
    const Case cases[] = {
        {"empty", ""},
        {"truncated", bytes.substr(0, bytes.size() / 2)},
        {"not compressed", std::string(64, '\x07')},
        {"missing", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = folder / "bad.dat";
        // The file of the case before has to go first, or the missing case would read the leftover
        // of its predecessor.
        std::filesystem::remove(file);
        if (c.content != "-")
            folder.Write("bad.dat", c.content);
        // Both pointers start out filled, so finding them empty afterwards proves that a failed
        // read clears them and does not merely leave them alone.
        std::unique_ptr<ArchiveHistory> readHistory(new ArchiveHistory);
        std::unique_ptr<ArchiveSession> readSession(new ArchiveSession);
        bool thrown = false;
        try {
            ReadArchiveCatalogue(PathOf(file), readHistory, readSession);
        } catch (CException* e) {
            thrown = true;
            // An exception caught as a CException pointer belongs to the handler and is released
            // through Delete.
            e->Delete();
        }
        EXPECT_TRUE(thrown);
        EXPECT_FALSE(readHistory);
        EXPECT_FALSE(readSession);
    }
}

TEST(ArchiveCatalogueTest, TheFuzzersSeedsAreCataloguesOfRealSets)
{
    // The seeds are counted because a loop over an empty folder would pass without having checked
    // anything.
    int seeds = 0;
    for (const auto& seed : std::filesystem::directory_iterator(TestSupport::SourceDir() / "tests/fuzz/corpus/fuzz_catalogue")) {
        SCOPED_TRACE(seed.path().string());
        std::unique_ptr<ArchiveHistory> history;
        std::unique_ptr<ArchiveSession> session;
        ReadArchiveCatalogue(PathOf(seed.path()), history, session);
        ASSERT_TRUE(history && session);
        EXPECT_GT(session->GetItemCount(), 0);
        ++seeds;
    }
    EXPECT_GT(seeds, 0) << "the seeds are where the fuzzer reads them";
}

// With FALSE the function writes the value and with TRUE it reads it. The file is one byte of 1
// followed by the value with its lowest byte first, so 0x01020304 becomes 01 04 03 02 01.
TEST(ArchiveInfoFileTest, InfoFilesAreFiveBytesAndShortOnesFail)
{
    TestSupport::TestFolder folder;
    const CString disc = PathOf(folder / "Disc.dat");
    DWORD value = 1;
    ASSERT_TRUE(ArchiveInfoFile(disc, FALSE, value));
    // The length 5 has to be given: the text contains zero bytes, and a string built from the
    // literal alone would end after two characters.
    EXPECT_EQ(ReadAll(folder / "Disc.dat"), std::string("\x01\x01\x00\x00\x00", 5));
    value = 0x01020304;
    // Writing to the same path again replaces the old content, so the file is still five bytes
    // long and not ten.
    ASSERT_TRUE(ArchiveInfoFile(disc, FALSE, value));
    EXPECT_EQ(ReadAll(folder / "Disc.dat"), std::string("\x01\x04\x03\x02\x01", 5));
    DWORD read = 0;
    ASSERT_TRUE(ArchiveInfoFile(disc, TRUE, read));
    EXPECT_EQ(read, 0x01020304u);

    // One byte short of a full file: the flag byte is there, but the value has only three of its
    // four bytes.
    folder.Write("short.dat", std::string("\x01\x01\x00\x00", 4));
    EXPECT_FALSE(ArchiveInfoFile(PathOf(folder / "short.dat"), TRUE, read));
    EXPECT_FALSE(ArchiveInfoFile(PathOf(folder / "none.dat"), TRUE, read));
    // The folder "no" does not exist and the write does not create it, so it reports failure.
    EXPECT_FALSE(ArchiveInfoFile(PathOf(folder / "no" / "folder.dat"), FALSE, value));
}

TEST(ArchiveStoredPathTest, StoredPathsParseBackIntoBucketAndName)
{
    struct Case {
        const char16_t* path;
        BOOL parsed;
        int bucket;
        const char16_t* name;
    };
    // The bucket is the text between "items/" and the last slash. No digits at all count as bucket
    // 0, while "1x" is refused, and so is 12345678901, which is beyond the largest 32-bit int,
    // 2147483647. The name is whatever follows the last slash, and it is given even when parsing
    // fails.
    const Case cases[] = {
        {u"/media/u/Lumivault 1 May/items/12/photo.jpg", TRUE, 12, u"photo.jpg"},
        {u"Lumivault/items/0/IMG_1.JPG", TRUE, 0, u"IMG_1.JPG"},
        {u"/items//photo.jpg", TRUE, 0, u"photo.jpg"},
        {u"/set/items/1x/photo.jpg", FALSE, 0, u"photo.jpg"},
        {u"photo.jpg", FALSE, 0, u"photo.jpg"},
        {u"/set/items/12/", FALSE, 0, u""},
        {u"/set/items/12345678901/photo.jpg", FALSE, 0, u"photo.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.path).ToUtf8());
        int bucket = -1;
        CString name;
        EXPECT_EQ(ParseStoredFilePath(c.path, bucket, name), c.parsed);
        EXPECT_EQ(name, CString(c.name));
        // The bucket is compared only after a successful parse; for refused paths the test makes
        // no demand on its value.
        if (c.parsed) {
            EXPECT_EQ(bucket, c.bucket);
        }
    }
}

TEST(ArchiveStoredPathTest, AnArchiveFileIsStoredUnderItsBucketFolder)
{
    // The stored path is the given folder plus the last part of the source path, so
    // /home/u/Pictures disappears and only IMG_1.JPG is kept. Parsing that path again must give
    // bucket 3 and the same name.
    ArchiveFile file(u"/home/u/Pictures/IMG_1.JPG", u"Lumivault 1 May/items/3");
    EXPECT_EQ(file.GetStoredPath(), u"Lumivault 1 May/items/3/IMG_1.JPG");
    int bucket = -1;
    CString name;
    ASSERT_TRUE(ParseStoredFilePath(file.GetStoredPath(), bucket, name));
    EXPECT_EQ(bucket, 3);
    EXPECT_EQ(name, u"IMG_1.JPG");
    ArchiveFile copy;
    copy.CopyFrom(file);
    EXPECT_EQ(copy.GetStoredPath(), file.GetStoredPath());
    // Without a folder there is no stored path at all, not a bare file name.
    EXPECT_EQ(ArchiveFile(u"/a/b.jpg", u"").GetStoredPath(), u"");
}

// Gives the session tests album items that stand for real files. GoogleTest builds a new fixture
// for each test, so files and items of one test are not seen by the next.
class ArchiveSessionItemsTest : public ::testing::Test {
protected:
    // Makes an item with a one-byte file at the relative path, and a file for each kept original.
    // The names in kept are relative to the test folder and not to the item's own folder, and a
    // folder they name must already exist.
    Kernel::CPtr<AlbumItem> MakeItem(const std::string& relative, const std::vector<std::string>& kept = {})
    {
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        std::filesystem::create_directories((m_folder / relative).parent_path());
        m_folder.Write(relative, "x");
        item->CreateStatus()->SetPath(PathOf(m_folder / relative));
        // The revert history is created even when kept is empty, so that a test can add a path to
        // it afterwards.
        item->CreateRevertHistory();
        for (const std::string& keptName : kept) {
            m_folder.Write(keptName, "k");
            item->GetRevertHistory()->AddPath(PathOf(m_folder / keptName), TRUE);
        }
        return item;
    }

    TestSupport::TestFolder m_folder;
};

TEST_F(ArchiveSessionItemsTest, NamesEqualButForCaseGoToTheNextFreeBucket)
{
    Kernel::CPtr<AlbumItem> first = MakeItem("one/a.jpg");
    // The second kept original lies in "one", which exists only because the first item was made
    // before this one.
    Kernel::CPtr<AlbumItem> second = MakeItem("two/A.JPG", {"two/a_BAK_1.jpg", "one/b_BAK_.jpg"});
    Kernel::CPtr<AlbumItem> third = MakeItem("three/a.jpg");
    // A kept original that was deleted since is left out.
    second->GetRevertHistory()->AddPath(PathOf(m_folder / "gone_BAK_.jpg"), FALSE);
    ArchiveSession session;
    for (AlbumItem* item : {first.GetPtr(), second.GetPtr(), third.GetPtr()})
        session.AddItem(item);
    ArchiveFileMap files;
    session.GetFileMap(files, FALSE, FALSE);
    // An item takes the lowest bucket in which its name is free, case ignored. The first a.jpg
    // gets 0, A.JPG clashes with it and gets 1, and the last a.jpg clashes with both and gets 2.
    // The kept originals have names of their own and so go into bucket 0, even though the item
    // they belong to is in bucket 1.
    const std::vector<std::pair<std::string, std::pair<int, CString>>> expected = {
        {"one/a.jpg", {0, u"a.jpg"}},
        {"two/A.JPG", {1, u"A.JPG"}},
        {"two/a_BAK_1.jpg", {0, u"a_BAK_1.jpg"}},
        {"one/b_BAK_.jpg", {0, u"b_BAK_.jpg"}},
        {"three/a.jpg", {2, u"a.jpg"}},
    };
    // The size is compared as well, because the lookups below would not notice an additional entry
    // such as the deleted original.
    EXPECT_EQ(files.size(), expected.size());
    for (const auto& [relative, stored] : expected)
        EXPECT_EQ(files[PathOf(m_folder / relative)], stored) << relative;
    // Kept originals are stored as files but are not items, so five files belong to three items.
    EXPECT_EQ(session.GetItemCount(), 3);
    int index = -1;
    EXPECT_TRUE(session.FindItem(second, index));
}

TEST_F(ArchiveSessionItemsTest, TheSnapshotHoldsEveryItemAndItsExistingKeptOriginals)
{
    Kernel::CPtr<AlbumItem> first = MakeItem("a.jpg", {"a_BAK_1.jpg"});
    Kernel::CPtr<AlbumItem> second = MakeItem("b.jpg");
    second->GetRevertHistory()->AddPath(PathOf(m_folder / "gone_BAK_.jpg"), FALSE);
    ArchiveSession session;
    // This path is left from an earlier state; the two entries expected below show that a snapshot
    // replaces the lists and does not append to them.
    session.GetAlbumItemPaths().Add(u"/old.jpg");
    const AlbumItem* items[] = {first.GetPtr(), second.GetPtr()};
    // The result counts the items alone; the kept original that is recorded with them does not
    // raise it to 3.
    EXPECT_EQ(session.TakeAlbumSnapshot(items, 2), 2);
    ASSERT_EQ(session.GetAlbumItemIds().GetSize(), 2);
    EXPECT_EQ(session.GetAlbumItemIds()[1], second->GetID());
    ASSERT_EQ(session.GetAlbumItemPaths().GetSize(), 2);
    EXPECT_EQ(session.GetAlbumItemPaths()[0], PathOf(m_folder / "a.jpg"));
    // Of the two kept originals only the one that still exists on disk is recorded.
    ASSERT_EQ(session.GetAlbumRevertPaths().GetSize(), 1);
    EXPECT_EQ(session.GetAlbumRevertPaths()[0], PathOf(m_folder / "a_BAK_1.jpg"));
}

TEST_F(ArchiveSessionItemsTest, AnItemIsNewOrChangedUntilABackupAfterItsLastChangeHoldsIt)
{
    Kernel::CPtr<AlbumItem> item = MakeItem("a.jpg");
    Kernel::CPtr<AlbumItem> noFile(new AlbumItem);
    noFile->CreateStatus();
    ArchiveHistory history;
    item->GetStatus()->SetLocalDate(AlbumItemDateFileModified, COleDateTime(2020, 1, 1, 0, 0, 0));
    // With an empty history no backup holds the item, so it counts as new whatever its date.
    EXPECT_TRUE(history.IsNewOrChanged(item));
    EXPECT_TRUE(history.IsNewOrChanged(noFile));

    ArchiveSession* full = new ArchiveSession;
    full->SetMethod(ArchiveMethodFull);
    full->SetDate(COleDateTime(2020, 6, 1, 0, 0, 0));
    full->AddItem(item);
    // The item without a file is entered by its id with an empty path, so that the history does
    // hold it when it is asked about below.
    full->AddItemRecord(noFile->GetID(), u"");
    history.AddSession(full);
    struct Case {
        COleDateTime modified;
        BOOL changed;
    };
    // The modification time is compared with the date of the session that holds the item,
    // 2020-06-01 00:00:00. The same second counts as unchanged and one second later as changed; an
    // item whose date was never set counts as unchanged.
    const Case cases[] = {
        {COleDateTime(2020, 1, 1, 0, 0, 0), FALSE},
        {COleDateTime(2020, 6, 1, 0, 0, 0), FALSE},
        {COleDateTime(2020, 6, 1, 0, 0, 1), TRUE},
        {COleDateTime(), FALSE},
    };
    for (const Case& c : cases) {
        item->GetStatus()->SetLocalDate(AlbumItemDateFileModified, c.modified);
        EXPECT_EQ(history.IsNewOrChanged(item), c.changed) << c.modified.Format(u"%Y-%m-%d %H:%M:%S").ToUtf8();
    }
    // The date is later than the backup, yet the item stays unchanged: without a file there is
    // nothing new to store.
    noFile->GetStatus()->SetLocalDate(AlbumItemDateFileModified, COleDateTime(2021, 1, 1, 0, 0, 0));
    EXPECT_FALSE(history.IsNewOrChanged(noFile));
    // An item added after the backup counts, however old its file.
    Kernel::CPtr<AlbumItem> added = MakeItem("b.jpg");
    added->GetStatus()->SetLocalDate(AlbumItemDateFileModified, COleDateTime(2001, 1, 1, 0, 0, 0));
    EXPECT_TRUE(history.IsNewOrChanged(added));
}

} // namespace
