// Reading and writing the inline mark-up of report texts.
#include "framework/QvtInline.h"

#include <algorithm>
#include <array>

namespace Tarko::Private {

namespace {

// Reads a report text in one left-to-right pass into a flat list of runs, and writes those runs as
// HTML or as flattened text. InlineRuns does the interpreting with the tables here and collects
// its result in a CRunWriter, while InlineHtml and InlineFlat only switch over the run kinds.
// Because InlineRuns accepts an end only for the innermost start and closes what is left open,
// both can write each run on its own without tracking the nesting. CharacterCount stands apart and
// measures UTF-8 text.
struct CEntity
{
    std::string_view m_Name;
    std::string_view m_Text;
};

constexpr std::array<CEntity, 5> kEntities{{
    {"&Delta;", "\u0394"},
    {"&Sigma;", "\u03A3"},
    {"&alpha;", "\u03B1"},
    {"&eta;", "\u03B7"},
    {"&xi;", "\u03BE"},
}};

// The Greek letters of the symbol font, by ASCII letter from "A" and from "a".
constexpr std::array<std::string_view, 26> kSymbolUpper{
    "\u0391", "\u0392", "\u03A7", "\u0394", "\u0395", "\u03A6", "\u0393", "\u0397", "\u0399",
    "\u03D1", "\u039A", "\u039B", "\u039C", "\u039D", "\u039F", "\u03A0", "\u0398", "\u03A1",
    "\u03A3", "\u03A4", "\u03A5", "\u03C2", "\u03A9", "\u039E", "\u03A8", "\u0396"};
// Indexed by the letter minus "a", so all 26 places must stay filled and in order: "c" is index 2
// and gives chi, U+03C7, not the third Greek letter.
constexpr std::array<std::string_view, 26> kSymbolLower{
    "\u03B1", "\u03B2", "\u03C7", "\u03B4", "\u03B5", "\u03C6", "\u03B3", "\u03B7", "\u03B9",
    "\u03D5", "\u03BA", "\u03BB", "\u03BC", "\u03BD", "\u03BF", "\u03C0", "\u03B8", "\u03C1",
    "\u03C3", "\u03C4", "\u03C5", "\u03D6", "\u03C9", "\u03BE", "\u03C8", "\u03B6"};

constexpr std::string_view kSymbolStart = "<symbol>";
constexpr std::string_view kSymbolEnd = "</symbol>";

struct CTag
{
    std::string_view m_Text;
    CInlineRun::KIND m_Kind;
    CInlineRun::KIND m_Closes; // for an end: the start it closes; for a start: itself
};

constexpr std::array<CTag, 4> kTags{{
    {"<sub>", CInlineRun::SUB_START, CInlineRun::SUB_START},
    {"</sub>", CInlineRun::SUB_END, CInlineRun::SUB_START},
    {"<sup>", CInlineRun::SUP_START, CInlineRun::SUP_START},
    {"</sup>", CInlineRun::SUP_END, CInlineRun::SUP_START},
}};

class CRunWriter
{
public:
    void Text(std::string_view text)
    {
        // Text arriving in pieces joins the last run while no mark comes between, so text fed byte
        // by byte ends up as one run and its multi-byte characters stay whole.
        if (m_Runs.empty() || m_Runs.back().m_Kind != CInlineRun::TEXT)
            m_Runs.push_back(CInlineRun{CInlineRun::TEXT, {}});
        m_Runs.back().m_Text.append(text);
    }
    void Mark(CInlineRun::KIND kind) { m_Runs.push_back(CInlineRun{kind, {}}); }
    std::vector<CInlineRun> Take() { return std::move(m_Runs); }

private:
    std::vector<CInlineRun> m_Runs;
};

// The length of the line break at the start of `text`, 0 when there is none.
std::size_t LineBreakAt(std::string_view text)
{
    // Tested first so that a carriage return with its line feed counts as one break; taken singly
    // they would give two.
    if (text.starts_with("\r\n"))
        return 2;
    return !text.empty() && (text.front() == '\n' || text.front() == '\r') ? 1 : 0;
}

std::string SymbolText(std::string_view letters)
{
    std::string text;
    for (const char c : letters) {
        if (c >= 'A' && c <= 'Z')
            text += kSymbolUpper[static_cast<std::size_t>(c - 'A')];
        else if (c >= 'a' && c <= 'z')
            text += kSymbolLower[static_cast<std::size_t>(c - 'a')];
        else
            text += c;
    }
    return text;
}

void HtmlEscape(std::string_view text, std::string& out)
{
    // Each input character is replaced once and the output is not scanned again, so the "&" of an
    // "&lt;" just written is not escaped a second time.
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
}

} // namespace

std::vector<CInlineRun> InlineRuns(std::string_view text, bool interpret)
{
    CRunWriter runs;
    std::vector<CInlineRun::KIND> open;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::string_view rest = text.substr(pos);
        if (const std::size_t length = LineBreakAt(rest)) {
            runs.Mark(CInlineRun::LINE_BREAK);
            pos += length;
            continue;
        }
        if (interpret && rest.front() == '<') {
            const auto tag =
                std::find_if(kTags.begin(), kTags.end(), [&](const CTag& t) { return rest.starts_with(t.m_Text); });
            if (tag != kTags.end()) {
                if (tag->m_Kind == tag->m_Closes) {
                    open.push_back(tag->m_Kind);
                    runs.Mark(tag->m_Kind);
                    pos += tag->m_Text.size();
                    continue;
                }
                // Only the innermost start can be closed. A sub end met while a sup start is on
                // top falls through to the single-byte step and is shown as text, and both starts
                // then wait for a later end or the end of the text.
                if (!open.empty() && open.back() == tag->m_Closes) {
                    open.pop_back();
                    runs.Mark(tag->m_Kind);
                    pos += tag->m_Text.size();
                    continue;
                }
            } else if (rest.starts_with(kSymbolStart)) {
                const std::size_t end = rest.find(kSymbolEnd, kSymbolStart.size());
                if (end != std::string_view::npos) {
                    runs.Text(SymbolText(rest.substr(kSymbolStart.size(), end - kSymbolStart.size())));
                    // Here end is counted from the opening tag and includes its 8 bytes: for one
                    // letter it is 9, and the 9 bytes of the closing tag make pos move by 18.
                    pos += end + kSymbolEnd.size();
                    continue;
                }
            }
        }
        if (interpret && rest.front() == '&') {
            const auto entity = std::find_if(kEntities.begin(), kEntities.end(),
                                             [&](const CEntity& e) { return rest.starts_with(e.m_Name); });
            if (entity != kEntities.end()) {
                runs.Text(entity->m_Text);
                pos += entity->m_Name.size();
                continue;
            }
        }
        // Whatever matched nothing advances by a single byte, and the scan resumes right after it,
        // so an unknown entity comes out character by character.
        runs.Text(rest.substr(0, 1));
        ++pos;
    }
    // Starts are closed in the reverse of the order they were opened, which keeps the runs nested.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        runs.Mark(*it == CInlineRun::SUB_START ? CInlineRun::SUB_END : CInlineRun::SUP_END);
    return runs.Take();
}

