// Tests of load-transfer runs over a cyclic stage under a prescribed soil settlement, on every curve kind, and of the passes' displacement tolerance.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/PileData.h"

#include "tests/engine/settlement/LoadTransferTestModel.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

using namespace PileTest;

// A row of the stage's loads at a depth (m): an applied load (N) and a prescribed soil settlement (m).
CPileSoilInterfaceData Row(double depth, double load, double settlement)
{
    CPileSoilInterfaceData row;
    row.SetLevel(depth);
    row.SetAppliedLoad(load);
    row.SetPrescribedSoilDisplacement(settlement);
    return row;
}

const CPile_Soil_Results_Len_Sec_Inc& Stored(const CPileData& model, int stage)
{
    return model.m_StageResults.at(static_cast<std::size_t>(stage)).m_SoilProfileResults.at(0).m_SettlementResults;
}

// Runs every stage of the model, cyclic stages expanded into their sub-stages as the program runs
// them; true when every stage's analysis completed.
bool RunExpanded(CPileData& model)
{
    model.CreateCyclicSubStages();
    CCapacityModelBuilder::SizeResultsForRun(model);
    bool completed = true;
    for (int stage = 0; stage < static_cast<int>(model.m_Stages.size()); ++stage) {
        CDravikAnalysis analysis;
        analysis.m_bSilent = 1;
        analysis.m_iStage = stage;
        completed = analysis.DoAnalysis(model, nullptr) && completed;
    }
    return completed;
}

// The soil settles 5 mm all along the 10 m pile while 150 kN act at the head; then two cycles of
// 100 kN at the head. The offset tables follow each node along its curve at its displacement
// relative to the soil, so every increment of every sub-stage converges, whatever the curve.
TEST(DravikAnalysisCyclicCurvesTest, ACyclicStageUnderASoilSettlementReachesItsLastSubStageOnEveryCurveKind)
{
    struct Kind
    {
        const char* note;
        int tz, tip;
    };
    const Kind kinds[] = {{"elastic-plastic", TZ_EP, TIP_EP},    {"Chin & Poulos", TZ_CP, TIP_CP},
                          {"API 1993", TZ_API_CLAY, TIP_API},    {"Vijayvergiya", TZ_VIJ, TIP_VIJ},
                          {"user-specified", TZ_USER, TIP_USER}, {"logarithmic", TZ_LOG, TIP_LOG}};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.note);
        auto model = LoadTransferModel();
        SetCurves(*model, kind.tz, kind.tip);
        model->m_ConvergenceControl.SetMax_Num_Iterations(1000);
        CStageData& first = model->m_Stages[0];
        first.m_AppliedLoads.clear();
        first.m_AppliedLoads.push_back(Row(0.0, 150e3, 0.005));
        first.m_AppliedLoads.push_back(Row(10.0, 0.0, 0.005));
        CStageData cyclic = first;
        cyclic.SetCyclic(1);
        cyclic.SetNumCycles(2);
        cyclic.SetCyclicMechLoad(100e3);
        cyclic.SetLoadLocation(0.0);
        model->m_Stages.push_back(cyclic);

        EXPECT_TRUE(RunExpanded(*model));
        ASSERT_EQ(model->m_Stages.size(), 6u); // the first stage, then the transient and four cycle halves
        for (std::size_t stage = 0; stage < model->m_Stages.size(); ++stage) {
            SCOPED_TRACE(model->m_Stages[stage].Name());
            for (const std::string& message : model->m_Stages[stage].m_Messages)
                ADD_FAILURE() << message;
            const CPile_Soil_Results_Len_Sec_Inc& set = Stored(*model, static_cast<int>(stage));
            ASSERT_GT(set.m_iNumIncrements, 0);
            for (int i = 0; i < set.m_iNumIncrements; ++i)
                EXPECT_EQ(set.GetPileSoilResults(0, 0, i).GetFailureOption(), CPile_Soil_Results::Converged)
                    << "increment " << i + 1;
        }
    }
}

