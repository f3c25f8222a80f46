// The Gaussian blur against its definition worked out one pixel and one channel at a time, and
// of a large picture, cut into bands of rows blurred at once: every row comes out as the blur of
// the picture in one piece gives it, the progress still runs to its end, and a cancel stops
// every band.
#include "RasterTestBitmap.h"
#include "outside/raster/GaussianBlurParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using RasterTest::BufferBitmap;

namespace {

// The blur as its definition reads, in plain loops: each colour channel of every row along x,
// edge columns repeated, in units of 1/256; then down the columns, edge rows repeated, rounded
// to 1/256 and then to a byte. Columns and rows outside the area but on the bitmap are read as
// they were; alpha stays.
void PlainBlur(BufferBitmap& bitmap, const CRect& area, double radius)
{
    const std::vector<int> kernel = CGaussianBlurFilter::MakeKernel(radius);
    if (kernel.empty())
        return;
    const BufferBitmap source = bitmap;
    const int reach = static_cast<int>(kernel.size()) - 1, width = bitmap.Width(), height = bitmap.Height();
    const int channels = bitmap.Bytes() == 4 ? 3 : bitmap.Bytes(), columns = area.Width();
    std::vector<std::uint32_t> along(static_cast<std::size_t>(height) * columns * channels);
    for (int y = 0; y < height; ++y)
        for (int x = area.left; x < area.right; ++x)
            for (int c = 0; c < channels; ++c) {
                std::uint32_t sum = 0;
                for (int k = -reach; k <= reach; ++k)
                    sum += std::uint32_t(kernel[std::abs(k)]) * source.At(std::clamp(x + k, 0, width - 1), y)[c];
                along[(std::size_t(y) * columns + (x - area.left)) * channels + c] =
                    sum >> (CGaussianBlurFilter::kWeightBits - 8);
            }
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            for (int c = 0; c < channels; ++c) {
                std::uint32_t sum = 0;
                for (int k = -reach; k <= reach; ++k)
                    sum += std::uint32_t(kernel[std::abs(k)]) *
                           along[(std::size_t(std::clamp(y + k, 0, height - 1)) * columns + (x - area.left)) * channels + c];
                const std::uint32_t blurred = (sum + (1u << (CGaussianBlurFilter::kWeightBits - 1))) >>
                                              CGaussianBlurFilter::kWeightBits;
                bitmap.At(x, y)[c] = BYTE(std::min<std::uint32_t>((blurred + 128) >> 8, 255));
            }
}

// Noise-like bytes in every channel, alpha included.
BufferBitmap Busy(int width, int height, int bitsPerPixel)
{
    BufferBitmap bitmap(width, height, bitsPerPixel);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int b = 0; b < bitmap.Bytes(); ++b)
                bitmap.At(x, y)[b] = BYTE((x * 131 + y * 71 + b * 29 + (x * y) % 17 * 13) % 256);
    return bitmap;
}

TEST(GaussianBlur, EveryPixelIsThePlainLoopsBlur)
{
    struct Case {
        int width, height, bitsPerPixel;
        CRect area; // empty for the whole bitmap
        double radius;
    };
    const Case cases[] = {
        {37, 23, 24, {}, 1.0},
        {37, 23, 32, {}, 2.5},
        {5, 4, 32, {}, 5.0},
        {61, 45, 24, CRect(7, 5, 40, 30), 5.0},
        {61, 45, 32, CRect(0, 9, 61, 20), 0.5},
        // Large enough to be cut into bands.
        {1900, 1200, 32, {}, 5.0},
        {1900, 1200, 24, CRect(100, 0, 1700, 1200), 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " x " << c.bitsPerPixel << ", radius "
                                        << c.radius);
        BufferBitmap expected = Busy(c.width, c.height, c.bitsPerPixel);
        BufferBitmap actual = expected;
        const CRect area = c.area.IsRectEmpty() ? CRect(0, 0, c.width, c.height) : c.area;
        actual.SetClipRect(area);
        ASSERT_EQ(CGaussianBlurFilter(c.radius).Do(&actual), kFilterDone);
        PlainBlur(expected, area, c.radius);
        EXPECT_EQ(RasterTest::FirstDifference(actual, expected, 0), "");
    }
}

// Large enough for eight bands.
BufferBitmap LargePicture()
{
    BufferBitmap bitmap(4100, 2100, 32);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            BYTE* p = bitmap.At(x, y);
            p[0] = BYTE((x * 7 + y * 13) % 256), p[1] = BYTE((x * y) % 251), p[2] = BYTE((x ^ y) % 256);
            p[3] = BYTE(x % 256);
        }
    return bitmap;
}

class CountingProgress : public CEffectFilterProgress {
public:
    explicit CountingProgress(int cancelAfter = -1) : m_cancelAfter(cancelAfter) {}
    BOOL IsCancelled() override { return m_cancelAfter >= 0 && m_steps >= m_cancelAfter; }
    void StepProgress() override
    {
        ++m_steps;
        CEffectFilterProgress::StepProgress();
    }
    int m_steps = 0;

private:
    int m_cancelAfter;
};

TEST(GaussianBlurBands, EveryRowIsTheOnePieceBlurOfThePicture)
{
    const double radius = 1.0;
    const int reach = 3;
    const BufferBitmap original = LargePicture();
    BufferBitmap blurred = original;
    CGaussianBlurFilter filter(radius);
    CountingProgress progress;
    filter.SetProgress(&progress);
    ASSERT_EQ(filter.Do(&blurred), kFilterDone);
    EXPECT_TRUE(progress.IsComplete());
    // Blocks of rows checked against the blur of a strip around them, small enough to be one
    // band: its rows a reach away from the strip's cut edges are exact.
    const int width = original.Width(), height = original.Height();
    for (int block = 0; block < height; block += 2 * reach) {
        const int top = std::max(block - reach, 0), bottom = std::min(block + 3 * reach, height);
        BufferBitmap strip(width, bottom - top, 32);
        for (int y = top; y < bottom; ++y)
            std::memcpy(strip.At(0, y - top), original.At(0, y), std::size_t(width) * 4);
        ASSERT_EQ(CGaussianBlurFilter(radius).Do(&strip), kFilterDone);
        for (int y = block; y < std::min(block + 2 * reach, height); ++y)
            ASSERT_EQ(std::memcmp(strip.At(0, y - top), blurred.At(0, y), std::size_t(width) * 4), 0) << "row " << y;
    }
}

TEST(GaussianBlurBands, ACancelStopsEveryBand)
{
    BufferBitmap picture = LargePicture();
    CGaussianBlurFilter filter(2.0);
    CountingProgress progress(3);
    filter.SetProgress(&progress);
    EXPECT_EQ(filter.Do(&picture), kFilterCancelled);
    EXPECT_LE(progress.m_steps, 40);
}

} // namespace
