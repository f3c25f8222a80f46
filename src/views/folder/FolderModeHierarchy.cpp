// FolderMode: the upkeep of the album's folder hierarchy: the folders of new items added, folders
// examined again when items, drives or folders change, and nodes dropped that nothing needs.
#include "src/views/folder/FolderMode.h"
#include "src/views/folder/FolderTreePane.h"

#include "platform/core/ShellFolders.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace {

// Sorts by address, not by path, and drops duplicates, which gives the order Contains searches by.
// The casts to an integer give a defined order, which < on unrelated pointers does not promise.
void SortUnique(FolderMode::FolderList& folders)
{
    std::sort(folders.begin(), folders.end(), [](const AlbumItemFolderTreeItem* a, const AlbumItemFolderTreeItem* b) {
        return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
    });
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
}

// The list must come straight from SortUnique: a binary search over a list appended to since then
// can miss a folder that is in it.
BOOL Contains(const FolderMode::FolderList& sorted, AlbumItemFolderTreeItem* folder)
{
    return std::binary_search(sorted.begin(), sorted.end(), folder,
                              [](const AlbumItemFolderTreeItem* a, const AlbumItemFolderTreeItem* b) {
                                  return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
                              })
               ? TRUE
               : FALSE;
}

FolderMode::FolderTreeFinder g_folderTreeFinder = nullptr;

} // namespace

void FolderMode::SetFolderTreeFinder(FolderTreeFinder finder)
{
    g_folderTreeFinder = finder;
}

// The finder is asked on every call and its answer is not kept, so a pane that is docked or closed
// between two calls is noticed.
FolderTreePane* FolderMode::GetFolderTreeCtrl() const
{
    return g_folderTreeFinder != nullptr ? g_folderTreeFinder() : nullptr;
}

BOOL FolderMode::IsPathInside(const CString& root, const CString& path)
{
    // A prefix counts only up to a separator: "/home/u/Pictures2/" is not under "/home/u/Pictures".
    // Compared in place: the hierarchy's upkeep asks this of every folder it keeps.
    const std::u16string& rootText = root.Str();
    const std::u16string& pathText = path.Str();
    // An empty root holds nothing, and the comparison is case-sensitive. A root "/a/b/" does not
    // hold "/a/b", which is shorter, hence the need for both paths to end alike.
    if (rootText.empty() || pathText.size() < rootText.size() || pathText.compare(0, rootText.size(), rootText) != 0)
        return FALSE;
    // With root "/a/b", the path "/a/b" passes on equal length, "/a/b/c" on the '/' at index 4,
    // and "/a/bc" fails on its 'c'. The length test has to precede the index, which would
    // otherwise point past the last character.
    return rootText.back() == u'/' || pathText.size() == rootText.size() || pathText[rootText.size()] == u'/';
}

void FolderMode::AddItemsToHierarchy(const CPtrArray& albumItems)
{
    // One item a folder or label is enough: the tree makes each folder's chain once.
    std::unordered_set<std::u16string_view> seen[2];
    CPtrArray distinct;
    for (INT_PTR i = 0; i < albumItems.GetSize(); ++i) {
        const auto* item = static_cast<const AlbumItem*>(albumItems[i]);
        const int group = GetFolderModeGroup(item);
        // Folders and labels have a set each, so a label spelled like a folder path is not lost as
        // a duplicate. The sets hold views, so the key texts must stay in place until the loop
        // ends.
        if (group != FolderModeGroupProjects &&
            seen[group == FolderModeGroupLabels ? 1 : 0].emplace(GetStoredFolderModeKey(item, group).Str()).second)
            distinct.Add(albumItems[i]);
    }
    FolderList created;
    m_hierarchy->AddItems(distinct, created);
    if (FolderTreePane* pane = GetFolderTreeCtrl(); pane != nullptr && !created.empty())
        pane->AddFolderItems(created);
}

