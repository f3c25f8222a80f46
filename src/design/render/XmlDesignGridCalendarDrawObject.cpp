/*
 * Lays out and paints a month calendar as a title, a row of day names and rows of seven day cells.
 * The rectangles are computed from the unit metrics in item coordinates; DrawBody maps them to
 * bitmap pixels, and FitHolidayLabels moves its quads by the item's origin. Cells are numbered row
 * by row from 0, and the offset of the first day links a cell to its date.
 */
#include "src/design/render/XmlDesignCalendarDrawObject.h"

#include <cmath>

XmlDesignGridCalendarDrawObject::~XmlDesignGridCalendarDrawObject() = default;

// Lines lie between the cells, with one more under the day names. With cells of 100 by 80, lines
// of 2, a title of 60 and day names of 30, cell 9 is row 1, column 2: left 2 * 102 = 204 and top
// 60 + 30 + 2 + 82 = 174.
bool XmlDesignGridCalendarDrawObject::GetCellRect(int cell, CRect& rect)
{
    if (cell < 0 || cell >= MaxCells)
        return false;
    const Metrics& m = GetUnitMetrics();
    const int row = cell / 7, column = cell % 7;
    rect.left = column * (m.CellWidth + m.LineWidth);
    rect.right = rect.left + m.CellWidth;
    rect.top = m.TitleHeight + m.DayNamesHeight + m.LineWidth + row * (m.LineWidth + m.CellHeight);
    rect.bottom = rect.top + m.CellHeight;
    return true;
}

bool XmlDesignGridCalendarDrawObject::GetTitleQuad(DblQuad& quad)
{
    const Metrics& m = GetUnitMetrics();
    // Seven cells have six lines between them, so the title ends exactly at the right edge of the
    // last column.
    quad = QuadOf(CRect(0, 0, 7 * m.CellWidth + 6 * m.LineWidth, m.TitleHeight));
    return true;
}

bool XmlDesignGridCalendarDrawObject::GetDayNameQuad(int cell, DblQuad& quad)
{
    if (cell < 0 || cell >= 7)
        return false;
    const Metrics& m = GetUnitMetrics();
    const int x = cell * (m.CellWidth + m.LineWidth);
    quad = QuadOf(Inset(CRect(x, m.TitleHeight, x + m.CellWidth, m.TitleHeight + m.DayNamesHeight), m.WeekdayInset));
    return true;
}

bool XmlDesignGridCalendarDrawObject::GetNumberQuad(int cell, DblQuad& quad)
{
    CRect rect;
    if (!GetCellRect(cell, rect))
        return false;
    quad = QuadOf(Inset(rect, GetUnitMetrics().NumberInset));
    return true;
}

bool XmlDesignGridCalendarDrawObject::GetHolidayQuad(int cell, DblQuad& quad)
{
    CRect rect;
    if (!GetCellRect(cell, rect))
        return false;
    quad = QuadOf(Inset(rect, GetUnitMetrics().HolidayInset));
    return true;
}

// Uses the same link between cell and date as GetDayNumber, one row further down. With an offset
// of 3, column 0 gives 7 + 0 - 3 + 1 = 5, the fifth of the month. For offsets 0 to 6 the day stays
// between 2 and 14, so it exists in every month.
bool XmlDesignGridCalendarDrawObject::GetDayName(int cell, CString& text)
{
    const COleDateTime& month = GetMonth();
    if (month.GetStatus() != COleDateTime::valid || cell < 0 || cell >= 7)
        return false;
    // A day of the grid's second week: it always exists and shows that column's weekday.
    const COleDateTime day(month.GetYear(), month.GetMonth(), 7 + cell - GetFirstDayOffset() + 1, 0, 0, 0);
    text = day.Format(u"%a");
    return true;
}

bool XmlDesignGridCalendarDrawObject::GetDayNumber(int cell, CString& text)
{
    if (GetMonth().GetStatus() != COleDateTime::valid)
        return false;
    const int first = GetFirstDayOffset();
    // With an offset of 3 and 31 days, cells 3 to 33 show 1 to 31; the cells before and after have
    // no number and leave the text unchanged.
    if (cell < first || cell >= first + GetDayCount())
        return false;
    text = NumberText(cell - first + 1);
    return true;
}

