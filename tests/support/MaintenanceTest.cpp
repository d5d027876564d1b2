// Tests of the start-up and shutdown of the support library.
#include "support/Maintenance.h"

#include "support/Assertions.h"
#include "support/Diagnostics.h"
#include "support/Locator.h"
#include "support/Registry.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace fs = std::filesystem;
using KelmTest::CKelmTestEnvironment;

namespace {

// The user's key of the compiled version record: company "Tarko", product "Davo".
const std::string SETTINGS_KEY = "Software\\Tarko\\Davo";

// Checks what initialise switches on from the user's settings and what terminate undoes: the file
// and console trace, the assertions and the handling of log files. Settings must be written with
// setUserValue or setUserText before start, because initialise reads them. Logs lie in the
// Diagnostics folder below the temporary XDG_STATE_HOME. A test may end with the library still
// started; the environment's destructor then stops it and resets the switches.
class MaintenanceTest : public ::testing::Test
{
protected:
    CKelmTestEnvironment m_Environment;
    const std::string m_sFolder = m_Environment.path("state") + "/Tarko/Diagnostics/";

    // A failed ASSERT returns from this helper only: the failure is recorded, but the calling test
    // goes on.
    void setUserValue(const std::string& name, std::uint32_t value)
    {
        Kelm::CRegistryKey key;
        ASSERT_TRUE(Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, SETTINGS_KEY, key, true));
        ASSERT_TRUE(Kelm::writeRegistryDword(key, name, value));
        Kelm::closeRegistryKey(key);
    }
    void setUserText(const std::string& name, const std::string& value)
    {
        Kelm::CRegistryKey key;
        ASSERT_TRUE(Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, SETTINGS_KEY, key, true));
        ASSERT_TRUE(Kelm::writeRegistryString(key, name, value));
        Kelm::closeRegistryKey(key);
    }
    // Captures and drops standard output so that the start-up's console lines stay out of the test
    // report. workingLog decides whether the shutdown later moves the working log to its plain
    // name.
    void start(bool workingLog = true)
    {
        ::testing::internal::CaptureStdout();
        Kelm::initialise("Davo", Kelm::getOwnModule(), false, workingLog);
        ::testing::internal::GetCapturedStdout();
    }
};

TEST_F(MaintenanceTest, NoSettingsNoDiagnostics)
{
    start();
    EXPECT_EQ(Kelm::getApplicationName(), "Davo");
    EXPECT_EQ(Kelm::getCurrentModule(), Kelm::getOwnModule());
    EXPECT_FALSE(Kelm::isFileTraceEnabled());
    EXPECT_FALSE(Kelm::isConsoleTraceEnabled());
    EXPECT_FALSE(Kelm::isAssertionEnabled());
    Kelm::terminate();
    EXPECT_EQ(Kelm::getApplicationName(), "");
    EXPECT_FALSE(fs::exists(m_Environment.path("state/Tarko"))) << "nothing written without diagnostics";
    EXPECT_FALSE(fs::exists(m_Environment.path("config/Tarko"))) << "reading the switches creates no key";
}

TEST_F(MaintenanceTest, DebugStartupIsOnOnlyAsTheNumberOne)
{
    // Only the number 1 counts, neither another number nor the text "1". The -1 in the last row is
    // a filler that is not written, since a non-null text selects setUserText.
    const struct
    {
        const char* note;
        int dword;
        const char* text;
        bool on;
    } rows[] = {
        {"DWORD 1", 1, nullptr, true},
        {"DWORD 2", 2, nullptr, false},
        {"DWORD 0", 0, nullptr, false},
        {"text 1", -1, "1", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        if (row.text != nullptr)
            setUserText("DebugStartup", row.text);
        else
            setUserValue("DebugStartup", static_cast<std::uint32_t>(row.dword));
        start();
        EXPECT_EQ(Kelm::isFileTraceEnabled(), row.on);
        EXPECT_EQ(Kelm::isConsoleTraceEnabled(), row.on);
        EXPECT_EQ(Kelm::isAssertionEnabled(), row.on);
        ::testing::internal::CaptureStdout();
        Kelm::terminate();
        ::testing::internal::GetCapturedStdout();
        // The assertions switch outlives terminate, so without this reset the row with 1 could
        // leave it on for the next row, which expects it off.
        CKelmTestEnvironment::resetLibrary();
    }
}

TEST_F(MaintenanceTest, MachineValueDoesNotSwitchDiagnosticsOn)
{
    // Both switches are set to 1, but in the machine's file. The start must still find them off,
    // because it takes these two from the user's key alone.
    CKelmTestEnvironment::writeFile(m_Environment.path("machine-config/Tarko/Software/Tarko/Davo.key"),
                                    "dword \"DebugStartup\" 1\ndword \"AssertStartup\" 1\n");
    start();
    EXPECT_FALSE(Kelm::isFileTraceEnabled());
    EXPECT_FALSE(Kelm::isAssertionEnabled());
}

TEST_F(MaintenanceTest, AssertStartupAloneSwitchesOnAssertionsOnly)
{
    setUserValue("AssertStartup", 1);
    start();
    EXPECT_TRUE(Kelm::isAssertionEnabled());
    EXPECT_FALSE(Kelm::isFileTraceEnabled());
    EXPECT_FALSE(Kelm::isConsoleTraceEnabled());
    Kelm::terminate();
    EXPECT_TRUE(Kelm::isAssertionEnabled()) << "the assertions switch outlives the shutdown";
    // Assertions without the file trace need no log, so not even the folder for it is made.
    EXPECT_FALSE(fs::exists(m_Environment.path("state/Tarko")));
}

TEST_F(MaintenanceTest, DiagnosticsStartRemovesStaleLogsAndShutdownMovesTheWorkingLog)
{
    setUserValue("DebugStartup", 1);
    const std::string stale = m_sFolder + "kelm_tests.19990101000000_19990101000001_12.log";
    // The part after the program's name is the boot time stamp, here the one of the running
    // system. A log from another boot, like the one above, is stale and goes; one from this boot
    // stays, whatever its other numbers say.
    const std::string current = m_sFolder + "kelm_tests." + Kelm::getBootTimeStamp() + "_20300101000000_99.log";
    CKelmTestEnvironment::writeFile(stale, "x");
    CKelmTestEnvironment::writeFile(current, "x");
    start();
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(current));
    ::testing::internal::CaptureStdout();
    Kelm::trace("working\n");
    // The path is fetched while the library is running, as it is needed again after the shutdown.
    const std::string working = Kelm::getLocation(Kelm::LOCATION_FILE_WORKINGLOG);
    EXPECT_TRUE(fs::exists(working));
    Kelm::terminate();
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(fs::exists(working));
    // The shutdown moves the log to a plain name without stamps, which is the same after each run.
    EXPECT_TRUE(fs::exists(m_sFolder + "kelm_tests.log"));
}

