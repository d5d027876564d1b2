// Tarko::FileIO::CFile: the byte stream under a positional data file, one cursor for text and raw values.
#pragma once

#include "framework/DataFileSink.h"
#include "framework/FileText.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Tarko::FileIO {

// Text fields and raw 4-byte values share the one cursor. A null stream (the one under a keyed
// data file) accepts every write and discards it, and has nothing to read. A stream to a sink
// appends every write to the sink (which outlives it) and holds no bytes itself: its position is
// the sink's size, and it has nothing to read.
class CFile
{
public:
    enum SeekPosition { BEGIN, CURRENT, END };

    CFile() = default;
    // A text read, to read from (written to, it is copied first).
    explicit CFile(CFileText text) : m_Text(std::move(text)) {}
    static CFile Null();
    static CFile To(CDataFileSink& sink);

    bool IsNull() const { return m_Null; }

    // Copies up to count bytes to buffer; returns how many were read (fewer at the end).
    std::size_t Read(void* buffer, std::size_t count);
    // Writes at the cursor, overwriting and then extending.
    void Write(const void* buffer, std::size_t count);
    void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }

    // Moves the cursor; false (cursor unchanged) when the target lies outside the stream.
    bool Seek(long long offset, SeekPosition from);
    std::size_t GetPosition() const
    {
        return m_Sink != nullptr ? static_cast<std::size_t>(m_Sink->Size()) : m_Position;
    }
    std::size_t GetLength() const
    {
        return m_Sink != nullptr ? static_cast<std::size_t>(m_Sink->Size()) : m_Text.View().size();
    }
    std::size_t Remaining() const { return m_Text.View().size() - m_Position; }

    // The bytes from the cursor on, without moving it.
    std::string_view Peek(std::size_t count) const;

    std::string_view Bytes() const { return m_Text.View(); }
    // Overwrites bytes already written (used to complete a header once its module is written).
    void Patch(std::size_t position, std::string_view bytes);

private:
    CFileText m_Text;
    std::size_t m_Position = 0;
    bool m_Null = false;
    CDataFileSink* m_Sink = nullptr;
};

} // namespace Tarko::FileIO

namespace Tarko::FileIO {

// What an end mark closes: a record ("E\n") or a module ("#ME\n").
enum Scope { SCOPE_RECORD = 1, SCOPE_MODULE = 2 };

// End marks straight on the byte stream. Reading consumes the mark's first byte and checks it, then
// the rest; a missing or damaged mark throws std::runtime_error "read error" with the cursor after the
// bytes consumed. A record end may follow up to two blanks ("  E\n", the four bytes that opening
// writes over the record ends of early files); the blanks are consumed only when the mark follows
// them. On a null stream (keyed files) both do nothing.
void ReadScopeEnd(CFile* file, Scope scope);
void WriteScopeEnd(CFile* file, Scope scope);

// One raw 4-byte little-endian value. Reads give false (value unchanged) when fewer than 4 bytes
// remain or the stream is null; writes give true (a null stream discards the bytes).
bool ReadIntFromFile(CFile* file, int* value);
bool WriteIntToFile(CFile* file, const int* value);
bool ReadFloatFromFile(CFile* file, float* value);
bool WriteFloatToFile(CFile* file, const float* value);

} // namespace Tarko::FileIO
