// Tests of thermal stages in both settlement methods against what a heated pile must show: no stress
// where nothing restrains it, stresses between nothing and the fully restrained E alpha dT, soil forces
// in balance with the loads, and stored increments that carry the share of the temperature change
// their forces have reached.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;

const double kPiThermal = 2.0 * std::asin(1.0);

// A bored pile of 20 m and 0.9 m (30 GPa, alpha 1e-5 per degree) from the ground, heated by 20
// degrees: fully restrained it carries E alpha dT = 6 MPa. The clay around it (c_u 10 MPa) never
// yields, so the soil is linear: of `soil` Pa and nu 0.3 in the continuum, elastic-plastic t-z and
// tip-load curves of the same modulus in the load-transfer method.
constexpr double kThermalLength = 20.0;
const double kDiameter = 0.9f; // as the model stores it
const double kArea = kPiThermal / 4.0 * kDiameter * kDiameter;
constexpr double kRestrained = 30e9 * 1e-5 * 20.0;

struct CThermalPile
{
    AnalysisOptions::SETT_CALC_METH method = AnalysisOptions::ELASTIC_PLASTIC;
    int elements = 20;
    float soil = 50e6f; // Pa
    bool held = false;
    int increments = 1;
    double headLoad = 0.0; // N; with a load the stage is not thermal
    AnalysisOptions::INC_TYPE incrementType = AnalysisOptions::LOAD_AND_DISP;
};

std::unique_ptr<CPileData> Model(const CThermalPile& p)
{
    CCapacityModelBuilder builder;
    builder.SolidCircular(0.9f).SingleLength(static_cast<float>(kThermalLength));
    builder.Undrained("Clay", 1e7f, 1e7f).Profile("A").Layer(0.0f, "Clay");
    if (p.headLoad != 0.0)
        builder.LoadRow(0.0, p.headLoad, 0.0);
    CPileData& model = builder.Model();
    PileUndrainedMaterial& clay = model.m_UndrainedMaterials.at(0);
    clay.SetSFCompMethod(PileUndrainedMaterial::USER_SPEC_ALPHA);
    clay.SetAlpha(0.5f);
    clay.SetEBCompMethod(PileUndrainedMaterial::USER_SPEC_NC);
    clay.SetNc(9.0f);
    AnalysisOptions& options = model.m_AnalysisOptions;
    options.SetSettlementCalcMethod(p.method);
    options.SetNum_Pile_Elements(p.elements);
    options.SetNum_Load_Inc(p.increments);
    options.SetOutputFreq(1);
    options.SetIncType(p.incrementType);
    // The continuum's soil: a half-space (the rigid boundary far below), the base on the surface form.
    options.SetRigidBoundaryLevel(1e7f);
    options.SetPoissonRatio_Soil(0.3f);
    options.SetYoungsModulus_Above_ToeLevel(p.soil);
    options.SetYoungsModulus_Below_ToeLevel(p.soil);
    options.SetIncludeSoilAboveBase(false);
    // The load-transfer method's curves of the same soil.
    CElasPlasTZCurve shaft;
    shaft.m_YoungsModulus = p.soil;
    shaft.m_YoungsModulusGradient = 0.0;
    shaft.m_PoissonsRatio = 0.3;
    model.m_ElasPlasTZCurves.assign(1, shaft);
    CElasPlasTipLoadCurve tip;
    tip.m_YoungsModulus = p.soil;
    tip.m_YoungsModulusGradient = 0.0;
    tip.m_PoissonsRatio = 0.3;
    model.m_ElasPlasTipLoadCurves.assign(1, tip);
    clay.SetTZCurve(2); // the first elastic-plastic curve (1 is none)
    clay.SetTipLoadCurve(2);

    PileGeometry& pile = model.m_PileGeometry;
    pile.SetYoungsModulus_Compression(30e9f);
    pile.SetCoeffThermal(1e-5);
    pile.SetFixedHead(p.held);
    if (p.headLoad == 0.0) {
        model.m_Stages[0].SetNonCyclicThermalLoadApplied(1);
        model.m_Stages[0].SetTempRange(20.0);
    }
    return builder.Build();
}

