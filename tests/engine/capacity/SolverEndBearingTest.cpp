// The solver's end bearing: undrained and drained methods, the IS 2911 terms, factors and Vesic's mean stress.
#include "engine/capacity/Solver.h"

#include "engine/design/BearingCapacityFactors.h"
#include "engine/design/IS_2911.h"
#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using PileTest::CCapacityModelBuilder;

// End-bearing forces are single precision: unit values agree to about 1e-7 relative.
#define EXPECT_BEARING(actual, expected) EXPECT_NEAR((actual), (expected), 1e-6 * std::fabs(expected) + 1e-6)

// A solver bound to a model and set up for stage 0, profile 0, as a run sets it up before Solve.
struct CSolverSetUp
{
    explicit CSolverSetUp(std::unique_ptr<CPileData> built) : m_Model(std::move(built))
    {
        m_Solver.GetInputData(m_Model.get());
        m_Solver.m_iStage = 0;
        m_Solver.SetSoilProfile(0);
        m_Solver.SetDepthArray();
        m_Solver.SetMatArray(nullptr);
    }

    // The interval whose top (top true) or bottom level is the level.
    int Record(float level, bool top) const
    {
        for (std::size_t k = 0; k < m_Solver.m_MatArray.size(); ++k) {
            const CMaterialLayer& r = m_Solver.m_MatArray[k];
            if (std::fabs((top ? r.m_fTopLevel : r.m_fBottomLevel) - level) < 1e-5f)
                return static_cast<int>(k);
        }
        ADD_FAILURE() << "no interval at level " << level;
        return 0;
    }

    // The end bearing (N) with the base at a level, the base at the bottom of the interval above it
    // (at the top of the first interval for the ground level).
    float EndBearing(float level, bool bFactored = false, int set = -1, int plugged = 0)
    {
        const bool top = level == m_Solver.m_MatArray.front().m_fTopLevel;
        return m_Solver.GetEndBearing(top, 0, Record(level, top), plugged, 0, bFactored, set);
    }

    // The unit end bearing (Pa) there: the force over the bearing area (m2), by default that of the
    // 0.6 m solid pile, pi x 0.6^2 / 4.
    double UnitEndBearing(float level, bool bFactored = false, int set = -1, int plugged = 0,
                          double area = 0.28274333882308138)
    {
        return EndBearing(level, bFactored, set, plugged) / area;
    }

    CMaterialLayer& RecordAbove(float level)
    {
        return m_Solver.m_MatArray.at(static_cast<std::size_t>(Record(level, false)));
    }

    std::unique_ptr<CPileData> m_Model;
    CSolver m_Solver{nullptr, true};
};

// One clay layer from the surface, cu 60 kPa, datum DEPTH, a pile of 10 m.
CCapacityModelBuilder Clay()
{
    CCapacityModelBuilder builder;
    builder.Undrained("Clay", 60e3f, 60e3f).Profile("P").Layer(0.0f, "Clay");
    return builder;
}

// One sand layer from the surface (19 kN/m3), datum DEPTH, a pile of 10 m.
CCapacityModelBuilder Sand(float phi = 32.0f)
{
    CCapacityModelBuilder builder;
    builder.Drained("Sand", phi, 19000.0f).Profile("P").Layer(0.0f, "Sand");
    return builder;
}

CIS_2911& IS2911Of(CPileData& model) { return dynamic_cast<CIS_2911&>(*model.m_AnalysisOptions.m_pDesignCode); }

// IS 2911 code based with every optional term off and the critical depth at 20 m.
void PlainIS2911(CCapacityModelBuilder& builder)
{
    builder.CodeBased(AnalysisOptions::IS2911);
    CIS_2911& code = IS2911Of(builder.Model());
    code.SetUseNumDiainCriticalDepth(false);
    code.SetCriticalDepth(20.0);
    code.SetNGammaConsideredForEndBearing(false);
    code.SetExcessPileWeightConsidered(false);
    code.EnableMaterialFactors(false);
}

