// The automation registrar: private entries of the user, the machine's entries after them, and resolving a class to its server.
#include "framework/AutomationRegistrar.h"

#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
namespace Registrar = Tarko::AutomationRegistrar;

namespace {

class AutomationRegistrarTest : public ::testing::Test
{
protected:
    // An executable file standing in for a server program.
    std::string MakeProgram(const std::string& name, bool executable = true)
    {
        const std::string path = m_Environment.path(name);
        KelmTest::CKelmTestEnvironment::writeFile(path, "#!/bin/sh\n");
        // Without the execute bit the file exists but cannot serve as a server, which one of the
        // refused rows relies on.
        fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
        return path;
    }
    static std::string ClassEntry(const std::string& program)
    {
        // The path is pasted in without JSON escaping, so it must contain no quote or backslash.
        return R"({"description":"d","server":{"path":")" + program + R"(","arguments":["--automation","-x"]}})";
    }

    KelmTest::CKelmTestEnvironment m_Environment;
};

TEST_F(AutomationRegistrarTest, WrittenEntriesArePrivateAndResolveDirectlyOrThroughTheCurrentVersion)
{
    const std::string program = MakeProgram("server");
    std::string error;
    // The second entry names no server of its own; its CurVer points to the first.
    ASSERT_TRUE(Registrar::WriteEntries({{"a.Class", ClassEntry(program)}, {"a", R"({"CurVer":"a.Class"})"}}, error))
        << error;

    const fs::path folder = Registrar::UserFolder();
    EXPECT_EQ(folder, fs::path(m_Environment.path("data")) / "Tarko/Automation");
    struct stat info = {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // The mask strips the file type bits from the mode, leaving the permissions: the folder is
    // open to its owner alone, and the entry file below is readable and writable by the owner
    // alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((folder / "a.Class.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Both keys must give the same program, one directly and the other by way of CurVer.
    for (const char* key : {"a.Class", "a"}) {
        SCOPED_TRACE(key);
        const auto entry = Registrar::Resolve(key, error);
        ASSERT_TRUE(entry) << error;
        EXPECT_EQ(entry->m_sPath, program);
        EXPECT_EQ(entry->m_Arguments, (std::vector<std::string>{"--automation", "-x"}));
    }

    // Removal takes exactly the named entries; another file of the folder stays.
    KelmTest::CKelmTestEnvironment::writeFile((folder / "other.json").string(), "{}");
    // A key that has no entry does not make the removal fail.
    ASSERT_TRUE(Registrar::RemoveEntries({"a.Class", "a", "never-written"}, error)) << error;
    EXPECT_FALSE(Registrar::Resolve("a", error));
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"other.json"});
}

TEST_F(AutomationRegistrarTest, TheUsersEntryComesBeforeTheMachinesAndBadEntriesResolveToNothing)
{
    const std::string machineProgram = MakeProgram("machine-server");
    const std::string userProgram = MakeProgram("user-server");
    // Written straight to the machine's folder, because WriteEntries puts its entries in the
    // user's.
    KelmTest::CKelmTestEnvironment::writeFile(m_Environment.path("machine-data/Tarko/Automation/m.json"),
                                              ClassEntry(machineProgram));
    std::string error;
    auto entry = Registrar::Resolve("m", error);
    ASSERT_TRUE(entry) << error;
    EXPECT_EQ(entry->m_sPath, machineProgram);
    // The same key now exists in both folders, and the user's program must win.
    ASSERT_TRUE(Registrar::WriteEntries({{"m", ClassEntry(userProgram)}}, error));
    entry = Registrar::Resolve("m", error);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->m_sPath, userProgram);

    struct Row
    {
        const char* note;
        std::string key;
        std::string entry; // written under the key unless empty
    };
    // Rows with an empty entry are looked up without writing anything first.
    const Row rows[] = {
        {"unknown", "missing", ""},
        {"a folder in the key", "../m", ""},
        {"empty key", "", ""},
        {"not JSON", "broken", "{"},
        {"nested deep enough to overflow a recursive parse", "deep", std::string(1000000, '[')},
        {"no server", "noserver", R"({"description":"d"})"},
        {"relative path", "relative", R"({"server":{"path":"bin/davo"}})"},
        {"not executable", "plain", ClassEntry(MakeProgram("plain-file", false))},
        {"missing program", "gone", ClassEntry(m_Environment.path("gone"))},
        {"a current version naming another", "loop", R"({"CurVer":"loop2"})"},
    };
    // The key loop leads to loop2, which leads to m. As m itself resolves, the refusal of loop
    // shows that CurVer is followed for one step and not along a chain.
    ASSERT_TRUE(Registrar::WriteEntries({{"loop2", R"({"CurVer":"m"})"}}, error));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        if (!row.entry.empty()) {
            ASSERT_TRUE(Registrar::WriteEntries({{row.key, row.entry}}, error)) << error;
        }
        // Cleared so that the text found afterwards must come from this Resolve and not from an
        // earlier row.
        error.clear();
        EXPECT_FALSE(Registrar::Resolve(row.key, error));
        EXPECT_FALSE(error.empty());
    }
    // The slash is refused at writing too, not just when a key is looked up.
    EXPECT_FALSE(Registrar::WriteEntries({{"a/b", "{}"}}, error)) << "a key never names another folder";
}

} // namespace
