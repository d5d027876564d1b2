// State of one copy of the support library: the start-up values and the diagnostic switches.
#pragma once

#include "support/ModuleHandle.h"

#include <memory>
#include <string>

namespace Kelm {

class CMiniDumper;
namespace Installation {
class CIdentification;
}

// Every binary that links the library has its own copy of these (the library's symbols stay
// inside each binary), so the program's copy and the engine's copy start and stop separately.
extern std::string G_sApplicationName; // empty before start-up and after shutdown
extern ModuleHandle G_hCurrentModule;  // the module this copy describes
extern bool G_bLibraryInitialised;

namespace Private {

struct CSwitches
{
    bool m_bAssertions = false;    // assertion checks are reported
    bool m_bFileTrace = false;     // trace lines go to the working log
    bool m_bConsoleTrace = false;  // trace lines go to standard output
    bool m_bWorkingLogMode = true; // working log moved to the final log at shutdown, stale ones removed at start
};

CSwitches& switches();

// Singletons released by Kelm::terminate.
std::shared_ptr<CMiniDumper>& miniDumperSingleton();
std::shared_ptr<Installation::CIdentification>& identificationSingleton();

} // namespace Private
} // namespace Kelm
