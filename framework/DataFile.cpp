// Both encodings of the data file.
#include "framework/DataFile.h"

#include "framework/JsonNames.h"
#include "framework/NumberText.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/reader.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace Tarko::FileIO {

namespace {

[[noreturn]] void ThrowReadError(const char* what = "read error") { throw std::runtime_error(what); }

// The member name of the n-th unnamed value of an object: "Value", "Value1", "Value2", ...
std::string UnnamedMember(int index) { return index == 0 ? "Value" : "Value" + std::to_string(index); }

constexpr int kHeaderLengthDigits = 12;  // fixed width, so the length can be filled in afterwards
constexpr std::string_view kModuleEndMark = "#ME\n";

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        throw std::runtime_error("cannot read " + path.string());
    return std::move(bytes).str();
}

bool WordIn(std::string_view word, std::string_view list, bool ignoreCase)
{
    while (true) {
        const auto bar = list.find('|');
        const std::string_view candidate = list.substr(0, bar);
        bool same = candidate.size() == word.size();
        for (std::size_t i = 0; same && i < word.size(); ++i) {
            char a = word[i];
            char b = candidate[i];
            if (ignoreCase) {
                a = static_cast<char>(std::toupper(static_cast<unsigned char>(a)));
                b = static_cast<char>(std::toupper(static_cast<unsigned char>(b)));
            }
            same = a == b;
        }
        if (same)
            return true;
        if (bar == std::string_view::npos)
            return false;
        list.remove_prefix(bar + 1);
    }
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

// Shortest text that reads back as the same float through a double (the keyed reader's path).
// A negative zero keeps its sign only as a floating-point literal ("-0" reads as the integer 0).
std::string JsonFloatText(float value)
{
    if (value == 0.0f && std::signbit(value))
        return "-0.0";
    std::array<char, 64> buffer{};
    const auto shortest = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), shortest.ptr);
    double back = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    if (NarrowToFloat(back) == value)
        return text;
    return FormatFloat(value);
}

std::string JsonDoubleText(double value)
{
    if (value == 0.0 && std::signbit(value))
        return "-0.0";
    std::array<char, 64> buffer{};
    const auto shortest = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), shortest.ptr);
}

} // namespace

struct CDataFile::Impl
{
    enum class ModuleState { NONE, OPEN, ENDED };

    struct WriteFrame
    {
        bool m_Array = false;
        int m_Unnamed = 0;
    };

    struct ReadFrame
    {
        const rapidjson::Value* m_Value = nullptr;
        std::size_t m_NextElement = 0;
        int m_Unnamed = 0;
    };

    bool m_Json = false;
    int m_VersionFile = 2;
    bool m_Binary = true;
    mutable CFile m_File;
    mutable int m_ElementVersion = 0;

    // Positional writing.
    bool m_RecordOpen = false;
    bool m_ModuleOpen = false;
    std::size_t m_ModuleLengthAt = 0;  // where the header's body length goes
    std::size_t m_ModuleBodyStart = 0;

    // Positional reading.
    mutable ModuleState m_ModuleState = ModuleState::NONE;
    mutable std::size_t m_ModuleEnd = 0;
    mutable bool m_ModuleEndKnown = false;

    // Keyed writing.
    rapidjson::StringBuffer m_Buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> m_Writer{m_Buffer};
    std::vector<WriteFrame> m_WriteStack;
    bool m_Finished = false;

    // Keyed reading.
    rapidjson::Document m_Document;
    mutable std::vector<ReadFrame> m_ReadStack;
    mutable std::size_t m_NextModuleMember = 0;

    // ---- positional helpers ----
    std::string_view ReadLine() const
    {
        const std::string_view rest = std::string_view(m_File.Bytes()).substr(m_File.GetPosition());
        const auto lineEnd = rest.find('\n');
        if (lineEnd == std::string_view::npos)
            ThrowReadError();
        m_File.Seek(static_cast<long long>(lineEnd + 1), CFile::CURRENT);
        return rest.substr(0, lineEnd);
    }

    void WriteLine(std::string_view text)
    {
        m_RecordOpen = true;
        m_File.Write(text);
        m_File.Write("\n", 1);
    }

