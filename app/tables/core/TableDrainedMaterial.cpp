// CTableDrainedMaterial: fields, loading and saving, and the enabling pass of the drained materials table.
#include "app/tables/core/TableDrainedMaterial.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "engine/model/PileData.h"

#include <array>
#include <string>
#include <vector>

namespace {

constexpr int kE = 3;  // editable
constexpr int kX = 0;  // not applicable
constexpr int kK = -1; // left as it is

// The cells of skin friction a method opens (beta, delta, K, qs top, qs base, limit type, limit
// value) and whether its qs factors apply. K is closed under a user-defined effective stress.
struct CSkinFrictionCells
{
    int m_nMethod;
    std::array<int, 7> m_Flags;
    bool m_bQsFactors;
};
constexpr std::array<CSkinFrictionCells, 3> kSkinFrictionCells{{
    {PileDrainedMaterial::BETA, {kE, kX, kX, kX, kX, kE, kK}, false},
    {PileDrainedMaterial::EARTH_PRESSURE, {kX, kE, kE, kX, kX, kE, kK}, false},
    {PileDrainedMaterial::DIRECT_QS, {kX, kX, kX, kE, kE, kX, kX}, true},
}};

// The cells of end bearing a method opens (Nq, phi', phi D, phi cv', Id, qb top, qb base, limit
// specified, limit value, Nq-phi curve, Ed, Ko) and whether its Nq and qb factors apply.
struct CEndBearingCells
{
    int m_nMethod;
    std::array<int, 12> m_Flags;
    bool m_bNqFactors;
    bool m_bQbFactors;
};
constexpr std::array<CEndBearingCells, 6> kEndBearingCells{{
    {PileDrainedMaterial::USER_SPEC_NQ, {kE, kX, kX, kX, kX, kX, kX, kE, kK, kX, kX, kX}, true, false},
    {PileDrainedMaterial::BEREZANTZEV, {kX, kE, kE, kX, kX, kX, kX, kE, kK, kE, kX, kX}, false, false},
    {PileDrainedMaterial::BOLTON, {kX, kX, kE, kE, kE, kX, kX, kE, kK, kE, kX, kX}, false, false},
    {PileDrainedMaterial::DIRECT_QB, {kX, kX, kX, kX, kX, kE, kE, kX, kX, kX, kX, kX}, false, true},
    {PileDrainedMaterial::IS_2911, {kX, kE, kX, kX, kX, kX, kX, kE, kK, kX, kX, kX}, false, false},
    {PileDrainedMaterial::VESIC, {kE, kE, kX, kX, kX, kX, kX, kE, kK, kX, kE, kE}, false, false},
}};

} // namespace

CTableDrainedMaterial::CTableDrainedMaterial(CPileDoc& document, IShellPrompt& prompt)
    : CTableMaterialBase(document, prompt, false, HINT_DRAINED_MATERIALS,
                         {HINT_ANALYSIS_OPTIONS, HINT_GENERAL_MATERIALS, HINT_UNITS, HINT_NQ_PHI_CURVES,
                          HINT_CAPACITY_DATA, HINT_SETTLEMENT_DATA, HINT_TZ_CURVES, HINT_TIP_LOAD_CURVES})
{
}

bool CTableDrainedMaterial::UserDefinedEffectiveStress() const
{
    return Model().m_AnalysisOptions.GetEStress() == AnalysisOptions::USER_DEFINED;
}

void CTableDrainedMaterial::DefineTable()
{
    AddPage("All");
    AddPage("General");
    AddPage("Friction");
    AddPage("Bearing");
    SetInitialPage(0);
    ReadFactorSets();
    DeclareFields();

    // New rows start as a new material does, named "Drained #".
    PileDrainedMaterial added(0);
    added.ResetMaterialFactorSets(FactorSets());
    SetFieldDefault(NAME, std::string("Drained #"));
    for (int field = 2; field <= m_Columns.FieldCount(); ++field)
        SetFieldDefault(field, m_Columns.Shown(field, added));

    Tarko::CTableViewSetUp setUp;
    setUp.SetTitle(kTitle);
    setUp.m_nRecords = static_cast<int>(Model().m_DrainedMaterials.size());
    setUp.m_bAppendRow = true;
    setUp.m_bInsertDelete = true;
    SetUp(setUp);
}

