// Davo::CompoundUnits: the conversion rule of each compound quantity.
#include "app/document/CompoundUnits.h"

#include "framework/Dimension.h"

#include <cassert>
#include <cmath>

// Derives a compound quantity's factor and unit text from the dimensions it is made of, so that
// both follow the units chosen. Label takes its parts from Dimensions, while Conversion has a
// switch of its own; a new quantity needs a case in both switches.
double Davo::CompoundUnits::Conversion(const Tarko::Data::CUnit& units, QUANTITY quantity)
{
    switch (quantity) {
    case QUANTITY::STRESS_PER_LENGTH:
        // With stress in kPa (0.001) and length in m (1) the factor is 0.001, so 5000000 Pa/m
        // shows as 5000 kPa/m.
        return units.Conversion(Tarko::DIMENSION_STRESS) / units.Conversion(Tarko::DIMENSION_LENGTH);
    case QUANTITY::FORCE_PER_LENGTH_CUBED:
        return units.Conversion(Tarko::DIMENSION_FORCE) / std::pow(units.Conversion(Tarko::DIMENSION_LENGTH), 3);
    }
    assert(false && "every compound quantity has a rule");
    // Where asserts are compiled out, a factor of 1 leaves the value as stored.
    return 1.0;
}

std::string Davo::CompoundUnits::Label(const Tarko::Data::CUnit& units, QUANTITY quantity, bool brackets, bool ascii)
{
    const auto [over, under] = Dimensions(quantity);
    std::string label = units.Label(over, false, ascii) + "/" + units.Label(under, false, ascii);
    // Dimensions names the length without its power, so "kN/m" gets its 3 here.
    if (quantity == QUANTITY::FORCE_PER_LENGTH_CUBED)
        label += ascii ? "3" : "³";
    return brackets ? "[" + label + "]" : label;
}

std::array<Tarko::Dimension, 2> Davo::CompoundUnits::Dimensions(QUANTITY quantity)
{
    switch (quantity) {
    case QUANTITY::STRESS_PER_LENGTH: return {Tarko::DIMENSION_STRESS, Tarko::DIMENSION_LENGTH};
    case QUANTITY::FORCE_PER_LENGTH_CUBED: return {Tarko::DIMENSION_FORCE, Tarko::DIMENSION_LENGTH};
    }
    assert(false && "every compound quantity has its dimensions");
    return {Tarko::DIMENSION_NONE, Tarko::DIMENSION_NONE};
}
