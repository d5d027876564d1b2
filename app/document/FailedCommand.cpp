// The message of a started program that failed.
#include "app/document/FailedCommand.h"

namespace Davo {

// Builds the text shown when a started program fails, quoting the command's arguments so that a
// reader can tell where each begins and ends.
std::string CommandText(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const std::string& argument : arguments) {
        if (!text.empty())
            text += ' ';
        // An empty argument is quoted too and shows as "", otherwise it would vanish from the
        // command.
        if (!argument.empty() && argument.find_first_of(" \t\"'\\") == std::string::npos) {
            text += argument;
            continue;
        }
        text += '"';
        for (const char c : argument) {
            // The argument a "b" comes out as "a \"b\"", so an inner quote does not look like the
            // closing one.
            if (c == '"' || c == '\\')
                text += '\\';
            text += c;
        }
        text += '"';
    }
    return text;
}

std::string FailedCommandMessage(const std::string& message, const std::vector<std::string>& arguments,
                                 const std::string& reason)
{
    std::string text = message + "\n\nCommand: " + CommandText(arguments);
    if (!reason.empty())
        text += "\n" + reason;
    return text;
}

} // namespace Davo
