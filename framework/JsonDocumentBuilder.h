// The keyed file's JSON parsing: a span of its text as rapidjson's stream, numbers converted exactly,
// and a document built within a budget of memory, long arrays standing in it as placeholders.
// Private to the keyed file (DataFileKeyed.cpp and the files of its parts).
#pragma once

#include "framework/JsonSpans.h"

#include <rapidjson/document.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace Tarko::FileIO {

// The memory a parsed document may take, in bytes of its values, keys and long strings: a few times
// the text, as the program's own files need (pretty ones under one times, compact ones near two),
// plus a fixed allowance so that small texts are never refused. Without it a text of nothing but
// one-digit array elements would cost sixteen bytes of value per two bytes of text, and as much
// again in the parser's stack.
inline constexpr std::size_t kJsonBytesPerTextByte = 3;
inline constexpr std::size_t kJsonFixedAllowance = std::size_t{4} << 20;
// A value's size in the document; strings longer than it holds inside itself take their length
// and a terminator besides.
inline constexpr std::size_t kJsonValueBytes = sizeof(rapidjson::Value);
inline constexpr std::size_t kJsonInlineChars = 13;

// Iterative parsing: no input nests deep enough to exhaust the stack. Numbers reach the handlers
// as their text and are converted there (PassNumber), not by the parser's own full-precision
// conversion, which reads outside its power table on long mantissas with large exponents.
inline constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;

// The power of ten of a number's leading significant digit, saturated far outside a double's range.
long long DecimalOrder(const char* text, const char* end);

