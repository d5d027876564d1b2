// Tests of the tridiagonal factorisation: solutions against a dense solve, and the systems it refuses.
#include "engine/design/TridiagonalLU.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <limits>

namespace {

using Varnek::CTridiagonalLU;

// Gives the reference matrix for a banded system. Both bands are indexed by row: lower(i) sits
// left of the diagonal in row i and upper(i) right of it. So lower(0) and upper(n - 1) have no
// place in the matrix and are skipped, which is why the test below can put NaN there.
Eigen::MatrixXd Dense(const Eigen::VectorXd& lower, const Eigen::VectorXd& diagonal, const Eigen::VectorXd& upper)
{
    const Eigen::Index n = diagonal.size();
    Eigen::MatrixXd A = Eigen::MatrixXd::Zero(n, n);
    for (Eigen::Index i = 0; i < n; ++i) {
        A(i, i) = diagonal(i);
        if (i > 0)
            A(i, i - 1) = lower(i);
        if (i + 1 < n)
            A(i, i + 1) = upper(i);
    }
    return A;
}

// A pile of n - 1 elements of stiffness k_i on springs s_i: the load-transfer system.
void PileOnSprings(int n, double spring, Eigen::VectorXd& lower, Eigen::VectorXd& diagonal, Eigen::VectorXd& upper)
{
    lower = Eigen::VectorXd::Zero(n);
    upper = Eigen::VectorXd::Zero(n);
    diagonal = Eigen::VectorXd::Constant(n, spring);
    // Element i joins nodes i and i + 1, so its stiffness goes on both diagonal terms and,
    // negated, on the two terms coupling them. Each row then sums to the spring value. For n = 2
    // and a spring of 3e6, both diagonal terms are 1.003e9 and both couplings -1e9. For n of 0 or
    // 1 nothing is added.
    for (int i = 0; i + 1 < n; ++i) {
        const double k = 1e9 * (1.0 + 0.37 * i);
        diagonal(i) += k;
        diagonal(i + 1) += k;
        upper(i) -= k;
        lower(i + 1) -= k;
    }
}

TEST(TridiagonalLUTest, SolvesAsTheDenseSystemDoes)
{
    for (const int n : {1, 2, 7, 200}) {
        SCOPED_TRACE(n);
        Eigen::VectorXd lower, diagonal, upper;
        PileOnSprings(n, 3e6, lower, diagonal, upper);
        // Values in the bands' unused ends are not read.
        lower(0) = std::numeric_limits<double>::quiet_NaN();
        upper(n - 1) = std::numeric_limits<double>::quiet_NaN();
        CTridiagonalLU lu;
        ASSERT_TRUE(lu.Factor(lower, diagonal, upper));
        EXPECT_EQ(lu.GetSize(), n);
        const Eigen::VectorXd rhs = Eigen::VectorXd::LinSpaced(n, -5e5, 7e5);
        const Eigen::VectorXd expected = Dense(lower, diagonal, upper).fullPivLu().solve(rhs);
        const Eigen::VectorXd x = lu.Solve(rhs);
        // The bound is relative to the largest expected value, because the solutions are small
        // numbers under stiffnesses of 1e9 and more.
        EXPECT_LE((x - expected).cwiseAbs().maxCoeff(), 1e-9 * expected.cwiseAbs().maxCoeff());
        // The factorisation serves any number of right-hand sides.
        EXPECT_LE((Dense(lower, diagonal, upper) * lu.Solve(2.0 * rhs) - 2.0 * rhs).cwiseAbs().maxCoeff(),
                  1e-9 * 2.0 * 7e5);
    }
}

TEST(TridiagonalLUTest, RefusesSystemsWithoutAUsableSolution)
{
    struct Case
    {
        const char* note;
        int n;
        double spring;
        int bad; // index of a diagonal term made NaN, or -1
        bool shortBand;
    };
    // Without springs each row sums to zero, so shifting all nodes equally costs no force and the
    // matrix is singular.
    const Case cases[] = {{"a pile on no springs floats", 6, 0.0, -1, false},
                          {"a value that is not finite", 6, 3e6, 3, false},
                          {"bands of different lengths", 6, 3e6, -1, true},
                          {"no unknowns", 0, 3e6, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Eigen::VectorXd lower, diagonal, upper;
        PileOnSprings(c.n, c.spring, lower, diagonal, upper);
        if (c.bad >= 0)
            diagonal(c.bad) = std::numeric_limits<double>::quiet_NaN();
        // The entry cut off is upper(5), which holds no coupling, so the length alone is the
        // reason to refuse.
        if (c.shortBand)
            upper.conservativeResize(c.n - 1);
        CTridiagonalLU lu;
        EXPECT_FALSE(lu.Factor(lower, diagonal, upper));
        EXPECT_EQ(lu.GetSize(), 0);
    }
}

} // namespace
