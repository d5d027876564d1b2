// The automation server's socket and its headless loop.
#include "app/automation/core/AutomationServer.h"

#include "app/automation/core/AutomationDispatcher.h"
#include "app/automation/core/AutomationHeadlessHost.h"
#include "app/automation/core/AutomationObject.h"
#include "app/automation/core/AutomationRegistration.h"
#include "app/automation/wire/AutomationSocket.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

// Ties one client's socket to the object that answers its requests. Attach checks the descriptor
// and keeps it; RunHeadless builds host, object and dispatcher, then hands socket and dispatcher
// to Serve, which reads a line, has it handled and writes any reply until reading or writing
// fails. The stop object polls the same descriptor, so an analysis can learn that its client has
// left. m_sFault holds the reason when Attach or a registration call fails.
bool CClientGoneStop::IsStopRequested() { return Davo::AutomationSocket::IsPeerGone(m_nFd); }

CAutomationServer::~CAutomationServer() { Revoke(); }

bool CAutomationServer::Attach(int fd)
{
    m_sFault = Davo::AutomationSocket::CheckClient(fd);
    if (!m_sFault.empty())
        return false;
    // The documents and the new program instances the server starts must not inherit the client.
    ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
    // From here the server owns the descriptor and Revoke closes it; a refused one stays open and
    // remains the caller's.
    m_nFd = fd;
    return true;
}

void CAutomationServer::RunHeadless(const CPileAppState& state, IUsageLog& usageLog)
{
    if (m_nFd < 0)
        return;
    CHeadlessAutomationHost host(state, usageLog);
    CPileAutomation object(host);
    CClientGoneStop clientGone(m_nFd);
    object.SetRunStop(&clientGone);
    CAutomationDispatcher dispatcher(object);
    Serve(m_nFd, dispatcher);
    host.CloseAll();
}

void CAutomationServer::Revoke()
{
    if (m_nFd >= 0)
        ::close(m_nFd);
    // The reset makes a repeated call harmless: the destructor calls Revoke again, and a stale
    // number could by then belong to another open file.
    m_nFd = -1;
}

void CAutomationServer::Serve(int fd, CAutomationDispatcher& dispatcher)
{
    CAutomationLineReader reader(fd, CAutomationDispatcher::kMaxLine);
    std::string line;
    for (;;) {
        std::optional<std::string> reply;
        switch (reader.Next(line)) {
        case CAutomationLineReader::RESULT_END: return;
        case CAutomationLineReader::RESULT_OVERSIZED: reply = CAutomationDispatcher::OversizedLineReply(); break;
        case CAutomationLineReader::RESULT_LINE: reply = dispatcher.Handle(line); break;
        }
        // Without a reply nothing is sent and the loop reads on.
        if (reply && !Davo::AutomationSocket::WriteLine(fd, *reply))
            return;
    }
}

bool CAutomationServer::Register()
{
    m_sFault.clear();
    std::error_code error;
    // The program's own file, links resolved, so the entry names what actually runs.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        m_sFault = "cannot find the program's own path: " + error.message();
        return false;
    }
    return Davo::AutomationRegistration::Register(program.string(), m_sFault);
}

bool CAutomationServer::Unregister()
{
    m_sFault.clear();
    return Davo::AutomationRegistration::Unregister(m_sFault);
}
