// The order of the shown items in the Album, Date and Folder views: ties come out in album order
// however often and from whatever order they are sorted, and items added through the document's
// hint land where a full sort puts them, for every key and direction, invalid dates among them, and
// in the Date view also right after a switch to it.
#include "tests/src/views/SectionedModeFixture.h"

#include "src/items/AlbumItemParts.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/folder/FolderMode.h"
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

INSTANTIATE_TEST_SUITE_P(Cases, AlbumViewAddTest, ::testing::ValuesIn(addCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Cases, DateViewAddTest, ::testing::ValuesIn(addCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Cases, FolderViewAddTest, ::testing::ValuesIn(addCases), CaseName);

} // namespace
} // namespace ViewTests
