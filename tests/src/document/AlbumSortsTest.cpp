/*
 * Checks the sorts and searches the album runs over arrays of pointers: by address, position,
 * date, date with position, and tag name. A search needs an array already put in order by the
 * matching sort, so the sort runs first. Several sorts must be stable, which the tests show with
 * items that share a key and have to keep their incoming order.
 */
#include "src/document/AlbumSorts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

COleDateTime Day(int day)
{
    return COleDateTime(2020, 1, day, 0, 0, 0);
}

COleDateTime Invalid()
{
    COleDateTime date;
    date.SetStatus(COleDateTime::invalid);
    return date;
}

struct NamedTag {
    CString name;
    const CString& GetName() const { return name; }
};

} // namespace

TEST(AlbumSorts, PointerSortsCompareTheWholeAddress)
{
    // Two addresses that agree in their low 32 bits.
    auto* low = reinterpret_cast<AlbumItem*>(std::uintptr_t{0x1'0000'0010});
    // The low halves are 0x10 and 0, the reverse of the order of the full addresses, so a
    // comparison cut to 32 bits would put this one first. Both addresses are made up, so a sort
    // may compare them but not follow them.
    auto* high = reinterpret_cast<AlbumItem*>(std::uintptr_t{0x2'0000'0000});
    std::vector<AlbumItem*> items = {high, low};
    AlbumItemPtrSort().Sort(TRUE, items.data(), 2);
    EXPECT_EQ(items[0], low);
}

TEST(AlbumSorts, PositionAndDateSortsAreStableAndPutInvalidDatesLast)
{
    std::vector<AlbumItem*> items;
    // Items 1 and 3 share position 1, and items 0 and 3 share the fifth as their date; each pair
    // must come out in its incoming order.
    const int positions[] = {3, 1, 2, 1};
    const COleDateTime dates[] = {Day(5), Invalid(), Day(2), Day(5)};
    for (int i = 0; i < 4; ++i) {
        auto* item = new AlbumItem;
        item->AddRef();
        item->SetAlbumPosition(positions[i]);
        item->CreateStatus()->SetLocalDate(AlbumItemDateFileModified, dates[i]);
        items.push_back(item);
    }
    std::vector<AlbumItem*> byPosition = items;
    AlbumItemDocPositionSort().Sort(TRUE, byPosition.data(), 4);
    EXPECT_EQ(byPosition, (std::vector<AlbumItem*>{items[1], items[3], items[2], items[0]}));

    std::vector<AlbumItem*> byDate = items;
    AlbumItemFileModificationTimeSort().Sort(TRUE, byDate.data(), 4);
    EXPECT_EQ(byDate, (std::vector<AlbumItem*>{items[2], items[0], items[3], items[1]}));

    // Searches over that order find their places.
    const std::pair<COleDateTime, int> keys[] = {{Day(1), 0}, {Day(3), 1}, {Day(9), 3}, {Invalid(), 3}};
    // The sorted dates are the 2nd, 5th, 5th and the invalid one. A key of the 3rd belongs after
    // the first entry, at 1, and the 9th belongs after both 5ths but before the invalid date, at
    // 3.
    AlbumDateRangeInsersionSearch search(AlbumItemDateFileModified);
    for (const auto& [key, expected] : keys) {
        int index = -1;
        EXPECT_TRUE(search.FindKey(TRUE, byDate.data(), key, 4, &index));
        if (key.GetStatus() == COleDateTime::valid)
            EXPECT_EQ(index, expected);
        else
            EXPECT_EQ(index, 3) << "the invalid item itself";
    }
    for (AlbumItem* item : items)
        item->Release();
}

