/*
 * Lays the days of the shown months out in one grid of week rows and finds the day that a
 * navigation key leads to. Build creates the cells, which the grid owns, while the days are held
 * as bare pointers, so the grid must be rebuilt once the mode's days have been replaced.
 * GetNeighbour locates the start day by pointer, turns the key into a target cell and a search
 * direction, and then passes over blank cells to a valid day.
 */
#include "src/views/month/MonthModeLayoutVisibleInfo.h"

#include "platform/uihost/host/Input.h"
#include "src/views/month/MonthMode.h"
#include "src/views/month/MonthModeItem.h"
#include "src/views/month/MonthModeLayout.h"

namespace {

constexpr int Week = 7;
constexpr int WeeksPerMonth = 6;

} // namespace

MonthModeLayoutVisibleInfo::~MonthModeLayoutVisibleInfo()
{
    Clear();
}

// Deletes the cells and rows but not the days they point to.
void MonthModeLayoutVisibleInfo::Clear()
{
    for (INT_PTR r = 0; r < m_rows.GetSize(); ++r) {
        CTypedPtrArray<CPtrArray, MonthModeLayoutVisibleInfoItem*>* row = m_rows[r];
        for (INT_PTR i = 0; i < row->GetSize(); ++i)
            delete row->GetAt(i);
        delete row;
    }
    m_rows.RemoveAll();
    m_columns = 0;
    m_monthRows = 0;
}

int MonthModeLayoutVisibleInfo::Build(MonthModeLayout* layout)
{
    if (layout == nullptr) {
        Clear();
        return 0;
    }
    return Build(layout->GetMode(), layout->GetColumns(), layout->GetRows());
}

// Returns month rows, not week rows, of which there are six times as many; 0 means the grid is
// empty.
int MonthModeLayoutVisibleInfo::Build(MonthMode* mode, int columns, int rows)
{
    Clear();
    if (mode == nullptr || columns <= 0 || rows <= 0)
        return 0;
    m_columns = columns;
    m_monthRows = rows;
    for (int h = 0; h < rows; ++h) {
        for (int w = 0; w < WeeksPerMonth; ++w) {
            auto* row = new CTypedPtrArray<CPtrArray, MonthModeLayoutVisibleInfoItem*>;
            for (int k = 0; k < columns; ++k) {
                const MonthModeItem* month = mode->GetMonth(h * columns + k);
                // A month the mode does not have still gets its seven cells, with null days, so
                // every row has columns * 7 positions. With four columns, week 2 of month 5 starts
                // at row 6 * 1 + 2 = 8, position 7.
                for (int d = 0; d < Week; ++d)
                    row->Add(new MonthModeLayoutVisibleInfoItem(month != nullptr ? month->GetDay(Week * w + d) : nullptr));
            }
            m_rows.Add(row);
        }
    }
    return rows;
}

MonthModeItemDay* MonthModeLayoutVisibleInfo::GetAt(int row, int position) const
{
    if (row < 0 || row >= m_rows.GetSize() || position < 0 || position >= m_rows[row]->GetSize())
        return nullptr;
    return m_rows[row]->GetAt(position)->GetDay();
}

BOOL MonthModeLayoutVisibleInfo::IsValidAt(int row, int position) const
{
    const MonthModeItemDay* day = GetAt(row, position);
    return day != nullptr && day->IsValid() ? TRUE : FALSE;
}

