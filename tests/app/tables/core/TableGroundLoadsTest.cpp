// The surcharge and stress-increment tables without a display: units, the level column by datum, the stage shown, hints and the edit rules.
#include "app/tables/core/TableGroundLoads.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "tests/app/tables/core/MaterialTableFixture.h"
#include "tests/app/tables/core/ProfileTableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the surcharge and stress-increment tables side by side on one document and checks their
// cells, the stored stage data and the hints an observer receives. OpenThreeStages builds the
// model, picks the stage, refreshes both tables and empties the hint log, so a test sees just the
// hints it causes. Edits go through Type or TypeIncrement and reach the model on ForceSaveRec,
// while pastes, inserts and deletes are checked straight after the call. Both tables follow the
// model's current stage, so changing it needs a rebuild or a hint before the cells are read.
class TableGroundLoadsTest : public PileTest::CProfileTableFixture<CTableUDLSurcharges>
{
protected:
    TableGroundLoadsTest() { m_Document.AddObserver(IDocumentObserver::VIEW, &m_View); }
    // The log is a member of this class and is destroyed before the base's document, so it must be
    // taken off the observer list here or the document would keep a dangling pointer.
    ~TableGroundLoadsTest() override { m_Document.RemoveObserver(&m_View); }

    // Takes SI values, the level in m and the pressure in Pa: 15e3 shows as 15.00 in a kPa column.
    static CUDLSurcharges Surcharge(const std::string& name, double level, double pressure)
    {
        CUDLSurcharges surcharge;
        surcharge.SetName(name);
        surcharge.Setlevel(level);
        surcharge.SetSurcharge(pressure);
        return surcharge;
    }
    static CStressIncrement Increment(double level, double horizontal, double vertical)
    {
        CStressIncrement increment;
        increment.Setlevel(level);
        increment.SetHstress(horizontal);
        increment.SetVstress(vertical);
        return increment;
    }
    // Three stages; stage 0 holds two surcharges and two increments, the others none; both tables
    // opened on stage `current`.
    void OpenThreeStages(int current = 0, bool results = false, AnalysisOptions::DATUM datum = AnalysisOptions::DEPTH)
    {
        PileTest::CCapacityModelBuilder builder;
        builder.Datum(datum);
        std::vector<CStageData>& stages = builder.Model().m_Stages;
        stages.resize(3);
        stages[0].m_UDLSurcharges = {Surcharge("Fill", 2.0, 15e3), Surcharge("Crane", 4.0, 50e3)};
        stages[0].m_StressIncrements = {Increment(2.0, 5e3, 10e3), Increment(6.0, 2e3, 4e3)};
        Open(builder, results);
        // The stage is chosen after Open, so the surcharge table is rebuilt to show it. The
        // increments table gets its initial update after the choice and needs no second pass.
        Model().m_iCurrentStage = current;
        m_Table.RebuildTableView();
        m_Increments.InitialUpdate();
        // Must stay last, so that hints sent while the model is loaded do not mix with those a
        // test compares as a whole list.
        m_View.m_Hints.clear();
    }
    // Stages count from 0, and at() throws for a stage that does not exist instead of reading past
    // the list.
    std::vector<CUDLSurcharges>& Surcharges(int stage = 0) { return Model().m_Stages.at(stage).m_UDLSurcharges; }
    std::vector<CStressIncrement>& Increments(int stage = 0) { return Model().m_Stages.at(stage).m_StressIncrements; }
    bool TypeIncrement(int rec, int field, const std::string& text)
    {
        // False means either that the cell did not open or that the text was refused. The text is
        // not tried when the cell stays shut.
        return m_Increments.StartEditing(m_Increments.RecToRow(rec), field) && m_Increments.CommitEdit(text);
    }

    // Shares the document and the prompt with the surcharge table, so message boxes from either
    // table end up in the same place.
    CTableStressIncrement m_Increments{m_Document, m_Prompt};
    PileTest::CHintLog m_View;
};

