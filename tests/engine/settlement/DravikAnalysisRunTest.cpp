// Tests of the settlement run: result sizing and stored increments, progress, the retry with more increments, loads and prescribed displacements at the points, the increments of the load-transfer method across stages, and a failed length.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/PileData.h"
#include "engine/model/VarnekStrings.h"

#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/RecordingProgress.h"
#include "tests/common/ScriptedUserPrompt.h"
#include "tests/engine/settlement/ContinuumTestModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;
using PileTest::CRecordingProgress;
using PileTest::CScriptedUserPrompt;

const double kPiRun = 2.0 * std::asin(1.0);

// Dry sand from the ground (depth datum) and a pile of 0.6 m with its head at the ground, 4
// elements: 10 m gives element length 2.5 m, nodes at depths 0, 2.5, 5, 7.5, 10 and mid-points at
// 1.25, 3.75, 6.25, 8.75. The rigid boundary lies at 40 m.
CCapacityModelBuilder SandPile()
{
    CCapacityModelBuilder builder;
    builder.Drained("Sand", 30.0f).Profile("A").Layer(0.0f, "Sand");
    AnalysisOptions& options = builder.Model().m_AnalysisOptions;
    options.SetNum_Pile_Elements(4);
    options.SetRigidBoundaryLevel(40.0f);
    // Elastic-plastic t-z and tip-load curves of 20 MPa for the load-transfer method (global
    // index 2: the first curve after "None").
    CPileData& model = builder.Model();
    model.m_ElasPlasTZCurves.assign(1, CElasPlasTZCurve());
    model.m_ElasPlasTZCurves[0].m_YoungsModulus = 20e6;
    model.m_ElasPlasTipLoadCurves.assign(1, CElasPlasTipLoadCurve());
    model.m_ElasPlasTipLoadCurves[0].m_YoungsModulus = 20e6;
    model.m_DrainedMaterials.back().SetTZCurve(2);
    model.m_DrainedMaterials.back().SetTipLoadCurve(2);
    return builder;
}

void Method(CPileData& model, AnalysisOptions::SETT_CALC_METH method, int increments, int frequency,
            AnalysisOptions::INC_TYPE type = AnalysisOptions::LOAD_AND_DISP)
{
    model.m_AnalysisOptions.SetSettlementCalcMethod(method);
    model.m_AnalysisOptions.SetNum_Load_Inc(increments);
    model.m_AnalysisOptions.SetOutputFreq(frequency);
    model.m_AnalysisOptions.SetIncType(type);
}

// Appends copies of stage 0 until the model has `stages` stages, and sizes the results.
void Stages(CPileData& model, int stages)
{
    while (static_cast<int>(model.m_Stages.size()) < stages)
        model.m_Stages.push_back(model.m_Stages.front());
    CCapacityModelBuilder::SizeResultsForRun(model);
}

bool RunStageRun(CPileData& model, int stage, CDravikAnalysis::CMethodSeam seam = {}, int silent = 0,
                 IProgress* progress = nullptr)
{
    CDravikAnalysis analysis;
    analysis.m_bSilent = silent;
    analysis.m_iStage = stage;
    analysis.m_iSoilProfile = 0;
    analysis.m_Seam = std::move(seam);
    analysis.SetProgressBarSize(false);
    return analysis.DoAnalysis(model, progress);
}

const CPile_Soil_Results_Len_Sec_Inc& StoredRun(const CPileData& model, int stage, int profile = 0)
{
    return model.m_StageResults.at(static_cast<std::size_t>(stage))
        .m_SoilProfileResults.at(static_cast<std::size_t>(profile))
        .m_SettlementResults;
}

std::vector<int> IncrementNumbers(const CPile_Soil_Results_Len_Sec_Inc& set, int length, int section)
{
    std::vector<int> numbers;
    for (int k = 0; k < set.m_iNumIncrements; ++k)
        numbers.push_back(set.GetPileSoilResults(length, section, k).GetIncrementNumber());
    return numbers;
}

std::vector<int> FailureOptions(const CPile_Soil_Results_Len_Sec_Inc& set, int length, int section)
{
    std::vector<int> options;
    for (int k = 0; k < set.m_iNumIncrements; ++k)
        options.push_back(set.GetPileSoilResults(length, section, k).GetFailureOption());
    return options;
}

long Count(const CDravikVector<std::string>& texts, const std::string& text)
{
    return std::count(texts.begin(), texts.end(), text);
}

TEST(DravikAnalysisRunTest, StoresEveryFthIncrementAndTheLast)
{
    struct Case
    {
        int n, f, stored;
        const char* note;
    };
    const Case cases[] = {{10, 3, 4, "remainder adds the last"},
                          {9, 3, 3, "exact multiple"},
                          {5, 2, 3, "2, 4 and 5"},
                          {1, 1, 1, "one increment"},
                          {7, 0, 7, "frequency 0 counts as 1"},
                          {7, -2, 7, "negative frequency counts as 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(CDravikAnalysis::StoredIncrements(c.n, c.f), c.stored);
    }

    // Lengths 10 and 12 m, sections 0.6 and 0.8 m, n = 5, f = 2: section j of length i holds
    // increments 2, 4, 5 from index (i x 2 + j) x 3.
    auto model = SandPile().LengthRange(10.0f, 12.0f, 1).AddSection(0.8f).LoadRow(0.0, 1000.0, 0.0).Build();
    Method(*model, AnalysisOptions::T_Z, 5, 2);
    ASSERT_TRUE(RunStageRun(*model, 0));
    const CPile_Soil_Results_Len_Sec_Inc& set = StoredRun(*model, 0);
    EXPECT_EQ(set.m_iNumLengths, 2);
    EXPECT_EQ(set.m_iNumSections, 2);
    EXPECT_EQ(set.m_iNumIncrements, 3);
    ASSERT_EQ(set.GetResultCount(), 12u);
    const CDravikVector<CPile_Soil_Results> all = set.GetPile_Soil_Results();
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            SCOPED_TRACE(testing::Message() << "length " << i << " section " << j);
            EXPECT_EQ(IncrementNumbers(set, i, j), (std::vector<int>{2, 4, 5}));
            const CPile_Soil_Results& last = all[static_cast<std::size_t>((i * 2 + j) * 3 + 2)];
            ASSERT_EQ(last.m_vecLevelResults.size(), 5u);
            EXPECT_DOUBLE_EQ(last.m_vecLevelResults.back().m_dLevel, i == 0 ? -10.0 : -12.0); // the toe's level
        }
    }
    // A total load of 1000 N applied in five equal parts: 2/5, 4/5 and all of it.
    EXPECT_NEAR(set.GetPileSoilResults(0, 0, 0).GetAppliedLoad_Total(), 400.0, 1e-9);
    EXPECT_NEAR(set.GetPileSoilResults(0, 0, 2).GetAppliedLoad_Total(), 1000.0, 1e-9);
}

