#include "outside/2d/O2DLt.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    O2DLtGeneral transform;
    CRect rect;
    CRect expected;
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
        const CRect mapped = c.transform.ApplyTo(c.rect);
        EXPECT_EQ(mapped.left, c.expected.left) << c.what;
        EXPECT_EQ(mapped.top, c.expected.top) << c.what;
        EXPECT_EQ(mapped.right, c.expected.right) << c.what;
        EXPECT_EQ(mapped.bottom, c.expected.bottom) << c.what;
        EXPECT_EQ(c.transform.IsScaleOrTranslate(), c.scaleOrTranslate) << c.what;
        EXPECT_EQ(c.transform.IsRotateOrShear(), !c.scaleOrTranslate) << c.what;
    }
}

TEST(O2DLtTest, CompositionAppliesTheLeftOperandFirst)
{
    O2DLtGeneral transform(O2DLtScale(2.0, 3.0));
    transform += O2DLtTranslate(10, 20);
    double x = 1, y = 1;
    transform.ApplyTo(x, y);
    EXPECT_EQ(x, 12.0);
    EXPECT_EQ(y, 23.0);
    EXPECT_EQ(transform, O2DLtGeneral(2, 0, 10, 0, 3, 20));

    const O2DLtGeneral other = O2DLtTranslate(10, 20) + O2DLtScale(2.0, 3.0);
    EXPECT_EQ(other, O2DLtGeneral(2, 0, 20, 0, 3, 60));
    EXPECT_NE(other, transform);

    // Two quarter turns make a half turn, which is a scale by -1.
    const O2DLtGeneral quarter(0, -1, 0, 1, 0, 0);
    const O2DLtGeneral half = quarter + quarter;
    EXPECT_EQ(half, O2DLtGeneral(-1, 0, 0, 0, -1, 0));
    EXPECT_TRUE(half.IsScaleOrTranslate());
    EXPECT_EQ(O2DLtGeneral(O2DLtScale(0.25)).GetM22(), 0.25);
}

} // namespace
