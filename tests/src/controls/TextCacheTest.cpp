/*
 * Checks how text is cut into tokens, measured and drawn as glyph bitmaps that the texts of one
 * cache share. Each test makes its own TextCache and hangs CachedText objects on it; a glyph's
 * pointer then tells whether a bitmap was shared, kept or drawn anew. Changes of colour, font and
 * point size go through the cache and are checked on the texts already registered there. A changed
 * colour reaches existing glyphs in place, a changed point size renders them again, and a changed
 * font waits for Rebuild. The last test covers texts that are still held after their cache has
 * gone.
 */
#include "src/controls/CachedText.h"
#include "src/imaging/BitmapFill.h"
#include "tests/platform/uihost/QtApplication.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

const bool g_qt = TestSupport::UseQtHost();

// A counted text released at the end of the test.
struct Text {
    // Registers the text with the cache and fills it at once. The default empty string leaves it
    // without characters.
    explicit Text(TextCache* cache, const CString& string = CString()) : text(new CachedText(cache))
    {
        text->Append(string);
    }
    CachedText* operator->() const { return text.GetPtr(); }
    Kernel::CPtr<CachedText> text;
};

// Measures through a text of one character, so the width is that of the cache's own bitmap and not
// a separate measurement.
int GlyphWidth(TextCache& cache, WCHAR c)
{
    Text one(&cache, CString(c));
    return one->GetGlyph(0)->GetWidth();
}

// One entry per character, holding the index of its token: "ab cd" gives 0, 0, 1, 2, 2.
std::vector<int> Tokens(const CachedText& text)
{
    std::vector<int> tokens;
    for (int i = 0; i < text.GetText().GetLength(); ++i)
        tokens.push_back(text.GetCharacterToken(i));
    return tokens;
}

// Every pixel with ink has the colour's RGB.
bool InkIs(const LtUserMemBitmap* glyph, COLORREF colour)
{
    // Stays false for a glyph without a single inked pixel, so an empty bitmap cannot pass as
    // correctly coloured.
    bool ink = false;
    for (int y = 0; y < glyph->GetHeight(); ++y)
        for (int x = 0; x < glyph->GetWidth(); ++x) {
            const BYTE* p = glyph->GetScanLine(y) + x * 4;
            // Byte 3 is the alpha. Partly covered edge pixels are compared as well, so they must
            // hold the full colour and not one scaled by their alpha.
            if (p[3] == 0)
                continue;
            ink = true;
            // The mask drops the opaque top byte that the cache's colours carry: 0xFF0A14C8 is
            // compared as 0x0A14C8, which is what RGB makes of the pixel.
            if (RGB(p[2], p[1], p[0]) != (colour & 0xFFFFFF))
                return false;
        }
    return ink;
}

TEST(CachedText, WordsAndBlanksAreTokens)
{
    struct Case {
        const char16_t* text;
        std::vector<int> tokens;
        std::vector<const char16_t*> tokenTexts;
    };
    // A run of letters is one token, but each blank is a token of its own: the two blanks of "a
    // b" get 1 and 2, and b gets 3.
    const Case cases[] = {
        {u"ab cd", {0, 0, 1, 2, 2}, {u"ab", u" ", u"cd"}},
        {u"a  b", {0, 1, 2, 3}, {u"a", u" ", u" ", u"b"}},
        {u" ab", {0, 1, 1}, {u" ", u"ab"}},
        {u"ab ", {0, 0, 1}, {u"ab", u" "}},
    };
    TextCache cache;
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.text).ToUtf8());
        Text text(&cache, c.text);
        EXPECT_EQ(Tokens(*text.text), c.tokens);
        ASSERT_EQ(text->GetTokenCount(), static_cast<int>(c.tokenTexts.size()));
        for (int t = 0; t < text->GetTokenCount(); ++t) {
            int width = 0;
            for (const char16_t* p = c.tokenTexts[t]; *p; ++p)
                width += GlyphWidth(cache, *p);
            // The width is the plain sum of the glyph widths, so no kerning enters it; the height
            // of the first glyph serves for every token.
            EXPECT_EQ(text->GetTokenExtent(t), CSize(width, text->GetGlyph(0)->GetHeight())) << "token " << t;
        }
    }
}

