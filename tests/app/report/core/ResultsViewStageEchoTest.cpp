// The input echo of a stage: groundwater, surcharges, stress increments, soil profiles, effective stresses, loads, thermal and cyclic loading, limiting shaft friction.
#include "app/report/core/ResultsView.h"

#include "app/document/PileDoc.h"
#include "app/document/UsageLog.h"
#include "tests/common/UnitsApart.h"

#include "framework/QvtDocument.h"
#include "framework/QvtRender.h"
#include "framework/Unit.h"

#include "tests/common/FullModel.h"
#include "tests/common/GoldenFile.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/common/TestDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace {

using Tarko::CQvtBlock;
using Tarko::CQvtDocument;
using Tarko::CQvtHeading;
using Tarko::CQvtParagraph;
using Tarko::CQvtTable;
using Lines = std::vector<std::string>;
using Writer = std::function<void(ResultsView&)>;

// One line per block: "H<level> text", "P text", "-" (blank line), "T<columns>x<rows>".
std::string StageOutlineOf(const CQvtBlock& block)
{
    // Blocks are told apart by the variant's alternative, and the result is compact enough to
    // compare a whole section in one EXPECT_EQ.
    if (const auto* heading = std::get_if<CQvtHeading>(&block))
        return "H" + std::to_string(heading->m_iLevel) + " " + heading->m_Text;
    if (const auto* paragraph = std::get_if<CQvtParagraph>(&block))
        return "P " + paragraph->m_Text;
    if (std::holds_alternative<Tarko::CQvtBlankLine>(block))
        return "-";
    // The last case takes the block to be a table. std::get throws std::bad_variant_access for
    // another kind, so a block kind without a case above fails the test instead of being
    // mislabelled. The row count includes header rows: a table with two header rows and one data
    // row of four columns reads "T4x3".
    const CQvtTable& table = std::get<CQvtTable>(block);
    return "T" + std::to_string(table.m_iColumns) + "x" + std::to_string(table.m_Rows.size());
}

// Gives one entry per stored cell, not per column. A cell that spans two columns counts once, so a
// header row can list fewer entries than the table has columns.
Lines CellsOf(const Tarko::CQvtRow& row)
{
    Lines cells;
    for (const Tarko::CQvtCell& cell : row.m_Cells)
        cells.push_back(cell.m_Text);
    return cells;
}

// The first cell of each data row (the header rows left out).
Lines FirstColumn(const CQvtTable& table)
{
    Lines cells;
    for (const Tarko::CQvtRow& row : table.m_Rows) {
        if (!row.IsHeader())
            cells.push_back(row.m_Cells.at(0).m_Text);
    }
    return cells;
}

// The document comes from the second base class, and m_View is a member. The document is therefore
// constructed before the view that points at it and destroyed after it.
class ResultsViewStageEchoTest : public ::testing::Test, protected PileTest::CTestDocument<>
{
protected:
    // Levels as depths unless a test says otherwise.
    ResultsViewStageEchoTest()
    {
        // The view is bound once here. Tests that later change the document's units or the model
        // expect the next build to show the change without calling SetDocument again.
        m_View.SetDocument(&m_Document, m_Document.m_Units);
        Model().m_AnalysisOptions.SetDatum(AnalysisOptions::DEPTH);
    }

    CStageData& Stage(std::size_t i = 0) { return Model().m_Stages.at(i); }

    // What a writer appends, with the formats and level texts that a build sets first.
    CQvtDocument Write(const Writer& writer)
    {
        // The full build is run for what it sets up, not for its text. The mark-up is cleared
        // before the writer runs, so the parsed document holds that writer's blocks alone; without
        // the clear, the whole report would precede them.
        m_View.BuildReport();
        m_View.m_Markup.clear();
        writer(m_View);
        return CQvtDocument::Parse(m_View.m_Markup);
    }

    Lines Outline(const Writer& writer)
    {
        Lines lines;
        // The range is a member of the temporary document that Write returns, which keeps that
        // document alive until the loop ends. Each call of this helper, Tables or Paragraphs
        // builds and writes again, so a model change between two calls is seen.
        for (const CQvtBlock& block : Write(writer).m_Blocks)
            lines.push_back(StageOutlineOf(block));
        return lines;
    }

