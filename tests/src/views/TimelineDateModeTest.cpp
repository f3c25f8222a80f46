// The Date view beside the calendars: only the items of its span of days show, whichever end
// comes first, only they get cells until a span reaches the others, and the nearest day's section
// is found for a calendar day.
#include "tests/src/views/SectionedModeFixture.h"

#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/timeline/TimelineDateMode.h"
#include "src/views/tools/TimelineDateModeSelectTool.h"

namespace ViewTests {
namespace {

const bool g_qt = TestSupport::UseQtHost();

using TimelineDateModeTest = SectionedModeTest<TimelineDateMode, ViewModeId::TimelineDate>;

ItemFacts At(int year, int month, int day, int hour, int minute, int second = 0)
{
    ItemFacts facts;
    facts.date = COleDateTime(year, month, day, hour, minute, second);
    return facts;
}

TEST_F(TimelineDateModeTest, OnlyTheItemsOfTheSpanShowWhicheverEndComesFirst)
{
    // 0: 31 Jan 23:59:59, 1: 1 Feb 00:00:00, 2: 14 Feb noon, 3: 28 Feb 23:59:59, 4: 1 Mar 00:00:00
    AddAlbum({At(2009, 1, 31, 23, 59, 59), At(2009, 2, 1, 0, 0), At(2009, 2, 14, 12, 0), At(2009, 2, 28, 23, 59, 59),
              At(2009, 3, 1, 0, 0)});
    TimelineDateMode* mode = Shown();
    ASSERT_NE(mode, nullptr);
    EXPECT_NE(dynamic_cast<TimelineDateModeSelectTool*>(mode->GetActiveTool()), nullptr);
    const COleDateTime first(2009, 2, 1, 0, 0, 0), last(2009, 2, 28, 23, 59, 59);
    struct Case {
        COleDateTime start, end;
        std::vector<int> shown;
        int sections;
    } cases[] = {
        {first, last, {1, 2, 3}, 3},
        {last, first, {1, 2, 3}, 3},
        {COleDateTime(2009, 2, 14, 12, 0, 0), COleDateTime(2009, 2, 14, 12, 0, 0), {2}, 1},
        {COleDateTime(2009, 2, 2, 0, 0, 0), COleDateTime(2009, 2, 13, 23, 59, 59), {}, 0},
        {COleDateTime(1970, 1, 1, 0, 0, 0), COleDateTime(9999, 12, 31, 23, 59, 59), {0, 1, 2, 3, 4}, 5},
    };
    for (const Case& c : cases) {
        mode->SetDateRange(c.start, c.end);
        EXPECT_EQ(SortedOrder(mode), c.shown) << static_cast<double>(c.start);
        EXPECT_EQ(mode->GetSectionCount(), c.sections);
    }
}

int CellCount(const TimelineDateMode* mode)
{
    return mode->GetItemCount() + static_cast<int>(mode->GetHiddenItems().GetSize());
}

TEST_F(TimelineDateModeTest, OnlyTheItemsOfASpanShownSoFarHaveCells)
{
    // 0: January, 1 and 2: February, 3: March; 4, added later, April.
    AddAlbum({At(2011, 1, 10, 9, 0), At(2011, 2, 3, 9, 0), At(2011, 2, 20, 9, 0), At(2011, 3, 5, 9, 0)});
    TimelineDateMode* mode = Shown();
    ASSERT_NE(mode, nullptr);
    mode->SetDateRange(COleDateTime(2011, 2, 1, 0, 0, 0), COleDateTime(2011, 2, 28, 23, 59, 59));
    EXPECT_EQ(SortedOrder(mode), (std::vector<int>{1, 2}));
    EXPECT_EQ(CellCount(mode), 2) << "January's and March's items wait for a span of theirs";
    Broadcast(HintItemAdd, AddAlbum({At(2011, 4, 2, 9, 0)}));
    EXPECT_EQ(CellCount(mode), 2) << "an item added outside the span waits too";
    struct Case {
        COleDateTime start, end;
        std::vector<int> shown;
        int cells;
    } cases[] = {
        {COleDateTime(2011, 1, 1, 0, 0, 0), COleDateTime(2011, 12, 31, 23, 59, 59), {0, 1, 2, 3, 4}, 5},
        {COleDateTime(2011, 2, 1, 0, 0, 0), COleDateTime(2011, 2, 28, 23, 59, 59), {1, 2}, 5},
        {COleDateTime(2011, 4, 1, 0, 0, 0), COleDateTime(2011, 4, 30, 23, 59, 59), {4}, 5},
    };
    for (const Case& c : cases) {
        mode->SetDateRange(c.start, c.end);
        EXPECT_EQ(SortedOrder(mode), c.shown) << static_cast<double>(c.start);
        EXPECT_EQ(CellCount(mode), c.cells) << static_cast<double>(c.start);
    }
}

// Leaving the calendars stores the pane's current item for the view that comes next; while that
// is still the item the view itself left at the top, the view's own place for it is kept.
TEST_F(TimelineDateModeTest, StoringTheItemTheViewLeftKeepsTheViewsPlaceForIt)
{
    AddAlbum({At(2011, 2, 3, 9, 0), At(2011, 2, 20, 9, 0)});
    TimelineDateMode* mode = Shown();
    ASSERT_NE(mode, nullptr);
    mode->SetDateRange(COleDateTime(2011, 2, 1, 0, 0, 0), COleDateTime(2011, 2, 28, 23, 59, 59));
    CurrentUser* user = m_document.GetUser();
    ASSERT_NE(user, nullptr);
    PhotowellModeItem* first = mode->GetItem(0);
    PhotowellModeItem* second = mode->GetItem(1);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    // A place the pane never gives its cells: left of its margin and above its top.
    const CSize viewsPlace(-17, -40);
    for (PhotowellModeItem* stored : {first, second}) {
        user->SetTopLeftItem(first->GetAlbumItem()->GetID(), viewsPlace);
        mode->StoreCurrentItem(stored);
        EXPECT_EQ(user->GetTopLeftItem(), stored->GetAlbumItem()->GetID());
        EXPECT_EQ(user->GetTopLeftOffset() == viewsPlace, stored == first)
            << "another item is stored at its place in the pane";
    }
}

TEST_F(TimelineDateModeTest, TheNearestSectionToADateIsTheFirstOfEquallyNearOnes)
{
    AddAlbum({At(2010, 6, 1, 9, 0), At(2010, 6, 5, 9, 0), At(2010, 6, 9, 9, 0)});
    TimelineDateMode* mode = Shown();
    ASSERT_NE(mode, nullptr);
    mode->SetDateRange(COleDateTime(2010, 6, 1, 0, 0, 0), COleDateTime(2010, 6, 30, 23, 59, 59));
    ASSERT_EQ(mode->GetSectionCount(), 3);
    struct Case {
        COleDateTime date;
        int section;
    } cases[] = {
        {COleDateTime(2010, 5, 1, 0, 0, 0), 0},
        {COleDateTime(2010, 6, 3, 0, 0, 0), 0}, // two days from the 1st and from the 5th
        {COleDateTime(2010, 6, 4, 0, 0, 0), 1},
        {COleDateTime(2010, 6, 9, 0, 0, 0), 2},
        {COleDateTime(2011, 1, 1, 0, 0, 0), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mode->FindNearestSection(c.date), c.section) << static_cast<double>(c.date);
    mode->SetDateRange(COleDateTime(2001, 1, 1, 0, 0, 0), COleDateTime(2001, 1, 31, 0, 0, 0));
    EXPECT_EQ(mode->GetSectionCount(), 0);
    EXPECT_EQ(mode->FindNearestSection(COleDateTime(2010, 6, 1, 0, 0, 0)), -1);
}

} // namespace
} // namespace ViewTests
