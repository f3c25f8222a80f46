// Black-and-white film: the default weights on pure colours, every colour of a grid against the
// hue-family rules written here from the hue, the tint, the 16-bit variant and refused depths.
#include "DrawEngineTestSupport.h"
#include "FilterFixtures.h"
#include "outside/kernel/Colour.h"
#include "src/drawengine/CBlackAndWhiteFilmFilter.h"
#include "src/drawengine/CBlackAndWhiteFilmParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

using namespace DrawEngineTest;
using namespace FilterTest;

namespace {

std::unique_ptr<CEffectFilter> DefaultFilm(bool tint = false)
{
    CBlackAndWhiteFilmParams params;
    params.m_tint = tint;
    return std::unique_ptr<CEffectFilter>(params.CreateFilter());
}

// The grey of the hue-family rules: the hue, in double precision, says which two families
// share the chroma, the channels how much each gets.
int FamilyGrey(int r, int g, int b)
{
    const int w[7] = {30 * 256 / 100, 60 * 256 / 100, 89 * 256 / 100, 59 * 256 / 100,
                      70 * 256 / 100, 11 * 256 / 100, 41 * 256 / 100};
    const int low = std::min({r, g, b}), high = std::max({r, g, b}), chroma = high - low;
    if (chroma == 0)
        return low;
    double hue = 0, saturation = 0, value = 0;
    Kernel::RGBToHSV(r, g, b, hue, saturation, value);
    int reds = 0, oranges = 0, yellows = 0, greens = 0, cyans = 0, blues = 0, magentas = 0;
    const int half = (r - b) / 2, rise = g - b;
    if (hue == 0) {
        reds = chroma;
    } else if (hue < 30) {
        reds = 2 * (half - rise);
        oranges = 2 * rise;
    } else if (hue == 30) {
        oranges = 2 * half;
    } else if (hue <= 60) {
        yellows = 2 * (rise - half);
        oranges = 2 * (r - g);
    } else if (hue < 120) {
        greens = g - r;
        yellows = r - b;
    } else if (hue <= 180) {
        greens = g - b;
        cyans = b - r;
    } else if (hue < 240) {
        cyans = g - r;
        blues = b - g;
    } else if (hue == 240) {
        blues = b - r;
    } else if (hue < 300) {
        magentas = r - g;
        blues = b - r;
    } else {
        reds = r - b;
        magentas = b - g;
    }
    const int grey = low + ((w[0] * reds) >> 8) + ((w[1] * oranges) >> 8) + ((w[2] * yellows) >> 8) +
                     ((w[3] * greens) >> 8) + ((w[4] * cyans) >> 8) + ((w[5] * blues) >> 8) + ((w[6] * magentas) >> 8);
    return std::clamp(grey, 0, 255);
}

} // namespace

TEST(CBlackAndWhiteFilmFilterTest, DefaultWeightsOnPureColoursAndEveryColourOfAGrid)
{
    struct Case {
        int r, g, b, grey;
    };
    for (const Case& c : {Case{255, 0, 0, 75}, Case{255, 255, 0, 227}, Case{0, 0, 255, 27}, Case{255, 255, 255, 255},
                          Case{128, 128, 128, 128}}) {
        auto bitmap = Blank(1, 1, 32, DWORD(c.r) | (DWORD(c.g) << 8) | (DWORD(c.b) << 16) | 0x40000000);
        FilterParamBlock block;
        block.destination = bitmap.GetPtr();
        EXPECT_EQ(DefaultFilm()->Apply(block), 0);
        const BYTE* p = bitmap->Row(0);
        EXPECT_EQ(p[0], c.grey) << c.r << " " << c.g << " " << c.b;
        EXPECT_EQ(p[1], c.grey);
        EXPECT_EQ(p[2], c.grey);
        EXPECT_EQ(p[3], 0x40);
    }

    // Every colour of a 16-step grid, one a pixel.
    auto grid = Blank(16 * 16, 16);
    Paint(*grid, [](int x, int y, BYTE* p) {
        p[2] = BYTE(17 * (x / 16));
        p[1] = BYTE(17 * (x % 16));
        p[0] = BYTE(17 * y);
        p[3] = BYTE(x + y);
    });
    FilterParamBlock block;
    block.destination = grid.GetPtr();
    ASSERT_EQ(DefaultFilm()->Apply(block), 0);
    EXPECT_EQ(FirstDifference(*grid, [](int x, int y, int channel) {
                  return channel == 3 ? (x + y) & 0xFF : FamilyGrey(17 * (x / 16), 17 * (x % 16), 17 * y);
              }),
              "");
}

