/*
 * Builds, copies, searches and stores the record of one backup run. AddItem feeds both the item
 * list and the file map, while TakeAlbumSnapshot fills the separate album lists. Items are
 * appended unsorted; the first search sorts them by GUID and rebuilds m_sortedIds, so positions in
 * the item list can change on a search. The session owns its items and deletes them in Reset,
 * which the destructor, CopyFrom and loading all go through.
 */
#include "src/archive/ArchiveSession.h"

#include "outside/common/SerializeSchema.h"
#include "src/tags/RecordCount.h"
#include "src/base/NewGuid.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/RevertHistory.h"

#include <algorithm>

IMPLEMENT_SERIAL(ArchiveSession, CObject, VERSIONABLE_SCHEMA | 2)

namespace {

constexpr UINT SessionSchema = 2;

void ThrowBad(CArchive& ar, int cause = CArchiveException::badIndex)
{
    AfxThrowArchiveException(cause, ar.m_strFileName);
}

// Stores the count and then the strings, and reads them back in the same order, replacing what the
// array held.
void SerializeStrings(CArchive& ar, CStringArray& strings)
{
    if (ar.IsStoring()) {
        ar << static_cast<int>(strings.GetSize());
        for (const CString& text : strings)
            ar << text;
        return;
    }
    const int count = ReadRecordCount(ar, 1);
    strings.RemoveAll();
    for (int i = 0; i < count; ++i) {
        CString text;
        ar >> text;
        strings.Add(text);
    }
}

CString Lowered(const CString& text, BOOL lower)
{
    CString copy = text;
    if (lower)
        copy.MakeLower();
    return copy;
}

} // namespace

ArchiveSession::ArchiveSession() : m_sessionId(NewGuid()), m_date(COleDateTime::GetCurrentTime()) {}

ArchiveSession::~ArchiveSession()
{
    Reset();
}

void ArchiveSession::DeleteItems()
{
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        delete m_items[i];
    m_items.RemoveAll();
}

void ArchiveSession::Reset()
{
    m_albumPath.Empty();
    m_label.Empty();
    // A reset session gets a new identity and the current time; CopyFrom and loading then
    // overwrite both with the source's values.
    m_sessionId = NewGuid();
    m_method = ArchiveMethodNone;
    m_date = COleDateTime::GetCurrentTime();
    DeleteItems();
    m_sortedIds.clear();
    m_albumItemIds.RemoveAll();
    m_albumItemPaths.RemoveAll();
    m_albumRevertPaths.RemoveAll();
    m_fileMap.clear();
    m_schema = SessionSchema;
}

void ArchiveSession::CopyFrom(const ArchiveSession& other)
{
    // Without this check, Reset would empty the source before it was copied.
    if (&other == this)
        return;
    Reset();
    m_schema = other.m_schema;
    m_sessionId = other.m_sessionId;
    m_method = other.m_method;
    m_albumPath = other.m_albumPath;
    m_label = other.m_label;
    m_date = other.m_date;
    for (INT_PTR i = 0; i < other.m_items.GetSize(); ++i) {
        // Each session deletes its own items, so the copy needs new objects rather than shared
        // pointers. The item's CopyFrom leaves the ownership mark alone, so it is set here. The
        // session's own m_owned is not copied: the copy belongs to no history yet.
        auto* item = new ArchiveSessionItem;
        item->CopyFrom(*other.m_items[i]);
        item->m_owned = true;
        m_items.Add(item);
    }
    m_albumItemIds.Copy(other.m_albumItemIds);
    m_albumItemPaths.Copy(other.m_albumItemPaths);
    m_albumRevertPaths.Copy(other.m_albumRevertPaths);
    m_itemsUnsorted = other.m_itemsUnsorted;
    m_fileMap = other.m_fileMap;
}

void ArchiveSession::AddStoredFile(const CString& path, int bucket, const CString& storedName)
{
    // A path recorded twice keeps only its last bucket and name.
    m_fileMap[path] = {bucket, storedName};
}

