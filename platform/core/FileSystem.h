#pragma once
// Files and folders in the Win32 shape the program calls them: attributes, times, copy, move,
// delete, folder chains, full and long path names, and CFileFind. Paths are native (UTF-16 in,
// UTF-8 on disk); failures set the last error.
#include "platform/core/CString.h"
#include "platform/core/LastError.h"
#include "platform/core/OleDateTime.h"
#include "platform/core/Sync.h"
#include "platform/core/WinTypes.h"

#include <string>
#include <vector>

class FileSyncBatch;

#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_SYSTEM 0x00000004u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_DEVICE 0x00000040u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100u
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400u
#define FILE_ATTRIBUTE_COMPRESSED 0x00000800u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

#define MOVEFILE_REPLACE_EXISTING 0x00000001u
#define MOVEFILE_COPY_ALLOWED 0x00000002u
#define MOVEFILE_WRITE_THROUGH 0x00000008u

enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard, GetFileExMaxInfoLevel };

struct WIN32_FILE_ATTRIBUTE_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
};
using LPWIN32_FILE_ATTRIBUTE_DATA = WIN32_FILE_ATTRIBUTE_DATA*;

// Attributes from the file's mode: read-only when its owner may not write, hidden for
// dot-names, a reparse point for a symbolic link (its target's kind is reported too).
DWORD GetFileAttributes(LPCTSTR path);
// Only the read-only bit can be changed: it removes or restores the write permission.
BOOL SetFileAttributes(LPCTSTR path, DWORD attributes);
BOOL GetFileAttributesEx(LPCTSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID information);

// Copies through a temporary file in the target's folder, renamed into place when complete,
// so the target is never a partial file. Keeps the source's permissions and times.
// A read-only target is not replaced, as on Windows.
BOOL CopyFile(LPCTSTR source, LPCTSTR target, BOOL failIfExists);
// CopyFile that leaves the wait for the disk to the batch when the target is new: a file that
// replaces another is still on the disk before it does.
BOOL CopyFileInBatch(LPCTSTR source, LPCTSTR target, BOOL failIfExists, FileSyncBatch& batch);
// A second name for an existing file, never over an existing one; FALSE across file systems.
BOOL CreateHardLink(LPCTSTR newFile, LPCTSTR existingFile, LPSECURITY_ATTRIBUTES attributes);
// Renames; across file systems a file is copied and its source deleted (not a folder).
BOOL MoveFile(LPCTSTR source, LPCTSTR target);
BOOL MoveFileEx(LPCTSTR source, LPCTSTR target, DWORD flags);
// Files only; a read-only file is not deleted, as on Windows.
BOOL DeleteFile(LPCTSTR path);
BOOL CreateDirectory(LPCTSTR path, LPSECURITY_ATTRIBUTES attributes);
BOOL RemoveDirectory(LPCTSTR path);
// Makes every missing folder of an absolute path. ERROR_SUCCESS, ERROR_ALREADY_EXISTS,
// ERROR_FILE_EXISTS (a file is in the way), ERROR_BAD_PATHNAME or another error code.
int SHCreateDirectoryEx(HWND owner, LPCTSTR path, LPSECURITY_ATTRIBUTES attributes);
#define ERROR_BAD_PATHNAME 161

// The absolute, lexically normalised form; links are not resolved. Returns the length, or the
// buffer size needed (with the terminator) when the buffer is too small; 0 on failure.
DWORD GetFullPathName(LPCTSTR path, DWORD bufferLength, LPTSTR buffer, LPTSTR* filePart);
// The full form of a path that exists; fails for one that does not.
DWORD GetLongPathName(LPCTSTR path, LPTSTR buffer, DWORD bufferLength);
BOOL PathFileExists(LPCTSTR path);
// The folder of the running program file, without trailing separator.
CString GetProgramFolder();
// TRUE when this user may make files in the folder; a read-only mount refuses.
BOOL CanWriteFolder(LPCTSTR path);
// Whether two paths name the same file (same device and inode).
BOOL IsSameFile(LPCTSTR first, LPCTSTR second);
// The device and inode of what the path names, links followed; FALSE when it does not exist.
// Tree walks keep them to visit a folder once however it is reached.
BOOL GetFileIdentity(LPCTSTR path, ULONGLONG& device, ULONGLONG& inode);

