// The order of the shown items in the Album, Date and Folder views: ties come out in album order
// however often and from whatever order they are sorted, and items added through the document's
// hint land where a full sort puts them, for every key and direction, invalid dates among them, and
// in the Date view also right after a switch to it. The Date view's days come out as a sort by date
// followed by a sort of each day by the user's key puts them.
#include "tests/src/views/SectionedModeFixture.h"

#include "src/items/AlbumItemParts.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/folder/FolderMode.h"
#include "src/views/photowell/PhotowellModeSorters.h"
#include "src/views/timeline/TimelineMode.h"

#include <string>
#include <utility>

namespace ViewTests {
namespace {

const bool g_qt = TestSupport::UseQtHost();

COleDateTime InvalidDate()
{
    COleDateTime date;
    date.SetStatus(COleDateTime::invalid);
    return date;
}

// The GUIDs' first words of the shown items in their order.
std::vector<DWORD> Ids(PhotowellMode* mode)
{
    std::vector<DWORD> ids;
    for (int i = 0; i < mode->GetItemCount(); ++i)
        ids.push_back(mode->GetItem(i)->GetAlbumItem()->GetID().Data1);
    return ids;
}

// The Date view's sections: each one's day, first place and count.
std::vector<std::vector<int>> Sections(TimelineMode* mode)
{
    std::vector<std::vector<int>> sections;
    for (int i = 0; i < mode->GetSectionCount(); ++i) {
        TimelineModeDateSection* section = nullptr;
        mode->GetSection(i, section);
        sections.push_back({section->GetDayKey(), section->GetFirstIndex(), section->GetCount()});
    }
    return sections;
}

// Every shown item knows its place.
bool IndicesMatch(PhotowellMode* mode)
{
    for (int i = 0; i < mode->GetItemCount(); ++i)
        if (mode->GetItem(i)->GetIndex() != i)
            return false;
    return true;
}

template <class ModeClass, int Id>
class OrderTest : public SectionedModeTest<ModeClass, Id> {
protected:
    // Items on three days and in three folders by turns (those after the first twenty in five, two
    // of them new), rated 0 to 2 by turns, with every date of the item's file set alike; every
    // seventh date invalid when asked.
    CPtrArray AddItems(int count, bool someInvalid)
    {
        std::vector<ItemFacts> facts;
        for (int i = 0; i < count; ++i) {
            const int n = m_made++;
            ItemFacts item;
            item.date = someInvalid && n % 7 == 3 ? InvalidDate()
                                                  : COleDateTime(2011, 6, 1 + n % 3, 8 + n % 5, 0, 0);
            item.path.Format(u"/photos/%d/p%d.jpeg", n % (n < 20 ? 3 : 5), n);
            facts.push_back(item);
        }
        CPtrArray items = this->AddAlbum(facts);
        for (INT_PTR i = 0; i < items.GetSize(); ++i) {
            auto* item = static_cast<AlbumItem*>(items[i]);
            const COleDateTime date = item->GetStatus()->GetLocalDate(AlbumItemDateTaken);
            item->GetStatus()->SetLocalDate(AlbumItemDateFileCreated, date);
            item->GetStatus()->SetLocalDate(AlbumItemDateFileModified, date);
            item->CreateRating()->SetRating(static_cast<int>(i % 3));
            item->GetRating()->SetHasRating(TRUE);
        }
        return items;
    }

    // Adds through the document's hint as an import does; the Album view shows the new items
    // once its search is refreshed, as its information view does after an add.
    void AddThroughHint(ModeClass* mode, const CPtrArray& items)
    {
        this->Broadcast(HintItemAdd, items);
        if (!mode->GetLiveTagSearch())
            RunDirectly(new CmdPhotowellModeRefreshTagSearch(mode, 616, FALSE));
    }

    // For every key and direction: the order after adds equals the order of a full sort.
    void ExpectAddsPlacedAsASortPlacesThem(bool invalidShown, bool invalidAdded)
    {
        AddItems(20, invalidShown);
        ModeClass* mode = this->Shown();
        ASSERT_NE(mode, nullptr);
        for (int key = 0; key <= 4; ++key) {
            for (BOOL ascending : {TRUE, FALSE}) {
                mode->SetSortKey(key);
                mode->SetSortAscending(ascending);
                const std::string name = "key " + std::to_string(key) + (ascending ? " ascending" : " descending");
                for (int count : {1, 5}) {
                    const CPtrArray items = AddItems(count, invalidAdded);
                    AddThroughHint(mode, items);
                    const std::vector<DWORD> added = Ids(mode);
                    EXPECT_EQ(added.size(), static_cast<size_t>(this->m_albumItems.GetSize())) << name;
                    EXPECT_TRUE(IndicesMatch(mode)) << name;
                    // A view that shows an add at once selects its first item.
                    if (mode->GetLiveTagSearch()) {
                        ASSERT_EQ(mode->GetSelection().GetCount(), 1) << name;
                        EXPECT_EQ(mode->GetSelection().GetAt(0)->GetAlbumItem(), items[0]) << name;
                    }
                    mode->SortItems();
                    EXPECT_EQ(added, Ids(mode)) << name << ", " << count << " added";
                }
            }
        }
    }