std::string InlineHtml(std::string_view text, bool interpret)
{
    std::string out;
    for (const CInlineRun& run : InlineRuns(text, interpret)) {
        switch (run.m_Kind) {
        // Tags are written from the run kinds alone, so a "<" left in a text run comes out as
        // "&lt;".
        case CInlineRun::TEXT: HtmlEscape(run.m_Text, out); break;
        case CInlineRun::SUB_START: out += "<sub>"; break;
        case CInlineRun::SUB_END: out += "</sub>"; break;
        case CInlineRun::SUP_START: out += "<sup>"; break;
        case CInlineRun::SUP_END: out += "</sup>"; break;
        case CInlineRun::LINE_BREAK: out += "<br>"; break;
        }
    }
    return out;
}

std::string InlineFlat(std::string_view text, bool interpret, std::string_view lineBreak)
{
    std::string out;
    for (const CInlineRun& run : InlineRuns(text, interpret)) {
        switch (run.m_Kind) {
        case CInlineRun::TEXT: out += run.m_Text; break;
        case CInlineRun::SUB_START: out += '_'; break;
        case CInlineRun::SUP_START: out += '^'; break;
        // Only the start of a script leaves a sign in the flat form, so "q", a subscript "s" and
        // then "x" give "q_sx".
        case CInlineRun::SUB_END:
        case CInlineRun::SUP_END: break;
        case CInlineRun::LINE_BREAK: out += lineBreak; break;
        }
    }
    return out;
}

// Counts code points: a capital delta followed by "1" is three bytes and gives 2.
std::size_t CharacterCount(std::string_view text)
{
    // Every byte but the continuation bytes 10xxxxxx starts a character.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace Tarko::Private
