/*
 * Opens a file without waiting, then checks through the descriptor that it is a regular one.
 * OpenStream and ReadStart both go through Open, so they share its refusals and its errno values.
 */
#include "platform/core/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

int Open(const std::string& native, int flags, mode_t mode)
{
    int fd;
    do {
        fd = ::open(native.c_str(), flags | O_NONBLOCK | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A write-only open of a pipe that no one reads fails before there is anything to check.
        if (errno == ENXIO)
            errno = EINVAL;
        return -1;
    }
    struct stat info {};
    // The type is read from the open descriptor, not the path, so the answer is about the very
    // file that was opened.
    int refused = 0;
    if (::fstat(fd, &info) != 0)
        refused = errno;
    else if (S_ISDIR(info.st_mode))
        refused = EISDIR;
    else if (!S_ISREG(info.st_mode))
        refused = EINVAL;
    else if ((flags & O_NONBLOCK) == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        refused = errno;
    if (refused != 0) {
        ::close(fd);
        // Set after the close, which may itself change errno.
        errno = refused;
        return -1;
    }
    return fd;
}

std::FILE* OpenStream(const std::string& native, const char* mode)
{
    if (mode == nullptr || *mode == 0)
        return nullptr;
    const bool update = std::strchr(mode, '+') != nullptr;
    int flags = O_CLOEXEC;
    switch (mode[0]) {
    case 'r':
        flags |= update ? O_RDWR : O_RDONLY;
        break;
    case 'w':
        flags |= (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
        break;
    case 'a':
        flags |= (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
        break;
    default:
        errno = EINVAL;
        return nullptr;
    }
    const int fd = Open(native, flags);
    if (fd < 0)
        return nullptr;
    // On success the stream owns the descriptor, and fclose closes it; on failure it is still ours
    // to close.
    std::FILE* file = ::fdopen(fd, mode);
    if (file == nullptr)
        ::close(fd);
    return file;
}

bool ReadStart(const std::string& native, std::size_t limit, std::string& bytes)
{
    bytes.clear();
    const int fd = Open(native, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Sized to the limit first and cut to what arrived: a 30-byte file with a limit of 100 leaves
    // 30 bytes. After a read error the bytes read so far stay, though the result is false.
    bytes.resize(limit);
    std::size_t done = 0;
    bool failed = false;
    while (done < limit) {
        const ssize_t got = ::read(fd, bytes.data() + done, limit - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            failed = true;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(done);
    return !failed;
}

} // namespace RegularFile