TEST(SolverEndBearingTest, CalculatedNcIsNineForSolidPilesAndSixOtherwise)
{
    // Areas: the 0.6 m disc pi x 0.09 = 0.2827433 m2; the 20 mm wall of a 0.6 m tube pi x 0.02 x 0.58 =
    // 0.0364425 m2 (plugged, the disc); the steel of the H-section (0.3 - 2 x 0.02) x 0.015 + 2 x 0.3 x 0.02 =
    // 0.0159 m2, plugged or not.
    struct Case
    {
        const char* name;
        int solid;
        double nc;
        double area, pluggedArea;
    };
    const Case cases[] = {{"solid", 1, 9.0, 0.28274333882308138, 0.28274333882308138},
                          {"hollow", 0, 6.0, 0.036442474781641604, 0.28274333882308138},
                          {"H-section", 2, 6.0, 0.0159, 0.0159}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCapacityModelBuilder builder = Clay();
        if (c.solid == 0) {
            builder.HollowCircular(0.6f, 0.02f);
        } else if (c.solid == 2) {
            PileGeometry& pile = builder.Model().m_PileGeometry;
            pile.SetSolid(2);
            CPileCrossSectionDim& section = pile.GetPileDimArray().at(0);
            section.SetFlangeWidth(0.3f);
            section.SetWebDepth(0.3f);
            section.SetFlangeThickness(0.02f);
            section.SetWebThickness(0.015f);
        }
        auto built = builder.Build();
        built->m_UndrainedMaterials[0].SetEBCompMethod(PileUndrainedMaterial::CALC_NC);
        CSolverSetUp run(std::move(built));
        EXPECT_BEARING(run.UnitEndBearing(10.0f, false, -1, 0, c.area), c.nc * 60e3);
        EXPECT_BEARING(run.UnitEndBearing(10.0f, false, -1, 1, c.pluggedArea), c.nc * 60e3);
    }
}

TEST(SolverEndBearingTest, UndrainedUserNcLimitFactorsAndDirectValue)
{
    auto built = Clay().Build();
    PileUndrainedMaterial& clay = built->m_UndrainedMaterials[0];
    clay.SetEBCompMethod(PileUndrainedMaterial::USER_SPEC_NC);
    clay.SetNc(7.0f);
    clay.SetMFSoilStrength(1.4f);
    clay.SetNcFactor(0, 1.25f);
    CSolverSetUp run(std::move(built));
    EXPECT_BEARING(run.UnitEndBearing(10.0f), 7.0 * 60e3);
    // Working load, factored: the model's code factors cu (EC7 default set: 1) and the material Nc.
    EXPECT_BEARING(run.UnitEndBearing(10.0f, true, 0), 7.0 * 60e3 / 1.25);

    CPileData& model = *run.m_Model;
    model.m_UndrainedMaterials[0].SetLEBTotalSpec(1);
    model.m_UndrainedMaterials[0].SetLEBTotal(300e3f);
    EXPECT_BEARING(run.UnitEndBearing(10.0f), 300e3);

    model.m_UndrainedMaterials[0].SetEBCompMethod(PileUndrainedMaterial::DIRECT_QB);
    run.RecordAbove(10.0f).m_fQbBottom = 1.5e6f;
    EXPECT_BEARING(run.UnitEndBearing(10.0f), 1.5e6);
    EXPECT_BEARING(run.UnitEndBearing(10.0f, true, 0), 1.5e6); // never factored

    // Design resistance: the soil-strength factor alone.
    auto dr = Clay().DesignResistance().Build();
    dr->m_UndrainedMaterials[0].SetEBCompMethod(PileUndrainedMaterial::CALC_NC);
    dr->m_UndrainedMaterials[0].SetMFSoilStrength(1.4f);
    CSolverSetUp drRun(std::move(dr));
    EXPECT_BEARING(drRun.UnitEndBearing(10.0f, true, 0), 9.0 * 60e3 / static_cast<double>(1.4f));
}

