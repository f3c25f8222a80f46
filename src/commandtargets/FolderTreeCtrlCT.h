#pragma once
// FolderTreeCtrlCT: the folder pane's command target: expand and collapse, open in the file
// manager, watched folders, new, rename and delete folder, refresh, import, and copy or move the
// Folder view's photos into the tree's selected folder. The tree makes it and deletes it.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "src/commandtargets/BaseCT.h"

#include <memory>

class AlbumItemFolderTreeItem;
class CCmdUI;
class FolderMode;
class FolderTreeCtrl;
class FolderTreeCtrlRenameKeeper;

// What may be done with one folder entry; all FALSE for no entry and for the group entries.
struct FolderCapabilities {
    BOOL isMyComputer = FALSE;
    BOOL canHoldFolders = FALSE;
    BOOL onFixedDrive = FALSE;
    BOOL exists = FALSE;
    // Always equal: a folder that may take a new name may also go.
    BOOL canRename = FALSE;
    BOOL canDelete = FALSE;
};

class FolderTreeCtrlCT : public BaseCT {
    DECLARE_DYNAMIC(FolderTreeCtrlCT)
public:
    // Sent by the tree when its in-place rename ends.
    static constexpr UINT RenameEndedCommand = 1942;
    // The special-folder id of My Computer.
    static constexpr int MyComputerFolder = 17;

    // The tree may be null: every command then does nothing and every update disables.
    // While it lives, a folder renamed by any command keeps the tree's expanded rows expanded.
    explicit FolderTreeCtrlCT(FolderTreeCtrl* tree);
    ~FolderTreeCtrlCT() override;
    // The tree's target as the tree makes it: it joins the main frame's menu and tool bar group.
    static OUICmdTarget* Make(FolderTreeCtrl* tree);

    int OnHint(Hint* hint) override;

    static FolderCapabilities GetFolderCapabilities(AlbumItemFolderTreeItem* entry);
    static void GetWatchState(AlbumItemFolderTreeItem* entry, BOOL& canWatch, BOOL& watched);
    // Whether the entry is "Disk", "My Projects" or a disc label: none is a file-system folder.
    static BOOL IsGroupEntry(AlbumItemFolderTreeItem* entry);

    // The operations on one entry, which the commands run on the tree's selected one.
    void AddWatch(AlbumItemFolderTreeItem* entry);
    void RemoveWatch(AlbumItemFolderTreeItem* entry);
    // Makes the first free "New Folder" inside the entry; the created folder's path, or empty.
    CString NewFolder(AlbumItemFolderTreeItem* entry);
    void RenameFolder(AlbumItemFolderTreeItem* entry, const CString& newName);
    void DeleteFolder(AlbumItemFolderTreeItem* entry);

    // The album's photos whose files lie in the folder or in any folder below it.
    static void CollectItemsAtOrBelow(const CString& folder, CPtrArray& out);
    // The path with the folder part replaced; unchanged when the path does not lie in the folder.
    static CString ReplaceFolderPrefix(const CString& path, const CString& oldFolder, const CString& newFolder);

protected:
    // The tree's selected folder entry, or null.
    virtual AlbumItemFolderTreeItem* GetEntry() const;
    // The Folder view when the main view shows it, else null.
    virtual FolderMode* GetFolderMode() const;
    // An ask-again question; TRUE when the user went on. `show` is the setting that keeps asking.
    virtual BOOL Ask(UINT captionId, const CString& text, BOOL& show);
    // Shows a refusal with the warning icon.
    virtual void Refuse(UINT captionId, const CString& text);
    // The Add Photos dialog opened in the folder, run modally.
    virtual void RunImport(const CString& folder, BOOL includeSubFolders);

    void OnExpand();
    void OnUpdateExpand(CCmdUI* cmdUI);
    void OnCollapse();
    void OnUpdateCollapse(CCmdUI* cmdUI);
    void OnCollapseAll();
    void OnUpdateCollapseAll(CCmdUI* cmdUI);
    void OnRenameFolder();
    void OnUpdateRenameFolder(CCmdUI* cmdUI);
    void OnRenameEnded();
    void OnOpenFolder();
    void OnUpdateOpenFolder(CCmdUI* cmdUI);
    void OnAddWatch();
    void OnUpdateAddWatch(CCmdUI* cmdUI);
    void OnRemoveWatch();
    void OnUpdateRemoveWatch(CCmdUI* cmdUI);
    void OnNewFolder();
    void OnUpdateNewFolder(CCmdUI* cmdUI);
    void OnDeleteFolder();
    void OnUpdateDeleteFolder(CCmdUI* cmdUI);
    void OnRefreshFolder();
    void OnUpdateRefreshFolder(CCmdUI* cmdUI);
    void OnImportPhotos();
    void OnUpdateImportPhotos(CCmdUI* cmdUI);
    void OnCopyToFolder();
    void OnMoveToFolder();
    void OnUpdateCopyOrMove(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

    FolderTreeCtrl* m_tree;

private:
    std::unique_ptr<FolderTreeCtrlRenameKeeper> m_keeper;

    // A new sub-folder of the selected folder is selected and its name opened for editing.
    void OnSubFolderCreated(const CString& parent, const CString& name);
    BOOL ConfirmDelete(const CString& folder, int photoCount);
    // FALSE, after saying so, when some of the items are in use; else the unlocked ones.
    BOOL TakeUnlocked(const CPtrArray& items, UINT messageId, UINT captionId, CPtrArray& unlocked);
};
