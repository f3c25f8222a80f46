#pragma once
// What the item commands share: holding their items, sending their item hints, and the
// document's queue of metadata fields to write back into the items' files.
#include "outside/2d/O2DLt.h"
#include "platform/core/Collections.h"
#include "src/document/HintReceiver.h"

#include <functional>
#include <map>
#include <vector>

class AlbumItem;
class Hint;

// Adds a reference to every non-null item and appends it to out.
void HoldItems(const CPtrArray& items, CPtrArray& out);
void ReleaseItems(CPtrArray& items);

// An AlbumItemHint broadcast to the album document, when there is one.
void SendItemHint(int id, int step, int receivers, int modeMask, const CPtrArray& items, BOOL writeBack);
// A TransformAlbumItemHint with each item's transform before the step.
void SendTransformHint(int id, int step, const CPtrArray& items, BOOL animate,
                       const std::vector<O2DLtGeneral>& previous);

// The metadata field that a property hint with its write-back flag set queues; 0 for others.
DWORD WriteBackFieldOfHint(int hintId);

// The metadata fields waiting to be written into each item's file, filled from the hints the
// document receives. The album's items are asked for when a renamed tag must find its items.
class MetaDataWriteBackQueue : public HintReceiver {
public:
    using AlbumItemsSource = std::function<void(CPtrArray& items)>;

    explicit MetaDataWriteBackQueue(AlbumItemsSource albumItems = {}) : m_albumItems(std::move(albumItems)) {}
    ~MetaDataWriteBackQueue() override;
    MetaDataWriteBackQueue(const MetaDataWriteBackQueue&) = delete;
    MetaDataWriteBackQueue& operator=(const MetaDataWriteBackQueue&) = delete;

    void OnBroadcast(UINT code, Hint* hint) override;

    void Queue(AlbumItem* item, DWORD fields);
    // The OR of the fields queued for the item, 0 when none.
    DWORD GetQueuedFields(AlbumItem* item) const;
    int GetQueuedItemCount() const { return static_cast<int>(m_fields.size()); }
    // Hands the queued items and their fields over, leaving the queue empty; the queue holds a
    // reference on each queued item, which passes to the caller.
    std::map<AlbumItem*, DWORD> TakeAll();

private:
    AlbumItemsSource m_albumItems;
    std::map<AlbumItem*, DWORD> m_fields;
};
