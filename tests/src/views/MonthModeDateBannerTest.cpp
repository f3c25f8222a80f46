// The date banners over an album of their own: the periods a cell steps to, the range a cell
// counts, the strip built around a date and slid onto the box, and the bars it counts.
#include <gtest/gtest.h>

#include "src/controls/TextCache.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/month/MonthModeDateBanner.h"

#include <memory>
#include <vector>

namespace ViewTests {
namespace {

// Leaving out the time gives midnight, the form in which the tests expect the start of a period.
COleDateTime Day(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return COleDateTime(year, month, day, hour, minute, second);
}

// The tests drive a banner step by step: SetDate chooses the current cell, while Slide and
// AnimateBars advance one step a call and report whether they have arrived. This lets a test look
// at the strip before, during and after a movement.
class MonthModeDateBannerTest : public ::testing::Test {
protected:
    // Album positions run on from the document's item count plus the items gathered so far, so a
    // second call continues where the first ended. The items go to the document as raw pointers
    // and are not deleted here.
    void AddItems(const std::vector<COleDateTime>& dates)
    {
        CPtrArray items;
        for (const COleDateTime& date : dates) {
            auto* item = new AlbumItem;
            item->SetAlbumPosition(m_document.GetItemCount() + static_cast<int>(items.GetSize()));
            item->CreateStatus()->SetLocalDate(0, date);
            items.Add(item);
        }
        m_document.AppendItems(items);
    }
    // A banner 500 x 50 wide around the date: item area 40..460, box 33 x 30 at (233, 10).
    template <class Banner>
    std::unique_ptr<Banner> Make(const COleDateTime& date)
    {
        auto banner = std::make_unique<Banner>();
        // The cache is a fixture member and the banner a local of the test, so the banner is
        // destroyed first and its pointer to the cache stays valid.
        banner->SetLabelCache(&m_labels);
        banner->Attach(nullptr);
        // The size comes before the date because the strip is built around the box, and the width
        // of the item area decides how many cells it takes.
        banner->SetSize(CRect(0, 0, 500, 50));
        banner->SetDate(date);
        return banner;
    }
    // Index order is date order, so the front label belongs to the earliest period.
    static std::vector<CString> Labels(const MonthModeDateBanner& banner)
    {
        std::vector<CString> labels;
        for (int i = 0; i < banner.GetItemCount(); ++i)
            labels.push_back(banner.GetItem(i)->GetLabel()->GetText());
        return labels;
    }
    static void SlideHome(MonthModeDateBanner& banner)
    {
        // Slide returns true once the strip is home. The cap of 200 steps makes a strip that never
        // arrives fail the checks that follow instead of hanging the test.
        for (int i = 0; i < 200 && !banner.Slide(MonthModeDateBanner::AnimationStep); ++i) {
        }
    }

