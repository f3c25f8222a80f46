/*
 * Compresses each loaded thumbnail and adds it to the cache within the load itself, then passes
 * the loader's window message on to the cache.
 */
#include "src/imaging/CompressedBitmapCacheLoader.h"

#include "src/imaging/CompressedBitmapCache.h"

BOOL CompressedBitmapCacheLoaderItem::Load(HANDLE cancelEvent)
{
    // Only the first loaded bitmap is stored; without one the load counts as failed.
    if (!AsyncImageLoaderItem::Load(cancelEvent) || m_bitmaps.GetSize() == 0 || !m_bitmaps[0])
        return FALSE;
    const LtUserMemBitmap* bitmap = m_bitmaps[0];
    std::vector<BYTE> data;
    int format = 0;
    return m_cache->CompressThumbnail(bitmap, data, format) && m_cache->AddCompressed(m_key, bitmap, data, format);
}

AsyncImageLoaderItemPtr CompressedBitmapCacheLoader::CreateItem()
{
    return new CompressedBitmapCacheLoaderItem(m_cache);
}

BOOL CompressedBitmapCacheLoader::Start(CompressedBitmapCache* cache, HWND window, BOOL throttle, UINT intervalMs)
{
    // Set before the loader starts, because CreateItem gives this pointer to each item.
    m_cache = cache;
    return AsyncImageLoader::Start(window, throttle, intervalMs);
}

BEGIN_MESSAGE_MAP(CompressedBitmapCacheNotify, NotifyWnd)
ON_MESSAGE(WM_ASYNCIMAGELOADED, OnAsyncImageLoaded)
END_MESSAGE_MAP()

LRESULT CompressedBitmapCacheNotify::OnAsyncImageLoaded(WPARAM, LPARAM)
{
    m_cache->OnThumbnailsLoaded();
    return 0;
}
