// Tests of the load-transfer increments: the curve force read at the displacement relative to the soil, passes to convergence against a hand-solved pile, equilibrium, a held head in a thermal stage, exhausted passes and the stored node records.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/PileData.h"

#include "tests/common/ScriptedUserPrompt.h"
#include "tests/engine/settlement/LoadTransferTestModel.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace PileTest;
using Tarko::Data::CTable;

// A line through the origin of the given slope (N/m) from -1 m to 1 m.
CTable Line(double slope)
{
    CTable table;
    table.AddPoint({-1.0f, static_cast<float>(-slope)});
    table.AddPoint({1.0f, static_cast<float>(slope)});
    return table;
}

TEST(DravikAnalysisLoadTransferIterationTest, CurveForceAtTheDisplacementRelativeToTheSoilAppliedSoFar)
{
    // Load only, a prescribed soil displacement s = 0.01 m along the whole pile: the whole of it is
    // applied from increment 1 on, in a first stage (nothing before) and in a next stage with the
    // same s (no change, all of it before). Node tables 1e6 N/m; the tip table 2e6 N/m in
    // compression only.
    auto model = LoadTransferModel();
    model->m_Stages[0].m_AppliedLoads.clear();
    for (double depth : {0.0, 10.0}) {
        CPileSoilInterfaceData row;
        row.SetLevel(depth);
        row.SetPrescribedSoilDisplacement(0.01);
        model->m_Stages[0].m_AppliedLoads.push_back(row);
    }
    CDravikAnalysis analysis = SetUpSection(*model);
    std::vector<CTable> tables(6, Line(1e6));
    tables[5] = CTable();
    tables[5].AddPoint({0.0f, 0.0f});
    tables[5].AddPoint({1.0f, 2e6f});
    analysis.m_NodeTables.Assign(std::move(tables));
    for (Tarko::Matrix::CVector* v :
         {&analysis.m_vecTZDispIncrement, &analysis.m_vecTZDisplacement, &analysis.m_vecPrevStageSoilDisp})
        v->Resize(5);
    analysis.m_vecTZDispIncrement.Fill(0.002);
    analysis.m_vecTZDisplacement.Fill(0.003);
    struct Case
    {
        const char* note;
        double before; // m, the previous stage's prescribed soil displacement
        int increment;
    };
    for (const Case& c : {Case{"first stage, increment 1", 0.0, 1}, Case{"first stage, increment 3", 0.0, 3},
                          Case{"next stage with the same s, increment 1", 0.01, 1}}) {
        SCOPED_TRACE(c.note);
        analysis.m_vecPrevStageSoilDisp.Fill(c.before);
        for (int k = 1; k <= 5; ++k) {
            analysis.m_vecLimitingNodalForce(k) = 1.0;
            analysis.alp4c(k, 0, 0, 0, c.increment, Friction(0.0), {});
            // 0.002 + 0.003 - 0.01 = -0.005 m: the pile lags the soil, the tip carries nothing.
            EXPECT_NEAR(analysis.m_vecLimitingNodalForce(k), -5000.0, 1e-6) << "node " << k;
        }
    }
}

// Runs stage `stage` of the model and returns the analysis as its last section left it.
CDravikAnalysis RunIterationStage(CPileData& model, int stage = 0)
{
    CDravikAnalysis analysis;
    analysis.m_iStage = stage;
    EXPECT_TRUE(analysis.DoAnalysis(model, nullptr));
    return analysis;
}

const CPile_Soil_Results_Len_Sec_Inc& StoredIteration(const CPileData& model, int stage = 0)
{
    return model.m_StageResults.at(static_cast<std::size_t>(stage)).m_SoilProfileResults.at(0).m_SettlementResults;
}

