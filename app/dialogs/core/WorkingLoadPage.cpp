// The working-load page: the engine's working-load options, their ranges, enabling and criteria check.
#include "app/dialogs/core/WorkingLoadPage.h"

#include "engine/model/InputRanges.h"
#include "engine/model/PileData.h"
#include "framework/Dimension.h"
#include "framework/Unit.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

// The options' members as every model stores them: the dimensions the page's values are shown in.
const AnalysisOptions& WorkingLoadStoredForm()
{
    // One default-constructed set of options, built on first use and shared by later calls. It
    // supplies the stresses' dimensions and unit labels, so neither DoDataExchange nor Refresh
    // needs a model at hand; its values are not used.
    static const AnalysisOptions kForm;
    return kForm;
}

} // namespace

CWorkingLoadPage::CWorkingLoadPage(IShellPrompt& prompt)
    : CCapacityDataPage(kTemplateId, "Working Load", kHelpContext, BUTTON_BACK | BUTTON_FINISH, prompt)
{
}

// The model must not be null. The unit set is kept by pointer, so it has to stay alive as long as
// the page uses it.
void CWorkingLoadPage::LoadData(CPileData* model, const Tarko::Data::CUnit* units)
{
    m_pUnits = units;
    const AnalysisOptions& options = model->m_AnalysisOptions;
    m_bCalcComp = options.IsWLCalcComp();
    m_bGlobalFOS = options.IsGlobalFOS_WL();
    m_dGlobalFOS = options.GetGlobalFos_WL();
    m_bPartialFOS = options.IsPartialFOS_WL();
    m_dPartialShaftFOS = options.GetPartialshaftFOS_WL();
    m_dPartialBaseFOS = options.GetPartialBaseFOS_WL();
    m_bShaftFOS = options.IsShaftOnlyFOS_WL();
    m_dShaftFOS = options.GetShaftOnlyFOS_WL();
    m_bLimitingStress = options.IsLimitingPileStress_WL();
    // The factors of safety have no dimension and are copied as they are, while the two limiting
    // stresses are converted to the unit shown. SaveData makes the reverse conversion.
    m_dLimitingStress = Units().Shown(options.GetLimitPileStress_WLStorage());
    m_bCalcTens = options.IsWLCalcTens();
    m_bShaftFOS_T = options.IsShaftOnlyFOS_T_WL();
    m_dShaftFOS_T = options.GetShaftOnlyFOS_T_WL();
    m_bLimitingStress_T = options.IsLimitingPileStress_T_WL();
    m_dLimitingStress_T = Units().Shown(options.GetLimitingPileStress_T_WLStorage());
}

// Every value is stored, including those whose criterion is switched off, so they are still there
// when the criterion is switched on again. Nothing is checked here: the ranges are applied in
// DoDataExchange, which therefore has to succeed first.
void CWorkingLoadPage::SaveData(CPileData* model)
{
    AnalysisOptions& options = model->m_AnalysisOptions;
    options.SetWLCalcComp(m_bCalcComp != 0);
    options.SetGlobalFOS_WL(m_bGlobalFOS != 0);
    // The compression factors are narrowed to float, so a typed 2.1 reaches the setter as about
    // 2.0999999. The tension shaft factor further down is passed on as a double.
    options.SetGlobalFos_WL(static_cast<float>(m_dGlobalFOS));
    options.SetPartialFOS_WL(m_bPartialFOS != 0);
    options.SetPartialSF_WL(static_cast<float>(m_dPartialShaftFOS));
    options.SetPartialBase_WL(static_cast<float>(m_dPartialBaseFOS));
    options.SetShaftOnlyFOS_WL(m_bShaftFOS != 0);
    options.SetFactorShaftOnly_WL(static_cast<float>(m_dShaftFOS));
    // The engine crosses the names of the limiting-stress setters: SetLimitingPileStress_WL and
    // SetLimitPileStress_T_WL take the switches, the other two the values.
    options.SetLimitingPileStress_WL(m_bLimitingStress != 0);
    // The member's present storage goes in with the number, so that the value typed in the shown
    // unit is turned back into the form the member is kept in.
    options.SetLimitPileStress_WL(Units().Stored(m_dLimitingStress, options.GetLimitPileStress_WLStorage()));
    options.SetWLCalcTens(m_bCalcTens != 0);
    options.SetShaftOnlyFOS_T_WL(m_bShaftFOS_T != 0);
    options.SetShaftFOS_T_WL(m_dShaftFOS_T);
    options.SetLimitPileStress_T_WL(m_bLimitingStress_T != 0);
    options.SetLimitingPileStress_T_WL(
        Units().Stored(m_dLimitingStress_T, options.GetLimitingPileStress_T_WLStorage()));
}

