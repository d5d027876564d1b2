// The keyed encoding of a data file: a JSON document written through a pretty writer, read by name.
#include "framework/DataFileKeyed.h"

#include "framework/JsonNames.h"
#include "framework/NumberText.h"

#include "support/Processors.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

#include <sys/mman.h>

namespace Tarko::FileIO {

namespace {

// The file header's object and members.
constexpr JsonNameID kFileHeaderID = 100001;
constexpr JsonNameID kProgramNameID = 100002;
constexpr JsonNameID kProgramVersionID = 100003;
constexpr JsonNameID kVersionFileID = 100004;
constexpr JsonNameID kBinaryID = 100005;

// A member name made in place, without a string on the heap: every field read or written asks
// for one, and a long pile's file holds tens of millions of fields.
class CMadeName
{
public:
    // The name of the n-th unnamed value of an object: "Value", "Value1", "Value2", ...
    static CMadeName Unnamed(int index)
    {
        CMadeName name;
        constexpr std::string_view kValue = "Value";
        std::ranges::copy(kValue, name.m_Text.begin());
        name.m_Size = kValue.size();
        if (index != 0)
            name.Append(index);
        return name;
    }

    // The decimal text of an id, the name of an id without a readable one.
    static CMadeName Decimal(JsonNameID id)
    {
        CMadeName name;
        name.Append(id);
        return name;
    }

    std::string_view View() const { return {m_Text.data(), m_Size}; }

private:
    void Append(int number)
    {
        char* end = m_Text.data() + m_Text.size();
        m_Size = static_cast<std::size_t>(std::to_chars(m_Text.data() + m_Size, end, number).ptr - m_Text.data());
    }