    std::string ReadPositionalString() const
    {
        const std::string_view rest = std::string_view(m_File.Bytes()).substr(m_File.GetPosition());
        const auto colon = rest.find(':');
        if (colon == std::string_view::npos || colon == 0 || colon > 10)
            ThrowReadError();
        std::size_t length = 0;
        const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + colon, length);
        if (ec != std::errc() || ptr != rest.data() + colon)
            ThrowReadError();
        // The length is checked against what is left before anything is allocated.
        if (length > rest.size() - colon - 1 || rest.size() - colon - 1 - length < 1 || rest[colon + 1 + length] != '\n')
            ThrowReadError();
        std::string text(rest.substr(colon + 1, length));
        m_File.Seek(static_cast<long long>(colon + 1 + length + 1), CFile::CURRENT);
        return text;
    }

    void WritePositionalString(std::string_view text)
    {
        m_RecordOpen = true;
        m_File.Write(std::to_string(text.size()));
        m_File.Write(":", 1);
        m_File.Write(text);
        m_File.Write("\n", 1);
    }

    template <std::size_t N, class T, class Parse>
    std::array<T, N> ReadPositionalVector(Parse parse) const
    {
        std::string_view line = ReadLine();
        std::array<T, N> result{};
        for (std::size_t i = 0; i < N; ++i) {
            const auto space = line.find(' ');
            if ((i + 1 < N) == (space == std::string_view::npos))
                ThrowReadError();
            const auto value = parse(line.substr(0, space));
            if (!value)
                ThrowReadError();
            result[i] = *value;
            if (space != std::string_view::npos)
                line.remove_prefix(space + 1);
        }
        return result;
    }

    // ---- keyed writing helpers ----
    void Key(JsonNameID id)
    {
        assert(!m_Finished && "a keyed file takes no writes after its text was taken");
        WriteFrame& frame = m_WriteStack.back();
        if (frame.m_Array)
            return;
        const std::string name = id == 0 ? UnnamedMember(frame.m_Unnamed++) : JsonMemberName(id);
        m_Writer.Key(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
    }

    void JsonString(std::string_view text)
    {
        m_Writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    }

    void JsonDouble(double value)
    {
        if (std::isnan(value) || std::isinf(value)) {
            JsonString(FormatDouble(value));
            return;
        }
        const std::string text = JsonDoubleText(value);
        m_Writer.RawValue(text.c_str(), text.size(), rapidjson::kNumberType);
    }

    void JsonFloat(float value)
    {
        if (std::isnan(value) || std::isinf(value)) {
            JsonString(FormatFloat(value));
            return;
        }
        const std::string text = JsonFloatText(value);
        m_Writer.RawValue(text.c_str(), text.size(), rapidjson::kNumberType);
    }

    void StartStructure(JsonNameID id, bool array)
    {
        Key(id);
        if (array)
            m_Writer.StartArray();
        else
            m_Writer.StartObject();
        m_WriteStack.push_back(WriteFrame{array, 0});
    }

    void EndStructure(bool array)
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

    // ---- keyed reading helpers ----
    ReadFrame& Current() const { return m_ReadStack.back(); }

    // The value a read takes: the member named by the id (id 0: the next unnamed member), or the
    // next element inside an array. nullptr when there is none.
    const rapidjson::Value* Find(JsonNameID id) const
    {
        ReadFrame& frame = Current();
        const rapidjson::Value& value = *frame.m_Value;
        if (value.IsArray()) {
            if (frame.m_NextElement >= value.Size())
                return nullptr;
            return &value[static_cast<rapidjson::SizeType>(frame.m_NextElement++)];
        }
        if (!value.IsObject())
            return nullptr;
        if (id == 0)
            return FindMember(value, UnnamedMember(frame.m_Unnamed++));
        if (const char* name = FindJsonName(id)) {
            if (const rapidjson::Value* found = FindMember(value, name))
                return found;
        }
        return FindMember(value, std::to_string(id));
    }

    static const rapidjson::Value* FindMember(const rapidjson::Value& object, const std::string& name)
    {
        const auto member = object.FindMember(rapidjson::StringRef(name.c_str(), name.size()));
        return member == object.MemberEnd() ? nullptr : &member->value;
    }

    const rapidjson::Value& FindRequired(JsonNameID id) const
    {
        const rapidjson::Value* value = Find(id);
        if (value == nullptr)
            ThrowReadError();
        return *value;
    }

    double RequiredNumber() const
    {
        double number = 0.0;
        if (!ReadJsonNumber(FindRequired(0), number))
            ThrowReadError();
        return number;
    }

    template <std::size_t N, class T>
    std::array<T, N> ReadJsonVector() const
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
        if (parts.size() < N)
            ThrowReadError();
        std::array<T, N> result{};
        for (std::size_t i = 0; i < N; ++i) {
            double number = 0.0;
            if (!ReadJsonNumber(*parts[i], number))
                ThrowReadError();
            if constexpr (std::is_same_v<T, float>)
                result[i] = NarrowToFloat(number);
            else
                result[i] = number;
        }
        return result;
    }
};

CDataFile::CDataFile(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}
CDataFile::CDataFile(CDataFile&&) noexcept = default;
CDataFile& CDataFile::operator=(CDataFile&&) noexcept = default;
CDataFile::~CDataFile() = default;

