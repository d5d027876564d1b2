// The keyed encoding of a data file: a JSON document written through a pretty writer, read by name.
#include "framework/DataFileKeyed.h"

#include "framework/JsonNames.h"
#include "framework/NumberText.h"

#include <rapidjson/error/en.h>
#include <rapidjson/filereadstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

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

const rapidjson::Value* FindMember(const rapidjson::Value& object, std::string_view name)
{
    const auto member = object.FindMember(rapidjson::StringRef(name.data(), name.size()));
    return member == object.MemberEnd() ? nullptr : &member->value;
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

// Builds the document from the parser's events, turning each number's text into an int64, uint64
// or double with the standard library: the exact, correctly rounded conversion that keeps
// doubles bit for bit, without the parser's own full-precision code.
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

struct JsonNumberHandler
{
    rapidjson::Document& m_Document;
    std::size_t m_Budget = 0;
    bool m_OverBudget = false;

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

    bool Null() { return Spend() && m_Document.Null(); }
    bool Bool(bool b) { return Spend() && m_Document.Bool(b); }
    bool Int(int i) { return Spend() && m_Document.Int(i); }
    bool Uint(unsigned u) { return Spend() && m_Document.Uint(u); }
    bool Int64(std::int64_t i) { return Spend() && m_Document.Int64(i); }
    bool Uint64(std::uint64_t u) { return Spend() && m_Document.Uint64(u); }
    bool Double(double d) { return Spend() && m_Document.Double(d); }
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
    bool StartArray() { return Spend() && m_Document.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) { return m_Document.EndArray(elements); }

    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        if (!Spend())
            return false;
        const char* end = text + length;
        const bool integral = std::find_if(text, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == end;
        if (integral) {
            std::int64_t signedValue = 0;
            if (auto [ptr, ec] = std::from_chars(text, end, signedValue); ec == std::errc() && ptr == end)
                return m_Document.Int64(signedValue);
            std::uint64_t unsignedValue = 0;
            if (auto [ptr, ec] = std::from_chars(text, end, unsignedValue); ec == std::errc() && ptr == end)
                return m_Document.Uint64(unsignedValue);
        }
        double value = 0.0;
        const auto [ptr, ec] = std::from_chars(text, end, value);
        if (ec == std::errc::result_out_of_range) {
            // Beyond the range of a double: infinity when the number's decimal order is positive,
            // else zero, each with the number's sign (the parser has checked the syntax).
            const double magnitude = DecimalOrder(text, end) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
            return m_Document.Double(text[0] == '-' ? -magnitude : magnitude);
        }
        if (ec != std::errc() || ptr != end)
            return false;
        return m_Document.Double(value);
    }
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
    m_ReadStack.push_back(ReadFrame{&m_Document, 0, 0});
}

CDataFileKeyed::CDataFileKeyed(std::string_view text)
{
    rapidjson::MemoryStream stream(text.data(), text.size());
    Parse(stream, text.size());
}

CDataFileKeyed::CDataFileKeyed(std::FILE* file, std::size_t bytes)
{
    // The file is parsed as it is read, a piece at a time: its text is never held whole beside the
    // document made of it.
    std::array<char, std::size_t{64} << 10> buffer{};
    rapidjson::FileReadStream stream(file, buffer.data(), buffer.size());
    // A failed read ends the stream as the file's end would: that failure is the fault, not the
    // text cut short that the parser then finds.
    try {
        Parse(stream, bytes);
    } catch (const std::runtime_error&) {
        if (std::ferror(file) != 0)
            ThrowReadError("cannot read the file");
        throw;
    }
    if (std::ferror(file) != 0)
        ThrowReadError("cannot read the file");
}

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

template <class Stream>
void CDataFileKeyed::Parse(Stream& stream, std::size_t textBytes)
{
    m_Binary = false;
    m_File = CFile::Null();
    // The document's values go to a region of the most they may take; a value past it (the parser's
    // count is of values and texts, not of the pool's own headers) goes to the pool's next chunk.
    const std::size_t budget = kJsonBytesPerTextByte * textBytes + kJsonFixedAllowance;
    m_Region = std::make_unique<CRegion>(budget);
    m_Pool = std::make_unique<rapidjson::MemoryPoolAllocator<>>(m_Region->m_Start, m_Region->m_Bytes);
    m_Document = rapidjson::Document(m_Pool.get());
    // Iterative parsing: no input nests deep enough to exhaust the stack. Numbers reach us as their
    // text and are converted here (JsonNumberHandler), not by the parser's own full-precision
    // conversion, which reads outside its power table on long mantissas with large exponents.
    rapidjson::Reader reader;
    bool overBudget = false;
    auto generate = [&](rapidjson::Document& document) {
        JsonNumberHandler handler{document, budget};
        // A UTF-8 byte-order mark is skipped byte by byte, as the parser's own stream of a text in
        // memory does; the stream is then parsed as it is, so that every offset a fault is reported
        // at counts the bytes of the file (a stream that decodes looks one byte ahead).
        for (const unsigned char mark : kByteOrderMark) {
            if (static_cast<unsigned char>(stream.Peek()) == mark)
                stream.Take();
        }
        const bool parsed =
            !reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag>(stream, handler)
                 .IsError();
        overBudget = handler.m_OverBudget;
        return parsed;
    };
    m_Document.Populate(generate);
    if (overBudget)
        throw std::runtime_error("read error (json): too many values for a file of its size, at offset " +
                                 std::to_string(reader.GetErrorOffset()));
    if (reader.HasParseError()) {
        throw std::runtime_error(std::string("read error (json): ") +
                                 rapidjson::GetParseError_En(reader.GetParseErrorCode()) + " at offset " +
                                 std::to_string(reader.GetErrorOffset()));
    }
    m_ReadStack.push_back(ReadFrame{&m_Document, 0, 0});
    m_Finished = true;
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
        // A parsed file: its document written out once, compactly as every keyed file is written.
        rapidjson::Writer<SinkStream> writer(m_Output);
        m_Document.Accept(writer);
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
    if (value.IsArray()) {
        if (frame.m_NextElement >= value.Size())
            return nullptr;
        return &value[static_cast<rapidjson::SizeType>(frame.m_NextElement++)];
    }
    if (!value.IsObject())
        return nullptr;
    if (id == 0)
        return FindMember(value, CMadeName::Unnamed(frame.m_Unnamed++).View());
    if (const std::string_view name = FindJsonName(id); !name.empty()) {
        if (const rapidjson::Value* found = FindMember(value, name))
            return found;
    }
    return FindMember(value, CMadeName::Decimal(id).View());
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
        if (!member.value.IsArray())
            continue;
        header.m_Description.assign(member.name.GetString(), member.name.GetStringLength());
        header.m_Key = ParseInt(header.m_Description).value_or(0);
        header.m_Count = static_cast<int>(member.value.Size());
        header.m_Version = Data::CVersion(-1, 1); // keyed records carry no version
        m_ReadStack.push_back(ReadFrame{&member.value, 0, 0});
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
    if (value == nullptr || (array ? !value->IsArray() : !value->IsObject()))
        return false;
    m_ReadStack.push_back(ReadFrame{value, 0, 0});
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

void CDataFileKeyed::PushCurrent(const rapidjson::Value& value) const
{
    m_ReadStack.push_back(ReadFrame{&value, 0, 0});
}

bool CDataFileKeyed::PushCurrentArray(const rapidjson::Value& value) const
{
    if (!value.IsArray())
        return false;
    PushCurrent(value);
    return true;
}

bool CDataFileKeyed::PushFirstElement() const
{
    const rapidjson::Value& current = *m_ReadStack.back().m_Value;
    if (!current.IsArray() || current.Empty())
        return false;
    PushCurrent(current[0]);
    return true;
}

} // namespace Tarko::FileIO