TEST(DravikAnalysisLoadTransferIterationTest, OneElementPileAgainstItsHandSolution)
{
    // One element of 10 m: two nodes, each with 5 m of shaft, the toe also on the base; every
    // spring elastic under 100 kN at the head. Springs (Randolph and Wroth, rigid base):
    // k1 = pi 5 E / (1.3 ln(10/0.3)), k2 = k1 + D E / (1 - 0.09), bar kp = E_c A / 10; then
    // [k1 + kp, -kp; -kp, k2 + kp] u = [Q, 0].
    auto model = LoadTransferModel();
    model->m_AnalysisOptions.SetNum_Pile_Elements(1);
    model->m_Stages[0].m_AppliedLoads.clear();
    CPileSoilInterfaceData head;
    head.SetLevel(0.0);
    head.SetAppliedLoad(100e3);
    model->m_Stages[0].m_AppliedLoads.push_back(head);
    const CDravikAnalysis analysis = RunIterationStage(*model);

    const double k1 = kPi * 5.0 * 20e6 / (1.3 * std::log(10.0 / (kD / 2.0)));
    const double k2 = k1 + kD * 20e6 / (1.0 - 0.09);
    const double kp = static_cast<double>(model->m_PileGeometry.GetYoungsModulus_Compression()) * kBaseArea / 10.0;
    const double det = (k1 + kp) * (k2 + kp) - kp * kp;
    const double u1 = 100e3 * (k2 + kp) / det;
    const double u2 = 100e3 * kp / det;
    // Preconditions of the linear solution: both springs below their limits.
    ASSERT_LT(k1 * u1, analysis.GetLimitingShaftSkinFriction(0, 0.0) * kPi * kD * 5.0);

    const CPile_Soil_Results_Len_Sec_Inc& set = StoredIteration(*model);
    const CPile_Soil_Results& last = set.GetPileSoilResults(0, 0, set.m_iNumIncrements - 1);
    ASSERT_EQ(last.GetFailureOption(), CPile_Soil_Results::Converged);
    ASSERT_EQ(last.m_vecLevelResults.size(), 2u);
    EXPECT_NEAR(last.m_vecLevelResults[0].m_dPileDisplacement, u1, 1e-5);
    EXPECT_NEAR(last.m_vecLevelResults[1].m_dPileDisplacement, u2, 1e-5);
    // The head's axial stress is its load over the area; the toe's base pressure k_b u2 / A_b.
    EXPECT_NEAR(last.m_vecLevelResults[0].m_dPileStress, 100e3 / kBaseArea, 1e-6 * 100e3 / kBaseArea);
    EXPECT_NEAR(last.GetEndBearingStress(), (k2 - k1) * u2 / kBaseArea, 1e-3 * (k2 - k1) * u2 / kBaseArea);
    // Equilibrium: the soil carries the whole load.
    EXPECT_NEAR(analysis.m_vecTZSoilForce(1) + analysis.m_vecTZSoilForce(2), 100e3, 1.0);
}

// A pass goes the damping's share of the way to where the pile's energy is least along its
// correction, the line minimum as the whole way. On the one-element pile of the hand solution above,
// whose springs are its curves' slopes, the least lies at the whole correction, and a single pass
// (the increment left unconverged) leaves the head at the damping times its hand displacement u1.
// On user curves that rise to a thousandth of their limits over their first 0.2 (z/D, and m at the
// base) and to the whole of them 0.05 further, the first correction, on the springs of those first
// segments, lies hundreds of metres down, beyond where an answer can lie even a quarter of the way:
// the pass goes the damping's share of the way to its line minimum, found along the correction
// whatever the damping, so the head moves in proportion to the damping.
TEST(DravikAnalysisLoadTransferIterationTest, APassGoesTheDampingsShareOfTheWayToItsLineMinimum)
{
    const auto onePass = [](float damping, bool flatFirst) {
        auto model = LoadTransferModel();
        model->m_AnalysisOptions.SetNum_Pile_Elements(1);
        model->m_AnalysisOptions.SetNum_Load_Inc(1);
        model->m_ConvergenceControl.SetDampingCoefficient(damping);
        model->m_ConvergenceControl.SetMax_Num_Iterations(1);
        if (flatFirst) {
            SetCurves(*model, TZ_USER, TIP_USER);
            model->m_UserTZCurves.front().m_Curve.GetPoints() = {{0.0, 0.0}, {0.2, 0.001}, {0.25, 1.0}};
            model->m_UserTipLoadCurves.front().m_Curve.GetPoints() = {{0.0, 0.0}, {0.2, 0.001}, {0.25, 1.0}};
        }
        model->m_Stages[0].m_AppliedLoads.clear();
        CPileSoilInterfaceData head;
        head.SetLevel(0.0);
        head.SetAppliedLoad(100e3);
        model->m_Stages[0].m_AppliedLoads.push_back(head);
        RunIterationStage(*model);
        const CPile_Soil_Results only = StoredIteration(*model).GetPileSoilResults(0, 0, 0);
        EXPECT_EQ(only.GetFailureOption(), CPile_Soil_Results::NotConverged);
        EXPECT_EQ(only.GetMax_Disp_Node(), 1);
        return std::make_pair(only.GetMax_Disp(), model->m_PileGeometry.GetYoungsModulus_Compression());
    };
    const double k1 = kPi * 5.0 * 20e6 / (1.3 * std::log(10.0 / (kD / 2.0)));
    const double k2 = k1 + kD * 20e6 / (1.0 - 0.09);
    const double whole = onePass(1.0f, true).first; // m: the line minimum of the flat-first pile
    for (const float damping : {1.0f, 0.5f, 0.25f}) {
        SCOPED_TRACE(testing::Message() << "damping " << damping);
        const auto [head, modulus] = onePass(damping, false);
        const double kp = static_cast<double>(modulus) * kBaseArea / 10.0;
        const double u1 = 100e3 * (k2 + kp) / ((k1 + kp) * (k2 + kp) - kp * kp);
        EXPECT_NEAR(head, damping * u1, 1e-6 * u1);
        EXPECT_NEAR(onePass(damping, true).first, damping * whole, 1e-9 * whole);
    }
    // The line minimum lies on the curves' steep part, within a few centimetres, not hundreds of metres.
    EXPECT_GT(whole, 0.2 * kD);
    EXPECT_LT(whole, 0.5);
}

