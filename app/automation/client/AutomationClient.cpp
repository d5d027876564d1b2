// The automation client: the server started on a socket pair, requests written and replies read line by line.
#include "app/automation/client/AutomationClient.h"

#include "app/automation/wire/AutomationSocket.h"
#include "app/automation/wire/JsonRpcCodes.h"
#include "framework/AutomationRegistrar.h"
#include "framework/JsonInput.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

// Runs a server program as a child process and exchanges lines of JSON with it over one end of a
// socket pair. Start spawns the child and, on success, sets the pid, the socket and the line
// reader that the other methods rely on. Call writes one request and blocks until one line comes
// back, so replies belong to requests by their order. The first failed write or read sets
// m_bEnded, and from then on Call answers without touching the socket. Close gives up the socket
// before it waits for the child, and the destructor runs it too.
extern char** environ;

namespace {

// A reply longer than this is no reply of the server's: the connection is given up.
constexpr std::size_t kMaxReplyBytes = std::size_t{64} << 20;
// How long Close waits for the server to end before killing it (ms).
constexpr int kEndWaitMs = 30000;

std::string SystemError(const char* what, int number) { return std::string(what) + ": " + std::strerror(number); }

// The methods whose first input Call rewrites to an absolute path. The match is exact, and a
// method missing here has its path sent as the caller wrote it.
bool TakesPath(const std::string& method) { return method == "Open" || method == "SaveAs" || method == "New"; }

// Waits until the process has ended (true) or the time is over; reaps nothing. Without a process
// handle it cannot time the wait and says true, so the caller waits for the end as it comes.
bool WaitForEnd(pid_t pid, int timeoutMs)
{
    // A process handle becomes readable when its process ends, which lets poll wait for the end
    // with a time limit; waitpid has none.
    const int handle = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (handle < 0)
        return true;
    pollfd ended{handle, POLLIN, 0};
    int ready;
    // A wait interrupted by a signal starts again with the full timeout.
    while ((ready = ::poll(&ended, 1, timeoutMs)) < 0 && errno == EINTR) {}
    ::close(handle);
    // 0 means that the time ran out. A poll error gives false as well, and Close then kills the
    // process.
    return ready > 0;
}

} // namespace

CAutomationClient::CAutomationClient(const std::string& serverPath, std::vector<std::string> arguments)
{
    Start(serverPath, arguments);
}

// The source keeps -1 as pid and socket, so its destructor neither closes the socket nor waits for
// the server, which now belongs to the new object.
CAutomationClient::CAutomationClient(CAutomationClient&& other) noexcept
    : m_Pid(std::exchange(other.m_Pid, -1)),
      m_nSocket(std::exchange(other.m_nSocket, -1)),
      m_bEnded(other.m_bEnded),
      m_nNextId(other.m_nNextId),
      m_Reader(std::move(other.m_Reader)),
      m_sStartError(std::move(other.m_sStartError))
{
}

CAutomationClient::~CAutomationClient() { Close(); }

CAutomationClient CAutomationClient::FromRegistration(const std::string& progId)
{
    std::string error;
    const std::optional<Tarko::AutomationRegistrar::CServerEntry> entry =
        Tarko::AutomationRegistrar::Resolve(progId, error);
    if (!entry) {
        // Built by the private default constructor, so the pid stays -1 and IsStarted is false.
        // Returning the named object needs the move constructor, as copying is deleted.
        CAutomationClient client;
        client.m_sStartError = error;
        return client;
    }
    return CAutomationClient(entry->m_sPath, entry->m_Arguments);
}

