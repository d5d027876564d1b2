// Tests of the typed settings store.
#include "support/Registry.h"

#include "support/private/Registry.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Writes, reopens and reads settings keys below the test environment's folders, checking values as
// well as the names, modes and inodes of the files behind them. KEY is the path that most tests
// share: its backslashes separate levels, of which the last becomes a .key file and the earlier
// ones folders, here Software/Tarko/Davo.key below config/Tarko. The fixture tests go through a
// CRegistryKey that has to be opened first, for writing if values are to be stored. The two
// encoding tests need no file and call the parser and formatter directly on text.
const std::string KEY = "Software\\Tarko\\Davo";

class RegistryTest : public ::testing::Test
{
protected:
    KelmTest::CKelmTestEnvironment m_Environment;

    // Uses EXPECT_TRUE because GoogleTest's fatal assertions work only in functions that return
    // void. A failed open is therefore recorded, yet the key is still returned to the caller.
    Kelm::CRegistryKey openForWriting(const std::string& subKey = KEY)
    {
        Kelm::CRegistryKey key;
        EXPECT_TRUE(Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, subKey, key, true));
        return key;
    }
};

TEST_F(RegistryTest, ReadsAreTyped)
{
    Kelm::CRegistryKey key = openForWriting();
    ASSERT_TRUE(Kelm::writeRegistryDword(key, "Two", 2));
    ASSERT_TRUE(Kelm::writeRegistryDword(key, "One", 1));
    ASSERT_TRUE(Kelm::writeRegistryString(key, "Text", "1"));
    ASSERT_TRUE(Kelm::writeRegistryString(key, "Expand", "$HOME/x", Kelm::REGISTRY_EXPAND_SZ));
    ASSERT_TRUE(Kelm::writeRegistryMultiString(key, "List", {"a", "b"}));

    // The flag starts as the opposite of the expected result, so a read that reports success
    // without storing anything is noticed. The number 2 is read successfully, but as false.
    bool flag = true;
    EXPECT_TRUE(Kelm::readRegistryBool(key, "Two", flag));
    EXPECT_FALSE(flag) << "only exactly 1 is true";
    EXPECT_TRUE(Kelm::readRegistryBool(key, "One", flag));
    EXPECT_TRUE(flag);
    flag = true;
    EXPECT_FALSE(Kelm::readRegistryBool(key, "Text", flag)) << "a text is not a number";
    EXPECT_TRUE(flag) << "left unchanged on failure";

    // One marker text goes through three kinds of failure: a value that is a number, one that is a
    // list, and a name that does not exist. None of them may touch it.
    std::string text = "unchanged";
    EXPECT_FALSE(Kelm::readRegistryString(key, "Two", text));
    EXPECT_FALSE(Kelm::readRegistryString(key, "List", text));
    EXPECT_FALSE(Kelm::readRegistryString(key, "Missing", text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_TRUE(Kelm::readRegistryString(key, "Expand", text));
    EXPECT_EQ(text, "$HOME/x") << "returned unexpanded";

    std::vector<std::string> list = {"first"};
    EXPECT_TRUE(Kelm::readRegistryMultiString(key, "List", list));
    EXPECT_EQ(list, (std::vector<std::string>{"first", "a", "b"})) << "appended in stored order";
    EXPECT_FALSE(Kelm::readRegistryMultiString(key, "Text", list));

    // The marker 7 is neither of the stored numbers, so a value written despite the failure would
    // show.
    std::uint32_t number = 7;
    EXPECT_FALSE(Kelm::readRegistryDword(key, "Text", number));
    EXPECT_EQ(number, 7u);
    EXPECT_TRUE(Kelm::closeRegistryKey(key));
    EXPECT_FALSE(Kelm::closeRegistryKey(key)) << "a key is closed once";
    EXPECT_FALSE(Kelm::readRegistryDword(key, "One", number)) << "a closed key reads nothing";
}

TEST_F(RegistryTest, ValuesKeepTypesAndBytesAcrossARestart)
{
    const std::string awkward = std::string("quote\" back\\slash\nline\ttab \x01 end=\xc3\xa9", 32);
    {
        Kelm::CRegistryKey key = openForWriting();
        // 4000000000 lies above 2147483647, the largest signed 32-bit number, so passing through a
        // signed type on the way to the file or back would spoil it.
        ASSERT_TRUE(Kelm::writeRegistryDword(key, "Number", 4000000000u));
        ASSERT_TRUE(Kelm::writeRegistryString(key, "Awkward \"name\"", awkward));
        ASSERT_TRUE(Kelm::writeRegistryMultiString(key, "Empty list", {}));
        // An empty name is a valid name with a value of its own, not an error.
        ASSERT_TRUE(Kelm::writeRegistryString(key, "", "default value"));
        Kelm::closeRegistryKey(key);
    }
    // This is a fresh key object opened for reading only, so what it returns has to come from the
    // store and not from the object that wrote it.
    Kelm::CRegistryKey key;
    ASSERT_TRUE(Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, KEY, key, false));
    std::uint32_t number = 0;
    EXPECT_TRUE(Kelm::readRegistryDword(key, "Number", number));
    EXPECT_EQ(number, 4000000000u);
    std::string text;
    EXPECT_TRUE(Kelm::readRegistryString(key, "Awkward \"name\"", text));
    EXPECT_EQ(text, awkward);
    EXPECT_TRUE(Kelm::readRegistryString(key, "", text));
    EXPECT_EQ(text, "default value");
    std::vector<std::string> list;
    EXPECT_TRUE(Kelm::readRegistryMultiString(key, "Empty list", list));
    EXPECT_TRUE(list.empty());
}

TEST_F(RegistryTest, AValueIsWrittenOnlyWhenItChanges)
{
    Kelm::CRegistryKey key = openForWriting();
    ASSERT_TRUE(Kelm::writeRegistryDword(key, "Look", 617));
    ASSERT_TRUE(Kelm::writeRegistryString(key, "Placement", "0 0 800 600 0"));
    // A write replaces the key's file by a new one: the same file, by its inode, was not written.
    const auto inode = [&key] {
        struct stat status = {};
        EXPECT_EQ(::stat(key.m_sFile.c_str(), &status), 0);
        return status.st_ino;
    };
    struct Row
    {
        const char* m_What;
        std::function<bool()> m_Write;
        bool m_Changes;
    };
    const Row rows[] = {
        {"the same number", [&] { return Kelm::writeRegistryDword(key, "Look", 617); }, false},
        {"the same text", [&] { return Kelm::writeRegistryString(key, "Placement", "0 0 800 600 0"); }, false},
        {"the same text as another type",
         [&] { return Kelm::writeRegistryString(key, "Placement", "0 0 800 600 0", Kelm::REGISTRY_EXPAND_SZ); }, true},
        {"another number", [&] { return Kelm::writeRegistryDword(key, "Look", 618); }, true},
        {"a new name", [&] { return Kelm::writeRegistryDword(key, "Other", 618); }, true},
    };
    // The rows depend on their order, as each write is compared with what the earlier ones left.
    // Look is still 617 in the first row and becomes 618 in the fourth; the last row also writes
    // 618, but under a name that does not exist yet, so it counts as a change.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_What);
        const auto before = inode();
        // A write that is skipped because nothing changed still reports success, so callers cannot
        // tell the two apart by the result.
        EXPECT_TRUE(row.m_Write());
        EXPECT_EQ(inode() != before, row.m_Changes);
    }
    std::uint32_t look = 0;
    EXPECT_TRUE(Kelm::readRegistryDword(key, "Look", look));
    EXPECT_EQ(look, 618u);
}

