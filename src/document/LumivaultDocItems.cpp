// The album document's items and import sessions: lookups, adding and removing, sorting and
// splitting by date.
#include "src/document/LumivaultDoc.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/FileSystem.h"
#include "src/base/PathParts.h"
#include "src/document/AlbumSorts.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"

#include <algorithm>
#include <set>
#include <vector>

// An index out of range gives null, so callers can probe without checking the count first.
AlbumItem* LumivaultDoc::GetItemAt(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[index] : nullptr;
}

AlbumItem* LumivaultDoc::FindItemByGuid(const GUID& guid) const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_items[i]->GetID() == guid)
            return m_items[i];
    return nullptr;
}

// Replaces the contents of out with the matching items in album order, not in the order of the
// guids. The guids are sorted once and each item looked up by binary search, which avoids a full
// scan per guid. A guid given twice yields its item once, and a guid without an item leaves no
// trace in the result.
void LumivaultDoc::FindItemsByGuid(const CArray<GUID>& guids, CPtrArray& out) const
{
    out.RemoveAll();
    // The byte order has no meaning of its own; it only has to be the same for the sort and for
    // the binary search.
    auto less = [](const GUID& a, const GUID& b) { return memcmp(&a, &b, sizeof(GUID)) < 0; };
    std::vector<GUID> sorted(guids.GetData(), guids.GetData() + guids.GetSize());
    std::sort(sorted.begin(), sorted.end(), less);
    for (int i = 0; i < GetItemCount(); ++i)
        if (std::binary_search(sorted.begin(), sorted.end(), m_items[i]->GetID(), less))
            out.Add(m_items[i]);
}

// Collects the distinct folders of the items' files first, so a folder holding a thousand items is
// swept once and not a thousand times. Items without a status or a file name contribute nothing.
void LumivaultDoc::RemoveLeftoverSaves() const
{
    std::set<CString> folders;
    for (int i = 0; i < GetItemCount(); ++i)
        if (const AlbumItemStatus* status = m_items[i]->GetStatus())
            if (const CString path = status->GetFileName(FALSE); !path.IsEmpty())
                folders.insert(PathParts(path).folder);
    for (const CString& folder : folders)
        if (!folder.IsEmpty())
            AtomicFile::RemoveStaleTemporaries(FileSystem::NativePath(folder));
}

// Adds the items to the end of the album and then tells the import sessions. The pointers are used
// unchecked, so the array must hold no null.
BOOL LumivaultDoc::AppendItems(const CPtrArray& items)
{
    // Each session takes its items in one batch.
    std::vector<std::pair<ImportSession*, CPtrArray>> bySession;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        m_items.Add(item);
        ImportSession* session = item->GetImportSession();
        if (session == nullptr)
            continue;
        // The number of sessions in one call sets the length of this search. Sessions stay in the
        // order in which they were first met, and items keep their order within a batch.
        auto entry = std::find_if(bySession.begin(), bySession.end(),
                                  [session](const auto& batch) { return batch.first == session; });
        if (entry == bySession.end())
            entry = bySession.insert(bySession.end(), {session, CPtrArray()});
        entry->second.Add(item);
    }
    // Runs after the loop above, so that every new item is already in the album when a session
    // hears of its batch.
    for (auto& [session, batch] : bySession)
        session->AddItems(batch);
    return TRUE;
}

BOOL LumivaultDoc::RemoveItemAt(int index)
{
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    m_items.RemoveAt(index);
    return TRUE;
}

BOOL LumivaultDoc::RemoveItem(AlbumItem* item)
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_items[i] == item)
            return RemoveItemAt(i);
    return FALSE;
}

// Fills two parallel arrays: frames[i] has the thumbnail key guids[i]. Items without a poster
// frame, or with a null key, are left out. The result is the number of items in the album, so the
// number of frames has to be read from the arrays.
int LumivaultDoc::CollectPosterFrames(CPtrArray& frames, CArray<GUID>& guids)
{
    frames.RemoveAll();
    guids.RemoveAll();
    for (int i = 0; i < GetItemCount(); ++i) {
        AlbumItemPosterFrame* frame = m_items[i]->GetPosterFrame();
        if (frame && frame->GetThumbnailKey() != GUID_NULL) {
            frames.Add(frame);
            guids.Add(frame->GetThumbnailKey());
        }
    }
    return GetItemCount();
}

