// The plain parse of a value of the keyed file's text: the fast path for the elements of its long arrays.
// Private to the keyed file.
#pragma once

#include "framework/JsonDocumentBuilder.h"
#include "framework/JsonSpans.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace Tarko::FileIO {

// The document of the value at text[from] built in one pass of its own, without the parser's
// stream and stack: a stored file's elements are read several times faster so. It takes what the
// program's files hold: objects, arrays, strings without escapes or control characters, numbers
// of a hundred characters at most, with at most two exponent digits, the three words,
// blanks wherever JSON allows them. At anything else (an escape, nesting deeper than it keeps
// track of, any fault, the budget spent) it stops and gives none: the document is then to be
// cleared and the value parsed by the parser, whose answer (a fault and its offset, too) is the
// one the file gets. Otherwise the offset just past the value, which ends before `to`.
// Long arrays (from longArrays) stand in the document as the builder's placeholders.
std::optional<std::size_t> BuildPlainValue(CDocumentBuilder& out, std::string_view text, std::size_t from,
                                           std::size_t to, std::span<const CJsonSpan> longArrays);

} // namespace Tarko::FileIO
