// Tests of number and text conversion and of the number patterns.
#include "support/TextConversion.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// Converts numbers to text and back and matches texts against the number patterns, mostly from
// tables whose rows are named by SCOPED_TRACE when one fails. The decimal pattern is shared state:
// prepareDecimalPattern changes what getDecimalPattern returns, so the test that switches to a
// comma ends by preparing the classic locale again. The last test starts this same binary as a
// child with an unusable locale and reads its output, because the startup it checks is already
// over in the running process.
TEST(TextConversion, DoubleUsesFourteenSignificantDigitsAndAPoint)
{
    const struct
    {
        double value;
        const char* text;
    } rows[] = {
        {0.1, "0.1"},
        {1e20, "1e+20"},
        {-2.5, "-2.5"},
        {100.0, "100"},
        {1.0 / 3.0, "0.33333333333333"},
        {123456789.123456789, "123456789.12346"},
        {1e-5, "1e-05"},
        {0.0, "0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Kelm::ToString(row.value), row.text);
    }
}

TEST(TextConversion, DoubleIgnoresTheProcessLocale)
{
    // A decimal-comma locale may not be installed; when it is, printf would write "2,5".
    const std::string old = std::setlocale(LC_NUMERIC, nullptr);
    // The old name was copied into a string because a later setlocale call may overwrite the
    // buffer it came from. A failed call changes nothing, so the skip has nothing to restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no decimal-comma locale installed";
    EXPECT_EQ(Kelm::ToString(2.5), "2.5");
    std::setlocale(LC_NUMERIC, old.c_str());
}

TEST(TextConversion, Integers)
{
    EXPECT_EQ(Kelm::ToString(-42), "-42");
    EXPECT_EQ(Kelm::ToString(4294967295UL), "4294967295");
    // The minimum has no positive counterpart in 64 bits, so a conversion that negates first and
    // then prints the digits would overflow here.
    EXPECT_EQ(Kelm::ToString(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(TextConversion, ToInt64AcceptsOnlyPlainDecimalIntegersInRange)
{
    // The limits are tested from both sides: 9223372036854775808 is one past the maximum and
    // fails, while the same digits with a minus sign are exactly the minimum and pass.
    const struct
    {
        const char* text;
        bool ok;
        std::int64_t value;
    } rows[] = {
        {"-42", true, -42},
        {"0", true, 0},
        {"9223372036854775807", true, std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", true, std::numeric_limits<std::int64_t>::min()},
        {"+42", false, 0},
        {" 42", false, 0},
        {"42 ", false, 0},
        {"4.2", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"0x10", false, 0},
        {"99999999999999999999", false, 0}, // would wrap
        {"9223372036854775808", false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        std::int64_t value = 7;
        EXPECT_EQ(Kelm::ToInt64(row.text, value), row.ok);
        EXPECT_EQ(value, row.ok ? row.value : 7) << "the out value is written only on success";
    }
}

TEST(TextConversion, FormatHandlesLongTexts)
{
    // The result has 5002 characters, so formatting into a small fixed buffer would cut it short.
    const std::string longText(5000, 'x');
    EXPECT_EQ(Kelm::Format("%s-%d", longText.c_str(), 3), longText + "-3");
    EXPECT_EQ(Kelm::Format("%s", ""), "");
}

// Supplies a decimal comma without relying on the locales installed on the machine.
struct CCommaPunctuation : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};

TEST(TextConversion, DecimalPatternFollowsTheLocaleDecimalPoint)
{
    // The C locale in the test environment gives the point.
    Kelm::prepareDecimalPattern(std::locale::classic());
    EXPECT_TRUE(std::regex_match("3.5", Kelm::getDecimalPattern()));
    EXPECT_FALSE(std::regex_match("3,5", Kelm::getDecimalPattern()));
    EXPECT_FALSE(std::regex_match("3x5", Kelm::getDecimalPattern())) << "the point must be escaped";

    // The new locale takes ownership of the facet and deletes it with its last copy, so nothing is
    // freed here.
    Kelm::prepareDecimalPattern(std::locale(std::locale::classic(), new CCommaPunctuation));
    // Digits before the comma are optional, but an exponent mark needs digits after it, so ",5"
    // matches and "1e" does not. The point is no longer accepted.
    const struct
    {
        const char* text;
        bool matches;
    } rows[] = {
        {"3,5", true}, {"-3,5e-7", true}, {"12", true}, {",5", true}, {"3.5", false}, {"3,5,1", false}, {"1e", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(std::regex_match(row.text, Kelm::getDecimalPattern()), row.matches);
    }
    EXPECT_NE(Kelm::getDecimalPatternText().find("\\,"), std::string::npos);
    Kelm::prepareDecimalPattern(std::locale::classic());
}

TEST(TextConversion, IntegerPattern)
{
    EXPECT_TRUE(std::regex_match("-12", Kelm::getIntegerPattern()));
    EXPECT_FALSE(std::regex_match("1-2", Kelm::getIntegerPattern()));
}

constexpr const char* kBrokenLocale = "xx_NOWHERE.bogus";
// Parent and child run the same test body; this variable tells them apart and keeps the child from
// starting a child of its own.
constexpr const char* kChildMarker = "KELM_TEST_BROKEN_LOCALE_CHILD";

TEST(TextConversion, BrokenLocaleDoesNotStopTheProgram)
{
    if (std::getenv(kChildMarker) != nullptr) {
        // The child started below: it got this far, so the broken locale did not stop it.
        const char* locale = std::getenv("LC_ALL");
        ASSERT_NE(locale, nullptr);
        ASSERT_STREQ(locale, kBrokenLocale);
        EXPECT_TRUE(std::regex_match("3.5", Kelm::getDecimalPattern()));
        EXPECT_FALSE(std::regex_match("3,5", Kelm::getDecimalPattern()));
        return;
    }
    // The patterns are prepared during static initialisation, so only a fresh process shows it. A filter
    // that matches no test also exits 0, so the child's report must name the test and its pass.
    const std::string childTest = "TextConversion.BrokenLocaleDoesNotStopTheProgram";
    std::vector<std::string> arguments = {"/proc/self/exe", "--gtest_filter=" + childTest, "--gtest_color=no"};
    std::vector<std::string> environment = {std::string("LC_ALL=") + kBrokenLocale, std::string(kChildMarker) + "=1"};
    // The child gets only the variables listed here, so the sanitizer options have to be passed on
    // explicitly.
    if (const char* asan = std::getenv("ASAN_OPTIONS"))
        environment.push_back(std::string("ASAN_OPTIONS=") + asan);
    // Both arrays point into the strings above, which must not change until the spawn is done, and
    // each has to end with a null pointer.
    std::vector<char*> argv, envp;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    FILE* output = std::tmpfile();
    ASSERT_NE(output, nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ::fileno(output), 1);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::string report;
    // The child wrote through a duplicate of this descriptor, which shares its file position, so
    // reading has to start by going back to the beginning.
    std::rewind(output);
    for (int c = std::fgetc(output); c != EOF; c = std::fgetc(output))
        report.push_back(static_cast<char>(c));
    std::fclose(output);
    // An exit code can be read from the status only if the child ended normally.
    ASSERT_TRUE(WIFEXITED(status)) << "the child was stopped by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0) << report;
    EXPECT_NE(report.find("[       OK ] " + childTest), std::string::npos) << report;
    EXPECT_NE(report.find("[  PASSED  ] 1 test."), std::string::npos) << report;
}

} // namespace
