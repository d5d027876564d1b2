// The rules shared by the capacity tables: switches, pile length of a row, checked reads, factored-load and embedment cells, notes.
#include "app/report/core/ResultsViewCapacityHelpers.h"

#include "tests/common/CapacityModelBuilder.h"

#include "engine/design/EC7.h"
#include "engine/design/EC7_UK.h"
#include "engine/design/IS_2911.h"

#include "framework/QvtDocument.h"
#include "framework/Unit.h"

#include <gtest/gtest.h>

#include <cmath>

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace Davo::CapacityReport;
using PileTest::CCapacityModelBuilder;

// Only the level is set; tests that need more, such as the layer-boundary flag, add it to the
// returned row.
CLoadResult RowAt(float level)
{
    CLoadResult row;
    row.SetDepth(level);
    return row;
}

// A view that formats with the default units (lengths in m, forces in kN) and formats.
struct CViewWithUnits
{
    Tarko::Data::CUnit m_Units;
    ResultsView m_View;
    // The view gets units but no document: the helpers that need a model take it as an argument of
    // their own.
    CViewWithUnits() { m_View.SetDocument(nullptr, m_Units); }
};

TEST(ResultsViewCapacityHelpersTest, PileLengthRunsFromTheHeadTheEngineUses)
{
    // Hand-worked: the head lies t below the first layer's top, so the length is the distance from
    // there down to the row, whichever way the datum counts.
    struct Row
    {
        const char* m_Note;
        AnalysisOptions::DATUM m_Datum;
        float m_fFirstTop;
        // Measured downwards from the first layer's top under either datum, so a negative value
        // puts the head above the ground.
        float m_fPileTop;
        // Counted in the datum of the row, unlike the pile top.
        float m_fLevel;
        float m_fLength;
    };
    // Under DEPTH the head lies at first top plus pile top: 2 + 1 = 3, and a row at 11 gives 8.
    // Under ELEVATION it lies at first top minus pile top: 5 - 1 = 4, and a row at -6 gives 10. A
    // head above the ground lies at 0 + 2 = 2, so a row at -8 gives 10 as well.
    const Row rows[] = {
        {"depth, ground at 0, head at 1, row at 11", AnalysisOptions::DEPTH, 0.0f, 1.0f, 11.0f, 10.0f},
        {"level, ground at +5, head at +4, row at -6", AnalysisOptions::ELEVATION, 5.0f, 1.0f, -6.0f, 10.0f},
        {"depth, ground at 2, head at 3, row at 11", AnalysisOptions::DEPTH, 2.0f, 1.0f, 11.0f, 8.0f},
        {"level, head above the ground", AnalysisOptions::ELEVATION, 0.0f, -2.0f, -8.0f, 10.0f},
        {"depth, the head row itself", AnalysisOptions::DEPTH, 2.0f, 1.0f, 3.0f, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        auto model = CCapacityModelBuilder()
                         .Datum(row.m_Datum)
                         .PileTop(row.m_fPileTop)
                         .Undrained("Clay", 40e3f, 80e3f)
                         .Profile("A")
                         .Layer(row.m_fFirstTop, "Clay")
                         .Build();
        EXPECT_FLOAT_EQ(PileLengthOfRow(*model, 0, 0, row.m_fLevel), row.m_fLength);
    }

    // A toe is kept as the float of the level its length gives below the head (the ground as entered,
    // the head at the ground): at 9999.99 m floats lie about a millimetre apart, so the toe of the
    // 9.491 m pile lies 9.4912 m below the head. Its length is still named as entered, at every
    // ground and for every length of a range in 1 mm steps.
    for (const double ground : {0.0, 333.33, 2468.01, 9999.99}) {
        // With the pile top at 0 the head lies at the ground, so the toe level is simply the
        // ground minus the length.
        auto model = CCapacityModelBuilder()
                         .Datum(AnalysisOptions::ELEVATION)
                         .PileTop(0.0f)
                         .Undrained("Clay", 40e3f, 80e3f)
                         .Profile("A")
                         .Layer(static_cast<float>(ground), "Clay")
                         .Build();
        // Covers 9.490 to 9.510 m in 1 mm steps, 21 lengths at each ground.
        for (int step = 0; step <= 20; ++step) {
            const double length = 9.49 + 0.001 * step;
            // Removes the binary error left by adding 0.001 times the step, so the expected value
            // is the double nearest to the whole millimetre.
            const double entered = std::round(length * 1000.0) / 1000.0;
            SCOPED_TRACE("ground " + std::to_string(ground) + ", length " + std::to_string(entered));
            // Subtracts in double and narrows once, so the rounding of the toe to a float is the
            // only error put into it.
            const float toe = static_cast<float>(ground - entered);
            // Exact equality on purpose: a plain difference of the stored levels would give 9.4912
            // instead of 9.491 at the highest ground, and a tolerance could hide that.
            EXPECT_EQ(PileLengthOfRow(*model, 0, 0, toe), static_cast<float>(entered));
        }
    }

    // A profile the stage does not hold, or one without layers, counts its top as 0.
    auto model = CCapacityModelBuilder().PileTop(1.0f).Profile("Empty").Build();
    // The three calls stand for a profile without layers, an unknown profile and an unknown stage.
    // In each the head lies at 0 + 1, so a row at 11 gives 10.
    EXPECT_FLOAT_EQ(PileLengthOfRow(*model, 0, 0, 11.0f), 10.0f);
    EXPECT_FLOAT_EQ(PileLengthOfRow(*model, 0, 5, 11.0f), 10.0f);
    EXPECT_FLOAT_EQ(PileLengthOfRow(*model, 3, 0, 11.0f), 10.0f);
}

TEST(ResultsViewCapacityHelpersTest, FactoredLoadCellsShowTheirDirectionOnly)
{
    // EC7 with the UK annex: each row is factored by its own factor of the combination, 1.0 after
    // the build, so the factored load of criterion 1 is the applied load at the head (the result
    // holds no negative skin friction). Compression loads are positive.
    struct Row
    {
        const char* m_Note;
        // Kept as a double so that -1e-60 reaches the code under test; a float field would already
        // have turned it into zero.
        double m_dLoad; // N
        const char* m_Compression;
        const char* m_Tension;
    };
    // The sign of the load picks the direction, and the other direction's cell reads "N.A.". Zero
    // belongs to compression. The last load is smaller than the smallest float, so it becomes -0,
    // which compares equal to 0; a sign test on the double would have called it tension.
    const Row rows[] = {
        {"exactly 0", 0.0, "0(C)", "N.A."},
        {"compression", 1200e3, "1200(C)", "N.A."},
        {"tension", -500e3, "N.A.", "500(T)"},
        {"tension far below float resolution of zero rounds to -0: compression", -1e-60, "0(C)", "N.A."},
    };
    CViewWithUnits view;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        // The model is built anew for each load, while the view is shared because it holds nothing
        // that depends on the row.
        auto model = CCapacityModelBuilder()
                         .CodeBased(AnalysisOptions::EC7_UK)
                         .Undrained("Clay", 40e3f, 80e3f)
                         .Profile("A")
                         .Layer(0.0f, "Clay")
                         .LoadRow(0.0, row.m_dLoad, 0.0)
                         .Build();
        const CLoadResult result = RowAt(10.0f);
        // The same call is made for both directions; only the flag before the result differs, true
        // for compression and false for tension.
        EXPECT_EQ(FactoredLoadText(view.m_View, *model, 0, 0, 10.0f, 1, true, result), row.m_Compression);
        EXPECT_EQ(FactoredLoadText(view.m_View, *model, 0, 0, 10.0f, 1, false, result), row.m_Tension);
    }
}

