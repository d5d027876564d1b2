// Compression and tension tables of a closed section on the full model: columns by switch, capacity cells by method, factored loads, notes.
#include "tests/app/report/core/SolidReportFixture.h"

#include "app/report/core/ResultsViewCapacityHelpers.h"

#include "engine/design/EC7_UK.h"

#include "tests/common/FullModel.h"

#include <algorithm>
#include <functional>

namespace {

using Tarko::CQvtBlankLine;
using Tarko::CQvtBlock;
using Tarko::CQvtParagraph;
using Tarko::CQvtRow;
using Tarko::CQvtTable;

const std::string kSolidModelPileNote =
    "** Design values in model pile procedure are not specific to a soil profile. They are represntative of all soil "
    "profiles, and are printed separately.";
const std::string kPileWeightNote = "Note - The weight of the pile has not been included in the factored load.";

// The full model: EC7 UK code based, datum DEPTH, two stepped solid cross-sections, two soil
// profiles, three levels per section (8, 9, 11) whose lists hold two compression and one tension
// design resistance (400 and 380 kN; 250 kN), design capacity 500 kN, allowable 280 kN, criteria 2
// (compression) and 1 (tension).
class ResultsViewSolidResultsTest : public PileTest::CSolidReportFixture
{
protected:
    ResultsViewSolidResultsTest()
    {
        PileTest::FillFullModel(Model());
        m_View.BuildReport();
    }

    CEC7_UK& UK() { return dynamic_cast<CEC7_UK&>(*Options().m_pDesignCode); }

    void Code(AnalysisOptions::DESIGN_CODE code)
    {
        Options().SetDesignOp(AnalysisOptions::CODE_BASED);
        Options().SetDesCode(code);
    }

    std::vector<CQvtTable> Compression()
    {
        m_View.m_Markup.clear();
        m_View.WriteCompressionResultsSolid(0, 0);
        return Tables();
    }
    std::vector<CQvtTable> Tension()
    {
        m_View.m_Markup.clear();
        m_View.WriteTensionResultsSolid(0, 0);
        return Tables();
    }

    std::vector<CQvtTable> Tables() const
    {
        std::vector<CQvtTable> tables;
        for (const CQvtBlock& block : Blocks()) {
            if (const auto* table = std::get_if<CQvtTable>(&block))
                tables.push_back(*table);
        }
        return tables;
    }

    // The blocks that follow the n-th table.
    std::vector<CQvtBlock> After(std::size_t n) const
    {
        const std::vector<CQvtBlock> blocks = Blocks();
        std::size_t seen = 0;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (std::holds_alternative<CQvtTable>(blocks[i]) && seen++ == n)
                return {blocks.begin() + static_cast<std::ptrdiff_t>(i) + 1, blocks.end()};
        }
        return {};
    }

    bool HasParagraph(const std::string& text) const
    {
        const std::vector<CQvtBlock> blocks = Blocks();
        return std::find(blocks.begin(), blocks.end(), CQvtBlock{CQvtParagraph{text, 0}}) != blocks.end();
    }

    // The factored load of a row of profile 1 as the capacity rules print it.
    std::string Load(const CLoadResult& row, int criterion, bool compression)
    {
        const float length = Davo::CapacityReport::PileLengthOfRow(Model(), 0, 0, row.GetDepth());
        return Davo::CapacityReport::FactoredLoadText(m_View, Model(), 0, 0, length, criterion, compression, row);
    }

    const CLoadResult& Level(std::size_t i) const
    {
        return m_Document.m_PileData.m_StageResults[0]
            .m_SoilProfileResults[0]
            .m_SectionResults[0]
            .GetLoadResultArray()[i];
    }

    static std::vector<CQvtRow> DataRows(const CQvtTable& table)
    {
        std::vector<CQvtRow> rows;
        std::copy_if(table.m_Rows.begin(), table.m_Rows.end(), std::back_inserter(rows),
                     [](const CQvtRow& row) { return !row.IsHeader(); });
        return rows;
    }
};

