// An open tube in two clays solved from the model to the stored toe result, under the working-load
// and the design-resistance methods, against capacities worked by hand.
//
// The tube: D 0.9 m, wall 0.02 m, toe at 4 m depth, internal friction factor 1, auto-plugging off.
// Soft clay 0-2 m (c_u 20 kPa, negative friction), stiff clay from 2 m (c_u 100 kPa); both alpha 0.5,
// end bearing by N_c, which is 6 for an open section.
//   outer perimeter  pi * 0.90 = 2.827433 m     inner perimeter pi * 0.86 = 2.701770 m
//   wall area        pi * 0.02 * 0.88 = 0.0552920 m2     plug area pi * 0.45^2 = 0.6361725 m2
//   external negative friction  0.5 * 20 kPa * 2.827433 * 2 m  =  56548.7 N   (eN)
//   internal negative friction  0.5 * 20 kPa * 2.701770 * 2 m  =  54035.4 N   (iN)
//   external friction           0.5 * 100 kPa * 2.827433 * 2 m = 282743.3 N   (E)
//   internal friction           0.5 * 100 kPa * 2.701770 * 2 m = 270177.0 N   (I)
//   wall end bearing            6 * 100 kPa * 0.0552920        =  33175.2 N   (U)
//   plug end bearing            6 * 100 kPa * 0.6361725        = 381703.5 N   (P)
//   plugged   P + E - eN              = 381703.5 + 282743.3 - 56548.7                     = 607898.1 N
//   unplugged I + E + U - eN - iN     = 270177.0 + 282743.3 + 33175.2 - 56548.7 - 54035.4 = 475511.4 N
//   the smaller, unplugged, governs the ultimate capacity.
#include "engine/capacity/Solver.h"

#include "engine/model/PileData.h"
#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace {

using PileTest::CCapacityModelBuilder;

void AlphaClay(CPileData& model)
{
    PileUndrainedMaterial& clay = model.m_UndrainedMaterials.back();
    clay.SetSFCompMethod(PileUndrainedMaterial::USER_SPEC_ALPHA);
    clay.SetAlpha(0.5f);
    clay.SetEBCompMethod(PileUndrainedMaterial::CALC_NC);
}

CCapacityModelBuilder& Tube(CCapacityModelBuilder& builder)
{
    builder.Datum(AnalysisOptions::DEPTH).HollowCircular(0.9f, 0.02f);
    builder.Model().m_PileGeometry.SetIntSF(1.0f);
    builder.Model().m_PileGeometry.SetAutoPlugging(0);
    builder.Undrained("Soft", 20e3f, 20e3f);
    AlphaClay(builder.Model());
    builder.Undrained("Stiff", 100e3f, 100e3f);
    AlphaClay(builder.Model());
    builder.Profile("P").Layer(0.0f, "Soft", false).Layer(2.0f, "Stiff").SingleLength(4.0f);
    return builder;
}

// The toe result of the one length after a full run.
const CLoadResult& Solved(CPileData& model)
{
    CSolver solver(nullptr, true);
    solver.GetInputData(&model);
    solver.m_iStage = 0;
    solver.SetSoilProfile(0);
    solver.SetDepthArray();
    solver.SetMatArray(nullptr);
    solver.Solve(nullptr);
    return model.m_StageResults[0].m_SoilProfileResults[0].GetSectionResultArray()[0].GetLoadResultArray().back();
}

void ExpectUltimateCapacities(const CLoadResult& toe)
{
    EXPECT_NEAR(toe.GetExtSF(), 282743.3, 1.0);
    EXPECT_NEAR(toe.GetIntSF(), 270177.0, 1.0);
    EXPECT_NEAR(toe.GetExtNegSF(), 56548.7, 1.0);
    EXPECT_NEAR(toe.GetIntNegSF(), 54035.4, 1.0);
    EXPECT_NEAR(toe.GetWallEndBear(), 33175.2, 1.0);
    EXPECT_NEAR(toe.GetPluggedEndBear(), 381703.5, 1.0);
    EXPECT_NEAR(toe.GetPlugCap(), 607898.1, 1.0);
    EXPECT_NEAR(toe.GetUnplugCap(), 475511.4, 1.0);
    EXPECT_NEAR(toe.GetUltimateCap(), 475511.4, 1.0);
}

// Global factor 2.5, partial factors 1.5 on the shaft and 3.0 on the base, shaft-only check off:
//   global, unplugged   (I + E + U) / 2.5 - eN - iN = 586095.5 / 2.5 - 110584.1             = 123854.1
//   global, plugged     (P + E) / 2.5 - eN          = 664446.8 / 2.5 - 56548.7              = 209230.0
//   partial, unplugged  (I + E) / 1.5 + U / 3 - eN - iN = 368613.5 + 11058.4 - 110584.1     = 269087.8
//   partial, plugged    P / 3 + E / 1.5 - eN        = 127234.5 + 188495.5 - 56548.7         = 259181.3
// (the plug-limited rows equal the unplugged ones with auto-plugging off); the least is 123854.1.
TEST(HollowPileEndToEndTest, WorkingLoadAllowableIsTheUnpluggedGlobalValueLessBothNegativeFrictions)
{
    CCapacityModelBuilder builder;
    Tube(builder.WorkingLoad());
    AnalysisOptions& options = builder.Model().m_AnalysisOptions;
    options.SetGlobalFos_WL(2.5f);
    options.SetPartialSF_WL(1.5f);
    options.SetPartialBase_WL(3.0f);
    options.SetShaftOnlyFOS_WL(false);
    auto model = builder.Build();
    const CLoadResult& toe = Solved(*model);

    ExpectUltimateCapacities(toe);
    EXPECT_NEAR(toe.GetAllowableCap(), 123854.1, 1.0);
}

