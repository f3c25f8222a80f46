#include "src/document/ThumbnailRebuilds.h"

#include "src/imaging/AsyncImageLoader.h"
#include "src/imaging/CompressedBitmapCache.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"

#include <algorithm>
#include <functional>

namespace {

// The pools hand out a large album's items slab by slab, so their addresses come in long rising
// runs: merging the runs costs far less than sorting the list afresh.
void SortRisingRuns(std::vector<const AlbumItem*>& list)
{
    const auto before = std::less<const AlbumItem*>();
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (before(list[i], list[i - 1]))
            starts.push_back(i);
    }
    if (starts.size() > 1 + list.size() / 16) {
        std::sort(list.begin(), list.end(), before);
        return;
    }
    starts.push_back(list.size());
    while (starts.size() > 2) {
        std::vector<std::size_t> merged;
        for (std::size_t k = 0; k + 1 < starts.size(); k += 2) {
            merged.push_back(starts[k]);
            if (k + 2 < starts.size())
                std::inplace_merge(list.begin() + std::ptrdiff_t(starts[k]), list.begin() + std::ptrdiff_t(starts[k + 1]),
                                   list.begin() + std::ptrdiff_t(starts[k + 2]), before);
        }
        merged.push_back(list.size());
        starts.swap(merged);
    }
}

} // namespace

void ThumbnailRebuilds::Reset(std::vector<Kernel::CPtr<AlbumItem>> items)
{
    Clear();
    m_order = std::move(items);
    m_waitingItems.reserve(m_order.size());
    for (const Kernel::CPtr<AlbumItem>& item : m_order)
        m_waitingItems.push_back(item.GetPtr());
    SortRisingRuns(m_waitingItems);
    m_waitingItems.erase(std::unique(m_waitingItems.begin(), m_waitingItems.end()), m_waitingItems.end());
    m_handed.assign(m_waitingItems.size(), false);
    m_waitingCount = m_waitingItems.size();
}

void ThumbnailRebuilds::Clear()
{
    m_order.clear();
    m_nextInOrder = 0;
    m_waitingItems.clear();
    m_handed.clear();
    m_waitingCount = 0;
    m_queued.clear();
}

std::ptrdiff_t ThumbnailRebuilds::WaitingIndex(const AlbumItem* item) const
{
    const auto it = std::lower_bound(m_waitingItems.begin(), m_waitingItems.end(), item, std::less<const AlbumItem*>());
    return it != m_waitingItems.end() && *it == item ? it - m_waitingItems.begin() : -1;
}

BOOL ThumbnailRebuilds::IsWaiting(const AlbumItem* item) const
{
    const std::ptrdiff_t index = WaitingIndex(item);
    return index >= 0 && !m_handed[static_cast<std::size_t>(index)];
}

void ThumbnailRebuilds::Hand(AlbumItem* item, int queue)
{
    if (const std::ptrdiff_t index = WaitingIndex(item); index >= 0 && !m_handed[static_cast<std::size_t>(index)]) {
        m_handed[static_cast<std::size_t>(index)] = true;
        --m_waitingCount;
    }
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
    while (m_nextInOrder < m_order.size() && static_cast<int>(m_queued.size()) < QueuedAtOnce) {
        // Taken out of the list, so the list holds an item no longer once its turn is over.
        const Kernel::CPtr<AlbumItem> item = std::move(m_order[m_nextInOrder++]);
        if (IsWaiting(item.GetPtr()))
            Hand(item.GetPtr(), 0);
    }
    if (m_nextInOrder == m_order.size()) {
        m_order.clear();
        m_nextInOrder = 0;
    }
}
