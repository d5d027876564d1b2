// The sink of a data file being written: its buffer and the writes that pass it on to the file.
#include "framework/DataFileSink.h"

#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <system_error>

namespace Tarko::FileIO {

CDataFileTooLarge::CDataFileTooLarge(std::uintmax_t limit)
    : std::runtime_error("the data file would take more than " + std::to_string(limit) + " bytes"), m_Limit(limit)
{
}

CDataFileWriteError::CDataFileWriteError(int error)
    : std::runtime_error("cannot write the data file: " + std::generic_category().message(error)), m_Error(error)
{
}

CDataFileSink::CDataFileSink(int descriptor, std::uintmax_t limit) : m_Descriptor(descriptor), m_Limit(limit)
{
    assert(descriptor >= 0 && "a file sink writes to an open descriptor");
    m_Buffer.reserve(kBufferBytes);
    SetRoom();
}

void CDataFileSink::SetRoom()
{
    if (m_Failure != FAILURE::NONE)
        m_Room = 0;
    else if (!InMemory())
        m_Room = static_cast<std::size_t>(std::min<std::uintmax_t>(kBufferBytes, m_Limit - m_Flushed));
}

void CDataFileSink::Fail(FAILURE failure, int error)
{
    m_Failure = failure;
    m_Error = error;
    m_Buffer.clear();
    SetRoom();
    Rethrow();
}

void CDataFileSink::Rethrow() const
{
    if (m_Failure == FAILURE::TOO_LARGE)
        throw CDataFileTooLarge(m_Limit);
    throw CDataFileWriteError(m_Error);
}

void CDataFileSink::WriteAt(std::uintmax_t position, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(m_Descriptor, bytes.data(), bytes.size(), static_cast<off_t>(position));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            Fail(FAILURE::WRITE, written < 0 ? errno : EIO);
        bytes.remove_prefix(static_cast<std::size_t>(written));
        position += static_cast<std::uintmax_t>(written);
    }
}

void CDataFileSink::Append(std::string_view bytes)
{
    // Most writes are a field of a few bytes that fits in the buffer (the room is 0 after a failure).
    if (bytes.size() <= m_Room - m_Buffer.size() && !bytes.empty()) {
        m_Buffer.append(bytes);
        return;
    }
    if (m_Failure != FAILURE::NONE)
        Rethrow();
    if (InMemory()) {
        m_Buffer.append(bytes);
        return;
    }
    // Refused before a byte of it is written: the file never passes the limit.
    if (bytes.size() > m_Limit - Size())
        Fail(FAILURE::TOO_LARGE);
    if (m_Buffer.size() + bytes.size() > kBufferBytes) {
        Flush();
        if (bytes.size() >= kBufferBytes) {
            WriteAt(m_Flushed, bytes);
            m_Flushed += bytes.size();
            SetRoom();
            return;
        }
    }
    m_Buffer.append(bytes);
}

void CDataFileSink::Overwrite(std::uintmax_t position, std::string_view bytes)
{
    if (m_Failure != FAILURE::NONE)
        Rethrow();
    assert(position + bytes.size() <= Size() && "an overwrite changes bytes already appended");
    if (position >= m_Flushed) {
        std::ranges::copy(bytes, m_Buffer.begin() + static_cast<std::ptrdiff_t>(position - m_Flushed));
        return;
    }
    // Part of it is in the file already: the buffer goes first, so that the file holds every byte
    // before it.
    Flush();
    WriteAt(position, bytes);
}

void CDataFileSink::Flush()
{
    if (m_Failure != FAILURE::NONE)
        Rethrow();
    if (InMemory() || m_Buffer.empty())
        return;
    WriteAt(m_Flushed, m_Buffer);
    m_Flushed += m_Buffer.size();
    m_Buffer.clear();
    SetRoom();
}

} // namespace Tarko::FileIO