    // Items whose keys are all equal, two of them sharing an album position, shown in a scrambled
    // album: each key and direction gives the album order (reversed descending) at every sort.
    void ExpectTiesInAlbumOrder()
    {
        std::vector<ItemFacts> facts(6);
        CPtrArray items = this->AddAlbum(facts);
        const int positions[] = {4, 1, 3, 1, 0, 2};
        for (INT_PTR i = 0; i < items.GetSize(); ++i) {
            auto* item = static_cast<AlbumItem*>(items[i]);
            item->SetAlbumPosition(positions[i]);
            item->CreateRating()->SetRating(2);
            item->GetRating()->SetHasRating(TRUE);
            item->GetStatus()->SetLocalDate(AlbumItemDateFileCreated, facts[0].date);
            item->GetStatus()->SetLocalDate(AlbumItemDateFileModified, facts[0].date);
        }
        // Album order: by position, the two at position 1 by their GUIDs (ids 2 and 4).
        const std::vector<DWORD> albumOrder = {5, 2, 4, 6, 3, 1};
        const std::vector<DWORD> reversed(albumOrder.rbegin(), albumOrder.rend());
        ModeClass* mode = this->Shown();
        ASSERT_NE(mode, nullptr);
        for (int key = 0; key <= 4; ++key) {
            for (BOOL ascending : {TRUE, FALSE, TRUE, FALSE}) {
                mode->SetSortKey(key);
                mode->SetSortAscending(ascending);
                for (int again = 0; again < 2; ++again) {
                    mode->SortItems();
                    EXPECT_EQ(Ids(mode), ascending ? albumOrder : reversed)
                        << "key " << key << (ascending ? " ascending" : " descending") << ", sort " << again;
                }
            }
        }
    }

