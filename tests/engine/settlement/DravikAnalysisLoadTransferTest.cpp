// Tests of the load-transfer curve at each node (current and previous stage, no soil) and of the initial node springs and their matrix.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/PileData.h"

#include "tests/engine/settlement/LoadTransferTestModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace PileTest;

const double kTauTransfer = 10e3; // Pa
// Randolph and Wroth's shaft spring of node 3 (L 2.5 m) for E 20 MPa, nu 0.3, r_m 10 m, r0 0.3 m.
const double kShaftKTransfer = kPi * 2.5 * 20e6 / (1.3 * std::log(10.0 / (kD / 2.0)));
const double kQTransfer = kEndBearing * kBaseArea; // N
// A rigid circular base on the elastic half-space: D E / (1 - nu^2).
const double kBaseKTransfer = kD * 20e6 / (1.0 - 0.09);

TEST(DravikAnalysisLoadTransferTest, ShaftSpringOfEveryKind)
{
    struct Case
    {
        const char* note;
        int index;
        std::function<void(CPileData&)> edit;
        bool built;
        double k; // N/m
    };
    const double S = ShaftArea(3);
    const auto none = [](CPileData&) {};
    const Case cases[] = {
        // E(z) = 20 MPa + 1 MPa/m x 5 m below the clay's top.
        {"elastic-plastic, modulus growing with depth", TZ_EP,
         [](CPileData& m) { m.m_ElasPlasTZCurves[0].m_YoungsModulusGradient = 1e6; }, true,
         kPi * 2.5 * 25e6 / (std::log(10.0 / (kD / 2.0)) * 1.3)},
        {"Chin & Poulos: twice the elastic-plastic spring", TZ_CP, none, true, 2.0 * kShaftKTransfer},
        {"logarithmic: twice the elastic-plastic spring", TZ_LOG, none, true, 2.0 * kShaftKTransfer},
        {"API sand: tmax over z", TZ_API_SAND, none, true, kTauTransfer / 0.0025 * S},
        {"API clay: 0.3 tmax at 0.0016 D", TZ_API_CLAY, none, true, kTauTransfer * 0.3f / (kD * 0.0016f) * S},
        // The chord to the table's first point: t / tmax = 2 sqrt(0.1) - 0.1 = 0.532456 at 1 mm.
        {"Vijayvergiya: 0.532456 tmax at 0.1 z_c", TZ_VIJ, none, true, 0.5324555320336759 * kTauTransfer / 0.001 * S},
        {"user, normalised: first slope 0.5 over 0.01 D", TZ_USER, none, true, 0.5 / (0.01 * kD) * kTauTransfer * S},
        // Slack over its first 0.002 D: the spring of the slope it rises with once it bears, 0.75
        // over the next 0.004 D, not its secant from the origin (0.75 over 0.006 D) nor its flat start.
        {"user, slack start: the slope it rises with once it bears", TZ_USER,
         [](CPileData& m) {
             m.m_UserTZCurves.front().m_Curve.GetPoints() = {
                 {0.0, 0.0}, {0.002, 0.0}, {0.006, 0.75}, {0.012, 0.95}, {0.025, 1.0}};
         },
         true, 0.75 / (0.004 * kD) * kTauTransfer * S},
        {"None", TZ_NONE, none, false, 0.0},
        {"an index beyond every list", 99, none, false, 0.0},
        {"a material's index 0 names no curve (only a node without soil has none)", 0, none, false, 0.0},
        {"a shaft boundary at the pile surface gives no finite spring", TZ_EP,
         [](CPileData& m) { m.m_ElasPlasTZCurves[0].m_ShaftBoundaryRadius = 0.6f / 2.0; }, false, 0.0},
        {"a user curve of one point has no slope", TZ_USER,
         [](CPileData& m) { m.m_UserTZCurves.front().m_Curve.GetPoints().resize(1); }, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto model = LoadTransferModel();
        c.edit(*model);
        SetCurves(*model, c.index, TIP_EP);
        CDravikAnalysis analysis = SetUpSection(*model);
        double k = -1.0;
        ASSERT_EQ(analysis.TZSoilStiffnessValueAtNode(3, Friction(kTauTransfer), 0, k), c.built);
        EXPECT_NEAR(k, c.k, 1e-9 * c.k);
    }
}

TEST(DravikAnalysisLoadTransferTest, TipSpringOfEveryKind)
{
    struct Case
    {
        const char* note;
        int index;
        bool built;
        double k; // N/m
    };
    const Case cases[] = {
        {"elastic-plastic, eta 2: half the rigid base", TIP_EP, true, kBaseKTransfer / 2.0},
        {"Chin & Poulos: the rigid base", TIP_CP, true, kBaseKTransfer},
        {"logarithmic: the rigid base", TIP_LOG, true, kBaseKTransfer},
        {"API: first slope 0.6 over 0.05 D_b, times Q", TIP_API, true, 0.6 / (0.05 * kD) * kQTransfer},
        {"Vijayvergiya: Q 0.1^(1/3) at 0.1 z_c", TIP_VIJ, true, std::cbrt(0.1) * kQTransfer / (0.1 * 0.02)},
        {"user, absolute: 0.5 over 0.004 m, times Q", TIP_USER, true, 0.5 / 0.004 * kQTransfer},
        {"None under a positive end bearing", TIP_NONE, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto model = LoadTransferModel();
        model->m_ElasPlasTipLoadCurves[0].m_BaseCurveCoefficient = 2.0;
        SetCurves(*model, TZ_EP, c.index);
        CDravikAnalysis analysis = SetUpSection(*model);
        double k = -1.0;
        ASSERT_EQ(analysis.TZStiffnessValueAtLastNode_FromTipLoadCurveAlone(c.index, 0, k), c.built);
        EXPECT_NEAR(k, c.k, 1e-9 * c.k);
    }

    // A user tip-load curve in metres slack over its first 10 mm, then rising to 0.8 Q over the next
    // 40 mm: the base's spring is the slope it rises with once it bears, 0.8 Q / 0.04 m, not its
    // secant from the origin (0.8 Q / 0.05 m).
    {
        auto slack = LoadTransferModel();
        slack->m_UserTipLoadCurves.front().m_Curve.GetPoints() = {{0.0, 0.0}, {0.01, 0.0}, {0.05, 0.8}, {0.1, 1.0}};
        SetCurves(*slack, TZ_EP, TIP_USER);
        CDravikAnalysis analysis = SetUpSection(*slack);
        double k = -1.0;
        ASSERT_TRUE(analysis.TZStiffnessValueAtLastNode_FromTipLoadCurveAlone(TIP_USER, 0, k));
        EXPECT_NEAR(k, 0.8 / 0.04 * kQTransfer, 1e-9 * kQTransfer);
    }

    // Without end bearing there is no base spring, whatever the curve.
    auto model = LoadTransferModel();
    model->m_UndrainedMaterials[0].SetNc(0.0f);
    SetCurves(*model, TZ_EP, TIP_NONE);
    CDravikAnalysis analysis = SetUpSection(*model);
    double k = -1.0;
    EXPECT_TRUE(analysis.TZStiffnessValueAtLastNode_FromTipLoadCurveAlone(TIP_NONE, 0, k));
    EXPECT_EQ(k, 0.0);
}

TEST(DravikAnalysisLoadTransferTest, SpringsOfTheNodesIntoTheDiagonal)
{
    // API sand springs (proportional to the friction) with no friction at nodes 2 and 5: node 2
    // gets no spring, the toe its tip spring alone.
    auto model = LoadTransferModel();
    SetCurves(*model, TZ_API_SAND, TIP_CP);
    CDravikAnalysis analysis = SetUpSection(*model);
    Tarko::Matrix::CVector friction = Friction(kTauTransfer);
    friction(2) = 0.0;
    friction(5) = 0.0;
    ASSERT_TRUE(analysis.CalculateTZSoilStiffnessMatrix(0, friction));
    const double expected[] = {kTauTransfer / 0.0025 * ShaftArea(1), 0.0, kTauTransfer / 0.0025 * ShaftArea(3),
                               kTauTransfer / 0.0025 * ShaftArea(4), kBaseKTransfer};
    ASSERT_EQ(analysis.m_vecTZSpring.GetSize(), 5);
    for (int k = 1; k <= 5; ++k)
        EXPECT_NEAR(analysis.m_vecTZSpring(k), expected[k - 1], 1e-6 * kBaseKTransfer) << k;
    // The diagonal stiffness is kept as its springs alone.
    EXPECT_EQ(analysis.m_matSoilStiffness.GetRows(), 0);

    // An elastic-plastic toe without friction keeps its shaft spring (it does not depend on the
    // friction), plus the base.
    SetCurves(*model, TZ_EP, TIP_EP);
    double k = 0.0;
    ASSERT_TRUE(analysis.TZSoilStiffnessValueAtNode(5, friction, 0, k));
    EXPECT_NEAR(k, kShaftKTransfer / 2.0 + kBaseKTransfer, 1e-9 * k);
    EXPECT_NEAR(analysis.ShaftStiffnessAtLastNode(), kShaftKTransfer / 2.0, 1e-9 * kShaftKTransfer);
    EXPECT_NEAR(analysis.BaseStiffnessAtLastNode(), kBaseKTransfer, 1e-9 * kBaseKTransfer);
    // A node above the toe with "None" but no friction has no spring and does not fail.
    SetCurves(*model, TZ_NONE, TIP_EP);
    ASSERT_TRUE(analysis.TZSoilStiffnessValueAtNode(2, friction, 0, k));
    EXPECT_EQ(k, 0.0);

    // A toe whose tip-load curve is "None" under a positive end bearing fails the build.
    SetCurves(*model, TZ_EP, TIP_NONE);
    EXPECT_FALSE(analysis.CalculateTZSoilStiffnessMatrix(0, Friction(kTauTransfer)));

    // Base and shaft stiffness of the other kinds at the toe are 0.
    SetCurves(*model, TZ_CP, TIP_CP);
    EXPECT_EQ(analysis.ShaftStiffnessAtLastNode(), 0.0);
    EXPECT_EQ(analysis.BaseStiffnessAtLastNode(), 0.0);
    EXPECT_NEAR(analysis.ShaftStiffnessAtNode(3), 2.0 * kShaftKTransfer, 1e-9 * kShaftKTransfer);
}

TEST(DravikAnalysisLoadTransferTest, CurveIndexesInThisStageThePreviousOneAndWithoutSoil)
{
    // Stage 0: void down to 4 m, then the clay; stage 1: a second clay of other curves from the
    // ground.
    auto model = LoadTransferModel();
    model->m_UndrainedMaterials.push_back(model->m_UndrainedMaterials[0]);
    model->m_UndrainedMaterials[1].SetTZCurve(TZ_VIJ);
    model->m_UndrainedMaterials[1].SetTipLoadCurve(TIP_VIJ);
    std::vector<PileGeoLayer>& first = model->m_Stages[0].m_SoilProfiles[0].GetLayersArray();
    PileGeoLayer clay = first[0];
    first[0].SetMaterialType(PileGeoLayer::AIR_VOID);
    first[0].SetMaterial(0);
    clay.SetTopLevel(4.0f);
    first.push_back(clay);
    model->m_Stages.push_back(model->m_Stages[0]);
    std::vector<PileGeoLayer>& second = model->m_Stages[1].m_SoilProfiles[0].GetLayersArray();
    second.assign(1, clay);
    second[0].SetTopLevel(0.0f);
    second[0].SetMaterial(2);
    CCapacityModelBuilder::SizeResultsForRun(*model);

    CDravikAnalysis stage0 = SetUpSection(*model, 0);
    CDravikAnalysis stage1 = SetUpSection(*model, 1);
    struct Case
    {
        int node;
        int tz0, tip0, tz1, tip1;
    };
    // Nodes at depths 0, 2.5 (in the void in stage 0), 5, 7.5, 10.
    const Case cases[] = {{1, 0, 0, TZ_VIJ, TIP_VIJ},
                          {2, 0, 0, TZ_VIJ, TIP_VIJ},
                          {3, TZ_EP, TIP_EP, TZ_VIJ, TIP_VIJ},
                          {5, TZ_EP, TIP_EP, TZ_VIJ, TIP_VIJ}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        EXPECT_EQ(stage0.GetTZ(c.node), c.tz0);
        EXPECT_EQ(stage0.GetTipLoad(c.node), c.tip0);
        EXPECT_EQ(stage0.GetPrevTZ(c.node), 0);
        EXPECT_EQ(stage0.GetPrevTipLoad(c.node), 0);
        EXPECT_EQ(stage1.GetTZ(c.node), c.tz1);
        EXPECT_EQ(stage1.GetTipLoad(c.node), c.tip1);
        EXPECT_EQ(stage1.GetPrevTZ(c.node), c.tz0);
        EXPECT_EQ(stage1.GetPrevTipLoad(c.node), c.tip0);
        int index = 0;
        EXPECT_EQ(stage0.IsNodeTZElasticPlastic(c.node, index), c.tz0 == TZ_EP);
        EXPECT_EQ(index, c.tz0 == 0 ? -1 : c.tz0);
        EXPECT_FALSE(stage1.IsNodeTZElasticPlastic(c.node));
        // The clay changed under every node, and nothing did in stage 0.
        EXPECT_TRUE(stage1.HasMaterialChangedFromPreviousStage(c.node));
        EXPECT_FALSE(stage0.HasMaterialChangedFromPreviousStage(c.node));
    }
    // A node in the void has no spring and the table (0, 0).
    double k = -1.0;
    EXPECT_TRUE(stage0.TZSoilStiffnessValueAtNode(2, Friction(kTauTransfer), 0, k));
    EXPECT_EQ(k, 0.0);
    EXPECT_EQ(stage0.ShaftStiffnessAtNode(2), 0.0);
}

} // namespace
