/*
 * Checks file locking between separate opens of one file, and writing through the streams that
 * hold such locks. Shared opens coexist, an exclusive one excludes the others, and a refused open
 * returns null at once instead of waiting. Closing the stream or descriptor gives the lock up, so
 * the order of the closes decides what the next open may do.
 */
#include "platform/core/FileLock.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

TEST(FileLock, HeldOnlyWhileAnotherOpenLocksTheFile)
{
    TestSupport::TestFolder folder;
    const auto path = folder.Write("guard.lock", "");
    const CString name = CString::FromUtf8(path.c_str());
    // A file that does not exist counts as not locked.
    EXPECT_FALSE(IsFileLockHeld(CString::FromUtf8((folder / "missing.lock").c_str())));
    EXPECT_FALSE(IsFileLockHeld(name));
    const int holder = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // An flock lock belongs to the open, not to the process, so a second open in this same process
    // conflicts with it and the test needs no child process.
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(IsFileLockHeld(name));
    ::close(holder);
    EXPECT_FALSE(IsFileLockHeld(name));
}

TEST(FileLock, LockedOpensExcludeAnExclusiveOne)
{
    TestSupport::TestFolder folder;
    const auto path = folder.Write("photo.jpg", "12345");
    std::FILE* reader = OpenLockedFile(path, FALSE, FALSE);
    ASSERT_NE(reader, nullptr);
    std::FILE* second = OpenLockedFile(path, FALSE, FALSE);
    EXPECT_NE(second, nullptr) << "readers share";
    EXPECT_EQ(OpenLockedFile(path, TRUE, TRUE), nullptr) << "a save waits for no reader";
    EXPECT_EQ(GetStreamFileSize(reader), 5);
    std::fclose(reader);
    std::fclose(second);

    std::FILE* writer = OpenLockedFile(path, TRUE, TRUE);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(OpenLockedFile(path, FALSE, FALSE), nullptr);
    ASSERT_EQ(std::fwrite("678", 1, 3, writer), 3u);
    // The open did not truncate: three bytes over the start of "12345" leave the length at 5.
    EXPECT_EQ(GetStreamFileSize(writer), 5) << "written over the start";
    std::fseek(writer, 0, SEEK_END);
    ASSERT_EQ(std::fwrite("9", 1, 1, writer), 1u);
    // The size is asked for before the stream is closed, so a byte still in the stdio buffer has
    // to count: 5 + 1 = 6.
    EXPECT_EQ(GetStreamFileSize(writer), 6);
    std::fclose(writer);

    EXPECT_EQ(OpenLockedFile(folder / "missing.jpg", FALSE, FALSE), nullptr);
    EXPECT_EQ(OpenLockedFile(folder.Path(), FALSE, FALSE), nullptr) << "a folder is not a plain file";
    EXPECT_EQ(GetStreamFileSize(nullptr), -1);
}

TEST(FileLock, AnOverwriteInPlaceChangesOnlyItsBytesOfTheSameFile)
{
    TestSupport::TestFolder folder;
    const auto path = folder.Write("photo.jpg", "0123456789");
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    std::FILE* writer = OpenLockedFile(path, TRUE, TRUE);
    ASSERT_NE(writer, nullptr);
    // Offsets count from the start of the file: bytes 3 to 5 become "abc" and byte 9 becomes "z",
    // which turns "0123456789" into "012abc678z".
    EXPECT_TRUE(OverwriteInPlace(writer, 3, "abc", 3));
    EXPECT_TRUE(OverwriteInPlace(writer, 9, "z", 1));
    EXPECT_FALSE(OverwriteInPlace(writer, -1, "x", 1));
    std::fclose(writer);
    EXPECT_FALSE(OverwriteInPlace(nullptr, 0, "x", 1));
    std::FILE* reader = std::fopen(path.c_str(), "rb");
    ASSERT_NE(reader, nullptr);
    char bytes[16] = {};
    // The buffer is larger than the file, so a read of exactly 10 also shows that the file did not
    // grow.
    EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, reader), 10u);
    std::fclose(reader);
    EXPECT_EQ(std::string(bytes, 10), "012abc678z");
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // The same inode means the file was edited itself, not replaced by a new one under its name;
    // its other hard links would see the change.
    EXPECT_EQ(after.st_ino, before.st_ino);
}

} // namespace
