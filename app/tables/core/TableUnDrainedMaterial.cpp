// CTableUnDrainedMaterial: fields, loading and saving, and the enabling pass of the undrained materials table.
#include "app/tables/core/TableUnDrainedMaterial.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "engine/model/PileData.h"

#include <array>
#include <string>
#include <vector>

namespace {

using M = PileUndrainedMaterial;

constexpr int kE = CTableMaterialBase::kEditable;
constexpr int kX = CTableMaterialBase::kNotApplicable;
constexpr int kK = CTableMaterialBase::kKeep;

// The cells of skin friction a method opens (alpha, qs top, qs base, limit type, limit value) and
// whether its qs factors apply.
struct CSkinFrictionCells
{
    int m_nMethod;
    std::array<int, 5> m_Flags;
    bool m_bQsFactors;
};
constexpr std::array<CSkinFrictionCells, 5> kSkinFrictionCells{{
    {M::USER_SPEC_ALPHA, {kE, kX, kX, kE, kK}, false},
    {M::API1, {kX, kX, kX, kE, kK}, false},
    {M::API2, {kX, kX, kX, kE, kK}, false},
    {M::DIRECT_QS, {kX, kE, kE, kX, kX}, true},
    {M::IS_2911, {kX, kX, kX, kE, kK}, false},
}};

// The cells of end bearing a method opens (Nc, qb top, qb base, limit specified, limit value) and
// whether its Nc and qb factors apply.
struct CEndBearingCells
{
    int m_nMethod;
    std::array<int, 5> m_Flags;
    bool m_bNcFactors;
    bool m_bQbFactors;
};
constexpr std::array<CEndBearingCells, 3> kEndBearingCells{{
    {M::USER_SPEC_NC, {kE, kX, kX, kE, kK}, true, false},
    {M::CALC_NC, {kX, kX, kX, kE, kK}, true, false},
    {M::DIRECT_QB, {kX, kE, kE, kX, kX}, false, true},
}};

} // namespace

CTableUnDrainedMaterial::CTableUnDrainedMaterial(CPileDoc& document, IShellPrompt& prompt)
    : CTableMaterialBase(document, prompt, true, HINT_UNDRAINED_MATERIALS,
                         {HINT_ANALYSIS_OPTIONS, HINT_GENERAL_MATERIALS, HINT_UNITS, HINT_CAPACITY_DATA,
                          HINT_SETTLEMENT_DATA, HINT_TZ_CURVES, HINT_TIP_LOAD_CURVES})
{
}

void CTableUnDrainedMaterial::DefineTable()
{
    // The labels and factors below come from the model's own units.
    GetDocument().m_Units = Model().GetUnits();
    AddPages();
    ReadFactorSets();
    DeclareFields();
    SetMaterialDefaults(m_Columns, "Undrained #");
    SetUpMaterials(kTitle, Model().m_UndrainedMaterials.size());
}