void CTableDrainedMaterial::DeclareFields()
{
    using M = PileDrainedMaterial;
    const CPileData& model = Model();
    const int page = GetPage();
    const bool general = page == 0 || page == 1;
    const bool friction = page == 0 || page == 2;
    const bool bearing = page == 0 || page == 3;
    const bool factors = model.AreMaterialFactorSetsActive();
    const AnalysisOptions& options = model.m_AnalysisOptions;
    const bool curves = options.GetCalcSettlements() && options.GetSettlementCalcMethod() == AnalysisOptions::T_Z;
    const int userDefinedClosed = UserDefinedEffectiveStress() ? kNotApplicable : kEditable;
    const bool strengthFactor = options.GetDesignOp() == AnalysisOptions::DESIGN_RESISTANCE ||
                                (model.IsIS2911Active() && model.AreMaterialFactorsEnabledinIS2911());
    const double stress = StressFactor();
    const int n = FactorSets();
    m_Columns.Clear();

    AddStringField(20, kEditable, 1340, true);
    FullHeader(NAME, "Material description");
    (*this)[NAME] = 12;

    AddFloatField(13, 2, userDefinedClosed, 1e-10, 1e10, 'f', 1341, general);
    FullHeader(UNIT_WEIGHT, "Bulk unit weight");
    Header(kUnitRow, kUnitRow, UNIT_WEIGHT, UNIT_WEIGHT, UnitWeightLabel());
    (*this)[UNIT_WEIGHT] = 9;
    m_Columns.AddFloat(&M::GetUnitWeight, &M::SetUnitWeight, UnitWeightFactor());

    AddFloatField(26, 2, strengthFactor ? kEditable : kNotApplicable, 1.0, 1e20, 'f', 1354, general);
    FullHeader(SOIL_STRENGTH_FACTOR, "Material factor for soil strength\n (tan <sym>d<\\sym>)", 18);
    (*this)[SOIL_STRENGTH_FACTOR] = 15;
    m_Columns.AddFloat(&M::GetMFSoilStrength, &M::SetMFSoilStrength);

    // ---- Skin friction ----
    Header(kGroupRow, kGroupRow, SKIN_FRICTION_METHOD, TZCurveField(), "Skin friction data");
    AddComboField(12, kEditable, {"Beta", "Earth pressure", "qs specified"}, 1355, 3, friction);
    TitleHeader(SKIN_FRICTION_METHOD, "Skin friction computation");
    (*this)[SKIN_FRICTION_METHOD] = 12;
    m_Columns.AddChoice(&M::GetSFCompMethod, &M::SetSFCompMethod);

    AddFloatField(6, 2, kEditable, 0.0, 100.0, 'f', 1356, friction);
    TitleHeader(BETA, "<sym>b<\\sym>", 19);
    (*this)[BETA] = 5;
    m_Columns.AddFloat(&M::GetBeta, &M::SetBeta);

    AddFloatField(7, 2, kEditable, 0.0, 70.0, 'f', 1357, friction);
    TitleHeader(DELTA, "<sym>d<\\sym>", 20);
    Header(kUnitRow, kUnitRow, DELTA, DELTA, "[deg]");
    (*this)[DELTA] = 5;
    m_Columns.AddFloat(&M::GetDelta, &M::SetDelta);

    AddFloatField(15, 2, userDefinedClosed, 0.0, 10.0, 'f', 1359, friction);
    TitleHeader(EARTH_PRESSURE_K, "Coeff. of earth pressure K");
    (*this)[EARTH_PRESSURE_K] = 11;
    m_Columns.AddFloat(&M::GetK, &M::SetK);

    AddFloatField(7, 2, kEditable, 0.0, 3e30, 'f', 1382, friction);
    AddFloatField(7, 2, kEditable, 0.0, 3e30, 'f', 1383, friction);
    Header(kFirstTitleRow, kFirstTitleRow + 1, QS_TOP, QS_BASE, "q<sub>s<\\sub>", 18);
    Header(kLastTitleRow, kLastTitleRow, QS_TOP, QS_TOP, "Top");
    Header(kLastTitleRow, kLastTitleRow, QS_BASE, QS_BASE, "Base");
    Header(kUnitRow, kUnitRow, QS_TOP, QS_TOP, StressLabel());
    Header(kUnitRow, kUnitRow, QS_BASE, QS_BASE, StressLabel());
    (*this)[QS_TOP] = 8;
    (*this)[QS_BASE] = 8;
    m_Columns.AddFloat(&M::GetUserSpec_qs_Top, &M::SetUserSpec_qs_Top, stress);
    m_Columns.AddFloat(&M::GetUserSpec_qs_Base, &M::SetUserSpec_qs_Base, stress);

    AddComboField(12, kEditable, LimitTypeOptions(), 1360, 3, friction);
    AddFloatField(24, 2, kEditable, 0.0, 1e10, 'f', 1361, friction);
    Header(kFirstTitleRow, kFirstTitleRow + 1, LIMIT_TYPE, LIMIT_SKIN_FRICTION, "Limiting value");
    Header(kLastTitleRow, kLastTitleRow, LIMIT_TYPE, LIMIT_TYPE, "Limit type");
    Header(kLastTitleRow, kLastTitleRow, LIMIT_SKIN_FRICTION, LIMIT_SKIN_FRICTION, "Value");
    Header(kUnitRow, kUnitRow, LIMIT_SKIN_FRICTION, LIMIT_SKIN_FRICTION, StressLabel());
    (*this)[LIMIT_TYPE] = 8;
    (*this)[LIMIT_SKIN_FRICTION] = 8;
    m_Columns.AddChoice(&M::GetLSFEffType, &M::SetLSFEffType, 1);
    m_Columns.AddFloat(&M::GetLSFEff, &M::SetLSFEff, stress);

    AddFactorGroup("q<sub>s<\\sub> material factors", 9, friction && factors);
    for (int set = 0; set < n; ++set)
        m_Columns.AddFactor(&M::GetQsFactor, &M::SetQsFactor, set, QS_FACTORS);

    AddComboField(20, kEditable, TZCurveOptions(), 1370, 3, friction && curves);
    TitleHeader(TZCurveField(), "t-z curve");
    m_Columns.AddChoice(&M::GetTZCurve, &M::SetTZCurve);

    // ---- End bearing ----
    Header(kGroupRow, kGroupRow, EndBearingMethod(), KoField(), "End bearing data");
    AddComboField(13, kEditable, {"Nq specified", "Berezantzev", "Bolton", "qb specified", "IS2911", "Vesic's"}, 1362,
                  3, bearing);
    TitleHeader(EndBearingMethod(), "End bearing computation");
    (*this)[EndBearingMethod()] = 13;
    m_Columns.AddChoice(&M::GetEBCompMethod, &M::SetEBCompMethod);

    struct CAngleColumn
    {
        const char* m_sHeader;
        int m_nRich;
        double m_dHigh;
        int m_nPrompt;
        float (M::*m_Get)() const;
        void (M::*m_Set)(float);
        bool m_bDegrees;
    };
    const std::array<CAngleColumn, 5> soilColumns{{
        {"N<sub>q<\\sub>", 18, 1000.0, 1363, &M::GetNq, &M::SetNq, false},
        {"<sym>f<\\sym><sup>'<\\sup>", 22, 40.0, 1364, &M::GetPhi, &M::SetPhi, true},
        {"<sym>f<\\sym><sub>D<\\sub>", 22, 40.0, 1365, &M::GetPhiD, &M::SetPhiD, true},
        {"<sym>f<\\sym><sub>cv<\\sub>'", 22, 70.0, 1366, &M::GetPhiCv, &M::SetPhiCv, true},
        {"I<sub>d<\\sub>", 18, 1.0, 1367, &M::GetId, &M::SetId, false},
    }};
    for (const CAngleColumn& column : soilColumns) {
        const int field = AddFloatField(6, 2, kEditable, 0.0, column.m_dHigh, 'f', column.m_nPrompt, bearing);
        TitleHeader(field, column.m_sHeader, column.m_nRich);
        if (column.m_bDegrees)
            Header(kUnitRow, kUnitRow, field, field, "[deg]");
        (*this)[field] = 6;
        m_Columns.AddFloat(column.m_Get, column.m_Set);
    }

    AddFactorGroup("N<sub>q<\\sub> material factors", 8, bearing && factors);
    for (int set = 0; set < n; ++set)
        m_Columns.AddFactor(&M::GetMaterialFactorNq, &M::SetNqFactor, set, NQ_FACTORS);

    AddFloatField(6, 2, kEditable, 0.0, 3e30, 'f', 1384, bearing);
    AddFloatField(6, 2, kEditable, 0.0, 3e30, 'f', 1385, bearing);
    Header(kFirstTitleRow, kFirstTitleRow + 1, QbTopField(), QbBaseField(), "q<sub>b<\\sub>", 18);
    Header(kLastTitleRow, kLastTitleRow, QbTopField(), QbTopField(), "Top");
    Header(kLastTitleRow, kLastTitleRow, QbBaseField(), QbBaseField(), "Base");
    Header(kUnitRow, kUnitRow, QbTopField(), QbTopField(), StressLabel());
    Header(kUnitRow, kUnitRow, QbBaseField(), QbBaseField(), StressLabel());
    (*this)[QbTopField()] = 8;
    (*this)[QbBaseField()] = 8;
    m_Columns.AddFloat(&M::GetUserSpec_qb_Top, &M::SetUserSpec_qb_Top, stress);
    m_Columns.AddFloat(&M::GetUserSpec_qb_Base, &M::SetUserSpec_qb_Base, stress);

    AddBOOLField(12, kEditable, LimitSpecifiedOptions(), 1368, bearing);
    AddFloatField(22, 2, kEditable, 0.0, 1e10, 'f', 1369, bearing);
    Header(kFirstTitleRow, kFirstTitleRow + 1, LimitSpecifiedField(), LimitEndBearingField(), "Limiting value");
    Header(kLastTitleRow, kLastTitleRow, LimitSpecifiedField(), LimitSpecifiedField(), "Specified");
    Header(kLastTitleRow, kLastTitleRow, LimitEndBearingField(), LimitEndBearingField(), "Value");
    Header(kUnitRow, kUnitRow, LimitEndBearingField(), LimitEndBearingField(), StressLabel());
    (*this)[LimitSpecifiedField()] = 8;
    (*this)[LimitEndBearingField()] = 8;
    m_Columns.AddChoice(&M::IsLEBEff, &M::SetLEBEffSpec);
    m_Columns.AddFloat(&M::GetLEBEff, &M::SetLEBEff, stress);

    std::vector<std::string> nqPhiCurves{"Berezantzev - Only Bk Curve", "Berezantzev Ak Bk Curves"};
    for (const Tarko::Data::GeoCurve& curve : model.m_NqPhiCurves)
        nqPhiCurves.push_back(curve.GetName());
    AddComboField(20, kEditable, nqPhiCurves, 1370, 3, bearing);
    TitleHeader(NqPhiCurveField(), "N<sub>q<\\sub>-<sym>f<\\sym>", 22);
    (*this)[NqPhiCurveField()] = 13;
    m_Columns.AddChoice(&M::GetNonLinear, &M::SetNonLinear);

    AddFactorGroup("q<sub>b<\\sub> material factors", 8, bearing && factors);
    for (int set = 0; set < n; ++set)
        m_Columns.AddFactor(&M::GetQbFactor, &M::SetQbFactor, set, QB_FACTORS);

    AddComboField(20, kEditable, TipLoadCurveOptions(), 1370, 3, bearing && curves);
    TitleHeader(TipLoadCurveField(), "Tip load curve");
    m_Columns.AddChoice(&M::GetTipLoadCurve, &M::SetTipLoadCurve);

    AddFloatField(6, 2, kEditable, 0.0, 3e30, 'f', 49018, bearing);
    TitleHeader(EdField(), "E<sub>d<\\sub>", 18);
    Header(kUnitRow, kUnitRow, EdField(), EdField(), StressLabel());
    (*this)[EdField()] = 8;
    m_Columns.AddFloat(&M::GetEd, &M::SetEd, stress);

    AddFloatField(6, 2, kEditable, 0.0, 100000.0, 'f', 49020, bearing);
    TitleHeader(KoField(), "K<sub>o<\\sub>", 18);
    (*this)[KoField()] = 8;
    m_Columns.AddFloat(&M::GetKo, &M::SetKo);
}

