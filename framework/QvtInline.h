// The inline mark-up of report texts (sub- and superscripts, symbol letters, entities) read into runs; private to the report writers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tarko::Private {

struct CInlineRun
{
    enum KIND { TEXT, SUB_START, SUB_END, SUP_START, SUP_END, LINE_BREAK };

    KIND m_Kind = TEXT;
    std::string m_Text; // TEXT: the characters to show, UTF-8, entities and symbol letters resolved
};

// The runs of a text. With `interpret` false the whole text is shown as it is (line breaks aside).
// Otherwise "<sub>", "<sup>" and their ends, "<symbol>".."</symbol>" (each ASCII letter becomes the
// Greek letter of the symbol font: "d" is δ, "D" is Δ) and the entities "&Delta;", "&Sigma;",
// "&alpha;", "&eta;", "&xi;" are mark-up. An end that closes nothing open, or "<symbol>" with no
// end after it, is shown as text; starts still open at the end of the text are ended there, so the
// runs always nest. "\r\n", "\n" and "\r" are line breaks.
std::vector<CInlineRun> InlineRuns(std::string_view text, bool interpret);

// The text as HTML: mark-up as <sub>, <sup> and <br>, every other character escaped.
std::string InlineHtml(std::string_view text, bool interpret);

// The text flattened for plain text and CSV: "q<sub>s</sub>" is "q_s", "m<sup>2</sup>" is "m^2";
// each line break is written as `lineBreak`.
std::string InlineFlat(std::string_view text, bool interpret, std::string_view lineBreak);

// The number of characters (code points) of UTF-8 text, as the plain-text columns count them.
std::size_t CharacterCount(std::string_view text);

} // namespace Tarko::Private
