// The table view without a display: layout, cell checks, the record lifecycle, commands, pages and regeneration.
#include "app/tables/core/TableView.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "tests/app/tables/core/TestTable.h"
#include "tests/common/ScriptedShellPrompt.h"
#include "tests/common/TestDocument.h"
#include "tests/support/KelmTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using Tarko::CTableView;
using PileTest::CScriptedShellPrompt;
using TableTest::CTestRecord;
using TableTest::CTestTable;

class TableViewTest : public ::testing::Test, protected PileTest::CTestDocument<PileTest::CScriptedShellPrompt>
{
protected:
    TableViewTest()
    {
        m_Table.m_Switches.m_bAppendRow = true;
        m_Table.m_Switches.m_bInsertDelete = true;
        m_Table.m_Records = {{"A", 30.0, 1, 0}, {"B", 12.345678, 2, 1}, {"C", 45.0, 3, 0}};
    }

    int Row(int rec) const { return m_Table.RecToRow(rec); }
    // Starts editing a cell of a record and commits the text.
    bool Type(int rec, int field, const std::string& text)
    {
        EXPECT_TRUE(m_Table.StartEditing(Row(rec), field));
        return m_Table.CommitEdit(text);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const CTestRecord& record : m_Table.m_Records)
            names.push_back(record.m_sName);
        return names;
    }
    // The calls but the ends of editing.
    std::vector<std::string> Moves() const
    {
        std::vector<std::string> calls;
        for (const std::string& call : m_Table.m_Calls) {
            if (call.rfind("end ", 0) != 0)
                calls.push_back(call);
        }
        return calls;
    }
    std::string LastBox() const { return m_Prompt.Boxes().empty() ? "" : m_Prompt.Boxes().back().m_sText; }

    CTestTable m_Table{m_Document, m_Prompt};
};

TEST_F(TableViewTest, TheGridHasHeaderRowsRecordsAndAnAppendRow)
{
    m_Table.InitialUpdate();
    EXPECT_EQ(m_Table.GetHeaderRowCount(), 2);
    EXPECT_EQ(m_Table.GetRowCount(), 2 + 3 + 1);
    EXPECT_EQ(m_Table.GetColCount(), 4);
    for (int row = 0; row < m_Table.GetHeaderRowCount(); ++row)
        EXPECT_LE(m_Table.RowToRec(row), 0) << "header row " << row;
    EXPECT_EQ(m_Table.RowToRec(2), 1);
    EXPECT_EQ(m_Table.ColToField(3), 3);
    EXPECT_EQ(m_Table.GetCurrentRecord(), 1);
    EXPECT_EQ(m_Table.GetField(1).m_nWidth, 24);

    EXPECT_EQ(m_Table.GetCellValue(0, 2), "\u03C6cv'");
    EXPECT_EQ(m_Table.GetCellValue(1, 2), "(deg)");
    EXPECT_EQ(m_Table.GetCellValue(Row(2), 0), "2");
    EXPECT_EQ(m_Table.GetCellValue(Row(2), 2), "12.35");
    EXPECT_EQ(m_Table.GetCellValue(Row(2), 3), "Sand");
    EXPECT_EQ(m_Table.GetCellValue(Row(2), 4), "Yes");
    EXPECT_EQ(m_Table.GetCellValue(Row(4), 0), "") << "the append row has no number";
    EXPECT_EQ(m_Table.GetCellValue(Row(4), 3), "Clay") << "the append row shows the defaults";
    EXPECT_EQ(m_Table.GetCellValue(Row(4), 2), "0.00");
}

TEST_F(TableViewTest, TheSwitchesDecideTheAppendRowAndTheCommands)
{
    m_Table.m_Switches.m_bAppendRow = false;
    m_Table.m_Switches.m_bInsertDelete = false;
    m_Table.InitialUpdate();
    EXPECT_EQ(m_Table.GetRowCount(), 2 + 3);
    EXPECT_FALSE(m_Table.HasAppendRow());
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(2), 1));
    EXPECT_FALSE(m_Table.OnEditInsert());
    EXPECT_FALSE(m_Table.OnEditDelete());
    bool offered = false;
    EXPECT_FALSE(m_Table.OnEditCut([&offered](const std::string&) { return offered = true; }));
    EXPECT_FALSE(offered) << "a table that cuts nothing puts nothing on the clipboard";
    EXPECT_TRUE(Moves().empty());
    EXPECT_EQ(m_Table.m_Records.size(), 3u);
    EXPECT_EQ(m_Table.ContextMenu().size(), 2u) << "Copy and Paste only";
}