TEST_F(ResultsViewSolidResultsTest, TwoCombinationTableUnderBS8004)
{
    UK().SetBS8004SLS_Active(true);
    UK().SetCompressiveCapacityLimitedByPileMaterialStrength(false);
    std::vector<CQvtTable> tables = Compression();
    // Per profile: ultimate, combinations, factored resistances.
    ASSERT_EQ(tables.size(), 6u);
    EXPECT_EQ(m_View.m_nCols, 6); // the last table's, the factored resistances
    const CQvtTable& ultimate = tables[0];
    EXPECT_EQ(ultimate.m_iColumns, 0);
    EXPECT_TRUE(ultimate.m_Widths.empty());
    EXPECT_EQ(
        Texts(ultimate.m_Rows[0]),
        (std::vector<std::string>{"Depth", "Davo length", "Ultimate base capacity", "Cumulative external Friction",
                                  "Average external Friction", "Negative skin friction", "Net ultimate resistance"}));
    EXPECT_EQ(Texts(ultimate.m_Rows[1]), (std::vector<std::string>{"", "", "(Q<sub>b</sub>)", "(Q<sub>s</sub>)",
                                                                   "(q<sub>s</sub>)", "(Q<sub>nsf</sub>)", ""}));
    EXPECT_EQ(Texts(ultimate.m_Rows[2]),
              (std::vector<std::string>{"[m]", "[m]", "[kN]", "[kN]", "[kN/m]", "[kN]", "[kN]"}));
    // Level 8, head 0.5 below the ground: pile 7.5 long; 400 kN of friction over it is 53.333 kN/m.
    EXPECT_EQ(Texts(ultimate.m_Rows[3]),
              (std::vector<std::string>{"8", "7.5", "300.01", "400", "53.333", "20", "700"}));

    // 2 + 3 + 1 + 3 columns, every row covering all of them.
    const CQvtTable& combinations = tables[1];
    EXPECT_EQ(combinations.m_iColumns, 0);
    ASSERT_EQ(combinations.m_Rows.size(), 6u);
    for (const CQvtRow& row : combinations.m_Rows)
        EXPECT_EQ(row.Span(), 9);
    EXPECT_EQ(Texts(combinations.m_Rows[0]),
              (std::vector<std::string>{"Depth", "Davo length", "Design resistance",
                                        "Combination with least resistance #", "Factored load*"}));
    EXPECT_EQ(combinations.m_Rows[0].m_Cells[2].m_iColumnSpan, 3);
    EXPECT_EQ(Texts(combinations.m_Rows[1]), (std::vector<std::string>{"", "", "DA1-C1", "DA1-C2", "BS8004-SLS", "",
                                                                       "DA1-C1", "DA1-C2", "BS8004-SLS"}));
    EXPECT_EQ(Texts(combinations.m_Rows[2]),
              (std::vector<std::string>{"[m]", "[m]", "[kN]", "[kN]", "[kN]", "", "[kN]", "[kN]", "[kN]"}));
    // The level holds two entries where the switches ask for three: the third prints "-".
    const std::vector<std::string> first = Texts(combinations.m_Rows[3]);
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 6),
              (std::vector<std::string>{"8", "7.5", "400", "380", "-", "2"}));
    EXPECT_EQ(first[6], Load(Level(0), 1, true));
    EXPECT_EQ(first[8], Load(Level(0), 3, true));
    EXPECT_NE(first[6].find("(C)"), std::string::npos);

    // The limiting pile stress adds its column: the last entry of the level as a data cell.
    UK().SetCompressiveCapacityLimitedByPileMaterialStrength(true);
    tables = Compression();
    for (const CQvtRow& row : tables.at(1).m_Rows)
        EXPECT_EQ(row.Span(), 10);
    EXPECT_EQ(tables[1].m_Rows[0].m_Cells[3].m_Text, "Capacity from limiting pile stress");
    EXPECT_EQ(tables[1].m_Rows[3].m_Cells[5], (Tarko::CQvtCell{"380", 0x200000, 1, false, true}));

    // Without BS8004 SLS: two combinations, 2 + 2 + 1 + 2 columns and the limiting stress.
    UK().SetBS8004SLS_Active(false);
    tables = Compression();
    for (const CQvtRow& row : tables.at(1).m_Rows)
        EXPECT_EQ(row.Span(), 8);
    EXPECT_EQ(m_View.m_ColWidths.at(0), 8);
}

