// Numbers as stored text: the C-locale spellings, the special values and the JSON number reader.
#pragma once

#include <rapidjson/document.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Tarko::FileIO {

// The special spellings (exact, case-sensitive):
//   "1.#QNAN", "<N>", "NaN"          quiet NaN, sign bit clear
//   "-1.#QNAN", "-<N>", "-NaN"       quiet NaN, sign bit set
//   "1.#INF0", "<I>", "Infinity"     positive infinity
//   "-1.#INF0", "-<I>", "-Infinity"  negative infinity
// Gives the value when the text is one of them.
std::optional<double> SpecialValue(std::string_view text);

// The standard decimal conversion of a text: leading blanks skipped, the longest leading number
// taken, the rest ignored; 0 when the text starts with no number.
double LeadingNumber(std::string_view text);

// Text of a number for both forms, in the C locale: the shortest decimal text that reads back as the
// same value (a float's also when read as a double and narrowed; where that needs more digits,
// "%.9g"), NaN and infinities as "NaN", "-NaN", "Infinity", "-Infinity". Reading the text back with
// ParseFloat / ParseDouble gives the same bits (NaN payloads aside). Files of earlier versions
// hold "%.9g" and "%.17g" texts, which read as they always did.
std::string FormatFloat(float value);
std::string FormatDouble(double value);

// FormatDouble's text of a finite double, in buffer: for writers of many numbers.
constexpr std::size_t kShortestTextBytes = 32;
std::string_view ShortestText(double value, std::array<char, kShortestTextBytes>& buffer);

// Strict reading of a whole field: a special spelling or a complete decimal number, nothing else.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<int> ParseInt(std::string_view text);

// The JSON number reader: an object contributes its member "Value", any other element itself.
// A string is a special spelling or else its leading number (0 when none); a number is taken as
// it is; true gives 1 and false 0; any other kind (null, array, an object without "Value") leaves
// the target unchanged. Returns whether the target was set.
bool ReadJsonNumber(const rapidjson::Value& element, double& target);

// A double narrowed to float: out-of-range finite values become infinities of their sign.
float NarrowToFloat(double value);

// A double converted to int: NaN gives no value, everything else is truncated and clamped to int.
std::optional<int> NarrowToInt(double value);

} // namespace Tarko::FileIO
