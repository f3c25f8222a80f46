/*
 * Checks sorting and binary search over three kinds of storage: pointers to strings, GUIDs and
 * strings held by value. Each test sorts first, because the searches rely on the order and must be
 * given the same direction flag. A search answers through its return value and an index
 * out-parameter.
 */
#include "src/base/StringAndGuidSort.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CStringSort, OrdersByCodeUnitAndFindsHeldKeys)
{
    CString banana(u"banana"), apple(u"apple"), Apple(u"Apple"), eacute(u"\u00e9");
    std::vector<CString*> items = {&banana, &eacute, &apple, &Apple};
    // Code units put "Apple" (A is 0x41) before "apple" (0x61) and é (0xE9) after all plain
    // letters. A language-aware order would differ.
    CStringSort().Sort(TRUE, items.data(), 4);
    EXPECT_EQ(*items[0], CString(u"Apple"));
    EXPECT_EQ(*items[1], CString(u"apple"));
    EXPECT_EQ(*items[2], CString(u"banana"));
    EXPECT_EQ(*items[3], CString(u"\u00e9"));

    CStringSearch search;
    int index = -1;
    EXPECT_TRUE(search.FindKey(TRUE, items.data(), CString(u"banana"), 4, &index));
    EXPECT_EQ(index, 2);
    // Reset to show that a miss leaves the index alone. "APPLE" matches neither spelling that is
    // held.
    index = -1;
    EXPECT_FALSE(search.FindKey(TRUE, items.data(), CString(u"APPLE"), 4, &index));
    EXPECT_EQ(index, -1);

    CStringInsersionSearch insertion;
    // "avocado" is not held; it belongs after "apple" at 1 and before "banana", so the answer is
    // 2.
    EXPECT_TRUE(insertion.FindKey(TRUE, items.data(), CString(u"avocado"), 4, &index));
    EXPECT_EQ(index, 2);
}

TEST(UUIDSort, SortsAndFindsInTheGuidOrder)
{
    std::vector<GUID> guids;
    for (int i = 0; i < 200; ++i)
        guids.push_back(CreateGuid());
    UUIDSort().Sort(TRUE, guids.data(), static_cast<int>(guids.size()));
    // A strict comparison, so two equal neighbours would fail as well as two in the wrong order.
    for (std::size_t i = 1; i < guids.size(); ++i)
        ASSERT_TRUE(guids[i - 1] < guids[i]) << i;
    UUIDSearch search;
    // Both ends and a place between them, since the ends are where a halving search most easily
    // stops one short.
    for (int i : {0, 57, 199}) {
        int index = -1;
        EXPECT_TRUE(search.Find(TRUE, guids.data(), guids[i], 200, &index));
        EXPECT_EQ(index, i);
    }
}

// Names held by value sort in code-unit order and are found only when equal, case and all;
// descending is the ascending order reversed.
TEST(CStringVectorSort, SortsByCodeUnitsAndFindsOnlyTheExactName)
{
    std::vector<CString> names = {u"/p/b.jpg", u"/p/B.jpg", u"/p/a.jpg", u"/p/\u00e9.jpg", u"/p/a.jpg"};
    CStringVectorSort sort;
    sort.Sort(TRUE, names);
    EXPECT_EQ(names, (std::vector<CString>{u"/p/B.jpg", u"/p/a.jpg", u"/p/a.jpg", u"/p/b.jpg", u"/p/\u00e9.jpg"}));
    const struct {
        const char16_t* key;
        BOOL found;
    } cases[] = {{u"/p/b.jpg", TRUE}, {u"/p/B.jpg", TRUE}, {u"/p/A.jpg", FALSE}, {u"/p/c.jpg", FALSE}, {u"", FALSE}};
    // "/p/A.jpg" falls between held names that differ from it in case, "/p/c.jpg" between "b" and
    // "é", and the empty key before them all.
    for (const auto& c : cases) {
        int index = -1;
        EXPECT_EQ(CStringVectorSearch(c.key).Search(TRUE, names, index), c.found) << CString(c.key).ToUtf8();
        if (c.found) {
            EXPECT_EQ(names[static_cast<size_t>(index)], CString(c.key));
        }
    }
    sort.Sort(FALSE, names);
    EXPECT_EQ(names.front(), CString(u"/p/\u00e9.jpg"));
    EXPECT_EQ(names.back(), CString(u"/p/B.jpg"));
}
