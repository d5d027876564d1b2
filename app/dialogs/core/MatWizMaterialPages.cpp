// The Layers Wizard's skin-friction and end-bearing pages: their lists, values, ranges, enabling and what they store.
#include "app/dialogs/core/MatWizMaterialPages.h"

#include "app/dialogs/core/MatWizGeneralData.h"

#include "engine/model/InputRanges.h"
#include "engine/model/MaterialReferences.h"
#include "engine/model/PileData.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// The position in this list is itself the stored limit type, without the offset of one that the
// method lists use. Both skin-friction pages share it, so reordering the entries would change what
// m_LSFEffType and m_LSFTotalType mean in existing materials.
const std::vector<std::string> kLimitTypes = {"None", "Peak", "Average"};

// The names the pages' refusals give the stresses, as their rows label them.
constexpr const char* kQsTopName = "Limiting skin friction stress qs at top of layer";
constexpr const char* kQsBaseName = "Limiting skin friction stress qs at base of layer";
constexpr const char* kMaxSkinFrictionName = "Value of maximum limiting skin friction stress";
constexpr const char* kQbTopName = "Limiting end bearing stress qb at top of layer";
constexpr const char* kQbBaseName = "Limiting end bearing stress qb at base of layer";
constexpr const char* kMaxEndBearingName = "Value of maximum limiting end bearing stress";

namespace MatWizRanges = Varnek::InputRanges;

using Switches = std::initializer_list<std::pair<int, bool>>;

// Applies the pairs in the order given. A control missing from the list keeps its former state, so
// each case of a Refresh names the same set of controls; otherwise a field enabled for the
// previous method would stay enabled.
void EnableAll(CControlStates& controls, Switches switches)
{
    for (const auto& [control, enabled] : switches)
        controls.Enable(control, enabled);
}

} // namespace

// ---- Drained skin friction ----

CMatWizDrainedSF::CMatWizDrainedSF(const CMatWizContext& context, PileDrainedMaterial& material)
    : CMatWizParameterPage(kPageId, kCaption, BUTTON_BACK | BUTTON_NEXT, CMatWizGeneralData::kPageId, context, material)
{
}

// Each row ties a page member to its unit control (0 where the value has none) and to the getter
// and setter of the material. LoadStored, LabelStored and StoreStored share the table, so a row
// added here takes part in all three; the control's exchange still needs its own line in
// DoDataExchange. The array size must grow with the rows.
const std::array<CMatWizDrainedSF::CStoredField<CMatWizDrainedSF>, 6> CMatWizDrainedSF::kStoredFields{{
    {&CMatWizDrainedSF::m_dBeta, 0, &PileDrainedMaterial::GetBetaStorage, &PileDrainedMaterial::SetBeta},
    {&CMatWizDrainedSF::m_dDelta, 0, &PileDrainedMaterial::GetDeltaStorage, &PileDrainedMaterial::SetDelta},
    {&CMatWizDrainedSF::m_dK, 0, &PileDrainedMaterial::GetKStorage, &PileDrainedMaterial::SetK},
    {&CMatWizDrainedSF::m_dQsTop, IDC_TOP_UNIT, &PileDrainedMaterial::GetUserSpec_qs_TopStorage,
     &PileDrainedMaterial::SetUserSpec_qs_Top},
    {&CMatWizDrainedSF::m_dQsBase, IDC_BASE_UNIT, &PileDrainedMaterial::GetUserSpec_qs_BaseStorage,
     &PileDrainedMaterial::SetUserSpec_qs_Base},
    {&CMatWizDrainedSF::m_dMaxLimit, IDC_MAX_UNIT, &PileDrainedMaterial::GetLSFEffStorage,
     &PileDrainedMaterial::SetLSFEff},
}};

