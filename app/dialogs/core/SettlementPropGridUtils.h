// Tarko::CSettlementPropGridUtils: the Settlement Data pane's ten properties over the model's settlement settings.
#pragma once

#include "app/dialogs/core/PilePropGridUtils.h"

namespace Tarko {

// The calculation method, the elastic continuum's soil (two moduli and the rigid boundary level, each
// in the unit of its member's storage, Poisson's ratio), the pile's elements, the load increments
// and the soil-above-base switch, all in the model's AnalysisOptions. Every edit writes all ten.
// The continuum's five properties are shown only while the method is "Mindlin"; their values stay
// in the model while they are hidden.
class CSettlementPropGridUtils : public CPilePropGridUtils
{
public:
    enum FIELD {
        CALC_METHOD = 1,
        MODULUS_ABOVE_TOE,
        MODULUS_BELOW_TOE,
        RIGID_BOUNDARY_LEVEL,
        POISSON_RATIO,
        PILE_ELEMENTS,
        INCREMENTS,
        INCREMENT_TYPE,
        OUTPUT_FREQUENCY,
        SOIL_ABOVE_BASE
    };

    using CPilePropGridUtils::CPilePropGridUtils;

    // Shows or hides the continuum's properties by the method the list shows, whichever was edited.
    void SetFields(int changedId) override;
    int LastGridFieldID() const override { return SOIL_ABOVE_BASE; }
    std::string CreatePropertyDesc(int id) const override;

protected:
    std::string GetGroupName() const override { return "Settlement Data"; }
    void AddGroupProperties(CPropertyGroup& group, bool editable) override;
    void WriteModel() override;
    // The model's values, and the properties shown as after an edit of the method, so that a
    // refilled pane shows what the method allows.
    void ReadModel() override;
};

} // namespace Tarko
