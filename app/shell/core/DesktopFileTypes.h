// DesktopFileTypes: the model files' types on the desktop, a shared MIME type for each form and a desktop entry that opens them with the program.
#pragma once

#include <string>

namespace DesktopFileTypes {

// The text form, known by its first line; the JSON form, a kind of JSON known by its header member.
inline constexpr const char* kTextModelType = "application/x-davo-model";
inline constexpr const char* kJsonModelType = "application/x-davo-model+json";

// The shared-mime-info package of both types. ".pls" is also a playlist's extension: the types
// share it, and the first line decides.
std::string MimePackage();
// The desktop entry "Davo" that opens both types with the program (an absolute path).
std::string DesktopEntry(const std::string& programPath);

// The user's data folder: $XDG_DATA_HOME, else ~/.local/share.
std::string UserDataFolder();

// Writes the package to <dataFolder>/mime/packages/davo.xml and the entry to
// <dataFolder>/applications/davo.desktop, each only when missing or different, and after a change
// rebuilds that folder's MIME cache (update-mime-database, when installed). False with the reason
// when a file cannot be written; a missing cache tool is no failure.
bool Install(const std::string& dataFolder, const std::string& programPath, std::string& error);

} // namespace DesktopFileTypes