CDataFile CDataFile::CreatePositional() { return CDataFile(std::make_unique<Impl>()); }

CDataFile CDataFile::OpenPositional(std::string bytes)
{
    auto impl = std::make_unique<Impl>();
    impl->m_File = CFile(std::move(bytes));
    return CDataFile(std::move(impl));
}

CDataFile CDataFile::OpenPositionalFile(const std::filesystem::path& path)
{
    return OpenPositional(ReadWholeFile(path));
}

CDataFile CDataFile::CreateJson()
{
    auto impl = std::make_unique<Impl>();
    impl->m_Json = true;
    impl->m_Binary = false;
    impl->m_File = CFile::Null();
    impl->m_Writer.SetIndent(' ', 2);
    impl->m_Writer.StartObject();
    impl->m_WriteStack.push_back(Impl::WriteFrame{false, 0});
    // Reads of a file being written find nothing (its document is empty).
    impl->m_ReadStack.push_back(Impl::ReadFrame{&impl->m_Document, 0, 0});
    return CDataFile(std::move(impl));
}

namespace {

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
            exponent = 1'000'000'000LL;   // more digits than a long long holds: far out either way
        if (negative)
            exponent = -exponent;
    }
    const char* point = std::find(text, exponentMark, '.');
    const char* first = std::find_if(text, exponentMark, [](char c) { return c >= '1' && c <= '9'; });
    if (first == exponentMark)
        return -1;   // all zeros: underflow is the only way out of range
    const long long position = first < point ? (point - first) - 1 : -(first - point);
    return position + exponent;
}

struct JsonNumberHandler
{
    rapidjson::Document& m_Document;

    bool Null() { return m_Document.Null(); }
    bool Bool(bool b) { return m_Document.Bool(b); }
    bool Int(int i) { return m_Document.Int(i); }
    bool Uint(unsigned u) { return m_Document.Uint(u); }
    bool Int64(std::int64_t i) { return m_Document.Int64(i); }
    bool Uint64(std::uint64_t u) { return m_Document.Uint64(u); }
    bool Double(double d) { return m_Document.Double(d); }
    bool String(const char* text, rapidjson::SizeType length, bool copy) { return m_Document.String(text, length, copy); }
    bool StartObject() { return m_Document.StartObject(); }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return m_Document.Key(text, length, copy); }
    bool EndObject(rapidjson::SizeType members) { return m_Document.EndObject(members); }
    bool StartArray() { return m_Document.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) { return m_Document.EndArray(elements); }

    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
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

CDataFile CDataFile::ParseJson(std::string_view text)
{
    auto impl = std::make_unique<Impl>();
    impl->m_Json = true;
    impl->m_Binary = false;
    impl->m_File = CFile::Null();
    // Iterative parsing: no input nests deep enough to exhaust the stack. Numbers reach us as their
    // text and are converted here (JsonNumberHandler), not by the parser's own full-precision
    // conversion, which reads outside its power table on long mantissas with large exponents.
    rapidjson::Reader reader;
    auto generate = [&](rapidjson::Document& document) {
        JsonNumberHandler handler{document};
        rapidjson::MemoryStream stream(text.data(), text.size());
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(stream);
        return !reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag>(input, handler)
                    .IsError();
    };
    impl->m_Document.Populate(generate);
    if (reader.HasParseError()) {
        throw std::runtime_error(std::string("read error (json): ") +
                                 rapidjson::GetParseError_En(reader.GetParseErrorCode()) + " at offset " +
                                 std::to_string(reader.GetErrorOffset()));
    }
    impl->m_ReadStack.push_back(Impl::ReadFrame{&impl->m_Document, 0, 0});
    impl->m_Finished = true;
    return CDataFile(std::move(impl));
}

CDataFile CDataFile::ParseJsonFile(const std::filesystem::path& path) { return ParseJson(ReadWholeFile(path)); }

const std::string& CDataFile::Bytes() const { return m_Impl->m_File.Bytes(); }

