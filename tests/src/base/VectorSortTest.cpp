/*
 * Checks the sort and search templates through small subclasses that supply only the comparisons.
 * The sort compares two elements, while the searches compare an element with a key kept in the
 * object, so one search object serves one key. The tests pin down what callers rely on: the order
 * of equal elements, what a miss leaves behind and where a missing key belongs.
 */
#include "src/base/ArraySort.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Elements are (value, tag); only the value is compared, the tag shows the order of equals.
using Element = std::pair<int, int>;

class ElementSort : public VectorSort<Element> {
public:
    BOOL IsLess(const Element& a, const Element& b) override { return a.first < b.first; }
    BOOL IsGreater(const Element& a, const Element& b) override { return a.first > b.first; }
};

// IsLess and IsGreater speak of the element against the key: for key 25, element 20 is less and 30
// is greater. If neither holds, the element is the one sought.
class IntSearch : public VectorSearch<int> {
public:
    explicit IntSearch(int key) : m_key(key) {}
    BOOL IsLess(const int& element) override { return element < m_key; }
    BOOL IsGreater(const int& element) override { return element > m_key; }
    int m_key;
};

// Compares just as IntSearch does; the base class alone makes it answer with a position instead of
// a miss.
class IntInsertionSearch : public VectorInsertionSearch<int> {
public:
    explicit IntInsertionSearch(int key) : m_key(key) {}
    BOOL IsLess(const int& element) override { return element < m_key; }
    BOOL IsGreater(const int& element) override { return element > m_key; }
    int m_key;
};

TEST(VectorSearch, FindsOrLeavesTheResult)
{
    const std::vector<int> empty;
    const std::vector<int> values{10, 20, 30};
    // A value no index can have, so any write by a failed search would show.
    int result = -7;
    EXPECT_FALSE(IntSearch(10).Search(TRUE, empty, result));
    EXPECT_FALSE(IntSearch(25).Search(TRUE, values, result));
    EXPECT_EQ(result, -7);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(IntSearch(values[size_t(i)]).Search(TRUE, values, result));
        EXPECT_EQ(result, i);
    }
    const std::vector<int> descending{30, 20, 10};
    // The flag must agree with the data's order, since it decides which half is searched next.
    EXPECT_TRUE(IntSearch(10).Search(FALSE, descending, result));
    EXPECT_EQ(result, 2);
}

TEST(VectorInsertionSearch, AnswersWhereTheKeyBelongs)
{
    const std::vector<int> values{10, 20, 30};
    const struct {
        int key;
        // A held key gives its own index (30 gives 2), a missing one the index of the next larger
        // element (25 also gives 2), and one beyond the end the size, 3.
        int position;
    } cases[] = {{5, 0}, {10, 0}, {15, 1}, {25, 2}, {30, 2}, {35, 3}};
    for (const auto& c : cases) {
        int result = -1;
        EXPECT_TRUE(IntInsertionSearch(c.key).Search(TRUE, values, result));
        EXPECT_EQ(result, c.position) << c.key;
    }
    int result = -1;
    // An empty vector still succeeds, with position 0.
    EXPECT_TRUE(IntInsertionSearch(1).Search(TRUE, {}, result));
    EXPECT_EQ(result, 0);
}

TEST(VectorSort, SortsStablyAndReversesForDescending)
{
    std::vector<Element> values{{3, 0}, {1, 1}, {3, 2}, {2, 3}, {1, 4}, {3, 5}, {0, 6}};
    ElementSort sort;
    sort.Sort(TRUE, values);
    // The three elements of value 3 keep their input order, tags 0, 2 and 5.
    EXPECT_EQ(values, (std::vector<Element>{{0, 6}, {1, 1}, {1, 4}, {2, 3}, {3, 0}, {3, 2}, {3, 5}}));
    std::vector<Element> equal{{1, 0}, {1, 1}, {1, 2}};
    // Descending is the stable ascending result turned round, so equal elements come out in
    // reverse input order: tags 2, 1, 0.
    sort.Sort(FALSE, equal);
    EXPECT_EQ(equal, (std::vector<Element>{{1, 2}, {1, 1}, {1, 0}}));
    std::vector<Element> two{{2, 0}, {1, 1}};
    sort.Sort(TRUE, two);
    EXPECT_EQ(two, (std::vector<Element>{{1, 1}, {2, 0}}));
}

TEST(VectorSort, LargeInputComesOutOrdered)
{
    std::vector<Element> values;
    // 7919 and 1000 share no factor, so each value from 0 to 999 turns up exactly five times, well
    // scattered. The tag is the input position.
    for (int i = 0; i < 5000; ++i)
        values.emplace_back((i * 7919) % 1000, i);
    ElementSort sort;
    sort.Sort(TRUE, values);
    for (size_t i = 1; i < values.size(); ++i) {
        ASSERT_LE(values[i - 1].first, values[i].first);
        // Among equal values the tags must rise, which proves stability at this size too.
        if (values[i - 1].first == values[i].first) {
            ASSERT_LT(values[i - 1].second, values[i].second);
        }
    }
}

} // namespace