TEST_F(TableGroundLoadsTest, ValuesShowInTheDisplayUnitsAndAreStoredInSI)
{
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 1)); // mm
    OpenThreeStages();
    EXPECT_EQ(m_Table.GetSetUp().m_sTitle, "UDL Surcharges");
    EXPECT_EQ(m_Increments.GetSetUp().m_sTitle, "Stress Increment");
    EXPECT_EQ(m_Table.GetHelpContext(), 3240);
    EXPECT_EQ(m_Increments.GetHelpContext(), 3240);
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 1), "Fill");
    // The stored 2.0 m times 1000 is 2000.00 mm, and 15e3 Pa over 1000 is 15.00 kPa.
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 2), "2000.00");
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 3), "15.00");
    EXPECT_EQ(m_Increments.GetCellValue(m_Increments.RecToRow(2), 1), "6000.00");
    EXPECT_EQ(m_Increments.GetCellValue(m_Increments.RecToRow(2), 3), "4.00");

    ASSERT_TRUE(Type(1, 2, "500"));
    ASSERT_TRUE(Type(1, 3, "10"));
    ASSERT_TRUE(m_Table.ForceSaveRec());
    // 500 mm is saved as 0.5 m and 10 kPa as 10000 Pa, while the name, which was not typed, stays.
    EXPECT_EQ(Surcharges()[0].Getlevel(), 0.5);
    EXPECT_EQ(Surcharges()[0].GetSurcharge(), 10000.0);
    EXPECT_EQ(Surcharges()[0].Name(), "Fill");
    EXPECT_FALSE(Type(1, 2, "abc")) << "unreadable";
    // Unreadable text gets "Invalid input entered" before the range, and a readable number out of
    // range gets the range alone. The level's limit of 1e10 m reads 1e+13 in mm.
    EXPECT_EQ(LastBox(), "Depth below ground level [mm]: Invalid input entered. Enter a value from -1e+13 to 1e+13.");

    ASSERT_TRUE(TypeIncrement(1, 2, "7.5"));
    ASSERT_TRUE(m_Increments.ForceSaveRec());
    EXPECT_EQ(Increments()[0].GetHstress(), 7500.0);

    // Metres: both tables show the stored levels again.
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 0));
    // Changing the unit does not refresh the tables by itself in this test; the hint makes both
    // show their cells again. The stored 0.5 m then reads 0.50.
    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_UNITS);
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 2), "0.50");
    EXPECT_EQ(m_Increments.GetCellValue(m_Increments.RecToRow(2), 1), "6.00");
}

// The range was checked on the shown value and the unit factor applied after it: 1e308 kPa became an
// infinite pressure, saved and analysed. Every number cell now holds the range the model states,
// 1e13 Pa either way for a pressure, read in its shown unit, and the refusal names the column and
// its unit and says what to type.
TEST_F(TableGroundLoadsTest, ANumberBeyondTheColumnsRangeOrNoFiniteNumberIsRefusedWithTheColumnsNameAndUnit)
{
    OpenThreeStages();
    const struct
    {
        const char* text;
        const char* message;
    } rows[] = {
        {"1e308", "Pressure [kPa]: Enter a value from -1e+10 to 1e+10."},
        {"-2e10", "Pressure [kPa]: Enter a value from -1e+10 to 1e+10."},
        {"inf", "Pressure [kPa]: Invalid input entered. Enter a value from -1e+10 to 1e+10."},
        {"nan", "Pressure [kPa]: Invalid input entered. Enter a value from -1e+10 to 1e+10."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), 3));
        // The paste returns true even though its value is refused, so the message box and the
        // stored pressure are what prove the refusal.
        EXPECT_TRUE(m_Table.OnEditPaste(std::string(row.text) + "\n"));
        EXPECT_EQ(LastBox(), row.message) << "pasted";
        EXPECT_FALSE(Type(1, 3, row.text));
        EXPECT_EQ(LastBox(), row.message) << "typed";
        // Saving after a refusal must succeed and write the old 15e3 Pa back, not the refused
        // number.
        ASSERT_TRUE(m_Table.ForceSaveRec());
        EXPECT_EQ(Surcharges()[0].GetSurcharge(), 15e3) << "the model keeps its pressure";
        EXPECT_EQ(m_Table.GetCellValue(Row(1), 3), "15.00");
    }
    // In Pa this would be 1e311, beyond the largest double of about 1.8e308.
    EXPECT_FALSE(TypeIncrement(1, 2, "1e308"));
    EXPECT_EQ(LastBox(), "Horizontal Stress Increment [kPa]: Enter a value from -1e+10 to 1e+10.");
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), 3));
    // The limit itself is accepted: 1e10 kPa times 1000 is exactly 1e13 Pa.
    EXPECT_TRUE(m_Table.OnEditPaste("1e10\n"));
    EXPECT_EQ(Surcharges()[0].GetSurcharge(), 1e13) << "the largest, in Pa";
}

