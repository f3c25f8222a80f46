// The Month view: its months and day cells, where items land, activation from the stored date,
// the hints that move items, the navigation grid and the month commands.
// Ahead of the fixture, whose Qt headers define a macro named like one of its parameters.
#include "src/tags/AlbumEvent.h"
#include "tests/src/views/SectionedModeFixture.h"
#include "tests/support/TestFolder.h"

#include "src/views/AlbumModeNotifyWnd.h"
#include "src/items/AlbumItemKinds.h"
#include "src/views/BaseView.h"
#include "src/settings/CurrentUser.h"
#include "src/tags/AlbumDiary.h"
#include "src/tags/TagHints.h"
#include "src/views/ViewHints.h"
#include "src/views/commands/CmdMonthModeState.h"
#include "src/views/month/MonthMode.h"
#include "src/views/month/MonthModeContentHelper.h"
#include "src/views/month/MonthModeDatePrompt.h"
#include "src/views/month/MonthModeLayout.h"
#include "src/views/month/MonthModeLayoutVisibleInfo.h"

#include <filesystem>
#include <tuple>
#include <vector>

namespace ViewTests {
namespace {

// Payload stays -1 when a hint is neither an item hint nor a day hint, which tells "carried no
// list" apart from 0, "carried an empty list". The month date command's hint is expected to read
// -1.
struct SentHint : TestSupport::RecordedHint {
    int payload = -1;
};

// Writes down how many items or days a hint carried.
class DetailFrame : public TestSupport::RecordingHintFrame<SentHint> {
protected:
    // Looks at the hint's real type, because the two families keep their lists differently: an
    // item hint copies its items into an array handed to it, a day hint exposes its own. A hint of
    // any other type leaves the payload untouched.
    void Detail(Hint& hint, SentHint& sent) override
    {
        if (auto* items = dynamic_cast<AlbumItemHint*>(&hint)) {
            CPtrArray list;
            items->GetItems(list);
            sent.payload = static_cast<int>(list.GetSize());
        } else if (auto* days = dynamic_cast<MonthModeItemDayHint*>(&hint)) {
            sent.payload = static_cast<int>(days->Items().GetSize());
        }
    }
};

// A calendar that shows the twelve months of a year side by side, 4 x 3, as the Year view does.
class TwelveMonths : public MonthMode {
public:
    void ShowYear(int year) { ShowMonths(year, 1, 12); }
    // Replaces whatever the calendar shows with `count` consecutive months of one year. The months
    // are built from month numbers, so first + count - 1 must not pass 12: 13 would give an
    // invalid date, not January of the next year.
    void ShowMonths(int year, int first, int count)
    {
        // The old months go first, so a second call does not append to the earlier calendar.
        DeleteMonths();
        m_currentDate = COleDateTime(year, first, 1, 0, 0, 0);
        for (int m = first; m < first + count; ++m) {
            auto* month = new MonthModeItem;
            m_months.Add(month);
            month->Build(this, COleDateTime(year, m, 1, 0, 0, 0));
        }
    }

protected:
    // No watcher is created, so these calendars can live on a test's stack and be filled by hand
    // without one.
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

// Seconds are fixed at 0. Tests that need the last second of a day, such as 23:59:59, build their
// COleDateTime directly.
COleDateTime Day(int year, int month, int day, int hour = 0, int minute = 0)
{
    return COleDateTime(year, month, day, hour, minute, 0);
}

// Adds a recording hint frame to the sectioned-mode fixture, so that a test can check both what
// the mode shows and what the document was told to send. Recorded hints pile up from set-up
// onwards; a test that counts them clears m_sent.hints first.
class MonthModeTest : public SectionedModeTest<MonthMode, ViewModeId::Month> {
protected:
    void SetUp() override
    {
        SectionedModeTest::SetUp();
        m_document.SetHintFrame(&m_sent);
    }
    void TearDown() override
    {
        // The frame is taken off before the base class tears down, so hints sent while the
        // document and the view close do not reach the recorder.
        m_document.SetHintFrame(nullptr);
        SectionedModeTest::TearDown();
    }
    // Puts the date into the user's settings before the view gets its size and the mode is
    // fetched, because activation takes its month and selected day from the stored date. The
    // result can be null, so callers assert on it.
    MonthMode* ShowMonth(const COleDateTime& date)
    {
        m_document.GetUser()->SetMonthModeDate(date);
        Resize(800, 600);
        return Shown();
    }
    // Gives null for a date outside the shown months. The returned cell belongs to the mode.
    static MonthModeItemDay* DayOf(MonthMode* mode, const COleDateTime& date) { return mode->FindDayOfDate(date); }
    // Reduces the recorded hints to their ids in the order sent, so a whole sequence can be
    // compared in one expectation.
    std::vector<int> Sent() const
    {
        std::vector<int> ids;
        for (const SentHint& hint : m_sent.hints)
            ids.push_back(hint.id);
        return ids;
    }

