// CPileAppStartup: the display-free steps of the program's start-up and shut-down, and what they leave.
#pragma once

#include "app/automation/core/AutomationHost.h"
#include "app/shell/core/CommandLine.h"
#include "app/document/PileAppState.h"
#include "app/shell/core/StartupController.h"
#include "app/document/UsageLog.h"
#include "framework/PrefData.h"

#include <memory>
#include <string>
#include <vector>

// The windows run the remaining steps after these; a registration run and a failed start-up end
// here. Every step that touches the outside world is a virtual member, so that tests can record
// the order and stand in for the store or the libraries.
class CPileAppStartup
{
public:
    enum OUTCOME {
        OUTCOME_CONTINUE, // go on with the windows (or the headless automation loop)
        OUTCOME_END,      // registration done: end with exit code 0
        OUTCOME_FAILED,   // the automation socket was refused or registration failed: end with exit code 2
    };

    // The user's profile: "Software\Tarko\Davo" in the settings store.
    static constexpr const char* kProfileKey = "Software\\Tarko\\Davo";
    static constexpr int kRecentFileCount = 10;
    static constexpr int kDefaultApplicationLook = 617;

    CPileAppStartup(const CCommandLine& commandLine, IAutomationHost& automation);
    virtual ~CPileAppStartup();
    CPileAppStartup(const CPileAppStartup&) = delete;
    CPileAppStartup& operator=(const CPileAppStartup&) = delete;

    // Steps 1 to 12 of the start-up.
    OUTCOME InitInstance();
    // Steps 1, 3, 5 and 6 of the shut-down; they run after any outcome of InitInstance, once (a
    // second call does nothing).
    void ExitInstance();
    bool HasExited() const { return m_bExited; }

    const CCommandLine& GetCommandLine() const { return m_CommandLine; }
    CPileAppState& GetState() { return m_State; }
    const CPileAppState& GetState() const { return m_State; }
    CLocalUsageLog& GetUsageLog() { return m_UsageLog; }
    // Null before step 4 and after the shut-down.
    Tarko::Data::CPrefData* GetPreferences() const { return m_pPreferences.get(); }
    bool SavePreferences() const;
    // The recent files of the profile, newest first ("File1", "File2", ...), without gaps.
    const std::vector<std::string>& GetRecentFiles() const { return m_RecentFiles; }
    int GetApplicationLook() const { return m_nApplicationLook; }
    bool IsSplashEnabled() const { return m_bSplashEnabled; }

protected:
    virtual void LoadProfile();                                        // step 3
    virtual void RestorePreferences();                                 // step 4
    virtual void LoadUnitProfile();                                    // step 5
    virtual void EnableReporting(bool enable);                         // step 6
    virtual void StartLibraries();                                     // step 10
    virtual void LogEvent(const std::string& key);                     // step 11
    virtual bool RunRegistration(CCommandLine::SHELL_COMMAND command); // step 12
    virtual void WriteUnitProfile();                                   // exit step 3
    virtual void StopLibraries();                                      // exit step 5
    virtual void DeletePreferences();                                  // exit step 6

private:
    CCommandLine m_CommandLine;
    IAutomationHost& m_Automation;
    CPileAppState m_State;
    CLocalUsageLog m_UsageLog;
    std::unique_ptr<Tarko::Data::CPrefData> m_pPreferences;
    std::unique_ptr<Davo::CStartupController> m_pStartup;
    std::vector<std::string> m_RecentFiles;
    int m_nApplicationLook = kDefaultApplicationLook;
    bool m_bSplashEnabled = false;
    bool m_bExited = false;
};
