// The Eurocode 7 (UK National Annex) page: the CEC7_UK code object's settings and the annex's factors.
#include "app/dialogs/core/EC7_UKPage.h"

#include "engine/design/CodeSettings.h"
#include "engine/design/EC7_UK.h"
#include "engine/model/InputRanges.h"
#include "engine/model/PileData.h"

namespace {

// Carries the settings of the UK annex code object between the model and the wizard page, and
// keeps the displayed factors in step with the switches. LoadData copies the code's values into
// the page's members and SaveData copies them back; both leave a code object of another class
// alone. DoDataExchange moves the members to and from the controls. Refresh depends on it, through
// UpdateData, before it fills a temporary code object from which the factors are shown.
// OnControlChanged decides which controls call for that Refresh.
CEC7_UK* UKCodeOf(CPileData* model)
{
    return Varnek::CodeToEdit<CEC7_UK>(model->m_AnalysisOptions.m_pDesignCode.get());
}

} // namespace

// 1.4 is the starting model factor and agrees with kModelFactor, the text shown while the
// maintained load test switch is off, as it is on a new page.
CEC7_UKPage::CEC7_UKPage(IShellPrompt& prompt)
    : CEC7PageBase(kTemplateId, "EC7 (U.K. N.A.)", kHelpContext, prompt, kControls, 1.4)
{
}

void CEC7_UKPage::LoadData(CPileData* model, const Tarko::Data::CUnit* units)
{
    // Runs before the class test so that the model and units are kept even when the code is of
    // another class. Its result is not used, because it also accepts a plain CEC7.
    Store(model, units);
    CEC7_UK* code = UKCodeOf(model);
    if (code == nullptr)
        return;
    code->SetUnit(units);
    ReadShared(*code);
    m_dModelFactor = code->GetModelFactor();
    m_bSLSVerified = code->IsSLSVerification() ? 1 : 0;
    m_bMLVerified = code->IsMLVerification() ? 1 : 0;
    m_dA1Factor = code->GetA1_NSF_Factor();
    m_dA2Factor = code->GetA2_NSF_Factor();
    m_bDetailedResults = code->GetDetailedResults() ? 1 : 0;
    m_bBS8004 = code->IsBS8004SLS_Active() ? 1 : 0;
    m_dShaftOnlyComp = code->GetShaftFoS_Comp();
    m_dShaftOnlyTens = code->GetShaftFoS_Tens();
}

void CEC7_UKPage::SaveData(CPileData* model)
{
    CEC7_UK* code = UKCodeOf(model);
    if (code == nullptr)
        return;
    // The model factor is the code's own: it follows the maintained-load-test switch.
    WriteShared(*code);
    code->SetSLSVerification(m_bSLSVerified != 0);
    code->SetMLVerification(m_bMLVerified != 0);
    code->SetA1_NSF_Factor(m_dA1Factor);
    code->SetA2_NSF_Factor(m_dA2Factor);
    code->SetDetailedResults(m_bDetailedResults != 0);
    code->SetBS8004SLS_Active(m_bBS8004 != 0);
    code->SetShaftFoS_Comp(m_dShaftOnlyComp);
    code->SetShaftFoS_Tens(m_dShaftOnlyTens);
    code->SetUnit(m_pUnits);
}

void CEC7_UKPage::DoDataExchange(CDialogExchange& exchange)
{
    ExchangeApproachAndPileType(exchange);
    exchange.Number(IDC_MODEL_FACTOR, m_dModelFactor, "Model factor");
    exchange.Check(IDC_SLS_VERIFIED, m_bSLSVerified);
    exchange.Check(IDC_ML_VERIFIED, m_bMLVerified);
    exchange.Number(IDC_A1_FACTOR, m_dA1Factor, "Set A1 partial factor");
    exchange.Range(IDC_A1_FACTOR, m_dA1Factor, Varnek::InputRanges::kMinEurocodePartialFactor,
                   Varnek::InputRanges::kMaxEurocodePartialFactor, true);
    exchange.Number(IDC_A2_FACTOR, m_dA2Factor, "Set A2 partial factor");
    exchange.Range(IDC_A2_FACTOR, m_dA2Factor, Varnek::InputRanges::kMinEurocodePartialFactor,
                   Varnek::InputRanges::kMaxEurocodePartialFactor, true);
    exchange.Check(IDC_DETAILED_RESULTS, m_bDetailedResults);
    // Must stay ahead of the shaft-only ranges: they take this flag, and an earlier read would
    // give them the state the box had before.
    exchange.Check(IDC_BS8004, m_bBS8004);
    // Read only while the serviceability check is on, as the analysis does.
    const bool shaftOnly = m_bBS8004 != 0;
    exchange.Number(IDC_SHAFT_ONLY_COMP, m_dShaftOnlyComp, "Shaft only resistance factor (Compression)");
    exchange.Range(IDC_SHAFT_ONLY_COMP, m_dShaftOnlyComp, Varnek::InputRanges::kMinEurocodePartialFactor,
                   Varnek::InputRanges::kMaxEurocodePartialFactor, shaftOnly);
    exchange.Number(IDC_SHAFT_ONLY_TENS, m_dShaftOnlyTens, "Shaft only resistance factor (Tension)");
    exchange.Range(IDC_SHAFT_ONLY_TENS, m_dShaftOnlyTens, Varnek::InputRanges::kMinEurocodePartialFactor,
                   Varnek::InputRanges::kMaxEurocodePartialFactor, shaftOnly);
    ExchangeConcrete(exchange);
}

void CEC7_UKPage::Refresh()
{
    CControlStates& controls = Controls();
    // Reads the box itself, since m_bMLVerified is still old here, and must precede UpdateData:
    // ticking the box sets "1.2", which the exchange then takes into m_dModelFactor.
    controls.SetLabel(IDC_MODEL_FACTOR, controls.IsChecked(IDC_ML_VERIFIED) ? kMaintainedLoadTestFactor : kModelFactor);
    // The annex uses design approach 1 only.
    controls.Enable(IDC_DA2, false);
    controls.Enable(IDC_DA3, false);
    controls.Show(IDC_DETAILED_RESULTS, false);
    UpdateData();

    // A temporary object, so trying out a pile type or a switch leaves the model's code unchanged
    // until SaveData.
    CEC7_UK code;
    code.SetDesignApproach(static_cast<CEC7::DESIGN_APPROACH_TYPE>(m_nDesignApproach));
    code.SetPileType(static_cast<CEC7::PILE_TYPE>(m_nPileType));
    code.SetSLSVerification(m_bSLSVerified != 0);
    code.SetMLVerification(m_bMLVerified != 0);
    // DA1 is passed instead of m_nDesignApproach, so both sub-groups stay visible even if a loaded
    // code holds another approach.
    ShowFactors(code, CEC7::DA1);

    const bool shaftOnly = controls.IsChecked(IDC_BS8004);
    controls.Enable(IDC_SHAFT_ONLY_COMP, shaftOnly);
    controls.Enable(IDC_SHAFT_ONLY_TENS, shaftOnly);
    RefreshConcrete();
}

void CEC7_UKPage::OnControlChanged(int control)
{
    // The design approach refreshes nothing: the annex's factors do not depend on it.
    if (SelectApproach(control))
        return;
    // The factor edits are absent from this list, so typing in one does not start an exchange on a
    // half-typed number.
    if (SelectPileType(control) || control == IDC_SLS_VERIFIED || control == IDC_ML_VERIFIED || control == IDC_BS8004 ||
        IsConcreteControl(control))
        Refresh();
}
