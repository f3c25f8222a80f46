// The photowell's cell geometry and grid: content rectangles by level of detail, pictures fitted
// into their area, the grid's columns and spare width, ranges, hits and the navigation rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/items/ItemTransforms.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumItemTagIcon.h"
#include "src/views/photowell/PhotowellModeItemLayout.h"
#include "tests/src/views/PhotowellFixture.h"

using namespace PhotowellTests;

namespace {

// Compares computed rectangles, ranges and navigation results with fixed numbers, using a
// TestPhotowellMode. The item layout tests show a real item and read the rectangles its layout has
// stored. The grid tests mostly use ShowCount, which gives places without items, because the grid
// needs just their number; the navigation test shows real items since it needs one as focus.
// Between them stand tests of free geometry functions. Cases in a loop often share one mode, so
// each sets the size, level or scroll it depends on.
CRect Empty()
{
    return CRect(0, 0, 0, 0);
}

class PhotowellItemLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        album = MakeAlbumItem(0);
        mode.Show({album.get()});
    }
    // The level belongs to the mode's layout, not to the item, so the item's rectangles are
    // recomputed explicitly. The returned reference belongs to the shown item and ends with the
    // next Show or ShowCount.
    PhotowellModeItemLayout& LayoutAt(int level)
    {
        mode.GetLayout()->SetLevelOfDetail(level);
        PhotowellModeItemLayout& layout = *mode.items[0]->GetLayout();
        layout.Update();
        return layout;
    }

    // Shows one photo carrying a new tag for each entry, with an icon picture where it is true,
    // in a cell of the size; the tags stay in tags.
    PhotowellModeItemLayout& ShowTagged(CSize cell, const std::vector<bool>& pictures,
                                        std::vector<Kernel::CPtr<AlbumItemTag>>& tags)
    {
        tags.clear();
        CPtrArray attach;
        for (bool picture : pictures) {
            // A tag without a picture still gets an icon object, just an empty one, so the layout
            // has to look at the picture and not at whether an icon is there.
            Kernel::CPtr<AlbumItemTagIcon> icon = new AlbumItemTagIcon;
            if (picture)
                icon->InitFromPicture(TagIconPng(), u"", O2DLtGeneral(), CRect(0, 0, 1, 1));
            tags.push_back(new AlbumItemTag);
            tags.back()->SetIcon(icon);
            attach.Add(tags.back().GetPtr());
        }
        // The assignment releases the album item of an earlier call. Callers in a loop run
        // ShowCount(0) first, so no shown item still refers to it.
        tagged = MakeAlbumItem(1);
        tagged->AttachTags(attach);
        mode.Show({tagged.get()});
        mode.items[0]->SetCellSize(cell);
        return *mode.items[0]->GetLayout();
    }

    AlbumItemPtr album;
    AlbumItemPtr tagged;
    // Declared after the album items, so it is destroyed before them and its shown items are gone
    // when the album items are released.
    TestPhotowellMode mode;
};

