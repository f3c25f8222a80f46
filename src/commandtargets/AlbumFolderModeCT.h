#pragma once
// AlbumFolderModeCT: the Folder view's command target: the selection copied or moved into the
// folder pane's folder, items dropped on the pane, "Find in Folders", and the view scrolled to
// the section of the folder the pane selects. The mode makes it when it is attached.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

class AlbumItemFolderTreeItem;
class CCmdUI;
class FolderMode;
class FolderTreeCtrl;

class AlbumFolderModeCT : public AlbumPhotowellModeCT {
    DECLARE_DYNAMIC(AlbumFolderModeCT)
public:
    // The folder pane posts these; they carry no text of their own.
    static constexpr UINT CopyToFolderCommand = 1922;
    static constexpr UINT MoveToFolderCommand = 1923;
    static constexpr UINT DropOnFolderCommand = 1941;

    explicit AlbumFolderModeCT(FolderMode* mode);

    int OnHint(Hint* hint) override;

    FolderMode* GetFolderMode() const { return m_folderMode; }

protected:
    void OnCopyToFolder();
    void OnMoveToFolder();
    void OnDropOnFolder();
    void OnFindInFolders();
    void OnUpdateFindInFolders(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

    // The Folders pane's tree, null while the pane is not docked.
    virtual FolderTreeCtrl* GetFolderTree() const;
    // The folder the tree selects, or null.
    AlbumItemFolderTreeItem* GetPaneFolder() const;
    // The items' files copied or moved into the folder; a move only to a permanent drive.
    void CopyItemsToFolder(const CPtrArray& items, AlbumItemFolderTreeItem* folder);
    void MoveItemsToFolder(const CPtrArray& items, AlbumItemFolderTreeItem* folder);

private:

    FolderMode* m_folderMode;
};
