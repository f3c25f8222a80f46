#pragma once
// MonthModeContentHelper: what the calendar views draw with that no day owns: five text caches
// (headings, weekday heads, day numbers, event names, banner labels) with the weekday and number
// texts laid out once, the colours derived from the system colours, the banner arrows and day
// icons, and the Year view's two hand-drawn loops, made at run time for its cell size.
#include <vector>

#include "src/controls/CachedText.h"
#include "src/controls/TextCache.h"
#include "src/views/AlbumModeContentHelper.h"

class MonthMode;

// The calendar's colours, each with alpha in the top byte (255 opaque).
struct MonthModePalette {
    AlphaColorRef viewBackground = 0;
    AlphaColorRef headingFill = 0;
    AlphaColorRef headingText = 0;
    AlphaColorRef monthFill = 0;
    AlphaColorRef numberText = 0;
    AlphaColorRef dayBandFill = 0;
    AlphaColorRef grid = 0;
    AlphaColorRef monthFrame = 0;
    AlphaColorRef bannerLabelText = 0;
    AlphaColorRef eventText = 0;
    AlphaColorRef missingWash = 0;
    AlphaColorRef selectionOpaque = 0;
    AlphaColorRef selection = 0;
    AlphaColorRef busyDay = 0;
    AlphaColorRef bannerLabelFill = 0;
    AlphaColorRef bannerCurrentPeriod = 0;
    AlphaColorRef bannerBarOutline = 0;
    AlphaColorRef bannerBarFill = 0;
    COLORREF eventMarker = 0;
    COLORREF diaryMarker = 0;
    BYTE markerOpacity = 0;
};

class MonthModeContentHelper : public AlbumModeContentHelper {
public:
    enum TextCacheIndex { HeadingCache, WeekdayCache, NumberCache, EventCache, BannerCache, TextCacheCount };
    enum MonthPicture {
        LeftArrowFilled,
        LeftArrowOutlined,
        LeftArrowPlain,
        RightArrowPlain,
        RightArrowFilled,
        RightArrowOutlined,
        DiaryIcon,
        EventIcon,
        MonthPictureCount
    };
    // The colour the filled arrows are drawn in, until the banner fill replaces it.
    static constexpr COLORREF ArrowPaintColour = 0x000000FF;

    MonthModeContentHelper();
    ~MonthModeContentHelper() override;

    void Refresh() override;
    void LoadColours() override;
    // The base's Init, then the texts, the pictures and the colours again.
    virtual void Bind(MonthMode* mode);

    void BuildTexts();
    void MeasureWeekdayNames();
    void ReleaseTexts();
    void LoadPictures();
    void ReleasePictures();
    // The loops for a Year-view cell of this size; nothing when they exist at that size.
    void BuildYearMarkers(CSize size);
    void ReleaseYearMarkers();

    // A loop around a day number: four cubic curves stroked in the colour at the opacity, in a
    // bitmap widthFactor times as wide as size; null when it cannot be drawn.
    static LtUserMemBitmapPtr DrawMarker(COLORREF colour, BYTE opacity, CSize size, float widthFactor, float lineWidth);

    TextCache& GetTextCache(TextCacheIndex index) { return m_textCaches[index]; }
    TextCache& GetHeadingTextCache() { return m_textCaches[HeadingCache]; }
    TextCache& GetWeekdayTextCache() { return m_textCaches[WeekdayCache]; }
    TextCache& GetNumberTextCache() { return m_textCaches[NumberCache]; }
    TextCache& GetEventTextCache() { return m_textCaches[EventCache]; }
    TextCache& GetBannerTextCache() { return m_textCaches[BannerCache]; }
    // Null outside 0..6 (Monday first) and 0..31.
    CachedText* GetWeekdayName(int index) const;
    CachedText* GetWeekdayInitial(int index) const;
    CachedText* GetNumberText(int number) const;
    // The widest and tallest of the day numbers at the number cache's present size.
    CSize GetWidestNumberExtent() const;
    CSize GetWeekdayNameExtent() const { return m_widestName; }
    CSize GetWeekdayInitialExtent() const { return m_widestInitial; }
    LtUserMemBitmapPtr GetPicture(MonthPicture picture) const { return m_monthPictures[picture]; }
    using AlbumModeContentHelper::GetPicture;
    LtUserMemBitmapPtr GetEventMarker() const { return m_eventMarker; }
    LtUserMemBitmapPtr GetDiaryMarker() const { return m_diaryMarker; }
    CSize GetMarkerSize() const { return m_markerSize; }
    const MonthModePalette& GetPalette() const { return m_palette; }
    MonthMode* GetMonthMode() const { return m_monthMode; }

protected:
    // GetSysColor; tests give colours of their own.
    virtual COLORREF GetSystemColour(int index) const;

private:
    using TextPtr = Kernel::CPtr<CachedText>;
    void RecolourArrows();

    MonthMode* m_monthMode = nullptr;
    TextCache m_textCaches[TextCacheCount];
    MonthModePalette m_palette;
    std::vector<TextPtr> m_weekdayNames;
    std::vector<TextPtr> m_weekdayInitials;
    std::vector<TextPtr> m_numbers;
    LtUserMemBitmapPtr m_monthPictures[MonthPictureCount];
    LtUserMemBitmapPtr m_eventMarker;
    LtUserMemBitmapPtr m_diaryMarker;
    CSize m_markerSize{0, 0};
    CSize m_widestName{0, 0};
    CSize m_widestInitial{0, 0};
    float m_markerWidthFactor = 1.1f;
    float m_markerLineWidth = 2.0f;
    // What the filled arrows were last painted with.
    COLORREF m_arrowFill = ArrowPaintColour;
};
