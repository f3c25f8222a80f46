/*
 * Holds the edits of a viewing run beside the items instead of in them. Start fills the viewing
 * list and gives each locked item a state and a starting transform. While the viewer runs, the
 * setters write only to maps keyed by item pointer, and the getters lay those maps over the items'
 * own values. At the end MakeEditSession compares the maps with the items and turns the real
 * differences into commands, so it must run before Finish, which empties the maps.
 */
#include "src/output/FullScreenSession.h"

#include "resources/ResourceIds.h"
#include "src/commands/CmdAlbumItemRating.h"
#include "src/commands/CmdAlbumItemTransform.h"
#include "src/commands/CmdItemDelete.h"
#include "src/document/Cmd.h"
#include "src/document/CmdItemLock.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/CmdItemTag.h"

#include <algorithm>

namespace {

// Edits that cancel out, such as a turn and its reverse, can leave tiny rounding differences.
// Within this tolerance GetTransformedItems still takes the item as unchanged.
constexpr double TransformTolerance = 1e-6;

// The binary search needs the pointers in ascending order, which QueueTagAttach and QueueTagDetach
// keep up. In an unsorted vector it could miss a tag that is there.
BOOL Contains(const std::vector<AlbumItemTag*>& tags, const AlbumItemTag* tag)
{
    return std::binary_search(tags.begin(), tags.end(), tag) ? TRUE : FALSE;
}

// Taking an element out this way keeps the order of the rest, so the vector stays fit for
// Contains. A tag that is not in it changes nothing.
void Remove(std::vector<AlbumItemTag*>& tags, const AlbumItemTag* tag)
{
    tags.erase(std::remove(tags.begin(), tags.end(), tag), tags.end());
}

} // namespace

FullScreenSession::~FullScreenSession() { Finish(); }

BOOL FullScreenSession::Start(AlbumItem* start, const CTypedPtrArray<CPtrArray, AlbumItem*>* items)
{
    // Ends an earlier run first, so that its lock is given back before m_lock is overwritten and
    // its edits don't leak into the new run.
    Finish();
    CPtrArray asked;
    for (INT_PTR i = 0; items != nullptr && i < items->GetSize(); ++i)
        if ((*items)[i] != nullptr)
            asked.Add((*items)[i]);
    // The list is built from what the lock reports, not from what was asked for, so items that
    // could not be locked drop out here. With nothing to ask for, no lock is made and the result
    // is FALSE.
    CPtrArray locked;
    if (asked.GetSize() > 0) {
        m_lock = LockItemsForRead(asked);
        if (m_lock != nullptr)
            m_lock->GetLockedItems(locked);
    }
    BOOL startFound = FALSE;
    for (INT_PTR i = 0; i < locked.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(locked[i]);
        // An item given twice is viewed once. A second entry would overwrite its position and
        // break the rule that m_viewing[position] is the item.
        if (m_states.count(item) != 0)
            continue;
        // The size before the push is the index the item is about to get: the first item gets 0,
        // the second 1.
        m_states[item] = FullScreenSessionItemState{static_cast<int>(m_viewing.size()), FALSE};
        m_viewing.push_back(item);
        // The maps hold bare pointers. These counted references keep the items alive behind them,
        // also after ReleaseLock has given the lock back.
        m_references.emplace_back(item);
        // Seeding with the item's own transform makes the map hold the whole transform, not the
        // difference. ApplyTransform can then add to it, and GetTransformedItems can compare it
        // directly with the item.
        m_transforms[item] = item->GetDisplayTransform();
        if (start != nullptr && item == start)
            startFound = TRUE;
    }
    return startFound;
}

void FullScreenSession::Finish()
{
    m_attachments.clear();
    m_detachments.clear();
    m_ratings.clear();
    m_transforms.clear();
    m_states.clear();
    m_viewing.clear();
    ReleaseLock();
    // The references go last, after the containers of bare pointers are empty and the lock is
    // released, so that no item can lose its last reference while one of those still names it.
    m_references.clear();
}

