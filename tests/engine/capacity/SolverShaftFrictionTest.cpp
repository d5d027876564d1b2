// Shaft friction of the capacity solver: per unit perimeter by method, limits and factors; external and internal
// forces; the friction over an under-ream; the API method 1 warnings of a run.
#include "engine/capacity/Solver.h"

#include "engine/design/IS_2911.h"
#include "engine/model/EngineInterfaces.h"
#include "engine/model/PileData.h"

#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;

const float kPiShaft = static_cast<float>(2.0 * std::asin(1.0));

// A solver bound to a model of one profile (depth datum unless the builder says otherwise), whose
// interval records the tests write by hand.
class SolverShaftFrictionTest : public ::testing::Test
{
protected:
    void Bind(std::unique_ptr<CPileData> model)
    {
        m_Model = std::move(model);
        m_Solver.GetInputData(m_Model.get());
        m_Solver.SetSoilProfile(0);
        m_Solver.m_MatArray.clear();
    }

    // An interval record in the given layer with no soil values and nothing gained above it.
    CMaterialLayer& AddInterval(float top, float bottom, int layer)
    {
        CMaterialLayer record(m_Model->m_AnalysisOptions.GetNumMaterialDesignFactorSets());
        record.m_fTopLevel = top;
        record.m_fBottomLevel = bottom;
        record.m_fThickness = (top - bottom) * static_cast<float>(m_Solver.m_iSign);
        record.m_iLayer = layer;
        for (float* value :
             {&record.m_fCuTop, &record.m_fCuBottom, &record.m_fQsTop, &record.m_fQsBottom, &record.m_fVertEffStressTop,
              &record.m_fVertEffStressBottom, &record.m_fFrictionPerPerimeter})
            *value = 0.0f;
        m_Solver.m_MatArray.push_back(record);
        return m_Solver.m_MatArray.back();
    }

    CMaterialLayer& AddInterval(float top, float bottom, int layer, float cuTop, float cuBottom)
    {
        CMaterialLayer& record = AddInterval(top, bottom, layer);
        record.m_fCuTop = cuTop;
        record.m_fCuBottom = cuBottom;
        return record;
    }

    PileUndrainedMaterial& Clay() { return m_Model->m_UndrainedMaterials.at(0); }
    PileDrainedMaterial& Sand() { return m_Model->m_DrainedMaterials.at(0); }

    float Fpp(int level, bool negative = false, bool factored = false, int set = -1)
    {
        return m_Solver.GetFrictionPerUnitPerimeter(0, level, negative, factored, set);
    }

    std::unique_ptr<CPileData> m_Model;
    CSolver m_Solver{nullptr, true};
};

// One clay layer and one sand layer below it at 20 m (depth datum), a clay with the given factor on
// soil strength: the user-alpha method with alpha 1 unless a test changes it.
CCapacityModelBuilder ShaftClayOverSand()
{
    CCapacityModelBuilder builder;
    builder.Undrained("Clay", 40e3f, 40e3f).Drained("Sand", 30.0f, 20000.0f).Profile("Borehole");
    builder.Layer(0.0f, "Clay").Layer(20.0f, "Sand");
    return builder;
}

void UserAlpha(PileUndrainedMaterial& clay, float alpha, int limitType = PileUndrainedMaterial::NONE,
               float limit = 0.0f)
{
    clay.SetSFCompMethod(PileUndrainedMaterial::USER_SPEC_ALPHA);
    clay.SetAlpha(alpha);
    clay.SetLSFTotalType(limitType);
    clay.SetLSFTotal(limit);
}

TEST_F(SolverShaftFrictionTest, PeakLimitCutsTheTrapezoid)
{
    struct Row
    {
        const char* note;
        float top, bottom; // Pa
        float expected;    // N/m over 2 m with the limit 20 kPa
    };
    const Row rows[] = {
        {"rising through the limit", 10e3f, 30e3f, 35e3f},
        {"falling through the limit", 30e3f, 10e3f, 35e3f},
        {"both ends above: limit x length", 25e3f, 30e3f, 40e3f},
        {"both ends below: untouched", 10e3f, 15e3f, 25e3f},
        {"top at the limit", 20e3f, 10e3f, 30e3f},
        {"bottom at the limit", 10e3f, 20e3f, 30e3f},
    };
    Bind(ShaftClayOverSand().Build());
    UserAlpha(Clay(), 1.0f, PileUndrainedMaterial::PEAK, 20e3f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        m_Solver.m_MatArray.clear();
        AddInterval(4.0f, 6.0f, 0, row.top, row.bottom);
        EXPECT_FLOAT_EQ(Fpp(0), row.expected);
    }
}

