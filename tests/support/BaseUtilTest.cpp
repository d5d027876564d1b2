// Tests of program start, long paths, standard folders, file searches and the text helpers.
#include "support/BaseUtil.h"

#include "support/private/Spawn.h"

#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using KelmTest::CKelmTestEnvironment;

namespace {

// Exercises program start, path and folder lookup, file search and small text helpers against a
// real file system and real child processes. The fixture writes shell scripts that record what
// they received in out.txt beside themselves; a test starts one, waits for it and compares that
// record. The other tests create their own environment object, whose paths and variables stand in
// for those of the user. The spawn test goes one level lower and also changes the signal state of
// the calling thread and process, which it must put back.
class ExecuteApplicationTest : public ::testing::Test
{
protected:
    CKelmTestEnvironment m_Environment;

    // A program that writes its argument count and arguments, one a line, into its folder.
    std::string makeProgram(const std::string& relativePath)
    {
        // The script finds its output folder from its own path, not from the working folder, so
        // the record turns up in the same place wherever the program is started. The working
        // folder is written as the last line. Without the owner's execute permission the start
        // would fail.
        const std::string path = m_Environment.path(relativePath);
        CKelmTestEnvironment::writeFile(path, "#!/bin/sh\n"
                                              "out=\"$(dirname \"$0\")/out.txt\"\n"
                                              "printf '%s\\n' \"$#\" \"$@\" > \"$out\"\n"
                                              "pwd >> \"$out\"\n");
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }
    std::string output(const std::string& program) const
    {
        // The record is complete only after the program has ended, so the tests start it with
        // waiting switched on.
        return CKelmTestEnvironment::readFile(fs::path(program).parent_path() / "out.txt");
    }
};

TEST_F(ExecuteApplicationTest, QuotedProgramPathWithBlanks)
{
    const std::string program = makeProgram("a b/prog");
    // The quotes keep the blank in the folder name from splitting the path and are not part of it.
    // An empty folder argument leaves the child in the caller's working folder, as the last line
    // shows.
    ASSERT_TRUE(Kelm::Util::executeApplication("\"" + program + "\" -x", "", true));
    EXPECT_EQ(output(program), "1\n-x\n" + fs::current_path().string() + "\n");
}

TEST_F(ExecuteApplicationTest, ArgumentsAreSplitNotInterpretedByAShell)
{
    const std::string program = makeProgram("bin/prog");
    const std::string marker = m_Environment.path("injected");
    // Six arguments result: quotes group "two words", a backslash keeps a quote inside a quoted
    // argument, and the semicolon and $HOME arrive as plain text.
    ASSERT_TRUE(Kelm::Util::executeApplication(
        program + "  one \"two words\" \"a \\\"q\\\"\" ;touch " + marker + " $HOME", m_Environment.path("bin"), true));
    EXPECT_EQ(output(program),
              "6\none\ntwo words\na \"q\"\n;touch\n" + marker + "\n$HOME\n" + m_Environment.path("bin") + "\n");
    // The marker would exist if a shell had run the touch command.
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(ExecuteApplicationTest, NothingStartsOnABadCommandLine)
{
    const std::string program = makeProgram("a b/prog");
    // The program exists and can run, so each refusal up to the check for out.txt comes from the
    // command line itself: an unclosed quote or an empty program name.
    EXPECT_FALSE(Kelm::Util::executeApplication("\"" + program + " -x", "", true)) << "unterminated program quote";
    EXPECT_FALSE(Kelm::Util::executeApplication("\"" + program + "\" \"-x", "", true)) << "unterminated argument quote";
    EXPECT_FALSE(Kelm::Util::executeApplication("", "", true));
    EXPECT_FALSE(Kelm::Util::executeApplication("\"\" -x", "", true));
    EXPECT_FALSE(fs::exists(m_Environment.path("a b/out.txt")));
    EXPECT_FALSE(Kelm::Util::executeApplication(m_Environment.path("missing"), "", true));
    // A working folder that does not exist fails the start instead of falling back to another
    // folder.
    EXPECT_FALSE(Kelm::Util::executeApplication("\"" + program + "\"", m_Environment.path("no-such-folder"), true));
}

TEST_F(ExecuteApplicationTest, RelativeNameIsNotLookedUpOnThePath)
{
    makeProgram("bin/uniqueprogram");
    // The program can be found through PATH, so a failure here shows that a bare name is not
    // searched for there.
    m_Environment.set("PATH", m_Environment.path("bin"));
    EXPECT_FALSE(Kelm::Util::executeApplication("uniqueprogram", "", true));
    EXPECT_FALSE(fs::exists(m_Environment.path("bin/out.txt")));
}

TEST_F(ExecuteApplicationTest, EnvironmentIsPassed)
{
    const std::string program = m_Environment.path("envprog");
    CKelmTestEnvironment::writeFile(program, "#!/bin/sh\nprintf '%s' \"$ONLY\" > \"$(dirname \"$0\")/out.txt\"\n");
    fs::permissions(program, fs::perms::owner_all);
    const std::vector<std::string> environment = {"ONLY=given"};
    // The variables are passed as NAME=value strings, and the script writes the value of ONLY back
    // without a line end.
    ASSERT_TRUE(Kelm::Util::executeApplication(program, "", true, false, &environment));
    EXPECT_EQ(output(program), "given");
}

TEST(BaseUtil, JoinAndPrefix)
{
    EXPECT_EQ(Kelm::Util::join({"a", "b"}, '\n'), "a\nb");
    // Empty items at the end leave no separators behind.
    EXPECT_EQ(Kelm::Util::join({"a", "", ""}, '\n'), "a");
    EXPECT_EQ(Kelm::Util::join({}, ','), "");
    // A separator inside an item is kept as it is, so the joined text cannot be split back without
    // ambiguity.
    EXPECT_EQ(Kelm::Util::join({"a,", "b"}, ','), "a,,b");
    EXPECT_TRUE(Kelm::Util::startsWithNoCase("Davo.exe.20.log", "DAVO.EXE"));
    // A text shorter than the prefix does not match, while the empty prefix below matches any
    // text.
    EXPECT_FALSE(Kelm::Util::startsWithNoCase("Da", "Davo"));
    EXPECT_TRUE(Kelm::Util::startsWithNoCase("x", ""));
}

TEST(BaseUtil, LongPathName)
{
    CKelmTestEnvironment environment;
    fs::create_directories(environment.path("real/sub"));
    fs::create_directory_symlink(environment.path("real"), environment.path("link"));
    // The test root may itself be reached through a link, so the expected path is built from its
    // canonical form. The link and the ".." are both resolved: link/sub/../sub becomes real/sub.
    const std::string canonicalRoot = fs::canonical(environment.root()).string();
    EXPECT_EQ(Kelm::Util::getLongPathName(environment.path("link/sub/../sub")), canonicalRoot + "/real/sub");
    // An empty string reports a path that cannot be resolved.
    EXPECT_EQ(Kelm::Util::getLongPathName(environment.path("missing")), "");
}

TEST(BaseUtil, SpecialFoldersFollowTheXdgVariables)
{
    CKelmTestEnvironment environment;
    // The second argument asks for a slash at the end; the local folder below is read without it.
    EXPECT_EQ(Kelm::Util::getSpecialFolder(Kelm::Util::SPECIAL_FOLDER_APPDATA, true), environment.path("data") + "/");
    EXPECT_EQ(Kelm::Util::getSpecialFolder(Kelm::Util::SPECIAL_FOLDER_LOCAL_APPDATA, false), environment.path("state"));
    EXPECT_EQ(Kelm::Util::getSpecialFolder(Kelm::Util::SPECIAL_FOLDER_COMMON_APPDATA, true),
              environment.path("machine-data") + "/");
    EXPECT_EQ(Kelm::Util::getSpecialFolder(Kelm::Util::SPECIAL_FOLDER_PERSONAL, true), environment.path("home") + "/");
    // Until Documents exists the personal folder is the home folder itself; the next call sees the
    // new folder, so the answer is not cached.
    fs::create_directory(environment.path("home/Documents"));
    EXPECT_EQ(Kelm::Util::getSpecialFolder(Kelm::Util::SPECIAL_FOLDER_PERSONAL, true),
              environment.path("home/Documents") + "/");
    // This folder has no counterpart here and gives an empty string, without the slash asked for.
    EXPECT_EQ(Kelm::Util::getSpecialFolder(Kelm::Util::SPECIAL_FOLDER_WINDOWS, true), "");

    // Without the variables the folders fall back below the home folder.
    environment.set("XDG_DATA_HOME", std::nullopt);
    // A relative value is treated like an unset one, so the default below the home folder applies.
    environment.set("XDG_STATE_HOME", "relative/is/ignored");
    EXPECT_EQ(Kelm::Util::getSpecialFolder(Kelm::Util::SPECIAL_FOLDER_APPDATA, true),
              environment.path("home") + "/.local/share/");
    EXPECT_EQ(Kelm::Util::getSpecialFolder(Kelm::Util::SPECIAL_FOLDER_LOCAL_APPDATA, true),
              environment.path("home") + "/.local/state/");
}

// The child starts with the default signal actions and nothing blocked, whatever the caller has set;
// a shell that kills itself with SIGTERM ends by it (exit status 128 + 15) only when SIGTERM is
// neither ignored (a shell keeps inherited ignored signals ignored) nor blocked.
TEST(Spawn, ChildEndsOnSigtermWhileTheCallerBlocksAndIgnoresIt)
{
    sigset_t term;
    sigset_t previousMask;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    // The old mask and the old action are both saved, because the test process goes on to run
    // other tests.
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &term, &previousMask), 0);
    struct sigaction ignore = {};
    struct sigaction previousAction = {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGTERM, &ignore, &previousAction), 0);

    std::string error;
    // -1 is no exit status, so a status that was not written stays recognisable.
    int killed = -1;
    // The shell reaches exit 3 only if its own signal did not end it, which makes the two outcomes
    // distinct: 143 or 3.
    const bool started =
        Kelm::Private::spawnProgram({"/bin/sh", "-c", "kill -TERM $$; exit 3"}, "", true, nullptr, error, &killed);
    int exited = -1;
    const bool startedAgain =
        Kelm::Private::spawnProgram({"/bin/sh", "-c", "exit 7"}, "", true, nullptr, error, &exited);

    ::sigaction(SIGTERM, &previousAction, nullptr);
    ::pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    // Checked after the signal state is restored, since a failing ASSERT returns from the test at
    // once and would skip the restoring calls.
    ASSERT_TRUE(started && startedAgain) << error;
    EXPECT_EQ(killed, 128 + SIGTERM);
    EXPECT_EQ(exited, 7) << "the exit status is kept";
}

TEST(BaseUtil, FindFiles)
{
    CKelmTestEnvironment environment;
    for (const char* name : {"a.log", "b.log", ".hidden.log", "c.txt"})
        CKelmTestEnvironment::writeFile(environment.path(std::string("logs/") + name), "x");
    fs::create_directory(environment.path("logs/folder.log"));
    // Results are added to the set, so an entry already there has to survive.
    std::set<std::string> found = {"kept"};
    Kelm::Util::findFiles(environment.path("logs/*.log"), found);
    // Unlike a shell pattern, the star also matches a name with a leading dot, and folders are
    // found as well as files; c.txt is left out.
    const std::set<std::string> expected = {"kept", environment.path("logs/a.log"), environment.path("logs/b.log"),
                                            environment.path("logs/.hidden.log"), environment.path("logs/folder.log")};
    EXPECT_EQ(found, expected);
    found.clear();
    // A bare star could match the parent entry too, which would lead a caller out of the folder.
    Kelm::Util::findFiles(environment.path("logs/*"), found);
    for (const std::string& path : found)
        EXPECT_NE(fs::path(path).filename(), "..");
}

} // namespace
