/*
 * Gives disk files, memory buffers and text streams one set of virtual byte-stream operations. A
 * disk file's state is a descriptor and an absolute path, which Open sets together and Close and
 * Abort clear together. The text kind opens its descriptor through the base class and then wraps
 * it in a stdio stream, which owns the descriptor from then on, so its reads and writes pass
 * through that stream's buffer. The memory kind leaves the descriptor alone and works on a buffer,
 * a size and a position. A failed open comes back as FALSE with an optional exception object
 * filled in, while failed reads, writes and seeks throw.
 */
#include "platform/archive/File.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/RegularFile.h"
#include "platform/core/Unicode.h"

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CMemFile, CFile)
IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)
IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {

// A null name becomes an empty string, which Open and the static GetStatus reject before any
// system call.
std::string NativePath(LPCTSTR lpszFileName)
{
    return lpszFileName != nullptr ? Unicode::Utf16ToUtf8(lpszFileName) : std::string();
}

// The absolute form of a path, without resolving links.
CString AbsolutePath(const std::string& path)
{
    std::error_code error;
    // Failure is reported in the error code and leaves the path as given. The normal form is found
    // by text alone: "/a/./b/../c" becomes "/a/c".
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return CString::FromUtf8(error ? path : absolute.lexically_normal().string());
}

void FillError(CFileException* pError, int error, LPCTSTR lpszFileName)
{
    if (pError == nullptr)
        return;
    pError->m_cause = CFileException::OsErrorToException(error);
    pError->m_lOsError = error;
    pError->m_strFileName = lpszFileName;
}

BOOL FillStatus(const struct statx& info, const CString& fullName, CFileStatus& rStatus)
{
    // Starts from a fresh value because the attribute bits below are only added, so bits from an
    // earlier use would remain.
    rStatus = CFileStatus();
    rStatus.m_mtime = info.stx_mtime.tv_sec;
    rStatus.m_atime = info.stx_atime.tv_sec;
    // The mask tells which fields were really filled in; asking for the birth time does not
    // guarantee it.
    rStatus.m_ctime = (info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime.tv_sec : info.stx_mtime.tv_sec;
    rStatus.m_size = S_ISDIR(info.stx_mode) ? 0 : info.stx_size;
    if (S_ISDIR(info.stx_mode))
        rStatus.m_attribute |= CFile::directory;
    // Looks at the owner's write bit alone, so it does not tell whether this process may write.
    if ((info.stx_mode & S_IWUSR) == 0)
        rStatus.m_attribute |= CFile::readOnly;
    // Without a slash the search gives -1, so slash + 1 is the start of the name either way. For
    // "/home/.rc" it is 5 + 1 = 6, the dot.
    const int slash = fullName.ReverseFind(u'/');
    if (fullName.GetAt(slash + 1) == u'.')
        rStatus.m_attribute |= CFile::hidden;
    // A longer name is cut so that the terminating zero still fits.
    const int length = std::min(fullName.GetLength(), MAX_PATH - 1);
    std::copy_n(fullName.GetString(), length, rStatus.m_szFullName);
    rStatus.m_szFullName[length] = 0;
    return TRUE;
}

} // namespace

// ---- CFile

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    CFileException error;
    // Inside a constructor this reaches CFile's own Open, not an override, so CStdioFile repeats
    // the steps in its constructor. When Open returns FALSE no descriptor is held, so throwing
    // here, which skips the destructor, leaks none.
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

// An error from this close is lost; call Close first to learn of it.
CFile::~CFile()
{
    if (m_hFile != hFileNull)
        ::close(m_hFile);
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // A file already open is given up even if the new open then fails.
    Abort();
    const std::string path = NativePath(lpszFileName);
    if (path.empty()) {
        FillError(pError, ENOENT, lpszFileName);
        return FALSE;
    }
    int flags = O_CLOEXEC;
    // The two low bits select the access and 3 matches no case. modeCreate | modeWrite is 0x1001,
    // which leaves 1, modeWrite.
    switch (nOpenFlags & 0x3) {
    case modeRead:
        flags |= O_RDONLY;
        break;
    case modeWrite:
        flags |= O_WRONLY;
        break;
    case modeReadWrite:
        flags |= O_RDWR;
        break;
    default:
        FillError(pError, EINVAL, lpszFileName);
        return FALSE;
    }
    // Creating for writing empties an existing file unless modeNoTruncate is given; with modeRead
    // a missing file is created but an existing one keeps its contents.
    if ((nOpenFlags & modeCreate) != 0) {
        flags |= O_CREAT;
        if ((nOpenFlags & modeNoTruncate) == 0 && (nOpenFlags & 0x3) != modeRead)
            flags |= O_TRUNC;
    }
    const int fd = RegularFile::Open(path, flags);
    if (fd < 0) {
        FillError(pError, errno, lpszFileName);
        return FALSE;
    }
    m_hFile = fd;
    m_strFileName = AbsolutePath(path);
    return TRUE;
}

void CFile::ThrowErrno(int error) const
{
    CFileException::ThrowOsError(error, m_strFileName);
}

// Repeats short reads, so a count below nCount means the end was reached. Asked for 100 bytes and
// given 60, it asks again for 40 at offset 60.
UINT CFile::Read(void* lpBuf, UINT nCount)
{
    auto* pBytes = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        const ssize_t got = ::read(m_hFile, pBytes + done, nCount - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (got == 0)
            break;
        done += static_cast<UINT>(got);
    }
    return done;
}

// Continues after partial writes. When it throws midway, the bytes already accepted stay in the
// file.
void CFile::Write(const void* lpBuf, UINT nCount)
{
    const auto* pBytes = static_cast<const BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        const ssize_t put = ::write(m_hFile, pBytes + done, nCount - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        // Without this a write that takes nothing would repeat forever.
        if (put == 0)
            ThrowErrno(ENOSPC);
        done += static_cast<UINT>(put);
    }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    const int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : -1;
    if (whence < 0)
        AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
    // A position past the end is accepted; the file grows only when something is written there.
    const off_t position = ::lseek(m_hFile, static_cast<off_t>(lOff), whence);
    if (position < 0) {
        const int error = errno;
        AfxThrowFileException(error == EINVAL ? CFileException::badSeek : CFileException::OsErrorToException(error),
                              error, m_strFileName);
    }
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetLength() const
{
    struct stat info {};
    if (::fstat(m_hFile, &info) != 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(info.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    // Checked before the cast, which would turn a larger value into a negative length.
    if (dwNewLen > static_cast<ULONGLONG>(std::numeric_limits<off_t>::max()))
        ThrowErrno(EFBIG);
    // The position stays where it was, even past a new shorter end; bytes added by growing read as
    // zero.
    if (::ftruncate(m_hFile, static_cast<off_t>(dwNewLen)) != 0)
        ThrowErrno(errno);
}

ULONGLONG CFile::GetPosition() const
{
    const off_t position = ::lseek(m_hFile, 0, SEEK_CUR);
    if (position < 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(position);
}

void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    // Pipes and terminals cannot be synchronised, and need not be.
    if (::fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS)
        ThrowErrno(errno);
}

void CFile::Close()
{
    if (m_hFile == hFileNull)
        return;
    // The members are cleared before the close, so if it fails and throws, the object already
    // counts as closed and the destructor does not close a number that may belong to another file
    // by then.
    const int fd = m_hFile;
    m_hFile = hFileNull;
    const CString name = m_strFileName;
    m_strFileName.Empty();
    // On Linux an interrupted close has still released the descriptor, so it is neither an error
    // nor to be repeated.
    if (::close(fd) != 0 && errno != EINTR)
        CFileException::ThrowOsError(errno, name);
}

void CFile::Abort()
{
    if (m_hFile != hFileNull)
        ::close(m_hFile);
    m_hFile = hFileNull;
    m_strFileName.Empty();
}

CString CFile::GetFileName() const
{
    const CString path = GetFilePath();
    return path.Mid(path.ReverseFind(u'/') + 1);
}

CString CFile::GetFileTitle() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind(u'.');
    // A dot in first place does not start an extension: ".profile" stays whole, while "a.tar.gz"
    // gives "a.tar".
    return dot > 0 ? name.Left(dot) : name;
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    struct statx info {};
    // The empty path with AT_EMPTY_PATH asks about the descriptor itself, so the answer holds even
    // if the file was renamed since it was opened.
    if (m_hFile == hFileNull ||
        ::statx(m_hFile, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return FALSE;
    return FillStatus(info, m_strFileName, rStatus);
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus)
{
    const std::string path = NativePath(lpszFileName);
    struct statx info {};
    // Links are followed: the result describes the link's target under the link's own name, and a
    // dangling link gives FALSE.
    if (path.empty() || ::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return FALSE;
    return FillStatus(info, AbsolutePath(path), rStatus);
}

// An existing file at the new name is replaced. A move to another file system fails, as rename
// does not copy.
void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    if (::rename(NativePath(lpszOldName).c_str(), NativePath(lpszNewName).c_str()) != 0)
        CFileException::ThrowOsError(errno, lpszOldName);
}

// Removes the name only; a process that has the file open can go on using it. Folders are refused.
void CFile::Remove(LPCTSTR lpszFileName)
{
    if (::unlink(NativePath(lpszFileName).c_str()) != 0)
        CFileException::ThrowOsError(errno, lpszFileName);
}

// ---- CMemFile

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes)
{
}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(nGrowBytes)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    Close();
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    Close();
    m_lpBuffer = lpBuffer;
    m_nBufferSize = lpBuffer != nullptr ? nBufferSize : 0;
    // A fixed buffer is the file's content; a growable one starts as an empty file.
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
    // Has to follow Close, which sets this to TRUE; otherwise the next Close would free the
    // caller's memory.
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach()
{
    BYTE* lpBuffer = m_lpBuffer;
    // Cleared before Close, so that Close frees nothing and the returned buffer stays valid,
    // whether it was owned or attached.
    m_lpBuffer = nullptr;
    m_bAutoDelete = TRUE;
    Close();
    return lpBuffer;
}

BOOL CMemFile::Open(LPCTSTR, UINT, CFileException* pError)
{
    if (pError != nullptr)
        pError->m_cause = CFileException::genericException;
    return FALSE;
}

// Makes room for nNewSize bytes without changing the file's length. The buffer may move, so
// pointers into it do not survive the call.
void CMemFile::GrowTo(SIZE_T nNewSize)
{
    if (nNewSize <= m_nBufferSize)
        return;
    // A step of 0 marks a fixed buffer and is refused here, before it would be a divisor below.
    if (m_nGrowBytes == 0 || nNewSize > std::numeric_limits<SIZE_T>::max() / 2)
        AfxThrowMemoryException();
    // Rounds up to a whole number of steps: with steps of 1024, a need of 1500 gives 2523 / 1024 =
    // 2 steps, or 2048 bytes.
    const SIZE_T nNewBufferSize = (nNewSize + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
    auto* lpNew = static_cast<BYTE*>(std::realloc(m_lpBuffer, nNewBufferSize));
    // A failed realloc leaves the old block valid, and the members still describe it, so the
    // contents survive the exception.
    if (lpNew == nullptr)
        AfxThrowMemoryException();
    m_lpBuffer = lpNew;
    m_nBufferSize = nNewBufferSize;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // Seek may have put the position past the end; returning here also keeps the subtraction below
    // from wrapping around.
    if (m_nPosition >= m_nFileSize || nCount == 0)
        return 0;
    const SIZE_T count = std::min<SIZE_T>(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, count);
    m_nPosition += count;
    return static_cast<UINT>(count);
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (m_nPosition > std::numeric_limits<SIZE_T>::max() - nCount)
        AfxThrowMemoryException();
    const SIZE_T end = m_nPosition + nCount;
    GrowTo(end);
    // Fills the gap left by seeking past the end, since new memory has no defined contents. With
    // size 10 and position 15, writing 4 bytes clears 10 to 14, fills 15 to 18 and makes the size
    // 19.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = end;
    m_nFileSize = std::max(m_nFileSize, end);
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG base = 0;
    if (nFrom == current)
        base = static_cast<LONGLONG>(m_nPosition);
    else if (nFrom == end)
        base = static_cast<LONGLONG>(m_nFileSize);
    else if (nFrom != begin)
        AfxThrowFileException(CFileException::badSeek, EINVAL);
    LONGLONG position = 0;
    // Refuses overflow and positions before the start, but not those past the end. From the end of
    // 100 bytes, -30 gives 70 and -101 throws.
    if (__builtin_add_overflow(base, lOff, &position) || position < 0)
        AfxThrowFileException(CFileException::badSeek, EINVAL);
    m_nPosition = static_cast<SIZE_T>(position);
    return static_cast<ULONGLONG>(position);
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > std::numeric_limits<SIZE_T>::max() / 2)
        AfxThrowMemoryException();
    const auto nNewSize = static_cast<SIZE_T>(dwNewLen);
    GrowTo(nNewSize);
    // Also clears old bytes that an earlier shortening left in the buffer, so they do not
    // reappear.
    if (nNewSize > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, nNewSize - m_nFileSize);
    m_nFileSize = nNewSize;
    // Unlike a disk file, the position is pulled back to the new end.
    m_nPosition = std::min(m_nPosition, nNewSize);
}

// Leaves an empty file that can be written again. Ownership returns to TRUE because later writes
// allocate their own buffer, while the growth step stays as it was.
void CMemFile::Close()
{
    if (m_bAutoDelete)
        std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
}

// ---- CStdioFile

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile()
{
    // Must run before the base destructor, which would otherwise close the descriptor and leave
    // the stream holding a dead one.
    Abort();
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    Abort();
    if (!CFile::Open(lpszFileName, nOpenFlags, pError))
        return FALSE;
    const UINT access = nOpenFlags & 0x3;
    // Here "w" does not empty the file, as fdopen leaves the contents alone; truncation was
    // settled by the flags of the base Open.
    m_pStream = ::fdopen(m_hFile, access == modeRead ? "r" : access == modeWrite ? "w" : "r+");
    if (m_pStream == nullptr) {
        FillError(pError, errno, lpszFileName);
        // A failed fdopen does not take over the descriptor, so it is closed here, after errno has
        // been recorded.
        CFile::Abort();
        return FALSE;
    }
    return TRUE;
}

bool CStdioFile::ReadLineBytes(std::string& line)
{
    line.clear();
    char chunk[512];
    // Each round takes at most 511 bytes. A line of 1000 characters and its "\n" arrives as 511
    // and 490 bytes.
    while (std::fgets(chunk, sizeof chunk, m_pStream) != nullptr) {
        line += chunk;
        if (!line.empty() && line.back() == '\n')
            return true;
    }
    if (std::ferror(m_pStream))
        ThrowErrno(EIO);
    // A last line without "\n" still counts as a line; only when nothing was read is the end
    // reported.
    return !line.empty();
}

BOOL CStdioFile::ReadString(CString& rString)
{
    rString.Empty();
    // Asked before reading moves the position, since a byte-order mark is dropped only at the very
    // start of the file.
    const bool atStart = ::ftello(m_pStream) == 0;
    std::string line;
    if (!ReadLineBytes(line))
        return FALSE;
    // The "\n" goes first to uncover a "\r" before it. A blank line thus gives an empty string and
    // TRUE, which sets it apart from the end of the file.
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    std::string_view text(line);
    if (atStart && text.starts_with("\xEF\xBB\xBF")) // a byte-order mark is not text
        text.remove_prefix(3);
    rString = CString::FromUtf8(text);
    return TRUE;
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    if (lpsz == nullptr)
        return;
    const std::string text = Unicode::Utf16ToUtf8(lpsz);
    Write(text.data(), static_cast<UINT>(text.size()));
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    const std::size_t got = std::fread(lpBuf, 1, nCount, m_pStream);
    // A short count alone is just the end of the file; the stream's error flag tells a failure.
    if (got < nCount && std::ferror(m_pStream))
        ThrowErrno(EIO);
    return static_cast<UINT>(got);
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount != 0 && std::fwrite(lpBuf, 1, nCount, m_pStream) != nCount)
        ThrowErrno(errno != 0 ? errno : EIO);
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    const int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : -1;
    if (whence < 0 || ::fseeko(m_pStream, static_cast<off_t>(lOff), whence) != 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const
{
    const off_t position = ::ftello(m_pStream);
    if (position < 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CStdioFile::GetLength() const
{
    // Text still in the stream's buffer is unknown to fstat, so it is handed to the system first.
    std::fflush(m_pStream);
    return CFile::GetLength();
}

void CStdioFile::SetLength(ULONGLONG dwNewLen)
{
    // Buffered bytes go out before the length changes; written afterwards, they could make the
    // file longer again.
    std::fflush(m_pStream);
    CFile::SetLength(dwNewLen);
}

void CStdioFile::Flush()
{
    if (m_pStream == nullptr)
        return;
    // The order matters: fsync covers only what has already left the stream's buffer.
    if (std::fflush(m_pStream) != 0)
        ThrowErrno(errno);
    CFile::Flush();
}

void CStdioFile::Close()
{
    if (m_pStream == nullptr)
        return;
    FILE* pStream = m_pStream;
    // Cleared before fclose because the stream may not be used afterwards, even if closing fails
    // and this throws.
    m_pStream = nullptr;
    m_hFile = hFileNull; // fclose closes it
    const CString name = m_strFileName;
    m_strFileName.Empty();
    if (std::fclose(pStream) != 0)
        CFileException::ThrowOsError(errno, name);
}

void CStdioFile::Abort()
{
    if (m_pStream != nullptr) {
        std::fclose(m_pStream);
        m_pStream = nullptr;
        m_hFile = hFileNull;
    }
    // After fclose this finds no descriptor and just clears the name; without a stream it closes
    // whatever descriptor is held.
    CFile::Abort();
}
