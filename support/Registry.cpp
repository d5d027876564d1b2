// Typed settings store with registry-style keys: the user's own store and a read-only machine-wide one.
#include "support/Registry.h"

#include "support/Assertions.h"
#include "support/FileUtilities.h"
#include "support/private/Registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace Kelm {

namespace {

using Private::CRegistryValue;
using Private::CRegistryValues;

// A key file larger than this is not a file of ours: it is neither read nor overwritten.
constexpr std::uintmax_t MAX_KEY_FILE_BYTES = 1 << 20;

// A key also exists when only keys below it do: with Software/Tarko/Davo.key stored,
// "Software\Tarko" has no file of its own but is found through its folder, and then reads as a key
// without values.
bool keyExists(const std::string& keyFile)
{
    std::error_code error;
    const std::string folder = keyFile.substr(0, keyFile.size() - 4); // without ".key"
    return fs::is_regular_file(keyFile, error) || fs::is_directory(folder, error);
}

// The values of a key; a missing file is a key without values; nullopt when the file cannot be read.
std::optional<CRegistryValues> loadValues(const std::string& keyFile)
{
    std::error_code error;
    if (!fs::exists(keyFile, error))
        return CRegistryValues();
    // The size is tested before reading, so an oversized file is not loaded into memory. The limit
    // is 1048576 bytes; a file of exactly that size still passes.
    const std::uintmax_t size = fs::file_size(keyFile, error);
    if (error || size > MAX_KEY_FILE_BYTES)
        return std::nullopt;
    std::ifstream in(keyFile, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return Private::parseRegistryValues(text.str());
}

// A reader never sees half a file, and a failed write leaves the old values.
bool saveValues(const std::string& keyFile, const CRegistryValues& values)
{
    return KelmFile::ReplaceFileWhole(keyFile, Private::formatRegistryValues(values), 0600);
}

// Loads the whole key file for a single value and keeps nothing between calls. A key that is not
// open, a file that cannot be read and a missing name look the same to the caller.
std::optional<CRegistryValue> readValue(const CRegistryKey& key, const std::string& name)
{
    if (!key.m_bOpen)
        return std::nullopt;
    const std::optional<CRegistryValues> values = loadValues(key.m_sFile);
    if (!values)
        return std::nullopt;
    const auto found = values->find(name);
    if (found == values->end())
        return std::nullopt;
    return found->second;
}

// The value file of a key of the user's store, with the folders above it created; false when the
// key path is unusable or the folders cannot be made.
bool userKeyFile(const std::string& subKey, std::string& keyFile)
{
    std::string relative;
    // The key path is checked before anything is created, so a rejected path leaves no folders
    // behind.
    if (!Private::registryKeyPath(subKey, relative))
        return false;
    const std::vector<std::string> stores = Private::registryStoreFolders(REGISTRY_CURRENT_USER);
    if (stores.empty())
        return false;
    keyFile = stores.front() + "/" + relative + ".key";
    return KelmFile::RecursiveCreateDirectory(KelmFile::GetDriveAndDirectory(keyFile), 0700);
}

// A value the key holds already is not written again: the file is neither rewritten nor flushed.
bool writeValue(const CRegistryKey& key, const std::string& name, const CRegistryValue& value)
{
    if (!key.m_bOpen || !key.m_bWritable)
        return false;
    // The file is replaced as a whole, so the other values must be loaded first and written back
    // with the changed one. If loading fails the write is refused, since saving then would drop
    // whatever the file holds.
    std::optional<CRegistryValues> values = loadValues(key.m_sFile);
    if (!values)
        return false;
    if (const auto held = values->find(name); held != values->end() && held->second == value)
        return true;
    (*values)[name] = value;
    return saveValues(key.m_sFile, *values);
}

} // namespace

// The key argument is assigned only on success, so a failed open leaves the caller's key as it
// was.
bool openRegistryKey(REGISTRY_ROOT root, const std::string& subKey, CRegistryKey& key, bool forWriting)
{
    if (forWriting) {
        std::string keyFile;
        if (root != REGISTRY_CURRENT_USER || !userKeyFile(subKey, keyFile))
            return false;
        std::error_code error;
        // An empty value file is written for a new key, so that it exists for later opens even if
        // no value follows. An existing file is left alone.
        if (!fs::exists(keyFile, error) && !saveValues(keyFile, {}))
            return false;
        key = CRegistryKey{keyFile, true, true};
        return true;
    }
    std::string relative;
    if (!Private::registryKeyPath(subKey, relative))
        return false;
    // The first store folder that has the key wins and the rest are not consulted: values of one
    // key are not merged across folders, so a name missing there is reported as missing even if a
    // later folder holds it.
    for (const std::string& store : Private::registryStoreFolders(root)) {
        const std::string keyFile = store + "/" + relative + ".key";
        if (keyExists(keyFile)) {
            key = CRegistryKey{keyFile, false, true};
            return true;
        }
    }
    return false;
}

// No file stays open between calls, so closing just resets the struct. Afterwards reads and writes
// through the key fail, and a second close returns false.
bool closeRegistryKey(CRegistryKey& key)
{
    const bool wasOpen = key.m_bOpen;
    key = CRegistryKey();
    return wasOpen;
}

bool readRegistryDword(const CRegistryKey& key, const std::string& name, std::uint32_t& value)
{
    const std::optional<CRegistryValue> stored = readValue(key, name);
    if (!stored || stored->m_Type != REGISTRY_DWORD)
        return false;
    value = stored->m_Dword;
    return true;
}

// The result tells whether a number was found, the out argument what it means: a stored 2 returns
// true with the flag false, while a stored text "1" returns false and leaves the flag alone.
bool readRegistryBool(const CRegistryKey& key, const std::string& name, bool& value)
{
    std::uint32_t number = 0;
    if (!readRegistryDword(key, name, number))
        return false;
    value = number == 1;
    return true;
}

bool readRegistryString(const CRegistryKey& key, const std::string& name, std::string& value)
{
    const std::optional<CRegistryValue> stored = readValue(key, name);
    if (!stored || (stored->m_Type != REGISTRY_SZ && stored->m_Type != REGISTRY_EXPAND_SZ))
        return false;
    value = stored->m_Texts.front();
    return true;
}

// The caller's list is not cleared first: {"a"} with a stored {"b", "c"} becomes {"a", "b", "c"}.
bool readRegistryMultiString(const CRegistryKey& key, const std::string& name, std::vector<std::string>& values)
{
    const std::optional<CRegistryValue> stored = readValue(key, name);
    if (!stored || stored->m_Type != REGISTRY_MULTI_SZ)
        return false;
    values.insert(values.end(), stored->m_Texts.begin(), stored->m_Texts.end());
    return true;
}

bool writeRegistryString(const CRegistryKey& key, const std::string& name, const std::string& value, REGISTRY_TYPE type)
{
    // Any other type is refused before the store is touched, because readRegistryString would not
    // accept the value back.
    if (type != REGISTRY_SZ && type != REGISTRY_EXPAND_SZ)
        return false;
    CRegistryValue stored;
    stored.m_Type = type;
    stored.m_Texts = {value};
    return writeValue(key, name, stored);
}

// The new value replaces the entry of that name whole, including its type, so a name that held a
// text becomes a number.
bool writeRegistryDword(const CRegistryKey& key, const std::string& name, std::uint32_t value)
{
    CRegistryValue stored;
    stored.m_Type = REGISTRY_DWORD;
    stored.m_Dword = value;
    return writeValue(key, name, stored);
}

bool writeRegistryMultiString(const CRegistryKey& key, const std::string& name, const std::vector<std::string>& values)
{
    CRegistryValue stored;
    stored.m_Type = REGISTRY_MULTI_SZ;
    stored.m_Texts = values;
    return writeValue(key, name, stored);
}

// Takes a key path instead of an open key. The numbers go into a copy of the stored values that is
// saved once, so a reader sees the old set or the new one, not a mixture. Values not listed are
// kept, and when a name is listed twice the last number wins.
bool writeRegistryDwordValues(const std::string& subKey,
                              const std::vector<std::pair<std::string, std::uint32_t>>& values)
{
    std::string keyFile;
    if (!userKeyFile(subKey, keyFile))
        return false;
    const std::optional<CRegistryValues> stored = loadValues(keyFile);
    if (!stored)
        return false;
    CRegistryValues updated = *stored;
    for (const auto& [name, number] : values) {
        CRegistryValue value;
        value.m_Type = REGISTRY_DWORD;
        value.m_Dword = number;
        updated[name] = value;
    }
    std::error_code error;
    // The existence test matters for an empty list on a missing key: the file loads as no values,
    // the copy equals it, and without the test the function would return true without having
    // created the key.
    if (updated == *stored && fs::exists(keyFile, error))
        return true;
    return saveValues(keyFile, updated);
}

// The read's result is kept until after the close, so the key is closed whether or not the value
// was found.
bool readRegistryStringValue(REGISTRY_ROOT root, const std::string& subKey, const std::string& name, std::string& value)
{
    CRegistryKey key;
    if (!openRegistryKey(root, subKey, key, false))
        return false;
    const bool read = readRegistryString(key, name, value);
    KELM_CHECK(closeRegistryKey(key), "RegCloseKey(hkRegistryKey) == ERROR_SUCCESS");
    return read;
}

} // namespace Kelm
