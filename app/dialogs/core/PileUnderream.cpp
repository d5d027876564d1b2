// The under-ream page: its three values, their ranges and the results question at Finish.
#include "app/dialogs/core/PileUnderream.h"

#include "app/dialogs/core/PileGeometrySheet.h"
#include "app/document/PileDoc.h"

CPileUnderream::CPileUnderream(CPileGeometry& sheet) : CPileGeometryPage(sheet, kTemplateId, "Under-ream", kHelpContext)
{
}

void CPileUnderream::ReadModel()
{
    const PileGeometry& pile = m_Sheet.GetDocument().m_PileData.m_PileGeometry;
    const Tarko::Data::CUnit& units = m_Sheet.Units();
    m_Sheet.m_dUnderDia = units.Shown(pile.GetUnderDia(), Tarko::DIMENSION_LENGTH);
    m_Sheet.m_dUnderHeight = units.Shown(pile.GetUnderHeight(), Tarko::DIMENSION_LENGTH);
    m_Sheet.m_dUnderNoSF = units.Shown(pile.GetUnderNoSF(), Tarko::DIMENSION_LENGTH);
}

void CPileUnderream::OnInitDialog()
{
    ReadModel();
    const std::string unit = m_Sheet.GetDocument().m_Units.Label(Tarko::DIMENSION_LENGTH, true, false);
    for (const int label : {IDC_DIAMETER_UNIT, IDC_HEIGHT_UNIT, IDC_NO_FRICTION_UNIT})
        Controls().SetLabel(label, unit);
    ShowValues();
    Refresh();
}

void CPileUnderream::OnActivate()
{
    SetButtons(BUTTON_BACK | BUTTON_FINISH);
    Refresh();
}

void CPileUnderream::Refresh()
{
    const bool enabled = m_Sheet.m_nSolid == CPileGeometry::KIND_SOLID && m_Sheet.m_nUnderream != 0;
    for (const int edit : {IDC_DIAMETER, IDC_HEIGHT, IDC_NO_FRICTION})
        Controls().Enable(edit, enabled);
}

void CPileUnderream::DoDataExchange(CDialogExchange& exchange)
{
    constexpr int kFloat = CDialogExchange::kFloatDigits;
    exchange.Number(IDC_DIAMETER, m_Sheet.m_dUnderDia, kFloat);
    exchange.Range(IDC_DIAMETER, m_Sheet.m_dUnderDia, kMinSize, kMaxSize, true);
    exchange.Number(IDC_HEIGHT, m_Sheet.m_dUnderHeight, kFloat);
    exchange.Range(IDC_HEIGHT, m_Sheet.m_dUnderHeight, kMinSize, kMaxSize, true);
    exchange.Number(IDC_NO_FRICTION, m_Sheet.m_dUnderNoSF, kFloat);
    exchange.Range(IDC_NO_FRICTION, m_Sheet.m_dUnderNoSF, 0.0, kMaxSize, true);
}

bool CPileUnderream::OnWizardFinish()
{
    if (!CPileGeometryPage::OnWizardFinish())
        return false;
    if (!DeleteResults(&m_Sheet.GetDocument(), true)) {
        ReadModel();
        ShowValues();
        return false;
    }
    return true;
}
