// Block transfers between memory contexts: copies, stretches, alpha blends and colour keys.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

// Encodes the position in red and green, so a pixel fetched from the wrong column or row shows up
// as a wrong colour: (1, 2) gives (50, 90, 200). Coordinates up to 3 reach 130 at most, well
// within a byte.
COLORREF ColourAt(int x, int y)
{
    return RGB(40 * x + 10, 40 * y + 10, 200);
}

// A 4 x 4 source whose every pixel has its own colour.
void PaintGradient(BitmapCanvas& canvas)
{
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            canvas.dc.SetPixel(x, y, ColourAt(x, y));
}

} // namespace

struct CopyCase {
    const char* name;
    WORD sourceDepth;
    WORD destinationDepth;
    // Varies for the source alone; the destination keeps BitmapCanvas's top-down default.
    bool sourceTopDown;
};

class BitBltCopy : public ::testing::TestWithParam<CopyCase> {};

// Moves a 3 x 3 block from (1, 0) to (2, 1) and compares the whole 6 x 6 destination, so that a
// stray write outside the block fails as surely as a wrong pixel inside it.
TEST_P(BitBltCopy, CopiesTheBlockAcrossDepthsAndRowOrders)
{
    const CopyCase& c = GetParam();
    BitmapCanvas source(4, 4, c.sourceDepth, c.sourceTopDown);
    PaintGradient(source);
    BitmapCanvas actual(6, 6, c.destinationDepth);
    ASSERT_TRUE(actual.dc.BitBlt(2, 1, 3, 3, &source.dc, 1, 0, SRCCOPY));

    // Needs the destination's depth as well: FirstDifference compares the text of the bytes, and
    // 32-bit pixels carry an alpha that 24-bit ones lack.
    BitmapCanvas expected(6, 6, c.destinationDepth);
    // Destination (4, 3), for example, must hold source pixel (3, 2), which is (130, 90, 200).
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            expected.dc.SetPixel(2 + x, 1 + y, ColourAt(1 + x, y));
    EXPECT_EQ(FirstDifference(actual, expected), "");
}

