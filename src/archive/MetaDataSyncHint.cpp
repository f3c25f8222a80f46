/*
 * Carries the results of finished metadata writes to the receivers of a hint, one counted entry
 * per item. SetItems pairs GUIDs with metadata, sorts the entries and gives the base the same
 * GUIDs; Find then does a keyed search that relies on that order. Entries put in with Add alone
 * are unsorted until SortByItemID runs.
 */
#include "src/archive/MetaDataSyncHint.h"

#include "src/metadata/MetaDataCollection.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(MetaDataSyncHint, Hint)

MetaDataSyncHintItem::MetaDataSyncHintItem(const GUID& itemId, DWORD value) : m_itemId(itemId), m_value(value) {}

MetaDataSyncHintItem::MetaDataSyncHintItem(const GUID& itemId,
                                           std::unique_ptr<ImageMetaData::MetaDataCollection> written)
    : m_itemId(itemId), m_written(std::move(written))
{
}

// Defined here because unique_ptr needs the complete MetaDataCollection to delete it.
MetaDataSyncHintItem::~MetaDataSyncHintItem() = default;

void MetaDataSyncHint::CopyFrom(const MetaDataSyncHint& other)
{
    // Copying into itself must not release the entries it is about to copy.
    if (this == &other)
        return;
    Hint::CopyFrom(other);
    CopyPayload(other);
    m_items = other.m_items;
}

void MetaDataSyncHint::Add(MetaDataSyncHintItem* item)
{
    m_items.Add(item);
}

void MetaDataSyncHint::SetItems(const CArray<GUID>& ids,
                                std::vector<std::unique_ptr<ImageMetaData::MetaDataCollection>>& written)
{
    m_items.RemoveAll();
    // Five GUIDs with three collections make three entries.
    const size_t count = std::min(static_cast<size_t>(ids.GetSize()), written.size());
    CArray<GUID> guids;
    // The metadata moves out of the caller's vector, which keeps null pointers.
    for (size_t i = 0; i < count; ++i) {
        Add(new MetaDataSyncHintItem(ids[static_cast<INT_PTR>(i)], std::move(written[i])));
        guids.Add(ids[static_cast<INT_PTR>(i)]);
    }
    SortByItemID();
    SetGuids(guids);
}

void MetaDataSyncHint::SortByItemID()
{
    MetaDataSyncHintItemIDSort sort;
    sort.Sort(TRUE, m_items.Entries().GetData(), GetCount());
}

MetaDataSyncHintItem* MetaDataSyncHint::Find(const GUID& itemId) const
{
    MetaDataSyncHintItemIDSearch search;
    int index = -1;
    if (!search.FindKey(TRUE, m_items.GetData(), itemId, GetCount(), &index))
        return nullptr;
    return m_items[index];
}
