// The positional encoding of a data file: text fields, raw values and end marks on one byte stream.
#include "framework/DataFilePositional.h"

#include "framework/NumberText.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>

namespace Tarko::FileIO {

namespace {

// WriteHeader writes this many zeros, and WriteEnd later patches the real length over them with
// leading zeros: 345 becomes 000000000345. The patch must not change the header's size, or the
// bytes after it would no longer start where they were written.
constexpr int kHeaderLengthDigits = 12; // fixed width, so the length can be filled in afterwards
constexpr std::string_view kModuleEndMark = "#ME\n";

// The components of one vector line, separated by single blanks; anything else is damage.
template <class T, class Parse>
void ParseComponents(std::string_view line, std::span<T> values, Parse parse)
{
    // Every value but the last needs a blank after it, and the last must have none, so both a
    // short and a long line throw. Three values read "1 2 3" but refuse "1 2" and "1 2 3 4".
    // Values parsed before the damage stay stored in the span.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto space = line.find(' ');
        if ((i + 1 < values.size()) == (space == std::string_view::npos))
            CDataFileForm::ThrowReadError();
        const auto value = parse(line.substr(0, space));
        if (!value)
            CDataFileForm::ThrowReadError();
        values[i] = *value;
        if (space != std::string_view::npos)
            line.remove_prefix(space + 1);
    }
}

template <class T, class Format>
std::string JoinComponents(std::span<const T> values, Format format)
{
    std::string line;
    for (const T value : values) {
        if (!line.empty())
            line += ' ';
        line += format(value);
    }
    return line;
}

} // namespace

// Only the sink's address is kept, so the sink must outlive this object's writes and the call to
// Finish.
CDataFilePositional::CDataFilePositional(CDataFileSink& sink) : m_Sink(&sink) { m_File = CFile::To(sink); }

CDataFilePositional::CDataFilePositional(CFileText text) { m_File = CFile(std::move(text)); }

// A file sink holds bytes back in its buffer, so the tail of the file reaches the descriptor only
// through this flush. It can throw the sink's errors.
void CDataFilePositional::Finish()
{
    if (m_Sink != nullptr)
        m_Sink->Flush();
}

// Returns a view into the file's own bytes, without the newline, and moves past both: "12" and its
// newline advance the position by 3. A last line with no newline counts as damage.
std::string_view CDataFilePositional::ReadLine() const
{
    const std::string_view rest = std::string_view(m_File.Bytes()).substr(m_File.GetPosition());
    const auto lineEnd = rest.find('\n');
    if (lineEnd == std::string_view::npos)
        ThrowReadError();
    m_File.Seek(static_cast<long long>(lineEnd + 1), CFile::CURRENT);
    return rest.substr(0, lineEnd);
}

// The text must not contain a newline, since ReadLine would stop there; free text goes through
// WriteText instead. Marking the record open makes the next WriteEnd(false) close a record and not
// the module.
void CDataFilePositional::WriteLine(std::string_view text)
{
    m_RecordOpen = true;
    m_File.Write(text);
    m_File.Write("\n", 1);
}

// Reads length, colon, bytes and newline. For "5:hello" plus newline the colon is at 1, the text
// starts at 2, the newline must be at 7, and the position moves on by 8. Because the length
// decides where the text stops, it may itself hold colons and newlines.
std::string CDataFilePositional::ReadText() const
{
    const std::string_view rest = std::string_view(m_File.Bytes()).substr(m_File.GetPosition());
    const auto colon = rest.find(':');
    // At most ten digits may stand before the colon; an empty length is refused.
    if (colon == std::string_view::npos || colon == 0 || colon > 10)
        ThrowReadError();
    std::size_t length = 0;
    const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + colon, length);
    // The number must reach right up to the colon, so "5x:" is damage and not a length of 5.
    if (ec != std::errc() || ptr != rest.data() + colon)
        ThrowReadError();
    // The length is checked against what is left before anything is allocated.
    if (length > rest.size() - colon - 1 || rest.size() - colon - 1 - length < 1 || rest[colon + 1 + length] != '\n')
        ThrowReadError();
    std::string text(rest.substr(colon + 1, length));
    m_File.Seek(static_cast<long long>(colon + 1 + length + 1), CFile::CURRENT);
    return text;
}

void CDataFilePositional::WriteText(std::string_view text)
{
    m_RecordOpen = true;
    m_File.Write(std::to_string(text.size()));
    m_File.Write(":", 1);
    m_File.Write(text);
    m_File.Write("\n", 1);
}

