// The soil plug of an open section across one stretch of the toe interval: the unplugged and plugged phases, their
// targets and signs under each negative-skin-friction handling, the friction laws, the internal friction factor, and
// the closed form of a linear friction.
#include "engine/capacity/Solver.h"

#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"
#include "tests/common/SolverIntervals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using PileTest::CCapacityModelBuilder;
using Law = CSolver::TAU_SF_VARIATION;

// The plug geometry of a 0.6 m open circular section with a 0.02 m wall at the toe, in single precision
// as the section's own formulas give it: A_p = π·0.6²/4 − π·0.02·0.58 ≈ 0.246301 m2, P = π·0.56 ≈ 1.759292 m.
const float kPiPlug = static_cast<float>(2.0 * std::asin(1.0));
const double kPlugArea = kPiPlug * 0.6f * 0.6f / 4.0f - kPiPlug * 0.02f * (0.6f - 0.02f);
const double kPerimeter = kPiPlug * (0.6f - 2.0f * 0.02f);
// One clay of c_u 50 kPa with N_c 6 (an open section): Q_b = 6·50 kPa·A_p ≈ 73.890 kN.
const double kQb = 6.0 * 50e3 * kPlugArea;
// User alpha 0.5: τ = 25 kPa, f·P·τ ≈ 43.982 kN/m with the factor 1.
constexpr double kTau = 25e3;

// Arguments of one stretch, after the section, interval and layer kind.
struct StretchIn
{
    Law law;
    double start, length, b, a, tau, tauGradient, qb, qbGradient;
};

struct PlugOut
{
    double b, a;
};

// The clay fixture: one undrained layer from the ground, c_u 50 kPa at its top (and at its base when a
// layer below it ends it at 20 m), user alpha 0.5, calculated N_c, no limits, the default handling
// CONSIDER_INTERNAL_NSF, internal friction factor 1; a pile 10 m long, so that interval 0 spans the
// top 10 m.
std::unique_ptr<CPileData> ClayModelPlugPhases(float cuBase = 50e3f, float internalFactor = 1.0f)
{
    CCapacityModelBuilder builder;
    builder.HollowCircular(0.6f, 0.02f).Undrained("Clay", 50e3f, cuBase).Undrained("Below", 200e3f, 200e3f);
    builder.Profile("Borehole").Layer(0.0f, "Clay");
    if (cuBase != 50e3f)
        builder.Layer(20.0f, "Below");
    builder.Model().m_PileGeometry.SetIntSF(internalFactor);
    PileUndrainedMaterial& clay = builder.Model().m_UndrainedMaterials.at(0);
    clay.SetSFCompMethod(PileUndrainedMaterial::USER_SPEC_ALPHA);
    clay.SetAlpha(0.5f);
    clay.SetEBCompMethod(PileUndrainedMaterial::CALC_NC);
    return builder.Build();
}

class SolverPlugPhasesTest : public ::testing::Test
{
protected:
    void SetUp() override { Bind(ClayModelPlugPhases()); }

    void Bind(std::unique_ptr<CPileData> model)
    {
        m_Model = std::move(model);
        m_Solver = PileTest::BindSolver(*m_Model);
        m_Solver->SetDepthArray();
        m_Solver->SetMatArray(nullptr);
        ASSERT_GE(m_Solver->m_MatArray.at(0).m_fThickness, 10.0f);
    }

    void Handling(AnalysisOptions::NEG_SF_HANDLER handler) { m_Model->m_AnalysisOptions.m_eNegSFHandler = handler; }

    PlugOut Unplugged(const StretchIn& in, bool negSF = false)
    {
        PlugOut out{kUnset, kUnset};
        m_Solver->EvaluateUnpluggedPhase(0, 0, negSF, in.law, in.start, in.length, in.b, in.a, in.tau, in.tauGradient,
                                         in.qb, in.qbGradient, out.b, out.a);
        return out;
    }

    PlugOut Plugged(const StretchIn& in, bool negSF = false)
    {
        PlugOut out{kUnset, kUnset};
        m_Solver->EvaluatePluggedPhase(0, 0, negSF, in.law, in.start, in.length, in.b, in.a, in.tau, in.tauGradient,
                                       in.qb, in.qbGradient, out.b, out.a);
        return out;
    }