struct timespec;
struct statx_timestamp;

// The wide names the program calls these by.
inline BOOL CopyFileW(LPCTSTR source, LPCTSTR target, BOOL failIfExists) { return CopyFile(source, target, failIfExists); }
inline BOOL DeleteFileW(LPCTSTR path) { return DeleteFile(path); }
inline BOOL CreateDirectoryW(LPCTSTR path, LPSECURITY_ATTRIBUTES attributes) { return CreateDirectory(path, attributes); }
inline BOOL RemoveDirectoryW(LPCTSTR path) { return RemoveDirectory(path); }
inline DWORD GetLongPathNameW(LPCTSTR path, LPTSTR buffer, DWORD length) { return GetLongPathName(path, buffer, length); }

namespace FileSystem {

// The file system's form of a program path (UTF-8); empty for a null path.
std::string NativePath(LPCTSTR path);
CString FromNative(const std::string& path);
// A file time from a POSIX time, and back.
FILETIME ToFileTime(const timespec& time);
FILETIME ToFileTime(const statx_timestamp& time);
timespec ToTimespec(const FILETIME& time);
// Whether a wildcard pattern (* and ?) matches the whole of a name; "*.*" matches every name.
bool MatchesPattern(std::u16string_view pattern, std::u16string_view name);
// Copies a result into a caller's buffer as the Win32 calls do: the length without the
// terminator when it fits, else the size needed with it (and the buffer is left alone).
DWORD CopyToBuffer(std::u16string_view text, LPTSTR buffer, DWORD bufferLength);
// The folder part of a native path ("." for a bare name) and its last component.
std::string ParentOf(const std::string& path);
std::string NameOf(const std::string& path);
// The absolute path with every link and "." or ".." resolved; empty when nothing exists there.
CString RealPath(LPCTSTR path);

} // namespace FileSystem

// Lists the entries of one folder that match a name or a wildcard pattern, sorted by name
// (the dot entries first), so the order does not depend on the file system.
class CFileFind {
public:
    CFileFind() = default;
    virtual ~CFileFind() = default;
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;

    // TRUE when something matched; FindNextFile then steps onto the first entry.
    virtual BOOL FindFile(LPCTSTR name = nullptr, DWORD unused = 0);
    // Steps onto the next entry; FALSE when that entry is the last (it is still readable).
    virtual BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    CString GetFilePath() const;
    CString GetFileTitle() const;
    CString GetRoot() const;
    ULONGLONG GetLength() const;
    BOOL GetLastWriteTime(FILETIME* time) const;
    BOOL GetCreationTime(FILETIME* time) const;
    BOOL GetLastAccessTime(FILETIME* time) const;

    BOOL IsDots() const;
    BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
    BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
    BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
    BOOL IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }
    BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }
    BOOL IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
    BOOL IsTemporary() const { return MatchesMask(FILE_ATTRIBUTE_TEMPORARY); }
    BOOL IsCompressed() const { return MatchesMask(FILE_ATTRIBUTE_COMPRESSED); }
    BOOL MatchesMask(DWORD mask) const;

private:
    struct Entry {
        std::u16string name;
        WIN32_FILE_ATTRIBUTE_DATA data;
    };
    const Entry* Current() const;
    BOOL ReadTime(FILETIME WIN32_FILE_ATTRIBUTE_DATA::*which, FILETIME* time) const;

    std::u16string m_root;
    std::vector<Entry> m_entries;
    size_t m_next = 0; // the entry after the current one; 0 before the first step
};
