/*
 * Builds small pictures in memory, writes them out in several formats and checks what the raster
 * reader, encoders, JPEG transform and resampler give back. Most tests follow one path: a pattern
 * goes into a bitmap, is encoded or written to a temporary folder, is decoded through DecodeRaster
 * and is compared with an expected bitmap by FirstDifference, where an empty string means equal.
 * Lossless paths are compared with tolerance 0 and lossy ones with a small allowance. Other tests
 * feed cut, patched or cancelled input and look at whether pages come back and how they are
 * flagged. The tests share no state, since each makes its own bitmaps and folders.
 */
#include "platform/imaging/RasterFile.h"
#include "platform/imaging/Resample.h"
#include "tests/platform/imaging/ImageFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace Imaging;

namespace {

// Anything other than kFormatPng is encoded as a JPEG of quality 95. The checks are EXPECTs
// because a function that returns a value cannot use ASSERT, so a failure is recorded and the
// bytes are still returned.
std::vector<BYTE> EncodedPattern(int format, int width, int height, int bitsPerPixel)
{
    LtBitmapHandle bitmap;
    EXPECT_TRUE(ImageFixtures::MakePattern(bitmap, width, height, bitsPerPixel));
    std::vector<BYTE> bytes;
    EXPECT_TRUE(format == kFormatPng ? EncodePng(bitmap, bytes) : EncodeJpeg(bitmap, 95, bytes));
    return bytes;
}

using ImageFixtures::FirstDifference;

// The name serves both as the file's extension and as the test's name. The bitsPerPixel here is
// the depth expected from the decoder; MakeFile chooses the encoded depth on its own.
struct FormatCase {
    const char* name;
    int format;
    int width, height, pages, bitsPerPixel;
};

class RasterFormats : public ::testing::TestWithParam<FormatCase> {
protected:
    // Writes the picture for a case and returns its path. The page count reaches only the TIFF and
    // GIF writers, so the cases for the other formats must ask for one page.
    std::filesystem::path MakeFile(const FormatCase& c)
    {
        const auto path = folder / (std::string("picture.") + c.name);
        switch (c.format) {
        case kFormatJpeg: ImageFixtures::WriteBytes(path, EncodedPattern(kFormatJpeg, c.width, c.height, 24)); break;
        case kFormatPng: ImageFixtures::WriteBytes(path, EncodedPattern(kFormatPng, c.width, c.height, 32)); break;
        case kFormatBmp: ImageFixtures::WriteBytes(path, ImageFixtures::MakeBmp(c.width, c.height)); break;
        case kFormatTiff: EXPECT_TRUE(ImageFixtures::WriteTiff(path, c.width, c.height, c.pages)); break;
        case kFormatGif: EXPECT_TRUE(ImageFixtures::WriteGif(path, c.width, c.height, c.pages)); break;
        }
        return path;
    }
    // GoogleTest builds a new fixture for each case, so each has its own folder object for as long
    // as it runs.
    TestSupport::TestFolder folder;
};

TEST_P(RasterFormats, InfoAndDecodeGiveSizeDepthAndPages)
{
    const FormatCase& c = GetParam();
    const auto path = MakeFile(c);
    RasterFileInfo info;
    ASSERT_TRUE(ReadRasterInfo(path, info));
    EXPECT_EQ(info.format, c.format);
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
    EXPECT_EQ(info.pageCount, c.pages);

    const std::vector<Page> pages = DecodeRaster(path, DecodeRequest{});
    ASSERT_EQ(static_cast<int>(pages.size()), c.pages);
    for (const Page& page : pages) {
        EXPECT_EQ(page->width, c.width);
        EXPECT_EQ(page->height, c.height);
        EXPECT_EQ(page->bitsPerPixel, c.bitsPerPixel);
        // Also required of the BMP, whose rows are stored bottom-up in the file: the reader has to
        // hand back a top-down page.
        EXPECT_EQ(page->viewPerspective, kTopLeft);
    }
}

// A width of 13 makes a 24-bit BMP row 39 bytes long, padded to 40, so a reader that ignored the
// padding would skew the picture. The GIF is expected at 32 bits because its frames have a
// transparent pixel.
INSTANTIATE_TEST_SUITE_P(Formats, RasterFormats,
                         ::testing::Values(FormatCase{"jpg", kFormatJpeg, 40, 24, 1, 24},
                                           FormatCase{"png", kFormatPng, 13, 7, 1, 32},
                                           FormatCase{"bmp", kFormatBmp, 13, 7, 1, 24},
                                           FormatCase{"tif", kFormatTiff, 9, 5, 3, 24},
                                           FormatCase{"gif", kFormatGif, 9, 5, 3, 32}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RasterFile, LosslessFormatsKeepEveryPixel)
{
    TestSupport::TestFolder folder;
    LtBitmapHandle expected;
    ASSERT_TRUE(ImageFixtures::MakePattern(expected, 13, 7, 24));

    ImageFixtures::WriteBytes(folder / "a.bmp", ImageFixtures::MakeBmp(13, 7));
    // Two pages are written but only the first is compared. Page 0 has red 0, as the expected
    // pattern does, while page 1 would have red 40.
    ASSERT_TRUE(ImageFixtures::WriteTiff(folder / "a.tif", 13, 7, 2));
    for (const char* name : {"a.bmp", "a.tif"}) {
        std::vector<Page> pages = DecodeRaster(folder / name, DecodeRequest{});
        ASSERT_FALSE(pages.empty()) << name;
        EXPECT_EQ(FirstDifference(*pages[0], expected, 0), "") << name;
    }
    std::vector<BYTE> png;
    ASSERT_TRUE(EncodePng(expected, png));
    std::vector<Page> pages = DecodeRaster(png.data(), png.size(), DecodeRequest{});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(FirstDifference(*pages[0], expected, 0), "");
}

TEST(RasterFile, GifFramesKeepTheirColoursAndTransparency)
{
    TestSupport::TestFolder folder;
    ASSERT_TRUE(ImageFixtures::WriteGif(folder / "a.gif", 4, 3, 3));
    DecodeRequest request;
    // Page numbers count from zero, so this asks for the third frame alone, and one page must come
    // back.
    request.pages = {2};
    std::vector<Page> pages = DecodeRaster(folder / "a.gif", request);
    ASSERT_EQ(pages.size(), 1u);
    // Pixel (0, 0) is transparent in each frame and the frames are left in place between draws, so
    // nothing has ever painted it by frame 2.
    const BYTE* corner = pages[0]->Row(0);
    EXPECT_EQ(corner[3], 0) << "transparent index over an empty canvas";
    // Pixel (1, 1), four bytes into the second row. Channels are in B, G, R, A order, and frame 2
    // is filled with palette entry 2, whose red is 2 * 40 = 80.
    const BYTE* inside = pages[0]->Row(1) + 4;
    EXPECT_EQ(inside[2], 80);
    EXPECT_EQ(inside[3], 255);
}

TEST(RasterFile, JpegRoundTripStaysClose)
{
    LtBitmapHandle expected;
    ASSERT_TRUE(ImageFixtures::MakePattern(expected, 16, 16, 24));
    std::vector<BYTE> jpeg;
    ASSERT_TRUE(EncodeJpeg(expected, 100, jpeg));
    for (JpegEngine engine : {JpegEngine::Libjpeg, JpegEngine::Turbo}) {
        DecodeRequest request;
        request.jpegEngine = engine;
        std::vector<Page> pages = DecodeRaster(jpeg.data(), jpeg.size(), request);
        ASSERT_EQ(pages.size(), 1u);
        // Even at quality 100 the colour conversion and rounding lose something, and the pattern
        // steps by 16 between neighbours, so up to 24 levels per channel are allowed.
        EXPECT_EQ(FirstDifference(*pages[0], expected, 24), "");
    }
}

TEST(RasterFile, JpegWithAlphaAsked)
{
    LtBitmapHandle expected;
    ASSERT_TRUE(ImageFixtures::MakePattern(expected, 16, 16, 24));
    std::vector<BYTE> jpeg;
    ASSERT_TRUE(EncodeJpeg(expected, 100, jpeg));
    DecodeRequest plain, withAlpha;
    withAlpha.wantAlpha = true;
    // The decode without alpha is the reference, not the source pattern. That takes JPEG loss out
    // of the comparison and lets it be exact.
    std::vector<Page> colour = DecodeRaster(jpeg.data(), jpeg.size(), plain);
    std::vector<Page> pages = DecodeRaster(jpeg.data(), jpeg.size(), withAlpha);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0]->bitsPerPixel, 32);
    // The same colours as the 24-bit decode, each pixel opaque.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const BYTE* four = pages[0]->Row(y) + x * 4;
            ASSERT_EQ(std::memcmp(four, colour[0]->Row(y) + x * 3, 3), 0) << x << "," << y;
            ASSERT_EQ(four[3], 255) << x << "," << y;
        }
}

