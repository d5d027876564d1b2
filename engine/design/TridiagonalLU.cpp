// Varnek::CTridiagonalLU: forward elimination once per system, then one sweep down and one up per right-hand side.
#include "engine/design/TridiagonalLU.h"

#include <cassert>
#include <cmath>
#include <limits>

namespace Varnek {

// Solves tridiagonal systems in two stages that share three stored bands. Factor clears them first
// and stores them again only after the last pivot passes, so a failure at any row leaves a size of
// 0. Solve reads those bands without changing them, so one Factor serves many right-hand sides.
bool CTridiagonalLU::Factor(const Eigen::VectorXd& lower, const Eigen::VectorXd& diagonal, const Eigen::VectorXd& upper)
{
    m_Lower.resize(0);
    m_Pivot.resize(0);
    m_UpperScaled.resize(0);
    const Eigen::Index n = diagonal.size();
    // The n == 0 test has to come before the bands are cut to n - 1 values below.
    if (lower.size() != n || upper.size() != n || n == 0)
        return false;
    if (!diagonal.allFinite() || !lower.tail(n - 1).allFinite() || !upper.head(n - 1).allFinite())
        return false;

    const double tolerance =
        static_cast<double>(n) * std::numeric_limits<double>::epsilon() * diagonal.cwiseAbs().maxCoeff();
    Eigen::VectorXd pivot(n), scaled(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        pivot(i) = i == 0 ? diagonal(0) : diagonal(i) - lower(i) * scaled(i - 1);
        // Written as a negated comparison so that a NaN pivot is refused too.
        if (!(std::fabs(pivot(i)) > tolerance))
            return false;
        scaled(i) = i + 1 < n ? upper(i) / pivot(i) : 0.0;
    }
    m_Lower = lower;
    m_Pivot = std::move(pivot);
    m_UpperScaled = std::move(scaled);
    return true;
}

Eigen::VectorXd CTridiagonalLU::Solve(const Eigen::VectorXd& rhs) const
{
    const Eigen::Index n = m_Pivot.size();
    assert(rhs.size() == n && "one right-hand side value per unknown");
    Eigen::VectorXd x(n);
    for (Eigen::Index i = 0; i < n; ++i)
        x(i) = (i == 0 ? rhs(0) : rhs(i) - m_Lower(i) * x(i - 1)) / m_Pivot(i);
    // The test decrements i before the body runs: with n = 3 the body sees 1, then 0.
    for (Eigen::Index i = n - 1; i-- > 0;)
        x(i) -= m_UpperScaled(i) * x(i + 1);
    return x;
}

} // namespace Varnek
