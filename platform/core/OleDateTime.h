#pragma once
// Dates and times: COleDateTime (local wall-clock time as days since 1899-12-30),
// COleDateTimeSpan, and the SYSTEMTIME and FILETIME forms with their conversions.
#include <compare>
#include <ctime>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

using DATE = double;

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek; // 0 = Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

// 100-nanosecond intervals since 1601-01-01 00:00 UTC (or local time, for a local file time).
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
using LPFILETIME = FILETIME*;

// FALSE for fields out of range (years 1601-30827) or times that cannot be represented.
BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime);
BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
// Between UTC and local file times, with the time zone rules in force on that date.
BOOL FileTimeToLocalFileTime(const FILETIME* utc, LPFILETIME local);
BOOL LocalFileTimeToFileTime(const FILETIME* local, LPFILETIME utc);
void GetLocalTime(LPSYSTEMTIME systemTime);
void GetSystemTime(LPSYSTEMTIME systemTime);
// -1, 0 or 1.
LONG CompareFileTime(const FILETIME* a, const FILETIME* b);

// Flags of COleDateTime::ParseDateTime.
#define VAR_TIMEVALUEONLY 0x00000001u
#define VAR_DATEVALUEONLY 0x00000002u

// A length of time in days (fractions are the time of day).
class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    COleDateTimeSpan(double days) : m_span(days) {}
    COleDateTimeSpan(LONG days, int hours, int minutes, int seconds);

    void SetDateTimeSpan(LONG days, int hours, int minutes, int seconds);
    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }

    // Whole units, counted to the nearest second and truncated towards zero.
    double GetTotalDays() const;
    double GetTotalHours() const;
    double GetTotalMinutes() const;
    double GetTotalSeconds() const;
    // The parts: days, then hours (0-23), minutes and seconds (0-59), all with the span's sign.
    LONG GetDays() const;
    LONG GetHours() const;
    LONG GetMinutes() const;
    LONG GetSeconds() const;

    operator double() const { return m_span; }

    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-() const;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& other) { return *this = *this + other; }
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& other) { return *this = *this - other; }
    friend bool operator==(const COleDateTimeSpan& a, const COleDateTimeSpan& b)
    {
        return a.m_status == b.m_status && a.m_span == b.m_span;
    }
    friend std::partial_ordering operator<=>(const COleDateTimeSpan& a, const COleDateTimeSpan& b)
    {
        return a.m_span <=> b.m_span;
    }

    double m_span = 0.0;
    DateTimeSpanStatus m_status = valid;

private:
    long long RoundedSeconds() const;
};

// A local date and time from 100-01-01 to 9999-12-31, to the second. Before 1899-12-30 the
// whole part counts days backwards while the fraction still counts the time of day forwards
// (-1.25 is 1899-12-29 06:00).
class COleDateTime {
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    COleDateTime(DATE value);
    COleDateTime(int year, int month, int day, int hour, int minute, int second);
    COleDateTime(const SYSTEMTIME& systemTime);
    // From a UTC file time, shown as local time.
    COleDateTime(const FILETIME& fileTime);
    // From seconds since 1970 (UTC), shown as local time.
    COleDateTime(std::time_t time);

    static COleDateTime GetCurrentTime();

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // 0 when set; otherwise 1 and the status invalid (impossible dates, years outside 100-9999).
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day);
    int SetTime(int hour, int minute, int second);

    // Each gives -1 for a date that is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday
    int GetDayOfYear() const; // 1 = January 1

    bool GetAsSystemTime(SYSTEMTIME& systemTime) const;

    // strftime-style; "#" drops leading zeros from numbers, and "%#c" and "%#x" are the long forms.
    CString Format(LPCTSTR format) const;
    CString Format(UINT formatId) const;
    // "M/D/YYYY h:mm:ss AM", leaving out the date part at day zero and the time at midnight.
    CString Format() const;

    // Reads "2006-05-04 13:14:15", "2006:05:04 13:14:15", "2006-05-04T13:14", "5/4/2006",
    // "5/4/2006 1:14 PM", or a time alone; false and an invalid status for anything else.
    bool ParseDateTime(LPCTSTR text, DWORD flags = 0);

    operator DATE() const { return m_dt; }
    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }
    COleDateTimeSpan operator-(const COleDateTime& other) const;

    friend bool operator==(const COleDateTime& a, const COleDateTime& b)
    {
        return a.m_status == b.m_status && a.m_dt == b.m_dt;
    }
    friend std::partial_ordering operator<=>(const COleDateTime& a, const COleDateTime& b);

    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;
};
