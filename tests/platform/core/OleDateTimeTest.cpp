/*
 * Tests COleDateTime and COleDateTimeSpan along with the FILETIME and SYSTEMTIME conversions
 * around them. A date is a double counting days from 30 December 1899, with the time of day as its
 * fraction, and a status beside it says whether it can be used. The tests go from doubles to
 * calendar fields and back, then through arithmetic, time zones, formatting and parsing. Tests
 * that depend on local time use a fixture that pins the zone, so their results do not vary with
 * the machine.
 */
#include "platform/core/OleDateTime.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// A flat copy of a date's parts, so a whole date can be compared and printed in a single
// expectation.
struct Fields {
    int year, month, day, hour, minute, second;
};

Fields FieldsOf(const COleDateTime& date)
{
    return {date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(), date.GetMinute(), date.GetSecond()};
}

// EXPECT_EQ needs this operator and the stream operator below. Both are found through Fields
// itself, since they share its namespace.
bool operator==(const Fields& a, const Fields& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute
        && a.second == b.second;
}

std::ostream& operator<<(std::ostream& out, const Fields& f)
{
    return out << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute << ":" << f.second;
}

// Runs the test body in a known time zone (central Europe, with summer time), whatever the machine's.
class OleDateTimeZoneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The text is copied into m_oldZone before setenv runs, because changing the variable may
        // invalidate the pointer from getenv.
        const char* old = std::getenv("TZ");
        m_hadZone = old != nullptr;
        if (old)
            m_oldZone = old;
        // In this POSIX notation -1 means one hour ahead of UTC. Summer time runs from the last
        // Sunday in March to the last Sunday in October, ending at 03:00 local time.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // Makes the C library reread TZ; TearDown needs the same call after restoring the
        // variable.
        tzset();
    }
    void TearDown() override
    {
        if (m_hadZone)
            setenv("TZ", m_oldZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Tells an unset TZ from an empty one, so TearDown knows whether to restore or remove it.
    bool m_hadZone = false;
    std::string m_oldZone;
};

FILETIME FileTimeOf(int year, int month, int day, int hour, int minute, int second, int milliseconds = 0)
{
    // The third member is the day of the week, not the day of the month. It is passed as 0
    // whatever the date, and the conversion must still succeed.
    SYSTEMTIME st{static_cast<WORD>(year), static_cast<WORD>(month), 0, static_cast<WORD>(day),
                  static_cast<WORD>(hour), static_cast<WORD>(minute), static_cast<WORD>(second),
                  static_cast<WORD>(milliseconds)};
    FILETIME ft{};
    // EXPECT is used because ASSERT returns without a value and cannot appear in a function that
    // returns one.
    EXPECT_TRUE(SystemTimeToFileTime(&st, &ft));
    return ft;
}

} // namespace

// Below zero the fraction still counts forward from midnight: -1.25 is day -1, 29 December, plus
// 0.25 of a day, which is 06:00 and not 18:00 of the day before.
TEST(OleDateTimeTest, DoublesMapToCalendarDates)
{
    struct Case {
        DATE value;
        Fields fields;
        // Counts from 1 for Sunday to 7 for Saturday.
        int dayOfWeek;
    };
    // Includes both ends of the range, the years 100 and 9999. The value 0.99999999 is under a
    // millisecond short of midnight, so it must round up to the next day rather than show second
    // 60.
    const Case cases[] = {
        {0.0, {1899, 12, 30, 0, 0, 0}, 7},
        {2.5, {1900, 1, 1, 12, 0, 0}, 2},
        {1.0, {1899, 12, 31, 0, 0, 0}, 1},
        {-1.0, {1899, 12, 29, 0, 0, 0}, 6},
        {-1.25, {1899, 12, 29, 6, 0, 0}, 6},
        {-2.75, {1899, 12, 28, 18, 0, 0}, 5},
        {36526.0, {2000, 1, 1, 0, 0, 0}, 7},
        {38841.551562500003, {2006, 5, 4, 13, 14, 15}, 5},
        {-657434.0, {100, 1, 1, 0, 0, 0}, 6},
        {2958465.0, {9999, 12, 31, 0, 0, 0}, 6},
        {0.99999999, {1899, 12, 31, 0, 0, 0}, 1},
    };
    for (const auto& c : cases) {
        const COleDateTime date(c.value);
        ASSERT_EQ(date.GetStatus(), COleDateTime::valid) << c.value;
        EXPECT_EQ(FieldsOf(date), c.fields) << c.value;
        EXPECT_EQ(date.GetDayOfWeek(), c.dayOfWeek) << c.value;
    }
    // January to April 2006 have 31+28+31+30 = 120 days, and 4 May adds four.
    EXPECT_EQ(COleDateTime(2006, 5, 4, 13, 14, 15).GetDayOfYear(), 124);
    EXPECT_EQ(COleDateTime(2004, 12, 31, 0, 0, 0).GetDayOfYear(), 366);
}

