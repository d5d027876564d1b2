// Storing the capacity results of a cross-section: the records at the output levels and at layer
// boundaries, the under-ream deductions, design and allowable capacities with their criteria, the
// per-criterion lists, the profile points and a damaged run whose output level is no interval's bottom.
#include "engine/capacity/Solver.h"

#include "engine/design/IS_2911.h"
#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/SolverIntervals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;
using Resistances = PileTest::CIntervalResistances;

constexpr double kNoStoredValue = std::numeric_limits<double>::max();
constexpr float kNoFloat = std::numeric_limits<float>::max();

// Clay from 0 to 10 m and sand below (depth datum), one solid circular section of 0.6 m.
CCapacityModelBuilder StoredClayOverSand()
{
    CCapacityModelBuilder builder;
    builder.Undrained("Clay", 40e3f, 80e3f)
        .Drained("Sand", 32.0f)
        .Profile("Borehole")
        .Layer(0.0f, "Clay")
        .Layer(10.0f, "Sand")
        .Groundwater({{0.0, 0.0}, {30.0, 300e3}});
    return builder;
}

std::vector<CLoadResult>& LoadResults(CPileData& model, int section = 0)
{
    return model.m_StageResults[0]
        .m_SoilProfileResults[0]
        .GetSectionResultArray()[static_cast<std::size_t>(section)]
        .GetLoadResultArray();
}

std::vector<CProfileResults>& ProfilePoints(CPileData& model)
{
    return model.m_StageResults[0].m_SoilProfileResults[0].m_ProfileResults;
}

// Hand-made intervals 0-5, 5-10 and 10-15 m with distinct values at every level.
class CStoreResultsTest : public ::testing::Test
{
protected:
    void Prepare(CCapacityModelBuilder& builder, const std::vector<int>& layers, const std::vector<float>& toes)
    {
        m_Model = builder.Build();
        m_Model->m_StageResults[0].m_SoilProfileResults[0].GetSectionResultArray().resize(2);
        m_Solver = PileTest::BindSolver(*m_Model);
        PileTest::SetIntervals(*m_Solver, {0.0f, 5.0f, 10.0f, 15.0f}, layers);
        m_Solver->m_PileBaseLevels = toes;
        float value = 1000.0f;
        for (CMaterialLayer& r : m_Solver->m_MatArray) {
            r.m_fExtSF = value;
            r.m_fIntSF = value / 2;
            r.m_fIntSFPlug = value / 4;
            r.m_fTotalSF = value * 1.5f;
            r.m_fExtNegSF = value / 8;
            r.m_fIntNegSF = value / 16;
            r.m_fIntNegSFPlug = value / 32;
            r.m_fEndBearingTop = value * 3;
            r.m_fEndBearingBottom = value * 4;
            r.m_fPlugEndBearingTop = value * 5;
            r.m_fPlugEndBearingBottom = value * 6;
            r.m_fNqTop = value + 1;
            r.m_fNqBottom = value + 2;
            r.m_fUltimateCapTop = value * 7;
            r.m_fUltimateCapBottom = value * 8;
            r.m_BoltonTop = {{value, 1.0}};
            r.m_BoltonBottom = {{value, 2.0}};
            r.m_fFrictionPerPerimeterAbove = value / 10;
            r.m_fFrictionPerPerimeter = value / 5;
            r.m_fCuTop = value + 3;
            r.m_fCuBottom = value + 4;
            r.m_fHorzEffStressTop = value + 5;
            r.m_fHorzEffStressBottom = value + 6;
            PileTest::SetResistances(
                r, Resistances{.m_dExternal = value, .m_dBaseTop = value * 3, .m_dBaseBottom = value * 4});
            m_Solver->InitCombinationResultsTemp();
            for (bool top : {true, false}) {
                (top ? r.m_CompCriteriaCapTop : r.m_CompCriteriaCapBottom) = m_Solver->m_CompCriteriaCap;
                (top ? r.m_TensCriteriaCapTop : r.m_TensCriteriaCapBottom) = m_Solver->m_TensCriteriaCap;
            }
            value *= 10.0f;
        }
    }

    std::unique_ptr<CPileData> m_Model;
    std::unique_ptr<CSolver> m_Solver;
};

