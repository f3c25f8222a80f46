/*
 * Hands out decoded pictures by GUID and keeps memory in check by unloading old ones. A request
 * that finds no bitmap first trims, then either decodes on the calling thread or starts a
 * background load and puts the item on the loading list. The hidden window later calls the two
 * process functions, which take finished or cancelled items off that list under the cache lock and
 * tell the observers after releasing it.
 */
#include "src/design/render/XmlDesignSyncBitmapCache.h"

#include "outside/av/RenderEngine.h"
#include "platform/ui/MessageQueue.h"

#include <algorithm>
#include <chrono>
#include <mutex>

XmlDesignSyncBitmapCache::XmlDesignSyncBitmapCache()
    : m_notifyWindow(std::make_unique<XmlDesignSyncBitmapCacheNotifyWnd>(*this))
{
}

XmlDesignSyncBitmapCache::~XmlDesignSyncBitmapCache()
{
    // The window holds a reference to this cache and calls into it, so it goes while the other
    // members still exist.
    m_notifyWindow.reset();
}

std::unique_ptr<SyncBitmapCacheItem> XmlDesignSyncBitmapCache::CreateItem()
{
    return std::make_unique<XmlDesignSyncBitmapCacheItem>(*this, m_maskMode);
}

HWND XmlDesignSyncBitmapCache::GetNotifyWindow() const
{
    return m_notifyWindow ? m_notifyWindow->GetSafeHwnd() : nullptr;
}

XmlDesignSyncBitmapCacheItem* XmlDesignSyncBitmapCache::FindItem(const GUID& id) const
{
    return static_cast<XmlDesignSyncBitmapCacheItem*>(GetItem(GetItemIndex(id)));
}

BOOL XmlDesignSyncBitmapCache::GetBitmap(const GUID& id, HANDLE cancelEvent, BOOL async,
                                         Kernel::CPtr<LtUserMemBitmap>& out, bool& placeholder)
{
    // Trim and GetMemoryUsed take this lock again on the same thread, so it has to be recursive;
    // Process also needs it to be timed.
    std::lock_guard lock(GetLock());
    placeholder = false;
    out = nullptr;
    if (id == GUID_NULL)
        return FALSE;
    XmlDesignSyncBitmapCacheItem* item = FindItem(id);
    if (item == nullptr)
        return FALSE;
    out = item->GetBitmap(placeholder);
    // While a load runs the placeholder normally comes back here, so repeated requests do not trim
    // or start again.
    if (!out) {
        Trim(GetMemoryUsed() / 2);
        if (!async) {
            // Drops the item's loader, if it has one. The item stays on the loading list with its
            // async flag cleared, which is how ProcessCancelled recognises it once the message
            // arrives.
            const BOOL wasAsync = item->CancelAsync();
            item->LoadSync(cancelEvent);
            if (wasAsync)
                PostMessage(GetNotifyWindow(), WM_XMLDESIGNSYNCBITMAP_NOTIFY2, 0, 0);
        } else {
            item->StartAsyncLoad(cancelEvent, GetNotifyWindow());
            // The item may still be listed from an earlier load; a second entry would report its
            // GUID twice.
            if (std::find(m_loading.begin(), m_loading.end(), item) == m_loading.end())
                m_loading.push_back(item);
        }
        out = item->GetBitmap(placeholder);
    }
    return out ? TRUE : FALSE;
}