    DetailFrame m_sent;
};

TEST_F(MonthModeTest, AMonthHasBlankCellsBeforeItsFirstAndAfterItsLastDayToFill42)
{
    // `leading` is the number of blank cells before the 1st, with weeks starting on Monday. A
    // month starting on Sunday therefore has 6 of them, one starting on Monday has 0, and February
    // 2012, which starts on a Wednesday, has 2.
    struct Case {
        int year, month;
        int leading, days;
    };
    // February 2009 starts on a Sunday, March 2010 on a Monday, February 2010 has four full weeks.
    const Case cases[] = {{2009, 2, 6, 28}, {2010, 3, 0, 31}, {2010, 2, 0, 28}, {2012, 2, 2, 29}};
    MonthMode mode;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        MonthModeItem month;
        // Built from the 17th on purpose: any day of the month must give the same month, starting
        // on the 1st.
        ASSERT_TRUE(month.Build(&mode, Day(c.year, c.month, 17)));
        EXPECT_EQ(month.GetFirstDay(), Day(c.year, c.month, 1));
        EXPECT_EQ(month.GetLeadingCells(), c.leading);
        // For February 2009, cells 0 to 5 are blank, cell 6 is the 1st, cell 33 is the 28th and
        // cells 34 to 41 are blank again. February 2010 fills cells 0 to 27 and leaves two whole
        // weeks empty.
        for (int i = 0; i < MonthModeItem::DayCellCount; ++i) {
            const bool real = i >= c.leading && i < c.leading + c.days;
            ASSERT_TRUE(month.GetDay(i)->IsValid() == (real ? TRUE : FALSE)) << i;
            if (real) {
                EXPECT_EQ(month.GetDay(i)->GetDate(), Day(c.year, c.month, i - c.leading + 1));
            }
        }
        // An index just outside the 42 cells gives null, not a blank cell.
        EXPECT_EQ(month.GetDay(-1), nullptr);
        EXPECT_EQ(month.GetDay(42), nullptr);
        // The time of day does not matter for the lookup: 28 February 2009 at 18:00 is found in
        // cell 6 + 28 - 1 = 33.
        EXPECT_EQ(month.GetDayIndexOfDate(Day(c.year, c.month, c.days, 18)), c.leading + c.days - 1);
        EXPECT_EQ(month.GetDayIndexOfDate(Day(c.year, c.month == 12 ? 1 : c.month + 1, 1)), -1);
        // The same month of the next year is refused too, so the lookup compares the year as well
        // as the month.
        EXPECT_EQ(month.GetDayIndexOfDate(Day(c.year + 1, c.month, 1)), -1);
        COleDateTime from, to;
        month.GetDateRange(from, to);
        EXPECT_EQ(from, Day(c.year, c.month, 1));
        // The range is closed at both ends: it stops at the last second of the last day, not at
        // midnight of the next month.
        EXPECT_EQ(to, COleDateTime(c.year, c.month, c.days, 23, 59, 59));
    }
    MonthModeItem february;
    february.Build(&mode, Day(2009, 2, 1));
    // 29 February 2009 makes a COleDateTime with an invalid status. The lookup has to refuse it
    // rather than read its value as some neighbouring day.
    EXPECT_EQ(february.GetDayIndexOfDate(COleDateTime(2009, 2, 29, 0, 0, 0)), -1) << "no such day";
    EXPECT_EQ(february.GetShortHeading(), CString(u"February"));
    EXPECT_EQ(february.GetLongHeading(), CString(u"February 2009"));
    // A month needs a mode to belong to; without one Build reports failure.
    EXPECT_FALSE(MonthModeItem().Build(nullptr, Day(2009, 2, 1)));
}

TEST_F(MonthModeTest, ItemsLandInTheDayOfTheirDateAndOnlyTheMonthsOwnItemsAreTaken)
{
    // Five of the seven belong to January 2009: items 0, 2, 3, 4 and 6. Item 1 lies one minute
    // after item 2's minute, and item 5 one minute before item 4, so both borders of the month are
    // tested from both sides.
    CPtrArray items = AddAlbum({{Day(2009, 1, 31, 23, 30)},
                                {Day(2009, 2, 1, 0, 0)},
                                {Day(2009, 1, 31, 23, 59)},
                                {Day(2009, 1, 31, 23, 59)},
                                {Day(2009, 1, 1, 0, 0)},
                                {Day(2008, 12, 31, 23, 59)},
                                {Day(2009, 1, 15, 12, 0)}});
    MonthMode mode;
    MonthModeItem january;
    january.Build(&mode, Day(2009, 1, 10));
    CPtrArray sorted;
    sorted.Copy(items);
    int first = 0, last = -1;
    // `first` and `last` are inclusive indexes into the array passed in, hence the + 1 when
    // counting.
    january.FindItemRange(sorted, first, last, TRUE);
    ASSERT_EQ(last - first + 1, 5) << "the 1st at midnight to the 31st at 23:59, equal dates at the end included";
    january.AddItems(sorted, FALSE);
    MonthModeItemDay* last31 = january.GetDay(january.GetDayIndexOfDate(Day(2009, 1, 31)));
    ASSERT_NE(last31, nullptr);
    // Items 0, 2 and 3: 23:30 and twice 23:59.
    EXPECT_EQ(last31->GetItemCount(), 3);
    EXPECT_EQ(january.FindDayOfItem(Album(0)), january.GetDayIndexOfDate(Day(2009, 1, 31)));
    EXPECT_EQ(january.FindDayOfItem(Album(1)), -1) << "1 February at 00:00 is not in January";
    EXPECT_EQ(january.FindDayOfItem(Album(5)), -1);
    EXPECT_EQ(january.FindDayOfItem(Album(4)), january.GetDayIndexOfDate(Day(2009, 1, 1)));
    // Items 2 and 3 share the same minute, so the time alone cannot decide; the later album
    // position makes item 3 the last.
    EXPECT_EQ(last31->GetLastItem(), Album(3)) << "the representative is the last in display order";
    // Adding the same items again keeps one entry each; removing takes them out of their day.
    january.AddItems(sorted, FALSE);
    EXPECT_EQ(last31->GetItemCount(), 3);
    // The list still holds the two items from outside January; removing them must simply do
    // nothing.
    january.RemoveItems(sorted, FALSE);
    EXPECT_EQ(last31->GetItemCount(), 0);
    EXPECT_EQ(january.FindDayOfItem(Album(4)), -1);

    CPtrArray none;
    // An empty list must overwrite the indexes left from the first search. The pair 0 and -1 makes
    // the count last - first + 1 come out as 0.
    january.FindItemRange(none, first, last, TRUE);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, -1);
}

TEST_F(MonthModeTest, AllOfTheYearsItemsLandInTheirOwnDaysInAnyAlbumOrderAndNoOthersAreTaken)
{
    // Album order unlike date order, runs of one day broken up, both ends of the year and the
    // neighbouring years' nearest moments, and an item without a valid date.
    std::vector<ItemFacts> facts;
    // The factors 7 and 11 share no divisor with 12 and 28, so the dates step through all twelve
    // months and through days 1 to 28 without following time. Stopping at 28 keeps each date valid
    // in February.
    for (int i = 0; i < 300; ++i)
        facts.push_back({Day(2009, 1 + (i * 7) % 12, 1 + (i * 11) % 28, (i * 5) % 24, (i * 13) % 60)});
    facts.push_back({Day(2009, 12, 31, 23, 59)});
    facts.push_back({Day(2009, 1, 1, 0, 0)});
    facts.push_back({COleDateTime(2008, 12, 31, 23, 59, 59)});
    facts.push_back({Day(2010, 1, 1, 0, 0)});
    COleDateTime invalid;
    // An item without a valid date has no day. It must be skipped without disturbing the placing
    // of the items around it.
    invalid.SetStatus(COleDateTime::invalid);
    facts.push_back({invalid});
    // Equal dates whose album positions run against the album's order.
    for (int i = 0; i < 3; ++i)
        facts.push_back({Day(2009, 3, 3, 10, 0)});
    CPtrArray items = AddAlbum(facts);
    // The last three items get positions 1000, 1001 and 1002 from back to front, so their order by
    // position is the reverse of the order they were added in. This is set before placing, since
    // the days sort by it.
    for (int i = 0; i < 3; ++i)
        Album(static_cast<int>(facts.size()) - 1 - i)->SetAlbumPosition(1000 + i);
    TwelveMonths mode;
    mode.ShowYear(2009);
    // Placing them all a second time keeps one entry each.
    for (int round = 0; round < 2; ++round) {
        mode.AddAllItems();
        int placed = 0;
        for (int m = 0; m < mode.GetMonthCount(); ++m)
            for (int d = 0; d < MonthModeItem::DayCellCount; ++d) {
                MonthModeItemDay* day = mode.GetMonth(m)->GetDay(d);
                if (day == nullptr || !day->IsValid())
                    continue;
                // The expected number is counted straight from the facts, day by day, so it does
                // not depend on any range search or sorting in the calendar.
                int expected = 0;
                for (const ItemFacts& fact : facts)
                    expected += fact.date.GetStatus() == COleDateTime::valid && GetDayOfDate(fact.date) == day->GetDate();
                // The exact count per cell catches an item put in the wrong day as well as one
                // placed twice; the total further down would miss a mere swap between days.
                ASSERT_EQ(day->GetItemCount(), expected) << day->GetDate().GetMonth() << "/" << day->GetDate().GetDay();
                placed += day->GetItemCount();
                // The day's display order is the album's own.
                day->EnsureDisplayOrder();
                CPtrArray shown, sorted;
                day->GetItems(shown);
                sorted.Copy(shown);
                // The document's own sorting is the reference. The copy starts in the day's order
                // and must come out unchanged.
                m_document.SortItems(TRUE, sorted);
                for (INT_PTR i = 0; i < shown.GetSize(); ++i)
                    ASSERT_EQ(shown[i], sorted[i]) << day->GetDate().GetMonth() << "/" << day->GetDate().GetDay() << " #" << i;
            }
        // 300 generated items, the two at the year's ends and the three on 3 March make 305. The
        // two from neighbouring years and the undated one stay out, though the list has 308.
        EXPECT_EQ(placed, 305) << "round " << round;
    }
}

TEST_F(MonthModeTest, TheDaysHoldOneReferenceOnEachItemTheyShowAndLetItGoWithTheCalendar)
{
    // The 3rd's and the 5th's items in two runs each, the 3rd's second run against album order,
    // a day of one run against the order of time and one of a run in order, and an item of the
    // next year that no day takes.
    AddAlbum({{Day(2009, 2, 3, 9)}, {Day(2009, 2, 3, 10)}, {Day(2009, 2, 5, 8)}, {Day(2009, 2, 3, 8)},
              {Day(2009, 2, 3, 8)}, {Day(2009, 2, 5, 9)}, {Day(2009, 7, 1, 12)}, {Day(2010, 1, 1, 12)},
              {Day(2009, 2, 7, 11)}, {Day(2009, 2, 7, 10)}, {Day(2009, 2, 9, 8)}, {Day(2009, 2, 9, 9)}});
    // Items 3 and 4 have the same time, 08:00 on the 3rd. Position -1 puts item 4 first, so that
    // day must read 4, 3, 0, 1 although the items arrive as 0, 1, 3, 4.
    Album(4)->SetAlbumPosition(-1);
    constexpr int count = 12;
    // Counts are taken after the album holds the items and before a calendar exists, so that any
    // difference comes from the calendar alone.
    std::vector<long> before;
    for (int i = 0; i < count; ++i)
        before.push_back(Album(i)->GetRefCount());
    {
        // The calendar lives in an inner scope: its destruction at the end of the block is what
        // has to give the references back before the last loop checks them.
        TwelveMonths mode;
        mode.ShowYear(2009);
        // A second placing finds the days full and takes no second reference.
        for (int round = 0; round < 2; ++round) {
            // Counts are compared after each round. A day that took a reference before noticing
            // the item was already there would show +2 in the second round.
            mode.AddAllItems();
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(Album(i)->GetRefCount(), before[i] + (i == 7 ? 0 : 1)) << "item " << i << ", round " << round;
            // Each day in display order: by time, equal times by album position. A day that took
            // its items as they came must not need a sort to show them so.
            const std::vector<std::pair<int, std::vector<int>>> days{
                {3, {4, 3, 0, 1}}, {5, {2, 5}}, {7, {9, 8}}, {9, {10, 11}}};
            // On the 7th the items arrive as 11:00 and then 10:00, so the day must turn them round
            // to 9, 8. On the 9th they arrive in order and stay 10, 11.
            for (const auto& [date, expected] : days) {
                MonthModeItemDay* day = mode.FindDayOfDate(Day(2009, 2, date));
                ASSERT_NE(day, nullptr);
                day->EnsureDisplayOrder();
                ASSERT_EQ(day->GetItemCount(), static_cast<int>(expected.size())) << "the " << date << "th";
                for (std::size_t i = 0; i < expected.size(); ++i)
                    EXPECT_EQ(day->GetItemAt(static_cast<int>(i)), Album(expected[i]))
                        << "the " << date << "th #" << i << ", round " << round;
            }
        }
    }
    // Back to the starting counts: a higher number would be a leaked reference, a lower one a
    // release too many, which could free an item the album still holds.
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(Album(i)->GetRefCount(), before[i]) << "item " << i;
}

TEST_F(MonthModeTest, DaysBeforeAndAfterTheCalendarsZeroDayTakeTheirOwnItemsOnly)
{
    // Before 30 December 1899 a date's whole part counts backwards; the month's ends still hold.
    AddAlbum({{COleDateTime(1899, 12, 29, 6, 0, 0)}, {COleDateTime(1899, 12, 31, 23, 59, 59)},
              {COleDateTime(1900, 1, 1, 0, 0, 0)}, {COleDateTime(1899, 11, 30, 23, 59, 59)},
              {COleDateTime(1899, 12, 1, 0, 0, 0)}, {COleDateTime(1899, 12, 30, 12, 0, 0)}});
    // December must take items 4, 0, 5 and 1, in the order of the 1st, 29th, 30th and 31st. Item 3
    // is the last second of November and item 2 the first moment of January, which the second case
    // takes.
    for (const auto& [year, month, expected] :
         std::vector<std::tuple<int, int, std::vector<int>>>{{1899, 12, {4, 0, 5, 1}}, {1900, 1, {2}}}) {
        TwelveMonths mode;
        mode.ShowMonths(year, month, 1);
        mode.AddAllItems();
        // Collects album indexes while walking the cells from first to last, so one comparison
        // checks which items were taken, in which order of days, and that none appears twice.
        std::vector<int> placed;
        for (int d = 0; d < MonthModeItem::DayCellCount; ++d)
            if (MonthModeItemDay* day = mode.GetMonth(0)->GetDay(d))
                for (int i = 0; i < day->GetItemCount(); ++i)
                    for (int a = 0; a < 6; ++a)
                        if (day->GetItemAt(i) == Album(a))
                            placed.push_back(a);
        EXPECT_EQ(placed, expected) << year << "-" << month;
    }
}

TEST_F(MonthModeTest, PlacingADaysItemsAgainAmongNewOnesKeepsOneEntryEach)
{
    // Dates and addresses in unrelated orders, so the day's address order breaks as new items
    // join it: every item already there must still be found.
    std::vector<ItemFacts> facts;
    for (int i = 0; i < 40; ++i)
        facts.push_back({Day(2009, 2, 10, i % 24, (i * 37) % 60)});
    CPtrArray items = AddAlbum(facts);
    MonthMode mode;
    MonthModeItem february;
    february.Build(&mode, Day(2009, 2, 1));
    MonthModeItemDay* tenth = february.GetDay(february.GetDayIndexOfDate(Day(2009, 2, 10)));
    // Round 1 adds ten items; each later round passes all the earlier ones again with ten new ones
    // between them. Since 7 and 40 share no divisor, the first 10 * round indexes are all
    // different: 0, 7, 14, 21, 28, 35, 2, 9, 16, 23 and so on.
    for (int round = 1; round <= 4; ++round) {
        CPtrArray some;
        for (int i = 0; i < 10 * round; ++i)
            some.Add(items[(i * 7) % 40]);
        february.AddItems(some, TRUE);
        // An item that was not recognised would be entered again and push the count above 10 *
        // round.
        ASSERT_EQ(tenth->GetItemCount(), 10 * round) << "round " << round;
    }
    CPtrArray held;
    tenth->GetItems(held);
    // The right count alone could hide a duplicate next to a lost item, so the entries are also
    // compared pair by pair.
    for (INT_PTR i = 0; i < held.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < held.GetSize(); ++j)
            ASSERT_NE(held[i], held[j]);
    // Each removal must report that it found its item, also while the day shrinks. This checks the
    // day's lookup from the other side.
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        EXPECT_TRUE(tenth->RemoveItem(static_cast<AlbumItem*>(items[i])));
    EXPECT_EQ(tenth->GetItemCount(), 0);
}

TEST_F(MonthModeTest, TheStoredDateActivatesItsMonthWithThatDaySelectedAndStoresTheShownRange)
{
    // The month's last second is in it, the second before its first is not.
    AddAlbum({{Day(2009, 2, 17, 9)}, {Day(2009, 2, 28, 23, 30)}, {Day(2009, 3, 1, 0)},
              {COleDateTime(2009, 2, 28, 23, 59, 59)}, {COleDateTime(2009, 1, 31, 23, 59, 59)}});
    // The stored date carries 15:00; the mode drops the time and works with midnight of that day,
    // both as its current date and in what it writes back to the user.
    MonthMode* mode = ShowMonth(Day(2009, 2, 17, 15));
    ASSERT_NE(mode, nullptr);
    ASSERT_EQ(mode->GetMonthCount(), 1);
    EXPECT_EQ(mode->GetMonth(0)->GetFirstDay(), Day(2009, 2, 1));
    EXPECT_EQ(mode->GetCurrentDate(), Day(2009, 2, 17));
    MonthModeItemDay* day = DayOf(mode, Day(2009, 2, 17));
    ASSERT_NE(day, nullptr);
    // Selection, selection focus and keyboard focus are three separate states that all start on
    // the stored day.
    EXPECT_EQ(mode->GetSelectedDay(), day);
    EXPECT_EQ(mode->GetSelectionFocusDay(), day);
    EXPECT_EQ(mode->GetKeyboardFocusDay(), day);
    const CurrentUser* user = m_document.GetUser();
    EXPECT_EQ(user->GetMonthModeDateRangeFrom(), Day(2009, 2, 1));
    EXPECT_EQ(user->GetMonthModeDateRangeTo(), COleDateTime(2009, 2, 28, 23, 59, 59));
    EXPECT_EQ(user->GetMonthModeDate(), Day(2009, 2, 17));
    EXPECT_EQ(day->GetItemCount(), 1);
    // The items at 23:30 and at 23:59:59.
    EXPECT_EQ(DayOf(mode, Day(2009, 2, 28))->GetItemCount(), 2);
    // Item 4 is one second before 1 February; rounding its date would put it here.
    EXPECT_EQ(DayOf(mode, Day(2009, 2, 1))->GetItemCount(), 0);
    EXPECT_EQ(mode->GetMonthIndexOfItem(Album(2)), -1);
    // The layout of an 800 x 600 view: the month below the banner.
    CRect month;
    ASSERT_TRUE(mode->GetLayout()->GetMonthRect(0, month));
    EXPECT_EQ(month, CRect(20, 50, 780, 580));
    EXPECT_EQ(mode->GetLayout()->GetBannerRect(), CRect(20, 0, 780, 50));
    EXPECT_EQ(mode->GetMonth(0)->GetHeadingText(), CString(u"February 2009"));
    // The texts follow the month: 80 % of its 40-pixel heading and of its 28-pixel weekday row.
    auto* helper = dynamic_cast<MonthModeContentHelper*>(mode->GetContentHelper());
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->GetHeadingTextCache().GetPointSize(), 32);
    // 80 % of 28 is 22.4, which becomes 22.
    EXPECT_EQ(helper->GetWeekdayTextCache().GetPointSize(), 22);
    // The Month view refuses the arrangement that shows a year, and its layout must stay as it was
    // after the refusal.
    EXPECT_FALSE(mode->SetYearArrangement(TRUE));
    EXPECT_FALSE(mode->GetLayout()->IsYearArrangement());
}

