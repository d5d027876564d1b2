// Numbers of a keyed file: converted exactly, with no read outside the parser's tables.
#include "framework/DataFile.h"
#include "framework/RecordIo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using Tarko::FileIO::CDataFile;

const rapidjson::Value& Member(const CDataFile& file, const char* name) { return file.GetCurrentRJObject()[name]; }

TEST(JsonNumbers, IntegersKeepEverySixtyFourBitValue)
{
    const CDataFile file = CDataFile::ParseJson(
        R"({"small": -7, "int64": 9007199254740993, "uint64": 18446744073709551615, "huge": 18446744073709551616})");
    EXPECT_TRUE(Member(file, "small").IsInt());
    EXPECT_EQ(Member(file, "small").GetInt(), -7);
    EXPECT_EQ(Member(file, "int64").GetInt64(), 9007199254740993LL);
    EXPECT_EQ(Member(file, "uint64").GetUint64(), std::numeric_limits<std::uint64_t>::max());
    ASSERT_TRUE(Member(file, "huge").IsDouble());
    EXPECT_EQ(Member(file, "huge").GetDouble(), 18446744073709551616.0);
}

TEST(JsonNumbers, DoublesAreCorrectlyRoundedAndOutOfRangeSaturates)
{
    // The first number is the input that made the parser's own full-precision conversion read
    // outside its table of powers.
    const std::string longMantissa = "-" + std::string(70, '4') + "1.01E302";
    const struct
    {
        const char* note;
        std::string text;
        double expected;
    } rows[] = {
        {"long mantissa, large exponent", longMantissa, -std::numeric_limits<double>::infinity()},
        {"shortest round trip of 0.1", "0.1", 0.1},
        {"a third", "0.33333333333333331", 1.0 / 3.0},
        {"smallest subnormal", "4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"just beyond the range", "-1.5e309", -std::numeric_limits<double>::infinity()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        const CDataFile file = CDataFile::ParseJson("{\"x\":" + row.text + "}");
        const rapidjson::Value& value = Member(file, "x");
        ASSERT_TRUE(value.IsNumber());
        EXPECT_EQ(value.GetDouble(), row.expected);
    }
}

TEST(JsonNumbers, ANumberBelowTheRangeReadsAsASignedZeroOnlyWhereNoRulesHoldIt)
{
    // What a reader without the rules (a header read before its version is known) takes; the file
    // written out again keeps the numbers as written.
    const std::string text = R"({"Value":1e-400,"Value1":-1e-400})";
    const CDataFile file = CDataFile::ParseJson(text);
    Tarko::Storage<double> positive(7.0, 0);
    Tarko::Storage<double> negative(7.0, 0);
    ASSERT_TRUE(file.ReadDouble(positive));
    ASSERT_TRUE(file.ReadDouble(negative));
    EXPECT_EQ(positive.Get(), 0.0);
    EXPECT_FALSE(std::signbit(positive.Get()));
    EXPECT_EQ(negative.Get(), 0.0);
    EXPECT_TRUE(std::signbit(negative.Get()));
    CDataFile again = CDataFile::ParseJson(text);
    EXPECT_EQ(again.Text(), text);
}

// One number of a keyed file in each place a reader takes one: a record's member, an element of a
// list of bare numbers, a vector's component.
enum class JsonNumberPlace { MEMBER, ELEMENT, COMPONENT };

// The number read from `text` standing at `place` into a field of type T under the rules: the
// value read, or the fault's message after "read error (member): ".
template <class T>
std::pair<std::optional<T>, std::string> JsonNumberRead(JsonNumberPlace place, const std::string& text)
{
    const std::string json = place == JsonNumberPlace::MEMBER    ? "{\"Value\":" + text + "}"
                             : place == JsonNumberPlace::ELEMENT ? "{\"Value\":[0," + text + "]}"
                                                                 : "{\"Value\":[0," + text + ",0]}";
    CDataFile file = CDataFile::ParseJson(json);
    file.SetMemberRules({.m_UnknownRefused = true, .m_MissingRefused = true, .m_MisfitRefused = true});
    try {
        if (place == JsonNumberPlace::MEMBER) {
            Tarko::Storage<T> value(T{}, 0);
            if constexpr (std::is_same_v<T, int>)
                file.ReadInt(value);
            else if constexpr (std::is_same_v<T, float>)
                file.ReadFloat(value);
            else
                file.ReadDouble(value);
            return {value.Get(), {}};
        }
        if (place == JsonNumberPlace::ELEMENT) {
            std::vector<T> values;
            Tarko::FileIO::CFieldReader(file, 1).Numbers(values, 0);
            EXPECT_EQ(values.size(), 2u);
            return {values.at(1), {}};
        }
        if constexpr (std::is_same_v<T, float>)
            return {file.ReadVsingle3()[1], {}};
        else if constexpr (std::is_same_v<T, double>)
            return {file.ReadVdouble2()[1], {}};
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        const std::string prefix = "read error (member): ";
        EXPECT_TRUE(message.starts_with(prefix)) << message;
        return {std::nullopt, message.substr(message.find(": ", prefix.size()) + 2)};
    }
    return {};
}

// How a refusal names the number at `place`.
std::string JsonNumberHolder(JsonNumberPlace place)
{
    return place == JsonNumberPlace::MEMBER    ? std::string("the member \"Value\" ")
           : place == JsonNumberPlace::ELEMENT ? std::string("a value ")
                                               : std::string("component 2 ");
}

TEST(JsonNumbers, EveryNumberAReadTakesIsHeldToItsFieldWhereverItStands)
{
    // Each kind of number in each field type: the message of its refusal (what follows the place
    // and the holder), or nothing when the field holds it, its value then as the text says.
    const struct
    {
        const char* m_Text;
        const char* m_Int;
        const char* m_Float;
        const char* m_Double;
    } rows[] = {
        {"1e-400", "holds 1e-400, which is no whole number",
         "holds 1e-400, too small for a single-precision number, which would hold 0",
         "holds 1e-400, too small for a number, which would hold 0"},
        {"-1e-400", "holds -1e-400, which is no whole number",
         "holds -1e-400, too small for a single-precision number, which would hold 0",
         "holds -1e-400, too small for a number, which would hold 0"},
        {"1e-50", "holds 1e-50, which is no whole number",
         "holds 1e-50, too small for a single-precision number, which would hold 0", ""},
        {"1e300", "holds 1e+300, beyond the range of a whole number (-2147483648 to 2147483647)",
         "holds 1e+300, beyond the range of a single-precision number", ""},
        {"-1.5e309", "holds -Infinity, which is no whole number", "holds -Infinity, beyond the range of a number",
         "holds -Infinity, beyond the range of a number"},
        {"2.5", "holds 2.5, which is no whole number", "", ""},
        {"2147483648", "holds 2147483648, beyond the range of a whole number (-2147483648 to 2147483647)", "", ""},
        {"\"34x\"", "holds \"34x\", which is no number", "holds \"34x\", which is no number",
         "holds \"34x\", which is no number"},
        {"null", "holds null, which is no number", "holds null, which is no number", "holds null, which is no number"},
        {"-12", "", "", ""},
    };
    const auto expect = [&](JsonNumberPlace place, const auto& read, const char* message, const std::string& text) {
        if (*message == '\0') {
            ASSERT_TRUE(read.first.has_value()) << read.second;
            EXPECT_EQ(static_cast<double>(*read.first),
                      static_cast<double>(static_cast<std::remove_cvref_t<decltype(*read.first)>>(std::stod(text))));
        } else {
            EXPECT_EQ(read.second, JsonNumberHolder(place) + message);
        }
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_Text);
        for (const JsonNumberPlace place :
             {JsonNumberPlace::MEMBER, JsonNumberPlace::ELEMENT, JsonNumberPlace::COMPONENT}) {
            SCOPED_TRACE(static_cast<int>(place));
            if (place != JsonNumberPlace::COMPONENT)
                expect(place, JsonNumberRead<int>(place, row.m_Text), row.m_Int, row.m_Text);
            expect(place, JsonNumberRead<float>(place, row.m_Text), row.m_Float, row.m_Text);
            expect(place, JsonNumberRead<double>(place, row.m_Text), row.m_Double, row.m_Text);
        }
    }
}