// Fills the lists and copies the working material into the page's members; the material itself is
// written only through Store.
void CMatWizDrainedSF::OnInitDialog()
{
    // With a single entry, a material holding another method has no matching position: method 3
    // gives m_nMethod 2, which the list lacks. The member keeps that number, and Refresh and Store
    // go on working with it.
    Controls().SetEntries(IDC_METHOD, {"Beta"});
    Controls().SetEntries(IDC_LIMIT_TYPE, kLimitTypes);
    // Methods count from 1 and list positions from 0, so method 1 becomes position 0. Store adds
    // the one back; the two offsets must stay in step.
    m_nMethod = m_Material.GetSFCompMethod() - 1;
    m_nLimitType = m_Material.m_LSFEffType;
    LoadStored(*this, m_Material, kStoredFields);
    // The same condition guards StoreFactors in Store, so factors that were not loaded here are
    // not written over the material's own.
    if (AreFactorsShown(Model()))
        LoadFactors([this](int set) { return m_Material.GetQsFactor(set); });
}

// Ties each control to its member. The range and the name passed with a value belong together: the
// name is what a refusal calls the field.
void CMatWizDrainedSF::DoDataExchange(CDialogExchange& exchange)
{
    MethodList(exchange, IDC_METHOD, m_nMethod);
    Value(exchange, IDC_BETA, m_dBeta, MatWizRanges::kBeta, "beta");
    Value(exchange, IDC_DELTA, m_dDelta, MatWizRanges::kDelta, "delta (degrees)");
    Value(exchange, IDC_K, m_dK, MatWizRanges::kEarthPressureK, "K");
    Value(exchange, IDC_TOP, m_dQsTop, MatWizRanges::kDrainedUserResistance, kQsTopName);
    Value(exchange, IDC_BASE, m_dQsBase, MatWizRanges::kDrainedUserResistance, kQsBaseName);
    MethodList(exchange, IDC_LIMIT_TYPE, m_nLimitType);
    Value(exchange, IDC_MAX_VALUE, m_dMaxLimit, MatWizRanges::kLimitingValue, kMaxSkinFrictionName);
    Factors(exchange);
}

// Sets enabling from the choice currently shown in the lists, which may be newer than the members.
void CMatWizDrainedSF::Refresh()
{
    CControlStates& controls = Controls();
    // m_nMethod is passed along for a material whose method the list lacks. Since the list offers
    // only position 0, cases 1 and 2 are reached through such a material: method 2 gives position
    // 1, which opens delta and K.
    switch (ShownIndex(IDC_METHOD, m_nMethod)) {
    case 0:
        EnableAll(controls,
                  {{IDC_BETA, true}, {IDC_DELTA, false}, {IDC_K, false}, {IDC_TOP, false}, {IDC_BASE, false}});
        break;
    case 1:
        EnableAll(controls, {{IDC_BETA, false}, {IDC_DELTA, true}, {IDC_K, true}, {IDC_TOP, false}, {IDC_BASE, false}});
        break;
    case 2:
        EnableAll(controls, {{IDC_BETA, false}, {IDC_DELTA, false}, {IDC_K, false}, {IDC_TOP, true}, {IDC_BASE, true}});
        break;
    // An unknown position leaves the five fields as they were.
    default: break;
    }
    // The maximum can be edited only while a limit type other than "None" is shown.
    controls.Enable(IDC_MAX_VALUE, ShownIndex(IDC_LIMIT_TYPE, m_nLimitType) != PileDrainedMaterial::NONE);
    RefreshFactors();
    LabelStored(m_Material, kStoredFields);
}

// Writes into the material passed in, which need not be the working material the page was loaded
// from.
void CMatWizDrainedSF::Store(PileDrainedMaterial& material) const
{
    // Turns the list position back into a method number, 0 into 1. A method the list lacks comes
    // back unchanged: 3 was loaded as 2 and is stored as 3.
    material.SetSFCompMethod(m_nMethod + 1);
    material.m_LSFEffType = m_nLimitType;
    // Stores the whole table whatever the method, so values of disabled fields go into the
    // material too and are there if the method is changed later.
    StoreStored(*this, material, kStoredFields);
    if (AreFactorsShown(Model()))
        StoreFactors([&material](int set, float factor) { material.SetQsFactor(set, factor); });
}

