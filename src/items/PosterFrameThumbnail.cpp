#include "src/items/PosterFrames.h"

#include "resources/ResourceIds.h"
#include "src/imaging/ApplyTransform.h"
#include "src/imaging/AsyncImageLoader.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/CompressedBitmapCache.h"
#include "src/imaging/CompressedBitmapCacheFile.h"
#include "src/imaging/LoadedBitmap.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/imaging/TransformBlit.h"
#include "src/base/NewGuid.h"
#include "src/items/AlbumItem.h"

#include <algorithm>

Kernel::CPtr<LtUserMemBitmap> AlbumItemPosterFrame::GetThumbnail(CompressedBitmapCache* cache, const AlbumItem* item,
                                                                 BOOL& pending, int& placeholder)
{
    pending = FALSE;
    placeholder = GetPlaceholder(item);
    const AlbumItemPosterFrame* frame = item ? item->GetPosterFrame() : nullptr;
    // Items outside the album (device pictures, kept copies) hold their own thumbnail.
    if (frame && frame->GetHeldThumbnail())
        return frame->GetHeldThumbnail();
    if (!cache || !frame || frame->GetThumbnailKey() == GUID_NULL)
        return nullptr;
    if (CompressedBitmapCacheItemPtr cached = cache->FindItem(frame->GetThumbnailKey()))
        if (Kernel::CPtr<LtUserMemBitmap> bitmap = cached->GetBitmap())
            return bitmap;
    int state = 0;
    if (cache->FindLoad(frame->GetThumbnailKey(), nullptr, state)) {
        pending = TRUE;
        placeholder = PlaceholderPending;
    }
    return nullptr;
}

BOOL AlbumItemPosterFrame::HasThumbnail() const
{
    if (m_held)
        return TRUE;
    if (m_key == GUID_NULL)
        return FALSE;
    CompressedBitmapCache* cache = GetThumbnailCache();
    int state = 0;
    return !cache || cache->FindItem(m_key) || cache->FindLoad(m_key, nullptr, state) ? TRUE : FALSE;
}

Kernel::CPtr<LtUserMemBitmap> AlbumItemPosterFrame::GetCachedThumbnail(CompressedBitmapCache* cache,
                                                                       const AlbumItem* item, int& status)
{
    BOOL pending = FALSE;
    int placeholder = 0;
    Kernel::CPtr<LtUserMemBitmap> bitmap = GetThumbnail(cache, item, pending, placeholder);
    status = bitmap ? 0 : (pending ? PlaceholderPending : (placeholder == 0 ? PlaceholderUnknownFile : placeholder));
    return bitmap;
}

namespace {

constexpr int kStackedThumbnails = 9;

// The largest rectangle of the picture's shape inside the box, at the box's top left.
CRect FitInto(CSize picture, CSize box)
{
    if (picture.cx <= 0 || picture.cy <= 0)
        return CRect();
    const double scale = std::min(double(box.cx) / picture.cx, double(box.cy) / picture.cy);
    return CRect(0, 0, std::max<LONG>(1, LONG(picture.cx * scale + 0.5)), std::max<LONG>(1, LONG(picture.cy * scale + 0.5)));
}

} // namespace

