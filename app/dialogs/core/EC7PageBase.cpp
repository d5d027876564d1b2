// The Eurocode 7 pages' shared members: their code object, exchange, factor groups and concrete items.
#include "app/dialogs/core/EC7PageBase.h"

#include "engine/design/CodeSettings.h"
#include "engine/design/EC7.h"
#include "engine/model/PileData.h"
#include "framework/NumFormat.h"
#include "framework/Unit.h"

#include <algorithm>
#include <array>

namespace {

// The sub-groups a design approach shows: their titles and the resistance sets they hold.
struct CFactorLayout
{
    // The CEC7 approach value that ShowFactors searches for.
    int m_nApproach;
    // How many entries of the two arrays below are in use; with one group, the second entries are
    // fillers that are not shown.
    int m_nGroups;
    std::array<const char*, 2> m_Titles;
    std::array<const char*, 2> m_Sets;
};
// The position of a set is also the criterion number passed to the code object: for DA1, group 0
// shows R1 with criterion 0 and group 1 shows R4 with criterion 1. Reordering the entries would
// put titles over the wrong factors.
constexpr std::array<CFactorLayout, 3> kFactorLayouts = {{
    {CEC7::DA1, 2, {"DA1 C1", "DA1 C2"}, {"R1", "R4"}},
    {CEC7::DA2, 1, {"DA2", ""}, {"R2", ""}},
    {CEC7::DA3, 1, {"DA3", ""}, {"R3", ""}},
}};

// A factor as the page shows it: two decimals.
std::string EC7FactorText(double factor)
{
    Tarko::Util::CNumFormat format;
    format.m_Kind = Tarko::Util::NumFormat::FIXED;
    format.m_iDecimalPlaces = 2;
    format.m_dZeroThreshold = 0.0;
    return Kelm::StringFrom(factor, format);
}

// The code's members as every Eurocode stores them.
const CEC7& EC7PageStoredForm()
{
    // Stands in when the model offers no Eurocode object; RefreshConcrete takes its stress member
    // to find the unit label.
    static const CEC7 kForm;
    return kForm;
}

} // namespace

CEC7PageBase::CEC7PageBase(int templateId, const char* caption, int helpContext, IShellPrompt& prompt,
                           const CSharedControls& controls, double modelFactor)
    : CCapacityDataPage(templateId, caption, helpContext, BUTTON_BACK | BUTTON_FINISH, prompt),
      m_dModelFactor(modelFactor),
      m_Ids(controls)
{
}

// The results question comes up only after the controls have been taken back without a refusal.
bool CEC7PageBase::OnWizardFinish() { return UpdateData() && DeleteResultsAsking(); }

// The pointer refers to the code object the model owns, so callers must not delete it, and they
// must allow for null. The model itself is used unchecked.
CEC7* CEC7PageBase::CodeOf(CPileData* model)
{
    return Varnek::CodeToEdit<CEC7>(model->m_AnalysisOptions.m_pDesignCode.get());
}

// Called at the start of loading. Units and model are kept before the code is looked up, because
// the refresh steps use m_pModel later even if no code was found. The model must outlive the
// page's use of it.
CEC7* CEC7PageBase::Store(CPileData* model, const Tarko::Data::CUnit* units)
{
    m_pUnits = units;
    m_pModel = model;
    return CodeOf(model);
}

// Needs the units kept by Store for the stress conversion. The model factor is not read here; the
// derived page handles it.
void CEC7PageBase::ReadShared(const CEC7& code)
{
    m_nDesignApproach = code.GetDesignApproach();
    m_nPileType = code.GetPileType();
    m_bLimitedByConcrete = code.IsCompressiveCapacityLimitedByPileMaterialStrength() ? 1 : 0;
    m_nCalculationType = code.GetCompressiveCalculationType();
    m_dLimitingStress = Units().Shown(code.GetUserDefinedCompressiveStrengthStorage());
}

// The counterpart of ReadShared: a setting added to one belongs in the other too, or it would be
// lost between loading and saving.
void CEC7PageBase::WriteShared(CEC7& code) const
{
    code.SetDesignApproach(static_cast<CEC7::DESIGN_APPROACH_TYPE>(m_nDesignApproach));
    code.SetPileType(static_cast<CEC7::PILE_TYPE>(m_nPileType));
    code.SetCompressiveCapacityLimitedByPileMaterialStrength(m_bLimitedByConcrete != 0);
    code.SetCompressiveCalculationType(m_nCalculationType);
    code.SetUserDefinedCompressiveStrength(
        Units().Stored(m_dLimitingStress, code.GetUserDefinedCompressiveStrengthStorage()));
}

