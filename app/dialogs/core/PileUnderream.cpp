// The under-ream page: its three values, their ranges and the results question at Finish.
#include "app/dialogs/core/PileUnderream.h"

#include "app/dialogs/core/PileGeometrySheet.h"
#include "app/document/PileDoc.h"
#include "engine/model/InputRanges.h"
#include "engine/model/RefusalText.h"

// Edits the under-ream's three dimensions as working values kept in the sheet, in shown units.
// Opening the page fills them from the model and labels each with the unit of its stored member;
// the data exchange then ties them to the edit controls with their names and ranges. Finish lets
// the base page finish first and asks about the results after that. Whether the edits are enabled
// follows the sheet's own choices, not the model's.
CPileUnderream::CPileUnderream(CPileGeometry& sheet) : CPileGeometryPage(sheet, kTemplateId, "Under-ream", kHelpContext)
{
}

void CPileUnderream::ReadModel()
{
    const PileGeometry& pile = m_Sheet.GetDocument().m_PileData.m_PileGeometry;
    const Tarko::Data::CUnit& units = m_Sheet.Units();
    m_Sheet.m_dUnderDia = units.Shown(pile.GetUnderDiaStorage());
    m_Sheet.m_dUnderHeight = units.Shown(pile.GetUnderHeightStorage());
    m_Sheet.m_dUnderNoSF = units.Shown(pile.GetUnderNoSFStorage());
}

void CPileUnderream::OnInitDialog()
{
    ReadModel();
    const PileGeometry& pile = m_Sheet.GetDocument().m_PileData.m_PileGeometry;
    const Tarko::Data::CUnit& units = m_Sheet.Units();
    Controls().SetLabel(IDC_DIAMETER_UNIT, units.Label(pile.GetUnderDiaStorage(), true, false));
    Controls().SetLabel(IDC_HEIGHT_UNIT, units.Label(pile.GetUnderHeightStorage(), true, false));
    Controls().SetLabel(IDC_NO_FRICTION_UNIT, units.Label(pile.GetUnderNoSFStorage(), true, false));
    // ShowValues comes after ReadModel, so the controls start from the model's values and not from
    // what the sheet held before.
    ShowValues();
    Refresh();
}

void CPileUnderream::OnActivate()
{
    SetButtons(BUTTON_BACK | BUTTON_FINISH);
    // Repeated at every activation, since the sheet's choices may differ from those at
    // OnInitDialog.
    Refresh();
}

void CPileUnderream::Refresh()
{
    // Both conditions are needed: a solid pile with m_nUnderream 0 leaves all three edits
    // disabled.
    const bool enabled = m_Sheet.m_nSolid == CPileGeometry::KIND_SOLID && m_Sheet.m_nUnderream != 0;
    for (const int edit : {IDC_DIAMETER, IDC_HEIGHT, IDC_NO_FRICTION})
        Controls().Enable(edit, enabled);
}

void CPileUnderream::DoDataExchange(CDialogExchange& exchange)
{
    constexpr int kFloat = CDialogExchange::kFloatDigits;
    const Tarko::Data::CUnit& units = m_Sheet.Units();
    // One label names all three fields, so kUnderreamSize and kUnderreamNoFriction have to share a
    // dimension.
    const std::string unit = units.Label(Varnek::InputRanges::kUnderreamSize.m_Dimension, true, false);
    exchange.Number(IDC_DIAMETER, m_Sheet.m_dUnderDia, Varnek::InputRanges::FieldName("Base diameter (D)", unit),
                    kFloat);
    exchange.Range(IDC_DIAMETER, m_Sheet.m_dUnderDia, Varnek::InputRanges::kUnderreamSize, units, true);
    exchange.Number(IDC_HEIGHT, m_Sheet.m_dUnderHeight, Varnek::InputRanges::FieldName("Height (H)", unit), kFloat);
    exchange.Range(IDC_HEIGHT, m_Sheet.m_dUnderHeight, Varnek::InputRanges::kUnderreamSize, units, true);
    exchange.Number(IDC_NO_FRICTION, m_Sheet.m_dUnderNoSF,
                    Varnek::InputRanges::FieldName(
                        "Height above top of under-ream where skin friction is not calculated (L)", unit),
                    kFloat);
    exchange.Range(IDC_NO_FRICTION, m_Sheet.m_dUnderNoSF, Varnek::InputRanges::kUnderreamNoFriction, units, true);
}

bool CPileUnderream::OnWizardFinish()
{
    // A refusal here returns before DeleteResults, so values that were not accepted cannot cost
    // the user the results.
    if (!CPileGeometryPage::OnWizardFinish())
        return false;
    if (!DeleteResults(&m_Sheet.GetDocument(), true)) {
        // Overwrites the sheet's three values with the model's, dropping what was typed; false
        // then keeps the wizard open.
        ReadModel();
        ShowValues();
        return false;
    }
    return true;
}
