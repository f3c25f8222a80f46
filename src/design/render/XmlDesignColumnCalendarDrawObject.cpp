/*
 * Lays out and draws a month as rows of days, for the one-column and the two-column model alike.
 * GetCellRect turns a cell index into a row rectangle in local design units, and the number,
 * weekday, comment and holiday quads are slices of that rectangle less an inset. DrawBody maps the
 * same rectangles to the bitmap, so texts and backgrounds stay aligned when a metric changes.
 * FitCommentLabels then works on existing labels and needs the holiday labels in place, since
 * their bounds limit the events.
 */
#include "src/design/render/XmlDesignCalendarDrawObject.h"

#include "src/base/MonthDay.h"

#include <cmath>
#include <type_traits>

template <class Model>
int XmlDesignColumnsCalendarDrawObject<Model>::RowWidth() const
{
    const auto& m = Model::GetUnitMetrics();
    return m.Column1Width + m.Column2Width + m.Column3Width;
}

template <class Model>
int XmlDesignColumnsCalendarDrawObject<Model>::Gap() const
{
    // Resolved at compile time, so the one-column model need not have GetUnitColumnGap at all.
    if constexpr (std::is_same_v<Model, XmlDesignTwoColumnCalendar>)
        return Model::GetUnitColumnGap();
    return 0;
}

// Cells run down a column before moving to the next: with 16 rows, cell 17 is row 1 of column 1,
// which is day 18. The result is false outside rows * columns, and the quad methods pass that on.
template <class Model>
bool XmlDesignColumnsCalendarDrawObject<Model>::GetCellRect(int cell, CRect& rect)
{
    const int rows = Model::GetNumRows(), columns = Model::GetNumColumns();
    if (cell < 0 || cell >= rows * columns)
        return false;
    const auto& m = Model::GetUnitMetrics();
    const int row = cell % rows, column = cell / rows;
    rect.left = column * (Gap() + RowWidth());
    rect.right = rect.left + RowWidth();
    // One line's thickness is left under the title and under each row. With a title of 40, a line
    // of 1 and rows of 20, row 2 starts at 40 + 1 + 2 * 21 = 83 and ends at 103.
    rect.top = m.TitleHeight + m.LineWidth + row * (m.LineWidth + m.RowHeight);
    rect.bottom = rect.top + m.RowHeight;
    return true;
}

template <class Model>
bool XmlDesignColumnsCalendarDrawObject<Model>::GetTitleQuad(DblQuad& quad)
{
    const int columns = Model::GetNumColumns();
    // The title spans all columns and the gaps between them, with no gap after the last.
    quad = this->QuadOf(CRect(0, 0, columns * RowWidth() + (columns - 1) * Gap(), Model::GetUnitMetrics().TitleHeight));
    return true;
}

template <class Model>
bool XmlDesignColumnsCalendarDrawObject<Model>::GetNumberQuad(int cell, DblQuad& quad)
{
    CRect r;
    if (!GetCellRect(cell, r))
        return false;
    const auto& m = Model::GetUnitMetrics();
    quad = this->QuadOf(this->Inset(CRect(r.left, r.top, r.left + m.Column1Width, r.bottom), m.NumberInset));
    return true;
}

template <class Model>
bool XmlDesignColumnsCalendarDrawObject<Model>::GetDayNameQuad(int cell, DblQuad& quad)
{
    CRect r;
    if (!GetCellRect(cell, r))
        return false;
    const auto& m = Model::GetUnitMetrics();
    const int left = r.left + m.Column1Width;
    quad = this->QuadOf(this->Inset(CRect(left, r.top, left + m.Column2Width, r.bottom), m.WeekdayInset));
    return true;
}

// Comment and holiday share the third column and differ only in their inset, so their quads may
// overlap; FitCommentLabels keeps the texts apart.
template <class Model>
bool XmlDesignColumnsCalendarDrawObject<Model>::GetCommentQuad(int cell, DblQuad& quad)
{
    CRect r;
    if (!GetCellRect(cell, r))
        return false;
    const auto& m = Model::GetUnitMetrics();
    const int left = r.left + m.Column1Width + m.Column2Width;
    quad = this->QuadOf(this->Inset(CRect(left, r.top, r.right, r.bottom), m.CommentInset));
    return true;
}

