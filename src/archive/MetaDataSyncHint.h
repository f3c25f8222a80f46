#pragma once
// The hint of the metadata write-back thread: per item, the value the thread reports.
#include "platform/core/Guid.h"
#include "src/base/ArraySort.h"
#include "src/base/CountedList.h"
#include "src/base/RefCount.h"
#include "src/document/Hint.h"

#include <memory>
#include <vector>

namespace ImageMetaData {
class MetaDataCollection;
} // namespace ImageMetaData

// One entry of a metadata-sync hint: the item's GUID, the write-back thread's value and the
// metadata as it was written (none when not given).
class MetaDataSyncHintItem : public RefCount {
public:
    MetaDataSyncHintItem(const GUID& itemId, DWORD value);
    MetaDataSyncHintItem(const GUID& itemId, std::unique_ptr<ImageMetaData::MetaDataCollection> written);
    ~MetaDataSyncHintItem() override;
    const GUID& GetItemID() const { return m_itemId; }
    DWORD GetValue() const { return m_value; }
    const ImageMetaData::MetaDataCollection* GetMetaData() const { return m_written.get(); }

private:
    GUID m_itemId;
    DWORD m_value = 0;
    std::unique_ptr<ImageMetaData::MetaDataCollection> m_written;
};

// Its GUIDs are those of its entries, so receivers that follow item GUIDs read it too.
class MetaDataSyncHint : public Hint, public GuidPayload {
    DECLARE_DYNCREATE(MetaDataSyncHint)

public:
    using Hint::Hint;
    using Hint::CopyFrom;
    virtual void CopyFrom(const MetaDataSyncHint& other);

    // Takes a reference on the entry.
    void Add(MetaDataSyncHintItem* item);
    // One entry a written item (as many as both lists hold), sorted by GUID.
    void SetItems(const CArray<GUID>& ids, std::vector<std::unique_ptr<ImageMetaData::MetaDataCollection>>& written);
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
