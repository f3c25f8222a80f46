// The photowell's cells: initialisation, captions in the locale's date order, the file name,
// placeholders, and what a refresh forgets; and the short-date part order read from a format.
#include <gtest/gtest.h>

#include "src/base/ShortDatePartOrder.h"
#include "src/views/photowell/PhotowellModeItemLayout.h"
#include "tests/src/views/PhotowellFixture.h"

using namespace PhotowellTests;

namespace {

// With 0 read as day, 1 as month and 2 as year, u"M/d/yy" gives {1, 0, 2}: month, day, year.
TEST(ShortDatePartOrder, TheFormatsLettersGiveThePartsOnceEachElseDayMonthYear)
{
    struct Case {
        const char16_t* format;
        DatePartOrder order;
    };
    // A run of one letter counts as one part, in either case, as u"YY MM DD" shows. u"dd.MM" has
    // no year, u"y/M/d/M" names the month twice and the empty format names nothing, so these three
    // fall back to {0, 1, 2}.
    const Case cases[] = {
        {u"dd/MM/yyyy", {0, 1, 2}}, {u"yyyy-MM-dd", {2, 1, 0}}, {u"M/d/yy", {1, 0, 2}},
        {u"d. MMMM yyyy", {0, 1, 2}}, {u"dd.MM", {0, 1, 2}}, {u"y/M/d/M", {0, 1, 2}},
        {u"", {0, 1, 2}},             {u"YY MM DD", {2, 1, 0}},
    };
    // The loop variable has to stay a reference: the failure message subtracts the array's start
    // from its address to print the case's index.
    for (const Case& c : cases)
        EXPECT_EQ(ParseShortDatePartOrder(CString(c.format)), c.order) << static_cast<int>(&c - cases);
}

// gtest builds a new fixture for each test, so items shown or a scroll position set on the mode do
// not carry over. The part order lives outside the fixture and would.
class PhotowellModeItemTest : public ::testing::Test {
protected:
    // Day, month, year whatever the machine's locale says; the locale's order is put back.
    void SetUp() override
    {
        // Read before the override below; the other way round, TearDown would put back the test's
        // own order.
        localeOrder = ShortDatePartOrder();
        SetShortDatePartOrder({0, 1, 2});
    }
    void TearDown() override { SetShortDatePartOrder(localeOrder); }
    DatePartOrder localeOrder{};
    TestPhotowellMode mode;
};

TEST_F(PhotowellModeItemTest, InitNeedsAModeAndAnAlbumItemAndHoldsAReference)
{
    AlbumItemPtr album = MakeAlbumItem(3);
    PhotowellModeItem item;
    EXPECT_FALSE(item.Init(nullptr, album.get()));
    EXPECT_FALSE(item.Init(&mode, nullptr));
    // After the two refused calls the item still has no layout and no texts, and its getters
    // answer null.
    EXPECT_EQ(item.GetLayout(), nullptr);
    EXPECT_EQ(item.GetDateText(), nullptr);
    // The count is compared with its value before Init, so the test does not depend on how many
    // references the helper's pointer accounts for.
    const long before = album->GetRefCount();
    ASSERT_TRUE(item.Init(&mode, album.get()));
    EXPECT_EQ(album->GetRefCount(), before + 1);
    ASSERT_NE(item.GetLayout(), nullptr);
    EXPECT_EQ(item.GetLayout()->GetSize(), CSize(135, 135));
    EXPECT_EQ(item.GetLayout()->m_pictureArea, CRect(4, 25, 134, 114));
    item.Clear();
    EXPECT_EQ(album->GetRefCount(), before);
    EXPECT_EQ(item.GetMode(), nullptr);
}

TEST_F(PhotowellModeItemTest, CaptionsFollowTheLocalesPartOrderWithSlashesAndSkipInvalidNumbers)
{
    struct Case {
        DatePartOrder order;
        COleDateTime date;
        const char16_t* dateText;
        const char16_t* timeText;
    };
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    // Day, month and time parts are padded to two digits, but the year is not padded to four: year
    // 150 comes out as "150".
    const Case cases[] = {
        {{0, 1, 2}, COleDateTime(2009, 5, 1, 13, 4, 5), u"01/05/2009", u"13:04:05"},
        {{2, 1, 0}, COleDateTime(2009, 5, 1, 13, 4, 5), u"2009/05/01", u"13:04:05"},
        {{1, 0, 2}, COleDateTime(150, 12, 31, 0, 0, 0), u"12/31/150", u"00:00:00"},
        // An invalid date has no numbers, its year included: only the separators are left.
        {{0, 1, 2}, invalid, u"//", u"::"},
    };
    for (const Case& c : cases) {
        // The order is set before the item exists, and each case uses a new item, so no text built
        // under the previous case's order can be read here.
        SetShortDatePartOrder(c.order);
        AlbumItemPtr album = MakeAlbumItem(0, c.date);
        PhotowellModeItem item;
        ASSERT_TRUE(item.Init(&mode, album.get()));
        ASSERT_NE(item.GetDateText(), nullptr);
        ASSERT_NE(item.GetTimeText(), nullptr);
        EXPECT_EQ(item.GetDateText()->GetText(), CString(c.dateText));
        EXPECT_EQ(item.GetTimeText()->GetText(), CString(c.timeText));
    }
}

TEST_F(PhotowellModeItemTest, UnchangedDatesKeepTheirTextsAndAChangedDateMakesNewOnes)
{
    AlbumItemPtr album = MakeAlbumItem(0);
    PhotowellModeItem item;
    ASSERT_TRUE(item.Init(&mode, album.get()));
    CachedText* time = item.GetTimeText();
    CachedText* date = item.GetDateText();
    // Building again with the same date must keep the cached object, hence the pointer comparisons
    // that follow.
    item.BuildTimeText();
    item.BuildDateText();
    EXPECT_EQ(item.GetTimeText(), time);
    EXPECT_EQ(item.GetDateText(), date);
    album->GetStatus()->SetLocalDate(AlbumItemDateTaken, COleDateTime(2010, 6, 2, 8, 9, 10));
    item.Refresh();
    // Texts are compared here, not pointers, since a new object could be given the address of a
    // freed one.
    EXPECT_EQ(item.GetTimeText()->GetText(), CString(u"08:09:10"));
    EXPECT_EQ(item.GetDateText()->GetText(), CString(u"02/06/2010"));
    // Nothing was cached for it, so nothing is left to forget.
    EXPECT_EQ(item.m_bitmapKey, GUID_NULL);
    EXPECT_EQ(item.m_pendingRequestId, GUID_NULL);
}

TEST_F(PhotowellModeItemTest, TheFileNameCaptionIsTheNameWithItsExtensionAlone)
{
    AlbumItemPtr album = MakeAlbumItem(0, COleDateTime(2009, 5, 1, 0, 0, 0), u"/home/me/photos/2009/Holiday.jpeg");
    PhotowellModeItem item;
    ASSERT_TRUE(item.Init(&mode, album.get()));
    CachedText* name = item.GetFileNameText();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetText(), CString(u"Holiday.jpeg"));
    item.BuildFileNameText();
    EXPECT_EQ(item.GetFileNameText(), name);
    // The directory changes as well as the name, yet the caption after the refresh holds just the
    // last path component.
    album->GetStatus()->SetPath(u"/elsewhere/Beach.png");
    item.Refresh();
    EXPECT_EQ(item.GetFileNameText()->GetText(), CString(u"Beach.png"));
}

