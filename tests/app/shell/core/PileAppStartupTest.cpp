// The display-free start-up and shut-down: step order per mode, the profile and preferences read
// and written through the settings store, damaged values falling back to their defaults.
#include "app/shell/core/PileAppStartup.h"

#include "framework/BaseUnits.h"
#include "framework/GeoGlobal.h"
#include "support/Registry.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Tarko::Dimension;

// The sub-key under the current user's settings that the tests share with the start-up code. The
// tests append "\\Preferences", "\\Units" or "\\Recent File List" to it, so a value planted here
// is found by the start-up under the same key.
constexpr const char* PROFILE = CPileAppStartup::kProfileKey;

// Records the steps in order and runs the real ones, so that the store shows their effect too.
class CRecordingStartup : public CPileAppStartup
{
public:
    using CPileAppStartup::CPileAppStartup;
    // One label per step, pushed before the real step runs, so a step shows in the list by having
    // been reached, whatever its outcome.
    std::vector<std::string> m_Steps;

protected:
    void RestorePreferences() override
    {
        m_Steps.push_back("4");
        CPileAppStartup::RestorePreferences();
    }
    void LoadUnitProfile() override
    {
        m_Steps.push_back("5");
        CPileAppStartup::LoadUnitProfile();
    }
    // The label carries the argument, which lets a test see whether the stored SendErrorReports
    // value got as far as this step.
    void EnableReporting(bool enable) override
    {
        m_Steps.push_back(enable ? "6 on" : "6 off");
        CPileAppStartup::EnableReporting(enable);
    }
    void StartLibraries() override
    {
        m_Steps.push_back("10");
        CPileAppStartup::StartLibraries();
    }
    // The key is part of the label, so a wrong or repeated event changes the expected list.
    void LogEvent(const std::string& key) override
    {
        m_Steps.push_back("11 " + key);
        CPileAppStartup::LogEvent(key);
    }
    // The real step runs after the label and reaches the host, where CRecordingHost notes the call
    // as well. The two lists together show that the command was passed on and not merely
    // recognised.
    bool RunRegistration(CCommandLine::SHELL_COMMAND command) override
    {
        m_Steps.push_back(command == CCommandLine::SHELL_REGISTER ? "12 register" : "12 unregister");
        return CPileAppStartup::RunRegistration(command);
    }
    void WriteUnitProfile() override
    {
        m_Steps.push_back("exit 3");
        CPileAppStartup::WriteUnitProfile();
    }
    void StopLibraries() override
    {
        m_Steps.push_back("exit 5");
        CPileAppStartup::StopLibraries();
    }
    void DeletePreferences() override
    {
        m_Steps.push_back("exit 6");
        CPileAppStartup::DeletePreferences();
    }
};

// Notes what the start-up asks of its automation host. Attach still goes to the base class, whose
// answer is returned, while registering and unregistering are answered with success and go no
// further.
class CRecordingHost : public CNoAutomationHost
{
public:
    std::vector<std::string> m_Calls;
    bool Attach(int fd) override
    {
        m_Calls.push_back("attach " + std::to_string(fd));
        return CNoAutomationHost::Attach(fd);
    }
    bool Register() override
    {
        m_Calls.push_back("register");
        return true;
    }
    bool Unregister() override
    {
        m_Calls.push_back("unregister");
        return true;
    }
    void Revoke() override { m_Calls.push_back("revoke"); }
};

// The checks here are EXPECT and not ASSERT, because a googletest ASSERT can't be used in a
// function that returns a value. After a failed parse the test goes on with whatever the line then
// holds.
CCommandLine Parsed(const std::vector<std::string>& args)
{
    CCommandLine line;
    std::string error;
    EXPECT_TRUE(line.Parse(args, error)) << error;
    return line;
}

// A failed ASSERT leaves this helper alone. The calling test continues with the failure recorded,
// so a later mismatch may be no more than a consequence of it.
void WriteDword(const std::string& subKey, const std::string& name, std::uint32_t value)
{
    Kelm::CRegistryKey key;
    ASSERT_TRUE(Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, subKey, key, true));
    ASSERT_TRUE(Kelm::writeRegistryDword(key, name, value));
    Kelm::closeRegistryKey(key);
}

// Also used to plant a value of the wrong type, a string where the start-up expects a number.
void WriteString(const std::string& subKey, const std::string& name, const std::string& value)
{
    Kelm::CRegistryKey key;
    ASSERT_TRUE(Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, subKey, key, true));
    ASSERT_TRUE(Kelm::writeRegistryString(key, name, value));
    Kelm::closeRegistryKey(key);
}

