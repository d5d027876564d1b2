// The automation socket: the check of who is at its other end, and the line channel that the server and the client both speak.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Davo::AutomationSocket {

// "" when the descriptor is a connected Unix-domain stream socket whose peer runs under this
// process's user id; otherwise one line naming what it is instead (not open, not a socket, another
// kind of socket, not connected, another user).
std::string CheckClient(int fd);
// Writes the text and a line end whole, waiting while the socket is full; false when the socket
// failed or the peer is gone. A gone peer never raises SIGPIPE.
bool WriteLine(int fd, std::string_view text);
// True when the peer has closed its end altogether (or the socket failed), without waiting and
// without reading: what the peer sent and the server has not read yet stays unread. A peer that
// only shut down its writing half still reads replies, so it has not gone.
bool IsPeerGone(int fd);

} // namespace Davo::AutomationSocket

// Splits what arrives on a descriptor into lines ending in "\n" (the end not kept). A line longer
// than the limit is not kept either: it is reported once, when its end arrives, and what follows is
// read as usual, so that at most the limit plus one read is held at any time.
class CAutomationLineReader
{
public:
    enum RESULT {
        RESULT_LINE,      // the next line is in the argument
        RESULT_OVERSIZED, // a line longer than the limit went by
        RESULT_END,       // the peer closed or the socket failed; an unfinished last line is dropped
    };

    CAutomationLineReader(int fd, std::size_t maxLine) : m_nFd(fd), m_nMaxLine(maxLine) {}

    // Blocks until a line, an oversized line or the end.
    RESULT Next(std::string& line);

private:
    int m_nFd;
    std::size_t m_nMaxLine;
    std::string m_Buffer;
    std::size_t m_nScanned = 0; // bytes of the buffer known to hold no line end
    bool m_bDiscarding = false; // inside a line already over the limit
};
