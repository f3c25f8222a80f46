/*
 * Draws small pictures through the transform routines and compares the resulting pixels with
 * values worked out by hand, with stored hashes, or with a second drawing made by another path.
 * The transform given to a routine leads from a destination pixel back to the source pixel it
 * shows, and the rectangle limits which destination pixels may change. Where two drawings are
 * compared, a further check against the blank ground makes sure that something was drawn, since
 * two untouched bitmaps would also agree. The last tests cover blending a picture and its sharper
 * form over a ground.
 */
#include "src/imaging/TransformBlit.h"
#include "src/imaging/BitmapFill.h"
#include "tests/src/imaging/BitmapTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Default options leave the shrink filter off, so a destination pixel takes the one source pixel
// its centre falls in.
const ShrinkFilterOptions kNoFilter;

// A source whose pixel (x, y) has blue x, green y and red 99.
LtUserMemBitmapPtr Coordinates(int width, int height, int bitsPerPixel)
{
    // The colour names the position, so a wrong pixel in a failure message tells where it was read
    // from. This holds for coordinates up to 255, as each must fit in one byte.
    return BitmapTest::Make(width, height, bitsPerPixel, [bitsPerPixel](int x, int y, BYTE* p) {
        p[0] = static_cast<BYTE>(x);
        p[1] = static_cast<BYTE>(y);
        p[2] = 99;
        if (bitsPerPixel == 32)
            p[3] = 255;
    });
}

// The text follows the byte order blue, green, red that Coordinates writes, so source pixel (3, 2)
// is expected as (3, 2, 99).
std::string Coordinate(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ", 99)"; }

struct MappingCase {
    const char* name;
    // Maps destination to source: with the six values a, b, c, d, e, f, source x is a*x + b*y + c
    // and source y is d*x + e*y + f.
    O2DLtGeneral transform;
    int width, height;
    // Source pixel shown at destination (x, y), or x < 0 for none.
    void (*expected)(int x, int y, int& sx, int& sy);
};

TEST(TransformBlit, CopiesPutEachSourcePixelWhereTheTransformSays)
{
    // The pixel centre, not its corner, goes through the transform. In the quarter turn, row 0 has
    // its centre at 0.5 and gives 8 - 0.5 = 7.5, so it reads column 7; with 7 in place of 8 it
    // would read column 6. The same rule makes scale 2 show source pixel 2x + 1: the centre of
    // pixel 0 lands on 1.0.
    const int W = 8;
    const MappingCase cases[] = {
        {"identity", O2DLtGeneral(), 8, 6, [](int x, int y, int& sx, int& sy) { sx = x, sy = y; }},
        {"translate (5, -3)", O2DLtGeneral(1, 0, 5, 0, 1, -3), 8, 6,
         [](int x, int y, int& sx, int& sy) {
             // The shift is applied to the source position, so the picture appears moved the other
             // way: destination (0, 3) shows source (5, 0). Pixels whose source lies outside the 8
             // x 6 picture keep the ground.
             sx = x + 5, sy = y - 3;
             if (sx >= 8 || sy < 0)
                 sx = -1;
         }},
        {"scale 2", O2DLtGeneral(2, 0, 0, 0, 2, 0), 4, 3, [](int x, int y, int& sx, int& sy) { sx = 2 * x + 1, sy = 2 * y + 1; }},
        {"scale 0.5", O2DLtGeneral(0.5, 0, 0, 0, 0.5, 0), 8, 6,
         [](int x, int y, int& sx, int& sy) { sx = x / 2, sy = y / 2; }},
        {"quarter turn", O2DLtGeneral(0, -1, W, 1, 0, 0), 6, 8, [](int x, int y, int& sx, int& sy) { sx = 8 - 1 - y, sy = x; }},
        {"mirror", O2DLtGeneral(-1, 0, W, 0, 1, 0), 8, 6, [](int x, int y, int& sx, int& sy) { sx = 7 - x, sy = y; }},
    };
    for (const MappingCase& c : cases) {
        LtUserMemBitmapPtr source = Coordinates(8, 6, 24);
        LtUserMemBitmapPtr destination = BitmapTest::Filled(c.width, c.height, {0, 0, 0});
        // The copy gets a destination filled with black. Since source pixels have 99 in red, a
        // pixel left undrawn cannot be taken for a copied one.
        TransformCopy24(destination, CRect(0, 0, c.width, c.height), source, c.transform, kNoFilter);
        EXPECT_EQ(BitmapTest::FirstDifference(destination, [&](int x, int y) {
                      int sx = 0, sy = 0;
                      c.expected(x, y, sx, sy);
                      return sx < 0 ? std::string("(0, 0, 0)") : Coordinate(sx, sy);
                  }),
                  "")
            << c.name;
        // Drawing must give back the locks it takes on both bitmaps, whichever transform was used.
        EXPECT_EQ(source->GetLockCount() + destination->GetLockCount(), 0) << c.name;
    }
}

