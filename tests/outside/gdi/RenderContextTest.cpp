// Render contexts over 32-bit bitmaps: fills and text with real alpha, under a world transform.
#include <gtest/gtest.h>

#include <cmath>

#include "outside/gdi/RenderContext.h"
#include "tests/platform/gdi/GdiTestSupport.h"

using namespace OrvelGDI;

namespace {

// The result points into the bitmap's own memory, so it is good only until the context makes a new
// bitmap. Clearing info first makes a failed GetObject return null.
const BYTE* Pixels(HBITMAP bitmap, BITMAP& info)
{
    info = BITMAP{};
    GetObject(bitmap, sizeof(info), &info);
    return static_cast<const BYTE*>(info.bmBits);
}

// The brush is given the addresses of its two neighbours. They are declared before it, so they are
// built earlier and destroyed later than the brush.
struct Paint {
    CFillSolid fill;
    CTransparencyFlat transparency;
    CGDIBrush brush;
    Paint(COLORREF colour, BYTE opacity) : fill(colour, CString()), transparency(opacity) { brush.Set(&fill, &transparency); }
};

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int RoundToInt(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

} // namespace

TEST(GDIFont, PointFontHoldsTheCellHeightInPixels)
{
    CGDIFont font;
    // Sizes are in tenths of a point at 96 pixels an inch: 90 is 9 points, and 9 * 96 / 72 = 12.
    // The larger size below works out the same way: 90000 tenths are 9000 points, or 12000 pixels.
    ASSERT_TRUE(font.CreatePointFont(90, CString(u"Arial")));
    EXPECT_EQ(font.GetLogFont().lfHeight, 12);
    EXPECT_EQ(font.GetLogFont().lfWeight, FW_NORMAL);
    EXPECT_EQ(CString(font.GetLogFont().lfFaceName), CString(u"Arial"));
    ASSERT_TRUE(font.CreatePointFont(120 * 750, CString(u"Arial")));
    EXPECT_EQ(font.GetLogFont().lfHeight, 12000);
    EXPECT_FALSE(font.CreatePointFont(-1, CString(u"Arial")));
}

TEST(AlphaBitmapRC, HalfTransparentFillReadsBackStraight)
{
    CAlphaBitmapRC context(1);
    ASSERT_TRUE(context.Create(4, 3, 32));
    Paint paint(RGB(200, 100, 50), 128);
    context.PushBrush(paint.brush);
    // The right edge is excluded, so columns 1 and 2 are filled while columns 0 and 3 keep an
    // alpha of 0.
    ASSERT_TRUE(context.FillRect(CRect(1, 0, 3, 3)));
    // Has to run before the pixels are read. The test then expects red near its full 200;
    // multiplied by the alpha it would be about 100.
    context.SetBitmapAlpha();
    BITMAP info;
    const BYTE* bits = Pixels(context.GetBitmap(), info);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(info.bmWidth, 4);
    // The second pixel of the top row. With colour order 1 the bytes run blue, green, red, alpha.
    const BYTE* inside = bits + 4 * 1;
    EXPECT_EQ(inside[3], 128);
    EXPECT_NEAR(inside[2], 200, 1);
    EXPECT_NEAR(inside[1], 100, 1);
    EXPECT_NEAR(inside[0], 50, 1);
    EXPECT_EQ(bits[3], 0) << "nothing drawn, no alpha";
    EXPECT_EQ(bits[4 * 3 + 3], 0);
}

TEST(BitmapRC, WithoutAlphaThePixelsAreOpaque)
{
    CBitmapRC context(0);
    ASSERT_TRUE(context.Create(2, 1, 32));
    Paint paint(RGB(200, 100, 50), 128);
    context.PushBrush(paint.brush);
    context.FillRect(CRect(0, 0, 1, 1));
    BITMAP info;
    const BYTE* bits = Pixels(context.GetBitmap(), info);
    // Colour order 0 puts red first; the colour is what the fill gives over black.
    EXPECT_NEAR(bits[0], 100, 1);
    // Blue is 50 * 128 / 255, about 25, as red above is 200 * 128 / 255, about 100. The second
    // pixel was never filled, yet its alpha at byte 7 is 255 as well.
    EXPECT_NEAR(bits[2], 25, 1);
    EXPECT_EQ(bits[3], 255);
    EXPECT_EQ(bits[7], 255);
    EXPECT_FALSE(context.Create(2, 1, 24));
}

TEST(RenderContext, BoundingBoxFollowsTheAlignment)
{
    CAlphaBitmapRC context;
    context.Create(1, 1, 32);
    CGDIFont font;
    font.CreatePointFont(150, CString(u"Arial"));
    context.PushFont(font);
    const CString text(u"Label");
    CRect box = context.GetTextBoundingBox(text, POINT{0, 0}, RC_ALIGN_LEFT | RC_ALIGN_TOP, 0);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_NEAR(box.Height(), 20, 1) << "the cell height of a 15-point font";
    CRect right = context.GetTextBoundingBox(text, POINT{100, 50}, RC_ALIGN_RIGHT | RC_ALIGN_BOTTOM, 0);
    EXPECT_EQ(right.right, 100);
    EXPECT_EQ(right.bottom, 50);
    // Alignment 20 starts the text at the point and centres it vertically, so a box 20 high has
    // its top near -10.
    CRect middle = context.GetTextBoundingBox(text, POINT{0, 0}, 20, 0);
    EXPECT_EQ(middle.left, 0);
    EXPECT_NEAR(middle.top, -box.Height() / 2, 1);
    context.PopFont();
    // Without a font there is nothing to measure with, and the box is empty.
    EXPECT_TRUE(context.GetTextBoundingBox(text, POINT{0, 0}, 20, 0).IsRectEmpty());
    // The font stack is already empty and no brush or transform was ever pushed. Such extra pops
    // must do no harm.
    context.PopFont();
    context.PopBrush();
    context.PopWorldTransform();
}

// The glyph bitmap recipe: measure at 1/750 scale, make the bitmap half as wide again, draw at
// the left middle, take the alpha.
TEST(AlphaBitmapRC, TextBitmapHasRealAlpha)
{
    CAlphaBitmapRC context(1);
    ASSERT_TRUE(context.Create(1, 1, 32));
    // Remembered so that the flag can be put back at the end.
    const BOOL previousFlag = context.GetRCFlag(64);
    context.SetRCFlag(64, TRUE);
    O2DLtGeneral scale(O2DLtScale(1.0 / 750));
    context.PushWorldTransform(scale);
    CGDIFont font;
    // The font is made 750 times too large to cancel the 1/750 scale: 18 points are 24 pixels, so
    // the cell is about 18000 units high. Measuring in these fine units keeps fractions of a pixel
    // that whole pixels would lose.
    font.CreatePointFont(static_cast<int>(180 * 750.0), CString(u"Arial"));
    context.PushFont(font);
    Paint paint(RGB(20, 120, 220), 255);
    context.PushBrush(paint.brush);
    const CString text(u"Ag");
    CRect box = context.GetTextBoundingBox(text, POINT{0, 0}, 20, 0);
    const int height = RoundToInt(box.Height() / 750.0);
    int width = RoundToInt(box.Width() / 750.0);
    // A measured width of 20 pixels becomes 30, leaving room for ink that reaches past the
    // measured box.
    width += RoundToInt(width * 0.5);
    EXPECT_NEAR(height, 24, 1);
    // The first bitmap served only for measuring. The stacks are emptied before the context is
    // created anew at its real size, and the same three objects are pushed again afterwards.
    context.PopWorldTransform();
    context.PopFont();
    context.PopBrush();
    ASSERT_TRUE(context.Create(width, height, 32));
    context.PushWorldTransform(scale);
    context.PushFont(font);
    context.PushBrush(paint.brush);
    // The vertical middle in world units: a height of 24 pixels gives 24 * 750 / 2 = 9000, which
    // the scale maps to pixel 12.
    ASSERT_TRUE(context.DrawText(text, POINT{0, RoundToInt(height * 750.0) / 2}, 20, 0));
    context.SetBitmapAlpha();

    BITMAP info;
    const BYTE* bits = Pixels(context.GetBitmap(), info);
    ASSERT_EQ(info.bmWidth, width);
    ASSERT_EQ(info.bmHeight, height);
    int opaque = 0, partial = 0, rightmostInk = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const BYTE* p = bits + (static_cast<size_t>(y) * width + x) * 4;
            if (p[3] == 0)
                continue;
            (p[3] == 255 ? opaque : partial)++;
            rightmostInk = std::max(rightmostInk, x);
            // Colour recovered from a faint pixel is coarse, so the allowance grows as alpha
            // falls: 2 at alpha 255, 26 at alpha 10. Pixels with alpha 0 were skipped above, which
            // also keeps this division valid.
            const int tolerance = 1 + 255 / p[3];
            ASSERT_NEAR(p[0], 220, tolerance) << x << "," << y;
            ASSERT_NEAR(p[1], 120, tolerance) << x << "," << y;
            ASSERT_NEAR(p[2], 20, tolerance) << x << "," << y;
        }
    }
    EXPECT_GT(opaque, 10);
    EXPECT_GT(partial, 10) << "anti-aliased edges";
    // For a bitmap 30 wide the text takes about 20 columns, and its ink must end before column 22.
    EXPECT_LT(rightmostInk, width * 3 / 4) << "the last third is room to spare";

    // Shown enlarged for a person to look at when a folder is given.
    BitmapCanvas view(width * 4, height * 4);
    CDC source;
    source.CreateCompatibleDC(nullptr);
    HGDIOBJ previous = source.SelectObject(static_cast<HGDIOBJ>(context.GetBitmap()));
    view.dc.SetStretchBltMode(COLORONCOLOR);
    view.dc.StretchBlt(0, 0, width * 4, height * 4, &source, 0, 0, width, height, SRCCOPY);
    // Takes the context's bitmap out of the temporary device context before either of them goes
    // away.
    source.SelectObject(previous);
    view.SaveForViewing("glyph-bitmap");

    context.PopBrush();
    context.PopFont();
    context.PopWorldTransform();
    context.SetRCFlag(64, previousFlag);
    EXPECT_EQ(context.GetRCFlag(64), previousFlag);
}

