// PhotowellMode: which album items the mode shows (the tag search, live or frozen into the shown
// set) and in which order.
#include "src/views/photowell/PhotowellMode.h"

#include "src/base/StringAndGuidSort.h"
#include "src/document/AlbumSorts.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "src/tags/AlbumItemTag.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/photowell/PhotowellModeSorters.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Null while no document is open, so callers test the result before using it.
CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

using TagEntry = std::pair<AlbumItemTag*, BOOL>;

// Orders by the tag's address alone. The exclude flag takes no part, so flipping it keeps a sorted
// list sorted, and a probe built with FALSE also finds an entry stored with TRUE.
bool TagEntryLess(const TagEntry& a, const TagEntry& b)
{
    return PtrSort<AlbumItemTag>::Address(a.first) < PtrSort<AlbumItemTag>::Address(b.first);
}

// The position of the tag in a list sorted by address, or -1.
int FindOrdinary(const std::vector<TagEntry>& entries, AlbumItemTag* tag)
{
    const auto at = std::lower_bound(entries.begin(), entries.end(), TagEntry(tag, FALSE), TagEntryLess);
    return at != entries.end() && at->first == tag ? static_cast<int>(at - entries.begin()) : -1;
}

// The array must already be in the order AlbumItemTagPtrSort gives. Besides the smart tags,
// RestoreTagSearch also runs this over the document's whole tag list.
int FindSmart(const CPtrArray& tags, AlbumItemTag* tag)
{
    AlbumItemTagPtrSearch search;
    int index = -1;
    const auto* data = reinterpret_cast<AlbumItemTag* const*>(tags.GetData());
    return search.Find(TRUE, data, tag, static_cast<int>(tags.GetSize()), &index) ? index : -1;
}

// Equal GUIDs cannot be told apart, so an unstable sort gives what the stable one would,
// without a virtual call for every comparison of a million-item album.
void SortGuids(CArray<GUID>& guids)
{
    std::sort(guids.GetData(), guids.GetData() + guids.GetSize(), [](const GUID& a, const GUID& b) { return a < b; });
}

// Needs an array already put in order by SortGuids; only presence is reported, not the position.
BOOL ContainsGuid(const CArray<GUID>& sorted, const GUID& guid)
{
    UUIDSearch search;
    return search.Find(TRUE, sorted.GetData(), guid, static_cast<int>(sorted.GetSize()), nullptr);
}

} // namespace

// Adding a tag appends it and raises a flag; the sort waits until here. Every binary search in
// these lists must come after this call, or it can miss a tag that is present.
void PhotowellMode::SortTagSearchLists()
{
    if (m_ordinaryTagsUnsorted) {
        std::stable_sort(m_ordinaryTags.begin(), m_ordinaryTags.end(), TagEntryLess);
        m_ordinaryTagsUnsorted = FALSE;
    }
    if (m_smartTagsUnsorted) {
        AlbumItemTagPtrSort sort;
        sort.Sort(TRUE, reinterpret_cast<AlbumItemTag**>(m_smartTags.GetData()), static_cast<int>(m_smartTags.GetSize()));
        m_smartTagsUnsorted = FALSE;
    }
}

// Writes exclude only for an ordinary tag. For a smart tag, or one that is not in the search, the
// caller's value stays, so it has to be initialised before the call.
BOOL PhotowellMode::FindSearchTag(AlbumItemTag* tag, BOOL& exclude)
{
    SortTagSearchLists();
    if (const int at = FindOrdinary(m_ordinaryTags, tag); at >= 0) {
        exclude = m_ordinaryTags[static_cast<std::size_t>(at)].second;
        return TRUE;
    }
    return FindSmart(m_smartTags, tag) >= 0 ? TRUE : FALSE;
}

