// The helpers that write a worker's items ahead of it: every item written exactly once, the
// worker's own items only by the worker, each item taken in turn only once it is written, and no
// item started after a stop.
#include "src/actions/PrepareAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kCount = 40;

struct Writes {
    std::atomic<int> counts[kCount] = {};
    std::atomic<bool> done[kCount] = {};
    std::mutex lock;
    std::vector<std::thread::id> writers = std::vector<std::thread::id>(kCount);

    void Write(int index)
    {
        std::this_thread::sleep_for(std::chrono::microseconds(200 * (index % 3)));
        ++counts[index];
        {
            std::lock_guard guard(lock);
            writers[index] = std::this_thread::get_id();
        }
        done[index] = true;
    }
};

TEST(PrepareAheadTest, EveryItemIsWrittenOnceAndTakenInTurnOnlyWhenWritten)
{
    for (const int helpers : {0, 1, 4}) {
        SCOPED_TRACE(helpers);
        Writes writes;
        PrepareAhead ahead;
        // Every fifth item is the worker's own.
        ahead.Start(
            kCount, helpers, [](int index) { return index % 5 != 0; }, [&](int index) { writes.Write(index); },
            [] { return false; });
        for (int index = 0; index < kCount; ++index) {
            ahead.Take(index);
            EXPECT_TRUE(writes.done[index]) << index;
        }
        ahead.Stop();
        for (int index = 0; index < kCount; ++index) {
            EXPECT_EQ(writes.counts[index], 1) << index;
            if (index % 5 == 0) {
                EXPECT_EQ(writes.writers[index], std::this_thread::get_id()) << index;
            }
        }
        if (helpers == 0) {
            for (int index = 0; index < kCount; ++index)
                EXPECT_EQ(writes.writers[index], std::this_thread::get_id()) << index;
        }
    }
}

TEST(PrepareAheadTest, AfterAStopNoHelperStartsAnotherItem)
{
    Writes writes;
    std::atomic<bool> stopped{false};
    PrepareAhead ahead;
    ahead.Start(
        kCount, 3, [](int) { return true; },
        [&](int index) {
            if (index == 0)
                stopped = true;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ++writes.counts[index];
        },
        [&] { return stopped.load(); });
    ahead.Take(0);
    ahead.Stop();
    int written = 0;
    for (int index = 0; index < kCount; ++index)
        written += writes.counts[index];
    // Item 0 stops them; each helper may only finish the item it already held.
    EXPECT_EQ(writes.counts[0], 1);
    EXPECT_LE(written, 1 + 3);
    EXPECT_FALSE(ahead.IsStarted());
}

} // namespace