TEST(DravikAnalysisLoadTransferIterationTest, ConvergedIncrementsAtTheDefaultTolerances)
{
    // Four elements, the load at the head in four increments. The clay's limiting forces add up
    // to 598 kN (25 kPa of shaft friction over 18.85 m2, 450 kPa under 0.283 m2): 500 kN takes the
    // elastic-plastic springs near the head to their limits.
    struct Case
    {
        const char* note;
        int tz, tip;
        double load; // N
    };
    const Case cases[] = {{"elastic-plastic, 100 kN", TZ_EP, TIP_EP, 100e3},
                          {"elastic-plastic, 500 kN", TZ_EP, TIP_EP, 500e3},
                          {"Chin & Poulos, 300 kN", TZ_CP, TIP_CP, 300e3},
                          {"logarithmic, 300 kN", TZ_LOG, TIP_LOG, 300e3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto model = LoadTransferModel();
        SetCurves(*model, c.tz, c.tip);
        model->m_Stages[0].m_AppliedLoads.clear();
        CPileSoilInterfaceData head;
        head.SetLevel(0.0);
        head.SetAppliedLoad(c.load);
        model->m_Stages[0].m_AppliedLoads.push_back(head);
        const CDravikAnalysis analysis = RunIterationStage(*model);
        const CPile_Soil_Results_Len_Sec_Inc& set = StoredIteration(*model);
        ASSERT_EQ(set.m_iNumIncrements, 4);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i + 1);
            const CPile_Soil_Results& record = set.GetPileSoilResults(0, 0, i);
            EXPECT_EQ(record.GetFailureOption(), CPile_Soil_Results::Converged);
            EXPECT_GE(record.GetIterationNumber(), 3);
            // The displacement error is the change still to come, in metres.
            EXPECT_LE(record.GetDispError(), 1e-5);
            EXPECT_LE(record.GetStressError(), 1e3);
            EXPECT_NEAR(record.GetAppliedLoad_Total(), c.load * (i + 1) / 4.0, 1e-6 * c.load);
            // Displacements grow down the load path: the head moves most.
            EXPECT_EQ(record.GetMax_Disp_Node(), 1);
        }
        EXPECT_DOUBLE_EQ(set.GetPileSoilResults(0, 0, 3).GetDispError(), analysis.m_dDispChange);
        // Equilibrium of the last increment within the out-of-balance tolerance.
        double carried = 0.0;
        for (int k = 1; k <= 5; ++k)
            carried += analysis.m_vecTZSoilForce(k);
        EXPECT_NEAR(carried, c.load, 1e3 * kPi * kD * 10.0);
    }
}

// Vijayvergiya's curves tabulated as the analysis tabulates them, and read the same way: linear
// between the points (r z_c, f(r) limit), r = 0, 0.1, ..., 1, the limit beyond z_c.
double VijayvergiyaForce(double u, double zc, double limit, double (*ratio)(double))
{
    const double r = std::fabs(u) / zc;
    if (r >= 1.0)
        return std::copysign(limit, u);
    const double lower = std::floor(r * 10.0) / 10.0;
    const double upper = lower + 0.1;
    const double at = ratio(lower) + (ratio(upper) - ratio(lower)) * (r - lower) / 0.1;
    return std::copysign(at * limit, u);
}
double ShaftRatio(double r) { return 2.0 * std::sqrt(r) - r; }
double BaseRatio(double r) { return std::cbrt(r); }