MonthModeItemDay* MonthModeLayoutVisibleInfo::GetNeighbour(MonthModeItemDay* day, UINT key, BOOL ctrl) const
{
    const int rowCount = GetRowCount();
    const int length = m_columns * Week;
    int t0 = -1, p0 = -1;
    for (int r = 0; r < rowCount && t0 < 0; ++r)
        for (int p = 0; p < length; ++p)
            if (day != nullptr && GetAt(r, p) == day) {
                t0 = r;
                p0 = p;
                break;
            }
    if (t0 < 0)
        return nullptr;
    // The month's place follows from the cell's: with four columns, row 8 and position 9 lie in
    // month column 1 and month row 1, whose cells start at position 7 and end at row 11.
    const int k0 = p0 / Week;
    const int h0 = t0 / WeeksPerMonth;
    const int g0 = Week * k0;
    const int o0 = WeeksPerMonth * h0 + WeeksPerMonth - 1;
    const bool rowBelow = h0 + 1 != m_monthRows;
    const bool columnRight = k0 + 1 != m_columns;
    const bool firstMonth = h0 == 0 && k0 == 0;

    int t = t0, p = p0;
    bool nextMonth = false, previousMonth = false, up = false, down = false, backward = false, forward = false;
    switch (key) {
    // Page Up keeps week and weekday and goes back one month, from the first column to the last
    // column of the month row above. A blank target in the first week is searched forward and one
    // in a later week backward, as blanks lie before a month's first day and after its last.
    case VK_PRIOR:
        if (firstMonth)
            return nullptr;
        if (k0 > 0) {
            p = p0 - Week;
        } else {
            t = t0 - WeeksPerMonth;
            p = Week * (m_columns - 1) + p0 % Week;
        }
        (t % WeeksPerMonth == 0 ? forward : backward) = true;
        break;
    // Like Page Up, this gives null at the end of the grid instead of wrapping.
    case VK_NEXT:
        if (!rowBelow && !columnRight)
            return nullptr;
        if (columnRight) {
            p = p0 + Week;
        } else {
            t = t0 + WeeksPerMonth;
            p = p0 % Week;
        }
        (t % WeeksPerMonth == 0 ? forward : backward) = true;
        break;
    // The target is the last cell of the month, or of the grid with Ctrl; it may be blank, and the
    // backward search then finds the last valid day.
    case VK_END:
        t = ctrl ? rowCount - 1 : o0;
        p = ctrl ? length - 1 : g0 + Week - 1;
        backward = true;
        break;
    case VK_HOME:
        t = ctrl ? 0 : WeeksPerMonth * h0;
        p = ctrl ? 0 : g0;
        forward = true;
        break;
    // Inside the month the previous cell is taken directly, from a week's first day to the end of
    // the week above. If that is blank or absent, the search moves to the previous month, or from
    // the first month to the end of the grid.
    case VK_LEFT: {
        bool candidate = true;
        if (p0 - 1 >= g0)
            p = p0 - 1;
        else if (t0 % WeeksPerMonth != 0)
            t = t0 - 1, p = g0 + Week - 1;
        else
            candidate = false;
        if (candidate && IsValidAt(t, p))
            return GetAt(t, p);
        if (!firstMonth) {
            previousMonth = true;
        } else {
            t = rowCount - 1;
            p = length - 1;
            backward = true;
        }
        break;
    }
    case VK_UP:
        t = t0 - 1;
        up = true;
        break;
    case VK_RIGHT: {
        bool candidate = true;
        if (p0 + 1 <= g0 + Week - 1)
            p = p0 + 1;
        else if (t0 % WeeksPerMonth != WeeksPerMonth - 1)
            t = t0 + 1, p = g0;
        else
            candidate = false;
        if (candidate && IsValidAt(t, p))
            return GetAt(t, p);
        // From the last month the search starts again at the grid's first cell.
        if (rowBelow || columnRight) {
            nextMonth = true;
        } else {
            t = 0;
            p = 0;
            forward = true;
        }
        break;
    }
    case VK_DOWN:
        t = t0 + 1;
        down = true;
        break;
    default:
        return nullptr;
    }

    // Up and Down rely on this wrap: in a grid of three month rows, row -1 becomes 17 and row 18
    // becomes 0.
    if (t < 0)
        t += rowCount;
    else if (t >= rowCount)
        t -= rowCount;
    if (p < 0)
        p += length;
    else if (p >= length)
        p -= length;
    int k = p / Week;
    int h = t / WeeksPerMonth;

    if (nextMonth) {
        if (k + 1 == m_columns && h + 1 == m_monthRows)
            return nullptr;
        if (k + 1 < m_columns)
            ++k;
        else
            k = 0, ++h;
        t = WeeksPerMonth * h;
        for (p = Week * k; p < Week * k + Week - 1 && !IsValidAt(t, p); ++p) {
        }
    }
    if (previousMonth) {
        if (k == 0 && h == 0)
            return nullptr;
        if (k > 0)
            --k;
        else
            k = m_columns - 1, --h;
        // The last week row may be blank; the rows above it hold the month's last day then.
        bool found = false;
        // The loop's --t still runs after a day has been found, and the ++t below takes it back;
        // without that the result would come from the week above.
        for (t = WeeksPerMonth * h + WeeksPerMonth - 1; t >= WeeksPerMonth * h && !found; --t)
            for (p = Week * k + Week - 1; p >= Week * k; --p)
                if (IsValidAt(t, p)) {
                    found = true;
                    break;
                }
        if (!found)
            return nullptr;
        ++t;
    }
    // Skips blanks upwards, then goes on from the bottom row towards the start. If the column has
    // no valid cell, row ends at t and the final check gives null.
    if (up) {
        int row = t;
        while (row >= 0 && !IsValidAt(row, p))
            --row;
        if (row < 0)
            for (row = rowCount - 1; row > t && !IsValidAt(row, p); --row) {
            }
        t = row;
    }
    if (down) {
        int row = t;
        while (row < rowCount && !IsValidAt(row, p))
            ++row;
        if (row >= rowCount)
            for (row = 0; row < t && !IsValidAt(row, p); ++row) {
            }
        t = row;
    }
    // Searches leftwards within the month column, then from the right end of the row above. It
    // ends at the top of the grid and not of the month, so a month without valid days leads into
    // the one above it.
    if (backward) {
        const int start = p - p % Week;
        int position = p;
        while (t >= 0) {
            while (position >= start && !IsValidAt(t, position))
                --position;
            if (position >= start)
                break;
            --t;
            position = start + Week - 1;
        }
        if (t < 0)
            return nullptr;
        p = position;
    }
    // Looks through the rest of this week and the whole of the next, no further.
    if (forward) {
        const int start = p - p % Week;
        int position = p;
        while (position < start + Week && !IsValidAt(t, position))
            ++position;
        if (position >= start + Week && t + 1 < rowCount) {
            ++t;
            for (position = start; position < start + Week && !IsValidAt(t, position); ++position) {
            }
        }
        p = position;
    }
    return IsValidAt(t, p) ? GetAt(t, p) : nullptr;
}
