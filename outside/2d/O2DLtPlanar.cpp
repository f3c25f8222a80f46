/*
 * Keeps an affine transform in a kernel matrix and exchanges it with the other kinds through their
 * six coefficients. Appending and inverting are matrix operations, and Invert is the single place
 * that decides whether an inverse exists. IsInvertible and GetInverse both rely on it.
 */
#include "outside/2d/O2DLtPlanar.h"

#include <cmath>
#include <utility>

O2DLtPlanar::O2DLtPlanar() : m_matrix(Kernel::CMatrix::Identity(3)) {}

O2DLtPlanar::O2DLtPlanar(const O2DLtBase& other) : m_matrix(MatrixOf(other)) {}

Kernel::CMatrix O2DLtPlanar::MatrixOf(const O2DLtBase& transform)
{
    Kernel::CMatrix matrix = Kernel::CMatrix::Identity(3);
    // The indices are swapped against the coefficient names: M21 goes to row 0, column 1, because
    // points are row vectors.
    matrix(0, 0) = transform.GetM11();
    matrix(0, 1) = transform.GetM21();
    matrix(1, 0) = transform.GetM12();
    matrix(1, 1) = transform.GetM22();
    matrix(2, 0) = transform.GetM13();
    matrix(2, 1) = transform.GetM23();
    return matrix;
}

O2DLtPlanar& O2DLtPlanar::operator+=(const O2DLtBase& next)
{
    // Row vectors: applying this, then next, is this matrix times next's.
    m_matrix = m_matrix * MatrixOf(next);
    return *this;
}

bool O2DLtPlanar::operator==(const O2DLtPlanar& other) const
{
    return GetM11() == other.GetM11() && GetM12() == other.GetM12() && GetM13() == other.GetM13()
        && GetM21() == other.GetM21() && GetM22() == other.GetM22() && GetM23() == other.GetM23();
}

bool O2DLtPlanar::Invert(O2DLtPlanar& inverse) const
{
    Kernel::CMatrix inverted;
    if (!m_matrix.Inverse(inverted, 0.0))
        return false;
    // Dividing by a tiny pivot can overflow, so a non-finite entry also counts as having no
    // inverse.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            if (!std::isfinite(inverted(r, c)))
                return false;
    // Pivoting may leave rounding noise in the last column, which an affine map holds fixed.
    inverted(0, 2) = 0.0;
    inverted(1, 2) = 0.0;
    inverted(2, 2) = 1.0;
    // The output is written only on success.
    inverse.m_matrix = std::move(inverted);
    return true;
}

bool O2DLtPlanar::IsInvertible() const
{
    // Asking here first tells a real identity inverse from GetInverse's fallback.
    O2DLtPlanar inverse;
    return Invert(inverse);
}

O2DLtPlanar O2DLtPlanar::GetInverse() const
{
    O2DLtPlanar inverse;
    if (!Invert(inverse))
        inverse.SetToIdentity();
    return inverse;
}

void O2DLtPlanar::SetToIdentity()
{
    m_matrix = Kernel::CMatrix::Identity(3);
}
