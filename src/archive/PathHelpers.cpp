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

// Where two texts first differ, looking from `from` on, or the shorter one's length. Paths share
// long beginnings, so equal stretches are skipped four code units at a time.
std::size_t FirstMismatch(std::u16string_view a, std::u16string_view b, std::size_t from)
{
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = std::min(from, common);
    for (; i + 4 <= common; i += 4) {
        std::uint64_t x = 0, y = 0;
        std::memcpy(&x, a.data() + i, sizeof x);
        std::memcpy(&y, b.data() + i, sizeof y);
        if (x != y)
            break;
    }
    while (i < common && a[i] == b[i])
        ++i;
    return i;
}

// Equal without regard to case, for texts known to agree on their first `from` units. Most
// neighbours first differ in an ASCII character that no case folding can match, which settles
// them without folding the whole text.
bool EqualNoCase(const CString& first, const CString& second, std::size_t from)
{
    const std::u16string_view a = first.View(), b = second.View();
    if (a.size() != b.size())
        return false;
    const std::size_t at = FirstMismatch(a, b, from);
    if (at == a.size())
        return true;
    const auto lower = [](char16_t ch) { return ch >= u'A' && ch <= u'Z' ? static_cast<char16_t>(ch + 32) : ch; };
    if (a[at] < 0x80 && b[at] < 0x80 && lower(a[at]) != lower(b[at]))
        return false;
    return first.CompareNoCase(second) == 0;
}

} // namespace

namespace {

// The four code units from `from` on, packed so that comparing keys compares those units in order;
// a text that ends sooner pads with 0 and so sorts first, or ties and is settled in full.
std::uint64_t PrefixKey(std::u16string_view text, std::size_t from)
{
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < 4; ++i)
        key = (key << 16) | (from + i < text.size() ? text[from + i] : 0);
    return key;
}

struct SortEntry {
    std::uint64_t key;
    std::size_t length;
    CString* text;
};

// Sorts entries that agree on their first `depth` units, four units a round: each round sorts
// keys held in the array, and only runs that still agree go on to the next four.
void SortFrom(SortEntry* begin, SortEntry* end, std::size_t depth)
{
    for (SortEntry* entry = begin; entry != end; ++entry) {
        const std::u16string_view text = entry->text->View();
        entry->key = PrefixKey(text, depth);
        entry->length = std::min(text.size(), depth + 4);
    }
    std::sort(begin, end, [](const SortEntry& a, const SortEntry& b) {
        return a.key != b.key ? a.key < b.key : a.length < b.length;
    });
    for (SortEntry* run = begin; run != end;) {
        SortEntry* next = run + 1;
        while (next != end && next->key == run->key && next->length == run->length)
            ++next;
        // A run whose texts all ended inside these four units holds equal texts.
        if (next - run > 1 && run->length == depth + 4)
            SortFrom(run, next, depth + 4);
        run = next;
    }
}

// Sorts by code unit. Paths share long beginnings, and comparing whole strings walks those
// beginnings again for every pair and chases each string into the heap: sorting by keys of four
// units at a time, past the beginning they all share, keeps the comparisons inside one array.
// Answers how many units every text of the list shares from its start.
std::size_t SortOrdinal(std::vector<CString>& list)
{
    if (list.size() < 2)
        return 0;
    std::size_t common = list[0].View().size();
    for (const CString& text : list)
        common = FirstMismatch(list[0].View().substr(0, common), text.View(), 0);
    std::vector<SortEntry> entries;
    entries.reserve(list.size());
    for (CString& text : list)
        entries.push_back({0, 0, &text});
    SortFrom(entries.data(), entries.data() + entries.size(), common);
    std::vector<CString> sorted;
    sorted.reserve(list.size());
    for (const SortEntry& entry : entries)
        sorted.push_back(std::move(*entry.text));
    list = std::move(sorted);
    return common;
}

} // namespace

void SortUniqueNoCase(std::vector<CString>& list)
{
    const std::size_t common = SortOrdinal(list);
    // Each element is compared with its neighbour in sorted order, so of a run of case-blind
    // equals the first stays, and two that differ only in case stay apart when another sorts
    // between them.
    std::vector<char> keep(list.size(), 1);
    for (std::size_t i = 1; i < list.size(); ++i)
        keep[i] = !EqualNoCase(list[i], list[i - 1], common);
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
