#pragma once
// AlbumModeContentHelper: the base of a mode's store of what is costly to make for painting:
// the pictures every mode shares (scrolling markers, placeholders, project overlays) and the
// frame colour. Subclasses add their own colours, fonts and texts.
#include "src/imaging/BitmapRect.h"
#include "src/imaging/LtUserMemBitmap.h"

class AlbumItem;
class AlbumViewMode;

class AlbumModeContentHelper {
public:
    enum Picture {
        PanMarkerBoth,
        PanMarkerHorizontal,
        PanMarkerVertical,
        PlaceholderPreparing,
        PlaceholderUnknown,
        PlaceholderAudio,
        PlaceholderMissing,
        PlaceholderDisc,
        PlaceholderVideo,
        PlaceholderVideoSound,
        OverlayBurnSlideShow,
        OverlayPrintJob,
        OverlaySlideShow,
        OverlayFlashSlideShow,
        OverlayCalendar,
        OverlayPhotoAlbum,
        OverlayPhotoCard,
        OverlayPostCard,
        PictureCount
    };
    // The pictures are decoded at most this many pixels on their longer side.
    static constexpr int MaxPictureDim = 150;

    AlbumModeContentHelper() = default;
    virtual ~AlbumModeContentHelper();
    AlbumModeContentHelper(const AlbumModeContentHelper&) = delete;
    AlbumModeContentHelper& operator=(const AlbumModeContentHelper&) = delete;

    // Keeps the mode, loads the pictures and the colours; the picture size is the placeholder's.
    virtual void Init(AlbumViewMode* mode);
    // The system colours changed: only the colours are read again.
    virtual void Refresh() { LoadColours(); }
    virtual void LoadColours() { m_frameColour = 0xFFFFFFFF; }

    void LoadPictures();
    void ReleasePictures();
    // The overlay of the item's project kind; empty for a null item or one of no project kind.
    LtUserMemBitmapPtr GetProjectOverlay(AlbumItem* item) const;
    LtUserMemBitmapPtr GetPicture(Picture picture) const { return m_pictures[picture]; }
    CSize GetPictureSize() const { return m_pictureSize; }
    AlphaColorRef GetFrameColour() const { return m_frameColour; }
    AlbumViewMode* GetMode() const { return m_mode; }

    // A PNG resource of the program, at most MaxPictureDim pixels a side; empty when it fails.
    static LtUserMemBitmapPtr LoadPicture(UINT resourceId);

protected:
    AlbumViewMode* m_mode = nullptr;
    LtUserMemBitmapPtr m_pictures[PictureCount];
    CSize m_pictureSize{0, 0};
    AlphaColorRef m_frameColour = 0;
};
