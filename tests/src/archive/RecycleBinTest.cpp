/*
 * Checks moving files to the trash, listing them and putting them back, on real files in folders
 * made for the test. Trash::MoveToTrash or hand-written trash files supply the entries,
 * RecycleBin::Load lists them, and Restore moves one back to its original place. The fixture
 * redirects XDG_DATA_HOME, which decides where the home trash lies, so the user's own trash stays
 * out of the tests. Load has to come after the files are in place, since the tests search the list
 * it builds.
 */
#include "src/archive/RecycleBin.h"

#include "platform/core/Drives.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

CString Native(const fs::path& path)
{
    return CString::FromUtf8(path.string());
}

// Binary mode keeps the bytes as they are. A file that can't be opened reads as an empty string,
// so a missing file fails the comparison with its expected text.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A trash of the test's own.
class RecycleBinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old value is copied into a string at once, because the pointer from getenv may no
        // longer be valid after setenv.
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            m_oldDataHome = old;
        setenv("XDG_DATA_HOME", m_data.Path().c_str(), 1);
    }
    void TearDown() override
    {
        setenv("XDG_DATA_HOME", m_oldDataHome.c_str(), 1);
        Drives::SetSources("", "");
    }

    TestSupport::TestFolder m_data;
    TestSupport::TestFolder m_files;
    std::string m_oldDataHome;
};

TEST_F(RecycleBinTest, MakeRoomMovesAsideBehindTheWholeNameAndNeverReplaces)
{
    m_files.Write("a.jpg", "first");
    // The number goes behind the extension, giving "a.jpg-1". On the second call that name is
    // taken, so the search goes on to "a.jpg-2".
    EXPECT_TRUE(RecycleBinItem::MakeRoom(Native(m_files / "a.jpg")));
    EXPECT_EQ(Read(m_files / "a.jpg-1"), "first");
    m_files.Write("a.jpg", "second");
    EXPECT_TRUE(RecycleBinItem::MakeRoom(Native(m_files / "a.jpg")));
    EXPECT_EQ(Read(m_files / "a.jpg-1"), "first") << "a taken name is skipped, not replaced";
    EXPECT_EQ(Read(m_files / "a.jpg-2"), "second");
    EXPECT_FALSE(fs::exists(m_files / "a.jpg"));
    EXPECT_TRUE(RecycleBinItem::MakeRoom(Native(m_files / "a.jpg"))) << "nothing there: the place is free";
}

// Deletion times have one-second steps; the trash name tells two entries of one second apart.
TEST_F(RecycleBinTest, EntriesOfOneNameFolderAndSecondAreToldApart)
{
    Trash::Entry first, second;
    m_files.Write("a.jpg", "older");
    ASSERT_TRUE(Trash::MoveToTrash(Native(m_files / "a.jpg"), &first));
    m_files.Write("a.jpg", "newer");
    ASSERT_TRUE(Trash::MoveToTrash(Native(m_files / "a.jpg"), &second));
    EXPECT_NE(first.trashName, second.trashName);
    RecycleBin bin;
    bin.Load();
    ASSERT_EQ(bin.GetCount(), 2);
    // Both lookups below use the first entry's time, so they can find both entries only if the
    // deletes share a second. If the clock ticked in between, the case under test did not arise
    // and the test is skipped.
    if (first.deleted.wSecond != second.deleted.wSecond)
        GTEST_SKIP() << "the two deletes fell into two seconds";
    const COleDateTime when(first.deleted);
    Kernel::CPtr<RecycleBinItem> older = bin.Find(u"a.jpg", Native(m_files.Path()), when, first.trashName);
    Kernel::CPtr<RecycleBinItem> newer = bin.Find(u"a.jpg", Native(m_files.Path()), when, second.trashName);
    ASSERT_TRUE(older && newer);
    EXPECT_NE(older.GetPtr(), newer.GetPtr());
    EXPECT_FALSE(bin.Find(u"A.jpg", Native(m_files.Path()), when, first.trashName)) << "names compare exactly";
    EXPECT_TRUE(bin.Restore(older.GetPtr()));
    EXPECT_EQ(Read(m_files / "a.jpg"), "older");
    // A successful Restore takes the item off the list, so restoring it again fails and one entry
    // remains; index 1 is then past the end and gives null.
    EXPECT_FALSE(bin.Restore(older.GetPtr())) << "no longer listed";
    EXPECT_EQ(bin.GetCount(), 1);
    EXPECT_FALSE(bin.GetAt(1));
}

