// The addresses of the web, mail and help-page commands, where they come from, and the argument vectors that open them.
#include "app/shell/core/WebCommands.h"
#include "app/document/FailedCommand.h"

#include "app/document/SendMail.h"

#include "support/Registry.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

// A store of the given values.
Davo::WebCommands::AddressLookup Store(std::map<std::string, std::string> values)
{
    // The map is captured by value, so the lookup still works after Store has returned and its
    // parameter is gone. An unknown name gives an empty string, the same answer StoredAddress
    // gives for a value that is set nowhere.
    return [values](const std::string& name) {
        const auto found = values.find(name);
        return found == values.end() ? std::string() : found->second;
    };
}

} // namespace

TEST(WebCommandsTest, EachCommandOpensItsTopicOrStoredAddress)
{
    const auto store = Store({{"HomePage", "https://h.example/"},
                              {"ProductPage", "https://p.example/pile"},
                              {"ProductPageInHouse", "https://intra.example/pile"},
                              {"SupportMail", "help@h.example"},
                              {"HelpPdf", "https://h.example/davo.pdf"},
                              {"TechnicalSupport", "https://h.example/ts"},
                              {"CheckForUpdates", "https://h.example/updates?p=davo"}});
    struct Row
    {
        int m_Command;
        // Decides between ProductPage and ProductPageInHouse for 34170, which is why that command
        // has two rows. The 49809 row sets it too and shows that the mail link stays the same.
        bool m_InHouse;
        const char* m_Address;
    } rows[] = {
        {34230, false, "https://h.example/"},
        {34231, false, "https://h.example/support_pile"},
        {34232, false, "https://h.example/pile"},
        {49810, false, "https://h.example/changelog/davo/davoChangeLog.htm"},
        {34170, false, "https://p.example/pile"},
        {34170, true, "https://intra.example/pile"},
        {34206, false, "mailto:help@h.example?subject=Davo"},
        {49809, true, "mailto:help@h.example?subject=Davo"},
        {49802, false, "https://h.example/davo.pdf"},
        {49808, false, "https://h.example/ts"},
        {49811, false, "https://h.example/updates?p=davo"},
    };
    // The trace names the command id, since a failing row would otherwise show two addresses and
    // not which command they belong to.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Command);
        EXPECT_TRUE(Davo::WebCommands::IsWebCommand(row.m_Command));
        EXPECT_EQ(Davo::WebCommands::AddressFor(row.m_Command, store, row.m_InHouse, "Davo"), row.m_Address);
    }
}

// Runs every id from WebCommandIds against each store, so a command added to that list is covered
// here without a new row. The answer must be nullopt and not an empty string, so that a caller can
// tell that there is nothing to open.
TEST(WebCommandsTest, NothingOpensWithoutAUsableAddress)
{
    // Each store breaks a different rule: a value must exist, must start with a scheme, and must
    // have something after the scheme, as "tutorials:" has not. A mail address may not hold a
    // question mark, because the link adds its own ?subject= and the text behind the first mark
    // would be read as further fields.
    const std::pair<const char*, std::map<std::string, std::string>> stores[] = {
        {"nothing set", {}},
        {"no scheme, could be read as an option", {{"HomePage", "-h.example"}, {"Tutorials", "--help"}}},
        {"a bare file name", {{"HomePage", "index.htm"}, {"Tutorials", "tutorials.htm"}}},
        {"a mail address that would add fields to the link",
         {{"SupportMail", "a@b.example?attach=/etc/passwd"}, {"Tutorials", "tutorials:"}}},
    };
    for (const auto& [note, values] : stores) {
        SCOPED_TRACE(note);
        for (const int command : Davo::WebCommands::WebCommandIds())
            EXPECT_EQ(Davo::WebCommands::AddressFor(command, Store(values), false, "Davo"), std::nullopt) << command;
    }
    // Both ids lie right beside web commands, 49801 before 49802 and 49812 after 49811, so a test
    // by number range that is one too wide would fail here.
    EXPECT_FALSE(Davo::WebCommands::IsWebCommand(49801)) << "help goes to the help book";
    EXPECT_FALSE(Davo::WebCommands::IsWebCommand(49812)) << "About is a window";
}

