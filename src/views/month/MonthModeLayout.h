#pragma once
// The geometry of the calendar modes. MonthModeLayout: the mode's whole area, a banner strip on
// top and the month cells in rows and columns, in the one-month or the year arrangement.
// MonthModeItemLayout: one month cell: heading, weekday row and 6 x 7 day cells.
// MonthModeItemDayLayout: one day cell: number band, icon places, picture area and text area.
// Month rectangles are in mode space; a month's rectangles are relative to the month's corner,
// a day's to the day's corner.
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "src/views/Layout.h"

#include <climits>

class LtUserMemBitmap;
class MonthMode;
class MonthModeItem;
class O2DLtGeneral;
class MonthModeItemDay;
class MonthModeLayoutVisibleInfo;

class MonthModeLayout : public Layout {
public:
    MonthModeLayout();

    void Recalculate() override;
    virtual void SetMode(MonthMode* mode);
    virtual BOOL GetMonthRect(int index, CRect& rect) const;
    virtual void GetVisibleRange(int& first, int& last) const;
    // The index of the month under a client point, -1 when none.
    virtual int HitTestMonth(CPoint point) const;
    virtual void GetMonthsInRect(const CRect& rect, int lowest, int highest, int& first, int& last) const;
    virtual int BuildVisibleInfo(MonthModeLayoutVisibleInfo& info);

    void SetYearArrangement(BOOL year);
    void UpdateExtent();
    CSize GetCellSize(BOOL fitted) const { return fitted ? m_fittedCell : m_rawCell; }
    CSize GetArrangementThreshold() const { return m_threshold; }
    BOOL IsYearArrangement() const { return m_year; }
    const CRect& GetBannerRect() const { return m_banner; }
    const CRect& GetExtent() const { return m_extent; }
    int GetRows() const { return m_rows; }
    int GetColumns() const { return m_columns; }
    int GetMonthRectCount() const { return static_cast<int>(m_monthRects.GetSize()); }
    MonthMode* GetMode() const { return m_mode; }

private:
    struct Arrangement {
        float minimumAspect;
        CSize minimumCell;
        int columns;
        int rows;
        int bottom, left, right;
    };
    void Apply(const Arrangement& arrangement);

    MonthMode* m_mode = nullptr;
    CSize m_spacing{10, 10};
    CSize m_fittedCell{0, 0};
    CSize m_rawCell{0, 0};
    int m_top = 50;
    int m_bottom = 10, m_left = 10, m_right = 10;
    CArray<CRect, CRect> m_monthRects;
    CRect m_extent{0, 0, 0, 0};
    int m_rows = 3, m_columns = 4;
    CSize m_minimumCell{100, 100};
    float m_minimumAspect = 1.0f;
    CRect m_banner{0, 0, 0, 0};
    BOOL m_year = TRUE;
    CSize m_threshold{380, 380};
};

class MonthModeItemLayout : public Layout {
public:
    MonthModeItemLayout();

    void Recalculate() override;
    virtual void SetMonth(MonthModeItem* month);
    virtual void UpdateStyles();

    void SetCompact(BOOL compact);
    BOOL GetDayRect(int index, CRect& rect) const;
    BOOL GetWeekdayRect(int index, CRect& rect) const;
    CRect GetHeadingRect() const;
    CRect GetWeekdayRowRect() const;
    // The index of the day cell under a client point, -1 when none; blank cells count.
    int HitTestDay(CPoint point) const;
    int GetHeadingStyle() const { return m_headingStyle; }
    int GetWeekdayStyle() const { return m_weekdayStyle; }
    BOOL IsCompact() const { return m_compact; }
    // Around and between the day cells: the grid lines.
    CSize GetGap() const { return m_gap; }

    static constexpr int YearHeadingStyle = 1;
    static constexpr int MonthHeadingStyle = 3;

private:
    BOOL InYearArrangement() const;

    MonthModeItem* m_month = nullptr;
    int m_sideMargin = 5;
    float m_headingFraction = 0.16f;
    CSize m_headingSize{0, 0};
    int m_headingStyle = YearHeadingStyle;
    float m_weekdayFraction = 0.12f;
    CSize m_weekdaySize{0, 0};
    CArray<CRect, CRect> m_weekdayRects;
    int m_weekdayStyle = 1;
    CSize m_gridSize{0, 0};
    CSize m_gridOrigin{0, 0};
    CSize m_gap{0, 0};
    CArray<CRect, CRect> m_dayRects;
    int m_headingMaximum = INT_MAX;
    int m_weekdayMaximum = INT_MAX;
    BOOL m_compact = TRUE;
};

class MonthModeItemDayLayout : public Layout {
public:
    void Recalculate() override;
    virtual void SetDay(MonthModeItemDay* day);

    void SetCompact(BOOL compact);
    void SetFitToItem(BOOL fit);
    void SetPlaceholder(BOOL placeholder);
    CRect GetBandRect() const { return CRect(CPoint(m_bandOffset.cx, m_bandOffset.cy), m_bandSize); }
    CRect GetTextArea() const { return CRect(CPoint(m_textOffset.cx, m_textOffset.cy), m_textSize); }
    CRect GetPictureRect() const { return CRect(CPoint(m_pictureOffset.cx, m_pictureOffset.cy), m_pictureSize); }
    void GetPictureArea(CRect& rect) const;
    CSize GetIconSize() const { return m_iconSize; }
    CPoint GetRightIconPlace() const { return CPoint(m_rightIcon.cx, m_rightIcon.cy); }
    CPoint GetLeftIconPlace() const { return CPoint(m_leftIcon.cx, m_leftIcon.cy); }
    BOOL IsCompact() const { return m_compact; }
    BOOL IsFitToItem() const { return m_fitToItem; }
    BOOL IsPlaceholder() const { return m_placeholder; }
    MonthModeItemDay* GetDay() const { return m_day; }
    // The picture area, where a project's mosaic goes.
    CRect GetProjectPictureRect() const;
    // The transform from target pixels back to the bitmap's that shows the bitmap, turned by the
    // item's transform about its centre, in a box of the size at offset + origin. FALSE for a null
    // bitmap or an empty box.
    BOOL GetPictureTransform(CPoint offset, CPoint origin, CSize box, const O2DLtGeneral& itemTransform,
                             const LtUserMemBitmap* bitmap, O2DLtGeneral& out) const;

private:
    MonthModeItemDay* m_day = nullptr;
    BOOL m_fitToItem = FALSE;
    CSize m_pictureSize{0, 0}, m_pictureOffset{0, 0};
    CSize m_bandSize{0, 0}, m_bandOffset{0, 0};
    CSize m_iconSize{0, 0};
    float m_iconFraction = 0.0f;
    CSize m_rightIcon{0, 0}, m_leftIcon{0, 0};
    float m_bandFraction = 0.0f;
    BOOL m_compact = TRUE;
    CSize m_textSize{0, 0}, m_textOffset{0, 0};
    BOOL m_placeholder = FALSE;
};
