// The folder search of a new album: one add a folder in one undo step, and the fixed drives.
#include "src/import/FolderImport.h"

#include "src/document/CmdStack.h"
#include "src/import/CmdItemAdd.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItem.h"
#include "tests/src/import/ItemAddFixture.h"

#include <algorithm>
#include <filesystem>

namespace {

std::vector<CString> List(const CStringArray& array)
{
    return std::vector<CString>(array.begin(), array.end());
}

} // namespace

// The session on the stack holds one add whose source is the folder itself, not the files found in
// it. The JPEG two levels down shows that sub-folders are walked, and notes.txt that the pattern
// of the media kind filters what is found.
TEST_F(ItemAddTest, AFolderSearchIsOneUndoStepOfOneAddThatWalksTheFolder)
{
    const CString a = Jpeg("a.jpg", 10, 10);
    std::filesystem::create_directories(folder / "sub" / "deeper");
    const CString b = Jpeg("sub/deeper/b.jpg", 12, 10);
    Write("notes.txt", "text");

    ImportFromFolder(ItemFixtures::PathOf(folder.Path()), 1, FALSE);
    ASSERT_EQ(Undo().GetCount(), 1);
    Cmd* top = Undo().Top();
    ASSERT_TRUE(top->IsSession());
    CPtrArray commands;
    static_cast<CmdSession*>(top)->GetCommands(commands, FALSE);
    ASSERT_EQ(commands.GetSize(), 1);
    auto* add = dynamic_cast<CmdItemAdd*>(static_cast<Cmd*>(commands[0]));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->GetInfo().GetSource(), ItemFixtures::PathOf(folder.Path()));
    EXPECT_EQ(add->GetInfo().GetSourceKind(), static_cast<int>(ImportSourceCopied));
    // The loader thread has to end and the completion tick has to run before the album is read
    // below. The checks above need neither, since they look only at the description the add was
    // made with.
    Finish(add);

    // Sorting makes the comparison independent of the order in which the files were found and
    // loaded.
    std::vector<CString> paths = AlbumPaths();
    std::sort(paths.begin(), paths.end(), [](const CString& x, const CString& y) { return x.Compare(y) < 0; });
    EXPECT_EQ(paths, (std::vector<CString>{a, b}));
    EXPECT_EQ(doc.GetImportSessionCount(), 1);
    EXPECT_EQ(UndoCommand(Undo(), Redo()), 0u);
    EXPECT_EQ(doc.GetItemCount(), 0);
}

TEST_F(ItemAddTest, AFolderWithoutMatchingFilesLeavesNoUndoStep)
{
    Write("notes.txt", "text");
    ImportFromFolder(ItemFixtures::PathOf(folder.Path()), 1, FALSE);
    EXPECT_EQ(Undo().GetCount(), 0);
}

TEST(FolderImport, FixedDrivesAreMountsOfTheirOwnDeviceThatExist)
{
    TestSupport::TestFolder folder;
    std::filesystem::create_directories(folder / "disk one");
    std::filesystem::create_directories(folder / "pseudo");
    const std::string root = folder.Path().string();
    // Rows in the form of the Linux mountinfo table, where optional fields such as shared:1 may
    // stand before the hyphen and a space in a path is written \040. Only the first row gives a
    // drive: the second has device major number 0, the third names a folder that is not there, the
    // fourth repeats the first and the last cannot be parsed.
    const std::string table = "22 1 8:1 / " + root + "/disk\\040one rw,relatime shared:1 - ext4 /dev/sda1 rw\n" +
                              "23 1 0:21 / " + root + "/pseudo rw - proc proc rw\n" +
                              "24 1 8:2 / " + root + "/gone rw - ext4 /dev/sda2 rw\n" +
                              "25 1 8:1 / " + root + "/disk\\040one rw - ext4 /dev/sda1 rw\n" + "garbage\n";
    CStringArray drives;
    ListFixedDrives(drives, table);
    EXPECT_EQ(List(drives), std::vector<CString>{ItemFixtures::PathOf(folder / "disk one")});
}

TEST(FolderImport, MediaKindsChooseTheirPatterns)
{
    const CString images = MediaKindPattern(1);
    // Find gives a position or -1, so a result of at least 0 means that the pattern is contained.
    EXPECT_GE(images.Find(u"*.jpg"), 0);
    EXPECT_GE(MediaKindPattern(0).Find(u"*.jpg"), 0);
    EXPECT_LT(MediaKindPattern(3).Find(u"*.jpg"), 0);
    const CString all = MediaKindPattern(5);
    // Each kind's whole pattern has to appear unbroken in that of kind 5, so the order of the
    // extensions within a kind counts too.
    for (int kind = 1; kind <= 4; ++kind)
        EXPECT_GE(all.Find(MediaKindPattern(kind)), 0) << kind;
    EXPECT_TRUE(MediaKindPattern(6).IsEmpty());
    EXPECT_TRUE(MediaKindPattern(-1).IsEmpty());
}

namespace {

// The reader is a plain function without arguments, so the test hands it the table through this
// global, filled before the import starts.
std::string g_mountTable;

std::string TestMountTable()
{
    return g_mountTable;
}

} // namespace

TEST_F(ItemAddTest, SearchingTheComputerAddsOneImportSessionPerFixedDrive)
{
    std::filesystem::create_directories(folder / "one");
    std::filesystem::create_directories(folder / "two");
    std::filesystem::create_directories(folder / "disc");
    const CString a = Jpeg("one/a.jpg", 10, 10);
    const CString b = Jpeg("two/b.jpg", 12, 10);
    Jpeg("disc/c.jpg", 14, 10);
    const std::string root = folder.Path().string();
    // The folder disc exists and holds a JPEG, so its row alone, with device 0:40 and tmpfs, keeps
    // c.jpg out of the album.
    g_mountTable = "30 1 8:1 / " + root + "/one rw - ext4 /dev/sda1 rw\n" + "31 1 8:2 / " + root +
                   "/two rw - ext4 /dev/sda2 rw\n" + "32 1 0:40 / " + root + "/disc rw - tmpfs none rw\n";
    SetMountTableReader(TestMountTable);
    ImportFromFolder(GetDrivesFolderParseName(), 1, FALSE);
    // Reset before the first ASSERT, which leaves the test when it fails and would let later tests
    // read this table.
    SetMountTableReader(nullptr);

    ASSERT_EQ(Undo().GetCount(), 1);
    CPtrArray commands;
    static_cast<CmdSession*>(Undo().Top())->GetCommands(commands, FALSE);
    ASSERT_EQ(commands.GetSize(), 2);
    std::vector<CString> sources;
    // Every drive has an add with a loader of its own, so each one is finished separately before
    // the album is checked.
    for (void* command : commands) {
        auto* add = static_cast<CmdItemAdd*>(static_cast<Cmd*>(command));
        sources.push_back(add->GetInfo().GetSource());
        Finish(add);
    }
    // Unlike the paths, the sources are compared unsorted: the adds must stand in the order of the
    // mount table.
    EXPECT_EQ(sources, (std::vector<CString>{ItemFixtures::PathOf(folder / "one"), ItemFixtures::PathOf(folder / "two")}));
    std::vector<CString> paths = AlbumPaths();
    std::sort(paths.begin(), paths.end(), [](const CString& x, const CString& y) { return x.Compare(y) < 0; });
    EXPECT_EQ(paths, (std::vector<CString>{a, b}));
    EXPECT_EQ(doc.GetImportSessionCount(), 2);
}
