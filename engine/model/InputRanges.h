// Varnek::InputRanges: the ranges of the model's inputs that every writer holds them to (the windows, automation and the data check).
#pragma once

#include "framework/Dimension.h"

#include <array>
#include <charconv>
#include <limits>
#include <utility>
#include <vector>

class GeoPileCurve;

// One place for each range, so that a table, a page, a pane, a grid, an automation setter and the
// data check (for files written elsewhere) take and refuse the same values. Each bound is included
// unless the range says otherwise.
//
// Every range is stated as the model stores the value: N, m, Pa, N/m3, angles in degrees. A window
// shows the range in its own unit (ShownRange, below), so that a page showing millimetres or MPa
// takes exactly the stored values the page showing metres or kPa takes. Where a window's own bound
// was written as a number of the unit it shows, the stored bound is that number read in the unit a
// new document shows (kN, m, kPa, mm for displacements, kN/m3): a table "up to 1e10" of stresses
// is up to 1e10 kPa, that is 1e13 Pa.
namespace Varnek::InputRanges {

// ---- The range of one value ----

struct CValueRange
{
    double m_dMin;
    double m_dMax;
    bool m_bAboveMin = false;                             // the minimum itself is refused (a size, a modulus)
    Tarko::Dimension m_Dimension = Tarko::DIMENSION_NONE; // what the bounds measure, for the shown unit
    bool m_bBelowMax = false; // the maximum itself is refused (a ratio that a formula takes from 1)

    constexpr bool Holds(double value) const
    {
        return (m_bAboveMin ? value > m_dMin : value >= m_dMin) && (m_bBelowMax ? value < m_dMax : value <= m_dMax);
    }
    // Whether the range holds a value as the model keeps it: a member kept as a float holds about
    // seven figures, so a value a window or a setter took at a bound (or at the least span beyond
    // another float) may read back a float's rounding beyond it. Such a value is held; a bound the
    // range refuses stays refused.
    constexpr bool HoldsStored(double value) const
    {
        constexpr double kRounding = std::numeric_limits<float>::epsilon();
        const double low = m_bAboveMin ? m_dMin : m_dMin - (m_dMin < 0.0 ? -m_dMin : m_dMin) * kRounding;
        const double high = m_bBelowMax ? m_dMax : m_dMax + (m_dMax < 0.0 ? -m_dMax : m_dMax) * kRounding;
        return (m_bAboveMin ? value > low : value >= low) && (m_bBelowMax ? value < high : value <= high);
    }
};

// The significant figures a bound keeps once read in the unit shown: all that a double holds surely,
// so that the conversion's rounding error goes and the bound itself stays.
inline constexpr int kShownBoundDigits = 15;

// A bound kept to kShownBoundDigits figures.
inline double ShownBoundFigures(double bound)
{
    std::array<char, 32> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), bound, std::chars_format::general, kShownBoundDigits);
    std::from_chars(text.data(), written.ptr, bound);
    return bound;
}

// The range as a window shows it: both bounds in the unit `units` (a Tarko::Data::CUnit) shows the
// range's dimension in, each kept to kShownBoundDigits figures: 1e-10 m is 1e-07 mm, where the
// product gives 1.0000000000000001e-07, so that a user typing the bound a refusal names, or the
// bound converted by hand, is taken. A range without a dimension is shown as it stands.
template <class Units>
CValueRange ShownRange(const CValueRange& range, const Units& units)
{
    const auto shown = [&](double stored) { return ShownBoundFigures(units.Shown(stored, range.m_Dimension)); };
    return {shown(range.m_dMin), shown(range.m_dMax), range.m_bAboveMin, range.m_Dimension, range.m_bBelowMax};
}

// A range whose bounds are made from other values as they were entered (Varnek::AsEntered of the
// floats the model keeps them in), each bound kept to kShownBoundDigits figures, so that neither
// single precision's rounding nor the last bit of the double arithmetic stays: the longest length of
// a range whose shortest was entered as 12.341 m runs from 12.342 m to 1012.341 m, as the lengths
// page, which reads the shortest as typed, takes it.
inline CValueRange MadeFromEntered(const CValueRange& range)
{
    return {ShownBoundFigures(range.m_dMin), ShownBoundFigures(range.m_dMax), range.m_bAboveMin, range.m_Dimension,
            range.m_bBelowMax};
}

