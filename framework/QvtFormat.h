// Tarko::CQvtFormat: the report mark-up builder (headings, paragraphs, tables) and its parser.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarko {

// One call of the builder as the parser gives it back, or a stretch of raw text that a caller
// appended to the report between calls (the report view's "<backcolor>" and "</backcolor>").
// Members that a kind of call does not carry keep their defaults, so equal calls compare equal.
struct CQvtCall
{
    enum KIND {
        RAW,    // m_Text: the raw bytes
        HEADER, // m_Text title, m_iStyle, m_iLevel
        BLANK_LINE,
        STRING,      // m_Text paragraph, m_iStyle
        START_TABLE, // m_iColumns, m_Widths, m_iTableFlags, m_SecondWidths, m_Text caption
        START_TABLE_ROW,
        END_TABLE_ROW,
        END_TABLE,
        TABLE_HEADER, // m_Text, m_iStyle, m_iColumnSpan, m_iSecondExtent
        TABLE_DATA    // m_Text, m_iStyle, m_iColumnSpan, m_iSecondExtent, m_bInlineMarkup
    };

    KIND m_Kind = RAW;
    std::string m_Text;
    int m_iStyle = 0;
    int m_iLevel = 0;
    int m_iColumns = 0;
    std::optional<std::vector<int>> m_Widths; // absent: no widths given
    int m_iTableFlags = 0;
    std::optional<std::vector<int>> m_SecondWidths; // absent: no second array given
    int m_iColumnSpan = 1;
    int m_iSecondExtent = 1;
    bool m_bInlineMarkup = true;

    bool operator==(const CQvtCall&) const = default;
};

// Builds the report mark-up: every operation appends one call to the report string, so a report
// is the sequence of calls in the order they were made, each with all of its arguments. Callers
// may append raw text of their own between calls; it is kept as it is.
//
// Texts (titles, paragraphs, cells, captions) are UTF-8 and may hold anything, line breaks
// included, and the inline mark-up that the renderer interprets: "<sub>" .. "</sub>",
// "<sup>" .. "</sup>", "<symbol>" .. "</symbol>" (a letter of the symbol font) and the entities
// "&Delta;", "&Sigma;", "&alpha;", "&eta;", "&xi;". The builder stores texts unchanged.
//
// Cell styles: 0x100000 text cells, 0x200000 number cells, 0x400000 group headers; header cells
// add 1; 0 is the renderer's default. A table is StartTable, its rows, EndTable; a row is
// StartTableRow, its cells from left to right, EndTableRow; header rows come first; a header
// covering n columns counts n; a row may stop short of the last column.
//
// Grammar of the mark-up (bytes; no blanks other than those shown):
//
//   report   = { raw | call }
//   call     = "<qvt:" name args ">" LF
//   raw      = one or more bytes up to the next "<qvt:" (or the end)
//   name     = "AddHeader" | "AddBlankLine" | "AddString" | "StartTable" | "StartTableRow"
//            | "EndTableRow" | "EndTable" | "AddTableHeader" | "AddTableData"
//   args, by name:
//     AddHeader       " " style " " level " " text
//     AddBlankLine, StartTableRow, EndTableRow, EndTable: nothing
//     AddString       " " style " " text
//     StartTable      " " columns " " ints " " flags " " ints " " text      (widths, second array, caption)
//     AddTableHeader  " " style " " span " " extent " " text
//     AddTableData    " " style " " span " " extent " " ("0" | "1") " " text
//   ints     = "-" (none given) | "[" [ integer { "," integer } ] "]"
//   text     = length ":" bytes     (length: the decimal count of the bytes that follow, which
//                                    may be anything, "<qvt:", ">" and line breaks included)
//   integer  = [ "-" ] digit { digit }, within the range of int
//
// A raw stretch must not hold "<qvt:" itself; the report view's raw texts never do.
class CQvtFormat
{
public:
    // A heading: style 1 (9 and 8 for emphasised result headings); level 2 top, 3 section, 4 and 5 below.
    static void AddHeader(std::string& report, const std::string& title, int style, int level);
    static void AddBlankLine(std::string& report);
    // A paragraph: style 0 plain, 1 emphasised.
    static void AddString(std::string& report, const std::string& text, int style);
    // Starts a table of `columns` columns. `widths` and `secondWidths`, when given, hold one
    // integer per column (none are read for a count of 0 or less); a count of 0 without widths
    // leaves the layout to the renderer.
    static void StartTable(std::string& report, int columns, const int* widths = nullptr, int flags = 0,
                           const int* secondWidths = nullptr, const std::string& caption = std::string());
    static void StartTableRow(std::string& report);
    static void EndTableRow(std::string& report);
    static void EndTable(std::string& report);
    // A header cell covering `columnSpan` columns; `secondExtent` is 1, or 2 on some group headers.
    static void AddTableHeader(std::string& report, const std::string& text, int style, int columnSpan,
                               int secondExtent);
    // A data cell; inlineMarkup true: the renderer interprets the text's inline mark-up.
    static void AddTableData(std::string& report, const std::string& text, int style, int columnSpan, int secondExtent,
                             bool inlineMarkup);

    // The calls and raw stretches of a report, in order. Consecutive raw bytes form one RAW item.
    // Throws std::runtime_error naming the byte offset when a "<qvt:" does not begin a well-formed call.
    static std::vector<CQvtCall> Parse(std::string_view report);
    // The same, each call handed to `visit` as soon as it is read, so that no list of the whole
    // report's calls is made. Calls read before a malformed one have been handed on when it throws.
    static void Parse(std::string_view report, const std::function<void(CQvtCall&&)>& visit);
};

} // namespace Tarko
