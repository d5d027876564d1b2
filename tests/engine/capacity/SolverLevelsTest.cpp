// Tests of the solver's calculation levels, interval records and the vertical effective stress at a depth.
#include "engine/capacity/Solver.h"
#include "engine/design/IS_2911.h"
#include "engine/model/SkinFrictionCalculation.h"

#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;

// The levels of stage 0, profile 0 as the application builds them.
std::vector<float> LevelsOf(CPileData& model, CSolver& solver)
{
    solver.GetInputData(&model);
    solver.SetSoilProfile(0);
    solver.SetDepthArray();
    return solver.m_DepthArray;
}

bool Holds(const std::vector<float>& levels, float level)
{
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// Depth datum: clay from 0 and sand from 6, one pile of 10 m from the ground.
CCapacityModelBuilder ClayOverSand()
{
    CCapacityModelBuilder builder;
    builder.Undrained("Clay", 40e3f, 80e3f)
        .Drained("Sand", 32.0f)
        .Profile("Borehole")
        .Layer(0.0f, "Clay")
        .Layer(6.0f, "Sand");
    return builder;
}

TEST(SolverLevels, UnderreamLevelsAndNothingBelowTheToe)
{
    auto model = ClayOverSand().Build();
    model->m_PileGeometry.SetUnderream(1);
    model->m_PileGeometry.SetUnderHeight(2.0f);
    model->m_PileGeometry.SetUnderNoSF(1.0f);
    CSolver solver(nullptr, true);
    EXPECT_EQ(LevelsOf(*model, solver), (std::vector<float>{0.0f, 6.0f, 7.0f, 8.0f, 10.0f}));

    // A stress increment below the toe adds a level there; so does a surcharge.
    CStressIncrement increment;
    increment.Setlevel(12.0);
    model->m_Stages[0].m_StressIncrements.push_back(increment);
    CUDLSurcharges surcharge;
    surcharge.Setlevel(14.0);
    model->m_Stages[0].m_UDLSurcharges.push_back(surcharge);
    EXPECT_EQ(LevelsOf(*model, solver), (std::vector<float>{0.0f, 6.0f, 7.0f, 8.0f, 10.0f, 12.0f, 14.0f}));
}

// An extra level is added wherever it is not one level with a level already there, however close:
// a surcharge 5 mm from a layer's top loads the soil from its own level, not from the top's.
TEST(SolverLevels, ExtraLevelsAreAddedUnlessOneLevelWithALevelThere)
{
    struct Case
    {
        const char* note;
        AnalysisOptions::DATUM datum;
        double surcharge; // level
        bool added;
    };
    // The depth levels are 0, 6 and 10; the elevation ones 20, 14 and 10.
    const Case cases[] = {
        {"5 mm below a boundary", AnalysisOptions::DEPTH, 6.005, true},
        {"5 mm above a boundary", AnalysisOptions::DEPTH, 5.995, true},
        {"0.5 mm below a boundary", AnalysisOptions::DEPTH, 6.0005, true},
        {"on a boundary", AnalysisOptions::DEPTH, 6.0, false},
        {"half a micrometre below a boundary, one level with it", AnalysisOptions::DEPTH, 6.0000005, false},
        {"20 mm below a boundary", AnalysisOptions::DEPTH, 6.02, true},
        {"mid-layer", AnalysisOptions::DEPTH, 3.0, true},
        {"above the ground", AnalysisOptions::DEPTH, -1.0, true},
        {"on the toe", AnalysisOptions::DEPTH, 10.0, false},
        {"elevation, 5 mm", AnalysisOptions::ELEVATION, 13.995, true},
        {"elevation, on a boundary", AnalysisOptions::ELEVATION, 14.0, false},
        {"elevation, 20 mm", AnalysisOptions::ELEVATION, 13.98, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const bool depths = c.datum == AnalysisOptions::DEPTH;
        auto model = CCapacityModelBuilder()
                         .Datum(c.datum)
                         .Undrained("Clay", 40e3f, 80e3f)
                         .Drained("Sand", 32.0f)
                         .Profile("Borehole")
                         .Layer(depths ? 0.0f : 20.0f, "Clay")
                         .Layer(depths ? 6.0f : 14.0f, "Sand")
                         .Build();
        CUDLSurcharges surcharge;
        surcharge.Setlevel(c.surcharge);
        model->m_Stages[0].m_UDLSurcharges.push_back(surcharge);
        CSolver solver(nullptr, true);
        const std::vector<float> levels = LevelsOf(*model, solver);
        EXPECT_EQ(levels.size(), c.added ? 4u : 3u);
        if (c.added) {
            EXPECT_TRUE(Holds(levels, static_cast<float>(c.surcharge)));
        }
        // From the top down in either datum.
        const float s = static_cast<float>(solver.m_iSign);
        EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end(), [s](float a, float b) { return s * a > s * b; }));
    }
}

