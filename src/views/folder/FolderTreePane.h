#pragma once
// FolderTreePane: what the Folder view tells the Folders pane as its folder hierarchy changes;
// the pane's tree implements it, and the view finds it through the finder the program installs.
#include "platform/core/WinTypes.h"

#include <vector>

class AlbumItemFolderTreeItem;

class FolderTreePane {
public:
    // Rows for new nodes; the pane lays out and repaints when one of them shows.
    virtual void AddFolderItems(const std::vector<AlbumItemFolderTreeItem*>& folders) = 0;
    // The nodes' rows go, and nothing in the pane points at them any more.
    virtual void RemoveFolderItems(const std::vector<AlbumItemFolderTreeItem*>& folders) = 0;
    // The nodes' rows are being read again (TRUE) or are read (FALSE, which repaints them).
    virtual void SetFoldersUpdating(BOOL updating, const std::vector<AlbumItemFolderTreeItem*>& folders) = 0;

protected:
    ~FolderTreePane() = default;
};
