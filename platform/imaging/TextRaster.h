#pragma once
// Text drawn into 32-bit bitmaps: the font found by family name, the line measured in pixels,
// and the glyphs' coverage kept as alpha.
#include "platform/imaging/RasterBitmap.h"

#include <mutex>
#include <string>
#include <vector>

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

// The glyph lock: held around any work with the shared faces, so layouts on several threads
// take turns. Re-entrant, so that a layout may hold it across calls of its own.
std::recursive_mutex& GlyphLock();

// True when the system has a face of exactly that family (no stand-in).
bool HasFontFamily(const std::string& family);

// One line's glyphs as closed polygons (curves flattened), unhinted, at emHeight units to the
// em, in font orientation: the baseline at y 0, y growing upwards, the pen starting at x 0.
struct GlyphOutline {
    std::vector<std::vector<std::pair<double, double>>> figures;
    double advance = 0.0;
};
// Bold picks a weight of 700 and italic a slanted face where the family has them. An underline
// adds the face's own underline bar under the whole line. False when no font can be loaded.
bool OutlineText(const std::u16string& text, const std::string& family, bool bold, bool italic, bool underline,
                 double emHeight, GlyphOutline& out);

} // namespace Imaging
