// The keyed encoding of a data file: a JSON document written through a pretty writer, read by name.
#include "framework/DataFileKeyed.h"

#include "framework/FiniteNumbersOnly.h"
#include "framework/JsonDocumentBuilder.h"
#include "framework/JsonNames.h"
#include "framework/KeyedElementCursor.h"
#include "framework/NumberText.h"

#include <rapidjson/reader.h>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <type_traits>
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

// The index of the member of the object named `name`, looked for first at `next`, then from the
// start; `next` becomes the place after it; the object's member count when none is so named.
// Records are read in the order they were written: the member looked for is nearly always the one
// after the last found. (A name an object holds twice, which the program never writes, is found
// where the reads in order come to it.)
rapidjson::SizeType FindMember(const rapidjson::Value& object, std::string_view name, rapidjson::SizeType& next)
{
    const auto named = [name](const rapidjson::Value::Member& member) {
        return std::string_view(member.name.GetString(), member.name.GetStringLength()) == name;
    };
    const rapidjson::SizeType count = object.MemberCount();
    const auto members = object.MemberBegin();
    if (next < count && named(members[next]))
        return next++;
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        if (named(members[i])) {
            next = i + 1;
            return i;
        }
    }
    return count;
}

// What is wrong with a number read into a field of type T, or nothing when the field holds it.
// Integers: whole numbers within an int's range. Floats: within a float's range, and not so small
// that they become zero. Doubles: anything but an infinity that stands as a number in the text (a
// number beyond a double's range: the program writes infinities as words) or a zero that the text
// wrote as a number too small for a double (vanished). Whether a NaN or an infinity is taken is
// CFiniteNumbersOnly's.
template <class T>
std::optional<std::string> NumberFault(double number, bool vanished, const rapidjson::Value& value)
{
    if constexpr (std::is_same_v<T, int>) {
        if (vanished || !std::isfinite(number) || number != std::trunc(number))
            return "which is no whole number";
        if (number < static_cast<double>(std::numeric_limits<int>::min()) ||
            number > static_cast<double>(std::numeric_limits<int>::max()))
            return "beyond the range of a whole number (" + std::to_string(std::numeric_limits<int>::min()) + " to " +
                   std::to_string(std::numeric_limits<int>::max()) + ")";
    } else if constexpr (std::is_same_v<T, float>) {
        constexpr double kLargest = std::numeric_limits<float>::max();
        if (std::isfinite(number) && std::fabs(number) > kLargest)
            return "beyond the range of a single-precision number";
        if (vanished || (number != 0.0 && static_cast<float>(number) == 0.0f))
            return "too small for a single-precision number, which would hold 0";
    }
    if (vanished)
        return "too small for a number, which would hold 0";
    if (value.IsDouble() && std::isinf(value.GetDouble()))
        return "beyond the range of a number";
    return std::nullopt;
}

