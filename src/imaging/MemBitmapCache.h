#pragma once
// MemBitmapCache: the decoded bitmaps one view mode asked for, found by key and trimmed to a
// memory budget by dropping the least recently used.
#include "platform/core/Collections.h"
#include "platform/core/Guid.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/base/ArraySort.h"

#include <functional>
#include <memory>
#include <vector>

class AsyncImageLoader;
class AsyncImageLoaderItem;
class MemBitmapCacheNotify;

class MemBitmapCacheItem : public LtUserMemBitmap {
public:
    // Bytes of the pixel buffer; 0 without pixels.
    ULONGLONG GetSize() const { return GetHandle()->data ? GetBufferLength() : 0; }

    GUID m_key{};
    // Tick count of the last lookup; 0 until the first.
    DWORD m_lastAccess = 0;
};

using MemBitmapCacheItemPtr = Kernel::CPtr<MemBitmapCacheItem>;
using MemBitmapCacheItems = std::vector<MemBitmapCacheItemPtr>;

class MemBitmapCacheItemVectorSearch : public VectorSearch<MemBitmapCacheItemPtr> {
public:
    BOOL SearchByKey(BOOL ascending, const MemBitmapCacheItems& items, const GUID& key, int& result);
    BOOL IsLess(const MemBitmapCacheItemPtr& element) override;
    BOOL IsGreater(const MemBitmapCacheItemPtr& element) override;

private:
    bool m_hasKey = false;
    GUID m_key{};
};

class MemBitmapCacheItemVectorSort : public VectorSort<MemBitmapCacheItemPtr> {
public:
    void SortByKey(BOOL ascending, MemBitmapCacheItems& items);
    void SortByLastAccess(BOOL ascending, MemBitmapCacheItems& items);
    BOOL IsLess(const MemBitmapCacheItemPtr& a, const MemBitmapCacheItemPtr& b) override;
    BOOL IsGreater(const MemBitmapCacheItemPtr& a, const MemBitmapCacheItemPtr& b) override;

private:
    enum class Mode { None, Key, LastAccess } m_mode = Mode::None;
};

class MemBitmapCache {
public:
    MemBitmapCache();
    virtual ~MemBitmapCache();
    MemBitmapCache(const MemBitmapCache&) = delete;
    MemBitmapCache& operator=(const MemBitmapCache&) = delete;

    // (Re)creates the notification window and the loader, and starts the trim timer.
    void Initialize();
    virtual Kernel::CPtr<AsyncImageLoaderItem> CreateLoaderItem();
    void RequestLoad(const Kernel::CPtr<AsyncImageLoaderItem>& request, int queue);
    // With keepListed, drops the loads whose key is not listed; without, those listed.
    void RemoveLoads(const std::vector<GUID>& keys, BOOL keepListed);
    void CancelAllLoads();
    BOOL CancelLoad(const GUID& key);
    Kernel::CPtr<AsyncImageLoaderItem> FindLoad(const GUID& key, const int* queue, int& state);
    // On the UI thread, when the loader posted WM_ASYNCIMAGELOADED.
    void OnThumbnailsLoaded();

    // Receives hints 310 (loaded) and 311 (failed) with the keys concerned, for the document.
    using HintSink = std::function<void(int hintId, const CArray<GUID>& keys)>;
    void SetHintSink(HintSink sink) { m_hintSink = std::move(sink); }
    static constexpr int HintMemCacheLoaded = 310;
    static constexpr int HintMemCacheFailed = 311;

    // Both count as an access.
    MemBitmapCacheItemPtr GetItemAt(int index);
    MemBitmapCacheItemPtr FindItem(const GUID& key);
    // Stores a copy of the bitmap under the key.
    BOOL AddBitmap(const GUID& key, const LtUserMemBitmap* bitmap);
    BOOL RemoveItem(const GUID& key);
    void Clear();
    void OnTimer(UINT_PTR key);
    // Drops the least recently used items while the total is over the limit.
    void Trim();

    int GetItemCount() const { return int(m_items.size()); }
    ULONGLONG GetTotal() const { return m_total; }
    DWORD GetLimit() const { return m_limit; }

    static constexpr UINT_PTR TrimTimerKey = 5889;
    static constexpr DWORD TrimInterval = 20000;
    static constexpr DWORD DefaultLimit = 41943040;

private:
    void SortIfDirty();
    void StopLoader();

    BOOL m_keyOrderDirty = FALSE;
    ULONGLONG m_total = 0;
    DWORD m_limit = DefaultLimit;
    MemBitmapCacheItems m_items;
    std::unique_ptr<AsyncImageLoader> m_loader;
    std::unique_ptr<MemBitmapCacheNotify> m_notifyWindow;
    HintSink m_hintSink;
};