TEST(SolverEndBearingTest, NoLayerAndVoidGiveNothing)
{
    auto built =
        CCapacityModelBuilder().PileTop(-2.0f).Undrained("Clay", 60e3f, 60e3f).Profile("P").Layer(0.0f, "Clay").Build();
    CSolverSetUp above(std::move(built));
    // The pile head lies 2 m above the ground: the interval above the ground is in no layer.
    ASSERT_EQ(above.m_Solver.m_MatArray.front().m_iLayer, -1);
    EXPECT_EQ(above.m_Solver.GetEndBearing(true, 0, 0, 0, 0, false, -1), 0.0f);

    auto voided = CCapacityModelBuilder()
                      .Undrained("Clay", 60e3f, 60e3f)
                      .Profile("P")
                      .Layer(0.0f, "Clay")
                      .VoidLayer(5.0f)
                      .Build();
    CSolverSetUp run(std::move(voided));
    EXPECT_EQ(run.EndBearing(10.0f), 0.0f);
    EXPECT_EQ(run.RecordAbove(10.0f).m_fNqTop, 0.0f);
}

TEST(SolverEndBearingTest, UserNqWritesOnlyTheTopSlotAndIsFactoredByTheMaterial)
{
    CCapacityModelBuilder builder = Sand();
    builder.CodeBased(AnalysisOptions::EC7);
    auto built = builder.Build();
    PileDrainedMaterial& sand = built->m_DrainedMaterials[0];
    sand.SetEBCompMethod(PileDrainedMaterial::USER_SPEC_NQ);
    sand.SetNq(40.0f);
    sand.SetNqFactor(1, 1.6f);
    CSolverSetUp run(std::move(built));
    const double sigma = run.RecordAbove(10.0f).m_fVertEffStressBottom;
    EXPECT_NEAR(sigma, 190000.0, 1e-2);
    EXPECT_BEARING(run.UnitEndBearing(10.0f), 40.0 * sigma);
    const CMaterialLayer& r = run.RecordAbove(10.0f);
    EXPECT_EQ(r.m_fNqTop, 40.0f);
    EXPECT_EQ(r.m_fNqBottom, -100.0f);
    EXPECT_BEARING(run.UnitEndBearing(10.0f, true, 1), 40.0 * sigma / static_cast<double>(1.6f));
    EXPECT_EQ(r.m_NqTop_F[1], 40.0);
    EXPECT_EQ(r.m_NqBottom_F[1], -100.0);
}

