#include "src/imaging/BitmapFill.h"
#include "tests/src/imaging/BitmapTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::string Text(const CRect& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

TEST(BitmapFill, FillsTouchExactlyTheirRectangle)
{
    LtUserMemBitmapPtr bitmap = BitmapTest::Filled(6, 5, {0, 0, 0});
    const CRect rect(1, 2, 4, 9);
    EXPECT_EQ(FillRect24(bitmap, &rect, RGB(10, 20, 30)), 1);
    EXPECT_EQ(BitmapTest::FirstDifference(bitmap, [](int x, int y) {
                  return x >= 1 && x < 4 && y >= 2 ? "(30, 20, 10)" : "(0, 0, 0)";
              }),
              "");
    const CRect outside(10, 10, 20, 20);
    EXPECT_EQ(FillRect24(bitmap, &outside, RGB(1, 1, 1)), 1);
    EXPECT_EQ(bitmap->GetLockCount(), 0) << "every Lock has its Unlock";
    EXPECT_EQ(FillRect24(bitmap, nullptr, RGB(1, 2, 3)), 1);
    EXPECT_EQ(BitmapTest::FirstDifference(bitmap, [](int, int) { return "(3, 2, 1)"; }), "");
    EXPECT_EQ(FillRect32(bitmap, nullptr, 0), 0) << "wrong depth";
    LtUserMemBitmapPtr alpha = BitmapTest::Filled(2, 2, {0, 0, 0, 0});
    EXPECT_EQ(FillRect32(alpha, nullptr, 0x80010203u), 1);
    EXPECT_EQ(BitmapTest::Pixel(alpha, 1, 1), "(1, 2, 3, 128)");
}

TEST(BitmapFill, BlendsFollowTheAlphaOfTheColour)
{
    LtUserMemBitmapPtr white = BitmapTest::Filled(2, 2, {255, 255, 255});
    BlendFillRect24(white, CRect(0, 0, 2, 2), 0x00000000u);
    EXPECT_EQ(BitmapTest::Pixel(white, 0, 0), "(255, 255, 255)");
    BlendFillRect24(white, CRect(0, 0, 1, 2), 0x80000000u);
    EXPECT_EQ(BitmapTest::Pixel(white, 0, 1), "(127, 127, 127)");
    EXPECT_EQ(BitmapTest::Pixel(white, 1, 1), "(255, 255, 255)");
    LtUserMemBitmapPtr alpha = BitmapTest::Filled(1, 1, {255, 255, 255, 40});
    BlendFillRect32(alpha, CRect(0, 0, 1, 1), 0xFF0000FFu);
    EXPECT_EQ(BitmapTest::Pixel(alpha, 0, 0), "(0, 0, 255, 40)");
}

TEST(BitmapFill, FramePaintsFourStripsInTwoColours)
{
    LtUserMemBitmapPtr bitmap = BitmapTest::Filled(12, 12, {0, 0, 0});
    FillRectFrame24(CRect(0, 0, 10, 10), CSize(1, 1), RGB(1, 1, 1), RGB(2, 2, 2), CRect(0, 0, 12, 12), bitmap);
    EXPECT_EQ(BitmapTest::FirstDifference(bitmap, [](int x, int y) {
                  if (x >= 10 || y >= 10)
                      return "(0, 0, 0)";
                  if (y == 0 || (x == 0 && y <= 8))
                      return "(1, 1, 1)";
                  if (y == 9 || x == 9)
                      return "(2, 2, 2)";
                  return "(0, 0, 0)";
              }),
              "");
    LtUserMemBitmapPtr clipped = BitmapTest::Filled(10, 10, {0, 0, 0});
    FillFrameSides24(CRect(0, 0, 10, 10), 2, 1, 3, 1, RGB(1, 1, 1), RGB(2, 2, 2), CRect(0, 0, 5, 10), clipped);
    EXPECT_EQ(BitmapTest::Pixel(clipped, 9, 5), "(0, 0, 0)") << "right strip lies outside the clip";
    EXPECT_EQ(BitmapTest::Pixel(clipped, 1, 5), "(1, 1, 1)");
    EXPECT_EQ(BitmapTest::Pixel(clipped, 2, 5), "(0, 0, 0)");
    EXPECT_EQ(BitmapTest::Pixel(clipped, 4, 9), "(2, 2, 2)");
}

TEST(BitmapFill, AlphaExtents)
{
    LtUserMemBitmapPtr bitmap = BitmapTest::Filled(9, 10, {0, 0, 0, 0});
    CRect rect;
    GetAlphaBounds32(bitmap, rect);
    EXPECT_EQ(Text(rect), "(0, 0, 0, 0)");
    EXPECT_TRUE(IsFullyTransparent32(bitmap));
    bitmap->GetScanLine(7)[3 * 4 + 3] = 1;
    GetAlphaBounds32(bitmap, rect);
    EXPECT_EQ(Text(rect), "(3, 7, 4, 8)");
    bitmap->GetScanLine(2)[5 * 4 + 3] = 9;
    bitmap->GetScanLine(5)[0 * 4 + 3] = 9;
    GetAlphaRows32(bitmap, rect);
    EXPECT_EQ(Text(rect), "(0, 2, 9, 8)");
    GetAlphaColumns32(bitmap, rect);
    EXPECT_EQ(Text(rect), "(0, 0, 6, 10)");
    EXPECT_FALSE(IsFullyTransparent32(bitmap));
    EXPECT_FALSE(IsFullyOpaque32(bitmap));
    EXPECT_FALSE(IsFullyTransparent32(nullptr));
    EXPECT_TRUE(IsFullyTransparent32(BitmapTest::Filled(2, 2, {9, 9, 9}))) << "other depths count as transparent";
    SetAlpha32(bitmap, nullptr, 255);
    EXPECT_TRUE(IsFullyOpaque32(bitmap));
}