void ComposePosterFrames(Kernel::CPtr<LtUserMemBitmap>& out, const CPtrArray& items,
                         const std::vector<Kernel::CPtr<LtUserMemBitmap>>& thumbnails, COLORREF background,
                         CSize thumbnailSize)
{
    out = nullptr;
    if (items.IsEmpty() || static_cast<std::size_t>(items.GetSize()) != thumbnails.size() || thumbnailSize.cx <= 0 ||
        thumbnailSize.cy <= 0)
        return;
    const CSize size(thumbnailSize.cx * 3 / 2, thumbnailSize.cy * 3 / 2);
    Kernel::CPtr<LtUserMemBitmap> picture(new LtUserMemBitmap);
    if (!picture->Create(size, 32, 0, 0))
        return;
    FillRect32(picture.GetPtr(), nullptr, background | 0xFF000000u);
    const int count = std::min<int>(kStackedThumbnails, static_cast<int>(thumbnails.size()));
    const CSize step((size.cx - thumbnailSize.cx) / kStackedThumbnails, (size.cy - thumbnailSize.cy) / kStackedThumbnails);
    for (int i = 0; i < count; ++i) {
        LtUserMemBitmap* thumbnail = thumbnails[static_cast<std::size_t>(i)].GetPtr();
        if (!thumbnail || thumbnail->GetWidth() <= 0 || thumbnail->GetHeight() <= 0)
            continue;
        const CSize source(thumbnail->GetWidth(), thumbnail->GetHeight());
        CRect cell = FitInto(source, thumbnailSize);
        cell.OffsetRect(step.cx * i, step.cy * i);
        // The blit maps the picture's pixels back to the thumbnail's.
        const O2DLtGeneral toSource = O2DLtTranslate(-cell.left, -cell.top) +
                                      O2DLtScale(double(source.cx) / cell.Width(), double(source.cy) / cell.Height());
        const ShrinkFilterOptions options(CRect(CPoint(0, 0), source), cell);
        if (thumbnail->GetBitsPerPixel() == 32)
            TransformCopy32(picture.GetPtr(), cell, thumbnail, toSource, options);
        else if (thumbnail->GetBitsPerPixel() == 24)
            TransformCopy24To32(picture.GetPtr(), cell, thumbnail, toSource, options);
    }
    out = picture;
}

namespace {

// A picture is read once its header was; a movie's container is left for the media reader.
bool HasThumbnailSource(const AlbumItemStatus* status)
{
    return status && status->CanLoadAsImage() && (status->IsReadable() || status->IsVideoClip());
}

ImageLoader PosterFrameLoader(const CString& path, CSize thumbnailSize, HANDLE stopEvent)
{
    if (thumbnailSize.cx <= 0 || thumbnailSize.cy <= 0)
        thumbnailSize = CSize(CompressedBitmapCacheHdr::DefaultDimension, CompressedBitmapCacheHdr::DefaultDimension);
    ImageLoader loader;
    loader.SetFileName(path)
        .SetUseFile(TRUE)
        .SetUsePageList(TRUE)
        .SetPageList({0})
        .SetScaleToMaxDim(TRUE)
        .SetMaxDim(std::max<int>(thumbnailSize.cx, thumbnailSize.cy))
        .SetCancelEvent(stopEvent != nullptr, stopEvent);
    return loader;
}

// The torn page the views show for a file they cannot read, as the thumbnail of a damaged photo.
BOOL LoadDamagedMark(LtUserMemBitmapArray& bitmaps)
{
    ImageLoader loader;
    loader.SetUseResource(TRUE).SetResource(IDB_PLACEHOLDER_MISSING, u"PNG").SetKeepAlpha(TRUE);
    return loader.Load(bitmaps) && bitmaps.GetSize() > 0 && bitmaps[0];
}

} // namespace

BOOL LoadPosterFrameThumbnails(const CString& path, CSize thumbnailSize, HANDLE stopEvent,
                               LtUserMemBitmapArray& bitmaps)
{
    bitmaps.RemoveAll();
    return PosterFrameLoader(path, thumbnailSize, stopEvent).Load(bitmaps) && bitmaps.GetSize() > 0 && bitmaps[0];
}

BOOL AlbumItemPosterFrame::QueueRebuild(const AlbumItem& item, int queue) const
{
    CompressedBitmapCache* cache = GetThumbnailCache();
    const AlbumItemStatus* status = item.GetStatus();
    if (!cache || m_key == GUID_NULL || !HasThumbnailSource(status))
        return FALSE;
    // A load already queued only ever moves to the front.
    int state = AsyncImageLoader::kStateNone;
    if (cache->FindLoad(m_key, queue == 1 ? &queue : nullptr, state))
        return TRUE;
    AsyncImageLoaderItemPtr request = cache->CreateLoaderItem();
    if (!request ||
        !request->Configure(
            PosterFrameLoader(status->GetFileName(TRUE), cache->GetItemDimensions(), nullptr)
                .SetWholeOnly(TRUE)
                .SetUseVideoFrame(status->IsVideoClip()),
            item.GetDisplayTransform(), m_key))
        return FALSE;
    cache->RequestLoad(request, queue);
    return TRUE;
}

