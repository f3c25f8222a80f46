/*
 * Checks what the kernel bitmap base works out from the few values a subclass reports: pixel
 * addresses, line step and padding, clipping, transparency and whether the geometry fits together.
 * BufferBitmap returns exactly the numbers it was given, including impossible ones, so the base
 * alone has to reject them. The tests compare address differences, never absolute addresses.
 */
#include "outside/kernel/BaseBitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A kernel bitmap over a buffer the test fills.
class BufferBitmap : public Kernel::CBaseBitmap {
public:
    // Negative sizes are clamped for the allocation only; the accessors still report them. The
    // extra byte keeps the buffer non-empty, so a case with a bad size is not mistaken for one
    // with null pixels.
    BufferBitmap(int width, int height, int bitsPerPixel, int bytesPerLine, int origin = Kernel::kOriginTopLeft)
        : m_width(width), m_height(height), m_bpp(bitsPerPixel), m_stride(bytesPerLine), m_origin(origin),
          m_pixels(static_cast<std::size_t>(std::max(bytesPerLine, 0)) * std::max(height, 0) + 1, 0)
    {
    }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    int GetBitsPerPixel() const override { return m_bpp; }
    int GetColourOrder() const override { return Kernel::kColourOrderBGR; }
    int GetBitmapOrigin() const override { return m_origin; }
    int GetBytesPerScanline() const override { return m_stride; }
    using Kernel::CBaseBitmap::GetBits;
    BYTE* GetBits() override { return m_null ? nullptr : m_pixels.data(); }
    const BYTE* GetBits() const override { return m_null ? nullptr : m_pixels.data(); }

    // Makes both GetBits overrides return null, to test missing pixels apart from bad geometry.
    bool m_null = false;

private:
    int m_width, m_height, m_bpp, m_stride, m_origin;
    std::vector<BYTE> m_pixels;
};

TEST(BaseBitmap, PixelAddressFollowsTheOrigin)
{
    BufferBitmap topDown(3, 4, 24, 12);
    BufferBitmap bottomUp(3, 4, 24, 12, Kernel::kOriginBottomLeft);
    // One 12-byte line down and two 3-byte pixels across.
    EXPECT_EQ(topDown.GetBits(POINT{2, 1}) - topDown.GetBits(), 12 + 6);
    // Stored bottom line first, row 1 of 4 is the line at index 4 - 1 - 1 = 2.
    EXPECT_EQ(bottomUp.GetBits(POINT{2, 1}) - bottomUp.GetBits(), 2 * 12 + 6);
    EXPECT_EQ(topDown.GetRowByteInc(), 12);
    // The step to the row below is negative here because that row lies earlier in memory.
    EXPECT_EQ(bottomUp.GetRowByteInc(), -12);
    // Three 24-bit pixels use 9 of the 12 bytes.
    EXPECT_EQ(topDown.GetScanlinePadding(), 3);
    // One step past each of the four edges; width and height themselves are already outside.
    for (POINT outside : {POINT{-1, 0}, POINT{0, -1}, POINT{3, 0}, POINT{0, 4}})
        EXPECT_EQ(topDown.GetBits(outside), nullptr) << outside.x << "," << outside.y;
}

TEST(BaseBitmap, ClipRectStaysInsideTheBitmap)
{
    BufferBitmap bitmap(10, 8, 32, 40);
    EXPECT_EQ(bitmap.GetEffectiveBBox(), CRect(0, 0, 10, 8));
    // SetClipRect returns the rectangle it replaces, which is empty at first, and stores the new
    // one cut to the bitmap.
    EXPECT_EQ(bitmap.SetClipRect(CRect(-5, 2, 4, 20)), CRect());
    EXPECT_EQ(bitmap.GetClipRect(), CRect(0, 2, 4, 8));
    EXPECT_EQ(bitmap.GetEffectiveBBox(), CRect(0, 2, 4, 8));
    // This rectangle misses the bitmap, so the stored clip becomes empty. An empty clip means no
    // clipping, so the effective box is the whole bitmap again.
    EXPECT_EQ(bitmap.SetClipRect(CRect(20, 20, 30, 30)), CRect(0, 2, 4, 8));
    EXPECT_TRUE(bitmap.GetClipRect().IsRectEmpty());
    EXPECT_EQ(bitmap.GetEffectiveBBox(), CRect(0, 0, 10, 8));
}

TEST(BaseBitmap, TransparentOnlyWhenA32BitPixelIsNotOpaque)
{
    BufferBitmap opaque(2, 2, 32, 8);
    // Alpha is the fourth byte of each pixel, so offsets 3, 7, 11 and 15 cover all four pixels.
    for (int i = 3; i < 16; i += 4)
        opaque.GetBits()[i] = 255;
    EXPECT_FALSE(opaque.IsTransparent());
    // The alpha of pixel (1, 1): second line at 8, second pixel's last byte at 7. A single pixel
    // just below 255 is enough.
    opaque.GetBits()[8 + 7] = 254;
    EXPECT_TRUE(opaque.IsTransparent());
    BufferBitmap rgb(2, 2, 24, 8);
    EXPECT_FALSE(rgb.IsTransparent());
    EXPECT_TRUE(rgb.IsOpaque());
}

TEST(BaseBitmap, InconsistentGeometryHasNoPixels)
{
    // A line must hold its pixels: 4 at 24 bits need 12 bytes, so a stride of 11 fails. A depth of
    // 12 fails although 8 bytes would hold the 6 needed, and a width of 70000 fails although its
    // stride matches.
    struct Case {
        int width, height, bpp, stride;
        bool null;
        bool consistent;
    } cases[] = {
        {4, 4, 24, 12, false, true}, {4, 4, 8, 4, false, true},   {4, 4, 24, 11, false, false},
        {4, 4, 16, 8, false, true},  {4, 4, 64, 32, false, true},  {4, 4, 12, 8, false, false},
        {4, 4, 64, 31, false, false}, {0, 4, 24, 12, false, false}, {4, -1, 24, 12, false, false},
        {4, 4, 32, 16, true, false}, {70000, 1, 8, 70000, false, false},
    };
    for (const Case& c : cases) {
        BufferBitmap bitmap(c.width, c.height, c.bpp, c.stride);
        bitmap.m_null = c.null;
        EXPECT_EQ(bitmap.HasConsistentPixels() != FALSE, c.consistent) << c.width << "x" << c.height << "x" << c.bpp;
        // The size counts whole lines with any padding, such as 12 * 4 = 48 for the first case,
        // and is 0 for inconsistent geometry.
        EXPECT_EQ(bitmap.GetImageSize(), c.consistent ? static_cast<std::size_t>(c.stride) * c.height : 0u);
        if (!c.consistent) {
            EXPECT_EQ(bitmap.GetBits(POINT{0, 0}), nullptr);
        }
    }
}

} // namespace
