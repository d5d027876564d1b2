// Decisions of the locator that depend only on the paths they are given.
#pragma once

#include <string>
#include <vector>

namespace Kelm::Private {

// The application folder of a program folder (ending in '/'): the folder above it when the
// program lies in a folder named ...Components (compared without regard to case), else the same.
std::string applicationFolderFor(const std::string& programFolder);

// The first writable folder of the candidates (empty ones skipped), with a trailing '/'; "" when none.
std::string firstWritableFolder(const std::vector<std::string>& candidates);

} // namespace Kelm::Private