TEST_F(MonthModeTest, SetMonthRedatesTheCellsAndAnotherDayOfTheShownMonthChangesNothing)
{
    AddAlbum({{Day(2009, 2, 17, 9)}, {Day(2010, 3, 5, 9)}});
    MonthMode* mode = ShowMonth(Day(2009, 2, 17));
    ASSERT_NE(mode, nullptr);
    MonthModeItemDay* selected = mode->GetSelectedDay();
    // A key that is not null serves as a marker: it shows later whether the cell kept the picture
    // of the day it stood for.
    selected->SetPictureKey(GUID{1, 2, 3, {4}});
    // Showing the month may already have sent hints; they are dropped so that the list holds just
    // what SetMonth causes.
    m_sent.hints.clear();
    // A day of the month already shown is no reason to rebuild: the selection, the current date
    // and the cell itself stay the same.
    mode->SetMonth(Day(2009, 2, 3));
    EXPECT_EQ(mode->GetSelectedDay(), selected);
    EXPECT_EQ(mode->GetCurrentDate(), Day(2009, 2, 17));
    EXPECT_TRUE(m_sent.hints.empty()) << "no reselection";
    // An invalid date is ignored and the shown month stays.
    mode->SetMonth(GetInvalidMonthModeDate());
    EXPECT_EQ(mode->GetCurrentDate(), Day(2009, 2, 17));

    // A real change of month. The time of 14:00 is dropped, the 5th becomes the selected day, and
    // the items of the new month are placed.
    mode->SetMonth(Day(2010, 3, 5, 14));
    EXPECT_EQ(mode->GetCurrentDate(), Day(2010, 3, 5));
    EXPECT_EQ(mode->GetMonth(0)->GetLeadingCells(), 0);
    MonthModeItemDay* fifth = DayOf(mode, Day(2010, 3, 5));
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(fifth->GetItemCount(), 1);
    EXPECT_EQ(mode->GetSelectedDay(), fifth);
    EXPECT_EQ(mode->GetMonth(0)->FindDayOfItem(Album(0)), -1) << "February's item went with its month";
    // The marked cell was 17 February 2009, cell 6 + 17 - 1 = 22. In March 2010 the same place is
    // the 23rd, so a key left behind would show February's picture there. All 42 cells are checked
    // because the blank ones change too.
    for (int i = 0; i < MonthModeItem::DayCellCount; ++i)
        EXPECT_EQ(mode->GetMonth(0)->GetDay(i)->GetPictureKey(), GUID_NULL) << "no cell keeps another day's picture";
    EXPECT_EQ(m_document.GetUser()->GetMonthModeDate(), Day(2010, 3, 5));
}

