/*
 * Checks the sorting and searching templates against std::stable_sort and small tables worked out
 * by hand. The helper sorters count their comparisons, so the tests fix the cost of a sort as well
 * as its order. An ascending sort is stable, and a descending one is its exact reverse, ties
 * included. PartitionSort is also tested directly, with elements that compare with nothing, where
 * the outcome depends on the pivot.
 */
#include "src/base/ArraySort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Orders by key only, so elements with equal keys show whether the sort kept their order.
struct Keyed {
    int key = 0;
    char tag = 0;
};

class KeyedSort : public ArraySort<Keyed> {
public:
    int comparisons = 0;
    // Both directions add to the same counter, so a test need not know which of the two the sort
    // calls.
    BOOL IsLess(const Keyed* a, const Keyed* b) override { ++comparisons; return a->key < b->key; }
    BOOL IsGreater(const Keyed* a, const Keyed* b) override { ++comparisons; return a->key > b->key; }
};

std::string Tags(const std::vector<Keyed>& items)
{
    std::string out;
    for (const auto& item : items)
        out += item.tag;
    return out;
}

// Elements that remember where they started, sorted through the comparisons or through their keys.
struct Placed {
    int key = 0;
    int start = 0;
};

class PlacedSort : public ArraySort<Placed> {
public:
    long comparisons = 0;
    BOOL IsLess(const Placed* a, const Placed* b) override { ++comparisons; return a->key < b->key; }
    BOOL IsGreater(const Placed* a, const Placed* b) override { ++comparisons; return a->key > b->key; }
};

// A global, because KeyedArraySort is given CountingLess as a type and the test has no object of
// it to ask. It has to be set to zero before each sort that is measured.
long g_keyComparisons = 0;

struct CountingLess {
    bool operator()(int a, int b) const
    {
        ++g_keyComparisons;
        return a < b;
    }
};

class PlacedKeyedSort : public KeyedArraySort<Placed, int, CountingLess> {
public:
    // The keyed sort compares these keys through CountingLess and needs no IsLess or IsGreater.
    int KeyOf(const Placed& element) override { return element.key; }
};

} // namespace

TEST(ArraySort, EveryShapeOfInputSortsStablyInNLogNComparisons)
{
    constexpr int n = 1 << 14;
    // n is 2 to the power 14, so the bound is 14 comparisons per element for the merging and 2
    // more to spare: 16384 * 16 = 262144.
    constexpr long bound = static_cast<long>(n) * (14 + 2);
    std::mt19937 random(3);
    const struct {
        const char* shape;
        // A plain function pointer is enough, since none of the lambdas captures anything; n is a
        // compile-time constant and can be used without a capture.
        int (*key)(int i, std::mt19937& random);
    } shapes[] = {
        {"sorted", [](int i, std::mt19937&) { return i; }},
        {"reversed", [](int i, std::mt19937&) { return n - i; }},
        {"all equal", [](int, std::mt19937&) { return 7; }},
        {"two keys", [](int i, std::mt19937&) { return i % 2; }},
        {"organ pipe", [](int i, std::mt19937&) { return i < n / 2 ? i : n - i; }},
        {"saw tooth", [](int i, std::mt19937&) { return i % 100; }},
        {"sorted but the last", [](int i, std::mt19937&) { return i == n - 1 ? 0 : i; }},
        {"random", [](int, std::mt19937& r) { return static_cast<int>(r() % 1000); }},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.shape);
        std::vector<Placed> input(n);
        // Each element stores its starting index, so comparing the start values alone proves both
        // the order and the stability.
        for (int i = 0; i < n; ++i)
            input[static_cast<std::size_t>(i)] = {shape.key(i, random), i};
        auto expected = input;
        std::stable_sort(expected.begin(), expected.end(), [](const Placed& a, const Placed& b) { return a.key < b.key; });
        auto compared = input;
        PlacedSort sort;
        sort.Sort(TRUE, compared.data(), n);
        auto keyed = input;
        PlacedKeyedSort keyedSort;
        g_keyComparisons = 0;
        keyedSort.Sort(TRUE, keyed.data(), n);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(compared[i].start, expected[i].start) << "compared, at " << i;
            ASSERT_EQ(keyed[i].start, expected[i].start) << "keyed, at " << i;
        }
        EXPECT_LE(sort.comparisons, bound);
        EXPECT_LE(g_keyComparisons, bound);
        // Sorts the ascending result again, downwards. The last element of the ascending order has
        // to come first, also when several share the highest key. The comparison counts were
        // checked before this, so this sort does not add to them.
        keyedSort.Sort(FALSE, keyed.data(), n);
        EXPECT_EQ(keyed.front().start, expected.back().start);
    }
}

