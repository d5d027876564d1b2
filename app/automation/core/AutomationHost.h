// IAutomationHost: what start-up and shut-down ask of the automation server; CNoAutomationHost for runs without one.
#pragma once

#include <string>

struct CPileAppState;
class IUsageLog;

class IAutomationHost
{
public:
    virtual ~IAutomationHost() = default;
    // Takes over the client's connected socket; false ends the start-up before anything is shown.
    virtual bool Attach(int fd) = 0;
    // Why the last Attach refused its descriptor, or why registration failed: one line for the user.
    virtual std::string GetAttachFault() const = 0;
    // Registration and its removal (the run then ends; false: it ends with the fault).
    virtual bool Register() = 0;
    virtual bool Unregister() = 0;
    // Serves the client without a display until it disconnects, with documents that read the
    // application's state and log to its usage log; nothing when no socket was attached.
    virtual void RunHeadless(const CPileAppState& state, IUsageLog& usageLog) = 0;
    // Lets go of the socket at shut-down.
    virtual void Revoke() = 0;
};

// Accepts a descriptor only when it is open; registers nothing and serves nothing.
class CNoAutomationHost : public IAutomationHost
{
public:
    bool Attach(int fd) override;
    std::string GetAttachFault() const override { return m_sFault; }
    bool Register() override { return true; }
    bool Unregister() override { return true; }
    void RunHeadless(const CPileAppState&, IUsageLog&) override {}
    void Revoke() override {}

private:
    std::string m_sFault;
};
