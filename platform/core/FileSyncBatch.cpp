#include "platform/core/FileSyncBatch.h"

#include "platform/core/LastError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>

namespace {

// Waits for the file's data; the file systems are committed afterwards, once each.
int WaitForData(int fd)
{
    constexpr unsigned int wait = SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER;
    if (::sync_file_range(fd, 0, 0, wait) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ESPIPE && errno != EOPNOTSUPP)
        return errno;
    return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS ? 0 : errno;
}

} // namespace

void FileSyncBatch::StartWriting(int fd)
{
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void FileSyncBatch::Add(const std::string& path)
{
    m_files.push_back(path);
}

BOOL FileSyncBatch::Finish()
{
    // One open file a file system: one commit there puts every file and rename on the disk.
    std::map<dev_t, int> fileSystems;
    int failure = 0;
    for (const std::string& path : m_files) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        int error = fd < 0 || ::fstat(fd, &st) != 0 ? errno : WaitForData(fd);
        if (!error && fileSystems.emplace(st.st_dev, fd).second)
            continue;
        if (fd >= 0)
            ::close(fd);
        if (error && !failure)
            failure = error;
    }
    for (const auto& [device, fd] : fileSystems) {
        if (::syncfs(fd) != 0 && !failure)
            failure = errno;
        ::close(fd);
    }
    m_files.clear();
    return failure ? LastError::Fail(LastError::FromErrno(failure)) : TRUE;
}
