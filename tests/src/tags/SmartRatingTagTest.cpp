/*
 * Checks how the rating tag compares an item's rating with its own value, and what a stored rating
 * becomes once it is read back. The parameterized test tries every rating from 1 to 5 plus the
 * unrated state against each comparison.
 */
#include "src/tags/SmartRatingTag.h"

#include "tests/src/tags/SmartTagFixtures.h"

#include <gtest/gtest.h>

namespace {

struct RatingCase {
    int comparison;
    int value;
    std::vector<int> matching; // ratings 1..5 that match; 0 stands for never rated
};

class RatingTest : public ::testing::TestWithParam<RatingCase> {};

TEST_P(RatingTest, ComparisonsSelectRatings)
{
    SmartRatingTag tag;
    tag.SetComparison(GetParam().comparison);
    tag.SetRating(GetParam().value);
    for (int rating = 0; rating <= 5; ++rating) {
        AlbumItem item;
        AlbumItemRating* object = item.CreateRating();
        object->SetHasRating(rating > 0);
        // An unrated object still carries the value 3. A tag that ignored the has-rating flag
        // would wrongly match it for at least 3.
        object->SetRating(rating > 0 ? rating : 3);
        const bool expected = std::find(GetParam().matching.begin(), GetParam().matching.end(), rating) !=
                              GetParam().matching.end();
        EXPECT_EQ(tag.Matches(&item), expected ? TRUE : FALSE) << rating;
    }
    AlbumItem unrated;
    EXPECT_FALSE(tag.Matches(&unrated)) << "an item without a rating object never matches";
}

// Unrated disregards its value of 3 and matches only the unrated item, while the unknown
// comparison 7 matches nothing.
INSTANTIATE_TEST_SUITE_P(Comparisons, RatingTest,
                         ::testing::Values(RatingCase{AtLeast, 3, {3, 4, 5}}, RatingCase{AtMost, 2, {1, 2}},
                                           RatingCase{Exactly, 4, {4}}, RatingCase{Unrated, 3, {0}},
                                           RatingCase{7, 3, {}}));

TEST(SmartRatingTagTest, LoadingClampsTheRating)
{
    TestRecordHost host;
    // A stored 9 comes back as 5 and -2 as 0, while 4 is within bounds and stays.
    for (const auto& [stored, loaded] : {std::pair{9, 5}, std::pair{-2, 0}, std::pair{4, 4}}) {
        SmartRatingTag tag;
        tag.Init(nullptr, u"Rating", nullptr);
        tag.SetComparison(Exactly);
        tag.SetRating(stored);
        auto copy = Held(StoredCopy(tag));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetComparison(), Exactly);
        EXPECT_EQ(copy->GetRating(), loaded);
    }
}

} // namespace
