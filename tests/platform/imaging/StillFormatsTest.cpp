// The further still formats: paintbrush, Targa, icons, portable maps, JPEG 2000 and camera raw.
#include "platform/imaging/RasterFile.h"
#include "tests/platform/imaging/StillFormatFixtures.h"
#include "tests/support/TestFolder.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <functional>

using namespace Imaging;
using ImageFixtures::FirstDifference;
using StillFixtures::Bytes;

namespace {

// The pattern written by one of Qt's image writers.
Bytes WrittenByQt(const char* format, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t bgr[3];
            ImageFixtures::PixelColour(x, y, 0, bgr);
            image.setPixel(x, y, qRgb(bgr[2], bgr[1], bgr[0]));
        }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // This is an expectation and not an assertion because gtest's assertions can only be used in
    // functions that return nothing.
    EXPECT_TRUE(QImageWriter(&buffer, format).write(image)) << format;
    return Bytes(data.begin(), data.end());
}

// Describes one file and what is expected of it. make is a function, so the file is built when its
// test runs and not while the tests are being registered.
struct StillCase {
    const char* name;
    std::function<Bytes()> make;
    int format;
    int width, height, bitsPerPixel;
    // The decoded picture: the pattern, or the indexed fixtures' colours.
    bool indexed;
    // The depth after decoding can differ from bitsPerPixel, which is the depth the file reports:
    // a 256-colour paintbrush file reports 8 and decodes to 24.
    int decodedBits;
    int tolerance;
    // Matters only when decodedBits is 32; cases that leave it out expect an opaque picture.
    int alpha = 255;
};

class StillFormats : public ::testing::TestWithParam<StillCase> {};

TEST_P(StillFormats, InfoAndDecodeGiveThePicture)
{
    const StillCase& c = GetParam();
    const Bytes bytes = c.make();
    // The fixtures report a failed encoder as an empty file, which stops here instead of looking
    // like a decoder error.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(DetectFormat(bytes.data(), bytes.size()), c.format);
    RasterFileInfo info;
    // The header is read on its own first, so a wrong size or depth shows up separately from a
    // wrong pixel.
    ASSERT_TRUE(ReadRasterInfo(bytes.data(), bytes.size(), info));
    EXPECT_EQ(info.format, c.format);
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
    EXPECT_EQ(info.bitsPerPixel, c.bitsPerPixel);
    EXPECT_EQ(info.pageCount, 1);

    std::vector<Page> pages = DecodeRaster(bytes.data(), bytes.size(), DecodeRequest{});
    ASSERT_EQ(pages.size(), 1u);
    LtBitmapHandle expected;
    if (c.indexed)
        StillFixtures::MakeIndexedPattern(expected, c.width, c.height);
    else
        ImageFixtures::MakePattern(expected, c.width, c.height, c.decodedBits);
    // The pattern has to be given the alpha of the file before the comparison, as in the Targa
    // case with 128.
    if (c.decodedBits == 32 && c.alpha != 255)
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                expected.Row(y)[x * 4 + 3] = static_cast<BYTE>(c.alpha);
    // FirstDifference returns an empty text when the pictures agree, so a failure prints what it
    // found.
    EXPECT_EQ(FirstDifference(*pages[0], expected, c.tolerance), "");
}

using StillFixtures::PcxKind;
using StillFixtures::TgaKind;

