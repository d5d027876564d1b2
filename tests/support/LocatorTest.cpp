// Tests of the locations of files and folders.
#include "support/Locator.h"

#include "support/Maintenance.h"
#include "support/Registry.h"
#include "support/SupportFileLocator.h"
#include "support/private/Locator.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using KelmTest::CKelmTestEnvironment;

namespace {

// Checks where the library places files and folders: the numbered locations of getLocation, the
// searches for the temporary and the domain settings folder, values copied from the machine to the
// user, and redirected folders. The environment points the home and XDG variables at a temporary
// root, so expected paths lie below that root, below the test program's folder or at fixed system
// places. Tests that need a started library call initialise with "Davo" and leave the stop to the
// environment's destructor.
class LocatorTest : public ::testing::Test
{
protected:
    CKelmTestEnvironment m_Environment;
    // /proc/self/exe is the link to the running program on Linux, and canonical resolves it.
    // parent_path drops the slash at the end, so it is added again to match the library's folders.
    const std::string m_sProgramFolder = fs::canonical("/proc/self/exe").parent_path().string() + "/";
};

TEST_F(LocatorTest, FoldersEndInASlashFilesDoNot)
{
    Kelm::initialise("Davo", Kelm::getOwnModule(), false, true);
    // The loop relies on the numbering: folders come between LOCATION_DIRS and LOCATION_FILES,
    // files after that. The two markers only open their groups and have no path.
    for (int where = Kelm::LOCATION_DIRS; where <= Kelm::LOCATION_FILE_STANDARDSETTINGS; ++where) {
        SCOPED_TRACE(where);
        const std::string path = Kelm::getLocation(where);
        if (where == Kelm::LOCATION_DIRS || where == Kelm::LOCATION_FILES) {
            EXPECT_EQ(path, "");
            continue;
        }
        // Some locations have no counterpart here and are empty; front and back must not be called
        // on an empty string.
        if (path.empty())
            continue;
        EXPECT_EQ(path.front(), '/') << path;
        // One comparison covers both groups: below LOCATION_FILES the slash must be there, above
        // it must not.
        EXPECT_EQ(path.back() == '/', where < Kelm::LOCATION_FILES) << path;
        EXPECT_EQ(path.find("/./"), std::string::npos) << path;
        EXPECT_EQ(path.find("/../"), std::string::npos) << path;
    }
    EXPECT_EQ(Kelm::getLocation(99), "");
    EXPECT_EQ(Kelm::getLocation(-1), "");
}

TEST_F(LocatorTest, FoldersByTheirCounterparts)
{
    Kelm::initialise("Davo", Kelm::getOwnModule(), false, true);
    // The user's data folder follows XDG_DATA_HOME, the local one XDG_STATE_HOME and the common
    // one XDG_DATA_DIRS, while places known only to Windows are empty. The last row is normalised
    // as text because getLocation returns no "..": a program in "/b/x/y/" gives
    // "/b/DomainSettings/DomainSettings.txt".
    const struct
    {
        int where;
        std::string path;
    } rows[] = {
        {Kelm::LOCATION_DIR_PROGRAM, m_sProgramFolder},
        {Kelm::LOCATION_DIR_APPLICATION, m_sProgramFolder},
        {Kelm::LOCATION_DIR_HELPDOCS, m_sProgramFolder + "HelpDocs/"},
        {Kelm::LOCATION_DIR_USERAPPDATA, m_Environment.path("data") + "/"},
        {Kelm::LOCATION_DIR_USERLOCALAPPDATA, m_Environment.path("state") + "/"},
        {Kelm::LOCATION_DIR_USERTARKODATA, m_Environment.path("data") + "/Tarko/"},
        {Kelm::LOCATION_DIR_USERLOCALTARKODATA, m_Environment.path("state") + "/Tarko/"},
        {Kelm::LOCATION_DIR_USERQUENBYDATA, m_Environment.path("data") + "/Quenby/"},
        {Kelm::LOCATION_DIR_COMMONTARKO, "/usr/lib/Tarko/"},
        {Kelm::LOCATION_DIR_COMMONTARKO64, "/usr/lib/Tarko/"},
        {Kelm::LOCATION_DIR_COMMONTARKOX86, ""},
        {Kelm::LOCATION_DIR_WINDOWS, ""},
        {Kelm::LOCATION_DIR_SYSTEM, ""},
        {Kelm::LOCATION_DIR_COMMONAPPDATA, m_Environment.path("machine-data") + "/"},
        {Kelm::LOCATION_DIR_COMMONTARKODATA, m_Environment.path("machine-data") + "/Tarko/"},
        {Kelm::LOCATION_DIR_PERSONAL, m_Environment.path("home") + "/"},
        {Kelm::LOCATION_FILE_QUENBYHELP, m_sProgramFolder + "HelpDocs/Quenby.hlp"},
        {Kelm::LOCATION_FILE_STANDARDSETTINGS, m_sProgramFolder + "support/StandardSettings.txt"},
        {Kelm::LOCATION_FILE_DOMAINSETTINGS,
         fs::path(m_sProgramFolder + "../../DomainSettings/DomainSettings.txt").lexically_normal().string()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        EXPECT_EQ(Kelm::getLocation(row.where), row.path);
    }
}

TEST_F(LocatorTest, ProgramInComponentsFolderBelongsToTheFolderAbove)
{
    fs::create_directories(m_Environment.path("Suite/components"));
    fs::create_directories(m_Environment.path("Suite/bin"));
    // The function appends "../" for a program folder called components and returns the bin folder
    // unchanged. The result is not normalised yet, so the expected text keeps the "../".
    EXPECT_EQ(Kelm::Private::applicationFolderFor(m_Environment.path("Suite/components/")),
              m_Environment.path("Suite/components/") + "../");
    EXPECT_EQ(Kelm::Private::applicationFolderFor(m_Environment.path("Suite/bin/")), m_Environment.path("Suite/bin/"));
    // The normalised location is then the folder above.
    EXPECT_EQ(fs::path(m_Environment.path("Suite/components/../")).lexically_normal().string(),
              m_Environment.path("Suite/"));
}

TEST_F(LocatorTest, TempFolderIsTheFirstWritableCandidate)
{
    const std::string file = m_Environment.path("a-file");
    CKelmTestEnvironment::writeFile(file, "x");
    fs::create_directory(m_Environment.path("writable"));
    // TMPDIR comes first but names a plain file, so the search has to pass on to TMP.
    m_Environment.set("TMPDIR", file);
    m_Environment.set("TMP", m_Environment.path("writable"));
    EXPECT_EQ(Kelm::findTempFolder(), m_Environment.path("writable") + "/");
    // Now the first candidate does not exist at all, and getLocation must reach the same answer as
    // findTempFolder.
    m_Environment.set("TMPDIR", m_Environment.path("missing"));
    EXPECT_EQ(Kelm::getLocation(Kelm::LOCATION_DIR_TEMP), m_Environment.path("writable") + "/");
    m_Environment.set("TMPDIR", std::nullopt);
    m_Environment.set("TMP", std::nullopt);
    EXPECT_EQ(Kelm::findTempFolder(), "/tmp/");
    // An empty name, a plain file and a missing path: with no usable candidate the answer is
    // empty, not the last one tried.
    EXPECT_EQ(Kelm::Private::firstWritableFolder({"", file, m_Environment.path("missing")}), "");
}

TEST_F(LocatorTest, DomainSettingsSearch)
{
    Kelm::initialise("Davo", Kelm::getOwnModule(), false, true);
    // Both sides are normalised before they are compared, so a result that still contains "../../"
    // is accepted.
    const std::string fallback = fs::path(m_sProgramFolder + "../../DomainSettings").lexically_normal().string();
    EXPECT_EQ(fs::path(Kelm::findDomainSettingsFolder()).lexically_normal().string(), fallback)
        << "the last candidate when none exists";

    // A folder published by the machine for the product reaches the user and wins.
    const std::string published = m_Environment.path("published");
    fs::create_directory(published);
    // A registry key is stored as a text file: the key's path with slashes, plus ".key", below the
    // Tarko folder. Its subkey Stamps lies in a folder with the key's own name.
    const std::string settings = "Software/Tarko/Davo/Remote Configurable";
    CKelmTestEnvironment::writeFile(m_Environment.path("machine-config/Tarko/" + settings + ".key"),
                                    "sz \"Domain Settings\" \"" + published + "\"\n");
    // The stamp carries the same name as the value it belongs to. Without it the value would not
    // reach the user, as the next test shows.
    CKelmTestEnvironment::writeFile(m_Environment.path("machine-config/Tarko/" + settings + "/Stamps.key"),
                                    "sz \"Domain Settings\" \"stamp-1\"\n");
    EXPECT_EQ(Kelm::findDomainSettingsFolder(), published);
    // The search returns the folder as it was published, without a slash at the end; getLocation
    // adds it.
    EXPECT_EQ(Kelm::getLocation(Kelm::LOCATION_DIR_DOMAINSETTINGS), published + "/");
}

// Follows one value through its life: absent, present without a stamp, copied under s1, edited by
// the user, and overwritten under s2. Each step builds on the files left by the one before, so
// their order must stay.
TEST_F(LocatorTest, RemoteConfigurableCopiesOncePerStamp)
{
    const std::string settings = "Software\\Tarko\\Product\\Remote Configurable";
    const std::string machineSettings =
        m_Environment.path("machine-config/Tarko/Software/Tarko/Product/Remote Configurable");
    std::string value;
    EXPECT_FALSE(Kelm::readRemoteConfigurable("Name", value, "Product"));

    CKelmTestEnvironment::writeFile(machineSettings + ".key", "sz \"Name\" \"machine-1\"\n");
    EXPECT_FALSE(Kelm::readRemoteConfigurable("Name", value, "Product")) << "no stamp, no copy";
    // A stamp the user has not had yet triggers the copy.
    CKelmTestEnvironment::writeFile(machineSettings + "/Stamps.key", "sz \"Name\" \"s1\"\n");
    EXPECT_TRUE(Kelm::readRemoteConfigurable("Name", value, "Product"));
    EXPECT_EQ(value, "machine-1");

    // The user edits the value: an unchanged stamp leaves it.
    Kelm::CRegistryKey key;
    ASSERT_TRUE(Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, settings, key, true));
    ASSERT_TRUE(Kelm::writeRegistryString(key, "Name", "user-edit"));
    Kelm::closeRegistryKey(key);
    // Only the machine's value changes while its stamp stays s1, so the user's text must survive
    // although machine-2 is newer.
    CKelmTestEnvironment::writeFile(machineSettings + ".key", "sz \"Name\" \"machine-2\"\n");
    EXPECT_TRUE(Kelm::readRemoteConfigurable("Name", value, "Product"));
    EXPECT_EQ(value, "user-edit");

    // A new stamp copies the machine's value over it.
    CKelmTestEnvironment::writeFile(machineSettings + "/Stamps.key", "sz \"Name\" \"s2\"\n");
    EXPECT_TRUE(Kelm::readRemoteConfigurable("Name", value, "Product"));
    EXPECT_EQ(value, "machine-2");
}

TEST_F(LocatorTest, RedirectionsUseExistingFoldersOnly)
{
    Kelm::initialise("Davo", Kelm::getOwnModule(), false, true);
    const std::string redirected = m_Environment.path("help");
    fs::create_directory(redirected);
    // HelpDocs is sent to a folder that exists and support to one that does not, so one object
    // shows both outcomes.
    CKelmTestEnvironment::writeFile(
        m_Environment.path("machine-config/Tarko/Software/Tarko/Davo/Directory Redirections.key"),
        "sz \"HelpDocs\" \"" + redirected + "\"\nsz \"support\" \"" + m_Environment.path("missing") + "\"\n");
    Kelm::Support::File::CRedirections redirections;
    EXPECT_EQ(redirections.getFolder("HelpDocs/"), redirected + "/");
    EXPECT_EQ(redirections.getFolder("support/"), m_sProgramFolder + "support/") << "a missing folder is ignored";
    // With the folder gone, a fresh look-up would fall back to the program's folder, as it does
    // for support/. The old path can therefore only come from what the object remembers.
    fs::remove(redirected);
    EXPECT_EQ(redirections.getFolder("HELPDOCS/"), redirected + "/") << "answers are kept, keys without case";
}

} // namespace
