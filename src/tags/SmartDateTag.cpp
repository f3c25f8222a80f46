/*
 * Tests an item's dates against one range per category, for the categories switched on. The
 * setters fill two sources, a fixed range and a relative period, and a flag picks one;
 * UpdateEffectiveRange turns the choice into the range that Matches reads. A change to a source,
 * the flag or the reference day therefore has to be followed by that call, as the setters here do.
 * Periods count back from a reference day taken at construction, so they don't move while the
 * object lives. The reference day and the enabled switches are not part of the date record.
 */
#include "src/tags/SmartDateTag.h"

#include "outside/common/SerializeSchema.h"
#include "src/base/MonthDay.h"
#include "src/document/Hint.h"
#include "src/items/AlbumItem.h"

IMPLEMENT_SERIAL(SmartDateTag, SmartTag, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr UINT DateRangeSchema = 1;
constexpr UINT DateTagSchema = 1;
constexpr int EarliestYear = 1970;
// The order in which every group of four is stored and tested.
constexpr std::array<int, 4> RecordOrder = {Taken, Created, Modified, Added};

bool IsValid(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid;
}

bool IsCategory(int category)
{
    return category >= 0 && category <= 3;
}

// A date that is not valid passes through unchanged, because it has no year, month or day to
// rebuild from; DateRange::Contains then skips that end.
COleDateTime DayAt(const COleDateTime& date, int hour, int minute, int second)
{
    if (date.GetStatus() != COleDateTime::valid)
        return date;
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), hour, minute, second);
}

COleDateTime Today()
{
    return DayAt(COleDateTime::GetCurrentTime(), 0, 0, 0);
}

int DaysInMonth(int year, int month)
{
    MonthDay month_day;
    month_day.SetMonth(year, month);
    return month_day.GetDayCount();
}

} // namespace

// m_to copies m_from, which works because m_from is declared first; both ends hold the same
// instant, not two readings of the clock.
DateRange::DateRange() : m_from(COleDateTime::GetCurrentTime()), m_to(m_from) {}

DateRange::DateRange(const COleDateTime& from, const COleDateTime& to) : m_from(from), m_to(to)
{
    Normalize();
}

void DateRange::Copy(const DateRange& other)
{
    m_from = other.m_from;
    m_to = other.m_to;
}

void DateRange::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, DateRangeSchema);
    if (ar.IsStoring())
        ar << m_from << m_to;
    else
        ar >> m_from >> m_to;
}

BOOL DateRange::Contains(const COleDateTime& date) const
{
    const bool before = IsValid(date) && IsValid(m_from) && date < m_from;
    const bool after = IsValid(date) && IsValid(m_to) && date > m_to;
    return before || after ? FALSE : TRUE;
}

void DateRange::Normalize()
{
    if (m_from > m_to)
        std::swap(m_from, m_to);
}

// With the defaults of flag 0 and 14 days, a tag made on 20 March tests 6 March 00:00:00 to 20
// March 23:59:59 for each category, while the fixed ranges start as that one midnight.
SmartDateTag::SmartDateTag() : m_referenceDay(Today())
{
    for (int category = 0; category < 4; ++category) {
        m_userRanges[category] = DateRange(m_referenceDay, m_referenceDay);
        UpdateEffectiveRange(category);
    }
}

// The time of day is dropped first, since periods are counted from midnight. Fixed ranges keep
// their dates; period ranges shift with the new day.
void SmartDateTag::SetReferenceDay(const COleDateTime& day)
{
    m_referenceDay = DayAt(day, 0, 0, 0);
    for (int category = 0; category < 4; ++category)
        UpdateEffectiveRange(category);
}

