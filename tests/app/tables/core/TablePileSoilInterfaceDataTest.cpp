// The static loads table without a display: its columns by analysis, method and code, flags and factors, saves that rebuild a record, moves and the stage shown.
#include "app/tables/core/TablePileSoilInterfaceData.h"

#include "app/document/DocumentUpdateHint.h"
#include "app/document/PileDoc.h"
#include "engine/design/EC7_UK.h"
#include "tests/app/tables/core/MaterialTableFixture.h"
#include "tests/app/tables/core/ProfileTableFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Table = CTablePileSoilInterfaceData;

// The UK code with a third set of action factors.
class CThreeSetCode : public CEC7_UK
{
public:
    int GetNumActionFactorSets() const override { return 3; }
};

class TablePileSoilInterfaceDataTest : public PileTest::CProfileTableFixture<Table>
{
protected:
    TablePileSoilInterfaceDataTest() { m_Document.AddObserver(IDocumentObserver::VIEW, &m_View); }
    ~TablePileSoilInterfaceDataTest() override { m_Document.RemoveObserver(&m_View); }

    // Three loads at 1, 2 and 3 m of 100, 200 and 300 kN in stage 0 of three stages.
    void OpenThreeLoads(PileTest::CCapacityModelBuilder& builder, bool results = false)
    {
        builder.LoadRow(1.0, 100e3, 0.0).LoadRow(2.0, 200e3, 0.0).LoadRow(3.0, 300e3, 0.0);
        builder.Model().m_Stages.resize(3);
        Open(builder, results);
        m_View.m_Hints.clear();
    }
    void OpenThreeLoads(bool results = false)
    {
        PileTest::CCapacityModelBuilder builder;
        OpenThreeLoads(builder, results);
    }
    std::vector<CPileSoilInterfaceData>& Loads(int stage = 0) { return Model().m_Stages.at(stage).m_AppliedLoads; }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const CPileSoilInterfaceData& load : Loads())
            names.push_back(load.Name());
        return names;
    }

    PileTest::CHintLog m_View;
};

TEST_F(TablePileSoilInterfaceDataTest, TheColumnsShownFollowTheAnalysesMethodAndCode)
{
    enum METHOD { WORKING_LOAD, EC7, EC7_UK, EC7_UK_THREE_SETS };
    const struct
    {
        const char* note;
        bool capacity;
        bool settlement;
        METHOD method;
        bool displacement;
        bool flags;
        int factors; // "A" columns shown
    } cases[] = {
        {"working load and settlement", true, true, WORKING_LOAD, true, false, 0},
        {"EC7 and settlement", true, true, EC7, false, true, 0},
        {"EC7 UK", true, false, EC7_UK, false, false, 2},
        {"EC7 UK with three sets", true, false, EC7_UK_THREE_SETS, false, false, 3},
        {"settlement alone", false, true, EC7, true, false, 0},
        {"working load alone", true, false, WORKING_LOAD, false, false, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.note);
        PileTest::CCapacityModelBuilder builder;
        if (row.method != WORKING_LOAD)
            builder.CodeBased(row.method == EC7 ? AnalysisOptions::EC7 : AnalysisOptions::EC7_UK);
        builder.Model().m_AnalysisOptions.SetCalcCapacity(row.capacity);
        builder.Model().m_AnalysisOptions.SetCalcSettlements(row.settlement);
        OpenThreeLoads(builder);
        if (row.method == EC7_UK_THREE_SETS) {
            Model().m_AnalysisOptions.m_pDesignCode.reset(new CThreeSetCode);
            UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_CAPACITY_DATA);
        }
        EXPECT_EQ(!m_Table.IsColHidden(Table::DISPLACEMENT), row.displacement);
        EXPECT_EQ(!m_Table.IsColHidden(Table::FAVOURABLE), row.flags);
        EXPECT_EQ(!m_Table.IsColHidden(Table::PERMANENT), row.flags);
        int shown = 0;
        for (int field = Table::FIRST_FACTOR; field <= m_Table.GetColCount(); ++field) {
            if (!m_Table.IsColHidden(field)) {
                EXPECT_EQ(m_Table.GetCellValue(0, field), "A" + std::to_string(++shown));
                EXPECT_EQ(m_Table.GetCellValue(Row(1), field), "1.00");
            }
        }
        EXPECT_EQ(shown, row.factors);
    }
}