TEST(AlbumSorts, TagNamesFoldCaseFirstThenCompareAsStored)
{
    NamedTag apple{u"apple"}, Apple{u"Apple"}, banana{u"banana"};
    std::vector<NamedTag*> tags = {&banana, &apple, &Apple};
    TagNameSort<NamedTag>().Sort(TRUE, tags.data(), 3);
    // The two spellings of apple are equal once case is folded, so the stored text decides, and
    // the capital comes first although it was last in the input.
    EXPECT_EQ(tags, (std::vector<NamedTag*>{&Apple, &apple, &banana}));

    ExactNameSort<NamedTag>().Sort(TRUE, tags.data(), 3);
    EXPECT_EQ(tags, (std::vector<NamedTag*>{&Apple, &apple, &banana}));
    int index = -1;
    // The search relies on the exact order made just above, and it does not fold case: APPLE finds
    // nothing.
    EXPECT_TRUE(ExactNameSearch<NamedTag>().FindKey(TRUE, tags.data(), u"apple", 3, &index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(ExactNameSearch<NamedTag>().FindKey(TRUE, tags.data(), u"APPLE", 3, &index));
}

TEST(AlbumSorts, TheDateSortsKeyOrdersAsTheDateComparison)
{
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    // Dates before 30 December 1899 are the hard ones: the whole part is negative but the time
    // counts away from zero, so 6:00 on the 29th is -1.25 and 18:00 is -1.75. Comparing the raw
    // numbers would reverse them.
    const COleDateTime dates[] = {
        Day(1), Day(2), COleDateTime(2020, 1, 1, 12, 0, 0), COleDateTime(1899, 12, 29, 6, 0, 0),
        COleDateTime(1899, 12, 29, 18, 0, 0), COleDateTime(1899, 12, 30, 0, 0, 0), COleDateTime(1700, 3, 1, 0, 0, 1),
        Invalid(), null,
    };
    for (const COleDateTime& a : dates) {
        for (const COleDateTime& b : dates) {
            const int compared = CompareAlbumDates(a, b);
            const double keyA = AlbumDateKey(a), keyB = AlbumDateKey(b);
            // Reduced to -1, 0 or 1 because the comparison must return exactly these values. The
            // loops take each pair both ways round and each date against itself.
            const int keyed = keyA < keyB ? -1 : (keyB < keyA ? 1 : 0);
            EXPECT_EQ(keyed, compared) << a.m_dt << " against " << b.m_dt;
        }
    }
}

namespace {

// The position sort runs ascending even when the dates run descending, so equal dates keep rising
// positions in both directions. The stable date sort then preserves that order, and the single
// sort must give the same pointers in the same places.
template <int DateType>
void ExpectOneSortAsTheTwo(const std::vector<AlbumItem*>& items)
{
    for (const BOOL ascending : {TRUE, FALSE}) {
        std::vector<AlbumItem*> twice = items;
        AlbumItemDocPositionSort().Sort(TRUE, twice.data(), int(twice.size()));
        AlbumItemDateSort<DateType>().Sort(ascending, twice.data(), int(twice.size()));
        std::vector<AlbumItem*> once = items;
        AlbumItemDatePositionSort<DateType>().Sort(ascending, once.data(), int(once.size()));
        EXPECT_EQ(once, twice) << "date type " << DateType << (ascending ? " ascending" : " descending");
    }
}

} // namespace

TEST(AlbumSorts, TheDateAndPositionSortGivesThePositionSortFollowedByTheDateSort)
{
    // Dates on three days, every fifth invalid, positions scrambled with some shared: ties of the
    // date fall back on the position, ties of both on the order the items came in.
    std::vector<AlbumItem*> items;
    for (int i = 0; i < 40; ++i) {
        auto* item = new AlbumItem;
        item->AddRef();
        // 7 and 23 share no factor, so the first 23 items get different positions and item i + 23
        // repeats that of item i: items 0 and 23 both get 0.
        item->SetAlbumPosition((i * 7) % 23);
        const COleDateTime date = i % 5 == 4 ? Invalid() : Day(1 + i % 3);
        for (int type : {AlbumItemDateTaken, AlbumItemDateFileCreated, AlbumItemDateFileModified})
            item->CreateStatus()->SetLocalDate(type, date);
        items.push_back(item);
    }
    ExpectOneSortAsTheTwo<AlbumItemDateTaken>(items);
    ExpectOneSortAsTheTwo<AlbumItemDateFileCreated>(items);
    ExpectOneSortAsTheTwo<AlbumItemDateFileModified>(items);
    for (AlbumItem* item : items)
        item->Release();
}