TEST_F(ResultsViewSolidResultsTest, GeneralCompressionTableByMethod)
{
    // Working load without the material limit: no factored-load column.
    Options().SetDesignOp(AnalysisOptions::WORKING_LOAD);
    Options().SetCompressiveCapacityLimitedByPileMaterialStrength(false);
    std::vector<CQvtTable> tables = Compression();
    ASSERT_EQ(tables.size(), 4u); // per profile: general, factored resistances
    EXPECT_EQ(
        Texts(tables[0].m_Rows[0]),
        (std::vector<std::string>{"Depth", "Davo length", "Ultimate base capacity", "Cumulative external Friction",
                                  "Average external Friction", "Negative skin friction", "Ultimate capacity",
                                  "Allowable capacity", "Limiting criterion #"}));
    EXPECT_EQ(Texts(tables[0].m_Rows[2]),
              (std::vector<std::string>{"[m]", "[m]", "[kN]", "[kN]", "[kN/m]", "[kN]", "[kN]", "[kN]", ""}));
    EXPECT_EQ(Texts(tables[0].m_Rows[3]),
              (std::vector<std::string>{"8", "7.5", "300.01", "400", "53.333", "20", "700", "280", "2"}));
    EXPECT_EQ(m_View.m_nCols, 7); // the working-load factored table follows

    // Design resistance, stepped pile: "Allowable capacity" holding the design capacity; the limit
    // adds the last design-resistance entry.
    Options().SetDesignOp(AnalysisOptions::DESIGN_RESISTANCE);
    Options().SetCompressiveCapacityLimitedByPileMaterialStrength(true);
    tables = Compression();
    EXPECT_EQ(
        Texts(tables.at(0).m_Rows[0]),
        (std::vector<std::string>{"Depth", "Davo length", "Ultimate base capacity", "Cumulative external Friction",
                                  "Average external Friction", "Negative skin friction", "Net ultimate resistance",
                                  "Capacity from limiting pile stress", "Allowable capacity", "Limiting criterion #"}));
    EXPECT_EQ(Texts(tables[0].m_Rows[3]),
              (std::vector<std::string>{"8", "7.5", "300.01", "400", "53.333", "20", "700", "380", "500", "2"}));

    // A uniform pile: "Design resistance".
    for (CPileCrossSectionDim& section : Model().m_PileGeometry.GetPileDimArray())
        section.SetUniformSection(true);
    EXPECT_EQ(Compression().at(0).m_Rows[0].m_Cells[8].m_Text, "Design resistance");
}

TEST_F(ResultsViewSolidResultsTest, ModelPileProcedureUnderDA2)
{
    Code(AnalysisOptions::EC7);
    Eurocode().SetDesignApproach(CEC7::DA2);
    Eurocode().SetModelPileProcedure(true);
    const std::vector<CQvtTable> tables = Compression();
    ASSERT_EQ(tables.size(), 4u);
    EXPECT_EQ(tables[0].m_Rows[0].m_Cells.back().m_Text, "Factored load*");
    const std::vector<CQvtRow> rows = DataRows(tables[0]);
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::string> cells = Texts(rows[i]);
        ASSERT_EQ(cells.size(), 10u);
        EXPECT_EQ(cells[7], "**");
        EXPECT_EQ(cells[8], "**");
        EXPECT_EQ(cells[9], Load(Level(i), Level(i).GetCriterion(), true));
    }
    const std::vector<CQvtBlock> after = After(0);
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(after[0], CQvtBlock{CQvtBlankLine{}});
    EXPECT_EQ(after[1], (CQvtBlock{CQvtParagraph{kSolidModelPileNote, 0}}));

    // The tension table of the same model marks its cells as well.
    const std::vector<CQvtTable> tension = Tension();
    const std::vector<std::string> cells = Texts(tension.at(0).m_Rows.at(3));
    ASSERT_EQ(cells.size(), 8u);
    EXPECT_EQ(cells[5], "**");
    EXPECT_EQ(cells[6], "**");
    EXPECT_EQ(cells[7], Load(Level(0), Level(0).GetCriterionTension(), false));
    EXPECT_TRUE(HasParagraph(kSolidModelPileNote));
}