TEST_F(TableGroundLoadsTest, TheLevelColumnFollowsTheDatum)
{
    const struct
    {
        AnalysisOptions::DATUM datum;
        const char* title;
        const char* unit;
    } cases[] = {
        {AnalysisOptions::ELEVATION, "Level", "[mOD]"},
        {AnalysisOptions::DEPTH, "Depth below ground level ", "[m]"},
        {AnalysisOptions::USER_DEF, "", ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.title);
        // Each pass loads a new model, because the datum is part of the analysis options the model
        // is built with.
        OpenThreeStages(0, false, row.datum);
        ASSERT_EQ(m_Table.GetHeaderRowCount(), 4);
        EXPECT_EQ(m_Table.GetCellValue(0, 0), "Surcharge");
        EXPECT_EQ(m_Table.GetCellValue(2, 1), "Description");
        // The text is compared exactly, including the space that ends the depth title. The level
        // title sits in header row 1 here and in row 2 of the increments table, with the unit in
        // row 3 of both.
        EXPECT_EQ(m_Table.GetCellValue(1, 2), row.title);
        EXPECT_EQ(m_Table.GetCellValue(3, 2), row.unit);
        EXPECT_EQ(m_Table.GetCellValue(0, 3), "Pressure");
        EXPECT_EQ(m_Table.GetCellValue(3, 3), "[kPa]");
        EXPECT_EQ(m_Increments.GetCellValue(0, 0), "Stress Increment");
        EXPECT_EQ(m_Increments.GetCellValue(2, 1), row.title);
        EXPECT_EQ(m_Increments.GetCellValue(3, 1), row.unit);
        EXPECT_EQ(m_Increments.GetCellValue(0, 2), "Horizontal Stress Increment");
        EXPECT_EQ(m_Increments.GetCellValue(1, 3), "Vertical Stress Increment");
        EXPECT_EQ(m_Increments.GetCellValue(3, 3), "[kPa]");
    }
}

TEST_F(TableGroundLoadsTest, TypingOnTheAppendRowOfAnEmptyStageAddsItsFirstElement)
{
    OpenThreeStages(1);
    // The append row is not counted, so an empty stage has no records although Row(1) can be typed
    // in.
    EXPECT_EQ(m_Table.GetRecordCount(), 0);
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 1), "") << "the description's default shows empty";
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 2), "0.00");
    ASSERT_TRUE(Type(1, 3, "12"));
    ASSERT_TRUE(m_Table.ForceSaveRec());
    ASSERT_EQ(Surcharges(1).size(), 1u);
    // 12 kPa is stored as 12000 Pa, in the stage shown and in neither of the others.
    EXPECT_EQ(Surcharges(1)[0].GetSurcharge(), 12000.0);
    EXPECT_EQ(Surcharges(1)[0].Name(), "");
    EXPECT_EQ(Surcharges(0).size(), 2u);
    EXPECT_TRUE(Surcharges(2).empty());
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_EQ(m_View.m_Hints, (std::vector<long>{HINT_UDL_SURCHARGES, HINT_UDL_SURCHARGES}))
        << "the append, then the save";
    EXPECT_EQ(m_Table.GetRecordCount(), 1);
}

TEST_F(TableGroundLoadsTest, SavesMovesAndDeletesSendTheirHints)
{
    OpenThreeStages();
    ASSERT_TRUE(Type(2, 1, "Crane pad"));
    ASSERT_TRUE(m_Table.ForceSaveRec());
    EXPECT_EQ(Surcharges()[1].Name(), "Crane pad");
    // Saving a record that already exists sends one hint, where a new record sends two.
    EXPECT_EQ(m_View.m_Hints, (std::vector<long>{HINT_UDL_SURCHARGES}));

    m_View.m_Hints.clear();
    ASSERT_TRUE(TypeIncrement(2, 3, "8"));
    ASSERT_TRUE(m_Increments.ForceSaveRec());
    EXPECT_EQ(Increments()[1].GetVstress(), 8000.0);
    // A saved increment announces the soil profiles. The stress-increment hint appears only in the
    // delete below.
    EXPECT_EQ(m_View.m_Hints, (std::vector<long>{HINT_SOIL_PROFILES}));

    // A delete: the rows go, then hint 6; no question without results.
    m_View.m_Hints.clear();
    m_Increments.SelectRows(m_Increments.RecToRow(1), m_Increments.RecToRow(1));
    EXPECT_TRUE(m_Increments.OnEditDelete());
    ASSERT_EQ(Increments().size(), 1u);
    // The survivor is the former second increment, recognised by the 8 kPa typed above.
    EXPECT_EQ(Increments()[0].GetVstress(), 8000.0);
    EXPECT_EQ(m_View.m_Hints, (std::vector<long>{HINT_STRESS_INCREMENTS, HINT_SOIL_PROFILES}));
    EXPECT_TRUE(m_Prompt.Recorder().Questions().empty());

    // Insert: the move's hint, then hint 6; a new record is all zero.
    m_View.m_Hints.clear();
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), 2));
    EXPECT_TRUE(m_Table.OnEditInsert());
    ASSERT_EQ(Surcharges().size(), 3u);
    // The new record goes in before the current one, so "Fill" moves from element 0 to element 1.
    EXPECT_EQ(Surcharges()[0].Getlevel(), 0.0);
    EXPECT_EQ(Surcharges()[1].Name(), "Fill");
    EXPECT_EQ(m_View.m_Hints, (std::vector<long>{HINT_UDL_SURCHARGES, HINT_SOIL_PROFILES}));

    // A delete reaching the append row.
    m_View.m_Hints.clear();
    // There are three records now, so row 4 is the append row. One such row in the selection
    // refuses the whole delete, and record 3 stays too.
    m_Table.SelectRows(Row(3), Row(4));
    EXPECT_FALSE(m_Table.OnEditDelete());
    EXPECT_EQ(LastBox(), "The append record cannot be deleted.");
    EXPECT_EQ(Surcharges().size(), 3u);
    EXPECT_TRUE(m_View.m_Hints.empty());
}