TEST(AlphaBitmapRC, ASpaceLeavesNoInkAndAnEmptySizeStillGivesABitmap)
{
    CAlphaBitmapRC context;
    // A width of 0 is accepted and kept as the width, but a bitmap still exists, so callers need
    // no special case for it.
    ASSERT_TRUE(context.Create(0, 10, 32));
    EXPECT_EQ(context.GetWidth(), 0);
    ASSERT_NE(context.GetBitmap(), nullptr);
    ASSERT_TRUE(context.Create(20, 20, 32));
    CGDIFont font;
    font.CreatePointFont(120, CString(u"Arial"));
    context.PushFont(font);
    Paint paint(RGB(255, 255, 255), 255);
    context.PushBrush(paint.brush);
    context.DrawText(CString(u" "), POINT{0, 10}, 20, 0);
    context.SetBitmapAlpha();
    BITMAP info;
    const BYTE* bits = Pixels(context.GetBitmap(), info);
    // Drawing a space must leave alpha at 0 in all 400 pixels, even with an opaque white brush.
    for (int i = 0; i < 20 * 20; ++i)
        ASSERT_EQ(bits[i * 4 + 3], 0) << i;
}

namespace {

// As with Paint, the pen is given the addresses of its neighbours, which are built before it and
// outlive it. The width is in world units, so 750 is one pixel under FineContext's scale.
struct Stroke {
    CFillSolid fill;
    CTransparencyFlat transparency;
    CGDIPen pen;
    Stroke(COLORREF colour, BYTE opacity, double width) : fill(colour, CString()), transparency(opacity)
    {
        pen.Set(&fill, &transparency, width);
    }
};

// A 20 x 12 straight context at 750 units a pixel, as the calendar's markers are drawn.
struct FineContext {
    CAlphaBitmapRC context{1};
    O2DLtGeneral scale{O2DLtScale(1.0 / 750)};
    FineContext()
    {
        context.Create(20, 12, 32);
        context.PushWorldTransform(scale);
    }
    const BYTE* Finish(BITMAP& info)
    {
        // Called once, after all drawing. The returned pixels live as long as this object's
        // context.
        context.SetBitmapAlpha();
        return Pixels(context.GetBitmap(), info);
    }
};

} // namespace