// A day's or an album's items mostly come in order already: their keys are compared once each
// with their neighbour's, and descending is still the ascending order reversed.
TEST(ArraySort, AKeyedSortOfKeysAlreadyInOrderComparesEachNeighbourOnce)
{
    constexpr int n = 1000;
    for (const bool equalKeys : {false, true}) {
        SCOPED_TRACE(equalKeys ? "equal keys" : "rising keys");
        std::vector<Placed> items(n);
        // i / 3 gives 0, 0, 0, 1, 1, 1 and so on, so the rising keys contain ties too.
        for (int i = 0; i < n; ++i)
            items[static_cast<std::size_t>(i)] = {equalKeys ? 5 : i / 3, i};
        PlacedKeyedSort sort;
        g_keyComparisons = 0;
        sort.Sort(TRUE, items.data(), n);
        // 1000 elements have 999 neighbouring pairs; one comparison more would mean that something
        // other than the single walk took place.
        EXPECT_EQ(g_keyComparisons, n - 1);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(items[static_cast<std::size_t>(i)].start, i);
        sort.Sort(FALSE, items.data(), n);
        // Equal keys are reversed as well: with every key 5, the last element still comes first.
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(items[static_cast<std::size_t>(i)].start, n - 1 - i);
    }
}

TEST(ArraySort, EqualElementsKeepOrderAscendingAndReverseDescending)
{
    std::vector<Keyed> items = {{2, 'b'}, {1, 'a'}, {2, 'B'}};
    KeyedSort sorter;
    sorter.Sort(TRUE, items.data(), 3);
    EXPECT_EQ(Tags(items), "abB");

    // Restored to the first order, so that the descending sort does not start from the sorted
    // result.
    items = {{2, 'b'}, {1, 'a'}, {2, 'B'}};
    sorter.Sort(FALSE, items.data(), 3);
    EXPECT_EQ(Tags(items), "Bba");
}

TEST(ArraySort, IsStableOnRandomInputLikeStableSort)
{
    std::mt19937 random(7);
    std::vector<Keyed> items(5000);
    // 50 keys over 5000 elements give about 100 ties for each key, and the tags show whether those
    // ties kept their order.
    for (int i = 0; i < 5000; ++i)
        items[i] = {static_cast<int>(random() % 50), static_cast<char>(i % 128)};
    auto expected = items;
    std::stable_sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.key < b.key; });
    KeyedSort sorter;
    sorter.Sort(TRUE, items.data(), static_cast<int>(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        ASSERT_EQ(items[i].key, expected[i].key) << "at " << i;
        ASSERT_EQ(items[i].tag, expected[i].tag) << "at " << i;
    }
}