TEST(RasterFile, BottomUpBitmapsAreWrittenTheRightWayUp)
{
    LtBitmapHandle bitmap;
    ASSERT_TRUE(ImageFixtures::MakePattern(bitmap, 5, 4, 24));
    LtBitmapHandle expected;
    // The copy is made before the rows are reversed, because it serves as the source of the
    // reversal and afterwards as the expected top-down picture.
    ASSERT_TRUE(expected.CopyFrom(bitmap));
    // Reverse the rows in memory and mark the bitmap bottom-up: the same picture.
    for (int y = 0; y < 4; ++y)
        std::memcpy(bitmap.Row(y), expected.Row(3 - y), bitmap.bytesPerLine);
    bitmap.viewPerspective = kBottomLeft;
    std::vector<BYTE> png;
    ASSERT_TRUE(EncodePng(bitmap, png));
    std::vector<Page> pages = DecodeRaster(png.data(), png.size(), DecodeRequest{});
    ASSERT_EQ(pages.size(), 1u);
    // FirstDifference compares rows in memory order and does not look at viewPerspective, so the
    // decoded rows must really run from the top.
    EXPECT_EQ(FirstDifference(*pages[0], expected, 0), "");
}

// An intermediate PNG (an undo copy) is written for speed, not size, and must still give back
// every pixel; so must a distributed one written in a single pass.
TEST(RasterFile, PngsOfEitherCompressionDecodeToTheirExactPixels)
{
    // Both depths are tried with both compressions. The pixels alone come to 87,591 bytes at 24
    // bits and 116,788 at 32.
    for (const int bitsPerPixel : {24, 32})
        for (const PngCompression compression : {PngCompression::Distributed, PngCompression::Intermediate}) {
            const std::string name = std::to_string(bitsPerPixel) + " bits, " +
                                     (compression == PngCompression::Intermediate ? "intermediate" : "distributed");
            LtBitmapHandle bitmap;
            // Wide enough for several deflate blocks of unfiltered rows.
            ASSERT_TRUE(ImageFixtures::MakePattern(bitmap, 301, 97, bitsPerPixel));
            std::vector<BYTE> png;
            ASSERT_TRUE(EncodePng(bitmap, png, compression)) << name;
            std::vector<Page> pages = DecodeRaster(png.data(), png.size(), DecodeRequest{});
            ASSERT_EQ(pages.size(), 1u) << name;
            EXPECT_EQ(FirstDifference(*pages[0], bitmap, 0), "") << name;
        }
}

