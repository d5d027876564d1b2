// The preferences in the settings store: one number value each, flags as 0 or 1.
#include "framework/PrefData.h"

#include "support/Registry.h"

#include <cstdint>

namespace Tarko::Data {

namespace {

std::string PreferencesKey(const std::string& programKey) { return programKey + "\\Preferences"; }

// The longest autosave interval read, minutes (a day); a longer one is damage and keeps the default.
constexpr std::int32_t kMostAutosaveMinutes = 1440;

// A flag is stored as 0 or 1; any other number is damage and keeps the default.
void ReadFlag(const Kelm::CRegistryKey& key, const char* name, bool& flag)
{
    std::uint32_t value = 0;
    if (Kelm::readRegistryDword(key, name, value) && value <= 1)
        flag = value == 1;
}

} // namespace

bool CPrefData::RestoreFromRegistry(const std::string& programKey)
{
    Kelm::CRegistryKey key;
    if (!Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, PreferencesKey(programKey), key, false))
        return false;
    ReadFlag(key, "ShowStartDialog", m_bShowStartDialog);
    ReadFlag(key, "NewInstance", m_bNewInstance);
    ReadFlag(key, "SendErrorReports", m_bSendErrorReports);
    // 0 or less (stored as its two's complement) turns the autosave off.
    std::uint32_t minutes = 0;
    if (Kelm::readRegistryDword(key, "AutosaveMinutes", minutes)) {
        const auto stored = static_cast<std::int32_t>(minutes);
        if (stored <= 0)
            m_nAutosaveMinutes = 0;
        else if (stored <= kMostAutosaveMinutes)
            m_nAutosaveMinutes = stored;
    }
    Kelm::closeRegistryKey(key);
    return true;
}

bool CPrefData::SaveToRegistry(const std::string& programKey) const
{
    Kelm::CRegistryKey key;
    if (!Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, PreferencesKey(programKey), key, true))
        return false;
    const bool written =
        Kelm::writeRegistryDword(key, "ShowStartDialog", m_bShowStartDialog) &&
        Kelm::writeRegistryDword(key, "NewInstance", m_bNewInstance) &&
        Kelm::writeRegistryDword(key, "SendErrorReports", m_bSendErrorReports) &&
        Kelm::writeRegistryDword(key, "AutosaveMinutes", static_cast<std::uint32_t>(m_nAutosaveMinutes));
    Kelm::closeRegistryKey(key);
    return written;
}

} // namespace Tarko::Data
