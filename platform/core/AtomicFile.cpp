/*
 * Replaces files by filling a locked temporary beside the target and renaming it into place. Each
 * replacement first clears abandoned temporaries from the folder, then sets owner and mode, lets
 * the caller's function write, syncs and renames. The process id in a temporary's name, its lock
 * and its last write time together decide whether a later save may delete it.
 */
#include "platform/core/AtomicFile.h"

#include "platform/core/ShellFolders.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile {
namespace {

std::atomic<RenameFunction> g_rename{&::rename};

// Makes a finished rename survive a crash. Failures are ignored, because the new file is already
// in place. A bare file name has an empty folder, meaning the current one.
void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::filesystem::path Resolved(const std::filesystem::path& target)
{
    char* real = ::realpath(target.c_str(), nullptr);
    // realpath fails for a target that does not exist yet, so a new file keeps the name it was
    // given.
    if (!real)
        return target;
    std::filesystem::path resolved(real);
    std::free(real);
    return resolved;
}

// A stray temporary may still be written by a process that merely paused; past this age without
// a write it is taken for one whose save was cut short.
constexpr time_t kStaleSeconds = 60;

// The process id that a temporary's name carries, or -1 when the name is not one of ours.
pid_t WriterOf(std::string_view name)
{
    if (name.size() < 2 || name[0] != '.')
        return -1;
    // The last marker counts, as the file's own name may contain one.
    const std::size_t marker = name.rfind(TemporaryMarker);
    if (marker == std::string_view::npos || marker == 0)
        return -1;
    std::string_view rest = name.substr(marker + TemporaryMarker.size());
    const std::size_t dash = rest.find('-');
    // For ".a.txt.lvsave-4321-Ab3dEf" the rest is "4321-Ab3dEf": the dash is at 4 and 11 - 4 - 1 =
    // 6 characters follow. At most 9 digits keep the id within an int.
    if (dash == 0 || dash == std::string_view::npos || dash > 9 || rest.size() - dash - 1 != 6)
        return -1;
    pid_t pid = 0;
    for (const char digit : rest.substr(0, dash)) {
        if (digit < '0' || digit > '9')
            return -1;
        pid = pid * 10 + (digit - '0');
    }
    return pid > 0 ? pid : -1;
}

bool WriterGone(pid_t pid)
{
    // Signal 0 only tests for existence; any error other than ESRCH, such as a missing permission,
    // leaves the process counted as alive.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// The mkostemp template of this process's temporary for target, without the folder.
std::string TemporaryNameFor(const std::filesystem::path& target)
{
    return "." + target.filename().string() + std::string(TemporaryMarker) + std::to_string(::getpid()) + "-XXXXXX";
}

} // namespace

bool IsTemporaryName(std::string_view name)
{
    return WriterOf(name) > 0;
}

void RemoveStaleTemporaries(const std::filesystem::path& folder)
{
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!listing)
        return;
    const int folderFd = ::dirfd(listing);
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(listing)) {
        const pid_t writer = WriterOf(entry->d_name);
        if (writer < 0)
            continue;
        // O_NOFOLLOW refuses links, and O_NONBLOCK keeps a pipe of that name from stalling the
        // save.
        const int fd = ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat status {};
        // The lock must be won first, since a running save holds it. The age test also covers an
        // ended writer whose id now belongs to another process.
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && (WriterGone(writer) || now - status.st_mtime > kStaleSeconds))
            ::unlinkat(folderFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(listing);
}

mode_t ModeOf(const std::filesystem::path& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0)
        return status.st_mode & 07777;
    // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

int WriteAll(int fd, const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = ::write(fd, bytes + done, size - done);
        if (count < 0 && errno == EINTR)
            continue;
        // A count of 0 leaves errno unset, so EIO stands in for it.
        if (count <= 0)
            return count < 0 ? errno : EIO;
        done += static_cast<std::size_t>(count);
    }
    return 0;
}

int ReplaceWith(const std::filesystem::path& named, const std::function<bool(int fd)>& fill, mode_t mode,
                const ReplaceOptions& options, std::FILE** openFile)
{
    if (openFile)
        *openFile = nullptr;
    const std::filesystem::path target = options.followLinks ? Resolved(named) : named;
    const std::filesystem::path folder = target.parent_path();
    RemoveStaleTemporaries(folder);
    std::string temporary = (folder / TemporaryNameFor(target)).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    // Held while the file is written, so that another save's clean-up leaves it alone.
    const int lockError = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    if (options.keepOwner) {
        struct stat old {};
        if (::stat(target.c_str(), &old) == 0) {
            [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
        }
    }
    // Follows the change of owner, which can clear the set-user-id and set-group-id bits. The old
    // mode is still readable because the target has not been replaced yet.
    int error = ::fchmod(fd, (mode == KeepMode ? ModeOf(target) : mode) & 07777) == 0 ? 0 : errno;
    // A missing lock matters only to a caller who was promised a locked open file.
    if (!error && options.keepOpen && lockError)
        error = lockError;
    if (!error) {
        // Cleared so that an older error is not reported as the fill's.
        errno = 0;
        if (!fill(fd))
            error = errno ? errno : EIO;
    }
    // A scratch file of the private temporary folder is never read after a crash.
    const bool durable = !IsInPrivateTemporaryFolder(target.string());
    // Synced before the rename; otherwise a crash could leave the target's name on incomplete
    // contents.
    if (!error && durable && ::fsync(fd) != 0)
        error = errno;
    // Without keepOpen the descriptor is gone after this, so the failure branch below closes it
    // only with keepOpen.
    if (!options.keepOpen && ::close(fd) != 0 && !error)
        error = errno;
    if (!error && g_rename.load()(temporary.c_str(), target.c_str()) != 0)
        error = errno ? errno : EIO;
    if (error) {
        ::unlink(temporary.c_str());
        if (options.keepOpen)
            ::close(fd);
        return error;
    }
    if (durable)
        SyncFolder(folder);
    if (options.keepOpen) {
        ::lseek(fd, 0, SEEK_SET);
        // The lock stays with the descriptor inside the stream. Failing to make a stream does not
        // undo the save, so the result is still 0.
        std::FILE* stream = openFile ? ::fdopen(fd, "r+b") : nullptr;
        if (!stream)
            ::close(fd);
        else
            *openFile = stream;
    }
    return 0;
}

int Replace(const std::filesystem::path& target, std::string_view bytes, mode_t mode)
{
    return ReplaceWith(target, [bytes](int fd) {
        const int error = WriteAll(fd, bytes.data(), bytes.size());
        // WriteAll returns its error, while ReplaceWith looks for it in errno.
        errno = error;
        return error == 0;
    }, mode);
}

void SetRenameFunctionForTesting(RenameFunction function)
{
    // Null restores the system's rename.
    g_rename = function ? function : &::rename;
}

} // namespace AtomicFile
