// The Eurocode 7 page: the CEC7 code object's settings, the procedure's model factor and the factors of the design approach.
#include "app/dialogs/core/EC7Page.h"

#include "engine/design/EC7.h"
#include "engine/model/InputRanges.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"

#include <string>

namespace {

// The soil profiles of the model's current stage; 0 when the stage is not one of the model's.
int CurrentStageProfiles(const CPileData& model)
{
    const CStageData* stage = Varnek::FindStage(model, model.m_iCurrentStage);
    return stage == nullptr ? 0 : static_cast<int>(stage->m_SoilProfiles.size());
}

} // namespace

CEC7Page::CEC7Page(IShellPrompt& prompt) : CEC7PageBase(kTemplateId, "Eurocode 7", kHelpContext, prompt, kControls, 1.0)
{
}

// Store keeps the units and the model even when there is no code object to edit; the page's own
// members then keep the values they had.
void CEC7Page::LoadData(CPileData* model, const Tarko::Data::CUnit* units)
{
    CEC7* code = Store(model, units);
    if (code == nullptr)
        return;
    code->SetUnit(units);
    ReadShared(*code);
    m_nProcedure = code->IsModelPileProcedure() ? MODEL_PILE : ALTERNATIVE_METHOD;
    m_dModelFactor = code->GetModelFactor();
    m_nNumProfiles = CurrentStageProfiles(*model);
    m_bLoadTransfer = code->GetLoadTransfer() ? 1 : 0;
}

void CEC7Page::SaveData(CPileData* model)
{
    CEC7* code = CodeOf(model);
    if (code == nullptr)
        return;
    WriteShared(*code);
    code->SetModelPileProcedure(m_nProcedure == MODEL_PILE);
    code->SetModelFactor(m_dModelFactor);
    code->SetLoadTransfer(m_bLoadTransfer != 0);
    code->SetUnit(m_pUnits);
}

void CEC7Page::DoDataExchange(CDialogExchange& exchange)
{
    ExchangeApproachAndPileType(exchange);
    exchange.Radio(IDC_MODEL_PILE, 2, m_nProcedure);
    exchange.Number(IDC_MODEL_FACTOR, m_dModelFactor, "Model factor");
    exchange.Range(IDC_MODEL_FACTOR, m_dModelFactor, Varnek::InputRanges::kMinEurocodeModelFactor,
                   Varnek::InputRanges::kMaxEurocodeModelFactor, true);
    // Written on loading and not read back, so the count cannot refuse an exchange.
    if (!exchange.IsSaving())
        Controls().SetLabel(IDC_NUM_PROFILES, std::to_string(m_nNumProfiles));
    exchange.Check(IDC_LOAD_TRANSFER, m_bLoadTransfer);
    ExchangeConcrete(exchange);
}

void CEC7Page::Refresh()
{
    CControlStates& controls = Controls();
    const bool alternative = controls.IsChecked(IDC_ALTERNATIVE);
    controls.Enable(IDC_MODEL_FACTOR, alternative);
    controls.Enable(IDC_LOAD_TRANSFER, !alternative);
    if (!alternative)
        controls.SetLabel(IDC_MODEL_FACTOR, kModelPileFactor);
    // The result is not used. Approach and pile type come first in the exchange, so a refused
    // model factor does not keep the factor groups from following the radio buttons.
    UpdateData();

    // A temporary code object supplies the factors for the choices on the page. The model's own
    // code stays as it is until SaveData.
    CEC7 code;
    code.SetDesignApproach(static_cast<CEC7::DESIGN_APPROACH_TYPE>(m_nDesignApproach));
    code.SetPileType(static_cast<CEC7::PILE_TYPE>(m_nPileType));
    ShowFactors(code, m_nDesignApproach);
    RefreshConcrete();
}

void CEC7Page::OnControlChanged(int control)
{
    // The tests stop at the first that claims the control. Typing in the model factor box matches
    // none of them and so causes no refresh.
    if (SelectApproach(control) || SelectPileType(control) || SelectRadio(control, IDC_MODEL_PILE, 2) ||
        control == IDC_LOAD_TRANSFER || IsConcreteControl(control))
        Refresh();
}
