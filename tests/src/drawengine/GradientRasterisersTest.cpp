/*
 * Checks the gradient and bitmap rasterisers against slow floating-point formulas. Most tests draw
 * into a small bitmap, build the colour table with BuildColourRamp and ask which entry each pixel
 * should hold, allowing one entry of drift for fixed-point work but wanting 99 % of pixels exact
 * where whole images are compared. Because the expected colours come from the same table builder,
 * that builder is tested first with literal values. Targets start with a known fill, so unpainted
 * pixels and refused calls can be told from drawn ones.
 */
#include "src/drawengine/GradientRasterisers.h"

#include "outside/kernel/Colour.h"
#include "src/drawengine/CMemoryBitmap.h"

#include "DrawEngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstring>
#include <string>

using namespace DrawEngineTest;

namespace {

CMemoryBitmap Target(int width, int height, int order, int bits = 32)
{
    CMemoryBitmap bitmap;
    bitmap.Create(width, height, bits, order, Kernel::kOriginTopLeft, TRUE, 0x123456);
    return bitmap;
}

DWORD PixelAt(const CMemoryBitmap& bitmap, int x, int y)
{
    DWORD value = 0;
    // Takes the four bytes as they lie in memory, so a comparison with a ramp entry covers the
    // fourth byte too. The bitmap must have 32 bits per pixel.
    std::memcpy(&value, bitmap.Row(y) + 4 * x, 4);
    return value;
}

} // namespace

TEST(GradientRasterisersTest, RampsWeighByTwoFiftySixAndHoldTheirEnds)
{
    const COLORREF colours[2] = {RGB(255, 255, 255), RGB(0, 0, 0)};
    const int positions[2] = {0, 100};
    const std::vector<DWORD> ramp = BuildColourRamp(2, colours, positions, Kernel::kColourOrderRGB, 256);
    // The last argument counts steps, and both ends are included: 256 steps make entries 0 to 256.
    ASSERT_EQ(ramp.size(), 257u);
    // At its own stop a colour weighs 255/256, so 255 becomes 254 (255 * 255 / 256, cut down). The
    // blue 200 at the middle stop below becomes 199 in the same way.
    EXPECT_EQ(ramp[0], DWORD(RGB(254, 254, 254)));
    EXPECT_EQ(ramp[256], 0u);
    const COLORREF three[3] = {RGB(200, 0, 0), RGB(0, 0, 200), RGB(0, 100, 0)};
    const int mid[3] = {0, 50, 100};
    const std::vector<DWORD> bgr = BuildColourRamp(3, three, mid, Kernel::kColourOrderBGR, 100);
    EXPECT_EQ(bgr[50], Kernel::ReverseColour(RGB(0, 0, 199)));
    // Stops that end short of 100 (after a stop moved, or from an archive) hold the last colour.
    const int shortStops[2] = {20, 60};
    const std::vector<DWORD> held = BuildColourRamp(2, colours, shortStops, Kernel::kColourOrderRGB, 100);
    // Before the first stop at 20 the colour is held unweighted, so white stays 255 here and not
    // 254.
    EXPECT_EQ(held[10], DWORD(RGB(255, 255, 255)));
    EXPECT_EQ(held[61], 0u);
    EXPECT_EQ(held[100], 0u);
}

