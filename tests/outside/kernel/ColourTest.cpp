/*
 * Checks the conversions between RGB and the HSL and HSV forms, first against tables of known
 * colours and then by converting grids of colours there and back. HSL works in whole numbers, so
 * its round trips are held to a small tolerance, while HSV works in doubles and has to return the
 * exact channels. Input out of range is covered too: hues wrap around the circle, and saturation
 * and luminance are clamped.
 */
#include "outside/kernel/Colour.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Hue is in degrees, saturation and luminance run from 0 to 255. For (100, 150, 200) luminance is
// (200 + 100) / 2 = 150, saturation is 100 / (510 - 300) * 255 = 121 rounded, and hue is 240 + 60
// * (100 - 150) / 100 = 210. Greys have no hue or saturation, and both are given as 0.
struct Case {
    int red, green, blue;
    int hue, saturation, luminance;
};

// Pure colours, greys and the boundary values, with their HSL form.
const Case kCases[] = {
    {0, 0, 0, 0, 0, 0},
    {255, 255, 255, 0, 0, 255},
    {128, 128, 128, 0, 0, 128},
    {1, 1, 1, 0, 0, 1},
    {254, 254, 254, 0, 0, 254},
    {255, 0, 0, 0, 255, 128},
    {0, 255, 0, 120, 255, 128},
    {0, 0, 255, 240, 255, 128},
    {255, 255, 0, 60, 255, 128},
    {0, 255, 255, 180, 255, 128},
    {255, 0, 255, 300, 255, 128},
    {128, 0, 0, 0, 255, 64},
    {255, 128, 128, 0, 255, 192},
    {100, 150, 200, 210, 121, 150},
};

TEST(ColourTest, HslOfATableOfColours)
{
    for (const Case& c : kCases) {
        // Starts at a value no conversion yields, so an output left unwritten fails the
        // comparison.
        int hue = -1, saturation = -1, luminance = -1;
        Kernel::RGBToHSL(RGB(c.red, c.green, c.blue), hue, saturation, luminance);
        EXPECT_EQ(hue, c.hue) << c.red << "," << c.green << "," << c.blue;
        EXPECT_EQ(saturation, c.saturation) << c.red << "," << c.green << "," << c.blue;
        EXPECT_EQ(luminance, c.luminance) << c.red << "," << c.green << "," << c.blue;
        EXPECT_EQ(Kernel::GetLuminance(c.red, c.green, c.blue), c.luminance);
    }
}

// Hue is kept to the degree and luminance to 1/255, so a round trip may move a channel a little.
TEST(ColourTest, RoundTripsStayClose)
{
    for (const Case& c : kCases) {
        const COLORREF back = Kernel::HSLToRGB(c.hue, c.saturation, c.luminance);
        EXPECT_LE(std::abs(GetRValue(back) - c.red), 1) << c.red << "," << c.green << "," << c.blue;
        EXPECT_LE(std::abs(GetGValue(back) - c.green), 1) << c.red << "," << c.green << "," << c.blue;
        EXPECT_LE(std::abs(GetBValue(back) - c.blue), 1) << c.red << "," << c.green << "," << c.blue;
        // Without saturation the luminance is the channel value itself, so nothing may be lost to
        // rounding.
        if (c.saturation == 0) {
            EXPECT_EQ(back, RGB(c.red, c.green, c.blue));
        }
    }
    // The steps 15, 17 and 51 all divide 255, so each loop reaches both ends of its channel. That
    // makes 18 * 16 * 6 = 1728 colours.
    for (int red = 0; red < 256; red += 15) {
        for (int green = 0; green < 256; green += 17) {
            for (int blue = 0; blue < 256; blue += 51) {
                int hue, saturation, luminance;
                Kernel::RGBToHSL(RGB(red, green, blue), hue, saturation, luminance);
                const COLORREF back = Kernel::HSLToRGB(hue, saturation, luminance);
                // The bound is wider than for the table because mixed colours lose precision in
                // all three rounded components.
                ASSERT_LE(std::abs(GetRValue(back) - red), 3) << red << "," << green << "," << blue;
                ASSERT_LE(std::abs(GetGValue(back) - green), 3) << red << "," << green << "," << blue;
                ASSERT_LE(std::abs(GetBValue(back) - blue), 3) << red << "," << green << "," << blue;
                int red2 = red, green2 = green, blue2 = blue;
                // Setting a colour to the luminance it already has should barely move it; the
                // remaining unit comes from rounding, as (255, 0, 0) has 127.5 but reports 128.
                Kernel::AdjustLuminosity(red2, green2, blue2, luminance);
                ASSERT_LE(std::abs(red2 - red), 1);
                ASSERT_LE(std::abs(green2 - green), 1);
                ASSERT_LE(std::abs(blue2 - blue), 1);
            }
        }
    }
}

