/*
 * Checks the transform family through tables of cases: mapping rectangles, lengths and points,
 * composing with + and +=, turning, polar decomposition and inversion. The special transforms for
 * scale, move and turn convert to the general one, whose six coefficients map x to M11 x + M12 y +
 * M13 and y to M21 x + M22 y + M23. Composition reads left to right, which the expected values
 * throughout depend on.
 */
#include "outside/2d/O2DLt.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// One rectangle mapping, with the integer rectangle it must give and the class the transform must
// report.
struct Case {
    const char* what;
    O2DLtGeneral transform;
    CRect rect;
    CRect expected;
    // True while M12 and M21 are both 0, so mirrors count too; IsRotateOrShear has to give the
    // opposite answer.
    bool scaleOrTranslate;
};

TEST(O2DLtTest, ApplyToGivesTheBoundingRectangleOfTheMappedCorners)
{
    const Case cases[] = {
        {"identity", O2DLtGeneral(), CRect(1, 2, 30, 40), CRect(1, 2, 30, 40), true},
        {"scale 2", O2DLtScale(2.0), CRect(1, 2, 30, 40), CRect(2, 4, 60, 80), true},
        {"scale 0.5 rounds halves up", O2DLtScale(0.5), CRect(1, 3, 5, 7), CRect(1, 2, 3, 4), true},
        {"translate", O2DLtTranslate(5, -3), CRect(0, 0, 10, 20), CRect(5, -3, 15, 17), true},
        {"fractional translate keeps the size", O2DLtTranslate(0.5, -0.5), CRect(0, 0, 10, 20), CRect(1, 0, 11, 20),
         true},
        // A quarter turn of a source W = 100 wide: destination (x, y) looks at (W - y, x).
        {"quarter turn", O2DLtGeneral(0, -1, 100, 1, 0, 0), CRect(0, 0, 40, 100), CRect(0, 0, 100, 40), false},
        {"quarter turn offset", O2DLtGeneral(0, -1, 100, 1, 0, 0), CRect(10, 20, 30, 60), CRect(40, 10, 80, 30),
         false},
        {"mirror", O2DLtGeneral(-1, 0, 50, 0, 1, 0), CRect(10, 0, 20, 5), CRect(30, 0, 40, 5), true},
        {"flip both", O2DLtScale(-1.0), CRect(1, 2, 3, 4), CRect(-3, -4, -1, -2), true},
        {"scale by 1/750 and back", O2DLtScale(1.0 / 750) + O2DLtScale(750.0), CRect(7, 11, 1501, 2999),
         CRect(7, 11, 1501, 2999), true},
        {"out of range is clamped", O2DLtScale(1e12), CRect(-5, 0, 5, 1),
         CRect(INT_MIN, 0, INT_MAX, INT_MAX), true},
    };
    for (const Case& c : cases) {
        // Edges round with halves going up: scaling (1, 3, 5, 7) by 0.5 gives 0.5, 1.5, 2.5, 3.5
        // and so 1, 2, 3, 4. The result is also normalised: in the offset quarter turn y from 20
        // to 60 becomes x from 80 down to 40, and left must still be 40.
        const CRect mapped = c.transform.ApplyTo(c.rect);
        EXPECT_EQ(mapped.left, c.expected.left) << c.what;
        EXPECT_EQ(mapped.top, c.expected.top) << c.what;
        EXPECT_EQ(mapped.right, c.expected.right) << c.what;
        EXPECT_EQ(mapped.bottom, c.expected.bottom) << c.what;
        EXPECT_EQ(c.transform.IsScaleOrTranslate(), c.scaleOrTranslate) << c.what;
        EXPECT_EQ(c.transform.IsRotateOrShear(), !c.scaleOrTranslate) << c.what;
    }
}