// Each list entry owns one reference to its tag: taken when the entry is added, given back when it
// is removed. This changes the lists only; the caller must refilter for the shown items to follow.
void PhotowellMode::SetTagState(AlbumItemTag* tag, BOOL enable, BOOL exclude)
{
    if (tag == nullptr)
        return;
    SortTagSearchLists();
    const int ordinary = FindOrdinary(m_ordinaryTags, tag);
    const int smart = FindSmart(m_smartTags, tag);
    if (!enable) {
        // Removing an entry leaves the rest in order, so neither unsorted flag needs to be raised.
        if (smart >= 0)
            m_smartTags.RemoveAt(smart);
        else if (ordinary >= 0)
            m_ordinaryTags.erase(m_ordinaryTags.begin() + ordinary);
        else
            return;
        tag->Release();
        return;
    }
    // Smart tags carry no exclude flag, so one already listed has nothing to update, whatever
    // exclude says.
    if (smart >= 0)
        return;
    if (ordinary >= 0 && m_ordinaryTags[static_cast<std::size_t>(ordinary)].second == exclude)
        return;
    if (tag->IsSmart()) {
        m_smartTags.Add(tag);
        m_smartTagsUnsorted = TRUE;
        tag->AddRef();
    } else if (ordinary >= 0) {
        // The entry already holds its reference and its place does not depend on the flag, so
        // there is neither an AddRef nor a new sort.
        m_ordinaryTags[static_cast<std::size_t>(ordinary)].second = exclude;
    } else {
        m_ordinaryTags.emplace_back(tag, exclude);
        m_ordinaryTagsUnsorted = TRUE;
        tag->AddRef();
    }
}

// Applies a batch through SetTagState and refilters at most once, at the end. Requests that match
// the current state are skipped, so a batch that alters nothing costs no refilter. The arrays run
// in parallel; entries past the shorter of tags and enables are ignored.
void PhotowellMode::SetTagStates(const CPtrArray& tags, const CArray<int>& enables, const CArray<int>& excludes)
{
    BOOL changed = FALSE;
    for (INT_PTR i = 0; i < tags.GetSize() && i < enables.GetSize(); ++i) {
        auto* tag = static_cast<AlbumItemTag*>(tags[i]);
        // A missing exclude entry counts as not excluded.
        const BOOL exclude = i < excludes.GetSize() && excludes[i] != 0;
        // Repeated on each pass because the SetTagState of an earlier pass may have appended a tag
        // out of order.
        SortTagSearchLists();
        const int ordinary = FindOrdinary(m_ordinaryTags, tag);
        const BOOL inSmart = FindSmart(m_smartTags, tag) >= 0;
        if (enables[i] != 0) {
            const BOOL same = ordinary >= 0 && m_ordinaryTags[static_cast<std::size_t>(ordinary)].second == exclude;
            if (!same && !inSmart) {
                SetTagState(tag, TRUE, exclude);
                changed = TRUE;
            }
        } else if (ordinary >= 0 || inSmart) {
            SetTagState(tag, FALSE, exclude);
            changed = TRUE;
        }
    }
    if (changed)
        Refilter();
}

// Gives back the one reference each entry holds, before the lists that lead to the tags are
// emptied.
void PhotowellMode::ReleaseSearchTags()
{
    for (const TagEntry& entry : m_ordinaryTags)
        entry.first->Release();
    for (INT_PTR i = 0; i < m_smartTags.GetSize(); ++i)
        static_cast<AlbumItemTag*>(m_smartTags[i])->Release();
    m_ordinaryTags.clear();
    m_smartTags.RemoveAll();
}

// Does not refilter: the shown and hidden items stay as they were until the caller does so.
void PhotowellMode::ClearTagSearch()
{
    ReleaseSearchTags();
}

void PhotowellMode::SetANDSearch(BOOL andSearch)
{
    // BOOL is an int, so another nonzero value such as 2 would compare unequal to a stored TRUE
    // and cause a needless refilter.
    andSearch = andSearch ? TRUE : FALSE;
    if (andSearch == m_andSearch)
        return;
    m_andSearch = andSearch;
    Refilter();
}

void PhotowellMode::SetLiveTagSearch(BOOL live)
{
    live = live ? TRUE : FALSE;
    if (live == m_liveTagSearch)
        return;
    m_liveTagSearch = live;
    Refilter();
}

