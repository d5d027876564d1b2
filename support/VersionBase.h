// Version records: the four-part file and product versions, the file flags and the named strings.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelm {

// The fixed part of a version record.
struct CFixedFileInfo
{
    std::array<std::uint16_t, 4> m_FileVersion{}; // major, minor, build, revision
    std::array<std::uint16_t, 4> m_ProductVersion{};
    std::uint32_t m_FileFlagsMask = 0x3F; // flags that are valid
    std::uint32_t m_FileFlags = 0;        // 0x2: pre-release
};

// A loaded version record.
struct CVersionBuffer
{
    CFixedFileInfo m_Fixed;
    std::map<std::string, std::string> m_Strings; // "CompanyName", "ProductName", ... (names case-sensitive)
};

using VersionNumbers = std::vector<std::uint16_t>;

class CVersionBase
{
public:
    virtual ~CVersionBase() = default;

    static constexpr std::uint32_t PRERELEASE_FLAG = 0x2;

    // The version record of a file:
    //  - for the file of the module this copy of the library describes, the record compiled into it;
    //  - otherwise the version file beside it, the file's path followed by ".version";
    //  - otherwise, for a file whose name ends in ".avf", the file itself.
    // A version file holds "name=value" lines: the strings of the record; "FileVersion" and
    // "ProductVersion" also give the four numbers (missing trailing parts are 0) and "FileFlags" and
    // "FileFlagsMask" (decimal or 0x hexadecimal) the flags. Null when there is no readable record.
    static std::unique_ptr<CVersionBuffer> loadVersionBuffer(const std::string& filePath);
    // Parses the text of a version file.
    static CVersionBuffer parseVersionText(const std::string& text);
    // The record compiled into this binary.
    static const CVersionBuffer& getCompiledVersionBuffer();

    static const CFixedFileInfo* getFixedFileInfo(const CVersionBuffer* buffer);
    static VersionNumbers getFileVersion(const CVersionBuffer* buffer); // four numbers, or none
    static VersionNumbers getProductVersion(const CVersionBuffer* buffer);
    static std::string getString(const std::string& name, const CVersionBuffer* buffer); // "" when missing
    // The pre-release bit is set both in the flags and in the mask.
    static bool isPrerelease(const CFixedFileInfo& info);
};

} // namespace Kelm
