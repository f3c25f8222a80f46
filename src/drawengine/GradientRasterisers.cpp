/*
 * Paints gradients and pictures through a target's clip rectangle. The ramp fills that take stops
 * build a table in the target's byte order and hand it to an overload that also accepts a ready
 * ramp; the patch fills build a 256 by 256 table instead. Each shape then turns a pixel into a
 * table index, through InverseFrame and ForEachCanonicalPixel for the framed shapes and directly
 * for the linear, conical and many-stop radial ones. MapBitmap stands apart: it samples a picture
 * through the inverse of its frame in fixed point.
 */
#include "src/drawengine/GradientRasterisers.h"

#include "outside/kernel/BaseBitmap.h"
#include "outside/kernel/Colour.h"
#include "src/drawengine/FillTransform.h"

#include <cmath>
#include <algorithm>
#include <cstring>

namespace {

// A COLORREF has red in its low byte, whereas a BGR target needs blue there. Converting while the
// tables are built lets the pixel loops store whole DWORDs without looking at the order again.
DWORD InTargetOrder(COLORREF colour, int colourOrder)
{
    return colourOrder == Kernel::kColourOrderBGR ? Kernel::ReverseColour(colour) : DWORD(colour & 0xFFFFFF);
}

// The depth test matters for memory as well as colour: ForEachClipRow addresses the bits as
// DWORDs, so a shallower target would be overrun.
bool IsGradientTarget(const Kernel::CBaseBitmap& target)
{
    return target.GetBitsPerPixel() == 32 && target.GetBits() != nullptr && !target.GetClipRect().IsRectEmpty();
}

// Each row of the clip rectangle in turn, as 32-bit pixels.
template <class Row>
void ForEachClipRow(Kernel::CBaseBitmap& target, Row row)
{
    // The row callback gets y in target coordinates but a pointer already moved to the clip's left
    // edge. Its x therefore counts from 0, and code needing a target column has to add clip.left.
    const CRect clip = target.GetClipRect();
    for (int y = clip.top; y < clip.bottom; ++y)
        row(y, reinterpret_cast<DWORD*>(target.GetBits() + std::ptrdiff_t(y) * target.GetBytesPerScanline()) + clip.left,
            clip.Width());
}

// The inverse of the frame sending canonical (0, 0), (side, 0), (0, side) onto the three points.
bool InverseFrame(const CPoint& origin, const CPoint& xEnd, const CPoint& yEnd, int side, FillTransform& inverse)
{
    // Points on one line, or coinciding, give a determinant near zero, so Invert fails and the
    // callers leave the target untouched.
    FillTransform frame;
    return frame.SetFromFrame(0, 0, side, side, origin, xEnd, yEnd) && frame.Invert(inverse);
}

// Each clipped pixel with its canonical (u, v), stepped along the row in single precision.
template <class Pixel>
void ForEachCanonicalPixel(Kernel::CBaseBitmap& target, const FillTransform& inverse, Pixel pixel)
{
    const int left = target.GetClipRect().left;
    ForEachClipRow(target, [&](int y, DWORD* row, int width) {
        // Each row starts afresh from its target coordinates, so the rounding of the repeated
        // additions grows along one row only and does not carry into the next.
        float u = inverse.GetA() * float(left) + inverse.GetC() * float(y) + inverse.GetE();
        float v = inverse.GetB() * float(left) + inverse.GetD() * float(y) + inverse.GetF();
        for (int x = 0; x < width; ++x, u += inverse.GetA(), v += inverse.GetB())
            row[x] = pixel(u, v, x);
    });
}

// Roots 0..255 cover squares up to 65025, the canonical radius of 255 squared. The square root
// walk needs a ramp with at least this many entries.
constexpr int kSquares = 256;

// The squares are summed in 64 bits, since distant points would overflow an int, and the root is
// cut to whole pixels: an offset of (1, 1) has radius 1.
int RadiusOf(const CPoint& centre, const CPoint& radiusPoint)
{
    const long long rx = radiusPoint.x - centre.x, ry = radiusPoint.y - centre.y;
    return int(std::sqrt(double(rx * rx + ry * ry)));
}

int Square(int i)
{
    return i * i;
}

// The two-stop circles and ellipses: each pixel's canonical w = u u + v v indexes the ramp by its
// root, found along a row by stepping over the table of squares.
void DrawSquareRootWalk(Kernel::CBaseBitmap& target, const FillTransform& inverse, const std::vector<DWORD>& ramp, DWORD first,
                        DWORD last)
{
    // Both variables carry over from one pixel to the next, so the walk depends on
    // ForEachCanonicalPixel visiting a row from left to right. The first pixel of each row sets
    // the index anew by search.
    int index = 0;
    float previous = 0;
    ForEachCanonicalPixel(target, inverse, [&](float u, float v, int x) {
        const float w = u * u + v * v;
        if (x == 0) {
            // The limit is applied before the conversion, because a far pixel's w may not fit an
            // int.
            index = FindSquareRoot(w > 65025.0f ? 65025 : int(w));
        } else if (w < previous) {
            // Down to the smallest root whose square still reaches w, as the walk up gives.
            while (index > 0 && w <= float(Square(index - 1)))
                --index;
        } else {
            // Neighbouring pixels have close roots, so a few steps usually suffice. The walk ends
            // on the root rounded up: w = 10 stops at 4, since 3 squared is only 9. At 255 it
            // stops whatever w is.
            while (index < kSquares - 1 && float(Square(index)) < w)
                ++index;
        }
        // Kept for pixels outside the circle too, so that the next comparison still tells whether
        // the row is moving towards the centre or away from it.
        previous = w;
        if (w > 65025.0f)
            return last;
        if (w <= 0.0f)
            return first;
        return ramp[std::size_t(index)];
    });
}

} // namespace

