// Tarko::Data::CBaseUnits: the catalogue of display units of each dimension and their factors from SI.
#pragma once

#include "framework/Dimension.h"

#include <span>
#include <string>

namespace Tarko::Data {

// Units are indexed from 0 in catalogue order per dimension. A dimension without units (none, or an
// id the catalogue does not list) has 0 units; its factor is 1 and its label empty.
class CBaseUnits
{
public:
    // The dimensions that have units, in catalogue order.
    static std::span<const Dimension> Dimensions();

    static int NumUnits(Dimension dimension);
    // The unit's label (UTF-8, e.g. "kN/m³"); empty for an index outside the catalogue.
    static std::string String(Dimension dimension, int index);
    // The label spelt in ASCII ("kN/m3", "degC").
    static std::string AsciiString(Dimension dimension, int index);
    // A value in SI (the model's N, m, Pa, degrees) times the factor gives it in this unit;
    // 1 for an index outside the catalogue.
    static double Factor(Dimension dimension, int index);
    // The unit a new unit set starts with: kN, m, mm for displacements, kPa, kN/m³, degrees, °C.
    static int DefaultIndex(Dimension dimension);
};

} // namespace Tarko::Data
