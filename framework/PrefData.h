// Tarko::Data::CPrefData: the user's preferences, kept in the settings store under the program's key.
#pragma once

#include <string>

namespace Tarko::Data {

class CPrefData
{
public:
    // Show the start dialog when the program starts interactively.
    bool m_bShowStartDialog = true;
    // Open a second model in a new program instance rather than in this one.
    bool m_bNewInstance = false;
    // Record usage keys and crash reports.
    bool m_bSendErrorReports = false;
    // Interval of the main frame's first autosave timer, minutes (1 to 1440); 0 or less: no autosave.
    int m_nAutosaveMinutes = 10;

    // programKey: the program's key in the user's store, such as "Software\Tarko\Davo"; the
    // preferences are its subkey "Preferences". A value that is missing, of another type or out of
    // range leaves its member at the default. False when the key does not exist yet.
    bool RestoreFromRegistry(const std::string& programKey);
    // False when the store cannot be written.
    bool SaveToRegistry(const std::string& programKey) const;

    bool operator==(const CPrefData&) const = default;
};

} // namespace Tarko::Data