    // The tables a writer appends, in order.
    std::vector<CQvtTable> Tables(const Writer& writer)
    {
        std::vector<CQvtTable> tables;
        for (const CQvtBlock& block : Write(writer).m_Blocks) {
            if (const auto* table = std::get_if<CQvtTable>(&block))
                tables.push_back(*table);
        }
        return tables;
    }

    // The paragraphs a writer appends, in order.
    Lines Paragraphs(const Writer& writer)
    {
        Lines lines;
        for (const CQvtBlock& block : Write(writer).m_Blocks) {
            if (const auto* paragraph = std::get_if<CQvtParagraph>(&block))
                lines.push_back(paragraph->m_Text);
        }
        return lines;
    }

    // A soil profile of stage 0 with a layer of each material kind: undrained "Clay" (number 1),
    // drained number 5 of a list of one, and air (type 0) flagged for negative skin friction.
    void ProfileWithEveryLayerKind()
    {
        // Material numbers count from 1 within the list of their type: number 1 of the undrained
        // list is entry 0, "Clay". Number 5 of the drained list has no entry, although the list
        // itself is not empty.
        Model().m_UndrainedMaterials.resize(1);
        Model().m_UndrainedMaterials[0].SetName("Clay");
        Model().m_DrainedMaterials.resize(1);
        Model().m_DrainedMaterials[0].SetName("Sand");
        CSoilProfile profile;
        profile.SetName("BH1");
        PileGeoLayer clay;
        clay.SetTopLevel(1.5f);
        clay.SetMaterialType(1);
        clay.SetMaterial(1);
        PileGeoLayer missing;
        missing.SetTopLevel(4.0f);
        missing.SetMaterialType(2);
        missing.SetMaterial(5);
        PileGeoLayer air;
        air.SetTopLevel(7.0f);
        air.SetMaterialType(0);
        // Zero is the value that prints "Yes" in the negative skin friction column; the two layers
        // that leave the member at its default print "No".
        air.SetNegSF(0);
        // Stored in Pa: 25000 is expected as "25" in the effective stress table. The other three
        // stresses of this layer stay at their default and print "0".
        air.m_EffectiveStressProfile.SetVTopStress(25000.0f);
        profile.m_Layers = {clay, missing, air};
        Stage().m_SoilProfiles = {profile};
    }

    // Friction points of stage 0, soil profile 0 (one cross-section): level i, friction 1000·i kPa,
    // then `change` applied.
    void FrictionPoints(int count, const std::function<void(std::vector<CLimitingShaftFriction_Cal>&)>& change = {})
    {
        CSoilProfile profile;
        profile.SetName("BH1");
        Stage().m_SoilProfiles = {profile};
        Model().m_PileGeometry.GetPileDimArray().resize(1);
        // assign replaces results left by an earlier call, so a test may call this helper
        // repeatedly and each time start from unchanged points.
        Model().m_StageResults.assign(1, CStageResults());
        Model().m_StageResults[0].m_SoilProfileResults.resize(1);
        // This reference points into nested vectors of the results, so those must not be resized
        // while it is in use. Only the points vector itself is resized below.
        std::vector<CLimitingShaftFriction_Cal>& points =
            Model().m_StageResults[0].m_SoilProfileResults[0].m_LimitingShaftFriction;
        points.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            points[static_cast<std::size_t>(i)].SetLevel(i);
            points[static_cast<std::size_t>(i)].SetNumSect(1);
            // The level equals the index and the friction is stored in Pa, so point 10 has level
            // 10 and friction 1.0e7. The repeat cases copy exactly these two numbers into point
            // 11.
            points[static_cast<std::size_t>(i)].SetLimitingShaftFriction(0, 1.0e6 * i);
        }
        // An empty std::function throws when called, and callers leave `change` out or pass {}
        // when the points are to stay as they are.
        if (change)
            change(points);
    }

    ResultsView m_View;
};

// These writers are fixed to stage 0. A test that needs another stage passes its own lambda, as
// the surcharge test does for stage 1.
const Writer kGroundwater = [](ResultsView& v) { v.WriteGroundwater(0); };
const Writer kSurcharges = [](ResultsView& v) { v.WriteUDLSurcharges(0); };
const Writer kIncrements = [](ResultsView& v) { v.WriteStressIncrements(0); };
const Writer kSoil = [](ResultsView& v) { v.WriteSoilProfiles(0); };
const Writer kEffective = [](ResultsView& v) { v.WriteEffectiveStressProfiles(0); };
const Writer kLoads = [](ResultsView& v) { v.WriteStaticLoads(0); };
const Writer kThermal = [](ResultsView& v) { v.WriteThermalAndCyclic(0); };
const Writer kFriction = [](ResultsView& v) { v.WriteLimitingShaftFriction(0); };

