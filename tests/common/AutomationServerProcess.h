// Test helper: the program started as an automation server on the test's socket pair, talked to line by line.
#pragma once

#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace PileTest {

// The program, started with the arguments, the descriptor handOver (when not -1) as its descriptor
// 3 and its standard error into a pipe; the display variables are removed unless display is set.
// displayName, when given, is the program's DISPLAY in place of the test's.
class CProgramProcess
{
public:
    CProgramProcess(const std::vector<std::string>& arguments, int handOver, bool display,
                    const std::string& displayName = "")
    {
        int errors[2];
        EXPECT_EQ(::pipe2(errors, O_CLOEXEC), 0);
        m_nErrors = errors[0];
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            const bool displayVariable = text.rfind("DISPLAY=", 0) == 0 || text.rfind("WAYLAND_DISPLAY=", 0) == 0;
            if (displayVariable && (!display || !displayName.empty()))
                continue;
            environment.push_back(text);
        }
        if (display && !displayName.empty())
            environment.push_back("DISPLAY=" + displayName);
        std::string program = ProgramPath();
        std::vector<char*> argv{program.data()};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& text : environment)
            envp.push_back(text.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
        // Handed over through a copy above 3, so that dup2 onto 3 always clears close-on-exec.
        int copy = -1;
        if (handOver >= 0) {
            copy = ::fcntl(handOver, F_DUPFD_CLOEXEC, 10);
            posix_spawn_file_actions_adddup2(&actions, copy, 3);
        }
        EXPECT_EQ(::posix_spawn(&m_Pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        if (copy >= 0)
            ::close(copy);
        ::close(errors[1]);
    }
    ~CProgramProcess()
    {
        if (m_Pid > 0) {
            ::kill(m_Pid, SIGKILL);
            ::waitpid(m_Pid, nullptr, 0);
        }
        ::close(m_nErrors);
    }
    CProgramProcess(const CProgramProcess&) = delete;
    CProgramProcess& operator=(const CProgramProcess&) = delete;

    // The exit status; -1 (and the process killed) when it has not ended within the time. Two
    // minutes: the instrumented program on a busy two-core machine takes seconds to start and end.
    int Wait(std::chrono::milliseconds limit = std::chrono::seconds(120))
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(m_Pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                ADD_FAILURE() << "the program did not end in time";
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        m_Pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // Everything it wrote on standard error (after it ended).
    std::string Errors()
    {
        std::string text;
        char buffer[1024];
        ssize_t got;
        while ((got = ::read(m_nErrors, buffer, sizeof(buffer))) > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        return text;
    }

private:
    pid_t m_Pid = -1;
    int m_nErrors = -1;
};

// One server for the test: the pair is made here, the server gets its end as descriptor 3.
class CAutomationServerProcess
{
public:
    explicit CAutomationServerProcess(bool display = false)
        : m_Sockets(MakePair()), m_Process({"--automation", "--fd=3"}, m_Sockets.second, display)
    {
        ::close(m_Sockets.second);
    }
    ~CAutomationServerProcess() { CloseClientEnd(); }

    // Sends one line and reads the reply line ("" when the server ended first).
    std::string Call(const std::string& line)
    {
        Send(line);
        return ReadLine();
    }
    void Send(const std::string& line)
    {
        const std::string bytes = line + "\n";
        EXPECT_EQ(::send(m_Sockets.first, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }
    std::string ReadLine()
    {
        char buffer[4096];
        std::size_t end;
        while ((end = m_Pending.find('\n')) == std::string::npos) {
            const ssize_t got = ::recv(m_Sockets.first, buffer, sizeof(buffer), 0);
            if (got <= 0)
                return "";
            m_Pending.append(buffer, static_cast<std::size_t>(got));
        }
        std::string line = m_Pending.substr(0, end);
        m_Pending.erase(0, end + 1);
        return line;
    }
    void CloseClientEnd()
    {
        if (m_Sockets.first >= 0)
            ::close(m_Sockets.first);
        m_Sockets.first = -1;
    }
    CProgramProcess& Process() { return m_Process; }

private:
    static std::pair<int, int> MakePair()
    {
        int fds[2] = {-1, -1};
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
        return {fds[0], fds[1]};
    }

    std::pair<int, int> m_Sockets;
    CProgramProcess m_Process;
    std::string m_Pending;
};

// A socket pair made by a child running as another user, handed to this process: its peer is that user.
// The child ends when the caller closes keepAlive.
inline int SocketOfAnotherUser(uid_t user, pid_t& child, int& keepAlive)
{
    int channel[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0)
        return -1;
    child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        int made[2];
        if (::setgid(user) != 0 || ::setuid(user) != 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, made) != 0)
            ::_exit(1);
        char byte = 0;
        iovec data{&byte, 1};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
        msghdr message{};
        message.msg_iov = &data;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof(control);
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(header), &made[0], sizeof(int));
        // The child lives until the parent closes the channel, after its check.
        if (::sendmsg(channel[1], &message, 0) != 1 || ::read(channel[1], &byte, 1) < 0)
            ::_exit(1);
        ::_exit(0);
    }
    char byte = 0;
    iovec data{&byte, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof(control);
    if (::recvmsg(channel[0], &message, 0) != 1 || !CMSG_FIRSTHDR(&message))
        return -1;
    int received = -1;
    std::memcpy(&received, CMSG_DATA(CMSG_FIRSTHDR(&message)), sizeof(int));
    ::close(channel[1]);
    keepAlive = channel[0];
    return received;
}

} // namespace PileTest
