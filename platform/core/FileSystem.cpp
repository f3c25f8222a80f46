/*
 * Carries out Win32 file calls with POSIX and Linux system calls. Paths come in as UTF-16 and
 * become UTF-8 through NativePath, and errno values are translated by LastError. Status flows from
 * ReadInfo into FillData, which serves both GetFileAttributesEx and the CFileFind listing.
 * CopyNative builds a copy in a temporary file and PlaceFile puts it in place; moves use PlaceFile
 * too and fall back to copy and unlink across file systems. CFileFind gathers its whole listing in
 * FindFile, and FindNextFile must then be called before the getters have an entry to report.
 */
#include "platform/core/FileSystem.h"

#include "platform/core/FileSyncBatch.h"
#include "platform/core/ShellFolders.h"

#include "platform/core/Unicode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

namespace FileSystem {

// A null path becomes an empty string, so callers need only the one test for empty to refuse both.
std::string NativePath(LPCTSTR path)
{
    if (!path)
        return {};
    return Unicode::Utf16ToUtf8(path);
}

CString FromNative(const std::string& path)
{
    return CString(Unicode::Utf8ToUtf16(path));
}

FILETIME ToFileTime(const struct timespec& time)
{
    // 100 ns intervals between 1601-01-01 and 1970-01-01.
    constexpr long long kEpochDifference = 116444736000000000LL;
    // One second after 1970 gives 10000000 + 116444736000000000 = 116444736010000000 intervals,
    // split below into two 32-bit halves. Nanoseconds under 100 are dropped. A time before 1601
    // comes out negative and is held at 0, since the cast to unsigned would turn it into a date
    // far in the future.
    const long long value = static_cast<long long>(time.tv_sec) * 10000000LL + time.tv_nsec / 100 + kEpochDifference;
    const auto unsignedValue = static_cast<ULONGLONG>(std::max(value, 0LL));
    return FILETIME{static_cast<DWORD>(unsignedValue), static_cast<DWORD>(unsignedValue >> 32)};
}

FILETIME ToFileTime(const struct statx_timestamp& time)
{
    struct timespec value {};
    value.tv_sec = static_cast<time_t>(time.tv_sec);
    value.tv_nsec = static_cast<long>(time.tv_nsec);
    return ToFileTime(value);
}

struct timespec ToTimespec(const FILETIME& time)
{
    constexpr long long kEpochDifference = 116444736000000000LL;
    const auto value = static_cast<long long>((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime)
        - kEpochDifference;
    struct timespec result {};
    result.tv_sec = static_cast<time_t>(value / 10000000LL);
    long long rest = value % 10000000LL;
    // Division rounds toward zero, but tv_nsec must not be negative. One interval before 1970 is
    // value -1: tv_sec 0 and rest -1 become tv_sec -1 and rest 9999999, which is 999999900 ns.
    if (rest < 0) {
        rest += 10000000LL;
        --result.tv_sec;
    }
    result.tv_nsec = static_cast<long>(rest * 100);
    return result;
}

// Matches the whole name, case included. The pattern *.* is taken as "everything", so it also
// accepts names without a dot.
bool MatchesPattern(std::u16string_view pattern, std::u16string_view name)
{
    if (pattern == u"*.*")
        return true;
    // Greedy matching with one back-track point: linear in practice, never exponential.
    size_t p = 0, n = 0, starP = std::u16string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u16string_view::npos) {
            // On a mismatch the last star swallows one more character and matching resumes just
            // after it. With *.jpg and a.b.jpg, the first dot matches but b is not j, so p returns
            // to 1 and n to 2; the star then takes b as well and .jpg matches the rest.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

// The result tells success from failure: the length without the terminator when the text was
// copied, the length with it when the buffer is missing or too small. Five characters need
// bufferLength 6 and return 5; with bufferLength 5 nothing is written and 6 comes back.
DWORD CopyToBuffer(std::u16string_view text, LPTSTR buffer, DWORD bufferLength)
{
    if (!buffer || bufferLength <= text.size())
        return static_cast<DWORD>(text.size() + 1);
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = 0;
    return static_cast<DWORD>(text.size());
}

// Works on the text alone: /a/b gives /a, /a gives /, and a bare name gives the current folder, so
// the result can always be used as a folder to create files in.
std::string ParentOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Resolves every link, so the path has to exist; otherwise the result is empty. realpath allocates
// its answer with malloc, hence std::free as the deleter.
CString RealPath(LPCTSTR path)
{
    const std::string native = NativePath(path);
    if (native.empty())
        return CString();
    std::unique_ptr<char, void (*)(void*)> resolved(::realpath(native.c_str(), nullptr), std::free);
    return resolved ? FromNative(resolved.get()) : CString();
}

} // namespace FileSystem

namespace {

using FileSystem::NativePath;

// Status of one path: stx describes a link's target while isLink remembers that the path itself
// was a link, so both facts reach AttributesOf.
struct FileInfo {
    struct statx stx {};
    bool isLink = false;
};

// Reads a path's status; a symbolic link reports its target, or itself when dangling.
bool ReadInfo(int folder, const std::string& path, FileInfo& info)
{
    struct statx own {};
    if (statx(folder, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &own) != 0)
        return false;
    info.isLink = S_ISLNK(own.stx_mode);
    // Falling back to the link's own status keeps a dangling link visible to listings and
    // attribute calls instead of reporting it as missing.
    if (!info.isLink || statx(folder, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info.stx) != 0)
        info.stx = own;
    return true;
}

bool IsSpecialFile(mode_t mode)
{
    return S_ISFIFO(mode) || S_ISSOCK(mode) || S_ISCHR(mode) || S_ISBLK(mode);
}

DWORD AttributesOf(const FileInfo& info, const std::string& name)
{
    DWORD attributes = 0;
    if (S_ISDIR(info.stx.stx_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    // Read-only mirrors the owner's write bit, not whether this process may write;
    // SetFileAttributes changes the same bit, so the two agree.
    if (!(info.stx.stx_mode & S_IWUSR))
        attributes |= FILE_ATTRIBUTE_READONLY;
    // A leading dot marks a hidden name, as in .cache. The size test leaves out the folder entry
    // "." and the last test leaves out "..".
    if (name.size() > 1 && name[0] == '.' && name != "..")
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    if (info.isLink)
        attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    if (!S_ISDIR(info.stx.stx_mode) && !S_ISREG(info.stx.stx_mode) && !info.isLink)
        attributes |= FILE_ATTRIBUTE_DEVICE;
    // FILE_ATTRIBUTE_NORMAL stands only for "no other attribute" and is never combined with one.
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

void FillData(const FileInfo& info, const std::string& name, WIN32_FILE_ATTRIBUTE_DATA& data)
{
    data.dwFileAttributes = AttributesOf(info, name);
    // The birth time where the file system keeps one, else the last write.
    const bool hasBirth = (info.stx.stx_mask & STATX_BTIME) != 0;
    data.ftCreationTime = FileSystem::ToFileTime(hasBirth ? info.stx.stx_btime : info.stx.stx_mtime);
    data.ftLastAccessTime = FileSystem::ToFileTime(info.stx.stx_atime);
    data.ftLastWriteTime = FileSystem::ToFileTime(info.stx.stx_mtime);
    // Folders report size 0 rather than the size the file system keeps for the folder itself.
    const ULONGLONG size = S_ISDIR(info.stx.stx_mode) ? 0 : info.stx.stx_size;
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size);
}

// Owns one descriptor and closes it on every way out. It cannot be copied, since two owners would
// close the same number twice, the second time perhaps hitting a file opened in between.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() { if (m_fd >= 0) ::close(m_fd); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }
    int Release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

bool WriteAll(int fd, const char* data, size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        // length is above 0 here, so a write of 0 bytes means no progress; it counts as failure
        // because retrying could loop forever.
        if (written <= 0)
            return false;
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

// Copies in the kernel where the file systems allow it, so nothing passes through the program;
// handled stays false, with nothing written, when the plain copy has to do it instead.
bool CopyInKernel(int from, int to, bool& handled)
{
    handled = false;
    for (bool started = false;; started = true) {
        // The null offsets make the kernel use and advance the descriptors' own positions, so each
        // round goes on where the last one stopped. One call asks for at most 1 GiB, and a return
        // of 0 after the start marks the end of the source.
        const ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
        if (copied < 0 && errno == EINTR)
            continue;
        // Files whose size the kernel does not know (and file systems without it) copy none at
        // the start: the plain copy reads them.
        if (!started && (copied == 0 || (copied < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS
                                                        || errno == EOPNOTSUPP || errno == EBADF))))
            return false;
        handled = true;
        if (copied <= 0)
            return copied == 0;
    }
}

bool CopyContents(int from, int to)
{
    bool handled = false;
    const bool copied = CopyInKernel(from, to, handled);
    // The plain loop below may run only when the kernel copy wrote nothing, as both descriptors
    // then still stand at their start. After a partial kernel copy its result is final.
    if (handled)
        return copied;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (!WriteAll(to, buffer, static_cast<size_t>(got)))
            return false;
    }
}

// Moves a complete file into place; without replacing, an existing target makes it fail.
bool PlaceFile(const std::string& from, const std::string& to, bool replace)
{
    // rename swaps the target in one step, so others opening the path find either the old file or
    // the complete new one.
    if (replace)
        return ::rename(from.c_str(), to.c_str()) == 0;
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Only these two errors mean that the no-replace flag is unsupported. Others, such as EEXIST
    // or EXDEV, are the real answer and stay in errno for the caller to translate.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the no-replace rename: a hard link fails just as atomically.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

// Why an existing target may not be replaced, or 0 when it may (or does not exist).
DWORD TargetRefusal(const std::string& target, const struct stat& source, bool failIfExists)
{
    struct stat st {};
    // lstat looks at the target's own name: a link there counts as an existing target and is
    // judged as a link, not as the file it leads to.
    if (lstat(target.c_str(), &st) != 0)
        return 0;
    if (failIfExists)
        return ERROR_FILE_EXISTS;
    if (S_ISDIR(st.st_mode))
        return ERROR_ACCESS_DENIED;
    // Same device and inode means that source and target are one file. CopyNative passes the
    // refusal on, while MoveFileEx lets this one case through to rename.
    if (st.st_dev == source.st_dev && st.st_ino == source.st_ino)
        return ERROR_SHARING_VIOLATION;
    // rename needs write permission on the folder and not on the file, so without this test a
    // read-only target would be replaced silently.
    if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))
        return ERROR_ACCESS_DENIED;
    return 0;
}

// With a batch, a new target is waited for with the rest of the batch; a file that replaces
// another is on the disk before it does, so a crash cannot leave neither. Scratch copies in the
// private temporary folder are not waited for: no run after a crash uses them.
BOOL CopyNative(const std::string& source, const std::string& target, bool failIfExists, FileSyncBatch* batch)
{
    if (source.empty() || target.empty())
        return LastError::Fail(ERROR_PATH_NOT_FOUND);
    FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (in.Get() < 0 || fstat(in.Get(), &st) != 0)
        return LastError::FailFromErrno();
    // Only regular files are copied. The descriptor already open is what gets tested, so the
    // answer holds for the very file that is read below.
    if (!S_ISREG(st.st_mode))
        return LastError::Fail(ERROR_ACCESS_DENIED);
    if (const DWORD refusal = TargetRefusal(target, st, failIfExists))
        return LastError::Fail(refusal);

    struct stat existing {};
    // Must be asked before the copy is put in place, since afterwards the target exists in either
    // case.
    const bool deferred = batch != nullptr && lstat(target.c_str(), &existing) != 0;

    // The temporary file sits in the target's own folder so that the final rename stays within one
    // file system; a rename across two fails with EXDEV. Until then the target name never shows a
    // half-written copy.
    std::string temporary = FileSystem::ParentOf(target) + "/.lumivault-copy-XXXXXX";
    FileDescriptor out(mkostemp(temporary.data(), O_CLOEXEC));
    if (out.Get() < 0)
        return LastError::FailFromErrno();
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    // mkostemp makes the file readable by its owner only, so the source's permission bits are
    // applied by hand. The times are set last because writing the contents would move the
    // modification time again.
    bool written = CopyContents(in.Get(), out.Get()) && fchmod(out.Get(), st.st_mode & 07777) == 0
        && futimens(out.Get(), times) == 0;
    if (written && deferred)
        FileSyncBatch::StartWriting(out.Get());
    else if (written && !IsInPrivateTemporaryFolder(target))
        written = fsync(out.Get()) == 0;
    // Closed by hand because close can still report a failed write, which the destructor would
    // swallow. Release empties the wrapper first, so the descriptor is not closed a second time.
    const int closed = ::close(out.Release());
    if (!written || closed != 0 || !PlaceFile(temporary, target, !failIfExists)) {
        const DWORD error = errno == EEXIST ? ERROR_FILE_EXISTS : LastError::FromErrno(errno);
        ::unlink(temporary.c_str());
        return LastError::Fail(error);
    }
    // Added only now, under its final name, because the batch opens its files by path in Finish.
    if (deferred)
        batch->Add(target);
    return TRUE;
}

} // namespace

DWORD GetFileAttributes(LPCTSTR path)
{
    const std::string native = NativePath(path);
    FileInfo info;
    if (native.empty() || !ReadInfo(AT_FDCWD, native, info)) {
        LastError::FailFromErrno();
        if (native.empty())
            SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    return AttributesOf(info, FileSystem::NameOf(native));
}

BOOL SetFileAttributes(LPCTSTR path, DWORD attributes)
{
    const std::string native = NativePath(path);
    struct stat st {};
    if (native.empty() || ::stat(native.c_str(), &st) != 0)
        return native.empty() ? LastError::Fail(ERROR_PATH_NOT_FOUND) : LastError::FailFromErrno();
    // Only the read-only attribute is acted on. Setting it takes write permission from everyone,
    // 0664 to 0444; clearing it gives it back to the owner alone, 0444 to 0644, since the earlier
    // group and other bits are not remembered.
    mode_t mode = st.st_mode & 07777;
    if (attributes & FILE_ATTRIBUTE_READONLY)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else if (!(mode & S_IWUSR))
        mode |= S_IWUSR;
    // An unchanged mode skips chmod, so a caller who does not own the file can still ask for the
    // state it already has.
    if (mode != (st.st_mode & 07777) && ::chmod(native.c_str(), mode) != 0)
        return LastError::FailFromErrno();
    return TRUE;
}

BOOL GetFileAttributesEx(LPCTSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID information)
{
    if (level != GetFileExInfoStandard || !information)
        return LastError::Fail(ERROR_INVALID_PARAMETER);
    const std::string native = NativePath(path);
    FileInfo info;
    if (native.empty())
        return LastError::Fail(ERROR_PATH_NOT_FOUND);
    if (!ReadInfo(AT_FDCWD, native, info))
        return LastError::FailFromErrno();
    FillData(info, FileSystem::NameOf(native), *static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(information));
    return TRUE;
}

BOOL CopyFile(LPCTSTR source, LPCTSTR target, BOOL failIfExists)
{
    return CopyNative(NativePath(source), NativePath(target), failIfExists != FALSE, nullptr);
}

BOOL CopyFileInBatch(LPCTSTR source, LPCTSTR target, BOOL failIfExists, FileSyncBatch& batch)
{
    return CopyNative(NativePath(source), NativePath(target), failIfExists != FALSE, &batch);
}

BOOL CreateHardLink(LPCTSTR newFile, LPCTSTR existingFile, LPSECURITY_ATTRIBUTES)
{
    const std::string to = NativePath(newFile);
    const std::string from = NativePath(existingFile);
    if (from.empty() || to.empty())
        return LastError::Fail(ERROR_PATH_NOT_FOUND);
    // A link named by the existing path is not followed: the new name is one for the link itself.
    if (linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) != 0)
        return LastError::FailFromErrno();
    return TRUE;
}

BOOL MoveFile(LPCTSTR source, LPCTSTR target)
{
    return MoveFileEx(source, target, MOVEFILE_COPY_ALLOWED);
}

// Tries a plain rename first, which also moves folders and links. Only EXDEV leads on to the copy,
// and only for a regular file with MOVEFILE_COPY_ALLOWED; the copy is complete and in place before
// the source is removed.
BOOL MoveFileEx(LPCTSTR source, LPCTSTR target, DWORD flags)
{
    const std::string from = NativePath(source);
    const std::string to = NativePath(target);
    const bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
    struct stat st {};
    if (from.empty() || to.empty())
        return LastError::Fail(ERROR_PATH_NOT_FOUND);
    if (lstat(from.c_str(), &st) != 0)
        return LastError::FailFromErrno();
    if (replace && S_ISREG(st.st_mode)) {
        // The sharing violation means that both paths name one file, which a copy must refuse but
        // rename accepts, so moving a file onto itself succeeds.
        if (const DWORD refusal = TargetRefusal(to, st, false); refusal && refusal != ERROR_SHARING_VIOLATION)
            return LastError::Fail(refusal);
    }
    if (PlaceFile(from, to, replace))
        return TRUE;
    // ENOTEMPTY comes from renaming a folder onto one that still has entries, and is reported as
    // an existing target too.
    if (errno == EEXIST || errno == ENOTEMPTY)
        return LastError::Fail(ERROR_ALREADY_EXISTS);
    if (errno != EXDEV)
        return LastError::FailFromErrno();
    if (!(flags & MOVEFILE_COPY_ALLOWED) || !S_ISREG(st.st_mode))
        return LastError::Fail(ERROR_NOT_SAME_DEVICE);
    if (!CopyNative(from, to, !replace, nullptr))
        return FALSE;
    if (::unlink(from.c_str()) != 0) {
        // A move that cannot remove its source is undone rather than left as a copy.
        const DWORD error = LastError::FromErrno(errno);
        ::unlink(to.c_str());
        return LastError::Fail(error);
    }
    return TRUE;
}

// The native form and own status (links not followed) of a path; false with the last error set.
static bool LinkStatus(LPCTSTR path, std::string& native, struct stat& st)
{
    native = NativePath(path);
    if (native.empty())
        return LastError::Fail(ERROR_PATH_NOT_FOUND);
    // FailFromErrno serves as the false half of the test: it runs only when lstat failed and
    // records why.
    return lstat(native.c_str(), &st) == 0 || LastError::FailFromErrno();
}

BOOL DeleteFile(LPCTSTR path)
{
    std::string native;
    struct stat st {};
    if (!LinkStatus(path, native, st))
        return FALSE;
    // unlink would remove a read-only file, as it asks only for rights on the folder, so the
    // refusal is made here. A link is judged by its own status: it is removed even when it leads
    // to a folder or a read-only file.
    if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)))
        return LastError::Fail(ERROR_ACCESS_DENIED);
    return ::unlink(native.c_str()) == 0 ? TRUE : LastError::FailFromErrno();
}

