// The calendar's geometry: the months in their two arrangements with the banner strip and the
// scroll extent, a month's heading, weekday heads and day cells, a day's band, icon places and
// picture, and the transform that draws a turned picture into its box.
#include "tests/src/views/SectionedModeFixture.h"

#include "src/imaging/LtUserMemBitmap.h"
#include "src/settings/CurrentUser.h"
#include "src/views/month/MonthMode.h"
#include "src/views/month/MonthModeContentHelper.h"
#include "src/views/month/MonthModeItem.h"
#include "src/views/month/MonthModeLayout.h"
#include "src/views/month/YearMode.h"

namespace {

using namespace ViewTests;

// SetSize alone does not give the new geometry; UpdateIfDirty computes it, so it has to run before
// a rectangle is read. The result of GetMonthRect is ignored, so call this only with a month the
// arrangement has.
CRect Laid(MonthModeLayout& layout, CSize size, int month)
{
    layout.SetSize(size);
    layout.UpdateIfDirty();
    CRect rect(0, 0, 0, 0);
    layout.GetMonthRect(month, rect);
    return rect;
}

TEST(MonthModeLayout, TheOneMonthArrangementKeepsItsMonthAtLeast380By300UnderA50PixelBanner)
{
    struct Case {
        CSize view;
        CRect month;
        CRect banner;
    };
    // The margins are 20 at the sides and below, so 800 x 600 leaves 760 x 530 for the month. A
    // view of 420 x 370 is exactly the minimum, and 400 x 300 gets the same month, which then
    // reaches past the view's edge.
    for (const Case& c : {Case{CSize(800, 600), CRect(20, 50, 780, 580), CRect(20, 0, 780, 50)},
                          Case{CSize(420, 370), CRect(20, 50, 400, 350), CRect(20, 0, 400, 50)},
                          Case{CSize(400, 300), CRect(20, 50, 400, 350), CRect(20, 0, 400, 50)}}) {
        SCOPED_TRACE(c.view.cx);
        MonthModeLayout layout;
        // A new layout starts in the year arrangement, so this one has to be switched.
        layout.SetYearArrangement(FALSE);
        EXPECT_EQ(Laid(layout, c.view, 0), c.month);
        EXPECT_EQ(layout.GetBannerRect(), c.banner);
        // Below the extent the view scrolls.
        EXPECT_EQ(layout.GetExtent(), CRect(0, 0, 420, 370));
        CRect none;
        // This arrangement has only month 0; any caller asking for another index must check the
        // result.
        EXPECT_FALSE(layout.GetMonthRect(1, none));
    }
}

TEST(MonthModeLayout, YearMonthsAreSpreadFourByThreeAndNeverTallerThanWide)
{
    MonthModeLayout layout;
    ASSERT_TRUE(layout.IsYearArrangement());
    // Margins and gaps are 10 each: (1000 - 50) / 4 gives 237 wide, and (700 - 50 - 20 - 10) / 3
    // gives 206 high. Fractions are cut off.
    EXPECT_EQ(Laid(layout, CSize(1000, 700), 0), CRect(10, 50, 247, 256));
    EXPECT_EQ(layout.GetCellSize(FALSE), CSize(237, 206));
    EXPECT_EQ(layout.GetCellSize(TRUE), CSize(237, 206));
    // Month 11 is in column 3 of row 2, counted from 0, and the steps are 237 + 10 and 206 + 10.
    EXPECT_EQ(Laid(layout, CSize(1000, 700), 11), CRect(10 + 3 * 247, 50 + 2 * 216, 10 + 3 * 247 + 237, 50 + 2 * 216 + 206));
    EXPECT_EQ(layout.GetBannerRect(), CRect(10, 0, 10 + 3 * 247 + 237, 50)) << "across the first row";
    // A tall view: the box stays square, centred in its cell.
    EXPECT_EQ(Laid(layout, CSize(1000, 1000), 0), CRect(10, 50 + 34, 247, 50 + 34 + 237));
    // FALSE asks for the whole cell and TRUE for the month box in it. They differ only when the
    // cell is taller than wide: (306 - 237) / 2 = 34 is the offset used above.
    EXPECT_EQ(layout.GetCellSize(FALSE), CSize(237, 306));
    EXPECT_EQ(layout.GetCellSize(TRUE), CSize(237, 237));
    // The extent is built from a smallest month of 100 x 100 plus margins, gaps and banner, 450 x
    // 380, and does not grow with the view.
    EXPECT_EQ(layout.GetExtent(), CRect(0, 0, 4 * 100 + 10 + 30 + 10, 3 * 100 + 50 + 20 + 10));
}

TEST(MonthModeLayout, MonthsInARectangleAreTheOnesItMeetsWithinTheGivenBounds)
{
    MonthModeLayout layout;
    Laid(layout, CSize(1000, 700), 0);
    struct Case {
        CRect rect;
        int lowest, highest;
        int first, last;
    };
    // No month is reported as 0 to -1, so a loop from first to last does not run. That covers a
    // rectangle without width, even inside a month, and one wholly in the banner strip. The
    // rectangle from (250, 260) starts in the gaps after column 0 and row 0 and meets months 5 and
    // 6.
    for (const Case& c : {Case{CRect(0, 0, 0, 0), 0, 11, 0, -1}, Case{CRect(50, 60, 50, 400), 0, 11, 0, -1},
                          Case{CRect(0, 0, 1000, 700), 0, 11, 0, 11}, Case{CRect(0, 0, 1000, 700), 0, 0, 0, 0},
                          Case{CRect(250, 260, 510, 300), 0, 11, 5, 6}, Case{CRect(0, 0, 1000, 40), 0, 11, 0, -1}}) {
        // Both start at 7, a value no case expects, so the checks show that they are written even
        // when no month is met.
        int first = 7, last = 7;
        layout.GetMonthsInRect(c.rect, c.lowest, c.highest, first, last);
        EXPECT_EQ(first, c.first) << c.rect.left << "," << c.rect.top;
        EXPECT_EQ(last, c.last) << c.rect.left << "," << c.rect.top;
    }
}

TEST(MonthModeItemDayLayout, AMonthViewDayHasAQuarterBandWithSquareIconPlacesAtBothEnds)
{
    MonthModeItemDayLayout day;
    day.SetCompact(FALSE);
    day.SetSize(CSize(100, 80));
    day.UpdateIfDirty();
    EXPECT_EQ(day.GetBandRect(), CRect(0, 0, 100, 20));
    // The icon is the band's height less 3 pixels above and below, 20 - 6 = 14, and the right one
    // starts at 100 - 3 - 14 = 83.
    EXPECT_EQ(day.GetIconSize(), CSize(14, 14));
    EXPECT_EQ(day.GetRightIconPlace(), CPoint(83, 3));
    EXPECT_EQ(day.GetLeftIconPlace(), CPoint(3, 3));
    CRect area;
    day.GetPictureArea(area);
    EXPECT_EQ(area, CRect(0, 20, 100, 80));
    EXPECT_EQ(day.GetTextArea(), CRect(0, 20, 100, 80));
    // Neither a placeholder nor an item's picture has been asked for, so the picture rectangle is
    // empty although the area is not.
    EXPECT_TRUE(day.GetPictureRect().IsRectEmpty()) << "nothing to show";
    // A compact (Year view) day is all picture area, without band or icons.
    day.SetCompact(TRUE);
    // The switch to compact takes effect in the rectangles only after this update.
    day.UpdateIfDirty();
    EXPECT_EQ(day.GetBandRect().Height(), 0);
    EXPECT_EQ(day.GetIconSize(), CSize(0, 0));
}

TEST(MonthModeItemDayLayout, ThePictureTransformTurnsTheBitmapIntoItsBox)
{
    LtUserMemBitmapPtr bitmap = new LtUserMemBitmap;
    ASSERT_TRUE(bitmap->Create(CSize(40, 20), 24, 1, 1));
    MonthModeItemDayLayout day;
    struct Case {
        O2DLtGeneral turn;
        CSize box;
        CPoint topLeftFrom;     // the bitmap point the box's top-left pixel shows
        CPoint bottomRightFrom; // and its bottom-right corner
    };
    // With the quarter turn the box is 20 x 40 for a bitmap of 40 x 20. Going down the box runs
    // along the bitmap's x, and going right runs back along its y, so the top-left shows (0, 20).
    const O2DLtGeneral quarter(0, -1, 0, 1, 0, 0);
    for (const Case& c : {Case{O2DLtGeneral(), CSize(80, 40), CPoint(0, 0), CPoint(40, 20)},
                          Case{quarter, CSize(20, 40), CPoint(0, 20), CPoint(40, 0)}}) {
        O2DLtGeneral back;
        // The two points add up to the box's origin, (105, 206). The result maps from the view
        // back to the bitmap, so a box twice the bitmap's size halves the distances: 80 x 40
        // becomes 40 x 20.
        ASSERT_TRUE(day.GetPictureTransform(CPoint(5, 6), CPoint(100, 200), c.box, c.turn, bitmap, back));
        double x = 105, y = 206;
        back.ApplyTo(x, y);
        EXPECT_NEAR(x, c.topLeftFrom.x, 1e-6);
        EXPECT_NEAR(y, c.topLeftFrom.y, 1e-6);
        x = 105 + c.box.cx;
        y = 206 + c.box.cy;
        back.ApplyTo(x, y);
        EXPECT_NEAR(x, c.bottomRightFrom.x, 1e-6);
        EXPECT_NEAR(y, c.bottomRightFrom.y, 1e-6);
    }
    O2DLtGeneral unused;
    // Without a bitmap, or with a box that has no width, there is no transform. The caller must
    // check the result before using the output.
    EXPECT_FALSE(day.GetPictureTransform(CPoint(0, 0), CPoint(0, 0), CSize(10, 10), O2DLtGeneral(), nullptr, unused));
    EXPECT_FALSE(day.GetPictureTransform(CPoint(0, 0), CPoint(0, 0), CSize(0, 10), O2DLtGeneral(), bitmap, unused));
}

// The month cells and day pictures as the calendar views lay them out.
template <class ModeClass, int Id>
class CalendarLayoutTest : public SectionedModeTest<ModeClass, Id> {
protected:
    ModeClass* ShowMarch(CSize view)
    {
        // The stored date is set before the view is sized and the mode fetched, so that the
        // calendar shows March 2009.
        this->m_document.GetUser()->SetMonthModeDate(COleDateTime(2009, 3, 17, 0, 0, 0));
        this->Resize(view.cx, view.cy);
        return this->Shown();
    }
    // The month is looked up by date because its index depends on how many months the mode shows.
    static MonthModeItem* MarchOf(MonthMode* mode) { return mode->GetMonth(mode->GetMonthIndexOfDate(COleDateTime(2009, 3, 1, 0, 0, 0))); }
};

using MonthLayoutTest = CalendarLayoutTest<MonthMode, ViewModeId::Month>;
using YearLayoutTest = CalendarLayoutTest<YearMode, ViewModeId::Year>;

TEST_F(MonthLayoutTest, TheMonthViewsMonthHasACappedHeadingAndWeekdayRowAndSpreadsItsDays)
{
    MonthMode* mode = ShowMarch(CSize(800, 600));
    ASSERT_NE(mode, nullptr);
    MonthModeItemLayout* month = MarchOf(mode)->GetLayout();
    ASSERT_EQ(month->GetSize(), CSize(760, 530));
    // The caps are 40 for the heading and 28 for the weekday row; the uncapped shares of 530 would
    // be 159 and 106.
    EXPECT_EQ(month->GetHeadingRect(), CRect(0, 0, 760, 40)) << "not 30 % of 530";
    EXPECT_EQ(month->GetWeekdayRowRect(), CRect(5, 40, 755, 68)) << "not 20 %";
    CRect day;
    ASSERT_TRUE(month->GetDayRect(0, day));
    // Gaps of 2 pixels surround the days, so 750 - 8 * 2 = 734 pixels go to seven columns: 104
    // each with 6 left over. The first column gets one of these and is 105 wide, while the fourth
    // stays at 104.
    EXPECT_EQ(day, CRect(7, 70, 112, 144));
    ASSERT_TRUE(month->GetDayRect(41, day));
    EXPECT_EQ(day.right, 5 + 750 - 2) << "a gap after the last column";
    EXPECT_EQ(day.bottom, 68 + 457 - 2) << "and below the last row";
    // The grid is six weeks of seven days, so 41 is the last index.
    EXPECT_FALSE(month->GetDayRect(42, day));
    EXPECT_EQ(month->GetHeadingStyle(), MonthModeItemLayout::MonthHeadingStyle);
    EXPECT_EQ(month->GetWeekdayStyle(), 2) << "the abbreviated names fit";
    EXPECT_FALSE(month->IsCompact());

    // Its days: a quarter band, and the pictures fitted into the rest.
    MonthModeItemDay* cell = mode->FindDayOfDate(COleDateTime(2009, 3, 5, 0, 0, 0));
    MonthModeItemDayLayout* layout = cell->GetLayout();
    // The 5th is in the second row and fourth column: 104 x 74 after the spread remainders.
    EXPECT_EQ(layout->GetBandRect(), CRect(0, 0, 104, 19));
    layout->SetPlaceholder(TRUE);
    layout->UpdateIfDirty();
    const CRect picture = layout->GetPictureRect();
    // The band takes 19 of the cell's 74 pixels, which leaves 55 for the height, and the square
    // placeholder follows it.
    EXPECT_EQ(picture.Size(), CSize(55, 55)) << "the 100 x 100 placeholder shrunk";
    EXPECT_NEAR(picture.left, (104 - 55) / 2, 1) << "and centred";
    EXPECT_EQ(picture.top, 19);
}

TEST_F(MonthLayoutTest, AnItemsOwnPictureIsShrunkToFitButNeverEnlargedBeyondItsSize)
{
    const CPtrArray items = AddAlbum({ItemFacts{COleDateTime(2009, 3, 5, 12, 0, 0)}, ItemFacts{COleDateTime(2009, 3, 6, 12, 0, 0)}});
    // The second item is made smaller than the space for it before the view is laid out. The first
    // keeps the size AddAlbum gave it.
    static_cast<AlbumItem*>(items[1])->GetStatus()->SetPixelSize(CSize(40, 30));
    MonthMode* mode = ShowMarch(CSize(800, 600));
    ASSERT_NE(mode, nullptr);
    struct Case {
        int day;
        CSize shown;
    };
    // On the 5th the height of 55 is the limit and the width follows the picture's proportions.
    // The 6th would have room to grow but stays at 40 x 30.
    for (const Case& c : {Case{5, CSize(73, 55)}, Case{6, CSize(40, 30)}}) {
        MonthModeItemDayLayout* layout = mode->FindDayOfDate(COleDateTime(2009, 3, c.day, 0, 0, 0))->GetLayout();
        layout->SetPlaceholder(FALSE);
        layout->SetFitToItem(TRUE);
        layout->UpdateIfDirty();
        EXPECT_EQ(layout->GetPictureRect().Size(), c.shown) << c.day;
    }
}

TEST_F(YearLayoutTest, YearMonthsAreCompactWithProportionalHeadingsAndInitials)
{
    YearMode* mode = ShowMarch(CSize(1000, 700));
    ASSERT_NE(mode, nullptr);
    MonthModeItemLayout* month = MarchOf(mode)->GetLayout();
    ASSERT_EQ(month->GetSize(), CSize(237, 206));
    // Shares of 206 are rounded here: 32.96 gives 33 and 24.72 gives 25.
    EXPECT_EQ(month->GetHeadingRect().Height(), 33) << "16 % without a cap";
    EXPECT_EQ(month->GetWeekdayRowRect().Height(), 25) << "12 %";
    EXPECT_TRUE(month->IsCompact());
    EXPECT_EQ(month->GetHeadingStyle(), MonthModeItemLayout::YearHeadingStyle);
    EXPECT_EQ(month->GetWeekdayStyle(), 1) << "a head of 32 pixels takes the initials";
    CRect first, second;
    month->GetDayRect(0, first);
    month->GetDayRect(1, second);
    // Compact days share their edges, unlike the Month view's, which are 2 pixels apart.
    EXPECT_EQ(first.right, second.left) << "no gaps";
}

// The day numbers take their size from the cells' height; in narrow cells they still fit the
// width, an eighth of the cell clear at each side, so that neighbouring days' numbers never touch.
TEST_F(YearLayoutTest, TheWidestDayNumberFitsItsCellAtEverySize)
{
    // The sizes pull the cells both ways: at 560 x 1000 a month is a square of 127 pixels, so the
    // width limits the numbers, while at 1600 x 700 it is 387 x 206 and the height does.
    for (const CSize view : {CSize(1000, 700), CSize(700, 1000), CSize(560, 1000), CSize(1600, 700)}) {
        YearMode* mode = ShowMarch(view);
        ASSERT_NE(mode, nullptr);
        auto* helper = dynamic_cast<MonthModeContentHelper*>(mode->GetContentHelper());
        ASSERT_NE(helper, nullptr);
        CRect cell;
        // The cell is read again for each view, since the resize changes the layout.
        MarchOf(mode)->GetLayout()->GetDayRect(0, cell);
        EXPECT_LE(helper->GetWidestNumberExtent().cx, cell.Width() * 3 / 4) << view.cx << " x " << view.cy;
        // The lower bound keeps the fit from being met by numbers that are merely tiny.
        EXPECT_GT(helper->GetWidestNumberExtent().cx, cell.Width() / 3) << "the numbers keep a readable size";
    }
}

} // namespace