TEST_F(PhotowellModeItemTest, AnItemWithoutPosterFrameShowsTheUnknownFilePlaceholder)
{
    AlbumItemPtr album = MakeAlbumItem(0);
    PhotowellModeItem item;
    ASSERT_TRUE(item.Init(&mode, album.get()));
    // Both outputs start with values the call has to overwrite, so a call that left them alone
    // would fail the checks.
    BOOL pending = TRUE;
    int kind = -1;
    LtUserMemBitmapPtr picture = item.GetThumbnail(pending, kind);
    EXPECT_FALSE(pending);
    EXPECT_EQ(kind, PlaceholderUnknownFile);
    EXPECT_EQ(picture.GetPtr(), mode.GetContentHelper()->GetPicture(AlbumModeContentHelper::PlaceholderUnknown).GetPtr());
    // The comparison above would also pass with two null pictures; this check rules that out.
    EXPECT_NE(picture.GetPtr(), nullptr);
    // Without a mode there is no picture at all, not even the placeholder.
    EXPECT_EQ(PhotowellModeItem::GetThumbnailFor(nullptr, album.get(), pending, kind).GetPtr(), nullptr);
}

TEST_F(PhotowellModeItemTest, TheModeFindsAnItemByItsStoredIndexOnly)
{
    AlbumItemPtr first = MakeAlbumItem(0), second = MakeAlbumItem(1);
    mode.Show({first.get(), second.get()});
    EXPECT_EQ(mode.GetItemIndex(mode.GetItem(1)), 1);
    PhotowellModeItem stranger;
    ASSERT_TRUE(stranger.Init(&mode, first.get()));
    // The stranger wraps the first album item and claims index 1, but the mode's cell at 1 is a
    // different object, so the lookup gives -1 and not 0 or 1.
    stranger.SetIndex(1);
    EXPECT_EQ(mode.GetItemIndex(&stranger), -1);
    EXPECT_EQ(mode.GetItemIndex(nullptr), -1);
}

