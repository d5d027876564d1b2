// Start-up and shutdown of one copy of the support library, and the values it keeps.
#pragma once

#include "support/ModuleHandle.h"

#include <string>

namespace Kelm {

// Starts this copy under an application name for a module (the program passes getOwnModule(); the
// engine's copy is given the program's): stores both, installs the crash reporter when asked for,
// reads the module's version record, starts the diagnostics for a pre-release record or when the
// user's settings value "DebugStartup" of "Software\\<company>\\<product>" is the number 1, switches
// assertions on when "AssertStartup" is, and last stores the working-log mode. A second start
// without a stop, an empty name or a missing version record are reported (when assertions are on)
// and the start carries on.
void initialise(const std::string& applicationName, ModuleHandle module, bool createDumper, bool workingLog);
// Stops this copy: removes the crash reporter, ends the diagnostics (moving the working log to the
// final log in working-log mode), frees the version record and the identification and forgets the
// application name and module. The assertions switch, the console trace and the working-log mode
// keep their values.
void terminate();

// The application name given at start-up; empty before start-up and after shutdown.
std::string getApplicationName();
// The module this copy describes (its file and version record).
ModuleHandle getCurrentModule();

} // namespace Kelm
