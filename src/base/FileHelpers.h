#pragma once
// How the program copies, deletes and stamps the album's media files: shell copies and deletes
// with the owner window disabled meanwhile, read-only clearing, file times, folder chains,
// drive kinds, file lengths, and grouping paths by their common folder.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/OleDateTime.h"
#include "platform/core/ShellFileOperation.h"
#include "src/base/AppHelpers.h"

#include <vector>

// Deletes through the shell (flags 0x50 or 0x454: to the trash). TRUE for an empty list.
BOOL ShellDeleteFiles(HWND owner, const CStringArray& files, FILEOP_FLAGS flags);
// Copies each source to the target of the same index; only the pairs both lists have are
// copied. TRUE when the shell reported success and nothing was aborted; on failure with
// deleteOnFailure the targets the copy made are deleted (one that existed before stays).
BOOL ShellCopyFiles(HWND owner, const CStringArray& sources, const CStringArray& targets, FILEOP_FLAGS flags,
                    BOOL deleteOnFailure, BOOL clearReadOnly);
BOOL CopyAlbumFile(LPCTSTR source, LPCTSTR target, BOOL failIfExists, BOOL clearReadOnly);
// Moves the file, never over an existing one; clears the target's read-only attribute when asked.
BOOL MoveAlbumFile(LPCTSTR source, LPCTSTR target, BOOL clearReadOnly);

// What the album's folder watch is told around the program's own writes (the copies, moves and
// restores of these helpers and their callers), so that it does not report them as arrivals.
class FileWriteWatch {
public:
    virtual ~FileWriteWatch() = default;
    virtual void SuspendFor(const CStringArray& targets) = 0;
    virtual void ResumeFor(const CStringArray& targets) = 0;
};
// The album document installs its watch; null for none.
void SetFileWriteWatch(FileWriteWatch* watch);
// Holds the watch of the targets suspended for the scope.
class SuspendedFileWatch {
public:
    explicit SuspendedFileWatch(const CStringArray& targets);
    explicit SuspendedFileWatch(LPCTSTR target);
    ~SuspendedFileWatch();
    SuspendedFileWatch(const SuspendedFileWatch&) = delete;
    SuspendedFileWatch& operator=(const SuspendedFileWatch&) = delete;

private:
    CStringArray m_targets;
    FileWriteWatch* m_watch;
};
// TRUE when the file is writable afterwards; FALSE for a missing file.
BOOL ClearReadOnly(LPCTSTR path);
DWORD GetFileAttributesNormalised(LPCTSTR path);
// White space trimmed from both ends and one trailing separator removed (never the root).
CString NormaliseLongPath(LPCTSTR path);
// The full form of an existing path; empty when there is none.
CString GetLongPathNameNormalised(const CString& path);
// The normalised path with its links resolved, so two names of one folder compare equal; a
// path that does not exist comes back normalised only.
CString GetLongPathForm(const CString& path);
// Sets the creation time (which & 1) and the last-write time (which & 2) from dates given in
// UTC. This system keeps no settable creation time, so asking for it gives FALSE.
BOOL SetFileTimes(const CString& path, const COleDateTime& created, const COleDateTime& modified, int which);
// The same from the file-time form, which keeps its full precision; a null time is left alone.
BOOL SetFileTimes(const CString& path, const FILETIME* created, const FILETIME* modified);
BOOL CopyFileTimes(const CString& source, const CString& target, int which);
// Always TRUE.
BOOL CopyFileTimesList(const CStringArray& sources, const CStringArray& targets, int which);
// Makes the folders of the path that are missing; FALSE when no ancestor exists or a folder
// cannot be made.
BOOL EnsureFolderOfFile(LPCTSTR path);
// 0 for an empty path, else the drive kind of the path's mount (2 removable, 3 fixed, 5 CD).
UINT GetPathDriveType(LPCTSTR path);
BOOL SetFileLength(const CString& path, ULONGLONG length);
// One folder and one group of paths per drive: the leading characters all the group's folders
// share (not necessarily ending at a separator), and the group's paths in reverse order.
void GroupPathsByFolder(const CStringArray& paths, CStringArray& folders, std::vector<StringArray>& groups);
// One group a mounted file system, in the order the paths first name them, with the paths in
// their own order; its folder is the deepest whole folder the group's paths share, names compared
// exactly. A path under no known mount joins the group of such paths.
void GroupPathsByMountFolder(const CStringArray& paths, CStringArray& folders, std::vector<StringArray>& groups);
// The files below the folder whose extension (dot included, letter case ignored) occurs in the
// pattern; with foldersAsEntries the immediate sub-folders are listed instead of searched.
// A linked folder that leads back into the search is not searched again.
void FindMediaFiles(const CString& folder, const CString& pattern, BOOL foldersAsEntries, CStringArray& found);
