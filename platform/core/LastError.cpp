/*
 * Keeps one last-error code per thread and translates errno values into the Win32 codes stored
 * there. A failing BOOL function can end with "return Fail(code)" or "return FailFromErrno()",
 * which store the code and yield FALSE in one step.
 */
#include "platform/core/LastError.h"

#include <cerrno>

namespace {
thread_local DWORD t_lastError = ERROR_SUCCESS;
}

DWORD GetLastError()
{
    // Reading does not clear the code; it stays until this thread stores another.
    return t_lastError;
}

void SetLastError(DWORD code)
{
    t_lastError = code;
}

namespace LastError {

DWORD FromErrno(int error)
{
    switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EFBIG: return ERROR_FILE_INVALID;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ELOOP: return ERROR_CANT_RESOLVE_FILENAME;
    case EBUSY:
    case ETXTBSY: return ERROR_BUSY;
    // On Linux EWOULDBLOCK equals EAGAIN, so it lands here too, and a separate label for it would
    // not compile.
    case EAGAIN: return ERROR_LOCK_VIOLATION;
    case ENOTSUP: return ERROR_NOT_SUPPORTED;
    case ETIMEDOUT: return ERROR_TIMEOUT;
    case EPIPE: return ERROR_BROKEN_PIPE;
    case ENODEV:
    case ENXIO: return ERROR_NOT_READY;
    case ESPIPE: return ERROR_SEEK;
    default: return ERROR_INVALID_FUNCTION;
    }
}

BOOL FailFromErrno()
{
    // errno must still be the failed call's, so make no other call that may change it first.
    t_lastError = FromErrno(errno);
    return FALSE;
}

BOOL Fail(DWORD code)
{
    t_lastError = code;
    return FALSE;
}

} // namespace LastError
