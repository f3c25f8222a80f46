/*
 * Checks the text rules for folder and file paths, then two questions about real folders: may one
 * be watched, and under which name is it shown. The text tests run tables of inputs through free
 * functions and touch no disk. The list functions change the vector they are given, so their tests
 * compare that same vector afterwards. The folder tests share a fixture that builds real
 * directories and points Drives at a mount table it has written, so the kind of drive comes from
 * that table and not from the machine.
 */
#include "src/archive/PathHelpers.h"

#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "src/settings/TempFolder.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace {

TEST(PathHelpersTest, TrailingSeparators)
{
    // A run of separators loses just its last one, so a path ending in "//" still ends in "/". The
    // root "/" becomes empty and can't be told from a missing path afterwards.
    const std::pair<CString, CString> removed[] = {
        {u"  /home/u/Photos/  ", u"/home/u/Photos"}, {u"/home/u/Photos//", u"/home/u/Photos/"},
        {u"/home/u/Photos", u"/home/u/Photos"},      {u"/", u""},
        {u"", u""},                                  {u"   ", u""},
    };
    for (const auto& [path, expected] : removed)
        EXPECT_EQ(RemoveTrailingBackslash(path), expected) << path;
    // An empty path turns into the root "/", while a path that already ends in a separator gains
    // no second one.
    const std::pair<CString, CString> added[] = {
        {u"/home/u/Photos", u"/home/u/Photos/"}, {u" /home/u/Photos/ ", u"/home/u/Photos/"}, {u"", u"/"}};
    for (const auto& [path, expected] : added)
        EXPECT_EQ(AddTrailingBackslash(path), expected) << path;
}

TEST(PathHelpersTest, ContainmentIsByWholeComponentsAndExact)
{
    struct Case {
        const char16_t* folder;
        const char16_t* path;
        BOOL contains;
    };
    // A folder counts as containing itself, with or without the closing separator. "/home/u/Pic"
    // is a beginning of "/home/u/Pictures/a.jpg" but stops inside a component, so a plain prefix
    // comparison would wrongly accept it.
    const Case cases[] = {
        {u"/home/u/Pictures", u"/home/u/Pictures/a.jpg", TRUE},
        {u"/home/u/Pictures/", u"/home/u/Pictures/2024/a.jpg", TRUE},
        {u"/home/u/Pictures", u"/home/u/Pictures/", TRUE},
        {u" /home/u/Pictures/", u"/home/u/Pictures", TRUE},
        {u"/home/u/Pic", u"/home/u/Pictures/a.jpg", FALSE},
        {u"/home/u/pictures", u"/home/u/Pictures/a.jpg", FALSE},
        {u"/home/u/Pictures", u"/home/u", FALSE},
        {u"/home/u/Pictures", u"/other/home/u/Pictures/a.jpg", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathContains(c.folder, c.path), c.contains) << CString(c.folder) << " " << CString(c.path);
}

TEST(PathHelpersTest, SortUniqueNoCaseMergesOnlyNeighbours)
{
    struct Case {
        std::vector<CString> list, expected;
    };
    // Sorting is by code unit, capitals first, and the first of a run of case twins stays: b, a, A
    // sorts to A, a, b and leaves A, b. In the second case "B" sorts between "Ab" and "ab", so
    // these twins never meet and both stay. "10" comes before "2" because digits are compared as
    // characters. The umlaut paths show that case is ignored beyond ASCII too.
    const Case cases[] = {
        {{u"b", u"a", u"A"}, {u"A", u"b"}},
        {{u"Ab", u"B", u"ab"}, {u"Ab", u"B", u"ab"}},
        {{u"x", u"X", u"x", u"X"}, {u"X"}},
        {{u"/p/abcdefgh2", u"/p/abcdefgh10", u"/p/abcdZ", u"/p/abcd", u"/p/abcdefgh10"},
         {u"/p/abcd", u"/p/abcdZ", u"/p/abcdefgh10", u"/p/abcdefgh2"}},
        {{u"/p/\u00e4bcdefgh.jpg", u"/p/\u00c4BCDEFGH.JPG", u"/p/\u00c4bcdefgh.jpg"},
         {u"/p/\u00c4BCDEFGH.JPG"}},
        {{}, {}},
    };
    // The case is taken by value because SortUniqueNoCase rewrites the list in place and the table
    // is const.
    for (Case c : cases) {
        SortUniqueNoCase(c.list);
        EXPECT_EQ(c.list, c.expected);
    }
}

// Many paths over few folders, with repeats, case twins and names that are beginnings of others,
// sorted as a plain code-unit sort followed by the neighbour merge would.
TEST(PathHelpersTest, SortUniqueNoCaseMatchesAPlainSortOfManyPaths)
{
    std::mt19937 random(3);
    std::vector<CString> list;
    for (int i = 0; i < 5000; ++i) {
        CString path;
        // Four folders, two spellings, 300 numbers and an optional suffix allow at most 4 * 2 *
        // 300 * 2 = 4800 different paths, so 5000 draws are bound to hold exact repeats.
        path.Format(u"/photos/%u/%s%u", random() % 4, random() % 3 == 0 ? u"img" : u"IMG", random() % 300);
        if (random() % 5 == 0)
            path += u"_2";
        list.push_back(path);
    }
    std::vector<CString> expected = list;
    std::sort(expected.begin(), expected.end(),
              [](const CString& a, const CString& b) { return a.View() < b.View(); });
    std::vector<CString> merged;
    // Each path is compared with the last one kept, which is the smallest of its run, so "IMG7"
    // survives and "img7" is dropped when they are neighbours.
    for (const CString& path : expected)
        if (merged.empty() || merged.back().CompareNoCase(path) != 0)
            merged.push_back(path);
    SortUniqueNoCase(list);
    EXPECT_EQ(list, merged);
}

TEST(PathHelpersTest, RemoveBackupNamesKeepsTheOthersInOrder)
{
    // A backup name has "_BAK_" in capitals directly before the extension. The lowercase form and
    // "_BAK_X" therefore stay, while a name made of nothing but the marker goes.
    std::vector<CString> list = {u"/p/IMG_0001_BAK_.jpg", u"/p/z.jpg",         u"/p/_BAK_.jpg",
                                 u"/p/IMG_0001_bak_.jpg", u"/p/IMG_0001_BAK_X.jpg", u"/p/a.jpg"};
    RemoveBackupNames(list);
    EXPECT_EQ(list, (std::vector<CString>{u"/p/z.jpg", u"/p/IMG_0001_bak_.jpg", u"/p/IMG_0001_BAK_X.jpg", u"/p/a.jpg"}));
}

// Folders of each drive kind under a canned mount table, and the run's temporary folder.
class WatchableFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Symbolic links are resolved first, so that the mount points written below match the
        // paths of the folders once those are resolved.
        root = std::filesystem::canonical(folder.Path());
        for (const char* name : {"fixed", "net", "usb", "disc", "sys/devices/pci0/usb1/sdb/sdb1", "block"})
            std::filesystem::create_directories(root / name);
        // The link is named after the device number 8:17, which the table gives to the "usb"
        // mount, and its target runs through "usb1", as sysfs lays out a USB disk.
        std::filesystem::create_directory_symlink(root / "sys/devices/pci0/usb1/sdb/sdb1", root / "block/8:17");
        std::ofstream table(root / "mountinfo");
        // "fixed" has no row of its own and so falls under the first one, the ext4 root.
        table << "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
              << "2 1 0:50 / " << (root / "net").string() << " rw - nfs4 server:/photos rw\n"
              << "3 1 8:17 / " << (root / "usb").string() << " rw - vfat /dev/sdb1 rw\n"
              << "4 1 11:0 / " << (root / "disc").string() << " ro - iso9660 /dev/sr0 ro\n";
        // Closing writes the buffered rows to disk before Drives is pointed at the file.
        table.close();
        Drives::SetSources((root / "mountinfo").string(), (root / "block").string());
    }
    void TearDown() override { Drives::SetSources("", ""); }
    CString Path(const std::string& name) const { return FileSystem::FromNative((root / name).string()); }

    TestSupport::TestFolder folder;
    std::filesystem::path root;
};

