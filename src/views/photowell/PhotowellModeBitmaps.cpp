/*
 * Keeps pictures for the visible cells and their neighbours decoded at the size they are drawn. A
 * request for work only arms a timer on the notify window; when it fires, one pass queues cells by
 * urgency, turns them into sized requests, drops those already cached or loading, and starts the
 * rest. Two GUIDs on each item tie the steps together: the pending request and the bitmap in use,
 * and a finished load moves the first into the second. A second timer hands the visible items to
 * the item watcher.
 */
#include "src/views/photowell/PhotowellMode.h"

#include "platform/ui/Wnd.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/AsyncImageLoader.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/CompressedBitmapCache.h"
#include "src/imaging/ImageLoader.h"
#include "src/imaging/MemBitmapCache.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/AlbumItemWatcher.h"
#include "src/views/AlbumModeNotifyWnd.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeItemLayout.h"
#include "src/views/photowell/PhotowellModeLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Both timers run on the same notify window and OnNotify tells them apart by key alone, so the two
// values must differ.
constexpr UINT WatcherTimerKey = 175;
constexpr UINT BitmapTimerKey = 176;

} // namespace

// The one place where load options are chosen. StartBitmapRequests decodes with this loader and
// ItemPictureDecodedSize predicts its output, so both must keep using it; with differing options a
// finished bitmap could fail the size check and be decoded again on every pass.
ImageLoader ItemPictureLoader(const AlbumItemStatus* status, CSize size)
{
    ImageLoader loader;
    loader.SetFileName(status->GetFileName(FALSE))
        .SetUseFile(TRUE)
        .SetResizeOptions(1, 1)
        .SetTargetSize(size)
        .SetScaleToMaxDim(TRUE)
        .SetMaxDim(ImageLoader::kDefaultMaxDim)
        .SetReduceIfOpaque(TRUE)
        .SetUsePageList(TRUE)
        .SetPageList({0})
        // A damaged photo keeps showing its thumbnail's mark, not its made-up part.
        .SetWholeOnly(TRUE);
    return loader;
}

// The size the loader will really produce for a target size, which can differ from the target.
// Cached bitmaps are compared with this value, not with the requested size.
CSize ItemPictureDecodedSize(const AlbumItemStatus* status, CSize size)
{
    const CSize pixels = status->GetPixelSize();
    return ItemPictureLoader(status, size).ChooseOutputSize(pixels.cx, pixels.cy);
}

// Restarting the timer on each call merges a burst of calls, such as during a scroll, into one
// pass that runs once the calls pause for a full period.
void PhotowellMode::ScheduleBitmapLoad()
{
    if (m_notifyWindow == nullptr)
        return;
    m_notifyWindow->StopTimer(BitmapTimerKey);
    m_notifyWindow->StartTimer(static_cast<UINT>(m_bitmapTimerPeriod), BitmapTimerKey);
}

// With FALSE the work is only put off: the timer restarts and OnNotify calls back with TRUE. With
// TRUE the watcher is given the items visible at that moment, not those visible when the change
// was reported.
void PhotowellMode::OnDeviceChange(BOOL now)
{
    if (!now) {
        if (m_notifyWindow != nullptr) {
            m_notifyWindow->StopTimer(WatcherTimerKey);
            m_notifyWindow->StartTimer(static_cast<UINT>(m_watcherTimerPeriod), WatcherTimerKey);
        }
        return;
    }
    if (m_itemWatcher == nullptr)
        return;
    CPtrArray visible;
    CollectVisibleAlbumItems(visible);
    m_itemWatcher->SetWatchedItems(visible);
}

// Each timer is stopped before its work runs, so it fires once per start, and a timer started
// again during the work is not stopped by mistake.
void PhotowellMode::OnNotify(UINT key)
{
    if (key == WatcherTimerKey) {
        if (m_notifyWindow != nullptr)
            m_notifyWindow->StopTimer(WatcherTimerKey);
        OnDeviceChange(TRUE);
    } else if (key == BitmapTimerKey) {
        if (m_notifyWindow != nullptr)
            m_notifyWindow->StopTimer(BitmapTimerKey);
        // Runs even without a bitmap cache, because the thumbnail order belongs to the document
        // and not to this mode's own bitmaps.
        PreferShownThumbnails();
        if (m_bitmapCache != nullptr)
            RunBitmapPass();
    }
}

// TRUE only for a photo or video whose file is present and readable and which is not write-locked.
// Other cells get no bitmap request of their own.
BOOL PhotowellMode::WantsOwnBitmap(AlbumItem* albumItem) const
{
    const AlbumItemStatus* status = albumItem != nullptr ? albumItem->GetStatus() : nullptr;
    if (status == nullptr)
        return FALSE;
    const DWORD kind = status->GetKind();
    return (kind & (AlbumItemKind::Photo | AlbumItemKind::Video)) != 0 && !status->IsMissing() &&
           status->IsReadable() && (albumItem->GetLockFlags() & AlbumItem::WriteLock) == 0;
}

