// GridHeaderMarkup: the mark-up of grid header texts (symbol letters, subscripts, superscripts) as runs of rich text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tarko {

// A header text is plain text with three kinds of span: "<sym>x<\sym>" (a letter of the symbol
// font, shown as its Greek letter), "<sub>..<\sub>" and "<sup>..<\sup>"; a line feed breaks the
// line. A span left open runs to the end of the text; a closing tag without its opening one and
// any other '<' are plain text.
struct CHeaderRun
{
    enum STYLE { PLAIN, SYMBOL, SUBSCRIPT, SUPERSCRIPT, LINE_BREAK };

    STYLE m_eStyle = PLAIN;
    std::string m_sText; // UTF-8; empty for a line break

    bool operator==(const CHeaderRun&) const = default;
};

// The runs of a header text, in order; adjacent text of one style is one run, empty runs are dropped.
std::vector<CHeaderRun> ParseGridHeaderMarkup(std::string_view text);

// The Greek letter (UTF-8) a symbol-font letter stands for: a b d f h n x give α β δ φ η ν ξ;
// any other letter is shown as it is.
std::string SymbolLetter(char letter);

// A rich header's size is given in half-points from 18 to 22 (9 to 11 points); other sizes are
// taken as the nearest of the two ends.
double RichSizePoints(int halfPoints);

// The runs' text without mark-up (symbols as their Greek letters, line breaks as "\n").
std::string HeaderPlainText(const std::vector<CHeaderRun>& runs);

} // namespace Tarko
