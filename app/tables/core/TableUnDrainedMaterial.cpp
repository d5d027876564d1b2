// CTableUnDrainedMaterial: fields, loading and saving, and the enabling pass of the undrained materials table.
#include "app/tables/core/TableUnDrainedMaterial.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "engine/model/InputRanges.h"
#include "engine/model/PileData.h"

#include <array>
#include <string>
#include <vector>

namespace {

using M = PileUndrainedMaterial;

// Builds the grid of undrained materials on top of CTableMaterialList. DeclareFields adds the
// columns in the order the header's field numbers expect and pairs them with the material's
// getters and setters, while two constant tables say which cells each computation method opens.
// EnablingPass looks a row's methods up in those tables and sets its cells; ValidateRecord runs
// that pass field by field, and IsWritten uses the same method choices to decide which factors
// reach the material. Field numbers after the qs factors shift with FactorSets(), so column order,
// field functions and cell tables have to change together.
constexpr int kUE = CTableMaterialBase::EDITABLE;
constexpr int kUX = CTableMaterialBase::NOT_APPLICABLE;
// Stands in the limit value's place wherever the limit choice is open: that cell's state comes
// from the choice itself, in the later steps of EnablingPass, and not from the method.
constexpr int kUK = CTableMaterialBase::kKeep;

// The cells of skin friction a method opens (alpha, qs top, qs base, limit type, limit value) and
// whether its qs factors apply.
struct CUndrainedSkinFrictionCells
{
    int m_nMethod;
    std::array<int, 5> m_Flags;
    bool m_bQsFactors;
};
// The DIRECT_QS row, for example, asks for alpha and both limit cells closed, qs top and base
// open, and the qs factors open. A method without a row here matches nothing in EnablingPass, so
// its cells stay as they were.
constexpr std::array<CUndrainedSkinFrictionCells, 5> kUndrainedSkinFrictionCells{{
    {M::USER_SPEC_ALPHA, {kUE, kUX, kUX, kUE, kUK}, false},
    {M::API1, {kUX, kUX, kUX, kUE, kUK}, false},
    {M::API2, {kUX, kUX, kUX, kUE, kUK}, false},
    {M::DIRECT_QS, {kUX, kUE, kUE, kUX, kUX}, true},
    {M::IS_2911, {kUX, kUX, kUX, kUE, kUK}, false},
}};

// The cells of end bearing a method opens (Nc, qb top, qb base, limit specified, limit value) and
// whether its Nc and qb factors apply.
struct CUndrainedEndBearingCells
{
    int m_nMethod;
    std::array<int, 5> m_Flags;
    bool m_bNcFactors;
    bool m_bQbFactors;
};
// Both Nc methods open the Nc factors, although only USER_SPEC_NC lets Nc itself be typed;
// DIRECT_QB swaps them for the qb factors.
constexpr std::array<CUndrainedEndBearingCells, 3> kUndrainedEndBearingCells{{
    {M::USER_SPEC_NC, {kUE, kUX, kUX, kUE, kUK}, true, false},
    {M::CALC_NC, {kUX, kUX, kUX, kUE, kUK}, true, false},
    {M::DIRECT_QB, {kUX, kUE, kUE, kUX, kUX}, false, true},
}};

} // namespace

CTableUnDrainedMaterial::CTableUnDrainedMaterial(CPileDoc& document, IShellPrompt& prompt)
    : CTableMaterialList(document, prompt, true, HINT_UNDRAINED_MATERIALS,
                         {HINT_ANALYSIS_OPTIONS, HINT_GENERAL_MATERIALS, HINT_UNITS, HINT_CAPACITY_DATA,
                          HINT_SETTLEMENT_DATA, HINT_TZ_CURVES, HINT_TIP_LOAD_CURVES, HINT_SOIL_LAYERS},
                         kTitle, "Undrained #")
{
}

