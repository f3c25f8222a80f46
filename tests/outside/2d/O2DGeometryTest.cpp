#include "outside/2d/O2DGeometry.h"

#include <gtest/gtest.h>

TEST(O2DGeometryTest, AnglesRunFromTheFirstDirectionRoundToTheSecond)
{
    const CPoint apex(10, 10);
    struct Case {
        CPoint first, second;
        int hundredths;
    } cases[] = {
        {CPoint(20, 10), CPoint(10, 20), 9000},   // a quarter turn, y down
        {CPoint(10, 20), CPoint(20, 10), 27000},  // the other way round
        {CPoint(20, 10), CPoint(0, 10), 18000},
        {CPoint(20, 10), CPoint(30, 10), 0},
        {CPoint(20, 10), CPoint(20, 20), 4500},
        {CPoint(20, 10), CPoint(10, 10), 0},       // a direction of no length
    };
    for (const Case& c : cases)
        EXPECT_EQ(O2DGeometry::CalcAngle(apex, c.first, c.second), c.hundredths) << c.second.x << ", " << c.second.y;
}
