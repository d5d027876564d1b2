// The automation client against real server processes: one server per client, a server that dies, the end of a client, registration and davo-auto.
#include "app/automation/client/AutomationClient.h"

#include "app/automation/client/AutomationScript.h"
#include "app/automation/core/AutomationDispatcher.h"
#include "app/automation/core/AutomationHeadlessHost.h"
#include "app/automation/wire/AutomationIdentity.h"
#include "app/automation/core/AutomationObject.h"
#include "app/document/PileAppState.h"
#include "app/document/PileDoc.h"
#include "app/document/UsageLog.h"
#include "app/document/WorkingFolder.h"
#include "framework/AutomationRegistrar.h"
#include "tests/common/AutomationServerProcess.h"
#include "tests/common/TestPaths.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What an open descriptor of a process is: the file, pipe or socket it reaches (stat through /proc
// follows the descriptor to it), named as /proc names it.
struct COpenObject
{
    dev_t m_Device = 0;
    ino_t m_Inode = 0;
    mode_t m_Mode = 0;
    std::string m_sName;

    bool IsSame(const COpenObject& other) const { return m_Device == other.m_Device && m_Inode == other.m_Inode; }
};

// The open descriptors of a process, by number.
std::map<int, COpenObject> OpenObjects(pid_t pid)
{
    std::map<int, COpenObject> objects;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        struct stat status = {};
        if (::stat(entry.path().c_str(), &status) != 0)
            continue; // closed as it was listed (the listing's own descriptor)
        objects[std::stoi(entry.path().filename().string())] = {status.st_dev, status.st_ino, status.st_mode,
                                                                fs::read_symlink(entry.path(), error).string()};
    }
    return objects;
}

bool IsEmptyOrMissing(const fs::path& folder)
{
    std::error_code error;
    return !fs::exists(folder, error) || fs::is_empty(folder, error);
}

