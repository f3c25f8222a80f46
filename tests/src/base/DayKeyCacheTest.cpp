#include "src/base/DayKeyCache.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

int BrokenDownKey(const COleDateTime& date)
{
    SYSTEMTIME fields{};
    if (date.GetStatus() != COleDateTime::valid || !date.GetAsSystemTime(fields))
        return -1;
    return fields.wYear * 10000 + fields.wMonth * 100 + fields.wDay;
}

COleDateTime At(double value)
{
    return COleDateTime(value);
}

} // namespace

// A walk of dates in the order a day's photos come, with the edges where a remembered day could
// be wrong: the half second before midnight that rounds into the next day, the days before the
// calendar's zero day whose fraction counts backwards, an invalid date between two of one day.
TEST(DayKeyCache, EveryDateGetsTheDayItsBreakdownGives)
{
    const double day = 46000.0; // a day in 2025
    const double second = 1.0 / 86400.0;
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    const std::vector<COleDateTime> dates = {
        At(day + 0.25),          At(day + 0.5),           At(day + 1.0 - 0.6 * second), At(day + 1.0 - 0.4 * second),
        At(day + 0.75),          At(day + 0.2 * second),  At(day + 1.0),                At(day + 1.5),
        invalid,                 At(day + 1.6),           At(day - 0.4 * second),       At(-1.25),
        At(-1.75),               At(-1.0 - 0.3 * second), At(0.5),                      At(0.0),
        At(day + 0.25),
    };
    DayKeyCache cache;
    for (std::size_t i = 0; i < dates.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cache.KeyOf(dates[i]), BrokenDownKey(dates[i]));
    }
    EXPECT_EQ(cache.KeyOf(invalid), -1);
    EXPECT_EQ(DayKeyCache().KeyOf(At(day + 1.0 - 0.4 * second)), BrokenDownKey(At(day + 1.0)));
}
