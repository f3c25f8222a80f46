#include "src/document/ThumbnailRebuilds.h"

#include "src/imaging/AsyncImageLoader.h"
#include "src/imaging/CompressedBitmapCache.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"

#include <algorithm>

void ThumbnailRebuilds::Reset(const std::vector<AlbumItem*>& items)
{
    Clear();
    m_waitingItems.reserve(items.size());
    for (AlbumItem* item : items)
        if (m_waitingItems.insert(item).second)
            m_order.emplace_back(item);
}

void ThumbnailRebuilds::Clear()
{
    m_order.clear();
    m_waitingItems.clear();
    m_queued.clear();
}

void ThumbnailRebuilds::Hand(AlbumItem* item, int queue)
{
    m_waitingItems.erase(item);
    // An item whose file gives no picture keeps its placeholder, as after a failed load.
    if (const AlbumItemPosterFrame* frame = item->GetPosterFrame(); frame && frame->QueueRebuild(*item, queue))
        m_queued.emplace_back(item);
}

void ThumbnailRebuilds::Prefer(const CPtrArray& onScreen, const CPtrArray& following)
{
    // Once every item is handed over nothing feeds any more; a load that is over must not
    // count as queued, or each look at the screen would decode its thumbnail again.
    ForgetFinished();
    for (INT_PTR i = 0; i < onScreen.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(onScreen[i]);
        if (IsWaiting(item))
            Hand(item, 1);
        else if (std::any_of(m_queued.begin(), m_queued.end(), [item](const auto& queued) { return queued.GetPtr() == item; }))
            item->GetPosterFrame()->QueueRebuild(*item, 1);
    }
    for (INT_PTR i = 0; i < following.GetSize(); ++i)
        if (auto* item = static_cast<AlbumItem*>(following[i]); IsWaiting(item))
            Hand(item, 0);
}

void ThumbnailRebuilds::ForgetFinished()
{
    CompressedBitmapCache* cache = AlbumItemPosterFrame::GetThumbnailCache();
    std::erase_if(m_queued, [cache](const Kernel::CPtr<AlbumItem>& item) {
        int state = AsyncImageLoader::kStateNone;
        const AlbumItemPosterFrame* frame = item->GetPosterFrame();
        return !cache || !frame || !cache->FindLoad(frame->GetThumbnailKey(), nullptr, state) ||
               state == AsyncImageLoader::kStateFinished;
    });
}

void ThumbnailRebuilds::Feed()
{
    ForgetFinished();
    while (!m_order.empty() && static_cast<int>(m_queued.size()) < QueuedAtOnce) {
        const Kernel::CPtr<AlbumItem> item = m_order.front();
        m_order.pop_front();
        if (IsWaiting(item.GetPtr()))
            Hand(item.GetPtr(), 0);
    }
}