BOOL CreateDirectory(LPCTSTR path, LPSECURITY_ATTRIBUTES)
{
    const std::string native = NativePath(path);
    if (native.empty())
        return LastError::Fail(ERROR_PATH_NOT_FOUND);
    if (::mkdir(native.c_str(), 0777) == 0)
        return TRUE;
    // ENOENT here means that the parent folder is missing, as only the last part of the path is
    // created. The mode 0777 is narrowed by the process's umask.
    return errno == ENOENT ? LastError::Fail(ERROR_PATH_NOT_FOUND) : LastError::FailFromErrno();
}

BOOL RemoveDirectory(LPCTSTR path)
{
    std::string native;
    struct stat st {};
    if (!LinkStatus(path, native, st))
        return FALSE;
    // A link to a folder is removed as the link, never through it.
    if (S_ISLNK(st.st_mode)) {
        struct stat target {};
        if (::stat(native.c_str(), &target) != 0 || !S_ISDIR(target.st_mode))
            return LastError::Fail(ERROR_DIRECTORY);
        return ::unlink(native.c_str()) == 0 ? TRUE : LastError::FailFromErrno();
    }
    if (!S_ISDIR(st.st_mode))
        return LastError::Fail(ERROR_DIRECTORY);
    return ::rmdir(native.c_str()) == 0 ? TRUE : LastError::FailFromErrno();
}

