/*
 * Drives a transform quad through hit tests, a finished corner drag and a cancelled drag, with
 * mouse points in client pixels and results in the quad's own coordinates.
 */
#include "outside/ui/OUITransformQuad.h"

#include <gtest/gtest.h>

TEST(OUITransformQuadTest, CornerDragsGiveThePerspectiveOntoTheQuad)
{
    OUITransformQuad quad(10.0, false);
    quad.SetRect(CRect(0, 0, 100, 50));
    // Client points are twice the quad's plus an offset of 20,10, so the corner 100,50 shows at
    // 220,110.
    const O2DLtGeneral toClient(CRect(0, 0, 100, 50), CRect(20, 10, 220, 110));
    EXPECT_TRUE(quad.GetTransformMatrix().IsIdentity(1e-9));
    EXPECT_EQ(quad.HitTest(toClient, CPoint(221, 112), false), OUITransformQuad::kCorner2);
    EXPECT_EQ(quad.HitTest(toClient, CPoint(120, 60), false), OUITransformQuad::kNone);
    EXPECT_EQ(quad.HitTest(toClient, CPoint(120, 60), true), OUITransformQuad::kInside);
    quad.OnDragStart(toClient, CPoint(220, 110));
    // The drag moves -40,20 in client pixels, which is -20,10 in the quad: corner 2 goes from
    // 100,50 to 80,60 and the other three stay.
    quad.OnDragEnd(toClient, CPoint(180, 130));
    const O2DMatrix3x3 m = quad.GetTransformMatrix();
    const O2DDblPoint corners[4][2] = {{{0, 0}, {0, 0}}, {{100, 0}, {100, 0}}, {{100, 50}, {80, 60}}, {{0, 50}, {0, 50}}};
    for (const auto& corner : corners) {
        const O2DDblPoint p = m.Apply(corner[0]);
        EXPECT_NEAR(p.x, corner[1].x, 1e-9);
        EXPECT_NEAR(p.y, corner[1].y, 1e-9);
    }
    // A cancelled drag leaves the quad where it was.
    quad.OnDragStart(toClient, CPoint(120, 60));
    quad.OnDragChange(toClient, CPoint(150, 60));
    quad.OnDragCancel();
    EXPECT_EQ(quad.GetCorner(0), O2DDblPoint(0, 0));
    EXPECT_EQ(quad.GetCorner(2), O2DDblPoint(80, 60));
}
