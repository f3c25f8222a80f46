/*
 * Exercises the Windows-style shell calls on a Unix file system: known and temporary folders, the
 * trash, drive kinds read from a mount table, and file operations on lists of paths. The tests
 * work on real files in scratch folders and point HOME, TMPDIR and the XDG variables at them, so
 * the results do not depend on the user's own settings. Tests of mounts either pass a table as
 * text or replace the process-wide sources through Drives::SetSources, which must be put back
 * afterwards. The file operation tests build their path lists with List, and one of them also
 * swaps the global progress maker.
 */
#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "platform/core/ShellFileOperation.h"
#include "platform/core/ShellFolders.h"
#include "platform/core/Trash.h"

#include "tests/platform/core/SystemTestSupport.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using TestSupport::TestFolder;
using SystemTest::P;
using SystemTest::ReadAll;
using SystemTest::ScopedEnvironment;

// A double-NUL-terminated list of paths.
std::u16string List(std::initializer_list<fs::path> paths)
{
    std::u16string list;
    for (const auto& path : paths) {
        list += P(path).Str();
        list += u'\0';
    }
    // Each path already ends in a NUL, and this second one in a row ends the list: "/a" and "/b"
    // become "/a", NUL, "/b", NUL, NUL. The operations take only a pointer to this text, so the
    // returned string must stay alive while they run.
    list += u'\0';
    return list;
}

TEST(KnownFolderTest, FromUserDirsWithHomeFallback)
{
    TestFolder home;
    ScopedEnvironment homeVariable("HOME", home.Path().string());
    ScopedEnvironment config("XDG_CONFIG_HOME", (home / "config").string());
    ScopedEnvironment data("XDG_DATA_HOME", (home / "data").string());
    // Three forms of entry are covered: one below $HOME, which is expanded, an absolute one with a
    // space, and a relative one, which is passed over so that the videos folder falls back to
    // "Videos" in the home folder.
    home.Write("config/user-dirs.dirs", "# written by the test\n"
                                        "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
                                        "XDG_DOCUMENTS_DIR=\"/srv/shared docs\"\n"
                                        "XDG_VIDEOS_DIR=relative/ignored\n");
    // Of the folders asked for below, the pictures folder alone is made. That is why it gives S_OK
    // while the others give S_FALSE: their path is known, but no such folder exists yet.
    fs::create_directory(home / "Bilder");

    struct Case {
        int csidl;
        fs::path expected;
        HRESULT result;
    } cases[] = {
        {CSIDL_MYPICTURES, home / "Bilder", S_OK},
        {CSIDL_PERSONAL, "/srv/shared docs", S_FALSE},
        {CSIDL_MYVIDEO, home / "Videos", S_FALSE},
        {CSIDL_MYMUSIC, home / "Music", S_FALSE},
        {CSIDL_DESKTOPDIRECTORY, home / "Desktop", S_FALSE},
        {CSIDL_APPDATA, home / "data", S_FALSE},
    };
    for (const auto& c : cases) {
        TCHAR path[MAX_PATH] = {};
        EXPECT_EQ(SHGetFolderPath(nullptr, c.csidl, nullptr, SHGFP_TYPE_CURRENT, path), c.result) << c.csidl;
        EXPECT_EQ(CString(path), P(c.expected)) << c.csidl;
    }
    TCHAR path[MAX_PATH] = {};
    // CSIDL_DRIVES stands for a virtual folder with no path on disk, so there is nothing to fall
    // back to.
    EXPECT_EQ(SHGetFolderPath(nullptr, CSIDL_DRIVES, nullptr, 0, path), E_FAIL);
    EXPECT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_MYPICTURES, FALSE));
    // Without the create argument a missing folder counts as failure, although its path is known.
    // The next call passes TRUE and makes the folder.
    EXPECT_FALSE(SHGetSpecialFolderPath(nullptr, path, CSIDL_MYMUSIC, FALSE));
    EXPECT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_MYMUSIC, TRUE));
    EXPECT_TRUE(fs::is_directory(home / "Music"));
}

