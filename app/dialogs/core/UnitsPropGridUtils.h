// Tarko::UnitsPropGridUtils: the property-grid utilities of a pane that chooses the units of a unit set, one list per quantity.
#pragma once

#include "app/dialogs/core/PropGridUtils.h"

#include <string>

namespace Tarko {

// A unit list offers the catalogue's units of its quantity (CBaseUnits) and shows the unit the
// display unit set (GetUnits) has chosen; its index is the unit's index in the catalogue.
class UnitsPropGridUtils : public CPropGridUtils
{
public:
    using CPropGridUtils::CPropGridUtils;

    // The ids the lists of a units pane take.
    int FirstGridFieldID() const override { return 2; }
    int LastGridFieldID() const override { return 9; }

    // A list named after the quantity ("Length"), described by CreatePropertyDesc.
    void AddUnitCombo(Dimension dimension, int id, CPropertyGroup& group, bool editable);
    // "Unit of " and the quantity's name in lower case ("Unit of length").
    static std::string CreateUnitDescription(Dimension dimension);
    // The quantity's name: "Displacement", "Force", "Length", "Area" or "Stress"; the dimension's
    // stored text for any other.
    static std::string UnitCaption(Dimension dimension);

    // Whether the lists may be changed.
    virtual bool IsEditable() const = 0;
    // The unit set the lists choose for; null when there is none to change.
    virtual Data::CUnit* GetModelUnits() = 0;
    // After a choice went into the model's unit set: the sets that must follow it take it up.
    virtual void UpdateGlobalUnits() {}
};

} // namespace Tarko