TEST_F(CStoreResultsTest, OneRecordPerOutputLevelAndOneMoreAtALayerBoundary)
{
    struct Row
    {
        const char* m_Note;
        std::vector<int> m_Layers;
        std::vector<float> m_Toes;
        std::vector<float> m_Depths;
        std::vector<bool> m_Boundary;
    };
    const Row rows[] = {
        {"one layer", {0, 0, 0}, {10.0f, 15.0f}, {10.0f, 15.0f}, {false, false}},
        {"the layer changes below a toe", {0, 0, 1}, {10.0f, 15.0f}, {10.0f, 10.0f, 15.0f}, {false, true, false}},
        {"the layer changes below the last toe", {0, 0, 1}, {10.0f}, {10.0f}, {false}},
        {"the layer changes between toes", {0, 1, 1}, {10.0f, 15.0f}, {10.0f, 15.0f}, {false, false}},
        {"a toe at every level",
         {0, 1, 1},
         {5.0f, 10.0f, 15.0f},
         {5.0f, 5.0f, 10.0f, 15.0f},
         {false, true, false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        CCapacityModelBuilder builder = StoredClayOverSand();
        Prepare(builder.WorkingLoad(), row.m_Layers, row.m_Toes);
        m_Solver->StoreResults(nullptr, 0);
        const std::vector<CLoadResult>& records = LoadResults(*m_Model);
        std::vector<float> depths;
        std::vector<bool> boundary;
        for (const CLoadResult& record : records) {
            depths.push_back(record.GetDepth());
            boundary.push_back(record.AtLayerBoundary);
        }
        EXPECT_EQ(depths, row.m_Depths);
        EXPECT_EQ(boundary, row.m_Boundary);
        EXPECT_EQ(m_Solver->m_CheckResult.m_nErrors, 0);
    }
}

TEST_F(CStoreResultsTest, BoundaryRecordHasTheFrictionAboveAndTheEndBearingBelow)
{
    CCapacityModelBuilder builder = StoredClayOverSand();
    Prepare(builder.WorkingLoad(), {0, 0, 1}, {10.0f, 15.0f});
    m_Solver->StoreResults(nullptr, 0);
    const std::vector<CLoadResult>& records = LoadResults(*m_Model);
    ASSERT_EQ(records.size(), 3u);
    const CLoadResult& bottom = records[0];
    const CLoadResult& boundary = records[1];
    const CMaterialLayer& n = m_Solver->m_MatArray[1];
    const CMaterialLayer& below = m_Solver->m_MatArray[2];

    // Friction down to the boundary in both records (no under-ream here).
    for (const CLoadResult* record : {&bottom, &boundary}) {
        EXPECT_EQ(record->GetExtSF(), n.m_fExtSF);
        EXPECT_EQ(record->GetExtSFTension(), n.m_fExtSF);
        EXPECT_EQ(record->GetIntSF(), n.m_fIntSF);
        EXPECT_EQ(record->GetExtNegSF(), n.m_fExtNegSF);
        EXPECT_EQ(record->ExtSFSets.size(), n.m_ExtSF_F.size());
        EXPECT_EQ(record->ExtSFSets[0].Get(), n.m_ExtSF_F[0]);
        EXPECT_EQ(record->GetUltSFTension(), n.m_fTotalSF);
    }
    // End bearing, bearing factors and the Bolton iterations of the level's own layer.
    EXPECT_EQ(bottom.GetEndBear(), n.m_fEndBearingBottom);
    EXPECT_EQ(boundary.GetEndBear(), below.m_fEndBearingTop);
    EXPECT_EQ(bottom.GetNq(), n.m_fNqBottom);
    EXPECT_EQ(boundary.GetNq(), below.m_fNqTop);
    EXPECT_EQ(bottom.BoltonIterations, n.m_BoltonBottom);
    EXPECT_EQ(boundary.BoltonIterations, below.m_BoltonTop);
    EXPECT_EQ(bottom.EndBearSets[0].Get(), n.m_EndBearingBottom_F[0]);
    EXPECT_EQ(boundary.EndBearTopSets[0].Get(), below.m_EndBearingTop_F[0]);
    EXPECT_EQ(bottom.GetUltimateCap(), n.m_fUltimateCapBottom);
    EXPECT_EQ(boundary.GetUltimateCap(), below.m_fUltimateCapTop);
    // Below the boundary the negative friction above loads the pile.
    EXPECT_EQ(bottom.GetUltSF(), n.m_fTotalSF);
    EXPECT_EQ(boundary.GetUltSF(), n.m_fTotalSF - n.m_fIntNegSF - n.m_fExtNegSF);
    // One entry per material factor set in every per-set list.
    EXPECT_EQ(boundary.NumFactorSets, 1);
    EXPECT_EQ(boundary.BoltonIterationSets.size(), 1u);
    EXPECT_EQ(boundary.NqSets.size(), 1u);
    // A non-hollow section has no plugged or unplugged capacities.
    EXPECT_EQ(bottom.GetPlugCap(), -1.0f);
    EXPECT_EQ(bottom.GetUnplugCap(), -1.0f);
    EXPECT_EQ(boundary.GetUnplugCapAuto(), -1.0f);
}

TEST_F(CStoreResultsTest, WorkingLoadAllowableCapacityOfASolidPile)
{
    struct Row
    {
        const char* m_Note;
        bool m_bGlobal, m_bPartial, m_bShaftOnly, m_bLimit;
        float m_fGlobal, m_fShaftOnly, m_fLimitStress, m_fNegative;
        int m_iCriterion;
    };
    // The toe at 10 m: shaft friction S = 12000 N, end bearing B = 36000 N, partial factors 2 on
    // shaft and base, so that the partial candidate equals the global one with a factor of 2.
    const float S = 12000.0f, B = 36000.0f;
    const Row rows[] = {
        {"global and partial equal, shaft only larger: partial", true, true, true, false, 2.0f, 0.25f, 0.0f, 0.0f, 2},
        {"shaft only equal to them: shaft only", true, true, true, false, 2.0f, 0.5f, 0.0f, 0.0f, 3},
        {"global smaller, less the negative friction", true, true, true, false, 4.0f, 0.25f, 0.0f, 1024.0f, 1},
        {"shaft only equal to the smaller: shaft only", true, true, true, false, 4.0f, 1.0f, 0.0f, 0.0f, 3},
        {"partial and shaft only off", true, false, false, false, 2.0f, 0.25f, 0.0f, 0.0f, 1},
        {"limiting stress lower", true, true, true, true, 2.0f, 0.25f, 1000.0f, 0.0f, 4},
        {"limiting stress higher", true, true, true, true, 2.0f, 0.25f, 1e9f, 0.0f, 2},
        {"every switch off", false, false, false, false, 2.0f, 0.25f, 0.0f, 0.0f, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        CCapacityModelBuilder builder = StoredClayOverSand();
        Prepare(builder.WorkingLoad(), {0, 0, 0}, {10.0f});
        CMaterialLayer& n = m_Solver->m_MatArray[1];
        n.m_fTotalSF = S;
        n.m_fEndBearingBottom = B;
        n.m_fExtNegSF = row.m_fNegative;
        AnalysisOptions& options = m_Model->m_AnalysisOptions;
        options.SetGlobalFOS_WL(row.m_bGlobal);
        options.SetPartialFOS_WL(row.m_bPartial);
        options.SetShaftOnlyFOS_WL(row.m_bShaftOnly);
        options.SetLimitingPileStress_WL(row.m_bLimit);
        options.SetGlobalFos_WL(row.m_fGlobal);
        options.SetPartialSF_WL(2.0f);
        options.SetPartialBase_WL(2.0f);
        options.SetFactorShaftOnly_WL(row.m_fShaftOnly);
        options.SetLimitPileStress_WL(row.m_fLimitStress);
        m_Solver->StoreResults(nullptr, 0);
        const CLoadResult& record = LoadResults(*m_Model).at(0);
        // The section's area: pi x 0.6^2 / 4 = 0.2827433 m^2.
        const float area = 0.2827433f;
        const float candidates[] = {kNoFloat, (B + S) / row.m_fGlobal - row.m_fNegative,
                                    B / 2.0f + S / 2.0f - row.m_fNegative, S / row.m_fShaftOnly,
                                    area * row.m_fLimitStress};
        const bool any = row.m_bGlobal || row.m_bPartial || row.m_bShaftOnly;
        const float expected = any ? candidates[row.m_iCriterion] : kNoFloat;
        EXPECT_EQ(record.GetCriterion(), row.m_iCriterion);
        EXPECT_FLOAT_EQ(record.GetAllowableCap(), expected);
        EXPECT_EQ(n.m_iWLCriterionBottom, row.m_iCriterion);
        EXPECT_FLOAT_EQ(n.m_fAllowableCapBottom, expected);
    }
}

TEST_F(CStoreResultsTest, WorkingLoadTensionAndHollowPileWithoutCriteria)
{
    CCapacityModelBuilder builder = StoredClayOverSand();
    builder.WorkingLoad().HollowCircular(0.9f, 0.02f);
    Prepare(builder, {0, 0, 1}, {10.0f, 15.0f});
    AnalysisOptions& options = m_Model->m_AnalysisOptions;
    options.SetGlobalFOS_WL(false);
    options.SetPartialFOS_WL(false);
    options.SetShaftOnlyFOS_WL(false);
    options.SetLimitingPileStress_WL(false);
    options.SetShaftOnlyFOS_T_WL(false);
    options.SetLimitPileStress_T_WL(false);
    m_Solver->StoreResults(nullptr, 0);
    for (const CLoadResult& record : LoadResults(*m_Model)) {
        SCOPED_TRACE(record.GetDepth());
        EXPECT_EQ(record.GetAllowableCap(), kNoFloat);
        EXPECT_EQ(record.GetCriterion(), 0);
        EXPECT_EQ(record.GetAllowableCapTension(), kNoFloat);
        EXPECT_EQ(record.GetCriterionTension(), -1);
        // The per-criterion lists of a hollow pile: the tension entries without a shaft term keep
        // their marker, and none is a NaN.
        ASSERT_EQ(record.DesignCapTensionCriteria.size(), 4u);
        EXPECT_EQ(record.DesignCapTensionCriteria[2].Get(), kNoStoredValue);
        EXPECT_EQ(record.DesignCapTensionCriteria[3].Get(), kNoStoredValue);
        ASSERT_EQ(record.DesignCapCriteria.size(), 10u);
        for (const auto& entry : record.DesignCapCriteria)
            EXPECT_FALSE(std::isnan(entry.Get()));
    }

    // Tension: the shaft-only factor, then the limiting stress when it is lower.
    options.SetShaftOnlyFOS_T_WL(true);
    options.SetShaftFOS_T_WL(2.0);
    m_Solver->StoreResults(nullptr, 0);
    const CMaterialLayer& n = m_Solver->m_MatArray[1];
    EXPECT_EQ(LoadResults(*m_Model)[0].GetAllowableCapTension(), n.m_fExtSF / 2.0f);
    EXPECT_EQ(LoadResults(*m_Model)[0].GetCriterionTension(), 1);
    options.SetLimitPileStress_T_WL(true);
    options.SetLimitingPileStress_T_WL(1000.0);
    m_Solver->StoreResults(nullptr, 0);
    // The wall of the 0.9 m tube with a 20 mm wall: pi x 0.02 x 0.88 = 0.05529203 m^2.
    EXPECT_FLOAT_EQ(LoadResults(*m_Model)[0].GetAllowableCapTension(), 55.29203f);
    EXPECT_EQ(LoadResults(*m_Model)[0].GetCriterionTension(), 2);
    // Hollow: the plugged and unplugged capacities of the record's level.
    const CLoadResult& boundary = LoadResults(*m_Model)[1];
    EXPECT_EQ(boundary.GetWallEndBear(), m_Solver->m_MatArray[2].m_fEndBearingTop);
    EXPECT_EQ(boundary.GetPluggedEndBear(), m_Solver->m_MatArray[2].m_fPlugEndBearingTop);
}

// The toe at 10 m of an open tube: external friction e = 10000 N, internal i1 = 5000 N, plug-limited internal
// i2 = 2500 N, negative friction eN = 1250 N outside and iN = 625 N inside, annulus end bearing U = 40000 N and
// plugged P = 60000 N; every factor of safety 2. The candidates by hand:
//   1 global, unplugged      (5000 + 10000 + 40000)/2 - 1250 - 625 = 25625
//   2 global, plug-limited   (2500 + 10000 + 40000)/2 - 1250 - 625 = 24375
//   3 global, plugged        (60000 + 10000)/2 - 1250             = 33750
//   4 partial, unplugged     15000/2 + 40000/2 - 1875              = 25625
//   5 partial, plug-limited  12500/2 + 40000/2 - 1875              = 24375
//   6 partial, plugged       60000/2 + 10000/2 - 1250              = 33750
//   7 shaft only             10000/Fs
// A candidate replaces the running minimum only when strictly smaller.
TEST_F(CStoreResultsTest, WorkingLoadAllowableCapacityOfAHollowPile)
{
    struct Row
    {
        const char* m_Note;
        bool m_bGlobal, m_bPartial, m_bShaftOnly;
        float m_fShaftOnly, m_fPlugged;
        float m_fExpected;
        int m_iCriterion;
    };
    const Row rows[] = {
        {"global only: the plug-limited internal friction", true, false, false, 2.0f, 60000.0f, 24375.0f, 2},
        {"partial only", false, true, false, 2.0f, 60000.0f, 24375.0f, 5},
        {"both: the partial candidate equals the global one", true, true, false, 2.0f, 60000.0f, 24375.0f, 2},
        {"a weak plug: (20000 + 10000)/2 - 1250", true, true, false, 2.0f, 20000.0f, 13750.0f, 3},
        {"shaft only lower: 10000/1", true, true, true, 1.0f, 60000.0f, 10000.0f, 7},
        {"shaft only higher: 10000/0.25", true, true, true, 0.25f, 60000.0f, 24375.0f, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Note);
        CCapacityModelBuilder builder = StoredClayOverSand();
        builder.WorkingLoad().HollowCircular(0.9f, 0.02f);
        Prepare(builder, {0, 0, 0}, {10.0f});
        CMaterialLayer& n = m_Solver->m_MatArray[1];
        ASSERT_EQ(n.m_fExtSF, 10000.0f);
        n.m_fPlugEndBearingBottom = row.m_fPlugged;
        AnalysisOptions& options = m_Model->m_AnalysisOptions;
        options.SetGlobalFOS_WL(row.m_bGlobal);
        options.SetPartialFOS_WL(row.m_bPartial);
        options.SetShaftOnlyFOS_WL(row.m_bShaftOnly);
        options.SetLimitingPileStress_WL(false);
        options.SetGlobalFos_WL(2.0f);
        options.SetPartialSF_WL(2.0f);
        options.SetPartialBase_WL(2.0f);
        options.SetFactorShaftOnly_WL(row.m_fShaftOnly);
        m_Solver->StoreResults(nullptr, 0);
        const CLoadResult& record = LoadResults(*m_Model).at(0);
        EXPECT_EQ(record.GetAllowableCap(), row.m_fExpected);
        EXPECT_EQ(record.GetCriterion(), row.m_iCriterion);
        EXPECT_EQ(n.m_fAllowableCapBottom, row.m_fExpected);
        EXPECT_EQ(n.m_iWLCriterionBottom, row.m_iCriterion);
    }
}

TEST_F(CStoreResultsTest, OutputLevelThatIsNoIntervalBottomIsAnError)
{
    CCapacityModelBuilder builder = StoredClayOverSand();
    Prepare(builder.WorkingLoad(), {0, 0, 1}, {10.0f, 12.0f, 15.0f});
    m_Solver->StoreResults(nullptr, 0);
    // The records above the stray level are kept; the search never reads past the last interval.
    const std::vector<CLoadResult>& records = LoadResults(*m_Model);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].GetDepth(), 10.0f);
    EXPECT_EQ(m_Solver->m_CheckResult.m_nErrors, 1);
    EXPECT_EQ(m_Solver->m_CheckResult.m_bContinue, 0);
    EXPECT_NE(m_Solver->m_CheckResult.m_strErrors.find("1. Output level 12 not found among the calculation levels."),
              std::string::npos)
        << m_Solver->m_CheckResult.m_strErrors;
    // The profile points are still stored.
    EXPECT_FALSE(ProfilePoints(*m_Model).empty());
}

TEST_F(CStoreResultsTest, ProfilePointsAtTopsAndWhereTheSoilChanges)
{
    CCapacityModelBuilder builder = StoredClayOverSand();
    Prepare(builder.WorkingLoad(), {0, 0, 1}, {15.0f});
    CUDLSurcharges surcharge;
    surcharge.Setlevel(5.0000005); // one level with the calculation level at 5 m
    m_Model->m_Stages[0].m_UDLSurcharges.push_back(surcharge);
    m_Solver->StoreResults(nullptr, 0);

    const std::vector<CMaterialLayer>& r = m_Solver->m_MatArray;
    struct Expected
    {
        float m_fDepth;
        int m_iLayer;
        float m_fUnitFriction, m_fCohesion, m_fHorizontal;
    };
    const Expected expected[] = {
        {0.0f, 0, r[0].m_fFrictionPerPerimeterAbove, r[0].m_fCuTop, 0.0f},
        {5.0f, 0, r[0].m_fFrictionPerPerimeter, r[0].m_fCuBottom, 0.0f}, // the surcharge
        {5.0f, 0, r[1].m_fFrictionPerPerimeterAbove, r[1].m_fCuTop, 0.0f},
        {10.0f, 0, r[1].m_fFrictionPerPerimeter, r[1].m_fCuBottom, 0.0f}, // the layer changes
        {10.0f, 1, r[2].m_fFrictionPerPerimeterAbove, 0.0f, r[2].m_fHorzEffStressTop},
        {15.0f, 1, r[2].m_fFrictionPerPerimeter, 0.0f, r[2].m_fHorzEffStressBottom}, // the last
    };
    const std::vector<CProfileResults>& points = ProfilePoints(*m_Model);
    ASSERT_EQ(points.size(), std::size(expected));
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        EXPECT_EQ(points[i].GetDepth(), expected[i].m_fDepth);
        EXPECT_EQ(points[i].GetLayer(), expected[i].m_iLayer);
        EXPECT_EQ(points[i].GetMaterial(), 0); // the first material of either kind
        EXPECT_EQ(points[i].m_UnitFriction, std::vector<float>{expected[i].m_fUnitFriction});
        EXPECT_EQ(points[i].GetUndrainedCohesion(), expected[i].m_fCohesion);
        EXPECT_EQ(points[i].GetHorzEffStress(), expected[i].m_fHorizontal);
    }

    // The points stop at the deepest output level when a point is made there.
    m_Model->m_Stages[0].m_UDLSurcharges.clear();
    m_Solver->m_PileBaseLevels = {10.0f};
    m_Solver->StoreResults(nullptr, 0);
    ASSERT_EQ(ProfilePoints(*m_Model).size(), 3u);
    EXPECT_EQ(ProfilePoints(*m_Model).back().GetDepth(), 10.0f);
}