// The node displacements of the four-element pile of LoadTransferModel under a head load Q on the
// Vijayvergiya t-z curves (z_c 10 mm) and tip-load curve (z_c 20 mm), found by shooting from the
// toe: for a trial toe displacement the forces come up the pile node by node (each bar's shortening
// is its force over E_p A / 2.5 m), and the toe displacement is bisected until the head balances Q.
std::vector<double> VijayvergiyaPileByShooting(double Q, double pileModulus)
{
    const double tau = 0.5 * 50e3; // Pa: alpha c_u of the clay
    const double kp = pileModulus * kBaseArea / 2.5;
    auto soilForce = [&](int node, double u) {
        const double shaft = VijayvergiyaForce(u, 0.01, tau * ShaftArea(node), ShaftRatio);
        return node == 5 ? shaft + VijayvergiyaForce(u, 0.02, kEndBearing * kBaseArea, BaseRatio) : shaft;
    };
    auto upThePile = [&](double toe, double& headLoad) {
        std::vector<double> u(5);
        u[4] = toe;
        double bar = soilForce(5, toe); // N: compression of the bar above the node
        for (int node = 4; node >= 1; --node) {
            u[static_cast<std::size_t>(node) - 1] = u[static_cast<std::size_t>(node)] + bar / kp;
            bar += soilForce(node, u[static_cast<std::size_t>(node) - 1]);
        }
        headLoad = bar;
        return u;
    };
    double low = 0.0;
    double high = 0.02;
    double headLoad = 0.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (low + high);
        upThePile(mid, headLoad);
        (headLoad < Q ? low : high) = mid;
    }
    return upThePile(0.5 * (low + high), headLoad);
}

// The Vijayvergiya t-z curve rises without limit of slope at the origin. Springs as soft as its
// secant to the peak made every pass overshoot, and no increment converged; with the chord to its
// first table point every increment converges, to the pile solved apart on the same tables.
TEST(DravikAnalysisLoadTransferIterationTest, VijayvergiyaCurvesConvergeToThePileSolvedByShooting)
{
    struct Case
    {
        const char* note;
        double load;                  // N at the head, in four increments
        double displacementTolerance; // m; 0 keeps the model's
    };
    // Far along a curve its slope is a hundredth of the spring's: passes on the springs alone, that
    // stopped once they changed the displacements by less than the default 0.01 mm, stopped about
    // 0.1 mm short of the solution at 450 kN. The passes stop on what is left, at the default
    // tolerances as at tighter ones.
    const Case cases[] = {{"150 kN: every node on the tables' first segment", 150e3, 0.0},
                          {"450 kN: the upper nodes far along their curves", 450e3, 0.0},
                          {"450 kN, tighter tolerances", 450e3, 1e-6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto model = LoadTransferModel();
        SetCurves(*model, TZ_VIJ, TIP_VIJ);
        if (c.displacementTolerance > 0.0) {
            model->m_ConvergenceControl.SetToleranceForDisplacement(c.displacementTolerance);
            model->m_ConvergenceControl.SetToleranceForSkinFriction(1e-3);
        }
        model->m_Stages[0].m_AppliedLoads.clear();
        CPileSoilInterfaceData head;
        head.SetLevel(0.0);
        head.SetAppliedLoad(c.load);
        model->m_Stages[0].m_AppliedLoads.push_back(head);
        RunIterationStage(*model);
        const double tolerance = model->m_ConvergenceControl.GetToleranceForDisplacement(); // m
        const CPile_Soil_Results_Len_Sec_Inc& set = StoredIteration(*model);
        ASSERT_EQ(set.m_iNumIncrements, 4);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i + 1);
            const CPile_Soil_Results& record = set.GetPileSoilResults(0, 0, i);
            ASSERT_EQ(record.GetFailureOption(), CPile_Soil_Results::Converged) << record.GetIterationNumber();
            ASSERT_EQ(record.m_vecLevelResults.size(), 5u);
            const std::vector<double> expected = VijayvergiyaPileByShooting(
                c.load * (i + 1) / 4.0, model->m_PileGeometry.GetYoungsModulus_Compression());
            for (std::size_t k = 0; k < 5; ++k)
                EXPECT_NEAR(record.m_vecLevelResults[k].m_dPileDisplacement, expected[k], tolerance)
                    << "node " << k + 1;
        }
    }
}