TEST(TransformBlit, AreaFilterAveragesTheBlockAndRoundsToEven)
{
    // The first block sums to 102, and 102 / 4 = 25.5 rounds to the even 26. The second sums to
    // 100 and gives exactly 25, which shows that whole averages are not pushed up.
    const int blues[2][4] = {{10, 20, 30, 42}, {10, 20, 30, 40}};
    const int expected[2] = {26, 25};
    for (int i = 0; i < 2; ++i) {
        LtUserMemBitmapPtr source = BitmapTest::Make(2, 2, 24, [&](int x, int y, BYTE* p) {
            p[0] = static_cast<BYTE>(blues[i][y * 2 + x]);
        });
        LtUserMemBitmapPtr destination = BitmapTest::Filled(1, 1, {0, 0, 0});
        // The filter size is the shrink factor in each direction, here 2 / 1, so the single
        // destination pixel averages the whole 2 x 2 source.
        const ShrinkFilterOptions options(CRect(0, 0, 2, 2), CRect(0, 0, 1, 1));
        EXPECT_TRUE(options.enabled);
        EXPECT_EQ(options.filterSize, CSize(2, 2));
        TransformCopy24(destination, CRect(0, 0, 1, 1), source, O2DLtScale(2.0), options);
        EXPECT_EQ(destination->GetScanLine(0)[0], expected[i]);
    }
    // The width is halved but the height stays 4, and the filter needs both directions to shrink.
    EXPECT_FALSE(ShrinkFilterOptions(CRect(0, 0, 10, 4), CRect(0, 0, 5, 4)).enabled) << "one direction only";
    EXPECT_FALSE(ShrinkFilterOptions(CRect(0, 0, 4, 4), CRect(0, 0, 8, 8)).enabled);
}

TEST(TransformBlit, ShrinkFilterIsOnOnlyWhenStrictlySmallerBothWays)
{
    struct Case {
        const char* what;
        CRect source, destination;
        BOOL enabled;
        CSize filter;
    };
    // The filter size is the source extent divided by the destination extent, rounded up: 1000 /
    // 16 = 62.5 gives 63 and 500 / 16 = 31.25 gives 32. When the filter stays off, the size is (0,
    // 0), also for empty rectangles, where a division would have no meaningful result.
    const Case cases[] = {
        {"rounded up both ways", CRect(0, 0, 1000, 500), CRect(0, 0, 16, 16), TRUE, CSize(63, 32)},
        {"not strictly wider", CRect(0, 0, 200, 200), CRect(0, 0, 200, 100), FALSE, CSize(0, 0)},
        {"empty source", CRect(5, 5, 5, 900), CRect(0, 0, 1, 1), FALSE, CSize(0, 0)},
        {"empty destination", CRect(0, 0, 900, 900), CRect(3, 3, 9, 3), FALSE, CSize(0, 0)},
        {"enlarged", CRect(0, 0, 10, 10), CRect(0, 0, 30, 30), FALSE, CSize(0, 0)},
    };
    for (const Case& c : cases) {
        // Without a third argument the maximum is the largest int, which amounts to no limit.
        const ShrinkFilterOptions unbounded(c.source, c.destination);
        EXPECT_EQ(unbounded.enabled, c.enabled) << c.what;
        EXPECT_EQ(unbounded.filterSize, c.filter) << c.what;
        EXPECT_EQ(unbounded.maxFilterSize, CSize(2147483647, 2147483647)) << c.what;
        // The maximum is stored beside the filter size without reducing it: the first case still
        // reports 63 x 32 with a maximum of 4 x 4. Code that reads filterSize by itself therefore
        // sees the unlimited value.
        const ShrinkFilterOptions limited(c.source, c.destination, CSize(4, 4));
        EXPECT_EQ(limited.filterSize, c.filter) << c.what << ": the maximum is the consumer's to apply";
        EXPECT_EQ(limited.maxFilterSize, CSize(4, 4)) << c.what;
    }
}

TEST(TransformBlit, FilteredCopyOfTransparentPixelsIsBlack)
{
    LtUserMemBitmapPtr source = BitmapTest::Filled(4, 4, {50, 60, 70, 0});
    LtUserMemBitmapPtr filtered = BitmapTest::Filled(2, 2, {9, 9, 9});
    // The filtered copy takes alpha into account, so a block that is clear throughout contributes
    // no colour. The pixel is still written: it turns black instead of keeping the 9s of the
    // ground.
    TransformCopy32To24(filtered, CRect(0, 0, 2, 2), source, O2DLtScale(2.0),
                        ShrinkFilterOptions(CRect(0, 0, 4, 4), CRect(0, 0, 2, 2)));
    EXPECT_EQ(BitmapTest::Pixel(filtered, 1, 1), "(0, 0, 0)");
    LtUserMemBitmapPtr plain = BitmapTest::Filled(2, 2, {9, 9, 9});
    // Without the filter the colour bytes are copied as they are, and the zero alpha plays no
    // part.
    TransformCopy32To24(plain, CRect(0, 0, 2, 2), source, O2DLtScale(2.0), kNoFilter);
    EXPECT_EQ(BitmapTest::Pixel(plain, 1, 1), "(50, 60, 70)");
}

