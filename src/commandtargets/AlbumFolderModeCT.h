#pragma once
// AlbumFolderModeCT: the Folder view's command target: the selection copied or moved into the
// folder pane's folder, items dropped on the pane, "Find in Folders", and the view scrolled to
// the section of the folder the pane selects. The mode makes it when it is attached.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

class AlbumItemFolderTreeItem;
class CCmdUI;
class FolderMode;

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
    // A move needs a destination that stays: a fixed or a network file system.
    static BOOL IsPermanentDrive(const CString& folder);
    // The folder a folder pane's row stands for: the pane's rows are its folder nodes.
    static AlbumItemFolderTreeItem* FolderOfRow(void* row) { return static_cast<AlbumItemFolderTreeItem*>(row); }

protected:
    void OnCopyToFolder();
    void OnMoveToFolder();
    void OnDropOnFolder();
    void OnFindInFolders();
    void OnUpdateFindInFolders(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // The folder pane's selected folder; none until the pane joins the docking panes.
    AlbumItemFolderTreeItem* GetPaneFolder() const { return nullptr; }

    FolderMode* m_folderMode;
};
