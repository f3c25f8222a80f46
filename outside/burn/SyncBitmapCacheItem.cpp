/*
 * Records what a cached file holds and how many bytes it will take once decoded. EnsureFileInfo
 * calls the subclass's ReadFileInfo once, which reports back through the Record methods.
 */
#include "outside/burn/SyncBitmapCacheItem.h"

#include "outside/av/RenderEngine.h"
#include "platform/core/FileSystem.h"

#include <algorithm>

SyncBitmapCacheItem::~SyncBitmapCacheItem() = default;

void SyncBitmapCacheItem::Init(const GUID& id, const CString& filePath, int bitsPerPixel)
{
    m_id = id;
    m_filePath = filePath;
    m_bitsPerPixel = bitsPerPixel;
}

void SyncBitmapCacheItem::EnsureFileInfo()
{
    if (m_infoRead)
        return;
    // Set before reading, so a file that fails is not tried again; m_infoValid tells whether it
    // succeeded.
    m_infoRead = true;
    ReadFileInfo();
}

BOOL SyncBitmapCacheItem::GetVideoInfo(OrvelAV::CRenderEngine* engine, const CString& path, CSize& size,
                                       int& frameCount)
{
    size = CSize(0, 0);
    frameCount = 1;
    if (path.IsEmpty() || !PathFileExists(path))
        return FALSE;
    if (engine != nullptr && !engine->GetVideoInfo(path, size, frameCount)) {
        // Resets whatever a failed engine call may have written.
        size = CSize(0, 0);
        frameCount = 1;
    }
    return TRUE;
}

void SyncBitmapCacheItem::RecordImage(CSize size, int fileBitsPerPixel, int pageCount)
{
    m_infoValid = true;
    m_imageSize = size;
    m_pageCount = pageCount;
    RecordDataDim(fileBitsPerPixel);
}

void SyncBitmapCacheItem::RecordVideo(CSize size, int frameCount)
{
    m_infoValid = true;
    // RecordGif must come first, or an animated GIF would count as a video.
    m_video = !m_gif;
    m_imageSize = size;
    m_pageCount = frameCount;
    RecordDataDim(24);
}

void SyncBitmapCacheItem::RecordDataDim(int fileBitsPerPixel)
{
    const int depth = m_bitsPerPixel == -1 ? fileBitsPerPixel : m_bitsPerPixel;
    // Depths round up to whole bytes: 100 by 50 takes 5000 bytes at 1 bit and 15000 at 24.
    const ULONGLONG bytesPerPixel = depth <= 8 ? 1 : static_cast<ULONGLONG>((depth + 7) / 8);
    m_dataDim = static_cast<ULONGLONG>(std::max<long long>(m_imageSize.cx, 0)) *
                static_cast<ULONGLONG>(std::max<long long>(m_imageSize.cy, 0)) * bytesPerPixel;
}
