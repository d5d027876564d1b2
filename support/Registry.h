// Typed settings store with registry-style keys: the user's own store and a read-only machine-wide one.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Kelm {

// The user's keys live under $XDG_CONFIG_HOME/Tarko/ (folders 0700, files 0600, every change
// written to a new file that then replaces the old one); the machine's under the first folder of
// $XDG_CONFIG_DIRS (default /etc/xdg) that holds the key, followed by Tarko/. A key path such as
// "Software\Tarko\Davo" maps to the file Software/Tarko/Davo.key there; its parts may not be
// empty, "." or "..", nor hold '/'.
enum REGISTRY_ROOT {
    REGISTRY_CURRENT_USER,
    REGISTRY_LOCAL_MACHINE, // read only
};

enum REGISTRY_TYPE {
    REGISTRY_DWORD,     // unsigned 32-bit number
    REGISTRY_SZ,        // text
    REGISTRY_EXPAND_SZ, // text that may name environment variables; returned unexpanded
    REGISTRY_MULTI_SZ,  // list of texts
};

// An open key. Values are read from and written to the store at each call.
struct CRegistryKey
{
    std::string m_sFile; // the key's value file
    bool m_bWritable = false;
    bool m_bOpen = false;
};

// Reading: opens an existing key and creates nothing. Writing: opens the key of the user's store,
// creating it and its parents when missing; the machine's store cannot be opened for writing.
bool openRegistryKey(REGISTRY_ROOT root, const std::string& subKey, CRegistryKey& key, bool forWriting);
// False when the key was not open.
bool closeRegistryKey(CRegistryKey& key);

// Typed reads: true only when the value exists with the type asked for; the out argument is
// written only then. A text read accepts REGISTRY_SZ and REGISTRY_EXPAND_SZ.
bool readRegistryDword(const CRegistryKey& key, const std::string& name, std::uint32_t& value);
// As the number read; the flag becomes true for exactly 1 and false for any other number.
bool readRegistryBool(const CRegistryKey& key, const std::string& name, bool& value);
bool readRegistryString(const CRegistryKey& key, const std::string& name, std::string& value);
// Appends the elements of a REGISTRY_MULTI_SZ value in stored order.
bool readRegistryMultiString(const CRegistryKey& key, const std::string& name, std::vector<std::string>& values);

// Typed writes to a key opened for writing. The text type is REGISTRY_SZ or REGISTRY_EXPAND_SZ. A
// value the key holds already, of the same type, is not written again: the key's file stays as it is.
bool writeRegistryString(const CRegistryKey& key, const std::string& name, const std::string& value,
                         REGISTRY_TYPE type = REGISTRY_SZ);
bool writeRegistryDword(const CRegistryKey& key, const std::string& name, std::uint32_t value);
bool writeRegistryMultiString(const CRegistryKey& key, const std::string& name, const std::vector<std::string>& values);

// Writes the numbers into the user's key in one replacement of its file, creating the key when
// missing; writes nothing when the key already holds every one of them. False when the store
// cannot be written.
bool writeRegistryDwordValues(const std::string& subKey,
                              const std::vector<std::pair<std::string, std::uint32_t>>& values);

// Opens the key for reading, reads the text value and closes the key.
bool readRegistryStringValue(REGISTRY_ROOT root, const std::string& subKey, const std::string& name,
                             std::string& value);

} // namespace Kelm
