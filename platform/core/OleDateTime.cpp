/*
 * Converts between calendar fields, OLE day counts and file time ticks, and adds, compares,
 * formats and parses the dates. Calendar work runs through DaysFromCivil and its inverse
 * CivilFromDays, which count days from 1970-01-01; OLE dates shift that count by kOleEpochDays,
 * and file times shift their ticks by kUnixEpochTicks. The field setters and the parser end in
 * SetDateTime, which checks the fields and sets value and status together, while the field getters
 * read back through ValidFields. Negative OLE dates do not run in time order, so sums, differences
 * and ordering go through Linear first. Time zone rules come from localtime_r and mktime.
 */
#include "platform/core/OleDateTime.h"

#include <sys/time.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <optional>
#include <string>

#include "platform/core/Unicode.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kMinDate = -657434.0;            // 100-01-01 00:00:00
constexpr double kMaxDate = 2958465.99998842592;  // 9999-12-31 23:59:59
constexpr long long kTicksPerSecond = 10000000;   // FILETIME units
constexpr long long kUnixEpochTicks = 116444736000000000LL; // 1970-01-01 in FILETIME units

// Days since 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long year, unsigned month, unsigned day)
{
    // January and February count as the last two months of the previous year, so a leap day falls
    // at the end of the counted year and needs no special case.
    year -= month <= 2;
    // Rounds down, so yearOfEra stays within 0-399 for negative years: -1 gives era -1 and
    // yearOfEra 399.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    // With months numbered from March as 0, (153 * m + 2) / 5 is the number of days before month
    // m: 0 for March, 31 for April, 61 for May.
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For 1899-12-30 the result is -25569.
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

struct Civil {
    long long year;
    int month;
    int day;
};

// Undoes DaysFromCivil over the same March-based eras: the day within the era gives the year, and
// what is left gives the month and day.
Civil CivilFromDays(long long days)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    // Takes out the leap days before dividing by 365, so the last day of a leap year does not
    // spill into the next one. The last day of an era, 146096, becomes 145999 and gives year 399.
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the calendar year that follows the counted one.
    const long long year = static_cast<long long>(yearOfEra) + era * 400 + (month <= 2);
    return {year, month, day};
}

const long long kOleEpochDays = DaysFromCivil(1899, 12, 30);

