/*
 * Checks that LvRand repeats its sequence for a seed, stays between 0 and LV_RAND_MAX, and keeps
 * its state per thread. Draw consumes the calling thread's sequence, so LvSrand must come directly
 * before the Draw it is meant to govern.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

std::vector<int> Draw(int count)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(LvRand());
    return values;
}

} // namespace

TEST(RandomTest, StaysInRangeAndRepeatsForASeed)
{
    LvSrand(12345);
    const std::vector<int> first = Draw(2000);
    for (int value : first) {
        EXPECT_GE(value, 0);
        EXPECT_LE(value, LV_RAND_MAX);
    }
    LvSrand(12345);
    EXPECT_EQ(Draw(2000), first);
    LvSrand(54321);
    EXPECT_NE(Draw(2000), first);
    // Both halves of the range turn up.
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](int v) { return v > 30000; }));
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](int v) { return v < 2000; }));
}

TEST(RandomTest, EachThreadHasItsOwnSequence)
{
    LvSrand(1);
    const std::vector<int> fromSeedOne = Draw(10);
    LvSrand(777);
    std::vector<int> otherThread;
    // Joined at once, so otherThread is filled before it is compared. The lambda sets no seed of
    // its own.
    std::thread([&] { otherThread = Draw(10); }).join();
    EXPECT_EQ(otherThread, fromSeedOne) << "a new thread starts at seed 1, unaffected by this thread's seed";
}
