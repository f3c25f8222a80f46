#pragma once
// FullScreenSession: what one run of the full-screen viewer keeps: the viewing list (the items
// its read lock holds, in the caller's order), each item's deleted flag, and the edits made in
// the viewer, held back until it closes. The five end queries give the edits that really change
// an item, leaving the deleted items out of all but the deleted list.
#include "outside/2d/O2DLt.h"
#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"

#include <map>
#include <set>
#include <vector>

class AlbumItem;
class AlbumItemTag;
class CmdItemLock;
class CmdSession;

struct FullScreenSessionItemState {
    int position = 0;
    BOOL deleted = FALSE;
};

class FullScreenSession {
public:
    using ItemSet = std::set<AlbumItem*>;
    using TagLists = std::vector<CPtrArray>;

    FullScreenSession() = default;
    ~FullScreenSession();
    FullScreenSession(const FullScreenSession&) = delete;
    FullScreenSession& operator=(const FullScreenSession&) = delete;

    // Read-locks the items that hold no write lock and views those; TRUE when start is one of
    // them.
    BOOL Start(AlbumItem* start, const CTypedPtrArray<CPtrArray, AlbumItem*>* items);
    // Gives the lock and the references back; the destructor does it too.
    void Finish();
    // Gives the items' read lock back and keeps the edits, so that the commands of the edits
    // can be made on unlocked items.
    void ReleaseLock();

    const std::vector<AlbumItem*>& GetViewingList() const { return m_viewing; }
    BOOL IsViewed(const AlbumItem* item) const;
    // -1 for an item not viewed.
    int GetPosition(const AlbumItem* item) const;
    BOOL IsDeleted(const AlbumItem* item) const;
    int CountRemaining() const;
    void MarkDeleted(AlbumItem* item);

    // The first remaining item from the position to the end, then from the start up to it,
    // leaving out the items shown elsewhere; null when none is left.
    AlbumItem* FindFrom(int position, const ItemSet& shown) const;
    // The next (direction 0) or previous (1) remaining item after the position, wrapping once
    // round the list and leaving out the shown items; null when none.
    AlbumItem* FindStep(int position, int direction, const ItemSet& shown) const;

    // The pending transform, or the item's own for an item without one.
    O2DLtGeneral GetTransform(const AlbumItem* item) const;
    void ApplyTransform(AlbumItem* item, const O2DLtBase& transform);
    void SetRating(AlbumItem* item, int rating);
    // The pending rating, else the item's own, else 0.
    int GetRating(AlbumItem* item) const;
    // The item's tags with the pending attachments and without the pending detachments.
    void GetEffectiveTags(AlbumItem* item, CPtrArray& tags) const;
    void QueueTagAttach(AlbumItem* item, const CPtrArray& tags);
    void QueueTagDetach(AlbumItem* item, AlbumItemTag* tag);

    void GetDeletedItems(CTypedPtrArray<CPtrArray, AlbumItem*>& items) const;
    void GetTransformedItems(CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                             CArray<O2DLtGeneral, O2DLtGeneral>& transforms) const;
    void GetRatedItems(CTypedPtrArray<CPtrArray, AlbumItem*>& items, CArray<int, int>& ratings) const;
    void GetItemsToTag(CTypedPtrArray<CPtrArray, AlbumItem*>& items, TagLists& tags) const;
    void GetItemsToUntag(CTypedPtrArray<CPtrArray, AlbumItem*>& items, TagLists& tags) const;

    // The undoable step of the five queries, each command only when its list is not empty;
    // null when nothing changes.
    Kernel::CPtr<CmdSession> MakeEditSession() const;

private:
    using TagVector = std::vector<AlbumItemTag*>;
    void GetTagChanges(const std::map<AlbumItem*, TagVector>& pending, BOOL present,
                       CTypedPtrArray<CPtrArray, AlbumItem*>& items, TagLists& tags) const;

    std::vector<AlbumItem*> m_viewing;
    std::vector<Kernel::CPtr<AlbumItem>> m_references;
    std::map<AlbumItem*, FullScreenSessionItemState> m_states;
    std::map<AlbumItem*, TagVector> m_attachments;
    std::map<AlbumItem*, TagVector> m_detachments;
    std::map<AlbumItem*, int> m_ratings;
    std::map<AlbumItem*, O2DLtGeneral> m_transforms;
    CmdItemLock* m_lock = nullptr;
};