TEST(GradientRasterisersTest, LinearRampsFollowTheProjectionInBothColourOrders)
{
    const COLORREF colours[3] = {RGB(255, 0, 0), RGB(0, 200, 50), RGB(20, 40, 255)};
    const int positions[3] = {0, 40, 100};
    const CPoint start(40, 150), end(260, 30);
    for (int order : {Kernel::kColourOrderRGB, Kernel::kColourOrderBGR}) {
        CMemoryBitmap target = Target(300, 200, order);
        DrawLinearRamp(target, start, end, colours, positions, 3);
        const std::vector<DWORD> ramp = BuildColourRamp(3, colours, positions, order, 256);
        // Outside the line the raw stop colour is expected, not the slightly weighted end entry of
        // the ramp. A COLORREF has red in its low byte, so a BGR target needs it reversed.
        const DWORD first = order == Kernel::kColourOrderBGR ? Kernel::ReverseColour(colours[0]) : colours[0];
        const DWORD last = order == Kernel::kColourOrderBGR ? Kernel::ReverseColour(colours[2]) : colours[2];
        const double ex = end.x - start.x, ey = end.y - start.y;
        int exact = 0, total = 0;
        std::string firstOff;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x, ++total) {
                // Projects the pixel on the line from start to end, scaled to 0..255: (150, 90),
                // the midpoint, gives 127.5 and so entry 127. It has to be floor, since a cast
                // would turn -0.5 into 0 and expect a ramp entry just before the start, where the
                // raw first colour belongs.
                const int reference = int(std::floor(255.0 * ((x - start.x) * ex + (y - start.y) * ey) / (ex * ex + ey * ey)));
                auto entry = [&](int k) { return k < 0 ? first : k > 255 ? last : ramp[std::size_t(k)]; };
                const DWORD have = PixelAt(target, x, y);
                if (have == entry(reference)) {
                    ++exact;
                } else if (have != entry(reference - 1) && have != entry(reference + 1) && firstOff.empty()) {
                    // Only the first pixel that is off by more than one entry is kept, so a
                    // failure names one place instead of thousands.
                    firstOff = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        EXPECT_EQ(firstOff, "") << order;
        EXPECT_GE(exact, total * 99 / 100) << order;
    }
    // An end on the start draws nothing; so does an 8-bit target.
    CMemoryBitmap untouched = Target(30, 20, Kernel::kColourOrderRGB);
    const std::vector<BYTE> before = PixelBytes(untouched);
    // The projection divides by the squared length of the line, which is 0 here, so no entry is
    // defined for any pixel.
    DrawLinearRamp(untouched, CPoint(5, 5), CPoint(5, 5), colours, positions, 3);
    EXPECT_EQ(PixelBytes(untouched), before);
    CMemoryBitmap grey = Target(30, 20, Kernel::kColourOrderRGB, 8);
    const std::vector<BYTE> greyBefore = PixelBytes(grey);
    DrawLinearRamp(grey, CPoint(0, 0), CPoint(30, 0), colours, positions, 3);
    EXPECT_EQ(PixelBytes(grey), greyBefore);
}

TEST(GradientRasterisersTest, ColouriseByLuminanceTakesTheRampEntryOfEachGrey)
{
    const COLORREF colours[2] = {RGB(0, 0, 80), RGB(255, 200, 0)};
    const int positions[2] = {0, 100};
    CMemoryBitmap target = Target(3, 1, Kernel::kColourOrderBGR);
    // Pure greys have equal channels, so neither the byte order nor the weights given to red,
    // green and blue can shift the expected index. The ramp of 255 steps has 256 entries, one for
    // each grey.
    const DWORD greys[3] = {0x000000, 0x808080, 0xFFFFFF};
    std::memcpy(target.Row(0), greys, sizeof greys);
    ColouriseByLuminance(target, colours, positions, 2);
    const std::vector<DWORD> ramp = BuildColourRamp(2, colours, positions, Kernel::kColourOrderBGR, 255);
    EXPECT_EQ(PixelAt(target, 0, 0), ramp[0]);
    EXPECT_EQ(PixelAt(target, 1, 0), ramp[128]);
    EXPECT_EQ(PixelAt(target, 2, 0), ramp[255]);
}

namespace {

// Checks every pixel against ramp entry reference(x, y) (-1 the raw first colour, 256 the raw
// last): within one entry everywhere and the very entry on 99 % of pixels.
void ExpectRampIndexes(const CMemoryBitmap& target, const std::vector<DWORD>& ramp, DWORD first, DWORD last,
                       const std::function<int(int, int)>& reference)
{
    int exact = 0, total = 0;
    std::string firstOff;
    const int size = int(ramp.size());
    // Indexes outside the table stand for the raw stop colours, so a reference function can return
    // anything below 0 or past the end to ask for them.
    auto entry = [&](int k) { return k < 0 ? first : k >= size ? last : ramp[std::size_t(k)]; };
    // At the ends the raw stop colours and the ramp's end entries meet.
    auto near = [&](DWORD have, int want) {
        // The two extra cases are needed because entry(0) is the weighted end colour: a pixel that
        // wants entry 1 may hold the raw first colour, which none of entries 0 to 2 need equal.
        // The far end works likewise.
        return have == entry(want - 1) || have == entry(want) || have == entry(want + 1) || (want <= 1 && have == first) ||
               (want >= size - 2 && have == last);
    };
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x, ++total) {
            const int want = reference(x, y);
            const DWORD have = PixelAt(target, x, y);
            if (have == entry(want))
                ++exact;
            else if (!near(have, want) && firstOff.empty())
                firstOff = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") wants entry " + std::to_string(want);
        }
    EXPECT_EQ(firstOff, "");
    EXPECT_GE(exact, total * 99 / 100);
}

} // namespace