void CAutomationClient::Start(const std::string& serverPath, const std::vector<std::string>& arguments)
{
    std::error_code fault;
    const std::string program = std::filesystem::absolute(serverPath, fault).string();
    // The file system calls take an error_code, so a bad path is reported through m_sStartError
    // and not by an exception.
    if (serverPath.empty() || fault || ::access(program.c_str(), X_OK) != 0 ||
        !std::filesystem::is_regular_file(program, fault)) {
        m_sStartError = "no server program at " + serverPath;
        return;
    }
    int sockets[2];
    // Both ends close on exec. A copy of the client's end inherited by some other child would keep
    // the connection open after Close, and the server would not see it end.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
        m_sStartError = SystemError("socketpair", errno);
        return;
    }
    // Handed over through a copy above 3: dup2 onto 3 clears close-on-exec even when the server's
    // end happens to be 3 already (dup2 of a descriptor onto itself would keep the flag).
    const int handOver = ::fcntl(sockets[1], F_DUPFD_CLOEXEC, 10);
    ::close(sockets[1]);
    std::vector<std::string> texts{program};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    texts.emplace_back("--fd=3");
    std::vector<char*> argv;
    // The pointers lead into the strings of texts, so texts must stay unchanged until posix_spawn
    // has returned. With the default arguments the list is the program, "--automation" and
    // "--fd=3".
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries out these actions in the order they are added. The copy to 3 has to come
    // first, because closing from 4 upwards also closes handOver, which is 10 or higher.
    posix_spawn_file_actions_adddup2(&actions, handOver, 3);
    posix_spawn_file_actions_addclosefrom_np(&actions, 4);
    // The server starts with every signal at its default and none blocked, whatever the client set.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // The mask and the set of default signals take effect only with these flags.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const int spawned =
        handOver < 0 ? errno : ::posix_spawn(&m_Pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The client must drop its copy of the server's end, or reading after the server has ended
    // would block instead of reporting the end of the stream.
    if (handOver >= 0)
        ::close(handOver);
    if (spawned != 0) {
        // A failed spawn leaves the pid unspecified; -1 keeps IsStarted false and Close from
        // waiting for a process that does not exist.
        m_Pid = -1;
        ::close(sockets[0]);
        m_sStartError = SystemError(("cannot start " + program).c_str(), spawned);
        return;
    }
    m_nSocket = sockets[0];
    m_Reader.emplace(m_nSocket, kMaxReplyBytes);
}

CAutomationReply CAutomationClient::Ended() const
{
    CAutomationReply reply;
    reply.m_nErrorCode = kServerEnded;
    reply.m_sMessage = "automation server ended";
    return reply;
}

bool CAutomationClient::ReadLine(std::string& line)
{
    // Every outcome but a whole line counts as failure, and so does a client without a reader.
    // Call then gives up the connection.
    return m_Reader && m_Reader->Next(line) == CAutomationLineReader::RESULT_LINE;
}

CAutomationReply CAutomationClient::Call(const std::string& method, std::string_view paramsJson)
{
    rapidjson::Document params;
    // Refused before anything is sent, so no request id is used and the connection stays usable.
    if (!Tarko::ParseOutsideJson(params, paramsJson) || !params.IsArray()) {
        CAutomationReply reply;
        reply.m_nErrorCode = Davo::JsonRpc::ERROR_INVALID_PARAMS;
        reply.m_sMessage = "the inputs are not a JSON array";
        return reply;
    }
    return Call(method, params);
}