TEST(AlphaBitmapRC, CurveStrokeHasTheWidthOfThePenInWorldUnitsAndAFlatOpacity)
{
    FineContext fine;
    Stroke stroke(RGB(255, 0, 0), 0xC0, 2.0 * 750);
    fine.context.PushPen(stroke.pen);
    // A cubic whose controls lie on its chord: the line y = 6 from x = 2 to x = 18.
    const POINT line[] = {{2 * 750, 6 * 750}, {7 * 750, 6 * 750}, {13 * 750, 6 * 750}, {18 * 750, 6 * 750}};
    ASSERT_TRUE(fine.context.DrawBeziers(line, 4));
    BITMAP info;
    const BYTE* bits = fine.Finish(info);
    auto alpha = [&](int x, int y) { return bits[(y * 20 + x) * 4 + 3]; };
    // The pen is 2 pixels wide and centred on y = 6, so it fills rows 5 and 6 entirely and leaves
    // rows 3 and 8 clear. An unscaled width of 1500 would flood the bitmap.
    EXPECT_NEAR(alpha(10, 5), 0xC0, 2) << "the pen covers a pixel either side of the line";
    EXPECT_NEAR(alpha(10, 6), 0xC0, 2);
    EXPECT_EQ(alpha(10, 3), 0) << "a 2-pixel pen, not 2 units";
    EXPECT_EQ(alpha(10, 8), 0);
    // The line starts at x = 2, and half a pen width before that reaches x = 1 at most, so column
    // 0 stays empty.
    EXPECT_EQ(alpha(0, 6), 0);
    const BYTE* inside = bits + (6 * 20 + 10) * 4;
    EXPECT_NEAR(inside[2], 255, 2) << "straight red";
    EXPECT_NEAR(inside[0], 0, 2);
}

