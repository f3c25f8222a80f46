// Find all edges: flat channels, a step, every output against a Sobel worked out here in double
// precision with the edge repeated, the inversion, an abort after the first row and the depths.
#include "DrawEngineTestSupport.h"
#include "FilterFixtures.h"
#include "src/drawengine/CFindAllEdgesFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace DrawEngineTest;
using namespace FilterTest;

namespace {

// The Sobel magnitude of byte channel at (x, y) of the unchanged bitmap, rounded half up.
int Sobel(const Kernel::CBaseBitmap& bitmap, int x, int y, int channel)
{
    // One byte per channel is assumed, so the pixel stride is the depth divided by eight: 4 for
    // the photos, 1 for the 8-bit step.
    const int bytes = bitmap.GetBitsPerPixel() / 8;
    // Coordinates are clamped before the read, so the neighbour of column 0 at x - 1 is column 0
    // again. That is the repeated edge the filter is held to.
    const auto at = [&](int i, int j) {
        i = std::clamp(i, 0, bitmap.Width() - 1);
        j = std::clamp(j, 0, bitmap.Height() - 1);
        return double(bitmap.Row(j)[i * bytes + channel]);
    };
    // Left minus right with weights 1, 2, 1. The sign is of no account, because gx and gy are only
    // squared.
    const double gx = (at(x - 1, y - 1) + 2 * at(x - 1, y) + at(x - 1, y + 1)) -
                      (at(x + 1, y - 1) + 2 * at(x + 1, y) + at(x + 1, y + 1));
    const double gy = (at(x - 1, y + 1) + 2 * at(x, y + 1) + at(x + 1, y + 1)) -
                      (at(x - 1, y - 1) + 2 * at(x, y - 1) + at(x + 1, y - 1));
    // A magnitude can pass 255 by far: a full step gives 1020, which is cut to 255.
    return std::min(255, int(std::floor(std::sqrt(gx * gx + gy * gy) + 0.5)));
}

} // namespace

TEST(CFindAllEdgesFilterTest, FlatChannelsAndAStep)
{
    // Equal neighbours cancel out, so a flat channel has magnitude 0: plain output is 0 and
    // inverted output 255. Alpha must stay 0x7F either way.
    for (BOOL invert : {FALSE, TRUE}) {
        auto flat = Blank(6, 5, 32, 0x7F336699);
        FilterParamBlock block;
        block.destination = flat.GetPtr();
        ASSERT_EQ(CFindAllEdgesFilter(invert).Apply(block), 0);
        EXPECT_EQ(FirstDifference(*flat, [&](int, int, int c) { return c == 3 ? 0x7F : (invert ? 255 : 0); }), "");
    }
    // A vertical step from 0 to 255 between columns 2 and 3: gx = 1020 there, so 255.
    auto step = Blank(6, 3, 8, 0);
    Paint(*step, [](int x, int, BYTE* p) { *p = x >= 3 ? 255 : 0; });
    FilterParamBlock block;
    block.destination = step.GetPtr();
    ASSERT_EQ(CFindAllEdgesFilter(FALSE).Apply(block), 0);
    // Columns 2 and 3 each see 0 on one side and 255 on the other, 4 * 255 = 1020. Column 5 stays
    // 0 only because the border repeats instead of reading as black.
    EXPECT_EQ(FirstDifference(*step, [](int x, int, int) { return x == 2 || x == 3 ? 255 : 0; }), "");
}

TEST(CFindAllEdgesFilterTest, EveryOutputIsTheSobelMagnitudeOfTheUnchangedPhoto)
{
    for (auto source : {PhotoCrop(48, 36, "Bush-dog.jpg", true), PhotoCrop(40, 30, "DSCN0614_small.jpg"), Gradient(33, 21)})
        for (BOOL invert : {FALSE, TRUE}) {
            // The source is cloned twice, once as the reference and once to be filtered in place,
            // so the second round starts from the same pixels as the first.
            const Kernel::CPtr<CMemoryBitmap> before = source->Clone();
            const Kernel::CPtr<CMemoryBitmap> bitmap = source->Clone();
            // The margins differ on all four sides, so swapped sides would show. Right and bottom
            // are exclusive, as in PtInRect: at 48 x 36 the area is columns 3 to 43 and rows 2 to
            // 32.
            const CRect area(3, 2, bitmap->Width() - 4, bitmap->Height() - 3);
            FilterParamBlock block;
            block.destination = bitmap.GetPtr();
            block.destinationRect = area;
            ASSERT_EQ(CFindAllEdgesFilter(invert).Apply(block), 0);
            EXPECT_EQ(FirstDifference(*bitmap, [&](int x, int y, int c) {
                          const int was = before->Row(y)[4 * x + c];
                          if (c == 3 || !area.PtInRect(CPoint(x, y)))
                              return was;
                          // The reference reads neighbours from the whole bitmap, so the rectangle
                          // limits what is written and not what is read.
                          const int edge = Sobel(*before, x, y, c);
                          return invert ? 255 - edge : edge;
                      }),
                      "")
                << (invert ? "inverted" : "plain");
        }
}

TEST(CFindAllEdgesFilterTest, AnAbortAfterTheFirstRowKeepsThatRowAndStillInverts)
{
    const auto photo = PhotoCrop(20, 12);
    const Kernel::CPtr<CMemoryBitmap> bitmap = photo->Clone();
    FilterParamBlock block;
    block.destination = bitmap.GetPtr();
    // With a count of 0 the callback answers true the first time it is asked, which is after the
    // first row of channel 0.
    block.abort = AbortAfter{0}.Callback();
    ASSERT_EQ(CFindAllEdgesFilter(TRUE).Apply(block), -1);
    EXPECT_EQ(FirstDifference(*bitmap, [&](int x, int y, int c) {
                  const int was = photo->Row(y)[4 * x + c];
                  if (c == 3)
                      return was;
                  // Channel 0's first row has its edges; every other colour byte is only inverted.
                  return 255 - (c == 0 && y == 0 ? Sobel(*photo, x, y, 0) : was);
              }),
              "");

    // The block is used again with its abort cleared, so the refusal code -4 cannot be mistaken
    // for the abort's -1.
    for (int depth : {24, 16}) {
        auto other = Blank(4, 4, depth, 0x00808080);
        const std::vector<BYTE> before = PixelBytes(*other);
        block.destination = other.GetPtr();
        block.abort = nullptr;
        EXPECT_EQ(CFindAllEdgesFilter(TRUE).Apply(block), -4) << depth;
        EXPECT_EQ(PixelBytes(*other), before);
    }
    block.destination = nullptr;
    EXPECT_EQ(CFindAllEdgesFilter(FALSE).Apply(block), -2);
}