// A dimension with a second unit to choose, so that a stored choice differs from the default.
Dimension DimensionWithChoice()
{
    const auto dimensions = Tarko::Data::CBaseUnits::Dimensions();
    // More than one unit means that the indexes 0 and 1 are both valid, and the tests choose
    // between these two.
    const auto found =
        std::ranges::find_if(dimensions, [](Dimension d) { return Tarko::Data::CBaseUnits::NumUnits(d) > 1; });
    EXPECT_NE(found, dimensions.end());
    return *found;
}

// Counts the writes of one key file of the settings store from its making on: every write puts a
// new file in its place by a rename, which the folder's watch reports.
class CKeyFileWrites
{
public:
    // The folder is made first because inotify can't watch a path that does not exist. IN_NONBLOCK
    // matters to Take: without it the read of an empty queue would wait for ever instead of ending
    // the loop.
    CKeyFileWrites(const std::string& folder, std::string name)
        : m_sName(std::move(name)), m_iWatch(::inotify_init1(IN_NONBLOCK))
    {
        std::filesystem::create_directories(folder);
        EXPECT_GE(::inotify_add_watch(m_iWatch, folder.c_str(), IN_MOVED_TO), 0);
    }
    // Closing the descriptor removes its watch too.
    ~CKeyFileWrites() { ::close(m_iWatch); }
    // Copying is ruled out since two objects would close the same descriptor.
    CKeyFileWrites(const CKeyFileWrites&) = delete;
    CKeyFileWrites& operator=(const CKeyFileWrites&) = delete;

    // The writes since the last call.
    int Take()
    {
        // Reads until the queue is empty, so the events counted here are gone and the next call
        // starts from zero. Renames of other files in the folder are read and skipped.
        int writes = 0;
        // One read can return several events back to back, each a header followed by its name. The
        // alignment suits the header at the start of the buffer.
        alignas(inotify_event) std::array<char, 4096> buffer{};
        for (ssize_t length; (length = ::read(m_iWatch, buffer.data(), buffer.size())) > 0;) {
            for (ssize_t at = 0; at < length;) {
                inotify_event event{};
                // The header is copied out of the byte buffer, which avoids reading a struct
                // through a pointer into an array of char.
                std::memcpy(&event, buffer.data() + at, sizeof event);
                const char* name = buffer.data() + at + sizeof event;
                // A length of 0 means that no name follows the header, so the length is tested
                // before the name is looked at. The name ends with a null and may have more nulls
                // as padding.
                if (event.len > 0 && m_sName == name)
                    ++writes;
                // The length covers the padding, so this lands on the next header. With
                // "Units.key", a 16-byte header and a name padded to 16 bytes give a step of 32.
                at += static_cast<ssize_t>(sizeof event + event.len);
            }
        }
        return writes;
    }

private:
    std::string m_sName;
    int m_iWatch;
};

// googletest makes a new fixture for each test, so the host's calls start empty. As a member the
// host also outlives the startup objects, which are locals of the tests and are given a reference
// to it.
class PileAppStartupTest : public ::testing::Test
{
protected:
    KelmTest::CKelmTestEnvironment m_Environment;
    CRecordingHost m_Host;
};

// A registration run does its one task and ends, yet it must still go through the whole shut-down.
// The unit changed in between is what proves that the exit steps wrote the profile.
TEST_F(PileAppStartupTest, RegistrationEndsAfterStepTwelveAndTheExitStepsWriteTheUnitsBack)
{
    const Dimension dimension = DimensionWithChoice();
    {
        CRecordingStartup startup(Parsed({"--register"}), m_Host);
        EXPECT_EQ(startup.InitInstance(), CPileAppStartup::OUTCOME_END);
        EXPECT_FALSE(startup.IsSplashEnabled());
        EXPECT_FALSE(startup.GetState().m_bAutomationServer);
        // Changed after InitInstance, so the new choice can reach the store through the exit steps
        // alone.
        startup.GetState().m_Units.SetCurSel(dimension, 1);
        startup.ExitInstance();
        // The second call must do nothing: the lists below hold each exit step once and a single
        // revoke.
        startup.ExitInstance();
        EXPECT_TRUE(startup.HasExited());
        EXPECT_EQ(startup.m_Steps,
                  (std::vector<std::string>{"4", "5", "6 off", "10", "12 register", "exit 3", "exit 5", "exit 6"}));
        EXPECT_EQ(m_Host.m_Calls, (std::vector<std::string>{"register", "revoke"}));
        // Leaving frees the preferences, so a pointer taken from GetPreferences earlier must not
        // be used after this point.
        EXPECT_EQ(startup.GetPreferences(), nullptr);
    }
    // The next start reads the units the last one wrote.
    Tarko::Data::CUnit units;
    // Read straight from the store and not through a startup object, so this shows what was really
    // written.
    ASSERT_TRUE(Tarko::GeoGlobal::GetGeoUnitProfile(units, PROFILE));
    EXPECT_EQ(units.GetCurSel(dimension), 1);

    CRecordingStartup again(Parsed({"--unregister"}), m_Host);
    EXPECT_EQ(again.InitInstance(), CPileAppStartup::OUTCOME_END);
    EXPECT_EQ(again.GetState().m_Units.GetCurSel(dimension), 1);
    EXPECT_EQ(again.m_Steps.back(), "12 unregister");
    again.ExitInstance();
}