// A number's text passed on to a handler (a document or a writer) as an int64, uint64 or double
// made by the standard library: the exact, correctly rounded conversion that keeps doubles bit for
// bit. False for a text that is no number.
// integral: the text has no point and no exponent.
// kept: where the same text stands in a text that outlives the handler's values, or nothing. A
// number too small for a double but not zero (1e-400) would read as 0, a value its field never
// held: with kept it is passed on as a string of no copy that points there, which the keyed reader
// tells from a text by where it points (a text the document refers to in place follows its opening
// quote; a number never does) and refuses as a number.
template <class Target>
bool PassNumber(Target& target, const char* text, rapidjson::SizeType length, bool integral, const char* kept = nullptr)
{
    const char* end = text + length;
    if (integral) {
        std::int64_t signedValue = 0;
        if (auto [ptr, ec] = std::from_chars(text, end, signedValue); ec == std::errc() && ptr == end)
            return target.Int64(signedValue);
        std::uint64_t unsignedValue = 0;
        if (auto [ptr, ec] = std::from_chars(text, end, unsignedValue); ec == std::errc() && ptr == end)
            return target.Uint64(unsignedValue);
    }
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(text, end, value);
    if (ec == std::errc::result_out_of_range) {
        // Beyond the range of a double: infinity when the number's decimal order is positive,
        // else zero, each with the number's sign (the parser has checked the syntax). A zero
        // written with any exponent is in range: out of range below is never zero.
        const bool overflow = DecimalOrder(text, end) > 0;
        if (!overflow && kept != nullptr)
            return target.String(kept, length, false);
        const double magnitude = overflow ? std::numeric_limits<double>::infinity() : 0.0;
        return target.Double(text[0] == '-' ? -magnitude : magnitude);
    }
    if (ec != std::errc() || ptr != end)
        return false;
    return target.Double(value);
}
template <class Target>
bool PassNumber(Target& target, const char* text, rapidjson::SizeType length, const char* kept = nullptr)
{
    const char* end = text + length;
    return PassNumber(target, text, length,
                      std::find_if(text, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == end, kept);
}

// rapidjson's input stream over text[from, to) of the whole text, offsets counted from the text's
// start. Seek moves it: a skipped array is passed over by moving the stream to its ']'.
class CSpanStream
{
public:
    using Ch = char;
    CSpanStream(std::string_view text, std::size_t from, std::size_t to)
        : m_Start(text.data()), m_At(text.data() + from), m_End(text.data() + to)
    {
    }
    Ch Peek() const { return m_At == m_End ? '\0' : *m_At; }
    Ch Take() { return m_At == m_End ? '\0' : *m_At++; }
    std::size_t Tell() const { return static_cast<std::size_t>(m_At - m_Start); }
    // Where the stream stands in the text.
    const char* At() const { return m_At; }
    void Seek(std::size_t to) { m_At = m_Start + to; }
    // Reading only.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

private:
    const char* m_Start;
    const char* m_At;
    const char* m_End;
};

// Builds a document from the parser's events within a budget of memory. An array that starts at
// one of the long arrays is skipped whole and stands in the document as a placeholder: an empty
// string whose characters are the long array's entry, which no text can give. The (iterative)
// parser calls StartArray with its stream at the '[' and then takes one byte, whatever it is; it
// then finds the ']' next.
class CDocumentBuilder
{
public:
    CDocumentBuilder(rapidjson::Document& document, CSpanStream& stream, std::span<const CJsonSpan> longArrays,
                     std::size_t budget)
        : m_Document(document), m_Stream(stream), m_LongArrays(longArrays), m_Given(budget), m_Budget(budget)
    {
    }

    bool OverBudget() const { return m_OverBudget; }

    bool Null() { return Spend() && m_Document.Null(); }
    bool Bool(bool b) { return Spend() && m_Document.Bool(b); }
    bool Int(int i) { return Spend() && m_Document.Int(i); }
    bool Uint(unsigned u) { return Spend() && m_Document.Uint(u); }
    bool Int64(std::int64_t i) { return Spend() && m_Document.Int64(i); }
    bool Uint64(std::uint64_t u) { return Spend() && m_Document.Uint64(u); }
    bool Double(double d) { return Spend() && m_Document.Double(d); }
    // The parser hands over a copy of the number's text, taken just before it from the stream: the
    // number stands in the text right before where the stream is now.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        return Spend() && PassNumber(m_Document, text, length, m_Stream.At() - length);
    }
    // The plain parse hands over the number's text where it stands.
    bool Number(const char* text, rapidjson::SizeType length, bool integral)
    {
        return Spend() && PassNumber(m_Document, text, length, integral, text);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy)
    {
        return Spend(length) && m_Document.String(text, length, copy);
    }
    bool StartObject() { return Spend() && m_Document.StartObject(); }
    bool Key(const char* text, rapidjson::SizeType length, bool copy)
    {
        return Spend(length) && m_Document.Key(text, length, copy);
    }
    bool EndObject(rapidjson::SizeType members) { return m_Document.EndObject(members); }
    bool StartArray()
    {
        const std::size_t at = m_Stream.Tell();
        const auto found = std::ranges::lower_bound(m_LongArrays, at, {}, &CJsonSpan::m_Begin);
        if (found != m_LongArrays.end() && found->m_Begin == at) {
            m_Stream.Seek(found->m_End - 2);
            m_Skipped = &*found;
            return true;
        }
        return StartPlainArray();
    }
    bool EndArray(rapidjson::SizeType elements)
    {
        if (m_Skipped == nullptr)
            return m_Document.EndArray(elements);
        return Placeholder(*std::exchange(m_Skipped, nullptr));
    }

    // For a parse that finds the long arrays itself: an array that is not one, and the placeholder
    // of one that is.
    bool StartPlainArray() { return Spend() && m_Document.StartArray(); }
    bool Placeholder(const CJsonSpan& span)
    {
        return Spend() && m_Document.String(reinterpret_cast<const char*>(&span), 0, false);
    }
    // What the values built so far took of the budget.
    std::size_t Spent() const { return m_Given - m_Budget; }

private:
    // Charges one value (and its text when stored apart) against the budget; false stops the parse.
    bool Spend(std::size_t textLength = 0)
    {
        const std::size_t bytes = kJsonValueBytes + (textLength > kJsonInlineChars ? textLength + 1 : 0);
        if (bytes > m_Budget) {
            m_OverBudget = true;
            return false;
        }
        m_Budget -= bytes;
        return true;
    }

    rapidjson::Document& m_Document;
    CSpanStream& m_Stream;
    std::span<const CJsonSpan> m_LongArrays;
    std::size_t m_Given;
    std::size_t m_Budget;
    bool m_OverBudget = false;
    const CJsonSpan* m_Skipped = nullptr;
};

// Whitespace as JSON has it.
inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

inline std::size_t SkipBlanks(std::string_view text, std::size_t at, std::size_t end)
{
    while (at < end && IsBlank(text[at]))
        ++at;
    return at;
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text of a fault the parser found at an offset.
std::string ParseFaultText(rapidjson::ParseErrorCode code, std::size_t offset);

// Where a text's JSON starts: a UTF-8 byte-order mark is passed over byte by byte, as a stream that
// does not decode reads it; every offset a fault is reported at counts the bytes of the file.
std::size_t TextStart(std::string_view text);

// The first fault a parse of text[from, to) finds, offsets counted from the text's start; empty
// when it is JSON.
std::string ParseFault(std::string_view text, std::size_t from, std::size_t to);

// The first fault a parse of the whole text finds; empty when it is JSON.
std::string WholeTextFault(std::string_view text);

// Parses text[from, to) into the document; the fault's text ("" when none), offsets counted from
// the text's start. With `end`, the parse is of the value at `from` alone and stops after it: end
// becomes the offset past it, and spent what its values took of the budget.
std::string BuildDocument(rapidjson::Document& document, std::string_view text, std::size_t from, std::size_t to,
                          std::span<const CJsonSpan> longArrays, std::size_t budget, std::size_t* end = nullptr,
                          std::size_t* spent = nullptr);

} // namespace Tarko::FileIO
