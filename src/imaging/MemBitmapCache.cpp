#include "src/imaging/MemBitmapCache.h"

#include "platform/core/Sync.h"

BOOL MemBitmapCacheItemVectorSearch::SearchByKey(BOOL ascending, const MemBitmapCacheItems& items, const GUID& key,
                                                 int& result)
{
    m_hasKey = true;
    m_key = key;
    return Search(ascending, items, result);
}

BOOL MemBitmapCacheItemVectorSearch::IsLess(const MemBitmapCacheItemPtr& element)
{
    return !m_hasKey || element->m_key < m_key;
}

BOOL MemBitmapCacheItemVectorSearch::IsGreater(const MemBitmapCacheItemPtr& element)
{
    return !m_hasKey || element->m_key > m_key;
}

void MemBitmapCacheItemVectorSort::SortByKey(BOOL ascending, MemBitmapCacheItems& items)
{
    m_mode = Mode::Key;
    Sort(ascending, items);
}

void MemBitmapCacheItemVectorSort::SortByLastAccess(BOOL ascending, MemBitmapCacheItems& items)
{
    m_mode = Mode::LastAccess;
    Sort(ascending, items);
}

BOOL MemBitmapCacheItemVectorSort::IsLess(const MemBitmapCacheItemPtr& a, const MemBitmapCacheItemPtr& b)
{
    switch (m_mode) {
    case Mode::Key: return a->m_key < b->m_key;
    case Mode::LastAccess: return a->m_lastAccess < b->m_lastAccess;
    default: return TRUE;
    }
}

BOOL MemBitmapCacheItemVectorSort::IsGreater(const MemBitmapCacheItemPtr& a, const MemBitmapCacheItemPtr& b)
{
    switch (m_mode) {
    case Mode::Key: return a->m_key > b->m_key;
    case Mode::LastAccess: return a->m_lastAccess > b->m_lastAccess;
    default: return TRUE;
    }
}

MemBitmapCache::MemBitmapCache() = default;

MemBitmapCache::~MemBitmapCache()
{
    Clear();
}

void MemBitmapCache::SortIfDirty()
{
    if (!m_keyOrderDirty)
        return;
    m_keyOrderDirty = FALSE;
    MemBitmapCacheItemVectorSort sort;
    sort.SortByKey(TRUE, m_items);
}

MemBitmapCacheItemPtr MemBitmapCache::GetItemAt(int index)
{
    SortIfDirty();
    if (index < 0 || size_t(index) >= m_items.size())
        return nullptr;
    const MemBitmapCacheItemPtr& item = m_items[size_t(index)];
    item->m_lastAccess = GetTickCount();
    return item;
}

MemBitmapCacheItemPtr MemBitmapCache::FindItem(const GUID& key)
{
    SortIfDirty();
    int index = 0;
    MemBitmapCacheItemVectorSearch search;
    if (!search.SearchByKey(TRUE, m_items, key, index))
        return nullptr;
    const MemBitmapCacheItemPtr& item = m_items[size_t(index)];
    item->m_lastAccess = GetTickCount();
    return item;
}

BOOL MemBitmapCache::AddBitmap(const GUID& key, const LtUserMemBitmap* bitmap)
{
    MemBitmapCacheItemPtr item = new MemBitmapCacheItem;
    if (!bitmap || !item->CopyFrom(bitmap))
        return FALSE;
    item->m_key = key;
    m_items.push_back(item);
    m_total += item->GetSize();
    m_keyOrderDirty = TRUE;
    return TRUE;
}

BOOL MemBitmapCache::RemoveItem(const GUID& key)
{
    SortIfDirty();
    int index = 0;
    MemBitmapCacheItemVectorSearch search;
    if (!search.SearchByKey(TRUE, m_items, key, index))
        return FALSE;
    const ULONGLONG size = m_items[size_t(index)]->GetSize();
    m_total = m_total < size ? 0 : m_total - size;
    m_items.erase(m_items.begin() + index);
    return TRUE;
}

void MemBitmapCache::Clear()
{
    m_items.clear();
    m_total = 0;
    m_keyOrderDirty = FALSE;
}

void MemBitmapCache::OnTimer(UINT_PTR key)
{
    if (key == TrimTimerKey)
        Trim();
}

void MemBitmapCache::Trim()
{
    if (m_total <= m_limit)
        return;
    const ULONGLONG excess = m_total - m_limit;
    ULONGLONG removed = 0;
    // Most recent first; among equals the earlier in the old order is dropped first.
    MemBitmapCacheItemVectorSort sort;
    sort.SortByLastAccess(FALSE, m_items);
    while (removed < excess && !m_items.empty()) {
        removed += m_items.back()->GetSize();
        m_items.pop_back();
    }
    m_keyOrderDirty = TRUE;
    m_total = removed > m_total ? 0 : m_total - removed;
}