TEST(OleDateTimeTest, FieldsMapBackToTheSameDoubles)
{
    EXPECT_DOUBLE_EQ(COleDateTime(1899, 12, 30, 0, 0, 0).m_dt, 0.0);
    EXPECT_DOUBLE_EQ(COleDateTime(1900, 1, 1, 12, 0, 0).m_dt, 2.5);
    EXPECT_DOUBLE_EQ(COleDateTime(1899, 12, 29, 6, 0, 0).m_dt, -1.25);
    // For dates before the epoch the time is subtracted: day -36522 at 18:00 is -36522 - 0.75.
    EXPECT_DOUBLE_EQ(COleDateTime(1800, 1, 1, 18, 0, 0).m_dt, -36522.75);
}

TEST(OleDateTimeTest, ImpossibleDatesAreInvalid)
{
    struct Case {
        int year, month, day, hour, minute, second;
        bool valid;
    };
    // Century years are leap years only when divisible by 400, so 29 February fails in 1900 and
    // passes in 2000. Hour 24 and second 60 are rejected, not carried over.
    const Case cases[] = {
        {2023, 2, 30, 0, 0, 0, false}, {2023, 2, 29, 0, 0, 0, false}, {2024, 2, 29, 0, 0, 0, true},
        {1900, 2, 29, 0, 0, 0, false}, {2000, 2, 29, 0, 0, 0, true},  {2023, 4, 31, 0, 0, 0, false},
        {2023, 13, 1, 0, 0, 0, false}, {2023, 0, 1, 0, 0, 0, false},  {2023, 1, 0, 0, 0, 0, false},
        {2023, 1, 1, 24, 0, 0, false}, {2023, 1, 1, 0, 60, 0, false}, {2023, 1, 1, 0, 0, 60, false},
        {99, 12, 31, 0, 0, 0, false},  {100, 1, 1, 0, 0, 0, true},    {9999, 12, 31, 23, 59, 59, true},
        {10000, 1, 1, 0, 0, 0, false}, {2023, 1, 1, -1, 0, 0, false},
    };
    for (const auto& c : cases) {
        COleDateTime date;
        const int result = date.SetDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(result == 0, c.valid) << c.year << "-" << c.month << "-" << c.day << " " << c.hour;
        EXPECT_EQ(date.GetStatus() == COleDateTime::valid, c.valid);
        if (!c.valid) {
            // An invalid date answers -1 from its getters, so callers can tell it from a real
            // field.
            EXPECT_EQ(date.GetYear(), -1);
            EXPECT_EQ(date.GetDayOfWeek(), -1);
        }
    }
    // A value out of range read from outside stays harmless even when marked valid.
    COleDateTime forged;
    // Assigning m_dt directly bypasses the range check of the constructors, so getters, formatting
    // and arithmetic have to test the value themselves.
    forged.m_dt = 1e300;
    EXPECT_EQ(forged.GetYear(), -1);
    EXPECT_EQ(forged.Format(u"%Y"), u"Invalid DateTime");
    EXPECT_EQ((forged + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    // One day beyond the last valid value, and the next line is one day before the first.
    EXPECT_EQ(COleDateTime(2958466.0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(-657435.0).GetStatus(), COleDateTime::invalid);
    COleDateTime time;
    // 6.5 hours of 24 give 0.2708333. SetDate afterwards replaces the time as well, so the hour
    // drops to 0.
    EXPECT_EQ(time.SetTime(6, 30, 0), 0);
    EXPECT_DOUBLE_EQ(time.m_dt, 0.2708333333333333);
    EXPECT_EQ(time.SetDate(2024, 2, 29), 0);
    EXPECT_EQ(time.GetHour(), 0);
}

TEST(OleDateTimeTest, SpansAddAndSubtractAcrossTheEpoch)
{
    // Stored as -1.25. Adding 1.5 to the raw double would give 0.25, or 06:00, but 36 hours later
    // is 18:00, stored as 0.75. Arithmetic therefore has to use a continuous time line and convert
    // back.
    const COleDateTime start(1899, 12, 29, 6, 0, 0);
    const COleDateTime later = start + COleDateTimeSpan(1, 12, 0, 0);
    EXPECT_EQ(FieldsOf(later), (Fields{1899, 12, 30, 18, 0, 0}));
    EXPECT_DOUBLE_EQ(later.m_dt, 0.75);
    EXPECT_EQ(FieldsOf(later - COleDateTimeSpan(2, 0, 0, 0)), (Fields{1899, 12, 28, 18, 0, 0}));

    // The raw doubles are 0.25 and -1.75, whose plain difference of 2 days is wrong; the real gap
    // is 12 hours.
    const COleDateTimeSpan difference = COleDateTime(1899, 12, 30, 6, 0, 0) - COleDateTime(1899, 12, 29, 18, 0, 0);
    EXPECT_DOUBLE_EQ(difference.m_span, 0.5);
    // As raw doubles 06:00 is -1.25 and 18:00 is -1.75, so comparing them directly would reverse
    // the order within a day before the epoch.
    EXPECT_LT(COleDateTime(1899, 12, 29, 6, 0, 0), COleDateTime(1899, 12, 29, 18, 0, 0));
    EXPECT_LT(COleDateTime(1899, 12, 29, 18, 0, 0), COleDateTime(1899, 12, 30, 0, 0, 0));

    COleDateTime leap(2024, 2, 28, 23, 0, 0);
    leap += COleDateTimeSpan(0, 2, 0, 0);
    EXPECT_EQ(FieldsOf(leap), (Fields{2024, 2, 29, 1, 0, 0}));
    leap += COleDateTimeSpan(1, 0, 0, 0);
    EXPECT_EQ(FieldsOf(leap), (Fields{2024, 3, 1, 1, 0, 0}));
    // 29 February 2024 lies in between, so it takes 366 days to reach the same date a year
    // earlier.
    leap -= COleDateTimeSpan(366, 0, 0, 0);
    EXPECT_EQ(FieldsOf(leap), (Fields{2023, 3, 1, 1, 0, 0}));

    const COleDateTimeSpan span = COleDateTime(2006, 5, 4, 13, 14, 15) - COleDateTime(2006, 5, 1, 12, 9, 3);
    EXPECT_EQ(span.GetDays(), 3);
    EXPECT_EQ(span.GetHours(), 1);
    EXPECT_EQ(span.GetMinutes(), 5);
    EXPECT_EQ(span.GetSeconds(), 12);
    // GetHours gives the part left after whole days, while the totals span everything: 3*24+1 = 73
    // hours, 73*60+5 = 4385 minutes and 4385*60+12 = 263112 seconds. Smaller units are cut off, so
    // the hours are exactly 73.0.
    EXPECT_EQ(span.GetTotalHours(), 73.0);
    EXPECT_EQ(span.GetTotalMinutes(), 4385.0);
    EXPECT_EQ(span.GetTotalSeconds(), 263112.0);
    const COleDateTimeSpan negative = -span;
    // Every part of a negated span carries the sign, not just the days.
    EXPECT_EQ(negative.GetDays(), -3);
    EXPECT_EQ(negative.GetHours(), -1);
    EXPECT_EQ((span + negative).m_span, 0.0);

    COleDateTime bad;
    bad.SetDate(2023, 2, 30);
    // Invalidity passes through arithmetic, into the date or the span, and a sum beyond the year
    // 9999 becomes invalid too.
    EXPECT_EQ((bad + span).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((bad - COleDateTime(2000, 1, 1, 0, 0, 0)).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ((COleDateTime(9999, 12, 31, 0, 0, 0) + COleDateTimeSpan(2.0)).GetStatus(), COleDateTime::invalid);
}

TEST(OleDateTimeTest, FileTimesRoundTrip)
{
    const FILETIME ft = FileTimeOf(2006, 5, 4, 13, 14, 15, 678);
    SYSTEMTIME back{};
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
    EXPECT_EQ(back.wYear, 2006);
    EXPECT_EQ(back.wMonth, 5);
    EXPECT_EQ(back.wDay, 4);
    // SYSTEMTIME counts from 0 for Sunday, so Thursday is 4 here but 5 from GetDayOfWeek.
    EXPECT_EQ(back.wDayOfWeek, 4);
    EXPECT_EQ(back.wHour, 13);
    EXPECT_EQ(back.wMinute, 14);
    EXPECT_EQ(back.wSecond, 15);
    EXPECT_EQ(back.wMilliseconds, 678);

    const FILETIME epoch = FileTimeOf(1601, 1, 1, 0, 0, 0);
    EXPECT_EQ(epoch.dwLowDateTime, 0u);
    EXPECT_EQ(epoch.dwHighDateTime, 0u);
    // FILETIME counts 100-nanosecond steps from 1601. The Unix epoch is 134774 days later, at
    // 864000000000 steps a day.
    const FILETIME unixEpoch = FileTimeOf(1970, 1, 1, 0, 0, 0);
    EXPECT_EQ((static_cast<unsigned long long>(unixEpoch.dwHighDateTime) << 32) | unixEpoch.dwLowDateTime,
              116444736000000000ULL);

    EXPECT_EQ(CompareFileTime(&epoch, &ft), -1);
    EXPECT_EQ(CompareFileTime(&ft, &epoch), 1);
    EXPECT_EQ(CompareFileTime(&ft, &ft), 0);

    // With 0 as the day of the week, the day is 30, so this is 30 February.
    SYSTEMTIME impossible{2023, 2, 0, 30, 0, 0, 0, 0};
    FILETIME out{};
    EXPECT_FALSE(SystemTimeToFileTime(&impossible, &out));
    // The top bit makes the combined 64-bit value negative when read as signed, and such times are
    // refused.
    const FILETIME negative{0, 0x80000000u};
    EXPECT_FALSE(FileTimeToSystemTime(&negative, &back));
}

// The offset must come from the date being converted, not from today: one hour in January, two in
// July. The 1960 row lies before the Unix epoch, and its shift also crosses midnight into the next
// day.
TEST_F(OleDateTimeZoneTest, LocalFileTimesFollowTheRulesOfTheirDate)
{
    struct Case {
        FILETIME utc;
        Fields local;
    };
    const Case cases[] = {
        {FileTimeOf(2006, 1, 15, 12, 0, 0), {2006, 1, 15, 13, 0, 0}},
        {FileTimeOf(2006, 7, 15, 12, 0, 0), {2006, 7, 15, 14, 0, 0}},
        {FileTimeOf(1960, 1, 15, 23, 30, 0), {1960, 1, 16, 0, 30, 0}},
    };
    for (const auto& c : cases) {
        FILETIME local{};
        ASSERT_TRUE(FileTimeToLocalFileTime(&c.utc, &local));
        SYSTEMTIME st{};
        ASSERT_TRUE(FileTimeToSystemTime(&local, &st));
        EXPECT_EQ((Fields{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond}), c.local);
        FILETIME utc{};
        ASSERT_TRUE(LocalFileTimeToFileTime(&local, &utc));
        EXPECT_EQ(CompareFileTime(&utc, &c.utc), 0);
        EXPECT_EQ(FieldsOf(COleDateTime(c.utc)), c.local);
    }
    // A time_t is UTC and the date shows it in local time.
    EXPECT_EQ(FieldsOf(COleDateTime(static_cast<std::time_t>(0))), (Fields{1970, 1, 1, 1, 0, 0}));
}

TEST(OleDateTimeTest, SystemTimeConversions)
{
    const COleDateTime date(2006, 5, 4, 13, 14, 15);
    SYSTEMTIME st{};
    ASSERT_TRUE(date.GetAsSystemTime(st));
    EXPECT_EQ(st.wDayOfWeek, 4);
    EXPECT_EQ(COleDateTime(st), date);
    COleDateTime bad;
    bad.SetDate(2023, 2, 30);
    EXPECT_FALSE(bad.GetAsSystemTime(st));

    SYSTEMTIME now{};
    GetLocalTime(&now);
    // A loose lower bound, since the clock's exact value cannot be known in advance.
    EXPECT_GE(now.wYear, 2020);
    GetSystemTime(&now);
    EXPECT_GE(now.wYear, 2020);
    EXPECT_GE(COleDateTime::GetCurrentTime().GetYear(), 2020);
}

TEST(OleDateTimeTest, FormatsWithStrftimeConventions)
{
    // Month and day names depend on the locale, so it is fixed before comparing English text.
    std::setlocale(LC_TIME, "C");
    const COleDateTime date(2006, 5, 4, 13, 4, 5);
    EXPECT_EQ(date.Format(u"%Y-%m-%d %H:%M:%S"), u"2006-05-04 13:04:05");
    EXPECT_EQ(date.Format(u"%B %Y"), u"May 2006");
    EXPECT_EQ(COleDateTime(100, 3, 1, 0, 0, 0).Format(u"%B"), u"March");
    // The # flag drops leading zeros, turning 04 into 4. With %x and %c it selects the long forms
    // instead.
    EXPECT_EQ(date.Format(u"%#d/%#m %#H:%M"), u"4/5 13:04");
    EXPECT_EQ(date.Format(u"%#x"), u"Thursday, May 4, 2006");
    EXPECT_EQ(date.Format(u"%#c"), u"Thursday, May 4, 2006, 13:04:05");
    EXPECT_EQ(date.Format(u"100%%"), u"100%");
    EXPECT_EQ(date.Format(u""), u"");
    // Without a format, a midnight time is left out, and so is the date when the day is 30
    // December 1899. Half past midnight then prints as 12:30:00 AM.
    EXPECT_EQ(date.Format(), u"5/4/2006 1:04:05 PM");
    EXPECT_EQ(COleDateTime(2006, 5, 4, 0, 0, 0).Format(), u"5/4/2006");
    EXPECT_EQ(COleDateTime(1899, 12, 30, 0, 30, 0).Format(), u"12:30:00 AM");
    COleDateTime bad;
    bad.SetDate(2023, 2, 30);
    EXPECT_EQ(bad.Format(u"%Y"), u"Invalid DateTime");
    // Null and invalid print differently: empty text for null, a message for invalid.
    bad.SetStatus(COleDateTime::null);
    EXPECT_EQ(bad.Format(u"%Y"), u"");
}

TEST(OleDateTimeTest, ParsesCommonForms)
{
    struct Case {
        const char16_t* text;
        bool ok;
        Fields fields;
    };
    // Slashed dates with the year last are read month first. A time alone falls on day zero, and
    // 12 am is hour 0. Among the rejected rows, 13:00 contradicts PM, 20060504 has no separators,
    // and the fourteen-digit year must fail instead of overflowing into a plausible one.
    const Case cases[] = {
        {u"2006-05-04 13:14:15", true, {2006, 5, 4, 13, 14, 15}},
        {u"2006:05:04 13:14:15", true, {2006, 5, 4, 13, 14, 15}},
        {u"2006-05-04T13:14", true, {2006, 5, 4, 13, 14, 0}},
        {u"  2006/5/4  ", true, {2006, 5, 4, 0, 0, 0}},
        {u"5/4/2006", true, {2006, 5, 4, 0, 0, 0}},
        {u"5/4/2006 1:14 PM", true, {2006, 5, 4, 13, 14, 0}},
        {u"5/4/2006 12:00:01 am", true, {2006, 5, 4, 0, 0, 1}},
        {u"13:14:15", true, {1899, 12, 30, 13, 14, 15}},
        {u"2024-02-29", true, {2024, 2, 29, 0, 0, 0}},
        {u"2023-02-30", false, {}},
        {u"2006-05-04 25:00", false, {}},
        {u"2006-05-04 junk", false, {}},
        {u"13:00 PM", false, {}},
        {u"", false, {}},
        {u"20060504", false, {}},
        {u"99999999999999-1-1", false, {}},
        {u"hello", false, {}},
    };
    for (const auto& c : cases) {
        // Starts out valid, so an invalid status afterwards must come from the failed parse.
        COleDateTime date(1.0);
        EXPECT_EQ(date.ParseDateTime(c.text), c.ok) << CString(c.text);
        if (c.ok)
            EXPECT_EQ(FieldsOf(date), c.fields) << CString(c.text);
        else
            EXPECT_EQ(date.GetStatus(), COleDateTime::invalid) << CString(c.text);
    }
    COleDateTime date;
    // The flag drops the time that was parsed. VAR_TIMEVALUEONLY below does the opposite and puts
    // the time on day zero.
    EXPECT_TRUE(date.ParseDateTime(u"2006-05-04 13:14:15", VAR_DATEVALUEONLY));
    EXPECT_EQ(FieldsOf(date), (Fields{2006, 5, 4, 0, 0, 0}));
    EXPECT_TRUE(date.ParseDateTime(u"2006-05-04 13:14:15", VAR_TIMEVALUEONLY));
    EXPECT_EQ(FieldsOf(date), (Fields{1899, 12, 30, 13, 14, 15}));
    EXPECT_FALSE(date.ParseDateTime(nullptr));
}