TEST_F(ResultsViewStageEchoTest, GroundwaterSurchargesAndIncrementsOnlyWhenTheStageHoldsThem)
{
    // A new document's stage holds none of the three: no heading at all.
    for (const auto& writer : {kGroundwater, kSurcharges, kIncrements})
        EXPECT_EQ(Outline(writer), Lines{});

    CUDLSurcharges crane;
    crane.SetName("Crane");
    crane.Setlevel(1.5);
    crane.SetSurcharge(20000.0);
    // The copy keeps level and pressure, so only the name tells the two surcharges apart.
    CUDLSurcharges stockpile = crane;
    stockpile.SetName("Stockpile");
    Stage().m_UDLSurcharges = {crane};
    CStageData second;
    // The order is the reverse of their creation, which shows that rows follow the stage's list.
    // Numbering starts at 1 again for this stage.
    second.m_UDLSurcharges = {stockpile, crane};
    Model().m_Stages.push_back(second);
    // Each stage lists its own; levels are headed "Level" under the depth datum too.
    const CQvtTable first = Tables(kSurcharges).at(0);
    // Two header rows and one surcharge, so data starts at row index 2. The pressure of 20000 Pa
    // reads "20" there.
    ASSERT_EQ(first.m_Rows.size(), 3u);
    EXPECT_EQ(CellsOf(first.m_Rows[0]), (Lines{"No.", "Description", "Level", "Pressure"}));
    EXPECT_EQ(CellsOf(first.m_Rows[2]), (Lines{"1", "Crane", "1.5", "20"}));
    const CQvtTable other = Tables([](ResultsView& v) { v.WriteUDLSurcharges(1); }).at(0);
    EXPECT_EQ(FirstColumn(other), (Lines{"1", "2"}));
    EXPECT_EQ(other.m_Rows.at(2).m_Cells.at(1).m_Text, "Stockpile");

    CStressIncrement increment;
    increment.Setlevel(2.0);
    increment.SetHstress(5000.0);
    increment.SetVstress(12000.0);
    Stage().m_StressIncrements = {increment};
    EXPECT_EQ(Outline(kIncrements), (Lines{"H3 Stress Increment", "-", "T4x3"}));
    // The horizontal stress stands before the vertical one. The two values differ, 5000 and 12000
    // Pa, so swapped columns would fail here.
    EXPECT_EQ(CellsOf(Tables(kIncrements).at(0).m_Rows[2]), (Lines{"1", "2", "5", "12"}));

    // The flag is tested again by each writer.
    m_Document.PrintSectionFlags.m_bUDLSurcharges = false;
    m_Document.PrintSectionFlags.m_bStressIncrement = false;
    // The stage still holds its surcharge and its increment, so the empty outlines come from the
    // print flags alone.
    EXPECT_EQ(Outline(kSurcharges), Lines{});
    EXPECT_EQ(Outline(kIncrements), Lines{});
}

TEST_F(ResultsViewStageEchoTest, GroundwaterProfilesShareOneHeading)
{
    PileGroundWater winter;
    // The second number of each point is printed as the level and the third as the pressure,
    // stored in Pa: 65000 reads "65". The first number does not appear in the table.
    winter.m_WaterPoints = {{0.0, 1.5, 0.0}, {0.0, 3.5, 20000.0}, {0.0, 8.0, 65000.0}};
    winter.SetUnitWeight(9810.0f);
    PileGroundWater empty;
    Stage().m_GroundWater = {winter, empty};

    // Two tables back to back; a profile without points keeps its header rows.
    EXPECT_EQ(Outline(kGroundwater), (Lines{"H3 Groundwater", "-", "T4x5", "T4x2"}));
    const CQvtTable table = Tables(kGroundwater).at(0);
    EXPECT_EQ(table.m_Widths, (std::vector<int>{3, 8, 12, 12}));
    // The unit weight belongs to the profile, not to a point, so it stands in the first data row
    // only: 9810 is printed as "9.81" and the cells below it are empty.
    const Lines expected[] = {{"1", "1.5", "0", "9.81"}, {"2", "3.5", "20", ""}, {"3", "8", "65", ""}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CellsOf(table.m_Rows[i + 2]), expected[i]);
        // Striping starts with the first data row: i counts from 0 after the two header rows, so
        // rows 1 and 3 of the data are striped and row 2 is not.
        EXPECT_EQ(table.m_Rows[i + 2].m_bStriped, i % 2 == 0);
    }
}