std::string CDataFile::Text()
{
    Impl& impl = *m_Impl;
    if (!impl.m_Json)
        return {};
    if (!impl.m_Finished) {
        while (impl.m_WriteStack.size() > 1)
            impl.EndStructure(impl.m_WriteStack.back().m_Array);
        impl.m_Writer.EndObject();
        impl.m_WriteStack.clear();
        impl.m_Finished = true;
        return std::string(impl.m_Buffer.GetString(), impl.m_Buffer.GetSize());
    }
    if (impl.m_Buffer.GetSize() > 0)
        return std::string(impl.m_Buffer.GetString(), impl.m_Buffer.GetSize());
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    impl.m_Document.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool CDataFile::IsJson() const { return m_Impl->m_Json; }
bool CDataFile::IsBinary() const { return m_Impl->m_Binary; }
int CDataFile::VersionFile() const { return m_Impl->m_VersionFile; }
void CDataFile::SetVersionFile(int versionFile) { m_Impl->m_VersionFile = versionFile; }
void CDataFile::SetBinary(bool binary) { m_Impl->m_Binary = binary; }
CFile* CDataFile::File() const { return &m_Impl->m_File; }

// ---- file header ----

void CDataFile::WriteFileHeader(const CFileHeader& header)
{
    Impl& impl = *m_Impl;
    impl.m_VersionFile = header.m_VersionFile;
    if (impl.m_Json) {
        impl.StartStructure(100001, false);
        WriteString(Storage<std::string>(header.m_ProgramName, 100002));
        WriteString(Storage<std::string>(header.m_ProgramVersion, 100003));
        WriteInt(Storage<int>(header.m_VersionFile, 100004));
        WriteInt(Storage<int>(header.m_Binary ? 1 : 0, 100005));
        impl.EndStructure(false);
        return;
    }
    impl.m_Binary = header.m_Binary;
    impl.m_File.Write("#F " + std::to_string(header.m_VersionFile) + " " + (header.m_Binary ? "1" : "0") + "\n");
    impl.WritePositionalString(header.m_ProgramName);
    impl.WritePositionalString(header.m_ProgramVersion);
    impl.m_RecordOpen = false;
}

void CDataFile::ReadFileHeader(CFileHeader& header) const
{
    Impl& impl = *m_Impl;
    if (impl.m_Json) {
        if (!SelectCurrentObject(100001))
            ThrowReadError("read error (header)");
        Storage<std::string> name(header.m_ProgramName, 100002);
        Storage<std::string> version(header.m_ProgramVersion, 100003);
        Storage<int> versionFile(header.m_VersionFile, 100004);
        ReadString(name);
        ReadString(version);
        ReadInt(versionFile);
        FinishCurrentObject(true);
        header.m_ProgramName = name;
        header.m_ProgramVersion = version;
        header.m_VersionFile = versionFile;
        header.m_Binary = false;
        impl.m_VersionFile = header.m_VersionFile;
        return;
    }
    const std::string_view line = impl.ReadLine();
    if (line.substr(0, 3) != "#F ")
        ThrowReadError("read error (header)");
    const std::string_view numbers = line.substr(3);
    const auto space = numbers.find(' ');
    if (space == std::string_view::npos)
        ThrowReadError("read error (header)");
    const auto versionFile = ParseInt(numbers.substr(0, space));
    const auto binary = ParseInt(numbers.substr(space + 1));
    if (!versionFile || *versionFile < 1 || !binary || *binary < 0 || *binary > 1)
        ThrowReadError("read error (header)");
    header.m_VersionFile = *versionFile;
    header.m_Binary = *binary == 1;
    header.m_ProgramName = impl.ReadPositionalString();
    header.m_ProgramVersion = impl.ReadPositionalString();
    impl.m_VersionFile = header.m_VersionFile;
    impl.m_Binary = header.m_Binary;
}

// ---- modules ----

void CDataFile::WriteHeader(const Data::CKeyParam& header, bool)
{
    Impl& impl = *m_Impl;
    if (impl.m_Json) {
        // Modules are members of the root object; a module left open is closed first.
        while (impl.m_WriteStack.size() > 1)
            impl.EndStructure(impl.m_WriteStack.back().m_Array);
        const std::string name =
            header.m_Description.empty() ? std::to_string(header.m_Key) : header.m_Description;
        impl.m_Writer.Key(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
        impl.m_Writer.StartArray();
        impl.m_WriteStack.push_back(Impl::WriteFrame{true, 0});
        return;
    }
    assert(!impl.m_ModuleOpen && "a module ends before the next one starts");
    impl.m_File.Write("#M " + std::to_string(header.m_Key) + " " + std::to_string(header.m_Count) + " " +
                      std::to_string(header.m_Version.m_Major) + " " + std::to_string(header.m_Version.m_Minor) +
                      " ");
    impl.m_ModuleLengthAt = impl.m_File.GetPosition();
    impl.m_File.Write(std::string(kHeaderLengthDigits, '0') + "\n");
    impl.WritePositionalString(header.m_Description);
    impl.m_ModuleBodyStart = impl.m_File.GetPosition();
    impl.m_ModuleOpen = true;
    impl.m_RecordOpen = false;
}

bool CDataFile::ReadHeader(Data::CKeyParam& header, bool) const
{
    Impl& impl = *m_Impl;
    if (impl.m_Json) {
        impl.m_ReadStack.resize(1);
        const rapidjson::Value& root = *impl.m_ReadStack.front().m_Value;
        if (!root.IsObject())
            return false;
        while (impl.m_NextModuleMember < root.MemberCount()) {
            const auto& member = *(root.MemberBegin() + static_cast<std::ptrdiff_t>(impl.m_NextModuleMember++));
            if (!member.value.IsArray())
                continue;
            header.m_Description.assign(member.name.GetString(), member.name.GetStringLength());
            header.m_Key = ParseInt(header.m_Description).value_or(0);
            header.m_Count = static_cast<int>(member.value.Size());
            header.m_Version = Data::CVersion(-1, 1);  // keyed records carry no version
            impl.m_ReadStack.push_back(Impl::ReadFrame{&member.value, 0, 0});
            return true;
        }
        return false;
    }
    if (impl.m_File.Remaining() == 0)
        return false;
    const std::string_view line = impl.ReadLine();
    if (line.substr(0, 3) != "#M ")
        ThrowReadError("read error (module header)");
    std::array<long long, 5> numbers{};
    std::string_view rest = line.substr(3);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const auto space = rest.find(' ');
        if ((i + 1 < numbers.size()) == (space == std::string_view::npos))
            ThrowReadError("read error (module header)");
        const std::string_view part = rest.substr(0, space);
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), numbers[i]);
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size())
            ThrowReadError("read error (module header)");
        if (space != std::string_view::npos)
            rest.remove_prefix(space + 1);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        if (numbers[i] < std::numeric_limits<int>::min() || numbers[i] > std::numeric_limits<int>::max())
            ThrowReadError("read error (module header)");
    }
    header.m_Key = static_cast<int>(numbers[0]);
    header.m_Count = static_cast<int>(numbers[1]);
    header.m_Version = Data::CVersion(static_cast<int>(numbers[2]), static_cast<int>(numbers[3]));
    header.m_Description = impl.ReadPositionalString();
    // Every record takes at least its end mark: a count the rest of the file cannot hold is damage.
    if (header.m_Count < 0 || static_cast<std::size_t>(header.m_Count) > impl.m_File.Remaining() / 2)
        ThrowReadError("read error (vector)");
    const std::size_t bodyStart = impl.m_File.GetPosition();
    const long long bodyLength = numbers[4];
    impl.m_ModuleEndKnown = bodyLength >= 0 &&
                            static_cast<unsigned long long>(bodyLength) <= impl.m_File.Remaining() &&
                            impl.m_File.Remaining() - static_cast<std::size_t>(bodyLength) >= kModuleEndMark.size();
    impl.m_ModuleEnd = impl.m_ModuleEndKnown ? bodyStart + static_cast<std::size_t>(bodyLength) : 0;
    impl.m_ModuleState = Impl::ModuleState::OPEN;
    return true;
}

