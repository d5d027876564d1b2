// The handlers of the application's own commands: each takes what it needs of the active model and hands the work to the core.
#include "app/shell/wx/ApplicationCommands.h"

#include "app/shell/core/FileCommands.h"
#include "app/shell/core/FrameCommands.h"
#include "app/document/ModuleVersions.h"
#include "app/document/PileDoc.h"
#include "app/shell/core/WebCommands.h"
#include "app/document/FailedCommand.h"
#include "app/shell/wx/AboutBox.h"
#include "app/shell/wx/GeoStartDlg.h"
#include "app/shell/wx/HistoryDialog.h"
#include "app/shell/wx/MainFrame.h"
#include "app/shell/wx/PileApp.h"
#include "app/shell/wx/PileDocAdapter.h"
#include "app/ui/WxShellPrompt.h"

#include "support/FileUtilities.h"

#include <filesystem>
#include <memory>

namespace Davo::ApplicationCommands {

namespace {

// Menu events on the main frame become dialogs, commands sent back to the frame, or programs
// started outside. The function at the end ties each command id to a small handler; the handlers
// share no state and read what they need from the frame at the moment of the call. Messages go
// through one helper and program starts through another, and both prefer what the application
// object supplies, with a fallback when there is no such object.
constexpr const char* kProgramName = "Davo";

CPileApp* PileApp() { return CPileApp::Instance(); }

void ShowMessage(const std::string& text, IShellPrompt::ICON icon)
{
    // Ask's answer is dropped, since OK is the only button offered.
    if (CPileApp* app = PileApp()) {
        app->GetPrompt().Ask(text, icon, IShellPrompt::BUTTONS_OK);
        return;
    }
    CWxShellPrompt prompt;
    prompt.Ask(text, icon, IShellPrompt::BUTTONS_OK);
}

// Nothing is cached: each command asks the application for its starter again.
CPileDoc::ProgramStarter Starter()
{
    if (CPileApp* app = PileApp())
        return app->GetProgramStarter();
    return &Davo::FileCommands::StartProgram;
}

// The folder of the program's help file, which is the program's own folder.
std::string ProgramFolder()
{
    CPileApp* app = PileApp();
    std::string helpFile = app ? app->GetHelpFilePath() : std::string();
    // An empty path covers two cases, no application object and no help file path; the folder then
    // comes from the link to the running executable.
    if (helpFile.empty()) {
        std::error_code error;
        // With an error code passed, a failing read does not throw but gives an empty path, and
        // the folder returned is then empty too.
        helpFile = std::filesystem::read_symlink("/proc/self/exe", error).string();
    }
    return std::filesystem::path(helpFile).parent_path().string();
}

void OpenInDesktop(const std::string& address)
{
    std::string error;
    const std::vector<std::string> arguments = Davo::WebCommands::OpenArguments(address);
    if (!Starter()(arguments, error))
        ShowMessage(Davo::FailedCommandMessage(Davo::WebCommands::OpenFailedMessage(address), arguments, error),
                    IShellPrompt::ICON_ERROR);
}

void OnSendTo(CMainFrame& frame)
{
    if (auto* adapter = dynamic_cast<CPileDocAdapter*>(frame.GetActiveDocument()))
        adapter->SendTo(Starter());
}

void OnHistory(CMainFrame& frame)
{
    CPileDoc* document = frame.GetActivePileDoc();
    // Stands in when no model is active, so the dialog opens with an empty history. Declared
    // before the dialog, it outlives it.
    const Tarko::Data::CHistory none;
    Tarko::CHistoryDialog dialog(&frame, document ? document->m_History : none);
    dialog.ShowModal();
}

void OnShowStartWindow(CMainFrame& frame)
{
    Davo::StartChoice::CHOICE choice = Davo::StartChoice::CHOICE_NEW_MODEL;
    {
        // The inner block destroys the start dialog before the chosen command runs, so the
        // command's own windows do not appear while it still exists.
        GeoStartDlg dialog(&frame);
        if (dialog.ShowModal() != wxID_OK)
            return;
        choice = dialog.GetChoice();
    }
    // File New and Open take the command path, where the application decides where the model opens.
    wxCommandEvent command(wxEVT_MENU, choice == Davo::StartChoice::CHOICE_OPEN_MODEL
                                           ? Davo::FrameCommands::ID_FILE_OPEN
                                           : Davo::FrameCommands::ID_FILE_NEW);
    command.SetEventObject(&frame);
    // Handled at once, not queued: the command has run when this returns.
    frame.ProcessWindowEvent(command);
}

void OnAbout(CMainFrame& frame)
{
    Tarko::CStatusDialog dialog(&frame);
    dialog.SetComponents(Davo::ModuleVersions::ComponentsText(Davo::ModuleVersions::ProgramModuleFiles()));
    dialog.ShowModal();
}

void OnReleaseNotes()
{
    const std::string folder = ProgramFolder();
    const std::string path = Davo::WebCommands::ReleaseNotesPath(folder);
    std::string error;
    // The file test comes first, so a missing file never reaches the starter. A failed start shows
    // the same message, without the error text.
    if (!KelmFile::IsExistingFile(path) || !Starter()(Davo::WebCommands::OpenArguments(path), error))
        ShowMessage(Davo::WebCommands::ReleaseNotesMissingMessage(folder), IShellPrompt::ICON_WARNING);
}

void OnWebCommand(CMainFrame& frame, int command)
{
    const std::optional<std::string> address =
        Davo::WebCommands::AddressFor(command, &Davo::WebCommands::StoredAddress, frame.IsInHouse(), kProgramName);
    if (!address) {
        ShowMessage(Davo::WebCommands::kNoAddressMessage, IShellPrompt::ICON_INFORMATION);
        return;
    }
    OpenInDesktop(*address);
}

} // namespace

void BindApplicationCommands(CMainFrame& frame)
{
    CMainFrame* target = &frame;
    for (const int id : {static_cast<int>(Davo::FrameCommands::ID_FILE_SEND_TO), ID_SEND_TO})
        frame.Bind(
            wxEVT_MENU, [target](wxCommandEvent&) { OnSendTo(*target); }, id);
    frame.Bind(
        wxEVT_MENU, [target](wxCommandEvent&) { OnHistory(*target); }, Davo::FrameCommands::ID_HISTORY);
    frame.Bind(
        wxEVT_MENU, [target](wxCommandEvent&) { OnShowStartWindow(*target); }, Davo::FrameCommands::ID_SHOW_STARTUP);
    frame.Bind(
        wxEVT_MENU, [target](wxCommandEvent&) { OnAbout(*target); }, ID_ABOUT);
    frame.Bind(
        wxEVT_MENU, [](wxCommandEvent&) { OnReleaseNotes(); }, ID_RELEASE_NOTES);
    // Each handler keeps its own copy of the id, as the loop variable is gone when the event
    // arrives.
    for (const int id : Davo::WebCommands::WebCommandIds())
        frame.Bind(
            wxEVT_MENU, [target, id](wxCommandEvent&) { OnWebCommand(*target, id); }, id);
}

} // namespace Davo::ApplicationCommands
