// Red-eye areas: identity, kinds, copying and equality, and the sort and search by identifier.
#include "src/fixphoto/filters/RedEyeArea.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RedEyeArea, StartsAsAnEmptyRectangleWithAFreshIdentifier)
{
    // Each default-constructed area gets an identifier of its own, so two areas that are otherwise
    // alike can still be told apart.
    const RedEyeArea first, second;
    EXPECT_NE(first.GetId(), second.GetId());
    EXPECT_EQ(first.GetKind(), RedEyeArea::kRect);
    EXPECT_TRUE(first.GetRect().IsRectNull());
    EXPECT_EQ(first.GetPoint(), CPoint(0, 0));
}

TEST(RedEyeArea, SettersChooseTheKindAndCopiesCompareEqual)
{
    RedEyeArea area;
    // Setting a point turns the area into a point area, and setting a rectangle turns it back,
    // with no separate SetKind call.
    area.SetPoint(CPoint(4, 5));
    EXPECT_EQ(area.GetKind(), RedEyeArea::kPoint);
    area.SetRect(CRect(1, 2, 3, 4));
    EXPECT_EQ(area.GetKind(), RedEyeArea::kRect);
    const RedEyeArea copy(area);
    EXPECT_TRUE(copy.IsEqual(area));
    // A copy keeps the identifier of its source instead of drawing a fresh one.
    EXPECT_EQ(copy.GetId(), area.GetId());

    // Every entry must break equality: a bottom edge of 5 instead of 4, the kind alone, a new
    // point, and the whole content of another area.
    const std::vector<std::function<void(RedEyeArea&)>> changes = {
        [](RedEyeArea& a) { a.SetRect(CRect(1, 2, 3, 5)); },
        [](RedEyeArea& a) { a.SetKind(RedEyeArea::kPoint); },
        [](RedEyeArea& a) { a.SetPoint(CPoint(1, 1)); },
        [](RedEyeArea& a) { a.CopyFrom(RedEyeArea()); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        RedEyeArea changed(area);
        changes[i](changed);
        EXPECT_FALSE(changed.IsEqual(area)) << i;
    }
}

TEST(RedEyeSort, OrdersByIdentifierAndTheSearchFindsEach)
{
    // The vector constructs twenty areas with different identifiers, so the strict comparison
    // below has no ties to allow for.
    std::vector<RedEyeArea> areas(20);
    RedEyeSort().Sort(TRUE, areas.data(), static_cast<int>(areas.size()));
    for (std::size_t i = 1; i < areas.size(); ++i)
        EXPECT_LT(areas[i - 1].GetId(), areas[i].GetId());
    RedEyeSearch search;
    // The search runs on the sorted array with the same TRUE flag that the sort was given.
    for (std::size_t i = 0; i < areas.size(); ++i) {
        int index = -1;
        EXPECT_TRUE(search.Find(TRUE, areas.data(), areas[i].GetId(), static_cast<int>(areas.size()), &index));
        EXPECT_EQ(index, static_cast<int>(i));
    }
    // The temporary area's identifier belongs to none of the twenty. A search that fails returns
    // FALSE and leaves the caller's index at 77.
    int index = 77;
    EXPECT_FALSE(search.Find(TRUE, areas.data(), RedEyeArea().GetId(), static_cast<int>(areas.size()), &index));
    EXPECT_EQ(index, 77);
}

} // namespace