TEST_F(TablePileSoilInterfaceDataTest, HeadersUnitsAndTheSavedRecord)
{
    PileTest::CCapacityModelBuilder builder;
    builder.Datum(AnalysisOptions::ELEVATION).Model().m_AnalysisOptions.SetCalcSettlements(true);
    OpenThreeLoads(builder);
    EXPECT_EQ(m_Table.GetSetUp().m_sTitle, "Static Loads & Displacements");
    EXPECT_EQ(m_Table.GetHelpContext(), 3130);
    ASSERT_EQ(m_Table.GetHeaderRowCount(), 3);
    EXPECT_EQ(m_Table.GetCellValue(1, Table::DESCRIPTION), "Description");
    EXPECT_EQ(m_Table.GetCellValue(0, Table::LEVEL), "Level");
    EXPECT_EQ(m_Table.GetCellValue(2, Table::LEVEL), "[mOD]");
    EXPECT_EQ(m_Table.GetCellValue(0, Table::LOAD), "Applied load ");
    EXPECT_EQ(m_Table.GetCellValue(2, Table::LOAD), "[kN]");
    EXPECT_EQ(m_Table.GetCellValue(2, Table::DISPLACEMENT), "[mm]");
    EXPECT_EQ(m_Table.GetPromptText(m_Table.GetField(Table::LOAD).m_nPromptId),
              "Enter applied load (downward positive and upward negative)");
    EXPECT_EQ(m_Table.GetCellValue(Row(2), Table::LOAD), "200.00");

    // Members the table never shows take a new record's values.
    Loads()[0].SetLimitingShaftSkinFriction(5.0);
    ASSERT_TRUE(Type(1, Table::LOAD, "150"));
    ASSERT_TRUE(Type(1, Table::DISPLACEMENT, "25"));
    ASSERT_TRUE(m_Table.ForceSaveRec());
    EXPECT_EQ(Loads()[0].GetAppliedLoad(), 150e3);
    EXPECT_EQ(Loads()[0].GetPrescribedSoilDisplacement(), 0.025);
    EXPECT_EQ(Loads()[0].GetLevel(), 1.0);
    EXPECT_EQ(Loads()[0].GetLimitingShaftSkinFriction(), 0.0);
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_EQ(m_View.m_Hints, (std::vector<long>{HINT_STATIC_LOADS}));
}

// A prescribed soil displacement of 25 mm (stored 0.025 m) shows as 25 in the default millimetres,
// not as the 0.025 of the metres that levels take, and a save of another field of its row keeps it;
// in metres it shows as 0.025, and 0.04 typed there is stored as 0.04 m.
TEST_F(TablePileSoilInterfaceDataTest, APrescribedDisplacementShowsInTheDisplacementUnit)
{
    PileTest::CCapacityModelBuilder builder;
    builder.Model().m_AnalysisOptions.SetCalcSettlements(true);
    builder.LoadRow(1.0, 100e3, 0.025);
    Open(builder);
    ASSERT_EQ(Loads().size(), 1u);
    ASSERT_FALSE(m_Table.IsColHidden(Table::DISPLACEMENT));
    EXPECT_EQ(m_Table.GetCellValue(2, Table::DISPLACEMENT), "[mm]");
    EXPECT_EQ(m_Table.GetCellValue(Row(1), Table::DISPLACEMENT), "25.000");
    EXPECT_EQ(m_Table.GetCellValue(Row(1), Table::LEVEL), "1.00");
    ASSERT_TRUE(Type(1, Table::LOAD, "150"));
    ASSERT_TRUE(m_Table.ForceSaveRec());
    EXPECT_EQ(Loads()[0].GetAppliedLoad(), 150e3);
    EXPECT_DOUBLE_EQ(Loads()[0].GetPrescribedSoilDisplacement(), 0.025);

    m_Document.m_Units.SetCurSel(Tarko::DIMENSION_DISPLACEMENT, 0); // m
    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_UNITS);
    EXPECT_EQ(m_Table.GetCellValue(2, Table::DISPLACEMENT), "[m]");
    EXPECT_EQ(m_Table.GetCellValue(Row(1), Table::DISPLACEMENT), "0.025");
    ASSERT_TRUE(Type(1, Table::DISPLACEMENT, "0.04"));
    ASSERT_TRUE(m_Table.ForceSaveRec());
    EXPECT_DOUBLE_EQ(Loads()[0].GetPrescribedSoilDisplacement(), 0.04);
}