// Creates the folder and each missing parent. The path must be absolute, and the code returned is
// also set as the last error. An existing folder yields ERROR_ALREADY_EXISTS, so callers that only
// need it to exist must accept that value too.
int SHCreateDirectoryEx(HWND, LPCTSTR path, LPSECURITY_ATTRIBUTES)
{
    const std::string native = NativePath(path);
    if (native.empty() || native[0] != '/') {
        SetLastError(ERROR_BAD_PATHNAME);
        return ERROR_BAD_PATHNAME;
    }
    const std::string normal = std::filesystem::path(native).lexically_normal().string();
    struct stat st {};
    if (::stat(normal.c_str(), &st) == 0) {
        const int code = S_ISDIR(st.st_mode) ? ERROR_ALREADY_EXISTS : ERROR_FILE_EXISTS;
        SetLastError(static_cast<DWORD>(code));
        return code;
    }
    // Starts past the root slash and grows the prefix one part at a time: /a/b/c makes /a, then
    // /a/b, and finally, when no slash is left and end is npos, the whole path.
    for (size_t end = normal.find('/', 1);; end = normal.find('/', end + 1)) {
        const std::string prefix = normal.substr(0, end);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0777) != 0) {
            if (errno != EEXIST) {
                const int code = static_cast<int>(LastError::FromErrno(errno));
                SetLastError(static_cast<DWORD>(code));
                return code;
            }
            // EEXIST is fine for a folder, whether it was there before or another process has just
            // made it, but a file in the way ends the walk.
            if (::stat(prefix.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
                SetLastError(ERROR_PATH_NOT_FOUND);
                return ERROR_PATH_NOT_FOUND;
            }
        }
        if (end == std::string::npos)
            break;
    }
    SetLastError(ERROR_SUCCESS);
    return ERROR_SUCCESS;
}