void CTableDrainedMaterial::LoadField(int rec, int field)
{
    const std::vector<PileDrainedMaterial>& materials = Model().m_DrainedMaterials;
    if (rec >= 1 && rec <= static_cast<int>(materials.size()))
        m_Columns.Load(*this, rec, field, materials[static_cast<std::size_t>(rec - 1)]);
}

void CTableDrainedMaterial::LoadRecord(int rec)
{
    for (int field = 1; field <= m_Columns.FieldCount(); ++field)
        LoadField(rec, field);
    EnablingPass(rec, kWholeRow);
}

void CTableDrainedMaterial::SaveRecord(int rec)
{
    std::vector<PileDrainedMaterial>& materials = Model().m_DrainedMaterials;
    if (rec < 1 || rec > static_cast<int>(materials.size()))
        return;
    PileDrainedMaterial& material = materials[static_cast<std::size_t>(rec - 1)];
    const int skinFriction = GetComboFieldValue(rec, SKIN_FRICTION_METHOD);
    const int endBearing = GetComboFieldValue(rec, EndBearingMethod());
    for (int field = 1; field <= m_Columns.FieldCount(); ++field) {
        const int group = field == 1 ? ALWAYS : m_Columns.Group(field);
        // Factors of a method the row does not use keep what the material holds.
        const bool written = group == ALWAYS ||
                             (group == QS_FACTORS && skinFriction == PileDrainedMaterial::DIRECT_QS) ||
                             (group == NQ_FACTORS && endBearing == PileDrainedMaterial::USER_SPEC_NQ) ||
                             (group == QB_FACTORS && endBearing == PileDrainedMaterial::DIRECT_QB);
        if (written)
            m_Columns.Save(*this, rec, field, material);
    }
    EnablingPass(rec, kWholeRow);
    CommitChange();
}

