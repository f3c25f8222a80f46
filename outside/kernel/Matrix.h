#pragma once
// Kernel::CMatrix: a small dense matrix of doubles, the kernel library's linear algebra for
// transforms and the Newton steps of the mesh geometry.
#include <vector>

namespace Kernel {

class CMatrix {
public:
    CMatrix() = default;
    // rows x columns, all zero.
    CMatrix(int rows, int columns);
    static CMatrix Identity(int size);

    int GetRows() const { return m_rows; }
    int GetColumns() const { return m_columns; }
    double operator()(int row, int column) const { return m_values[Index(row, column)]; }
    double& operator()(int row, int column) { return m_values[Index(row, column)]; }

    // This times other; an empty matrix when the columns of this are not the rows of other.
    CMatrix operator*(const CMatrix& other) const;
    bool operator==(const CMatrix& other) const = default;

    // Gauss-Jordan elimination with the largest pivot of each column. False, with inverse left
    // as it was, when the matrix is not square or a pivot is no larger than tolerance.
    bool Inverse(CMatrix& inverse, double tolerance) const;

private:
    int Index(int row, int column) const { return row * m_columns + column; }

    int m_rows = 0;
    int m_columns = 0;
    std::vector<double> m_values;
};

} // namespace Kernel