std::vector<CString> ArchiveSession::ExistingRevertPaths(const AlbumItem* item)
{
    std::vector<CString> paths;
    const RevertHistory* history = item != nullptr ? item->GetRevertHistory() : nullptr;
    for (int i = 0; history != nullptr && i < history->GetCount(); ++i) {
        Kernel::CPtr<RevertItem> revert = history->GetRevertItem(i);
        // A history entry may outlast its file, so entries that fail the check are left out and
        // the result can be shorter than the history.
        if (revert && revert->IsValid(TRUE))
            paths.push_back(revert->GetPath());
    }
    return paths;
}

void ArchiveSession::AddItem(const AlbumItem* item)
{
    if (!item || !item->GetStatus())
        return;
    const CString path = item->GetStatus()->GetFileName(FALSE);
    AddItemRecord(item->GetID(), path);
    // The item's current file comes first, then its kept originals. Files from different folders
    // may share a name: a.jpg and A.JPG get different buckets, and the file map remembers which
    // path went where.
    std::vector<CString> files{path};
    for (const CString& revertPath : ExistingRevertPaths(item))
        files.push_back(revertPath);
    for (const CString& file : files) {
        int bucket = 0;
        CString name;
        m_nameBuckets.Add(file, bucket, name);
        AddStoredFile(file, bucket, name);
    }
}

// The ID and path lists run in parallel, one entry for each item that has a status. The list of
// kept originals is flat, with no link back to the item. Null items and those without a status are
// skipped, so the result can be less than count.
int ArchiveSession::TakeAlbumSnapshot(const AlbumItem* const* items, int count)
{
    m_albumItemIds.RemoveAll();
    m_albumItemPaths.RemoveAll();
    m_albumRevertPaths.RemoveAll();
    for (int i = 0; i < count; ++i) {
        const AlbumItem* item = items[i];
        if (!item || !item->GetStatus())
            continue;
        m_albumItemIds.Add(item->GetID());
        m_albumItemPaths.Add(item->GetStatus()->GetFileName(FALSE));
        for (const CString& revertPath : ExistingRevertPaths(item))
            m_albumRevertPaths.Add(revertPath);
    }
    return static_cast<int>(m_albumItemIds.GetSize());
}

void ArchiveSession::AddItemRecord(const GUID& itemId, const CString& path)
{
    auto* item = new ArchiveSessionItem(itemId, path);
    item->m_owned = true;
    m_items.Add(item);
    m_itemsUnsorted = TRUE;
}

void ArchiveSession::SortItems()
{
    // The size check matters after CopyFrom, which may bring over items already sorted but leaves
    // m_sortedIds empty. Only the GUID list is then rebuilt, without sorting again.
    if (!m_itemsUnsorted && m_sortedIds.size() == static_cast<size_t>(m_items.GetSize()))
        return;
    if (m_itemsUnsorted) {
        ArchiveSessionItemSort sort;
        sort.Sort(TRUE, m_items.GetData(), GetItemCount());
    }
    m_sortedIds.clear();
    // Position i in m_sortedIds must match position i in m_items, because FindItemId returns an
    // index found in one for use in the other.
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        m_sortedIds.push_back(m_items[i]->GetItemId());
    m_itemsUnsorted = FALSE;
}

BOOL ArchiveSession::FindItemId(const GUID& itemId, int& index)
{
    SortItems();
    const auto found = std::lower_bound(m_sortedIds.begin(), m_sortedIds.end(), itemId);
    // lower_bound gives the first GUID not below the one sought, which may be a different one, so
    // equality is tested as well. On a miss, index keeps its old value.
    if (found == m_sortedIds.end() || *found != itemId)
        return FALSE;
    index = static_cast<int>(found - m_sortedIds.begin());
    return TRUE;
}

BOOL ArchiveSession::FindItem(const AlbumItem* item, int& index)
{
    return item ? FindItemId(item->GetID(), index) : FALSE;
}

void ArchiveSession::GetFileMap(ArchiveFileMap& out, BOOL lowerPaths, BOOL lowerNames) const
{
    out.clear();
    // When paths are lower-cased, two that differ only in case fall into one entry, and the later
    // one in map order wins.
    for (const auto& [path, stored] : m_fileMap)
        out[Lowered(path, lowerPaths)] = {stored.first, Lowered(stored.second, lowerNames)};
}

