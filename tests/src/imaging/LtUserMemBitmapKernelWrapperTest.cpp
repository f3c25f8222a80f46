/*
 * Checks both directions between LtUserMemBitmap and the counted kernel bitmap interface. One way,
 * CreateKernelBitmap hands out a wrapper over the bitmap's own pixels; the other way,
 * CreateFromBaseBitmap either shares the pixels of a kernel bitmap or copies them. The tests write
 * through one side and read through the other to tell sharing from copying. They also let go of
 * one side early to check who keeps the memory alive. A small buffer-backed kernel bitmap serves
 * as the source where size, stride, origin, order or palette must be chosen freely.
 */
#include "src/imaging/LtUserMemBitmapKernelWrapper.h"

#include "tests/src/imaging/BitmapTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A counted kernel bitmap over a buffer of its own, top-down or bottom-up, any order.
class BufferBitmap : public Kernel::CBaseBitmap {
public:
    // Nothing is checked here, so a test can build a bitmap whose stride is too short for its
    // width or which has no rows at all.
    BufferBitmap(int width, int height, int bpp, int stride, int origin = Kernel::kOriginTopLeft,
                 int order = Kernel::kColourOrderBGR)
        : m_width(width), m_height(height), m_bpp(bpp), m_stride(stride), m_origin(origin), m_order(order),
          m_pixels(static_cast<std::size_t>(stride) * height)
    {
        // Steps of 7 modulo 256 repeat only after 256 bytes, so in these small buffers every byte
        // is different and a wrong offset or stride is noticed.
        for (std::size_t i = 0; i < m_pixels.size(); ++i)
            m_pixels[i] = static_cast<BYTE>(i * 7 + 3);
    }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    int GetBitsPerPixel() const override { return m_bpp; }
    int GetColourOrder() const override { return m_order; }
    int GetBitmapOrigin() const override { return m_origin; }
    int GetBytesPerScanline() const override { return m_stride; }
    using Kernel::CBaseBitmap::GetBits;
    // The using-declaration above keeps the other GetBits overloads of the base class visible,
    // which these overrides would otherwise hide.
    BYTE* GetBits() override { return m_pixels.data(); }
    const BYTE* GetBits() const override { return m_pixels.data(); }
    // An empty vector may still return a pointer, so the absence of a palette is reported as null
    // explicitly.
    const DWORD* GetPalette() const override { return m_palette.empty() ? nullptr : m_palette.data(); }
    int GetPaletteCount() const override { return static_cast<int>(m_palette.size()); }

    // Public so that a test can fill it after construction; both palette getters read it at the
    // time of the call.
    std::vector<DWORD> m_palette;

private:
    int m_width, m_height, m_bpp, m_stride, m_origin, m_order;
    std::vector<BYTE> m_pixels;
};

TEST(LtUserMemBitmapKernelWrapper, SharesThePixelsOfTheBitmap)
{
    LtUserMemBitmapPtr bitmap = BitmapTest::Numbered(5, 3, 32);
    Kernel::CPtr<Kernel::CBaseBitmap> kernel = bitmap->CreateKernelBitmap();
    ASSERT_TRUE(kernel);
    EXPECT_EQ(kernel->Width(), 5);
    EXPECT_EQ(kernel->Height(), 3);
    EXPECT_EQ(kernel->GetBitsPerPixel(), 32);
    EXPECT_EQ(kernel->GetBytesPerScanline(), bitmap->GetBytesPerLine());
    EXPECT_EQ(kernel->GetBitmapOrigin(), Kernel::kOriginTopLeft);
    BYTE* pixel = kernel->GetBits(POINT{4, 2});
    ASSERT_NE(pixel, nullptr);
    // Writes through the wrapper; the bitmap must show the new blue beside its own 2 * 10 + 1 =
    // 21, 7 and 255.
    pixel[0] = 200;
    EXPECT_EQ(BitmapTest::Pixel(bitmap, 4, 2), "(200, 21, 7, 255)");
    // The wrapper keeps the bitmap alive.
    bitmap = nullptr;
    EXPECT_EQ(kernel->GetBits(POINT{4, 2})[0], 200);
}