// Shaft factor 1.6, base factor 2.0, total factor 1.8, model factor 1.4; the design resistance
// takes no negative friction off (it is an action there). With E + I = 552920.3:
//   1 plugged, partial     (P / 2.0 + E / 1.6) / 1.4 = (190851.8 + 176714.6) / 1.4 = 262547.4
//   2 plugged, total       (P + E) / 1.8 / 1.4       = 664446.8 / 2.52             = 263669.4
//   3 unplugged, partial   (U / 2.0 + (E + I) / 1.6) / 1.4 = (16587.6 + 345575.2) / 1.4 = 258687.7
//   4 unplugged, total     (U + E + I) / 1.8 / 1.4   = 586095.5 / 2.52             = 232577.6
//   5, 6 plug-limited internal friction: the same as 3 and 4 with auto-plugging off.
// The least is 232577.6; of equal entries the last, criterion 6, governs.
TEST(HollowPileEndToEndTest, DesignResistanceTakesTheLeastOfThePluggedAndUnpluggedCriteria)
{
    CCapacityModelBuilder builder;
    Tube(builder.DesignResistance());
    AnalysisOptions& options = builder.Model().m_AnalysisOptions;
    options.SetShaftResfact(1.6f);
    options.SetBaseResfact(2.0f);
    options.SetTotalFactor_DR(1.8);
    options.SetModelComp(1.4);
    auto model = builder.Build();
    const CLoadResult& toe = Solved(*model);

    ExpectUltimateCapacities(toe);
    const double expected[] = {262547.4, 263669.4, 258687.7, 232577.6, 258687.7, 232577.6};
    ASSERT_EQ(toe.DesignCapCriteria.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NEAR(static_cast<double>(toe.DesignCapCriteria[i]), expected[i], 1.0) << "criterion " << i + 1;
    EXPECT_NEAR(toe.GetDesignCap(), 232577.6, 1.0);
    EXPECT_EQ(toe.GetCriterion(), 6);
}

// A tube with auto-plugging on, in one clay: D 0.6 m, wall 0.02 m, internal friction factor 1, c_u 50 kPa
// from the ground, alpha 0.5 (tau 25 kPa), N_c 6.
//   outer perimeter pi * 0.60 = 1.884956 m   inner perimeter pi * 0.56 = 1.759292 m
//   wall area pi * 0.02 * 0.58 = 0.0364425 m2   gross area pi * 0.3^2 = 0.2827433 m2
//   plug area 0.2827433 - 0.0364425 = 0.2463009 m2
//   plug base force Q_b = 6 * 50 kPa * 0.2463009 = 73890.3 N; the moving plug gains
//   25 kPa * 1.759292 = 43982.3 N/m and comes to rest 73890.3 / 43982.3 = 1.68 m below the ground.
//   wall end bearing U = 300 kPa * 0.0364425 = 10932.7 N; plugged end bearing 300 kPa * 0.2827433 = 84823.0 N
// Toe at 1 m: the plug still moves, B = 43982.3 N = the whole internal friction I;
//   E = 25 kPa * 1.884956 * 1 = 47123.9 N
//   plugged 84823.0 + 47123.9 = 131946.9; unplugged I + E + U = 102038.9; plug-limited B + E + U = 102038.9
// Toe at 10 m: the plug rests from 1.68 m on, B = Q_b = 73890.3 N (I = 439823.0 N);
//   E = 471238.9 N; plugged 84823.0 + 471238.9 = 556061.9; unplugged 921994.6;
//   plug-limited 73890.3 + 471238.9 + 10932.7 = 556061.9 (the plug carries the plugged end bearing).
// The record keeps each unplugged capacity as the smaller of it and the plugged one.
TEST(HollowPileEndToEndTest, AutoPluggingInOneClayLimitsTheInternalFrictionToThePlug)
{
    struct Case
    {
        const char* note;
        float length;                                                   // m
        double plugFriction, plugged, unplugged, plugLimited, ultimate; // N
    };
    const Case cases[] = {
        {"toe at 1 m: the plug still moves", 1.0f, 43982.3, 131946.9, 102038.9, 102038.9, 102038.9},
        {"toe at 10 m: the plug rests from 1.68 m", 10.0f, 73890.3, 556061.9, 556061.9, 556061.9, 556061.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        CCapacityModelBuilder builder;
        builder.WorkingLoad().Datum(AnalysisOptions::DEPTH).HollowCircular(0.6f, 0.02f);
        builder.Model().m_PileGeometry.SetIntSF(1.0f);
        builder.Model().m_PileGeometry.SetAutoPlugging(1);
        builder.Model().m_AnalysisOptions.m_eNegSFHandler = AnalysisOptions::IGNORE_INTERNAL_NSF;
        builder.Undrained("Clay", 50e3f, 50e3f);
        AlphaClay(builder.Model());
        builder.Profile("P").Layer(0.0f, "Clay").SingleLength(c.length);
        auto model = builder.Build();
        const CLoadResult& toe = Solved(*model);

        EXPECT_NEAR(toe.GetIntSFAuto(), c.plugFriction, 1.0);
        EXPECT_NEAR(toe.GetPlugCap(), c.plugged, 1.0);
        EXPECT_NEAR(toe.GetUnplugCap(), c.unplugged, 1.0);
        EXPECT_NEAR(toe.GetUnplugCapAuto(), c.plugLimited, 1.0);
        EXPECT_NEAR(toe.GetUltimateCap(), c.ultimate, 1.0);
    }
}

} // namespace
