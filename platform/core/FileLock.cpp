/*
 * Takes and probes flock locks without waiting for them, and ties open stdio streams to the files
 * behind them. OpenLockedFile hands out a stream whose descriptor carries the lock, so closing the
 * stream drops it. The size, identity and overwrite helpers flush the stream first, because fstat
 * and pwrite work below its buffer.
 */
#include "platform/core/FileLock.h"

#include "platform/core/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

BOOL IsFileLockHeld(const CString& path)
{
    const int file = ::open(path.ToUtf8().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (file < 0)
        return FALSE;
    // A flock lock belongs to one open of the file, so this fresh open collides even with a lock
    // held by the same process. Only EWOULDBLOCK counts as held; a free lock is taken here for a
    // moment and dropped by the close.
    const bool held = ::flock(file, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(file);
    return held ? TRUE : FALSE;
}

std::FILE* OpenLockedFile(const std::filesystem::path& path, BOOL forWriting, BOOL exclusive)
{
    const int fd = RegularFile::Open(path.string(), (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat opened {}, named {};
    // The path is compared after the lock is taken: a file renamed over it between open and lock
    // would leave the lock on an inode the path no longer names.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || ::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0
        || ::stat(path.c_str(), &named) != 0 || named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, forWriting ? "r+b" : "rb");
    if (!file)
        ::close(fd);
    return file;
}

LONGLONG GetStreamFileSize(std::FILE* file)
{
    if (!file)
        return -1;
    std::fflush(file);
    struct stat status {};
    if (::fstat(::fileno(file), &status) != 0)
        return -1;
    return static_cast<LONGLONG>(status.st_size);
}

namespace {

FileIdentity IdentityOf(const struct stat& status)
{
    FileIdentity identity;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    identity.size = static_cast<LONGLONG>(status.st_size);
    identity.modifiedSeconds = static_cast<LONGLONG>(status.st_mtim.tv_sec);
    identity.modifiedNanoseconds = static_cast<LONGLONG>(status.st_mtim.tv_nsec);
    return identity;
}

} // namespace

BOOL GetStreamFileIdentity(std::FILE* file, FileIdentity& identity)
{
    if (!file)
        return FALSE;
    std::fflush(file);
    struct stat status {};
    if (::fstat(::fileno(file), &status) != 0)
        return FALSE;
    identity = IdentityOf(status);
    return TRUE;
}

BOOL PathHasFileIdentity(const std::filesystem::path& path, const FileIdentity& identity)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && IdentityOf(status) == identity ? TRUE : FALSE;
}

BOOL FlushToDisk(int fd) { return ::fsync(fd) == 0 ? TRUE : FALSE; }

BOOL OverwriteInPlace(std::FILE* file, LONGLONG offset, const void* data, size_t size)
{
    if (!file || offset < 0 || std::fflush(file) != 0)
        return FALSE;
    const int fd = ::fileno(file);
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // pwrite leaves the file position alone and may write less than asked: with 60 of 100
        // bytes written, the next round writes 40 at offset + 60.
        const ssize_t written = ::pwrite(fd, bytes, size, static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return FALSE;
        bytes += written;
        offset += written;
        size -= static_cast<size_t>(written);
    }
    // Only the data: the size and the places of the file's blocks stay as they were.
    return ::fdatasync(fd) == 0 ? TRUE : FALSE;
}
