// Start-up and shutdown of one copy of the support library, and the values it keeps.
#pragma once

#include "support/ModuleHandle.h"

#include <string>

namespace Kelm {

// The application name given at start-up; empty before start-up and after shutdown.
std::string getApplicationName();
// The module this copy describes (its file and version record).
ModuleHandle getCurrentModule();

} // namespace Kelm
