// The plug-limited internal friction of an open pile: the stretches of the toe interval, and the
// friction and capacities that come out of a run.
#include "engine/capacity/Solver.h"

#include "engine/design/IS_2911.h"
#include "engine/model/PileDrainedMaterial.h"
#include "engine/model/PileData.h"
#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;

constexpr float kDiameter = 0.6f;
constexpr float kWall = 0.02f;

// An open pipe pile (D 0.6 m, wall 0.02 m, internal friction factor 1) in clay of alpha 0.5 with the
// end bearing of N_c by the section, under the working-load method, in depths.
CCapacityModelBuilder PipeInClay()
{
    CCapacityModelBuilder builder;
    builder.WorkingLoad().Datum(AnalysisOptions::DEPTH).HollowCircular(kDiameter, kWall);
    builder.Model().m_PileGeometry.SetIntSF(1.0f);
    builder.Model().m_AnalysisOptions.m_eNegSFHandler = AnalysisOptions::IGNORE_INTERNAL_NSF;
    return builder;
}

PileUndrainedMaterial& LastClay(CPileData& model)
{
    PileUndrainedMaterial& clay = model.m_UndrainedMaterials.back();
    clay.SetSFCompMethod(PileUndrainedMaterial::USER_SPEC_ALPHA);
    clay.SetAlpha(0.5f);
    clay.SetEBCompMethod(PileUndrainedMaterial::CALC_NC);
    return clay;
}

// The area of soil inside the pipe at the toe (m2).
double PlugArea()
{
    const double pi = 2.0 * std::asin(1.0);
    return pi * kDiameter * kDiameter / 4.0 - pi * kWall * (kDiameter - kWall);
}

// The solver after the levels and intervals of the first soil profile are set, before the run.
std::unique_ptr<CSolver> Prepared(CPileData& model)
{
    auto solver = std::make_unique<CSolver>(nullptr, true);
    solver->GetInputData(&model);
    solver->m_iStage = 0;
    solver->SetSoilProfile(0);
    solver->SetDepthArray();
    solver->SetMatArray(nullptr);
    return solver;
}

std::unique_ptr<CSolver> SolvedPlugging(CPileData& model)
{
    auto solver = Prepared(model);
    solver->Solve(nullptr);
    return solver;
}

const CLoadResult& ToeResult(const CPileData& model)
{
    return model.m_StageResults[0].m_SoilProfileResults[0].GetSectionResultArray()[0].GetLoadResultArray().back();
}

int LastInterval(const CSolver& solver) { return static_cast<int>(solver.m_MatArray.size()) - 1; }

TEST(SolverAutopluggingTest, OneClayIntervalHoldsTheBaseForceOfSixCu)
{
    CCapacityModelBuilder builder = PipeInClay();
    builder.Undrained("Clay", 50e3f, 50e3f).Profile("P").Layer(0.0f, "Clay").SingleLength(10.0f);
    LastClay(builder.Model());
    auto model = builder.Build();
    auto solver = SolvedPlugging(*model);

    ASSERT_EQ(solver->m_MatArray.size(), 1u);
    EXPECT_NEAR(ToeResult(*model).GetIntSFAuto(), 6.0 * 50e3 * PlugArea(), 1.0);
    EXPECT_NEAR(ToeResult(*model).GetIntSFAuto(), 73890.0, 1.0);
}