TEST_F(CStoreResultsTest, ProfilePointsCollectTheUnitFrictionOfEverySection)
{
    CCapacityModelBuilder builder = StoredClayOverSand();
    Prepare(builder.WorkingLoad().AddSection(0.9f), {0, 0, 1}, {15.0f});
    const auto frictions = [this](float scale) {
        for (CMaterialLayer& r : m_Solver->m_MatArray) {
            r.m_fFrictionPerPerimeterAbove *= scale;
            r.m_fFrictionPerPerimeter *= scale;
        }
    };
    m_Solver->StoreResults(nullptr, 0);
    const std::vector<CProfileResults> first = ProfilePoints(*m_Model);
    frictions(3.0f);
    m_Solver->StoreResults(nullptr, 1);
    const std::vector<CProfileResults>& both = ProfilePoints(*m_Model);
    ASSERT_EQ(both.size(), first.size());
    for (std::size_t i = 0; i < both.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        ASSERT_EQ(both[i].m_UnitFriction.size(), 2u);
        EXPECT_EQ(both[i].GetUnitFriction(0), first[i].GetUnitFriction(0));
        EXPECT_EQ(both[i].GetUnitFriction(1), 3.0f * first[i].GetUnitFriction(0));
    }
    // A new run starts again from the first section: nothing of the earlier run stays.
    m_Solver->StoreResults(nullptr, 0);
    for (const CProfileResults& point : ProfilePoints(*m_Model))
        EXPECT_EQ(point.m_UnitFriction.size(), 1u);
}

