#pragma once
// FillTransform: the single-precision affine transform between a fill's own three-point frame and
// device pixels, x' = a x + c y + e, y' = b x + d y + f.
#include "outside/kernel/Matrix.h"
#include "platform/core/Geometry.h"

class FillTransform {
public:
    // The identity.
    FillTransform() = default;
    FillTransform(float a, float b, float c, float d, float e, float f) : m_a(a), m_b(b), m_c(c), m_d(d), m_e(e), m_f(f) {}

    // Rows (a, b, 0), (c, d, 0), (e, f, 1) of a 3 x 3 matrix in the row-vector convention.
    void ToMatrix(Kernel::CMatrix& matrix) const;
    // Maps (x0, y0) to origin, (x1, y0) to xEnd and (x0, y1) to yEnd; false, the transform
    // unchanged, for a frame of no width or height.
    bool SetFromFrame(int x0, int y0, int x1, int y1, const CPoint& origin, const CPoint& xEnd, const CPoint& yEnd);
    // Rounded to the nearest integer on each axis.
    CPoint MapPoint(const CPoint& point) const;
    // The normalised box of the four mapped corners.
    CRect MapRect(const CRect& rect) const;
    // False when |det| < 1e-10, out then unchanged.
    bool Invert(FillTransform& out) const;

    float GetA() const { return m_a; }
    float GetB() const { return m_b; }
    float GetC() const { return m_c; }
    float GetD() const { return m_d; }
    float GetE() const { return m_e; }
    float GetF() const { return m_f; }

private:
    float m_a = 1, m_b = 0, m_c = 0, m_d = 1, m_e = 0, m_f = 0;
};
