#pragma once
// XmlDesignSyncBitmapCache: one of the open design's four caches of decoded pictures (library
// backgrounds, frames and masks, and the album's photos). A draw object asks GetBitmap for an
// item; the cache decodes it at once or in the background, unloads the least recently used
// items when full, and tells its observers through its hidden window which items arrived.
#include "outside/burn/SyncBitmapCache.h"
#include "src/design/render/XmlDesignSyncBitmapCacheItem.h"
#include "src/design/render/XmlDesignSyncBitmapCacheNotifyWnd.h"
#include "src/design/render/XmlDesignSyncBitmapCacheObserver.h"

#include <memory>
#include <vector>

class XmlDesignSyncBitmapCache : public SyncBitmapCache {
public:
    XmlDesignSyncBitmapCache();
    ~XmlDesignSyncBitmapCache() override;

    // Set before Create on the mask cache: every picture becomes an 8-bit black and white mask.
    void SetMaskMode(bool maskMode) { m_maskMode = maskMode; }
    bool GetMaskMode() const { return m_maskMode; }
    // The engine that reads videos; the cache keeps a reference.
    void SetRenderEngine(Kernel::CPtr<OrvelAV::CRenderEngine> engine) { m_engine = engine; }
    OrvelAV::CRenderEngine* GetRenderEngine() const { return m_engine.GetPtr(); }

    // The item's bitmap, decoding it first when needed: at once with async false (the cancel
    // event ends the decode), else in the background with the loading picture given meanwhile
    // (placeholder set). TRUE when a bitmap, real or the loading one, was given.
    BOOL GetBitmap(const GUID& id, HANDLE cancelEvent, BOOL async, Kernel::CPtr<LtUserMemBitmap>& out,
                   bool& placeholder);

    void AddObserver(XmlDesignSyncBitmapCacheObserver* observer);
    void RemoveObserver(XmlDesignSyncBitmapCacheObserver* observer);

    // FALSE only when the cache lock was not had within wait milliseconds.
    bool ProcessLoaded(DWORD waitMs);
    bool ProcessCancelled(DWORD waitMs);

    // Unloads least recently used decoded items, never loading ones, until target bytes are
    // freed; nothing while the cache is under its limit.
    virtual void Trim(ULONGLONG target);
    virtual ULONGLONG GetMemoryFree();
    virtual ULONGLONG GetMemoryUsed();

    HWND GetNotifyWindow() const;
    int GetLoadingCount() const { return static_cast<int>(m_loading.size()); }

protected:
    std::unique_ptr<SyncBitmapCacheItem> CreateItem() override;

private:
    XmlDesignSyncBitmapCacheItem* FindItem(const GUID& id) const;
    bool Process(DWORD waitMs, bool loaded);

    std::vector<XmlDesignSyncBitmapCacheItem*> m_loading;
    bool m_maskMode = false;
    std::vector<XmlDesignSyncBitmapCacheObserver*> m_observers;
    Kernel::CPtr<OrvelAV::CRenderEngine> m_engine;
    std::unique_ptr<XmlDesignSyncBitmapCacheNotifyWnd> m_notifyWindow;
};
