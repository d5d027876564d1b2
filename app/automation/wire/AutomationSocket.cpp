// The automation socket's peer check and its line I/O.
#include "app/automation/wire/AutomationSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace Davo::AutomationSocket {

// Vets a descriptor, then moves newline-ended text over it. CheckClient narrows step by step from
// an open descriptor to a connected peer with this process's effective user id, and the first
// failed step supplies the message. WriteLine and the reader's Next may block and retry when a
// signal interrupts them, while IsPeerGone returns at once. The reader buffers bytes beyond the
// line it returns, so one reader must stay with a descriptor: a second would miss what the first
// already took in.
std::string CheckClient(int fd)
{
    const std::string descriptor = "the automation client's descriptor " + std::to_string(fd);
    struct stat status = {};
    if (fd < 0 || ::fstat(fd, &status) != 0)
        return descriptor + " is not open";
    if (!S_ISSOCK(status.st_mode))
        return descriptor + " is not a socket";
    int domain = 0;
    int type = 0;
    socklen_t length = sizeof(int);
    if (::getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &domain, &length) != 0 || domain != AF_UNIX)
        return descriptor + " is not a Unix-domain socket";
    // getsockopt overwrites the length with the size it stored, so it is set again before each
    // call.
    length = sizeof(int);
    if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_STREAM)
        return descriptor + " is not a stream socket";
    sockaddr_storage address{};
    socklen_t addressLength = sizeof(address);
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &addressLength) != 0)
        return descriptor + " is not connected";
    ucred peer{};
    length = sizeof(peer);
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
        return descriptor + ": the peer's credentials cannot be read";
    if (peer.uid != ::geteuid())
        return descriptor + " belongs to another user (user id " + std::to_string(peer.uid) + ")";
    return "";
}

bool WriteLine(int fd, std::string_view text)
{
    std::string line(text);
    line += '\n';
    std::size_t written = 0;
    while (written < line.size()) {
        // A stream socket may take only part of the text, so each pass sends the rest from the
        // count already written.
        const ssize_t sent = ::send(fd, line.data() + written, line.size() - written, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        written += static_cast<std::size_t>(sent);
    }
    return true;
}

bool IsPeerGone(int fd)
{
    // No events are requested: poll reports hang-up, error and an invalid descriptor regardless,
    // and unread input does not count.
    pollfd watched{fd, 0, 0};
    int ready = 0;
    do
        ready = ::poll(&watched, 1, 0);
    while (ready < 0 && errno == EINTR);
    return ready < 0 || (watched.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

} // namespace Davo::AutomationSocket

CAutomationLineReader::RESULT CAutomationLineReader::Next(std::string& line)
{
    for (;;) {
        const std::size_t end = m_Buffer.find('\n', m_nScanned);
        if (end != std::string::npos) {
            // The end index equals the line's length: with a limit of 10, 10 bytes pass and 11 are
            // oversized. After a discard it measures only the tail, hence the flag.
            const bool oversized = m_bDiscarding || end > m_nMaxLine;
            if (!oversized)
                line.assign(m_Buffer, 0, end);
            m_Buffer.erase(0, end + 1);
            m_nScanned = 0;
            m_bDiscarding = false;
            return oversized ? RESULT_OVERSIZED : RESULT_LINE;
        }
        // A buffer exactly at the limit is kept, since the next byte may be the line end.
        if (m_Buffer.size() > m_nMaxLine) {
            m_bDiscarding = true;
            m_Buffer.clear();
        }
        m_nScanned = m_Buffer.size();

        std::array<char, 65536> chunk;
        ssize_t received = 0;
        do
            received = ::recv(m_nFd, chunk.data(), chunk.size(), 0);
        while (received < 0 && errno == EINTR);
        if (received <= 0)
            return RESULT_END;
        m_Buffer.append(chunk.data(), static_cast<std::size_t>(received));
    }
}
