// Blemish removal: the patch the search finds against an exhaustive search written here, ties
// broken by nearness, pixels outside the spot untouched, reruns without a search, a spot at the
// left edge and the depths it refuses.
#include "DrawEngineTestSupport.h"
#include "FilterFixtures.h"
#include "src/drawengine/CBlemishRemovalFilter.h"
#include "src/drawengine/CBlemishRemovalParams.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>

using namespace DrawEngineTest;
using namespace FilterTest;

namespace {

// Keeps the filter alive beside its result, because the patch found, the completed spots and the
// search count are read from it after Apply.
struct Repair {
    std::unique_ptr<CBlemishRemovalFilter> filter;
    int result;
};

// Repairs the bitmap in place, so callers that compare with the original pass a clone. The cast
// relies on CBlemishRemovalParams creating a CBlemishRemovalFilter; the unique_ptr takes ownership
// of it.
Repair Repaired(Kernel::CBaseBitmap* bitmap, const std::vector<BlemishSpot>& spots)
{
    CBlemishRemovalParams params;
    params.m_spots = spots;
    Repair repair{std::unique_ptr<CBlemishRemovalFilter>(static_cast<CBlemishRemovalFilter*>(params.CreateFilter())), 0};
    FilterParamBlock block;
    block.destination = bitmap;
    repair.result = repair.filter->Apply(block);
    return repair;
}

// The whole quarter-block distance, no early exit.
double Distance(const Kernel::CBaseBitmap& bitmap, const CRect& a, const CRect& b)
{
    // Compares the top-left quarter only, rounded up: a 9 x 9 square is judged by 5 x 5 pixels.
    // The fourth byte of a pixel is left out, and the step of 4 needs a 32-bit bitmap. The sums
    // are whole numbers, so a double holds them exactly and ties can be tested with ==.
    double sum = 0;
    for (int j = 0; j < (a.Height() + 1) / 2; ++j)
        for (int i = 0; i < (a.Width() + 1) / 2; ++i)
            for (int c = 0; c < 3; ++c) {
                const int d = bitmap.Row(a.top + j)[4 * (a.left + i) + c] - bitmap.Row(b.top + j)[4 * (b.left + i) + c];
                sum += d * d;
            }
    return sum;
}

// Tries top-left corners at even coordinates only. The strict bounds leave out squares that touch
// the right or bottom edge: at width 40 and square width 7, x ends at 32. If no candidate fits,
// the result is an empty rectangle.
CRect Exhaustive(const Kernel::CBaseBitmap& bitmap, const CRect& target)
{
    const int w = target.Width(), h = target.Height();
    double best = DBL_MAX, bestGap = DBL_MAX;
    CRect found;
    for (int y = 0; y + h < bitmap.Height(); y += 2)
        for (int x = 0; x + w < bitmap.Width(); x += 2) {
            const CRect candidate(x, y, x + w, y + h);
            // Right and bottom are exclusive, so a candidate whose right equals the target's left
            // merely touches it and stays in the running.
            if (candidate.right > target.left && candidate.left < target.right && candidate.bottom > target.top &&
                candidate.top < target.bottom)
                continue;
            const double d = Distance(bitmap, target, candidate);
            const double gap = std::hypot(double(candidate.CenterPoint().x - target.CenterPoint().x),
                                          double(candidate.CenterPoint().y - target.CenterPoint().y));
            // Both comparisons are strict, so among candidates equal in distance and gap the first
            // in row order is kept.
            if (d < best || (d == best && gap < bestGap)) {
                best = d;
                bestGap = gap;
                found = candidate;
            }
        }
    return found;
}

} // namespace