TEST_F(TableViewTest, CellsAreCheckedWhenTheEditEnds)
{
    m_Table.InitialUpdate();

    EXPECT_FALSE(Type(1, 2, "71"));
    EXPECT_EQ(LastBox(), "\u03C6cv' (deg): Enter a value from 0 to 70.");
    EXPECT_TRUE(m_Table.IsEditing()) << "a refused value keeps the editor open";
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 2), "30.00");

    EXPECT_FALSE(m_Table.CommitEdit("abc"));
    EXPECT_EQ(LastBox(), "\u03C6cv' (deg): Invalid input entered. Enter a value from 0 to 70.")
        << "the field's name and unit, and what to type";
    EXPECT_FALSE(m_Table.CommitEdit("nan"));
    EXPECT_EQ(LastBox(), "\u03C6cv' (deg): Invalid input entered. Enter a value from 0 to 70.");

    // A blank: Retry keeps it refused, Cancel takes the default 0.
    m_Prompt.AnswerBox(IShellPrompt::ANSWER_YES);
    EXPECT_FALSE(m_Table.CommitEdit(" "));
    ASSERT_FALSE(m_Prompt.Boxes().empty());
    EXPECT_EQ(m_Prompt.Boxes().back().m_sText, "A blank entry is not acceptable");
    EXPECT_EQ(m_Prompt.Boxes().back().m_Buttons, IShellPrompt::BUTTONS_RETRY_CANCEL);
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 2), "30.00");
    m_Prompt.AnswerBox(IShellPrompt::ANSWER_CANCEL);
    EXPECT_TRUE(m_Table.CommitEdit(""));
    EXPECT_EQ(m_Table.GetRecordState(1), CTableView::RECORD_CHANGED);
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(2), 2));
    EXPECT_EQ(m_Table.m_Records[0].m_dAngle, 0.0);

    // Accepted texts as the cell shows them afterwards.
    const struct
    {
        int field;
        const char* typed;
        const char* shown;
    } accepted[] = {
        {2, " 12.5 ", "12.50"}, {2, "7e1", "70.00"}, {2, "0.004", "0.00"}, {3, "Rock", "Rock"},
        {3, "2", "Sand"},       {4, "Yes", "Yes"},   {4, "0", "No"},       {1, "New name", "New name"},
    };
    for (const auto& row : accepted) {
        SCOPED_TRACE(row.typed);
        EXPECT_TRUE(Type(2, row.field, row.typed));
        EXPECT_EQ(m_Table.GetCellValue(Row(2), row.field), row.shown);
    }
    EXPECT_FALSE(Type(2, 3, "Gravel"));
    EXPECT_EQ(LastBox(), "Kind: Invalid input entered");

    // The table's own check, with its text; a refused start opens no editor.
    m_Table.m_Calls.clear();
    EXPECT_FALSE(Type(2, 1, "bad"));
    EXPECT_EQ(LastBox(), "Name: No bad names.");
    EXPECT_EQ(m_Table.GetCellValue(Row(2), 1), "New name");
    EXPECT_TRUE(m_Table.CommitEdit("good"));
    EXPECT_EQ(m_Table.m_Calls, (std::vector<std::string>{"end 2 1"})) << "the end of editing once accepted";
    m_Table.m_nStartAnswer = 0;
    EXPECT_FALSE(m_Table.StartEditing(Row(2), 1));
    EXPECT_FALSE(m_Table.IsEditing());
}

