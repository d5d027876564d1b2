// Reading the report mark-up into blocks: stripes, tables and rows, and the calls that arrive out of order.
#include "framework/QvtDocument.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

using Tarko::CQvtCell;
using Tarko::CQvtDocument;
using Tarko::CQvtFormat;
using Tarko::CQvtTable;

const CQvtTable& TableAt(const CQvtDocument& document, std::size_t index)
{
    return std::get<CQvtTable>(document.m_Blocks.at(index));
}

TEST(QvtDocumentTest, BlocksInOrderWithStripedRows)
{
    std::string markup;
    CQvtFormat::AddHeader(markup, "Soil", 9, 2);
    CQvtFormat::AddBlankLine(markup);
    const int widths[] = {4, 12};
    CQvtFormat::StartTable(markup, 2, widths);
    CQvtFormat::StartTableRow(markup);
    CQvtFormat::AddTableHeader(markup, "No.", 0x200001, 1, 1);
    CQvtFormat::AddTableHeader(markup, "Name", 0x100001, 1, 1);
    CQvtFormat::EndTableRow(markup);
    for (int i = 0; i < 3; ++i) {
        if (i % 2 == 0)
            markup += "<backcolor>";
        CQvtFormat::StartTableRow(markup);
        CQvtFormat::AddTableData(markup, std::to_string(i + 1), 0x200000, 1, 1, true);
        CQvtFormat::AddTableData(markup, "Clay", 0x100000, 1, 1, false);
        if (i % 2 == 0)
            markup += "</backcolor>";
        CQvtFormat::EndTableRow(markup);
    }
    CQvtFormat::EndTable(markup);
    CQvtFormat::AddString(markup, "end", 1);

    const CQvtDocument document = CQvtDocument::Parse(markup);
    ASSERT_EQ(document.m_Blocks.size(), 4u);
    EXPECT_EQ(std::get<Tarko::CQvtHeading>(document.m_Blocks[0]), (Tarko::CQvtHeading{"Soil", 9, 2}));
    EXPECT_TRUE(std::holds_alternative<Tarko::CQvtBlankLine>(document.m_Blocks[1]));
    const CQvtTable& table = TableAt(document, 2);
    EXPECT_EQ(table.m_iColumns, 2);
    EXPECT_EQ(table.m_Widths, (std::vector<int>{4, 12}));
    ASSERT_EQ(table.m_Rows.size(), 4u);
    EXPECT_TRUE(table.m_Rows[0].IsHeader());
    EXPECT_FALSE(table.m_Rows[0].m_bStriped);
    const bool striped[] = {true, false, true};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(table.m_Rows[i + 1].IsHeader());
        EXPECT_EQ(table.m_Rows[i + 1].m_bStriped, striped[i]);
    }
    EXPECT_FALSE(table.m_Rows[1].m_Cells[1].m_bInlineMarkup);
    EXPECT_EQ(table.m_Rows[1].m_Cells[0].Align(), CQvtCell::ALIGN_RIGHT);
    EXPECT_EQ(std::get<Tarko::CQvtParagraph>(document.m_Blocks[3]), (Tarko::CQvtParagraph{"end", 1}));
}