TEST(ColourTest, AdjustLuminosityKeepsHueAndClamps)
{
    int red = 255, green = 0, blue = 0;
    // At full saturation and luminance 64 the largest channel is 2 * 64 = 128 and the smallest is
    // 0, so the colour is still pure red.
    Kernel::AdjustLuminosity(red, green, blue, 64);
    EXPECT_EQ(red, 128);
    EXPECT_EQ(green, 0);
    EXPECT_EQ(blue, 0);
    // Starts from the dark red left by the previous call. 300 is taken as 255, where every hue is
    // white.
    Kernel::AdjustLuminosity(red, green, blue, 300);
    EXPECT_EQ(RGB(red, green, blue), RGB(255, 255, 255));
    red = 10, green = 20, blue = 30;
    // A negative luminance is taken as 0, which is black whatever the colour was.
    Kernel::AdjustLuminosity(red, green, blue, -5);
    EXPECT_EQ(RGB(red, green, blue), RGB(0, 0, 0));
    // Hue 480 is one full turn past 120, and saturation 300 counts as 255.
    EXPECT_EQ(Kernel::HSLToRGB(360 + 120, 300, 128), Kernel::HSLToRGB(120, 255, 128));
    EXPECT_EQ(Kernel::HSLToRGB(-120, 255, 128), Kernel::HSLToRGB(240, 255, 128));
    // The luminance of 16-bit channels scales with them.
    EXPECT_EQ(Kernel::GetLuminance(65535, 0, 0) / 257, 127);
}

} // namespace

// Here hue is a fraction of degrees, and saturation and value run from 0 to 1.
TEST(ColourTest, HsvOfPureColoursAndGreys)
{
    struct HsvCase {
        int red, green, blue;
        double hue, saturation, value;
    };
    // For (255, 0, 1) the raw hue is -60 / 255, just below zero, and has to wrap to just under
    // 360. For (100, 150, 200) saturation is (200 - 100) / 200 = 0.5 and value is the largest
    // channel over 255.
    const HsvCase cases[] = {
        {0, 0, 0, 0, 0, 0},           {255, 255, 255, 0, 0, 1},     {128, 128, 128, 0, 0, 128 / 255.0},
        {255, 0, 0, 0, 1, 1},         {0, 255, 0, 120, 1, 1},       {0, 0, 255, 240, 1, 1},
        {255, 255, 0, 60, 1, 1},      {255, 0, 255, 300, 1, 1},     {255, 0, 1, 360 - 60.0 / 255, 1, 1},
        {100, 150, 200, 210, 0.5, 200 / 255.0},
    };
    for (const HsvCase& c : cases) {
        double hue = -1, saturation = -1, value = -1;
        Kernel::RGBToHSV(c.red, c.green, c.blue, hue, saturation, value);
        EXPECT_NEAR(hue, c.hue, 1e-9) << c.red << " " << c.green << " " << c.blue;
        EXPECT_NEAR(saturation, c.saturation, 1e-9);
        EXPECT_NEAR(value, c.value, 1e-9);
    }
    int red = 0, green = 0, blue = 0;
    Kernel::HSVToRGB(-120, 2.0, 1.0, red, green, blue);
    EXPECT_EQ(red, 0);
    EXPECT_EQ(green, 0);
    EXPECT_EQ(blue, 255) << "hue -120 is 240; saturation clamped to 1";
}

TEST(ColourTest, HsvRoundTripsEveryColourOfAGrid)
{
    // Step 17 reaches 255 exactly, giving 16 levels a channel and 4096 colours, greys and black
    // among them, where hue carries no information.
    for (int r = 0; r < 256; r += 17)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 17) {
                double hue = 0, saturation = 0, value = 0;
                Kernel::RGBToHSV(r, g, b, hue, saturation, value);
                int red = -1, green = -1, blue = -1;
                Kernel::HSVToRGB(hue, saturation, value, red, green, blue);
                ASSERT_EQ(red, r) << r << " " << g << " " << b;
                ASSERT_EQ(green, g) << r << " " << g << " " << b;
                ASSERT_EQ(blue, b) << r << " " << g << " " << b;
            }
}