TEST_F(SolverShaftFrictionTest, DrainedBetaAndEarthPressureFromTheEffectiveStress)
{
    // Dry sand of 20 kN/m3 from the surface: sigma'v 0 at the top, 40 kPa at 2 m.
    Bind(CCapacityModelBuilder().Drained("Sand", 30.0f, 20000.0f).Profile("Borehole").Layer(0.0f, "Sand").Build());
    AddInterval(0.0f, 2.0f, 0);

    Sand().SetSFCompMethod(PileDrainedMaterial::BETA);
    Sand().SetBeta(1.0f);
    Sand().SetLSFEffType(PileDrainedMaterial::NONE);
    EXPECT_FLOAT_EQ(Fpp(0), 40e3f);
    // Peak 20 kPa, reached at mid-depth: 10 + 20 kN/m.
    Sand().SetLSFEffType(PileDrainedMaterial::PEAK);
    Sand().SetLSFEff(20e3f);
    EXPECT_FLOAT_EQ(Fpp(0), 30e3f);

    Sand().SetSFCompMethod(PileDrainedMaterial::EARTH_PRESSURE);
    Sand().SetLSFEffType(PileDrainedMaterial::NONE);
    Sand().SetK(1.0f);
    Sand().SetDelta(30.0f);
    EXPECT_NEAR(Fpp(0), 0.5 * std::tan(kPiShaft / 6.0) * 40e3 * 2.0, 1.0);
}

TEST_F(SolverShaftFrictionTest, IS2911CapsTheEffectiveStressAtTheCriticalDepth)
{
    for (const bool is2911 : {false, true}) {
        SCOPED_TRACE(is2911 ? "IS 2911" : "working load");
        CCapacityModelBuilder builder;
        if (is2911)
            builder.CodeBased(AnalysisOptions::IS2911);
        Bind(builder.Drained("Sand", 30.0f, 20000.0f).Profile("Borehole").Layer(0.0f, "Sand").Build());
        Sand().SetSFCompMethod(PileDrainedMaterial::BETA);
        Sand().SetBeta(1.0f);
        Sand().SetLSFEffType(PileDrainedMaterial::NONE);
        AddInterval(0.0f, 2.0f, 0);
        m_Solver.m_CriticalDepthVertEffStress = {10e3f};
        // Capped: 0 at the top, 10 kPa instead of 40 kPa at the bottom.
        EXPECT_FLOAT_EQ(Fpp(0), is2911 ? 10e3f : 40e3f);
    }
}

TEST_F(SolverShaftFrictionTest, NonLinearAdhesionIsIntegratedByWeddle)
{
    struct Row
    {
        const char* note;
        int method;
        float cuTop, cuBottom;
        double expected; // N/m over 2 m
    };
    const Row rows[] = {
        {"IS 2911 at 40 kPa: alpha 1", PileUndrainedMaterial::IS_2911, 40e3f, 40e3f, 80e3},
        {"IS 2911 at 180 kPa: alpha 0.27", PileUndrainedMaterial::IS_2911, 180e3f, 180e3f, 0.27 * 180e3 * 2.0},
        {"IS 2911 at 320 kPa stays at 0.27", PileUndrainedMaterial::IS_2911, 320e3f, 320e3f, 0.27 * 320e3 * 2.0},
        // cu = 24 (1 + z) kPa, alpha = 1 - z/4: tau = 24 (1 + 0.75 z - 0.25 z^2) kPa, 68 kN/m over 2 m.
        {"API method 2 across its linear branch", PileUndrainedMaterial::API2, 24e3f, 72e3f, 68e3},
        {"API method 2 above 72 kPa: alpha 0.5", PileUndrainedMaterial::API2, 80e3f, 100e3f, 0.5 * 90e3 * 2.0},
    };
    Bind(ShaftClayOverSand().Build());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        Clay().SetSFCompMethod(row.method);
        Clay().SetLSFTotalType(PileUndrainedMaterial::NONE);
        m_Solver.m_MatArray.clear();
        AddInterval(3.0f, 5.0f, 0, row.cuTop, row.cuBottom);
        EXPECT_NEAR(Fpp(0), row.expected, 1e-6 * row.expected);
    }
    // A peak limit applies point by point inside the integral: 20 kPa everywhere here.
    Clay().SetSFCompMethod(PileUndrainedMaterial::IS_2911);
    Clay().SetLSFTotalType(PileUndrainedMaterial::PEAK);
    Clay().SetLSFTotal(20e3f);
    m_Solver.m_MatArray.clear();
    AddInterval(3.0f, 5.0f, 0, 40e3f, 60e3f);
    EXPECT_NEAR(Fpp(0), 40e3, 1e-2);
}