TEST_F(TableViewTest, PageCommandsNeedTheirSwitchAndTheTablesAnswer)
{
    m_Table.InitialUpdate();
    EXPECT_FALSE(m_Table.PageCommand(CTableView::PAGE_ADD, 0, "New"));
    EXPECT_TRUE(Moves().empty()) << "not offered without the switch";

    m_Table.m_Switches.m_bPageCommands = true;
    m_Table.RebuildTableView();
    EXPECT_TRUE(Type(2, 1, "B2"));
    EXPECT_FALSE(m_Table.PageCommand(CTableView::PAGE_RENAME, 0, "Renamed"));
    EXPECT_EQ(Moves(), (std::vector<std::string>{"validate 2", "save 2", "page 12 0 Renamed"}))
        << "the record is saved before the command";

    // Deleting a page drops the edits of its record instead of saving them.
    m_Table.m_Calls.clear();
    m_Table.m_nPageAnswer = 1;
    const int definitions = m_Table.m_nDefinitions;
    EXPECT_TRUE(Type(2, 1, "B3"));
    EXPECT_TRUE(m_Table.PageCommand(CTableView::PAGE_DELETE, 0, ""));
    EXPECT_EQ(Moves(), (std::vector<std::string>{"page 1 0 "}));
    EXPECT_EQ(m_Table.m_Records[1].m_sName, "B2");
    EXPECT_EQ(m_Table.m_nDefinitions, definitions + 1) << "an accepted command regenerates";
}

TEST_F(TableViewTest, ARecordIsSavedOnceWhenTheCursorLeavesItsRow)
{
    m_Table.InitialUpdate();

    // The append row becomes record 4.
    EXPECT_TRUE(Type(4, 1, "D"));
    EXPECT_EQ(m_Table.GetRecordState(4), CTableView::RECORD_NEW);
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(4), 2)) << "within the row";
    EXPECT_TRUE(Moves().empty());
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), 1));
    EXPECT_EQ(Moves(), (std::vector<std::string>{"validate 4", "move 3 4 4 1", "save 4"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(m_Table.GetRowCount(), 2 + 4 + 1);
    EXPECT_EQ(m_Table.GetCellValue(Row(4), 0), "4");

    // Record 2 changed, then left for record 3.
    m_Table.m_Calls.clear();
    EXPECT_TRUE(Type(2, 1, "B2"));
    EXPECT_TRUE(Type(2, 3, "Rock"));
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(3), 1));
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(3), 3));
    EXPECT_EQ(Moves(), (std::vector<std::string>{"validate 2", "save 2"}));
    EXPECT_EQ(m_Table.m_Records[1].m_sName, "B2");
    EXPECT_EQ(m_Table.m_Records[1].m_nKind, 3);
    // The angle was only shown rounded: saving the record keeps its stored value.
    EXPECT_EQ(m_Table.m_Records[1].m_dAngle, 12.345678);
    EXPECT_TRUE(m_Document.IsModified());

    // Closing saves the record being edited.
    m_Table.m_Calls.clear();
    EXPECT_TRUE(Type(3, 1, "C2"));
    EXPECT_TRUE(m_Table.CloseTable());
    EXPECT_EQ(Moves(), (std::vector<std::string>{"validate 3", "save 3"}));
}

TEST_F(TableViewTest, DisplayFlagsAndPagesDecideWhatStartsAndShows)
{
    m_Table.m_Records[0].m_nAngleFlag = 2;
    m_Table.m_Records[0].m_nKindFlag = 0;
    m_Table.m_Records[2].m_nKind = 7;
    m_Table.InitialUpdate();

    EXPECT_FALSE(m_Table.StartEditing(Row(1), 2)) << "read-only";
    EXPECT_FALSE(m_Table.StartEditing(Row(1), 3)) << "not applicable";
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 3), "") << "not applicable shows empty";
    EXPECT_FALSE(m_Table.StartEditing(0, 2)) << "a header";
    EXPECT_FALSE(m_Table.StartEditing(Row(2), 0)) << "the record numbers";
    EXPECT_TRUE(m_Table.StartEditing(Row(1), 1));
    EXPECT_TRUE(m_Table.CommitEdit("A2"));

    // A list value beyond its texts shows empty and is saved unchanged, as is a value not applicable.
    EXPECT_EQ(m_Table.GetCellValue(Row(3), 3), "");
    EXPECT_TRUE(Type(3, 1, "C2"));
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(2), 1));
    EXPECT_EQ(m_Table.m_Records[0].m_nKind, 1);
    EXPECT_EQ(m_Table.m_Records[2].m_nKind, 7);

    EXPECT_FALSE(m_Table.IsColHidden(4));
    ASSERT_TRUE(m_Table.SelectPage(1));
    EXPECT_EQ(m_Table.GetPage(), 1);
    EXPECT_TRUE(m_Table.IsColHidden(4)) << "the check box is not on the second page";
    EXPECT_FALSE(m_Table.StartEditing(Row(2), 4));
    EXPECT_FALSE(m_Table.SelectPage(2));

    // A table that is not editable starts no cell.
    m_Table.m_Switches.m_bEditable = false;
    m_Table.RebuildTableView();
    EXPECT_FALSE(m_Table.StartEditing(Row(2), 1));
    EXPECT_FALSE(m_Table.HasAppendRow());
}

