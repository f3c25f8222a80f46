// What the owner-drawn trees share: the glyphs recoloured to the shadow, with their pictures at
// twice the size.
#include "src/views/trees/TreeRowParts.h"

#include "tests/src/imaging/BitmapTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using BitmapTest::FirstDifference;

constexpr COLORREF kKey = RGB(255, 0, 0);

// Blue, green, red, alpha of the glyphs' columns in turn: the key opaque and faint, a red a step
// from the key, and another colour.
constexpr BYTE kColumns[4][4] = {{0, 0, 255, 255}, {0, 0, 255, 40}, {0, 0, 254, 255}, {90, 80, 70, 255}};

LtUserMemBitmapPtr Glyph(int width, int height)
{
    return BitmapTest::Make(width, height, 32, [](int x, int, BYTE* p) {
        for (int c = 0; c < 4; ++c)
            p[c] = kColumns[x % 4][c];
    });
}

// The key's pixels in the colour, alpha kept; every other pixel as drawn.
std::string Expected(int x, COLORREF colour)
{
    const BYTE* drawn = kColumns[x % 4];
    if (x % 4 > 1)
        return BitmapTest::Bytes(drawn, 4);
    const BYTE recoloured[4] = {GetBValue(colour), GetGValue(colour), GetRValue(colour), drawn[3]};
    return BitmapTest::Bytes(recoloured, 4);
}

TEST(TreeRowPartsRecolourGlyphs, TheKeyBecomesTheShadowInEachGlyphAndInItsPictureAtTwiceTheSize)
{
    LtUserMemBitmapPtr expand = Glyph(4, 2), collapse = Glyph(4, 1);
    ASSERT_TRUE(expand->SetSharperPicture(Glyph(8, 4)));
    ASSERT_TRUE(collapse->SetSharperPicture(Glyph(8, 2)));
    COLORREF key = kKey;
    const COLORREF shadow = RGB(160, 150, 140);
    TreeRowParts::RecolourGlyphs({expand.GetPtr(), collapse.GetPtr(), nullptr}, key, shadow);
    EXPECT_EQ(key, shadow);
    for (LtUserMemBitmap* picture : {expand.GetPtr(), collapse.GetPtr(), expand->GetSharperPicture(),
                                     collapse->GetSharperPicture()}) {
        SCOPED_TRACE(picture->GetWidth());
        EXPECT_EQ(FirstDifference(picture, [&](int x, int) { return Expected(x, shadow); }), "");
    }

    // A later shadow takes the place of the one the key remembers.
    const COLORREF later = RGB(20, 30, 40);
    TreeRowParts::RecolourGlyphs({expand.GetPtr()}, key, later);
    EXPECT_EQ(key, later);
    EXPECT_EQ(FirstDifference(expand->GetSharperPicture(), [&](int x, int) { return Expected(x, later); }), "");
    EXPECT_EQ(FirstDifference(collapse->GetSharperPicture(), [&](int x, int) { return Expected(x, shadow); }), "")
        << "a glyph not given keeps its colours";
}

} // namespace