void FullScreenSession::ReleaseLock() { ReleaseItemLock(m_lock); }

BOOL FullScreenSession::IsViewed(const AlbumItem* item) const
{
    // The keys are pointers to non-const items, so the lookup needs the cast; the item itself is
    // not touched.
    return m_states.count(const_cast<AlbumItem*>(item)) != 0 ? TRUE : FALSE;
}

int FullScreenSession::GetPosition(const AlbumItem* item) const
{
    const auto found = m_states.find(const_cast<AlbumItem*>(item));
    return found != m_states.end() ? found->second.position : -1;
}

BOOL FullScreenSession::IsDeleted(const AlbumItem* item) const
{
    const auto found = m_states.find(const_cast<AlbumItem*>(item));
    return found != m_states.end() && found->second.deleted ? TRUE : FALSE;
}

int FullScreenSession::CountRemaining() const
{
    int remaining = 0;
    for (const auto& [item, state] : m_states)
        if (!state.deleted)
            ++remaining;
    return remaining;
}

// Only the flag is set. The item stays in m_viewing, so the positions of the others don't shift;
// the searches and the end queries skip it instead. An item that is not viewed is ignored.
void FullScreenSession::MarkDeleted(AlbumItem* item)
{
    const auto found = m_states.find(item);
    if (found != m_states.end())
        found->second.deleted = TRUE;
}

AlbumItem* FullScreenSession::FindFrom(int position, const ItemSet& shown) const
{
    const int count = static_cast<int>(m_viewing.size());
    // A position outside the list starts the search at 0. With five items and position 3, the loop
    // tries 3, 4, 0, 1 and 2.
    const int first = position < 0 || position >= count ? 0 : position;
    for (int step = 0; step < count; ++step) {
        AlbumItem* item = m_viewing[static_cast<size_t>((first + step) % count)];
        if (!IsDeleted(item) && shown.count(item) == 0)
            return item;
    }
    return nullptr;
}

AlbumItem* FullScreenSession::FindStep(int position, int direction, const ItemSet& shown) const
{
    const int count = static_cast<int>(m_viewing.size());
    if (position < 0 || position >= count)
        return nullptr;
    // Going back one is done as going forward count - 1, which keeps the remainder from turning
    // negative. With five items, position 1 and direction 1, delta is 4: step 1 gives 5 % 5 = 0
    // and step 2 gives 9 % 5 = 4.
    const int delta = direction == 0 ? 1 : count - 1;
    // The steps run from 1 to count - 1, so the item at the position itself is never returned, and
    // a list of one item gives null.
    for (int step = 1; step < count; ++step) {
        AlbumItem* item = m_viewing[static_cast<size_t>((position + step * delta) % count)];
        if (!IsDeleted(item) && shown.count(item) == 0)
            return item;
    }
    return nullptr;
}

O2DLtGeneral FullScreenSession::GetTransform(const AlbumItem* item) const
{
    const auto found = m_transforms.find(const_cast<AlbumItem*>(item));
    if (found != m_transforms.end())
        return found->second;
    return item != nullptr ? item->GetDisplayTransform() : O2DLtGeneral();
}

void FullScreenSession::ApplyTransform(AlbumItem* item, const O2DLtBase& transform)
{
    if (item == nullptr)
        return;
    const auto found = m_transforms.find(item);
    if (found == m_transforms.end())
        m_transforms[item] = O2DLtGeneral(transform);
    else
        found->second += transform;
}

void FullScreenSession::SetRating(AlbumItem* item, int rating)
{
    if (item != nullptr)
        m_ratings[item] = AlbumItemRating::Clamp(rating);
}