// With the live search on, the tags decide; with it off, membership in the shown set does. Both
// paths empty shown and hidden before reading items, so items must not be either of those arrays.
void PhotowellMode::FilterItems(const PhotowellModeItemArray& items, PhotowellModeItemArray& shown,
                                PhotowellModeItemArray& hidden)
{
    if (m_liveTagSearch)
        FilterByTags(items, shown, hidden);
    else
        FilterByShownSet(items, shown, hidden);
}

void PhotowellMode::FilterByShownSet(const PhotowellModeItemArray& items, PhotowellModeItemArray& shown,
                                     PhotowellModeItemArray& hidden)
{
    shown.RemoveAll();
    hidden.RemoveAll();
    // Everything passes here without the set being read, so it may still be unsorted at this
    // point.
    if (m_addingShownSetItems) {
        shown.Copy(items);
        return;
    }
    SortShownSetIfUnsorted();
    // The items in the order of their GUIDs, walked once beside the sorted set: a search of the
    // set for each item would wander over all of it for every one of a large album's items.
    std::vector<std::pair<GUID, INT_PTR>> keyed;
    keyed.reserve(static_cast<std::size_t>(items.GetSize()));
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        keyed.emplace_back(items[i]->GetAlbumItem()->GetID(), i);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<bool> inSet(keyed.size(), false);
    const GUID* set = m_shownSet.GetData();
    const GUID* const setEnd = set + m_shownSet.GetSize();
    // The set's pointer stays put on a match, so several items with one GUID all match. With a set
    // of {2, 5} and items 5, 1, 2, the walk visits 1, 2, 5 and marks the original positions 2 and
    // 0.
    for (const auto& [guid, index] : keyed) {
        while (set != setEnd && *set < guid)
            ++set;
        inSet[static_cast<std::size_t>(index)] = set != setEnd && *set == guid;
    }
    // Split by original position rather than GUID order, so both outputs keep the order of items.
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        (inSet[static_cast<std::size_t>(i)] ? shown : hidden).Add(items[i]);
}

// Fills shown and hidden by the current AND or OR rule, and also keeps the result of both rules in
// m_allTagsMatches and m_anyTagMatches, so the rule not in use is evaluated too.
void PhotowellMode::FilterByTags(const PhotowellModeItemArray& items, PhotowellModeItemArray& shown,
                                 PhotowellModeItemArray& hidden)
{
    m_allTagsMatches.RemoveAll();
    m_anyTagMatches.RemoveAll();
    shown.RemoveAll();
    hidden.RemoveAll();
    // No tag matches every item, for either search: copied whole, without a walk item by item.
    if (m_ordinaryTags.empty() && m_smartTags.IsEmpty()) {
        shown.Copy(items);
        m_allTagsMatches.Copy(items);
        m_anyTagMatches.Copy(items);
        return;
    }
    auto split = [this, &items](PhotowellModeItemArray& matched, PhotowellModeItemArray& unmatched, BOOL all) {
        for (INT_PTR i = 0; i < items.GetSize(); ++i) {
            AlbumItem* albumItem = items[i]->GetAlbumItem();
            // AND starts at TRUE and stops at the first failure; OR starts at FALSE and stops at
            // the first success. For an item with tag A but not B, searching A and B gives TRUE,
            // then FALSE under AND, while OR stops at A. With B excluded, AND gives TRUE for both.
            BOOL match = all;
            // An excluded tag matches the items that lack it.
            for (std::size_t t = 0; t < m_ordinaryTags.size() && (all ? match : !match); ++t) {
                const BOOL has = m_ordinaryTags[t].first->Matches(albumItem);
                match = m_ordinaryTags[t].second ? !has : has;
            }
            for (INT_PTR t = 0; t < m_smartTags.GetSize() && (all ? match : !match); ++t)
                match = static_cast<AlbumItemTag*>(m_smartTags[t])->Matches(albumItem);
            (match ? matched : unmatched).Add(items[i]);
        }
    };
    PhotowellModeItemArray scratch;
    if (m_andSearch) {
        split(shown, hidden, TRUE);
        m_allTagsMatches.Append(shown);
        split(m_anyTagMatches, scratch, FALSE);
    } else {
        split(shown, hidden, FALSE);
        m_anyTagMatches.Append(shown);
        split(m_allTagsMatches, scratch, TRUE);
    }
}