// The record holds four blocks: periods, fixed ranges, flags, effective ranges. Inside a block the
// categories follow RecordOrder, that is indices 0, 2, 3, 1, so loops over 0..3 would exchange the
// values of different categories.
void SmartDateTag::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, DateTagSchema);
    SerializeTag(ar);
    if (ar.IsStoring()) {
        for (int category : RecordOrder)
            ar << m_periods[category].unit << m_periods[category].count;
        for (int category : RecordOrder)
            m_userRanges[category].Serialize(ar);
        for (int category : RecordOrder)
            ar << m_useRange[category];
        for (int category : RecordOrder)
            m_effectiveRanges[category].Serialize(ar);
        return;
    }
    for (int category : RecordOrder)
        ar >> m_periods[category].unit >> m_periods[category].count;
    for (int category : RecordOrder)
        m_userRanges[category].Serialize(ar);
    for (int category : RecordOrder)
        ar >> m_useRange[category];
    // Read to move the archive past them; the loop below replaces them with ranges built from this
    // object's own reference day.
    for (int category : RecordOrder)
        m_effectiveRanges[category].Serialize(ar);
    // The switches are not in the blocks read above, so the tag is empty after a load and Matches
    // accepts everything until SetEnabled is called.
    m_enabled = {};
    for (int category : {Created, Modified, Added, Taken})
        UpdateEffectiveRange(category);
}

// Enabled categories are combined with AND: one date outside its range rejects the item. The empty
// test comes first, so a tag with nothing enabled accepts even a null item.
BOOL SmartDateTag::Matches(AlbumItem* item)
{
    if (IsEmpty())
        return TRUE;
    const AlbumItemStatus* status = item ? item->GetStatus() : nullptr;
    if (!status)
        return FALSE;
    for (int category : RecordOrder) {
        if (m_enabled[category] && !m_effectiveRanges[category].Contains(status->GetLocalDate(category)))
            return FALSE;
    }
    return TRUE;
}

BOOL SmartDateTag::IsAffectedByHint(int hintId)
{
    return IsHintInList(hintId, {HintItemRefreshStatus, HintItemDates, HintItemRevert, HintItemRefreshPath,
                                 HintItemMoveFile, HintDateTag});
}

BOOL SmartDateTag::IsEmpty()
{
    for (BOOL enabled : m_enabled) {
        if (enabled)
            return FALSE;
    }
    return TRUE;
}

void SmartDateTag::SetPeriod(int category, int unit, int count)
{
    if (!IsCategory(category))
        return;
    m_periods[category] = {unit, count};
    UpdateEffectiveRange(category);
}

// The range is kept whatever the flag says, but it is tested only while the flag is 1. Given 5 May
// 18:00 and 2 May 09:00, it becomes 2 May 00:00:00 to 5 May 23:59:59.
void SmartDateTag::SetRange(int category, const DateRange& range)
{
    if (!IsCategory(category))
        return;
    // Ordered first, so that the earlier day starts at midnight and the later one ends at
    // 23:59:59 whichever way round the caller gave them.
    DateRange ordered;
    ordered.Copy(range);
    ordered.Normalize();
    m_userRanges[category] = DateRange(DayAt(ordered.GetFrom(), 0, 0, 0), DayAt(ordered.GetTo(), 23, 59, 59));
    UpdateEffectiveRange(category);
}

void SmartDateTag::SetUseRange(int category, int flag)
{
    if (!IsCategory(category))
        return;
    m_useRange[category] = flag;
    UpdateEffectiveRange(category);
}

BOOL SmartDateTag::SetEnabled(int category, BOOL enabled)
{
    if (!IsCategory(category))
        return FALSE;
    // No range update is needed: effective ranges are kept current for disabled categories too.
    m_enabled[category] = enabled;
    return TRUE;
}

// For a category outside 0..3 both outputs keep the caller's values.
void SmartDateTag::GetPeriod(int category, int& unit, int& count) const
{
    if (!IsCategory(category))
        return;
    unit = m_periods[category].unit;
    count = m_periods[category].count;
}

void SmartDateTag::GetRange(int category, DateRange& range) const
{
    if (IsCategory(category))
        range.Copy(m_userRanges[category]);
}

