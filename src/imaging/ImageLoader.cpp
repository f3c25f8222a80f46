/*
 * Turns the described source into finished bitmaps. Load takes its pages from the picture held in
 * memory, the first movie frame or the decoded source bytes, and passes each one through
 * PrepareDecoded for row order, size and depth. Each of the three paths sets m_info first, since
 * the wanted size is worked out from the source's own size. A sharper resource picture and the
 * EXIF turn come last, on the finished bitmaps. m_info and m_incomplete are mutable and rewritten
 * by the const Load, so one loader must not run two loads at the same time.
 */
#include "src/imaging/ImageLoader.h"

#include "platform/imaging/RasterFile.h"
#include "platform/media/MediaReader.h"
#include "platform/ui/Resources.h"
#include "src/imaging/ApplyTransform.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/ExifOrientation.h"
#include "src/imaging/LoadedBitmap.h"
#include "outside/kernel/PixelMath.h"

#include <algorithm>
#include <cstdint>
#include <memory>

// The page list wins over the page limit, and without either all pages are taken. Listed pages
// outside the file are dropped, while their order and repeats are kept; the result can be empty.
std::vector<int> ImageLoader::ChoosePages(int pageCount) const
{
    std::vector<int> pages;
    if (m_usePageList) {
        for (int page : m_pageList)
            if (page >= 0 && page < pageCount)
                pages.push_back(page);
        return pages;
    }
    if (m_pageLimit) {
        const int count = std::min(std::max(m_pageLimitCount, 1), pageCount);
        // Steps of pageCount / count spread the pages from the first one on: 4 of 12 pages gives
        // 0, 3, 6 and 9.
        for (int i = 0; i < count; ++i)
            pages.push_back(std::min(pageCount - 1, RoundHalfUp(static_cast<double>(i) * pageCount / count)));
        return pages;
    }
    for (int page = 0; page < pageCount; ++page)
        pages.push_back(page);
    return pages;
}

// A usable target size wins over the largest dimension, and with neither the picture keeps its
// size. Load, decoding and preparation depend on this one answer, so it must stay a pure function
// of the settings and the given size.
CSize ImageLoader::ChooseOutputSize(int width, int height) const
{
    const CRect content(0, 0, width, height);
    if (m_resize && m_targetSize.cx > 0 && m_targetSize.cy > 0) {
        if (m_fittingMode == 0)
            return m_targetSize;
        const CRect fitted = FitRectInRect(content, CRect(0, 0, m_targetSize.cx, m_targetSize.cy), TRUE);
        // A very long, thin picture can round to a side of 0 when fitted, so each side is held at
        // 1 or more.
        return CSize(std::max(1, fitted.Width()), std::max(1, fitted.Height()));
    }
    // This branch only shrinks: with a limit of 150, a 600 x 400 picture becomes 150 x 100, and a
    // 100 x 80 one is left as it is.
    if (m_scaleToMaxDim && m_maxDim > 0 && (width > m_maxDim || height > m_maxDim)) {
        const CRect fitted = FitRectInRect(content, CRect(0, 0, m_maxDim, m_maxDim), FALSE);
        return CSize(std::max(1, fitted.Width()), std::max(1, fitted.Height()));
    }
    return CSize(width, height);
}

// A resource goes before a file when both are set. For a file, bytes points into storage, so
// storage has to outlive each use of bytes.
bool ImageLoader::ReadSource(Imaging::UnfilledBytes& storage, const BYTE*& bytes, std::size_t& length) const
{
    if (m_useResource) {
        const HINSTANCE module = m_resourceModule ? m_resourceModule : AfxGetResourceHandle();
        return FindResourceBytes(module, m_resourceId, m_resourceType, bytes, length);
    }
    if (!m_useFile || m_path.IsEmpty() || !Imaging::ReadFileBytes(std::filesystem::path(m_path.ToUtf8()), storage))
        return false;
    bytes = storage.data();
    length = storage.size();
    return true;
}

