// CTableDrainedMaterial: fields, loading and saving, and the enabling pass of the drained materials table.
#include "app/tables/core/TableDrainedMaterial.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "engine/model/InputRanges.h"
#include "engine/model/MaterialReferences.h"
#include "engine/model/PileData.h"

#include <array>
#include <string>
#include <vector>

namespace {

// Defines the columns of the drained materials table and decides, row by row, which cells can be
// edited. DeclareFields adds each column together with the material's getter and setter for it.
// The two constant tables map a computation method to the state of its cells, and EnablingPass
// applies them to a whole row or after one field has changed. IsWritten follows the same method
// choices, so that factors of a method not in use are left alone when a row is written.
constexpr int kE = CTableMaterialBase::EDITABLE;
constexpr int kX = CTableMaterialBase::NOT_APPLICABLE;
// Used for the two limit values only: their state follows from the row's limit type or limit
// specified cell, not from the method, so the method tables do not decide it.
constexpr int kK = CTableMaterialBase::kKeep;

// The cells of skin friction a method opens (beta, delta, K, qs top, qs base, limit type, limit
// value) and whether its qs factors apply. K is closed under a user-defined effective stress.
struct CSkinFrictionCells
{
    int m_nMethod;
    // Matched by position with the field list in EnablingPass; a flag moved here without its field
    // there would open the wrong cell. Index 2 is K, which EnablingPass may close.
    std::array<int, 7> m_Flags;
    bool m_bQsFactors;
};
// One entry per method. With DIRECT_QS, for instance, the two qs cells and the qs factors apply,
// while beta, delta, K and the limit cells are closed.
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
    // Kept apart from the Nq cell's flag because the two can differ: VESIC opens Nq but applies no
    // Nq factors, while USER_SPEC_NQ has both.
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
    : CTableMaterialList(document, prompt, false, HINT_DRAINED_MATERIALS,
                         {HINT_ANALYSIS_OPTIONS, HINT_GENERAL_MATERIALS, HINT_UNITS, HINT_NQ_PHI_CURVES,
                          HINT_CAPACITY_DATA, HINT_SETTLEMENT_DATA, HINT_TZ_CURVES, HINT_TIP_LOAD_CURVES,
                          HINT_SOIL_LAYERS},
                         kTitle, "Drained #")
{
}

void CTableDrainedMaterial::DeclareFields()
{
    using M = PileDrainedMaterial;
    using namespace Varnek::InputRanges;
    // The page flags are handed to each column instead of skipping its declaration, so the columns
    // of both pages exist whichever page is shown and the field numbers do not depend on the page.
    // The order of the calls below sets those numbers, so a column moved or added must agree with
    // the field constants and functions such as NqField().
    const bool friction = OnPage(PAGE_FRICTION);
    const bool bearing = OnPage(PAGE_BEARING);
    const bool factors = FactorColumnsShown();
    const bool curves = CurveColumnsShown();
    const int n = FactorSets();
    AddGeneralColumns("Material factor for soil strength\n (tan <sym>d<\\sym>)", 1354, 15);

    // ---- Skin friction ----
    AddMethodColumn("Skin friction data", TZCurveField(), "Skin friction computation",
                    {"Beta", "Earth pressure", "qs specified"}, 12, 1355, friction, &M::GetSFCompMethod,
                    &M::SetSFCompMethod);

    AddFloatField(6, 2, EDITABLE, kBeta, 'f', 1356, friction);
    TitleHeader(BETA, "<sym>b<\\sym>", 19);
    (*this)[BETA] = 5;
    AddStoredColumn(&M::GetBetaStorage, &M::SetBeta);

    AddFloatField(7, 2, EDITABLE, kDelta, 'f', 1357, friction);
    TitleHeader(DELTA, "<sym>d<\\sym>", 20);
    Header(kUnitRow, kUnitRow, DELTA, DELTA, "[deg]");
    (*this)[DELTA] = 5;
    AddStoredColumn(&M::GetDeltaStorage, &M::SetDelta);

    // Under a user-defined effective stress the whole column is declared closed. EnablingPass
    // makes the same test for each row, because its method table would otherwise open K for
    // EARTH_PRESSURE.
    AddFloatField(15, 2, UserDefinedEffectiveStress() ? NOT_APPLICABLE : EDITABLE, kEarthPressureK, 'f', 1359,
                  friction);
    TitleHeader(EARTH_PRESSURE_K, "Coeff. of earth pressure K");
    (*this)[EARTH_PRESSURE_K] = 11;
    AddStoredColumn(&M::GetKStorage, &M::SetK);

    AddQsColumns(7, kDrainedUserResistance, friction);

    AddLimitColumns(false, 1360, 24, 1361, friction, &M::GetLSFEffType, &M::SetLSFEffType, &M::GetLSFEffStorage,
                    &M::SetLSFEff);

    AddQsFactorColumns(friction && factors);

    AddTZCurveColumn(friction && curves);

    // ---- End bearing ----
    AddMethodColumn("End bearing data", KoField(), "End bearing computation",
                    {"Nq specified", "Berezantzev", "Bolton", "qb specified", "IS2911", "Vesic's"}, 13, 1362, bearing,
                    &M::GetEBCompMethod, &M::SetEBCompMethod);

    // Holds what differs between five end bearing columns that are otherwise built alike. The
    // order of the array is the order of the fields, which NqField() to IdField() must match.
    struct CSoilColumn
    {
        const char* m_sHeader;
        int m_nRich;
        const CValueRange& m_Range;
        int m_nPrompt;
        const Tarko::Storage<float>& (M::*m_Storage)() const;
        void (M::*m_Set)(float);
        bool m_bDegrees;
    };
    const std::array<CSoilColumn, 5> soilColumns{{
        {"N<sub>q<\\sub>", 18, kNq, 1363, &M::GetNqStorage, &M::SetNq, false},
        {"<sym>f<\\sym><sup>'<\\sup>", 22, kTablePhi, 1364, &M::GetPhiStorage, &M::SetPhi, true},
        {"<sym>f<\\sym><sub>D<\\sub>", 22, kTablePhi, 1365, &M::GetPhiDStorage, &M::SetPhiD, true},
        {"<sym>f<\\sym><sub>cv<\\sub>'", 22, kTablePhiCv, 1366, &M::GetPhiCvStorage, &M::SetPhiCv, true},
        {"I<sub>d<\\sub>", 18, kRelativeDensity, 1367, &M::GetIdStorage, &M::SetId, false},
    }};
    for (const CSoilColumn& column : soilColumns) {
        // The number of the field just added is used for its title, unit and width, so the five
        // columns need no field constants here.
        const int field = AddFloatField(6, 2, EDITABLE, column.m_Range, 'f', column.m_nPrompt, bearing);
        TitleHeader(field, column.m_sHeader, column.m_nRich);
        if (column.m_bDegrees)
            Header(kUnitRow, kUnitRow, field, field, "[deg]");
        (*this)[field] = 6;
        AddStoredColumn(column.m_Storage, column.m_Set);
    }

    AddFactorGroup("N<sub>q<\\sub> material factors", 8, bearing && factors);
    // One factor column for each factor set. The group BEARING_FACTORS ties them to the test in
    // IsWritten, so they are written only for rows whose method is USER_SPEC_NQ.
    for (int set = 0; set < n; ++set)
        m_Columns.AddFactor(&M::GetMaterialFactorNq, &M::SetNqFactor, set, BEARING_FACTORS);

    AddQbColumns(6, kDrainedUserResistance, bearing);

    AddLimitColumns(true, 1368, 22, 1369, bearing, &M::IsLEBEff, &M::SetLEBEffSpec, &M::GetLEBEffStorage,
                    &M::SetLEBEff);

    // The two built-in entries stay in front of the model's curves, so the first curve of the
    // model is the third entry. EnablingPass tests this choice by number, so an entry put before
    // them would shift its meaning.
    std::vector<std::string> nqPhiCurves{"Berezantzev - Only Bk Curve", "Berezantzev Ak Bk Curves"};
    for (const Tarko::Data::GeoCurve& curve : Model().m_NqPhiCurves)
        nqPhiCurves.push_back(curve.GetName());
    AddComboField(20, EDITABLE, nqPhiCurves, 1370, 3, bearing);
    TitleHeader(NqPhiCurveField(), "N<sub>q<\\sub>-<sym>f<\\sym>", 22);
    (*this)[NqPhiCurveField()] = 13;
    m_Columns.AddChoice(&M::GetNonLinear, &M::SetNonLinear);

    AddQbFactorColumns(bearing && factors);

    AddTipLoadCurveColumn(bearing && curves);

    AddFloatField(6, 2, EDITABLE, ShownRange(kEd), 'f', 49018, bearing);
    TitleHeader(EdField(), "E<sub>d<\\sub>", 18);
    (*this)[EdField()] = 8;
    AddStoredColumn(&M::GetEdStorage, &M::SetEd);

    AddFloatField(6, 2, EDITABLE, kKo, 'f', 49020, bearing);
    TitleHeader(KoField(), "K<sub>o<\\sub>", 18);
    (*this)[KoField()] = 8;
    AddStoredColumn(&M::GetKoStorage, &M::SetKo);
}

std::vector<PileDrainedMaterial>& CTableDrainedMaterial::Materials() const { return Model().m_DrainedMaterials; }

// Must agree with the factor flags in the method tables, or a factor could be open for editing and
// yet not be written. With DIRECT_QS and BEREZANTZEV, the ALWAYS and QS_FACTORS columns are
// written, BEARING_FACTORS and QB_FACTORS are not.
bool CTableDrainedMaterial::IsWritten(int rec, int group) const
{
    const int skinFriction = GetComboFieldValue(rec, SKIN_FRICTION_METHOD);
    const int endBearing = GetComboFieldValue(rec, EndBearingMethod());
    // Factors of a method the row does not use keep what the material holds.
    return group == ALWAYS || (group == QS_FACTORS && skinFriction == PileDrainedMaterial::DIRECT_QS) ||
           (group == BEARING_FACTORS && endBearing == PileDrainedMaterial::USER_SPEC_NQ) ||
           (group == QB_FACTORS && endBearing == PileDrainedMaterial::DIRECT_QB);
}

int CTableDrainedMaterial::ValidateField(int rec, int field)
{
    // IS2911 stays in the list of methods even when the analysis options rule it out, so the
    // choice is refused here with its own hint, ahead of the checks common to the material tables.
    if (field == EndBearingMethod() && GetComboFieldValue(rec, field) == PileDrainedMaterial::IS_2911 &&
        !Varnek::IS2911MethodsApply(Model().m_AnalysisOptions))
        return CreateHint(Varnek::kIS2911EndBearingRefusal);
    return CTableMaterialList::ValidateField(rec, field);
}

void CTableDrainedMaterial::EnablingPass(int rec, int field)
{
    // For a whole row the steps below run from top to bottom, and the order matters: the method
    // steps set the cells first, and the Nq-phi step at the end reads a flag that the end bearing
    // step has set. For a single field, only the step that depends on it runs.
    const bool whole = field == kWholeRow;
    if (whole || field == SKIN_FRICTION_METHOD) {
        const int method = GetComboFieldValue(rec, SKIN_FRICTION_METHOD);
        const std::array<int, 7> fields{BETA,    DELTA,      EARTH_PRESSURE_K,   QS_TOP,
                                        QS_BASE, LIMIT_TYPE, LIMIT_SKIN_FRICTION};
        for (const CSkinFrictionCells& cells : kSkinFrictionCells) {
            if (cells.m_nMethod != method)
                continue;
            // A copy, because the table is constant and K may have to be closed for this document.
            std::array<int, 7> flags = cells.m_Flags;
            if (UserDefinedEffectiveStress() && flags[2] == kE)
                flags[2] = kX; // K comes from the user's effective stresses
            OpenCells(rec, fields, flags, whole);
            OpenFactorGroup(rec, FirstQsFactor(), cells.m_bQsFactors, whole);
        }
    }
    if (whole || field == LIMIT_TYPE)
        Open(rec, LIMIT_SKIN_FRICTION, GetComboFieldValue(rec, LIMIT_TYPE) == 1 ? NOT_APPLICABLE : EDITABLE, whole);

    // Read outside the block below because the Nq-phi step needs the method too, even when only
    // the curve has changed.
    const int endBearing = GetComboFieldValue(rec, EndBearingMethod());
    if (whole || field == EndBearingMethod()) {
        // Same order as the twelve flags of CEndBearingCells, since OpenCells receives the two
        // arrays side by side.
        const std::array<int, 12> fields{
            NqField(),    PhiField(),    PhiDField(),           PhiCvField(),           IdField(),
            QbTopField(), QbBaseField(), LimitSpecifiedField(), LimitEndBearingField(), NqPhiCurveField(),
            EdField(),    KoField()};
        for (const CEndBearingCells& cells : kEndBearingCells) {
            if (cells.m_nMethod != endBearing)
                continue;
            OpenCells(rec, fields, cells.m_Flags, whole);
            OpenFactorGroup(rec, FirstNqFactor(), cells.m_bNqFactors, whole);
            OpenFactorGroup(rec, FirstQbFactor(), cells.m_bQbFactors, whole);
        }
    }
    if (whole || field == LimitSpecifiedField())
        Open(rec, LimitEndBearingField(),
             GetBOOLFieldValue(rec, LimitSpecifiedField()) != 0 ? EDITABLE : NOT_APPLICABLE, whole);
    if (whole || field == NqPhiCurveField()) {
        const int curve = GetComboFieldValue(rec, NqPhiCurveField());
        // Phi D goes with curve choices 1 and 2 only, and only where the method uses a curve.
        // BOLTON with choice 2 opens it, and BOLTON with choice 3 closes it. IS_2911 and VESIC are
        // not named in the test because the method table already closes their Nq-phi cell, which
        // the display flag shows.
        const bool phiD = (curve == 1 || curve == 2) && DisplayFlag(rec, NqPhiCurveField()) != NOT_APPLICABLE &&
                          endBearing != PileDrainedMaterial::USER_SPEC_NQ &&
                          endBearing != PileDrainedMaterial::DIRECT_QB;
        Open(rec, PhiDField(), phiD ? EDITABLE : NOT_APPLICABLE, whole);
    }
}
