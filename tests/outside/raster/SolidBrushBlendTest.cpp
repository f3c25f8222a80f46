// The solid brush blend: the weight of each pixel from tip, mask and opacity, the clip
// rectangles that align them, and what it refuses.
#include "RasterTestBitmap.h"
#include "outside/kernel/PixelMath.h"
#include "outside/raster/SolidBrushBlend.h"

#include <gtest/gtest.h>

using RasterTest::BufferBitmap;

namespace {

// Sets each byte of each pixel from value(x, y, c), c counting from byte 0, which is blue in the
// default colour order. value is a plain function pointer, so a lambda passed here can't capture
// anything. The result is cut to a byte, so patterns must stay within 0..255 to be read back as
// written.
BufferBitmap Filled(int width, int height, int bitsPerPixel, int (*value)(int x, int y, int c))
{
    BufferBitmap bitmap(width, height, bitsPerPixel);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < bitsPerPixel / 8; ++c)
                bitmap.At(x, y)[c] = BYTE(value(x, y, c));
    return bitmap;
}

} // namespace

TEST(SolidBrushBlendTest, WeighsTipByMaskAndOpacityInsideTheClips)
{
    // A transparent target takes the colour at alpha W = div255(div255(tip x mask) x opacity),
    // only inside its clip, read from the tip's clip.
    BufferBitmap target = Filled(12, 10, 32, [](int, int, int) { return 0; });
    // Runs from 0 to 40 * 5 + 7 * 5 = 235, so no value wraps and a shift by one column or row
    // shows up as a different weight.
    const BufferBitmap tip = Filled(6, 6, 8, [](int x, int y, int) { return 40 * x + 7 * y; });
    const BufferBitmap mask = Filled(4, 3, 8, [](int x, int y, int) { return 255 - 50 * x - 20 * y; });
    // The target's clip, the tip's clip and the whole mask are each 4 x 3, so their pixels pair
    // one to one.
    target.SetClipRect(CRect(5, 4, 9, 7));
    BufferBitmap& tipClip = const_cast<BufferBitmap&>(tip);
    tipClip.SetClipRect(CRect(1, 2, 5, 5));
    ASSERT_TRUE(BlendSolidBrush(&target, &tip, 0x00102030, 200, &mask, BlendMode::kNormal, FALSE));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            const BYTE* pixel = target.At(x, y);
            const bool inside = x >= 5 && x < 9 && y >= 4 && y < 7;
            // Target (5, 4) meets tip (1, 2) and mask (0, 0), hence the offsets. There the tip is
            // 54 and the mask 255, which leaves 54, and opacity 200 brings it to 42.
            const int w = inside ? Div255(Div255(tip.At(x - 4, y - 2)[0] * mask.At(x - 5, y - 4)[0]) * 200) : 0;
            EXPECT_EQ(pixel[3], w) << x << ", " << y;
            if (w > 0) {
                // The colour is a COLORREF with red in its low byte, so 0x10 is blue and lands in
                // byte 0 of a BGR pixel.
                EXPECT_EQ(pixel[0], 0x10);
                EXPECT_EQ(pixel[1], 0x20);
                EXPECT_EQ(pixel[2], 0x30);
            }
        }
}

TEST(SolidBrushBlendTest, RefusesWhatItCannotBlend)
{
    const BufferBitmap tip = Filled(4, 4, 8, [](int, int, int) { return 255; });
    const BufferBitmap wideTip = Filled(4, 4, 32, [](int, int, int) { return 255; });
    const BufferBitmap smallMask = Filled(2, 2, 8, [](int, int, int) { return 255; });
    struct Case {
        const char* what;
        int bitsPerPixel;
        const Kernel::CBaseBitmap* tip;
        const Kernel::CBaseBitmap* mask;
        int mode;
    };
    // Each row departs in one respect from a 32-bit target with an 8-bit tip, no mask and mode 0,
    // so a failure points at one check.
    const Case cases[] = {
        {"a 24-bit target", 24, &tip, nullptr, 0},
        {"a 32-bit tip", 32, &wideTip, nullptr, 0},
        {"a mask of another size", 32, &tip, &smallMask, 0},
        {"a blend mode not yet made", 32, &tip, nullptr, 3},
        {"no tip", 32, nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        BufferBitmap target = Filled(4, 4, c.bitsPerPixel, [](int, int, int) { return 9; });
        // Copied before the call, so that a refusal that has already written part of the target is
        // caught too.
        const std::vector<BYTE> before = target.Pixels();
        EXPECT_FALSE(BlendSolidBrush(&target, c.tip, 0xFFFFFF, 255, c.mask, c.mode, FALSE)) << c.what;
        EXPECT_EQ(target.Pixels(), before) << c.what;
    }
}