// A toe on a layer top is one calculation level, whichever way single precision rounded the two: the
// top entered 10 m below a ground of 130.1 m is kept as 120.099998 m, the toe 10 m below the ground
// kept as 130.100006 m as 120.100006 m. No interval between the levels is thinner than the distance
// within which two levels are one: the levels are the ground (the head) and the toe alone.
TEST(SolverLevels, AToeOnALayerTopIsOneLevelAtAnyGround)
{
    const std::pair<AnalysisOptions::DATUM, double> grounds[] = {
        {AnalysisOptions::ELEVATION, 100.1}, {AnalysisOptions::ELEVATION, 130.1},
        {AnalysisOptions::ELEVATION, 42.9},  {AnalysisOptions::ELEVATION, 1234.56},
        {AnalysisOptions::ELEVATION, -15.3}, {AnalysisOptions::ELEVATION, 5000.0},
        {AnalysisOptions::DEPTH, 11.11},     {AnalysisOptions::DEPTH, 0.0},
    };
    for (const auto& [datum, ground] : grounds)
        for (const float length : {10.0f, 7.7f, 12.34f}) {
            SCOPED_TRACE(testing::Message() << (datum == AnalysisOptions::DEPTH ? "depth " : "elevation ") << ground
                                            << ", toe " << length << " m below it");
            const double s = datum == AnalysisOptions::DEPTH ? -1.0 : 1.0;
            auto model = CCapacityModelBuilder()
                             .Datum(datum)
                             .SingleLength(length)
                             .Undrained("Clay", 40e3f, 80e3f)
                             .Drained("Sand", 32.0f)
                             .Profile("Borehole")
                             .Layer(static_cast<float>(ground), "Clay")
                             .Layer(static_cast<float>(ground - s * length), "Sand")
                             .Build();
            CSolver solver(nullptr, true);
            const std::vector<float> levels = LevelsOf(*model, solver);
            ASSERT_EQ(levels.size(), 2u);
            EXPECT_NEAR(levels[1], ground - s * length, 1e-3);
        }
}

TEST(SolverLevels, StepsOfVaryingSectionsAboveTheDeepestToe)
{
    auto model = ClayOverSand().PileTop(1.0f).SingleLength(12.0f).AddSection(0.9f).Build();
    // Section 0 steps at 3 m and 15 m below the head (the second below the toe); section 1 at
    // 3.005 m (a step of its own, 5 mm below the other), 8 m and 11 m (at the toe, one level with
    // it). A uniform section's pairs make no levels.
    std::vector<CPileCrossSectionDim>& sections = model->m_PileGeometry.GetPileDimArray();
    sections[0].SetUniformSection(false);
    sections[0].m_VaryingCrossSections = {{0.0, 0.6}, {3.0, 0.5}, {15.0, 0.4}};
    sections[1].SetUniformSection(false);
    sections[1].m_VaryingCrossSections = {{0.0, 0.9}, {3.005, 0.8}, {8.0, 0.7}, {12.0, 0.6}};
    CSolver solver(nullptr, true);
    EXPECT_EQ(LevelsOf(*model, solver), (std::vector<float>{0.0f, 1.0f, 4.0f, 4.005f, 6.0f, 9.0f, 13.0f}));

    sections[1].SetUniformSection(true);
    EXPECT_EQ(LevelsOf(*model, solver), (std::vector<float>{0.0f, 1.0f, 4.0f, 6.0f, 13.0f}));
}

