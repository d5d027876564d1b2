// ModuleVersions: the program's own file and the shared libraries it loaded, and the version lines About shows of them.
#pragma once

#include <string>
#include <vector>

namespace Davo::ModuleVersions {

// The running program's file, then the engine's and the numeric library's, as loaded (links
// resolved); a module that cannot be named is left out.
std::vector<std::string> ProgramModuleFiles();

// For each file in order with a version record (the one compiled into the program, or the
// "<file>.version" file beside a library): its file name, a blank and its file version
// ("libvarnek.so 1.2.3.0"), followed by "\r\n". A file without a record gives no line.
std::string ComponentsText(const std::vector<std::string>& files);

} // namespace Davo::ModuleVersions
