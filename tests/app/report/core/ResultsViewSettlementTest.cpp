// The settlement block of a stage: its gates, the passes over sub-stages, the loops and headings of the stored results, and the summary lines.
#include "tests/app/report/core/ResultsViewInputFixture.h"
#include "tests/app/report/core/SettlementReportFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using PileTest::CSettlementReportFixture;

class SettlementResultsTest : public CSettlementReportFixture
{
protected:
    // The block's headings of stored results.
    std::vector<std::string> ResultHeadings() const { return OutlineLines("H1/3 Results for"); }
};

TEST_F(SettlementResultsTest, GatesLeaveNoBlock)
{
    struct Case
    {
        const char* note;
        std::function<void()> change;
        int stage = 0;
    };
    const Case cases[] = {
        {"settlement analysis off", [&] { Options().SetCalcSettlements(false); }},
        {"no results", [&] { Model().m_StageResults.clear(); }},
        {"only the calculated curves printed",
         [&] {
             Flags().m_bSettlementSummary = false;
             Flags().m_bStressDisplacementsAlongPile = false;
             Flags().m_bSoilDisplacements = false;
             Flags().m_bCalculatedCurves = true;
         }},
        {"a stage added after the run", [&] { Model().m_Stages.emplace_back(Model().m_Stages[0]); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Options().SetCalcSettlements(true);
        Flags() = CPrintSectionFlags();
        Model().m_Stages.resize(1);
        StoreSimpleResults();
        m_View.m_Markup.clear();
        c.change();
        m_View.WriteSettlementResults(c.stage);
        EXPECT_EQ(m_View.m_Markup, "");
    }

    // The same model with the defaults writes the block.
    Options().SetCalcSettlements(true);
    Flags() = CPrintSectionFlags();
    Model().m_Stages.resize(1);
    StoreSimpleResults();
    m_View.m_Markup.clear();
    m_View.WriteSettlementResults(0);
    const std::vector<std::string> outline = Outline();
    ASSERT_GE(outline.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(outline.begin(), outline.begin() + 4),
              (std::vector<std::string>{"-", "H9/2 SETTLEMENT RESULTS", "H1/2 Soil Profile 1: Borehole 1", "-"}));
}

TEST_F(SettlementResultsTest, StoredIncrementsAreTheIncrementsOverTheFrequencyRoundedUp)
{
    struct Case
    {
        int increments;
        int frequency;
        std::size_t headings;
    };
    // A frequency below 1 stores every increment, as the settlement run does.
    const Case cases[] = {{10, 3, 4}, {9, 3, 3}, {4, 2, 2}, {3, 0, 3}, {3, -2, 3}, {1, 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.increments) + " increments every " + std::to_string(c.frequency));
        Options().SetNum_Load_Inc(c.increments);
        Options().SetOutputFreq(c.frequency);
        StoreSimpleResults(static_cast<int>(c.headings));
        m_View.m_Markup.clear();
        m_View.WriteSettlementResults(0);
        EXPECT_EQ(ResultHeadings().size(), c.headings);
    }
}

TEST_F(SettlementResultsTest, HeadingsRunOverLengthsThenSectionsThenIncrements)
{
    TwoLengths();
    CPileCrossSectionDim second = Model().m_PileGeometry.GetPileDim(0);
    Model().m_PileGeometry.GetPileDimArray().push_back(second);
    Options().SetNum_Load_Inc(4);
    Options().SetOutputFreq(2);
    // The increment number tells the result apart: 100·length + 10·section + stored increment + 1.
    Model().m_StageResults = {
        StageResults(1, 2, 2, 2, [](int i, int j, int k) { return Result(100 * (i + 1) + 10 * (j + 1) + k + 1); })};

    struct Case
    {
        AnalysisOptions::INC_TYPE type;
        const char* start;
        const char* increment;
    };
    const Case cases[] = {
        {AnalysisOptions::LOAD_ONLY, "Results for length ", " Load increment "},
        {AnalysisOptions::DISP_ONLY, "Results for Length ", " Displacement increment "},
        {AnalysisOptions::LOAD_AND_DISP, "Results for Length ", " Load & Displacement increment "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.increment);
        Options().SetIncType(c.type);
        m_View.m_Markup.clear();
        m_View.WriteSettlementResults(0);
        std::vector<std::string> expected;
        const char* lengths[] = {"10", "15"};
        for (int length = 1; length <= 2; ++length)
            for (int section = 1; section <= 2; ++section)
                for (int k = 1; k <= 2; ++k)
                    expected.push_back(std::string("H1/3 ") + c.start + lengths[length - 1] + " [m] Cross-section " +
                                       std::to_string(section) + c.increment +
                                       std::to_string(100 * length + 10 * section + k));
        EXPECT_EQ(ResultHeadings(), expected);
    }
}

TEST_F(SettlementResultsTest, SubStagesShownByTheDetailedCyclicFlag)
{
    // The stage's own results number their increment 99; sub-stage c numbers its increment c + 1.
    Model().m_StageResults = {StageResults(1, 1, 1, 2, [](int, int, int) { return Result(99); })};
    CCyclicStageData cyclic;
    for (int c = 0; c < 5; ++c) {
        CStageData subStage = Model().m_Stages[0];
        subStage.SetName("Cycle " + std::to_string(c + 1));
        cyclic.m_SubStages.push_back(subStage);
        cyclic.m_SubStageResults.push_back(StageResults(1, 1, 1, 2, [c](int, int, int) { return Result(c + 1); }));
    }
    Model().m_CyclicStageData = {cyclic};

    const auto headings = [&] {
        m_View.m_Markup.clear();
        m_View.WriteSettlementResults(0);
        return OutlineLines("H1/2");
    };

    Flags().m_bDetailedCyclicResults = false;
    EXPECT_EQ(headings(), (std::vector<std::string>{"H1/2 Cycle 5", "H1/2 Soil Profile 1: Borehole 1"}));
    EXPECT_EQ(ResultHeadings(),
              (std::vector<std::string>{"H1/3 Results for length 10 [m] Cross-section 1 Load increment 5",
                                        "H1/3 Results for length 10 [m] Cross-section 1 Load increment 5"}));

    Flags().m_bDetailedCyclicResults = true;
    std::vector<std::string> expected;
    for (int c = 1; c <= 5; ++c) {
        expected.push_back("H1/2 Cycle " + std::to_string(c));
        expected.push_back("H1/2 Soil Profile 1: Borehole 1");
    }
    EXPECT_EQ(headings(), expected);
    EXPECT_EQ(ResultHeadings().size(), 10u);
    EXPECT_EQ(ResultHeadings().back(), "H1/3 Results for length 10 [m] Cross-section 1 Load increment 5");

    // A sub-stage result that the record names no sub-stage for is headed "-".
    Model().m_CyclicStageData[0].m_SubStages.resize(3);
    const std::vector<std::string> unnamed = headings();
    ASSERT_EQ(unnamed.size(), 10u);
    EXPECT_EQ(unnamed[6], "H1/2 -");
    EXPECT_EQ(unnamed[8], "H1/2 -");

    // Exactly one sub-stage result: no sub-stage heading, and the stage's own results, in the
    // headings and the tables alike.
    Model().m_CyclicStageData[0].m_SubStages.resize(1);
    Model().m_CyclicStageData[0].m_SubStageResults.resize(1);
    Model().m_StageResults[0].m_SoilProfileResults[0].m_SettlementResults.SetPileSoilResults(0, 0, 0, [] {
        CPile_Soil_Results own = Result(99);
        own.SetIterationNumber(12);
        return own;
    }());
    EXPECT_EQ(headings(), (std::vector<std::string>{"H1/2 Soil Profile 1: Borehole 1"}));
    EXPECT_EQ(OutlineLines("P0 Converged").front(), "P0 Converged at iteration number = 12");
    EXPECT_EQ(ResultHeadings(),
              (std::vector<std::string>{"H1/3 Results for length 10 [m] Cross-section 1 Load increment 99",
                                        "H1/3 Results for length 10 [m] Cross-section 1 Load increment 99"}));
}

TEST_F(SettlementResultsTest, MissingResultsGiveTheHeadingWithADashAndTwoBlankLines)
{
    // A soil profile without settlement results: nothing is read outside the empty list.
    Model().m_StageResults = {StageResults(1, 1, 1, 2, [](int, int, int) { return Result(1); })};
    Model().m_StageResults[0].m_SoilProfileResults[0].m_SettlementResults = CPile_Soil_Results_Len_Sec_Inc();
    m_View.WriteSettlementResults(0);
    const std::string heading = "H1/3 Results for length 10 [m] Cross-section 1 Load increment -";
    EXPECT_EQ(Outline(), (std::vector<std::string>{"-", "H9/2 SETTLEMENT RESULTS", "H1/2 Soil Profile 1: Borehole 1",
                                                   "-", heading, "-", "-", "-", heading, "-", "-", "-"}));

    // A second soil profile added after the run has no results at all.
    StoreSimpleResults(2, 3);
    CSoilProfile second = Model().m_Stages[0].m_SoilProfiles[0];
    second.SetName("Borehole 2");
    Model().m_Stages[0].m_SoilProfiles.push_back(second);
    m_View.m_Markup.clear();
    m_View.WriteSettlementResults(0);
    EXPECT_EQ(ResultHeadings(), (std::vector<std::string>{
                                    "H1/3 Results for length 10 [m] Cross-section 1 Load increment 2",
                                    "H1/3 Results for length 10 [m] Cross-section 1 Load increment 4",
                                    heading,
                                    heading,
                                }));

    // Options edited after the run to 40 increments: the headings past the two stored read "-".
    Model().m_Stages[0].m_SoilProfiles.resize(1);
    Options().SetNum_Load_Inc(40);
    m_View.m_Markup.clear();
    m_View.WriteSettlementResults(0);
    const std::vector<std::string> headings = ResultHeadings();
    ASSERT_EQ(headings.size(), 20u);
    EXPECT_EQ(headings[1], "H1/3 Results for length 10 [m] Cross-section 1 Load increment 4");
    for (std::size_t k = 2; k < headings.size(); ++k)
        EXPECT_EQ(headings[k], heading) << k;
}

class SettlementSummaryTest : public CSettlementReportFixture
{
protected:
    SettlementSummaryTest()
    {
        Flags().m_bStressDisplacementsAlongPile = false;
        Flags().m_bSoilDisplacements = false;
    }

    std::vector<std::string> Summary(CPile_Soil_Results::FailureOption status)
    {
        Model().m_StageResults = {StageResults(1, 1, 1, 1, [status](int, int, int) { return Result(4, status); })};
        m_View.m_Markup.clear();
        m_View.WriteSettlementSummary(0, 0, 0, 0, 0, false, 0);
        return Outline();
    }
};

TEST_F(SettlementSummaryTest, LinesByStatus)
{
    // Default units: kN, mm and kPa.
    const std::vector<std::string> details = {
        "P0 Maximum displacement = 12.5 mm at node 3", "-", "P0 Displacement error = 0.02 mm", "-",
        "P0 Skin friction error = 0.15 kPa",           "-"};
    const auto withDetails = [&](const std::string& status) {
        std::vector<std::string> lines = {"P0 Load applied to pile = 1500 kN", "-", "P0 " + status, "-"};
        lines.insert(lines.end(), details.begin(), details.end());
        lines.push_back("-");
        return lines;
    };
    EXPECT_EQ(Summary(CPile_Soil_Results::Converged), withDetails("Converged at iteration number = 7"));
    EXPECT_EQ(Summary(CPile_Soil_Results::DisplacementExceeded),
              withDetails("Displacement exceeded the maximum displacement at iteration number = 7"));
    EXPECT_EQ(Summary(CPile_Soil_Results::tzCurve), withDetails("t-z curve failure at iteration number = 7"));
    EXPECT_EQ(Summary(CPile_Soil_Results::NotConverged),
              (std::vector<std::string>{"P0 Load applied to pile = 1500 kN", "-",
                                        "P0 Not Converged and iteration number = 7", "-", "-"}));
    // A status outside the enumeration (a damaged file) shows the details without a status text.
    EXPECT_EQ(Summary(static_cast<CPile_Soil_Results::FailureOption>(9)), withDetails("iteration number = 7"));
}

// An increment that failed before its passes stood anywhere the model rests (a load past what the
// pile carries) is stored without node records and names no node: its summary says the load and
// the failure alone, never a displacement or error of no state. One that names the node of the
// displacement beyond the limit it failed at shows that figure (LinesByStatus).
TEST_F(SettlementSummaryTest, AFailedIncrementThatNamesNoNodeShowsItsStatusAlone)
{
    for (const CPile_Soil_Results::FailureOption status :
         {CPile_Soil_Results::DisplacementExceeded, CPile_Soil_Results::tzCurve}) {
        SCOPED_TRACE(static_cast<int>(status));
        Model().m_StageResults = {StageResults(1, 1, 1, 1, [status](int, int, int) {
            CPile_Soil_Results result = Result(4, status);
            result.SetIterationNumber(0);
            result.SetMax_Disp(0.0);
            result.SetMax_Disp_Node(0);
            result.SetDispError(0.0);
            result.SetStressError(0.0);
            return result;
        })};
        m_View.m_Markup.clear();
        m_View.WriteSettlementSummary(0, 0, 0, 0, 0, false, 0);
        EXPECT_EQ(Outline(),
                  (std::vector<std::string>{"P0 Load applied to pile = 1500 kN", "-",
                                            std::string("P0 ") +
                                                (status == CPile_Soil_Results::tzCurve
                                                     ? "t-z curve failure at "
                                                     : "Displacement exceeded the maximum displacement at ") +
                                                "iteration number = 0",
                                            "-", "-"}));
    }
}

TEST_F(SettlementSummaryTest, TheMaximumDisplacementIsTheLargestOfTheNodesTheTableShows)
{
    // Nodes 1 to 5 settle 1 to 5 mm; the figure the analysis stored (12.5 mm at node 3) is not what
    // they hold. Node 2 heaving 9 mm is the largest displacement; two equal largest give the first.
    const auto summary = [this](std::vector<double> displacements) {
        Model().m_StageResults = {StageResults(1, 1, 1, 1, [&](int, int, int) {
            CPile_Soil_Results result = Result(4, CPile_Soil_Results::Converged, 5);
            for (std::size_t d = 0; d < displacements.size(); ++d)
                result.m_vecLevelResults[d].m_dPileDisplacement = displacements[d];
            return result;
        })};
        m_View.m_Markup.clear();
        m_View.WriteSettlementSummary(0, 0, 0, 0, 0, false, 0);
        const std::vector<std::string> lines = Outline();
        return lines.size() > 4 ? lines[4] : std::string();
    };
    EXPECT_EQ(summary({}), "P0 Maximum displacement = 5 mm at node 5");
    EXPECT_EQ(summary({0.001, -0.009}), "P0 Maximum displacement = 9 mm at node 2");
    EXPECT_EQ(summary({0.006, 0.002, 0.006}), "P0 Maximum displacement = 6 mm at node 1");
}

TEST_F(SettlementSummaryTest, ClearedSummaryLeavesTheHeadingBeforeTheNextTable)
{
    Flags().m_bSoilDisplacements = true;
    Radii({1.0});
    Model().m_StageResults = {
        StageResults(1, 1, 1, 1, [](int, int, int) { return Result(4, CPile_Soil_Results::Converged, 2, 1); })};
    Options().SetNum_Load_Inc(1);

    Flags().m_bSettlementSummary = false;
    m_View.WriteSettlementResults(0);
    const std::vector<std::string> outline = Outline();
    ASSERT_GE(outline.size(), 7u);
    EXPECT_EQ(outline[4], "H1/3 Results for length 10 [m] Cross-section 1 Load increment 4");
    EXPECT_EQ(outline[5], "-");
    EXPECT_EQ(outline[6], "P1 Vertical Displacements in Soil");

    // With the summary printed, its lines come between them.
    Flags().m_bSettlementSummary = true;
    m_View.m_Markup.clear();
    m_View.WriteSettlementResults(0);
    EXPECT_EQ(Outline()[6], "P0 Load applied to pile = 1500 kN");
}

// The whole block of an elastic-continuum model: two lengths, one cross-section, n = 4 stored
// every f = 2, three radii (one inside the pile), one stage run in three sub-stages, all shown;
// the second sub-stage stopped at the displacement limit in its second increment and the first
// did not converge in its first. Four significant figures.
TEST_F(SettlementResultsTest, GoldenMindlinBlock)
{
    Tarko::Util::CNumFormat format;
    format.m_iEngSigFigs = 4;
    m_View.SetNumberFormats(format);
    TwoLengths();
    Radii({0.2, 1.5, 4.0});
    Flags().m_bDetailedCyclicResults = true;
    CCyclicStageData cyclic;
    const char* names[] = {"Transient non-cyclic substage", "Cycle 1 - Compression substage",
                           "Cycle 1 - Tension substage"};
    for (int c = 0; c < 3; ++c) {
        CStageData subStage = Model().m_Stages[0];
        subStage.SetName(names[c]);
        cyclic.m_SubStages.push_back(subStage);
        cyclic.m_SubStageResults.push_back(StageResults(1, 2, 1, 2, [c](int i, int, int k) {
            CPile_Soil_Results::FailureOption status = CPile_Soil_Results::Converged;
            if (c == 0 && k == 0)
                status = CPile_Soil_Results::NotConverged;
            if (c == 1 && k == 1)
                status = CPile_Soil_Results::DisplacementExceeded;
            CPile_Soil_Results result = Result(2 * (k + 1), status, 4, 3);
            result.SetAppliedLoad_Total(7.5e5 * (k + 1) * (c == 2 ? -1.0 : 1.0));
            result.SetMax_Disp(0.004 * (k + 1) + 0.001 * i);
            result.SetIterationNumber(3 + c + k);
            // The tension sub-stage reverses the friction and stress of the compression one.
            for (CPile_Soil_Results_Level& node : result.m_vecLevelResults) {
                node.m_dShaftSkinFriction = node.m_dShaftSkinFriction * (c == 2 ? -0.5 : 1.0 + c);
                node.m_dPileStress = node.m_dPileStress * (c == 2 ? -0.5 : 1.0 + c);
            }
            return result;
        }));
    }
    Model().m_CyclicStageData = {cyclic};
    Model().m_StageResults = {cyclic.m_SubStageResults.back()};

    m_View.WriteSettlementResults(0);
    ReportTest::ExpectGoldenText(m_View.m_Markup, "settlement-mindlin.txt");
}

// The whole block of a t-z model: one length and cross-section, n = 2 stored every f = 2, three
// nodes (two elements) and the tip, prescribed soil displacements under the depth datum, one stage
// run in three sub-stages, all shown with their curves; the middle node's curve is logarithmic.
// Four significant figures.
TEST_F(SettlementResultsTest, GoldenTZBlockWithCurves)
{
    Tarko::Util::CNumFormat format;
    format.m_iEngSigFigs = 4;
    m_View.SetNumberFormats(format);
    Options().SetSettlementCalcMethod(AnalysisOptions::T_Z);
    Options().SetNum_Pile_Elements(2);
    Options().SetNum_Load_Inc(2);
    Options().SetOutputFreq(2);
    Flags().m_bDetailedCyclicResults = true;
    Flags().m_bCalculatedCurves = true;
    CPileSoilInterfaceData head;
    head.SetLevel(0.0);
    head.SetAppliedLoad(1.2e6);
    CPileSoilInterfaceData drag;
    drag.SetLevel(4.0);
    drag.SetPrescribedSoilDisplacement(0.002);
    Model().m_Stages[0].m_AppliedLoads.assign({head, drag});

    CLogCurvesData log;
    log.m_bInUse = true;
    log.m_iHalfCycleIndex = 1;
    log.m_bLoading = true;
    for (std::size_t e = 0; e < 3; ++e) {
        log.m_Wp[e] = 0.001 * static_cast<double>(e + 1);
        log.m_dWpl[e] = 0.0002 * static_cast<double>(e);
        log.m_Fmax[e] = 4.0e4 + 1.0e3 * static_cast<double>(e);
        log.m_Fy[e] = 3.0e4;
        log.m_Ff[e] = 1.0e4;
    }
    const auto subStageResult = [&](int c) {
        CPile_Soil_Results result = Result(2, CPile_Soil_Results::Converged, 3);
        result.SetAppliedLoad_Total(c == 1 ? -6.0e5 : 1.2e6);
        for (std::size_t d = 0; d < 3; ++d) {
            CPile_Soil_Results_Level& node = result.m_vecLevelResults[d];
            node.m_dLevel = -5.0 * static_cast<double>(d);
            node.m_dShaftSkinFriction = (c == 1 ? -1.0 : 1.0) * 2.0e4 * static_cast<double>(d + 1);
            node.m_dPileStress = (c == 1 ? -0.5 : 1.0) * 4.0e6 / static_cast<double>(d + 1);
            node.m_dPileDisplacement = 0.004 + 0.001 * c - 0.0005 * static_cast<double>(d);
            result.m_vecNodeCurves.push_back(Curve({{0.0f, 0.0f}, {0.005f, 6.0e4f * static_cast<float>(d + 1)}}));
        }
        result.m_vecNodeCurves.push_back(Curve({{0.0f, 0.0f}, {0.02f, 1.5e6f}}));
        result.m_vecLogCurvesData.assign(4, CLogCurvesData());
        result.m_vecLogCurvesData.Edit(1) = log;
        return result;
    };
    CCyclicStageData cyclic;
    const char* names[] = {"Transient non-cyclic substage", "Cycle 1 - Tension substage",
                           "Cycle 1 - Compression substage"};
    for (int c = 0; c < 3; ++c) {
        CStageData subStage = Model().m_Stages[0];
        subStage.SetName(names[c]);
        cyclic.m_SubStages.push_back(subStage);
        cyclic.m_SubStageResults.push_back(StageResults(1, 1, 1, 1, [&](int, int, int) { return subStageResult(c); }));
    }
    CPile_Soil_Results_Len_Sec_Inc& initial =
        cyclic.m_SubStageResults.back().m_SoilProfileResults[0].m_SettlementResults;
    for (int d = 0; d < 3; ++d)
        initial.m_vecInitialTZTables.push_back(Curve({{0.0f, 0.0f}, {0.005f, 5.0e4f * static_cast<float>(d + 1)}}));
    initial.m_InitialTipLoadTable = Curve({{0.0f, 0.0f}, {0.02f, 1.4e6f}});
    Model().m_CyclicStageData = {cyclic};
    Model().m_StageResults = {cyclic.m_SubStageResults.back()};

    m_View.WriteSettlementResults(0);
    ReportTest::ExpectGoldenText(m_View.m_Markup, "settlement-tz.txt");
}

} // namespace
