// Davo::CStartupController: while it lives, the support library, the framework and the engine serve the program.
#pragma once

#include "support/ModuleHandle.h"

#include <memory>

namespace Tarko {
class CStartupController;
}
namespace Varnek {
class CStartupController;
}

namespace Davo {

class CStartupController
{
public:
    // Starts the support library under the name "Davo" for the module (crash reporter made, the
    // working log kept), then the framework's start-up and the engine's, in that order.
    explicit CStartupController(Kelm::ModuleHandle module);
    // Stops them in the reverse order, the support library last.
    virtual ~CStartupController();
    CStartupController(const CStartupController&) = delete;
    CStartupController& operator=(const CStartupController&) = delete;

private:
    std::unique_ptr<Tarko::CStartupController> m_pFramework;
    std::unique_ptr<Varnek::CStartupController> m_pEngine;
};

} // namespace Davo