// A TIFF of a camera-sized picture has its strips compressed side by side; every strip must
// still land in its place, whatever the depth and row order, and so must those of a small one.
TEST(RasterFile, TiffsSmallAndLargeDecodeToTheirExactPixels)
{
    struct Case {
        int width, height, bitsPerPixel;
        bool bottomUp;
    };
    // The large ones hold more than 8 MB of pixels, with a last strip of fewer rows.
    const Case cases[] = {{301, 97, 24, false}, {301, 97, 32, true}, {2003, 1501, 24, false},
                          {2003, 1501, 24, true}, {1601, 1401, 32, false}};
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                                 std::to_string(c.bitsPerPixel) + (c.bottomUp ? " bits, bottom up" : " bits");
        LtBitmapHandle expected;
        // Noise through the pattern, so that the compression has work in every strip.
        ASSERT_TRUE(ImageFixtures::MakeColoured(expected, c.width, c.height, c.bitsPerPixel,
                                                [](int x, int y, std::uint8_t* p) {
                                                    // The noise depends only on the position, through
                                                    // unsigned products that wrap at 32 bits, so the
                                                    // picture is the same on every run and in any order
                                                    // of calls.
                                                    const unsigned noise = (static_cast<unsigned>(x) * 2654435761u) ^
                                                                           (static_cast<unsigned>(y) * 40503u);
                                                    // The shifts by 28, 29 and 27 leave 0 to 15, 0 to 7
                                                    // and 0 to 31 of noise on the three channels; sums
                                                    // past 255 wrap in the cast.
                                                    p[0] = static_cast<std::uint8_t>(x + (noise >> 28));
                                                    p[1] = static_cast<std::uint8_t>(y * 3 + (noise >> 29));
                                                    p[2] = static_cast<std::uint8_t>((x ^ y) + (noise >> 27));
                                                }));
        LtBitmapHandle bitmap;
        ASSERT_TRUE(bitmap.CopyFrom(expected));
        if (c.bottomUp) {
            // Reads from the untouched top-down picture and writes into its copy, so no row is
            // overwritten before it is used. Equal size and depth let whole lines be copied.
            for (int y = 0; y < c.height; ++y)
                std::memcpy(bitmap.Row(y), expected.Row(c.height - 1 - y), bitmap.bytesPerLine);
            bitmap.viewPerspective = kBottomLeft;
        }
        std::vector<BYTE> tiff;
        ASSERT_TRUE(EncodeTiff(bitmap, tiff)) << name;
        std::vector<Page> pages = DecodeRaster(tiff.data(), tiff.size(), DecodeRequest{});
        ASSERT_EQ(pages.size(), 1u) << name;
        EXPECT_EQ(FirstDifference(*pages[0], expected, 0), "") << name;
        // Strips of a few rows each, enough for the encoder to share among eight threads.
        const TestSupport::TestFolder folder;
        // TIFFOpen takes a path, so the encoded bytes go to disk first. The check on the strip
        // count applies to the small pictures too, even at 97 rows.
        const std::filesystem::path path = folder.Write("strips.tif", std::string(tiff.begin(), tiff.end()));
        TIFF* file = TIFFOpen(path.c_str(), "r");
        ASSERT_NE(file, nullptr) << name;
        const std::uint32_t strips = TIFFNumberOfStrips(file);
        TIFFClose(file);
        EXPECT_GE(strips, 8u) << name;
    }
}

