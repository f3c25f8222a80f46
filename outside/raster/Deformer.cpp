#include "outside/raster/Deformer.h"

#include <algorithm>
#include <cmath>

bool CDeformer::Invertible() const
{
    const double det = m_transform.GetM11() * m_transform.GetM22() - m_transform.GetM12() * m_transform.GetM21();
    return det != 0.0 && std::isfinite(det);
}

CRect CDeformer::GetResultBounds(int width, int height) const
{
    if (!Invertible() || width < 1 || height < 1)
        return CRect();
    double xs[4] = {0, double(width), 0, double(width)}, ys[4] = {0, 0, double(height), double(height)};
    for (int i = 0; i < 4; ++i)
        m_transform.ApplyTo(xs[i], ys[i]);
    // A hair of tolerance keeps corners that land on whole pixels from growing the result.
    constexpr double kSlack = 1e-9;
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
    const O2DLtGeneral back = m_transform.GetInverse();
    const BYTE background = BYTE(std::clamp(m_background, 0, 255));
    for (int j = 0; j < bounds.Height(); ++j) {
        BYTE* out = result.Row(j);
        for (int i = 0; i < bounds.Width(); ++i) {
            double x = bounds.left + i + 0.5, y = bounds.top + j + 0.5;
            back.ApplyTo(x, y);
            const double sx = std::floor(x), sy = std::floor(y);
            out[i] = sx >= 0 && sy >= 0 && sx < source.Width() && sy < source.Height()
                         ? source.Row(int(sy))[int(sx)]
                         : background;
        }
    }
    offset = bounds.TopLeft();
    return TRUE;
}
