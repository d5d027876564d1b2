// The unit profile in the settings store.
#include "framework/GeoGlobal.h"

#include "framework/BaseUnits.h"
#include "support/Registry.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Tarko::GeoGlobal {

namespace {

std::string UnitsKey(const std::string& programKey) { return programKey + "\\Units"; }

} // namespace

bool GetGeoUnitProfile(Data::CUnit& units, const std::string& programKey)
{
    Kelm::CRegistryKey key;
    if (!Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, UnitsKey(programKey), key, false))
        return false;
    for (const Dimension dimension : Data::CBaseUnits::Dimensions()) {
        std::uint32_t selection = 0;
        if (Kelm::readRegistryDword(key, Data::CUnit::DimensionString(dimension), selection) &&
            selection <= static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
            units.SetCurSel(dimension, static_cast<int>(selection));
    }
    Kelm::closeRegistryKey(key);
    return true;
}

void SetGeoUnitDefaults(Data::CUnit& units) { units = Data::CUnit(); }

bool WriteGeoUnitProfile(const Data::CUnit& units, const std::string& programKey)
{
    // One write of the whole profile, and none when the store holds it already: every exit of the
    // program comes here.
    std::vector<std::pair<std::string, std::uint32_t>> selections;
    for (const Dimension dimension : Data::CBaseUnits::Dimensions())
        selections.emplace_back(Data::CUnit::DimensionString(dimension),
                                static_cast<std::uint32_t>(units.GetCurSel(dimension)));
    return Kelm::writeRegistryDwordValues(UnitsKey(programKey), selections);
}

} // namespace Tarko::GeoGlobal
