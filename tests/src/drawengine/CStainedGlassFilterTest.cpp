// Stained glass: small photos left alone, runs that repeat, alpha kept, and the cells against a
// nearest-site search over the sites worked out here: flat colour inside, black on the borders.
#include "DrawEngineTestSupport.h"
#include "FilterFixtures.h"
#include "platform/core/Random.h"
#include "src/drawengine/CStainedGlassFilter.h"
#include "src/drawengine/CStainedGlassParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

using namespace DrawEngineTest;
using namespace FilterTest;

namespace {

// Runs the filter on the bitmap in place and returns Apply's result: 0 on success, -2 for a cell
// size below one. The destination rectangle keeps its default, with which the whole bitmap is
// drawn on. The fields are assigned directly, without the setters used in the last test.
int Glass(Kernel::CBaseBitmap* bitmap, int cell, int lead)
{
    CStainedGlassParams params;
    params.m_cellSize = cell;
    params.m_leadWidth = lead;
    const std::unique_ptr<CEffectFilter> filter(params.CreateFilter());
    FilterParamBlock block;
    block.destination = bitmap;
    return filter->Apply(block);
}

struct Site {
    double x, y;
};

// Repeats the filter's own placement of sites, so seed, scan order and rounding must match the
// filter exactly. There is one draw per cell, row by row, and it is made before the bounds test,
// so a site that falls outside still uses up a number.
std::vector<Site> Sites(int width, int height, int cell)
{
    std::vector<Site> sites;
    LvSrand(1);
    for (int y = 0; y < height; y += cell)
        for (int x = 0; x < width; x += cell) {
            // One jitter serves both axes, so a site slides along its cell's diagonal by at most
            // half the cell. With a cell of 40, a draw of 16384 gives 10, and the cell at (40, 0)
            // gets its site at (50, 10).
            const int jitter = int((long long)LvRand() * (cell / 2) / 32767);
            if (x + jitter < width && y + jitter < height)
                sites.push_back({double(x + jitter), double(y + jitter)});
        }
    return sites;
}

} // namespace

TEST(CStainedGlassFilterTest, SmallPhotosAreUnchangedAndRunsRepeatKeepingAlpha)
{
    const auto small = PhotoCrop(30, 25, "Bush-dog.jpg", true);
    const std::vector<BYTE> before = PixelBytes(*small);
    // A cell of 40 is larger than the 30 by 25 photo; the filter still reports success but changes
    // nothing.
    EXPECT_EQ(Glass(small.GetPtr(), 40, 5), 0);
    EXPECT_EQ(PixelBytes(*small), before);

    const auto photo = PhotoCrop(120, 90, "Bush-dog.jpg", true);
    const Kernel::CPtr<CMemoryBitmap> first = photo->Clone(), second = photo->Clone();
    ASSERT_EQ(Glass(first.GetPtr(), 20, 4), 0);
    ASSERT_EQ(Glass(second.GetPtr(), 20, 4), 0);
    EXPECT_EQ(PixelBytes(*first), PixelBytes(*second));
    EXPECT_NE(PixelBytes(*first), PixelBytes(*photo));
    // For the colour channels the lambda returns the bitmap's own bytes, so only alpha can differ
    // from the photo.
    EXPECT_EQ(FirstDifference(*first, [&](int x, int y, int c) { return c == 3 ? photo->Row(y)[4 * x + 3] : first->Row(y)[4 * x + c]; }),
              "");
}