    // "Value" and the eleven characters of the longest int.
    std::array<char, 24> m_Text{};
    std::size_t m_Size = 0;
};

// The member of the object named `name`, looked for first at `next`, then from the start; `next`
// becomes the place after it. Records are read in the order they were written: the member looked
// for is nearly always the one after the last found. (A name an object holds twice, which the
// program never writes, is found where the reads in order come to it.)
const rapidjson::Value* FindMember(const rapidjson::Value& object, std::string_view name, rapidjson::SizeType& next)
{
    const auto named = [name](const rapidjson::Value::Member& member) {
        return std::string_view(member.name.GetString(), member.name.GetStringLength()) == name;
    };
    const rapidjson::SizeType count = object.MemberCount();
    const auto members = object.MemberBegin();
    if (next < count && named(members[next]))
        return &members[next++].value;
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        if (named(members[i])) {
            next = i + 1;
            return &members[i].value;
        }
    }
    return nullptr;
}

// A flag from a keyed value; no value for a kind or word that says neither.
std::optional<bool> JsonFlag(const rapidjson::Value& value)
{
    if (value.IsBool())
        return value.GetBool();
    if (value.IsNumber())
        return value.GetDouble() != 0.0;
    if (value.IsString()) {
        const std::string_view word(value.GetString(), value.GetStringLength());
        if (word == "YES" || word == "Y")
            return true;
        if (word == "NO" || word == "N")
            return false;
    }
    return std::nullopt;
}

// A negative zero keeps its sign only as a floating-point literal ("-0" reads as the integer 0).
constexpr std::string_view kNegativeZero = "-0.0";

// Shortest text that reads back as the same float through a double (the keyed reader's path).
std::string JsonFloatText(float value)
{
    if (value == 0.0f && std::signbit(value))
        return std::string(kNegativeZero);
    return FormatFloat(value);
}

// The power of ten of a number's leading significant digit, saturated far outside a double's range.
long long DecimalOrder(const char* text, const char* end)
{
    const char* exponentMark = std::find_if(text, end, [](char c) { return c == 'e' || c == 'E'; });
    long long exponent = 0;
    if (exponentMark != end) {
        const char* digits = exponentMark + 1;
        const bool negative = digits != end && *digits == '-';
        if (digits != end && (*digits == '-' || *digits == '+'))
            ++digits;
        if (std::from_chars(digits, end, exponent).ec != std::errc())
            exponent = 1'000'000'000LL; // more digits than a long long holds: far out either way
        if (negative)
            exponent = -exponent;
    }
    const char* point = std::find(text, exponentMark, '.');
    const char* first = std::find_if(text, exponentMark, [](char c) { return c >= '1' && c <= '9'; });
    if (first == exponentMark)
        return -1; // all zeros: underflow is the only way out of range
    const long long position = first < point ? (point - first) - 1 : -(first - point);
    return position + exponent;
}

// The UTF-8 byte-order mark a text may start with.
constexpr std::array<unsigned char, 3> kByteOrderMark = {0xEF, 0xBB, 0xBF};

// The memory a parsed document may take, in bytes of its values, keys and long strings: a few times
// the text, as the program's own files need (pretty ones under one times, compact ones near two),
// plus a fixed allowance so that small texts are never refused. Without it a text of nothing but
// one-digit array elements would cost sixteen bytes of value per two bytes of text, and as much
// again in the parser's stack.
constexpr std::size_t kJsonBytesPerTextByte = 3;
constexpr std::size_t kJsonFixedAllowance = std::size_t{4} << 20;
// A value's size in the document; strings longer than it holds inside itself take their length
// and a terminator besides.
constexpr std::size_t kJsonValueBytes = sizeof(rapidjson::Value);
constexpr std::size_t kJsonInlineChars = 13;

// Iterative parsing: no input nests deep enough to exhaust the stack. Numbers reach the handlers
// as their text and are converted there (PassNumber), not by the parser's own full-precision
// conversion, which reads outside its power table on long mantissas with large exponents.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;

// A number's text passed on to a handler (a document or a writer) as an int64, uint64 or double
// made by the standard library: the exact, correctly rounded conversion that keeps doubles bit for
// bit. False for a text that is no number.
// integral: the text has no point and no exponent.
template <class Target>
bool PassNumber(Target& target, const char* text, rapidjson::SizeType length, bool integral)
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
        // else zero, each with the number's sign (the parser has checked the syntax).
        const double magnitude = DecimalOrder(text, end) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        return target.Double(text[0] == '-' ? -magnitude : magnitude);
    }
    if (ec != std::errc() || ptr != end)
        return false;
    return target.Double(value);
}
template <class Target>
bool PassNumber(Target& target, const char* text, rapidjson::SizeType length)
{
    const char* end = text + length;
    return PassNumber(target, text, length,
                      std::find_if(text, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == end);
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
    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        return Spend() && PassNumber(m_Document, text, length);
    }
    bool Number(const char* text, rapidjson::SizeType length, bool integral)
    {
        return Spend() && PassNumber(m_Document, text, length, integral);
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
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t SkipBlanks(std::string_view text, std::size_t at, std::size_t end)
{
    while (at < end && IsBlank(text[at]))
        ++at;
    return at;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The document of the value at text[from] built in one pass of its own, without the parser's
// stream and stack: a stored file's elements are read several times faster so. It takes what the
// program's files hold: objects, arrays, strings without escapes or control characters, numbers
// of a hundred characters at most, with at most two exponent digits, the three words,
// blanks wherever JSON allows them. At anything else (an escape, nesting deeper than it keeps
// track of, any fault, the budget spent) it stops and gives none: the document is then to be
// cleared and the value parsed by the parser, whose answer (a fault and its offset, too) is the
// one the file gets. Otherwise the offset just past the value, which ends before `to`.
class CPlainParser
{
public:
    CPlainParser(CDocumentBuilder& out, std::string_view text, std::size_t to,
                 std::span<const CJsonSpan> longArrays)
        : m_Out(out), m_Start(text.data()), m_End(text.data() + to), m_LongArrays(longArrays)
    {
    }

    std::optional<std::size_t> Value(std::size_t from)
    {
        m_At = m_Start + from;
        m_NextLong = std::ranges::lower_bound(m_LongArrays, from, {}, &CJsonSpan::m_Begin);
        if (!Values())
            return std::nullopt;
        return static_cast<std::size_t>(m_At - m_Start);
    }

private:
    static constexpr std::size_t kMostDepth = 64;
    // The parser refuses a number past a double's range by its exponent or by hundreds of digits
    // before the point; numbers within these bounds never are.
    static constexpr std::ptrdiff_t kMostExponentDigits = 2;
    static constexpr std::ptrdiff_t kMostNumberChars = 100;

    struct CLevel
    {
        bool m_Object = false;
        rapidjson::SizeType m_Count = 0;
    };

    char Peek() const { return m_At == m_End ? '\0' : *m_At; }
    void Blanks()
    {
        while (m_At != m_End && IsBlank(*m_At))
            ++m_At;
    }
    // Digits from here on; false when there are none.
    bool Digits()
    {
        const char* first = m_At;
        while (m_At != m_End && IsDigit(*m_At))
            ++m_At;
        return m_At != first;
    }

    bool String(bool key)
    {
        const char* first = ++m_At;
        for (; m_At != m_End; ++m_At) {
            const auto c = static_cast<unsigned char>(*m_At);
            if (c == '"')
                break;
            if (c == '\\' || c < 0x20)
                return false;
        }
        if (m_At == m_End)
            return false;
        // The document refers to the text, which the file keeps, rather than copying it.
        const auto length = static_cast<rapidjson::SizeType>(m_At - first);
        ++m_At;
        return key ? m_Out.Key(first, length, false) : m_Out.String(first, length, false);
    }

    // A member's name and the colon after it, with the blanks around them.
    bool Name()
    {
        if (Peek() != '"' || !String(true))
            return false;
        Blanks();
        if (Peek() != ':')
            return false;
        ++m_At;
        Blanks();
        return true;
    }

    bool Number()
    {
        const char* first = m_At;
        if (*m_At == '-')
            ++m_At;
        if (Peek() == '0')
            ++m_At;
        else if (!Digits())
            return false;
        bool integral = true;
        if (Peek() == '.') {
            ++m_At;
            integral = false;
            if (!Digits())
                return false;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            integral = false;
            ++m_At;
            if (Peek() == '+' || Peek() == '-')
                ++m_At;
            const char* digits = m_At;
            if (!Digits() || m_At - digits > kMostExponentDigits)
                return false;
        }
        if (m_At - first > kMostNumberChars)
            return false;
        return m_Out.Number(first, static_cast<rapidjson::SizeType>(m_At - first), integral);
    }

    bool Word(std::string_view word)
    {
        if (static_cast<std::size_t>(m_End - m_At) < word.size() || std::string_view(m_At, word.size()) != word)
            return false;
        m_At += word.size();
        return word[0] == 'n' ? m_Out.Null() : m_Out.Bool(word[0] == 't');
    }

    // An object's '{' or an array's '[' at m_At, started in the document: EMPTY when it ends at
    // once (ended there too), OPENED when a member or an element follows.
    enum class EOpened { FAILED, EMPTY, OPENED };
    EOpened Open(bool object)
    {
        ++m_At;
        if (!(object ? m_Out.StartObject() : m_Out.StartPlainArray()))
            return EOpened::FAILED;
        Blanks();
        if (Peek() != (object ? '}' : ']'))
            return EOpened::OPENED;
        ++m_At;
        return (object ? m_Out.EndObject(0) : m_Out.EndArray(0)) ? EOpened::EMPTY : EOpened::FAILED;
    }

    // An array's '[' at m_At: a long array is passed over whole; false for any other.
    bool LongArray()
    {
        const auto at = static_cast<std::size_t>(m_At - m_Start);
        while (m_NextLong != m_LongArrays.end() && m_NextLong->m_Begin < at)
            ++m_NextLong;
        if (m_NextLong == m_LongArrays.end() || m_NextLong->m_Begin != at ||
            m_NextLong->m_End > static_cast<std::size_t>(m_End - m_Start))
            return false;
        m_At = m_Start + m_NextLong->m_End;
        return true;
    }

    // A value and all inside it, each level kept on a stack of its own.
    bool Values()
    {
        std::array<CLevel, kMostDepth> levels;
        std::size_t depth = 0;
        for (;;) {
            // A value starts here.
            switch (Peek()) {
            case '{':
            case '[': {
                const bool object = Peek() == '{';
                if (!object && LongArray()) {
                    if (!m_Out.Placeholder(*m_NextLong))
                        return false;
                    break;
                }
                const EOpened opened = Open(object);
                if (opened == EOpened::FAILED)
                    return false;
                if (opened == EOpened::EMPTY)
                    break;
                if (depth == levels.size())
                    return false;
                levels[depth++] = CLevel{object, 0};
                if (object && !Name())
                    return false;
                continue;
            }
            case '"':
                if (!String(false))
                    return false;
                break;
            case 't':
                if (!Word("true"))
                    return false;
                break;
            case 'f':
                if (!Word("false"))
                    return false;
                break;
            case 'n':
                if (!Word("null"))
                    return false;
                break;
            default:
                if ((Peek() != '-' && !IsDigit(Peek())) || !Number())
                    return false;
                break;
            }
            // The value ended: close the arrays and objects it ends, up to the next value.
            for (;;) {
                if (depth == 0)
                    return true;
                CLevel& level = levels[depth - 1];
                ++level.m_Count;
                Blanks();
                const char next = Peek();
                if (next == ',') {
                    ++m_At;
                    Blanks();
                    if (level.m_Object && !Name())
                        return false;
                    break;
                }
                if (next != (level.m_Object ? '}' : ']'))
                    return false;
                ++m_At;
                if (!(level.m_Object ? m_Out.EndObject(level.m_Count) : m_Out.EndArray(level.m_Count)))
                    return false;
                --depth;
            }
        }
    }

    CDocumentBuilder& m_Out;
    const char* m_Start;
    const char* m_End;
    const char* m_At = nullptr;
    std::span<const CJsonSpan> m_LongArrays;
    std::span<const CJsonSpan>::iterator m_NextLong;
};

// The text of a fault the parser found at an offset.
std::string ParseFaultText(rapidjson::ParseErrorCode code, std::size_t offset)
{
    return std::string("read error (json): ") + rapidjson::GetParseError_En(code) + " at offset " +
           std::to_string(offset);
}

// Where a text's JSON starts: a UTF-8 byte-order mark is passed over byte by byte, as a stream that
// does not decode reads it; every offset a fault is reported at counts the bytes of the file.
std::size_t TextStart(std::string_view text)
{
    std::size_t from = 0;
    for (const unsigned char mark : kByteOrderMark) {
        if (from < text.size() && static_cast<unsigned char>(text[from]) == mark)
            ++from;
    }
    return from;
}

// The first fault a parse of text[from, to) finds, offsets counted from the text's start; empty
// when it is JSON.
std::string ParseFault(std::string_view text, std::size_t from, std::size_t to)
{
    CSpanStream stream(text, from, to);
    rapidjson::BaseReaderHandler<> ignore;
    rapidjson::Reader reader;
    if (reader.Parse<kParseFlags>(stream, ignore).IsError())
        return ParseFaultText(reader.GetParseErrorCode(), reader.GetErrorOffset());
    return {};
}

// The first fault a parse of the whole text finds; empty when it is JSON.
std::string WholeTextFault(std::string_view text) { return ParseFault(text, TextStart(text), text.size()); }

// Parses text[from, to) into the document; the fault's text ("" when none), offsets counted from
// the text's start. With `end`, the parse is of the value at `from` alone and stops after it: end
// becomes the offset past it, and spent what its values took of the budget.
std::string BuildDocument(rapidjson::Document& document, std::string_view text, std::size_t from, std::size_t to,
                          std::span<const CJsonSpan> longArrays, std::size_t budget, std::size_t* end = nullptr,
                          std::size_t* spent = nullptr)
{
    CSpanStream stream(text, from, to);
    rapidjson::Reader reader;
    bool overBudget = false;
    auto generate = [&](rapidjson::Document& target) {
        CDocumentBuilder builder(target, stream, longArrays, budget);
        const bool parsed = end == nullptr
                                ? !reader.Parse<kParseFlags>(stream, builder).IsError()
                                : !reader.Parse<kParseFlags | rapidjson::kParseStopWhenDoneFlag>(stream, builder).IsError();
        overBudget = builder.OverBudget();
        if (spent != nullptr)
            *spent = builder.Spent();
        return parsed;
    };
    document.Populate(generate);
    if (overBudget)
        return "read error (json): too many values for a file of its size, at offset " +
               std::to_string(reader.GetErrorOffset());
    if (reader.HasParseError())
        return ParseFaultText(reader.GetParseErrorCode(), reader.GetErrorOffset());
    if (end != nullptr)
        *end = stream.Tell();
    return {};
}

// The parser's events passed on to a writer, numbers converted as a document converts them.
template <class Writer>
class CWriterEvents
{
public:
    explicit CWriterEvents(Writer& writer) : m_Writer(writer) {}
    bool Null() { return m_Writer.Null(); }
    bool Bool(bool b) { return m_Writer.Bool(b); }
    bool Int(int i) { return m_Writer.Int(i); }
    bool Uint(unsigned u) { return m_Writer.Uint(u); }
    bool Int64(std::int64_t i) { return m_Writer.Int64(i); }
    bool Uint64(std::uint64_t u) { return m_Writer.Uint64(u); }
    bool Double(double d) { return m_Writer.Double(d); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) { return PassNumber(m_Writer, text, length); }
    bool String(const char* text, rapidjson::SizeType length, bool copy) { return m_Writer.String(text, length, copy); }
    bool StartObject() { return m_Writer.StartObject(); }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return m_Writer.Key(text, length, copy); }
    bool EndObject(rapidjson::SizeType members) { return m_Writer.EndObject(members); }
    bool StartArray() { return m_Writer.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) { return m_Writer.EndArray(elements); }

private:
    Writer& m_Writer;
};

} // namespace

CDataFileKeyed::CDataFileKeyed() { StartRoot(); }

CDataFileKeyed::CDataFileKeyed(CDataFileSink& sink) : m_Sink(&sink) { StartRoot(); }

void CDataFileKeyed::StartRoot()
{
    m_Binary = false;
    m_File = CFile::Null();
    m_Writer.StartObject();
    m_WriteStack.push_back(WriteFrame{false, 0});
    // Reads of a file being written find nothing (its document is empty).
    m_ReadStack.push_back(ReadFrame(&m_Document));
}

// ---- reading ----

// The walk of one long array: its elements parsed in turn, each into a document whose memory the
// elements after it reuse. The elements are parsed in the order of the text, as a parse of the whole
// text would: a fault is found where that parse finds it, with its text.
//
// Where the first element's text is kParseAheadBytes or more, the elements after it are parsed by a
// thread of the walk's own, one element ahead of the reader: reading a large file's results then
// takes about as long as building its records, not that and parsing them. Two documents take
// turns: the thread fills one while the reader reads the other. Where the process has one
// processor, or the system gives no thread, the reader parses. (Small elements are not worth it:
// the two would wait for each other longer than an element takes to parse.)
class CDataFileKeyed::CElementCursor
{
public:
    CElementCursor(const CDataFileKeyed& file, const CJsonSpan& span) : m_File(file), m_Span(span) {}
    CElementCursor(const CElementCursor&) = delete;
    CElementCursor& operator=(const CElementCursor&) = delete;
    ~CElementCursor() { StopAhead(); }

    // The next element; nullptr after the last. A fault throws (CDataFileKeyed::Fault), and throws
    // again at every call after it.
    const rapidjson::Value* Next()
    {
        if (m_Done)
            return nullptr;
        CParsed& parsed = m_Ahead ? TakeAhead() : m_Parsed[0];
        if (!m_Ahead) {
            const std::size_t begin = m_At;
            Parse(parsed);
            // Elements as large as the first are worth a thread ahead of the reader.
            if (m_Taken == 0 && !m_AheadTried && parsed.m_Outcome == OUTCOME::ELEMENT) {
                m_AheadTried = true;
                if (m_At - begin >= kParseAheadBytes)
                    StartAhead();
            }
        }
        switch (parsed.m_Outcome) {
        case OUTCOME::ELEMENT: break;
        case OUTCOME::END:
            m_Done = true;
            m_File.m_Checked[static_cast<std::size_t>(&m_Span - m_File.m_LongArrays.data())] = true;
            return nullptr;
        case OUTCOME::FAULT: m_File.Fault(parsed.m_Fault); break;
        case OUTCOME::ERROR: std::rethrow_exception(parsed.m_Error);
        }
        ++m_Taken;
        m_Current = &*parsed.m_Element;
        return m_Current;
    }

    // The number of elements, from the text's brackets and quotes: the walk finds them so in an
    // intact text. Counting stops at the first that is not where it should be; the walk, or the
    // check of the whole file, finds the fault there.
    std::size_t Count()
    {
        if (!m_Count) {
            const std::string_view text = m_File.m_Text.View();
            const std::size_t close = m_Span.m_End - 1;
            std::size_t count = 0;
            std::optional<std::size_t> begin = ElementStart(m_Span.m_Begin + 1, nullptr);
            while (begin) {
                ++count;
                // Where no value starts (a comma first, a stray colon), none ends either.
                const std::size_t end = JsonValueEnd(text.substr(0, close), *begin, m_File.m_LongArrays);
                if (end <= *begin)
                    break;
                begin = ElementStart(end, nullptr);
            }
            m_Count = count;
        }
        return *m_Count;
    }

    // How many elements were taken, and the last of them.
    std::size_t Taken() const { return m_Taken; }
    const rapidjson::Value* Current() const { return m_Current; }

private:
    enum class OUTCOME { ELEMENT, END, FAULT, ERROR };

    // One element parsed, or how the array's parse ended there.
    struct CParsed
    {
        OUTCOME m_Outcome = OUTCOME::END;
        std::string m_Fault;        // a FAULT's text
        std::exception_ptr m_Error; // what an ERROR threw (memory that could not be had)
        std::unique_ptr<char[]> m_Buffer;
        std::size_t m_BufferBytes = 0;
        std::optional<rapidjson::MemoryPoolAllocator<>> m_Pool{std::in_place};
        std::optional<rapidjson::Document> m_Element{std::in_place, &*m_Pool};
    };

    // Where the element after offset `at` (just past the '[', or past the element before) starts;
    // none at the array's end. Elements are separated by commas, and a comma is followed by an
    // element: where the text is otherwise, none, with the fault's text in `fault` (when given).
    std::optional<std::size_t> ElementStart(std::size_t at, std::string* fault) const
    {
        const std::string_view text = m_File.m_Text.View();
        const std::size_t close = m_Span.m_End - 1; // the array's ']'
        const bool first = at == m_Span.m_Begin + 1;
        at = SkipBlanks(text, at, close);
        if (!first && at != close) {
            if (text[at] != ',') {
                if (fault != nullptr)
                    *fault = ParseFaultText(rapidjson::kParseErrorArrayMissCommaOrSquareBracket, at);
                return std::nullopt;
            }
            at = SkipBlanks(text, at + 1, close);
            if (at == close) {
                if (fault != nullptr)
                    *fault = ParseFaultText(rapidjson::kParseErrorValueInvalid, at);
                return std::nullopt;
            }
        }
        if (at >= close)
            return std::nullopt;
        return at;
    }

    // The element after the last one parsed, into `parsed`, which tells how it went. Touches nothing
    // of the file but its text and its long arrays, which never change: the thread ahead runs it.
    void Parse(CParsed& parsed)
    {
        parsed.m_Fault.clear();
        parsed.m_Error = nullptr;
        try {
            const std::optional<std::size_t> begin = ElementStart(m_At, &parsed.m_Fault);
            if (!begin) {
                parsed.m_Outcome = parsed.m_Fault.empty() ? OUTCOME::END : OUTCOME::FAULT;
                return;
            }
            const std::string_view text = m_File.m_Text.View();
            const std::size_t close = m_Span.m_End - 1;
            std::optional<std::size_t> end = BuildPlain(parsed, text, *begin, close);
            if (!end) {
                // Not of the plain kind, or faulty: the parser reads it.
                std::size_t parsedEnd = 0;
                std::size_t spent = 0;
                Clear(parsed);
                std::string fault = BuildDocument(*parsed.m_Element, text, *begin, close, m_File.m_LongArrays,
                                                  Budget(close - *begin), &parsedEnd, &spent);
                if (fault.empty() && spent > Budget(parsedEnd - *begin)) {
                    // Parsed again within its own budget, to find where it is spent.
                    Clear(parsed);
                    fault = BuildDocument(*parsed.m_Element, text, *begin, close, m_File.m_LongArrays,
                                          Budget(parsedEnd - *begin), &parsedEnd);
                }
                if (!fault.empty()) {
                    parsed.m_Fault = std::move(fault);
                    parsed.m_Outcome = OUTCOME::FAULT;
                    return;
                }
                end = parsedEnd;
            }
            m_At = *end;
            parsed.m_Outcome = OUTCOME::ELEMENT;
        } catch (...) {
            parsed.m_Error = std::current_exception();
            parsed.m_Outcome = OUTCOME::ERROR;
        }
    }

    // The memory an element's document may take: as a whole document's, for the element's text.
    static std::size_t Budget(std::size_t textBytes) { return kJsonBytesPerTextByte * textBytes + kJsonFixedAllowance; }

    // Empties an element's document. Its values go to one buffer that every element parsed into it
    // reuses: an element that takes more than the buffer holds takes pieces of its own, freed here,
    // and the buffer grows to hold what it took, so that the elements after it take no fresh memory.
    static void Clear(CParsed& parsed)
    {
        const std::size_t taken = parsed.m_Pool->Capacity();
        parsed.m_Element->SetNull();
        if (taken <= parsed.m_BufferBytes) {
            parsed.m_Pool->Clear();
            return;
        }
        parsed.m_Element.reset();
        parsed.m_Pool.reset();
        parsed.m_BufferBytes = taken + taken / 4;
        parsed.m_Buffer = std::make_unique_for_overwrite<char[]>(parsed.m_BufferBytes);
        parsed.m_Pool.emplace(parsed.m_Buffer.get(), parsed.m_BufferBytes);
        parsed.m_Element.emplace(&*parsed.m_Pool);
    }

    // The element at `begin` built by the plain parse, within text[.., close); the offset past it,
    // or none (the document cleared) when the parse stops or the element takes more than its budget.
    std::optional<std::size_t> BuildPlain(CParsed& parsed, std::string_view text, std::size_t begin,
                                          std::size_t close) const
    {
        Clear(parsed);
        // The builder's stream is the one it moves past a long array for the parser; this parse
        // passes over long arrays itself.
        CSpanStream unused(text, begin, begin);
        CDocumentBuilder builder(*parsed.m_Element, unused, m_File.m_LongArrays, Budget(close - begin));
        CPlainParser parser(builder, text, close, m_File.m_LongArrays);
        bool built = false;
        std::size_t end = 0;
        auto generate = [&](rapidjson::Document&) {
            const std::optional<std::size_t> value = parser.Value(begin);
            built = value.has_value();
            end = value.value_or(0);
            return built;
        };
        parsed.m_Element->Populate(generate);
        if (built && builder.Spent() <= Budget(end - begin))
            return end;
        Clear(parsed);
        return std::nullopt;
    }

    // The thread ahead parses element k into m_Parsed[k % 2] once the reader has given that
    // document back (it has taken element k - 1 and asked for the next), and stops after the
    // array's end, a fault, or when told to. The reader parsed element 0.
    void StartAhead()
    {
        if (Kelm::ProcessorsToRunOn() < 2)
            return;
        try {
            m_Ready = 1;
            m_Ahead.emplace([this] { ParseAhead(); });
        } catch (const std::system_error&) {
            // No thread to be had: the reader parses.
        }
    }

    void ParseAhead()
    {
        for (std::size_t k = 1;; ++k) {
            {
                std::unique_lock lock(m_Mutex);
                if (!m_Stop && k >= m_Returned + 2) {
                    m_AheadWaits = true;
                    m_Changed.wait(lock, [&] { return m_Stop || k < m_Returned + 2; });
                    m_AheadWaits = false;
                }
                if (m_Stop)
                    return;
            }
            CParsed& parsed = m_Parsed[k % 2];
            Parse(parsed);
            {
                const std::lock_guard lock(m_Mutex);
                m_Ready = k + 1;
                if (m_ReaderWaits)
                    m_Changed.notify_all();
            }
            if (parsed.m_Outcome != OUTCOME::ELEMENT)
                return;
        }
    }

    // The next element from the thread ahead, the one before it given back. An end or a fault
    // stays where it is: asked again, it is given again.
    CParsed& TakeAhead()
    {
        std::unique_lock lock(m_Mutex);
        if (m_Returned < m_Taken) {
            m_Returned = m_Taken;
            if (m_AheadWaits)
                m_Changed.notify_all();
        }
        if (m_Ready <= m_Taken) {
            m_ReaderWaits = true;
            m_Changed.wait(lock, [&] { return m_Ready > m_Taken; });
            m_ReaderWaits = false;
        }
        return m_Parsed[m_Taken % 2];
    }

    void StopAhead()
    {
        if (!m_Ahead)
            return;
        {
            const std::lock_guard lock(m_Mutex);
            m_Stop = true;
        }
        m_Changed.notify_all();
        m_Ahead->join();
        m_Ahead.reset();
    }

    const CDataFileKeyed& m_File;
    const CJsonSpan& m_Span;
    std::size_t m_At = m_Span.m_Begin + 1; // past the '[', or past the last element parsed
    bool m_Done = false;
    std::size_t m_Taken = 0;
    const rapidjson::Value* m_Current = nullptr;
    std::optional<std::size_t> m_Count;
    std::array<CParsed, 2> m_Parsed;
    // The thread ahead, and what it and the reader share (under m_Mutex): how many elements are
    // parsed, how many documents the reader has given back, which of the two waits, and whether the
    // thread is to stop.
    bool m_AheadTried = false;
    std::optional<std::thread> m_Ahead;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::size_t m_Ready = 0;
    std::size_t m_Returned = 0;
    bool m_AheadWaits = false;
    bool m_ReaderWaits = false;
    bool m_Stop = false;
};

CDataFileKeyed::CDataFileKeyed(std::string_view text, std::size_t longArrayBytes)
{
    // A text that may hold long arrays is kept for reading them: the caller's may not outlive the file.
    if (text.size() >= longArrayBytes) {
        m_Text = CFileText(std::string(text));
        text = m_Text.View();
    }
    Parse(text, longArrayBytes);
}

CDataFileKeyed::CDataFileKeyed(CFileText text, std::size_t longArrayBytes) : m_Text(std::move(text))
{
    Parse(m_Text.View(), longArrayBytes);
}

CDataFileKeyed::~CDataFileKeyed() = default;

// Address space only: the system gives a page its memory when the document first writes to it.
// The whole pages of a large region are advised for huge pages: a document of a large file then
// takes one page fault per 2 MiB of values rather than one per 4 kB, most of the cost of building it.
CDataFileKeyed::CRegion::CRegion(std::size_t bytes)
{
    void* start = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (start == MAP_FAILED)
        throw std::bad_alloc();
    m_Start = start;
    m_Bytes = bytes;
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    if (bytes >= 4 * kHugePage)
        ::madvise(start, bytes, MADV_HUGEPAGE);
}

CDataFileKeyed::CRegion::~CRegion()
{
    if (m_Start != nullptr)
        ::munmap(m_Start, m_Bytes);
}

void CDataFileKeyed::Parse(std::string_view text, std::size_t longArrayBytes)
{
    m_Binary = false;
    m_File = CFile::Null();
    const std::size_t from = TextStart(text);
    if (text.size() >= longArrayBytes)
        m_LongArrays = FindLongJsonArrays(text, longArrayBytes);
    m_Checked.assign(m_LongArrays.size(), false);
    // The document's values go to a region of the most they may take; a value past it (the parser's
    // count is of values and texts, not of the pool's own headers) goes to the pool's next chunk.
    const std::size_t budget = kJsonBytesPerTextByte * text.size() + kJsonFixedAllowance;
    m_Region = std::make_unique<CRegion>(budget);
    m_Pool = std::make_unique<rapidjson::MemoryPoolAllocator<>>(m_Region->m_Start, m_Region->m_Bytes);
    m_Document = rapidjson::Document(m_Pool.get());
    if (const std::string fault = BuildDocument(m_Document, text, from, text.size(), m_LongArrays, budget);
        !fault.empty()) {
        // Passing over long arrays the parse may meet damage elsewhere than where it lies.
        const std::string whole = m_LongArrays.empty() ? std::string() : WholeTextFault(text);
        throw std::runtime_error(whole.empty() ? fault : whole);
    }
    m_ReadStack.push_back(ReadFrame(&m_Document));
    m_Finished = true;
}

const CJsonSpan* CDataFileKeyed::LongArray(const rapidjson::Value& value) const
{
    if (m_LongArrays.empty() || !value.IsString() || value.GetStringLength() != 0)
        return nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(value.GetString());
    const auto first = reinterpret_cast<std::uintptr_t>(m_LongArrays.data());
    const auto last = reinterpret_cast<std::uintptr_t>(m_LongArrays.data() + m_LongArrays.size());
    if (address < first || address >= last || (address - first) % sizeof(CJsonSpan) != 0)
        return nullptr;
    return &m_LongArrays[(address - first) / sizeof(CJsonSpan)];
}

void CDataFileKeyed::Fault(const std::string& message) const
{
    // Where the reading in parts found damage, a parse of the whole text may find other damage
    // first: the file is refused for the fault that parse finds.
    if (m_Fault.empty() && !m_LongArrays.empty())
        m_Fault = WholeTextFault(m_Text.View());
    if (m_Fault.empty())
        m_Fault = message;
    throw std::runtime_error(m_Fault);
}

void CDataFileKeyed::CheckWhole() const
{
    if (!m_Fault.empty())
        throw std::runtime_error(m_Fault);
    // A long array no read walked to its end is parsed here, the long arrays inside it with it.
    const std::string_view text = m_Text.View();
    for (std::size_t i = 0; i < m_LongArrays.size(); ++i) {
        if (m_Checked[i])
            continue;
        const CJsonSpan& span = m_LongArrays[i];
        if (const std::string fault = ParseFault(text, span.m_Begin, span.m_End); !fault.empty())
            Fault(fault);
        for (std::size_t inner = i; inner < m_LongArrays.size() && m_LongArrays[inner].m_Begin < span.m_End; ++inner)
            m_Checked[inner] = true;
    }
}

void CDataFileKeyed::CloseRoot()
{
    if (m_Finished)
        return;
    while (m_WriteStack.size() > 1)
        EndStructure(m_WriteStack.back().m_Array);
    m_Writer.EndObject();
    m_WriteStack.clear();
    m_Finished = true;
}

std::string_view CDataFileKeyed::Contents()
{
    assert(m_Sink->InMemory() && "the text of a file written to a file sink is in that file");
    if (!m_Finished) {
        CloseRoot();
    } else if (m_Sink->Size() == 0) {
        // A parsed file: its document written out once, compactly as every keyed file is written,
        // each long array from its text (a fault there throws, as reading the array would).
        using Writer = rapidjson::Writer<SinkStream>;
        Writer writer(m_Output);
        class CDocumentEvents : public CWriterEvents<Writer>
        {
        public:
            CDocumentEvents(Writer& writer, const CDataFileKeyed& file)
                : CWriterEvents<Writer>(writer), m_Out(writer), m_File(file)
            {
            }
            bool String(const char* text, rapidjson::SizeType length, bool copy)
            {
                const rapidjson::Value placeholder(rapidjson::StringRef(text, length));
                const CJsonSpan* span = m_File.LongArray(placeholder);
                if (span == nullptr)
                    return CWriterEvents<Writer>::String(text, length, copy);
                CSpanStream stream(m_File.m_Text.View(), span->m_Begin, span->m_End);
                rapidjson::Reader reader;
                CWriterEvents<Writer> events(m_Out);
                if (!reader.Parse<kParseFlags>(stream, events).IsError())
                    return true;
                m_Fault = ParseFaultText(reader.GetParseErrorCode(), reader.GetErrorOffset());
                return false;
            }
            std::string m_Fault;

        private:
            Writer& m_Out;
            const CDataFileKeyed& m_File;
        };
        CDocumentEvents events(writer, *this);
        if (!m_Document.Accept(events))
            Fault(events.m_Fault);
    }
    return m_Sink->Memory();
}

void CDataFileKeyed::Finish()
{
    CloseRoot();
    m_Sink->Flush();
}

// ---- writing helpers ----

void CDataFileKeyed::Key(JsonNameID id)
{
    assert(!m_Finished && "a keyed file takes no writes after its text was taken");
    WriteFrame& frame = m_WriteStack.back();
    if (frame.m_Array)
        return;
    // Every member name is letters and digits (the names' test holds the readable ones to that).
    if (const std::string_view readable = id == 0 ? std::string_view() : FindJsonName(id); !readable.empty()) {
        m_Writer.PlainKey(readable);
        return;
    }
    const CMadeName made = id == 0 ? CMadeName::Unnamed(frame.m_Unnamed++) : CMadeName::Decimal(id);
    m_Writer.PlainKey(made.View());
}

void CDataFileKeyed::JsonString(std::string_view text)
{
    m_Writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void CDataFileKeyed::JsonDouble(double value)
{
    if (std::isnan(value) || std::isinf(value)) {
        JsonString(FormatDouble(value));
        return;
    }
    std::array<char, kShortestTextBytes> buffer;
    m_Writer.PlainNumber(value == 0.0 && std::signbit(value) ? kNegativeZero : ShortestText(value, buffer));
}

void CDataFileKeyed::JsonFloat(float value)
{
    if (std::isnan(value) || std::isinf(value)) {
        JsonString(FormatFloat(value));
        return;
    }
    m_Writer.PlainNumber(JsonFloatText(value));
}

void CDataFileKeyed::StartStructure(JsonNameID id, bool array)
{
    Key(id);
    if (array)
        m_Writer.StartArray();
    else
        m_Writer.StartObject();
    m_WriteStack.push_back(WriteFrame{array, 0});
}

void CDataFileKeyed::EndStructure(bool array)
{
    // The root object stays open until the text is taken; a mismatched end is a caller's bug.
    if (m_WriteStack.size() <= 1 || m_WriteStack.back().m_Array != array) {
        assert(false && "structure ends match their starts");
        return;
    }
    m_WriteStack.pop_back();
    if (array)
        m_Writer.EndArray();
    else
        m_Writer.EndObject();
}

// ---- reading helpers ----

const rapidjson::Value* CDataFileKeyed::Find(JsonNameID id) const
{
    ReadFrame& frame = m_ReadStack.back();
    const rapidjson::Value& value = *frame.m_Value;
    if (const CJsonSpan* span = LongArray(value))
        return Walk(frame, *span).Next();
    if (value.IsArray()) {
        if (frame.m_NextElement >= value.Size())
            return nullptr;
        return &value[static_cast<rapidjson::SizeType>(frame.m_NextElement++)];
    }
    if (!value.IsObject())
        return nullptr;
    if (id == 0)
        return FindMember(value, CMadeName::Unnamed(frame.m_Unnamed++).View(), frame.m_NextMember);
    if (const std::string_view name = FindJsonName(id); !name.empty()) {
        if (const rapidjson::Value* found = FindMember(value, name, frame.m_NextMember))
            return found;
        // Records of a kind written in part (a state at its defaults) miss most of their members.
        if (!frame.m_DecimalNames) {
            frame.m_DecimalNames = std::ranges::any_of(value.GetObject(), [](const rapidjson::Value::Member& member) {
                return member.name.GetStringLength() != 0 && IsDigit(member.name.GetString()[0]);
            });
        }
        if (!*frame.m_DecimalNames)
            return nullptr;
    }
    return FindMember(value, CMadeName::Decimal(id).View(), frame.m_NextMember);
}

const rapidjson::Value& CDataFileKeyed::FindRequired(JsonNameID id) const
{
    const rapidjson::Value* value = Find(id);
    if (value == nullptr)
        ThrowReadError();
    return *value;
}

std::optional<double> CDataFileKeyed::FindNumber(JsonNameID id) const
{
    double number = 0.0;
    const rapidjson::Value* member = Find(id);
    if (member == nullptr || !ReadJsonNumber(*member, number))
        return std::nullopt;
    return number;
}

// A vector is an array of numbers, or an object whose members are the components in order.
template <class T>
void CDataFileKeyed::ReadComponents(std::span<T> values) const
{
    const rapidjson::Value& value = FindRequired(0);
    std::vector<const rapidjson::Value*> parts;
    if (value.IsArray()) {
        for (const auto& element : value.GetArray())
            parts.push_back(&element);
    } else if (value.IsObject()) {
        for (const auto& member : value.GetObject())
            parts.push_back(&member.value);
    }
    if (parts.size() < values.size())
        ThrowReadError();
    for (std::size_t i = 0; i < values.size(); ++i) {
        double number = 0.0;
        if (!ReadJsonNumber(*parts[i], number))
            ThrowReadError();
        if constexpr (std::is_same_v<T, float>)
            values[i] = NarrowToFloat(number);
        else
            values[i] = number;
    }
}

// ---- file header and modules ----

void CDataFileKeyed::WriteFileHeader(const CFileHeader& header)
{
    m_VersionFile = header.m_VersionFile;
    StartStructure(kFileHeaderID, false);
    WriteString(header.m_ProgramName, kProgramNameID);
    WriteString(header.m_ProgramVersion, kProgramVersionID);
    WriteInt(header.m_VersionFile, kVersionFileID);
    WriteInt(header.m_Binary ? 1 : 0, kBinaryID);
    EndStructure(false);
}

void CDataFileKeyed::ReadFileHeader(CFileHeader& header)
{
    if (!SelectCurrent(kFileHeaderID, false))
        ThrowReadError("read error (header)");
    // Members that are missing keep the header's values.
    header.m_ProgramName = ReadString(kProgramNameID).value_or(header.m_ProgramName);
    header.m_ProgramVersion = ReadString(kProgramVersionID).value_or(header.m_ProgramVersion);
    header.m_VersionFile = ReadInt(kVersionFileID).value_or(header.m_VersionFile);
    FinishCurrent();
    header.m_Binary = false;
    m_VersionFile = header.m_VersionFile;
}

void CDataFileKeyed::WriteHeader(const Data::CKeyParam& header)
{
    // Modules are members of the root object; a module left open is closed first.
    while (m_WriteStack.size() > 1)
        EndStructure(m_WriteStack.back().m_Array);
    const std::string name = header.m_Description.empty() ? std::to_string(header.m_Key) : header.m_Description;
    m_Writer.Key(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
    m_Writer.StartArray();
    m_WriteStack.push_back(WriteFrame{true, 0});
}

bool CDataFileKeyed::ReadHeader(Data::CKeyParam& header) const
{
    m_ReadStack.resize(1);
    const rapidjson::Value& root = *m_ReadStack.front().m_Value;
    if (!root.IsObject())
        return false;
    while (m_NextModuleMember < root.MemberCount()) {
        const auto& member = *(root.MemberBegin() + static_cast<std::ptrdiff_t>(m_NextModuleMember++));
        if (!IsArray(member.value))
            continue;
        header.m_Description.assign(member.name.GetString(), member.name.GetStringLength());
        header.m_Key = ParseInt(header.m_Description).value_or(0);
        // Keyed readers walk the elements; a long array's count is not known before.
        header.m_Count = member.value.IsArray() ? static_cast<int>(member.value.Size()) : 0;
        header.m_Version = Data::CVersion(-1, 1); // keyed records carry no version
        m_ReadStack.push_back(ReadFrame(&member.value));
        return true;
    }
    return false;
}

// ---- reads ----

std::optional<int> CDataFileKeyed::ReadInt(JsonNameID id) const
{
    const auto number = FindNumber(id);
    return number ? NarrowToInt(*number) : std::nullopt;
}

std::optional<float> CDataFileKeyed::ReadFloat(JsonNameID id) const
{
    const auto number = FindNumber(id);
    return number ? std::optional<float>(NarrowToFloat(*number)) : std::nullopt;
}

std::optional<double> CDataFileKeyed::ReadDouble(JsonNameID id) const { return FindNumber(id); }

std::optional<std::string> CDataFileKeyed::ReadString(JsonNameID id) const
{
    const rapidjson::Value* member = Find(id);
    if (member == nullptr || !member->IsString())
        return std::nullopt;
    return std::string(member->GetString(), member->GetStringLength());
}

std::optional<bool> CDataFileKeyed::ReadBool(JsonNameID id, bool ignoreCase, std::string_view yes,
                                             std::string_view no) const
{
    const rapidjson::Value* member = Find(id);
    if (member == nullptr)
        return std::nullopt;
    if (member->IsString()) {
        const std::string_view word(member->GetString(), member->GetStringLength());
        if (WordIn(word, yes, ignoreCase))
            return true;
        if (WordIn(word, no, ignoreCase))
            return false;
    }
    return JsonFlag(*member);
}

void CDataFileKeyed::ReadFloats(std::span<float> values) const { ReadComponents(values); }

void CDataFileKeyed::ReadDoubles(std::span<double> values) const { ReadComponents(values); }

// ---- writes ----

void CDataFileKeyed::WriteInt(int value, JsonNameID id)
{
    Key(id);
    m_Writer.Int(value);
}

void CDataFileKeyed::WriteFloat(float value, JsonNameID id)
{
    Key(id);
    JsonFloat(value);
}

void CDataFileKeyed::WriteDouble(double value, JsonNameID id)
{
    Key(id);
    JsonDouble(value);
}

void CDataFileKeyed::WriteString(std::string_view value, JsonNameID id)
{
    Key(id);
    JsonString(value);
}

void CDataFileKeyed::WriteBool(bool value, std::string_view yes, std::string_view no, JsonNameID id)
{
    Key(id);
    JsonString(value ? yes : no);
}

void CDataFileKeyed::WriteFloats(std::span<const float> values)
{
    Key(0);
    m_Writer.StartArray();
    std::ranges::for_each(values, [this](float value) { JsonFloat(value); });
    m_Writer.EndArray();
}

void CDataFileKeyed::WriteDoubles(std::span<const double> values)
{
    Key(0);
    m_Writer.StartArray();
    std::ranges::for_each(values, [this](double value) { JsonDouble(value); });
    m_Writer.EndArray();
}

// ---- structure ----

bool CDataFileKeyed::SelectCurrent(JsonNameID id, bool array) const
{
    const rapidjson::Value* value = Find(id);
    if (value == nullptr || (array ? !IsArray(*value) : !value->IsObject()))
        return false;
    PushCurrent(*value);
    return true;
}

void CDataFileKeyed::FinishCurrent() const
{
    if (m_ReadStack.size() > 1)
        m_ReadStack.pop_back();
}

const rapidjson::Value& CDataFileKeyed::CurrentValue() const
{
    static const rapidjson::Value kNull;
    return m_ReadStack.empty() ? kNull : *m_ReadStack.back().m_Value;
}

void CDataFileKeyed::PushCurrent(const rapidjson::Value& value) const { m_ReadStack.push_back(ReadFrame(&value)); }

bool CDataFileKeyed::PushCurrentArray(const rapidjson::Value& value) const
{
    if (!IsArray(value))
        return false;
    PushCurrent(value);
    return true;
}

bool CDataFileKeyed::PushFirstElement() const
{
    ReadFrame& frame = m_ReadStack.back();
    const rapidjson::Value& current = *frame.m_Value;
    if (const CJsonSpan* span = LongArray(current)) {
        // The first element, wherever an earlier walk of the array stopped.
        frame.m_Cursor = std::make_shared<CElementCursor>(*this, *span);
        const rapidjson::Value* first = frame.m_Cursor->Next();
        if (first == nullptr)
            return false;
        PushCurrent(*first);
        return true;
    }
    if (!current.IsArray() || current.Empty())
        return false;
    PushCurrent(current[0]);
    return true;
}

std::size_t CDataFileKeyed::CurrentSize() const
{
    if (m_ReadStack.empty())
        return 0;
    ReadFrame& frame = m_ReadStack.back();
    const rapidjson::Value& value = *frame.m_Value;
    const CJsonSpan* span = LongArray(value);
    if (span == nullptr)
        return value.IsArray() ? value.Size() : 0;
    return Walk(frame, *span).Count();
}

const rapidjson::Value* CDataFileKeyed::ElementAt(std::size_t index) const
{
    if (m_ReadStack.empty())
        return nullptr;
    ReadFrame& frame = m_ReadStack.back();
    const rapidjson::Value& value = *frame.m_Value;
    const CJsonSpan* span = LongArray(value);
    if (span == nullptr)
        return value.IsArray() && index < value.Size() ? &value[static_cast<rapidjson::SizeType>(index)] : nullptr;
    // An element before the last one taken: the walk starts again.
    if (frame.m_Cursor && index + 1 < frame.m_Cursor->Taken())
        frame.m_Cursor.reset();
    CElementCursor& cursor = Walk(frame, *span);
    if (index + 1 == cursor.Taken())
        return cursor.Current();
    const rapidjson::Value* element = nullptr;
    while (cursor.Taken() <= index) {
        element = cursor.Next();
        if (element == nullptr)
            return nullptr;
    }
    return element;
}

CDataFileKeyed::CElementCursor& CDataFileKeyed::Walk(ReadFrame& frame, const CJsonSpan& span) const
{
    if (!frame.m_Cursor)
        frame.m_Cursor = std::make_shared<CElementCursor>(*this, span);
    return *frame.m_Cursor;
}

} // namespace Tarko::FileIO
