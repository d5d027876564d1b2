// Start-up and shut-down of the program's windows, and the program's run as a whole.
#include "app/shell/wx/PileApp.h"

#include "app/dialogs/wx/LengthWizardDialog.h"
#include "app/shell/wx/AutomationWxHost.h"
#include "app/shell/wx/GeoTipDlg.h"
#include "app/shell/wx/HelpService.h"
#include "app/shell/wx/MainFrame.h"
#include "app/shell/wx/PileDocAdapter.h"
#include "app/shell/wx/PileDocManager.h"
#include "app/shell/wx/PileDocTemplates.h"
#include "app/ui/core/WindowKinds.h"
#include "app/ui/WxShellPrompt.h"
#include "app/document/ActivePileDoc.h"
#include "app/shell/core/DesktopFileTypes.h"
#include "app/shell/core/FileCommands.h"
#include "app/shell/core/StartChoice.h"
#include "app/shell/core/WebCommands.h"
#include "app/document/FailedCommand.h"

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/process.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// The model files' types on the desktop, opened with this very program; false with the reason.
bool InstallFileTypes(std::string& error)
{
    std::error_code noProgramPath;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", noProgramPath).string();
    if (program.empty()) {
        error = "cannot find the program's own path: " + noProgramPath.message();
        return false;
    }
    return DesktopFileTypes::Install(DesktopFileTypes::UserDataFolder(), program, error);
}

// How long the start-up waits for the display to show the main window.
constexpr int kShowWaitMs = 5000;

// Shows the window and handles events until the display shows it (the toolkit's show event), for
// at most kShowWaitMs. Without a window manager the window is mapped within Show. Under one, the
// toolkit maps it only once the manager has told the size of its frame, after Show has returned: a
// box raised before that (the start dialog, a file that could not be opened) is managed first and
// ends up below the main window, which the manager then activates, while the hidden box holds the
// input.
void ShowOnScreen(wxTopLevelWindow& window)
{
    wxGUIEventLoop waiting;
    bool shown = false;
    const auto onShow = [&](wxShowEvent& event) {
        event.Skip();
        if (!event.IsShown())
            return;
        shown = true;
        if (waiting.IsRunning())
            waiting.ScheduleExit();
    };
    window.Bind(wxEVT_SHOW, onShow);
    window.Show();
    if (!shown) {
        wxTimer limit;
        limit.Bind(wxEVT_TIMER, [&waiting](wxTimerEvent&) { waiting.ScheduleExit(); });
        limit.StartOnce(kShowWaitMs);
        waiting.Run();
    }
    window.Unbind(wxEVT_SHOW, onShow);
}

} // namespace

CPileApp::CPileApp()
    : m_pOwnPrompt(std::make_unique<CWxShellPrompt>()),
      m_pPrompt(m_pOwnPrompt.get()),
      m_StartProgram([this](const std::vector<std::string>& arguments, std::string& error) {
          return StartWatchedProgram(arguments, error);
      })
{
    // File New and Open come here on the main frame's command path (ribbon, Ctrl+N, Ctrl+O).
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnFileNew(); }, Davo::FrameCommands::ID_FILE_NEW);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnFileOpen(); }, Davo::FrameCommands::ID_FILE_OPEN);
}
CPileApp::~CPileApp() = default;

namespace {

// A started program whose failure, when it ends, is told to the user.
class CWatchedProcess : public wxProcess
{
public:
    CWatchedProcess(CPileApp& app, std::vector<std::string> arguments) : m_App(app), m_Arguments(std::move(arguments))
    {
    }

    void OnTerminate(int, int status) override
    {
        if (status != 0)
            m_App.GetPrompt().Ask(Davo::FailedCommandMessage("A program started by Davo did not succeed.", m_Arguments,
                                                             "Exit status " + std::to_string(status)),
                                  IShellPrompt::ICON_ERROR, IShellPrompt::BUTTONS_OK);
        delete this;
    }

private:
    CPileApp& m_App;
    std::vector<std::string> m_Arguments;
};

} // namespace

bool CPileApp::StartWatchedProgram(const std::vector<std::string>& arguments, std::string& error)
{
    if (arguments.empty()) {
        error = "no program";
        return false;
    }
    std::vector<std::string> resolved = arguments;
    if (resolved.front().find('/') == std::string::npos) {
        resolved.front() = Davo::FileCommands::FindOnPath(arguments.front());
        if (resolved.front().empty()) {
            error = arguments.front() + ": not found";
            return false;
        }
    }
    std::vector<const char*> argv;
    for (const std::string& argument : resolved)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    auto* process = new CWatchedProcess(*this, arguments);
    if (wxExecute(argv.data(), wxEXEC_ASYNC, process) <= 0) {
        // No process was made: nothing will end the watcher but this. (A program that cannot be
        // run once started reports through its exit status.)
        delete process;
        error = arguments.front() + ": cannot be started";
        return false;
    }
    return true;
}