// For a strict order the partition gives the stable order; an element that compares with
// nothing stays with the equal group of the first pivot that meets it.
TEST(ArraySortPartition, IsStableForAStrictOrderAndFilesTheIncomparableWithItsPivot)
{
    // False whenever either key is negative, so key -1 is neither less nor greater than any other.
    // greater is the same test with its arguments swapped, which keeps the two consistent.
    const auto less = [](const Keyed& a, const Keyed& b) { return a.key >= 0 && b.key >= 0 && a.key < b.key; };
    const auto greater = [&](const Keyed& a, const Keyed& b) { return less(b, a); };
    std::mt19937 random(11);
    // Covers the empty list, the single element and the pair as well as lengths that need
    // partitioning.
    for (int count : {0, 1, 2, 3, 17, 1000}) {
        std::vector<Keyed> items(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            items[static_cast<std::size_t>(i)] = {static_cast<int>(random() % 20), static_cast<char>(i % 128)};
        auto expected = items;
        std::stable_sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.key < b.key; });
        ArraySortDetail::PartitionSort(items.data(), count, less, greater);
        EXPECT_EQ(Tags(items), Tags(expected)) << count << " elements";
    }
    // Key -1 compares with nothing.
    struct Case {
        std::vector<Keyed> items;
        // The pivot in these rows is the element at count / 2. In 5, x, 1, 3 that is 1: x ties
        // with it and stays in front of it, while 5 and 3 are greater and are then put in order as
        // a pair, which gives "xace".
        const char* sorted;
    } cases[] = {
        {{{2, 'b'}, {1, 'a'}, {2, 'B'}}, "abB"},
        {{{5, 'e'}, {3, 'c'}, {-1, 'x'}, {1, 'a'}, {4, 'd'}}, "ecxad"},  // the pivot takes them all
        {{{5, 'e'}, {-1, 'x'}, {1, 'a'}, {3, 'c'}}, "xace"},             // the pivot is 1
        {{{-1, 'x'}, {2, 'b'}, {1, 'a'}}, "axb"},                        // the pivot 2 keeps it beside it
        {{{2, 'b'}, {-1, 'x'}}, "bx"},                                   // a pair is one comparison
    };
    for (Case& c : cases) {
        ArraySortDetail::PartitionSort(c.items.data(), static_cast<int>(c.items.size()), less, greater);
        EXPECT_EQ(Tags(c.items), c.sorted);
    }
}

TEST(ArraySort, SmallInputsAllocateNothingAndPairsTakeOneComparison)
{
    KeyedSort sorter;
    std::vector<Keyed> one = {{1, 'a'}};
    // A single element needs no buffer, so the capacity stays 0.
    sorter.Sort(TRUE, one.data(), 1);
    EXPECT_EQ(sorter.GetCapacity(), 0);

    std::vector<Keyed> pair = {{2, 'b'}, {1, 'a'}};
    sorter.Sort(TRUE, pair.data(), 2);
    EXPECT_EQ(Tags(pair), "ab");
    EXPECT_EQ(sorter.comparisons, 1);

    // All equal: one linear pass.
    std::vector<Keyed> same(10, Keyed{4, 'x'});
    // Set back to zero so the comparison of the pair above is not counted in.
    sorter.comparisons = 0;
    sorter.Sort(TRUE, same.data(), 10);
    EXPECT_LE(sorter.comparisons, 20);
}

// Input already in order is walked once, with no buffer; a descending sort still gives the
// reverse of the ascending one, ties too, and input out of order is merged as before.
TEST(ArraySort, InputInOrderIsWalkedOnceAndSortsAsBefore)
{
    // A row is walked once if no element is greater than the one after it; ties are allowed.
    // Falling keys, as in the last row, do not count as being in order.
    const struct {
        std::vector<Keyed> items;
        std::string ascending;
        bool walkedOnce;
    } cases[] = {
        {{{1, 'a'}, {2, 'b'}, {2, 'c'}, {5, 'd'}}, "abcd", true},
        {{{1, 'a'}, {3, 'b'}, {2, 'c'}, {5, 'd'}}, "acbd", false},
        {{{4, 'a'}, {3, 'b'}, {3, 'c'}, {1, 'd'}}, "dbca", false},
    };
    for (const auto& c : cases) {
        KeyedSort sorter;
        std::vector<Keyed> up = c.items;
        sorter.Sort(TRUE, up.data(), static_cast<int>(up.size()));
        EXPECT_EQ(Tags(up), c.ascending);
        // Four elements in order take three comparisons. The equality with the flag works both
        // ways: a row out of order must not get by with that count, and in the next check it must
        // have allocated a buffer.
        EXPECT_EQ(sorter.comparisons == static_cast<int>(up.size()) - 1, c.walkedOnce) << c.ascending;
        EXPECT_EQ(sorter.GetCapacity() == 0, c.walkedOnce) << c.ascending;
        std::vector<Keyed> down = c.items;
        sorter.Sort(FALSE, down.data(), static_cast<int>(down.size()));
        // Reading the ascending tags backwards gives the expected result, so "dbca" must become
        // "acbd", with the tied b and c swapped too.
        EXPECT_EQ(Tags(down), std::string(c.ascending.rbegin(), c.ascending.rend()));
    }
}

