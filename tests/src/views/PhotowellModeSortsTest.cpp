// The photowell's orders: each sort key with the album-position tie-break, descending as the
// exact reverse of ascending even with dates that cannot be compared, and the small searches.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "src/views/photowell/PhotowellModeSorters.h"
#include "src/views/photowell/PhotowellModeSorts.h"
#include "tests/src/views/PhotowellFixture.h"

using namespace PhotowellTests;

namespace {

class PhotowellModeSortsTest : public ::testing::Test {
protected:
    // Shown cells for album items made from the dates and positions; ratings below 0 unrated.
    std::vector<PhotowellModeItem*> Cells(const std::vector<std::pair<COleDateTime, int>>& datesAndPositions,
                                          const std::vector<int>& ratings = {})
    {
        // The mode is handed bare pointers; ownership stays with the albums member, which outlives
        // this call.
        std::vector<AlbumItem*> raw;
        for (size_t i = 0; i < datesAndPositions.size(); ++i) {
            albums.push_back(MakeAlbumItem(datesAndPositions[i].second, datesAndPositions[i].first));
            AlbumItem* album = albums.back().get();
            // The same date goes under the file dates too, so one expected order serves all three
            // date sorters.
            album->GetStatus()->SetLocalDate(AlbumItemDateFileCreated, datesAndPositions[i].first);
            album->GetStatus()->SetLocalDate(AlbumItemDateFileModified, datesAndPositions[i].first);
            // The rating list may be shorter than the cell list, or empty. Items past its end stay
            // unrated, just like those with a negative value.
            if (i < ratings.size() && ratings[i] >= 0) {
                album->CreateRating()->SetRating(ratings[i]);
                album->GetRating()->SetHasRating(TRUE);
            }
            raw.push_back(album);
        }
        mode.Show(raw);
        std::vector<PhotowellModeItem*> cells;
        for (int i = 0; i < mode.GetItemCount(); ++i)
            cells.push_back(mode.GetItem(i));
        return cells;
    }
    // The photowell's order: album position first, then the key in the direction.
    static std::vector<int> Positions(ArraySort<PhotowellModeItem*>& sorter, std::vector<PhotowellModeItem*> cells,
                                      BOOL ascending)
    {
        // This first pass lines up equal keys by album position; the second pass keeps that order
        // among ties. The cells come in by value, so the caller's list isn't reordered.
        PhotowellModeDocPositionSort byPosition;
        byPosition.Sort(TRUE, cells.data(), static_cast<int>(cells.size()));
        sorter.Sort(ascending, cells.data(), static_cast<int>(cells.size()));
        std::vector<int> positions;
        for (PhotowellModeItem* cell : cells)
            positions.push_back(cell->GetAlbumItem()->GetAlbumPosition());
        return positions;
    }

