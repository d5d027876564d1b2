// The message of a program the model's commands started (the mail program, the desktop's opener) that failed.
#pragma once

#include <string>
#include <vector>

namespace Davo {

// A command as a user reads it: the arguments separated by spaces, one holding a space or a quote
// in double quotes (its quotes and backslashes escaped).
std::string CommandText(const std::vector<std::string>& arguments);
// The message of a program that could not be started or did not succeed: the message, a blank
// line, "Command: " and the command and, when there is one, the reason on a line of its own.
std::string FailedCommandMessage(const std::string& message, const std::vector<std::string>& arguments,
                                 const std::string& reason);

} // namespace Davo
