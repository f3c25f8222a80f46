/*
 * Checks the resampler against colours worked out in advance, against its own result at another
 * pixel depth, and against stored checksums of noise. Each test fills a source bitmap, calls
 * Resample into a target and then reads the target's rows as raw bytes. The bitmap setup and the
 * resampling are asserted, so a test stops before it reads pixels that do not exist. Most tests
 * run at both 24 and 32 bits, because alpha must neither change the colours nor lose its full
 * value.
 */
#include "platform/imaging/Resample.h"
#include "platform/core/Crc32.h"
#include "tests/platform/imaging/ImageFixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace Imaging;

namespace {

// Returns the pixel's bytes as text in stored order, so a failed comparison prints both colours.
// Alpha is included only at 32 bits, which matches what QuadrantColour returns.
std::string Colour(const LtBitmapHandle& bitmap, int x, int y)
{
    const BYTE* p = bitmap.Row(y) + x * (bitmap.bitsPerPixel / 8);
    std::string text = std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]);
    if (bitmap.bitsPerPixel == 32)
        text += ", " + std::to_string(p[3]);
    return text;
}

// Gives the expected text in the form that Colour produces; at 32 bits the quadrants must be
// opaque, hence the fixed 255.
std::string QuadrantColour(int quadrant, int bitsPerPixel)
{
    const auto& c = ImageFixtures::kQuadrantColours[quadrant];
    return std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) +
           (bitsPerPixel == 32 ? ", 255" : "");
}

TEST(Resample, EachCornerKeepsItsColourAtEverySizeAndDepth)
{
    // The target heights keep the proportions by rounding: 375 * 150 / 500 is 112.5, so the second
    // case asks for 113.
    struct Case {
        int fromWidth, fromHeight, toWidth, toHeight;
    } cases[] = {
        {500, 375, 80, 60},   // a 12 megapixel photo decoded at an eighth, to a small thumbnail
        {500, 375, 150, 113}, // and to a thumbnail of the default size
        {375, 500, 60, 80},   // upright
        {40, 30, 7, 5},       // a reduction that is not a whole factor
        {8, 6, 30, 22},       // enlarged
        {40, 30, 40, 5},      // one direction only
    };
    for (const Case& c : cases)
        for (int bitsPerPixel : {24, 32}) {
            const std::string name = std::to_string(c.fromWidth) + "x" + std::to_string(c.fromHeight) + " to " +
                                     std::to_string(c.toWidth) + "x" + std::to_string(c.toHeight) + " at " +
                                     std::to_string(bitsPerPixel);
            LtBitmapHandle source, target;
            ASSERT_TRUE(ImageFixtures::MakeQuadrants(source, c.fromWidth, c.fromHeight, bitsPerPixel));
            ASSERT_TRUE(Resample(source, target, c.toWidth, c.toHeight, true)) << name;
            // The size and depth must be right before the corners are read, since the coordinates
            // below come from the request and not from the target.
            ASSERT_EQ(target.width, c.toWidth) << name;
            ASSERT_EQ(target.height, c.toHeight) << name;
            ASSERT_EQ(target.bitsPerPixel, bitsPerPixel) << name;
            // Quadrants are numbered by row: 0 and 1 at the top, 2 and 3 at the bottom. A corner
            // pixel lies far enough from the borders between quadrants to keep its colour exactly.
            EXPECT_EQ(Colour(target, 0, 0), QuadrantColour(0, bitsPerPixel)) << name;
            EXPECT_EQ(Colour(target, c.toWidth - 1, 0), QuadrantColour(1, bitsPerPixel)) << name;
            EXPECT_EQ(Colour(target, 0, c.toHeight - 1), QuadrantColour(2, bitsPerPixel)) << name;
            EXPECT_EQ(Colour(target, c.toWidth - 1, c.toHeight - 1), QuadrantColour(3, bitsPerPixel)) << name;
        }
}

// Four pixels 0, 0, 255, 255 halved: the triangle filter two pixels wide gives the outer
// pixels a quarter of the weight of the inner ones, with the edge pixel standing in beyond the edge.
TEST(Resample, AnEdgeHalvedWeighsItsNeighboursByDistance)
{
    for (bool across : {true, false})
        for (int bitsPerPixel : {24, 32}) {
            const std::string name = std::string(across ? "across" : "down") + " at " + std::to_string(bitsPerPixel);
            const int bytes = bitsPerPixel / 8;
            LtBitmapHandle source, target;
            ASSERT_TRUE(source.Allocate(across ? 4 : 1, across ? 1 : 4, bitsPerPixel));
            for (int i = 0; i < 4; ++i) {
                // Across, the four pixels share row 0; down, the bitmap is one pixel wide and each
                // pixel starts its own row, so the same values test both directions.
                BYTE* p = across ? source.Row(0) + i * bytes : source.Row(i);
                // Only the colour bytes take the dark value. The fourth byte stays 255, so the
                // alpha weights are equal and the expected colours are the same at both depths.
                for (int c = 0; c < bytes; ++c)
                    p[c] = i < 2 && c < 3 ? 0 : 255;
            }
            ASSERT_TRUE(Resample(source, target, across ? 2 : 1, across ? 1 : 2, true)) << name;
            const std::string alpha = bitsPerPixel == 32 ? ", 255" : "";
            // One bright pixel is within reach of the first output pixel and carries an eighth of
            // the total weight: 255 / 8 = 31.875, rounded to 32. The other output pixel mirrors it
            // with seven eighths, 223.125, rounded to 223.
            EXPECT_EQ(Colour(target, 0, 0), "32, 32, 32" + alpha) << name;
            EXPECT_EQ(Colour(target, across ? 1 : 0, across ? 0 : 1), "223, 223, 223" + alpha) << name;
        }
}

