// Lagrange space curve.
#include "numeric/Lagrange.h"

namespace Tarko::Util {
int CLagrange::AddPoint(const Vec3<double>& p)
{
    // Provisional parameter, one past the last. It gives 0 and 1 for the first two points, and
    // PreCalculate overwrites it once there are three.
    const double u = m_Points.empty() ? 0.0 : m_Points.back()[0] + 1.0;
    m_Points.push_back({u, p.x, p.y, p.z});
    m_Calculated = false;
    return NumPoint();
}

Vec3<double> CLagrange::Function(double u)
{
    if (!m_Calculated)
        PreCalculate();

    Vec3<double> sum;
    for (std::size_t i = 0; i < m_Points.size(); ++i) {
        double basis = 1.0;
        for (std::size_t k = 0; k < m_Points.size(); ++k)
            if (k != i)
                basis *= u - m_Points[k][0];
        // The basis is now 1 at the point's own parameter and 0 at the others', so the curve
        // passes through each point.
        basis /= m_Denominators[i];
        sum.x += basis * m_Points[i][1];
        sum.y += basis * m_Points[i][2];
        sum.z += basis * m_Points[i][3];
    }
    return sum;
}

void CLagrange::PreCalculate()
{
    const std::size_t n = m_Points.size();
    // With one or two points the parameters are already 0 and 1.
    if (n > 2)
        for (std::size_t i = 0; i < n; ++i)
            m_Points[i][0] = static_cast<double>(i) / static_cast<double>(n - 1);

    // Needs the final parameters: three points at 0, 0.5 and 1 give 0.5, -0.25 and 0.5.
    m_Denominators.assign(n, 1.0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = 0; k < n; ++k)
            if (k != i)
                m_Denominators[i] *= m_Points[i][0] - m_Points[k][0];
    m_Calculated = true;
}
} // namespace Tarko::Util