// A flag from a keyed value; no value for a kind or word that says neither.
std::optional<bool> JsonFlag(const rapidjson::Value& value)
{
    if (value.IsBool())
        return value.GetBool();
    // A flag written as a number: any number other than 0 is true, as stored files read it.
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

// The text is kept for reading long arrays and for numbers the document holds as their text: the
// caller's may not outlive the file.
CDataFileKeyed::CDataFileKeyed(std::string_view text, std::size_t longArrayBytes)
    : CDataFileKeyed(CFileText(std::string(text)), longArrayBytes)
{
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

bool CDataFileKeyed::IsVanishedNumber(const rapidjson::Value& value) const
{
    if (!value.IsString() || value.GetStringLength() == 0)
        return false;
    // A text the document refers to in place stands right after its opening quote.
    const std::string_view text = m_Text.View();
    const auto address = reinterpret_cast<std::uintptr_t>(value.GetString());
    const auto first = reinterpret_cast<std::uintptr_t>(text.data());
    return address > first && address < first + text.size() && value.GetString()[-1] != '"';
}

std::string CDataFileKeyed::Holder(const rapidjson::Value& value) const
{
    const rapidjson::Value& current = *m_ReadStack.back().m_Value;
    if (current.IsObject()) {
        for (const auto& member : current.GetObject()) {
            if (&member.value == &value)
                return "the member \"" + std::string(member.name.GetString(), member.name.GetStringLength()) + "\"";
        }
    }
    return "a value";
}

std::string CDataFileKeyed::ValueText(const rapidjson::Value& value) const
{
    if (IsVanishedNumber(value))
        return std::string(value.GetString(), value.GetStringLength());
    if (value.IsString())
        return "\"" + std::string(value.GetString(), value.GetStringLength()) + "\"";
    if (value.IsNumber())
        return value.IsDouble() ? FormatDouble(value.GetDouble()) : std::to_string(value.GetInt64());
    if (value.IsBool())
        return value.GetBool() ? "true" : "false";
    return value.IsNull() ? "null" : IsArray(value) ? "an array" : "an object";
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
                if (m_File.IsVanishedNumber(placeholder))
                    return m_Out.RawValue(text, length, rapidjson::kNumberType);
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
    if (!value.IsObject()) {
        // A bare element entered as the current value is its own one unnamed value.
        if (id != 0 || frame.m_NextElement != 0)
            return nullptr;
        ++frame.m_NextElement;
        return &value;
    }
    const auto found = [&](rapidjson::SizeType index) -> const rapidjson::Value* {
        MarkFound(frame, index);
        return index < value.MemberCount() ? &value.MemberBegin()[index].value : nullptr;
    };
    if (id == 0)
        return found(FindMember(value, CMadeName::Unnamed(frame.m_Unnamed++).View(), frame.m_NextMember));
    if (const std::string_view name = FindJsonName(id); !name.empty()) {
        if (const rapidjson::SizeType index = FindMember(value, name, frame.m_NextMember); index < value.MemberCount())
            return found(index);
        // Records of a kind written in part (a state at its defaults) miss most of their members.
        if (!frame.m_DecimalNames) {
            frame.m_DecimalNames = std::ranges::any_of(value.GetObject(), [](const rapidjson::Value::Member& member) {
                return member.name.GetStringLength() != 0 && IsDigit(member.name.GetString()[0]);
            });
        }
        if (!*frame.m_DecimalNames)
            return found(value.MemberCount());
    }
    return found(FindMember(value, CMadeName::Decimal(id).View(), frame.m_NextMember));
}

void CDataFileKeyed::MarkFound(ReadFrame& frame, rapidjson::SizeType index) const
{
    const rapidjson::SizeType count = frame.m_Value->MemberCount();
    if (frame.m_FoundAt == kNoBits) {
        frame.m_FoundAt = m_Found.size();
        m_Found.resize(m_Found.size() + (count + 63) / 64, 0);
    }
    if (index < count)
        m_Found[frame.m_FoundAt + index / 64] |= std::uint64_t{1} << (index % 64);
}

bool CDataFileKeyed::HasMember(JsonNameID id) const
{
    const ReadFrame& frame = m_ReadStack.back();
    const rapidjson::Value& value = *frame.m_Value;
    if (!value.IsObject())
        return false;
    rapidjson::SizeType next = frame.m_NextMember;
    const std::string_view name = id == 0 ? std::string_view() : FindJsonName(id);
    if (!name.empty() && FindMember(value, name, next) < value.MemberCount())
        return true;
    const CMadeName made = id == 0 ? CMadeName::Unnamed(frame.m_Unnamed) : CMadeName::Decimal(id);
    return FindMember(value, made.View(), next) < value.MemberCount();
}

const rapidjson::Value* CDataFileKeyed::FindValue(JsonNameID id) const
{
    const rapidjson::Value* value = Find(id);
    if (value != nullptr)
        return value;
    const rapidjson::Value& current = *m_ReadStack.back().m_Value;
    if (m_Rules.m_MissingRefused && current.IsObject()) {
        // An unnamed value's name is the one the read looked for.
        const std::string name =
            id == 0 ? std::string(CMadeName::Unnamed(m_ReadStack.back().m_Unnamed - 1).View()) : JsonMemberName(id);
        MemberFault("the member \"" + name + "\" is missing");
    }
    // A number or a text where a record stands would read as a record of its defaults.
    if (m_Rules.m_MisfitRefused && id != 0 && m_ReadStack.size() > 1 && !current.IsObject() && !IsArray(current))
        MemberFault("a value holds " + ValueText(current) + ", which is no object of members");
    return value;
}

const rapidjson::Value& CDataFileKeyed::FindRequired(JsonNameID id) const
{
    const rapidjson::Value* value = FindValue(id);
    if (value == nullptr)
        ThrowReadError();
    return *value;
}

template <class T>
std::optional<T> CDataFileKeyed::FindNumber(JsonNameID id) const
{
    const rapidjson::Value* member = FindValue(id);
    if (member == nullptr)
        return std::nullopt;
    return TakeNumber<T>(*member, [&] { return Holder(*member); });
}

template <class T, class Naming>
std::optional<T> CDataFileKeyed::TakeNumber(const rapidjson::Value& value, const Naming& holder) const
{
    double number = 0.0;
    if (!m_Rules.m_MisfitRefused) {
        if (!ReadJsonNumber(value, number))
            return std::nullopt;
        if constexpr (std::is_same_v<T, int>)
            return NarrowToInt(number);
        else if constexpr (std::is_same_v<T, float>)
            return NarrowToFloat(number);
        else
            return number;
    }
    const auto fault = [&](const std::string& what) {
        MemberFault(holder() + " holds " + ValueText(value) + ", " + what);
    };
    const bool vanished = IsVanishedNumber(value);
    if (vanished) {
        number = value.GetString()[0] == '-' ? -0.0 : 0.0;
    } else if (value.IsString()) {
        // A word the program writes for a number that is not finite, or the whole text a number.
        const std::string_view text(value.GetString(), value.GetStringLength());
        const std::optional<double> special = SpecialValue(text);
        const std::optional<double> parsed = special ? special : ParseDouble(text);
        if (!parsed)
            fault("which is no number");
        number = *parsed;
    } else if (!ReadJsonNumber(value, number)) {
        fault("which is no number");
    }
    if (const std::optional<std::string> wrong = NumberFault<T>(number, vanished, value))
        fault(*wrong);
    if (!std::isfinite(number) && CFiniteNumbersOnly::Active())
        fault("which is not finite: a number of a model's input must be");
    return static_cast<T>(number);
}

// A vector is an array of numbers, or an object whose members are the components in order. While
// its components are read the vector is the current value, so that a message names it.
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
    PushCurrent(value);
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::optional<T> number;
        try {
            number = TakeNumber<T>(
                *parts[i], [&] { return value.IsArray() ? "component " + std::to_string(i + 1) : Holder(*parts[i]); });
        } catch (...) {
            LeaveCurrent();
            throw;
        }
        if (!number) {
            LeaveCurrent();
            ThrowReadError();
        }
        values[i] = *number;
    }
    LeaveCurrent();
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
    // The form's flag: a keyed file is never binary.
    ReadInt(kBinaryID);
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
    m_Found.clear();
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

std::optional<int> CDataFileKeyed::ReadInt(JsonNameID id) const { return FindNumber<int>(id); }

std::optional<float> CDataFileKeyed::ReadFloat(JsonNameID id) const { return FindNumber<float>(id); }

std::optional<double> CDataFileKeyed::ReadDouble(JsonNameID id) const { return FindNumber<double>(id); }

std::optional<std::string> CDataFileKeyed::ReadString(JsonNameID id) const
{
    const rapidjson::Value* member = FindValue(id);
    if (member == nullptr)
        return std::nullopt;
    const bool text = member->IsString() && !IsVanishedNumber(*member);
    if (!text && !m_Rules.m_MisfitRefused)
        return std::nullopt;
    if (!text)
        MemberFault(Holder(*member) + " holds " + ValueText(*member) + ", which is no text");
    return std::string(member->GetString(), member->GetStringLength());
}

std::optional<bool> CDataFileKeyed::ReadBool(JsonNameID id, bool ignoreCase, std::string_view yes,
                                             std::string_view no) const
{
    const rapidjson::Value* member = FindValue(id);
    if (member == nullptr)
        return std::nullopt;
    if (member->IsString()) {
        const std::string_view word(member->GetString(), member->GetStringLength());
        if (WordIn(word, yes, ignoreCase))
            return true;
        if (WordIn(word, no, ignoreCase))
            return false;
    }
    const std::optional<bool> flag = JsonFlag(*member);
    if (!flag && m_Rules.m_MisfitRefused)
        MemberFault(Holder(*member) + " holds " + ValueText(*member) + ", which is no flag");
    return flag;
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
    const rapidjson::Value* value = FindValue(id);
    if (value == nullptr || (array ? !IsArray(*value) : !value->IsObject()))
        return false;
    PushCurrent(*value);
    return true;
}

void CDataFileKeyed::FinishCurrent() const
{
    if (m_ReadStack.size() <= 1)
        return;
    const ReadFrame& frame = m_ReadStack.back();
    if (frame.m_FoundAt == kNoBits || !m_Rules.m_UnknownRefused) {
        LeaveCurrent();
        return;
    }
    // Every member of an object a read asked for is one its reader takes: a name it never looked up
    // is damage (a name changed, or a member added), whose value would be passed over.
    const rapidjson::SizeType count = frame.m_Value->MemberCount();
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        if ((m_Found[frame.m_FoundAt + i / 64] >> (i % 64) & 1) == 0) {
            const rapidjson::Value& name = frame.m_Value->MemberBegin()[i].name;
            const std::string fault = "the member \"" + std::string(name.GetString(), name.GetStringLength()) +
                                      "\" is none that a record of this place holds";
            // The message names the object; the reader's own frames are gone after it.
            const std::string place = Place();
            LeaveCurrent();
            m_MemberFault = "read error (member): " + place + ": " + fault;
            throw std::runtime_error(m_MemberFault);
        }
    }
    LeaveCurrent();
}