TEST_F(TableGroundLoadsTest, ARecordAfterOneWithABlankFieldCannotBeEdited)
{
    OpenThreeStages();
    Surcharges()[1].SetName("");
    // The name was cleared directly in the model, so the table has to be rebuilt before it can see
    // the blank.
    m_Table.RebuildTableView();
    EXPECT_FALSE(m_Table.StartEditing(Row(3), 2));
    EXPECT_EQ(LastBox(), "This append record cannot be edited as the previous record has blank fields.");
    // The refusal also moves the cursor to the blank cell, record 2 column 1, where the user has
    // to type.
    EXPECT_EQ(m_Table.GetCurrentRecord(), 2);
    EXPECT_EQ(m_Table.GetCurrentCol(), 1);

    // The increments check the level and the horizontal increment.
    m_Increments.SetFieldValue(2, 2, "");
    // The blank was put into the table's cell, since the model holds this value as a number and
    // has no blank for it.
    EXPECT_FALSE(m_Increments.StartEditing(m_Increments.RecToRow(3), 1));
    EXPECT_EQ(m_Increments.GetCurrentRecord(), 2);
    EXPECT_EQ(m_Increments.GetCurrentCol(), 2);
    // The horizontal value is filled in again first, so the vertical cell is the only blank left
    // when the append row is tried.
    m_Increments.SetFieldValue(2, 2, "1");
    m_Increments.SetFieldValue(2, 3, "");
    EXPECT_TRUE(m_Increments.StartEditing(m_Increments.RecToRow(3), 1)) << "the vertical increment is not checked";
}

TEST_F(TableGroundLoadsTest, ARefusedResultsQuestionChangesNothing)
{
    OpenThreeStages(0, true);
    // The question comes as the cell opens, before any text is typed, and a refusal keeps the cell
    // shut.
    EXPECT_FALSE(m_Table.StartEditing(Row(1), 2));
    m_Table.SelectRows(Row(1), Row(1));
    EXPECT_FALSE(m_Table.OnEditDelete());
    EXPECT_FALSE(m_Table.OnEditInsert());
    EXPECT_FALSE(m_Table.OnEditPaste("X\t1\t1\n"));
    // The edit, the delete, the insert and the paste each ask once, which makes four. One refusal
    // does not silence the next question.
    EXPECT_EQ(m_Prompt.Recorder().Questions().size(), 4u);
    EXPECT_EQ(Surcharges().size(), 2u);
    EXPECT_FALSE(m_Document.IsModified());
    EXPECT_TRUE(m_View.m_Hints.empty());

    m_Prompt.Recorder().Answer(true);
    EXPECT_TRUE(m_Table.StartEditing(Row(1), 2));
    // Accepting clears the results as soon as the cell opens, even if nothing is typed afterwards.
    EXPECT_FALSE(Model().HasResults());
}

TEST_F(TableGroundLoadsTest, TheStageChosenInTheStageTreeIsShownAndSavedInto)
{
    OpenThreeStages();
    Surcharges(1) = {Surcharge("Later", 1.0, 1e3)};
    Model().m_iCurrentStage = 1;
    // The model's stage index is changed directly, so this hint is what makes both tables read
    // stage 1.
    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_STAGE_CHOSEN);
    EXPECT_EQ(m_Table.GetRecordCount(), 1);
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 1), "Later");
    EXPECT_EQ(m_Increments.GetRecordCount(), 0);
    ASSERT_TRUE(Type(1, 3, "3"));
    ASSERT_TRUE(m_Table.ForceSaveRec());
    EXPECT_EQ(Surcharges(1)[0].GetSurcharge(), 3000.0);
    // Record 1 exists in both stages, so a save into the wrong one would show here as 3000 instead
    // of 15e3.
    EXPECT_EQ(Surcharges(0)[0].GetSurcharge(), 15e3);
}

} // namespace