TEST(QvtDocumentTest, AlignmentByCellStyle)
{
    struct Row
    {
        const char* note;
        int style;
        CQvtCell::ALIGN align;
    };
    const Row rows[] = {
        {"default", 0, CQvtCell::ALIGN_LEFT},
        {"text", 0x100000, CQvtCell::ALIGN_LEFT},
        {"text header", 0x100001, CQvtCell::ALIGN_LEFT},
        {"number", 0x200000, CQvtCell::ALIGN_RIGHT},
        {"number header", 0x200001, CQvtCell::ALIGN_RIGHT},
        {"group header", 0x400001, CQvtCell::ALIGN_CENTRE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        CQvtCell cell;
        cell.m_iStyle = row.style;
        EXPECT_EQ(cell.Align(), row.align);
    }
}

// Writers of later sections put blank lines between header rows and may leave a table or row
// open; the blocks must still hold every row and cell once.
TEST(QvtDocumentTest, CallsOutOfOrderStillGiveBlocks)
{
    std::string markup;
    CQvtFormat::StartTable(markup, 2);
    CQvtFormat::StartTableRow(markup);
    CQvtFormat::AddTableHeader(markup, "Level", 0x200001, 1, 1);
    CQvtFormat::EndTableRow(markup);
    CQvtFormat::AddBlankLine(markup); // inside the table: not shown
    CQvtFormat::AddTableData(markup, "cell without a row", 0, 1, 1, true);
    CQvtFormat::StartTableRow(markup); // ends the row the cell opened
    CQvtFormat::AddTableData(markup, "x", 0, 1, 1, true);
    CQvtFormat::AddHeader(markup, "next", 1, 3); // ends the open row and table
    CQvtFormat::EndTableRow(markup);             // nothing open: skipped
    CQvtFormat::EndTable(markup);
    CQvtFormat::AddTableData(markup, "y", 0, 5000, 1, true); // a table of its own, span clamped
    markup += "<backcolor>";                                 // nothing follows to stripe

    const CQvtDocument document = CQvtDocument::Parse(markup);
    ASSERT_EQ(document.m_Blocks.size(), 3u);
    const CQvtTable& first = TableAt(document, 0);
    ASSERT_EQ(first.m_Rows.size(), 3u);
    EXPECT_EQ(first.m_Rows[1].m_Cells.at(0).m_Text, "cell without a row");
    EXPECT_EQ(first.m_Rows[2].m_Cells.at(0).m_Text, "x");
    const CQvtTable& last = TableAt(document, 2);
    EXPECT_EQ(last.m_iColumns, 0);
    ASSERT_EQ(last.m_Rows.size(), 1u);
    EXPECT_EQ(last.m_Rows[0].m_Cells.at(0).m_iColumnSpan, Tarko::kQvtMaxColumns);
    EXPECT_EQ(last.ColumnCount(), Tarko::kQvtMaxColumns);
}

TEST(QvtDocumentTest, ColumnCountIsTheStartedCountOrTheWidestRow)
{
    std::string markup;
    CQvtFormat::StartTable(markup, 8);
    CQvtFormat::StartTableRow(markup);
    for (int i = 0; i < 10; ++i)
        CQvtFormat::AddTableData(markup, std::to_string(i), 0, 1, 1, true);
    CQvtFormat::EndTableRow(markup);
    CQvtFormat::StartTableRow(markup);
    CQvtFormat::AddTableHeader(markup, "group", 0x400001, 3, 1);
    CQvtFormat::EndTableRow(markup);
    CQvtFormat::EndTable(markup);
    CQvtFormat::StartTable(markup, 6);
    CQvtFormat::EndTable(markup);
    CQvtFormat::StartTable(markup, -4);
    CQvtFormat::EndTable(markup);

    const CQvtDocument document = CQvtDocument::Parse(markup);
    EXPECT_EQ(TableAt(document, 0).ColumnCount(), 10);
    EXPECT_EQ(TableAt(document, 0).m_Rows[1].Span(), 3);
    EXPECT_EQ(TableAt(document, 1).ColumnCount(), 6);
    EXPECT_EQ(TableAt(document, 2).ColumnCount(), 0);
}

} // namespace

