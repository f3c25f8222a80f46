// The convolver: an impulse spreads into a Gaussian whose weights add up, moved by the offset,
// over every channel and depth, and what it refuses.
#include "RasterTestBitmap.h"

#include "outside/raster/CConvolver.h"

#include <gtest/gtest.h>

using RasterTest::BufferBitmap;

namespace {

TEST(CConvolverTest, AnImpulseSpreadsSymmetricallyAroundItsOffsetPlaceInEveryChannel)
{
    for (int depth : {8, 32}) {
        SCOPED_TRACE(depth);
        BufferBitmap bitmap(21, 21, depth);
        const int bytes = depth / 8;
        // Sets each byte of the pixel, including the fourth at 32 bits, so a channel the convolver
        // skipped would remain a lone impulse.
        for (int c = 0; c < bytes; ++c)
            bitmap.At(10, 10)[c] = 255;
        CConvolver convolver;
        convolver.SetGaussian(3.0);
        // The offset moves the result while blurring, so the peak goes from (10, 10) to (9, 9).
        ASSERT_TRUE(convolver.Convolve(&bitmap, -1, -1));
        // Centred one pixel up and left of the impulse, falling off evenly each way.
        for (int c = 0; c < bytes; ++c) {
            const int centre = bitmap.At(9, 9)[c];
            EXPECT_GT(centre, bitmap.At(10, 9)[c]);
            EXPECT_EQ(bitmap.At(8, 9)[c], bitmap.At(10, 9)[c]);
            EXPECT_EQ(bitmap.At(9, 7)[c], bitmap.At(9, 11)[c]);
            // Two pixels from the peak there must still be some light, which proves that the blur
            // reaches past the direct neighbours.
            EXPECT_GT(bitmap.At(9, 11)[c], 0);
        }
        int total = 0;
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 21; ++x)
                total += bitmap.At(x, y)[0];
        // Each of the 441 pixels is rounded to a whole byte, so the sum only comes near the
        // original 255.
        EXPECT_NEAR(total, 255, 20);
    }
    // The weights hold one half of the symmetric kernel: entry 0 is the centre and counts once,
    // each later entry stands for both sides and counts twice. The sum must be 1 to keep
    // brightness.
    const float sum = [] {
        CConvolver convolver;
        convolver.SetGaussian(7.5);
        float s = convolver.GetWeights()[0];
        for (std::size_t i = 1; i < convolver.GetWeights().size(); ++i)
            s += 2 * convolver.GetWeights()[i];
        return s;
    }();
    EXPECT_NEAR(sum, 1.0f, 1e-5f);
}

TEST(CConvolverTest, AFlatBitmapStaysFlatAndOtherDepthsAndOffsetsAreRefused)
{
    BufferBitmap flat(9, 7, 24);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            flat.At(x, y)[0] = flat.At(x, y)[1] = flat.At(x, y)[2] = 77;
    CConvolver convolver;
    convolver.SetGaussian(4.0);
    ASSERT_TRUE(convolver.Convolve(&flat, -1, -1));
    // Includes the border pixels, where part of the kernel lies outside the bitmap. They would
    // darken if the outside counted as black.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(flat.At(x, y)[1], 77);
    // Refusals in turn: a 16-bit depth, an offset of 2 where -1 was accepted, and a null bitmap.
    BufferBitmap wide(4, 4, 16);
    EXPECT_FALSE(convolver.Convolve(&wide, 0, 0));
    EXPECT_FALSE(convolver.Convolve(&flat, 2, 0));
    EXPECT_FALSE(convolver.Convolve(nullptr, 0, 0));
}

} // namespace
