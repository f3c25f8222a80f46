#pragma once
// TagIconAlbumItems: the items "Choose Icon" steps through as its Album source: those of the
// active view that can give an icon, with the usual warning about items that cannot be used.
#include "src/dialogs/AlbumItemTagIconDlg.h"

class TagIconAlbumItems : public TagIconAlbumCollector {
public:
    BOOL Collect(CPtrArray& items, Cmd*& linkPaths) override;
};

// Makes it the collector of "Choose Icon" for the program's life.
void InstallTagIconAlbumItems();