void FolderMode::RefreshFoldersOfItems(const PhotowellModeItemArray& items, int flagsSelf, int flagsSiblings,
                                       int flagsChildren, VisitRecord* record)
{
    std::vector<FolderModeSection*> sections;
    // All or nothing: a single item without a section stops the refresh for the whole list.
    if (!FindItemSections(items, sections))
        return;
    FolderList folders;
    for (FolderModeSection* section : sections)
        if (section->GetFolder() != nullptr)
            folders.push_back(section->GetFolder());
    SortUnique(folders);
    // The twins are appended out of address order, which does no harm here because RefreshFolders
    // sorts its own copy.
    AddFolderAliases(folders);
    RefreshFolders(folders, flagsSelf, flagsSiblings, flagsChildren, record);
}

// Works in three rings, each with its own flags: siblings, the folders themselves, then their
// children. In the flags, 1 checks existence, 2 starts a listing where one is needed, 4 lists
// again what was modified and 8 lists again regardless. A ring with flags 0 is left alone.
void FolderMode::RefreshFolders(const FolderList& given, int flagsSelf, int flagsSiblings, int flagsChildren,
                                VisitRecord* record)
{
    FolderList folders = given;
    SortUnique(folders);
    if (flagsSiblings != 0) {
        FolderList parents, siblings;
        for (AlbumItemFolderTreeItem* folder : folders)
            if (folder->GetParent() != nullptr)
                parents.push_back(folder->GetParent());
        SortUnique(parents);
        for (AlbumItemFolderTreeItem* parent : parents) {
            for (int i = 0; i < parent->GetChildCount(TRUE); ++i)
                siblings.push_back(parent->GetChild(i, FALSE));
            // 0xE is 2 + 4 + 8, the refresh bits. With flagsSiblings 1 only the siblings'
            // existence is checked, and the parent stays out.
            if (flagsSiblings & 0xE)
                siblings.push_back(parent);
        }
        // The given folders are siblings of themselves, so they are excluded here and get
        // flagsSelf below instead.
        RefreshFolderList(siblings, folders, flagsSiblings, record);
    }
    RefreshFolderList(folders, {}, flagsSelf, record);
    // The children are gathered only now, because the refresh above can make a folder forget the
    // ones it had.
    if (flagsChildren != 0) {
        FolderList children;
        for (AlbumItemFolderTreeItem* folder : folders)
            for (int i = 0; i < folder->GetChildCount(TRUE); ++i)
                children.push_back(folder->GetChild(i, FALSE));
        RefreshFolderList(children, {}, flagsChildren, record);
    }
}

void FolderMode::RefreshFolderList(FolderList folders, const FolderList& excluded, int flags, VisitRecord* record)
{
    SortUnique(folders);
    if (!excluded.empty()) {
        FolderList sortedExcluded = excluded;
        SortUnique(sortedExcluded);
        folders.erase(std::remove_if(folders.begin(), folders.end(),
                                     [&](AlbumItemFolderTreeItem* folder) { return Contains(sortedExcluded, folder); }),
                      folders.end());
    }
    // Existence and the modification check read the same folder's information: one look serves both.
    ModifiedChecks checks;
    // Flags 5 (1 + 4) share one look. Flags 13 (1 + 4 + 8) do not, since bit 8 lists again
    // whatever the modification check would say.
    const BOOL together = (flags & 1) && (flags & 4) && !(flags & 8);
    // Existence goes first: the state pass starts listings only for folders that Exists() reports,
    // and it uses the checks filled here.
    if (flags & 1)
        RefreshFolderExistence(folders, record, together ? &checks : nullptr);
    if (flags & 0xE)
        RefreshFolderStates(folders, (flags & 4) != 0, (flags & 8) != 0, TRUE, record, together ? &checks : nullptr);
}