TEST_F(RegistryTest, OpeningForReadingCreatesNothing)
{
    Kelm::CRegistryKey key;
    EXPECT_FALSE(Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, KEY, key, false));
    EXPECT_FALSE(key.m_bOpen);
    EXPECT_FALSE(fs::exists(m_Environment.path("config/Tarko"))) << "a read must not create the store";

    Kelm::CRegistryKey written = openForWriting(KEY + "\\Child");
    EXPECT_TRUE(fs::exists(m_Environment.path("config/Tarko/Software/Tarko/Davo/Child.key")));
    // The same open for reading failed at the start of the test. It succeeds now although the test
    // wrote nothing to the parent itself.
    EXPECT_TRUE(Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, KEY, key, false))
        << "a parent key exists once a child key does";
}

TEST_F(RegistryTest, StoreIsPrivateToTheUser)
{
    Kelm::CRegistryKey key = openForWriting();
    ASSERT_TRUE(Kelm::writeRegistryDword(key, "Value", 1));
    // The mask drops the file type bits that st_mode also holds and leaves the nine permission
    // bits, so folders compare as 0700 and the key file as 0600.
    const auto mode = [](const std::string& path) {
        struct stat status = {};
        ::stat(path.c_str(), &status);
        return status.st_mode & 0777;
    };
    EXPECT_EQ(mode(m_Environment.path("config/Tarko")), 0700u);
    EXPECT_EQ(mode(m_Environment.path("config/Tarko/Software/Tarko")), 0700u);
    EXPECT_EQ(mode(m_Environment.path("config/Tarko/Software/Tarko/Davo.key")), 0600u);
    // No temporary file is left beside the key after a write.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_Environment.path("config/Tarko/Software/Tarko")))
        ++entries;
    // The single entry is Davo.key itself.
    EXPECT_EQ(entries, 1u);
}

