// CPileApp: the program's application object; it brings the process up and takes it down.
#pragma once

#include "app/shell/core/CommandLine.h"
#include "app/shell/core/PileAppState.h"
#include "app/shell/core/UsageLog.h"

#include <wx/app.h>

#include <memory>

class CMainFrame;
class CPileDocManager;

class CPileApp : public wxApp
{
public:
    // The command line was read before the toolkit started.
    explicit CPileApp(const CCommandLine& commandLine);
    ~CPileApp() override;

    bool OnInit() override { return InitInstance(); }
    int OnExit() override { return ExitInstance(); }

    bool InitInstance();
    int ExitInstance();

    const CPileAppState& GetState() const { return m_State; }
    CPileAppState& GetState() { return m_State; }
    IUsageLog& GetUsageLog() { return m_UsageLog; }
    CPileDocManager* GetDocManager() const { return m_pDocManager.get(); }
    CMainFrame* GetMainFrame() const { return m_pMainFrame; }

private:
    CCommandLine m_CommandLine;
    CPileAppState m_State;
    CLocalUsageLog m_UsageLog;
    std::unique_ptr<CPileDocManager> m_pDocManager;
    CMainFrame* m_pMainFrame = nullptr;  // owned by the toolkit once created
};
