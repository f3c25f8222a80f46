#pragma once
// O2DLtPlanar: an affine transform held as the 3 x 3 matrix of the row-vector convention, so
// that (x, y, 1) times the matrix is the mapped point: rows (M11, M21, 0), (M12, M22, 0),
// (M13, M23, 1). Draw objects keep their placement in it.
#include "outside/2d/O2DLt.h"
#include "outside/kernel/Matrix.h"

class O2DLtPlanar : public O2DLtBase {
public:
    // The identity.
    O2DLtPlanar();
    explicit O2DLtPlanar(const O2DLtBase& other);
    O2DLtPlanar(const O2DLtPlanar& other) = default;
    O2DLtPlanar& operator=(const O2DLtPlanar& other) = default;

    double GetM11() const override { return m_matrix(0, 0); }
    double GetM12() const override { return m_matrix(1, 0); }
    double GetM13() const override { return m_matrix(2, 0); }
    double GetM21() const override { return m_matrix(0, 1); }
    double GetM22() const override { return m_matrix(1, 1); }
    double GetM23() const override { return m_matrix(2, 1); }

    // Appends a transform: the result applies this one first, then next.
    O2DLtPlanar& operator+=(const O2DLtBase& next);
    bool operator==(const O2DLtPlanar& other) const;
    bool operator!=(const O2DLtPlanar& other) const { return !(*this == other); }

    bool IsInvertible() const;
    // The transform that undoes this one; the identity when there is none.
    O2DLtPlanar GetInverse() const;
    // The scale and turn (hundredths of a degree) the transform is made of.
    O2DLtScale GetScale() const { return O2DLtGeneral(*this).GetScale(); }
    int GetRotation() const { return O2DLtGeneral(*this).GetRotation(); }
    const Kernel::CMatrix& GetMatrix() const { return m_matrix; }
    void SetToIdentity();

private:
    static Kernel::CMatrix MatrixOf(const O2DLtBase& transform);
    bool Invert(O2DLtPlanar& inverse) const;

    Kernel::CMatrix m_matrix;
};