void XmlDesignSyncBitmapCache::AddObserver(XmlDesignSyncBitmapCacheObserver* observer)
{
    if (observer != nullptr && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void XmlDesignSyncBitmapCache::RemoveObserver(XmlDesignSyncBitmapCacheObserver* observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

bool XmlDesignSyncBitmapCache::ProcessLoaded(DWORD waitMs)
{
    return Process(waitMs, true);
}

bool XmlDesignSyncBitmapCache::ProcessCancelled(DWORD waitMs)
{
    return Process(waitMs, false);
}

bool XmlDesignSyncBitmapCache::Process(DWORD waitMs, bool loaded)
{
    std::vector<GUID> ids;
    {
        // The wait is bounded because GetBitmap keeps this lock through a whole direct decode. A
        // timeout returns before anything has changed, so the caller can simply try again.
        std::unique_lock lock(GetLock(), std::defer_lock);
        if (!lock.try_lock_for(std::chrono::milliseconds(waitMs)))
            return false;
        // Walks backwards because entries are erased on the way: erase returns the position after
        // the removed one, and the next step back reaches the entry before it. If A, B and C are
        // all taken, their GUIDs come out as C, B, A.
        for (auto at = m_loading.end(); at != m_loading.begin();) {
            --at;
            XmlDesignSyncBitmapCacheItem* item = *at;
            const bool taken = loaded ? item->IsAsync() && item->IsLoadFinished() : !item->IsAsync();
            if (!taken)
                continue;
            ids.push_back(item->GetID());
            if (loaded)
                item->TakeLoaded();
            at = m_loading.erase(at);
        }
    }
    if (!ids.empty()) {
        // Observers may add or remove themselves while they are told.
        const std::vector<XmlDesignSyncBitmapCacheObserver*> observers = m_observers;
        for (XmlDesignSyncBitmapCacheObserver* observer : observers)
            loaded ? observer->OnBitmapsLoaded(ids) : observer->OnBitmapsCancelled(ids);
    }
    return true;
}

ULONGLONG XmlDesignSyncBitmapCache::GetMemoryUsed()
{
    std::lock_guard lock(GetLock());
    ULONGLONG used = 0;
    // Counting can itself take over a finished background result, because GetDecodedBytes goes
    // through the item's GetBitmap.
    for (int i = 0; i < GetItemCount(); ++i)
        used += static_cast<XmlDesignSyncBitmapCacheItem*>(GetItem(i))->GetDecodedBytes();
    return used;
}

ULONGLONG XmlDesignSyncBitmapCache::GetMemoryFree()
{
    std::lock_guard lock(GetLock());
    const ULONGLONG limit = static_cast<ULONGLONG>(std::max<LONGLONG>(GetMemoryLimit(), 0));
    ULONGLONG used = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        used += static_cast<XmlDesignSyncBitmapCacheItem*>(GetItem(i))->GetDecodedBytes();
        // Leaving here also keeps limit - used from wrapping below zero. With a limit of 100, 60
        // used gives 40 and 130 used gives 0.
        if (used > limit)
            return 0;
    }
    return limit - used;
}

void XmlDesignSyncBitmapCache::Trim(ULONGLONG target)
{
    // A single free byte is enough to skip trimming: at 99 used of 100 nothing is unloaded, and
    // the next decode may go over the limit.
    if (GetMemoryFree() > 0)
        return;
    std::lock_guard lock(GetLock());
    // The decoded items that are not loading, least recently used first; the items themselves
    // keep their GUID order for the look-ups.
    std::vector<std::pair<DWORD, XmlDesignSyncBitmapCacheItem*>> candidates;
    candidates.reserve(static_cast<std::size_t>(GetItemCount()));
    for (int i = 0; i < GetItemCount(); ++i) {
        auto* item = static_cast<XmlDesignSyncBitmapCacheItem*>(GetItem(i));
        if (!item->IsAsync() && item->HasDecodedBitmap())
            candidates.emplace_back(item->GetLastUse(), item);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    ULONGLONG freed = 0;
    for (const auto& [lastUse, item] : candidates) {
        // Whole items are unloaded, so the target may be passed: for a target of 50 and sizes 30,
        // 30 and 40, the first two go and 60 is freed.
        if (freed >= target)
            break;
        // The bitmap's own size: a smaller decode of a large photo frees what it really held.
        freed += item->GetDecodedBytes();
        // Comes after the size is read, as an unloaded item reports 0 bytes.
        item->Unload();
    }
}
