// Davo::CompoundUnits: how the windows show the quantities measured in a combination of the unit set's dimensions.
#pragma once

#include "framework/Dimension.h"
#include "framework/Unit.h"

#include <array>
#include <string>

namespace Davo::CompoundUnits {

// Each quantity has one rule, its conversion; the pair below then works as the unit set's own
// Shown and Stored do for one dimension: shown = stored x Conversion, stored = shown / Conversion.
enum class QUANTITY {
    STRESS_PER_LENGTH,     // a modulus gradient (Pa/m): Conversion(stress) / Conversion(length)
    FORCE_PER_LENGTH_CUBED // the groundwater's unit weight in the water table (N/m³):
                           // Conversion(force) / Conversion(length)³, whatever unit-weight unit is chosen
};

double Conversion(const Tarko::Data::CUnit& units, QUANTITY quantity);
// The quantity's unit as the unit set names it, by the same rule: "kPa/m", "kN/m³" ("kN/m3" in
// ascii); with brackets, "[kPa/m]".
std::string Label(const Tarko::Data::CUnit& units, QUANTITY quantity, bool brackets, bool ascii);
// The dimensions of the unit set that the quantity's unit is made of, in its label's order.
std::array<Tarko::Dimension, 2> Dimensions(QUANTITY quantity);
inline double Shown(const Tarko::Data::CUnit& units, double stored, QUANTITY quantity)
{
    return stored * Conversion(units, quantity);
}
inline double Stored(const Tarko::Data::CUnit& units, double shown, QUANTITY quantity)
{
    return shown / Conversion(units, quantity);
}

// A quantity's unit as a unit set shows one dimension, for what reads a range the model states in
// a window's unit (Varnek::InputRanges::ShownRange): the dimension asked for is the quantity's.
struct CShownIn
{
    const Tarko::Data::CUnit& m_Units;
    QUANTITY m_Quantity;
    double Shown(double stored, Tarko::Dimension) const { return CompoundUnits::Shown(m_Units, stored, m_Quantity); }
};

} // namespace Davo::CompoundUnits
