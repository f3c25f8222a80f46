#include "src/imaging/MemBitmapCache.h"

#include "platform/core/Sync.h"
#include "src/imaging/AsyncImageLoader.h"
// After the loader's header: the window's header names the same message.
#include "src/base/NotifyWnd.h"

// Hands the trim timer and WM_ASYNCIMAGELOADED to the cache on the UI thread.
class MemBitmapCacheNotify : public NotifyWnd {
public:
    explicit MemBitmapCacheNotify(MemBitmapCache* cache) : m_cache(cache) {}
    void OnNotify(UINT key) override { m_cache->OnTimer(key); }
    using NotifyWnd::OnNotify;

protected:
    LRESULT OnAsyncImageLoaded(WPARAM, LPARAM)
    {
        m_cache->OnThumbnailsLoaded();
        return 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    MemBitmapCache* m_cache;
};

BEGIN_MESSAGE_MAP(MemBitmapCacheNotify, NotifyWnd)
ON_MESSAGE(WM_ASYNCIMAGELOADED, OnAsyncImageLoaded)
END_MESSAGE_MAP()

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

MemBitmapCache::MemBitmapCache()
{
    Initialize();
}

MemBitmapCache::~MemBitmapCache()
{
    StopLoader();
    Clear();
}

void MemBitmapCache::StopLoader()
{
    m_loader.reset();
    m_notifyWindow.reset();
}

void MemBitmapCache::Initialize()
{
    StopLoader();
    m_notifyWindow = std::make_unique<MemBitmapCacheNotify>(this);
    m_loader = std::make_unique<AsyncImageLoader>();
    m_loader->Start(m_notifyWindow->GetSafeHwnd(), TRUE, 200);
    m_notifyWindow->StartTimer(TrimInterval, UINT(TrimTimerKey));
}

Kernel::CPtr<AsyncImageLoaderItem> MemBitmapCache::CreateLoaderItem()
{
    return m_loader ? m_loader->CreateItem() : nullptr;
}

void MemBitmapCache::RequestLoad(const Kernel::CPtr<AsyncImageLoaderItem>& request, int queue)
{
    if (m_loader)
        m_loader->QueueRequest(queue, request);
}

void MemBitmapCache::RemoveLoads(const std::vector<GUID>& keys, BOOL keepListed)
{
    if (m_loader)
        m_loader->RemoveRequests(keys, keepListed);
}

void MemBitmapCache::CancelAllLoads()
{
    if (m_loader)
        m_loader->CancelAll();
}

BOOL MemBitmapCache::CancelLoad(const GUID& key)
{
    return m_loader ? m_loader->CancelRequest(key) : FALSE;
}

Kernel::CPtr<AsyncImageLoaderItem> MemBitmapCache::FindLoad(const GUID& key, const int* queue, int& state)
{
    state = AsyncImageLoader::kStateNone;
    return m_loader ? m_loader->FindRequest(key, queue, state) : nullptr;
}

void MemBitmapCache::OnThumbnailsLoaded()
{
    if (!m_loader)
        return;
    AsyncImageLoaderItems done;
    AsyncImageLoaderItems failed;
    m_loader->TakeResults(done, failed);
    CArray<GUID> doneKeys;
    CArray<GUID> failedKeys;
    for (const auto& request : failed)
        failedKeys.Add(request->GetKey());
    for (const auto& request : done) {
        doneKeys.Add(request->GetKey());
        LtUserMemBitmapArray bitmaps;
        request->GetBitmaps(bitmaps);
        if (bitmaps.GetSize() == 1)
            AddBitmap(request->GetKey(), bitmaps[0]);
    }
    if (m_hintSink && doneKeys.GetSize() > 0)
        m_hintSink(HintMemCacheLoaded, doneKeys);
    if (m_hintSink && failedKeys.GetSize() > 0)
        m_hintSink(HintMemCacheFailed, failedKeys);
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
