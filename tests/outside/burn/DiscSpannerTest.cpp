// Spanning a store over discs: files in order, each disc taking what fits in its room less the
// reserve and the image's own part, a new disc when the next file does not fit, and a file too
// large for any disc (or missing) refused before anything is planned.
#include <gtest/gtest.h>

#include "outside/burn/DiscSpanner.h"
#include "platform/core/FileSystem.h"
#include "tests/support/TestFolder.h"

namespace {

using OrvelBurnAS::CDataStore;
using OrvelBurnAS::DiscSpanner;

constexpr unsigned long long KiB = 1024;

TEST(DiscSpanner, FilesGoOntoDiscsInOrderWithinTheRoomLessTheReserve)
{
    TestSupport::TestFolder folder;
    struct Case {
        const char* name;
        std::vector<unsigned long long> sizes;
        unsigned long long room;
        unsigned long long reserve;
        // One list for each disc, holding the indexes of the store's mappings that go onto it.
        DiscSpanner::Plan plan;
    };
    const unsigned long long base = DiscSpanner::ImageBase;
    // What a 100 KB file takes up on a disc, taken from the spanner itself so that the rooms below
    // can be set to the byte.
    const unsigned long long cost100 = DiscSpanner::FileCost(100 * KiB);
    // A room of exactly two files takes both, and a reserve of a single byte pushes the second
    // onto a new disc. With five files, the 4 KB reserve uses up the extra 4 KB of room, which
    // leaves two files a disc: 2, 2 and 1.
    const Case cases[] = {
        {"all on one disc", {100 * KiB, 100 * KiB}, base + 2 * cost100, 0, {{0, 1}}},
        {"the reserve pushes the second file over", {100 * KiB, 100 * KiB}, base + 2 * cost100, 1, {{0}, {1}}},
        {"three discs", {100 * KiB, 100 * KiB, 100 * KiB, 100 * KiB, 100 * KiB}, base + 2 * cost100 + 4 * KiB, 4 * KiB,
         {{0, 1}, {2, 3}, {4}}},
        {"order is kept, no file moves ahead", {150 * KiB, 100 * KiB, 10 * KiB}, base + DiscSpanner::FileCost(150 * KiB) + 4 * KiB, 0,
         {{0}, {1, 2}}},
        {"nothing at all still makes one disc", {}, base + KiB, 0, {{}}},
    };
    for (const Case& each : cases) {
        CDataStore store;
        for (size_t i = 0; i < each.sizes.size(); ++i) {
            // Real files of the stated size are written, since a mapping carries paths and no
            // size.
            const auto path = folder.Write(std::string(each.name) + std::to_string(i), std::string(each.sizes[i], 'x'));
            store.AddMapping(FileSystem::FromNative(path.string()), u"S/f" + CString::FromUtf8(std::to_string(i)));
        }
        store.SetReserve(each.reserve);
        DiscSpanner::Plan plan;
        // Both start at 0, which is a valid index, so the -1 checked below must have been set by
        // Span.
        int tooLarge = 0, unreadable = 0;
        EXPECT_TRUE(DiscSpanner::Span(store, each.room, plan, tooLarge, unreadable)) << each.name;
        EXPECT_EQ(plan, each.plan) << each.name;
        EXPECT_EQ(tooLarge, -1) << each.name;
    }
}

TEST(DiscSpanner, AFileLargerThanADiscOrMissingIsNamed)
{
    TestSupport::TestFolder folder;
    CDataStore store;
    // The small file takes index 0, so the 1 expected below can only mean the large one.
    store.AddMapping(FileSystem::FromNative(folder.Write("small", std::string(10, 'x')).string()), u"S/small");
    store.AddMapping(FileSystem::FromNative(folder.Write("large", std::string(300 * KiB, 'x')).string()), u"S/large");
    DiscSpanner::Plan plan;
    int tooLarge = -1, unreadable = -1;
    // 300 KB cannot go into the 200 KB left beside the image's own part, not even on an empty
    // disc.
    EXPECT_FALSE(DiscSpanner::Span(store, DiscSpanner::ImageBase + 200 * KiB, plan, tooLarge, unreadable));
    EXPECT_EQ(tooLarge, 1);
    EXPECT_EQ(unreadable, -1);

    CDataStore missing;
    missing.AddMapping(FileSystem::FromNative((folder / "gone").string()), u"S/gone");
    // The same variables are passed again with tooLarge still at 1 from the call before, so the
    // last check shows that Span sets it back to -1.
    EXPECT_FALSE(DiscSpanner::Span(missing, DiscSpanner::ImageBase + 200 * KiB, plan, tooLarge, unreadable));
    EXPECT_EQ(unreadable, 0);
    EXPECT_EQ(tooLarge, -1);
}

} // namespace