// Sorts the caller's array in place and leaves the album's own order alone. The sorts work on
// typed pointers, hence the cast of the array's storage; the array must hold AlbumItem pointers
// only.
void LumivaultDoc::SortItems(BOOL ascending, CPtrArray& items)
{
    auto* data = reinterpret_cast<AlbumItem**>(items.GetData());
    const int n = static_cast<int>(items.GetSize());
    // By album position, then by the date kind's date with equal dates kept in that order: one
    // sort by the pair of keys gives the same order over a large album in half the work.
    switch (GetDisplaySortDateType(m_itemDateKind)) {
    case -1: AlbumItemDocPositionSort().Sort(ascending, data, n); break;
    case AlbumItemDateFileCreated: AlbumItemDatePositionSort<AlbumItemDateFileCreated>().Sort(ascending, data, n); break;
    case AlbumItemDateFileModified: AlbumItemDatePositionSort<AlbumItemDateFileModified>().Sort(ascending, data, n); break;
    default: AlbumItemDatePositionSort<AlbumItemDateTaken>().Sort(ascending, data, n); break;
    }
}

// Sorts items in place as a side effect, then divides them into those from low to high, both ends
// included, and the rest. The two dates may come in either order. With no items the outputs are
// left untouched.
void LumivaultDoc::SplitItemsByDateRange(BOOL ascending, const COleDateTime& a, const COleDateTime& b,
                                         CPtrArray& items, CPtrArray& inRange, CPtrArray& outside)
{
    if (items.GetSize() == 0)
        return;
    SortItems(ascending, items);
    const bool aFirst = CompareAlbumDates(a, b) <= 0;
    const COleDateTime& low = aFirst ? a : b;
    const COleDateTime& high = aFirst ? b : a;
    static constexpr int dateTypes[] = {AlbumItemDateTaken, AlbumItemDateTaken, AlbumItemDateFileCreated,
                                        AlbumItemDateFileModified};
    // Kinds 0 and 1 both mean the date taken, 2 the file's creation and 3 its modification. The
    // clamp keeps other values inside the table: 7 is read as 3, and -1 as 0.
    const int dateType = dateTypes[std::clamp(m_itemDateKind, 0, 3)];
    auto inside = [&](INT_PTR i) {
        const COleDateTime date = GetItemLocalDate(static_cast<AlbumItem*>(items[i]), dateType);
        return CompareAlbumDates(date, low) >= 0 && CompareAlbumDates(date, high) <= 0;
    };
    // Sorted by that date, the items inside the range form one run.
    INT_PTR first = 0;
    while (first < items.GetSize() && !inside(first))
        ++first;
    if (first == items.GetSize()) {
        outside.Copy(items);
        return;
    }
    // At least one item is inside here, so the walk back from the end stops at first at the
    // latest.
    INT_PTR last = items.GetSize() - 1;
    while (last > first && !inside(last))
        --last;
    inRange.RemoveAll();
    outside.RemoveAll();
    // The choice goes by position between first and last, and the dates are not compared again.
    // With five items and a run from 1 to 3, items 1, 2 and 3 go to inRange, 0 and 4 to outside.
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        (i >= first && i <= last ? inRange : outside).Add(items[i]);
}

ImportSession* LumivaultDoc::GetImportSessionAt(int index) const
{
    return index >= 0 && index < GetImportSessionCount() ? m_sessions[index] : nullptr;
}

// The session list is kept sorted by address, without nulls or duplicates, because the lookups
// here and in RemoveImportSession are binary searches. A null session or one already listed is
// ignored.
void LumivaultDoc::AddImportSession(ImportSession* session)
{
    ImportSession* const* begin = m_sessions.GetData();
    ImportSession* const* end = begin + m_sessions.GetSize();
    if (!session || std::binary_search(begin, end, session))
        return;
    m_sessions.Add(session);
    // Add puts the session at the end, which may break the order; it must be restored before the
    // next lookup.
    SortSessions();
}

void LumivaultDoc::SortSessions()
{
    auto& sessions = m_sessions.Entries();
    std::sort(sessions.GetData(), sessions.GetData() + sessions.GetSize());
}

void LumivaultDoc::RemoveImportSession(ImportSession* session)
{
    ImportSession* const* begin = m_sessions.GetData();
    ImportSession* const* end = begin + m_sessions.GetSize();
    // The lower bound is only the place where the session would stand, so the entry there still
    // has to be compared. Removing an entry keeps the rest sorted, and no new sort is needed.
    ImportSession* const* at = std::lower_bound(begin, end, session);
    if (at == end || *at != session)
        return;
    m_sessions.RemoveAt(at - begin);
}
