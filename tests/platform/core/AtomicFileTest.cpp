/*
 * Checks that replacing a file either puts the complete new contents in place or leaves the old
 * file as it was. Results are errno values, with 0 for success. Counting the folder's entries
 * afterwards shows whether a temporary file was left behind. The later tests cover how temporaries
 * are named and when a save may delete those of other saves, which depends on the writer's
 * process, the file's age and its lock.
 */
#include "platform/core/AtomicFile.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string Read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Takes the place of the rename step and fails with an errno that Replace is expected to return.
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
    // The explicit length of 9 keeps the bytes after the embedded zero: 3 + 1 + 5.
    ASSERT_EQ(AtomicFile::Replace(target, std::string("new\0bytes", 9)), 0);
    EXPECT_EQ(Read(target), std::string("new\0bytes", 9));
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    // The mask drops the file type bits from st_mode. No mode was passed, so the old file's 0640
    // has to survive.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    const auto secret = folder / "user.reg";
    // There is no old file to take permissions from here, so the mode passed in decides them.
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
    // The replaced function stays in force between calls, so it is reset before the next Replace;
    // otherwise the ENOENT check below and later tests could meet the failing rename.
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
    // The callback writes the new contents to the descriptor it is given and returns whether that
    // worked. With keepOpen set, the finished file comes back as a stream that the caller must
    // close.
    ASSERT_EQ(AtomicFile::ReplaceWith(link, [](int fd) { return AtomicFile::WriteAll(fd, "fresh", 5) == 0; },
                                      AtomicFile::KeepMode, options, &stream),
              0);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Read(target), "fresh");
    char start[2] = {};
    ASSERT_EQ(std::fread(start, 1, 1, stream), 1u);
    EXPECT_EQ(start[0], 'f') << "the stream starts at the beginning";
    // A flock lock belongs to one opening of a file, so this second descriptor conflicts with the
    // stream even within one process. LOCK_NB makes the attempt fail at once, where it would
    // otherwise wait forever.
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
    // A non-null marker that is never dereferenced; it shows that a failed call sets the caller's
    // pointer to null.
    std::FILE* stream = reinterpret_cast<std::FILE*>(1);
    AtomicFile::ReplaceOptions options;
    options.keepOpen = true;
    EXPECT_EQ(AtomicFile::ReplaceWith(target, [](int) {
        errno = ENOSPC;
        return false;
    }, 0644, options, &stream), ENOSPC);
    EXPECT_EQ(stream, nullptr);
    // A fill that fails without setting errno is reported as EIO, since returning 0 would look
    // like success.
    EXPECT_EQ(AtomicFile::ReplaceWith(target, [](int) {
        errno = 0;
        return false;
    }, 0644), EIO);
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}


namespace {

// The id of a process that has ended.
pid_t EndedProcess()
{
    // The child leaves through _exit, so it runs none of the test program's exit handlers. The
    // parent must wait for it, because an ended child that nobody has waited for still occupies
    // its process id.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

void MakeOld(const std::filesystem::path& file)
{
    // Sets both the access and the modification time to 120 seconds ago.
    const timespec times[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

} // namespace

TEST(AtomicFile, TemporariesAreNamedSoTheyCanBeRecognised)
{
    TestSupport::TestFolder folder;
    const auto target = folder / "album.lmv";
    std::string seen;
    // The callback runs while the temporary exists and before the target does, so the single entry
    // found in the folder is the temporary.
    ASSERT_EQ(AtomicFile::ReplaceWith(target, [&](int) {
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            seen = entry.path().filename().string();
        return true;
    }, 0644), 0);
    EXPECT_TRUE(AtomicFile::IsTemporaryName(seen)) << seen;
    EXPECT_EQ(seen.rfind(".album.lmv.lvsave-" + std::to_string(getpid()) + "-", 0), 0u) << seen;

    // Each name breaks one part of the pattern: no marker, no leading dot, no process id, a suffix
    // of five characters, a letter in the process id, and no target name.
    for (const char* name : {".album.lmv.AbC123", "album.lmv.lvsave-12-AbC123", ".album.lmv.lvsave--AbC123",
                             ".album.lmv.lvsave-12-AbC12", ".album.lmv.lvsave-1x-AbC123", ".lvsave-12-AbC123"})
        EXPECT_FALSE(AtomicFile::IsTemporaryName(name)) << name;
}

TEST(AtomicFile, ASaveRemovesTheStaleTemporariesOfItsFolderOnly)
{
    // One leftover temporary: who wrote it, whether it is two minutes old, whether a lock is held
    // on it, and whether the next save should delete it.
    struct Case {
        const char* what;
        pid_t writer;
        bool old;
        bool lockedByALiveSave;
        bool removed;
    };
    const pid_t ended = EndedProcess();
    const Case cases[] = {
        {"writer ended", ended, false, false, true},
        {"writer runs, written just now", getpid(), false, false, false},
        {"writer runs, not written for two minutes", getpid(), true, false, true},
        {"old, but a running save holds it", getpid(), true, true, false},
        {"writer ended, but a save holds it", ended, false, true, false},
    };
    for (const Case& c : cases) {
        TestSupport::TestFolder folder;
        const std::string name = ".other.reg.lvsave-" + std::to_string(c.writer) + "-Qw3rTy";
        const auto stray = folder.Write(name, "partial");
        // Lacks the marker in its name, so it must survive even when it is just as old as the
        // temporary.
        const auto foreign = folder.Write(".other.reg.Qw3rTy", "not ours");
        if (c.old) {
            MakeOld(stray);
            MakeOld(foreign);
        }
        // Opened for every row but locked only where the row asks for it. The descriptor has to
        // stay open across the Replace call, because closing it drops the lock.
        const int holder = ::open(stray.c_str(), O_RDONLY);
        if (c.lockedByALiveSave) {
            ASSERT_EQ(::flock(holder, LOCK_EX), 0);
        }
        // Saves under a different name than the leftover's, so the cleanup has to cover the folder
        // and not just this target's own temporaries.
        ASSERT_EQ(AtomicFile::Replace(folder / "user.reg", "settings"), 0) << c.what;
        ::close(holder);
        EXPECT_EQ(!std::filesystem::exists(stray), c.removed) << c.what;
        EXPECT_TRUE(std::filesystem::exists(foreign)) << c.what;
        EXPECT_EQ(Read(folder / "user.reg"), "settings") << c.what;
    }
}
