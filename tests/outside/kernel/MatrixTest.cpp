/*
 * Checks matrix inversion and multiplication on small hand-written matrices. Inverses are proved
 * by multiplying back to the identity, so no expected inverse has to be written out. Failure is
 * tested as carefully as success: Inverse must return false without touching its output, and a
 * product of unfitting sizes must come back empty.
 */
#include "outside/kernel/Matrix.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Reads the values row by row, so the list must hold at least rows * columns numbers.
Kernel::CMatrix From(int rows, int columns, std::initializer_list<double> values)
{
    Kernel::CMatrix m(rows, columns);
    auto it = values.begin();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            m(r, c) = *it++;
    return m;
}

// The size checks come first because the loop indexes both matrices with the bounds of one. A
// failed ASSERT leaves only this helper, and the calling test goes on to its next check.
void ExpectNear(const Kernel::CMatrix& actual, const Kernel::CMatrix& expected, const char* what)
{
    ASSERT_EQ(actual.GetRows(), expected.GetRows()) << what;
    ASSERT_EQ(actual.GetColumns(), expected.GetColumns()) << what;
    for (int r = 0; r < actual.GetRows(); ++r)
        for (int c = 0; c < actual.GetColumns(); ++c)
            EXPECT_NEAR(actual(r, c), expected(r, c), 1e-12) << what << " at " << r << "," << c;
}

TEST(MatrixTest, AnInverseTimesItsMatrixIsTheIdentity)
{
    const struct {
        const char* what;
        Kernel::CMatrix matrix;
    } cases[] = {
        {"2 x 2", From(2, 2, {4, 7, 2, 6})},
        // A zero first pivot needs a row swap.
        {"zero in the corner", From(3, 3, {0, 1, 0, 1, 0, 0, 5, -3, 1})},
        {"turn, scale and move", From(3, 3, {0, 2, 0, -2, 0, 0, 40, 10, 1})},
        {"dense 4 x 4", From(4, 4, {2, 1, 0, 3, 1, 3, 2, 0, 0, 1, 4, 1, 5, 0, 1, 2})},
    };
    for (const auto& c : cases) {
        Kernel::CMatrix inverse;
        ASSERT_TRUE(c.matrix.Inverse(inverse, 1e-10)) << c.what;
        // Multiplies from both sides, as a mix-up of rows and columns could pass one order and
        // fail the other.
        ExpectNear(inverse * c.matrix, Kernel::CMatrix::Identity(c.matrix.GetRows()), c.what);
        ExpectNear(c.matrix * inverse, Kernel::CMatrix::Identity(c.matrix.GetRows()), c.what);
    }
}

TEST(MatrixTest, WhatDoesNotInvertFailsAndLeavesTheResultAlone)
{
    const struct {
        const char* what;
        Kernel::CMatrix matrix;
        // A pivot no larger than this counts as zero. With 0.0 the matrix {1, 2, 2, 4} still
        // fails, since elimination leaves exactly 4 - 2 * 2 = 0.
        double tolerance;
    } cases[] = {
        {"singular", From(2, 2, {1, 2, 2, 4}), 0.0},
        {"pivot within the tolerance", From(2, 2, {1e-11, 0, 0, 1}), 1e-10},
        {"not square", From(2, 3, {1, 0, 0, 0, 1, 0}), 0.0},
        {"empty", Kernel::CMatrix(), 0.0},
        {"not a number", From(2, 2, {NAN, 0, 0, 1}), 0.0},
    };
    for (const auto& c : cases) {
        // A 1 x 1 matrix holding 42 resembles no result of these cases, so any write to the output
        // would show. NaN needs its own case because it compares false with every tolerance.
        Kernel::CMatrix untouched = From(1, 1, {42});
        EXPECT_FALSE(c.matrix.Inverse(untouched, c.tolerance)) << c.what;
        EXPECT_EQ(untouched, From(1, 1, {42})) << c.what;
    }
}

TEST(MatrixTest, ProductsOfSizesThatDoNotFitAreEmpty)
{
    // A row times a column gives one number: 4 + 10 + 18 = 32.
    const Kernel::CMatrix product = From(1, 3, {1, 2, 3}) * From(3, 1, {4, 5, 6});
    ASSERT_EQ(product.GetRows(), 1);
    EXPECT_EQ(product(0, 0), 32.0);
    // Three columns do not meet one row, so the product has no rows. A negative size also gives an
    // empty matrix.
    EXPECT_EQ((From(1, 3, {1, 2, 3}) * From(1, 3, {1, 2, 3})).GetRows(), 0);
    EXPECT_EQ(Kernel::CMatrix(-1, 3).GetRows(), 0);
}

} // namespace
