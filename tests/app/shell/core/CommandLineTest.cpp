// The program's command line: accepted forms give their mode, file and descriptor; faults are named.
#include "app/shell/core/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds argument lists to the command-line parser and checks what it stores or refuses. Each
// accepted case pairs arguments with the command, file, descriptor and splash setting they must
// give, and each refused one with a part of its message. Cases run on a fresh parser object, so
// none depends on another. The regression-test form has its own table because it fills a mode and
// two folders and leaves the file name empty.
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
    // A descriptor of -1 means none was given, which keeps 0 usable as a real one. The splash is
    // wanted only when a person starts the program, with or without a file. Switches may come in
    // either order, and a lone "-" counts as a file name.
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
        {{"--batch-test", "compare", "tests"}, CCommandLine::SHELL_BATCH_TEST, "", -1, false},
        {{"--automation", "--fd=7", "--", "a b\".pls"}, CCommandLine::SHELL_AUTOMATION, "a b\".pls", 7, false},
    };
    for (const CAcceptedCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        CCommandLine line;
        // Both outputs start with old content, so the test fails if Parse only adds to them or
        // leaves them alone when there is nothing to report.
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
    // Faults in the number are an empty value, a sign, trailing letters and 99999999999, which is
    // too large for a 32-bit int. Other rows cover switches that are repeated, exclude each other,
    // or lack the partner they need.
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
        {{"--batch-test"}, "\"--batch-test\" needs \"update\" or \"compare\" and a folder"},
        {{"--batch-test", "compare"}, "\"--batch-test\" needs \"update\" or \"compare\" and a folder"},
        {{"--batch-test", "check", "tests"}, "and a folder, not \"check\""},
        {{"--batch-test", "update", "a", "b"}, "more than one folder given to \"--batch-test\": \"a\" and \"b\""},
        {{"--batch-test", "update", "a", "--report-dir"}, "\"--report-dir\" needs a folder"},
        {{"--batch-test", "compare", "a", "--report-dir", "r", "--report-dir", "s"}, "\"--report-dir\" is given twice"},
        {{"--report-dir", "r", "p.pls"}, "\"--report-dir\" is only valid with \"--batch-test\""},
        {{"-x"}, "unknown switch \"-x\""},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        CCommandLine line;
        std::string error;
        EXPECT_FALSE(line.Parse(args, error));
        // The expected text may be any part of the message, so some rows give just the words that
        // tell the fault apart.
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST(CommandLineTest, TheRegressionTestTakesItsModeFolderAndReportFolder)
{
    struct Case
    {
        std::vector<std::string> args;
        CCommandLine::BATCH_MODE mode;
        std::string folder;
        std::string reports;
    };
    // Of the arguments that are neither switches nor a switch's value, the first is the mode and
    // the second the folder, wherever the switches stand. In the third row "-out" goes to
    // "--report-dir", which leaves "compare" and then "tests". After "--" even "--tests" is a
    // folder.
    const std::vector<Case> cases = {
        {{"--batch-test", "update", "tests"}, CCommandLine::BATCH_UPDATE, "tests", ""},
        {{"--batch-test", "compare", "tests", "--report-dir", "out"}, CCommandLine::BATCH_COMPARE, "tests", "out"},
        // The switches may come anywhere; the folder after "--report-dir" is taken as it is.
        {{"--report-dir", "-out", "compare", "--batch-test", "tests"}, CCommandLine::BATCH_COMPARE, "tests", "-out"},
        {{"--batch-test", "--", "update", "--tests"}, CCommandLine::BATCH_UPDATE, "--tests", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        CCommandLine line;
        std::string error;
        ASSERT_TRUE(line.Parse(c.args, error)) << error;
        EXPECT_EQ(line.m_nShellCommand, CCommandLine::SHELL_BATCH_TEST);
        EXPECT_EQ(line.m_nBatchMode, c.mode);
        EXPECT_EQ(line.m_strBatchFolder, c.folder);
        EXPECT_EQ(line.m_strReportFolder, c.reports);
        // Mode and folder are plain words too, so this checks that neither is also taken for a
        // file to open.
        EXPECT_EQ(line.m_strFileName, "");
        EXPECT_FALSE(line.m_bShowSplash);
    }
}

} // namespace