TEST_F(RegistryTest, UnusableKeyPathsAreRefused)
{
    // Each path breaks a rule about its parts: the path or a part is empty (a doubled or leading
    // backslash makes an empty part), a part is "." or "..", or a part contains a slash. Since
    // parts turn into folder and file names, such a path could name something outside the store or
    // a second spelling of the same key. Both open modes must refuse it.
    for (const std::string subKey :
         {"", "Software\\..\\..\\x", "Software\\a/b", "Software\\\\x", "\\Software", ".", "a\\."}) {
        SCOPED_TRACE(subKey);
        Kelm::CRegistryKey key;
        EXPECT_FALSE(Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, subKey, key, true));
        EXPECT_FALSE(Kelm::openRegistryKey(Kelm::REGISTRY_CURRENT_USER, subKey, key, false));
    }
    EXPECT_FALSE(fs::exists(m_Environment.path("x")));
}

TEST_F(RegistryTest, MachineStoreIsReadOnlyAndSearchedInOrder)
{
    // Only machine-b is given the file, so the search has to go on past machine-a, which is listed
    // first. The file is written by hand because the library refuses to open a machine key for
    // writing, as checked below.
    KelmTest::CKelmTestEnvironment::writeFile(m_Environment.path("machine-b/Tarko/Software/Tarko/Davo.key"),
                                              "sz \"Where\" \"b\"\n");
    m_Environment.set("XDG_CONFIG_DIRS", m_Environment.path("machine-a") + ":" + m_Environment.path("machine-b"));
    std::string text;
    EXPECT_TRUE(Kelm::readRegistryStringValue(Kelm::REGISTRY_LOCAL_MACHINE, KEY, "Where", text));
    EXPECT_EQ(text, "b");
    EXPECT_FALSE(Kelm::readRegistryStringValue(Kelm::REGISTRY_CURRENT_USER, KEY, "Where", text))
        << "the user's store is separate";

    Kelm::CRegistryKey key;
    EXPECT_FALSE(Kelm::openRegistryKey(Kelm::REGISTRY_LOCAL_MACHINE, KEY, key, true));
    ASSERT_TRUE(Kelm::openRegistryKey(Kelm::REGISTRY_LOCAL_MACHINE, KEY, key, false));
    EXPECT_FALSE(Kelm::writeRegistryString(key, "Where", "c")) << "a key opened for reading takes no writes";
}

TEST(RegistryEncoding, MalformedLinesAreIgnored)
{
    // Only Good and Crlf survive. Big is 4294967296, one more than 32 bits can hold; Text quotes
    // its number; Two gives two texts to a type that takes one; \q is no known escape, and \x4
    // lacks its second hex digit. Raw has an unknown type and Bare an unquoted name. In the Crlf
    // line the carriage return before the newline is tolerated. A bad line costs only itself, not
    // the lines after it.
    const std::string text = "# comment\n"
                             "dword \"Good\" 5\n"
                             "dword \"Negative\" -5\n"
                             "dword \"Big\" 4294967296\n"
                             "dword \"Text\" \"5\"\n"
                             "sz \"Unterminated\n"
                             "sz \"Two\" \"a\" \"b\"\n"
                             "sz \"BadEscape\" \"\\q\"\n"
                             "sz \"ShortHex\" \"\\x4\"\n"
                             "binary \"Raw\" \"00\"\n"
                             "sz Bare \"x\"\n"
                             "sz \"Crlf\" \"ok\"\r\n"
                             "\n";
    const Kelm::Private::CRegistryValues values = Kelm::Private::parseRegistryValues(text);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values.at("Good").m_Dword, 5u);
    EXPECT_EQ(values.at("Crlf").m_Texts, std::vector<std::string>{"ok"});
}

TEST(RegistryEncoding, FormatThenParseIsIdentity)
{
    Kelm::Private::CRegistryValues values;
    values["a"] = {Kelm::REGISTRY_DWORD, 0, {}};
    // The explicit length 2 keeps the zero byte and the x after it, where a plain C string would
    // end at once. The list also covers an empty text and bytes outside printable ASCII, and the
    // name holds a quote and a backslash.
    values["b\"\\"] = {Kelm::REGISTRY_MULTI_SZ, 0, {"", std::string("\0x", 2), "\x7f\xff"}};
    values["c"] = {Kelm::REGISTRY_EXPAND_SZ, 0, {"%PATH%"}};
    const Kelm::Private::CRegistryValues parsed =
        Kelm::Private::parseRegistryValues(Kelm::Private::formatRegistryValues(values));
    ASSERT_EQ(parsed.size(), values.size());
    // The sizes are equal and at throws for a name that got lost, so passing this loop means both
    // maps hold the same names.
    for (const auto& [name, value] : values) {
        SCOPED_TRACE(name);
        EXPECT_EQ(parsed.at(name).m_Type, value.m_Type);
        EXPECT_EQ(parsed.at(name).m_Dword, value.m_Dword);
        EXPECT_EQ(parsed.at(name).m_Texts, value.m_Texts);
    }
}

} // namespace
