/*
 * Computes the rectangles of the month and year calendars at three nested levels: month cells and
 * banner strip, then heading, weekday row and day cells within a month, then band, icons, picture
 * and text within a day. Setters store the inputs, the Recalculate methods derive rectangles from
 * GetSize, and getters and hit tests read the stored results. Rectangles are kept relative to
 * their parent's corner, so a day's hit test adds the month's corner before the mode converts to
 * client space. A month takes its proportions from the mode's arrangement, which must therefore be
 * settled before SetCompact picks them.
 */
#include "src/views/month/MonthModeLayout.h"

#include "src/imaging/BitmapRect.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/AlbumModeContentHelper.h"
#include "src/views/month/MonthMode.h"
#include "src/views/month/MonthModeContentHelper.h"
#include "src/views/month/MonthModeItem.h"
#include "src/views/month/MonthModeLayoutVisibleInfo.h"
#include "src/views/photowell/PhotowellModeItemLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Halves go away from zero, so 35.5 gives 36.
int Round(double value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace

// --- MonthModeLayout ---

MonthModeLayout::MonthModeLayout()
{
    // The member defaults already describe the year arrangement, so the extent becomes 4 * 100 + 3
    // * 10 + 20 = 450 wide and 3 * 100 + 2 * 10 + 50 + 10 = 380 high.
    UpdateExtent();
}

void MonthModeLayout::SetMode(MonthMode* mode)
{
    m_mode = mode;
    Update();
}

void MonthModeLayout::Apply(const Arrangement& arrangement)
{
    m_minimumAspect = arrangement.minimumAspect;
    m_minimumCell = arrangement.minimumCell;
    m_columns = arrangement.columns;
    m_rows = arrangement.rows;
    m_bottom = arrangement.bottom;
    m_left = arrangement.left;
    m_right = arrangement.right;
}

// m_year starts as TRUE with matching member defaults, so a first call with TRUE returns early and
// loses nothing. Top margin and spacing are the same in both arrangements and are not swapped.
void MonthModeLayout::SetYearArrangement(BOOL year)
{
    if ((year ? TRUE : FALSE) == m_year)
        return;
    SetDirty();
    m_year = year ? TRUE : FALSE;
    // A minimum aspect of 0.0 switches the aspect limit in Recalculate off for the single month,
    // because a ratio of positive sides is never below it.
    static const Arrangement yearValues{1.0f, CSize(100, 100), 4, 3, 10, 10, 10};
    static const Arrangement monthValues{0.0f, CSize(380, 300), 1, 1, 20, 20, 20};
    Apply(m_year ? yearValues : monthValues);
    UpdateExtent();
}

// The smallest area that holds the grid at its minimum cell size; one month needs 380 + 40 = 420
// by 300 + 50 + 20 = 370. It depends on arrangement values alone, so it is redone after Apply and
// not after a resize.
void MonthModeLayout::UpdateExtent()
{
    m_extent = CRect(0, 0, m_columns * m_minimumCell.cx + m_left + (m_columns - 1) * m_spacing.cx + m_right,
                     m_rows * m_minimumCell.cy + m_top + (m_rows - 1) * m_spacing.cy + m_bottom);
}

// Divides what margins and spacing leave equally among the cells: in the year arrangement 850 x
// 680 leaves 800 x 600, which gives cells of 200 x 200. Integer division can leave a few pixels
// unused at the right and bottom.
void MonthModeLayout::Recalculate()
{
    m_monthRects.RemoveAll();
    const CSize size = GetSize();
    const int width = size.cx - m_left - m_right - (m_columns - 1) * m_spacing.cx;
    const int height = size.cy - m_top - m_bottom - (m_rows - 1) * m_spacing.cy;
    m_rawCell = CSize(width / m_columns, height / m_rows);
    // When the share falls below the minimum, the cells keep the minimum and run past the layout's
    // size, while m_rawCell still records the share that was available.
    const int pitchX = std::max<int>(m_rawCell.cx, m_minimumCell.cx);
    const int pitchY = std::max<int>(m_rawCell.cy, m_minimumCell.cy);
    CSize box(pitchX, pitchY);
    // A cell too narrow for its height is made lower, not wider: with a limit of 1.0, a pitch of
    // 100 x 150 gives a box of 100 x 100, which the loop centres 25 pixels down in its place.
    if (pitchY > 0 && static_cast<float>(pitchX) / static_cast<float>(pitchY) < m_minimumAspect)
        box.cy = Round(pitchX * m_minimumAspect);
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            const CPoint cell(m_left + column * (pitchX + m_spacing.cx), m_top + row * (pitchY + m_spacing.cy));
            const CPoint corner(cell.x + (pitchX - box.cx) / 2, cell.y + (pitchY - box.cy) / 2);
            m_monthRects.Add(CRect(corner, box));
        }
    }
    m_fittedCell = box;
    // The banner ends at the right edge of the first row's last month, so it stays in line with
    // the grid even where the cells run past the layout's width.
    const int right = m_monthRects.GetSize() > 0 ? m_monthRects[std::min(m_columns, int(m_monthRects.GetSize())) - 1].right
                                                 : m_left;
    m_banner = CRect(m_left, 0, right, m_top);
}

