// Start-up and shutdown of one copy of the support library, and the values it keeps.
#include "support/Maintenance.h"

#include "support/Assertions.h"
#include "support/Diagnostics.h"
#include "support/KelmInstallationIdentification.h"
#include "support/MiniDumper.h"
#include "support/Registry.h"
#include "support/VersionBlock.h"
#include "support/private/LibraryState.h"

namespace Kelm {

std::string G_sApplicationName;
ModuleHandle G_hCurrentModule = nullptr;
bool G_bLibraryInitialised = false;

namespace Private {

CSwitches& switches()
{
    static CSwitches instance;
    return instance;
}

std::shared_ptr<CMiniDumper>& miniDumperSingleton()
{
    static std::shared_ptr<CMiniDumper> instance;
    return instance;
}

std::shared_ptr<Installation::CIdentification>& identificationSingleton()
{
    static std::shared_ptr<Installation::CIdentification> instance;
    return instance;
}

} // namespace Private

namespace {

// A start-up switch of the user's settings: set only when the value is stored as a number and is 1.
bool isStartupSwitchSet(const char* name)
{
    const std::string key =
        "Software\\" + CVersionBlock::getString("CompanyName") + "\\" + CVersionBlock::getString("ProductName");
    CRegistryKey registryKey;
    if (!openRegistryKey(REGISTRY_CURRENT_USER, key, registryKey, false))
        return false;
    std::uint32_t value = 0;
    const bool set = readRegistryDword(registryKey, name, value) && value == 1;
    KELM_CHECK(closeRegistryKey(registryKey), "::RegCloseKey(hkRegistryKey) == ERROR_SUCCESS");
    return set;
}

} // namespace

void initialise(const std::string& applicationName, ModuleHandle module, bool createDumper, bool workingLog)
{
    KELM_CHECK(!G_bLibraryInitialised, "!G_bLibraryInitialised");
    KELM_CHECK(!applicationName.empty(), "!CString(sApplicationName).IsEmpty()");
    G_sApplicationName = applicationName;
    G_hCurrentModule = module;
    G_bLibraryInitialised = true;

    if (createDumper) {
        // The old reporter goes first: its destruction reinstates the handlers it replaced.
        Private::miniDumperSingleton().reset();
        Private::miniDumperSingleton() = std::make_shared<CMiniDumper>();
    }
    const bool versionRead = CVersionBlock::initialise();
    KELM_CHECK(versionRead, "Kelm::CVersionBlock::initialise()");
    if ((versionRead && CVersionBlock::isPrerelease()) || isStartupSwitchSet("DebugStartup"))
        startDiagnostics();
    if (isStartupSwitchSet("AssertStartup"))
        enableAssertions();
    // Last, so that a diagnostics start above still saw the mode as it was before this call.
    Private::switches().m_bWorkingLogMode = workingLog;
}

void terminate()
{
    KELM_CHECK(G_hCurrentModule != nullptr, "G_hCurrentModule != NULL");
    KELM_CHECK(G_bLibraryInitialised, "G_bLibraryInitialised");
    KELM_CHECK(!G_sApplicationName.empty(), "!G_sApplicationName.IsEmpty()");
    Private::miniDumperSingleton().reset();
    endDiagnostics();
    CVersionBlock::terminate();
    Private::identificationSingleton().reset();
    G_sApplicationName.clear();
    G_hCurrentModule = nullptr;
    G_bLibraryInitialised = false;
}

std::string getApplicationName() { return G_sApplicationName; }

ModuleHandle getCurrentModule()
{
    KELM_CHECK(G_bLibraryInitialised, "G_bLibraryInitialised");
    return G_hCurrentModule;
}

} // namespace Kelm