std::vector<Imaging::Page> ImageLoader::DecodePictureSource(HANDLE cancel) const
{
    Imaging::UnfilledBytes storage;
    const BYTE* bytes = nullptr;
    std::size_t length = 0;
    // The information is read before the pixels because the page count and the size shape the
    // decode request.
    if (!ReadSource(storage, bytes, length) || !Imaging::ReadRasterInfo(bytes, length, m_info))
        return {};
    Imaging::DecodeRequest request;
    request.pages = ChoosePages(m_info.pageCount);
    if (request.pages.empty())
        return {};
    const CSize output = ChooseOutputSize(m_info.width, m_info.height);
    // The wanted size is passed on only when it differs from the file's; PrepareDecoded still
    // compares the page that comes back and does any scaling left.
    if (output != CSize(m_info.width, m_info.height)) {
        request.minWidth = output.cx;
        request.minHeight = output.cy;
    }
    if (cancel)
        request.cancelled = [cancel] { return IsEventSignalled(cancel); };
    std::vector<Imaging::Page> pages = Imaging::DecodeRaster(bytes, length, request);
    // Noted before the whole-only test, so IsIncomplete still tells the reason after that test has
    // failed the load.
    m_incomplete = std::any_of(pages.begin(), pages.end(), [](const Imaging::Page& page) { return page->incomplete; });
    if (m_wholeOnly && m_incomplete)
        return {};
    return pages;
}

std::vector<Imaging::Page> ImageLoader::DecodeVideoFrame() const
{
    if (!m_useFile || m_useResource || m_path.IsEmpty())
        return {};
    Media::ReadOptions options;
    options.audio = false;
    Media::MediaReader reader;
    if (!reader.Open(m_path.ToUtf8(), options) || !reader.HasVideo())
        return {};
    const Media::VideoFrame* frame = reader.VideoFrameAt(0);
    // The copy below reads width x height values in one run, so a frame with fewer pixels is
    // refused here.
    if (!frame || frame->width <= 0 || frame->height <= 0 ||
        frame->pixels.size() < static_cast<std::size_t>(frame->width) * static_cast<std::size_t>(frame->height))
        return {};
    Imaging::Page page = std::make_unique<Imaging::LtBitmapHandle>();
    if (!page->Allocate(frame->width, frame->height, 24))
        return {};
    // The reader's 0xAARRGGBB values become the blue, green, red bytes of an opaque picture.
    const std::uint32_t* source = frame->pixels.data();
    for (int y = 0; y < frame->height; ++y) {
        BYTE* row = page->Row(y);
        for (int x = 0; x < frame->width; ++x, ++source) {
            // The low byte is blue, so 0xFF102030 is stored as 30 20 10 and its alpha is dropped.
            row[3 * x] = static_cast<BYTE>(*source);
            row[3 * x + 1] = static_cast<BYTE>(*source >> 8);
            row[3 * x + 2] = static_cast<BYTE>(*source >> 16);
        }
    }
    // No file header was read on this path, so the information PrepareDecoded needs is set from
    // the frame.
    m_info.width = frame->width;
    m_info.height = frame->height;
    m_info.bitsPerPixel = 24;
    m_info.pageCount = 1;
    std::vector<Imaging::Page> pages;
    pages.push_back(std::move(page));
    return pages;
}

Kernel::CPtr<LtUserMemBitmap> ImageLoader::FilePictureAsDecoded() const
{
    // The held picture stands for page 0 of a plain file, so another kind of source, or a page
    // list without page 0, rules it out.
    const LtUserMemBitmap* picture = m_filePicture.GetPtr();
    if (!picture || !picture->IsValid() || picture->GetBitsPerPixel() != 24 ||
        picture->GetColourOrder() != Imaging::kOrderBGR || m_useResource || m_useVideoFrame || !m_useFile ||
        (m_usePageList && std::find(m_pageList.begin(), m_pageList.end(), 0) == m_pageList.end()))
        return nullptr;
    const int width = picture->GetWidth(), height = picture->GetHeight();
    // A picture loaded at its own size is a copy; one that is scaled shares the picture's pixels
    // until the scaling makes its own.
    const BOOL scaled = ChooseOutputSize(width, height) != CSize(width, height);
    Kernel::CPtr<LtUserMemBitmap> bitmap(new LtUserMemBitmap);
    if (!bitmap->CopyFrom(picture, scaled))
        return nullptr;
    m_info.width = width;
    m_info.height = height;
    m_info.bitsPerPixel = 24;
    m_info.pageCount = 1;
    return bitmap;
}