bool CPileApp::OnInit()
{
    if (InitInstance())
        return true;
    // The toolkit runs no OnExit after a failed OnInit: what the steps made goes here.
    if (m_pMainFrame)
        m_pMainFrame->Destroy();
    return false;
}

bool CPileApp::InitInstance()
{
    SetAppName("Davo");
    SetVendorName("Tarko");
    CPileAppStartup& startup = *m_pStartup;
    const CCommandLine& commandLine = startup.GetCommandLine();
    const bool automation = startup.GetState().m_bAutomationServer;

    m_pDocManager = std::make_unique<CPileDocManager>(); // 13
    m_pDocManager->LoadFileHistory(CPileAppStartup::kProfileKey);
    std::error_code noProgramPath; // 14
    const std::string programPath = std::filesystem::read_symlink("/proc/self/exe", noProgramPath).string();
    m_strHelpFilePath = programPath.empty() ? "" : Davo::FileCommands::HelpFilePath(programPath);
    // The model files' types on the desktop, written when missing or changed; a failure costs only
    // the desktop's names and icons of the files.
    std::string noFileTypes;
    if (!automation)
        InstallFileTypes(noFileTypes);
    m_strLastFilePath = startup.GetRecentFiles().empty() ? "" : startup.GetRecentFiles().front(); // 15
    CreateTemplates();                                                                            // 16
    // The main frame edits the application's preferences and number format, and turns reporting
    // on or off as the preferences say; File New and Open reach this object on the command path.
    CMainFrameSettings frameSettings;
    frameSettings.m_pPreferences = startup.GetPreferences();
    // The autosave runs at the stored interval from the first start on (0: off).
    if (const Tarko::Data::CPrefData* preferences = startup.GetPreferences())
        frameSettings.m_nAutosaveMinutes = preferences->m_nAutosaveMinutes;
    frameSettings.m_pAppState = &startup.GetState();
    frameSettings.m_pPrompt = m_pPrompt;
    frameSettings.m_EnableReporting = [&startup](bool enable) { startup.GetUsageLog().Enable(enable); };
    frameSettings.m_OpenDroppedFile = [this](const std::string& path) {
        if (OpenDocumentFile(path))
            OpenDefaultViews();
    };
    m_pMainFrame = new CMainFrame(m_pDocManager.get(), "Davo", std::move(frameSettings)); // 17
    SetTopWindow(m_pMainFrame);
    SetActivePileDocSource([this] { return PileDocOf(GetActiveDocument()); });
    if (!automation) // 18
        ShowOnScreen(*m_pMainFrame);
    else {
        // The client's end closes the hidden frame, and with it the event loop.
        m_pAutomationServer =
            std::make_unique<CAutomationWxServer>(*this, startup.GetCommandLine().m_nAutomationFd, [this] {
                if (m_pMainFrame)
                    m_pMainFrame->Destroy();
            });
    }

    const std::string& file = commandLine.m_strFileName;
    const CCommandLine::SHELL_COMMAND command = commandLine.m_nShellCommand;
    if (command == CCommandLine::SHELL_OPEN && OpenDocumentFile(file)) // 19
    {
        OpenDefaultViews();
        return true;
    }

    IUsageLog& usage = startup.GetUsageLog(); // 20
    usage.LogFeatureUsage("version::" + std::string(DAVO_VERSION));
    usage.LogFeatureUsage("platform::64-bit");
    usage.LogFeatureUsage(std::string("os::") + kOsName);

    if (startup.IsSplashEnabled() && !automation) // 21
        RunStartDialog();
    // An automation client's file must open, or the server ends; the regression run opens its own.
    else if (command == CCommandLine::SHELL_AUTOMATION && !file.empty())
        return OpenDocumentFile(file) != nullptr;
    return true; // 22
}

int CPileApp::ExitInstance()
{
    m_pAutomationServer.reset();
    SetActivePileDocSource({});
    m_OwnedTemplates.clear(); // 2
    m_Templates.clear();
    // The document manager had to outlive the frame, whose destruction the toolkit defers to idle time.
    m_pDocManager.reset(); // 4
    m_pMainFrame = nullptr;
    m_pStartup->ExitInstance(); // 1, 3, 5, 6
    m_pStartup = nullptr;
    return 0;
}