TEST_F(MaintenanceTest, CopyStartedWithoutWorkingLogStillRemovesStaleLogsButKeepsItsLog)
{
    // As the engine's copy at its first start: the mode is still on while diagnostics start.
    setUserValue("DebugStartup", 1);
    const std::string stale = m_sFolder + "kelm_tests.19990101000000_19990101000001_12.log";
    CKelmTestEnvironment::writeFile(stale, "x");
    // Passing false affects the end of the run, not this first clean-up: the stale log goes, but
    // the working log is left where it is.
    start(false);
    EXPECT_FALSE(fs::exists(stale));
    ::testing::internal::CaptureStdout();
    Kelm::trace("engine line\n");
    const std::string working = Kelm::getLocation(Kelm::LOCATION_FILE_WORKINGLOG);
    Kelm::terminate();
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(fs::exists(working)) << "not moved at shutdown";
    EXPECT_FALSE(fs::exists(m_sFolder + "kelm_tests.log"));

    // A second start in the same process now sees the mode off: stale logs stay.
    CKelmTestEnvironment::writeFile(stale, "x");
    // The argument is the same as before, yet the outcome differs, because the mode switched off
    // by the first start survives terminate.
    start(false);
    EXPECT_TRUE(fs::exists(stale));
}

TEST_F(MaintenanceTest, MisuseIsReportedAndCarriesOn)
{
    // The reporter below keeps a reference to this vector, so it must not be called once the test
    // has ended.
    std::vector<std::string> reports;
    const Kelm::AssertionReporter previous = Kelm::setAssertionReporter(
        [&reports](const std::string&, const std::string& text) { reports.push_back(text); });
    // No setting is written in this test, so the assertions are switched on by hand; without them
    // the misuse would go unreported.
    Kelm::enableAssertions();
    Kelm::initialise("", Kelm::getOwnModule(), false, true);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Assertion : <!CString(sApplicationName).IsEmpty()>"), std::string::npos);
    // The start with an empty name was reported but still took effect, so this one meets a library
    // already started. It is reported too and still sets the new name.
    Kelm::initialise("Davo", Kelm::getOwnModule(), false, true);
    ASSERT_GE(reports.size(), 2u);
    EXPECT_NE(reports[1].find("Assertion : <!G_bLibraryInitialised>"), std::string::npos);
    EXPECT_EQ(Kelm::getApplicationName(), "Davo");
    // Counted after both starts, so that the proper stop must add nothing and the surplus one at
    // least one report.
    const std::size_t afterStarts = reports.size();
    Kelm::terminate();
    EXPECT_EQ(reports.size(), afterStarts);
    Kelm::terminate();
    EXPECT_GT(reports.size(), afterStarts) << "a stop without a start is reported";
    Kelm::setAssertionReporter(previous);
}

TEST_F(MaintenanceTest, CopyWithoutDumperInstallsNoHandler)
{
    struct sigaction before
    {
    }, during{};
    ::sigaction(SIGSEGV, nullptr, &before);
    // The SIGSEGV handler and the terminate handler are read before and after the start, which
    // passes false as the third argument of initialise. A null new action makes sigaction read
    // without changing anything.
    const std::terminate_handler terminateBefore = std::get_terminate();
    start();
    ::sigaction(SIGSEGV, nullptr, &during);
    EXPECT_EQ(during.sa_sigaction, before.sa_sigaction);
    EXPECT_EQ(std::get_terminate(), terminateBefore);
}

} // namespace
