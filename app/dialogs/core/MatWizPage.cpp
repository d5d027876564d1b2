// The Layers Wizard pages' shared steps: first showing, taking the controls back, messages, method lists and the factor group.
#include "app/dialogs/core/MatWizPage.h"

#include "app/document/ShellPrompt.h"
#include "engine/model/InputRanges.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"
#include "engine/model/RefusalText.h"
#include "framework/Unit.h"

#include <utility>

// Carries a wizard page through its life: the first activation loads the members and puts them in
// the controls, a control change only refreshes labels and enabling, and leaving the page reads
// the controls back. Loading and saving both go through the derived page's DoDataExchange and
// share m_Controls and m_Shown, so one list of controls serves both directions. The context is
// copied, but the model, prompt and shared counters behind its pointers must outlive the page.
CMatWizPage::CMatWizPage(int pageId, std::string caption, int buttons, const CMatWizContext& context)
    : m_nPageId(pageId), m_sCaption(std::move(caption)), m_nButtons(buttons), m_Context(context)
{
}

bool CMatWizPage::AreFactorsShown(const CPileData& model)
{
    const AnalysisOptions& options = model.m_AnalysisOptions;
    return options.GetDesignOp() == AnalysisOptions::CODE_BASED && options.GetDesCode() != AnalysisOptions::IS2911;
}

void CMatWizPage::OnSetActive()
{
    const int choice = m_Context.m_pMaterialChoice != nullptr ? *m_Context.m_pMaterialChoice : 0;
    // The shared counter is compared with the one this page last loaded from. A following page
    // loaded at choice 1 that finds 2 on its next visit loads again; finding 1, it keeps what the
    // user entered. A null counter reads as 0, so the page then loads only once.
    if (!m_bInitialised || (FollowsMaterialChoice() && choice != m_nChoiceShown)) {
        OnInitDialog();
        CDialogExchange exchange(m_Controls, m_Shown, false);
        DoDataExchange(exchange);
        m_bInitialised = true;
        m_nChoiceShown = choice;
    }
    Refresh();
}

void CMatWizPage::OnControlChanged(int) { Refresh(); }

bool CMatWizPage::UpdateData()
{
    CDialogExchange exchange(m_Controls, m_Shown, true);
    DoDataExchange(exchange);
    // Cleared before the outcome is known, so that a page that now passes does not still report
    // the control of an earlier refusal.
    m_nRefusedControl = 0;
    if (const auto& refusal = exchange.GetRefusal()) {
        m_nRefusedControl = refusal->m_nControl;
        Tell(refusal->m_sMessage);
        return false;
    }
    return true;
}

const CSoilProfile* CMatWizPage::Profile() const
{
    const CPileData& model = Model();
    return Varnek::FindProfile(model, model.m_iCurrentStage, m_Context.m_nProfile);
}

const Tarko::Data::CUnit& CMatWizPage::Units() const { return Model().GetUnits(); }

std::string CMatWizPage::UnitLabel(Tarko::Dimension dimension) const { return Units().Label(dimension, false, false); }

void CMatWizPage::Tell(const std::string& text) const
{
    m_Context.m_pPrompt->Ask(text, IShellPrompt::ICON_WARNING, IShellPrompt::BUTTONS_OK);
}

void CMatWizPage::MethodList(CDialogExchange& exchange, int control, int& index) const
{
    const int entries = static_cast<int>(m_Controls.GetEntries(control).size());
    // With 4 entries, an index of 6 is passed on as -1. The copy in shown protects the member:
    // index is assigned only when saving yields an entry, so without a selection it stays 6.
    int shown = index >= 0 && index < entries ? index : -1;
    exchange.ListIndex(control, shown);
    if (exchange.IsSaving() && shown >= 0)
        index = shown;
}

void CMatWizPage::Value(CDialogExchange& exchange, int control, double& value,
                        const Varnek::InputRanges::CValueRange& range, const std::string& name) const
{
    // Number comes before Range so that the range is tested on the value just read.
    exchange.Number(control, value, Varnek::InputRanges::FieldName(name, Units().Label(range.m_Dimension, true, false)),
                    CDialogExchange::kFloatDigits);
    exchange.Range(control, value, range, Units(), true);
}

void CMatWizPage::Factors(CDialogExchange& exchange)
{
    constexpr Varnek::InputRanges::CValueRange kFactor{Varnek::InputRanges::kMinMaterialFactor,
                                                       Varnek::InputRanges::kMaxMaterialFactor};
    Value(exchange, IDC_M1, m_dFactor1, kFactor, "M1 factor");
    Value(exchange, IDC_M2, m_dFactor2, kFactor, "M2 factor");
    Value(exchange, IDC_M3, m_dFactor3, kFactor, "M3 factor");
}

int CMatWizPage::FactorSetCount() const { return Model().GetNumMaterialFactorSets(); }

int CMatWizPage::ShownIndex(int control, int member) const
{
    const int shown = m_Controls.GetSelection(control);
    return shown >= 0 ? shown : member;
}

void CMatWizPage::RefreshFactors()
{
    const bool shown = AreFactorsShown(Model());
    for (const int control : {IDC_FACTOR_GROUP, IDC_M1_LABEL, IDC_M1, IDC_M2_LABEL, IDC_M2})
        m_Controls.Show(control, shown);
    // Hiding M3 does not drop it: Factors still exchanges it, and StoreFactors still gives
    // m_dFactor3 to every set from index 2 on.
    for (const int control : {IDC_M3_LABEL, IDC_M3})
        m_Controls.Show(control, false);
    m_Controls.Enable(IDC_M1, false);
    m_Controls.Enable(IDC_M2, shown);
    m_Controls.Enable(IDC_M3, false);
}