BOOL MonthModeLayout::GetMonthRect(int index, CRect& rect) const
{
    if (index < 0 || index >= m_monthRects.GetSize())
        return FALSE;
    rect = m_monthRects[index];
    return TRUE;
}

// The client origin is taken into mode space because the month rectangles are kept there. Without
// a mode the highest index is -1, so the range comes out empty.
void MonthModeLayout::GetVisibleRange(int& first, int& last) const
{
    CPoint origin(0, 0);
    if (m_mode != nullptr)
        m_mode->ClientToModePoint(origin);
    const int highest = m_mode != nullptr ? m_mode->GetMonthCount() - 1 : -1;
    GetMonthsInRect(CRect(origin, GetSize()), 0, highest, first, last);
}

// Gives the span from the lowest to the highest month that meets the rectangle, including months
// in between that do not: over the middle two of four columns in rows 0 and 1 the span is 1 to 6,
// with 3 and 4 in it. An empty result has first above last, and the limits can cause that too, so
// callers loop while i <= last.
void MonthModeLayout::GetMonthsInRect(const CRect& rect, int lowest, int highest, int& first, int& last) const
{
    first = 0;
    last = -1;
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    int low = -1, high = -1;
    for (int i = 0; i < m_monthRects.GetSize(); ++i) {
        CRect common;
        if (common.IntersectRect(&m_monthRects[i], &rect)) {
            if (low < 0)
                low = i;
            high = i;
        }
    }
    if (low < 0)
        return;
    first = std::max(low, lowest);
    last = std::min(high, highest);
}

int MonthModeLayout::HitTestMonth(CPoint point) const
{
    int first = 0, last = -1;
    GetVisibleRange(first, last);
    // The range never reaches past the rectangles found, so direct indexing stays in bounds. A
    // point in the spacing between months hits none.
    for (int i = first; i <= last; ++i) {
        CRect rect = m_monthRects[i];
        if (m_mode != nullptr)
            m_mode->ModeToClientRect(rect);
        if (rect.PtInRect(point))
            return i;
    }
    return -1;
}

int MonthModeLayout::BuildVisibleInfo(MonthModeLayoutVisibleInfo& info)
{
    return info.Build(this);
}

// --- MonthModeItemLayout ---

MonthModeItemLayout::MonthModeItemLayout()
{
    // Sized here because Recalculate assigns by index and UpdateStyles reads the first weekday
    // rectangle, possibly before a size has been laid out.
    m_weekdayRects.SetSize(7);
    m_dayRects.SetSize(MonthModeItem::DayCellCount);
}

// A month without a mode or layout counts as being in the year arrangement, which agrees with the
// default fractions and heading style.
BOOL MonthModeItemLayout::InYearArrangement() const
{
    const MonthMode* mode = m_month != nullptr ? m_month->GetMode() : nullptr;
    const MonthModeLayout* layout = mode != nullptr ? mode->GetLayout() : nullptr;
    return layout == nullptr || layout->IsYearArrangement();
}

void MonthModeItemLayout::SetMonth(MonthModeItem* month)
{
    m_month = month;
    Update();
}

// The fractions follow the arrangement in force at this call. An unchanged value returns early and
// leaves them as they are.
void MonthModeItemLayout::SetCompact(BOOL compact)
{
    if ((compact ? TRUE : FALSE) == m_compact)
        return;
    SetDirty();
    m_compact = compact ? TRUE : FALSE;
    m_gap = m_compact ? CSize(0, 0) : CSize(2, 2);
    // The caps matter for a tall single month: a height of 300 would give 90 and 60 pixels but
    // gets 40 and 28. INT_MAX means no cap, so a year cell 200 high gets 32 and 24.
    if (InYearArrangement()) {
        m_headingFraction = 0.16f;
        m_headingMaximum = INT_MAX;
        m_weekdayFraction = 0.12f;
        m_weekdayMaximum = INT_MAX;
    } else {
        m_headingFraction = 0.3f;
        m_headingMaximum = 40;
        m_weekdayFraction = 0.2f;
        m_weekdayMaximum = 28;
    }
    UpdateStyles();
}

