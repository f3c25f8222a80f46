/*
 * Pins down the integer divisions and roundings used in pixel arithmetic, mainly where plausible
 * variants differ: halves, negative numbers, NaN and values beyond int. Tables fix single results,
 * and loops over byte products measure how far the fast divisions stray from the exact quotient. A
 * replacement formula that looks equivalent but rounds differently should fail here.
 */
#include "outside/kernel/PixelMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(PixelMath, DivisionsUseTheirExactFormulas)
{
    // 33023 / 255 is about 129.502, yet the result is 129: Div255 is not exact rounding, and the
    // table keeps it that way.
    const int div255[][2] = {{0, 0}, {255, 1}, {127, 0}, {128, 1}, {65025, 255}, {33023, 129}, {32767, 128}};
    for (const auto& c : div255)
        EXPECT_EQ(Div255(c[0]), c[1]) << c[0];
    EXPECT_EQ(Div255Squared(255 * 255 * 255), 255);
    EXPECT_EQ(Div255Squared(0), 0);
    // Integer division makes this 32512, just under half of 65025, so it rounds down to 0.
    EXPECT_EQ(Div255Squared(65025 / 2), 0);
    EXPECT_EQ(Div255Squared(65025), 1);
}

TEST(PixelMath, RoundingsDifferOnHalves)
{
    // Halves go towards positive infinity, so -2.5 becomes -2 and -0.5 becomes 0, not away from
    // zero.
    const double halfUp[][2] = {{2.5, 3}, {1.5, 2}, {-0.5, 0}, {-2.5, -2}, {0.49, 0}, {-1.2, -1}};
    for (const auto& c : halfUp)
        EXPECT_EQ(RoundHalfUp(c[0]), c[1]) << c[0];
    // Halves go to the even neighbour: 2.5 gives 2, but 3.5 gives 4.
    const double toEven[][2] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {2.6, 3}};
    for (const auto& c : toEven)
        EXPECT_EQ(RoundToInt(c[0]), c[1]) << c[0];
}

TEST(PixelMath, RoundingsOfNonNumbersAndHugeValuesStayDefined)
{
    // Converting NaN or an out-of-range double to int is undefined in C++, so these must be caught
    // before the cast.
    EXPECT_EQ(RoundHalfUp(std::nan("")), 0);
    EXPECT_EQ(RoundToInt(std::nan("")), 0);
    EXPECT_EQ(RoundHalfUp(1e300), INT_MAX);
    EXPECT_EQ(RoundToInt(-1e300), INT_MIN);
}

} // namespace

namespace {

TEST(PixelMath, RoundingToAByteIsTheClampedRounding)
{
    // The halves matter most: 0.5 and 2.5 round to the even 0 and 2, 254.5 gives 254, and 255.5
    // rounds to 256 before being clamped to 255.
    const double values[] = {-1e300, -3.5, -0.6, -0.5, -0.0, 0.0, 0.4, 0.5, 1.5, 2.5, 127.49, 254.5, 255.0,
                             255.49, 255.5, 256.7, 1e300, std::nan("")};
    for (double v : values)
        EXPECT_EQ(RoundToByte(v), ClampByte(RoundToInt(v))) << v;
}

} // namespace

namespace {

TEST(PixelMath, TheBrushArithmeticMatchesItsTable)
{
    const int div255[][2] = {{255 * 255, 255}, {0, 0}, {128 * 255, 128}, {127, 0}, {128, 1}, {34808, 136}};
    for (const auto& c : div255)
        EXPECT_EQ(Div255(c[0]), c[1]) << c[0];
    EXPECT_EQ(Div255Squared(255 * 255 * 255), 255);
    const double halfUp[][2] = {{0.5, 1}, {-0.5, 0}, {1.5, 2}, {-1.5, -1}, {-0.49, 0}, {-2.6, -3}};
    for (const auto& c : halfUp)
        EXPECT_EQ(RoundHalfUp(c[0]), c[1]) << c[0];
}

TEST(PixelMath, Div255MissesTheNearestIntegerIn24ByteProducts)
{
    int misses = 0;
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            // Exact rounding in integers, floor(product / 255 + 1/2). For 152 * 229 = 34808 it
            // gives 69871 / 510 = 137, where Div255 gives 136.
            const int product = a * b, nearest = (product * 2 + 255) / 510;
            if (Div255(product) != nearest) {
                ++misses;
                EXPECT_EQ(Div255(product), nearest - 1) << a << " x " << b;
            }
        }
    // Counts ordered pairs, so a x b and b x a are separate misses out of 65536.
    EXPECT_EQ(misses, 24);
}

TEST(PixelMath, Div255SquaredStaysWithinHalfAUnitOverThreeByteProducts)
{
    double worst = 0;
    // Steps 3 and 5 divide 255, so the largest product, 255 cubed or 16581375, is included and
    // still fits an int.
    for (int a = 0; a < 256; a += 3)
        for (int b = 0; b < 256; b += 5)
            for (int c = 0; c < 256; ++c) {
                const int product = a * b * c;
                worst = std::max(worst, std::abs(Div255Squared(product) - product / 65025.0));
            }
    // Perfect rounding would stay within 0.5; the small excess is the accepted error of the
    // formula.
    EXPECT_LE(worst, 0.511);
}

} // namespace