// Works on the text, apart from asking for the current folder: . and .. are folded without
// following links, and the path need not exist.
static std::u16string FullForm(const std::string& native)
{
    std::filesystem::path path(native);
    if (path.is_relative()) {
        std::error_code error;
        path = std::filesystem::current_path(error) / path;
    }
    return Unicode::Utf8ToUtf16(path.lexically_normal().string());
}

DWORD GetFullPathName(LPCTSTR path, DWORD bufferLength, LPTSTR buffer, LPTSTR* filePart)
{
    const std::string native = NativePath(path);
    if (native.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::u16string full = FullForm(native);
    const DWORD result = FileSystem::CopyToBuffer(full, buffer, bufferLength);
    // The two are equal only when the text was copied, so filePart is left untouched if the buffer
    // was too small. For /a/b.txt the last slash is at 2 and filePart points at buffer + 3; a path
    // ending in a slash has no file part and gives null.
    if (filePart && result == full.size()) {
        const size_t slash = full.find_last_of(u'/');
        *filePart = slash + 1 < full.size() ? buffer + slash + 1 : nullptr;
    }
    return result;
}

DWORD GetLongPathName(LPCTSTR path, LPTSTR buffer, DWORD bufferLength)
{
    const std::string native = NativePath(path);
    struct stat st {};
    // Unlike GetFullPathName this wants the path to exist. lstat is enough for that, so a dangling
    // link passes.
    if (native.empty() || lstat(native.c_str(), &st) != 0) {
        native.empty() ? SetLastError(ERROR_PATH_NOT_FOUND) : void(LastError::FailFromErrno());
        return 0;
    }
    return FileSystem::CopyToBuffer(FullForm(native), buffer, bufferLength);
}

BOOL PathFileExists(LPCTSTR path)
{
    // Goes through ReadInfo and therefore also answers TRUE for a folder or a dangling link.
    return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

CString GetProgramFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? CString() : FileSystem::FromNative(program.parent_path().string());
}

// Creating an entry in a folder takes both write and search permission, hence W_OK with X_OK.
BOOL CanWriteFolder(LPCTSTR path)
{
    const std::string native = NativePath(path);
    struct stat st {};
    return !native.empty() && ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
                   ::access(native.c_str(), W_OK | X_OK) == 0
               ? TRUE
               : FALSE;
}

// Links are followed, so a link and its target, or two hard links, count as the same file. If
// either path cannot be read the answer is FALSE.
BOOL IsSameFile(LPCTSTR first, LPCTSTR second)
{
    struct stat a {}, b {};
    const std::string one = NativePath(first), two = NativePath(second);
    if (one.empty() || two.empty() || ::stat(one.c_str(), &a) != 0 || ::stat(two.c_str(), &b) != 0)
        return FALSE;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

BOOL GetFileIdentity(LPCTSTR path, ULONGLONG& device, ULONGLONG& inode)
{
    struct stat info {};
    const std::string native = NativePath(path);
    if (native.empty() || ::stat(native.c_str(), &info) != 0)
        return FALSE;
    device = static_cast<ULONGLONG>(info.st_dev);
    inode = static_cast<ULONGLONG>(info.st_ino);
    return TRUE;
}

BOOL CFileFind::FindFile(LPCTSTR name, DWORD)
{
    Close();
    const std::u16string request = name && *name ? std::u16string(name) : std::u16string(u"*.*");
    const size_t slash = request.find_last_of(u'/');
    m_root = slash == std::u16string::npos ? std::u16string() : request.substr(0, slash + 1);
    const std::u16string pattern = slash == std::u16string::npos ? request : request.substr(slash + 1);
    const std::string folder = m_root.empty() ? std::string(".") : Unicode::Utf16ToUtf8(m_root);

    // Without a wildcard the one name is looked up directly and the folder is not read. An empty
    // pattern, from a path ending in a slash, finds nothing.
    if (pattern.find_first_of(u"*?") == std::u16string::npos) {
        FileInfo info;
        const std::string path = Unicode::Utf16ToUtf8(m_root + pattern);
        if (!pattern.empty() && ReadInfo(AT_FDCWD, path, info)) {
            m_entries.push_back({pattern, {}});
            FillData(info, Unicode::Utf16ToUtf8(pattern), m_entries.back().data);
        }
    } else if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::u16string entryName = Unicode::Utf8ToUtf16(entry->d_name);
            FileInfo info;
            // The status is read relative to the open folder. An entry deleted since readdir
            // returned it fails here and is left out.
            if (!FileSystem::MatchesPattern(pattern, entryName) || !ReadInfo(dirfd(dir), entry->d_name, info))
                continue;
            // A listing feeds imports, catalogues and copies, each of which would open what it
            // lists: pipes, sockets and devices are no one's photos or records.
            if (IsSpecialFile(info.stx.stx_mode))
                continue;
            m_entries.push_back({entryName, {}});
            FillData(info, entry->d_name, m_entries.back().data);
        }
        ::closedir(dir);
        // readdir promises no order, so the entries are sorted: "." and ".." first, the rest by
        // UTF-16 code unit, which puts Z before a.
        const auto rank = [](const std::u16string& n) { return n == u"." ? 0 : n == u".." ? 1 : 2; };
        std::sort(m_entries.begin(), m_entries.end(), [&](const Entry& a, const Entry& b) {
            return rank(a.name) != rank(b.name) ? rank(a.name) < rank(b.name) : a.name < b.name;
        });
    }
    if (m_entries.empty())
        return LastError::Fail(ERROR_FILE_NOT_FOUND);
    return TRUE;
}