namespace {

// The loader of the item's thumbnail at the cache's size; FALSE when the item has no picture to
// give one.
BOOL ThumbnailLoader(const AlbumItem& item, ImageLoader& loader)
{
    const AlbumItemStatus* status = item.GetStatus();
    if (!HasThumbnailSource(status))
        return FALSE;
    CompressedBitmapCache* cache = AlbumItemPosterFrame::GetThumbnailCache();
    loader = PosterFrameLoader(status->GetFileName(TRUE), cache ? cache->GetItemDimensions() : CSize(), nullptr)
                 .SetUseVideoFrame(status->IsVideoClip());
    return TRUE;
}

// The picture is decoded once, at the cache's size: its checksum is taken from it and the same
// bitmap, turned as the item shows it, is stored in the cache on this thread. A key the item
// holds with no entry behind it is kept, so the album file, saved or not, still finds the
// thumbnail when it is opened again.
BOOL BuildThumbnail(const AlbumItem& item, const ImageLoader& loader, GUID& key, DWORD& crc)
{
    CompressedBitmapCache* cache = AlbumItemPosterFrame::GetThumbnailCache();
    LtUserMemBitmapArray bitmaps;
    if (!loader.Load(bitmaps) || bitmaps.GetSize() == 0 || !bitmaps[0])
        return FALSE;
    // A damaged photo's made-up part is neither its thumbnail nor a checksum to compare: it shows
    // the mark of a file that cannot be read, and its checksum stays not computed.
    const BOOL damaged = loader.IsIncomplete();
    if (damaged) {
        crc = 0xFFFFFFFFu;
        if (!LoadDamagedMark(bitmaps))
            return FALSE;
    } else if (!GetBitmapCRC(bitmaps[0].GetPtr(), crc)) {
        return FALSE;
    }
    const AlbumItemPosterFrame* frame = item.GetPosterFrame();
    const GUID held = frame ? frame->GetThumbnailKey() : GUID_NULL;
    key = held != GUID_NULL && !(cache && cache->FindItem(held)) ? held : NewGuid();
    if (!cache || !cache->AcceptsThumbnails() ||
        (!damaged && !ApplyTransformToBitmaps(bitmaps, item.GetDisplayTransform(), 0)))
        return TRUE;
    std::vector<BYTE> data;
    int format = 0;
    // A thumbnail the cache cannot keep is made again next time; the cache reports why.
    if (cache->CompressThumbnail(bitmaps[0], data, format))
        cache->AddCompressed(key, bitmaps[0], data, format);
    return TRUE;
}

} // namespace

BOOL BuildPosterFrameThumbnail(const AlbumItem& item, BOOL direct, BOOL wholeOnly, GUID& key, DWORD& crc)
{
    (void)direct;
    ImageLoader loader;
    if (!ThumbnailLoader(item, loader))
        return FALSE;
    loader.SetWholeOnly(wholeOnly);
    return BuildThumbnail(item, loader, key, crc);
}

BOOL BuildPosterFrameThumbnailFromPicture(const AlbumItem& item, const Kernel::CPtr<LtUserMemBitmap>& picture,
                                          GUID& key, DWORD& crc)
{
    ImageLoader loader;
    if (!ThumbnailLoader(item, loader))
        return FALSE;
    loader.SetWholeOnly(TRUE).SetFilePicture(picture);
    return BuildThumbnail(item, loader, key, crc);
}

BOOL AlbumItemPosterFrame::RebuildFromPicture(const AlbumItem& item, const Kernel::CPtr<LtUserMemBitmap>& picture)
{
    GUID key = GUID_NULL;
    DWORD crc = 0xFFFFFFFFu;
    const BOOL built = BuildPosterFrameThumbnailFromPicture(item, picture, key, crc);
    m_key = built ? key : GUID_NULL;
    m_crc = built ? crc : 0xFFFFFFFFu;
    return built;
}