TEST_F(TableViewTest, APasteOnTheAppendRowAppendsAndARefusalChangesNothing)
{
    m_Table.InitialUpdate();
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(4), 1));

    m_Table.m_nPasteAnswer = 1;
    EXPECT_FALSE(m_Table.OnEditPaste("D\t10\nE\t20\n"));
    EXPECT_EQ(m_Table.m_Records.size(), 3u);
    EXPECT_TRUE(Moves().empty());

    m_Table.m_nPasteAnswer = 0;
    EXPECT_TRUE(m_Table.OnEditPaste("D\t10\r\nE\t20.5\r\n"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(m_Table.m_Records[4].m_dAngle, 20.5);
    EXPECT_EQ(Moves(), (std::vector<std::string>{"validate 4", "move 3 4 4 1", "save 4", "validate 5", "move 3 5 5 1",
                                                 "save 5"}));
    EXPECT_EQ(m_Table.GetRowCount(), 2 + 5 + 1);

    // Over records from the second column: a refused value keeps its cell and is shown at the end.
    m_Table.m_Calls.clear();
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), 2));
    EXPECT_TRUE(m_Table.OnEditPaste("15\tSand\n99\tRock"));
    EXPECT_EQ(m_Table.m_Records[0].m_dAngle, 15.0);
    EXPECT_EQ(m_Table.m_Records[0].m_nKind, 2);
    EXPECT_EQ(m_Table.m_Records[1].m_dAngle, 12.345678);
    EXPECT_EQ(m_Table.m_Records[1].m_nKind, 3);
    EXPECT_EQ(LastBox(), "\u03C6cv' (deg): Enter a value from 0 to 70.");
    EXPECT_EQ(m_Table.m_Records.size(), 5u) << "cells pasted insert no record";
}

TEST_F(TableViewTest, PastingPastTheLastRecordWithoutAnAppendRowStopsThere)
{
    m_Table.m_Switches.m_bAppendRow = false;
    m_Table.InitialUpdate();
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(3), 1));
    EXPECT_TRUE(m_Table.OnEditPaste("X\nY\nZ"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "X"}));
}

TEST_F(TableViewTest, InsertDeleteAndCutWorkOnTheSelectedRecords)
{
    m_Table.InitialUpdate();

    ASSERT_TRUE(m_Table.SetCurrentCell(Row(2), 1));
    EXPECT_TRUE(m_Table.OnEditInsert());
    EXPECT_EQ(Moves(), (std::vector<std::string>{"move 4 2 2 1"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "", "B", "C"}));

    // Overlapping selections count each record once; the append row is never deleted.
    m_Table.m_Calls.clear();
    m_Table.SelectRows(Row(2), Row(3));
    m_Table.SelectRows(Row(3), Row(5));
    EXPECT_EQ(m_Table.GetSelectedRows().size(), 2u);
    // Text the clipboard did not take cuts nothing.
    std::string copied;
    EXPECT_FALSE(m_Table.OnEditCut([&copied](const std::string& text) {
        copied = text;
        return false;
    }));
    EXPECT_EQ(copied, "#records\tTest table\t4\n\t\t\t\n\t0\tClay\tNo\nB\t12.3456780\tSand\tYes\nC\t45\tRock\tNo\n");
    EXPECT_TRUE(Moves().empty());
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "", "B", "C"}));
    copied.clear();
    EXPECT_TRUE(m_Table.OnEditCut([&copied](const std::string& text) {
        copied = text;
        return true;
    }));
    EXPECT_EQ(copied, "#records\tTest table\t4\n\t\t\t\n\t0\tClay\tNo\nB\t12.3456780\tSand\tYes\nC\t45\tRock\tNo\n");
    EXPECT_EQ(Moves(), (std::vector<std::string>{"move 1 2 4 0"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(m_Table.GetSelectedRows().empty());

    // Without a selection the current record goes.
    m_Table.m_Calls.clear();
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), 1));
    EXPECT_TRUE(m_Table.OnEditDelete());
    EXPECT_TRUE(m_Table.m_Records.empty());
    EXPECT_EQ(m_Table.GetRowCount(), 2 + 1);
    EXPECT_FALSE(m_Table.OnEditDelete()) << "only the append row is left";
}