TEST_F(MonthModeTest, ANewDateMovesTheItemToItsNewDayAndTheOldDayDropsItsPicture)
{
    CPtrArray items = AddAlbum({{Day(2009, 2, 10, 9)}, {Day(2009, 2, 10, 11)}});
    MonthMode* mode = ShowMonth(Day(2009, 2, 17));
    ASSERT_NE(mode, nullptr);
    MonthModeItemDay* tenth = DayOf(mode, Day(2009, 2, 10));
    MonthModeItemDay* twentieth = DayOf(mode, Day(2009, 2, 20));
    ASSERT_EQ(tenth->GetItemCount(), 2);
    const GUID picture{7, 7, 7, {7}};
    // Both days get a picture beforehand, since the one that loses an item and the one that gains
    // it must each drop theirs.
    tenth->SetPictureKey(picture);
    twentieth->SetPictureKey(picture);

    // The item has its new date before the hint goes out, as the hint carries no old date in this
    // test. The mode therefore cannot tell from the item's date which day still holds it.
    Album(1)->GetStatus()->SetLocalDate(0, Day(2009, 2, 20, 8));
    CPtrArray moved;
    moved.Add(Album(1));
    Broadcast(HintItemDates, moved);
    EXPECT_EQ(tenth->GetItemCount(), 1);
    EXPECT_EQ(tenth->GetLastItem(), Album(0));
    EXPECT_EQ(twentieth->GetItemCount(), 1);
    EXPECT_EQ(twentieth->GetLastItem(), Album(1));
    EXPECT_EQ(tenth->GetPictureKey(), GUID_NULL);
    // The receiving day's picture is out of date as well, because its last item has changed.
    EXPECT_EQ(twentieth->GetPictureKey(), GUID_NULL);
    EXPECT_EQ(mode->GetMonth(0)->GetDay(0)->GetPictureKey(), GUID_NULL);

    // Out of the month altogether, then deleted and added back.
    Album(0)->GetStatus()->SetLocalDate(0, Day(2009, 4, 2, 8));
    CPtrArray gone;
    gone.Add(Album(0));
    Broadcast(HintItemDates, gone);
    EXPECT_EQ(mode->GetMonth(0)->FindDayOfItem(Album(0)), -1);
    // `moved` still holds item 1, which now belongs to the 20th; deleting and adding it go through
    // the same day.
    Broadcast(HintItemDelete, moved);
    EXPECT_EQ(twentieth->GetItemCount(), 0);
    Broadcast(HintItemAdd, moved);
    EXPECT_EQ(twentieth->GetItemCount(), 1);
    (void)items;
}

