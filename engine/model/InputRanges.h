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
// The same as stored: IsUnitWeightValid, below.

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

// ---- Single values of the model a client, a table or a pane enters, and the data check holds ----
// Each range is stated as the model stores the value (N, m, Pa, N/m3; angles in degrees). A value
// that a table takes without a unit (a ratio, an angle, a coefficient) has that table's range; a value
// taken in a shown unit has the table's bound read in the stored unit; where no table or pane bounds
// a value, the range is a physical one: finite and within a float (the model keeps most values as
// floats), Poisson's ratio from 0 to 0.5, moduli, unit weights and dimensions above 0.
struct CValueRange
{
    double m_dMin;
    double m_dMax;
    bool m_bAboveMin = false; // the minimum itself is refused (a size, a modulus, a unit weight)

    constexpr bool Holds(double value) const
    {
        return (m_bAboveMin ? value > m_dMin : value >= m_dMin) && value <= m_dMax;
    }
};

inline constexpr double kLargestStored = std::numeric_limits<float>::max();

// The pile: cross-section dimensions and the depths of a section's steps (m), Young's moduli (Pa).
inline constexpr CValueRange kSectionDimension{0.0, kLargestStored, true};
inline constexpr CValueRange kStepDepth{0.0, kLargestStored};
inline constexpr CValueRange kModulus{0.0, kLargestStored, true};
// The pile lengths as the length page takes them (m): a length, the step between lengths, the
// level of the pile top.
inline constexpr CValueRange kPileLength{0.001, 1e6};
inline constexpr CValueRange kLengthIncrement{1e-10, 1000.0};
// The number of equal steps a range of lengths is divided into, as the length page takes it.
inline constexpr CValueRange kLengthSteps{1.0, 1e7};
inline constexpr CValueRange kPileTopPosition{-1e6, 1e6};
// Levels (m), loads (N), prescribed displacements (m) and pore pressures (Pa) as the layer, water and
// load tables and the settlement pane take them.
inline constexpr CValueRange kLevel{-1e10, 1e10};
inline constexpr CValueRange kLoad{-1e10, 1e10};
inline constexpr CValueRange kDisplacement{-1e10, 1e10};
inline constexpr CValueRange kPorePressure{-1e10, 1e10};
// The elastic continuum's soil: the physical range of Poisson's ratio.
inline constexpr CValueRange kPoissonRatio{0.0, 0.5};
// Unit weights of soil and groundwater (N/m3): above 0 and within a float, as the material keeps it.
inline constexpr CValueRange kUnitWeight{0.0, kLargestStored, true};
inline bool IsUnitWeightValid(double unitWeight) { return kUnitWeight.Holds(unitWeight); }
// Undrained materials (the table's columns): cu (Pa), alpha, Nc, qs and qb (Pa), the limiting values (Pa).
inline constexpr CValueRange kUndrainedShearStrength{0.0, 1e10};
inline constexpr CValueRange kAlpha{0.0, 10.0};
inline constexpr CValueRange kNc{0.0, 100.0};
inline constexpr CValueRange kUndrainedUserResistance{0.0, 3.4e10};
inline constexpr CValueRange kLimitingValue{0.0, 1e10};
// Drained materials (the table's columns): beta, delta (degrees), K, Nq, Id, qs and qb (Pa), Ed (Pa), Ko.
inline constexpr CValueRange kBeta{0.0, 100.0};
inline constexpr CValueRange kDelta{0.0, 70.0};
inline constexpr CValueRange kEarthPressureK{0.0, 10.0};
inline constexpr CValueRange kNq{0.0, 1000.0};
// The angles of shearing resistance (phi', phi D, phi cv'): the physical range of an angle, wider than
// the table's columns, since the data check accepts an angle beyond them and warns of what the
// end-bearing method then does.
inline constexpr CValueRange kAngle{0.0, 90.0};
inline constexpr CValueRange kRelativeDensity{0.0, 1.0};
inline constexpr CValueRange kDrainedUserResistance{0.0, 3e30};
inline constexpr CValueRange kEd{0.0, 3e30};
inline constexpr CValueRange kKo{0.0, 1e5};

} // namespace Varnek::InputRanges