bool CDataFile::ReadToEnd(Scope) const
{
    Impl& impl = *m_Impl;
    if (impl.m_Json)
        return true;
    switch (impl.m_ModuleState) {
    case Impl::ModuleState::NONE:
        return false;
    case Impl::ModuleState::ENDED:
        return true;
    case Impl::ModuleState::OPEN:
        break;
    }
    if (!impl.m_ModuleEndKnown ||
        std::string_view(impl.m_File.Bytes()).substr(impl.m_ModuleEnd, kModuleEndMark.size()) != kModuleEndMark)
        return false;
    impl.m_File.Seek(static_cast<long long>(impl.m_ModuleEnd + kModuleEndMark.size()), CFile::BEGIN);
    impl.m_ModuleState = Impl::ModuleState::ENDED;
    return true;
}

bool CDataFile::PeekModuleEnd() const
{
    return !m_Impl->m_Json && m_Impl->m_File.Peek(kModuleEndMark.size()) == kModuleEndMark;
}

bool CDataFile::SkipModuleEnd() const
{
    if (!PeekModuleEnd())
        return false;
    m_Impl->m_File.Seek(static_cast<long long>(kModuleEndMark.size()), CFile::CURRENT);
    m_Impl->m_ModuleState = Impl::ModuleState::ENDED;
    return true;
}

// ---- plain reads ----

int CDataFile::ReadInt() const
{
    const Impl& impl = *m_Impl;
    if (impl.m_Json) {
        const auto value = NarrowToInt(impl.RequiredNumber());
        if (!value)
            ThrowReadError();
        return *value;
    }
    const auto value = ParseInt(impl.ReadLine());
    if (!value)
        ThrowReadError();
    return *value;
}

