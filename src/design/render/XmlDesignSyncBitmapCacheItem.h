#pragma once
// XmlDesignSyncBitmapCacheItem: one file of a design bitmap cache and its decoded bitmap, loaded
// at once on the asking thread or by a loader in the background, while the shared loading
// picture stands in for it.
#include "outside/burn/SyncBitmapCacheItem.h"
#include "src/design/render/XmlDesignBitmapCacheItemLoader.h"

#include <memory>

class XmlDesignSyncBitmapCache;

class XmlDesignSyncBitmapCacheItem : public SyncBitmapCacheItem {
public:
    XmlDesignSyncBitmapCacheItem(XmlDesignSyncBitmapCache& cache, bool maskMode);
    ~XmlDesignSyncBitmapCacheItem() override;

    // The shared picture of 100 by 100 pixels shown while a load runs; made once.
    static Kernel::CPtr<LtUserMemBitmap> GetLoadingBitmap();

    // Decodes now on this thread; a failed or cancelled load leaves the item unloaded.
    virtual void LoadSync(HANDLE cancelEvent);
    virtual Kernel::CPtr<LtUserMemBitmap> GetAltBitmap() const { return nullptr; }
    virtual void Unload();
    virtual OrvelAV::CRenderEngine* GetRenderEngine() const;
    // Starts a loader unless one exists; the cancel event is not used: Stop cancels.
    virtual void StartAsyncLoad(HANDLE cancelEvent, HWND notifyWindow);
    // The bitmap, else the loading picture while a load runs (placeholder set), else empty.
    // A finished background result is taken first; with countUse the last use becomes now.
    virtual Kernel::CPtr<LtUserMemBitmap> GetBitmap(bool& placeholder, bool countUse = true);
    virtual BOOL TakeLoaded();
    virtual BOOL IsLoadFinished() const;
    virtual BOOL IsAsync() const { return m_async; }
    virtual BOOL CancelAsync();
    void DeleteLoader();

    // The bytes of the decoded bitmap held (not the loading picture); looking is no use.
    std::size_t GetDecodedBytes();
    bool HasDecodedBitmap();

protected:
    void ReadFileInfo() override;

private:
    DesignBitmapDecode::Request MakeRequest();

    XmlDesignSyncBitmapCache& m_cache;
    Kernel::CPtr<LtUserMemBitmap> m_bitmap;
    std::unique_ptr<XmlDesignBitmapCacheItemLoader> m_loader;
    BOOL m_async = FALSE;
    BOOL m_maskMode = FALSE;
};
