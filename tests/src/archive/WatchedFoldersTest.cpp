/*
 * Checks the list of watched folders, the parsing of change records and the whole way from a file
 * on disk to the sink. The first tests use WatchedFolders alone: settings go in through
 * SetFolders, come back through GetSettings and survive a store and load. The fixture tests use a
 * document's own WatchedFolders on a real temporary folder, and the test thread has to run its
 * messages before a collection reaches the RecordingSink. They depend on real time, so their
 * limits are set around the four seconds a folder must be quiet.
 */
#include "src/archive/WatchedFolders.h"

#include "platform/ui/MessageQueue.h"
#include "src/archive/WatchedFoldersSink.h"
#include "src/base/FileHelpers.h"
#include "src/commands/FileCommandSupport.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "tests/support/RecordArchive.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace RecordArchive;
namespace fs = std::filesystem;

namespace {

CString Native(const fs::path& path)
{
    return CString::FromUtf8(path.string());
}

// Reads back just the paths, in list order, so a test can compare the whole list at once. Entries
// that cannot be watched at the moment are included.
std::vector<CString> Listed(WatchedFolders& folders)
{
    int mode = -1;
    BOOL subFolders = FALSE;
    std::vector<WatchedFolderEntry> entries;
    folders.GetSettings(mode, subFolders, entries);
    std::vector<CString> paths;
    for (const WatchedFolderEntry& entry : entries)
        paths.push_back(entry.path);
    return paths;
}

CStringArray Paths(std::initializer_list<fs::path> paths)
{
    CStringArray list;
    for (const fs::path& path : paths)
        list.Add(Native(path));
    return list;
}

TEST(WatchedFoldersTest, TheListKeepsItsOrderWithoutBackupNames)
{
    TestSupport::TestFolder root;
    // Both backup folders exist on disk, so it can only be their names that keep them out. "_BAK_"
    // counts at the end of a name and in the middle of one.
    for (const char* name : {"Pictures", "Old_BAK_", "photos", "x_BAK_.d"})
        fs::create_directories(root / name);
    WatchedFolders folders;
    CStringArray paths = Paths({root / "Pictures", root / "Old_BAK_", root / "photos", root / "x_BAK_.d"});
    // The expected list has this path without the slash, so SetFolders has to strip it.
    paths[0] += u"/";
    folders.SetFolders(WatchedFoldersAddAutomatically, TRUE, paths);
    // Start values that differ from what was set, so the checks below show that GetSettings wrote
    // both.
    int mode = -1;
    BOOL subFolders = FALSE;
    std::vector<WatchedFolderEntry> entries;
    folders.GetSettings(mode, subFolders, entries);
    EXPECT_EQ(mode, WatchedFoldersAddAutomatically);
    EXPECT_TRUE(subFolders);
    EXPECT_EQ(Listed(folders), (std::vector<CString>{Native(root / "Pictures"), Native(root / "photos")}));
}

// A folder whose disk is away stays listed (unwatched) through loading and SetFolders, and is
// saved as it was; a folder that cannot be watched is still refused when it is new.
TEST(WatchedFoldersTest, AStoredFolderThatCannotBeWatchedNowIsKept)
{
    TestSupport::TestFolder root;
    fs::create_directories(root / "Pictures");
    fs::create_directories(root / "gone");
    WatchedFolders folders;
    folders.SetFolders(WatchedFoldersNotify, TRUE, Paths({root / "Pictures", root / "gone", root / "never"}));
    EXPECT_EQ(Listed(folders), (std::vector<CString>{Native(root / "Pictures"), Native(root / "gone")}))
        << "a missing folder is refused when it is new";
    // The folder goes after it was accepted and before the list is stored, so loading meets a path
    // it cannot watch.
    fs::remove(root / "gone");
    const Bytes bytes = StoreObject(&folders);
    std::unique_ptr<WatchedFolders> loaded(LoadObject<WatchedFolders>(bytes));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Listed(*loaded), (std::vector<CString>{Native(root / "Pictures"), Native(root / "gone")}));
    // Comparing the stored bytes catches a change to an entry that the list of paths alone would
    // not show.
    EXPECT_EQ(StoreObject(loaded.get()), bytes) << "saved as it was, flag included";
    // "gone" is still missing and would be refused as a new folder, as "never" was above. It is
    // accepted because the loaded list already has it, and it takes its new place in the order.
    loaded->SetFolders(WatchedFoldersNotify, TRUE, Paths({root / "gone", root / "Pictures"}));
    EXPECT_EQ(Listed(*loaded), (std::vector<CString>{Native(root / "gone"), Native(root / "Pictures")}));
    // The answer comes from the list, not from whether the directory is there.
    EXPECT_TRUE(loaded->IsWatched(Native(root / "gone")));
}

