// The number spellings: special values, the JSON number reader, C-locale formatting.
#include "framework/NumberText.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {

using Tarko::FileIO::ReadJsonNumber;

// Pins down how numbers pass between text and memory. The JSON reader is lenient and takes what it
// can from a value, while the plain text parsers accept a text only as a whole. Formatting must
// give the shortest text that reads back to the same value, and narrowing must give a defined
// result for doubles the target type cannot hold. Many checks compare bit patterns, because ==
// cannot tell 0.0 from -0.0 and never holds for a NaN.
rapidjson::Document Parse(const char* json)
{
    rapidjson::Document document;
    document.Parse(json);
    EXPECT_FALSE(document.HasParseError()) << json;
    return document;
}

TEST(NumberTextTest, JsonNumberReaderTakesEveryKind)
{
    struct Row
    {
        const char* m_Json;
        double m_Expected;
    };
    // An object is read through its "Value" member, and a string by its leading number: "12abc"
    // gives 12, and "abc", which has none, gives 0. Overflow gives infinity and underflow 0. "inf"
    // is no known spelling of infinity and so counts as text without a number.
    const Row rows[] = {
        {"{\"Value\":2.5}", 2.5},
        {"2.5", 2.5},
        {"\"12abc\"", 12.0},
        {"\"abc\"", 0.0},
        {"true", 1.0},
        {"false", 0.0},
        {"-3", -3.0},
        {"\" 7.5e1x\"", 75.0},
        {"\"<I>\"", HUGE_VAL},
        {"\"-<I>\"", -HUGE_VAL},
        {"\"1e999\"", HUGE_VAL},
        {"\"1e-999\"", 0.0},
        {"\"inf\"", 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Json);
        // No row expects -99, so a reader that returns true without writing the target fails, even
        // in the rows that expect 0.
        double target = -99.0;
        EXPECT_TRUE(ReadJsonNumber(Parse(row.m_Json), target));
        EXPECT_EQ(target, row.m_Expected);
    }
}

TEST(NumberTextTest, JsonNumberReaderGivesSignedQuietNaN)
{
    struct Row
    {
        const char* m_Json;
        bool m_Negative;
    };
    // Each spelling carries its sign into the NaN, with or without the "Value" object around it.
    const Row rows[] = {{"\"1.#QNAN\"", false},        {"\"<N>\"", false}, {"\"NaN\"", false},
                        {"\"-1.#QNAN\"", true},        {"\"-<N>\"", true}, {"\"-NaN\"", true},
                        {"{\"Value\":\"<N>\"}", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Json);
        double target = 0.0;
        EXPECT_TRUE(ReadJsonNumber(Parse(row.m_Json), target));
        EXPECT_TRUE(std::isnan(target));
        // A NaN compares unequal to everything, itself included, so its sign has to be read from
        // the sign bit.
        EXPECT_EQ(std::signbit(target), row.m_Negative);
        // Quiet: the top fraction bit is set.
        EXPECT_NE(std::bit_cast<std::uint64_t>(target) & (std::uint64_t{1} << 51), 0u);
    }
}

TEST(NumberTextTest, JsonNumberReaderLeavesTargetForOtherKinds)
{
    // A null, an array, an object without "Value" and a "Value" of null all count as no number.
    for (const char* json : {"null", "[1]", "{\"Other\":1}", "{\"Value\":null}"}) {
        SCOPED_TRACE(json);
        double target = 4.25;
        ReadJsonNumber(Parse(json), target);
        // A value put into the target beforehand survives, so it can serve as a default.
        EXPECT_EQ(target, 4.25);
    }
}

TEST(NumberTextTest, SpecialSpellingsAreExact)
{
    // Case and blanks count: "Infinity" is a special value, but "infinity" and " NaN" are not.
    EXPECT_TRUE(Tarko::FileIO::SpecialValue("Infinity").has_value());
    EXPECT_FALSE(Tarko::FileIO::SpecialValue("infinity").has_value());
    EXPECT_FALSE(Tarko::FileIO::SpecialValue("nan").has_value());
    EXPECT_FALSE(Tarko::FileIO::SpecialValue(" NaN").has_value());
}

