#pragma once
// The folder-path helpers the whole program shares: trailing separators, folder containment, the
// temporary-folder and watchable-folder tests, a folder's display name, and sorting and filtering
// path lists.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <vector>

// White space trimmed from both ends and one trailing "/" removed (the root becomes empty).
CString RemoveTrailingBackslash(const CString& path);
// White space trimmed from both ends and a "/" appended unless there is one.
CString AddTrailingBackslash(const CString& path);
// TRUE when the path is the folder or lies below it, compared by whole components exactly.
BOOL PathContains(const CString& folder, const CString& path);
// TRUE for the run's temporary folder and everything below it, links resolved.
BOOL IsInTempFolder(const CString& path);
// TRUE for an existing folder on a fixed drive. The flag is 1 when the refusal is because the
// folder lies in the temporary folder, else 0.
BOOL IsWatchableFolder(const CString& folder, DWORD& inTempFolder);
// A removable drive's folder by the name the file manager shows; any other folder as it is.
CString FolderDisplayName(const CString& folder);
// Sorted by UTF-16 code unit; of neighbours equal without regard to case the first stays.
void SortUniqueNoCase(std::vector<CString>& list);
// Drops the paths of kept originals ("_BAK_" names), keeping the order of the others.
void RemoveBackupNames(std::vector<CString>& list);