TEST_F(ResultsViewStageEchoTest, SoilProfileLayersAndMaterials)
{
    ProfileWithEveryLayerKind();
    // The layer table has two header rows and three layers, hence "T4x5". The map has a single
    // header row and one line for the one profile, hence "T3x2".
    EXPECT_EQ(Outline(kSoil), (Lines{"H3 Soil Profiles", "-", "H4 Soil Profile 1: BH1", "-", "T4x5", "-",
                                     "H3 Soil Profile - Groundwater Map", "-", "T3x2", "-"}));
    const CQvtTable layers = Tables(kSoil).at(0);
    // Header row 2 holds the level unit only; a material number outside its list reads "-".
    EXPECT_EQ(CellsOf(layers.m_Rows[0]),
              (Lines{"No.", "Depth", "Material description", "Contributes to negative skin friction"}));
    EXPECT_EQ(CellsOf(layers.m_Rows[1]), (Lines{"", "[m]"}));
    EXPECT_EQ(CellsOf(layers.m_Rows[2]), (Lines{"1", "1.5", "Clay", "No"}));
    EXPECT_EQ(CellsOf(layers.m_Rows[3]), (Lines{"2", "4", "-", "No"}));
    EXPECT_EQ(CellsOf(layers.m_Rows[4]), (Lines{"3", "7", "Air/Void", "Yes"}));
    EXPECT_EQ(layers.m_Rows[4].m_Cells[2].m_iStyle, 0x100000);

    // Above the datum the column reads levels in "[mOD]".
    Model().m_AnalysisOptions.SetDatum(AnalysisOptions::ELEVATION);
    // Changing the datum needs no further step, since Tables runs a new build before it writes.
    EXPECT_EQ(CellsOf(Tables(kSoil).at(0).m_Rows[0]).at(1), "Level");
    EXPECT_EQ(CellsOf(Tables(kSoil).at(0).m_Rows[1]), (Lines{"", "[mOD]"}));

    // The same air layer in the effective stresses, numbered as in the profile.
    Model().m_AnalysisOptions.SetEStress(AnalysisOptions::USER_DEFINED);
    const CQvtTable stresses = Tables(kEffective).at(0);
    // This table has three header rows, not two, followed by three layers. Layer 3 is therefore at
    // row index 5.
    ASSERT_EQ(stresses.m_Rows.size(), 6u);
    EXPECT_EQ(CellsOf(stresses.m_Rows[0]),
              (Lines{"No.", "Layer:Material", "Vertical effective stress", "Horizontal effective stress"}));
    // The two stress titles each span a pair of columns, so the four cells of this row stand above
    // the six cells of the next one.
    EXPECT_EQ(stresses.m_Rows[0].m_Cells[2].m_iColumnSpan, 2);
    EXPECT_EQ(CellsOf(stresses.m_Rows[1]),
              (Lines{" ", " ", "Top of layer", "Base of layer", "Top of layer", "Base of layer"}));
    EXPECT_EQ(CellsOf(stresses.m_Rows[5]), (Lines{"3", "Layer 3: Air/Void", "25", "0", "0", "0"}));
}

TEST_F(ResultsViewStageEchoTest, ProfilesWithoutLayersAndTheGroundwaterMap)
{
    CSoilProfile bare;
    bare.SetName("Bare");
    CSoilProfile wet = bare;
    wet.SetName("Wet");
    // The index counts from 0 and is printed as number 1. "Bare" leaves it at the default, which
    // the map shows as "None".
    wet.SetGroundWaterProfile(0);
    Stage().m_SoilProfiles = {bare, wet};
    EXPECT_EQ(Outline(kSoil),
              (Lines{"H3 Soil Profiles", "-", "H4 Soil Profile 1: Bare", "-", "T4x2", "-", "H4 Soil Profile 2: Wet",
                     "-", "T4x2", "-", "H3 Soil Profile - Groundwater Map", "-", "T3x3", "-"}));
    // The map is written after the layer tables of all profiles, so it is the last table of the
    // section.
    const CQvtTable map = Tables(kSoil).back();
    EXPECT_EQ(CellsOf(map.m_Rows[1]), (Lines{"1", "Bare", "None"}));
    EXPECT_EQ(CellsOf(map.m_Rows[2]), (Lines{"2", "Wet", "Groundwater Profile 1"}));
}

