// The text of a number under a number format.
#include "framework/NumFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Kelm {

namespace {

using Tarko::Util::CNumFormat;
using Tarko::Util::NumFormat;

constexpr int kMaxSigFigs = 17;

int Clamped(int sigFigs) { return std::clamp(sigFigs, 1, kMaxSigFigs); }

// std::to_chars writes what printf writes in the C locale, and never reads the process locale. The
// buffer holds the fixed text of the largest double with 17 decimals.
std::string ToChars(double value, std::chars_format form, int precision)
{
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, form, precision);
    return std::string(buffer.data(), result.ptr);
}

// A finite non-zero value rounded to `sigFigs` significant figures: its digits and decimal
// exponent, read from the scientific text so that the rounding is the C library's.
struct RoundedDigits
{
    bool m_bNegative = false;
    std::string m_Digits; // sigFigs digits, the first non-zero
    int m_iExponent = 0;
};

RoundedDigits Round(double value, int sigFigs)
{
    const std::string text = ToChars(value, std::chars_format::scientific, sigFigs - 1);
    RoundedDigits rounded;
    std::size_t pos = 0;
    if (text[pos] == '-') {
        rounded.m_bNegative = true;
        ++pos;
    }
    const std::size_t exponent = text.find('e', pos);
    for (std::size_t i = pos; i < exponent; ++i) {
        if (text[i] != '.')
            rounded.m_Digits += text[i];
    }
    rounded.m_iExponent = std::atoi(text.c_str() + exponent + 1);
    return rounded;
}

std::string Engineering(double value, int sigFigs)
{
    const RoundedDigits rounded = Round(value, sigFigs);
    const int e = rounded.m_iExponent;
    if (e <= -5 || e >= 9)
        return ToChars(value, std::chars_format::general, sigFigs);
    std::string whole;
    std::string fraction;
    if (e >= 0) {
        const std::size_t wholeDigits = static_cast<std::size_t>(e) + 1;
        whole = rounded.m_Digits.substr(0, wholeDigits);
        whole.resize(wholeDigits, '0');
        if (rounded.m_Digits.size() > wholeDigits)
            fraction = rounded.m_Digits.substr(wholeDigits);
    } else {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-e - 1), '0') + rounded.m_Digits;
    }
    fraction.erase(fraction.find_last_not_of('0') + 1);
    std::string text = rounded.m_bNegative ? "-" : "";
    text += whole;
    if (!fraction.empty())
        text += "." + fraction;
    return text;
}

} // namespace

std::string StringFrom(double value, const CNumFormat& format)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0.0 || std::fabs(value) < format.m_dZeroThreshold)
        return "0";
    if (format.m_Kind == NumFormat::SCIENTIFIC)
        return ToChars(value, std::chars_format::scientific, Clamped(format.m_iSciSigFigs) - 1);
    if (format.m_Kind == NumFormat::FIXED) {
        const std::string text =
            ToChars(value, std::chars_format::fixed, std::clamp(format.m_iDecimalPlaces, 0, kMaxSigFigs));
        if (text.find_first_of("123456789") != std::string::npos)
            return text;
    }
    return Engineering(value, Clamped(format.m_iEngSigFigs));
}

} // namespace Kelm
