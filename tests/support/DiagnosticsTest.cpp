// Tests of the diagnostic switches, trace lines, the working and final logs and the log header.
#include "support/Diagnostics.h"

#include "support/Locator.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/algorithm/string/predicate.hpp>

#include <chrono>
#include <filesystem>
#include <future>
#include <regex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using KelmTest::CKelmTestEnvironment;

namespace {

// Runs the tracing and logging functions against a state folder of the test's own and checks the
// text written, the files left behind and their permissions. Text captured or read back is cut
// into lines, without their line ends, and compared with fixed strings or patterns, because times
// and process numbers vary. The switches decide where a trace line goes: standard output, the
// working log, both or nowhere. Starting diagnostics turns them on and clears logs of earlier
// boots, and ending moves the working log to its final name. Output is captured around these calls
// because they turn on the console trace.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class DiagnosticsTest : public ::testing::Test
{
protected:
    CKelmTestEnvironment m_Environment;
    // Built from m_Environment, so it must be declared after it: members are initialised in the
    // order of declaration. A test that changes the state variable later has to build its own
    // path.
    const std::string m_sFolder = m_Environment.path("state") + "/Tarko/Diagnostics/";
};

TEST_F(DiagnosticsTest, ConsoleTraceWritesTimeStampedLinesToStandardOutput)
{
    ::testing::internal::CaptureStdout();
    // Traced while the switch is still off; the pattern below has to match the whole output, so
    // this line must not appear in it.
    Kelm::trace("off %d\n", 1);
    Kelm::Private::switches().m_bConsoleTrace = true;
    Kelm::trace("value=%d\n", 42);
    // The console gets the text as given: no line end is added, and the pattern ends without one.
    Kelm::traceLine("no line end");
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::regex_match(out, std::regex(R"(\[\d\d:\d\d:\d\d\] value=42\n\[\d\d:\d\d:\d\d\] no line end)")))
        << out;
    EXPECT_FALSE(fs::exists(m_sFolder)) << "console trace alone writes no file";
}

TEST_F(DiagnosticsTest, BothSwitchesOffTouchNothing)
{
    ::testing::internal::CaptureStdout();
    // Both entry points are tried, the one that formats and the one that takes a finished line.
    Kelm::trace("%s\n", "x");
    Kelm::traceLine("y\n");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(fs::exists(m_Environment.path("state/Tarko"))) << "no folder and no log";
}

TEST_F(DiagnosticsTest, NewWorkingLogStartsWithTheHeaderAndLinesEndOnce)
{
    Kelm::Private::switches().m_bFileTrace = true;
    Kelm::traceLine("first\n");
    // In the file every entry ends in exactly one line feed: two are reduced to one here, and one
    // is added to the entry below, which has none.
    Kelm::trace("second %d\n\n", 2);
    Kelm::traceLine("third");

    const std::string log = Kelm::getLocation(Kelm::LOCATION_FILE_LOG);
    EXPECT_EQ(log, Kelm::getLocation(Kelm::LOCATION_FILE_WORKINGLOG));
    EXPECT_TRUE(boost::algorithm::starts_with(log, m_sFolder)) << log;
    const std::vector<std::string> lines = linesOf(CKelmTestEnvironment::readFile(log));
    const std::vector<std::string> header = Kelm::getDiagnosticHeader();
    // Three entries after the header make header.size() + 3 lines; an extra line feed would show
    // up as another line.
    ASSERT_EQ(lines.size(), header.size() + 3);
    EXPECT_TRUE(boost::algorithm::starts_with(lines.front(), "Diagnostics started (LOCAL time): "));
    EXPECT_EQ(lines[header.size() - 1], ":");
    const std::regex stamped(R"(\[\d\d:\d\d:\d\d\] (first|second 2|third))");
    for (std::size_t i = header.size(); i < lines.size(); ++i)
        EXPECT_TRUE(std::regex_match(lines[i], stamped)) << lines[i];

    struct stat status = {};
    ASSERT_EQ(::stat(m_sFolder.c_str(), &status), 0);
    // The mask removes the file type bits. The folder and the log are open to their owner alone,
    // 0700 and 0600, since logs describe the user's machine.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(log.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(DiagnosticsTest, ExistingLogIsAppendedToNeverTruncated)
{
    Kelm::Private::switches().m_bFileTrace = true;
    const std::string log = Kelm::getLocation(Kelm::LOCATION_FILE_LOG);
    // The file exists before the first trace, so the entry is appended without a header.
    CKelmTestEnvironment::writeFile(log, "kept\n");
    Kelm::traceLine("added");
    const std::vector<std::string> lines = linesOf(CKelmTestEnvironment::readFile(log));
    ASSERT_EQ(lines.size(), 2u) << "no header into an existing log";
    EXPECT_EQ(lines[0], "kept");

    // A link planted in the log's place is not followed (the line is dropped at once).
    fs::remove(log);
    const std::string target = m_Environment.path("target");
    CKelmTestEnvironment::writeFile(target, "untouched");
    // The link points to a file that could be written, so unchanged content there shows that the
    // link itself was refused.
    fs::create_symlink(target, log);
    Kelm::traceLine("not through the link");
    EXPECT_EQ(CKelmTestEnvironment::readFile(target), "untouched");
}

TEST_F(DiagnosticsTest, LogNames)
{
    const std::string prefix = Kelm::getLogPrefix();
    EXPECT_EQ(prefix, "kelm_tests");
    const std::string stamp = Kelm::getBootTimeStamp();
    EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d{14})"))) << stamp;
    const std::string working = Kelm::getWorkingLogPath(prefix);
    // The name is built from the prefix, the boot stamp, a second stamp of 14 digits and the
    // process number, so that instances running at once do not share a log.
    EXPECT_TRUE(std::regex_match(
        working, std::regex(m_sFolder + "kelm_tests\\." + stamp + "_\\d{14}_" + std::to_string(::getpid()) + "\\.log")))
        << working;
    // The path contains a time, so it has to be kept after the first call; otherwise later entries
    // would go to a new file.
    EXPECT_EQ(Kelm::getWorkingLogPath(prefix), working) << "fixed for the rest of the process";
    EXPECT_EQ(Kelm::getFinalLogPath(prefix), m_sFolder + "kelm_tests.log");
    EXPECT_EQ(Kelm::getLocation(Kelm::LOCATION_FILE_FINALLOG), m_sFolder + "kelm_tests.log");
}

