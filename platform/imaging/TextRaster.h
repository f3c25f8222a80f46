#pragma once
// Text drawn into 32-bit bitmaps: the font found by family name, the line measured in pixels,
// and the glyphs' coverage kept as alpha.
#include "platform/imaging/RasterBitmap.h"

#include <string>

namespace Imaging {

struct TextExtent {
    double width = 0.0;   // sum of the advances
    double height = 0.0;  // the font's line height
    double ascent = 0.0;
};

// Family names go through the system's font substitution (a family missing here gets its
// metric-compatible stand-in). Sizes are in pixels. False when no font can be loaded.
bool MeasureText(const std::u16string& text, const std::string& family, double pixelSize, TextExtent& extent);
// Draws the line with its left edge at x and the middle of its line box at middleY, in the
// colour (0x00BBGGRR) at the opacity; ink sets alpha, the rest of the bitmap is left alone.
bool DrawText(LtBitmapHandle& target, const std::u16string& text, const std::string& family, double pixelSize,
              double x, double middleY, COLORREF colour, BYTE opacity);

} // namespace Imaging
