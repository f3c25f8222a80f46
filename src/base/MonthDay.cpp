/*
 * Works out a month's shape by date arithmetic. SetMonth stores the column of the 1st and the day
 * count, and GetNthWeekdayDay works from that stored column, so SetMonth has to run first.
 */
#include "src/base/MonthDay.h"

#include "platform/core/OleDateTime.h"

#include <cmath>

namespace {

// Whole days between two dates, to the nearest day, so two midnights always give an exact count.
int WholeDays(const COleDateTimeSpan& span)
{
    const double days = span.GetTotalDays();
    const double halfSecond = 0.5 / 86400.0;
    return static_cast<int>(std::trunc(days < 0 ? days - halfSecond : days + halfSecond));
}

} // namespace

int GetMondayBasedWeekday(int dayOfWeek)
{
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return 0;
    return dayOfWeek == 1 ? 6 : dayOfWeek - 2;
}

void MonthDay::SetMonth(int year, int month)
{
    const COleDateTime first(year, month, 1, 0, 0, 0);
    m_year = year;
    m_month = month;
    m_firstWeekday = GetMondayBasedWeekday(first.GetDayOfWeek());
    if (first.GetStatus() != COleDateTime::valid) {
        m_dayCount = 0;
        return;
    }
    // The next first of the month would fall in year 10000, beyond what COleDateTime can hold.
    if (month == 12 && year == 9999) {
        m_dayCount = 31;
        return;
    }
    const COleDateTime next = month == 12 ? COleDateTime(year + 1, 1, 1, 0, 0, 0) : COleDateTime(year, month + 1, 1, 0, 0, 0);
    m_dayCount = WholeDays(next - first);
}

int MonthDay::GetNthWeekdayDay(int occurrence, int column) const
{
    // occurrence counts from 0. With the 1st in column 2, column 2 starts at day 1 and column 0 at
    // 0 - 2 + 8 = 6.
    const int offset = column >= m_firstWeekday ? column - m_firstWeekday + 1 : column - m_firstWeekday + 8;
    return offset + 7 * occurrence;
}
