// The groundwater table without a display: units and stored values, the unit weight on the first point, pages, sort and edit commands.
#include "app/tables/core/WaterTable.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "app/ui/core/CommandIds.h"
#include "tests/app/tables/core/ProfileTableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tarko::CTableView;
namespace Commands = Davo::Commands;

// Two of these are registered, one as a view and one as the explorer, because the document sends
// the two kinds of observer different hints.
class CWaterHintRecorder : public IDocumentObserver
{
public:
    void OnUpdate(const IDocumentObserver*, long hint) override { m_Hints.push_back(hint); }
    std::vector<long> m_Hints;
};

// The table with its field check reachable, for a cell the kit never leaves empty.
class CCheckedWaterTable : public WaterTable
{
public:
    using WaterTable::ValidateField;
    using WaterTable::WaterTable;
};

// Adds the two recorders to the shared table fixture. They are members here while the document
// belongs to the base, so the destructor has to take them off the document before they are
// destroyed.
class WaterTableTest : public PileTest::CProfileTableFixture<CCheckedWaterTable>
{
protected:
    WaterTableTest()
    {
        m_Document.AddObserver(IDocumentObserver::VIEW, &m_View);
        m_Document.AddObserver(IDocumentObserver::EXPLORER, &m_Explorer);
    }
    ~WaterTableTest() override
    {
        m_Document.RemoveObserver(&m_View);
        m_Document.RemoveObserver(&m_Explorer);
    }

    // One profile of three points: the water table at 2 m, then 5 m and 10 m.
    void OpenThreePoints(bool results = false)
    {
        // The pressures are hydrostatic below the water table at 2 m for water of 10 kN/m3: (5 -
        // 2) x 10 = 30 kPa and (10 - 2) x 10 = 80 kPa. Passing results as true makes the edits ask
        // the results question.
        PileTest::CCapacityModelBuilder builder;
        builder.Undrained("Clay", 40e3f, 80e3f)
            .Profile("P")
            .Layer(0.0f, "Clay")
            .Groundwater({{2.0, 0.0}, {5.0, 30e3}, {10.0, 80e3}});
        Open(builder, results);
    }
    // Looks the profile up again at each call, so a test may add or delete profiles between calls.
    // It reads the first stage whatever the current stage is, and at() throws when the profile
    // does not exist.
    PileGroundWater& Water(int profile = 0) { return Model().m_Stages.at(0).m_GroundWater.at(profile); }
    // The level is the point's y and the pressure its z. The levels come in the model's order, so
    // the list shows sorting and insertion as well as values.
    std::vector<double> Levels()
    {
        std::vector<double> levels;
        for (const PileGroundWater::Point& point : Water().m_WaterPoints)
            levels.push_back(point.y);
        return levels;
    }
    CWaterHintRecorder m_View;
    CWaterHintRecorder m_Explorer;
};

TEST_F(WaterTableTest, AStageWithoutGroundwaterOpensOnADefaultProfileWithoutPoints)
{
    PileTest::CCapacityModelBuilder builder;
    Open(builder);
    EXPECT_EQ(m_Table.GetPages(), (std::vector<std::string>{"GWT 1"}));
    ASSERT_EQ(Model().m_Stages[0].m_GroundWater.size(), 1u);
    EXPECT_TRUE(Water().m_WaterPoints.empty());
    // Stored in N/m3, so 10000 is the 10.00 kN/m3 that the cell shows below.
    EXPECT_EQ(Water().GetUnitWeight(), 10000.0f);
    EXPECT_EQ(m_Table.GetRecordCount(), 0);
    EXPECT_EQ(m_Table.GetSetUp().m_sTitle, "Groundwater");
    EXPECT_EQ(m_Table.GetHelpContext(), 2870);
    // There are no records, so row 1 is the append row, and it already shows the unit weight a
    // first point will get.
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 3), "10.00") << "the default unit weight in kN/m3";
}