TEST(DravikAnalysisLoadTransferIterationTest, ALoadBeyondTheCapacityDoesNotConverge)
{
    // 700 kN against 598 kN of limiting forces: the increments up to 525 kN converge, the last fails.
    auto model = LoadTransferModel();
    model->m_ConvergenceControl.SetMax_Num_Iterations(200);
    model->m_Stages[0].m_AppliedLoads.clear();
    CPileSoilInterfaceData head;
    head.SetLevel(0.0);
    head.SetAppliedLoad(700e3);
    model->m_Stages[0].m_AppliedLoads.push_back(head);
    RunIterationStage(*model);
    const CPile_Soil_Results_Len_Sec_Inc& set = StoredIteration(*model);
    EXPECT_EQ(set.GetPileSoilResults(0, 0, 2).GetFailureOption(), CPile_Soil_Results::Converged);
    EXPECT_NE(set.GetPileSoilResults(0, 0, 3).GetFailureOption(), CPile_Soil_Results::Converged);
    // The stage says why: the curves reach 25 kPa over the shaft and 450 kPa under the base.
    const double limits = 25e3 * kPi * kD * 10.0 + kEndBearing * kBaseArea; // N
    ASSERT_EQ(model->m_Stages[0].m_Messages.size(), 1u);
    std::smatch said;
    ASSERT_TRUE(std::regex_match(model->m_Stages[0].m_Messages[0], said,
                                 std::regex("- The load of 700 kN is more than the ([0-9.]+) kN the soil can carry for "
                                            "pile length 10 m, cross-section 1 at increment 4\\.\r\n")))
        << model->m_Stages[0].m_Messages[0];
    EXPECT_NEAR(std::stod(said[1]), limits / 1000.0, 1e-5 * limits / 1000.0);
}

TEST(DravikAnalysisLoadTransferIterationTest, ThePileFollowsAUniformSoilMovement)
{
    // No load, the soil settles 0.01 m everywhere: the pile moves with it and no spring is loaded.
    for (const AnalysisOptions::INC_TYPE type : {AnalysisOptions::LOAD_ONLY, AnalysisOptions::LOAD_AND_DISP}) {
        SCOPED_TRACE(type);
        auto model = LoadTransferModel();
        model->m_AnalysisOptions.SetIncType(type);
        model->m_Stages[0].m_AppliedLoads.clear();
        for (double depth : {0.0, 10.0}) {
            CPileSoilInterfaceData row;
            row.SetLevel(depth);
            row.SetPrescribedSoilDisplacement(0.01);
            model->m_Stages[0].m_AppliedLoads.push_back(row);
        }
        const CDravikAnalysis analysis = RunIterationStage(*model);
        const CPile_Soil_Results_Len_Sec_Inc& set = StoredIteration(*model);
        for (int k = 1; k <= 5; ++k) {
            EXPECT_NEAR(analysis.m_vecTZDisplacement(k), 0.01, 1e-5) << "node " << k;
            EXPECT_NEAR(analysis.m_vecTZSoilForce(k), 0.0, 1e-3 * 1e6) << "node " << k;
        }
        EXPECT_EQ(set.GetPileSoilResults(0, 0, 3).GetFailureOption(), CPile_Soil_Results::Converged);
    }
}

TEST(DravikAnalysisLoadTransferIterationTest, AHeldHeadInAThermalStageStaysWhereItIs)
{
    // A temperature rise of 20 degrees with the head held: the pile expands downwards only.
    auto model = LoadTransferModel();
    HeatWithTheHeadHeld(*model, 20.0);
    const CDravikAnalysis analysis = RunIterationStage(*model);
    const CPile_Soil_Results_Len_Sec_Inc& set = StoredIteration(*model);
    for (int i = 0; i < set.m_iNumIncrements; ++i) {
        const CPile_Soil_Results& record = set.GetPileSoilResults(0, 0, i);
        EXPECT_EQ(record.GetFailureOption(), CPile_Soil_Results::Converged) << i;
        EXPECT_GE(record.GetMax_Disp_Node(), 2) << i;
        EXPECT_EQ(record.m_vecLevelResults.front().m_dPileDisplacement, 0.0) << i;
    }
    EXPECT_EQ(analysis.m_vecTZDisplacement(1), 0.0);
    EXPECT_EQ(analysis.m_vecTZOutOfBalance(1), 0.0);
    EXPECT_GT(analysis.m_vecTZDisplacement(5), 0.0);

    // The soil restrains the growth, and its springs stay elastic. By hand: springs pi L E / (1.3
    // ln(10/0.3)) of 34458432 N/m at nodes 2 to 4 and 30416030 N/m at the toe with its base, bars of
    // E_p A / 2.5 = 2261946890 N/m, the head's row and column gone, and the pair's force E_p alpha dT A
    // = 1130973 N at the toe: the nodes below the head move by 0.435380, 0.877392, 1.332771 and
    // 1.808453 mm (the toe less than the free 1e-5 x 20 x 10 m = 2 mm), each increment a quarter of it,
    // and the springs hold 146167 N back, which the held head balances: 516961 Pa over the area.
    const double hand[4] = {4.35379899775e-4, 8.77392364126e-4, 1.33277099792e-3, 1.80845302587e-3}; // m
    for (int i = 0; i < set.m_iNumIncrements; ++i) {
        const CPile_Soil_Results& record = set.GetPileSoilResults(0, 0, i);
        ASSERT_EQ(record.m_vecLevelResults.size(), 5u) << i;
        for (std::size_t k = 1; k < 5; ++k)
            EXPECT_NEAR(record.m_vecLevelResults[k].m_dPileDisplacement, hand[k - 1] * (i + 1) / 4.0, 1e-9)
                << i << ", node " << k + 1;
    }
    double held = 0.0;
    for (int k = 2; k <= 5; ++k) {
        EXPECT_GT(analysis.m_vecTZSoilForce(k), 0.0) << k;
        held += analysis.m_vecTZSoilForce(k);
    }
    EXPECT_NEAR(held, 146167.234758, 0.01);
    const CPile_Soil_Results last = set.GetPileSoilResults(0, 0, set.m_iNumIncrements - 1);
    EXPECT_NEAR(last.m_vecLevelResults.front().m_dPileStress, 516960.801799, 0.05);
}