    int m_made = 0;
};

using AlbumViewOrderTest = OrderTest<PhotowellMode, 2>;
using DateViewOrderTest = OrderTest<TimelineMode, 16>;
using FolderViewOrderTest = OrderTest<FolderMode, 256>;

TEST_F(AlbumViewOrderTest, TiesComeOutInAlbumOrderAtEverySort)
{
    ExpectTiesInAlbumOrder();
}

TEST_F(DateViewOrderTest, TiesComeOutInAlbumOrderAtEverySort)
{
    ExpectTiesInAlbumOrder();
}

TEST_F(FolderViewOrderTest, TiesComeOutInAlbumOrderAtEverySort)
{
    ExpectTiesInAlbumOrder();
}

struct AddCase {
    const char* name;
    bool invalidShown, invalidAdded;
};
const AddCase addCases[] = {
    {"ValidDates", false, false},
    {"InvalidDatesAmongTheShown", true, false},
    {"InvalidDatesAmongTheAdded", false, true},
};
std::string CaseName(const ::testing::TestParamInfo<AddCase>& info)
{
    return info.param.name;
}

class AlbumViewAddTest : public AlbumViewOrderTest, public ::testing::WithParamInterface<AddCase> {};
class DateViewAddTest : public DateViewOrderTest, public ::testing::WithParamInterface<AddCase> {};
class FolderViewAddTest : public FolderViewOrderTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AlbumViewAddTest, AddedItemsLandWhereAFullSortPutsThem)
{
    ExpectAddsPlacedAsASortPlacesThem(GetParam().invalidShown, GetParam().invalidAdded);
}

TEST_P(DateViewAddTest, AddedItemsLandWhereAFullSortPutsThem)
{
    ExpectAddsPlacedAsASortPlacesThem(GetParam().invalidShown, GetParam().invalidAdded);
}

// The first adds after a switch to the Date view, before anything else has read the shown
// items' keys: the order and the days of the view built afresh over the same album.
TEST_P(DateViewAddTest, AddsRightAfterAViewSwitchShowWhatARebuiltViewShows)
{
    AddItems(20, GetParam().invalidShown);
    for (int count : {1, 5}) {
        m_view->SetMode(ViewModeId::Photowell);
        TimelineMode* mode = Shown();
        ASSERT_NE(mode, nullptr);
        AddThroughHint(mode, AddItems(count, GetParam().invalidAdded));
        AddThroughHint(mode, AddItems(1, false));
        ASSERT_EQ(mode->GetItemCount(), m_albumItems.GetSize());
        EXPECT_TRUE(IndicesMatch(mode)) << count << " added";
        const std::vector<DWORD> added = Ids(mode);
        const auto sections = Sections(mode);
        m_view->SetMode(ViewModeId::Photowell);
        TimelineMode* rebuilt = Shown();
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_EQ(Ids(rebuilt), added) << count << " added";
        EXPECT_EQ(Sections(rebuilt), sections) << count << " added";
    }
}

TEST_P(FolderViewAddTest, AddedItemsLandWhereAFullSortPutsThem)
{
    ExpectAddsPlacedAsASortPlacesThem(GetParam().invalidShown, GetParam().invalidAdded);
}

// An album whose days the Date view orders: the taken dates and the album positions of its items.
struct DayOrderCase {
    const char* name;
    std::vector<COleDateTime> dates;
    std::vector<int> positions;
};
const COleDateTime morning(2012, 4, 2, 9, 0, 0);
const COleDateTime noon(2012, 4, 2, 12, 0, 0);
const COleDateTime nextDay(2012, 4, 3, 9, 0, 0);
const DayOrderCase dayOrderCases[] = {
    {"EqualDates", {noon, noon, noon, noon, noon, noon}, {4, 1, 3, 1, 0, 2}},
    {"EqualTimesOnTwoDays",
     {nextDay, morning, noon, nextDay, morning, noon, morning, nextDay},
     {0, 1, 2, 3, 4, 5, 6, 7}},
    {"DaysAgainstAlbumOrder", {nextDay, nextDay, noon, morning, noon, morning, morning}, {0, 1, 2, 3, 4, 5, 6}},
    {"ScrambledPositions", {morning, noon, nextDay, noon, morning, nextDay, noon}, {6, 2, 5, 2, 0, 3, 1}},
    {"InvalidDates", {noon, InvalidDate(), morning, nextDay, InvalidDate(), noon, morning}, {3, 0, 6, 1, 5, 2, 4}},
};
std::string DayOrderName(const ::testing::TestParamInfo<DayOrderCase>& info)
{
    return info.param.name;
}

class DateViewDayOrderTest : public DateViewOrderTest, public ::testing::WithParamInterface<DayOrderCase> {};

// For every key and direction, the order a sort by date and then each day by the key gives, the
// sorts starting from the album order reversed.
TEST_P(DateViewDayOrderTest, EachDayIsInTheOrderOfItsOwnSortByTheKey)
{
    const DayOrderCase& album = GetParam();
    std::vector<ItemFacts> facts(album.dates.size());
    for (size_t i = 0; i < facts.size(); ++i)
        facts[i].date = album.dates[i];
    const CPtrArray items = AddAlbum(facts);
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        item->SetAlbumPosition(album.positions[static_cast<size_t>(i)]);
        // Other dates and ratings that order each day otherwise than the taken dates do.
        AlbumItemStatus* status = item->GetStatus();
        const COleDateTime taken = status->GetLocalDate(AlbumItemDateTaken);
        const int n = static_cast<int>(i);
        const COleDateTime created =
            taken.GetStatus() == COleDateTime::valid ? taken + COleDateTimeSpan(0, 0, n * 7 % 5, 0) : taken;
        status->SetLocalDate(AlbumItemDateFileCreated, created);
        const COleDateTime modified = COleDateTime(2012, 5, 1, 10, 0, 0) - COleDateTimeSpan(0, n % 4, 0, 0);
        status->SetLocalDate(AlbumItemDateFileModified, modified);
        item->CreateRating()->SetRating(static_cast<int>(i % 3));
        item->GetRating()->SetHasRating(TRUE);
    }
    const auto dayOf = [](const PhotowellModeItem* item) {
        return TimelineModeDateSection::DayKey(TimelineMode::GetItemDate(item));
    };
    TimelineMode* mode = Shown();
    ASSERT_NE(mode, nullptr);
    for (int key = 0; key <= 4; ++key) {
        for (BOOL ascending : {TRUE, FALSE}) {
            mode->SetSortKey(key);
            mode->SetSortAscending(ascending);
            mode->SortItems();
            PhotowellModeItemArray expected;
            for (int i = mode->GetItemCount() - 1; i >= 0; --i)
                expected.Add(mode->GetItem(i));
            PhotowellModeSorters sorters;
            sorters.SortByDate(expected, m_document.GetItemDateKind(), TRUE);
            for (INT_PTR start = 0; start < expected.GetSize();) {
                PhotowellModeItemArray run;
                INT_PTR end = start;
                for (; end < expected.GetSize() && dayOf(expected[end]) == dayOf(expected[start]); ++end)
                    run.Add(expected[end]);
                sorters.SortByKey(run, key, ascending);
                for (INT_PTR i = start; i < end; ++i)
                    expected[i] = run[i - start];
                start = end;
            }
            std::vector<DWORD> expectedIds;
            for (INT_PTR i = 0; i < expected.GetSize(); ++i)
                expectedIds.push_back(expected[i]->GetAlbumItem()->GetID().Data1);
            EXPECT_EQ(Ids(mode), expectedIds) << "key " << key << (ascending ? " ascending" : " descending");
            EXPECT_TRUE(IndicesMatch(mode));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DateViewDayOrderTest, ::testing::ValuesIn(dayOrderCases), DayOrderName);

INSTANTIATE_TEST_SUITE_P(Cases, AlbumViewAddTest, ::testing::ValuesIn(addCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Cases, DateViewAddTest, ::testing::ValuesIn(addCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Cases, FolderViewAddTest, ::testing::ValuesIn(addCases), CaseName);

} // namespace
} // namespace ViewTests
