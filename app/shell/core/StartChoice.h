// What the start dialog's choice asks the program to do.
#pragma once

#include <string>

namespace Davo::StartChoice {

// The dialog's three choices, in their order on the dialog.
enum CHOICE {
    CHOICE_NEW_MODEL,   // a new model
    CHOICE_OPEN_MODEL,  // the Open dialog
    CHOICE_RECENT_FILE, // a file of the recent-file list
};

enum ACTION {
    ACTION_FILE_NEW,  // run File New
    ACTION_FILE_OPEN, // run File Open
    ACTION_OPEN_PATH, // open the path, then the default windows
    ACTION_MISSING,   // tell the user the file has gone (MissingFileMessage)
};

// path: the recent file chosen, for CHOICE_RECENT_FILE only. No path or a folder lets the user
// choose in the Open dialog; a file that is no longer there is reported.
ACTION ActionFor(CHOICE choice, const std::string& path);

// "File <path> no longer exists".
std::string MissingFileMessage(const std::string& path);

} // namespace Davo::StartChoice