// Copy and Cut take the chosen records whole, whichever cell or label chose them: every field, the
// hidden check box (page "Extra") and a not-applicable cell's value too, each number in full. A
// Cut deletes exactly those records; the records pasted back on the record after them go in before
// it, each field as it was.
TEST_F(TableViewTest, CopyAndCutCarryTheChosenRecordsWholeAndAPasteGivesThemBack)
{
    m_Table.m_Records = {{"A", 30.0, 1, 0},
                         {"B, wet", 12.345678901234567, 2, 1, Tarko::CTableDisplayFlags::NOT_APPLICABLE},
                         {"C", 45.0, 3, 0},
                         {"D", 1e-7, 2, 1}};
    const std::vector<CTestRecord> original = m_Table.m_Records;
    const auto same = [this, &original](std::size_t first, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            const CTestRecord& got = m_Table.m_Records.at(first + i);
            const CTestRecord& want = original.at(first + i);
            EXPECT_EQ(got.m_sName, want.m_sName);
            EXPECT_EQ(got.m_dAngle, want.m_dAngle);
            EXPECT_EQ(got.m_nKind, want.m_nKind);
            EXPECT_EQ(got.m_nWet, want.m_nWet);
        }
    };
    m_Table.InitialUpdate();
    ASSERT_TRUE(m_Table.SelectPage(1)); // the check box hidden
    ASSERT_TRUE(m_Table.IsColHidden(4));
    const std::string records =
        "#records\tTest table\t4\n\t\t\t\nB, wet\t12.345678901234567\tSand\tYes\nC\t45\tRock\tNo\n";

    const struct
    {
        const char* m_sNote;
        std::vector<Tarko::CRowRange> m_Selection; // none: the current cell chooses
        int m_nCurrentCol;
        std::string m_sText;
    } ways[] = {
        {"a row label", {}, 0, "#records\tTest table\t4\n\t\t\t\nB, wet\t12.345678901234567\tSand\tYes\n"},
        {"a cell", {}, 3, "#records\tTest table\t4\n\t\t\t\nB, wet\t12.345678901234567\tSand\tYes\n"},
        {"two labels", {{Row(2), Row(3)}}, 0, records},
        {"cells of two rows, the append row too",
         {{Row(2), Row(5)}, {Row(3), Row(3)}},
         2,
         records + "D\t1.0e-07\tSand\tYes\n"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.m_sNote);
        m_Table.m_Records = original;
        m_Table.RebuildTableView();
        ASSERT_TRUE(m_Table.SetCurrentCell(Row(2), way.m_nCurrentCol));
        for (const Tarko::CRowRange& range : way.m_Selection)
            m_Table.SelectRows(range.m_nFirst, range.m_nLast);
        EXPECT_EQ(m_Table.CopyText(), way.m_sText) << "Copy";
        std::string cut;
        ASSERT_TRUE(m_Table.OnEditCut([&cut](const std::string& text) {
            cut = text;
            return true;
        }));
        EXPECT_EQ(cut, way.m_sText);
        const std::size_t taken = original.size() - m_Table.m_Records.size();
        EXPECT_EQ(m_Table.m_Records.front().m_sName, "A");
        EXPECT_EQ(std::count(cut.begin(), cut.end(), '\n'), static_cast<long>(taken) + 2)
            << "what went is what was cut";

        ASSERT_TRUE(m_Table.SetCurrentCell(Row(2), 1));
        ASSERT_TRUE(m_Table.OnEditPaste(cut));
        ASSERT_EQ(m_Table.m_Records.size(), original.size());
        same(0, original.size());
        EXPECT_EQ(m_Table.GetCurrentRecord(), 2) << "on the first record pasted";
    }
    EXPECT_TRUE(m_Prompt.Boxes().empty());
}

