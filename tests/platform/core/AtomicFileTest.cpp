#include "platform/core/AtomicFile.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int FailingRename(const char*, const char*)
{
    errno = EXDEV;
    return -1;
}

} // namespace

TEST(AtomicFile, ReplacesContentsAndKeepsPermissions)
{
    TestSupport::TestFolder folder;
    const auto target = folder.Write("album.lmv", "old");
    std::filesystem::permissions(target, std::filesystem::perms(0640));
    ASSERT_EQ(AtomicFile::Replace(target, std::string("new\0bytes", 9)), 0);
    EXPECT_EQ(Read(target), std::string("new\0bytes", 9));
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    const auto secret = folder / "user.reg";
    ASSERT_EQ(AtomicFile::Replace(secret, "token", 0600), 0);
    ASSERT_EQ(::stat(secret.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(AtomicFile, AFailedSaveLeavesTheOldFileAndNoTemporary)
{
    TestSupport::TestFolder folder;
    const auto target = folder.Write("album.lmv", "old");
    AtomicFile::SetRenameFunctionForTesting(&FailingRename);
    EXPECT_EQ(AtomicFile::Replace(target, "new"), EXDEV);
    AtomicFile::SetRenameFunctionForTesting(nullptr);
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    EXPECT_EQ(AtomicFile::Replace(folder / "missing-folder" / "x", "new"), ENOENT);
}

TEST(AtomicFile, AStreamedReplacementThroughALinkKeepsTheLinkAndCanStayOpenAndLocked)
{
    TestSupport::TestFolder folder;
    const auto target = folder.Write("photo.jpg", "old");
    const auto link = folder / "link.jpg";
    std::filesystem::create_symlink(target, link);
    AtomicFile::ReplaceOptions options;
    options.followLinks = true;
    options.keepOwner = true;
    options.keepOpen = true;
    std::FILE* stream = nullptr;
    ASSERT_EQ(AtomicFile::ReplaceWith(link, [](int fd) { return AtomicFile::WriteAll(fd, "fresh", 5) == 0; },
                                      AtomicFile::KeepMode, options, &stream),
              0);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Read(target), "fresh");
    char start[2] = {};
    ASSERT_EQ(std::fread(start, 1, 1, stream), 1u);
    EXPECT_EQ(start[0], 'f') << "the stream starts at the beginning";
    const int other = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_SH | LOCK_NB), 0) << "the new file is locked while the stream is open";
    std::fclose(stream);
    EXPECT_EQ(::flock(other, LOCK_SH | LOCK_NB), 0);
    ::close(other);

    // Without following, the link itself gives way to a plain file.
    ASSERT_EQ(AtomicFile::Replace(link, "plain"), 0);
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Read(target), "fresh");
}

TEST(AtomicFile, AFillThatFailsKeepsTheOldFileAndReportsWhy)
{
    TestSupport::TestFolder folder;
    const auto target = folder.Write("photo.jpg", "old");
    std::FILE* stream = reinterpret_cast<std::FILE*>(1);
    AtomicFile::ReplaceOptions options;
    options.keepOpen = true;
    EXPECT_EQ(AtomicFile::ReplaceWith(target, [](int) {
        errno = ENOSPC;
        return false;
    }, 0644, options, &stream), ENOSPC);
    EXPECT_EQ(stream, nullptr);
    EXPECT_EQ(AtomicFile::ReplaceWith(target, [](int) {
        errno = 0;
        return false;
    }, 0644), EIO);
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