// Freezes what is shown now as the set FilterByShownSet later reads.
void PhotowellMode::SnapshotShownSet()
{
    m_shownSet.RemoveAll();
    for (INT_PTR i = 0; i < m_shownItems.GetSize(); ++i)
        m_shownSet.Add(m_shownItems[i]->GetAlbumItem()->GetID());
    SortGuids(m_shownSet);
    m_shownSetUnsorted = FALSE;
}

void PhotowellMode::AddToShownSet(const PhotowellModeItemArray& items)
{
    CArray<GUID> added;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        added.Add(items[i]->GetAlbumItem()->GetID());
    SortGuids(added);
    SortShownSetIfUnsorted();
    // Merged from the back, so the set stays sorted without sorting it again.
    const INT_PTR count = m_shownSet.GetSize();
    // Grown before the data pointer is taken, since growing can move the storage.
    m_shownSet.SetSize(count + added.GetSize());
    GUID* data = m_shownSet.GetData();
    INT_PTR from = count, to = m_shownSet.GetSize();
    // Set {2, 5} with added {3, 7}: 7 goes last, 5 moves up one, 3 takes its place, giving {2, 3,
    // 5, 7}; 2 never moves. A GUID already in the set is added again, as duplicates are not
    // removed.
    for (INT_PTR i = added.GetSize() - 1; i >= 0; --i) {
        while (from > 0 && added[i] < data[from - 1])
            data[--to] = data[--from];
        data[--to] = added[i];
    }
}

void PhotowellMode::ResetShownSet(const CPtrArray& albumItems)
{
    m_shownSet.SetSize(albumItems.GetSize());
    for (INT_PTR i = 0; i < albumItems.GetSize(); ++i)
        m_shownSet[i] = static_cast<AlbumItem*>(albumItems[i])->GetID();
    // Made of the items themselves, the set holds nothing to prune. The rebuild that makes it
    // passes its items without reading it, so a large album's set is sorted when first read,
    // after the window shows, rather than before.
    m_shownSetUnsorted = TRUE;
}

void PhotowellMode::SortShownSetIfUnsorted()
{
    if (!m_shownSetUnsorted)
        return;
    SortGuids(m_shownSet);
    m_shownSetUnsorted = FALSE;
}

// Drops the GUIDs that belong to none of the given items. The write position never passes the read
// position, so the set can be compacted in place.
void PhotowellMode::PruneShownSet(const CPtrArray& albumItems)
{
    CArray<GUID> present;
    for (INT_PTR i = 0; i < albumItems.GetSize(); ++i)
        present.Add(static_cast<AlbumItem*>(albumItems[i])->GetID());
    SortGuids(present);
    SortShownSetIfUnsorted();
    // One pass that keeps the rest in order: removing the gone one at a time moves all after it.
    INT_PTR kept = 0;
    for (INT_PTR i = 0; i < m_shownSet.GetSize(); ++i)
        if (ContainsGuid(present, m_shownSet[i]))
            m_shownSet[kept++] = m_shownSet[i];
    m_shownSet.SetSize(kept);
}

void PhotowellMode::SetShownSet(const CArray<GUID>& guids)
{
    m_shownSet.Copy(guids);
    SortGuids(m_shownSet);
    m_shownSetUnsorted = FALSE;
    // Hidden items are gathered along with the shown ones; otherwise the GUID of an item hidden at
    // the moment would be pruned, and the new set could not bring it back.
    CPtrArray albumItems;
    CollectAlbumItems(m_shownItems, albumItems);
    CollectAlbumItems(m_hiddenItems, albumItems);
    PruneShownSet(albumItems);
    Refilter();
}

// Being const, it sorts the caller's copy instead of the member, whose unsorted flag stays raised.
void PhotowellMode::GetShownSet(CArray<GUID>& guids) const
{
    guids.RemoveAll();
    guids.Append(m_shownSet);
    if (m_shownSetUnsorted)
        SortGuids(guids);
}