// The cases run in order on one store and each builds on what the one before left there.
// Reordering them or dropping one changes the expected counts.
TEST_F(PileAppStartupTest, AStartWritesTheUnitProfileOnceAndOnlyWhenItChanged)
{
    // Made before the first start, so that the first writing of the defaults is counted as well.
    CKeyFileWrites writes(m_Environment.path("config/Tarko/Software/Tarko/Davo"), "Units.key");
    const Dimension dimension = DimensionWithChoice();
    // If the default choice is 0 this is 1, otherwise it is 0. Either way the first case to choose
    // it makes a real change.
    const int other = Tarko::Data::CUnit().GetCurSel(dimension) == 0 ? 1 : 0; // not the default unit
    struct Case
    {
        const char* m_sWhat;
        int m_iChoice; // the unit chosen while running, -1: none
        int m_iWrites;
    };
    // The third and fifth cases choose the same unit. The first of them changes the stored profile
    // and costs one write; the other finds the unit already stored and costs none.
    const Case cases[] = {
        {"a first start writes the defaults", -1, 1},
        {"a start that changes nothing writes nothing", -1, 0},
        {"a start that changes a unit writes once", other, 1},
        {"the next start keeps that unit and writes nothing", -1, 0},
        {"choosing the unit already stored writes nothing", other, 0},
    };
    for (const Case& c : cases) {
        {
            CRecordingStartup startup(Parsed({}), m_Host);
            ASSERT_EQ(startup.InitInstance(), CPileAppStartup::OUTCOME_CONTINUE) << c.m_sWhat;
            if (c.m_iChoice >= 0)
                startup.GetState().m_Units.SetCurSel(dimension, c.m_iChoice);
            startup.ExitInstance();
        }
        // Take gives the writes since its last call, so each case is charged with its own. The
        // count is taken after the startup object has gone, which would bring in a write made by
        // its destructor.
        EXPECT_EQ(writes.Take(), c.m_iWrites) << c.m_sWhat;
    }
    Tarko::Data::CUnit units;
    ASSERT_TRUE(Tarko::GeoGlobal::GetGeoUnitProfile(units, PROFILE));
    EXPECT_EQ(units.GetCurSel(dimension), other);
}

