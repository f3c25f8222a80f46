#pragma once
// The data the folder tree is built from: a row per folder node of the Folder view's hierarchy,
// the container that finds a row by its node, the sorts and searches over rows and sections, the
// photo counts behind a row's bar and the two requests the tree hands to its command targets.
#include "platform/core/Geometry.h"
#include "src/base/ArraySort.h"
#include "src/items/AlbumItemFolderTree.h"

#include <map>
#include <vector>

class AlbumItem;
class FolderMode;
class FolderModeSection;
class FolderTreeCtrl;

class FolderTreeCtrlItem {
public:
    FolderTreeCtrlItem() = default;
    FolderTreeCtrlItem(const FolderTreeCtrlItem&) = delete;
    FolderTreeCtrlItem& operator=(const FolderTreeCtrlItem&) = delete;
    virtual ~FolderTreeCtrlItem() { Clear(); }

    void Init(FolderTreeCtrl* owner, FolderTreeCtrlItem* parent, AlbumItemFolderTreeItem* folder);
    void Clear();
    // The name shown is the last part of the node's display text, measured in the tree's font.
    void MeasureName();

    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    // Children come sorted by path; null outside the range.
    FolderTreeCtrlItem* GetChild(int index);
    int FindChild(FolderTreeCtrlItem* child);
    void AddChild(FolderTreeCtrlItem* child);
    void RemoveChild(FolderTreeCtrlItem* child);
    void RemoveAllChildren();
    void SetParent(FolderTreeCtrlItem* parent) { m_parent = parent; }
    FolderTreeCtrlItem* GetParent() const { return m_parent; }
    FolderTreeCtrlItem* GetRoot();
    int GetDepth() const;
    // Every ancestor is expanded.
    BOOL IsShown() const;
    BOOL IsDescendantOf(const FolderTreeCtrlItem* ancestor) const;
    void CollectDescendants(std::vector<FolderTreeCtrlItem*>& out);

    void MarkExpanded() { m_expanded = TRUE; }
    void ClearExpandedFlag() { m_expanded = FALSE; }
    BOOL IsExpanded() const { return m_expanded; }
    // Whether the row shows the expand glyph; reads no file system.
    BOOL HasExpander(BOOL useCache) const;
    void SetExpanderCache(BOOL on);

    AlbumItemFolderTreeItem* GetFolder() const { return m_folder.GetPtr(); }
    const CString& GetName() const { return m_name; }
    // The folder's path without its trailing separator.
    CString GetFolderPath() const;
    const CSize& GetNameExtent() const { return m_nameExtent; }
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    FolderTreeCtrl* GetOwner() const { return m_owner; }

private:
    void SortChildren();

    BOOL m_expanderCacheOn = FALSE;
    BOOL m_expanderCached = FALSE;
    BOOL m_childrenUnsorted = TRUE;
    Kernel::CPtr<AlbumItemFolderTreeItem> m_folder;
    CString m_name;
    FolderTreeCtrl* m_owner = nullptr;
    FolderTreeCtrlItem* m_parent = nullptr;
    BOOL m_expanded = FALSE;
    CRect m_rect{0, 0, 0, 0};
    CSize m_nameExtent{0, 0};
    std::vector<FolderTreeCtrlItem*> m_children;
};

// Rows by the address of their folder node; holds no row.
class FolderTreeCtrlItemContainer {
public:
    FolderTreeCtrlItemContainer() = default;
    FolderTreeCtrlItemContainer(const FolderTreeCtrlItemContainer& other) = default;
    virtual ~FolderTreeCtrlItemContainer() = default;

    FolderTreeCtrlItem* Find(AlbumItemFolderTreeItem* folder);
    void Add(FolderTreeCtrlItem* item, BOOL recursive);
    void Remove(FolderTreeCtrlItem* item, BOOL recursive);
    void RemoveAll() { m_items.clear(); }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // Whether the container holds this very row.
    BOOL Holds(const FolderTreeCtrlItem* item) const;

private:
    std::vector<FolderTreeCtrlItem*> m_items;
};