int CPileApp::OnExit()
{
    if (m_pStartup)
        ExitInstance();
    return wxApp::OnExit(); // 7
}

wxDocument* CPileApp::OpenDocumentFile(const std::string& path)
{
    const bool newInstance = m_pStartup->GetPreferences()->m_bNewInstance;
    if (GetState().m_bAutomationServer || !newInstance || m_pDocManager->GetDocumentsVector().empty())
        return m_pDocManager->CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT);
    std::string error;
    if (!m_StartProgram(Davo::FileCommands::NewInstanceArguments(path), error))
        m_pPrompt->Ask("Error opening " + path, IShellPrompt::ICON_ERROR, IShellPrompt::BUTTONS_OK);
    return nullptr;
}

void CPileApp::OnFileNew()
{
    const bool newInstance = m_pStartup->GetPreferences()->m_bNewInstance;
    std::string error;
    if (newInstance && !m_pDocManager->GetDocumentsVector().empty() &&
        m_StartProgram(Davo::FileCommands::NewInstanceArguments(), error))
        return;
    // A new instance that could not start is not reported: the windows of the open model show instead.
    if (!newInstance || m_pDocManager->GetDocumentsVector().empty())
        m_pDocManager->CreateNewDocument();
    OpenDefaultViews();
}

void CPileApp::OnFileOpen()
{
    const std::optional<std::string> path =
        m_pPrompt->ChooseFileToOpen(Davo::FileCommands::OpenDialogFolder(m_strLastFilePath),
                                    Davo::FileCommands::kOpenPattern, Davo::FileCommands::kOpenFilter);
    if (!path)
        return;
    m_strLastFilePath = *path;
    // A model another instance took, or one that could not be read, leaves this process's windows as they were.
    if (OpenDocumentFile(*path))
        OpenDefaultViews();
}

void CPileApp::OpenDefaultViews()
{
    wxDocument* document = GetActiveDocument();
    if (!document || !m_pMainFrame || m_Templates.empty())
        return;
    wxCommandEvent undrained(wxEVT_MENU, kUndrainedCommand);
    undrained.SetEventObject(m_pMainFrame);
    m_pMainFrame->ProcessWindowEvent(undrained);
    // The graphics window made with the document is replaced by a fresh one that comes last and
    // active. Its only window is never closed, which would close the document.
    wxView* graphics = Tarko::OpenTarkoView(Davo::WINDOW_GRAPHICAL_OUTPUT, *document);
    if (graphics && document->GetViewsVector().size() > 1)
        Tarko::CloseTarkoView(*graphics);
    Tarko::OpenTarkoView(Davo::WINDOW_GRAPHICAL_OUTPUT, *document);
}

wxDocument* CPileApp::GetActiveDocument() const
{
    if (!m_pMainFrame)
        return nullptr;
    auto* child = dynamic_cast<CPileChildFrame*>(m_pMainFrame->GetActiveChild());
    return child ? child->GetDocument() : nullptr;
}

CPileDocTemplate* CPileApp::GetTemplate(std::size_t row) const
{
    return row < m_Templates.size() ? m_Templates[row] : nullptr;
}

void CPileApp::CreateTemplates()
{
    for (const CPileTemplateRow& row : PileTemplateTable()) {
        auto factory = [this] { return MakeDocument(); };
        if (row.m_bVisible) {
            // The manager deletes the templates it holds.
            m_Templates.push_back(new CPileDocTemplate(m_pDocManager.get(), row, factory));
        } else {
            m_OwnedTemplates.push_back(std::make_unique<CPileDocTemplate>(m_pDocManager.get(), row, factory));
            m_Templates.push_back(m_OwnedTemplates.back().get());
        }
    }
}

std::unique_ptr<CPileDoc> CPileApp::MakeDocument()
{
    return std::make_unique<CPileDoc>(m_pStartup->GetState(), *m_pPrompt, m_pStartup->GetUsageLog());
}