void PhotowellMode::PreferShownThumbnails()
{
    if (g_pAlbumDoc == nullptr || m_layout == nullptr)
        return;
    // The range is inclusive, so 0 to -1 is the empty range: its count is 0 and loops over it do
    // not run, should the layout leave both values untouched.
    int first = 0, last = -1;
    m_layout->GetVisibleRange(first, last);
    CPtrArray onScreen, following;
    CollectVisibleAlbumItems(onScreen);
    // The page below follows, as a scroll would show it next.
    const int count = std::max(last - first + 1, m_prefetchAfterMinimum);
    for (int i = last + 1; i < GetItemCount() && i <= last + count; ++i)
        following.Add(GetItem(i)->GetAlbumItem());
    g_pAlbumDoc->PreferThumbnails(onScreen, following);
}

void PhotowellMode::RunBitmapPass()
{
    std::vector<PhotowellBitmapRequest> requests;
    CollectBitmapRequests(requests);
    StartBitmapRequests(requests);
}

// Queue order becomes request order, so the three queue steps must run from most to least urgent:
// visible cells, then those before, then those after. The satisfied requests are dropped last,
// since that check needs the final decode size.
void PhotowellMode::CollectBitmapRequests(std::vector<PhotowellBitmapRequest>& requests)
{
    requests.clear();
    if (m_layout == nullptr || m_bitmapCache == nullptr)
        return;
    int first = 0, last = -1;
    m_layout->GetVisibleRange(first, last);
    std::vector<PhotowellBitmapQueueEntry> queue;
    QueueVisibleBitmaps(first, last, queue);
    QueuePrecedingBitmaps(first, last, queue);
    QueueFollowingBitmaps(first, last, queue);
    BuildBitmapRequests(queue, requests);
    DropSatisfiedRequests(requests);
}

// Queues fully visible cells first in index order, then the clipped ones by visible area, all with
// priority 1. If two clipped cells show 100 x 80 and 100 x 20 pixels, their areas of 8000 and 2000
// put the first one ahead whatever its index.
void PhotowellMode::QueueVisibleBitmaps(int first, int last, std::vector<PhotowellBitmapQueueEntry>& queue)
{
    if (m_layout == nullptr)
        return;
    const CRect client = GetClientRect();
    std::vector<std::pair<LONGLONG, int>> partly;
    for (int i = std::max(first, 0); i <= last && i < GetItemCount(); ++i) {
        CRect cell;
        if (!m_layout->GetItemRect(i, cell))
            continue;
        // Layout rectangles are in mode coordinates and must be converted before they can be
        // intersected with the client area.
        ModeToClientRect(cell);
        CRect shown;
        shown.IntersectRect(&cell, &client);
        if (shown == cell)
            queue.push_back({i, 1});
        else
            partly.emplace_back(static_cast<LONGLONG>(shown.Width()) * shown.Height(), i);
    }
    // Larger visible parts first; cells showing as much keep their index order.
    std::stable_sort(partly.begin(), partly.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& entry : partly)
        queue.push_back({entry.second, 1});
}

// Walks backwards from the first visible cell, so the nearest cells load first. With cells 10 to
// 19 visible, a factor of 1 and a minimum of 5, the count is 10 and cells 9 down to 0 are queued.
// Priority 0 marks them as prefetch.
void PhotowellMode::QueuePrecedingBitmaps(int first, int last, std::vector<PhotowellBitmapQueueEntry>& queue)
{
    const int count = std::max((last - first + 1) * m_prefetchBeforeFactor, m_prefetchBeforeMinimum);
    for (int i = first - 1; i >= 0 && i >= first - count; --i)
        queue.push_back({i, 0});
}

void PhotowellMode::QueueFollowingBitmaps(int first, int last, std::vector<PhotowellBitmapQueueEntry>& queue)
{
    const int count = std::max((last - first + 1) * m_prefetchAfterFactor, m_prefetchAfterMinimum);
    for (int i = last + 1; i < GetItemCount() && i <= last + count; ++i)
        queue.push_back({i, 0});
}