// The scale is the number of eighths of full size that the decoder should use, from 1 to 8.
struct ScaleCase {
    int width, height, minWidth, minHeight, scale;
};

// A width of 4000 gives 500 at 1/8, so a request for 501 moves on to 2/8 while 1000 x 750 is met
// exactly there, and 1001 needs 3/8. A minimum of 0 x 0 means full size. For 30 wide, 7/8 falls
// short of 29, which leaves 8/8.
TEST(RasterFile, JpegScaleIsTheSmallestAtOrAboveTheRequest)
{
    const ScaleCase cases[] = {
        {4000, 3000, 160, 120, 1}, {4000, 3000, 501, 120, 2}, {4000, 3000, 1000, 750, 2},
        {4000, 3000, 1001, 750, 3}, {4000, 3000, 4000, 3000, 8}, {100, 100, 0, 0, 8},
        {6000, 4000, 150, 100, 1}, {30, 20, 29, 1, 8},
    };
    for (const ScaleCase& c : cases)
        EXPECT_EQ(ChooseJpegScale(c.width, c.height, c.minWidth, c.minHeight), c.scale)
            << c.width << "x" << c.height << " at least " << c.minWidth << "x" << c.minHeight;
}

TEST(RasterFile, JpegDecodesAtTheChosenScaleWithBothEngines)
{
    const std::vector<BYTE> jpeg = EncodedPattern(kFormatJpeg, 64, 48, 24);
    for (JpegEngine engine : {JpegEngine::Libjpeg, JpegEngine::Turbo}) {
        DecodeRequest request;
        request.jpegEngine = engine;
        // The width decides the scale: 2/8 would give 16 x 12, high enough for 10 but too narrow
        // for 20.
        request.minWidth = 20;
        request.minHeight = 10;
        std::vector<Page> pages = DecodeRaster(jpeg.data(), jpeg.size(), request);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0]->width, 24) << "3/8 of 64 is the first scale at or above 20";
        EXPECT_EQ(pages[0]->height, 18);
    }
}

