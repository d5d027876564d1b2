// What File New and File Open hand to the dialog and to a new program instance.
#pragma once

#include <string>
#include <vector>

namespace Davo::FileCommands {

// The name pattern the Open dialog starts with, and its filter: four entries, the program's own
// files first, all files last.
inline constexpr const char* kOpenPattern = "*.pls";
inline constexpr const char* kOpenFilter = "Davo Data Files (*.pls)|*.pls|Dravik Data Files (*.dvk)|*.dvk|"
                                           "Json Data Files (*.json)|*.json|All Files (*.*)|*.*";

// The folder the Open dialog starts in: the last chosen file's own folder; "" (the current
// folder) when there was none.
std::string OpenDialogFolder(const std::string& lastFilePath);

// The argument vector of a new program instance: the running program alone for File New, with
// "--" and the path for File Open, so that no path is ever read as a switch.
std::vector<std::string> NewInstanceArguments();
std::vector<std::string> NewInstanceArguments(const std::string& path);

// The program's help file: the program's own path with the extension ".chm". The path keeps its
// letter case and only its extension changes, so that the file beside the program is found.
std::string HelpFilePath(const std::string& programPath);

// Starts a program from an argument vector (no shell, no quoting); false with the reason when it
// cannot be started. A program named without a folder ("xdg-open") is looked for on the PATH.
bool StartProgram(const std::vector<std::string>& arguments, std::string& error);

// The executable file of that name in the first folder of the PATH holding one (as the system's
// own search does, an empty PATH entry being the current folder); "" when there is none.
std::string FindOnPath(const std::string& name);

} // namespace Davo::FileCommands
