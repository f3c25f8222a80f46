#include "src/imaging/DblQuad.h"

#include <gtest/gtest.h>

TEST(DblQuadTest, AnchorsReadTheGridRowByRowFromVertexThree)
{
    const DblQuad quad(O2DDblQuad(O2DDblRect(0, 0, 40, 20)));
    const O2DDblPoint expected[9] = {{0, 0}, {20, 0}, {40, 0}, {0, 10}, {20, 10}, {40, 10}, {0, 20}, {20, 20}, {40, 20}};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(quad.GetAnchor(i), expected[i]) << "anchor " << i;
    EXPECT_EQ(quad.GetAnchor(9), O2DDblPoint());
    EXPECT_EQ(quad.GetAnchor(-1), O2DDblPoint());
}

TEST(DblQuadTest, SidesAreMeasuredAlongATurnedQuadrilateral)
{
    O2DDblQuad turned(O2DDblRect(0, 0, 30, 40));
    turned.ApplyTransform(O2DLtRotate(3000));
    const DblQuad quad(turned);
    EXPECT_NEAR(quad.GetWidth(), 30.0, 1e-9);
    EXPECT_NEAR(quad.GetHeight(), 40.0, 1e-9);
}

TEST(DblQuadTest, EqualityForgivesAMillionthInAnyCoordinate)
{
    struct Case {
        int vertex;
        bool moveY;
        double offset;
        BOOL equal;
    };
    const Case cases[] = {
        {0, false, 0.0000005, TRUE},  {3, true, -0.0000005, TRUE}, {0, false, 0.000002, FALSE},
        {2, true, 0.000002, FALSE},   {3, false, -0.000002, FALSE},
    };
    const DblQuad base(O2DDblQuad(O2DDblRect(1.5, 2.5, 10.25, 7.75)));
    for (const Case& c : cases) {
        DblQuad other(base);
        O2DDblPoint point = other.GetVertex(c.vertex);
        (c.moveY ? point.y : point.x) += c.offset;
        other.SetVertex(c.vertex, point);
        EXPECT_EQ(base.IsEqual(other), c.equal) << "vertex " << c.vertex << " by " << c.offset;
        EXPECT_EQ(other.IsEqual(base), c.equal);
    }
}
