// File New and File Open: the dialog's start and the new instance's command line.
#include "app/shell/core/FileCommands.h"

#include "support/private/Spawn.h"

#include <filesystem>

namespace FileCommands {

namespace {
// The running program's own file, whatever it was started as.
constexpr const char* OWN_PROGRAM = "/proc/self/exe";
}

std::string OpenDialogFolder(const std::string& lastFilePath)
{
    return std::filesystem::path(lastFilePath).parent_path().string();
}

std::vector<std::string> NewInstanceArguments()
{
    return {OWN_PROGRAM};
}

std::vector<std::string> NewInstanceArguments(const std::string& path)
{
    return {OWN_PROGRAM, "--", path};
}

std::string HelpFilePath(const std::string& programPath)
{
    return std::filesystem::path(programPath).replace_extension(".chm").string();
}

bool StartProgram(const std::vector<std::string>& arguments, std::string& error)
{
    return Kelm::Private::spawnProgram(arguments, "", false, nullptr, error);
}

} // namespace FileCommands