TEST(SolverAutopluggingTest, SoftOverStiffClayGivesThePlugLimitedCapacity)
{
    struct Case
    {
        const char* m_Name;
        int m_iAutoPlugging;
        double m_dUltimate;
    };
    for (const Case& c : {Case{"auto-plugging on", 1, 443995.0}, Case{"auto-plugging off", 0, 590368.0}}) {
        SCOPED_TRACE(c.m_Name);
        CCapacityModelBuilder builder = PipeInClay();
        builder.Undrained("Soft", 20e3f, 20e3f);
        LastClay(builder.Model());
        builder.Undrained("Stiff", 200e3f, 200e3f);
        LastClay(builder.Model());
        builder.Profile("P").Layer(0.0f, "Soft").Layer(10.0f, "Stiff").SingleLength(10.5f);
        builder.Model().m_PileGeometry.SetAutoPlugging(c.m_iAutoPlugging);
        auto model = builder.Build();
        SolvedPlugging(*model);

        const CLoadResult& toe = ToeResult(*model);
        // The plug holds 6·c_u·A_p of the soft clay, then moves through the stiff clay.
        EXPECT_NEAR(toe.GetIntSFAuto(), 117521.0, 2.0);
        EXPECT_NEAR(toe.GetUltimateCap(), c.m_dUltimate, 2.0);
        EXPECT_NEAR(toe.GetUnplugCapAuto(), 443995.0, 2.0);
        EXPECT_NEAR(toe.GetUnplugCap(), 590368.0, 2.0);
        EXPECT_NEAR(toe.GetPlugCap(), 622035.0, 2.0);
    }
}

// The law and the end bearing of the first stretch of a uniform clay, by method and strength.
TEST(SolverAutopluggingTest, LawFollowsTheMethodWithinItsStrengthRange)
{
    struct Case
    {
        int m_iMethod;
        float m_fCu;
        CSolver::TAU_SF_VARIATION m_eLaw;
    };
    const Case cases[] = {
        {PileUndrainedMaterial::API2, 24001.0f, CSolver::TAU_API2},
        {PileUndrainedMaterial::API2, 71999.0f, CSolver::TAU_API2},
        {PileUndrainedMaterial::API2, 24000.5f, CSolver::TAU_LINEAR},
        {PileUndrainedMaterial::API2, 71999.5f, CSolver::TAU_LINEAR},
        {PileUndrainedMaterial::IS_2911, 40000.0f, CSolver::TAU_IS_2911},
        {PileUndrainedMaterial::IS_2911, 140000.0f, CSolver::TAU_IS_2911},
        {PileUndrainedMaterial::IS_2911, 39999.0f, CSolver::TAU_LINEAR},
        {PileUndrainedMaterial::IS_2911, 140001.0f, CSolver::TAU_LINEAR},
        {PileUndrainedMaterial::USER_SPEC_ALPHA, 50000.0f, CSolver::TAU_LINEAR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.m_iMethod) + " at " + std::to_string(c.m_fCu));
        CCapacityModelBuilder builder = PipeInClay();
        builder.Undrained("Clay", c.m_fCu, c.m_fCu).Profile("P").Layer(0.0f, "Clay").SingleLength(10.0f);
        LastClay(builder.Model()).SetSFCompMethod(c.m_iMethod);
        auto model = builder.Build();
        auto solver = Prepared(*model);

        const std::vector<CSolver::PlugSegment> segments = solver->GetPlugSegments(LastInterval(*solver), 0);
        ASSERT_EQ(segments.size(), 1u);
        EXPECT_EQ(segments[0].m_eLaw, c.m_eLaw);
        // N_c of an open section is 6.
        EXPECT_NEAR(segments[0].m_dQb, 6.0 * c.m_fCu * PlugArea(), 1e-3 * c.m_fCu);
    }
}

