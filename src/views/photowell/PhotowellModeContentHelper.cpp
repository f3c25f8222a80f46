/*
 * Prepares once what cells draw again and again, and hands it out on request. Bind sets the order:
 * base initialisation, pictures by resource id, caption texts, then colours. All texts share one
 * text cache, which gets its font in the constructor and its colour in LoadColours. Building the
 * texts or pictures first releases the former set, so either step can be repeated. GetKindIcon
 * picks among the loaded pictures by an item's kind bits and revert history.
 */
#include "src/views/photowell/PhotowellModeContentHelper.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"

namespace {

using Helper = PhotowellModeContentHelper;

// Indexed by PhotowellPicture, so the order must follow that enum exactly. A swapped pair would
// compile and show the wrong picture, and a missing entry would leave a zero id at the end.
constexpr UINT kPictureIds[Helper::PhotowellPictureCount] = {
    IDB_HATCH,
    IDB_POSTER_PRINT_JOB,
    IDB_POSTER_SLIDESHOW,
    IDB_POSTER_FLASH_SLIDESHOW,
    IDB_POSTER_BURN_SLIDESHOW,
    IDB_POSTER_CALENDAR,
    IDB_POSTER_PHOTO_ALBUM,
    IDB_POSTER_PHOTO_CARD,
    IDB_POSTER_POSTCARD,
    IDB_BADGE_PHOTO_ALBUM,
    IDB_BADGE_CALENDAR,
    IDB_BADGE_PHOTO_CARD,
    IDB_BADGE_POSTCARD,
    IDB_BADGE_PRINT_JOB,
    IDB_BADGE_AUDIO,
    IDB_BADGE_VIDEO,
    IDB_BADGE_VIDEO_SOUND,
    IDB_BADGE_PHOTO,
    IDB_BADGE_BURN_SLIDESHOW,
    IDB_BADGE_COLLECTION,
    IDB_BADGE_SLIDESHOW,
    IDB_BADGE_FLASH_SLIDESHOW,
    IDB_BADGE_EDITED,
    IDB_BADGE_PADLOCK,
    IDB_BADGE_UNKNOWN,
    IDB_BADGE_NOTES,
    IDB_STAR_LIT,
    IDB_UNRATED,
    IDB_STAR_UNLIT,
    IDB_MORE_TAGS,
    IDB_TAG_ATTACH_FRAME,
    IDB_PLAY_MARKER,
};

// The project kinds after the exact kinds: the first bit that is set decides.
struct KindBadge {
    DWORD kind;
    Helper::PhotowellPicture badge;
};

// Order decides when several bits are set: a kind with both the SlideShow and Collection bits gets
// the slide show badge.
constexpr KindBadge kProjectBadges[] = {
    {AlbumItemKind::SlideShow, Helper::SlideShowBadge},
    {AlbumItemKind::FlashSlideShow, Helper::FlashSlideShowBadge},
    {AlbumItemKind::BurnSlideShow, Helper::BurnSlideShowBadge},
    {AlbumItemKind::PhotoAlbum, Helper::PhotoAlbumBadge},
    {AlbumItemKind::Calendar, Helper::CalendarBadge},
    {AlbumItemKind::PhotoCard, Helper::PhotoCardBadge},
    {AlbumItemKind::PostCard, Helper::PostCardBadge},
    {AlbumItemKind::PrintJob, Helper::PrintJobBadge},
    {AlbumItemKind::Collection, Helper::CollectionBadge},
};

// A COLORREF holds red in its low byte, so the result is laid out as 0xAABBGGRR. The mask clears
// the top byte before the alpha goes in.
constexpr AlphaColorRef WithAlpha(COLORREF colour, BYTE alpha)
{
    return (colour & 0x00FFFFFF) | (static_cast<AlphaColorRef>(alpha) << 24);
}

BOOL HasRevertEntry(AlbumItem* item)
{
    RevertHistory* history = item->GetRevertHistory();
    return history != nullptr && history->GetCount() > 0 ? TRUE : FALSE;
}

} // namespace

PhotowellModeContentHelper::PhotowellModeContentHelper()
{
    m_textCache.SetFont(u"Arial", 12, 750.0f);
}

// Inside a destructor virtual calls reach this class's own versions, so a subclass that overrides
// the release methods must free its own parts itself.
PhotowellModeContentHelper::~PhotowellModeContentHelper()
{
    // Explicit, as the helper's own teardown order: the texts before the pictures.
    ReleaseTexts();
    ReleasePictures();
}

void PhotowellModeContentHelper::Bind(AlbumViewMode* mode)
{
    Init(mode);
    m_boundMode = mode;
    LoadPictures();
    BuildTexts();
    LoadColours();
    // Must follow LoadPictures. A badge that failed to load gives a size of 0 x 0.
    const LtUserMemBitmapPtr& notes = m_photowellPictures[NotesBadge];
    m_notesBadgeSize = notes ? CSize(notes->GetWidth(), notes->GetHeight()) : CSize(0, 0);
}

COLORREF PhotowellModeContentHelper::GetSystemColour(int index) const
{
    return GetSysColor(index);
}

