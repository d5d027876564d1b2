// Reading the report mark-up into blocks: stripes, tables and rows, and the calls that arrive out of order.
#include "framework/QvtDocument.h"

#include <gtest/gtest.h>

#include <string>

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
