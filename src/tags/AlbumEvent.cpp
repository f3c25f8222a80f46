/*
 * Works out on which days a dated event falls and keeps the album's reference-counted list of such
 * events. No occurrence is stored: each one is derived from the start date by comparing whole days
 * and the years, months or days elapsed. The list holds one reference for each entry and reorders
 * itself, by address for removal and by date for the calendar walk, so positions do not last
 * between calls. Loading accepts older event records, and a loaded list ends as the owner of the
 * events in it.
 */
#include "src/tags/AlbumEvent.h"

#include "outside/common/SerializeSchema.h"
#include "src/document/AlbumSorts.h"
#include "src/settings/DefaultLists.h"
#include "src/tags/AlbumRecordHost.h"
#include "src/base/MonthDay.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(AlbumEvent, CObject, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_SERIAL(AlbumEvents, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// Schema 2 records carry an extra int and the user flag; schema 3 has no such int and adds the
// locale. A new field needs a higher number here and its own branch in AlbumEvent::Serialize, or
// older records would be read out of step.
constexpr UINT EventSchema = 3;
constexpr UINT EventsSchema = 1;

bool IsValid(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid;
}

// Drops the time of day so that dates can be compared as days: 14 May 18:30 becomes 14 May 00:00.
// The date must be valid.
COleDateTime DayOf(const COleDateTime& date)
{
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
}

int DaysInMonth(int year, int month)
{
    MonthDay grid;
    grid.SetMonth(year, month);
    return grid.GetDayCount();
}

int MondayWeekday(const COleDateTime& date)
{
    return GetMondayBasedWeekday(date.GetDayOfWeek());
}

} // namespace

BOOL AlbumEvent::Init(AlbumEvents* owner, const CString& name, const COleDateTime& date, int frequency, BOOL repeat,
                      BOOL literal, int duration, BOOL forever, int locale)
{
    // Nothing from an earlier use remains except the user flag, which has to be set separately
    // with SetUser.
    Reset();
    m_locale = locale;
    m_owner = owner;
    m_name = name;
    // An invalid date has no usable day parts, so it is kept as it is, and OccursOn then answers
    // FALSE for every day.
    m_date = IsValid(date) ? DayOf(date) : date;
    m_frequency = frequency;
    m_repeat = repeat;
    m_literal = literal;
    m_duration = duration <= 0 ? 1 : duration;
    m_forever = frequency == Daily ? FALSE : forever;
    return TRUE;
}

void AlbumEvent::Reset()
{
    m_owner = nullptr;
    m_name.Empty();
    m_date = InvalidDate();
    m_frequency = Yearly;
    m_repeat = FALSE;
    m_literal = TRUE;
    m_duration = 0;
    m_forever = FALSE;
    m_locale = 1;
}

// Expects a day after the start and, for a yearly event, in the start month; elapsed is in years
// or months as the caller counts them. A literal event keeps its day number, any other keeps its
// weekday and its place in the month.
BOOL AlbumEvent::OccursInMonth(const COleDateTime& day, int elapsed) const
{
    if (!WithinDuration(elapsed))
        return FALSE;
    const int startDay = m_date.GetDay();
    const int dayCount = DaysInMonth(day.GetYear(), day.GetMonth());
    // The day number is capped at the month's length: an event of the 31st falls on 30 April, and
    // on 28 February in a common year.
    if (m_literal)
        return day.GetDay() == std::min(startDay, dayCount) ? TRUE : FALSE;
    const int weekday = MondayWeekday(m_date);
    if (MondayWeekday(day) != weekday)
        return FALSE;
    // A start in the last seven days of its month stands for the last such weekday, be it the
    // fourth or the fifth. The 25th of a 31-day month gives 32 > 31, so in a 30-day month only
    // days 24 to 30 can match.
    if (startDay + 7 > DaysInMonth(m_date.GetYear(), m_date.GetMonth()))
        return day.GetDay() + 7 > dayCount ? TRUE : FALSE;
    // Days 1 to 7 give index 0 and days 8 to 14 index 1, so a start on the 10th looks for the
    // second such weekday.
    MonthDay grid;
    grid.SetMonth(day.GetYear(), day.GetMonth());
    return day.GetDay() == grid.GetNthWeekdayDay((startDay - 1) / 7, weekday) ? TRUE : FALSE;
}