TEST(TransformBlit, HugeOrCappedFilterSizesStayBounded)
{
    // With a source of one colour, the average over valid pixels is 100 whatever the filter size.
    // A tap that brought in anything from beyond the edge would show as another value.
    LtUserMemBitmapPtr source = BitmapTest::Filled(8, 8, {100, 100, 100});
    LtUserMemBitmapPtr destination = BitmapTest::Filled(2, 2, {0, 0, 0});
    ShrinkFilterOptions capped(CSize(5, 5));
    // Set after construction, so the options ask for 5 x 5 while allowing 3 x 3; the drawing
    // routine has to reconcile the two.
    capped.maxFilterSize = CSize(3, 3);
    TransformCopy24(destination, CRect(0, 0, 2, 2), source, O2DLtScale(4.0), capped);
    EXPECT_EQ(BitmapTest::Pixel(destination, 0, 0), "(100, 100, 100)");
    // The largest int in both directions would overflow if the two were multiplied as ints, and
    // looping over that many taps would never finish in practice. Pixel (1, 1) is checked because
    // its block reaches past the right and bottom edges.
    const ShrinkFilterOptions huge(CSize(2147483647, 2147483647));
    TransformCopy24(destination, CRect(0, 0, 2, 2), source, O2DLtScale(4.0), huge);
    EXPECT_EQ(BitmapTest::Pixel(destination, 1, 1), "(100, 100, 100)") << "edge taps read the centre";
}

TEST(TransformBlit, CompositeOverStraightAlpha)
{
    struct Case {
        std::initializer_list<int> destination, source;
        const char* expected;
    } cases[] = {
        {{200, 100, 50, 128}, {0, 0, 255, 128}, "(66, 33, 186, 192)"},
        {{200, 100, 50, 255}, {0, 0, 255, 128}, "(100, 50, 153, 255)"},
        {{9, 9, 9, 0}, {1, 2, 3, 77}, "(1, 2, 3, 77)"},
        {{9, 9, 9, 40}, {1, 2, 3, 0}, "(9, 9, 9, 40)"},
        // Rounding puts the premultiplied colour above the new alpha; the channel saturates.
        {{255, 255, 255, 2}, {255, 255, 255, 191}, "(255, 255, 255, 191)"},
    };
    for (const Case& c : cases) {
        LtUserMemBitmapPtr destination = BitmapTest::Filled(1, 1, c.destination);
        LtUserMemBitmapPtr source = BitmapTest::Filled(1, 1, c.source);
        TransformComposite32(destination, CRect(0, 0, 1, 1), source, O2DLtGeneral(), kNoFilter);
        EXPECT_EQ(BitmapTest::Pixel(destination, 0, 0), c.expected);
    }
    LtUserMemBitmapPtr destination = BitmapTest::Filled(1, 1, {200, 100, 50, 10});
    // The destination's alpha of 10 does not weigh in the blend: the colours equal those of the
    // composite over an opaque pixel.
    TransformBlend32(destination, CRect(0, 0, 1, 1), BitmapTest::Filled(1, 1, {0, 0, 255, 128}), O2DLtGeneral(),
                     kNoFilter);
    EXPECT_EQ(BitmapTest::Pixel(destination, 0, 0), "(100, 50, 153, 10)") << "blend keeps the destination alpha";
}

TEST(TransformBlit, OpacityBlendMatchesPlainBlendAtFullOpacity)
{
    LtUserMemBitmapPtr source = BitmapTest::Make(4, 4, 32, [](int x, int y, BYTE* p) {
        p[0] = static_cast<BYTE>(x * 60);
        p[1] = static_cast<BYTE>(y * 60);
        p[2] = 200;
        // Alpha runs 0, 80, 160, 240 across the columns, so the comparison covers clear, partly
        // covered and nearly opaque pixels.
        p[3] = static_cast<BYTE>(x * 80);
    });
    // Destination row y reads source column 3 - y and destination column x reads row x, so the 4 x
    // 4 picture fills the destination exactly.
    const O2DLtGeneral turn(0, -1, 4, 1, 0, 0);
    LtUserMemBitmapPtr plain = BitmapTest::Filled(4, 4, {10, 20, 30});
    LtUserMemBitmapPtr full = BitmapTest::Filled(4, 4, {10, 20, 30});
    LtUserMemBitmapPtr none = BitmapTest::Filled(4, 4, {10, 20, 30});
    TransformBlend32To24(plain, CRect(0, 0, 4, 4), source, turn, kNoFilter);
    TransformBlendOpacity32To24(full, CRect(0, 0, 4, 4), source, 255, turn, kNoFilter);
    // Opacity 0 must leave the ground as it was, even under source pixels with a high alpha.
    TransformBlendOpacity32To24(none, CRect(0, 0, 4, 4), source, 0, turn, kNoFilter);
    EXPECT_EQ(BitmapTest::SameAs(full, plain), "");
    EXPECT_EQ(BitmapTest::FirstDifference(none, [](int, int) { return "(10, 20, 30)"; }), "");
}