INSTANTIATE_TEST_SUITE_P(Depths, BitBltCopy,
                         ::testing::Values(CopyCase{"Same32", 32, 32, true}, CopyCase{"Same24", 24, 24, true},
                                           CopyCase{"From24To32", 24, 32, true}, CopyCase{"From32To24", 32, 24, false},
                                           CopyCase{"BottomUpSource", 32, 32, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BitBlt, RasterOperationsCombineSourceDestinationAndPattern)
{
    struct Case {
        DWORD rop;
        COLORREF expected;
    };
    // Chosen so that the operations give different results: for red, 0xF0 and 0x3C make 0x30 with
    // AND, 0xFC with OR and 0xCC with XOR.
    const COLORREF source = RGB(0xF0, 0x0F, 0x33), destination = RGB(0x3C, 0x3C, 0x55), brush = RGB(0x11, 0x22, 0x44);
    const Case cases[] = {
        {SRCCOPY, source},
        {SRCAND, RGB(0xF0 & 0x3C, 0x0F & 0x3C, 0x33 & 0x55)},
        {SRCPAINT, RGB(0xF0 | 0x3C, 0x0F | 0x3C, 0x33 | 0x55)},
        {SRCINVERT, RGB(0xF0 ^ 0x3C, 0x0F ^ 0x3C, 0x33 ^ 0x55)},
        {NOTSRCCOPY, RGB(0x0F, 0xF0, 0xCC)},
        {DSTINVERT, RGB(0xC3, 0xC3, 0xAA)},
        {PATCOPY, brush},
        {BLACKNESS, RGB(0, 0, 0)},
        {WHITENESS, RGB(255, 255, 255)},
    };
    // Each code gets fresh canvases, because a blit overwrites the destination colour that the
    // next case has to start from.
    for (const Case& c : cases) {
        BitmapCanvas from(1, 1), to(1, 1);
        from.dc.SetPixel(0, 0, source);
        to.dc.SetPixel(0, 0, destination);
        CBrush fill(brush);
        CBrush* previous = to.dc.SelectObject(&fill);
        EXPECT_TRUE(to.dc.BitBlt(0, 0, 1, 1, &from.dc, 0, 0, c.rop));
        EXPECT_EQ(to.dc.GetPixel(0, 0), c.expected) << std::hex << c.rop;
        // The brush is declared after the canvas and so destroyed before it; the context must let
        // go of it first.
        to.dc.SelectObject(previous);
    }
}

TEST(BitBlt, OverlappingCopyWithinOneBitmap)
{
    BitmapCanvas canvas(4, 4);
    PaintGradient(canvas);
    ASSERT_TRUE(canvas.dc.BitBlt(1, 1, 3, 3, &canvas.dc, 0, 0, SRCCOPY));
    // Source and destination share (1, 1) to (2, 2). Copying in place from the top left would
    // carry the colour of (0, 0) to (1, 1), then on to (2, 2) and (3, 3); the right result needs
    // the source as it was before the blit.
    EXPECT_EQ(canvas.dc.GetPixel(3, 3), ColourAt(2, 2));
    EXPECT_EQ(canvas.dc.GetPixel(1, 1), ColourAt(0, 0));
}

TEST(BitBlt, ViewportOriginMovesTheDestination)
{
    BitmapCanvas source(4, 4), canvas(6, 6);
    PaintGradient(source);
    // Destination (0, 0) now means device pixel (2, 2). The source position is read through the
    // source's own context, whose origin has not moved.
    canvas.dc.SetViewportOrg(2, 2);
    canvas.dc.BitBlt(0, 0, 1, 1, &source.dc, 3, 3, SRCCOPY);
    // GetPixel takes logical coordinates too: with the origin still moved, (2, 2) would read
    // device pixel (4, 4).
    canvas.dc.SetViewportOrg(0, 0);
    EXPECT_EQ(canvas.dc.GetPixel(2, 2), ColourAt(3, 3));
}

struct StretchCase {
    const char* name;
    // Negative for a mirrored copy.
    int width;
    int height;
    // Less than 4 stretches just the left part of the source; its height is fixed at 4.
    int sourceWidth;
};

class StretchBltNearest : public ::testing::TestWithParam<StretchCase> {};

TEST_P(StretchBltNearest, PicksTheNearestSourcePixel)
{
    const StretchCase& c = GetParam();
    BitmapCanvas source(4, 4);
    PaintGradient(source);
    BitmapCanvas actual(8, 8);
    // This mode takes whole source pixels without mixing them, which makes an exact comparison
    // possible.
    actual.dc.SetStretchBltMode(COLORONCOLOR);
    // A negative width extends to the left of the start, so the start moves right by as much: with
    // -8 it is 8, and the block covers columns 0 to 7.
    ASSERT_TRUE(actual.dc.StretchBlt(c.width < 0 ? -c.width : 0, 0, c.width, c.height, &source.dc, 0, 0, c.sourceWidth, 4, SRCCOPY));

    BitmapCanvas expected(8, 8);
    const int width = std::abs(c.width);
    for (int dy = 0; dy < c.height; ++dy) {
        for (int dx = 0; dx < width; ++dx) {
            // Takes the source column under the centre of the destination pixel, (dx + 1/2) *
            // sourceWidth / width, doubled to stay in integers. Shrinking 4 columns to 2 picks 1
            // and 3; widening 2 columns to 6 picks 0, 0, 0, 1, 1, 1.
            int sx = (2 * dx + 1) * c.sourceWidth / (2 * width);
            // Mirroring counts from the other end: at width -8, dx 0 first gives column 0 and then
            // 3, the right edge of the source.
            if (c.width < 0)
                sx = c.sourceWidth - 1 - sx;
            expected.dc.SetPixel(dx, dy, ColourAt(sx, (2 * dy + 1) * 4 / (2 * c.height)));
        }
    }
    EXPECT_EQ(FirstDifference(actual, expected), "");
}

INSTANTIATE_TEST_SUITE_P(Sizes, StretchBltNearest,
                         ::testing::Values(StretchCase{"Double", 8, 8, 4}, StretchCase{"Half", 2, 2, 4},
                                           StretchCase{"Mirrored", -8, 4, 4}, StretchCase{"WidenPart", 6, 4, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StretchBlt, HalftoneAveragesNeighbours)
{
    BitmapCanvas source(2, 1), canvas(1, 1);
    source.dc.SetPixel(0, 0, RGB(0, 0, 0));
    source.dc.SetPixel(1, 0, RGB(200, 200, 200));
    canvas.dc.SetStretchBltMode(HALFTONE);
    canvas.dc.StretchBlt(0, 0, 1, 1, &source.dc, 0, 0, 2, 1, SRCCOPY);
    // Averaging 0 and 200 gives 100, while picking a single pixel would give one of the two. The
    // margin allows for rounding.
    EXPECT_NEAR(GetRValue(canvas.dc.GetPixel(0, 0)), 100, 2);
}

// Per-pixel alpha takes a premultiplied source: result = source + destination * (1 - alpha).
TEST(AlphaBlend, PremultipliedSourceGivesTheBlendFormula)
{
    struct Case {
        // In memory order: blue, green, red, alpha.
        BYTE sourceBgra[4];
        BYTE destinationBgra[4];
        // Scales the whole source, its alpha included; 255 leaves it as it is.
        BYTE constant;
        BYTE format;
    };
    // The clear source must leave the destination alone and the opaque one must replace it. The
    // fourth case combines both alphas over a transparent destination; the last ignores the
    // source's own alpha and uses the constant.
    const Case cases[] = {
        {{0, 50, 100, 128}, {200, 200, 200, 255}, 255, AC_SRC_ALPHA},
        {{0, 0, 0, 0}, {10, 20, 30, 255}, 255, AC_SRC_ALPHA},
        {{255, 255, 255, 255}, {10, 20, 30, 255}, 255, AC_SRC_ALPHA},
        {{40, 80, 120, 160}, {90, 60, 30, 0}, 128, AC_SRC_ALPHA},
        {{0, 100, 200, 255}, {100, 100, 100, 255}, 128, 0},
    };
    for (const Case& c : cases) {
        BitmapCanvas from(1, 1), to(1, 1);
        // Written straight into the bits, since the COLORREF that SetPixel takes has no alpha.
        std::copy(c.sourceBgra, c.sourceBgra + 4, from.Pixel(0, 0));
        std::copy(c.destinationBgra, c.destinationBgra + 4, to.Pixel(0, 0));
        BLENDFUNCTION blend{AC_SRC_OVER, 0, c.constant, c.format};
        ASSERT_TRUE(to.dc.AlphaBlend(0, 0, 1, 1, &from.dc, 0, 0, 1, 1, blend));
        const double k = c.constant / 255.0;
        for (int channel = 0; channel < 4; ++channel) {
            double s = c.sourceBgra[channel], d = c.destinationBgra[channel];
            // Red in the first case: k is 1, so 100 + 200 * (1 - 128 / 255) = 199.6. Red in the
            // last: k is 0.502, so 200 * 0.502 + 100 * 0.498 = 150.2. Alpha goes through the same
            // formula as the colours.
            double expected = (c.format & AC_SRC_ALPHA) ? s * k + d * (1 - c.sourceBgra[3] * k / 255.0) : s * k + d * (1 - k);
            EXPECT_NEAR(to.Pixel(0, 0)[channel], expected, 1.0) << "channel " << channel << " of " << from.Bytes(0, 0)
                                                              << " over " << c.destinationBgra[0];
        }
    }
}

TEST(AlphaBlend, StretchesTheSource)
{
    BitmapCanvas from(1, 1), to(3, 3);
    BYTE white[4] = {255, 255, 255, 255};
    std::copy(white, white + 4, from.Pixel(0, 0));
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(to.dc.AlphaBlend(0, 0, 3, 3, &from.dc, 0, 0, 1, 1, blend));
    // The far corner is reached only if the single source pixel is spread over the full 3 x 3
    // block.
    EXPECT_EQ(to.Bytes(2, 2), "255,255,255,255");
}

TEST(TransparentBlt, SkipsTheKeyColour)
{
    // A 24-bit source has no alpha to skip by, so the match rests on the colour alone.
    BitmapCanvas source(2, 1, 24), canvas(2, 1);
    source.dc.SetPixel(0, 0, RGB(255, 0, 255));
    source.dc.SetPixel(1, 0, RGB(1, 2, 3));
    canvas.dc.FillSolidRect(0, 0, 2, 1, RGB(9, 9, 9));
    ASSERT_TRUE(canvas.dc.TransparentBlt(0, 0, 2, 1, &source.dc, 0, 0, 2, 1, RGB(255, 0, 255)));
    EXPECT_EQ(canvas.dc.GetPixel(0, 0), RGB(9, 9, 9));
    EXPECT_EQ(canvas.dc.GetPixel(1, 0), RGB(1, 2, 3));
}

TEST(Clipping, ARectangleStopsDrawingOutsideIt)
{
    BitmapCanvas canvas(10, 10), expected(10, 10);
    canvas.dc.IntersectClipRect(2, 3, 6, 8);
    CRect box;
    EXPECT_EQ(canvas.dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(2, 3, 6, 8));
    // Each of the three drawings covers the whole canvas and would leave ink outside the clip if
    // it ignored it. The green blit comes last and hides the others inside, so the expected
    // picture is a single green rectangle.
    canvas.dc.FillSolidRect(0, 0, 10, 10, RGB(255, 0, 0));
    canvas.dc.Ellipse(0, 0, 10, 10);
    BitmapCanvas source(10, 10);
    source.dc.FillSolidRect(0, 0, 10, 10, RGB(0, 255, 0));
    canvas.dc.BitBlt(0, 0, 10, 10, &source.dc, 0, 0, SRCCOPY);
    // This overload takes a size and not a far corner: 6 - 2 = 4 wide and 8 - 3 = 5 high.
    expected.dc.FillSolidRect(2, 3, 4, 5, RGB(0, 255, 0));
    EXPECT_EQ(FirstDifference(canvas, expected), "");

    // A null region removes the clip, and the box grows back to the whole bitmap.
    canvas.dc.SelectClipRgn(nullptr);
    EXPECT_EQ(canvas.dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(0, 0, 10, 10));
}

TEST(Clipping, SavedStateComesBack)
{
    BitmapCanvas canvas(10, 10);
    int saved = canvas.dc.SaveDC();
    // Cutting away the left half leaves a single rectangle, hence SIMPLEREGION.
    canvas.dc.ExcludeClipRect(0, 0, 5, 10);
    canvas.dc.SetTextColor(RGB(1, 2, 3));
    CRect box;
    EXPECT_EQ(canvas.dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(5, 0, 10, 10));
    EXPECT_TRUE(canvas.dc.RestoreDC(saved));
    EXPECT_EQ(canvas.dc.GetTextColor(), RGB(0, 0, 0));
    canvas.dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 10, 10));
    // Restoring used up the saved level, so the same number is refused a second time.
    EXPECT_FALSE(canvas.dc.RestoreDC(saved));
}

TEST(Shapes, RectangleOutlinesWithThePenAndFillsWithTheBrush)
{
    BitmapCanvas canvas(6, 6);
    canvas.dc.SelectStockObject(BLACK_PEN);
    canvas.dc.SelectStockObject(WHITE_BRUSH);
    // The right and bottom edges are exclusive: the outline runs along rows and columns 1 and 4,
    // the fill takes 2 and 3, and (5, 5) stays untouched.
    canvas.dc.Rectangle(1, 1, 5, 5);
    EXPECT_EQ(canvas.Bytes(1, 1), "0,0,0,255");
    EXPECT_EQ(canvas.Bytes(4, 4), "0,0,0,255");
    EXPECT_EQ(canvas.Bytes(2, 2), "255,255,255,255");
    EXPECT_EQ(canvas.Bytes(3, 3), "255,255,255,255");
    EXPECT_EQ(canvas.Bytes(5, 5), "0,0,0,0");
    EXPECT_EQ(canvas.Bytes(0, 0), "0,0,0,0");
}

TEST(Shapes, ABezierRunsThroughItsEndsAndItsMiddleAndXorTwiceErasesIt)
{
    // Halfway, the curve is at (P0 + 3 * P1 + 3 * P2 + P3) / 8: x = (60 + 20) / 8 = 10 and y = (60
    // + 60) / 8 = 15, the middle point checked below.
    const POINT points[] = {{0, 0}, {0, 20}, {20, 20}, {20, 0}};
    BitmapCanvas canvas(21, 21), untouched(21, 21);
    // XOR erases only over opaque pixels.
    canvas.dc.FillSolidRect(0, 0, 21, 21, RGB(0, 0, 0));
    untouched.dc.FillSolidRect(0, 0, 21, 21, RGB(0, 0, 0));
    canvas.dc.SelectStockObject(WHITE_PEN);
    // A curve takes a start point and three more for each segment, so three points are refused and
    // nothing may be drawn.
    EXPECT_FALSE(canvas.dc.PolyBezier(points, 3));
    EXPECT_EQ(FirstDifference(canvas, untouched), "");
    canvas.dc.SetROP2(R2_XORPEN);
    EXPECT_TRUE(canvas.dc.PolyBezier(points, 4));
    // The black points tell a curve from straight lines: a line through the control points would
    // cross (0, 20) and (10, 20), and one joining the ends would cross (10, 0).
    const struct {
        int x, y;
        COLORREF colour;
    } cases[] = {{0, 0, RGB(255, 255, 255)}, {20, 0, RGB(255, 255, 255)}, {10, 15, RGB(255, 255, 255)},
                 {10, 20, RGB(0, 0, 0)},     {10, 0, RGB(0, 0, 0)},       {0, 20, RGB(0, 0, 0)}};
    for (const auto& each : cases)
        EXPECT_EQ(canvas.dc.GetPixel(each.x, each.y), each.colour) << each.x << "," << each.y;
    EXPECT_TRUE(canvas.dc.PolyBezier(points, 4));
    EXPECT_EQ(FirstDifference(canvas, untouched), "");
}

TEST(Regions, CombineAndTest)
{
    CRgn a, b, result;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 5, 15, 15);
    // CombineRgn writes into a region that already exists, so result is first made as an empty
    // one.
    result.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(result.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
    CRect box;
    result.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(5, 5, 10, 10));
    // The union of two offset squares is no single rectangle.
    EXPECT_EQ(result.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(result.PtInRegion(12, 12));
    // Inside the bounding box of the union but in neither square.
    EXPECT_FALSE(result.PtInRegion(12, 2));
    result.OffsetRgn(100, 0);
    EXPECT_TRUE(result.PtInRegion(112, 12));
    // The slanted side runs along x + y = 10; (8, 8) lies on the filled side of it and (1, 1)
    // beyond it.
    POINT triangle[3] = {{0, 10}, {10, 0}, {10, 10}};
    CRgn corner;
    corner.CreatePolygonRgn(triangle, 3, WINDING);
    EXPECT_TRUE(corner.PtInRegion(8, 8));
    EXPECT_FALSE(corner.PtInRegion(1, 1));
}

TEST(PaletteBitmaps, MasksFillAndCopyThroughTheirPalette)
{
    CBitmap mask;
    // One plane of one bit a pixel gives a monochrome bitmap; copied to 32 bits, its pixels must
    // come out as full black or white with alpha 255.
    ASSERT_TRUE(mask.CreateBitmap(3, 2, 1, 1, nullptr));
    CDC maskDc;
    maskDc.CreateCompatibleDC(nullptr);
    CBitmap* previous = maskDc.SelectObject(&mask);
    CRect all(0, 0, 3, 2);
    maskDc.FillRect(&all, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))));
    // Blackens the middle column alone, leaving white on both sides to show a shifted copy.
    maskDc.FillRect(CRect(1, 0, 2, 2), CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    BitmapCanvas canvas(3, 2);
    canvas.dc.BitBlt(0, 0, 3, 2, &maskDc, 0, 0, SRCCOPY);
    EXPECT_EQ(canvas.Bytes(0, 1), "255,255,255,255");
    EXPECT_EQ(canvas.Bytes(1, 1), "0,0,0,255");
    EXPECT_EQ(canvas.Bytes(2, 0), "255,255,255,255");
    maskDc.SelectObject(previous);
}
