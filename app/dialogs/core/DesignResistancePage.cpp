// The design-resistance page: the engine's design-resistance options, their ranges, enabling and options check.
#include "app/dialogs/core/DesignResistancePage.h"

#include "engine/model/InputRanges.h"
#include "engine/model/PileData.h"

#include <array>
#include <utility>

namespace {

// The model factors have a lower limit of their own but share the upper limit of the resistance
// factors.
constexpr double kMinFactor = Varnek::InputRanges::kMinMethodFactor;
constexpr double kMinModelFactor = Varnek::InputRanges::kMinMethodModelFactor;
constexpr double kMaxFactor = Varnek::InputRanges::kMaxMethodFactor;

// The options' members as every model stores them: the dimension the limiting stress is shown in.
const AnalysisOptions& DesignResistanceStoredForm()
{
    // Built on the first call and shared by later ones. Refresh takes the stress member from it to
    // find the unit label, not to read an option the user has set.
    static const AnalysisOptions kForm;
    return kForm;
}

} // namespace

CDesignResistancePage::CDesignResistancePage(IShellPrompt& prompt)
    : CCapacityDataPage(kTemplateId, "Design Resistance", kHelpContext, BUTTON_BACK | BUTTON_FINISH, prompt)
{
}

// The unit set is kept first, ahead of the stress conversion through Units(). The model is used
// unchecked, so it must not be null.
void CDesignResistancePage::LoadData(CPileData* model, const Tarko::Data::CUnit* units)
{
    m_pUnits = units;
    const AnalysisOptions& options = model->m_AnalysisOptions;
    m_bCalcComp = options.IsDRCalcComp() ? 1 : 0;
    m_bPartialFactors = options.IsDRPartialFactors() ? 1 : 0;
    m_dShaftResFactor = options.GetShaftResfact_DR();
    m_dBaseResFactor = options.GetBaseResfact_DR();
    m_bGlobalFactors = options.IsDRGlobalFactors() ? 1 : 0;
    m_dTotalFactor = options.GetTotalFactor_DR();
    m_dModelComp = options.GetModelComp();
    m_bCalcTens = options.IsDRCalcTens() ? 1 : 0;
    m_dShaftFactor_T = options.GetShaft_T_DR();
    m_dModelTens = options.GetModelTens();
    m_bLimitedByConcrete = options.IsCompressiveCapacityLimitedByPileMaterialStrength() ? 1 : 0;
    m_nCalculationType = options.GetCompressiveCalculationType();
    // The stress is the one value converted here: Shown turns the stored value into the display
    // unit and Stored in SaveData turns it back, so the two calls must stay a pair.
    m_dLimitingStress = Units().Shown(options.GetUserDefinedCompressiveStrengthStorage());
}

void CDesignResistancePage::SaveData(CPileData* model)
{
    AnalysisOptions& options = model->m_AnalysisOptions;
    options.SetDRCalcComp(m_bCalcComp != 0);
    options.SetDRPartialFactors(m_bPartialFactors != 0);
    options.SetShaftResfact(static_cast<float>(m_dShaftResFactor));
    options.SetBaseResfact(static_cast<float>(m_dBaseResFactor));
    options.SetDRGlobalFactors(m_bGlobalFactors != 0);
    options.SetTotalFactor_DR(m_dTotalFactor);
    options.SetModelComp(m_dModelComp);
    options.SetDRCalcTens(m_bCalcTens != 0);
    options.SetShaft_T_DR(m_dShaftFactor_T);
    options.SetModelTens(m_dModelTens);
    options.SetCompressiveCapacityLimitedByPileMaterialStrength(m_bLimitedByConcrete != 0);
    options.SetCompressiveCalculationType(m_nCalculationType);
    options.SetUserDefinedCompressiveStrength(
        Units().Stored(m_dLimitingStress, options.GetUserDefinedCompressiveStrengthStorage()));
}

