// The Folder view over a small album of its own: the groups and their order, sections by exact
// path, the section geometry and the banner's buttons, items moving with their files, items
// without a folder node, the banner brought to the top, the folder hierarchy's upkeep and the
// banner text cut with "...".
#include "tests/src/views/SectionedModeFixture.h"

#include <filesystem>
#include <map>
#include <vector>

#include "src/imaging/BitmapRect.h"
#include "src/tags/AlbumItemTag.h"
#include "src/views/commands/CmdSectionBannerVisible.h"
#include "src/views/folder/FolderMode.h"
#include "src/views/folder/FolderModeContentHelper.h"
#include "src/views/folder/FolderModeLayout.h"
#include "src/views/folder/FolderModeRenderer.h"
#include "tests/support/TestFolder.h"

namespace ViewTests {
namespace {

// Each test builds a small album from ItemFacts, shows it in a Folder mode through the shared
// fixture and compares the sections with expected paths and album positions. Changes reach the
// mode through its own calls, such as AddAlbumItems, or through a broadcast hint, and the tests
// then look at the sections, the layout or the folder hierarchy. Geometry tests set a size and
// call Update before they read rectangles. The last tests need no view: they check the sorting
// templates and the path prefix rule directly.
const bool g_qt = TestSupport::UseQtHost();

using FolderModeTest = SectionedModeTest<FolderMode, ViewModeId::Folder>;

// A label overrides the folder: an item with one is grouped under the label text, so "/cd/x.jpeg"
// labelled "Holiday" never yields a "/cd/" section.
ItemFacts File(const CString& path, const CString& label = CString(), DWORD kind = AlbumItemKind::Photo)
{
    ItemFacts facts;
    facts.path = path;
    facts.label = label;
    facts.kind = kind;
    return facts;
}

// Labels and the projects heading come back through GetPath too, so one list shows the order of
// all the groups.
std::vector<CString> Paths(FolderMode* mode)
{
    std::vector<CString> paths;
    for (FolderModeSection* section : mode->GetAllSections())
        paths.push_back(section->GetPath());
    return paths;
}

// The album positions of each section's shown items.
std::vector<std::vector<int>> Sections(FolderMode* mode)
{
    // Items are reached through the section's first index plus an offset, so this also relies on
    // each section being one unbroken run in the mode's item list. Items outside the sections do
    // not appear here.
    std::vector<std::vector<int>> sections;
    for (FolderModeSection* section : mode->GetAllSections()) {
        sections.emplace_back();
        for (int i = 0; i < section->GetCount(); ++i)
            sections.back().push_back(mode->GetItem(section->GetFirstIndex() + i)->GetAlbumItem()->GetAlbumPosition());
    }
    return sections;
}

// The button texts and the icon at sizes of the test's own.
class MeasuredLayout : public FolderModeLayout {
public:
    // Fixed sizes take the place of measured ones, so the expected rectangles do not depend on the
    // fonts of the machine.
    void MeasureButtons() override
    {
        m_autoTagTextSize = CSize(40, 12);
        m_autoTagIconSize = CSize(14, 17);
        m_selectAllTextSize = CSize(45, 12);
    }
};

TEST_F(FolderModeTest, GroupsRunFoldersLabelsAndProjectsWithPathsComparedExactly)
{
    // Album positions follow this order. Positions 0 and 4 share "/p/photos/", 2 stands alone
    // because of its capital P, 1 and 5 share a label that differs only in case, and 3 is the
    // project.
    AddAlbum({File(u"/p/photos/a.jpeg"), File(u"/cd/x.jpeg", u"Holiday"), File(u"/p/Photos/b.jpeg"),
              File(u"/p/show.lss", CString(), AlbumItemKind::Collection | AlbumItemKind::SlideShow),
              File(u"/p/photos/c.jpeg"), File(u"/cd/y.jpeg", u"HOLIDAY")});
    FolderMode* mode = Shown();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(Paths(mode), (std::vector<CString>{u"/p/Photos/", u"/p/photos/", u"Holiday", u"My Projects"}));
    EXPECT_EQ(Sections(mode), (std::vector<std::vector<int>>{{2}, {0, 4}, {1, 5}, {3}}))
        << "disc labels alone ignore case";
    EXPECT_EQ(mode->GetLargestSectionCount(), 2);
    CString menu;
    mode->GetItemMenuName(menu);
    EXPECT_EQ(menu, CString(u"FolderModeItem"));
    EXPECT_FALSE(mode->CanReorderByDrag());
    // A tag search hides nothing here, and the direction reorders only within a section.
    Kernel::CPtr<AlbumItemTag> tag = new AlbumItemTag;
    mode->SetTagState(tag.GetPtr(), TRUE, FALSE);
    mode->Refilter();
    EXPECT_EQ(mode->GetItemCount(), 6);
    mode->SetSortKey(PhotowellModeSortAlbumTime);
    mode->SetSortAscending(FALSE);
    // Against the first check, {0, 4} and {1, 5} are reversed, while the sections themselves stay
    // in ascending order.
    EXPECT_EQ(Sections(mode), (std::vector<std::vector<int>>{{2}, {4, 0}, {5, 1}, {3}}));
}

TEST_F(FolderModeTest, SectionsStackAndShareTheColumnsOfTheLargest)
{
    std::vector<ItemFacts> items;
    for (int i = 0; i < 7; ++i)
        items.push_back(File(u"/a/" + CString(std::to_wstring(i).c_str()) + u".jpeg"));
    for (int i = 0; i < 2; ++i)
        items.push_back(File(u"/b/" + CString(std::to_wstring(i).c_str()) + u".jpeg"));
    // Ten items are more than the six columns used later, so the largest section fills a whole
    // row, while the section of two cannot.
    for (int i = 0; i < 10; ++i)
        items.push_back(File(u"/c/" + CString(std::to_wstring(i).c_str()) + u".jpeg"));
    AddAlbum(items);
    FolderMode* mode = Shown();
    FolderModeLayout* layout = mode->GetFolderLayout();
    // With the gap of 8, a cell of 135 takes a step of 143, which is where the widths below come
    // from.
    layout->SetCellSize(CSize(135, 120));
    // Three columns: 7 items take 3 rows.
    layout->SetSize(CSize(3 * 143 + 12, 2000));
    layout->Update();
    const std::vector<FolderModeSection*>& sections = mode->GetAllSections();
    ASSERT_EQ(sections.size(), 3u);
    // The banner takes 26, the space under it 10, three rows 360 and the two gaps between them 16:
    // 412 in all.
    EXPECT_EQ(sections[0]->GetRect().Height(), 26 + 10 + 3 * 120 + 2 * 8);
    EXPECT_EQ(sections[1]->GetRect().top, sections[0]->GetRect().bottom + 10);
    // Six columns at width 900: the spare width spread as for six cells in every section.
    layout->SetSize(CSize(900, 2000));
    layout->Update();
    // Six steps of 143 plus 12 make 870, which leaves 30 of the 900 to spread. The cells then
    // start at 14 and 161, a step of 147. The section of two must give the same numbers as the
    // section of ten, or the columns would not line up down the view.
    for (int first : {sections[1]->GetFirstIndex(), sections[2]->GetFirstIndex()}) {
        CRect a, b;
        ASSERT_TRUE(layout->GetItemRect(first, a));
        ASSERT_TRUE(layout->GetItemRect(first + 1, b));
        EXPECT_EQ(a.left, 14);
        EXPECT_EQ(b.left, 161);
    }
    // The total spans the full client width and ends 10 below the last section.
    EXPECT_EQ(layout->GetTotalRect(), CRect(0, 0, 900, sections[2]->GetRect().bottom + 10));
}

TEST_F(FolderModeTest, TheBannerButtonsSitAtItsRightEndInsideTheFrame)
{
    AddAlbum({File(u"/a/1.jpeg"), File(u"/b/1.jpeg")});
    FolderMode* mode = Shown();
    MeasuredLayout layout;
    layout.SetFolderMode(mode);
    layout.SetSize(CSize(600, 400));
    layout.Update();
    // The second section is used so that a hit returns 1, which cannot be confused with a result
    // of 0 for the first.
    const CRect banner = layout.GetClientBannerRect(mode->GetAllSections()[1]);
    ASSERT_EQ(banner, CRect(10, mode->GetAllSections()[1]->GetRect().top, 590, mode->GetAllSections()[1]->GetRect().top + 26));
    CRect area, icon, text, selectAll, copy;
    layout.GetAutoTagRects(banner, area, icon, text);
    layout.GetSelectAllRect(banner, selectAll, copy);
    // The buttons are placed from the right end leftwards, each from the one before. Here the text
    // spans 546 to 586, the icon 527 to 541, the Auto Tag area starts at 524 and the Select All
    // button spans 466 to 521. A change to one text size therefore moves everything to its left.
    EXPECT_EQ(text, CRect(589 - 3 - 40, banner.top + 2, 589 - 3, banner.bottom - 2));
    EXPECT_EQ(icon, CRect(text.left - 5 - 14, text.top, text.left - 5, text.bottom));
    EXPECT_EQ(area, CRect(icon.left - 3, banner.top + 1, 589, banner.bottom - 1));
    EXPECT_EQ(selectAll, CRect(area.left - 3 - 45 - 10, banner.top + 1, area.left - 3, banner.bottom - 1));
    EXPECT_EQ(copy, selectAll);
    struct Case {
        CPoint point;
        int banner, autoTag, selectAll;
    };
    // The numbers are section indices, with -1 for no hit. A point on a button still counts as a
    // hit on the banner, so a caller that wants the button has to ask for it separately.
    const Case cases[] = {
        {CPoint(banner.left + 40, banner.top + 10), 1, -1, -1},
        {CPoint(area.left + 2, banner.top), 1, -1, -1},           // the frame
        {CPoint(banner.right - 1, banner.top + 10), 1, -1, -1},   // the frame
        {CPoint(area.left - 2, banner.top + 10), 1, -1, -1},      // between the buttons
        {CPoint(area.left, banner.top + 10), 1, 1, -1},
        {CPoint(selectAll.left, banner.top + 10), 1, -1, 1},
        {CPoint(banner.left + 40, banner.bottom + 2), -1, -1, -1}, // the gap under the banner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(layout.HitTestBanner(c.point), c.banner);
        EXPECT_EQ(layout.HitTestAutoTagButton(c.point), c.autoTag);
        EXPECT_EQ(layout.HitTestSelectAllButton(c.point), c.selectAll);
    }
}

// Only the hour varies, so the hour alone decides the order among dated items.
ItemFacts Dated(ItemFacts facts, int hour)
{
    facts.date = COleDateTime(2009, 3, 5, hour, 0, 0);
    return facts;
}

TEST_F(FolderModeTest, ItemsAddedOneByOneLandWhereASortOfAllPutsThem)
{
    AddAlbum({Dated(File(u"/a/1.jpeg"), 9), File(u"/b/2.jpeg"), Dated(File(u"/a/3.jpeg"), 11),
              Dated(File(u"/cd/4.jpeg", u"Trip"), 9),
              File(u"/p/show.lss", CString(), AlbumItemKind::Collection | AlbumItemKind::SlideShow)});
    FolderMode* mode = Shown();
    // The album grows from pass to pass: 5 items become 11, then 17, then 23. No item sets a
    // rating, so in the last pass the rating itself cannot separate any two items.
    for (auto [key, ascending] : {std::pair{PhotowellModeSortPhotoTime, TRUE}, std::pair{PhotowellModeSortPhotoTime, FALSE},
                                  std::pair{PhotowellModeSortRating, FALSE}}) {
        // Doubling the key and adding the direction gives each combination its own number in a
        // failure message.
        SCOPED_TRACE(key * 2 + ascending);
        mode->SetSortKey(key);
        mode->SetSortAscending(ascending);
        const int before = mode->GetItemCount();
        // Existing folders and labels, a label in another case, a project, a new folder.
        // Into the middle and the start of a section by time, and ties with the default time.
        for (const ItemFacts& facts : {Dated(File(u"/a/5.jpeg"), 10), Dated(File(u"/b/6.jpeg"), 8),
                                     Dated(File(u"/cd/7.jpeg", u"TRIP"), 8),
                                     File(u"/p/more.lss", CString(), AlbumItemKind::Collection | AlbumItemKind::SlideShow),
                                     File(u"/c/8.jpeg"), Dated(File(u"/a/9.jpeg"), 11)})
            mode->AddAlbumItems(AddAlbum({facts}));
        ASSERT_EQ(mode->GetItemCount(), before + 6);
        // The order is taken before Refilter, which builds the list anew. If an insertion had
        // chosen another place than the sort does, the two orders would differ.
        const std::vector<int> added = Order(mode);
        const auto sections = Sections(mode);
        // "TRIP" joins the existing section, which keeps the spelling "Trip" even where the
        // earlier hour of the new item puts it first.
        EXPECT_EQ(Paths(mode), (std::vector<CString>{u"/a/", u"/b/", u"/c/", u"Trip", u"My Projects"}));
        mode->Refilter();
        EXPECT_EQ(Order(mode), added);
        EXPECT_EQ(Sections(mode), sections);
        // An insertion shifts the items behind it, so the index stored in each of them has to be
        // brought up to date.
        for (int i = 0; i < mode->GetItemCount(); ++i)
            EXPECT_EQ(mode->GetItem(i)->GetIndex(), i);
    }
}

TEST_F(FolderModeTest, AMovedFileTakesItsItemToTheSectionOfItsNewFolder)
{
    CPtrArray items = AddAlbum({File(u"/a/1.jpeg"), File(u"/a/2.jpeg"), File(u"/b/3.jpeg")});
    FolderMode* mode = Shown();
    CPtrArray moved;
    moved.Add(items[2]);
    // Setting the path alone changes only the item's status; the mode regroups the item when the
    // hint arrives.
    Album(2)->GetStatus()->SetPath(u"/c/3.jpeg");
    Broadcast(HintItemMoveFile, moved);
    EXPECT_EQ(Paths(mode), (std::vector<CString>{u"/a/", u"/c/"})) << "a new section, and the empty one gone";
    Album(2)->GetStatus()->SetPath(u"/a/3.jpeg");
    Broadcast(HintItemMoveFile, moved);
    EXPECT_EQ(Sections(mode), (std::vector<std::vector<int>>{{0, 1, 2}}));
    EXPECT_EQ(mode->GetHierarchy()->FindFolder(mode->GetHierarchy()->GetMyComputer(), u"/c/"), nullptr)
        << "a missing folder no section needs leaves the hierarchy";
    EXPECT_NE(mode->GetHierarchy()->FindFolder(mode->GetHierarchy()->GetMyComputer(), u"/a/"), nullptr);
    // With the last items gone the sections go too, and the total rectangle collapses to nothing,
    // without even the margins.
    Broadcast(HintItemDelete, items);
    EXPECT_EQ(mode->GetSectionCount(), 0);
    EXPECT_EQ(mode->GetFolderLayout()->GetTotalRect(), CRect(0, 0, 0, 0));
}

TEST_F(FolderModeTest, AnItemWithoutAFolderNodeHasNoSectionAndIsNeitherDrawnNorHit)
{
    AddAlbum({File(u"/a/1.jpeg"), File(u"relative/2.jpeg"), File(u"/a/3.jpeg")});
    FolderMode* mode = Shown();
    mode->RecalcLayout();
    ASSERT_EQ(mode->GetSectionCount(), 1);
    EXPECT_EQ(Sections(mode), (std::vector<std::vector<int>>{{0, 2}}));
    // The album position is 1 but the index is 2, because the two placed items take indices 0 and
    // 1.
    const int unplaced = mode->FindAlbumItemIndex(Album(1));
    EXPECT_EQ(unplaced, 2) << "after every section's items";
    CRect cell;
    EXPECT_FALSE(mode->GetFolderLayout()->GetItemRect(unplaced, cell));
    // The starting values describe an empty range. The range must end at 1, the last placed item,
    // or drawing would include a cell that has no rectangle.
    int first = 0, last = -1;
    mode->GetFolderLayout()->GetVisibleRange(first, last);
    EXPECT_EQ(last, 1);
    // Steps of 5 are far smaller than a cell, so a cell wrongly placed in this area could not slip
    // between the tested points.
    for (int x = 0; x < 300; x += 5)
        for (int y = 0; y < 200; y += 5)
            EXPECT_NE(mode->GetFolderLayout()->HitTest(CPoint(x, y)), unplaced);
}

TEST_F(FolderModeTest, TheBannerCommandScrollsTheSectionToTheTopAndItsFolderFindsIt)
{
    std::vector<ItemFacts> items;
    for (const char16_t* folder : {u"/a/", u"/b/", u"/c/", u"/d/", u"/e/"})
        items.push_back(File(CString(folder) + u"1.jpeg"));
    AddAlbum(items);
    FolderMode* mode = Shown();
    mode->RecalcLayout();
    FolderModeSection* fourth = mode->GetAllSections()[3];
    FolderModeSection* found = nullptr;
    ASSERT_TRUE(mode->FindSectionOfFolder(fourth->GetFolder(), found));
    EXPECT_EQ(found, fourth);
    EXPECT_FALSE(mode->FindSectionOfFolder(mode->GetHierarchy()->GetMyComputer(), found))
        << "a folder holding only sub-folders with items has no section";
    Kernel::CPtr<CmdFolderModeEnsureBannerVisible> command =
        new CmdFolderModeEnsureBannerVisible(mode, 107, FALSE, Album(3));
    command->Do();
    // Section rectangles count from the top of the content, so the top of the section is the
    // scroll position that brings its banner to the upper edge.
    EXPECT_EQ(GetScrollPos(m_view->GetSafeHwnd(), SB_VERT), fourth->GetRect().top);
    // The hint must be the last one sent, after the scrolling, and is addressed to the Folder mode
    // alone.
    EXPECT_EQ(SentIds().back(), HintFolderBannerVisible);
    EXPECT_EQ(m_hints.Last().modes, HintModesFolder);
}

TEST_F(FolderModeTest, ALongPathEndsInAnEllipsisLeftOfTheSelectAllButton)
{
    // One slash and twelve names of 26 characters make a path of 313 characters.
    CString path = u"/";
    for (int i = 0; i < 12; ++i)
        path += u"a-rather-long-folder-name/";
    AddAlbum({File(path + u"1.jpeg")});
    FolderMode* mode = Shown();
    mode->RecalcLayout();
    // The back buffer is read below, so a full paint has to happen first.
    m_view->Invalidate(TRUE);
    PaintsNow();
    LtUserMemBitmap* back = m_view->GetBackBuffer().GetPtr();
    auto* renderer = dynamic_cast<FolderModeRenderer*>(mode->GetRenderer());
    ASSERT_TRUE(back != nullptr && renderer != nullptr);
    FolderModeSection* section = mode->GetAllSections()[0];
    FolderModeLayout* layout = mode->GetFolderLayout();
    const CRect banner = layout->GetClientBannerRect(section);
    CRect selectAll, copy;
    layout->GetSelectAllRect(banner, selectAll, copy);
    ASSERT_GT(section->GetHeaderText()->GetExtent().cx, selectAll.left - banner.left) << "the path must not fit";
    // The banners again without the tool's buttons over them.
    renderer->DrawBanners(banner);
    // This bitmap starts at its own origin and serves as the bare background. A pixel where the
    // back buffer differs from it counts as ink, hence the shift by the banner's corner when the
    // two are compared.
    LtUserMemBitmap* bar = renderer->GetBannerPainter().GetBannerBitmap().GetPtr();
    auto pixel = [](LtUserMemBitmap* bitmap, CPoint point) {
        COLORREF colour = 0;
        GetPixel24(bitmap, point, colour);
        return colour;
    };
    // Nothing of the text reaches the button; just left of it the ellipsis is inked.
    int lastInk = -1;
    // The columns run left to right, so the value left at the end is the rightmost inked column.
    // The top and bottom rows are skipped because they belong to the frame. With no ink at all the
    // value stays -1 and the second check below fails.
    for (int x = banner.left; x < banner.right; ++x)
        for (int y = banner.top + 1; y < banner.bottom - 1; ++y)
            if (pixel(back, CPoint(x, y)) != pixel(bar, CPoint(x - banner.left, y - banner.top)))
                lastInk = x;
    EXPECT_LT(lastInk, selectAll.left);
    EXPECT_GT(lastInk, selectAll.left - 20);
}

// The rank sort must put items exactly where the plain keyed sort does, equal texts (and labels
// equal but for case) keeping their order, in both directions.
template <class KeyLess>
class TextsOf : public PhotowellModeItemTextRankSort<KeyLess> {
public:
    // The map is held by reference and has to outlive the sorter, which it does here since each
    // sorter is a temporary.
    explicit TextsOf(const std::map<PhotowellModeItem*, CString>& texts) : m_texts(texts) {}
    // The returned pointer refers to the string inside the map, which stays put because the map is
    // not changed during a sort.
    const CString* KeyOf(PhotowellModeItem* const& item) override { return &m_texts.at(item); }

private:
    const std::map<PhotowellModeItem*, CString>& m_texts;
};
template <class KeyLess>
class PlainTextsOf : public KeyedArraySort<PhotowellModeItem*, const CString*, KeyLess> {
public:
    explicit PlainTextsOf(const std::map<PhotowellModeItem*, CString>& texts) : m_texts(texts) {}
    const CString* KeyOf(PhotowellModeItem* const& item) override { return &m_texts.at(item); }

private:
    const std::map<PhotowellModeItem*, CString>& m_texts;
};

template <class KeyLess>
void ExpectRankSortMatchesThePlainSort()
{
    const char16_t* pool[] = {u"/a/b/", u"/a/", u"/a/B/", u"/a/b/c/", u"Holiday", u"HOLIDAY", u"holiday", u"", u"/z/"};
    // The vector gets its full size at once, since growing it later would invalidate the cell
    // addresses used as map keys and list entries.
    std::vector<PhotowellModeItem> cells(300);
    std::map<PhotowellModeItem*, CString> texts;
    std::vector<PhotowellModeItem*> items;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The index mixes the pool and repeats each text many times: the first six cells take
        // entries 0, 7, 5, 3, 1 and 0.
        texts[&cells[i]] = pool[(i * 7 + i / 5) % std::size(pool)];
        items.push_back(&cells[i]);
    }
    for (BOOL ascending : {TRUE, FALSE}) {
        // Both copies start from the same order in each direction, which makes their treatment of
        // ties comparable. The lists hold addresses, so two swapped cells with equal texts still
        // show up as a difference.
        std::vector<PhotowellModeItem*> ranked = items, plain = items;
        TextsOf<KeyLess>(texts).Sort(ascending, ranked.data(), int(ranked.size()));
        PlainTextsOf<KeyLess>(texts).Sort(ascending, plain.data(), int(plain.size()));
        EXPECT_EQ(ranked, plain) << "ascending " << ascending;
    }
}

TEST(FolderModeSorts, RankingTheTextsGivesThePlainKeyedOrder)
{
    // The same pool serves both orders: "/a/b/" and "/a/B/" are different paths, whereas the three
    // spellings of "Holiday" are one label.
    ExpectRankSortMatchesThePlainSort<FolderPathLess>();
    ExpectRankSortMatchesThePlainSort<DiscLabelLess>();
}

TEST(FolderModePaths, APrefixCountsOnlyUpToASeparator)
{
    struct Case {
        const char16_t* root;
        const char16_t* path;
        BOOL inside;
    };
    // The root may come with or without its closing slash. "/home/u/Pictures" matches the first 16
    // characters of "/home/u/Pictures2/x/", but the next one is "2" and not a separator, so that
    // path is outside. A match further inside the path or one differing in case does not count
    // either.
    const Case cases[] = {
        {u"/home/u/Pictures/", u"/home/u/Pictures/x/", TRUE},  {u"/home/u/Pictures", u"/home/u/Pictures/x/", TRUE},
        {u"/home/u/Pictures", u"/home/u/Pictures", TRUE},      {u"/home/u/Pictures", u"/home/u/Pictures2/x/", FALSE},
        {u"/home/u/Pictures/", u"/home/u/Pictures2/x/", FALSE}, {u"/home/u/Pictures/", u"/mnt/home/u/Pictures/", FALSE},
        {u"/home/u/pictures/", u"/home/u/Pictures/x/", FALSE},  {u"", u"/x/", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FolderMode::IsPathInside(c.root, c.path), c.inside) << CString(c.root) << " " << CString(c.path);
}

} // namespace
} // namespace ViewTests