// c_u from 20 to 60 kPa over one 10 m interval: the end bearing 6·c_u reaches 240 kPa at 5 m and
// α·c_u reaches the friction limit where the limit puts it.
TEST(SolverAutopluggingTest, PeakLimitsCutTheIntervalOnceWhenTheyCoincide)
{
    struct Case
    {
        const char* m_Name;
        float m_fTauLimit;
        std::vector<double> m_Starts;
    };
    const Case cases[] = {
        {"both at 5 m", 20e3f, {0.0, 5.0}},
        {"within 1e-6 m", 20e3f + 1e-3f, {0.0, 5.0}},
        {"friction at 7.5 m", 25e3f, {0.0, 5.0, 7.5}},
        {"friction at 2.5 m", 15e3f, {0.0, 2.5, 5.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        CCapacityModelBuilder builder = PipeInClay();
        builder.Undrained("Clay", 20e3f, 60e3f).Profile("P").Layer(0.0f, "Clay").SingleLength(10.0f);
        PileUndrainedMaterial& clay = LastClay(builder.Model());
        clay.SetLEBTotalSpec(1);
        clay.SetLEBTotal(240e3f);
        clay.SetLSFTotalType(PileUndrainedMaterial::PEAK);
        clay.SetLSFTotal(c.m_fTauLimit);
        auto model = builder.Build();
        auto solver = Prepared(*model);
        ASSERT_EQ(solver->m_MatArray.size(), 1u);
        solver->m_MatArray[0].m_fCuTop = 20e3f;
        solver->m_MatArray[0].m_fCuBottom = 60e3f;

        const std::vector<CSolver::PlugSegment> segments = solver->GetPlugSegments(LastInterval(*solver), 0);
        ASSERT_EQ(segments.size(), c.m_Starts.size());
        for (std::size_t k = 0; k < segments.size(); ++k)
            EXPECT_NEAR(segments[k].m_dStart, c.m_Starts[k], 1e-4) << k;
        // Below its limit the friction stays at the limit without a gradient, and the base force at
        // the limiting end bearing from 5 m down.
        const CSolver::PlugSegment& last = segments.back();
        EXPECT_NEAR(last.m_dTau, c.m_fTauLimit, 1.0);
        EXPECT_EQ(last.m_dTauGradient, 0.0);
        EXPECT_NEAR(last.m_dQb, 240e3 * PlugArea(), 1.0);
        EXPECT_NEAR(last.m_dQbGradient, 0.0, 1e-6);
        EXPECT_NEAR(segments[0].m_dTauGradient, 0.5 * 4e3, 1e-6);
    }
}

// α·c_u = 30 kPa throughout a layer whose average friction may be at most 20 kPa: from the first
// interval on, the friction is held at the limit.
TEST(SolverAutopluggingTest, AverageLimitHoldsEveryIntervalOfALayerAtItsCap)
{
    CCapacityModelBuilder builder = PipeInClay();
    builder.Undrained("Clay", 60e3f, 60e3f).Profile("P").Layer(0.0f, "Clay").LengthRange(2.0f, 10.0f, 4);
    PileUndrainedMaterial& clay = LastClay(builder.Model());
    clay.SetLSFTotalType(PileUndrainedMaterial::AVERAGE);
    clay.SetLSFTotal(20e3f);
    auto model = builder.Build();
    auto solver = SolvedPlugging(*model);

    ASSERT_GE(solver->m_MatArray.size(), 3u);
    for (int k = 0; k <= LastInterval(*solver); ++k) {
        SCOPED_TRACE(k);
        for (const CSolver::PlugSegment& segment : solver->GetPlugSegments(k, 0)) {
            EXPECT_NEAR(segment.m_dTau, 20e3, 1e-3);
            EXPECT_EQ(segment.m_dTauGradient, 0.0);
            EXPECT_EQ(segment.m_eLaw, CSolver::TAU_LINEAR);
        }
    }
}

TEST(SolverAutopluggingTest, NoEndBearingLeavesTheUnloadedPlugUnloaded)
{
    CCapacityModelBuilder builder = PipeInClay();
    builder.Undrained("Clay", 50e3f, 50e3f).Profile("P").Layer(0.0f, "Clay").SingleLength(10.0f);
    LastClay(builder.Model()).SetEBCompMethod(PileUndrainedMaterial::DIRECT_QB);
    auto model = builder.Build();
    auto solver = Prepared(*model);
    CMaterialLayer& r = solver->m_MatArray.back();
    r.m_fQbTop = 0.0f;
    r.m_fQbBottom = 0.0f;
    r.m_fIntSFPlug = 0.0f;
    r.m_fIntNegSFPlug = 0.0f;

    solver->EvaluateAutopluggingSkinFriction(LastInterval(*solver), 0, false);
    EXPECT_EQ(r.m_fIntSFPlug, 0.0f);
    EXPECT_EQ(r.m_fIntNegSFPlug, 0.0f);
}

// A clay that drags the pile down: the plug takes it as negative skin friction only when the
// handling says so, and the factored values go to the matching list.
TEST(SolverAutopluggingTest, NegativeSkinFrictionGoesWhereTheHandlingSays)
{
    for (const auto handler : {AnalysisOptions::CONSIDER_INTERNAL_NSF, AnalysisOptions::IGNORE_INTERNAL_NSF}) {
        SCOPED_TRACE(handler);
        CCapacityModelBuilder builder = PipeInClay();
        builder.Undrained("Clay", 50e3f, 50e3f).Profile("P").Layer(0.0f, "Clay", false).SingleLength(10.0f);
        LastClay(builder.Model());
        builder.Model().m_AnalysisOptions.m_eNegSFHandler = handler;
        auto model = builder.Build();
        auto solver = SolvedPlugging(*model);

        const CMaterialLayer& r = solver->m_MatArray.back();
        const bool negative = handler == AnalysisOptions::CONSIDER_INTERNAL_NSF;
        EXPECT_EQ(r.m_fIntNegSFPlug > 0.0f, negative);
        EXPECT_EQ(r.m_fIntSFPlug > 0.0f, !negative);
        ASSERT_EQ(r.m_IntSFPlug_F.size(), 1u);
        ASSERT_EQ(r.m_IntNegSFPlug_F.size(), 1u);
        EXPECT_NEAR(r.m_IntNegSFPlug_F[0], r.m_fIntNegSFPlug, 1.0);
        EXPECT_NEAR(r.m_IntSFPlug_F[0], r.m_fIntSFPlug, 1.0);
    }
}

// The factored plug friction: one entry per material factor set, divided by the set's factor.
TEST(SolverAutopluggingTest, FactoredEntriesFollowTheMethodAndCode)
{
    struct Case
    {
        const char* m_Name;
        void (*m_Setup)(CCapacityModelBuilder&);
        std::size_t m_Sets;
        double m_dFirstFactor;
    };
    const Case cases[] = {
        {"EC7", [](CCapacityModelBuilder& b) { b.CodeBased(AnalysisOptions::EC7); }, 2, -1.0},
        {"EC7 UK", [](CCapacityModelBuilder& b) { b.CodeBased(AnalysisOptions::EC7_UK); }, 2, -1.0},
        {"IS 2911", [](CCapacityModelBuilder& b) { b.CodeBased(AnalysisOptions::IS2911); }, 1, 1.0},
        {"working load", [](CCapacityModelBuilder&) {}, 1, -1.0},
        {"design resistance", [](CCapacityModelBuilder& b) { b.DesignResistance(); }, 1, 1.25},
        {"design resistance, user-given friction",
         [](CCapacityModelBuilder& b) {
             b.DesignResistance();
             b.Model().m_UndrainedMaterials.back().SetSFCompMethod(PileUndrainedMaterial::DIRECT_QS);
         },
         1, 1.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        CCapacityModelBuilder builder = PipeInClay();
        builder.Undrained("Clay", 50e3f, 50e3f).Profile("P").Layer(0.0f, "Clay").SingleLength(10.0f);
        LastClay(builder.Model()).SetMFSoilStrength(1.25f);
        c.m_Setup(builder);
        builder.HollowCircular(kDiameter, kWall);
        builder.Model().m_PileGeometry.SetIntSF(1.0f);
        builder.Model().m_AnalysisOptions.m_eNegSFHandler = AnalysisOptions::IGNORE_INTERNAL_NSF;
        auto model = builder.Build();
        auto solver = SolvedPlugging(*model);

        const CMaterialLayer& r = solver->m_MatArray.back();
        ASSERT_GE(r.m_IntSFPlug_F.size(), c.m_Sets);
        EXPECT_EQ(r.m_iNumFactorSets, static_cast<int>(c.m_Sets));
        for (std::size_t set = 0; set < c.m_Sets; ++set) {
            const double factor =
                c.m_dFirstFactor > 0.0
                    ? c.m_dFirstFactor
                    : solver->GetMaterialFactorForParameter(&model->m_UndrainedMaterials.back(), static_cast<int>(set),
                                                            CSolver::UNDRAINED_SHEAR_STRENGTH);
            EXPECT_NEAR(r.m_IntSFPlug_F[set], r.m_fIntSFPlug / static_cast<float>(factor), 1.0) << set;
        }
    }
}

// Sand of β 0.3 and N_q 20 without groundwater: friction and end bearing grow from 0 at the ground.
PileDrainedMaterial& LastSand(CPileData& model)
{
    PileDrainedMaterial& sand = model.m_DrainedMaterials.back();
    sand.SetSFCompMethod(PileDrainedMaterial::BETA);
    sand.SetBeta(0.3f);
    sand.SetEBCompMethod(PileDrainedMaterial::USER_SPEC_NQ);
    sand.SetNq(20.0f);
    return sand;
}

// A 1 m pipe in sand under a PEAK friction limit of half the friction at the toe (reached at 0.5 m):
// an end-bearing limit reached within 1e-6 m of the toe cuts the interval alone, one reached higher
// up cuts it with the friction limit.
TEST(SolverAutopluggingTest, DrainedPeakLimitGivesWayToAnEndBearingLimitAtTheToe)
{
    CCapacityModelBuilder builder = PipeInClay();
    builder.Drained("Sand", 32.0f).Profile("P").Layer(0.0f, "Sand").SingleLength(1.0f);
    LastSand(builder.Model());
    auto model = builder.Build();
    auto solver = Prepared(*model);
    ASSERT_EQ(solver->m_MatArray.size(), 1u);

    const CSolver::PlugSegment free = solver->GetPlugSegments(0, 0).at(0);
    ASSERT_EQ(free.m_dQb, 0.0);
    ASSERT_EQ(free.m_dTau, 0.0);
    const double qToe = free.m_dQbGradient / PlugArea();
    const double tauToe = free.m_dTauGradient;
    ASSERT_GT(qToe, 0.0);
    ASSERT_GT(tauToe, 0.0);

    struct Case
    {
        const char* m_Name;
        double m_dLimitFraction;
        std::vector<double> m_Starts;
    };
    const Case cases[] = {
        {"within 1e-6 m of the toe", 1.0 - 3e-7, {0.0, 1.0}},
        {"at 0.8 m", 0.8, {0.0, 0.5, 0.8}},
        {"at 0.3 m", 0.3, {0.0, 0.3, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        PileDrainedMaterial& sand = model->m_DrainedMaterials.back();
        sand.SetLEBEffSpec(1);
        sand.SetLEBEff(static_cast<float>(c.m_dLimitFraction * qToe));
        sand.SetLSFEffType(PileDrainedMaterial::PEAK);
        sand.SetLSFEff(static_cast<float>(0.5 * tauToe));

        const std::vector<CSolver::PlugSegment> segments = solver->GetPlugSegments(0, 0);
        ASSERT_EQ(segments.size(), c.m_Starts.size());
        for (std::size_t k = 0; k < segments.size(); ++k)
            EXPECT_NEAR(segments[k].m_dStart, c.m_Starts[k], 1e-4) << k;
        // Above every limit the friction keeps its gradient from 0 at the ground.
        EXPECT_EQ(segments[0].m_dTau, 0.0);
        EXPECT_NEAR(segments[0].m_dTauGradient, tauToe, 1e-6 * tauToe);
        // The base force stays at its limit below the end-bearing breakpoint.
        EXPECT_NEAR(segments.back().m_dQbGradient, 0.0, 1e-3);
    }
}

// IS 2911: the critical depth at 4 m caps the end bearing and the friction of a 10 m pipe in sand
// alike whether levels are depths or elevations.
TEST(SolverAutopluggingTest, CriticalDepthReducesTheLimitsInEitherDatum)
{
    const auto run = [](AnalysisOptions::DATUM datum, double criticalDepth) {
        const bool depths = datum == AnalysisOptions::DEPTH;
        CCapacityModelBuilder builder = PipeInClay();
        builder.CodeBased(AnalysisOptions::IS2911).Datum(datum);
        builder.Drained("Sand", 32.0f).Profile("P").Layer(depths ? 0.0f : 100.0f, "Sand").SingleLength(10.0f);
        PileDrainedMaterial& sand = LastSand(builder.Model());
        sand.SetLEBEffSpec(1);
        sand.SetLEBEff(1e9f);
        sand.SetLSFEffType(PileDrainedMaterial::PEAK);
        sand.SetLSFEff(1e9f);
        auto& code = dynamic_cast<CIS_2911&>(builder.DesignCode());
        code.SetUseNumDiainCriticalDepth(false);
        code.SetCriticalDepth(criticalDepth);
        auto model = builder.Build();
        SolvedPlugging(*model);
        return static_cast<double>(ToeResult(*model).GetIntSFAuto());
    };
    const double depths = run(AnalysisOptions::DEPTH, 4.0);
    const double elevations = run(AnalysisOptions::ELEVATION, 4.0);
    const double unreduced = run(AnalysisOptions::DEPTH, 50.0);
    ASSERT_GT(depths, 0.0);
    EXPECT_NEAR(elevations, depths, 1e-4 * depths);
    EXPECT_LT(depths, 0.99 * unreduced);
}

// The unit friction of the first stretch and its gradient, by method, for c_u rising from 40 kPa to
// 80 kPa (4 kPa/m) and an effective stress from 20 kPa to 100 kPa over a 10 m interval. The gradient
// is that of the adhesion factor at the top times the gradient of c_u (the factor itself is held at
// its top value down the stretch).
TEST(SolverAutopluggingTest, FrictionGradientOfTheFirstStretchByMethod)
{
    struct Case
    {
        const char* m_Name;
        int m_iMethod;
        double m_dTau;         // Pa, at the top
        double m_dTauGradient; // Pa/m
    };
    const Case cases[] = {
        // alpha 0.5 throughout: 20 kPa, 0.5 x 4 kPa/m.
        {"user alpha", PileUndrainedMaterial::USER_SPEC_ALPHA, 20e3, 2000.0},
        // psi = 40/20 = 2 at the top: alpha = 0.5 x 2^-0.25 = 0.420448, tau = 16817.93 Pa and the
        // gradient 0.420448 x 4000 = 1681.79 Pa/m. (With the bottom's alpha, 0.5 / sqrt(0.8) = 0.559017,
        // it would be 2236.07 Pa/m; the chord (44721.36 - 16817.93) / 10 would give 2790.34 Pa/m.)
        {"API method 1", PileUndrainedMaterial::API1, 16817.93, 1681.79},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        CCapacityModelBuilder builder = PipeInClay();
        builder.Undrained("Clay", 40e3f, 80e3f).Profile("P").Layer(0.0f, "Clay").SingleLength(10.0f);
        LastClay(builder.Model()).SetSFCompMethod(c.m_iMethod);
        auto model = builder.Build();
        auto solver = Prepared(*model);
        ASSERT_EQ(solver->m_MatArray.size(), 1u);
        CMaterialLayer& interval = solver->m_MatArray[0];
        ASSERT_NEAR(interval.m_fThickness, 10.0f, 1e-5f);
        interval.m_fCuTop = 40e3f;
        interval.m_fCuBottom = 80e3f;
        interval.m_fVertEffStressTop = 20e3f;
        interval.m_fVertEffStressBottom = 100e3f;

        const std::vector<CSolver::PlugSegment> segments = solver->GetPlugSegments(LastInterval(*solver), 0);
        ASSERT_FALSE(segments.empty());
        EXPECT_NEAR(segments[0].m_dTau, c.m_dTau, 0.01);
        EXPECT_NEAR(segments[0].m_dTauGradient, c.m_dTauGradient, 0.01);
    }
}

} // namespace
