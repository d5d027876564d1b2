// CAutomationServer: the program's automation host: the client's socket, and the headless serving loop.
#pragma once

#include "app/automation/core/AutomationHost.h"

#include "engine/model/EngineInterfaces.h"

#include <string>

class CAutomationDispatcher;

// A run of a server stops when its client has gone: nobody is left to read its answer. Asked on the
// thread that runs the analysis, it only looks at the socket (the client's end hung up or failed).
class CClientGoneStop : public IRunStop
{
public:
    explicit CClientGoneStop(int fd) : m_nFd(fd) {}
    bool IsStopRequested() override;

private:
    int m_nFd;
};

// The client makes a socket pair and starts one server per object on its end (--automation --fd=N):
// the server listens nowhere, so only that client can talk to it. Attach takes the descriptor only
// when it is a connected Unix-domain stream socket of this user (and keeps it from processes the
// program starts); the serving loop answers one request line after the other until the client closes.
class CAutomationServer : public IAutomationHost
{
public:
    CAutomationServer() = default;
    ~CAutomationServer() override;
    CAutomationServer(const CAutomationServer&) = delete;
    CAutomationServer& operator=(const CAutomationServer&) = delete;

    bool Attach(int fd) override;
    std::string GetAttachFault() const override { return m_sFault; }
    // Registers this program (its absolute path) as the class's server, or removes the entries;
    // false with the reason in GetAttachFault().
    bool Register() override;
    bool Unregister() override;
    // Serves with the headless host; every document is closed when the client has gone.
    void RunHeadless(const CPileAppState& state, IUsageLog& usageLog) override;
    void Revoke() override;

    // The attached socket; -1 when none.
    int GetSocket() const { return m_nFd; }

    // Answers every line of the socket in turn until the peer closes or the socket fails.
    static void Serve(int fd, CAutomationDispatcher& dispatcher);

private:
    int m_nFd = -1;
    std::string m_sFault;
};
