// Keyword tables of the engine's enumerations: value -> keyword and keyword -> value, exact and case-sensitive.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Varnek::CodeKeywords {

// The keyword of a value; a value outside the table gives the fallback text, or the table's last
// keyword when no fallback is given.
template <std::size_t N>
std::string KeywordOf(const char* const (&table)[N], int value, const char* fallback = nullptr)
{
    if (value >= 0 && static_cast<std::size_t>(value) < N)
        return table[value];
    return fallback ? fallback : table[N - 1];
}

// The value of the first keyword equal to the text, in table order; any other text gives the last value.
template <std::size_t N>
int ValueOf(const char* const (&table)[N], std::string_view keyword)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (keyword == table[i])
            return static_cast<int>(i);
    }
    return static_cast<int>(N - 1);
}

} // namespace Varnek::CodeKeywords
