// Start-up object of the engine library: keeps the engine's copy of the support library and the
// framework's services running while any instance lives.
#include "engine/model/StartupController.h"

#include "support/Diagnostics.h"
#include "support/Maintenance.h"

namespace Varnek {

unsigned int CStartupController::m_iRef = 0;
std::unique_ptr<Tarko::CStartupController> CStartupController::m_pTerroxStartup;

CStartupController::CStartupController(const std::string& applicationName, Kelm::ModuleHandle module)
{
    if (m_iRef++ != 0)
        return;
    // The support library linked into this library keeps its own state: this starts the engine's copy.
    Kelm::initialise(applicationName, module, false, false);
    m_pTerroxStartup = std::make_unique<Tarko::CStartupController>(applicationName, module);
    Kelm::trace("Varnek::CStartupController: started for \"%s\"\n", applicationName.c_str());
}

CStartupController::CStartupController(const CStartupController&) { ++m_iRef; }

CStartupController& CStartupController::operator=(const CStartupController&) { return *this; }

CStartupController::~CStartupController()
{
    if (--m_iRef != 0)
        return;
    Kelm::trace("Varnek::CStartupController: stopping\n");
    m_pTerroxStartup.reset();
    Kelm::terminate();
}

} // namespace Varnek