// Halves the range 0..255 and drops mid on either outcome, so the answer can be one short of the
// rounded-up root: 10 gives 4, but 9 gives 2. The result stays within 0..255 for any value, which
// keeps it usable as a ramp index.
int FindSquareRoot(int value)
{
    int lo = 0, hi = kSquares - 1;
    while (lo < hi) {
        const int mid = (lo + hi) >> 1;
        if (Square(mid) < value)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return lo;
}

// Returns n + 1 entries, all zero when there is no stop. Positions are percentages in ascending
// order, compared with t in hundredths of a percent: with n = 256, entry 128 has t = 5000, the
// middle between stops at 0 and 100. Before the first stop and after the last, the end colour is
// repeated, so a single stop gives a flat ramp.
std::vector<DWORD> BuildColourRamp(int count, const COLORREF* colours, const int* positions, int colourOrder, int n)
{
    std::vector<DWORD> ramp(std::size_t(std::max(n, 0)) + 1, 0);
    if (count < 1 || n < 1)
        return ramp;
    for (int i = 0; i <= n; ++i) {
        const int t = int(static_cast<long long>(i) * 10000 / n);
        COLORREF colour;
        if (t < positions[0] * 100) {
            colour = colours[0];
        } else {
            int j = 1;
            while (j < count && positions[j] * 100 < t)
                ++j;
            if (j >= count) {
                colour = colours[count - 1];
            } else {
                const int from = positions[j - 1] * 100, to = positions[j] * 100;
                // Two opening stops at one position would divide by zero; the weight 255 takes the
                // later colour instead.
                const int w = to > from ? (t - from) * 255 / (to - from) : 255;
                colour = 0;
                for (int shift = 0; shift < 24; shift += 8) {
                    const int a = (colours[j - 1] >> shift) & 0xFF, b = (colours[j] >> shift) & 0xFF;
                    // The weights add up to 255 but the sum is divided by 256, so a channel of 255
                    // in both stops comes out as 65025 >> 8 = 254. Halfway from 0 to 255, w is 127
                    // and the channel 126.
                    colour |= COLORREF(((a * (255 - w) + b * w) >> 8) & 0xFF) << shift;
                }
            }
        }
        ramp[std::size_t(i)] = InTargetOrder(colour, colourOrder);
    }
    return ramp;
}

// Reads the first and last colours, so count must be at least 1; the callers check it. These two
// are stored without interpolation, for pixels beyond the ramp's ends.
ColourRamp MakeColourRamp(const Kernel::CBaseBitmap& target, int count, const COLORREF* colours, const int* positions, int n)
{
    const int order = target.GetColourOrder();
    return {BuildColourRamp(count, colours, positions, order, n), InTargetOrder(colours[0], order),
            InTargetOrder(colours[count - 1], order)};
}

void DrawLinearRamp(Kernel::CBaseBitmap& target, const CPoint& start, const CPoint& end, const COLORREF* colours,
                    const int* positions, int count)
{
    if (count < 1 || !IsGradientTarget(target))
        return;
    // The ramp is built with 257 entries but scale 255 uses indices 0..255 only, so the last entry
    // is not reached.
    DrawLinearRamp(target, start, end, MakeColourRamp(target, count, colours, positions, 256), 255);
}

// The index is the pixel's projection on the line from start to end, scaled so that end falls on
// entry scale. Pixels before start take ramp.first and those past the last entry ramp.last. A line
// shorter than one pixel has no direction and draws nothing.
void DrawLinearRamp(Kernel::CBaseBitmap& target, const CPoint& start, const CPoint& end, const ColourRamp& ramp, int scale)
{
    const double ex = double(end.x) - start.x, ey = double(end.y) - start.y;
    const int length = int(std::sqrt(ex * ex + ey * ey));
    if (length == 0 || scale < 1 || ramp.entries.size() < std::size_t(scale) + 1 || !IsGradientTarget(target))
        return;
    // Steps in 44.20 fixed point from the exact length, so that the index stays true across
    // a whole row of a large target.
    constexpr int kShift = 20;
    const double exact = std::sqrt(ex * ex + ey * ey);
    // The y difference is reversed because rows grow downwards; the minus before dy in the row's
    // start value undoes it.
    const double angle = std::atan2(double(start.y) - end.y, double(end.x) - start.x);
    // For a horizontal line of 100 pixels and scale 255, dx is 2.55 * 2^20, rounded to 2673869.
    // Fifty pixels from start t >> 20 is 127, and at 100 it is 255.
    const long long dx = std::llround(std::cos(angle) * double(1LL << kShift) * scale / exact);
    const long long dy = std::llround(std::sin(angle) * double(1LL << kShift) * scale / exact);
    const CRect clip = target.GetClipRect();
    // The bound is scale + 1, so t >> kShift is at most scale, which the size check above
    // guarantees to be an entry.
    const long long kEnd = (long long)(scale + 1) << kShift;
    const DWORD* entries = ramp.entries.data();
    ForEachClipRow(target, [&](int y, DWORD* pixel, int width) {
        long long t = dx * (clip.left - start.x) - (y - start.y) * dy;
        for (int x = 0; x < width; ++x, t += dx)
            pixel[x] = t < 0 ? ramp.first : t >= kEnd ? ramp.last : entries[std::size_t(t >> kShift)];
    });
}

void ColouriseByLuminance(Kernel::CBaseBitmap& target, const COLORREF* colours, const int* positions, int count)
{
    if (count < 1 || !IsGradientTarget(target))
        return;
    ColouriseByLuminance(target, MakeColourRamp(target, count, colours, positions, 255));
}

void ColouriseByLuminance(Kernel::CBaseBitmap& target, const ColourRamp& ramp)
{
    // Working in place is sound because each pixel is read before it is written and no other pixel
    // is consulted.
    ColouriseByLuminance(target, target, ramp);
}

void ColouriseByLuminance(Kernel::CBaseBitmap& target, const Kernel::CBaseBitmap& source, const ColourRamp& ramp)
{
    // The source is read at the target's own coordinates, so it must reach the clip's right and
    // bottom edges, though the two sizes may differ.
    if (ramp.entries.size() < 256 || !IsGradientTarget(target) || source.GetBitsPerPixel() != 32 || source.GetBits() == nullptr ||
        source.Width() < target.GetClipRect().right || source.Height() < target.GetClipRect().bottom)
        return;
    const DWORD* entries = ramp.entries.data();
    const int left = target.GetClipRect().left;
    ForEachClipRow(target, [&](int y, DWORD* pixel, int width) {
        const DWORD* in = reinterpret_cast<const DWORD*>(source.GetBits() + std::ptrdiff_t(y) * source.GetBytesPerScanline()) + left;
        for (int x = 0; x < width; ++x) {
            const DWORD value = in[x];
            const DWORD b = value & 0xFF, g = (value >> 8) & 0xFF, r = (value >> 16) & 0xFF;
            // The weights add up to 5355, so three channels of 255 give exactly 255 and the index
            // needs no clamp. Pure green gives 255 * 2550 / 5355 = 121. The low byte is taken as
            // blue whatever the bitmap's colour order says.
            pixel[x] = entries[(g * 2550 + b * 1275 + r * 1530) / 5355];
        }
    });
}

void DrawRadialGradient(Kernel::CBaseBitmap& target, const CPoint& centre, const CPoint& radiusPoint, const COLORREF* colours,
                        const int* positions, int count)
{
    if (count < 1 || !IsGradientTarget(target))
        return;
    const int r = RadiusOf(centre, radiusPoint);
    if (r == 0)
        return;
    // Two stops use the square root walk with a 257-entry ramp. More stops get r + 1 entries, one
    // for each whole pixel of distance, so that index and distance agree without scaling.
    DrawRadialGradient(target, centre, radiusPoint, MakeColourRamp(target, count, colours, positions, count == 2 ? 256 : r),
                       count == 2);
}

void DrawRadialGradient(Kernel::CBaseBitmap& target, const CPoint& centre, const CPoint& radiusPoint, const ColourRamp& ramp,
                        bool fast)
{
    const long long rx = radiusPoint.x - centre.x, ry = radiusPoint.y - centre.y;
    const long long d2 = rx * rx + ry * ry;
    const int r = int(std::sqrt(double(d2)));
    if (r == 0 || ramp.entries.empty() || !IsGradientTarget(target))
        return;
    if (!fast) {
        // A squared distance just below the squared radius can round up to the radius itself.
        const std::size_t top = ramp.entries.size() - 1;
        const DWORD* entries = ramp.entries.data();
        const int left = target.GetClipRect().left;
        ForEachClipRow(target, [&](int y, DWORD* row, int width) {
            const long long dy = y - centre.y;
            for (int x = 0; x < width; ++x) {
                const long long dx = left + x - centre.x;
                const long long g = dx * dx + dy * dy;
                // The edge is tested on exact integer squares. For a radius point at offset (3,
                // 4), d2 is 25: a pixel at (2, 2) has g = 8 and takes entry 2, while one at (3, 4)
                // already takes ramp.last.
                row[x] = g < d2 ? entries[std::min(std::size_t(std::sqrt(double(g))), top)] : ramp.last;
            }
        });
        return;
    }
    FillTransform inverse;
    // The frame stretches the radius to 255 canonical units, whatever its length in pixels, so
    // that u u + v v can be looked up in the table of squares.
    if (ramp.entries.size() >= kSquares && InverseFrame(centre, CPoint(centre.x + r, centre.y), CPoint(centre.x, centre.y + r), 255, inverse))
        DrawSquareRootWalk(target, inverse, ramp.entries, ramp.first, ramp.last);
}

void DrawSquareGradient(Kernel::CBaseBitmap& target, const CPoint& centre, const CPoint& xEnd, const CPoint& yEnd,
                        const COLORREF* colours, const int* positions, int count)
{
    if (count < 1 || !IsGradientTarget(target))
        return;
    DrawSquareGradient(target, centre, xEnd, yEnd, MakeColourRamp(target, count, colours, positions, 255));
}

void DrawSquareGradient(Kernel::CBaseBitmap& target, const CPoint& centre, const CPoint& xEnd, const CPoint& yEnd,
                        const ColourRamp& ramp)
{
    FillTransform inverse;
    if (ramp.entries.size() < 256 || !IsGradientTarget(target) || !InverseFrame(centre, xEnd, yEnd, 255, inverse))
        return;
    const DWORD* entries = ramp.entries.data();
    ForEachCanonicalPixel(target, inverse, [&](float u, float v, int) {
        // Written as a negated range test so that a coordinate that is not a number also ends up
        // in ramp.last rather than being converted to an index.
        if (!(u >= -255.0f && u <= 255.0f && v >= -255.0f && v <= 255.0f))
            return ramp.last;
        // The larger of the two distances from the centre makes the contours square: u = -100.7
        // and v = 30 give entry 100.
        return entries[std::size_t(std::max(std::abs(int(u)), std::abs(int(v))))];
    });
}

namespace {

// Entry k: 1000 tan((k + 1) pi / 256), and a last entry beyond every ratio.
const int* ConeTangentTable()
{
    static const auto table = [] {
        std::vector<int> entries(128);
        for (int k = 0; k < 127; ++k)
            entries[std::size_t(k)] = int(1000 * std::tan((k + 1) * 3.14159 / 256));
        entries[127] = 753695996;
        return entries;
    }();
    return table.data();
}

// Blends two colours without converting their byte order. The callers' numerator stays below the
// denominator, so b is approached but not reached: 0 to 255 at 255/256 gives 254.
DWORD Channelwise(COLORREF a, COLORREF b, long long numerator, long long denominator)
{
    DWORD out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const long long ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= DWORD((ca + (cb - ca) * numerator / denominator) & 0xFF) << shift;
    }
    return out;
}

// A canonical coordinate folded into [0, 255], reflected every 255 units.
int Fold(float coordinate)
{
    // Limited first, since a float outside the range of int has no defined conversion.
    const int value = int(std::clamp(coordinate, -1e6f, 1e6f));
    const int period = value / 255;
    const int m = std::abs(value) % 255;
    // Odd periods run backwards: 300 lies in period 1 with remainder 45 and folds to 210, as does
    // -300, while -10 folds to 10.
    return (period & 1) != 0 ? 255 - m : m;
}

// corner0 is table entry (0, 0), corner1 lies towards growing u and corner2 towards growing v. The
// frame spans 256 units, one for each entry of a row or column. Outside it the pattern is
// reflected when mirrored, otherwise the nearest edge colour is extended.
void DrawPatchTable(Kernel::CBaseBitmap& target, const CPoint& corner0, const CPoint& corner1, const CPoint& corner2,
                    const std::vector<DWORD>& table, bool mirrored, bool triangle)
{
    FillTransform inverse;
    if (!InverseFrame(corner0, corner1, corner2, 256, inverse))
        return;
    ForEachCanonicalPixel(target, inverse, [&](float u, float v, int) {
        int iu, iv;
        if (mirrored) {
            iu = Fold(u);
            iv = Fold(v);
            if (triangle && iu + iv > 255) {
                // Reflects the point across the triangle's long side: (200, 100) becomes (155,
                // 55). The old iu has to be saved because iv is computed from it after iu has
                // changed.
                const int swap = iu;
                iu = 255 - iv;
                iv = 255 - swap;
            }
        } else {
            iu = std::clamp(int(std::clamp(u, -1e6f, 1e6f)), 0, 255);
            iv = std::clamp(int(std::clamp(v, -1e6f, 1e6f)), 0, 255);
            if (triangle && iu + iv > 255) {
                // Both step back together until the point is inside the triangle.
                const int steps = (iu + iv - 255 + 1) / 2;
                iu -= steps;
                iv -= steps;
            }
        }
        return table[std::size_t(iv) * 256 + std::size_t(iu)];
    });
}

// c[0] and c[1] are the ends of the first row, c[2] and c[3] those of the last. Blending is done
// on COLORREFs and the byte order changed at the very end, so both steps use the same channel
// layout.
std::vector<DWORD> FourColourTable(const COLORREF c[4], int order)
{
    std::vector<DWORD> table(256 * 256);
    for (int v = 0; v < 256; ++v) {
        const COLORREF left = Channelwise(c[0], c[2], v, 256), right = Channelwise(c[1], c[3], v, 256);
        for (int u = 0; u < 256; ++u)
            table[std::size_t(v) * 256 + std::size_t(u)] = InTargetOrder(Channelwise(left, right, u, 256), order);
    }
    return table;
}

// Row v holds 256 - v entries, from the c0-c2 side to the c1-c2 side.
std::vector<DWORD> ThreeColourTable(const COLORREF c[3], int order)
{
    std::vector<DWORD> table(256 * 256, 0);
    for (int v = 0; v < 256; ++v) {
        const COLORREF left = Channelwise(c[0], c[2], v, 256), right = Channelwise(c[1], c[2], v, 256);
        // Entries from n onwards stay zero. DrawPatchTable does not read them, because its
        // triangle case brings iu + iv down to 255 or less, which is the same as u < 256 - v.
        const int n = 256 - v;
        for (int u = 0; u < n; ++u)
            table[std::size_t(v) * 256 + std::size_t(u)] = InTargetOrder(Channelwise(left, right, u, n), order);
    }
    return table;
}

void DrawFourColourWith(Kernel::CBaseBitmap& target, const CPoint& c0, const CPoint& c1, const CPoint& c2, const COLORREF* colours,
                        int count, bool mirrored)
{
    if (!IsGradientTarget(target))
        return;
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF fallbackClamped[4] = {white, white, white, white};
    const COLORREF fallbackMirrored[4] = {RGB(255, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255), RGB(255, 0, 255)};
    // Too few colours select a built-in set, so the array is not read past its end; colours after
    // the fourth are ignored.
    const COLORREF* c = count >= 4 ? colours : mirrored ? fallbackMirrored : fallbackClamped;
    DrawPatchTable(target, c0, c1, c2, FourColourTable(c, target.GetColourOrder()), mirrored, false);
}

void DrawThreeColourWith(Kernel::CBaseBitmap& target, const CPoint& c0, const CPoint& c1, const CPoint& c2, const COLORREF* colours,
                         int count, bool mirrored)
{
    if (!IsGradientTarget(target))
        return;
    const COLORREF fallbackClamped[3] = {RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 0, 0)};
    const COLORREF fallbackMirrored[3] = {0, 0, 0};
    // With fewer than three colours a mirrored fill turns black and a clamped one green, blue and
    // red.
    const COLORREF* c = count >= 3 ? colours : mirrored ? fallbackMirrored : fallbackClamped;
    DrawPatchTable(target, c0, c1, c2, ThreeColourTable(c, target.GetColourOrder()), mirrored, true);
}

} // namespace

