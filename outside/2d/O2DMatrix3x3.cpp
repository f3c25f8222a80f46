/*
 * Moves points through a full 3 x 3 matrix, dividing by the third coordinate where the bottom row
 * makes it differ from 1. Matrices are built from an affine transform or from the scale and
 * translate factories, then chained with Then. Inversion is handed to the kernel matrix, with
 * entries copied across and back.
 */
#include "outside/2d/O2DMatrix3x3.h"

#include "outside/kernel/Matrix.h"

#include <cmath>

O2DMatrix3x3::O2DMatrix3x3(const O2DLtBase& t)
{
    const double rows[3][3] = {{t.GetM11(), t.GetM12(), t.GetM13()}, {t.GetM21(), t.GetM22(), t.GetM23()}, {0, 0, 1}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m_m[r][c] = rows[r][c];
}

O2DDblPoint O2DMatrix3x3::Apply(const O2DDblPoint& p) const
{
    const double x = m_m[0][0] * p.x + m_m[0][1] * p.y + m_m[0][2];
    const double y = m_m[1][0] * p.x + m_m[1][1] * p.y + m_m[1][2];
    const double w = m_m[2][0] * p.x + m_m[2][1] * p.y + m_m[2][2];
    // A zero w has no finite image, and dividing by it would put infinities or NaN into the
    // outline.
    if (w == 0.0 || !std::isfinite(w))
        return p;
    return O2DDblPoint(x / w, y / w);
}

O2DMatrix3x3 O2DMatrix3x3::Then(const O2DMatrix3x3& next) const
{
    O2DMatrix3x3 product;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            double sum = 0;
            // Next stands on the left because points are columns. Translate(10, 0) then Scale(2,
            // 2) gives an x offset of 20, so x = 1 maps to 22, the same as (1 + 10) * 2.
            for (int k = 0; k < 3; ++k)
                sum += next.m_m[r][k] * m_m[k][c];
            product.m_m[r][c] = sum;
        }
    return product;
}

O2DDblPoint O2DMatrix3x3::ApplyAffine(const O2DDblPoint& p) const
{
    return O2DDblPoint(m_m[0][0] * p.x + m_m[0][1] * p.y + m_m[0][2], m_m[1][0] * p.x + m_m[1][1] * p.y + m_m[1][2]);
}

bool O2DMatrix3x3::Inverse(O2DMatrix3x3& inverse, double tolerance) const
{
    Kernel::CMatrix m(3, 3), result;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m(r, c) = m_m[r][c];
    // Working in a separate result keeps inverse untouched on failure and lets it be this same
    // matrix.
    if (!m.Inverse(result, tolerance))
        return false;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            inverse.m_m[r][c] = result(r, c);
    return true;
}

bool O2DMatrix3x3::IsScaleAndTranslate(double tolerance) const
{
    // The two scale factors and the offsets are not tested, so mirrors pass as well.
    return std::fabs(m_m[0][1]) <= tolerance && std::fabs(m_m[1][0]) <= tolerance && std::fabs(m_m[2][0]) <= tolerance &&
           std::fabs(m_m[2][1]) <= tolerance && std::fabs(m_m[2][2] - 1.0) <= tolerance;
}

bool O2DMatrix3x3::IsIdentity(double tolerance) const
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::fabs(m_m[r][c] - (r == c ? 1.0 : 0.0)) > tolerance)
                return false;
    return true;
}

O2DMatrix3x3 O2DMatrix3x3::Scale(double sx, double sy)
{
    O2DMatrix3x3 m;
    m.m_m[0][0] = sx;
    m.m_m[1][1] = sy;
    return m;
}

O2DMatrix3x3 O2DMatrix3x3::Translate(double dx, double dy)
{
    O2DMatrix3x3 m;
    m.m_m[0][2] = dx;
    m.m_m[1][2] = dy;
    return m;
}
