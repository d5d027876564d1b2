// Reading JSON that comes from outside the program (requests, replies, scripts, registration entries) without letting its nesting exhaust the stack.
#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string_view>

namespace Tarko {

// Deepest nesting of arrays and objects accepted from outside: far beyond any request, reply or
// entry the program exchanges, and shallow enough for every recursive walk over the value (copies,
// writers) to stay within the stack.
inline constexpr std::size_t kMaxJsonDepth = 256;

// The deepest nesting of arrays and objects in the text, brackets inside strings not counted. Exact
// for valid JSON; text that is not JSON may count deeper, which only refuses it sooner.
std::size_t JsonNestingDepth(std::string_view text);

// Parses the text into the document without recursion (rapidjson's iterative parser), refusing text
// nested deeper than kMaxJsonDepth before anything is built. True when the document holds the value;
// false for text that is no JSON or is nested too deep.
bool ParseOutsideJson(rapidjson::Document& document, std::string_view text);

} // namespace Tarko
