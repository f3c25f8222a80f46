/*
 * Holds the matrix-backed planar transform to the results of the general one, first coefficient by
 * coefficient and then on a mapped point. The second test composes a transform with its inverse
 * and checks what a singular transform answers.
 */
#include "outside/2d/O2DLtPlanar.h"

#include <gtest/gtest.h>

namespace {

// Compares exactly, with no tolerance, so a planar composition has to round just as the general
// one does.
void ExpectSameCoefficients(const O2DLtBase& a, const O2DLtBase& b, const char* what)
{
    EXPECT_EQ(a.GetM11(), b.GetM11()) << what;
    EXPECT_EQ(a.GetM12(), b.GetM12()) << what;
    EXPECT_EQ(a.GetM13(), b.GetM13()) << what;
    EXPECT_EQ(a.GetM21(), b.GetM21()) << what;
    EXPECT_EQ(a.GetM22(), b.GetM22()) << what;
    EXPECT_EQ(a.GetM23(), b.GetM23()) << what;
}

TEST(O2DLtPlanarTest, HoldsTheRowVectorMatrixAndComposesAsTheGeneralTransform)
{
    const O2DLtPlanar move(O2DLtTranslate(7, -3));
    // Points are row vectors, so the move sits in the third row: (2, 0) holds the x part that
    // GetM13 returns.
    EXPECT_EQ(move.GetMatrix()(2, 0), 7.0);
    EXPECT_EQ(move.GetMatrix()(2, 1), -3.0);
    EXPECT_EQ(move.GetMatrix()(2, 2), 1.0);
    const struct {
        const char* what;
        O2DLtGeneral first, second;
    } cases[] = {
        {"scale then move", O2DLtScale(2.0, 3.0), O2DLtTranslate(5, 6)},
        {"move then turn", O2DLtTranslate(5, 6), O2DLtRotate(9000)},
        {"odd angle then shear", O2DLtRotate(3700), O2DLtGeneral(1, 0.25, 3, 0.5, 1, -2)},
        {"thirds", O2DLtScale(1.0 / 3), O2DLtGeneral(0.1, 0.7, 1.0 / 7, -0.3, 0.9, 11.0 / 13)},
    };
    for (const auto& c : cases) {
        O2DLtPlanar planar(c.first);
        planar += c.second;
        ExpectSameCoefficients(planar, c.first + c.second, c.what);
        // ApplyTo overwrites its arguments, so each transform needs its own copy of the point.
        double x = 3.5, y = -1.25, gx = x, gy = y;
        planar.ApplyTo(x, y);
        (c.first + c.second).ApplyTo(gx, gy);
        EXPECT_EQ(x, gx) << c.what;
        EXPECT_EQ(y, gy) << c.what;
    }
}

TEST(O2DLtPlanarTest, TheInverseUndoesTheTransformAndASingularOneHasNone)
{
    O2DLtPlanar planar(O2DLtRotate(3000));
    planar += O2DLtScale(4.0, 0.5);
    planar += O2DLtTranslate(100, -20);
    ASSERT_TRUE(planar.IsInvertible());
    O2DLtPlanar roundTrip = planar;
    // The inverse is applied after the transform; rounding in the 30 degree turn is why the result
    // is compared within 1e-12.
    roundTrip += planar.GetInverse();
    const double expected[6] = {1, 0, 0, 0, 1, 0};
    const double actual[6] = {roundTrip.GetM11(), roundTrip.GetM12(), roundTrip.GetM13(),
                              roundTrip.GetM21(), roundTrip.GetM22(), roundTrip.GetM23()};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-12) << i;
    // The last column stays that of an affine map.
    EXPECT_EQ(planar.GetInverse().GetMatrix()(2, 2), 1.0);

    // A y factor of 0 makes the determinant 0. GetInverse then answers the identity, so only
    // IsInvertible tells this from a real inverse.
    const O2DLtPlanar flat(O2DLtScale(1.0, 0.0));
    EXPECT_FALSE(flat.IsInvertible());
    EXPECT_EQ(flat.GetInverse(), O2DLtPlanar());
    O2DLtPlanar reset = flat;
    reset.SetToIdentity();
    EXPECT_EQ(reset, O2DLtPlanar());
}

} // namespace
