#pragma once
// ImageLoader: a copyable description of one picture load (source, pages, size, alpha handling,
// cancel event) and the load itself, which gives one bitmap per page or animation frame.
#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/imaging/RasterFile.h"
#include "src/imaging/ImageFileInfo.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <vector>

using LtUserMemBitmapArray = CArray<Kernel::CPtr<LtUserMemBitmap>>;

class ImageLoader {
public:
    static constexpr int kDefaultMaxDim = 150;

    ImageLoader() = default;

    ImageLoader& SetFileName(const CString& path)
    {
        m_path = path;
        return *this;
    }
    const CString& GetFileName() const { return m_path; }
    // Without it a file source reads nothing and Load fails.
    ImageLoader& SetUseFile(BOOL useFile)
    {
        m_useFile = useFile;
        return *this;
    }
    // The picture a decode of the file gives, already in memory (the program wrote the file from
    // it): a 24-bit picture in blue, green, red order is loaded in the file's place, as the
    // decode would be; any other is left alone and the file is read.
    ImageLoader& SetFilePicture(Kernel::CPtr<LtUserMemBitmap> picture)
    {
        m_filePicture = std::move(picture);
        return *this;
    }
    // The source becomes a resource of the module (the program's own when none is given).
    ImageLoader& SetResource(UINT resourceId, const CString& resourceType, HINSTANCE module = nullptr)
    {
        m_resourceId = resourceId;
        m_resourceType = resourceType;
        m_resourceModule = module;
        return *this;
    }
    ImageLoader& SetUseResource(BOOL useResource)
    {
        m_useResource = useResource;
        return *this;
    }
    ImageLoader& SetMakeTopDown(BOOL topDown)
    {
        m_topDown = topDown;
        return *this;
    }
    // Pictures of more than 24 bits stay 32-bit bitmaps with their alpha.
    ImageLoader& SetKeepAlpha(BOOL keepAlpha)
    {
        m_keepAlpha = keepAlpha;
        return *this;
    }
    // A 32-bit picture whose alpha is 255 everywhere comes back as 24-bit.
    ImageLoader& SetReduceIfOpaque(BOOL reduce)
    {
        m_reduceIfOpaque = reduce;
        return *this;
    }
    ImageLoader& SetScaleToMaxDim(BOOL scale)
    {
        m_scaleToMaxDim = scale;
        return *this;
    }
    ImageLoader& SetMaxDim(int maxDim)
    {
        m_maxDim = maxDim;
        return *this;
    }
    int GetMaxDim() const { return m_maxDim; }
    // Fitting mode 0 gives exactly the target size; 1 fits inside it keeping the aspect ratio.
    ImageLoader& SetResizeOptions(int resize, int fittingMode)
    {
        m_resize = resize;
        m_fittingMode = fittingMode;
        return *this;
    }
    int GetResize() const { return m_resize; }
    ImageLoader& SetTargetSize(CSize size)
    {
        m_targetSize = size;
        return *this;
    }
    CSize GetTargetSize() const { return m_targetSize; }
    ImageLoader& SetUsePageList(BOOL use)
    {
        m_usePageList = use;
        return *this;
    }
    ImageLoader& SetPageList(const std::vector<int>& pages)
    {
        m_pageList = pages;
        return *this;
    }
    // At most count pages, spread evenly over the file.
    ImageLoader& SetPageLimit(BOOL limit, int count)
    {
        m_pageLimit = limit;
        m_pageLimitCount = count;
        return *this;
    }
    // A set event ends the load early.
    ImageLoader& SetCancelEvent(BOOL enabled, HANDLE event)
    {
        m_cancelEnabled = enabled;
        m_cancelEvent = event;
        return *this;
    }
    // Turns the pictures upright by the file's EXIF orientation.
    ImageLoader& SetApplyExifOrientation(BOOL apply)
    {
        m_applyExifOrientation = apply;
        return *this;
    }
    ImageLoader& SetQuality(BOOL quality)
    {
        m_quality = quality;
        return *this;
    }
    // The file is a movie: its picture is the first frame, as the media reader decodes it.
    ImageLoader& SetUseVideoFrame(BOOL useVideoFrame)
    {
        m_useVideoFrame = useVideoFrame;
        return *this;
    }
    // A picture whose data ended early or was damaged then fails the load as an unreadable one
    // does: for callers that would write it back or work on it as a whole photo.
    ImageLoader& SetWholeOnly(BOOL wholeOnly)
    {
        m_wholeOnly = wholeOnly;
        return *this;
    }

    // Clears bitmaps, then fills it; FALSE and an empty array when nothing could be decoded.
    BOOL Load(LtUserMemBitmapArray& bitmaps) const;
    // The information of the last file Load read.
    const ImageFileInfo& GetFileInfo() const { return m_info; }
    // Whether the data of a page the last Load read ended before its picture did or was damaged.
    BOOL IsIncomplete() const { return m_incomplete; }

    // The pages chosen from a file of pageCount pages by the page list or the page limit.
    std::vector<int> ChoosePages(int pageCount) const;
    // The size a picture of that size is loaded at.
    CSize ChooseOutputSize(int width, int height) const;

private:
    HANDLE CancelEvent() const { return m_cancelEnabled ? m_cancelEvent : nullptr; }
    // The encoded picture of the source, in bytes (a copy for a file, the resource's own bytes).
    bool ReadSource(Imaging::UnfilledBytes& storage, const BYTE*& bytes, std::size_t& length) const;
    // The chosen pages of a picture source; empty when none decodes (or, with wholeOnly, when
    // one is damaged).
    std::vector<Imaging::Page> DecodePictureSource(HANDLE cancel) const;
    // The first frame of a movie file as one 24-bit page; empty when it does not decode.
    std::vector<Imaging::Page> DecodeVideoFrame() const;
    // The file's picture held in memory as a decoded page would start, or null when the file
    // is to be read.
    Kernel::CPtr<LtUserMemBitmap> FilePictureAsDecoded() const;
    // Brings one decoded page into the form asked for; FALSE when that fails or is cancelled.
    BOOL PrepareDecoded(const Kernel::CPtr<LtUserMemBitmap>& bitmap, HANDLE cancel) const;

    CString m_path;
    Kernel::CPtr<LtUserMemBitmap> m_filePicture;
    BOOL m_useFile = FALSE;
    BOOL m_useResource = FALSE;
    UINT m_resourceId = 0;
    CString m_resourceType;
    HINSTANCE m_resourceModule = nullptr;
    BOOL m_topDown = TRUE;
    BOOL m_keepAlpha = TRUE;
    BOOL m_reduceIfOpaque = FALSE;
    BOOL m_scaleToMaxDim = FALSE;
    int m_maxDim = kDefaultMaxDim;
    int m_resize = 0;
    int m_fittingMode = 0;
    CSize m_targetSize{0, 0};
    BOOL m_usePageList = FALSE;
    std::vector<int> m_pageList;
    BOOL m_pageLimit = FALSE;
    int m_pageLimitCount = 0;
    BOOL m_cancelEnabled = FALSE;
    HANDLE m_cancelEvent = nullptr;
    BOOL m_quality = TRUE;
    BOOL m_applyExifOrientation = FALSE;
    BOOL m_wholeOnly = FALSE;
    BOOL m_useVideoFrame = FALSE;
    mutable ImageFileInfo m_info;
    mutable BOOL m_incomplete = FALSE;
};
