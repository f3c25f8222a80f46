/*
 * Checks the affine map that carries a source rectangle onto three target points. One test builds
 * maps from frames, the other turns, inverts and maps back, and both judge them mainly by where
 * points land.
 */
#include "src/drawengine/FillTransform.h"

#include <gtest/gtest.h>

TEST(FillTransformTest, FramesMapTheirThreePointsAndRefuseEmptyOnes)
{
    FillTransform transform;
    ASSERT_TRUE(transform.SetFromFrame(10, 20, 110, 70, {300, 400}, {300, 500}, {250, 400}));
    EXPECT_EQ(transform.MapPoint({10, 20}), CPoint(300, 400));
    EXPECT_EQ(transform.MapPoint({110, 20}), CPoint(300, 500));
    EXPECT_EQ(transform.MapPoint({10, 70}), CPoint(250, 400));
    // The middle of the frame lies half way along both edges: x is 300 + 0 - 25, y is 400 + 50 +
    // 0.
    EXPECT_EQ(transform.MapPoint({60, 45}), CPoint(275, 450));
    const FillTransform before = transform;
    EXPECT_FALSE(transform.SetFromFrame(5, 5, 5, 40, {0, 0}, {1, 0}, {0, 1}));
    EXPECT_FALSE(transform.SetFromFrame(5, 5, 40, 5, {0, 0}, {1, 0}, {0, 1}));
    EXPECT_EQ(transform.GetA(), before.GetA());
    EXPECT_EQ(transform.GetE(), before.GetE());
    EXPECT_EQ(transform.GetF(), before.GetF());
    Kernel::CMatrix matrix;
    transform.ToMatrix(matrix);
    EXPECT_EQ(matrix(2, 0), transform.GetE());
    EXPECT_EQ(matrix(1, 0), transform.GetC());
    EXPECT_EQ(matrix(2, 2), 1.0);
}

TEST(FillTransformTest, RotatedRectanglesGiveNormalisedBoxesAndInversionUndoes)
{
    // A quarter turn about the origin: x' = -y, y' = x.
    const FillTransform turn(0, 1, -1, 0, 0, 0);
    const CRect box = turn.MapRect(CRect(10, 20, 50, 30));
    EXPECT_EQ(box, CRect(-30, 10, -20, 50));
    FillTransform inverse;
    ASSERT_TRUE(turn.Invert(inverse));
    EXPECT_EQ(inverse.MapPoint(turn.MapPoint({17, -4})), CPoint(17, -4));
    FillTransform frame;
    ASSERT_TRUE(frame.SetFromFrame(0, 0, 10, 10, {3, 7}, {53, 12}, {8, 48}));
    ASSERT_TRUE(frame.Invert(inverse));
    // (6, 2) maps to (34, 18.2); from the whole pixel (34, 18) the way back gives about (6.005,
    // 1.95), so rounding is needed to return to (6, 2).
    EXPECT_EQ(inverse.MapPoint(frame.MapPoint({6, 2})), CPoint(6, 2));
    // Three collinear points give a transform without an inverse.
    FillTransform flat;
    // Only an empty source frame is refused, so this succeeds with determinant 1 * 2 - 1 * 2 = 0.
    ASSERT_TRUE(flat.SetFromFrame(0, 0, 10, 10, {0, 0}, {10, 10}, {20, 20}));
    EXPECT_FALSE(flat.Invert(inverse));
}