TEST(SolverEndBearingTest, Is2911CapsTheOverburdenAtTheCriticalDepthExceptBerezantzevCurves)
{
    struct Case
    {
        const char* name;
        int method;
        int curves;
        bool capped;
    };
    const Case cases[] = {
        {"user Nq", PileDrainedMaterial::USER_SPEC_NQ, 2, true},
        {"IS 2911", PileDrainedMaterial::IS_2911, 2, true},
        {"Berezantzev Nq-phi curve", PileDrainedMaterial::BEREZANTZEV, 3, true},
        {"Berezantzev Ak Bk curves", PileDrainedMaterial::BEREZANTZEV, 2, false},
        {"Berezantzev Bk curve", PileDrainedMaterial::BEREZANTZEV, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCapacityModelBuilder builder = Sand();
        PlainIS2911(builder);
        IS2911Of(builder.Model()).SetCriticalDepth(4.0);
        auto built = builder.Build();
        PileDrainedMaterial& sand = built->m_DrainedMaterials[0];
        sand.SetEBCompMethod(c.method);
        sand.SetNonLinear(c.curves);
        sand.SetPhiD(32.0f);
        Tarko::Data::GeoCurve curve("Nq");
        curve.GetPoints() = {{20.0, 10.0}, {40.0, 110.0}};
        built->m_NqPhiCurves.push_back(curve);
        CSolverSetUp run(std::move(built));

        // Dry sand of 19 kN/m3: 190 kPa at the toe (10 m), 76 kPa at the critical depth (4 m).
        EXPECT_NEAR(run.RecordAbove(10.0f).m_fVertEffStressBottom, 190000.0, 1e-2);
        const double critical = 4.0 * 19000.0;
        const double q = run.UnitEndBearing(10.0f);
        const double nq = run.RecordAbove(10.0f).m_fNqBottom;
        if (c.capped) {
            // The user's Nq 50, the curve's 10 + (32 - 20) x 5 = 70 at 32 degrees, or the IS 2911 chart's.
            const double usedNq = c.method == PileDrainedMaterial::USER_SPEC_NQ ? 50.0 : c.curves == 3 ? 70.0 : nq;
            EXPECT_NEAR(q, usedNq * critical, 1e-6 * q);
        } else {
            // Berezantzev at 10 m for a 0.6 m pile (L/D 16.67, phi and phi_D 32 degrees): alpha_T 0.630249,
            // Ak 23.2259 and Bk 45.5527 (the closed forms); Ak gamma D = 23.2259 x 19000 x 0.6 = 264775 Pa and
            // Bk alpha_T sigma'v = 45.5527 x 0.630249 x 190000 = 5454820 Pa; the Bk curve alone drops the first.
            const double expected = c.curves == 1 ? 5454819.5 : 5719594.4;
            EXPECT_NEAR(q, expected, 1e-6 * expected);
            EXPECT_NEAR(nq, expected / 190000.0, 1e-4 * nq);
        }
    }
}

TEST(SolverEndBearingTest, NGammaTermUsesTheBuoyantWeightBelowTheWaterTable)
{
    // Water table at 5 m; bases at 4 m (above it) and 10 m (below it).
    CCapacityModelBuilder builder;
    builder.Drained("Sand", 32.0f, 19000.0f).Profile("P").Layer(0.0f, "Sand").Groundwater({{5.0, 0.0}});
    builder.LengthRange(4.0f, 10.0f, 1);
    PlainIS2911(builder);
    auto built = builder.Build();
    built->m_DrainedMaterials[0].SetEBCompMethod(PileDrainedMaterial::IS_2911);
    CSolverSetUp run(std::move(built));

    // N-gamma = 2 (Nq + 1) tan phi with the Prandtl-Reissner Nq: 30.2147 at 32 degrees (30.22 in the
    // published tables of Vesic's N-gamma).
    const double nGamma = 30.2147;
    struct Case
    {
        float level;
        double gamma;
    };
    for (const Case& c : {Case{4.0f, 19000.0}, Case{10.0f, 9000.0}}) {
        SCOPED_TRACE(c.level);
        const double without = run.UnitEndBearing(c.level);
        IS2911Of(*run.m_Model).SetNGammaConsideredForEndBearing(true);
        const double with = run.UnitEndBearing(c.level);
        IS2911Of(*run.m_Model).SetNGammaConsideredForEndBearing(false);
        EXPECT_NEAR(with - without, 0.5 * c.gamma * nGamma * static_cast<double>(0.6f), 2e-6 * with);
    }
}

TEST(SolverEndBearingTest, NGammaOfAUserNqOutsideTheIs2911Curve)
{
    // N-gamma at the angle found: none below the curve, 271.75 at its last point (45 degrees), 5.3863 at
    // 20 degrees, where the driven curve holds Nq 10 (the published N-gamma tables give 271.76 and 5.39).
    struct Case
    {
        float nq;
        double nGamma;
    };
    const Case cases[] = {{-0.5f, 0.0}, {400.0f, 271.7477}, {10.0f, 5.3863}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nq);
        CCapacityModelBuilder builder = Sand();
        PlainIS2911(builder);
        auto built = builder.Build();
        built->m_DrainedMaterials[0].SetEBCompMethod(PileDrainedMaterial::USER_SPEC_NQ);
        built->m_DrainedMaterials[0].SetNq(c.nq);
        CSolverSetUp run(std::move(built));
        const double without = run.UnitEndBearing(10.0f);
        IS2911Of(*run.m_Model).SetNGammaConsideredForEndBearing(true);
        const double term = run.UnitEndBearing(10.0f) - without;
        const double expected = 0.5 * 19000.0 * c.nGamma * static_cast<double>(0.6f);
        // The bisection stops within 0.01 of Nq (about 0.02 degrees at 20), which moves N-gamma by 0.07 %.
        EXPECT_NEAR(term, expected, 1e-3 * expected + 1e-6 * std::fabs(without) + 1e-6);
    }
}

