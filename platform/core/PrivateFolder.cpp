/*
 * Finds, checks and creates folders that belong to the current user alone, and tracks through file
 * locks who is using a folder. Paths lose their trailing separators and are opened without
 * following a final link, and ownership and mode are then read from the descriptor, not from the
 * path again. UsePrivateRuntimeFolder publishes the folder picked by GetPrivateRuntimeFolder in
 * the environment. A FolderLease starts with Acquire, turns a sole hold into a shared one with
 * Share, and ends with Release.
 */
#include "platform/core/PrivateFolder.h"

#include "platform/core/FileSystem.h"
#include "platform/core/LastError.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Without a trailing separator, which would make the open follow a link after all.
std::string WithoutTrailingSeparator(std::string native)
{
    // The size test keeps the root "/" from becoming empty.
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    return native;
}

int OpenFolder(const std::string& native)
{
    return ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Why the folder open at fd may not hold private files; empty when it may.
std::string PrivacyProblem(int fd, const std::string& native)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode))
        return native + " is not a folder";
    if (st.st_uid != ::getuid())
        return native + " belongs to another user";
    // Any group or other bit counts: mode 0750 is refused for its 050, while 0700 passes.
    if ((st.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", unsigned(st.st_mode & 07777));
        return native + " is open to other users (mode " + mode + ")";
    }
    return {};
}

// The temporary root as the private temporary folder takes it: $TMPDIR when it is a folder.
std::string TemporaryRoot()
{
    const char* temporary = std::getenv("TMPDIR");
    struct stat st {};
    return temporary && *temporary == '/' && ::stat(temporary, &st) == 0 && S_ISDIR(st.st_mode) ? temporary : "/tmp";
}

} // namespace

BOOL CheckPrivateFolder(LPCTSTR path, CString* problem)
{
    const std::string native = WithoutTrailingSeparator(FileSystem::NativePath(path));
    std::string why;
    if (native.empty()) {
        why = "no folder named";
    } else if (const int fd = OpenFolder(native); fd >= 0) {
        why = PrivacyProblem(fd, native);
        ::close(fd);
    } else {
        // Saved before lstat, which may overwrite errno.
        const int error = errno;
        struct stat st {};
        if (::lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            why = native + " is a symbolic link";
        else if (error == ENOTDIR)
            why = native + " is not a folder";
        else
            why = native + ": " + std::strerror(error);
    }
    if (why.empty())
        return TRUE;
    if (problem)
        *problem = CString::FromUtf8(why);
    return LastError::Fail(ERROR_ACCESS_DENIED);
}

CString GetPrivateRuntimeFolder(CString* problem)
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
        const CString folder = CString::FromUtf8(runtime);
        // No problem text is requested here, because a folder that fails is passed over for the
        // one under the temporary root.
        if (CheckPrivateFolder(folder))
            return CString::FromUtf8(WithoutTrailingSeparator(runtime));
    }
    const std::string native = TemporaryRoot() + "/lumivault-runtime-" + std::to_string(::getuid());
    // An existing folder is no error yet; CheckPrivateFolder below decides whether it may be used.
    if (::mkdir(native.c_str(), 0700) != 0 && errno != EEXIST) {
        LastError::FailFromErrno();
        if (problem)
            *problem = CString::FromUtf8(native + ": " + std::strerror(errno));
        return CString();
    }
    const CString folder = CString::FromUtf8(native);
    return CheckPrivateFolder(folder, problem) ? folder : CString();
}

BOOL UsePrivateRuntimeFolder(CString* problem)
{
    // The setenv below changes the whole process, so call this before other threads read the
    // environment.
    const CString folder = GetPrivateRuntimeFolder(problem);
    if (folder.IsEmpty())
        return FALSE;
    ::setenv("XDG_RUNTIME_DIR", folder.ToUtf8().c_str(), 1);
    return TRUE;
}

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
    // An existing folder with wider rights is tightened here, where CheckPrivateFolder would
    // refuse it.
    if (usable && (st.st_mode & 077) != 0)
        usable = ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return usable ? TRUE : LastError::Fail(ERROR_ACCESS_DENIED);
}

// TRUE means the folder is held; alone tells whether the hold is exclusive. A sole holder has to
// call Share, because until then other callers wait inside their own Acquire.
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
    // The exclusive lock is granted only when no other lease holds the folder. It then stays
    // exclusive until Share or Release, so newcomers wait.
    return m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0 ? TRUE : FALSE;
}

void FolderLease::Release()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        // Closing gave up the lock; -1 makes a second Release do nothing.
        m_fd = -1;
    }
}
