#include "src/archive/WatchedFolders.h"

#include "tests/support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>

using namespace RecordArchive;

namespace {

TEST(WatchedFoldersTest, TheListKeepsItsOrderWithoutBackupNames)
{
    WatchedFolders folders;
    CStringArray paths;
    for (const char16_t* path : {u"/home/user/Pictures/", u"/home/user/Old_BAK_", u"/srv/photos", u"/a/x_BAK_.d"})
        paths.Add(path);
    folders.SetFolders(WatchedFoldersAddAutomatically, TRUE, paths);
    int mode = -1;
    BOOL subFolders = FALSE;
    std::vector<WatchedFolderEntry> entries;
    folders.GetSettings(mode, subFolders, entries);
    EXPECT_EQ(mode, WatchedFoldersAddAutomatically);
    EXPECT_TRUE(subFolders);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, u"/home/user/Pictures");
    EXPECT_EQ(entries[1].path, u"/srv/photos");
}

TEST(WatchedFoldersTest, TheRecordRoundTrips)
{
    WatchedFolders folders;
    CStringArray paths;
    paths.Add(u"/home/user/Pictures");
    paths.Add(u"/mnt/gone");
    folders.SetFolders(WatchedFoldersNotify, FALSE, paths);
    const Bytes bytes = StoreObject(&folders);
    std::unique_ptr<WatchedFolders> loaded(LoadObject<WatchedFolders>(bytes));
    ASSERT_TRUE(loaded);
    int mode = -1;
    BOOL subFolders = TRUE;
    std::vector<WatchedFolderEntry> entries;
    loaded->GetSettings(mode, subFolders, entries);
    EXPECT_EQ(mode, WatchedFoldersNotify);
    EXPECT_FALSE(subFolders);
    ASSERT_EQ(entries.size(), 2u);
    // A folder that is not there now keeps its entry, so the next save does not lose it.
    EXPECT_EQ(entries[1].path, u"/mnt/gone");
    EXPECT_EQ(StoreObject(loaded.get()), bytes);
}

TEST(WatchedFoldersTest, AnEmptyListStaysEmpty)
{
    WatchedFolders folders;
    std::unique_ptr<WatchedFolders> loaded(LoadObject<WatchedFolders>(StoreObject(&folders)));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetFolderCount(), 0);
    EXPECT_EQ(loaded->GetMode(), WatchedFoldersNotify);
}

} // namespace
