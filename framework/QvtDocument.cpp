// Reading the report's calls into blocks.
#include "framework/QvtDocument.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>

namespace Tarko {

namespace {

constexpr std::string_view kStripeStart = "<backcolor>";

// The style values are bit flags and are tested one bit at a time, because a header adds 1 to its
// style: 0x200001 still carries the number bit and aligns right.
constexpr int kStyleNumber = 0x200000;
constexpr int kStyleGroup = 0x400000;

} // namespace

// Builds the blocks call by call, keeping the table and row being written open, and hands on
// each block once it is whole.
class CQvtBlockReader::CBuilder
{
public:
    explicit CBuilder(BlockSink sink) : m_Sink(std::move(sink)) {}

    // Each kind of call either hands a block to the sink or changes the open table and row. A
    // stripe mark found in raw text is only remembered: it waits, even past the end of a table,
    // until StartRow uses it.
    void Add(const CQvtCall& call)
    {
        switch (call.m_Kind) {
        case CQvtCall::RAW:
            if (call.m_Text.find(kStripeStart) != std::string::npos)
                m_bStripeNext = true;
            break;
        case CQvtCall::HEADER:
            // The open table goes to the sink before the heading, so that the blocks keep the
            // order of the calls.
            EndTable();
            m_Sink(CQvtHeading{call.m_Text, call.m_iStyle, call.m_iLevel});
            break;
        case CQvtCall::STRING:
            EndTable();
            m_Sink(CQvtParagraph{call.m_Text, call.m_iStyle});
            break;
        case CQvtCall::BLANK_LINE:
            // With a table open, a blank line handed on now would reach the sink ahead of the
            // table it stands in, so it is dropped.
            if (!m_Table)
                m_Sink(CQvtBlankLine{});
            break;
        case CQvtCall::START_TABLE: StartTable(call); break;
        case CQvtCall::START_TABLE_ROW: StartRow(); break;
        case CQvtCall::END_TABLE_ROW: EndRow(); break;
        case CQvtCall::END_TABLE: EndTable(); break;
        case CQvtCall::TABLE_HEADER:
        case CQvtCall::TABLE_DATA: AddCell(call); break;
        }
    }

    void Finish() { EndTable(); }

private:
    void StartTable(const CQvtCall& call)
    {
        // A table that was never closed is handed on here; assigning m_Table below without this
        // would lose its rows.
        EndTable();
        CQvtTable table;
        table.m_iColumns = std::clamp(call.m_iColumns, 0, kQvtMaxColumns);
        if (call.m_Widths)
            table.m_Widths.assign(call.m_Widths->begin(),
                                  call.m_Widths->begin() +
                                      std::min<std::ptrdiff_t>(call.m_Widths->size(), kQvtMaxColumns));
        table.m_Caption = call.m_Text;
        m_Table = std::move(table);
    }

    // Keeps the rule that m_Row is set only while m_Table is: the table is made before the row,
    // and EndTable ends the row before it gives the table away. EndRow relies on this when it uses
    // m_Table unchecked.
    void StartRow()
    {
        EndRow();
        if (!m_Table)
            m_Table = CQvtTable{};
        m_Row = CQvtRow{{}, m_bStripeNext};
        // The mark counts for one row only; left set, it would stripe every later row too.
        m_bStripeNext = false;
    }

    void AddCell(const CQvtCall& call)
    {
        if (!m_Row)
            StartRow();
        const bool header = call.m_Kind == CQvtCall::TABLE_HEADER;
        // A span of 0 becomes 1 and one of 5000 becomes 1000. Header text has its inline mark-up
        // read whatever the call's own flag says.
        m_Row->m_Cells.push_back(CQvtCell{call.m_Text, call.m_iStyle, std::clamp(call.m_iColumnSpan, 1, kQvtMaxColumns),
                                          header, header || call.m_bInlineMarkup});
    }

    void EndRow()
    {
        if (!m_Row)
            return;
        m_Table->m_Rows.push_back(std::move(*m_Row));
        // Moving out of an optional leaves it set, so without the reset the next EndRow would
        // append the emptied row again.
        m_Row.reset();
    }

    void EndTable()
    {
        EndRow();
        if (!m_Table)
            return;
        CQvtTable table = std::move(*m_Table);
        // Cleared before the sink runs, so the builder has no table open even if the sink throws.
        m_Table.reset();
        m_Sink(std::move(table));
    }

    BlockSink m_Sink;
    std::optional<CQvtTable> m_Table;
    std::optional<CQvtRow> m_Row;
    bool m_bStripeNext = false;
};

CQvtCell::ALIGN CQvtCell::Align() const
{
    // The group bit is tested first, so a style with both bits set is centred.
    if (m_iStyle & kStyleGroup)
        return ALIGN_CENTRE;
    if (m_iStyle & kStyleNumber)
        return ALIGN_RIGHT;
    return ALIGN_LEFT; // text cells and the default style
}

bool CQvtRow::IsHeader() const
{
    // all_of is true for an empty list, so a row without cells has to be ruled out separately.
    return !m_Cells.empty() &&
           std::all_of(m_Cells.begin(), m_Cells.end(), [](const CQvtCell& cell) { return cell.m_bHeader; });
}

int CQvtRow::Span() const
{
    // Summed wide: only a report of millions of cells could pass the range of int.
    const long long span =
        std::accumulate(m_Cells.begin(), m_Cells.end(), 0LL,
                        [](long long sum, const CQvtCell& cell) { return sum + cell.m_iColumnSpan; });
    return static_cast<int>(std::min<long long>(span, std::numeric_limits<int>::max()));
}

int CQvtTable::ColumnCount() const
{
    // A table started with 3 columns whose rows span 2 and 5 gives 5; one started with 0 takes its
    // widest row.
    int count = m_iColumns;
    for (const CQvtRow& row : m_Rows)
        count = std::max(count, row.Span());
    return count;
}

CQvtDocument CQvtDocument::FromCalls(const std::vector<CQvtCall>& calls)
{
    CQvtDocument document;
    CQvtBlockReader reader([&document](CQvtBlock&& block) { document.m_Blocks.push_back(std::move(block)); });
    for (const CQvtCall& call : calls)
        reader.Add(call);
    // Without this a report that stops inside a table would lose that table.
    reader.Finish();
    return document;
}

CQvtBlockReader::CQvtBlockReader(BlockSink sink) : m_pBuilder(std::make_unique<CBuilder>(std::move(sink))) {}

// Defined here, where CBuilder is a complete type, as the unique_ptr needs to delete it.
CQvtBlockReader::~CQvtBlockReader() = default;

// The builder outlives the call, so a table begun in one piece can gain rows and end in a later
// one.
void CQvtBlockReader::Add(std::string_view markup)
{
    CQvtFormat::Parse(markup, [this](CQvtCall&& call) { m_pBuilder->Add(call); });
}

void CQvtBlockReader::Add(const CQvtCall& call) { m_pBuilder->Add(call); }

void CQvtBlockReader::Finish() { m_pBuilder->Finish(); }

CQvtDocument CQvtDocument::Parse(std::string_view markup)
{
    CQvtDocument document;
    CQvtBlockReader reader([&document](CQvtBlock&& block) { document.m_Blocks.push_back(std::move(block)); });
    reader.Add(markup);
    reader.Finish();
    return document;
}

} // namespace Tarko