float CDataFile::ReadFloat(Dimension) const
{
    const Impl& impl = *m_Impl;
    if (impl.m_Json)
        return NarrowToFloat(impl.RequiredNumber());
    const auto value = ParseFloat(impl.ReadLine());
    if (!value)
        ThrowReadError();
    return *value;
}

double CDataFile::ReadDouble(Dimension) const
{
    const Impl& impl = *m_Impl;
    if (impl.m_Json)
        return impl.RequiredNumber();
    const auto value = ParseDouble(impl.ReadLine());
    if (!value)
        ThrowReadError();
    return *value;
}

std::string CDataFile::ReadString() const
{
    const Impl& impl = *m_Impl;
    if (impl.m_Json) {
        const rapidjson::Value& value = impl.FindRequired(0);
        if (!value.IsString())
            ThrowReadError();
        return std::string(value.GetString(), value.GetStringLength());
    }
    return impl.ReadPositionalString();
}

char CDataFile::ReadChar() const
{
    const int code = ReadInt();
    if (code < -128 || code > 255)
        ThrowReadError();
    return static_cast<char>(code);
}

std::array<float, 2> CDataFile::ReadVsingle2(Dimension) const
{
    if (m_Impl->m_Json)
        return m_Impl->ReadJsonVector<2, float>();
    return m_Impl->ReadPositionalVector<2, float>(ParseFloat);
}

std::array<float, 3> CDataFile::ReadVsingle3(Dimension) const
{
    if (m_Impl->m_Json)
        return m_Impl->ReadJsonVector<3, float>();
    return m_Impl->ReadPositionalVector<3, float>(ParseFloat);
}

std::array<double, 2> CDataFile::ReadVdouble2(Dimension) const
{
    if (m_Impl->m_Json)
        return m_Impl->ReadJsonVector<2, double>();
    return m_Impl->ReadPositionalVector<2, double>(ParseDouble);
}

bool CDataFile::ReadBool(bool ignoreCase, std::string_view yes, std::string_view no) const
{
    const Impl& impl = *m_Impl;
    if (impl.m_Json) {
        const rapidjson::Value& value = impl.FindRequired(0);
        if (value.IsString()) {
            const std::string_view word(value.GetString(), value.GetStringLength());
            if (WordIn(word, yes, ignoreCase))
                return true;
            if (WordIn(word, no, ignoreCase))
                return false;
        }
        const auto flag = JsonFlag(value);
        if (!flag)
            ThrowReadError();
        return *flag;
    }
    const std::string_view word = impl.ReadLine();
    if (WordIn(word, yes, ignoreCase))
        return true;
    if (WordIn(word, no, ignoreCase))
        return false;
    ThrowReadError();
}

// ---- storage reads ----

bool CDataFile::ReadInt(Storage<int>& value, Dimension) const
{
    if (!m_Impl->m_Json) {
        value = ReadInt();
        return true;
    }
    double number = 0.0;
    const rapidjson::Value* member = m_Impl->Find(value.GetJsonNameID());
    if (member == nullptr || !ReadJsonNumber(*member, number))
        return false;
    const auto converted = NarrowToInt(number);
    if (!converted)
        return false;
    value = *converted;
    return true;
}

bool CDataFile::ReadFloat(Storage<float>& value, Dimension) const
{
    if (!m_Impl->m_Json) {
        value = ReadFloat();
        return true;
    }
    double number = 0.0;
    const rapidjson::Value* member = m_Impl->Find(value.GetJsonNameID());
    if (member == nullptr || !ReadJsonNumber(*member, number))
        return false;
    value = NarrowToFloat(number);
    return true;
}

bool CDataFile::ReadDouble(Storage<double>& value, Dimension) const
{
    if (!m_Impl->m_Json) {
        value = ReadDouble();
        return true;
    }
    double number = 0.0;
    const rapidjson::Value* member = m_Impl->Find(value.GetJsonNameID());
    if (member == nullptr || !ReadJsonNumber(*member, number))
        return false;
    value = number;
    return true;
}

bool CDataFile::ReadString(Storage<std::string>& value) const
{
    if (!m_Impl->m_Json) {
        value = ReadString();
        return true;
    }
    const rapidjson::Value* member = m_Impl->Find(value.GetJsonNameID());
    if (member == nullptr || !member->IsString())
        return false;
    value = std::string(member->GetString(), member->GetStringLength());
    return true;
}

bool CDataFile::ReadBool(Storage<bool>& value) const
{
    if (!m_Impl->m_Json) {
        value = ReadBool(false, "YES|Y", "NO|N");
        return true;
    }
    const rapidjson::Value* member = m_Impl->Find(value.GetJsonNameID());
    if (member == nullptr)
        return false;
    const auto flag = JsonFlag(*member);
    if (!flag)
        return false;
    value = *flag;
    return true;
}

// ---- plain writes ----

