// The model-pile results block: when it is written, one table and legend per cross-section, its cells and factored-load directions.
#include "tests/app/report/core/SolidReportFixture.h"

#include <functional>

namespace {

using Tarko::CQvtBlock;
using Tarko::CQvtHeading;
using Tarko::CQvtTable;

// EC7 DA1 code based with the model-pile procedure; two cross-sections; soil profiles "Borehole 1"
// and "Borehole 2"; no applied loads, so a row's factored load is its negative skin friction.
class ResultsViewModelPileTest : public PileTest::CSolidReportFixture
{
protected:
    // Builds the state that the tests then vary: two sections, two profiles and one result list
    // per section. The code is selected before Eurocode() is used, so that the design approach and
    // the procedure flag are set on the code object in force.
    ResultsViewModelPileTest()
    {
        Options().SetDesignOp(AnalysisOptions::CODE_BASED);
        Options().SetDesCode(AnalysisOptions::EC7);
        Eurocode().SetDesignApproach(CEC7::DA1);
        Eurocode().SetModelPileProcedure(true);
        std::vector<CPileCrossSectionDim>& sections = Model().m_PileGeometry.GetPileDimArray();
        // Passing an element of the same vector is allowed: std::vector::push_back keeps the value
        // valid even if it has to reallocate.
        sections.push_back(sections.front());
        // A copy by value, so renaming it leaves the first profile as \"Borehole 1\".
        CSoilProfile second = Model().m_Stages[0].m_SoilProfiles[0];
        second.SetName("Borehole 2");
        Model().m_Stages[0].m_SoilProfiles.push_back(second);
        Model().m_StageResults.resize(1);
        // The outer list runs over cross-sections and the inner one over pile lengths. The profile
        // argument is a 0-based index: 1 must print \"Borehole 2\", 0 \"Borehole 1\", and -1,
        // which names no profile, a dash.
        Model().m_StageResults[0].m_ModelPileResults = {{Result(10.0, true, 1, -1500.0), Result(12.0, false, 0, 0.0)},
                                                        {Result(10.0, false, -1, 2500.0)}};
    }

    // Length, criterion, profile and skin friction vary from row to row; the resistances are
    // fixed. Forces are given in newtons and printed in kilonewtons, so 1.2e6 appears as 1200,
    // 4.5e5 as 450 and a skin friction of -1500 as -1.5.
    static CModelPileResult Result(double length, bool minimum, int profile, double nsf)
    {
        CModelPileResult result;
        result.SetLength(length);
        result.SetMinCriterion(minimum);
        result.SetMinCapSoilProfileIndex(profile);
        result.SetDesignResistance(1.2e6);
        result.SetDesignCriterion(2);
        result.SetDesignResistanceTens(4.5e5);
        result.SetDesignCriterionTens(1);
        result.SetNSF(nsf);
        return result;
    }

    std::string Write()
    {
        // Emptied first, so that the returned text and the tables parsed from the same buffer
        // belong to this call alone.
        m_View.m_Markup.clear();
        m_View.WriteModelPileResults(0);
        return m_View.m_Markup;
    }

    // The legend the code object writes for the model pile.
    std::string Legend()
    {
        std::string legend;
        // These are the arguments the view uses for a solid model pile: compression false and the
        // last flag true, although both load directions are covered.
        Options().m_pDesignCode->WriteCriteriaLegend(legend, true, false, true);
        return legend;
    }

