/*
 * Draws a bitmap through an affine transform by working backwards: each result pixel's centre is
 * mapped through the inverse to find the source pixels it shows. GetResultBounds gives the size
 * the caller must create the result with, and both drawing methods refuse any other size. Deform
 * handles 8-bit bitmaps, takes one source pixel for each result pixel and reports where the result
 * lies. DeformPicture handles 24 and 32-bit ones and can blend several samples for each pixel. It
 * uses a faster path with weights worked out per axis when the transform only scales and moves.
 */
#include "outside/raster/Deformer.h"

#include <algorithm>
#include <cmath>
#include <vector>

bool CDeformer::Invertible() const
{
    // The translation plays no part here. A determinant of 0 means the plane is flattened onto a
    // line or point, so there is no way back from a result pixel to a source pixel.
    const double det = m_transform.GetM11() * m_transform.GetM22() - m_transform.GetM12() * m_transform.GetM21();
    return det != 0.0 && std::isfinite(det);
}

CRect CDeformer::GetResultBounds(int width, int height) const
{
    return GetResultBounds(CRect(0, 0, width, height));
}

// An empty rectangle also stands for a transform that cannot be inverted. Both drawing methods
// rely on that: they test the bounds for being empty before they ask for the inverse.
CRect CDeformer::GetResultBounds(const CRect& part) const
{
    if (!Invertible() || part.Width() < 1 || part.Height() < 1)
        return CRect();
    // All four corners are mapped, since after a rotation or a shear any of them may be the
    // outermost.
    double xs[4] = {double(part.left), double(part.right), double(part.left), double(part.right)};
    double ys[4] = {double(part.top), double(part.top), double(part.bottom), double(part.bottom)};
    for (int i = 0; i < 4; ++i)
        m_transform.ApplyTo(xs[i], ys[i]);
    // A hair of tolerance keeps corners that land on whole pixels from growing the result.
    constexpr double kSlack = 1e-9;
    // A right edge computed as 10.0000000001 still ends at 10 instead of adding an eleventh
    // column, and a left edge at 2.9999999999 starts at 3.
    const auto low = [](const double* v) { return int(std::floor(*std::min_element(v, v + 4) + kSlack)); };
    const auto high = [](const double* v) { return int(std::ceil(*std::max_element(v, v + 4) - kSlack)); };
    return CRect(low(xs), low(ys), high(xs), high(ys));
}

BOOL CDeformer::Deform(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap& result, CPoint& offset) const
{
    const CRect bounds = GetResultBounds(source.Width(), source.Height());
    if (bounds.IsRectEmpty() || source.GetBitsPerPixel() != 8 || result.GetBitsPerPixel() != 8 ||
        result.Width() != bounds.Width() || result.Height() != bounds.Height() || !source.HasConsistentPixels() ||
        !result.HasConsistentPixels())
        return FALSE;
    // The bounds were not empty, so the inverse exists.
    const O2DLtGeneral back = m_transform.GetInverse();
    const BYTE background = BYTE(std::clamp(m_background, 0, 255));
    for (int j = 0; j < bounds.Height(); ++j) {
        BYTE* out = result.Row(j);
        for (int i = 0; i < bounds.Width(); ++i) {
            // The result's pixel (0, 0) lies at the bounds' top left corner in transformed
            // coordinates, and the half moves to the pixel's centre.
            double x = bounds.left + i + 0.5, y = bounds.top + j + 0.5;
            back.ApplyTo(x, y);
            const double sx = std::floor(x), sy = std::floor(y);
            // The range is tested on the doubles, before the conversion to int, so a huge
            // coordinate or one that is not a number gives the background.
            out[i] = sx >= 0 && sy >= 0 && sx < source.Width() && sy < source.Height()
                         ? source.Row(int(sy))[int(sx)]
                         : background;
        }
    }
    // Set on success only; a refused call leaves the caller's offset as it was.
    offset = bounds.TopLeft();
    return TRUE;
}