TEST(TransformBlit, ConstantAlphaBlendScalesTheSourceAlphaOnEitherDepth)
{
    struct Case {
        int bitsPerPixel;
        BYTE opacity;
        const char* expected;
    } cases[] = {
        {32, 255, "(100, 50, 153, 10)"}, // as the plain blend; destination alpha kept
        {32, 128, "(150, 75, 101, 10)"}, // alpha 128 x 128 / 255 = 64
        {32, 0, "(200, 100, 50, 10)"},
        {24, 128, "(150, 75, 101)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The number of values given decides the depth: four make a 32-bit bitmap, three a 24-bit
        // one.
        LtUserMemBitmapPtr destination = c.bitsPerPixel == 32 ? BitmapTest::Filled(1, 1, {200, 100, 50, 10})
                                                              : BitmapTest::Filled(1, 1, {200, 100, 50});
        BlendConstantAlpha32(destination, CRect(0, 0, 1, 1), BitmapTest::Filled(1, 1, {0, 0, 255, 128}), c.opacity,
                             O2DLtGeneral(), kNoFilter);
        EXPECT_EQ(BitmapTest::Pixel(destination, 0, 0), c.expected);
    }
}

TEST(TransformBlit, SplitCopyTakesEachSideFromItsSource)
{
    LtUserMemBitmapPtr first = BitmapTest::Filled(20, 20, {1, 1, 1});
    LtUserMemBitmapPtr second = BitmapTest::Filled(20, 20, {2, 2, 2});
    // The line lies in destination coordinates and is not carried along by the transform. It stays
    // at row 10 whether the picture is plain, enlarged or turned. TRUE makes the line horizontal,
    // and then the second value of the size counts.
    const O2DLtGeneral transforms[] = {O2DLtGeneral(), O2DLtGeneral(0.5, 0, 0, 0, 0.5, 0),
                                       O2DLtGeneral(0, -1, 20, 1, 0, 0)};
    for (const O2DLtGeneral& transform : transforms) {
        LtUserMemBitmapPtr destination = BitmapTest::Filled(20, 20, {0, 0, 0});
        TransformSplitCopy24(destination, CRect(0, 0, 20, 20), first, second, CSize(0, 10), TRUE, transform, kNoFilter);
        EXPECT_EQ(BitmapTest::FirstDifference(destination, [](int, int y) { return y < 10 ? "(1, 1, 1)" : "(2, 2, 2)"; }),
                  "");
    }
    // The sources have to agree in size. The whole destination is refused, including the rows
    // above the line that would come from the first source, which is large enough on its own.
    LtUserMemBitmapPtr small = BitmapTest::Filled(10, 10, {2, 2, 2});
    LtUserMemBitmapPtr untouched = BitmapTest::Filled(20, 20, {0, 0, 0});
    TransformSplitCopy24(untouched, CRect(0, 0, 20, 20), first, small, CSize(0, 10), TRUE, O2DLtGeneral(), kNoFilter);
    EXPECT_EQ(BitmapTest::Pixel(untouched, 0, 0), "(0, 0, 0)") << "sources of different sizes draw nothing";
}

TEST(TransformBlit, KeyFillPaintsKeyColouredPixelsWhateverTheirAlpha)
{
    LtUserMemBitmapPtr source = BitmapTest::Make(2, 1, 32, [](int x, int, BYTE* p) {
        // Pixel 0 is RGB(10, 20, 30), exactly the key. Pixel 1 differs by one in blue, which is
        // enough to leave it unpainted, so the match has no tolerance. Both have alpha 0, which
        // must not keep the matching one from being painted.
        p[0] = x == 0 ? 30 : 31;
        p[1] = 20;
        p[2] = 10;
        p[3] = 0;
    });
    LtUserMemBitmapPtr destination = BitmapTest::Filled(2, 1, {0, 0, 0});
    TransformKeyFill32To24(destination, CRect(0, 0, 2, 1), source, O2DLtGeneral(), RGB(7, 8, 9), RGB(10, 20, 30));
    // The fill RGB(7, 8, 9) is stored blue first.
    EXPECT_EQ(BitmapTest::Pixel(destination, 0, 0), "(9, 8, 7)");
    EXPECT_EQ(BitmapTest::Pixel(destination, 1, 0), "(0, 0, 0)");
}

TEST(TransformBlit, BadArgumentsLeaveTheDestinationAlone)
{
    LtUserMemBitmapPtr source = BitmapTest::Filled(4, 4, {5, 5, 5});
    LtUserMemBitmapPtr deep = BitmapTest::Filled(4, 4, {5, 5, 5, 5});
    const double nan = std::nan("");
    // The first transform sends the whole destination to the single point (1, 1) and has no
    // inverse. The others carry a NaN and an infinity, which cannot be turned into source
    // coordinates.
    const O2DLtGeneral degenerate[] = {O2DLtGeneral(0, 0, 1, 0, 0, 1), O2DLtGeneral(nan, 0, 0, 0, 1, 0),
                                       O2DLtGeneral(1, 0, INFINITY, 0, 1, 0)};
    // The same destination serves all the calls and is never cleared between them, so one check at
    // the end covers them together. A source pixel drawn by any of them would leave 5s behind.
    LtUserMemBitmapPtr destination = BitmapTest::Filled(4, 4, {0, 0, 0});
    TransformCopy24(destination, CRect(0, 0, 4, 4), nullptr, O2DLtGeneral(), kNoFilter);
    TransformCopy24(nullptr, CRect(0, 0, 4, 4), source, O2DLtGeneral(), kNoFilter);
    // A 32-bit source is refused by the 24-bit copy instead of being read with the wrong pixel
    // width.
    TransformCopy24(destination, CRect(0, 0, 4, 4), deep, O2DLtGeneral(), kNoFilter);
    // This rectangle lies wholly outside the 4 x 4 destination; the next call has a valid
    // rectangle but a shift of 100 that takes each pixel past the source.
    TransformCopy24(destination, CRect(10, 10, 14, 14), source, O2DLtGeneral(), kNoFilter);
    TransformCopy24(destination, CRect(0, 0, 4, 4), source, O2DLtGeneral(1, 0, 100, 0, 1, 0), kNoFilter);
    for (const O2DLtGeneral& transform : degenerate)
        TransformCopy24(destination, CRect(0, 0, 4, 4), source, transform, kNoFilter);
    EXPECT_EQ(BitmapTest::FirstDifference(destination, [](int, int) { return "(0, 0, 0)"; }), "");
}

} // namespace

