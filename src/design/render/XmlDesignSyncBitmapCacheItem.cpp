/*
 * Keeps one file's decoded bitmap and moves the item between unloaded, loading and loaded. A load
 * runs on the calling thread or in a loader object, whose result is picked up later by GetBitmap
 * or TakeLoaded. The async flag and the loader are set together and cleared together by
 * DeleteLoader, and with the bitmap they decide whether a caller gets the picture, the shared
 * placeholder or nothing. The item has no lock for this state; the cache makes its calls under its
 * own lock.
 */
#include "src/design/render/XmlDesignSyncBitmapCacheItem.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/design/render/XmlDesignSyncBitmapCache.h"
#include "src/imaging/ImageFileInfo.h"

#include <mutex>

XmlDesignSyncBitmapCacheItem::XmlDesignSyncBitmapCacheItem(XmlDesignSyncBitmapCache& cache, bool maskMode)
    : m_cache(cache), m_maskMode(maskMode ? TRUE : FALSE)
{
    // Called for its side effect: the first item makes the shared picture before a load needs it.
    GetLoadingBitmap();
}

XmlDesignSyncBitmapCacheItem::~XmlDesignSyncBitmapCacheItem()
{
    DeleteLoader();
}

Kernel::CPtr<LtUserMemBitmap> XmlDesignSyncBitmapCacheItem::GetLoadingBitmap()
{
    static std::mutex lock;
    static Kernel::CPtr<LtUserMemBitmap> loading;
    std::lock_guard guard(lock);
    if (!loading) {
        Kernel::CPtr<LtUserMemBitmap> picture(new LtUserMemBitmap);
        // A failure leaves the static pointer empty, so the next call tries again and callers must
        // cope with an empty picture.
        if (picture->LoadResourceImage(GetLocResourceHandle(), IDB_PLACEHOLDER_PREPARING, u"PNG", -1) == 1)
            loading = picture;
    }
    return loading;
}

DesignBitmapDecode::Request XmlDesignSyncBitmapCacheItem::MakeRequest()
{
    // Comes first because the bit depth and the video flag below depend on the file info.
    EnsureFileInfo();
    DesignBitmapDecode::Request request;
    request.path = GetFilePath();
    request.bitsPerPixel = GetBitsPerPixel();
    request.maskMode = m_maskMode != FALSE;
    request.video = IsVideo();
    return request;
}

void XmlDesignSyncBitmapCacheItem::LoadSync(HANDLE cancelEvent)
{
    Kernel::CPtr<LtUserMemBitmap> picture = DesignBitmapDecode::Decode(MakeRequest(), GetRenderEngine(), cancelEvent);
    if (picture)
        m_bitmap = picture;
}

void XmlDesignSyncBitmapCacheItem::Unload()
{
    DeleteLoader();
    m_bitmap = nullptr;
    SetLastUse(0);
}

OrvelAV::CRenderEngine* XmlDesignSyncBitmapCacheItem::GetRenderEngine() const
{
    return m_cache.GetRenderEngine();
}

void XmlDesignSyncBitmapCacheItem::StartAsyncLoad(HANDLE, HWND notifyWindow)
{
    // Even a finished loader blocks a new start until TakeLoaded, CancelAsync or Unload has
    // removed it.
    if (m_loader)
        return;
    m_async = TRUE;
    m_loader = std::make_unique<XmlDesignBitmapCacheItemLoader>();
    // The request is built here on the calling thread, file info included, before the loader
    // starts.
    m_loader->Start(MakeRequest(), Kernel::CPtr<OrvelAV::CRenderEngine>(GetRenderEngine()), notifyWindow);
}

Kernel::CPtr<LtUserMemBitmap> XmlDesignSyncBitmapCacheItem::GetBitmap(bool& placeholder, bool countUse)
{
    placeholder = false;
    if (countUse)
        SetLastUse(GetTickCount());
    // Picks up a finished result without waiting for the window message. The flag and the loader
    // stay, so the cache still sees the item as finished and tells the observers.
    if (m_async && IsLoadFinished() && !m_bitmap && m_loader)
        m_bitmap = m_loader->GetResult();
    if (m_bitmap)
        return m_bitmap;
    // A finished load that gave nothing shows nothing, so the caller is told the file failed.
    if (m_loader && !IsLoadFinished()) {
        placeholder = true;
        return GetLoadingBitmap();
    }
    return nullptr;
}

BOOL XmlDesignSyncBitmapCacheItem::IsLoadFinished() const
{
    return m_async && (!m_loader || m_loader->IsLoaded());
}

BOOL XmlDesignSyncBitmapCacheItem::TakeLoaded()
{
    if (!m_async || !IsLoadFinished())
        return FALSE;
    // A result already looked at is taken all the same: the item stops loading either way, or
    // it would stay out of the cache's reach for good.
    if (m_loader && !m_bitmap)
        m_bitmap = m_loader->GetResult();
    DeleteLoader();
    // TRUE means that the load is over, not that it gave a bitmap.
    return TRUE;
}

BOOL XmlDesignSyncBitmapCacheItem::CancelAsync()
{
    if (!m_async)
        return FALSE;
    DeleteLoader();
    return TRUE;
}

void XmlDesignSyncBitmapCacheItem::DeleteLoader()
{
    m_loader.reset();
    m_async = FALSE;
}

std::size_t XmlDesignSyncBitmapCacheItem::GetDecodedBytes()
{
    return HasDecodedBitmap() ? m_bitmap->GetBufferLength() : 0;
}

bool XmlDesignSyncBitmapCacheItem::HasDecodedBitmap()
{
    bool placeholder = false;
    // Passing false keeps memory counts from refreshing the last use, which would spoil the order
    // Trim works by.
    GetBitmap(placeholder, false);
    return m_bitmap && !placeholder;
}

void XmlDesignSyncBitmapCacheItem::ReadFileInfo()
{
    CSize size;
    int frames = 1;
    if (!GetVideoInfo(GetRenderEngine(), GetFilePath(), size, frames))
        return;
    RecordGif(GetFilePath().Right(4).CompareNoCase(u".gif") == 0);
    // The frame count decides, not the file type: a .gif with 12 frames is recorded as a GIF and
    // as a video of 12 frames, one with a single frame as a GIF and an image.
    if (frames >= 2) {
        RecordVideo(size, frames);
        return;
    }
    ImageFileInfo info;
    if (!GetRasterFileInfo(GetFilePath(), 0, info))
        return;
    RecordImage(CSize(info.width, info.height), info.bitsPerPixel, info.pageCount);
}
