#include "src/imaging/CompressedBitmapCacheKeys.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace {

GUID KeyOf(unsigned i)
{
    GUID key{};
    key.Data1 = i * 2654435761u;
    key.Data4[7] = BYTE(i);
    return key;
}

// Inserts and erases keys in the order each case gives and holds the keys as an ordered set
// would: in order, each once, across the splits and emptied runs that many keys bring.
TEST(CompressedBitmapCacheKeys, HoldsTheKeysInOrderAsTheyComeAndGo)
{
    const unsigned many = unsigned(CompressedBitmapCacheKeys::RunLength) * 9;
    const struct {
        const char* name;
        unsigned count;
        bool ascending;    // keys in order instead of scattered
        unsigned eraseEvery; // then erase every n-th key; 0 erases none
        bool twice;        // insert every key a second time
    } cases[] = {
        {"empty", 0, false, 0, false},       {"one", 1, false, 0, false},
        {"scattered", many, false, 0, false}, {"ascending", many, true, 0, false},
        {"again", many, false, 0, true},      {"every third erased", many, false, 3, false},
        {"all erased", many, true, 1, false},
    };
    for (const auto& c : cases) {
        CompressedBitmapCacheKeys keys;
        std::set<GUID> expected;
        std::vector<GUID> order;
        for (unsigned i = 0; i < c.count; ++i) {
            GUID key = KeyOf(i);
            if (c.ascending)
                key.Data1 = i;
            order.push_back(key);
        }
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        if (c.ascending)
            std::sort(order.begin(), order.end());
        for (int pass = 0; pass < (c.twice ? 2 : 1); ++pass) {
            for (const GUID& key : order) {
                keys.Insert(key);
                expected.insert(key);
            }
        }
        for (size_t i = 0; c.eraseEvery && i < order.size(); i += c.eraseEvery) {
            keys.Erase(order[i]);
            expected.erase(order[i]);
        }
        keys.Erase(KeyOf(c.count + 1)); // not held: nothing changes
        EXPECT_EQ(keys.GetCount(), expected.size()) << c.name;
        EXPECT_EQ(keys.GetKeys(), std::vector<GUID>(expected.begin(), expected.end())) << c.name;
    }
}

} // namespace
