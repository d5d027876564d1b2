// Varnek::ClampedTableValue: the clamped reading of a curve table.
#include "engine/design/ClampedTableRead.h"

#include <algorithm>

namespace Varnek {

double ClampedTableValue(const Tarko::Data::CTable& table, double x)
{
    const std::vector<Tarko::Data::CTable::Point>& points = table.m_Points;
    if (points.empty())
        return 0.0;
    if (x <= points.front().x)
        return points.front().y;
    if (x >= points.back().x)
        return points.back().y;
    // The first point beyond x; the one before it lies at or before x.
    const auto upper = std::upper_bound(points.begin(), points.end(), x,
                                        [](double value, const auto& point) { return value < point.x; });
    const auto lower = upper - 1;
    const double x0 = lower->x;
    const double x1 = upper->x;
    const double y0 = lower->y;
    const double y1 = upper->y;
    return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
}

} // namespace Varnek
