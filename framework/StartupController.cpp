// Start-up object of the framework's services: while one lives, they serve the application it names.
#include "framework/StartupController.h"

namespace Tarko {

namespace {

// One copy is shared by the start-up objects and the static getters.
struct CFrameworkState
{
    std::string m_sApplicationName;
    const void* m_pModule = nullptr;
    unsigned m_iInstances = 0;
};

// A function-local static is built on first use, so even a start-up object that is itself a global
// finds it ready.
CFrameworkState& state()
{
    static CFrameworkState instance;
    return instance;
}

} // namespace

// Saves the current name and module before replacing them, which lets objects nest.
CStartupController::CStartupController(const std::string& applicationName, const void* module)
    : m_sPreviousApplicationName(state().m_sApplicationName), m_pPreviousModule(state().m_pModule)
{
    state().m_sApplicationName = applicationName;
    state().m_pModule = module;
    ++state().m_iInstances;
}

// Restores what this object found, so objects must end in reverse order of creation.
CStartupController::~CStartupController()
{
    state().m_sApplicationName = m_sPreviousApplicationName;
    state().m_pModule = m_pPreviousModule;
    --state().m_iInstances;
}

const std::string& CStartupController::getApplicationName() { return state().m_sApplicationName; }
const void* CStartupController::getModule() { return state().m_pModule; }
unsigned CStartupController::getInstanceCount() { return state().m_iInstances; }

} // namespace Tarko