namespace
{

// FNV-1a over the bitmap's pixel bytes, row by row.
std::uint64_t PixelHash(LtUserMemBitmap* bitmap)
{
    std::uint64_t hash = 1469598103934665603ull;
    // Counts pixel bytes only, 97 * 24 / 8 = 291 for a 24-bit row of 97, so whatever may follow
    // them at the end of a scan line cannot change the hash.
    const int rowBytes = bitmap->GetWidth() * bitmap->GetBitsPerPixel() / 8;
    for (int y = 0; y < bitmap->GetHeight(); ++y) {
        const BYTE* row = bitmap->GetScanLine(y);
        for (int i = 0; i < rowBytes; ++i)
            hash = (hash ^ row[i]) * 1099511628211ull;
    }
    return hash;
}

// 97 x 71 pixels of unrelated bytes; in 32 bits with alpha of every value.
LtUserMemBitmapPtr Noise(int bitsPerPixel)
{
    return BitmapTest::Make(97, 71, bitsPerPixel, [bitsPerPixel](int x, int y, BYTE* p) {
        // Computed from the position alone, so each run gives the same bytes; the stored hashes
        // depend on this. The x * y term makes the step between neighbours change from row to row,
        // which helps a sample from a wrong place to show.
        const unsigned v = static_cast<unsigned>(x * 7919 + y * 104729 + x * y * 31);
        p[0] = static_cast<BYTE>(v);
        p[1] = static_cast<BYTE>(v >> 8);
        p[2] = static_cast<BYTE>(v >> 16);
        if (bitsPerPixel == 32)
            p[3] = static_cast<BYTE>((x * 13 + y * 5) % 256);
    });
}

} // namespace

// The resampling loop is tuned for speed; what it draws must stay the same to the last bit.
TEST(TransformBlit, ResampledPicturesKeepTheirExactPixels)
{
    struct Case {
        const char* name;
        O2DLtGeneral transform;
        ShrinkFilterOptions options;
        bool blend;
        std::uint64_t hash;
    };
    // The hashes belong to this noise, ground and rectangle together. Changing one of them, or the
    // rounding of the drawing, changes the hashes and not just the pictures.
    const Case cases[] = {
        {"shrink, filtered", O2DLtTranslate(-3, -2) + O2DLtScale(2.7, 3.1), ShrinkFilterOptions(CSize(3, 4)), false,
         8455911164969684754ull},
        {"shrink, unfiltered", O2DLtTranslate(-3, -2) + O2DLtScale(2.7, 3.1), kNoFilter, false, 5116893422679033513ull},
        {"grow, shifted", O2DLtTranslate(-5.5, 1.25) + O2DLtScale(0.37, 0.41), kNoFilter, false,
         13649326020397807711ull},
        {"mirrored shrink, filtered", O2DLtGeneral(-1.9, 0, 96, 0, 1.3, 0), ShrinkFilterOptions(CSize(2, 2)), false,
         3735484552354981297ull},
        {"quarter turn, filtered", O2DLtGeneral(0, -1.5, 96, 1.5, 0, 0), ShrinkFilterOptions(CSize(2, 2)), false,
         9274945703480214372ull},
        {"blend shrink, filtered", O2DLtTranslate(-1, -4) + O2DLtScale(1.7, 2.3), ShrinkFilterOptions(CSize(2, 3)),
         true, 1668876482450584829ull},
    };
    for (const Case& c : cases) {
        LtUserMemBitmapPtr source = Noise(c.blend ? 32 : 24);
        LtUserMemBitmapPtr destination = BitmapTest::Filled(60, 50, {10, 20, 30});
        // Sticks out of the 60 x 50 destination on the left and at the bottom, and so tests
        // clipping as well. Rows 0 to 2 and columns 57 to 59 lie outside it; they are hashed too,
        // so a write beyond the rectangle is noticed.
        const CRect rect(-4, 3, 57, 55);
        if (c.blend)
            TransformBlend32To24(destination, rect, source, c.transform, c.options);
        else
            TransformCopy24(destination, rect, source, c.transform, c.options);
        EXPECT_EQ(PixelHash(destination.GetPtr()), c.hash) << c.name;
    }
}

