// The Gaussian blur of a large picture, cut into bands of rows blurred at once: every row comes
// out as the blur of the picture in one piece gives it, the progress still runs to its end, and
// a cancel stops every band.
#include "RasterTestBitmap.h"
#include "outside/raster/GaussianBlurParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using RasterTest::BufferBitmap;

namespace {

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
