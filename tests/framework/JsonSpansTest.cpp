// The arrays and value ends of a JSON text found from its brackets and quotes, against where a
// parser finds them.
#include "framework/JsonSpans.h"

#include <gtest/gtest.h>
#include <rapidjson/reader.h>

#include <cstdint>
#include <random>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tarko::FileIO::CJsonSpan;
using Tarko::FileIO::FindLongJsonArrays;
using Tarko::FileIO::JsonValueEnd;

// Where the parser finds every array, and where every value starts and ends (offsets in the text).
struct CParsed
{
    std::vector<CJsonSpan> m_Arrays;
    std::vector<CJsonSpan> m_Values;
};

// The recursive parser takes a bracket or a brace before it reports it: its stream's position
// then says where each array or object starts or ends. Strings and numbers are reported from a
// copy of the stream: their places come from the text's maker, in the order the parser meets them.
class CRecorder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, CRecorder>
{
public:
    CRecorder(const rapidjson::StringStream& stream, std::vector<CJsonSpan> scalars)
        : m_Stream(stream), m_Scalars(std::move(scalars))
    {
    }
    CParsed m_Parsed;

    bool StartArray() { return Open(); }
    bool EndArray(rapidjson::SizeType)
    {
        m_Parsed.m_Arrays.push_back(Close());
        return true;
    }
    bool StartObject() { return Open(); }
    bool EndObject(rapidjson::SizeType)
    {
        Close();
        return true;
    }
    bool Key(const char*, rapidjson::SizeType, bool)
    {
        ++m_NextScalar;
        return true;
    }
    bool String(const char*, rapidjson::SizeType, bool) { return Scalar(); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return Scalar(); }
    bool Default() { return true; }

private:
    bool Scalar()
    {
        m_Parsed.m_Values.push_back(m_Scalars.at(m_NextScalar++));
        return true;
    }
    bool Open()
    {
        m_Open.push_back(m_Stream.Tell() - 1);
        return true;
    }
    CJsonSpan Close()
    {
        const CJsonSpan span{m_Open.back(), m_Stream.Tell()};
        m_Open.pop_back();
        m_Parsed.m_Values.push_back(span);
        return span;
    }
    const rapidjson::StringStream& m_Stream;
    std::vector<CJsonSpan> m_Scalars;
    std::size_t m_NextScalar = 0;
    std::vector<std::size_t> m_Open;
};

// A random document of nested arrays and objects whose strings hold brackets, braces, quotes and
// backslashes, so that every kind of byte falls on every place of the scanner's 64-byte blocks.
class CDocumentMaker
{
public:
    explicit CDocumentMaker(std::uint32_t seed) : m_Random(seed) {}

    // An array of thirty random values.
    std::string Make()
    {
        std::string text = "[";
        for (int i = 0; i < 30; ++i) {
            text += i == 0 ? "" : ",";
            Value(text, 1);
        }
        return text + "]";
    }

    // Where each string (member names included) and number lies, in order, for the recorder.
    std::vector<CJsonSpan> m_Scalars;

private:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_Random); }

    void String(std::string& text)
    {
        const std::size_t start = text.size();
        text += '"';
        static const std::string kPieces[] = {"a", "[", "]", "{", "}", "\\\"", "\\\\", "\\\\\\\"", ",", " ", "\\n"};
        for (int i = Pick(30); i > 0; --i)
            text += kPieces[Pick(static_cast<int>(std::size(kPieces)))];
        text += '"';
        m_Scalars.push_back(CJsonSpan{start, text.size()});
    }

    void Value(std::string& text, int depth)
    {
        const int kind = depth > 4 ? 2 + Pick(2) : Pick(4);
        if (kind == 0 || kind == 1) {
            const bool array = kind == 0;
            text += array ? '[' : '{';
            for (int i = Pick(6); i > 0; --i) {
                if (Pick(3) == 0)
                    text += ' ';
                if (!array) {
                    String(text);
                    text += ':';
                }
                Value(text, depth + 1);
                text += i > 1 ? "," : "";
            }
            text += array ? ']' : '}';
        } else if (kind == 2) {
            String(text);
        } else {
            const std::size_t start = text.size();
            text += std::to_string(Pick(100000)) + (Pick(2) == 0 ? ".5e-3" : "");
            m_Scalars.push_back(CJsonSpan{start, text.size()});
        }
    }

    std::mt19937 m_Random;
};

TEST(JsonSpansTest, ArraysAndValueEndsAreWhereTheParserFindsThem)
{
    std::size_t bytes = 0;
    std::size_t arrays = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        CDocumentMaker maker(seed);
        const std::string text = maker.Make();
        bytes += text.size();
        rapidjson::StringStream stream(text.c_str());
        CRecorder recorder(stream, maker.m_Scalars);
        rapidjson::Reader reader;
        ASSERT_FALSE(reader.Parse<rapidjson::kParseNumbersAsStringsFlag>(stream, recorder).IsError()) << text;
        const CParsed& parsed = recorder.m_Parsed;
        arrays += parsed.m_Arrays.size();

        for (const std::size_t least : {std::size_t{0}, std::size_t{40}, std::size_t{200}}) {
            std::vector<CJsonSpan> expected;
            for (const CJsonSpan& array : parsed.m_Arrays)
                if (array.m_End - array.m_Begin >= least)
                    expected.push_back(array);
            std::ranges::sort(expected, {}, &CJsonSpan::m_Begin);
            const std::vector<CJsonSpan> found = FindLongJsonArrays(text, least);
            ASSERT_EQ(found.size(), expected.size()) << least;
            for (std::size_t i = 0; i < found.size(); ++i) {
                EXPECT_EQ(found[i].m_Begin, expected[i].m_Begin) << least;
                EXPECT_EQ(found[i].m_End, expected[i].m_End) << least;
            }
        }
        // Every value's end, scanned or found by passing over the known long arrays inside it.
        const std::vector<CJsonSpan> known = FindLongJsonArrays(text, 60);
        for (const CJsonSpan& value : parsed.m_Values) {
            EXPECT_EQ(JsonValueEnd(text, value.m_Begin), value.m_End) << text.substr(value.m_Begin, 80);
            EXPECT_EQ(JsonValueEnd(text, value.m_Begin, known), value.m_End) << text.substr(value.m_Begin, 80);
        }
    }
    // Enough text that every kind of byte falls on every place of a block many times over.
    EXPECT_GT(bytes, 100'000u);
    EXPECT_GT(arrays, 1'000u);
}

TEST(JsonSpansTest, UnendedTextsEndWhereTheTextEnds)
{
    // An array that never closes is no span; a value cut short ends with the text.
    EXPECT_TRUE(FindLongJsonArrays("{\"a\": [1, [2, 3]", 0).size() == 1u);
    EXPECT_EQ(JsonValueEnd("[1, [2, 3]", 0), 10u);
    EXPECT_EQ(JsonValueEnd("\"abc\\\"", 0), 6u);
    EXPECT_EQ(JsonValueEnd("123", 0), 3u);
    EXPECT_EQ(JsonValueEnd("123", 5), 3u);
    // A closing bracket in a string is no end.
    EXPECT_EQ(JsonValueEnd("[\"]\", 1] ", 0), 8u);
}

} // namespace
