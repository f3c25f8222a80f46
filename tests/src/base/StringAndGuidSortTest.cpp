#include "src/base/StringAndGuidSort.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CStringSort, OrdersByCodeUnitAndFindsHeldKeys)
{
    CString banana(u"banana"), apple(u"apple"), Apple(u"Apple"), eacute(u"\u00e9");
    std::vector<CString*> items = {&banana, &eacute, &apple, &Apple};
    CStringSort().Sort(TRUE, items.data(), 4);
    EXPECT_EQ(*items[0], CString(u"Apple"));
    EXPECT_EQ(*items[1], CString(u"apple"));
    EXPECT_EQ(*items[2], CString(u"banana"));
    EXPECT_EQ(*items[3], CString(u"\u00e9"));

    CStringSearch search;
    int index = -1;
    EXPECT_TRUE(search.FindKey(TRUE, items.data(), CString(u"banana"), 4, &index));
    EXPECT_EQ(index, 2);
    index = -1;
    EXPECT_FALSE(search.FindKey(TRUE, items.data(), CString(u"APPLE"), 4, &index));
    EXPECT_EQ(index, -1);

    CStringInsersionSearch insertion;
    EXPECT_TRUE(insertion.FindKey(TRUE, items.data(), CString(u"avocado"), 4, &index));
    EXPECT_EQ(index, 2);
}

TEST(UUIDSort, SortsAndFindsInTheGuidOrder)
{
    std::vector<GUID> guids;
    for (int i = 0; i < 200; ++i)
        guids.push_back(CreateGuid());
    UUIDSort().Sort(TRUE, guids.data(), static_cast<int>(guids.size()));
    for (std::size_t i = 1; i < guids.size(); ++i)
        ASSERT_TRUE(guids[i - 1] < guids[i]) << i;
    UUIDSearch search;
    for (int i : {0, 57, 199}) {
        int index = -1;
        EXPECT_TRUE(search.Find(TRUE, guids.data(), guids[i], 200, &index));
        EXPECT_EQ(index, i);
    }
}
