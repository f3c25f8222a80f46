#pragma once
// MonthDay: one month laid out on a Monday-first grid of weeks: the column of its 1st, its
// number of days, and the day on which the n-th occurrence of a weekday falls.
#include "platform/core/WinTypes.h"

class MonthDay {
public:
    MonthDay() = default;
    virtual ~MonthDay() = default;

    virtual void SetMonth(int year, int month);

    // Not clamped: the fifth occurrence can lie past the day count; callers compare.
    int GetNthWeekdayDay(int occurrence, int column) const;

    int GetFirstWeekday() const { return m_firstWeekday; }
    int GetDayCount() const { return m_dayCount; }
    int GetYear() const { return m_year; }
    int GetMonth() const { return m_month; }

private:
    int m_firstWeekday = 0;
    int m_dayCount = 0;
    int m_year = 0;
    int m_month = 0;
};

// The grid column (Monday 0 .. Sunday 6) of a day of week numbered 1 = Sunday .. 7 = Saturday;
// 0 for anything else.
int GetMondayBasedWeekday(int dayOfWeek);