void CDataFileKeyed::LeaveCurrent() const
{
    if (m_ReadStack.size() <= 1)
        return;
    if (const std::size_t at = m_ReadStack.back().m_FoundAt; at != kNoBits)
        m_Found.resize(at);
    m_ReadStack.pop_back();
}

std::string CDataFileKeyed::Place() const
{
    std::string place;
    for (std::size_t depth = 1; depth < m_ReadStack.size(); ++depth) {
        const ReadFrame& parentFrame = m_ReadStack[depth - 1];
        const rapidjson::Value& parent = *parentFrame.m_Value;
        const rapidjson::Value* child = m_ReadStack[depth].m_Value;
        std::string step;
        if (parent.IsObject()) {
            for (const auto& member : parent.GetObject()) {
                if (&member.value == child)
                    step = "\"" + std::string(member.name.GetString(), member.name.GetStringLength()) + "\"";
            }
            if (depth == 1)
                step = "module " + step;
        } else {
            std::size_t index = 0;
            if (LongArray(parent) != nullptr && parentFrame.m_Cursor)
                index = parentFrame.m_Cursor->Taken();
            else if (parent.IsArray() && child >= parent.Begin() && child < parent.End())
                index = static_cast<std::size_t>(child - parent.Begin()) + 1;
            step = (depth == 2 ? "record " : "element ") + std::to_string(index);
        }
        place += (place.empty() ? "" : ", ") + step;
    }
    return place.empty() ? std::string("the file's root") : place;
}

void CDataFileKeyed::HoldCount(JsonNameID countID, int count, std::size_t elements) const
{
    if (m_Rules.m_MisfitRefused && (count < 0 || static_cast<std::size_t>(count) != elements))
        MemberFault("the member \"" + JsonMemberName(countID) + "\" counts " + std::to_string(count) +
                    " elements where the list beside it holds " + std::to_string(elements));
}

void CDataFileKeyed::MemberFault(const std::string& fault) const
{
    m_MemberFault = "read error (member): " + Place() + ": " + fault;
    throw std::runtime_error(m_MemberFault);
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
