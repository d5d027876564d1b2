// The start dialog's choices turned into the program's commands.
#include "app/shell/core/StartChoice.h"

#include <filesystem>
#include <system_error>

namespace Davo::StartChoice {

// Turns a choice of the start dialog into the action to run. New and open are settled by the
// choice alone, while a recent file is judged by what its path holds on disk.
ACTION ActionFor(CHOICE choice, const std::string& path)
{
    switch (choice) {
    case CHOICE_NEW_MODEL: return ACTION_FILE_NEW;
    case CHOICE_OPEN_MODEL: return ACTION_FILE_OPEN;
    case CHOICE_RECENT_FILE: break;
    }
    std::error_code error;
    // With an error_code these calls return false instead of throwing, so a path that cannot be
    // examined ends as ACTION_MISSING.
    if (path.empty() || std::filesystem::is_directory(path, error))
        return ACTION_FILE_OPEN;
    return std::filesystem::exists(path, error) ? ACTION_OPEN_PATH : ACTION_MISSING;
}

std::string MissingFileMessage(const std::string& path) { return "File " + path + " no longer exists"; }

} // namespace Davo::StartChoice