TEST_F(WaterTableTest, ValuesAreShownInTheDisplayUnitsAndStoredInSI)
{
    OpenThreePoints(); // kN and m, pressures in kPa
    EXPECT_EQ(m_Table.GetCellValue(Row(2), 2), "30.00");
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 3), "10.00");

    ASSERT_TRUE(Type(1, 1, "1.1"));
    ASSERT_TRUE(Type(1, 2, "50"));
    ASSERT_TRUE(Type(1, 3, "9.81"));
    // Moving to another row is what saves the record. The three typed cells are therefore written
    // together, and a single hint follows.
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(2), 1));
    const PileGroundWater::Point& point = Water().m_WaterPoints[0];
    EXPECT_EQ(point.x, 0.0);
    // The typed 1.1 passes through a float, which cannot hold it exactly. An exact comparison with
    // the double 1.1 would fail, so the expected value takes the same route.
    EXPECT_EQ(point.y, static_cast<double>(1.1f)) << "rounded through single precision";
    EXPECT_EQ(point.z, 50000.0);
    EXPECT_FLOAT_EQ(Water().GetUnitWeight(), 9810.0f);
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 3), "9.81");
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_EQ(m_View.m_Hints, (std::vector<long>{HINT_GROUNDWATER}));

    // Edits the second record and leaves it by going to the first, to show that this save keeps
    // the 9810 set above.
    ASSERT_TRUE(Type(2, 1, "6"));
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), 1));
    EXPECT_EQ(Water().m_WaterPoints[1].y, 6.0);
    EXPECT_FLOAT_EQ(Water().GetUnitWeight(), 9810.0f) << "only record 1 writes the unit weight";
}

TEST_F(WaterTableTest, EachColumnConvertsByItsOwnUnit)
{
    // Force in N, stress in MPa; pressures stay in kPa (their own unit), unit weights in kN/m3.
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_FORCE, 0));
    // The units are chosen before the table is opened, so its columns are built with them from the
    // start.
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_STRESS, 2));
    OpenThreePoints();
    // 30e3 Pa in kPa; the water's 10000 N/m3 in N per m cubed, on a new row too: the column's one
    // unit, so that a first point typed on the append row keeps the profile's unit weight.
    EXPECT_EQ(m_Table.GetCellValue(Row(2), 2), "30.00");
    // With force in N and length in m the stored 10000 N/m3 needs no scaling, while the pressure
    // above is still divided by 1000.
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 3), "10000.00");
    EXPECT_EQ(m_Table.GetField(3).m_dDefault, 10000.0);

    ASSERT_TRUE(Type(1, 2, "45"));
    // Typed in N/m3, so it is stored as it stands. A fixed factor of 1000 for kN would give
    // 9810000.
    ASSERT_TRUE(Type(1, 3, "9810"));
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(2), 1));
    EXPECT_EQ(Water().m_WaterPoints[0].z, 45000.0);
    EXPECT_EQ(Water().GetUnitWeight(), 9810.0f);
}

TEST_F(WaterTableTest, OnlyTheFirstPointCarriesTheUnitWeight)
{
    OpenThreePoints();
    EXPECT_EQ(m_Table.DisplayFlag(1, 3), 3);
    EXPECT_EQ(m_Table.DisplayFlag(2, 3), 0);
    EXPECT_EQ(m_Table.GetCellValue(Row(2), 3), "");
    EXPECT_FALSE(m_Table.StartEditing(Row(2), 3));

    // An empty unit weight: accepted on record 2, the blank question on record 1 (Retry refuses).
    m_Table.SetFieldValue(2, 3, "");
    // The flag of this cell is 0 on a later point. It is raised to 3, the flag of record 1, so
    // that the acceptance cannot come from the flag.
    m_Table.SetDisplayFlag(2, 3, 3);
    EXPECT_EQ(m_Table.ValidateField(2, 3), 1);
    EXPECT_TRUE(m_Prompt.Boxes().empty());
    m_Table.SetFieldValue(1, 3, "");
    m_Prompt.AnswerBox(IShellPrompt::ANSWER_YES);
    // ValidateField returns 0 to refuse and 1 to accept.
    EXPECT_EQ(m_Table.ValidateField(1, 3), 0);
    EXPECT_EQ(LastBox(), "A blank entry is not acceptable");
    EXPECT_FALSE(Type(1, 3, "0")) << "the unit weight must be above zero";

    // Typing on the append row (record 4) leaves its unit weight not applicable.
    EXPECT_TRUE(m_Table.StartEditing(Row(4), 1));
    EXPECT_EQ(m_Table.DisplayFlag(4, 3), 0);
}

