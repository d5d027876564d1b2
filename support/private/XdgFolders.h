// The user's home and the XDG base folders, read from the environment on every call.
#pragma once

#include <string>
#include <vector>

namespace Kelm::Private {

// $HOME when it is an absolute path, else the password database's home; "" when neither gives one.
std::string homeFolder();

// An XDG base folder of the user: the variable when it holds an absolute path, else
// home + fallbackUnderHome (such as "/.local/state"); "" without a home. No trailing '/'.
std::string xdgUserFolder(const char* variable, const char* fallbackUnderHome);

// An XDG search list: the absolute entries of the colon-separated variable, or the defaults when it
// holds none. No trailing '/'.
std::vector<std::string> xdgSearchFolders(const char* variable, const std::vector<std::string>& defaults);

} // namespace Kelm::Private