void CDataFile::WriteInt(int value)
{
    Impl& impl = *m_Impl;
    if (impl.m_Json) {
        impl.Key(0);
        impl.m_Writer.Int(value);
        return;
    }
    impl.WriteLine(std::to_string(value));
}

void CDataFile::WriteFloat(float value, Dimension)
{
    Impl& impl = *m_Impl;
    if (impl.m_Json) {
        impl.Key(0);
        impl.JsonFloat(value);
        return;
    }
    impl.WriteLine(FormatFloat(value));
}

void CDataFile::WriteDouble(double value, Dimension)
{
    Impl& impl = *m_Impl;
    if (impl.m_Json) {
        impl.Key(0);
        impl.JsonDouble(value);
        return;
    }
    impl.WriteLine(FormatDouble(value));
}

void CDataFile::WriteString(std::string_view value)
{
    Impl& impl = *m_Impl;
    if (impl.m_Json) {
        impl.Key(0);
        impl.JsonString(value);
        return;
    }
    impl.WritePositionalString(value);
}

void CDataFile::WriteChar(char value) { WriteInt(static_cast<unsigned char>(value)); }

void CDataFile::WriteVsingle2(float x, float y, Dimension)
{
    Impl& impl = *m_Impl;
    if (impl.m_Json) {
        impl.Key(0);
        impl.m_Writer.StartArray();
        impl.JsonFloat(x);
        impl.JsonFloat(y);
        impl.m_Writer.EndArray();
        return;
    }
    impl.WriteLine(FormatFloat(x) + " " + FormatFloat(y));
}

void CDataFile::WriteVsingle3(float x, float y, float z, Dimension)
{
    Impl& impl = *m_Impl;
    if (impl.m_Json) {
        impl.Key(0);
        impl.m_Writer.StartArray();
        impl.JsonFloat(x);
        impl.JsonFloat(y);
        impl.JsonFloat(z);
        impl.m_Writer.EndArray();
        return;
    }
    impl.WriteLine(FormatFloat(x) + " " + FormatFloat(y) + " " + FormatFloat(z));
}

void CDataFile::WriteVdouble2(double x, double y, Dimension)
{
    Impl& impl = *m_Impl;
    if (impl.m_Json) {
        impl.Key(0);
        impl.m_Writer.StartArray();
        impl.JsonDouble(x);
        impl.JsonDouble(y);
        impl.m_Writer.EndArray();
        return;
    }
    impl.WriteLine(FormatDouble(x) + " " + FormatDouble(y));
}

void CDataFile::WriteBool(bool value, std::string_view yes, std::string_view no)
{
    Impl& impl = *m_Impl;
    if (impl.m_Json) {
        impl.Key(0);
        impl.JsonString(value ? yes : no);
        return;
    }
    impl.WriteLine(value ? yes : no);
}

// ---- storage writes ----

void CDataFile::WriteInt(const Storage<int>& value, Dimension)
{
    Impl& impl = *m_Impl;
    if (impl.m_Json) {
        impl.Key(value.GetJsonNameID());
        impl.m_Writer.Int(value);
        return;
    }
    WriteInt(value.Get());
}

void CDataFile::WriteFloat(const Storage<float>& value, Dimension)
{
    Impl& impl = *m_Impl;
    if (impl.m_Json) {
        impl.Key(value.GetJsonNameID());
        impl.JsonFloat(value);
        return;
    }
    WriteFloat(value.Get());
}

void CDataFile::WriteDouble(const Storage<double>& value, Dimension)
{
    Impl& impl = *m_Impl;
    if (impl.m_Json) {
        impl.Key(value.GetJsonNameID());
        impl.JsonDouble(value);
        return;
    }
    WriteDouble(value.Get());
}

void CDataFile::WriteString(const Storage<std::string>& value)
{
    Impl& impl = *m_Impl;
    if (impl.m_Json) {
        impl.Key(value.GetJsonNameID());
        impl.JsonString(value.Get());
        return;
    }
    WriteString(std::string_view(value.Get()));
}

void CDataFile::WriteBool(const Storage<bool>& value, std::string_view yes, std::string_view no)
{
    Impl& impl = *m_Impl;
    if (impl.m_Json) {
        impl.Key(value.GetJsonNameID());
        impl.JsonString(value ? yes : no);
        return;
    }
    WriteBool(value.Get(), yes, no);
}

// ---- record ends ----

void CDataFile::ReadEnd(bool, bool) const
{
    if (m_Impl->m_Json)
        return;
    ReadScopeEnd(&m_Impl->m_File, SCOPE_RECORD);
}

