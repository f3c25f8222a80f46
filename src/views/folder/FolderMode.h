#pragma once
// FolderMode: the Folder view: every album item in the photowell grid, cut into sections by
// disk folder, by disc label and one "My Projects" section, each under a banner naming it, in
// that order of groups and by path within a group. The mode also keeps the album's folder
// hierarchy, which the folder pane shows, in step with the items.
#include "src/views/folder/FolderModeSection.h"
#include "src/views/photowell/PhotowellMode.h"

#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <memory>
#include <vector>

class FolderModeHierarchy;
class FolderModeLayout;
class FolderTreePane;

class FolderMode : public PhotowellMode {
public:
    // Which folders one update has examined, by refresh kind (1 existence, 2, 4 or 8 a refresh),
    // each list sorted by address.
    using VisitRecord = std::map<int, std::vector<Kernel::CPtr<AlbumItemFolderTreeItem>>>;
    using FolderList = std::vector<AlbumItemFolderTreeItem*>;
    // The hierarchy's nodes by kind, each list sorted by path.
    using FolderIndex = std::map<int, FolderList>;

    FolderMode();
    ~FolderMode() override;

    BOOL OnHint(Hint* hint) override;
    void UpdateScrollBars() override;
    void AdjustToScrollBars() override;
    void SetSortAscending(BOOL ascending) override;
    void SortItems() override;
    BOOL IsShownBefore(const PhotowellModeItem* a, const PhotowellModeItem* b) const override;
    void SortShownOrder(std::vector<PhotowellModeItem*>& items) const override { SortByShownBefore(items); }
    void PlaceShownItems(const PhotowellModeItemArray& items) override;
    void GetItemMenuName(CString& name) override { name = u"FolderModeItem"; }
    BOOL CanReorderByDrag() override { return FALSE; }
    AlbumModeRenderer* CreateRenderer() override;
    AlbumModeContentHelper* CreateContentHelper() override;
    void StoreTagSearch() override {}
    void RestoreTagSearch() override {}
    void FilterItems(const PhotowellModeItemArray& items, PhotowellModeItemArray& shown,
                     PhotowellModeItemArray& hidden) override;
    void FilterByTags(const PhotowellModeItemArray& items, PhotowellModeItemArray& shown,
                      PhotowellModeItemArray& hidden) override;
    void OnItemsAdded(const PhotowellModeItemArray& items) override;
    void OnItemsRemoved(const PhotowellModeItemArray& items) override;
    void OnItemsRefiltered(const PhotowellModeItemArray& shown, const PhotowellModeItemArray& hidden) override;
    int CreateItems(const CPtrArray& albumItems, PhotowellModeItemArray& items) override;
    AlbumModeTool* CreateSelectTool() override;
    void CreateLayout() override;

    // Scrolls the banner of the item's section to the top of the window.
    virtual void EnsureSectionVisible(FolderModeItem* item);
    virtual void EnsureAlbumItemSectionVisible(AlbumItem* albumItem);
    // Moves the items whose folder or label changed to the sections they now belong to.
    virtual void RefreshSections(const CPtrArray& albumItems);
    virtual void AddItemsToSections(const PhotowellModeItemArray& items);
    // index: the hierarchy's nodes by kind, filled here when first needed (IndexFoldersByKind).
    virtual void BuildGroupSections(const PhotowellModeItemArray& items, FolderIndex& index, int group);
    virtual void RemoveItemsFromSections(const PhotowellModeItemArray& items);

    int GetSectionCount() const { return static_cast<int>(m_allSections.size()); }
    BOOL GetSection(int index, FolderModeSection*& section) const;
    // Every section, group by group, in section order.
    const std::vector<FolderModeSection*>& GetAllSections() const { return m_allSections; }
    void GetAllSections(std::vector<FolderModeSection*>& out) const { out = m_allSections; }
    BOOL GetSectionOfItemAt(int index, FolderModeSection*& section) const;
    BOOL FindSectionOfFolder(AlbumItemFolderTreeItem* folder, FolderModeSection*& section) const;
    FolderModeLayout* GetFolderLayout() const { return m_folderLayout; }
    int GetLargestSectionCount() const { return m_largestSectionCount; }
    const std::vector<FolderModeSection*>& GetGroupSections(int group) const { return m_sectionsByGroup.at(group); }