TEST(BitmapFill, ColourAndAlphaReplacement)
{
    LtUserMemBitmapPtr bitmap = BitmapTest::Make(3, 1, 32, [](int x, int, BYTE* p) {
        p[0] = 30;
        p[1] = 20;
        p[2] = 10;
        p[3] = static_cast<BYTE>(x * 100);
    });
    EXPECT_EQ(ReplaceColour32(bitmap, nullptr, RGB(10, 20, 30), RGB(1, 2, 3)), 1);
    EXPECT_EQ(BitmapTest::Pixel(bitmap, 2, 0), "(3, 2, 1, 200)") << "alpha kept";
    EXPECT_EQ(ReplaceAlphaValue32(bitmap, nullptr, 100, 0x11223344u), 1);
    EXPECT_EQ(BitmapTest::Pixel(bitmap, 1, 0), "(68, 51, 34, 17)");
    EXPECT_EQ(FlattenTranslucent32(bitmap, nullptr, 0x000000AAu), 1);
    EXPECT_EQ(BitmapTest::Pixel(bitmap, 0, 0), "(170, 0, 0, 255)");
    EXPECT_EQ(GreyVisiblePixels32(bitmap), 1);
}

TEST(BitmapFill, GradientsRunAcrossTheRectangleAsPassed)
{
    LtUserMemBitmapPtr bitmap = BitmapTest::Filled(1, 4, {0, 0, 0});
    EXPECT_EQ(FillGradientVertical24(bitmap, CRect(0, 0, 1, 4), 0xFF000000u, 0xFFFFFFFFu), 1);
    EXPECT_EQ(BitmapTest::Pixel(bitmap, 0, 0), "(0, 0, 0)");
    EXPECT_GT(bitmap->GetScanLine(3)[0], bitmap->GetScanLine(2)[0]);
    EXPECT_LT(bitmap->GetScanLine(3)[0], 255) << "the last row sits 3/4 of the way";
    LtUserMemBitmapPtr horizontal = BitmapTest::Filled(4, 2, {0, 0, 0});
    EXPECT_EQ(FillGradientHorizontal24(horizontal, CRect(-4, 0, 4, 2), 0xFF000000u, 0xFF0000FFu), 1);
    EXPECT_EQ(BitmapTest::Pixel(horizontal, 0, 0), "(0, 0, 0)") << "starts at the clipped edge";
    EXPECT_EQ(BitmapTest::Pixel(horizontal, 3, 1), BitmapTest::Pixel(horizontal, 3, 0));
    EXPECT_EQ(FillGradientVertical24(horizontal, CRect(10, 10, 12, 12), 0, 0), 0);

    LtUserMemBitmapPtr transparent = BitmapTest::Filled(1, 3, {0, 0, 0, 0});
    EXPECT_EQ(FillGradientVertical32(transparent, CRect(0, 0, 1, 3), 0xFF0000FFu, 0x800000FFu), 1);
    EXPECT_EQ(BitmapTest::Pixel(transparent, 0, 0), "(0, 0, 255, 255)");
    EXPECT_EQ(transparent->GetScanLine(2)[2], 255);
    EXPECT_LT(transparent->GetScanLine(2)[3], 255);
    EXPECT_GT(transparent->GetScanLine(2)[3], 128);
}

TEST(BitmapFill, ShadedRowsOutsideTheRectangleAreLeftAlone)
{
    LtUserMemBitmapPtr bitmap = BitmapTest::Filled(2, 6, {0, 0, 0});
    const std::vector<COLORREF> colours = {RGB(100, 100, 100), RGB(50, 50, 50)};
    EXPECT_EQ(FillRowsShaded24(bitmap, CRect(0, 2, 2, 4), 0, 6, 10, colours), 1);
    EXPECT_EQ(BitmapTest::Pixel(bitmap, 0, 1), "(0, 0, 0)");
    EXPECT_EQ(BitmapTest::Pixel(bitmap, 1, 2), "(110, 110, 110)");
    EXPECT_EQ(BitmapTest::Pixel(bitmap, 1, 3), "(60, 60, 60)");
    EXPECT_EQ(BitmapTest::Pixel(bitmap, 0, 4), "(0, 0, 0)");
    EXPECT_EQ(FillRowsShaded24(bitmap, CRect(0, 0, 2, 3), 0, 3, 0, colours), 0);
}

TEST(BitmapFill, NearestPaletteEntry)
{
    LtUserMemBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(CSize(2, 1), 8, 1, 1));
    EXPECT_EQ(FillRect8Nearest(&bitmap, nullptr, RGB(101, 100, 100)), 1);
    EXPECT_EQ(bitmap.GetScanLine(0)[1], 100) << "grey palette entry with the nearest sum";
    EXPECT_EQ(FillRect8(&bitmap, nullptr, 7), 1);
    EXPECT_EQ(bitmap.GetScanLine(0)[0], 7);
}

} // namespace
