/*
 * Builds the typed bases of the view mode commands and finds a usable mode again when a command
 * runs later than it was made. Each constructor hands its mode up the chain, so one command holds
 * it as a plain pointer, as a serial handle and under its own type. A command that runs again from
 * Undo or Redo should go through ResolveMode or ResolveInfoMode, since the pointers say nothing
 * about whether the mode still exists.
 */
#include "src/views/commands/CmdAlbumMode.h"

#include "src/views/LumivaultView.h"
#include "src/views/ViewModeId.h"

IMPLEMENT_DYNAMIC(CmdAlbumMode, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(CmdPhotowellMode, CmdAlbumMode)
IMPLEMENT_DYNAMIC(CmdUSBThumbnailMode, CmdPhotowellMode)
IMPLEMENT_DYNAMIC(CmdPhotowellSwatchMode, CmdPhotowellMode)
IMPLEMENT_DYNAMIC(CmdSelectItemSwatchMode, CmdPhotowellMode)
IMPLEMENT_DYNAMIC(CmdTimelineMode, CmdAlbumMode)
IMPLEMENT_DYNAMIC(CmdFolderMode, CmdAlbumMode)
IMPLEMENT_DYNAMIC(CmdMonthMode, CmdAlbumMode)
IMPLEMENT_DYNAMIC(CmdPhotowellInfoMode, CmdAlbumMode)

CmdAlbumMode::CmdAlbumMode(AlbumViewMode* mode, UINT undoTextId, BOOL modifiesDocument)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_mode(mode), m_modeHandle(mode)
{
}

CmdPhotowellMode::CmdPhotowellMode(PhotowellMode* mode, UINT undoTextId, BOOL modifiesDocument)
    : CmdAlbumMode(mode, undoTextId, modifiesDocument), m_photowellMode(mode)
{
}

// The lookup is made afresh on each call, so Do and a later Undo of one command may get different
// modes. Callers have to test the result for null.
PhotowellMode* CmdPhotowellMode::ResolveMode()
{
    // The shown mode found by its serial is the kept one, alive; the kept address is never read.
    if (AlbumViewMode* shown = FindShownMode(m_modeHandle))
        return static_cast<PhotowellMode*>(shown);
    return GetInfoSwatchMode();
}

PhotowellMode* CmdPhotowellMode::GetInfoSwatchMode()
{
    if (PhotowellMode* embedded = GetActiveInfoSwatchMode())
        return embedded;
    // The information mode's photowell standing in for it in the main view.
    LumivaultView* view = GetAlbumView();
    AlbumViewMode* mode = view != nullptr ? view->GetMode() : nullptr;
    // The id test is what makes the cast valid: a view showing some other mode gives null, as does
    // having no view.
    return mode != nullptr && mode->GetModeId() == ViewModeId::PhotowellInfoSwatch ? static_cast<PhotowellMode*>(mode)
                                                                                  : nullptr;
}

CmdUSBThumbnailMode::CmdUSBThumbnailMode(USBThumbnailMode* mode, UINT undoTextId, BOOL modifiesDocument)
    : CmdPhotowellMode(mode, undoTextId, modifiesDocument), m_usbMode(mode)
{
}

CmdPhotowellSwatchMode::CmdPhotowellSwatchMode(PhotowellSwatchMode* mode, UINT undoTextId, BOOL modifiesDocument)
    : CmdPhotowellMode(mode, undoTextId, modifiesDocument), m_swatchMode(mode)
{
}

CmdSelectItemSwatchMode::CmdSelectItemSwatchMode(SelectItemSwatchMode* mode, UINT undoTextId,
                                                 BOOL modifiesDocument)
    : CmdPhotowellMode(mode, undoTextId, modifiesDocument), m_selectItemMode(mode)
{
}

CmdTimelineMode::CmdTimelineMode(TimelineMode* mode, UINT undoTextId, BOOL modifiesDocument)
    : CmdAlbumMode(mode, undoTextId, modifiesDocument), m_timelineMode(mode)
{
}

CmdFolderMode::CmdFolderMode(FolderMode* mode, UINT undoTextId, BOOL modifiesDocument)
    : CmdAlbumMode(mode, undoTextId, modifiesDocument), m_folderMode(mode)
{
}

CmdMonthMode::CmdMonthMode(MonthMode* mode, UINT undoTextId, BOOL modifiesDocument)
    : CmdAlbumMode(mode, undoTextId, modifiesDocument), m_monthMode(mode)
{
}

CmdPhotowellInfoMode::CmdPhotowellInfoMode(PhotowellInfoMode* mode, UINT undoTextId, BOOL modifiesDocument)
    : CmdAlbumMode(mode, undoTextId, modifiesDocument), m_infoMode(mode)
{
}

PhotowellInfoMode* CmdPhotowellInfoMode::ResolveInfoMode()
{
    // The pointer is only compared with null here, not followed. A kept mode that is no longer
    // shown gives null, with no fallback to the active one as in ResolveMode.
    if (m_infoMode == nullptr)
        return GetActiveInfoMode();
    // A mode replaced by a view switch is never reached through its kept address.
    return static_cast<PhotowellInfoMode*>(FindShownMode(m_modeHandle));
}
