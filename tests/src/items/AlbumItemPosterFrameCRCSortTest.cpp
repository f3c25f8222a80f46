// Album items ordered and found by the checksum of their poster frame.
#include "src/items/AlbumItemPosterFrameCRCSort.h"

#include <gtest/gtest.h>

#include <vector>

TEST(AlbumItemPosterFrameCRCSort, ItemsWithoutAChecksumSortLastAndAreFoundByChecksum)
{
    AlbumItem none, unset, low, high;
    for (AlbumItem* item : {&none, &unset, &low, &high})
        item->AddRef();
    unset.CreatePosterFrame();
    low.CreatePosterFrame()->SetCRC(5);
    high.CreatePosterFrame()->SetCRC(0x80000000u);
    std::vector<AlbumItem*> items = {&unset, &high, &none, &low};
    AlbumItemPosterFrameCRCSort().Sort(TRUE, items.data(), 4);
    EXPECT_EQ(items[0], &low);
    EXPECT_EQ(items[1], &high) << "unsigned comparison";
    EXPECT_EQ(items[2], &unset);
    EXPECT_EQ(items[3], &none);
    int index = -1;
    EXPECT_TRUE(AlbumItemPosterFrameCRCSearch().FindKey(TRUE, items.data(), 0x80000000u, 4, &index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(AlbumItemPosterFrameCRCSearch().FindKey(TRUE, items.data(), 6, 4, &index));
}
