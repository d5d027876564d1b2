// Brackets and quotes of a JSON text, 64 bytes at a time: a large file's structure is found at a
// small fraction of what parsing it costs.
#include "framework/JsonSpans.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Tarko::FileIO {

namespace {

// What the scan carries from one byte to the next.
struct CScanState
{
    bool m_InString = false;
    bool m_Escaped = false; // the byte before was a backslash inside a string
};

constexpr bool IsOpen(char c, bool braces) { return c == '[' || (braces && c == '{'); }
constexpr bool IsClose(char c, bool braces) { return c == ']' || (braces && c == '}'); }

// Byte by byte from offset `from` to `to`: visit(offset, opens) for each bracket (and brace, with
// braces) outside strings; false from visit stops the scan. False when stopped.
template <bool kBraces, class Visit>
bool ScanBytes(std::string_view text, std::size_t from, std::size_t to, CScanState& state, Visit& visit)
{
    for (std::size_t i = from; i < to; ++i) {
        const char c = text[i];
        if (state.m_InString) {
            if (state.m_Escaped)
                state.m_Escaped = false;
            else if (c == '\\')
                state.m_Escaped = true;
            else if (c == '"')
                state.m_InString = false;
        } else if (c == '"') {
            state.m_InString = true;
        } else if (IsOpen(c, kBraces) || IsClose(c, kBraces)) {
            if (!visit(i, IsOpen(c, kBraces)))
                return false;
        }
    }
    return true;
}

#if defined(__SSE2__)
// The bytes of a 64-byte block equal to c, one bit each.
class CBlock
{
public:
    explicit CBlock(const char* bytes)
    {
        for (int i = 0; i < 4; ++i)
            m_Parts[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
    }
    std::uint64_t Equal(char c) const
    {
        const __m128i wanted = _mm_set1_epi8(c);
        std::uint64_t mask = 0;
        for (int i = 0; i < 4; ++i) {
            const auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(m_Parts[i], wanted)));
            mask |= std::uint64_t{bits} << (16 * i);
        }
        return mask;
    }

private:
    __m128i m_Parts[4];
};

// Bit i: the number of bits set at or below i is odd (the bytes from an opening quote up to its
// closing one).
constexpr std::uint64_t PrefixXor(std::uint64_t bits)
{
    for (int shift = 1; shift < 64; shift *= 2)
        bits ^= bits << shift;
    return bits;
}
#endif

// Every bracket (and brace) outside strings from offset `from` on, in order, to visit as ScanBytes
// does. A block of 64 bytes without a backslash takes its strings from its quotes at once; one
// with a backslash (rare in the program's files) goes byte by byte.
template <bool kBraces, class Visit>
void ScanStructure(std::string_view text, std::size_t from, Visit&& visit)
{
    CScanState state;
    std::size_t at = from;
#if defined(__SSE2__)
    constexpr std::size_t kBlock = 64;
    for (; at + kBlock <= text.size(); at += kBlock) {
        const CBlock block(text.data() + at);
        if (state.m_Escaped || block.Equal('\\') != 0) {
            if (!ScanBytes<kBraces>(text, at, at + kBlock, state, visit))
                return;
            continue;
        }
        const std::uint64_t inString = PrefixXor(block.Equal('"')) ^ (state.m_InString ? ~std::uint64_t{0} : 0);
        state.m_InString = (inString >> 63) != 0;
        std::uint64_t opens = block.Equal('[');
        std::uint64_t structure = opens | block.Equal(']');
        if constexpr (kBraces) {
            opens |= block.Equal('{');
            structure |= opens | block.Equal('}');
        }
        structure &= ~inString;
        while (structure != 0) {
            const int bit = std::countr_zero(structure);
            structure &= structure - 1;
            if (!visit(at + static_cast<std::size_t>(bit), ((opens >> bit) & 1) != 0))
                return;
        }
    }
#endif
    ScanBytes<kBraces>(text, at, text.size(), state, visit);
}

bool IsValueEnd(char c) { return c == ',' || c == ']' || c == '}' || c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

} // namespace

std::vector<CJsonSpan> FindLongJsonArrays(std::string_view text, std::size_t minBytes)
{
    std::vector<CJsonSpan> spans;
    std::vector<std::size_t> open;
    ScanStructure<false>(text, 0, [&](std::size_t at, bool opens) {
        if (opens) {
            open.push_back(at);
        } else if (!open.empty()) {
            const std::size_t begin = open.back();
            open.pop_back();
            if (at + 1 - begin >= minBytes)
                spans.push_back(CJsonSpan{begin, at + 1});
        }
        return true;
    });
    std::ranges::sort(spans, {}, &CJsonSpan::m_Begin);
    return spans;
}

std::size_t JsonValueEnd(std::string_view text, std::size_t begin, std::span<const CJsonSpan> known)
{
    if (begin >= text.size())
        return text.size();
    const char first = text[begin];
    if (first == '[' || first == '{') {
        // The known arrays from the value on; the scan meets them in this order.
        auto next = std::ranges::lower_bound(known, begin, {}, &CJsonSpan::m_Begin);
        if (next != known.end() && next->m_Begin == begin && first == '[')
            return next->m_End;
        std::size_t depth = 0;
        std::size_t end = text.size();
        std::size_t from = begin;
        while (from < text.size()) {
            std::size_t resume = text.size();
            ScanStructure<true>(text, from, [&](std::size_t at, bool opens) {
                if (opens) {
                    while (next != known.end() && next->m_Begin < at)
                        ++next;
                    if (next != known.end() && next->m_Begin == at && text[at] == '[') {
                        resume = next->m_End; // its brackets balance: the depth stays
                        return false;
                    }
                    ++depth;
                    return true;
                }
                if (--depth != 0)
                    return true;
                end = at + 1;
                return false;
            });
            if (end != text.size() || resume == text.size())
                break;
            from = resume;
        }
        return end;
    }
    if (first == '"') {
        bool escaped = false;
        for (std::size_t at = begin + 1; at < text.size(); ++at) {
            if (escaped)
                escaped = false;
            else if (text[at] == '\\')
                escaped = true;
            else if (text[at] == '"')
                return at + 1;
        }
        return text.size();
    }
    const auto end = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(begin), text.end(), IsValueEnd);
    return static_cast<std::size_t>(end - text.begin());
}

} // namespace Tarko::FileIO