// The order of the Add calls is the field numbering, because a new field takes the next number.
// With FactorSets() at 2, the qs factors are 12 and 13, the t-z curve 14, the end bearing method
// 15, Nc 16, its factors 17 and 18, qb 19 and 20, the limit 21 and 22, the qb factors 23 and 24
// and the tip-load curve 25. A column added or moved here needs the enum and the field functions
// changed with it.
void CTableUnDrainedMaterial::DeclareFields()
{
    // A column of another page is still declared, only hidden, so that a field has the same number
    // on every page.
    const bool friction = OnPage(PAGE_FRICTION);
    const bool bearing = OnPage(PAGE_BEARING);
    const bool factors = FactorColumnsShown();
    const bool curves = CurveColumnsShown();
    const int n = FactorSets();
    AddGeneralColumns("Material factor for soil strength (C<sub>u<\\sub>)", 1342, 13);

    // An entry is checked in the unit shown, so the stored range is converted first. Alpha and Nc
    // below pass their ranges as they stand.
    const Varnek::InputRanges::CValueRange strength = ShownRange(Varnek::InputRanges::kUndrainedShearStrength);
    AddFloatField(14, 2, EDITABLE, strength, 'f', 1343, OnPage(PAGE_GENERAL));
    AddFloatField(14, 2, EDITABLE, strength, 'f', 1344, OnPage(PAGE_GENERAL));
    Header(kGroupRow, kFirstTitleRow, CU_TOP, CU_BASE, "Soil strength (C<sub>u<\\sub>)", 18);
    for (const auto& [field, text] : {std::pair{CU_TOP, "Top"}, std::pair{CU_BASE, "Base"}}) {
        Header(kFirstTitleRow + 1, kLastTitleRow, field, field, text);
        (*this)[field] = 8;
    }
    AddStoredColumn(&M::GetCuTopStorage, &M::SetCuTop);
    AddStoredColumn(&M::GetCuBaseStorage, &M::SetCuBase);

    // ---- Skin friction ----
    std::vector<std::string> methods{"Alpha Specified", "API 1", "API 2", "qs Specified"};
    // Appended last so that the 1-based values of the four choices before it stay put: "Alpha
    // Specified" is 1 and "qs Specified" is 4. EnablingPass and IsWritten compare the list value
    // directly with the method constants, so the list order must follow them.
    if (Model().IsIS2911Active())
        methods.emplace_back("IS2911");
    AddMethodColumn("Skin friction data", TZCurveField(), "Skin friction computation", methods, 12, 1345, friction,
                    &M::GetSFCompMethod, &M::SetSFCompMethod);

    AddFloatField(13, 2, EDITABLE, Varnek::InputRanges::kAlpha, 'f', 1346, friction);
    TitleHeader(ALPHA, "<sym>a<\\sym>", 22);
    (*this)[ALPHA] = 8;
    AddStoredColumn(&M::GetAlphaStorage, &M::SetAlpha);

    AddQsColumns(13, Varnek::InputRanges::kUndrainedUserResistance, friction);

    AddLimitColumns(false, 1347, 24, 1348, friction, &M::GetLSFTotalType, &M::SetLSFTotalType, &M::GetLSFTotalStorage,
                    &M::SetLSFTotal);

    AddQsFactorColumns(friction && factors);

    AddTZCurveColumn(friction && curves);

    // ---- End bearing ----
    AddMethodColumn("End bearing data", TipLoadCurveField(), "End bearing computation",
                    {"Nc Specified", "Calculated", "qb Specified"}, 12, 1349, bearing, &M::GetEBCompMethod,
                    &M::SetEBCompMethod);

    AddFloatField(6, 2, EDITABLE, Varnek::InputRanges::kNc, 'f', 1350, bearing);
    TitleHeader(NcField(), "N<sub>c<\\sub>", 18);
    (*this)[NcField()] = 8;
    AddStoredColumn(&M::GetNcStorage, &M::SetNc);

    AddFactorGroup("N<sub>c<\\sub> material factors", 8, bearing && factors);
    // One column per factor set, all in BEARING_FACTORS, the group that IsWritten holds back while
    // qb is specified directly.
    for (int set = 0; set < n; ++set)
        m_Columns.AddFactor(&M::GetNcFactor, &M::SetNcFactor, set, BEARING_FACTORS);

    AddQbColumns(13, Varnek::InputRanges::kUndrainedUserResistance, bearing);

    AddLimitColumns(true, 1351, 22, 1352, bearing, &M::IsLEBTotal, &M::SetLEBTotalSpec, &M::GetLEBTotalStorage,
                    &M::SetLEBTotal);

    AddQbFactorColumns(bearing && factors);

    AddTipLoadCurveColumn(bearing && curves);
}