    std::vector<CQvtTable> Tables() const
    {
        // Parses whatever markup the view holds at the moment, so Write has to run first. The
        // tables are copied out and stay usable after the next write.
        std::vector<CQvtTable> tables;
        for (const CQvtBlock& block : Blocks()) {
            if (const auto* table = std::get_if<CQvtTable>(&block))
                tables.push_back(*table);
        }
        return tables;
    }
};

// Checks the frame of the block as raw text first, then the cells as parsed tables. The fixture's
// two sections give two tables and two legends.
TEST_F(ResultsViewModelPileTest, OneTableAndLegendPerCrossSection)
{
    const std::string markup = Write();
    std::string expectedStart;
    Tarko::CQvtFormat::AddHeader(expectedStart, "Model Davo Results", 1, 3);
    Tarko::CQvtFormat::AddBlankLine(expectedStart);
    Tarko::CQvtFormat::AddHeader(expectedStart, "Cross Section 1", 1, 4);
    Tarko::CQvtFormat::AddBlankLine(expectedStart);
    // Only the start of the markup is compared, which proves that nothing is written ahead of the
    // block heading and the first section heading.
    EXPECT_EQ(markup.substr(0, expectedStart.size()), expectedStart);

    // Each table: EndTable, a blank line and the legend; the second section's heading follows the first legend.
    std::string close;
    Tarko::CQvtFormat::EndTable(close);
    Tarko::CQvtFormat::AddBlankLine(close);
    const std::string legend = Legend();
    // An empty legend would let the two joined texts below match without showing that a legend was
    // written at all.
    ASSERT_FALSE(legend.empty());
    std::string between = close + legend;
    Tarko::CQvtFormat::AddHeader(between, "Cross Section 2", 1, 4);
    // Searching for table end, legend and next heading as one string proves that they follow each
    // other directly. The next line proves that the markup ends with the second legend.
    EXPECT_NE(markup.find(between), std::string::npos);
    EXPECT_EQ(markup.substr(markup.size() - (close + legend).size()), close + legend);

    const std::vector<CQvtTable> tables = Tables();
    // The loop below indexes the expected rows by table number, so a wrong count has to stop the
    // test here.
    ASSERT_EQ(tables.size(), 2u);
    const std::vector<std::string> header = {"Length",
                                             "Governing criterion",
                                             "Minimum resistance soil profile",
                                             "Design Compressive resistance",
                                             "Compression criterion",
                                             "Design tensile resistance",
                                             "Tension criterion",
                                             "Factored load*"};
    const std::vector<std::string> units = {"[m]", "", "", "[kN]", "", "[kN]", "", "[kN]"};
    // Factored loads: no applied load, so the negative skin friction alone; 0 counts as compression.
    const std::vector<std::vector<std::string>> rows[] = {
        {{"10", "Min", "Borehole 2", "1200", "2", "450", "1", "-1.5(T)"},
         {"12", "Mean", "Borehole 1", "1200", "2", "450", "1", "0(C)"}},
        {{"10", "Mean", "-", "1200", "2", "450", "1", "2.5(C)"}},
    };
    for (std::size_t t = 0; t < tables.size(); ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(tables[t].m_iColumns, 8);
        EXPECT_EQ(tables[t].m_Widths, (std::vector<int>{8, 10, 18, 10, 10, 10, 10, 10}));
        // Two heading rows, names and units, come before the data: four rows in the first table
        // and three in the second.
        ASSERT_EQ(tables[t].m_Rows.size(), 2 + rows[t].size());
        EXPECT_EQ(Texts(tables[t].m_Rows[0]), header);
        EXPECT_EQ(Texts(tables[t].m_Rows[1]), units);
        for (std::size_t r = 0; r < rows[t].size(); ++r) {
            EXPECT_EQ(Texts(tables[t].m_Rows[2 + r]), rows[t][r]);
            // Striping starts afresh in each table, with the first data row striped, the second
            // plain and so on.
            EXPECT_EQ(tables[t].m_Rows[2 + r].m_bStriped, r % 2 == 0);
        }
    }
}

// Each row removes one condition for the block and expects no output at all, not even a heading.
TEST_F(ResultsViewModelPileTest, NothingOutsideTheEC7Procedure)
{
    struct Row
    {
        const char* m_Note;
        std::function<void(CPileData&)> m_Set;
    };
    // Each function changes the model in one way. The cast in the third row throws if the code in
    // force is not CEC7, so it relies on the restore step of the row before.
    const Row rows[] = {
        {"EC7 UK", [](CPileData& m) { m.m_AnalysisOptions.SetDesCode(AnalysisOptions::EC7_UK); }},
        {"IS 2911", [](CPileData& m) { m.m_AnalysisOptions.SetDesCode(AnalysisOptions::IS2911); }},
        {"procedure off",
         [](CPileData& m) { dynamic_cast<CEC7&>(*m.m_AnalysisOptions.m_pDesignCode).SetModelPileProcedure(false); }},
        {"a stage without soil profiles", [](CPileData& m) { m.m_Stages[0].m_SoilProfiles.clear(); }},
    };
    // A copy, needed because the last row clears the list in the model.
    const std::vector<CSoilProfile> profiles = Model().m_Stages[0].m_SoilProfiles;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        row.m_Set(Model());
        EXPECT_EQ(Write(), "");
        // Undoes whatever the row changed, without asking which row it was. The code has to come
        // back first, because the procedure flag is a setting of the EC7 object.
        Options().SetDesCode(AnalysisOptions::EC7);
        Eurocode().SetModelPileProcedure(true);
        Model().m_Stages[0].m_SoilProfiles = profiles;
        // Shows that the empty output came from the row's own change and that the next row starts
        // from a model that does write the block.
        EXPECT_NE(Write(), "") << "restored";
    }
    // Any calculation method of EC7 keeps the block.
    Options().SetDesignOp(AnalysisOptions::WORKING_LOAD);
    EXPECT_NE(Write(), "");
}

// The tables follow the pile's cross-sections and not the result lists: the second section keeps
// its table and legend with an empty list or with none.
TEST_F(ResultsViewModelPileTest, AnEmptyOrMissingListGivesTheHeaderRowsAndTheLegend)
{
    std::string close;
    Tarko::CQvtFormat::EndTable(close);
    Tarko::CQvtFormat::AddBlankLine(close);
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "no list for the second cross-section" : "an empty list");
        // The order matters. The first pass keeps two lists and empties the second; the second
        // pass then cuts the outer list to one, so index 1 no longer exists.
        Model().m_StageResults[0].m_ModelPileResults.resize(missing ? 1 : 2);
        if (!missing)
            Model().m_StageResults[0].m_ModelPileResults[1].clear();
        const std::string markup = Write();
        const std::vector<CQvtTable> tables = Tables();
        ASSERT_EQ(tables.size(), 2u);
        EXPECT_EQ(tables[1].m_Rows.size(), 2u); // the header rows
        // The closing text is the same as for a filled table, so the legend does not depend on
        // there being data rows.
        EXPECT_EQ(markup.substr(markup.size() - (close + Legend()).size()), close + Legend());
    }
}

} // namespace
