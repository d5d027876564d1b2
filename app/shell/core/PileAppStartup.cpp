// The display-free start-up and shut-down steps, in their fixed order.
#include "app/shell/core/PileAppStartup.h"

#include "app/shell/core/RecentFileList.h"

#include "app/document/WorkingFolder.h"

#include "framework/GeoGlobal.h"
#include "support/Registry.h"

#include <cstdint>

// Brings the program from a parsed command line to the point where windows can open, and takes it
// down again. InitInstance loads the user's settings first, because later steps read them, then
// attaches automation, starts the libraries and handles a registration run, returning early on
// failure. The results stay in m_State and the other members until ExitInstance writes the units
// back and releases the libraries and preferences. The command line is copied, but the automation
// host is kept by reference and must outlive this object.
CPileAppStartup::CPileAppStartup(const CCommandLine& commandLine, IAutomationHost& automation)
    : m_CommandLine(commandLine), m_Automation(automation)
{
}

CPileAppStartup::~CPileAppStartup() = default;

CPileAppStartup::OUTCOME CPileAppStartup::InitInstance()
{
    m_State.m_bAutomationServer = false;                  // 1
    LoadProfile();                                        // 3
    RestorePreferences();                                 // 4
    LoadUnitProfile();                                    // 5
    // Dereferences m_pPreferences without a null test, so RestorePreferences must have run. It
    // also precedes LogEvent, so that the user's choice reaches the log before any event does.
    EnableReporting(m_pPreferences->m_bSendErrorReports); // 6
    const bool automation = m_CommandLine.m_nShellCommand == CCommandLine::SHELL_AUTOMATION;
    // A refused socket returns before the libraries start and with m_bAutomationServer still
    // false; ExitInstance then resets an empty m_pStartup, which does nothing.
    if (automation && !m_Automation.Attach(m_CommandLine.m_nAutomationFd)) // 8
        return OUTCOME_FAILED;
    m_bSplashEnabled = m_CommandLine.m_bShowSplash; // 9
    StartLibraries();                               // 10
    if (automation)                                 // 11
    {
        m_State.m_bAutomationServer = true;
        LogEvent("feature::COM");
        // Servers that were killed left their working folders; nobody else will remove them.
        Davo::RemoveStaleServerFolders();
    }
    if (m_CommandLine.m_nShellCommand == CCommandLine::SHELL_UNREGISTER ||
        m_CommandLine.m_nShellCommand == CCommandLine::SHELL_REGISTER) // 12
    {
        return RunRegistration(m_CommandLine.m_nShellCommand) ? OUTCOME_END : OUTCOME_FAILED;
    }
    return OUTCOME_CONTINUE;
}

void CPileAppStartup::ExitInstance()
{
    if (m_bExited)
        return;
    m_bExited = true;
    m_Automation.Revoke(); // 1
    WriteUnitProfile();    // 3
    StopLibraries();       // 5
    DeletePreferences();   // 6
}

// Returns false once ExitInstance has dropped the preferences, so a save has to come before the
// shut-down.
bool CPileAppStartup::SavePreferences() const { return m_pPreferences && m_pPreferences->SaveToRegistry(kProfileKey); }

void CPileAppStartup::LoadProfile()
{
    m_RecentFiles.clear();
    m_nApplicationLook = kDefaultApplicationLook;
    Kelm::CRegistryKey key;
    if (Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, kProfileKey, key, false)) {
        // The looks are the commands 612 to 623; anything else is damage.
        std::uint32_t look = 0;
        // A stored 612 or 623 is taken; 624 or an unreadable value keeps the default set above.
        if (Kelm::readRegistryDword(key, "ApplicationLook", look) && look >= 612 && look <= 623)
            m_nApplicationLook = static_cast<int>(look);
        Kelm::closeRegistryKey(key);
    }
    m_RecentFiles = Davo::RecentFileList::Read(kProfileKey);
}

void CPileAppStartup::RestorePreferences()
{
    m_pPreferences = std::make_unique<Tarko::Data::CPrefData>();
    m_pPreferences->RestoreFromRegistry(kProfileKey);
}

void CPileAppStartup::LoadUnitProfile()
{
    if (!Tarko::GeoGlobal::GetGeoUnitProfile(m_State.m_Units, kProfileKey))
        Tarko::GeoGlobal::SetGeoUnitDefaults(m_State.m_Units);
}

void CPileAppStartup::EnableReporting(bool enable) { m_UsageLog.Enable(enable); }

void CPileAppStartup::StartLibraries() { m_pStartup = std::make_unique<Davo::CStartupController>(nullptr); }

void CPileAppStartup::LogEvent(const std::string& key) { m_UsageLog.LogFeatureUsage(key); }

bool CPileAppStartup::RunRegistration(CCommandLine::SHELL_COMMAND command)
{
    // Any command but SHELL_REGISTER unregisters, so the caller must filter; InitInstance calls
    // this for the two registration commands only.
    return command == CCommandLine::SHELL_REGISTER ? m_Automation.Register() : m_Automation.Unregister();
}

void CPileAppStartup::WriteUnitProfile() { Tarko::GeoGlobal::WriteGeoUnitProfile(m_State.m_Units, kProfileKey); }

void CPileAppStartup::StopLibraries() { m_pStartup.reset(); }

void CPileAppStartup::DeletePreferences() { m_pPreferences.reset(); }
