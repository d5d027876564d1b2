// Number spellings of both file forms.
#include "framework/NumberText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace Tarko::FileIO {

namespace {

struct SpecialSpelling
{
    std::string_view m_Text;
    double m_Value;
};

const std::array<SpecialSpelling, 12>& SpecialSpellings()
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    static const std::array<SpecialSpelling, 12> spellings{{
        {"1.#QNAN", kNaN},
        {"<N>", kNaN},
        {"NaN", kNaN},
        {"-1.#QNAN", -kNaN},
        {"-<N>", -kNaN},
        {"-NaN", -kNaN},
        {"1.#INF0", kInf},
        {"<I>", kInf},
        {"Infinity", kInf},
        {"-1.#INF0", -kInf},
        {"-<I>", -kInf},
        {"-Infinity", -kInf},
    }};
    return spellings;
}

// The shortest text that reads back as the same value. A float's text is also read as a double by
// the keyed reader and by records that widen a field: when the shortest text of the float, read as
// a double and narrowed, would give another float, the float's nine significant digits are taken,
// which read back as the same float either way.
template <class T>
std::string FormatFloating(T value, int precision)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-NaN" : "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    std::array<char, 64> buffer{};
    const auto shortest = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), shortest.ptr);
    if constexpr (std::is_same_v<T, float>) {
        double wide = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), wide);
        if (NarrowToFloat(wide) != value) {
            const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                              std::chars_format::general, precision);
            text.assign(buffer.data(), result.ptr);
        }
    }
    return text;
}

// A complete decimal number into value; no special spelling is one (each has a character no number
// has in that place), so the number is tried first and the spellings only when it fails. The value
// goes out through a reference: the hot path of reading a file, kept free of optional values handed
// through the stack.
template <class T>
bool ParseDecimal(std::string_view text, T& value)
{
    // from_chars would also take "nan" and "inf"; the stored forms are the spellings above only.
    if (text.empty() ||
        !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '-' || text.front() == '.'))
        return false;
    if (text.front() == '-' && text.size() > 1 &&
        !(std::isdigit(static_cast<unsigned char>(text[1])) || text[1] == '.'))
        return false;
    // Most numbers of a results file are whole (a zero in every unused entry): up to 15 digits are
    // exactly a double's, and a float's is that double rounded once, as the text itself would be.
    const bool negative = text.front() == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    if (!digits.empty() && digits.size() <= 15 &&
        std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
        std::uint64_t whole = 0;
        for (const char c : digits)
            whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
        const double magnitude = static_cast<double>(whole);
        value = static_cast<T>(negative ? -magnitude : magnitude);
        return true;
    }
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    return ec == std::errc() && ptr == end;
}

template <class T>
std::optional<T> ParseFloating(std::string_view text)
{
    if (T value{}; ParseDecimal(text, value))
        return value;
    if (const auto special = SpecialValue(text))
        return static_cast<T>(*special);
    return std::nullopt;
}

} // namespace

std::optional<double> SpecialValue(std::string_view text)
{
    for (const SpecialSpelling& spelling : SpecialSpellings()) {
        if (spelling.m_Text == text)
            return spelling.m_Value;
    }
    return std::nullopt;
}

double LeadingNumber(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    bool negative = false;
    if (start < text.size() && (text[start] == '+' || text[start] == '-')) {
        negative = text[start] == '-';
        ++start;
    }
    const std::string_view rest = text.substr(start);
    // Only decimal digits or a point may start the number: "inf" and "nan" are not numbers here.
    if (rest.empty() || !(std::isdigit(static_cast<unsigned char>(rest.front())) || rest.front() == '.'))
        return 0.0;
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: overflow goes to infinity, underflow to zero,
        // as the C conversion gives.
        const std::string_view number(rest.data(), static_cast<std::size_t>(ptr - rest.data()));
        const auto exponent = number.find_first_of("eE");
        const bool underflow =
            exponent != std::string_view::npos && exponent + 1 < number.size() && number[exponent + 1] == '-';
        value = underflow ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc()) {
        return 0.0;
    }
    return negative ? -value : value;
}

std::string FormatFloat(float value) { return FormatFloating(value, 9); }

std::string FormatDouble(double value) { return FormatFloating(value, 17); }

std::string_view ShortestText(double value, std::array<char, kShortestTextBytes>& buffer)
{
    const auto shortest = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), static_cast<std::size_t>(shortest.ptr - buffer.data())};
}

std::optional<float> ParseFloat(std::string_view text) { return ParseFloating<float>(text); }

std::optional<double> ParseDouble(std::string_view text) { return ParseFloating<double>(text); }

std::optional<int> ParseInt(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

bool ReadJsonNumber(const rapidjson::Value& element, double& target)
{
    const rapidjson::Value* value = &element;
    if (value->IsObject()) {
        const auto member = value->FindMember("Value");
        if (member == value->MemberEnd())
            return false;
        value = &member->value;
    }
    if (value->IsString()) {
        const std::string_view text(value->GetString(), value->GetStringLength());
        const auto special = SpecialValue(text);
        target = special ? *special : LeadingNumber(text);
        return true;
    }
    if (value->IsNumber()) {
        target = value->GetDouble();
        return true;
    }
    if (value->IsBool()) {
        target = value->GetBool() ? 1.0 : 0.0;
        return true;
    }
    return false;
}

float NarrowToFloat(double value)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::isfinite(value) && std::fabs(value) > kMax)
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

std::optional<int> NarrowToInt(double value)
{
    if (std::isnan(value))
        return std::nullopt;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace Tarko::FileIO
