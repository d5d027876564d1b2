// The text of a data file read: mapped, or read whole where the file cannot be mapped.
#include "framework/FileText.h"

#include "framework/DataFileBound.h"

#include "support/Processors.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

namespace Tarko::FileIO {

namespace {

// Refuses a file larger than the largest data file read.
void CheckBound(const std::filesystem::path& path, std::uintmax_t size)
{
    if (size > MaxDataFileBytes())
        throw std::runtime_error(path.string() + " is larger than the largest data file read");
}

// The file's size, none when it cannot be taken; a file larger than the largest data file read is refused.
std::optional<std::uintmax_t> BoundedSize(const std::filesystem::path& path)
{
    std::error_code code;
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    if (code)
        return std::nullopt;
    CheckBound(path, size);
    return size;
}

// Asks the system to back the whole pages of a large fresh buffer with huge pages: filling it then
// takes one page fault per 2 MiB instead of one per 4 kB, which is most of the cost of a fresh buffer
// of a large file. Only an advice: nothing changes where the system does not take it.
void AdviseHugePages(char* buffer, std::size_t size)
{
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(buffer) + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(buffer) + size) & ~(kHugePage - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path.string());
    const std::optional<std::uintmax_t> size = BoundedSize(path);
    // Read into a buffer of the file's size: a growing buffer would hold up to twice the file.
    std::string bytes;
    if (size) {
        bytes.reserve(static_cast<std::size_t>(*size));
        AdviseHugePages(bytes.data(), bytes.capacity());
        bytes.resize(static_cast<std::size_t>(*size));
    }
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad())
        throw std::runtime_error("cannot read " + path.string());
    // A file that grew since its size was taken (or whose size is unknown) is read to its end.
    if (in) {
        std::ostringstream rest;
        rest << in.rdbuf();
        bytes += std::move(rest).str();
        if (in.bad() || bytes.size() > MaxDataFileBytes())
            throw std::runtime_error("cannot read " + path.string());
    }
    return bytes;
}

// Mappings from this size on are touched ahead of the reader (bytes).
constexpr std::size_t kTouchAheadBytes = std::size_t{16} << 20;

} // namespace

// A thread that reads a byte of every page of a large mapping, from its start on, while the reader
// reads it: the first touch of a page is the costly one (the system maps it into the process then),
// and it is made here, beside the reading rather than in its way.
class CFileText::CToucher
{
public:
    CToucher(const char* start, std::size_t bytes) : m_Thread([this, start, bytes] { Touch(start, bytes); }) {}
    ~CToucher()
    {
        m_Stop = true;
        m_Thread.join();
    }

private:
    void Touch(const char* start, std::size_t bytes)
    {
        const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const volatile char* bytesRead = start; // each read made, though its value is not used
        for (std::size_t at = 0; at < bytes && !m_Stop.load(std::memory_order_relaxed); at += page)
            static_cast<void>(bytesRead[at]);
    }

    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

CFileText CFileText::Load(const std::filesystem::path& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        throw std::runtime_error("cannot open " + path.string());
    const std::unique_ptr<const int, void (*)(const int*)> closer(&descriptor, [](const int* open) { ::close(*open); });
    struct stat status = {};
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        const auto size = static_cast<std::uintmax_t>(status.st_size);
        CheckBound(path, size);
        if (size == 0)
            return CFileText();
        // Mapped at once, the reading never stops for the system to find a page of the file.
        void* mapping =
            ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, descriptor, 0);
        if (mapping != MAP_FAILED) {
            CFileText text;
            text.m_Mapping = mapping;
            text.m_MappedBytes = static_cast<std::size_t>(size);
            if (text.m_MappedBytes >= kTouchAheadBytes && Kelm::ProcessorsToRunOn() > 1) {
                try {
                    text.m_Toucher = std::make_unique<CToucher>(static_cast<const char*>(mapping), text.m_MappedBytes);
                } catch (const std::system_error&) {
                    // No thread to be had: the reader touches the pages as it reads.
                }
            }
            return text;
        }
    }
    return CFileText(ReadWholeFile(path));
}

CFileText::CFileText() = default;

CFileText::CFileText(std::string bytes) : m_Bytes(std::move(bytes)) {}

CFileText::CFileText(CFileText&& other) noexcept
    : m_Bytes(std::move(other.m_Bytes)),
      m_Mapping(std::exchange(other.m_Mapping, nullptr)),
      m_MappedBytes(std::exchange(other.m_MappedBytes, 0)),
      m_Toucher(std::move(other.m_Toucher))
{
}

CFileText& CFileText::operator=(CFileText&& other) noexcept
{
    if (this != &other) {
        Unmap();
        m_Bytes = std::move(other.m_Bytes);
        m_Mapping = std::exchange(other.m_Mapping, nullptr);
        m_MappedBytes = std::exchange(other.m_MappedBytes, 0);
        m_Toucher = std::move(other.m_Toucher);
    }
    return *this;
}

CFileText::~CFileText() { Unmap(); }

std::string& CFileText::Writable()
{
    if (m_Mapping != nullptr) {
        m_Bytes.assign(View());
        Unmap();
    }
    return m_Bytes;
}

void CFileText::Unmap()
{
    m_Toucher.reset(); // before the pages it reads go
    if (m_Mapping != nullptr)
        ::munmap(m_Mapping, m_MappedBytes);
    m_Mapping = nullptr;
    m_MappedBytes = 0;
}

} // namespace Tarko::FileIO