// The values both ranges hold: the higher minimum and the lower maximum, each refused where a
// range it comes from refuses it. A member whose range other members narrow is held to this one
// range, and a refusal names it, so that every limit it names is one the member takes.
constexpr CValueRange Intersection(const CValueRange& a, const CValueRange& b)
{
    CValueRange both = a;
    if (b.m_dMin > a.m_dMin || (b.m_dMin == a.m_dMin && b.m_bAboveMin)) {
        both.m_dMin = b.m_dMin;
        both.m_bAboveMin = b.m_bAboveMin;
    }
    if (b.m_dMax < a.m_dMax || (b.m_dMax == a.m_dMax && b.m_bBelowMax)) {
        both.m_dMax = b.m_dMax;
        both.m_bBelowMax = b.m_bBelowMax;
    }
    return both;
}

// The largest value a float member keeps.
inline constexpr double kLargestStored = std::numeric_limits<float>::max();

// ---- Factors of the capacity methods and codes ----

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
// The working-load page's limiting stresses on the pile (compression and tension).
inline constexpr CValueRange kWorkingLoadLimitingStress{0.0, 1e10, false, Tarko::DIMENSION_STRESS};

// IS 2911: the global and partial factors of safety, the tension reduction factor, and the
// critical depth, counted in pile diameters or given as a depth in metres by the page's choice
// (the page gives the dimension: none for diameters, length for a depth).
inline constexpr CValueRange kIS2911SafetyFactor{1.0, 100.0};
inline constexpr CValueRange kIS2911TensionReduction{0.0, 1.0};
inline constexpr CValueRange kIS2911CriticalDepth{0.0, 30.0};
// The user's limiting concrete stress where the pile's capacity is limited by its concrete.
inline constexpr CValueRange kConcreteLimitingStress{0.0, 1e13, false, Tarko::DIMENSION_STRESS};

// A material's factor of a set divides the parameter it factors (qs, qb, Nc, Nq): the codes'
// partial factors on materials are at least 1, since a lesser one would raise the resistance. The
// material tables and the Layers Wizard's factor pages take this range alike.
inline constexpr double kMinMaterialFactor = 1.0;
inline constexpr double kMaxMaterialFactor = 10.0;
inline constexpr CValueRange kMaterialFactor{kMinMaterialFactor, kMaxMaterialFactor};
// The material factor for soil strength (tan delta, cu): two windows take it differently on
// purpose, the tables from 1 to 1e20 and the Layers Wizard's general page from 0.001 to 1000.
inline constexpr CValueRange kStrengthFactor{1.0, 1e20};
inline constexpr CValueRange kWizardStrengthFactor{0.001, 1000.0};

// ---- The pile ----

// The properties page: the internal skin-friction reduction factor of a hollow pile, the pile's
// Young's moduli in compression and tension (1e-6 to 1e18 kPa), and the concrete strength
// reduction factor.
inline constexpr CValueRange kInternalSkinFrictionFactor{0.0, 1.0};
inline constexpr CValueRange kPileModulus{1e-3, 1e21, false, Tarko::DIMENSION_STRESS};
inline constexpr CValueRange kConcreteStrengthFactor{1e-6, 1e18};

