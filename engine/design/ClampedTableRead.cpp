// Varnek::ClampedTableValue: the clamped reading of a curve table, and its slope.
#include "engine/design/ClampedTableRead.h"

#include <algorithm>

namespace Varnek {

namespace {

using Points = std::vector<Tarko::Data::CTable::Point>;

// The first point beyond x of a table whose first x lies at or before x and whose last x beyond
// it; the point before it lies at or before x.
Points::const_iterator SegmentEnd(const Points& points, double x)
{
    return std::upper_bound(points.begin(), points.end(), x,
                            [](double value, const auto& point) { return value < point.x; });
}

} // namespace

double ClampedTableValue(const Tarko::Data::CTable& table, double x)
{
    const Points& points = table.m_Points;
    if (points.empty())
        return 0.0;
    if (x <= points.front().x)
        return points.front().y;
    if (x >= points.back().x)
        return points.back().y;
    const auto upper = SegmentEnd(points, x);
    const auto lower = upper - 1;
    const double x0 = lower->x;
    const double x1 = upper->x;
    const double y0 = lower->y;
    const double y1 = upper->y;
    return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
}

double ClampedTableSlope(const Tarko::Data::CTable& table, double x)
{
    const Points& points = table.m_Points;
    if (points.size() < 2 || x < points.front().x || x >= points.back().x)
        return 0.0;
    const auto upper = SegmentEnd(points, x);
    const auto lower = upper - 1;
    return (static_cast<double>(upper->y) - lower->y) / (static_cast<double>(upper->x) - lower->x);
}

} // namespace Varnek