std::vector<PileUndrainedMaterial>& CTableUnDrainedMaterial::Materials() const { return Model().m_UndrainedMaterials; }

// Agrees with the factor flags of the cell tables: under CALC_NC the Nc factors are written and
// the qb factors are not, and under DIRECT_QB it is the other way round.
bool CTableUnDrainedMaterial::IsWritten(int rec, int group) const
{
    const int skinFriction = GetComboFieldValue(rec, SKIN_FRICTION_METHOD);
    const int endBearing = GetComboFieldValue(rec, EndBearingMethod());
    // Factors of a method the row does not use keep what the material holds.
    return group == ALWAYS || (group == QS_FACTORS && skinFriction == M::DIRECT_QS) ||
           (group == BEARING_FACTORS && endBearing != M::DIRECT_QB) ||
           (group == QB_FACTORS && endBearing == M::DIRECT_QB);
}

int CTableUnDrainedMaterial::ValidateRecord(int rec)
{
    // Ascending order puts each method before its limit choice (field 6 before 10, n+13 before
    // 2n+17), so the rule for the limit value runs after the method's row has been applied.
    for (int field = 1; field <= GetColCount(); ++field)
        EnablingPass(rec, field);
    // The pass only opens and closes cells, so it never holds back the save.
    return 1;
}

// A single field runs just the step that depends on it, and kWholeRow runs all four in turn; a
// field that governs no other cell changes nothing.
void CTableUnDrainedMaterial::EnablingPass(int rec, int field)
{
    const bool whole = field == kWholeRow;
    if (whole || field == SKIN_FRICTION_METHOD) {
        const int method = GetComboFieldValue(rec, SKIN_FRICTION_METHOD);
        const std::array<int, 5> fields{ALPHA, QS_TOP, QS_BASE, LIMIT_TYPE, LIMIT_SKIN_FRICTION};
        for (const CUndrainedSkinFrictionCells& cells : kUndrainedSkinFrictionCells) {
            if (cells.m_nMethod != method)
                continue;
            OpenCells(rec, fields, cells.m_Flags, whole);
            OpenFactorGroup(rec, FIRST_QS_FACTOR, cells.m_bQsFactors, whole);
        }
    }
    // List value 1 is the choice without a limit value to enter; the other values open the cell.
    if (whole || field == LIMIT_TYPE)
        Open(rec, LIMIT_SKIN_FRICTION, GetComboFieldValue(rec, LIMIT_TYPE) == 1 ? NOT_APPLICABLE : EDITABLE, whole);
    if (whole || field == EndBearingMethod()) {
        const int method = GetComboFieldValue(rec, EndBearingMethod());
        const std::array<int, 5> fields{NcField(), QbTopField(), QbBaseField(), LimitSpecifiedField(),
                                        LimitEndBearingField()};
        for (const CUndrainedEndBearingCells& cells : kUndrainedEndBearingCells) {
            if (cells.m_nMethod != method)
                continue;
            OpenCells(rec, fields, cells.m_Flags, whole);
            OpenFactorGroup(rec, FirstNcFactor(), cells.m_bNcFactors, whole);
            OpenFactorGroup(rec, FirstQbFactor(), cells.m_bQbFactors, whole);
        }
    }
    // The sense is the reverse of the skin friction list: here a ticked box opens the limit value.
    if (whole || field == LimitSpecifiedField())
        Open(rec, LimitEndBearingField(),
             GetBOOLFieldValue(rec, LimitSpecifiedField()) != 0 ? EDITABLE : NOT_APPLICABLE, whole);
}
