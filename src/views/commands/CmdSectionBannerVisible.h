#pragma once
// The commands that scroll a section's banner to the top of the Date or the Folder view: the
// banner of the section that holds the item showing the album item.
#include "src/views/commands/CmdAlbumMode.h"

class AlbumItem;
class PhotowellModeItem;
class TimelineDateEntry;

class CmdTimelineModeEnsureBannerVisible : public CmdTimelineMode {
    DECLARE_DYNAMIC(CmdTimelineModeEnsureBannerVisible)
public:
    CmdTimelineModeEnsureBannerVisible(TimelineMode* mode, UINT undoTextId, BOOL modifiesDocument,
                                       AlbumItem* albumItem);
    CmdTimelineModeEnsureBannerVisible(TimelineMode* mode, UINT undoTextId, BOOL modifiesDocument,
                                       PhotowellModeItem* item);
    // The banner of the period's first photo in the view; none when the view shows none of it.
    CmdTimelineModeEnsureBannerVisible(TimelineMode* mode, UINT undoTextId, BOOL modifiesDocument,
                                       const TimelineDateEntry* entry);
    void Do() override;

private:
    AlbumItem* m_albumItem = nullptr;
    PhotowellModeItem* m_item = nullptr;
};

class CmdFolderModeEnsureBannerVisible : public CmdFolderMode {
    DECLARE_DYNAMIC(CmdFolderModeEnsureBannerVisible)
public:
    CmdFolderModeEnsureBannerVisible(FolderMode* mode, UINT undoTextId, BOOL modifiesDocument, AlbumItem* albumItem);
    void Do() override;

private:
    AlbumItem* m_albumItem = nullptr;
};