TEST_F(DiagnosticsTest, StartRemovesLogsOfEarlierBootsOnly)
{
    const std::string stamp = Kelm::getBootTimeStamp();
    // Both names carry a boot stamp other than the present one. The second is in capitals, so the
    // prefix is compared without regard to case.
    const std::vector<std::string> stale = {"kelm_tests.19990101000000_19990101000001_12.log",
                                            "KELM_TESTS.20000101000000_20000101000001_13.log"};
    // Each name fails one condition for removal: the stamp is the current one, there is no stamp,
    // the prefix differs, or the ending is not .log.
    const std::vector<std::string> kept = {"kelm_tests." + stamp + "_20300101000000_99.log", // another instance now
                                           "kelm_tests.log",                                 // the final log
                                           "other.19990101000000_19990101000001_12.log",     // another program
                                           "kelm_tests.19990101000000.txt"};
    for (const std::string& name : stale)
        CKelmTestEnvironment::writeFile(m_sFolder + name, "x");
    for (const std::string& name : kept)
        CKelmTestEnvironment::writeFile(m_sFolder + name, "x");

    ::testing::internal::CaptureStdout();
    // The clean-up belongs to the start; ending at once then moves this run's own log to the final
    // name.
    Kelm::startDiagnostics();
    Kelm::endDiagnostics();
    ::testing::internal::GetCapturedStdout();
    for (const std::string& name : stale)
        EXPECT_FALSE(fs::exists(m_sFolder + name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists(m_sFolder + name)) << name;
}

// The state folder's path is the user's: characters that a pattern reads as wildcards ("[x]" matches
// "x") must not make the clean-up remove logs of another folder.
TEST_F(DiagnosticsTest, StaleLogCleanUpStaysInItsOwnFolder)
{
    // Set after the fixture was built, so m_sFolder still names the former folder and both paths
    // are spelled out here.
    m_Environment.set("XDG_STATE_HOME", m_Environment.path("st[x]"));
    const std::string own = m_Environment.path("st[x]") + "/Tarko/Diagnostics/";
    const std::string other = m_Environment.path("stx") + "/Tarko/Diagnostics/";
    const std::string stale = "kelm_tests.19990101000000_19990101000001_12.log";
    // The same name lies in both folders; read as a pattern, the first path would select the file
    // in the second.
    CKelmTestEnvironment::writeFile(own + stale, "x");
    CKelmTestEnvironment::writeFile(other + stale, "x");

    ::testing::internal::CaptureStdout();
    Kelm::startDiagnostics();
    Kelm::endDiagnostics();
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(fs::exists(own + stale));
    EXPECT_TRUE(fs::exists(other + stale));
}

// A FIFO in the log's place would block the open until a reader came: the line is skipped at once.
TEST_F(DiagnosticsTest, FifoAtTheLogPathDoesNotBlockTracing)
{
    Kelm::Private::switches().m_bFileTrace = true;
    // No line has been traced yet, so the folder has to be made here before the FIFO can be put
    // into it.
    ASSERT_TRUE(Kelm::ensureDiagnosticsFolder());
    const std::string log = Kelm::getLocation(Kelm::LOCATION_FILE_LOG);
    ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);

    std::promise<void> traced;
    std::future<void> returned = traced.get_future();
    // Tracing runs in its own thread so that a blocked open leaves the test able to notice it and
    // go on.
    std::thread tracer([&] {
        Kelm::traceLine("not into a FIFO");
        traced.set_value();
    });
    // A generous limit: it is used up only when tracing blocks, as the future becomes ready as
    // soon as the call returns.
    const bool inTime = returned.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    int reader = -1;
    if (!inTime)
        reader = ::open(log.c_str(), O_RDONLY | O_NONBLOCK); // lets a blocked writer go, to end the test
    // Joined before the promise and the fixture go out of scope, as the thread uses the promise by
    // reference. Without the reader opened above, a blocked thread would make this wait endless.
    tracer.join();
    if (reader >= 0)
        ::close(reader);
    EXPECT_TRUE(inTime) << "tracing blocked on a FIFO";
    // The FIFO must also still be there, not replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(log));
}