TEST_F(ResultsViewStageEchoTest, EffectiveStressesOnlyWhenUserDefined)
{
    ProfileWithEveryLayerKind();
    m_Document.PrintSectionFlags.m_bSoilProfiles = false;
    // Builds the whole report instead of one writer's part, because the test is about which
    // sections appear and in what order. Only level 3 headings are kept, the level that the stage
    // title shares with its sections.
    const auto sections = [this] {
        Lines headings;
        m_View.BuildReport();
        for (const CQvtBlock& block : CQvtDocument::Parse(m_View.m_Markup).m_Blocks) {
            const auto* heading = std::get_if<CQvtHeading>(&block);
            if (heading != nullptr && heading->m_iLevel == 3)
                headings.push_back(heading->m_Text);
        }
        return headings;
    };
    Model().m_AnalysisOptions.SetEStress(AnalysisOptions::AUTOMATIC);
    const Lines calculated = sections();
    EXPECT_EQ(std::count(calculated.begin(), calculated.end(), "Effective Stress Profiles"), 0);
    EXPECT_EQ(std::count(calculated.begin(), calculated.end(), "Soil Profiles"), 0);

    // User-defined stresses follow the stage heading though the soil profiles are not printed.
    Model().m_AnalysisOptions.SetEStress(AnalysisOptions::USER_DEFINED);
    const Lines user = sections();
    const auto at = std::find(user.begin(), user.end(), "Stage 0 : Initial Stage");
    // Both checks must stop the test: at + 1 may be formed only if the stage heading was found,
    // and it may be dereferenced only if another heading follows.
    ASSERT_NE(at, user.end());
    ASSERT_NE(at + 1, user.end());
    EXPECT_EQ(*(at + 1), "Effective Stress Profiles");
}