// Every number a record holds comes back from the clipboard as it was, bit for bit: a sweep of
// random angles in the float column, half of them floats (written in a float's figures) and half
// doubles no float holds, among them the short decimals whose text a float would share.
TEST_F(TableViewTest, EveryNumberCutAndPastedBackIsTheSameNumber)
{
    std::mt19937 random(191);
    std::uniform_real_distribution<double> angle(0.0, 70.0);
    std::vector<CTestRecord> original;
    for (int i = 0; i < 2000; ++i) {
        double value = angle(random);
        if (i % 4 == 0)
            value = static_cast<double>(static_cast<float>(value));
        else if (i % 4 == 1)
            value = std::round(value * 1000.0) / 1000.0; // 12.345: as typed into a double member
        original.push_back({"R" + std::to_string(i), value, 1 + i % 3, i % 2});
    }
    m_Table.m_Records = original;
    m_Table.InitialUpdate();
    m_Table.SelectRows(Row(1), Row(static_cast<int>(original.size())));
    std::string cut;
    ASSERT_TRUE(m_Table.OnEditCut([&cut](const std::string& text) {
        cut = text;
        return true;
    }));
    ASSERT_TRUE(m_Table.m_Records.empty());
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), 1)); // the append row
    ASSERT_TRUE(m_Table.OnEditPaste(cut));
    ASSERT_EQ(m_Table.m_Records.size(), original.size());
    int different = 0;
    for (std::size_t i = 0; i < original.size(); ++i)
        different += m_Table.m_Records[i].m_dAngle != original[i].m_dAngle ||
                     m_Table.m_Records[i].m_sName != original[i].m_sName ||
                     m_Table.m_Records[i].m_nKind != original[i].m_nKind;
    EXPECT_EQ(different, 0);
}

// Records pasted where they do not belong change nothing and say so: another table's, or a
// table's whose fields differ; a table that makes no rows takes records over its own only when
// they all fit. A cell holds one line: several cells typed into one are refused.
TEST_F(TableViewTest, RecordsThatDoNotFitAreRefusedWholeAndACellTakesOneLine)
{
    m_Table.m_Switches.m_bAppendRow = false;
    m_Table.m_Switches.m_bInsertDelete = false;
    m_Table.InitialUpdate();
    const struct
    {
        const char* m_sText;
        const char* m_sMessage;
    } refused[] = {
        {"#records\tOther table\t4\n\t\t\t\nX\t1\tClay\tNo\n",
         "Paste put nothing in: the clipboard holds records of \"Other table\", whose fields this table does not have."},
        {"#records\tTest table\t3\n\t\t\nX\t1\tClay\n",
         "Paste put nothing in: the clipboard holds records of \"Test table\", whose fields this table does not have."},
        {"#records\tTest table\t4\n\t\t\t\nX\t1\tClay\tNo\nY\t2\tSand\tNo\n",
         "Paste put nothing in: the clipboard holds 2 rows and the table has 1 from row 3."},
    };
    for (const auto& paste : refused) {
        SCOPED_TRACE(paste.m_sText);
        ASSERT_TRUE(m_Table.SetCurrentCell(Row(3), 1));
        EXPECT_FALSE(m_Table.OnEditPaste(paste.m_sText));
        EXPECT_EQ(LastBox(), paste.m_sMessage);
        EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
    }
    EXPECT_TRUE(m_Table.OnEditPaste("#records\tTest table\t4\n\t\t\t\nX\t1.5\tRock\tYes\n"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "X"})) << "over the record: this table inserts none";
    EXPECT_EQ(m_Table.m_Records[2].m_dAngle, 1.5);

    EXPECT_FALSE(Type(1, 1, "P1\t0.50\nP2"));
    EXPECT_EQ(LastBox(), "Name: A cell takes one value: the text holds several cells (tabs or line breaks)");
    m_Table.CancelEdit();
    EXPECT_EQ(m_Table.m_Records[0].m_sName, "A");
}

// A record pasted over another (a table that inserts none) writes no cell the user could not type
// there: record 2's read-only angle stays, its other fields take the clipboard's. A record the
// paste makes takes every field.
TEST_F(TableViewTest, ARecordPastedOverAnotherLeavesItsReadOnlyCells)
{
    m_Table.m_Switches.m_bAppendRow = true;
    m_Table.m_Switches.m_bInsertDelete = false;
    m_Table.m_Records[1].m_nAngleFlag = CTableView::READ_ONLY;
    m_Table.InitialUpdate();
    const std::string record = "#records\tTest table\t4\n\t\t\t\nX\t66\tRock\tYes\n";
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(2), 1));
    ASSERT_TRUE(m_Table.OnEditPaste(record));
    EXPECT_EQ(m_Table.m_Records[1].m_sName, "X");
    EXPECT_EQ(m_Table.m_Records[1].m_dAngle, 12.345678) << "read-only there";
    EXPECT_EQ(m_Table.m_Records[1].m_nKind, 3);

    ASSERT_TRUE(m_Table.SetCurrentCell(Row(4), 1)); // the append row
    ASSERT_TRUE(m_Table.OnEditPaste(record));
    ASSERT_EQ(m_Table.m_Records.size(), 4u);
    EXPECT_EQ(m_Table.m_Records[3].m_dAngle, 66.0);
}

