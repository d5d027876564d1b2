// The property panes' filling, their edit sequence and the pile panes' after-edit step.
#include "app/dialogs/core/PaneModifyProperties.h"

#include "app/dialogs/core/AnalysisOptionsPropGridUtils.h"
#include "app/dialogs/core/ConvergencePropGridUtils.h"
#include "app/dialogs/core/PileTitlesPropGridUtils.h"
#include "app/dialogs/core/PileUnitsPropGridUtils.h"
#include "app/dialogs/core/SettlementPropGridUtils.h"
#include "app/dialogs/core/ThermalPropGridUtils.h"
#include "app/document/ActivePileDoc.h"
#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"

// Runs a property pane as a cycle between its list and the model. Fill builds the list through a
// utilities object made by the pane's own CreateUtils. PropertyChanged then uses that same object
// to bring an edit back and hands over to OnPropertyEdited. The pile panes share one after-edit
// step and differ only in the hint given to their constructor and the utilities class they create.
// Each of those utilities objects works on the pane's own list, so Fill has to come before an edit
// can have an effect.
void CPaneModifyProperties::Fill()
{
    m_List.Clear();
    // Has to come before the two calls below: on the first Fill m_pUtils is null until CreateUtils
    // sets it.
    CreateUtils();
    m_pUtils->AddProperties();
    m_pUtils->SetValues();
}

void CPaneModifyProperties::PropertyChanged(int id)
{
    // Without utilities there is nothing to move the values, so the after-edit step is skipped too
    // and the document stays unmarked.
    if (!m_pUtils)
        return;
    m_pUtils->GetValues();
    m_pUtils->SetFields(id);
    OnPropertyEdited();
}

// By this point PropertyChanged has already moved the values. The hint is read at every edit, so a
// value written through the reference from GetUpdateHint counts from the next edit on.
void CPilePaneModifyProperties::OnPropertyEdited()
{
    if (CPileDoc* document = GetActivePileDoc())
        CommitModelChange(document, nullptr, m_lHint);
}

AnalysisOptionsPaneModifyProperties::AnalysisOptionsPaneModifyProperties()
    : CPilePaneModifyProperties(HINT_ANALYSIS_OPTIONS)
{
}

void AnalysisOptionsPaneModifyProperties::CreateUtils()
{
    SetUtils(std::make_unique<Tarko::AnalysisOptionsPropGridUtils>(GetList()));
}

// The thermal pane passes the same hint, so a receiver cannot tell from the hint alone which of
// the two panes was edited.
CConvergencePaneModifyProperties::CConvergencePaneModifyProperties()
    : CPilePaneModifyProperties(HINT_CONVERGENCE_THERMAL)
{
}

void CConvergencePaneModifyProperties::CreateUtils()
{
    SetUtils(std::make_unique<Tarko::CConvergencePropGridUtils>(GetList()));
}

CSettlementPaneModifyProperties::CSettlementPaneModifyProperties() : CPilePaneModifyProperties(HINT_SETTLEMENT_DATA) {}

void CSettlementPaneModifyProperties::CreateUtils()
{
    SetUtils(std::make_unique<Tarko::CSettlementPropGridUtils>(GetList()));
}

// The prompt is kept by reference and handed to each new utilities object, so it must outlive the
// pane.
CThermalPaneModifyProperties::CThermalPaneModifyProperties(IShellPrompt& prompt)
    : CPilePaneModifyProperties(HINT_CONVERGENCE_THERMAL), m_Prompt(prompt)
{
}

void CThermalPaneModifyProperties::CreateUtils()
{
    SetUtils(std::make_unique<Tarko::CThermalPropGridUtils>(GetList(), m_Prompt));
}

CUnitsPaneModifyProperties::CUnitsPaneModifyProperties() : CPilePaneModifyProperties(HINT_UNITS) {}

void CUnitsPaneModifyProperties::CreateUtils()
{
    SetUtils(std::make_unique<Tarko::CPileUnitsPropGridUtils>(GetList()));
}

CTitlesPaneModifyProperties::CTitlesPaneModifyProperties() : CPilePaneModifyProperties(HINT_TITLES) {}

void CTitlesPaneModifyProperties::CreateUtils()
{
    SetUtils(std::make_unique<Tarko::CPileTitlesPropGridUtils>(GetList()));
}
