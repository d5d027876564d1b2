// Previous and Next on the main frame, and the frame's side of the stage commands.
#include "app/shell/wx/StageCommands.h"

#include "app/shell/core/FrameCommands.h"
#include "app/shell/core/StageStepping.h"
#include "app/shell/wx/MainFrame.h"
#include "app/shell/wx/PileDocAdapter.h"
#include "app/shell/wx/PileDocTemplates.h"
#include "app/shell/wx/StageView.h"

#include <wx/statusbr.h>

#include <vector>

namespace {

constexpr int kStageFieldWidth = 80; // pixels

void OnStep(CMainFrame& frame, bool next)
{
    // The model of the active window, found through the toolkit's document, which the program's
    // documents hold; the frame follows its refreshes from now on.
    wxDocument* window = frame.GetActiveDocument();
    CPileDoc* document = PileDocOf(window);
    if (document == nullptr)
        return;
    frame.Observe(*document);
    CFrameStageWindows windows(frame, *window);
    Davo::StageStepping::Step(document, next, windows);
}

} // namespace

void BindStageCommands(CMainFrame& frame)
{
    frame.Bind(
        wxEVT_MENU, [&frame](wxCommandEvent&) { OnStep(frame, false); }, Davo::FrameCommands::ID_PREVIOUS_STAGE);
    frame.Bind(
        wxEVT_MENU, [&frame](wxCommandEvent&) { OnStep(frame, true); }, Davo::FrameCommands::ID_NEXT_STAGE);
}

void ShowStageInStatusBar(wxFrame& frame, const std::string& text)
{
    wxStatusBar* status = frame.GetStatusBar();
    const int field = CMainFrame::StatusField(Davo::FrameCommands::ID_STATUS_STAGE);
    const wxString shown = wxString::FromUTF8(text);
    if (status == nullptr || field < 0 || field >= status->GetFieldsCount() ||
        (status->GetStatusText(field) == shown && status->GetStatusWidth(field) == kStageFieldWidth))
        return;
    std::vector<int> widths(static_cast<std::size_t>(status->GetFieldsCount()));
    for (int i = 0; i < status->GetFieldsCount(); ++i)
        widths[static_cast<std::size_t>(i)] = status->GetStatusWidth(i);
    widths[static_cast<std::size_t>(field)] = kStageFieldWidth;
    status->SetStatusWidths(status->GetFieldsCount(), widths.data());
    status->SetStatusText(shown, field);
}

CFrameStageWindows::CFrameStageWindows(CMainFrame& frame, wxDocument& document, DialogRunner runner)
    : m_Frame(frame), m_Document(document), m_RunDialog(std::move(runner))
{
    if (!m_RunDialog)
        m_RunDialog = [](wxDialog& dialog) { return dialog.ShowModal(); };
}

void CFrameStageWindows::ShowStage(int stage) { ShowStageInStatusBar(m_Frame, StageStatusText(stage)); }

void CFrameStageWindows::OpenWindow(const CStageWindow& window)
{
    if (window.m_eKind == CStageWindow::TEMPLATE) {
        Tarko::OpenTarkoView(window.m_nNumber, m_Document);
        return;
    }
    // Posted: the command runs once the event that asked for it is done, for the document of the
    // active window, as a command from the ribbon would.
    wxQueueEvent(&m_Frame, new wxCommandEvent(wxEVT_MENU, window.m_nNumber));
}

void CFrameStageWindows::CloseGraphicsWindow()
{
    if (wxView* view = Tarko::GetTarkoView(m_Document, Davo::WINDOW_GRAPHICAL_OUTPUT))
        if (wxWindow* frame = view->GetFrame())
            frame->Close();
}

std::optional<CNewStage> CFrameStageWindows::AskNewStage(const CNewStage& preset)
{
    StageView dialog(&m_Frame, preset);
    if (m_RunDialog(dialog) != wxID_OK)
        return std::nullopt;
    return dialog.GetValues();
}
