// Tests of the crash reports written by the program's copy of the library.
#include "support/MiniDumper.h"

#include "support/Maintenance.h"
#include "support/private/CrashHandler.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;
using KelmTest::CKelmTestEnvironment;

namespace {

// Crashes a forked child on purpose, then inspects from the parent the report files left below the
// test environment's state folder. A test hands inChild a body and gets back a wait status;
// crashed judges that status, and reports lists the .crash files whose text is then searched.
// Handlers are installed inside the child, so the parent keeps its own, except in the last test,
// which installs and removes them in its own process. m_sFolder is built from m_Environment, so
// the environment must stay declared first.
class MiniDumperTest : public ::testing::Test
{
protected:
    CKelmTestEnvironment m_Environment;
    const std::string m_sFolder = m_Environment.path("state") + "/Tarko/Diagnostics/";

    // Runs the body in a child process and returns its wait status.
    template <class Body>
    int inChild(Body body)
    {
        // Empties the stdio buffers first, or the child would inherit pending output and could
        // print it a second time.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            // Keep the sanitizers' own report of the crash out of the test's output.
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDERR_FILENO);
            // A body that returns goes on to _exit(0), which keeps the child from running the
            // remaining tests; crashed is false for that status.
            body();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }

    std::vector<std::string> reports() const
    {
        std::vector<std::string> found;
        std::error_code error;
        // A folder that does not exist sets error, which ends the loop before its first round and
        // gives an empty list.
        for (fs::directory_iterator entry(m_sFolder, error), end; !error && entry != end; entry.increment(error)) {
            if (entry->path().extension() == ".crash")
                found.push_back(entry->path().string());
        }
        return found;
    }
};

bool crashed(int status)
{
    // Killed by the signal, or ended by the sanitizer's handler that the signal was handed on to.
    return WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0);
}

void segmentationFault()
{
    // PROT_NONE forbids every access to the page, so the write below raises SIGSEGV; volatile
    // keeps the compiler from dropping that store.
    void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(page) = 1;
}

TEST_F(MiniDumperTest, SegmentationFaultLeavesOneReportWithABacktrace)
{
    const int status = inChild([] {
        Kelm::initialise("Davo", Kelm::getOwnModule(), true, true);
        segmentationFault();
    });
    ASSERT_TRUE(crashed(status)) << status;
    const std::vector<std::string> found = reports();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], m_sFolder + "20.0.0.0_kelm_tests.crash");
    const std::string text = CKelmTestEnvironment::readFile(found[0]);
    EXPECT_NE(text.find("Reason: SIGSEGV"), std::string::npos) << text;
    EXPECT_NE(text.find("Program: " + fs::canonical("/proc/self/exe").string()), std::string::npos) << text;
    const std::size_t backtrace = text.find("Backtrace:\n");
    ASSERT_NE(backtrace, std::string::npos);
    // The count includes the newline of the heading itself, so more than 3 means at least three
    // further lines.
    EXPECT_GT(std::count(text.begin() + static_cast<std::ptrdiff_t>(backtrace), text.end(), '\n'), 3) << text;
}

TEST_F(MiniDumperTest, UnhandledExceptionLeavesOneReportNamingIt)
{
    const int status = inChild([] {
        Kelm::initialise("Davo", Kelm::getOwnModule(), true, true);
        // An exception leaving a thread's function calls std::terminate at once. Thrown directly
        // in the body, it could be caught by GoogleTest further up the stack instead.
        std::thread([] { throw std::runtime_error("nobody catches this"); }).join();
    });
    ASSERT_TRUE(crashed(status)) << status;
    const std::vector<std::string> found = reports();
    ASSERT_EQ(found.size(), 1u);
    const std::string text = CKelmTestEnvironment::readFile(found[0]);
    EXPECT_NE(text.find("Reason: std::terminate after an unhandled exception: nobody catches this"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("SIGABRT"), std::string::npos) << "the abort that follows writes no second report";
}

TEST_F(MiniDumperTest, SenderIsStartedWithTheProgramPathAndNoShell)
{
    const std::string sender = m_Environment.path("bin/Vostrel");
    const std::string output = m_Environment.path("sender-arguments");
    // The script prints its argument count, then each argument on a line. Writing to a .part file
    // and renaming it means that output is complete as soon as it exists, so the polling loop
    // cannot read half of it.
    CKelmTestEnvironment::writeFile(sender, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + output +
                                                ".part\" && mv \"" + output + ".part\" \"" + output + "\"\n");
    fs::permissions(sender, fs::perms::owner_all);
    const std::string report = m_Environment.path("report.crash");
    // A shell would split this path at the spaces and the semicolon; its arrival as one argument
    // shows that none was involved.
    const std::string program = m_Environment.path("bin/the program; rm -rf x");
    const int status = inChild([&] {
        Kelm::Private::installCrashHandlers({report, program, sender});
        segmentationFault();
    });
    ASSERT_TRUE(crashed(status));
    EXPECT_TRUE(fs::exists(report));
    // The sender is not waited for: look until its file appears, for a minute at most (a busy machine
    // may take seconds to start it).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(output) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(CKelmTestEnvironment::readFile(output), "1\n" + program + "\n");
}

TEST_F(MiniDumperTest, HandlersAreReinstatedAtShutdown)
{
    // The braces after each name are empty initialisers that zero the three structures.
    struct sigaction before
    {
    }, during{}, after{};
    ::sigaction(SIGSEGV, nullptr, &before);
    const std::terminate_handler terminateBefore = std::get_terminate();
    Kelm::initialise("Davo", Kelm::getOwnModule(), true, true);
    ::sigaction(SIGSEGV, nullptr, &during);
    EXPECT_NE(during.sa_sigaction, before.sa_sigaction);
    EXPECT_NE(std::get_terminate(), terminateBefore);
    EXPECT_EQ(Kelm::CMiniDumper::getDumpPath(), m_sFolder + "20.0.0.0_kelm_tests.crash");
    Kelm::terminate();
    ::sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
    EXPECT_EQ(std::get_terminate(), terminateBefore);
    EXPECT_TRUE(reports().empty()) << "no report without a crash";
}

} // namespace