TEST(WebCommandsTest, AHomePageWithoutClosingSlashGetsOne)
{
    EXPECT_EQ(Davo::WebCommands::WebAddress("https://h.example", "pile"), "https://h.example/pile");
    // The program name is put in lower case in both places, as the folder davo and as the start of
    // davoChangeLog.htm.
    EXPECT_EQ(Davo::WebCommands::ChangeLogAddress("https://h.example/base", "Davo"),
              "https://h.example/base/changelog/davo/davoChangeLog.htm");
    // Without a home page the result stays empty. Joining regardless would give "/pile", which no
    // longer looks unset to the caller.
    EXPECT_EQ(Davo::WebCommands::WebAddress("", "pile"), "");
}

TEST(WebCommandsTest, ArgumentVectorsCarryEachPathAsOneArgument)
{
    // Spaces, a semicolon and a tilde would split or change the path in a shell. It has to come
    // back as one element with no quotes added, because quoting belongs to CommandText, which
    // makes text for people to read.
    const std::string path = "/home/u/my models/a b;rm -rf ~.pls";
    EXPECT_EQ(Davo::SendMail::SendMailArguments(path), (std::vector<std::string>{"xdg-email", "--attach", path}));
    EXPECT_EQ(Davo::WebCommands::OpenArguments("https://h.example/pile"),
              (std::vector<std::string>{"xdg-open", "https://h.example/pile"}));
    EXPECT_EQ(Davo::WebCommands::ReleaseNotesMissingMessage("/opt/davo"),
              "Unable to open the Release Notes\n\nIn a normal installation of Davo these should be in:\n\n"
              "/opt/davo/ReleaseNotes.htm");
}

// A failed start names the command as a user could type it, each argument whole.
TEST(WebCommandsTest, AFailedCommandIsNamedWithItsArguments)
{
    // Plain words stay bare. The path is set in double quotes, with a backslash before each inner
    // quote and backslash, and an empty argument shows as a pair of quotes so that it does not
    // vanish from the line.
    EXPECT_EQ(Davo::CommandText({"xdg-email", "--attach", "/home/u/my \"models\"/a\\b.pls", ""}),
              "xdg-email --attach \"/home/u/my \\\"models\\\"/a\\\\b.pls\" \"\"");
    EXPECT_EQ(Davo::FailedCommandMessage(Davo::SendMail::kMailProgramFailed, {"xdg-email", "a.pls"}, "not found"),
              "The mail program could not be started.\n\nCommand: xdg-email a.pls\nnot found");
    // With no error text the message ends right after the command, without a trailing line break.
    EXPECT_EQ(Davo::FailedCommandMessage("Failed.", {"xdg-open", "x"}, ""), "Failed.\n\nCommand: xdg-open x");
}

TEST(WebCommandsTest, TheUsersAddressWinsOverTheMachinesAndEitherServes)
{
    KelmTest::CKelmTestEnvironment environment;
    // The machine's values are written straight into a key file, while the user's value below goes
    // through the registry calls. HomePage is in both stores, Tutorials just in this one, and
    // SupportMail in neither.
    KelmTest::CKelmTestEnvironment::writeFile(environment.path("machine-config/Tarko/Software/Tarko/Davo/Web.key"),
                                              "sz \"HomePage\" \"https://machine.example/\"\n"
                                              "sz \"Tutorials\" \"https://machine.example/t\"\n");
    Kelm::CRegistryKey key;
    ASSERT_TRUE(Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, Davo::WebCommands::kAddressKey, key, true));
    ASSERT_TRUE(Kelm::writeRegistryString(key, "HomePage", "https://user.example/"));
    Kelm::closeRegistryKey(key);
    // The choice is made for each value and not for the whole key: the user's key exists but lacks
    // Tutorials, and the machine's address still serves for it.
    EXPECT_EQ(Davo::WebCommands::StoredAddress("HomePage"), "https://user.example/");
    EXPECT_EQ(Davo::WebCommands::StoredAddress("Tutorials"), "https://machine.example/t");
    EXPECT_EQ(Davo::WebCommands::StoredAddress("SupportMail"), "");
}