    // The folder hierarchy's upkeep.
    FolderModeHierarchy* GetHierarchy() const { return m_hierarchy.get(); }
    void AddItemsToHierarchy(const CPtrArray& albumItems);
    void RefreshFoldersOfItems(const PhotowellModeItemArray& items, int flagsSelf, int flagsSiblings,
                               int flagsChildren, VisitRecord* record);
    void RefreshFolders(const FolderList& folders, int flagsSelf, int flagsSiblings, int flagsChildren,
                        VisitRecord* record);
    // Drops the nodes that neither exist nor serve a section.
    void SyncHierarchy();
    void FindFolderItemsByPath(const CString& path, FolderList& out) const;
    void IndexFoldersByKind(FolderIndex& index) const;
    // Appends the twins under the Documents, Pictures and Videos roots of folders under My Computer.
    void AddFolderAliases(FolderList& folders) const;
    void OnFolderChildrenLoaded(AlbumItemFolderTreeItem* folder, const FolderList& children);
    // The Folders pane's tree, or null while the pane is not docked; every call into the pane is
    // skipped then.
    FolderTreePane* GetFolderTreeCtrl() const;
    // How the view finds the pane: the program installs it, since the pane lives above the view.
    using FolderTreeFinder = FolderTreePane* (*)();
    static void SetFolderTreeFinder(FolderTreeFinder finder);

    // Whether the folder lies under a root (both paths ending in '/' or not).
    static BOOL IsPathInside(const CString& root, const CString& path);

protected:
    void DeleteSections();
    void RenumberSections();
    void UpdateLargestSectionCount();

private:
    // Every item's section in item order; FALSE when some item has none.
    BOOL FindItemSections(const PhotowellModeItemArray& items, std::vector<FolderModeSection*>& out) const;
    void ShownItemsOf(const CPtrArray& albumItems, PhotowellModeItemArray& out) const;
    void OnItemsChanged(const CPtrArray& albumItems);
    // A folder was made, renamed or deleted on disk: its place in the hierarchy is examined again.
    void OnFolderHint(int id, const CString& path);
    void RefreshFolderList(FolderList folders, const FolderList& excluded, int flags, VisitRecord* record);
    // The modification checks the existence pass made with the same look at the disk: read, changed.
    using ModifiedChecks = std::unordered_map<AlbumItemFolderTreeItem*, std::pair<BOOL, BOOL>>;
    void RefreshFolderExistence(const FolderList& folders, VisitRecord* record, ModifiedChecks* checks = nullptr);
    // paneUpdates: the pane shows the folders as being read while they are.
    void RefreshFolderStates(const FolderList& folders, BOOL bit4, BOOL bit8, BOOL paneUpdates, VisitRecord* record,
                             const ModifiedChecks* checks = nullptr);
    static BOOL WasVisited(VisitRecord* record, AlbumItemFolderTreeItem* folder, int kind);
    static BOOL IsVisited(const VisitRecord* record, const AlbumItemFolderTreeItem* folder, int kind);
    BOOL IsUnderSpecialRoot(AlbumItemFolderTreeItem* folder) const;
    // The runs of equal keys sorted by the photowell's key.
    void SortRuns(PhotowellModeItemArray& items, int group);
    void DeleteSectionOf(FolderModeSection* section);

    std::map<int, std::vector<FolderModeSection*>> m_sectionsByGroup;
    std::vector<FolderModeSection*> m_allSections;
    int m_largestSectionCount = 0;
    std::unique_ptr<FolderModeHierarchy> m_hierarchy;
    FolderModeLayout* m_folderLayout = nullptr;
    int m_folderSortAscending = 1;
    PhotowellModeItemFolderSortLC m_folderItemSort;
    PhotowellModeItemCDLabelSortLC m_labelItemSort;
};

// FolderModeHierarchy: the album's folder tree as the Folder view keeps it; it tells its mode
// when a background listing brought new sub-folders.
class FolderModeHierarchy : public AlbumItemFolderTree {
public:
    explicit FolderModeHierarchy(FolderMode* mode) : m_mode(mode) {}
    void OnChildrenLoaded(AlbumItemFolderTreeItem* folder, const std::vector<AlbumItemFolderTreeItem*>& children) override
    {
        if (m_mode != nullptr)
            m_mode->OnFolderChildrenLoaded(folder, children);
    }

private:
    FolderMode* m_mode;
};