    // Declared before the mode, so it is destroyed after it: the cells are gone before the album
    // items they point to.
    std::vector<AlbumItemPtr> albums;
    TestPhotowellMode mode;
};

TEST_F(PhotowellModeSortsTest, EqualKeysKeepAlbumPositionOrderAscendingAndReverseItDescending)
{
    const COleDateTime may(2009, 5, 1, 0, 0, 0), january(2008, 1, 1, 0, 0, 0);
    // By position the cells are 3 (May), 5 (January), 7 (May). Ascending puts January first and
    // keeps 3 before 7, giving 5, 3, 7. Descending reverses the ties as well: 7, 3, 5 and not 3,
    // 7, 5.
    const auto cells = Cells({{may, 7}, {may, 3}, {january, 5}});
    PhotowellModeItemExifTimeSort exif;
    PhotowellModeItemFileCreationTimeSort created;
    PhotowellModeItemFileModificationTimeSort modified;
    // Each sorter is used twice in a row, so the descending run also shows that nothing of the
    // ascending one stays behind in it.
    for (ArraySort<PhotowellModeItem*>* sorter : std::initializer_list<ArraySort<PhotowellModeItem*>*>{&exif, &created, &modified}) {
        EXPECT_EQ(Positions(*sorter, cells, TRUE), (std::vector<int>{5, 3, 7}));
        EXPECT_EQ(Positions(*sorter, cells, FALSE), (std::vector<int>{7, 3, 5}));
    }
    PhotowellModeDocPositionSort position;
    EXPECT_EQ(Positions(position, cells, TRUE), (std::vector<int>{3, 5, 7}));
}

TEST_F(PhotowellModeSortsTest, UnratedCountsAsZeroAndKeepsAlbumPositionOrder)
{
    const COleDateTime day(2009, 5, 1, 0, 0, 0);
    // The ratings belong to positions 0, 2 and 1 in that order. Position 2 is unrated and position
    // 1 is rated 0; they tie, so the album position decides and ascending gives 1, 2, 0.
    const auto cells = Cells({{day, 0}, {day, 2}, {day, 1}}, {3, -1, 0});
    PhotowellModeItemRatingSort rating;
    EXPECT_EQ(Positions(rating, cells, TRUE), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(Positions(rating, cells, FALSE), (std::vector<int>{0, 2, 1}));
}

TEST_F(PhotowellModeSortsTest, DescendingIsTheExactReverseOfAscendingWithInvalidDatesAmongThem)
{
    // A fixed seed gives the same sequence in every run, so a failure can be repeated.
    std::mt19937 random(27);
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    std::vector<std::pair<COleDateTime, int>> input;
    for (int i = 0; i < 400; ++i) {
        // Few distinct days, so that many keys tie; one in ten dates cannot be compared.
        const bool bad = random() % 10 == 0;
        input.emplace_back(bad ? invalid : COleDateTime(2000 + static_cast<int>(random() % 5), 1, 1, 0, 0, 0),
                           static_cast<int>(random() % 1000));
    }
    // No ratings are given, so the rating sorter sees 400 equal keys, the extreme case of ties.
    const auto cells = Cells(input, {});
    PhotowellModeItemExifTimeSort exif;
    PhotowellModeItemRatingSort rating;
    PhotowellModeDocPositionSort position;
    for (ArraySort<PhotowellModeItem*>* sorter : std::initializer_list<ArraySort<PhotowellModeItem*>*>{&exif, &rating, &position}) {
        // Both directions start from the same unsorted cells, with no pass by album position
        // before them, so the reverse property has to come from the sorter alone.
        std::vector<PhotowellModeItem*> up = cells, down = cells;
        sorter->Sort(TRUE, up.data(), static_cast<int>(up.size()));
        sorter->Sort(FALSE, down.data(), static_cast<int>(down.size()));
        std::reverse(down.begin(), down.end());
        EXPECT_EQ(up, down);
        // Reversed descending equal to ascending would also hold if both lost the same cell.
        // Sorting both lists by pointer and comparing them rules that out.
        std::vector<PhotowellModeItem*> sortedUp = up, sortedCells = cells;
        std::sort(sortedUp.begin(), sortedUp.end());
        std::sort(sortedCells.begin(), sortedCells.end());
        EXPECT_EQ(sortedUp, sortedCells); // every cell once
    }
    // Without invalid dates the order is sorted and stable: ties keep their input order.
    std::vector<PhotowellModeItem*> valid;
    // Cells with an invalid date are left out because std::stable_sort needs a consistent
    // ordering, which dates that compare with nothing can't give.
    for (PhotowellModeItem* cell : cells)
        if (cell->GetAlbumItem()->GetStatus()->GetLocalDate(AlbumItemDateTaken).GetStatus() == COleDateTime::valid)
            valid.push_back(cell);
    std::vector<PhotowellModeItem*> expected = valid;
    std::stable_sort(expected.begin(), expected.end(), [](PhotowellModeItem* a, PhotowellModeItem* b) {
        return a->GetAlbumItem()->GetStatus()->GetLocalDate(AlbumItemDateTaken) <
               b->GetAlbumItem()->GetStatus()->GetLocalDate(AlbumItemDateTaken);
    });
    exif.Sort(TRUE, valid.data(), static_cast<int>(valid.size()));
    EXPECT_EQ(valid, expected);
}

// An invalid date compares with no date, so it decides nothing itself: it stays with the equal
// group of the first pivot that meets it in the album-ordered cells.
TEST_F(PhotowellModeSortsTest, AnInvalidDateStaysWithThePivotThatMeetsIt)
{
    // Such a date is neither less nor greater than another, so a sorter that tests both ways takes
    // it as equal to the pivot it meets.
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    const auto day = [](int d) { return COleDateTime(2005, 1, d, 0, 0, 0); };
    // The expected orders fit a pivot at index count / 2. With four cells that is index 2, the 1st
    // of January: the invalid date at position 1 joins its equal group, the 5th and the 3rd are
    // later and sort to 3, 0, and the result is 1, 2, 3, 0. With three cells index 1 is the
    // invalid date itself.
    struct Case {
        std::vector<std::pair<COleDateTime, int>> datesAndPositions;
        std::vector<int> ascending;
    } cases[] = {
        // The middle cell is the invalid one, so every cell is its equal and nothing moves.
        {{{day(5), 0}, {day(3), 1}, {invalid, 2}, {day(1), 3}, {day(4), 4}}, {0, 1, 2, 3, 4}},
        // The pivot is the 1st; the invalid date stays beside it, the later two sort after.
        {{{day(5), 0}, {invalid, 1}, {day(1), 2}, {day(3), 3}}, {1, 2, 3, 0}},
        // Without the 3rd the invalid date is the pivot and nothing moves.
        {{{day(5), 0}, {invalid, 1}, {day(1), 2}}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        // The mode is emptied before the album items are freed, since its cells still point to
        // them.
        mode.Show({});
        albums.clear();
        const auto cells = Cells(c.datesAndPositions);
        PhotowellModeItemExifTimeSort exif;
        PhotowellModeItemFileCreationTimeSort created;
        PhotowellModeItemFileModificationTimeSort modified;
        for (ArraySort<PhotowellModeItem*>* sorter :
             std::initializer_list<ArraySort<PhotowellModeItem*>*>{&exif, &created, &modified}) {
            EXPECT_EQ(Positions(*sorter, cells, TRUE), c.ascending);
            // Descending must be the exact mirror even where the invalid date made the ascending
            // order look unsorted.
            EXPECT_EQ(Positions(*sorter, cells, FALSE), std::vector<int>(c.ascending.rbegin(), c.ascending.rend()));
        }
    }
}

TEST_F(PhotowellModeSortsTest, NoneOrOneElementLeavesTheScratchBuffersUngrown)
{
    const auto cells = Cells({{COleDateTime(2009, 5, 1, 0, 0, 0), 1}});
    PhotowellModeItemExifTimeSort exif;
    std::vector<PhotowellModeItem*> one = cells;
    exif.Sort(TRUE, one.data(), 1);
    // With a count of 0 the pointer isn't read, so null is accepted.
    exif.Sort(FALSE, nullptr, 0);
    // Both capacities stay at 0: with fewer than two elements there is nothing to move, so neither
    // the element buffer nor the key buffer is allocated.
    EXPECT_EQ(exif.GetCapacity(), 0);
    EXPECT_EQ(exif.GetKeyCapacity(), 0);
    EXPECT_EQ(one, cells);
}

TEST_F(PhotowellModeSortsTest, TheKeySortOfTheModeGivesTheSortersOrderWhetherOrNotItsCellsComeInAlbumOrder)
{
    // Dates before and after day zero, equal ones, and times within one day.
    const COleDateTime early(1850, 3, 1, 6, 0, 0), zero(1899, 12, 30, 0, 0, 0), noon(2009, 5, 1, 12, 0, 0),
        evening(2009, 5, 1, 18, 30, 0), later(2010, 1, 1, 0, 0, 0);
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    // Three pairs tie: 0 with 4, 1 with 6, and 3 with 7. Ascending by date this gives 1, 6, 3, 7,
    // 0, 4, 5, 2, so a wrong tie-break shows up in several places.
    const std::vector<std::pair<COleDateTime, int>> inAlbumOrder = {
        {noon, 0}, {early, 1}, {later, 2}, {zero, 3}, {noon, 4}, {evening, 5}, {early, 6}, {zero, 7}};
    // Unrated and 0 count alike, so positions 1, 3 and 7 tie. Ascending by rating the order is 1,
    // 3, 7, 5, 0, 4, 2, 6.
    const std::vector<int> ratings = {3, -1, 5, 0, 3, 1, 5, -1};
    struct Arrangement {
        const char* name;
        std::vector<std::pair<COleDateTime, int>> cells;
        std::vector<int> ratings;
    };
    std::vector<Arrangement> arrangements = {{"album order", inAlbumOrder, ratings},
                                             {"reversed", inAlbumOrder, ratings},
                                             {"last two swapped", inAlbumOrder, ratings},
                                             {"album order, a date invalid", inAlbumOrder, ratings}};
    std::reverse(arrangements[1].cells.begin(), arrangements[1].cells.end());
    // The ratings are turned round together with the cells, so each album position keeps its own
    // rating and the expected order stays the same.
    std::reverse(arrangements[1].ratings.begin(), arrangements[1].ratings.end());
    // Only the final pair is out of album order, so a check for sorted input that stopped early
    // would miss it.
    std::swap(arrangements[2].cells[6], arrangements[2].cells[7]);
    std::swap(arrangements[2].ratings[6], arrangements[2].ratings[7]);
    // The evening cell at position 5 loses its date. The result then depends on which pivot meets
    // it, so the mode's key sort has to follow the same steps as the sorters to agree with them.
    arrangements[3].cells[5].first = invalid;
    PhotowellModeItemExifTimeSort exif;
    PhotowellModeDocPositionSort position;
    PhotowellModeItemFileCreationTimeSort created;
    PhotowellModeItemFileModificationTimeSort modified;
    PhotowellModeItemRatingSort rating;
    // The index in this array is the key number passed to SortByKey, so the order must match the
    // mode's: 0 is the Exif time, 1 the position, 2 the creation time, 3 the modification time, 4
    // the rating.
    ArraySort<PhotowellModeItem*>* const sorters[] = {&exif, &position, &created, &modified, &rating};
    for (const Arrangement& arrangement : arrangements) {
        // Each call adds new album items and shows only those; the earlier ones stay owned by the
        // fixture until the test ends.
        const auto cells = Cells(arrangement.cells, arrangement.ratings);
        for (int key = 0; key <= 4; ++key)
            for (const BOOL ascending : {TRUE, FALSE}) {
                SCOPED_TRACE(testing::Message() << arrangement.name << " key " << key << " ascending " << ascending);
                CTypedPtrArray<CPtrArray, PhotowellModeItem*> items;
                for (PhotowellModeItem* cell : cells)
                    items.Add(cell);
                // Made anew for every key and direction, so no result can lean on buffers left by
                // an earlier sort.
                PhotowellModeSorters modeSorters;
                modeSorters.SortByKey(items, key, ascending);
                std::vector<int> sorted;
                for (INT_PTR i = 0; i < items.GetSize(); ++i)
                    sorted.push_back(items[i]->GetAlbumItem()->GetAlbumPosition());
                // Positions sorts by album position first, so its answer doesn't depend on the
                // order in which the cells come. SortByKey gets them as arranged and has to reach
                // the same order by itself.
                EXPECT_EQ(sorted, Positions(*sorters[key], cells, ascending));
            }
    }
}

TEST(PhotowellSearches, InsertionBisectionAndPairSearches)
{
    INTInsersionSearch insertion;
    const int values[] = {1, 4, 9};
    struct Case {
        int key, count, index;
    };
    // The index is the place where the key would be inserted, and the search succeeds whether or
    // not the key is there. In {1, 4, 9}, 5 goes to 2, 9 finds its own place 2, and 10 goes to 3,
    // one past the end. An empty list gives 0, even with a null pointer.
    for (const Case& c : {Case{5, 3, 2}, Case{9, 3, 2}, Case{0, 3, 0}, Case{10, 3, 3}, Case{5, 0, 0}}) {
        int index = -1;
        EXPECT_TRUE(insertion.Find(TRUE, c.count ? values : nullptr, c.key, c.count, &index));
        EXPECT_EQ(index, c.index) << c.key << " of " << c.count;
    }

    UUIDVectorSearch guidSearch(GUID{1, 2, 3, {4}});
    std::vector<GUID> guids;
    int found = 7;
    EXPECT_FALSE(guidSearch.Search(TRUE, guids, found));
    // A failed search leaves the caller's index as it was, here the 7 set beforehand.
    EXPECT_EQ(found, 7);
    guids = {GUID{9, 0, 0, {}}, GUID{1, 2, 3, {4}}, GUID{0, 0, 0, {1}}};
    UUIDVectorSort guidSort;
    // The bisection relies on sorted input, and both the sort and the search must be given the
    // same direction.
    guidSort.Sort(TRUE, guids);
    ASSERT_TRUE(guidSearch.Search(TRUE, guids, found));
    // The value at the found index is compared, not the index, so the test doesn't fix how GUIDs
    // are ordered.
    EXPECT_EQ(guids[found], (GUID{1, 2, 3, {4}}));

    // The ints serve only for their addresses, which rise with the index. The tag pointers made
    // from them are compared but not followed, so no real tags are needed.
    int tags[4];
    std::vector<AlbumItemTagPtrBOOL> searchTags = {{reinterpret_cast<AlbumItemTag*>(&tags[3]), 1},
                                                   {reinterpret_cast<AlbumItemTag*>(&tags[0]), 0},
                                                   {reinterpret_cast<AlbumItemTag*>(&tags[2]), 0}};
    AlbumItemTagPtrBOOLSort tagSort;
    tagSort.Sort(TRUE, searchTags);
    AlbumItemTagPtrBOOLSearch tagSearch(reinterpret_cast<AlbumItemTag*>(&tags[3]));
    ASSERT_TRUE(tagSearch.Search(TRUE, searchTags, found));
    // Sorted by address the entries are 0, 2, 3, so the tag at address 3 is found at index 2. Its
    // flag of 1 shows that the pairs were moved whole.
    EXPECT_EQ(found, 2);
    EXPECT_EQ(searchTags[found].second, 1);
    // Address 1 lies between two entries that are present, so the bisection narrows down to
    // nothing and has to report failure.
    tagSearch.SetKey(reinterpret_cast<AlbumItemTag*>(&tags[1]));
    EXPECT_FALSE(tagSearch.Search(TRUE, searchTags, found));

    // Sorted by the first pointer ascending, the second descending.
    const PtrPair pairs[] = {{&tags[0], &tags[3]}, {&tags[1], &tags[2]}, {&tags[2], &tags[0]}};
    PtrPairSearch pairSearch;
    ASSERT_TRUE(pairSearch.FindByFirst(TRUE, pairs, &tags[1], 3, &found));
    EXPECT_EQ(found, 1);
    // The same array is searched by its other column, where the addresses run 3, 2, 0. That column
    // falls, so the direction is FALSE; address 0 stands last, at index 2.
    ASSERT_TRUE(pairSearch.FindBySecond(FALSE, pairs, &tags[0], 3, &found));
    EXPECT_EQ(found, 2);
    EXPECT_FALSE(pairSearch.FindBySecond(FALSE, pairs, &tags[1], 3, &found));
}

TEST(PhotowellSearches, AlbumItemsByStatusId)
{
    std::vector<AlbumItemPtr> albums;
    std::vector<AlbumItem*> raw;
    std::vector<GUID> ids;
    for (int i = 0; i < 5; ++i) {
        albums.push_back(MakeAlbumItem(i));
        raw.push_back(albums.back().get());
        ids.push_back(raw.back()->GetStatus()->GetID());
    }
    AlbumItemStatusIDSort sort;
    sort.Sort(TRUE, raw.data(), 5);
    // The expected order comes from the GUIDs' own less-than operator, so the sorter above has to
    // order ids in the same way.
    std::sort(ids.begin(), ids.end());
    AlbumItemStatusIDSearch search;
    // Every position is searched for, so both ends of the array are covered as well as the middle.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(raw[i]->GetStatus()->GetID(), ids[i]);
        int found = -1;
        ASSERT_TRUE(search.Find(TRUE, raw.data(), ids[i], 5, &found));
        EXPECT_EQ(found, i);
    }
    int found = -1;
    // None of the five items has the null id, so the search must fail instead of returning a
    // neighbour.
    EXPECT_FALSE(search.Find(TRUE, raw.data(), GUID_NULL, 5, &found));
}

} // namespace