TEST_F(ResultsViewStageEchoTest, StaticLoadColumnsFollowTheMethodAndCode)
{
    CPileSoilInterfaceData load;
    load.SetLevel(0.5);
    // The three values use storage units: 1.2e6 N prints as "1200", and the displacement of 0.01 m
    // as "10".
    load.SetAppliedLoad(1.2e6);
    load.SetPrescribedSoilDisplacement(0.01);
    load.SetFavourable(true);
    load.SetPermanent(true);
    load.ResetActionFactors(2);
    load.SetLoadFactorSet(0, 1.35);
    load.SetLoadFactorSet(1, 1.0);
    // Holds one factor set where EC7 UK prints two. Its level, load and displacement stay at their
    // defaults and print as "0".
    CPileSoilInterfaceData shortFactors;
    shortFactors.ResetActionFactors(1);
    shortFactors.SetLoadFactorSet(0, 1.5);

    struct Row
    {
        const char* m_Note;
        AnalysisOptions::CALC_METH m_Method;
        AnalysisOptions::DESIGN_CODE m_Code;
        Lines m_Header; // header row 1
        Lines m_Second; // header row 2
        Lines m_Data;   // the first load
    };
    // The design code affects the columns only under the code-based method. The first two rows
    // pair EC7 and EC7 UK with other methods and still expect the three basic columns.
    const Row rows[] = {
        {"working load",
         AnalysisOptions::WORKING_LOAD,
         AnalysisOptions::EC7,
         {"Depth", "Applied", "Prescribed soil"},
         {"", "load", "displacement"},
         {"0.5", "1200", "10"}},
        {"design resistance",
         AnalysisOptions::DESIGN_RESISTANCE,
         AnalysisOptions::EC7_UK,
         {"Depth", "Applied", "Prescribed soil"},
         {"", "load", "displacement"},
         {"0.5", "1200", "10"}},
        {"IS 2911",
         AnalysisOptions::CODE_BASED,
         AnalysisOptions::IS2911,
         {"Depth", "Applied", "Prescribed soil"},
         {"", "load", "displacement"},
         {"0.5", "1200", "10"}},
        {"EC7",
         AnalysisOptions::CODE_BASED,
         AnalysisOptions::EC7,
         {"Depth", "Applied", "Prescribed soil", "Favourable", "Permanent"},
         {"", "load", "displacement", "", ""},
         {"0.5", "1200", "10", "Yes", "Yes"}},
        {"EC7 UK",
         AnalysisOptions::CODE_BASED,
         AnalysisOptions::EC7_UK,
         {"Depth", "Applied", "Prescribed soil", "Load factor"},
         {"", "load", "displacement", "A1", "A2"},
         {"0.5", "1200", "10", "1.35", "1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        Model().m_AnalysisOptions.SetDesignOp(row.m_Method);
        Model().m_AnalysisOptions.SetDesCode(row.m_Code);
        // The previous row left its load in the stage, and the outline check below needs an empty
        // list.
        Stage().m_AppliedLoads.clear();
        // Without loads: the header rows only, then a blank line.
        EXPECT_EQ(Outline(kLoads),
                  (Lines{"H3 Static Loads & Displacements", "-", "T" + std::to_string(row.m_Data.size()) + "x3", "-"}));
        Stage().m_AppliedLoads.push_back(load);
        const CQvtTable table = Tables(kLoads).at(0);
        // Three header rows and one load, so the load is at row index 3. Under EC7 UK the first
        // header row has four cells and the second five, since "Load factor" stands over both A1
        // and A2.
        ASSERT_EQ(table.m_Rows.size(), 4u);
        EXPECT_EQ(CellsOf(table.m_Rows[0]), row.m_Header);
        EXPECT_EQ(CellsOf(table.m_Rows[1]), row.m_Second);
        EXPECT_EQ(CellsOf(table.m_Rows[3]), row.m_Data);
    }

    // EC7 UK: a load holding one factor set shows the second as missing rather than as 1.
    Stage().m_AppliedLoads.push_back(shortFactors);
    const CQvtTable table = Tables(kLoads).at(0);
    EXPECT_EQ(CellsOf(table.m_Rows.at(4)), (Lines{"0", "0", "0", "1.5", "-"}));
}

TEST_F(ResultsViewStageEchoTest, ThermalAndCyclicParagraphs)
{
    // Set on the pile, not on the stage, so it holds for every row below. It is printed only where
    // thermal loading is applied.
    Model().m_PileGeometry.SetCoeffThermal(1.2e-5);
    struct Row
    {
        const char* m_Note;
        std::function<void(CStageData&)> m_Set;
        Lines m_Paragraphs;
    };
    // The row that switches lengths to mm must stay last. It changes the document's units, which
    // nothing in the loop puts back.
    const Row rows[] = {
        {"neither", [](CStageData&) {}, {"No thermal loading is applied", "No cyclic loading is applied"}},
        {"cyclic thermal",
         [](CStageData& s) {
             s.SetCyclic(1);
             s.SetCyclicThermal(true);
             s.SetNumCycles(3);
             s.SetTempRange(20.0);
             s.SetCyclicTempChange(15.0);
             // A level is set here although none is expected in the paragraphs: a thermal cyclic
             // load prints an amplitude in degrees and no level.
             s.SetLoadLocation(-5.0);
         },
         {"Linear coefficient of thermal expansion [°C] = 1.2e-05", "Temperature change from ambient [°C] = 20",
          "Cyclic load type: Thermal", "Number of cycles: 3", "Temperature change amplitude [°C] = 15"}},
        {"mechanical, lengths in mm",
         [this](CStageData& s) {
             // A failed ASSERT returns from this lambda only, not from the test, so the loop would
             // go on to compare the paragraphs of a half-filled stage.
             ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 1));
             s.SetCyclic(1);
             s.SetNumCycles(2);
             s.SetCyclicMechLoad(1.5e5);
             s.SetLoadLocation(-5.0);
         },
         {"No thermal loading is applied", "Cyclic load type: Mechanical", "Number of cycles: 2",
          "Load amplitude: 150 [kN]", "Level: -5000.000 [mmOD]"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        // A fresh stage keeps the cyclic and thermal settings of one row from reaching the next.
        Stage() = CStageData();
        row.m_Set(Stage());
        EXPECT_EQ(Paragraphs(kThermal), row.m_Paragraphs);
        // Every paragraph is followed by a blank line.
        const Lines outline = Outline(kThermal);
        // The heading and its blank line make two blocks, and each paragraph adds two more: the
        // "neither" row gives 2 + 2 * 2 = 6. The size is asserted first because the lines below
        // index into the outline.
        ASSERT_EQ(outline.size(), 2 + 2 * row.m_Paragraphs.size());
        EXPECT_EQ(outline[0], "H3 Thermal and cyclic loading");
        for (std::size_t i = 1; i < outline.size(); i += 2)
            EXPECT_EQ(outline[i], "-");
    }
}

TEST_F(ResultsViewStageEchoTest, FrictionPrintsTheEndsOfEachStretch)
{
    struct Row
    {
        const char* m_Note;
        int m_iCount;
        std::function<void(std::vector<CLimitingShaftFriction_Cal>&)> m_Change;
        Lines m_Levels;
    };
    // Levels equal point indices, so the expected lists show which points are printed. Of 22
    // points the first stretch runs from 0 to 10 and the next from 11 to 21, giving 0, 10, 11, 21.
    // If point 11 repeats point 10 it is left out, giving 0, 10, 21.
    const Row rows[] = {
        {"22 points, point 11 repeats point 10",
         22,
         [](auto& p) {
             p[11].SetLevel(10.0);
             p[11].SetLimitingShaftFriction(0, 1.0e7);
         },
         {"0", "10", "21"}},
        {"equal friction at another level is no repeat",
         22,
         [](auto& p) { p[11].SetLimitingShaftFriction(0, 1.0e7); },
         {"0", "10", "11", "21"}},
        {"same level, friction 1 Pa apart is no repeat",
         22,
         [](auto& p) {
             // The level matches point 10, so only the friction can make this point count as new.
             // That is why "10" is expected twice.
             p[11].SetLevel(10.0);
             p[11].SetLimitingShaftFriction(0, 1.0e7 + 1.0);
         },
         {"0", "10", "10", "21"}},
        {"within 1e-6 in both is a repeat",
         22,
         [](auto& p) {
             // Both differences are 5e-7, half the tolerance, and in opposite directions, so the
             // comparison has to use absolute differences.
             p[11].SetLevel(10.0 + 5e-7);
             p[11].SetLimitingShaftFriction(0, 1.0e7 - 5e-7);
         },
         {"0", "10", "21"}},
        {"15 points: the last stretch ends at the last point", 15, {}, {"0", "10", "11", "14"}},
        {"12 points: a stretch of one point is printed once", 12, {}, {"0", "10", "11"}},
        {"one point", 1, {}, {"0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        // Rebuilds the profile and its results, so changes made to point 11 by one row do not
        // carry over.
        FrictionPoints(row.m_iCount, row.m_Change);
        const std::vector<CQvtTable> tables = Tables(kFriction);
        ASSERT_EQ(tables.size(), 1u);
        EXPECT_EQ(FirstColumn(tables[0]), row.m_Levels);
        // Stripes count the rows written, not the points.
        for (std::size_t i = 2; i < tables[0].m_Rows.size(); ++i)
            EXPECT_EQ(tables[0].m_Rows[i].m_bStriped, i % 2 == 0);
    }

    // The point examined becomes the last point, whether it repeats or not.
    FrictionPoints(3);
    // Level and friction are passed by reference and overwritten with those of the point examined.
    // Point 1 lies 1e-7 away, counts as a repeat and sets the level to exactly 1.0. The second
    // call starts from these values, finds point 2 different and leaves its friction, 2.0e6, in
    // value.
    double level = 1.0 + 1e-7;
    double value = 1.0e6;
    EXPECT_TRUE(m_View.IsRepeatedFrictionPoint(0, 0, 0, level, value, 1));
    EXPECT_EQ(level, 1.0);
    EXPECT_FALSE(m_View.IsRepeatedFrictionPoint(0, 0, 0, level, value, 2));
    EXPECT_EQ(value, 2.0e6);
}

TEST_F(ResultsViewStageEchoTest, FrictionPerSoilProfileAndCrossSection)
{
    PileTest::FillFullModel(Model()); // two profiles, two cross-sections, two points each, depths
    EXPECT_EQ(Outline(kFriction), (Lines{"H3 Calculated Limiting shaft skin friction", "-",
                                         "H4 Soil Profile 1: Borehole A", "-", "H5 Cross Section 1", "-", "T2x4",
                                         "H5 Cross Section 2", "-", "T2x4", "H4 Soil Profile 2: Borehole B", "-",
                                         "H5 Cross Section 1", "-", "T2x4", "H5 Cross Section 2", "-", "T2x4"}));
    // Tables come profile by profile and, within a profile, section by section: index 1 is
    // cross-section 2 of Borehole A, not the first table of Borehole B.
    const std::vector<CQvtTable> tables = Tables(kFriction);
    EXPECT_EQ(CellsOf(tables[0].m_Rows[0]), (Lines{"Depth", "Limiting shaft skin friction"}));
    EXPECT_EQ(CellsOf(tables[0].m_Rows[2]), (Lines{"0.5", "30.001"})); // 30000.5 Pa
    EXPECT_EQ(CellsOf(tables[1].m_Rows[3]), (Lines{"4", "32.004"}));   // 32004 Pa

    // A point without a value for the second cross-section shows "-".
    Model().m_StageResults[0].m_SoilProfileResults[0].m_LimitingShaftFriction[1].SetNumSect(1);
    EXPECT_EQ(CellsOf(Tables(kFriction)[1].m_Rows[3]), (Lines{"4", "-"}));

    // A capacity-only run stores no points: the first table's header rows end the section.
    const Lines headerRowsOnly = {"H3 Calculated Limiting shaft skin friction",
                                  "-",
                                  "H4 Soil Profile 1: Borehole A",
                                  "-",
                                  "H5 Cross Section 1",
                                  "-",
                                  "T2x2"};
    // The points of both profiles are cleared, yet the output stops after the first table: neither
    // cross-section 2 nor Borehole B gets a heading.
    for (CSoilProfileResult& result : Model().m_StageResults[0].m_SoilProfileResults)
        result.m_LimitingShaftFriction.clear();
    EXPECT_EQ(Outline(kFriction), headerRowsOnly);
    // So does a stage the results do not reach (a stage added after the run).
    Model().m_StageResults.resize(1);
    EXPECT_EQ(Outline([](ResultsView& v) { v.WriteLimitingShaftFriction(1); }), headerRowsOnly);
    // Without results: nothing.
    Model().m_StageResults.clear();
    EXPECT_EQ(Outline(kFriction), Lines{});
}

// The stage input of a two-stage EC7 UK model rendered as text: two soil profiles, the second
// without groundwater, loads, a mechanical cyclic second stage, user-defined effective stresses and
// settlement results with limiting friction.
TEST_F(ResultsViewStageEchoTest, StageInputOfAFullModelMatchesGoldenText)
{
    PileTest::FillFullModel(Model());
    for (CStageData& stage : Model().m_Stages)
        stage.m_SoilProfiles[1].SetGroundWaterProfile(-1);
    // The number format is fixed here so that the golden text does not depend on the defaults.
    m_App.m_NumFormat.m_iEngSigFigs = 4;
    m_App.m_NumFormat.m_dZeroThreshold = 1e-8;
    // Both stages are written in a single call of Write, because each call clears the mark-up
    // first. The order of the writers below is the order of the sections in the golden file.
    const CQvtDocument document = Write([](ResultsView& v) {
        for (int stage = 0; stage < 2; ++stage) {
            v.WriteGroundwater(stage);
            v.WriteUDLSurcharges(stage);
            v.WriteStressIncrements(stage);
            v.WriteSoilProfiles(stage);
            v.WriteEffectiveStressProfiles(stage);
            v.WriteStaticLoads(stage);
            v.WriteThermalAndCyclic(stage);
            v.WriteLimitingShaftFriction(stage);
        }
    });
    PileTest::ExpectGolden(Tarko::RenderText(document), "report/stage-input.txt");
}

// Under a unit set in which every dimension shows a unit of its own (force in MN, length in cm), the
// cyclic load's amplitude and level are in the units of their members' storage.
TEST_F(ResultsViewStageEchoTest, CyclicLoadInTheUnitsOfItsMembersStorage)
{
    // The units are replaced after the view was bound in the constructor, and the build inside
    // Write has to pick them up.
    m_Document.m_Units = PileTest::UnitsApart();
    Stage() = CStageData();
    Stage().SetCyclic(1);
    Stage().SetNumCycles(2);
    // Stored in N and m: 1.5e5 N is 0.15 MN, and the location of -5 m below is -500 cm. The same
    // stored values read 150 kN and -5000 mm in the paragraph test, so a fixed unit or factor
    // would show up in one of the two.
    Stage().SetCyclicMechLoad(1.5e5);
    Stage().SetLoadLocation(-5.0);
    EXPECT_EQ(Paragraphs(kThermal),
              (Lines{"No thermal loading is applied", "Cyclic load type: Mechanical", "Number of cycles: 2",
                     "Load amplitude: 0.15 [MN]", "Level: -500.000 [cmOD]"}));
}

} // namespace
