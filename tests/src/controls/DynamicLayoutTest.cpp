// DynamicLayout: where each control of a row goes when the row's width changes.
#include <gtest/gtest.h>

#include "src/controls/DynamicLayout.h"

namespace {

TEST(DynamicLayout, EachModeMovesItsControlForTheNewWidth)
{
    struct Case {
        int referenceWidth;
        int x;
        int mode;
        int newWidth;
        int expectedX;
    };
    for (const Case& each : {
             Case{101, 50, DynamicLayout::LayoutProportional, 200, 100},
             Case{101, 50, DynamicLayout::LayoutProportional, 101, 50}, // 50.5: a half goes to the even neighbour
             Case{101, 50, DynamicLayout::LayoutProportional, 103, 52}, // 51.5
             Case{1, 3, DynamicLayout::LayoutProportional, 10, 30},     // a width of 1 divides by 1
             Case{400, 380, DynamicLayout::LayoutKeepRightDistance, 300, 280},
             Case{400, 380, DynamicLayout::LayoutFixed, 300, 380},
             Case{400, 380, 7, 300, 380}, // an unknown mode stays where it is
         }) {
        SCOPED_TRACE(testing::Message() << each.referenceWidth << " " << each.x << " " << each.mode << " " << each.newWidth);
        DynamicLayout layout;
        layout.Init(each.referenceWidth, {CPoint(each.x, 35)}, {each.mode});
        CPoint at(-1, -1);
        ASSERT_TRUE(layout.GetPosition(0, each.newWidth, &at));
        EXPECT_EQ(at, CPoint(each.expectedX, 35));
    }
}

TEST(DynamicLayout, NoPositionForAnEmptyWidthOrAnUnknownControl)
{
    DynamicLayout layout;
    layout.Init(400, {CPoint(50, 10), CPoint(380, 10)}, {DynamicLayout::LayoutProportional, DynamicLayout::LayoutKeepRightDistance});
    CPoint untouched(7, 7);
    EXPECT_FALSE(layout.GetPosition(0, 0, &untouched));
    EXPECT_FALSE(layout.GetPosition(2, 300, &untouched));
    EXPECT_FALSE(layout.GetPosition(-1, 300, &untouched));
    EXPECT_EQ(untouched, CPoint(7, 7));

    // Laid out again, the layout answers for the new points alone.
    layout.Init(101, {CPoint(50, 10)}, {DynamicLayout::LayoutProportional});
    CPoint again;
    ASSERT_TRUE(layout.GetPosition(0, 200, &again));
    EXPECT_EQ(again, CPoint(100, 10));
    EXPECT_FALSE(layout.GetPosition(1, 200, &again));

    DynamicLayout empty;
    empty.Init(0, {CPoint(50, 10)}, {DynamicLayout::LayoutProportional});
    EXPECT_FALSE(empty.GetPosition(0, 300, &untouched));
    EXPECT_EQ(untouched, CPoint(7, 7));
}

} // namespace
