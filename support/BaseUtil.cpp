// Starting programs, long paths, the user's standard folders, file searches and small text helpers.
#include "support/BaseUtil.h"

#include "support/Assertions.h"
#include "support/Diagnostics.h"
#include "support/TextConversion.h"
#include "support/private/Spawn.h"
#include "support/private/XdgFolders.h"

#include <glob.h>

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/join.hpp>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Kelm::Util {

namespace {

// Splits the text after the program into arguments. False on an unterminated quote.
bool splitArguments(const std::string& text, std::vector<std::string>& arguments)
{
    std::string current;
    // Tracked apart from the text so that an empty quoted argument still counts: in `a "" b` the
    // quotes set the flag while the text stays empty, and three arguments come out, the second one
    // empty.
    bool inArgument = false;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Must be tested before the plain quote below. The pair yields a literal quote and leaves
        // the quoting state alone; a backslash before any other character is kept as an ordinary
        // character.
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == '"') {
            current += '"';
            inArgument = true;
            ++i;
        } else if (c == '"') {
            // A quote switches the state without ending the argument, so `--name="a b"c` gives the
            // single argument `--name=a bc`.
            quoted = !quoted;
            inArgument = true;
        } else if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
            // With the flag cleared, leading blanks and runs of blanks add no empty arguments.
            if (inArgument)
                arguments.push_back(current);
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (quoted)
        return false;
    // The last argument usually has no blank after it, so it is still pending here.
    if (inArgument)
        arguments.push_back(current);
    return true;
}

// The program path and its arguments. False on an unterminated quote or an empty program.
bool splitCommandLine(const std::string& commandLine, std::vector<std::string>& arguments)
{
    std::string rest;
    // A quoted program ends at the next quote, and a backslash has no special meaning in it. The
    // text after that quote goes to splitArguments.
    if (!commandLine.empty() && commandLine.front() == '"') {
        const std::size_t closing = commandLine.find('"', 1);
        if (closing == std::string::npos)
            return false;
        arguments.push_back(commandLine.substr(1, closing - 1));
        rest = commandLine.substr(closing + 1);
    } else {
        // An unquoted program ends at the first blank: `/opt/my tool -v` runs /opt/my with the
        // arguments tool and -v. Text made only of blanks gives an empty program, which is refused
        // below.
        const std::string trimmed = boost::algorithm::trim_left_copy(commandLine);
        const std::size_t end = trimmed.find_first_of(" \t\r\n");
        arguments.push_back(trimmed.substr(0, end));
        rest = end == std::string::npos ? std::string() : trimmed.substr(end);
    }
    if (arguments.front().empty())
        return false;
    return splitArguments(rest, arguments);
}

// An empty folder stays empty: a slash added to it would turn "no folder" into the root folder.
std::string withTrailingSlash(std::string folder, bool trailingSlash)
{
    if (trailingSlash && !folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

// Splits the command line, makes the program path absolute and hands the vector to spawnProgram.
// Each failing step leaves its reason in error and started false, so one trace at the end covers
// them all.
bool executeApplication(const std::string& commandLine, const std::string& startFolder, bool wait, bool /*hide*/,
                        const std::vector<std::string>* environment)
{
    std::vector<std::string> arguments;
    std::string error;
    bool started = false;
    if (!splitCommandLine(commandLine, arguments)) {
        error = "malformed command line";
    } else {
        // A relative program is taken from the current folder, never searched for on the PATH.
        std::error_code pathError;
        const fs::path program = fs::absolute(arguments.front(), pathError);
        if (pathError) {
            error = pathError.message();
        } else {
            arguments.front() = program.string();
            int exitStatus = 0;
            started = Private::spawnProgram(arguments, startFolder, wait, environment, error, &exitStatus);
            // The exit status does not affect the result: a program that ran and failed still
            // returns true.
            if (started && exitStatus != 0)
                trace("sExecString = \"%s\" ended with exit status %d\n", commandLine.c_str(), exitStatus);
        }
    }
    if (!started) {
        trace("last error = \"%s\"\n",
              Format("sExecString = \"%s\", sStartDir = \"%s\", Error = \"%s\"", commandLine.c_str(),
                     startFolder.c_str(), boost::algorithm::trim_copy(error).c_str())
                  .c_str());
    }
    return started;
}

std::string getLongPathName(const std::string& path)
{
    std::error_code error;
    const fs::path resolved = fs::canonical(path, error);
    if (error || path.empty()) {
        trace("*** Failed to obtain long path length (%s).\n", error.message().c_str());
        return {};
    }
    return resolved.string();
}

std::string getSpecialFolder(SPECIAL_FOLDER folder, bool trailingSlash)
{
    std::string path;
    // Tells two kinds of empty path apart: a folder that has no counterpart gives "" quietly,
    // while one that should exist but cannot be found also fails the check below.
    bool hasCounterpart = true;
    switch (folder) {
    case SPECIAL_FOLDER_APPDATA: path = Private::xdgUserFolder("XDG_DATA_HOME", "/.local/share"); break;
    case SPECIAL_FOLDER_LOCAL_APPDATA: path = Private::xdgUserFolder("XDG_STATE_HOME", "/.local/state"); break;
    case SPECIAL_FOLDER_PROGRAM_FILES_COMMON: path = "/usr/lib"; break;
    case SPECIAL_FOLDER_PROGRAM_FILES: path = "/opt"; break;
    case SPECIAL_FOLDER_COMMON_APPDATA: path = getDataSearchFolders().front(); break;
    case SPECIAL_FOLDER_PERSONAL: {
        path = Private::homeFolder();
        std::error_code error;
        // The overload with an error code does not throw; a folder that cannot be queried counts
        // as absent and the home folder is used.
        if (!path.empty() && fs::is_directory(path + "/Documents", error))
            path += "/Documents";
        break;
    }
    case SPECIAL_FOLDER_PROGRAM_FILES_COMMONX86:
    case SPECIAL_FOLDER_WINDOWS:
    case SPECIAL_FOLDER_SYSTEM: hasCounterpart = false; break;
    }
    if (path.empty()) {
        KELM_CHECK(!hasCounterpart, "bValid && _T(\"Unable to obtain shell special folder\")");
        return {};
    }
    return withTrailingSlash(path, trailingSlash);
}

void findFiles(const std::string& pattern, std::set<std::string>& found)
{
    glob_t matches{};
    // GLOB_PERIOD lets wildcards match names with a leading dot, so hidden files are found, but
    // also "." and "..", which are filtered out below. The order is left unsorted because the set
    // sorts the paths itself.
    if (::glob(pattern.c_str(), GLOB_NOSORT | GLOB_PERIOD, nullptr, &matches) == 0) {
        for (std::size_t i = 0; i < matches.gl_pathc; ++i) {
            const std::string path = matches.gl_pathv[i];
            const std::string name = fs::path(path).filename().string();
            if (name != "." && name != "..")
                found.insert(path);
        }
    }
    ::globfree(&matches);
}

std::string join(const std::vector<std::string>& texts, char separator)
{
    std::string joined = boost::algorithm::join(texts, std::string(1, separator));
    // Empty texts at the end vanish with their separators: "a", "b", "" joined by a comma gives
    // "a,b". Empty texts in the middle keep theirs.
    boost::algorithm::trim_right_if(joined, boost::algorithm::is_from_range(separator, separator));
    return joined;
}

bool startsWithNoCase(const std::string& text, const std::string& prefix)
{
    return boost::algorithm::istarts_with(text, prefix);
}

} // namespace Kelm::Util

bool showExplorer(const std::string& folder)
{
    std::string error;
    // The folder is passed as one argument, so blanks in it need no quoting. The call does not
    // wait, so true says nothing about whether the folder was shown.
    return Kelm::Private::spawnProgram({"/usr/bin/xdg-open", folder}, "", false, nullptr, error);
}

std::vector<std::string> Kelm::Util::getDataSearchFolders()
{
    // getSpecialFolder takes the first entry without a test, so this list must not be empty.
    return Private::xdgSearchFolders("XDG_DATA_DIRS", {"/usr/local/share", "/usr/share"});
}