// ---- file header and modules ----

void CDataFilePositional::WriteFileHeader(const CFileHeader& header)
{
    m_VersionFile = header.m_VersionFile;
    m_Binary = header.m_Binary;
    m_File.Write("#F " + std::to_string(header.m_VersionFile) + " " + (header.m_Binary ? "1" : "0") + "\n");
    WriteText(header.m_ProgramName);
    WriteText(header.m_ProgramVersion);
    // WriteText has just marked a record open, but the header's texts belong to no record.
    m_RecordOpen = false;
}

void CDataFilePositional::ReadFileHeader(CFileHeader& header)
{
    const std::string_view line = ReadLine();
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
    header.m_ProgramName = ReadText();
    header.m_ProgramVersion = ReadText();
    // Taken over only once both texts have been read, so a header that throws leaves this object's
    // version and binary flag as they were.
    m_VersionFile = header.m_VersionFile;
    m_Binary = header.m_Binary;
}

void CDataFilePositional::WriteHeader(const Data::CKeyParam& header)
{
    assert(!m_ModuleOpen && "a module ends before the next one starts");
    m_File.Write("#M " + std::to_string(header.m_Key) + " " + std::to_string(header.m_Count) + " " +
                 std::to_string(header.m_Version.m_Major) + " " + std::to_string(header.m_Version.m_Minor) + " ");
    // The position of the first placeholder digit, noted before the zeros are written, is where
    // WriteEnd patches the length.
    m_ModuleLengthAt = m_File.GetPosition();
    m_File.Write(std::string(kHeaderLengthDigits, '0') + "\n");
    WriteText(header.m_Description);
    // The body starts after the description. ReadHeader measures from the same point, so the two
    // must change together.
    m_ModuleBodyStart = m_File.GetPosition();
    m_ModuleOpen = true;
    // Undoes the mark set by writing the description. Without this, the WriteEnd(false) of a
    // module with no records would write a record end and leave the module open.
    m_RecordOpen = false;
}

bool CDataFilePositional::ReadHeader(Data::CKeyParam& header) const
{
    // No bytes left is the normal end of the modules; anything else must be a module header or it
    // throws.
    if (m_File.Remaining() == 0)
        return false;
    const std::string_view line = ReadLine();
    if (line.substr(0, 3) != "#M ")
        ThrowReadError("read error (module header)");
    std::array<long long, 5> numbers{};
    std::string_view rest = line.substr(3);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const auto space = rest.find(' ');
        // Exactly five numbers are accepted: key, count, major version, minor version and body
        // length. They are parsed as long long because a twelve-digit length does not fit an int;
        // the first four are range-checked before they are narrowed.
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
    header.m_Description = ReadText();
    // Every record takes at least its end mark: a count the rest of the file cannot hold is damage.
    if (header.m_Count < 0 || static_cast<std::size_t>(header.m_Count) > m_File.Remaining() / 2)
        ThrowReadError("read error (vector)");
    const std::size_t bodyStart = m_File.GetPosition();
    const long long bodyLength = numbers[4];
    // A length that leaves no space for the body and its four-byte end mark is not an error here.
    // The records can still be read one by one; only the jump in ReadToEnd is refused.
    m_ModuleEndKnown = bodyLength >= 0 && static_cast<unsigned long long>(bodyLength) <= m_File.Remaining() &&
                       m_File.Remaining() - static_cast<std::size_t>(bodyLength) >= kModuleEndMark.size();
    m_ModuleEnd = m_ModuleEndKnown ? bodyStart + static_cast<std::size_t>(bodyLength) : 0;
    m_ModuleState = ModuleState::OPEN;
    return true;
}

// Jumps to just behind the module's end mark, whatever has been read of the body. A module already
// ended returns true without moving, so a repeated call cannot skip into the next one. When it
// returns false the position is unchanged.
bool CDataFilePositional::ReadToEnd() const
{
    switch (m_ModuleState) {
    case ModuleState::NONE: return false;
    case ModuleState::ENDED: return true;
    case ModuleState::OPEN: break;
    }
    // The length alone is not relied on: the end mark must stand where it points. A placeholder
    // still at zero points at the start of the body, which fails here unless the body is empty.
    if (!m_ModuleEndKnown ||
        std::string_view(m_File.Bytes()).substr(m_ModuleEnd, kModuleEndMark.size()) != kModuleEndMark)
        return false;
    m_File.Seek(static_cast<long long>(m_ModuleEnd + kModuleEndMark.size()), CFile::BEGIN);
    m_ModuleState = ModuleState::ENDED;
    return true;
}