bool IsLeapYear(long long year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(long long year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(long long year, int month, int day)
{
    // The month is tested first because DaysInMonth uses it as an array index without a check.
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

bool IsValidTime(int hour, int minute, int second)
{
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

bool InRange(double dt)
{
    return !std::isnan(dt) && dt >= kMinDate && dt <= kMaxDate;
}

// The OLE date as a plain count of days, where later is always larger.
double Linear(DATE dt)
{
    if (dt >= 0)
        return dt;
    // Below zero the fraction still runs forwards from the whole day, so it is added back: -1.25
    // becomes -1 + 0.25 = -0.75. Values between -1 and 0 lie on day zero, so -0.25 and 0.25 both
    // give 0.25.
    const double whole = std::trunc(dt);
    return whole + (whole - dt);
}

DATE FromLinear(double linear)
{
    if (linear >= 0)
        return linear;
    // Floor rather than truncation finds the day: -0.75 lies on day -1 with 0.25 of it gone, which
    // is written as -1.25.
    const double whole = std::floor(linear);
    return whole - (linear - whole);
}

struct Fields {
    long long year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
    int dayOfWeek; // 0 = Sunday
    int dayOfYear; // 1 = January 1
};

// The broken-down time of a valid date, rounded to the nearest second.
Fields FieldsOf(DATE dt)
{
    long long days = static_cast<long long>(std::trunc(dt));
    long long seconds = std::llround(std::fabs(dt - std::trunc(dt)) * kSecondsPerDay);
    // Rounding can reach a full day: 1.999999 holds about 86399.9 seconds, which round to 86400
    // and become midnight of day 2. Adding a day is right for negative dates too, as their
    // fraction also counts forwards.
    if (seconds >= 86400) {
        seconds -= 86400;
        ++days;
    }
    const long long epochDays = kOleEpochDays + days;
    const Civil civil = CivilFromDays(epochDays);
    Fields f;
    f.year = civil.year;
    f.month = civil.month;
    f.day = civil.day;
    f.hour = static_cast<int>(seconds / 3600);
    f.minute = static_cast<int>(seconds / 60 % 60);
    f.second = static_cast<int>(seconds % 60);
    // The remainder lies between -6 and 6, so adding 11 keeps it positive. Day 0, a Thursday,
    // gives 11 % 7 = 4.
    f.dayOfWeek = static_cast<int>(((epochDays % 7) + 11) % 7);
    f.dayOfYear = static_cast<int>(epochDays - DaysFromCivil(civil.year, 1, 1) + 1);
    return f;
}

// Checks nothing, so the fields must already be in range, as SetDateTime ensures. Before day zero
// the time is subtracted: 1899-12-29 06:00 is -1 - 0.25 = -1.25.
DATE DateOf(long long year, int month, int day, int hour, int minute, int second)
{
    const double days = static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month),
                                                          static_cast<unsigned>(day)) - kOleEpochDays);
    const double time = (hour * 3600.0 + minute * 60.0 + second) / kSecondsPerDay;
    return days >= 0 ? days + time : days - time;
}

// A file time with its top bit set comes out negative, which the conversions below refuse.
long long TicksOf(const FILETIME& time)
{
    return static_cast<long long>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

// On null or negative ticks it returns false and leaves the target untouched.
bool SetTicks(LPFILETIME time, long long ticks)
{
    if (!time || ticks < 0)
        return false;
    time->dwLowDateTime = static_cast<DWORD>(static_cast<unsigned long long>(ticks) & 0xFFFFFFFFu);
    time->dwHighDateTime = static_cast<DWORD>(static_cast<unsigned long long>(ticks) >> 32);
    return true;
}

// Seconds since 1970 of broken-down time read as if it were UTC.
long long SecondsOfFields(const std::tm& tm)
{
    // For local fields, this result minus the true UTC seconds is the zone offset at that moment,
    // which FileTimeToLocalFileTime relies on.
    return DaysFromCivil(tm.tm_year + 1900LL, static_cast<unsigned>(tm.tm_mon + 1), static_cast<unsigned>(tm.tm_mday))
        * 86400LL + tm.tm_hour * 3600LL + tm.tm_min * 60LL + tm.tm_sec;
}

// Rounds down where plain division rounds towards zero. FloorDiv(-1, 86400) is -1, so the second
// before 1970 falls on the previous day with 86399 seconds gone.
long long FloorDiv(long long a, long long b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Broken-down time of seconds since 1970, read as UTC.
std::tm FieldsOfSeconds(long long seconds)
{
    const long long days = FloorDiv(seconds, 86400);
    const long long secondOfDay = seconds - days * 86400;
    const Civil civil = CivilFromDays(days);
    // tm_yday and tm_isdst stay 0, so a caller that passes the result to mktime has to set
    // tm_isdst itself.
    std::tm tm{};
    tm.tm_year = static_cast<int>(civil.year - 1900);
    tm.tm_mon = civil.month - 1;
    tm.tm_mday = civil.day;
    tm.tm_hour = static_cast<int>(secondOfDay / 3600);
    tm.tm_min = static_cast<int>(secondOfDay / 60 % 60);
    tm.tm_sec = static_cast<int>(secondOfDay % 60);
    tm.tm_wday = static_cast<int>(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday
    return tm;
}

void FillSystemTime(LPSYSTEMTIME out, const std::tm& tm, int milliseconds)
{
    out->wYear = static_cast<WORD>(tm.tm_year + 1900);
    out->wMonth = static_cast<WORD>(tm.tm_mon + 1);
    out->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    out->wDay = static_cast<WORD>(tm.tm_mday);
    out->wHour = static_cast<WORD>(tm.tm_hour);
    out->wMinute = static_cast<WORD>(tm.tm_min);
    out->wSecond = static_cast<WORD>(tm.tm_sec);
    out->wMilliseconds = static_cast<WORD>(milliseconds);
}

void CurrentSystemTime(LPSYSTEMTIME out, bool local)
{
    if (!out)
        return;
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm tm{};
    const std::time_t seconds = now.tv_sec;
    if (local)
        localtime_r(&seconds, &tm);
    else
        gmtime_r(&seconds, &tm);
    // Microseconds are cut to milliseconds, not rounded, which keeps the value within 0-999.
    FillSystemTime(out, tm, static_cast<int>(now.tv_usec / 1000));
}

// Reads an unsigned number of at most `maxDigits` digits; -1 when there is none.
int ReadNumber(std::u16string_view text, std::size_t& i, int maxDigits)
{
    int value = -1;
    int digits = 0;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && digits < maxDigits) {
        value = (value < 0 ? 0 : value * 10) + (text[i] - u'0');
        ++i;
        ++digits;
    }
    // A longer run of digits is refused, not split: "12345" with a limit of 4 gives -1, with i
    // already past four digits.
    if (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
        return -1;
    return value;
}

void SkipSpaces(std::u16string_view text, std::size_t& i)
{
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
}

// Wants the same separator twice and writes the outputs only on success. On failure i may have
// moved, so ParseDateTime puts it back before it tries a time.
bool ReadDate(std::u16string_view text, std::size_t& i, int& year, int& month, int& day)
{
    const std::size_t start = i;
    const int first = ReadNumber(text, i, 4);
    if (first < 0 || i >= text.size())
        return false;
    const char16_t separator = text[i];
    if (separator != u'-' && separator != u'/' && separator != u':')
        return false;
    ++i;
    const int second = ReadNumber(text, i, 2);
    if (second < 0 || i >= text.size() || text[i] != separator)
        return false;
    ++i;
    const int third = ReadNumber(text, i, 4);
    if (third < 0)
        return false;
    // The length covers all three numbers and both separators; "2006-5-4" just reaches 8. A time
    // such as "13:14:15" is as long but starts below 100, so it is refused here and left for
    // ReadTime.
    if (i - start >= 8 && first >= 100) { // year first
        year = first;
        month = second;
        day = third;
    } else if (separator == u'/' && third >= 100) { // month/day/year
        // "5/4/2006" arrives here because 5 is below 100. "5/4/06" is refused, since its year is
        // below 100.
        month = first;
        day = second;
        year = third;
    } else {
        return false;
    }
    return true;
}

// Checks the shape and leaves the range to SetDateTime, except that an hour with AM or PM must be
// 1-12. On failure the outputs may be partly written.
bool ReadTime(std::u16string_view text, std::size_t& i, int& hour, int& minute, int& second)
{
    hour = ReadNumber(text, i, 2);
    if (hour < 0 || i >= text.size() || text[i] != u':')
        return false;
    ++i;
    minute = ReadNumber(text, i, 2);
    if (minute < 0)
        return false;
    second = 0;
    if (i < text.size() && text[i] == u':') {
        ++i;
        second = ReadNumber(text, i, 2);
        if (second < 0)
            return false;
    }
    // Looks ahead with a copy, so i passes the spaces only when a marker really follows.
    std::size_t j = i;
    SkipSpaces(text, j);
    if (j + 1 < text.size() && (text[j + 1] == u'M' || text[j + 1] == u'm')) {
        const char16_t marker = text[j];
        const bool am = marker == u'A' || marker == u'a';
        const bool pm = marker == u'P' || marker == u'p';
        if (am || pm) {
            if (hour < 1 || hour > 12)
                return false;
            // 12 wraps to 0 first, so 12 AM gives 0, 12 PM gives 12 and 1 PM gives 13.
            hour = (hour % 12) + (pm ? 12 : 0);
            i = j + 2;
        }
    }
    return true;
}

// Rewrites the "%#" forms for wcsftime: numeric conversions take "-" instead, so "%#d" becomes
// "%-d", "%#c" and "%#x" are spelled out, and other conversions simply lose the "#".
std::wstring TranslateFormat(std::u16string_view format)
{
    std::u16string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != u'%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        // Copied as a pair, so the second character cannot start a conversion: in "%%#d" the "#d"
        // stays literal text.
        if (format[i + 1] != u'#') {
            out += format.substr(i, 2);
            ++i;
            continue;
        }
        if (i + 2 >= format.size())
            break;
        const char16_t conversion = format[i + 2];
        i += 2;
        if (conversion == u'c')
            out += u"%A, %B %-d, %Y, %X";
        else if (conversion == u'x')
            out += u"%A, %B %-d, %Y";
        else if (std::u16string_view(u"dHIjmMSUwWyY").find(conversion) != std::u16string_view::npos)
            out += std::u16string(u"%-") + conversion;
        else
            out += std::u16string(u"%") + conversion;
    }
    return Unicode::Utf16ToWide(out);
}

// The fields of a date whose status says valid and whose value is in range (m_dt is public,
// so it may have been set to anything).
std::optional<Fields> ValidFields(const COleDateTime& date)
{
    if (date.m_status != COleDateTime::valid || !InRange(date.m_dt))
        return std::nullopt;
    return FieldsOf(date.m_dt);
}

} // namespace

BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime)
{
    if (!systemTime || !fileTime)
        return FALSE;
    // wDayOfWeek is not read. The lower year limit keeps the ticks from going negative, and the
    // upper one keeps them within a signed 64-bit number.
    const SYSTEMTIME& st = *systemTime;
    if (st.wYear < 1601 || st.wYear > 30827 || !IsValidDate(st.wYear, st.wMonth, st.wDay)
        || !IsValidTime(st.wHour, st.wMinute, st.wSecond) || st.wMilliseconds > 999)
        return FALSE;
    const long long seconds = DaysFromCivil(st.wYear, st.wMonth, st.wDay) * 86400LL + st.wHour * 3600LL
        + st.wMinute * 60LL + st.wSecond;
    return SetTicks(fileTime, kUnixEpochTicks + seconds * kTicksPerSecond + st.wMilliseconds * 10000LL);
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime)
{
    if (!fileTime || !systemTime)
        return FALSE;
    const long long ticks = TicksOf(*fileTime);
    if (ticks < 0)
        return FALSE;
    const long long sinceEpoch = ticks - kUnixEpochTicks;
    // Rounding down keeps the remainder positive before 1970: one tick before the epoch gives
    // second -1 and 9999999 ticks, shown as 23:59:59 and 999 milliseconds.
    const long long seconds = FloorDiv(sinceEpoch, kTicksPerSecond);
    FillSystemTime(systemTime, FieldsOfSeconds(seconds), static_cast<int>((sinceEpoch - seconds * kTicksPerSecond) / 10000));
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* utc, LPFILETIME local)
{
    if (!utc || !local || TicksOf(*utc) < 0)
        return FALSE;
    const long long sinceEpoch = TicksOf(*utc) - kUnixEpochTicks;
    const long long seconds = FloorDiv(sinceEpoch, kTicksPerSecond);
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!localtime_r(&time, &tm))
        return FALSE;
    const long long localSeconds = SecondsOfFields(tm);
    // Adding the offset to the original ticks keeps the fraction of a second. Two hours ahead of
    // UTC adds 7200 * 10000000 ticks; a result before 1601 makes SetTicks fail.
    return SetTicks(local, TicksOf(*utc) + (localSeconds - seconds) * kTicksPerSecond);
}

