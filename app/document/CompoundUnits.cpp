// Davo::CompoundUnits: the conversion rule of each compound quantity.
#include "app/document/CompoundUnits.h"

#include "framework/Dimension.h"

#include <cassert>
#include <cmath>

double Davo::CompoundUnits::Conversion(const Tarko::Data::CUnit& units, QUANTITY quantity)
{
    switch (quantity) {
    case QUANTITY::STRESS_PER_LENGTH:
        return units.Conversion(Tarko::DIMENSION_STRESS) / units.Conversion(Tarko::DIMENSION_LENGTH);
    case QUANTITY::FORCE_PER_LENGTH_CUBED:
        return units.Conversion(Tarko::DIMENSION_FORCE) / std::pow(units.Conversion(Tarko::DIMENSION_LENGTH), 3);
    }
    assert(false && "every compound quantity has a rule");
    return 1.0;
}
