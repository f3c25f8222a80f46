/*
 * Pairs each archived copy of a set with the path it belongs to and decides where it may be
 * written. Collect picks the layout and fills the entries; Relocate and RestoresInPlace rely on
 * the layout it stored, so it has to run first. Each entry starts with its target equal to its
 * destination, and Relocate replaces the target when the files go under another folder. Both
 * accept a path only if IsRestorableDestination does.
 */
#include "src/archive/RestoreFileList.h"

#include "platform/core/ConfinedCopy.h"
#include "platform/core/Guid.h"
#include "platform/core/PathNames.h"
#include "src/archive/ArchiveSetFiles.h"
#include "src/archive/PathHelpers.h"
#include "src/archive/RestoreSet.h"
#include "src/import/MediaFileFilter.h"
#include "src/items/ItemFiles.h"

#include <map>
#include <set>
#include <utility>

namespace {

constexpr UINT FirstBucketSchema = 2;
constexpr const char16_t* ItemsFolderName = u"items";
constexpr const char16_t* NetworkFolderName = u"Network";

// The program's media extensions, lower-case with their dot; kept originals share them.
const std::set<CString>& MediaExtensions()
{
    static const std::set<CString> extensions = [] {
        CString common, image, audio, video, raw;
        BuildMediaFileFilter(common, image, audio, video, raw, MediaExtensionsReadable);
        std::set<CString> out;
        const CString all = common + u";" + image + u";" + audio + u";" + video + u";" + raw;
        for (int start = 0; start < all.GetLength();) {
            int end = all.Find(u';', start);
            if (end < 0)
                end = all.GetLength();
            CString pattern = all.Mid(start, end - start);
            pattern.Trim();
            // A pattern such as *.jpg is stored as .jpg, the form IsRestorableDestination cuts
            // from a file name; a bare *. or an empty piece is dropped.
            if (pattern.GetLength() > 2 && pattern[0] == u'*' && pattern[1] == u'.')
                out.insert(pattern.Mid(1).MakeLower());
            start = end + 1;
        }
        return out;
    }();
    return extensions;
}

FILETIME Written(const CString& path, BOOL& ok, FILETIME& local, DWORD& size)
{
    FILETIME written{};
    ok = GetFileTimeInfo(path, nullptr, nullptr, &written, nullptr, nullptr, &local, &size, nullptr);
    return written;
}

bool SameTime(const FILETIME& a, const FILETIME& b)
{
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

} // namespace

RestoreFileList::Layout RestoreFileList::LayoutOf(const RestoreSet& set)
{
    // A set without a session counts as GuidFolderLayout, for which RestoresInPlace answers FALSE.
    return set.session && set.session->GetSchema() >= FirstBucketSchema ? BucketLayout : GuidFolderLayout;
}

void RestoreFileList::Collect(const RestoreSet& set)
{
    // Cleared before the session is checked, so a set without one leaves an empty list and not the
    // entries of the previous call.
    m_entries.clear();
    m_layout = LayoutOf(set);
    if (!set.session)
        return;
    if (m_layout == BucketLayout)
        CollectBucketFiles(set);
    else
        CollectGuidFolderFiles(set);
}

void RestoreFileList::CollectBucketFiles(const RestoreSet& set)
{
    ArchiveFileMap fileMap;
    set.session->GetFileMap(fileMap, FALSE, FALSE);
    // The session maps an original path to its stored place; turned round, a file found on disk
    // leads to its path. emplace keeps the first path when two share one stored copy.
    std::map<std::pair<int, CString>, CString> originals;
    for (const auto& [path, stored] : fileMap)
        originals.emplace(stored, path);
    CStringArray itemsFolders, buckets;
    RestoreSet::FindFiles(set.GetFolder(), 0, ItemsFolderName, itemsFolders);
    for (const CString& items : itemsFolders)
        RestoreSet::FindFiles(items, 0, CString(), buckets);
    for (const CString& bucketFolder : buckets) {
        CStringArray files;
        RestoreSet::FindFiles(bucketFolder, 0, CString(), files);
        for (const CString& file : files) {
            int bucket = 0;
            CString name;
            if (!ParseStoredFilePath(file, bucket, name))
                continue;
            const auto original = originals.find({bucket, name});
            if (original != originals.end())
                m_entries.push_back({file, original->second, CString(), original->second});
        }
    }
}

void RestoreFileList::CollectGuidFolderFiles(const RestoreSet& set)
{
    // With the slash in the marker, the rest of the path begins directly with the drive or Network
    // folder.
    const CString marker = GuidToString(set.session->GetSessionId()) + u"/";
    CStringArray subFolders, files;
    RestoreSet::FindFiles(set.GetFolder(), 0, CString(), subFolders);
    for (const CString& sub : subFolders)
        RestoreSet::CollectFilesBelow(sub, files);
    for (const CString& file : files) {
        const int at = file.Find(marker);
        if (at < 0)
            continue;
        const CString rest = file.Mid(at + marker.GetLength());
        if (rest.IsEmpty())
            continue;
        // These sets come from a system whose paths part with backslashes, and their catalogues
        // and albums name the places that way.
        CString stored = rest;
        stored.Replace(u'/', u'\\');
        CString destination;
        // Network/srv/pics/b.jpg becomes \\srv\pics\b.jpg, since the backslash after Network is
        // kept and one more is put before it; C/Photos/a.jpg becomes C:\Photos\a.jpg.
        if (stored.Left(CString(NetworkFolderName).GetLength()) == NetworkFolderName)
            destination = u"\\" + stored.Mid(CString(NetworkFolderName).GetLength());
        else
            destination = stored.Left(1) + u":" + stored.Mid(1);
        m_entries.push_back({file, destination, rest, destination});
    }
}

BOOL RestoreFileList::Relocate(Entry& entry, const CString& newBase) const
{
    CString below = m_layout == BucketLayout ? entry.destination : entry.rest;
    // Without its leading separators the path can be appended: /home/u/a.jpg under /mnt/new gives
    // /mnt/new/home/u/a.jpg.
    while (!below.IsEmpty() && below[0] == PathSeparator)
        below = below.Mid(1);
    if (below.IsEmpty())
        return FALSE;
    const CString moved = AddTrailingBackslash(newBase) + below;
    // PathContains compares text only, so its answer means something just because the first test
    // has refused every .. component. On failure the target stays as it was.
    if (!IsRestorableDestination(moved) || !PathContains(RemoveTrailingBackslash(newBase), moved))
        return FALSE;
    entry.target = moved;
    return TRUE;
}

BOOL RestoreFileList::RestoresInPlace(const Entry& entry) const
{
    return m_layout == BucketLayout && IsRestorableDestination(entry.destination);
}

BOOL RestoreFileList::IsRestorableDestination(const CString& path)
{
    if (path.GetLength() < 2 || path[0] != PathSeparator || path[path.GetLength() - 1] == PathSeparator)
        return FALSE;
    // Starts behind the leading separator. In /a//b.jpg the second round has start and end both at
    // 3, so the part is empty and the path is refused.
    for (int start = 1; start <= path.GetLength();) {
        int end = path.Find(PathSeparator, start);
        if (end < 0)
            end = path.GetLength();
        const CString part = path.Mid(start, end - start);
        if (part.IsEmpty() || part == u"." || part == u".." || part.Find(u'\0') >= 0)
            return FALSE;
        start = end + 1;
    }
    const CString name = PathFileName(path);
    const int dot = name.ReverseFind(u'.');
    // A dot at position 0 means a name such as .jpg, with nothing before its extension.
    if (dot <= 0)
        return FALSE;
    CString extension = name.Mid(dot);
    return MediaExtensions().count(extension.MakeLower()) != 0 ? TRUE : FALSE;
}

BOOL RestoreFileList::IsAlreadyRestored(const CString& source, const CString& destination)
{
    BOOL sourceOk = FALSE, destinationOk = FALSE;
    FILETIME sourceLocal{}, destinationLocal{};
    DWORD sourceSize = 0, destinationSize = 0;
    const FILETIME sourceTime = Written(source, sourceOk, sourceLocal, sourceSize);
    const FILETIME destinationTime = Written(destination, destinationOk, destinationLocal, destinationSize);
    if (!sourceOk || !destinationOk)
        return FALSE;
    if (sourceSize == destinationSize)
        return TRUE;
    // Reached only when the sizes differ. All four pairings of UTC and local time are tried, so a
    // copy whose time was kept in the other form still matches.
    for (const FILETIME& a : {sourceTime, sourceLocal})
        for (const FILETIME& b : {destinationTime, destinationLocal})
            if (SameTime(a, b))
                return TRUE;
    return FALSE;
}

int RestoreFileList::CountCreatableFolders(const std::vector<Entry>& entries)
{
    int count = 0;
    for (const Entry& entry : entries) {
        // The targets are used, so any Relocate has to come first. If the third of five folders
        // fails, the answer is 2 and the later ones are not tried.
        if (!ConfinedCopy::MakeFolders(u"/", PathFolder(entry.target)))
            break;
        ++count;
    }
    return count;
}
