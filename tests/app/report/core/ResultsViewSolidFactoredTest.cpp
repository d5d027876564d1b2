// Factored resistances by level of a solid pile: the two-combination table, the DA2/DA3, design-resistance and working-load blocks.
#include "tests/app/report/core/SolidReportFixture.h"

#include <algorithm>

namespace {

using Tarko::CQvtCall;
using Tarko::CQvtCell;
using Tarko::CQvtRow;
using Tarko::CQvtTable;

// Row takes its forces in N while the tables print kN, so a shaft value of 1000 * kN under a
// factor of 1.0 has to read "1000".
constexpr float kN = 1000.0f;

// Each test sets options and level results first, then calls a writer and checks the markup parsed
// back into tables, blocks or calls. Options stay as set until changed, so a later check in the
// same test inherits what earlier lines chose. Row takes depth, shaft resistance and base
// resistance in that order.
class ResultsViewSolidFactoredTest : public PileTest::CSolidReportFixture
{
protected:
    void CodeBased(AnalysisOptions::DESIGN_CODE code)
    {
        Options().SetDesignOp(AnalysisOptions::CODE_BASED);
        Options().SetDesCode(code);
    }

    CQvtTable WriteDA1()
    {
        // Cleared first so that what is parsed afterwards comes from this call alone.
        m_View.m_Markup.clear();
        m_View.WriteFactoredResistancesDA1(0, 0, -1, 0);
        return OnlyTable();
    }
    // Goes through the writer that picks its table by design method and code, whereas WriteDA1
    // calls the two-combination writer directly. The direct route is needed under EC7_UK, where
    // this writer produces nothing.
    CQvtTable WriteSolid()
    {
        m_View.m_Markup.clear();
        m_View.WriteFactoredResistancesSolid(0, 0, -1, 0);
        return OnlyTable();
    }

