// Black-and-white film: the default weights on pure colours, every colour of a grid against the
// hue-family rules written here from the hue, the tint at saturations from none to full, the
// 16-bit variant and refused depths.
#include "DrawEngineTestSupport.h"
#include "FilterFixtures.h"
#include "outside/kernel/Colour.h"
#include "src/drawengine/CBlackAndWhiteFilmFilter.h"
#include "src/drawengine/CBlackAndWhiteFilmParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// The tint a grey takes: the colour of the tint's hue and saturation whose HSL lightness is the
// grey, by the textbook formula (each channel from its own offset around the hue circle).
int TintChannel(int n, double hue, double saturation, int grey)
{
    const double lightness = grey / 255.0;
    const double k = std::fmod(n + hue / 30.0, 12.0);
    const double a = saturation * std::min(lightness, 1.0 - lightness);
    const double value = lightness - a * std::max(-1.0, std::min({k - 3.0, 9.0 - k, 1.0}));
    return static_cast<int>(std::lround(value * 255.0));
}

TEST(CBlackAndWhiteFilmFilterTest, TheTintFollowsItsSaturationFromGreyToThePureHue)
{
    struct Case {
        int hue, saturation;
    };
    // Greys across the range, a colour, and the mid grey whose tint the eye judges best.
    const int colours[][3] = {{128, 128, 128}, {0, 0, 0}, {255, 255, 255}, {40, 40, 40}, {200, 200, 200},
                              {128, 128, 10}, {30, 160, 220}};
    for (const Case& c : {Case{40, 0}, Case{40, 25}, Case{40, 50}, Case{40, 100}, Case{200, 50}}) {
        auto bitmap = Blank(int(std::size(colours)), 1, 32, 0x33000000);
        for (size_t x = 0; x < std::size(colours); ++x) {
            BYTE* p = bitmap->Row(0) + 4 * x;
            p[2] = BYTE(colours[x][0]);
            p[1] = BYTE(colours[x][1]);
            p[0] = BYTE(colours[x][2]);
        }
        CBlackAndWhiteFilmParams params;
        params.SetSepia(true);
        params.SetSepiaHue(c.hue);
        params.m_tintSaturation = c.saturation;
        FilterParamBlock block;
        block.destination = bitmap.GetPtr();
        ASSERT_EQ(std::unique_ptr<CEffectFilter>(params.CreateFilter())->Apply(block), 0);
        for (size_t x = 0; x < std::size(colours); ++x) {
            const int grey = FamilyGrey(colours[x][0], colours[x][1], colours[x][2]);
            const BYTE* p = bitmap->Row(0) + 4 * x;
            const int r = TintChannel(0, c.hue, c.saturation / 100.0, grey);
            const int g = TintChannel(8, c.hue, c.saturation / 100.0, grey);
            const int b = TintChannel(4, c.hue, c.saturation / 100.0, grey);
            // The saturation is kept in 255ths, so a channel may lie one step off the formula.
            EXPECT_NEAR(p[2], r, 1) << "hue " << c.hue << " saturation " << c.saturation << " pixel " << x;
            EXPECT_NEAR(p[1], g, 1) << "hue " << c.hue << " saturation " << c.saturation << " pixel " << x;
            EXPECT_NEAR(p[0], b, 1) << "hue " << c.hue << " saturation " << c.saturation << " pixel " << x;
            EXPECT_EQ(p[3], 0x33);
        }
    }
    // Mid grey: none leaves it grey, half gives a muted brown, full the pure amber.
    struct Grey {
        int saturation, r, g, b;
    };
    for (const Grey& expected : {Grey{0, 128, 128, 128}, Grey{50, 192, 149, 64}, Grey{100, 255, 170, 1}}) {
        auto bitmap = Blank(1, 1, 32, 0xFF808080);
        CBlackAndWhiteFilmParams params;
        params.SetSepia(true);
        params.m_tintSaturation = expected.saturation;
        FilterParamBlock block;
        block.destination = bitmap.GetPtr();
        ASSERT_EQ(std::unique_ptr<CEffectFilter>(params.CreateFilter())->Apply(block), 0);
        const BYTE* p = bitmap->Row(0);
        EXPECT_NEAR(p[2], expected.r, 1) << expected.saturation;
        EXPECT_NEAR(p[1], expected.g, 1) << expected.saturation;
        EXPECT_NEAR(p[0], expected.b, 1) << expected.saturation;
    }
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