// A quarter turn is drawn a column and a row at a time; it must give the pixels of the
// per-pixel loop, which the same turn takes when its zero coefficients are nudged by amounts far
// below any coordinate's rounding.
TEST(TransformBlit, QuarterTurnsDrawAsThePerPixelLoopDoes)
{
    using Routine = void (*)(LtUserMemBitmap*, const CRect&, LtUserMemBitmap*, const O2DLtBase&,
                             const ShrinkFilterOptions&);
    const struct {
        const char* name;
        // The coefficients a quarter turn leaves nonzero: source x is m12 * y + m13 and source y
        // is m21 * x + m23. For the first case, row 0 gives -1.5 * 0.5 + 96 = 95.25, near the
        // right edge of the 97-pixel-wide source.
        double m12, m13, m21, m23;
        ShrinkFilterOptions options;
        Routine routine;
        int sourceBits, destinationBits;
    } cases[] = {
        {"left turn, copy 24, 2 x 2", -1.5, 96, 1.5, 0, ShrinkFilterOptions(CSize(2, 2)), TransformCopy24, 24, 24},
        {"right turn, copy 24, 4 x 3", 1.3, -2, -1.1, 70, ShrinkFilterOptions(CSize(4, 3)), TransformCopy24, 24, 24},
        {"left turn, copy 24, unfiltered", -1.5, 96, 1.5, 0, kNoFilter, TransformCopy24, 24, 24},
        {"left turn, blend 32, 2 x 2", -1.5, 96, 1.5, 0, ShrinkFilterOptions(CSize(2, 2)), TransformBlend32, 32, 32},
        {"right turn, blend 32, 4 x 4", 1.9, 0, -1.2, 70, ShrinkFilterOptions(CSize(4, 4)), TransformBlend32, 32, 32},
        {"left turn, blend 32 to 24, 3 x 2", -1.4, 90, 1.6, 1, ShrinkFilterOptions(CSize(3, 2)),
         TransformBlend32To24, 32, 24},
        {"left turn, composite 32, 5 x 5", -1.5, 96, 1.5, 0, ShrinkFilterOptions(CSize(5, 5)), TransformComposite32,
         32, 32},
    };
    for (const auto& c : cases) {
        LtUserMemBitmapPtr source = Noise(c.sourceBits);
        // Taller than one band of rows, and no whole number of them.
        auto blank = [&] {
            return c.destinationBits == 32 ? BitmapTest::Filled(60, 70, {10, 20, 30, 40})
                                           : BitmapTest::Filled(60, 70, {10, 20, 30});
        };
        LtUserMemBitmapPtr turned = blank(), reference = blank();
        // Starts left of the bitmap and leaves rows 0, 1 and 69 and columns 58 and 59 free. Both
        // drawings must clip alike and keep the ground there.
        const CRect rect(-3, 2, 58, 69);
        c.routine(turned, rect, source, O2DLtGeneral(0, c.m12, c.m13, c.m21, 0, c.m23), c.options);
        // 1e-300 is not zero, so the transform no longer counts as an exact quarter turn.
        // Multiplied by a coordinate below 100 it still vanishes when added to the other terms in
        // double precision, so both calls work out the same source positions.
        c.routine(reference, rect, source, O2DLtGeneral(1e-300, c.m12, c.m13, c.m21, 1e-300, c.m23), c.options);
        EXPECT_EQ(BitmapTest::SameAs(turned, reference), "") << c.name;
        // Guards the comparison above, which would also hold if neither call had drawn.
        EXPECT_NE(PixelHash(turned.GetPtr()), PixelHash(blank().GetPtr())) << c.name << ": nothing was drawn";
    }
}

// A picture of over a megapixel (a wallpaper, a print) is drawn by several threads, each its own
// runs of rows; the result must be the single loop's to the last bit, turned or upright.
TEST(TransformBlit, LargePicturesDrawnByThreadsMatchTheSingleLoop)
{
    const struct {
        const char* name;
        bool turned;
        int bits;
    } cases[] = {{"upright 24", false, 24}, {"upright 32", false, 32}, {"turned 24", true, 24}, {"turned 32", true, 32}};
    for (const auto& c : cases) {
        // At scale 2 the 1300 x 850 destination needs 2600 x 1700 source pixels. The turn swaps
        // the axes, so the source sides are swapped as well. The destination has 1,105,000 pixels,
        // which puts it above a megapixel; a smaller one would no longer exercise the threads.
        const int sourceWidth = c.turned ? 1700 : 2700, sourceHeight = c.turned ? 2700 : 1700;
        LtUserMemBitmapPtr source = BitmapTest::Make(sourceWidth, sourceHeight, c.bits, [&](int x, int y, BYTE* p) {
            const unsigned v = static_cast<unsigned>(x * 7919 + y * 104729 + x * y * 31);
            p[0] = static_cast<BYTE>(v);
            p[1] = static_cast<BYTE>(v >> 8);
            p[2] = static_cast<BYTE>(v >> 16);
            if (c.bits == 32)
                p[3] = static_cast<BYTE>((x * 13 + y * 5) % 256);
        });
        auto blank = [&] {
            return c.bits == 32 ? BitmapTest::Filled(1300, 850, {10, 20, 30, 40}) : BitmapTest::Filled(1300, 850, {10, 20, 30});
        };
        LtUserMemBitmapPtr drawn = blank(), reference = blank();
        const CRect rect(0, 0, 1300, 850);
        const double scale = 2.0;
        // The reference nudges a zero coefficient far below any rounding, which sends it through
        // the per-pixel loop on this thread.
        const O2DLtGeneral transform = c.turned ? O2DLtGeneral(0, scale, 0, scale, 0, 0) : O2DLtGeneral(scale, 0, 0, 0, scale, 0);
        const O2DLtGeneral nudged = c.turned ? O2DLtGeneral(1e-300, scale, 0, scale, 1e-300, 0)
                                             : O2DLtGeneral(scale, 1e-300, 0, 1e-300, scale, 0);
        // The filter matches the scale: a destination pixel averages the 2 x 2 block it covers.
        const ShrinkFilterOptions options(CSize(2, 2));
        if (c.bits == 32) {
            TransformBlend32(drawn, rect, source, transform, options);
            TransformBlend32(reference, rect, source, nudged, options);
        } else {
            TransformCopy24(drawn, rect, source, transform, options);
            TransformCopy24(reference, rect, source, nudged, options);
        }
        EXPECT_EQ(BitmapTest::SameAs(drawn, reference), "") << c.name;
        EXPECT_NE(PixelHash(drawn.GetPtr()), PixelHash(blank().GetPtr())) << c.name << ": nothing was drawn";
    }
}

