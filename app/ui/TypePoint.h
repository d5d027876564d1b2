// The typographic point, in which fonts are sized on screen and on paper alike.
#pragma once

namespace Davo {

inline constexpr double kPointsPerInch = 72.0; // a point is 1/72 inch

} // namespace Davo