namespace {

// A report of every kind of block and stretch: a heading, a striped table with a blank line
// inside, a table ended by a paragraph, a row with no table open, and a table left open at the end.
// Each call or raw stretch is one piece, so that a reader can be handed it cut at any call.
std::vector<std::string> PiecesOfAReport()
{
    std::vector<std::string> pieces;
    const auto call = [&pieces](const auto& write) {
        pieces.emplace_back();
        write(pieces.back());
    };
    call([](std::string& m) { CQvtFormat::AddHeader(m, "Stage 0", 1, 3); });
    call([](std::string& m) { CQvtFormat::AddBlankLine(m); });
    const int widths[] = {5, 12};
    call([&](std::string& m) { CQvtFormat::StartTable(m, 2, widths); });
    for (int row = 0; row < 3; ++row) {
        if (row % 2 == 0)
            pieces.emplace_back("<backcolor>");
        call([](std::string& m) { CQvtFormat::StartTableRow(m); });
        call([&](std::string& m) { CQvtFormat::AddTableData(m, std::to_string(row), 0x200000, 1, 1, true); });
        call([](std::string& m) { CQvtFormat::AddTableData(m, "q<sub>s</sub>", 0x100000, 1, 1, true); });
        if (row % 2 == 0)
            pieces.emplace_back("</backcolor>");
        call([](std::string& m) { CQvtFormat::EndTableRow(m); });
        call([](std::string& m) { CQvtFormat::AddBlankLine(m); });
    }
    call([](std::string& m) { CQvtFormat::EndTable(m); });
    call([](std::string& m) { CQvtFormat::StartTable(m, 0); });
    call([](std::string& m) { CQvtFormat::AddTableHeader(m, "Level", 0x100001, 2, 1); });
    call([](std::string& m) { CQvtFormat::AddString(m, "ends the table", 1); });
    pieces.emplace_back("<backcolor>");
    call([](std::string& m) { CQvtFormat::AddTableData(m, "a row with no table", 0, 1, 1, false); });
    call([](std::string& m) { CQvtFormat::EndTableRow(m); });
    call([](std::string& m) { CQvtFormat::AddHeader(m, "Stage 1", 1, 3); });
    call([](std::string& m) { CQvtFormat::StartTable(m, 1); });
    call([](std::string& m) { CQvtFormat::StartTableRow(m); });
    call([](std::string& m) { CQvtFormat::AddTableData(m, "left open", 0, 1, 1, true); });
    return pieces;
}

std::string Joined(const std::vector<std::string>& pieces, std::size_t first, std::size_t last)
{
    std::string joined;
    for (std::size_t i = first; i < last; ++i)
        joined += pieces[i];
    return joined;
}

} // namespace

// A report handed over in pieces reads as the whole does, wherever it is cut between two calls:
// an open table, an open row and a stripe waiting for its row carry over from one piece to the next.
TEST(QvtBlockReaderTest, PiecesCutAtAnyCallReadAsTheWhole)
{
    const std::vector<std::string> pieces = PiecesOfAReport();
    const std::string whole = Joined(pieces, 0, pieces.size());
    const CQvtDocument expected = CQvtDocument::Parse(whole);
    ASSERT_EQ(expected.m_Blocks.size(), 8u) << "heading, blank, two tables, paragraph, table, heading, table";

    for (std::size_t cut = 0; cut <= pieces.size(); ++cut) {
        SCOPED_TRACE("cut before piece " + std::to_string(cut));
        CQvtDocument read;
        Tarko::CQvtBlockReader reader([&read](Tarko::CQvtBlock&& block) { read.m_Blocks.push_back(std::move(block)); });
        reader.Add(Joined(pieces, 0, cut));
        reader.Add(Joined(pieces, cut, pieces.size()));
        reader.Finish();
        EXPECT_EQ(read, expected);
    }

    // One call at a time: a block is handed on once it is whole, never later; what was handed on
    // before an end is what the report up to there reads as, its open table aside.
    CQvtDocument read;
    Tarko::CQvtBlockReader reader([&read](Tarko::CQvtBlock&& block) { read.m_Blocks.push_back(std::move(block)); });
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        reader.Add(pieces[i]);
        if (pieces[i].starts_with("<qvt:EndTable>") || pieces[i].starts_with("<qvt:AddHeader")) {
            SCOPED_TRACE("after piece " + std::to_string(i));
            EXPECT_EQ(read, CQvtDocument::Parse(Joined(pieces, 0, i + 1)));
        }
    }
    reader.Finish();
    EXPECT_EQ(read, expected);
}

// A malformed call throws from the piece that holds it, as the whole report's reading does.
TEST(QvtBlockReaderTest, AMalformedPieceThrows)
{
    Tarko::CQvtBlockReader reader([](Tarko::CQvtBlock&&) {});
    std::string good;
    CQvtFormat::AddHeader(good, "fine", 1, 3);
    reader.Add(good);
    EXPECT_THROW(reader.Add("<qvt:AddHeader 1 x>\n"), std::runtime_error);
    EXPECT_THROW(CQvtDocument::Parse(good + "<qvt:AddHeader 1 x>\n"), std::runtime_error);
}
