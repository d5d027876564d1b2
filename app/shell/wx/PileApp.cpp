// Start-up and shut-down of the program's windows.
#include "app/shell/wx/PileApp.h"

#include "app/shell/wx/MainFrame.h"
#include "app/shell/wx/PileDocManager.h"

CPileApp::CPileApp(const CCommandLine& commandLine) : m_CommandLine(commandLine)
{
    SetAppName("Davo");
    SetVendorName("Tarko");
}

CPileApp::~CPileApp() = default;

bool CPileApp::InitInstance()
{
    m_State.m_bAutomationServer = m_CommandLine.m_nShellCommand == CCommandLine::SHELL_AUTOMATION;
    if (m_State.m_bAutomationServer)
        m_UsageLog.LogFeatureUsage("feature::COM");

    m_pDocManager = std::make_unique<CPileDocManager>();
    m_pMainFrame = new CMainFrame(m_pDocManager.get(), "Davo");
    SetTopWindow(m_pMainFrame);
    // An automation client decides itself whether the window is shown.
    if (!m_State.m_bAutomationServer)
        m_pMainFrame->Show();
    return true;
}

int CPileApp::ExitInstance()
{
    // The frame is destroyed by now (the toolkit deletes top-level windows before it calls this);
    // the document manager had to outlive it.
    m_pDocManager.reset();
    return wxApp::OnExit();
}