// Only looks, where WasVisited also marks. The existence pass needs this to ask about kind 4
// without making the state pass skip the folder.
BOOL FolderMode::IsVisited(const VisitRecord* record, const AlbumItemFolderTreeItem* folder, int kind)
{
    if (record == nullptr)
        return FALSE;
    const auto found = record->find(kind);
    if (found == record->end())
        return FALSE;
    const auto& visited = found->second;
    const auto at = std::lower_bound(visited.begin(), visited.end(), folder,
                                     [](const Kernel::CPtr<AlbumItemFolderTreeItem>& entry,
                                        const AlbumItemFolderTreeItem* key) {
                                         return reinterpret_cast<std::uintptr_t>(entry.GetPtr()) <
                                                reinterpret_cast<std::uintptr_t>(key);
                                     });
    // The search stops at the first entry not below the key, which may be another folder, so the
    // match has to be tested.
    return at != visited.end() && at->GetPtr() == folder;
}

// Asks and marks in one call: the first call for a folder and kind returns FALSE and records it,
// the next returns TRUE. Without a record the answer is FALSE each time, so nothing is skipped.
BOOL FolderMode::WasVisited(VisitRecord* record, AlbumItemFolderTreeItem* folder, int kind)
{
    if (record == nullptr)
        return FALSE;
    auto& visited = (*record)[kind];
    const auto at = std::lower_bound(visited.begin(), visited.end(), folder,
                                     [](const Kernel::CPtr<AlbumItemFolderTreeItem>& entry,
                                        const AlbumItemFolderTreeItem* key) {
                                         return reinterpret_cast<std::uintptr_t>(entry.GetPtr()) <
                                                reinterpret_cast<std::uintptr_t>(key);
                                     });
    if (at != visited.end() && at->GetPtr() == folder)
        return TRUE;
    // Inserting at the position found keeps the list sorted by address, which both lookups depend
    // on.
    visited.insert(at, Kernel::CPtr<AlbumItemFolderTreeItem>(folder));
    return FALSE;
}

void FolderMode::RefreshFolderExistence(const FolderList& folders, VisitRecord* record, ModifiedChecks* checks)
{
    FolderList changedDrives;
    for (AlbumItemFolderTreeItem* folder : folders) {
        if (WasVisited(record, folder, 1))
            continue;
        // Taken before the refresh, so that a folder appearing or vanishing shows as a difference
        // afterwards.
        const BOOL before = folder->Exists();
        // A folder the state pass will skip keeps its write time for the check that will look at it.
        BOOL read = FALSE, changed = FALSE;
        // When the combined look returns false, no entry is stored: existence is refreshed on its
        // own, and the state pass calls CheckModified itself.
        if (checks != nullptr && !IsVisited(record, folder, 4) && folder->RefreshExistsAndCheckModified(read, changed))
            (*checks)[folder] = {read, changed};
        else
            folder->RefreshExists();
        // Only a protected disk folder directly under My Computer counts as a drive here. An
        // ordinary folder that comes or goes does not cause its sub-tree to be read again.
        if (folder->Exists() != before && folder->GetKind() == AlbumItemFolderTreeItem::DiskFolder &&
            folder->GetParent() == m_hierarchy->GetMyComputer() && m_hierarchy->IsProtected(folder))
            changedDrives.push_back(folder);
    }
    if (changedDrives.empty())
        return;
    // A disc came or went: the drive's whole sub-tree is read again, and so are its rows.
    FolderTreePane* pane = GetFolderTreeCtrl();
    if (pane != nullptr)
        pane->SetFoldersUpdating(TRUE, changedDrives);
    for (AlbumItemFolderTreeItem* drive : changedDrives)
        drive->ForgetChildren();
    if (pane != nullptr) {
        // Removing the drives' rows and adding them again, after the children are forgotten,
        // rebuilds them from the emptied nodes.
        pane->RemoveFolderItems(changedDrives);
        pane->AddFolderItems(changedDrives);
    }
    // With both bits off this is a kind 2 refresh: it just starts the listings, as the children
    // are already forgotten. The pane was told above, so paneUpdates is FALSE.
    RefreshFolderStates(changedDrives, FALSE, FALSE, FALSE, record);
}

