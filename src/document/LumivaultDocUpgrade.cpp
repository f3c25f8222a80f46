// The album document's upgrades of files written before the current schema, run after loading.
#include "src/document/LumivaultDoc.h"

#include "src/items/AlbumItem.h"
#include "src/settings/LocalMachine.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumItemTagIconCache.h"

#include <algorithm>
#include <vector>

namespace {

// The vector must be sorted by address, or the binary search may miss entries.
BOOL SortedContains(const std::vector<const void*>& sorted, const void* p)
{
    return std::binary_search(sorted.begin(), sorted.end(), p) ? TRUE : FALSE;
}

} // namespace

#include <utility>

// Restores the layout in which smart tags follow all others, which FirstSmartTagIndex and the
// insertion code depend on. The partition is stable, so both groups keep their inner order.
void LumivaultDoc::MoveSmartTagsToEnd()
{
    auto& tags = m_tags.Entries();
    std::stable_partition(tags.begin(), tags.end(), [](void* tag) { return !static_cast<AlbumItemTag*>(tag)->IsSmart(); });
}

// Gives tags the icon of the default tag with exactly the same name, at whatever depth either
// stands. Unassigned and smart tags are skipped. A tag without a match, or whose default icon
// cannot be loaded, keeps the icon it has.
void LumivaultDoc::AssignDefaultTagIcons()
{
    CPtrArray tags;
    GetAllTags(tags);
    CPtrArray defaults;
    GetMachine()->CollectDefaultTags(defaults);
    std::vector<LocalMachineTag*> sorted;
    for (INT_PTR i = 0; i < defaults.GetSize(); ++i)
        sorted.push_back(static_cast<LocalMachineTag*>(defaults[i]));
    auto byName = [](LocalMachineTag* a, LocalMachineTag* b) { return a->GetName().Compare(b->GetName()) < 0; };
    std::sort(sorted.begin(), sorted.end(), byName);
    for (INT_PTR i = 0; i < tags.GetSize(); ++i) {
        auto* tag = static_cast<AlbumItemTag*>(tags[i]);
        if (tag->IsUnassigned() || tag->IsSmart())
            continue;
        // The comparison must match the one used for the sort. The bound may land on the next
        // greater name, which is why equality is tested afterwards.
        auto it = std::lower_bound(sorted.begin(), sorted.end(), tag->GetName(),
                                   [](LocalMachineTag* d, const CString& name) { return d->GetName().Compare(name) < 0; });
        if (it == sorted.end() || (*it)->GetName().Compare(tag->GetName()) != 0)
            continue;
        if (AlbumItemTagIconRef icon = LoadTagIcon((*it)->GetIcon()))
            tag->SetIcon(icon);
    }
}

// GetTagInsertPosition adds one for the unassigned tag on the assumption that it is at index 0.
// The search runs from the end and moves the first one it meets; without one the list is
// unchanged.
void LumivaultDoc::MoveUnassignedTagFirst()
{
    auto& tags = m_tags.Entries();
    for (INT_PTR i = tags.GetSize() - 1; i >= 0; --i) {
        if (tags[i]->IsUnassigned()) {
            AlbumItemTag* tag = tags[i];
            tags.RemoveAt(i);
            tags.InsertAt(0, tag);
            return;
        }
    }
}

// Makes items that carry a child tag carry all of its ancestors too. Items with only top-level
// tags have no ancestors to add and stay as they are.
void LumivaultDoc::AddAncestorTags()
{
    for (int i = 0; i < GetItemCount(); ++i) {
        AlbumItem* item = m_items[i];
        CPtrArray tags;
        item->GetTags(tags);
        std::vector<void*> ancestors;
        for (INT_PTR j = 0; j < tags.GetSize(); ++j) {
            auto* tag = static_cast<AlbumItemTag*>(tags[j]);
            if (!tag->GetParent())
                continue;
            CPtrArray up;
            tag->GetAncestors(up);
            for (INT_PTR k = 0; k < up.GetSize(); ++k)
                ancestors.push_back(up[k]);
        }
        // Tags of one item often share ancestors; sorting brings equal pointers together so that
        // unique can leave each one once.
        std::sort(ancestors.begin(), ancestors.end());
        ancestors.erase(std::unique(ancestors.begin(), ancestors.end()), ancestors.end());
        // The first missing ancestor decides: the whole set is then attached in one call, and the
        // loop ends. An item that already has every ancestor is not marked as changed.
        for (void* ancestor : ancestors) {
            if (item->FindTag(static_cast<AlbumItemTag*>(ancestor)) >= 0)
                continue;
            CPtrArray attach;
            for (void* a : ancestors)
                attach.Add(a);
            item->AttachTags(attach);
            // Bit 64 is the field HandleHint queues for tag changes. It is recorded only if it is
            // not already pending on the item.
            if (!(item->GetModifiedMetaDataFields() & 64))
                item->AddMetaDataChange(64);
            break;
        }
    }
    // Set even when no item needed a change, as in the two upgrades that follow.
    SetLoadUpgradeFlag(TRUE);
}

