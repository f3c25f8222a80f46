#pragma once
// O2DMatrix3x3: a transform of the plane as the full 3 x 3 matrix of the column-vector
// convention, (x', y', w') = M (x, y, 1), for points that quads and outlines hand to it; an
// affine transform leaves w' at 1, a perspective one divides by it.
#include "outside/2d/O2DDblPoint.h"
#include "outside/2d/O2DLt.h"

class O2DMatrix3x3 {
public:
    // The identity.
    O2DMatrix3x3() = default;
    explicit O2DMatrix3x3(const O2DLtBase& transform);

    double Get(int row, int column) const { return m_m[row][column]; }
    void Set(int row, int column, double value) { m_m[row][column] = value; }
    // The point through the matrix; a point that maps to infinity stays where it is.
    O2DDblPoint Apply(const O2DDblPoint& point) const;
    // The point through the matrix as Apply gives it: the mesh and the fills' name for it.
    O2DDblPoint LinearMult(const O2DDblPoint& point) const { return Apply(point); }
    // The point through the top two rows alone, as the affine part of the matrix moves it.
    O2DDblPoint ApplyAffine(const O2DDblPoint& point) const;
    // This matrix applied first, then next.
    O2DMatrix3x3 Then(const O2DMatrix3x3& next) const;
    // False, with inverse left as it was, when a pivot is no larger than tolerance.
    bool Inverse(O2DMatrix3x3& inverse, double tolerance) const;
    // True when the matrix only scales and translates, every other entry within tolerance of
    // the identity's.
    bool IsScaleAndTranslate(double tolerance) const;
    bool IsIdentity(double tolerance) const;

    static O2DMatrix3x3 Scale(double sx, double sy);
    static O2DMatrix3x3 Translate(double dx, double dy);

private:
    double m_m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};
