// Private to the settlement analysis: what the offset tables of the load-transfer curves share about their points.
#pragma once

#include "framework/Table.h"

#include <cmath>

namespace Varnek::Settlement {

// A force this close to zero is a table's zero-force point (N).
inline constexpr double kZeroForce = 1e-10;

// Points go in as single precision in x order; a point that is not finite never enters a table.
inline void AddFinitePoint(Tarko::Data::CTable& table, double x, double y)
{
    if (std::isfinite(x) && std::isfinite(y))
        table.AddPoint(Tarko::Data::CTable::Point{static_cast<float>(x), static_cast<float>(y)});
}

} // namespace Varnek::Settlement