// Each channel is mixed and rounded separately: black text on a face value of 236 gives 0 + 94 =
// 94, a dark grey.
AlphaColorRef PhotowellModeContentHelper::CaptionColour(COLORREF windowText, COLORREF face)
{
    auto channel = [](int text, int background) {
        const int mixed = static_cast<int>(std::lround(text * 0.6)) + static_cast<int>(std::lround(background * 0.4));
        return std::min(mixed, 255);
    };
    const int red = channel(GetRValue(windowText), GetRValue(face));
    const int green = channel(GetGValue(windowText), GetGValue(face));
    const int blue = channel(GetBValue(windowText), GetBValue(face));
    return WithAlpha(RGB(red, green, blue), 0xFF);
}

void PhotowellModeContentHelper::LoadColours()
{
    AlbumModeContentHelper::LoadColours();
    // Opaque pure red, as red is the low byte here.
    m_markerRed = 0xFF0000FF;
    m_highlight = WithAlpha(GetSystemColour(COLOR_BTNHIGHLIGHT), 0xFF);
    m_shadow = WithAlpha(GetSystemColour(COLOR_BTNSHADOW), 0xFF);
    // Kept without alpha, because the lines below mix it into the caption colour and give it their
    // own alpha.
    m_face = GetSystemColour(COLOR_BTNFACE) & 0x00FFFFFF;
    m_captionColour = CaptionColour(GetSystemColour(COLOR_WINDOWTEXT), m_face);
    // Alpha 0xC0 is 192 of 255, about 75 % opaque; the selection tints below use 25 and 75 of 255,
    // about 10 % and 29 %.
    m_dimming = WithAlpha(m_face, 0xC0);
    m_faceTranslucent = WithAlpha(m_face, 0xC0);
    m_selectionLight = WithAlpha(SelectionColour, 0x19);
    m_selectionBand = WithAlpha(SelectionColour, 0x4B);
    if (m_textCache.GetColour() != m_captionColour)
        m_textCache.SetColour(m_captionColour);
}

PhotowellModeContentHelper::TextPtr PhotowellModeContentHelper::MakeText(const CString& text)
{
    TextPtr made = new CachedText(&m_textCache);
    made->Append(text);
    return made;
}

void PhotowellModeContentHelper::BuildTexts()
{
    ReleaseTexts();
    // The bound is inclusive, giving 61 texts, and each text's position equals its number: 7 is
    // stored at index 7 as "07".
    for (long number = 0; number <= LastNumber; ++number) {
        CString text;
        text.Format(u"%.2li", number);
        m_numberTexts.push_back(MakeText(text));
    }
    m_dateSeparator = MakeText(u"/");
    m_timeSeparator = MakeText(u":");
    m_timeMeasure = MakeText(u"00:00:00");
    m_dateMeasure = MakeText(u"88/88/8888");
    m_ellipsis = MakeText(u"...");
}

void PhotowellModeContentHelper::ReleaseTexts()
{
    m_numberTexts.clear();
    m_dateSeparator = nullptr;
    m_timeSeparator = nullptr;
    m_timeMeasure = nullptr;
    m_dateMeasure = nullptr;
    m_ellipsis = nullptr;
}

void PhotowellModeContentHelper::LoadPictures()
{
    ReleasePictures();
    for (int i = 0; i < PhotowellPictureCount; ++i)
        m_photowellPictures[i] = LoadPicture(kPictureIds[i]);
}

void PhotowellModeContentHelper::ReleasePictures()
{
    for (LtUserMemBitmapPtr& picture : m_photowellPictures)
        picture = nullptr;
}

// The returned pointer is still owned by the helper, so it must not be kept across BuildTexts or
// ReleaseTexts. While no texts are built, each number gives null.
CachedText* PhotowellModeContentHelper::GetNumberText(int number) const
{
    if (number < 0 || number >= static_cast<int>(m_numberTexts.size()))
        return nullptr;
    return m_numberTexts[static_cast<size_t>(number)];
}

LtUserMemBitmapPtr PhotowellModeContentHelper::GetKindIcon(AlbumItem* item) const
{
    const AlbumItemStatus* status = item != nullptr ? item->GetStatus() : nullptr;
    if (status == nullptr)
        return GetPicture(UnknownBadge);
    const DWORD kind = status->GetKind();
    if ((kind & AlbumItemKind::Project) != 0)
        return GetPicture(PhotoBadge);
    // Compares the whole kind value, so a video with sound, which has both bits, gets its own
    // badge. A kind with any further bit falls through to the table below.
    switch (kind) {
    case AlbumItemKind::Photo:
        return GetPicture(HasRevertEntry(item) ? EditedBadge : PhotoBadge);
    case AlbumItemKind::Audio:
        return GetPicture(AudioBadge);
    case AlbumItemKind::Video:
        // A photo needs only a revert entry to count as edited; a video must also have file info
        // code 2.
        return GetPicture(status->GetFileInfoCode() == 2 && HasRevertEntry(item) ? EditedBadge : VideoBadge);
    case AlbumItemKind::Audio | AlbumItemKind::Video:
        return GetPicture(VideoSoundBadge);
    default:
        break;
    }
    for (const KindBadge& entry : kProjectBadges)
        if ((kind & entry.kind) != 0)
            return GetPicture(entry.badge);
    return GetPicture(UnknownBadge);
}
