// The Length Wizard: its texts and lists, the search over the capacity results and the command's checks.
#include "app/dialogs/core/PileLengthWizardDlg.h"

#include "app/dialogs/core/ModalRunner.h"
#include "app/document/CapacityResultRows.h"
#include "app/document/PileDoc.h"
#include "app/document/ShellPrompt.h"

#include "engine/model/ModelLookups.h"
#include "engine/model/RefusalText.h"

#include "support/TextConversion.h"

#include <cmath>
#include <optional>

namespace {

// Finds the shortest pile length whose computed capacity exceeds a given load, using results the
// document already holds. RunLengthWizard first turns away models with nothing to compare, then
// hands a dialog to the runner. OnInitDialog must come first, as it builds the texts and lists
// that the later steps use. OnCalculate takes the controls into the members, calls SearchLength
// and shows the answer through the same DoDataExchange, while OnControlChanged empties an answer
// whose inputs have changed.
constexpr const char* kExplanation =
    "From the capacity results corresponding to various pile lengths, the minimum pile "
    "length that gives capacity greater than the applied %s load is displayed here.";
// The first placeholder receives its own trailing space, so the caption reads "Applied factored
// load" or, with an empty prefix, "Applied load".
constexpr const char* kLoadCaption = "Applied %sload %s (Compression +ve, Tension -ve)";

} // namespace

CPileLengthWizardDlg::CPileLengthWizardDlg(CPileDoc& document, int stage, IShellPrompt& prompt)
    : m_pDocument(&document), m_nStage(stage), m_Prompt(prompt)
{
}

void CPileLengthWizardDlg::OnInitDialog()
{
    const CPileData& model = m_pDocument->m_PileData;
    const Tarko::Data::CUnit& units = m_pDocument->m_Units;
    const AnalysisOptions::CALC_METH method = model.m_AnalysisOptions.GetDesignOp();
    m_sFactored = method == AnalysisOptions::WORKING_LOAD ? "" : "factored ";
    m_sExplanation = Kelm::Format(kExplanation, m_sFactored.c_str());
    m_sLoadCaption =
        Kelm::Format(kLoadCaption, m_sFactored.c_str(), units.Label(Tarko::DIMENSION_FORCE, true, false).c_str());
    m_SoilProfiles.clear();
    // A stage that is not found leaves the profile list empty but does not stop the dialog from
    // opening.
    if (const CStageData* stage = Varnek::FindStage(model, m_nStage)) {
        for (const CSoilProfile& profile : stage->m_SoilProfiles)
            m_SoilProfiles.push_back(profile.Name());
    }
    m_CrossSections.clear();
    // Entries count from 1 while m_nCrossSection counts from 0, so the entry "1" stands for index
    // 0.
    for (std::size_t section = 1; section <= model.m_PileGeometry.GetPileDimArray().size(); ++section)
        m_CrossSections.push_back(Kelm::Format("%d", static_cast<int>(section)));
    m_sLengthCaption = Kelm::Format("Length %s", units.Label(Tarko::DIMENSION_LENGTH, true, false).c_str());
    m_nSoilProfile = 0;
    m_nCrossSection = 0;

    m_Controls.SetLabel(IDC_EXPLANATION, m_sExplanation);
    m_Controls.SetLabel(IDC_LOAD_CAPTION, m_sLoadCaption);
    m_Controls.SetLabel(IDC_LENGTH_CAPTION, m_sLengthCaption);
    m_Controls.SetEntries(IDC_SOIL_PROFILE, m_SoilProfiles);
    m_Controls.SetEntries(IDC_CROSS_SECTION, m_CrossSections);
    // Shown after both lists have their entries, so that the selected indices have something to
    // refer to.
    CDialogExchange exchange(m_Controls, m_Shown, false);
    DoDataExchange(exchange);
}

// One routine for both directions, chosen by the flag given to the exchange. The load's field name
// repeats the prefix set in OnInitDialog, so a refusal names the load as the caption does.
void CPileLengthWizardDlg::DoDataExchange(CDialogExchange& exchange)
{
    exchange.Number(IDC_LOAD, m_dAppliedLoad,
                    Varnek::InputRanges::FieldName("Applied " + m_sFactored + "load",
                                                   m_pDocument->m_Units.Label(Tarko::DIMENSION_FORCE, true, false)));
    exchange.ListIndex(IDC_SOIL_PROFILE, m_nSoilProfile);
    exchange.ListIndex(IDC_CROSS_SECTION, m_nCrossSection);
    exchange.Text(IDC_RESULT, m_sResult);
}

