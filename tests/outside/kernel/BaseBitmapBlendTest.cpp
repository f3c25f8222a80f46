/*
 * Draws small bitmaps onto a device canvas with BlendToDevice and compares the canvas with a
 * formula for its pixels. PatternBitmap supplies geometry and pixels through the virtual accessors
 * of the kernel bitmap, and its colours encode the coordinates, so a shifted, mirrored or badly
 * scaled copy shows up as a wrong colour. Pattern states the same colours as the device reports
 * them. The formulas also name the background around the drawn part, which catches drawing outside
 * the target.
 */
#include "outside/kernel/BaseBitmap.h"
#include "platform/gdi/Gdi.h"
#include "tests/support/DeviceCanvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// A top-down BGR(A) kernel bitmap whose pixel (x, y) starts as (blue x * 40, green y * 40, red 200).
class PatternBitmap : public Kernel::CBaseBitmap {
public:
    // The pixel buffer must be ready before the body runs, because the body writes through
    // GetBits. Virtual calls made there reach the overrides of this class.
    PatternBitmap(int width, int height, int bitsPerPixel, int order = Kernel::kColourOrderBGR)
        : m_width(width), m_height(height), m_bpp(bitsPerPixel), m_order(order),
          m_pixels(static_cast<std::size_t>(width) * height * (bitsPerPixel / 8))
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                BYTE* p = GetBits(POINT{x, y});
                // The product fits a byte only up to coordinate 6 (240). At 7 it would be 280 and
                // wrap to 24, so larger patterns need a smaller factor.
                p[0] = static_cast<BYTE>(x * 40);
                p[1] = static_cast<BYTE>(y * 40);
                p[2] = 200;
                // Full alpha makes the 32-bit pattern land unchanged, so both depths can share one
                // expected result.
                if (bitsPerPixel == 32)
                    p[3] = 255;
            }
    }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    int GetBitsPerPixel() const override { return m_bpp; }
    int GetColourOrder() const override { return m_order; }
    int GetBitmapOrigin() const override { return Kernel::kOriginTopLeft; }
    // Lines are packed without padding: three 24-bit pixels take 9 bytes, not the 12 of a
    // DWORD-aligned line.
    int GetBytesPerScanline() const override { return m_width * (m_bpp / 8); }
    using Kernel::CBaseBitmap::GetBits;
    // Without the using-declaration above, these two overrides would hide the base overload that
    // takes a POINT.
    BYTE* GetBits() override { return m_pixels.data(); }
    const BYTE* GetBits() const override { return m_pixels.data(); }

private:
    int m_width, m_height, m_bpp, m_order;
    std::vector<BYTE> m_pixels;
};

using Canvas = TestSupport::DeviceCanvas;

constexpr COLORREF kBackground = RGB(10, 10, 10);

// The source pixel as a COLORREF. Blue comes first in memory but last in RGB, so (1, 2) is stored
// as 40, 80, 200 and reads RGB(200, 80, 40).
COLORREF Pattern(int x, int y) { return RGB(200, y * 40, x * 40); }

TEST(BaseBitmapBlend, OpaqueBitmapsLandExactlyOnTheirRectangle)
{
    for (int bpp : {24, 32}) {
        PatternBitmap bitmap(4, 3, bpp);
        Canvas canvas(8, 6, kBackground);
        // The part from (1, 1) of 2 x 2 lands at (3, 2).
        ASSERT_TRUE(bitmap.BlendToDevice(canvas.dc, 3, 2, 2, 2, 1, 1));
        // Canvas (3, 2) shows source (1, 1), hence x - 2 and y - 1. The right and bottom edges of
        // the target are exclusive.
        EXPECT_EQ(canvas.FirstDifference([](int x, int y) {
            return x >= 3 && x < 5 && y >= 2 && y < 4 ? Pattern(x - 2, y - 1) : kBackground;
        }),
                  "")
            << bpp;
    }
}