TEST(SolverEndBearingTest, ExcessPileWeightNeverMakesTheBearingNegative)
{
    CCapacityModelBuilder builder = Clay();
    PlainIS2911(builder);
    auto built = builder.Build();
    built->m_UndrainedMaterials[0].SetEBCompMethod(PileUndrainedMaterial::CALC_NC);
    CSolverSetUp run(std::move(built));
    CIS_2911& code = IS2911Of(*run.m_Model);
    code.SetExcessPileWeightConsidered(true);
    const double sigmaTotal = run.RecordAbove(10.0f).m_fVertStressBottom;
    EXPECT_NEAR(sigmaTotal, 180000.0, 1e-2);

    // 25 kN/m3 over 10 m against 180 kPa of soil: 70 kPa off 540 kPa.
    code.SetPileDensity(25000.0);
    EXPECT_BEARING(run.UnitEndBearing(10.0f), 9.0 * 60e3 - (250000.0 - 180000.0));
    // Lighter than the soil: nothing off.
    code.SetPileDensity(10000.0);
    EXPECT_BEARING(run.UnitEndBearing(10.0f), 9.0 * 60e3);
    // Heavier than the bearing: 0, not negative.
    code.SetPileDensity(1e6);
    EXPECT_EQ(run.EndBearing(10.0f), 0.0f);
}

TEST(SolverEndBearingTest, BoltonAtTheGroundSurfaceWarnsOfLowStress)
{
    auto built = Sand().Build();
    built->m_DrainedMaterials[0].SetEBCompMethod(PileDrainedMaterial::BOLTON);
    CSolverSetUp run(std::move(built));
    EXPECT_NEAR(run.m_Solver.m_MatArray.front().m_fVertEffStressTop, 0.0, 1e-9);
    run.m_Solver.GetEndBearing(true, 0, 0, 0, 0, false, -1);
    EXPECT_EQ(run.m_Solver.m_MatArray.front().m_fNqTop, 1.0f);
    EXPECT_EQ(run.m_Solver.m_CheckResult.m_nWarnings, 1);
    EXPECT_NE(
        run.m_Solver.m_CheckResult.m_strWarnings.find("1. Nq calculation by Bolton's method - Layer 1- Mean stress"),
        std::string::npos);
    // Silent: the box is not shown, so its flag stays unset.
    EXPECT_FALSE(run.m_Solver.m_bBoltonLowStressMsg);
    ASSERT_EQ(run.m_Model->m_BoltonPairs.size(), 1u);
}

TEST(SolverEndBearingTest, Is2911NqThroughTheSolver)
{
    struct Case
    {
        CIS_2911::PILE_TYPE type;
        float phi;
        float nq;
    };
    for (const Case& c :
         {Case{CIS_2911::DRIVEN_CAST_INSITU, 10.0f, 5.0f}, Case{CIS_2911::BORED_PRECAST, 45.0f, 374.0f}}) {
        SCOPED_TRACE(c.phi);
        CCapacityModelBuilder builder = Sand(c.phi);
        PlainIS2911(builder);
        IS2911Of(builder.Model()).SetPileType(c.type);
        auto built = builder.Build();
        built->m_DrainedMaterials[0].SetEBCompMethod(PileDrainedMaterial::IS_2911);
        CSolverSetUp run(std::move(built));
        const double q = run.UnitEndBearing(10.0f);
        EXPECT_NEAR(run.RecordAbove(10.0f).m_fNqBottom, c.nq, 1e-4);
        EXPECT_BEARING(q, run.RecordAbove(10.0f).m_fNqBottom * 190000.0);
    }
}