// Rewrites the frame header's height and width.
void PatchJpegSize(std::vector<BYTE>& jpeg, int width, int height)
{
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            // The marker, a two-byte length and the precision byte come first, so the height
            // starts at offset 5 and the width at 7, both with the high byte first.
            jpeg[i + 5] = static_cast<BYTE>(height >> 8);
            jpeg[i + 6] = static_cast<BYTE>(height);
            jpeg[i + 7] = static_cast<BYTE>(width >> 8);
            jpeg[i + 8] = static_cast<BYTE>(width);
            return;
        }
    FAIL() << "no frame header";
}

TEST(RasterFile, HugeClaimedSizesAreRefusedBeforeAnyBuffer)
{
    std::vector<BYTE> jpeg = EncodedPattern(kFormatJpeg, 16, 16, 24);
    // The claim is 4,290,250,000 pixels, which does not even fit a signed 32-bit count. The info
    // reader has to refuse it as well as both decode engines.
    PatchJpegSize(jpeg, 65500, 65500);
    RasterFileInfo info;
    EXPECT_FALSE(ReadRasterInfo(jpeg.data(), jpeg.size(), info));
    for (JpegEngine engine : {JpegEngine::Libjpeg, JpegEngine::Turbo}) {
        DecodeRequest request;
        request.jpegEngine = engine;
        EXPECT_TRUE(DecodeRaster(jpeg.data(), jpeg.size(), request).empty());
    }
    std::vector<BYTE> bmp = ImageFixtures::MakeBmp(4, 4);
    // Width and height are four-byte little-endian fields at offsets 18 and 22. Filling the two
    // low bytes of each with 0xDC gives 0xDCDC.
    for (int i = 0; i < 4; ++i)
        bmp[18 + i] = bmp[22 + i] = static_cast<BYTE>(i < 2 ? 0xDC : 0x00);  // 56540 x 56540
    EXPECT_TRUE(DecodeRaster(bmp.data(), bmp.size(), DecodeRequest{}).empty());
    EXPECT_FALSE(IsAcceptableSize(65500, 65500));
    EXPECT_TRUE(IsAcceptableSize(6000, 4000));
}

TEST(RasterFile, TruncatedFilesGiveWhatWasDecodedOrNothing)
{
    const std::vector<BYTE> jpeg = EncodedPattern(kFormatJpeg, 64, 64, 24);
    const std::vector<BYTE> png = EncodedPattern(kFormatPng, 64, 64, 32);
    const std::vector<BYTE> bmp = ImageFixtures::MakeBmp(64, 64);
    // Tries lengths of nothing, part of a header, half and all but one byte. No page is an
    // accepted result here, but a page that does come back must have the full size and not a
    // shortened one.
    for (const std::vector<BYTE>* whole : {&jpeg, &png, &bmp})
        for (std::size_t keep : {std::size_t{0}, std::size_t{10}, whole->size() / 2, whole->size() - 1}) {
            std::vector<Page> pages = DecodeRaster(whole->data(), keep, DecodeRequest{});
            for (const Page& page : pages) {
                EXPECT_EQ(page->width, 64);
                EXPECT_EQ(page->height, 64);
            }
        }
    // For a JPEG an empty result is not enough: half the data must still give a page.
    const std::vector<Page> half = DecodeRaster(jpeg.data(), jpeg.size() / 2, DecodeRequest{});
    EXPECT_EQ(half.size(), 1u) << "a JPEG cut in half still shows its first rows";
    // Starts like a JPEG, but 0xFF 0x00 is no segment marker, so no header follows and no page may
    // come back.
    const BYTE garbage[] = {0xFF, 0xD8, 0xFF, 0x00, 0x01, 0x02};
    EXPECT_TRUE(DecodeRaster(garbage, sizeof garbage, DecodeRequest{}).empty());
}