// Every stored increment of the single length and section of stage 0.
std::vector<CPile_Soil_Results> Solve(const CThermalPile& p)
{
    auto model = Model(p);
    CDravikAnalysis analysis;
    analysis.m_bSilent = 1;
    EXPECT_TRUE(analysis.DoAnalysis(*model, nullptr));
    const CPile_Soil_Results_Len_Sec_Inc& set =
        model->m_StageResults.at(0).m_SoilProfileResults.at(0).m_SettlementResults;
    std::vector<CPile_Soil_Results> stored;
    for (int i = 0; i < set.m_iNumIncrements; ++i) {
        stored.push_back(set.GetPileSoilResults(0, 0, i));
        EXPECT_EQ(stored.back().GetFailureOption(), CPile_Soil_Results::Converged) << "increment " << i + 1;
    }
    return stored;
}

// The pile stresses of the shaft points (mid-points of the continuum, nodes above the toe of the
// load-transfer method).
std::vector<double> Stresses(const CPile_Soil_Results& result)
{
    std::vector<double> stresses;
    for (std::size_t k = 0; k + 1 < result.m_vecLevelResults.size(); ++k)
        stresses.push_back(result.m_vecLevelResults[k].m_dPileStress);
    return stresses;
}

// The continuum's soil forces (N) from the stored friction of each element and the base pressure.
double ContinuumSoilForce(const CPile_Soil_Results& result)
{
    const std::size_t N = result.m_vecLevelResults.size() - 1;
    const double dl = kThermalLength / static_cast<double>(N);
    double total = result.m_vecLevelResults[N].m_dShaftSkinFriction * kArea;
    for (std::size_t k = 0; k < N; ++k)
        total += result.m_vecLevelResults[k].m_dShaftSkinFriction * kPiThermal * kDiameter * dl;
    return total;
}

TEST(DravikAnalysisThermalTest, AHeldPileWithoutSoilGrowsFreelyWithoutStress)
{
    // Soil of 1 Pa holds nothing: the pile grows by alpha dT z below its held head and carries no
    // stress, whatever the mesh.
    for (const int elements : {3, 10, 40}) {
        SCOPED_TRACE(elements);
        CThermalPile p;
        p.elements = elements;
        p.soil = 1.0f;
        p.held = true;
        const CPile_Soil_Results result = Solve(p).back();
        for (const double stress : Stresses(result))
            EXPECT_NEAR(stress, 0.0, 1e-6 * kRestrained);
        const double dl = kThermalLength / elements;
        EXPECT_NEAR(result.m_vecLevelResults.front().m_dPileDisplacement, 1e-5 * 20.0 * dl / 2.0, 1e-9);
        EXPECT_NEAR(result.m_vecLevelResults.back().m_dPileDisplacement, 1e-5 * 20.0 * kThermalLength, 1e-9);
    }
}

TEST(DravikAnalysisThermalTest, ContinuumStressesStayWithinTheRestrainedStressAndTheSoilForcesBalance)
{
    for (const int elements : {5, 20, 80}) {
        for (const bool held : {false, true}) {
            SCOPED_TRACE(testing::Message() << elements << " elements, " << (held ? "held" : "free") << " head");
            CThermalPile p;
            p.elements = elements;
            p.held = held;
            const CPile_Soil_Results result = Solve(p).back();
            const std::vector<double> stresses = Stresses(result);
            EXPECT_GE(*std::min_element(stresses.begin(), stresses.end()), 0.0);
            EXPECT_LE(*std::max_element(stresses.begin(), stresses.end()), kRestrained);
            // Nothing but the held head acts on the pile from outside the soil: a free pile's soil
            // forces sum to nothing, a held one's to the force that holds its head.
            if (!held) {
                EXPECT_NEAR(ContinuumSoilForce(result), 0.0, 1e-9 * kRestrained * kArea);
            }
        }
    }
}

TEST(DravikAnalysisThermalTest, AHeadLoadIsCarriedWholeByTheContinuumSoilForces)
{
    for (const int elements : {1, 3, 10, 40, 160}) {
        SCOPED_TRACE(elements);
        CThermalPile p;
        p.elements = elements;
        p.headLoad = 1e6;
        EXPECT_NEAR(ContinuumSoilForce(Solve(p).back()), 1e6, 1e-6);
    }
}