TEST(SolverEndBearingTest, VesicMeanStressAndBearing)
{
    auto built = Sand(35.0f).Build();
    PileDrainedMaterial& sand = built->m_DrainedMaterials[0];
    sand.SetEBCompMethod(PileDrainedMaterial::VESIC);
    sand.SetNq(60.0f);
    sand.SetKo(0.5f);
    sand.SetEd(1e10f);
    CSolverSetUp run(std::move(built));
    // Below the toe the stress goes on growing by the unit weight; from the surface it starts at 0.
    EXPECT_NEAR(run.m_Solver.GetVesic_qa(run.Record(10.0f, false), false, 10.0, 0.6), 190000.0 + 0.5 * 19000.0 * 0.6,
                1e-6);
    EXPECT_NEAR(run.m_Solver.GetVesic_qa(0, true, 0.0, 0.6), 0.5 * 19000.0 * 0.6, 1e-6);
    EXPECT_NEAR(run.m_Solver.GetVesic_qa(0, true, 0.0, 0.0), 0.0, 1e-9);

    // Stiff: Nq* = Nq, and q_b = Nq* (1 + 2 K0) / 3 sigma'v.
    const double sigma = run.RecordAbove(10.0f).m_fVertEffStressBottom;
    EXPECT_NEAR(run.UnitEndBearing(10.0f), 60.0 * (2.0 / 3.0) * sigma, 1e-6 * sigma * 40.0);
    const CMaterialLayer& r = run.RecordAbove(10.0f);
    EXPECT_EQ(r.m_fNqBottom, 60.0f);
    EXPECT_EQ(r.m_fNqStarBottom, 60.0f);
    EXPECT_NEAR(r.m_fVesicQaBottom, 190000.0 + 0.5 * 19000.0 * static_cast<double>(0.6f), 0.1);
    // Without stiffness Nq* and the bearing are 0.
    run.m_Model->m_DrainedMaterials[0].SetEd(0.0f);
    EXPECT_EQ(run.EndBearing(10.0f), 0.0f);
    EXPECT_EQ(run.RecordAbove(10.0f).m_fNqStarBottom, 0.0f);
    // At the surface (q_a and sigma'v 0) nothing is NaN.
    run.m_Model->m_DrainedMaterials[0].SetEd(1e7f);
    EXPECT_EQ(run.m_Solver.GetEndBearing(true, 0, 0, 0, 0, false, -1), 0.0f);
}

// A pile whose head lies 2 m below the ground (depth datum), 1.0 m wide down to 6 m below its head
// and 0.6 m below, analysed for lengths 4 to 8 m by 0.5 m: toes at depths 6 to 10 m. The steps are
// given from the pile head down, so the toes at 6.5 to 8 m (4.5 to 6 m below the head) stand on the
// 1.0 m shaft, although more than 6 m below the ground.
CCapacityModelBuilder& SteppedPileWithABuriedHead(CCapacityModelBuilder& builder)
{
    builder.PileTop(2.0f).LengthRangeBySize(4.0f, 8.0f, 0.5f);
    CPileCrossSectionDim& section = builder.Model().m_PileGeometry.GetPileDimArray().at(0);
    section.SetUniformSection(false);
    section.m_VaryingCrossSections = {{0.0, 1.0}, {6.0, 0.6}};
    return builder;
}

// The width (m) just above a toe at a depth (m) of that pile.
double WidthAboveTheToe(double toeDepth) { return toeDepth - 2.0 <= 6.0 + 1e-6 ? 1.0 : 0.6; }