BOOL LocalFileTimeToFileTime(const FILETIME* local, LPFILETIME utc)
{
    if (!local || !utc || TicksOf(*local) < 0)
        return FALSE;
    const long long sinceEpoch = TicksOf(*local) - kUnixEpochTicks;
    const long long seconds = FloorDiv(sinceEpoch, kTicksPerSecond);
    // The local ticks are split as if they were UTC just to get the fields, which mktime then
    // reads as local time.
    std::tm tm = FieldsOfSeconds(seconds);
    // Lets mktime decide whether daylight saving applies at that time.
    tm.tm_isdst = -1;
    tm.tm_wday = -1; // mktime sets it only when it succeeds
    const std::time_t time = mktime(&tm);
    // The return value alone cannot show failure, because -1 also means the second before 1970.
    if (tm.tm_wday < 0)
        return FALSE;
    return SetTicks(utc, TicksOf(*local) + (static_cast<long long>(time) - seconds) * kTicksPerSecond);
}

void GetLocalTime(LPSYSTEMTIME systemTime)
{
    CurrentSystemTime(systemTime, true);
}

void GetSystemTime(LPSYSTEMTIME systemTime)
{
    CurrentSystemTime(systemTime, false);
}

LONG CompareFileTime(const FILETIME* a, const FILETIME* b)
{
    if (!a || !b)
        return 0;
    // Compared as unsigned, so values that TicksOf would turn negative sort last.
    const auto x = (static_cast<unsigned long long>(a->dwHighDateTime) << 32) | a->dwLowDateTime;
    const auto y = (static_cast<unsigned long long>(b->dwHighDateTime) << 32) | b->dwLowDateTime;
    return x < y ? -1 : (x > y ? 1 : 0);
}