TEST_F(RecycleBinTest, RestoreMovesAsideWhatTookThePlace)
{
    m_files.Write("Trip/a.jpg", "a");
    Trash::Entry made;
    ASSERT_TRUE(Trash::MoveToTrash(Native(m_files / "Trip"), &made));
    // A new "Trip" takes the old place and "Trip-1" is occupied too, so Restore has to move the
    // newcomer to "Trip-2" before the trashed folder returns.
    m_files.Write("Trip/new.jpg", "new");
    m_files.Write("Trip-1/other.jpg", "other");
    RecycleBin bin;
    bin.Load();
    Kernel::CPtr<RecycleBinItem> entry = bin.Find(made.name, made.originalFolder, COleDateTime(made.deleted), made.trashName);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(bin.Restore(entry.GetPtr()));
    EXPECT_EQ(Read(m_files / "Trip" / "a.jpg"), "a");
    EXPECT_EQ(Read(m_files / "Trip-2" / "new.jpg"), "new");
    EXPECT_EQ(Read(m_files / "Trip-1" / "other.jpg"), "other");
}

// A file system of its own keeps its trash at its top, with paths relative to that top.
TEST_F(RecycleBinTest, TheTrashAtAMountsTopIsListedAndRestored)
{
    TestSupport::TestFolder mount;
    fs::create_directories(m_data / "block");
    // The stream is a temporary, closed at the end of the statement, so the row is on disk before
    // Drives gets the path.
    std::ofstream(m_data / "mountinfo") << "1 0 8:17 / " << mount.Path().string() << " rw - ext4 /dev/sdb1 rw\n";
    Drives::SetSources((m_data / "mountinfo").string(), (m_data / "block").string());
    const fs::path trash = mount / (".Trash-" + std::to_string(getuid()));
    // This makes "files" with its parents; the folder named card.jpg is then removed so that a
    // plain file can take its name.
    fs::create_directories(trash / "files" / "card.jpg");
    fs::create_directories(trash / "info");
    fs::remove(trash / "files" / "card.jpg");
    std::ofstream(trash / "files" / "card.jpg") << "card";
    // The info file belongs to the trashed file of the same name without ".trashinfo".
    // "DCIM/card.jpg" is resolved against the mount's top, and since no DCIM folder exists there,
    // Restore has to create it.
    std::ofstream(trash / "info" / "card.jpg.trashinfo") << "[Trash Info]\nPath=DCIM/card.jpg\nDeletionDate=2026-01-02T03:04:05\n";
    std::ofstream(trash / "files" / "escape.jpg") << "x";
    std::ofstream(trash / "info" / "escape.jpg.trashinfo") << "[Trash Info]\nPath=../escape.jpg\nDeletionDate=2026-01-02T03:04:05\n";
    RecycleBin bin;
    bin.Load();
    ASSERT_EQ(bin.GetCount(), 1) << "a path climbing out of the mount is left out";
    Kernel::CPtr<RecycleBinItem> entry = bin.GetAt(0);
    EXPECT_EQ(entry->GetOriginalFolder(), Native(mount / "DCIM"));
    EXPECT_TRUE(bin.Restore(entry.GetPtr()));
    EXPECT_EQ(Read(mount / "DCIM" / "card.jpg"), "card");

    // The copy differs from the listed entry in its trash folder alone, which now names an
    // ordinary folder.
    Trash::Entry foreign = entry->GetEntry();
    foreign.trashFolder = Native(m_files.Path());
    EXPECT_FALSE(Trash::Restore(foreign)) << "only the user's own trash folders";
}

} // namespace
