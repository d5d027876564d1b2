// Tests of the engine library's start-up object and of the constants it shares.
#include "engine/model/StartupController.h"

#include "engine/model/EngineConstants.h"
#include "support/Diagnostics.h"
#include "support/Maintenance.h"
#include "support/Registry.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <optional>
#include <regex>

namespace fs = std::filesystem;
using KelmTest::CKelmTestEnvironment;

namespace {

// Counts overlapping matches too, because the search resumes one character after the last hit:
// "aba" is found twice in "ababa", at 0 and at 2.
std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The engine's copy of the support library keeps its state inside the engine library, out of the
// test's reach; the test watches what that copy writes into the diagnostics folder instead. Its
// diagnostics are switched on through the user's settings, as for any copy.
class StartupControllerTest : public ::testing::Test
{
protected:
    CKelmTestEnvironment m_Environment;
    // Initialised from m_Environment, and m_sStale from this, so the three members must stay
    // declared in this order.
    const std::string m_sFolder = m_Environment.path("state") + "/Tarko/Diagnostics/";
    // Carries the stamps of 1999, far before the boot of the machine, which makes it a leftover
    // from an earlier boot.
    const std::string m_sStale = m_sFolder + "varnek_model_tests.19990101000000_19990101000001_12.log";

    void SetUp() override
    {
        // The setting has to be written before a test builds its first controller, since the
        // engine's copy reads it when it starts.
        Kelm::CRegistryKey key;
        ASSERT_TRUE(Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, "Software\\Tarko\\Davo", key, true));
        ASSERT_TRUE(Kelm::writeRegistryDword(key, "DebugStartup", 1));
        Kelm::closeRegistryKey(key);
        ::testing::internal::CaptureStdout(); // the engine's console trace
    }
    // Ends the capture begun in SetUp. googletest allows one capture of stdout at a time, so
    // leaving it open would break the next test of the fixture.
    void TearDown() override { ::testing::internal::GetCapturedStdout(); }

    // The engine copy's working log: named with the program's file name and this process's id.
    std::optional<std::string> engineWorkingLog() const
    {
        const std::regex name("varnek_model_tests\\.\\d{14}_\\d{14}_" + std::to_string(::getpid()) + "\\.log");
        std::error_code error;
        // The error-code forms keep a folder that does not exist yet from throwing; the loop is
        // then skipped and the answer is nullopt.
        for (fs::directory_iterator entry(m_sFolder, error), end; !error && entry != end; entry.increment(error)) {
            if (std::regex_match(entry->path().filename().string(), name))
                return entry->path().string();
        }
        return std::nullopt;
    }
    std::string engineLog() const
    {
        // With no working log the text is empty, so counts taken from it are 0.
        const std::optional<std::string> path = engineWorkingLog();
        return path ? CKelmTestEnvironment::readFile(*path) : std::string();
    }
};

TEST_F(StartupControllerTest, TwoInstancesStartOnceAndStopOnceAtTheLast)
{
    // Needs earlier tests in the same process to have destroyed their controllers, as the count
    // belongs to the process.
    EXPECT_EQ(Tarko::CStartupController::getInstanceCount(), 0u);
    auto first = std::make_unique<Varnek::CStartupController>("Davo", Kelm::getOwnModule());
    EXPECT_EQ(Tarko::CStartupController::getInstanceCount(), 1u);
    EXPECT_EQ(Tarko::CStartupController::getApplicationName(), "Davo");
    auto second = std::make_unique<Varnek::CStartupController>("Davo", Kelm::getOwnModule());
    // Two engine controllers are alive, yet the framework counts one instance: its count does not
    // follow the number of engine objects.
    EXPECT_EQ(Tarko::CStartupController::getInstanceCount(), 1u) << "the framework is started once";
    EXPECT_EQ(occurrences(engineLog(), "started for \"Davo\""), 1u) << "the engine's copy is started once";
    EXPECT_EQ(Kelm::getApplicationName(), "") << "the test's own copy of the support library is not started";

    // The older object goes first, which shows that the stop depends on the last one left and not
    // on the one that did the start.
    first.reset();
    EXPECT_EQ(Tarko::CStartupController::getInstanceCount(), 1u);
    EXPECT_EQ(occurrences(engineLog(), "stopping"), 0u);
    second.reset();
    EXPECT_EQ(Tarko::CStartupController::getInstanceCount(), 0u);
    EXPECT_EQ(Tarko::CStartupController::getApplicationName(), "");
    EXPECT_EQ(occurrences(engineLog(), "stopping"), 1u) << "stopped once, at the last destruction";
}

