// Where the arrays and values of a JSON text end, found from its brackets and quotes alone.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace Tarko::FileIO {

// An array of a text: its '[' at m_Begin, its ']' just before m_End (offsets in the text).
struct CJsonSpan
{
    std::size_t m_Begin = 0;
    std::size_t m_End = 0;
};

// The arrays of at least minBytes (brackets included) outside strings, in the order of their '['.
// The text is not checked: in text that is no JSON the spans are whatever its brackets and quotes
// say (a parser reading the text finds its faults).
std::vector<CJsonSpan> FindLongJsonArrays(std::string_view text, std::size_t minBytes);

// The offset just past the value that starts at offset begin (an object, an array, a string, or a
// number or word, which ends at the first ',', ']', '}' or blank); text.size() when the text ends first.
// The arrays of known (in the order of their starts, as FindLongJsonArrays gives them) are passed
// over whole rather than scanned again.
std::size_t JsonValueEnd(std::string_view text, std::size_t begin, std::span<const CJsonSpan> known = {});

} // namespace Tarko::FileIO
