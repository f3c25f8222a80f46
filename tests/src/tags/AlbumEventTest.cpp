/*
 * Tests the recurrence rule of a single event, then the list that holds such events: walking a
 * date range, removing, saving, loading older records and turning default events into holidays.
 * The rule cases build an event through MakeEvent and ask OccursOn about days that must match and
 * days that must not. The test of older records writes its bytes by hand and supplies the default
 * events through a TestRecordHost, which also receives the modified mark.
 */
#include "src/tags/AlbumEvent.h"

#include "src/settings/DefaultLists.h"
#include "tests/support/RecordArchive.h"
#include "tests/src/tags/TestRecordHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace RecordArchive;

namespace {

using EventRef = Kernel::CPtr<AlbumEvent>;

COleDateTime Day(int year, int month, int day, int hour = 0)
{
    return COleDateTime(year, month, day, hour, 0, 0);
}

EventRef MakeEvent(const COleDateTime& date, int frequency, BOOL literal, int duration, BOOL forever,
                   BOOL repeat = TRUE)
{
    EventRef event(new AlbumEvent);
    event->Init(nullptr, u"event", date, frequency, repeat, literal, duration, forever, 1);
    return event;
}

struct OccurrenceCase {
    const char* name;
    COleDateTime start;
    int frequency;
    // TRUE keeps the day of the month, cut to the month's length: the 31st becomes 30 April. FALSE
    // keeps the weekday's place in the month: the second Tuesday, 10 March 2009, leads to 14
    // April.
    BOOL literal;
    // Counts the repeats after the start, in units of the frequency, so 3 days from 1 May also
    // reach 4 May. It sets no end when forever is in effect.
    int duration;
    BOOL forever;
    std::vector<COleDateTime> occurs;
    std::vector<COleDateTime> misses;
};

class OccursOnTest : public ::testing::TestWithParam<OccurrenceCase> {};

TEST_P(OccursOnTest, TheRuleGivesTheseDays)
{
    const OccurrenceCase& c = GetParam();
    EventRef event = MakeEvent(c.start, c.frequency, c.literal, c.duration, c.forever);
    for (const COleDateTime& day : c.occurs)
        EXPECT_TRUE(event->OccursOn(day)) << day.Format(u"%Y-%m-%d");
    for (const COleDateTime& day : c.misses)
        EXPECT_FALSE(event->OccursOn(day)) << day.Format(u"%Y-%m-%d");
}

// The last-Tuesday case starts on 24 February 2009, which is both the fourth and the last Tuesday;
// the rule takes the last, so March gives the 31st and not the 24th. 29 February 2012 is a miss
// for the monthly 31st because ten months from January 2009 have run out by then.
INSTANTIATE_TEST_SUITE_P(
    Rules, OccursOnTest,
    ::testing::Values(
        OccurrenceCase{"YearlyOnTheLeapDay", Day(2008, 2, 29), Yearly, TRUE, 10, FALSE,
                       {Day(2009, 2, 28), Day(2010, 2, 28), Day(2011, 2, 28), Day(2012, 2, 29)},
                       {Day(2009, 3, 1), Day(2012, 2, 28), Day(2008, 2, 28)}},
        OccurrenceCase{"MonthlyOnTheThirtyFirst", Day(2009, 1, 31), Monthly, TRUE, 10, FALSE,
                       {Day(2009, 2, 28), Day(2009, 3, 31), Day(2009, 4, 30), Day(2009, 6, 30)},
                       {Day(2009, 3, 30), Day(2009, 4, 29), Day(2012, 2, 29)}},
        OccurrenceCase{"MonthlyOnTheLastTuesday", Day(2009, 2, 24), Monthly, FALSE, 10, FALSE,
                       {Day(2009, 3, 31), Day(2009, 4, 28)},
                       {Day(2009, 3, 24), Day(2009, 4, 21), Day(2009, 3, 30)}},
        OccurrenceCase{"MonthlyOnTheSecondTuesday", Day(2009, 3, 10), Monthly, FALSE, 10, FALSE,
                       {Day(2009, 4, 14), Day(2009, 5, 12)},
                       {Day(2009, 4, 7), Day(2009, 4, 10), Day(2009, 5, 5)}},
        OccurrenceCase{"YearlyForTwoYears", Day(2010, 6, 1), Yearly, TRUE, 2, FALSE,
                       {Day(2010, 6, 1), Day(2011, 6, 1), Day(2012, 6, 1)},
                       {Day(2013, 6, 1), Day(2011, 7, 1)}},
        OccurrenceCase{"YearlyForever", Day(2010, 6, 1), Yearly, TRUE, 2, TRUE,
                       {Day(2013, 6, 1), Day(2090, 6, 1)},
                       {Day(2009, 6, 1)}},
        OccurrenceCase{"DailyForThreeDays", Day(2010, 5, 1), Daily, TRUE, 3, FALSE,
                       {Day(2010, 5, 1), Day(2010, 5, 2), Day(2010, 5, 3), Day(2010, 5, 4)},
                       {Day(2010, 5, 5), Day(2010, 4, 30)}},
        OccurrenceCase{"LaterTheSameDay", Day(2010, 5, 1), Yearly, TRUE, 1, FALSE,
                       {Day(2010, 5, 1, 15)},
                       {Day(2010, 4, 30, 23)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AlbumEventTest, MonthlyLiteralBeyondItsDurationStops)
{
    // Two repeats after 31 January are 28 February and 31 March; 30 April would be the third.
    EventRef event = MakeEvent(Day(2009, 1, 31), Monthly, TRUE, 2, FALSE);
    EXPECT_TRUE(event->OccursOn(Day(2009, 3, 31)));
    EXPECT_FALSE(event->OccursOn(Day(2009, 4, 30)));
}

TEST(AlbumEventTest, InitNormalisesDurationForeverAndTime)
{
    // The start at 13:00, the duration of 0 and forever on this daily event come back as midnight,
    // 1 and FALSE.
    EventRef event = MakeEvent(Day(2010, 5, 1, 13), Daily, TRUE, 0, TRUE);
    EXPECT_EQ(event->GetDuration(), 1);
    EXPECT_FALSE(event->GetForever());
    EXPECT_EQ(event->GetDate(), Day(2010, 5, 1));
}

TEST(AlbumEventTest, AnEventWithoutRepeatOrValidDateOccursAtMostOnItsDay)
{
    // With repeat off, neither the duration of 5 nor forever adds a day in the next year.
    EventRef once = MakeEvent(Day(2010, 5, 1), Yearly, TRUE, 5, TRUE, FALSE);
    EXPECT_TRUE(once->OccursOn(Day(2010, 5, 1)));
    EXPECT_FALSE(once->OccursOn(Day(2011, 5, 1)));
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EventRef undated = MakeEvent(invalid, Daily, TRUE, 5, FALSE);
    EXPECT_FALSE(undated->OccursOn(Day(2011, 5, 1)));
}

TEST(AlbumEventsTest, TheWalkPairsDaysWithEventsInDateOrder)
{
    AlbumEvents events;
    EventRef daily = MakeEvent(Day(2010, 5, 1), Daily, TRUE, 100, FALSE);
    EventRef once = MakeEvent(Day(2010, 5, 2), Yearly, TRUE, 1, FALSE);
    CPtrArray add;
    // The event that starts later goes in first, so the order found below comes from the event
    // dates and not from the order of adding.
    add.Add(once.GetPtr());
    add.Add(daily.GetPtr());
    EXPECT_EQ(events.AddEvents(add), 2);

    CArray<COleDateTime, const COleDateTime&> dates;
    CPtrArray found;
    // The walk steps a day at a time from the first bound and keeps its time, so the dates are 1,
    // 2 and 3 May at 12:00. The daily event falls on all three and the other on the 2nd, which
    // makes four pairs.
    events.GetOccurrences(Day(2010, 5, 1, 12), Day(2010, 5, 3, 12), dates, found);
    ASSERT_EQ(found.GetSize(), 4);
    ASSERT_EQ(dates.GetSize(), 4);
    EXPECT_EQ(found[0], daily.GetPtr());
    EXPECT_EQ(found[1], daily.GetPtr());
    EXPECT_EQ(found[2], once.GetPtr());
    EXPECT_EQ(found[3], daily.GetPtr());
    EXPECT_EQ(dates[1], Day(2010, 5, 2, 12));

    CPtrArray remove;
    remove.Add(daily.GetPtr());
    remove.Add(daily.GetPtr());
    // Two entries with the same pointer give a result of 2, yet the list shrinks by one event,
    // from 2 to 1.
    EXPECT_EQ(events.RemoveEvents(remove), 2);
    EXPECT_EQ(events.GetCount(), 1);
    EXPECT_EQ(daily->GetRefCount(), 1);
}

TEST(AlbumEventsTest, TheListAndItsEventsRoundTrip)
{
    AlbumEvents events;
    EventRef event(new AlbumEvent);
    event->Init(&events, u"Birthday", Day(1990, 7, 14), Monthly, TRUE, FALSE, 12, TRUE, 33);
    event->SetUser(FALSE);
    CPtrArray add;
    add.Add(event.GetPtr());
    events.AddEvents(add);

    const Bytes bytes = StoreObject(&events);
    std::unique_ptr<AlbumEvents> loaded(LoadObject<AlbumEvents>(bytes));
    ASSERT_TRUE(loaded);
    CPtrArray list;
    loaded->GetEvents(list);
    ASSERT_EQ(list.GetSize(), 1);
    const auto* back = static_cast<AlbumEvent*>(list[0]);
    EXPECT_EQ(back->GetOwner(), loaded.get());
    EXPECT_EQ(back->GetName(), u"Birthday");
    EXPECT_EQ(back->GetDate(), Day(1990, 7, 14));
    EXPECT_EQ(back->GetFrequency(), Monthly);
    EXPECT_TRUE(back->GetRepeat());
    EXPECT_FALSE(back->GetLiteral());
    EXPECT_EQ(back->GetDuration(), 12);
    EXPECT_TRUE(back->GetForever());
    EXPECT_EQ(back->GetLocale(), 33);
    EXPECT_FALSE(back->IsUser());
    // Comparing the bytes of a second store also covers stored fields that have no check above.
    EXPECT_EQ(StoreObject(loaded.get()), bytes);
}

// One event record of an older schema, as a list of one event would hold it.
Bytes OldEventList(WORD schema, BOOL user)
{
    return Store([&](CArchive& ar) {
        IndexKeys keys;
        WriteNewObject(ar, keys, "AlbumEvents", 1);
        ar << DWORD(1) << 1;
        WriteNewObject(ar, keys, "AlbumEvent", schema);
        ar << DWORD(schema) << WORD(2) << CString(u"New Year") << Day(2000, 1, 1) << 0 << TRUE << 1 << TRUE << TRUE;
        // Schema 2 adds two values at the end. The 77 must not surface as the locale, which the
        // test below expects to be 1 or 9.
        if (schema == 2)
            ar << 77 << user;
    });
}

TEST(AlbumEventsTest, OlderEventRecordsLoadAsTheirSchemaSays)
{
    TestRecordHost host;
    DefaultRegistryEvent other, newYear;
    ASSERT_TRUE(other.Init(u"Christmas", u"25122000", 1, 0, 1, 4));
    ASSERT_TRUE(newYear.Init(u"New Year", u"01012000", 1, 0, 1, 9));
    // Christmas comes first, so taking the first default instead of matching the name would give
    // locale 4 and not 9.
    host.m_defaultEvents.Add(&other);
    host.m_defaultEvents.Add(&newYear);

    // An event marked as not the user's takes its locale from the default event of the same name,
    // and that change sets the host's modified mark. Schema 1 holds no user flag and loads as a
    // user event.
    for (const auto& [schema, user, locale, modified] :
         {std::tuple{WORD(1), TRUE, 1, FALSE}, std::tuple{WORD(2), TRUE, 1, FALSE}, std::tuple{WORD(2), FALSE, 9, TRUE}}) {
        // The host outlives the rows, so the mark left by one row must not reach the next.
        host.m_loadModified = FALSE;
        std::unique_ptr<AlbumEvents> loaded(LoadObject<AlbumEvents>(OldEventList(schema, user)));
        ASSERT_TRUE(loaded);
        CPtrArray list;
        loaded->GetEvents(list);
        ASSERT_EQ(list.GetSize(), 1);
        const auto* event = static_cast<AlbumEvent*>(list[0]);
        EXPECT_EQ(event->IsUser(), user) << schema;
        EXPECT_EQ(event->GetLocale(), locale) << schema;
        EXPECT_EQ(host.m_loadModified, modified) << schema;
    }
}

TEST(AlbumEventsTest, DefaultEventsBecomeBuiltInHolidays)
{
    DefaultRegistryEvent hidden, easter;
    // Hidden yields no event; its last argument is 0, where Easter passes the 5 that returns as
    // the locale.
    ASSERT_TRUE(hidden.Init(u"Hidden", u"01012000", 1, 0, 1, 0));
    // Two eight-digit dates stand in one string, as day, month and year: 12 April 2009 and 31
    // March 2013. They become two separate events without repeat.
    ASSERT_TRUE(easter.Init(u"Easter", u"1204200931032013", 0, 0, 1, 5));
    CPtrArray defaults;
    defaults.Add(&hidden);
    defaults.Add(&easter);
    AlbumEvents events;
    events.AddDefaultEvents(defaults);
    CPtrArray list;
    events.GetEvents(list);
    ASSERT_EQ(list.GetSize(), 2);
    for (void* entry : list) {
        const auto* event = static_cast<AlbumEvent*>(entry);
        EXPECT_EQ(event->GetName(), u"Easter");
        EXPECT_FALSE(event->IsUser());
        EXPECT_EQ(event->GetLocale(), 5);
        EXPECT_EQ(event->GetOwner(), &events);
        EXPECT_FALSE(event->GetRepeat());
    }
    EXPECT_EQ(static_cast<AlbumEvent*>(list[1])->GetDate(), Day(2013, 3, 31));
}

} // namespace