void CPileApp::RunStartDialog()
{
    Tarko::Data::CPrefData& preferences = *m_pStartup->GetPreferences();
    if (!preferences.m_bShowStartDialog)
        return;
    Davo::StartChoice::CHOICE choice = Davo::StartChoice::CHOICE_NEW_MODEL;
    std::string path;
    {
        GeoTipDlg dialog(m_pMainFrame, m_pStartup->GetRecentFiles(), true);
        if (dialog.ShowModal() != wxID_OK)
            return;
        preferences.m_bShowStartDialog = dialog.IsShowAtStartup();
        m_pStartup->SavePreferences();
        choice = dialog.GetChoice();
        path = dialog.GetPath();
    }
    switch (Davo::StartChoice::ActionFor(choice, path)) {
    case Davo::StartChoice::ACTION_FILE_NEW: OnFileNew(); break;
    case Davo::StartChoice::ACTION_FILE_OPEN: OnFileOpen(); break;
    case Davo::StartChoice::ACTION_OPEN_PATH:
        OpenDocumentFile(path);
        OpenDefaultViews();
        break;
    case Davo::StartChoice::ACTION_MISSING:
        m_pPrompt->Ask(Davo::StartChoice::MissingFileMessage(path), IShellPrompt::ICON_WARNING,
                       IShellPrompt::BUTTONS_OK);
        break;
    }
}

namespace {

bool HasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

constexpr const char* kUsage = "usage: davo [--] [file.pls]\n"
                               "       davo --automation --fd=N\n"
                               "       davo --register | --unregister\n"
                               "       davo --batch-test update|compare FOLDER [--report-dir DIR]\n";

} // namespace

int RunPileProgram(int argc, char** argv, IAutomationHost& automation)
{
    CCommandLine commandLine;
    std::string error;
    if (!commandLine.Parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        std::fprintf(stderr, "davo: %s\n%s", error.c_str(), kUsage);
        return CCommandLine::kBadCommandLine;
    }

    CPileAppStartup startup(commandLine, automation);
    switch (startup.InitInstance()) {
    case CPileAppStartup::OUTCOME_END:
        startup.ExitInstance();
        // The model files' types go with the registration, so that the desktop opens them with this program.
        if (commandLine.m_nShellCommand == CCommandLine::SHELL_REGISTER && !InstallFileTypes(error)) {
            std::fprintf(stderr, "davo: %s\n", error.c_str());
            return CCommandLine::kBadCommandLine;
        }
        return 0;
    case CPileAppStartup::OUTCOME_FAILED:
        std::fprintf(stderr, "davo: %s\n", automation.GetAttachFault().c_str());
        startup.ExitInstance();
        return CCommandLine::kBadCommandLine;
    case CPileAppStartup::OUTCOME_CONTINUE: break;
    }

    if (!HasDisplay()) {
        if (!startup.GetState().m_bAutomationServer)
            std::fputs("davo: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); no window is shown.\n", stderr);
        automation.RunHeadless(startup.GetState(), startup.GetUsageLog());
        startup.ExitInstance();
        return 0;
    }

    // A failed toolkit assertion is reported on stderr; the program shows no box for it.
    wxSetAssertHandler(
        [](const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
            std::fprintf(stderr, "davo: toolkit assertion %s:%d %s: %s %s\n", static_cast<const char*>(file.utf8_str()),
                         line, static_cast<const char*>(func.utf8_str()), static_cast<const char*>(cond.utf8_str()),
                         static_cast<const char*>(msg.utf8_str()));
        });
    auto* app = new CPileApp;
    app->Attach(startup);
    wxApp::SetInstance(app);
    // Only the program's name reaches the toolkit: the arguments were ours and are read already.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    const int result = wxEntry(toolkitArgc, toolkitArgv);
    // When the toolkit could not start, the application object ran no exit steps.
    startup.ExitInstance();
    return result;
}

CPileApp* CPileApp::Instance() { return dynamic_cast<CPileApp*>(Davo::WindowServices()); }

void CPileApp::ShowHelp(int context)
{
    if (m_pMainFrame)
        m_pMainFrame->GetHelpService().ShowContext(context);
}

int CPileApp::RunModalDialog(wxDialog& dialog)
{
    return m_pMainFrame ? m_pMainFrame->RunModalDialog(dialog) : dialog.ShowModal();
}

wxAuiMDIParentFrame* CPileApp::GetParentFrame() { return m_pMainFrame; }

void CPileApp::RunLengthWizard(CPileDoc& document, int stage, int profile, int section)
{
    Davo::LengthWizard::RunWindow(m_pMainFrame, document, stage, profile, section, GetPrompt());
}

wxView* CPileApp::OpenWindow(int kind, wxDocument& document)
{
    // The grid window tells the user when it cannot be made; the frame opens it for its active model.
    if (kind == Davo::WINDOW_GRID_OUTPUT && m_pMainFrame && GetActiveDocument() == &document)
        return m_pMainFrame->OpenGridOutputView();
    return Tarko::OpenTarkoView(kind, document);
}

wxView* CPileApp::GetWindow(const wxDocument& document, int kind) { return Tarko::GetTarkoView(document, kind); }