void PhotowellMode::StoreTagSearch()
{
    CurrentUser* user = User();
    if (user == nullptr || g_pAlbumDoc == nullptr)
        return;
    CPtrArray tags;
    g_pAlbumDoc->GetAllTags(tags);
    CArray<int> flags;
    flags.SetSize(tags.GetSize());
    // Starts from all the document's tags and strikes out those not in the search. Going backwards
    // keeps the indices still to be visited valid, and each removal hits both arrays so they stay
    // parallel.
    for (INT_PTR i = tags.GetSize() - 1; i >= 0; --i) {
        BOOL exclude = FALSE;
        if (FindSearchTag(static_cast<AlbumItemTag*>(tags[i]), exclude)) {
            flags[i] = exclude ? 1 : 0;
        } else {
            tags.RemoveAt(i);
            flags.RemoveAt(i);
        }
    }
    user->StoreTagSearch(tags, flags);
}

void PhotowellMode::RestoreTagSearch()
{
    CurrentUser* user = User();
    if (user == nullptr || g_pAlbumDoc == nullptr)
        return;
    CPtrArray tags;
    CArray<int> flags;
    if (!user->GetStoredTagSearch(tags, flags))
        return;
    CPtrArray present;
    g_pAlbumDoc->GetAllTags(present);
    AlbumItemTagPtrSort sort;
    sort.Sort(TRUE, reinterpret_cast<AlbumItemTag**>(present.GetData()), static_cast<int>(present.GetSize()));
    CArray<int> enables;
    // Stored tags the document no longer has are dropped along with their flags. The flags may be
    // fewer than the tags, hence the bound check.
    for (INT_PTR i = tags.GetSize() - 1; i >= 0; --i)
        if (FindSmart(present, static_cast<AlbumItemTag*>(tags[i])) < 0) {
            tags.RemoveAt(i);
            if (i < flags.GetSize())
                flags.RemoveAt(i);
        }
    // Evens out the lengths; entries added here are zero, meaning not excluded.
    flags.SetSize(tags.GetSize());
    enables.SetSize(tags.GetSize());
    for (INT_PTR i = 0; i < enables.GetSize(); ++i)
        enables[i] = 1;
    RunDirectly(new CmdPhotowellModeEnableTag(this, 304, FALSE, tags, enables, flags, TRUE));
}

// Takes the direction from m_ascending, whereas SortItemArrayByDate leaves it to its caller.
void PhotowellMode::SortItemArray(PhotowellModeItemArray& items, int key)
{
    m_sorters->SortByKey(items, key, m_ascending);
}

BOOL PhotowellMode::SortItemArrayByDate(BOOL ascending, PhotowellModeItemArray& items, int dateType)
{
    return m_sorters->SortByDate(items, dateType, ascending);
}

void PhotowellMode::SortItemsByDateType(BOOL ascending, PhotowellModeItemArray& items)
{
    SortItemArrayByDate(ascending, items, g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetItemDateKind() : 0);
}

// Only the shown items are sorted. Their indices are updated afterwards because the sort moves
// them.
void PhotowellMode::SortItems()
{
    SortItemArray(m_shownItems, m_sortKey);
    UpdateItemIndices();
    NoteComparableKeys();
}

// Caption dates are refreshed in the hidden items as well, so they are current if those items are
// shown later. The layout is marked dirty before it is recalculated, and the hover is worked out
// last, once the cells have their new places.
void PhotowellMode::ResortAndRedraw()
{
    SortItems();
    auto captions = [](PhotowellModeItemArray& items) {
        for (INT_PTR i = 0; i < items.GetSize(); ++i)
            items[i]->RefreshCaptionDates();
    };
    captions(m_shownItems);
    captions(m_hiddenItems);
    if (m_layout != nullptr)
        m_layout->SetDirty();
    RecalcLayout();
    InvalidateView();
    Rehover();
}

void PhotowellMode::SetSortKey(int key)
{
    if (key == m_sortKey)
        return;
    m_sortKey = key;
    ResortAndRedraw();
}

void PhotowellMode::SetSortAscending(BOOL ascending)
{
    ascending = ascending ? TRUE : FALSE;
    if (ascending == m_ascending)
        return;
    m_ascending = ascending;
    ResortAndRedraw();
}
