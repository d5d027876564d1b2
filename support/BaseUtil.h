// Starting programs, long paths, the user's standard folders, file searches and small text helpers.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace Kelm::Util {

// Starts a program from a command line: the program path (in double quotes when it holds blanks)
// and its arguments, separated by blanks; double quotes group an argument and \" is a quote inside
// one. The program is started directly with that argument vector, never through a shell and never
// looked up on the PATH (a relative path is taken from the current folder). It inherits no open
// files beyond standard input, output and error. startFolder "" keeps the caller's current folder;
// environment nullptr passes the caller's. The program starts with every signal at its default
// action and none blocked, whatever the caller ignores or blocks. When wait is set the call returns
// once the program has ended, and an exit status other than 0 is traced. There is no window to hide: hide has no effect. False, and nothing started, for an empty
// program or an unterminated quote, or when the program cannot be started (traced).
bool executeApplication(const std::string& commandLine, const std::string& startFolder = "", bool wait = false,
                        bool hide = false, const std::vector<std::string>* environment = nullptr);

// The canonical form of an existing path (links and "." / ".." resolved); "" when it cannot be had.
std::string getLongPathName(const std::string& path);

// The user's and the machine's standard folders. A folder with no counterpart here is "".
enum SPECIAL_FOLDER {
    SPECIAL_FOLDER_APPDATA,                 // $XDG_DATA_HOME
    SPECIAL_FOLDER_LOCAL_APPDATA,           // $XDG_STATE_HOME
    SPECIAL_FOLDER_PROGRAM_FILES_COMMONX86, // none
    SPECIAL_FOLDER_WINDOWS,                 // none
    SPECIAL_FOLDER_SYSTEM,                  // none
    SPECIAL_FOLDER_PROGRAM_FILES_COMMON,    // /usr/lib
    SPECIAL_FOLDER_PROGRAM_FILES,           // /opt
    SPECIAL_FOLDER_COMMON_APPDATA,          // first folder of $XDG_DATA_DIRS
    SPECIAL_FOLDER_PERSONAL,                // ~/Documents, or the home folder without one
};
std::string getSpecialFolder(SPECIAL_FOLDER folder, bool trailingSlash);
// Every folder of $XDG_DATA_DIRS in order (default /usr/local/share, /usr/share), no trailing '/'.
std::vector<std::string> getDataSearchFolders();

// Adds the full path of every file and folder matching the pattern (wildcards * ? [...]), except "." and "..".
void findFiles(const std::string& pattern, std::set<std::string>& found);

// Each text followed by the separator, then all trailing separators removed.
std::string join(const std::vector<std::string>& texts, char separator);

// The text begins with the prefix, compared without regard to case.
bool startsWithNoCase(const std::string& text, const std::string& prefix);

} // namespace Kelm::Util

// Opens the folder in the desktop's file manager; true when the opener could be started.
bool showExplorer(const std::string& folder);