TEST_F(SolverShaftFrictionTest, DirectShaftFrictionIgnoresEveryLimit)
{
    Bind(ShaftClayOverSand().Build());
    CMaterialLayer& clay = AddInterval(2.0f, 4.0f, 0);
    clay.m_fQsTop = 40e3f;
    clay.m_fQsBottom = 60e3f;
    CMaterialLayer& sand = AddInterval(20.0f, 22.0f, 1);
    sand.m_fQsTop = 40e3f;
    sand.m_fQsBottom = 60e3f;
    Clay().SetSFCompMethod(PileUndrainedMaterial::DIRECT_QS);
    Sand().SetSFCompMethod(PileDrainedMaterial::DIRECT_QS);
    for (const int limitType : {0, 1, 2}) {
        SCOPED_TRACE(limitType);
        Clay().SetLSFTotalType(limitType);
        Clay().SetLSFTotal(10e3f);
        Sand().SetLSFEffType(limitType);
        Sand().SetLSFEff(10e3f);
        EXPECT_FLOAT_EQ(Fpp(0), 100e3f);
        EXPECT_FLOAT_EQ(Fpp(1), 100e3f);
    }
}

TEST_F(SolverShaftFrictionTest, AverageLimitCapsTheLayerFromItsTop)
{
    // Second layer from 2 m, limit 20 kPa on 30 kPa of friction: the cap grows by 20 kN/m per metre.
    Bind(CCapacityModelBuilder()
             .Undrained("Upper", 50e3f, 50e3f)
             .Undrained("Lower", 30e3f, 30e3f)
             .Profile("Borehole")
             .Layer(0.0f, "Upper")
             .Layer(2.0f, "Lower")
             .Build());
    UserAlpha(m_Model->m_UndrainedMaterials[0], 1.0f);
    UserAlpha(m_Model->m_UndrainedMaterials[1], 1.0f, PileUndrainedMaterial::AVERAGE, 20e3f);
    AddInterval(0.0f, 2.0f, 0, 50e3f, 50e3f).m_fFrictionPerPerimeter = 100e3f;
    AddInterval(2.0f, 4.0f, 1, 30e3f, 30e3f);
    AddInterval(4.0f, 6.0f, 1, 30e3f, 30e3f);

    // First interval of the layer: 60 kN/m against a cap of 40.
    EXPECT_FLOAT_EQ(Fpp(1), 40e3f);
    // Below it the layer has gained 40 (140 from the head less the 100 of the layer above): cap 80, so 40 more.
    m_Solver.m_MatArray[1].m_fFrictionPerPerimeter = 140e3f;
    EXPECT_FLOAT_EQ(Fpp(2), 40e3f);
    // Gained within the cap: the interval's own friction.
    m_Solver.m_MatArray[1].m_fFrictionPerPerimeter = 110e3f;
    EXPECT_FLOAT_EQ(Fpp(2), 60e3f);
    // Cap already exceeded above: nothing, never a negative friction.
    m_Solver.m_MatArray[1].m_fFrictionPerPerimeter = 190e3f;
    EXPECT_FLOAT_EQ(Fpp(2), 0.0f);
    EXPECT_FLOAT_EQ(Fpp(2, true, false, -1), 0.0f);
}