// ---- Drained end bearing ----

CMatWizDrainedEB::CMatWizDrainedEB(const CMatWizContext& context, PileDrainedMaterial& material, bool vesic)
    : CMatWizParameterPage(kPageId, kCaption, BUTTON_BACK | BUTTON_FINISH, CMatWizDrainedSF::kPageId, context,
                           material),
      m_bVesic(vesic)
{
}

// Same scheme as the skin-friction table: the coefficient, the angles and Id carry no unit
// control, while the three stresses name theirs.
const std::array<CMatWizDrainedEB::CStoredField<CMatWizDrainedEB>, 8> CMatWizDrainedEB::kStoredFields{{
    {&CMatWizDrainedEB::m_dNq, 0, &PileDrainedMaterial::GetNqStorage, &PileDrainedMaterial::SetNq},
    {&CMatWizDrainedEB::m_dPhi, 0, &PileDrainedMaterial::GetPhiStorage, &PileDrainedMaterial::SetPhi},
    {&CMatWizDrainedEB::m_dPhiD, 0, &PileDrainedMaterial::GetPhiDStorage, &PileDrainedMaterial::SetPhiD},
    {&CMatWizDrainedEB::m_dPhiCv, 0, &PileDrainedMaterial::GetPhiCvStorage, &PileDrainedMaterial::SetPhiCv},
    {&CMatWizDrainedEB::m_dId, 0, &PileDrainedMaterial::GetIdStorage, &PileDrainedMaterial::SetId},
    {&CMatWizDrainedEB::m_dQbTop, IDC_TOP_UNIT, &PileDrainedMaterial::GetUserSpec_qb_TopStorage,
     &PileDrainedMaterial::SetUserSpec_qb_Top},
    {&CMatWizDrainedEB::m_dQbBase, IDC_BASE_UNIT, &PileDrainedMaterial::GetUserSpec_qb_BaseStorage,
     &PileDrainedMaterial::SetUserSpec_qb_Base},
    {&CMatWizDrainedEB::m_dMaxValue, IDC_MAX_UNIT, &PileDrainedMaterial::GetLEBEffStorage,
     &PileDrainedMaterial::SetLEBEff},
}};

// The order of the entries in both lists carries meaning, since positions are converted to stored
// numbers by adding one.
void CMatWizDrainedEB::OnInitDialog()
{
    // The two built-in curves take positions 0 and 1, and the model's own follow in model order.
    // The first curve of the model is thus at position 2 and is stored as selection 3, so removing
    // or reordering curves shifts what a stored selection refers to.
    std::vector<std::string> curves = {"Berezantzev - Only Bk Curve", "Berezantzev Ak Bk Curves"};
    for (const auto& curve : Model().m_NqPhiCurves)
        curves.push_back(curve.GetName());
    Controls().SetEntries(IDC_CURVE, std::move(curves));
    std::vector<std::string> methods = {"Nq specified", "Berezantzev", "Bolton", "qb specified", "IS2911"};
    // "Vesic" comes last, so leaving it out moves no other method. It relies on "IS2911" holding
    // position 4: without that entry it would fall to position 4 and be stored as method 5 instead
    // of 6.
    if (m_bVesic)
        methods.emplace_back("Vesic");
    Controls().SetEntries(IDC_METHOD, std::move(methods));

    m_nMethod = m_Material.GetEBCompMethod() - 1;
    m_bMaxSpecified = m_Material.IsLEBEff();
    LoadStored(*this, m_Material, kStoredFields);
    m_nCurve = m_Material.GetNonLinear() - 1;
    if (!AreFactorsShown(Model()))
        return;
    // One group of factor fields serves two sets of factors, those on qb or those on Nq, picked by
    // the material's method. Under other methods nothing is loaded into it.
    if (m_Material.GetEBCompMethod() == PileDrainedMaterial::DIRECT_QB)
        LoadFactors([this](int set) { return m_Material.GetQbFactor(set); });
    else if (m_Material.GetEBCompMethod() == PileDrainedMaterial::USER_SPEC_NQ)
        LoadFactors([this](int set) { return m_Material.GetMaterialFactorNq(set); });
}

