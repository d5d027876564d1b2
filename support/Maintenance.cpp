// Start-up and shutdown of one copy of the support library, and the values it keeps.
#include "support/Maintenance.h"

#include "support/Assertions.h"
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

std::string getApplicationName()
{
    return G_sApplicationName;
}

ModuleHandle getCurrentModule()
{
    KELM_CHECK(G_bLibraryInitialised, "G_bLibraryInitialised");
    return G_hCurrentModule;
}

} // namespace Kelm
