// Varnek::kLevelTolerance: how close two levels of the model are to count as one level, and a level as the calculation levels hold it.
#pragma once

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

} // namespace Varnek
