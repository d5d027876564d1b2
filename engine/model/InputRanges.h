// Varnek::InputRanges: the ranges of the model's inputs that every writer holds them to (the windows, automation and the data check).
#pragma once

#include <limits>

class GeoPileCurve;

// One place for each range, so that a table, a page, a pane, an automation setter and the data check
// (for files written elsewhere) take and refuse the same values. Each bound is included.
namespace Varnek::InputRanges {

// Eurocode 7. The model factor divides every design resistance: EN 1997-1 uses it to make a
// resistance from ground tests more cautious, never less, so it is at least 1. The partial factors on
// negative skin friction multiply an unfavourable action, and the shaft-only factors of safety
// divide the shaft resistance: at least 1 each. 10 is beyond any factor the codes give.
inline constexpr double kMinEurocodeModelFactor = 1.0;
inline constexpr double kMaxEurocodeModelFactor = 10.0;
inline constexpr double kMinEurocodePartialFactor = 1.0;
inline constexpr double kMaxEurocodePartialFactor = 10.0;

// Working load and design resistance: a factor of safety or a resistance factor divides a
// resistance, so it is at least 1; a model factor may be below 1 but never 0 or less.
inline constexpr double kMinMethodFactor = 1.0;
inline constexpr double kMinMethodModelFactor = 0.1;
inline constexpr double kMaxMethodFactor = 10.0;

// A material's factor of a set divides the parameter it factors (qs, qb, Nc, Nq): the codes'
// partial factors on materials are at least 1, since a lesser one would raise the resistance.
inline constexpr double kMinMaterialFactor = 1.0;
inline constexpr double kMaxMaterialFactor = 10.0;

// The bulk unit weight as the windows take it, in the unit they show it in: above 0, since a
// weightless soil gives no overburden, and small enough to stay finite once stored.
inline constexpr double kMinShownUnitWeight = 1e-10;
inline constexpr double kMaxShownUnitWeight = 1e10;
// The same as stored (N/m3): above 0 and within a float, as the material keeps it.
inline bool IsUnitWeightValid(double unitWeight)
{
    return unitWeight > 0.0 && unitWeight <= std::numeric_limits<float>::max();
}

// The settlement run: the most load increments the data check admits (the run that repeats a run
// with ten times the increments never asks for more), and the most pile elements, so that a model
// read from a damaged file or never checked cannot size the run's matrices without bound.
inline constexpr int kMaxIncrements = 100000;
inline constexpr int kMaxElements = 1000;

// A point of a user t-z or tip-load curve: the displacement (z or z/D) 0 or more, and the share of
// the limiting value it mobilises (t/tmax, q/qmax) from 0 to 1, since no curve carries more than
// its limit.
inline constexpr double kMinCurveDisplacement = 0.0;
inline constexpr double kMinCurveRatio = 0.0;
inline constexpr double kMaxCurveRatio = 1.0;
// Whether every point of the curve is finite and within that range.
bool ArePointsInRange(const GeoPileCurve& curve);

} // namespace Varnek::InputRanges