TEST_F(DiagnosticsTest, StartSwitchesOnEndMovesTheWorkingLog)
{
    ::testing::internal::CaptureStdout();
    Kelm::startDiagnostics();
    EXPECT_TRUE(Kelm::isConsoleTraceEnabled());
    EXPECT_TRUE(Kelm::isFileTraceEnabled());
    EXPECT_TRUE(Kelm::isAssertionEnabled());
    Kelm::traceLine("in the log");
    // Both paths are read before the end, while the working log is still in its place.
    const std::string working = Kelm::getLocation(Kelm::LOCATION_FILE_WORKINGLOG);
    const std::string finalLog = Kelm::getLocation(Kelm::LOCATION_FILE_FINALLOG);
    // A final log of an earlier run is already there, so the move has to cope with an existing
    // target.
    CKelmTestEnvironment::writeFile(finalLog, "previous run\n");
    Kelm::endDiagnostics();
    ::testing::internal::GetCapturedStdout();
    // File tracing has to stop with the move; a later line would otherwise create a new working
    // log.
    EXPECT_FALSE(Kelm::isFileTraceEnabled());
    EXPECT_TRUE(Kelm::isConsoleTraceEnabled()) << "console trace and assertions stay on";
    EXPECT_TRUE(Kelm::isAssertionEnabled());
    EXPECT_FALSE(fs::exists(working));
    EXPECT_NE(CKelmTestEnvironment::readFile(finalLog).find("in the log"), std::string::npos);
}

TEST_F(DiagnosticsTest, WithoutWorkingLogModeNothingIsRemovedOrMoved)
{
    // Must be set before the start, because it governs both the clean-up there and the move at the
    // end.
    Kelm::Private::switches().m_bWorkingLogMode = false;
    const std::string stale = m_sFolder + "kelm_tests.19990101000000_19990101000001_12.log";
    CKelmTestEnvironment::writeFile(stale, "x");
    ::testing::internal::CaptureStdout();
    Kelm::startDiagnostics();
    Kelm::traceLine("line");
    Kelm::endDiagnostics();
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(fs::exists(stale));
    // The entry was still written: the mode changes what happens to the log files, not whether
    // lines are traced.
    EXPECT_TRUE(fs::exists(Kelm::getLocation(Kelm::LOCATION_FILE_WORKINGLOG)));
    EXPECT_FALSE(fs::exists(Kelm::getLocation(Kelm::LOCATION_FILE_FINALLOG)));
}

TEST_F(DiagnosticsTest, HeaderDescribesTheMachine)
{
    const std::vector<std::string> header = Kelm::getDiagnosticHeader();
    ASSERT_GE(header.size(), 8u);
    EXPECT_TRUE(boost::algorithm::starts_with(header[1], "UTC time: "));
    // The third line has two forms, depending on whether daylight saving time is in force when the
    // test runs.
    EXPECT_TRUE(boost::algorithm::starts_with(header[2], "Timezone name: ") ||
                boost::algorithm::starts_with(header[2], "DST active. Timezone: "));
    // The buffer is zeroed and one byte is held back, so the name ends in a null character even if
    // it fills the space given.
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    EXPECT_NE(std::find(header.begin(), header.end(), std::string("::HostName=") + host), header.end());
    EXPECT_EQ(Kelm::getComputerName(), host) << "the full name, however long";
    const std::string module = "PathLocation::LOCATION_FILE_MODULE=" + Kelm::getLocation(Kelm::LOCATION_FILE_MODULE);
    EXPECT_NE(std::find(header.begin(), header.end(), module), header.end());
    // A rule and a lone colon close the header, which lets a reader find where the entries begin.
    EXPECT_EQ(header[header.size() - 2], ":-------------------------");
    EXPECT_EQ(header.back(), ":");
    // The hardware line may be empty where the data cannot be read; if there is one, it must have
    // the full form.
    const std::string hardware = Kelm::getHardwareId();
    EXPECT_TRUE(hardware.empty() || std::regex_match(hardware, std::regex(R"(Hardware::id= \d+ MHz, .+, .+)")))
        << hardware;
}

TEST_F(DiagnosticsTest, UnwritableFolderDropsTheLineQuietly)
{
    // The state home is a file: the diagnostics folder cannot be made.
    fs::remove_all(m_Environment.path("state"));
    // With a regular file in the place of a parent folder, creating the folder fails even for a
    // user with full rights, which removing permissions would not ensure.
    CKelmTestEnvironment::writeFile(m_Environment.path("state"), "not a folder");
    Kelm::Private::switches().m_bFileTrace = true;
    // Tracing must not disturb the program it observes, so the failure shows only in the result of
    // the explicit call below.
    EXPECT_NO_THROW(Kelm::traceLine("dropped"));
    EXPECT_FALSE(Kelm::ensureDiagnosticsFolder());
}

} // namespace