// The two methods model the same soil differently (the continuum couples every point through the
// half-space, the load-transfer springs are uncoupled): under a head load of 1 MN the pile's head
// settles 1.96 mm by the continuum and 1.56 mm by the springs, 26 % apart. The largest thermal
// stresses (free head 0.77 and 0.63 MPa, held head 1.86 and 1.99 MPa) lie no further apart than that.
TEST(DravikAnalysisThermalTest, ContinuumAgreesWithTheLoadTransferMethodOnTheSameSoil)
{
    CThermalPile loadedContinuum;
    loadedContinuum.headLoad = 1e6;
    CThermalPile loadedSprings = loadedContinuum;
    loadedSprings.method = AnalysisOptions::T_Z;
    const double models = std::fabs(Solve(loadedContinuum).back().m_vecLevelResults.front().m_dPileDisplacement /
                                        Solve(loadedSprings).back().m_vecLevelResults.front().m_dPileDisplacement -
                                    1.0);
    EXPECT_GT(models, 0.1);
    EXPECT_LT(models, 0.4);
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held head" : "free head");
        CThermalPile continuum;
        continuum.held = held;
        CThermalPile springs = continuum;
        springs.method = AnalysisOptions::T_Z;
        const std::vector<double> a = Stresses(Solve(continuum).back());
        const std::vector<double> b = Stresses(Solve(springs).back());
        const double largest = *std::max_element(a.begin(), a.end());
        const double largestBySprings = *std::max_element(b.begin(), b.end());
        EXPECT_LE(std::fabs(largest / largestBySprings - 1.0), models);
    }
}

TEST(DravikAnalysisThermalTest, EachStoredIncrementCarriesItsShareOfTheTemperatureChange)
{
    // In linear soil increment i of 10 is i/10 of the final state, stresses and displacements alike,
    // when the increments spread the loads; with displacements only, the temperature change (a pair
    // of loads) goes on whole at the first increment and every increment is the final state.
    for (const auto type : {AnalysisOptions::LOAD_AND_DISP, AnalysisOptions::LOAD_ONLY, AnalysisOptions::DISP_ONLY})
        for (const auto method : {AnalysisOptions::ELASTIC_PLASTIC, AnalysisOptions::T_Z}) {
            for (const bool held : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << (method == AnalysisOptions::T_Z ? "load transfer" : "continuum") << ", "
                             << (held ? "held" : "free") << " head, increment type " << type);
                CThermalPile p;
                p.method = method;
                p.held = held;
                p.increments = 10;
                p.incrementType = type;
                const std::vector<CPile_Soil_Results> stored = Solve(p);
                ASSERT_EQ(stored.size(), 10u);
                const CPile_Soil_Results& last = stored.back();
                for (std::size_t i = 0; i < stored.size(); ++i) {
                    const double share = type == AnalysisOptions::DISP_ONLY ? 1.0 : static_cast<double>(i + 1) / 10.0;
                    ASSERT_EQ(stored[i].m_vecLevelResults.size(), last.m_vecLevelResults.size());
                    for (std::size_t k = 0; k < last.m_vecLevelResults.size(); ++k) {
                        SCOPED_TRACE(testing::Message() << "increment " << i + 1 << ", level " << k + 1);
                        const CPile_Soil_Results_Level& level = stored[i].m_vecLevelResults[k];
                        const CPile_Soil_Results_Level& final = last.m_vecLevelResults[k];
                        EXPECT_NEAR(level.m_dPileStress, share * final.m_dPileStress, 1e-6 * kRestrained);
                        EXPECT_NEAR(level.m_dPileDisplacement, share * final.m_dPileDisplacement, 1e-9);
                    }
                }
            }
        }
}

TEST(DravikAnalysisThermalTest, AStageAfterAThermalStageTakesTheTemperatureBackByItsShare)
{
    // Load transfer: heated in stage 1, back to the first temperature in stage 2 (no thermal load), each
    // in 10 increments. A free pile in linear soil goes back along the way it came: increment i of the
    // second stage is (1 - i/10) of the first stage's final state.
    CThermalPile p;
    p.method = AnalysisOptions::T_Z;
    p.increments = 10;
    auto model = Model(p);
    CStageData cooled = model->m_Stages[0];
    cooled.SetNonCyclicThermalLoadApplied(0);
    cooled.SetTempRange(0.0);
    model->m_Stages.push_back(cooled);
    CCapacityModelBuilder::SizeResultsForRun(*model);
    for (int stage = 0; stage < 2; ++stage) {
        CDravikAnalysis analysis;
        analysis.m_bSilent = 1;
        analysis.m_iStage = stage;
        ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
    }
    const auto stored = [&model](int stage, int increment) {
        return model->m_StageResults.at(static_cast<std::size_t>(stage))
            .m_SoilProfileResults.at(0)
            .m_SettlementResults.GetPileSoilResults(0, 0, increment - 1);
    };
    const std::vector<double> heated = Stresses(stored(0, 10));
    ASSERT_GT(*std::max_element(heated.begin(), heated.end()), 0.1 * kRestrained);
    for (int i = 1; i <= 10; ++i) {
        const CPile_Soil_Results result = stored(1, i);
        ASSERT_EQ(result.GetFailureOption(), CPile_Soil_Results::Converged) << i;
        const std::vector<double> stresses = Stresses(result);
        ASSERT_EQ(stresses.size(), heated.size());
        for (std::size_t k = 0; k < heated.size(); ++k)
            EXPECT_NEAR(stresses[k], (1.0 - i / 10.0) * heated[k], 1e-6 * kRestrained) << i << ", " << k;
    }
}

