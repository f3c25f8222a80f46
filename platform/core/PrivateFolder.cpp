#include "platform/core/PrivateFolder.h"

#include "platform/core/FileSystem.h"
#include "platform/core/LastError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Without a trailing separator, which would make the open follow a link after all.
std::string WithoutTrailingSeparator(std::string native)
{
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    return native;
}

int OpenFolder(const std::string& native)
{
    return ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

} // namespace

BOOL CreatePrivateFolder(LPCTSTR path)
{
    const std::string native = WithoutTrailingSeparator(FileSystem::NativePath(path));
    if (native.empty())
        return LastError::Fail(ERROR_PATH_NOT_FOUND);
    if (::mkdir(native.c_str(), 0700) != 0 && errno != EEXIST)
        return LastError::FailFromErrno();
    // Checked through a descriptor opened without following links, so nothing can be swapped
    // in between the check and its answer.
    const int fd = OpenFolder(native);
    if (fd < 0)
        return LastError::Fail(ERROR_ACCESS_DENIED);
    struct stat st {};
    bool usable = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
    if (usable && (st.st_mode & 077) != 0)
        usable = ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return usable ? TRUE : LastError::Fail(ERROR_ACCESS_DENIED);
}

BOOL FolderLease::Acquire(LPCTSTR folder, BOOL& alone)
{
    Release();
    alone = FALSE;
    m_fd = OpenFolder(WithoutTrailingSeparator(FileSystem::NativePath(folder)));
    if (m_fd < 0)
        return LastError::FailFromErrno();
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        alone = TRUE;
        return TRUE;
    }
    Share();
    return TRUE;
}

void FolderLease::Share()
{
    // A copy that starts meanwhile waits here until the alone holder has shared its hold.
    while (m_fd >= 0 && ::flock(m_fd, LOCK_SH) != 0 && errno == EINTR) {
    }
}

BOOL FolderLease::IsLastHolder()
{
    return m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0 ? TRUE : FALSE;
}

void FolderLease::Release()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}