    PlugOut ConstantAlpha(const StretchIn& in, bool negSF = false)
    {
        PlugOut out{kUnset, kUnset};
        m_Solver->EvaluateUnpluggedPhaseConstantAlpha(0, 0, negSF, in.law, in.start, in.length, in.b, in.a, in.tau,
                                                      in.tauGradient, in.qb, in.qbGradient, out.b, out.a);
        return out;
    }

    // Outputs start as NaN, so that an output a phase fails to write shows.
    static constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

    std::unique_ptr<CPileData> m_Model;
    std::unique_ptr<CSolver> m_Solver;
};

TEST_F(SolverPlugPhasesTest, MovingPlugUnderTheLinearLaw)
{
    struct Row
    {
        const char* note;
        double length;
        PlugOut expected;
    };
    const double gainRate = kPerimeter * kTau; // f·P·τ, N/m
    const Row rows[] = {
        // The plug gains f·P·τ per metre and comes to rest at 73.890 / 43.982 = 1.68 m, where B = Q_b; the
        // rest of the stretch neither exceeds nor outgrows it, so the plugged phase keeps B.
        {"2 m: comes to rest at 1.68 m with B = Q_b", 2.0, {kQb, 0.0}},
        {"1 m: never catches up, B = f·P·τ·1 m", 1.0, {gainRate * 1.0, 0.0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        const PlugOut out = Unplugged({CSolver::TAU_LINEAR, 0.0, row.length, 0.0, 0.0, kTau, 0.0, kQb, 0.0});
        EXPECT_NEAR(out.b, row.expected.b, 0.01);
        EXPECT_EQ(out.a, row.expected.a);
    }
    EXPECT_NEAR(gainRate, 43982.3, 0.1);
    EXPECT_NEAR(kQb, 73890.3, 0.1);
}

TEST_F(SolverPlugPhasesTest, PlugWithoutBaseResistanceStaysAsItIs)
{
    // τ > 0, no gradient, no base force and no growth: no excess, not rising, and the plugged phase
    // keeps the inputs, whether the unplugged phase hands over to it or it is called directly.
    struct Row
    {
        const char* note;
        AnalysisOptions::NEG_SF_HANDLER handler;
        bool negSF;
        double b, a;
    };
    const Row rows[] = {
        {"positive layer, nothing mobilised", AnalysisOptions::CONSIDER_INTERNAL_NSF, false, 0.0, 0.0},
        {"positive layer, plug carrying friction", AnalysisOptions::CONSIDER_INTERNAL_NSF, false, 30e3, 5e3},
        {"negative layer, considered", AnalysisOptions::CONSIDER_INTERNAL_NSF, true, 30e3, 5e3},
        {"negative layer, ignored", AnalysisOptions::IGNORE_INTERNAL_NSF, true, 12e3, 7e3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        Handling(row.handler);
        const StretchIn in{CSolver::TAU_LINEAR, 1.0, 2.0, row.b, row.a, kTau, 0.0, 0.0, 0.0};
        for (const PlugOut out : {Unplugged(in, row.negSF), Plugged(in, row.negSF)}) {
            EXPECT_EQ(out.b, row.b);
            EXPECT_EQ(out.a, row.a);
        }
    }
}

TEST_F(SolverPlugPhasesTest, HoldingPlugWithoutTransitionBalancesTheBaseForceAtTheEnd)
{
    // B = 80 kN, A = 5 kN. The growth 10 kN/m stays below f·P·τ, and f·P·τ falls to it only at
    // x_h = (10 − 43.982) / (1.759 · −5) = 3.86 m, beyond the 2 m stretch: at its end the plug's
    // resistance balances the soil's base force there, Q_b(L) = 73.890 kN.
    struct Row
    {
        const char* note;
        AnalysisOptions::NEG_SF_HANDLER handler;
        double b; // N
    };
    const Row rows[] = {
        // Resistance B + A = 85 kN above Q_b: held; B + A = Q_b(L) gives B = 68.890 kN.
        {"A adds to the resistance", AnalysisOptions::CONSIDER_INTERNAL_NSF, kQb - 5e3},
        // Increment free, A counts against it: B − A = 75 kN, still above Q_b, so held; B − A = Q_b(L)
        // gives B = 78.890 kN.
        {"increment free: A counts against the resistance", AnalysisOptions::LEGACY_INCREMENT_FREE, kQb + 5e3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        Handling(row.handler);
        const PlugOut out = Unplugged({CSolver::TAU_LINEAR, 0.0, 2.0, 80e3, 5e3, kTau, -5e3, kQb - 1.0, 10e3});
        EXPECT_NEAR(out.b, row.b, 0.01);
        EXPECT_EQ(out.a, 5e3);
    }
    EXPECT_NEAR(kQb + 5e3, 78890.3, 0.1);
}

TEST_F(SolverPlugPhasesTest, TargetAndSignsFollowTheHandlingOfNegativeSkinFriction)
{
    const double gainRate = kPerimeter * kTau;
    struct Row
    {
        const char* note;
        AnalysisOptions::NEG_SF_HANDLER handler;
        bool negSF;
        StretchIn in;
        PlugOut expected;
    };
    // Under LEGACY_INCREMENT_FREE in a negative layer the residual is −f·P·∫τ + B − A − Q_b(x): with the
    // base force falling by f·P·τ + 16 kN/m from Q_b = 20 − 10 + 16 kN it reaches 0 at x = 1 m, where the
    // 0.5 mm left ends the stretch; A gains f·P·τ·1 m. Any other sign moves the rest point (+f·P·τ: 0.15 m;
    // +A in the resistance: the plug would start held).
    const double fall = -(gainRate + 16e3);
    const Row rows[] = {
        {"positive layer: B is the target",
         AnalysisOptions::CONSIDER_INTERNAL_NSF,
         false,
         {CSolver::TAU_LINEAR, 0.0, 1.0, 0.0, 1e3, kTau, 0.0, kQb, 0.0},
         {gainRate, 1e3}},
        {"negative layer, considered: A is the target",
         AnalysisOptions::CONSIDER_INTERNAL_NSF,
         true,
         {CSolver::TAU_LINEAR, 0.0, 1.0, 0.0, 1e3, kTau, 0.0, kQb, 0.0},
         {0.0, 1e3 + gainRate}},
        {"negative layer, ignored: A passes, B is the target",
         AnalysisOptions::IGNORE_INTERNAL_NSF,
         true,
         {CSolver::TAU_LINEAR, 0.0, 1.0, 0.0, 1e3, kTau, 0.0, kQb, 0.0},
         {gainRate, 1e3}},
        {"negative layer, increment free: A is the target, gain and A count against",
         AnalysisOptions::LEGACY_INCREMENT_FREE,
         true,
         {CSolver::TAU_LINEAR, 0.0, 1.0005, 20e3, 10e3, kTau, 0.0, 26e3, fall},
         {20e3, 10e3 + gainRate}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        Handling(row.handler);
        const PlugOut out = Unplugged(row.in, row.negSF);
        EXPECT_NEAR(out.b, row.expected.b, 0.01);
        EXPECT_NEAR(out.a, row.expected.a, 0.01);
    }
}

TEST_F(SolverPlugPhasesTest, FrictionLawsOfTheUndrainedStrength)
{
    // A moving plug that never catches up with a large base force gains P·τ·1 m over a 1 m stretch of
    // constant strength, so the gain shows τ of each law.
    struct Row
    {
        const char* note;
        Law law;
        float cu, sigma; // Pa
        double tau;      // Pa
    };
    const Row rows[] = {
        {"linear: the given τ", CSolver::TAU_LINEAR, 50e3f, 50e3f, kTau},
        // ψ = 4: α = 0.5·4^−0.25.
        {"API method 1, ψ above 1", CSolver::TAU_API1_HIGH_PSI, 80e3f, 20e3f, 0.5 * std::pow(4.0, -0.25) * 80e3},
        // ψ = 0.1: 0.5·√(10·100) kPa = 15.811 kPa, capped at c_u.
        {"API method 1, ψ below 1, capped at c_u", CSolver::TAU_API1_LOW_PSI, 10e3f, 100e3f, 10e3},
        // α 1 at 20 kPa and 0.5 at 80 kPa; the middle branch alone would give 20.833 and 33.333 kPa.
        {"API method 2 at 20 kPa: α 1", CSolver::TAU_API2, 20e3f, 50e3f, 20e3},
        {"API method 2 at 80 kPa: α 0.5", CSolver::TAU_API2, 80e3f, 50e3f, 40e3},
        {"API method 2 at 48 kPa: α 0.75", CSolver::TAU_API2, 48e3f, 50e3f, 36e3},
        // The factor stays at its lowest, 0.27, beyond 180 kPa.
        {"IS 2911 at 320 kPa: α 0.27", CSolver::TAU_IS_2911, 320e3f, 50e3f, 0.27 * 320e3},
        {"IS 2911 at 40 kPa: α 1", CSolver::TAU_IS_2911, 40e3f, 50e3f, 40e3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        CMaterialLayer& interval = m_Solver->m_MatArray.at(0);
        interval.m_fCuTop = interval.m_fCuBottom = row.cu;
        interval.m_fVertEffStressTop = interval.m_fVertEffStressBottom = row.sigma;
        const PlugOut out = Unplugged({row.law, 2.0, 1.0, 0.0, 0.0, kTau, 0.0, 1e9, 0.0});
        EXPECT_NEAR(out.b, kPerimeter * row.tau * 1.0, 1e-6 * kPerimeter * row.tau);
        EXPECT_EQ(out.a, 0.0);
    }
}

TEST_F(SolverPlugPhasesTest, PluggedPlugFailsWhereTheBaseForceReachesItsResistance)
{
    // Resistance B + A = 90 kN against Q_b = 73.890 kN growing by 10 kN/m: the plug fails at 1.611 m.
    // The unplugged phase then finds the base force at the soil's 73.890 kN, below B = 80 kN: held, and
    // growing (10 kN/m) slower than f·P·τ, so B balances the soil's base force at the end (Q_b − A).
    const PlugOut failing = Plugged({CSolver::TAU_LINEAR, 0.0, 2.0, 80e3, 10e3, kTau, 0.0, kQb, 10e3});
    EXPECT_NEAR(failing.b, kQb - 10e3, 0.01);
    EXPECT_EQ(failing.a, 10e3);
    // The same plug over 1.5 m never fails, nor with a base force that does not grow.
    for (const StretchIn& in : {StretchIn{CSolver::TAU_LINEAR, 0.0, 1.5, 80e3, 10e3, kTau, 0.0, kQb, 10e3},
                                StretchIn{CSolver::TAU_API2, 0.0, 2.0, 80e3, 10e3, kTau, 0.0, kQb, 0.0}}) {
        const PlugOut held = Plugged(in);
        EXPECT_EQ(held.b, 80e3);
        EXPECT_EQ(held.a, 10e3);
    }
}

// A clay growing stronger with depth, c_u 50 kPa at the ground to 150 kPa at 20 m, so that the soil's base
// force grows by U = 6·5 kPa/m·A_p ≈ 7.389 kN/m, as the stretch's own straight line does.
class SolverPlugPhasesRisingClayTest : public SolverPlugPhasesTest
{
protected:
    void SetUp() override {}

    double Growth() const { return 6.0 * 5e3 * kPlugArea; }
};

TEST_F(SolverPlugPhasesRisingClayTest, HoldingTransitionLiesWhereTheGainableFrictionFallsToTheGrowth)
{
    // A balanced plug (B = Q_b) with τ falling from 6 kPa by 2 kPa/m: held while f·P·τ exceeds U, then
    // moving. x_h = (6 kPa − U/(f·P)) / 2 kPa/m; up to it B follows the base force (U·x_h), beyond it the
    // plug gains f·P·τ, slower than the base force grows, and never comes to rest:
    // B = Q_b + U·x_h + f·P·(τ(x_h)·(2 − x_h) − 1 kPa/m·(2 − x_h)²).
    // f = 1: x_h = 0.9 m, B = 86.5396 kN (re-classifying the plug at the exact balance point would hold it
    // and give Q_b(2 m) = 88.668 kN).
    // f = 0.8: x_h = 0.375 m where 0.8·P·τ = U, B = 84.9518 kN (P·τ = U at 0.9 m would give 85.3397 kN).
    struct Row
    {
        const char* note;
        float factor;
        double transition, expected;
    };
    const Row rows[] = {
        {"factor 1", 1.0f, 0.9, 86539.57},
        {"factor 0.8", 0.8f, 0.375, 84951.81},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        Bind(ClayModelPlugPhases(150e3f, row.factor));
        const double fp = row.factor * kPerimeter;
        ASSERT_NEAR(fp * (6e3 - 2e3 * row.transition), Growth(), 0.01);
        const PlugOut out = Unplugged({CSolver::TAU_LINEAR, 0.0, 2.0, kQb, 0.0, 6e3, -2e3, kQb, Growth()});
        EXPECT_NEAR(out.b, row.expected, 0.05);
        EXPECT_EQ(out.a, 0.0);
    }
}

TEST_F(SolverPlugPhasesRisingClayTest, HoldingTransitionOfAnAdhesionLawIsFoundByTheScan)
{
    // API method 2 below 24 kPa has α = 1, so τ = c_u: with c_u falling from 6 kPa by 0.4 kPa/m down the
    // interval, P·τ falls to U where c_u = U/P ≈ 4.2 kPa, at x_h = (6 kPa − U/P) / 0.4 kPa/m ≈ 4.5 m. A
    // balanced plug follows the base force to there, then moves and gains P·τ over the last 1.5 m of a 6 m
    // stretch: B = Q_b + U·x_h + P·(τ(x_h)·(6 − x_h) − 0.2 kPa/m·(6 − x_h)²).
    Bind(ClayModelPlugPhases(150e3f));
    CMaterialLayer& interval = m_Solver->m_MatArray.at(0);
    interval.m_fCuTop = 6e3f;
    interval.m_fCuBottom = 6e3f - 400.0f * interval.m_fThickness;
    const double tauAtTransition = Growth() / kPerimeter;
    const double transition = (6e3 - tauAtTransition) / 400.0;
    const double rest = 6.0 - transition;
    const double expected = kQb + Growth() * transition + kPerimeter * (tauAtTransition * rest - 200.0 * rest * rest);
    const PlugOut out = Unplugged({CSolver::TAU_API2, 0.0, 6.0, kQb, 0.0, 6e3, -400.0, kQb, Growth()});
    EXPECT_NEAR(out.b, expected, 0.05);
    EXPECT_EQ(out.a, 0.0);
    EXPECT_NEAR(transition, 4.5, 1e-5);
}

TEST_F(SolverPlugPhasesTest, InternalFrictionFactorDecidesWhetherThePlugRises)
{
    // f = 0.5 and a growth of 30 kN/m between 0.5·P·τ = 21.991 and P·τ = 43.982 kN/m, from no base force
    // and no friction: the plug cannot gain friction as fast as the base force grows, so it moves, and
    // gains f·P·τ·2 m = 43.982 kN. (Tested against P·τ it held and B followed the base force to 73.890 kN.)
    Bind(ClayModelPlugPhases(50e3f, 0.5f));
    const PlugOut out = Unplugged({CSolver::TAU_LINEAR, 0.0, 2.0, 0.0, 0.0, kTau, 0.0, 0.0, 30e3});
    EXPECT_NEAR(out.b, 0.5 * kPerimeter * kTau * 2.0, 0.01);
    EXPECT_EQ(out.a, 0.0);
}

TEST_F(SolverPlugPhasesTest, ChainOfRegimeChangesEndsOnAnyInput)
{
    // An absurd input that makes the plug fail again every nanometre: increment free in a negative layer
    // with τ = −10 TPa, so the growth U = 6.11 TN/m never counts as rising and the holding plug goes back
    // to the plugged phase, which fails where the base force reaches B + A = 80 kN. The soil's base force
    // is 73.890 kN at every depth, so each failure lies (80 − 73.890) kN / U = 1 nm further on: two
    // thousand million regime changes over 2 m. The chain stops handing over after a bounded number and
    // settles the rest as plugged, keeping the state.
    Handling(AnalysisOptions::LEGACY_INCREMENT_FREE);
    const double growth = (80e3 - kQb) / 1e-9;
    const PlugOut out = Unplugged({CSolver::TAU_LINEAR, 0.0, 2.0, 80e3, 0.0, -1e13, 0.0, 0.0, growth}, true);
    EXPECT_EQ(out.b, 80e3);
    EXPECT_EQ(out.a, 0.0);
}

TEST_F(SolverPlugPhasesTest, ClosedFormOfALinearFriction)
{
    struct Row
    {
        const char* note;
        StretchIn in;
        PlugOut expected;
    };
    const Row rows[] = {
        // As the moving plug of the linear law with f = 1.
        {"comes to rest at 1.68 m, then held",
         {CSolver::TAU_LINEAR, 0.0, 2.0, 0.0, 0.0, kTau, 0.0, kQb, 0.0},
         {kQb, 0.0}},
        {"never catches up", {CSolver::TAU_LINEAR, 0.0, 1.0, 0.0, 0.0, kTau, 0.0, kQb, 0.0}, {kPerimeter * kTau, 0.0}},
        // P·(25 kPa·x + 5 kPa/m·x²) = Q_b + 20 kN/m·x at x = 1.83967 m; at rest there, B = Q_b + 20 kN/m·x,
        // and the plugged phase keeps it (the base force meets the resistance at once).
        {"rising friction against a growing base force",
         {CSolver::TAU_LINEAR, 0.0, 2.0, 0.0, 0.0, kTau, 10e3, kQb, 20e3},
         {110683.71, 0.0}},
        {"held at the start", {CSolver::TAU_LINEAR, 0.0, 2.0, 90e3, 1e3, kTau, 0.0, kQb, 0.0}, {90e3, 1e3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        const PlugOut out = ConstantAlpha(row.in);
        EXPECT_NEAR(out.b, row.expected.b, 0.01);
        EXPECT_EQ(out.a, row.expected.a);
    }
}

// Sand whose Berezantzev end bearing is held at a limit of 0.4 MPa at every depth of the interval.
std::unique_ptr<CPileData> LimitedSandModel()
{
    CCapacityModelBuilder builder;
    builder.HollowCircular(0.6f, 0.02f).Drained("Sand", 32.0f, 19000.0f).Profile("Borehole").Layer(0.0f, "Sand");
    builder.Model().m_PileGeometry.SetIntSF(1.0f);
    PileDrainedMaterial& sand = builder.Model().m_DrainedMaterials.at(0);
    sand.SetEBCompMethod(PileDrainedMaterial::BEREZANTZEV);
    sand.SetNonLinear(2);
    sand.SetLEBEffSpec(1);
    sand.SetLEBEff(4e5f);
    return builder.Build();
}

TEST_F(SolverPlugPhasesTest, SoilFollowingLawsRecomputeTheGrowthOfTheBaseForce)
{
    Bind(LimitedSandModel());
    const double qb = 4e5 * kPlugArea;
    for (const Law law : {CSolver::TAU_LINEAR_BEREZANTZEV, CSolver::TAU_LINEAR_BOLTON}) {
        SCOPED_TRACE(law);
        // A balanced plug told that the base force grows by 1 MN/m: the forward difference over the
        // limited end bearing finds no growth, so the plug is neither rising nor failing and keeps B.
        // (Taken as given, the growth would set it moving and add f·P·τ·2 m.)
        const PlugOut out = Unplugged({law, 3.0, 2.0, qb, 0.0, kTau, 0.0, qb, 1e6});
        EXPECT_NEAR(out.b, qb, 1e-6);
        EXPECT_EQ(out.a, 0.0);
        // A plug of no resistance: the soil's constant base force sets it moving until it has gained Q_b,
        // at Q_b / (P·τ) = 98.520 / 43.982 = 2.24 m of a 3 m stretch.
        const PlugOut moving = Unplugged({law, 3.0, 3.0, 0.0, 0.0, kTau, 0.0, qb, 0.0});
        EXPECT_NEAR(moving.b, qb, 0.01);
    }
}

} // namespace
