#include "platform/core/FixedBlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(FixedBlockPoolTest, BlocksAreDistinctAlignedAndKeepWhatIsWrittenUntilFreed)
{
    for (const std::size_t size : {1u, 24u, 312u, 416u, 5000u}) {
        SCOPED_TRACE(size);
        FixedBlockPool pool(size);
        EXPECT_GE(pool.GetBlockSize(), size);
        std::vector<unsigned char*> blocks;
        for (int i = 0; i < 3000; ++i) {
            auto* block = static_cast<unsigned char*>(pool.Allocate());
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
            std::memset(block, i & 0xFF, size);
            blocks.push_back(block);
        }
        EXPECT_EQ(std::set<unsigned char*>(blocks.begin(), blocks.end()).size(), blocks.size());
        for (int i = 0; i < 3000; ++i)
            ASSERT_TRUE(std::all_of(blocks[i], blocks[i] + size, [i](unsigned char c) { return c == (i & 0xFF); }));
        EXPECT_EQ(pool.GetLiveBlockCount(), 3000u);
        for (unsigned char* block : blocks)
            pool.Free(block);
        EXPECT_EQ(pool.GetLiveBlockCount(), 0u);
    }
}

// A pool past its first slab has its next one made ahead; one that goes while that is under way
// neither gets it nor leaves the maker writing into it.
TEST(FixedBlockPoolTest, PoolsGoWhileTheirNextSlabsAreMade)
{
    const std::size_t perSlab = FixedBlockPool::SlabSize / 4096;
    for (int round = 0; round < 20; ++round) {
        auto pool = std::make_unique<FixedBlockPool>(4000);
        std::vector<void*> blocks;
        for (std::size_t i = 0; i < perSlab * (1 + round % 4); ++i) {
            blocks.push_back(pool->Allocate());
            std::memset(blocks.back(), round, 4000);
        }
        EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
        for (void* block : blocks)
            pool->Free(block);
        pool.reset();
    }
}

// A pool keeps little more than it hands out: emptied slabs go back, all but the one with room.
TEST(FixedBlockPoolTest, SlabsFollowTheBlocksHandedOut)
{
    FixedBlockPool pool(416);
    const std::size_t perSlab = FixedBlockPool::SlabSize / pool.GetBlockSize();
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < perSlab * 5; ++i)
        blocks.push_back(pool.Allocate());
    EXPECT_LE(pool.GetSlabBytes(), 6 * FixedBlockPool::SlabSize);
    // Every other block freed empties no slab; the room is used again before a slab is added.
    const std::size_t before = pool.GetSlabBytes();
    for (std::size_t i = 0; i < blocks.size(); i += 2)
        pool.Free(blocks[i]);
    for (std::size_t i = 0; i < blocks.size(); i += 2)
        blocks[i] = pool.Allocate();
    EXPECT_EQ(pool.GetSlabBytes(), before);
    for (void* block : blocks)
        pool.Free(block);
    EXPECT_LE(pool.GetSlabBytes(), FixedBlockPool::SlabSize);
    // The slab kept serves again.
    void* again = pool.Allocate();
    EXPECT_LE(pool.GetSlabBytes(), FixedBlockPool::SlabSize);
    pool.Free(again);
    pool.Free(nullptr);
    EXPECT_EQ(pool.GetLiveBlockCount(), 0u);
}

TEST(FixedBlockPoolTest, ThreadsAllocateAndFreeTogether)
{
    FixedBlockPool pool(312);
    // Blocks made on one thread are freed on another, as a loader's items are by the window's.
    std::vector<std::vector<void*>> made(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20000; ++i) {
                void* block = pool.Allocate();
                std::memset(block, t, 312);
                made[t].push_back(block);
                if (i % 3 == 0) {
                    pool.Free(made[t].back());
                    made[t].pop_back();
                }
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    threads.clear();
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (void* block : made[(t + 1) % 4])
                pool.Free(block);
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(pool.GetLiveBlockCount(), 0u);
    EXPECT_LE(pool.GetSlabBytes(), FixedBlockPool::SlabSize);
}

struct PooledBase : PooledObject<PooledBase> {
    virtual ~PooledBase() = default;
    std::uint64_t value = 0;
};

struct LargerDerived : PooledBase {
    std::uint64_t more[9] = {};
};

struct SameSizeDerived : PooledBase {};

// Objects of derived classes, of the base's size or larger, go back where they came from when
// deleted through the base; a mix made and freed in turns keeps each one's values.
TEST(FixedBlockPoolTest, DerivedObjectsOfAnySizeAreDeletedThroughTheBase)
{
    std::vector<std::unique_ptr<PooledBase>> objects;
    for (std::uint64_t i = 0; i < 30000; ++i) {
        std::unique_ptr<PooledBase> object;
        if (i % 3 == 0)
            object = std::make_unique<PooledBase>();
        else if (i % 3 == 1)
            object = std::make_unique<LargerDerived>();
        else
            object = std::make_unique<SameSizeDerived>();
        object->value = i;
        if (auto* larger = dynamic_cast<LargerDerived*>(object.get()))
            std::fill(std::begin(larger->more), std::end(larger->more), i);
        objects.push_back(std::move(object));
        if (i % 5 == 4)
            objects.erase(objects.begin() + std::ptrdiff_t(i % objects.size()));
    }
    for (const auto& object : objects)
        if (auto* larger = dynamic_cast<LargerDerived*>(object.get())) {
            ASSERT_TRUE(std::all_of(std::begin(larger->more), std::end(larger->more),
                                    [&](std::uint64_t v) { return v == larger->value; }));
        }
    objects.clear();
}

} // namespace
