#include "platform/core/FileLock.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

TEST(FileLock, HeldOnlyWhileAnotherOpenLocksTheFile)
{
    TestSupport::TestFolder folder;
    const auto path = folder.Write("guard.lock", "");
    const CString name = CString::FromUtf8(path.c_str());
    EXPECT_FALSE(IsFileLockHeld(CString::FromUtf8((folder / "missing.lock").c_str())));
    EXPECT_FALSE(IsFileLockHeld(name));
    const int holder = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(IsFileLockHeld(name));
    ::close(holder);
    EXPECT_FALSE(IsFileLockHeld(name));
}

} // namespace
