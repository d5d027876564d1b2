// CTableUnDrainedMaterial: the grid of the model's undrained (total-stress) materials and the rules that open and close its cells.
#pragma once

#include "app/tables/core/TableMaterialList.h"

#include "engine/model/PileUndrainedMaterial.h"

// One row per undrained material of the model, in model order. With n material-factor sets the
// fields are: 1 name, 2 unit weight, 3 soil-strength factor, 4 and 5 cu top and base; skin friction
// 6 method, 7 alpha, 8 and 9 qs top and base, 10 limit type, 11 limit value, 12..n+11 qs factors,
// n+12 t-z curve; end bearing n+13 method, n+14 Nc, n+15..2n+14 Nc factors, 2n+15 and 2n+16 qb
// top and base, 2n+17 limit specified, 2n+18 limit value, 2n+19..3n+18 qb factors, 3n+19 tip-load
// curve.
//
// Each definition first takes the model's own unit set into the document, so the table shows the
// model's units (other windows show them when they are next defined). "IS2911" is offered as a
// skin-friction method only while IS 2911 is the active code; a material that holds it otherwise
// shows an empty method and keeps it unless another is chosen.
class CTableUnDrainedMaterial : public CTableMaterialList<PileUndrainedMaterial>
{
public:
    static constexpr int kHelpContext = 2970;
    static constexpr const char* kTitle = "Undrained Materials";

    CTableUnDrainedMaterial(CPileDoc& document, IShellPrompt& prompt);

    // The help topic of the table (F1).
    int GetHelpContext() const override { return kHelpContext; }

    // Field numbers for the n read at the last definition.
    enum FIELD {
        NAME = 1,
        UNIT_WEIGHT,
        SOIL_STRENGTH_FACTOR,
        CU_TOP,
        CU_BASE,
        SKIN_FRICTION_METHOD,
        ALPHA,
        QS_TOP,
        QS_BASE,
        LIMIT_TYPE,
        LIMIT_SKIN_FRICTION,
        FIRST_QS_FACTOR
    };
    int TZCurveField() const { return FactorSets() + 12; }
    int EndBearingMethod() const { return FactorSets() + 13; }
    int NcField() const { return FactorSets() + 14; }
    int FirstNcFactor() const { return FactorSets() + 15; }
    int QbTopField() const { return 2 * FactorSets() + 15; }
    int QbBaseField() const { return 2 * FactorSets() + 16; }
    int LimitSpecifiedField() const { return 2 * FactorSets() + 17; }
    int LimitEndBearingField() const { return 2 * FactorSets() + 18; }
    int FirstQbFactor() const { return 2 * FactorSets() + 19; }
    int TipLoadCurveField() const { return 3 * FactorSets() + 19; }

protected:
    void DeclareFields() override;
    // The single-field pass for every field in order: cells follow the values typed, which are kept.
    int ValidateRecord(int rec) override;
    std::vector<PileUndrainedMaterial>& Materials() const override;
    bool IsWritten(int rec, int group) const override;
    void EnablingPass(int rec, int field) override;
};