void CTableUnDrainedMaterial::DeclareFields()
{
    const bool general = OnPage(PAGE_GENERAL);
    const bool friction = OnPage(PAGE_FRICTION);
    const bool bearing = OnPage(PAGE_BEARING);
    const bool factors = FactorColumnsShown();
    const bool curves = CurveColumnsShown();
    const double stress = StressFactor();
    const int n = FactorSets();
    m_Columns.Clear();

    AddNameAndUnitWeight();
    m_Columns.AddFloat(&M::GetUnitWeight, &M::SetUnitWeight, UnitWeightFactor());

    AddFloatField(26, 2, SoilStrengthFactorApplies() ? kEditable : kNotApplicable, 1.0, 1e20, 'f', 1342, general);
    FullHeader(SOIL_STRENGTH_FACTOR, "Material factor for soil strength (C<sub>u<\\sub>)", 18);
    (*this)[SOIL_STRENGTH_FACTOR] = 13;
    m_Columns.AddFloat(&M::GetMFSoilStrength, &M::SetMFSoilStrength);

    AddFloatField(14, 2, kEditable, 0.0, 1e10, 'f', 1343, general);
    AddFloatField(14, 2, kEditable, 0.0, 1e10, 'f', 1344, general);
    Header(kGroupRow, kFirstTitleRow, CU_TOP, CU_BASE, "Soil strength (C<sub>u<\\sub>)", 18);
    for (const auto& [field, text] : {std::pair{CU_TOP, "Top"}, std::pair{CU_BASE, "Base"}}) {
        Header(kFirstTitleRow + 1, kLastTitleRow, field, field, text);
        Header(kUnitRow, kUnitRow, field, field, StressLabel());
        (*this)[field] = 8;
    }
    m_Columns.AddFloat(&M::GetCuTop, &M::SetCuTop, stress);
    m_Columns.AddFloat(&M::GetCuBase, &M::SetCuBase, stress);

    // ---- Skin friction ----
    Header(kGroupRow, kGroupRow, SKIN_FRICTION_METHOD, TZCurveField(), "Skin friction data");
    std::vector<std::string> methods{"Alpha Specified", "API 1", "API 2", "qs Specified"};
    if (Model().IsIS2911Active())
        methods.emplace_back("IS2911");
    AddComboField(12, kEditable, methods, 1345, 3, friction);
    TitleHeader(SKIN_FRICTION_METHOD, "Skin friction computation");
    (*this)[SKIN_FRICTION_METHOD] = 12;
    m_Columns.AddChoice(&M::GetSFCompMethod, &M::SetSFCompMethod);

    AddFloatField(13, 2, kEditable, 0.0, 10.0, 'f', 1346, friction);
    TitleHeader(ALPHA, "<sym>a<\\sym>", 22);
    (*this)[ALPHA] = 8;
    m_Columns.AddFloat(&M::GetAlpha, &M::SetAlpha);

    AddTopBasePair("q<sub>s<\\sub>", 13, 3.4e10, 1382, 1383, friction);
    m_Columns.AddFloat(&M::GetUserSpec_qs_Top, &M::SetUserSpec_qs_Top, stress);
    m_Columns.AddFloat(&M::GetUserSpec_qs_Base, &M::SetUserSpec_qs_Base, stress);

    AddLimitPair(false, 1347, 24, 1348, friction);
    m_Columns.AddChoice(&M::GetLSFTotalType, &M::SetLSFTotalType, 1);
    m_Columns.AddFloat(&M::GetLSFTotal, &M::SetLSFTotal, stress);

    AddFactorGroup("q<sub>s<\\sub> material factors", 9, friction && factors);
    for (int set = 0; set < n; ++set)
        m_Columns.AddFactor(&M::GetQsFactor, &M::SetQsFactor, set, QS_FACTORS);

    AddCurveField("t-z curve", TZCurveOptions(), friction && curves);
    m_Columns.AddChoice(&M::GetTZCurve, &M::SetTZCurve);

    // ---- End bearing ----
    Header(kGroupRow, kGroupRow, EndBearingMethod(), TipLoadCurveField(), "End bearing data");
    AddComboField(12, kEditable, {"Nc Specified", "Calculated", "qb Specified"}, 1349, 3, bearing);
    TitleHeader(EndBearingMethod(), "End bearing computation");
    (*this)[EndBearingMethod()] = 12;
    m_Columns.AddChoice(&M::GetEBCompMethod, &M::SetEBCompMethod);

    AddFloatField(6, 2, kEditable, 0.0, 100.0, 'f', 1350, bearing);
    TitleHeader(NcField(), "N<sub>c<\\sub>", 18);
    (*this)[NcField()] = 8;
    m_Columns.AddFloat(&M::GetNc, &M::SetNc);

    AddFactorGroup("N<sub>c<\\sub> material factors", 8, bearing && factors);
    for (int set = 0; set < n; ++set)
        m_Columns.AddFactor(&M::GetNcFactor, &M::SetNcFactor, set, NC_FACTORS);

    AddTopBasePair("q<sub>b<\\sub>", 13, 3.4e10, 1384, 1385, bearing);
    m_Columns.AddFloat(&M::GetUserSpec_qb_Top, &M::SetUserSpec_qb_Top, stress);
    m_Columns.AddFloat(&M::GetUserSpec_qb_Base, &M::SetUserSpec_qb_Base, stress);

    AddLimitPair(true, 1351, 22, 1352, bearing);
    m_Columns.AddChoice(&M::IsLEBTotal, &M::SetLEBTotalSpec);
    m_Columns.AddFloat(&M::GetLEBTotal, &M::SetLEBTotal, stress);

    AddFactorGroup("q<sub>b<\\sub> material factors", 8, bearing && factors);
    for (int set = 0; set < n; ++set)
        m_Columns.AddFactor(&M::GetQbFactor, &M::SetQbFactor, set, QB_FACTORS);

    AddCurveField("Tip load curve", TipLoadCurveOptions(), bearing && curves);
    m_Columns.AddChoice(&M::GetTipLoadCurve, &M::SetTipLoadCurve);
}

