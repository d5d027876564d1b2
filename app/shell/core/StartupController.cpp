// The program's start-up object.
#include "app/shell/core/StartupController.h"

#include "engine/model/StartupController.h"
#include "framework/StartupController.h"
#include "support/Maintenance.h"

namespace Davo {

namespace {
constexpr const char* APPLICATION_NAME = "Davo";
}

CStartupController::CStartupController(Kelm::ModuleHandle module)
{
    Kelm::initialise(APPLICATION_NAME, module, true, true);
    m_pFramework = std::make_unique<Tarko::CStartupController>(APPLICATION_NAME, module);
    m_pEngine = std::make_unique<Varnek::CStartupController>(APPLICATION_NAME, module);
}

CStartupController::~CStartupController()
{
    m_pEngine.reset();
    m_pFramework.reset();
    Kelm::terminate();
}

} // namespace Davo
