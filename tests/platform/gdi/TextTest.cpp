// Fonts and text: point fonts, metrics, DrawText's layout flags.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

// Checks text output by measuring it through a device context, or by drawing it and comparing
// pixels with a second canvas or with known colours. Most tests start in the helper below, which
// creates an Arial font, selects it and leaves it selected, so later metrics, extents and drawing
// on that context all depend on it. Where two canvases are compared, both get a font of the same
// height, one drawn by the call under test and the other by a plainer call. Tests end by selecting
// another font, because the local font is destroyed before the canvas declared ahead of it.
void UseFont(CDC& dc, CFont& font, int height)
{
    // A fatal assertion in a void helper returns from the helper alone: the test is marked failed,
    // but its body runs on without the new font selected.
    ASSERT_TRUE(font.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial"));
    dc.SelectObject(&font);
}

} // namespace

TEST(Fonts, PointFontOfArialIsLiberationSansAtNinetySixDotsPerInch)
{
    BitmapCanvas canvas(4, 4);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, u"Arial"));
    LOGFONT logFont{};
    font.GetLogFont(&logFont);
    // The size is in tenths of a point, so 90 is 9 points, and 9 * 96 / 72 gives 12 pixels. The
    // minus sign marks it as a character height rather than a cell height.
    EXPECT_EQ(logFont.lfHeight, -12);
    CFont* previous = canvas.dc.SelectObject(&font);
    CString face;
    canvas.dc.GetTextFace(face);
    EXPECT_EQ(face, CString(u"Liberation Sans"));
    TEXTMETRIC metrics{};
    ASSERT_TRUE(canvas.dc.GetTextMetrics(&metrics));
    // Taking the internal leading off the cell height leaves the character height, which must
    // match the 12 pixels asked for above.
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 12);
    EXPECT_EQ(metrics.tmHeight, metrics.tmAscent + metrics.tmDescent);
    EXPECT_GE(metrics.tmHeight, 13);
    EXPECT_LE(metrics.tmHeight, 15);
    EXPECT_EQ(canvas.dc.GetDeviceCaps(LOGPIXELSY), 96);
    canvas.dc.SelectObject(previous);
}

