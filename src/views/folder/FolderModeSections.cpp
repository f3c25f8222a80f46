// FolderMode: the sections of the groups, built, moved, numbered and deleted as items come and
// go, the sort of the shown items that keeps each section's items together, and the section of a
// folder of the folder tree.
#include "src/views/folder/FolderMode.h"

#include "platform/core/ShellFolders.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/folder/FolderModeLayout.h"
#include "src/views/photowell/PhotowellModeSorts.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace {

// Unchecked cast: it holds only while the mode's items are all created as FolderModeItem. Null
// stays null.
FolderModeItem* AsFolderItem(PhotowellModeItem* item)
{
    return static_cast<FolderModeItem*>(item);
}

// Disc labels are matched ignoring case, paths exactly.
BOOL IgnoresCase(int group)
{
    return group == FolderModeGroupLabels ? TRUE : FALSE;
}

// Expects the list in the order FolderModeSectionSortLC gives for the same group, and returns -1
// when no section has the key.
int SearchSection(const std::vector<FolderModeSection*>& sections, const CString& key, int group)
{
    FolderModeSectionSearchLC search(key, IgnoresCase(group));
    int index = -1;
    return search.Search(TRUE, sections, index) ? index : -1;
}

} // namespace

// Only the new tail is numbered: three items added to ten get 10 to 12. AddItemsToSections later
// recognises them by their place at the end.
void FolderMode::PlaceShownItems(const PhotowellModeItemArray& items)
{
    // The order reads the items' sections, which AddItemsToSections makes next: it places them.
    const int first = GetItemCount();
    m_shownItems.Append(items);
    for (int i = first; i < GetItemCount(); ++i)
        m_shownItems[i]->SetIndex(i);
}

// Builds the order in layers: document position first, then folder or label, then the sort key
// inside each run of equal folders. Projects share one key, so they need only the last step.
void FolderMode::SortItems()
{
    // Items without a section go last, so the sections' index ranges stay whole.
    PhotowellModeItemArray lists[3], unplaced;
    // While m_allSections is empty no item is held back: all go to their group's list.
    // RenumberSections fills it, and that runs after this sort in AddItemsToSections.
    const BOOL sectioned = !m_allSections.empty();
    for (int i = 0; i < GetItemCount(); ++i) {
        FolderModeItem* item = AsFolderItem(m_shownItems[i]);
        if (sectioned && item->GetSection() == nullptr)
            unplaced.Add(item);
        else
            lists[GetFolderModeGroup(item->GetAlbumItem())].Add(item);
    }
    PhotowellModeDocPositionSort position;
    for (PhotowellModeItemArray& list : lists)
        position.Sort(TRUE, list.GetData(), static_cast<int>(list.GetSize()));
    m_folderItemSort.Sort(m_folderSortAscending, lists[FolderModeGroupFolders].GetData(),
                          static_cast<int>(lists[FolderModeGroupFolders].GetSize()));
    m_labelItemSort.Sort(m_folderSortAscending, lists[FolderModeGroupLabels].GetData(),
                         static_cast<int>(lists[FolderModeGroupLabels].GetSize()));
    // Has to follow the folder and label sorts, which bring items of one folder next to each
    // other.
    SortRuns(lists[FolderModeGroupFolders], FolderModeGroupFolders);
    SortRuns(lists[FolderModeGroupLabels], FolderModeGroupLabels);
    SortItemArray(lists[FolderModeGroupProjects], m_sortKey);
    SortItemArray(unplaced, m_sortKey);
    m_shownItems.RemoveAll();
    for (const PhotowellModeItemArray& list : lists)
        m_shownItems.Append(list);
    m_shownItems.Append(unplaced);
    UpdateItemIndices();
    NoteComparableKeys();
}

BOOL FolderMode::IsShownBefore(const PhotowellModeItem* a, const PhotowellModeItem* b) const
{
    // The steps of SortItems as one comparison: the items without a section last, then by
    // group, by folder or label in the folder direction, and by the sort key.
    const BOOL sectioned = !m_allSections.empty();
    const bool unplacedA = sectioned && AsFolderItem(const_cast<PhotowellModeItem*>(a))->GetSection() == nullptr;
    const bool unplacedB = sectioned && AsFolderItem(const_cast<PhotowellModeItem*>(b))->GetSection() == nullptr;
    // When just one of the two lacks a section, a comes first exactly if b is that one. When both
    // lack one, group and folder are skipped and the base comparison decides.
    if (unplacedA != unplacedB)
        return unplacedB ? TRUE : FALSE;
    if (!unplacedA) {
        const int groupA = GetFolderModeGroup(a->GetAlbumItem());
        const int groupB = GetFolderModeGroup(b->GetAlbumItem());
        if (groupA != groupB)
            return groupA < groupB ? TRUE : FALSE;
        if (groupA != FolderModeGroupProjects) {
            const int order = CompareFolderKeys(GetStoredFolderModeKey(a->GetAlbumItem(), groupA),
                                                GetStoredFolderModeKey(b->GetAlbumItem(), groupA), IgnoresCase(groupA));
            // Descending turns only the folder step around: "/a" against "/b" gives a negative
            // order, so "/a" is then not shown before "/b". The group order above stays the same
            // in both directions.
            if (order != 0)
                return (m_folderSortAscending ? order < 0 : order > 0) ? TRUE : FALSE;
        }
    }
    return PhotowellMode::IsShownBefore(a, b);
}