// Under EC7 the prescribed displacement is hidden between the load and the flags: three columns
// pasted from the level fill the level, the load and the favourable flag, and the hidden
// displacement keeps what it holds.
TEST_F(TablePileSoilInterfaceDataTest, APasteAcrossTheHiddenDisplacementFillsTheColumnsShown)
{
    PileTest::CCapacityModelBuilder builder;
    builder.CodeBased(AnalysisOptions::EC7);
    builder.Model().m_AnalysisOptions.SetCalcSettlements(true);
    OpenThreeLoads(builder);
    Loads()[0].SetPrescribedSoilDisplacement(0.01);
    Loads()[0].SetFavourable(true);
    Loads()[1].SetFavourable(false);
    m_Table.RebuildTableView();
    ASSERT_TRUE(m_Table.IsColHidden(Table::DISPLACEMENT));
    ASSERT_FALSE(m_Table.IsColHidden(Table::FAVOURABLE));

    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), Table::LEVEL));
    EXPECT_TRUE(m_Table.OnEditPaste("4\t50\tNo\n5\t60\tYes\n"));
    ASSERT_EQ(Loads().size(), 3u);
    EXPECT_EQ(Loads()[0].GetLevel(), 4.0);
    EXPECT_EQ(Loads()[0].GetAppliedLoad(), 50e3);
    EXPECT_FALSE(Loads()[0].IsFavourable());
    EXPECT_DOUBLE_EQ(Loads()[0].GetPrescribedSoilDisplacement(), 0.01);
    EXPECT_EQ(Loads()[1].GetLevel(), 5.0);
    EXPECT_EQ(Loads()[1].GetAppliedLoad(), 60e3);
    EXPECT_TRUE(Loads()[1].IsFavourable());
    EXPECT_EQ(Loads()[1].GetPrescribedSoilDisplacement(), 0.0);
    EXPECT_EQ(Loads()[2].GetAppliedLoad(), 300e3) << "below the pasted rows";
    EXPECT_EQ(m_Table.GetCellValue(Row(1), Table::FAVOURABLE), "No");
    EXPECT_EQ(m_Table.GetCellValue(Row(2), Table::LOAD), "60.00");
}

// The cell of a field in the records text's first record (line 3: after the mark and the units).
std::string RecordCell(const std::string& text, int field)
{
    const std::vector<std::vector<std::string>> lines = Tarko::CTableRecords::Lines(text);
    return lines.size() > 2 ? lines[2].at(static_cast<std::size_t>(field - 1)) : std::string();
}