void CWorkingLoadPage::DoDataExchange(CDialogExchange& exchange)
{
    constexpr int kFloat = CDialogExchange::kFloatDigits;
    constexpr double kMinFactor = Varnek::InputRanges::kMinMethodFactor;
    constexpr double kMaxFactor = Varnek::InputRanges::kMaxMethodFactor;
    // The check boxes are exchanged before the numbers because the conditions of the ranges below
    // read these members. Exchanged later, they would have the ranges judged by the previous state
    // of the boxes.
    exchange.Check(IDC_CALC_COMP, m_bCalcComp);
    exchange.Check(IDC_GLOBAL, m_bGlobalFOS);
    exchange.Check(IDC_PARTIAL, m_bPartialFOS);
    exchange.Check(IDC_SHAFT, m_bShaftFOS);
    exchange.Check(IDC_STRESS, m_bLimitingStress);
    exchange.Check(IDC_CALC_TENS, m_bCalcTens);
    exchange.Check(IDC_SHAFT_T, m_bShaftFOS_T);
    exchange.Check(IDC_STRESS_T, m_bLimitingStress_T);

    const bool compression = m_bCalcComp != 0;
    const bool tension = m_bCalcTens != 0;
    // Each limiting stress is named with the unit of its member.
    const AnalysisOptions& form = WorkingLoadStoredForm();
    const Tarko::Dimension stress = form.GetLimitPileStress_WLStorage().GetDimension();
    const Tarko::Dimension stressT = form.GetLimitingPileStress_T_WLStorage().GetDimension();
    exchange.Number(IDC_FG, m_dGlobalFOS, "Global factor of safety", kFloat);
    // The last argument makes the range count only while the capacity is calculated and its
    // criterion is ticked. With compression on and the global factor unticked it is false, so an
    // out-of-range number left in that disabled box does not hold the user on the page.
    exchange.Range(IDC_FG, m_dGlobalFOS, kMinFactor, kMaxFactor, compression && m_bGlobalFOS);
    exchange.Number(IDC_FS1, m_dPartialShaftFOS, "Partial factor of safety on shaft", kFloat);
    exchange.Range(IDC_FS1, m_dPartialShaftFOS, kMinFactor, kMaxFactor, compression && m_bPartialFOS);
    exchange.Number(IDC_FB, m_dPartialBaseFOS, "Partial factor of safety on base", kFloat);
    exchange.Range(IDC_FB, m_dPartialBaseFOS, kMinFactor, kMaxFactor, compression && m_bPartialFOS);
    exchange.Number(IDC_FS2, m_dShaftFOS, "Shaft factor of safety", kFloat);
    exchange.Range(IDC_FS2, m_dShaftFOS, kMinFactor, kMaxFactor, compression && m_bShaftFOS);
    exchange.Number(IDC_LIMIT_STRESS, m_dLimitingStress, "Limiting pile stress " + UnitLabel(stress), kFloat);
    // The stress is held in the unit shown while its range is stated by the model, so the unit set
    // goes along to bring the two together. The factors need only plain limits.
    exchange.Range(IDC_LIMIT_STRESS, m_dLimitingStress, Varnek::InputRanges::kWorkingLoadLimitingStress, Units(),
                   compression && m_bLimitingStress);
    // The tension numbers are exchanged without the float digits given to the compression ones.
    exchange.Number(IDC_FS2_T, m_dShaftFOS_T, "Shaft factor of safety (Tension)");
    exchange.Range(IDC_FS2_T, m_dShaftFOS_T, kMinFactor, kMaxFactor, tension && m_bShaftFOS_T);
    exchange.Number(IDC_LIMIT_STRESS_T, m_dLimitingStress_T, "Limiting pile stress (Tension) " + UnitLabel(stressT));
    exchange.Range(IDC_LIMIT_STRESS_T, m_dLimitingStress_T, Varnek::InputRanges::kWorkingLoadLimitingStress, Units(),
                   tension && m_bLimitingStress_T);
}