// The callback tells whether an item still belongs to the run that its first item opened, so equal
// keys must already be adjacent. Labels "Trip" and "TRIP" form one run, while paths differing in
// case form two.
void FolderMode::SortRuns(PhotowellModeItemArray& items, int group)
{
    SortRunsByKey(items, [group](PhotowellModeItem* first, PhotowellModeItem* item) {
        return CompareFolderKeys(GetStoredFolderModeKey(first->GetAlbumItem(), group),
                                 GetStoredFolderModeKey(item->GetAlbumItem(), group), IgnoresCase(group)) == 0;
    });
}

// Gives each item the section of its current key, drops the sections this leaves empty, orders the
// shown items and renumbers. It also serves items that already have a section, which move if their
// key now leads elsewhere.
void FolderMode::AddItemsToSections(const PhotowellModeItemArray& items)
{
    if (items.IsEmpty())
        return;
    // Filled by the first item whose folder has no section yet: most adds go to shown folders.
    FolderIndex index;
    for (int group : {FolderModeGroupFolders, FolderModeGroupLabels, FolderModeGroupProjects})
        BuildGroupSections(items, index, group);
    // Runs after all three groups, because an item moving between groups can empty a section of a
    // group already handled. Going backwards keeps the indices still to be visited valid after an
    // erase. m_allSections may name deleted sections until RenumberSections rebuilds it; until
    // then only its emptiness may be read.
    for (auto& [group, sections] : m_sectionsByGroup)
        for (int i = static_cast<int>(sections.size()) - 1; i >= 0; --i)
            if (sections[static_cast<std::size_t>(i)]->GetCount() == 0) {
                delete sections[static_cast<std::size_t>(i)];
                sections.erase(sections.begin() + i);
            }
    // Added items wait at the end of the shown list (PlaceShownItems) until they have their
    // sections; then they are merged into the order when it allows, else all is sorted.
    const INT_PTR count = items.GetSize();
    // With 105 shown items and 5 added the tail starts at 100. It is negative if more items are
    // passed than are shown, and the merge is then ruled out.
    const INT_PTR tail = m_shownItems.GetSize() - count;
    BOOL atEnd = tail >= 0;
    // Pointers and order must both match. Items that RefreshSections moves usually sit elsewhere
    // in the list, so they take the full sort.
    for (INT_PTR i = 0; i < count && atEnd; ++i)
        atEnd = m_shownItems[tail + i] == items[i];
    BOOL merged = FALSE;
    if (atEnd) {
        // The tail is cut off before the merge, which would otherwise meet the new items twice. If
        // the merge declines, they are put back, or SortItems would lose them.
        m_shownItems.SetSize(tail);
        merged = MergeShownItems(items);
        if (!merged)
            m_shownItems.Append(items);
    }
    if (!merged)
        SortItems();
    RenumberSections();
    UpdateLargestSectionCount();
}