// A load leaves the table by the clipboard in the figures it was given and the unit it is shown in,
// and comes back the same force in a model shown in other units: 2000 kN typed (2e6 N) is pasted
// into the table in MN as 2 MN, the model holding 2e6 N again, its 1 m level 1000 mm; 500123.4567 N
// is "500.1234567" kN, not the product's "500.12345669999996". A level copied as a depth is refused
// where levels are above the datum (no level is both), the loads unchanged.
TEST_F(TablePileSoilInterfaceDataTest, ALoadCopiedInOneUnitSetIsTheSameForcePastedUnderAnother)
{
    OpenThreeLoads();
    Loads()[1].SetAppliedLoad(std::strtod("500123.4567", nullptr));
    m_Table.RebuildTableView();
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(2), Table::LOAD));
    EXPECT_EQ(RecordCell(m_Table.CopyText(), Table::LOAD), "500.1234567");

    ASSERT_TRUE(Type(1, Table::LOAD, "2000"));
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), Table::LEVEL)); // within the row: nothing saved yet
    ASSERT_TRUE(m_Table.ForceSaveRec());
    ASSERT_EQ(Loads()[0].GetAppliedLoad(), 2e6);
    const std::string copied = m_Table.CopyText();
    EXPECT_EQ(Tarko::CTableRecords::Lines(copied).at(1).at(Table::LOAD - 1), "[kN]");
    EXPECT_EQ(RecordCell(copied, Table::LOAD), "2000");

    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_FORCE, 2));  // MN
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 1)); // mm
    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_UNITS);
    ASSERT_EQ(m_Table.GetCellValue(2, Table::LOAD), "[MN]");
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(4), Table::DESCRIPTION)); // the append row
    ASSERT_TRUE(m_Table.OnEditPaste(copied));
    ASSERT_EQ(Loads().size(), 4u);
    EXPECT_EQ(Loads()[3].GetAppliedLoad(), 2e6) << "2000 kN is 2 MN";
    EXPECT_EQ(Loads()[3].GetLevel(), 1.0);
    EXPECT_EQ(m_Table.GetCellValue(Row(4), Table::LOAD), "2.00");
    EXPECT_EQ(m_Table.GetCellValue(Row(4), Table::LEVEL), "1000.00");
    EXPECT_EQ(m_Table.EditText(Row(4), Table::LOAD), "2");
    EXPECT_EQ(LastBox(), "");

    const std::vector<CPileSoilInterfaceData> before = Loads();
    Model().m_AnalysisOptions.SetDatum(AnalysisOptions::ELEVATION);
    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_ANALYSIS_OPTIONS);
    ASSERT_TRUE(m_Table.SetCurrentCell(Row(1), Table::DESCRIPTION));
    EXPECT_FALSE(m_Table.OnEditPaste(copied));
    EXPECT_EQ(LastBox(), "Paste put nothing in: the clipboard holds Level [mmOD] in [m], which is no unit of it here.");
    EXPECT_EQ(Loads(), before);
}

TEST_F(TablePileSoilInterfaceDataTest, FlagsFactorsAndTheListsLength)
{
    PileTest::CCapacityModelBuilder builder;
    builder.CodeBased(AnalysisOptions::EC7);
    OpenThreeLoads(builder);
    Loads()[0].SetFavourable(false);
    Loads()[1].ResetActionFactors(1);
    Loads()[1].SetLoadFactorSet(0, 1.35);
    m_Table.RebuildTableView();
    EXPECT_EQ(m_Table.GetCellValue(Row(1), Table::FAVOURABLE), "No");
    EXPECT_EQ(m_Table.GetCellValue(Row(2), Table::FIRST_FACTOR), "1.35");
    EXPECT_EQ(m_Table.GetCellValue(Row(2), Table::FIRST_FACTOR + 1), "1.00") << "no second factor stored";

    ASSERT_TRUE(Type(1, Table::FAVOURABLE, "Yes"));
    ASSERT_TRUE(m_Table.ForceSaveRec());
    EXPECT_TRUE(Loads()[0].IsFavourable());
    EXPECT_EQ(Loads()[0].GetLoadFactorVector(), (std::vector<double>{1.0, 1.0}));

    // The append row shows a new record; typing there extends the list to record 4.
    EXPECT_EQ(m_Table.GetCellValue(Row(4), Table::DESCRIPTION), "Applied Load/Disp #");
    EXPECT_EQ(m_Table.GetCellValue(Row(4), Table::PERMANENT), "Yes");
    ASSERT_TRUE(Type(4, Table::LEVEL, "9"));
    ASSERT_TRUE(m_Table.ForceSaveRec());
    ASSERT_EQ(Loads().size(), 4u);
    EXPECT_EQ(Loads()[3].GetLevel(), 9.0);
    EXPECT_EQ(Loads()[3].Name(), "Applied Load/Disp #");
    EXPECT_TRUE(Loads()[3].IsPermanent());
    EXPECT_FALSE(Loads()[3].IsFavourable());
    EXPECT_EQ(Loads()[3].GetLoadFactorVector(), (std::vector<double>{1.0, 1.0}));

    // Two records inserted before record 1.
    Loads()[0].SetName("First");
    m_Table.RebuildTableView();
    m_Table.SelectRows(Row(1), Row(2));
    EXPECT_TRUE(m_Table.OnEditInsert());
    ASSERT_EQ(Loads().size(), 6u);
    EXPECT_EQ(Loads()[2].Name(), "First");
    EXPECT_EQ(Loads()[0].GetLoadFactorVector(), (std::vector<double>{1.0, 1.0}));
    EXPECT_EQ(m_Table.GetCellValue(Row(3), Table::DESCRIPTION), "First");
}