TEST_F(WatchableFolderTest, RefusalsTellTheTemporaryFolderApart)
{
    const CString temp = TempFolder::Instance().GetPath();
    ASSERT_FALSE(temp.IsEmpty());
    EXPECT_EQ(temp, TempFolder::Instance().GetFolder());
    const std::filesystem::path tempNative = FileSystem::NativePath(temp);
    std::filesystem::create_directories(tempNative / "below");
    // The sibling's name begins with the temporary folder's whole name, so it shows that the check
    // goes by components and not by leading text.
    const CString sibling = RemoveTrailingBackslash(temp) + u"-sibling";
    std::filesystem::create_directories(FileSystem::NativePath(sibling));
    // The link itself lies outside the temporary folder; refusing it with inTemp set requires
    // following it to its target.
    std::filesystem::create_directory_symlink(tempNative, root / "link-to-temp");

    struct Case {
        CString folder;
        BOOL watchable;
        DWORD inTemp;
    };
    const Case cases[] = {
        {Path("fixed"), TRUE, 0},
        {Path("fixed") + u"/", TRUE, 0},
        {Path("net"), FALSE, 0},
        {Path("usb"), FALSE, 0},
        {Path("disc"), FALSE, 0},
        {Path("fixed/missing"), FALSE, 0},
        {temp, FALSE, 1},
        {RemoveTrailingBackslash(temp), FALSE, 1},
        {temp + u"below", FALSE, 1},
        {Path("link-to-temp"), FALSE, 1},
        {sibling, TRUE, 0},
    };
    for (const Case& c : cases) {
        // The start value 7 is neither of the expected answers, so a call that leaves inTemp
        // unwritten fails the test, for watchable folders as well.
        DWORD inTemp = 7;
        EXPECT_EQ(IsWatchableFolder(c.folder, inTemp), c.watchable) << c.folder;
        EXPECT_EQ(inTemp, c.inTemp) << c.folder;
    }
    // Both folders were made outside the fixture's own folder, in and beside the run's temporary
    // folder, so they are removed by hand.
    std::filesystem::remove_all(tempNative / "below");
    std::filesystem::remove_all(FileSystem::NativePath(sibling));
}

TEST_F(WatchableFolderTest, ARemovableFolderShowsByItsName)
{
    // Only the last component is shown for the removable drive; fixed and network folders keep
    // their full path.
    EXPECT_EQ(FolderDisplayName(Path("usb")), CString(u"usb"));
    EXPECT_EQ(FolderDisplayName(Path("fixed")), Path("fixed"));
    EXPECT_EQ(FolderDisplayName(Path("net")), Path("net"));
}

} // namespace