TEST(NumberTextTest, FormattingIgnoresTheProcessLocaleAndRoundTrips)
{
    // A locale with a decimal comma must not change stored numbers (skipped where none is installed).
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // Where the locale is missing, setlocale returns null and leaves the current one in place, so
    // the round trips below still run.
    const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    // The edges of float: 3.4028235e38 is the largest, 1e-45 gives the smallest subnormal, and
    // 16777217 lies between two floats, so the literal itself is already rounded to 16777216.
    const float floats[] = {0.1f, -1.5e-38f, 3.4028235e38f, 1e-45f, 16777217.0f, -0.0f};
    for (float value : floats) {
        SCOPED_TRACE(value);
        const std::string text = Tarko::FileIO::FormatFloat(value);
        EXPECT_EQ(text.find(','), std::string::npos);
        const auto back = Tarko::FileIO::ParseFloat(text);
        ASSERT_TRUE(back.has_value());
        // Compared as bits so that a lost sign of -0.0f is noticed.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(value));
    }
    const double doubles[] = {1.0 / 3.0, 5e-324, 1.7976931348623157e308, -2.5};
    for (double value : doubles) {
        SCOPED_TRACE(value);
        const auto back = Tarko::FileIO::ParseDouble(Tarko::FileIO::FormatDouble(value));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(value));
    }
    // The name was copied into a string because a later setlocale call may overwrite the text its
    // returned pointer refers to.
    std::setlocale(LC_ALL, previous.c_str());
    if (!comma)
        GTEST_LOG_(INFO) << "no decimal-comma locale installed; formatting checked in the current one";
}

TEST(NumberTextTest, NumbersAreStoredInTheirShortestTextThatReadsBack)
{
    // A stored number takes no more digits than it needs to read back as the same value; "%.17g"
    // gave 0.10000000000000001 and 1.0000000000000001e-05.
    const struct
    {
        double value;
        const char* text;
    } doubles[] = {
        {0.1, "0.1"},
        {-0.3, "-0.3"},
        {30.0, "30"},
        {1e-05, "1e-05"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {0.0, "0"},
    };
    for (const auto& row : doubles) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Tarko::FileIO::FormatDouble(row.value), row.text);
    }
    const struct
    {
        float value;
        // A float must be formatted as a float. Widened to double first, 0.1f would need
        // 0.10000000149011612 to read back.
        const char* text;
    } floats[] = {{0.1f, "0.1"}, {24386.613f, "24386.613"}, {-1.5e-38f, "-1.5e-38"}};
    for (const auto& row : floats) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Tarko::FileIO::FormatFloat(row.value), row.text);
        // Read as a double and narrowed, as the keyed reader and widened fields read it.
        EXPECT_EQ(Tarko::FileIO::NarrowToFloat(*Tarko::FileIO::ParseDouble(row.text)), row.value);
    }
}

// Whole numbers, most of a results file, are read without the general conversion; every text must
// still read as the standard library's correctly rounded conversion reads it, bit for bit.
TEST(NumberTextTest, WholeNumbersReadAsTheGeneralConversionReadsThem)
{
    // Integers of up to 15 digits are below 2^53 and so exact as doubles. 9007199254740993 is 2^53
    // + 1 and must be rounded, and the last text does not fit a 64-bit integer. "-0" must keep its
    // sign, which an integer would lose.
    const char* texts[] = {"0",
                           "-0",
                           "7",
                           "-42",
                           "00012",
                           "16777217",         // between two floats: rounds to even
                           "16777219",         // rounds up as a float
                           "999999999999999",  // 15 digits
                           "-123456789012345", // 15 digits, negative
                           "9007199254740993", // 16 digits, between two doubles
                           "12345678901234567890123"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::string_view view(text);
        double wide = 0.0;
        std::from_chars(view.data(), view.data() + view.size(), wide);
        const auto readWide = Tarko::FileIO::ParseDouble(view);
        ASSERT_TRUE(readWide.has_value());
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*readWide), std::bit_cast<std::uint64_t>(wide));
        float narrow = 0.0f;
        // The float is converted straight from the text, since going through a double could round
        // a long number twice.
        std::from_chars(view.data(), view.data() + view.size(), narrow);
        const auto readNarrow = Tarko::FileIO::ParseFloat(view);
        ASSERT_TRUE(readNarrow.has_value());
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*readNarrow), std::bit_cast<std::uint32_t>(narrow));
    }
    // The whole text must be a number, so "12a" is refused here although the JSON reader takes 12
    // from "12abc". A leading plus is refused too, as std::from_chars does.
    for (const char* text : {"-", "1-", "12a", "--1", "+1", "1 "}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Tarko::FileIO::ParseDouble(text).has_value());
        EXPECT_FALSE(Tarko::FileIO::ParseFloat(text).has_value());
    }
}

TEST(NumberTextTest, NarrowingHasNoUndefinedCases)
{
    EXPECT_EQ(Tarko::FileIO::NarrowToFloat(1e300), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Tarko::FileIO::NarrowToFloat(-1e300), -std::numeric_limits<float>::infinity());
    // Converting a double beyond the range of int is undefined in C++, so the result is held at
    // the nearest limit.
    EXPECT_EQ(Tarko::FileIO::NarrowToInt(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(Tarko::FileIO::NarrowToInt(-1e300), std::numeric_limits<int>::min());
    // The fraction is cut off towards zero, not rounded: -2.9 gives -2, not -3.
    EXPECT_EQ(Tarko::FileIO::NarrowToInt(-2.9), -2);
    // A NaN has no nearest integer, so the result is empty instead of some number.
    EXPECT_FALSE(Tarko::FileIO::NarrowToInt(std::nan("")).has_value());
}

} // namespace
