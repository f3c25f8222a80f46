// A JPEG encoded in bands of rows, joined by restart markers, against the same picture encoded
// on one thread: the file is laid out as one baseline picture and every reader decodes it to
// the same pixels.
#include "platform/imaging/RasterFile.h"
#include "tests/platform/imaging/ImageFixtures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

using namespace Imaging;
using Detail::JpegSampling;
using ImageFixtures::FirstDifference;

namespace {

constexpr int kQuality = 90;

// Gradients with noise over them, so that every block has detail for the entropy coder.
bool MakeNoisy(LtBitmapHandle& bitmap, int width, int height, int bitsPerPixel)
{
    // The seed is fixed and the state advances in the row-by-row order in which MakeColoured calls
    // the lambda, so a given size yields the same picture on every run.
    std::uint32_t state = 12345;
    return ImageFixtures::MakeColoured(bitmap, width, height, bitsPerPixel, [&](int x, int y, std::uint8_t* p) {
        for (int c = 0; c < 3; ++c) {
            state = state * 1664525u + 1013904223u;
            // The shift keeps the top five bits of the state, which adds 0 to 31 to a gradient
            // that differs by channel: 3 per column and 6 per row for channel 0, but 9 and 2 for
            // channel 2.
            p[c] = static_cast<std::uint8_t>((x * (c + 1) * 3 + y * (3 - c) * 2 + (state >> 27)) & 0xFF);
        }
    });
}

// What the file's markers say: the frame's height, the restart interval and the restart
// markers met in the entropy-coded data, in order.
struct Markers {
    // Stays -1 unless a baseline frame header (0xC0) is met, so a file with any other frame type
    // also fails the height check.
    int height = -1;
    int restartInterval = 0;
    std::vector<int> restarts;
    // True only if the end-of-image marker is the file's last two bytes; anything after it leaves
    // this false.
    bool ended = false;
};

// Works in two phases: it hops from segment to segment by their lengths up to the scan header,
// then goes byte by byte through the entropy-coded data, which has no lengths to follow.
Markers ReadMarkers(const std::vector<BYTE>& bytes)
{
    Markers markers;
    std::size_t at = 2;
    while (at + 4 <= bytes.size() && bytes[at] == 0xFF) {
        const int marker = bytes[at + 1];
        const std::size_t length = static_cast<std::size_t>(bytes[at + 2]) << 8 | bytes[at + 3];
        if (marker == 0xC0)
            markers.height = bytes[at + 5] << 8 | bytes[at + 6];
        if (marker == 0xDD)
            markers.restartInterval = bytes[at + 4] << 8 | bytes[at + 5];
        // A segment's length counts its own two bytes but not the two of the marker. After the
        // scan header this leaves the position on the first entropy-coded byte, where the second
        // loop starts.
        at += 2 + length;
        if (marker == 0xDA)
            break;
    }
    for (; at + 1 < bytes.size(); ++at) {
        // Inside coded data an 0xFF that belongs to the data is followed by a stuffed 0x00, so
        // that pair is not a marker.
        if (bytes[at] != 0xFF || bytes[at + 1] == 0x00)
            continue;
        if (bytes[at + 1] >= 0xD0 && bytes[at + 1] <= 0xD7)
            markers.restarts.push_back(bytes[at + 1] - 0xD0);
        else if (bytes[at + 1] == 0xD9)
            markers.ended = at + 2 == bytes.size();
        ++at;
    }
    return markers;
}

// The first pixel where Qt's decodes of the two files differ, as text; empty when none.
std::string QtDifference(const std::vector<BYTE>& a, const std::vector<BYTE>& b)
{
    const QImage first = QImage::fromData(a.data(), static_cast<int>(a.size()), "JPEG").convertToFormat(QImage::Format_RGB888);
    const QImage second =
        QImage::fromData(b.data(), static_cast<int>(b.size()), "JPEG").convertToFormat(QImage::Format_RGB888);
    // Converting a null image gives another null image, so one check after the conversion catches
    // a failed load.
    if (first.isNull() || second.isNull())
        return "Qt did not read the file";
    if (first.size() != second.size())
        return "sizes differ";
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            if (first.pixel(x, y) != second.pixel(x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return {};
}

// The decodes of both files by our decoder's two engines, compared pixel for pixel; a damaged
// restart would leave the libjpeg engine's page incomplete.
void ExpectSamePixels(const std::vector<BYTE>& banded, const std::vector<BYTE>& single)
{
    // The comparison is exact, with tolerance 0, because banding may change only how the
    // coefficients are coded, not their values. A failed ASSERT leaves just this helper, so the
    // caller carries on.
    for (JpegEngine engine : {JpegEngine::Libjpeg, JpegEngine::Turbo}) {
        SCOPED_TRACE(engine == JpegEngine::Libjpeg ? "libjpeg" : "TurboJPEG");
        DecodeRequest request;
        request.jpegEngine = engine;
        const std::vector<Page> fromBands = DecodeRaster(banded.data(), banded.size(), request);
        const std::vector<Page> fromOne = DecodeRaster(single.data(), single.size(), request);
        ASSERT_EQ(fromBands.size(), 1u);
        ASSERT_EQ(fromOne.size(), 1u);
        EXPECT_FALSE(fromBands[0]->incomplete);
        EXPECT_EQ(FirstDifference(*fromBands[0], *fromOne[0], 0), "");
    }
    EXPECT_EQ(QtDifference(banded, single), "");
}

// One encode to try. The band height is counted in rows of MCUs, not pixels, so 2 means 32 pixel
// rows for 4:2:0 but 16 for the other samplings.
struct BandCase {
    const char* name;
    JpegSampling sampling;
    int width, height;
    int bandMcuRows;
    int bitsPerPixel = 24;
    int viewPerspective = kTopLeft;
};

int McuWidth(JpegSampling s) { return s == JpegSampling::Colour420 || s == JpegSampling::Colour422 ? 16 : 8; }
int McuHeight(JpegSampling s) { return s == JpegSampling::Colour420 ? 16 : 8; }

class JpegBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(JpegBands, JoinedBandsAreOnePictureWithTheOneThreadEncodesPixels)
{
    const BandCase& c = GetParam();
    LtBitmapHandle picture;
    ASSERT_TRUE(MakeNoisy(picture, c.width, c.height, c.bitsPerPixel));
    // The rows stay as they are in memory and only the mark changes. Both encodes below read the
    // same marked bitmap, so their pixels remain comparable.
    picture.viewPerspective = c.viewPerspective;
    std::vector<BYTE> banded, single;
    ASSERT_TRUE(Detail::EncodeJpeg(picture, kQuality, c.sampling, c.bandMcuRows, banded));
    // A band height of 0 asks for the encode without bands, which has no restart interval, as
    // checked further down.
    ASSERT_TRUE(Detail::EncodeJpeg(picture, kQuality, c.sampling, 0, single));

    const int mcusPerRow = (c.width + McuWidth(c.sampling) - 1) / McuWidth(c.sampling);
    // The restart interval is a 16-bit count of MCUs, so the expected band is cut to fit it. At
    // 256 MCUs a row, 0xFFFF / 256 = 255 MCU rows, or 2040 pixel rows, and a height of 2100 makes
    // two bands instead of three of 1000 MCU rows' worth.
    const int bandRows = std::min(c.bandMcuRows, 0xFFFF / mcusPerRow) * McuHeight(c.sampling);
    // Rounds up so that a short last band counts. For 101 x 67 in 4:2:0 with 2 MCU rows, a band is
    // 32 rows and (67 + 31) / 32 gives 3 bands, hence 2 restart markers between them.
    const int bands = (c.height + bandRows - 1) / bandRows;
    const Markers markers = ReadMarkers(banded);
    EXPECT_EQ(markers.height, c.height);
    EXPECT_EQ(markers.restartInterval, mcusPerRow * (bandRows / McuHeight(c.sampling)));
    ASSERT_EQ(static_cast<int>(markers.restarts.size()), bands - 1);
    // Restart markers are numbered modulo 8. The 83-row 4:4:4 case has 11 bands, so its 10 markers
    // run 0 to 7 and then 0 and 1.
    for (int i = 0; i < bands - 1; ++i)
        EXPECT_EQ(markers.restarts[static_cast<std::size_t>(i)], i % 8) << "restart " << i;
    EXPECT_TRUE(markers.ended);
    EXPECT_EQ(ReadMarkers(single).restartInterval, 0);

    ExpectSamePixels(banded, single);
}

// The name of a case becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Samplings, JpegBands,
    ::testing::Values(BandCase{"colour420_whole_bands", JpegSampling::Colour420, 100, 64, 1},
                      BandCase{"colour420_last_band_short", JpegSampling::Colour420, 101, 67, 2},
                      BandCase{"colour420_last_band_one_row", JpegSampling::Colour420, 37, 17, 1},
                      BandCase{"colour420_32_bits", JpegSampling::Colour420, 60, 50, 1, 32},
                      BandCase{"colour420_bottom_up", JpegSampling::Colour420, 60, 50, 2, 24, kBottomLeft},
                      BandCase{"colour422_one_row_bands", JpegSampling::Colour422, 50, 41, 1},
                      BandCase{"colour422_odd_height", JpegSampling::Colour422, 99, 100, 4},
                      BandCase{"colour444_restarts_cycle", JpegSampling::Colour444, 33, 83, 1},
                      BandCase{"colour444_odd_height", JpegSampling::Colour444, 80, 75, 2},
                      BandCase{"grey_one_row_bands", JpegSampling::Grey, 45, 23, 1},
                      BandCase{"grey_last_band_short", JpegSampling::Grey, 70, 66, 3},
                      // 256 MCUs a row: bands of 1000 rows would pass the restart interval's 16 bits.
                      BandCase{"colour444_interval_limited", JpegSampling::Colour444, 2048, 2100, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

// Two MCU rows of 4:2:0 cover 32 pixel rows, more than the 30 here, so there is a single band. The
// files must match byte for byte, which also rules out a leftover restart interval.
TEST(JpegBandChoice, ABandAsTallAsThePictureIsTheOneThreadEncode)
{
    LtBitmapHandle picture;
    ASSERT_TRUE(MakeNoisy(picture, 40, 30, 24));
    std::vector<BYTE> banded, single;
    ASSERT_TRUE(Detail::EncodeJpeg(picture, kQuality, JpegSampling::Colour420, 2, banded));
    ASSERT_TRUE(Detail::EncodeJpeg(picture, kQuality, JpegSampling::Colour420, 0, single));
    EXPECT_EQ(banded, single);
}

TEST(JpegBandChoice, SmallPicturesAreEncodedOnOneThreadAndCameraSizedOnesInBands)
{
    // The last two sizes have 2,093,809 and 2,097,152 pixels, so they hold the switch to bands
    // within a narrow gap.
    struct {
        int width, height;
        bool inBands;
    } cases[] = {{640, 480, false}, {1447, 1447, false}, {2048, 1024, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        LtBitmapHandle picture;
        ASSERT_TRUE(MakeNoisy(picture, c.width, c.height, 24));
        std::vector<BYTE> encoded, single;
        ASSERT_TRUE(EncodeJpeg(picture, kQuality, encoded));
        // The reference names 4:2:0 explicitly, so the byte comparison below also requires the
        // public EncodeJpeg to pick that sampling at this quality.
        ASSERT_TRUE(Detail::EncodeJpeg(picture, kQuality, JpegSampling::Colour420, 0, single));
        // One processor has no thread to share the bands with.
        const bool inBands = c.inBands && std::thread::hardware_concurrency() > 1;
        EXPECT_EQ(ReadMarkers(encoded).restartInterval != 0, inBands);
        if (inBands)
            ExpectSamePixels(encoded, single);
        else
            EXPECT_EQ(encoded, single);
    }
}

} // namespace