TEST(ArraySort, ReserveOnlyGrowsAndAnImpossibleSizeLeavesTheSorterUsable)
{
    KeyedSort sorter;
    sorter.Reserve(10);
    sorter.Reserve(5);
    EXPECT_EQ(sorter.GetCapacity(), 10);
    // The failed request must leave the old buffer and its capacity of 10 in place, and the sort
    // below then runs on them.
    EXPECT_THROW(sorter.Reserve(0x7FFFFFFF), std::bad_alloc);
    EXPECT_EQ(sorter.GetCapacity(), 10);
    std::vector<Keyed> items = {{3, 'c'}, {1, 'a'}, {2, 'b'}};
    sorter.Sort(TRUE, items.data(), 3);
    EXPECT_EQ(Tags(items), "abc");
}

TEST(ArraySearch, FindsKeysAndLeavesTheIndexOnAMiss)
{
    const DWORD ascending[] = {10, 20, 30, 40};
    const DWORD descending[] = {40, 30, 20, 10};
    DWORDSearch search;
    struct Case { DWORD key; BOOL found; int index; };
    for (const Case c : {Case{10, TRUE, 0}, Case{40, TRUE, 3}, Case{25, FALSE, -1}, Case{0, FALSE, -1}}) {
        // Find leaves the index untouched on a miss, so the -1 put in here has to come back.
        int index = -1;
        EXPECT_EQ(search.Find(TRUE, ascending, c.key, 4, &index), c.found) << c.key;
        EXPECT_EQ(index, c.index) << c.key;
        index = -1;
        EXPECT_EQ(search.Find(FALSE, descending, c.key, 4, &index), c.found) << c.key;
        // The descending array mirrors the ascending one, so a key at index i is found at 3 - i:
        // 10 is at 0 in one and at 3 in the other.
        EXPECT_EQ(index, c.found ? 3 - c.index : -1) << c.key;
    }
    int index = -1;
    // With a count of 0 the key is not found, although the array's first element equals it.
    EXPECT_FALSE(search.Find(TRUE, ascending, 10, 0, &index));
    EXPECT_EQ(index, -1);
}

TEST(ArrayInsertionSearch, GivesWhereTheKeyBelongs)
{
    const DWORD values[] = {10, 20, 30};
    DWORDInsersionSearch search;
    struct Case { DWORD key; int index; };
    // The index is that of the first value not less than the key: 15 goes to 1, before 20, and 20
    // itself also gives 1. A key above all values gives the count, here 3. The result is TRUE
    // whether or not the key is present.
    for (const Case c : {Case{5, 0}, Case{15, 1}, Case{35, 3}, Case{20, 1}, Case{30, 2}}) {
        int index = -1;
        EXPECT_TRUE(search.Find(TRUE, values, c.key, 3, &index));
        EXPECT_EQ(index, c.index) << c.key;
    }
    int index = -1;
    // In an empty range each key belongs at index 0.
    EXPECT_TRUE(search.Find(TRUE, values, 7, 0, &index));
    EXPECT_EQ(index, 0);
}

TEST(DWORDSort, ComparesUnsigned32Bit)
{
    // Read as signed numbers, the two large values would be negative and would sort before 0 and
    // 1.
    DWORD values[] = {0x80000000u, 1, 0xFFFFFFFFu, 0};
    DWORDSort sorter;
    sorter.Sort(TRUE, values, 4);
    EXPECT_EQ(values[0], 0u);
    EXPECT_EQ(values[1], 1u);
    EXPECT_EQ(values[2], 0x80000000u);
    EXPECT_EQ(values[3], 0xFFFFFFFFu);
}