// The four switches are exchanged before any number because the ranges below depend on them. On
// saving, a range must follow the switch as it stands in the control now, not the state the member
// had before.
void CDesignResistancePage::DoDataExchange(CDialogExchange& exchange)
{
    exchange.Check(IDC_CALC_COMP, m_bCalcComp);
    exchange.Check(IDC_PARTIAL, m_bPartialFactors);
    exchange.Check(IDC_GLOBAL, m_bGlobalFactors);
    exchange.Check(IDC_CALC_TENS, m_bCalcTens);

    const bool compression = m_bCalcComp != 0;
    const bool tension = m_bCalcTens != 0;
    // The shaft and base factors are floats in the model.
    constexpr int kFloat = CDialogExchange::kFloatDigits;
    // A factor of 1.3 kept as a float reads back as about 1.29999995. Seven significant figures
    // show that as 1.3, where ten would show 1.299999952.
    exchange.Number(IDC_SHAFT_FACTOR, m_dShaftResFactor, "Shaft resistance factor", kFloat);
    // With compression or partial factors off, an out-of-range number passes. A text that is no
    // number is still refused, because Decide leaves the refusal made by Number standing when the
    // range does not apply.
    exchange.Range(IDC_SHAFT_FACTOR, m_dShaftResFactor, kMinFactor, kMaxFactor, compression && m_bPartialFactors);
    exchange.Number(IDC_BASE_FACTOR, m_dBaseResFactor, "Base resistance factor", kFloat);
    exchange.Range(IDC_BASE_FACTOR, m_dBaseResFactor, kMinFactor, kMaxFactor, compression && m_bPartialFactors);
    exchange.Number(IDC_TOTAL_FACTOR, m_dTotalFactor, "Total resistance factor");
    exchange.Range(IDC_TOTAL_FACTOR, m_dTotalFactor, kMinFactor, kMaxFactor, compression && m_bGlobalFactors);
    exchange.Number(IDC_MODEL_COMP, m_dModelComp, "Model factor (Compression)");
    exchange.Range(IDC_MODEL_COMP, m_dModelComp, kMinModelFactor, kMaxFactor, compression);
    exchange.Number(IDC_SHAFT_FACTOR_T, m_dShaftFactor_T, "Shaft resistance factor (Tension)");
    exchange.Range(IDC_SHAFT_FACTOR_T, m_dShaftFactor_T, kMinFactor, kMaxFactor, tension);
    exchange.Number(IDC_MODEL_TENS, m_dModelTens, "Model factor (Tension)");
    exchange.Range(IDC_MODEL_TENS, m_dModelTens, kMinModelFactor, kMaxFactor, tension);
    kConcrete.Exchange(exchange, Units(), m_bLimitedByConcrete, m_nCalculationType, m_dLimitingStress);
}

// Works from the switch members, so a caller must bring them up to date with the check boxes
// first, as OnControlChanged does.
void CDesignResistancePage::Refresh()
{
    CControlStates& controls = Controls();
    const bool compression = m_bCalcComp != 0;
    const bool tension = m_bCalcTens != 0;
    // These conditions repeat the ones given to Range in DoDataExchange. Change both together, or
    // a disabled box could be range-checked and hold up the page with a value the user cannot
    // edit.
    controls.Enable(IDC_SHAFT_FACTOR, compression && m_bPartialFactors);
    controls.Enable(IDC_BASE_FACTOR, compression && m_bPartialFactors);
    controls.Enable(IDC_TOTAL_FACTOR, compression && m_bGlobalFactors);
    controls.Enable(IDC_MODEL_COMP, compression);
    controls.Enable(IDC_SHAFT_FACTOR_T, tension);
    controls.Enable(IDC_MODEL_TENS, tension);
    // The factor options stay open with compression off, so that they can be set before it is on.
    controls.Enable(IDC_PARTIAL, true);
    controls.Enable(IDC_GLOBAL, true);
    kConcrete.Refresh(controls, UnitLabel(DesignResistanceStoredForm().GetUserDefinedCompressiveStrengthStorage()));
}

// Takes over just the switch that was clicked and then redoes the enabling. The number boxes are
// not read here, so a half-typed factor brings up no refusal while the user is still setting
// switches.
void CDesignResistancePage::OnControlChanged(int control)
{
    const std::array<std::pair<int, int*>, 4> switches = {{{IDC_CALC_COMP, &m_bCalcComp},
                                                           {IDC_CALC_TENS, &m_bCalcTens},
                                                           {IDC_PARTIAL, &m_bPartialFactors},
                                                           {IDC_GLOBAL, &m_bGlobalFactors}}};
    for (const auto& [check, member] : switches) {
        if (check == control) {
            *member = Controls().IsChecked(check) ? 1 : 0;
            Refresh();
            return;
        }
    }
    // No member is updated for the concrete items, since their enabling is worked out from the
    // controls themselves. Their members follow at the next saving exchange.
    if (control == kConcrete.m_nLimit || control == kConcrete.m_nCalculation)
        Refresh();
}

// Reads the check boxes rather than the members, so the answer does not depend on an exchange
// having run. The missing capacity is reported before the missing kind of factor, and one message
// is shown at a time.
bool CDesignResistancePage::CheckOptions() const
{
    const CControlStates& controls = Controls();
    const bool compression = controls.IsChecked(IDC_CALC_COMP);
    if (!compression && !controls.IsChecked(IDC_CALC_TENS)) {
        Tell(kNoCapacity);
        return false;
    }
    // Partial and global factors may both be checked; one is enough. With tension alone, neither
    // is needed: compression off and tension on passes here even if both are clear.
    if (compression && !controls.IsChecked(IDC_PARTIAL) && !controls.IsChecked(IDC_GLOBAL)) {
        Tell(kNoOption);
        return false;
    }
    return true;
}

// Going back needs the options check alone; this step neither reads the number boxes nor asks
// about the results.
int CDesignResistancePage::OnWizardBack() { return CheckOptions() ? kMethodPage : kStay; }

// The order matters: each step runs only if the one before succeeded, so the user is not asked
// about deleting results while an option is missing or a number is refused.
bool CDesignResistancePage::OnWizardFinish() { return CheckOptions() && UpdateData() && DeleteResultsAsking(); }