TEST(AlphaBitmapRC, ACurveThatCrossesItselfKeepsItsOpacityWhereItCrosses)
{
    FineContext fine;
    Stroke stroke(RGB(255, 0, 0), 0x80, 1.5 * 750);
    fine.context.PushPen(stroke.pen);
    // A loop: down to the right, round the bottom and back up to the left, crossing itself.
    const POINT loop[] = {{2 * 750, 1 * 750},   {10 * 750, 1 * 750},  {18 * 750, 8 * 750},  {10 * 750, 11 * 750},
                          {2 * 750, 8 * 750},   {10 * 750, 1 * 750},  {18 * 750, 1 * 750}};
    ASSERT_TRUE(fine.context.DrawBeziers(loop, 7));
    BITMAP info;
    const BYTE* bits = fine.Finish(info);
    int inked = 0, strongest = 0;
    for (int i = 0; i < 20 * 12; ++i) {
        inked += bits[i * 4 + 3] > 0;
        strongest = std::max<int>(strongest, bits[i * 4 + 3]);
    }
    EXPECT_GT(inked, 30);
    // Blending 0x80 over itself where the curve crosses would give about 192. Staying near 128
    // shows that the whole path is covered once and then blended.
    EXPECT_LE(strongest, 0x80 + 1) << "one stroke, not one blend per segment";
    EXPECT_GE(strongest, 0x80 - 2);
}

TEST(AlphaBitmapRC, CurveStrokeRefusesWithoutAPenOrWithAPartialCurve)
{
    FineContext fine;
    const POINT points[] = {{0, 0}, {750, 0}, {1500, 0}, {2250, 0}, {3000, 0}};
    // Runs before any pen is pushed, with a count that is valid, so the missing pen is the reason
    // for the refusal.
    EXPECT_FALSE(fine.context.DrawBeziers(points, 4)) << "no pen";
    Stroke stroke(RGB(0, 0, 0), 255, 750);
    fine.context.PushPen(stroke.pen);
    struct Case {
        int count;
        bool drawn;
    };
    // A valid count is one starting point plus three for each cubic: 4 fits, 3 is one short and 5
    // leaves a point over. A partial curve is refused outright and not cut down to the whole part.
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{3, false}, Case{4, true}, Case{5, false}})
        EXPECT_EQ(fine.context.DrawBeziers(points, c.count) != FALSE, c.drawn) << c.count;
    // The pen and the count are both valid here, so the null pointer alone causes the refusal.
    EXPECT_FALSE(fine.context.DrawBeziers(nullptr, 4));
    fine.context.PopPen();
    EXPECT_FALSE(fine.context.DrawBeziers(points, 4)) << "the pen was popped";
}