// Gives 0..127 by the same halving search as FindSquareRoot. The last entry is a ceiling that the
// search can return but never reads, as mid is always below hi.
int FindConeIndex(int value)
{
    const int* table = ConeTangentTable();
    int lo = 0, hi = 127;
    while (lo < hi) {
        const int mid = (lo + hi) >> 1;
        if (table[mid] < value)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return lo;
}

void DrawEllipticalGradient(Kernel::CBaseBitmap& target, const CPoint& centre, const CPoint& xEnd, const CPoint& yEnd,
                            const COLORREF* colours, const int* positions, int count)
{
    if (count < 1 || !IsGradientTarget(target))
        return;
    DrawEllipticalGradient(target, centre, xEnd, yEnd, MakeColourRamp(target, count, colours, positions, 256), count == 2);
}

void DrawEllipticalGradient(Kernel::CBaseBitmap& target, const CPoint& centre, const CPoint& xEnd, const CPoint& yEnd,
                            const ColourRamp& ramp, bool fast)
{
    FillTransform inverse;
    if (ramp.entries.size() < kSquares || !IsGradientTarget(target) || !InverseFrame(centre, xEnd, yEnd, 255, inverse))
        return;
    if (fast) {
        DrawSquareRootWalk(target, inverse, ramp.entries, ramp.first, ramp.last);
        return;
    }
    const DWORD* entries = ramp.entries.data();
    ForEachCanonicalPixel(target, inverse, [&](float u, float v, int) {
        const float w = u * u + v * v;
        // This path cuts the root down where the two-stop walk rounds it up: w = 10 takes entry 3
        // here and 4 there. The negated test sends a w that is not a number to ramp.last.
        return w > 65025.0f || !(w >= 0.0f) ? ramp.last : entries[std::size_t(std::sqrt(w))];
    });
}

void DrawConicalRamp(Kernel::CBaseBitmap& target, const CPoint& centre, const CPoint& direction, const COLORREF* colours,
                     const int* positions, int count)
{
    if (count < 1 || !IsGradientTarget(target))
        return;
    DrawConicalRamp(target, centre, direction, MakeColourRamp(target, count, colours, positions, 255));
}

// The index grows from 0 along the direction through 128 at right angles to 255 straight behind,
// alike on both sides, so the sweep has no hard seam.
void DrawConicalRamp(Kernel::CBaseBitmap& target, const CPoint& centre, const CPoint& direction, const ColourRamp& ramp)
{
    if (ramp.entries.size() < 256 || !IsGradientTarget(target))
        return;
    const double angle = std::atan2(double(centre.y) - direction.y, double(direction.x) - centre.x);
    const long long s = (long long)(float(std::sin(angle)) * 1024), c = (long long)(float(std::cos(angle)) * 1024);
    const DWORD* entries = ramp.entries.data();
    const int left = target.GetClipRect().left;
    ForEachClipRow(target, [&](int y, DWORD* row, int width) {
        const long long dy = y - centre.y;
        for (int x = 0; x < width; ++x) {
            const long long dx = left + x - centre.x;
            // Turns the offset so that rx runs along the direction and ry across it. Sine and
            // cosine carry ten fraction bits, which the shift removes.
            const long long rx = (dx * c - dy * s) >> 10, ry = (dy * c + dx * s) >> 10;
            int index;
            // Also catches the centre pixel itself, and keeps the division below from meeting a
            // zero rx.
            if (rx == 0) {
                index = 128;
            } else if (ry == 0) {
                index = rx < 0 ? 255 : 0;
            } else {
                // At 45 degrees the ratio is 1024, which FindConeIndex places at 64, a quarter of
                // the ramp. Behind the centre the same k counts back from 255, so the two halves
                // meet at 127 and 128.
                const long long ratio = std::llabs(ry * 1024 / rx);
                const int k = FindConeIndex(int(std::min<long long>(ratio, 2000000000)));
                index = rx < 0 ? 255 - k : k;
            }
            row[x] = entries[std::size_t(index)];
        }
    });
}

// Positions are ignored: the colours belong to the corners and are spread evenly between them.
void DrawFourColour(Kernel::CBaseBitmap& target, const CPoint& corner0, const CPoint& corner1, const CPoint& corner2,
                    const COLORREF* colours, const int* /*positions*/, int count)
{
    DrawFourColourWith(target, corner0, corner1, corner2, colours, count, false);
}

void DrawFourColourMirrored(Kernel::CBaseBitmap& target, const CPoint& corner0, const CPoint& corner1, const CPoint& corner2,
                            const COLORREF* colours, const int* /*positions*/, int count)
{
    DrawFourColourWith(target, corner0, corner1, corner2, colours, count, true);
}

void DrawThreeColour(Kernel::CBaseBitmap& target, const CPoint& corner0, const CPoint& corner1, const CPoint& corner2,
                     const COLORREF* colours, const int* /*positions*/, int count)
{
    DrawThreeColourWith(target, corner0, corner1, corner2, colours, count, false);
}

void DrawThreeColourMirrored(Kernel::CBaseBitmap& target, const CPoint& corner0, const CPoint& corner1, const CPoint& corner2,
                             const COLORREF* colours, const int* /*positions*/, int count)
{
    DrawThreeColourWith(target, corner0, corner1, corner2, colours, count, true);
}

namespace {

constexpr int kMapShift = 16;

// Brings a source coordinate into 0..extent - 1. With extent 4, plain tiling turns -1 into 3;
// mirrored tiling turns 5 into 2 and -1 into 0, as the sequence runs 0 1 2 3 3 2 1 0. The
// remainder of a negative value is negative, hence the additions.
long long Wrap(long long value, long long extent, bool mirrored)
{
    if (!mirrored) {
        const long long m = value % extent;
        return m < 0 ? m + extent : m;
    }
    long long m = value % (2 * extent);
    if (m < 0)
        m += 2 * extent;
    return m < extent ? m : 2 * extent - 1 - m;
}

} // namespace

// p0 is where the picture's centre goes, p1 the middle of its right edge and p2 the middle of its
// first or last row, depending on the bitmap's origin. The clip rectangle is filled entirely, with
// the picture repeated as often as needed.
void MapBitmap(Kernel::CBaseBitmap& target, const Kernel::CBaseBitmap& source, const CPoint& p0, const CPoint& p1,
               const CPoint& p2, bool mirrored)
{
    const int width = source.Width(), height = source.Height();
    const int sourceBytes = source.GetBitsPerPixel() / 8;
    const bool wide = target.GetBitsPerPixel() == 32;
    const int targetBytes = std::max(target.GetBitsPerPixel() / 8, 1);
    // A 32-bit target needs three source bytes a pixel, so 24-bit and 32-bit pictures both serve;
    // other targets take a single byte.
    if (width < 1 || height < 1 || source.GetBits() == nullptr || target.GetBits() == nullptr || target.GetClipRect().IsRectEmpty() ||
        sourceBytes < (wide ? 3 : 1))
        return;
    FillTransform frame, inverse;
    const int thirdY = source.GetBitmapOrigin() != 0 ? height : 0;
    if (!frame.SetFromFrame(width / 2, height / 2, width, thirdY, p0, p1, p2) || !frame.Invert(inverse))
        return;
    // Sixteen fraction bits leave each step within half of 1/65536, so rounding it shifts the
    // sample by about 0.03 source pixels at most across 4000 target pixels.
    auto fixed = [](float value) { return std::llround(double(value) * double(1LL << kMapShift)); };
    const long long a = fixed(inverse.GetA()), b = fixed(inverse.GetB()), c = fixed(inverse.GetC()), d = fixed(inverse.GetD());
    const long long e = fixed(inverse.GetE()), f = fixed(inverse.GetF());
    const long long extentX = static_cast<long long>(width) << kMapShift, extentY = static_cast<long long>(height) << kMapShift;
    const bool swap = wide && source.GetColourOrder() != target.GetColourOrder();
    const CRect clip = target.GetClipRect();
    for (int y = clip.top; y < clip.bottom; ++y) {
        BYTE* out = target.GetBits() + std::ptrdiff_t(y) * target.GetBytesPerScanline() + std::ptrdiff_t(clip.left) * targetBytes;
        // sx and sy walk through the source without being wrapped, in 64 bits; Wrap is applied to
        // a copy for each pixel, which keeps the mirrored phase intact.
        long long sx = a * clip.left + c * y + e, sy = b * clip.left + d * y + f;
        for (int x = clip.left; x < clip.right; ++x, sx += a, sy += b, out += targetBytes) {
            const long long column = Wrap(sx, extentX, mirrored) >> kMapShift;
            const long long row = Wrap(sy, extentY, mirrored) >> kMapShift;
            const BYTE* in = source.GetBits() + std::ptrdiff_t(row) * source.GetBytesPerScanline() + std::ptrdiff_t(column) * sourceBytes;
            if (!wide) {
                *out = in[0];
                continue;
            }
            // Only three bytes are written, so the target's fourth byte keeps its value.
            out[0] = swap ? in[2] : in[0];
            out[1] = in[1];
            out[2] = swap ? in[0] : in[2];
        }
    }
}