// ---- COleDateTimeSpan

COleDateTimeSpan::COleDateTimeSpan(LONG days, int hours, int minutes, int seconds)
{
    SetDateTimeSpan(days, hours, minutes, seconds);
}

void COleDateTimeSpan::SetDateTimeSpan(LONG days, int hours, int minutes, int seconds)
{
    // The parts need not be in range: 36 hours and 1 day 12 hours both give 1.5. The 3600.0 moves
    // the product out of int arithmetic, so large hour counts do not overflow.
    m_span = days + (hours * 3600.0 + minutes * 60.0 + seconds) / kSecondsPerDay;
    m_status = valid;
}

// The getters share this rounding so that a binary fraction cannot cost them a unit. If 80 minutes
// come back as slightly under 4800 seconds, rounding first still gives 1 hour and 20 minutes, not
// 19.
long long COleDateTimeSpan::RoundedSeconds() const
{
    const double seconds = m_span * kSecondsPerDay;
    // llround has no usable result beyond the 64-bit range, so NaN and huge spans count as 0.
    if (std::isnan(seconds) || std::fabs(seconds) > 9e18)
        return 0;
    return std::llround(seconds);
}

double COleDateTimeSpan::GetTotalDays() const
{
    return static_cast<double>(RoundedSeconds() / 86400);
}

