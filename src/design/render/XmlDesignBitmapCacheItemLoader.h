#pragma once
// XmlDesignBitmapCacheItemLoader: the asynchronous decode of one design cache item. Start queues
// it on the loader pool; when the decode has ended (with or without a picture) it is Loaded and
// message 1289 goes to the notify window. Stop cancels a waiting or running decode and returns
// once the pool is done with it.
#include "platform/core/Sync.h"
#include "platform/ui/Wnd.h"
#include "src/design/render/DesignBitmapDecode.h"

#include <mutex>

class XmlDesignBitmapCacheItemLoader {
public:
    XmlDesignBitmapCacheItemLoader();
    virtual ~XmlDesignBitmapCacheItemLoader();
    XmlDesignBitmapCacheItemLoader(const XmlDesignBitmapCacheItemLoader&) = delete;
    XmlDesignBitmapCacheItemLoader& operator=(const XmlDesignBitmapCacheItemLoader&) = delete;

    // The engine (may be null) decodes videos; the loader keeps a reference for the load.
    virtual void Start(const DesignBitmapDecode::Request& request, Kernel::CPtr<OrvelAV::CRenderEngine> engine,
                       HWND notifyWindow);
    virtual void Stop();
    BOOL IsLoaded() const;
    // Empty until loaded, and when the load gave no picture.
    Kernel::CPtr<LtUserMemBitmap> GetResult() const;

    // The decode itself, on a pool thread.
    void Run();

private:
    HANDLE m_stopEvent = nullptr;
    mutable std::mutex m_loadedLock;
    BOOL m_loaded = FALSE;
    HWND m_notifyWindow = nullptr;
    DesignBitmapDecode::Request m_request;
    Kernel::CPtr<OrvelAV::CRenderEngine> m_engine;
    Kernel::CPtr<LtUserMemBitmap> m_result;
    bool m_queued = false;
};
