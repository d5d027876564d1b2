// The IS 2911 page: the code object's IS 2911 settings, their ranges and enabling.
#include "app/dialogs/core/IS_2911_Page.h"

#include "engine/design/CodeSettings.h"
#include "engine/design/IS_2911.h"
#include "engine/model/InputRanges.h"
#include "engine/model/PileData.h"
#include "engine/model/RefusalText.h"

namespace {

// The code's members as every CIS_2911 stores them: the dimensions the page's labels name.
const CIS_2911& IS2911PageStoredForm()
{
    // Built on first use and then kept. Labels take their dimensions from this object because the
    // model's own code may be of another class, or absent, while the page is shown.
    static const CIS_2911 kForm;
    return kForm;
}

} // namespace

CIS_2911_Page::CIS_2911_Page(IShellPrompt& prompt)
    : CCapacityDataPage(kTemplateId, "IS 2911", 0, BUTTON_BACK | BUTTON_FINISH, prompt)
{
}

CIS_2911* CIS_2911_Page::CodeOf(CPileData* model)
{
    return Varnek::CodeToEdit<CIS_2911>(model->m_AnalysisOptions.m_pDesignCode.get());
}

// Lets one set of conversion and label calls serve both kinds of critical depth, so that a count
// of diameters is not treated as a length.
Tarko::Dimension CIS_2911_Page::CriticalDepthDimension(int kind)
{
    return kind == ABSOLUTE_VALUE ? Tarko::DIMENSION_LENGTH : Tarko::DIMENSION_NONE;
}

void CIS_2911_Page::LoadData(CPileData* model, const Tarko::Data::CUnit* units)
{
    // Kept before the class test, because the labels and ranges need the display units even when
    // the model holds another code and nothing is loaded.
    m_pUnits = units;
    CIS_2911* code = CodeOf(model);
    if (code == nullptr)
        return;
    code->SetUnit(units);
    m_nPileType = code->GetPileType();
    m_nDesignProcedure = code->GetDesApproach();
    m_dGlobalComp = code->GetGlobalComp();
    m_dGlobalTension = code->GetGlobalTension();
    m_bUsePartialFactors = code->GetUsePartialFactors() ? 1 : 0;
    m_dPartialShaft = code->GetPartialShaft();
    m_dPartialBase = code->GetPartialBase();
    m_dTensionReductionFactor = code->GetTensionReductionFactor();
    // Has to be set before the depth, whose conversion depends on it: an absolute depth is
    // converted from metres to the shown length unit, while 20 diameters stay 20.
    m_nCriticalDepthKind = code->GetUseNumDiainCriticalDepth() ? NUMBER_OF_DIAMETERS : ABSOLUTE_VALUE;
    m_dCriticalDepth = Units().Shown(code->GetCriticalDepth(), CriticalDepthDimension(m_nCriticalDepthKind));
    m_bMaterialFactors = code->AreMaterialFactorsEnabled() ? 1 : 0;
    m_bNGamma = code->IsNGammaConsideredForEndBearing() ? 1 : 0;
    m_bOverburdenLimited = code->IsEffectiveOverburdenLimitedtoCriticalDepth() ? 1 : 0;
    m_bExcessWeight = code->IsExcessPileWeightConsidered() ? 1 : 0;
    // The storage object brings its dimension with its value, so no dimension is passed here,
    // unlike for the critical depth.
    m_dPileDensity = Units().Shown(code->GetPileDensityStorage());
    m_bLimitedByConcrete = code->IsCompressiveCapacityLimitedByPileMaterialStrength() ? 1 : 0;
    m_nCalculationType = code->GetCompressiveCalculationType();
    m_dLimitingStress = Units().Shown(code->GetUserDefinedCompressiveStrengthStorage());
}

