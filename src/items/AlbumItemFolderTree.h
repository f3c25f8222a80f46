#pragma once
// The folder hierarchy of the album's files: My Computer with the folders that hold items,
// "Disk" with the labels of discs items came from, "My Projects", and the Documents, Pictures
// and Videos folders again as roots of their own. Nodes list their sub-folders on demand.
#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/OleDateTime.h"
#include "src/base/RefCount.h"
#include "src/base/NotifyWnd.h"

#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class AlbumItemFolderTree;
class AlbumItemFolderTreeItem;

// Delivers a node's background listing on the UI thread.
class AlbumItemFolderTreeItemNotify : public NotifyWnd {
public:
    static constexpr UINT kKey = 1918;
    explicit AlbumItemFolderTreeItemNotify(AlbumItemFolderTreeItem* owner) : m_owner(owner) {}
    void OnNotify(UINT key) override;

private:
    AlbumItemFolderTreeItem* m_owner;
};

class AlbumItemFolderTreeItem : public RefCount {
public:
    // What a node stands for.
    enum Kind { DiskFolder = 0, Label = 1, Projects = 2 };

    AlbumItemFolderTreeItem(AlbumItemFolderTree* tree, const CString& path, const CString& name, int kind,
                            int specialFolder);
    ~AlbumItemFolderTreeItem() override;

    const CString& GetPath() const { return m_path; }
    const CString& GetDisplayName() const { return m_name; }
    int GetKind() const { return m_kind; }
    // TRUE and the id for a special folder, else FALSE and -1.
    BOOL GetSpecialFolder(int& id) const;
    AlbumItemFolderTreeItem* GetParent() const { return m_parent; }
    AlbumItemFolderTreeItem* GetRoot();
    BOOL Exists() const { return m_exists; }

    // With populate, a running listing is waited for, or the sub-folders are read now.
    int GetChildCount(BOOL populate);
    AlbumItemFolderTreeItem* GetChild(int index, BOOL populate);
    // The child of that path, made when missing.
    AlbumItemFolderTreeItem* FindOrAddChild(const CString& path, const CString& name, int kind, BOOL& created,
                                            int specialFolder = -1);
    BOOL RemoveChild(AlbumItemFolderTreeItem* child);
    void CollectDescendants(std::vector<AlbumItemFolderTreeItem*>& out, BOOL populate);

    void RefreshExists();
    // For a disk folder: whether its write time changed since last asked (read tells whether it could be read).
    void CheckModified(BOOL& read, BOOL& changed);
    // Both of the above from one look at the disk; TRUE when it could do so (a plain disk folder).
    BOOL RefreshExistsAndCheckModified(BOOL& read, BOOL& changed);
    // Stops its listing; its children count as never listed.
    void ForgetChildren();
    // For a disk folder never listed: lists its sub-folders in the background; the tree
    // hears of the new children on the UI thread.
    BOOL StartListingIfNeeded();
    BOOL IsListing() const { return m_listing.valid(); }
    // Whether its sub-folders were read.
    BOOL IsListed() const { return m_listed; }

private:
    friend class AlbumItemFolderTreeItemNotify;
    // Adds the listed sub-folders not yet children; returns the new ones.
    std::vector<AlbumItemFolderTreeItem*> TakeListing(std::vector<CString> folders);
    // Takes the listing's result once it is there, or at once when wait is set.
    void FinishListing(bool wait);

    AlbumItemFolderTree* m_tree;
    CString m_path;
    CString m_name;
    int m_kind;
    int m_specialFolder;
    AlbumItemFolderTreeItem* m_parent = nullptr;
    std::vector<Kernel::CPtr<AlbumItemFolderTreeItem>> m_children;
    // The children by path, for a folder that holds thousands of them.
    std::unordered_map<std::u16string, AlbumItemFolderTreeItem*> m_childByPath;
    BOOL m_exists = TRUE;
    BOOL m_listed = FALSE;
    COleDateTime m_lastWrite;
    std::future<std::vector<CString>> m_listing;
    std::unique_ptr<AlbumItemFolderTreeItemNotify> m_notify;
};

class AlbumItemFolderTree {
public:
    AlbumItemFolderTree();
    virtual ~AlbumItemFolderTree();

    virtual AlbumItemFolderTreeItem* CreateItem(const CString& path, const CString& name, int kind, int specialFolder);
    // Called on the UI thread when a background listing added children; empty here.
    virtual void OnChildrenLoaded(AlbumItemFolderTreeItem* folder, const std::vector<AlbumItemFolderTreeItem*>& children);

    // The invisible top node, whose children are the roots.
    AlbumItemFolderTreeItem* GetRoot() const { return m_top.GetPtr(); }
    void BuildRoots();
    AlbumItemFolderTreeItem* GetMyComputer() const { return m_myComputer.GetPtr(); }
    AlbumItemFolderTreeItem* GetDisk() const { return m_disk.GetPtr(); }
    AlbumItemFolderTreeItem* GetProjects() const { return m_projects.GetPtr(); }
    // Null when the folder does not exist.
    AlbumItemFolderTreeItem* GetSpecialRoot(int specialFolder) const;

    // Finds or makes the folder node of every non-collection item (AlbumItem pointers); out gets the new nodes.
    void AddItems(const CPtrArray& items, std::vector<AlbumItemFolderTreeItem*>& created);
    // Paths are compared exactly, each folder with one trailing '/'.
    AlbumItemFolderTreeItem* FindFolder(AlbumItemFolderTreeItem* start, const CString& path) const;
    BOOL IsPathUnderRoot(AlbumItemFolderTreeItem* root, const CString& path) const;
    BOOL IsProtected(AlbumItemFolderTreeItem* node) const;
    void CollectAll(std::vector<AlbumItemFolderTreeItem*>& out) const;
    void RemoveFolders(const std::vector<AlbumItemFolderTreeItem*>& folders);

private:
    AlbumItemFolderTreeItem* AddFolderChain(AlbumItemFolderTreeItem* root, const CString& folder,
                                            std::vector<AlbumItemFolderTreeItem*>& created);

    Kernel::CPtr<AlbumItemFolderTreeItem> m_top;
    Kernel::CPtr<AlbumItemFolderTreeItem> m_myComputer, m_disk, m_projects;
    std::vector<Kernel::CPtr<AlbumItemFolderTreeItem>> m_specialRoots;
};
