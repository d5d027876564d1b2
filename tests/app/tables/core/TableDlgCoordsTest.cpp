// The coordinates grid without a display: header lines from the column names, saving and moving its own pairs, the edit permission.
#include "app/tables/core/TableDlgCoords.h"

#include "app/document/PileDoc.h"
#include "tests/common/ScriptedShellPrompt.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The grid with its record operations reachable.
class CReachableCoords : public CTableDlgCoords
{
public:
    using CTableDlgCoords::CTableDlgCoords;
    using CTableDlgCoords::MoveRecords;
    using CTableDlgCoords::SaveRecord;
    // The grid keeps its rows while the pairs shrink to the first count (a record past the pairs).
    void KeepPairs(std::size_t count) { m_Coordinates.resize(count); }
};

// The grid works on pairs of its own, handed over by SetCoordinates and read back by
// GetCoordinates; the document and prompt come from the base class, which is constructed before
// the table that needs them.
class TableDlgCoordsTest : public ::testing::Test, protected PileTest::CTestDocument<PileTest::CScriptedShellPrompt>
{
protected:
    // Members are initialised before the constructor body runs, so the table exists by the time it
    // is updated.
    TableDlgCoordsTest() { m_Table.InitialUpdate(); }

    // Three pairs, editable.
    void ThreePairs(bool editable = true)
    {
        m_Table.SetCoordinates({{1.0, 10.0}, {2.0, 20.0}, {3.0, 30.0}}, editable, "x", "y");
    }
    // Takes a record number, because the row depends on how many header rows there are. False
    // means either that the cell did not start or that the text was refused.
    bool Type(int rec, int field, const std::string& text)
    {
        return m_Table.StartEditing(m_Table.RecToRow(rec), field) && m_Table.CommitEdit(text);
    }

    CReachableCoords m_Table{m_Document, m_Prompt, nullptr, 11, "Standard", "x", "y"};
};

TEST(TableDlgCoordsHeaderTest, NamesCountLinesWithinTheBudget)
{
    // With a budget of 14, "phi [x] degrees" is one character too long at 15. "one two three" and
    // "four five six" take 13 each and fill two lines, so "seven" needs a third. An empty name
    // still counts as one line.
    const struct
    {
        std::string name;
        int lines;
    } cases[] = {{"phi [x] degrees", 2},
                 {"Ak [y]", 1},
                 {"abcdefghijklmnopqrst", 2},
                 {"", 1},
                 {"  Ak   [y]  ", 1},
                 {"abcdefghijklmnopqrst end", 2},
                 {"one two three four five six", 2},
                 {"one two three four five six seven", 3}};
    for (const auto& c : cases)
        EXPECT_EQ(CTableDlgCoords::HeaderLineCount(c.name, 14), c.lines) << '"' << c.name << '"';
}

TEST_F(TableDlgCoordsTest, HeadersTakeTheRowsTheLongerNameNeeds)
{
    m_Table.SetCoordinates({{20.0, 0.5}}, true, "phi [x] degrees", "Ak [y]");
    EXPECT_EQ(m_Table.GetSetUp().m_sTitle, "Standard");
    // Headers in rows 1 and 2, record 1 below them.
    EXPECT_EQ(m_Table.RecToRow(1), 3);
    EXPECT_EQ(m_Table.GetCellValue(1, 1), "phi [x] degrees");
    // The one-line name stands in the lower header row, directly above the data.
    EXPECT_EQ(m_Table.GetCellValue(2, 2), "Ak [y]");
    EXPECT_EQ(m_Table.GetCellValue(3, 1), "20.000");
    EXPECT_EQ(m_Table.GetCellValue(3, 2), "0.500");

    // The grid's own pairs are passed back to it and must survive. With one-line names a single
    // header row is left, so record 1 moves up from row 3 to row 2.
    m_Table.SetCoordinates(m_Table.GetCoordinates(), true, "x", "y");
    EXPECT_EQ(m_Table.RecToRow(1), 2);
    EXPECT_EQ(m_Table.GetCoordinates().size(), 1u);
}

TEST_F(TableDlgCoordsTest, SavingBeyondThePairsAppendsZeroPairsFirst)
{
    ThreePairs();
    // Record 4 is the append row after three pairs. Both fields are typed before the save, which
    // adds them as one pair; 4.25 is exact in single precision, so it compares equal.
    ASSERT_TRUE(Type(4, 1, "4.25"));
    ASSERT_TRUE(Type(4, 2, "40"));
    ASSERT_TRUE(m_Table.ForceSaveRec());
    using Pairs = CTableDlgCoords::Coordinates;
    EXPECT_EQ(m_Table.GetCoordinates(), (Pairs{{1.0, 10.0}, {2.0, 20.0}, {3.0, 30.0}, {4.25, 40.0}}));

    m_Table.SetCoordinates({{1.0, 10.0}, {2.0, 20.0}, {3.0, 30.0}, {4.0, 0.0}, {5.0, 0.0}, {6.0, 0.0}}, true, "x", "y");
    // Six rows remain in the grid over three pairs, so saving record 6 has to create pairs 4 and 5
    // as zeros before it can store its own.
    m_Table.KeepPairs(3);
    m_Table.SetFieldValue(6, 1, 0.1);
    m_Table.SetFieldValue(6, 2, 7.0);
    m_Table.SaveRecord(6);
    // Single precision: 0.1 is kept as the float nearest to it.
    EXPECT_EQ(m_Table.GetCoordinates(),
              (Pairs{{1.0, 10.0}, {2.0, 20.0}, {3.0, 30.0}, {0.0, 0.0}, {0.0, 0.0}, {double(0.1f), 7.0}}));
    // Saving changes the grid's pairs only, so the document is not marked as modified.
    EXPECT_FALSE(m_Document.IsModified());
}

