// The cell that slides aside during a reorder drag: equal shares of what remains, halves to even,
// the last sub-pixel part in one jump.
#include "src/views/photowell/NativePhotowellOLEDragItem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(NativePhotowellOLEDragItem, StepsSlowDownAndRoundHalvesToEven)
{
    NativePhotowellOLEDragItem item(nullptr, 3, CRect(0, 10, 40, 50), CRect(100, 10, 140, 50), 0.5f);
    EXPECT_EQ(item.GetCurrentRect(), item.GetStartRect());
    std::vector<int> lefts;
    while (item.Step())
        lefts.push_back(item.GetCurrentRect().left);
    // 87.5 and 98.5 round to even.
    EXPECT_EQ(lefts, (std::vector<int>{50, 75, 88, 94, 97, 98, 99, 100}));
    EXPECT_EQ(item.GetCurrentRect(), CRect(100, 10, 140, 50));
    EXPECT_FALSE(item.Step()) << "at its end a step changes nothing";
    EXPECT_FALSE(item.SnapToEnd());
}

TEST(NativePhotowellOLEDragItem, TheStepThatWouldNotMoveTakesTheEndRectangleWhole)
{
    NativePhotowellOLEDragItem item(nullptr, 0, CRect(0, 0, 40, 40), CRect(1, 0, 60, 30), 0.2f);
    ASSERT_TRUE(item.Step());
    EXPECT_EQ(item.GetCurrentRect(), CRect(1, 0, 60, 30)) << "0.2 rounds to no movement";

    NativePhotowellOLEDragItem snapped(nullptr, 0, CRect(0, 0, 40, 40), CRect(25, 0, 65, 40), 0.2f);
    ASSERT_TRUE(snapped.Step());
    EXPECT_EQ(snapped.GetCurrentRect(), CRect(5, 0, 45, 40));
    snapped.SetEndRect(snapped.GetStartRect());
    EXPECT_TRUE(snapped.SnapToEnd());
    EXPECT_EQ(snapped.GetCurrentRect(), CRect(0, 0, 40, 40));
}

} // namespace