TEST(RasterFile, AJpegWhoseDataEndsEarlySaysItsPageIsIncomplete)
{
    const std::vector<BYTE> jpeg = EncodedPattern(kFormatJpeg, 64, 64, 24);
    // Losing only the two-byte end marker costs no pixels, so the page counts as complete. The
    // flag depends on missing picture data, not on how the file ends.
    const struct {
        const char* name;
        std::size_t keep;
        bool incomplete;
    } cases[] = {
        {"whole", jpeg.size(), false},
        {"only its end marker lost", jpeg.size() - 2, false},
        {"three quarters", jpeg.size() * 3 / 4, true},
        {"half", jpeg.size() / 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Page> pages = DecodeRaster(jpeg.data(), c.keep, DecodeRequest{});
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0]->incomplete, c.incomplete);
        LtBitmapHandle copy;
        ASSERT_TRUE(copy.CopyFrom(*pages[0]));
        EXPECT_EQ(copy.incomplete, c.incomplete) << "a copy describes the same pixels";
    }
}

TEST(RasterFile, CancelledDecodeGivesNothing)
{
    const std::vector<BYTE> jpeg = EncodedPattern(kFormatJpeg, 64, 64, 24);
    DecodeRequest request;
    // Answers yes from the first time it is asked. The JPEG itself is whole, and unlike cut data,
    // a cancelled decode must not hand over a partial page.
    request.cancelled = [] { return true; };
    EXPECT_TRUE(DecodeRaster(jpeg.data(), jpeg.size(), request).empty());
}

TEST(RasterFile, LosslessQuarterTurnMatchesTheTurnedPicture)
{
    // Both sides are multiples of 16, so the picture consists of whole MCUs even with 4:2:0
    // sampling and can be turned without touching partial edge blocks.
    const std::vector<BYTE> jpeg = EncodedPattern(kFormatJpeg, 32, 16, 24);
    std::vector<BYTE> turned;
    ASSERT_TRUE(TransformJpeg(jpeg.data(), jpeg.size(), JpegTransform::Rotate90, false, turned));
    std::vector<Page> original = DecodeRaster(jpeg.data(), jpeg.size(), DecodeRequest{});
    std::vector<Page> result = DecodeRaster(turned.data(), turned.size(), DecodeRequest{});
    ASSERT_EQ(result.size(), 1u);
    ASSERT_EQ(result[0]->width, 16);
    ASSERT_EQ(result[0]->height, 32);
    LtBitmapHandle expected;
    ASSERT_TRUE(expected.Allocate(16, 32, 24));
    // A clockwise quarter turn: target (x, y) shows source (y, height - 1 - x).
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x)
            std::memcpy(expected.Row(y) + x * 3, original[0]->Row(15 - x) + y * 3, 3);
    // The turn works on the coefficients, but decoding the turned blocks can round differently,
    // hence a tolerance of 3.
    EXPECT_EQ(FirstDifference(*result[0], expected, 3), "");

    // A side of 30 is no multiple of 8 or 16, so the blocks at the edges are partial. With the
    // flag false the turn must be refused, and with true it must go through.
    const std::vector<BYTE> partial = EncodedPattern(kFormatJpeg, 30, 30, 24);
    EXPECT_FALSE(TransformJpeg(partial.data(), partial.size(), JpegTransform::Rotate90, false, turned));
    EXPECT_TRUE(TransformJpeg(partial.data(), partial.size(), JpegTransform::Rotate90, true, turned));
}

