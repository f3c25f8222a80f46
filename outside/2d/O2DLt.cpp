#include "outside/2d/O2DLt.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Nearest integer, halves up, with values within rounding noise of an integer taken as that
// integer (a scale by 1/750 and back must give the rectangle it started from).
LONG RoundCoordinate(double value)
{
    if (std::isnan(value))
        return 0;
    const double nearest = std::round(value);
    const double rounded = std::abs(value - nearest) < 1e-9 ? nearest : std::floor(value + 0.5);
    return static_cast<LONG>(std::clamp(rounded, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

} // namespace

void O2DLtBase::ApplyTo(double& x, double& y) const
{
    const double mappedX = GetM11() * x + GetM12() * y + GetM13();
    const double mappedY = GetM21() * x + GetM22() * y + GetM23();
    x = mappedX;
    y = mappedY;
}

CRect O2DLtBase::ApplyTo(const CRect& rect) const
{
    const double xs[2] = {static_cast<double>(rect.left), static_cast<double>(rect.right)};
    const double ys[2] = {static_cast<double>(rect.top), static_cast<double>(rect.bottom)};
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (double cornerX : xs) {
        for (double cornerY : ys) {
            double x = cornerX, y = cornerY;
            ApplyTo(x, y);
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    return CRect(RoundCoordinate(minX), RoundCoordinate(minY), RoundCoordinate(maxX), RoundCoordinate(maxY));
}

O2DLtGeneral::O2DLtGeneral(double m11, double m12, double m13, double m21, double m22, double m23)
    : m_m11(m11), m_m12(m12), m_m13(m13), m_m21(m21), m_m22(m22), m_m23(m23)
{
}

O2DLtGeneral::O2DLtGeneral(const O2DLtBase& other)
    : O2DLtGeneral(other.GetM11(), other.GetM12(), other.GetM13(), other.GetM21(), other.GetM22(), other.GetM23())
{
}

O2DLtGeneral& O2DLtGeneral::operator+=(const O2DLtBase& next)
{
    const double n11 = next.GetM11(), n12 = next.GetM12(), n13 = next.GetM13();
    const double n21 = next.GetM21(), n22 = next.GetM22(), n23 = next.GetM23();
    *this = O2DLtGeneral(n11 * m_m11 + n12 * m_m21, n11 * m_m12 + n12 * m_m22, n11 * m_m13 + n12 * m_m23 + n13,
                         n21 * m_m11 + n22 * m_m21, n21 * m_m12 + n22 * m_m22, n21 * m_m13 + n22 * m_m23 + n23);
    return *this;
}

bool O2DLtGeneral::operator==(const O2DLtGeneral& other) const
{
    return m_m11 == other.m_m11 && m_m12 == other.m_m12 && m_m13 == other.m_m13 && m_m21 == other.m_m21
        && m_m22 == other.m_m22 && m_m23 == other.m_m23;
}

O2DLtGeneral operator+(const O2DLtBase& first, const O2DLtBase& second)
{
    O2DLtGeneral result(first);
    result += second;
    return result;
}