void ArchiveSession::GetStoredFileIndex(std::vector<ArchiveFileMap>& out, BOOL lowerNames, BOOL lowerPaths) const
{
    out.clear();
    // Turns the map round, from path to stored name into stored name to path, grouped by bucket. A
    // position in the result is not a bucket number: with files in buckets 0 and 2 only, the
    // second map is bucket 2. That is why each entry still carries its bucket.
    std::map<int, ArchiveFileMap> byBucket;
    for (const auto& [path, stored] : m_fileMap)
        byBucket[stored.first][Lowered(stored.second, lowerNames)] = {stored.first, Lowered(path, lowerPaths)};
    for (auto& [bucket, names] : byBucket)
        out.push_back(std::move(names));
}

void ArchiveSession::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // A session loaded in the older layout is written in the current one, so its schema must
        // be raised before it goes into the stream.
        m_schema = SessionSchema;
        OCFF::SerializeSchema(ar, m_schema);
        ar << m_albumPath;
        ar.Write(&m_sessionId, sizeof m_sessionId);
        ar << m_method << m_label << m_date;
        ar << GetItemCount();
        for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
            ar.WriteObject(m_items[i]);
        ar << static_cast<int>(m_albumItemIds.GetSize());
        if (!m_albumItemIds.IsEmpty())
            ar.Write(m_albumItemIds.GetData(), static_cast<UINT>(m_albumItemIds.GetSize() * sizeof(GUID)));
        SerializeStrings(ar, m_albumItemPaths);
        SerializeStrings(ar, m_albumRevertPaths);
        ar << static_cast<int>(m_fileMap.size());
        for (const auto& [path, stored] : m_fileMap)
            ar << path << stored.first << stored.second;
        return;
    }
    LoadOrDrop(
        [&] {
            // Clears what the session held, so fields that an older stream lacks are left empty
            // rather than stale.
            Reset();
            m_schema = OCFF::SerializeSchema(ar, SessionSchema);
            ar >> m_albumPath;
            if (ar.Read(&m_sessionId, sizeof m_sessionId) != sizeof m_sessionId)
                ThrowBad(ar, CArchiveException::endOfFile);
            ar >> m_method >> m_label >> m_date;
            const int itemCount = ReadRecordCount(ar, 2);
            for (int i = 0; i < itemCount; ++i) {
                auto* item = dynamic_cast<ArchiveSessionItem*>(ar.ReadObject(RUNTIME_CLASS(ArchiveSessionItem)));
                // An archive can hand back an object it has already read. Taking such an item
                // twice would delete it twice, so a marked item is refused.
                if (!item || item->m_owned)
                    ThrowBad(ar);
                item->m_owned = true;
                m_items.Add(item);
            }
            const int idCount = ReadRecordCount(ar, sizeof(GUID));
            m_albumItemIds.SetSize(idCount);
            // The GUIDs are one raw block of 16 bytes each, so 3 of them must yield exactly 48
            // bytes; a short read means the stream ended early.
            const UINT idBytes = static_cast<UINT>(idCount * sizeof(GUID));
            if (idCount > 0 && ar.Read(m_albumItemIds.GetData(), idBytes) != idBytes)
                ThrowBad(ar, CArchiveException::endOfFile);
            SerializeStrings(ar, m_albumItemPaths);
            SerializeStrings(ar, m_albumRevertPaths);
            // Schema 1 has no file map, so the map stays empty for such a session.
            if (m_schema >= 2) {
                const int fileCount = ReadRecordCount(ar, 6);
                for (int i = 0; i < fileCount; ++i) {
                    CString path, storedName;
                    int bucket = 0;
                    ar >> path >> bucket >> storedName;
                    // Stored in order, so each entry goes at the end.
                    m_fileMap.insert_or_assign(m_fileMap.end(), path, std::make_pair(bucket, storedName));
                }
            }
            // The order of the items in the stream is not relied on; the first search sorts them.
            m_itemsUnsorted = TRUE;
        },
        [&] { Reset(); });
}
