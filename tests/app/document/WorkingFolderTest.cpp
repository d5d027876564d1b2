// Working copies and backups: their names, their folders, the lock between users of one file, and closing.
#include "app/document/WorkingFolder.h"

#include "app/document/PileDoc.h"
#include "app/document/Sha256.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/common/TestPaths.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using KelmTest::CKelmTestEnvironment;

namespace {

class WorkingFolderTest : public ::testing::Test
{
protected:
    WorkingFolderTest() { fs::current_path(m_Environment.path("home")); }
    ~WorkingFolderTest() override { fs::current_path(m_sOldFolder); }

    std::unique_ptr<CPileDoc> MakeDocument() { return std::make_unique<CPileDoc>(m_App, m_Prompt, m_UsageLog); }

    // The default folder under the test's private state home.
    std::string Default() const { return m_Environment.path("state") + "/Tarko/Davo/"; }
    // The key written out from its definition: SHA-256 of the absolute path, 16 hex digits.
    std::string Key(const std::string& relative) const
    {
        return Davo::Sha256Hex(m_Environment.path("home") + "/" + relative).substr(0, 16);
    }

    const fs::path m_sOldFolder = fs::current_path();
    CKelmTestEnvironment m_Environment;
    CPileAppState m_App;
    PileTest::CScriptedUserPrompt m_Prompt;
    CLocalUsageLog m_UsageLog;
};

TEST(WorkingFileNamesTest, StemSuffixAndExtension)
{
    const struct
    {
        std::string text;
        std::string copy;
        std::string backup;
    } rows[] = {
        {"data/pile1.pls", "pile1_M.pls", "pile1_bak.pls"},
        {"Pile1", "Pile1_M.pls", "Pile1_bak.pls"}, // a new document's title
        {"/m/site.json", "site_M.json", "site_bak.json"},
        {"/m/old.v2.plt", "old.v2_M.plt", "old.v2_bak.plt"}, // only the last extension
        {"dot.", "dot_M.pls", "dot_bak.pls"},                // an empty extension
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Davo::WorkingCopyName(row.text), row.copy);
        EXPECT_EQ(Davo::BackupName(row.text), row.backup);
    }
}

TEST_F(WorkingFolderTest, KeyIsTheDigestOfTheAbsoluteNormalisedPath)
{
    // sha256("/data/pile1.pls") from an independent implementation.
    EXPECT_EQ(Davo::WorkingFolderKey("/data/pile1.pls"), "279290a27d1c2a15");
    EXPECT_EQ(Davo::WorkingFolderKey("data/pile1.pls"), Key("data/pile1.pls"));
    EXPECT_EQ(Davo::WorkingFolderKey("./data/../data/pile1.pls"), Key("data/pile1.pls"));
    EXPECT_NE(Davo::WorkingFolderKey("a/pile.pls"), Davo::WorkingFolderKey("b/pile.pls"));
    EXPECT_EQ(Davo::DefaultWorkingFolder(), Default());
}

TEST_F(WorkingFolderTest, PathsLieInTheFolderOfTheirFileAndItIsPrivate)
{
    auto document = MakeDocument();
    EXPECT_EQ(document->WorkingCopyPath("data/pile1.pls"), Default() + Key("data/pile1.pls") + "/pile1_M.pls");
    EXPECT_EQ(document->BackupPath("data/pile1.pls"), Default() + Key("data/pile1.pls") + "/pile1_bak.pls");
    for (const std::string& folder : {Default(), Default() + Key("data/pile1.pls")}) {
        struct stat status = {};
        ASSERT_EQ(::stat(folder.c_str(), &status), 0) << folder;
        EXPECT_EQ(status.st_mode & 0777, 0700u) << folder;
    }

    const std::string backup = document->BackupPath("Pile1");
    EXPECT_TRUE(backup.ends_with("Pile1_bak.pls")) << backup;
}