TEST_F(ResultsViewSolidResultsTest, FactoredLoadsShowTheirDirection)
{
    // EC7 DA1: one factored-load cell per combination in both directions.
    Code(AnalysisOptions::EC7);
    struct Row
    {
        const char* m_Note;
        double m_dLoad; // N at the head; compression positive
        bool m_bCompressionShown, m_bTensionShown;
    };
    const Row rows[] = {{"compression", 1.2e6, true, false}, {"tension", -5.0e5, false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        for (CPileSoilInterfaceData& load : Model().m_Stages[0].m_AppliedLoads)
            load.SetAppliedLoad(0.0);
        Model().m_Stages[0].m_AppliedLoads[0].SetAppliedLoad(row.m_dLoad);
        const std::vector<std::string> compression = Texts(Compression().at(1).m_Rows.at(3));
        const std::vector<std::string> tension = Texts(Tension().at(0).m_Rows.at(3));
        for (const std::size_t cell : {5u, 6u})
            EXPECT_EQ(compression[cell] == "N.A.", !row.m_bCompressionShown);
        for (const std::size_t cell : {8u, 9u})
            EXPECT_EQ(tension[cell] == "N.A.", !row.m_bTensionShown);
        if (row.m_bTensionShown) {
            EXPECT_EQ(tension[8].substr(tension[8].size() - 3), "(T)");
        }
    }
}

TEST_F(ResultsViewSolidResultsTest, BS8004TablesReplaceTheGeneralTensionTable)
{
    UK().SetBS8004SLS_Active(true);
    const std::vector<CQvtTable> tables = Tension();
    ASSERT_EQ(tables.size(), 4u); // per profile: ultimate, combinations
    EXPECT_EQ(Texts(tables[0].m_Rows[0]),
              (std::vector<std::string>{"Depth", "Davo length", "Cumulative external Friction",
                                        "Average external Friction", "Net ultimate resistance"}));
    EXPECT_EQ(Texts(tables[0].m_Rows[2]), (std::vector<std::string>{"[m]", "[m]", "[kN]", "[kN/m]", "[kN]"}));
    // 350 kN of tension friction over 7.5 m.
    EXPECT_EQ(Texts(tables[0].m_Rows[3]), (std::vector<std::string>{"8", "7.5", "350", "46.667", "400"}));

    const CQvtTable& combinations = tables[1];
    EXPECT_EQ(combinations.m_iColumns, 0);
    for (const CQvtRow& row : combinations.m_Rows)
        EXPECT_EQ(row.Span(), 9);
    const std::vector<std::string> cells = Texts(combinations.m_Rows[3]);
    EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.begin() + 6),
              (std::vector<std::string>{"8", "7.5", "250", "-", "-", "1"}));
    EXPECT_EQ(cells[6], Load(Level(0), 1, false));
    EXPECT_EQ(cells[7], Load(Level(0), 2, false));
    // The serviceability combination's load is a tension cell, as in the hollow pile's table: the
    // head load is compressive, so there is no tension load to show.
    EXPECT_EQ(cells[8], Load(Level(0), 3, false));
    EXPECT_EQ(cells[8], "N.A.");

    // The pile-weight note and the tension legend follow; no model-pile or IS 2911 note.
    const std::vector<CQvtBlock> after = After(1);
    ASSERT_GE(after.size(), 4u);
    EXPECT_EQ(after[0], CQvtBlock{CQvtBlankLine{}});
    EXPECT_EQ(after[1], (CQvtBlock{CQvtParagraph{kPileWeightNote, 0}}));
    EXPECT_EQ(after[3], (CQvtBlock{CQvtParagraph{"# Limiting criteria :", 0}}));
    EXPECT_FALSE(HasParagraph(kSolidModelPileNote));
}

