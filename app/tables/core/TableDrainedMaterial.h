// CTableDrainedMaterial: the grid of the model's drained (effective-stress) materials and the rules that open and close its cells.
#pragma once

#include "app/tables/core/TableMaterialList.h"

#include "engine/model/PileDrainedMaterial.h"

// One row per drained material of the model, in model order. With n material-factor sets the
// fields are: 1 name, 2 unit weight, 3 soil-strength factor; skin friction 4 method, 5 beta, 6
// delta, 7 K, 8 and 9 qs top and base, 10 limit type, 11 limit value, 12..n+11 qs factors, n+12
// t-z curve; end bearing n+13 method, n+14 Nq, n+15 phi', n+16 phi D, n+17 phi cv', n+18 Id,
// n+19..2n+18 Nq factors, 2n+19 and 2n+20 qb top and base, 2n+21 limit specified, 2n+22 limit
// value, 2n+23 Nq-phi curve, 2n+24..3n+23 qb factors, 3n+24 tip-load curve, 3n+25 Ed, 3n+26 Ko.
//
// Which cells of a row are editable follows its skin-friction and end-bearing methods, its limit
// choices and its Nq-phi curve (EnablingPass). Stresses show in the document's stress unit and the
// unit weight in its unit-weight unit.
class CTableDrainedMaterial : public CTableMaterialList<PileDrainedMaterial>
{
public:
    static constexpr int kHelpContext = 2980;
    static constexpr const char* kTitle = "Drained Materials";

    CTableDrainedMaterial(CPileDoc& document, IShellPrompt& prompt);

    // The help topic of the table (F1).
    int GetHelpContext() const override { return kHelpContext; }

    // Field numbers for the n read at the last definition.
    enum FIELD {
        NAME = 1,
        UNIT_WEIGHT,
        SOIL_STRENGTH_FACTOR,
        SKIN_FRICTION_METHOD,
        BETA,
        DELTA,
        EARTH_PRESSURE_K,
        QS_TOP,
        QS_BASE,
        LIMIT_TYPE,
        LIMIT_SKIN_FRICTION,
        FIRST_QS_FACTOR
    };
    int FirstQsFactor() const { return FIRST_QS_FACTOR; }
    int TZCurveField() const { return FactorSets() + 12; }
    int EndBearingMethod() const { return FactorSets() + 13; }
    int NqField() const { return FactorSets() + 14; }
    int PhiField() const { return FactorSets() + 15; }
    int PhiDField() const { return FactorSets() + 16; }
    int PhiCvField() const { return FactorSets() + 17; }
    int IdField() const { return FactorSets() + 18; }
    int FirstNqFactor() const { return FactorSets() + 19; }
    int QbTopField() const { return 2 * FactorSets() + 19; }
    int QbBaseField() const { return 2 * FactorSets() + 20; }
    int LimitSpecifiedField() const { return 2 * FactorSets() + 21; }
    int LimitEndBearingField() const { return 2 * FactorSets() + 22; }
    int NqPhiCurveField() const { return 2 * FactorSets() + 23; }
    int FirstQbFactor() const { return 2 * FactorSets() + 24; }
    int TipLoadCurveField() const { return 3 * FactorSets() + 24; }
    int EdField() const { return 3 * FactorSets() + 25; }
    int KoField() const { return 3 * FactorSets() + 26; }

protected:
    void DeclareFields() override;
    std::vector<PileDrainedMaterial>& Materials() const override;
    bool IsWritten(int rec, int group) const override;
    void EnablingPass(int rec, int field) override;
    // The IS 2911 end-bearing method is taken only while IS 2911 methods apply (code based under
    // IS 2911): under any other method or code a file would not keep it.
    int ValidateField(int rec, int field) override;
};
