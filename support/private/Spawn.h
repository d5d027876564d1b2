// Starting a program from an argument vector.
#pragma once

#include <string>
#include <vector>

namespace Kelm::Private {

// Starts arguments[0] (an absolute path) with the arguments, no shell and no PATH search, with only
// standard input, output and error inherited. The child starts with no signal blocked and every
// signal at its default action, whatever the caller blocks or ignores. When wait is set the call
// returns once the child has ended, and exitStatus (when given) receives its exit status, or 128
// plus the signal that ended it. On failure returns false with the system's message.
bool spawnProgram(const std::vector<std::string>& arguments, const std::string& startFolder, bool wait,
                  const std::vector<std::string>* environment, std::string& error, int* exitStatus = nullptr);

} // namespace Kelm::Private