void CDataFile::WriteEnd(bool element)
{
    Impl& impl = *m_Impl;
    if (impl.m_Json)
        return;
    if (element || impl.m_RecordOpen || !impl.m_ModuleOpen) {
        WriteScopeEnd(&impl.m_File, SCOPE_RECORD);
        if (!element)
            impl.m_RecordOpen = false;
        return;
    }
    const std::size_t length = impl.m_File.GetPosition() - impl.m_ModuleBodyStart;
    std::string digits = std::to_string(length);
    digits.insert(0, static_cast<std::size_t>(kHeaderLengthDigits) - digits.size(), '0');
    impl.m_File.Patch(impl.m_ModuleLengthAt, digits);
    WriteScopeEnd(&impl.m_File, SCOPE_MODULE);
    impl.m_ModuleOpen = false;
}

void CDataFile::SetVersion(int version, bool) const { m_Impl->m_ElementVersion = version; }

int CDataFile::GetVersion() const { return m_Impl->m_ElementVersion; }

// ---- keyed structure ----

bool CDataFile::SelectCurrentObject(JsonNameID id) const
{
    Impl& impl = *m_Impl;
    if (!impl.m_Json)
        return true;
    const rapidjson::Value* value = impl.Find(id);
    if (value == nullptr || !value->IsObject())
        return false;
    impl.m_ReadStack.push_back(Impl::ReadFrame{value, 0, 0});
    return true;
}

bool CDataFile::SelectCurrentArray(JsonNameID id) const
{
    Impl& impl = *m_Impl;
    if (!impl.m_Json)
        return true;
    const rapidjson::Value* value = impl.Find(id);
    if (value == nullptr || !value->IsArray())
        return false;
    impl.m_ReadStack.push_back(Impl::ReadFrame{value, 0, 0});
    return true;
}

void CDataFile::FinishCurrentObject(bool) const
{
    if (m_Impl->m_Json && m_Impl->m_ReadStack.size() > 1)
        m_Impl->m_ReadStack.pop_back();
}

void CDataFile::FinishCurrentArray(bool) const { FinishCurrentObject(true); }

const rapidjson::Value& CDataFile::GetCurrentRJObject() const
{
    static const rapidjson::Value kNull;
    if (!m_Impl->m_Json || m_Impl->m_ReadStack.empty())
        return kNull;
    return *m_Impl->Current().m_Value;
}

void CDataFile::SetCurrentRJObject(const rapidjson::Value& value) const
{
    if (m_Impl->m_Json)
        m_Impl->m_ReadStack.push_back(Impl::ReadFrame{&value, 0, 0});
}

bool CDataFile::SetCurrentRJArray(const rapidjson::Value& value) const
{
    if (!m_Impl->m_Json)
        return true;
    if (!value.IsArray())
        return false;
    m_Impl->m_ReadStack.push_back(Impl::ReadFrame{&value, 0, 0});
    return true;
}

bool CDataFile::SetBaseArrayRJItem() const
{
    Impl& impl = *m_Impl;
    if (!impl.m_Json)
        return true;
    const rapidjson::Value& current = *impl.Current().m_Value;
    if (!current.IsArray() || current.Empty())
        return false;
    impl.m_ReadStack.push_back(Impl::ReadFrame{&current[0], 0, 0});
    return true;
}

void CDataFile::WriteObjectStart(Dimension)
{
    if (m_Impl->m_Json)
        m_Impl->StartStructure(0, false);
    else
        m_Impl->m_RecordOpen = true;
}

void CDataFile::WriteObjectStart(JsonNameID id, Dimension)
{
    if (m_Impl->m_Json)
        m_Impl->StartStructure(id, false);
    else
        m_Impl->m_RecordOpen = true;
}

void CDataFile::WriteObjectEnd(Dimension)
{
    if (m_Impl->m_Json)
        m_Impl->EndStructure(false);
}

void CDataFile::WriteArrayStart(JsonNameID id, Dimension)
{
    if (m_Impl->m_Json)
        m_Impl->StartStructure(id, true);
}

void CDataFile::WriteArrayEnd(Dimension)
{
    if (m_Impl->m_Json)
        m_Impl->EndStructure(true);
}

// ---- tolerant record end ----

void ObjectEndErrorTolerantReadEnd(const CDataFile& file)
{
    if (file.IsJson())
        return;
    CFile* stream = file.File();
    const std::size_t before = stream->GetPosition();
    try {
        file.ReadEnd(false, false);
        return;
    } catch (const std::runtime_error&) {
        // A damaged end: give back the byte that was not the end mark, then step over a module end
        // that stands there instead (older files end a module without ending its last record).
        if (stream->GetPosition() > before)
            stream->Seek(-1, CFile::CURRENT);
    }
    file.SkipModuleEnd();
}

} // namespace Tarko::FileIO