BOOL AlbumEvent::OccursOn(const COleDateTime& when) const
{
    if (!IsValid(when) || !IsValid(m_date))
        return FALSE;
    const COleDateTime day = DayOf(when);
    // The start day is accepted before the repetition rule is looked at, so an event without
    // repetition still occurs once.
    if (day == m_date)
        return TRUE;
    if (!m_repeat || m_duration < 1 || day < m_date)
        return FALSE;
    switch (m_frequency) {
    case Yearly:
        if (day.GetMonth() != m_date.GetMonth())
            return FALSE;
        return OccursInMonth(day, day.GetYear() - m_date.GetYear());
    case Monthly:
        // Counting months across years needs no special case at New Year: November 2023 to
        // February 2024 is 24290 - 24287 = 3.
        return OccursInMonth(day, (day.GetYear() * 12 + day.GetMonth()) - (m_date.GetYear() * 12 + m_date.GetMonth()));
    case Daily: {
        if (m_forever)
            return TRUE;
        // The difference is a floating-point day count, so it is rounded before the test. The
        // limit is inclusive: a duration of 1 covers the start day and the day after it.
        const double days = std::round((day - m_date).GetTotalDays());
        return days <= m_duration ? TRUE : FALSE;
    }
    default:
        return FALSE;
    }
}

// Needs the name and the user flag already read. The first default event with exactly the same
// name gives its locale, and the host is told that loading changed the data; without a match the
// locale stays.
void AlbumEvent::UpgradeLocale()
{
    if (m_user)
        return;
    AlbumRecordHost* host = GetAlbumRecordHost();
    if (!host)
        return;
    CPtrArray defaults;
    host->GetDefaultEvents(defaults);
    for (void* entry : defaults) {
        const auto* defaultEvent = static_cast<const DefaultRegistryEvent*>(entry);
        if (defaultEvent->GetName().Compare(m_name) == 0) {
            m_locale = defaultEvent->GetLocale();
            host->SetLoadModified(TRUE);
            return;
        }
    }
}

void AlbumEvent::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        OCFF::SerializeSchema(ar, EventSchema);
        ar.WriteObject(m_owner);
        ar << m_name << m_date << m_frequency << m_repeat << m_duration << m_literal << m_forever << m_user
           << m_locale;
        return;
    }
    const UINT schema = OCFF::SerializeSchema(ar, EventSchema);
    // The list that holds the event has been given already; one in full here would be nobody's.
    m_owner = dynamic_cast<AlbumEvents*>(ar.ReadReference(RUNTIME_CLASS(AlbumEvents)));
    ar >> m_name >> m_date >> m_frequency >> m_repeat >> m_duration >> m_literal >> m_forever;
    // This int lies before the user flag, so it has to be read past to keep the later fields
    // aligned.
    if (schema == 2) {
        int unused = 0;
        ar >> unused;
    }
    if (schema >= 2)
        ar >> m_user;
    if (schema >= 3)
        ar >> m_locale;
    if (schema == 2)
        UpgradeLocale();
}

BOOL AlbumEventDateSort::IsLess(AlbumEvent* const* a, AlbumEvent* const* b)
{
    return CompareAlbumDates((*a)->GetDate(), (*b)->GetDate()) < 0 ? TRUE : FALSE;
}

AlbumEvents::~AlbumEvents()
{
    Clear();
}

void AlbumEvents::Clear()
{
    for (INT_PTR i = 0; i < m_events.GetSize(); ++i)
        m_events[i]->Release();
    m_events.RemoveAll();
}

int AlbumEvents::AddEvents(const CPtrArray& events)
{
    for (void* entry : events) {
        auto* event = static_cast<AlbumEvent*>(entry);
        if (!event)
            continue;
        event->AddRef();
        m_events.Add(event);
    }
    m_order.MarkStale();
    return GetCount();
}