TEST(Resample, QualityShrinkAveragesAndKeepsAlphaStraight)
{
    LtBitmapHandle source;
    ASSERT_TRUE(source.Allocate(2, 2, 32));
    // Listed row by row: the left column is opaque with blue 200 and the right column is
    // transparent black.
    const BYTE pixels[4][4] = {{200, 0, 0, 255}, {0, 0, 0, 0}, {200, 0, 0, 255}, {0, 0, 0, 0}};
    for (int i = 0; i < 4; ++i)
        std::memcpy(source.Row(i / 2) + (i % 2) * 4, pixels[i], 4);
    LtBitmapHandle target;
    // Colour is weighted by alpha, so blue is (200 * 255 + 200 * 255) / 510 = 200, where a plain
    // average would give 100. Alpha averages to 510 / 4 = 127.5, so 127 to 129 is accepted.
    ASSERT_TRUE(Resample(source, target, 1, 1, true));
    EXPECT_EQ(target.Row(0)[0], 200) << "transparent pixels do not darken the colour";
    EXPECT_NEAR(target.Row(0)[3], 128, 1);
    // Without the quality flag the 2 x 2 source is enlarged with its values intact: the bottom
    // left pixel keeps blue 200, and the bottom right one, read at 3 * 4 + 3, keeps alpha 0.
    ASSERT_TRUE(Resample(source, target, 4, 4, false));
    EXPECT_EQ(target.Row(3)[0], 200);
    EXPECT_EQ(target.Row(3)[3 * 4 + 3], 0);
}

} // namespace

namespace {

TEST(RasterFile, EveryWrittenFormatReadsBackExactly)
{
    TestSupport::TestFolder folder;
    for (int bitsPerPixel : {24, 32}) {
        LtBitmapHandle bitmap;
        ASSERT_TRUE(ImageFixtures::MakePattern(bitmap, 7, 5, bitsPerPixel));
        if (bitsPerPixel == 32)
            bitmap.Row(1)[3] = 0;
        for (int format : {kFormatPng, kFormatBmp, kFormatTiff}) {
            // The name has no extension, so the format that ReadRasterInfo reports has to come
            // from the file's contents.
            const auto path = folder / ("a" + std::to_string(format) + "-" + std::to_string(bitsPerPixel));
            ASSERT_TRUE(SaveRaster(path, bitmap, format, 0)) << format;
            RasterFileInfo info;
            ASSERT_TRUE(ReadRasterInfo(path, info));
            EXPECT_EQ(info.format, format);
            std::vector<Page> pages = DecodeRaster(path, DecodeRequest{});
            ASSERT_EQ(pages.size(), 1u) << format;
            // The BMP is expected back at 24 bits even from a 32-bit bitmap. The expected picture
            // is built at that depth, since FirstDifference treats unequal depths as a difference.
            const int kept = format == kFormatBmp ? 24 : bitsPerPixel;
            LtBitmapHandle expected;
            ImageFixtures::MakePattern(expected, 7, 5, kept);
            if (kept == 32)
                expected.Row(1)[3] = 0;
            // The TIFF reader hands back premultiplied colour, so a transparent pixel comes back black.
            if (kept == 32 && format == kFormatTiff)
                expected.Row(1)[0] = expected.Row(1)[1] = expected.Row(1)[2] = 0;
            // Only the 32-bit TIFF gets a tolerance of 1, as premultiplied colour involves
            // rounding; the other combinations must match exactly. The pixel made transparent, (0,
            // 1), had green 16 in the pattern, which is why its colour has to be cleared above for
            // TIFF.
            EXPECT_EQ(FirstDifference(*pages[0], expected, format == kFormatTiff && kept == 32 ? 1 : 0), "")
                << format << " at " << bitsPerPixel << " bits";
        }
    }
    LtBitmapHandle bitmap;
    ASSERT_TRUE(ImageFixtures::MakePattern(bitmap, 2, 2, 24));
    // GIF can be read but not written, so saving must report failure instead of falling back to
    // another format.
    EXPECT_FALSE(SaveRaster(folder / "a.gif", bitmap, kFormatGif, 0)) << "no GIF encoder";
}

} // namespace
