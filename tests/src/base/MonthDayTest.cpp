/*
 * Checks the calendar arithmetic against months whose layout is known, with weekdays counted from
 * Monday as 0. SetMonth comes first, since the first weekday, the day count and the nth-weekday
 * day all follow from the month it sets.
 */
#include "src/base/MonthDay.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// name becomes part of the test's name, so googletest needs it to be unique and made of letters,
// digits or underscores.
struct MonthCase {
    const char* name;
    int year, month;
    int firstWeekday, dayCount;
};

class MonthDayTest : public ::testing::TestWithParam<MonthCase> {};

TEST_P(MonthDayTest, FirstWeekdayAndDayCount)
{
    MonthDay month;
    month.SetMonth(GetParam().year, GetParam().month);
    EXPECT_EQ(month.GetFirstWeekday(), GetParam().firstWeekday);
    EXPECT_EQ(month.GetDayCount(), GetParam().dayCount);
    EXPECT_EQ(month.GetYear(), GetParam().year);
    EXPECT_EQ(month.GetMonth(), GetParam().month);
}

// 2000 is a leap year as a multiple of 400, while 1900 is not. Month 13 gives weekday 0 and no
// days, yet the year and month still read back as they were set.
INSTANTIATE_TEST_SUITE_P(Months, MonthDayTest,
                         ::testing::Values(MonthCase{"LeapFebruary", 2008, 2, 4, 29},
                                           MonthCase{"PlainFebruary", 2009, 2, 6, 28},
                                           MonthCase{"CenturyLeap", 2000, 2, 1, 29},
                                           MonthCase{"CenturyNoLeap", 1900, 2, 3, 28},
                                           MonthCase{"LastMonth", 9999, 12, 2, 31},
                                           MonthCase{"December", 2010, 12, 2, 31},
                                           MonthCase{"StartsMonday", 2000, 5, 0, 31},
                                           MonthCase{"NoSuchMonth", 2000, 13, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MonthDayWeekdayTest, NthWeekdayIsNotClamped)
{
    MonthDay may2000;
    may2000.SetMonth(2000, 5);
    // May 2000 starts on a Monday, so its fifth Monday is 1 + 4 * 7 = 29. The fifth Thursday comes
    // out as 32 in a month of 31 days, so callers must compare with GetDayCount.
    EXPECT_EQ(may2000.GetNthWeekdayDay(4, 0), 29);
    EXPECT_EQ(may2000.GetNthWeekdayDay(4, 2), 31);
    EXPECT_EQ(may2000.GetNthWeekdayDay(4, 3), 32);

    MonthDay february2008;
    february2008.SetMonth(2008, 2);
    EXPECT_EQ(february2008.GetNthWeekdayDay(0, 4), 1);
    // The month starts on a Friday (4), so the first Thursday (3) comes six days later, on the
    // 7th.
    EXPECT_EQ(february2008.GetNthWeekdayDay(0, 3), 7);
}

TEST(MonthDayWeekdayTest, DayOfWeekBecomesAMondayFirstColumn)
{
    // Input counts Sunday as 1: 1 gives 6, 2 gives 0 and 7 gives 5. Values outside 1 to 7 give 0,
    // the same as Monday.
    const int expected[] = {0, 0, 6, 0, 1, 2, 3, 4, 5, 0};
    for (int dayOfWeek = -1; dayOfWeek <= 8; ++dayOfWeek)
        EXPECT_EQ(GetMondayBasedWeekday(dayOfWeek), expected[dayOfWeek + 1]) << dayOfWeek;
}

} // namespace
