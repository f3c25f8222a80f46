#include "src/archive/PathHelpers.h"

#include "outside/common/FileName.h"
#include "outside/common/Pidl.h"
#include "platform/core/Drives.h"
#include "src/base/FileHelpers.h"
#include "src/items/ItemFiles.h"
#include "src/settings/TempFolder.h"

#include <algorithm>

CString RemoveTrailingBackslash(const CString& path)
{
    CString result = path;
    result.TrimLeft();
    result.TrimRight();
    if (!result.IsEmpty() && result[result.GetLength() - 1] == u'/')
        result = result.Left(result.GetLength() - 1);
    return result;
}

CString AddTrailingBackslash(const CString& path)
{
    CString result = path;
    result.TrimLeft();
    result.TrimRight();
    if (result.IsEmpty() || result[result.GetLength() - 1] != u'/')
        result += u'/';
    return result;
}

BOOL PathContains(const CString& folder, const CString& path)
{
    // By components: /home/u/Pic does not contain /home/u/Pictures/a.jpg.
    const CString outer = RemoveTrailingBackslash(folder);
    const CString inner = RemoveTrailingBackslash(path);
    if (inner == outer)
        return TRUE;
    return inner.GetLength() > outer.GetLength() && inner.Left(outer.GetLength()) == outer
        && inner[outer.GetLength()] == u'/';
}

BOOL IsInTempFolder(const CString& path)
{
    const CString temp = TempFolder::Instance().GetPath();
    // Without a temporary folder nothing lies in it (an empty folder would contain every path).
    if (temp.IsEmpty())
        return FALSE;
    const CString folder = RemoveTrailingBackslash(GetLongPathForm(temp));
    const CString form = RemoveTrailingBackslash(GetLongPathForm(path));
    return form == folder || PathContains(folder, form);
}

BOOL IsWatchableFolder(const CString& folder, DWORD& inTempFolder)
{
    inTempFolder = 0;
    if (IsInTempFolder(folder)) {
        inTempFolder = 1;
        return FALSE;
    }
    return GetPathDriveType(folder) == DRIVE_FIXED && OCFileName::ExistsAsDir(folder);
}

CString FolderDisplayName(const CString& folder)
{
    if (GetPathDriveType(folder) == DRIVE_REMOVABLE) {
        const OCPidl item(AddTrailingBackslash(folder));
        if (!item.IsEmpty()) {
            const CString name = item.GetName(0);
            if (!name.IsEmpty())
                return name;
        }
    }
    return folder;
}

void SortUniqueNoCase(std::vector<CString>& list)
{
    std::sort(list.begin(), list.end());
    // Each element is compared with its neighbour in sorted order, so of a run of case-blind
    // equals the first stays, and two that differ only in case stay apart when another sorts
    // between them.
    std::vector<char> keep(list.size(), 1);
    for (std::size_t i = 1; i < list.size(); ++i)
        keep[i] = list[i].CompareNoCase(list[i - 1]) != 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!keep[i])
            continue;
        if (kept != i)
            list[kept] = std::move(list[i]);
        ++kept;
    }
    list.resize(kept);
}

void RemoveBackupNames(std::vector<CString>& list)
{
    list.erase(std::remove_if(list.begin(), list.end(), [](const CString& path) { return IsBackupFileName(path); }),
               list.end());
}