TEST(SolverEndBearingTest, SteppedBaseBelowABuriedHeadAgreesWithThePerimeter)
{
    // Clay of 60 kPa with Nc 9 and adhesion factor 1: a unit end bearing of 540 kPa everywhere.
    CCapacityModelBuilder builder = Clay();
    auto built = SteppedPileWithABuriedHead(builder).Build();
    PileUndrainedMaterial& clay = built->m_UndrainedMaterials[0];
    clay.SetEBCompMethod(PileUndrainedMaterial::CALC_NC);
    clay.SetSFCompMethod(PileUndrainedMaterial::USER_SPEC_ALPHA);
    clay.SetAlpha(1.0f);
    clay.SetLSFTotalType(PileUndrainedMaterial::NONE);
    CSolverSetUp run(std::move(built));
    const double pi = static_cast<float>(2.0 * std::asin(1.0));
    const double unitBearing = 9.0 * 60e3;

    // At every level the base is the section the pile ending there has just above it: at the bottom
    // of an interval the section whose perimeter the interval's shaft has, at its top that of the
    // interval above, which ends there (the step itself is such a level).
    CSolver& solver = run.m_Solver;
    const auto widthOf = [&](int level) {
        return solver.GetSkinFriction_Ext(0, level, false, false, -1) /
               solver.GetFrictionPerUnitPerimeter(0, level, false, false, -1) / pi;
    };
    for (std::size_t k = 1; k < solver.m_MatArray.size(); ++k) {
        const CMaterialLayer& r = solver.m_MatArray[k];
        if (r.m_iLayer < 0 || r.m_fThickness <= 0.0f || solver.m_MatArray[k - 1].m_iLayer < 0)
            continue;
        SCOPED_TRACE(testing::Message() << "interval " << r.m_fTopLevel << " to " << r.m_fBottomLevel);
        const int level = static_cast<int>(k);
        const double below = widthOf(level);
        const double above = widthOf(level - 1);
        EXPECT_BEARING(solver.GetEndBearing(true, 0, level, 0, 0, false, -1), unitBearing * pi * above * above / 4.0);
        EXPECT_BEARING(solver.GetEndBearing(false, 0, level, 0, 0, false, -1), unitBearing * pi * below * below / 4.0);
    }

    // At each toe, the width by hand: 1.0 m down to the step, 0.6 m below it.
    ASSERT_EQ(solver.m_PileBaseLevels.size(), 9u);
    for (const float toe : solver.m_PileBaseLevels) {
        SCOPED_TRACE(testing::Message() << "toe at " << toe);
        const double width = WidthAboveTheToe(toe);
        EXPECT_BEARING(run.EndBearing(toe), unitBearing * pi * width * width / 4.0);
    }
}

TEST(SolverEndBearingTest, SteppedBaseBelowABuriedHeadBearsAsTheUniformPileOfItsWidth)
{
    // IS 2911 with a user Nq: the critical depth in base widths (5 B) and the N-gamma term both read
    // the base width, as the area does. Each toe of the stepped pile bears as the toe of a uniform
    // pile of the width just above it.
    const auto sandRun = [](bool stepped, float width) {
        CCapacityModelBuilder builder = Sand();
        PlainIS2911(builder);
        CIS_2911& code = IS2911Of(builder.Model());
        code.SetUseNumDiainCriticalDepth(true);
        code.SetCriticalDepth(5.0);
        code.SetNGammaConsideredForEndBearing(true);
        SteppedPileWithABuriedHead(builder);
        if (!stepped)
            builder.SolidCircular(width);
        auto built = builder.Build();
        built->m_DrainedMaterials[0].SetEBCompMethod(PileDrainedMaterial::USER_SPEC_NQ);
        built->m_DrainedMaterials[0].SetNq(40.0f);
        return std::make_unique<CSolverSetUp>(std::move(built));
    };
    auto stepped = sandRun(true, 0.0f);
    auto wide = sandRun(false, 1.0f);
    auto narrow = sandRun(false, 0.6f);
    ASSERT_EQ(stepped->m_Solver.m_PileBaseLevels.size(), 9u);
    for (const float toe : stepped->m_Solver.m_PileBaseLevels) {
        SCOPED_TRACE(testing::Message() << "toe at " << toe);
        CSolverSetUp& uniform = WidthAboveTheToe(toe) == 1.0 ? *wide : *narrow;
        EXPECT_BEARING(stepped->EndBearing(toe), uniform.EndBearing(toe));
    }
    // The uniform piles differ at these toes: the width shows in the bearing.
    EXPECT_GT(wide->UnitEndBearing(10.0f, false, -1, 0, 0.78539816339744831), narrow->UnitEndBearing(10.0f));
}

