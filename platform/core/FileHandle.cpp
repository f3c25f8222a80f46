/*
 * Carries Windows-style file handles over POSIX descriptors. CreateFile opens a native path, wraps
 * the descriptor in a FileObject and returns a handle; the other calls look the object up again
 * and hold a reference to it while they work. Reading and writing share one transfer loop, and
 * both pointer calls share one seek, so retries and error mapping sit in one place. Failures
 * return FALSE or a marker value, with the reason in the last error.
 */
#include "platform/core/FileHandle.h"

#include "platform/core/FileSystem.h"
#include "platform/core/KernelObject.h"
#include "platform/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

Kernel::FileObject::~FileObject()
{
    // Releases the attachment while the descriptor is still open; left to the member's own
    // destructor, it would go only after the close.
    attachment.reset();
    if (fd >= 0)
        ::close(fd);
}

namespace {

using Kernel::FileObject;

// Sets the last error itself, so a caller that gets an empty reference just returns its failure
// value.
Kernel::Ref<FileObject> LookupFile(HANDLE handle)
{
    auto file = Kernel::LookupAs<FileObject>(handle);
    if (!file)
        SetLastError(ERROR_INVALID_HANDLE);
    return file;
}

int OpenFlags(DWORD access, DWORD disposition)
{
    int flags = O_CLOEXEC;
    // Asking for neither right still opens for reading: access 0 makes reads true and writes
    // false, which gives O_RDONLY. GENERIC_WRITE alone gives O_WRONLY.
    const bool reads = (access & GENERIC_READ) || !(access & GENERIC_WRITE);
    const bool writes = (access & GENERIC_WRITE) != 0;
    flags |= reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
    switch (disposition) {
    // O_EXCL makes the check for an existing file and its creation one step, so of two programs
    // racing for a name only one succeeds.
    case CREATE_NEW: return flags | O_CREAT | O_EXCL;
    case CREATE_ALWAYS: return flags | O_CREAT | O_TRUNC;
    case OPEN_ALWAYS: return flags | O_CREAT;
    case TRUNCATE_EXISTING: return flags | O_TRUNC;
    case OPEN_EXISTING: return flags;
    default: return -1;
    }
}

// Repeats short transfers until the count is met or nothing more comes. For 10 bytes moved as 6
// and 4, transfer runs with offsets 0 and 6. A read at the end of the file succeeds with a count
// of 0, which is how a caller recognises the end.
template <class Transfer>
BOOL TransferAll(HANDLE handle, DWORD bytes, LPDWORD done, Transfer transfer)
{
    if (done)
        *done = 0;
    auto file = LookupFile(handle);
    if (!file)
        return FALSE;
    if (file->isDirectory)
        return LastError::Fail(ERROR_ACCESS_DENIED);
    DWORD total = 0;
    while (total < bytes) {
        const ssize_t moved = transfer(file->fd, total, bytes - total);
        // A signal that arrives before any byte has moved is no failure; the same offset is tried
        // again.
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved < 0)
            return LastError::FailFromErrno();
        if (moved == 0)
            break; // end of file
        total += static_cast<DWORD>(moved);
    }
    if (done)
        *done = total;
    return TRUE;
}

bool Seek(HANDLE handle, LONGLONG distance, DWORD method, LONGLONG& position)
{
    auto file = LookupFile(handle);
    if (!file)
        return false;
    const int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : method == FILE_END ? SEEK_END : -1;
    if (whence < 0)
        return LastError::Fail(ERROR_INVALID_PARAMETER);
    const off_t result = ::lseek(file->fd, static_cast<off_t>(distance), whence);
    // The method was checked above, so EINVAL is taken to mean a target before the start of the
    // file. The caller's position is written only on success.
    if (result < 0)
        return errno == EINVAL ? LastError::Fail(ERROR_NEGATIVE_SEEK) : LastError::FailFromErrno();
    position = result;
    return true;
}

struct timespec TimeOrOmit(const FILETIME* time)
{
    struct timespec result {};
    // Null and all-ones leave the time as it is, as on Windows.
    if (!time || (time->dwLowDateTime == 0xFFFFFFFFu && time->dwHighDateTime == 0xFFFFFFFFu)) {
        // futimens skips a time marked this way, and SetFileTime reads the mark back to see
        // whether a time was given at all.
        result.tv_nsec = UTIME_OMIT;
        return result;
    }
    return FileSystem::ToTimespec(*time);
}

} // namespace