    // The data rows of a table: those after its header rows.
    static std::vector<CQvtRow> DataRows(const CQvtTable& table)
    {
        std::vector<CQvtRow> rows;
        // Rows are selected by their own header flag, not by position, so the filter works for
        // tables with two header rows as well as three.
        std::copy_if(table.m_Rows.begin(), table.m_Rows.end(), std::back_inserter(rows),
                     [](const CQvtRow& row) { return !row.IsHeader(); });
        return rows;
    }
};

TEST_F(ResultsViewSolidFactoredTest, DA1TableDividesByEachCombinationsFactors)
{
    // EC7 DA1, bored pile, model factor 1.0: shaft factors 1.0 (R1) and 1.3 (R4), base factors 1.25
    // and 1.6. 1000/1.0, 1000/1.3 = 769.23, 500/1.25 = 400, 500/1.6 = 312.5.
    CodeBased(AnalysisOptions::EC7);
    Eurocode().SetDesignApproach(CEC7::DA1);
    Eurocode().SetPileType(CEC7::BORED);
    Eurocode().SetModelFactor(1.0);
    Rows({Row(10.0f, 1000 * kN, 500 * kN), Row(12.0f, 1300 * kN, 800 * kN)});

    const CQvtTable table = WriteDA1();
    EXPECT_EQ(table.m_iColumns, 6);
    EXPECT_EQ(table.m_Widths, (std::vector<int>{8, 8, 12, 12, 12, 12}));
    ASSERT_EQ(table.m_Rows.size(), 5u);
    // The spans add up to the six columns: 1 + 1 + 2 + 2. The two wide headings each sit above a
    // DA1-C1 and DA1-C2 pair in the next row.
    EXPECT_EQ(table.m_Rows[0].m_Cells, (std::vector<CQvtCell>{{"Level", 0x200001, 1, true, true},
                                                              {"Davo length", 0x200001, 1, true, true},
                                                              {"Factored Shaft Resistance", 0x200001, 2, true, true},
                                                              {"Factored Base Resistance", 0x200001, 2, true, true}}));
    // The cells under Level and Davo length hold a single space here, while the design-resistance
    // and working-load tables leave theirs empty. The comparison is exact, so the two are not
    // interchangeable.
    EXPECT_EQ(Texts(table.m_Rows[1]), (std::vector<std::string>{" ", " ", "DA1-C1", "DA1-C2", "DA1-C1", "DA1-C2"}));
    EXPECT_EQ(Texts(table.m_Rows[2]), (std::vector<std::string>{"[m]", "[m]", "[kN]", "[kN]", "[kN]", "[kN]"}));
    // The pile head at the ground (0): the pile length is the depth.
    EXPECT_EQ(Texts(table.m_Rows[3]), (std::vector<std::string>{"10", "10", "1000", "769.23", "400", "312.5"}));
    // Second level: 1300/1.0 = 1300 and 1300/1.3 = 1000 for the shaft, 800/1.25 = 640 and 800/1.6
    // = 500 for the base.
    EXPECT_EQ(Texts(table.m_Rows[4]), (std::vector<std::string>{"12", "12", "1300", "1000", "640", "500"}));
    // A data cell carries 0x200000 where the header cells above carry 0x200001, and its fourth
    // value is false.
    EXPECT_EQ(table.m_Rows[3].m_Cells[2], (CQvtCell{"1000", 0x200000, 1, false, true}));

    // The model factor divides as well: 1.25 turns 1000/1.0 into 800.
    Eurocode().SetModelFactor(1.25);
    // The other cells follow the same way: 1000/(1.3*1.25) = 615.38, 500/(1.25*1.25) = 320 and
    // 500/(1.6*1.25) = 250. Index 3 is the first data row, after three header rows.
    EXPECT_EQ(Texts(WriteDA1().m_Rows[3]), (std::vector<std::string>{"10", "10", "800", "615.38", "320", "250"}));

    // A blank line between the first two header rows, two after the table.
    const std::vector<CQvtCall> calls = Calls();
    const auto firstRowEnd =
        std::find_if(calls.begin(), calls.end(), [](const CQvtCall& c) { return c.m_Kind == CQvtCall::END_TABLE_ROW; });
    // Stops the test here if no row end was found, because the next checks step forward from this
    // iterator.
    ASSERT_NE(firstRowEnd, calls.end());
    EXPECT_EQ((firstRowEnd + 1)->m_Kind, CQvtCall::BLANK_LINE);
    EXPECT_EQ((firstRowEnd + 2)->m_Kind, CQvtCall::START_TABLE_ROW);
    // The size is unsigned, so with fewer than three calls the subtraction below would wrap round
    // to a huge index.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[calls.size() - 3].m_Kind, CQvtCall::END_TABLE);
    EXPECT_EQ(calls[calls.size() - 2].m_Kind, CQvtCall::BLANK_LINE);
    EXPECT_EQ(calls[calls.size() - 1].m_Kind, CQvtCall::BLANK_LINE);
}

TEST_F(ResultsViewSolidFactoredTest, SingleCriterionOfDA2AndDA3)
{
    // Bored pile: R2 divides shaft and base by 1.1 (DA2), R3 by 1.0 (DA3); model factor 1.25.
    CodeBased(AnalysisOptions::EC7);
    Eurocode().SetPileType(CEC7::BORED);
    Eurocode().SetModelFactor(1.25);
    // With the model factor, DA2 gives 1375/(1.1*1.25) = 1000 and 550/(1.1*1.25) = 400; DA3 gives
    // 1375/1.25 = 1100 and 550/1.25 = 440.
    Rows({Row(10.0f, 1375 * kN, 550 * kN)});
    // From here on this local type hides the fixture's Row helper, so the level results must be
    // set before it is declared. The same order is kept in the other tests that declare a Row.
    struct Row
    {
        CEC7::DESIGN_APPROACH_TYPE m_Approach;
        const char* m_Heading;
        const char* m_Shaft;
        const char* m_Base;
    };
    for (const Row& row : {Row{CEC7::DA2, "DA2:", "1000", "400"}, Row{CEC7::DA3, "DA3:", "1100", "440"}}) {
        SCOPED_TRACE(row.m_Heading);
        Eurocode().SetDesignApproach(row.m_Approach);
        const CQvtTable table = WriteSolid();
        EXPECT_EQ(table.m_iColumns, 4);
        EXPECT_EQ(table.m_Widths, (std::vector<int>{8, 8, 10, 10}));
        // This table has only two header rows, with no line of combination names, so its single
        // level is at index 2 and not 3.
        ASSERT_EQ(table.m_Rows.size(), 3u);
        EXPECT_EQ(Texts(table.m_Rows[0]), (std::vector<std::string>{"Level", "Davo length", "Factored Shaft Resistance",
                                                                    "Factored Base Resistance"}));
        EXPECT_EQ(Texts(table.m_Rows[1]), (std::vector<std::string>{"[m]", "[m]", "[kN]", "[kN]"}));
        EXPECT_EQ(Texts(table.m_Rows[2]), (std::vector<std::string>{"10", "10", row.m_Shaft, row.m_Base}));
        // The expected sequence is blank line, heading, blank line, then the table, and a blank
        // line at the end.
        const std::vector<CQvtCall> calls = Calls();
        ASSERT_GE(calls.size(), 4u);
        EXPECT_EQ(calls[0].m_Kind, CQvtCall::BLANK_LINE);
        CQvtCall heading;
        heading.m_Kind = CQvtCall::HEADER;
        heading.m_Text = row.m_Heading;
        heading.m_iStyle = 1;
        heading.m_iLevel = 4;
        EXPECT_EQ(calls[1], heading);
        EXPECT_EQ(calls[2].m_Kind, CQvtCall::BLANK_LINE);
        EXPECT_EQ(calls.back().m_Kind, CQvtCall::BLANK_LINE);
    }
}

TEST_F(ResultsViewSolidFactoredTest, NothingUnderIS2911OrTheUKAnnex)
{
    // A level with resistances is present, so empty output can only come from the chosen code and
    // not from a lack of results.
    Rows({Row(10.0f, 1000 * kN, 500 * kN)});
    for (const AnalysisOptions::DESIGN_CODE code : {AnalysisOptions::IS2911, AnalysisOptions::EC7_UK}) {
        SCOPED_TRACE(code);
        CodeBased(code);
        // Called directly because there should be no table to parse. The markup is not cleared
        // between the codes, so output from the first would fail the second check too.
        m_View.WriteFactoredResistancesSolid(0, 0, -1, 0);
        EXPECT_EQ(m_View.m_Markup, "");
    }
}

TEST_F(ResultsViewSolidFactoredTest, DesignResistanceByPartialAndGlobalFactors)
{
    // Model factor 1.4; partial: 448/(1.6*1.4) = 200, 910/(1.3*1.4) = 500; global 2.0: 448/2.8 = 160,
    // 910/2.8 = 325.
    Options().SetDesignOp(AnalysisOptions::DESIGN_RESISTANCE);
    // With this switch off the writer gives a one-line message in place of the table, as the end
    // of the test checks.
    Options().SetDRCalcComp(true);
    Options().SetModelComp(1.4);
    Options().SetShaftResfact(1.3f);
    Options().SetBaseResfact(1.6f);
    Options().SetTotalFactor_DR(2.0);
    Rows({Row(10.0f, 910 * kN, 448 * kN), Row(11.0f, 910 * kN, 448 * kN)});
    struct Row
    {
        const char* m_Note;
        bool m_bPartial, m_bGlobal;
        std::vector<std::string> m_Cells;
    };
    // End bearing comes before skin friction here, the reverse of both the DA1 table and the
    // arguments of Row: 200 is from the base value 448 and 500 from the shaft value 910. A method
    // switched off keeps its two columns and prints "-".
    const Row rows[] = {
        {"both", true, true, {"10", "10", "200", "500", "160", "325"}},
        {"partial factors only", true, false, {"10", "10", "200", "500", "-", "-"}},
        {"global factors only", false, true, {"10", "10", "-", "-", "160", "325"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        Options().SetDRPartialFactors(row.m_bPartial);
        Options().SetDRGlobalFactors(row.m_bGlobal);
        const CQvtTable table = WriteSolid();
        EXPECT_EQ(table.m_iColumns, 6);
        EXPECT_EQ(table.m_Widths, (std::vector<int>{8, 8, 12, 12, 12, 12}));
        ASSERT_EQ(table.m_Rows.size(), 5u);
        EXPECT_EQ(table.m_Rows[0].m_Cells, (std::vector<CQvtCell>{{"Level", 0x200001, 1, true, true},
                                                                  {"Davo length", 0x200001, 1, true, true},
                                                                  {"Partial Factor", 0x400001, 2, true, true},
                                                                  {"Global Factor", 0x400001, 2, true, true}}));
        EXPECT_EQ(Texts(table.m_Rows[1]),
                  (std::vector<std::string>{"", "", "Factored End Bearing", "Factored Skin Friction",
                                            "Factored End Bearing", "Factored Skin Friction"}));
        EXPECT_EQ(Texts(table.m_Rows[2]), (std::vector<std::string>{"[m]", "[m]", "[kN]", "[kN]", "[kN]", "[kN]"}));
        EXPECT_EQ(Texts(table.m_Rows[3]), row.m_Cells);
        EXPECT_EQ(DataRows(table).size(), 2u);
    }

    // Compression not calculated: one line instead of the table.
    Options().SetDRCalcComp(false);
    // WriteSolid expects a table, so this case clears and writes by hand and then compares the
    // blocks.
    m_View.m_Markup.clear();
    m_View.WriteFactoredResistancesSolid(0, 0, -1, 0);
    EXPECT_EQ(Blocks(),
              (std::vector<Tarko::CQvtBlock>{Tarko::CQvtParagraph{"Compressive capacity is not calculated", 0},
                                             Tarko::CQvtBlankLine{}}));
}

TEST_F(ResultsViewSolidFactoredTest, WorkingLoadByFactorsOfSafetyAlone)
{
    // Global 2.5: 600/2.5 = 240, 900/2.5 = 360; partial base 3.0 and shaft 1.5: 200, 600; shaft only
    // 1.25: 720. The model factor of the design-resistance method does not apply.
    Options().SetDesignOp(AnalysisOptions::WORKING_LOAD);
    Options().SetWLCalcComp(true);
    // Set to something other than 1.0 on purpose: if it were applied, the global end bearing would
    // read 600/(2.5*1.4) = 171.43 instead of 240.
    Options().SetModelComp(1.4);
    Options().SetGlobalFos_WL(2.5f);
    Options().SetPartialSF_WL(1.5f);
    Options().SetPartialBase_WL(3.0f);
    Options().SetFactorShaftOnly_WL(1.25f);
    Rows({Row(10.0f, 900 * kN, 600 * kN)});
    struct Row
    {
        const char* m_Note;
        bool m_bGlobal, m_bPartial, m_bShaft;
        std::vector<std::string> m_Cells;
    };
    // Cells run global base and shaft, partial base and shaft, then shaft only. The global pair
    // comes first here, while the design-resistance table puts the partial pair first.
    const Row rows[] = {
        {"all three", true, true, true, {"10", "10", "240", "360", "200", "600", "720"}},
        {"none: seven cells, five of them -", false, false, false, {"10", "10", "-", "-", "-", "-", "-"}},
        {"partial only", false, true, false, {"10", "10", "-", "-", "200", "600", "-"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        // These setters take switches, and SetGlobalFOS_WL differs only in letter case from
        // SetGlobalFos_WL above, which takes the factor itself. Mixing them up would still
        // compile, since bool and float convert to each other.
        Options().SetGlobalFOS_WL(row.m_bGlobal);
        Options().SetPartialFOS_WL(row.m_bPartial);
        Options().SetShaftOnlyFOS_WL(row.m_bShaft);
        const CQvtTable table = WriteSolid();
        EXPECT_EQ(table.m_iColumns, 7);
        EXPECT_EQ(table.m_Widths, (std::vector<int>{8, 8, 12, 12, 12, 12, 12}));
        ASSERT_EQ(table.m_Rows.size(), 4u);
        EXPECT_EQ(table.m_Rows[0].m_Cells, (std::vector<CQvtCell>{{"Level", 0x200001, 1, true, true},
                                                                  {"Davo length", 0x200001, 1, true, true},
                                                                  {"Global Factor", 0x400001, 2, true, true},
                                                                  {"Partial Factor", 0x400001, 2, true, true},
                                                                  {"Shaft Factor", 0x200001, 1, true, true}}));
        EXPECT_EQ(
            Texts(table.m_Rows[1]),
            (std::vector<std::string>{"", "", "Factored End Bearing", "Factored Skin Friction", "Factored End Bearing",
                                      "Factored Skin Friction", "Factored Skin Friction"}));
        EXPECT_EQ(Texts(table.m_Rows[2]),
                  (std::vector<std::string>{"[m]", "[m]", "[kN]", "[kN]", "[kN]", "[kN]", "[kN]"}));
        EXPECT_EQ(Texts(table.m_Rows[3]), row.m_Cells);
    }

    Options().SetWLCalcComp(false);
    m_View.m_Markup.clear();
    m_View.WriteFactoredResistancesSolid(0, 0, -1, 0);
    // Only the number of blocks is checked here, not their text.
    EXPECT_EQ(Blocks().size(), 2u);
}

TEST_F(ResultsViewSolidFactoredTest, PileLengthFromTheHeadTheAnalysisUses)
{
    // Depth datum, first layer top T = 2.0, pile top P = 1.0 below it: the head lies at depth 3, so a
    // level at 11.0 has 8.0 of pile above it.
    SoilProfile(2.0f);
    Model().m_PileGeometry.SetPileTopPosition(1.0f);
    Options().SetDesignOp(AnalysisOptions::WORKING_LOAD);
    Rows({Row(11.0f)});
    // Row 3 is the first data row and cell 1 the pile length. Using at() makes a missing row or
    // cell throw instead of reading out of bounds.
    EXPECT_EQ(Texts(WriteSolid().m_Rows.at(3)).at(1), "8");
    CodeBased(AnalysisOptions::EC7_UK);
    EXPECT_EQ(Texts(WriteDA1().m_Rows.at(3)).at(1), "8");

    // Elevation datum, first layer top at +5, head 1.0 below it: a level of -6 has 10 of pile above it.
    Options().SetDatum(AnalysisOptions::ELEVATION);
    // The pile top of 1.0 set earlier still applies, so the head is at 5 - 1 = 4 and the length is
    // 4 - (-6) = 10.
    SoilProfile(5.0f);
    Rows({Row(-6.0f)});
    EXPECT_EQ(Texts(WriteDA1().m_Rows.at(3)).at(1), "10");
}

TEST_F(ResultsViewSolidFactoredTest, HeaderRowsOnlyWithoutLevelsAndStripesOnDataRows)
{
    Options().SetDesignOp(AnalysisOptions::DESIGN_RESISTANCE);
    Options().SetDRCalcComp(true);

    // No level results, no section result, no stage result: header rows only.
    for (const int sections : {-1, 0, 1}) {
        SCOPED_TRACE(sections);
        Model().m_StageResults.clear();
        if (sections >= 0)
            Rows({}, sections);
        const CQvtTable table = WriteSolid();
        EXPECT_EQ(table.m_Rows.size(), 3u);
        EXPECT_TRUE(DataRows(table).empty());
    }

    // Three levels with the stripe option on: the first and third striped; header rows never.
    Rows({Row(8.0f), Row(9.0f), Row(10.0f)});
    m_View.SetUseAltBackColour(true);
    for (const bool da1 : {false, true}) {
        SCOPED_TRACE(da1);
        if (da1)
            CodeBased(AnalysisOptions::EC7_UK);
        const CQvtTable table = da1 ? WriteDA1() : WriteSolid();
        std::vector<bool> striped;
        for (const CQvtRow& row : table.m_Rows)
            striped.push_back(row.m_bStriped);
        // Three header rows come first, so the striped entries at 3 and 5 are the first and third
        // levels. Both writers must give the same pattern.
        EXPECT_EQ(striped, (std::vector<bool>{false, false, false, true, false, true}));
    }
    // Switching the option off again shows that the stripe depends on it. The EC7_UK code chosen
    // in the last pass of the loop is still in force.
    m_View.SetUseAltBackColour(false);
    EXPECT_EQ(WriteDA1().m_Rows.at(3).m_bStriped, false);
}

} // namespace