// Cross sections, as both grids take them (the grids show the section unit set's length unit): a
// size (a diameter, a width, a wall, flange or web thickness) above 0 up to 1000 m, and the depth of
// a step of a stepped section from the pile top, 0 to 1000 m.
inline constexpr CValueRange kSectionDimension{0.0, 1000.0, true, Tarko::DIMENSION_LENGTH};
inline constexpr CValueRange kStepDepth{0.0, 1000.0, false, Tarko::DIMENSION_LENGTH};
// The rule between the steps of a stepped section ((depth, size) pairs from the top, the first at
// depth 0): from the third step on, each step lies lower than the step above it, as the stepped
// grid refuses "Location of third width/diameter should be lower than the location of second
// width/diameter.". The first step out of order (1-based), or 0 when they are in order.
int StepOutOfOrder(const std::vector<std::pair<double, double>>& steps);
// The depths a step from the third on may take, below the step above it at depth `above`.
constexpr CValueRange StepDepthBelow(double above) { return {above, kStepDepth.m_dMax, true, Tarko::DIMENSION_LENGTH}; }

// The lengths page: a length (the single length, the shortest of a range), the step between
// lengths, and the level of the pile top.
inline constexpr CValueRange kPileLength{0.001, 1e6, false, Tarko::DIMENSION_LENGTH};
inline constexpr CValueRange kLengthIncrement{1e-10, 1000.0, false, Tarko::DIMENSION_LENGTH};
inline constexpr CValueRange kPileTopPosition{-1e6, 1e6, false, Tarko::DIMENSION_LENGTH};
// The rule between the shortest and the longest length of a range: the longest lies at least
// 0.001 m and at most 1000 m beyond the shortest.
inline constexpr double kMinLengthSpan = 0.001;
inline constexpr double kMaxLengthSpan = 1000.0;
constexpr CValueRange LongestLengthRange(double shortest)
{
    return {shortest + kMinLengthSpan, shortest + kMaxLengthSpan, false, Tarko::DIMENSION_LENGTH};
}

// The most lengths a range gives: the analyses store and report their results length by length, so
// a range is analysed whole or refused where it is entered, never cut short. A range divided into
// equal steps gives one length more than its steps, so it takes up to kMaxLengths - 1 steps; a range
// stepped by an increment size gives floor((longest - shortest) / size) + 1 lengths, so the size, the
// shortest and the longest length each have a bound from the two others.
inline constexpr int kMaxLengths = 10000;
inline constexpr CValueRange kLengthSteps{1.0, kMaxLengths - 1.0};
// The widest span (m) a range stepped by `increment` covers in kMaxLengths lengths.
constexpr double WidestSpanOfLengths(double increment) { return increment * (kMaxLengths - 1.0); }
// The increment sizes a range from `shortest` to `longest` may be stepped by: at least the span
// over kMaxLengths - 1 steps.
constexpr CValueRange LengthIncrementRange(double shortest, double longest)
{
    const double least = (longest - shortest) / (kMaxLengths - 1.0);
    return {least > kLengthIncrement.m_dMin ? least : kLengthIncrement.m_dMin, kLengthIncrement.m_dMax, false,
            Tarko::DIMENSION_LENGTH};
}
// The longest length of a range stepped by `increment` from `shortest`, and the shortest length of one
// stepped by it up to `longest`.
constexpr CValueRange LongestLengthRange(double shortest, double increment)
{
    const CValueRange span = LongestLengthRange(shortest);
    const double widest = shortest + WidestSpanOfLengths(increment);
    return {span.m_dMin, widest < span.m_dMax ? widest : span.m_dMax, false, Tarko::DIMENSION_LENGTH};
}
constexpr CValueRange ShortestLengthRange(double longest, double increment)
{
    const double least = longest - WidestSpanOfLengths(increment);
    return {least > kPileLength.m_dMin ? least : kPileLength.m_dMin, kPileLength.m_dMax, false,
            Tarko::DIMENSION_LENGTH};
}

// The under-ream page: the base diameter D and height H, and the height L above the under-ream
// where no skin friction is counted.
inline constexpr CValueRange kUnderreamSize{1e-6, 1e5, false, Tarko::DIMENSION_LENGTH};
inline constexpr CValueRange kUnderreamNoFriction{0.0, 1e5, false, Tarko::DIMENSION_LENGTH};

// ---- Stages: layers, groundwater, loads ----

