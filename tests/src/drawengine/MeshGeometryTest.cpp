/*
 * Checks curves given by control points, and patches bounded by four such curves, against answers
 * worked out independently: dense sampling, finite differences and shapes whose result is known.
 * The helpers at the top build the curves and patches that the tests share. Results that must join
 * without a gap, such as curve ends and the corners where subdivided patches meet, are compared
 * for exact equality, and the rest within a tolerance. The patch tests build on the curve tests,
 * since a patch is evaluated from its sides and cut along curves derived from them.
 */
#include "src/drawengine/CMesh_Curve.h"
#include "src/drawengine/CMesh_Patch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

double Distance(const O2DDblPoint& a, const O2DDblPoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Control points with no short binary form, so exactness is not an accident of the values.
CMesh_Curve AwkwardCubic()
{
    return CMesh_Curve::Cubic({0.1, 0.3}, {0.7, -0.2}, {0.33, 1.1}, {0.9, 0.7});
}

// Brute-force nearest parameter over a fine sampling.
double NearestSampled(const CMesh_Curve& curve, const O2DDblPoint& point, double* distance)
{
    double best = 0, bestDistance = std::numeric_limits<double>::max();
    // 100,001 samples, both ends included. The distance returned can never be smaller than the
    // true minimum, so it serves as an upper limit for a better search.
    for (int i = 0; i <= 100000; ++i) {
        const double t = i / 100000.0;
        const double d = Distance(curve.Evaluate(t), point);
        if (d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    }
    *distance = bestDistance;
    return best;
}

// The order of the sides is fixed: 0 top, 1 bottom, 2 left, 3 right. Top and bottom run from left
// to right, the other two from top to bottom, and the ends of neighbouring sides have to coincide
// at the corners.
CMesh_Patch PatchOf(const CMesh_Curve& top, const CMesh_Curve& bottom, const CMesh_Curve& left, const CMesh_Curve& right)
{
    CMesh_Patch patch;
    patch.SetCurve(0, top);
    patch.SetCurve(1, bottom);
    patch.SetCurve(2, left);
    patch.SetCurve(3, right);
    return patch;
}

CMesh_Patch UnitSquare()
{
    return PatchOf(CMesh_Curve::Straight({0, 0}, {1, 0}), CMesh_Curve::Straight({0, 1}, {1, 1}),
                   CMesh_Curve::Straight({0, 0}, {0, 1}), CMesh_Curve::Straight({1, 0}, {1, 1}));
}

// A warped patch: cubic sides bowed inwards and outwards.
CMesh_Patch CurvedPatch()
{
    // The corners agree between the sides: the top ends at (1, 0.05), where the right side starts,
    // and the right side ends at (1.1, 1), where the bottom one ends.
    return PatchOf(CMesh_Curve::Cubic({0, 0}, {0.3, 0.12}, {0.7, -0.1}, {1, 0.05}),
                   CMesh_Curve::Cubic({0.05, 1}, {0.35, 0.9}, {0.6, 1.15}, {1.1, 1}),
                   CMesh_Curve::Cubic({0, 0}, {0.1, 0.3}, {-0.08, 0.6}, {0.05, 1}),
                   CMesh_Curve::Cubic({1, 0.05}, {0.92, 0.4}, {1.15, 0.7}, {1.1, 1}));
}

} // namespace

TEST(MeshCurveTest, EndsAreExactAndHalvingMeetsTheCurveExactly)
{
    const CMesh_Curve curve = AwkwardCubic();
    // Compared for equality, not nearness: neighbouring curves share their ends, and a rounding
    // error there would open a gap.
    EXPECT_EQ(curve.Evaluate(0.0), curve.GetPoint(0));
    EXPECT_EQ(curve.Evaluate(1.0), curve.GetPoint(3));
    CMesh_Curve left, right;
    curve.Split(0.5, left, right);
    ASSERT_EQ(left.GetCount(), 4);
    ASSERT_EQ(right.GetCount(), 4);
    EXPECT_EQ(left.GetFirst(), curve.GetFirst());
    EXPECT_EQ(right.GetLast(), curve.GetLast());
    // The shared point is bit for bit the curve at 0.5.
    EXPECT_EQ(left.GetLast(), curve.Evaluate(0.5));
    EXPECT_EQ(right.GetFirst(), curve.Evaluate(0.5));
    for (double split : {0.5, 0.3})
        for (double s : {0.0, 0.2, 0.5, 0.77, 1.0}) {
            curve.Split(split, left, right);
            // Each part has its own parameter from 0 to 1. With a split at 0.3, s = 0.5 is 0.15 of
            // the whole curve on the left part and 0.3 + 0.5 * 0.7 = 0.65 on the right.
            EXPECT_LT(Distance(left.Evaluate(s), curve.Evaluate(s * split)), 1e-14) << split << " " << s;
            EXPECT_LT(Distance(right.Evaluate(s), curve.Evaluate(split + s * (1 - split))), 1e-14) << split << " " << s;
        }
}

TEST(MeshCurveTest, DerivativesMatchDifferencesForEveryCount)
{
    const O2DDblPoint points[5] = {{0.1, 0.3}, {0.7, -0.2}, {0.33, 1.1}, {0.9, 0.7}, {0.2, 0.4}};
    // Each count uses the first points of the array, from a straight segment with two points to a
    // curve of degree four with five.
    for (int count : {2, 3, 4, 5}) {
        CMesh_Curve curve;
        curve.SetPoints(points, count);
        for (double t : {0.1, 0.5, 0.9}) {
            O2DDblPoint first, second;
            const O2DDblPoint at = curve.EvaluateWithDerivatives(t, &first, &second);
            EXPECT_LT(Distance(at, curve.Evaluate(t)), 1e-14);
            // Central differences. The second one divides by h * h = 1e-10, which enlarges
            // rounding errors far more than dividing by 2h does, so it gets a tolerance of 1e-3
            // instead of 1e-6.
            const double h = 1e-5;
            const O2DDblPoint a = curve.Evaluate(t - h), b = curve.Evaluate(t + h);
            EXPECT_NEAR(first.x, (b.x - a.x) / (2 * h), 1e-6) << count;
            EXPECT_NEAR(first.y, (b.y - a.y) / (2 * h), 1e-6) << count;
            EXPECT_NEAR(second.x, (b.x - 2 * at.x + a.x) / (h * h), 1e-3) << count;
            EXPECT_NEAR(second.y, (b.y - 2 * at.y + a.y) / (h * h), 1e-3) << count;
        }
    }
}

TEST(MeshCurveTest, ControlBoundsStartFromTwoAndMinusOne)
{
    const CMesh_Curve far = CMesh_Curve::Cubic({3, 3}, {4, 3.5}, {5, 4}, {6, 3});
    // The box starts with its minimum at 2 and its maximum at -1 and grows from there. For a curve
    // wholly beyond 2 the left and top therefore stay at 2, and for one wholly below -1 the right
    // and bottom stay at -1.
    const O2DDblRect box = far.GetControlBounds();
    EXPECT_EQ(box.left, 2.0);
    EXPECT_EQ(box.top, 2.0);
    EXPECT_EQ(box.right, 6.0);
    EXPECT_EQ(box.bottom, 4.0);
    const O2DDblRect negative = CMesh_Curve::Straight({-5, -4}, {-3, -2}).GetControlBounds();
    EXPECT_EQ(negative.right, -1.0);
    EXPECT_EQ(negative.bottom, -1.0);
}

TEST(MeshCurveTest, FlatnessAndBounds)
{
    EXPECT_EQ(CMesh_Curve::Straight({0, 0}, {5, 5}).GetFlatness(), 0.0);
    // Flatness is the largest distance of an inner control point from the line between the ends.
    // Here the two lie 0.25 and 0.1 away on opposite sides, and the larger counts, not their sum.
    EXPECT_DOUBLE_EQ(CMesh_Curve::Cubic({0, 0}, {0.5, 0.25}, {0.5, -0.1}, {1, 0}).GetFlatness(), 0.25);
    // Ends that coincide measure from the first point.
    EXPECT_DOUBLE_EQ(CMesh_Curve::Cubic({1, 1}, {1, 4}, {1, 1.5}, {1, 1}).GetFlatness(), 3.0);

    const CMesh_Curve curve = AwkwardCubic();
    // These bounds follow the curve itself, not its control points, so they are compared with the
    // extremes of 10,001 sampled points.
    const O2DDblRect box = curve.GetBounds(1e-6);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (int i = 0; i <= 10000; ++i) {
        const O2DDblPoint p = curve.Evaluate(i / 10000.0);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(box.left, minX, 1e-5);
    EXPECT_NEAR(box.right, maxX, 1e-5);
    EXPECT_NEAR(box.top, minY, 1e-5);
    EXPECT_NEAR(box.bottom, maxY, 1e-5);
}

TEST(MeshCurveTest, ClosestParameterMatchesBruteForceAndStaysInRange)
{
    const CMesh_Curve curve = AwkwardCubic();
    // Each offset is shorter than the hit tolerance of 0.01, the longest being 0.0049, so a hit is
    // certain to exist.
    for (const O2DDblPoint offset : {O2DDblPoint(0.003, -0.002), O2DDblPoint(-0.004, 0.001), O2DDblPoint(0, 0.0049)})
        for (double t : {0.02, 0.25, 0.5, 0.81, 0.98}) {
            const O2DDblPoint near = curve.Evaluate(t);
            const O2DDblPoint point(near.x + offset.x, near.y + offset.y);
            double bruteDistance = 0;
            NearestSampled(curve, point, &bruteDistance);
            double found = -1;
            ASSERT_TRUE(curve.HitTestRefined(point, 0.01, found)) << t;
            EXPECT_GE(found, 0.0);
            EXPECT_LE(found, 1.0);
            // The distance is compared, not the parameter: after the shift, the nearest point need
            // not be at t any more.
            EXPECT_LT(Distance(curve.Evaluate(found), point), bruteDistance + 1e-9) << t;
        }
    // However far the point, Newton never leaves [0, 1].
    for (const O2DDblPoint far : {O2DDblPoint(100, 100), O2DDblPoint(-50, 3), O2DDblPoint(0.5, -1e6)})
        for (double start : {0.0, 0.5, 1.0}) {
            // The variable is both the starting guess and the result. Starting at 0 and 1 puts the
            // search at the very limits it must not cross.
            double t = start;
            curve.FindClosestParameter(far, t, 1e-8, 50);
            EXPECT_GE(t, 0.0);
            EXPECT_LE(t, 1.0);
        }
    // The result parameter needs something to refer to; this temporary lives until the end of the
    // statement.
    EXPECT_FALSE(curve.HitTestRefined({5, 5}, 0.01, *std::make_unique<double>(0)));
}

TEST(MeshCurveTest, DegenerateCurveHitsAtTheMiddle)
{
    const CMesh_Curve dot = CMesh_Curve::Cubic({0.3, 0.3}, {0.3, 0.3}, {0.3, 0.3}, {0.3, 0.3});
    double t = -1;
    // All points are equal, so no parameter is better than another and 0.5 is reported. The point
    // is 0.005 away, within the tolerance; the next one, at 0.02, is not.
    ASSERT_TRUE(dot.HitTest({0.305, 0.3}, 0.01, t));
    EXPECT_EQ(t, 0.5);
    EXPECT_FALSE(dot.HitTest({0.32, 0.3}, 0.01, t));
    // A straight segment reports the projection's parameter.
    ASSERT_TRUE(CMesh_Curve::Straight({0, 0}, {2, 0}).HitTest({0.5, 0.001}, 0.01, t));
    // The foot of the perpendicular is at x = 0.5 on a segment of length 2, hence 0.25.
    EXPECT_DOUBLE_EQ(t, 0.25);
}

TEST(MeshPatchTest, UnitSquareMapsParametersToThemselves)
{
    const CMesh_Patch square = UnitSquare();
    for (double u : {0.0, 0.125, 0.3, 0.5, 0.9, 1.0})
        for (double v : {0.0, 0.2, 0.5, 0.7, 1.0}) {
            // With straight sides of length 1 the blend must reduce to the identity, so the
            // expected point is simply (u, v).
            const O2DDblPoint p = square.Evaluate(u, v);
            EXPECT_NEAR(p.x, u, 1e-15);
            EXPECT_NEAR(p.y, v, 1e-15);
        }
}

TEST(MeshPatchTest, IsoCurvesAndSubdivisionFollowThePatch)
{
    const CMesh_Patch patch = CurvedPatch();
    for (double s : {0.2, 0.5, 0.8}) {
        // With true the curve holds the first parameter and runs from top to bottom; with false it
        // holds the second and runs from left to right. Its ends must lie exactly on the two sides
        // it connects.
        const CMesh_Curve down = patch.GetIsoCurve(s, true), across = patch.GetIsoCurve(s, false);
        EXPECT_EQ(down.GetFirst(), patch.GetCurve(0).Evaluate(s));
        EXPECT_EQ(down.GetLast(), patch.GetCurve(1).Evaluate(s));
        EXPECT_EQ(across.GetFirst(), patch.GetCurve(2).Evaluate(s));
        EXPECT_EQ(across.GetLast(), patch.GetCurve(3).Evaluate(s));
        // The blended controls stay close to the patch's own iso-curve.
        for (double r : {0.3, 0.6}) {
            EXPECT_LT(Distance(down.Evaluate(r), patch.Evaluate(s, r)), 0.02);
            EXPECT_LT(Distance(across.Evaluate(r), patch.Evaluate(r, s)), 0.02);
        }
    }
    CMesh_Patch children[4];
    // The children come in the order top left, top right, bottom left, bottom right, each with
    // parameters from 0 to 1 of its own. For child 2, r = 0.35 on the left side is 0.5 + 0.175 =
    // 0.675 of the parent.
    patch.Subdivide(0.5, 0.5, children);
    // The outer sides are the parent's halves, and all four children meet at one centre.
    for (double r : {0.0, 0.35, 1.0}) {
        EXPECT_LT(Distance(children[0].Evaluate(r, 0), patch.Evaluate(r / 2, 0)), 1e-15);
        EXPECT_LT(Distance(children[1].Evaluate(1, r), patch.Evaluate(1, r / 2)), 1e-15);
        EXPECT_LT(Distance(children[2].Evaluate(0, r), patch.Evaluate(0, 0.5 + r / 2)), 1e-15);
        EXPECT_LT(Distance(children[3].Evaluate(r, 1), patch.Evaluate(0.5 + r / 2, 1)), 1e-15);
    }
    const O2DDblPoint centre = children[0].Evaluate(1, 1);
    EXPECT_EQ(children[1].Evaluate(0, 1), centre);
    EXPECT_EQ(children[2].Evaluate(1, 0), centre);
    EXPECT_EQ(children[3].Evaluate(0, 0), centre);
    // The shared centre comes from the approximated inner curves, so it is only close to the
    // parent's centre, although the children agree on it exactly.
    EXPECT_LT(Distance(centre, patch.Evaluate(0.5, 0.5)), 0.02);
}

TEST(MeshPatchTest, InversionFindsTheParametersOfEveryPoint)
{
    const CMesh_Patch patch = CurvedPatch();
    for (double u : {0.05, 0.3, 0.5, 0.71, 0.95})
        for (double v : {0.02, 0.4, 0.5, 0.88}) {
            double fu = -1, fv = -1;
            // A known pair of parameters is turned into a point and must be found again. The
            // coarse search promises less: only the point it leads to is checked, within 0.02.
            ASSERT_TRUE(patch.FindParameters(patch.Evaluate(u, v), 1e-9, fu, fv)) << u << " " << v;
            EXPECT_NEAR(fu, u, 1e-8);
            EXPECT_NEAR(fv, v, 1e-8);
            ASSERT_TRUE(patch.FindParametersCoarse(patch.Evaluate(u, v), 1e-4, fu, fv));
            EXPECT_LT(Distance(patch.Evaluate(fu, fv), patch.Evaluate(u, v)), 0.02);
        }
    double u = 0, v = 0;
    // Points outside the patch must be refused instead of being moved to the nearest edge; the
    // second lies above the top side.
    EXPECT_FALSE(patch.FindParameters({2, 2}, 1e-6, u, v));
    EXPECT_FALSE(patch.FindParameters({0.5, -0.3}, 1e-6, u, v));

    const CMesh_Patch flat = PatchOf(CMesh_Curve::Straight({0.1, 0.1}, {0.9, 0.2}), CMesh_Curve::Straight({0.2, 0.8}, {0.8, 0.9}),
                                     CMesh_Curve::Straight({0.1, 0.1}, {0.2, 0.8}), CMesh_Curve::Straight({0.9, 0.2}, {0.8, 0.9}));
    const double corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // At the corners both parameters are at an end of their range, where the search has no room on
    // one side.
    for (const auto& corner : corners) {
        ASSERT_TRUE(flat.FindParameters(flat.Evaluate(corner[0], corner[1]), 1e-7, u, v));
        EXPECT_NEAR(u, corner[0], 1e-7);
        EXPECT_NEAR(v, corner[1], 1e-7);
    }
}
