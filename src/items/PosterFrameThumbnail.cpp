#include "src/imaging/AsyncImageLoader.h"
#include "src/imaging/CompressedBitmapCache.h"
#include "src/imaging/CompressedBitmapCacheFile.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/items/AlbumItem.h"

Kernel::CPtr<LtUserMemBitmap> AlbumItemPosterFrame::GetThumbnail(CompressedBitmapCache* cache, const AlbumItem* item,
                                                                 BOOL& pending, int& placeholder)
{
    pending = FALSE;
    placeholder = GetPlaceholder(item);
    const AlbumItemPosterFrame* frame = item ? item->GetPosterFrame() : nullptr;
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

Kernel::CPtr<LtUserMemBitmap> AlbumItemPosterFrame::GetCachedThumbnail(CompressedBitmapCache* cache,
                                                                       const AlbumItem* item, int& status)
{
    BOOL pending = FALSE;
    int placeholder = 0;
    Kernel::CPtr<LtUserMemBitmap> bitmap = GetThumbnail(cache, item, pending, placeholder);
    status = bitmap ? 0 : (pending ? PlaceholderPending : (placeholder == 0 ? PlaceholderUnknownFile : placeholder));
    return bitmap;
}
