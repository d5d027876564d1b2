// The automation registrar: entries naming the program that serves an automation class, written, removed and resolved.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tarko::AutomationRegistrar {

// An entry is one JSON file named after its key ("<key>.json"). The user's entries lie in
// $XDG_DATA_HOME/Tarko/Automation/ (folder 0700, files 0600); the machine's in the same folder under
// each folder of $XDG_DATA_DIRS, searched after the user's. A key is a plain file name: not empty,
// not "." or "..", no '/'.

std::filesystem::path UserFolder();
std::vector<std::filesystem::path> SearchFolders(); // the user's folder first

bool IsValidKey(const std::string& key);

// Writes each (key, JSON text) into the user's folder, each file whole (written beside and renamed
// into place). False with the reason at the first that fails; those written before stay.
bool WriteEntries(const std::vector<std::pair<std::string, std::string>>& entries, std::string& error);
// Removes the user's entries of these keys (a missing one is no fault); nothing else of the folder.
bool RemoveEntries(const std::vector<std::string>& keys, std::string& error);

// The program an entry names: "server" {"path": absolute, "arguments": [texts]}.
struct CServerEntry
{
    std::string m_sPath;
    std::vector<std::string> m_Arguments;
};

// The server of a key: the first folder holding "<key>.json" decides; an entry holding "CurVer"
// (a key) stands for that key's entry, followed once. None, with the reason, for an invalid or
// unknown key, an unreadable entry, or a path that is not absolute or not an executable file.
std::optional<CServerEntry> Resolve(const std::string& key, std::string& error);

} // namespace Tarko::AutomationRegistrar