// Rows by their folders' paths, compared exactly.
class FolderTreeCtrlItemSortLC : public ArraySort<FolderTreeCtrlItem*> {
public:
    BOOL IsLess(FolderTreeCtrlItem* const* a, FolderTreeCtrlItem* const* b) override;
    BOOL IsGreater(FolderTreeCtrlItem* const* a, FolderTreeCtrlItem* const* b) override;
};

class FolderTreeCtrlItemFolderPtrSearch : public ArraySearch<FolderTreeCtrlItem*, const AlbumItemFolderTreeItem*> {
public:
    BOOL IsLess(FolderTreeCtrlItem* const* element, const AlbumItemFolderTreeItem* const& key) override;
    BOOL IsGreater(FolderTreeCtrlItem* const* element, const AlbumItemFolderTreeItem* const& key) override;
};

class FolderTreeCtrlItemFolderPtrInsersionSearch
    : public ArrayInsertionSearch<FolderTreeCtrlItem*, const AlbumItemFolderTreeItem*> {
public:
    BOOL IsLess(FolderTreeCtrlItem* const* element, const AlbumItemFolderTreeItem* const& key) override;
    BOOL IsGreater(FolderTreeCtrlItem* const* element, const AlbumItemFolderTreeItem* const& key) override;
};

// Sections by their folders' paths, compared exactly, and a section by a path.
class FolderModeSectionFolderPathSortLC : public ArraySort<FolderModeSection*> {
public:
    BOOL IsLess(FolderModeSection* const* a, FolderModeSection* const* b) override;
    BOOL IsGreater(FolderModeSection* const* a, FolderModeSection* const* b) override;
};

class FolderModeSectionFolderPathSearchLC : public ArraySearch<FolderModeSection*, CString> {
public:
    BOOL IsLess(FolderModeSection* const* element, const CString& key) override;
    BOOL IsGreater(FolderModeSection* const* element, const CString& key) override;
};

// The photos of a folder and of its neighbourhood, for the rows' bars; made for one paint, so
// each folder is counted once a paint.
class FolderTreeCtrlItemPhotoInfo {
public:
    explicit FolderTreeCtrlItemPhotoInfo(FolderMode* mode);
    virtual ~FolderTreeCtrlItemPhotoInfo() = default;

    // count: the photos in the folder and its sub-folders; total: the same for its parent, or
    // all the view's items for a top-level folder.
    void GetCounts(AlbumItemFolderTreeItem* folder, BOOL populate, int& count, int& total);
    void CountFolderItems(AlbumItemFolderTreeItem* folder, int& accumulator, BOOL populate);

private:
    FolderMode* m_mode;
    std::vector<FolderModeSection*> m_sections;
    std::map<const AlbumItemFolderTreeItem*, int> m_counts;
};

// The photos dropped on a folder, split into those whose files are copied and those moved.
class FolderTreeOleDropInfo {
public:
    virtual ~FolderTreeOleDropInfo() = default;
    void SetFolder(AlbumItemFolderTreeItem* folder) { m_folder = folder; }
    void SetCopyItems(const std::vector<AlbumItem*>& items) { m_copyItems = items; }
    void SetMoveItems(const std::vector<AlbumItem*>& items) { m_moveItems = items; }
    AlbumItemFolderTreeItem* GetFolder() const { return m_folder.GetPtr(); }
    const std::vector<AlbumItem*>& GetCopyItems() const { return m_copyItems; }
    const std::vector<AlbumItem*>& GetMoveItems() const { return m_moveItems; }

private:
    Kernel::CPtr<AlbumItemFolderTreeItem> m_folder;
    std::vector<AlbumItem*> m_copyItems;
    std::vector<AlbumItem*> m_moveItems;
};

// A folder and the name typed for it in place.
class FolderTreeInplaceInfo {
public:
    virtual ~FolderTreeInplaceInfo() = default;
    void SetFolder(AlbumItemFolderTreeItem* folder) { m_folder = folder; }
    void SetName(const CString& name) { m_name = name; }
    AlbumItemFolderTreeItem* GetFolder() const { return m_folder.GetPtr(); }
    const CString& GetName() const { return m_name; }

private:
    Kernel::CPtr<AlbumItemFolderTreeItem> m_folder;
    CString m_name;
};