// Share mode, security attributes and template handle have no effect here. Failure is
// INVALID_HANDLE_VALUE and not null, so callers must compare with that.
HANDLE CreateFile(LPCTSTR path, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD flags, HANDLE)
{
    const std::string native = FileSystem::NativePath(path);
    if (native.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    struct stat st {};
    const bool existed = ::stat(native.c_str(), &st) == 0;
    if (existed && S_ISDIR(st.st_mode)) {
        // A folder opens only with the backup flag, as on Windows, and not with a disposition that
        // would create or replace it.
        if (!(flags & FILE_FLAG_BACKUP_SEMANTICS) || disposition == CREATE_NEW || disposition == CREATE_ALWAYS) {
            SetLastError(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        }
        // Read-only whatever access was asked for, since Linux refuses to open a folder for
        // writing.
        const int fd = ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            LastError::FailFromErrno();
            return INVALID_HANDLE_VALUE;
        }
        return Kernel::ToHandle(new FileObject(fd, native, true));
    }
    const int openFlags = OpenFlags(access, disposition);
    if (openFlags < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // O_DSYNC makes each write wait until its data has reached the storage.
    const int fd = RegularFile::Open(native, openFlags | ((flags & FILE_FLAG_WRITE_THROUGH) ? O_DSYNC : 0));
    if (fd < 0) {
        // errno has to be read before another call can change it. EEXIST comes from the O_EXCL of
        // CREATE_NEW.
        if (errno == EEXIST)
            SetLastError(ERROR_FILE_EXISTS);
        else
            LastError::FailFromErrno();
        return INVALID_HANDLE_VALUE;
    }
    // Windows reports that an existing file was opened or replaced in the last error.
    SetLastError(existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                       : ERROR_SUCCESS);
    return Kernel::ToHandle(new FileObject(fd, native, false));
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED)
{
    // A null buffer is accepted with a count of 0, as the transfer loop then never runs.
    if (!buffer && bytesToRead)
        return LastError::Fail(ERROR_INVALID_PARAMETER);
    return TransferAll(file, bytesToRead, bytesRead, [buffer](int fd, DWORD offset, DWORD count) {
        return ::read(fd, static_cast<char*>(buffer) + offset, count);
    });
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED)
{
    if (!buffer && bytesToWrite)
        return LastError::Fail(ERROR_INVALID_PARAMETER);
    return TransferAll(file, bytesToWrite, bytesWritten, [buffer](int fd, DWORD offset, DWORD count) {
        return ::write(fd, static_cast<const char*>(buffer) + offset, count);
    });
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod)
{
    // With a high half, both parts form one signed 64-bit distance, the low half taken as
    // unsigned: high -1 and low -10 join to 0xFFFFFFFFFFFFFFF6, which is -10. Without it, distance
    // is a signed 32-bit value of its own.
    const LONGLONG move = distanceHigh
        ? static_cast<LONGLONG>((static_cast<ULONGLONG>(static_cast<DWORD>(*distanceHigh)) << 32) | static_cast<DWORD>(distance))
        : static_cast<LONGLONG>(distance);
    LONGLONG position = 0;
    if (!Seek(file, move, moveMethod, position))
        return INVALID_SET_FILE_POINTER;
    if (distanceHigh)
        *distanceHigh = static_cast<LONG>(position >> 32);
    // Position 4294967295 has the low half 0xFFFFFFFF, the same as the failure value; the cleared
    // last error lets a caller tell them apart.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(position);
}

BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPosition, DWORD moveMethod)
{
    LONGLONG position = 0;
    if (!Seek(file, distance.QuadPart, moveMethod, position))
        return FALSE;
    if (newPosition)
        newPosition->QuadPart = position;
    return TRUE;
}

BOOL SetEndOfFile(HANDLE handle)
{
    auto file = LookupFile(handle);
    if (!file)
        return FALSE;
    // Seeking by 0 only asks for the position. If it lies past the end, ftruncate lengthens the
    // file with zero bytes.
    const off_t position = ::lseek(file->fd, 0, SEEK_CUR);
    if (position < 0 || ::ftruncate(file->fd, position) != 0)
        return LastError::FailFromErrno();
    return TRUE;
}

BOOL GetFileSizeEx(HANDLE handle, PLARGE_INTEGER size)
{
    auto file = LookupFile(handle);
    struct stat st {};
    // For a bad handle the last error is already set, so only a null size sets its own.
    if (!file || !size)
        return file ? LastError::Fail(ERROR_INVALID_PARAMETER) : FALSE;
    if (::fstat(file->fd, &st) != 0)
        return LastError::FailFromErrno();
    size->QuadPart = S_ISDIR(st.st_mode) ? 0 : st.st_size;
    return TRUE;
}

DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh)
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size))
        return INVALID_FILE_SIZE;
    if (sizeHigh)
        *sizeHigh = static_cast<DWORD>(size.HighPart);
    // Cleared for the same reason as in SetFilePointer, as a low half can equal INVALID_FILE_SIZE.
    // A size of 5368709120 comes back as high 1 and low 1073741824.
    SetLastError(ERROR_SUCCESS);
    return size.LowPart;
}

BOOL FlushFileBuffers(HANDLE handle)
{
    auto file = LookupFile(handle);
    if (!file)
        return FALSE;
    return ::fsync(file->fd) == 0 ? TRUE : LastError::FailFromErrno();
}

BOOL GetFileTime(HANDLE handle, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite)
{
    auto file = LookupFile(handle);
    if (!file)
        return FALSE;
    struct statx stx {};
    // AT_EMPTY_PATH makes statx describe the descriptor itself; fstat would not do, as struct stat
    // has no birth time.
    if (::statx(file->fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &stx) != 0)
        return LastError::FailFromErrno();
    using FileSystem::ToFileTime;
    // The birth time where the file system keeps one, else the last write.
    if (creation)
        *creation = ToFileTime((stx.stx_mask & STATX_BTIME) ? stx.stx_btime : stx.stx_mtime);
    if (lastAccess)
        *lastAccess = ToFileTime(stx.stx_atime);
    if (lastWrite)
        *lastWrite = ToFileTime(stx.stx_mtime);
    return TRUE;
}

BOOL SetFileTime(HANDLE handle, const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite)
{
    auto file = LookupFile(handle);
    if (!file)
        return FALSE;
    // futimens expects the access time first and the write time second.
    const struct timespec times[2] = {TimeOrOmit(lastAccess), TimeOrOmit(lastWrite)};
    if ((times[0].tv_nsec != UTIME_OMIT || times[1].tv_nsec != UTIME_OMIT) && ::futimens(file->fd, times) != 0)
        return LastError::FailFromErrno();
    // Linux has no call that sets the birth time, so asking for one fails, but only after the
    // other two times have been applied.
    if (TimeOrOmit(creation).tv_nsec != UTIME_OMIT)
        return LastError::Fail(ERROR_NOT_SUPPORTED);
    return TRUE;
}
