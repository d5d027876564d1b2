// The units panes' lists: the catalogue's units of a quantity, its caption and description.
#include "app/dialogs/core/UnitsPropGridUtils.h"

#include "framework/BaseUnits.h"

#include <algorithm>
#include <cctype>

namespace Tarko {

std::string UnitsPropGridUtils::UnitCaption(Dimension dimension)
{
    switch (dimension) {
    case DIMENSION_DISPLACEMENT: return "Displacement";
    case DIMENSION_FORCE: return "Force";
    case DIMENSION_LENGTH: return "Length";
    case DIMENSION_AREA: return "Area";
    case DIMENSION_STRESS: return "Stress";
    default: return Data::CUnit::DimensionString(dimension);
    }
}

std::string UnitsPropGridUtils::CreateUnitDescription(Dimension dimension)
{
    std::string name = UnitCaption(dimension);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "Unit of " + name;
}

void UnitsPropGridUtils::AddUnitCombo(Dimension dimension, int id, CPropertyGroup& group, bool editable)
{
    // The list takes the catalogue's units in order and without gaps, so position i is unit i and
    // GetCurSel can be passed on as the selected entry. Sorting or filtering the list would make
    // it show and choose the wrong unit.
    std::vector<std::string> units(static_cast<std::size_t>(Data::CBaseUnits::NumUnits(dimension)));
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = Data::CBaseUnits::String(dimension, static_cast<int>(i));
    AddComboItem(UnitCaption(dimension), group, units, editable, GetUnits().GetCurSel(dimension), id);
}

} // namespace Tarko