BOOL ImageLoader::PrepareDecoded(const Kernel::CPtr<LtUserMemBitmap>& bitmap, HANDLE cancel) const
{
    // The size comes from the source's size, not the bitmap's, as a page may have been decoded
    // smaller. For a 4000 x 3000 file limited to 1000, a page that arrives as 1000 x 750 is not
    // scaled again.
    const CSize size = ChooseOutputSize(m_info.width, m_info.height);
    const BOOL resize = size != CSize(bitmap->GetWidth(), bitmap->GetHeight());
    // Only pictures that carry transparency become 32-bit; the flags say whether they stay so.
    const BOOL alpha =
        (m_keepAlpha || m_reduceIfOpaque) && (bitmap->GetBitsPerPixel() > 24 || bitmap->HasTransparentColour());
    if (!PrepareLoadedBitmap(bitmap, m_topDown, alpha, m_info, resize, size, m_quality, m_reduceIfOpaque,
                             m_reduceIfOpaque, FALSE, cancel))
        return FALSE;
    // Reached with more than 24 bits when alpha is not kept and the picture was not reduced as
    // opaque, for instance because some of its pixels are see-through.
    if (!m_keepAlpha && bitmap->GetBitsPerPixel() > 24)
        bitmap->ChangeBitsPerPixel(24, CRF_QUALITY);
    return TRUE;
}

BOOL ImageLoader::Load(LtUserMemBitmapArray& bitmaps) const
{
    bitmaps.RemoveAll();
    // Cleared up front, so that a load that fails early does not report the information of the one
    // before.
    m_info = ImageFileInfo{};
    m_incomplete = FALSE;
    const HANDLE cancel = CancelEvent();
    if (IsEventSignalled(cancel))
        return FALSE;
    if (const Kernel::CPtr<LtUserMemBitmap> held = FilePictureAsDecoded()) {
        if (!PrepareDecoded(held, cancel))
            return FALSE;
        bitmaps.Add(held);
    } else {
        std::vector<Imaging::Page> pages = m_useVideoFrame ? DecodeVideoFrame() : DecodePictureSource(cancel);
        for (Imaging::Page& page : pages) {
            Kernel::CPtr<LtUserMemBitmap> bitmap(new LtUserMemBitmap);
            bitmap->Adopt(*page);
            // One page that fails or is cancelled drops the pages already added, so the caller
            // gets the whole set or an empty array.
            if (!PrepareDecoded(bitmap, cancel)) {
                bitmaps.RemoveAll();
                return FALSE;
            }
            bitmaps.Add(bitmap);
        }
    }
    if (bitmaps.GetSize() == 0)
        return FALSE;
    // A resource picture loaded at its own size takes the one the resources keep at twice the size
    // beside it, loaded alike, for screens of twice the density.
    if (m_useResource && bitmaps.GetSize() == 1 && bitmaps[0]->GetWidth() == m_info.width &&
        bitmaps[0]->GetHeight() == m_info.height) {
        // The copy keeps the other settings but has its scaling off, so the picture comes at its
        // own size. A failure here is ignored and leaves the bitmap without a sharper one.
        ImageLoader sharper(*this);
        sharper.SetResource(m_resourceId, SharperResourceType(m_resourceType), m_resourceModule)
            .SetScaleToMaxDim(FALSE)
            .SetResizeOptions(0, m_fittingMode);
        LtUserMemBitmapArray loaded;
        if (sharper.Load(loaded) && loaded.GetSize() == 1)
            bitmaps[0]->SetSharperPicture(loaded[0]);
    }
    if (m_applyExifOrientation && m_useFile && !m_useResource && !m_useVideoFrame && bitmaps.GetSize() > 0) {
        const int orientation = GetExifOrientation(m_path);
        // The transform is built for the size the bitmaps have now, after scaling, and the first
        // one's size serves for all of them. Orientation 1 is upright and needs no work.
        const CSize size(bitmaps[0]->GetWidth(), bitmaps[0]->GetHeight());
        if (orientation != 1 && !ApplyTransformToBitmaps(bitmaps, ExifOrientationTransform(orientation, size), 0)) {
            bitmaps.RemoveAll();
            return FALSE;
        }
    }
    return bitmaps.GetSize() > 0;
}
