#pragma once
// SyncBitmapCacheItem: one picture or video file of a bitmap cache, known by a GUID: its path,
// the depth it is wanted at, what its file holds (read once) and when it was last used. What it
// decodes into belongs to the cache that made it.
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Guid.h"

namespace OrvelAV {
class CRenderEngine;
}

class SyncBitmapCacheItem {
public:
    SyncBitmapCacheItem() = default;
    virtual ~SyncBitmapCacheItem();
    SyncBitmapCacheItem(const SyncBitmapCacheItem&) = delete;
    SyncBitmapCacheItem& operator=(const SyncBitmapCacheItem&) = delete;

    // Set once by the cache as it adds the item; bitsPerPixel -1 keeps the file's own depth.
    void Init(const GUID& id, const CString& filePath, int bitsPerPixel);

    const GUID& GetID() const { return m_id; }
    const CString& GetFilePath() const { return m_filePath; }
    int GetBitsPerPixel() const { return m_bitsPerPixel; }

    // Reads what the file holds the first time it is asked; later calls do nothing.
    void EnsureFileInfo();
    bool IsInfoValid() const { return m_infoValid; }
    CSize GetImageSize() const { return m_imageSize; }
    int GetPageCount() const { return m_pageCount; }
    bool IsVideo() const { return m_video; }
    bool IsGif() const { return m_gif; }
    // The decoded picture's size in bytes at the wanted depth; 0 until the file was read.
    ULONGLONG GetDataDim() const { return m_dataDim; }

    DWORD GetLastUse() const { return m_lastUse; }
    void SetLastUse(DWORD tick) { m_lastUse = tick; }

    // A video's frame size and frame count through the engine; a file the engine reads as no
    // video (stills among them) answers as one frame of unknown size. FALSE only for a file
    // that does not exist.
    static BOOL GetVideoInfo(OrvelAV::CRenderEngine* engine, const CString& path, CSize& size, int& frameCount);

protected:
    // Fills the file information through the Record calls below; the base knows no image format.
    virtual void ReadFileInfo() {}
    void RecordImage(CSize size, int fileBitsPerPixel, int pageCount);
    void RecordVideo(CSize size, int frameCount);
    void RecordGif(bool gif) { m_gif = gif; }

private:
    void RecordDataDim(int fileBitsPerPixel);

    GUID m_id = GUID_NULL;
    CString m_filePath;
    int m_bitsPerPixel = -1;
    bool m_infoRead = false;
    bool m_infoValid = false;
    CSize m_imageSize{0, 0};
    int m_pageCount = 0;
    bool m_video = false;
    bool m_gif = false;
    ULONGLONG m_dataDim = 0;
    DWORD m_lastUse = 0;
};
