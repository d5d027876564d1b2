// The Layers Wizard's skin-friction and end-bearing pages: their lists, values, ranges, enabling and what they store.
#include "app/dialogs/core/MatWizMaterialPages.h"

#include "app/dialogs/core/MatWizGeneralData.h"

#include "engine/model/PileData.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

const std::vector<std::string> kLimitTypes = {"None", "Peak", "Average"};

constexpr double kMaxBeta = 100.0;
constexpr double kMaxDelta = 70.0; // degrees
constexpr double kMaxK = 10.0;
constexpr double kMaxNq = 1000.0;
constexpr double kMaxPhiD = 40.0;  // degrees
constexpr double kMaxPhiCv = 70.0; // degrees
constexpr double kMaxId = 1.0;
constexpr double kMaxAlpha = 1.0;
constexpr double kMaxNc = 20.0;

using Switches = std::initializer_list<std::pair<int, bool>>;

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

void CMatWizDrainedSF::OnInitDialog()
{
    const Tarko::Data::CUnit& units = Units();
    Controls().SetEntries(IDC_METHOD, {"Beta"});
    Controls().SetEntries(IDC_LIMIT_TYPE, kLimitTypes);
    m_nMethod = m_Material.GetSFCompMethod() - 1;
    m_dBeta = m_Material.GetBeta();
    m_dDelta = m_Material.GetDelta();
    m_dK = m_Material.GetK();
    m_dQsTop = units.Shown(m_Material.GetUserSpec_qs_Top(), Tarko::DIMENSION_STRESS);
    m_dQsBase = units.Shown(m_Material.GetUserSpec_qs_Base(), Tarko::DIMENSION_STRESS);
    m_nLimitType = m_Material.m_LSFEffType;
    m_dMaxLimit = units.Shown(m_Material.GetLSFEff(), Tarko::DIMENSION_STRESS);
    if (AreFactorsShown(Model()))
        LoadFactors([this](int set) { return m_Material.GetQsFactor(set); });
}

void CMatWizDrainedSF::DoDataExchange(CDialogExchange& exchange)
{
    MethodList(exchange, IDC_METHOD, m_nMethod);
    Value(exchange, IDC_BETA, m_dBeta, 0.0, kMaxBeta);
    Value(exchange, IDC_DELTA, m_dDelta, 0.0, kMaxDelta);
    Value(exchange, IDC_K, m_dK, 0.0, kMaxK);
    Stress(exchange, IDC_TOP, m_dQsTop);
    Stress(exchange, IDC_BASE, m_dQsBase);
    MethodList(exchange, IDC_LIMIT_TYPE, m_nLimitType);
    Stress(exchange, IDC_MAX_VALUE, m_dMaxLimit);
    Factors(exchange);
}

void CMatWizDrainedSF::Refresh()
{
    CControlStates& controls = Controls();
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
    default: break;
    }
    controls.Enable(IDC_MAX_VALUE, ShownIndex(IDC_LIMIT_TYPE, m_nLimitType) != PileDrainedMaterial::NONE);
    RefreshFactorsAndUnits();
}