TEST_F(WorkingFolderTest, TwoFilesOfOneNameDoNotShareAFolderAndClosingOneKeepsTheOther)
{
    auto a = MakeDocument();
    auto b = MakeDocument();
    a->m_sWorkingCopyPath = a->WorkingCopyPath("a/pile.pls");
    a->m_sBackupPath = a->BackupPath("a/pile.pls");
    b->m_sWorkingCopyPath = b->WorkingCopyPath("b/pile.pls");
    b->m_sBackupPath = b->BackupPath("b/pile.pls");
    ASSERT_NE(fs::path(a->m_sBackupPath).parent_path(), fs::path(b->m_sBackupPath).parent_path());
    for (const std::string& path : {a->m_sWorkingCopyPath, a->m_sBackupPath, b->m_sWorkingCopyPath, b->m_sBackupPath})
        CKelmTestEnvironment::writeFile(path, "model");

    a->OnCloseDocument();

    EXPECT_FALSE(fs::exists(a->m_sWorkingCopyPath));
    EXPECT_FALSE(fs::exists(a->m_sBackupPath));
    EXPECT_FALSE(fs::exists(fs::path(a->m_sBackupPath).parent_path())); // the empty folder went too
    EXPECT_TRUE(fs::exists(b->m_sWorkingCopyPath));
    EXPECT_TRUE(fs::exists(b->m_sBackupPath));
    b->OnCloseDocument();
    EXPECT_FALSE(fs::exists(fs::path(b->m_sBackupPath).parent_path()));
    EXPECT_TRUE(fs::exists(Default()));
}

TEST_F(WorkingFolderTest, ClosingADocumentWhoseFilesWereNeverWrittenIsQuiet)
{
    auto document = MakeDocument();
    document->SetTitle("Pile3");
    ASSERT_TRUE(document->OnNewDocument());
    const fs::path folder = fs::path(document->m_sBackupPath).parent_path();
    ASSERT_TRUE(fs::exists(folder));
    document->OnCloseDocument();
    EXPECT_FALSE(fs::exists(folder));
    document->OnCloseDocument(); // twice: nothing left to remove
}

TEST_F(WorkingFolderTest, TheSameFileFindsItsFolderAndALeftBackupAgain)
{
    std::string backup;
    {
        // A session that ends without closing its document, as a crash would.
        auto first = MakeDocument();
        backup = first->BackupPath("data/pile1.pls");
        CKelmTestEnvironment::writeFile(backup, "autosaved");
    }
    auto second = MakeDocument();
    EXPECT_EQ(second->BackupPath("data/pile1.pls"), backup);
    EXPECT_EQ(CKelmTestEnvironment::readFile(backup), "autosaved");
    // Reached by another spelling of the same path as well.
    auto third = MakeDocument();
    second.reset();
    EXPECT_EQ(third->BackupPath(m_Environment.path("home") + "/data/./pile1.pls"), backup);
}

TEST_F(WorkingFolderTest, AHeldLockSendsTheDocumentToTheSiblingOfThisProcess)
{
    const std::string folder = Default() + Key("data/pile1.pls");
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all);
    // Another holder: flock conflicts between open file descriptions, in this process too.
    const int holder = ::open((folder + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);

    auto document = MakeDocument();
    const std::string sibling = folder + "-" + std::to_string(::getpid()) + "/";
    EXPECT_EQ(document->WorkingCopyPath("data/pile1.pls"), sibling + "pile1_M.pls");

    // A second document of the same file in this process finds the sibling held as well.
    auto another = MakeDocument();
    EXPECT_EQ(another->WorkingCopyPath("data/pile1.pls"), folder + "-" + std::to_string(::getpid()) + "-2/pile1_M.pls");

    ::close(holder);
    document->OnCloseDocument();
    EXPECT_FALSE(fs::exists(sibling));
    EXPECT_TRUE(fs::exists(folder + "/.lock")); // the other holder's folder is not ours to remove
}