TEST_F(SolverShaftFrictionTest, FactoredFrictionDividesResistanceAndMultipliesDowndrag)
{
    // Eurocode 7: set 0 is M1 (1.0), set 1 is M2 (1.4 on cu, 1.25 on the friction angle).
    Bind(ShaftClayOverSand().CodeBased(AnalysisOptions::EC7).Build());
    UserAlpha(Clay(), 0.5f);
    Sand().SetSFCompMethod(PileDrainedMaterial::BETA);
    Sand().SetBeta(0.5f);
    Sand().SetLSFEffType(PileDrainedMaterial::NONE);
    Clay().SetQsFactor(1, 1.6f);
    AddInterval(2.0f, 4.0f, 0, 100e3f, 100e3f); // 100 kN/m unfactored
    // The sand from 20 to 22 m under 20 m of clay at 18 kN/m3, dry: 360 to 400 kPa, beta 0.5 over 2 m.
    AddInterval(20.0f, 22.0f, 1);
    const float sand = 0.5f * 380e3f * 2.0f;

    struct Row
    {
        const char* note;
        int level;
        bool negative;
        int set;
        float expected;
    };
    const Row rows[] = {
        {"clay, set 0", 0, false, 0, 100e3f},
        {"clay, set 1, resistance", 0, false, 1, 100e3f / 1.4f},
        {"clay, set 1, negative skin friction", 0, true, 1, 100e3f * 1.4f},
        {"sand, set 1, resistance", 1, false, 1, sand / 1.25f},
        {"sand, set 1, negative skin friction", 1, true, 1, sand * 1.25f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        EXPECT_FLOAT_EQ(Fpp(row.level, row.negative, true, row.set), row.expected);
        EXPECT_FLOAT_EQ(Fpp(row.level, row.negative, false, -1), row.level == 0 ? 100e3f : sand);
    }
    // User-given friction takes the material's own factor of the set.
    Clay().SetSFCompMethod(PileUndrainedMaterial::DIRECT_QS);
    m_Solver.m_MatArray[0].m_fQsTop = m_Solver.m_MatArray[0].m_fQsBottom = 50e3f;
    EXPECT_FLOAT_EQ(Fpp(0, false, true, 1), 100e3f / 1.6f);
    EXPECT_FLOAT_EQ(Fpp(0, true, true, 1), 100e3f * 1.6f);
}

TEST_F(SolverShaftFrictionTest, DesignResistanceFactorsOnlyBySoilStrengthAtTheEnd)
{
    Bind(ShaftClayOverSand().DesignResistance().Build());
    UserAlpha(Clay(), 0.5f);
    Clay().SetMFSoilStrength(1.25f);
    Clay().SetQsFactor(0, 3.0f);
    AddInterval(2.0f, 4.0f, 0, 100e3f, 100e3f);
    EXPECT_FLOAT_EQ(Fpp(0), 100e3f);
    EXPECT_FLOAT_EQ(Fpp(0, false, true, 0), 100e3f / 1.25f);
    EXPECT_FLOAT_EQ(Fpp(0, true, true, 0), 100e3f * 1.25f);
    // The factor on user-given friction stays out of it.
    Clay().SetSFCompMethod(PileUndrainedMaterial::DIRECT_QS);
    m_Solver.m_MatArray[0].m_fQsTop = m_Solver.m_MatArray[0].m_fQsBottom = 50e3f;
    EXPECT_FLOAT_EQ(Fpp(0, false, true, 0), 100e3f / 1.25f);
}

TEST_F(SolverShaftFrictionTest, NoFrictionOutsideSoilOrInsideASolidPile)
{
    auto model = CCapacityModelBuilder()
                     .Undrained("Clay", 40e3f, 40e3f)
                     .Profile("Borehole")
                     .Layer(0.0f, "Clay")
                     .VoidLayer(5.0f)
                     .Layer(8.0f, "Clay")
                     .Build();
    UserAlpha(model->m_UndrainedMaterials[0], 1.0f);
    for (const int kind : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "section type " << kind);
        model->m_PileGeometry.SetSolid(kind);
        Bind(std::move(model));
        AddInterval(-2.0f, 0.0f, -1, 40e3f, 40e3f); // above the first layer
        AddInterval(5.0f, 7.0f, 1, 40e3f, 40e3f);   // in the void
        AddInterval(8.0f, 10.0f, 2, 40e3f, 40e3f);  // in clay
        for (const int level : {0, 1}) {
            for (const bool factored : {false, true}) {
                EXPECT_EQ(m_Solver.GetFrictionPerUnitPerimeter(0, level, false, factored, factored ? 0 : -1), 0.0f);
                EXPECT_EQ(m_Solver.GetSkinFriction_Ext(0, level, false, factored, factored ? 0 : -1), 0.0f);
                EXPECT_EQ(m_Solver.GetSkinFriction_Int(0, level, true, factored, factored ? 0 : -1), 0.0f);
            }
        }
        EXPECT_GT(m_Solver.GetSkinFriction_Ext(0, 2, false, false, -1), 0.0f);
        if (kind != 0) {
            EXPECT_EQ(m_Solver.GetSkinFriction_Int(0, 2, false, false, -1), 0.0f);
        }
        model = std::move(m_Model);
    }
}