    LumivaultDoc m_document;
    TextCache m_labels;
};

TEST_F(MonthModeDateBannerTest, PeriodsStepWithinTheCalendarAndEndOnTheLastSecondOfTheirLastDay)
{
    // PreviousDate and NextDate work from the date passed in, so these two cells need no date of
    // their own.
    const MonthModeDateBannerItem month;
    const YearModeDateBannerItem year;
    struct Case {
        const MonthModeDateBannerItem* item;
        COleDateTime date, previous, next;
    } cases[] = {
        {&month, Day(101, 1, 1), Day(100, 12, 1), Day(101, 2, 1)},
        {&month, Day(100, 1, 1), Day(100, 1, 1), Day(100, 2, 1)},
        {&month, Day(9998, 12, 1), Day(9998, 11, 1), Day(9999, 1, 1)},
        {&month, Day(9999, 12, 1), Day(9999, 11, 1), Day(9999, 12, 1)},
        {&year, Day(100, 1, 1), Day(100, 1, 1), Day(101, 1, 1)},
        {&year, Day(2009, 1, 1), Day(2008, 1, 1), Day(2010, 1, 1)},
        {&year, Day(9999, 1, 1), Day(9998, 1, 1), Day(9999, 1, 1)},
    };
    // At the ends of the calendar a step with nowhere to go returns the date it was given: January
    // 100 steps back to January 100, and December 9999 forward to itself.
    for (const Case& c : cases) {
        EXPECT_EQ(c.item->PreviousDate(c.date), c.previous) << c.date.GetYear();
        EXPECT_EQ(c.item->NextDate(c.date), c.next) << c.date.GetYear();
    }
    struct RangeCase {
        MonthModeDateBannerItem* item;
        COleDateTime date, to;
    };
    MonthModeDateBannerItem february, lastMonth;
    YearModeDateBannerItem leapYear, lastYear;
    const RangeCase ranges[] = {
        {&february, Day(2009, 2, 1), Day(2009, 2, 28, 23, 59, 59)},
        {&lastMonth, Day(9999, 12, 1), Day(9999, 12, 31, 23, 59, 59)},
        {&leapYear, Day(2008, 1, 1), Day(2008, 12, 31, 23, 59, 59)},
        {&lastYear, Day(9999, 1, 1), Day(9999, 12, 31, 23, 59, 59)},
    };
    for (const RangeCase& c : ranges) {
        // The range comes from the cell's own date, so SetDate has to come first. December 9999 is
        // the hard case: its next date is 1 December 9999 again, so an end computed as one second
        // before the next period would fall in November.
        c.item->SetDate(c.date);
        COleDateTime from, to;
        c.item->GetDateRange(from, to);
        EXPECT_EQ(from, c.date);
        EXPECT_EQ(to, c.to) << c.date.GetYear();
    }
}

TEST_F(MonthModeDateBannerTest, TheStripFillsTheAreaAroundTheDateAndCountsTheLastDaysItems)
{
    // The dates are out of order and sit on the edges of the months: the last second of January,
    // the first of February and the first of March must each count in their own month.
    AddItems({Day(2009, 2, 28, 18, 0), Day(2009, 2, 1, 0, 0), Day(2009, 1, 31, 23, 59, 59), Day(2009, 3, 1, 0, 0),
              Day(2009, 3, 15, 9, 0)});
    // The day and time are dropped: the strip works with the first of the month, as the check of
    // GetDate shows.
    auto banner = Make<MonthModeDateBanner>(Day(2009, 2, 17, 10, 0));
    const MonthModeDateBannerLayout* layout = banner->GetLayout();
    EXPECT_EQ(layout->GetPreviousArrow(), CRect(0, 5, 40, 45));
    EXPECT_EQ(layout->GetNextArrow(), CRect(460, 5, 500, 45));
    EXPECT_EQ(layout->GetBox(), CRect(233, 10, 266, 40));
    ASSERT_NE(banner->GetCurrentItem(), nullptr);
    EXPECT_EQ(banner->GetDate(), Day(2009, 2, 1));
    EXPECT_EQ(banner->GetCurrentItem()->GetRect(), layout->GetBox());
    // Six cells a side fit: 233 - 6 * 35 = 23 still meets the area, 233 - 7 * 35 does not.
    EXPECT_EQ(banner->GetItemCount(), 13);
    // Six months before February 2009 is August 2008 and six after it is August 2009, so both ends
    // carry the same label.
    EXPECT_EQ(Labels(*banner).front(), CString(u"Aug"));
    EXPECT_EQ(Labels(*banner).back(), CString(u"Aug"));
    banner->UpdateCounts();
    const MonthModeDateBannerItem* current = banner->GetCurrentItem();
    EXPECT_EQ(current->GetCount(), 2) << "1 February 00:00 and 28 February 18:00";
    EXPECT_EQ(banner->GetItem(banner->IndexOfItem(current) - 1)->GetCount(), 1);
    EXPECT_EQ(banner->GetItem(banner->IndexOfItem(current) + 1)->GetCount(), 2);
    // The maximum is the largest count in the strip, here 2 out of 1, 2 and 2, and not the sum.
    EXPECT_EQ(current->GetMaximum(), 2);
    // The bars grow from nothing towards their counts, then stay.
    int steps = 0;
    // AnimateBars returns true when the bars have arrived, so steps counts only the unfinished
    // calls. More than one of them shows that the bars grew gradually; the limit of 100 ends the
    // loop if they never arrive.
    while (!banner->AnimateBars(MonthModeDateBanner::AnimationStep) && steps < 100)
        ++steps;
    EXPECT_GT(steps, 1);
    EXPECT_FLOAT_EQ(current->GetShownValue(), 2.0f);
}

TEST_F(MonthModeDateBannerTest, ANearDateSlidesTheStripAndAFarOneRebuildsIt)
{
    auto banner = Make<MonthModeDateBanner>(Day(2009, 2, 1));
    const CRect box = banner->GetLayout()->GetBox();
    // May is three cells to the right of February and already in the strip. SetDate makes that
    // cell current at once but does not move it; only Slide does.
    banner->SetDate(Day(2009, 5, 20));
    MonthModeDateBannerItem* may = banner->GetCurrentItem();
    ASSERT_NE(may, nullptr);
    EXPECT_EQ(may->GetDate(), Day(2009, 5, 1));
    EXPECT_EQ(may->GetRect().left, box.left + 3 * banner->GetLayout()->GetStep()) << "still where it was";
    EXPECT_FALSE(banner->Slide(MonthModeDateBanner::AnimationStep));
    EXPECT_LT(may->GetRect().left, box.left + 3 * banner->GetLayout()->GetStep());
    SlideHome(*banner);
    // The cell is the same object after the slide, and the strip has been refilled to 13 cells
    // around it.
    EXPECT_EQ(banner->GetCurrentItem(), may);
    EXPECT_EQ(may->GetRect(), box);
    EXPECT_EQ(banner->GetItemCount(), 13);
    // Out of the calendar's range, or the same month: nothing moves.
    for (const COleDateTime& ignored : {Day(1969, 12, 31), Day(2009, 5, 31)}) {
        banner->SetDate(ignored);
        EXPECT_EQ(banner->GetCurrentItem(), may);
    }
    // Further than ten strip lengths: one cell on the box, filled out again.
    banner->SetDate(Day(2030, 7, 4));
    ASSERT_NE(banner->GetCurrentItem(), nullptr);
    EXPECT_EQ(banner->GetCurrentItem()->GetDate(), Day(2030, 7, 1));
    EXPECT_EQ(banner->GetCurrentItem()->GetRect(), box);
    EXPECT_EQ(banner->GetItemCount(), 13);
}

TEST_F(MonthModeDateBannerTest, AResizeKeepsTheCurrentCellCentredOnlyWhenItWas)
{
    auto banner = Make<MonthModeDateBanner>(Day(2009, 2, 1));
    banner->SetSize(CRect(0, 0, 700, 60));
    EXPECT_EQ(banner->GetCurrentItem()->GetRect(), banner->GetLayout()->GetBox());
    // Without a call to Slide the April cell is still two steps to the right of the box, which is
    // the uncentred state the second resize needs.
    banner->SetDate(Day(2009, 4, 1));
    const CRect before = banner->GetCurrentItem()->GetRect();
    banner->SetSize(CRect(0, 0, 600, 60));
    EXPECT_EQ(banner->GetCurrentItem()->GetRect(), before) << "mid-slide the cells stay where they are";
}

TEST_F(MonthModeDateBannerTest, TheYearStripLabelsYearsAndStopsAtTheLastYear)
{
    auto banner = Make<YearModeDateBanner>(Day(9999, 6, 30));
    ASSERT_NE(banner->GetCurrentItem(), nullptr);
    EXPECT_EQ(banner->GetDate(), Day(9999, 1, 1));
    EXPECT_EQ(banner->GetCurrentItem()->GetLabel()->GetText(), CString(u"9999"));
    // The current cell is the last one, so the strip stays empty to the right of the box instead
    // of repeating 9999.
    EXPECT_EQ(banner->GetItem(banner->GetItemCount() - 1), banner->GetCurrentItem()) << "no year after 9999";
    EXPECT_EQ(banner->GetLayout()->GetBox().Width(), 39) << "30 high, 1.3 wide";
    // Five cells fit to the left of the box, one fewer than in the month strip because year cells
    // are wider.
    EXPECT_EQ(banner->GetItem(0)->GetLabel()->GetText(), CString(u"9994"));
}

} // namespace
} // namespace ViewTests