TEST(JsonNumbers, ASinglePrecisionFieldHoldsItsRangeOnBothSides)
{
    // The largest float is about 3.4028e38: a number just beyond it, of either sign, is refused
    // naming the range (a negative one would otherwise narrow to an infinity); one just inside it
    // is taken as the text says.
    const struct
    {
        const char* m_Text;
        const char* m_Message; // empty: taken
    } rows[] = {
        {"1e39", "holds 1e+39, beyond the range of a single-precision number"},
        {"-1e39", "holds -1e+39, beyond the range of a single-precision number"},
        {"3.5e38", "holds 3.5e+38, beyond the range of a single-precision number"},
        {"-3.5e38", "holds -3.5e+38, beyond the range of a single-precision number"},
        {"3.4e38", ""},
        {"-3.4e38", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_Text);
        for (const JsonNumberPlace place :
             {JsonNumberPlace::MEMBER, JsonNumberPlace::ELEMENT, JsonNumberPlace::COMPONENT}) {
            SCOPED_TRACE(static_cast<int>(place));
            const auto [value, message] = JsonNumberRead<float>(place, row.m_Text);
            if (*row.m_Message == '\0') {
                ASSERT_TRUE(value.has_value()) << message;
                EXPECT_EQ(*value, static_cast<float>(std::stod(row.m_Text)));
                EXPECT_TRUE(std::isfinite(*value));
            } else {
                EXPECT_FALSE(value.has_value());
                EXPECT_EQ(message, JsonNumberHolder(place) + row.m_Message);
            }
        }
    }
}

TEST(JsonNumbers, SyntaxErrorsAndNumbersFarOutOfRangeFailTheRead)
{
    const std::string rejected[] = {"{\"x\":1.}",
                                    "{\"x\":-}",
                                    "{\"x\":01}",
                                    "[1, 2",
                                    "{\"x\":1e}",
                                    "{\"x\":1e400}",
                                    "{\"x\":1" + std::string(400, '0') + "e-5}",
                                    "{\"x\":0.000e99999999999999999999}"};
    for (const std::string& text : rejected) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_THROW(CDataFile::ParseJson(text), std::runtime_error);
    }
}

} // namespace
