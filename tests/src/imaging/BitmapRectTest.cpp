#include "src/imaging/BitmapRect.h"
#include "tests/src/imaging/BitmapTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::string Text(const CRect& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

TEST(BitmapRect, ClipPairMovesThePartnerByWhatWasCut)
{
    LtUserMemBitmapPtr source = BitmapTest::Make(20, 20, 24), destination = BitmapTest::Make(50, 50, 24);
    CRect from(-5, -5, 10, 10), to(0, 0, 15, 15);
    ClipRectPair(source, from, destination, to);
    EXPECT_EQ(Text(from), "(0, 0, 10, 10)");
    EXPECT_EQ(Text(to), "(5, 5, 15, 15)");
    CRect wide(10, 10, 30, 25), partner(0, 0, 20, 15);
    ClipRectPair(source, wide, destination, partner);
    EXPECT_EQ(Text(wide), "(10, 10, 20, 20)");
    EXPECT_EQ(Text(partner), "(0, 0, 10, 10)");
    CRect inverted(5, 5, 2, 2);
    ClipRectToBitmap(source, inverted);
    EXPECT_EQ(Text(inverted), "(5, 5, 2, 2)");
    EXPECT_FALSE(IsRectInsideBitmap(source, inverted));
    EXPECT_FALSE(IsRectInsideBitmap(source, CRect(0, 0, 21, 1)));
    EXPECT_TRUE(IsRectInsideBitmap(source, CRect(0, 0, 20, 20)));
}

TEST(BitmapRect, FitKeepsTheAspectRatioInTheFrame)
{
    struct Case {
        CRect content, frame;
        BOOL enlarge;
        const char* expected;
    } cases[] = {
        {CRect(0, 0, 400, 300), CRect(0, 0, 200, 200), FALSE, "(0, 25, 200, 175)"},
        {CRect(0, 0, 400, 300), CRect(0, 0, 100, 300), FALSE, "(0, 112, 100, 187)"},
        {CRect(0, 0, 100, 50), CRect(0, 0, 400, 400), TRUE, "(0, 100, 400, 300)"},
        {CRect(0, 0, 100, 50), CRect(0, 0, 400, 400), FALSE, "(150, 175, 250, 225)"},
        {CRect(0, 0, 0, 50), CRect(0, 0, 400, 400), FALSE, "(0, 0, 0, 0)"},
        {CRect(0, 0, 1000, 500), CRect(0, 0, 150, 150), FALSE, "(0, 37, 150, 112)"},
    };
    for (const Case& c : cases) {
        CRect result;
        EXPECT_EQ(Text(FitRectInRect(result, c.content, c.frame, c.enlarge)), c.expected);
        EXPECT_EQ(Text(FitRectInRect(c.content, c.frame, c.enlarge)), c.expected);
    }
}

TEST(BitmapRect, ColourArithmetic)
{
    EXPECT_EQ(AddColoursSaturated(0x80808080u, 0x90909090u), 0xFFFFFFFFu);
    EXPECT_EQ(ScaleColour(0x00FF8001u, 0.5f), 0x00804001u) << "halves round up";
    EXPECT_EQ(LerpColour(0x00000000u, 0x00000005u, 0.5f), 0x00000002u) << "2.5 rounds to even";
    EXPECT_EQ(LerpColour(0x00000000u, 0x00000007u, 0.5f), 0x00000004u);
    EXPECT_EQ(LerpColour(0x000000FFu, 0x00000000u, -1.0f), 0x000000FFu) << "saturates instead of wrapping";
    EXPECT_EQ(LerpColour(0x00000010u, 0x00000000u, 2.0f), 0x00000000u);
    EXPECT_EQ(ScaleColour(0x00000010u, -1.0f), 0x00000000u);
    const COLORREF grey = RGB(100, 100, 100);
    EXPECT_EQ(AdjustColourLuminance(grey, 20), RGB(120, 120, 120));
    EXPECT_EQ(AdjustColourLuminance(grey, -500), RGB(0, 0, 0));
    EXPECT_EQ(SetColourSaturation(grey, 0), grey);
}

TEST(BitmapRect, PixelReadsStayInsideTheBitmap)
{
    LtUserMemBitmapPtr bitmap = BitmapTest::Numbered(3, 2, 24);
    COLORREF colour = 0x12345678;
    EXPECT_EQ(GetPixel24(bitmap, CPoint(3, 0), colour), 0);
    EXPECT_EQ(colour, 0x12345678u);
    EXPECT_EQ(GetPixel24(bitmap, CPoint(2, 1), colour), 1);
    EXPECT_EQ(colour, RGB(7, 11, 21));
    LtUserMemBitmapPtr alpha = BitmapTest::Filled(1, 1, {1, 2, 3, 4});
    DWORD value = 0;
    EXPECT_EQ(GetPixel32(alpha, CPoint(0, 0), value), 1);
    EXPECT_EQ(value, 0x04010203u);
    EXPECT_EQ(ReadPixel32(alpha, CPoint(0, 0)), 0x04030201u);
    EXPECT_EQ(GetPixel32(bitmap, CPoint(0, 0), value), 0) << "wrong depth";
}

TEST(BitmapRect, CopiesClipAndKeepDepthRules)
{
    LtUserMemBitmapPtr source = BitmapTest::Numbered(4, 4, 24);
    LtUserMemBitmapPtr destination = BitmapTest::Filled(4, 4, {0, 0, 0});
    CopyBitmapRect(destination, CRect(1, 1, 5, 5), source, CRect(0, 0, 4, 4));
    EXPECT_EQ(BitmapTest::FirstDifference(destination, [&](int x, int y) {
                  return x >= 1 && y >= 1 ? BitmapTest::Pixel(source, x - 1, y - 1) : std::string("(0, 0, 0)");
              }),
              "");
    LtUserMemBitmapPtr wide = BitmapTest::Filled(4, 4, {9, 9, 9, 9});
    CopyBitmapRect(wide, CRect(0, 0, 4, 4), source, CRect(0, 0, 4, 4));
    EXPECT_EQ(BitmapTest::Pixel(wide, 0, 0), "(9, 9, 9, 9)") << "24 to 32 bits is not copied";

    CopyRect24To32(wide, CRect(0, 0, 2, 2), source, CRect(2, 2, 4, 4));
    EXPECT_EQ(BitmapTest::Pixel(wide, 1, 1), "(31, 31, 7, 255)");
    LtUserMemBitmapPtr sprite = BitmapTest::Make(2, 1, 32, [](int x, int, BYTE* p) {
        p[0] = 5;
        p[3] = x == 0 ? 0 : 200;
    });
    CopyVisiblePixels32(wide, CRect(2, 0, 4, 1), sprite, CRect(0, 0, 2, 1));
    EXPECT_EQ(BitmapTest::Pixel(wide, 2, 0), "(9, 9, 9, 9)");
    EXPECT_EQ(BitmapTest::Pixel(wide, 3, 0), "(5, 0, 0, 200)");
}

} // namespace