bool CDataFilePositional::PeekModuleEnd() const { return m_File.Peek(kModuleEndMark.size()) == kModuleEndMark; }

bool CDataFilePositional::SkipModuleEnd() const
{
    if (!PeekModuleEnd())
        return false;
    m_File.Seek(static_cast<long long>(kModuleEndMark.size()), CFile::CURRENT);
    // Records the end so that a later ReadToEnd stays put.
    m_ModuleState = ModuleState::ENDED;
    return true;
}

// ---- reads ----

std::optional<int> CDataFilePositional::ReadInt(JsonNameID) const
{
    const auto value = ParseInt(ReadLine());
    if (!value)
        ThrowReadError();
    return value;
}

std::optional<float> CDataFilePositional::ReadFloat(JsonNameID) const
{
    const auto value = ParseFloat(ReadLine());
    if (!value)
        ThrowReadError();
    return value;
}

std::optional<double> CDataFilePositional::ReadDouble(JsonNameID) const
{
    const auto value = ParseDouble(ReadLine());
    if (!value)
        ThrowReadError();
    return value;
}

std::optional<std::string> CDataFilePositional::ReadString(JsonNameID) const { return ReadText(); }

std::optional<bool> CDataFilePositional::ReadBool(JsonNameID, bool ignoreCase, std::string_view yes,
                                                  std::string_view no) const
{
    const std::string_view word = ReadLine();
    // The yes word is tested first, so a word matching both reads as true; one matching neither
    // throws.
    if (WordIn(word, yes, ignoreCase))
        return true;
    if (WordIn(word, no, ignoreCase))
        return false;
    ThrowReadError();
}

void CDataFilePositional::ReadFloats(std::span<float> values) const { ParseComponents(ReadLine(), values, ParseFloat); }

void CDataFilePositional::ReadDoubles(std::span<double> values) const
{
    ParseComponents(ReadLine(), values, ParseDouble);
}

// ---- writes ----

void CDataFilePositional::WriteInt(int value, JsonNameID) { WriteLine(std::to_string(value)); }

void CDataFilePositional::WriteFloat(float value, JsonNameID) { WriteLine(FormatFloat(value)); }

void CDataFilePositional::WriteDouble(double value, JsonNameID)
{
    // Values that are not finite take FormatDouble, and the rest are written through ShortestText.
    if (!std::isfinite(value)) {
        WriteLine(FormatDouble(value));
        return;
    }
    std::array<char, kShortestTextBytes> buffer;
    WriteLine(ShortestText(value, buffer));
}

void CDataFilePositional::WriteString(std::string_view value, JsonNameID) { WriteText(value); }

void CDataFilePositional::WriteBool(bool value, std::string_view yes, std::string_view no, JsonNameID)
{
    WriteLine(value ? yes : no);
}

void CDataFilePositional::WriteFloats(std::span<const float> values) { WriteLine(JoinComponents(values, FormatFloat)); }

void CDataFilePositional::WriteDoubles(std::span<const double> values)
{
    WriteLine(JoinComponents(values, FormatDouble));
}

// Chooses between a record end and the module end by state. An element end leaves the enclosing
// record open; otherwise the first WriteEnd(false) after a value closes the record, and the next
// one, with nothing written between, closes the module.
void CDataFilePositional::WriteEnd(bool element)
{
    if (element || m_RecordOpen || !m_ModuleOpen) {
        WriteScopeEnd(&m_File, SCOPE_RECORD);
        if (!element)
            m_RecordOpen = false;
        return;
    }
    // Measured before the end mark is written, so the length covers the body alone and leads a
    // reader to the mark's first byte.
    const std::size_t length = m_File.GetPosition() - m_ModuleBodyStart;
    std::string digits = std::to_string(length);
    digits.insert(0, static_cast<std::size_t>(kHeaderLengthDigits) - digits.size(), '0');
    m_File.Patch(m_ModuleLengthAt, digits);
    WriteScopeEnd(&m_File, SCOPE_MODULE);
    m_ModuleOpen = false;
}

const rapidjson::Value& CDataFilePositional::CurrentValue() const
{
    // Static, so the returned reference stays valid after the call; a positional file has no
    // current value to give.
    static const rapidjson::Value kNull;
    return kNull;
}

} // namespace Tarko::FileIO