// Levels (m), loads (N, the table's 1e10 kN), prescribed soil displacements (m, the table's 1e10 mm)
// and pore pressures (Pa, the table's 1e10 kPa) as the layer, water and load tables and the
// settlement pane take them.
inline constexpr CValueRange kLevel{-1e10, 1e10, false, Tarko::DIMENSION_LENGTH};
inline constexpr CValueRange kLoad{-1e13, 1e13, false, Tarko::DIMENSION_FORCE};
inline constexpr CValueRange kDisplacement{-1e7, 1e7, false, Tarko::DIMENSION_DISPLACEMENT};
inline constexpr CValueRange kPorePressure{-1e13, 1e13, false, Tarko::DIMENSION_UNIT_RESISTANCE};
// Stresses the user gives the ground (Pa, the tables' 1e10 kPa either way): the effective stresses
// of a layer where the user defines them, a surcharge's pressure and a stress increment's
// horizontal and vertical stresses.
inline constexpr CValueRange kGroundStress{-1e13, 1e13, false, Tarko::DIMENSION_STRESS};
// The partial factors of a static load's factor sets (A1, A2, ...), which multiply the load.
inline constexpr CValueRange kLoadFactor{0.0, 10.0};

// The thermal and cyclic loading of a stage, as the Thermal and Cyclic Loading pane takes it. The
// settlement analysis reads every value with either sign: a temperature change over ambient (degrees
// C) heats the pile above 0 and cools it below; the amplitude of a thermal cycle starts the cycle
// heating above 0 and cooling below, and a mechanical cycle's load amplitude (N, kLoad, as the load
// table takes a load) starts it in compression or in tension; 0 leaves the stage at its own load or
// temperature. The level of a mechanical cycle's load is a load's level (kLevel), which the data check
// further holds on the pile, as it holds the stage's loads. A cyclic stage runs a transient sub-stage
// and two sub-stages a cycle, so 0 cycles runs the transient one alone; kMaxCycles bounds a stage's
// cycles and, when the run expands them, the cycles of all the stages together.
inline constexpr CValueRange kTemperatureChange{-1e10, 1e10, false, Tarko::DIMENSION_TEMPERATURE};
inline constexpr int kMaxCycles = 1000;
inline constexpr CValueRange kCycleCount{0.0, kMaxCycles};

// Unit weights of soil and groundwater (N/m3): 1e-10 to 1e10 kN/m3 as the material and water
// tables and the Layers Wizard take them; a weightless soil gives no overburden.
inline constexpr CValueRange kUnitWeight{1e-7, 1e13, false, Tarko::DIMENSION_UNIT_WEIGHT};

// ---- The settlement run ----

// The most load increments the data check admits (the run that repeats a run with ten times the
// increments never asks for more), and the most pile elements, so that a model read from a damaged
// file or never checked cannot size the run's matrices without bound.
inline constexpr int kMaxIncrements = 100000;
inline constexpr int kMaxElements = 1000;
// The elastic continuum's soil, as the settlement pane takes it: the physical range of Poisson's
// ratio, and Young's moduli above and below the toe level (1e-12 to 1e10 kPa).
inline constexpr CValueRange kPoissonRatio{0.0, 0.5};
inline constexpr CValueRange kSoilModulus{1e-9, 1e13, false, Tarko::DIMENSION_STRESS};

// The whole numbers of the run, as the settlement and convergence panes take them: pile elements,
// load (or displacement) increments, the increments between stored results, and iterations.
inline constexpr CValueRange kElementCount{1.0, kMaxElements};
inline constexpr CValueRange kIncrementCount{1.0, kMaxIncrements};
inline constexpr CValueRange kOutputFrequency{1.0, std::numeric_limits<int>::max()};
inline constexpr CValueRange kIterationCount{1.0, 50000.0};
// The convergence control as the data check holds it: the damping coefficient and the tolerances
// on displacement (m) and on skin friction (Pa), each from 1e-6 to 1e18.
inline constexpr CValueRange kDampingCoefficient{1e-6, 1e18, false, Tarko::DIMENSION_DAMPING};
inline constexpr CValueRange kDisplacementTolerance{1e-6, 1e18, false, Tarko::DIMENSION_DISPLACEMENT};
inline constexpr CValueRange kSkinFrictionTolerance{1e-6, 1e18, false, Tarko::DIMENSION_UNIT_RESISTANCE};

