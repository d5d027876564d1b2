// The catalogue of display units: metric SI with the usual kN, kPa and mm choices.
#include "framework/BaseUnits.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <string_view>

namespace Tarko::Data {

namespace {

// Answers questions about display units from one constant table, whose rows tie a dimension to its
// default unit and its span of units. The two Find overloads do the lookups, the second building
// on the first, and the public functions turn a failed lookup into a neutral result. A unit's
// index is its position in its array, so reordering an array changes what an index means.
struct UnitDef
{
    std::string_view label;
    // For example, 25000 N x 1.0e-3 = 25 kN. A factor cannot carry an offset, so a scale such as
    // °F does not fit here.
    double factor; // SI value x factor = value in this unit
};

struct DimensionDef
{
    Dimension dimension;
    // A position in units, so it must stay below units.size(): 1 for forces picks kN.
    int defaultIndex;
    std::span<const UnitDef> units;
};

constexpr UnitDef kForce[] = {{"N", 1.0}, {"kN", 1.0e-3}, {"MN", 1.0e-6}};
constexpr UnitDef kLength[] = {{"m", 1.0}, {"mm", 1.0e3}, {"cm", 1.0e2}};
constexpr UnitDef kArea[] = {{"m²", 1.0}, {"mm²", 1.0e6}, {"cm²", 1.0e4}};
constexpr UnitDef kTemperature[] = {{"°C", 1.0}};
constexpr UnitDef kStress[] = {{"Pa", 1.0}, {"kPa", 1.0e-3}, {"MPa", 1.0e-6}};
// The base unit here is the degree, not the radian: 180° x pi / 180 gives 3.14159 rad.
constexpr UnitDef kAngle[] = {{"°", 1.0}, {"rad", std::numbers::pi / 180.0}};
constexpr UnitDef kStiffness[] = {{"N/m", 1.0}, {"kN/m", 1.0e-3}, {"MN/m", 1.0e-6}};
constexpr UnitDef kForcePerLength[] = {{"N/m", 1.0}, {"kN/m", 1.0e-3}};
constexpr UnitDef kUnitWeight[] = {{"N/m³", 1.0}, {"kN/m³", 1.0e-3}};
constexpr UnitDef kThermalCoefficient[] = {{"/°C", 1.0}};

// Displacements share the length units but start in millimetres.
constexpr std::array<DimensionDef, 13> kCatalogue{{
    {DIMENSION_FORCE, 1, kForce},
    {DIMENSION_LENGTH, 0, kLength},
    {DIMENSION_AREA, 0, kArea},
    {DIMENSION_TEMPERATURE, 0, kTemperature},
    {DIMENSION_DISPLACEMENT, 1, kLength},
    {DIMENSION_STRESS, 1, kStress},
    {DIMENSION_ANGLE, 0, kAngle},
    {DIMENSION_STIFFNESS, 1, kStiffness},
    {DIMENSION_UNIT_RESISTANCE, 1, kStress},
    {DIMENSION_FORCE_PER_LENGTH, 1, kForcePerLength},
    {DIMENSION_DENSITY, 1, kUnitWeight},
    {DIMENSION_UNIT_WEIGHT, 1, kUnitWeight},
    {DIMENSION_THERMAL_COEFFICIENT, 0, kThermalCoefficient},
}};

// Built from the catalogue at compile time, so a row added there appears here too, in the same
// order.
constexpr std::array<Dimension, kCatalogue.size()> kDimensions = [] {
    std::array<Dimension, kCatalogue.size()> ids{};
    std::transform(kCatalogue.begin(), kCatalogue.end(), ids.begin(),
                   [](const DimensionDef& d) { return d.dimension; });
    return ids;
}();

const DimensionDef* Find(Dimension dimension)
{
    const auto it = std::find_if(kCatalogue.begin(), kCatalogue.end(),
                                 [dimension](const DimensionDef& d) { return d.dimension == dimension; });
    // The pointer leads into the constant catalogue and stays valid for the whole run.
    return it == kCatalogue.end() ? nullptr : &*it;
}

const UnitDef* Find(Dimension dimension, int index)
{
    const DimensionDef* def = Find(dimension);
    // Valid indices run from 0 to the count less one: temperature has one unit, so index 1 gives
    // nullptr.
    if (def == nullptr || index < 0 || static_cast<std::size_t>(index) >= def->units.size())
        return nullptr;
    return &def->units[static_cast<std::size_t>(index)];
}

} // namespace

std::span<const Dimension> CBaseUnits::Dimensions() { return kDimensions; }

int CBaseUnits::NumUnits(Dimension dimension)
{
    const DimensionDef* def = Find(dimension);
    return def == nullptr ? 0 : static_cast<int>(def->units.size());
}

std::string CBaseUnits::String(Dimension dimension, int index)
{
    const UnitDef* unit = Find(dimension, index);
    return unit == nullptr ? std::string() : std::string(unit->label);
}

std::string CBaseUnits::AsciiString(Dimension dimension, int index)
{
    constexpr std::pair<std::string_view, std::string_view> kSpellings[] = {{"²", "2"}, {"³", "3"}, {"°", "deg"}};
    std::string label = String(dimension, index);
    for (const auto& [from, to] : kSpellings) {
        // The search resumes behind the inserted text, whose length may differ from the sign's: in
        // "/°C" the sign at 1 becomes "deg", and the next search starts at 4, on the C.
        for (std::size_t at = label.find(from); at != std::string::npos; at = label.find(from, at + to.size()))
            label.replace(at, from.size(), to);
    }
    return label;
}

double CBaseUnits::Factor(Dimension dimension, int index)
{
    const UnitDef* unit = Find(dimension, index);
    // An unknown unit gets 1.0, which leaves a value unchanged when multiplied or divided.
    return unit == nullptr ? 1.0 : unit->factor;
}

int CBaseUnits::DefaultIndex(Dimension dimension)
{
    const DimensionDef* def = Find(dimension);
    // 0 is also the real default of some dimensions, such as length, so only NumUnits returning 0
    // tells an unknown dimension apart.
    return def == nullptr ? 0 : def->defaultIndex;
}

} // namespace Tarko::Data
