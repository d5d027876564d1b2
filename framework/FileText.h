// Tarko::FileIO::CFileText: the bytes of a data file read, mapped from the system's copy of the file or held.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Tarko::FileIO {

// A read-only mapping of a file, or bytes of its own. A mapping takes the file's pages as the
// system holds them: no copy, and no fresh memory to clear, however large the file.
class CFileText
{
public:
    CFileText();
    explicit CFileText(std::string bytes);
    // The file mapped when it is a plain file the system can map, else read whole (a pipe). Throws
    // std::runtime_error "cannot open <path>", "cannot read <path>", or "<path> is larger than the
    // largest data file read" beyond MaxDataFileBytes().
    static CFileText Load(const std::filesystem::path& path);
    CFileText(CFileText&& other) noexcept;
    CFileText& operator=(CFileText&& other) noexcept;
    ~CFileText();

    std::string_view View() const
    {
        return m_Mapping != nullptr ? std::string_view(static_cast<const char*>(m_Mapping), m_MappedBytes)
                                    : std::string_view(m_Bytes);
    }
    // The bytes to change: a mapped text is first copied into bytes of its own.
    std::string& Writable();

private:
    class CToucher;
    void Unmap();

    std::string m_Bytes;
    void* m_Mapping = nullptr;
    std::size_t m_MappedBytes = 0;
    std::unique_ptr<CToucher> m_Toucher;
};

} // namespace Tarko::FileIO