int AlbumEvents::RemoveEvents(const CPtrArray& events)
{
    // The search needs address order. RemoveAt closes the gap without disturbing that order, so
    // one sort serves the whole loop.
    SortByPointer();
    AlbumEventPtrSearch search;
    for (void* entry : events) {
        int index = -1;
        if (!search.Find(TRUE, m_events.GetData(), static_cast<AlbumEvent*>(entry), GetCount(), &index))
            continue;
        AlbumEvent* event = m_events[index];
        // The event leaves the array before its reference is dropped, since Release may destroy
        // it.
        m_events.RemoveAt(index);
        event->Release();
    }
    return static_cast<int>(events.GetSize());
}

void AlbumEvents::GetEvents(CPtrArray& out) const
{
    out.RemoveAll();
    for (INT_PTR i = 0; i < m_events.GetSize(); ++i)
        out.Add(m_events[i]);
}

void AlbumEvents::SortByPointer()
{
    m_order.SortByPointer(m_events.GetData(), GetCount());
}

void AlbumEvents::SortByDate()
{
    m_order.SortByDate(m_events.GetData(), GetCount());
}

void AlbumEvents::GetOccurrences(const COleDateTime& first, const COleDateTime& last,
                                 CArray<COleDateTime, const COleDateTime&>& dates, CPtrArray& events)
{
    // Sorting first gives the date order within a day. The events handed out are bare pointers
    // without a reference of their own.
    SortByDate();
    dates.RemoveAll();
    events.RemoveAll();
    if (!IsValid(first) || !IsValid(last))
        return;
    const COleDateTimeSpan oneDay(1.0);
    // The time of day of first stays in each date and counts in the comparison: from 1 March 12:00
    // to 3 March 00:00 only 1 and 2 March are visited.
    for (COleDateTime day = first; IsValid(day) && day <= last; day += oneDay) {
        for (INT_PTR i = 0; i < m_events.GetSize(); ++i) {
            if (m_events[i]->OccursOn(day)) {
                events.Add(m_events[i]);
                dates.Add(day);
            }
        }
    }
}

void AlbumEvents::AddDefaultEvents(const CPtrArray& defaultEvents)
{
    CPtrArray made;
    for (void* entry : defaultEvents) {
        const auto* defaultEvent = static_cast<const DefaultRegistryEvent*>(entry);
        if (defaultEvent->GetLocale() == 0)
            continue;
        CArray<COleDateTime, const COleDateTime&> eventDates;
        defaultEvent->GetDates(eventDates);
        int frequency = 0;
        BOOL repeat = FALSE;
        defaultEvent->GetRepeat(frequency, repeat);
        for (const COleDateTime& date : eventDates) {
            auto* event = new AlbumEvent;
            event->Init(this, defaultEvent->GetName(), date, frequency, repeat, defaultEvent->GetLiteral() != 0,
                        defaultEvent->GetDuration(), defaultEvent->GetNoEnd(), defaultEvent->GetLocale());
            // Init leaves the user flag alone and a new event starts with TRUE, so built-in events
            // must be marked here; UpgradeLocale passes over user events.
            event->SetUser(FALSE);
            made.Add(event);
        }
    }
    AddEvents(made);
}

void AlbumEvents::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        OCFF::SerializeSchema(ar, EventsSchema);
        ar << static_cast<int>(m_events.GetSize());
        for (INT_PTR i = 0; i < m_events.GetSize(); ++i)
            ar.WriteObject(m_events[i]);
        return;
    }
    LoadOrDrop(
        [&] {
            OCFF::SerializeSchema(ar, EventsSchema);
            const int count = ReadRecordCount(ar, 2);
            for (int i = 0; i < count; ++i) {
                auto* event = dynamic_cast<AlbumEvent*>(ar.ReadObject(RUNTIME_CLASS(AlbumEvent)));
                if (!event)
                    continue;
                event->AddRef();
                m_events.Add(event);
                // The list that holds an event is its owner, whatever the record named.
                event->SetOwner(this);
            }
            m_order.MarkStale();
        },
        [&] {
            // The second function undoes a failed load: events read so far are released, and the
            // sort buffers go with them.
            Clear();
            m_order.FreeBuffers();
        });
}
