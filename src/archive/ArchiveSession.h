#pragma once
// ArchiveSession: one backup run: its identity, kind, album path, label and date, the items it
// put in its archive set, a snapshot of the album's items and files, and where each original
// file was stored in the set (bucket number and name).
#include "platform/archive/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/Guid.h"
#include "platform/core/OleDateTime.h"
#include "platform/core/Object.h"
#include "src/archive/ArchiveSessionItem.h"
#include "src/settings/ExtMap.h"

#include <map>
#include <utility>
#include <vector>

class AlbumItem;

enum ArchiveMethod { ArchiveMethodNone = 0, ArchiveMethodFull = 1, ArchiveMethodIncremental = 2 };

// Original path -> (bucket number, stored file name), paths in case-sensitive order.
using ArchiveFileMap = std::map<CString, std::pair<int, CString>>;

class ArchiveSession : public CObject {
    DECLARE_SERIAL(ArchiveSession)

public:
    ArchiveSession();
    ~ArchiveSession() override;
    ArchiveSession(const ArchiveSession&) = delete;
    ArchiveSession& operator=(const ArchiveSession&) = delete;

    void Serialize(CArchive& ar) override;
    virtual void CopyFrom(const ArchiveSession& other);
    void Reset();

    // Records the item and puts its file and each of its kept originals that exists in the set,
    // each in the lowest bucket not yet holding its name (letter case ignored).
    void AddItem(const AlbumItem* item);
    // Replaces the snapshot with every given item's GUID and file and its kept originals that
    // exist; returns the number of items.
    int TakeAlbumSnapshot(const AlbumItem* const* items, int count);
    // The item's kept originals whose file exists, in their kept order: the ones a set holds.
    static std::vector<CString> ExistingRevertPaths(const AlbumItem* item);
    // Records one file put in the set under that bucket and name.
    void AddStoredFile(const CString& path, int bucket, const CString& storedName);
    // Appends an entry for an item whose files were put in the set.
    void AddItemRecord(const GUID& itemId, const CString& path);
    BOOL FindItem(const AlbumItem* item, int& index);
    BOOL FindItemId(const GUID& itemId, int& index);
    // A copy of the file map, keys and stored names lower-cased when asked.
    void GetFileMap(ArchiveFileMap& out, BOOL lowerPaths, BOOL lowerNames) const;
    // One map a bucket, in ascending bucket order: stored name -> (bucket, original path).
    void GetStoredFileIndex(std::vector<ArchiveFileMap>& out, BOOL lowerNames, BOOL lowerPaths) const;

    UINT GetSchema() const { return m_schema; }
    const GUID& GetSessionId() const { return m_sessionId; }
    int GetMethod() const { return m_method; }
    void SetMethod(int method) { m_method = method; }
    const CString& GetAlbumPath() const { return m_albumPath; }
    void SetAlbumPath(const CString& path) { m_albumPath = path; }
    const CString& GetLabel() const { return m_label; }
    void SetLabel(const CString& label) { m_label = label; }
    const COleDateTime& GetDate() const { return m_date; }
    void SetDate(const COleDateTime& date) { m_date = date; }
    int GetItemCount() const { return static_cast<int>(m_items.GetSize()); }
    ArchiveSessionItem* GetItem(int index) const { return index >= 0 && index < GetItemCount() ? m_items[index] : nullptr; }
    CArray<GUID, const GUID&>& GetAlbumItemIds() { return m_albumItemIds; }
    CStringArray& GetAlbumItemPaths() { return m_albumItemPaths; }
    CStringArray& GetAlbumRevertPaths() { return m_albumRevertPaths; }

private:
    friend class ArchiveHistory;

    void DeleteItems();
    void SortItems();

    UINT m_schema = 2;
    GUID m_sessionId;
    int m_method = ArchiveMethodNone;
    CString m_albumPath;
    CString m_label;
    COleDateTime m_date;
    CTypedPtrArray<CPtrArray, ArchiveSessionItem*> m_items;
    CArray<GUID, const GUID&> m_albumItemIds;
    CStringArray m_albumItemPaths;
    CStringArray m_albumRevertPaths;
    BOOL m_itemsUnsorted = FALSE;
    // The sorted items' GUIDs side by side, so a search does not visit every item it passes.
    std::vector<GUID> m_sortedIds;
    ArchiveFileMap m_fileMap;
    // Hands out the buckets while the set is built; never stored.
    ExtMap m_nameBuckets;
    // Set while a history owns the session, so a damaged stream cannot hand it to two owners.
    bool m_owned = false;
};
