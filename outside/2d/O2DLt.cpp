/*
 * Does the arithmetic of the affine transforms through the six virtual coefficient getters, so
 * mapping, comparing and appending accept whichever kind is passed. O2DLtGeneral holds the result
 * of joining transforms, since a scale followed by a turn fits none of the simpler kinds.
 * PolarDecompose splits such a result into parts again, and GetScale and GetRotation each keep one
 * of them. Turns are stored as whole hundredths of a degree, so a transform that is decomposed and
 * composed again can differ slightly from the one it came from.
 */
#include "outside/2d/O2DLt.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Nearest integer, halves up, with values within rounding noise of an integer taken as that
// integer (a scale by 1/750 and back must give the rectangle it started from).
LONG RoundCoordinate(double value)
{
    // A NaN would pass through the clamp below, and converting it to an integer is undefined.
    if (std::isnan(value))
        return 0;
    const double nearest = std::round(value);
    // Adding a half and flooring takes -2.5 to -2, where std::round alone would give -3.
    const double rounded = std::abs(value - nearest) < 1e-9 ? nearest : std::floor(value + 0.5);
    // The clamp comes before the cast because converting an out-of-range double is undefined.
    return static_cast<LONG>(std::clamp(rounded, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

constexpr double kPi = 3.14159265358979323846;

// The angle in hundredths of a degree between 0 and 35999.
int NormaliseAngle(long long angle)
{
    angle %= 36000;
    // The remainder keeps the sign of the angle, so -9000 stays -9000 above and becomes 27000
    // here.
    return static_cast<int>(angle < 0 ? angle + 36000 : angle);
}

int AngleOf(double x, double y)
{
    return NormaliseAngle(std::llround(std::atan2(y, x) * 18000.0 / kPi));
}

} // namespace

double O2DLtRotate::Cos() const
{
    // Quarter turns bypass the library because std::cos of a rounded quarter turn is a tiny
    // non-zero number. Exact zeros let IsScaleOrTranslate, which compares with 0.0, recognise a
    // half turn.
    switch (NormaliseAngle(m_angle)) {
    case 0: return 1.0;
    case 9000: return 0.0;
    case 18000: return -1.0;
    case 27000: return 0.0;
    default: return std::cos(m_angle * kPi / 18000.0);
    }
}

double O2DLtRotate::Sin() const
{
    switch (NormaliseAngle(m_angle)) {
    case 0: return 0.0;
    case 9000: return 1.0;
    case 18000: return 0.0;
    case 27000: return -1.0;
    default: return std::sin(m_angle * kPi / 18000.0);
    }
}

void O2DLtBase::ApplyTo(double& x, double& y) const
{
    // Both results are worked out before either is stored, since x and y are references and the
    // second row needs the old x.
    const double mappedX = GetM11() * x + GetM12() * y + GetM13();
    const double mappedY = GetM21() * x + GetM22() * y + GetM23();
    x = mappedX;
    y = mappedY;
}

double O2DLtBase::ApplyTo(double length) const
{
    // The determinant is the area factor: a scale of 2 by 8 has 16, so a length of 3 becomes 12.
    // Its absolute value keeps a mirror from giving the root of a negative number.
    return length * std::sqrt(std::abs(GetM11() * GetM22() - GetM12() * GetM21()));
}

CRect O2DLtBase::ApplyTo(const CRect& rect) const
{
    const double xs[2] = {static_cast<double>(rect.left), static_cast<double>(rect.right)};
    const double ys[2] = {static_cast<double>(rect.top), static_cast<double>(rect.bottom)};
    // Starting from the infinities lets the first mapped corner set the bounds. All four corners
    // are needed because a turn can bring any of them to an extreme.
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

O2DLtGeneral::O2DLtGeneral(const CRect& from, const CRect& to)
{
    // Returning here leaves the identity from the member initialisers and avoids dividing by zero.
    if (from.Width() == 0 || from.Height() == 0)
        return;
    m_m11 = static_cast<double>(to.Width()) / from.Width();
    m_m22 = static_cast<double>(to.Height()) / from.Height();
    // Mapping 10..20 onto 100..140 gives a factor of 4 and an offset of 100 - 40 = 60, so 10 lands
    // on 100 and 20 on 140.
    m_m13 = to.left - m_m11 * from.left;
    m_m23 = to.top - m_m22 * from.top;
}

bool O2DLtBase::IsAlmostEqual(const O2DLtBase& other, double tolerance) const
{
    // One tolerance serves the unitless factors and the offsets alike.
    const double mine[] = {GetM11(), GetM12(), GetM13(), GetM21(), GetM22(), GetM23()};
    const double theirs[] = {other.GetM11(), other.GetM12(), other.GetM13(),
                             other.GetM21(), other.GetM22(), other.GetM23()};
    for (int i = 0; i < 6; ++i) {
        if (std::fabs(mine[i] - theirs[i]) > tolerance)
            return false;
    }
    return true;
}

O2DLtGeneral& O2DLtGeneral::operator+=(const O2DLtBase& next)
{
    // Next may be this very object; its coefficients are all read before the assignment overwrites
    // them.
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

O2DLtGeneral O2DLtGeneral::GetInverse() const
{
    const double determinant = m_m11 * m_m22 - m_m12 * m_m21;
    // Only an exactly zero or non-finite determinant counts as singular; a very small one is still
    // divided by.
    if (determinant == 0.0 || !std::isfinite(determinant))
        return O2DLtGeneral();
    const double i11 = m_m22 / determinant, i12 = -m_m12 / determinant;
    const double i21 = -m_m21 / determinant, i22 = m_m11 / determinant;
    // The offset is undone after the linear part: for 2x + 10 the inverse is 0.5x - 5, which takes
    // 16 back to 3.
    return O2DLtGeneral(i11, i12, -(i11 * m_m13 + i12 * m_m23), i21, i22, -(i21 * m_m13 + i22 * m_m23));
}

O2DLtGeneral operator+(const O2DLtBase& first, const O2DLtBase& second)
{
    O2DLtGeneral result(first);
    result += second;
    return result;
}

// A singular value decomposition L = R(rotate) diag(scale) R(secondRotate) of the linear part,
// with the sign of a mirror moved into the second scale factor so that both turns are proper
// rotations. Where the columns of L are already orthogonal (every turn, mirror and scale of a
// picture) the second rotation is 0 and the scale factors keep their order.
void O2DLtGeneral::PolarDecompose(O2DLtTranslate& translate, O2DLtScale& scale, O2DLtRotate& rotate,
                                  O2DLtRotate& secondRotate, O2DLtScale& secondScale) const
{
    translate = O2DLtTranslate(m_m13, m_m23);
    secondScale = O2DLtScale(1.0, 1.0);
    // These are the entries of L transposed times L: p and r are the squared column lengths, q the
    // columns' dot product.
    const double p = m_m11 * m_m11 + m_m21 * m_m21;
    const double q = m_m11 * m_m12 + m_m21 * m_m22;
    const double r = m_m12 * m_m12 + m_m22 * m_m22;
    double phi = 0.0;
    // The threshold is relative to the size of the matrix. Without it a plain scale of 1 by 2
    // would give atan2(0, -3), a phi of 90 degrees and swapped factors.
    if (std::abs(q) > 1e-12 * (p + r))
        phi = 0.5 * std::atan2(2.0 * q, p - r);
    // The right singular vectors v1, v2 and their images under L.
    const double c = std::cos(phi), s = std::sin(phi);
    const double l1x = m_m11 * c + m_m12 * s, l1y = m_m21 * c + m_m22 * s;
    const double l2x = -m_m11 * s + m_m12 * c, l2y = -m_m21 * s + m_m22 * c;
    const double sigma1 = std::hypot(l1x, l1y);
    // A column of zero length has no direction, so its angle is taken as 0.
    const int angle = sigma1 > 0.0 ? AngleOf(l1x, l1y) : 0;
    rotate = O2DLtRotate(angle);
    // u2 is u1 turned a quarter; the image of v2 along it is the signed second factor.
    const double u1x = rotate.GetM11(), u1y = rotate.GetM21();
    // A horizontal mirror (M11 = -1, M22 = 1) gives sigma1 = 1 and an angle of 18000, so u1 is
    // (-1, 0) and sigma2 is -1.
    const double sigma2 = -u1y * l2x + u1x * l2y;
    scale = O2DLtScale(sigma1, sigma2);
    // The second rotation brings v1 back onto the x axis, hence the minus sign: a phi of 30
    // degrees is stored as 33000.
    secondRotate = O2DLtRotate(NormaliseAngle(-std::llround(phi * 18000.0 / kPi)));
}

void O2DLtGeneral::PolarCompose(const O2DLtTranslate& translate, const O2DLtScale& scale, const O2DLtRotate& rotate,
                                const O2DLtRotate& secondRotate, const O2DLtScale& secondScale)
{
    // Each += appends, so these lines must keep the order in which the parts apply; moving the
    // translation earlier would scale and turn the offset too.
    O2DLtGeneral composed(secondScale);
    composed += secondRotate;
    composed += scale;
    composed += rotate;
    composed += translate;
    *this = composed;
}

O2DLtScale O2DLtGeneral::GetScale() const
{
    O2DLtTranslate translate;
    O2DLtScale scale, secondScale;
    O2DLtRotate rotate, secondRotate;
    PolarDecompose(translate, scale, rotate, secondRotate, secondScale);
    return scale;
}

int O2DLtGeneral::GetRotation() const
{
    // The angle belongs with the signed factors of GetScale: a horizontal mirror reads as 18000
    // here and as (1, -1) there.
    O2DLtTranslate translate;
    O2DLtScale scale, secondScale;
    O2DLtRotate rotate, secondRotate;
    PolarDecompose(translate, scale, rotate, secondRotate, secondScale);
    return rotate.GetAngle();
}
