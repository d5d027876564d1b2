// Reading JSON from outside the program: the nesting bound and the iterative parse.
#include "framework/JsonInput.h"

#include <algorithm>

namespace Tarko {

std::size_t JsonNestingDepth(std::string_view text)
{
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    // Going byte by byte is enough for UTF-8: the bytes of a multi-byte character are all 0x80 or
    // above and never match a quote, backslash or bracket.
    for (const char c : text) {
        if (inString) {
            // An escape covers one character, so the second backslash of a pair does not escape
            // the quote after it.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The test for depth above zero keeps a stray closing bracket from wrapping the
            // unsigned count.
            --depth;
        }
    }
    return deepest;
}

bool ParseOutsideJson(rapidjson::Document& document, std::string_view text)
{
    // A depth of exactly kMaxJsonDepth still passes.
    if (JsonNestingDepth(text) > kMaxJsonDepth)
        return false;
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    return !document.HasParseError();
}

} // namespace Tarko