TEST_F(SolverShaftFrictionTest, ForcesArePerimeterTimesFrictionPerUnitPerimeter)
{
    // Hollow 1.2 m tube, wall 0.05 m at the toe; internal friction reduced by 0.8.
    auto model = CCapacityModelBuilder()
                     .HollowCircular(1.2f, 0.05f)
                     .Undrained("Clay", 40e3f, 40e3f)
                     .Profile("Borehole")
                     .Layer(0.0f, "Clay")
                     .Build();
    model->m_PileGeometry.SetIntSF(0.8f);
    UserAlpha(model->m_UndrainedMaterials[0], 1.0f);
    Bind(std::move(model));
    AddInterval(0.0f, 2.0f, 0, 40e3f, 40e3f); // 80 kN/m
    EXPECT_FLOAT_EQ(m_Solver.GetSkinFriction_Ext(0, 0, false, false, -1), 80e3f * kPiShaft * 1.2f);
    EXPECT_FLOAT_EQ(m_Solver.GetSkinFriction_Int(0, 0, false, false, -1), 80e3f * 0.8f * kPiShaft * (1.2f - 0.1f));
    EXPECT_FLOAT_EQ(m_Solver.GetSkinFriction(0, 0, false, false, -1),
                    80e3f * kPiShaft * 1.2f + 80e3f * 0.8f * kPiShaft * (1.2f - 0.1f));

    m_Model->m_PileGeometry.SetCircular(0); // square: side 1.2
    EXPECT_FLOAT_EQ(m_Solver.GetSkinFriction_Ext(0, 0, false, false, -1), 80e3f * 4.0f * 1.2f);
    EXPECT_FLOAT_EQ(m_Solver.GetSkinFriction_Int(0, 0, false, false, -1), 80e3f * 0.8f * 4.0f * 1.1f);
}

TEST_F(SolverShaftFrictionTest, SteppedSectionPerimeterIsTakenBelowThePileHead)
{
    // The head lies 1 m below the ground; the section narrows from 1.0 to 0.6 m 3 m below the head.
    auto model = CCapacityModelBuilder()
                     .PileTop(1.0f)
                     .Undrained("Clay", 40e3f, 40e3f)
                     .Profile("Borehole")
                     .Layer(0.0f, "Clay")
                     .Build();
    CPileCrossSectionDim& section = model->m_PileGeometry.GetPileDimArray().at(0);
    section.SetUniformSection(false);
    section.m_VaryingCrossSections = {{0.0, 1.0}, {3.0, 0.6}};
    UserAlpha(model->m_UndrainedMaterials[0], 1.0f);
    Bind(std::move(model));
    AddInterval(0.0f, 1.0f, 0, 40e3f, 40e3f);
    AddInterval(1.0f, 3.5f, 0, 40e3f, 40e3f);
    AddInterval(3.5f, 4.0f, 0, 40e3f, 40e3f); // 2.5 to 3 m below the head: still 1.0 m wide
    AddInterval(4.0f, 5.0f, 0, 40e3f, 40e3f); // 3 to 4 m below the head: 0.6 m
    EXPECT_FLOAT_EQ(m_Solver.GetSkinFriction_Ext(0, 2, false, false, -1), 40e3f * 0.5f * kPiShaft * 1.0f);
    EXPECT_FLOAT_EQ(m_Solver.GetSkinFriction_Ext(0, 3, false, false, -1), 40e3f * 1.0f * kPiShaft * 0.6f);
}