TEST(DravikAnalysisRunTest, ProgressAdvancesByTheShareOverLengthsAndSections)
{
    // Share 95 over 2 lengths x 3 sections: the integer part of 95 / 6 = 15, added before each run.
    auto model = SandPile().LengthRange(10.0f, 12.0f, 1).AddSection(0.8f).AddSection(1.0f).Build();
    Method(*model, AnalysisOptions::T_Z, 4, 1);
    CRecordingProgress progress;
    progress.SetPos(7);
    progress.m_Positions.clear();
    ASSERT_TRUE(RunStageRun(*model, 0, {}, 0, &progress));
    EXPECT_EQ(progress.m_Positions, (std::vector<int>{22, 37, 52, 67, 82, 97}));

    // No progress control: the same results.
    auto silent = SandPile().LengthRange(10.0f, 12.0f, 1).AddSection(0.8f).AddSection(1.0f).Build();
    Method(*silent, AnalysisOptions::T_Z, 4, 1);
    ASSERT_TRUE(RunStageRun(*silent, 0));
    EXPECT_EQ(StoredRun(*silent, 0), StoredRun(*model, 0));
}

// The friction of the elastic continuum stays incompatible while the options hold fewer increments
// than `compatibleFrom`.
CDravikAnalysis::CMethodSeam IncompatibleBelow(int compatibleFrom)
{
    CDravikAnalysis::CMethodSeam seam;
    seam.FrictionCompatible = [compatibleFrom](const CDravikAnalysis& analysis, int) {
        return analysis.m_pPileData->m_AnalysisOptions.GetNum_Load_Inc() >= compatibleFrom;
    };
    return seam;
}

std::string RetryQuestion(int increments)
{
    return "Warning: The relative displacement between pile and soil is not compatible with the skin friction at some "
           "nodes. The number of increments will be increased to " +
           std::to_string(increments) +
           ". Do you want to re-analyse with updated increments? Please note that it is not possible to stop the "
           "analysis midway, once it has started.";
}

