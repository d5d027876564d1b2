// The Nq calculation details and the Bolton iterations: tables by method and factor set, cells by end-bearing method, the pile length, and the Bolton headings.
#include "tests/app/report/core/SolidReportFixture.h"

#include "engine/design/IS_2911.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

using Tarko::CQvtBlock;
using Tarko::CQvtHeading;
using Tarko::CQvtParagraph;
using Tarko::CQvtTable;

// Stands for a factor that has no value. NaN compares unequal to everything, itself included, so
// the tests check the text it leads to and not the number.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
const std::string kNoToeLevels =
    "There are no pile toe levels in any drained material(with Berezantzev/Bolton option) in the given soil profile.";
const std::string kBoltonHeading = "Iteration Details for Nq Calculation by Bolton Method";

// Datum DEPTH, pile head at depth 0 of "Borehole 1"; working-load method unless a test says otherwise.
class ResultsViewNqTest : public PileTest::CSolidReportFixture
{
protected:
    // Drained materials 1.. with the given end-bearing methods, undrained material 1.
    void Materials(std::initializer_list<int> methods)
    {
        // Replaces the fixture's materials. Numbers start at 1, in argument order, to agree with
        // the 1-based material numbers that Layers takes.
        Model().m_DrainedMaterials.clear();
        int number = 0;
        for (int method : methods) {
            PileDrainedMaterial material(++number);
            material.SetEBCompMethod(method);
            Model().m_DrainedMaterials.push_back(material);
        }
        Model().m_UndrainedMaterials = {PileUndrainedMaterial(1)};
    }

    // Layers of soil profile `profile` from the given tops, each (kind, 1-based material).
    void Layers(int profile, std::initializer_list<std::tuple<float, int, int>> layers)
    {
        // at() throws if the profile does not exist, so a second profile has to be added to the
        // stage before its layers are set.
        std::vector<PileGeoLayer>& list =
            Model().m_Stages[0].m_SoilProfiles.at(static_cast<std::size_t>(profile)).GetLayersArray();
        list.clear();
        for (const auto& [top, kind, material] : layers) {
            PileGeoLayer layer;
            layer.SetTopLevel(top);
            // Kind 1 is an undrained material and kind 2 a drained one, each looked up in its own
            // list: {4.0f, 2, 1} is the first drained material from 4 downwards.
            layer.SetMaterialType(kind);
            layer.SetMaterial(material);
            list.push_back(layer);
        }
    }

    static CLoadResult Level(float depth, float nq, float nqStar = 0.0f, float alpha = 0.0f, float ak = 0.0f,
                             float bk = 0.0f)
    {
        // Sets the level's own factors and leaves the per-set lists and Bolton histories empty;
        // tests that need those fill them in afterwards.
        CLoadResult row;
        row.SetDepth(depth);
        row.SetNq(nq);
        row.SetNq_star(nqStar);
        row.SetAlphaT(alpha);
        row.SetAk(ak);
        row.SetBk(bk);
        return row;
    }

    static CLoadResult::CValueList Values(std::initializer_list<double> values)
    {
        // The position in the list is the factor set: Values({31.0, 32.0}) gives 31 to set 1 and
        // 32 to set 2. The names are left at their default.
        CLoadResult::CValueList list;
        for (double value : values)
            list.push_back(Tarko::Storage<double>{value, Tarko::StorageName{}});
        return list;
    }

    void CodeBased(AnalysisOptions::DESIGN_CODE code, CEC7::DESIGN_APPROACH_TYPE approach = CEC7::DA1)
    {
        Options().SetDesignOp(AnalysisOptions::CODE_BASED);
        Options().SetDesCode(code);
        // The design approach belongs to the Eurocode object. Under IS 2911 the options hold a
        // CIS_2911 instead, so the approach argument is ignored.
        if (code != AnalysisOptions::IS2911)
            Eurocode().SetDesignApproach(approach);
    }

    std::vector<CQvtBlock> Write(int section = 0)
    {
        // Starts from an empty buffer so that the blocks belong to this call alone. The stage is
        // fixed at 0.
        m_View.m_Markup.clear();
        m_View.WriteNqDetails(0, section);
        return Blocks();
    }