// Makes the next entry current and tells whether more follow, so FALSE also comes with the last
// valid entry. With three entries the calls give TRUE, TRUE, FALSE, and the third is still to be
// handled; a fourth call fails with ERROR_NO_MORE_FILES.
BOOL CFileFind::FindNextFile()
{
    if (m_next >= m_entries.size())
        return LastError::Fail(ERROR_NO_MORE_FILES);
    ++m_next;
    return m_next < m_entries.size();
}

void CFileFind::Close()
{
    m_entries.clear();
    m_root.clear();
    m_next = 0;
}

const CFileFind::Entry* CFileFind::Current() const
{
    // m_next is one past the current entry, and 0 means that FindNextFile has not been called. The
    // getters rely on the null returned then. The pointer is good only until Close or FindFile
    // clears the list.
    return m_next > 0 && m_next <= m_entries.size() ? &m_entries[m_next - 1] : nullptr;
}

CString CFileFind::GetFileName() const
{
    const Entry* entry = Current();
    return entry ? CString(entry->name) : CString();
}

CString CFileFind::GetFilePath() const
{
    const Entry* entry = Current();
    return entry ? CString(m_root + entry->name) : CString();
}

CString CFileFind::GetFileTitle() const
{
    const Entry* entry = Current();
    if (!entry)
        return {};
    const size_t dot = entry->name.find_last_of(u'.');
    // Cuts at the last dot only, so photo.tar.gz gives photo.tar. A name whose only dot comes
    // first, such as .profile, is kept whole.
    return CString(dot == std::u16string::npos || dot == 0 ? entry->name : entry->name.substr(0, dot));
}