TEST(SolverLevels, GroundwaterPointsBetweenBoundariesAreLevels)
{
    auto model = ClayOverSand().Groundwater({{2.5, 0.0}, {8.0, 60e3}, {25.0, 230e3}}).Build();
    CSolver solver(nullptr, true);
    EXPECT_EQ(LevelsOf(*model, solver), (std::vector<float>{0.0f, 2.5f, 6.0f, 8.0f, 10.0f}));
}

// IS 2911 code based, clay as heavy as water below a water table at the ground: no effective
// stress at any depth.
std::unique_ptr<CPileData> WeightlessSoilIS2911()
{
    auto model = CCapacityModelBuilder()
                     .CodeBased(AnalysisOptions::IS2911)
                     .Undrained("Clay", 40e3f, 40e3f, 10000.0f)
                     .Profile("First")
                     .Layer(0.0f, "Clay")
                     .Profile("Submerged")
                     .Layer(0.0f, "Clay")
                     .Groundwater({{0.0, 0.0}})
                     .AddSection(0.8f)
                     .Build();
    auto& code = dynamic_cast<CIS_2911&>(*model->m_AnalysisOptions.m_pDesignCode);
    code.SetUseNumDiainCriticalDepth(true);
    code.SetCriticalDepth(5.0);
    return model;
}