void CMatWizDrainedEB::DoDataExchange(CDialogExchange& exchange)
{
    MethodList(exchange, IDC_METHOD, m_nMethod);
    // The list offers IS 2911 under every code (its place fixes Vesic's); a file keeps it only under
    // IS 2911.
    if (m_nMethod + 1 == PileDrainedMaterial::IS_2911 && !Varnek::IS2911MethodsApply(Model().m_AnalysisOptions))
        exchange.RefuseChoice(IDC_METHOD, Varnek::kIS2911EndBearingRefusal);
    Value(exchange, IDC_NQ, m_dNq, MatWizRanges::kNq, "Nq");
    // phi' is exchanged as a plain number, without one of the ranges that the neighbouring values
    // pass.
    exchange.Number(IDC_PHI, m_dPhi, "phi' (degrees)", CDialogExchange::kFloatDigits);
    Value(exchange, IDC_PHI_D, m_dPhiD, MatWizRanges::kTablePhi, "phi D (degrees)");
    Value(exchange, IDC_PHI_CV, m_dPhiCv, MatWizRanges::kTablePhiCv, "phi cv' (degrees)");
    Value(exchange, IDC_ID, m_dId, MatWizRanges::kRelativeDensity, "Ir");
    Value(exchange, IDC_TOP, m_dQbTop, MatWizRanges::kDrainedUserResistance, kQbTopName);
    Value(exchange, IDC_BASE, m_dQbBase, MatWizRanges::kDrainedUserResistance, kQbBaseName);
    exchange.Check(IDC_MAX_CHECK, m_bMaxSpecified);
    Value(exchange, IDC_MAX_VALUE, m_dMaxValue, MatWizRanges::kLimitingValue, kMaxEndBearingName);
    MethodList(exchange, IDC_CURVE, m_nCurve);
    Factors(exchange);
}

// Works from the shown controls by way of a table with one row for each method position, in the
// order of the method list.
void CMatWizDrainedEB::Refresh()
{
    // Rows: Nq, phi', phi_D, phi_cv', Id, qb at top and base, the Nq-phi curve, by method index;
    // "Vesic" takes Nq and phi' as the drained materials table does.
    constexpr bool kEnabling[6][7] = {
        {true, false, false, false, false, false, false}, // Nq specified
        {false, true, true, false, false, false, true},   // Berezantzev
        {false, true, true, true, true, false, true},     // Bolton
        {false, false, false, false, false, true, false}, // qb specified
        {false, true, false, false, false, false, false}, // IS2911
        {true, true, false, false, false, false, false},  // Vesic
    };
    CControlStates& controls = Controls();
    const int method = ShownIndex(IDC_METHOD, m_nMethod);
    // Keeps the lookup inside the table when no valid position is shown. Row 5 exists even if the
    // page does not offer "Vesic", so a material already holding that method is still enabled
    // correctly.
    if (method >= 0 && method < 6) {
        // Seven columns drive eight controls, because column 5 covers qb at both top and base. For
        // "Bolton", position 2, the row opens phi', phi_D, phi_cv', Id and the curve, and closes
        // Nq and both qb fields.
        const bool* row = kEnabling[method];
        EnableAll(controls, {{IDC_NQ, row[0]},
                             {IDC_PHI, row[1]},
                             {IDC_PHI_D, row[2]},
                             {IDC_PHI_CV, row[3]},
                             {IDC_ID, row[4]},
                             {IDC_TOP, row[5]},
                             {IDC_BASE, row[5]},
                             {IDC_CURVE, row[6]}});
    }
    // Reads the check box itself, not m_bMaxSpecified, so the field follows a click before the
    // members have been updated.
    controls.Enable(IDC_MAX_VALUE, controls.IsChecked(IDC_MAX_CHECK));
    RefreshFactors();
    LabelStored(m_Material, kStoredFields);
    // The method constant counts from 1, hence the minus one against a list position. The caption
    // has to follow the method because the same fields hold factors on qb or on Nq.
    controls.SetLabel(IDC_FACTOR_GROUP, method == PileDrainedMaterial::DIRECT_QB - 1 ? kFactorsOnQb : kFactorsOnNq);
}