CString CFileFind::GetRoot() const
{
    return CString(m_root);
}

ULONGLONG CFileFind::GetLength() const
{
    const Entry* entry = Current();
    // Rejoins the two halves FillData split: high 1 and low 0 is 4294967296 bytes. Having no
    // current entry also gives 0, the same as an empty file or a folder.
    return entry ? (static_cast<ULONGLONG>(entry->data.nFileSizeHigh) << 32) | entry->data.nFileSizeLow : 0;
}

BOOL CFileFind::GetLastWriteTime(FILETIME* time) const
{
    return ReadTime(&WIN32_FILE_ATTRIBUTE_DATA::ftLastWriteTime, time);
}

BOOL CFileFind::GetCreationTime(FILETIME* time) const
{
    return ReadTime(&WIN32_FILE_ATTRIBUTE_DATA::ftCreationTime, time);
}

BOOL CFileFind::GetLastAccessTime(FILETIME* time) const
{
    return ReadTime(&WIN32_FILE_ATTRIBUTE_DATA::ftLastAccessTime, time);
}

// The member pointer picks which of the three stored times to return, so the public getters share
// one check for a missing entry or a null time.
BOOL CFileFind::ReadTime(FILETIME WIN32_FILE_ATTRIBUTE_DATA::*which, FILETIME* time) const
{
    const Entry* entry = Current();
    if (!entry || !time)
        return FALSE;
    *time = entry->data.*which;
    return TRUE;
}

BOOL CFileFind::IsDots() const
{
    const Entry* entry = Current();
    return entry && (entry->name == u"." || entry->name == u"..");
}

BOOL CFileFind::MatchesMask(DWORD mask) const
{
    const Entry* entry = Current();
    // One shared bit is enough; a mask of several attributes does not require them all.
    return entry && (entry->data.dwFileAttributes & mask) != 0;
}