std::vector<std::string> Listing(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

rapidjson::Document Parsed(const std::string& text)
{
    rapidjson::Document document;
    document.Parse(text.c_str());
    return document;
}

// davo-auto with the arguments; its standard output and exit status.
struct CRun
{
    std::string m_sOutput;
    int m_nStatus = -1;
};

CRun RunClientProgram(const std::vector<std::string>& arguments, const std::string& outputPath)
{
    std::vector<std::string> texts{PileTest::AutoProgramPath()};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    CRun run;
    const int spawned = ::posix_spawn(&pid, texts.front().c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.m_nStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.m_sOutput = KelmTest::CKelmTestEnvironment::readFile(outputPath);
    return run;
}

// A virtual display of the test's own (the X server Xvfb, found on the path), for the programs
// started while it lives: its name (":N"), "" when it could not be started.
class CVirtualDisplay
{
public:
    CVirtualDisplay()
    {
        int ready[2] = {-1, -1};
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        // The server writes its display's number to descriptor 3 once it takes connections.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> texts{"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "640x480x24"};
        std::vector<char*> argv;
        for (std::string& text : texts)
            argv.push_back(text.data());
        argv.push_back(nullptr);
        if (::posix_spawnp(&m_Pid, "Xvfb", &actions, nullptr, argv.data(), environ) != 0)
            m_Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        std::string number;
        pollfd wait{ready[0], POLLIN, 0};
        char digit = 0;
        while (m_Pid > 0 && ::poll(&wait, 1, 120000) == 1 && ::read(ready[0], &digit, 1) == 1 && digit != '\n')
            number += digit;
        ::close(ready[0]);
        if (!number.empty())
            m_sName = ":" + number;
    }
    ~CVirtualDisplay()
    {
        if (m_Pid > 0) {
            ::kill(m_Pid, SIGTERM);
            ::waitpid(m_Pid, nullptr, 0);
        }
    }
    CVirtualDisplay(const CVirtualDisplay&) = delete;
    CVirtualDisplay& operator=(const CVirtualDisplay&) = delete;

    const std::string& Name() const { return m_sName; }

private:
    pid_t m_Pid = -1;
    std::string m_sName;
};

// What a process's allocations hold (bytes), told by the probe library preloaded into it: the process
// was started with LD_PRELOAD naming LiveHeapProbePath() and PILE_LIVE_HEAP_FILE naming the report.
// -1 when it does not answer. Resident size would also count what the allocator keeps for later, and
// under the address checker the memory freed that waits in its quarantine: how much of that there is
// depends on the machine and its load, not on what the process holds.
long long LiveHeapBytes(pid_t pid, const std::string& report)
{
    std::error_code error;
    fs::remove(report, error);
    if (::kill(pid, SIGUSR2) != 0)
        return -1;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(report, error)) {
        if (std::chrono::steady_clock::now() > limit)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream answer(report);
    long long bytes = -1;
    answer >> bytes;
    return bytes;
}

// The processor time a process has used, user and system (s), as the kernel counts it; a process
// that has ended but is not yet waited for still tells it. Negative when it cannot be read.
double ProcessorSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The command name may hold blanks and parentheses: the fields that follow start after the last ')'.
    const std::size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos)
        return -1.0;
    std::istringstream fields(line.substr(nameEnd + 2));
    std::string field;
    // utime and stime are the 14th and 15th fields; the state, the 3rd, is the first after the name.
    for (int i = 3; i < 14 && fields >> field; ++i) {}
    unsigned long long user = 0, system = 0;
    if (!(fields >> user >> system))
        return -1.0;
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// How long a thread has run and how long it has stood ready to run without a processor (s), as the
// scheduler counts them in the schedstat file given; the main thread of a process that has ended but
// is not yet waited for still tells them. Both negative when they cannot be read.
struct CScheduled
{
    double m_dRan = -1.0;
    double m_dReady = -1.0;
};

CScheduled Scheduled(const std::string& schedstat)
{
    std::ifstream counts(schedstat);
    unsigned long long ran = 0, ready = 0;
    if (!(counts >> ran >> ready))
        return {};
    return {static_cast<double>(ran) * 1e-9, static_cast<double>(ready) * 1e-9};
}

// Waits, a minute at most, until the main thread of a process sleeps and has not run since it was
// looked at 20 ms before: the event loop of a program that has nothing left to do. True when it does.
bool WaitUntilAsleep(pid_t pid)
{
    const std::string folder = "/proc/" + std::to_string(pid);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    double ranBefore = -1.0;
    while (std::chrono::steady_clock::now() < limit) {
        std::ifstream stat(folder + "/stat");
        std::string line;
        std::getline(stat, line);
        // The state is the first field after the command name, which ends at the last ')'.
        const std::size_t nameEnd = line.rfind(')');
        const bool asleep = nameEnd != std::string::npos && line.size() > nameEnd + 2 && line[nameEnd + 2] == 'S';
        const double ran = Scheduled(folder + "/schedstat").m_dRan;
        if (asleep && ran >= 0.0 && ran == ranBefore)
            return true;
        ranBefore = asleep ? ran : -1.0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// davo-auto reading its script from the test as the test writes it, a line at a time, and answering
// into a pipe the test reads; killed by the test as a client that dies is.
class CScriptClientProcess
{
public:
    CScriptClientProcess()
    {
        int input[2] = {-1, -1};
        int output[2] = {-1, -1};
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
            return;
        std::vector<std::string> texts{PileTest::AutoProgramPath(), "--server", PileTest::ProgramPath()};
        std::vector<char*> argv;
        for (std::string& text : texts)
            argv.push_back(text.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (::posix_spawn(&m_Pid, texts.front().c_str(), &actions, nullptr, argv.data(), environ) != 0)
            m_Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        m_nInput = input[1];
        m_nOutput = output[0];
    }
    ~CScriptClientProcess()
    {
        Kill();
        ::close(m_nInput);
        ::close(m_nOutput);
    }
    CScriptClientProcess(const CScriptClientProcess&) = delete;
    CScriptClientProcess& operator=(const CScriptClientProcess&) = delete;

    pid_t GetPid() const { return m_Pid; }
    // Sends one line of the script.
    bool Send(const std::string& line)
    {
        const std::string bytes = line + "\n";
        return ::write(m_nInput, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    // The next line the client printed (the reply to a call); "" when it ended first.
    std::string ReadLine()
    {
        std::string line;
        char byte = 0;
        while (::read(m_nOutput, &byte, 1) == 1 && byte != '\n')
            line += byte;
        return line;
    }
    // The server the client started: the one child of the client.
    pid_t ServerPid() const
    {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
            std::ifstream stat(entry.path() / "stat");
            std::string pid, name, state;
            pid_t parent = 0;
            if (stat >> pid >> name >> state >> parent && parent == m_Pid)
                return static_cast<pid_t>(std::stol(pid));
        }
        return -1;
    }
    void Kill()
    {
        if (m_Pid <= 0)
            return;
        ::kill(m_Pid, SIGKILL);
        ::waitpid(m_Pid, nullptr, 0);
        m_Pid = -1;
    }

private:
    pid_t m_Pid = -1;
    int m_nInput = -1;
    int m_nOutput = -1;
};

// Every client starts its server in the test's private home, and without a display whatever the
// environment the tests run in (a server with one runs the window kit); a test that means a display
// starts one of its own.
class AutomationClientTest : public ::testing::Test
{
protected:
    AutomationClientTest()
    {
        m_Environment.set("DISPLAY", std::nullopt);
        m_Environment.set("WAYLAND_DISPLAY", std::nullopt);
    }

    KelmTest::CKelmTestEnvironment m_Environment;
};

TEST(AutomationScriptTest, ALineIsAMethodAndItsInputsAsJsonValues)
{
    struct Row
    {
        const char* line;
        bool skip;
        const char* method;
        const char* params; // the inputs written back as JSON; "" for an error
    };
    const std::string deepLine = "New 1 " + std::string(1000000, '[');
    const std::string boundedLine = "New 1 " + std::string(300, '[') + std::string(300, ']');
    const Row rows[] = {
        {"", true, "", "[]"},
        {"   \t", true, "", "[]"},
        {"# a comment", true, "", "[]"},
        {"  # indented comment", true, "", "[]"},
        {"Close", false, "Close", "[]"},
        {"SetCuTop 1 25000.5", false, "SetCuTop", "[1,25000.5]"},
        {"AddUndrainedMaterial \"Soft clay # 1\"", false, "AddUndrainedMaterial", "[\"Soft clay # 1\"]"},
        {"SaveAs \"a b.pls\"\r", false, "SaveAs", "[\"a b.pls\"]"},
        {"GetLayer 0 1 1", false, "GetLayer", "[0,1,1]"},
        {"New \"m\" [1", false, "New", ""},
        {"New m", false, "New", ""},
        {"SetCuTop 1 2x", false, "SetCuTop", ""},
        // Deep enough to overflow the stack of a recursive parse; then valid but past the bound.
        {deepLine.c_str(), false, "New", ""},
        {boundedLine.c_str(), false, "New", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        const CScriptLine call = ParseScriptLine(row.line);
        EXPECT_EQ(call.m_bSkip, row.skip);
        if (row.skip)
            continue;
        EXPECT_EQ(call.m_sMethod, row.method);
        if (std::string(row.params).empty()) {
            EXPECT_FALSE(call.m_sError.empty());
            continue;
        }
        EXPECT_EQ(call.m_sError, "");
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        call.m_Params.Accept(writer);
        EXPECT_EQ(std::string(buffer.GetString()), row.params);
    }
}

TEST_F(AutomationClientTest, EachClientHasItsOwnServerAndDocument)
{
    CAutomationClient first(PileTest::ProgramPath());
    CAutomationClient second(PileTest::ProgramPath());
    ASSERT_TRUE(first.IsStarted()) << first.GetStartError();
    ASSERT_TRUE(second.IsStarted()) << second.GetStartError();
    EXPECT_NE(first.GetServerPid(), second.GetServerPid());

    EXPECT_EQ(first.Call("New", R"(["first"])").m_nStatus, 0);
    // The second server holds no document: the first's is not reachable from it.
    const CAutomationReply none = second.Call("Close");
    EXPECT_FALSE(none.m_bResult);
    EXPECT_EQ(none.m_nErrorCode, -32000);
    EXPECT_EQ(none.m_sMessage, "no document is open");

    EXPECT_EQ(first.Close(), 0);
    const CAutomationReply after = second.Call("New", R"(["second"])");
    EXPECT_TRUE(after.m_bResult) << after.m_sMessage;
    EXPECT_EQ(after.m_nStatus, 0);
    EXPECT_FALSE(first.Call("Close").m_bResult) << "a closed client calls nothing";
}

TEST_F(AutomationClientTest, AKilledServerFailsTheNextCallsAtOnceAndTheClientLivesOn)
{
    CAutomationClient client(PileTest::ProgramPath());
    ASSERT_TRUE(client.IsStarted());
    ASSERT_TRUE(client.Call("New", R"(["m"])").m_bResult);
    ASSERT_EQ(::kill(client.GetServerPid(), SIGKILL), 0);
    // Ended, its end of the socket closed, and left for the client to reap.
    siginfo_t ended{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(client.GetServerPid()), &ended, WEXITED | WNOWAIT), 0);

    // A call that waited for anything (a reply, a time-out, a retry) would give up the processor, and
    // the system counts each time a thread does; a clock would also count the waits for a processor
    // on a busy machine.
    rusage before{};
    ASSERT_EQ(::getrusage(RUSAGE_THREAD, &before), 0);
    for (int call = 0; call < 3; ++call) {
        const CAutomationReply reply = client.Call("Close");
        EXPECT_FALSE(reply.m_bResult);
        EXPECT_EQ(reply.m_nErrorCode, CAutomationClient::kServerEnded);
        EXPECT_EQ(reply.m_sMessage, "automation server ended");
    }
    rusage after{};
    ASSERT_EQ(::getrusage(RUSAGE_THREAD, &after), 0);
    EXPECT_EQ(after.ru_nvcsw - before.ru_nvcsw, 0) << "times a call waited";
    EXPECT_EQ(client.Close(), 128 + SIGKILL);
}

// The server holds nothing of its client's but its standard streams and its end of the socket, and
// after Close nothing of the document's: no working copy, backup, lock file or folder, which another
// process could reach or which would keep the folder's lock. It may hold descriptors of its own
// beside them, made after it started (on a display, its connection to it): what they are decides,
// not how many there are. Without a display and on one.
TEST_F(AutomationClientTest, TheEndOfTheClientEndsItsServerCleanlyAndTheServerHoldsOnlyItsSocket)
{
    const fs::path working = Davo::DefaultWorkingFolder();
    const CVirtualDisplay display;
    ASSERT_NE(display.Name(), "") << "Xvfb starts a display";
    const std::string sanitizer = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    for (const bool onDisplay : {false, true}) {
        SCOPED_TRACE(onDisplay ? "on a display" : "without a display");
        const std::optional<std::string> none;
        KelmTest::CEnvironmentVariable x11("DISPLAY", onDisplay ? std::optional(display.Name()) : none);
        // The window kit's caches live to the end of the process, which the leak checker would report
        // as it does for the window tests.
        KelmTest::CEnvironmentVariable leaks("ASAN_OPTIONS", onDisplay ? sanitizer + ":detect_leaks=0" : sanitizer);

        // A file and a pipe of the client's, open across a start of a program (no close-on-exec), as
        // a client's other files may be.
        const int file = ::open(m_Environment.path("client-file").c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_GE(file, 0);
        int pipe[2] = {-1, -1};
        ASSERT_EQ(::pipe(pipe), 0);

        CAutomationClient client(PileTest::ProgramPath());
        ASSERT_TRUE(client.IsStarted());
        ASSERT_EQ(client.Call("New", R"(["m"])").m_nStatus, 0);
        EXPECT_FALSE(IsEmptyOrMissing(working));
        ASSERT_EQ(client.Call("Close").m_nStatus, 0);

        const std::map<int, COpenObject> own = OpenObjects(::getpid());
        for (const int descriptor : {file, pipe[0], pipe[1]})
            ASSERT_TRUE(own.contains(descriptor)) << descriptor;
        const std::map<int, COpenObject> server = OpenObjects(client.GetServerPid());
        // Standard input, output and error are the client's own.
        for (const int standard : {0, 1, 2}) {
            SCOPED_TRACE("descriptor " + std::to_string(standard));
            ASSERT_TRUE(server.contains(standard));
            ASSERT_TRUE(own.contains(standard));
            EXPECT_TRUE(server.at(standard).IsSame(own.at(standard)))
                << server.at(standard).m_sName << " is not " << own.at(standard).m_sName;
        }
        ASSERT_TRUE(server.contains(3));
        EXPECT_TRUE(S_ISSOCK(server.at(3).m_Mode)) << server.at(3).m_sName;
        for (auto held = server.upper_bound(3); held != server.end(); ++held) {
            const COpenObject& object = held->second;
            SCOPED_TRACE("descriptor " + std::to_string(held->first) + ": " + object.m_sName);
            EXPECT_FALSE(S_ISREG(object.m_Mode) || S_ISDIR(object.m_Mode)) << "a file or folder is left open";
            // A device anyone may open (a terminal, /dev/null) is nobody's in particular.
            EXPECT_TRUE(
                S_ISCHR(object.m_Mode) ||
                std::none_of(own.begin(), own.end(), [&](const auto& mine) { return mine.second.IsSame(object); }))
                << "the client's own";
        }
        ::close(file);
        ::close(pipe[0]);
        ::close(pipe[1]);

        ASSERT_EQ(client.Call("New", R"(["left-open"])").m_nStatus, 0);
        EXPECT_EQ(client.Close(), 0);
        EXPECT_TRUE(IsEmptyOrMissing(working)) << "no working copy, backup or folder is left";
    }
}

// A client that opens two models in turn, without Close and without Show, meets no refusal however
// often it does, and its server holds no more than the models it holds: each model it lets go of,
// unmodified in a window nobody has seen, is closed with its working folder. Without a display and on one.
TEST_F(AutomationClientTest, TwoModelsOpenedInTurnOpenEveryTimeAndTheServersMemoryStaysBounded)
{
    // The larger model holds its settlement results: a megabyte in the server once read.
    const std::string large = m_Environment.path("large.pls");
    const std::string small = m_Environment.path("small.pls");
    fs::copy_file(PileTest::ExamplesDir() + "/bored-pile-working-load.pls", small);
    {
        CAutomationClient writer(PileTest::ProgramPath());
        ASSERT_EQ(writer.Call("Open", "[\"" + PileTest::ExamplesDir() + "/staged-cyclic.pls\"]").m_nStatus, 0);
        ASSERT_EQ(writer.Call("SetNumPileElements", "[50]").m_nStatus, 0);
        ASSERT_EQ(writer.Call("SetNumLoadInc", "[10]").m_nStatus, 0);
        ASSERT_EQ(writer.Call("Analyse").m_nStatus, 0);
        ASSERT_EQ(writer.Call("SaveAs", "[\"" + large + "\"]").m_nStatus, 0);
    }
    ASSERT_GT(fs::file_size(large), 500'000u);

    const fs::path working = Davo::DefaultWorkingFolder();
    const CVirtualDisplay display;
    ASSERT_NE(display.Name(), "") << "Xvfb starts a display";
    const std::string sanitizer = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    // What the large model costs the server, as the server without a display reads it: its data.
    long long oneModel = 0;
    for (const bool onDisplay : {false, true}) {
        SCOPED_TRACE(onDisplay ? "on a display" : "without a display");
        const std::optional<std::string> none;
        KelmTest::CEnvironmentVariable x11("DISPLAY", onDisplay ? std::optional(display.Name()) : none);
        // The window kit's caches are no leak.
        KelmTest::CEnvironmentVariable leaks("ASAN_OPTIONS", onDisplay ? sanitizer + ":detect_leaks=0" : sanitizer);
        const std::string report = m_Environment.path("live-heap");
        KelmTest::CEnvironmentVariable probe("LD_PRELOAD", PileTest::LiveHeapProbePath());
        KelmTest::CEnvironmentVariable answer("PILE_LIVE_HEAP_FILE", report);
        // The window kit allocates through GLib's slices, which keep blocks freed for later in caches
        // of their own. Once the windows of several models are destroyed together (a client's calls
        // can come faster than the server destroys the windows of the models it let go), megabytes
        // the C library counts as held stay there for a while. Here each block goes back at once.
        KelmTest::CEnvironmentVariable slices("G_SLICE", "always-malloc");
        CAutomationClient client(PileTest::ProgramPath());
        ASSERT_TRUE(client.IsStarted()) << client.GetStartError();
        const pid_t server = client.GetServerPid();
        // Each reading waits until the server has nothing left to do. It destroys the windows of a
        // model it let go, and the window kit finishes with them, only when its event loop is
        // otherwise idle, which under a client that keeps calling may not come for many calls; a
        // reading taken before finds more than the server keeps, never less.
        const auto settled = [&] {
            EXPECT_TRUE(WaitUntilAsleep(server)) << "the server comes to rest";
            return LiveHeapBytes(server, report);
        };
        ASSERT_EQ(client.Call("New", R"(["first"])").m_nStatus, 0);
        const long long empty = settled();
        ASSERT_GT(empty, 0) << "the server tells what it holds";
        ASSERT_EQ(client.Call("Open", "[\"" + large + "\"]").m_nStatus, 0);
        if (!onDisplay) {
            oneModel = settled() - empty;
            ASSERT_GT(oneModel, 500'000);
            RecordProperty("one_large_model", std::to_string(oneModel));
        }

        // What the server holds at its least over the five pairs that end the warm-up (the first
        // openings fill the window kit's caches) and over the last five.
        constexpr int kPairs = 40;
        long long warmedUp = std::numeric_limits<long long>::max();
        long long atEnd = std::numeric_limits<long long>::max();
        int failed = 0;
        std::string firstFailure;
        for (int pair = 1; pair <= kPairs; ++pair) {
            for (const std::string& file : {small, large}) {
                const CAutomationReply reply = client.Call("Open", "[\"" + file + "\"]");
                if (!reply.m_bResult || reply.m_nStatus != 0) {
                    ++failed;
                    if (firstFailure.empty())
                        firstFailure = "pair " + std::to_string(pair) + ": " + reply.m_sLine;
                }
            }
            if (pair > 5 && pair <= 10)
                warmedUp = std::min(warmedUp, settled());
            else if (pair > kPairs - 5)
                atEnd = std::min(atEnd, settled());
        }
        EXPECT_EQ(failed, 0) << firstFailure;
        ASSERT_GT(warmedUp, 0);
        ASSERT_GT(atEnd, 0);
        const long long growth = atEnd - warmedUp;
        RecordProperty(onDisplay ? "growth_on_a_display" : "growth_without_a_display", std::to_string(growth));
        // Kept, the 52 models let go between the two would take over 26 times one large model's
        // cost. Read so, the server's holdings come back to within a few tens of kilobytes, on a
        // display and without one, on two busy cores too.
        EXPECT_LT(growth, 2 * oneModel) << "after the warm-up " << warmedUp << " bytes, at the end " << atEnd
                                        << ", one large model " << oneModel;
        // Only the held model's folder is left.
        EXPECT_EQ(Listing(working).size(), 1u);
        EXPECT_EQ(client.Close(), 0);
        EXPECT_TRUE(IsEmptyOrMissing(working));
    }
}

// A client killed while its server sets up the elastic continuum of a 1000-element pile (seconds of
// work before the first load increment) ends the run at once: the set-up asks whether to stop at
// each row of the soil flexibility, and the server is gone within a moment, leaving no working
// files. Without a display and on one.
TEST_F(AutomationClientTest, AServerWhoseClientIsKilledInALongContinuumSetUpEndsWithinAMoment)
{
    const std::string model = m_Environment.path("continuum.pls");
    fs::copy_file(PileTest::ExamplesDir() + "/bored-pile-ec7-elastic.pls", model);
    const fs::path working = Davo::DefaultWorkingFolder();
    const fs::path backup = working / Davo::WorkingFolderKey(model) / Davo::BackupName(model);
    const CVirtualDisplay display;
    ASSERT_NE(display.Name(), "") << "Xvfb starts a display";
    const std::string sanitizer = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    // The server, orphaned when its client is killed, becomes this process's child to wait for.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    struct CSubreaperEnd
    {
        ~CSubreaperEnd() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }
    } subreaperEnd;
    for (const bool onDisplay : {false, true}) {
        SCOPED_TRACE(onDisplay ? "on a display" : "without a display");
        const std::optional<std::string> none;
        KelmTest::CEnvironmentVariable x11("DISPLAY", onDisplay ? std::optional(display.Name()) : none);
        KelmTest::CEnvironmentVariable leaks("ASAN_OPTIONS", onDisplay ? sanitizer + ":detect_leaks=0" : sanitizer);
        CScriptClientProcess client;
        ASSERT_GT(client.GetPid(), 0);
        ASSERT_TRUE(client.Send("Open \"" + model + "\""));
        ASSERT_NE(client.ReadLine().find(R"("status":0)"), std::string::npos);
        ASSERT_TRUE(client.Send("SetNumPileElements 1000"));
        ASSERT_NE(client.ReadLine().find(R"("status":0)"), std::string::npos);
        const pid_t server = client.ServerPid();
        ASSERT_GT(server, 0);
        ASSERT_TRUE(client.Send("Analyse"));
        // The run writes its backup first; the capacity run of the pile's one length takes a
        // moment, then the settlement set-up of 1000 elements takes seconds.
        const auto started = std::chrono::steady_clock::now();
        while (!fs::exists(backup) && std::chrono::steady_clock::now() - started < std::chrono::seconds(60))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(fs::exists(backup)) << "the run started";
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_NE(::waitpid(server, nullptr, WNOHANG), server) << "the server is still at work";

        const auto killed = std::chrono::steady_clock::now();
        const std::string serverCounts = "/proc/" + std::to_string(server) + "/schedstat";
        const CScheduled serverBefore = Scheduled(serverCounts);
        const CScheduled ownBefore = Scheduled("/proc/thread-self/schedstat");
        ASSERT_GE(serverBefore.m_dRan, 0.0) << "the server's times are read";
        const double workedBefore = ProcessorSeconds(server);
        ASSERT_GE(workedBefore, 0.0) << "the server's processor time is read";
        client.Kill();
        // Waited for without being reaped, so that the ended server still tells its times; this
        // thread sleeps until the server ends.
        siginfo_t ended{};
        ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(server), &ended, WEXITED | WNOWAIT), 0);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count();
        const double workedAfter = ProcessorSeconds(server) - workedBefore;
        const CScheduled serverAfter = Scheduled(serverCounts);
        const CScheduled ownAfter = Scheduled("/proc/thread-self/schedstat");
        int status = -1;
        ASSERT_EQ(::waitpid(server, &status, 0), server);
        // The set-up alone would go on for seconds of the server's processor time; a row of it takes
        // milliseconds, as does an increment of this pile, and the factorisations between them a
        // fraction of a second. Processor time, unlike the clock, does not grow on a busy machine.
        EXPECT_LT(workedAfter, 1.0) << "processor seconds after the kill";
        // Nor does the time the server slept, waiting for something, before it ended: the clock less
        // the time its main thread ran or stood ready to run, and less this thread's wait for a
        // processor when the end woke it.
        const double asleep = seconds - (serverAfter.m_dRan - serverBefore.m_dRan) -
                              (serverAfter.m_dReady - serverBefore.m_dReady) - (ownAfter.m_dReady - ownBefore.m_dReady);
        EXPECT_LT(asleep, 10.0) << "seconds the server slept after the kill, of " << seconds << " on the clock";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "ended of itself, status " << status;
        EXPECT_TRUE(IsEmptyOrMissing(working)) << "no working copy or backup is left";
    }
}

TEST_F(AutomationClientTest, ARelativePathIsTheClientsOwnFolder)
{
    const fs::path folder = m_Environment.path("work");
    fs::create_directories(folder);
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    {
        CAutomationClient client(PileTest::ProgramPath());
        EXPECT_EQ(client.Call("New", R"(["model"])").m_nStatus, 0);
        EXPECT_EQ(client.Call("Save").m_nStatus, 0);
        // After SaveAs the model is the copy, which Save writes again.
        EXPECT_EQ(client.Call("SaveAs", R"(["copy.pls"])").m_nStatus, 0);
        EXPECT_EQ(client.Call("Save").m_nStatus, 0);
    }
    fs::current_path(before);
    EXPECT_TRUE(fs::exists(folder / "copy.pls"));
    EXPECT_TRUE(fs::exists(folder / "model.pls"));
}

TEST_F(AutomationClientTest, RegistrationWritesThePrivateEntriesThatClientsResolveAndUnregistrationTakesThemAway)
{
    const fs::path folder = Tarko::AutomationRegistrar::UserFolder();
    KelmTest::CKelmTestEnvironment::writeFile((folder / "unrelated.json").string(), "{}");
    fs::permissions(folder, fs::perms::owner_all);
    const std::vector<std::string> before = Listing(folder);
    {
        PileTest::CProgramProcess registration({"--register"}, -1, false);
        EXPECT_EQ(registration.Wait(), 0);
        EXPECT_EQ(registration.Errors(), "");
    }
    const std::vector<std::string> expected{"PileLib.json", "pileauto_20_0.ComAuto.json", "pileauto_20_0.json",
                                            "unrelated.json"};
    ASSERT_EQ(Listing(folder), expected);
    for (const char* name : {"PileLib.json", "pileauto_20_0.ComAuto.json", "pileauto_20_0.json"}) {
        struct stat info = {};
        ASSERT_EQ(::stat((folder / name).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
    struct stat info = {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    const std::string program = fs::canonical(PileTest::ProgramPath()).string();
    const rapidjson::Document entry =
        Parsed(KelmTest::CKelmTestEnvironment::readFile((folder / "pileauto_20_0.ComAuto.json").string()));
    ASSERT_TRUE(entry.IsObject());
    EXPECT_STREQ(entry["description"].GetString(), "PileAutomation Class");
    EXPECT_STREQ(entry["CLSID"].GetString(), "{E89CC281-FD8A-4688-81A5-9F41580BC4FD}");
    EXPECT_STREQ(entry["interface"].GetString(), "{9DBDCB5F-31FF-4E53-99BC-3FBEE4C6C0DC}");
    EXPECT_STREQ(entry["TypeLib"]["id"].GetString(), "{953D2B80-0D34-4DC9-83D7-A016707E28FF}");
    EXPECT_STREQ(entry["TypeLib"]["version"].GetString(), "1.0");
    EXPECT_STREQ(entry["VersionIndependentProgID"].GetString(), "pileauto.ComAuto");
    EXPECT_STREQ(entry["AppID"]["id"].GetString(), "{A5A16BF1-4F74-4556-9975-AD22919EAAE5}");
    EXPECT_STREQ(entry["AppID"]["name"].GetString(), "Davo");
    EXPECT_EQ(entry["server"]["path"].GetString(), program);
    const rapidjson::Document version =
        Parsed(KelmTest::CKelmTestEnvironment::readFile((folder / "pileauto_20_0.json").string()));
    EXPECT_STREQ(version["CurVer"].GetString(), "pileauto_20_0.ComAuto");

    // The interface description: every method in slot order.
    const rapidjson::Document library =
        Parsed(KelmTest::CKelmTestEnvironment::readFile((folder / "PileLib.json").string()));
    const auto& methods = library["interface"]["methods"];
    ASSERT_EQ(methods.Size(), 230u);
    for (rapidjson::SizeType i = 0; i < methods.Size(); ++i)
        EXPECT_EQ(methods[i]["slot"].GetInt(), static_cast<int>(i) + 7);
    EXPECT_STREQ(methods[0]["name"].GetString(), "Show");
    EXPECT_STREQ(methods[229]["name"].GetString(), "GetCodeBasedCapacity");
    EXPECT_EQ(methods[229]["in"].Size(), 6u);
    EXPECT_STREQ(methods[229]["out"][0].GetString(), "double");

    std::string error;
    for (const char* name : {Davo::AutomationIdentity::kProgId, Davo::AutomationIdentity::kVersionKey}) {
        SCOPED_TRACE(name);
        const auto server = Tarko::AutomationRegistrar::Resolve(name, error);
        ASSERT_TRUE(server) << error;
        EXPECT_EQ(server->m_sPath, program);
    }
    EXPECT_FALSE(Tarko::AutomationRegistrar::Resolve(Davo::AutomationIdentity::kVersionIndependentProgId, error));
    {
        CAutomationClient client = CAutomationClient::FromRegistration(Davo::AutomationIdentity::kVersionKey);
        ASSERT_TRUE(client.IsStarted()) << client.GetStartError();
        EXPECT_EQ(client.Call("New", R"(["registered"])").m_nStatus, 0);
        EXPECT_EQ(client.Close(), 0);
    }

    PileTest::CProgramProcess unregistration({"--unregister"}, -1, false);
    EXPECT_EQ(unregistration.Wait(), 0);
    EXPECT_EQ(Listing(folder), before);
    EXPECT_FALSE(CAutomationClient::FromRegistration(Davo::AutomationIdentity::kProgId).IsStarted());
}

TEST_F(AutomationClientTest, TheCommandLineClientPrintsOneLinePerCallAndTellsFailuresByItsStatus)
{
    const std::string script = m_Environment.path("script.txt");
    const std::string output = m_Environment.path("out.txt");
    KelmTest::CKelmTestEnvironment::writeFile(script,
                                              "# a model\nNew \"m\"\n\nBogus 1\nOpen 5\nOpen \"unterminated\nClose\n");
    const CRun run = RunClientProgram({"--server", PileTest::ProgramPath(), script}, output);
    EXPECT_EQ(run.m_nStatus, 1);
    std::istringstream lines(run.m_sOutput);
    std::vector<rapidjson::Document> replies;
    for (std::string line; std::getline(lines, line);)
        replies.push_back(Parsed(line));
    ASSERT_EQ(replies.size(), 5u) << run.m_sOutput;
    EXPECT_EQ(replies[0]["result"]["status"].GetInt(), 0);
    EXPECT_EQ(replies[1]["error"]["code"].GetInt(), -32601);
    EXPECT_EQ(replies[2]["error"]["code"].GetInt(), -32602);
    EXPECT_STREQ(replies[3]["error"]["message"].GetString(), "line 6: argument 1 of Open is not a JSON value");
    EXPECT_EQ(replies[4]["result"]["status"].GetInt(), 0);

    KelmTest::CKelmTestEnvironment::writeFile(script, "New \"m\"\nClose\n");
    EXPECT_EQ(RunClientProgram({"--server", PileTest::ProgramPath(), script}, output).m_nStatus, 0);
    EXPECT_EQ(RunClientProgram({"--server", m_Environment.path("missing"), script}, output).m_nStatus, 2);
    EXPECT_EQ(RunClientProgram({script}, output).m_nStatus, 2) << "nothing registered";
}

TEST_F(AutomationClientTest, AScriptThroughTheCommandLineClientAnswersAsTheObjectInProcessDoes)
{
    const std::string model = m_Environment.path("e2e");
    const std::string copy = m_Environment.path("e2e-copy.pls");
    // A one-layer clay profile under a solid circular pile, analysed, its toe capacity read, saved.
    std::vector<std::string> calls = {
        "New \"" + model + "\"",
        "SetCalcMethod 0",
        "AddUndrainedMaterial \"Clay\"",
        "SetUndrainedUnitWeight 1 18000",
        "SetCuTop 1 40000",
        "SetCuBase 1 80000",
        "SetAlpha 1 0.5",
        "AddSoilProfile 0 \"BH1\"",
        "AddLayer 0 1 0.0 1 1 1",
        "SetPileType 1",
        "SetNumCrossSections 1",
        "SetDiameter 1 0.6",
        "SetCalcProf 0",
        "SetPileBaseDepth 10.0",
        "Analyse",
        "GetUltimateCapacity 0 1 1 TOE",
        "SaveAs \"" + copy + "\"",
        "Close",
    };

    // In process first: the same calls on the object, and the toe's level from its results.
    std::vector<std::string> expected;
    short toe = 0;
    {
        CPileAppState state;
        state.m_bAutomationServer = true;
        CLocalUsageLog usage;
        CHeadlessAutomationHost host(state, usage);
        CPileAutomation object(host);
        CAutomationDispatcher dispatcher(object);
        for (std::size_t i = 0; i < calls.size(); ++i) {
            std::string& call = calls[i];
            if (const std::size_t at = call.find("TOE"); at != std::string::npos) {
                const auto& levels = object.GetDocument()
                                         ->m_PileData.m_StageResults.at(0)
                                         .m_SoilProfileResults.at(0)
                                         .GetSectionResult(0)
                                         .GetLoadResultArray();
                toe = static_cast<short>(levels.size());
                call.replace(at, 3, std::to_string(toe));
            }
            const CScriptLine line = ParseScriptLine(call);
            ASSERT_EQ(line.m_sError, "") << call;
            rapidjson::Document request(rapidjson::kObjectType);
            auto& allocator = request.GetAllocator();
            request.AddMember("jsonrpc", "2.0", allocator);
            request.AddMember("id", static_cast<int>(i) + 1, allocator);
            request.AddMember("method", rapidjson::Value(line.m_sMethod.c_str(), allocator), allocator);
            request.AddMember("params", rapidjson::Value(line.m_Params, allocator), allocator);
            rapidjson::StringBuffer buffer;
            rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
            request.Accept(writer);
            const std::optional<std::string> reply = dispatcher.Handle(buffer.GetString());
            ASSERT_TRUE(reply);
            expected.push_back(*reply);
        }
        host.CloseAll();
    }
    ASSERT_GT(toe, 0);
    const rapidjson::Document capacity = Parsed(expected[15]);
    ASSERT_TRUE(capacity.HasMember("result")) << expected[15];
    const double ultimate = capacity["result"]["out"][0].GetDouble();
    EXPECT_GT(ultimate, 0.0);
    fs::remove(copy);

    std::string text;
    for (const std::string& call : calls)
        text += call + "\n";
    const std::string script = m_Environment.path("e2e.txt");
    KelmTest::CKelmTestEnvironment::writeFile(script, text);
    const CRun run = RunClientProgram({"--server", PileTest::ProgramPath(), script}, m_Environment.path("e2e.out"));
    EXPECT_EQ(run.m_nStatus, 0);
    std::istringstream lines(run.m_sOutput);
    std::vector<std::string> printed;
    for (std::string line; std::getline(lines, line);)
        printed.push_back(line);
    EXPECT_EQ(printed, expected);

    // The saved copy holds the results: a new server reads the same capacity from it.
    CAutomationClient reader(PileTest::ProgramPath());
    ASSERT_EQ(reader.Call("Open", "[\"" + copy + "\"]").m_nStatus, 0);
    const CAutomationReply again = reader.Call("GetUltimateCapacity", "[0,1,1," + std::to_string(toe) + "]");
    ASSERT_TRUE(again.m_bResult) << again.m_sMessage;
    EXPECT_EQ(again.m_Outputs[0].GetDouble(), ultimate);
}

} // namespace

TEST_F(AutomationClientTest, AServerPastItsFileSizeLimitReportsTheFailedOpenAndServesOn)
{
    const std::string model = m_Environment.path("model.pls");
    {
        CAutomationClient writer(PileTest::ProgramPath());
        ASSERT_EQ(writer.Call("New", R"(["m"])").m_nStatus, 0);
        ASSERT_EQ(writer.Call("SaveAs", "[\"" + model + "\"]").m_nStatus, 0);
    }
    ASSERT_GT(fs::file_size(model), 1024u);

    // The server inherits a limit below the model's size: copying it to the working copy goes past it.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    limited.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    CAutomationClient client(PileTest::ProgramPath());
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
    ASSERT_TRUE(client.IsStarted()) << client.GetStartError();

    const CAutomationReply open = client.Call("Open", "[\"" + model + "\"]");
    EXPECT_TRUE(open.m_nErrorCode != CAutomationClient::kServerEnded) << "the server was killed";
    EXPECT_TRUE(!open.m_bResult || open.m_nStatus != 0) << open.m_sLine;
    // The reason names the limit, not the copy's bare "Input/output error".
    EXPECT_NE(open.m_sLine.find("past the file-size limit of 1024 bytes set for this process, ulimit -f"),
              std::string::npos)
        << open.m_sLine;
    const CAutomationReply next = client.Call("New", R"(["after"])");
    EXPECT_TRUE(next.m_bResult) << next.m_sMessage;
    EXPECT_EQ(client.Close(), 0);
}

// Parameter studies run as parallel scripts on one template: servers in one home open the same file
// over and over, each saving its own job. Each server starts again now and then, and a start
// removes the folders of servers that were killed, while the others work.
TEST_F(AutomationClientTest, ServersWorkingOnOneFileInOneHomeNeverFailEachOtherAndLeaveNoWorkingFiles)
{
    constexpr int kServers = 8;
    constexpr int kRounds = 100;
    constexpr int kRoundsPerStart = 25;
    constexpr int kRoundsPerAnalysis = 20; // an analysis writes the backup
    const std::string folder = m_Environment.path("study/");
    fs::create_directories(folder);
    const std::string model = folder + "template.pls";
    fs::copy_file(PileTest::ExamplesDir() + "/bored-pile-working-load.pls", model);
    const std::string templateBytes = KelmTest::CKelmTestEnvironment::readFile(model);
    const auto job = [&](int server) { return folder + "job" + std::to_string(server) + ".pls"; };
    const auto diameter = [](int server) { return 0.5 + 0.125 * server; }; // exact in binary

    std::vector<std::vector<std::string>> failures(kServers);
    std::vector<std::thread> threads;
    for (int server = 0; server < kServers; ++server) {
        threads.emplace_back([&, server] {
            std::vector<std::string>& failed = failures[server];
            std::optional<CAutomationClient> client;
            const auto call = [&](const std::string& method, const std::string& params) {
                const CAutomationReply reply = client->Call(method, params);
                if (!reply.m_bResult || reply.m_nStatus != 0)
                    failed.push_back(method + ": " + reply.m_sLine);
                return reply.m_bResult && reply.m_nStatus == 0;
            };
            for (int round = 0; round < kRounds; ++round) {
                if (round % kRoundsPerStart == 0)
                    client.emplace(PileTest::ProgramPath());
                if (!call("Open", "[\"" + model + "\"]"))
                    continue;
                call("SetDiameter", "[1," + std::to_string(diameter(server)) + "]");
                if (round % kRoundsPerAnalysis == server % kRoundsPerAnalysis)
                    call("Analyse", "[]");
                call("SaveAs", "[\"" + job(server) + "\"]");
                call("Save", "[]");
                call("Close", "[]");
            }
            if (client->Close() != 0)
                failed.push_back("the server's exit status");
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int server = 0; server < kServers; ++server)
        EXPECT_EQ(failures[server], std::vector<std::string>{}) << "server " << server;
    EXPECT_EQ(Listing(Davo::DefaultWorkingFolder()), std::vector<std::string>{})
        << "every working copy, backup and folder is gone";
    EXPECT_EQ(KelmTest::CKelmTestEnvironment::readFile(model), templateBytes);

    // Each job holds what its own server set.
    CAutomationClient reader(PileTest::ProgramPath());
    for (int server = 0; server < kServers; ++server) {
        SCOPED_TRACE(server);
        ASSERT_EQ(reader.Call("Open", "[\"" + job(server) + "\"]").m_nStatus, 0);
        const CAutomationReply read = reader.Call("GetDiameter", "[1]");
        ASSERT_TRUE(read.m_bResult) << read.m_sLine;
        EXPECT_EQ(read.m_Outputs[0].GetDouble(), diameter(server));
        ASSERT_EQ(reader.Call("Close").m_nStatus, 0);
    }
}