TEST(Fonts, PositiveHeightIsTheCellHeight)
{
    BitmapCanvas canvas(4, 4);
    CFont font;
    UseFont(canvas.dc, font, 20);
    TEXTMETRIC metrics{};
    canvas.dc.GetTextMetrics(&metrics);
    // One pixel of tolerance leaves room for rounding when a font is scaled to fit a cell height.
    EXPECT_NEAR(metrics.tmHeight, 20, 1);
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(Fonts, CharacterWidthsAddUpToTheExtent)
{
    BitmapCanvas canvas(4, 4);
    CFont font;
    UseFont(canvas.dc, font, -40);
    INT widths[2] = {};
    // The range includes both ends, so 'i' to 'j' writes two widths and the array needs two slots.
    ASSERT_TRUE(GetCharWidthW(canvas.dc, 'i', 'j', widths));
    EXPECT_GT(widths[0], 0);
    INT w = 0;
    GetCharWidthW(canvas.dc, 'W', 'W', &w);
    EXPECT_EQ(canvas.dc.GetTextExtent(CString(u"W")).cx, w);
    EXPECT_GT(w, widths[0]);
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(DrawText, CalcRectMeasuresWithoutDrawing)
{
    BitmapCanvas canvas(100, 40), blank(100, 40);
    CFont font;
    UseFont(canvas.dc, font, -12);
    // An empty rectangle away from the origin shows that measuring keeps the left edge and moves
    // the right and bottom ones.
    CRect rect(5, 5, 5, 5);
    int height = canvas.dc.DrawText(CString(u"Auto Tag"), &rect, DT_CALCRECT | DT_SINGLELINE);
    TEXTMETRIC metrics{};
    canvas.dc.GetTextMetrics(&metrics);
    EXPECT_EQ(height, metrics.tmHeight);
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.Width(), canvas.dc.GetTextExtent(CString(u"Auto Tag")).cx);
    EXPECT_EQ(rect.Height(), metrics.tmHeight);
    // Nothing has been drawn on the second canvas, so equality proves that the measuring call left
    // no pixels.
    EXPECT_EQ(FirstDifference(canvas, blank), "");

    // Word breaking: each word on its own line in a narrow box, width of the widest word.
    CRect wrapped(0, 0, 10, INT32_MAX);
    // The box is only 10 pixels wide and its bottom starts at the largest integer, so both right
    // and bottom must be replaced by the measured values.
    canvas.dc.DrawText(CString(u"one two three"), &wrapped, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(wrapped.Height(), 3 * metrics.tmHeight);
    EXPECT_EQ(wrapped.Width(), canvas.dc.GetTextExtent(CString(u"three")).cx);
    // Line breaks in the text make lines too; a single line ignores them.
    CRect lines(0, 0, 0, 0);
    // A carriage return followed by a line feed counts as one break, so this text makes three
    // lines and not four.
    canvas.dc.DrawText(CString(u"a\r\nb\nc"), &lines, DT_CALCRECT);
    EXPECT_EQ(lines.Height(), 3 * metrics.tmHeight);
    // Prefix characters take no room unless DT_NOPREFIX.
    CRect prefixed(0, 0, 0, 0), plain(0, 0, 0, 0);
    canvas.dc.DrawText(CString(u"&Open"), &prefixed, DT_CALCRECT | DT_SINGLELINE);
    canvas.dc.DrawText(CString(u"&Open"), &plain, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(prefixed.Width(), canvas.dc.GetTextExtent(CString(u"Open")).cx);
    EXPECT_EQ(plain.Width(), canvas.dc.GetTextExtent(CString(u"&Open")).cx);
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

struct EllipsisCase {
    // Used as the suffix of the generated test name, so it must be unique in the list and hold
    // only characters that are valid there.
    const char* name;
    UINT format;
    // Must measure wider than the test's box, or there would be nothing to shorten.
    const char16_t* text;
};

class DrawTextEllipsis : public ::testing::TestWithParam<EllipsisCase> {};

// The shortened text is drawn exactly as TextOut draws the expected string: for an end
// ellipsis the longest start that fits before "...", for a path ellipsis the longest start of
// the folders before "..." and the kept file name.
TEST_P(DrawTextEllipsis, DrawsTheShortenedText)
{
    const EllipsisCase& c = GetParam();
    const std::u16string text = c.text;
    BitmapCanvas actual(200, 20), expected(200, 20);
    CFont fontA, fontB;
    UseFont(actual.dc, fontA, -12);
    UseFont(expected.dc, fontB, -12);
    const int width = 110;
    ASSERT_GT(actual.dc.GetTextExtent(CString(text)).cx, width);
    CRect box(0, 0, width, 20);
    actual.dc.SetBkMode(TRANSPARENT);
    actual.dc.DrawText(CString(text), &box, c.format | DT_SINGLELINE | DT_NOPREFIX);

    size_t cut = text.size();
    std::u16string tail;
    if (c.format & DT_PATH_ELLIPSIS) {
        // Starting the search at the second to last character steps over a closing slash.
        // "/home/someone/Pictures/Holiday/" therefore keeps "/Holiday/" as its tail, and the path
        // to the photo keeps "/beach.jpg". With an end ellipsis the tail stays empty and the cut
        // is the full length.
        cut = text.rfind(u'/', text.size() - 2);
        tail = text.substr(cut);
    }
    CString shortened;
    // Counts down from the cut to zero, so the first candidate that fits is also the longest. The
    // decrement sits in the condition, which lets the body run for length 0 and still ends the
    // loop with an unsigned counter.
    for (size_t length = cut + 1; length-- > 0;) {
        CString candidate(text.substr(0, length) + u"..." + tail);
        if (expected.dc.GetTextExtent(candidate).cx <= width) {
            shortened = candidate;
            break;
        }
    }
    // Still empty only if even the dots and the tail alone were too wide, in which case there
    // would be nothing to compare with.
    ASSERT_FALSE(shortened.Str().empty());
    expected.dc.SetBkMode(TRANSPARENT);
    expected.dc.TextOut(0, 0, shortened);
    EXPECT_EQ(FirstDifference(actual, expected), "") << "expected " << shortened.GetLength() << " characters";
    actual.dc.SelectStockObject(SYSTEM_FONT);
    expected.dc.SelectStockObject(SYSTEM_FONT);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DrawTextEllipsis,
                         ::testing::Values(EllipsisCase{"End", DT_END_ELLIPSIS, u"A rather long folder name here"},
                                           EllipsisCase{"Path", DT_PATH_ELLIPSIS, u"/home/someone/Pictures/Holiday/beach.jpg"},
                                           EllipsisCase{"FolderPath", DT_PATH_ELLIPSIS, u"/home/someone/Pictures/Holiday/"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Blanks at the end of a text show nothing: they are dropped rather than shortened to dots.
TEST(DrawText, TrailingBlanksTakeNoEllipsis)
{
    BitmapCanvas actual(200, 20), expected(200, 20);
    CFont fontA, fontB;
    UseFont(actual.dc, fontA, -12);
    UseFont(expected.dc, fontB, -12);
    CRect box(0, 0, 110, 20);
    actual.dc.SetBkMode(TRANSPARENT);
    // The sixty blanks push the string past the box, so the ellipsis flag would have something to
    // shorten if trailing blanks counted.
    actual.dc.DrawText(CString(u"Lake" + std::u16string(60, u' ')), &box, DT_END_ELLIPSIS | DT_SINGLELINE | DT_NOPREFIX);
    expected.dc.SetBkMode(TRANSPARENT);
    expected.dc.TextOut(0, 0, CString(u"Lake"));
    EXPECT_EQ(FirstDifference(actual, expected), "");
    actual.dc.SelectStockObject(SYSTEM_FONT);
    expected.dc.SelectStockObject(SYSTEM_FONT);
}

// Whether the two canvases differ anywhere in the rows from `top` up to `bottom`.
bool RowsDiffer(const BitmapCanvas& a, const BitmapCanvas& b, int top, int bottom)
{
    // Rows are half open and the column count comes from the first canvas, so the second must be
    // at least as large.
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.Bytes(x, y) != b.Bytes(x, y))
                return true;
    return false;
}

// Wrapped text in a box two and a half lines high: as an edit control shows it, only the two
// whole lines are drawn, and with an ellipsis the second ends in the dots instead.
TEST(DrawText, AnEditControlsLayoutShowsOnlyWholeLinesAndTheLastOneTakesTheEllipsis)
{
    const CString text(u"We walked down to the water after dinner and watched the light go");
    constexpr int width = 110;
    BitmapCanvas blank(width, 80), plain(width, 80), twoLines(width, 80), edit(width, 80), dots(width, 80);
    // Fonts and canvases are paired by index, so both arrays must keep the same length as the loop
    // bound.
    CFont fonts[5];
    BitmapCanvas* canvases[] = {&blank, &plain, &twoLines, &edit, &dots};
    for (int i = 0; i < 5; ++i) {
        UseFont(canvases[i]->dc, fonts[i], -12);
        canvases[i]->dc.SetBkMode(TRANSPARENT);
    }
    TEXTMETRIC metrics{};
    plain.dc.GetTextMetrics(&metrics);
    const int line = metrics.tmHeight;
    const auto draw = [&text](BitmapCanvas& canvas, int height, UINT format) {
        CRect box(0, 0, width, height);
        canvas.dc.DrawText(text, &box, format | DT_NOPREFIX);
    };
    // The extra half line separates the layouts: with a line of 14 pixels the box is 35 high, so
    // the third line starts at 28 and is cut off at 35.
    draw(plain, 2 * line + line / 2, DT_WORDBREAK);
    draw(twoLines, 2 * line, DT_WORDBREAK);
    draw(edit, 2 * line + line / 2, DT_WORDBREAK | DT_EDITCONTROL);
    draw(dots, 2 * line + line / 2, DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS);

    EXPECT_TRUE(RowsDiffer(plain, blank, 2 * line, 3 * line)) << "the plain layout shows the third line's top";
    // A box of two and a half lines with the edit control flag must give the same pixels as a
    // plain box of exactly two lines.
    EXPECT_EQ(FirstDifference(edit, twoLines), "");
    EXPECT_FALSE(RowsDiffer(dots, blank, 2 * line, 80));
    EXPECT_FALSE(RowsDiffer(dots, edit, 0, line)) << "the first line stays as it was";
    EXPECT_TRUE(RowsDiffer(dots, edit, line, 2 * line)) << "the second line ends in the dots";
    for (BitmapCanvas* canvas : canvases)
        canvas->dc.SelectStockObject(SYSTEM_FONT);
}

TEST(DrawText, CentresASingleLineBothWays)
{
    const CString text(u"Slideshow");
    BitmapCanvas actual(120, 40), expected(120, 40);
    CFont fontA, fontB;
    UseFont(actual.dc, fontA, -12);
    UseFont(expected.dc, fontB, -12);
    CRect box(10, 5, 110, 35);
    actual.dc.SetBkMode(TRANSPARENT);
    actual.dc.SetTextColor(RGB(255, 75, 0));
    int height = actual.dc.DrawText(text, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    CSize extent = expected.dc.GetTextExtent(text);
    // With vertical centring the result runs from the top of the box to the bottom of the text,
    // not just over the text height. For a text 14 high in this box of 30 it is 8 + 14 = 22.
    EXPECT_EQ(height, (30 - extent.cy) / 2 + extent.cy);
    expected.dc.SetBkMode(TRANSPARENT);
    expected.dc.SetTextColor(RGB(255, 75, 0));
    // The box is 100 by 30 with its corner at (10, 5). The halves are rounded down as integers,
    // and an offset of even one pixel would make the exact comparison fail.
    expected.dc.TextOut(10 + (100 - extent.cx) / 2, 5 + (30 - extent.cy) / 2, text);
    EXPECT_EQ(FirstDifference(actual, expected), "");
    actual.SaveForViewing("centred-text");
    actual.dc.SelectStockObject(SYSTEM_FONT);
    expected.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(DrawText, ClipsToItsRectangleUnlessNoClip)
{
    BitmapCanvas canvas(60, 30);
    CFont font;
    UseFont(canvas.dc, font, -20);
    CRect box(0, 0, 10, 30);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.DrawText(CString(u"WWWW"), &box, DT_SINGLELINE);
    // The fourth byte is alpha, which is zero where nothing was drawn, so every column right of
    // the box must still be untouched.
    for (int y = 0; y < 30; ++y)
        for (int x = 10; x < 60; ++x)
            ASSERT_EQ(canvas.Pixel(x, y)[3], 0) << x << "," << y;
    // Drawn over the same canvas on purpose: the loop above has shown the outer columns to be
    // empty, so ink counted there comes from this call.
    canvas.dc.DrawText(CString(u"WWWW"), &box, DT_SINGLELINE | DT_NOCLIP);
    int inked = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 10; x < 60; ++x)
            inked += canvas.Pixel(x, y)[3] != 0;
    EXPECT_GT(inked, 0);
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(DrawText, OpaqueBackgroundFillsTheTextCell)
{
    BitmapCanvas canvas(60, 30);
    CFont font;
    UseFont(canvas.dc, font, -12);
    canvas.dc.SetBkMode(OPAQUE);
    canvas.dc.SetBkColor(RGB(0, 0, 255));
    canvas.dc.TextOut(0, 0, CString(u"."));
    // Bytes are in blue, green, red, alpha order, so this is opaque blue. The corner lies away
    // from the dot itself and shows just the cell's background.
    EXPECT_EQ(canvas.Bytes(0, 0), "255,0,0,255");
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(Text, WorksOnContextsWithoutASurface)
{
    CClientDC screen(nullptr);
    CFont font;
    font.CreatePointFont(90, u"Arial");
    CFont* previous = screen.SelectObject(&font);
    CRect rect(0, 0, 0, 0);
    EXPECT_GT(screen.DrawText(CString(u"x"), &rect, DT_CALCRECT | DT_SINGLELINE), 0);
    EXPECT_GT(rect.Width(), 0);
    CRect box;
    // With no surface there is no area to draw on, so the clip region is empty although measuring
    // works.
    EXPECT_EQ(screen.GetClipBox(&box), NULLREGION);
    screen.SelectObject(previous);
}

TEST(ExtTextOut, OpaqueAndClippedRectangle)
{
    BitmapCanvas canvas(40, 20);
    CFont font;
    UseFont(canvas.dc, font, -16);
    canvas.dc.SetBkColor(RGB(0, 255, 0));
    canvas.dc.SetTextColor(RGB(0, 0, 0));
    CRect box(2, 2, 12, 18);
    canvas.dc.ExtTextOut(2, 2, ETO_OPAQUE | ETO_CLIPPED, &box, CString(u"WWWW"), nullptr);
    // The right and bottom edges are exclusive: (11, 17) is the last pixel inside the box and
    // shows the fill, while (1, 1) lies just outside its top left corner.
    EXPECT_EQ(canvas.Bytes(11, 17), "0,255,0,255");
    EXPECT_EQ(canvas.Bytes(1, 1), "0,0,0,0");
    for (int y = 0; y < 20; ++y)
        for (int x = 12; x < 40; ++x)
            ASSERT_EQ(canvas.Pixel(x, y)[3], 0) << x << "," << y;
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}