// The continuum with a held head: a stage holds the head where the stage before it left it. The head
// of the first stage's pile stands half an element above mid-point 1, found from that point's
// displacement and the mechanical strain of the top half element (the stress less the first stage's own
// thermal stress). In soil of 1 Pa the pile grows by alpha dT z from the head whatever came before:
// - nothing (a stage whose temperature change of 15 degrees is not applied), then 20 degrees: as the
//   one stage of 20 degrees, mid-point 1 at alpha dT dl / 2 and the toe at alpha dT L, without stress;
// - 20 degrees, then 30: the head still at nothing, the pile grown by alpha 30 z;
// and a free pile heated in stage 1 and back at the first temperature without load in stage 2 (soil of
// 50 MPa) stands again where it started, without stress.
TEST(DravikAnalysisThermalTest, AContinuumStageStartsFromWhereThePreviousStageLeftThePile)
{
    struct Case
    {
        const char* note;
        float soil; // Pa
        bool held;
        double first, second; // degrees
        bool firstApplied, secondApplied;
    };
    const Case cases[] = {
        {"held, nothing then 20 degrees", 1.0f, true, 15.0, 20.0, false, true},
        {"held, 20 then 30 degrees", 1.0f, true, 20.0, 30.0, true, true},
        {"held, 20 then 20 degrees", 1.0f, true, 20.0, 20.0, true, true},
        {"free, 20 degrees then nothing", 50e6f, false, 20.0, 0.0, true, false},
    };
    const int elements = 4;
    const double dl = kThermalLength / elements;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        CThermalPile p;
        p.elements = elements;
        p.soil = c.soil;
        p.held = c.held;
        auto model = Model(p);
        model->m_Stages[0].SetNonCyclicThermalLoadApplied(c.firstApplied ? 1 : 0);
        model->m_Stages[0].SetTempRange(c.first);
        CStageData second = model->m_Stages[0];
        second.SetNonCyclicThermalLoadApplied(c.secondApplied ? 1 : 0);
        second.SetTempRange(c.second);
        model->m_Stages.push_back(second);
        CCapacityModelBuilder::SizeResultsForRun(*model);
        for (int stage = 0; stage < 2; ++stage) {
            CDravikAnalysis analysis;
            analysis.m_bSilent = 1;
            analysis.m_iStage = stage;
            ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
        }
        const CPile_Soil_Results_Len_Sec_Inc& set =
            model->m_StageResults.at(1).m_SoilProfileResults.at(0).m_SettlementResults;
        const CPile_Soil_Results result = set.GetPileSoilResults(0, 0, set.m_iNumIncrements - 1);
        ASSERT_EQ(result.GetFailureOption(), CPile_Soil_Results::Converged);
        ASSERT_EQ(result.m_vecLevelResults.size(), static_cast<std::size_t>(elements) + 1);
        const double strain = c.secondApplied ? 1e-5 * c.second : 0.0; // the free strain of the second stage
        for (std::size_t k = 0; k < static_cast<std::size_t>(elements); ++k) {
            EXPECT_NEAR(result.m_vecLevelResults[k].m_dPileStress, 0.0, 1e-6 * kRestrained) << k;
            EXPECT_NEAR(result.m_vecLevelResults[k].m_dPileDisplacement, strain * (static_cast<double>(k) + 0.5) * dl,
                        1e-9)
                << k;
        }
        EXPECT_NEAR(result.m_vecLevelResults.back().m_dPileDisplacement, strain * kThermalLength, 1e-9);
    }
}

} // namespace
