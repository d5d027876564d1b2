// The automation registrar's entries: private JSON files of the user, read-only ones of the machine.
#include "framework/AutomationRegistrar.h"

#include "framework/JsonInput.h"

#include "support/BaseUtil.h"
#include "support/FileUtilities.h"

#include <rapidjson/document.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace Tarko::AutomationRegistrar {

namespace {

// Keeps automation class registrations as JSON files and turns a key into the program to start.
// Writing and removing work in the user's folder, while resolving searches that folder and then
// the machine's, so a user's entry hides a machine's entry of the same key. Resolve checks the
// key, lets ReadEntry find and parse the file, follows a CurVer to a second entry, then checks the
// server named there. Nothing is cached between calls, and failures come back as false or an empty
// optional with the reason in error.
constexpr const char* kSubFolder = "Tarko/Automation";
// An entry is a few hundred bytes; the interface description some tens of kilobytes.
constexpr std::uintmax_t kMaxEntryBytes = 1u << 20;

// Appends the ending as text, because replace_extension would cut a key such as "A.B.1" at its
// last dot and give "A.B.json".
fs::path EntryPath(const fs::path& folder, const std::string& key) { return folder / (key + ".json"); }

// The entry of the key in the first folder that holds one; none when no folder does.
std::optional<rapidjson::Document> ReadEntry(const std::string& key, std::string& error)
{
    // The first regular file found decides, even a broken one: a malformed user entry ends in an
    // error and does not fall back to the machine's.
    for (const fs::path& folder : SearchFolders()) {
        const fs::path path = EntryPath(folder, key);
        std::error_code fault;
        if (!fs::is_regular_file(path, fault))
            continue;
        // When the size cannot be read, file_size returns the largest uintmax_t and sets fault, so
        // that case ends here too.
        if (fs::file_size(path, fault) > kMaxEntryBytes || fault) {
            error = "the entry " + path.string() + " is too large to be one";
            return std::nullopt;
        }
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        rapidjson::Document entry;
        if (!in || !ParseOutsideJson(entry, text.str()) || !entry.IsObject()) {
            error = "the entry " + path.string() + " is not a JSON object";
            return std::nullopt;
        }
        return entry;
    }
    error = "no automation class \"" + key + "\" is registered";
    return std::nullopt;
}

// The object must be a JSON object, as FindMember requires. The pointer leads into its document
// and is valid only while that document lives.
const rapidjson::Value* Member(const rapidjson::Value& object, const char* name)
{
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

} // namespace

fs::path UserFolder()
{
    return fs::path(Kelm::Util::getSpecialFolder(Kelm::Util::SPECIAL_FOLDER_APPDATA, false)) / kSubFolder;
}

std::vector<fs::path> SearchFolders()
{
    std::vector<fs::path> folders{UserFolder()};
    for (const std::string& folder : Kelm::Util::getDataSearchFolders())
        folders.push_back(fs::path(folder) / kSubFolder);
    return folders;
}

bool IsValidKey(const std::string& key)
{
    // The key becomes a file name: a slash would lead into another folder, and a null character
    // would end the path early in system calls.
    return !key.empty() && key != "." && key != ".." && key.find('/') == std::string::npos &&
           key.find('\0') == std::string::npos;
}

bool WriteEntries(const std::vector<std::pair<std::string, std::string>>& entries, std::string& error)
{
    const fs::path folder = UserFolder();
    if (!KelmFile::RecursiveCreateDirectory(folder.string(), 0700)) {
        error = "cannot make the folder " + folder.string();
        return false;
    }
    for (const auto& [key, text] : entries) {
        const fs::path path = EntryPath(folder, key);
        // The key is tested first, so an invalid one stops the loop before anything is written for
        // it.
        if (!IsValidKey(key) || !KelmFile::ReplaceFileWhole(path.string(), text, 0600)) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

bool RemoveEntries(const std::vector<std::string>& keys, std::string& error)
{
    for (const std::string& key : keys) {
        std::error_code fault;
        const fs::path path = EntryPath(UserFolder(), key);
        // For a missing file remove returns false and leaves fault clear, so it passes. An invalid
        // key fails with fault clear, and the message then gives no system reason.
        if (!IsValidKey(key) || (!fs::remove(path, fault) && fault)) {
            error = "cannot remove " + path.string() + (fault ? ": " + fault.message() : "");
            return false;
        }
    }
    return true;
}

std::optional<CServerEntry> Resolve(const std::string& key, std::string& error)
{
    std::string current = key;
    // A version-independent key names the current one; one step is all the registrar writes.
    for (int step = 0; step < 2; ++step) {
        if (!IsValidKey(current)) {
            error = "\"" + current + "\" is not an automation class name";
            return std::nullopt;
        }
        std::optional<rapidjson::Document> entry = ReadEntry(current, error);
        if (!entry)
            return std::nullopt;
        // CurVer counts at step 0 only: key A naming B reads A.json, then B.json, which must name
        // a server itself.
        if (const rapidjson::Value* next = Member(*entry, "CurVer"); next && next->IsString() && step == 0) {
            // Copies the text out before continue destroys the document that owns it.
            current = next->GetString();
            continue;
        }
        const rapidjson::Value* server = Member(*entry, "server");
        const rapidjson::Value* path = server && server->IsObject() ? Member(*server, "path") : nullptr;
        if (!path || !path->IsString()) {
            error = "the entry of \"" + current + "\" names no server";
            return std::nullopt;
        }
        CServerEntry result;
        result.m_sPath = path->GetString();
        std::error_code fault;
        // The regular file test is needed beside X_OK, which a folder can pass as well.
        if (!fs::path(result.m_sPath).is_absolute() || !fs::is_regular_file(result.m_sPath, fault) ||
            ::access(result.m_sPath.c_str(), X_OK) != 0) {
            error = "the server " + result.m_sPath + " of \"" + current +
                    "\" is not an executable file with an absolute path";
            return std::nullopt;
        }
        // Arguments are optional: without an array the list stays empty, and elements that are not
        // text are skipped.
        if (const rapidjson::Value* arguments = Member(*server, "arguments"); arguments && arguments->IsArray())
            for (const rapidjson::Value& argument : arguments->GetArray())
                if (argument.IsString())
                    result.m_Arguments.emplace_back(argument.GetString());
        return result;
    }
    error = "the entry of \"" + key + "\" names a current version that names another";
    return std::nullopt;
}

} // namespace Tarko::AutomationRegistrar