TEST(ResultsViewCapacityHelpersTest, SwitchesFollowMethodCodeAndPile)
{
    struct Row
    {
        const char* m_Note;
        // A function rather than plain values, since the cases change different objects: the
        // options, the design code or the pile geometry.
        std::function<void(CCapacityModelBuilder&)> m_Setup;
        // In the order of the checks at the end of the test: Eurocode, two combinations, BS8004,
        // limiting pile stress, model pile, stepped or IS 2911, and IS 2911 alone.
        bool m_bE, m_bD, m_bB, m_bL, m_bP, m_bF, m_bI;
        // The datum sign is 1 for elevation and -1 for depth; the second number is the count of
        // combination columns, 3 with the BS8004 case and 2 in the other rows.
        int m_iSign, m_iCe;
    };
    // The cast to a reference throws std::bad_cast if the current code is not an EC7 one, so a
    // setup must call CodeBased first. It also serves the EC7_UK cases.
    const auto ec7 = [](CCapacityModelBuilder& b) -> CEC7& { return dynamic_cast<CEC7&>(b.DesignCode()); };
    const Row rows[] = {
        {"working load", [](CCapacityModelBuilder& b) { b.WorkingLoad(); }, false, false, false, false, false, false,
         false, -1, 2},
        {"design resistance limited by the pile material", [](CCapacityModelBuilder& b) { b.DesignResistance(true); },
         false, false, false, true, false, false, false, -1, 2},
        {"EC7 DA1 under the elevation datum",
         [&](CCapacityModelBuilder& b) {
             // DA1 yields two combinations, whereas DA2 in the next case is a Eurocode without
             // them.
             b.Datum(AnalysisOptions::ELEVATION).CodeBased(AnalysisOptions::EC7);
             ec7(b).SetDesignApproach(CEC7::DA1);
         },
         true, true, false, false, false, false, false, 1, 2},
        {"EC7 DA2 with the model pile",
         [&](CCapacityModelBuilder& b) {
             b.CodeBased(AnalysisOptions::EC7);
             ec7(b).SetDesignApproach(CEC7::DA2);
             ec7(b).SetModelPileProcedure(true);
         },
         true, false, false, false, true, false, false, -1, 2},
        {"model pile under working load still counts",
         [&](CCapacityModelBuilder& b) {
             // The procedure is set on the design code while EC7 is chosen and the method is
             // changed afterwards. The Eurocode switch goes off with the method, but the
             // model-pile switch stays on.
             b.CodeBased(AnalysisOptions::EC7);
             ec7(b).SetModelPileProcedure(true);
             b.WorkingLoad();
         },
         false, false, false, false, true, false, false, -1, 2},
        {"EC7 UK with BS8004 SLS, limited by the pile material",
         [&](CCapacityModelBuilder& b) {
             // Here the material limit is set on the design code itself. The case after this one
             // sets it in the options only, and under a code that does not switch the limit on.
             b.CodeBased(AnalysisOptions::EC7_UK);
             ec7(b).SetBS8004SLS_Active(true);
             ec7(b).SetCompressiveCapacityLimitedByPileMaterialStrength(true);
         },
         true, true, true, true, false, false, false, -1, 3},
        {"the options' material limit does not count under a code",
         [](CCapacityModelBuilder& b) { b.DesignResistance(true).CodeBased(AnalysisOptions::EC7_UK); }, true, true,
         false, false, false, false, false, -1, 2},
        {"IS 2911",
         [](CCapacityModelBuilder& b) {
             // IS 2911 turns on two switches, its own and the one it shares with stepped piles,
             // and it is the only case here where both are true.
             b.CodeBased(AnalysisOptions::IS2911);
             dynamic_cast<CIS_2911&>(b.DesignCode()).SetCompressiveCapacityLimitedByPileMaterialStrength(true);
         },
         false, false, false, true, false, true, true, -1, 2},
        {"stepped pile: first section varying, a section of two pairs",
         [](CCapacityModelBuilder& b) {
             b.AddSection(0.9f);
             CPileCrossSectionDim& first = b.Model().m_PileGeometry.GetPileDimArray()[0];
             // A first section that is not uniform is not enough: the next case has that alone and
             // is not stepped. Here the second section supplies the two pairs.
             first.SetUniformSection(false);
             b.Model().m_PileGeometry.GetPileDimArray()[1].m_VaryingCrossSections = {{0.0, 0.9}, {12.0, 0.6}};
         },
         false, false, false, false, false, true, false, -1, 2},
        {"varying first section of one pair is not stepped",
         [](CCapacityModelBuilder& b) { b.Model().m_PileGeometry.GetPileDimArray()[0].SetUniformSection(false); },
         false, false, false, false, false, false, false, -1, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        // A fresh builder for each row keeps one case's method, code and geometry out of the next.
        CCapacityModelBuilder builder;
        row.m_Setup(builder);
        const auto model = builder.Build();
        const CCapacitySwitches s = ReadCapacitySwitches(*model);
        EXPECT_EQ(s.m_bEurocode, row.m_bE);
        EXPECT_EQ(s.m_bTwoCombinations, row.m_bD);
        EXPECT_EQ(s.m_bBS8004, row.m_bB);
        EXPECT_EQ(s.m_bLimitingPileStress, row.m_bL);
        EXPECT_EQ(s.m_bModelPile, row.m_bP);
        EXPECT_EQ(s.m_bSteppedOrIS2911, row.m_bF);
        EXPECT_EQ(s.m_bIS2911, row.m_bI);
        EXPECT_EQ(s.m_iDatumSign, row.m_iSign);
        EXPECT_EQ(s.m_iCombinationColumns, row.m_iCe);
    }
}

TEST(ResultsViewCapacityHelpersTest, GatesFollowTheMethodsDirections)
{
    struct Row
    {
        const char* m_Note;
        AnalysisOptions::CALC_METH m_Method;
        // Two pairs of flags, one for the working-load method and one for the design-resistance
        // method; only the pair of the active method may count.
        bool m_bWLComp, m_bWLTens, m_bDRComp, m_bDRTens;
        bool m_bCompression, m_bTension;
    };
    // In the first four rows the inactive pair holds the opposite of the active one, so reading
    // the wrong pair fails the test. The last row has all four flags off and still expects both
    // directions.
    const Row rows[] = {
        {"working load, compression only", AnalysisOptions::WORKING_LOAD, true, false, false, true, true, false},
        {"working load, tension only", AnalysisOptions::WORKING_LOAD, false, true, true, false, false, true},
        {"design resistance, compression only", AnalysisOptions::DESIGN_RESISTANCE, false, true, true, false, true,
         false},
        {"design resistance, neither", AnalysisOptions::DESIGN_RESISTANCE, true, true, false, false, false, false},
        {"code based, both whatever the flags", AnalysisOptions::CODE_BASED, false, false, false, false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        CCapacityModelBuilder builder;
        // A working-load row calls neither setter and so relies on the method the builder starts
        // with.
        if (row.m_Method == AnalysisOptions::CODE_BASED)
            builder.CodeBased(AnalysisOptions::EC7);
        else if (row.m_Method == AnalysisOptions::DESIGN_RESISTANCE)
            builder.DesignResistance();
        AnalysisOptions& options = builder.Model().m_AnalysisOptions;
        // All four flags are written after the method is chosen, so the row's values stand
        // whatever the builder calls above may have set.
        options.SetWLCalcComp(row.m_bWLComp);
        options.SetWLCalcTens(row.m_bWLTens);
        options.SetDRCalcComp(row.m_bDRComp);
        options.SetDRCalcTens(row.m_bDRTens);
        const CCapacitySwitches s = ReadCapacitySwitches(*builder.Build());
        EXPECT_EQ(s.m_bCompressionGate, row.m_bCompression);
        EXPECT_EQ(s.m_bTensionGate, row.m_bTension);
    }
}

TEST(ResultsViewCapacityHelpersTest, ReadsOutsideTheResultsGiveNothing)
{
    // Results of one stage, one profile, one section of two rows; everything else is missing.
    auto model = CCapacityModelBuilder().Profile("A").Build();
    CSoilProfileResult& profile = model->m_StageResults.at(0).m_SoilProfileResults.at(0);
    profile.m_SectionResults.resize(1);
    // Two load rows here against three profile rows below, so mixing up the two lists would show
    // in the sizes.
    profile.m_SectionResults[0].m_LoadResults = {RowAt(1.0f), RowAt(2.0f)};
    profile.m_ProfileResults.resize(3);

    EXPECT_EQ(LoadRowsOf(*model, 0, 0, 0).size(), 2u);
    EXPECT_EQ(ProfileRowsOf(*model, 0, 0).size(), 3u);
    // Each row puts one index outside the results and keeps the others valid. The negative stage
    // matters because an int of -1 turned into an unsigned index becomes a huge number.
    const struct
    {
        const char* m_Note;
        int m_iStage, m_iProfile, m_iSection;
    } missing[] = {{"stage", 1, 0, 0}, {"negative stage", -1, 0, 0}, {"profile", 0, 1, 0}, {"section", 0, 0, 1}};
    for (const auto& row : missing) {
        SCOPED_TRACE(row.m_Note);
        EXPECT_TRUE(LoadRowsOf(*model, row.m_iStage, row.m_iProfile, row.m_iSection).empty());
        // ProfileRowsOf takes no section, so for the row with the missing section it would find
        // the three rows that do exist.
        if (row.m_iSection == 0) {
            EXPECT_TRUE(ProfileRowsOf(*model, row.m_iStage, row.m_iProfile).empty());
        }
    }
    // A missing stage gives a null pointer here, where the list readers give an empty list;
    // callers must check before using it.
    EXPECT_EQ(StageResultsOf(*model, 1), nullptr);
    EXPECT_NE(StageResultsOf(*model, 0), nullptr);

    CViewWithUnits view;
    const CLoadResult::CValueList resistances = {Tarko::Storage<double>(1500e3, 0), Tarko::Storage<double>(1250e3, 0)};
    // The index counts from 0 and the stored newtons are shown in kN, so entry 1 is 1250. Entry 2
    // lies just past the end and reads as a dash, as does the last entry of an empty list.
    EXPECT_EQ(EntryText(view.m_View, resistances, 1), "1250");
    EXPECT_EQ(EntryText(view.m_View, resistances, 2), "-");
    EXPECT_EQ(LastEntryText(view.m_View, resistances), "1250");
    EXPECT_EQ(LastEntryText(view.m_View, {}), "-");
}

TEST(ResultsViewCapacityHelpersTest, PlainCells)
{
    CViewWithUnits view;
    EXPECT_EQ(LevelText(view.m_View, RowAt(12.5f)), "12.5");
    // 300 kN over 12 m.
    EXPECT_EQ(AverageFrictionText(view.m_View, 300e3f, 12.0f), "25");
    EXPECT_EQ(CriterionText(3), "3");
    // A negative criterion is printed as it stands, not replaced by a dash.
    EXPECT_EQ(CriterionText(-1), "-1");
    // A value without dimension is not converted; the default format gives five significant
    // figures.
    EXPECT_EQ(NumberText(view.m_View, 1.0f / 3.0f, Tarko::DIMENSION_NONE), "0.33333");
}

TEST(ResultsViewCapacityHelpersTest, EmbedmentMarkOnEveryRowWhoseToeStandsInTheSandTooNearTheClay)
{
    // IS 2911, clay over sand from 10 m, a 0.6 m pile: a toe in the sand less than 1.2 m below its
    // top is taken at the clay's base. A toe row at 10 m stands in the clay above it; the row the
    // analysis writes just inside the sand there (at a layer boundary) stands in the sand.
    auto model = CCapacityModelBuilder()
                     .CodeBased(AnalysisOptions::IS2911)
                     .Undrained("Clay", 40e3f, 80e3f)
                     .Drained("Sand", 32.0f)
                     .Profile("A")
                     .Layer(0.0f, "Clay")
                     .Layer(10.0f, "Sand")
                     .Build();
    CLoadResult boundary = RowAt(10.0f);
    // The flag is all that tells this row from the plain one at 10 m, and it moves the toe from
    // the clay into the sand.
    boundary.AtLayerBoundary = true;
    // Depths into the sand and marks: the boundary row at 0 m and the row at 10.5 m (0.5 m) are
    // marked; 11.2 m is exactly twice the diameter and is not, nor is 12 m. The first two rows
    // stand in the clay.
    const std::vector<CLoadResult> rows = {RowAt(9.0f),  RowAt(10.0f), boundary,
                                           RowAt(10.5f), RowAt(11.2f), RowAt(12.0f)};
    const char* expected[] = {"", "", "~", "~", "", ""};
    const CCapacitySwitches switches = ReadCapacitySwitches(*model);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(EmbedmentMark(*model, switches, 0, 0, 0, rows, i), expected[i]);
    }
    // Without F nothing is marked.
    CCapacitySwitches off = switches;
    // Changed on a copy, and tried with row 3, which was marked above, so the switch alone
    // accounts for the empty result.
    off.m_bSteppedOrIS2911 = false;
    EXPECT_EQ(EmbedmentMark(*model, off, 0, 0, 0, rows, 3), "");
    // Two rows at one level in the sand (a sub-layer's boundary) are both marked, and the last toe at
    // the sand's top (in the clay above it) is not.
    const std::vector<CLoadResult> twice = {RowAt(10.5f), RowAt(10.5f)};
    // Neither row has the boundary flag; 0.5 m into the sand is enough for both, and their order
    // at the shared level makes no difference.
    EXPECT_EQ(EmbedmentMark(*model, switches, 0, 0, 0, twice, 0), "~");
    EXPECT_EQ(EmbedmentMark(*model, switches, 0, 0, 0, twice, 1), "~");
    const std::vector<CLoadResult> last = {RowAt(10.0f)};
    EXPECT_EQ(EmbedmentMark(*model, switches, 0, 0, 0, last, 0), "");
}

TEST(ResultsViewCapacityHelpersTest, HeadingsTablesAndNotes)
{
    CViewWithUnits view;
    ResultsView& v = view.m_View;
    // The index counts from 0 but the heading counts from 1, so index 1 is printed as "Soil
    // Profile 2".
    WriteSoilProfileHeading(v, 1, "Borehole 2");
    // Must come before StartTable, which writes the column count and widths into the markup.
    v.SetColumns(3, {8, 10, 12});
    v.StartTable();
    AddHeaderRow(v, {v.m_DatumHeader, "Davo length"});
    // Starts a second header row, as AddHeaderRow has completed its own; the 2 makes the cell span
    // two columns.
    AddHeaderCell(v, "Design resistance", 2);
    v.StartDataRow(0);
    AddDataCell(v, "1.5");
    v.EndDataRow();
    Tarko::CQvtFormat::EndTable(v.m_Markup);
    // Unlike the table above, this one carries neither a column count nor widths, whatever was set
    // on the view before.
    StartAutomaticTable(v);
    Tarko::CQvtFormat::EndTable(v.m_Markup);
    // The order matters: the expected texts further down are matched to the notes by position.
    for (const CapacityNote note :
         {CapacityNote::MODEL_PILE, CapacityNote::IS2911_LAYER, CapacityNote::IS2911_SUB_LAYER,
          CapacityNote::PILE_WEIGHT, CapacityNote::PILE_AND_PLUG_WEIGHT})
        WriteCapacityNote(v, note);

    // The markup is read twice: as the plain sequence of calls, which shows that nothing stands
    // between heading and table, and further down as finished blocks with rows and cells.
    const std::vector<Tarko::CQvtCall> calls = Tarko::CQvtFormat::Parse(v.m_Markup);
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].m_Kind, Tarko::CQvtCall::HEADER);
    EXPECT_EQ(calls[0].m_Text, "Soil Profile 2: Borehole 2");
    EXPECT_EQ(calls[0].m_iStyle, 1);
    EXPECT_EQ(calls[0].m_iLevel, 4);
    EXPECT_EQ(calls[1].m_Kind, Tarko::CQvtCall::START_TABLE); // no blank line after the heading
    EXPECT_EQ(calls[1].m_iColumns, 3);
    EXPECT_EQ(calls[1].m_Widths, (std::vector<int>{8, 10, 12}));
    EXPECT_EQ(calls[1].m_Text, "");

    const Tarko::CQvtDocument document = Tarko::CQvtDocument::Parse(v.m_Markup);
    // One heading, two tables, and five notes of a paragraph and a blank line each: 1 + 2 + 10 =
    // 13. The assertion also guards the fixed indexes used below.
    ASSERT_EQ(document.m_Blocks.size(), 13u);
    const auto& table = std::get<Tarko::CQvtTable>(document.m_Blocks[1]);
    // Two header rows and one data row.
    ASSERT_EQ(table.m_Rows.size(), 3u);
    EXPECT_EQ(table.m_Rows[0].m_Cells[1], (Tarko::CQvtCell{"Davo length", 0x200001, 1, true, true}));
    EXPECT_EQ(table.m_Rows[1].m_Cells[0], (Tarko::CQvtCell{"Design resistance", 0x200001, 2, true, true}));
    EXPECT_EQ(table.m_Rows[2].m_Cells[0], (Tarko::CQvtCell{"1.5", 0x200000, 1, false, true}));
    EXPECT_TRUE(table.m_Rows[2].m_bStriped);
    const auto& automatic = std::get<Tarko::CQvtTable>(document.m_Blocks[2]);
    EXPECT_EQ(automatic.m_iColumns, 0);
    EXPECT_TRUE(automatic.m_Widths.empty());

    const char* notes[] = {
        "** Design values in model pile procedure are not specific to a soil profile. They are represntative of all "
        "soil profiles, and are printed separately.",
        "~ Davo embedment into drained material from undrained material is less than twice the pile diameter.\n"
        "Hence, contribution from this drained layer near toe is ignored.",
        "~ Davo embedment into drained material from undrained material is less than twice the pile diameter.\n"
        "Hence, contribution from this drained sub-layer near toe is ignored.",
        "Note - The weight of the pile has not been included in the factored load.",
        "Note - The weight of the pile and the soil plug has not been included in the factored load.",
    };
    // The notes start at block 3 and take two blocks each, so note 2 is block 7 with its blank
    // line at 8, and the last blank line is block 12.
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(document.m_Blocks[3 + 2 * i], (Tarko::CQvtBlock{Tarko::CQvtParagraph{notes[i], 0}}));
        EXPECT_EQ(document.m_Blocks[4 + 2 * i], (Tarko::CQvtBlock{Tarko::CQvtBlankLine{}}));
    }
}

} // namespace
