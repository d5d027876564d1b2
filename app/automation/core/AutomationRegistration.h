// Registering the program as the server of the automation class, and removing that registration.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Davo::AutomationRegistration {

// The three entries (key, JSON text) that registration writes: the class under its ProgID (class,
// interface and type-library ids, the version-independent ProgID as a value, the application id
// and the server: programPath with "--automation"), the version key with its "CurVer", and the
// interface description: every method of the interface in slot order with its input and output
// kinds, from the method table.
std::vector<std::pair<std::string, std::string>> Entries(const std::string& programPath);

// Writes the entries for the program (an absolute path); false with the reason.
bool Register(const std::string& programPath, std::string& error);
// Removes exactly the entries Register writes.
bool Unregister(std::string& error);

} // namespace Davo::AutomationRegistration