// An editor opens on the number the cell holds in full, not on the figures it shows, and one left
// as it opened changes nothing: a float column's float opens in a float's figures (69.98765 shown
// as 69.99) and stays that float; a double it holds opens in every figure that tells it apart.
TEST_F(TableViewTest, AnEditorOpensOnTheNumberInFullAndLeftAsItOpenedChangesNothing)
{
    const struct
    {
        double m_dAngle;
        const char* m_sShown;
        const char* m_sEdit;
    } cases[] = {
        {static_cast<double>(69.98765f), "69.99", "69.98765"},
        {static_cast<double>(3.14159f), "3.14", "3.14159"},
        {12.345678901234567, "12.35", "12.345678901234567"},
        {12.345678, "12.35", "12.3456780"}, // its shortest text would read back as a float
        {45.0, "45.00", "45"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_sEdit);
        m_Table.m_Records = {{"A", c.m_dAngle, 1, 0}};
        m_Table.m_Calls.clear();
        m_Table.InitialUpdate();
        EXPECT_EQ(m_Table.GetCellValue(Row(1), 2), c.m_sShown);
        EXPECT_EQ(m_Table.EditText(Row(1), 2), c.m_sEdit);
        ASSERT_TRUE(Type(1, 2, c.m_sEdit));
        ASSERT_TRUE(m_Table.SetCurrentCell(Row(2), 1));
        EXPECT_EQ(m_Table.m_Records[0].m_dAngle, c.m_dAngle);
        EXPECT_TRUE(Moves().empty()) << "nothing to save";
    }
}

TEST_F(TableViewTest, RegeneratingKeepsThePageAndTheCurrentRecord)
{
    m_Table.InitialUpdate();
    ASSERT_TRUE(m_Table.SelectPage(1));
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(2), 3));
    EXPECT_TRUE(Type(2, 1, "B2"));
    const int definitions = m_Table.m_nDefinitions;

    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_UNITS);
    EXPECT_EQ(m_Table.m_nDefinitions, definitions + 1);
    EXPECT_EQ(m_Table.GetPage(), 1);
    EXPECT_EQ(m_Table.GetCurrentRecord(), 2);
    EXPECT_EQ(m_Table.GetCurrentCol(), 1);
    // Another window changed the model after the row was loaded: its cells are not written back.
    EXPECT_EQ(m_Table.m_Records[1].m_sName, "B");
    EXPECT_EQ(m_Table.GetCellValue(Row(2), 1), "B");
    EXPECT_EQ(m_Table.GetRecordState(2), CTableView::RECORD_LOADED);

    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_GROUNDWATER);
    EXPECT_EQ(m_Table.m_nDefinitions, definitions + 1) << "a hint the table does not act on";
    // Its own save's hint does not come back to the table.
    EXPECT_TRUE(Type(1, 1, "A2"));
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(3), 1));
    EXPECT_EQ(m_Table.m_nDefinitions, definitions + 1);
}

TEST_F(TableViewTest, AWindowShowingTheTableTakesItsRefreshesAndSendsItsChanges)
{
    // A window of the document that records what reaches it.
    class CWindow : public IDocumentObserver
    {
    public:
        void OnUpdate(const IDocumentObserver* sender, long hint) override { m_Updates.emplace_back(sender, hint); }
        std::vector<std::pair<const IDocumentObserver*, long>> m_Updates;
    } window, other;
    m_Document.AddObserver(IDocumentObserver::VIEW, &window);
    m_Document.AddObserver(IDocumentObserver::VIEW, &other);
    m_Table.SetWindow(&window);
    m_Table.InitialUpdate();
    const int definitions = m_Table.m_nDefinitions;

    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_UNITS);
    EXPECT_EQ(m_Table.m_nDefinitions, definitions) << "the document's refresh goes to the window only";
    m_Table.OnUpdate(nullptr, HINT_UNITS);
    EXPECT_EQ(m_Table.m_nDefinitions, definitions + 1);

    EXPECT_TRUE(Type(1, 1, "A2"));
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(2), 1));
    ASSERT_FALSE(other.m_Updates.empty());
    EXPECT_EQ(other.m_Updates.back(),
              std::make_pair(static_cast<const IDocumentObserver*>(&window), long{HINT_SOIL_PROFILES}));
    EXPECT_EQ(window.m_Updates.size(), 1u) << "its window is the sender, skipped";
    m_Table.OnUpdate(&window, HINT_UNITS);
    EXPECT_EQ(m_Table.m_nDefinitions, definitions + 1) << "nor does its own change come back through it";

    m_Table.SetWindow(nullptr);
    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_UNITS);
    EXPECT_EQ(m_Table.m_nDefinitions, definitions + 2) << "without a window it observes the document again";
    m_Document.RemoveObserver(&window);
    m_Document.RemoveObserver(&other);
}

