// Unit dimension ids: which physical quantity a stored value measures (metadata only; files keep SI values).
#pragma once

namespace Tarko {

// A dimension id. Ids not listed below are kept and written as they are.
using Dimension = int;

// The dimensions the model uses. The numbers are fixed by the stored files (they appear as the
// dimension of every named member), so new dimensions take free numbers and existing ones never move.
enum EDimension : Dimension {
    DIMENSION_NONE = 0,
    DIMENSION_FORCE = 1,                 // N
    DIMENSION_LENGTH = 2,                // m (levels, lengths, sizes)
    DIMENSION_AREA = 3,                  // m2
    DIMENSION_TEMPERATURE = 5,           // degrees C (differences)
    DIMENSION_DISPLACEMENT = 6,          // m (settlements, radii)
    DIMENSION_STRESS = 7,                // Pa (stresses and moduli)
    DIMENSION_ANGLE = 12,                // degrees
    DIMENSION_STIFFNESS = 20,            // N/m
    DIMENSION_UNIT_RESISTANCE = 113,     // Pa (a pressure with a unit choice of its own, apart from stress)
    DIMENSION_STRENGTH = 115,            // Pa (material strength)
    DIMENSION_FORCE_PER_LENGTH = 115,    // N/m: the same id as the displays convert it (shaft force per metre)
    DIMENSION_DENSITY = 132,             // N/m3 (pile material)
    DIMENSION_UNIT_WEIGHT = 134,         // N/m3, also modulus per unit depth (Pa/m)
    DIMENSION_THERMAL_COEFFICIENT = 161, // 1/degrees C
    DIMENSION_DAMPING = 174              // damping coefficient of the settlement iterations
};

} // namespace Tarko