TEST(DravikAnalysisLoadTransferIterationTest, ExhaustedPassesStoreTheMaximumPlusOne)
{
    auto model = LoadTransferModel();
    model->m_ConvergenceControl.SetMax_Num_Iterations(2); // convergence needs a third pass
    model->m_Stages[0].m_AppliedLoads.clear();
    CPileSoilInterfaceData head;
    head.SetLevel(0.0);
    head.SetAppliedLoad(100e3);
    model->m_Stages[0].m_AppliedLoads.push_back(head);
    RunIterationStage(*model);
    const CPile_Soil_Results_Len_Sec_Inc& set = StoredIteration(*model);
    const CPile_Soil_Results& first = set.GetPileSoilResults(0, 0, 0);
    EXPECT_EQ(first.GetFailureOption(), CPile_Soil_Results::NotConverged);
    EXPECT_EQ(first.GetIterationNumber(), 3);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(set.GetPileSoilResults(0, 0, i).GetFailureOption(), CPile_Soil_Results::NotConverged) << i;
}

TEST(DravikAnalysisLoadTransferIterationTest, ReportedLogCurvesFailTheLength)
{
    // A peak displacement of 0.1 mm lies before the yield displacement at every node: the first
    // message is shown unless the run is silent, and the length and section fail either way.
    for (int silent : {0, 1}) {
        SCOPED_TRACE(silent);
        auto model = LoadTransferModel();
        model->m_LogTZCurves[0].m_WPeak = 1e-4;
        SetCurves(*model, TZ_LOG, TIP_EP);
        CScriptedUserPrompt prompt;
        model->SetUserPrompt(&prompt);
        CDravikAnalysis analysis;
        analysis.m_bSilent = silent;
        EXPECT_FALSE(analysis.DoAnalysis(*model, nullptr));
        EXPECT_EQ(model->m_Stages[0].m_Messages.back(),
                  "- Settlement analysis failed for pile length 10 m, cross-section 1.\r\n");
        const std::vector<std::string> shown{
            "Peak displacement of the log t-zcurve for node 1 at level 0 is lesser than its yield displacement.\n"};
        EXPECT_EQ(prompt.Messages(), silent ? std::vector<std::string>{} : shown);
        model->SetUserPrompt(nullptr);
    }
}

// A state of the four-element pile of LoadTransferModel (bars of E_p A / 2.5 m) on springs of
// 1e6 N/m at every node (no tip curve) under `head` N at its head, its nodes at `displacements` (m),
// the soil still: the curve forces read and what is left out of balance formed as a pass forms them.
CDravikAnalysis PileStateByHand(CPileData& model, double head, const Eigen::VectorXd& displacements)
{
    CDravikAnalysis analysis = SetUpSection(model);
    std::vector<CTable> tables(6, Line(1e6));
    tables[5] = CTable();
    analysis.m_NodeTables.Assign(std::move(tables));
    for (Tarko::Matrix::CVector* v :
         {&analysis.m_vecTZDispIncrement, &analysis.m_vecTZDisplacement, &analysis.m_vecTZLoad,
          &analysis.m_vecTZOutOfBalance, &analysis.m_vecTZTrialSoilForce, &analysis.m_vecPrevStageSoilDisp}) {
        v->Resize(5);
        v->Fill(0.0);
    }
    analysis.m_vecTZLoad(1) = head;
    for (int k = 1; k <= 5; ++k) {
        analysis.m_vecTZDisplacement(k) = displacements(k - 1);
        analysis.alp4c(k, 0, 0, 0, 1, Friction(0.0), {});
    }
    analysis.m_dForceError = analysis.alp4a();
    return analysis;
}

