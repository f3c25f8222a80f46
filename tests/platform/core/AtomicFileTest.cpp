#include "platform/core/AtomicFile.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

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