    static std::vector<std::string> Headings(const std::vector<CQvtBlock>& blocks)
    {
        // Keeps the order of the blocks, so a comparison with a list checks the sequence of the
        // headings as well as their texts.
        std::vector<std::string> headings;
        for (const CQvtBlock& block : blocks) {
            if (const auto* heading = std::get_if<CQvtHeading>(&block))
                headings.push_back(heading->m_Text);
        }
        return headings;
    }

    static std::vector<CQvtTable> Tables(const std::vector<CQvtBlock>& blocks)
    {
        std::vector<CQvtTable> tables;
        for (const CQvtBlock& block : blocks) {
            if (const auto* table = std::get_if<CQvtTable>(&block))
                tables.push_back(*table);
        }
        return tables;
    }
};

// The level's own Nq is 30 and the set values are 31, 32 and 33, so the printed number tells where
// a cell was read from.
TEST_F(ResultsViewNqTest, TablesByMethodAndMaterialFactorSet)
{
    Materials({PileDrainedMaterial::IS_2911});
    Layers(0, {{0.0f, 2, 1}});
    CLoadResult full = Level(5.0f, 30.0f);
    full.NqSets = Values({31.0, 32.0});
    // The assignment runs from right to left and gives the other four factors the same two values,
    // so this level is complete for both sets.
    full.Nq_starSets = full.AlphaTSets = full.AkSets = full.BkSets = Values({0.5, 0.25});
    CLoadResult shortSets = Level(6.0f, 30.0f);
    // One value for set 1 and none for set 2. This is the level that must show 33 in the first
    // table and a dash in the second.
    shortSets.NqSets = Values({33.0});
    Rows({full, shortSets});

    // The headings and the Nq columns run in parallel, one entry per expected table.
    struct Row
    {
        const char* m_Note;
        AnalysisOptions::CALC_METH m_eMethod;
        AnalysisOptions::DESIGN_CODE m_eCode;
        CEC7::DESIGN_APPROACH_TYPE m_eApproach;
        std::vector<std::string> m_Headings;
        std::vector<std::vector<std::string>> m_NqColumns; // per table, the Nq cell of each level
    };
    const std::string profile = "Soil Profile 1: Borehole 1";
    const std::string set1 = profile + " - Material Factor Set - 1";
    const std::string set2 = profile + " - Material Factor Set - 2";
    const Row rows[] = {
        {"EC7 DA1: the first set only",
         AnalysisOptions::CODE_BASED,
         AnalysisOptions::EC7,
         CEC7::DA1,
         {set1},
         {{"31", "33"}}},
        {"EC7 UK: the first set only",
         AnalysisOptions::CODE_BASED,
         AnalysisOptions::EC7_UK,
         CEC7::DA1,
         {set1},
         {{"31", "33"}}},
        {"EC7 DA2: both sets; a level without the second set shows -",
         AnalysisOptions::CODE_BASED,
         AnalysisOptions::EC7,
         CEC7::DA2,
         {set1, set2},
         {{"31", "33"}, {"32", "-"}}},
        {"working load: the level's own values",
         AnalysisOptions::WORKING_LOAD,
         AnalysisOptions::EC7,
         CEC7::DA1,
         {profile},
         {{"30", "30"}}},
        {"IS 2911 with material factors: its one set",
         AnalysisOptions::CODE_BASED,
         AnalysisOptions::IS2911,
         CEC7::DA1,
         {set1},
         {{"31", "33"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        // CodeBased switches the method to code based, so the row's own method has to be set after
        // it. In the other order the working load row would be tested as a code-based one.
        CodeBased(row.m_eCode, row.m_eApproach);
        Options().SetDesignOp(row.m_eMethod);
        // The cast gives null for the Eurocode rows, so material factors are switched on in the IS
        // 2911 row alone.
        if (auto* is2911 = dynamic_cast<CIS_2911*>(Options().m_pDesignCode.get()))
            is2911->EnableMaterialFactors(true);
        const std::vector<CQvtBlock> blocks = Write();
        std::vector<std::string> headings = {"Nq Calculation Details"};
        headings.insert(headings.end(), row.m_Headings.begin(), row.m_Headings.end());
        EXPECT_EQ(Headings(blocks), headings);
        const std::vector<CQvtTable> tables = Tables(blocks);
        ASSERT_EQ(tables.size(), row.m_NqColumns.size());
        for (std::size_t t = 0; t < tables.size(); ++t) {
            // Heading row, unit row and one row for each of the two levels. Cell 2 is Nq, after
            // the depth and the length.
            ASSERT_EQ(tables[t].m_Rows.size(), 4u);
            EXPECT_EQ(tables[t].m_Rows[2].m_Cells.at(2).m_Text, row.m_NqColumns[t][0]);
            EXPECT_EQ(tables[t].m_Rows[3].m_Cells.at(2).m_Text, row.m_NqColumns[t][1]);
        }
    }
}

// One level in each of four layers, each with a different material. The layer a level falls in
// decides whether its Nq and Nq* are shown.
TEST_F(ResultsViewNqTest, CellsByEndBearingMethod)
{
    Materials({PileDrainedMaterial::BEREZANTZEV, PileDrainedMaterial::VESIC, PileDrainedMaterial::IS_2911});
    Layers(0, {{0.0f, 1, 1}, {4.0f, 2, 1}, {8.0f, 2, 2}, {12.0f, 2, 3}});
    // Nq and Nq* appear for the Vesic level alone, where even -3 is printed as it stands; the
    // other three levels show N.A. whatever numbers they hold. The remaining three factors do not
    // depend on the material: the -1 and the NaN give N.A., while 0 is a valid value and prints as
    // 0.
    Rows({Level(2.0f, 5.0f, 6.0f, 0.5f, 1.0f, -1.0f),    // undrained
          Level(6.0f, 40.0f, 6.0f, 0.75f, 0.25f, 0.5f),  // Berezantzev
          Level(10.0f, 50.0f, -3.0f, kNaN, 2.0f, 0.0f),  // Vesic
          Level(14.0f, -1.0f, 7.0f, 0.0f, 0.0f, 0.0f)}); // IS 2911
    const std::vector<CQvtBlock> blocks = Write();
    const std::vector<CQvtTable> tables = Tables(blocks);
    ASSERT_EQ(tables.size(), 1u);
    const CQvtTable& table = tables[0];
    EXPECT_EQ(table.m_iColumns, 7);
    // Six widths are compared because the seventh is not set by this table; the next test covers
    // it.
    EXPECT_EQ(std::vector<int>(table.m_Widths.begin(), table.m_Widths.begin() + 6),
              (std::vector<int>{8, 10, 10, 10, 10, 10}));
    const std::vector<std::vector<std::string>> expected = {
        {"Depth", "Davo length", "Nq", "Nq*", "&alpha;<sub>T</sub>", "A<sub>k</sub>", "B<sub>k</sub>"},
        {"[m]", "[m]", "", "", "", "", ""},
        {"2", "2", "N.A.", "N.A.", "0.5", "1", "N.A."},
        {"6", "6", "N.A.", "N.A.", "0.75", "0.25", "0.5"},
        {"10", "10", "50", "-3", "N.A.", "2", "0"},
        {"14", "14", "N.A.", "N.A.", "0", "0", "0"},
    };
    ASSERT_EQ(table.m_Rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Texts(table.m_Rows[i]), expected[i]);
        // Rows 0 and 1 are the headings, so striping begins with the first level at row 2 and then
        // takes every second row.
        EXPECT_EQ(table.m_Rows[i].m_bStriped, i >= 2 && i % 2 == 0);
    }
    const std::vector<std::string> headings = Headings(blocks);
    // None of the materials uses the Bolton method, so its heading must be absent altogether.
    EXPECT_EQ(std::count(headings.begin(), headings.end(), kBoltonHeading), 0);
}

// The table declares seven columns but sets six widths, so the last one comes from whatever was in
// force before.
TEST_F(ResultsViewNqTest, TheSeventhWidthKeepsItsEarlierValue)
{
    Materials({PileDrainedMaterial::VESIC});
    Layers(0, {{0.0f, 2, 1}});
    Rows({Level(5.0f, 30.0f)});
    // Puts a recognisable 42 in the last place. The first six values are chosen to differ from the
    // table's own, which shows that those are overwritten.
    m_View.SetColumns(7, {1, 2, 3, 4, 5, 6, 42});
    EXPECT_EQ(Tables(Write()).at(0).m_Widths, (std::vector<int>{8, 10, 10, 10, 10, 10, 42}));
}

// Two ways to the same message: levels that lie in materials without a bearing factor method, and
// no levels at all. The levels at 3 and 9 fall in the first and the second layer.
TEST_F(ResultsViewNqTest, NoToeLevelsWithoutABearingFactorMethod)
{
    Materials({PileDrainedMaterial::USER_SPEC_NQ, PileDrainedMaterial::DIRECT_QB});
    Layers(0, {{0.0f, 2, 1}, {6.0f, 2, 2}});
    for (const bool levels : {true, false}) {
        SCOPED_TRACE(levels ? "a user Nq and a direct end bearing" : "no levels");
        Rows(levels ? std::vector<CLoadResult>{Level(3.0f, 30.0f), Level(9.0f, 30.0f)} : std::vector<CLoadResult>{});
        const std::vector<CQvtBlock> blocks = Write();
        // The section heading and its blank line; the profile's heading, a blank line, the
        // message and a blank line.
        ASSERT_EQ(blocks.size(), 6u);
        EXPECT_EQ(std::get<CQvtHeading>(blocks[2]), (CQvtHeading{"Soil Profile 1: Borehole 1", 9, 4}));
        EXPECT_TRUE(std::holds_alternative<Tarko::CQvtBlankLine>(blocks[3]));
        EXPECT_EQ(std::get<CQvtParagraph>(blocks[4]).m_Text, kNoToeLevels);
        EXPECT_TRUE(std::holds_alternative<Tarko::CQvtBlankLine>(blocks[5]));
    }
}

// Follows three levels through a Bolton profile and repeats them in a Vesic one, to show which
// levels get an iteration table and where it is placed.
TEST_F(ResultsViewNqTest, BoltonTablesFollowTheTablesWithBoltonLevels)
{
    // Lengths in millimetres on the screen; the Bolton headings stay in metres.
    ASSERT_TRUE(m_Document.m_Units.SetCurSel(Tarko::DIMENSION_LENGTH, 1));
    m_View.BuildReport();
    Materials({PileDrainedMaterial::BOLTON, PileDrainedMaterial::VESIC});
    Layers(0, {{0.0f, 2, 1}});
    // The second profile starts as a copy and is added before Layers(1, ...) replaces its layers,
    // since that call needs the profile to exist. It uses material 2, so no Bolton tables may
    // follow it.
    CSoilProfile second = Model().m_Stages[0].m_SoilProfiles[0];
    second.SetName("Borehole 2");
    Model().m_Stages[0].m_SoilProfiles.push_back(second);
    Layers(1, {{0.0f, 2, 2}});

    CLoadResult found = Level(12.5f, 20.0f);
    found.BoltonIterations = {{30.0, 15.0}, {32.5, 20.0}};
    // A negative Nq leaves the level out of the Bolton part even though it has a history. The NaN
    // level below is kept although it has none, so the headings show 12.5 and 14 but not 13.
    CLoadResult negative = Level(13.0f, -1.0f);
    negative.BoltonIterations = {{30.0, 15.0}};
    CLoadResult unknown = Level(14.0f, kNaN);
    Rows({found, negative, unknown});
    Model().m_StageResults[0].m_SoilProfileResults.resize(2);
    // Both profiles get the same levels, histories included, so the missing Bolton tables of the
    // second one can only be due to its material.
    Model().m_StageResults[0].m_SoilProfileResults[1] = Model().m_StageResults[0].m_SoilProfileResults[0];

    const std::vector<CQvtBlock> blocks = Write();
    EXPECT_EQ(Headings(blocks), (std::vector<std::string>{"Nq Calculation Details", "Soil Profile 1: Borehole 1",
                                                          kBoltonHeading, "Davo Length : 12.500000 m",
                                                          "Davo Length : 14.000000 m", "Soil Profile 2: Borehole 2"}));
    const std::vector<CQvtTable> tables = Tables(blocks);
    // The Nq table of profile 1, iteration tables for 12.5 and 14, then the Nq table of profile 2.
    ASSERT_EQ(tables.size(), 4u);
    // The level at 12.5 m reads 12500 in the millimetre table, while its Bolton heading above
    // gives 12.500000 m.
    EXPECT_EQ(Texts(tables[0].m_Rows[2]).at(1), "12500");
    const CQvtTable& iterations = tables[1];
    EXPECT_EQ(iterations.m_iColumns, 3);
    ASSERT_EQ(iterations.m_Rows.size(), 3u);
    EXPECT_EQ(Texts(iterations.m_Rows[0]), (std::vector<std::string>{"Iteration", "Phi", "Nq"}));
    EXPECT_EQ(Texts(iterations.m_Rows[1]), (std::vector<std::string>{"1", "30", "15"}));
    EXPECT_EQ(Texts(iterations.m_Rows[2]), (std::vector<std::string>{"2", "32.5", "20"}));
    EXPECT_EQ(iterations.m_Rows[1].m_Cells[0].m_iStyle, 0x100000);
    EXPECT_TRUE(iterations.m_Rows[1].m_bStriped);
    EXPECT_FALSE(iterations.m_Rows[2].m_bStriped);
    EXPECT_EQ(tables[2].m_Rows.size(), 1u); // an empty history: the header row alone
}

// DA2 writes two factor sets, and each set has its own Nq table with its Bolton table straight
// after it.
TEST_F(ResultsViewNqTest, BoltonHistoriesOfEachFactorSet)
{
    CodeBased(AnalysisOptions::EC7, CEC7::DA2);
    Materials({PileDrainedMaterial::BOLTON});
    Layers(0, {{0.0f, 2, 1}});
    CLoadResult level = Level(10.0f, 20.0f);
    level.NqSets = Values({20.0, 18.0});
    // The outermost list is by set, the next by iteration, and the pair is phi and Nq: one set
    // with one step, 34 and 21.
    level.BoltonIterationSets = {{{34.0, 21.0}}}; // no history for the second set
    Rows({level});
    const std::vector<CQvtBlock> blocks = Write();
    const std::vector<CQvtTable> tables = Tables(blocks);
    ASSERT_EQ(tables.size(), 4u); // per set: the Nq table and one Bolton table
    EXPECT_EQ(Texts(tables[1].m_Rows.at(1)), (std::vector<std::string>{"1", "34", "21"}));
    // A set without a history gives one row of dashes. That differs from an empty history of the
    // level itself, which gives the heading row alone.
    EXPECT_EQ(Texts(tables[3].m_Rows.at(1)), (std::vector<std::string>{"-", "-", "-"}));
}

// The table and the Bolton heading must measure from the same pile head. With the head at the
// surface, depth and length would be equal and a mix-up would go unseen.
TEST_F(ResultsViewNqTest, PileLengthFromTheHeadOfTheCapacityTables)
{
    // Depth datum, first layer from depth 2, pile top 1 below it: the head lies at depth 3, so a
    // level at depth 11 is 8 m down the pile.
    Materials({PileDrainedMaterial::BOLTON});
    Layers(0, {{2.0f, 2, 1}});
    Model().m_PileGeometry.SetPileTopPosition(1.0f);
    CLoadResult level = Level(11.0f, 20.0f);
    level.BoltonIterations = {{30.0, 20.0}};
    Rows({level});
    const std::vector<CQvtBlock> blocks = Write();
    // 11 - (2 + 1) = 8. Ignoring the pile top position would give 9, and printing the plain depth
    // 11.
    EXPECT_EQ(Texts(Tables(blocks).at(0).m_Rows.at(2)).at(1), "8");
    // With one Bolton level its heading is the last one, and it must show the same 8 m as the
    // table.
    EXPECT_EQ(Headings(blocks).back(), "Davo Length : 8.000000 m");
}

} // namespace