// The factor is the square root of the determinant's absolute value. The turned case has
// determinant 4, so 40 becomes 80; the stretched one has 0.5 * 2 = 1 and keeps 40; the mirrored
// one has -0.25 and halves the length.
TEST(O2DLtTest, ALengthScalesByTheAreaFactorsRootWhateverTheTurnOrTheMove)
{
    const struct {
        const char* what;
        O2DLtGeneral transform;
        double expected;
    } cases[] = {
        {"identity", O2DLtGeneral(), 40.0},
        {"a quarter", O2DLtScale(0.25), 10.0},
        {"moved and mirrored", O2DLtGeneral(-0.5, 0, 300, 0, 0.5, -20), 20.0},
        {"turned", O2DLtGeneral(0, -2, 100, 2, 0, 0), 80.0},
        {"stretched", O2DLtScale(0.5, 2.0), 40.0},
        {"singular", O2DLtScale(0.0, 3.0), 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.transform.ApplyTo(40.0), c.expected) << c.what;
}

TEST(O2DLtTest, CompositionAppliesTheLeftOperandFirst)
{
    O2DLtGeneral transform(O2DLtScale(2.0, 3.0));
    transform += O2DLtTranslate(10, 20);
    double x = 1, y = 1;
    transform.ApplyTo(x, y);
    // Scaled first and then moved: 1 * 2 + 10 = 12 and 1 * 3 + 20 = 23.
    EXPECT_EQ(x, 12.0);
    EXPECT_EQ(y, 23.0);
    EXPECT_EQ(transform, O2DLtGeneral(2, 0, 10, 0, 3, 20));

    // With the operands swapped the move is scaled as well, giving 10 * 2 = 20 and 20 * 3 = 60.
    const O2DLtGeneral other = O2DLtTranslate(10, 20) + O2DLtScale(2.0, 3.0);
    EXPECT_EQ(other, O2DLtGeneral(2, 0, 20, 0, 3, 60));
    EXPECT_NE(other, transform);

    // Two quarter turns make a half turn, which is a scale by -1.
    const O2DLtGeneral quarter(0, -1, 0, 1, 0, 0);
    const O2DLtGeneral half = quarter + quarter;
    EXPECT_EQ(half, O2DLtGeneral(-1, 0, 0, 0, -1, 0));
    // The class follows from the coefficients, not from how the transform was built: two turns end
    // up as a scale.
    EXPECT_TRUE(half.IsScaleOrTranslate());
    EXPECT_EQ(O2DLtGeneral(O2DLtScale(0.25)).GetM22(), 0.25);
}

TEST(O2DLtTest, RotationsTurnClockwiseInHundredthsOfADegree)
{
    struct Case {
        int angle;
        double x, y; // where (1, 0) goes
    };
    const double half = std::sqrt(0.5);
    // The list includes a negative angle and one beyond a full circle: 45000 is 450 degrees and
    // must land where 9000 does.
    for (const Case& c : {Case{0, 1, 0}, Case{9000, 0, 1}, Case{18000, -1, 0}, Case{27000, 0, -1},
                          Case{-9000, 0, -1}, Case{45000, 0, 1}, Case{4500, half, half}}) {
        double x = 1, y = 0;
        O2DLtRotate(c.angle).ApplyTo(x, y);
        // A tolerance of 0 at multiples of 9000 demands exact values there, which a plain sine and
        // cosine of a rounded angle would not give.
        EXPECT_NEAR(x, c.x, c.angle % 9000 == 0 ? 0.0 : 1e-12) << c.angle << " (quarter turns are exact)";
        EXPECT_NEAR(y, c.y, c.angle % 9000 == 0 ? 0.0 : 1e-12) << c.angle;
    }
    // The angle is kept as given, not brought into the range 0 to 35999.
    EXPECT_EQ(O2DLtRotate(-9000).GetAngle(), -9000);
}

TEST(O2DLtTest, PolarDecompositionComposesBackAndKeepsMirrorsOutOfTheTurns)
{
    struct Case {
        const char* what;
        O2DLtGeneral transform;
        // With -1 the angles and both scale factors of the case go unchecked; only the recomposed
        // coefficients count.
        int rotate;        // -1: any
        int secondRotate;  // -1: any
        double scaleX, scaleY;
    };
    const Case cases[] = {
        {"identity", O2DLtGeneral(), 0, 0, 1, 1},
        {"move and zoom", O2DLtScale(2.5) + O2DLtTranslate(30, -4), 0, 0, 2.5, 2.5},
        {"quarter turn", O2DLtScale(0.5) + O2DLtRotate(9000) + O2DLtTranslate(100, 0), 9000, 0, 0.5, 0.5},
        {"three quarters", O2DLtGeneral(O2DLtRotate(27000)), 27000, 0, 1, 1},
        {"uneven scale, then a turn", O2DLtScale(2, 3) + O2DLtRotate(9000), 9000, 0, 2, 3},
        {"mirror", O2DLtGeneral(O2DLtScale(-1, 1)), 18000, 0, 1, -1},
        {"mirror, then a quarter turn", O2DLtScale(-1, 1) + O2DLtRotate(9000), 27000, 0, 1, -1},
        {"upside down", O2DLtGeneral(O2DLtScale(1, -1)), 0, 0, 1, -1},
        {"shear", O2DLtGeneral(1, 0.5, 3, 0.2, 1.5, 4), -1, -1, 0, 0},
        {"odd angle", O2DLtGeneral(O2DLtRotate(1234)), 1234, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        O2DLtTranslate translate;
        O2DLtScale scale, secondScale;
        O2DLtRotate rotate, secondRotate;
        // A mirror comes out as a negative y factor, with x kept positive. Scale(-1, 1) therefore
        // becomes scale (1, -1) and a half turn: (x, y) goes to (x, -y) and then to (-x, y).
        c.transform.PolarDecompose(translate, scale, rotate, secondRotate, secondScale);
        if (c.rotate >= 0) {
            EXPECT_EQ(rotate.GetAngle(), c.rotate);
            EXPECT_EQ(secondRotate.GetAngle(), c.secondRotate);
            EXPECT_NEAR(scale.GetRx(), c.scaleX, 1e-9);
            EXPECT_NEAR(scale.GetRy(), c.scaleY, 1e-9);
        }
        // Holds for the shear case too: the second scale may differ from 1 only in y.
        EXPECT_EQ(secondScale.GetRx(), 1.0);
        O2DLtGeneral composed;
        // The parts go back in the order PolarDecompose filled them.
        composed.PolarCompose(translate, scale, rotate, secondRotate, secondScale);
        const double expected[] = {c.transform.GetM11(), c.transform.GetM12(), c.transform.GetM13(),
                                   c.transform.GetM21(), c.transform.GetM22(), c.transform.GetM23()};
        const double got[] = {composed.GetM11(), composed.GetM12(), composed.GetM13(),
                              composed.GetM21(), composed.GetM22(), composed.GetM23()};
        // The tolerance is looser than that of the factors: angles are in hundredths of a degree,
        // and half a hundredth is already about 0.00009 radians.
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(got[i], expected[i], 1e-3) << "coefficient " << i;
    }
}

} // namespace

TEST(O2DLtTest, InverseUndoesTheTransformAndASingularOneGivesTheIdentity)
{
    const O2DLtGeneral cases[] = {
        O2DLtTranslate(-50, -25) + O2DLtScale(0.375),
        O2DLtTranslate(3, 4) + O2DLtRotate(9000) + O2DLtScale(2.0, -3.0),
        O2DLtGeneral(1.0, 0.5, 7.0, -0.25, 2.0, -9.0),
    };
    // The point goes out and back through each transform; the second one includes a mirror, so a
    // negative determinant is covered.
    for (const O2DLtGeneral& transform : cases) {
        double x = 123.0, y = -45.0;
        transform.ApplyTo(x, y);
        transform.GetInverse().ApplyTo(x, y);
        EXPECT_NEAR(x, 123.0, 1e-9);
        EXPECT_NEAR(y, -45.0, 1e-9);
    }
    // A singular transform reports nothing here: its inverse is simply the identity.
    EXPECT_EQ(O2DLtGeneral(O2DLtScale(0.0)).GetInverse(), O2DLtGeneral());
}