// Counterpart of OnInitDialog, with the offsets of method and curve undone.
void CMatWizDrainedEB::Store(PileDrainedMaterial& material) const
{
    // Must come before the factors are stored: the branches below ask the material for its method
    // to decide which set of factors to write.
    material.SetEBCompMethod(m_nMethod + 1);
    material.SetLEBEffSpec(m_bMaxSpecified);
    StoreStored(*this, material, kStoredFields);
    // Position 0, the first built-in curve, is stored as 1.
    material.SetNonLinear(m_nCurve + 1);
    if (!AreFactorsShown(Model()))
        return;
    // Factors are written for the two methods that use them; under another method the material's
    // factors stay untouched.
    if (material.GetEBCompMethod() == PileDrainedMaterial::DIRECT_QB)
        StoreFactors([&material](int set, float factor) { material.SetQbFactor(set, factor); });
    else if (material.GetEBCompMethod() == PileDrainedMaterial::USER_SPEC_NQ)
        StoreFactors([&material](int set, float factor) { material.SetNqFactor(set, factor); });
}

// ---- Undrained skin friction ----

CMatWizUndrainedSF::CMatWizUndrainedSF(const CMatWizContext& context, PileUndrainedMaterial& material)
    : CMatWizParameterPage(kPageId, kCaption, BUTTON_BACK | BUTTON_NEXT, CMatWizGeneralData::kPageId, context, material)
{
}

// Alpha has no unit control; the three stresses have one each, which LabelStored uses in Refresh.
const std::array<CMatWizUndrainedSF::CStoredField<CMatWizUndrainedSF>, 4> CMatWizUndrainedSF::kStoredFields{{
    {&CMatWizUndrainedSF::m_dAlpha, 0, &PileUndrainedMaterial::GetAlphaStorage, &PileUndrainedMaterial::SetAlpha},
    {&CMatWizUndrainedSF::m_dQsTop, IDC_TOP_UNIT, &PileUndrainedMaterial::GetUserSpec_qs_TopStorage,
     &PileUndrainedMaterial::SetUserSpec_qs_Top},
    {&CMatWizUndrainedSF::m_dQsBase, IDC_BASE_UNIT, &PileUndrainedMaterial::GetUserSpec_qs_BaseStorage,
     &PileUndrainedMaterial::SetUserSpec_qs_Base},
    {&CMatWizUndrainedSF::m_dMaxLimit, IDC_MAX_UNIT, &PileUndrainedMaterial::GetLSFTotalStorage,
     &PileUndrainedMaterial::SetLSFTotal},
}};

void CMatWizUndrainedSF::OnInitDialog()
{
    std::vector<std::string> methods = {"Alpha specified", "API 1", "API 2", "qs specified"};
    // Added at the end so that the four methods before it keep their positions whether or not the
    // code is active. "qs specified" stays at position 3, method 4.
    if (Model().IsIS2911Active())
        methods.emplace_back("IS2911");
    Controls().SetEntries(IDC_METHOD, std::move(methods));
    Controls().SetEntries(IDC_LIMIT_TYPE, kLimitTypes);
    m_nMethod = m_Material.GetSFCompMethod() - 1;
    // The limit type is taken as it stands, since its numbering already matches the list
    // positions.
    m_nLimitType = m_Material.m_LSFTotalType;
    LoadStored(*this, m_Material, kStoredFields);
    if (AreFactorsShown(Model()))
        LoadFactors([this](int set) { return m_Material.GetQsFactor(set); });
}