namespace {

// One axis of an axis-aligned resample: for each result column (or row) the source samples
// each footprint tap blends, the first index and the weight of the second in 1/256.
struct Taps {
    std::vector<int> index;
    std::vector<int> weight;
    int perPixel = 1;
};

// Result pixel i covers source [a + i s, a + (i + 1) s); taps spread over it.
Taps AxisTaps(int count, double origin, double step, int lo, int hi, int taps, bool nearest)
{
    Taps axis;
    axis.perPixel = taps;
    axis.index.resize(std::size_t(count) * taps);
    axis.weight.resize(std::size_t(count) * taps);
    for (int i = 0; i < count; ++i)
        for (int t = 0; t < taps; ++t) {
            // With origin 0, step 2 and two taps, result pixel 0 samples at 0.5 and 1.5, the
            // centres of source pixels 0 and 1, so it becomes their mean.
            const double at = origin + (i + (t + 0.5) / taps) * step;
            int first;
            int weight = 0;
            if (nearest) {
                first = int(std::floor(at));
            } else {
                const double left = at - 0.5, whole = std::floor(left);
                first = int(whole);
                // The rounded weight can reach 256, which puts everything on the second sample;
                // the blend uses 256 - weight for the first, so that still works.
                weight = int(std::lround((left - whole) * 256));
            }
            // A weight other than 0 thus means that index + 1 is inside the part, which the
            // resampler relies on when it steps to the next row or pixel. At the left edge first =
            // -1 gives a = b = lo, and the weight is dropped.
            const int a = std::clamp(first, lo, hi - 1), b = std::clamp(first + 1, lo, hi - 1);
            axis.index[std::size_t(i) * taps + t] = a;
            // A second sample outside the part repeats the first.
            axis.weight[std::size_t(i) * taps + t] = b == a ? 0 : weight;
        }
    return axis;
}

void ResampleAxisAligned(const Kernel::CBaseBitmap& source, const CRect& part, const CRect& bounds,
                         const O2DLtGeneral& back, int bytes, int tapsX, int tapsY, bool nearest,
                         Kernel::CBaseBitmap& result)
{
    // Only the diagonal and the translation of the inverse are used, so the caller must pass one
    // without rotation or shear. Columns and rows then depend on x and y alone, and their taps can
    // be worked out once for the whole picture.
    const double stepX = back.GetM11(), stepY = back.GetM22();
    const double originX = back.GetM11() * bounds.left + back.GetM13();
    const double originY = back.GetM22() * bounds.top + back.GetM23();
    const Taps xs = AxisTaps(bounds.Width(), originX, stepX, part.left, part.right, tapsX, nearest);
    const Taps ys = AxisTaps(bounds.Height(), originY, stepY, part.top, part.bottom, tapsY, nearest);
    const int taps = tapsX * tapsY;
    // The rows by pointer: the bitmap's own accessors are virtual, too slow for every pixel.
    const BYTE* bits = source.GetBits();
    const std::ptrdiff_t stride = source.GetBytesPerScanline();
    for (int j = 0; j < bounds.Height(); ++j) {
        BYTE* out = result.Row(j);
        for (int i = 0; i < bounds.Width(); ++i, out += bytes) {
            int sum[4] = {0, 0, 0, 0};
            for (int ty = 0; ty < tapsY; ++ty) {
                const std::size_t yk = std::size_t(j) * tapsY + ty;
                const int y0 = ys.index[yk], wy = ys.weight[yk];
                const BYTE* row0 = bits + y0 * stride;
                const BYTE* row1 = wy ? row0 + stride : row0;
                for (int tx = 0; tx < tapsX; ++tx) {
                    const std::size_t xk = std::size_t(i) * tapsX + tx;
                    const int x0 = xs.index[xk], wx = xs.weight[xk];
                    const int x1 = wx ? x0 + 1 : x0;
                    const BYTE *p00 = row0 + x0 * bytes, *p10 = row0 + x1 * bytes;
                    const BYTE *p01 = row1 + x0 * bytes, *p11 = row1 + x1 * bytes;
                    for (int c = 0; c < bytes; ++c) {
                        // Weights are in 256ths across and again down, so one tap adds its blended
                        // value times 65536: a flat area of value 10 adds 655360.
                        const int top = p00[c] * (256 - wx) + p10[c] * wx;
                        const int bottom = p01[c] * (256 - wx) + p11[c] * wx;
                        sum[c] += top * (256 - wy) + bottom * wy;
                    }
                }
            }
            const int scale = 65536 * taps;
            for (int c = 0; c < bytes; ++c)
                out[c] = BYTE((sum[c] + scale / 2) / scale);
        }
    }
}

// The channels of the source pixel at (x, y), clamped to the part; bytes is 3 or 4.
inline const BYTE* PixelAt(const Kernel::CBaseBitmap& source, const CRect& part, int x, int y, int bytes)
{
    // Repeats the part's edge pixels, not the bitmap's, so that nothing outside the chosen part
    // bleeds into the result.
    x = std::clamp(x, int(part.left), int(part.right) - 1);
    y = std::clamp(y, int(part.top), int(part.bottom) - 1);
    return source.Row(y) + x * bytes;
}

void Bilinear(const Kernel::CBaseBitmap& source, const CRect& part, double x, double y, int bytes, double* out)
{
    // Pixel values sit at pixel centres: x = 3.0 becomes 2.5 and blends pixels 2 and 3 half and
    // half, while x = 3.5 gives pixel 3 alone.
    x -= 0.5;
    y -= 0.5;
    const double fx = std::floor(x), fy = std::floor(y);
    const double ax = x - fx, ay = y - fy;
    const int ix = int(fx), iy = int(fy);
    const BYTE* p00 = PixelAt(source, part, ix, iy, bytes);
    const BYTE* p10 = PixelAt(source, part, ix + 1, iy, bytes);
    const BYTE* p01 = PixelAt(source, part, ix, iy + 1, bytes);
    const BYTE* p11 = PixelAt(source, part, ix + 1, iy + 1, bytes);
    for (int c = 0; c < bytes; ++c)
        out[c] = (p00[c] * (1 - ax) + p10[c] * ax) * (1 - ay) + (p01[c] * (1 - ax) + p11[c] * ax) * ay;
}

} // namespace

