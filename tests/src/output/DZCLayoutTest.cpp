// The Deep Zoom collection's row layout: rows, gaps and viewports against the layout worked out
// by hand from the row rules, and the Morton cells of the collection levels.
#include "src/output/DZC.h"
#include "src/output/DZCLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Where an item's photo lies in layout space, back from its viewport: its width is R over the
// viewport width, its left -X times that width.
struct Place {
    double left, top, width, height;
};

Place PlaceOf(const O2DDblRect& viewport, double ratio)
{
    const double width = ratio / viewport.Width();
    return {-viewport.left * width, -viewport.top * width, width, viewport.Height()};
}

} // namespace

TEST(DZCLayoutTest, FourSquaresInASquareMakeTwoRowsOfTwo)
{
    DZCLayout layout;
    ASSERT_TRUE(layout.Layout(CRect(0, 0, 400, 400), std::vector<CSize>(4, CSize(50, 50)), DZCLayout::Rows));
    ASSERT_EQ(layout.GetItemCount(), 4);
    // Two rows of two with gap 0.0525 / sqrt(4): each item (1 - gap) / 2 wide and high, the
    // block exactly 1 high.
    const double gap = 0.02625, side = (1.0 - gap) / 2;
    const Place expected[4] = {{0, 0, side, side}, {side + gap, 0, side, side}, {0, side + gap, side, side},
                               {side + gap, side + gap, side, side}};
    for (int i = 0; i < 4; ++i) {
        O2DDblRect viewport;
        ASSERT_TRUE(layout.GetItemRect(i, viewport));
        const Place place = PlaceOf(viewport, 1.0);
        EXPECT_NEAR(place.left, expected[i].left, 1e-9) << i;
        EXPECT_NEAR(place.top, expected[i].top, 1e-9) << i;
        EXPECT_NEAR(place.width, expected[i].width, 1e-9) << i;
        EXPECT_NEAR(place.height, expected[i].height, 1e-9) << i;
    }
    O2DDblRect unused;
    EXPECT_FALSE(layout.GetItemRect(4, unused));
    EXPECT_FALSE(layout.GetItemRect(-1, unused));
}

TEST(DZCLayoutTest, OnePhotoAlwaysFormsOneRow)
{
    const double ratio = 798.0 / 598.0;
    for (const CSize size : {CSize(100, 1000), CSize(500, 500), CSize(3000, 2000), CSize(8000, 100)}) {
        DZCLayout layout;
        ASSERT_TRUE(layout.Layout(CRect(0, 0, 798, 598), std::vector<CSize>{size}, DZCLayout::Rows));
        ASSERT_EQ(layout.GetItemCount(), 1);
        O2DDblRect viewport;
        layout.GetItemRect(0, viewport);
        const Place place = PlaceOf(viewport, ratio);
        const double aspect = double(size.cx) / size.cy;
        if (aspect >= ratio) {
            // Wide: the whole width, centred from top to bottom.
            EXPECT_NEAR(place.width, ratio, 1e-9) << size.cx;
            EXPECT_NEAR(place.top, (1.0 - ratio / aspect) / 2, 1e-9) << size.cx;
            EXPECT_NEAR(viewport.left, 0.0, 1e-12) << size.cx;
        } else {
            // Tall: the whole height, centred across.
            EXPECT_NEAR(place.height, 1.0, 1e-9) << size.cx;
            EXPECT_NEAR(place.left, (ratio - aspect) / 2, 1e-9) << size.cx;
            EXPECT_NEAR(viewport.top, 0.0, 1e-12) << size.cx;
        }
    }
}

TEST(DZCLayoutTest, ModesAndEmptyLists)
{
    DZCLayout layout;
    EXPECT_TRUE(layout.Layout(CRect(0, 0, 798, 598), std::vector<CSize>{}, DZCLayout::Rows));
    EXPECT_EQ(layout.GetItemCount(), 0);
    EXPECT_FALSE(layout.Layout(CRect(0, 0, 798, 598), std::vector<CSize>{CSize(10, 10)}, 2));
    // A photo without a height counts as square rather than breaking the layout.
    ASSERT_TRUE(layout.Layout(CRect(0, 0, 798, 598), std::vector<CSize>{CSize(10, 0), CSize(10, 10)}, DZCLayout::Rows));
    O2DDblRect first, second;
    layout.GetItemRect(0, first);
    layout.GetItemRect(1, second);
    EXPECT_TRUE(std::isfinite(first.left) && std::isfinite(first.top));
    EXPECT_NEAR(first.Height(), second.Height(), 1e-12);
}

TEST(DZCLayoutTest, RowsPlaceThenShift)
{
    DZCLayoutRow row(0.5);
    row.AddItem(2.0, 1.0);
    row.AddItem(1.0, 1.0);
    // 7 wide with one gap of 0.5: the items share 6.5, twice their width now.
    EXPECT_NEAR(row.FitWidth(7.0), 6.5 / 3.0, 1e-12);
    double offset = 0.25;
    row.PlaceAt(offset);
    EXPECT_NEAR(offset, 0.25 + 6.5 / 3.0 + 0.5, 1e-12);
    row.ShiftX(1.0);
    std::vector<O2DDblRect> rects;
    row.AppendRects(rects);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_NEAR(rects[0].left, 1.0, 1e-12);
    EXPECT_NEAR(rects[0].right, 1.0 + 2 * 6.5 / 3.0, 1e-12);
    EXPECT_NEAR(rects[1].left, rects[0].right + 0.5, 1e-12);
    EXPECT_NEAR(rects[1].top, 0.25, 1e-12);
    EXPECT_NEAR(rects[1].bottom, 0.25 + 6.5 / 3.0, 1e-12);
    EXPECT_FALSE(row.IsEmpty());
}

TEST(DZCLayoutTest, MortonCellsAndViewports)
{
    struct Case {
        int index, column, row;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{2, 0, 1}, Case{3, 1, 1}, Case{5, 3, 0}, Case{10, 0, 3},
                          Case{0x3FF, 31, 31}}) {
        int column = -1, row = -1;
        DZC::MortonDecode(c.index, column, row);
        EXPECT_EQ(column, c.column) << c.index;
        EXPECT_EQ(row, c.row) << c.index;
    }
    double width = 0, x = 0, y = 0;
    ASSERT_TRUE(DZC::ComputeViewport(CRect(0, 0, 1200, 800), CPoint(900, 200), 600, CSize(600, 400), width, x, y));
    EXPECT_DOUBLE_EQ(width, 2.0);
    EXPECT_DOUBLE_EQ(x, -1.5);
    EXPECT_DOUBLE_EQ(y, -200.0 / 600);
    EXPECT_FALSE(DZC::ComputeViewport(CRect(0, 0, 1200, 800), CPoint(0, 0), 0, CSize(600, 400), width, x, y));
    EXPECT_FALSE(DZC::ComputeViewport(CRect(0, 0, 1200, 800), CPoint(0, 0), 600, CSize(0, 400), width, x, y));
}
