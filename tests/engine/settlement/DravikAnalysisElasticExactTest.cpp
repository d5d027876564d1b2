// Tests of the elastic continuum near failure: a pile at 95 % of its capacity in two increments converges without more increments, matches the answer of very tight tolerances and of ten times the increments, and the stored soil forces of every increment carry its load.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>

namespace {

using PileTest::CCapacityModelBuilder;

const double kPi = 2.0 * std::asin(1.0);

// The pile: 12 m of 0.6 m and 25 GPa in clay of c_u 60 kPa (alpha 0.5, N_c 9) in 24 elements, the
// rigid boundary at 24 m. Its limits: 0.5 x 60 kPa over the shaft and 9 x 60 kPa under the base.
constexpr int kElements = 24;
constexpr double kLength = 12.0;                                                   // m
constexpr double kD = 0.6f;                                                        // m, stored in single precision
constexpr double kCu = 60e3;                                                       // Pa
constexpr double kShaftLimit = 0.5 * kCu;                                          // Pa
const double kBaseArea = kPi * kD * kD / 4.0;                                      // m2
const double kCapacity = kShaftLimit * kPi * kD * kLength + 9.0 * kCu * kBaseArea; // N, 831.3 kN

std::unique_ptr<CPileData> TwelveMetrePile(double load, int increments)
{
    auto model = CCapacityModelBuilder()
                     .Undrained("Clay", static_cast<float>(kCu), static_cast<float>(kCu))
                     .Profile("A")
                     .Layer(0.0f, "Clay")
                     .SingleLength(static_cast<float>(kLength))
                     .LoadRow(0.0, load, 0.0)
                     .Build();
    model->m_UndrainedMaterials.at(0).SetEBCompMethod(PileUndrainedMaterial::USER_SPEC_NC);
    model->m_UndrainedMaterials.at(0).SetNc(9.0f);
    AnalysisOptions& options = model->m_AnalysisOptions;
    options.SetSettlementCalcMethod(AnalysisOptions::ELASTIC_PLASTIC);
    options.SetNum_Pile_Elements(kElements);
    options.SetRigidBoundaryLevel(24.0f);
    options.SetNum_Load_Inc(increments);
    options.SetOutputFreq(1);
    options.SetIncType(AnalysisOptions::LOAD_AND_DISP);
    model->m_PileGeometry.SetYoungsModulus_Compression(25e9f);
    return model;
}

// The tightest settings the data check accepts, with passes enough to reach them.
void Tight(CPileData& model)
{
    model.m_ConvergenceControl.SetToleranceForSkinFriction(0.001);
    model.m_ConvergenceControl.SetToleranceForDisplacement(1e-9);
    model.m_ConvergenceControl.SetMax_Num_Iterations(100000);
}

const CPile_Soil_Results_Len_Sec_Inc& Stored(const CPileData& model)
{
    return model.m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
}

bool RunStage(CPileData& model, CDravikAnalysis& analysis)
{
    analysis.m_bSilent = 1;
    analysis.m_iStage = 0;
    analysis.m_iSoilProfile = 0;
    analysis.SetProgressBarSize(false);
    return analysis.DoAnalysis(model, nullptr);
}

double Head(const CPileData& model)
{
    const CPile_Soil_Results_Len_Sec_Inc& set = Stored(model);
    return set.GetPileSoilResultsRef(0, 0, set.m_iNumIncrements - 1).m_vecLevelResults.front().m_dPileDisplacement;
}

// The soil forces a stored increment holds: shaft friction over each shaft point's 0.5 m of
// shaft, base pressure over the base.
double CarriedForce(const CPile_Soil_Results& record)
{
    double carried = 0.0;
    for (std::size_t k = 0; k < record.m_vecLevelResults.size(); ++k) {
        const double area = k < kElements ? kPi * kD * kLength / kElements : kBaseArea;
        carried += record.m_vecLevelResults[k].m_dShaftSkinFriction * area;
    }
    return carried;
}

TEST(DravikAnalysisElasticExactTest, NinetyFivePercentInTwoIncrementsNeedsNoMoreIncrements)
{
    const double load = 0.95 * kCapacity; // 789.7 kN
    auto model = TwelveMetrePile(load, 2);
    CDravikAnalysis analysis;
    ASSERT_TRUE(RunStage(*model, analysis));

    // No retry: the increments and the output frequency stay as the user set them, the friction
    // is compatible and no warning is left.
    EXPECT_EQ(model->m_AnalysisOptions.GetNum_Load_Inc(), 2);
    EXPECT_EQ(model->m_AnalysisOptions.GetOutputFreq(), 1);
    EXPECT_TRUE(analysis.m_bFrictionCompatible);
    EXPECT_TRUE(model->m_Stages[0].m_Messages.empty());
    const CPile_Soil_Results_Len_Sec_Inc& set = Stored(*model);
    ASSERT_EQ(set.m_iNumIncrements, 2);
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(set.GetPileSoilResultsRef(0, 0, k).GetFailureOption(), CPile_Soil_Results::Converged);

    // The settlement is the one of very tight tolerances, and of ten times the increments.
    auto tight = TwelveMetrePile(load, 2);
    Tight(*tight);
    CDravikAnalysis tightAnalysis;
    ASSERT_TRUE(RunStage(*tight, tightAnalysis));
    auto fine = TwelveMetrePile(load, 20);
    CDravikAnalysis fineAnalysis;
    ASSERT_TRUE(RunStage(*fine, fineAnalysis));
    EXPECT_EQ(fine->m_AnalysisOptions.GetNum_Load_Inc(), 20);
    EXPECT_GT(Head(*model), 0.0);
    EXPECT_NEAR(Head(*model), Head(*tight), 0.005 * Head(*tight));
    EXPECT_NEAR(Head(*fine), Head(*model), 1e-4 * Head(*model));

    // What the soil carries is the head load.
    EXPECT_NEAR(CarriedForce(set.GetPileSoilResultsRef(0, 0, 1)), load, 1e-4 * load);
}

TEST(DravikAnalysisElasticExactTest, EveryStoredIncrementIsASolutionOfItsLoad)
{
    // At 97 % of the capacity in 20 increments, each stored increment: its soil forces carry its
    // load; no shaft friction beyond its limit; and every shaft point short of its limit moves with
    // the soil beside it (the soil displacement of the stored forces), within the displacement
    // tolerance.
    const double load = 0.97 * kCapacity;
    auto model = TwelveMetrePile(load, 20);
    CDravikAnalysis analysis;
    ASSERT_TRUE(RunStage(*model, analysis));
    EXPECT_EQ(model->m_AnalysisOptions.GetNum_Load_Inc(), 20);
    const double tolerance = model->m_ConvergenceControl.GetToleranceForDisplacement();
    const double frictionTolerance = model->m_ConvergenceControl.GetToleranceForSkinFriction();
    const CPile_Soil_Results_Len_Sec_Inc& set = Stored(*model);
    ASSERT_EQ(set.m_iNumIncrements, 20);
    int slipping = 0;
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(testing::Message() << "increment " << k + 1);
        const CPile_Soil_Results& record = set.GetPileSoilResultsRef(0, 0, k);
        ASSERT_EQ(record.GetFailureOption(), CPile_Soil_Results::Converged);
        const double applied = load * (k + 1) / 20.0;
        EXPECT_NEAR(record.GetAppliedLoad_Total(), applied, 1e-6 * applied);
        EXPECT_NEAR(CarriedForce(record), applied, 1e-4 * applied);
        for (int j = 0; j < kElements; ++j) {
            const CPile_Soil_Results_Level& level = record.m_vecLevelResults.at(static_cast<std::size_t>(j));
            EXPECT_LE(std::fabs(level.m_dShaftSkinFriction), kShaftLimit * (1.0 + 1e-6)) << "point " << j + 1;
            if (std::fabs(level.m_dShaftSkinFriction) < kShaftLimit - frictionTolerance)
                EXPECT_NEAR(level.m_dPileDisplacement, level.m_dSoilDisplacementAtPile, tolerance) << "point " << j + 1;
            else if (k == 19)
                ++slipping;
        }
    }
    // Near failure the check meets both: points that slip and points that hold.
    EXPECT_GT(slipping, 0);
    EXPECT_LT(slipping, kElements);
}

TEST(DravikAnalysisElasticExactTest, ALoadBeyondTheCapacityFails)
{
    auto model = TwelveMetrePile(1.01 * kCapacity, 2);
    CDravikAnalysis analysis;
    ASSERT_TRUE(RunStage(*model, analysis));
    const CPile_Soil_Results_Len_Sec_Inc& set = Stored(*model);
    ASSERT_GE(set.m_iNumIncrements, 1);
    EXPECT_NE(set.GetPileSoilResultsRef(0, 0, set.m_iNumIncrements - 1).GetFailureOption(),
              CPile_Soil_Results::Converged);
}

} // namespace