// The odd size of 13 x 7 reaches the edge cases of the formats: paintbrush lines of 8 bits need a
// padding byte, and the 1-bit planes end in the middle of a byte. The case names become part of
// the test names, so they may contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, StillFormats,
    ::testing::Values(
        StillCase{"pcx_rgb", [] { return StillFixtures::MakePcx(13, 7, PcxKind::Rgb); }, kFormatPcx, 13, 7, 24, false, 24, 0},
        StillCase{"pcx_256", [] { return StillFixtures::MakePcx(13, 7, PcxKind::Indexed256); }, kFormatPcx, 13, 7, 8, true, 24, 0},
        StillCase{"pcx_16", [] { return StillFixtures::MakePcx(13, 7, PcxKind::Planes16); }, kFormatPcx, 13, 7, 4, true, 24, 0},
        StillCase{"tga_24", [] { return StillFixtures::MakeTga(13, 7, TgaKind::TrueColour24); }, kFormatTga, 13, 7, 24, false, 24, 0},
        StillCase{"tga_32_rle", [] { return StillFixtures::MakeTga(13, 7, TgaKind::TrueColour32Rle); }, kFormatTga, 13, 7, 32, false, 32, 0, 128},
        StillCase{"tga_mapped", [] { return StillFixtures::MakeTga(13, 7, TgaKind::Mapped); }, kFormatTga, 13, 7, 8, true, 24, 0},
        StillCase{"ico", [] { return WrittenByQt("ico", 13, 7); }, kFormatIco, 13, 7, 32, false, 32, 0},
        StillCase{"ppm", [] { return WrittenByQt("ppm", 13, 7); }, kFormatPnm, 13, 7, 24, false, 24, 0},
        StillCase{"jp2", [] { return StillFixtures::MakeJpeg2000(13, 7, true); }, kFormatJp2, 13, 7, 24, false, 24, 0},
        StillCase{"j2k", [] { return StillFixtures::MakeJpeg2000(13, 7, false); }, kFormatJ2k, 13, 7, 24, false, 24, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StillFormat, GreyTargaKeepsItsLevels)
{
    const Bytes bytes = StillFixtures::MakeTga(5, 4, TgaKind::Grey);
    std::vector<Page> pages = DecodeRaster(bytes.data(), bytes.size(), DecodeRequest{});
    ASSERT_EQ(pages.size(), 1u);
    // Row 3 is the last of the picture but the first in the file, since this kind is written
    // bottom-up. The one stored level, 3 * 16 = 48, must appear in all three channels.
    const BYTE* pixel = pages[0]->Row(3) + 2 * 3;
    EXPECT_EQ(pixel[0], 3 * 16);
    EXPECT_EQ(pixel[1], 3 * 16);
    EXPECT_EQ(pixel[2], 3 * 16);
}

TEST(StillFormat, PaintbrushResolutionComesFromItsHeader)
{
    // MakePcx writes 300 for both directions. One is checked in the header information and the
    // other on the decoded page, so both paths are covered.
    const Bytes bytes = StillFixtures::MakePcx(4, 4, PcxKind::Rgb);
    RasterFileInfo info;
    ASSERT_TRUE(ReadRasterInfo(bytes.data(), bytes.size(), info));
    EXPECT_EQ(info.xResolution, 300);
    std::vector<Page> pages = DecodeRaster(bytes.data(), bytes.size(), DecodeRequest{});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->yResolution, 300);
}

TEST(StillFormat, Jpeg2000DecodesAtTheSmallestLevelCoveringTheRequest)
{
    // Four resolutions give 64 x 48, 32 x 24, 16 x 12 and 8 x 6 to choose from.
    const Bytes bytes = StillFixtures::MakeJpeg2000(64, 48, true, 4);
    // Both sides must be covered: 33 x 10 needs the full size because 32 is one pixel too narrow,
    // and 10 x 10 skips 8 x 6 for 16 x 12. A request of 1 x 1 ends at the smallest level, and
    // zeros ask for the full size.
    struct Case {
        int minWidth, minHeight, width, height;
    } cases[] = {{0, 0, 64, 48}, {32, 24, 32, 24}, {33, 10, 64, 48}, {10, 10, 16, 12}, {1, 1, 8, 6}};
    for (const Case& c : cases) {
        DecodeRequest request;
        request.minWidth = c.minWidth;
        request.minHeight = c.minHeight;
        std::vector<Page> pages = DecodeRaster(bytes.data(), bytes.size(), request);
        ASSERT_EQ(pages.size(), 1u) << c.minWidth;
        EXPECT_EQ(pages[0]->width, c.width) << c.minWidth << " x " << c.minHeight;
        EXPECT_EQ(pages[0]->height, c.height) << c.minWidth << " x " << c.minHeight;
    }
}

