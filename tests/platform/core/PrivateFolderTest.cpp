#include "platform/core/PrivateFolder.h"

#include "platform/core/CString.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

CString Native(const fs::path& path)
{
    return CString::FromUtf8(path.string());
}

unsigned ModeOf(const fs::path& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

} // namespace

TEST(PrivateFolder, IsMadeOrNarrowedToTheUserAndNeverALink)
{
    TestSupport::TestFolder scratch;
    const fs::path made = scratch.Path() / "made";
    EXPECT_TRUE(CreatePrivateFolder(Native(made)));
    EXPECT_EQ(ModeOf(made), 0700u);

    const fs::path open = scratch.Path() / "open";
    fs::create_directory(open);
    fs::permissions(open, fs::perms::all);
    EXPECT_TRUE(CreatePrivateFolder(Native(open) + u"/"));
    EXPECT_EQ(ModeOf(open), 0700u);

    const fs::path link = scratch.Path() / "link";
    fs::create_directory_symlink(open, link);
    EXPECT_FALSE(CreatePrivateFolder(Native(link)));
    EXPECT_FALSE(CreatePrivateFolder(Native(link) + u"/"));
    EXPECT_FALSE(CreatePrivateFolder(Native(scratch.Path() / "missing" / "deeper")));
}

TEST(FolderLease, TellsTheFirstAndTheLastHolder)
{
    TestSupport::TestFolder scratch;
    const CString folder = Native(scratch.Path());
    FolderLease first, second;
    BOOL alone = FALSE;
    ASSERT_TRUE(first.Acquire(folder, alone));
    EXPECT_TRUE(alone);
    first.Share();
    ASSERT_TRUE(second.Acquire(folder, alone));
    EXPECT_FALSE(alone);
    EXPECT_FALSE(first.IsLastHolder());
    second.Release();
    EXPECT_TRUE(first.IsLastHolder());
    EXPECT_FALSE(FolderLease().Acquire(Native(scratch.Path() / "missing"), alone));
}