TEST_F(WorkingFolderTest, AFolderThatIsNotThisUsersOwnIsPassedOver)
{
    // A link planted where the folder would be (as someone could in a shared temporary folder).
    const std::string folder = Default() + Key("data/pile1.pls");
    fs::create_directories(Default());
    fs::create_directories(m_Environment.path("elsewhere"));
    fs::create_directory_symlink(m_Environment.path("elsewhere"), folder);

    auto document = MakeDocument();
    EXPECT_EQ(document->WorkingCopyPath("data/pile1.pls"), folder + "-" + std::to_string(::getpid()) + "/pile1_M.pls");
    EXPECT_TRUE(fs::is_empty(m_Environment.path("elsewhere")));
}

TEST_F(WorkingFolderTest, ANewTextReleasesTheFolderHeldBefore)
{
    Davo::CWorkingFolder working;
    const std::string first = working.Take("Pile1");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(working.Take("Pile1"), first);
    const std::string second = working.Take("data/pile1.pls");
    EXPECT_NE(second, first);
    EXPECT_FALSE(fs::exists(first));
    working.Release();
    EXPECT_FALSE(fs::exists(second));
    EXPECT_EQ(working.GetFolder(), "");
}

// A file opened 17 times holds every place its folder may be in: the next opening and a save under
// its name are refused saying so, and a place given back is taken again. A folder for working
// copies that cannot be made is named with the system's reason.
TEST_F(WorkingFolderTest, WhenNoWorkingFolderCanBeTakenOpeningAndSavingSayWhy)
{
    fs::create_directories(m_Environment.path("home/data"));
    const std::string file = m_Environment.path("home/data/pile1.pls");
    fs::copy_file(PileTest::ExamplesDir() + "/bored-pile-working-load.pls", file);

    std::vector<std::unique_ptr<CPileDoc>> open;
    for (int copy = 1; copy <= 17; ++copy) {
        open.push_back(MakeDocument());
        ASSERT_TRUE(open.back()->OnOpenDocument(file)) << copy << ": " << open.back()->GetOpenRefusal();
    }
    const std::string inUse =
        "every one of its 17 working folders is in use by a copy of it open in this program or another; close one";
    auto refused = MakeDocument();
    EXPECT_FALSE(refused->OnOpenDocument(file));
    EXPECT_EQ(refused->GetOpenRefusal(), "Error copying file to backup folder.\n\n" + file + ": " + inUse);
    refused->OnCloseDocument();

    auto saved = MakeDocument();
    ASSERT_TRUE(saved->OnNewDocument());
    const std::string bytes = CKelmTestEnvironment::readFile(file);
    EXPECT_FALSE(saved->OnSaveDocument(file));
    EXPECT_EQ(saved->GetSaveRefusal(), "Cannot open file\n\n" + file + ": " + inUse);
    EXPECT_EQ(CKelmTestEnvironment::readFile(file), bytes);

    open.front()->OnCloseDocument();
    open.erase(open.begin());
    auto again = MakeDocument();
    EXPECT_TRUE(again->OnOpenDocument(file)) << again->GetOpenRefusal();
    again->OnCloseDocument();
    for (const auto& document : open)
        document->OnCloseDocument();
    saved->OnCloseDocument();

    // The folder every working folder lies in cannot be made: a file stands where one of its
    // folders goes.
    fs::remove_all(Default());
    CKelmTestEnvironment::writeFile(m_Environment.path("state") + "/Tarko/Davo", "a file");
    Davo::CWorkingFolder working;
    EXPECT_EQ(working.Take("data/pile1.pls"), "");
    EXPECT_EQ(working.GetFault(), Default() + ": Not a directory");
    // Moved, by construction or by assignment, the folder keeps why it was refused.
    Davo::CWorkingFolder moved(std::move(working));
    EXPECT_EQ(moved.GetFault(), Default() + ": Not a directory");
    Davo::CWorkingFolder assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.GetFault(), Default() + ": Not a directory");
    auto blocked = MakeDocument();
    EXPECT_FALSE(blocked->OnOpenDocument(file));
    EXPECT_EQ(blocked->GetOpenRefusal(),
              "Error copying file to backup folder.\n\n" + file + ": " + Default() + ": Not a directory");
}

