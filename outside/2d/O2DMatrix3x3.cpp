#include "outside/2d/O2DMatrix3x3.h"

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
            for (int k = 0; k < 3; ++k)
                sum += next.m_m[r][k] * m_m[k][c];
            product.m_m[r][c] = sum;
        }
    return product;
}