void CIS_2911_Page::SaveData(CPileData* model)
{
    CIS_2911* code = CodeOf(model);
    if (code == nullptr)
        return;
    // The cast relies on the radios standing in the enum's order: the index of the checked radio
    // is the enum value.
    code->SetPileType(static_cast<CIS_2911::PILE_TYPE>(m_nPileType));
    code->SetDesApproach(static_cast<CIS_2911::DESIGN_APPROACH_TYPE>(m_nDesignProcedure));
    code->SetGlobalComp(m_dGlobalComp);
    code->SetGlobalTension(m_dGlobalTension);
    code->SetUsePartialFactors(m_bUsePartialFactors != 0);
    code->SetPartialShaft(m_dPartialShaft);
    code->SetPartialBase(m_dPartialBase);
    code->SetTensionReductionFactor(m_dTensionReductionFactor);
    code->SetUseNumDiainCriticalDepth(m_nCriticalDepthKind == NUMBER_OF_DIAMETERS);
    // Reverses the conversion in LoadData with the same kind that was just written as a flag. The
    // two must agree, or a depth in metres would later be taken for a number of diameters.
    code->SetCriticalDepth(Units().Stored(m_dCriticalDepth, CriticalDepthDimension(m_nCriticalDepthKind)));
    code->EnableMaterialFactors(m_bMaterialFactors != 0);
    code->SetNGammaConsideredForEndBearing(m_bNGamma != 0);
    code->SetLimitEffectiveOverburdenToCriticalDepth(m_bOverburdenLimited != 0);
    code->SetExcessPileWeightConsidered(m_bExcessWeight != 0);
    // The density the code holds at this moment is passed to supply the dimension for converting
    // the shown number back.
    code->SetPileDensity(Units().Stored(m_dPileDensity, code->GetPileDensityStorage()));
    code->SetCompressiveCapacityLimitedByPileMaterialStrength(m_bLimitedByConcrete != 0);
    code->SetCompressiveCalculationType(m_nCalculationType);
    code->SetUserDefinedCompressiveStrength(
        Units().Stored(m_dLimitingStress, code->GetUserDefinedCompressiveStrengthStorage()));
    code->SetUnit(m_pUnits);
}

void CIS_2911_Page::DoDataExchange(CDialogExchange& exchange)
{
    namespace Ranges = Varnek::InputRanges;
    const Tarko::Data::CUnit& units = Units();
    exchange.Radio(IDC_DRIVEN_CAST_INSITU, CIS_2911::NUM_PILE_TYPES, m_nPileType);
    exchange.Radio(IDC_STATIC_FORMULA, CIS_2911::NUM_DES_APPROACHES, m_nDesignProcedure);
    exchange.Number(IDC_GLOBAL_COMP, m_dGlobalComp, "Global factor of safety (Compression)");
    exchange.Range(IDC_GLOBAL_COMP, m_dGlobalComp, Ranges::kIS2911SafetyFactor, units, true);
    exchange.Number(IDC_GLOBAL_TENS, m_dGlobalTension, "Global factor of safety (Tension)");
    exchange.Range(IDC_GLOBAL_TENS, m_dGlobalTension, Ranges::kIS2911SafetyFactor, units, true);
    exchange.Check(IDC_PARTIAL, m_bUsePartialFactors);
    // The partial factors are checked whether or not they are used.
    exchange.Number(IDC_PARTIAL_SHAFT, m_dPartialShaft, "Partial factor of safety on shaft");
    exchange.Range(IDC_PARTIAL_SHAFT, m_dPartialShaft, Ranges::kIS2911SafetyFactor, units, true);
    exchange.Number(IDC_PARTIAL_BASE, m_dPartialBase, "Partial factor of safety on base");
    exchange.Range(IDC_PARTIAL_BASE, m_dPartialBase, Ranges::kIS2911SafetyFactor, units, true);
    exchange.Number(IDC_TENSION_REDUCTION, m_dTensionReductionFactor, "Tension reduction factor");
    exchange.Range(IDC_TENSION_REDUCTION, m_dTensionReductionFactor, Ranges::kIS2911TensionReduction, units, true);
    // The kind is exchanged before the depth because the dimension, the field name and the range
    // below all follow from the radio just read.
    exchange.Radio(IDC_NUM_DIAMETERS, 2, m_nCriticalDepthKind);
    // A number of diameters, or a depth in the shown length unit.
    Ranges::CValueRange criticalDepth = Ranges::kIS2911CriticalDepth;
    // Changes a local copy, so the shared range constant keeps its own dimension. The limits are
    // the same numbers for both kinds and only their dimension differs.
    criticalDepth.m_Dimension = CriticalDepthDimension(m_nCriticalDepthKind);
    // The name is built from the same captions that Refresh puts beside the edit, so a message
    // about this field uses the words on the page.
    exchange.Number(
        IDC_CRITICAL_DEPTH, m_dCriticalDepth,
        Ranges::FieldName(m_nCriticalDepthKind == NUMBER_OF_DIAMETERS ? kDiametersCaption : kAbsoluteCaption,
                          UnitLabel(criticalDepth.m_Dimension)));
    exchange.Range(IDC_CRITICAL_DEPTH, m_dCriticalDepth, criticalDepth, units, true);
    exchange.Check(IDC_MATERIAL_FACTORS, m_bMaterialFactors);
    exchange.Check(IDC_NGAMMA, m_bNGamma);
    exchange.Check(IDC_OVERBURDEN, m_bOverburdenLimited);
    exchange.Check(IDC_EXCESS_WEIGHT, m_bExcessWeight);
    exchange.Number(IDC_DENSITY, m_dPileDensity,
                    Ranges::FieldName("Density of pile", UnitLabel(IS2911PageStoredForm().GetPileDensityStorage())));
    kConcrete.Exchange(exchange, units, m_bLimitedByConcrete, m_nCalculationType, m_dLimitingStress);
}