void CTableUnDrainedMaterial::LoadField(int rec, int field)
{
    LoadMaterialField(Model().m_UndrainedMaterials, m_Columns, rec, field);
}

void CTableUnDrainedMaterial::LoadRecord(int rec)
{
    for (int field = 1; field <= m_Columns.FieldCount(); ++field)
        LoadField(rec, field);
    EnablingPass(rec, kWholeRow);
}

void CTableUnDrainedMaterial::SaveRecord(int rec)
{
    const int skinFriction = GetComboFieldValue(rec, SKIN_FRICTION_METHOD);
    const int endBearing = GetComboFieldValue(rec, EndBearingMethod());
    // Factors of a method the row does not use keep what the material holds.
    const auto written = [&](int group) {
        return group == ALWAYS || (group == QS_FACTORS && skinFriction == M::DIRECT_QS) ||
               (group == NC_FACTORS && endBearing != M::DIRECT_QB) ||
               (group == QB_FACTORS && endBearing == M::DIRECT_QB);
    };
    if (!SaveMaterial(Model().m_UndrainedMaterials, m_Columns, rec, written))
        return;
    EnablingPass(rec, kWholeRow);
    CommitChange();
}

int CTableUnDrainedMaterial::MoveRecords(int type, int first, int last, int count)
{
    return MoveMaterials(Model().m_UndrainedMaterials, type, first, last, count);
}

int CTableUnDrainedMaterial::ValidateField(int rec, int field)
{
    EnablingPass(rec, field);
    return 1;
}

int CTableUnDrainedMaterial::ValidateRecord(int rec)
{
    for (int field = 1; field <= GetColCount(); ++field)
        EnablingPass(rec, field);
    return 1;
}

void CTableUnDrainedMaterial::EnablingPass(int rec, int field)
{
    const bool whole = field == kWholeRow;
    if (whole || field == SKIN_FRICTION_METHOD) {
        const int method = GetComboFieldValue(rec, SKIN_FRICTION_METHOD);
        const std::array<int, 5> fields{ALPHA, QS_TOP, QS_BASE, LIMIT_TYPE, LIMIT_SKIN_FRICTION};
        for (const CSkinFrictionCells& cells : kSkinFrictionCells) {
            if (cells.m_nMethod != method)
                continue;
            OpenCells(rec, fields, cells.m_Flags, whole);
            OpenFactorGroup(rec, FIRST_QS_FACTOR, cells.m_bQsFactors, whole);
        }
    }
    if (whole || field == LIMIT_TYPE)
        Open(rec, LIMIT_SKIN_FRICTION, GetComboFieldValue(rec, LIMIT_TYPE) == 1 ? kNotApplicable : kEditable, whole);
    if (whole || field == EndBearingMethod()) {
        const int method = GetComboFieldValue(rec, EndBearingMethod());
        const std::array<int, 5> fields{NcField(), QbTopField(), QbBaseField(), LimitSpecifiedField(),
                                        LimitEndBearingField()};
        for (const CEndBearingCells& cells : kEndBearingCells) {
            if (cells.m_nMethod != method)
                continue;
            OpenCells(rec, fields, cells.m_Flags, whole);
            OpenFactorGroup(rec, FirstNcFactor(), cells.m_bNcFactors, whole);
            OpenFactorGroup(rec, FirstQbFactor(), cells.m_bQbFactors, whole);
        }
    }
    if (whole || field == LimitSpecifiedField())
        Open(rec, LimitEndBearingField(),
             GetBOOLFieldValue(rec, LimitSpecifiedField()) != 0 ? kEditable : kNotApplicable, whole);
}
