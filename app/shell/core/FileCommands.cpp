// File New and File Open: the dialog's start and the new instance's command line.
#include "app/shell/core/FileCommands.h"

#include "support/private/Spawn.h"

#include <boost/algorithm/string/split.hpp>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace Davo::FileCommands {

namespace {
// The running program's own file, whatever it was started as.
constexpr const char* kOwnProgram = "/proc/self/exe";
}

std::string OpenDialogFolder(const std::string& lastFilePath)
{
    // A bare file name or an empty path has no parent and gives "".
    return std::filesystem::path(lastFilePath).parent_path().string();
}

std::vector<std::string> NewInstanceArguments() { return {kOwnProgram}; }

// The "--" makes CCommandLine::Parse take the path as a file even when it begins with "-".
std::vector<std::string> NewInstanceArguments(const std::string& path) { return {kOwnProgram, "--", path}; }

std::string HelpFilePath(const std::string& programPath)
{
    return std::filesystem::path(programPath).replace_extension(".chm").string();
}

// Gives the first match in PATH order, or "" when there is none, when PATH is unset, or when the
// name holds a slash.
std::string FindOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    if (name.empty() || name.find('/') != std::string::npos || !path)
        return {};
    std::vector<std::string> folders;
    boost::algorithm::split(folders, path, [](char c) { return c == ':'; });
    // Split keeps empty entries, as in "/bin::/usr/bin"; by PATH's convention they mean the
    // current folder.
    for (const std::string& folder : folders) {
        std::error_code error;
        const std::filesystem::path candidate =
            std::filesystem::absolute(std::filesystem::path(folder.empty() ? "." : folder) / name, error);
        // Folders usually pass the X_OK test as well, so the regular-file test is needed to rule
        // them out.
        if (!error && std::filesystem::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

bool StartProgram(const std::vector<std::string>& arguments, std::string& error)
{
    // Only a bare name is searched for; kOwnProgram holds slashes and goes straight to the spawn.
    // The found path replaces the first argument, while the error keeps the name as given.
    if (!arguments.empty() && arguments.front().find('/') == std::string::npos) {
        std::vector<std::string> found = arguments;
        found.front() = FindOnPath(arguments.front());
        if (found.front().empty()) {
            error = arguments.front() + ": not found";
            return false;
        }
        return Kelm::Private::spawnProgram(found, "", false, nullptr, error);
    }
    return Kelm::Private::spawnProgram(arguments, "", false, nullptr, error);
}

} // namespace Davo::FileCommands