// The water's unit weight is the profile's, shown on its first point alone: a point copied from a
// later row holds none (its cell is empty on the clipboard), and pasted before the water table, or
// as the first point of a profile without points, it leaves the groundwater's unit weight as it
// was, where it used to write the 10 kN/m3 its row held unseen.
TEST_F(WaterTableTest, APointPastedBeforeTheWaterTableKeepsTheGroundwatersUnitWeight)
{
    OpenThreePoints();
    // Has more digits than the cell shows. Were the weight written back from the displayed 9.81 it
    // would come out as 9810, so the exact comparisons below prove that it was not written at all.
    Water().SetUnitWeight(9812.34f);
    PileGroundWater empty;
    empty.SetName("Empty");
    empty.SetUnitWeight(9500.0f);
    Model().m_Stages.at(0).m_GroundWater.push_back(empty);
    // The second profile was added straight to the model, so the table must rebuild its pages
    // before it can show it.
    m_Table.RegenerateTableView();
    ASSERT_EQ(m_Table.GetPages().size(), 2u);

    ASSERT_TRUE(m_Table.SetCurrentCell(Row(2), 1));
    const std::string copied = m_Table.CopyText();
    const std::vector<std::vector<std::string>> lines = Tarko::CTableRecords::Lines(copied);
    // Two heading lines come before the one copied record, which is why the values are read from
    // the third line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], (std::vector<std::string>{"5", "30", ""})) << "a later point holds no unit weight";

    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), 1));
    ASSERT_TRUE(m_Table.OnEditPaste(copied));
    // The copied 5 m point goes in before the current record, and the old points 2, 5 and 10 move
    // down.
    EXPECT_EQ(Levels(), (std::vector<double>{5.0, 2.0, 5.0, 10.0}));
    EXPECT_EQ(Water().m_WaterPoints[0].z, 30e3);
    EXPECT_EQ(Water().GetUnitWeight(), 9812.34f);
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 3), "9.81");

    // The second case: the pasted point becomes the first of an empty profile, and that profile's
    // own 9500 must stay.
    ASSERT_TRUE(m_Table.SelectPage(1));
    ASSERT_EQ(m_Table.GetRecordCount(), 0);
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), 1)); // the append row
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 3), "9.50") << "what a first point keeps";
    ASSERT_TRUE(m_Table.OnEditPaste(copied));
    ASSERT_EQ(Water(1).m_WaterPoints.size(), 1u);
    EXPECT_EQ(Water(1).m_WaterPoints[0].y, 5.0);
    EXPECT_EQ(Water(1).GetUnitWeight(), 9500.0f);
    // Pasting on the second page must not touch the first profile's weight either.
    EXPECT_EQ(Water().GetUnitWeight(), 9812.34f);
}

TEST_F(WaterTableTest, DeletingAProfileMovesTheSoilProfilesReferences)
{
    PileTest::CCapacityModelBuilder builder;
    builder.Undrained("Clay", 40e3f, 80e3f);
    // Three soil profiles, each with a groundwater profile of its own, give the references 0, 1
    // and 2.
    for (const char* name : {"A", "B", "C"})
        builder.Profile(name).Layer(0.0f, "Clay").Groundwater({{1.0, 0.0}});
    Open(builder, true);
    ASSERT_TRUE(m_Table.SelectPage(1));
    // Reads the references afresh from the model at each call, so it serves both before and after
    // the deletion.
    const auto references = [this] {
        std::vector<int> found;
        for (const CSoilProfile& profile : Model().m_Stages[0].m_SoilProfiles)
            found.push_back(profile.GetGroundWaterProfile());
        return found;
    };

    EXPECT_FALSE(m_Table.PageCommand(CTableView::PAGE_DELETE, 1, "")) << "Cancel of the results question";
    EXPECT_EQ(Model().m_Stages[0].m_GroundWater.size(), 3u);
    EXPECT_EQ(references(), (std::vector<int>{0, 1, 2}));

    // Queues a yes for the next question. The first attempt above had no answer queued and was
    // refused.
    m_Prompt.Recorder().Answer(true);
    m_View.m_Hints.clear();
    EXPECT_TRUE(m_Table.PageCommand(CTableView::PAGE_DELETE, 1, ""));
    EXPECT_EQ(m_Table.GetPages(), (std::vector<std::string>{"Groundwater 1", "Groundwater 3"}));
    // The first reference stays at 0, the one to the deleted profile becomes -1, and the 2 drops
    // to 1 because its groundwater profile moved down a place.
    EXPECT_EQ(references(), (std::vector<int>{0, -1, 1}));
    EXPECT_EQ(m_Table.GetPage(), 0);
    // The confirmed deletion also discards the results it asked about.
    EXPECT_FALSE(Model().HasResults());
}

