// Tarko::FileIO::COptionSet: the options a whole-number field chooses from where no keyword table names them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>

namespace Tarko::FileIO {

// One option of a whole-number field that no keyword table names: its number and what it means.
struct COption
{
    int m_Number;
    const char* m_Meaning;
};

// The options of such a field and what the field chooses, as a refusal names them: the set
// "material kind" of 1 "undrained", 2 "drained" and 3 "air or void" words a number of none of them
// "no material kind (1 undrained, 2 drained, 3 air or void)".
struct COptionSet
{
    const char* m_What;
    std::span<const COption> m_Options;

    bool Holds(int number) const
    {
        return std::ranges::any_of(m_Options, [number](const COption& option) { return option.m_Number == number; });
    }
    std::string Described() const
    {
        std::string text = std::string("no ") + m_What + " (";
        for (std::size_t i = 0; i < m_Options.size(); ++i)
            text += (i == 0 ? "" : ", ") + std::to_string(m_Options[i].m_Number) + " " + m_Options[i].m_Meaning;
        return text + ")";
    }
};

// A switch stored as a number for which stored files give no reading of other numbers (a flag is
// read with any number other than 0 true): 0 or 1, whatever the field's own words for them.
inline constexpr COption kFlagNumbers[] = {{0, "no"}, {1, "yes"}};
inline constexpr COptionSet kFlagOptions{"flag", kFlagNumbers};

} // namespace Tarko::FileIO
