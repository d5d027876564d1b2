// The model commands' actions on the main frame, the soil-displacement drop-down, Alt+B and Batch testing.
#include "app/shell/wx/ModelCommands.h"

#include "app/shell/core/BatchTest.h"
#include "app/shell/core/CommandStates.h"
#include "app/dialogs/wx/CapacityDataPages.h"
#include "app/dialogs/wx/PileGeometryPages.h"
#include "app/shell/core/PileDimGridTables.h"
#include "app/tables/wx/TableDlg.h"
#include "app/document/PileDoc.h"
#include "app/dialogs/wx/PageSetupDialog.h"
#include "app/regression/wx/GeoTestDlg.h"
#include "app/shell/wx/MainFrame.h"
#include "app/shell/wx/PileDocTemplates.h"
#include "app/ui/WindowServices.h"

#include <wx/menu.h>
#include <wx/ribbon/buttonbar.h>

#include <memory>
#include <sstream>

namespace {

// The page set-up dialog chooses the report's sections first; on OK the open report is brought
// forward and rebuilt (a report window that is no rich-text view yet only brought forward) or the
// report opened; Cancel ends there.
void OpenReport(CMainFrame& frame, CPileDoc& pile, wxDocument& document, int templateNumber)
{
    CPageSetupDialog dialog(&frame, pile);
    if (frame.RunModalDialog(dialog) != wxID_OK)
        return;
    wxView* open = Tarko::GetTarkoView(document, templateNumber);
    if (!open) {
        Tarko::OpenTarkoView(templateNumber, document);
        return;
    }
    Tarko::OpenTarkoView(templateNumber, document);
    if (auto* report = dynamic_cast<Tarko::CRichTextView*>(open))
        report->RecreateOutputView();
}

// The wizards run over the frame, their messages through the program's prompt; the frame's active
// view, which made no change of its own, is the edit's sender all the same.
using WizardCommand = bool (*)(CPileDoc*, wxWindow*, IShellPrompt&, const IDocumentObserver*);
void RunWizard(CMainFrame& frame, CPileDoc& document, WizardCommand command)
{
    IWindowServices* services = Davo::WindowServices();
    if (!services)
        return;
    auto* child = dynamic_cast<wxDocChildFrameAnyBase*>(frame.GetActiveChild());
    const auto* sender = dynamic_cast<const IDocumentObserver*>(child ? child->GetView() : nullptr);
    command(&document, &frame, services->GetPrompt(), sender);
}

// The sheet with the tables' cross-section grids on its dimensions page, each window owning its table.
bool RunPileProperties(CPileDoc* document, wxWindow* parent, IShellPrompt& prompt, const IDocumentObserver* sender)
{
    const auto makeGrid = [](wxWindow* gridParent, IPileDimGrids& grids, IPileDimGrids::GRID grid) -> wxWindow* {
        return new Tarko::CTableDlg(gridParent, dynamic_cast<CPileDimGridTables&>(grids).TakeTable(grid));
    };
    return Davo::PileProperties::RunWizardCommand(document, parent, prompt, sender, Davo::PileProperties::MakeDimGrids,
                                                  makeGrid);
}

bool IsAltB(const wxKeyEvent& event)
{
    return event.GetModifiers() == wxMOD_ALT && (event.GetKeyCode() == 'B' || event.GetKeyCode() == 'b');
}

} // namespace

CCommandStates CMainFrame::GetCommandStates()
{
    const bool explorer = m_pExplorer && m_Aui.GetPane(m_pExplorer).IsShown();
    return CCommandStates(GetActivePileDoc(), explorer, m_nLook, m_Settings.m_bInHouse);
}