// A split view draws each side of its line as a picture of its own; each side must keep the
// pixels the per-pixel loop gives it, wherever the line lies.
TEST(TransformBlit, SplitViewsDrawEachSideAsThePerPixelLoopDoes)
{
    // bits is the depth of the sources; the destination has 24 bits in each case. The splits at -5
    // and 90 fall outside the rectangle drawn below, so one side covers the whole picture and the
    // other is empty. transform and nudged must differ only in the 1e-300 terms, or the reference
    // would show another picture.
    const struct {
        const char* name;
        int bits;
        bool splitRows;
        int split;
        O2DLtGeneral transform, nudged;
        ShrinkFilterOptions options;
    } cases[] = {
        {"24, rows, shrunk 2 x 2", 24, true, 23, O2DLtGeneral(1.6, 0, -2, 0, 1.3, 1),
         O2DLtGeneral(1.6, 1e-300, -2, 1e-300, 1.3, 1), ShrinkFilterOptions(CSize(2, 2))},
        {"24, columns, shrunk 4 x 4", 24, false, 31, O2DLtGeneral(1.6, 0, -2, 0, 1.3, 1),
         O2DLtGeneral(1.6, 1e-300, -2, 1e-300, 1.3, 1), ShrinkFilterOptions(CSize(4, 4))},
        {"24, columns, unfiltered, line left of the picture", 24, false, -5, O2DLtGeneral(1.6, 0, -2, 0, 1.3, 1),
         O2DLtGeneral(1.6, 1e-300, -2, 1e-300, 1.3, 1), kNoFilter},
        {"24, rows, quarter turn, line below the picture", 24, true, 90, O2DLtGeneral(0, -1.5, 96, 1.2, 0, 0),
         O2DLtGeneral(1e-300, -1.5, 96, 1.2, 1e-300, 0), ShrinkFilterOptions(CSize(2, 2))},
        {"32, columns, shrunk 3 x 2", 32, false, 17, O2DLtGeneral(1.6, 0, -2, 0, 1.3, 1),
         O2DLtGeneral(1.6, 1e-300, -2, 1e-300, 1.3, 1), ShrinkFilterOptions(CSize(3, 2))},
        {"32, rows, quarter turn", 32, true, 40, O2DLtGeneral(0, 1.3, -2, -1.1, 0, 70),
         O2DLtGeneral(1e-300, 1.3, -2, -1.1, 1e-300, 70), ShrinkFilterOptions(CSize(4, 4))},
    };
    for (const auto& c : cases) {
        LtUserMemBitmapPtr before = Noise(c.bits);
        // The after picture: the same noise made brighter, so a pixel taken from the wrong side shows.
        LtUserMemBitmapPtr after = BitmapTest::Make(97, 71, c.bits, [&](int x, int y, BYTE* p) {
            // The offset is x * 3 or x * 4 bytes, depending on the depth.
            const BYTE* q = before->GetScanLine(y) + x * c.bits / 8;
            // Colours become half their value plus 100, at most 227, so they fit in a byte. Only
            // 199 and 200 come out unchanged. Alpha is copied, so that both sides blend with the
            // same weight and differ by colour alone.
            for (int k = 0; k < c.bits / 8; ++k)
                p[k] = static_cast<BYTE>(k == 3 ? q[k] : q[k] / 2 + 100);
        });
        LtUserMemBitmapPtr drawn = BitmapTest::Filled(60, 70, {10, 20, 30});
        LtUserMemBitmapPtr reference = BitmapTest::Filled(60, 70, {10, 20, 30});
        const CRect rect(-3, 2, 58, 69);
        // The same split and options go to both targets; only the transform differs. The split is
        // passed for both directions, so that one number serves whether splitRows selects a row or
        // a column.
        for (auto [target, transform] : {std::pair{drawn, c.transform}, std::pair{reference, c.nudged}}) {
            if (c.bits == 32)
                TransformSplitBlend32To24(target, rect, before, after, c.split, c.split, c.splitRows, transform,
                                          c.options);
            else
                TransformSplitCopy24(target, rect, before, after, CSize(c.split, c.split), c.splitRows, transform,
                                     c.options);
        }
        EXPECT_EQ(BitmapTest::SameAs(drawn, reference), "") << c.name;
        EXPECT_NE(PixelHash(drawn.GetPtr()), PixelHash(BitmapTest::Filled(60, 70, {10, 20, 30}).GetPtr()))
            << c.name << ": nothing was drawn";
    }
}

namespace {

// A 32-bit picture of the size whose pixels run through colours and alphas, clear and opaque
// among them, differently for each seed.
LtUserMemBitmapPtr Translucent(int width, int height, int seed)
{
    return BitmapTest::Make(width, height, 32, [seed](int x, int y, BYTE* p) {
        const BYTE alphas[] = {0, 255, 40, 128, 200};
        p[0] = static_cast<BYTE>(30 * x + seed);
        p[1] = static_cast<BYTE>(50 * y + 2 * seed);
        p[2] = static_cast<BYTE>(200 - seed);
        // The factors for x and y shift the alpha along each row and between rows. With seed 0, a
        // 3 x 2 picture gets 0, 255, 40 in its first row and 40, 128, 200 in its second, which is
        // all five values.
        p[3] = alphas[(x + 2 * y + seed) % 5];
    });
}

// The 24-bit pixel of the ground blended under the 32-bit one, as a pixel's bytes.
std::string Blended(const LtUserMemBitmap* ground, int gx, int gy, const LtUserMemBitmap* picture, int px, int py)
{
    // BlendPixel writes its result into the pixel it is given, so it works on a copy and the
    // ground stays usable for further comparisons.
    BYTE pixel[3];
    std::memcpy(pixel, ground->GetScanLine(gy) + 3 * gx, 3);
    const BYTE* over = picture->GetScanLine(py) + 4 * px;
    BlendPixel(pixel, over[0], over[1], over[2], over[3]);
    return BitmapTest::Bytes(pixel, 3);
}

} // namespace

