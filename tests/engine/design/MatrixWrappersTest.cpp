// Tests of the 1-based vector and matrix wrappers: storage, resizing, moves, arithmetic, blocks and the inverse.
#include "engine/design/MatrixWrappers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

namespace {

using Tarko::Matrix::CMatrix;
using Tarko::Matrix::CVector;

CVector VectorOf(std::initializer_list<double> values)
{
    // The size has to be set first, because element access does not grow the vector. The cast is
    // needed as the list gives an unsigned size and the wrapper counts in int.
    CVector v(static_cast<int>(values.size()));
    int k = 1;
    for (const double x : values)
        v(k++) = x;
    return v;
}

// Copying into a standard vector lets one EXPECT_EQ compare length and elements together and print
// both sides on failure.
std::vector<double> ValuesOf(const CVector& v)
{
    std::vector<double> values;
    for (int k = 1; k <= v.GetSize(); ++k)
        values.push_back(v.GetAt(k));
    return values;
}

// A matrix from its rows.
CMatrix<1> MatrixOf(std::initializer_list<std::initializer_list<double>> rows)
{
    CMatrix<1> m;
    // The width comes from the first row, so the list needs at least one row, and the rows must be
    // equally long: a longer one would run past the last column, a shorter one would leave
    // elements unset.
    m.Resize(static_cast<int>(rows.size()), static_cast<int>(rows.begin()->size()));
    int r = 1;
    for (const auto& row : rows) {
        int c = 1;
        // Elements are placed through their row and column numbers, so the helper does not depend
        // on the storage order that a later test checks.
        for (const double x : row)
            m(r, c++) = x;
        ++r;
    }
    return m;
}

TEST(MatrixWrappersTest, VectorElementsAreNumberedFromOne)
{
    const CVector v = VectorOf({1.5, -2.0, 7.25});
    ASSERT_EQ(v.GetSize(), 3);
    // Eigen counts from 0, so its element 0 is the wrapper's element 1 and its element 2 the
    // wrapper's 3.
    EXPECT_EQ(v.GetEigen()(0), 1.5);
    EXPECT_EQ(v.GetEigen()(2), 7.25);
    EXPECT_EQ(v.GetAt(2), -2.0);
}

TEST(MatrixWrappersTest, VectorResizeToTheSameSizeKeepsValuesAndAnotherSizeChangesTheCount)
{
    CVector v = VectorOf({1.0, 2.0, 3.0, 4.0, 5.0});
    v.Resize(5);
    EXPECT_EQ(ValuesOf(v), (std::vector<double>{1.0, 2.0, 3.0, 4.0, 5.0}));
    // Only the count is checked after a change of size. The test fills the vector before reading
    // it, so it relies on no particular contents after such a resize.
    v.Resize(6);
    EXPECT_EQ(v.GetSize(), 6);
    v.Fill(0.25);
    EXPECT_EQ(ValuesOf(v), std::vector<double>(6, 0.25));
}

TEST(MatrixWrappersTest, CopiesAreDeepAndMoveAssignmentExchangesStorage)
{
    CVector five = VectorOf({1.0, 2.0, 3.0, 4.0, 5.0});
    CVector copy = five;
    copy(1) = 100.0;
    EXPECT_EQ(five.GetAt(1), 1.0);

    CVector three = VectorOf({7.0, 8.0, 9.0});
    five = std::move(three);
    EXPECT_EQ(ValuesOf(five), (std::vector<double>{7.0, 8.0, 9.0}));
    // The moved-from vector holds what the target held before.
    EXPECT_EQ(ValuesOf(three), (std::vector<double>{1.0, 2.0, 3.0, 4.0, 5.0})); // NOLINT(bugprone-use-after-move)

    CVector target = VectorOf({1.0, 2.0, 3.0, 4.0, 5.0});
    // The same assignment from a temporary: the target has to take the new length, 3, along with
    // the values.
    target = VectorOf({0.5, 0.25, 0.125});
    EXPECT_EQ(ValuesOf(target), (std::vector<double>{0.5, 0.25, 0.125}));
}

TEST(MatrixWrappersTest, VectorSumsAndDifferences)
{
    const CVector a = VectorOf({1.0, 2.0, 3.0});
    const CVector b = VectorOf({0.5, -4.0, 10.0});
    // Exact comparison is sound here because these operands and results are all exact in binary
    // floating point.
    EXPECT_EQ(ValuesOf(a + b), (std::vector<double>{1.5, -2.0, 13.0}));
    EXPECT_EQ(ValuesOf(a - b), (std::vector<double>{0.5, 6.0, -7.0}));
    CVector c = a;
    // Added twice to show that the sum builds up in place: 1 + 0.5 + 0.5 = 2, 2 - 4 - 4 = -6 and 3
    // + 10 + 10 = 23.
    c += b;
    c += b;
    EXPECT_EQ(ValuesOf(c), (std::vector<double>{2.0, -6.0, 23.0}));
}

TEST(MatrixWrappersTest, MatrixIsStoredColumnByColumn)
{
    const CMatrix<1> m = MatrixOf({{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}});
    ASSERT_EQ(m.GetRows(), 2);
    ASSERT_EQ(m.GetColumns(), 3);
    // Element (r, c) at (c - 1) x rows + (r - 1).
    const double* stored = m.GetEigen().data();
    // Row 1, column 3 of a matrix with two rows is at offset 4, and row 2, column 2 at offset 3.
    // Stored row by row, these offsets would hold 5 and 4 instead.
    EXPECT_EQ(stored[(3 - 1) * 2 + (1 - 1)], 3.0);
    EXPECT_EQ(stored[(2 - 1) * 2 + (2 - 1)], 5.0);
    EXPECT_EQ(m(2, 3), 6.0);
}

TEST(MatrixWrappersTest, MatrixResizeKeepsStoredValuesWhenTheCountIsUnchanged)
{
    CMatrix<1> m = MatrixOf({{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}}); // stored 1 4 2 5 3 6
    // The six stored values stay where they are and are only cut into new columns: 1 4 2 and 5 3
    // 6. Element (3, 1) is therefore 2, and (1, 2) changes from 2 to 5. A resize with an equal
    // count is not a transpose.
    m.Resize(3, 2);
    ASSERT_EQ(m.GetRows(), 3);
    ASSERT_EQ(m.GetColumns(), 2);
    EXPECT_EQ(m(1, 1), 1.0);
    EXPECT_EQ(m(2, 1), 4.0);
    EXPECT_EQ(m(3, 1), 2.0);
    EXPECT_EQ(m(1, 2), 5.0);
    EXPECT_EQ(m(3, 2), 6.0);
    // Sixteen elements instead of six, so only the new shape is checked and no values are expected
    // to remain.
    m.Resize(4, 4);
    EXPECT_EQ(m.GetRows(), 4);
    EXPECT_EQ(m.GetColumns(), 4);
}

TEST(MatrixWrappersTest, MatrixSumsDifferencesAndDeepCopies)
{
    const CMatrix<1> a = MatrixOf({{1.0, 2.0}, {3.0, 4.0}});
    const CMatrix<1> b = MatrixOf({{10.0, -1.0}, {0.5, 2.0}});
    const CMatrix<1> sum = a + b;
    const CMatrix<1> difference = a - b;
    EXPECT_EQ(sum(1, 1), 11.0);
    EXPECT_EQ(sum(2, 1), 3.5);
    EXPECT_EQ(difference(1, 2), 3.0);
    EXPECT_EQ(difference(2, 2), 2.0);

    CMatrix<1> copy = a;
    copy(1, 1) = -9.0;
    EXPECT_EQ(a(1, 1), 1.0);
}

TEST(MatrixWrappersTest, ProductsWithAVector)
{
    // One row: the dot product 1 x 4 + 2 x 5 + 3 x 6 = 32.
    const CVector v = VectorOf({4.0, 5.0, 6.0});
    const CVector dot = MatrixOf({{1.0, 2.0, 3.0}}) * v;
    // The product with a single row is still a vector, of length 1, and not a plain number.
    ASSERT_EQ(dot.GetSize(), 1);
    EXPECT_EQ(dot.GetAt(1), 32.0);

    // Three rows: (1 x 4 + 2 x 5 + 3 x 6, 0, -4 + 6) = (32, 0, 2).
    const CVector product = MatrixOf({{1.0, 2.0, 3.0}, {0.0, 0.0, 0.0}, {-1.0, 0.0, 1.0}}) * v;
    EXPECT_EQ(ValuesOf(product), (std::vector<double>{32.0, 0.0, 2.0}));
}

TEST(MatrixWrappersTest, SubMatrixIsTheBlockStartingAtTheGivenElement)
{
    const CMatrix<1> m = MatrixOf({{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}, {7.0, 8.0, 9.0}});
    const CMatrix<1> block = m.SubMatrix(2, 2, 2, 2);
    ASSERT_EQ(block.GetRows(), 2);
    ASSERT_EQ(block.GetColumns(), 2);
    EXPECT_EQ(block(1, 1), 5.0);
    EXPECT_EQ(block(1, 2), 6.0);
    EXPECT_EQ(block(2, 1), 8.0);
    EXPECT_EQ(block(2, 2), 9.0);

    // The arguments are the first row, the first column, then the number of rows and of columns.
    // This block is not square and starts off the diagonal, so it would show a mix-up that the
    // call with four equal arguments cannot.
    const CMatrix<1> corner = m.SubMatrix(1, 2, 1, 2);
    EXPECT_EQ(corner(1, 1), 2.0);
    EXPECT_EQ(corner(1, 2), 3.0);
}

TEST(MatrixWrappersTest, InverseOfAWellConditionedMatrixTimesTheMatrixIsTheIdentity)
{
    // Diagonally dominant, so well conditioned.
    const CMatrix<1> m =
        MatrixOf({{10.0, 1.0, 2.0, -1.0}, {1.0, 12.0, -3.0, 2.0}, {2.0, -3.0, 15.0, 1.0}, {-1.0, 2.0, 1.0, 9.0}});
    CMatrix<1> inverse;
    ASSERT_TRUE(m.Inverse(inverse));
    // Multiplied out in Eigen directly, so the check does not rest on the wrapper's own
    // arithmetic. The largest deviation from the identity, in absolute value, must stay within the
    // tolerance.
    const Eigen::MatrixXd identity = inverse.GetEigen() * m.GetEigen();
    EXPECT_LE((identity - Eigen::MatrixXd::Identity(4, 4)).cwiseAbs().maxCoeff(), 1e-12);

    // A 2 x 2 by its closed form: [[4, 7], [2, 6]]^-1 = [[0.6, -0.7], [-0.2, 0.4]].
    CMatrix<1> small;
    // The determinant is 4 x 6 - 7 x 2 = 10, giving 6/10, -7/10, -2/10 and 4/10. These have no
    // exact binary form, hence the small tolerance.
    ASSERT_TRUE(MatrixOf({{4.0, 7.0}, {2.0, 6.0}}).Inverse(small));
    EXPECT_NEAR(small(1, 1), 0.6, 1e-15);
    EXPECT_NEAR(small(1, 2), -0.7, 1e-15);
    EXPECT_NEAR(small(2, 1), -0.2, 1e-15);
    EXPECT_NEAR(small(2, 2), 0.4, 1e-15);
}

TEST(MatrixWrappersTest, InverseReportsASingularOrNonFiniteMatrix)
{
    // Comparisons with NaN are false, so a search for the largest pivot can pass over a NaN or get
    // stuck on one. The cases below therefore put it both at the first element and at a later one.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* note;
        CMatrix<1> matrix;
    };
    const Case cases[] = {
        {"second row twice the first", MatrixOf({{1.0, 2.0, 3.0}, {2.0, 4.0, 6.0}, {0.0, 1.0, 5.0}})},
        {"all zeros", MatrixOf({{0.0, 0.0}, {0.0, 0.0}})},
        {"a NaN element", MatrixOf({{1.0, 0.0}, {0.0, nan}})},
        {"a NaN where the pivot search starts", MatrixOf({{nan, 1.0, 0.0}, {1.0, 2.0, 0.0}, {0.0, 0.0, 3.0}})},
        {"an infinite element", MatrixOf({{1.0, 0.0}, {0.0, std::numeric_limits<double>::infinity()}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        CMatrix<1> inverse;
        EXPECT_FALSE(c.matrix.Inverse(inverse));
        // The output takes the row count of the input even when the inverse is refused.
        EXPECT_EQ(inverse.GetRows(), c.matrix.GetRows());
    }
}

#ifndef NDEBUG
// The checks are assertions, which NDEBUG removes, so this test is built only without it.
// EXPECT_DEATH runs each statement in a child process and matches the text against its error
// output; the objects here stay unchanged.
TEST(MatrixWrappersDeathTest, DebugBuildsAssertIndicesAndSizes)
{
    CVector v(3);
    v.Fill(0.0);
    // Index 0 is just below the valid range 1 to 3, and index 4 on the next line just above it.
    EXPECT_DEATH(v(0) = 1.0, "vector index");
    EXPECT_DEATH((void)v.GetAt(4), "vector index");
    EXPECT_DEATH((void)(v + CVector(2)), "one size");
    CMatrix<1> m;
    m.Resize(2, 2);
    // In a 2 x 2 matrix (3, 1) would fall on offset 2, still inside the four stored values. The
    // row has to be checked by itself, since a check of the offset would let it through.
    EXPECT_DEATH(m(3, 1) = 1.0, "matrix index");
    EXPECT_DEATH((void)(m * v), "as long as the matrix is wide");
    // Two rows from row 2 would reach row 3 of a matrix that has two.
    EXPECT_DEATH((void)m.SubMatrix(2, 2, 2, 2), "block within");
}
#endif

} // namespace
