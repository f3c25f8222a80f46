/*
 * Converts 8-bit red, green and blue to and from HSL and HSV. The HSL functions pass through ToHsl
 * and FromHsl, which work in degrees and fractions of one, while the HSV pair does its own
 * arithmetic. ToByte turns the fractions back into channel values. No state is kept between calls,
 * and the public HSL functions bring their inputs into the ranges the two helpers expect.
 */
#include "outside/kernel/Colour.h"

#include <algorithm>
#include <cmath>

namespace Kernel {

namespace {

// HSL with hue in degrees and saturation and lightness in 0..1.
struct Hsl {
    double hue;
    double saturation;
    double lightness;
};

int Clamp255(int value)
{
    return std::clamp(value, 0, 255);
}

int ToByte(double unit)
{
    return Clamp255(static_cast<int>(std::floor(unit * 255.0 + 0.5)));
}

Hsl ToHsl(int red, int green, int blue)
{
    const int high = std::max({red, green, blue});
    const int low = std::min({red, green, blue});
    Hsl hsl{0.0, 0.0, (high + low) / 510.0};
    const int chroma = high - low;
    if (chroma == 0)
        return hsl;
    // The divisor is the largest chroma possible at this lightness. It is zero only for black and
    // white, which have returned above. For 200, 100, 50 it is 250, so a chroma of 150 gives 0.6,
    // and the hue becomes 20.
    hsl.saturation = chroma / (255.0 - std::abs(high + low - 255));
    double sector;
    if (high == red)
        sector = static_cast<double>(green - blue) / chroma;
    else if (high == green)
        sector = static_cast<double>(blue - red) / chroma + 2.0;
    else
        sector = static_cast<double>(red - green) / chroma + 4.0;
    hsl.hue = sector * 60.0;
    if (hsl.hue < 0.0)
        hsl.hue += 360.0;
    return hsl;
}

void FromHsl(const Hsl& hsl, int& red, int& green, int& blue)
{
    const double chroma = (1.0 - std::abs(2.0 * hsl.lightness - 1.0)) * hsl.saturation;
    const double sector = hsl.hue / 60.0;
    const double second = chroma * (1.0 - std::abs(std::fmod(sector, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(sector) % 6) {
    case 0: r = chroma, g = second; break;
    case 1: r = second, g = chroma; break;
    case 2: g = chroma, b = second; break;
    case 3: g = second, b = chroma; break;
    case 4: r = second, b = chroma; break;
    default: r = chroma, b = second; break;
    }
    // Lifting every channel by base centres the highest and lowest on the lightness. Hue 20,
    // saturation 0.6 and lightness 250/510 give chroma 150/255, second 50/255 and base 50/255,
    // which returns 200, 100, 50.
    const double base = hsl.lightness - chroma / 2.0;
    red = ToByte(r + base);
    green = ToByte(g + base);
    blue = ToByte(b + base);
}

} // namespace

void AdjustLuminosity(int& red, int& green, int& blue, int luminance)
{
    Hsl hsl = ToHsl(Clamp255(red), Clamp255(green), Clamp255(blue));
    // A grey has saturation 0 and so stays grey; luminance 0 or 255 gives black or white whatever
    // the hue.
    hsl.lightness = Clamp255(luminance) / 255.0;
    FromHsl(hsl, red, green, blue);
}

void RGBToHSV(int red, int green, int blue, double& hue, double& saturation, double& value)
{
    const int high = std::max({red, green, blue}), low = std::min({red, green, blue});
    const int chroma = high - low;
    value = high / 255.0;
    saturation = high > 0 ? static_cast<double>(chroma) / high : 0.0;
    hue = 0.0;
    if (chroma == 0)
        return;
    if (high == red)
        hue = 60.0 * (green - blue) / chroma;
    else if (high == green)
        hue = 60.0 * (blue - red) / chroma + 120.0;
    else
        hue = 60.0 * (red - green) / chroma + 240.0;
    if (hue < 0.0)
        hue += 360.0;
}

void HSVToRGB(double hue, double saturation, double value, int& red, int& green, int& blue)
{
    double h = std::fmod(hue, 360.0);
    // The negated test also catches NaN, which becomes 0; -30 becomes 330.
    if (!(h >= 0.0))
        h = h < 0.0 ? h + 360.0 : 0.0;
    const double s = std::clamp(saturation, 0.0, 1.0), v = std::clamp(value, 0.0, 1.0);
    const double sector = h / 60.0;
    // A tiny negative hue can round to exactly 360 above, and the remainder sends that sector 6
    // back to 0.
    const int whole = static_cast<int>(sector) % 6;
    const double fraction = sector - std::floor(sector);
    const double p = v * (1.0 - s), q = v * (1.0 - s * fraction), t = v * (1.0 - s * (1.0 - fraction));
    double r = v, g = t, b = p;
    switch (whole) {
    case 0: break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
    }
    red = ToByte(r);
    green = ToByte(g);
    blue = ToByte(b);
}

void RGBToHSL(COLORREF colour, int& hue, int& saturation, int& luminance)
{
    const int red = GetRValue(colour), green = GetGValue(colour), blue = GetBValue(colour);
    const Hsl hsl = ToHsl(red, green, blue);
    // A hue of 359.6 rounds to 360, which wraps to 0.
    hue = static_cast<int>(std::floor(hsl.hue + 0.5)) % kHueRange;
    saturation = ToByte(hsl.saturation);
    luminance = GetLuminance(red, green, blue);
}

COLORREF HSLToRGB(int hue, int saturation, int luminance)
{
    // The remainder of a negative hue is negative, so -30 is lifted to 330; the second remainder
    // brings a lifted 390 back to 30.
    const Hsl hsl{static_cast<double>(((hue % kHueRange) + kHueRange) % kHueRange), Clamp255(saturation) / 255.0,
                  Clamp255(luminance) / 255.0};
    int red, green, blue;
    FromHsl(hsl, red, green, blue);
    return RGB(red, green, blue);
}

} // namespace Kernel
