/*
 * Hands out one GUID for each file path and keeps the items sorted by it, so that lookups are
 * binary searches. Adding an item only stores its path and depth; the file is read when its size
 * is first asked for. The lock is re-entrant because GetItemDim holds it while GetItemIndex takes
 * it again.
 */
#include "outside/burn/SyncBitmapCache.h"

#include <algorithm>

namespace {

bool IdBefore(const std::unique_ptr<SyncBitmapCacheItem>& a, const std::unique_ptr<SyncBitmapCacheItem>& b)
{
    return a->GetID() < b->GetID();
}

} // namespace

SyncBitmapCache::SyncBitmapCache() = default;

SyncBitmapCache::~SyncBitmapCache() = default;

// Call it before adding paths: an item takes its depth when it is added and is not updated here.
BOOL SyncBitmapCache::Create(LONGLONG memoryLimit, const XmlResource& resourceLocation, int bitsPerPixel)
{
    std::lock_guard lock(m_lock);
    m_memoryLimit = memoryLimit;
    m_resourceLocation = resourceLocation;
    m_bitsPerPixel = bitsPerPixel;
    return TRUE;
}

int SyncBitmapCache::GetItemIndex(const GUID& id) const
{
    std::lock_guard lock(m_lock);
    const auto found = std::lower_bound(m_items.begin(), m_items.end(), id,
                                        [](const std::unique_ptr<SyncBitmapCacheItem>& item, const GUID& key) {
                                            return item->GetID() < key;
                                        });
    // lower_bound gives the first item not before id, so equality still has to be checked.
    return found != m_items.end() && (*found)->GetID() == id ? static_cast<int>(found - m_items.begin()) : -1;
}

SyncBitmapCacheItem* SyncBitmapCache::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

BOOL SyncBitmapCache::GetItemIDFromLiteralPath(const CString& literalPath, GUID& id)
{
    id = AddLiteralRequest(literalPath);
    return id != GUID_NULL ? TRUE : FALSE;
}

GUID SyncBitmapCache::AddLiteralRequest(const CString& literalPath)
{
    if (literalPath.IsEmpty())
        return GUID_NULL;
    std::lock_guard lock(m_lock);
    if (const auto known = m_pathIds.find(literalPath); known != m_pathIds.end())
        return known->second;
    const GUID id = CreateGuid();
    std::unique_ptr<SyncBitmapCacheItem> item = CreateItem();
    item->Init(id, literalPath, m_bitsPerPixel);
    // Inserting in place keeps the order GetItemIndex relies on. Later indices shift, but item
    // pointers stay valid.
    const auto place = std::upper_bound(m_items.begin(), m_items.end(), item, IdBefore);
    m_items.insert(place, std::move(item));
    m_pathIds.emplace(literalPath, id);
    return id;
}

CSize SyncBitmapCache::GetItemDim(const GUID& id)
{
    std::lock_guard lock(m_lock);
    // An unknown id gives index -1, which GetItem turns into null.
    SyncBitmapCacheItem* item = GetItem(GetItemIndex(id));
    if (item == nullptr)
        return CSize(0, 0);
    item->EnsureFileInfo();
    return item->GetImageSize();
}