TEST(TempFolderTest, PrivateFolderAndRefusedLink)
{
    TestFolder root;
    ScopedEnvironment variable("TMPDIR", root.Path().string());
    const std::string name = "lumivault-" + std::to_string(getuid());
    TCHAR buffer[MAX_PATH];
    const DWORD length = GetTempPath(MAX_PATH, buffer);
    ASSERT_GT(length, 0u);
    // The path comes back with a trailing separator, so callers can append a file name directly.
    EXPECT_EQ(CString(buffer), P(root / name) + CString(u"/"));
    struct stat st {};
    ASSERT_EQ(lstat((root / name).c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Loose permissions on our own folder are tightened.
    fs::permissions(root / name, fs::perms::all);
    EXPECT_GT(GetTempPath(MAX_PATH, buffer), 0u);
    ASSERT_EQ(lstat((root / name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A link planted at the folder's name in a shared temporary folder is refused, not followed.
    TestFolder planted;
    TestFolder elsewhere;
    // The link leads to a real, usable folder, so following it would succeed. A failure can
    // therefore only come from noticing the link itself.
    fs::create_directory_symlink(elsewhere.Path(), planted / name);
    ScopedEnvironment plantedVariable("TMPDIR", planted.Path().string());
    // Cleared first, so the error read below must have been set by this call.
    SetLastError(0);
    EXPECT_EQ(GetTempPath(MAX_PATH, buffer), 0u);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

// Only what lies inside the private folder counts as scratch: its copies and saves are not
// flushed, so anything taken for it by mistake could be lost in a crash.
TEST(TempFolderTest, OnlyPathsInsideThePrivateFolderAreScratch)
{
    TestFolder root;
    ScopedEnvironment variable("TMPDIR", root.Path().string());
    const std::string folder = (root / ("lumivault-" + std::to_string(getuid()))).string();
    // The false rows guard against a plain prefix comparison. For user id 1000, adding "0" gives
    // the folder name of user 10000, which begins with the same text, and ".." steps lead out of
    // the folder although the path starts inside it. The folder itself, with or without a slash,
    // is not inside itself.
    const struct {
        std::string path;
        bool scratch;
    } cases[] = {
        {folder + "/{run}/TMP1A2B.jpg", true},
        {folder + "/x", true},
        {folder + "/", false},
        {folder, false},
        {folder + "0/x", false},
        {folder + "/../photo.jpg", false},
        {folder + "/./{run}/../../photo.jpg", false},
        {root.Path().string() + "/photo.jpg", false},
        {"lumivault/relative.jpg", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsInPrivateTemporaryFolder(c.path), c.scratch) << c.path;
}

TEST(TempFolderTest, UniqueNamesAreCreatedExclusively)
{
    TestFolder folder;
    TCHAR first[MAX_PATH], second[MAX_PATH];
    // The number 0 asks for a unique name, and the file is created empty to reserve it, so the
    // second call must arrive at another one. The return value is the number used, with 0 for
    // failure. Of the prefix "TMPLONG" just the first three letters are used.
    const UINT one = GetTempFileName(P(folder.Path()), u"TMPLONG", 0, first);
    const UINT two = GetTempFileName(P(folder.Path()), u"TMPLONG", 0, second);
    ASSERT_NE(one, 0u);
    ASSERT_NE(two, 0u);
    EXPECT_NE(one, two);
    EXPECT_NE(CString(first), CString(second));
    EXPECT_TRUE(fs::is_regular_file(CString(first).ToUtf8()));
    EXPECT_EQ(fs::file_size(CString(first).ToUtf8()), 0u);
    EXPECT_TRUE(std::regex_match(CString(first).ToUtf8(), std::regex(".*/TMP[0-9A-F]{1,4}\\.tmp")));

    TCHAR named[MAX_PATH];
    // A number other than 0 is used as given, in hexadecimal: prefix "ar" and 0x1A2B make
    // "ar1A2B.tmp". Nothing is created in that case, so uniqueness is left to the caller.
    EXPECT_EQ(GetTempFileName(P(folder.Path()), u"ar", 0x1A2B, named), 0x1A2Bu);
    EXPECT_EQ(CString(named), P(folder / "ar1A2B.tmp"));
    EXPECT_FALSE(fs::exists(folder / "ar1A2B.tmp"));
    EXPECT_EQ(GetTempFileName(P(folder / "missing"), u"x", 0, named), 0u);
}

// Gives each trash test an empty trash of its own. Members are built in the order declared, so
// m_data must stay ahead of m_variable, whose value is m_data's path.
class TrashTest : public ::testing::Test {
protected:
    TestFolder m_data;
    TestFolder m_files;
    ScopedEnvironment m_variable{"XDG_DATA_HOME", m_data.Path().string()};
};

TEST_F(TrashTest, WritesAValidInfoFileAndRestores)
{
    // The space and the percent sign are there for the encoding: they must appear as %20 and %25
    // in the info file, while the file in the trash keeps its plain name.
    const auto file = m_files.Write("my photo 100%.jpg", "pixels");
    ASSERT_TRUE(Trash::MoveToTrash(P(file)));
    EXPECT_FALSE(fs::exists(file));
    const fs::path trash = m_data / "Trash";
    EXPECT_EQ(ReadAll(trash / "files" / "my photo 100%.jpg"), "pixels");
    const std::string info = ReadAll(trash / "info" / "my photo 100%.jpg.trashinfo");
    const std::string encoded = Trash::EncodePath(file.string());
    EXPECT_NE(encoded.find("my%20photo%20100%25.jpg"), std::string::npos);
    // The encoded path becomes part of a regular expression, so the characters ( ) . * that it may
    // hold are escaped first to match themselves.
    EXPECT_TRUE(std::regex_match(info, std::regex("\\[Trash Info\\]\nPath=" + std::regex_replace(encoded, std::regex("[().*]"), "\\$&")
                                                  + "\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n")))
        << info;

    // The same name again gets a name of its own in the trash.
    m_files.Write("my photo 100%.jpg", "second");
    ASSERT_TRUE(Trash::MoveToTrash(P(file)));
    const auto entries = Trash::List();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].trashName, CString(u"my photo 100%.jpg"));
    // trashName is the unique name inside the trash and gets the suffix ".2", while name and
    // originalFolder still describe where the file came from. Restore needs this difference to
    // give the file its first name back.
    EXPECT_EQ(entries[1].trashName, CString(u"my photo 100%.jpg.2"));
    EXPECT_EQ(entries[1].name, CString(u"my photo 100%.jpg"));
    EXPECT_EQ(entries[1].originalFolder, P(m_files.Path()));
    EXPECT_GE(entries[1].deleted.wYear, 2024);

    // The second file is restored first while its old place is free. Both entries share that
    // place, so the first one is then bound to be refused.
    ASSERT_TRUE(Trash::Restore(entries[1]));
    EXPECT_EQ(ReadAll(file), "second");
    // The place is taken now, so the other entry stays in the trash.
    EXPECT_FALSE(Trash::Restore(entries[0]));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(Trash::List().size(), 1u);
}

TEST_F(TrashTest, FoldersGoWholeAndComeBackWhereTheyWere)
{
    m_files.Write("album/a.jpg", "a");
    ASSERT_TRUE(Trash::MoveToTrash(P(m_files / "album")));
    EXPECT_FALSE(fs::exists(m_files / "album"));
    auto entries = Trash::List();
    // A folder is one entry, whatever it contains; its files are not listed singly.
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_TRUE(Trash::Restore(entries[0]));
    EXPECT_EQ(ReadAll(m_files / "album" / "a.jpg"), "a");
    EXPECT_TRUE(Trash::List().empty());
    EXPECT_FALSE(Trash::MoveToTrash(P(m_files / "missing")));
}

TEST_F(TrashTest, AListOfFilesNamesEveryFileTheTrashRefusedAndLeavesItInPlace)
{
    m_files.Write("a.jpg", "a");
    m_files.Write("b.jpg", "b");
    // A file system that can hold no trash folder, and a file that is not there.
    const std::vector<CString> paths = {P(m_files / "a.jpg"), u"/proc/version", P(m_files / "gone.jpg"),
                                        P(m_files / "b.jpg")};
    // The leftover entry shows that the call clears the list before filling it.
    std::vector<CString> refused = {u"stale"};
    // The result is FALSE as soon as one path is refused, yet the rest still go: b.jpg stands
    // after both refused paths and is found in the trash below. Callers must read the refused list
    // to learn what stayed.
    EXPECT_FALSE(Trash::MoveFilesToTrash(paths, refused));
    EXPECT_EQ(refused, (std::vector<CString>{u"/proc/version", P(m_files / "gone.jpg")}));
    EXPECT_TRUE(fs::exists("/proc/version"));
    EXPECT_EQ(Trash::List().size(), 2u);
    EXPECT_EQ(ReadAll(m_data / "Trash" / "files" / "b.jpg"), "b");
    EXPECT_FALSE(fs::exists(m_files / "a.jpg"));

    m_files.Write("c.jpg", "c");
    EXPECT_TRUE(Trash::MoveFilesToTrash({P(m_files / "c.jpg")}, refused));
    EXPECT_TRUE(refused.empty());
}

TEST_F(TrashTest, DamagedInfoFilesAreLeftOut)
{
    const fs::path trash = m_data / "Trash";
    fs::create_directories(trash / "files");
    fs::create_directories(trash / "info");
    const std::string date = "\nDeletionDate=2024-01-02T03:04:05\n";
    // Apart from "good", each entry has one defect: no header, a broken escape, an encoded NUL, a
    // relative path, a missing date, month 13, an overlong path, or no file to go with it. One
    // survivor in the list therefore shows that each defect is enough on its own.
    const std::pair<const char*, std::string> infos[] = {
        {"good", "[Trash Info]\nPath=/tmp/good" + date},
        {"noheader", "Path=/tmp/noheader" + date},
        {"badescape", "[Trash Info]\nPath=/tmp/bad%zz" + date},
        {"nul", "[Trash Info]\nPath=/tmp/a%00b" + date},
        {"relative", "[Trash Info]\nPath=tmp/relative" + date},
        {"nodate", "[Trash Info]\nPath=/tmp/nodate\n"},
        {"baddate", "[Trash Info]\nPath=/tmp/baddate\nDeletionDate=2024-13-02T03:04:05\n"},
        {"huge", "[Trash Info]\nPath=/tmp/" + std::string(100000, 'x') + date},
        {"nofile", "[Trash Info]\nPath=/tmp/nofile" + date},
    };
    for (const auto& [name, text] : infos) {
        std::ofstream(trash / "info" / (std::string(name) + ".trashinfo")) << text;
        // The info text of "nofile" is well formed; leaving out its file is what makes that entry
        // invalid.
        if (std::string(name) != "nofile")
            std::ofstream(trash / "files" / name) << "x";
    }
    const auto entries = Trash::List();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, CString(u"good"));
    EXPECT_EQ(entries[0].deleted.wYear, 2024);
    EXPECT_EQ(entries[0].deleted.wSecond, 5);
}

TEST_F(TrashTest, OtherFileSystemsUseTheTrashAtTheirTop)
{
    struct stat shm {}, data {};
    // Equal st_dev values mean that both folders lie on one file system, where the user's own
    // trash would be used and this case could not arise.
    if (stat("/dev/shm", &shm) != 0 || stat(m_data.Path().c_str(), &data) != 0 || shm.st_dev == data.st_dev)
        GTEST_SKIP() << "no second file system";
    Drives::Mount mount;
    ASSERT_TRUE(Drives::FindMount("/dev/shm", mount));
    const fs::path top = mount.mountPoint;
    const fs::path trash = top / (".Trash-" + std::to_string(getuid()));
    // Remembered because this test works in a real shared folder: a trash that was there before
    // must survive, and only the test's own two files are taken out of it.
    const bool trashExisted = fs::exists(trash);
    const std::string name = "lumivault-trash-test-" + std::to_string(getpid());
    const fs::path file = fs::path("/dev/shm") / name;
    std::ofstream(file) << "far";
    ASSERT_TRUE(Trash::MoveToTrash(P(file)));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadAll(trash / "files" / name), "far");
    const std::string info = ReadAll(trash / "info" / (name + ".trashinfo"));
    // The path is recorded relative to the top of that file system.
    const std::string relative = fs::path(file).lexically_relative(top).string();
    EXPECT_NE(info.find("\nPath=" + Trash::EncodePath(relative) + "\n"), std::string::npos) << info;
    // Cleanup passes an error code so that a file already gone does not throw and fail the test.
    std::error_code ignored;
    fs::remove(trash / "files" / name, ignored);
    fs::remove(trash / "info" / (name + ".trashinfo"), ignored);
    if (!trashExisted)
        fs::remove_all(trash, ignored);
}

// Every file system that keeps files may hold a trash at its top, whatever its device and place;
// the kernel's own and automount points never do.
TEST(TrashMountTest, EveryFileSystemThatKeepsFilesMayHoldATrash)
{
    // Rows with major 0 appear with both answers, so the device number alone cannot decide.
    // Likewise /usr and /etc hold accepted mounts, so the place alone cannot either.
    struct Case {
        const char* mountPoint;
        const char* type;
        unsigned major;
        bool mayHold;
    } cases[] = {
        {"/home", "ext4", 8, true},
        {"/", "overlay", 0, true},
        {"/mnt/scratch", "tmpfs", 0, true},
        {"/data", "btrfs", 0, true},
        {"/var/tmp", "tmpfs", 0, true},
        {"/usr/local/photos", "xfs", 8, true},
        {"/etc/pictures", "ext4", 8, true},
        {"/net/photos", "nfs4", 0, true},
        {"/home/ann/far", "fuse.sshfs", 0, true},
        {"/media/CARD", "vfat", 179, true},
        {"/proc", "proc", 0, false},
        {"/sys", "sysfs", 0, false},
        {"/sys/fs/cgroup", "cgroup2", 0, false},
        {"/dev", "devtmpfs", 0, false},
        {"/dev/pts", "devpts", 0, false},
        {"/proc/sys/fs/binfmt_misc", "autofs", 0, false},
    };
    for (const Case& c : cases) {
        // The last two values are the same for each row, which leaves mount point, type and major
        // number as the inputs that can change the answer.
        const Drives::Mount mount{c.mountPoint, c.type, c.major, 1, "source"};
        EXPECT_EQ(Trash::MayHoldTrash(mount), c.mayHold) << c.mountPoint << " " << c.type;
    }
}

// The mount table the drive readers see, for as long as it lives.
class CannedMountTable {
public:
    // The table is written by a temporary stream that closes at the end of its statement, so the
    // file is complete before the drive readers are pointed at it.
    CannedMountTable(const fs::path& file, const std::string& table)
    {
        std::ofstream(file) << table;
        Drives::SetSources(file.string(), "");
    }
    ~CannedMountTable() { Drives::SetSources("", ""); }
    // A copy's destructor would end the replacement while the other object still relies on it.
    CannedMountTable(const CannedMountTable&) = delete;
    CannedMountTable& operator=(const CannedMountTable&) = delete;
};

// A folder on another file system than the user's trash goes to the trash at its mount's top and
// comes back from there, whether that mount has a device of its own or not; a mount that may hold
// no trash keeps its folder where it is.
TEST(TrashMountTest, WhatGoesToAMountsTrashComesBackFromIt)
{
    TestFolder files;
    // The user's trash on /dev/shm, so the case's folder lies on another file system.
    struct SharedFolder {
        // The process id keeps simultaneous runs apart. As a local object the folder is also
        // removed when the test skips or an assertion returns early.
        fs::path path = fs::path("/dev/shm") / ("lumivault-trash-home-" + std::to_string(getpid()));
        ~SharedFolder()
        {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } shared;
    std::error_code error;
    struct stat shm {}, local {};
    // The order matters: the folder must exist before stat can compare its device with that of the
    // files, and a failed creation ends the chain at once.
    if (!fs::create_directory(shared.path, error) || stat(shared.path.c_str(), &shm) != 0
        || stat(files.Path().c_str(), &local) != 0 || shm.st_dev == local.st_dev)
        GTEST_SKIP() << "no second file system for the user's trash";
    ScopedEnvironment dataHome("XDG_DATA_HOME", shared.path.string());
    // Links in the temporary path are resolved first, so the mount points written into the table
    // have the same form as the real path.
    const fs::path folder = fs::canonical(files.Path());
    struct Case {
        // mount is both the case's name and its folder below the test folder; line is a mount
        // table line whose %s takes that folder's full path.
        const char* mount;
        const char* line;
        bool trashed;
    } cases[] = {
        {"tmpfs", "0:40 / %s rw - tmpfs tmpfs rw", true},
        {"btrfs", "0:45 / %s rw - btrfs /dev/sda4 rw", true},
        {"overlay", "0:46 / %s rw - overlay overlay rw", true},
        {"kernel", "0:6 / %s rw - cgroup2 cgroup2 rw", false},
    };
    // The root comes first with id 1, and the cases follow as its children from id 2. The first
    // becomes "2 1 0:40 / <folder>/tmpfs rw - tmpfs tmpfs rw".
    std::string table = "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n";
    int id = 2;
    for (const Case& c : cases)
        table += std::to_string(id++) + " 1 " + std::regex_replace(c.line, std::regex("%s"), (folder / c.mount).string())
            + "\n";
    // From here to the end of the test, lookups of mounts see this table. No real mounting is
    // needed, so the test can run without special rights.
    const CannedMountTable canned(folder / "mountinfo", table);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mount);
        const fs::path photos = folder / c.mount / "Photos";
        files.Write(std::string(c.mount) + "/Photos/a.jpg", "a");
        EXPECT_EQ(Trash::MoveToTrash(P(photos)) != FALSE, c.trashed);
        const fs::path trash = folder / c.mount / (".Trash-" + std::to_string(getuid()));
        EXPECT_EQ(fs::exists(trash / "files" / "Photos" / "a.jpg"), c.trashed);
        std::vector<Trash::Entry> entries;
        // List can also return entries that came from elsewhere, such as the other cases' mounts,
        // so those of this mount are picked out by their original folder.
        for (const Trash::Entry& entry : Trash::List())
            if (entry.originalFolder == P(folder / c.mount))
                entries.push_back(entry);
        ASSERT_EQ(entries.size(), c.trashed ? 1u : 0u);
        if (c.trashed) {
            EXPECT_EQ(entries[0].name, CString(u"Photos"));
            EXPECT_EQ(entries[0].trashFolder, P(trash));
            EXPECT_TRUE(Trash::Restore(entries[0]));
        }
        // Holds for both outcomes: the folder was either restored or not moved at all.
        EXPECT_EQ(ReadAll(photos / "a.jpg"), "a");
    }
}

TEST(DriveTest, RootIsFixedAndMissingPathsHaveNoRoot)
{
    EXPECT_EQ(GetDriveType(u"/"), DRIVE_FIXED);
    EXPECT_EQ(GetDriveType(u"/no/such/folder/anywhere"), DRIVE_NO_ROOT_DIR);
    TCHAR volume[MAX_PATH];
    ASSERT_TRUE(GetVolumePathName(u"/", volume, MAX_PATH));
    EXPECT_EQ(CString(volume), CString(u"/"));

    TestFolder folder;
    ULARGE_INTEGER free{}, total{}, totalFree{};
    ASSERT_TRUE(GetDiskFreeSpaceEx(P(folder.Path()), &free, &total, &totalFree));
    EXPECT_GT(total.QuadPart, 0u);
    // The first figure is what this user may still write. It can be smaller than the free total
    // when a file system reserves space, but not larger.
    EXPECT_LE(free.QuadPart, totalFree.QuadPart);
    EXPECT_FALSE(GetDiskFreeSpaceEx(P(folder / "missing"), &free, nullptr, nullptr));
}

TEST(DriveTest, MountTableAndKinds)
{
    // The lines follow the kernel's mountinfo layout. The number of fields before the lone "-"
    // varies, so the type and source must be found from that mark, and \040 is the octal escape
    // for a space. The last line must be passed over without spoiling the others.
    const std::string table =
        "22 1 0:21 / / rw,relatime - overlay overlay rw\n"
        "30 22 8:1 / /media rw - ext4 /dev/sda1 rw\n"
        "31 30 11:0 / /media/my\\040disc ro - iso9660 /dev/sr0 ro\n"
        "32 22 0:50 / /net shared:1 master:2 - nfs4 server:/export rw\n"
        "33 22 0:51 / /run/user tmpfs rw - tmpfs tmpfs rw\n"
        "garbage line\n";
    // A kind of 0 means the row checks the mount point alone. "/media/my discs" begins with the
    // text of "/media/my disc" but is a different folder, so whole path parts must be compared and
    // "/media" is the right answer.
    struct Case {
        const char* path;
        const char* mountPoint;
        UINT kind;
    } cases[] = {
        {"/home/user", "/", DRIVE_FIXED},
        {"/media/my disc/DCIM", "/media/my disc", DRIVE_CDROM},
        {"/media/my discs", "/media", 0},
        {"/net/photos", "/net", DRIVE_REMOTE},
        {"/run/user/1000", "/run/user", DRIVE_RAMDISK},
    };
    for (const auto& c : cases) {
        Drives::Mount mount;
        ASSERT_TRUE(Drives::FindMountIn(table, c.path, mount)) << c.path;
        EXPECT_EQ(mount.mountPoint, c.mountPoint) << c.path;
        if (c.kind) {
            EXPECT_EQ(Drives::KindOf(mount), c.kind) << c.path;
        }
    }
    Drives::Mount none;
    EXPECT_FALSE(Drives::FindMountIn("", "/x", none));
}

// Every mount comes once, the last over a point hiding the one below; the user's leave out the
// root, the system's folders and pseudo file systems.
TEST(DriveTest, MountsComeOnceAndUserMountsLeaveOutTheRootSystemFoldersAndPseudoFileSystems)
{
    const std::string table =
        "1 0 8:2 / / rw - ext4 /dev/sda2 rw\n"
        "2 1 0:5 / /proc rw - proc proc rw\n"
        "3 1 0:6 / /sys/fs/cgroup rw - cgroup2 cgroup rw\n"
        "4 1 8:1 / /boot/efi rw - vfat /dev/sda1 rw\n"
        "5 1 0:30 / /tmp rw - tmpfs tmpfs rw\n"
        "6 1 8:3 / /home rw - ext4 /dev/sda3 rw\n"
        "7 1 0:40 / /mnt/scratch rw - tmpfs tmpfs rw\n"
        "8 1 179:1 / /run/media/ann/CARD rw - vfat /dev/mmcblk0p1 rw\n"
        "9 1 0:7 / /run/user/1000 rw - tmpfs tmpfs rw\n"
        "10 1 0:50 / /net/photos rw - nfs4 server:/photos rw\n"
        "11 1 7:0 / /snap/core/1 ro - squashfs /dev/loop0 ro\n"
        "12 1 8:17 / /media/my\\040disk rw - ext4 /dev/sdb1 rw\n"
        "13 1 8:33 / /media/my\\040disk rw - exfat /dev/sdc1 rw\n"
        "garbage\n";
    using Listed = std::vector<std::pair<std::string, std::string>>;
    // Reduces each mount to its point and type, which can be compared and printed as plain pairs.
    const auto listed = [](const std::vector<Drives::Mount>& mounts) {
        Listed found;
        for (const Drives::Mount& mount : mounts)
            found.emplace_back(mount.mountPoint, mount.fileSystemType);
        return found;
    };
    EXPECT_EQ(listed(Drives::UserMountsIn(table)),
              (Listed{{"/home", "ext4"}, {"/run/media/ann/CARD", "vfat"}, {"/net/photos", "nfs4"}, {"/media/my disk", "exfat"}}));
    EXPECT_TRUE(Drives::UserMountsIn("").empty());
    const Listed all = listed(Drives::MountsIn(table));
    // The table has 13 readable lines, two of them for "/media/my disk", which leaves 12 mounts.
    // The surviving one has the later line's type, exfat, and stands at the end, while /tmp from
    // the fifth line is at index 4.
    ASSERT_EQ(all.size(), 12u);
    EXPECT_EQ(all.front(), (std::pair<std::string, std::string>{"/", "ext4"}));
    EXPECT_EQ(all[4], (std::pair<std::string, std::string>{"/tmp", "tmpfs"}));
    EXPECT_EQ(all.back(), (std::pair<std::string, std::string>{"/media/my disk", "exfat"}));
}

TEST(DriveTypeTest, ACannedMountTableAndBlockDevicesGiveTheKinds)
{
    TestFolder folder;
    const fs::path root = fs::canonical(folder.Path());
    for (const char* name : {"card", "stick", "devices/mmc0/mmcblk0/mmcblk0p1", "devices/ata1/sdc/sdc1", "block"})
        fs::create_directories(root / name);
    // The block folder maps "major:minor" to a device folder by links, as the kernel's sysfs does.
    // The names 179:1 and 8:33 must match the numbers in the table written below.
    fs::create_directory_symlink(root / "devices/mmc0/mmcblk0/mmcblk0p1", root / "block/179:1");
    fs::create_directory_symlink(root / "devices/ata1/sdc/sdc1", root / "block/8:33");
    // The flag lies in the folder of the whole disk, sdc, not in that of its partition sdc1, so
    // the lookup has to go from the partition up to its parent. The card's disk has no such file,
    // yet it is expected to be removable too.
    std::ofstream(root / "devices/ata1/sdc/removable") << "1\n";
    std::ofstream(root / "mountinfo") << "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                      << "2 1 179:1 / " << (root / "card").string() << " rw - vfat /dev/mmcblk0p1 rw\n"
                                      << "3 1 8:33 / " << (root / "stick").string() << " rw - exfat /dev/sdc1 rw\n";
    Drives::SetSources((root / "mountinfo").string(), (root / "block").string());
    EXPECT_EQ(GetDriveType(P(root / "card")), DRIVE_REMOVABLE);
    EXPECT_EQ(GetDriveType(P(root / "stick")), DRIVE_REMOVABLE) << "the disk's removable flag";
    // The test folder is no mount point itself, so it falls to the "/" line with device 8:1, for
    // which the block folder has no entry.
    EXPECT_EQ(GetDriveType(P(root)), DRIVE_FIXED);
    EXPECT_EQ(GetDriveType(P(root / "missing")), DRIVE_NO_ROOT_DIR);
    Drives::SetSources("", "");
    EXPECT_NE(GetDriveType(P(root / "card")), DRIVE_NO_ROOT_DIR) << "the system's own table again";
}

TEST(ShellFileOperationTest, CopiesToParallelTargetsMakingFolders)
{
    TestFolder folder;
    const auto a = folder.Write("src/a.jpg", "a");
    const auto b = folder.Write("src/b.jpg", "b");
    const std::u16string from = List({a, b});
    // Source and target are paired by position: a.jpg goes to out/0 and b.jpg to out/1 under the
    // name a.jpg. None of the out folders exist yet.
    const std::u16string to = List({folder / "out" / "0" / "a.jpg", folder / "out" / "1" / "a.jpg"});
    SHFILEOPSTRUCT operation{nullptr, FO_COPY, from.c_str(), to.c_str(), 0xA11, FALSE, nullptr, nullptr};
    EXPECT_EQ(SHFileOperation(&operation), 0);
    EXPECT_FALSE(operation.fAnyOperationsAborted);
    EXPECT_EQ(ReadAll(folder / "out" / "0" / "a.jpg"), "a");
    EXPECT_EQ(ReadAll(folder / "out" / "1" / "a.jpg"), "b");

    // Without confirmation an existing target is kept and the operation counts as aborted.
    folder.Write("src/a.jpg", "changed");
    SHFILEOPSTRUCT unconfirmed{nullptr, FO_COPY, from.c_str(), to.c_str(), FOF_MULTIDESTFILES, FALSE, nullptr, nullptr};
    // Leaving a file out is not an error: the call returns 0 and reports it through
    // fAnyOperationsAborted. A caller has to look at both to know that everything was copied.
    EXPECT_EQ(SHFileOperation(&unconfirmed), 0);
    EXPECT_TRUE(unconfirmed.fAnyOperationsAborted);
    EXPECT_EQ(ReadAll(folder / "out" / "0" / "a.jpg"), "a");

    const std::u16string missing = List({folder / "src" / "none.jpg"});
    const std::u16string one = List({folder / "out" / "none.jpg"});
    SHFILEOPSTRUCT failing{nullptr, FO_COPY, missing.c_str(), one.c_str(), 0xA11, FALSE, nullptr, nullptr};
    EXPECT_NE(SHFileOperation(&failing), 0);
}

// Records what the operation shows and stops it before the item given.
class StoppingProgress : public ShellFileProgress {
public:
    // The record is static because the operation obtains its progress object through a plain
    // function pointer, and the test never holds that object. The values outlast a single
    // operation, so they must be reset where a count matters.
    static inline std::vector<std::string> shown;
    static inline size_t stopAt = 0;
    static inline int made = 0;
    static ShellFileProgress* Make(HWND, UINT, size_t)
    {
        ++made;
        return new StoppingProgress;
    }
    BOOL Step(size_t index, size_t count, LPCTSTR from) override
    {
        shown.push_back(std::to_string(index) + "/" + std::to_string(count) + " " + CString(from).ToUtf8());
        // With stopAt 1, item 0 goes ahead and item 1 is stopped. The text is recorded before the
        // answer, so the stopped item still appears in shown.
        return index < stopAt;
    }
};

TEST(ShellFileOperationTest, AStopInTheProgressEndsTheCopyAfterTheFileInHand)
{
    TestFolder folder;
    const auto a = folder.Write("src/a.jpg", "a");
    const auto b = folder.Write("src/b.jpg", "b");
    const auto c = folder.Write("src/c.jpg", "c");
    const std::u16string from = List({a, b, c});
    const std::u16string to = List({folder / "out" / "a.jpg", folder / "out" / "b.jpg", folder / "out" / "c.jpg"});
    // The maker is global to the process, so the old one is kept and put back at the end. The
    // checks in between are EXPECTs, which do not return early, so that last line is reached.
    const ShellFileProgressMaker previous = SetShellFileProgressMaker(&StoppingProgress::Make);
    StoppingProgress::stopAt = 1;
    SHFILEOPSTRUCT stopped{nullptr, FO_COPY, from.c_str(), to.c_str(), 0xA11, FALSE, nullptr, nullptr};
    EXPECT_EQ(SHFileOperation(&stopped), 0);
    EXPECT_TRUE(stopped.fAnyOperationsAborted);
    EXPECT_EQ(ReadAll(folder / "out" / "a.jpg"), "a");
    EXPECT_FALSE(fs::exists(folder / "out" / "b.jpg"));
    EXPECT_FALSE(fs::exists(folder / "out" / "c.jpg"));
    EXPECT_EQ(StoppingProgress::shown, (std::vector<std::string>{"0/3 " + a.string(), "1/3 " + b.string()}));

    // A silent operation shows nothing and runs to its end.
    StoppingProgress::made = 0;
    // stopAt is still 1, so this copy can only reach c.jpg if Step is not asked at all. The first
    // copy already left out/a.jpg behind, and with these flags that does not count as an abort.
    SHFILEOPSTRUCT silent{nullptr, FO_COPY, from.c_str(), to.c_str(), 0xA11 | FOF_SILENT, FALSE, nullptr, nullptr};
    EXPECT_EQ(SHFileOperation(&silent), 0);
    EXPECT_FALSE(silent.fAnyOperationsAborted);
    EXPECT_EQ(StoppingProgress::made, 0);
    EXPECT_EQ(ReadAll(folder / "out" / "c.jpg"), "c");
    SetShellFileProgressMaker(previous);
}

TEST(ShellFileOperationTest, CopiesAndDeletesFoldersWithoutFollowingLinks)
{
    TestFolder folder;
    TestFolder outside;
    outside.Write("precious.jpg", "keep me");
    folder.Write("tree/sub/photo.jpg", "p");
    // The link inside the tree points at a folder elsewhere. A copy or delete that went through it
    // would duplicate or destroy precious.jpg, which does not belong to the tree.
    fs::create_directory_symlink(outside.Path(), folder / "tree" / "link");

    const std::u16string tree = List({folder / "tree"});
    const std::u16string copy = List({folder / "copy"});
    SHFILEOPSTRUCT copying{nullptr, FO_COPY, tree.c_str(), copy.c_str(), FOF_NOCONFIRMATION, FALSE, nullptr, nullptr};
    ASSERT_EQ(SHFileOperation(&copying), 0);
    // The target "copy" does not exist beforehand, so the tree takes that name itself and "sub"
    // lies directly below it.
    EXPECT_EQ(ReadAll(folder / "copy" / "sub" / "photo.jpg"), "p");
    EXPECT_TRUE(fs::is_symlink(folder / "copy" / "link"));

    SHFILEOPSTRUCT deleting{nullptr, FO_DELETE, tree.c_str(), nullptr, FOF_NOCONFIRMATION | FOF_SILENT, FALSE, nullptr, nullptr};
    ASSERT_EQ(SHFileOperation(&deleting), 0);
    EXPECT_FALSE(fs::exists(folder / "tree"));
    EXPECT_EQ(ReadAll(outside / "precious.jpg"), "keep me");
}

TEST(ShellFileOperationTest, DeleteWithUndoGoesToTheTrash)
{
    TestFolder data;
    // A fresh trash, so the count of 2 at the end can only come from this operation.
    ScopedEnvironment variable("XDG_DATA_HOME", data.Path().string());
    TestFolder folder;
    const auto a = folder.Write("a.jpg", "a");
    const auto b = folder.Write("b.jpg", "b");
    const std::u16string from = List({a, b});
    // FOF_ALLOWUNDO is what turns the delete into a move to the trash. A delete has no targets,
    // hence the null pointer.
    SHFILEOPSTRUCT operation{nullptr, FO_DELETE, from.c_str(), nullptr, FOF_ALLOWUNDO | FOF_NOCONFIRMATION, FALSE, nullptr, nullptr};
    EXPECT_EQ(SHFileOperation(&operation), 0);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b));
    EXPECT_EQ(Trash::List().size(), 2u);
}

TEST(ShellFileOperationTest, MoveAndRename)
{
    TestFolder folder;
    const auto a = folder.Write("a.jpg", "a");
    fs::create_directory(folder / "target");
    const std::u16string from = List({a});
    // The target is an existing folder, so the file is moved into it under its own name and not
    // put in the folder's place.
    const std::u16string to = List({folder / "target"});
    SHFILEOPSTRUCT moving{nullptr, FO_MOVE, from.c_str(), to.c_str(), FOF_NOCONFIRMATION, FALSE, nullptr, nullptr};
    ASSERT_EQ(SHFileOperation(&moving), 0);
    EXPECT_EQ(ReadAll(folder / "target" / "a.jpg"), "a");

    const std::u16string old = List({folder / "target" / "a.jpg"});
    // The new name is given as a full path in the same folder, not as a bare file name.
    const std::u16string renamed = List({folder / "target" / "b.jpg"});
    SHFILEOPSTRUCT renaming{nullptr, FO_RENAME, old.c_str(), renamed.c_str(), 0, FALSE, nullptr, nullptr};
    ASSERT_EQ(SHFileOperation(&renaming), 0);
    EXPECT_EQ(ReadAll(folder / "target" / "b.jpg"), "a");
}

} // namespace