// A state is a solution only where every node balances, not where the curve forces merely add up to
// the load. The pile on its springs solved by hand, K u = Q e_1 with K the springs and the bars, is
// one. The pile held straight at those displacements' mean plus a tilt that keeps the springs' forces
// summing to the load is none: its curve forces carry the whole load, but its bars push its nodes off
// balance by the forces worked out here by hand (largest over its shaft area, the residue's stress
// error), far beyond the 1 kPa the run allows.
TEST(DravikAnalysisLoadTransferIterationTest, AStateIsASolutionOnlyWhereEveryNodeBalances)
{
    auto model = LoadTransferModel();
    const double Q = 100e3; // N
    const double bar = static_cast<double>(model->m_PileGeometry.GetYoungsModulus_Compression()) * kBaseArea / 2.5;
    Eigen::MatrixXd K = Eigen::MatrixXd::Identity(5, 5) * 1e6;
    for (int k = 0; k < 4; ++k) {
        K(k, k) += bar;
        K(k + 1, k + 1) += bar;
        K(k, k + 1) -= bar;
        K(k + 1, k) -= bar;
    }
    Eigen::VectorXd loads = Eigen::VectorXd::Zero(5);
    loads(0) = Q;
    const Eigen::VectorXd solved = K.partialPivLu().solve(loads);
    // Nodes at 24, 22, 20, 18 and 16 mm: their springs carry 100 kN together.
    Eigen::VectorXd tilted(5);
    tilted << 0.024, 0.022, 0.020, 0.018, 0.016;
    const Eigen::VectorXd offBalance = loads - K * tilted; // N: load less the bars and springs
    ASSERT_NEAR(1e6 * tilted.sum(), Q, 1e-6);
    double offLimit = 0.0; // Pa
    for (int k = 0; k < 5; ++k)
        offLimit = std::max(offLimit, std::fabs(offBalance(k)) / ShaftArea(k + 1));
    ASSERT_GT(offLimit, 1e6);

    const double stress = model->m_ConvergenceControl.GetToleranceForSkinFriction();
    const double displacement = model->m_ConvergenceControl.GetToleranceForDisplacement();
    for (const bool balanced : {true, false}) {
        SCOPED_TRACE(balanced ? "solved by hand" : "tilted");
        const CDravikAnalysis analysis = PileStateByHand(*model, Q, balanced ? solved : tilted);
        const CDravikAnalysis::CIncrementResidue residue = analysis.TZResidue();
        EXPECT_NEAR(residue.m_dUncarried, 0.0, 1e-6 * Q);
        EXPECT_NEAR(residue.m_dLoad, Q, 1e-6 * Q);
        EXPECT_NEAR(residue.m_dOffLimit, balanced ? 0.0 : offLimit, balanced ? 1e-3 : 1e-9 * offLimit);
        EXPECT_EQ(CDravikAnalysis::IsSolution(residue, stress, displacement), balanced);
    }
}

// Along a correction the pile's energy falls at the rate of what is left out of balance and bends
// with the slopes of the node curves, less where a node passes onto a flatter part. Five nodes on
// curves of 1e7 N/m up to 100 kN at 10 mm and flat beyond, moved together by 10 mm (the bars take no
// part), all starting at no displacement but node 3 at 5 mm (in the mirror case, -5 mm, moved by
// -10 mm): the energy's slope starts at -3300 J per share and rises by 5 x 1e7 x 0.01^2 = 5000 J
// per share per share until node 3 reaches its flat part at share 0.5, by 4000 beyond. It is least
// where it no longer falls, at 0.5 + (3300 - 2500) / 4000 = 0.7.
TEST(DravikAnalysisLoadTransferIterationTest, TheLineMinimumBendsWhereANodePassesOntoAFlatterPart)
{
    CTable curve;
    for (const auto& [x, y] : {std::pair{-1.0f, -1e5f}, {-0.01f, -1e5f}, {0.0f, 0.0f}, {0.01f, 1e5f}, {1.0f, 1e5f}})
        curve.AddPoint({x, y});
    auto model = LoadTransferModel();
    CDravikAnalysis analysis = SetUpSection(*model);
    std::vector<CTable> tables(6, curve);
    tables[5] = CTable();
    analysis.m_NodeTables.Assign(std::move(tables));
    for (const double way : {1.0, -1.0}) {
        SCOPED_TRACE(way > 0.0 ? "moving down" : "moving up");
        Tarko::Matrix::CVector relative(5);
        Tarko::Matrix::CVector correction(5);
        relative.Fill(0.0);
        relative(3) = way * 0.005;
        correction.Fill(way * 0.01);
        // Within the table's points' single precision.
        EXPECT_NEAR(analysis.TZLineMinimum(relative, correction, 3300.0), 0.7, 1e-6);
    }
}

