/*
 * Exercises the date tag, which filters items by up to four date categories. Each category takes
 * its bounds either from a period counted back from the reference day or from a user range, as its
 * use-range setting decides. Bounds are widened to whole days, and a category takes part in
 * matching only once it is enabled. Settings survive storing, while the enabled flags do not.
 */
#include "src/tags/SmartDateTag.h"

#include "tests/src/tags/SmartTagFixtures.h"

#include <gtest/gtest.h>

namespace {

COleDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return COleDateTime(year, month, day, hour, minute, second);
}

struct StartCase {
    COleDateTime reference;
    int unit;
    int count;
    COleDateTime start;
};

class RelativeStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(RelativeStartTest, PeriodsReachBackFromTheReferenceDay)
{
    SmartDateTag tag;
    tag.SetReferenceDay(GetParam().reference);
    EXPECT_EQ(tag.RelativeStartDate(GetParam().unit, GetParam().count), GetParam().start);
}

// Dates before 1970 are lifted into that year. 100 years back gives 20 March 1910 and so 20 March
// 1970; 20000 days back gives 17 June 1955 and so 17 June 1970. A month count that runs past the
// limit lands in January with the day kept, and a day count too large for a date gives 1 January
// 1970. One month before 31 March is cut to 28 February, the last day there is. An unknown unit, 9
// here, leaves the reference day as it was.
INSTANTIATE_TEST_SUITE_P(
    Units, RelativeStartTest,
    ::testing::Values(StartCase{At(2010, 3, 20), PeriodDays, 14, At(2010, 3, 6)},
                      StartCase{At(2010, 3, 20), PeriodDays, 0, At(2010, 3, 20)},
                      StartCase{At(2010, 3, 20), PeriodWeeks, 2, At(2010, 3, 6)},
                      StartCase{At(2010, 3, 20), PeriodMonths, 14, At(2009, 1, 20)},
                      StartCase{At(2010, 3, 31), PeriodMonths, 1, At(2010, 2, 28)},
                      StartCase{At(2010, 3, 20), PeriodYears, 100, At(1970, 3, 20)},
                      StartCase{At(2010, 3, 20), PeriodMonths, 600, At(1970, 1, 20)},
                      StartCase{At(2010, 3, 20), PeriodDays, 20000, At(1970, 6, 17)},
                      StartCase{At(2010, 3, 20), PeriodDays, 2000000000, At(1970, 1, 1)},
                      StartCase{At(2010, 3, 20), 9, 5, At(2010, 3, 20)}));

TEST(SmartDateTagTest, RelativePeriodEndsAtTheLastSecondOfTheReferenceDay)
{
    SmartDateTag tag;
    // The time of day must not shift the period: 14 days back from 15:30 on the 20th still starts
    // at midnight on the 6th.
    tag.SetReferenceDay(At(2010, 3, 20, 15, 30, 0));
    tag.SetPeriod(Taken, PeriodDays, 14);
    const DateRange range = tag.GetEffectiveRange(Taken);
    EXPECT_EQ(range.GetFrom(), At(2010, 3, 6));
    EXPECT_EQ(range.GetTo(), At(2010, 3, 20, 23, 59, 59));
}

TEST(SmartDateTagTest, UserRangesCoverWholeDaysEitherWayRound)
{
    // A range read from a record keeps its dates as stored, the later one first here.
    DateRange reversed;
    RecordArchive::Load(RecordArchive::Store([](CArchive& ar) {
                            ar << DWORD(1) << At(2010, 5, 5, 8) << At(2010, 5, 1, 12);
                        }),
                        [&](CArchive& ar) { reversed.Serialize(ar); });
    ASSERT_EQ(reversed.GetFrom(), At(2010, 5, 5, 8));
    SmartDateTag tag;
    for (const DateRange& given : {DateRange(At(2010, 5, 1, 12), At(2010, 5, 5, 8)), reversed}) {
        // Both orders must read back alike: the earlier date comes first and moves to midnight,
        // the later one moves to 23:59:59, whatever times were given.
        tag.SetRange(Added, given);
        DateRange stored;
        tag.GetRange(Added, stored);
        EXPECT_EQ(stored.GetFrom(), At(2010, 5, 1));
        EXPECT_EQ(stored.GetTo(), At(2010, 5, 5, 23, 59, 59));
    }
}