CAutomationReply CAutomationClient::Call(const std::string& method, const rapidjson::Value& params)
{
    if (m_nSocket < 0 || m_bEnded)
        return Ended();

    rapidjson::Document request(rapidjson::kObjectType);
    auto& allocator = request.GetAllocator();
    request.AddMember("jsonrpc", "2.0", allocator);
    request.AddMember("id", static_cast<int64_t>(m_nNextId++), allocator);
    request.AddMember("method", rapidjson::Value(method.c_str(), allocator), allocator);
    // A deep copy in the request's own allocator: the caller's value is const, while the path may
    // be changed here and AddMember below moves the inputs into the request.
    rapidjson::Value inputs(params, allocator);
    if (TakesPath(method) && inputs.IsArray() && !inputs.Empty() && inputs[0].IsString()) {
        // The server may run in another folder: a client's relative path means its own folder.
        std::error_code fault;
        const std::filesystem::path path(std::string(inputs[0].GetString(), inputs[0].GetStringLength()));
        // With the current folder /work, "a/b" is sent as "/work/a/b"; an empty or absolute path
        // goes out unchanged. SetString is given the allocator so that it copies the text out of
        // the temporary string.
        if (!path.empty() && path.is_relative())
            inputs[0].SetString(std::filesystem::absolute(path, fault).string().c_str(), allocator);
    }
    request.AddMember("params", inputs, allocator);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    request.Accept(writer);

    std::string line;
    if (!Davo::AutomationSocket::WriteLine(m_nSocket, std::string_view(buffer.GetString(), buffer.GetSize())) ||
        !ReadLine(line)) {
        // Giving up for good also keeps a later call from taking a late reply to this request for
        // its own.
        m_bEnded = true;
        return Ended();
    }

    CAutomationReply reply;
    // Kept before the reply is parsed, so that RunScript can print even a line that is not JSON as
    // it came.
    reply.m_sLine = line;
    rapidjson::Document answer;
    if (!Tarko::ParseOutsideJson(answer, line) || !answer.IsObject()) {
        reply.m_nErrorCode = Davo::JsonRpc::ERROR_PARSE;
        reply.m_sMessage = "the server's reply is not JSON";
        return reply;
    }
    // Read through a const view: its member iterators compare with MemberEnd() as one type.
    const rapidjson::Value& parsed = answer;
    if (const auto result = parsed.FindMember("result"); result != parsed.MemberEnd() && result->value.IsObject()) {
        reply.m_bResult = true;
        const auto status = result->value.FindMember("status");
        // The dispatcher leaves out "status" for methods that have none, and that reads as 0 here.
        reply.m_nStatus = status != result->value.MemberEnd() && status->value.IsInt() ? status->value.GetInt() : 0;
        if (const auto out = result->value.FindMember("out"); out != result->value.MemberEnd() && out->value.IsArray())
            reply.m_Outputs.CopyFrom(out->value, reply.m_Outputs.GetAllocator());
        return reply;
    }
    const auto error = parsed.FindMember("error");
    if (error != parsed.MemberEnd() && error->value.IsObject()) {
        const auto code = error->value.FindMember("code");
        const auto message = error->value.FindMember("message");
        reply.m_nErrorCode = code != error->value.MemberEnd() && code->value.IsInt()
                                 ? code->value.GetInt()
                                 : static_cast<int>(Davo::JsonRpc::ERROR_INTERNAL);
        if (message != error->value.MemberEnd() && message->value.IsString())
            reply.m_sMessage = message->value.GetString();
        return reply;
    }
    reply.m_nErrorCode = Davo::JsonRpc::ERROR_INTERNAL;
    reply.m_sMessage = "the server's reply holds neither a result nor an error";
    return reply;
}

int CAutomationClient::Close()
{
    if (m_nSocket >= 0)
        ::close(m_nSocket);
    // The socket is closed before the wait because its end is what tells the server to finish; the
    // other order would use up the whole timeout.
    m_nSocket = -1;
    m_bEnded = true;
    // Ends a repeated call, such as the destructor's after an explicit Close, and the call on a
    // client that never started.
    if (m_Pid <= 0)
        return -1;
    // WaitForEnd does not reap, so the pid still belongs to this server when the signal is sent.
    if (!WaitForEnd(m_Pid, kEndWaitMs))
        ::kill(m_Pid, SIGKILL);
    int status = 0;
    pid_t reaped;
    while ((reaped = ::waitpid(m_Pid, &status, 0)) < 0 && errno == EINTR) {}
    m_Pid = -1;
    if (reaped < 0)
        return -1;
    // A server that exits with 3 gives 3; one ended by SIGKILL, signal 9, gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