int SmartDateTag::GetUseRange(int category) const
{
    return IsCategory(category) ? m_useRange[category] : 0;
}

BOOL SmartDateTag::IsEnabled(int category) const
{
    return IsCategory(category) ? m_enabled[category] : FALSE;
}

DateRange SmartDateTag::GetEffectiveRange(int category) const
{
    // An unknown category gets this default, whose two ends are the current time.
    DateRange range;
    if (IsCategory(category))
        range.Copy(m_effectiveRanges[category]);
    return range;
}

void SmartDateTag::UpdateEffectiveRange(int category)
{
    if (!IsCategory(category))
        return;
    // Just the value 1 selects the fixed range; any other flag value falls through to the period.
    if (m_useRange[category] == 1) {
        m_effectiveRanges[category].Copy(m_userRanges[category]);
        return;
    }
    const Period& period = m_periods[category];
    m_effectiveRanges[category] =
        DateRange(RelativeStartDate(period.unit, period.count), DayAt(m_referenceDay, 23, 59, 59));
}

// Gives midnight of the day lying count units before the reference day, no earlier than 1970. A
// unit outside the four known ones leaves the reference day itself.
COleDateTime SmartDateTag::RelativeStartDate(int unit, int count) const
{
    const COleDateTime& reference = m_referenceDay;
    int year = reference.GetYear();
    int month = reference.GetMonth();
    int day = reference.GetDay();
    if (unit == PeriodDays || unit == PeriodWeeks) {
        // Weeks are multiplied in 64 bits, as 7 * count can overflow an int; the limit below also
        // keeps the cast to LONG exact.
        const long long days = unit == PeriodDays ? count : 7LL * count;
        COleDateTime start;
        if (days >= -3000000 && days <= 3000000)
            start = reference - COleDateTimeSpan(static_cast<LONG>(days), 0, 0, 0);
        else
            start.SetStatus(COleDateTime::invalid);
        // A start before 1970 keeps its month and day: 10 May 1965 becomes 10 May 1970. Without a
        // valid start the result is 1 January 1970.
        if (start.GetStatus() != COleDateTime::valid || start.GetYear() < EarliestYear) {
            year = EarliestYear;
            month = start.GetStatus() == COleDateTime::valid ? start.GetMonth() : 1;
            day = start.GetStatus() == COleDateTime::valid ? start.GetDay() : 1;
        } else {
            year = start.GetYear();
            month = start.GetMonth();
            day = start.GetDay();
        }
        // Changing the year can remove a day: 29 February 1968 moved to 1970 becomes the 28th.
        if (day > DaysInMonth(year, month))
            day = DaysInMonth(year, month);
        return COleDateTime(year, month, day, 0, 0, 0);
    }
    if (unit == PeriodMonths) {
        // Whole years come off first, then the remaining months, borrowing a year when they reach
        // January or beyond. From February 2024, 14 months give q = 1 and r = 2; 2 is not below 2,
        // so the result is December 2022.
        const int q = count / 12;
        const int r = count - 12 * q;
        year -= q;
        if (r < month) {
            month -= r;
        } else {
            year -= 1;
            month = month - r + 12;
        }
        if (year < EarliestYear) {
            year = EarliestYear;
            month = 1;
        }
    } else if (unit == PeriodYears) {
        // Subtracted in 64 bits, so that an extreme count cannot overflow before the limit
        // applies.
        year = static_cast<int>(std::max<long long>(static_cast<long long>(year) - count, EarliestYear));
    }
    if (month < 1 || month > 12)
        month = reference.GetMonth();
    // Shortens the day to the target month: one month back from 31 March 2023 is 28 February 2023.
    const int length = DaysInMonth(year, month);
    return COleDateTime(year, month, day > length ? length : day, 0, 0, 0);
}

SmartDateTag* FindSmartDateTag()
{
    return FindSmartTagOfClass<SmartDateTag>();
}
