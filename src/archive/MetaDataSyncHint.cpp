#include "src/archive/MetaDataSyncHint.h"

IMPLEMENT_DYNCREATE(MetaDataSyncHint, Hint)

void MetaDataSyncHint::CopyFrom(const MetaDataSyncHint& other)
{
    // Copying into itself must not release the entries it is about to copy.
    if (this == &other)
        return;
    Hint::CopyFrom(other);
    m_items = other.m_items;
}

void MetaDataSyncHint::Add(MetaDataSyncHintItem* item)
{
    m_items.Add(item);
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
