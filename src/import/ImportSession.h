/*
 * Keeps what one import brought in: the item list, the tallies and the ImportSessionInfo are
 * private, read through the getters and changed through the editing methods or Serialize. The
 * comparers below work on arrays of session pointers, so they order sessions without touching
 * them. ImportSessionIDSearch compares GUIDs with the same operators as ImportSessionIDSort, so an
 * array ordered by the sort suits the search.
 */
#pragma once
// ImportSession: one run of adding files: its identity, description, the items it brought that
// are still in the album, and the counts of files that failed, were refused or were duplicates.
#include "platform/archive/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/Guid.h"
#include "platform/core/Object.h"
#include "src/base/ArraySort.h"
#include "src/base/CountedList.h"
#include "src/base/RefCount.h"
#include "src/import/ImportSessionInfo.h"

class AlbumItem;

class ImportSession : public CObject, public RefCount {
    DECLARE_SERIAL(ImportSession)

public:
    ImportSession();
    ~ImportSession() override;
    // Sessions are shared by pointer and reference count, and a copy would be a second object for
    // the same import.
    ImportSession(const ImportSession&) = delete;
    ImportSession& operator=(const ImportSession&) = delete;

    void Serialize(CArchive& ar) override;

    BOOL SetResults(const ImportSessionInfo& info, const CPtrArray& added, const CPtrArray& failed,
                    const CPtrArray& refused, const CPtrArray& duplicates);
    void Clear();
    BOOL AddItem(AlbumItem* item);
    BOOL RemoveItem(AlbumItem* item);
    void AddItems(const CPtrArray& items);
    void RemoveItems(const CPtrArray& items);
    void SortItems();

    int GetItemCount() const { return static_cast<int>(m_items.GetSize()); }
    // An index outside the list gives null: with three items, -1 and 3 both do, so callers can
    // probe without checking the count first.
    AlbumItem* GetItem(int index) const { return index >= 0 && index < GetItemCount() ? m_items[index] : nullptr; }
    const GUID& GetID() const { return m_id; }
    const ImportSessionInfo& GetInfo() const { return m_info; }
    int GetFailedCount() const { return m_failedCount; }
    int GetRefusedCount() const { return m_refusedCount; }
    int GetAddedCount() const { return m_addedCount; }
    int GetDuplicateCount() const { return m_duplicateCount; }
    int GetTotalCount() const { return m_totalCount; }

private:
    BOOL FindItem(AlbumItem* item, int& index);
    CountedList<AlbumItem> m_items;
    // TRUE from the start, so a new session's list does not pass for sorted.
    BOOL m_itemsUnsorted = TRUE;
    int m_failedCount = 0;
    int m_refusedCount = 0;
    int m_addedCount = 0;
    int m_duplicateCount = 0;
    int m_totalCount = 0;
    GUID m_id;
    ImportSessionInfo m_info;
};

// Sessions by identity.
class ImportSessionIDSort : public ArraySort<ImportSession*> {
public:
    // The arguments point at array elements that are pointers themselves, hence the double
    // dereference; a null element must not be in the array.
    BOOL IsLess(ImportSession* const* a, ImportSession* const* b) override { return (*a)->GetID() < (*b)->GetID(); }
    BOOL IsGreater(ImportSession* const* a, ImportSession* const* b) override { return (*a)->GetID() > (*b)->GetID(); }
};

// Sessions newest first: the later import date sorts as the lesser.
class ImportSessionLatestDataSort : public ArraySort<ImportSession*> {
public:
    BOOL IsLess(ImportSession* const* a, ImportSession* const* b) override
    {
        // The comparison is turned round on purpose: a session of 5 May is "less" than one of 3
        // May and comes first. IsGreater must stay its mirror image, so that equal dates are
        // neither.
        return (*a)->GetInfo().GetDate() > (*b)->GetInfo().GetDate();
    }
    BOOL IsGreater(ImportSession* const* a, ImportSession* const* b) override
    {
        return (*a)->GetInfo().GetDate() < (*b)->GetInfo().GetDate();
    }
};

class ImportSessionIDSearch : public ArraySearch<ImportSession*, GUID> {
public:
    // Compares with a bare GUID, so a lookup needs no session object to serve as the key.
    BOOL IsLess(ImportSession* const* element, const GUID& key) override { return (*element)->GetID() < key; }
    BOOL IsGreater(ImportSession* const* element, const GUID& key) override { return (*element)->GetID() > key; }
};

// The item's session pointer, through the item's own member once it has one.
template <class Item>
void SetItemImportSession(Item* item, ImportSession* session)
{
    // For an item type without SetImportSession the call is dropped at compile time and the
    // function does nothing.
    if constexpr (requires(Item* i, ImportSession* s) { i->SetImportSession(s); })
        item->SetImportSession(session);
}