TEST(SolverLevels, Is2911CriticalDepthPerSectionWarnsWhereNoStressActs)
{
    auto model = WeightlessSoilIS2911();
    CSolver solver(nullptr, true);
    solver.GetInputData(model.get());
    solver.AddWarning("an earlier warning\r\n");

    // The dry profile has stress at the critical depths: 5 x 0.6 = 3 m and 5 x 0.8 = 4 m.
    solver.SetSoilProfile(0);
    solver.SetDepthArray();
    EXPECT_EQ(solver.m_CriticalDepthLevels, (std::vector<float>{3.0f, 4.0f}));
    ASSERT_EQ(solver.m_CriticalDepthVertEffStress.size(), 2u);
    EXPECT_NEAR(solver.m_CriticalDepthVertEffStress[0], 30000.0f, 0.01f);
    EXPECT_NEAR(solver.m_CriticalDepthVertEffStress[1], 40000.0f, 0.01f);
    EXPECT_TRUE(Holds(solver.m_DepthArray, 3.0f));
    EXPECT_TRUE(Holds(solver.m_DepthArray, 4.0f));
    EXPECT_EQ(solver.m_CheckResult.m_nWarnings, 1);

    // The submerged one has none: one numbered warning per cross-section, counting on.
    solver.SetSoilProfile(1);
    solver.SetDepthArray();
    EXPECT_EQ(solver.m_CriticalDepthVertEffStress, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(solver.m_CheckResult.m_nWarnings, 3);
    EXPECT_EQ(solver.m_CheckResult.m_strWarnings,
              "1. an earlier warning\r\n"
              "2. The vertical effective stress at critical depth is nearly zero for soil profile 2 and pile cross "
              "section 1. Please check the soil profile and cross section data.\r\n"
              "3. The vertical effective stress at critical depth is nearly zero for soil profile 2 and pile cross "
              "section 2. Please check the soil profile and cross section data.\r\n");

    // Under another code no critical depth is taken.
    model->m_AnalysisOptions.SetDesCode(AnalysisOptions::EC7);
    CSolver other(nullptr, true);
    LevelsOf(*model, other);
    EXPECT_TRUE(other.m_CriticalDepthLevels.empty());
    EXPECT_EQ(other.m_CheckResult.m_nWarnings, 0);
}

TEST(SolverLevels, IntervalRecordsCarryTheSoilAtTheirTwoLevels)
{
    // Depth datum: clay 0-6 (cu 40 to 80 kPa), sand from 6 by earth pressure; water from 2 m; a
    // surcharge at 4 m, which loads the interval below it only.
    auto model = ClayOverSand().Groundwater({{2.0, 0.0}}).Build();
    PileDrainedMaterial& sand = model->m_DrainedMaterials[0];
    sand.SetSFCompMethod(PileDrainedMaterial::EARTH_PRESSURE);
    sand.SetK(0.7f);
    model->m_UndrainedMaterials[0].SetUserSpec_qs_Top(1000.0f);
    model->m_UndrainedMaterials[0].SetUserSpec_qs_Base(4000.0f);
    CUDLSurcharges surcharge;
    surcharge.Setlevel(4.0);
    surcharge.SetSurcharge(20000.0);
    model->m_Stages[0].m_UDLSurcharges.push_back(surcharge);

    CSolver solver(nullptr, true);
    ASSERT_EQ(LevelsOf(*model, solver), (std::vector<float>{0.0f, 2.0f, 4.0f, 6.0f, 10.0f}));
    solver.SetMatArray(nullptr);
    ASSERT_EQ(solver.m_MatArray.size(), 4u);

    // By hand: clay 18 kN/m3 with cu and qs growing linearly over its 6 m, sand 19 kN/m3 with K 0.7, water
    // at 10 kN/m3 below 2 m. The surcharge of 20 kPa at 4 m loads the levels below it and a level of 4 m as
    // an interval's top, not as its bottom; in the clay the water carries it too (undrained).
    struct Expected
    {
        int m_iLayer;
        float m_fCuTop, m_fCuBottom, m_fQsBottom;
        float m_fVertTop, m_fVertBottom, m_fPoreBottom, m_fEffTop, m_fHorzBottom;
    };
    const Expected expected[] = {
        {0, 40000.0f, 53333.333f, 2000.0f, 0.0f, 36000.0f, 0.0f, 0.0f, 0.0f},               // 0 to 2 m
        {0, 53333.333f, 66666.667f, 3000.0f, 36000.0f, 72000.0f, 20000.0f, 36000.0f, 0.0f}, // 2 to 4 m
        // 4 to 6 m: 72 + 20 kPa at the top, less 20 + 20 kPa of water; 108 + 20 kPa at the bottom.
        {0, 66666.667f, 80000.0f, 4000.0f, 92000.0f, 128000.0f, 60000.0f, 52000.0f, 0.0f},
        // 6 to 10 m: 128 kPa less 40 kPa of water at the top; at the bottom 204 kPa and 80 kPa of water,
        // so a horizontal 0.7 x 124 kPa.
        {1, 0.0f, 0.0f, 0.0f, 128000.0f, 204000.0f, 80000.0f, 88000.0f, 86800.0f},
    };
    for (std::size_t k = 0; k < solver.m_MatArray.size(); ++k) {
        SCOPED_TRACE(k);
        const CMaterialLayer& r = solver.m_MatArray[k];
        const Expected& e = expected[k];
        EXPECT_EQ(r.m_iLayer, e.m_iLayer);
        EXPECT_FLOAT_EQ(r.m_fCuTop, e.m_fCuTop);
        EXPECT_FLOAT_EQ(r.m_fCuBottom, e.m_fCuBottom);
        EXPECT_FLOAT_EQ(r.m_fQsBottom, e.m_fQsBottom);
        EXPECT_FLOAT_EQ(r.m_fVertStressTop, e.m_fVertTop);
        EXPECT_FLOAT_EQ(r.m_fVertStressBottom, e.m_fVertBottom);
        EXPECT_FLOAT_EQ(r.m_fPorePressureBottom, e.m_fPoreBottom);
        EXPECT_FLOAT_EQ(r.m_fVertEffStressTop, e.m_fEffTop);
        EXPECT_FLOAT_EQ(r.m_fHorzEffStressBottom, e.m_fHorzBottom);
    }
    // Values by hand: clay 18 kN/m3 (undrained: the water carries the surcharge), sand 19 kN/m3.
    const CMaterialLayer& above = solver.m_MatArray[1]; // 2 to 4 m
    const CMaterialLayer& below = solver.m_MatArray[2]; // 4 to 6 m
    EXPECT_FLOAT_EQ(above.m_fVertStressBottom, 72000.0f);
    EXPECT_FLOAT_EQ(below.m_fVertStressTop, 92000.0f);
    EXPECT_FLOAT_EQ(above.m_fPorePressureBottom, 20000.0f);
    EXPECT_FLOAT_EQ(below.m_fPorePressureTop, 40000.0f);
    EXPECT_FLOAT_EQ(above.m_fCuTop, 40e3f + 40e3f * 2.0f / 6.0f);
    EXPECT_FLOAT_EQ(above.m_fQsTop, 2000.0f);
    EXPECT_EQ(above.m_fHorzEffStressTop, 0.0f);
    const CMaterialLayer& sandRecord = solver.m_MatArray[3]; // 6 to 10 m
    EXPECT_FLOAT_EQ(sandRecord.m_fVertEffStressBottom, 6 * 18000.0f + 4 * 19000.0f + 20000.0f - 80000.0f);
    EXPECT_FLOAT_EQ(sandRecord.m_fHorzEffStressBottom, 0.7f * (6 * 18000.0f + 4 * 19000.0f + 20000.0f - 80000.0f));
    EXPECT_EQ(sandRecord.m_fCuTop, 0.0f);
}

TEST(SolverLevels, VerticalEffectiveStressAtADepthIsMeasuredFromTheGroundInEitherDatum)
{
    struct Case
    {
        const char* note;
        AnalysisOptions::DATUM datum;
        float clay, sand;
        double water;
    };
    // The same ground 3 m below a first layer top at depth 2 m or at elevation 10 m.
    const Case cases[] = {
        {"depth", AnalysisOptions::DEPTH, 2.0f, 6.0f, 3.0},
        {"elevation", AnalysisOptions::ELEVATION, 10.0f, 6.0f, 9.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto model = CCapacityModelBuilder()
                         .Datum(c.datum)
                         .Undrained("Clay", 40e3f, 40e3f)
                         .Drained("Sand", 32.0f)
                         .Profile("Borehole")
                         .Layer(c.clay, "Clay")
                         .Layer(c.sand, "Sand")
                         .Groundwater({{c.water, 0.0}})
                         .Build();
        CSolver solver(nullptr, true);
        solver.GetInputData(model.get());
        solver.SetSoilProfile(0);
        EXPECT_DOUBLE_EQ(solver.GetVerticalEffectiveStressAtDepth(3.0), 3.0 * 18000.0 - 20000.0);
        EXPECT_DOUBLE_EQ(solver.GetVerticalEffectiveStressAtDepth(6.0), 4.0 * 18000.0 + 2.0 * 19000.0 - 50000.0);
        // At the ground surface: no soil above it, no stress.
        EXPECT_DOUBLE_EQ(solver.GetVerticalEffectiveStressAtDepth(0.0), 0.0);
        // Above the ground the solver takes the last layer, unlike the soil-stress calculator (which
        // extends the first): 1 m above the ground, dry, the clay's 4 m x 18 kN/m3 less the sand's
        // 19 kN/m3 over the 5 m from the sand's top up to the level.
        EXPECT_DOUBLE_EQ(solver.GetVerticalEffectiveStressAtDepth(-1.0), 4.0 * 18000.0 - 5.0 * 19000.0);
    }
}

// The toes the solver keeps, in single precision, are the model's toes: the report marks them and
// the end bearing keeps its Bolton records there. Each is the head as kept less a length, rounded
// once more, and lies up to 3.8e-6 m from the head less the length at these levels (a 15.3 m pile
// below a ground of elevation 100.1 m: 84.7999954 against 84.7999983).
TEST(SolverLevels, EveryToeTheSolverKeepsIsOneOfTheModelsToes)
{
    for (const auto& [datum, ground] :
         {std::pair{AnalysisOptions::ELEVATION, 100.1f}, std::pair{AnalysisOptions::DEPTH, 100.1f},
          std::pair{AnalysisOptions::ELEVATION, 42.9f}, std::pair{AnalysisOptions::DEPTH, 42.9f}}) {
        SCOPED_TRACE(testing::Message() << (datum == AnalysisOptions::DEPTH ? "depth " : "elevation ") << ground);
        const float s = datum == AnalysisOptions::DEPTH ? -1.0f : 1.0f;
        auto model = CCapacityModelBuilder()
                         .Datum(datum)
                         .Undrained("Clay", 40e3f, 80e3f)
                         .Profile("Borehole")
                         .Layer(ground, "Clay")
                         .LengthRange(10.0f, 30.0f, 200)
                         .Build();
        CSolver solver(nullptr, true);
        LevelsOf(*model, solver);
        ASSERT_EQ(solver.m_PileBaseLevels.size(), 201u);
        for (const float toe : solver.m_PileBaseLevels) {
            EXPECT_EQ(model->GetPileHeadToe(toe, 0, 0), 2) << toe;
            EXPECT_EQ(model->GetPileHeadToe(toe + s * 0.05f, 0, 0), 0) << toe;
        }
    }
}

// Clay over sand with the water at the ground and a surcharge of 40 kPa in the sand, a pile 0.9 m wide
// and 15 m long; the surcharge's level is one that single precision keeps a little above or below
// the level entered (7.1 m is kept as 7.0999999 m, 7.3 m as 7.3000002 m, elevation 42.9 m as
// 42.900002 m) or exactly (42.5 m).
//
// By hand, depth z below the ground (m):
//   clay 0-5 m: 19 kN/m3, cu 50 to 90 kPa, alpha 0.5; sand from 5 m: 20 kN/m3, beta 0.5
//   water 9.81 kPa per m from the ground; surcharge q = 40 kPa from its depth z_s down
//   sigma'v in the sand = 5 x 19 + 20 (z - 5) - 9.81 z = 10.19 z - 5 kPa, plus q below z_s
//   perimeter pi x 0.9 = 2.827433 m
//   clay shaft = 0.5 x (50 + 90) / 2 kPa x 2.827433 x 5 m = 494.80 kN (alpha times cu: no stress)
//   sand shaft = 0.5 x 2.827433 x (integral of 10.19 z - 5 over 5..15 m + q (15 - z_s))
//              = 1.4137167 x (969 + 40 (15 - z_s)) kN
//   z_s 7.1 m: 494.80 + 1.4137167 x 1285.0 = 2311.43 kN; 6.02 m: 494.80 + 1.4137167 x 1328.2 = 2372.50 kN;
//   7.3 m: 2300.12 kN; 7.5 m: 2288.81 kN.
TEST(SolverLevels, SurchargeLoadsTheSoilFromItsOwnLevelWhicheverWaySinglePrecisionRoundsIt)
{
    struct Case
    {
        const char* note;
        AnalysisOptions::DATUM datum;
        double ground; // level of the ground in the datum (m)
        double level;  // the surcharge's level entered (m)
        double depth;  // the same below the ground (m)
    };
    const Case cases[] = {
        {"depth 7.1 m, kept above", AnalysisOptions::DEPTH, 0.0, 7.1, 7.1},
        {"depth 6.02 m, kept above", AnalysisOptions::DEPTH, 0.0, 6.02, 6.02},
        {"depth 7.3 m, kept below", AnalysisOptions::DEPTH, 0.0, 7.3, 7.3},
        {"elevation 42.9 m, kept above", AnalysisOptions::ELEVATION, 50.0, 42.9, 7.1},
        {"elevation 42.7 m, kept above", AnalysisOptions::ELEVATION, 50.0, 42.7, 7.3},
        {"elevation 42.5 m, kept exactly", AnalysisOptions::ELEVATION, 50.0, 42.5, 7.5},
    };
    constexpr double kSurcharge = 40000.0;            // Pa
    constexpr double kPerimeter = 2.8274333882308138; // m, pi x 0.9
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const double s = c.datum == AnalysisOptions::DEPTH ? -1.0 : 1.0;
        const auto at = [&](double depth) { return c.ground - s * depth; };
        auto model = CCapacityModelBuilder()
                         .Datum(c.datum)
                         .SolidCircular(0.9f)
                         .SingleLength(15.0f)
                         .Undrained("Clay", 50e3f, 90e3f, 19000.0f)
                         .Drained("Sand", 34.0f, 20000.0f)
                         .Profile("Borehole")
                         .Layer(static_cast<float>(at(0.0)), "Clay")
                         .Layer(static_cast<float>(at(5.0)), "Sand")
                         .Groundwater({{at(0.0), 0.0}, {at(40.0), 392.4e3}})
                         .Build();
        PileUndrainedMaterial& clay = model->m_UndrainedMaterials[0];
        clay.SetSFCompMethod(PileUndrainedMaterial::USER_SPEC_ALPHA);
        clay.SetAlpha(0.5f);
        PileDrainedMaterial& sand = model->m_DrainedMaterials[0];
        sand.SetSFCompMethod(PileDrainedMaterial::BETA);
        sand.SetBeta(0.5f);
        sand.SetEBCompMethod(PileDrainedMaterial::USER_SPEC_NQ);
        sand.SetNq(50.0f);
        CUDLSurcharges surcharge;
        surcharge.Setlevel(c.level);
        surcharge.SetSurcharge(kSurcharge);
        model->m_Stages[0].m_UDLSurcharges.push_back(surcharge);

        CSolver solver(nullptr, true);
        const std::vector<float> levels = LevelsOf(*model, solver);
        solver.SetMatArray(nullptr);
        const auto joined = std::find(levels.begin(), levels.end(), static_cast<float>(c.level));
        ASSERT_NE(joined, levels.end());
        const std::size_t k = static_cast<std::size_t>(joined - levels.begin());
        ASSERT_GT(k, 0u);
        ASSERT_LT(k, solver.m_MatArray.size());
        const double sigma = (10.19 * c.depth - 5.0) * 1000.0;
        const double pore = 9810.0 * c.depth;
        // The interval above ends without the surcharge, the interval below starts with it.
        const CMaterialLayer& above = solver.m_MatArray[k - 1];
        const CMaterialLayer& below = solver.m_MatArray[k];
        EXPECT_NEAR(above.m_fVertEffStressBottom, sigma, 0.05);
        EXPECT_NEAR(below.m_fVertEffStressTop, sigma + kSurcharge, 0.05);
        EXPECT_NEAR(below.m_fVertStressTop, sigma + pore + kSurcharge, 0.05);
        EXPECT_NEAR(below.m_fPorePressureTop, pore, 0.05);
        EXPECT_NEAR(below.m_fVertEffStressBottom - below.m_fVertEffStressTop, 10190.0 * (below.m_fThickness), 0.05);

        solver.Solve(nullptr);
        const CLoadResult& toe =
            model->m_StageResults[0].m_SoilProfileResults[0].GetSectionResultArray()[0].GetLoadResultArray().back();
        const double clayShaft = 0.5 * 70000.0 * kPerimeter * 5.0;
        const double sandShaft = 0.5 * kPerimeter * (969000.0 + kSurcharge * (15.0 - c.depth));
        EXPECT_NEAR(toe.GetExtSF(), clayShaft + sandShaft, 5.0);
    }
}

} // namespace
