/*
 * Checks the vertex order a quad takes from a rectangle, its answers to indexes outside 0 to 3,
 * and a transform over its vertices.
 */
#include "outside/2d/O2DDblQuad.h"

#include <gtest/gtest.h>

TEST(O2DDblQuadTest, ARectangleStartsBottomLeftAndMapsVertexByVertex)
{
    O2DDblQuad quad(O2DDblRect(10, 20, 40, 60));
    EXPECT_EQ(quad.GetVertex(0), O2DDblPoint(10, 60));
    EXPECT_EQ(quad.GetVertex(1), O2DDblPoint(40, 60));
    EXPECT_EQ(quad.GetVertex(2), O2DDblPoint(40, 20));
    EXPECT_EQ(quad.GetVertex(3), O2DDblPoint(10, 20));
    EXPECT_EQ(quad.GetVertex(4), O2DDblPoint());
    EXPECT_EQ(quad.GetVertex(-1), O2DDblPoint());
    quad.SetVertex(4, O2DDblPoint(1, 1));
    // The move applies first: (10, 60) goes to (0, 40), then halves to (0, 20).
    quad.ApplyTransform(O2DLtTranslate(-10, -20) + O2DLtScale(0.5));
    EXPECT_EQ(quad.GetVertex(0), O2DDblPoint(0, 20));
    EXPECT_EQ(quad.GetVertex(2), O2DDblPoint(15, 0));
}