TEST(StillFormat, CameraRawIsDevelopedAtFullOrHalfSize)
{
    const Bytes bytes = StillFixtures::MakeDng(64, 48);
    // The file is also a well-formed TIFF, so detection has to look beyond the first bytes.
    EXPECT_EQ(DetectFormat(bytes.data(), bytes.size()), kFormatCameraRaw);
    RasterFileInfo info;
    ASSERT_TRUE(ReadRasterInfo(bytes.data(), bytes.size(), info));
    EXPECT_EQ(info.format, kFormatCameraRaw);
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 48);

    std::vector<Page> full = DecodeRaster(bytes.data(), bytes.size(), DecodeRequest{});
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0]->width, 64);
    EXPECT_EQ(full[0]->height, 48);
    EXPECT_EQ(full[0]->bitsPerPixel, 24);
    // Brighter to the right, as the sensor levels were: the picture is not turned.
    EXPECT_LT(full[0]->Row(24)[8 * 3 + 1], full[0]->Row(24)[56 * 3 + 1]);

    // Half of 64 x 48 is 32 x 24, which still covers 20 x 20, so the smaller development is
    // enough.
    DecodeRequest request;
    request.minWidth = 20;
    request.minHeight = 20;
    std::vector<Page> half = DecodeRaster(bytes.data(), bytes.size(), request);
    ASSERT_EQ(half.size(), 1u);
    EXPECT_EQ(half[0]->width, 32);
    EXPECT_EQ(half[0]->height, 24);
}

TEST(StillFormat, CameraRawPreviewServesRequestsItCovers)
{
    const Bytes bytes = StillFixtures::MakeDng(64, 48, 32, 24);
    RasterFileInfo info;
    ASSERT_TRUE(ReadRasterInfo(bytes.data(), bytes.size(), info));
    // The first directory describes the 32 x 24 preview, but the size reported has to be that of
    // the filter array.
    EXPECT_EQ(info.width, 64);
    // The preview may also be reduced, as for 16 x 12. A width of 33 is more than the preview and
    // the half size offer, so the filter array is developed in full, as it is when no minimum is
    // given.
    struct Case {
        int minWidth, minHeight, width, height;
        bool preview;
    } cases[] = {{16, 12, 16, 12, true}, {32, 24, 32, 24, true}, {33, 20, 64, 48, false}, {0, 0, 64, 48, false}};
    for (const Case& c : cases) {
        DecodeRequest request;
        request.minWidth = c.minWidth;
        request.minHeight = c.minHeight;
        std::vector<Page> pages = DecodeRaster(bytes.data(), bytes.size(), request);
        ASSERT_EQ(pages.size(), 1u) << c.minWidth;
        EXPECT_EQ(pages[0]->width, c.width) << c.minWidth;
        EXPECT_EQ(pages[0]->height, c.height) << c.minWidth;
        // The preview is one colour; the developed filter array is grey.
        const BYTE* pixel = pages[0]->Row(pages[0]->height / 2) + pages[0]->width / 2 * 3;
        // Four levels allow for the loss in the JPEG preview. Blue is 50 and red is 200, so a grey
        // pixel, with the two nearly equal, cannot pass for the preview.
        const bool fromPreview = std::abs(pixel[0] - StillFixtures::kPreviewColour[0]) <= 4 &&
                                 std::abs(pixel[2] - StillFixtures::kPreviewColour[2]) <= 4;
        EXPECT_EQ(fromPreview, c.preview) << c.minWidth;
    }
}

TEST(StillFormat, TiffNamingAScannerStaysTiff)
{
    TestSupport::TestFolder folder;
    const auto path = folder / "scan.tif";
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 4);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 2);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // Camera raw files are often TIFF files that name a maker, so this tag alone must not decide
    // the format.
    TIFFSetField(tiff, TIFFTAG_MAKE, "Scanner Maker");
    // One row is 4 pixels of 3 bytes, and both rows use the same 12 bytes.
    std::vector<std::uint8_t> row(12, 90);
    TIFFWriteScanline(tiff, row.data(), 0, 0);
    TIFFWriteScanline(tiff, row.data(), 1, 0);
    // Closing writes the directory to the file, so it must come before the file is read.
    TIFFClose(tiff);
    RasterFileInfo info;
    ASSERT_TRUE(ReadRasterInfo(path, info));
    EXPECT_EQ(info.format, kFormatTiff);
}

