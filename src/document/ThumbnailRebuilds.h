#pragma once
// ThumbnailRebuilds: the album's items whose thumbnails its cache lacks, handed to the cache's
// loader thread a few at a time once the window is up, those on screen first, so that opening
// an album never waits for its thumbnails and the queue never holds a request for every item.
#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"

#include <cstddef>
#include <vector>

class AlbumItem;

class ThumbnailRebuilds {
public:
    // How many rebuilds wait on the loader's normal queue at a time.
    static constexpr int QueuedAtOnce = 64;

    // The items to rebuild, in the order they are fed.
    void Reset(std::vector<Kernel::CPtr<AlbumItem>> items);
    void Clear();
    // Items the user sees now go to the loader's front queue, those just past them to its
    // normal queue, each in the order given, ahead of the ones still waiting.
    void Prefer(const CPtrArray& onScreen, const CPtrArray& following);
    // Tops the loader's normal queue up to QueuedAtOnce from the waiting items.
    void Feed();
    // Whether items still wait to be handed to the loader.
    BOOL IsWaiting() const { return m_waitingCount != 0; }
    BOOL IsWaiting(const AlbumItem* item) const;
    // Loads handed over whose thumbnails have not arrived yet.
    int GetQueuedCount() const { return static_cast<int>(m_queued.size()); }

private:
    void Hand(AlbumItem* item, int queue);
    // The item's place in m_waitingItems, or -1 when it was not given.
    std::ptrdiff_t WaitingIndex(const AlbumItem* item) const;
    // Drops the handed items whose loads are over.
    void ForgetFinished();

    // In feeding order; items handed over out of turn are skipped when their turn comes.
    std::vector<Kernel::CPtr<AlbumItem>> m_order;
    std::size_t m_nextInOrder = 0;
    // The items given, by address, and which of them are handed over: a large album's list is
    // made in one go, where a hash set would allocate for every item.
    std::vector<const AlbumItem*> m_waitingItems;
    std::vector<bool> m_handed;
    std::size_t m_waitingCount = 0;
    // Items whose loads are on the loader's queues, until they are over.
    std::vector<Kernel::CPtr<AlbumItem>> m_queued;
};