TEST(SmartDateTagTest, EnabledCategoriesSelectItemsAtDayBounds)
{
    SmartDateTag tag;
    tag.SetRange(Taken, DateRange(At(2010, 5, 1, 9), At(2010, 5, 5, 9)));
    // Choosing the range does not enable the category, which is why the next check still expects a
    // match.
    tag.SetUseRange(Taken, 1);
    auto item = MakeStatusItem();
    EXPECT_TRUE(tag.Matches(item.get())) << "no category enabled keeps every item";
    ASSERT_TRUE(tag.SetEnabled(Taken, TRUE));
    struct Case {
        COleDateTime taken;
        BOOL matches;
    };
    // The range was given as 9:00 to 9:00, yet 1 May 00:00:00 and 5 May 23:59:59 both match. The
    // other two cases lie one second outside those widened bounds.
    for (const Case& c : {Case{At(2010, 4, 30, 23, 59, 59), FALSE}, Case{At(2010, 5, 1), TRUE},
                          Case{At(2010, 5, 5, 23, 59, 59), TRUE}, Case{At(2010, 5, 6), FALSE}}) {
        item->GetStatus()->SetLocalDate(Taken, c.taken);
        EXPECT_EQ(tag.Matches(item.get()), c.matches);
    }
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    item->GetStatus()->SetLocalDate(Taken, invalid);
    EXPECT_TRUE(tag.Matches(item.get())) << "a date that is not valid never excludes";

    // Taken now lies inside its range and 1 July lies past the end of Added, so only the second
    // category can cause the refusal.
    item->GetStatus()->SetLocalDate(Taken, At(2010, 5, 2));
    item->GetStatus()->SetLocalDate(Added, At(2010, 7, 1));
    tag.SetRange(Added, DateRange(At(2010, 6, 1), At(2010, 6, 30)));
    tag.SetUseRange(Added, 1);
    tag.SetEnabled(Added, TRUE);
    EXPECT_FALSE(tag.Matches(item.get())) << "every enabled category must hold";
}

TEST(SmartDateTagTest, CategoriesOutsideTheFourAreIgnored)
{
    SmartDateTag tag;
    EXPECT_FALSE(tag.SetEnabled(4, TRUE));
    EXPECT_FALSE(tag.SetEnabled(-1, TRUE));
    tag.SetPeriod(7, PeriodYears, 3);
    // The odd start value shows that GetPeriod leaves its output alone for an unknown category; a
    // zero could be mistaken for a result.
    int unit = -5, count = -5;
    tag.GetPeriod(7, unit, count);
    EXPECT_EQ(unit, -5);
    EXPECT_EQ(tag.GetUseRange(9), 0);
    EXPECT_TRUE(tag.IsEmpty());
}

TEST(SmartDateTagTest, SettingsRoundTripButEnabledFlagsDoNot)
{
    TestRecordHost host;
    SmartDateTag tag;
    tag.Init(nullptr, u"Date", nullptr);
    tag.SetPeriod(Modified, PeriodMonths, 3);
    tag.SetRange(Created, DateRange(At(2001, 2, 3), At(2001, 2, 9)));
    tag.SetUseRange(Created, 1);
    // Enabled before storing, so that the cleared flag in the copy proves the flag was left out of
    // the record.
    tag.SetEnabled(Created, TRUE);
    std::unique_ptr<SmartDateTag, ReleaseDeleter> copy(Held(StoredCopy(tag)).release());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->IsSmart());
    EXPECT_EQ(copy->GetName(), CString(u"Date"));
    int unit = 0, count = 0;
    copy->GetPeriod(Modified, unit, count);
    EXPECT_EQ(unit, PeriodMonths);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(copy->GetUseRange(Created), 1);
    EXPECT_EQ(copy->GetEffectiveRange(Created).GetTo(), At(2001, 2, 9, 23, 59, 59));
    EXPECT_FALSE(copy->IsEnabled(Created));
    // Emptiness follows the enabled flags, not the settings: the copy has a period and a range and
    // still counts as empty.
    EXPECT_TRUE(copy->IsEmpty());
}

TEST(SmartDateTagTest, RefiltersOnDateHintsOnly)
{
    SmartDateTag tag;
    for (int id : {316, 317, 318, 334, 338, 355})
        EXPECT_TRUE(tag.IsAffectedByHint(id)) << id;
    for (int id : {301, 353, 347})
        EXPECT_FALSE(tag.IsAffectedByHint(id)) << id;
}

} // namespace
