// The program's command line: accepted forms give their mode, file and descriptor; faults are named.
#include "app/shell/core/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CAcceptedCase
{
    std::vector<std::string> args;
    CCommandLine::SHELL_COMMAND command;
    std::string file;
    int fd;
    bool splash;
};

TEST(CommandLineTest, AcceptedFormsGiveTheirModeFileAndDescriptor)
{
    const std::vector<CAcceptedCase> cases = {
        {{}, CCommandLine::SHELL_NEW, "", -1, true},
        {{"p.pls"}, CCommandLine::SHELL_OPEN, "p.pls", -1, true},
        // After "--" a name that looks like a switch is a file.
        {{"--", "--x.pls"}, CCommandLine::SHELL_OPEN, "--x.pls", -1, true},
        {{"-"}, CCommandLine::SHELL_OPEN, "-", -1, true},
        {{"--automation", "--fd=3"}, CCommandLine::SHELL_AUTOMATION, "", 3, false},
        {{"--fd=0", "--automation"}, CCommandLine::SHELL_AUTOMATION, "", 0, false},
        {{"--register"}, CCommandLine::SHELL_REGISTER, "", -1, false},
        {{"--unregister"}, CCommandLine::SHELL_UNREGISTER, "", -1, false},
        {{"--batch-test"}, CCommandLine::SHELL_BATCH_TEST, "", -1, false},
        {{"--automation", "--fd=7", "--", "a b\".pls"}, CCommandLine::SHELL_AUTOMATION, "a b\".pls", 7, false},
    };
    for (const CAcceptedCase& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        CCommandLine line;
        line.m_strFileName = "left over";
        std::string error = "left over";
        ASSERT_TRUE(line.Parse(c.args, error)) << error;
        EXPECT_EQ(error, "");
        EXPECT_EQ(line.m_nShellCommand, c.command);
        EXPECT_EQ(line.m_strFileName, c.file);
        EXPECT_EQ(line.m_nAutomationFd, c.fd);
        EXPECT_EQ(line.m_bShowSplash, c.splash);
    }
}

TEST(CommandLineTest, FaultsAreRefusedWithAMessageNamingThem)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unknown switch \"--bogus\""},
        {{"a.pls", "b.pls"}, "more than one file given: \"a.pls\" and \"b.pls\""},
        {{"--", "a.pls", "b.pls"}, "more than one file given"},
        {{"--automation"}, "\"--automation\" needs \"--fd=N\""},
        {{"--fd=3"}, "\"--fd=N\" is only valid with \"--automation\""},
        {{"--automation", "--fd="}, "\"--fd=\" needs a descriptor number"},
        {{"--automation", "--fd=-1"}, "\"--fd=-1\" needs a descriptor number"},
        {{"--automation", "--fd=3x"}, "\"--fd=3x\" needs a descriptor number"},
        {{"--automation", "--fd=99999999999"}, "needs a descriptor number"},
        {{"--automation", "--fd=3", "--fd=4"}, "given twice"},
        {{"--register", "--unregister"}, "only one of"},
        {{"--automation", "--fd=3", "--batch-test"}, "only one of"},
        {{"-x"}, "unknown switch \"-x\""},
    };
    for (const auto& [args, message] : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(args));
        CCommandLine line;
        std::string error;
        EXPECT_FALSE(line.Parse(args, error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

} // namespace