void CMatWizUndrainedSF::DoDataExchange(CDialogExchange& exchange)
{
    MethodList(exchange, IDC_METHOD, m_nMethod);
    Value(exchange, IDC_ALPHA, m_dAlpha, MatWizRanges::kWizardAlpha, "alpha");
    Value(exchange, IDC_TOP, m_dQsTop, MatWizRanges::kUndrainedUserResistance, kQsTopName);
    Value(exchange, IDC_BASE, m_dQsBase, MatWizRanges::kUndrainedUserResistance, kQsBaseName);
    MethodList(exchange, IDC_LIMIT_TYPE, m_nLimitType);
    Value(exchange, IDC_MAX_VALUE, m_dMaxLimit, MatWizRanges::kLimitingValue, kMaxSkinFrictionName);
    Factors(exchange);
}

// Follows the same steps as the drained page, but adds one to the position first so that the cases
// can be written with the material's method constants.
void CMatWizUndrainedSF::Refresh()
{
    CControlStates& controls = Controls();
    switch (ShownIndex(IDC_METHOD, m_nMethod) + 1) {
    case PileUndrainedMaterial::USER_SPEC_ALPHA:
        EnableAll(controls, {{IDC_ALPHA, true}, {IDC_TOP, false}, {IDC_BASE, false}});
        break;
    case PileUndrainedMaterial::API1:
    case PileUndrainedMaterial::API2:
    // The two API methods and IS 2911 take none of this page's three inputs, so alpha and both qs
    // fields are closed.
    case PileUndrainedMaterial::IS_2911:
        EnableAll(controls, {{IDC_ALPHA, false}, {IDC_TOP, false}, {IDC_BASE, false}});
        break;
    case PileUndrainedMaterial::DIRECT_QS:
        EnableAll(controls, {{IDC_ALPHA, false}, {IDC_TOP, true}, {IDC_BASE, true}});
        break;
    default: break;
    }
    controls.Enable(IDC_MAX_VALUE, ShownIndex(IDC_LIMIT_TYPE, m_nLimitType) != PileUndrainedMaterial::NONE);
    RefreshFactors();
    LabelStored(m_Material, kStoredFields);
}

// Reverses the loading in OnInitDialog: the method regains its offset of one and the limit type is
// copied directly.
void CMatWizUndrainedSF::Store(PileUndrainedMaterial& material) const
{
    material.SetSFCompMethod(m_nMethod + 1);
    material.m_LSFTotalType = m_nLimitType;
    StoreStored(*this, material, kStoredFields);
    if (AreFactorsShown(Model()))
        StoreFactors([&material](int set, float factor) { material.SetQsFactor(set, factor); });
}

// ---- Undrained end bearing ----

CMatWizUndrainedEB::CMatWizUndrainedEB(const CMatWizContext& context, PileUndrainedMaterial& material)
    : CMatWizParameterPage(kPageId, kCaption, BUTTON_BACK | BUTTON_FINISH, CMatWizUndrainedSF::kPageId, context,
                           material)
{
}

// Nc is a plain number without a unit control; qb and the limit are stresses and name theirs.
const std::array<CMatWizUndrainedEB::CStoredField<CMatWizUndrainedEB>, 4> CMatWizUndrainedEB::kStoredFields{{
    {&CMatWizUndrainedEB::m_dNc, 0, &PileUndrainedMaterial::GetNcStorage, &PileUndrainedMaterial::SetNc},
    {&CMatWizUndrainedEB::m_dQbTop, IDC_TOP_UNIT, &PileUndrainedMaterial::GetUserSpec_qb_TopStorage,
     &PileUndrainedMaterial::SetUserSpec_qb_Top},
    {&CMatWizUndrainedEB::m_dQbBase, IDC_BASE_UNIT, &PileUndrainedMaterial::GetUserSpec_qb_BaseStorage,
     &PileUndrainedMaterial::SetUserSpec_qb_Base},
    {&CMatWizUndrainedEB::m_dMaxValue, IDC_MAX_UNIT, &PileUndrainedMaterial::GetLEBTotalStorage,
     &PileUndrainedMaterial::SetLEBTotal},
}};

