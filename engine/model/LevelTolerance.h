// Varnek::kLevelTolerance and LevelTolerance: how close two levels of the model are to count as one level, also where single precision rounds one of them; and a level as the calculation levels hold it.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>

namespace Varnek {

// m: levels (or depths) closer than this are one level; a result or load this close to a pile end
// lies at it.
inline constexpr double kLevelTolerance = 1e-6;

// m: a surcharge this close to the bottom of a calculation interval lies at it, and loads the
// interval below, not that one.
inline constexpr double kSurchargeLevelTolerance = 0.001;

// A level as the soil's levels are kept: in single precision, as a layer's top and the capacity
// analysis's calculation levels are. The level the analysis makes for a surcharge or a stress
// increment is the float nearest to the level entered, which may lie a little above or below it (7.1
// m is kept as 7.0999999 m), so a level entered is compared with them in that precision too.
inline double CalculationLevel(double level) { return static_cast<float>(level); }

// m: how close a level entered must lie to a level kept in single precision, or made from such
// levels, to lie at it. `kept` are those levels: the ground (a layer's top), the pile head made from
// it and the pile top position, a toe made from the head and a length. Each is rounded once to single
// precision, by up to half a unit in its last place: the ground of 100.1 m is kept 1.5e-6 m lower,
// 42.9 m 1.5e-6 m higher, more than kLevelTolerance. So the tolerance is kLevelTolerance widened by
// four units in the last place at the size of the largest of them (4.8e-5 m at 100 m, 4.8e-6 m at
// 10 m), which holds every such rounding whichever way it went and lies far below any distance
// between two levels an engineer means as two.
inline double LevelTolerance(std::initializer_list<double> kept)
{
    double size = 0.0;
    for (const double level : kept)
        size = std::max(size, std::fabs(level));
    return kLevelTolerance + 4.0 * FLT_EPSILON * size;
}

} // namespace Varnek