TEST(BaseBitmapBlend, AShownSizeStretchesThePartAndItsPlaceInsideTheBitmap)
{
    PatternBitmap bitmap(3, 2, 32);
    Canvas canvas(10, 6, kBackground);
    // The part from (1, 0) of 3 x 2 reaches past the bitmap's right edge: its two columns inside
    // land doubled at (2, 1), where the whole part would be 6 x 4.
    const CSize shown(6, 4);
    // Both scales are 2, from 6 / 3 and 4 / 2. Canvas columns 2 and 3 show source column 1,
    // columns 4 and 5 show column 2, and columns 6 and 7 stay background because source column 3
    // does not exist.
    ASSERT_TRUE(bitmap.BlendToDevice(canvas.dc, 2, 1, 3, 2, 1, 0, 255, FALSE, &shown));
    EXPECT_EQ(canvas.FirstDifference([](int x, int y) {
        return x >= 2 && x < 6 && y >= 1 && y < 5 ? Pattern(1 + (x - 2) / 2, (y - 1) / 2) : kBackground;
    }),
              "");
}

TEST(BaseBitmapBlend, RgbOrderIsSwappedToTheDevice)
{
    PatternBitmap bitmap(2, 2, 24, Kernel::kColourOrderRGB);
    Canvas canvas(2, 2, kBackground);
    ASSERT_TRUE(bitmap.BlendToDevice(canvas.dc, 0, 0, 2, 2, 0, 0));
    // In this order the first byte is red, so the x gradient appears in red and the constant 200
    // in blue.
    EXPECT_EQ(canvas.FirstDifference([](int x, int y) { return RGB(x * 40, y * 40, 200); }), "");
}

TEST(BaseBitmapBlend, StraightAlphaAndConstantAlphaComposite)
{
    // Over white, straight alpha 128 leaves 255 * 127 / 255 = 127 in green and blue, while red
    // stays 255. The premultiplied case stores red as 128 already, and 128 + 127 gives the same
    // 255.
    struct Case {
        BYTE pixelAlpha;
        BYTE constantAlpha;
        BOOL premultiplied;
        BYTE colour; // red of the source pixel, over a white device
        COLORREF expected;
    } cases[] = {
        {128, 255, FALSE, 255, RGB(255, 127, 127)}, // half-covered red over white
        {0, 255, FALSE, 255, RGB(255, 255, 255)},   // invisible
        {255, 128, FALSE, 255, RGB(255, 127, 127)}, // opaque at half strength
        {128, 255, TRUE, 128, RGB(255, 127, 127)},  // already multiplied
    };
    for (const Case& c : cases) {
        PatternBitmap bitmap(1, 1, 32);
        BYTE* p = bitmap.GetBits(POINT{0, 0});
        // Replaces the pattern colour, since the pixel at (0, 0) would otherwise keep red 200 and
        // full alpha.
        p[0] = 0;
        p[1] = 0;
        p[2] = c.colour;
        p[3] = c.pixelAlpha;
        Canvas canvas(1, 1, RGB(255, 255, 255));
        ASSERT_TRUE(bitmap.BlendToDevice(canvas.dc, 0, 0, 1, 1, 0, 0, c.constantAlpha, c.premultiplied));
        EXPECT_EQ(canvas.FirstDifference([&](int, int) { return c.expected; }, 2), "")
            << int(c.pixelAlpha) << " " << int(c.constantAlpha) << " " << c.premultiplied;
    }
}

TEST(BaseBitmapBlend, SourceOutsideTheBitmapIsLeftOut)
{
    PatternBitmap bitmap(3, 3, 24);
    Canvas canvas(6, 6, kBackground);
    // Asked for (-1, -1) to (4, 4): only the bitmap's own 3 x 3 is drawn, one pixel in.
    ASSERT_TRUE(bitmap.BlendToDevice(canvas.dc, 0, 0, 5, 5, -1, -1));
    // Source (-1, -1) belongs at canvas (0, 0), so source (0, 0) lands at (1, 1). The missing row
    // and column leave the background showing and do not pull the bitmap into the corner.
    EXPECT_EQ(canvas.FirstDifference([](int x, int y) {
        return x >= 1 && x < 4 && y >= 1 && y < 4 ? Pattern(x - 1, y - 1) : kBackground;
    }),
              "");
    // A part that misses the bitmap entirely still counts as success, unlike the null device
    // context and the zero width that follow.
    EXPECT_TRUE(bitmap.BlendToDevice(canvas.dc, 0, 0, 2, 2, 10, 10));
    EXPECT_FALSE(bitmap.BlendToDevice(nullptr, 0, 0, 2, 2, 0, 0));
    EXPECT_FALSE(bitmap.BlendToDevice(canvas.dc, 0, 0, 0, 2, 0, 0));
}

} // namespace
