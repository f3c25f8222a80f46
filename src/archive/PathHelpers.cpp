#include "src/archive/PathHelpers.h"

#include "outside/common/FileName.h"
#include "outside/common/Pidl.h"
#include "platform/core/Drives.h"
#include "src/base/FileHelpers.h"
#include "src/items/ItemFiles.h"
#include "src/settings/TempFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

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

namespace {

// Ordinal order by UTF-16 code unit. Paths share long beginnings, so equal stretches are
// skipped four code units at a time.
bool OrdinalLess(const CString& first, const CString& second)
{
    const std::u16string_view a = first.View(), b = second.View();
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = 0;
    for (; i + 4 <= common; i += 4) {
        std::uint64_t x = 0, y = 0;
        std::memcpy(&x, a.data() + i, sizeof x);
        std::memcpy(&y, b.data() + i, sizeof y);
        if (x != y)
            break;
    }
    for (; i < common; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i];
    }
    return a.size() < b.size();
}

// Equal without regard to case. Most neighbours first differ in an ASCII character that no case
// folding can match, which settles them without folding the whole text.
bool EqualNoCase(const CString& first, const CString& second)
{
    const std::u16string_view a = first.View(), b = second.View();
    if (a.size() != b.size())
        return false;
    const auto [mismatch, other] = std::mismatch(a.begin(), a.end(), b.begin());
    if (mismatch == a.end())
        return true;
    const auto lower = [](char16_t ch) { return ch >= u'A' && ch <= u'Z' ? static_cast<char16_t>(ch + 32) : ch; };
    if (*mismatch < 0x80 && *other < 0x80 && lower(*mismatch) != lower(*other))
        return false;
    return first.CompareNoCase(second) == 0;
}

} // namespace

void SortUniqueNoCase(std::vector<CString>& list)
{
    std::sort(list.begin(), list.end(), OrdinalLess);
    // Each element is compared with its neighbour in sorted order, so of a run of case-blind
    // equals the first stays, and two that differ only in case stay apart when another sorts
    // between them.
    std::vector<char> keep(list.size(), 1);
    for (std::size_t i = 1; i < list.size(); ++i)
        keep[i] = !EqualNoCase(list[i], list[i - 1]);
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