// The radii from the pile's axis at which the soil's displacements are reported (m, the table's
// 1e10): never negative.
inline constexpr CValueRange kDisplacementRadius{0.0, 1e10, false, Tarko::DIMENSION_LENGTH};

// A point of a user t-z or tip-load curve: the displacement 0 or more, as z (m, the editor's 1e10
// mm) or as z/D, and the share of the limiting value it mobilises (t/tmax, q/qmax) from 0 to 1,
// since no curve carries more than its limit.
inline constexpr CValueRange kCurveDisplacement{0.0, 1e7, false, Tarko::DIMENSION_DISPLACEMENT};
inline constexpr CValueRange kCurveNormalisedDisplacement{0.0, 1e10};
inline constexpr CValueRange kCurveRatio{0.0, 1.0};
// The displacement range of a curve's points: z or z/D.
constexpr const CValueRange& CurveDisplacementRange(bool absolute)
{
    return absolute ? kCurveDisplacement : kCurveNormalisedDisplacement;
}
// Whether every point of the curve is finite and within those ranges.
bool ArePointsInRange(const GeoPileCurve& curve);

// The parameters of the load-transfer curves, as their tables take them: a parameter the kinds
// share has one range, what any of their tables took less what the settlement analysis cannot build a
// curve from (a stiffness that is not positive and finite, a curve that does not reach its limiting
// force or passes it). Young's modulus at the layer top (Pa) 0 or more, as a new row of every kind
// holds it (a modulus growing from 0 with its gradient), up to the logarithmic tables' 1e20 kPa; its
// gradient (Pa/m, either sign) up to the tables' 1e10 kPa/m, shown as a stress per length, a unit no
// one dimension names, so the range has none.
inline constexpr CValueRange kCurveModulus{0.0, 1e23, false, Tarko::DIMENSION_STRESS};
inline constexpr CValueRange kCurveModulusGradient{-1e13, 1e13};
// Poisson's ratio: a curve's shear modulus divides by 1 + nu and a base's stiffness by 1 - nu, so any
// ratio above -1 and below 1.
inline constexpr CValueRange kCurvePoissonRatio{-1.0, 1.0, true, Tarko::DIMENSION_NONE, true};
// The shaft boundary radius r_m (m): above 0, up to the logarithmic tables' 1e20 m; the data check
// further holds it beyond the pile's radius, since the shaft's stiffness divides by the logarithm of
// their ratio.
inline constexpr CValueRange kShaftBoundaryRadius{0.0, 1e20, true, Tarko::DIMENSION_LENGTH};
// The elastic-plastic base's curve coefficient eta, which divides its stiffness: above 0.
inline constexpr CValueRange kBaseCurveCoefficient{0.0, 1e10, true};
// Chin & Poulos: the hyperbolic curve-fitting constant R_f from 0 (a straight line to the limit) to
// 1; beyond 1 the hyperbola's asymptote lies below the limiting force, which the curve's table then
// never reaches. The unloading and reloading constants and the degradation constant divide R_f: above 0.
inline constexpr CValueRange kHyperbolicConstant{0.0, 1.0};
inline constexpr CValueRange kChinPoulosConstant{0.0, 1e10, true};
// Logarithmic: xi, the yield force over the peak force, from 0 to below 1, the hardening law dividing
// by their difference; the displacement at the peak w_peak (m) above 0, the secant stiffness dividing
// by it, up to the tables' 1e6 mm; xi_soft, the residual force over the peak force, 0 to 1; the
// displacement from the peak to the residual force w_res (m), 0 (no softening) to 1e6 mm; the
// softening exponent eta 0.7 to 1.3.
inline constexpr CValueRange kYieldRatio{0.0, 1.0, false, Tarko::DIMENSION_NONE, true};
inline constexpr CValueRange kPeakDisplacement{0.0, 1000.0, true, Tarko::DIMENSION_DISPLACEMENT};
inline constexpr CValueRange kResidualRatio{0.0, 1.0};
inline constexpr CValueRange kResidualDisplacement{0.0, 1000.0, false, Tarko::DIMENSION_DISPLACEMENT};
inline constexpr CValueRange kSofteningExponent{0.7, 1.3};
// Empirical: the critical displacement z_c (m) of a Vijayvergiya curve or an API 1993 sand curve,
// which their stiffness divides by: above 0, up to the tables' 1e10 mm. An API 1993 clay curve's
// residual ratio t_res/t_max is a share of the limiting friction, kCurveRatio.
inline constexpr CValueRange kCriticalDisplacement{0.0, 1e7, true, Tarko::DIMENSION_DISPLACEMENT};
// A point of an Nq-phi curve: phi' (degrees) and Nq. The curve gives a material's Nq between its
// points, so a point at an angle beyond any material's phi' still shapes the curve below it: phi' is
// any angle the editor always took (+-1e20); Nq 0 or more, since a negative factor would give the
// base a negative resistance, up to 1e20.
inline constexpr CValueRange kNqPhiCurveAngle{-1e20, 1e20};
inline constexpr CValueRange kNqPhiCurveNq{0.0, 1e20};