void MonthModeItemLayout::UpdateStyles()
{
    m_headingStyle = InYearArrangement() ? YearHeadingStyle : MonthHeadingStyle;
    // The abbreviated names only when the widest one fits with a pixel to spare.
    const MonthMode* mode = m_month != nullptr ? m_month->GetMode() : nullptr;
    const auto* helper = mode != nullptr ? dynamic_cast<MonthModeContentHelper*>(mode->GetContentHelper()) : nullptr;
    // The fallback is far wider than a cell, so the initials are chosen without a helper, and it
    // leaves room for the + 1 below to stay within int.
    const int widest = helper != nullptr ? helper->GetWeekdayNameExtent().cx : INT_MAX - 1;
    m_weekdayStyle = m_weekdayRects[0].Width() >= widest + 1 ? 2 : 1;
}

// Stacks heading, weekday row and grid from the top and keeps the side margin free below the grid
// as well. UpdateStyles comes last because it compares the new weekday width with the names.
void MonthModeItemLayout::Recalculate()
{
    const CSize size = GetSize();
    const int side = m_sideMargin;
    m_headingSize = CSize(size.cx, std::min(Round(size.cy * m_headingFraction), m_headingMaximum));
    m_weekdaySize = CSize(size.cx - 2 * side, std::min(Round(size.cy * m_weekdayFraction), m_weekdayMaximum));
    const double weekday = m_weekdaySize.cx / 7.0;
    // Rounding the running edges instead of one fixed width avoids gaps and drift: 190 pixels over
    // seven days put the edges at 27, 54, 81, 109, 136, 163 and 190, so one cell is a pixel wider.
    for (int i = 0; i < 7; ++i)
        m_weekdayRects[i] = CRect(side + Round(i * weekday), m_headingSize.cy, side + Round((i + 1) * weekday),
                                  m_headingSize.cy + m_weekdaySize.cy);
    m_gridSize = CSize(size.cx - 2 * side, size.cy - m_weekdaySize.cy - m_headingSize.cy - side);
    m_gridOrigin = CSize(side, m_headingSize.cy + m_weekdaySize.cy);
    // Seven columns have eight gaps and six rows have seven, counting the outer ones. A grid 227
    // high with gaps of 2 has rows of 213 / 6 = 35.5, so measured from the first row's top that
    // row ends at 36 and the second starts at 38.
    const double cell = (m_gridSize.cx - 8.0 * m_gap.cx) / 7.0;
    const double row = (m_gridSize.cy - 7.0 * m_gap.cy) / 6.0;
    for (int j = 0; j < 6; ++j) {
        const int top = m_gridOrigin.cy + m_gap.cy + j * m_gap.cy;
        for (int k = 0; k < 7; ++k) {
            const int left = m_gridOrigin.cx + m_gap.cx + k * m_gap.cx;
            m_dayRects[7 * j + k] =
                CRect(left + Round(k * cell), top + Round(j * row), left + Round((k + 1) * cell), top + Round((j + 1) * row));
        }
    }
    UpdateStyles();
}

BOOL MonthModeItemLayout::GetDayRect(int index, CRect& rect) const
{
    if (index < 0 || index >= m_dayRects.GetSize())
        return FALSE;
    rect = m_dayRects[index];
    return TRUE;
}

BOOL MonthModeItemLayout::GetWeekdayRect(int index, CRect& rect) const
{
    if (index < 0 || index >= m_weekdayRects.GetSize())
        return FALSE;
    rect = m_weekdayRects[index];
    return TRUE;
}

CRect MonthModeItemLayout::GetHeadingRect() const
{
    return CRect(CPoint(0, 0), m_headingSize);
}

CRect MonthModeItemLayout::GetWeekdayRowRect() const
{
    return CRect(CPoint(m_sideMargin, m_headingSize.cy), m_weekdaySize);
}

// The month's corner is added before the conversion, since the mode converts from mode space. The
// result is -1 when the layout has no rectangle for the month, and also on the grid lines between
// the cells.
int MonthModeItemLayout::HitTestDay(CPoint point) const
{
    MonthMode* mode = m_month != nullptr ? m_month->GetMode() : nullptr;
    CRect month;
    if (mode == nullptr || mode->GetLayout() == nullptr ||
        !mode->GetLayout()->GetMonthRect(mode->GetMonthIndex(m_month), month))
        return -1;
    for (int i = 0; i < m_dayRects.GetSize(); ++i) {
        CRect rect = m_dayRects[i];
        rect.OffsetRect(month.TopLeft());
        mode->ModeToClientRect(rect);
        if (rect.PtInRect(point))
            return i;
    }
    return -1;
}

// --- MonthModeItemDayLayout ---

