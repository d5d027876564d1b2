// Conversions between numbers and texts, and the integer and decimal number patterns.
#include "support/TextConversion.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace Kelm {

namespace {

struct CNumberPatterns
{
    std::regex m_Integer{R"(^-?\b\d+\b$)", std::regex::ECMAScript};
    std::string m_DecimalText;
    std::regex m_Decimal;

    void setDecimalSeparator(char separator)
    {
        // The separator is escaped so that "." matches only itself.
        m_DecimalText = std::string("^-?[0-9]*\\") + separator + "?[0-9]*([eE][-+]?[0-9]+)?$";
        m_Decimal.assign(m_DecimalText, std::regex::ECMAScript);
    }

    CNumberPatterns()
    {
        setDecimalSeparator('.');
        // An unknown or broken LANG must not stop the program: keep the point then.
        try {
            const std::locale user("");
            setDecimalSeparator(std::use_facet<std::numpunct<char>>(user).decimal_point());
        } catch (const std::runtime_error&) {
        }
    }
};

CNumberPatterns& patterns()
{
    static CNumberPatterns instance;
    return instance;
}

// Prepared at program start, before any caller can ask.
[[maybe_unused]] const CNumberPatterns& g_PreparedAtStart = patterns();

} // namespace

std::string FormatV(const char* format, va_list arguments)
{
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0)
        return {};
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::string Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatV(format, arguments);
    va_end(arguments);
    return text;
}

std::string ToString(int value) { return std::to_string(value); }
std::string ToString(unsigned long value) { return std::to_string(value); }
std::string ToString(std::int64_t value) { return std::to_string(value); }

std::string ToString(double value)
{
    // to_chars formats as printf does in the C locale, whatever the global locale says.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 14);
    return std::string(buffer, result.ptr);
}

bool ToInt64(const std::string& text, std::int64_t& value)
{
    if (!std::regex_match(text, getIntegerPattern()))
        return false;
    std::int64_t parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return false; // out of the 64-bit range
    value = parsed;
    return true;
}

const std::regex& getIntegerPattern() { return patterns().m_Integer; }
const std::regex& getDecimalPattern() { return patterns().m_Decimal; }
const std::string& getDecimalPatternText() { return patterns().m_DecimalText; }

void prepareDecimalPattern(const std::locale& locale)
{
    patterns().setDecimalSeparator(std::use_facet<std::numpunct<char>>(locale).decimal_point());
}

} // namespace Kelm
