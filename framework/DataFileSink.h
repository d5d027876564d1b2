// Tarko::FileIO::CDataFileSink: where the bytes of a data file being written go, in memory or on to a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Tarko::FileIO {

// A file that would pass its sink's limit: nothing past the limit was written.
class CDataFileTooLarge : public std::runtime_error
{
public:
    explicit CDataFileTooLarge(std::uintmax_t limit);
    std::uintmax_t m_Limit; // bytes
};

// A write the system refused (a full disk, the process's file-size limit): its error number.
class CDataFileWriteError : public std::runtime_error
{
public:
    explicit CDataFileWriteError(int error);
    int m_Error;
};

// The bytes of a data file as they are written. In memory every byte is kept (Memory()); to a file
// they pass through a buffer of kBufferBytes, so that a file of any size is written in the memory of
// the buffer. A file sink takes at most its limit in all: the write that would pass it throws
// CDataFileTooLarge and writes nothing; a write the system refuses throws CDataFileWriteError. After
// either, every further write throws the same again (a caller that went on would write a file with a
// hole in it).
class CDataFileSink
{
public:
    // Bytes held before they go to the file.
    static constexpr std::size_t kBufferBytes = std::size_t{2} << 20;

    // In memory, without limit.
    CDataFileSink() = default;
    // On to the open descriptor, from its start (the descriptor stays open: its owner syncs and closes it).
    CDataFileSink(int descriptor, std::uintmax_t limit);
    CDataFileSink(const CDataFileSink&) = delete;
    CDataFileSink& operator=(const CDataFileSink&) = delete;

    void Append(std::string_view bytes);
    void Put(char byte)
    {
        if (m_Buffer.size() < m_Room)
            m_Buffer.push_back(byte);
        else
            Append(std::string_view(&byte, 1));
    }
    // Overwrites bytes already appended (a header completed once what it heads is written).
    void Overwrite(std::uintmax_t position, std::string_view bytes);
    // Passes the buffered bytes on to the file (in memory: nothing to do).
    void Flush();

    // Bytes appended so far.
    std::uintmax_t Size() const { return m_Flushed + m_Buffer.size(); }
    bool InMemory() const { return m_Descriptor < 0; }
    // The bytes of an in-memory sink (of a file sink: those not yet passed on).
    const std::string& Memory() const { return m_Buffer; }

private:
    enum class FAILURE { NONE, TOO_LARGE, WRITE };

    [[noreturn]] void Fail(FAILURE failure, int error = 0);
    [[noreturn]] void Rethrow() const;
    void WriteAt(std::uintmax_t position, std::string_view bytes);
    // How many bytes the buffer takes before the next one goes to Append.
    void SetRoom();

    int m_Descriptor = -1;
    std::uintmax_t m_Limit = std::numeric_limits<std::uintmax_t>::max();
    std::uintmax_t m_Flushed = 0; // bytes already in the file
    std::string m_Buffer;
    std::size_t m_Room = std::numeric_limits<std::size_t>::max();
    FAILURE m_Failure = FAILURE::NONE;
    int m_Error = 0;
};

} // namespace Tarko::FileIO
