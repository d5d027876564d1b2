// The About box's component lines: the program and its shared libraries with their version records, and no line for a file without one.
#include "app/document/ModuleVersions.h"

#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace fs = std::filesystem;

TEST(ModuleVersionsTest, TheProgramAndItsLibrariesEachGiveOneLine)
{
    const std::vector<std::string> files = Davo::ModuleVersions::ProgramModuleFiles();
    ASSERT_EQ(files.size(), 3u);
    const std::string text = Davo::ModuleVersions::ComponentsText(files);
    // The build writes each library's record beside it; the program's is compiled in.
    const std::regex expected(
        fs::path(files[0]).filename().string() +
        R"( \d+\.\d+\.\d+\.0\r\nlibvarnek\.so \d+\.\d+\.\d+\.0\r\nlibqvnumeric\.so \d+\.\d+\.\d+\.0\r\n)");
    EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

TEST(ModuleVersionsTest, AFileWithoutAVersionRecordGivesNoLine)
{
    KelmTest::CKelmTestEnvironment environment;
    const std::string plain = environment.path("libplain.so");
    const std::string recorded = environment.path("librecorded.so");
    KelmTest::CKelmTestEnvironment::writeFile(plain, "");
    KelmTest::CKelmTestEnvironment::writeFile(recorded, "");
    KelmTest::CKelmTestEnvironment::writeFile(recorded + ".version", "FileVersion=3.1.4\n");
    EXPECT_EQ(Davo::ModuleVersions::ComponentsText({plain, recorded, environment.path("libmissing.so")}),
              "librecorded.so 3.1.4.0\r\n");
}
