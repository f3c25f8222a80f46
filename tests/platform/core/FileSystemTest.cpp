/*
 * Checks Windows-style file calls against a real Linux file system: attributes, times, copying,
 * moving, deleting, paths, searching and handles. Tests that need files build them in a
 * TestFolder, call the function under test, then look at the result through std::filesystem or
 * ReadAll, so that the code is not checked only against itself. A failing call leaves its reason
 * in the last error, which must be read before another call can change it. Many tests set it to 0
 * first, so that a code left by an earlier call cannot pass for the expected one.
 */
#include "platform/core/FileHandle.h"
#include "platform/core/FileSyncBatch.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Unicode.h"

#include "tests/platform/core/SystemTestSupport.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using TestSupport::TestFolder;
using SystemTest::P;
using SystemTest::ReadAll;

// Directory order is unspecified, so the names are sorted before they are compared. Dot files are
// listed too, which lets a test notice a working file left behind by a copy.
std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileAttributesTest, KindsAndReadOnlyRoundTrip)
{
    TestFolder folder;
    const auto file = folder.Write("photo.jpg", "12345");
    const auto hidden = folder.Write(".hidden", "");
    fs::create_directory(folder / "sub");

    EXPECT_EQ(GetFileAttributes(P(file)), FILE_ATTRIBUTE_NORMAL);
    // The leading dot alone makes a file hidden. FILE_ATTRIBUTE_NORMAL stands for the absence of
    // other attributes, so it is not combined with this one.
    EXPECT_EQ(GetFileAttributes(P(hidden)), FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(GetFileAttributes(P(folder / "sub")), FILE_ATTRIBUTE_DIRECTORY);
    SetLastError(0);
    EXPECT_EQ(GetFileAttributes(P(folder / "missing")), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(PathFileExists(P(folder / "missing")));

    ASSERT_TRUE(SetFileAttributes(P(file), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributes(P(file)), FILE_ATTRIBUTE_READONLY);
    // Read-only means that no one may write: the write bits of owner, group and others are all
    // cleared, not just the owner's.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write),
              fs::perms::none);
    ASSERT_TRUE(SetFileAttributes(P(file), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributes(P(file)), FILE_ATTRIBUTE_NORMAL);

    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesEx(P(file), GetFileExInfoStandard, &data));
    // The size is split into two 32-bit halves; 5 bytes fit in the low one and leave the high one
    // 0.
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
}

TEST(FileAttributesTest, LinkToAFolderIsMarkedAsALink)
{
    TestFolder folder;
    fs::create_directory(folder / "real");
    fs::create_directory_symlink(folder / "real", folder / "link");
    // The link reports the kind of its target and, besides, that it is a link. Code that walks
    // folders can test the second flag to avoid following links in a circle.
    EXPECT_EQ(GetFileAttributes(P(folder / "link")), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
}

TEST(FileTimeTest, WriteTimeIsSetAndCreationTimeTakesTheFailurePath)
{
    TestFolder folder;
    const auto file = folder.Write("a.txt", "x");
    HANDLE handle = CreateFile(P(file), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    // FILETIME counts steps of 100 ns. Half a second is 5,000,000 whole steps, so the conversion
    // there and back at the end of the test loses nothing; a time with a finer fraction could not
    // come back exactly.
    const timespec when{1600000000, 500000000};
    const FILETIME written = FileSystem::ToFileTime(when);
    // Null for the creation and access times leaves them out of the request, so the call can
    // succeed in full.
    EXPECT_TRUE(SetFileTime(handle, nullptr, nullptr, &written));
    FILETIME read{};
    ASSERT_TRUE(GetFileTime(handle, nullptr, nullptr, &read));
    EXPECT_EQ(CompareFileTime(&read, &written), 0);

    const FILETIME later = FileSystem::ToFileTime(timespec{1700000000, 0});
    SetLastError(0);
    // Asking for a creation time makes the call return FALSE, yet the write time is applied. A
    // caller must not read FALSE here as "nothing changed".
    EXPECT_FALSE(SetFileTime(handle, &later, nullptr, &later));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    ASSERT_TRUE(GetFileTime(handle, nullptr, nullptr, &read));
    EXPECT_EQ(CompareFileTime(&read, &later), 0); // the write time was still set
    CloseHandle(handle);

    const timespec back = FileSystem::ToTimespec(written);
    EXPECT_EQ(back.tv_sec, when.tv_sec);
    EXPECT_EQ(back.tv_nsec, when.tv_nsec);
}

TEST(CopyFileTest, FailIfExistsIsHonouredAndTimesAreKept)
{
    TestFolder folder;
    const auto source = folder.Write("source.jpg", "new contents");
    const auto target = folder.Write("target.jpg", "old");
    // A day in the past, so that a copy stamped with the current time could not pass for one that
    // kept the source's time.
    const auto sourceTime = fs::last_write_time(source) - std::chrono::hours(24);
    fs::last_write_time(source, sourceTime);

    SetLastError(0);
    // TRUE as the last argument means fail if the target exists; FALSE further down allows the
    // replacement.
    EXPECT_FALSE(CopyFile(P(source), P(target), TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(ReadAll(target), "old");

    ASSERT_TRUE(CopyFile(P(source), P(target), FALSE));
    EXPECT_EQ(ReadAll(target), "new contents");
    EXPECT_EQ(fs::last_write_time(target), sourceTime);

    const auto fresh = folder / "fresh.jpg";
    ASSERT_TRUE(CopyFile(P(source), P(fresh), TRUE));
    EXPECT_EQ(ReadAll(fresh), "new contents");
    // Exactly these three names: the copies left no working file beside their targets.
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"fresh.jpg", "source.jpg", "target.jpg"}));
}

// A hard link is a second name of the same file; it never replaces a file already there.
TEST(CreateHardLinkTest, TheNewNameSharesTheFileAndNeverReplacesAnother)
{
    TestFolder folder;
    const auto source = folder.Write("Beach.png", "pixels");
    const auto taken = folder.Write("taken.jpg", "keep me");
    // The new name comes first and the existing file second, the reverse of CopyFile's order.
    ASSERT_TRUE(CreateHardLink(P(folder / "Beach.jpg"), P(source), nullptr));
    // Equal contents would also fit a copy; equivalence shows that both names lead to one file.
    EXPECT_TRUE(fs::equivalent(folder / "Beach.jpg", source));
    EXPECT_EQ(ReadAll(folder / "Beach.jpg"), "pixels");
    SetLastError(0);
    EXPECT_FALSE(CreateHardLink(P(taken), P(source), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(ReadAll(taken), "keep me");
    EXPECT_FALSE(CreateHardLink(P(folder / "other.jpg"), P(folder / "missing.png"), nullptr));
}

TEST(CopyFileTest, FailedCopyLeavesNoPartialTarget)
{
    TestFolder folder;
    const auto target = folder / "copy.bin";
    // Reading this file fails at once, after the copy has begun.
    EXPECT_FALSE(CopyFile(u"/proc/self/mem", P(target), FALSE));
    EXPECT_FALSE(fs::exists(target));

    const auto kept = folder.Write("kept.bin", "original");
    // The source opens but cannot be read. A copy that emptied the target before reading would
    // have lost "original", so an existing target may change only once the new contents are there.
    EXPECT_FALSE(CopyFile(u"/proc/self/mem", P(kept), FALSE));
    EXPECT_EQ(ReadAll(kept), "original");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"kept.bin"});
}

TEST(CopyFileTest, ContentsOfEveryKindArriveWholeAloneOrInABatch)
{
    TestFolder folder;
    // Seven bytes over 1 MiB, so the length is no multiple of a power-of-two buffer and the last
    // piece is a short one.
    std::string large(1048576 + 7, '\0');
    // The bytes vary along the file, so a stretch left as zeros would show in the comparison.
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>((i * 2654435761u) >> 11);
    const struct Case {
        const char* what;
        fs::path source;
    } cases[] = {
        {"empty", folder.Write("empty.bin", "")},
        {"small", folder.Write("small.bin", "abc")},
        {"large", folder.Write("large.bin", large)},
        // Its size reads as 0, so only reading it finds the contents.
        {"size unknown to the kernel", "/proc/self/status"},
    };
    // Both ways of copying run over the same sources. The prefix keeps their targets apart, which
    // matters because TRUE refuses a name that is already taken.
    for (const bool batched : {false, true}) {
        FileSyncBatch batch;
        for (const Case& c : cases) {
            const fs::path target = folder / (std::string(batched ? "batched-" : "alone-") + c.source.filename().string());
            ASSERT_TRUE(batched ? CopyFileInBatch(P(c.source), P(target), TRUE, batch) : CopyFile(P(c.source), P(target), TRUE))
                << c.what;
            // The kernel writes this text anew at each read, and values in it may differ between
            // two reads, so only a field name known to be there is looked for.
            if (c.source.filename() == "status")
                EXPECT_NE(ReadAll(target).find("Name:"), std::string::npos) << c.what;
            else
                EXPECT_EQ(ReadAll(target), ReadAll(c.source)) << c.what;
        }
        // In the first round nothing was added to the batch, so this also shows that an empty
        // batch finishes with success.
        EXPECT_TRUE(batch.Finish());
    }
}

TEST(CopyFileTest, ABatchReplacesAsCopyFileDoesAndFailsForAFileGoneBeforeItsEnd)
{
    TestFolder folder;
    const auto source = folder.Write("source.jpg", "new");
    const auto replaced = folder.Write("replaced.jpg", "old");
    FileSyncBatch batch;
    ASSERT_TRUE(CopyFileInBatch(P(source), P(replaced), FALSE, batch));
    // The new contents can be read under the target name before Finish is called.
    EXPECT_EQ(ReadAll(replaced), "new");
    SetLastError(0);
    // A refused copy adds nothing to the batch, so the Finish below has only the first copy to
    // deal with.
    EXPECT_FALSE(CopyFileInBatch(P(source), P(replaced), TRUE, batch));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_TRUE(batch.Finish()) << "nothing new to wait for";

    const auto gone = folder / "gone.jpg";
    ASSERT_TRUE(CopyFileInBatch(P(source), P(gone), TRUE, batch));
    // The copy itself succeeded; removing its target before the end makes Finish the call that
    // fails. Callers therefore have to check Finish as well as each copy.
    fs::remove(gone);
    SetLastError(0);
    EXPECT_FALSE(batch.Finish());
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // The failed Finish dropped its entries too, otherwise the missing file would make this one
    // fail again.
    EXPECT_TRUE(batch.Finish()) << "a finished batch starts empty";
}

TEST(CopyFileTest, RefusalsLeaveTheTargetAlone)
{
    TestFolder folder;
    const auto source = folder.Write("s.txt", "s");
    const auto readOnly = folder.Write("ro.txt", "ro");
    ASSERT_TRUE(SetFileAttributes(P(readOnly), FILE_ATTRIBUTE_READONLY));
    fs::create_directory(folder / "dir");
    // Each row pairs a refusal with its own error code. Copying a file onto itself has to be
    // noticed up front, since opening the target for a fresh write would destroy the source.
    struct Case {
        const char* what;
        fs::path source, target;
        DWORD error;
    } cases[] = {
        {"read-only target", source, readOnly, ERROR_ACCESS_DENIED},
        {"folder as target", source, folder / "dir", ERROR_ACCESS_DENIED},
        {"folder as source", folder / "dir", folder / "x", ERROR_ACCESS_DENIED},
        {"missing source", folder / "missing", folder / "x", ERROR_FILE_NOT_FOUND},
        {"onto itself", source, source, ERROR_SHARING_VIOLATION},
    };
    for (const auto& c : cases) {
        SetLastError(0);
        // FALSE permits replacement, so a refusal here cannot be due merely to the target's
        // existence.
        EXPECT_FALSE(CopyFile(P(c.source), P(c.target), FALSE)) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    EXPECT_EQ(ReadAll(readOnly), "ro");
    EXPECT_EQ(ReadAll(source), "s");
    // Two rows name this target with a source that cannot be copied; neither may leave an empty
    // file there.
    EXPECT_FALSE(fs::exists(folder / "x"));
}

TEST(MoveFileTest, MovesAcrossFoldersAndRefusesToOverwrite)
{
    TestFolder folder;
    fs::create_directory(folder / "a");
    fs::create_directory(folder / "b");
    const auto source = folder.Write("a/photo.jpg", "pixels");
    ASSERT_TRUE(MoveFile(P(source), P(folder / "b" / "photo.jpg")));
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(ReadAll(folder / "b" / "photo.jpg"), "pixels");

    const auto other = folder.Write("a/other.jpg", "other");
    SetLastError(0);
    // A plain move never overwrites. POSIX rename would silently replace the target, so this
    // refusal has to be provided on top of it.
    EXPECT_FALSE(MoveFile(P(other), P(folder / "b" / "photo.jpg")));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(ReadAll(folder / "b" / "photo.jpg"), "pixels");
    ASSERT_TRUE(MoveFileEx(P(other), P(folder / "b" / "photo.jpg"), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(ReadAll(folder / "b" / "photo.jpg"), "other");

    // A folder moves with its contents.
    ASSERT_TRUE(MoveFile(P(folder / "b"), P(folder / "a" / "b")));
    // The photo carries "other" from the replacement above, now one folder deeper.
    EXPECT_EQ(ReadAll(folder / "a" / "b" / "photo.jpg"), "other");
}

TEST(MoveFileTest, AcrossFileSystemsCopiesAndDeletes)
{
    TestFolder folder;
    const fs::path shm = "/dev/shm";
    struct stat a {}, b {};
    // Different device numbers mean different file systems. Without two of them a rename would
    // simply succeed and the test would prove nothing, so it is skipped.
    if (stat(shm.c_str(), &a) != 0 || stat(folder.Path().c_str(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system to move to";
    const auto source = folder.Write("far.bin", "far away");
    // The process id keeps test runs that go on at the same time from sharing one target name.
    const auto target = shm / ("lumivault-move-test-" + std::to_string(getpid()));
    // With no flags the move may not fall back to copying, so it stops at the device boundary.
    // MoveFile below does copy and then deletes the source.
    EXPECT_FALSE(MoveFileEx(P(source), P(target), 0));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SAME_DEVICE);
    ASSERT_TRUE(MoveFile(P(source), P(target)));
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(ReadAll(target), "far away");
    // This file lies outside the TestFolder, so the test removes it itself.
    fs::remove(target);
}

TEST(DeleteTest, FilesFoldersAndRefusals)
{
    TestFolder folder;
    const auto file = folder.Write("f.txt", "f");
    const auto readOnly = folder.Write("ro.txt", "r");
    SetFileAttributes(P(readOnly), FILE_ATTRIBUTE_READONLY);
    fs::create_directories(folder / "full" / "inner");

    EXPECT_TRUE(DeleteFile(P(file)));
    EXPECT_FALSE(fs::exists(file));
    // On Linux, removing a name depends on the rights of its folder, not of the file. The refusal
    // therefore comes from looking at the read-only attribute, not from the kernel.
    EXPECT_FALSE(DeleteFile(P(readOnly)));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(DeleteFile(P(folder / "full")));
    // A folder must be empty before it goes, which is why "inner" is removed before "full" below.
    EXPECT_FALSE(RemoveDirectory(P(folder / "full")));
    EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
    EXPECT_TRUE(RemoveDirectory(P(folder / "full" / "inner")));
    EXPECT_TRUE(RemoveDirectory(P(folder / "full")));
    EXPECT_FALSE(RemoveDirectory(P(folder / "full")));
    // The folder is gone after the first removal, so the second one reports it as not found.
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(DirectoryTest, CreateOneAndAChain)
{
    TestFolder folder;
    EXPECT_TRUE(CreateDirectory(P(folder / "one"), nullptr));
    EXPECT_FALSE(CreateDirectory(P(folder / "one"), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // Only the last part of a path is created; a missing parent is an error of its own, distinct
    // from a name already taken.
    EXPECT_FALSE(CreateDirectory(P(folder / "no" / "parent"), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

    // This call creates every missing folder on the way, here x, y and z. It returns the error
    // code itself, with ERROR_SUCCESS for success, so its result must not be tested like a BOOL.
    EXPECT_EQ(SHCreateDirectoryEx(nullptr, P(folder / "x" / "y" / "z"), nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(fs::is_directory(folder / "x" / "y" / "z"));
    EXPECT_EQ(SHCreateDirectoryEx(nullptr, P(folder / "x" / "y"), nullptr), ERROR_ALREADY_EXISTS);
    folder.Write("file", "");
    // An existing file and an existing folder at the end of the path give different codes, and a
    // file in the middle of it gives a third.
    EXPECT_EQ(SHCreateDirectoryEx(nullptr, P(folder / "file"), nullptr), ERROR_FILE_EXISTS);
    EXPECT_EQ(SHCreateDirectoryEx(nullptr, P(folder / "file" / "below"), nullptr), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(SHCreateDirectoryEx(nullptr, u"relative/path", nullptr), ERROR_BAD_PATHNAME);
}

TEST(PathNameTest, FullAndLongForms)
{
    // The test creates none of these paths, so the results come from the text alone: "." and
    // doubled slashes vanish, ".." takes the part before it away, and a trailing slash is kept.
    struct Case {
        const char16_t* path;
        const char16_t* full;
    } cases[] = {
        {u"/a/b/../c", u"/a/c"},
        {u"/a/./b//c", u"/a/b/c"},
        {u"/a/b/", u"/a/b/"},
        {u"/", u"/"},
    };
    for (const auto& c : cases) {
        TCHAR buffer[64];
        LPTSTR part = nullptr;
        const DWORD length = GetFullPathName(c.path, 64, buffer, &part);
        EXPECT_EQ(std::u16string(buffer), c.full);
        // On success the length leaves out the terminator, so "/a/c" gives 4.
        EXPECT_EQ(length, std::u16string(c.full).size());
    }
    TCHAR small[3];
    // When the buffer is too small the result is the size needed, terminator included: 8
    // characters + 1 = 9. A result not below the buffer size thus tells the caller that the text
    // did not fit.
    EXPECT_EQ(GetFullPathName(u"/abc/def", 3, small, nullptr), 9u);
    TCHAR buffer[64];
    LPTSTR part = nullptr;
    GetFullPathName(u"/abc/def.jpg", 64, buffer, &part);
    // The pointer leads into the caller's buffer, at the last part of the path, and is valid only
    // as long as that buffer.
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(std::u16string(part), u"def.jpg");

    TestFolder folder;
    folder.Write("here.txt", "");
    TCHAR longForm[4096];
    EXPECT_GT(GetLongPathName(P(folder / "." / "here.txt"), longForm, 4096), 0u);
    EXPECT_EQ(CString(longForm), P(folder / "here.txt"));
    // Unlike the full form, the long form needs the file to exist and gives 0 otherwise.
    EXPECT_EQ(GetLongPathName(P(folder / "gone.txt"), longForm, 4096), 0u);
}

TEST(PathNameTest, RealPathResolvesLinks)
{
    TestFolder folder;
    const auto file = folder.Write("target.txt", "1");
    fs::create_symlink(file, folder / "link.txt");
    // The path goes through canonical first because the temporary folder may itself lie behind a
    // link.
    const CString real = FileSystem::RealPath(P(fs::canonical(file)));
    EXPECT_EQ(FileSystem::RealPath(P(folder / "link.txt")), real);
    EXPECT_EQ(FileSystem::RealPath(P(folder / "." / "target.txt")), real);
    // A path that cannot be resolved gives an empty string, so callers must test for it before
    // using the result.
    EXPECT_TRUE(FileSystem::RealPath(P(folder / "gone.txt")).IsEmpty());
    EXPECT_TRUE(FileSystem::RealPath(nullptr).IsEmpty());
}

TEST(PathNameTest, SameFileByIdentity)
{
    TestFolder folder;
    const auto file = folder.Write("one", "1");
    fs::create_hard_link(file, folder / "two");
    // The same contents as "one" but a file of its own, which separates comparing identity from
    // comparing bytes.
    folder.Write("three", "1");
    EXPECT_TRUE(IsSameFile(P(file), P(folder / "two")));
    EXPECT_TRUE(IsSameFile(P(file), P(folder / "." / "one")));
    EXPECT_FALSE(IsSameFile(P(file), P(folder / "three")));
    EXPECT_FALSE(IsSameFile(P(file), P(folder / "missing")));
    ULONGLONG device = 0, inode = 0, otherDevice = 0, otherInode = 0;
    ASSERT_TRUE(GetFileIdentity(P(file), device, inode));
    ASSERT_TRUE(GetFileIdentity(P(folder / "two"), otherDevice, otherInode));
    // Device and inode are compared together, since an inode number is unique only within one file
    // system.
    EXPECT_EQ(std::pair(device, inode), std::pair(otherDevice, otherInode));
    ASSERT_TRUE(GetFileIdentity(P(folder / "three"), otherDevice, otherInode));
    EXPECT_NE(inode, otherInode);
    EXPECT_FALSE(GetFileIdentity(P(folder / "missing"), device, inode));
}

TEST(PatternTest, WildcardsMatchWholeNames)
{
    // A pattern must cover the whole name, and case counts. "?" takes exactly one character, so
    // four of them match "0001" but not "01", while "*" may take none, so "*.xml" matches ".xml".
    // "*.*" matches a name without a dot, as on Windows. In "aXbYbZc" the second "*" has to run
    // past the later "b" to reach the "c".
    struct Case {
        const char16_t* pattern;
        const char16_t* name;
        bool matches;
    } cases[] = {
        {u"*.*", u"noextension", true}, {u"*", u"anything.jpg", true},     {u"*.jpg", u"a.jpg", true},
        {u"*.jpg", u"a.jpeg", false},   {u"*.jpg", u"a.JPG", false},         {u"IMG_????.jpg", u"IMG_0001.jpg", true},
        {u"IMG_????.jpg", u"IMG_01.jpg", false}, {u"a*b*c", u"aXbYbZc", true}, {u"a*b*c", u"aXbYbZ", false},
        {u"disc.dat", u"disc.dat", true}, {u"", u"", true},                 {u"*.xml", u".xml", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileSystem::MatchesPattern(c.pattern, c.name), c.matches)
            << Unicode::Utf16ToUtf8(c.pattern) << " / " << Unicode::Utf16ToUtf8(c.name);
}

TEST(FileFindTest, MatchingEntriesInNameOrder)
{
    TestFolder folder;
    for (const char* name : {"c.xml", "a.xml", "b.txt", "B.xml", ".hidden.xml"})
        folder.Write(name, "1234");
    fs::create_directory(folder / "sub.xml");

    CFileFind finder;
    std::vector<std::string> found;
    // FindFile only starts the search. FindNextFile then loads an entry and tells whether another
    // follows, so the name is read after the call, and the last entry is still handled when the
    // result is FALSE.
    BOOL working = finder.FindFile(P(folder / "*.xml"));
    while (working) {
        working = finder.FindNextFile();
        found.push_back(finder.GetFileName().ToUtf8());
    }
    // Sorted by character code: "." comes before capitals, and capitals before small letters, so
    // "B.xml" precedes "a.xml". Folders match like files.
    EXPECT_EQ(found, (std::vector<std::string>{".hidden.xml", "B.xml", "a.xml", "c.xml", "sub.xml"}));

    // Every entry with its dots first, and what each reports.
    ASSERT_TRUE(finder.FindFile(P(folder / "*.*")));
    std::vector<std::string> all;
    bool sawDirectory = false;
    for (BOOL more = TRUE; more;) {
        more = finder.FindNextFile();
        all.push_back(finder.GetFileName().ToUtf8());
        if (finder.GetFileName() == CString(u"sub.xml")) {
            sawDirectory = true;
            EXPECT_TRUE(finder.IsDirectory());
            EXPECT_FALSE(finder.IsDots());
        }
        if (finder.GetFileName() == CString(u"a.xml")) {
            EXPECT_EQ(finder.GetFilePath(), P(folder / "a.xml"));
            EXPECT_EQ(finder.GetFileTitle(), CString(u"a"));
            EXPECT_EQ(finder.GetLength(), 4u);
            EXPECT_FALSE(finder.IsHidden());
            EXPECT_FALSE(finder.IsReadOnly());
            FILETIME written{};
            EXPECT_TRUE(finder.GetLastWriteTime(&written));
            // The high half counts steps of 2^32 x 100 ns, about 429 seconds, so a present-day
            // time cannot leave it at 0.
            EXPECT_NE(written.dwHighDateTime, 0u);
        }
        if (finder.GetFileName() == CString(u".hidden.xml")) {
            EXPECT_TRUE(finder.IsHidden());
        }
        if (finder.GetFileName() == CString(u"..")) {
            EXPECT_TRUE(finder.IsDots());
        }
    }
    EXPECT_TRUE(sawDirectory);
    // Five files, one folder and the two dot entries make 8.
    EXPECT_EQ(all.size(), 8u);
    EXPECT_EQ(all[0], ".");
    EXPECT_EQ(all[1], "..");

    // A name without wildcards finds just that entry, which still has to be loaded with
    // FindNextFile.
    EXPECT_TRUE(finder.FindFile(P(folder / "b.txt")));
    finder.FindNextFile();
    EXPECT_EQ(finder.GetFileName(), CString(u"b.txt"));
    // No match, a missing folder and a missing plain name all fail at the start, so there is no
    // entry to read.
    EXPECT_FALSE(finder.FindFile(P(folder / "*.none")));
    EXPECT_FALSE(finder.FindFile(P(folder / "missing" / "*.*")));
    EXPECT_FALSE(finder.FindFile(P(folder / "nothing.dat")));
}

TEST(FileHandleTest, CreateWriteSizeAndTruncate)
{
    TestFolder folder;
    const auto path = folder / "data.bin";
    HANDLE file = CreateFile(P(path), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file, "abcdef", 6, &written, nullptr));
    EXPECT_EQ(written, 6u);
    // Starts at a value other than 0, so the check below shows that the call really wrote the high
    // half.
    DWORD high = 7;
    EXPECT_EQ(GetFileSize(file, &high), 6u);
    EXPECT_EQ(high, 0u);
    EXPECT_EQ(SetFilePointer(file, 2, nullptr, FILE_BEGIN), 2u);
    char buffer[8] = {};
    DWORD read = 0;
    ASSERT_TRUE(ReadFile(file, buffer, 8, &read, nullptr));
    // Reading 8 bytes from offset 2 of a 6-byte file succeeds with 4. A short count, not a
    // failure, marks the end of the file.
    EXPECT_EQ(read, 4u);
    EXPECT_EQ(std::string(buffer), "cdef");
    EXPECT_EQ(SetFilePointer(file, 3, nullptr, FILE_BEGIN), 3u);
    // The file is cut at the current position, so the pointer is moved to 3 first and "abc"
    // remains.
    ASSERT_TRUE(SetEndOfFile(file));
    LARGE_INTEGER size{};
    ASSERT_TRUE(GetFileSizeEx(file, &size));
    EXPECT_EQ(size.QuadPart, 3);
    // Going back 10 from position 3 would land before the start of the file, which is refused.
    EXPECT_EQ(SetFilePointer(file, -10, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(ReadAll(path), "abc");

    EXPECT_EQ(CreateFile(P(path), GENERIC_READ, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(CreateFile(P(folder / "none"), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // A folder opens only with FILE_FLAG_BACKUP_SEMANTICS, as the next call shows; without it the
    // open fails even for reading.
    EXPECT_EQ(CreateFile(P(folder.Path()), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    HANDLE directory = CreateFile(P(folder.Path()), FILE_LIST_DIRECTORY, 7, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    EXPECT_NE(directory, INVALID_HANDLE_VALUE);
    CloseHandle(directory);
}

} // namespace