TEST(LtUserMemBitmapKernelWrapper, BottomUpBitmapsReportTheirOrigin)
{
    LtUserMemBitmapPtr bitmap(new LtUserMemBitmap);
    ASSERT_TRUE(bitmap->Create(CSize(2, 3), 24, 1, Imaging::kBottomLeft));
    bitmap->GetScanLine(0)[0] = 9; // memory row 0 is the bottom row
    Kernel::CPtr<Kernel::CBaseBitmap> kernel = bitmap->CreateKernelBitmap();
    ASSERT_TRUE(kernel);
    EXPECT_EQ(kernel->GetBitmapOrigin(), Kernel::kOriginBottomLeft);
    // The point counts rows from the top of the picture. In a bottom-up bitmap of 3 rows, y = 2 is
    // therefore memory row 0, where the 9 was stored.
    EXPECT_EQ(kernel->GetBits(POINT{0, 2})[0], 9);
}

TEST(LtUserMemBitmapKernelWrapper, NoWrapperForAnInvalidBitmap)
{
    LtUserMemBitmapPtr empty(new LtUserMemBitmap);
    EXPECT_FALSE(empty->CreateKernelBitmap());
}

// A bitmap on the stack has a reference count of 0. If the wrapper took and dropped a reference in
// the usual way, the count would return to 0 and the object would be deleted while still in scope.
TEST(LtUserMemBitmapKernelWrapper, AnUncountedBitmapIsNotDeletedByTheWrapper)
{
    LtUserMemBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(CSize(2, 2), 24, 1, 1));
    {
        Kernel::CPtr<Kernel::CBaseBitmap> kernel = bitmap.CreateKernelBitmap();
        ASSERT_TRUE(kernel);
    }
    EXPECT_EQ(bitmap.GetWidth(), 2);
    EXPECT_EQ(bitmap.GetRefCount(), 0);
}

TEST(LtUserMemBitmapKernelWrapper, KnownTransparencyIsAnsweredWithoutLookingAtPixels)
{
    LtUserMemBitmapPtr opaque = BitmapTest::Filled(3, 3, {1, 2, 3, 255});
    Kernel::CPtr<Kernel::CBaseBitmap> kernel = opaque->CreateKernelBitmap();
    // The cast relies on CreateKernelBitmap returning this wrapper type behind the base pointer;
    // SetTransparent is reached through it.
    auto* wrapper = static_cast<LtUserMemBitmapKernelWrapper*>(kernel.GetPtr());
    EXPECT_FALSE(wrapper->IsTransparent());
    wrapper->SetTransparent(TRUE);
    EXPECT_TRUE(wrapper->IsTransparent());
    // Makes pixel (1, 1) fully clear, so pixels and answer now disagree: a FALSE after this can
    // come only from the value that was set.
    opaque->GetScanLine(1)[7] = 0;
    wrapper->SetTransparent(FALSE);
    EXPECT_FALSE(wrapper->IsTransparent());

    LtUserMemBitmapPtr seeThrough = BitmapTest::Filled(3, 3, {1, 2, 3, 10});
    // No answer was set on this wrapper, so alpha 10 has to be found in the pixels.
    EXPECT_TRUE(seeThrough->CreateKernelBitmap()->IsTransparent());
}

