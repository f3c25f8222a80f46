/*
 * Opens files under an advisory lock and replaces them by writing a temporary neighbour and
 * renaming it over the old name. Readers therefore see either the old file or the finished new
 * one. OpenLocked and ReplaceFile both return a locked descriptor that the caller must close, or
 * -1.
 */
#include "src/metadata/FileAccess.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ImageMetaData::FileAccess {

namespace {

// "/a/b.jpg" gives "/a", "/b.jpg" gives "/", and a bare name gives ".".
std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A rename is recorded in the folder, so the folder itself must be synced for it to survive a
// crash.
bool SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

int OpenLocked(const std::string& path, int openFlags, int lockOperation)
{
    const int fd = ::open(path.c_str(), openFlags | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat opened {}, named {};
    // LOCK_NB fails at once instead of waiting. The path is looked up again after locking because
    // a ReplaceFile in between may have put another file there, and the lock would then be on the
    // old one.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || ::flock(fd, lockOperation | LOCK_NB) != 0
        || ::stat(path.c_str(), &named) != 0 || named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int ReplaceFile(const std::string& named, mode_t mode, const std::function<bool(int fd)>& fill)
{
    // Through a symbolic link the file it points to is replaced, not the link.
    std::string path = named;
    if (char* real = ::realpath(named.c_str(), nullptr)) {
        path = real;
        std::free(real);
    }
    struct stat old {};
    const bool existed = ::stat(path.c_str(), &old) == 0;
    // The temporary file lies in the same folder because rename cannot cross file systems:
    // "/p/a.jpg" gives "/p/.a.jpg.XXXXXX".
    std::string pattern = FolderOf(path) + "/." + NameOf(path) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return -1;
    // Keeps the owner where the rights allow it; otherwise the new file is the user's.
    [[maybe_unused]] const int owned = existed ? ::fchown(fd, old.st_uid, old.st_gid) : 0;
    // The order matters: the lock is held before the file appears under its name, and the contents
    // are synced before the rename, so a crash cannot leave the name on half-written data.
    bool written = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && fill(fd) && ::fchmod(fd, mode & 07777) == 0
        && ::fsync(fd) == 0 && ::rename(name.data(), path.c_str()) == 0;
    if (!written) {
        // unlink and close may overwrite errno, which should tell the caller about the step that
        // failed.
        const int savedErrno = errno;
        ::unlink(name.data());
        ::close(fd);
        errno = savedErrno;
        return -1;
    }
    // The result is ignored, as the file has already been replaced by now.
    SyncFolder(FolderOf(path));
    ::lseek(fd, 0, SEEK_SET);
    return fd;
}

bool WriteAll(int fd, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop goes on with the rest; an
        // interrupting signal only repeats the call.
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool SameFile(const std::string& first, const std::string& second)
{
    if (first == second)
        return true;
    struct stat a {}, b {};
    // Device and inode together identify a file, so hard links and symbolic links to it count as
    // the same. Different names of which one does not exist give false.
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev
        && a.st_ino == b.st_ino;
}

} // namespace ImageMetaData::FileAccess