TEST(SolverEndBearingTest, TwoLayerClayCapacitiesAtTheToeByHand)
{
    // Working load, depth datum, a solid pile 0.6 m wide and 10 m long. Clay 1 from 0 to 4 m with cu
    // 30 kPa at its top and 50 kPa at its base; clay 2 from 4 m with cu 60 kPa throughout (the last
    // layer keeps its top value). Adhesion factor 0.5 given; Nc calculated: 9 for a solid pile.
    auto built = CCapacityModelBuilder()
                     .WorkingLoad()
                     .Undrained("Clay 1", 30e3f, 50e3f, 18000.0f)
                     .Undrained("Clay 2", 60e3f, 60e3f, 19000.0f)
                     .Profile("P")
                     .Layer(0.0f, "Clay 1")
                     .Layer(4.0f, "Clay 2")
                     .Build();
    for (PileUndrainedMaterial& clay : built->m_UndrainedMaterials) {
        clay.SetSFCompMethod(PileUndrainedMaterial::USER_SPEC_ALPHA);
        clay.SetAlpha(0.5f);
        clay.SetLSFTotalType(PileUndrainedMaterial::NONE);
        clay.SetEBCompMethod(PileUndrainedMaterial::CALC_NC);
        clay.SetLEBTotalSpec(0);
    }
    CSolverSetUp run(std::move(built));
    ASSERT_EQ(run.m_Solver.m_MatArray.size(), 2u);
    const CAnalCheckResult result = run.m_Solver.Solve(nullptr);
    EXPECT_EQ(result.m_nErrors, 0);

    // Section quantities with pi taken in single precision, as the section formulas take it.
    const double pi = static_cast<float>(2.0 * std::asin(1.0));
    const double d = static_cast<double>(0.6f);
    const double perimeter = pi * d;
    const double area = pi * d * d / 4.0;
    // Friction per unit perimeter: the trapezoid of alpha cu over each interval.
    const double upper = 0.5 * (0.5 * 30e3 + 0.5 * 50e3) * 4.0; // 80 kN/m
    const double lower = 0.5 * 60e3 * 6.0;                      // 180 kN/m
    const double shaft = (upper + lower) * perimeter;
    const double base = 9.0 * 60e3 * area;

    const CMaterialLayer& first = run.m_Solver.m_MatArray[0];
    const CMaterialLayer& toe = run.m_Solver.m_MatArray[1];
    EXPECT_NEAR(first.m_fTotalSF, upper * perimeter, 1e-5 * shaft);
    EXPECT_NEAR(toe.m_fTotalSF, shaft, 1e-5 * shaft);
    EXPECT_NEAR(toe.m_fEndBearingBottom, base, 1e-5 * base);
    EXPECT_NEAR(toe.m_fUltimateCapBottom, shaft + base, 1e-5 * (shaft + base));
    EXPECT_NEAR(toe.m_fUltimateCapTensionBottom, shaft, 1e-5 * shaft);
    // The toe at 4 m, on top of clay 2: the friction of clay 1 and Nc cu of clay 2 at its top.
    EXPECT_NEAR(toe.m_fEndBearingTop, base, 1e-5 * base);
    EXPECT_NEAR(toe.m_fUltimateCapTop, upper * perimeter + base, 1e-5 * (shaft + base));
    // The toe at 4 m as the bottom of clay 1: Nc times clay 1's cu at its base.
    EXPECT_NEAR(first.m_fEndBearingBottom, 9.0 * 50e3 * area, 1e-5 * base);
    // The first factor set of the working-load method factors nothing.
    EXPECT_NEAR(toe.m_EndBearingBottom_F[0], base, 1e-5 * base);
}

} // namespace
