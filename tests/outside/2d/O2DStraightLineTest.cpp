/*
 * Checks segment hits and rectangle crossings, the recovery of bilinear parameters from a point in
 * a quad, and matrix inversion. The expected values come from direct arithmetic or from mapping
 * forward and back.
 */
#include "outside/2d/O2DDblQuad.h"
#include "outside/2d/O2DMatrix3x3.h"
#include "outside/2d/O2DStraightLine.h"

#include <gtest/gtest.h>

TEST(O2DStraightLineTest, PointsOnTheSegmentAndRectangleCrossings)
{
    const O2DStraightLine line({0, 0}, {4, 2});
    double t = -1;
    EXPECT_TRUE(line.IsPointOnLine({2, 1.05}, 0.1, &t));
    // The parameter is that of the foot of the perpendicular: (2 * 4 + 1.05 * 2) / 20 = 0.505.
    EXPECT_NEAR(t, 0.5 + 0.05 * 2 / 20, 1e-12);
    EXPECT_FALSE(line.IsPointOnLine({2, 1.3}, 0.1));
    // This point lies exactly on the extended line, but at parameter 1.25, past the end.
    EXPECT_FALSE(line.IsPointOnLine({5, 2.5}, 0.1));
    struct Case {
        O2DDblRect rect;
        bool crosses;
    };
    const Case cases[] = {
        {{1, 0, 2, 3}, true},        // crossed through the middle
        {{-1, -1, 5, 5}, true},      // wholly inside
        {{3, -1, 5, 0.5}, false},    // beside the segment
        {{4, 2, 6, 6}, true},        // touching the end
        {{-3, -3, -1, -1}, false},   // beyond the start
    };
    for (const Case& c : cases)
        EXPECT_EQ(line.Intersect(c.rect), c.crosses) << c.rect.left << "," << c.rect.top;
    // A segment of no length still counts as crossing when its point is inside.
    EXPECT_TRUE(O2DStraightLine({1, 1}, {1, 1}).Intersect({0, 0, 2, 2}));
}

TEST(O2DStraightLineTest, QuadParametersInvertTheBilinearMap)
{
    const O2DDblQuad quad({0.1, 1.0}, {1.2, 0.9}, {0.9, 0.05}, {0.0, 0.1});
    for (double s : {0.0, 0.3, 0.5, 1.0})
        for (double t : {0.0, 0.25, 0.8, 1.0}) {
            auto lerp = [](O2DDblPoint a, O2DDblPoint b, double k) { return O2DDblPoint(a.x + k * (b.x - a.x), a.y + k * (b.y - a.y)); };
            // Here s runs left to right along both edges, and t runs from the top edge to the
            // bottom one.
            const O2DDblPoint top = lerp(quad.GetVertex(3), quad.GetVertex(2), s);
            const O2DDblPoint bottom = lerp(quad.GetVertex(0), quad.GetVertex(1), s);
            // Inverting a bilinear map can give two solutions, hence the pairs; the result is
            // their count, and the wanted one must come first.
            double fs[2], ft[2];
            ASSERT_GE(quad.GetParams(lerp(top, bottom, t), fs, ft), 1);
            EXPECT_NEAR(fs[0], s, 1e-9);
            EXPECT_NEAR(ft[0], t, 1e-9);
        }
    double fs[2], ft[2];
    EXPECT_EQ(quad.GetParams({3, 3}, fs, ft), 0);
}

TEST(O2DStraightLineTest, MatrixInverseAndScaleTests)
{
    const O2DMatrix3x3 m = O2DMatrix3x3::Scale(200, 100).Then(O2DMatrix3x3::Translate(10, 20));
    EXPECT_TRUE(m.IsScaleAndTranslate(1e-6));
    O2DMatrix3x3 inverse;
    ASSERT_TRUE(m.Inverse(inverse, 1e-10));
    // Scale first, then move: (0.25, 0.75) goes to (60, 95) and back.
    const O2DDblPoint back = inverse.Apply(m.Apply({0.25, 0.75}));
    EXPECT_NEAR(back.x, 0.25, 1e-12);
    EXPECT_NEAR(back.y, 0.75, 1e-12);
    EXPECT_TRUE(m.Then(inverse).IsIdentity(1e-12));
    EXPECT_FALSE(O2DMatrix3x3::Scale(0, 1).Inverse(inverse, 1e-10));
}
