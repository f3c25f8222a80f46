#pragma once
// PhotowellModeContentHelper: what the photowell family's cells draw besides their thumbnails:
// the colours derived from the system colours, the caption font with its glyphs, the caption
// pieces made once (the numbers 00 to 60, separators, measuring texts, an ellipsis) and the kind
// badges, rating stars, markers and project posters.
#include <vector>

#include "src/base/RefCount.h"
#include "src/controls/CachedText.h"
#include "src/controls/TextCache.h"
#include "src/views/AlbumModeContentHelper.h"

class PhotowellModeContentHelper : public AlbumModeContentHelper {
public:
    enum PhotowellPicture {
        Hatch,
        PrintJobPoster,
        SlideShowPoster,
        FlashSlideShowPoster,
        BurnSlideShowPoster,
        CalendarPoster,
        PhotoAlbumPoster,
        PhotoCardPoster,
        PostCardPoster,
        PhotoAlbumBadge,
        CalendarBadge,
        PhotoCardBadge,
        PostCardBadge,
        PrintJobBadge,
        AudioBadge,
        VideoBadge,
        VideoSoundBadge,
        PhotoBadge,
        BurnSlideShowBadge,
        CollectionBadge,
        SlideShowBadge,
        FlashSlideShowBadge,
        EditedBadge,
        PadlockBadge,
        UnknownBadge,
        NotesBadge,
        RatingStar,
        GreyStar,
        HoverStar,
        MoreTagsMarker,
        TagAttachFrame,
        PlayMarker,
        PhotowellPictureCount
    };
    static constexpr int LastNumber = 60;
    // The selection colour is the program's own, not a system colour.
    static constexpr COLORREF SelectionColour = RGB(49, 106, 197);

    PhotowellModeContentHelper();
    ~PhotowellModeContentHelper() override;

    void LoadColours() override;
    // Init with the mode, then the pictures, the texts and the colours.
    virtual void Bind(AlbumViewMode* mode);
    virtual void BuildTexts();
    virtual void ReleaseTexts();
    virtual void LoadPictures();
    virtual void ReleasePictures();

    // "00" to "60"; null outside that range.
    CachedText* GetNumberText(int number) const;
    // The badge of the item's kind.
    LtUserMemBitmapPtr GetKindIcon(AlbumItem* item) const;
    LtUserMemBitmapPtr GetPicture(PhotowellPicture picture) const { return m_photowellPictures[picture]; }
    using AlbumModeContentHelper::GetPicture;
    LtUserMemBitmapPtr GetNotesBadge() const { return GetPicture(NotesBadge); }
    LtUserMemBitmapPtr GetRatingStar() const { return GetPicture(RatingStar); }
    LtUserMemBitmapPtr GetPadlockBadge() const { return GetPicture(PadlockBadge); }
    LtUserMemBitmapPtr GetGreyStar() const { return GetPicture(GreyStar); }
    LtUserMemBitmapPtr GetHoverStar() const { return GetPicture(HoverStar); }
    LtUserMemBitmapPtr GetPrintJobPoster() const { return GetPicture(PrintJobPoster); }
    LtUserMemBitmapPtr GetSlideShowPoster() const { return GetPicture(SlideShowPoster); }
    LtUserMemBitmapPtr GetBurnSlideShowPoster() const { return GetPicture(BurnSlideShowPoster); }
    LtUserMemBitmapPtr GetFlashSlideShowPoster() const { return GetPicture(FlashSlideShowPoster); }
    LtUserMemBitmapPtr GetCalendarPoster() const { return GetPicture(CalendarPoster); }
    LtUserMemBitmapPtr GetPhotoAlbumPoster() const { return GetPicture(PhotoAlbumPoster); }
    LtUserMemBitmapPtr GetPhotoCardPoster() const { return GetPicture(PhotoCardPoster); }
    LtUserMemBitmapPtr GetPostCardPoster() const { return GetPicture(PostCardPoster); }
    LtUserMemBitmapPtr GetMoreTagsMarker() const { return GetPicture(MoreTagsMarker); }
    LtUserMemBitmapPtr GetPlayMarker() const { return GetPicture(PlayMarker); }

    // 60 % of the window text and 40 % of the face, each channel capped at 255, opaque.
    static AlphaColorRef CaptionColour(COLORREF windowText, COLORREF face);

    AlbumViewMode* GetBoundMode() const { return m_boundMode; }
    TextCache& GetTextCache() { return m_textCache; }
    CachedText* GetDateSeparator() const { return m_dateSeparator; }
    CachedText* GetTimeSeparator() const { return m_timeSeparator; }
    CachedText* GetTimeMeasure() const { return m_timeMeasure; }
    CachedText* GetDateMeasure() const { return m_dateMeasure; }
    CachedText* GetEllipsis() const { return m_ellipsis; }
    CSize GetNotesBadgeSize() const { return m_notesBadgeSize; }

    // Read directly by the items, the renderer and the select tool.
    AlphaColorRef m_markerRed = 0;
    AlphaColorRef m_highlight = 0;
    AlphaColorRef m_shadow = 0;
    COLORREF m_face = 0;
    AlphaColorRef m_captionColour = 0;
    AlphaColorRef m_dimming = 0;
    AlphaColorRef m_faceTranslucent = 0;
    AlphaColorRef m_selectionLight = 0;
    AlphaColorRef m_selectionBand = 0;
    int m_bandWidth = 3;
    int m_flag = 1;

protected:
    // GetSysColor; tests give colours of their own.
    virtual COLORREF GetSystemColour(int index) const;

private:
    using TextPtr = Kernel::CPtr<CachedText>;
    TextPtr MakeText(const CString& text);

    AlbumViewMode* m_boundMode = nullptr;
    TextCache m_textCache;
    std::vector<TextPtr> m_numberTexts;
    TextPtr m_dateSeparator;
    TextPtr m_timeSeparator;
    TextPtr m_timeMeasure;
    TextPtr m_dateMeasure;
    TextPtr m_ellipsis;
    LtUserMemBitmapPtr m_photowellPictures[PhotowellPictureCount];
    CSize m_notesBadgeSize{0, 0};
};