TEST_F(ResultsViewSolidResultsTest, GeneralTensionTableHasTheColumnsItsRowsFill)
{
    struct Row
    {
        const char* m_Note;
        std::function<void()> m_Setup;
        std::vector<std::string> m_Header;
        std::vector<std::string> m_FirstCells; // up to the criterion
        std::size_t m_Cells;
    };
    const Row rows[] = {
        {"EC7 DA1: two resistances, two factored loads; the second entry is missing",
         [this] { Code(AnalysisOptions::EC7); },
         {"Depth", "Davo length", "Cumulative external Friction", "Average external Friction",
          "Net ultimate resistance", "Allowable capacity", "Combination with least resistance #", "Factored load*"},
         {"8", "7.5", "350", "46.667", "400", "250", "-", "1"},
         10},
        {"EC7 UK without BS8004 SLS",
         [] {},
         {"Depth", "Davo length", "Cumulative external Friction", "Average external Friction",
          "Net ultimate resistance", "Allowable capacity", "Combination with least resistance #", "Factored load*"},
         {"8", "7.5", "350", "46.667", "400", "250", "-", "1"},
         10},
        {"working load",
         [this] { Options().SetDesignOp(AnalysisOptions::WORKING_LOAD); },
         {"Depth", "Davo length", "Cumulative external Friction", "Average external Friction", "Ultimate capacity",
          "Allowable capacity", "Limiting criterion #"},
         {"8", "7.5", "350", "46.667", "400", "180", "1"},
         7},
        {"design resistance, uniform pile: the design capacity",
         [this] {
             Options().SetDesignOp(AnalysisOptions::DESIGN_RESISTANCE);
             for (CPileCrossSectionDim& section : Model().m_PileGeometry.GetPileDimArray())
                 section.SetUniformSection(true);
         },
         {"Depth", "Davo length", "Cumulative external Friction", "Average external Friction",
          "Net ultimate resistance", "Design resistance", "Limiting criterion #"},
         {"8", "7.5", "350", "46.667", "400", "300", "1"},
         7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        row.m_Setup();
        const std::vector<CQvtTable> tables = Tension();
        ASSERT_EQ(tables.size(), 2u);
        const CQvtTable& table = tables[0];
        // Started with the columns its rows fill: no row ends in an empty column.
        EXPECT_EQ(table.m_iColumns, static_cast<int>(row.m_Cells));
        // The widths as set for the section, as many as it has columns.
        const std::vector<int> set{8, 10, 10, 10, 6, 6, 10, 6, 6};
        ASSERT_EQ(table.m_Widths.size(), row.m_Cells);
        const std::size_t given = std::min(set.size(), row.m_Cells);
        EXPECT_EQ(std::vector<int>(table.m_Widths.begin(), table.m_Widths.begin() + static_cast<std::ptrdiff_t>(given)),
                  std::vector<int>(set.begin(), set.begin() + static_cast<std::ptrdiff_t>(given)));
        EXPECT_EQ(Texts(table.m_Rows[0]), row.m_Header);
        const std::vector<std::string> cells = Texts(table.m_Rows.at(3));
        ASSERT_EQ(cells.size(), row.m_Cells);
        for (const CQvtRow& each : table.m_Rows)
            EXPECT_EQ(each.Span(), table.ColumnCount());
        EXPECT_EQ(std::vector<std::string>(cells.begin(),
                                           cells.begin() + static_cast<std::ptrdiff_t>(row.m_FirstCells.size())),
                  row.m_FirstCells);
        EXPECT_TRUE(HasParagraph(kPileWeightNote));
    }
}

TEST_F(ResultsViewSolidResultsTest, HeadingsAndProfilesWithoutResults)
{
    // A stage added after the run: its soil profiles get their headings and header rows only.
    Model().m_StageResults.clear();
    m_View.m_Markup.clear();
    m_View.WriteCompressionResultsSolid(0, 0);
    const std::vector<CQvtBlock> blocks = Blocks();
    ASSERT_GE(blocks.size(), 3u);
    EXPECT_EQ(blocks[0], (CQvtBlock{Tarko::CQvtHeading{"Results - Compression", 1, 3}}));
    EXPECT_EQ(blocks[1], CQvtBlock{CQvtBlankLine{}});
    EXPECT_EQ(blocks[2], (CQvtBlock{Tarko::CQvtHeading{"Soil Profile 1: Borehole A", 1, 4}}));
    for (const CQvtTable& table : Tables())
        EXPECT_TRUE(DataRows(table).empty());
    EXPECT_EQ(Tension().size(), 2u);

    // A stage the model does not hold writes nothing.
    m_View.m_Markup.clear();
    m_View.WriteCompressionResultsSolid(5, 0);
    m_View.WriteTensionResultsSolid(-1, 0);
    EXPECT_EQ(m_View.m_Markup, "");
}

} // namespace