TEST(WatchedFoldersTest, AnEmptyListStaysEmpty)
{
    WatchedFolders folders;
    // SetFolders was not called, so this also fixes the mode that an untouched list stores and
    // loads.
    std::unique_ptr<WatchedFolders> loaded(LoadObject<WatchedFolders>(StoreObject(&folders)));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetFolderCount(), 0);
    EXPECT_EQ(loaded->GetMode(), WatchedFoldersNotify);
}

TEST(WatchedFoldersTest, CoverageComparesExactlyAndFollowsTheSubFolderChoice)
{
    TestSupport::TestFolder root;
    fs::create_directories(root / "Pictures" / "trip");
    struct Case {
        BOOL subFolders;
        fs::path path;
        BOOL watched;
    };
    // A sub-folder counts only when the choice is on, a trailing slash makes no difference, and
    // neither another case nor a longer name such as "Pictures2" matches.
    const Case cases[] = {
        {FALSE, root / "Pictures", TRUE},          {FALSE, root / "Pictures" / "trip", FALSE},
        {TRUE, root / "Pictures" / "trip", TRUE},  {TRUE, root / "pictures", FALSE},
        {TRUE, root / "Pictures2", FALSE},         {FALSE, root / "Pictures/", TRUE},
    };
    for (const Case& c : cases) {
        WatchedFolders folders;
        folders.SetFolders(WatchedFoldersNotify, c.subFolders, Paths({root / "Pictures"}));
        EXPECT_EQ(folders.IsWatched(Native(c.path)), c.watched) << c.path << " sub-folders " << c.subFolders;
    }
    WatchedFolders folders;
    folders.SetFolders(WatchedFoldersNotify, FALSE, Paths({root / "Pictures"}));
    // This call takes a file's path and asks about the folder the file lies in, so with
    // sub-folders off a file in "trip" is not covered.
    EXPECT_TRUE(folders.IsWatchedFolderOfFile(Native(root / "Pictures" / "a.jpg")));
    EXPECT_FALSE(folders.IsWatchedFolderOfFile(Native(root / "Pictures" / "trip" / "a.jpg")));
}

TEST(WatchedFoldersTest, ChangeRecordsAreReadOnlyInsideTheBuffer)
{
    std::vector<BYTE> buffer(128, 0); // room for the test's last record, which the read says is not there
    // Writes one record as Windows lays out FILE_NOTIFY_INFORMATION: the distance to the next
    // record at 0, the action at 4 (left zero here), the name's length in bytes at 8 and the
    // UTF-16 name at 12, without a terminator. A distance of 0 marks the last record.
    auto put = [&](DWORD offset, DWORD next, const std::u16string& name) {
        const DWORD length = static_cast<DWORD>(name.size() * 2);
        std::memcpy(buffer.data() + offset, &next, 4);
        std::memcpy(buffer.data() + offset + 8, &length, 4);
        std::memcpy(buffer.data() + offset + 12, name.data(), length);
    };
    put(0, 20, u"ab");
    put(20, 20, u"c.jp");
    // Eleven characters take 22 bytes, so this record ends at 40 + 12 + 22 = 74, past the 64 bytes
    // the parser is told of. The record before it ends at 20 + 12 + 8 = 40 and still fits.
    put(40, 0, u"toolong!!!!");
    EXPECT_EQ(WatchFolder::ParseChangeBuffer(buffer.data(), 64, 64), (std::vector<CString>{u"ab", u"c.jp"}))
        << "the last record runs past the buffer's end";
    // With 30 bytes filled, the first record ends at 16 and is kept. The second starts at 20 and
    // its header alone would reach 32, so it is dropped.
    EXPECT_EQ(WatchFolder::ParseChangeBuffer(buffer.data(), 64, 30), (std::vector<CString>{u"ab"}))
        << "only what the read filled counts";
}

