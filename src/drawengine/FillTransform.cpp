/*
 * Builds, applies and inverts affine maps in single precision. SetFromFrame solves the six
 * coefficients from three point pairs, Invert turns such a map round so that a rasteriser can go
 * from pixels back to fill coordinates, and MapRect bounds a rectangle by way of MapPoint.
 */
#include "src/drawengine/FillTransform.h"

#include <algorithm>
#include <cmath>

void FillTransform::ToMatrix(Kernel::CMatrix& matrix) const
{
    matrix = Kernel::CMatrix(3, 3);
    matrix(0, 0) = m_a;
    matrix(0, 1) = m_b;
    matrix(1, 0) = m_c;
    matrix(1, 1) = m_d;
    matrix(2, 0) = m_e;
    matrix(2, 1) = m_f;
    matrix(2, 2) = 1;
}

bool FillTransform::SetFromFrame(int x0, int y0, int x1, int y1, const CPoint& origin, const CPoint& xEnd, const CPoint& yEnd)
{
    if (x0 == x1 || y0 == y1)
        return false;
    const float width = float(x1 - x0), height = float(y1 - y0);
    m_a = float(xEnd.x - origin.x) / width;
    m_b = float(xEnd.y - origin.y) / width;
    m_c = float(yEnd.x - origin.x) / height;
    m_d = float(yEnd.y - origin.y) / height;
    // The offsets come last because they need the finished coefficients: with x0 = 10, y0 = 0, a =
    // 2 and origin.x = 50, e is 30, and MapPoint takes 10 back to 50.
    m_e = float(origin.x) - float(x0) * m_a - float(y0) * m_c;
    m_f = float(origin.y) - float(x0) * m_b - float(y0) * m_d;
    return true;
}

CPoint FillTransform::MapPoint(const CPoint& point) const
{
    const float x = m_a * float(point.x) + m_c * float(point.y) + m_e;
    const float y = m_b * float(point.x) + m_d * float(point.y) + m_f;
    return CPoint(int(std::lround(x)), int(std::lround(y)));
}

CRect FillTransform::MapRect(const CRect& rect) const
{
    // Under a rotation the extremes may fall on any corner, so two opposite ones would not bound
    // the result.
    const CPoint corners[4] = {MapPoint({rect.left, rect.top}), MapPoint({rect.right, rect.top}), MapPoint({rect.right, rect.bottom}),
                               MapPoint({rect.left, rect.bottom})};
    CRect box(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (const CPoint& p : corners) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

bool FillTransform::Invert(FillTransform& out) const
{
    const float det = m_a * m_d - m_c * m_b;
    if (std::fabs(det) < 1e-10)
        return false;
    // The new coefficients sit in locals until the end, so out may be this same object.
    const float a = m_d / det, b = -m_b / det, c = -m_c / det, d = m_a / det;
    out = FillTransform(a, b, c, d, -m_e * a - m_f * c, -m_e * b - m_f * d);
    return true;
}
