// Tarko::GeoGlobal: the unit profile, the display units new documents start from, kept per user.
#pragma once

#include "framework/Unit.h"

#include <string>

namespace Tarko::GeoGlobal {

// programKey: the program's key in the user's store ("Software\Tarko\Davo"); the profile is its
// subkey "Units", one number per dimension named by its stored dimension text.
// Reads the profile into units; false (units unchanged) when there is none. A stored selection
// that the catalogue does not hold keeps that dimension's present unit.
bool GetGeoUnitProfile(Data::CUnit& units, const std::string& programKey);
// The catalogue's default unit for every dimension.
void SetGeoUnitDefaults(Data::CUnit& units);
// Writes the profile with one write of the store, and none when the store holds it already; false
// when the store cannot be written.
bool WriteGeoUnitProfile(const Data::CUnit& units, const std::string& programKey);

} // namespace Tarko::GeoGlobal