TEST_F(TableViewTest, ATableThatSendsAsItselfInAWindowIgnoresItsOwnChangesComingBack)
{
    // A window that passes every refresh on to the table, as the table windows do.
    class CWindow : public IDocumentObserver
    {
    public:
        explicit CWindow(CTableView& table) : m_Table(table) {}
        void OnUpdate(const IDocumentObserver*, long hint) override { m_Table.OnUpdate(nullptr, hint); }
        CTableView& m_Table;
    } window(m_Table);
    m_Document.AddObserver(IDocumentObserver::VIEW, &window);
    m_Table.SetWindow(&window);
    m_Table.m_bSendAsTable = true;
    m_Table.m_nAlsoFollowed = HINT_SOIL_PROFILES;
    m_Table.InitialUpdate();
    const int definitions = m_Table.m_nDefinitions;

    EXPECT_TRUE(Type(2, 1, "B2"));
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(3), 1));
    EXPECT_EQ(Moves(), (std::vector<std::string>{"validate 2", "save 2"})) << "saved once";
    EXPECT_EQ(m_Table.m_nDefinitions, definitions);
    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_SOIL_PROFILES);
    EXPECT_EQ(m_Table.m_nDefinitions, definitions + 1) << "the same hint from elsewhere regenerates";
    m_Document.RemoveObserver(&window);
}

// A number wider than its cell was drawn with its leading digits cut. A cell shows the number it
// holds in the most precise form that fits: its own decimals, fewer, then exponent form with fewer
// figures; when none fits, the shortest, which its window widens the column for. The forms below
// are worked by hand; a cell fits a text of up to the given number of characters.
TEST_F(TableViewTest, ANumberTooWideForItsCellShowsWholeInTheMostPreciseFormThatFits)
{
    m_Table.m_Records = {{"A", 123456.789, 1, 0}, {"B", -1e13, 1, 0}, {"C", 30.0, 1, 0}};
    m_Table.InitialUpdate();
    const struct
    {
        int rec;
        std::size_t room; // characters
        const char* shown;
    } rows[] = {
        {1, 20, "123456.79"}, // its own text, which fits
        {1, 8, "123456.8"},
        {1, 6, "123457"},
        {1, 7, "123457"},
        {1, 5, "1e+05"},
        {1, 3, "1e+05"}, // none fits: the shortest
        {2, 18, "-10000000000000.00"},
        {2, 15, "-10000000000000"},
        {2, 14, "-1.0000000e+13"},
        {2, 8, "-1.0e+13"},
        {2, 6, "-1e+13"},
        {3, 1, "30"}, // 30.00 without its decimals
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.shown) + " in " + std::to_string(row.room));
        EXPECT_EQ(m_Table.FittedCellText(Row(row.rec), 2,
                                         [&row](const std::string& text) { return text.size() <= row.room; }),
                  row.shown);
    }
    EXPECT_EQ(m_Table.ShortestCellText(Row(1), 2), "1e+05");
    EXPECT_EQ(m_Table.ShortestCellText(Row(2), 2), "-1e+13");
    EXPECT_EQ(m_Table.ShortestCellText(Row(3), 2), "30");
    // A text cell and a header keep their texts whatever the room.
    EXPECT_EQ(m_Table.FittedCellText(Row(1), 1, [](const std::string&) { return false; }), "A");
    EXPECT_EQ(m_Table.FittedCellText(0, 1, [](const std::string&) { return false; }), "Name");
}

} // namespace