// Records what the watched folders hand over, as the program's photowell would take it.
class RecordingSink : public WatchedFoldersSink {
public:
    BOOL IsUserInterfaceBusy() override { return busy; }
    // Each call adds one entry, so handed.size() is the number of collections. The paths are
    // copied because the checks read them after the call has returned.
    void AddNewFiles(const CStringArray& paths, int mode) override
    {
        std::vector<CString> list(paths.begin(), paths.end());
        handed.push_back({list, mode});
    }
    struct Handover {
        std::vector<CString> paths;
        int mode;
    };
    // Set by a test to stand for a modal dialog; while it is TRUE no collection may arrive.
    BOOL busy = FALSE;
    std::vector<Handover> handed;
};

// The sink is a static pointer shared by all WatchedFolders, so SetUp registers it before the
// document is set up and TearDown takes it away before m_sink is destroyed. The members are
// destroyed in reverse order, the document before the sink.
class WatchedFoldersCollectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WatchedFolders::SetSink(&m_sink);
        m_document.OnNewDocument();
    }
    void TearDown() override { WatchedFolders::SetSink(nullptr); }

    // Runs the UI thread's messages until the sink got something and then a while more, so a
    // second collection would be seen too.
    void PumpUntilHanded(ULONGLONG limitMs = 12000, ULONGLONG afterMs = 1500)
    {
        const ULONGLONG end = GetTickCount64() + limitMs;
        // stop equals end until the first handover and is then brought forward to afterMs from
        // that moment, but never past end. With the defaults, a handover after 5 s ends the loop
        // at about 6.5 s.
        ULONGLONG stop = end;
        while (GetTickCount64() < stop) {
            MSG msg;
            // PeekMessage returns when the queue is empty, where GetMessage would wait and the
            // time limit would go unchecked.
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
            if (!m_sink.handed.empty() && stop == end)
                stop = std::min(end, GetTickCount64() + afterMs);
            Sleep(20);
        }
    }
    // Creates missing parent folders first. The content is the same five letters for every name,
    // so a file is taken or left by its name and place, not by what is in it.
    void Photo(const fs::path& path) const
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "photo";
    }
    WatchedFolders& Service() { return *m_document.GetWatchedFolders(); }
    std::vector<CString> Under(const fs::path& folder, std::initializer_list<const char*> names)
    {
        std::vector<CString> paths;
        for (const char* name : names)
            paths.push_back(Native(folder / name));
        // The tests compare this list with the handover as it came, so a handover has to arrive
        // sorted as well.
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    RecordingSink m_sink;
    LumivaultDoc m_document;
    TestSupport::TestFolder m_root;
};

