#pragma once
// The kernel library's colour model: luminance and hue, saturation, luminance (HSL) of 8-bit
// red, green and blue. Luminance is HSL's lightness, (max + min) / 2, so that the luminance of
// a colour and the L of its HSL form are the same number.
#include "platform/core/WinTypes.h"

#include <algorithm>

namespace Kernel {

// Saturation and luminance run from 0 to 255, hue from 0 to 359 degrees (0 red, 120 green,
// 240 blue).
constexpr int kHueRange = 360;
constexpr int kHslMax = 255;

// The luminance of three channel values of the same range (0..255 for 8-bit channels), rounded
// half up.
// Inline, since histograms ask it of every pixel.
inline int GetLuminance(int red, int green, int blue)
{
    const int high = std::max(std::max(red, green), blue), low = std::min(std::min(red, green), blue);
    return (high + low + 1) >> 1;
}

// Rewrites the channels (0..255) as the colour of the same hue and saturation at the given
// luminance (clamped to 0..255).
void AdjustLuminosity(int& red, int& green, int& blue, int luminance);

// HSV of 8-bit channels: hue in degrees 0 up to 360 (0 for greys), saturation and value 0..1.
void RGBToHSV(int red, int green, int blue, double& hue, double& saturation, double& value);
// The channels of an HSV colour, each rounded half up from 255 times its unit value; hue is
// taken modulo 360, saturation and value are clamped to 0..1.
void HSVToRGB(double hue, double saturation, double value, int& red, int& green, int& blue);

void RGBToHSL(COLORREF colour, int& hue, int& saturation, int& luminance);
// Hue is taken modulo 360; saturation and luminance are clamped to 0..255. The top byte of
// the result is 0.
COLORREF HSLToRGB(int hue, int saturation, int luminance);

// Red and blue swapped and the top byte cleared: a COLORREF as a blue-first pixel stores it.
inline DWORD ReverseColour(COLORREF colour)
{
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

} // namespace Kernel