// What the engine's copy does at its first start in a process, so run in a fresh process.
TEST_F(StartupControllerTest, EngineCopyRemovesStaleLogsAtFirstStartAndKeepsItsWorkingLog)
{
    // The flag is global to the test program, so its value is kept here and put back at the end.
    const std::string previousStyle = GTEST_FLAG_GET(death_test_style);
    // In this style googletest runs the program again for the child instead of only forking, so
    // the child has had no earlier start of the engine's copy. The fixture's SetUp runs there as
    // well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement has to leave through exit(0), which it reaches when each check has passed. The
    // stale log is written twice: the first start must remove it, and the copy-constructed second
    // controller must leave the new one alone. The current log carries this boot's stamp and is
    // kept, although its second stamp lies in 2030.
    EXPECT_EXIT(
        {
            const auto check = [](bool condition, const char* what) {
                // Failed expectations in the child would not reach the parent, so a failure is
                // turned into exit code 1, with the reason on stderr.
                if (!condition) {
                    std::fprintf(stderr, "failed: %s\n", what);
                    std::exit(1);
                }
            };
            CKelmTestEnvironment::writeFile(m_sStale, "x");
            const std::string current =
                m_sFolder + "varnek_model_tests." + Kelm::getBootTimeStamp() + "_20300101000000_99.log";
            CKelmTestEnvironment::writeFile(current, "x");
            {
                const Varnek::CStartupController controller("Davo", Kelm::getOwnModule());
                check(!fs::exists(m_sStale), "working-log mode is still on at the first start: stale log removed");
                check(fs::exists(current), "a log of this boot is kept");
                CKelmTestEnvironment::writeFile(m_sStale, "x");
                const Varnek::CStartupController another(controller);
                check(fs::exists(m_sStale), "a further instance starts nothing");
            }
            const std::optional<std::string> working = engineWorkingLog();
            check(working.has_value() && fs::exists(*working), "the engine's working log is not moved at shutdown");
            check(!fs::exists(m_sFolder + "varnek_model_tests.log"), "no final log");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, previousStyle);
}

TEST_F(StartupControllerTest, NewFirstInstanceAfterAStopStartsAgain)
{
    {
        const Varnek::CStartupController controller("Davo", Kelm::getOwnModule());
    }
    {
        const Varnek::CStartupController controller("Davo", Kelm::getOwnModule());
    }
    // A new start deletes the working log of this process before tracing into it again.
    EXPECT_EQ(occurrences(engineLog(), "started for \"Davo\""), 1u);
    // Two starts and two stops took place, but the log tells of one of each, since the second
    // start began it anew. Had it been appended to, both counts would be 2.
    EXPECT_EQ(occurrences(engineLog(), "stopping"), 1u);
    EXPECT_EQ(Tarko::CStartupController::getInstanceCount(), 0u);
}

TEST_F(StartupControllerTest, EngineCopyInstallsNoCrashHandler)
{
    struct sigaction before
    {
    }, during{};
    ::sigaction(SIGSEGV, nullptr, &before);
    // Both handlers are read before the controller exists and again while it lives. Passing a null
    // new action makes sigaction report the current one without changing it.
    const std::terminate_handler terminateBefore = std::get_terminate();
    const Varnek::CStartupController controller("Davo", Kelm::getOwnModule());
    ::sigaction(SIGSEGV, nullptr, &during);
    EXPECT_EQ(during.sa_sigaction, before.sa_sigaction);
    EXPECT_EQ(std::get_terminate(), terminateBefore);
}

TEST(EngineConstants, PiFromArcSine)
{
    // Exact equality is meant here: the constants must be the very doubles that the arc sine
    // gives. The comparison with the literal below allows a few units in the last place.
    EXPECT_EQ(Varnek::HALF_PI, std::asin(1.0));
    EXPECT_EQ(Varnek::PI, 2.0 * std::asin(1.0));
    EXPECT_EQ(Varnek::QUARTER_PI, std::asin(1.0) / 2.0);
    EXPECT_DOUBLE_EQ(Varnek::PI, 3.141592653589793);
}

} // namespace
