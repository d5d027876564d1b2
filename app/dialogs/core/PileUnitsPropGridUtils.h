// Tarko::CPileUnitsPropGridUtils: the Units pane's five lists over the model's unit set.
#pragma once

#include "app/dialogs/core/UnitsPropGridUtils.h"

namespace Tarko {

// Displacement, force, length, area and stress, in that order. The choice goes into the model's
// unit set, which every pane shows its numbers in and a data file stores, and the document's
// display units take it up (CPileDoc::TakeModelUnits): one set for every window of the document.
// The application's set, which new documents start from, is not changed here. Without a model
// the lists show the catalogue's defaults, read-only, and nothing is read or written.
class CPileUnitsPropGridUtils : public UnitsPropGridUtils
{
public:
    enum FIELD { DISPLACEMENT = 2, FORCE = 3, LENGTH = 4, STRESS = 5, AREA = 9 };

    using UnitsPropGridUtils::UnitsPropGridUtils;

    void AddProperties() override;
    void GetValues() override;
    // Shows every list, then UpdateGlobalUnits; with a model only.
    void SetFields(int changedId) override;
    // The active document's display units become the model's.
    void UpdateGlobalUnits() override;
    void SetValues() override;
    const Data::CUnit& GetUnits() const override;
    Util::CNumFormat GetNumFormat() const override;
    // The description of the id's quantity; any id but the lists' other four is the displacement's.
    std::string CreatePropertyDesc(int id) const override;

    // While a model without results is active.
    bool IsEditable() const override;
    // The active model's unit set; null without one.
    Data::CUnit* GetModelUnits() override;
};

} // namespace Tarko