TEST(GradientRasterisersTest, RadialAndSquareGradientsMatchTheirCanonicalForms)
{
    const COLORREF colours[3] = {RGB(255, 0, 0), RGB(0, 200, 50), RGB(20, 40, 255)};
    const int two[2] = {0, 100}, three[3] = {0, 40, 100};
    const COLORREF pair[2] = {colours[0], colours[2]};
    const CPoint centre(120, 90), radius(200, 150);
    // The radius point lies 80 right of the centre and 60 below it, which makes the radius exactly
    // 100.
    const double r = std::floor(std::sqrt(80.0 * 80 + 60 * 60));
    for (int order : {Kernel::kColourOrderRGB, Kernel::kColourOrderBGR}) {
        auto raw = [order](COLORREF c) { return order == Kernel::kColourOrderBGR ? Kernel::ReverseColour(c) : DWORD(c); };
        CMemoryBitmap fast = Target(300, 200, order);
        DrawRadialGradient(fast, centre, radius, pair, two, 2);
        // Past the radius the raw last colour; at w = 0 exactly (a centre on the clip's first
        // pixel) the raw first.
        EXPECT_EQ(PixelAt(fast, 299, 199), raw(pair[1]));
        CMemoryBitmap corner = Target(20, 20, order);
        DrawRadialGradient(corner, CPoint(0, 0), CPoint(10, 0), pair, two, 2);
        EXPECT_EQ(PixelAt(corner, 0, 0), raw(pair[0]));
        // One pixel out of a radius of 10 is 25.5 on the 255 scale, and two-stop gradients round
        // up, hence entry 26.
        EXPECT_EQ(PixelAt(corner, 1, 0), BuildColourRamp(2, pair, two, order, 256)[26]);
        ExpectRampIndexes(fast, BuildColourRamp(2, pair, two, order, 256), raw(pair[0]), raw(pair[1]), [&](int x, int y) {
            // The squared distance is scaled so that the rim falls at 255 * 255 = 65025. A pixel
            // 30 from the centre has root 76.5 and wants entry 77; past the rim 257 lies outside
            // the 257-entry table and so means the raw last colour.
            const double w = (std::pow(x - centre.x, 2) + std::pow(y - centre.y, 2)) * 255.0 * 255.0 / (r * r);
            return w > 65025 ? 257 : w <= 0 ? -1 : int(std::ceil(std::sqrt(w)));
        });
        CMemoryBitmap general = Target(300, 200, order);
        DrawRadialGradient(general, centre, radius, colours, three, 3);
        // With three stops the table has one step per pixel of radius instead of 255, and the
        // distance is cut down, not rounded up: 40.7 pixels out wants entry 40. The value int(r) +
        // 2 lies past its 101 entries and gives the raw last colour.
        ExpectRampIndexes(general, BuildColourRamp(3, colours, three, order, int(r)), raw(colours[0]), raw(colours[2]), [&](int x, int y) {
            const double g = std::pow(x - centre.x, 2) + std::pow(y - centre.y, 2);
            return g < 80.0 * 80 + 60 * 60 ? int(std::sqrt(g)) : int(r) + 2;
        });
        CMemoryBitmap square = Target(300, 200, order);
        // The two axes are neither level nor at right angles, so the figure is a slanted
        // parallelogram, and swapped or unsheared axes would show.
        const CPoint xEnd(centre.x + 100, centre.y + 20), yEnd(centre.x - 30, centre.y + 90);
        DrawSquareGradient(square, centre, xEnd, yEnd, colours, three, 3);
        ExpectRampIndexes(square, BuildColourRamp(3, colours, three, order, 255), raw(colours[0]), raw(colours[2]), [&](int x, int y) {
            // p - centre = (u X + v Y) / 255, solved for u and v.
            const double px = x - centre.x, py = y - centre.y, det = 100.0 * 90 - (-30.0) * 20;
            const double u = 255 * (px * 90 - py * -30) / det, v = 255 * (100 * py - 20 * px) / det;
            if (std::fabs(u) > 255 || std::fabs(v) > 255)
                return 300;
            // The larger of the two coordinates picks the entry, which makes the bands nested
            // parallelograms. Half way along the first axis, at offset (50, 10), u is 127.5 and v
            // is 0, giving entry 127. The 300 returned above lies past the 256 entries and asks
            // for the raw last colour.
            return std::max(std::abs(int(u)), std::abs(int(v)));
        });
    }
    // The search lands within one of the smallest root whose square reaches the value.
    for (int value = 0; value <= 65025; value += 97)
        EXPECT_LE(std::abs(FindSquareRoot(value) - int(std::ceil(std::sqrt(double(value))))), 1) << value;
}

