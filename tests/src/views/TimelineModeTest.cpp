// The Date view over a small album of its own: one section per day under its banner, days
// oldest first in either direction, the section geometry, date changes moving items between
// sections, the banner brought to the top and the painted banners.
#include "tests/src/views/SectionedModeFixture.h"

#include "platform/uihost/host/SystemInfo.h"
#include "src/imaging/BitmapRect.h"
#include "src/tags/AlbumItemTag.h"
#include "src/views/commands/CmdSectionBannerVisible.h"
#include "src/views/timeline/TimelineMode.h"
#include "src/views/timeline/TimelineModeContentHelper.h"
#include "src/views/timeline/TimelineModeLayout.h"
#include "src/views/timeline/TimelineModeRenderer.h"

namespace ViewTests {
namespace {

// The initialiser is a call, so it runs while the test program sets up its globals, before the
// tests of this file start.
const bool g_qt = TestSupport::UseQtHost();

using TimelineModeTest = SectionedModeTest<TimelineMode, ViewModeId::Timeline>;

// Seconds are fixed at zero, so two items given the same minute tie in time; the insertion test
// relies on that.
ItemFacts At(int year, int month, int day, int hour, int minute)
{
    ItemFacts facts;
    facts.date = COleDateTime(year, month, day, hour, minute, 0);
    return facts;
}

// The album positions of the shown items, section by section.
std::vector<std::vector<int>> Days(TimelineMode* mode)
{
    // A section owns a contiguous run of the mode's item indexes, so its items are read from
    // GetFirstIndex() onwards. Each section gets its entry before its items are read, so an empty
    // one would show as {} and not vanish from the result.
    std::vector<std::vector<int>> days;
    for (int s = 0; s < mode->GetSectionCount(); ++s) {
        TimelineModeDateSection* section = nullptr;
        mode->GetSection(s, section);
        days.emplace_back();
        for (int i = 0; i < section->GetCount(); ++i)
            days.back().push_back(mode->GetItem(section->GetFirstIndex() + i)->GetAlbumItem()->GetAlbumPosition());
    }
    return days;
}

std::vector<CString> Banners(TimelineMode* mode)
{
    // A section without a banner text yields an empty string, which keeps the result index equal
    // to the section index.
    std::vector<CString> banners;
    for (int s = 0; s < mode->GetSectionCount(); ++s) {
        TimelineModeDateSection* section = nullptr;
        mode->GetSection(s, section);
        banners.push_back(section->GetBannerText() != nullptr ? section->GetBannerText()->GetText() : CString());
    }
    return banners;
}

TEST_F(TimelineModeTest, MidnightSplitsTheDaysWhichRunOldestFirstUnderTheirBanners)
{
    // Deliberately out of date order. Positions 1 and 0 are two minutes apart, 23:59 and 00:01,
    // yet fall in different sections, while 1 and 3 are almost sixteen hours apart and share 5
    // March.
    AddAlbum({At(2009, 3, 6, 0, 1), At(2009, 3, 5, 23, 59), At(2008, 12, 31, 10, 0), At(2009, 3, 5, 8, 0)});
    TimelineMode* mode = Shown();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetSectionCount(), 3);
    EXPECT_EQ(Banners(mode), (std::vector<CString>{u"31 December 2008", u"05 March 2009", u"06 March 2009"}));
    EXPECT_EQ(mode->GetLargestSectionCount(), 2);
    CString menu;
    mode->GetItemMenuName(menu);
    EXPECT_EQ(menu, CString(u"TimelineModeItem"));
    EXPECT_FALSE(mode->CanReorderByDrag());
    for (int i = 0; i < mode->GetItemCount(); ++i) {
        TimelineModeDateSection* section = nullptr;
        ASSERT_TRUE(mode->GetSectionOfItemAt(i, section));
        EXPECT_GE(i, section->GetFirstIndex());
        EXPECT_LT(i, section->GetFirstIndex() + section->GetCount());
    }
    // Neither enabled search tags nor another direction hide an item or reorder the days.
    Kernel::CPtr<AlbumItemTag> tag = new AlbumItemTag;
    mode->SetTagState(tag.GetPtr(), TRUE, FALSE);
    mode->Refilter();
    EXPECT_EQ(mode->GetItemCount(), 4);
    mode->SetSortKey(PhotowellModeSortAlbumTime);
    mode->SetSortAscending(TRUE);
    // The sort key works only inside a day: position 1 (23:59) comes before 3 (08:00) here, which
    // is not their order by date. Reversing the direction turns {1, 3} into {3, 1} and leaves the
    // three days where they were.
    EXPECT_EQ(Days(mode), (std::vector<std::vector<int>>{{2}, {1, 3}, {0}}));
    mode->SetSortAscending(FALSE);
    EXPECT_EQ(Days(mode), (std::vector<std::vector<int>>{{2}, {3, 1}, {0}}));
}

TEST_F(TimelineModeTest, SectionsStackUnderTheirBannersAndShareTheColumnsOfTheLargest)
{
    // Sections of 5, 2 and 7 items take the item indexes 0-4, 5-6 and 7-13.
    std::vector<ItemFacts> items;
    for (auto [day, count] : {std::pair{1, 5}, std::pair{2, 2}, std::pair{3, 7}})
        for (int i = 0; i < count; ++i)
            items.push_back(At(2010, 6, day, 9, i));
    AddAlbum(items);
    TimelineMode* mode = Shown();
    TimelineModeLayout* layout = mode->GetTimelineLayout();
    layout->SetCellSize(CSize(135, 135));
    layout->SetSize(CSize(800, 600));
    layout->Update();
    // Five cells fit the 780 pixels between the margins: 5 * 135 + 4 * 8 = 707, while six would
    // need 850. One row makes a section 36 + 135 = 171 high; seven items need two rows, 36 + 2 *
    // 135 + 8 = 314. Ten pixels separate the sections.
    const CRect expected[] = {CRect(10, 10, 790, 181), CRect(10, 191, 790, 362), CRect(10, 372, 790, 686)};
    for (int s = 0; s < 3; ++s) {
        TimelineModeDateSection* section = nullptr;
        mode->GetSection(s, section);
        EXPECT_EQ(section->GetRect(), expected[s]) << s;
    }
    // The bottom margin counts too: 686 + 10 = 696.
    EXPECT_EQ(layout->GetExtent(), CRect(0, 0, 800, 696));
    // Five columns over the spare width of seven cells: every section's first cell at one x.
    CRect first, second, third;
    // Index 0 and index 5 open their sections. Index 12 is the sixth item of the third section (7
    // + 5), so with five columns it starts the second row and must share their left edge.
    ASSERT_TRUE(layout->GetItemRect(0, first));
    ASSERT_TRUE(layout->GetItemRect(5, second));
    ASSERT_TRUE(layout->GetItemRect(12, third));
    EXPECT_EQ(first.left, second.left);
    EXPECT_EQ(first.left, third.left);
    EXPECT_EQ(first.top, 10 + 36);
    EXPECT_EQ(third.top, 372 + 36 + 135 + 8) << "the third section's second row";
    // The banner hit test follows the scroll position; the gap below a grid hits no banner.
    EXPECT_EQ(layout->HitTestBanner(CPoint(20, 15)), 0);
    EXPECT_EQ(layout->HitTestBanner(CPoint(20, 195)), 1);
    // 185 lies between the first section's bottom at 181 and the second's top at 191.
    EXPECT_EQ(layout->HitTestBanner(CPoint(20, 185)), -1);
}

TEST_F(TimelineModeTest, ItemsAddedOneByOneLandWhereASortOfAllPutsThem)
{
    // Items pile up over the four rounds, 4 at first and 24 at the end, so the count is read
    // afresh in each. 30 April is a new day only in the first round; later its item joins the
    // section already there, which keeps the day count at four.
    AddAlbum({At(2012, 5, 1, 9, 0), At(2012, 5, 2, 9, 0), At(2012, 5, 2, 11, 0), At(2012, 5, 3, 9, 0)});
    TimelineMode* mode = Shown();
    for (auto [key, ascending] : {std::pair{PhotowellModeSortPhotoTime, TRUE}, std::pair{PhotowellModeSortPhotoTime, FALSE},
                                  std::pair{PhotowellModeSortAlbumTime, FALSE}, std::pair{PhotowellModeSortRating, TRUE}}) {
        // Gives each pairing its own number in a failure message, with the direction in the lowest
        // bit.
        SCOPED_TRACE(key * 2 + ascending);
        mode->SetSortKey(key);
        mode->SetSortAscending(ascending);
        const int before = mode->GetItemCount();
        // Into the middle, the start and the end of existing days, a time tie, and a new day.
        for (const ItemFacts& facts : {At(2012, 5, 2, 10, 0), At(2012, 5, 1, 8, 0), At(2012, 5, 3, 9, 0),
                                     At(2012, 5, 2, 12, 0), At(2012, 4, 30, 9, 0)})
            mode->AddAlbumItems(AddAlbum({facts}));
        ASSERT_EQ(mode->GetItemCount(), before + 5);
        // The order reached by single insertions has to be captured before Refilter() builds it
        // anew, or there would be nothing to compare.
        const std::vector<int> added = Order(mode);
        const auto days = Days(mode);
        EXPECT_EQ(days.size(), 4u);
        mode->Refilter();
        EXPECT_EQ(Order(mode), added);
        EXPECT_EQ(Days(mode), days);
        // An insertion in the middle shifts every later item, so the index stored in each must
        // still match its position.
        for (int i = 0; i < mode->GetItemCount(); ++i)
            EXPECT_EQ(mode->GetItem(i)->GetIndex(), i);
    }
}

TEST_F(TimelineModeTest, ANewDateMovesTheItemAndAnEmptiedDayGoesAtOnce)
{
    CPtrArray items = AddAlbum({At(2011, 1, 1, 9, 0), At(2011, 1, 2, 9, 0), At(2011, 1, 2, 10, 0)});
    TimelineMode* mode = Shown();
    ASSERT_EQ(mode->GetSectionCount(), 2);
    CPtrArray moved;
    moved.Add(items[0]);
    // The date is changed in the album's data first; the broadcast then makes the view regroup the
    // item. 1 January loses its only item and its section, and 3 January appears after 2 January.
    Album(0)->GetStatus()->SetLocalDate(0, COleDateTime(2011, 1, 3, 8, 0, 0));
    Broadcast(HintItemDates, moved);
    EXPECT_EQ(Days(mode), (std::vector<std::vector<int>>{{1, 2}, {0}}));
    // 11:00 is later than both items already on 2 January, so the item lands last in that day and
    // the section of 3 January goes.
    Album(0)->GetStatus()->SetLocalDate(0, COleDateTime(2011, 1, 2, 11, 0, 0));
    Broadcast(HintItemDates, moved);
    EXPECT_EQ(Days(mode), (std::vector<std::vector<int>>{{1, 2, 0}}));
    EXPECT_EQ(mode->GetLargestSectionCount(), 3);
    Broadcast(HintItemDelete, items);
    EXPECT_EQ(mode->GetSectionCount(), 0);
    // With no sections left even the margins drop out of the extent.
    EXPECT_EQ(mode->GetTimelineLayout()->GetExtent(), CRect(0, 0, 0, 0));
}

TEST_F(TimelineModeTest, TheBannerCommandScrollsTheSectionToTheTopAndAlwaysSendsItsHint)
{
    std::vector<ItemFacts> items;
    for (int day = 1; day <= 6; ++day)
        items.push_back(At(2012, 2, day, 12, 0));
    AddAlbum(items);
    TimelineMode* mode = Shown();
    // Section rectangles must exist before the command, as the scroll position is taken from them.
    mode->RecalcLayout();
    TimelineModeDateSection* fourth = nullptr;
    ASSERT_TRUE(mode->GetSection(3, fourth));
    Kernel::CPtr<CmdTimelineModeEnsureBannerVisible> command =
        new CmdTimelineModeEnsureBannerVisible(mode, 107, FALSE, Album(3));
    command->Do();
    EXPECT_EQ(GetScrollPos(m_view->GetSafeHwnd(), SB_VERT), fourth->GetRect().top);
    EXPECT_EQ(SentIds().back(), HintTimelineBannerVisible);
    EXPECT_EQ(m_hints.Last().modes, HintModesTimeline);

    // An album item the view does not show leaves the position as it is.
    AlbumItem stranger;
    // Emptied so that the exact list checked at the end holds only what the second command sends.
    m_hints.hints.clear();
    Kernel::CPtr<CmdTimelineModeEnsureBannerVisible> none =
        new CmdTimelineModeEnsureBannerVisible(mode, 107, FALSE, &stranger);
    none->Do();
    EXPECT_EQ(GetScrollPos(m_view->GetSafeHwnd(), SB_VERT), fourth->GetRect().top);
    EXPECT_EQ(mode->EnsureAlbumItemSectionVisible(&stranger), -1);
    EXPECT_EQ(SentIds(), (std::vector<int>{HintTimelineBannerVisible}));
}

TEST_F(TimelineModeTest, BannersArePaintedOverTheCellsWithTheirFrameAndDate)
{
    AddAlbum({At(2009, 3, 5, 12, 0), At(2009, 3, 7, 12, 0)});
    TimelineMode* mode = Shown();
    mode->RecalcLayout();
    // The back buffer is read below, so the whole client area is invalidated and painted first.
    m_view->Invalidate(TRUE);
    PaintsNow();
    auto* renderer = dynamic_cast<TimelineModeRenderer*>(mode->GetRenderer());
    ASSERT_NE(renderer, nullptr);
    LtUserMemBitmap* back = m_view->GetBackBuffer().GetPtr();
    ASSERT_NE(back, nullptr);
    TimelineModeDateSection* section = nullptr;
    mode->GetSection(0, section);
    const CRect banner = mode->GetTimelineLayout()->GetClientBannerRect(section);
    const CRect client = [&] {
        CRect rect;
        m_view->GetClientRect(&rect);
        return rect;
    }();
    EXPECT_EQ(banner.right, client.right - 10) << "a wide window stretches the banner to the right margin";
    EXPECT_EQ(banner.Height(), 26);
    const LtUserMemBitmapPtr& painted = renderer->GetBannerPainter().GetBannerBitmap();
    ASSERT_TRUE(painted);
    EXPECT_EQ(CSize(painted->GetWidth(), painted->GetHeight()), banner.Size());
    auto pixel = [back](CPoint point) {
        COLORREF colour = 0;
        GetPixel24(back, point, colour);
        return colour;
    };
    const auto* helper = dynamic_cast<TimelineModeContentHelper*>(mode->GetContentHelper());
    // The top byte is masked off, since the pixels compared with it carry 24 bits of colour.
    const COLORREF shadow = helper->GetBannerStyle().m_shadowColour & 0xFFFFFF;
    EXPECT_EQ(pixel(banner.TopLeft()), shadow);
    EXPECT_EQ(pixel(CPoint(banner.right - 1, banner.bottom - 1)), shadow);
    // Right and bottom are exclusive, so right - 1 and bottom - 1 is the last pixel of the frame.
    // One pixel further in the shadow colour has ended: the frame is one pixel wide.
    EXPECT_NE(pixel(CPoint(banner.right - 2, banner.bottom - 2)), shadow);
    // The date is drawn where its text sits, as far from the left edge as from the top.
    const CachedText* text = section->GetBannerText();
    ASSERT_NE(text, nullptr);
    // Centres the text in the 26 pixel height, and the same distance serves as the left inset: a
    // text 14 high would start 6 from both edges.
    const int inset = (26 - text->GetExtent().cy) / 2;
    BOOL inked = FALSE;
    // A reference pixel inside the frame at the right end, halfway down and away from the date at
    // the left. One pixel in the text's rectangle that differs from it counts as ink and ends both
    // loops.
    const COLORREF bar = pixel(CPoint(banner.right - 3, banner.top + 13));
    for (int x = banner.left + inset; x < banner.left + inset + text->GetExtent().cx && !inked; ++x)
        for (int y = banner.top + inset; y < banner.top + inset + text->GetExtent().cy && !inked; ++y)
            inked = pixel(CPoint(x, y)) != bar;
    EXPECT_TRUE(inked);
}

} // namespace
} // namespace ViewTests