void MonthModeItemDayLayout::SetDay(MonthModeItemDay* day)
{
    m_day = day;
    Update();
}

// Compact zeroes both fractions, which leaves the whole cell to picture and text. Otherwise a cell
// 36 high gets a band of 9, icons of Round(6.3) = 6 and margins of Round(1.5) = 2.
void MonthModeItemDayLayout::SetCompact(BOOL compact)
{
    if ((compact ? TRUE : FALSE) == m_compact)
        return;
    SetDirty();
    m_compact = compact ? TRUE : FALSE;
    m_bandFraction = m_compact ? 0.0f : 0.25f;
    m_iconFraction = m_compact ? 0.0f : 0.7f;
}

void MonthModeItemDayLayout::SetFitToItem(BOOL fit)
{
    if ((fit ? TRUE : FALSE) != m_fitToItem)
        SetDirty();
    m_fitToItem = fit ? TRUE : FALSE;
}

void MonthModeItemDayLayout::SetPlaceholder(BOOL placeholder)
{
    if ((placeholder ? TRUE : FALSE) != m_placeholder)
        SetDirty();
    m_placeholder = placeholder ? TRUE : FALSE;
}

// Reads m_bandSize, so Recalculate has to set the band before it calls this.
void MonthModeItemDayLayout::GetPictureArea(CRect& rect) const
{
    const CSize size = GetSize();
    rect = CRect(0, m_bandSize.cy, size.cx, size.cy);
}

void MonthModeItemDayLayout::Recalculate()
{
    const CSize size = GetSize();
    CSize content(0, 0);
    AlbumItem* item = m_day != nullptr ? m_day->GetLastItem() : nullptr;
    const MonthMode* mode = m_day != nullptr ? m_day->GetMode() : nullptr;
    // The first case that applies decides the picture's proportions: placeholder, composite, then
    // the last item's own pixels. If none gives a size, content stays empty and so does the
    // picture rectangle.
    if (m_placeholder) {
        const AlbumModeContentHelper* helper = mode != nullptr ? mode->GetContentHelper() : nullptr;
        content = helper != nullptr ? helper->GetPictureSize() : CSize(100, 100);
    } else if (m_day != nullptr && m_day->GetComposite()) {
        content = CSize(m_day->GetComposite()->GetWidth(), m_day->GetComposite()->GetHeight());
    } else if (item != nullptr && item->GetStatus() != nullptr) {
        content = item->GetStatus()->GetPixelSize();
    }
    m_bandOffset = CSize(0, 0);
    m_bandSize = CSize(size.cx, Round(size.cy * m_bandFraction));
    CRect area;
    GetPictureArea(area);
    BOOL enlarge = m_fitToItem;
    // The flag is dropped when the item's own pixels fit the area both ways: in an area of 200 x
    // 150, an 80 x 60 item passes FALSE and a 640 x 480 one passes TRUE. Without an item it stands
    // as set.
    if (enlarge && item != nullptr && item->GetStatus() != nullptr) {
        const CSize own = item->GetStatus()->GetPixelSize();
        enlarge = area.Width() < own.cx || area.Height() < own.cy ? TRUE : FALSE;
    }
    m_pictureOffset = CSize(0, 0);
    m_pictureSize = CSize(0, 0);
    if (content.cx > 0 && content.cy > 0) {
        const CRect picture = FitRectInRect(CRect(CPoint(0, 0), content), area, enlarge);
        m_pictureOffset = CSize(picture.left, picture.top);
        m_pictureSize = CSize(std::max<int>(picture.Width(), 0), std::max<int>(picture.Height(), 0));
    }
    const int icon = Round(m_bandSize.cy * m_iconFraction);
    m_iconSize = CSize(icon, icon);
    const int margin = Round((m_bandSize.cy - icon) / 2.0);
    m_rightIcon = CSize(m_bandSize.cx - margin - icon, margin);
    m_leftIcon = CSize(margin, margin);
    m_textSize = CSize(size.cx, size.cy - m_bandSize.cy);
    m_textOffset = CSize(0, m_bandSize.cy);
}

CRect MonthModeItemDayLayout::GetProjectPictureRect() const
{
    CRect area;
    GetPictureArea(area);
    return area;
}

BOOL MonthModeItemDayLayout::GetPictureTransform(CPoint offset, CPoint origin, CSize box,
                                                 const O2DLtGeneral& itemTransform, const LtUserMemBitmap* bitmap,
                                                 O2DLtGeneral& out) const
{
    if (bitmap == nullptr || box.cx <= 0 || box.cy <= 0)
        return FALSE;
    return ComputePictureTransform(offset + CSize(origin.x, origin.y), CRect(CPoint(0, 0), box), itemTransform, bitmap,
                                   out);
}