void CPileLengthWizardDlg::OnCalculate()
{
    CDialogExchange taking(m_Controls, m_Shown, true);
    DoDataExchange(taking);
    // Returns before the search, so a refused load neither changes the shown result nor counts as
    // a use.
    if (const auto& refusal = taking.GetRefusal()) {
        m_Prompt.Ask(refusal->m_sMessage, IShellPrompt::ICON_WARNING, IShellPrompt::BUTTONS_OK);
        return;
    }
    const double length = SearchLength();
    // The search reports failure as -1, so only a positive length is printed. The use is logged
    // below in either case.
    m_sResult = length > 0.0 ? " " + Kelm::ToString(length) : kNoResult;
    m_pDocument->GetUsageLog().LogFeatureUsage(kUsageKey);
    CDialogExchange showing(m_Controls, m_Shown, false);
    DoDataExchange(showing);
}

void CPileLengthWizardDlg::OnControlChanged(int control)
{
    if (control != IDC_LOAD && control != IDC_SOIL_PROFILE && control != IDC_CROSS_SECTION)
        return;
    // Member and control are emptied together, so that a later exchange does not bring the old
    // answer back.
    m_sResult.clear();
    m_Controls.SetLabel(IDC_RESULT, m_sResult);
}

// Scans the rows of the chosen profile and section, skips those that do not exceed the load and
// keeps the least length of the rest. The model is only read.
double CPileLengthWizardDlg::SearchLength() const
{
    using namespace Davo::CapacityResults;
    const CPileData& model = m_pDocument->m_PileData;
    if (Varnek::FindLayer(model, m_nStage, m_nSoilProfile, 0) == nullptr)
        return -1.0;
    const bool workingLoad = model.m_AnalysisOptions.GetDesignOp() == AnalysisOptions::WORKING_LOAD;
    // A load of exactly 0 falls on the tension side, where it is exceeded by a capacity above 0.
    const bool compression = m_dAppliedLoad > 0.0;
    const Tarko::Data::CUnit& units = m_pDocument->m_Units;
    const CEnteredRowLengths lengths(model, m_nStage, m_nSoilProfile);
    std::optional<double> least; // m
    for (const CLoadResult& row : LoadRowsOf(model, m_nStage, m_nSoilProfile, m_nCrossSection)) {
        const float capacity = compression ? (workingLoad ? row.GetAllowableCap() : row.GetDesignCap())
                                           : (workingLoad ? row.GetAllowableCapTension() : row.GetDesignCapTension());
        // Compared in the shown force unit, the one the load was typed in. The test is strict: for
        // a load of 500, a capacity of 500 is skipped and 500.1 qualifies. A load of -300 is
        // compared as 300 with the tension capacity.
        if (units.ScaleByUnitConversion(Tarko::DIMENSION_FORCE, &capacity) <= std::fabs(m_dAppliedLoad))
            continue;
        const double length = lengths.LengthOf(row.GetDepth());
        // Tracks the minimum instead of stopping at the first match, so the order of the rows does
        // not matter: qualifying lengths of 12, 9.5 and 11 give 9.5.
        if (!least || length < *least)
            least = length;
    }
    // Converted once, after the comparisons, which are all made in metres.
    return least ? units.Shown(*least, Tarko::DIMENSION_LENGTH) : -1.0;
}

void Davo::LengthWizard::RunLengthWizard(CPileDoc& document, int stage, int, int, IModalRunner& runner,
                                         IShellPrompt& prompt)
{
    const CPileData& model = document.m_PileData;
    // Capacity is tested first, so a model that fails both conditions gets the message about
    // disabled calculations. A profile flag of 0 means a single length, matching what the
    // properties sheet writes.
    const char* refusal = !model.m_AnalysisOptions.GetCalcCapacity() ? kCapacityDisabled
                          : model.m_PileGeometry.GetCalcProf() == 0  ? kSingleLength
                                                                     : nullptr;
    if (refusal != nullptr) {
        prompt.Ask(refusal, IShellPrompt::ICON_INFORMATION, IShellPrompt::BUTTONS_OK);
        return;
    }
    // The dialog lives on the stack and is dropped after the run, and its answer is not passed
    // back to the caller.
    CPileLengthWizardDlg dialog(document, stage, prompt);
    runner.RunLengthWizard(dialog);
}