void CIS_2911_Page::Refresh()
{
    CControlStates& controls = Controls();
    // Counts through the ids, so the three design-procedure radios must stay consecutive. They are
    // still exchanged while hidden, which lets a loaded procedure return to the code unchanged on
    // saving.
    for (int radio = IDC_STATIC_FORMULA; radio <= IDC_SPT_BASED; ++radio) {
        controls.Show(radio, false);
        controls.Enable(radio, false);
    }
    // Taken from the box and not from m_bUsePartialFactors: this Refresh makes no exchange, so the
    // member may still hold the earlier state.
    const bool partial = controls.IsChecked(IDC_PARTIAL);
    controls.Enable(IDC_PARTIAL_SHAFT, partial);
    controls.Enable(IDC_PARTIAL_BASE, partial);
    // Only the caption and the unit follow the radio. After a switch to the absolute value, a 20
    // entered as diameters reads as a depth of 20 in the shown length unit.
    const bool diameters = controls.IsChecked(IDC_NUM_DIAMETERS);
    controls.SetLabel(IDC_DEPTH_CAPTION, diameters ? kDiametersCaption : kAbsoluteCaption);
    controls.SetLabel(IDC_DEPTH_UNIT, diameters ? "" : UnitLabel(Tarko::DIMENSION_LENGTH));
    controls.Enable(IDC_DENSITY, controls.IsChecked(IDC_EXCESS_WEIGHT));
    controls.SetLabel(IDC_DENSITY_UNIT, UnitLabel(IS2911PageStoredForm().GetPileDensityStorage()));
    kConcrete.Refresh(controls, UnitLabel(IS2911PageStoredForm().GetUserDefinedCompressiveStrengthStorage()));
}

void CIS_2911_Page::OnControlChanged(int control)
{
    // The pile type refreshes nothing; its radios only keep one of them checked.
    if (SelectRadio(control, IDC_DRIVEN_CAST_INSITU, CIS_2911::NUM_PILE_TYPES))
        return;
    // SelectRadio moves the check mark as well as reporting a match, so these calls are needed for
    // more than their result. IDC_ABSOLUTE is covered by the second call, whose group of two
    // starts at IDC_NUM_DIAMETERS.
    const bool refreshes = SelectRadio(control, IDC_STATIC_FORMULA, CIS_2911::NUM_DES_APPROACHES) ||
                           SelectRadio(control, IDC_NUM_DIAMETERS, 2) || control == IDC_PARTIAL ||
                           control == IDC_MATERIAL_FACTORS || control == IDC_EXCESS_WEIGHT ||
                           control == IDC_OVERBURDEN || control == kConcrete.m_nLimit ||
                           control == kConcrete.m_nCalculation;
    if (refreshes)
        Refresh();
}

// The order matters: a refused field ends the call before the user is asked about deleting
// results.
bool CIS_2911_Page::OnWizardFinish() { return UpdateData() && DeleteResultsAsking(); }
