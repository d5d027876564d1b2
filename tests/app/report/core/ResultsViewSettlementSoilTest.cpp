// The vertical soil displacements of a stored settlement result: gates, blocks of ten radii, the distances shown and the rows.
#include "tests/app/report/core/SettlementReportFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class SoilDisplacementsTest : public PileTest::CSettlementReportFixture
{
protected:
    SoilDisplacementsTest()
    {
        Options().SetNum_Load_Inc(1);
        Options().SetOutputFreq(1);
    }

    // One stored result of `nodes` nodes and soil displacements at `stored` radii; the model has
    // `radii` radii of 1, 2, ... m.
    void Store(int nodes, int radii, int stored,
               CPile_Soil_Results::FailureOption status = CPile_Soil_Results::Converged)
    {
        std::vector<double> values;
        for (int r = 0; r < radii; ++r)
            values.push_back(r + 1.0);
        Radii(values);
        Model().m_StageResults = {
            StageResults(1, 1, 1, 1, [=](int, int, int) { return Result(1, status, nodes, stored); })};
    }

    void Write()
    {
        m_View.m_Markup.clear();
        m_View.WriteSoilDisplacements(0, 0, 0, 0, 0, false, 0);
    }
};

TEST_F(SoilDisplacementsTest, BlocksOfTenRadiiEachWithItsTitleTable)
{
    Store(11, 23, 23);
    Write();
    EXPECT_EQ(Outline(), (std::vector<std::string>{"P1 Vertical Displacements in Soil", "-", "-", "T2x1", "T11x13", "-",
                                                   "T2x1", "T11x13", "-", "T2x1", "T11x13"}));
    const std::vector<Tarko::CQvtTable> tables = Tables();
    ASSERT_EQ(tables.size(), 6u);
    for (std::size_t block = 0; block < 3; ++block) {
        SCOPED_TRACE(block);
        const Tarko::CQvtTable& title = tables[2 * block];
        EXPECT_EQ(title.m_Widths, (std::vector<int>{8, 36}));
        EXPECT_EQ(Texts(title.m_Rows[0]), (std::vector<std::string>{"Depth", "Distance in [m] from pile center"}));
        EXPECT_TRUE(title.m_Rows[0].IsHeader());
        const Tarko::CQvtTable& values = tables[2 * block + 1];
        EXPECT_EQ(values.m_Widths, std::vector<int>(11, 8));
        // Header rows: the distances, then the units; 11 data rows, the base record included.
        const std::size_t radii = block < 2 ? 10 : 3;
        EXPECT_EQ(values.m_Rows[0].m_Cells.size(), radii + 1);
        EXPECT_EQ(values.m_Rows[0].m_Cells[0].m_Text, "");
        EXPECT_EQ(values.m_Rows[0].m_Cells[1].m_Text, std::to_string(10 * block + 1));
        EXPECT_EQ(values.m_Rows[1].m_Cells[0].m_Text, "[m]");
        EXPECT_EQ(values.m_Rows[1].m_Cells[1].m_Text, "[mm]");
        for (std::size_t row = 2; row < values.m_Rows.size(); ++row)
            EXPECT_EQ(values.m_Rows[row].m_Cells.size(), radii + 1) << row;
    }
    // The last block's last row: node 11 at depth 10, displacements 0.0001·11·(r+1) m at radii
    // 21 to 23, shown in mm.
    EXPECT_EQ(Texts(tables[5].m_Rows.back()), (std::vector<std::string>{"10", "23.1", "24.2", "25.3"}));
}

TEST_F(SoilDisplacementsTest, RadiusInsideThePileShownAtItsSurface)
{
    // D = 0.6 m: a radius of 0.1 m is shown as 0.3 m with the displacements stored for it.
    Radii({0.1, 0.3, 2.5});
    Model().m_StageResults = {
        StageResults(1, 1, 1, 1, [](int, int, int) { return Result(1, CPile_Soil_Results::Converged, 2, 3); })};
    Write();
    const std::vector<Tarko::CQvtTable> tables = Tables();
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(Texts(tables[1].m_Rows[0]), (std::vector<std::string>{"", "0.3", "0.3", "2.5"}));
    EXPECT_EQ(Texts(tables[1].m_Rows[2]), (std::vector<std::string>{"0", "0.1", "0.2", "0.3"}));

    // A section without (depth, value) pairs takes the shaft diameter, as the settlement run does.
    CPileCrossSectionDim& section = Model().m_PileGeometry.GetPileDimArray()[0];
    section.m_VaryingCrossSections.clear();
    section.SetShaftDia(0.9f);
    Write();
    EXPECT_EQ(Texts(Tables()[1].m_Rows[0]), (std::vector<std::string>{"", "0.45", "0.45", "2.5"}));
}

TEST_F(SoilDisplacementsTest, NodeWithFewerDisplacementsThanRadiiShowsDashes)
{
    Store(2, 3, 1);
    Write();
    const std::vector<Tarko::CQvtTable> tables = Tables();
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(Texts(tables[1].m_Rows[3]), (std::vector<std::string>{"1", "0.2", "-", "-"}));
}

TEST_F(SoilDisplacementsTest, Gates)
{
    struct Case
    {
        const char* note;
        std::function<void()> change;
        int increment = 0;
        int section = 0;
    };
    const Case cases[] = {
        {"flag cleared", [&] { Flags().m_bSoilDisplacements = false; }},
        {"no radii", [&] { Radii({}); }},
        {"t-z method", [&] { Options().SetSettlementCalcMethod(AnalysisOptions::T_Z); }},
        {"the stage's own result not converged", [&] { Store(3, 2, 2, CPile_Soil_Results::NotConverged); }},
        {"an increment the results do not hold", [] {}, 2},
        {"a cross-section the pile does not have",
         [&] {
             Model().m_StageResults = {StageResults(
                 1, 1, 2, 1, [](int, int, int) { return Result(1, CPile_Soil_Results::Converged, 3, 2); })};
         },
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Flags() = CPrintSectionFlags();
        Options().SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
        Store(3, 2, 2);
        c.change();
        m_View.m_Markup.clear();
        m_View.WriteSoilDisplacements(0, 0, 0, c.section, c.increment, false, 0);
        EXPECT_EQ(m_View.m_Markup, "");
    }
}

TEST_F(SoilDisplacementsTest, SubStagesShowTheirOwnValuesJudgedByTheStage)
{
    Store(2, 1, 1);
    CCyclicStageData cyclic;
    cyclic.m_SubStages = {Model().m_Stages[0], Model().m_Stages[0]};
    for (CPile_Soil_Results::FailureOption status : {CPile_Soil_Results::Converged, CPile_Soil_Results::NotConverged})
        cyclic.m_SubStageResults.push_back(StageResults(1, 1, 1, 1, [status](int, int, int) {
            return Result(1, status, status == CPile_Soil_Results::Converged ? 3 : 1, 1);
        }));
    Model().m_CyclicStageData = {cyclic};
    m_View.WriteSoilDisplacements(0, 0, 0, 0, 0, true, 0);
    ASSERT_EQ(Tables().size(), 2u);
    EXPECT_EQ(Tables()[1].m_Rows.size(), 5u); // two header rows, the first sub-stage's three nodes

    // The stage's own entry holds the last sub-stage: when it did not converge no sub-stage shows the table.
    Model().m_StageResults[0] = Model().m_CyclicStageData[0].m_SubStageResults[1];
    Write();
    m_View.WriteSoilDisplacements(0, 0, 0, 0, 0, true, 0);
    EXPECT_EQ(m_View.m_Markup, "");
}

} // namespace