TEST_F(WorkingFolderTest, AtAServersStartTheFoldersOfKilledServersGoAndEveryOtherStays)
{
    // A process that takes the folder of a file, writes its backup and working copy there and is
    // gone without a word, as a killed one is: its files and lock file stay, its lock is let go.
    const auto killed = [&](const std::string& file, bool server) {
        const pid_t child = ::fork();
        if (child == 0) {
            Davo::CWorkingFolder folder;
            const std::string taken = folder.Take(file, server);
            CKelmTestEnvironment::writeFile(taken + Davo::BackupName(file), "backup");
            CKelmTestEnvironment::writeFile(taken + Davo::WorkingCopyName(file), "working copy");
            ::_exit(taken.empty() ? 1 : 0);
        }
        int status = 1;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_EQ(status, 0);
    };
    killed("data/served.pls", true);
    killed("data/pile1.pls", false);
    const std::string served = Default() + Key("data/served.pls") + "/";
    const std::string session = Default() + Key("data/pile1.pls") + "/";
    ASSERT_TRUE(fs::exists(served + "served_bak.pls"));
    // A server at work on its file, in this process.
    Davo::CWorkingFolder working;
    const std::string live = working.Take("data/live.pls", true);
    ASSERT_FALSE(live.empty());
    CKelmTestEnvironment::writeFile(live + "live_bak.pls", "backup");
    // Something else of the user's beside the folders.
    CKelmTestEnvironment::writeFile(Default() + "notes.txt", "kept");

    Davo::RemoveStaleServerFolders();
    EXPECT_FALSE(fs::exists(served)) << "a killed server's folder, nobody's to recover";
    EXPECT_EQ(CKelmTestEnvironment::readFile(session + "pile1_bak.pls"), "backup")
        << "a window's session's backup is found again when its file is opened";
    EXPECT_EQ(CKelmTestEnvironment::readFile(live + "live_bak.pls"), "backup");
    EXPECT_TRUE(fs::exists(Default() + "notes.txt"));

    // The window's session takes the folder over from a server that was killed in it: no server's
    // mark stays on it.
    killed("data/both.pls", true);
    killed("data/both.pls", false);
    Davo::RemoveStaleServerFolders();
    EXPECT_TRUE(fs::exists(Default() + Key("data/both.pls") + "/both_bak.pls"));
}

// A model file of the test's home, copied from an example, and its folder's path (no '/' at its end).
class WorkingFolderRaceTest : public WorkingFolderTest
{
protected:
    void SetUp() override
    {
        fs::create_directories(m_Environment.path("home/data"));
        fs::copy_file(PileTest::ExamplesDir() + "/bored-pile-working-load.pls", m_sFile);
    }
    void TearDown() override { Davo::SetLockFileOpenedHookForTests({}); }

    // Whether another taker could lock the folder's lock file now: false while a holder holds it.
    static bool IsFree(const std::string& folder)
    {
        const int descriptor = ::open((folder + "/.lock").c_str(), O_RDWR | O_CLOEXEC);
        const bool free = descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
        if (descriptor >= 0)
            ::close(descriptor);
        return free;
    }

    const std::string m_sFile = m_Environment.path("home/data/pile1.pls");
    const std::string m_sFolder = Default() + Key("data/pile1.pls");
};