TEST(CStainedGlassFilterTest, CellsTakeTheColourUnderTheirSiteAndBordersAreBlack)
{
    struct Case {
        int cell, lead;
    };
    for (const Case& c : {Case{40, 5}, Case{16, 2}, Case{25, 8}}) {
        const int width = 160, height = 120;
        const auto photo = PhotoCrop(width, height, "dsc_09827.jpg");
        const Kernel::CPtr<CMemoryBitmap> bitmap = photo->Clone();
        ASSERT_EQ(Glass(bitmap.GetPtr(), c.cell, c.lead), 0);
        const std::vector<Site> sites = Sites(width, height, c.cell);
        int inside = 0, border = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                double nearest = DBL_MAX, second = DBL_MAX;
                int owner = -1, other = -1;
                for (int i = 0; i < int(sites.size()); ++i) {
                    const double d = std::hypot(px - sites[i].x, py - sites[i].y);
                    if (d < nearest) {
                        // The former nearest site becomes the second before it is overwritten. At
                        // least two sites are needed, or other would stay -1 and be used as an
                        // index below.
                        second = nearest, other = owner;
                        nearest = d, owner = i;
                    } else if (d < second) {
                        second = d, other = i;
                    }
                }
                // The distance to the bisector of the two nearest sites, and to the frame, which
                // is a cell border too.
                const double gap = std::hypot(sites[other].x - sites[owner].x, sites[other].y - sites[owner].y);
                // This follows from the two squared distances. For sites 10 apart and a point
                // between them at 3 from one and 7 from the other, (49 - 9) / 20 = 2, which is the
                // distance to the midpoint at 5.
                const double toBisector = (second * second - nearest * nearest) / (2 * gap);
                const double toFrame = std::min({px, py, width - px, height - py});
                const BYTE* got = bitmap->Row(y) + 4 * x;
                // The extra 1.5 pixels leave the edge of the lead unchecked, where rounding may
                // decide either way: at lead 5 only pixels more than 4 from a border must be flat.
                if (std::min(toBisector, toFrame) > c.lead / 2.0 + 1.5) {
                    const BYTE* under = photo->Row(int(sites[owner].y)) + 4 * int(sites[owner].x);
                    ASSERT_TRUE(got[0] == under[0] && got[1] == under[1] && got[2] == under[2])
                        << "pixel " << x << ", " << y << " of cell " << owner << " at lead " << c.lead;
                    ++inside;
                } else if (toBisector < 0.2 && c.lead >= 4) {
                    ASSERT_TRUE(got[0] == 0 && got[1] == 0 && got[2] == 0) << "border pixel " << x << ", " << y;
                    ++border;
                }
            }
        // The counts make sure the loops really tested something: at least a fifth of the 19200
        // pixels must have been checked as cell interior.
        EXPECT_GT(inside, width * height / 5);
        if (c.lead >= 4) {
            EXPECT_GT(border, 0);
        }
    }
}

// The refusal must come before drawing starts, so the pixels are compared as well as the result.
TEST(CStainedGlassFilterTest, ACellSizeBelowOneIsRefusedAtOnce)
{
    for (int cell : {0, -5}) {
        const auto photo = PhotoCrop(20, 20);
        const std::vector<BYTE> before = PixelBytes(*photo);
        EXPECT_EQ(Glass(photo.GetPtr(), cell, 5), -2) << cell;
        EXPECT_EQ(PixelBytes(*photo), before);
    }
}

namespace {

TEST(CStainedGlassFilterTest, OnlyTheDestinationRectangleIsDrawnOn)
{
    for (int depth : {24, 32}) {
        const Kernel::CPtr<CMemoryBitmap> photo = PhotoCrop(120, 90);
        Kernel::CPtr<CMemoryBitmap> bitmap = Blank(120, 90, depth);
        const int bytes = depth / 8;
        // The photo has 4 bytes a pixel. At 24 bits only the first three are copied, so source and
        // destination step by different widths.
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x)
                std::copy(photo->Row(y) + 4 * x, photo->Row(y) + 4 * x + bytes, bitmap->Row(y) + bytes * x);
        const Kernel::CPtr<CMemoryBitmap> before = bitmap->Clone();
        CStainedGlassParams params;
        params.SetCellSize(12);
        params.SetBorderThickness(4);
        const std::unique_ptr<CEffectFilter> filter(params.CreateFilter());
        FilterParamBlock block;
        block.destination = bitmap.GetPtr();
        block.destinationRect = CRect(30, 20, 90, 70);
        ASSERT_EQ(filter->Apply(block), 0) << depth;
        int changed = 0;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x) {
                const bool same = std::equal(bitmap->Row(y) + bytes * x, bitmap->Row(y) + bytes * (x + 1),
                                             before->Row(y) + bytes * x);
                // PtInRect leaves out the right and bottom edges, so columns 30 to 89 and rows 20
                // to 69 may change and the pixels around them must stay identical.
                if (block.destinationRect.PtInRect(CPoint(x, y)))
                    changed += same ? 0 : 1;
                else
                    ASSERT_TRUE(same) << "pixel (" << x << ", " << y << ") at " << depth << " bits";
            }
        // More than half of the rectangle's 3000 pixels must differ, so a filter that drew nothing
        // would not pass.
        EXPECT_GT(changed, 60 * 50 / 2) << depth;
    }
}

} // namespace