TEST_F(SolverShaftFrictionTest, IntegralOfTwoLinearQuantities)
{
    Bind(ShaftClayOverSand().Build());
    struct Row
    {
        float a, b, c, d, expected;
    };
    const Row rows[] = {
        {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
        {0.0f, 1.0f, 0.0f, 1.0f, 1.0f / 3.0f}, // mean of z^2
        {1.0f, 0.0f, 0.0f, 1.0f, 1.0f / 6.0f}, // mean of (1 - z) z
        {2.0f, 4.0f, 3.0f, 3.0f, 9.0f},        // a constant factor: 3 x mean of 2..4
    };
    for (const Row& row : rows)
        EXPECT_FLOAT_EQ(m_Solver.GetIntegral(row.a, row.b, row.c, row.d), row.expected);
}

// ---- A run accumulates the friction from the pile head down ----

TEST(SolverShaftFrictionRunTest, RunAccumulatesFrictionBelowThePileHead)
{
    // Clay of 50 kPa with alpha 0.5 (25 kPa), solid pile 0.6 m, 10 m long; the head 0 or 2 m below ground.
    for (const float pileTop : {0.0f, 2.0f}) {
        SCOPED_TRACE(testing::Message() << "pile top " << pileTop);
        auto model = CCapacityModelBuilder()
                         .PileTop(pileTop)
                         .Undrained("Clay", 50e3f, 50e3f)
                         .Profile("Borehole")
                         .Layer(0.0f, "Clay")
                         .Build();
        UserAlpha(model->m_UndrainedMaterials[0], 0.5f);
        CSolver solver(nullptr, true);
        solver.GetInputData(model.get());
        solver.SetSoilProfile(0);
        solver.SetDepthArray();
        solver.SetMatArray(nullptr);
        solver.Solve(nullptr);
        const CMaterialLayer& toe = solver.m_MatArray.back();
        ASSERT_FLOAT_EQ(toe.m_fBottomLevel, pileTop + 10.0f);
        EXPECT_NEAR(toe.m_fFrictionPerPerimeter, 25e3 * 10.0, 1.0);
        EXPECT_NEAR(toe.m_fExtSF, 25e3 * 10.0 * kPiShaft * 0.6, 1.0);
        EXPECT_NEAR(toe.m_fTotalSF, toe.m_fExtSF, 1e-3);
        EXPECT_FLOAT_EQ(toe.m_fIntSF, 0.0f);
    }
}

// ---- The friction over an under-ream, on the levels of a run ----

struct UnderreamCase
{
    const char* note;
    AnalysisOptions::DATUM datum;
    bool is2911;
    float noFriction;     // m above the under-ream without friction
    bool positive;        // positive-friction layer
    double removedLength; // m of shaft whose friction is removed
};

class UnderreamFrictionTest : public ::testing::TestWithParam<UnderreamCase>
{};

TEST_P(UnderreamFrictionTest, RemovesTheUnderreamAndTheZoneAboveIt)
{
    const UnderreamCase& c = GetParam();
    const bool depths = c.datum == AnalysisOptions::DEPTH;
    CCapacityModelBuilder builder;
    builder.Datum(c.datum).SolidCircular(0.6f).SingleLength(10.0f);
    if (c.is2911)
        builder.CodeBased(AnalysisOptions::IS2911);
    auto model = builder.Undrained("Clay", 50e3f, 50e3f)
                     .Profile("Borehole")
                     .Layer(depths ? 0.0f : 10.0f, "Clay", c.positive)
                     .Build();
    UserAlpha(model->m_UndrainedMaterials[0], 0.5f);
    PileGeometry& pile = model->m_PileGeometry;
    pile.SetUnderream(1);
    pile.SetUnderHeight(2.0f);
    pile.SetUnderNoSF(c.noFriction);

    CSolver solver(nullptr, true);
    solver.GetInputData(model.get());
    solver.SetSoilProfile(0);
    solver.SetDepthArray();
    solver.SetMatArray(nullptr);
    const float toe = solver.m_PileBaseLevels.at(0);
    int toeRecord = -1;
    for (std::size_t n = 0; n < solver.m_MatArray.size(); ++n) {
        if (std::fabs(solver.m_MatArray[n].m_fBottomLevel - toe) < 1e-6f)
            toeRecord = static_cast<int>(n);
    }
    ASSERT_GE(toeRecord, 0);
    // The clay's strength on every record, whatever the levels' own soil values hold.
    for (CMaterialLayer& record : solver.m_MatArray)
        record.m_fCuTop = record.m_fCuBottom = 50e3f;

    // 25 kN/m per metre of shaft on a perimeter of 0.6 pi.
    const double expected = c.removedLength * 25e3 * kPiShaft * 0.6;
    EXPECT_NEAR(solver.RemoveUnderreamFriction(0, toeRecord), expected, 1e-3 * std::max(1.0, expected));

    // Nothing without the under-ream, or on a pile that is not solid.
    pile.SetUnderream(0);
    EXPECT_EQ(solver.RemoveUnderreamFriction(0, toeRecord), 0.0f);
    pile.SetUnderream(1);
    pile.SetSolid(0);
    EXPECT_EQ(solver.RemoveUnderreamFriction(0, toeRecord), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnderreamFrictionTest,
    ::testing::Values(
        // Under-ream 2 m and 1 m without friction above it: 3 m in either datum.
        UnderreamCase{"depth datum", AnalysisOptions::DEPTH, false, 1.0f, true, 3.0},
        UnderreamCase{"elevation datum", AnalysisOptions::ELEVATION, false, 1.0f, true, 3.0},
        UnderreamCase{"no zone above the under-ream", AnalysisOptions::DEPTH, false, 0.0f, true, 2.0},
        // IS 2911 keeps the friction over the under-ream itself and takes off only the zone above it.
        UnderreamCase{"IS 2911, depth datum", AnalysisOptions::DEPTH, true, 1.0f, true, 1.0},
        UnderreamCase{"IS 2911, elevation datum", AnalysisOptions::ELEVATION, true, 1.0f, true, 1.0},
        UnderreamCase{"IS 2911 with a zone below 0.01 m", AnalysisOptions::DEPTH, true, 0.005f, true, 0.0},
        UnderreamCase{"negative skin friction is not removed", AnalysisOptions::DEPTH, false, 1.0f, false, 0.0}),
    [](const ::testing::TestParamInfo<UnderreamCase>& info) { return "Case" + std::to_string(info.index); });

// ---- API method 1 warnings of a run ----

// Counts the occurrences of a text in another.
int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class CCountingPrompt : public IUserPrompt
{
public:
    void Message(const std::string&) override { ++m_iMessages; }
    bool Question(const std::string&, bool defaultAnswer) override { return defaultAnswer; }
    int m_iMessages = 0;
};

TEST(SolverApiMethod1Test, EachWarningOncePerProfileLayerAndKind)
{
    // A very soft clay (5 kPa) in two layers, dry: psi is above 3 near the surface and below 0.3 from
    // about 1 m down, at hundreds of integration points over ten pile lengths.
    CCapacityModelBuilder builder;
    builder.LengthRange(6.0f, 15.0f, 9).Undrained("Soft clay", 5e3f, 5e3f, 18000.0f);
    for (const char* name : {"Borehole 1", "Borehole 2"})
        builder.Profile(name).Layer(0.0f, "Soft clay").Layer(5.0f, "Soft clay");
    auto model = builder.Build();
    model->m_UndrainedMaterials[0].SetSFCompMethod(PileUndrainedMaterial::API1);
    CCountingPrompt prompt;
    model->SetUserPrompt(&prompt);

    CSolver solver(nullptr, false);
    solver.GetInputData(model.get());
    CAnalCheckResult result;
    for (const int profile : {0, 1, 0}) { // the first profile twice: nothing new the second time
        solver.SetSoilProfile(profile);
        solver.SetDepthArray();
        solver.SetMatArray(nullptr);
        result = solver.Solve(nullptr);
    }
    const std::string& text = result.m_strWarnings;
    EXPECT_EQ(Occurrences(text, "in Layer 1- Values of psi fall above 3"), 2) << text;
    EXPECT_EQ(Occurrences(text, "in Layer 1- Values of psi fall below 0.3"), 2) << text;
    EXPECT_EQ(Occurrences(text, "in Layer 2- Values of psi fall below 0.3"), 2) << text;
    EXPECT_EQ(Occurrences(text, "in Layer 2- Values of psi fall above 3"), 0) << text;
    EXPECT_EQ(result.m_nWarnings, 6);
    // Numbered by the solver, one after the other.
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(Occurrences(text, std::to_string(n) + ". API Method 1"), 1) << n;
    // The message on psi above 3 appears once per solver.
    EXPECT_EQ(prompt.m_iMessages, 1);
    EXPECT_TRUE(solver.m_bApiMethod1Msg1);
    EXPECT_TRUE(solver.m_bApiMethod1Msg2);
    model->SetUserPrompt(nullptr);
}

} // namespace
