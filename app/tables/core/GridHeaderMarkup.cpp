// GridHeaderMarkup: header mark-up into runs of rich text.
#include "app/tables/core/GridHeaderMarkup.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Tarko {

namespace {

// Turns header mark-up into styled runs in one left-to-right scan. The parser cuts the text at
// each opening tag it knows and passes the plain text before it and the span's inside to a
// splitter, which handles line feeds and symbol letters and adds the pieces to the run list.
// Joining the runs again gives the plain text, so both forms share one reading of the mark-up.
constexpr int kSmallestRichSize = 18; // half-points
constexpr int kLargestRichSize = 22;  // half-points

struct CSpanTag
{
    CHeaderRun::STYLE m_eStyle;
    std::string_view m_Open;
    std::string_view m_Close;
};

constexpr std::array<CSpanTag, 3> kSpanTags = {{
    {CHeaderRun::SYMBOL, "<sym>", "<\\sym>"},
    {CHeaderRun::SUBSCRIPT, "<sub>", "<\\sub>"},
    {CHeaderRun::SUPERSCRIPT, "<sup>", "<\\sup>"},
}};

// Appends to the last run when the style matches, so a stray '<' or an empty span between two
// plain pieces doesn't split them.
void AddRun(std::vector<CHeaderRun>& runs, CHeaderRun::STYLE style, std::string text)
{
    if (text.empty())
        return;
    if (!runs.empty() && runs.back().m_eStyle == style)
        runs.back().m_sText += text;
    else
        runs.push_back({style, std::move(text)});
}

// Text of one style, split at its line feeds.
void AddText(std::vector<CHeaderRun>& runs, CHeaderRun::STYLE style, std::string_view text)
{
    for (;;) {
        const std::size_t feed = text.find('\n');
        std::string piece(text.substr(0, feed));
        if (style == CHeaderRun::SYMBOL) {
            std::string letters;
            // Works byte by byte: the bytes of a multi-byte UTF-8 character match no case and come
            // back together unchanged.
            for (const char letter : piece)
                letters += SymbolLetter(letter);
            piece = std::move(letters);
        }
        AddRun(runs, style, std::move(piece));
        if (feed == std::string_view::npos)
            return;
        // Pushed directly, since AddRun would drop a run with empty text; two feeds in a row thus
        // stay two breaks.
        runs.push_back({CHeaderRun::LINE_BREAK, {}});
        text.remove_prefix(feed + 1);
    }
}

} // namespace

std::vector<CHeaderRun> ParseGridHeaderMarkup(std::string_view text)
{
    std::vector<CHeaderRun> runs;
    std::size_t plainStart = 0;
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const auto tag = std::find_if(kSpanTags.begin(), kSpanTags.end(),
                                      [&](const CSpanTag& span) { return text.substr(at).starts_with(span.m_Open); });
        if (tag == kSpanTags.end()) {
            // plainStart stays behind, so this '<' goes out with the plain text around it.
            ++at;
            continue;
        }
        AddText(runs, CHeaderRun::PLAIN, text.substr(plainStart, at - plainStart));
        const std::size_t inner = at + tag->m_Open.size();
        const std::size_t close = text.find(tag->m_Close, inner);
        // Tags inside a span are not parsed: only the span's own closing tag ends it. Without one,
        // npos takes the rest.
        AddText(runs, tag->m_eStyle, text.substr(inner, close == std::string_view::npos ? close : close - inner));
        at = close == std::string_view::npos ? text.size() : close + tag->m_Close.size();
        plainStart = at;
    }
    if (plainStart < text.size())
        AddText(runs, CHeaderRun::PLAIN, text.substr(plainStart));
    return runs;
}

std::string SymbolLetter(char letter)
{
    switch (letter) {
    case 'a': return "\u03B1";
    case 'b': return "\u03B2";
    case 'd': return "\u03B4";
    case 'f': return "\u03C6";
    case 'h': return "\u03B7";
    case 'n': return "\u03BD";
    case 'x': return "\u03BE";
    default: return std::string(1, letter);
    }
}

// Dividing by 2.0 keeps the half: 19 gives 9.5, while 30 is held at 22 and gives 11.
double RichSizePoints(int halfPoints) { return std::clamp(halfPoints, kSmallestRichSize, kLargestRichSize) / 2.0; }

std::string HeaderPlainText(const std::vector<CHeaderRun>& runs)
{
    std::string text;
    for (const CHeaderRun& run : runs)
        text += run.m_eStyle == CHeaderRun::LINE_BREAK ? std::string("\n") : run.m_sText;
    return text;
}

} // namespace Tarko
