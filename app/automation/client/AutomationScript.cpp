// Reading a script line into a call, and running a script through the client.
#include "app/automation/client/AutomationScript.h"

#include "app/automation/client/AutomationClient.h"
#include "app/automation/wire/JsonRpcCodes.h"

#include "framework/JsonInput.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <istream>
#include <ostream>

namespace {

// Turns each line of a script into a method name and an array of inputs, sends it through the
// client and prints one line of JSON for it. ParseScriptLine needs no client: it reports in
// CScriptLine whether the line is to be skipped, is faulty or is ready to send. RunScript tests
// for these in that order, so a faulty line is never sent, and the lines after it still run.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string ErrorLine(int code, const std::string& message)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("error");
    writer.StartObject();
    writer.Key("code");
    writer.Int(code);
    writer.Key("message");
    writer.String(message.c_str(), static_cast<rapidjson::SizeType>(message.size()));
    writer.EndObject();
    writer.EndObject();
    return buffer.GetString();
}

} // namespace

CScriptLine ParseScriptLine(std::string_view line)
{
    CScriptLine call;
    std::size_t at = 0;
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    if (at == line.size() || line[at] == '#') {
        call.m_bSkip = true;
        return call;
    }
    // Without a blank after the name the search gives npos, which min turns into the line's
    // length: the whole remainder is the name and no inputs follow.
    const std::size_t nameEnd = std::min(line.size(), line.find_first_of(" \t\r", at));
    call.m_sMethod = std::string(line.substr(at, nameEnd - at));
    // The rest is read value by value: each parse stops where its value ends.
    const std::string rest(line.substr(nameEnd));
    rapidjson::StringStream stream(rest.c_str());
    auto& allocator = call.m_Params.GetAllocator();
    for (int number = 1;; ++number) {
        while (IsBlank(stream.Peek()))
            stream.Take();
        if (stream.Peek() == '\0')
            break;
        // Parsed without recursion, and bounded before the copy below walks it recursively.
        const std::size_t start = stream.Tell();
        rapidjson::Document value(&allocator);
        value.ParseStream<rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseIterativeFlag>(stream);
        // A value must be followed by a blank or the end of the line. "1 2" gives two inputs,
        // while "1,2" stops at the comma after 1 and makes the whole line an error.
        if (value.HasParseError() || (stream.Peek() != '\0' && !IsBlank(stream.Peek())) ||
            Tarko::JsonNestingDepth(std::string_view(rest).substr(start, stream.Tell() - start)) >
                Tarko::kMaxJsonDepth) {
            call.m_sError = "argument " + std::to_string(number) + " of " + call.m_sMethod + " is not a JSON value";
            return call;
        }
        call.m_Params.PushBack(rapidjson::Value(value, allocator), allocator);
    }
    return call;
}

int RunScript(CAutomationClient& client, std::istream& script, std::ostream& out)
{
    int status = 0;
    std::string text;
    // Skipped and faulty lines count too, so the number in an error message is the line's place in
    // the script.
    for (long number = 1; std::getline(script, text); ++number) {
        const CScriptLine call = ParseScriptLine(text);
        if (call.m_bSkip)
            continue;
        if (!call.m_sError.empty()) {
            out << ErrorLine(Davo::JsonRpc::ERROR_PARSE, "line " + std::to_string(number) + ": " + call.m_sError)
                << '\n';
            status = 1;
            continue;
        }
        const CAutomationReply reply = client.Call(call.m_sMethod, call.m_Params);
        // m_sLine is empty when no answer came, for instance after the server ended; the client's
        // own error then takes its place, so each call still prints one line.
        out << (reply.m_sLine.empty() ? ErrorLine(reply.m_nErrorCode, reply.m_sMessage) : reply.m_sLine) << '\n';
        if (!reply.m_bResult)
            status = 1;
    }
    out.flush();
    return status;
}
