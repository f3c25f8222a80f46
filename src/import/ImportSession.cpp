/*
 * Keeps the outcome of one import: its description, the items it added and the counts of each
 * result. Items are appended unsorted and sorted when a lookup next needs it, with m_itemsUnsorted
 * recording whether that is due. SetResults points the items back at the session and Clear undoes
 * this, whereas the add and remove methods change the list alone. Serialize stores and reloads the
 * whole record.
 */
#include "src/import/ImportSession.h"

#include "outside/common/SerializeSchema.h"
#include "src/tags/RecordCount.h"
#include "src/document/AlbumSorts.h"
#include "src/base/NewGuid.h"
#include "src/items/AlbumItem.h"

#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(ImportSession, CObject, VERSIONABLE_SCHEMA | 2)

namespace {

constexpr UINT SessionSchema = 2;

} // namespace

// Each session starts with an id of its own; Clear leaves it alone and loading replaces it.
ImportSession::ImportSession() : m_id(NewGuid()) {}

ImportSession::~ImportSession()
{
    Clear();
}

void ImportSession::Clear()
{
    // Writes to every listed item, so the items must still be alive when the session is cleared or
    // destroyed.
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        SetItemImportSession(m_items[i], nullptr);
    m_items.RemoveAll();
    m_failedCount = m_refusedCount = m_addedCount = m_duplicateCount = m_totalCount = 0;
    m_info = ImportSessionInfo();
}

BOOL ImportSession::SetResults(const ImportSessionInfo& info, const CPtrArray& added, const CPtrArray& failed,
                               const CPtrArray& refused, const CPtrArray& duplicates)
{
    Clear();
    m_info = info;
    for (void* entry : added) {
        auto* item = static_cast<AlbumItem*>(entry);
        if (!item)
            continue;
        m_items.Add(item);
        SetItemImportSession(item, this);
    }
    m_failedCount = static_cast<int>(failed.GetSize());
    m_refusedCount = static_cast<int>(refused.GetSize());
    m_addedCount = static_cast<int>(added.GetSize());
    m_duplicateCount = static_cast<int>(duplicates.GetSize());
    // 10 added, 1 failed, 2 refused and 3 duplicates make 16. These counts describe the import as
    // it ran: later adding or removing of items does not change them.
    m_totalCount = m_failedCount + m_refusedCount + m_addedCount + m_duplicateCount;
    m_itemsUnsorted = TRUE;
    return TRUE;
}

void ImportSession::SortItems()
{
    if (!m_itemsUnsorted)
        return;
    AlbumItemPtrSort sort;
    sort.Sort(TRUE, m_items.Entries().GetData(), GetItemCount());
    m_itemsUnsorted = FALSE;
}

BOOL ImportSession::FindItem(AlbumItem* item, int& index)
{
    // The search relies on the sorted order, so each lookup goes through here first.
    SortItems();
    PtrSearch<AlbumItem> search;
    return search.Find(TRUE, m_items.GetData(), item, GetItemCount(), &index);
}

BOOL ImportSession::AddItem(AlbumItem* item)
{
    int index = -1;
    if (item && !FindItem(item, index)) {
        m_items.Add(item);
        m_itemsUnsorted = TRUE;
    }
    return TRUE;
}

BOOL ImportSession::RemoveItem(AlbumItem* item)
{
    int index = -1;
    if (!item || !FindItem(item, index))
        return FALSE;
    // Removing an entry keeps the others in order, so no new sort is due and a run of removals
    // sorts at most once.
    m_items.RemoveAt(index);
    return TRUE;
}

void ImportSession::AddItems(const CPtrArray& items)
{
    // One sort for the whole batch: added one at a time, the session's items would be sorted
    // again for each, which an undo or redo of a large add could not wait for.
    SortItems();
    // New items wait in a list of their own, so the searches see just the sorted items that were
    // there before.
    const int before = GetItemCount();
    std::vector<AlbumItem*> added;
    PtrSearch<AlbumItem> search;
    for (void* entry : items) {
        auto* item = static_cast<AlbumItem*>(entry);
        int index = -1;
        if (item && !search.Find(TRUE, m_items.GetData(), item, before, &index))
            added.push_back(item);
    }
    // Drops repeats within the batch: for A, B, A with B already listed, A is collected twice and
    // added once.
    std::sort(added.begin(), added.end());
    added.erase(std::unique(added.begin(), added.end()), added.end());
    for (AlbumItem* item : added)
        m_items.Add(item);
    if (!added.empty())
        m_itemsUnsorted = TRUE;
}

void ImportSession::RemoveItems(const CPtrArray& items)
{
    for (void* entry : items)
        RemoveItem(static_cast<AlbumItem*>(entry));
}

void ImportSession::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        OCFF::SerializeSchema(ar, SessionSchema);
        ar.Write(&m_id, sizeof m_id);
        m_info.Serialize(ar);
        ar << GetItemCount();
        for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
            ar.WriteObject(m_items[i]);
        // The refused count comes last because records of schema 1 end before it. The order here
        // must match the reading below.
        ar << m_failedCount << m_addedCount << m_duplicateCount << m_totalCount << m_refusedCount;
        return;
    }
    LoadOrDrop(
        [&] {
            // Also zeroes the counts, so an older record without a refused count loads with 0.
            Clear();
            const UINT schema = OCFF::SerializeSchema(ar, SessionSchema);
            // A short read would leave a half-filled id, so it ends the load as a truncated
            // archive.
            if (ar.Read(&m_id, sizeof m_id) != sizeof m_id)
                AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
            m_info.Serialize(ar);
            const int count = ReadRecordCount(ar, 2);
            for (int i = 0; i < count; ++i) {
                // The class is checked before the object is made: one of another class would be
                // nobody's to free. What the read gives is an item or null.
                auto* item = static_cast<AlbumItem*>(ar.ReadObject(RUNTIME_CLASS(AlbumItem)));
                if (!item)
                    continue;
                m_items.Add(item);
            }
            ar >> m_failedCount >> m_addedCount >> m_duplicateCount >> m_totalCount;
            if (schema > 1)
                ar >> m_refusedCount;
            // The order in the archive is not relied on; the next lookup sorts.
            m_itemsUnsorted = TRUE;
        },
        [&] { Clear(); });
}