TEST_F(WatchedFoldersCollectionTest, OneCollectionListsEachNewMediaFileOnceAfterTheFolderSettles)
{
    const fs::path folder = m_root / "Pictures";
    fs::create_directories(folder / "old");
    // The document already has an item with this path, so the file of that name created below must
    // not be offered as new.
    auto* held = new AlbumItem;
    held->CreateStatus()->SetPath(Native(folder / "held.jpg"));
    CPtrArray items;
    items.Add(held);
    m_document.AppendItems(items);
    Service().SetFolders(WatchedFoldersNotify, FALSE, Paths({folder}));
    // Leaves time for the watch to be in place before the first file appears.
    Sleep(200);

    // Taken before the first file is written. The quiet time starts after the last one, so four
    // seconds is a lower bound however long the writing takes.
    const ULONGLONG start = GetTickCount64();
    for (int i = 0; i < 10; ++i)
        Photo(folder / ("IMG_" + std::to_string(i) + ".jpg"));
    // None of these four may be offered: a backup name, a file that is not media, a path the
    // document already has, and a file in a sub-folder while sub-folders are off.
    Photo(folder / "IMG_0_BAK_.jpg");
    Photo(folder / "notes.txt");
    Photo(folder / "held.jpg");
    Photo(folder / "old" / "in-sub-folder.jpg");
    PumpUntilHanded();
    ASSERT_EQ(m_sink.handed.size(), 1u) << "one collection";
    EXPECT_GE(GetTickCount64() - start, 4000u) << "not before the folder has been quiet for four seconds";
    EXPECT_EQ(m_sink.handed[0].mode, WatchedFoldersNotify);
    EXPECT_EQ(m_sink.handed[0].paths,
              Under(folder, {"IMG_0.jpg", "IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg", "IMG_4.jpg", "IMG_5.jpg", "IMG_6.jpg",
                             "IMG_7.jpg", "IMG_8.jpg", "IMG_9.jpg"}));
}

TEST_F(WatchedFoldersCollectionTest, WithSubFoldersANewSubFoldersFilesAreReportedAndItselfIsNot)
{
    const fs::path folder = m_root / "Pictures";
    fs::create_directories(folder);
    Service().SetFolders(WatchedFoldersAddAutomatically, TRUE, Paths({folder}));
    Sleep(200);
    // This creates trip, day1 and the file in quick succession. Only the file may be reported,
    // with its full path below the watched folder.
    Photo(folder / "trip" / "day1" / "a.jpg");
    Photo(folder / "b.png");
    PumpUntilHanded();
    ASSERT_EQ(m_sink.handed.size(), 1u);
    EXPECT_EQ(m_sink.handed[0].mode, WatchedFoldersAddAutomatically);
    EXPECT_EQ(m_sink.handed[0].paths, Under(folder, {"b.png", "trip/day1/a.jpg"}));
}

TEST_F(WatchedFoldersCollectionTest, NothingIsCollectedWhileTheUserInterfaceIsBusy)
{
    const fs::path folder = m_root / "Pictures";
    fs::create_directories(folder);
    Service().SetFolders(WatchedFoldersNotify, FALSE, Paths({folder}));
    Sleep(200);
    m_sink.busy = TRUE;
    Photo(folder / "a.jpg");
    // The limit is longer than the four quiet seconds, so a collection that ignored the busy
    // answer would show up here.
    PumpUntilHanded(6500);
    EXPECT_TRUE(m_sink.handed.empty()) << "a modal dialog holds the frame";
    m_sink.busy = FALSE;
    // Two seconds is less than the quiet time, so the pending file has to come without a fresh
    // wait of four seconds once the user interface is free.
    PumpUntilHanded(2000, 1000);
    ASSERT_EQ(m_sink.handed.size(), 1u) << "the files come once it closes";
    EXPECT_EQ(m_sink.handed[0].paths, Under(folder, {"a.jpg"}));
}

