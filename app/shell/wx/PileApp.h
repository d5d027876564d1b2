// CPileApp: the program's application object; the window steps of the start-up and shut-down.
#pragma once

#include "app/ui/core/CommandIds.h"

#include "app/shell/core/PileAppStartup.h"
#include "app/document/ShellPrompt.h"
#include "app/ui/WindowServices.h"

#include <wx/app.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAutomationWxServer;
class CMainFrame;
class wxDocument;
class CPileDoc;
class CPileDocManager;
class CPileDocTemplate;

// The display-free steps ran before the toolkit started (CPileAppStartup); this object runs the
// rest in the event loop's process: the document manager, the main frame and what the user sees
// first, and at the end takes down what it made before the display-free exit steps.
class CPileApp : public wxApp, public IWindowServices
{
public:
    // The program's application object; null while none runs.
    static CPileApp* Instance();

    CPileApp();
    ~CPileApp() override;

    // The start-up whose display-free steps have run; it outlives this object's windows.
    void Attach(CPileAppStartup& startup) { m_pStartup = &startup; }

    bool OnInit() override;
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
    // The default windows of the active model: the Undrained command's grid, then a fresh
    // graphics window, active.
    void OpenDefaultViews();
    static constexpr int kUndrainedCommand = Davo::Commands::ID_UNDRAINED;

    // The document of the main frame's active child window; null with none.
    wxDocument* GetActiveDocument() const;
    // The templates in the order of the template table; null before step 16 and after the exit.
    CPileDocTemplate* GetTemplate(std::size_t row) const;
    // The program's help file (step 14).
    const std::string& GetHelpFilePath() const { return m_strHelpFilePath; }

    // Where questions and file choices go; the toolkit's boxes unless a test sets its own.
    void SetPrompt(IShellPrompt& prompt) { m_pPrompt = &prompt; }
    IShellPrompt& GetPrompt() override { return *m_pPrompt; }
    // The window services: help on a topic, the main frame, and the model windows by kind.
    void ShowHelp(int context) override;
    int RunModalDialog(wxDialog& dialog) override;
    wxAuiMDIParentFrame* GetParentFrame() override;
    wxView* OpenWindow(int kind, wxDocument& document) override;
    wxView* GetWindow(const wxDocument& document, int kind) override;
    void RunLengthWizard(CPileDoc& document, int stage, int profile, int section) override;
    // How a new program instance is started; tests record instead.
    using ProgramStarter = std::function<bool(const std::vector<std::string>& arguments, std::string& error)>;
    void SetProgramStarter(ProgramStarter starter) { m_StartProgram = std::move(starter); }
    // The starter of the desktop's programs (the opener, the mail program) as well.
    const ProgramStarter& GetProgramStarter() const { return m_StartProgram; }
    // The program's own starter: the program is looked for on the PATH when named without a folder
    // and started without a shell; false with the reason when it cannot be started. Its end is
    // watched: when it exits with a failure (a desktop helper that starts but finds no mail program
    // or browser), the prompt shows a message with the command and the exit status.
    bool StartWatchedProgram(const std::vector<std::string>& arguments, std::string& error);

    CPileAppStartup& GetStartup() const { return *m_pStartup; }
    const CPileAppState& GetState() const { return m_pStartup->GetState(); }
    CPileDocManager* GetDocManager() const { return m_pDocManager.get(); }
    CMainFrame* GetMainFrame() const { return m_pMainFrame; }
    // The path most recently chosen in File Open; at start-up the newest recent file.
    const std::string& GetLastFilePath() const { return m_strLastFilePath; }

    // The automation server of an automation run with a display (made at start-up, gone at the
    // exit steps); null otherwise.
    CAutomationWxServer* GetAutomationServer() const { return m_pAutomationServer.get(); }

    // The "os::" usage value of this platform.
    static constexpr const char* kOsName = "Not_determined";

private:
    // Step 16: one template per row; the visible rows' go to the document manager.
    void CreateTemplates();
    // Step 21: the start dialog, when the preference asks for it, and the command chosen in it.
    void RunStartDialog();
    std::unique_ptr<CPileDoc> MakeDocument();

    CPileAppStartup* m_pStartup = nullptr;
    std::unique_ptr<CPileDocManager> m_pDocManager;
    CMainFrame* m_pMainFrame = nullptr; // owned by the toolkit once created
    std::string m_strLastFilePath;
    std::string m_strHelpFilePath;
    std::vector<CPileDocTemplate*> m_Templates;                      // every row's, in table order
    std::vector<std::unique_ptr<CPileDocTemplate>> m_OwnedTemplates; // the rows the manager does not hold
    std::unique_ptr<IShellPrompt> m_pOwnPrompt;
    IShellPrompt* m_pPrompt = nullptr;
    ProgramStarter m_StartProgram;
    std::unique_ptr<CAutomationWxServer> m_pAutomationServer;
};

// The whole program: the command line, the display-free start-up, then the windows when a display
// is there (else the automation host's headless loop), and the shut-down. The exit code.
int RunPileProgram(int argc, char** argv, IAutomationHost& automation);