// A full run of an under-reamed solid pile with toes at 10 m (the clay's base) and 15 m: the
// under-ream friction comes off every friction and capacity the record carries, once.
//
// The friction of the under-ream (1.0 m high) and of the 0.5 m above it, on the 0.6 m shaft (perimeter 0.6 pi):
// - toe at 10 m, in the clay (alpha 0.5, cu from 40 kPa at 0 m to 80 kPa at 10 m): 8.5 to 9 m at a mean cu of
//   75 kPa and 9 to 10 m at 78 kPa: 0.5 x 0.6 pi x (75000 x 0.5 + 78000 x 1.0) = 34650 pi = 108856.2 N;
// - toe at 15 m, in the sand (beta 0.5; effective stress 180 kPa of clay, then 19 kN/m3 of sand less water
//   at 10 kN/m3 from the ground: 111.5 kPa at 13.5 m, 116 kPa at 14 m, 125 kPa at 15 m):
//   0.5 x 0.6 pi x (113750 x 0.5 + 120500 x 1.0) = 53212.5 pi = 167172.0 N.
// Under IS 2911 only the 0.5 m above the under-ream goes, and the effective stress stops growing at the
// critical depth of 15 diameters (9 m: 18 x 9 - 10 x 9 = 72 kPa):
// - toe at 10 m: 0.5 x 0.6 pi x 75000 x 0.5 = 11250 pi = 35342.9 N;
// - toe at 15 m: 0.5 x 0.6 pi x 72000 x 0.5 = 10800 pi = 33929.2 N.
constexpr double kPiStored = 3.14159265358979;
constexpr double kUnderreamFrictionAt10 = 34650.0 * kPiStored;       // N
constexpr double kUnderreamFrictionAt15 = 53212.5 * kPiStored;       // N
constexpr double kIS2911UnderreamFrictionAt10 = 11250.0 * kPiStored; // N
constexpr double kIS2911UnderreamFrictionAt15 = 10800.0 * kPiStored; // N
struct CMethodRow
{
    const char* m_Note;
    AnalysisOptions::CALC_METH m_eMethod;
};

