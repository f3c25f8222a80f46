#pragma once
// The fills' rasterisers as free functions: colour ramps from gradient stops and the pixel loops
// that paint a fill's geometry into every pixel of a locked bitmap's clip rectangle. Colours are
// COLORREFs; a blue-first target receives them byte-reversed. Gradient loops write 32-bit pixels
// and leave targets of another depth as they are.
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

#include <vector>

namespace Kernel {
class CBaseBitmap;
}

// n + 1 packed colours in the target's channel order. Positions are percent, ascending; before
// the first stop's position the ramp takes the first stop's colour, after the last the last's.
std::vector<DWORD> BuildColourRamp(int count, const COLORREF* colours, const int* positions, int colourOrder, int n);

// Packed colours in the target's order, with the colours that lie before its first entry and
// past its last. The forms of the rasterisers that take one draw ramps made some other way than
// from stops (the colour-curve fills); they never index past the entries.
struct ColourRamp {
    std::vector<DWORD> entries;
    DWORD first = 0;
    DWORD last = 0;
};
// n + 1 entries from the stops, with the first and last stop's colours.
ColourRamp MakeColourRamp(const Kernel::CBaseBitmap& target, int count, const COLORREF* colours, const int* positions, int n);

void DrawLinearRamp(Kernel::CBaseBitmap& target, const CPoint& start, const CPoint& end, const COLORREF* colours,
                    const int* positions, int count);
// The projection from start to end scaled to 0..scale indexes the ramp, which holds at least
// scale + 1 entries.
void DrawLinearRamp(Kernel::CBaseBitmap& target, const CPoint& start, const CPoint& end, const ColourRamp& ramp, int scale);

// Circles about centre out to the radius point; two stops take the fast form over the table of
// squares.
void DrawRadialGradient(Kernel::CBaseBitmap& target, const CPoint& centre, const CPoint& radiusPoint, const COLORREF* colours,
                        const int* positions, int count);
// fast: the walk over the table of squares, 256 entries; else each pixel's distance indexes the
// ramp.
void DrawRadialGradient(Kernel::CBaseBitmap& target, const CPoint& centre, const CPoint& radiusPoint, const ColourRamp& ramp,
                        bool fast);
// Squares about centre whose axes end at xEnd and yEnd.
void DrawSquareGradient(Kernel::CBaseBitmap& target, const CPoint& centre, const CPoint& xEnd, const CPoint& yEnd,
                        const COLORREF* colours, const int* positions, int count);
void DrawSquareGradient(Kernel::CBaseBitmap& target, const CPoint& centre, const CPoint& xEnd, const CPoint& yEnd,
                        const ColourRamp& ramp);
// Ellipses about centre with axes ending at xEnd and yEnd.
void DrawEllipticalGradient(Kernel::CBaseBitmap& target, const CPoint& centre, const CPoint& xEnd, const CPoint& yEnd,
                            const COLORREF* colours, const int* positions, int count);
void DrawEllipticalGradient(Kernel::CBaseBitmap& target, const CPoint& centre, const CPoint& xEnd, const CPoint& yEnd,
                            const ColourRamp& ramp, bool fast);
// Sweeps about centre, entry 0 along the direction, 255 opposite it, symmetric about the line.
void DrawConicalRamp(Kernel::CBaseBitmap& target, const CPoint& centre, const CPoint& direction, const COLORREF* colours,
                     const int* positions, int count);
void DrawConicalRamp(Kernel::CBaseBitmap& target, const CPoint& centre, const CPoint& direction, const ColourRamp& ramp);
// The bilinear patch of the first four stop colours over the parallelogram of the three corners,
// clamped at its edges or mirrored every 255 canonical units.
void DrawFourColour(Kernel::CBaseBitmap& target, const CPoint& corner0, const CPoint& corner1, const CPoint& corner2,
                    const COLORREF* colours, const int* positions, int count);
void DrawFourColourMirrored(Kernel::CBaseBitmap& target, const CPoint& corner0, const CPoint& corner1, const CPoint& corner2,
                            const COLORREF* colours, const int* positions, int count);
// The triangle of the first three stop colours over the three corners.
void DrawThreeColour(Kernel::CBaseBitmap& target, const CPoint& corner0, const CPoint& corner1, const CPoint& corner2,
                     const COLORREF* colours, const int* positions, int count);
void DrawThreeColourMirrored(Kernel::CBaseBitmap& target, const CPoint& corner0, const CPoint& corner1, const CPoint& corner2,
                             const COLORREF* colours, const int* positions, int count);
// The source tiled over the target: its centre onto p0, the middle of its right edge onto p1
// and the middle of its top edge onto p2, repeated or mirrored. 32-bit targets take three bytes
// of each source pixel (their fourth stays), others one; a 32-bit target takes nothing from a
// source of fewer than three bytes a pixel.
void MapBitmap(Kernel::CBaseBitmap& target, const Kernel::CBaseBitmap& source, const CPoint& p0, const CPoint& p1,
               const CPoint& p2, bool mirrored);
// The index searches over the table of squares 0..255 squared and over the cone's tangents.
int FindSquareRoot(int value);
int FindConeIndex(int value);

// Every pixel becomes the ramp entry of its luminance.
void ColouriseByLuminance(Kernel::CBaseBitmap& target, const COLORREF* colours, const int* positions, int count);
// The ramp holds at least 256 entries.
void ColouriseByLuminance(Kernel::CBaseBitmap& target, const ColourRamp& ramp);
// Each pixel of the target's clip becomes the entry of the luminance of the source's pixel there
// (32 bits, at least the target's size): a copy and a recolouring in one pass.
void ColouriseByLuminance(Kernel::CBaseBitmap& target, const Kernel::CBaseBitmap& source, const ColourRamp& ramp);