// With error reports switched on in the store, the reporting step gets true and the usage log
// keeps the event. The key appears once in the log and once among the steps.
TEST_F(PileAppStartupTest, AutomationAttachesTheSocketAndRecordsItsUseOnce)
{
    WriteDword(std::string(PROFILE) + "\\Preferences", "SendErrorReports", 1);
    // A real socket pair gives the start-up a descriptor that is open.
    int sockets[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    const std::string fd = std::to_string(sockets[0]);
    CRecordingStartup startup(Parsed({"--automation", "--fd=" + fd}), m_Host);
    EXPECT_EQ(startup.InitInstance(), CPileAppStartup::OUTCOME_CONTINUE);
    EXPECT_TRUE(startup.GetState().m_bAutomationServer);
    EXPECT_FALSE(startup.IsSplashEnabled());
    EXPECT_EQ(startup.GetUsageLog().GetKeys(), (std::vector<std::string>{"feature::COM"}));
    EXPECT_EQ(startup.m_Steps, (std::vector<std::string>{"4", "5", "6 on", "10", "11 feature::COM"}));
    startup.ExitInstance();
    EXPECT_EQ(m_Host.m_Calls, (std::vector<std::string>{"attach " + fd, "revoke"}));
    ::close(sockets[0]);
    ::close(sockets[1]);
}

// A failed start must still be shut down in full: step 10 is missing from the list while the three
// exit steps are there. StopLibraries therefore has to cope with libraries that were never
// started.
TEST_F(PileAppStartupTest, AClosedAutomationDescriptorEndsTheStartUpBeforeTheLibrariesStart)
{
    int sockets[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    ::close(sockets[0]);
    ::close(sockets[1]);
    // Both ends are closed by now, so the number on the command line names no open descriptor.
    CRecordingStartup startup(Parsed({"--automation", "--fd=" + std::to_string(sockets[0])}), m_Host);
    EXPECT_EQ(startup.InitInstance(), CPileAppStartup::OUTCOME_FAILED);
    startup.ExitInstance();
    EXPECT_EQ(startup.m_Steps, (std::vector<std::string>{"4", "5", "6 off", "exit 3", "exit 5", "exit 6"}));
}

TEST_F(PileAppStartupTest, AnInteractiveStartReadsTheProfileAndPreferences)
{
    // The recent files are numbered values from File1 on, and the list must come back in that
    // order.
    const std::string recent = std::string(PROFILE) + "\\Recent File List";
    WriteString(recent, "File1", "/m/a.pls");
    WriteString(recent, "File2", "/m/b.pls");
    WriteDword(PROFILE, "ApplicationLook", 620);
    const std::string preferences = std::string(PROFILE) + "\\Preferences";
    WriteDword(preferences, "ShowStartDialog", 0);
    WriteDword(preferences, "NewInstance", 1);
    WriteDword(preferences, "AutosaveMinutes", 25);

    CRecordingStartup startup(Parsed({"p.pls"}), m_Host);
    EXPECT_EQ(startup.InitInstance(), CPileAppStartup::OUTCOME_CONTINUE);
    EXPECT_TRUE(startup.IsSplashEnabled());
    EXPECT_EQ(startup.GetRecentFiles(), (std::vector<std::string>{"/m/a.pls", "/m/b.pls"}));
    EXPECT_EQ(startup.GetApplicationLook(), 620);
    // The reference is good until ExitInstance, which deletes the preferences.
    const Tarko::Data::CPrefData& prefs = *startup.GetPreferences();
    EXPECT_FALSE(prefs.m_bShowStartDialog);
    EXPECT_TRUE(prefs.m_bNewInstance);
    // Nothing was stored for this one, so it shows the default beside three values that were read.
    EXPECT_FALSE(prefs.m_bSendErrorReports);
    EXPECT_EQ(prefs.m_nAutosaveMinutes, 25);
    EXPECT_EQ(startup.m_Steps, (std::vector<std::string>{"4", "5", "6 off", "10"}));
    startup.ExitInstance();
}

// Each damaged value falls back by itself and the start goes on. The 7 is no yes or no, "1" has
// the wrong type, and 1441 is one past 1440, which the next test stores and reads back.
TEST_F(PileAppStartupTest, StoredValuesOfWrongTypeOrRangeGiveTheirDefaults)
{
    const std::string preferences = std::string(PROFILE) + "\\Preferences";
    WriteDword(preferences, "ShowStartDialog", 7);
    WriteString(preferences, "NewInstance", "1");
    WriteDword(preferences, "AutosaveMinutes", 1441);
    WriteDword(PROFILE, "ApplicationLook", 9999);
    Tarko::Data::CUnit units;
    // A complete profile is written first and then one entry is spoilt, so the bad index 999 is
    // what the start-up has to deal with, not a missing profile.
    ASSERT_TRUE(Tarko::GeoGlobal::WriteGeoUnitProfile(units, PROFILE));
    const Dimension dimension = DimensionWithChoice();
    WriteDword(std::string(PROFILE) + "\\Units", Tarko::Data::CUnit::DimensionString(dimension), 999);

    CRecordingStartup startup(Parsed({}), m_Host);
    ASSERT_EQ(startup.InitInstance(), CPileAppStartup::OUTCOME_CONTINUE);
    // Comparing the whole object also catches a bad value that spilled into another preference.
    EXPECT_EQ(*startup.GetPreferences(), Tarko::Data::CPrefData());
    EXPECT_EQ(startup.GetApplicationLook(), CPileAppStartup::kDefaultApplicationLook);
    EXPECT_EQ(startup.GetState().m_Units, Tarko::Data::CUnit());
    startup.ExitInstance();
}

// Each value written differs from a default-made one where that default is known to the tests, so
// reading nothing could not pass for reading back.
TEST_F(PileAppStartupTest, SavedPreferencesAreReadBackByTheNextStart)
{
    Tarko::Data::CPrefData saved;
    saved.m_bShowStartDialog = false;
    saved.m_bNewInstance = true;
    saved.m_bSendErrorReports = true;
    saved.m_nAutosaveMinutes = 1440;
    ASSERT_TRUE(saved.SaveToRegistry(PROFILE));
    Tarko::Data::CPrefData read;
    ASSERT_TRUE(read.RestoreFromRegistry(PROFILE));
    EXPECT_EQ(read, saved);
    // A missing key is reported as false, which lets a caller tell it from stored values.
    EXPECT_FALSE(Tarko::Data::CPrefData().RestoreFromRegistry("Software\\Tarko\\Missing"));
}

} // namespace