// Handles only the items of the given group, so it is run once for each group over the same list.
// The index is shared between those runs and filled at most once if it comes back non-empty.
void FolderMode::BuildGroupSections(const PhotowellModeItemArray& items, FolderIndex& index, int group)
{
    std::vector<FolderModeSection*>& sections = m_sectionsByGroup[group];
    // The sections are kept in path order as they are made and dropped: nothing here sorts them.
    FolderModeSectionSortLC sort(IgnoresCase(group));
    static const FolderList none;
    // Many items share a folder: the section of each key text is searched for once.
    std::unordered_map<std::u16string, FolderModeSection*> sectionOfKey;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        FolderModeItem* item = AsFolderItem(items[i]);
        if (item == nullptr || GetFolderModeGroup(item->GetAlbumItem()) != group)
            continue;
        const CString key = GetFolderModeKey(item->GetAlbumItem(), group);
        FolderModeSection* present = item->GetSection();
        // The map is keyed by exact text, while the search follows the group's case rule. After
        // "Trip" has made a section, "TRIP" misses here but is found by SearchSection. The
        // reference stays valid as the map grows, so the new section can be stored through it at
        // the end.
        FolderModeSection*& known = sectionOfKey[key.Str()];
        if (known == nullptr) {
            const int found = SearchSection(sections, key, group);
            if (found >= 0)
                known = sections[static_cast<std::size_t>(found)];
        }
        if (known != nullptr) {
            FolderModeSection* section = known;
            // Remove comes before Add, as Remove clears the item's section pointer and would wipe
            // the new one. A section emptied here is not deleted yet, since sectionOfKey may still
            // hand it to a later item of this pass.
            if (section != present) {
                if (present != nullptr)
                    present->Remove(item);
                section->Add(item);
            }
            continue;
        }
        // The old section no longer fits the key, so the item leaves it even if no folder is found
        // below. It then has no section, and SortItems puts such items last once sections are
        // numbered.
        if (present != nullptr)
            present->Remove(item);
        if (index.empty())
            IndexFoldersByKind(index);
        const auto folders = index.find(group);
        const FolderList& kind = folders != index.end() ? folders->second : none;
        AlbumItemFolderTreeItemSearchLC search(key, IgnoresCase(group));
        int at = -1;
        // No folder node has this key, so no section can be made. The map entry stays null and the
        // next item with the same key searches again.
        if (!search.Search(TRUE, kind, at))
            continue;
        auto* section = new FolderModeSection;
        // Init comes before the insertion, since the sorted place is found by the path it sets.
        section->Init(this, kind[static_cast<std::size_t>(at)]);
        section->Add(item);
        known = section;
        // Inserted at its sorted place: the same order the sort would give.
        const auto place = std::lower_bound(sections.begin(), sections.end(), section,
                                            [&sort](FolderModeSection* a, FolderModeSection* b) {
                                                return sort.IsLess(a, b) != FALSE;
                                            });
        sections.insert(place, section);
    }
}

// Detaches items from their sections but leaves them in the shown list. Items without a section
// are skipped, so an item listed twice does no harm the second time.
void FolderMode::RemoveItemsFromSections(const PhotowellModeItemArray& items)
{
    if (items.IsEmpty())
        return;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        FolderModeItem* item = AsFolderItem(items[i]);
        FolderModeSection* section = item != nullptr ? item->GetSection() : nullptr;
        if (section == nullptr)
            continue;
        section->Remove(item);
        if (section->GetCount() == 0)
            DeleteSectionOf(section);
    }
    // Needed even if no section was deleted, because a smaller count moves the first index of the
    // sections behind it. It also clears deleted sections out of m_allSections.
    RenumberSections();
    UpdateLargestSectionCount();
}

// The group is read from the folder's kind, as a section does not store it. The entry found must
// be this very section, otherwise nothing is deleted. The caller still has to renumber.
void FolderMode::DeleteSectionOf(FolderModeSection* section)
{
    AlbumItemFolderTreeItem* folder = section->GetFolder();
    const int group = folder != nullptr ? folder->GetKind() : FolderModeGroupFolders;
    std::vector<FolderModeSection*>& sections = m_sectionsByGroup[group];
    const int found = SearchSection(sections, section->GetPath(), group);
    if (found >= 0 && sections[static_cast<std::size_t>(found)] == section) {
        delete section;
        sections.erase(sections.begin() + found);
    }
}

// Moves items whose folder, label or group has changed to the section that now fits. It is all or
// nothing: if an album item is not shown or has no section, no item is moved.
void FolderMode::RefreshSections(const CPtrArray& albumItems)
{
    PhotowellModeItemArray items;
    ShownItemsOf(albumItems, items);
    std::vector<FolderModeSection*> sections;
    if (items.GetSize() != albumItems.GetSize() || !FindItemSections(items, sections))
        return;
    PhotowellModeItemArray moving;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        AlbumItemFolderTreeItem* folder = sections[static_cast<std::size_t>(i)]->GetFolder();
        const int kind = folder != nullptr ? folder->GetKind() : FolderModeGroupFolders;
        // Items in a projects section stay where they are, whatever their status says.
        if (kind == FolderModeGroupProjects)
            continue;
        const int group = GetFolderModeGroup(items[i]->GetAlbumItem());
        const CString key = GetFolderModeKey(items[i]->GetAlbumItem(), group);
        // A file whose folder changed from "/a/one" to "/a/two" moves, while a label changed from
        // "Trip" to "TRIP" does not. The first test is needed because a label could spell the same
        // text as the path of the folder section it leaves.
        const BOOL moves = (group == FolderModeGroupLabels && kind != FolderModeGroupLabels) ||
                           CompareFolderKeys(key, sections[static_cast<std::size_t>(i)]->GetPath(),
                                             IgnoresCase(group)) != 0;
        if (moves)
            moving.Add(items[i]);
    }
    // Removal deletes the sections it empties, so the pointers gathered in sections must not be
    // used after this.
    RemoveItemsFromSections(moving);
    AddItemsToSections(moving);
}

