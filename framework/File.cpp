// The in-memory byte stream of the data file.
#include "framework/File.h"

#include <algorithm>
#include <cassert>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace Tarko::FileIO {

// Only the flag is set: Write tests it before it reaches the text, so position and length stay 0
// however much is written.
CFile CFile::Null()
{
    CFile file;
    file.m_Null = true;
    return file;
}

CFile CFile::To(CDataFileSink& sink)
{
    CFile file;
    file.m_Sink = &sink;
    return file;
}

std::size_t CFile::Read(void* buffer, std::size_t count)
{
    // Remaining() subtracts unsigned values, so this relies on the cursor never passing the end.
    // With 10 bytes and the cursor at 8, a request for 4 copies 2 and leaves the cursor at 10.
    const std::size_t n = std::min(count, Remaining());
    if (n > 0)
        std::memcpy(buffer, m_Text.View().data() + m_Position, n);
    m_Position += n;
    return n;
}

void CFile::Write(const void* buffer, std::size_t count)
{
    // A zero count must return here as well, since Writable() would copy a whole mapped file into
    // memory for nothing.
    if (m_Null || count == 0)
        return;
    if (m_Sink != nullptr) {
        m_Sink->Append(std::string_view(static_cast<const char*>(buffer), count));
        return;
    }
    // Views taken earlier through Peek or Bytes must not be used after this: the mapping goes away
    // here, and the resize may move the string.
    std::string& bytes = m_Text.Writable();
    const std::size_t end = m_Position + count;
    // Only growth resizes, so bytes behind an overwrite stay. With 10 bytes and the cursor at 4,
    // writing 3 keeps the length at 10, while writing 8 makes it 12.
    if (end > bytes.size())
        bytes.resize(end);
    std::memcpy(bytes.data() + m_Position, buffer, count);
    m_Position = end;
}

bool CFile::Seek(long long offset, SeekPosition from)
{
    long long base = 0;
    if (from == CURRENT)
        base = static_cast<long long>(m_Position);
    else if (from == END)
        base = static_cast<long long>(m_Text.View().size());
    // The end itself is a valid target. In a stream of 10 bytes, -4 from END gives 6, and 1 from
    // END is refused.
    const long long target = base + offset;
    if (target < 0 || target > static_cast<long long>(m_Text.View().size()))
        return false;
    m_Position = static_cast<std::size_t>(target);
    return true;
}

std::string_view CFile::Peek(std::size_t count) const { return m_Text.View().substr(m_Position, count); }

void CFile::Patch(std::size_t position, std::string_view bytes)
{
    // Neither branch moves the cursor, so writing goes on at the end after a header is completed.
    if (m_Sink != nullptr) {
        m_Sink->Overwrite(position, bytes);
        return;
    }
    std::string& written = m_Text.Writable();
    assert(position + bytes.size() <= written.size() && "a patch overwrites bytes already written");
    std::copy(bytes.begin(), bytes.end(), written.begin() + static_cast<std::ptrdiff_t>(position));
}

} // namespace Tarko::FileIO

namespace Tarko::FileIO {

namespace {

constexpr std::string_view kRecordEnd = "E\n";
constexpr std::size_t kMaxBlanksBeforeRecordEnd = 2;
constexpr std::string_view kModuleEnd = "#ME\n";

void ThrowReadError() { throw std::runtime_error("read error"); }

// One raw 4-byte value (int or float) as its bits, little-endian. A read that finds fewer than 4
// bytes (or a null stream) leaves the value alone and the cursor where it was.
template <class T>
requires(sizeof(T) == 4) bool ReadRawFromFile(CFile* file, T* value)
{
    if (file == nullptr || file->IsNull())
        return false;
    // Read advances even when it comes up short, so the start is kept to undo that: with 3 bytes
    // left the cursor moves 3 and is then put back.
    const std::size_t start = file->GetPosition();
    unsigned char bytes[4] = {};
    if (file->Read(bytes, 4) != 4) {
        file->Seek(static_cast<long long>(start), CFile::BEGIN);
        return false;
    }
    // Shifts give the same value on any host byte order: 02 01 00 00 becomes 258. Each byte is
    // widened first, because a shift by 24 could otherwise reach the sign bit of an int.
    const std::uint32_t bits = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                               static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    *value = std::bit_cast<T>(bits);
    return true;
}

template <class T>
requires(sizeof(T) == 4) bool WriteRawToFile(CFile* file, const T* value)
{
    if (file == nullptr)
        return false;
    // The bit pattern is kept, not converted: 1.0f is 0x3F800000 and is written as 00 00 80 3F.
    const auto bits = std::bit_cast<std::uint32_t>(*value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                    static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
    file->Write(bytes, 4);
    return true;
}

} // namespace

void ReadScopeEnd(CFile* file, Scope scope)
{
    if (file == nullptr || file->IsNull())
        return;
    const std::string_view mark = scope == SCOPE_MODULE ? kModuleEnd : kRecordEnd;
    if (scope == SCOPE_RECORD) {
        // Opening repairs early files by writing "  E\n" over their four-byte record ends, so up to
        // two blanks may stand before a record end. They are passed over only when the mark follows,
        // so that a failed read consumes no more than it did without them.
        const std::string_view ahead = file->Peek(kMaxBlanksBeforeRecordEnd + 1);
        const std::size_t blanks = ahead.find_first_not_of(' ');
        // For "  E" the count is 2 and the cursor moves to the E. For " 5" it stays, and the loop
        // below fails on the blank.
        if (blanks != std::string_view::npos && blanks > 0 && ahead[blanks] == mark.front())
            file->Seek(static_cast<long long>(blanks), CFile::CURRENT);
    }
    for (const char expected : mark) {
        char byte = 0;
        if (file->Read(&byte, 1) != 1 || byte != expected)
            ThrowReadError();
    }
}

void WriteScopeEnd(CFile* file, Scope scope)
{
    if (file == nullptr)
        return;
    file->Write(scope == SCOPE_MODULE ? kModuleEnd : kRecordEnd);
}

bool ReadIntFromFile(CFile* file, int* value) { return ReadRawFromFile(file, value); }
bool WriteIntToFile(CFile* file, const int* value) { return WriteRawToFile(file, value); }
bool ReadFloatFromFile(CFile* file, float* value) { return ReadRawFromFile(file, value); }
bool WriteFloatToFile(CFile* file, const float* value) { return WriteRawToFile(file, value); }

} // namespace Tarko::FileIO