void LumivaultDoc::RemoveDuplicateItemTags()
{
    for (int i = 0; i < GetItemCount(); ++i) {
        AlbumItem* item = m_items[i];
        CPtrArray tags;
        item->GetTags(tags);
        std::sort(tags.GetData(), tags.GetData() + tags.GetSize());
        BOOL changed = FALSE;
        // Sorted pointers put copies of a tag side by side, and each pair costs one detach. With
        // three copies, j = 2 and j = 1 each detach one and a single copy remains. Going down
        // means RemoveAt shifts only entries already dealt with.
        for (INT_PTR j = tags.GetSize() - 1; j >= 1; --j) {
            if (tags[j] == tags[j - 1]) {
                item->DetachTag(static_cast<AlbumItemTag*>(tags[j]));
                tags.RemoveAt(j);
                changed = TRUE;
            }
        }
        if (changed && !(item->GetModifiedMetaDataFields() & 64))
            item->AddMetaDataChange(64);
    }
    SetLoadUpgradeFlag(TRUE);
}

// Detaches tags that are no longer anywhere in the document's tree. Tags are compared by address,
// not by name, so a tag that merely has the same name as a listed one still counts as unknown.
void LumivaultDoc::RemoveUnknownItemTags()
{
    CPtrArray all;
    GetAllTags(all);
    std::vector<const void*> known(all.GetData(), all.GetData() + all.GetSize());
    std::sort(known.begin(), known.end());
    for (int i = 0; i < GetItemCount(); ++i) {
        AlbumItem* item = m_items[i];
        CPtrArray tags;
        item->GetTags(tags);
        BOOL changed = FALSE;
        for (INT_PTR j = tags.GetSize() - 1; j >= 0; --j) {
            if (!SortedContains(known, tags[j])) {
                item->DetachTag(static_cast<AlbumItemTag*>(tags[j]));
                changed = TRUE;
            }
        }
        if (changed && !(item->GetModifiedMetaDataFields() & 64))
            item->AddMetaDataChange(64);
    }
    SetLoadUpgradeFlag(TRUE);
}

// Gives the items consecutive positions from 0 in the order of their stored positions, without
// rearranging m_items. Positions 0, 1, 5, 9 become 0, 1, 2, 3, and the next id is 4. An empty
// album takes the short way out with a next id of 0.
void LumivaultDoc::RenumberItems()
{
    // A saved album nearly always numbers its items as they stand: a large one is then walked
    // once, with nothing to copy, sort or write.
    INT_PTR numbered = 0;
    while (numbered < m_items.GetSize() && m_items[numbered]->GetAlbumPosition() == numbered)
        ++numbered;
    if (numbered == m_items.GetSize()) {
        m_nextItemId = GetItemCount();
        return;
    }
    std::vector<AlbumItem*> sorted(m_items.GetData(), m_items.GetData() + m_items.GetSize());
    const auto before = [](AlbumItem* a, AlbumItem* b) { return a->GetAlbumPosition() < b->GetAlbumPosition(); };
    // A saved album is nearly always in order already; a large one is not sorted for nothing.
    if (!std::is_sorted(sorted.begin(), sorted.end(), before))
        std::stable_sort(sorted.begin(), sorted.end(), before);
    // Equal positions were kept in list order by the stable sort, so repeated numbers are
    // separated in a predictable way.
    for (size_t i = 0; i < sorted.size(); ++i)
        sorted[i]->SetDocPosition(static_cast<int>(i));
    m_nextItemId = GetItemCount();
}
