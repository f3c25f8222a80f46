#pragma once
// The hint of the metadata write-back thread: per item, the value the thread reports.
#include "platform/core/Guid.h"
#include "src/base/ArraySort.h"
#include "src/base/CountedList.h"
#include "src/base/RefCount.h"
#include "src/document/Hint.h"

// One entry of a metadata-sync hint: the item's GUID and the write-back thread's value.
class MetaDataSyncHintItem : public RefCount {
public:
    MetaDataSyncHintItem(const GUID& itemId, DWORD value) : m_itemId(itemId), m_value(value) {}
    const GUID& GetItemID() const { return m_itemId; }
    DWORD GetValue() const { return m_value; }

private:
    GUID m_itemId;
    DWORD m_value;
};

class MetaDataSyncHint : public Hint {
    DECLARE_DYNCREATE(MetaDataSyncHint)

public:
    using Hint::Hint;
    using Hint::CopyFrom;
    virtual void CopyFrom(const MetaDataSyncHint& other);

    // Takes a reference on the entry.
    void Add(MetaDataSyncHintItem* item);
    void SortByItemID();
    // The entry of that item, or null; the entries must be sorted.
    MetaDataSyncHintItem* Find(const GUID& itemId) const;
    int GetCount() const { return static_cast<int>(m_items.GetSize()); }
    MetaDataSyncHintItem* GetAt(int index) const { return m_items[index]; }

private:
    CountedList<MetaDataSyncHintItem> m_items;
};

// The hint's entries by item GUID.
class MetaDataSyncHintItemIDSort : public ArraySort<MetaDataSyncHintItem*> {
public:
    BOOL IsLess(MetaDataSyncHintItem* const* a, MetaDataSyncHintItem* const* b) override
    {
        return (*a)->GetItemID() < (*b)->GetItemID();
    }
    BOOL IsGreater(MetaDataSyncHintItem* const* a, MetaDataSyncHintItem* const* b) override
    {
        return (*a)->GetItemID() > (*b)->GetItemID();
    }
};

class MetaDataSyncHintItemIDSearch : public ArraySearch<MetaDataSyncHintItem*, GUID> {
public:
    BOOL IsLess(MetaDataSyncHintItem* const* element, const GUID& key) override { return (*element)->GetItemID() < key; }
    BOOL IsGreater(MetaDataSyncHintItem* const* element, const GUID& key) override { return (*element)->GetItemID() > key; }
    BOOL FindKey(BOOL ascending, MetaDataSyncHintItem* const* data, const GUID& key, int count, int* index)
    {
        m_key = key;
        return Find(ascending, data, m_key, count, index);
    }

private:
    GUID m_key{};
};
