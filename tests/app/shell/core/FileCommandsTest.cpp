// File New and File Open: where the dialog starts, what it offers, and a new instance's arguments.
#include "app/shell/core/FileCommands.h"

#include "tests/support/KelmTestEnvironment.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(FileCommandsTest, TheOpenDialogStartsInTheLastFilesFolder)
{
    EXPECT_EQ(Davo::FileCommands::OpenDialogFolder("/m/a.pls"), "/m");
    EXPECT_EQ(Davo::FileCommands::OpenDialogFolder("/m/sub dir/a \"q\".pls"), "/m/sub dir");
    EXPECT_EQ(Davo::FileCommands::OpenDialogFolder(""), "");
    EXPECT_EQ(Davo::FileCommands::OpenDialogFolder("a.pls"), "");
    EXPECT_STREQ(Davo::FileCommands::kOpenPattern, "*.pls");
}

TEST(FileCommandsTest, TheOpenFilterHasFourEntriesInOrder)
{
    std::vector<std::string> parts;
    std::string filter = Davo::FileCommands::kOpenFilter;
    for (std::size_t start = 0, bar; start <= filter.size(); start = bar + 1) {
        bar = filter.find('|', start);
        if (bar == std::string::npos)
            bar = filter.size();
        parts.push_back(filter.substr(start, bar - start));
    }
    EXPECT_EQ(parts, (std::vector<std::string>{"Davo Data Files (*.pls)", "*.pls", "Dravik Data Files (*.dvk)", "*.dvk",
                                               "Json Data Files (*.json)", "*.json", "All Files (*.*)", "*.*"}));
}

TEST(FileCommandsTest, ANewInstanceGetsThePathAfterTheEndOfSwitches)
{
    EXPECT_EQ(Davo::FileCommands::NewInstanceArguments(), (std::vector<std::string>{"/proc/self/exe"}));
    // A path that looks like a switch or holds a quote reaches the new instance unchanged.
    EXPECT_EQ(Davo::FileCommands::NewInstanceArguments("--a \"b\".pls"),
              (std::vector<std::string>{"/proc/self/exe", "--", "--a \"b\".pls"}));
}

TEST(FileCommandsTest, TheHelpFileLiesBesideTheProgramWithItsOwnExtension)
{
    EXPECT_EQ(Davo::FileCommands::HelpFilePath("/opt/Davo/bin/davo"), "/opt/Davo/bin/davo.chm");
    // Letter case and folders named like the old help extension are kept.
    EXPECT_EQ(Davo::FileCommands::HelpFilePath("/home/hlp/Davo.HLP.d/Davo.exe"), "/home/hlp/Davo.HLP.d/Davo.chm");
}

TEST(FileCommandsTest, AProgramIsStartedFromItsArgumentsOrTheFailureExplained)
{
    const std::filesystem::path marker = std::filesystem::temp_directory_path() / "file-commands-started \"q\"";
    std::filesystem::remove(marker);
    std::string error;
    ASSERT_TRUE(Davo::FileCommands::StartProgram({"/usr/bin/touch", "--", marker.string()}, error)) << error;
    // The child runs on its own: look until its file appears, for a minute at most (a busy machine
    // may take seconds to start it).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(std::filesystem::exists(marker));
    std::filesystem::remove(marker);

    EXPECT_FALSE(Davo::FileCommands::StartProgram({"/nonexistent/program"}, error));
    EXPECT_FALSE(error.empty());
}

TEST(FileCommandsTest, AProgramNamedWithoutFolderIsLookedForOnThePath)
{
    KelmTest::CKelmTestEnvironment environment;
    const std::string first = environment.path("first");
    const std::string second = environment.path("second");
    KelmTest::CKelmTestEnvironment::writeFile(first + "/opener", "not executable\n");
    KelmTest::CKelmTestEnvironment::writeFile(second + "/opener", "#!/bin/sh\n/usr/bin/touch \"$1\"\n");
    ::chmod((second + "/opener").c_str(), 0700);
    std::filesystem::create_directories(environment.path("third/opener"));
    environment.set("PATH", environment.path("third") + ":" + first + ":" + second);

    // A folder of that name and a file that cannot run are passed over.
    EXPECT_EQ(Davo::FileCommands::FindOnPath("opener"), second + "/opener");
    EXPECT_EQ(Davo::FileCommands::FindOnPath("missing"), "");
    EXPECT_EQ(Davo::FileCommands::FindOnPath("second/opener"), "") << "a name with a folder is no PATH name";

    const std::string marker = environment.path("opened by name");
    std::string error;
    ASSERT_TRUE(Davo::FileCommands::StartProgram({"opener", marker}, error)) << error;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(std::filesystem::exists(marker));

    EXPECT_FALSE(Davo::FileCommands::StartProgram({"missing", marker}, error));
    EXPECT_EQ(error, "missing: not found");
}

} // namespace
