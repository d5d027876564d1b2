// Version records: the four-part file and product versions, the file flags and the named strings.
#include "support/VersionBase.h"

#include "support/Assertions.h"
#include "support/Locator.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace Kelm {

namespace {

// Version files are a few lines; anything larger is not one.
constexpr std::uintmax_t MAX_VERSION_FILE_BYTES = 64 * 1024;

// Two steps are needed because # turns its operand into text unexpanded: KELM_NUMBER_TEXT lets the
// argument expand to its number first, and KELM_TEXT then quotes it. With one step the text would
// be the macro's name.
#define KELM_TEXT(x) #x
#define KELM_NUMBER_TEXT(x) KELM_TEXT(x)

// Up to four dot-separated numbers of 0..65535; false (numbers unchanged) when malformed.
bool parseVersionNumbers(const std::string& text, std::array<std::uint16_t, 4>& numbers)
{
    // Parsing fills a zeroed copy, so a failure halfway leaves the caller's numbers alone and
    // "5.2" gives 5, 2, 0, 0.
    std::array<std::uint16_t, 4> parsed{};
    const char* position = text.data();
    const char* const end = text.data() + text.size();
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        const auto result = std::from_chars(position, end, parsed[i]);
        // An empty part, a sign, a blank or a number above 65535 fails here, so "1..2" and "1.2."
        // are both malformed.
        if (result.ec != std::errc())
            return false;
        position = result.ptr;
        if (position == end) {
            numbers = parsed;
            return true;
        }
        if (*position != '.')
            return false;
        ++position;
    }
    // Reached when a dot follows the fourth number, as in "1.2.3.4.5".
    return false;
}

bool parseFlags(const std::string& text, std::uint32_t& flags)
{
    // from_chars takes no 0x prefix, even in base 16, so the prefix is skipped and only selects
    // the base: "0x3F" is read from "3F" as 63.
    const bool hex = boost::algorithm::istarts_with(text, "0x");
    const char* begin = text.data() + (hex ? 2 : 0);
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(begin, end, flags, hex ? 16 : 10);
    return result.ec == std::errc() && result.ptr == end && begin != end;
}

std::unique_ptr<CVersionBuffer> readVersionFile(const fs::path& path)
{
    std::error_code error;
    // The tests run left to right, so only a regular file is sized and opened. When file_size
    // fails it sets the error and returns the largest value, which gives null as well.
    if (!fs::is_regular_file(path, error) || fs::file_size(path, error) > MAX_VERSION_FILE_BYTES || error)
        return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    return std::make_unique<CVersionBuffer>(CVersionBase::parseVersionText(text.str()));
}

bool isCurrentModuleFile(const std::string& filePath)
{
    const std::string module = getLocation(LOCATION_FILE_MODULE);
    std::error_code error;
    // Compares the files themselves and not the spelling of their paths, so a relative path or a
    // link to the module matches too. A file that does not exist gives false.
    return !module.empty() && fs::equivalent(filePath, module, error) && !error;
}

} // namespace

CVersionBuffer CVersionBase::parseVersionText(const std::string& text)
{
    CVersionBuffer buffer;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        boost::algorithm::trim(line);
        const std::size_t equals = line.find('=');
        // Lines starting with # or ; are comments. They and lines without an equals sign are
        // skipped without failing the parse. Only the first equals sign splits a line, so a value
        // may contain more of them.
        if (line.empty() || line.front() == '#' || line.front() == ';' || equals == std::string::npos)
            continue;
        const std::string name = boost::algorithm::trim_copy(line.substr(0, equals));
        const std::string value = boost::algorithm::trim_copy(line.substr(equals + 1));
        if (name.empty())
            continue;
        CFixedFileInfo& fixed = buffer.m_Fixed;
        if (name == "FileFlags")
            parseFlags(value, fixed.m_FileFlags);
        else if (name == "FileFlagsMask")
            parseFlags(value, fixed.m_FileFlagsMask);
        else if (name == "FileVersion")
            parseVersionNumbers(value, fixed.m_FileVersion);
        else if (name == "ProductVersion")
            parseVersionNumbers(value, fixed.m_ProductVersion);
        // The recognised names are kept as strings too, even when their numbers could not be
        // parsed. A repeated name keeps its last value.
        buffer.m_Strings[name] = value;
    }
    return buffer;
}

const CVersionBuffer& CVersionBase::getCompiledVersionBuffer()
{
    static const CVersionBuffer compiled = [] {
        const std::string version = KELM_NUMBER_TEXT(KELM_VERSION_MAJOR) "." KELM_NUMBER_TEXT(
            KELM_VERSION_MINOR) "." KELM_NUMBER_TEXT(KELM_VERSION_PATCH) ".0";
        return parseVersionText("CompanyName=" KELM_COMPANY_NAME "\nProductName=" KELM_PRODUCT_NAME "\nFileVersion=" +
                                version + "\nProductVersion=" + version + "\nFileFlagsMask=0x3F\nFileFlags=0\n");
    }();
    return compiled;
}

std::unique_ptr<CVersionBuffer> CVersionBase::loadVersionBuffer(const std::string& filePath)
{
    if (filePath.empty())
        return nullptr;
    // Tested before any version file is looked for, so a ".version" file beside the module does
    // not replace the compiled record. The caller owns the copy it gets.
    if (isCurrentModuleFile(filePath))
        return std::make_unique<CVersionBuffer>(getCompiledVersionBuffer());
    if (std::unique_ptr<CVersionBuffer> beside = readVersionFile(filePath + ".version"))
        return beside;
    // For "a.avf", "a.avf.version" has been tried by now, and the file itself is read only because
    // that gave null. The extension is compared with regard to case.
    if (fs::path(filePath).extension() == ".avf")
        return readVersionFile(filePath);
    return nullptr;
}

const CFixedFileInfo* CVersionBase::getFixedFileInfo(const CVersionBuffer* buffer)
{
    KELM_CHECK(buffer != nullptr, "pVersionBuffer != NULL");
    return buffer == nullptr ? nullptr : &buffer->m_Fixed;
}

VersionNumbers CVersionBase::getFileVersion(const CVersionBuffer* buffer)
{
    const CFixedFileInfo* info = getFixedFileInfo(buffer);
    VersionNumbers numbers;
    if (info != nullptr)
        numbers.assign(info->m_FileVersion.begin(), info->m_FileVersion.end());
    KELM_CHECK(numbers.size() == 4, "vectorReturn.size() == 4");
    return numbers;
}

VersionNumbers CVersionBase::getProductVersion(const CVersionBuffer* buffer)
{
    const CFixedFileInfo* info = getFixedFileInfo(buffer);
    VersionNumbers numbers;
    if (info != nullptr)
        numbers.assign(info->m_ProductVersion.begin(), info->m_ProductVersion.end());
    KELM_CHECK(numbers.size() == 4, "vectorReturn.size() == 4");
    return numbers;
}

std::string CVersionBase::getString(const std::string& name, const CVersionBuffer* buffer)
{
    if (buffer == nullptr)
        return {};
    const auto found = buffer->m_Strings.find(name);
    return found == buffer->m_Strings.end() ? std::string() : found->second;
}

bool CVersionBase::isPrerelease(const CFixedFileInfo& info)
{
    // Flags 0x2 with mask 0x3F give true; the same flags with mask 0 give false.
    return (info.m_FileFlags & PRERELEASE_FLAG) != 0 && (info.m_FileFlagsMask & PRERELEASE_FLAG) != 0;
}

} // namespace Kelm