TEST_F(MonthModeTest, DiaryEntriesOnlyGoToTheCellOfTheirOwnDay)
{
    MonthMode* mode = ShowMonth(Day(2009, 2, 17));
    ASSERT_NE(mode, nullptr);
    // The reference-counted pointer keeps the entry alive for the whole test, while cells and
    // hints are handed the plain pointer.
    Kernel::CPtr<AlbumDiaryEntry> entry = new AlbumDiaryEntry;
    entry->Set(nullptr, Day(2009, 2, 3, 10), u"Snow");
    MonthModeItemDay* fourth = DayOf(mode, Day(2009, 2, 4));
    MonthModeItemDay* third = DayOf(mode, Day(2009, 2, 3));
    // A cell compares the entry's day with its own and refuses a stranger. The entry is from the
    // 3rd at 10:00, and its time does not keep it out of the 3rd.
    fourth->SetDiaryEntry(entry.GetPtr());
    EXPECT_EQ(fourth->GetDiaryEntry(), nullptr);
    mode->GetMonth(0)->GetDay(0)->SetDiaryEntry(entry.GetPtr());
    EXPECT_EQ(mode->GetMonth(0)->GetDay(0)->GetDiaryEntry(), nullptr) << "a blank cell holds none";
    AlbumDiaryEntryHint hint(HintAlbumDiaryEntry, HintStepDo, HintReceiverAll, 0);
    hint.SetEntry(entry.GetPtr());
    // The hint names the day as well as the entry; the date leads to the cell.
    hint.SetDate(Day(2009, 2, 3));
    m_document.BroadcastHint(HintBroadcastCode, &hint);
    EXPECT_EQ(third->GetDiaryEntry(), entry.GetPtr());
    // The delete hint is given no entry at all, so the date alone must be enough to find the cell
    // to empty.
    AlbumDiaryEntryHint removed(HintAlbumDiaryEntryDelete, HintStepDo, HintReceiverAll, 0);
    removed.SetDate(Day(2009, 2, 3));
    m_document.BroadcastHint(HintBroadcastCode, &removed);
    EXPECT_EQ(third->GetDiaryEntry(), nullptr);
}