// Gives the size to decode the unturned photo at, or 0 x 0 when there is nothing to size. The fit
// is made on the turned box, then its scale is applied to the original axes. A 4000 x 3000 photo
// turned a quarter has a 3000 x 4000 box; fitted as 150 x 200, it decodes at 4000 * 150 / 3000 =
// 200 by 3000 * 200 / 4000 = 150.
CSize PhotowellMode::GetDecodeSize(PhotowellModeItem* item) const
{
    AlbumItem* albumItem = item != nullptr ? item->GetAlbumItem() : nullptr;
    PhotowellModeItemLayout* layout = item != nullptr ? item->GetLayout() : nullptr;
    if (albumItem == nullptr || albumItem->GetStatus() == nullptr || layout == nullptr)
        return CSize(0, 0);
    CRect picture;
    layout->GetPictureRect(picture, 0);
    const CSize pixels = albumItem->GetStatus()->GetPixelSize();
    CRect box = albumItem->GetDisplayTransform().ApplyTo(CRect(0, 0, pixels.cx, pixels.cy));
    // A turn or mirror can leave the edges swapped, which would make the box look empty or give
    // negative sizes.
    box.NormalizeRect();
    if (box.IsRectEmpty() || picture.IsRectEmpty())
        return CSize(0, 0);
    box.OffsetRect(-box.left, -box.top);
    const CRect fit = FitRectInRect(box, CRect(0, 0, picture.Width(), picture.Height()), TRUE);
    // Decoded at this size, the photo fills its picture area exactly once it is turned.
    return CSize(RoundToPixel(static_cast<double>(pixels.cx) * fit.Width() / box.Width()),
                 RoundToPixel(static_cast<double>(pixels.cy) * fit.Height() / box.Height()));
}

// Skips cells that want no bitmap, have no poster frame or have no usable size. Later steps use a
// request's item, album item and status without checking them again, and rely on this filter.
void PhotowellMode::BuildBitmapRequests(const std::vector<PhotowellBitmapQueueEntry>& queue,
                                        std::vector<PhotowellBitmapRequest>& requests)
{
    requests.clear();
    requests.reserve(queue.size());
    for (const PhotowellBitmapQueueEntry& entry : queue) {
        PhotowellModeItem* item = GetItem(entry.index);
        AlbumItem* albumItem = item != nullptr ? item->GetAlbumItem() : nullptr;
        if (albumItem == nullptr || !WantsOwnBitmap(albumItem) || albumItem->GetPosterFrame() == nullptr)
            continue;
        const CSize size = GetDecodeSize(item);
        if (size.cx > 0 && size.cy > 0)
            requests.push_back({item, size, entry.priority});
    }
}