class CUnderreamRunTest : public ::testing::TestWithParam<CMethodRow>
{};

TEST_P(CUnderreamRunTest, DeductionsAndDesignCapacities)
{
    const CMethodRow& row = GetParam();
    CCapacityModelBuilder builder = StoredClayOverSand();
    builder.LengthRange(10.0f, 15.0f, 1);
    switch (row.m_eMethod) {
    case AnalysisOptions::WORKING_LOAD: builder.WorkingLoad(); break;
    case AnalysisOptions::DESIGN_RESISTANCE: builder.DesignResistance(true); break;
    default: {
        builder.CodeBased(AnalysisOptions::IS2911);
        auto& code = dynamic_cast<CIS_2911&>(builder.DesignCode());
        code.SetCompressiveCapacityLimitedByPileMaterialStrength(true);
        code.SetCompressiveCalculationType(1);
        code.SetUserDefinedCompressiveStrength(1.0); // Pa: the material governs
        break;
    }
    }
    auto model = builder.Build();
    AnalysisOptions& options = model->m_AnalysisOptions;
    options.SetCompressiveCalculationType(1);
    options.SetUserDefinedCompressiveStrength(1.0);
    options.SetShaftResfact(1.3f);
    options.SetTotalFactor_DR(1.5);
    options.SetModelComp(1.2);
    // Working-load factors of safety of the partial, global and shaft-only criteria.
    options.SetPartialSF_WL(1.5f);
    options.SetGlobalFos_WL(2.5f);
    options.SetFactorShaftOnly_WL(1.25f);
    const double workingLoadShaftFactors[] = {1.5, 2.5, 1.25, 1.0};
    PileGeometry& pile = model->m_PileGeometry;
    pile.SetUnderream(1);
    pile.SetUnderDia(1.2f);
    pile.SetUnderHeight(1.0f);
    pile.SetUnderNoSF(0.5f);

    auto solver = PileTest::BindSolver(*model);
    solver->SetDepthArray();
    solver->SetMatArray(nullptr);
    solver->Solve(nullptr);
    ASSERT_EQ(solver->m_CheckResult.m_nErrors, 0);

    const std::vector<CLoadResult>& records = LoadResults(*model);
    ASSERT_EQ(records.size(), 3u); // 10, 10 at the sand's top, 15
    const bool working = row.m_eMethod == AnalysisOptions::WORKING_LOAD;
    for (std::size_t k = 0; k < records.size(); ++k) {
        SCOPED_TRACE("record " + std::to_string(k));
        const CLoadResult& record = records[k];
        const bool boundary = k == 1;
        EXPECT_EQ(record.AtLayerBoundary, boundary);
        std::size_t n = 0;
        while (std::fabs(solver->m_MatArray[n].m_fBottomLevel - (k == 2 ? 15.0f : 10.0f)) > 1e-6f)
            ++n;
        const CMaterialLayer& r = solver->m_MatArray[n];
        const CMaterialLayer& at = boundary ? solver->m_MatArray[n + 1] : r;
        const bool is2911 = row.m_eMethod == AnalysisOptions::CODE_BASED;
        const double handUnderream = k == 2 ? (is2911 ? kIS2911UnderreamFrictionAt15 : kUnderreamFrictionAt15)
                                            : (is2911 ? kIS2911UnderreamFrictionAt10 : kUnderreamFrictionAt10);
        const float underream = solver->RemoveUnderreamFriction(0, static_cast<int>(n));
        EXPECT_NEAR(underream, handUnderream, 0.05);
        EXPECT_EQ(record.GetExtSF(), r.m_fExtSF - underream);
        EXPECT_EQ(record.GetUltSFTension(), r.m_fTotalSF - underream);
        EXPECT_EQ(record.GetUltimateCap(), (boundary ? at.m_fUltimateCapTop : r.m_fUltimateCapBottom) - underream);

        const std::vector<double>& criteria = boundary ? at.m_CompCriteriaCapTop : r.m_CompCriteriaCapBottom;
        const int criterion = boundary ? at.m_iCriterionTop : r.m_iCriterionBottom;
        const float design = boundary ? at.m_fDesignCapTop : r.m_fDesignCapBottom;
        ASSERT_EQ(record.DesignCapCriteria.size(), criteria.size());
        if (working) {
            // Each criterion less the under-ream friction over its own factor of safety.
            ASSERT_EQ(criteria.size(), std::size(workingLoadShaftFactors));
            for (std::size_t i = 0; i < criteria.size(); ++i) {
                if (criteria[i] != kNoStoredValue) {
                    EXPECT_NEAR(record.DesignCapCriteria[i].Get(),
                                criteria[i] - handUnderream / workingLoadShaftFactors[i], 0.05);
                }
            }
            EXPECT_EQ(record.GetCriterion(), boundary ? at.m_iWLCriterionTop : r.m_iWLCriterionBottom);
            // The working-load method leaves the interval's design capacity at its unset value -1, and the
            // record stores it less the under-ream friction like every other capacity (the allowable
            // capacity is the working-load result).
            EXPECT_NEAR(record.GetDesignCap(), -1.0 - handUnderream, 0.05);
        } else {
            // The material strength governs: its capacity stays whole, in the list and as the design capacity.
            EXPECT_EQ(criterion, static_cast<int>(criteria.size()));
            EXPECT_EQ(record.GetCriterion(), criterion);
            EXPECT_EQ(record.GetDesignCap(), design);
            EXPECT_EQ(record.DesignCapCriteria.back().Get(), criteria.back());
            EXPECT_LT(record.DesignCapCriteria.front().Get(), criteria.front());
        }
        if (row.m_eMethod == AnalysisOptions::DESIGN_RESISTANCE) {
            // The partial-factor criterion takes the shaft factor, the total one the total factor.
            EXPECT_NEAR(record.DesignCapCriteria[0].Get(), criteria[0] - handUnderream / (1.3 * 1.2), 0.05);
            EXPECT_NEAR(record.DesignCapCriteria[1].Get(), criteria[1] - handUnderream / (1.5 * 1.2), 0.05);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, CUnderreamRunTest,
                         ::testing::Values(CMethodRow{"working load", AnalysisOptions::WORKING_LOAD},
                                           CMethodRow{"design resistance", AnalysisOptions::DESIGN_RESISTANCE},
                                           CMethodRow{"IS 2911", AnalysisOptions::CODE_BASED}),
                         [](const ::testing::TestParamInfo<CMethodRow>& info) {
                             return std::string(info.param.m_eMethod == AnalysisOptions::WORKING_LOAD ? "WorkingLoad"
                                                : info.param.m_eMethod == AnalysisOptions::DESIGN_RESISTANCE
                                                    ? "DesignResistance"
                                                    : "IS2911");
                         });

} // namespace