TEST_F(MonthModeTest, OnlyReadablePhotosAndVideosThatNothingWritesGetAnExactSizePicture)
{
    // A real file is needed, because a candidate must be a file that can be read, not just an item
    // of the right kind.
    const std::filesystem::path photo = TestSupport::FixturePhotos() / "Bush-dog.jpg";
    ASSERT_TRUE(std::filesystem::exists(photo));
    // `real` chooses between an existing file and a path that leads nowhere, `missing` sets the
    // item's own flag. They are separate, so that either one alone is shown to rule the item out.
    struct Case {
        DWORD kind;
        bool real;
        bool missing;
        bool writeLock;
        bool candidate;
    };
    const Case cases[] = {
        {AlbumItemKind::Photo, true, false, false, true},
        {AlbumItemKind::Video, true, false, false, true},
        {AlbumItemKind::Audio, true, false, false, false},
        {AlbumItemKind::Collection | AlbumItemKind::Project, true, false, false, false},
        {AlbumItemKind::Photo, true, true, false, false},
        {AlbumItemKind::Photo, false, false, false, false},
        {AlbumItemKind::Photo, true, false, true, false},
    };
    MonthMode mode;
    EXPECT_FALSE(mode.IsThumbnailCandidate(nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        Kernel::CPtr<AlbumItem> item = new AlbumItem;
        AlbumItemStatus* status = item->CreateStatus();
        status->SetPath(c.real ? CString(photo.c_str()) : CString(u"/nowhere/at/all.jpg"));
        // Refresh comes before the kind and the missing flag are set, so the values from the table
        // are the ones that stand, whatever was read from the file.
        status->Refresh(TRUE, nullptr);
        status->SetKind(c.kind);
        status->SetMissing(c.missing ? TRUE : FALSE);
        if (c.writeLock)
            item->AddWriteLock();
        EXPECT_EQ(mode.IsThumbnailCandidate(item.GetPtr()) != FALSE, c.candidate);
        // The lock is taken off again before the item's pointer goes out of scope, so each lock is
        // matched by one release.
        if (c.writeLock)
            item->RemoveWriteLock();
    }
}

// The navigation keys over one month and over a year of months.
class MonthNavigationTest : public MonthModeTest {
protected:
    // One key press: the day it starts from, the key, and the day it must reach. A `to` date with
    // an invalid status means the key leads nowhere; ctrl applies to the whole-calendar jumps.
    struct Move {
        COleDateTime from;
        UINT key;
        COleDateTime to; // invalid: no day
        BOOL ctrl = FALSE;
    };
    // Builds the navigation grid over the months already shown and plays the moves one by one.
    // Each move starts from its own day, so they do not depend on each other. columns * rows
    // should match the number of months.
    void Check(TwelveMonths& mode, int columns, int rows, const std::vector<Move>& moves)
    {
        MonthModeLayoutVisibleInfo info;
        ASSERT_EQ(info.Build(&mode, columns, rows), rows);
        // Each month is six weeks high whatever its length, so three rows of months make 18 rows
        // of days. Blank weeks count too, and the keys have to step over them.
        EXPECT_EQ(info.GetRowCount(), 6 * rows);
        for (const Move& move : moves) {
            SCOPED_TRACE(std::to_string(move.from.GetMonth()) + "/" + std::to_string(move.from.GetDay()) + " key " +
                         std::to_string(move.key));
            MonthModeItemDay* day = mode.FindDayOfDate(move.from);
            ASSERT_NE(day, nullptr);
            // Asking for a neighbour returns a cell and selects nothing, so the grid can serve all
            // moves.
            MonthModeItemDay* next = info.GetNeighbour(day, move.key, move.ctrl);
            if (move.to.GetStatus() != COleDateTime::valid) {
                EXPECT_EQ(next, nullptr);
            } else {
                ASSERT_NE(next, nullptr);
                EXPECT_EQ(next->GetDate(), move.to);
            }
        }
    }
    // One month in a grid of one, as the Month view shows it.
    void CheckMonth(int year, int month, const std::vector<Move>& moves)
    {
        TwelveMonths mode;
        mode.ShowMonths(year, month, 1);
        Check(mode, 1, 1, moves);
    }
    static COleDateTime None() { return GetInvalidMonthModeDate(); }
};

TEST_F(MonthNavigationTest, InTheMonthViewTheArrowsWrapInsideTheMonthAndPagesGiveNothing)
{
    // February 2009 puts the 1st alone in the Sunday column of the first week. Up from there wraps
    // within the column (1, 8, 15, 22) to the 22nd, while Left from it wraps through the days to
    // the 28th. From the 8th, Right goes on to Monday the 9th in the next week.
    CheckMonth(2009, 2,
               {{Day(2009, 2, 1), VK_LEFT, Day(2009, 2, 28)},
                {Day(2009, 2, 28), VK_RIGHT, Day(2009, 2, 1)},
                {Day(2009, 2, 1), VK_UP, Day(2009, 2, 22)},
                {Day(2009, 2, 22), VK_DOWN, Day(2009, 2, 1)},
                {Day(2009, 2, 2), VK_LEFT, Day(2009, 2, 1)},
                {Day(2009, 2, 7), VK_RIGHT, Day(2009, 2, 8)},
                {Day(2009, 2, 8), VK_RIGHT, Day(2009, 2, 9)},
                {Day(2009, 2, 9), VK_LEFT, Day(2009, 2, 8)},
                {Day(2009, 2, 1), VK_PRIOR, None()},
                {Day(2009, 2, 1), VK_NEXT, None()},
                {Day(2009, 2, 12), VK_HOME, Day(2009, 2, 1)},
                {Day(2009, 2, 12), VK_END, Day(2009, 2, 28)},
                {Day(2009, 2, 12), 'A', None()}});
    // February 2010 has no blank cells in front and 14 behind, so End must stop on the 28th and
    // not in the last cell of the grid.
    CheckMonth(2010, 2,
               {{Day(2010, 2, 10), VK_END, Day(2010, 2, 28)},
                {Day(2010, 2, 1), VK_LEFT, Day(2010, 2, 28)},
                {Day(2010, 2, 10), VK_HOME, Day(2010, 2, 1)}});
    CheckMonth(2010, 3,
               {{Day(2010, 3, 17), VK_HOME, Day(2010, 3, 1)}, {Day(2010, 3, 17), VK_END, Day(2010, 3, 31)}});
}

TEST_F(MonthNavigationTest, InAYearTheKeysCrossIntoTheNeighbouringMonths)
{
    TwelveMonths year;
    year.ShowYear(2010);
    // Page keys go to the same cell of the next or previous month. 10 February is cell 9; January
    // has 4 leading blanks, so cell 9 is 9 - 4 + 1 = 6 January. 14 April is cell 16, and with
    // May's 5 blanks that is 12 May. 1 February is cell 0, blank in January, so the move settles
    // on the 1st. Pages stop at the year's ends, while Left and Right wrap round.
    Check(year, 4, 3,
          {{Day(2010, 1, 13), VK_PRIOR, None()},
           {Day(2010, 1, 1), VK_PRIOR, None()},
           {Day(2010, 12, 8), VK_NEXT, None()},
           {Day(2010, 1, 1), VK_LEFT, Day(2010, 12, 31)},
           {Day(2010, 12, 31), VK_RIGHT, Day(2010, 1, 1)},
           {Day(2010, 3, 1), VK_LEFT, Day(2010, 2, 28)},
           {Day(2010, 2, 28), VK_RIGHT, Day(2010, 3, 1)},
           {Day(2010, 4, 30), VK_RIGHT, Day(2010, 5, 1)},
           {Day(2010, 5, 1), VK_LEFT, Day(2010, 4, 30)},
           {Day(2010, 2, 10), VK_PRIOR, Day(2010, 1, 6)},
           {Day(2010, 2, 1), VK_PRIOR, Day(2010, 1, 1)},
           {Day(2010, 4, 14), VK_NEXT, Day(2010, 5, 12)},
           {Day(2010, 5, 12), VK_PRIOR, Day(2010, 4, 14)},
           {Day(2010, 6, 16), VK_HOME, Day(2010, 6, 1)},
           {Day(2010, 6, 16), VK_END, Day(2010, 6, 30)},
           {Day(2010, 6, 16), VK_HOME, Day(2010, 1, 1), TRUE},
           {Day(2010, 6, 16), VK_END, Day(2010, 12, 31), TRUE}});
    MonthModeLayoutVisibleInfo info;
    info.Build(&year, 4, 3);
    // A cell that was never built into a month: the grid must search for it and give null rather
    // than assume it is there.
    MonthModeItemDay stranger;
    EXPECT_EQ(info.GetNeighbour(&stranger, VK_LEFT), nullptr) << "a day outside the grid";
    EXPECT_EQ(info.GetNeighbour(nullptr, VK_LEFT), nullptr);
}

TEST_F(MonthModeTest, TheMonthCommandsSetTheModeAndTellTheViews)
{
    AddAlbum({{Day(2009, 2, 17, 9)}});
    MonthMode* mode = ShowMonth(Day(2009, 2, 17));
    ASSERT_NE(mode, nullptr);
    MonthModeItemDay* empty = DayOf(mode, Day(2009, 2, 5));
    MonthModeItemDay* full = DayOf(mode, Day(2009, 2, 17));
    // What each command must send. `payload` is the number of days or items carried, or -1 for a
    // hint with neither.
    struct Case {
        Kernel::CPtr<Cmd> command;
        int hint;
        int receivers;
        int modes;
        int payload;
    };
    // A named variable, because the command takes the date by address.
    const COleDateTime sameMonth = Day(2009, 2, 9);
    // The ensure-visible command runs for an empty and a full day: payloads 0 and 1 show that its
    // hint carries the day's items, whereas the selection and focus hints carry the day itself and
    // give 1 even for the empty one. The order matters for the checks after the loop, since all
    // cases act on the same mode.
    Case cases[] = {
        {new CmdMonthModeSelectionSet(mode, 105, FALSE, empty), HintMonthSelectionSet, HintReceiverAlbumView,
         HintModesYearMonth, 1},
        {new CmdMonthModeItemDaySelectionFocus(mode, 106, FALSE, empty), HintMonthDaySelectionFocus, 0, 0, 1},
        {new CmdMonthModeItemDayKeyboardFocus(mode, 180, FALSE, empty), HintMonthDayKeyboardFocus, 0, 0, 1},
        {new CmdMonthModeItemDayEnsureVisible(mode, 107, FALSE, empty), HintMonthDayEnsureVisible,
         HintReceiverAlbumView, HintModesYearMonth, 0},
        {new CmdMonthModeItemDayEnsureVisible(mode, 107, FALSE, full), HintMonthDayEnsureVisible,
         HintReceiverAlbumView, HintModesYearMonth, 1},
        {new CmdMonthModeDate(mode, 123, FALSE, &sameMonth), HintMonthDate, HintReceiverAlbumView, HintModesCalendar,
         -1},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.hint);
        m_sent.hints.clear();
        c.command->Do();
        // Exactly one hint per command, so a view is not told twice about one change.
        ASSERT_EQ(m_sent.hints.size(), 1u);
        EXPECT_EQ(m_sent.Last().id, c.hint);
        EXPECT_EQ(m_sent.Last().receivers, c.receivers);
        EXPECT_EQ(m_sent.Last().modes, c.modes);
        EXPECT_EQ(m_sent.Last().payload, c.payload);
    }
    // The first three cases put all three states on the 5th, and the later commands, among them
    // the date command for the 9th of the same month, must leave them there.
    EXPECT_EQ(mode->GetSelectedDay(), empty);
    EXPECT_EQ(mode->GetSelectionFocusDay(), empty);
    EXPECT_EQ(mode->GetKeyboardFocusDay(), empty);
    EXPECT_EQ(m_document.GetUser()->GetMonthModeDate(), Day(2009, 2, 5)) << "stored though the day has no items";
    EXPECT_EQ(mode->GetMonth(0)->GetFirstDay(), Day(2009, 2, 1));
    EXPECT_EQ(m_document.GetUser()->GetMonthModeDateRangeTo(), COleDateTime(2009, 2, 28, 23, 59, 59));

    // Without a mode only the ensure-visible hint goes out.
    m_sent.hints.clear();
    // A command without a mode must not fail. The first three have nothing to change and stay
    // silent; the last can still tell the views which items to bring into sight.
    CmdMonthModeSelectionSet(nullptr, 105, FALSE, empty).Do();
    CmdMonthModeItemDayKeyboardFocus(nullptr, 180, FALSE, empty).Do();
    CmdMonthModeDate(nullptr, 123, FALSE, &sameMonth).Do();
    CmdMonthModeItemDayEnsureVisible(nullptr, 107, FALSE, full).Do();
    EXPECT_EQ(Sent(), std::vector<int>{HintMonthDayEnsureVisible});
}

TEST_F(MonthModeTest, TheMonthDateIsKeptInsideTheApplicationsRange)
{
    struct Case {
        COleDateTime given;
        COleDateTime kept;
    };
    // A date before 1970 is raised to 1 January 1970 at midnight, losing its 23:00, while a date
    // inside the range keeps its time, here 10:00. The last second of 9999 is still inside.
    const Case cases[] = {
        {Day(1969, 12, 31, 23), Day(1970, 1, 1)},
        {Day(1970, 1, 1), Day(1970, 1, 1)},
        {Day(2009, 2, 17, 10), Day(2009, 2, 17, 10)},
        {COleDateTime(9999, 12, 31, 23, 59, 59), COleDateTime(9999, 12, 31, 23, 59, 59)},
    };
    // Read back without calling Do, so the limit is applied when the command is made. No mode is
    // needed for that.
    for (const Case& c : cases)
        EXPECT_EQ(CmdMonthModeDate(nullptr, 123, FALSE, &c.given).GetDate(), c.kept);
    MonthMode* mode = ShowMonth(Day(2009, 2, 17));
    ASSERT_NE(mode, nullptr);
    // The same limit seen from the calendar: asked for May 1900, it shows January 1970 and stores
    // that month's range.
    const COleDateTime early = Day(1900, 5, 5);
    CmdMonthModeDate(mode, 123, FALSE, &early).Do();
    EXPECT_EQ(mode->GetCurrentDate(), Day(1970, 1, 1));
    EXPECT_EQ(m_document.GetUser()->GetMonthModeDateRangeFrom(), Day(1970, 1, 1));
    EXPECT_EQ(m_document.GetUser()->GetMonthModeDateRangeTo(), COleDateTime(1970, 1, 31, 23, 59, 59));
}

