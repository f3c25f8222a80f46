// The grey conversion: its integer formula on photo-like pixels, alpha, the rectangle, the
// depth it refuses and an abort after a row.
#include "DrawEngineTestSupport.h"
#include "FilterFixtures.h"
#include "outside/raster/CGrayscaleFilter.h"

#include <gtest/gtest.h>

using namespace DrawEngineTest;
using namespace FilterTest;

namespace {

// Each product is shifted down before the sum, so three fractions are lost separately. White gives
// 27 + 150 + 75 = 252, where a single shift of the whole sum would give 254.
int Grey(const BYTE* p) { return std::min(255, ((p[0] * 28) >> 8) + ((p[1] * 151) >> 8) + ((p[2] * 76) >> 8)); }

} // namespace

TEST(CGrayscaleFilterTest, WhiteAndRedAndEveryPixelOfAPhotoFollowTheIntegerFormula)
{
    struct Case {
        DWORD pixel; // red in the low byte, alpha in the top one
        int grey;
    };
    // Pure red gives (255 * 76) >> 8 = 75, which holds only if red is the byte with weight 76. The
    // alpha of 0x7F must come through unchanged.
    for (const Case& c : {Case{0x00FFFFFF, 252}, Case{0x7F0000FF, 75}, Case{0xFF000000, 0}}) {
        auto bitmap = Blank(3, 2, 32, c.pixel);
        FilterParamBlock block;
        block.destination = bitmap.GetPtr();
        EXPECT_EQ(CGrayscaleFilter().Apply(block), 0);
        EXPECT_EQ(FirstDifference(*bitmap, [&](int, int, int channel) {
                      return channel == 3 ? int(c.pixel >> 24) : c.grey;
                  }),
                  "");
    }
    for (auto source : {PhotoCrop(60, 40, "Bush-dog.jpg", true), Gradient(50, 30)}) {
        // The filter works in place, so the expected values need a copy taken beforehand.
        const Kernel::CPtr<CMemoryBitmap> before = source->Clone();
        FilterParamBlock block;
        block.destination = source.GetPtr();
        block.destinationRect = CRect(5, 4, 41, 27);
        ASSERT_EQ(CGrayscaleFilter().Apply(block), 0);
        EXPECT_EQ(FirstDifference(*source, [&](int x, int y, int channel) {
                      const BYTE* p = before->Row(y) + 4 * x;
                      // Column 41 and row 27 are already outside, since the rectangle's right and
                      // bottom are exclusive.
                      const bool inside = x >= 5 && x < 41 && y >= 4 && y < 27;
                      return inside && channel < 3 ? Grey(p) : p[channel];
                  }),
                  "");
        // An empty clip rectangle and one covering the whole bitmap are both accepted as the state
        // before the call.
        EXPECT_TRUE(source->GetClipRect().IsRectEmpty() || source->GetClipRect() == CRect(0, 0, source->Width(), source->Height()))
            << "the clip rectangle is put back";
    }
}

TEST(CGrayscaleFilterTest, RefusesOtherDepthsAndStopsAfterTheRowOfAnAbort)
{
    auto wide = Blank(4, 4, 24, 0x00336699);
    const std::vector<BYTE> before = PixelBytes(*wide);
    FilterParamBlock block;
    block.destination = wide.GetPtr();
    EXPECT_EQ(CGrayscaleFilter().Apply(block), -4);
    EXPECT_EQ(PixelBytes(*wide), before);

    auto photo = PhotoCrop(20, 10);
    const Kernel::CPtr<CMemoryBitmap> original = photo->Clone();
    block.destination = photo.GetPtr();
    // The question comes after each row: false after row 0, true after row 1. Rows 0 and 1 are
    // therefore grey and the rest untouched.
    block.abort = AbortAfter{1}.Callback();
    EXPECT_EQ(CGrayscaleFilter().Apply(block), -1);
    EXPECT_EQ(FirstDifference(*photo, [&](int x, int y, int channel) {
                  const BYTE* p = original->Row(y) + 4 * x;
                  return y < 2 && channel < 3 ? Grey(p) : p[channel];
              }),
              "")
        << "two rows done: the abort answers true at the second question";

    // A filter switched off still reports success. The abort is cleared first, so nothing but the
    // switch decides the result.
    CGrayscaleFilter off;
    off.SetOff(TRUE);
    block.abort = nullptr;
    EXPECT_EQ(off.Apply(block), 0);
}