// A document opening a file opens the lock file of its folder; before it locks it, the holder closes
// its document (its lock file unlinked, the empty folder gone) and another document of the file takes
// the folder anew. The lock the first then gets is on a file no longer the folder's: it works in
// its sibling, and the folder stays the other's, which saves on.
TEST_F(WorkingFolderRaceTest, ATakerWhoseLockFileWasReplacedBeforeItLockedLeavesTheFolderToItsNewHolder)
{
    auto holder = MakeDocument();
    ASSERT_TRUE(holder->OnOpenDocument(m_sFile)) << holder->GetOpenRefusal();
    ASSERT_EQ(holder->m_sWorkingCopyPath, m_sFolder + "/pile1_M.pls");
    auto live = MakeDocument();
    std::string raced;
    Davo::SetLockFileOpenedHookForTests([&](const std::string& folder) {
        raced = folder;
        holder->OnCloseDocument();
        EXPECT_FALSE(fs::exists(m_sFolder)) << "the holder's folder went with its lock file";
        EXPECT_TRUE(live->OnOpenDocument(m_sFile)) << live->GetOpenRefusal();
    });

    auto taker = MakeDocument();
    ASSERT_TRUE(taker->OnOpenDocument(m_sFile)) << taker->GetOpenRefusal();
    EXPECT_EQ(raced, m_sFolder) << "the race came at the taker's lock file";
    EXPECT_EQ(live->m_sWorkingCopyPath, m_sFolder + "/pile1_M.pls");
    EXPECT_EQ(taker->m_sWorkingCopyPath, m_sFolder + "-" + std::to_string(::getpid()) + "/pile1_M.pls");
    EXPECT_FALSE(IsFree(m_sFolder));

    // The taker's end leaves the other's folder, working copy and lock as they were.
    taker->OnCloseDocument();
    const std::string model = CKelmTestEnvironment::readFile(m_sFile);
    EXPECT_EQ(CKelmTestEnvironment::readFile(m_sFolder + "/pile1_M.pls"), model);
    EXPECT_FALSE(IsFree(m_sFolder)) << "the folder's lock is still held";
    EXPECT_TRUE(live->OnSaveDocument(m_sFile)) << live->GetSaveRefusal();
    live->OnCloseDocument();
    EXPECT_FALSE(fs::exists(m_sFolder));
}

// A server's start opens the lock file of a server's folder; before it locks it, that server closes
// its document (its lock file unlinked, the empty folder gone) and another opens the file, taking
// the folder anew. The lock the start then gets is on a file no longer the folder's, marked as a
// server's though it is: the new server's folder, working copy and backup stay.
TEST_F(WorkingFolderRaceTest, AStartWhoseLockFileWasReplacedBeforeItLockedLeavesTheLiveServersFolder)
{
    m_App.m_bAutomationServer = true;
    auto holder = MakeDocument();
    ASSERT_TRUE(holder->OnOpenDocument(m_sFile)) << holder->GetOpenRefusal();
    auto live = MakeDocument();
    std::string raced;
    Davo::SetLockFileOpenedHookForTests([&](const std::string& folder) {
        raced = folder;
        holder->OnCloseDocument();
        EXPECT_FALSE(fs::exists(m_sFolder)) << "the holder's folder went with its lock file";
        EXPECT_TRUE(live->OnOpenDocument(m_sFile)) << live->GetOpenRefusal();
        CKelmTestEnvironment::writeFile(live->m_sBackupPath, "autosaved");
    });

    Davo::RemoveStaleServerFolders();
    EXPECT_EQ(raced, m_sFolder) << "the race came at the start's lock file";
    EXPECT_EQ(live->m_sWorkingCopyPath, m_sFolder + "/pile1_M.pls");
    EXPECT_EQ(CKelmTestEnvironment::readFile(live->m_sWorkingCopyPath), CKelmTestEnvironment::readFile(m_sFile));
    EXPECT_EQ(CKelmTestEnvironment::readFile(m_sFolder + "/pile1_bak.pls"), "autosaved");
    EXPECT_FALSE(IsFree(m_sFolder)) << "the folder's lock is still held";
    EXPECT_TRUE(live->OnSaveDocument(m_sFile)) << live->GetSaveRefusal();
    live->OnCloseDocument();
    EXPECT_FALSE(fs::exists(m_sFolder));
}

} // namespace