// An effect that writes down the cell rectangles it is asked to paint over.
class RecordingEffect : public AnimationEffect {
public:
    void Render(AnimationEffectOwner*, Kernel::CPtr<LtUserMemBitmap>, const CRect&) override {}
    void GetBounds(CRect& bounds, const CRect& itemRect) override
    {
        // The rectangle handed in is recorded and returned unchanged as the bounds, so the number
        // of entries tells how often the item asked for them.
        cells.push_back(itemRect);
        bounds = itemRect;
    }
    void ComposeTransform(AnimationEffectOwner*, O2DLtGeneral&) override {}
    void Step() override {}
    void Reset() override {}
    std::vector<CRect> cells;
};

TEST_F(PhotowellModeItemTest, EffectsInvalidateOnlyVisibleCellsInClientSpace)
{
    // These pointers hold the references for the whole test; the raw array merely borrows the
    // items for Show.
    std::vector<AlbumItemPtr> albums;
    std::vector<AlbumItem*> raw;
    for (int i = 0; i < 40; ++i) {
        albums.push_back(MakeAlbumItem(i));
        raw.push_back(albums.back().get());
    }
    mode.Show(raw);
    mode.GetLayout()->SetSize(CSize(800, 600));
    // From the expected rectangles, cells are 155 apart across and 143 down, starting at (22, 10).
    // Item 7 is in row 1, column 2: left 22 + 2 * 155 = 332, top 10 + 143 - 150 = 3. Row 0 ends at
    // 145 - 150 = -5, above the view. Row 5 starts at 575, so it is partly in view and counts; row
    // 6 would start at 718, below 600.
    mode.scroll = CPoint(0, 150);
    struct Case {
        int item;
        bool invalidated;
        CRect cell;
    };
    // Rows 1 to 5 are in view: items 5 to 29.
    const Case cases[] = {{7, true, CRect(332, 3, 467, 138)}, {4, false, CRect()}, {29, true, CRect(642, 575, 777, 710)},
                          {30, false, CRect()}};
    for (const Case& c : cases) {
        // A new effect for each case keeps the recorded cells apart, and this pointer keeps it
        // alive until they are read.
        Kernel::CPtr<RecordingEffect> effect = new RecordingEffect;
        mode.GetItem(c.item)->InvalidateEffect(effect);
        // ASSERT, not EXPECT, because cells[0] is read below and must exist.
        ASSERT_EQ(effect->cells.size(), c.invalidated ? 1u : 0u) << c.item;
        if (c.invalidated) {
            EXPECT_EQ(effect->cells[0], c.cell) << c.item;
        }
    }
}

} // namespace