// Removes requests whose bitmap is already cached at the right size or is already being loaded for
// the same target, then cancels the loads no request needs any more. What remains is exactly what
// StartBitmapRequests has to start.
void PhotowellMode::DropSatisfiedRequests(std::vector<PhotowellBitmapRequest>& requests)
{
    if (m_bitmapCache == nullptr)
        return;
    std::vector<GUID> keep;
    // Going from the back keeps the indexes still to be visited valid after an erase.
    for (std::size_t k = requests.size(); k-- > 0;) {
        const PhotowellBitmapRequest& request = requests[k];
        PhotowellModeItem* item = request.item;
        const AlbumItemStatus* status = item->GetAlbumItem()->GetStatus();
        const CSize decoded = ItemPictureDecodedSize(status, request.size);
        if (item->m_bitmapKey != GUID_NULL)
            if (MemBitmapCacheItemPtr cached = m_bitmapCache->FindItem(item->m_bitmapKey))
                if (CSize(cached->GetWidth(), cached->GetHeight()) == decoded) {
                    requests.erase(requests.begin() + static_cast<std::ptrdiff_t>(k));
                    continue;
                }
        if (item->m_pendingRequestId == GUID_NULL)
            continue;
        // A visible cell's decode moves to the front queue.
        const int front = 1;
        int state = AsyncImageLoader::kStateNone;
        const AsyncImageLoaderItemPtr pending =
            m_bitmapCache->FindLoad(item->m_pendingRequestId, request.priority == 1 ? &front : nullptr, state);
        // A load under way is matched by its target size, as it has no bitmap to measure yet. On a
        // mismatch, for example after a zoom, the id is not kept and a new load replaces it.
        if (pending && pending->GetLoader().GetTargetSize() == request.size) {
            keep.push_back(item->m_pendingRequestId);
            requests.erase(requests.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    // Ids missing from the keep list belong to cells that left the range, changed size or already
    // have their bitmap. This must run before new loads start, or those would not be in the list
    // either.
    m_bitmapCache->RemoveLoads(keep, TRUE);
}

void PhotowellMode::StartBitmapRequests(const std::vector<PhotowellBitmapRequest>& requests)
{
    if (m_bitmapCache == nullptr)
        return;
    for (const PhotowellBitmapRequest& request : requests) {
        const AlbumItemStatus* status = request.item->GetAlbumItem()->GetStatus();
        AsyncImageLoaderItemPtr loaderRequest = m_bitmapCache->CreateLoaderItem();
        if (!loaderRequest || !loaderRequest->Configure(ItemPictureLoader(status, request.size), O2DLtGeneral()))
            continue;
        // The id is stored before the load is requested, because OnBitmapsLoaded finds the item by
        // this id alone. If no loader could be set up, the item keeps its former id.
        request.item->m_pendingRequestId = loaderRequest->GetKey();
        m_bitmapCache->RequestLoad(loaderRequest, request.priority);
    }
}

// Matches finished loads to items by pending id, swaps in the new bitmaps and repaints their
// cells. Ids that match no item are ignored.
void PhotowellMode::OnBitmapsLoaded(const CArray<GUID>& guids)
{
    std::vector<GUID> waiting(guids.GetData(), guids.GetData() + guids.GetSize());
    std::sort(waiting.begin(), waiting.end(), [](const GUID& a, const GUID& b) { return a < b; });
    for (int i = 0; i < GetItemCount() && !waiting.empty(); ++i) {
        PhotowellModeItem* item = m_shownItems[i];
        if (item->m_pendingRequestId == GUID_NULL)
            continue;
        const auto found = std::lower_bound(waiting.begin(), waiting.end(), item->m_pendingRequestId,
                                            [](const GUID& a, const GUID& b) { return a < b; });
        if (found == waiting.end() || *found != item->m_pendingRequestId)
            continue;
        // Erasing keeps the list sorted for the next search and lets the loop stop once every id
        // has been matched.
        waiting.erase(found);
        // The former bitmap is removed only now, so the cell had something to draw while its
        // replacement was loading.
        if (m_bitmapCache != nullptr && item->m_bitmapKey != GUID_NULL)
            m_bitmapCache->RemoveItem(item->m_bitmapKey);
        // A load and its bitmap share one GUID, so the request id serves from here on as the cache
        // key that DropSatisfiedRequests looks up.
        item->m_bitmapKey = item->m_pendingRequestId;
        item->m_pendingRequestId = GUID_NULL;
        // A new bitmap deserves a new attempt, so the record of a failed draw is cleared.
        m_failedDraws.erase(item);
        CRect cell;
        if (GetClientItemRect(item, cell) && m_view != nullptr && m_view->GetSafeHwnd() != nullptr)
            m_view->InvalidateRect(&cell, TRUE);
    }
    // Project cells show their members' pictures, which may be among them.
    int first = 0, last = -1;
    if (m_layout != nullptr)
        m_layout->GetVisibleRange(first, last);
    for (int i = first; i <= last; ++i) {
        PhotowellModeItem* item = GetItem(i);
        AlbumItem* albumItem = item != nullptr ? item->GetAlbumItem() : nullptr;
        CRect cell;
        if (albumItem != nullptr && albumItem->GetStatus() != nullptr &&
            (albumItem->GetStatus()->GetKind() & AlbumItemKind::Collection) != 0 && GetClientItemRect(item, cell) &&
            m_view != nullptr && m_view->GetSafeHwnd() != nullptr)
            m_view->InvalidateRect(&cell, TRUE);
    }
}

// Cancels the pending loads of write-locked items. Bitmaps already in use stay.
void PhotowellMode::DropLockedBitmaps(const CPtrArray& albumItems)
{
    if (m_bitmapCache == nullptr)
        return;
    int shown = 0, locked = 0;
    for (PhotowellModeItem* item : ShownItemsOf(albumItems)) {
        if (item == nullptr)
            continue;
        ++shown;
        if ((item->GetAlbumItem()->GetLockFlags() & AlbumItem::WriteLock) == 0)
            continue;
        ++locked;
        m_bitmapCache->CancelLoad(item->m_pendingRequestId);
        item->m_pendingRequestId = GUID_NULL;
    }
    // At least one shown item is not locked, perhaps just released, so a new pass may have
    // something to load for it.
    if (locked < shown)
        ScheduleBitmapLoad();
}

// Cancels thumbnail loads of write-locked items in the document's cache, and unlike
// DropLockedBitmaps covers items that are not shown.
void PhotowellMode::DropLockedCacheEntries(const CPtrArray& albumItems)
{
    CompressedBitmapCache* cache = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetCompressedBitmapCache() : nullptr;
    if (cache == nullptr)
        return;
    for (INT_PTR i = 0; i < albumItems.GetSize(); ++i) {
        auto* albumItem = static_cast<AlbumItem*>(albumItems[i]);
        if (albumItem == nullptr || (albumItem->GetLockFlags() & AlbumItem::WriteLock) == 0)
            continue;
        if (const AlbumItemPosterFrame* poster = albumItem->GetPosterFrame())
            cache->CancelLoad(poster->GetThumbnailKey());
    }
}