TEST(GradientRasterisersTest, ConicalSweepsFromTheDirectionLine)
{
    const COLORREF colours[3] = {RGB(255, 0, 0), RGB(0, 200, 50), RGB(20, 40, 255)};
    const int positions[3] = {0, 40, 100};
    CMemoryBitmap target = Target(200, 160, Kernel::kColourOrderBGR);
    const CPoint centre(100, 80);
    DrawConicalRamp(target, centre, CPoint(180, 80), colours, positions, 3);
    const std::vector<DWORD> ramp = BuildColourRamp(3, colours, positions, Kernel::kColourOrderBGR, 255);
    // Ahead on the direction line entry 0, behind it 255, across it at the centre 128.
    EXPECT_EQ(PixelAt(target, 150, 80), ramp[0]);
    EXPECT_EQ(PixelAt(target, 30, 80), ramp[255]);
    EXPECT_EQ(PixelAt(target, 100, 20), ramp[128]);
    EXPECT_EQ(PixelAt(target, 100, 140), ramp[128]);
    // Symmetric about the line, and a quarter turn off it half way.
    for (int offset : {5, 30, 70})
        EXPECT_EQ(PixelAt(target, 160, 80 - offset), PixelAt(target, 160, 80 + offset)) << offset;
    // This pixel is 50 right and 50 up, 45 degrees off the line. A half turn spans the whole
    // table, so it falls near entry 64, with one either way allowed.
    const DWORD diagonal = PixelAt(target, 150, 30);
    EXPECT_TRUE(diagonal == ramp[63] || diagonal == ramp[64] || diagonal == ramp[65]);
    for (int k = 0; k < 127; ++k)
        EXPECT_LE(std::abs(FindConeIndex(int(1000 * std::tan((k + 0.5) * 3.14159 / 256))) - k), 1) << k;
}