TEST_F(WaterTableTest, AddAndCopyMarkModifiedAndTellTheExplorerTwice)
{
    PileTest::CCapacityModelBuilder builder;
    builder.Undrained("Clay", 40e3f, 80e3f).Profile("P").Layer(0.0f, "Clay").Groundwater({{1.0, 0.0}, {4.0, 30e3}});
    builder.Groundwater({{2.0, 0.0}});
    Open(builder, true); // results: add, copy and rename ask nothing
    // Drops what opening sent, so the list below holds the hints of the add alone.
    m_Explorer.m_Hints.clear();

    EXPECT_TRUE(m_Table.PageCommand(CTableView::PAGE_ADD, 0, ""));
    EXPECT_EQ(m_Table.GetPages().back(), "Groundwater Profile 3");
    EXPECT_EQ(m_Table.GetPage(), 2);
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_EQ(m_View.m_Hints, (std::vector<long>{HINT_GROUNDWATER}));
    EXPECT_EQ(m_Explorer.m_Hints, (std::vector<long>{HINT_GROUNDWATER, HINT_GENERAL}));

    ASSERT_TRUE(m_Table.SelectPage(0));
    // Reset so that the copy has to mark the document itself.
    m_Document.SetModifiedFlag(false);
    EXPECT_TRUE(m_Table.PageCommand(CTableView::PAGE_COPY, 0, "C"));
    EXPECT_EQ(m_Table.GetPages().back(), "C");
    EXPECT_TRUE(Water(3).m_WaterPoints.empty()) << "a new profile of that name, not a copy";
    EXPECT_EQ(Water(3).GetUnitWeight(), 10000.0f);
    // A copy stays on the page it was made from, whereas the add above moved to the new page.
    EXPECT_EQ(m_Table.GetPage(), 0);
    EXPECT_TRUE(m_Document.IsModified());

    EXPECT_TRUE(m_Table.PageCommand(CTableView::PAGE_RENAME, 0, "R"));
    EXPECT_EQ(Water(0).Name(), "R");
    EXPECT_EQ(m_Table.GetPage(), 3) << "rename shows the last profile";
    // The view's list was not cleared in between, so it holds one hint each for the add, the copy
    // and the rename.
    EXPECT_EQ(m_View.m_Hints, (std::vector<long>(3, HINT_GROUNDWATER)));
    EXPECT_TRUE(Model().HasResults());
    EXPECT_TRUE(m_Prompt.Recorder().Questions().empty());
}

TEST_F(WaterTableTest, SortingOrdersThePointsByLevel)
{
    // Each pressure is 10e3 times its level, so a pressure left behind when the levels are sorted
    // would show at once.
    PileTest::CCapacityModelBuilder builder;
    builder.Undrained("Clay", 40e3f, 80e3f)
        .Profile("P")
        .Layer(0.0f, "Clay")
        .Groundwater({{3.0, 30e3}, {1.0, 10e3}, {2.0, 20e3}});
    Open(builder);
    m_View.m_Hints.clear();

    EXPECT_TRUE(m_Table.OnMenuCommand(Commands::ID_SORT_INCREASING));
    EXPECT_EQ(Levels(), (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(Water().m_WaterPoints[0].z, 10e3) << "whole points move";
    EXPECT_EQ(m_Table.GetCellValue(Row(1), 1), "1.00");
    EXPECT_TRUE(m_Document.IsModified());

    m_Document.SetModifiedFlag(false);
    // The command returns true for points already in order but leaves the mark alone, so the
    // return value does not tell whether anything moved.
    EXPECT_TRUE(m_Table.OnMenuCommand(Commands::ID_SORT_INCREASING));
    EXPECT_FALSE(m_Document.IsModified()) << "in order already";
    EXPECT_TRUE(m_Table.OnMenuCommand(Commands::ID_SORT_DECREASING));
    EXPECT_EQ(Levels(), (std::vector<double>{3.0, 2.0, 1.0}));
    EXPECT_TRUE(m_View.m_Hints.empty()) << "no hint";
    ASSERT_EQ(m_Table.ContextMenu().back().m_sText, "Sort");
}

TEST_F(WaterTableTest, ARefusedResultsQuestionChangesNothingButTheMark)
{
    // With results present and no answer queued, each results question below is refused.
    OpenThreePoints(true);
    const std::vector<double> levels = Levels();

    ASSERT_TRUE(m_Table.SetCurrentCell(Row(2), 1));
    EXPECT_FALSE(m_Table.OnEditInsert());
    m_Table.SelectRows(Row(2), Row(2));
    EXPECT_FALSE(m_Table.OnEditDelete());
    EXPECT_FALSE(m_Table.OnEditPaste("7\t0\n"));
    EXPECT_FALSE(m_Table.OnMenuCommand(Commands::ID_SORT_DECREASING));
    // Starting to edit a stored point asks too, the fifth question after insert, delete, paste and
    // sort.
    EXPECT_FALSE(m_Table.StartEditing(Row(2), 1));
    EXPECT_EQ(Levels(), levels);
    EXPECT_TRUE(m_Document.IsModified()) << "the edit commands mark first";

    // A point typed on the append row asks before it is added.
    ASSERT_TRUE(Type(4, 1, "20"));
    // Typing on the append row was allowed. The question comes here, when leaving the row would
    // add the point.
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), 1));
    EXPECT_EQ(Levels(), levels);
    EXPECT_TRUE(Model().HasResults());
    // Five refused commands on stored points and one refused append.
    EXPECT_EQ(m_Prompt.Recorder().Questions().size(), 6u);

    // A delete reaching the append row.
    Model().m_StageResults.clear();
    // The results were cleared above so that the results question cannot get in ahead of the
    // append row's own message. The old selection is dropped so that just rows 3 and 4 are chosen.
    m_Table.OnEditSelectNone();
    m_Table.SelectRows(Row(3), Row(4));
    EXPECT_FALSE(m_Table.OnEditDelete());
    EXPECT_EQ(LastBox(), "The append record cannot be deleted.");
    // The whole delete is refused: record 3 stays, although it could be deleted by itself.
    EXPECT_EQ(Levels(), levels);
}

