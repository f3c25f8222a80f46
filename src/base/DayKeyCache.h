#pragma once
// DayKeyCache: a date's calendar day as one number (year * 10000 + month * 100 + day), -1 for a
// date that has none. Breaking a date into its fields is most of the cost of filing many items by
// day; the photos of a day mostly follow each other, so a date well inside the last day broken
// down takes that day's number without a breakdown of its own. A second's margin at either end
// of the day keeps the breakdown's rounding from mattering, and dates before the calendar's zero
// day, whose fraction counts backwards, are always broken down.
#include "platform/core/OleDateTime.h"

class DayKeyCache {
public:
    int KeyOf(const COleDateTime& date)
    {
        if (date.GetStatus() != COleDateTime::valid)
            return -1;
        const double value = static_cast<double>(date);
        if (m_midnight >= 0.0 && value >= m_midnight + Margin && value <= m_midnight + 1.0 - Margin)
            return m_key;
        SYSTEMTIME fields{};
        if (!date.GetAsSystemTime(fields))
            return -1;
        m_key = fields.wYear * 10000 + fields.wMonth * 100 + fields.wDay;
        const COleDateTime midnight(fields.wYear, fields.wMonth, fields.wDay, 0, 0, 0);
        m_midnight = midnight.GetStatus() == COleDateTime::valid ? static_cast<double>(midnight) : -1.0;
        return m_key;
    }

private:
    static constexpr double Margin = 1.0 / 86400.0;
    double m_midnight = -1.0;
    int m_key = -1;
};