TEST_F(MonthModeTest, EventsShowOnTheirDaysAndFollowTheEventHints)
{
    // A fresh album with no events but the test's own.
    m_document.DeleteContents();
    AlbumEvents* events = m_document.GetEvents();
    ASSERT_NE(events, nullptr);
    events->Clear();
    Kernel::CPtr<AlbumEvent> party = new AlbumEvent;
    party->Init(events, u"Party", Day(2009, 2, 14), Yearly, FALSE, FALSE, 1, FALSE, 0);
    CPtrArray added;
    added.Add(party.GetPtr());
    // The event is in the list before the month is shown, so the first check covers activation and
    // the later ones cover the hints.
    events->AddEvents(added);
    MonthMode* mode = ShowMonth(Day(2009, 2, 17));
    ASSERT_NE(mode, nullptr);
    MonthModeItemDay* fourteenth = DayOf(mode, Day(2009, 2, 14));
    MonthModeItemDay* fifteenth = DayOf(mode, Day(2009, 2, 15));
    ASSERT_EQ(fourteenth->GetEventCount(), 1);
    EXPECT_EQ(fourteenth->GetEventAt(0)->GetEvent(), party.GetPtr());
    EXPECT_EQ(fifteenth->GetEventCount(), 0);
    // Just sends the hint and leaves the event list alone, so what changes in the cells comes from
    // the mode's answer to the hint.
    auto send = [&](int id) {
        AlbumEventHint hint(id, HintStepDo, HintReceiverAll, 0);
        hint.Set(party.GetPtr());
        m_document.BroadcastHint(HintBroadcastCode, &hint);
    };
    send(HintAlbumEventDelete);
    EXPECT_EQ(fourteenth->GetEventCount(), 0);
    send(HintAlbumEventAdd);
    EXPECT_EQ(fourteenth->GetEventCount(), 1);
    // The event already has its new date when the modify hint arrives. The mode must therefore
    // clear it from the 14th without being able to read that day from the event.
    party->Init(events, u"Party", Day(2009, 2, 15), Yearly, FALSE, FALSE, 1, FALSE, 0);
    send(HintAlbumEventModify);
    EXPECT_EQ(fourteenth->GetEventCount(), 0);
    EXPECT_EQ(fifteenth->GetEventCount(), 1);
    for (int i = 0; i < MonthModeItem::DayCellCount; ++i) {
        // Blank cells have no date an event could match, so they must stay empty after all the
        // adding and moving.
        const MonthModeItemDay* day = mode->GetMonth(0)->GetDay(i);
        if (!day->IsValid()) {
            EXPECT_EQ(day->GetEventCount(), 0) << "blank cells hold no events";
        }
    }
}