template <class Model>
bool XmlDesignColumnsCalendarDrawObject<Model>::GetHolidayQuad(int cell, DblQuad& quad)
{
    CRect r;
    if (!GetCellRect(cell, r))
        return false;
    const auto& m = Model::GetUnitMetrics();
    const int left = r.left + m.Column1Width + m.Column2Width;
    quad = this->QuadOf(this->Inset(CRect(left, r.top, r.right, r.bottom), m.HolidayInset));
    return true;
}

template <class Model>
bool XmlDesignColumnsCalendarDrawObject<Model>::IsWeekend(int cell)
{
    const COleDateTime& month = this->GetMonth();
    if (month.GetStatus() != COleDateTime::valid)
        return false;
    MonthDay grid;
    grid.SetMonth(month.GetYear(), month.GetMonth());
    // Cell 0 is day 1, so the first weekday is the offset, with Monday as 0. In a month that
    // starts on a Wednesday (2), cell 3 gives 5: day 4 is a Saturday. Cells past the month's end
    // simply continue the week, so their rows still get a background.
    const int weekday = (cell + grid.GetFirstWeekday()) % 7;
    return weekday == 5 || weekday == 6;
}

template <class Model>
bool XmlDesignColumnsCalendarDrawObject<Model>::GetDayName(int cell, CString& text)
{
    const COleDateTime& month = this->GetMonth();
    // The day is checked before the date is built, as a day such as 31 April would make an invalid
    // COleDateTime.
    if (month.GetStatus() != COleDateTime::valid || cell < 0 || cell >= this->GetDayCount())
        return false;
    text = COleDateTime(month.GetYear(), month.GetMonth(), cell + 1, 0, 0, 0).Format(u"%a");
    return true;
}

template <class Model>
bool XmlDesignColumnsCalendarDrawObject<Model>::GetDayNumber(int cell, CString& text)
{
    // The same test as in GetDayName, so a row has either both texts or neither.
    if (this->GetMonth().GetStatus() != COleDateTime::valid || cell < 0 || cell >= this->GetDayCount())
        return false;
    text = this->NumberText(cell + 1);
    return true;
}

template <class Model>
typename XmlDesignColumnsCalendarDrawObject<Model>::LabelStyle
XmlDesignColumnsCalendarDrawObject<Model>::GetLabelStyle(Group group, int cell)
{
    LabelStyle style = Base::GetLabelStyle(group, cell);
    // Anchored at the right so that the text extends leftwards, towards the event that starts at
    // the left of the same column.
    if (group == Base::Holidays)
        style.anchor = style.translateAlign = XmlTransform::AlignRightTop;
    if (group == Base::Comments) {
        style.pointSize = Model::GetCommentPointSize();
        style.colour = Model::GetCommentFontColour();
    }
    return style;
}