int FullScreenSession::GetRating(AlbumItem* item) const
{
    if (item == nullptr)
        return 0;
    // A pending 0 counts as an answer too: it hides the item's own rating, which is how a cleared
    // rating shows before it is carried out.
    const auto found = m_ratings.find(item);
    if (found != m_ratings.end())
        return found->second;
    const AlbumItemRating* own = item->GetRating();
    return own != nullptr && own->HasRating() ? own->GetValue() : 0;
}

void FullScreenSession::GetEffectiveTags(AlbumItem* item, CPtrArray& tags) const
{
    tags.RemoveAll();
    if (item == nullptr)
        return;
    item->GetTags(tags);
    if (const auto added = m_attachments.find(item); added != m_attachments.end())
        for (AlbumItemTag* tag : added->second) {
            // The item may already carry a tag that was queued for it, so each one is looked up
            // first to keep the result free of duplicates.
            BOOL present = FALSE;
            for (INT_PTR i = 0; i < tags.GetSize() && !present; ++i)
                present = tags[i] == tag ? TRUE : FALSE;
            if (!present)
                tags.Add(tag);
        }
    if (const auto removed = m_detachments.find(item); removed != m_detachments.end())
        for (INT_PTR i = tags.GetSize() - 1; i >= 0; --i)
            if (Contains(removed->second, static_cast<AlbumItemTag*>(tags[i])))
                tags.RemoveAt(i);
}

void FullScreenSession::QueueTagAttach(AlbumItem* item, const CPtrArray& tags)
{
    if (item == nullptr)
        return;
    TagVector& pending = m_attachments[item];
    for (INT_PTR i = 0; i < tags.GetSize(); ++i) {
        auto* tag = static_cast<AlbumItemTag*>(tags[i]);
        // The insertion at the upper bound keeps the vector sorted after each tag, which the next
        // Contains in this same loop relies on. Null tags and repeats are left out.
        if (tag != nullptr && !Contains(pending, tag))
            pending.insert(std::upper_bound(pending.begin(), pending.end(), tag), tag);
    }
    pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
    // The latest wish wins: a tag queued for attaching is no longer waiting to be detached.
    // QueueTagDetach does the reverse, so a tag is never in both lists of an item.
    if (const auto removed = m_detachments.find(item); removed != m_detachments.end())
        for (AlbumItemTag* tag : pending)
            Remove(removed->second, tag);
}

void FullScreenSession::QueueTagDetach(AlbumItem* item, AlbumItemTag* tag)
{
    if (item == nullptr || tag == nullptr)
        return;
    TagVector& pending = m_detachments[item];
    if (!Contains(pending, tag)) {
        pending.push_back(tag);
        std::sort(pending.begin(), pending.end());
    }
    if (const auto added = m_attachments.find(item); added != m_attachments.end())
        Remove(added->second, tag);
}

void FullScreenSession::GetDeletedItems(CTypedPtrArray<CPtrArray, AlbumItem*>& items) const
{
    items.RemoveAll();
    for (AlbumItem* item : m_viewing)
        if (IsDeleted(item))
            items.Add(item);
}

void FullScreenSession::GetTransformedItems(CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                                            CArray<O2DLtGeneral, O2DLtGeneral>& transforms) const
{
    items.RemoveAll();
    transforms.RemoveAll();
    // Walking m_viewing rather than the map gives the results in viewing order instead of pointer
    // order. Both arrays grow together, so transforms[i] belongs to items[i].
    for (AlbumItem* item : m_viewing) {
        const auto found = m_transforms.find(item);
        if (IsDeleted(item) || found == m_transforms.end() ||
            found->second.IsAlmostEqual(item->GetDisplayTransform(), TransformTolerance))
            continue;
        items.Add(item);
        transforms.Add(found->second);
    }
}

