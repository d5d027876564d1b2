// The program's start-up object.
#include "app/shell/core/StartupController.h"

#include "engine/model/StartupController.h"
#include "framework/StartupController.h"
#include "support/Maintenance.h"

namespace Davo {

namespace {
// Ties the support library, the framework and the engine to the lifetime of one object, all
// started under the same name and module. Kelm is initialised before the other two are made and
// terminated after both are gone.
constexpr const char* kApplicationName = "Davo";
}

CStartupController::CStartupController(Kelm::ModuleHandle module)
{
    Kelm::initialise(kApplicationName, module, true, true);
    m_pFramework = std::make_unique<Tarko::CStartupController>(kApplicationName, module);
    m_pEngine = std::make_unique<Varnek::CStartupController>(kApplicationName, module);
}

CStartupController::~CStartupController()
{
    // Members are destroyed only after the destructor's body, which would be after
    // Kelm::terminate, hence the explicit resets.
    m_pEngine.reset();
    m_pFramework.reset();
    Kelm::terminate();
}

} // namespace Davo
