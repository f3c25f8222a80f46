/*
 * Renders short strings and single glyphs into 32-bit bitmaps and checks their size, colour and
 * alpha. Sizes that depend on the font are compared between renderings with different crop flags
 * or minimum widths, not with fixed numbers. The alpha channel carries the shape of the text, so
 * the tests read it to find the ink, its strength and the clear pixels around it.
 */
#include "src/imaging/BitmapFill.h"
#include "src/imaging/TextBitmap.h"
#include "tests/src/imaging/BitmapTestSupport.h"

#include <gtest/gtest.h>

namespace {

int MaxAlpha(const LtUserMemBitmap* bitmap)
{
    int alpha = 0;
    // Alpha is the fourth byte of a 32-bit pixel. A bitmap without pixels gives 0.
    for (int y = 0; y < bitmap->GetHeight(); ++y)
        for (int x = 0; x < bitmap->GetWidth(); ++x)
            alpha = std::max<int>(alpha, bitmap->GetScanLine(y)[x * 4 + 3]);
    return alpha;
}

TEST(TextBitmap, CroppedTextHasRealAlphaInTheTextColour)
{
    LtUserMemBitmapPtr text;
    ASSERT_EQ(RenderTextBitmap(RGB(200, 10, 20), 255, u"Hello", 24, u"Arial", TRUE, TRUE, text), 1);
    ASSERT_NE(text, nullptr);
    ASSERT_GT(text->GetWidth(), 0);
    EXPECT_EQ(text->GetBitsPerPixel(), 32);
    EXPECT_EQ(text->GetViewPerspective(), 1);
    CRect bounds;
    GetAlphaBounds32(text, bounds);
    EXPECT_EQ(bounds, CRect(0, 0, text->GetWidth(), text->GetHeight())) << "cropped tight to the ink";
    EXPECT_EQ(MaxAlpha(text), 255);
    bool transparentSomewhere = false;
    for (int y = 0; y < text->GetHeight(); ++y)
        for (int x = 0; x < text->GetWidth(); ++x) {
            const BYTE* p = text->GetScanLine(y) + x * 4;
            if (p[3] == 255) {
                // Bytes lie blue, green, red, so RGB(200, 10, 20) reads as (20, 10, 200). Only
                // fully opaque pixels are compared.
                EXPECT_EQ(BitmapTest::Bytes(p, 3), "(20, 10, 200)");
            }
            transparentSomewhere = transparentSomewhere || p[3] == 0;
        }
    EXPECT_TRUE(transparentSomewhere);

    LtUserMemBitmapPtr faint;
    RenderTextBitmap(RGB(0, 0, 0), 100, u"Hello", 24, u"Arial", TRUE, TRUE, faint);
    // The opacity of 100 is a ceiling for the alpha, and solid ink should come close to it, hence
    // the window from 91 to 100.
    EXPECT_LE(MaxAlpha(faint), 100);
    EXPECT_GT(MaxAlpha(faint), 90);
}

TEST(TextBitmap, CropFlagsChooseTheExtent)
{
    LtUserMemBitmapPtr full, horizontal, vertical, both;
    RenderTextBitmap(0, 255, u"Wide text", 12, u"Arial", FALSE, FALSE, full);
    RenderTextBitmap(0, 255, u"Wide text", 12, u"Arial", TRUE, FALSE, horizontal);
    RenderTextBitmap(0, 255, u"Wide text", 12, u"Arial", FALSE, TRUE, vertical);
    RenderTextBitmap(0, 255, u"Wide text", 12, u"Arial", TRUE, TRUE, both);
    // Cropping one direction must leave the other alone; cropping both must give the same two
    // extents as cropping each by itself.
    EXPECT_EQ(horizontal->GetHeight(), full->GetHeight());
    EXPECT_EQ(vertical->GetWidth(), full->GetWidth());
    EXPECT_LT(vertical->GetHeight(), full->GetHeight());
    EXPECT_EQ(both->GetWidth(), horizontal->GetWidth());
    EXPECT_EQ(both->GetHeight(), vertical->GetHeight());
    // The uncropped bitmap is half as wide again as the text, so the ink fills about two thirds.
    EXPECT_GT(full->GetWidth() * 10, horizontal->GetWidth() * 13);
}

TEST(TextBitmap, EmptyTextAndInklessGlyphs)
{
    LtUserMemBitmapPtr empty;
    RenderTextBitmap(0, 255, u"", 12, u"Arial", TRUE, TRUE, empty);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetWidth(), 0);
    EXPECT_EQ(empty->GetHeight(), 0);

    LtUserMemBitmapPtr space, wider, letter;
    ASSERT_EQ(RenderGlyphBitmap(0, 255, u' ', 12, u"Arial", 3, space), 1);
    EXPECT_EQ(space->GetWidth(), 3) << "the minimum width keeps the advance";
    // A space has no ink, so its width comes from the requested minimum until the bitmap it is
    // drawn in runs out.
    RenderGlyphBitmap(0, 255, u' ', 12, u"Arial", 1000, wider);
    RenderGlyphBitmap(0, 255, u'M', 12, u"Arial", 1, letter);
    EXPECT_EQ(space->GetHeight(), letter->GetHeight()) << "glyphs keep their full height";
    EXPECT_LT(wider->GetWidth(), 1000) << "limited to the bitmap's width";
    EXPECT_GT(MaxAlpha(letter), 200);

    // '1' starts a pixel or more right of its origin; its glyph is still as wide as asked.
    LtUserMemBitmapPtr one;
    RenderGlyphBitmap(0, 255, u'1', 12, u"Arial", 9, one);
    EXPECT_EQ(one->GetWidth(), 9) << "the minimum width counts from the first column with ink";
}

} // namespace
