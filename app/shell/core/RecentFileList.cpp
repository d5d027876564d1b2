// The recent files in the settings store.
#include "app/shell/core/RecentFileList.h"

#include "support/Registry.h"

namespace Davo::RecentFileList {

namespace {

// Keeps a profile's recent files as numbered string values under one subkey of the current user's
// registry root. Read and Write take the subkey and value names from the same two helpers, so what
// one stores the other finds. Write fills every slot, blank ones included, and Read drops the
// blanks, so a shorter list leaves no old entries behind.
std::string SubKey(const std::string& profileKey) { return profileKey + "\\Recent File List"; }

std::string ValueName(int index) { return "File" + std::to_string(index + 1); }

} // namespace

std::vector<std::string> Read(const std::string& profileKey)
{
    std::vector<std::string> files;
    Kelm::CRegistryKey key;
    if (!Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, SubKey(profileKey), key, false))
        return files;
    for (int i = 0; i < kMaxFiles; ++i) {
        std::string path;
        if (Kelm::readRegistryString(key, ValueName(i), path) && !path.empty())
            files.push_back(path);
    }
    Kelm::closeRegistryKey(key);
    return files;
}

bool Write(const std::string& profileKey, const std::vector<std::string>& files)
{
    Kelm::CRegistryKey key;
    if (!Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, SubKey(profileKey), key, true))
        return false;
    bool written = true;
    for (int i = 0; i < kMaxFiles; ++i) {
        const std::size_t index = static_cast<std::size_t>(i);
        // The write stands before "&& written", so one failed slot does not stop the later ones.
        // With three files, i = 3 to 9 blank File4 to File10.
        written = Kelm::writeRegistryString(key, ValueName(i), index < files.size() ? files[index] : std::string()) &&
                  written;
    }
    Kelm::closeRegistryKey(key);
    return written;
}

} // namespace Davo::RecentFileList