TEST_F(TableDlgCoordsTest, MovesEraseClippedRangesAndInsertZeroPairs)
{
    using Pairs = CTableDlgCoords::Coordinates;
    ThreePairs();
    // The range 2 to 9 is clipped to the three pairs there are, which leaves the first.
    m_Table.MoveRecords(CTableDlgCoords::MOVE_ERASE, 2, 9, 0);
    EXPECT_EQ(m_Table.GetCoordinates(), (Pairs{{1.0, 10.0}}));
    // A range wholly past the end erases nothing.
    m_Table.MoveRecords(CTableDlgCoords::MOVE_ERASE, 5, 9, 0);
    EXPECT_EQ(m_Table.GetCoordinates(), (Pairs{{1.0, 10.0}}));

    ThreePairs();
    // Two zero pairs go in before record 2, which becomes record 4.
    m_Table.MoveRecords(CTableDlgCoords::MOVE_INSERT, 2, 2, 2);
    EXPECT_EQ(m_Table.GetCoordinates(), (Pairs{{1.0, 10.0}, {0.0, 0.0}, {0.0, 0.0}, {2.0, 20.0}, {3.0, 30.0}}));
    // Appending leaves the five pairs as they are; a new record gets its pair when it is saved.
    m_Table.MoveRecords(CTableDlgCoords::MOVE_APPEND, 0, 0, 3);
    EXPECT_EQ(m_Table.GetCoordinates().size(), 5u);

    // Through the grid's Delete command on the current record.
    ThreePairs();
    ASSERT_TRUE(m_Table.SetCurrentCell(m_Table.RecToRow(2), 1));
    ASSERT_TRUE(m_Table.DeleteRecords());
    EXPECT_EQ(m_Table.GetCoordinates(), (Pairs{{1.0, 10.0}, {3.0, 30.0}}));
}

TEST_F(TableDlgCoordsTest, WithoutEditPermissionNoCellStarts)
{
    ThreePairs(false);
    EXPECT_FALSE(m_Table.StartEditing(m_Table.RecToRow(1), 1));
    EXPECT_FALSE(m_Table.HasAppendRow());
    EXPECT_FALSE(m_Table.DeleteRecords());
    // The size is asserted first because front() on an empty vector is undefined.
    ASSERT_EQ(m_Table.GetCoordinates().size(), 3u);
    EXPECT_EQ(m_Table.GetCoordinates().front(), (std::pair{1.0, 10.0}));
}

// Any number up to the largest a cell takes (1e20 either way, which every unit factor keeps finite
// once stored); beyond it the refusal names the column.
TEST_F(TableDlgCoordsTest, AnyNumberUpToTheLargestEntryIsTaken)
{
    ThreePairs();
    ASSERT_TRUE(Type(1, 1, "-1e10"));
    ASSERT_TRUE(m_Table.ForceSaveRec());
    ASSERT_FALSE(m_Table.GetCoordinates().empty());
    EXPECT_EQ(m_Table.GetCoordinates().front().first, double(-1e10f));
    // -1e30 would still fit a float, whose limit is about 3.4e38, so it is the entry range that
    // refuses it and not an overflow.
    EXPECT_FALSE(Type(1, 1, "-1e30"));
    ASSERT_FALSE(m_Prompt.Boxes().empty());
    EXPECT_EQ(m_Prompt.Boxes().back().m_sText, "x: Enter a value from -1e+20 to 1e+20.");
}

TEST(TableDlgCoordsDefaultTest, DefaultInstanceIsAnUntitledXYGridOfWidth8)
{
    // The fixture above passes a title and names, so this test builds its own table from document
    // and prompt alone to see the defaults.
    struct CFixture : PileTest::CTestDocument<PileTest::CScriptedShellPrompt>
    {
        CTableDlgCoords m_Table{m_Document, m_Prompt};
    } fixture;
    fixture.m_Table.InitialUpdate();
    EXPECT_EQ(fixture.m_Table.GetSetUp().m_sTitle, "Untitled");
    EXPECT_EQ(fixture.m_Table.GetCellValue(1, 1), "x");
    EXPECT_EQ(fixture.m_Table.GetCellValue(1, 2), "y");
    EXPECT_EQ(fixture.m_Table.GetField(1).m_nLength, 8);
    EXPECT_EQ(fixture.m_Table.GetField(2).m_nDecimals, 3);
}

} // namespace
