// CAutomationDispatcher: one JSON-RPC 2.0 request line in, one reply line out, over the method table.
#pragma once

#include "app/automation/core/AutomationMethodTable.h"
#include "app/automation/wire/JsonRpcCodes.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class CPileAutomation;

// A request is one object {"jsonrpc":"2.0","id":...,"method":name,"params":[inputs in order]}; its
// reply {"jsonrpc":"2.0","id":...,"result":{"status":0,"out":[outputs in order]}} (Show: only "out"),
// with "details" after "out" when the object gave some (an Analyse that succeeded with warnings).
// A method that fails answers {"error":{"code":-32000,"message":its LastError,"data":{"status":-1}}},
// with "details" in the data when the object gave some (LastErrorDetails, one item per line).
// Faults get the standard error codes, each with a message naming the fault; nothing a client sends,
// and no exception of a method, ends the dispatcher or leaves the object half called.
class CAutomationDispatcher
{
public:
    // The codes of the channel, which the client reads too.
    using ERROR_CODE = Davo::JsonRpc::ERROR_CODE;
    using enum Davo::JsonRpc::ERROR_CODE;
    // The longest request line read, its line end not counted: 1 MiB.
    static constexpr std::size_t kMaxLine = std::size_t{1} << 20;

    explicit CAutomationDispatcher(CPileAutomation& object,
                                   std::span<const CAutomationMethod> table = AutomationMethods());

    // The reply to one request line (without its line end, no line end in the reply); none for a
    // request without id, which still runs.
    std::optional<std::string> Handle(std::string_view line);
    // The reply to a line longer than kMaxLine.
    static std::string OversizedLineReply();

private:
    const CAutomationMethod* Find(const std::string& name) const;

    CPileAutomation& m_Object;
    std::span<const CAutomationMethod> m_Table;
};