void CMatWizUndrainedEB::OnInitDialog()
{
    Controls().SetEntries(IDC_METHOD, {"Nc specified"});
    Controls().SetLabel(IDC_FACTOR_GROUP, CMatWizDrainedEB::kFactorsOnQb);
    // The list has one entry, for position 0. A material with another method keeps its number
    // here, and Refresh and Store use it until the entry is chosen.
    m_nMethod = m_Material.GetEBCompMethod() - 1;
    m_bMaxSpecified = m_Material.IsLEBTotal();
    LoadStored(*this, m_Material, kStoredFields);
    if (!AreFactorsShown(Model()))
        return;
    // The method held by the material decides whether the shared factor fields show factors on qb
    // or on Nc; a calculated Nc has none to load.
    if (m_Material.GetEBCompMethod() == PileUndrainedMaterial::DIRECT_QB)
        LoadFactors([this](int set) { return m_Material.GetQbFactor(set); });
    else if (m_Material.GetEBCompMethod() == PileUndrainedMaterial::USER_SPEC_NC)
        LoadFactors([this](int set) { return m_Material.GetNcFactor(set); });
}

void CMatWizUndrainedEB::DoDataExchange(CDialogExchange& exchange)
{
    MethodList(exchange, IDC_METHOD, m_nMethod);
    Value(exchange, IDC_NC, m_dNc, MatWizRanges::kWizardNc, "Nc");
    Value(exchange, IDC_TOP, m_dQbTop, MatWizRanges::kUndrainedUserResistance, kQbTopName);
    Value(exchange, IDC_BASE, m_dQbBase, MatWizRanges::kUndrainedUserResistance, kQbBaseName);
    exchange.Check(IDC_MAX_CHECK, m_bMaxSpecified);
    Value(exchange, IDC_MAX_VALUE, m_dMaxValue, MatWizRanges::kLimitingValue, kMaxEndBearingName);
    Factors(exchange);
}

// Only "Nc specified" can be picked from the list; the cases for a calculated Nc and for a direct
// qb serve materials that arrive with those methods.
void CMatWizUndrainedEB::Refresh()
{
    CControlStates& controls = Controls();
    switch (ShownIndex(IDC_METHOD, m_nMethod) + 1) {
    case PileUndrainedMaterial::USER_SPEC_NC:
        EnableAll(controls, {{IDC_NC, true}, {IDC_TOP, false}, {IDC_BASE, false}});
        break;
    case PileUndrainedMaterial::CALC_NC:
        EnableAll(controls, {{IDC_NC, false}, {IDC_TOP, false}, {IDC_BASE, false}});
        break;
    case PileUndrainedMaterial::DIRECT_QB:
        EnableAll(controls, {{IDC_NC, false}, {IDC_TOP, true}, {IDC_BASE, true}});
        break;
    default: break;
    }
    // Follows the shown state of the check box, as on the drained page.
    controls.Enable(IDC_MAX_VALUE, controls.IsChecked(IDC_MAX_CHECK));
    RefreshFactors();
    LabelStored(m_Material, kStoredFields);
}

void CMatWizUndrainedEB::Store(PileUndrainedMaterial& material) const
{
    // Set first, because the choice between factors on qb and on Nc below reads the method back
    // from the same material.
    material.SetEBCompMethod(m_nMethod + 1);
    material.SetLEBTotalSpec(m_bMaxSpecified);
    StoreStored(*this, material, kStoredFields);
    if (!AreFactorsShown(Model()))
        return;
    if (material.GetEBCompMethod() == PileUndrainedMaterial::DIRECT_QB)
        StoreFactors([&material](int set, float factor) { material.SetQbFactor(set, factor); });
    else if (material.GetEBCompMethod() == PileUndrainedMaterial::USER_SPEC_NC)
        StoreFactors([&material](int set, float factor) { material.SetNcFactor(set, factor); });
}