BOOL CDeformer::DeformPicture(const Kernel::CBaseBitmap& source, const CRect& sourceRect,
                              Kernel::CBaseBitmap& result) const
{
    const int depth = source.GetBitsPerPixel();
    CRect part = sourceRect;
    // The result's size is checked against the bounds of this clipped part, so a caller whose
    // rectangle sticks out of the source must clip it too before asking for the bounds.
    part.IntersectRect(part, CRect(0, 0, source.Width(), source.Height()));
    const CRect bounds = GetResultBounds(part);
    if ((depth != 24 && depth != 32) || result.GetBitsPerPixel() != depth || bounds.IsRectEmpty() ||
        result.Width() != bounds.Width() || result.Height() != bounds.Height() || !source.HasConsistentPixels() ||
        !result.HasConsistentPixels())
        return FALSE;
    const int bytes = depth / 8;
    const O2DLtGeneral back = m_transform.GetInverse();
    // How many source pixels one result pixel spans in each direction, for the footprint filter.
    const double spanX = std::hypot(back.GetM11(), back.GetM21());
    const double spanY = std::hypot(back.GetM12(), back.GetM22());
    // Shrinking to a third gives a span of 3 and so three taps, one for each source pixel covered;
    // the tiny subtraction stops a rounding error from making it four. Enlarging needs one tap,
    // and 16 is the limit.
    const int tapsX = m_resample >= ResampleFiltered ? std::clamp(int(std::ceil(spanX - 1e-9)), 1, 16) : 1;
    const int tapsY = m_resample >= ResampleFiltered ? std::clamp(int(std::ceil(spanY - 1e-9)), 1, 16) : 1;
    const bool nearest = m_resample == ResampleNearest;
    // Scales and moves, the background's case, take the separable path; the result then covers
    // exactly the mapped part, so no result pixel falls outside it.
    if (back.IsScaleOrTranslate() && back.GetM11() > 0 && back.GetM22() > 0) {
        // Mirrored pictures do not come here, as their inverse has a negative scale; the general
        // loop below draws them.
        ResampleAxisAligned(source, part, bounds, back, bytes, tapsX, tapsY, nearest, result);
        return TRUE;
    }
    double sample[4], sum[4];
    for (int j = 0; j < bounds.Height(); ++j) {
        BYTE* out = result.Row(j);
        for (int i = 0; i < bounds.Width(); ++i, out += bytes) {
            double x = bounds.left + i + 0.5, y = bounds.top + j + 0.5;
            back.ApplyTo(x, y);
            // Only the pixel's centre decides whether it is drawn. Pixels outside become 0 in each
            // byte, alpha included.
            if (x < part.left || y < part.top || x >= part.right || y >= part.bottom) {
                std::fill(out, out + bytes, BYTE(0));
                continue;
            }
            if (nearest) {
                // The test above has put x and y inside the part, so the floor names a pixel of
                // it.
                const BYTE* in = PixelAt(source, part, int(std::floor(x)), int(std::floor(y)), bytes);
                std::copy(in, in + bytes, out);
                continue;
            }
            std::fill(sum, sum + 4, 0.0);
            for (int ty = 0; ty < tapsY; ++ty)
                for (int tx = 0; tx < tapsX; ++tx) {
                    // The taps are spread evenly over the result pixel's square and mapped back
                    // one by one, so the footprint turns with the transform. Near the border some
                    // may fall outside the part, where PixelAt repeats the edge.
                    double sx = bounds.left + i + (tx + 0.5) / tapsX, sy = bounds.top + j + (ty + 0.5) / tapsY;
                    back.ApplyTo(sx, sy);
                    Bilinear(source, part, sx, sy, bytes, sample);
                    for (int c = 0; c < bytes; ++c)
                        sum[c] += sample[c];
                }
            for (int c = 0; c < bytes; ++c)
                out[c] = BYTE(std::clamp(std::lround(sum[c] / (tapsX * tapsY)), 0L, 255L));
        }
    }
    return TRUE;
}
