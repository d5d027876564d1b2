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