double COleDateTimeSpan::GetTotalHours() const
{
    return static_cast<double>(RoundedSeconds() / 3600);
}

double COleDateTimeSpan::GetTotalMinutes() const
{
    return static_cast<double>(RoundedSeconds() / 60);
}

double COleDateTimeSpan::GetTotalSeconds() const
{
    return static_cast<double>(RoundedSeconds());
}

LONG COleDateTimeSpan::GetDays() const
{
    return static_cast<LONG>(RoundedSeconds() / 86400);
}

LONG COleDateTimeSpan::GetHours() const
{
    // The remainder keeps the sign: -1.5 days are -129600 seconds or -36 hours, which gives -12
    // here and -1 from GetDays.
    return static_cast<LONG>(RoundedSeconds() / 3600 % 24);
}

LONG COleDateTimeSpan::GetMinutes() const
{
    return static_cast<LONG>(RoundedSeconds() / 60 % 60);
}

LONG COleDateTimeSpan::GetSeconds() const
{
    return static_cast<LONG>(RoundedSeconds() % 60);
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan result(m_span + other.m_span);
    // Invalid outweighs null, and null outweighs valid. The sum is stored whatever the status.
    if (m_status == invalid || other.m_status == invalid)
        result.m_status = invalid;
    else if (m_status == null || other.m_status == null)
        result.m_status = null;
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const
{
    return *this + (-other);
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan result(-m_span);
    result.m_status = m_status;
    return result;
}

// ---- COleDateTime

COleDateTime::COleDateTime(DATE value) : m_dt(value), m_status(InRange(value) ? valid : invalid) {}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime::COleDateTime(const SYSTEMTIME& st)
{
    // Milliseconds and the day of the week are ignored.
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

COleDateTime::COleDateTime(const FILETIME& fileTime)
{
    FILETIME local;
    SYSTEMTIME st;
    // The detour through SYSTEMTIME cuts off the fraction of a second. A year above 9999 converts
    // but is then refused by SetDateTime.
    if (FileTimeToLocalFileTime(&fileTime, &local) && FileTimeToSystemTime(&local, &st))
        *this = COleDateTime(st);
    else
        m_status = invalid;
}

COleDateTime::COleDateTime(std::time_t time)
{
    std::tm tm{};
    if (localtime_r(&time, &tm))
        SetDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    else
        m_status = invalid;
}

COleDateTime COleDateTime::GetCurrentTime()
{
    return COleDateTime(std::time(nullptr));
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    if (year < 100 || year > 9999 || !IsValidDate(year, month, day) || !IsValidTime(hour, minute, second)) {
        // The old value is given up as well, so a refused date reads as 0.0 with an invalid
        // status.
        m_dt = 0.0;
        m_status = invalid;
        return 1;
    }
    m_dt = DateOf(year, month, day, hour, minute, second);
    m_status = valid;
    return 0;
}

int COleDateTime::SetDate(int year, int month, int day)
{
    // The time held before is replaced by midnight, not kept.
    return SetDateTime(year, month, day, 0, 0, 0);
}

int COleDateTime::SetTime(int hour, int minute, int second)
{
    // On day zero the value is the fraction alone, so 06:00 is 0.25. The date held before is lost.
    return SetDateTime(1899, 12, 30, hour, minute, second);
}

int COleDateTime::GetYear() const
{
    const auto f = ValidFields(*this);
    return f ? static_cast<int>(f->year) : -1;
}

int COleDateTime::GetMonth() const
{
    const auto f = ValidFields(*this);
    return f ? f->month : -1;
}

int COleDateTime::GetDay() const
{
    const auto f = ValidFields(*this);
    return f ? f->day : -1;
}

int COleDateTime::GetHour() const
{
    const auto f = ValidFields(*this);
    return f ? f->hour : -1;
}

int COleDateTime::GetMinute() const
{
    const auto f = ValidFields(*this);
    return f ? f->minute : -1;
}

int COleDateTime::GetSecond() const
{
    const auto f = ValidFields(*this);
    return f ? f->second : -1;
}

int COleDateTime::GetDayOfWeek() const
{
    const auto f = ValidFields(*this);
    return f ? f->dayOfWeek + 1 : -1;
}

int COleDateTime::GetDayOfYear() const
{
    const auto f = ValidFields(*this);
    return f ? f->dayOfYear : -1;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    const auto fields = ValidFields(*this);
    // st keeps its old contents when there is no valid date.
    if (!fields)
        return false;
    const Fields& f = *fields;
    st.wYear = static_cast<WORD>(f.year);
    st.wMonth = static_cast<WORD>(f.month);
    st.wDayOfWeek = static_cast<WORD>(f.dayOfWeek);
    st.wDay = static_cast<WORD>(f.day);
    st.wHour = static_cast<WORD>(f.hour);
    st.wMinute = static_cast<WORD>(f.minute);
    st.wSecond = static_cast<WORD>(f.second);
    st.wMilliseconds = 0;
    return true;
}

CString COleDateTime::Format(LPCTSTR format) const
{
    if (m_status == null)
        return CString();
    if (m_status != valid || !InRange(m_dt))
        return CString(u"Invalid DateTime");
    if (!format || !*format)
        return CString();
    const Fields f = FieldsOf(m_dt);
    std::tm tm{};
    tm.tm_year = static_cast<int>(f.year - 1900);
    tm.tm_mon = f.month - 1;
    tm.tm_mday = f.day;
    tm.tm_hour = f.hour;
    tm.tm_min = f.minute;
    tm.tm_sec = f.second;
    tm.tm_wday = f.dayOfWeek;
    tm.tm_yday = f.dayOfYear - 1;
    tm.tm_isdst = -1;
    // mktime may shift the fields it is given, for instance a time skipped by a daylight saving
    // change. It works on a copy, and only the zone details come back.
    std::tm zone = tm;
    if (mktime(&zone) != static_cast<std::time_t>(-1)) {
        tm.tm_isdst = zone.tm_isdst;
        tm.tm_gmtoff = zone.tm_gmtoff;
        tm.tm_zone = zone.tm_zone;
    }
    const std::wstring wideFormat = TranslateFormat(format);
    // An empty result is legitimate, so grow the buffer a few times before settling for it.
    for (std::size_t size = 256; size <= 65536; size *= 4) {
        std::wstring buffer(size, L'\0');
        const std::size_t written = wcsftime(buffer.data(), buffer.size(), wideFormat.c_str(), &tm);
        // A result of 0 means either too small a buffer or an empty text, so it is accepted only
        // at the largest size.
        if (written > 0 || size == 65536) {
            buffer.resize(written);
            return CString(Unicode::WideToUtf16(buffer));
        }
    }
    return CString();
}

CString COleDateTime::Format(UINT formatId) const
{
    CString format;
    format.LoadString(formatId);
    return Format(format);
}

CString COleDateTime::Format() const
{
    if (m_status == null)
        return CString();
    if (m_status != valid || !InRange(m_dt))
        return CString(u"Invalid DateTime");
    const Fields f = FieldsOf(m_dt);
    // Day zero marks a time without a date. 0.25 gives "6:00:00 AM" and 1.5 gives "12/31/1899
    // 12:00:00 PM", while 0.0 shows its date so that the text is not empty.
    const bool dayZero = f.year == 1899 && f.month == 12 && f.day == 30;
    const bool midnight = f.hour == 0 && f.minute == 0 && f.second == 0;
    CString text;
    if (!dayZero || midnight)
        text.Format(u"%d/%d/%lld", f.month, f.day, f.year);
    if (!midnight) {
        if (!text.IsEmpty())
            text += u' ';
        const int hour12 = f.hour % 12 == 0 ? 12 : f.hour % 12;
        text.AppendFormat(u"%d:%02d:%02d %s", hour12, f.minute, f.second, f.hour < 12 ? u"AM" : u"PM");
    }
    return text;
}

bool COleDateTime::ParseDateTime(LPCTSTR input, DWORD flags)
{
    // Set up front, so each early return leaves an invalid date.
    m_dt = 0.0;
    m_status = invalid;
    if (!input)
        return false;
    const std::u16string_view text(input);
    std::size_t i = 0;
    SkipSpaces(text, i);
    // Day zero and midnight stand in for whichever part the text leaves out.
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
    const std::size_t start = i;
    const bool haveDate = ReadDate(text, i, year, month, day);
    if (!haveDate)
        i = start;
    if (haveDate && i < text.size() && (text[i] == u'T' || text[i] == u' ' || text[i] == u'\t')) {
        // i moves only when the time reads well. Otherwise it stays on the separator, and the
        // leftover text fails the end check below, so half-read fields are never used.
        std::size_t j = i + 1;
        SkipSpaces(text, j);
        if (j < text.size() && ReadTime(text, j, hour, minute, second))
            i = j;
    } else if (!haveDate && !ReadTime(text, i, hour, minute, second)) {
        return false;
    }
    SkipSpaces(text, i);
    if (i != text.size())
        return false;
    // The flags act after parsing, so the dropped part must still have the right shape, though its
    // range no longer matters. Both flags together give day zero at midnight.
    if (flags & VAR_DATEVALUEONLY)
        hour = minute = second = 0;
    if (flags & VAR_TIMEVALUEONLY) {
        year = 1899;
        month = 12;
        day = 30;
    }
    return SetDateTime(year, month, day, hour, minute, second) == 0;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime result;
    if (m_status == invalid || span.m_status == COleDateTimeSpan::invalid) {
        result.m_status = invalid;
    } else if (m_status == null || span.m_status == COleDateTimeSpan::null) {
        result.m_status = null;
    } else {
        // Adding 0.5 to -1.25 directly would give -0.75, a time on the wrong day. Through Linear
        // it is -0.75 + 0.5 = -0.25, which becomes -1.75, 18:00 on the same day. A result out of
        // range is stored but marked invalid.
        result.m_dt = FromLinear(Linear(m_dt) + span.m_span);
        result.m_status = InRange(result.m_dt) ? valid : invalid;
    }
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    return *this + (-span);
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const
{
    // From -1.25 to 0.25 is 0.25 - (-0.75) = 1 day, where plain subtraction would give 1.5.
    COleDateTimeSpan span(Linear(m_dt) - Linear(other.m_dt));
    if (m_status == invalid || other.m_status == invalid)
        span.m_status = COleDateTimeSpan::invalid;
    else if (m_status == null || other.m_status == null)
        span.m_status = COleDateTimeSpan::null;
    return span;
}

std::partial_ordering operator<=>(const COleDateTime& a, const COleDateTime& b)
{
    // -1.75 is later than -1.25 although the number is smaller. Status plays no part, and NaN
    // compares as unordered.
    return Linear(a.m_dt) <=> Linear(b.m_dt);
}