TEST_F(MonthModeTest, ADayWithSeveralItemsGetsAStackedPictureAndADayWithOneHasNone)
{
    std::vector<ItemFacts> facts;
    for (int i = 0; i < 10; ++i)
        facts.push_back({Day(2009, 2, 10, 8 + i)});
    for (int i = 0; i < 3; ++i)
        facts.push_back({Day(2009, 2, 11, 8 + i)});
    facts.push_back({Day(2009, 2, 12, 8)});
    AddAlbum(facts);
    MonthMode* mode = ShowMonth(Day(2009, 2, 17));
    ASSERT_NE(mode, nullptr);
    struct Case {
        int day;
        int items;
        bool stacked;
    };
    // The 10th and the 11th cover many and few items, the 12th and 13th one item and none, where
    // there is nothing to stack.
    const Case cases[] = {{10, 10, true}, {11, 3, true}, {12, 1, false}, {13, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        MonthModeItemDay* day = DayOf(mode, Day(2009, 2, c.day));
        ASSERT_EQ(day->GetItemCount(), c.items);
        // The stacked picture is made on request, not when items are placed, so the call has to
        // come before the check.
        day->PreparePictures();
        EXPECT_EQ(static_cast<bool>(day->GetComposite()), c.stacked);
        // Also called for days that have no stacked picture, where it must do nothing.
        day->ClearComposite();
        EXPECT_FALSE(day->GetComposite());
    }
}

TEST_F(MonthModeTest, TheContextMenuKnowsItsDayAndTheBannerHasNone)
{
    MonthMode* mode = ShowMonth(Day(2009, 2, 17));
    ASSERT_NE(mode, nullptr);
    CRect month, day;
    ASSERT_TRUE(mode->GetLayout()->GetMonthRect(0, month));
    const MonthModeItemDay* tenth = DayOf(mode, Day(2009, 2, 10));
    ASSERT_TRUE(mode->GetMonth(0)->GetLayout()->GetDayRect(mode->GetMonth(0)->GetDayIndex(tenth), day));
    // The day's rectangle is measured from the corner of its month, so it is moved by the month's
    // own position to get view coordinates.
    day.OffsetRect(month.TopLeft());
    CPoint onDay = day.CenterPoint();
    // The handler expects screen coordinates, as a context menu message delivers them.
    m_view->ClientToScreen(&onDay);
    CMenu* menu = nullptr;
    BOOL show = TRUE, send = FALSE;
    mode->OnContextMenu(&menu, m_view.get(), &onDay, &show, &send);
    EXPECT_EQ(mode->GetContextMonth(), mode->GetMonth(0));
    EXPECT_EQ(mode->GetContextDay(), tenth);
    EXPECT_TRUE(show);
    // The day and month are remembered while the menu is open, so its commands know their target.
    // They must be forgotten on closing, or a later command would act on an old day.
    mode->OnContextMenuClosed();
    EXPECT_EQ(mode->GetContextDay(), nullptr);
    EXPECT_EQ(mode->GetContextMonth(), nullptr);

    CPoint onBanner = mode->GetLayout()->GetBannerRect().CenterPoint();
    m_view->ClientToScreen(&onBanner);
    // Filled with a pointer that is not null and never followed here, so the null check below
    // proves that the handler cleared it.
    menu = reinterpret_cast<CMenu*>(&show);
    mode->OnContextMenu(&menu, m_view.get(), &onBanner, &show, &send);
    EXPECT_FALSE(show);
    EXPECT_EQ(menu, nullptr);
    EXPECT_EQ(mode->GetContextDay(), nullptr);
}

// A Month view that counts its exact-size picture passes.
class CountingMonth : public MonthMode {
public:
    int passes = 0;
    // Counts instead of loading, which keeps the test to the question of when a pass happens and
    // how often.
    void LoadDayPictures() override { ++passes; }

protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

TEST_F(MonthModeTest, EveryChangeRestartsTheDelayedWorkSoABurstCostsOnePass)
{
    // Must come before ShowMonth, which creates the mode through this constructor. The call hands
    // back the constructor it replaced, and the last line of the test puts that one back.
    const ModeConstructor quiet = SetModeConstructor(ViewModeId::Month, [] {
        return static_cast<AlbumViewMode*>(new CountingMonth);
    });
    CPtrArray items = AddAlbum({{Day(2009, 2, 17, 9)}});
    auto* mode = dynamic_cast<CountingMonth*>(ShowMonth(Day(2009, 2, 17)));
    ASSERT_NE(mode, nullptr);
    const NotifyWnd* timers = mode->GetNotifyWindow();
    EXPECT_TRUE(timers->HasTimer(MonthMode::ThumbnailTimer));
    EXPECT_TRUE(timers->HasTimer(MonthMode::StatusRecheckTimer));
    // The delay is one second. 600 ms pass, the delete starts it anew, and 600 ms later nothing
    // has run although 1200 have gone by. The add starts it once more, and the pass comes in the
    // step from 600 to 1100 ms after it.
    Advance(600);
    Broadcast(HintItemDelete, items);
    Advance(600);
    EXPECT_EQ(mode->passes, 0) << "the change restarted the second";
    Broadcast(HintItemAdd, items);
    Advance(600);
    EXPECT_EQ(mode->passes, 0);
    Advance(500);
    EXPECT_EQ(mode->passes, 1);
    // Both timers fire once and are then gone; left running, they would repeat the pass each
    // second.
    EXPECT_FALSE(timers->HasTimer(MonthMode::ThumbnailTimer));
    EXPECT_FALSE(timers->HasTimer(MonthMode::StatusRecheckTimer));
    // Looks through the remaining timers by index, in case a restart had added a second entry
    // under the same key instead of replacing the first.
    for (int key = 0; key < timers->GetTimerCount(); ++key)
        EXPECT_NE(timers->GetTimerKey(key), MonthMode::ThumbnailTimer) << "one entry a key";

    // A new month slides the banner and then moves its bars; both stop when they arrive.
    mode->SetMonth(Day(2009, 5, 1));
    EXPECT_TRUE(timers->HasTimer(MonthMode::BannerStepTimer));
    EXPECT_TRUE(timers->HasTimer(MonthMode::BannerTimer));
    // Three periods' slide and then the bars' growth: a tick of the test's clock at a time.
    for (int tick = 0; tick < 200 && timers->HasTimer(MonthMode::BannerTimer); ++tick)
        Advance(30);
    EXPECT_FALSE(timers->HasTimer(MonthMode::BannerStepTimer));
    EXPECT_FALSE(timers->HasTimer(MonthMode::BannerTimer));
    SetModeConstructor(ViewModeId::Month, quiet);
}

TEST_F(MonthModeTest, ASmallViewScrollsOnePixelALineAndBringsADayIntoView)
{
    MonthMode* mode = ShowMonth(Day(2009, 2, 17));
    ASSERT_NE(mode, nullptr);
    // Too small on purpose: the month does not shrink below 380 x 300, so a view of 300 x 250
    // needs both scroll bars.
    Resize(300, 250);
    auto* view = dynamic_cast<BaseView*>(mode->GetView());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsVertScrollBarVisible());
    EXPECT_TRUE(view->IsHorzScrollBarVisible());
    CRect month;
    ASSERT_TRUE(mode->GetLayout()->GetMonthRect(0, month));
    EXPECT_EQ(month.Size(), CSize(380, 300));
    // Reads the position from the window at each call, not from a value remembered by the mode.
    auto position = [&] { return GetScrollPos(view->GetSafeHwnd(), SB_VERT); };
    EXPECT_EQ(position(), 0);
    mode->OnVScroll(SB_LINEDOWN);
    EXPECT_EQ(position(), 1);
    // Two steps up from position 1: the second must stop at 0 and not go negative.
    mode->OnVScroll(SB_LINEUP);
    mode->OnVScroll(SB_LINEUP);
    EXPECT_EQ(position(), 0);

    MonthModeItemDay* last = DayOf(mode, Day(2009, 2, 28));
    mode->EnsureDayVisible(last);
    CRect day;
    ASSERT_TRUE(mode->GetMonth(0)->GetLayout()->GetDayRect(mode->GetMonth(0)->GetDayIndex(last), day));
    day.OffsetRect(month.TopLeft());
    // Converted after scrolling, because the result depends on the scroll position. It takes the
    // rectangle from layout to client coordinates, where it can be compared with the visible area.
    mode->ModeToClientRect(day);
    CRect client;
    view->GetClientRect(&client);
    EXPECT_GT(position(), 0);
    // Equal bottoms mean the smallest scroll that shows the whole day; a larger one would also
    // make it visible but move the month further than needed.
    EXPECT_EQ(day.bottom, client.bottom) << "scrolled just far enough";
    EXPECT_GE(day.left, 0);
    EXPECT_LE(day.right, client.right);
    const int scrolled = position();
    mode->EnsureDayVisible(last);
    EXPECT_EQ(position(), scrolled) << "a visible day does not scroll";
    // Cell 0 lies in the first week, which may be scrolled out of sight, yet a blank cell is no
    // day to go to.
    mode->EnsureDayVisible(mode->GetMonth(0)->GetDay(0));
    EXPECT_EQ(position(), scrolled) << "nor does a blank cell";

    // Once everything fits again the position must return to 0, or the month would stay shifted
    // with no bar to move it back.
    Resize(800, 600);
    EXPECT_FALSE(view->IsVertScrollBarVisible());
    EXPECT_EQ(position(), 0);
}

TEST_F(MonthModeTest, AClearedAlbumEmptiesTheCalendarUntilItIsShownAgain)
{
    AddAlbum({{Day(2009, 2, 17, 9)}});
    MonthMode* mode = ShowMonth(Day(2009, 2, 17));
    ASSERT_NE(mode, nullptr);
    // The hint is sent by itself, without emptying the document, so the test shows what the mode
    // does on hearing it.
    Hint cleared(HintDocumentCleared, HintStepDo, HintReceiverAll, 0);
    m_document.BroadcastHint(HintBroadcastCode, &cleared);
    EXPECT_EQ(mode->GetMonthCount(), 0);
    // The cells are gone with their months, so pointers to the selected and focused day must be
    // null rather than left dangling.
    EXPECT_EQ(mode->GetSelectedDay(), nullptr);
    EXPECT_EQ(mode->GetKeyboardFocusDay(), nullptr);
    COleDateTime from, to;
    mode->GetShownDateRange(from, to);
    // With no month there is no range: callers have to check the status of the dates before using
    // them.
    EXPECT_NE(from.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(mode->FindDayOfDate(Day(2009, 2, 17)), nullptr);
    // Activation builds the month again, so an emptied calendar needs no new mode object.
    mode->Activate();
    EXPECT_EQ(mode->GetMonthCount(), 1);
}

TEST(MonthModeDatePromptTest, WithoutAnAskerThePromptIsCancelledAndAnAskersChoiceIsTaken)
{
    // The asker is shared by the whole program, so the earlier one is kept and put back at the
    // end. That also drops the lambda below, which refers to a local variable of this test.
    const MonthModeDateAsker previous = SetMonthModeDateAsker(nullptr);
    int year = 2009, month = 2;
    EXPECT_FALSE(AskMonthModeDate(nullptr, FALSE, year, month));
    // Year and month are packed into one number, 2009 * 100 + 2 = 200902, to compare both at once.
    EXPECT_EQ(year * 100 + month, 200902);
    BOOL askedYearOnly = FALSE;
    // Writes its choice before deciding whether to accept it. 2009 becomes 2012, which is accepted
    // with month 11; 2030 becomes 2033, which is refused.
    SetMonthModeDateAsker([&](CWnd*, BOOL yearOnly, int& y, int& m) {
        askedYearOnly = yearOnly;
        y += 3;
        m = 11;
        return y < 2020 ? TRUE : FALSE;
    });
    EXPECT_TRUE(AskMonthModeDate(nullptr, TRUE, year, month));
    EXPECT_TRUE(askedYearOnly);
    EXPECT_EQ(year * 100 + month, 201211);
    year = 2030;
    month = 1;
    EXPECT_FALSE(AskMonthModeDate(nullptr, FALSE, year, month));
    // The asker had already written 2033 and 11 when it refused, so the prompt must pass it copies
    // and take them over on success alone.
    EXPECT_EQ(year * 100 + month, 203001) << "a cancelled choice changes nothing";
    SetMonthModeDateAsker(previous);
}

} // namespace
} // namespace ViewTests