// The program's own copies and moves into a watched folder are not arrivals, nor are the records
// they leave behind once they are done; a change that was pending before, and a file the user
// puts beside them meanwhile, still come.
TEST_F(WatchedFoldersCollectionTest, TheProgramsOwnWritesAreNotReported)
{
    const fs::path folder = m_root / "Pictures";
    const fs::path source = m_root / "source";
    fs::create_directories(folder);
    for (const char* name : {"c.jpg", "m.jpg", "s.jpg", "t1.jpg", "t2.jpg"})
        Photo(source / name);
    Service().SetFolders(WatchedFoldersNotify, FALSE, Paths({folder}));
    Sleep(200);
    // This file arrives before any of the program's writes, and the pause after it lets its record
    // come in first. The holds that follow must not discard it.
    Photo(folder / "pending.jpg");
    Sleep(300);
    // Four ways of writing into the folder follow: a copy, a move, a shell copy and an
    // all-or-nothing copy of two files. Each has to keep its own targets out of the collection.
    EXPECT_TRUE(CopyAlbumFile(Native(source / "c.jpg"), Native(folder / "c.jpg"), TRUE, FALSE));
    EXPECT_TRUE(MoveAlbumFile(Native(source / "m.jpg"), Native(folder / "m.jpg"), FALSE));
    CStringArray from, to;
    from.Add(Native(source / "s.jpg"));
    to.Add(Native(folder / "s.jpg"));
    EXPECT_TRUE(ShellCopyFiles(nullptr, from, to, FOF_MULTIDESTFILES | FOF_NOCONFIRMATION | FOF_SILENT, FALSE, FALSE));
    CStringArray transferFrom = Paths({source / "t1.jpg", source / "t2.jpg"});
    CStringArray transferTo = Paths({folder / "t1.jpg", folder / "t2.jpg"});
    EXPECT_TRUE(CopyFilesAllOrNothing(transferFrom, transferTo));
    {
        // The object holds this one name until the block ends. user.jpg is written during the hold
        // but is not covered by it.
        SuspendedFileWatch writing(Native(folder / "own.jpg"));
        Photo(folder / "own.jpg");
        Photo(folder / "user.jpg");
    }
    // The write's last records after its hold ended are still its own.
    std::ofstream(folder / "own.jpg", std::ios::app) << "tail";
    // The same late write for a file whose hold was taken and ended inside CopyFilesAllOrNothing.
    std::ofstream(folder / "t1.jpg", std::ios::app) << "tail";
    PumpUntilHanded();
    ASSERT_EQ(m_sink.handed.size(), 1u);
    EXPECT_EQ(m_sink.handed[0].paths, Under(folder, {"pending.jpg", "user.jpg"}));
    // The files did arrive, so their absence from the handover is due to the holds and not to a
    // failed copy.
    for (const char* name : {"c.jpg", "m.jpg", "s.jpg", "t1.jpg", "t2.jpg", "own.jpg"})
        EXPECT_TRUE(fs::exists(folder / name)) << name;

    // Once the folder has settled, the user's own new file of such a name is news again.
    m_sink.handed.clear();
    // The pump above ran until the folder had settled, which freed the name. Without that settle
    // the new own.jpg would be dropped like the late writes.
    fs::remove(folder / "own.jpg");
    Photo(folder / "own.jpg");
    PumpUntilHanded();
    ASSERT_EQ(m_sink.handed.size(), 1u);
    EXPECT_EQ(m_sink.handed[0].paths, Under(folder, {"own.jpg"}));
}

// More files than the change records hold: the folder lists itself again.
TEST_F(WatchedFoldersCollectionTest, TwentyThousandNewFilesAreAllOffered)
{
    const fs::path folder = m_root / "Pictures";
    fs::create_directories(folder);
    Service().SetFolders(WatchedFoldersNotify, FALSE, Paths({folder}));
    Sleep(200);
    // No messages are run while this loop writes, so the changes pile up until the pump starts.
    constexpr int count = 20000;
    for (int i = 0; i < count; ++i)
        std::ofstream(folder / ("P" + std::to_string(i) + ".jpg")) << "p";
    PumpUntilHanded(30000);
    ASSERT_FALSE(m_sink.handed.empty());
    // The files may come in several handovers, and a folder that lists itself again may name one
    // twice. The test therefore joins all the handovers, removes duplicates and counts what
    // remains.
    std::vector<CString> all;
    for (const auto& handover : m_sink.handed)
        all.insert(all.end(), handover.paths.begin(), handover.paths.end());
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.size(), static_cast<std::size_t>(count));
}

} // namespace