TEST(Resample, AnOpaquePictureWithAlphaGetsTheColoursOfItsPlainTwin)
{
    LtBitmapHandle plain, withAlpha, plainSmall, alphaSmall;
    ASSERT_TRUE(ImageFixtures::MakePattern(plain, 15, 13, 24));
    ASSERT_TRUE(ImageFixtures::MakePattern(withAlpha, 15, 13, 32));
    // The sizes cover a reduction both ways, a width left as it is and an enlargement. The small
    // bitmaps are reused, so Resample must also replace a target that already holds a picture.
    for (auto [width, height] : {std::pair{4, 3}, std::pair{15, 5}, std::pair{31, 27}}) {
        ASSERT_TRUE(Resample(plain, plainSmall, width, height, true));
        ASSERT_TRUE(Resample(withAlpha, alphaSmall, width, height, true));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const BYTE* a = plainSmall.Row(y) + x * 3;
                const BYTE* b = alphaSmall.Row(y) + x * 4;
                // One level of difference is allowed for rounding between the two depths, while
                // alpha has to be exactly 255.
                for (int c = 0; c < 3; ++c)
                    ASSERT_NEAR(a[c], b[c], 1) << width << "x" << height << " at (" << x << ", " << y << ")";
                ASSERT_EQ(b[3], 255) << width << "x" << height << " at (" << x << ", " << y << ")";
            }
    }
}

// Noise pictures reduced (and a few enlarged) to thumbnail sizes give the same pixels as the
// resampler always has: their checksums were taken from it before its loops were rearranged.
TEST(Resample, NoiseReducedToThumbnailSizesKeepsItsPixels)
{
    struct Case {
        int bitsPerPixel, width, height, toWidth, toHeight;
        DWORD checksum;
    };
    const Case cases[] = {
        {24, 750, 500, 160, 107, 0x6D350F18}, {24, 750, 500, 80, 53, 0xCD8F060C}, {24, 500, 750, 107, 160, 0x44C81B1F},
        {32, 750, 500, 160, 107, 0x5736B747}, {32, 500, 750, 53, 80, 0x7F45E4E5}, {24, 37, 23, 5, 3, 0xC8127BA4},
        {32, 37, 23, 11, 7, 0xE8CE9032},      {24, 9, 6, 31, 20, 0x5AD4C634},     {32, 3, 2, 8, 5, 0xC2BB13EA},
        {24, 1, 7, 1, 2, 0x348B4C8E},         {24, 641, 3, 160, 1, 0xCB940908},   {32, 5, 5, 5, 4, 0xBBAF471B},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.bitsPerPixel) + "-bit " + std::to_string(c.width) + "x" +
                                 std::to_string(c.height) + " to " + std::to_string(c.toWidth) + "x" +
                                 std::to_string(c.toHeight);
        LtBitmapHandle source, target;
        ASSERT_TRUE(source.Allocate(c.width, c.height, c.bitsPerPixel)) << name;
        // The seed comes from the case itself, for example 750 * 31 + 500 + 24 = 23774, and the
        // standard fixes the sequence of mt19937. Changing the seed or the order of filling
        // invalidates the checksums.
        std::mt19937 random(unsigned(c.width * 31 + c.height + c.bitsPerPixel));
        // Fills whole lines including any padding, so the number of values drawn per row depends
        // on bytesPerLine.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < source.bytesPerLine; ++x)
                source.Row(y)[x] = BYTE(random());
        ASSERT_TRUE(Resample(source, target, c.toWidth, c.toHeight, true)) << name;
        DWORD checksum = 0;
        // The checksum runs on from row to row and covers pixel bytes only, 160 * 24 / 8 = 480 for
        // a row of 160 pixels, so padding in the target has no influence.
        for (int y = 0; y < target.height; ++y)
            checksum = RtlComputeCrc32(checksum, target.Row(y), target.width * c.bitsPerPixel / 8);
        EXPECT_EQ(checksum, c.checksum) << name;
    }
}

} // namespace