void CEC7PageBase::ExchangeApproachAndPileType(CDialogExchange& exchange)
{
    // The button index is used directly as the CEC7 value, without a mapping. The buttons must
    // therefore have consecutive ids in the order of the enum, and the same goes for the pile
    // types.
    exchange.Radio(m_Ids.m_nFirstApproach, CEC7::NUM_COMBS, m_nDesignApproach);
    exchange.Radio(m_Ids.m_nFirstPileType, CEC7::NUM_PILE_TYPES, m_nPileType);
}

void CEC7PageBase::ExchangeConcrete(CDialogExchange& exchange)
{
    m_Ids.m_Concrete.Exchange(exchange, Units(), m_bLimitedByConcrete, m_nCalculationType, m_dLimitingStress);
}

bool CEC7PageBase::SelectApproach(int control) { return SelectRadio(control, m_Ids.m_nFirstApproach, CEC7::NUM_COMBS); }

bool CEC7PageBase::SelectPileType(int control)
{
    return SelectRadio(control, m_Ids.m_nFirstPileType, CEC7::NUM_PILE_TYPES);
}

// The stress box is left out: typing a stress changes neither the enabling nor the unit label.
bool CEC7PageBase::IsConcreteControl(int control) const
{
    return control == m_Ids.m_Concrete.m_nLimit || control == m_Ids.m_Concrete.m_nCalculation;
}

// Hides both sub-groups first and then shows those the approach uses, so going from DA1 to DA2
// leaves nothing of the second group behind. The code object must already be set to the same
// approach, since its factors are asked for by criterion alone.
void CEC7PageBase::ShowFactors(const CEC7& code, int approach)
{
    CControlStates& controls = Controls();
    for (int group = 0; group < 2; ++group) {
        controls.Show(m_Ids.m_nFirstGroup + group, false);
        for (int i = 0; i < kFactorsPerGroup; ++i) {
            controls.Show(m_Ids.m_nFirstFactorLabel + group * kFactorsPerGroup + i, false);
            controls.Show(m_Ids.m_nFirstFactor + group * kFactorsPerGroup + i, false);
        }
    }
    const auto layout = std::find_if(kFactorLayouts.begin(), kFactorLayouts.end(),
                                     [approach](const CFactorLayout& l) { return l.m_nApproach == approach; });
    // An approach without a layout leaves both groups hidden.
    if (layout == kFactorLayouts.end())
        return;
    // Without a model, the pile counts as not solid.
    const bool solid = m_pModel != nullptr && m_pModel->m_PileGeometry.GetSolid() != 0;
    for (int group = 0; group < layout->m_nGroups; ++group) {
        const std::string set = layout->m_Sets.at(static_cast<std::size_t>(group));
        const std::array<std::string, kFactorsPerGroup> labels = {
            "Shaft resistance factor for set " + set + " (Compression)", "Base resistance factor for set " + set,
            "Shaft resistance factor for set " + set + " (Tension)"};
        // The criterion of a design approach's combination is the sub-group's index.
        const std::array<double, kFactorsPerGroup> factors = {code.GetCriteriaShaftFactor(group, true, solid),
                                                              code.GetCriteriaBaseFactor(group, true, solid),
                                                              code.GetCriteriaShaftFactor(group, false, solid)};
        controls.Show(m_Ids.m_nFirstGroup + group, true);
        controls.SetLabel(m_Ids.m_nFirstGroup + group, layout->m_Titles.at(static_cast<std::size_t>(group)));
        for (int i = 0; i < kFactorsPerGroup; ++i) {
            // Labels and factors are numbered straight through both groups: with three per group,
            // the tension factor of the second group is 1 * 3 + 2 = 5, the last of six.
            const int index = group * kFactorsPerGroup + i;
            controls.Show(m_Ids.m_nFirstFactorLabel + index, true);
            controls.SetLabel(m_Ids.m_nFirstFactorLabel + index, labels.at(static_cast<std::size_t>(i)));
            controls.Show(m_Ids.m_nFirstFactor + index, true);
            controls.SetLabel(m_Ids.m_nFirstFactor + index, EC7FactorText(factors.at(static_cast<std::size_t>(i))));
        }
    }
}

void CEC7PageBase::RefreshConcrete()
{
    // Labelled in the set the stress is shown and read in, in the unit of the model's code's member
    // (any Eurocode's, for a model of another code).
    const CEC7* code = m_pModel != nullptr ? CodeOf(m_pModel) : nullptr;
    // A reference, not a copy: it points into the model's code or the static form, and both
    // outlast this call.
    const Tarko::Storage<double>& stress =
        (code != nullptr ? *code : EC7PageStoredForm()).GetUserDefinedCompressiveStrengthStorage();
    m_Ids.m_Concrete.Refresh(Controls(), UnitLabel(stress));
}
