// Encoding of one key's values in its file of the settings store, and where the stores lie.
#pragma once

#include "support/Registry.h"

#include <map>
#include <string>
#include <vector>

namespace Kelm::Private {

struct CRegistryValue
{
    REGISTRY_TYPE m_Type = REGISTRY_SZ;
    std::uint32_t m_Dword = 0;        // REGISTRY_DWORD
    std::vector<std::string> m_Texts; // one text, or the list of REGISTRY_MULTI_SZ

    bool operator==(const CRegistryValue&) const = default;
};

using CRegistryValues = std::map<std::string, CRegistryValue>;

// One value a line: its type word, its name in double quotes, then its data:
//   dword "DebugStartup" 1
//   sz "Domain Settings" "/srv/tarko"
//   expand_sz "Folder" "$HOME/x"
//   multi_sz "Versions" "a" "b"
// In quotes, \\ \" \n \r \t and \xHH stand for those bytes, so any text round-trips. Lines
// starting with '#' and malformed lines are ignored.
CRegistryValues parseRegistryValues(const std::string& text);
std::string formatRegistryValues(const CRegistryValues& values);

// The folders that hold the stores (no trailing '/'): the user's, or the machine's in search order.
std::vector<std::string> registryStoreFolders(REGISTRY_ROOT root);

// The key path as a relative path of folders ("Software/Tarko/Davo"); false for an unusable key path.
bool registryKeyPath(const std::string& subKey, std::string& relativePath);

} // namespace Kelm::Private
