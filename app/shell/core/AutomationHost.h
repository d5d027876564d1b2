// IAutomationHost: what start-up and shut-down ask of the automation server; CNoAutomationHost until it exists.
#pragma once

class IAutomationHost
{
public:
    virtual ~IAutomationHost() = default;
    // Takes over the client's connected socket; false ends the start-up before anything is shown.
    virtual bool Attach(int fd) = 0;
    // Registration and its removal (the run then ends).
    virtual bool Register() = 0;
    virtual bool Unregister() = 0;
    // Serves the client without a display until it disconnects.
    virtual void RunHeadless() = 0;
    // Lets go of the socket at shut-down.
    virtual void Revoke() = 0;
};

// Accepts a descriptor only when it is open; registers nothing and serves nothing.
class CNoAutomationHost : public IAutomationHost
{
public:
    bool Attach(int fd) override;
    bool Register() override { return true; }
    bool Unregister() override { return true; }
    void RunHeadless() override {}
    void Revoke() override {}
};
