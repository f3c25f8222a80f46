#pragma once
// CmdAlbumMode: the base of the commands that change what a view mode shows rather than the
// album, and the typed bases that keep their mode a second time under its own type. A command
// keeps its mode without owning it; modes belong to their views.
#include "src/document/Cmd.h"
#include "src/views/AlbumViews.h"
#include "src/views/ViewModes.h"

class CmdAlbumMode : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdAlbumMode)
public:
    CmdAlbumMode(AlbumViewMode* mode, UINT undoTextId, BOOL modifiesDocument);

    virtual AlbumViewMode* GetMode() { return m_mode; }
    // The kept mode by its serial, for the commands that must not act on a mode that went.
    const AlbumViewModeHandle& GetModeHandle() const { return m_modeHandle; }

protected:
    AlbumViewMode* m_mode;
    AlbumViewModeHandle m_modeHandle;
};

class CmdPhotowellMode : public CmdAlbumMode {
    DECLARE_DYNAMIC(CmdPhotowellMode)
public:
    CmdPhotowellMode(PhotowellMode* mode, UINT undoTextId, BOOL modifiesDocument);

    virtual PhotowellMode* GetPhotowellMode() { return m_photowellMode; }
    // The kept mode while an album view still shows that very mode, else the information mode's
    // swatch; a mode replaced by a view switch is never reached.
    PhotowellMode* ResolveMode();
    // The information mode's photowell when the album view shows that mode, or shows that photowell
    // standing in for it; else null.
    static PhotowellMode* GetInfoSwatchMode();

protected:
    PhotowellMode* m_photowellMode;
};

class CmdUSBThumbnailMode : public CmdPhotowellMode {
    DECLARE_DYNAMIC(CmdUSBThumbnailMode)
public:
    CmdUSBThumbnailMode(USBThumbnailMode* mode, UINT undoTextId, BOOL modifiesDocument);
    virtual USBThumbnailMode* GetUSBThumbnailMode() { return m_usbMode; }

protected:
    USBThumbnailMode* m_usbMode;
};

class CmdPhotowellSwatchMode : public CmdPhotowellMode {
    DECLARE_DYNAMIC(CmdPhotowellSwatchMode)
public:
    CmdPhotowellSwatchMode(PhotowellSwatchMode* mode, UINT undoTextId, BOOL modifiesDocument);
    virtual PhotowellSwatchMode* GetSwatchMode() { return m_swatchMode; }

protected:
    PhotowellSwatchMode* m_swatchMode;
};

// Derives from CmdPhotowellMode directly, although its mode is a swatch mode.
class CmdSelectItemSwatchMode : public CmdPhotowellMode {
    DECLARE_DYNAMIC(CmdSelectItemSwatchMode)
public:
    CmdSelectItemSwatchMode(SelectItemSwatchMode* mode, UINT undoTextId, BOOL modifiesDocument);
    virtual SelectItemSwatchMode* GetSelectItemSwatchMode() { return m_selectItemMode; }

protected:
    SelectItemSwatchMode* m_selectItemMode;
};

class CmdTimelineMode : public CmdAlbumMode {
    DECLARE_DYNAMIC(CmdTimelineMode)
public:
    CmdTimelineMode(TimelineMode* mode, UINT undoTextId, BOOL modifiesDocument);
    virtual TimelineMode* GetTimelineMode() { return m_timelineMode; }

protected:
    TimelineMode* m_timelineMode;
};

class CmdFolderMode : public CmdAlbumMode {
    DECLARE_DYNAMIC(CmdFolderMode)
public:
    CmdFolderMode(FolderMode* mode, UINT undoTextId, BOOL modifiesDocument);
    virtual FolderMode* GetFolderMode() { return m_folderMode; }

protected:
    FolderMode* m_folderMode;
};

class CmdMonthMode : public CmdAlbumMode {
    DECLARE_DYNAMIC(CmdMonthMode)
public:
    CmdMonthMode(MonthMode* mode, UINT undoTextId, BOOL modifiesDocument);
    virtual MonthMode* GetMonthMode() { return m_monthMode; }

protected:
    MonthMode* m_monthMode;
};

class CmdPhotowellInfoMode : public CmdAlbumMode {
    DECLARE_DYNAMIC(CmdPhotowellInfoMode)
public:
    CmdPhotowellInfoMode(PhotowellInfoMode* mode, UINT undoTextId, BOOL modifiesDocument);
    virtual PhotowellInfoMode* GetInfoMode() { return m_infoMode; }
    // The kept mode while the album view still shows it; without one, the information mode the
    // main album view shows, if any.
    PhotowellInfoMode* ResolveInfoMode();

protected:
    PhotowellInfoMode* m_infoMode;
};