void FullScreenSession::GetRatedItems(CTypedPtrArray<CPtrArray, AlbumItem*>& items, CArray<int, int>& ratings) const
{
    items.RemoveAll();
    ratings.RemoveAll();
    for (AlbumItem* item : m_viewing) {
        const auto found = m_ratings.find(item);
        if (IsDeleted(item) || found == m_ratings.end())
            continue;
        const AlbumItemRating* own = item->GetRating();
        // An item without a rating counts as 0. A pending 0 on an unrated item is therefore no
        // change, while a pending 0 on an item rated 3 is one.
        const BOOL changed = own == nullptr || !own->HasRating() ? found->second != 0 : found->second != own->GetValue();
        if (!changed)
            continue;
        items.Add(item);
        ratings.Add(found->second);
    }
}

// Keeps the pending tags whose presence on the item now equals the flag. To attach, FALSE picks
// the tags the item lacks; to detach, TRUE picks those it has. Items left with no such tag are
// dropped, and tags[i] belongs to items[i].
void FullScreenSession::GetTagChanges(const std::map<AlbumItem*, TagVector>& pending, BOOL present,
                                      CTypedPtrArray<CPtrArray, AlbumItem*>& items, TagLists& tags) const
{
    items.RemoveAll();
    tags.clear();
    for (AlbumItem* item : m_viewing) {
        const auto found = pending.find(item);
        if (IsDeleted(item) || found == pending.end())
            continue;
        CPtrArray changes;
        for (AlbumItemTag* tag : found->second)
            if ((item->FindTag(tag) >= 0) == (present != FALSE))
                changes.Add(tag);
        if (changes.GetSize() == 0)
            continue;
        items.Add(item);
        tags.push_back(changes);
    }
}

void FullScreenSession::GetItemsToTag(CTypedPtrArray<CPtrArray, AlbumItem*>& items, TagLists& tags) const
{
    GetTagChanges(m_attachments, FALSE, items, tags);
}

void FullScreenSession::GetItemsToUntag(CTypedPtrArray<CPtrArray, AlbumItem*>& items, TagLists& tags) const
{
    GetTagChanges(m_detachments, TRUE, items, tags);
}

Kernel::CPtr<CmdSession> FullScreenSession::MakeEditSession() const
{
    CTypedPtrArray<CPtrArray, AlbumItem*> deleted, transformed, rated, tagged, untagged;
    CArray<O2DLtGeneral, O2DLtGeneral> transforms;
    CArray<int, int> ratings;
    TagLists attach, detach;
    // The queries compare with the items as they are now, so all five run before the first command
    // is made.
    GetDeletedItems(deleted);
    GetTransformedItems(transformed, transforms);
    GetRatedItems(rated, ratings);
    GetItemsToTag(tagged, attach);
    GetItemsToUntag(untagged, detach);
    if (deleted.GetSize() == 0 && transformed.GetSize() == 0 && rated.GetSize() == 0 && tagged.GetSize() == 0 &&
        untagged.GetSize() == 0)
        return nullptr;
    Kernel::CPtr<CmdSession> session(new CmdSession(IDS_FULL_SCREEN_EDIT));
    if (deleted.GetSize() > 0)
        session->Add(new CmdItemDelete(IDS_ALBUM_ITEMS, TRUE, deleted), TRUE);
    if (transformed.GetSize() > 0)
        session->Add(new CmdAlbumItemTransform(IDS_TRANSFORM_PHOTOS, TRUE, transformed, transforms, FALSE, FALSE),
                     TRUE);
    if (rated.GetSize() > 0)
        session->Add(new CmdAlbumItemRating(IDS_ALBUM_ITEM_RATING, TRUE, rated, ratings, TRUE), TRUE);
    if (tagged.GetSize() > 0)
        session->Add(new CmdItemTagAttach(IDS_ITEM_TAG_ATTACH, TRUE, tagged, attach, FALSE, TRUE), TRUE);
    if (untagged.GetSize() > 0)
        session->Add(new CmdItemTagDetach(IDS_ITEM_TAG_DETACH, TRUE, untagged, detach, TRUE), TRUE);
    return session;
}