void CMatWizDrainedSF::Store(PileDrainedMaterial& material) const
{
    const Tarko::Data::CUnit& units = Units();
    material.SetSFCompMethod(m_nMethod + 1);
    material.SetBeta(static_cast<float>(m_dBeta));
    material.SetDelta(static_cast<float>(m_dDelta));
    material.SetK(static_cast<float>(m_dK));
    material.SetUserSpec_qs_Top(static_cast<float>(units.Stored(m_dQsTop, Tarko::DIMENSION_STRESS)));
    material.SetUserSpec_qs_Base(static_cast<float>(units.Stored(m_dQsBase, Tarko::DIMENSION_STRESS)));
    material.m_LSFEffType = m_nLimitType;
    material.SetLSFEff(static_cast<float>(units.Stored(m_dMaxLimit, Tarko::DIMENSION_STRESS)));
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

void CMatWizDrainedEB::OnInitDialog()
{
    std::vector<std::string> curves = {"Berezantzev - Only Bk Curve", "Berezantzev Ak Bk Curves"};
    for (const auto& curve : Model().m_NqPhiCurves)
        curves.push_back(curve.GetName());
    Controls().SetEntries(IDC_CURVE, std::move(curves));
    std::vector<std::string> methods = {"Nq specified", "Berezantzev", "Bolton", "qb specified", "IS2911"};
    if (m_bVesic)
        methods.emplace_back("Vesic");
    Controls().SetEntries(IDC_METHOD, std::move(methods));

    const Tarko::Data::CUnit& units = Units();
    m_nMethod = m_Material.GetEBCompMethod() - 1;
    m_dNq = m_Material.GetNq();
    m_dPhi = m_Material.GetPhi();
    m_dPhiD = m_Material.GetPhiD();
    m_dPhiCv = m_Material.GetPhiCv();
    m_dId = m_Material.GetId();
    m_dQbTop = units.Shown(m_Material.GetUserSpec_qb_Top(), Tarko::DIMENSION_STRESS);
    m_dQbBase = units.Shown(m_Material.GetUserSpec_qb_Base(), Tarko::DIMENSION_STRESS);
    m_bMaxSpecified = m_Material.IsLEBEff();
    m_dMaxValue = units.Shown(m_Material.GetLEBEff(), Tarko::DIMENSION_STRESS);
    m_nCurve = m_Material.GetNonLinear() - 1;
    if (!AreFactorsShown(Model()))
        return;
    if (m_Material.GetEBCompMethod() == PileDrainedMaterial::DIRECT_QB)
        LoadFactors([this](int set) { return m_Material.GetQbFactor(set); });
    else if (m_Material.GetEBCompMethod() == PileDrainedMaterial::USER_SPEC_NQ)
        LoadFactors([this](int set) { return m_Material.GetMaterialFactorNq(set); });
}

void CMatWizDrainedEB::DoDataExchange(CDialogExchange& exchange)
{
    MethodList(exchange, IDC_METHOD, m_nMethod);
    Value(exchange, IDC_NQ, m_dNq, 0.0, kMaxNq);
    exchange.Number(IDC_PHI, m_dPhi, CDialogExchange::kFloatDigits);
    Value(exchange, IDC_PHI_D, m_dPhiD, 0.0, kMaxPhiD);
    Value(exchange, IDC_PHI_CV, m_dPhiCv, 0.0, kMaxPhiCv);
    Value(exchange, IDC_ID, m_dId, 0.0, kMaxId);
    Stress(exchange, IDC_TOP, m_dQbTop);
    Stress(exchange, IDC_BASE, m_dQbBase);
    exchange.Check(IDC_MAX_CHECK, m_bMaxSpecified);
    Stress(exchange, IDC_MAX_VALUE, m_dMaxValue);
    MethodList(exchange, IDC_CURVE, m_nCurve);
    Factors(exchange);
}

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
    if (method >= 0 && method < 6) {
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
    controls.Enable(IDC_MAX_VALUE, controls.IsChecked(IDC_MAX_CHECK));
    RefreshFactorsAndUnits();
    controls.SetLabel(IDC_FACTOR_GROUP, method == PileDrainedMaterial::DIRECT_QB - 1 ? kFactorsOnQb : kFactorsOnNq);
}

void CMatWizDrainedEB::Store(PileDrainedMaterial& material) const
{
    const Tarko::Data::CUnit& units = Units();
    material.SetEBCompMethod(m_nMethod + 1);
    material.SetNq(static_cast<float>(m_dNq));
    material.SetPhi(static_cast<float>(m_dPhi));
    material.SetPhiD(static_cast<float>(m_dPhiD));
    material.SetPhiCv(static_cast<float>(m_dPhiCv));
    material.SetId(static_cast<float>(m_dId));
    material.SetUserSpec_qb_Top(static_cast<float>(units.Stored(m_dQbTop, Tarko::DIMENSION_STRESS)));
    material.SetUserSpec_qb_Base(static_cast<float>(units.Stored(m_dQbBase, Tarko::DIMENSION_STRESS)));
    material.SetLEBEffSpec(m_bMaxSpecified);
    material.SetLEBEff(static_cast<float>(units.Stored(m_dMaxValue, Tarko::DIMENSION_STRESS)));
    material.SetNonLinear(m_nCurve + 1);
    if (!AreFactorsShown(Model()))
        return;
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

void CMatWizUndrainedSF::OnInitDialog()
{
    std::vector<std::string> methods = {"Alpha specified", "API 1", "API 2", "qs specified"};
    if (Model().IsIS2911Active())
        methods.emplace_back("IS2911");
    Controls().SetEntries(IDC_METHOD, std::move(methods));
    Controls().SetEntries(IDC_LIMIT_TYPE, kLimitTypes);
    const Tarko::Data::CUnit& units = Units();
    m_nMethod = m_Material.GetSFCompMethod() - 1;
    m_dAlpha = m_Material.GetAlpha();
    m_dQsTop = units.Shown(m_Material.GetUserSpec_qs_Top(), Tarko::DIMENSION_STRESS);
    m_dQsBase = units.Shown(m_Material.GetUserSpec_qs_Base(), Tarko::DIMENSION_STRESS);
    m_nLimitType = m_Material.m_LSFTotalType;
    m_dMaxLimit = units.Shown(m_Material.GetLSFTotal(), Tarko::DIMENSION_STRESS);
    if (AreFactorsShown(Model()))
        LoadFactors([this](int set) { return m_Material.GetQsFactor(set); });
}

void CMatWizUndrainedSF::DoDataExchange(CDialogExchange& exchange)
{
    MethodList(exchange, IDC_METHOD, m_nMethod);
    Value(exchange, IDC_ALPHA, m_dAlpha, 0.0, kMaxAlpha);
    Stress(exchange, IDC_TOP, m_dQsTop);
    Stress(exchange, IDC_BASE, m_dQsBase);
    MethodList(exchange, IDC_LIMIT_TYPE, m_nLimitType);
    Stress(exchange, IDC_MAX_VALUE, m_dMaxLimit);
    Factors(exchange);
}

void CMatWizUndrainedSF::Refresh()
{
    CControlStates& controls = Controls();
    switch (ShownIndex(IDC_METHOD, m_nMethod) + 1) {
    case PileUndrainedMaterial::USER_SPEC_ALPHA:
        EnableAll(controls, {{IDC_ALPHA, true}, {IDC_TOP, false}, {IDC_BASE, false}});
        break;
    case PileUndrainedMaterial::API1:
    case PileUndrainedMaterial::API2:
    case PileUndrainedMaterial::IS_2911:
        EnableAll(controls, {{IDC_ALPHA, false}, {IDC_TOP, false}, {IDC_BASE, false}});
        break;
    case PileUndrainedMaterial::DIRECT_QS:
        EnableAll(controls, {{IDC_ALPHA, false}, {IDC_TOP, true}, {IDC_BASE, true}});
        break;
    default: break;
    }
    controls.Enable(IDC_MAX_VALUE, ShownIndex(IDC_LIMIT_TYPE, m_nLimitType) != PileUndrainedMaterial::NONE);
    RefreshFactorsAndUnits();
}

void CMatWizUndrainedSF::Store(PileUndrainedMaterial& material) const
{
    const Tarko::Data::CUnit& units = Units();
    material.SetSFCompMethod(m_nMethod + 1);
    material.SetAlpha(static_cast<float>(m_dAlpha));
    material.SetUserSpec_qs_Top(static_cast<float>(units.Stored(m_dQsTop, Tarko::DIMENSION_STRESS)));
    material.SetUserSpec_qs_Base(static_cast<float>(units.Stored(m_dQsBase, Tarko::DIMENSION_STRESS)));
    material.m_LSFTotalType = m_nLimitType;
    material.SetLSFTotal(static_cast<float>(units.Stored(m_dMaxLimit, Tarko::DIMENSION_STRESS)));
    if (AreFactorsShown(Model()))
        StoreFactors([&material](int set, float factor) { material.SetQsFactor(set, factor); });
}

// ---- Undrained end bearing ----

CMatWizUndrainedEB::CMatWizUndrainedEB(const CMatWizContext& context, PileUndrainedMaterial& material)
    : CMatWizParameterPage(kPageId, kCaption, BUTTON_BACK | BUTTON_FINISH, CMatWizUndrainedSF::kPageId, context,
                           material)
{
}

void CMatWizUndrainedEB::OnInitDialog()
{
    Controls().SetEntries(IDC_METHOD, {"Nc specified"});
    Controls().SetLabel(IDC_FACTOR_GROUP, CMatWizDrainedEB::kFactorsOnQb);
    const Tarko::Data::CUnit& units = Units();
    m_nMethod = m_Material.GetEBCompMethod() - 1;
    m_dNc = m_Material.GetNc();
    m_dQbTop = units.Shown(m_Material.GetUserSpec_qb_Top(), Tarko::DIMENSION_STRESS);
    m_dQbBase = units.Shown(m_Material.GetUserSpec_qb_Base(), Tarko::DIMENSION_STRESS);
    m_bMaxSpecified = m_Material.IsLEBTotal();
    m_dMaxValue = units.Shown(m_Material.GetLEBTotal(), Tarko::DIMENSION_STRESS);
    if (!AreFactorsShown(Model()))
        return;
    if (m_Material.GetEBCompMethod() == PileUndrainedMaterial::DIRECT_QB)
        LoadFactors([this](int set) { return m_Material.GetQbFactor(set); });
    else if (m_Material.GetEBCompMethod() == PileUndrainedMaterial::USER_SPEC_NC)
        LoadFactors([this](int set) { return m_Material.GetNcFactor(set); });
}

void CMatWizUndrainedEB::DoDataExchange(CDialogExchange& exchange)
{
    MethodList(exchange, IDC_METHOD, m_nMethod);
    Value(exchange, IDC_NC, m_dNc, 0.0, kMaxNc);
    Stress(exchange, IDC_TOP, m_dQbTop);
    Stress(exchange, IDC_BASE, m_dQbBase);
    exchange.Check(IDC_MAX_CHECK, m_bMaxSpecified);
    Stress(exchange, IDC_MAX_VALUE, m_dMaxValue);
    Factors(exchange);
}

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
    controls.Enable(IDC_MAX_VALUE, controls.IsChecked(IDC_MAX_CHECK));
    RefreshFactorsAndUnits();
}

void CMatWizUndrainedEB::Store(PileUndrainedMaterial& material) const
{
    const Tarko::Data::CUnit& units = Units();
    material.SetEBCompMethod(m_nMethod + 1);
    material.SetNc(static_cast<float>(m_dNc));
    material.SetUserSpec_qb_Top(static_cast<float>(units.Stored(m_dQbTop, Tarko::DIMENSION_STRESS)));
    material.SetUserSpec_qb_Base(static_cast<float>(units.Stored(m_dQbBase, Tarko::DIMENSION_STRESS)));
    material.SetLEBTotalSpec(m_bMaxSpecified);
    material.SetLEBTotal(static_cast<float>(units.Stored(m_dMaxValue, Tarko::DIMENSION_STRESS)));
    if (!AreFactorsShown(Model()))
        return;
    if (material.GetEBCompMethod() == PileUndrainedMaterial::DIRECT_QB)
        StoreFactors([&material](int set, float factor) { material.SetQbFactor(set, factor); });
    else if (material.GetEBCompMethod() == PileUndrainedMaterial::USER_SPEC_NC)
        StoreFactors([&material](int set, float factor) { material.SetNcFactor(set, factor); });
}