void FolderMode::RefreshFolderStates(const FolderList& folders, BOOL bit4, BOOL bit8, BOOL paneUpdates,
                                     VisitRecord* record, const ModifiedChecks* checks)
{
    // Work is recorded under its strongest bit alone: flags 6 count as kind 4 and flags 14 as kind
    // 8. A folder done as kind 8 can therefore still be visited as kind 4 in the same update.
    const int kind = bit8 ? 8 : (bit4 ? 4 : 2);
    FolderList work;
    for (AlbumItemFolderTreeItem* folder : folders)
        if (!WasVisited(record, folder, kind))
            work.push_back(folder);
    FolderTreePane* pane = paneUpdates ? GetFolderTreeCtrl() : nullptr;
    if (pane != nullptr && bit8)
        pane->SetFoldersUpdating(TRUE, work);
    for (AlbumItemFolderTreeItem* folder : work) {
        BOOL relist = bit8;
        if (!relist && bit4) {
            int special = -1;
            folder->GetSpecialFolder(special);
            // Only disk folders other than My Computer go through the modification check; the rest
            // are listed again outright.
            if (folder->GetKind() != AlbumItemFolderTreeItem::DiskFolder || special == CSIDL_DRIVES) {
                relist = TRUE;
            } else {
                BOOL read = FALSE, changed = FALSE;
                // Without checks the iterator is a mere placeholder, and the null test in the next
                // condition keeps it from being compared.
                const auto made = checks != nullptr ? checks->find(folder) : ModifiedChecks::const_iterator();
                if (checks != nullptr && made != checks->end())
                    std::tie(read, changed) = made->second;
                else
                    folder->CheckModified(read, changed);
                // A failed read is not taken for a change, so the known children stay.
                relist = read && changed;
            }
        }
        if (relist)
            folder->ForgetChildren();
        // A folder that is not on disk has nothing to list.
        if (folder->Exists())
            folder->StartListingIfNeeded();
    }
    if (pane != nullptr)
        pane->SetFoldersUpdating(FALSE, work);
}

// Collects the nodes that sections need, with their parents and twins, then drops the others
// unless they are protected or are disk folders that exist.
void FolderMode::SyncHierarchy()
{
    // Sections in path order share their parents with the one before: a chain is walked only up
    // to where it meets the previous one, whose parents are all listed already.
    FolderList needed, previousChain, chain;
    for (FolderModeSection* section : m_allSections) {
        chain.clear();
        auto met = previousChain.end();
        for (AlbumItemFolderTreeItem* folder = section->GetFolder(); folder != nullptr; folder = folder->GetParent()) {
            // For /a/b and then /a/c, the first chain is b, a and the parents above. The second
            // adds c, meets a and stops, so only c is new to the needed list.
            met = std::find(previousChain.begin(), previousChain.end(), folder);
            if (met != previousChain.end())
                break;
            chain.push_back(folder);
        }
        needed.insert(needed.end(), chain.begin(), chain.end());
        // Completes the chain with the shared parents for the next section to meet. If nothing was
        // met, met is the end and nothing is appended. A section without a folder leaves an empty
        // chain, so the next one is walked to its root.
        chain.insert(chain.end(), met, previousChain.end());
        previousChain.swap(chain);
    }
    SortUnique(needed);
    AddFolderAliases(needed);
    // Sorted again because the twins were appended at the end and Contains needs address order.
    SortUnique(needed);
    FolderList all, dropped;
    m_hierarchy->CollectAll(all);
    for (AlbumItemFolderTreeItem* node : all) {
        // An existing disk folder stays even when no section uses it. Nodes of other kinds have to
        // be needed or protected.
        if (node->GetKind() == AlbumItemFolderTreeItem::DiskFolder && node->Exists())
            continue;
        if (Contains(needed, node) || m_hierarchy->IsProtected(node))
            continue;
        dropped.push_back(node);
    }
    SortUnique(dropped);
    // The pane lets go of its rows first: a row is all that may still keep a dropped node.
    if (FolderTreePane* pane = GetFolderTreeCtrl(); pane != nullptr && !dropped.empty())
        pane->RemoveFolderItems(dropped);
    m_hierarchy->RemoveFolders(dropped);
}

