// Start-up object of the engine library: keeps the engine's copy of the support library and the
// framework's services running while any instance lives.
#pragma once

#include "framework/StartupController.h"
#include "support/ModuleHandle.h"

#include <memory>
#include <string>

namespace Varnek {

// The first live instance starts the engine's own copy of the support library for the given
// application and module (no crash reporter, no working log) and then the framework's start-up
// object; the last one to go stops them in reverse order. The program makes one after its own
// start-up of the support library, giving its own name and module, and destroys it before its own
// shutdown. Instances are made and destroyed on the program's main thread only.
class CStartupController
{
public:
    CStartupController(const std::string& applicationName, Kelm::ModuleHandle module);
    // A copy is one more live instance.
    CStartupController(const CStartupController& other);
    CStartupController& operator=(const CStartupController& other);
    virtual ~CStartupController();

private:
    static unsigned int m_iRef;
    static std::unique_ptr<Tarko::CStartupController> m_pTerroxStartup;
};

} // namespace Varnek