void RunModelCommand(CMainFrame& frame, int id)
{
    const CCommandStates states = frame.GetCommandStates();
    const CCommandStates::CAction action = states.GetAction(id);
    CPileDoc* pile = states.GetDocument();
    wxDocument* document = frame.GetActiveDocument();
    if (!pile || !document)
        return;
    switch (action.m_eAction) {
    case CCommandStates::ACTION_NONE: return;
    case CCommandStates::ACTION_OPEN:
        if (!action.m_sMessage.empty())
            frame.ShowInformation(action.m_sMessage);
        if (Tarko::OpenTarkoView(action.m_nTemplate, *document) && !action.m_sUsageKey.empty())
            pile->GetUsageLog().LogFeatureUsage(action.m_sUsageKey);
        return;
    case CCommandStates::ACTION_MESSAGE: frame.ShowInformation(action.m_sMessage); return;
    case CCommandStates::ACTION_REOPEN: Tarko::ReopenTarkoView(action.m_nTemplate, *document); return;
    case CCommandStates::ACTION_DELETE_RESULTS: DeleteResults(pile, false); return;
    case CCommandStates::ACTION_REPORT: OpenReport(frame, *pile, *document, action.m_nTemplate); return;
    case CCommandStates::ACTION_CAPACITY_DATA: RunWizard(frame, *pile, Davo::CapacityData::RunWizardCommand); return;
    case CCommandStates::ACTION_PROPERTIES: RunWizard(frame, *pile, RunPileProperties); return;
    case CCommandStates::ACTION_LENGTH_WIZARD:
        if (IWindowServices* services = Davo::WindowServices())
            services->RunLengthWizard(*pile, pile->m_PileData.m_iCurrentStage, 0, 0);
        return;
    }
}

wxMenu* MakeSoilDisplacementMenu(CMainFrame& frame)
{
    auto* menu = new wxMenu;
    for (const Davo::FrameCommands::CMenuItem& item : frame.GetCommandStates().SoilDisplacementItems())
        menu->AppendCheckItem(CMainFrame::MenuId(item.m_nID),
                              wxControl::EscapeMnemonics(wxString::FromUTF8(item.m_sText)));
    // The marks and enabled states come from the active window, which shows the radii.
    menu->UpdateUI(&frame);
    return menu;
}

void RunBatchTesting(CMainFrame& frame)
{
    GeoTestDlg dialog(&frame);
    if (frame.RunModalDialog(dialog) != wxID_OK)
        return;
    CCommandLine run;
    run.m_nBatchMode = dialog.IsUpdate() ? CCommandLine::BATCH_UPDATE : CCommandLine::BATCH_COMPARE;
    run.m_strBatchFolder = dialog.GetFolder();
    run.m_strReportFolder = dialog.GetReportFolder();
    std::ostringstream verdicts;
    RunBatchTest(run, verdicts);
    const std::string text = verdicts.str();
    frame.ShowInformation(text.empty() ? "Batch testing: no data files in " + run.m_strBatchFolder : text);
}

void BindModelCommands(CMainFrame& frame)
{
    for (const int id : CCommandStates::ActionCommands())
        frame.Bind(
            wxEVT_MENU, [&frame](wxCommandEvent& event) { RunModelCommand(frame, event.GetId()); }, id);
    frame.Bind(
        wxEVT_MENU, [&frame](wxCommandEvent&) { RunBatchTesting(frame); }, Davo::FrameCommands::ID_BATCH_TESTING);
    // On the button's own bar, which hears the click before the frame's handler of every drop-down.
    if (wxRibbonButtonBar* bar = frame.FindButtonBar(Davo::FrameCommands::ID_SOIL_DISPLACEMENT))
        bar->Bind(
            wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED,
            [&frame](wxRibbonButtonBarEvent& event) {
                std::unique_ptr<wxMenu> menu(MakeSoilDisplacementMenu(frame));
                event.PopupMenu(menu.get());
            },
            Davo::FrameCommands::ID_SOIL_DISPLACEMENT);
    // Alt+B: the active document becomes the current one; an in-house build with none runs the
    // batch test. The key then goes on as usual.
    frame.Bind(wxEVT_CHAR_HOOK, [&frame](wxKeyEvent& event) {
        if (IsAltB(event) && !frame.GetActivePileDoc() && frame.IsInHouse()) {
            wxCommandEvent command(wxEVT_MENU, Davo::FrameCommands::ID_BATCH_TESTING);
            command.SetEventObject(&frame);
            frame.ProcessWindowEvent(command);
        }
        event.Skip();
    });
}
