// Stored spellings of dimension ids.
#include "framework/Unit.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace Tarko::Data {

namespace {

// Turns dimension ids into their stored text and back, searching one table of id and word pairs in
// both directions. An id without a word is written as a decimal number, and text that matches no
// word is parsed as one. The round trip holds only while each id and each word occurs once here
// and no word is itself a number.
constexpr std::array<std::pair<Dimension, std::string_view>, 14> kDimensionWords{{
    {DIMENSION_NONE, "None"},
    {DIMENSION_FORCE, "Force"},
    {DIMENSION_LENGTH, "Length"},
    {DIMENSION_AREA, "Area"},
    {DIMENSION_TEMPERATURE, "Temperature"},
    {DIMENSION_DISPLACEMENT, "Displacement"},
    {DIMENSION_STRESS, "Stress"},
    {DIMENSION_ANGLE, "Angle"},
    {DIMENSION_STIFFNESS, "Stiffness"},
    {DIMENSION_UNIT_RESISTANCE, "UnitResistance"},
    {DIMENSION_STRENGTH, "Strength"},
    {DIMENSION_DENSITY, "Density"},
    {DIMENSION_UNIT_WEIGHT, "UnitWeight"},
    {DIMENSION_THERMAL_COEFFICIENT, "ThermalCoefficient"},
}};

} // namespace

std::string CUnit::DimensionString(Dimension dimension)
{
    const auto* found = std::find_if(kDimensionWords.begin(), kDimensionWords.end(),
                                     [&](const auto& entry) { return entry.first == dimension; });
    if (found != kDimensionWords.end())
        return std::string(found->second);
    return std::to_string(dimension);
}

Dimension CUnit::DimensionID(std::string_view text)
{
    // The match is exact, including case: "force" is not "Force", fails the number parse as well
    // and ends as DIMENSION_NONE.
    const auto* found = std::find_if(kDimensionWords.begin(), kDimensionWords.end(),
                                     [&](const auto& entry) { return entry.second == text; });
    if (found != kDimensionWords.end())
        return found->first;
    Dimension value = DIMENSION_NONE;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first non-digit, so "12x" leaves ptr short of end and is refused whole,
    // not read as 12; an out-of-range number sets ec.
    if (ec != std::errc() || ptr != end)
        return DIMENSION_NONE;
    return value;
}

} // namespace Tarko::Data
