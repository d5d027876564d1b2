// Tarko::CQvtDocument: the report mark-up read into headings, paragraphs, blank lines and tables, as the writers render it.
#pragma once

#include "framework/QvtFormat.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Tarko {

// Spans and column counts are taken up to this many columns (the most a browser spans); the
// mark-up of a damaged report cannot make the writers pad rows without bound.
constexpr int kQvtMaxColumns = 1000;

struct CQvtHeading
{
    std::string m_Text;
    int m_iStyle = 1; // 1; 9 and 8 on emphasised result headings
    int m_iLevel = 2; // 2 top, 3 section, 4 and 5 below

    bool operator==(const CQvtHeading&) const = default;
};

struct CQvtParagraph
{
    std::string m_Text; // may hold line breaks
    int m_iStyle = 0;   // 0 plain, 1 emphasised

    bool operator==(const CQvtParagraph&) const = default;
};

struct CQvtBlankLine
{
    bool operator==(const CQvtBlankLine&) const = default;
};

struct CQvtCell
{
    enum ALIGN { ALIGN_LEFT, ALIGN_RIGHT, ALIGN_CENTRE };

    std::string m_Text;
    int m_iStyle = 0;      // 0x100000 text, 0x200000 number, 0x400000 group header; headers add 1
    int m_iColumnSpan = 1; // 1 to kQvtMaxColumns
    bool m_bHeader = false;
    bool m_bInlineMarkup = true; // false: the text is shown as it is, mark-up and all

    // Group headers are centred, numbers right-aligned, text and the default style left-aligned.
    ALIGN Align() const;

    bool operator==(const CQvtCell&) const = default;
};

struct CQvtRow
{
    std::vector<CQvtCell> m_Cells;
    bool m_bStriped = false; // takes the alternate back colour

    // At least one cell, all of them headers.
    bool IsHeader() const;
    // The columns the cells cover.
    int Span() const;

    bool operator==(const CQvtRow&) const = default;
};

struct CQvtTable
{
    int m_iColumns = 0;        // as started: 0 lets the rows decide
    std::vector<int> m_Widths; // as started, one per column, or none; a width of 0 or less is automatic
    std::string m_Caption;
    std::vector<CQvtRow> m_Rows;

    // The columns every row is rendered with: the started count or the widest row, whichever is more.
    int ColumnCount() const;

    bool operator==(const CQvtTable&) const = default;
};

using CQvtBlock = std::variant<CQvtHeading, CQvtParagraph, CQvtBlankLine, CQvtTable>;

// The blocks of a report in order. Reading follows what the report view writes, and turns any
// other sequence of calls into blocks as well rather than fail:
// - "<backcolor>" in a raw stretch stripes the next row started; other raw text is not shown.
// - A blank line inside a table (between its rows) is not shown; a heading or paragraph ends the
//   table. A row or cell with no table open starts a table of 0 columns, a cell with no row open
//   starts a row; an end with nothing open to end is skipped; a table still open at the end ends there.
// - Spans and column counts are clamped to 1 .. kQvtMaxColumns and 0 .. kQvtMaxColumns.
// - The table flags, the second width array and the second extent of cells are not kept: the
//   writers give them no meaning.
class CQvtDocument
{
public:
    std::vector<CQvtBlock> m_Blocks;

    static CQvtDocument FromCalls(const std::vector<CQvtCall>& calls);
    // Parses the mark-up (CQvtFormat::Parse; throws std::runtime_error as it does) and reads the calls.
    static CQvtDocument Parse(std::string_view markup);

    bool operator==(const CQvtDocument&) const = default;
};

// Reads a report handed over in pieces and hands on each block as soon as it is whole: a heading,
// paragraph or blank line at once (after the table it ends), a table at its end. It holds no more
// than the table being read, so a long report is read in memory of its largest table. The blocks
// are those CQvtDocument::Parse gives for the pieces joined, wherever the pieces are cut between
// two calls (a raw stretch stays whole).
class CQvtBlockReader
{
public:
    using BlockSink = std::function<void(CQvtBlock&&)>;

    explicit CQvtBlockReader(BlockSink sink);
    ~CQvtBlockReader();
    CQvtBlockReader(const CQvtBlockReader&) = delete;
    CQvtBlockReader& operator=(const CQvtBlockReader&) = delete;

    // Reads the calls of the piece (CQvtFormat::Parse; throws std::runtime_error as it does, the
    // offset counted within the piece).
    void Add(std::string_view markup);
    // One call, as Add reads it.
    void Add(const CQvtCall& call);
    // Ends a table still open and hands it on.
    void Finish();

private:
    class CBuilder;
    std::unique_ptr<CBuilder> m_pBuilder;
};

} // namespace Tarko
