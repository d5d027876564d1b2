// Numbers of a keyed file: converted exactly, with no read outside the parser's tables.
#include "framework/DataFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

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
        {"below the range", "1e-400", 0.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.note);
        const CDataFile file = CDataFile::ParseJson("{\"x\":" + row.text + "}");
        const rapidjson::Value& value = Member(file, "x");
        ASSERT_TRUE(value.IsNumber());
        EXPECT_EQ(value.GetDouble(), row.expected);
    }
    const CDataFile file = CDataFile::ParseJson("{\"x\":-1e-400}");
    EXPECT_TRUE(std::signbit(Member(file, "x").GetDouble()));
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
