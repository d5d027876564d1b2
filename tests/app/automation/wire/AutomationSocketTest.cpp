// The automation socket: which descriptors the peer check accepts, and the line reader's limits.
#include "app/automation/wire/AutomationSocket.h"

#include "tests/common/AutomationServerProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

struct CSocketPair
{
    explicit CSocketPair(int type = SOCK_STREAM) { EXPECT_EQ(::socketpair(AF_UNIX, type, 0, fds), 0); }
    ~CSocketPair()
    {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    int fds[2] = {-1, -1};
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(AutomationSocketTest, OnlyAConnectedStreamSocketOfThisUserIsAccepted)
{
    CSocketPair stream;
    EXPECT_EQ(Davo::AutomationSocket::CheckClient(stream.fds[0]), "");

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    EXPECT_PRED2(Contains, Davo::AutomationSocket::CheckClient(pipeFds[0]), "is not a socket");
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);

    const int closed = ::dup(stream.fds[1]);
    ::close(closed);
    EXPECT_PRED2(Contains, Davo::AutomationSocket::CheckClient(closed),
                 "descriptor " + std::to_string(closed) + " is not open");
    EXPECT_PRED2(Contains, Davo::AutomationSocket::CheckClient(-1), "is not open");

    CSocketPair datagram(SOCK_DGRAM);
    EXPECT_PRED2(Contains, Davo::AutomationSocket::CheckClient(datagram.fds[0]), "is not a stream socket");

    const int unconnected = ::socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_PRED2(Contains, Davo::AutomationSocket::CheckClient(unconnected), "is not connected");
    ::close(unconnected);

    const int internet = ::socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_PRED2(Contains, Davo::AutomationSocket::CheckClient(internet), "is not a Unix-domain socket");
    ::close(internet);
}

TEST(AutomationSocketTest, ASocketWhosePeerIsAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can start a process as another user";
    pid_t child = -1;
    int keepAlive = -1;
    const int fd = PileTest::SocketOfAnotherUser(65534, child, keepAlive);
    ASSERT_GE(fd, 0);
    EXPECT_PRED2(Contains, Davo::AutomationSocket::CheckClient(fd), "belongs to another user (user id 65534)");
    ::close(fd);
    ::close(keepAlive);
    int status = 0;
    ::waitpid(child, &status, 0);
}

TEST(AutomationSocketTest, TheLineReaderSkipsALineOverItsLimitAndGoesOn)
{
    CSocketPair pair;
    // Written by a thread: the long line is larger than the socket's buffer.
    std::thread writer([&] {
        const std::string bytes =
            "first\n" + std::string(100000, 'x') + "\nsecond\n" + std::string(16, 'y') + "\nexact\nunfinished";
        ASSERT_TRUE(Davo::AutomationSocket::WriteLine(pair.fds[1], bytes));
        ::shutdown(pair.fds[1], SHUT_WR);
    });
    CAutomationLineReader reader(pair.fds[0], 16);
    std::string line;
    EXPECT_EQ(reader.Next(line), CAutomationLineReader::RESULT_LINE);
    EXPECT_EQ(line, "first");
    EXPECT_EQ(reader.Next(line), CAutomationLineReader::RESULT_OVERSIZED);
    EXPECT_EQ(reader.Next(line), CAutomationLineReader::RESULT_LINE);
    EXPECT_EQ(line, "second");
    // Exactly the limit is still a line.
    EXPECT_EQ(reader.Next(line), CAutomationLineReader::RESULT_LINE);
    EXPECT_EQ(line, std::string(16, 'y'));
    EXPECT_EQ(reader.Next(line), CAutomationLineReader::RESULT_LINE);
    EXPECT_EQ(line, "exact");
    // WriteLine ended the text with a line end, so "unfinished" is a line too; then the end.
    EXPECT_EQ(reader.Next(line), CAutomationLineReader::RESULT_LINE);
    EXPECT_EQ(line, "unfinished");
    EXPECT_EQ(reader.Next(line), CAutomationLineReader::RESULT_END);
    writer.join();
}

TEST(AutomationSocketTest, WritingToAGonePeerFailsWithoutASignal)
{
    CSocketPair pair;
    ::close(pair.fds[1]);
    pair.fds[1] = -1;
    EXPECT_FALSE(Davo::AutomationSocket::WriteLine(pair.fds[0], "reply"));
}

TEST(AutomationSocketTest, APeerHasGoneOnlyWhenItClosedItsEnd)
{
    CSocketPair pair;
    const int server = pair.fds[0];
    EXPECT_FALSE(Davo::AutomationSocket::IsPeerGone(server));
    // A request the server has not read yet is no end, and stays to be read.
    ASSERT_TRUE(Davo::AutomationSocket::WriteLine(pair.fds[1], "next request"));
    EXPECT_FALSE(Davo::AutomationSocket::IsPeerGone(server));
    // A client that has said all it will say still waits for the answer.
    ASSERT_EQ(::shutdown(pair.fds[1], SHUT_WR), 0);
    EXPECT_FALSE(Davo::AutomationSocket::IsPeerGone(server));

    ::close(pair.fds[1]);
    pair.fds[1] = -1;
    EXPECT_TRUE(Davo::AutomationSocket::IsPeerGone(server));
    CAutomationLineReader reader(server, 100);
    std::string line;
    EXPECT_EQ(reader.Next(line), CAutomationLineReader::RESULT_LINE);
    EXPECT_EQ(line, "next request");
}

} // namespace
