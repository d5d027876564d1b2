// CAutomationClient: one automation server process of the program per object, called one request at a time.
#pragma once

#include "app/automation/wire/AutomationSocket.h"

#include <rapidjson/document.h>

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The reply to one call: a result (status 0 and the outputs), or an error with its JSON-RPC code and
// message. A method that failed (status -1) comes back as error -32000 with the method's reason.
struct CAutomationReply
{
    bool m_bResult = false;
    int m_nStatus = -1;
    rapidjson::Document m_Outputs{rapidjson::kArrayType}; // the "out" array of a result
    int m_nErrorCode = 0;
    std::string m_sMessage;
    std::string m_sLine; // the reply as the server sent it; "" when none came
};

// Starts the server with a socket pair of its own: the server's end becomes its descriptor 3 and it
// inherits nothing else but standard input, output and error, so no other process can reach it. The
// program is started by its path alone (made absolute against the current folder), never through a
// shell or a search of PATH. A server that has ended, or that cannot be written to or read from,
// gives every further call the error "automation server ended" at once; no signal reaches the
// client for a closed socket.
class CAutomationClient
{
public:
    // The JSON-RPC code of a call the client could not deliver or got no answer to.
    static constexpr int kServerEnded = -32099;

    // arguments: the server's arguments before "--fd=3" (a registration names them).
    explicit CAutomationClient(const std::string& serverPath, std::vector<std::string> arguments = {"--automation"});
    ~CAutomationClient();
    CAutomationClient(const CAutomationClient&) = delete;
    CAutomationClient& operator=(const CAutomationClient&) = delete;

    // A client for the server that the registration names for the ProgID (or a version key whose
    // current version names it); not started, with the reason, when none resolves.
    static CAutomationClient FromRegistration(const std::string& progId);

    bool IsStarted() const { return m_Pid > 0; }
    const std::string& GetStartError() const { return m_sStartError; }
    pid_t GetServerPid() const { return m_Pid; }

    // One request: the method and its inputs (an array). For Open, SaveAs and New a relative path
    // (the first input) is made absolute against the client's current folder before it is sent.
    CAutomationReply Call(const std::string& method, const rapidjson::Value& params);
    // The same with the inputs as JSON text (an array); a text that is not one gives -32602.
    CAutomationReply Call(const std::string& method, std::string_view paramsJson = "[]");

    // Closes the socket, which ends the server, and reaps it: its exit status (128 plus the signal
    // that ended it), or -1 when it was not started or already reaped. A server still running after
    // 30 s is killed.
    int Close();

private:
    CAutomationClient() = default;
    CAutomationClient(CAutomationClient&& other) noexcept;
    void Start(const std::string& serverPath, const std::vector<std::string>& arguments);
    bool ReadLine(std::string& line);
    CAutomationReply Ended() const;

    pid_t m_Pid = -1;
    int m_nSocket = -1;
    bool m_bEnded = false;
    long m_nNextId = 1;
    std::optional<CAutomationLineReader> m_Reader; // the replies, line by line, once started
    std::string m_sStartError;
};
