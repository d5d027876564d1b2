// Tarko::Data::CProgTitles: parsing and comparing version texts.
#include "framework/ProgTitles.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace Tarko::Data {

std::vector<int> CProgTitles::ParseVersion(const std::string& version)
{
    std::vector<int> numbers;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type dot = std::min(version.find('.', start), version.size());
        int number = 0;
        const char* first = version.data() + start;
        const char* last = version.data() + dot;
        // A part too long for an int reads as the largest int rather than wrapping round.
        if (std::from_chars(first, last, number).ec == std::errc::result_out_of_range)
            number = INT_MAX;
        numbers.push_back(number);
        if (dot == version.size())
            return numbers;
        start = dot + 1;
    }
}

int CProgTitles::CompareVersion(const std::string& version) const
{
    std::vector<int> mine = ParseVersion(m_sProgramVersion);
    std::vector<int> theirs = ParseVersion(version);
    const std::size_t length = std::max(mine.size(), theirs.size());
    mine.resize(length, 0);
    theirs.resize(length, 0);
    const auto order = mine <=> theirs;
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace Tarko::Data
