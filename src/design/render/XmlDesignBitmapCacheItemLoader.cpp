/*
 * Carries one decode from request to result. Start hands the object to the pool, a pool thread
 * calls Run, and Run publishes the picture under m_loadedLock, where IsLoaded and GetResult read
 * it. Start and Stop use m_queued without that lock, so calls to them must not overlap.
 */
#include "src/design/render/XmlDesignBitmapCacheItemLoader.h"

#include "outside/av/RenderEngine.h"
#include "platform/ui/MessageQueue.h"
#include "src/base/NotifyWnd.h"
#include "src/design/render/XmlDesignBitmapLoaderPool.h"

XmlDesignBitmapCacheItemLoader::XmlDesignBitmapCacheItemLoader()
    : m_stopEvent(CreateEvent(nullptr, TRUE, FALSE, nullptr))
{
}

XmlDesignBitmapCacheItemLoader::~XmlDesignBitmapCacheItemLoader()
{
    XmlDesignBitmapCacheItemLoader::Stop();
    CloseHandle(m_stopEvent);
}

void XmlDesignBitmapCacheItemLoader::Start(const DesignBitmapDecode::Request& request,
                                           Kernel::CPtr<OrvelAV::CRenderEngine> engine, HWND notifyWindow)
{
    Stop();
    m_request = request;
    m_engine = engine;
    m_notifyWindow = notifyWindow;
    {
        std::lock_guard lock(m_loadedLock);
        m_loaded = FALSE;
        m_result = nullptr;
    }
    m_queued = true;
    XmlDesignBitmapLoaderPool::Instance().Queue(this);
}

void XmlDesignBitmapCacheItemLoader::Stop()
{
    if (!m_queued)
        return;
    // The order matters: the signal lets a running decode end early, Withdraw waits for it, and
    // only then is the manual-reset event cleared for the next Start.
    SetEvent(m_stopEvent);
    XmlDesignBitmapLoaderPool::Instance().Withdraw(this);
    ResetEvent(m_stopEvent);
    m_queued = false;
}

BOOL XmlDesignBitmapCacheItemLoader::IsLoaded() const
{
    std::lock_guard lock(m_loadedLock);
    return m_loaded;
}

Kernel::CPtr<LtUserMemBitmap> XmlDesignBitmapCacheItemLoader::GetResult() const
{
    std::lock_guard lock(m_loadedLock);
    return m_result;
}

void XmlDesignBitmapCacheItemLoader::Run()
{
    Kernel::CPtr<LtUserMemBitmap> picture = DesignBitmapDecode::Decode(m_request, m_engine.GetPtr(), m_stopEvent);
    {
        std::lock_guard lock(m_loadedLock);
        m_result = picture;
        m_loaded = TRUE;
    }
    // Posted after m_loaded is set, so a window handling the message finds the load finished.
    if (m_notifyWindow != nullptr)
        PostMessage(m_notifyWindow, WM_XMLDESIGNSYNCBITMAP_NOTIFY1, 0, 0);
}