TEST(LtUserMemBitmapFromBaseBitmap, WrappingSharesAndCopyingDoesNot)
{
    for (BOOL wrap : {TRUE, FALSE}) {
        // 3 pixels of 3 bytes need 9 bytes, and the stride is 12. Offset 12 + 6 is thus the last
        // pixel of row 1, which is reached correctly only if the stride is respected.
        Kernel::CPtr<BufferBitmap> source(new BufferBitmap(3, 2, 24, 12));
        LtUserMemBitmapPtr bitmap(new LtUserMemBitmap);
        ASSERT_TRUE(bitmap->CreateFromBaseBitmap(source, wrap)) << wrap;
        EXPECT_EQ(bitmap->GetWidth(), 3);
        EXPECT_EQ(bitmap->GetHeight(), 2);
        EXPECT_EQ(bitmap->GetBitsPerPixel(), 24);
        EXPECT_EQ(bitmap->GetColourOrder(), 1);
        EXPECT_EQ(bitmap->GetViewPerspective(), Imaging::kTopLeft);
        EXPECT_EQ(BitmapTest::Bytes(bitmap->GetScanLine(1) + 6, 3),
                  BitmapTest::Bytes(source->GetBits() + 12 + 6, 3));
        // Flipping all bits always changes the byte, so both sides are equal afterwards only if
        // they are the same memory.
        source->GetBits()[12 + 6] ^= 0xFF;
        const bool shared = bitmap->GetScanLine(1)[6] == source->GetBits()[12 + 6];
        EXPECT_EQ(shared, wrap != FALSE) << wrap;
        // A wrapped counted source is held while the bitmap uses it.
        source = nullptr;
        EXPECT_TRUE(bitmap->IsValid());
    }
}

TEST(LtUserMemBitmapFromBaseBitmap, TakesOriginOrderAndPalette)
{
    // This source lives on the stack and is not counted, and it is copied, so the bitmap does not
    // depend on its lifetime.
    BufferBitmap source(4, 2, 8, 4, Kernel::kOriginBottomLeft, Kernel::kColourOrderRGB);
    source.m_palette = {0x010203, 0x040506};
    LtUserMemBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateFromBaseBitmap(&source, FALSE));
    EXPECT_EQ(bitmap.GetViewPerspective(), Imaging::kBottomLeft);
    EXPECT_EQ(bitmap.GetColourOrder(), 0);
    ASSERT_EQ(bitmap.GetColourCount(), 2);
    EXPECT_EQ(bitmap.GetPalette()[1], 0x040506u);
}

TEST(LtUserMemBitmapFromBaseBitmap, RefusesBitmapsWithoutReadablePixels)
{
    // Each row breaks one rule: a stride of 8 where 9 bytes are needed, no width, 16 bits a pixel,
    // and no height.
    struct Case {
        int width, height, bpp, stride;
    } cases[] = {{3, 2, 24, 8}, {0, 2, 24, 12}, {3, 2, 16, 8}, {3, 0, 32, 12}};
    for (const Case& c : cases) {
        BufferBitmap source(c.width, c.height, c.bpp, c.stride);
        LtUserMemBitmap bitmap;
        // Starts from a valid bitmap to show that a refused source leaves it invalid and does not
        // keep the old picture.
        ASSERT_TRUE(bitmap.Create(CSize(2, 2), 24, 1, 1));
        EXPECT_FALSE(bitmap.CreateFromBaseBitmap(&source, TRUE)) << c.width << "x" << c.height << "x" << c.bpp;
        EXPECT_FALSE(bitmap.IsValid());
    }
    LtUserMemBitmap bitmap;
    EXPECT_FALSE(bitmap.CreateFromBaseBitmap(nullptr, FALSE));
}

// Source and target use the same pixels here. Releasing the old pixels before the new ones are
// shared or copied would leave the bitmap reading freed memory.
TEST(LtUserMemBitmapFromBaseBitmap, FromItsOwnWrapperKeepsThePixels)
{
    LtUserMemBitmapPtr bitmap = BitmapTest::Numbered(4, 4, 24);
    Kernel::CPtr<Kernel::CBaseBitmap> kernel = bitmap->CreateKernelBitmap();
    for (BOOL wrap : {TRUE, FALSE}) {
        ASSERT_TRUE(bitmap->CreateFromBaseBitmap(kernel, wrap));
        EXPECT_EQ(BitmapTest::Pixel(bitmap, 3, 2), "(31, 21, 7)");
    }
}

} // namespace
