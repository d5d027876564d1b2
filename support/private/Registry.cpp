// Encoding of one key's values in its file of the settings store, and where the stores lie.
#include "support/private/Registry.h"

#include "support/private/XdgFolders.h"

#include <boost/algorithm/string/split.hpp>

#include <charconv>
#include <cstdio>
#include <optional>
#include <sstream>

namespace Kelm::Private {

namespace {

// Translates the values of one settings key to and from a text with one value a line, and maps
// roots and key names to folders and relative paths. When reading, tokenize splits a line,
// readQuoted undoes the escapes and parseLine checks the shape for the type. When writing, quoted
// produces the escapes, so it and readQuoted must change together. A line that cannot be read is
// dropped without affecting the others.
constexpr const char* TYPE_WORDS[] = {"dword", "sz", "expand_sz", "multi_sz"};

// The flag keeps the text "5" apart from the bare word 5: parseLine wants type words and numbers
// bare, but names and texts quoted.
struct CToken
{
    std::string m_sText;
    bool m_bQuoted = false;
};

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads a quoted text starting after its opening quote; nullopt when it is malformed.
std::optional<std::string> readQuoted(const std::string& line, std::size_t& position)
{
    std::string text;
    while (position < line.size()) {
        const char c = line[position++];
        if (c == '"')
            return text;
        if (c != '\\') {
            text += c;
            continue;
        }
        if (position >= line.size())
            return std::nullopt;
        const char escaped = line[position++];
        switch (escaped) {
        case '\\': text += '\\'; break;
        case '"': text += '"'; break;
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case 't': text += '\t'; break;
        case 'x': {
            // Both digits must be present before they are read. For \x1f they are 1 and 15, which
            // give 1 * 16 + 15 = 31.
            if (position + 2 > line.size())
                return std::nullopt;
            const int high = hexDigit(line[position]);
            const int low = hexDigit(line[position + 1]);
            if (high < 0 || low < 0)
                return std::nullopt;
            text += static_cast<char>(high * 16 + low);
            position += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    return std::nullopt; // no closing quote
}

std::optional<std::vector<CToken>> tokenize(const std::string& line)
{
    std::vector<CToken> tokens;
    std::size_t position = 0;
    while (position < line.size()) {
        const char c = line[position];
        // The carriage return counts as a blank, so files with CRLF line ends read the same.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++position;
        } else if (c == '"') {
            ++position;
            std::optional<std::string> text = readQuoted(line, position);
            if (!text)
                return std::nullopt;
            tokens.push_back({std::move(*text), true});
        } else {
            // A bare word also ends at a quote, so no blank is needed before a quoted text. At the
            // end of the line the result is npos, and substr cuts the oversized length to what is
            // left.
            const std::size_t end = line.find_first_of(" \t\r\"", position);
            tokens.push_back({line.substr(position, end - position), false});
            position = end == std::string::npos ? line.size() : end;
        }
    }
    return tokens;
}

std::optional<std::pair<std::string, CRegistryValue>> parseLine(const std::string& line)
{
    const std::optional<std::vector<CToken>> tokens = tokenize(line);
    // A type word and a quoted name are the least a line can hold; the data is checked by type
    // below.
    if (!tokens || tokens->size() < 2 || (*tokens)[0].m_bQuoted || !(*tokens)[1].m_bQuoted)
        return std::nullopt;
    CRegistryValue value;
    const std::string& word = (*tokens)[0].m_sText;
    if (word == "dword") {
        value.m_Type = REGISTRY_DWORD;
        if (tokens->size() != 3 || (*tokens)[2].m_bQuoted)
            return std::nullopt;
        const std::string& number = (*tokens)[2].m_sText;
        const auto result = std::from_chars(number.data(), number.data() + number.size(), value.m_Dword);
        // The number must fill the whole token, so "12x" is refused, as is one too large for the
        // field.
        if (result.ec != std::errc() || result.ptr != number.data() + number.size())
            return std::nullopt;
    } else if (word == "sz" || word == "expand_sz" || word == "multi_sz") {
        value.m_Type = word == "sz" ? REGISTRY_SZ : word == "expand_sz" ? REGISTRY_EXPAND_SZ : REGISTRY_MULTI_SZ;
        for (std::size_t i = 2; i < tokens->size(); ++i) {
            if (!(*tokens)[i].m_bQuoted)
                return std::nullopt;
            value.m_Texts.push_back((*tokens)[i].m_sText);
        }
        // sz and expand_sz carry exactly one text. multi_sz may have several or none: multi_sz
        // "List" "a" "b" gives two, and multi_sz "List" alone gives an empty list.
        if (value.m_Type != REGISTRY_MULTI_SZ && value.m_Texts.size() != 1)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    return std::make_pair((*tokens)[1].m_sText, std::move(value));
}

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        // Plain char may be signed, and a byte from 0x80 up would then be negative and pass the
        // test for control characters below. As unsigned, such bytes, UTF-8 included, are written
        // unchanged.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte < 0x20 || byte == 0x7f) {
                // Room for a backslash, the x, two hex digits and the closing zero.
                char escaped[5];
                std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

} // namespace

CRegistryValues parseRegistryValues(const std::string& text)
{
    CRegistryValues values;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        // A name that occurs twice keeps the value of its last readable line.
        if (auto entry = parseLine(line))
            values[entry->first] = std::move(entry->second);
    }
    return values;
}

std::string formatRegistryValues(const CRegistryValues& values)
{
    // The leading # makes parseRegistryValues skip this line when the text is read back.
    std::string text = "# Tarko settings: one value a line (type, name, data)\n";
    for (const auto& [name, value] : values) {
        // The type's number is the index here, so the order of TYPE_WORDS must match the values of
        // the type constants. parseLine compares the words on its own and must be extended along
        // with the table.
        text += TYPE_WORDS[value.m_Type];
        text += ' ';
        text += quoted(name);
        if (value.m_Type == REGISTRY_DWORD) {
            text += ' ' + std::to_string(value.m_Dword);
        } else {
            for (const std::string& element : value.m_Texts)
                text += ' ' + quoted(element);
        }
        text += '\n';
    }
    return text;
}

std::vector<std::string> registryStoreFolders(REGISTRY_ROOT root)
{
    if (root == REGISTRY_CURRENT_USER) {
        // The current user has a single store folder, or none when no configuration folder is
        // known; other roots may have several, kept in the order of the search list.
        const std::string config = xdgUserFolder("XDG_CONFIG_HOME", "/.config");
        return config.empty() ? std::vector<std::string>() : std::vector<std::string>{config + "/Tarko"};
    }
    std::vector<std::string> folders = xdgSearchFolders("XDG_CONFIG_DIRS", {"/etc/xdg"});
    for (std::string& folder : folders)
        folder += "/Tarko";
    return folders;
}

bool registryKeyPath(const std::string& subKey, std::string& relativePath)
{
    std::vector<std::string> parts;
    // "A\B\C" becomes "A/B/C". An empty key, a leading or trailing backslash and two in a row all
    // leave an empty part, which is refused below.
    boost::algorithm::split(parts, subKey, [](char c) { return c == '\\'; });
    std::string path;
    for (const std::string& part : parts) {
        // Refusing "..", "." and slashes keeps the path below the store folder it is appended to.
        // The set is built with length 2 because the zero byte in it would otherwise end the text.
        if (part.empty() || part == "." || part == ".." ||
            part.find_first_of(std::string("/\0", 2)) != std::string::npos)
            return false;
        path += (path.empty() ? "" : "/") + part;
    }
    // Written only on success, so the caller's path is unchanged when the key is refused.
    relativePath = path;
    return true;
}

} // namespace Kelm::Private
