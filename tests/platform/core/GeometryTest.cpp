/*
 * Exercises CRect, CPoint and CSize together with the free functions that work on a plain RECT.
 * Rectangles are half-open: left and top belong to them, right and bottom do not, and the rules
 * for hits, emptiness and overlap follow from that. Several tests run a member and its free
 * counterpart on the same input to show that they agree.
 */
#include "platform/core/Geometry.h"

#include <gtest/gtest.h>

#include <climits>

TEST(GeometryTest, RectangleExcludesItsRightAndBottomEdges)
{
    const CRect rect(10, 20, 30, 60);
    EXPECT_EQ(rect.Width(), 20);
    EXPECT_EQ(rect.Height(), 40);
    EXPECT_EQ(rect.Size(), CSize(20, 40));
    EXPECT_EQ(rect.CenterPoint(), CPoint(20, 40));
    EXPECT_EQ(rect.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(rect.BottomRight(), CPoint(30, 60));

    struct Case {
        POINT point;
        BOOL inside;
    };
    // Column 29 and row 59 are the last ones inside; x = 30 or y = 60 already lies on an excluded
    // edge. The comparison is with TRUE itself, so another nonzero result would fail.
    const Case cases[] = {
        {{10, 20}, TRUE}, {{29, 59}, TRUE}, {{30, 30}, FALSE}, {{15, 60}, FALSE}, {{9, 30}, FALSE}, {{15, 19}, FALSE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rect.PtInRect(c.point), c.inside) << c.point.x << "," << c.point.y;
        EXPECT_EQ(PtInRect(&rect, c.point), c.inside);
    }
}

// Null means four zero coordinates, while empty means no positive width or height. So (5, 5, 5,
// 10) is empty but not null.
TEST(GeometryTest, EmptyAndNullRectangles)
{
    EXPECT_TRUE(CRect().IsRectNull());
    EXPECT_TRUE(CRect().IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 5, 10).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 10, 4).IsRectEmpty());
    EXPECT_FALSE(CRect(5, 5, 5, 10).IsRectNull());
    EXPECT_FALSE(CRect(0, 0, 1, 1).IsRectEmpty());
    EXPECT_FALSE(CRect(5, 5, 6, 6).PtInRect(CPoint(6, 5)));
    CRect reversed(30, 40, 10, 20);
    // The width is 10 - 30 = -20, which counts as empty until NormalizeRect swaps the edges.
    EXPECT_TRUE(reversed.IsRectEmpty());
    reversed.NormalizeRect();
    EXPECT_EQ(reversed, CRect(10, 20, 30, 40));
}

TEST(GeometryTest, IntersectionAndUnion)
{
    const CRect a(0, 0, 10, 10);
    const CRect b(5, 5, 15, 15);
    // Starts with nonzero values, so a result that was never written would be noticed.
    CRect result(1, 2, 3, 4);
    EXPECT_TRUE(result.IntersectRect(&a, &b));
    EXPECT_EQ(result, CRect(5, 5, 10, 10));
    EXPECT_EQ(a & b, CRect(5, 5, 10, 10));

    // Touching edges do not overlap, and the empty result is zeroed.
    const CRect touching(10, 0, 20, 10);
    result = CRect(1, 2, 3, 4);
    EXPECT_FALSE(result.IntersectRect(&a, &touching));
    EXPECT_TRUE(result.IsRectNull());
    RECT plain{7, 7, 7, 7};
    EXPECT_FALSE(IntersectRect(&plain, &a, &touching));
    EXPECT_EQ(plain, CRect());

    EXPECT_TRUE(result.UnionRect(&a, &b));
    EXPECT_EQ(result, CRect(0, 0, 15, 15));
    // Zero width but 200 as its bottom: a union that did not ignore empty operands would stretch a
    // to (0, 0, 100, 200).
    const CRect empty(100, 100, 100, 200);
    EXPECT_EQ(a | empty, a);
    EXPECT_EQ(empty | a, a);
    EXPECT_FALSE(result.UnionRect(&empty, &empty));
    EXPECT_TRUE(result.IsRectNull());
}

TEST(GeometryTest, MovesGrowsAndShrinks)
{
    CRect rect(10, 10, 20, 20);
    rect.OffsetRect(5, -5);
    EXPECT_EQ(rect, CRect(15, 5, 25, 15));
    rect.InflateRect(2, 3);
    EXPECT_EQ(rect, CRect(13, 2, 27, 18));
    rect.DeflateRect(2, 3);
    EXPECT_EQ(rect, CRect(15, 5, 25, 15));
    // The four amounts are left, top, right and bottom: 15+1, 5+2, 25-3 and 15-4.
    rect.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(rect, CRect(16, 7, 22, 11));
    rect.MoveToXY(0, 0);
    EXPECT_EQ(rect, CRect(0, 0, 6, 4));
    EXPECT_EQ(rect + CPoint(1, 1), CRect(1, 1, 7, 5));
    EXPECT_EQ(rect - CSize(1, 1), CRect(-1, -1, 5, 3));
    const RECT edges{1, 1, 1, 1};
    // Adding a RECT pointer pushes every edge outwards, unlike adding a point, which shifts the
    // rectangle.
    EXPECT_EQ(rect + &edges, CRect(-1, -1, 7, 5));
    EXPECT_EQ(CPoint(5, 5) - CPoint(2, 1), CSize(3, 4));
    EXPECT_EQ(CPoint(5, 5) + CSize(1, 2), CPoint(6, 7));
    EXPECT_EQ(CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6));

    // Left uninitialised because SetRect writes all four fields; the moves then go through (1, 1,
    // 5, 5) to (0, 0, 6, 6).
    RECT plain;
    SetRect(&plain, 0, 0, 4, 4);
    OffsetRect(&plain, 1, 1);
    InflateRect(&plain, 1, 1);
    EXPECT_TRUE(EqualRect(&plain, CRect(0, 0, 6, 6)));
    RECT copy;
    CopyRect(&copy, &plain);
    EXPECT_EQ(copy, plain);
    EXPECT_FALSE(IsRectEmpty(&copy));
    // Extreme coordinates wrap rather than overflow.
    EXPECT_EQ(CRect(INT_MIN, 0, INT_MAX, 1).Width(), -1);
}
