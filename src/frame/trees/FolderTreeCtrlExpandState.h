#pragma once
// What the folder tree remembers of a branch's expanded rows, keyed by folder path, so that a
// branch rebuilt after its folder was renamed on disk opens as it was. Lives for one command step.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/CString.h"
#include "src/base/RefCount.h"
#include "src/commands/CmdSubFolder.h"

class FolderTreeCtrl;
class FolderTreeCtrlItem;

class FolderTreeCtrlExpandStateItem : public RefCount {
public:
    ~FolderTreeCtrlExpandStateItem() override;

    void Set(FolderTreeCtrlExpandStateItem* parent, const CString& name, BOOL expanded);
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    Kernel::CPtr<FolderTreeCtrlExpandStateItem> GetChild(int index) const;
    const CString& GetName() const { return m_name; }
    BOOL IsExpanded() const { return m_expanded; }
    Kernel::CPtr<FolderTreeCtrlExpandStateItem> GetParent() const { return m_parent; }
    void RemoveChild(FolderTreeCtrlExpandStateItem* child);

private:
    void AddChild(FolderTreeCtrlExpandStateItem* child);

    std::vector<Kernel::CPtr<FolderTreeCtrlExpandStateItem>> m_children;
    FolderTreeCtrlExpandStateItem* m_parent = nullptr;
    CString m_name;
    BOOL m_expanded = FALSE;
};

class FolderTreeCtrlExpandState {
public:
    virtual ~FolderTreeCtrlExpandState() = default;
    // Remembers every row of the branch of the folder with that path.
    virtual void Save(FolderTreeCtrl* tree, const CString& rootPath);
    virtual void Restore(FolderTreeCtrl* tree);
    virtual CString GetItemName(FolderTreeCtrlExpandStateItem* node);
    FolderTreeCtrlExpandStateItem* GetRoot() const { return m_root.GetPtr(); }

protected:
    static FolderTreeCtrlItem* FindRow(FolderTreeCtrl* tree, const CString& path);

private:
    void SaveChildren(FolderTreeCtrlExpandStateItem* parent, FolderTreeCtrlItem* row);
    void RestoreChildren(FolderTreeCtrl* tree, FolderTreeCtrlExpandStateItem* node, FolderTreeCtrlItem* row);

    Kernel::CPtr<FolderTreeCtrlExpandStateItem> m_root;
};

// The same across a rename: remembered paths under the old path are read under the new one.
class FolderTreeCtrlRenameExpandState : public FolderTreeCtrlExpandState {
public:
    CString GetItemName(FolderTreeCtrlExpandStateItem* node) override;
    virtual void RestoreRenamed(FolderTreeCtrl* tree, const CString& oldPath, const CString& newPath);

private:
    CString m_oldPath;
    CString m_newPath;
};

// The folder tree's side of a folder rename: saves the branch before and restores it after each
// step. The tree is asked for at every step, since the pane that holds it comes and goes.
class FolderTreeCtrlRenameKeeper : public FolderRenameKeeper {
public:
    using TreeSource = std::function<FolderTreeCtrl*()>;
    explicit FolderTreeCtrlRenameKeeper(TreeSource tree) : m_tree(std::move(tree)) {}
    void BeforeRename(const CString& pathBefore) override;
    void AfterRename(const CString& pathBefore, const CString& pathAfter) override;

private:
    TreeSource m_tree;
    std::unique_ptr<FolderTreeCtrlRenameExpandState> m_state;
};