TEST(BlendOverGround, ThePictureAndItsSharperFormLieOverTheGroundUnderThePlace)
{
    LtUserMemBitmapPtr ground = BitmapTest::Numbered(7, 5, 24);
    // The picture has the size of the place, 3 x 2, and its sharper form twice that in both
    // directions. The different seeds keep an enlarged plain picture from passing as the sharper
    // one.
    LtUserMemBitmapPtr picture = Translucent(3, 2, 0);
    ASSERT_TRUE(picture->SetSharperPicture(Translucent(6, 4, 3)));
    const CRect place(2, 1, 5, 3);
    // Made separately from the same pattern, because a second pointer to the ground would change
    // along with it.
    const LtUserMemBitmapPtr before = BitmapTest::Numbered(7, 5, 24);

    const Kernel::CPtr<LtUserMemBitmap> blended = BlendOverGround(ground, place, picture);
    ASSERT_TRUE(blended);
    EXPECT_EQ(BitmapTest::SameAs(ground, before), "") << "the ground is left as it was";
    ASSERT_EQ(CSize(blended->GetWidth(), blended->GetHeight()), CSize(3, 2));
    EXPECT_EQ(blended->GetBitsPerPixel(), 24);
    EXPECT_EQ(BitmapTest::FirstDifference(blended, [&](int x, int y) {
                  return Blended(ground, place.left + x, place.top + y, picture, x, y);
              }),
              "");
    // The plain picture is what the picture blended into the ground there leaves.
    LtUserMemBitmapPtr drawn = BitmapTest::Numbered(7, 5, 24);
    // The shift by (-2, -1) takes the place's top left pixel to the picture's (0, 0). This checks
    // the result against the ordinary blend as well as against the per-pixel expectation above.
    TransformBlend32To24(drawn, place, picture, O2DLtTranslate(-place.left, -place.top), kNoFilter);
    EXPECT_EQ(BitmapTest::FirstDifference(blended, [&](int x, int y) {
                  return BitmapTest::Pixel(drawn, place.left + x, place.top + y);
              }),
              "");
    // Each ground pixel lies under the four sharper pixels that stand for it.
    const LtUserMemBitmap* sharper = blended->GetSharperPicture();
    // The sharper result is read through this pointer below, so the test has to stop here if there
    // is none.
    ASSERT_NE(sharper, nullptr);
    EXPECT_EQ(sharper->GetBitsPerPixel(), 24);
    EXPECT_EQ(BitmapTest::FirstDifference(sharper, [&](int x, int y) {
                  // Integer division finds the ground pixel: sharper (5, 3) lies over ground (2 +
                  // 2, 1 + 1) = (4, 2).
                  return Blended(ground, place.left + x / 2, place.top + y / 2, picture->GetSharperPicture(), x, y);
              }),
              "");
}

TEST(BlendOverGround, NoneWithoutASharper32BitPictureOverA24BitGroundThatHoldsThePlace)
{
    LtUserMemBitmapPtr ground = BitmapTest::Numbered(7, 5, 24);
    LtUserMemBitmapPtr translucent = Translucent(3, 2, 0);
    ASSERT_TRUE(translucent->SetSharperPicture(Translucent(6, 4, 3)));
    LtUserMemBitmapPtr plainOnly = Translucent(3, 2, 0);
    LtUserMemBitmapPtr deepGround = Translucent(7, 5, 1);
    // Has a sharper form of the right size, so only its 24-bit depth can be the reason for
    // refusing it.
    LtUserMemBitmapPtr opaque = BitmapTest::Numbered(3, 2, 24);
    ASSERT_TRUE(opaque->SetSharperPicture(BitmapTest::Numbered(6, 4, 24)));
    // The cases hold plain pointers, so the bitmaps declared above must outlive them. Each case
    // departs from the accepted arrangement in one respect: the place past the right edge, for
    // instance, is still 3 x 2 but ends at column 8 of a ground 7 wide.
    const struct {
        const char* name;
        LtUserMemBitmap* ground;
        CRect place;
        LtUserMemBitmap* picture;
    } cases[] = {
        {"no picture", ground, CRect(2, 1, 5, 3), nullptr},
        {"no sharper form", ground, CRect(2, 1, 5, 3), plainOnly},
        {"an opaque picture", ground, CRect(2, 1, 5, 3), opaque},
        {"a place past the ground's right", ground, CRect(5, 1, 8, 3), translucent},
        {"an empty place", ground, CRect(2, 1, 2, 3), translucent},
        {"no ground", nullptr, CRect(2, 1, 5, 3), translucent},
        {"a 32-bit ground", deepGround, CRect(2, 1, 5, 3), translucent},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(BlendOverGround(c.ground, c.place, c.picture)) << c.name;
}
