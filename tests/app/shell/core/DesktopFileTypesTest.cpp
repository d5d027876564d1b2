// The model files' types on the desktop: what is installed where, only when missing or changed, and how the types tell model files from others.
#include "app/shell/core/DesktopFileTypes.h"

#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using KelmTest::CKelmTestEnvironment;

// Installs the desktop entry and the MIME package into a data folder of the test's own
// environment, then checks the result from two sides. One test reads back the written text and
// compares contents and write times over repeated installs. The other writes sample files and asks
// the system's gio for their types through TypeOf, which depends on an Install into the same
// folder beforehand. Googletest builds a new fixture for each test, so neither sees the other's
// files.
class DesktopFileTypesTest : public ::testing::Test
{
protected:
    std::string Data(const std::string& name) const { return m_Environment.path("data/" + name); }

    CKelmTestEnvironment m_Environment;
};

// The type the shared MIME database of the data folder gives a file, as file dialogs ask it.
std::string TypeOf(const std::string& dataFolder, const std::string& file)
{
    // The data home holds the installed types, while /usr/share supplies the system's own, which
    // the playlist and plain JSON rows rely on.
    const std::string command = "XDG_DATA_HOME='" + dataFolder + "' XDG_DATA_DIRS=/usr/share gio info -a " +
                                "standard::content-type '" + file + "' 2>/dev/null";
    // The deleter runs pclose on every return but not for a null pipe, so a failed popen ends as
    // an empty type.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string output;
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()))
        output += buffer;
    const std::string key = "standard::content-type: ";
    const std::size_t at = output.find(key);
    // The value runs from behind the 24-character key to the line's end: with the key at 14 and
    // the newline at 54, 54 - 14 - 24 = 16 characters, "application/json".
    return at == std::string::npos ? "" : output.substr(at + key.size(), output.find('\n', at) - at - key.size());
}

} // namespace

TEST_F(DesktopFileTypesTest, InstallWritesBothFilesOnlyWhenMissingOrChanged)
{
    std::string error;
    ASSERT_TRUE(DesktopFileTypes::Install(Data(""), "/opt/davo/bin/davo", error)) << error;
    const std::string package = Data("mime/packages/davo.xml");
    const std::string entry = Data("applications/davo.desktop");
    EXPECT_EQ(CKelmTestEnvironment::readFile(package), DesktopFileTypes::MimePackage());
    const std::string text = CKelmTestEnvironment::readFile(entry);
    EXPECT_NE(text.find("Exec=\"/opt/davo/bin/davo\" -- %f\n"), std::string::npos) << text;
    EXPECT_NE(text.find("MimeType=application/x-davo-model;application/x-davo-model+json;\n"), std::string::npos);

    // Unchanged files are left alone; a moved program rewrites the entry.
    const auto written = fs::last_write_time(entry);
    // Only the package is spoiled, so the entry's unchanged time shows that each file is judged
    // separately.
    CKelmTestEnvironment::writeFile(package, "stale");
    ASSERT_TRUE(DesktopFileTypes::Install(Data(""), "/opt/davo/bin/davo", error)) << error;
    EXPECT_EQ(fs::last_write_time(entry), written);
    EXPECT_EQ(CKelmTestEnvironment::readFile(package), DesktopFileTypes::MimePackage());
    ASSERT_TRUE(DesktopFileTypes::Install(Data(""), "/home/a user/100% \"davo\"", error)) << error;
    // A percent sign is doubled because it starts a field code such as %f. A quote is escaped
    // twice, for Exec quoting and for the entry's string values, so the file holds two backslashes
    // before it.
    EXPECT_NE(CKelmTestEnvironment::readFile(entry).find("Exec=\"/home/a user/100%% \\\\\"davo\\\\\"\" -- %f\n"),
              std::string::npos)
        << CKelmTestEnvironment::readFile(entry);

    // Entries are line-based, so a newline in the path would cut Exec short.
    EXPECT_FALSE(DesktopFileTypes::Install(Data(""), "/opt/da\nvo", error));
}

TEST_F(DesktopFileTypesTest, ModelFilesAreKnownByTheirFirstLineOrHeaderMember)
{
    if (!fs::exists("/usr/bin/update-mime-database") || !fs::exists("/usr/bin/gio"))
        GTEST_SKIP() << "no shared MIME database tools";
    std::string error;
    ASSERT_TRUE(DesktopFileTypes::Install(Data(""), "/opt/davo/bin/davo", error)) << error;
    ASSERT_TRUE(fs::exists(Data("mime/mime.cache")));
    struct Row
    {
        const char* m_Name;
        const char* m_Text;
        const char* m_Type;
    };
    // Rows sharing an extension differ only in content, so matching by extension alone would fail.
    const Row rows[] = {
        {"model.pls", "#F 2 1\n0:\n", "application/x-davo-model"},
        {"model.plt", "#F 2 1\n0:\n", "application/x-davo-model"},
        {"model.json", "{\n  \"ModelHeader\": [\n", "application/x-davo-model+json"},
        {"list.pls", "[playlist]\nFile1=a.mp3\n", "audio/x-scpls"},
        {"other.json", "{\"a\": 1}\n", "application/json"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Name);
        const std::string file = m_Environment.path(row.m_Name);
        CKelmTestEnvironment::writeFile(file, row.m_Text);
        EXPECT_EQ(TypeOf(Data(""), file), row.m_Type);
    }
}
