#include "src/views/AlbumModeContentHelper.h"

#include "resources/ResourceIds.h"
#include "src/imaging/ImageLoader.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"

namespace {

// Each picture with its resource, in the order they are loaded.
struct PictureResource {
    AlbumModeContentHelper::Picture picture;
    UINT resourceId;
};

constexpr PictureResource kPictures[] = {
    {AlbumModeContentHelper::PlaceholderAudio, IDB_PLACEHOLDER_AUDIO},
    {AlbumModeContentHelper::PlaceholderUnknown, IDB_PLACEHOLDER_UNKNOWN},
    {AlbumModeContentHelper::PlaceholderMissing, IDB_PLACEHOLDER_MISSING},
    {AlbumModeContentHelper::PlaceholderDisc, IDB_PLACEHOLDER_DISC},
    {AlbumModeContentHelper::PlaceholderVideo, IDB_PLACEHOLDER_VIDEO},
    {AlbumModeContentHelper::PlaceholderVideoSound, IDB_PLACEHOLDER_VIDEO_SOUND},
    {AlbumModeContentHelper::PlaceholderPreparing, IDB_PLACEHOLDER_PREPARING},
    {AlbumModeContentHelper::PanMarkerHorizontal, IDB_PAN_MARKER_HORIZONTAL},
    {AlbumModeContentHelper::PanMarkerVertical, IDB_PAN_MARKER_VERTICAL},
    {AlbumModeContentHelper::PanMarkerBoth, IDB_PAN_MARKER_BOTH},
    {AlbumModeContentHelper::OverlayBurnSlideShow, IDB_OVERLAY_BURN_SLIDESHOW},
    {AlbumModeContentHelper::OverlayPrintJob, IDB_OVERLAY_PRINT_JOB},
    {AlbumModeContentHelper::OverlaySlideShow, IDB_OVERLAY_SLIDESHOW},
    {AlbumModeContentHelper::OverlayFlashSlideShow, IDB_OVERLAY_FLASH_SLIDESHOW},
    {AlbumModeContentHelper::OverlayCalendar, IDB_OVERLAY_CALENDAR},
    {AlbumModeContentHelper::OverlayPhotoAlbum, IDB_OVERLAY_PHOTO_ALBUM},
    {AlbumModeContentHelper::OverlayPhotoCard, IDB_OVERLAY_PHOTO_CARD},
    {AlbumModeContentHelper::OverlayPostCard, IDB_OVERLAY_POSTCARD},
};
static_assert(std::size(kPictures) == AlbumModeContentHelper::PictureCount);

// The first kind bit that is set decides the overlay.
struct KindOverlay {
    DWORD kind;
    AlbumModeContentHelper::Picture picture;
};

constexpr KindOverlay kOverlays[] = {
    {AlbumItemKind::SlideShow, AlbumModeContentHelper::OverlaySlideShow},
    {AlbumItemKind::FlashSlideShow, AlbumModeContentHelper::OverlayFlashSlideShow},
    {AlbumItemKind::BurnSlideShow, AlbumModeContentHelper::OverlayBurnSlideShow},
    {AlbumItemKind::Calendar, AlbumModeContentHelper::OverlayCalendar},
    {AlbumItemKind::PhotoAlbum, AlbumModeContentHelper::OverlayPhotoAlbum},
    {AlbumItemKind::PhotoCard, AlbumModeContentHelper::OverlayPhotoCard},
    {AlbumItemKind::PostCard, AlbumModeContentHelper::OverlayPostCard},
    {AlbumItemKind::PrintJob, AlbumModeContentHelper::OverlayPrintJob},
};

} // namespace

AlbumModeContentHelper::~AlbumModeContentHelper()
{
    ReleasePictures();
}

void AlbumModeContentHelper::Init(AlbumViewMode* mode)
{
    m_mode = mode;
    LoadPictures();
    LoadColours();
    const LtUserMemBitmapPtr& preparing = m_pictures[PlaceholderPreparing];
    m_pictureSize = preparing ? CSize(preparing->GetWidth(), preparing->GetHeight()) : CSize(0, 0);
}

LtUserMemBitmapPtr AlbumModeContentHelper::LoadPicture(UINT resourceId)
{
    ImageLoader loader;
    loader.SetUseResource(TRUE)
        .SetResource(resourceId, u"PNG")
        .SetKeepAlpha(TRUE)
        .SetScaleToMaxDim(TRUE)
        .SetMaxDim(MaxPictureDim);
    LtUserMemBitmapArray bitmaps;
    if (!loader.Load(bitmaps) || bitmaps.GetSize() == 0)
        return LtUserMemBitmapPtr();
    return bitmaps[0];
}

void AlbumModeContentHelper::LoadPictures()
{
    ReleasePictures();
    for (const PictureResource& entry : kPictures)
        m_pictures[entry.picture] = LoadPicture(entry.resourceId);
}

void AlbumModeContentHelper::ReleasePictures()
{
    for (LtUserMemBitmapPtr& picture : m_pictures)
        picture = LtUserMemBitmapPtr();
}

LtUserMemBitmapPtr AlbumModeContentHelper::GetProjectOverlay(AlbumItem* item) const
{
    if (item == nullptr || item->GetStatus() == nullptr)
        return LtUserMemBitmapPtr();
    const DWORD kind = item->GetStatus()->GetKind();
    for (const KindOverlay& overlay : kOverlays)
        if ((kind & overlay.kind) != 0)
            return m_pictures[overlay.picture];
    return LtUserMemBitmapPtr();
}
