#include "src/views/commands/CmdSectionBannerVisible.h"

#include "src/items/ItemHints.h"
#include "src/views/folder/FolderMode.h"
#include "src/views/timeline/TimelineMode.h"

IMPLEMENT_DYNAMIC(CmdTimelineModeEnsureBannerVisible, CmdTimelineMode)
IMPLEMENT_DYNAMIC(CmdFolderModeEnsureBannerVisible, CmdFolderMode)

namespace {

void BroadcastBannerHint(int id, int modes, AlbumItem* albumItem)
{
    CPtrArray items;
    if (albumItem != nullptr)
        items.Add(albumItem);
    BroadcastItemsHint(id, HintStepDo, HintReceiverAlbumView, modes, items);
}

// The kept mode while a view still shows it; a mode a view switch replaced is never reached.
template <class Mode>
Mode* ShownMode(Mode* mode, const AlbumViewModeHandle& handle)
{
    return mode != nullptr && FindShownMode(handle) == mode ? mode : nullptr;
}

} // namespace

CmdTimelineModeEnsureBannerVisible::CmdTimelineModeEnsureBannerVisible(TimelineMode* mode, UINT undoTextId,
                                                                       BOOL modifiesDocument, AlbumItem* albumItem)
    : CmdTimelineMode(mode, undoTextId, modifiesDocument), m_albumItem(albumItem)
{
}

CmdTimelineModeEnsureBannerVisible::CmdTimelineModeEnsureBannerVisible(TimelineMode* mode, UINT undoTextId,
                                                                       BOOL modifiesDocument, PhotowellModeItem* item)
    : CmdTimelineMode(mode, undoTextId, modifiesDocument), m_item(item)
{
}

CmdTimelineModeEnsureBannerVisible::CmdTimelineModeEnsureBannerVisible(TimelineMode* mode, UINT undoTextId,
                                                                       BOOL modifiesDocument,
                                                                       const TimelineDateEntry* entry)
    : CmdTimelineMode(mode, undoTextId, modifiesDocument),
      m_item(mode != nullptr ? mode->FindFirstItemOf(entry) : nullptr)
{
}

void CmdTimelineModeEnsureBannerVisible::Do()
{
    CmdTimelineMode::Do();
    if (TimelineMode* mode = ShownMode(m_timelineMode, GetModeHandle())) {
        if (m_albumItem != nullptr)
            mode->EnsureAlbumItemSectionVisible(m_albumItem);
        else if (m_item != nullptr)
            mode->EnsureSectionVisible(m_item);
    }
    BroadcastBannerHint(HintTimelineBannerVisible, HintModesTimeline,
                        m_albumItem != nullptr ? m_albumItem : (m_item != nullptr ? m_item->GetAlbumItem() : nullptr));
}

CmdFolderModeEnsureBannerVisible::CmdFolderModeEnsureBannerVisible(FolderMode* mode, UINT undoTextId,
                                                                   BOOL modifiesDocument, AlbumItem* albumItem)
    : CmdFolderMode(mode, undoTextId, modifiesDocument), m_albumItem(albumItem)
{
}

void CmdFolderModeEnsureBannerVisible::Do()
{
    CmdFolderMode::Do();
    if (m_albumItem == nullptr)
        return;
    if (FolderMode* mode = ShownMode(m_folderMode, GetModeHandle()))
        mode->EnsureAlbumItemSectionVisible(m_albumItem);
    BroadcastBannerHint(HintFolderBannerVisible, HintModesFolder, m_albumItem);
}