TEST(DravikAnalysisRunTest, IncompatibleFrictionRetriesWithTenTimesTheIncrements)
{
    const std::string message601 = Varnek::LoadEngineString(601);
    struct Case
    {
        const char* note;
        int n, f;
        int compatibleFrom;
        std::deque<bool> answers;
        int silent;
        std::vector<std::string> questions;
        int finalN, finalF;
        long messages601;
        int lastIncrement; // of the stored results
    };
    const Case cases[] = {
        {"below 1000 unasked, profile recomputed", 20, 2, 200, {}, 0, {}, 200, 20, 0, 200},
        {"No keeps the results of 200", 200, 20, 1 << 30, {false}, 0, {RetryQuestion(2000)}, 200, 20, 1, 200},
        {"Yes repeats, then No",
         200,
         20,
         1 << 30,
         {true, false},
         0,
         {RetryQuestion(2000), RetryQuestion(20000)},
         2000,
         200,
         1,
         2000},
        {"silent behaves as No", 200, 20, 1 << 30, {true}, 1, {}, 200, 20, 1, 200},
        {"beyond the limit nothing is asked",
         2000,
         200,
         1 << 30,
         {true},
         0,
         {RetryQuestion(20000)},
         20000,
         2000,
         1,
         20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        // Two sections: after a No the second is kept without a question.
        auto model = SandPile().AddSection(0.8f).LoadRow(0.0, 1000.0, 0.0).Build();
        Method(*model, AnalysisOptions::ELASTIC_PLASTIC, c.n, c.f);
        CScriptedUserPrompt prompt(c.answers);
        model->SetUserPrompt(&prompt);
        ASSERT_TRUE(RunStageRun(*model, 0, IncompatibleBelow(c.compatibleFrom), c.silent));
        std::vector<std::string> asked;
        for (const auto& question : prompt.Questions())
            asked.push_back(question.m_sText);
        EXPECT_EQ(asked, c.questions);
        EXPECT_EQ(model->m_AnalysisOptions.GetNum_Load_Inc(), c.finalN);
        EXPECT_EQ(model->m_AnalysisOptions.GetOutputFreq(), c.finalF);
        EXPECT_EQ(Count(model->m_Stages[0].m_Messages, message601), c.messages601);
        const CPile_Soil_Results_Len_Sec_Inc& set = StoredRun(*model, 0);
        EXPECT_EQ(set.m_iNumIncrements, 10);
        for (int j = 0; j < 2; ++j)
            EXPECT_EQ(set.GetPileSoilResults(0, j, 9).GetIncrementNumber(), c.lastIncrement) << "section " << j;
        model->SetUserPrompt(nullptr);
    }
}

// Sets up one length and section of stage 0 without solving the increments (the stiffness fails
// on purpose), so that the loads and displacements at the points can be read.
CDravikAnalysis SetUpSection(CPileData& model)
{
    CDravikAnalysis analysis;
    analysis.m_Seam.StiffnessBuilt = [](const CDravikAnalysis&, int) { return false; };
    analysis.PrepareAnalysis(model);
    CDravikVector<CPile_Soil_Results> results;
    EXPECT_FALSE(analysis.CalculateSettlements_Solid_Circular(0, 0, 10.0, 0.6, 0.6, results, nullptr));
    return analysis;
}

TEST(DravikAnalysisRunTest, LoadsGoToThePointsByTheLeverRule)
{
    struct Case
    {
        const char* note;
        AnalysisOptions::SETT_CALC_METH method;
        double depth;
        std::vector<double> expected; // nodal loads 1..5 for 1000 N
    };
    const Case cases[] = {
        {"t-z: at node 2, wholly there", AnalysisOptions::T_Z, 2.5, {0, 1000, 0, 0, 0}},
        {"t-z: a fifth of the way from node 2 to 3", AnalysisOptions::T_Z, 3.0, {0, 800, 200, 0, 0}},
        {"t-z: just above the head goes to node 1", AnalysisOptions::T_Z, -5e-7, {1000, 0, 0, 0, 0}},
        {"t-z: just below the toe goes to the toe", AnalysisOptions::T_Z, 10.0 + 5e-7, {0, 0, 0, 0, 1000}},
        {"continuum: halfway between mid-points 1 and 2", AnalysisOptions::ELASTIC_PLASTIC, 2.5, {500, 500, 0, 0, 0}},
        {"continuum: at the head goes to mid-point 1", AnalysisOptions::ELASTIC_PLASTIC, 0.0, {1000, 0, 0, 0, 0}},
        {"continuum: below the last mid-point, shared with the toe",
         AnalysisOptions::ELASTIC_PLASTIC,
         9.375,
         {0, 0, 0, 500, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto model = SandPile().LoadRow(c.depth, 1000.0, 0.0).Build();
        Method(*model, c.method, 10, 1);
        const CDravikAnalysis analysis = SetUpSection(*model);
        ASSERT_EQ(analysis.m_vecNodalLoad.GetSize(), 5);
        for (int k = 1; k <= 5; ++k)
            EXPECT_NEAR(analysis.m_vecNodalLoad.GetAt(k), c.expected[static_cast<std::size_t>(k) - 1], 1e-9)
                << "point " << k;
    }
}

TEST(DravikAnalysisRunTest, PrescribedDisplacementsWithinTheToleranceAreNone)
{
    auto none = SandPile().LoadRow(0.0, 1000.0, 5e-7).LoadRow(10.0, 0.0, -5e-7).Build();
    Method(*none, AnalysisOptions::T_Z, 10, 1);
    const CDravikAnalysis without = SetUpSection(*none);
    EXPECT_EQ(without.m_bPrescribedDisp, 0);
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(without.m_vecPrescribedSoilDisp.GetAt(k), 0.0) << "node " << k;

    // 0.01 m at the head falling linearly to 0 at the toe: node k holds 0.01 x (5 - k) / 4.
    auto linear = SandPile().LoadRow(0.0, 0.0, 0.01).LoadRow(10.0, 0.0, 0.0).Build();
    Method(*linear, AnalysisOptions::T_Z, 10, 1);
    const CDravikAnalysis with = SetUpSection(*linear);
    EXPECT_EQ(with.m_bPrescribedDisp, 1);
    for (int k = 1; k <= 5; ++k)
        EXPECT_NEAR(with.m_vecPrescribedSoilDisp.GetAt(k), 0.01 * (5 - k) / 4.0, 1e-12) << "node " << k;
}

// Single precision keeps a ground of 100.1 m 1.5e-6 m lower (100.0999985), one of 42.9 m 1.5e-6 m
// higher (42.9000015) and one of 10.3 m 1.9e-7 m higher (10.3000002), as elevations or as depths: the
// pile head made from it, and the toe 10 m below, lie that rounding above or below a row entered at
// the ground or the toe. Such rows act at the head and the toe: 1000 N and 10 mm of soil displacement
// at the ground, 500 N and none at the toe give, on the sand pile of 4 elements, 1000 N on point 1
// and 500 N on the toe, and a soil displacement falling linearly from 10 mm at the head to 0 at the
// toe: 0.01 (1 - z / 10) at the depth z of each node (t-z) or mid-point (continuum).
TEST(DravikAnalysisRunTest, RowsAtTheGroundAndTheToeActThereWhicheverWaySinglePrecisionRoundsTheGround)
{
    for (const AnalysisOptions::DATUM datum : {AnalysisOptions::ELEVATION, AnalysisOptions::DEPTH}) {
        for (const double ground : {100.1, 42.9, 10.3}) {
            for (const AnalysisOptions::SETT_CALC_METH method :
                 {AnalysisOptions::T_Z, AnalysisOptions::ELASTIC_PLASTIC}) {
                const bool tz = method == AnalysisOptions::T_Z;
                SCOPED_TRACE(testing::Message() << (datum == AnalysisOptions::DEPTH ? "depth " : "elevation ") << ground
                                                << (tz ? ", t-z" : ", continuum"));
                const double s = datum == AnalysisOptions::DEPTH ? -1.0 : 1.0;
                auto model = SandPile().Build();
                model->m_AnalysisOptions.SetDatum(datum);
                model->m_AnalysisOptions.SetRigidBoundaryLevel(static_cast<float>(ground - s * 40.0));
                model->m_Stages[0].m_SoilProfiles[0].GetLayersArray()[0].SetTopLevel(static_cast<float>(ground));
                CPileSoilInterfaceData atGround;
                atGround.SetLevel(ground);
                atGround.SetAppliedLoad(1000.0);
                atGround.SetPrescribedSoilDisplacement(0.01);
                CPileSoilInterfaceData atToe;
                atToe.SetLevel(ground - s * 10.0);
                atToe.SetAppliedLoad(500.0);
                model->m_Stages[0].m_AppliedLoads = {atGround, atToe};
                Method(*model, method, 10, 1);
                const CDravikAnalysis analysis = SetUpSection(*model);
                ASSERT_EQ(analysis.m_vecNodalLoad.GetSize(), 5);
                const std::vector<double> loads = {1000.0, 0.0, 0.0, 0.0, 500.0};
                for (int k = 1; k <= 5; ++k)
                    EXPECT_NEAR(analysis.m_vecNodalLoad.GetAt(k), loads[static_cast<std::size_t>(k) - 1], 1e-9)
                        << "point " << k;
                ASSERT_EQ(analysis.m_bPrescribedDisp, 1);
                for (int k = 1; k <= 5; ++k) {
                    const double z = k == 5 ? 10.0 : (tz ? 2.5 * (k - 1) : 2.5 * (k - 1) + 1.25);
                    EXPECT_NEAR(analysis.m_vecPrescribedSoilDisp.GetAt(k), 0.01 * (1.0 - z / 10.0), 1e-12)
                        << "point " << k;
                }
            }
        }
    }
}

// A cyclic mechanical load acts at its own level, which a row of each sub-stage takes: at a ground
// that single precision keeps 1.5e-6 m below the level entered (elevation 100.1 m, depth 42.9 m), the
// load of the compression half-cycle, 1000 N, acts at the head.
TEST(DravikAnalysisRunTest, ACyclicLoadAtTheGroundActsAtTheHead)
{
    for (const auto& [datum, ground] :
         {std::pair{AnalysisOptions::ELEVATION, 100.1}, std::pair{AnalysisOptions::DEPTH, 42.9}}) {
        SCOPED_TRACE(testing::Message() << (datum == AnalysisOptions::DEPTH ? "depth " : "elevation ") << ground);
        const double s = datum == AnalysisOptions::DEPTH ? -1.0 : 1.0;
        auto model = SandPile().Build();
        model->m_AnalysisOptions.SetDatum(datum);
        model->m_Stages[0].m_SoilProfiles[0].GetLayersArray()[0].SetTopLevel(static_cast<float>(ground));
        model->m_AnalysisOptions.SetRigidBoundaryLevel(static_cast<float>(ground - s * 40.0));
        Method(*model, AnalysisOptions::T_Z, 10, 1);
        CStageData& stage = model->m_Stages[0];
        stage.SetCyclic(1);
        stage.SetNumCycles(1);
        stage.SetCyclicMechLoad(1000.0);
        stage.SetLoadLocation(ground);
        model->CreateCyclicSubStages(); // transient, compression, tension
        ASSERT_EQ(model->m_Stages.size(), 3u);
        CCapacityModelBuilder::SizeResultsForRun(*model);

        CDravikAnalysis analysis;
        analysis.m_iStage = 1;
        analysis.m_Seam.StiffnessBuilt = [](const CDravikAnalysis&, int) { return false; };
        analysis.PrepareAnalysis(*model);
        CDravikVector<CPile_Soil_Results> results;
        EXPECT_FALSE(analysis.CalculateSettlements_Solid_Circular(0, 0, 10.0, 0.6, 0.6, results, nullptr));
        for (int k = 1; k <= 5; ++k)
            EXPECT_NEAR(analysis.m_vecNodalLoad.GetAt(k), k == 1 ? 1000.0 : 0.0, 1e-9) << "point " << k;
        model->RemoveCyclicSubStages();
    }
}

TEST(DravikAnalysisRunTest, AThermalStagePairsItsForceAtTheHeadAndTheToe)
{
    // E = 30 GPa, alpha = 1e-5 per degree, 20 degrees over a 0.6 m section:
    // F = 30e9 x 1e-5 x 20 x pi/4 x 0.6^2 N, taken off point 1 and put on the toe in both methods.
    const double D = 0.6f;
    const double F = 30e9 * 1e-5 * 20.0 * kPiRun / 4.0 * D * D;
    struct Case
    {
        AnalysisOptions::SETT_CALC_METH method;
        int receiving;
    };
    for (const Case& c : {Case{AnalysisOptions::T_Z, 5}, Case{AnalysisOptions::ELASTIC_PLASTIC, 5}}) {
        SCOPED_TRACE(c.receiving);
        auto model = SandPile().Build();
        model->m_PileGeometry.SetYoungsModulus_Compression(30e9f);
        model->m_PileGeometry.SetCoeffThermal(1e-5);
        model->m_Stages[0].SetNonCyclicThermalLoadApplied(1);
        model->m_Stages[0].SetTempRange(20.0);
        Method(*model, c.method, 10, 1);
        const CDravikAnalysis analysis = SetUpSection(*model);
        for (int k = 1; k <= 5; ++k) {
            const double expected = k == 1 ? -F : (k == c.receiving ? F : 0.0);
            EXPECT_NEAR(analysis.m_vecNodalLoad.GetAt(k), expected, 1e-6 * F) << "point " << k;
        }
    }
}

TEST(DravikAnalysisRunTest, ASectionWithoutPairsTakesItsDiameter)
{
    auto model = SandPile().Build();
    CPileCrossSectionDim& section = model->m_PileGeometry.GetPileDimArray()[0];
    section.m_VaryingCrossSections.clear();
    section.SetShaftDia(0.8f);
    Method(*model, AnalysisOptions::T_Z, 2, 1);
    CDravikAnalysis analysis;
    ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
    EXPECT_DOUBLE_EQ(analysis.m_dShaftDiameter, 0.8f);
    EXPECT_DOUBLE_EQ(analysis.m_vecDiameter.GetAt(5), 0.8f);
}

// Counts beyond what the data check admits (a damaged or unchecked model) stop the run before
// anything is sized from them.
TEST(DravikAnalysisRunTest, CountsBeyondTheDataCheckLimitsStopTheRun)
{
    const struct
    {
        int increments;
        int elements;
    } rows[] = {{0, 4}, {100001, 4}, {2, 0}, {2, 1001}, {2147483647, 4}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.increments) + " increments, " + std::to_string(row.elements) + " elements");
        auto model = SandPile().Build();
        Method(*model, AnalysisOptions::T_Z, row.increments, 1);
        model->m_AnalysisOptions.SetNum_Pile_Elements(row.elements);
        CDravikAnalysis analysis;
        EXPECT_THROW(analysis.DoAnalysis(*model, nullptr), std::runtime_error);
        EXPECT_EQ(StoredRun(*model, 0).GetPile_Soil_Results().size(), 0u);
    }
    auto model = SandPile().Build();
    Method(*model, AnalysisOptions::T_Z, 2, 1);
    model->m_AnalysisOptions.SetNum_Pile_Elements(1000);
    CDravikAnalysis analysis;
    EXPECT_TRUE(analysis.DoAnalysis(*model, nullptr));
}

TEST(DravikAnalysisRunTest, LayerAtALevelInTheCurrentOrAnotherStage)
{
    // Stage 0: tops at depths 0, 5 and 12; stage 1: one layer only.
    auto model = CCapacityModelBuilder()
                     .Drained("Sand", 30.0f)
                     .Profile("A")
                     .Layer(0.0f, "Sand")
                     .Layer(5.0f, "Sand")
                     .Layer(12.0f, "Sand")
                     .Build();
    Stages(*model, 2);
    model->m_Stages[1].m_SoilProfiles[0].GetLayersArray().resize(1);
    CDravikAnalysis analysis;
    analysis.PrepareAnalysis(*model);
    struct Case
    {
        double level; // signed
        int layer;
        int layerInStage1;
    };
    const Case cases[] = {{-2.0, 0, 0}, {-5.0, 0, 0}, {-7.0, 1, 0}, {-12.0, 1, 0}, {-20.0, 2, 0}, {3.0, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(analysis.LayerTheLevelIsPresentIn(c.level), c.layer);
        EXPECT_EQ(analysis.LayerTheLevelIsPresentIn(c.level, 1), c.layerInStage1);
    }
}

TEST(DravikAnalysisRunTest, LaterTZStagesStartFromThePreviousStagesLastIncrement)
{
    auto model = SandPile().LoadRow(0.0, 1000.0, 0.0).Build();
    Stages(*model, 2);
    Method(*model, AnalysisOptions::T_Z, 4, 2);
    ASSERT_TRUE(RunStageRun(*model, 0));

    // The previous stage's last increment: shaft friction 1000 Pa at every node, 2 MPa under the
    // base, and a pile displacement of k mm at node k.
    CPile_Soil_Results_Len_Sec_Inc& previous = model->m_StageResults[0].m_SoilProfileResults[0].m_SettlementResults;
    CPile_Soil_Results last = previous.GetPileSoilResults(0, 0, 1);
    ASSERT_EQ(last.m_vecLevelResults.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        last.m_vecLevelResults[k].m_dShaftSkinFriction = 1000.0;
        last.m_vecLevelResults[k].m_dPileDisplacement = 0.001 * static_cast<double>(k + 1);
    }
    last.SetEndBearingStress(2e6);
    previous.SetPileSoilResults(0, 0, 1, last);

    CDravikAnalysis analysis;
    analysis.m_iStage = 1;
    // No passes: what the increments start from stays to be read.
    analysis.m_Seam.TZStatus = [](const CDravikAnalysis&, int) { return 0; };
    std::vector<double> limitingAtStiffness;
    analysis.m_Seam.StiffnessBuilt = [&](const CDravikAnalysis& a, int) {
        for (int k = 1; k <= a.m_vecLimitingNodalForce.GetSize(); ++k)
            limitingAtStiffness.push_back(a.m_vecLimitingNodalForce.GetAt(k));
        return true;
    };
    ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
    EXPECT_EQ(limitingAtStiffness, std::vector<double>(5, 0.0));
    // Carried shaft lengths: 1.25 m at the head and the toe, 2.5 m between; the diameter as the
    // section stores it, in single precision.
    const double shaft[] = {1.25, 2.5, 2.5, 2.5, 1.25};
    const double D = 0.6f;
    for (int k = 1; k <= 5; ++k) {
        double expected = kPiRun * 1000.0 * shaft[k - 1] * D;
        if (k == 5)
            expected += 0.25 * kPiRun * D * D * 2e6;
        EXPECT_NEAR(analysis.m_vecLimitingNodalForce.GetAt(k), expected, 1e-6) << "node " << k;
        EXPECT_NEAR(analysis.m_vecTZDisplacement.GetAt(k), 0.001 * k, 1e-15) << "node " << k;
    }
}

TEST(DravikAnalysisRunTest, ADivergedIncrementMarksItAndEveryLaterOne)
{
    auto model = SandPile().LoadRow(0.0, 1000.0, 0.0).Build();
    Method(*model, AnalysisOptions::T_Z, 10, 1);
    CDravikAnalysis::CMethodSeam seam;
    seam.TZStatus = [](const CDravikAnalysis&, int increment) { return increment == 3 ? -1 : 0; };
    ASSERT_TRUE(RunStageRun(*model, 0, seam));
    const CPile_Soil_Results_Len_Sec_Inc& set = StoredRun(*model, 0);
    EXPECT_EQ(FailureOptions(set, 0, 0), (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(IncrementNumbers(set, 0, 0), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    // A next stage of that length and section carries the failure without iterating.
    Stages(*model, 2);
    model->m_StageResults[0].m_SoilProfileResults[0].m_SettlementResults = set;
    int iterated = 0;
    CDravikAnalysis::CMethodSeam counting;
    counting.TZStatus = [&](const CDravikAnalysis&, int) { return ++iterated, 0; };
    ASSERT_TRUE(RunStageRun(*model, 1, counting));
    EXPECT_EQ(iterated, 0);
    EXPECT_EQ(FailureOptions(StoredRun(*model, 1), 0, 0), std::vector<int>(10, 1));
}

// PileTest::ContinuumPile in 6 elements and 10 increments, by either method (each t-z node and
// tip-load curve elastic-plastic up to its share of PileTest::kContinuumPileLimits).
std::unique_ptr<CPileData> ClayPileOfTenIncrements(double load, AnalysisOptions::SETT_CALC_METH method)
{
    auto model = PileTest::ContinuumPile(load, 30e9f, 20e6f, 6);
    model->m_AnalysisOptions.SetCalcSettlements(true);
    model->m_AnalysisOptions.SetNum_Load_Inc(10);
    model->m_AnalysisOptions.SetSettlementCalcMethod(method);
    if (method == AnalysisOptions::T_Z) {
        model->m_ElasPlasTZCurves.assign(1, CElasPlasTZCurve());
        model->m_ElasPlasTZCurves[0].m_YoungsModulus = 20e6;
        model->m_ElasPlasTipLoadCurves.assign(1, CElasPlasTipLoadCurve());
        model->m_ElasPlasTipLoadCurves[0].m_YoungsModulus = 20e6;
        model->m_UndrainedMaterials[0].SetTZCurve(2);
        model->m_UndrainedMaterials[0].SetTipLoadCurve(2);
    }
    return model;
}

// A run is judged by every increment it makes, stored or not. The same model is run with every
// increment stored and again stored every 2, 3 and 5 increments: each increment both store is the
// same record, the stage says the same, and a failed run is not repeated with more increments (which
// would not make the soil carry more). From the first failed increment on, every increment carries
// its failure, at its own load, without node records: one that starts from a failed state is no
// answer of the model. A load past what the soil carries fails alike in both methods, as a pile
// that plunges, as soon as that is known: the continuum before its passes, the load-transfer method
// at the first pass that might close the increment; no pass stood anywhere the model rests, and the
// record names no displacement, node or error. A pile carried beyond the 0.5 m the continuum
// follows names the displacement its pass reached beyond it.
TEST(DravikAnalysisRunTest, AFailedIncrementFailsEveryLaterOneWhateverTheStoringInterval)
{
    const double limits = PileTest::kContinuumPileLimits;
    struct Case
    {
        const char* note;
        std::function<std::unique_ptr<CPileData>()> model;
        double load; // N, at the head at the last increment
        int failing; // the first failed increment
        CPile_Soil_Results::FailureOption failure;
        int passes; // of the failed increment at most; -1: beyond the 0.5 m cap, some
    };
    const Case cases[] = {
        // 2.2 times the limits: 0.88 of them at increment 4, 1.1 at increment 5.
        {"continuum, the load past the soil's limits from increment 5",
         [&] { return ClayPileOfTenIncrements(2.2 * limits, AnalysisOptions::ELASTIC_PLASTIC); }, 2.2 * limits, 5,
         CPile_Soil_Results::DisplacementExceeded, 0},
        {"load transfer, the load past the soil's limits from increment 5",
         [&] { return ClayPileOfTenIncrements(2.2 * limits, AnalysisOptions::T_Z); }, 2.2 * limits, 5,
         CPile_Soil_Results::DisplacementExceeded, 3},
        // The pile rises with its soil, heaving 0.55 m, beyond the 0.5 m the run follows.
        {"continuum, heaving soil carrying the pile beyond 0.5 m at the first increments",
         [] { return PileTest::ContinuumPileHeavedPastTheCapAtUnstoredIncrements(); }, 0.97 * limits, 1,
         CPile_Soil_Results::DisplacementExceeded, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto every = c.model();
        Method(*every, every->m_AnalysisOptions.GetSettlementCalcMethod(), 10, 1,
               every->m_AnalysisOptions.GetIncType());
        ASSERT_TRUE(RunStageRun(*every, 0, {}, 1));
        const CPile_Soil_Results_Len_Sec_Inc& twin = StoredRun(*every, 0);
        ASSERT_EQ(twin.m_iNumIncrements, 10) << "no repeat with more increments";
        const CPile_Soil_Results& failed = twin.GetPileSoilResultsRef(0, 0, c.failing - 1);
        for (int k = 1; k <= 10; ++k) {
            SCOPED_TRACE(testing::Message() << "increment " << k);
            const CPile_Soil_Results& record = twin.GetPileSoilResultsRef(0, 0, k - 1);
            EXPECT_EQ(record.GetIncrementNumber(), k);
            EXPECT_NEAR(record.GetAppliedLoad_Total(), k / 10.0 * c.load, 1e-9 * c.load);
            if (k < c.failing) {
                EXPECT_EQ(record.GetFailureOption(), CPile_Soil_Results::Converged);
                EXPECT_EQ(record.m_vecLevelResults.size(), 7u);
                continue;
            }
            EXPECT_EQ(record.GetFailureOption(), c.failure);
            EXPECT_TRUE(record.m_vecLevelResults.empty());
            EXPECT_EQ(record.GetIterationNumber(), failed.GetIterationNumber()) << "not iterated";
        }
        if (c.passes >= 0) {
            EXPECT_LE(failed.GetIterationNumber(), c.passes);
            EXPECT_EQ(failed.GetMax_Disp(), 0.0);
            EXPECT_EQ(failed.GetMax_Disp_Node(), 0);
            EXPECT_EQ(failed.GetDispError(), 0.0);
            EXPECT_EQ(failed.GetStressError(), 0.0);
        } else {
            // The continuum follows the pile to the 0.5 m cap, and the stage says why, naming the
            // limit and where the pile passed it.
            EXPECT_GT(failed.GetMax_Disp(), 0.5);
            EXPECT_LT(failed.GetMax_Disp(), 0.55) << "a downward load never lifts the pile above its soil";
            EXPECT_GE(failed.GetMax_Disp_Node(), 1);
            ASSERT_EQ(every->m_Stages[0].m_Messages.size(), 1u);
            std::smatch said;
            ASSERT_TRUE(std::regex_match(every->m_Stages[0].m_Messages[0], said,
                                         std::regex("- The pile's displacement of ([0-9.]+) m at node ([0-9]+) passed "
                                                    "the limit of 0\\.5 m for pile length 10 m, cross-section 1 at "
                                                    "increment 1\\.\r\n")))
                << every->m_Stages[0].m_Messages[0];
            EXPECT_NEAR(std::stod(said[1]), failed.GetMax_Disp(), 1e-6);
            EXPECT_EQ(std::stoi(said[2]), failed.GetMax_Disp_Node());
        }

        for (const int f : {2, 3, 5}) {
            SCOPED_TRACE(testing::Message() << "stored every " << f);
            auto model = c.model();
            Method(*model, model->m_AnalysisOptions.GetSettlementCalcMethod(), 10, f,
                   model->m_AnalysisOptions.GetIncType());
            ASSERT_TRUE(RunStageRun(*model, 0, {}, 1));
            EXPECT_EQ(model->m_AnalysisOptions.GetNum_Load_Inc(), 10);
            EXPECT_EQ(model->m_AnalysisOptions.GetOutputFreq(), f);
            EXPECT_EQ(model->m_Stages[0].m_Messages, every->m_Stages[0].m_Messages);
            const CPile_Soil_Results_Len_Sec_Inc& set = StoredRun(*model, 0);
            ASSERT_EQ(set.m_iNumIncrements, CDravikAnalysis::StoredIncrements(10, f));
            for (int s = 0; s < set.m_iNumIncrements; ++s) {
                const CPile_Soil_Results& record = set.GetPileSoilResultsRef(0, 0, s);
                SCOPED_TRACE(testing::Message() << "increment " << record.GetIncrementNumber());
                EXPECT_EQ(record.GetIncrementNumber(), std::min(10, (s + 1) * f));
                EXPECT_TRUE(record == twin.GetPileSoilResultsRef(0, 0, record.GetIncrementNumber() - 1));
            }
            EXPECT_NE(set.GetPileSoilResultsRef(0, 0, set.m_iNumIncrements - 1).GetFailureOption(),
                      CPile_Soil_Results::Converged);
        }
    }

    // The load's reason, said once with the numbers worked by hand: 0.5 x 2.2 x 598.473 kN at
    // increment 5 against 598.473 kN.
    auto model = PileTest::ContinuumPilePastItsLimitsAtAnUnstoredIncrement();
    ASSERT_TRUE(RunStageRun(*model, 0, {}, 1));
    ASSERT_EQ(model->m_Stages[0].m_Messages.size(), 1u);
    std::smatch said;
    ASSERT_TRUE(std::regex_match(model->m_Stages[0].m_Messages[0], said,
                                 std::regex("- The load of ([0-9.]+) kN is more than the ([0-9.]+) kN the soil can "
                                            "carry for pile length 10 m, cross-section 1 at increment 5\\.\r\n")))
        << model->m_Stages[0].m_Messages[0];
    EXPECT_NEAR(std::stod(said[1]), 1.1 * limits / 1000.0, 1e-3);
    EXPECT_NEAR(std::stod(said[2]), limits / 1000.0, 1e-3);
}

// Records the t-z increment vectors at node `node` of each increment.
struct CIncrementLog
{
    std::vector<double> load;
    std::vector<double> soil;
    CDravikAnalysis::CMethodSeam Seam(int node)
    {
        CDravikAnalysis::CMethodSeam seam;
        seam.TZStatus = [this, node](const CDravikAnalysis& a, int) {
            load.push_back(a.m_vecIncrementLoad.GetAt(node));
            soil.push_back(a.m_vecIncrementSoilDisp.GetAt(node));
            return 0;
        };
        return seam;
    }
};

TEST(DravikAnalysisRunTest, TheChangeTheIncrementTypeDoesNotSpreadGoesOnAtTheFirstIncrement)
{
    // DISP_ONLY: 1000 N at the head in stage 0, 1500 N in stage 1: the change goes on whole at
    // increment 1 and the stored total is the change plus the previous load.
    auto model = SandPile().LoadRow(0.0, 1000.0, 0.0).Build();
    Stages(*model, 2);
    model->m_Stages[1].m_AppliedLoads[0].SetAppliedLoad(1500.0);
    Method(*model, AnalysisOptions::T_Z, 4, 2, AnalysisOptions::DISP_ONLY);
    CIncrementLog first;
    ASSERT_TRUE(RunStageRun(*model, 0, first.Seam(1)));
    EXPECT_EQ(first.load, (std::vector<double>{1000.0, 0.0, 0.0, 0.0}));
    CIncrementLog second;
    ASSERT_TRUE(RunStageRun(*model, 1, second.Seam(1)));
    EXPECT_EQ(second.load, (std::vector<double>{500.0, 0.0, 0.0, 0.0}));
    for (int k = 0; k < 2; ++k) {
        EXPECT_DOUBLE_EQ(StoredRun(*model, 0).GetPileSoilResults(0, 0, k).GetAppliedLoad_Total(), 1000.0);
        EXPECT_DOUBLE_EQ(StoredRun(*model, 1).GetPileSoilResults(0, 0, k).GetAppliedLoad_Total(), 1500.0);
    }
}

TEST(DravikAnalysisRunTest, LoadOnlyAppliesTheSoilDisplacementChangeOnceAndTheToeSubtractsAllOfIt)
{
    // 0.01 m of soil displacement along the whole pile in both stages, no load.
    auto model = SandPile().LoadRow(0.0, 0.0, 0.01).LoadRow(10.0, 0.0, 0.01).Build();
    Stages(*model, 2);
    Method(*model, AnalysisOptions::T_Z, 4, 2, AnalysisOptions::LOAD_ONLY);
    CIncrementLog first;
    CDravikAnalysis analysis;
    analysis.m_Seam = first.Seam(5);
    ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
    EXPECT_EQ(first.soil, (std::vector<double>{0.01, 0.0, 0.0, 0.0}));
    EXPECT_DOUBLE_EQ(analysis.SoilDisplacementAppliedSoFar(5, 1), 0.01);
    EXPECT_DOUBLE_EQ(analysis.SoilDisplacementAppliedSoFar(5, 4), 0.01);

    // The toe of stage 0's last increment displaced 0.05 m, its curves y = x: in stage 1 (same soil
    // displacement, so no change) the toe reads its curves at 0.05 - 0.01 = 0.04.
    CPile_Soil_Results_Len_Sec_Inc& previous = model->m_StageResults[0].m_SoilProfileResults[0].m_SettlementResults;
    CPile_Soil_Results last = previous.GetPileSoilResults(0, 0, 1);
    ASSERT_EQ(last.m_vecNodeCurves.size(), 6u);
    for (std::size_t t = 4; t < 6; ++t) {
        Tarko::Data::CTable& table = last.m_vecNodeCurves.Edit(t);
        table = Tarko::Data::CTable();
        table.AddPoint({-1.0f, -1.0f});
        table.AddPoint({1.0f, 1.0f});
    }
    last.m_vecLevelResults[4].m_dPileDisplacement = 0.05;
    previous.SetPileSoilResults(0, 0, 1, last);
    CIncrementLog second;
    ASSERT_TRUE(RunStageRun(*model, 1, second.Seam(5)));
    EXPECT_EQ(second.soil, (std::vector<double>{0.0, 0.0, 0.0, 0.0}));
    const CPile_Soil_Results result = StoredRun(*model, 1).GetPileSoilResults(0, 0, 1);
    const double area = kPiRun / 4.0 * 0.36;
    EXPECT_NEAR(result.GetEndBearingStress(), 0.04 / area, 1e-6);
    EXPECT_NEAR(result.m_vecLevelResults[4].m_dPileStress, 0.04 / area, 1e-6);
    EXPECT_NEAR(result.m_vecLevelResults[4].m_dShaftSkinFriction, 0.04 / (kPiRun * 0.6 * 1.25), 1e-6);
}

// Stiffness that cannot be built for the 12 m length, first section.
CDravikAnalysis::CMethodSeam FailAt12m()
{
    CDravikAnalysis::CMethodSeam seam;
    seam.StiffnessBuilt = [](const CDravikAnalysis& a, int section) {
        return !(a.m_dPileLength == 12.0 && section == 0);
    };
    return seam;
}

TEST(DravikAnalysisRunTest, AFailedLengthIsReportedAndTheResultsBeforeItKept)
{
    auto model = SandPile().LengthRange(10.0f, 12.0f, 1).LoadRow(0.0, 1000.0, 0.0).Build();
    Method(*model, AnalysisOptions::T_Z, 2, 1);
    EXPECT_FALSE(RunStageRun(*model, 0, FailAt12m()));
    EXPECT_EQ(
        Count(model->m_Stages[0].m_Messages, "- Settlement analysis failed for pile length 12 m, cross-section 1.\r\n"),
        1);
    // The failed length keeps no record that says it converged: each of its stored increments is
    // not converged, with its number.
    const CPile_Soil_Results_Len_Sec_Inc& set = StoredRun(*model, 0);
    EXPECT_EQ(IncrementNumbers(set, 0, 0), (std::vector<int>{1, 2}));
    EXPECT_EQ(FailureOptions(set, 0, 0), (std::vector<int>{0, 0}));
    EXPECT_EQ(IncrementNumbers(set, 1, 0), (std::vector<int>{1, 2}));
    EXPECT_EQ(FailureOptions(set, 1, 0), (std::vector<int>{2, 2}));
    EXPECT_FALSE(set.AllConverged());

    // The next stage: the failed length counts as not converged, and the stage says so of it; the
    // other goes on.
    Stages(*model, 2);
    model->m_Stages[1].m_Messages.clear();
    ASSERT_TRUE(RunStageRun(*model, 1));
    EXPECT_EQ(FailureOptions(StoredRun(*model, 1), 0, 0), (std::vector<int>{0, 0}));
    EXPECT_EQ(FailureOptions(StoredRun(*model, 1), 1, 0), (std::vector<int>{2, 2}));
    EXPECT_EQ(
        model->m_Stages[1].m_Messages,
        (CDravikVector<std::string>{"- The stage before this one failed for pile length 12 m, cross-section 1: "
                                    "this stage starts from no answer, and its increments are not analysed.\r\n"}));
}

// The sand pile in lengths of 8, 10 and 12 m (8 to 12 m in two steps), two sections, 1000 N at the
// head and 500 N at a depth of 11 m: the 500 N lie 3 m below the toe of the 8 m pile and 1 m below
// that of the 10 m pile, on neither. Those two lengths are not analysed: each stored increment (2 and
// 4 of 4) of both their sections is NotConverged without node records, and the stage says why once
// for each length. The 12 m pile carries both loads: its increments converge, the last with the
// whole 1500 N applied. Run again, the stage says nothing twice.
TEST(DravikAnalysisRunTest, ALoadBelowTheToeOfTheShorterLengthsLeavesThemUnanalysedAndSaysWhy)
{
    const std::vector<std::string> reasons = {
        "- The load of 0.5 kN at level 11 m lies below the toe of pile length 8 m (level 8 m): that length is not "
        "analysed.\r\n",
        "- The load of 0.5 kN at level 11 m lies below the toe of pile length 10 m (level 10 m): that length is not "
        "analysed.\r\n"};
    for (const AnalysisOptions::SETT_CALC_METH method : {AnalysisOptions::T_Z, AnalysisOptions::ELASTIC_PLASTIC}) {
        const bool tz = method == AnalysisOptions::T_Z;
        SCOPED_TRACE(tz ? "t-z" : "continuum");
        auto model = SandPile()
                         .LengthRange(8.0f, 12.0f, 2)
                         .AddSection(0.8f)
                         .LoadRow(0.0, 1000.0, 0.0)
                         .LoadRow(11.0, 500.0, 0.0)
                         .Build();
        Method(*model, method, 4, 2);
        for (int pass = 1; pass <= 2; ++pass) {
            ASSERT_TRUE(RunStageRun(*model, 0)) << "pass " << pass;
            EXPECT_EQ(
                std::vector<std::string>(model->m_Stages[0].m_Messages.begin(), model->m_Stages[0].m_Messages.end()),
                reasons)
                << "pass " << pass;
        }
        const CPile_Soil_Results_Len_Sec_Inc& set = StoredRun(*model, 0);
        ASSERT_EQ(set.m_iNumLengths, 3);
        for (int length = 0; length < 3; ++length) {
            for (int section = 0; section < 2; ++section) {
                SCOPED_TRACE(testing::Message() << "length " << length + 1 << ", section " << section + 1);
                const bool carried = length == 2;
                EXPECT_EQ(IncrementNumbers(set, length, section), (std::vector<int>{2, 4}));
                EXPECT_EQ(
                    FailureOptions(set, length, section),
                    (std::vector<int>(2, carried ? CPile_Soil_Results::Converged : CPile_Soil_Results::NotConverged)));
                const CPile_Soil_Results last = set.GetPileSoilResults(length, section, 1);
                EXPECT_EQ(last.m_vecLevelResults.empty(), !carried);
                if (carried) {
                    EXPECT_NEAR(last.GetAppliedLoad_Total(), 1500.0, 1e-9);
                }
            }
        }
        EXPECT_FALSE(set.AllConverged());
    }
}

TEST(DravikAnalysisRunTest, APreviousStageWithoutThisProfileCountsAsNotConverged)
{
    auto model = SandPile().LoadRow(0.0, 1000.0, 0.0).Build();
    Method(*model, AnalysisOptions::T_Z, 2, 1);
    Stages(*model, 2);
    model->m_Stages[1].m_SoilProfiles.push_back(model->m_Stages[1].m_SoilProfiles[0]);
    CCapacityModelBuilder::SizeResultsForRun(*model);
    model->m_StageResults[0].m_SoilProfileResults.resize(1);
    CDravikAnalysis analysis;
    analysis.m_iStage = 1;
    analysis.m_iSoilProfile = 1;
    ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
    EXPECT_EQ(FailureOptions(StoredRun(*model, 1, 1), 0, 0), (std::vector<int>{2, 2}));
}

} // namespace