TEST(CBlemishRemovalFilterTest, FindsTheExhaustiveSearchsPatchAndTouchesOnlyTheSpot)
{
    struct Case {
        const char* photo;
        int x, y, radius;
    };
    for (const Case& c : {Case{"Bush-dog.jpg", 30, 22, 4}, Case{"dsc_09827.jpg", 50, 10, 6}, Case{"DSCN0614_small.jpg", 12, 35, 3}}) {
        const auto photo = PhotoCrop(72, 48, c.photo, true);
        const Kernel::CPtr<CMemoryBitmap> bitmap = photo->Clone();
        // A source of -1, -1 makes the filter search; the centre it finds then replaces those
        // values in the spot that GetSpot returns.
        const Repair repair = Repaired(bitmap.GetPtr(), {BlemishSpot{c.x, c.y, c.radius, -1, -1}});
        ASSERT_EQ(repair.result, 0);
        const CRect square = CBlemishRemovalFilter::SpotSquare(c.x, c.y, c.radius);
        const CRect expected = Exhaustive(*photo, square);
        EXPECT_EQ(repair.filter->GetLastFoundPatch(), expected) << c.photo;
        BlemishSpot spot;
        ASSERT_TRUE(repair.filter->GetSpot(0, spot));
        EXPECT_EQ(CPoint(spot.sourceX, spot.sourceY), expected.CenterPoint());
        EXPECT_FALSE(repair.filter->GetSpot(1, spot));
        // Inside the square the bitmap is compared with itself and so cannot differ; only a change
        // outside it is reported. The inequality that follows shows that something inside did
        // change.
        EXPECT_EQ(FirstDifference(*bitmap, [&](int x, int y, int ch) {
                      const int was = photo->Row(y)[4 * x + ch];
                      return square.PtInRect(CPoint(x, y)) ? bitmap->Row(y)[4 * x + ch] : was;
                  }),
                  "");
        EXPECT_NE(PixelBytes(*bitmap), PixelBytes(*photo));
        EXPECT_EQ(repair.filter->GetSearchCount(), 1);

        // Again from the original with the source found: the same pixels and no search.
        const Kernel::CPtr<CMemoryBitmap> again = photo->Clone();
        // GetSpots hands over the spots with their sources filled in, which is why this run counts
        // no search.
        const Repair rerun = Repaired(again.GetPtr(), repair.filter->GetSpots());
        EXPECT_EQ(PixelBytes(*again), PixelBytes(*bitmap));
        EXPECT_EQ(rerun.filter->GetSearchCount(), 0);
    }
}

TEST(CBlemishRemovalFilterTest, AtEqualDistanceTheNearerCentreWins)
{
    // On a flat photo every candidate is at distance 0: the nearest one not overlapping the
    // spot's square, the first of them in row order.
    const auto flat = Blank(40, 30, 32, 0xFF405060);
    const Repair repair = Repaired(flat.GetPtr(), {BlemishSpot{20, 15, 3, -1, -1}});
    ASSERT_EQ(repair.result, 0);
    EXPECT_EQ(repair.filter->GetLastFoundPatch(), Exhaustive(*flat, CBlemishRemovalFilter::SpotSquare(20, 15, 3)));
    // The spot's square is (17, 12, 24, 19) with its centre at (20, 15). The candidate at x 10 has
    // its centre at 13 and the one at x 24 at 27, both 7 away. Above and below, the even rows
    // allow no gap under 8.
    EXPECT_EQ(repair.filter->GetLastFoundPatch(), CRect(10, 12, 17, 19)) << "left of it: as near as the right one, found first";
}

TEST(CBlemishRemovalFilterTest, ASpotAtTheLeftEdgeIsRepairedAndOtherDepthsAreRefused)
{
    // At the left edge the square is cut to the photo for the search and the repair.
    const auto photo = PhotoCrop(64, 40, "Bush-dog.jpg");
    const Kernel::CPtr<CMemoryBitmap> bitmap = photo->Clone();
    const Repair repair = Repaired(bitmap.GetPtr(), {BlemishSpot{1, 20, 4, -1, -1}});
    ASSERT_EQ(repair.result, 0);
    BlemishSpot spot;
    ASSERT_TRUE(repair.filter->GetSpot(0, spot));
    // Uncut, the square would run from 1 - 4 = -3 to 1 + 4 + 1 = 6 across and from 16 to 25 down.
    // Cut at 0 it is 6 wide and 9 high, and the patch must have that same size.
    const CRect inside(0, 16, 6, 25);
    EXPECT_EQ(repair.filter->GetLastFoundPatch().Size(), inside.Size());
    EXPECT_EQ(CPoint(spot.sourceX, spot.sourceY), repair.filter->GetLastFoundPatch().CenterPoint());
    EXPECT_NE(PixelBytes(*bitmap), PixelBytes(*photo));
    EXPECT_EQ(FirstDifference(*bitmap, [&](int x, int y, int c) {
                  return inside.PtInRect(CPoint(x, y)) ? bitmap->Row(y)[4 * x + c] : photo->Row(y)[4 * x + c];
              }),
              "");

    // A refusal has to come before any write: the result is -4 and the pixels stay as they were.
    for (int depth : {24, 8}) {
        auto other = Blank(30, 30, depth, 0x00808080);
        const std::vector<BYTE> before = PixelBytes(*other);
        EXPECT_EQ(Repaired(other.GetPtr(), {BlemishSpot{10, 10, 3, -1, -1}}).result, -4) << depth;
        EXPECT_EQ(PixelBytes(*other), before);
    }
}