TEST(CachedText, GlyphsSitSideBySideAndAreShared)
{
    TextCache cache;
    Text first(&cache, u"12:3");
    Text second(&cache, u"3");
    EXPECT_EQ(second->GetGlyph(0), first->GetGlyph(3)) << "one bitmap for the character";
    EXPECT_EQ(first->GetGlyph(0), first->GetGlyph(0));
    int x = 0;
    for (int i = 0; i < first->GetGlyphCount(); ++i) {
        // A glyph begins where the widths before it add up to, and after the loop x is the width
        // of the whole text.
        EXPECT_EQ(first->GetGlyphPosition(i), CPoint(x, 0));
        x += first->GetGlyph(i)->GetWidth();
    }
    EXPECT_EQ(first->GetExtent(), CSize(x, first->GetGlyph(0)->GetHeight()));
    EXPECT_GT(first->GetExtent().cy, 10);

    // An empty append changes nothing; a cached append reuses the other text's glyphs.
    first->Append(u"");
    EXPECT_EQ(first->GetText(), CString(u"12:3"));
    EXPECT_EQ(first->GetExtent().cx, x);
    // The copied "3" becomes glyph 4 and lands at the old width x, so the appended part moves to
    // the end of the text.
    first->AppendCached(*second.text);
    EXPECT_EQ(first->GetText(), CString(u"12:33"));
    EXPECT_EQ(first->GetGlyph(4), second->GetGlyph(0));
    EXPECT_EQ(first->GetGlyphPosition(4), CPoint(x, 0));
    EXPECT_EQ(first->GetExtent().cx, x + second->GetExtent().cx);
}

TEST(TextComposition, ArialMeasuresAsLiberationSansAtTheCacheSize)
{
    TextComposition arial, liberation, small;
    arial.SetFont(u"Arial", 12, 750.0f);
    liberation.SetFont(u"Liberation Sans", 12, 750.0f);
    small.SetFont(u"Arial", 7, 750.0f);
    // Liberation Sans advances in 2048ths of the em: a 1139, W 1933, space 569; 12 points are
    // 16 pixels, 7 points 9.33.
    struct Case {
        WCHAR c;
        int at12;
        int at7;
    };
    // Advance times pixel size over 2048, rounded to the nearest pixel. At 16 pixels 'a' gives
    // 8.90 and so 9, 'W' 15.10 and so 15, the space 4.45 and so 4; at 9.33 pixels they give 5.19,
    // 8.81 and 2.59, so 5, 9 and 3.
    for (const Case& c : {Case{u'a', 9, 5}, Case{u'W', 15, 9}, Case{u' ', 4, 3}}) {
        EXPECT_EQ(arial.MeasureChar(c.c), c.at12) << char(c.c);
        EXPECT_EQ(liberation.MeasureChar(c.c), c.at12) << char(c.c);
        EXPECT_EQ(small.MeasureChar(c.c), c.at7) << char(c.c);
    }
}

TEST(TextCache, GlyphsAreAsWideAsTheirMeasuredAdvance)
{
    TextCache cache;
    TextComposition composition;
    composition.SetFont(u"Arial", 12, 750.0f);
    // '1' and 'l' have a left bearing; U+E000 is a character the font lacks.
    for (WCHAR c : {u'1', u'l', u' ', u'\xE000'}) {
        EXPECT_GT(composition.MeasureChar(c), 0);
        // The cache got no SetFont, so this also ties its initial font to the widths of Arial at
        // 12 points.
        EXPECT_EQ(GlyphWidth(cache, c), composition.MeasureChar(c)) << int(c);
        EXPECT_EQ(Text(&cache, CString(c))->GetGlyph(0)->GetHeight(), Text(&cache, u"a")->GetGlyph(0)->GetHeight());
    }
}

TEST(TextCache, SetColourRecoloursEveryTextInPlace)
{
    TextCache cache;
    EXPECT_EQ(cache.GetColour() >> 24, 0xFFu) << "the system colour, made opaque";
    const COLORREF red = RGB(200, 20, 10) | 0xFF000000, blue = RGB(10, 40, 220) | 0xFF000000;
    cache.SetColour(red);
    Text caption(&cache, u"ab");
    // Held to show that the recolouring works on this very bitmap, so texts that hold it need no
    // Rebuild.
    LtUserMemBitmap* a = caption->GetGlyph(0);
    ASSERT_TRUE(InkIs(a, red));
    cache.SetColour(blue);
    EXPECT_EQ(caption->GetGlyph(0), a) << "not rebuilt";
    EXPECT_TRUE(InkIs(caption->GetGlyph(0), blue));
    EXPECT_TRUE(InkIs(caption->GetGlyph(1), blue));
    EXPECT_TRUE(InkIs(Text(&cache, u"c")->GetGlyph(0), blue)) << "a character drawn later";
    EXPECT_EQ(cache.GetColour(), blue);
}

TEST(TextCache, SetFontReRendersNothing)
{
    TextCache cache;
    Text caption(&cache, u"ab");
    // The counted pointer keeps the old glyph alive; its address cannot be given to a new bitmap
    // and upset the comparison below.
    const Kernel::CPtr<LtUserMemBitmap> a = caption->GetGlyph(0);
    const CSize extent = caption->GetExtent();
    cache.SetFont(u"Liberation Serif", 20, 750.0f);
    EXPECT_EQ(caption->GetGlyph(0), a.GetPtr());
    EXPECT_EQ(caption->GetExtent(), extent);
    Text later(&cache, u"a");
    EXPECT_NE(later->GetGlyph(0), a.GetPtr()) << "the map starts again";
    EXPECT_GT(later->GetExtent().cy, extent.cy);
    // Rebuild fetches the glyphs from the cache's present map, where "later" has already put its
    // 'a', so both texts share one bitmap again.
    caption->Rebuild();
    EXPECT_EQ(caption->GetGlyph(0), later->GetGlyph(0));
}

