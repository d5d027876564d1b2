// Space curve through a sequence of points by Lagrange polynomial interpolation over a parameter from 0 at the
// first point to 1 at the last, the points evenly spaced in the parameter.
#pragma once

#include "numeric/VecTens.h"

#include <array>
#include <vector>

namespace Tarko::Util {
class CLagrange
{
public:
    CLagrange() = default;
    CLagrange(const CLagrange&) = default;
    CLagrange& operator=(const CLagrange&) = default;
    ~CLagrange() = default;

    // Appends the point (its w is not stored); returns the new number of points.
    int AddPoint(const Vec3<double>& p);
    int NumPoint() const { return static_cast<int>(m_Points.size()); }
    // The curve point at parameter u (w 0); outside [0, 1] the polynomial extrapolates. No points give zero.
    // Not const: the first call after a change prepares the basis denominators.
    Vec3<double> Function(double u);

protected:
    // Spreads the parameters evenly over [0, 1] and forms the denominators of the Lagrange basis.
    void PreCalculate();

private:
    bool m_Calculated = false;
    // Per point: parameter u, then x, y, z.
    std::vector<std::array<double, 4>> m_Points;
    // Per point i: the product of (u_i - u_k) over all other points k.
    std::vector<double> m_Denominators;
};
} // namespace Tarko::Util
