// Starting a program from an argument vector.
#pragma once

#include <string>
#include <vector>

namespace Kelm::Private {

// Starts arguments[0] (an absolute path) with the arguments, no shell and no PATH search, with only
// standard input, output and error inherited. On failure returns false with the system's message.
bool spawnProgram(const std::vector<std::string>& arguments, const std::string& startFolder, bool wait,
                  const std::vector<std::string>* environment, std::string& error);

} // namespace Kelm::Private