// Entry i of out belongs to item i. On FALSE, out holds just the sections before the first item
// without one.
BOOL FolderMode::FindItemSections(const PhotowellModeItemArray& items, std::vector<FolderModeSection*>& out) const
{
    out.clear();
    out.reserve(static_cast<std::size_t>(items.GetSize()));
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        FolderModeSection* section = items[i] != nullptr ? AsFolderItem(items[i])->GetSection() : nullptr;
        if (section == nullptr)
            return FALSE;
        out.push_back(section);
    }
    return TRUE;
}

void FolderMode::ShownItemsOf(const CPtrArray& albumItems, PhotowellModeItemArray& out) const
{
    out.RemoveAll();
    CArray<int> indices;
    FindAlbumItemIndices(albumItems, indices);
    for (INT_PTR i = 0; i < indices.GetSize(); ++i)
        out.Add(GetItem(indices[i]));
}

// Each first index is the sum of the counts before it: sections of 4, 3 and 5 items start at 0, 4
// and 7. Must follow every change of a section's count.
void FolderMode::RenumberSections()
{
    m_allSections.clear();
    int first = 0;
    for (const auto& [group, sections] : m_sectionsByGroup)
        for (FolderModeSection* section : sections) {
            section->SetFirstIndex(first);
            first += section->GetCount();
            m_allSections.push_back(section);
        }
}

// Reads m_allSections, so it is called after that list has been rebuilt or cleared. Gives 0
// without sections.
void FolderMode::UpdateLargestSectionCount()
{
    m_largestSectionCount = 0;
    for (const FolderModeSection* section : m_allSections)
        m_largestSectionCount = std::max(m_largestSectionCount, section->GetCount());
}

// The item pointers are cleared first, for hidden items too, so that no item is left pointing to a
// deleted section.
void FolderMode::DeleteSections()
{
    for (int i = 0; i < GetItemCount(); ++i)
        AsFolderItem(m_shownItems[i])->SetSection(nullptr);
    for (INT_PTR i = 0; i < m_hiddenItems.GetSize(); ++i)
        AsFolderItem(m_hiddenItems[i])->SetSection(nullptr);
    for (auto& [group, sections] : m_sectionsByGroup) {
        for (FolderModeSection* section : sections)
            delete section;
        sections.clear();
    }
    m_allSections.clear();
    UpdateLargestSectionCount();
}

BOOL FolderMode::GetSection(int index, FolderModeSection*& section) const
{
    section = index >= 0 && index < GetSectionCount() ? m_allSections[static_cast<std::size_t>(index)] : nullptr;
    return section != nullptr;
}

// Null and FALSE both for an index without an item and for an item that found no folder.
BOOL FolderMode::GetSectionOfItemAt(int index, FolderModeSection*& section) const
{
    PhotowellModeItem* item = GetItem(index);
    section = item != nullptr ? AsFolderItem(item)->GetSection() : nullptr;
    return section != nullptr;
}

BOOL FolderMode::IsUnderSpecialRoot(AlbumItemFolderTreeItem* folder) const
{
    AlbumItemFolderTreeItem* root = folder != nullptr ? folder->GetRoot() : nullptr;
    // The null check on root keeps a null folder from matching a special root that is null as
    // well.
    for (int special : {CSIDL_PERSONAL, CSIDL_MYPICTURES, CSIDL_MYVIDEO})
        if (root != nullptr && root == m_hierarchy->GetSpecialRoot(special))
            return TRUE;
    return FALSE;
}

// Searches all groups in turn. Outside the special roots the node itself must match, so a disc
// label spelled like a path is not mistaken for that folder. The path test also finds a section
// whose folder had no twin and so kept its special root.
BOOL FolderMode::FindSectionOfFolder(AlbumItemFolderTreeItem* folder, FolderModeSection*& section) const
{
    section = nullptr;
    if (folder == nullptr)
        return FALSE;
    // Sections stand for folders under My Computer: a twin under a special root is matched by path.
    const BOOL byPath = IsUnderSpecialRoot(folder);
    for (FolderModeSection* candidate : m_allSections) {
        const BOOL matches = byPath ? candidate->GetPath() == folder->GetPath() : candidate->GetFolder() == folder;
        if (matches) {
            section = candidate;
            return TRUE;
        }
    }
    return FALSE;
}