TEST(GradientRasterisersTest, PatchFillsClampOrMirrorAndFallBackWithoutEnoughStops)
{
    const COLORREF colours[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(250, 250, 250)};
    const int positions[4] = {0, 30, 60, 100};
    CMemoryBitmap clamped = Target(300, 200, Kernel::kColourOrderRGB);
    // The three points are the frame's origin and the ends of its two sides. The frame covers only
    // 50 to 150 each way, so most of the target lies outside it and tests the clamping.
    DrawFourColour(clamped, CPoint(50, 50), CPoint(150, 50), CPoint(50, 150), colours, positions, 4);
    // The whole target is painted, the far corners with the nearest edge colours (the table's
    // last entry is 255/256 of the way there).
    EXPECT_EQ(PixelAt(clamped, 0, 0), DWORD(RGB(255, 0, 0)));
    EXPECT_EQ(PixelAt(clamped, 299, 0), DWORD(RGB(1, 254, 0)));
    EXPECT_EQ(PixelAt(clamped, 0, 199), DWORD(RGB(1, 0, 254)));
    for (int y = 0; y < 200; y += 9)
        for (int x = 0; x < 300; x += 9)
            ASSERT_NE(PixelAt(clamped, x, y), 0x123456u) << x << "," << y;
    // Canonical units are pixels with this frame: mirrored copies every 255 of them.
    CMemoryBitmap mirrored = Target(600, 600, Kernel::kColourOrderBGR);
    DrawFourColourMirrored(mirrored, CPoint(0, 0), CPoint(256, 0), CPoint(0, 256), colours, positions, 4);
    for (int x : {3, 100, 200})
        for (int y : {7, 120})
            EXPECT_EQ(PixelAt(mirrored, x, y), PixelAt(mirrored, 510 - x, y)) << x << "," << y;
    EXPECT_EQ(PixelAt(mirrored, 3, 7), PixelAt(mirrored, 3, 510 - 7));
    // Too few stops: white when clamped.
    CMemoryBitmap white = Target(40, 40, Kernel::kColourOrderRGB);
    // Four colours are in the array but only two are passed as valid, which is below what this
    // fill needs.
    DrawFourColour(white, CPoint(0, 0), CPoint(40, 0), CPoint(0, 40), colours, positions, 2);
    EXPECT_EQ(PixelAt(white, 20, 20), DWORD(RGB(255, 255, 255)));

    CMemoryBitmap triangle = Target(300, 300, Kernel::kColourOrderRGB);
    DrawThreeColour(triangle, CPoint(0, 0), CPoint(256, 0), CPoint(0, 256), colours, positions, 3);
    EXPECT_EQ(PixelAt(triangle, 0, 0), DWORD(RGB(255, 0, 0)));
    EXPECT_EQ(PixelAt(triangle, 0, 255), DWORD(RGB(1, 0, 254)));
    // Beyond the long side points step back inside it.
    EXPECT_EQ(PixelAt(triangle, 299, 299), PixelAt(triangle, 127, 127));
    CMemoryBitmap fallback = Target(40, 40, Kernel::kColourOrderRGB);
    DrawThreeColour(fallback, CPoint(0, 0), CPoint(256, 0), CPoint(0, 256), colours, positions, 1);
    // The single stop passed in is red, so the green expected here is the fallback and not that
    // stop's colour.
    EXPECT_EQ(PixelAt(fallback, 0, 0), DWORD(RGB(0, 255, 0)));
}