// Paints in layers: the base's title band, the cell backgrounds, the gutter, then the lines, which
// must come last or the fills would cover them.
template <class Model>
bool XmlDesignColumnsCalendarDrawObject<Model>::DrawBody(Kernel::CPtr<LtUserMemBitmap> bitmap,
                                                         const XmlDesignRendererInfo& info,
                                                         const O2DLtGeneral& itemToBitmap)
{
    if (!Base::DrawBody(bitmap, info, itemToBitmap))
        return false;
    LtUserMemBitmap* target = bitmap.GetPtr();
    const int rows = Model::GetNumRows(), columns = Model::GetNumColumns();
    auto cellOnBitmap = [&](int cell, CRect& out) {
        CRect rect;
        if (!GetCellRect(cell, rect))
            return false;
        out = this->MapRect(itemToBitmap, rect);
        return true;
    };
    for (int cell = 0; cell < rows * columns; ++cell) {
        CRect rect;
        if (!cellOnBitmap(cell, rect))
            return false;
        if (IsWeekend(cell))
            this->FillNamed(target, rect, Model::GetNumbersWEBGColour(), Model::GetNumbersWEBGOpacity());
        else
            this->FillNamed(target, rect, Model::GetNumbersWDBGColour(), Model::GetNumbersWDBGOpacity());
    }
    if (columns > 1) {
        // The gutter between the columns takes the weekday background.
        CRect first, leftLast, rightLast;
        // The results can be ignored here and below: the loop above has already returned if any
        // cell lacked a rectangle.
        cellOnBitmap(0, first);
        cellOnBitmap(rows - 1, leftLast);
        cellOnBitmap(rows * columns - 1, rightLast);
        this->FillNamed(target, CRect(leftLast.right, first.top, rightLast.left, rightLast.bottom),
                        Model::GetNumbersWDBGColour(), Model::GetNumbersWDBGOpacity());
    }
    double tx = 0, ty = 0;
    DWORD line = 0;
    this->GetLineStyle(itemToBitmap, Model::GetMetrics().LineWidth, Model::GetBorderColour(),
                       Model::GetBorderOpacity(), tx, ty, line);
    DblQuad title;
    GetTitleQuad(title);
    title.ApplyTransform(itemToBitmap);
    const CRect band = this->RoundRect(title.GetBBox());
    // The thickness rounded up to whole pixels: with ty at 1.3 the line is 2 pixels high.
    const int height = static_cast<int>(std::ceil(band.bottom + ty)) - band.bottom;
    this->FillLine(target, CRect(band.left, band.bottom, band.right, band.bottom + height), line);
    for (int column = 0; column < columns; ++column) {
        CRect last;
        cellOnBitmap(column * rows + rows - 1, last);
        CRect rule(last.left, last.bottom, last.right, last.bottom + height);
        // The line under the last row can fall below the bitmap, so it is moved up onto the row.
        // In a bitmap 400 high, a line from 400 to 402 is drawn from 398 to 400.
        if (rule.bottom > target->GetHeight())
            rule.OffsetRect(0, target->GetHeight() - rule.bottom);
        this->FillLine(target, rule, line);
        // Stops before the last row, whose line is drawn above; a second pass would darken a
        // translucent line.
        for (int row = 0; row + 1 < rows; ++row) {
            CRect c;
            cellOnBitmap(column * rows + row, c);
            this->FillLine(target, CRect(c.left, c.bottom, c.right, c.bottom + height), line);
        }
    }
    return true;
}

template <class Model>
void XmlDesignColumnsCalendarDrawObject<Model>::FitCommentLabels()
{
    // A nested call while labels are being changed returns at once. The flag has to be cleared on
    // every way out after it is set, or later calls would do nothing.
    if (this->m_fitting)
        return;
    this->m_fitting = true;
    const O2DLtGeneral origin = this->GetOrigin();
    const auto comments = this->GetLabels(Base::Comments);
    const auto holidays = this->GetLabels(Base::Holidays);
    for (std::size_t cell = 0; cell < comments.size(); ++cell) {
        DblQuad quad;
        if (!comments[cell] || !GetCommentQuad(static_cast<int>(cell), quad))
            continue;
        // Moves the local quad to where the calendar stands, so that its right edge can be
        // compared with the holiday label's bounds.
        quad.ApplyTransform(origin);
        CRect rect = this->RoundRect(quad.GetBBox());
        // The holiday group may be shorter than the comments or have empty entries; the event then
        // keeps the full width of its quad.
        if (cell < holidays.size() && holidays[cell]) {
            // The event stops where the day's holiday begins.
            CRect holiday;
            holidays[cell]->GetBounds(nullptr, &holiday, nullptr, nullptr);
            rect.right = holiday.left;
        }
        // Wrapping is off because a row holds a single line, so text that is too long is cut.
        this->FitLabelText(*comments[cell], this->QuadOf(rect), false);
    }
    this->m_fitting = false;
}

// The member definitions are in this source file, so each model used elsewhere needs its
// instantiation here; a new model without one would fail to link.
template class XmlDesignColumnsCalendarDrawObject<XmlDesignColumnCalendar>;
template class XmlDesignColumnsCalendarDrawObject<XmlDesignTwoColumnCalendar>;
