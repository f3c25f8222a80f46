#include "platform/core/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile {
namespace {

std::atomic<RenameFunction> g_rename{&::rename};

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
    if (!real)
        return target;
    std::filesystem::path resolved(real);
    std::free(real);
    return resolved;
}

} // namespace

mode_t ModeOf(const std::filesystem::path& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0)
        return status.st_mode & 07777;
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
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    if (options.keepOwner) {
        struct stat old {};
        if (::stat(target.c_str(), &old) == 0) {
            [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
        }
    }
    int error = ::fchmod(fd, (mode == KeepMode ? ModeOf(target) : mode) & 07777) == 0 ? 0 : errno;
    if (!error && options.keepOpen && ::flock(fd, LOCK_EX | LOCK_NB) != 0)
        error = errno;
    if (!error) {
        errno = 0;
        if (!fill(fd))
            error = errno ? errno : EIO;
    }
    if (!error && ::fsync(fd) != 0)
        error = errno;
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
    SyncFolder(folder);
    if (options.keepOpen) {
        ::lseek(fd, 0, SEEK_SET);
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
        errno = error;
        return error == 0;
    }, mode);
}

void SetRenameFunctionForTesting(RenameFunction function)
{
    g_rename = function ? function : &::rename;
}

} // namespace AtomicFile
