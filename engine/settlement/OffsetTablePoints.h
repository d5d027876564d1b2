// Private to the settlement analysis: what the offset tables of the load-transfer curves share about their points.
#pragma once

#include "framework/Table.h"

#include <cmath>
#include <cstddef>
#include <optional>

namespace Varnek::Settlement {

// A force this close to zero is a table's zero-force point (N).
inline constexpr double kZeroForce = 1e-10;

// Points go in as single precision in x order; a point that is not finite never enters a table.
inline void AddFinitePoint(Tarko::Data::CTable& table, double x, double y)
{
    if (std::isfinite(x) && std::isfinite(y))
        table.AddPoint(Tarko::Data::CTable::Point{static_cast<float>(x), static_cast<float>(y)});
}

// The index of a table's zero-force point: the first point at zero force (within kZeroForce) that
// the table rises through, its force below or at zero before it and above it after (a table's
// first point counts as below, its last as above). A curve that softens to a residual of zero
// force, or a path that falls to zero beyond a peak, meets zero force on a falling or flat
// stretch too, which is no zero-force point of the curve. The point count when there is none.
inline int ZeroForceIndex(const Tarko::Data::CTable& table)
{
    const auto& points = table.m_Points;
    const std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!(std::fabs(points[i].y) < kZeroForce))
            continue;
        const bool fromBelow = i == 0 || points[i - 1].y < points[i].y;
        const bool upwards = i + 1 == count || points[i + 1].y > points[i].y;
        if (fromBelow && upwards)
            return static_cast<int>(i);
    }
    return static_cast<int>(count);
}

// The displacement (m) at which a table's force rises through zero: where a segment from a force
// at or below zero to a greater one at or above zero meets zero force. A force that meets zero on
// a falling or flat stretch only (beyond a peak, or a residual of zero) is no zero-force point of
// the curve. Nothing when the force rises through zero nowhere, or at more than one displacement.
inline std::optional<double> RisingZeroForceDisplacement(const Tarko::Data::CTable& table)
{
    const auto& points = table.m_Points;
    std::optional<double> found;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const double y0 = points[i].y;
        const double y1 = points[i + 1].y;
        if (!(y0 <= 0.0 && y1 >= 0.0 && y1 > y0))
            continue;
        const double x0 = points[i].x;
        const double x1 = points[i + 1].x;
        // A segment that ends at zero and the one that rises on from there meet it at one point.
        const double x = y0 == 0.0 ? x0 : y1 == 0.0 ? x1 : x0 - y0 * (x1 - x0) / (y1 - y0);
        if (found && *found != x)
            return std::nullopt;
        found = x;
    }
    return found;
}

} // namespace Varnek::Settlement