TEST(GradientRasterisersTest, BitmapsTileRepeatedOrMirroredAsTheirInverseMappingSays)
{
    CMemoryBitmap source;
    ASSERT_TRUE(source.Create(7, 5, 32, Kernel::kColourOrderRGB, Kernel::kOriginTopLeft, TRUE, 0));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            BYTE* p = source.Row(y) + 4 * x;
            // The third byte numbers the pixels 1 to 35, so a wrong source pixel cannot pass by
            // chance. The odd, unequal sides also bring out mistakes in halving sizes or swapping
            // axes.
            p[0] = BYTE(x * 30), p[1] = BYTE(y * 40), p[2] = BYTE(x + y * 7 + 1), p[3] = 0;
        }
    // Centre onto (40, 30), the right edge's middle 14 px right and 3 down, the top edge's 2 px
    // left and 10 up.
    const CPoint p0(40, 30), p1(54, 33), p2(38, 20);
    for (bool mirrored : {false, true})
        for (int order : {Kernel::kColourOrderRGB, Kernel::kColourOrderBGR}) {
            CMemoryBitmap target = Target(120, 90, order);
            MapBitmap(target, source, p0, p1, p2, mirrored);
            // target - p0 = su (p1 - p0) + sv (p2 - p0), su and sv in half source sizes.
            const double ax = p1.x - p0.x, ay = p1.y - p0.y, bx = p2.x - p0.x, by = p2.y - p0.y, det = ax * by - bx * ay;
            std::string firstOff;
            for (int y = 0; y < 90 && firstOff.empty(); ++y)
                for (int x = 0; x < 120; ++x) {
                    const double dx = x - p0.x, dy = y - p0.y;
                    // Cramer's rule with the sides (14, 3) and (-2, -10), whose determinant is
                    // -134. Both results are 0 at p0; su is 1 at p1 and sv is 1 at p2.
                    const double su = (dx * by - dy * bx) / det, sv = (ax * dy - ay * dx) / det;
                    // The frame's source points are whole pixels: (3, 2), (7, 2) and (3, 0).
                    const double sx = 3 + su * 4, sy = 2 - sv * 2;
                    // Points on a pixel boundary may fall either way in fixed point.
                    if (std::fabs(sx - std::round(sx)) < 1e-3 || std::fabs(sy - std::round(sy)) < 1e-3)
                        continue;
                    auto fold = [mirrored](double v, int n) {
                        int i = int(std::floor(v));
                        if (!mirrored)
                            return ((i % n) + n) % n;
                        i = ((i % (2 * n)) + 2 * n) % (2 * n);
                        // The mirrored period is twice the size, with the edge pixel shown twice:
                        // columns 6 and 7 both give 6, and -1 becomes 13 and then 0.
                        return i < n ? i : 2 * n - 1 - i;
                    };
                    const BYTE* want = source.Row(fold(sy, 5)) + 4 * fold(sx, 7);
                    const BYTE* have = target.Row(y) + 4 * x;
                    const bool swapped = order != Kernel::kColourOrderRGB;
                    // The source is in RGB order, so a BGR target must hold its outer two bytes
                    // exchanged. The fourth byte is not compared.
                    if (have[0] != want[swapped ? 2 : 0] || have[1] != want[1] || have[2] != want[swapped ? 0 : 2]) {
                        firstOff = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                        break;
                    }
                }
            EXPECT_EQ(firstOff, "") << "mirrored " << mirrored << " order " << order;
        }
    // An 8-bit target copies the first byte; a 32-bit one refuses an 8-bit source.
    CMemoryBitmap grey = Target(20, 20, Kernel::kColourOrderRGB, 8);
    MapBitmap(grey, source, CPoint(10, 10), CPoint(17, 10), CPoint(10, 5), false);
    // Target (11, 11) maps to source (3.57, 2.4), so to column 3 of row 2, whose first byte is 90.
    EXPECT_EQ(grey.Row(11)[11], source.Row(2)[4 * 3]);
    CMemoryBitmap greySource = Target(4, 4, Kernel::kColourOrderRGB, 8);
    CMemoryBitmap untouched = Target(10, 10, Kernel::kColourOrderRGB);
    const std::vector<BYTE> before = PixelBytes(untouched);
    MapBitmap(untouched, greySource, CPoint(5, 5), CPoint(9, 5), CPoint(5, 1), true);
    EXPECT_EQ(PixelBytes(untouched), before);
}
