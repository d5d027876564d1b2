// CPileApp: the program's application object; the window steps of the start-up and shut-down.
#pragma once

#include "app/shell/core/PileAppStartup.h"
#include "app/shell/core/ShellPrompt.h"

#include <wx/app.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class wxDocument;
class CPileDocManager;

// The display-free steps ran before the toolkit started (CPileAppStartup); this object runs the
// rest in the event loop's process: the document manager, the main frame and what the user sees
// first, and at the end takes down what it made before the display-free exit steps.
class CPileApp : public wxApp
{
public:
    CPileApp();
    ~CPileApp() override;

    // The start-up whose display-free steps have run; it outlives this object's windows.
    void Attach(CPileAppStartup& startup) { m_pStartup = &startup; }

    bool OnInit() override { return InitInstance(); }
    int OnExit() override;

    // Steps 13 to 22; false ends the process.
    bool InitInstance();
    // The exit steps, once per Attach; the main frame must be gone (the toolkit destroys it before
    // OnExit).
    int ExitInstance();

    // Opens a model here, or hands it to a new program instance when the new-instance preference
    // is set, a model is open and this is no automation run; null when another instance took it or
    // opening failed.
    wxDocument* OpenDocumentFile(const std::string& path);
    // File New: a new program instance when the preference asks and a model is open (silently
    // here when it cannot start); else a new model here. Then the default windows.
    void OnFileNew();
    // File Open: the dialog starts in the last file's folder with "*.pls".
    void OnFileOpen();
    // The default windows of the active model (the graphics window).
    void OpenDefaultViews();

    // Where questions and file choices go; the toolkit's boxes unless a test sets its own.
    void SetPrompt(IShellPrompt& prompt) { m_pPrompt = &prompt; }
    IShellPrompt& GetPrompt() { return *m_pPrompt; }
    // How a new program instance is started; tests record instead.
    using ProgramStarter = std::function<bool(const std::vector<std::string>& arguments, std::string& error)>;
    void SetProgramStarter(ProgramStarter starter) { m_StartProgram = std::move(starter); }

    CPileAppStartup& GetStartup() const { return *m_pStartup; }
    const CPileAppState& GetState() const { return m_pStartup->GetState(); }
    CPileDocManager* GetDocManager() const { return m_pDocManager.get(); }
    CMainFrame* GetMainFrame() const { return m_pMainFrame; }
    // The path most recently chosen in File Open; at start-up the newest recent file.
    const std::string& GetLastFilePath() const { return m_strLastFilePath; }

    // The "os::" usage value of this platform.
    static constexpr const char* OS_NAME = "Not_determined";

private:
    CPileAppStartup* m_pStartup = nullptr;
    std::unique_ptr<CPileDocManager> m_pDocManager;
    CMainFrame* m_pMainFrame = nullptr;  // owned by the toolkit once created
    std::string m_strLastFilePath;
    std::unique_ptr<IShellPrompt> m_pOwnPrompt;
    IShellPrompt* m_pPrompt = nullptr;
    ProgramStarter m_StartProgram;
};

// The whole program: the command line, the display-free start-up, then the windows when a display
// is there (else the automation host's headless loop), and the shut-down. The exit code.
int RunPileProgram(int argc, char** argv, IAutomationHost& automation);