TEST(TextCache, PointSizeChangesReRenderTheRegisteredTexts)
{
    struct Case {
        const char* what;
        int minimum, maximum, size;
        int expected;
    };
    // The cache starts at 12 points. A size of 0 means that SetPointSize is not called, so in the
    // last row the limits alone must pull 12 down to 5.
    const Case cases[] = {
        {"the current size", 1, INT_MAX, 12, 12},
        {"clamped to the current size", 1, 12, 30, 12},
        {"a new size", 1, INT_MAX, 20, 20},
        {"clamped up", 14, INT_MAX, 3, 14},
        {"limits 5..5 through the limits alone", 5, 5, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextCache cache;
        Text caption(&cache, u"Wa");
        const Kernel::CPtr<LtUserMemBitmap> w = caption->GetGlyph(0); // kept, so no new glyph takes its address
        const CSize extent = caption->GetExtent();
        cache.SetPointSizeLimits(c.minimum, c.maximum);
        if (c.size != 0)
            cache.SetPointSize(c.size);
        EXPECT_EQ(cache.GetPointSize(), c.expected);
        EXPECT_EQ(caption->GetText(), CString(u"Wa"));
        // An expected size of 12 is no change, including the request for 30 that the limit cuts
        // back to 12, and must leave the bitmaps untouched.
        if (c.expected == 12) {
            EXPECT_EQ(caption->GetGlyph(0), w.GetPtr()) << "nothing re-rendered";
            continue;
        }
        EXPECT_NE(caption->GetGlyph(0), w.GetPtr());
        EXPECT_EQ(caption->GetExtent().cx > extent.cx, c.expected > 12);
        EXPECT_EQ(caption->GetGlyphCount(), 2);
        // Both letters still belong to token 0, so rendering again keeps the division into words.
        EXPECT_EQ(Tokens(*caption.text), (std::vector<int>{0, 0}));
    }
}

TEST(TextCache, ShrinkToWidthLowersTheSizeUntilTheWidestTextFits)
{
    struct Case {
        const char* what;
        int width; // 0: half the widest text's width at the first size
        int minimum;
        int leastSize, mostSize;
    };
    // From 30 points, half the width calls for about 15, and whole-pixel advances may push that
    // somewhat lower, hence 12 to 15. A width of 1 cannot be met, so the shrinking ends at the
    // minimum of 20.
    const Case cases[] = {
        {"the texts fit already", 1000, 1, 30, 30},
        {"half the widest text's width", 0, 1, 12, 15},
        {"stopped at the least size", 1, 20, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextCache cache;
        cache.SetFont(u"Arial", 30, 750.0f);
        cache.SetPointSizeLimits(c.minimum, INT_MAX);
        Text narrow(&cache, u"Fix"), wide(&cache, u"Brightness");
        // The text is measured at 30 points, before ShrinkToWidth changes its extent.
        const int width = c.width != 0 ? c.width : wide->GetExtent().cx / 2;
        cache.ShrinkToWidth(width);
        EXPECT_GE(cache.GetPointSize(), c.leastSize);
        EXPECT_LE(cache.GetPointSize(), c.mostSize);
        // With a minimum of 20 the text may stay too wide, so the fit is checked just where the
        // size was free to fall.
        if (c.minimum == 1) {
            EXPECT_LE(wide->GetExtent().cx, width) << "every registered text fits";
        }
    }
}

TEST(TextCache, TextsOutliveTheirCache)
{
    // Declared outside the block so that it is still held when the cache is destroyed at the
    // block's end.
    Kernel::CPtr<CachedText> caption;
    {
        TextCache cache;
        caption = new CachedText(&cache);
        caption->Append(u"ab");
        // Destroyed before the cache, as locals go in reverse order, so the cache meets both a
        // text that has left and one that remains.
        Text gone(&cache, u"x");
    }
    EXPECT_EQ(caption->GetCache(), nullptr);
    EXPECT_EQ(caption->GetGlyphCount(), 2);
    EXPECT_GT(caption->GetGlyph(1)->GetWidth(), 0) << "the glyphs it holds stay valid";
    // Without a cache neither call has a source for glyphs; both have to leave the text at "ab".
    caption->Append(u"c");
    caption->Rebuild();
    EXPECT_EQ(caption->GetText(), CString(u"ab"));
}

} // namespace
