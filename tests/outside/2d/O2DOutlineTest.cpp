/*
 * Builds outlines from lists of points and checks which points count as inside, and how bounds,
 * transforms and copying act across several figures. The point tests use a square, smaller squares
 * of either winding inside it, and an L.
 */
#include "outside/2d/O2DOutline.h"

#include "outside/2d/O2DLt.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Makes one figure of each list. The lists leave out a repeated closing point.
O2DOutline Figures(std::initializer_list<std::vector<O2DDblPoint>> figures)
{
    O2DOutline outline;
    for (const auto& figure : figures)
        outline.Add(figure.data(), static_cast<int>(figure.size()));
    return outline;
}

const std::vector<O2DDblPoint> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const std::vector<O2DDblPoint> kInnerSameWay = {{3, 3}, {7, 3}, {7, 7}, {3, 7}};
// The same corners as kInnerSameWay in reverse order, which subtracts from the winding count
// instead of adding to it.
const std::vector<O2DDblPoint> kInnerOtherWay = {{3, 3}, {3, 7}, {7, 7}, {7, 3}};
// An L: the square without its top-right quarter.
const std::vector<O2DDblPoint> kEll = {{0, 0}, {5, 0}, {5, 5}, {10, 5}, {10, 10}, {0, 10}};

TEST(O2DOutlineTest, PointsInRegionFollowTheNonZeroWindingRule)
{
    // Left and top edges belong to the region, right and bottom edges do not. Nested squares give
    // a winding of 2 or of 0, and any value but 0 is inside.
    const struct {
        const char* what;
        O2DOutline outline;
        O2DDblPoint point;
        bool inside;
    } cases[] = {
        {"inside", Figures({kSquare}), {5, 5}, true},
        {"left edge", Figures({kSquare}), {0, 5}, true},
        {"top edge", Figures({kSquare}), {5, 0}, true},
        {"right edge", Figures({kSquare}), {10, 5}, false},
        {"bottom edge", Figures({kSquare}), {5, 10}, false},
        {"outside", Figures({kSquare}), {-0.5, 5}, false},
        {"level with a vertex", Figures({kEll}), {2, 5}, true},
        {"in the notch", Figures({kEll}), {7, 2}, false},
        {"under the notch", Figures({kEll}), {7, 7}, true},
        {"nested the same way fills", Figures({kSquare, kInnerSameWay}), {5, 5}, true},
        {"nested the other way is a hole", Figures({kSquare, kInnerOtherWay}), {5, 5}, false},
        {"around the hole", Figures({kSquare, kInnerOtherWay}), {1, 5}, true},
        {"a line encloses nothing", Figures({{{0, 0}, {10, 10}}}), {5, 5}, false},
        {"empty", O2DOutline(), {0, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(O2DGeometry::IsPointInRegion(c.outline, c.point), c.inside) << c.what;
}

TEST(O2DOutlineTest, BoundsAndTransformsCoverEveryFigure)
{
    O2DOutline outline = Figures({kInnerSameWay, {{-2, 4}, {1, 12}, {0, 5}}});
    EXPECT_EQ(outline.GetBBox(), O2DDblRect(-2, 3, 7, 12));
    // Doubled, then moved: x from -2 to 7 becomes -4 to 14 and then -3 to 15.
    outline.Transform(O2DLtScale(2.0) + O2DLtTranslate(1, 0));
    EXPECT_EQ(outline.GetBBox(), O2DDblRect(-3, 6, 15, 24));
    // The outline is its own source here, so two figures must become exactly four.
    outline.Add(outline);
    EXPECT_EQ(outline.GetFigureCount(), 4);
    outline.DeleteAll();
    EXPECT_TRUE(outline.IsEmpty());
    EXPECT_EQ(outline.GetBBox(), O2DDblRect());
}

} // namespace