TEST_F(PhotowellItemLayoutTest, A135CellPlacesItsAreasByLevelOfDetail)
{
    struct Case {
        int level;
        CRect kind, notes, picture, corner;
        int stars;
    };
    // At level 2 the picture area starts at y 25, below the row of icons and stars, and ends at
    // 114, above the captions. Level 1 drops that row and the picture starts at y 1. Level 3
    // places nothing.
    const Case cases[] = {
        {2, CRect(3, 2, 23, 22), CRect(114, 2, 134, 22), CRect(4, 25, 134, 114), CRect(115, 115, 135, 135), 5},
        {1, Empty(), Empty(), CRect(4, 1, 134, 134), CRect(115, 115, 135, 135), 0},
        {3, Empty(), Empty(), Empty(), Empty(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        PhotowellModeItemLayout& layout = LayoutAt(c.level);
        EXPECT_EQ(layout.m_kindIconRect, c.kind);
        EXPECT_EQ(layout.m_notesRect, c.notes);
        EXPECT_EQ(layout.m_pictureArea, c.picture);
        EXPECT_EQ(layout.m_cornerRect, c.corner);
        // An assert, because the loop below indexes the stars. They are 17 wide and 17 apart, so
        // the fifth spans 27 + 68 = 95 to 112 and ends just before the notes at 114.
        ASSERT_EQ(layout.m_starRects.GetSize(), c.stars);
        for (int i = 0; i < c.stars; ++i)
            EXPECT_EQ(layout.m_starRects[i], CRect(27 + 17 * i, 4, 44 + 17 * i, 21));
        EXPECT_EQ(layout.m_tagIconRects.GetSize(), 0);
        // Level 2 does have captions; the next test checks how they are placed.
        if (c.level != 2) {
            EXPECT_EQ(layout.m_dateCaptionRect, Empty());
            EXPECT_EQ(layout.m_timeCaptionRect, Empty());
        }
    }
}

TEST_F(PhotowellItemLayoutTest, CaptionsShareTheBottomStripOrTheDateStandsAloneWhenTooNarrow)
{
    // This reference stays good through both size changes below: SetCellSize alone brings the
    // rectangles up to date, without a call to Update.
    PhotowellModeItemLayout& layout = LayoutAt(2);
    // A wide cell has room for both: the date at the left edge, the time at the right.
    mode.items[0]->SetCellSize(CSize(300, 135));
    EXPECT_EQ(layout.m_dateCaptionRect.left, 4);
    EXPECT_EQ(layout.m_timeCaptionRect.right, 297);
    EXPECT_FALSE(layout.m_dateCaptionRect.IsRectEmpty());
    // The vertical centres are compared and not the edges, so the two captions need not be equally
    // high.
    EXPECT_EQ(layout.m_dateCaptionRect.CenterPoint().y, layout.m_timeCaptionRect.CenterPoint().y);
    mode.items[0]->SetCellSize(CSize(95, 95));
    // With 95 pixels there is no room for both. The time gets an empty rectangle and the date is
    // centred in the strip, at x (4 + 92) / 2 = 48.
    const CRect strip(4, 76, 92, 94);
    EXPECT_EQ(layout.m_timeCaptionRect, Empty());
    EXPECT_EQ(layout.m_dateCaptionRect.CenterPoint().x, strip.CenterPoint().x);
}

TEST_F(PhotowellItemLayoutTest, PicturesFitTheirAreaWithoutGrowingAndTheVideoMarkerSitsInABand)
{
    PhotowellModeItemLayout& layout = *mode.items[0]->GetLayout();
    AlbumItemStatus* status = album->GetStatus();
    struct Case {
        CSize pixels;
        int orientation; // as EXIF numbers it
        // Zero fits the photo's own pixel size; the value 4 used below stands for a placeholder,
        // whose size ignores both the pixels and the orientation.
        int placeholder;
        CRect expected;
    };
    // The area 150 x 150 loses (3, 3, 8, 8) to the frame and the shadow: 139 x 139 at (3, 3).
    const Case cases[] = {
        {CSize(40, 30), 1, 0, CRect(52, 57, 92, 87)},
        {CSize(4000, 3000), 1, 0, CRect(3, 20, 142, 124)},
        {CSize(4000, 3000), 6, 0, CRect(20, 3, 124, 142)}, // stored on its side, shown upright
        {CSize(4000, 3000), 3, 0, CRect(3, 20, 142, 124)}, // turned half round
        {CSize(4000, 3000), 1, 4, CRect(22, 22, 122, 122)}, // a placeholder has the standard size
        {CSize(4000, 3000), 6, 4, CRect(22, 22, 122, 122)},
    };
    // A small photo keeps its size and is centred: 3 + (139 - 40) / 2 gives 52. A photo of 4000 x
    // 3000 shrinks to 139 x 104, with its top at 3 + (139 - 104) / 2 = 20. Orientation 6 swaps the
    // sides, so the 20 moves to the left edge. The placeholder is 100 x 100 and starts at 3 + 39 /
    // 2 = 22. Halves are dropped.
    for (const Case& c : cases) {
        status->SetPixelSize(c.pixels);
        O2DLtGeneral turn;
        OrientationToTransform(turn, c.orientation);
        // FitPicture gets neither the pixel size nor the turn as an argument; it takes them from
        // the album item, so both are set before the call.
        album->SetDisplayTransform(turn);
        CRect out;
        layout.FitPicture(out, CRect(0, 0, 150, 150), c.placeholder);
        EXPECT_EQ(out, c.expected) << c.pixels.cx << " placeholder " << c.placeholder << ": " << out.left << ","
                                   << out.top << "," << out.right << "," << out.bottom;
    }
    CRect marker;
    layout.GetVideoMarkerRect(marker, CRect(0, 0, 100, 100));
    // For a picture 100 high the band is 30 high and ends 3 above the bottom edge, so it covers y
    // 67 to 97.
    EXPECT_EQ(marker.Height(), 30);
    EXPECT_EQ(marker.bottom, 97);
}

TEST_F(PhotowellItemLayoutTest, TagPlacesFillTheColumnDownwardAndKeepOneForTheRest)
{
    struct Case {
        CSize cell;
        int tags, withoutPicture;
        int places;
        CRect column; // the union of the places
        int pictureLeft;
    };
    // Places are 16 high with a gap of 1, so three take 3 * 16 + 2 = 50, from y 25 to 75, and one
    // ends at 41. The picture then starts at x 25 instead of 4. In the last case neither tag has a
    // picture, so the place for the rest is the only one.
    const Case cases[] = {
        {CSize(150, 150), 3, 0, 3, CRect(4, 25, 20, 75), 25},
        // One column of three places: two icons and the place of the more-tags picture.
        {CSize(60, 100), 5, 0, 3, CRect(4, 25, 20, 75), 25},
        // A tag without a picture needs the more place too.
        {CSize(150, 150), 3, 1, 3, CRect(4, 25, 20, 75), 25},
        {CSize(150, 150), 2, 2, 1, CRect(4, 25, 20, 41), 25},
    };
    for (const Case& c : cases) {
        std::vector<Kernel::CPtr<AlbumItemTag>> tags;
        std::vector<bool> pictures(static_cast<std::size_t>(c.tags), true);
        // The tags without a picture come first, so a layout that counted just the leading tags
        // would go wrong in the third case.
        std::fill_n(pictures.begin(), c.withoutPicture, false);
        PhotowellModeItemLayout& layout = ShowTagged(c.cell, pictures, tags);
        ASSERT_EQ(layout.m_tagIconRects.GetSize(), c.places) << c.tags;
        EXPECT_EQ(UnionOfRects(layout.m_tagIconRects), c.column) << c.tags;
        EXPECT_EQ(layout.m_pictureArea.left, c.pictureLeft) << c.tags;
        // Drops the shown item while its album item and tags are still held; the next ShowTagged
        // replaces the one and clears the other.
        mode.ShowCount(0);
    }
}

TEST_F(PhotowellItemLayoutTest, TagIconsListPicturesInTagOrderAndMarkTheRestOnTheLastPlace)
{
    struct Case {
        CSize cell;
        std::vector<bool> pictures; // per tag made
        std::vector<int> listed;    // the tags given, by their place among the item's tags with
                                    // a picture; -1 for the more place
    };
    const Case cases[] = {
        {CSize(150, 150), {true, true}, {0, 1}},
        {CSize(60, 100), {true, true, true, true, true}, {0, 1, -1}},
        {CSize(150, 150), {true, false, true}, {0, 1, -1}},
        {CSize(150, 150), {false}, {-1}},
    };
    for (const Case& c : cases) {
        std::vector<Kernel::CPtr<AlbumItemTag>> tags;
        PhotowellModeItemLayout& layout = ShowTagged(c.cell, c.pictures, tags);
        std::vector<AlbumItemTag*> shown;
        std::vector<LtUserMemBitmapPtr> bitmaps;
        CArray<CRect, const CRect&> places;
        BOOL more = FALSE;
        layout.GetTagIcons(shown, bitmaps, places, more);
        // The item may list its tags in another order than they were made in. The expected tags
        // are therefore collected in the item's own order, and each is looked up among the made
        // ones to learn whether it has a picture.
        std::vector<AlbumItemTag*> inOrder, withPicture;
        layout.GetShownTags(inOrder);
        for (AlbumItemTag* tag : inOrder)
            for (std::size_t i = 0; i < tags.size(); ++i)
                if (tags[i].GetPtr() == tag && c.pictures[i])
                    withPicture.push_back(tag);
        // The sizes are asserted first because the loop below indexes both arrays by the expected
        // length.
        ASSERT_EQ(shown.size(), c.listed.size()) << c.pictures.size();
        ASSERT_EQ(places.GetSize(), static_cast<INT_PTR>(c.listed.size()));
        EXPECT_EQ(more, c.listed.back() == -1 ? TRUE : FALSE);
        for (std::size_t k = 0; k < c.listed.size(); ++k) {
            // The place for the rest carries neither a tag nor a bitmap, so the caller has to draw
            // its own picture there. In the third case, tags 0 and 2 fill the first two places and
            // the tag without a picture is covered by this one.
            const bool moreMark = c.listed[k] == -1;
            EXPECT_EQ(shown[k], moreMark ? nullptr : withPicture[static_cast<std::size_t>(c.listed[k])]) << k;
            EXPECT_EQ(static_cast<bool>(bitmaps[k]), !moreMark) << k;
            EXPECT_EQ(places[static_cast<INT_PTR>(k)], layout.m_tagIconRects[static_cast<INT_PTR>(k)]) << k;
        }
        mode.ShowCount(0);
    }
}

TEST(PhotowellGeometry, GridFitAndUnionOfRects)
{
    struct Case {
        CRect rect;
        CSize cell, gap;
        int columns, rows;
    };
    // Gaps count between cells but not after the last: three cells of 16 need 3 * 16 + 2 = 50, so
    // a width of 49 holds two. A width of 15 gives no column at all while the height of 40 still
    // gives two rows, as the two are counted separately.
    const Case cases[] = {
        {CRect(0, 0, 50, 16), CSize(16, 16), CSize(1, 1), 3, 1},
        {CRect(0, 0, 49, 16), CSize(16, 16), CSize(1, 1), 2, 1},
        {CRect(0, 0, 15, 40), CSize(16, 16), CSize(1, 1), 0, 2},
        {CRect(0, 0, 100, 100), CSize(50, 50), CSize(0, 0), 2, 2},
    };
    for (const Case& c : cases) {
        // Starting at -1 shows that both outputs are written even when the answer is 0.
        int columns = -1, rows = -1;
        GridFit(c.rect, c.cell, c.gap, columns, rows);
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(rows, c.rows);
    }
    CArray<CRect, const CRect&> rects;
    // An empty list gives the empty rectangle.
    EXPECT_EQ(UnionOfRects(rects), Empty());
    rects.Add(CRect(5, 5, 10, 10));
    EXPECT_EQ(UnionOfRects(rects), CRect(5, 5, 10, 10));
    rects.Add(CRect(20, 0, 30, 8));
    // Each edge comes from whichever rectangle reaches further: left 5 and bottom 10 from the
    // first, top 0 and right 30 from the second.
    EXPECT_EQ(UnionOfRects(rects), CRect(5, 0, 30, 10));
}

TEST(PhotowellGeometry, ThePictureTransformMapsTheTargetBackOntoThePicture)
{
    LtUserMemBitmapPtr picture = new LtUserMemBitmap;
    ASSERT_TRUE(picture->Create(CSize(200, 100), 24, 0, 0));
    O2DLtGeneral out;
    // Refused without a picture, and on the next line for a target whose left and right are both
    // 10, since its zero width has no scale.
    EXPECT_FALSE(ComputePictureTransform(CPoint(0, 0), CRect(0, 0, 100, 50), O2DLtGeneral(), nullptr, out));
    EXPECT_FALSE(ComputePictureTransform(CPoint(0, 0), CRect(10, 10, 10, 60), O2DLtGeneral(), picture, out));
    struct Case {
        O2DLtGeneral display;
        CRect target;
        double x, y, pictureX, pictureY;
    };
    const Case cases[] = {
        // Half size, moved by the origin (5, 5): the target (15, 15)-(115, 65).
        {O2DLtGeneral(), CRect(10, 10, 110, 60), 15, 15, 0, 0},
        {O2DLtGeneral(), CRect(10, 10, 110, 60), 115, 65, 200, 100},
        // A quarter turn stands the picture up: its bottom-left corner goes to the top-left.
        {O2DLtGeneral(O2DLtRotate(9000)), CRect(0, 0, 50, 100), 5, 5, 0, 100},
    };
    // The result leads from the target to the picture, the opposite way to drawing. In the first
    // two cases a step of 1 in the target is 2 in the picture, so the middle (65, 40) would give
    // (100, 50).
    for (const Case& c : cases) {
        ASSERT_TRUE(ComputePictureTransform(CPoint(5, 5), c.target, c.display, picture, out));
        // ApplyTo changes its arguments in place, so it works on copies of the constant case.
        double x = c.x, y = c.y;
        out.ApplyTo(x, y);
        EXPECT_NEAR(x, c.pictureX, 1e-9);
        EXPECT_NEAR(y, c.pictureY, 1e-9);
    }
}

class PhotowellGridTest : public ::testing::Test {
protected:
    // Returns the mode's one layout, so a later call changes the grid an earlier call returned.
    // The count and sizes go in first, because UpdateIfDirty works out the columns from them.
    PhotowellModeLayout& Grid(int width, int height, int cell, int count)
    {
        mode.ShowCount(count);
        PhotowellModeLayout& grid = *mode.GetLayout();
        grid.SetCellSize(CSize(cell, cell));
        grid.SetSize(CSize(width, height));
        grid.UpdateIfDirty();
        return grid;
    }
    TestPhotowellMode mode;
};

TEST_F(PhotowellGridTest, ColumnsSpreadTheSpareWidthBeforeEveryCell)
{
    struct Case {
        int width, height, cell, count;
        std::vector<std::pair<int, CPoint>> topLefts; // item, its top-left
    };
    // Margins are 10 and gaps 8. At width 600, three cells of 150 take 466 of the 580 between the
    // margins; the spare 114 is split over four shares of 28, one before each cell and one at the
    // end. So item 0 is at 10 + 28 = 38 and item 1 at 38 + 150 + 8 + 28 = 224. Two items make just
    // two columns, whose shares are 272 / 3 = 90. Rows get no spare height: 10 + 150 + 8 = 168.
    const Case cases[] = {
        {600, 600, 150, 10, {{0, {38, 10}}, {1, {224, 10}}, {2, {410, 10}}, {3, {38, 168}}}},
        {600, 600, 150, 2, {{0, {100, 10}}, {1, {348, 10}}}},
        {800, 600, 135, 20,
         {{0, {22, 10}}, {1, {177, 10}}, {2, {332, 10}}, {3, {487, 10}}, {4, {642, 10}}, {5, {22, 153}},
          {10, {22, 296}}, {19, {642, 439}}}},
        // Narrower than one cell: one column at the left margin.
        {100, 600, 135, 3, {{0, {10, 10}}, {1, {10, 153}}, {2, {10, 296}}}},
    };
    for (const Case& c : cases) {
        PhotowellModeLayout& grid = Grid(c.width, c.height, c.cell, c.count);
        for (const auto& [index, topLeft] : c.topLefts) {
            CRect rect;
            ASSERT_TRUE(grid.GetItemRect(index, rect));
            EXPECT_EQ(rect.TopLeft(), topLeft) << c.width << " item " << index;
            EXPECT_EQ(rect.Size(), CSize(c.cell, c.cell));
        }
    }
}

TEST_F(PhotowellGridTest, ItemRectsOutsideTheItemsAreRefusedAndLeaveTheOutputAlone)
{
    PhotowellModeLayout& grid = Grid(800, 600, 135, 20);
    // Valid indices are 0 to 19, so 20 is the first one past the end.
    for (int index : {20, -1, 1000}) {
        CRect rect(1, 2, 3, 4);
        EXPECT_FALSE(grid.GetItemRect(index, rect));
        EXPECT_EQ(rect, CRect(1, 2, 3, 4));
    }
}

TEST_F(PhotowellGridTest, TheVisibleRangeAndHitsFollowTheScrollPosition)
{
    PhotowellModeLayout& grid = Grid(800, 600, 135, 21);
    struct Case {
        CPoint scroll;
        int first, last;
        CPoint hitPoint;
        int hit;
    };
    // Rows start at y 10, 153, 296, 439 and 582. Unscrolled, the fifth row is partly inside the
    // 600 high view, so the range reaches item 20. Scrolled by 200, row 0 has ended at 145 and the
    // range starts with item 5. Item 0 ends at x 157 and item 1 starts at 177, so x 170 hits
    // neither.
    const Case cases[] = {
        {{0, 0}, 0, 20, {30, 20}, 0},
        {{0, 0}, 0, 20, {170, 20}, -1},   // the gap left of item 1
        {{0, 0}, 0, 20, {180, 160}, 6},
        {{0, 200}, 5, 20, {180, 100}, 11}, // item 11 sits at y 296, 96 in the client
        {{0, 200}, 5, 20, {30, 5}, 5},
    };
    for (const Case& c : cases) {
        // The layout asks the mode to convert client points, so setting this field is enough to
        // scroll and no new layout is needed.
        mode.scroll = c.scroll;
        int first = -5, last = -5;
        grid.GetVisibleRange(first, last);
        EXPECT_EQ(first, c.first) << c.scroll.y;
        EXPECT_EQ(last, c.last) << c.scroll.y;
        EXPECT_EQ(grid.HitTest(c.hitPoint), c.hit) << c.hitPoint.x << "," << c.hitPoint.y;
    }
    // A 21st item makes the grid taller than the view: its fifth row reaches y 717.
    CRect last;
    ASSERT_TRUE(grid.GetItemRect(20, last));
    EXPECT_EQ(last.bottom, 717);
    // The grid is not updated after the items go, yet the point that hit item 0 above must now hit
    // nothing.
    mode.ShowCount(0);
    int first = -5, lastIndex = -5;
    EXPECT_EQ(grid.GetVisibleRange(first, lastIndex), 0);
    EXPECT_EQ(grid.HitTest(CPoint(30, 20)), -1);
}

TEST_F(PhotowellGridTest, TheMaximisedCellFillsTheViewLessTheMargins)
{
    CSize size;
    Grid(800, 600, 135, 1).GetMaximisedCellSize(size);
    // One item loses a margin of 10 on each side: 800 - 20 and 600 - 20.
    EXPECT_EQ(size, CSize(780, 580));
    Grid(800, 600, 135, 2).GetMaximisedCellSize(size);
    // From the second item on, the width also leaves room for a vertical scroll bar. Its size is
    // asked from the system, since it can differ between platforms. The height is 582 here, not
    // 580.
    EXPECT_EQ(size, CSize(780 - GetSystemMetrics(SM_CXVSCROLL), 582));
    Grid(40, 40, 135, 2).GetMaximisedCellSize(size);
    EXPECT_EQ(size, CSize(95, 95)); // never below the level's smallest cell
}

TEST_F(PhotowellGridTest, NavigationKeysFollowTheRowsOfTheVisibleInfo)
{
    Grid(800, 600, 135, 20);
    std::vector<AlbumItemPtr> albums;
    std::vector<AlbumItem*> raw;
    for (int i = 0; i < 20; ++i) {
        albums.push_back(MakeAlbumItem(i));
        raw.push_back(albums.back().get());
    }
    // Replaces the empty places from Grid with real items, because ComputeVisibleInfo is given the
    // focused item itself. The grid keeps its five columns, so 20 items fill four rows.
    mode.Show(raw);
    struct Case {
        int focus;
        UINT key;
        BOOL maximised;
        BOOL found;
        int index;
    };
    // Left and Right cross row ends, from 5 to 4 and from 9 to 10, but find nothing beyond the
    // first and last item. Paging stays in the column and stops at the outer rows: from 7 down to
    // 17. Down from the last row counts as found and stays at 18. Home and End keep to the row, 5
    // to 9, unless the cell is maximised, when they go to 0 and 19.
    const Case cases[] = {
        {7, VK_LEFT, FALSE, TRUE, 6},   {7, VK_RIGHT, FALSE, TRUE, 8}, {7, VK_UP, FALSE, TRUE, 2},
        {7, VK_DOWN, FALSE, TRUE, 12},  {7, VK_HOME, FALSE, TRUE, 5},  {7, VK_END, FALSE, TRUE, 9},
        {7, VK_PRIOR, FALSE, TRUE, 2},  {7, VK_NEXT, FALSE, TRUE, 17}, {5, VK_LEFT, FALSE, TRUE, 4},
        {9, VK_RIGHT, FALSE, TRUE, 10}, {0, VK_LEFT, FALSE, FALSE, 0}, {19, VK_RIGHT, FALSE, FALSE, 0},
        {18, VK_NEXT, FALSE, TRUE, 18}, {18, VK_DOWN, FALSE, TRUE, 18}, {7, VK_HOME, TRUE, TRUE, 0},
        {7, VK_END, TRUE, TRUE, 19},    {7, VK_SPACE, FALSE, FALSE, 0},
    };
    for (const Case& c : cases) {
        // Set for each case, since the mode is shared and would otherwise keep the former state.
        mode.SetMaximised(c.maximised);
        PhotowellModeLayoutVisibleInfo info;
        mode.GetLayout()->ComputeVisibleInfo(&info, mode.GetItem(c.focus));
        EXPECT_EQ(info.GetPageRows(), 5);
        EXPECT_EQ(info.GetPageColumns(), 5);
        int index = 0;
        EXPECT_EQ(info.GetNextItem(c.key, index), c.found) << c.focus << " key " << c.key;
        // Where no item is found, the index in the table is just a filler and isn't compared.
        if (c.found) {
            EXPECT_EQ(index, c.index) << c.focus << " key " << c.key;
        }
    }
    PhotowellModeLayoutVisibleInfo none;
    // Without a focused item a key leads nowhere, and the index passed in keeps its value of 3.
    mode.GetLayout()->ComputeVisibleInfo(&none, nullptr);
    int index = 3;
    EXPECT_FALSE(none.GetNextItem(VK_LEFT, index));
    EXPECT_EQ(index, 3);
}

} // namespace
