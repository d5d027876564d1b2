// Varnek::CTridiagonalLU: the factorisation and solution of a tridiagonal system by elimination without row exchanges.
#pragma once

#include <Eigen/Core>

namespace Varnek {

// A system whose row i (0-based) holds lower(i) in column i - 1, diagonal(i) in column i and
// upper(i) in column i + 1 (lower(0) and upper(n - 1) are not read). The elimination exchanges no
// rows, so it suits the diagonally dominant systems of a pile on springs, whose work per solve
// grows with n rather than n^2 (a dense inverse) or n^3 (a dense factorisation).
class CTridiagonalLU
{
public:
    // False, keeping nothing usable, when the three bands differ in length, a value is not finite
    // or a pivot vanishes to within n x machine epsilon of the largest diagonal term (the system is
    // singular as far as a double can tell).
    bool Factor(const Eigen::VectorXd& lower, const Eigen::VectorXd& diagonal, const Eigen::VectorXd& upper);

    // The solution x of A x = rhs after a successful Factor; rhs holds GetSize() values.
    Eigen::VectorXd Solve(const Eigen::VectorXd& rhs) const;

    // The number of unknowns of the last successful factorisation (0 before, or after a failure).
    int GetSize() const { return static_cast<int>(m_Pivot.size()); }

private:
    Eigen::VectorXd m_Lower;       // the system's lower band
    Eigen::VectorXd m_Pivot;       // the diagonal after elimination
    Eigen::VectorXd m_UpperScaled; // upper(i) / pivot(i)
};

} // namespace Varnek