// Gives at most one node for each root, those under Videos, Pictures and Documents ahead of the
// one under My Computer. A path that no root holds leaves the list empty.
void FolderMode::FindFolderItemsByPath(const CString& path, FolderList& out) const
{
    out.clear();
    std::vector<AlbumItemFolderTreeItem*> roots;
    for (int special : {CSIDL_MYVIDEO, CSIDL_MYPICTURES, CSIDL_PERSONAL})
        if (AlbumItemFolderTreeItem* root = m_hierarchy->GetSpecialRoot(special))
            roots.push_back(root);
    roots.push_back(m_hierarchy->GetMyComputer());
    for (AlbumItemFolderTreeItem* root : roots)
        if (m_hierarchy->IsPathUnderRoot(root, path))
            if (AlbumItemFolderTreeItem* found = m_hierarchy->FindFolder(root, path))
                out.push_back(found);
}

// A kind without nodes gets no entry. The lists hold plain pointers, so an index should not be
// kept across SyncHierarchy, which may drop nodes.
void FolderMode::IndexFoldersByKind(FolderIndex& index) const
{
    index.clear();
    FolderList all;
    m_hierarchy->CollectAll(all);
    for (AlbumItemFolderTreeItem* node : all)
        index[node->GetKind()].push_back(node);
    for (auto& [kind, nodes] : index) {
        AlbumItemFolderTreeItemSortLC sort(kind == AlbumItemFolderTreeItem::Label ? TRUE : FALSE);
        sort.Sort(TRUE, nodes);
    }
}

void FolderMode::AddFolderAliases(FolderList& folders) const
{
    if (folders.empty())
        return;
    AlbumItemFolderTreeItem* myComputer = m_hierarchy->GetMyComputer();
    FolderList twins;
    for (AlbumItemFolderTreeItem* folder : folders) {
        // A folder already under one of the special roots is passed over, so running this on a
        // list that holds twins does not look for twins of twins.
        if (myComputer == nullptr || folder->GetRoot() != myComputer)
            continue;
        for (int special : {CSIDL_PERSONAL, CSIDL_MYPICTURES, CSIDL_MYVIDEO}) {
            AlbumItemFolderTreeItem* root = m_hierarchy->GetSpecialRoot(special);
            if (root == nullptr || !IsPathInside(root->GetPath(), folder->GetPath()))
                continue;
            // The first root with a node for the path wins, so a folder gets one twin at most. A
            // root that covers the path but has no such node yet lets the next root be tried.
            if (AlbumItemFolderTreeItem* twin = m_hierarchy->FindFolder(root, folder->GetPath())) {
                twins.push_back(twin);
                break;
            }
        }
    }
    SortUnique(twins);
    // The result is not sorted as a whole and may repeat a twin that was already in the list, so
    // callers that search it run SortUnique first.
    folders.insert(folders.end(), twins.begin(), twins.end());
}

void FolderMode::OnFolderChildrenLoaded(AlbumItemFolderTreeItem* folder, const FolderList& children)
{
    FolderTreePane* pane = GetFolderTreeCtrl();
    if (pane == nullptr)
        return;
    // The new rows go in before the updating state of their parent is cleared.
    pane->AddFolderItems(children);
    pane->SetFoldersUpdating(FALSE, {folder});
}