// A pile of different moduli whose tension modulus is next to nothing, the least the range takes
// (0.001 Pa) taken to mean no stiffness in tension, pulled up: its bars, E_t A / l over elements of
// 1.2 m, are some ten orders of magnitude softer than the clay's springs, so that each node moves
// thousands of times further than the node below it. A walk from the toe cannot follow such a pile
// (the rounding of the toe's displacement no longer tells its nodes apart), and walked as far as it
// took, the analysis of 200 kN in one or four increments never answered; at 1e4 Pa and 1 Pa either.
// Every such pile answers: the nodes from the head down slip at their clay's limit, each passing
// the rest of the pull to the bar below it, until a node holds what is left on the elastic part of
// its table, rising by that force over the table's slope, and passes next to nothing on (the bar
// below it stretches a few newtons' worth); the head rises by that node's rise and each pulled
// bar's stretch above it, the force the bar carries over E_t A / l, and the toe does not move.
TEST(DravikAnalysisLoadTransferIterationTest, APilePulledOnBarsFarSofterThanItsSoilAnswers)
{
    constexpr double kPull = 200e3; // N
    for (const double tension : {0.001, 1.0, 1e4}) {
        for (const int increments : {1, 4}) {
            SCOPED_TRACE(testing::Message() << "tension modulus " << tension << " Pa, " << increments << " increments");
            auto model = LoadTransferModel();
            model->m_PileGeometry.SetPileBaseDepth(12.0f);
            model->m_PileGeometry.SetYoungsModulus_Compression(30e9f);
            model->m_PileGeometry.SetYoungsModulusCompTens(1);
            model->m_PileGeometry.SetYoungsModulus_Tension(static_cast<float>(tension));
            model->m_AnalysisOptions.SetNum_Pile_Elements(10);
            model->m_AnalysisOptions.SetNum_Load_Inc(increments);
            model->m_Stages[0].m_AppliedLoads.assign(1, CPileSoilInterfaceData());
            model->m_Stages[0].m_AppliedLoads[0].SetLevel(0.0);
            model->m_Stages[0].m_AppliedLoads[0].SetAppliedLoad(-kPull);
            CCapacityModelBuilder::SizeResultsForRun(*model);
            CDravikAnalysis analysis;
            ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));
            const CPile_Soil_Results_Len_Sec_Inc& set = StoredIteration(*model);
            ASSERT_EQ(set.m_iNumIncrements, increments);
            // Each node's limit, the most its table gives, and the displacement at which it is
            // reached along the table's elastic part, down the pile.
            std::vector<double> limits, reached;
            for (const CTable& table : set.m_vecInitialTZTables) {
                limits.push_back(table.m_Points.back().y);
                reached.push_back(table.m_Points.back().x);
            }
            ASSERT_EQ(limits.size(), 11u);
            const double bar = static_cast<float>(tension) * kPi * kD * kD / 4.0 / 1.2; // N/m
            for (int i = 0; i < increments; ++i) {
                SCOPED_TRACE(testing::Message() << "increment " << i + 1);
                const CPile_Soil_Results& record = set.GetPileSoilResultsRef(0, 0, i);
                ASSERT_EQ(record.GetFailureOption(), CPile_Soil_Results::Converged)
                    << ::testing::PrintToString(model->m_Stages[0].m_Messages);
                double pulled = kPull * (i + 1) / increments; // N, what the bar below a node carries
                double rise = 0.0;                            // m
                std::size_t k = 0;
                for (; pulled > limits.at(k); ++k) {
                    pulled -= limits[k];
                    rise += pulled / bar;
                }
                rise += pulled / limits[k] * reached[k];
                EXPECT_NEAR(record.m_vecLevelResults.front().m_dPileDisplacement, -rise, 1e-6 * rise + 1e-6);
                EXPECT_NEAR(record.m_vecLevelResults.back().m_dPileDisplacement, 0.0, 1e-6);
            }
        }
    }
}

} // namespace
