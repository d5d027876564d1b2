// Conversions between numbers and texts, and the integer and decimal number patterns.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <locale>
#include <regex>
#include <string>

namespace Kelm {

// printf-style formatting into a new text.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, va_list arguments);

std::string ToString(int value);           // "%i"
std::string ToString(unsigned long value); // "%lu"
std::string ToString(std::int64_t value);  // decimal
// At most 14 significant digits, fixed or exponent form as "%.14g" chooses, always with a point
// as decimal separator whatever the process locale.
std::string ToString(double value);

// True when the whole text is a decimal integer by the integer pattern (an optional minus sign and
// digits, nothing else) that fits in 64 bits; only then is the value written.
bool ToInt64(const std::string& text, std::int64_t& value);

// "^-?\b\d+\b$"
const std::regex& getIntegerPattern();
// The decimal pattern for the user's decimal separator, prepared at program start from the
// user's default locale ("." when that locale cannot be made), and its text.
const std::regex& getDecimalPattern();
const std::string& getDecimalPatternText();
// Rebuilds the decimal pattern for the decimal point of the given locale.
void prepareDecimalPattern(const std::locale& locale);

} // namespace Kelm