int CTableDrainedMaterial::MoveRecords(int type, int first, int last, int count)
{
    return MoveMaterials(Model().m_DrainedMaterials, type, first, last, count);
}

int CTableDrainedMaterial::ValidateField(int rec, int field)
{
    EnablingPass(rec, field);
    return 1;
}

void CTableDrainedMaterial::EnablingPass(int rec, int field)
{
    const bool whole = field == kWholeRow;
    // Each flag to its field, but for the cells a method leaves as they are.
    const auto apply = [&](const auto& fields, const auto& flags) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (flags[i] != kK)
                Open(rec, fields[i], flags[i], whole);
        }
    };

    if (whole || field == SKIN_FRICTION_METHOD) {
        const int method = GetComboFieldValue(rec, SKIN_FRICTION_METHOD);
        const std::array<int, 7> fields{BETA,    DELTA,      EARTH_PRESSURE_K,   QS_TOP,
                                        QS_BASE, LIMIT_TYPE, LIMIT_SKIN_FRICTION};
        for (const CSkinFrictionCells& cells : kSkinFrictionCells) {
            if (cells.m_nMethod != method)
                continue;
            std::array<int, 7> flags = cells.m_Flags;
            if (UserDefinedEffectiveStress() && flags[2] == kE)
                flags[2] = kX; // K comes from the user's effective stresses
            apply(fields, flags);
            OpenFactorGroup(rec, FirstQsFactor(), cells.m_bQsFactors, whole);
        }
    }
    if (whole || field == LIMIT_TYPE)
        Open(rec, LIMIT_SKIN_FRICTION, GetComboFieldValue(rec, LIMIT_TYPE) == 1 ? kNotApplicable : kEditable, whole);

    const int endBearing = GetComboFieldValue(rec, EndBearingMethod());
    if (whole || field == EndBearingMethod()) {
        const std::array<int, 12> fields{
            NqField(),    PhiField(),    PhiDField(),           PhiCvField(),           IdField(),
            QbTopField(), QbBaseField(), LimitSpecifiedField(), LimitEndBearingField(), NqPhiCurveField(),
            EdField(),    KoField()};
        for (const CEndBearingCells& cells : kEndBearingCells) {
            if (cells.m_nMethod != endBearing)
                continue;
            apply(fields, cells.m_Flags);
            OpenFactorGroup(rec, FirstNqFactor(), cells.m_bNqFactors, whole);
            OpenFactorGroup(rec, FirstQbFactor(), cells.m_bQbFactors, whole);
        }
    }
    if (whole || field == LimitSpecifiedField())
        Open(rec, LimitEndBearingField(),
             GetBOOLFieldValue(rec, LimitSpecifiedField()) != 0 ? kEditable : kNotApplicable, whole);
    if (whole || field == NqPhiCurveField()) {
        const int curve = GetComboFieldValue(rec, NqPhiCurveField());
        const bool phiD = (curve == 1 || curve == 2) && DisplayFlag(rec, NqPhiCurveField()) != kNotApplicable &&
                          endBearing != PileDrainedMaterial::USER_SPEC_NQ &&
                          endBearing != PileDrainedMaterial::DIRECT_QB;
        Open(rec, PhiDField(), phiD ? kEditable : kNotApplicable, whole);
    }
}