TEST_F(WaterTableTest, ARecordAfterOneWithABlankFieldCannotBeEdited)
{
    OpenThreePoints();
    // Blanks the pressure in the table alone, without typing or saving, so the model's point keeps
    // its value.
    m_Table.SetFieldValue(2, 2, "");
    EXPECT_FALSE(m_Table.StartEditing(Row(3), 1));
    EXPECT_EQ(LastBox(), "This append record cannot be edited as the previous record has blank fields.");
    // The refused edit moves the current cell to the blank one, record 2 and column 2, where the
    // value has to be filled in.
    EXPECT_EQ(m_Table.GetCurrentRecord(), 2);
    EXPECT_EQ(m_Table.GetCurrentCol(), 2);
}

TEST_F(WaterTableTest, TheLevelsHeaderFollowsTheDatumAndTheTableTheStage)
{
    const struct
    {
        AnalysisOptions::DATUM datum;
        const char* header;
        const char* unit;
    } cases[] = {
        {AnalysisOptions::DEPTH, "Depth below ground level ", "[m]"},
        {AnalysisOptions::ELEVATION, "Level", "[mOD]"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.header);
        // A fresh model for each datum, opened in the same table, so the headers have to be built
        // anew and not kept from the previous case.
        PileTest::CCapacityModelBuilder builder;
        builder.Datum(row.datum);
        Open(builder);
        ASSERT_EQ(m_Table.GetHeaderRowCount(), 3);
        EXPECT_EQ(m_Table.GetCellValue(0, 0), "Groundwater");
        EXPECT_EQ(m_Table.GetCellValue(1, 1), row.header);
        EXPECT_EQ(m_Table.GetCellValue(2, 1), row.unit);
        EXPECT_EQ(m_Table.GetCellValue(0, 2), "Pressure");
        EXPECT_EQ(m_Table.GetCellValue(2, 2), "[kPa]");
        EXPECT_EQ(m_Table.GetCellValue(0, 3), "Unit weight of water");
        EXPECT_EQ(m_Table.GetCellValue(2, 3), "[kN/m\u00B3]");
    }

    // The stage chosen in the stage tree: its profiles shown, its points saved into.
    Model().m_Stages.push_back(Model().m_Stages[0]);
    // The second stage is a copy of the first, so its profile is renamed to make the two
    // distinguishable in the page list.
    Model().m_Stages[1].m_GroundWater[0].SetName("Later");
    Model().m_iCurrentStage = 1;
    // Changing the current stage in the model is not enough by itself: the table takes up the new
    // stage through this hint.
    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_STAGE_CHOSEN);
    EXPECT_EQ(m_Table.GetPages(), (std::vector<std::string>{"Later"}));
    ASSERT_TRUE(Type(1, 1, "4"));
    // Saves the typed record without moving off its row.
    ASSERT_TRUE(m_Table.ForceSaveRec());
    // Read from the stage directly, since Water() looks at the first stage.
    EXPECT_EQ(Model().m_Stages[1].m_GroundWater[0].m_WaterPoints.size(), 1u);
    EXPECT_TRUE(Model().m_Stages[0].m_GroundWater[0].m_WaterPoints.empty());
}

} // namespace