// Cycles in soil that stays elastic go back and forth along one line. The elastic-plastic springs of
// the load-transfer model (pi L E / (1.3 ln(10/0.3)): 17229216 N/m at the head, 34458432 N/m between,
// 30416030 N/m at the toe with its base) and bars of E_p A / 2.5 = 2261946890 N/m, solved by hand as a
// tridiagonal system, move the five nodes by 0.905690, 0.857326, 0.822023, 0.799243 and 0.788638 mm
// under 125 kN at the head; every spring stays below its limit up to 250 kN. A first stage of 150 kN,
// then two cycles of 100 kN at the head: the transient stays at 150 kN, each compression half ends
// at 250 kN and each tension half at 50 kN, each at its load over 125 kN times those displacements.
TEST(DravikAnalysisCyclicCurvesTest, ElasticCyclesEndEachHalfOnTheLinearSolution)
{
    const double perHeadLoad[5] = {9.05689919588e-4 / 125e3, 8.57326417673e-4 / 125e3, 8.22023401040e-4 / 125e3,
                                   7.99243064577e-4 / 125e3, 7.88638373314e-4 / 125e3}; // m/N
    auto model = LoadTransferModel();
    SetCurves(*model, TZ_EP, TIP_EP);
    model->m_ConvergenceControl.SetToleranceForDisplacement(1e-9);
    CStageData& first = model->m_Stages[0];
    first.m_AppliedLoads.clear();
    first.m_AppliedLoads.push_back(Row(0.0, 150e3, 0.0));
    CStageData cyclic = first;
    cyclic.SetCyclic(1);
    cyclic.SetNumCycles(2);
    cyclic.SetCyclicMechLoad(100e3);
    cyclic.SetLoadLocation(0.0);
    model->m_Stages.push_back(cyclic);
    EXPECT_TRUE(RunExpanded(*model));
    ASSERT_EQ(model->m_Stages.size(), 6u);
    const double totals[6] = {150e3, 150e3, 250e3, 50e3, 250e3, 50e3}; // N at the head, at each stage's end
    for (std::size_t stage = 0; stage < 6; ++stage) {
        SCOPED_TRACE(model->m_Stages[stage].Name());
        const CPile_Soil_Results_Len_Sec_Inc& set = Stored(*model, static_cast<int>(stage));
        ASSERT_GT(set.m_iNumIncrements, 0);
        const CPile_Soil_Results& last = set.GetPileSoilResults(0, 0, set.m_iNumIncrements - 1);
        ASSERT_EQ(last.GetFailureOption(), CPile_Soil_Results::Converged);
        ASSERT_EQ(last.m_vecLevelResults.size(), 5u);
        for (std::size_t k = 0; k < 5; ++k)
            EXPECT_NEAR(last.m_vecLevelResults[k].m_dPileDisplacement, totals[stage] * perHeadLoad[k], 1e-8) << k;
        EXPECT_NEAR(last.GetAppliedLoad_Total(), totals[stage], 1e-3) << "the load on the pile";
    }
}

// A displacement tolerance below the smallest the passes accept becomes that smallest, 1e-6 m:
// every converged increment then changed by no more than that in its last pass.
TEST(DravikAnalysisCyclicCurvesTest, ADisplacementToleranceBelowTheThresholdBecomesTheThreshold)
{
    auto model = LoadTransferModel();
    model->m_ConvergenceControl.SetMax_Num_Iterations(1000);
    model->m_ConvergenceControl.SetToleranceForDisplacement(5e-7);
    model->m_Stages[0].m_AppliedLoads.clear();
    model->m_Stages[0].m_AppliedLoads.push_back(Row(0.0, 500e3, 0.0));
    EXPECT_TRUE(RunExpanded(*model));
    const CPile_Soil_Results_Len_Sec_Inc& set = Stored(*model, 0);
    for (int i = 0; i < set.m_iNumIncrements; ++i) {
        SCOPED_TRACE(i + 1);
        const CPile_Soil_Results& record = set.GetPileSoilResults(0, 0, i);
        ASSERT_EQ(record.GetFailureOption(), CPile_Soil_Results::Converged);
        EXPECT_LE(record.GetDispError(), 1e-6);
    }
}

} // namespace