// ---- Materials ----

// Undrained materials, as the table takes them: cu (Pa, 1e10 kPa), alpha, Nc, the user's qs and qb
// (Pa, 3.4e10 kPa), the limiting skin friction and end bearing (Pa, 1e10 kPa; drained alike). The
// Layers Wizard's pages take alpha from 0 to 1 and Nc from 0 to 20 on purpose: an automation
// setter and the data check hold the table's wider range. The wizard's stresses take the tables'.
inline constexpr CValueRange kUndrainedShearStrength{0.0, 1e13, false, Tarko::DIMENSION_STRESS};
inline constexpr CValueRange kAlpha{0.0, 10.0};
inline constexpr CValueRange kWizardAlpha{0.0, 1.0};
inline constexpr CValueRange kNc{0.0, 100.0};
inline constexpr CValueRange kWizardNc{0.0, 20.0};
inline constexpr CValueRange kUndrainedUserResistance{0.0, 3.4e13, false, Tarko::DIMENSION_STRESS};
inline constexpr CValueRange kLimitingValue{0.0, 1e13, false, Tarko::DIMENSION_STRESS};

// Drained materials, as the table and the Layers Wizard take them: beta, delta (degrees), K, Nq,
// Id, the user's qs and qb (Pa, 3e30 kPa), Ed (Pa, 3e30 kPa), Ko.
inline constexpr CValueRange kBeta{0.0, 100.0};
inline constexpr CValueRange kDelta{0.0, 70.0};
inline constexpr CValueRange kEarthPressureK{0.0, 10.0};
inline constexpr CValueRange kNq{0.0, 1000.0};
inline constexpr CValueRange kRelativeDensity{0.0, 1.0};
inline constexpr CValueRange kDrainedUserResistance{0.0, 3e33, false, Tarko::DIMENSION_STRESS};
inline constexpr CValueRange kEd{0.0, 3e33, false, Tarko::DIMENSION_STRESS};
inline constexpr CValueRange kKo{0.0, 1e5};
// The angles of shearing resistance: the table takes phi' and phi D from 0 to 40 degrees and phi cv'
// from 0 to 70, the Layers Wizard phi D from 0 to 40 and phi cv' from 0 to 70. An automation setter
// and the data check take any angle from 0 to 90, since the data check accepts an angle beyond the
// windows' and warns of what the end-bearing method then does.
inline constexpr CValueRange kTablePhi{0.0, 40.0};
inline constexpr CValueRange kTablePhiCv{0.0, 70.0};
inline constexpr CValueRange kAngle{0.0, 90.0};

// ---- Charts ----

// The value of a chart label, in the unit the label itself names (so no window's unit changes it).
inline constexpr CValueRange kChartLabelValue{-1e10, 1e10};

} // namespace Varnek::InputRanges
