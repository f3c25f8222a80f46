/*
 * Builds, multiplies and inverts small dense matrices of doubles. Sizes that do not fit are
 * answered with an empty matrix or false instead of an exception, so callers must look at the
 * result. Inverse starts from Identity and applies each row step to a working copy and to the
 * result alike.
 */
#include "outside/kernel/Matrix.h"

#include <cmath>
#include <utility>

namespace Kernel {

// If either size is not positive both become 0, so empty matrices have one form and compare equal.
CMatrix::CMatrix(int rows, int columns)
    : m_rows(rows > 0 && columns > 0 ? rows : 0), m_columns(rows > 0 && columns > 0 ? columns : 0),
      m_values(static_cast<std::size_t>(m_rows) * m_columns, 0.0)
{
}

CMatrix CMatrix::Identity(int size)
{
    CMatrix identity(size, size);
    for (int i = 0; i < identity.m_rows; ++i)
        identity(i, i) = 1.0;
    return identity;
}

CMatrix CMatrix::operator*(const CMatrix& other) const
{
    if (m_columns != other.m_rows || m_rows == 0 || other.m_columns == 0)
        return CMatrix();
    CMatrix product(m_rows, other.m_columns);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < other.m_columns; ++c) {
            double sum = 0.0;
            for (int k = 0; k < m_columns; ++k)
                sum += (*this)(r, k) * other(k, c);
            product(r, c) = sum;
        }
    return product;
}

bool CMatrix::Inverse(CMatrix& inverse, double tolerance) const
{
    if (m_rows != m_columns || m_rows == 0)
        return false;
    const int n = m_rows;
    CMatrix work = *this;
    CMatrix result = Identity(n);
    for (int column = 0; column < n; ++column) {
        // Only rows from column down are searched, since those above already hold the pivots of
        // earlier columns.
        int pivot = column;
        for (int row = column + 1; row < n; ++row)
            if (std::abs(work(row, column)) > std::abs(work(pivot, column)))
                pivot = row;
        const double pivotValue = work(pivot, column);
        // A NaN pivot fails here too.
        if (!(std::abs(pivotValue) > tolerance))
            return false;
        if (pivot != column)
            for (int k = 0; k < n; ++k) {
                std::swap(work(pivot, k), work(column, k));
                std::swap(result(pivot, k), result(column, k));
            }
        for (int k = 0; k < n; ++k) {
            work(column, k) /= pivotValue;
            result(column, k) /= pivotValue;
        }
        for (int row = 0; row < n; ++row) {
            // Kept as a copy, since the loop below changes work(row, column) before it has
            // finished with the factor.
            const double factor = work(row, column);
            if (row == column || factor == 0.0)
                continue;
            for (int k = 0; k < n; ++k) {
                work(row, k) -= factor * work(column, k);
                result(row, k) -= factor * result(column, k);
            }
        }
    }
    // Written only now, so a failure leaves inverse untouched, and it may even be this matrix.
    inverse = std::move(result);
    return true;
}

} // namespace Kernel