XmlDesignCalendarDrawObject::LabelStyle XmlDesignGridCalendarDrawObject::GetLabelStyle(Group group, int cell)
{
    LabelStyle style = XmlDesignCalendarDrawObject::GetLabelStyle(group, cell);
    switch (group) {
    case DayNames:
        style.anchor = style.translateAlign = XmlTransform::AlignCentreCentre;
        style.colour = GetDaysFontColour();
        break;
    case Numbers:
        style.anchor = GetCheckedNumbersAlignment();
        style.translateAlign = GetNumbersAlignment();
        break;
    case Holidays: style.anchor = style.translateAlign = XmlTransform::AlignCentreBottom; break;
    default: break;
    }
    return style;
}

// Backgrounds go down first and lines last, so that the fills do not cover the lines.
bool XmlDesignGridCalendarDrawObject::DrawBody(Kernel::CPtr<LtUserMemBitmap> bitmap, const XmlDesignRendererInfo& info,
                                               const O2DLtGeneral& itemToBitmap)
{
    if (!XmlDesignCalendarDrawObject::DrawBody(bitmap, info, itemToBitmap))
        return false;
    LtUserMemBitmap* target = bitmap.GetPtr();
    DblQuad names;
    if (!GetDayNameQuad(0, names))
        return false;
    // The band takes its height from the first day name, inset included, and its width from the
    // item.
    CRect band = RoundRect(names.GetBBox());
    band.right = band.left + GetDim().cx;
    const CRect namesBand = MapRect(itemToBitmap, band);
    FillNamed(target, namesBand, GetDaysBGColour(), GetDaysBGOpacity());
    auto cellOnBitmap = [&](int cell, CRect& out) {
        CRect rect;
        if (!GetCellRect(cell, rect))
            return false;
        out = MapRect(itemToBitmap, rect);
        return true;
    };
    // Cells without a day of the month get a background as well.
    for (int cell = 0; cell < MaxCells; ++cell) {
        CRect rect;
        if (!cellOnBitmap(cell, rect))
            return false;
        if (IsWeekend(cell))
            FillNamed(target, rect, GetNumbersWEBGColour(), GetNumbersWEBGOpacity());
        else
            FillNamed(target, rect, GetNumbersWDBGColour(), GetNumbersWDBGOpacity());
    }
    double tx = 0, ty = 0;
    DWORD line = 0;
    GetLineStyle(itemToBitmap, GetMetrics().LineWidth, GetBorderColour(), GetBorderOpacity(), tx, ty, line);
    // Rounding up keeps a thin line visible: a thickness of 0.4 below row 50 still gives one
    // pixel.
    CRect rule(namesBand.left, namesBand.bottom, namesBand.right,
               static_cast<int>(std::ceil(namesBand.bottom + ty)));
    FillLine(target, rule, line);
    CRect last;
    // The loop above has already accepted this cell, so the result is not tested.
    cellOnBitmap(MaxCells - 1, last);
    rule.MoveToY(last.bottom);
    // Pulls the closing line back inside the bitmap, where it would otherwise be cut off: a bottom
    // of 202 in a height of 200 moves it up by 2.
    if (rule.bottom > target->GetHeight())
        rule.OffsetRect(0, target->GetHeight() - rule.bottom);
    FillLine(target, rule, line);
    // Five lines suffice for six weeks, as the closing line under the last one is already drawn.
    for (int week = 0; week < 5; ++week) {
        CRect first;
        cellOnBitmap(7 * week, first);
        rule.MoveToY(first.bottom);
        FillLine(target, rule, line);
    }
    // Vertical lines are drawn cell by cell, leaving the gaps between rows to the horizontal
    // lines. The last column has no line on its right.
    for (int column = 0; column < 6; ++column)
        for (int week = 0; week < 6; ++week) {
            CRect d;
            cellOnBitmap(7 * week + column, d);
            FillLine(target, CRect(d.right, d.top, static_cast<int>(std::ceil(d.right + tx)), d.bottom), line);
        }
    return true;
}

void XmlDesignGridCalendarDrawObject::FitHolidayLabels()
{
    // A call that arrives while the fitting is running returns at once. Any early return added
    // below must clear the mark again, or later calls would do nothing.
    if (m_fitting)
        return;
    m_fitting = true;
    const O2DLtGeneral origin = GetOrigin();
    const Labels holidays = GetLabels(Holidays);
    for (std::size_t cell = 0; cell < holidays.size(); ++cell) {
        DblQuad quad;
        // The index in the list is the cell number, so empty entries are skipped rather than
        // removed.
        if (!holidays[cell] || !GetHolidayQuad(static_cast<int>(cell), quad))
            continue;
        quad.ApplyTransform(origin);
        FitLabelText(*holidays[cell], quad, true);
    }
    m_fitting = false;
}