TEST_F(TablePileSoilInterfaceDataTest, EditRulesAndTheResultsQuestion)
{
    OpenThreeLoads(true);
    EXPECT_FALSE(m_Table.StartEditing(Row(1), Table::LOAD));
    m_Table.SelectRows(Row(1), Row(1));
    EXPECT_FALSE(m_Table.OnEditDelete());
    EXPECT_FALSE(m_Table.OnEditPaste("X\n"));
    // A Cut asks before the clipboard takes anything: Cancel leaves both as they were.
    bool delivered = false;
    EXPECT_FALSE(m_Table.OnEditCut([&delivered](const std::string&) { return delivered = true; }));
    EXPECT_FALSE(delivered);
    EXPECT_EQ(m_Prompt.Recorder().Questions().size(), 4u);
    EXPECT_EQ(Loads().size(), 3u);
    EXPECT_FALSE(m_Document.IsModified());

    Model().m_StageResults.clear();
    m_Table.OnEditSelectNone();
    m_Table.SelectRows(Row(3), Row(4));
    EXPECT_FALSE(m_Table.OnEditDelete());
    EXPECT_EQ(LastBox(), "The append record cannot be deleted.");
    EXPECT_EQ(Loads().size(), 3u);

    m_Table.OnEditSelectNone();
    m_Table.SelectRows(Row(2), Row(3));
    EXPECT_TRUE(m_Table.OnEditDelete());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Applied Load/Disp #"}));
    EXPECT_EQ(m_View.m_Hints, (std::vector<long>{HINT_STATIC_LOADS, HINT_STATIC_LOADS}));

    // Only the description of the record before is checked.
    m_Table.SetFieldValue(1, Table::LEVEL, "");
    EXPECT_TRUE(m_Table.StartEditing(Row(2), Table::LOAD));
    m_Table.CancelEdit();
    m_Table.SetFieldValue(1, Table::DESCRIPTION, "");
    EXPECT_FALSE(m_Table.StartEditing(Row(2), Table::LOAD));
    EXPECT_EQ(LastBox(), "This append record cannot be edited as the previous record has blank fields.");
    EXPECT_EQ(m_Table.GetCurrentRecord(), 1);
    EXPECT_EQ(m_Table.GetCurrentCol(), Table::DESCRIPTION);
}

TEST_F(TablePileSoilInterfaceDataTest, TheStageChosenInTheStageTreeIsShownAndSavedInto)
{
    OpenThreeLoads();
    Model().m_iCurrentStage = 1;
    UpdateAllViewsAndPanes(&m_Document, nullptr, HINT_STAGE_CHOSEN);
    EXPECT_EQ(m_Table.GetRecordCount(), 0);
    ASSERT_TRUE(Type(1, Table::LOAD, "5"));
    ASSERT_TRUE(m_Table.ForceSaveRec());
    ASSERT_EQ(Loads(1).size(), 1u);
    EXPECT_EQ(Loads(1)[0].GetAppliedLoad(), 5e3);
    EXPECT_EQ(Loads(0).size(), 3u);
    EXPECT_TRUE(Loads(2).empty());
}

} // namespace