TEST(CBlackAndWhiteFilmFilterTest, TintColoursGreysAndKeepsAlpha)
{
    auto bitmap = Blank(2, 1, 32, 0x33808080);
    bitmap->Row(0)[4] = 10; // a blue-ish second pixel
    const int grey1 = FamilyGrey(0x80, 0x80, 10);
    FilterParamBlock block;
    block.destination = bitmap.GetPtr();
    ASSERT_EQ(DefaultFilm(true)->Apply(block), 0);
    int tr = 0, tg = 0, tb = 0;
    Kernel::HSVToRGB(40, 0.25, 1.0, tr, tg, tb);
    for (int x = 0; x < 2; ++x) {
        int r = tr, g = tg, b = tb;
        Kernel::AdjustLuminosity(r, g, b, x == 0 ? 128 : grey1);
        const BYTE* p = bitmap->Row(0) + 4 * x;
        EXPECT_EQ(p[0], b);
        EXPECT_EQ(p[1], g);
        EXPECT_EQ(p[2], r);
        EXPECT_EQ(p[3], 0x33);
    }
    EXPECT_GT(bitmap->Row(0)[2], bitmap->Row(0)[0]) << "a warm tint: the grey became redder than blue";
}

TEST(CBlackAndWhiteFilmFilterTest, SixteenBitChannelsAndRefusedDepths)
{
    auto deep = Blank(2, 1, 64, 0);
    auto* pixel = reinterpret_cast<std::uint16_t*>(deep->Row(0));
    const std::uint16_t values[8] = {0, 0, 65535, 1234, 65535, 65535, 65535, 7};
    std::copy(values, values + 8, pixel);
    FilterParamBlock block;
    block.destination = deep.GetPtr();
    ASSERT_EQ(DefaultFilm()->Apply(block), 0);
    EXPECT_EQ(pixel[0], (76 * 65535) >> 8);
    EXPECT_EQ(pixel[2], (76 * 65535) >> 8);
    EXPECT_EQ(pixel[3], 1234);
    EXPECT_EQ(pixel[4], 65535);
    EXPECT_EQ(pixel[7], 7);

    auto grey = Blank(3, 3, 8, 0x00204080);
    const std::vector<BYTE> before = PixelBytes(*grey);
    block.destination = grey.GetPtr();
    EXPECT_EQ(DefaultFilm()->Apply(block), -4);
    EXPECT_EQ(PixelBytes(*grey), before);

    // A 24-bit photo, as photos load, gets the greys of its 32-bit form.
    auto wide = Blank(3, 3, 32, 0xFF204080), narrow = Blank(3, 3, 24);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            std::copy(wide->Row(y) + 4 * x, wide->Row(y) + 4 * x + 3, narrow->Row(y) + 3 * x);
    block.destination = wide.GetPtr();
    ASSERT_EQ(DefaultFilm()->Apply(block), 0);
    block.destination = narrow.GetPtr();
    ASSERT_EQ(DefaultFilm()->Apply(block), 0);
    for (int x = 0; x < 3; ++x)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(narrow->Row(1)[3 * x + c], wide->Row(1)[4 * x + c]) << x << " " << c;
}
