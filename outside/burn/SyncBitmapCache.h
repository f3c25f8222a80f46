#pragma once
// SyncBitmapCache: the items of a bitmap cache sorted by GUID under one re-entrant lock, the
// library folder their relative names are taken against and the cache's memory limit. A
// subclass decodes the items and decides what to unload.
#include "outside/burn/SyncBitmapCacheItem.h"
#include "outside/burn/XmlResource.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class SyncBitmapCache {
public:
    SyncBitmapCache();
    virtual ~SyncBitmapCache();
    SyncBitmapCache(const SyncBitmapCache&) = delete;
    SyncBitmapCache& operator=(const SyncBitmapCache&) = delete;

    // The limit in bytes, where relative names lie, and the depth its items are wanted at
    // (-1: each file's own). TRUE.
    virtual BOOL Create(LONGLONG memoryLimit, const XmlResource& resourceLocation, int bitsPerPixel);

    // The index of the item, -1 when there is none; take the lock around it and its use.
    int GetItemIndex(const GUID& id) const;
    SyncBitmapCacheItem* GetItem(int index) const;
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // The GUID of the file's item, made the first time the path is asked for; FALSE for an
    // empty path.
    BOOL GetItemIDFromLiteralPath(const CString& literalPath, GUID& id);
    // The same, giving the GUID (GUID_NULL for an empty path).
    GUID AddLiteralRequest(const CString& literalPath);
    // The picture size of an item, read from its file on first use; (0, 0) when unknown.
    CSize GetItemDim(const GUID& id);
    const XmlResource& GetResLoc() const { return m_resourceLocation; }
    LONGLONG GetMemoryLimit() const { return m_memoryLimit; }
    int GetBitsPerPixel() const { return m_bitsPerPixel; }

    std::recursive_timed_mutex& GetLock() const { return m_lock; }

protected:
    // A new item of the subclass's kind, not yet initialised.
    virtual std::unique_ptr<SyncBitmapCacheItem> CreateItem() = 0;

private:
    mutable std::recursive_timed_mutex m_lock;
    std::vector<std::unique_ptr<SyncBitmapCacheItem>> m_items;
    std::unordered_map<CString, GUID> m_pathIds;
    XmlResource m_resourceLocation;
    LONGLONG m_memoryLimit = 0;
    int m_bitsPerPixel = -1;
};