// Every reader refuses a header that claims a picture beyond the limits.
TEST(StillFormat, HugeClaimedSizesAreRefused)
{
    Bytes pcx = StillFixtures::MakePcx(4, 4, PcxKind::Rgb);
    // Paintbrush stores the last column and row, so 65499 claims 65500 pixels, the same size as
    // the Targa and portable map below.
    StillFixtures::Put16(pcx, 8, 65499);
    StillFixtures::Put16(pcx, 10, 65499);
    Bytes tga = StillFixtures::MakeTga(4, 4, TgaKind::TrueColour24);
    StillFixtures::Put16(tga, 12, 65500);
    StillFixtures::Put16(tga, 14, 65500);
    const std::string pnmText = "P6\n65500 65500\n255\n" + std::string(64, 'x');
    const Bytes pnm(pnmText.begin(), pnmText.end());
    Bytes ico = WrittenByQt("ico", 4, 4);
    // Here only the width is excessive: two rows of 100000 grey pixels would take just 200,000
    // bytes.
    const std::string pgmText = "P5\n100000 2\n255\n" + std::string(64, 'x');
    const Bytes pgm(pgmText.begin(), pgmText.end());
    // Both entry points are checked, since a caller may decode without reading the information
    // first. Pointers avoid copying the files into the list.
    for (const Bytes* bytes : std::initializer_list<const Bytes*>{&pcx, &tga, &pnm, &pgm}) {
        RasterFileInfo info;
        EXPECT_FALSE(ReadRasterInfo(bytes->data(), bytes->size(), info));
        EXPECT_TRUE(DecodeRaster(bytes->data(), bytes->size(), DecodeRequest{}).empty());
    }
    // An icon entry that points past the end of the file is not used.
    ico[6 + 12] = 0xFF;
    // The entry follows a 6-byte header and keeps its data offset in bytes 12 to 15, low byte
    // first. With the two low bytes set, the offset is at least 65535, far beyond the end of a 4 x
    // 4 icon.
    ico[6 + 13] = 0xFF;
    RasterFileInfo info;
    EXPECT_FALSE(ReadRasterInfo(ico.data(), ico.size(), info));
}

TEST(StillFormat, TruncatedFilesGiveWhatWasDecodedOrNothing)
{
    const std::vector<Bytes> files = {StillFixtures::MakePcx(16, 16, PcxKind::Rgb),
                                      StillFixtures::MakeTga(16, 16, TgaKind::TrueColour32Rle),
                                      WrittenByQt("ico", 16, 16),
                                      WrittenByQt("ppm", 16, 16),
                                      StillFixtures::MakeJpeg2000(16, 16, true),
                                      StillFixtures::MakeJpeg2000(16, 16, false),
                                      StillFixtures::MakeDng(32, 32)};
    for (const Bytes& bytes : files) {
        // The cuts fall in the middle, near the end, and at 20 bytes, which is inside the
        // paintbrush header but just past the 18 bytes of the Targa header. The last value is
        // spelled as size_t because the list needs a single type.
        for (std::size_t keep : {bytes.size() / 2, bytes.size() * 9 / 10, std::size_t{20}}) {
            const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep));
            RasterFileInfo info;
            // The result is ignored on purpose: whether the header survives depends on the format
            // and the cut, and the call only has to return.
            ReadRasterInfo(cut.data(), cut.size(), info);
            // No pages at all is accepted; a page that is returned must have a size and pixel
            // data.
            for (const Page& page : DecodeRaster(cut.data(), cut.size(), DecodeRequest{})) {
                EXPECT_GT(page->width, 0);
                EXPECT_NE(page->data, nullptr);
            }
        }
    }
    // The paintbrush reader keeps the rows before the cut.
    Bytes pcx = StillFixtures::MakePcx(16, 16, PcxKind::Rgb);
    // Row 2 is the third of 16 and lies before the cut, so it must match exactly. The rows after
    // the cut are not compared.
    pcx.resize(pcx.size() / 2);
    std::vector<Page> pages = DecodeRaster(pcx.data(), pcx.size(), DecodeRequest{});
    ASSERT_EQ(pages.size(), 1u);
    LtBitmapHandle expected;
    ImageFixtures::MakePattern(expected, 16, 16, 24);
    EXPECT_EQ(std::memcmp(pages[0]->Row(2), expected.Row(2), 16 * 3), 0);
}

TEST(StillFormat, CancelledDecodeGivesNothing)
{
    DecodeRequest request;
    // Answers yes from the first call, so each reader has to ask at least once before it returns a
    // page.
    request.cancelled = [] { return true; };
    for (const Bytes& bytes : {StillFixtures::MakePcx(8, 8, PcxKind::Rgb), StillFixtures::MakeTga(8, 8, TgaKind::Mapped),
                               StillFixtures::MakeJpeg2000(8, 8, true), StillFixtures::MakeDng(32, 32)})
        EXPECT_TRUE(DecodeRaster(bytes.data(), bytes.size(), request).empty());
}

} // namespace