// The states are worked out from the check boxes as they stand in the controls, not from the
// members. Only enabling and labels change: a criterion keeps its tick while its capacity is off,
// and its value box is enabled again when the capacity is switched back on.
void CWorkingLoadPage::Refresh()
{
    CControlStates& controls = Controls();
    const bool compression = controls.IsChecked(IDC_CALC_COMP);
    for (const int check : {IDC_GLOBAL, IDC_PARTIAL, IDC_SHAFT, IDC_STRESS})
        controls.Enable(check, compression);
    // Each value box follows its criterion while its capacity is calculated.
    const std::array<std::pair<int, int>, 5> compressionValues = {{{IDC_FG, IDC_GLOBAL},
                                                                   {IDC_FS1, IDC_PARTIAL},
                                                                   {IDC_FB, IDC_PARTIAL},
                                                                   {IDC_FS2, IDC_SHAFT},
                                                                   {IDC_LIMIT_STRESS, IDC_STRESS}}};
    // The partial criterion appears twice in the table because it governs two boxes, the shaft and
    // the base factor.
    for (const auto& [value, criterion] : compressionValues)
        controls.Enable(value, compression && controls.IsChecked(criterion));

    const bool tension = controls.IsChecked(IDC_CALC_TENS);
    controls.Enable(IDC_SHAFT_T, tension);
    controls.Enable(IDC_STRESS_T, tension);
    controls.Enable(IDC_FS2_T, tension && controls.IsChecked(IDC_SHAFT_T));
    controls.Enable(IDC_LIMIT_STRESS_T, tension && controls.IsChecked(IDC_STRESS_T));

    const AnalysisOptions& form = WorkingLoadStoredForm();
    // Until LoadData has supplied a unit set the unit labels are empty.
    controls.SetLabel(IDC_STRESS_UNIT,
                      m_pUnits ? m_pUnits->Label(form.GetLimitPileStress_WLStorage(), false, false) : "");
    controls.SetLabel(IDC_STRESS_UNIT_T,
                      m_pUnits ? m_pUnits->Label(form.GetLimitingPileStress_T_WLStorage(), false, false) : "");
}

void CWorkingLoadPage::OnControlChanged(int control)
{
    // The table ties each check box to the member that mirrors it. A new check box needs an entry
    // here as well as in DoDataExchange, or its changes neither reach the member nor refresh the
    // page.
    const std::array<std::pair<int, int*>, 8> switches = {{{IDC_CALC_COMP, &m_bCalcComp},
                                                           {IDC_GLOBAL, &m_bGlobalFOS},
                                                           {IDC_PARTIAL, &m_bPartialFOS},
                                                           {IDC_SHAFT, &m_bShaftFOS},
                                                           {IDC_STRESS, &m_bLimitingStress},
                                                           {IDC_CALC_TENS, &m_bCalcTens},
                                                           {IDC_SHAFT_T, &m_bShaftFOS_T},
                                                           {IDC_STRESS_T, &m_bLimitingStress_T}}};
    for (const auto& [check, member] : switches) {
        // A tick goes into its member at once, whereas typed numbers wait for UpdateData. The ids
        // of other controls match no entry and change nothing.
        if (check == control) {
            *member = Controls().IsChecked(check) ? 1 : 0;
            Refresh();
        }
    }
}

// This reads the controls, so it can run before UpdateData has taken them. It shows at most one
// message, the missing capacity before the missing criterion.
bool CWorkingLoadPage::CheckCriteria() const
{
    const CControlStates& controls = Controls();
    const bool compression = controls.IsChecked(IDC_CALC_COMP);
    const bool tension = controls.IsChecked(IDC_CALC_TENS);
    const auto any = [&controls](std::initializer_list<int> checks) {
        return std::any_of(checks.begin(), checks.end(), [&controls](int check) { return controls.IsChecked(check); });
    };
    if (!compression && !tension) {
        Tell(kNoCapacity);
        return false;
    }
    // Each calculated capacity needs a criterion of its own. With both capacities on and only the
    // global factor ticked, the first half is false but the second is true, so the page refuses.
    // Ticks that belong to a capacity that is off do not count.
    if ((compression && !any({IDC_GLOBAL, IDC_PARTIAL, IDC_SHAFT, IDC_STRESS})) ||
        (tension && !any({IDC_SHAFT_T, IDC_STRESS_T}))) {
        Tell(kNoCriterion);
        return false;
    }
    return true;
}

// Going back needs valid criteria too. The answer is a page id, which CWizardPresenter looks up
// among its pages, so the step need not lead to the page just before; the presenter then calls
// UpdateData itself.
int CWorkingLoadPage::OnWizardBack() { return CheckCriteria() ? kMethodPage : kStay; }

// The presenter's Finish does not take the controls, so UpdateData is called here. The order
// matters: && stops at the first false, so DeleteResultsAsking is reached only when the criteria
// and the numbers have been accepted. If it answers false, the wizard does not finish.
bool CWorkingLoadPage::OnWizardFinish() { return CheckCriteria() && UpdateData() && DeleteResultsAsking(); }
