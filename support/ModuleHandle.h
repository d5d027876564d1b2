// Handles of loaded modules (the program or a shared library) and the paths of their files.
#pragma once

#include <string>

namespace Kelm {

// A module is named by any address inside it; nullptr names the program itself.
using ModuleHandle = const void*;

// An address inside the binary that holds the calling copy of this library.
ModuleHandle getOwnModule();

// Full path of the module's file, links resolved; "" when the address lies in no loaded module.
std::string getModuleFileName(ModuleHandle module);

} // namespace Kelm
