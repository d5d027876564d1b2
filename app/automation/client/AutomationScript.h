// The command-line client's scripts: one call per line, the method name then its inputs as JSON values.
#pragma once

#include <rapidjson/document.h>

#include <iosfwd>
#include <string>
#include <string_view>

class CAutomationClient;

// One line of a script. Empty lines and lines whose first non-blank character is "#" are skipped;
// otherwise the first word is the method and the rest are JSON values separated by blanks (texts in
// double quotes). A value that is not JSON gives m_sError and no call.
struct CScriptLine
{
    bool m_bSkip = false;
    std::string m_sMethod;
    rapidjson::Document m_Params{rapidjson::kArrayType};
    std::string m_sError;
};

CScriptLine ParseScriptLine(std::string_view line);

// Runs every line of the script on the client and prints one line of JSON per call: the server's
// reply, or an error object of the client's own (a line that does not parse, a server that ended).
// 0 when every call succeeded, else 1.
int RunScript(CAutomationClient& client, std::istream& script, std::ostream& out);
