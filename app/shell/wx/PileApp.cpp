// Start-up and shut-down of the program's windows, and the program's run as a whole.
#include "app/shell/wx/PileApp.h"

#include "app/shell/wx/MainFrame.h"
#include "app/shell/wx/PileDocManager.h"
#include "app/shell/wx/WxShellPrompt.h"
#include "app/shell/core/FileCommands.h"

#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

CPileApp::CPileApp()
    : m_pOwnPrompt(std::make_unique<CWxShellPrompt>()), m_pPrompt(m_pOwnPrompt.get()),
      m_StartProgram(&FileCommands::StartProgram)
{
}
CPileApp::~CPileApp() = default;

bool CPileApp::InitInstance()
{
    SetAppName("Davo");
    SetVendorName("Tarko");
    CPileAppStartup& startup = *m_pStartup;
    const bool automation = startup.GetState().m_bAutomationServer;

    m_pDocManager = std::make_unique<CPileDocManager>();                                  // 13
    m_strLastFilePath = startup.GetRecentFiles().empty() ? "" : startup.GetRecentFiles().front();  // 15
    m_pMainFrame = new CMainFrame(m_pDocManager.get(), "Davo");                           // 17
    SetTopWindow(m_pMainFrame);
    if (!automation)                                                                      // 18
        m_pMainFrame->Show();

    IUsageLog& usage = startup.GetUsageLog();                                             // 20
    usage.LogFeatureUsage("version::" + std::string(DAVO_VERSION));
    usage.LogFeatureUsage("platform::64-bit");
    usage.LogFeatureUsage(std::string("os::") + OS_NAME);
    return true;                                                                          // 22
}

int CPileApp::ExitInstance()
{
    // The document manager had to outlive the frame, whose destruction the toolkit defers to idle time.
    m_pDocManager.reset();                                                                // 4
    m_pMainFrame = nullptr;
    m_pStartup->ExitInstance();                                                           // 1, 3, 5, 6
    m_pStartup = nullptr;
    return 0;
}

int CPileApp::OnExit()
{
    if (m_pStartup)
        ExitInstance();
    return wxApp::OnExit();                                                               // 7
}

wxDocument* CPileApp::OpenDocumentFile(const std::string& path)
{
    const bool newInstance = m_pStartup->GetPreferences()->m_bNewInstance;
    if (GetState().m_bAutomationServer || !newInstance || m_pDocManager->GetDocumentsVector().empty())
        return m_pDocManager->CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT);
    std::string error;
    if (!m_StartProgram(FileCommands::NewInstanceArguments(path), error))
        m_pPrompt->Ask("Error opening " + path, IShellPrompt::ICON_ERROR, IShellPrompt::BUTTONS_OK);
    return nullptr;
}

void CPileApp::OnFileNew()
{
    const bool newInstance = m_pStartup->GetPreferences()->m_bNewInstance;
    std::string error;
    if (newInstance && !m_pDocManager->GetDocumentsVector().empty() &&
        m_StartProgram(FileCommands::NewInstanceArguments(), error))
        return;
    // A new instance that could not start is not reported: the windows of the open model show instead.
    if (!newInstance || m_pDocManager->GetDocumentsVector().empty())
        m_pDocManager->CreateNewDocument();
    OpenDefaultViews();
}

void CPileApp::OnFileOpen()
{
    const std::optional<std::string> path = m_pPrompt->ChooseFileToOpen(
        FileCommands::OpenDialogFolder(m_strLastFilePath), FileCommands::OPEN_PATTERN, FileCommands::OPEN_FILTER);
    if (!path)
        return;
    m_strLastFilePath = *path;
    OpenDocumentFile(*path);
    OpenDefaultViews();
}

void CPileApp::OpenDefaultViews()
{
    // The graphics window comes with the document templates; until then a model shows its first view only.
}

namespace {

bool HasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

constexpr const char* USAGE = "usage: davo [--] [file.pls]\n"
                              "       davo --automation --fd=N\n"
                              "       davo --register | --unregister\n"
                              "       davo --batch-test update|compare FOLDER [--report-dir DIR]\n";

} // namespace

int RunPileProgram(int argc, char** argv, IAutomationHost& automation)
{
    CCommandLine commandLine;
    std::string error;
    if (!commandLine.Parse(std::vector<std::string>(argv + 1, argv + argc), error))
    {
        std::fprintf(stderr, "davo: %s\n%s", error.c_str(), USAGE);
        return CCommandLine::BAD_COMMAND_LINE;
    }

    CPileAppStartup startup(commandLine, automation);
    switch (startup.InitInstance())
    {
    case CPileAppStartup::OUTCOME_END:
        startup.ExitInstance();
        return 0;
    case CPileAppStartup::OUTCOME_FAILED:
        std::fprintf(stderr, "davo: the automation client's descriptor %d is not open\n", commandLine.m_nAutomationFd);
        startup.ExitInstance();
        return 1;
    case CPileAppStartup::OUTCOME_CONTINUE:
        break;
    }

    if (!HasDisplay())
    {
        if (!startup.GetState().m_bAutomationServer)
            std::fputs("davo: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); no window is shown.\n", stderr);
        automation.RunHeadless();
        startup.ExitInstance();
        return 0;
    }

    // A failed toolkit assertion is reported on stderr; the program shows no box for it.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
        std::fprintf(stderr, "davo: toolkit assertion %s:%d %s: %s %s\n", static_cast<const char*>(file.utf8_str()), line,
                     static_cast<const char*>(func.utf8_str()), static_cast<const char*>(cond.utf8_str()),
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
