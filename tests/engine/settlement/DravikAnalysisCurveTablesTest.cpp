// Tests of the load-transfer curve tables at the nodes: every t-z and tip-load kind, the logarithmic curves and their messages, the toe's combined table and the initial tables of a stage.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/design/ClampedTableRead.h"
#include "engine/model/PileData.h"

#include "tests/engine/settlement/LoadTransferTestModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace PileTest;
using Tarko::Data::CTable;

// Node 3 (depth 5 m) with 10 kPa of limiting friction: P = 10 kPa x pi x 0.6 x 2.5 = 47123.89 N.
// Its elastic shaft spring, Randolph and Wroth with E 20 MPa, nu 0.3, r_m 10 m, r0 0.3 m:
// pi L E / ((1 + nu) ln(r_m / r0)) = 34458432 N/m, so P/k = 1.36756e-3 m.
const double kTau = 10e3;
const double kP = kTau * ShaftArea(3);
const double kShaftK = kPi * 2.5 * 20e6 / (1.3 * std::log(10.0 / (kD / 2.0)));
// The toe: Q = 450 kPa x pi x 0.6^2 / 4 = 127234.5 N; rigid base D E / (1 - nu^2) = 13186814 N/m.
const double kQ = kEndBearing * kBaseArea;
const double kBaseK = kD * 20e6 / (1.0 - 0.09);

CTable TZTable(CDravikAnalysis& analysis, int node, int index, double tau, std::vector<std::string>* messages = nullptr)
{
    std::vector<std::string> dropped;
    CTable table;
    analysis.GetTZCurveTableAtNode(node, index, Friction(tau), table, messages ? *messages : dropped,
                                   messages != nullptr);
    return table;
}

CTable TipTable(CDravikAnalysis& analysis, int index, std::vector<std::string>* messages = nullptr)
{
    std::vector<std::string> dropped;
    return analysis.GetTipLoadCurveTable_LastNode(index, 0, messages ? *messages : dropped, messages != nullptr);
}

bool IsOddSymmetric(const CTable& table)
{
    const int n = table.GetNumPoints();
    for (int i = 0; i < n; ++i)
        if (table.GetPoint(i).x != -table.GetPoint(n - 1 - i).x || table.GetPoint(i).y != -table.GetPoint(n - 1 - i).y)
            return false;
    return true;
}

TEST(DravikAnalysisCurveTablesTest, PointsOfEveryKind)
{
    auto model = LoadTransferModel();
    CDravikAnalysis analysis = SetUpSection(*model);
    struct Case
    {
        const char* note;
        bool tip;
        int index;
        int points;
        bool odd;
        double lastX, lastY; // the last point (m, N)
    };
    const double D = kD;
    const Case cases[] = {
        {"t-z elastic-plastic: (-P/k, -P), (0, 0), (P/k, P)", false, TZ_EP, 3, true, kP / kShaftK, kP},
        // The hyperbola's last point at 0.9999999 P: x = ln((r_m/r0 - 0.9 f) / (1 - 0.9 f)) (f P / S) r0 / G.
        {"t-z Chin & Poulos: 21", false, TZ_CP, 21, true,
         std::log((10.0 / (D / 2.0) - 0.9 * 0.9999999) / (1.0 - 0.9 * 0.9999999)) * (0.9999999 * kTau) * (D / 2.0) /
             (20e6 / 2.6),
         0.9999999 * kP},
        {"t-z API sand: (+-z, +-P) and (0, 0)", false, TZ_API_SAND, 3, true, 0.0025, kP},
        {"t-z API clay: 15, the last at 0.05 D and the residual ratio", false, TZ_API_CLAY, 15, true, 0.05f * D,
         0.8 * kP},
        {"t-z Vijayvergiya: 21, reaching P at z_c", false, TZ_VIJ, 21, true, 0.01, kP},
        {"t-z user, normalised: three points and two mirrors", false, TZ_USER, 5, true, 0.02 * D, kTau * ShaftArea(3)},
        {"t-z logarithmic with its softening branch: 39", false, TZ_LOG, 39, true, 0.025 + 0.1, 0.8 * kP},
        {"t-z None: empty", false, TZ_NONE, 0, true, 0.0, 0.0},
        {"t-z index 0: (0, 0)", false, 0, 1, true, 0.0, 0.0},
        {"tip elastic-plastic: (0, 0), (Q/k_b, Q)", true, TIP_EP, 2, false, kQ / kBaseK, kQ},
        // k_b = 4 G (D/2) / (1 - nu), which equals D E / (1 - nu^2).
        {"tip Chin & Poulos: 11", true, TIP_CP, 11, false, 0.9999999 * kQ / ((1.0 - 0.9 * 0.9999999) * kBaseK),
         0.9999999 * kQ},
        {"tip API: the model's curve scaled by D_b and Q", true, TIP_API, 3, false, 0.1 * D, kQ},
        {"tip Vijayvergiya: 21", true, TIP_VIJ, 21, true, 0.02, kQ},
        {"tip user, absolute: no mirror", true, TIP_USER, 3, false, 0.012, kQ},
        {"tip logarithmic, yield ratio 0.5: yield point, nine, peak", true, TIP_LOG, 12, false, 0.025, kQ},
        {"tip None: empty", true, TIP_NONE, 0, false, 0.0, 0.0},
        {"tip index 0: (0, 0)", true, 0, 1, false, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const CTable table = c.tip ? TipTable(analysis, c.index) : TZTable(analysis, 3, c.index, kTau);
        ASSERT_EQ(table.GetNumPoints(), c.points);
        if (c.points == 0)
            continue;
        if (c.odd)
            EXPECT_TRUE(IsOddSymmetric(table));
        else
            EXPECT_EQ(table.GetPoint(0).x, 0.0f);
        EXPECT_NEAR(table.GetPoint(-1).x, c.lastX, 1e-6 * std::fabs(c.lastX) + 1e-9);
        EXPECT_NEAR(table.GetPoint(-1).y, c.lastY, 1e-6 * std::fabs(c.lastY) + 1e-9);
        for (const auto& point : table.m_Points)
            EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
    }
}

TEST(DravikAnalysisCurveTablesTest, ClayAndVijayvergiyaShapes)
{
    auto model = LoadTransferModel();
    CDravikAnalysis analysis = SetUpSection(*model);
    // API clay (API RP 2A): t/tmax 0.3, 0.5, 0.75, 0.9, 1.0 at z/D 0.0016, 0.0031, 0.0057, 0.008, 0.01.
    const CTable clay = TZTable(analysis, 3, TZ_API_CLAY, kTau);
    const double zOverD[] = {0.0016, 0.0031, 0.0057, 0.008, 0.01, 0.02, 0.05};
    const double ratio[] = {0.3, 0.5, 0.75, 0.9, 1.0, 0.8, 0.8};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(zOverD[i]);
        EXPECT_NEAR(Varnek::ClampedTableValue(clay, zOverD[i] * kD), ratio[i] * kP, 1e-3 * kP);
    }
    // Vijayvergiya: t/tmax = 2 sqrt(z/z_c) - z/z_c, read at 0.1 z_c and 0.4 z_c.
    const CTable vij = TZTable(analysis, 3, TZ_VIJ, kTau);
    EXPECT_NEAR(Varnek::ClampedTableValue(vij, 0.001), kP * (2.0 * std::sqrt(0.1) - 0.1), 1e-6 * kP);
    EXPECT_NEAR(Varnek::ClampedTableValue(vij, 0.004), kP * (2.0 * std::sqrt(0.4) - 0.4), 1e-6 * kP);
    EXPECT_NEAR(Varnek::ClampedTableValue(vij, -0.004), -kP * (2.0 * std::sqrt(0.4) - 0.4), 1e-6 * kP);
    // Vijayvergiya tip: q/qmax = (z/z_c)^(1/3).
    const CTable vijTip = TipTable(analysis, TIP_VIJ);
    EXPECT_NEAR(Varnek::ClampedTableValue(vijTip, 0.002), kQ * std::cbrt(0.1), 1e-6 * kQ);
}

TEST(DravikAnalysisCurveTablesTest, ZeroFrictionGivesTheOriginOrADegenerateTable)
{
    auto model = LoadTransferModel();
    CDravikAnalysis analysis = SetUpSection(*model);
    struct Case
    {
        int index;
        int points;
    };
    // Logarithmic: the origin alone. The others keep their displacements with zero forces, or
    // collapse onto the origin where every displacement is proportional to the force.
    const Case cases[] = {{TZ_LOG, 1}, {TZ_EP, 1}, {TZ_CP, 1}, {TZ_API_SAND, 3}, {TZ_VIJ, 21}, {TZ_API_CLAY, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const CTable table = TZTable(analysis, 3, c.index, 0.0);
        ASSERT_EQ(table.GetNumPoints(), c.points);
        for (const auto& point : table.m_Points)
            EXPECT_EQ(point.y, 0.0f);
        if (c.points == 1) {
            EXPECT_EQ(table.GetPoint(0).x, 0.0f);
        }
    }
}

TEST(DravikAnalysisCurveTablesTest, LogarithmicTZWithoutSofteningEndsAtThePeak)
{
    auto model = LoadTransferModel();
    model->m_LogTZCurves[0].m_WRes = 0.0;
    CDravikAnalysis analysis = SetUpSection(*model);
    std::vector<std::string> messages;
    const CTable table = TZTable(analysis, 3, TZ_LOG, kTau, &messages);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(table.GetNumPoints(), 21);
    EXPECT_NEAR(table.GetPoint(-1).x, 0.025, 1e-9);
    EXPECT_NEAR(table.GetPoint(-1).y, kP, 1e-2);
    EXPECT_NEAR(table.GetPoint(0).x, -0.025, 1e-9);
    EXPECT_NEAR(table.GetPoint(0).y, -kP, 1e-2);
    // The yield point on the elastic line: k = G S / (ln(r_m/r0) r0) = 34458432 N/m here, F_y = P/2.
    EXPECT_NEAR(Varnek::ClampedTableValue(table, 0.5 * kP / kShaftK), 0.5 * kP, 1e-2);
    // Hardening: rising, below the elastic line, from the yield point to the peak.
    for (int i = 11; i < 20; ++i) {
        EXPECT_GT(table.GetPoint(i + 1).y, table.GetPoint(i).y);
        EXPECT_LE(table.GetPoint(i + 1).y, kShaftK * table.GetPoint(i + 1).x);
    }
}

TEST(DravikAnalysisCurveTablesTest, LogarithmicTipWithoutYieldPoint)
{
    struct Case
    {
        double yield;
        int points;
    };
    for (const Case& c : {Case{0.001, 11}, Case{0.0, 11}, Case{0.0011, 12}}) {
        SCOPED_TRACE(c.yield);
        auto model = LoadTransferModel();
        model->m_LogTipLoadCurves[0].m_Xi = c.yield;
        CDravikAnalysis analysis = SetUpSection(*model);
        const CTable table = TipTable(analysis, TIP_LOG);
        EXPECT_EQ(table.GetNumPoints(), c.points);
        EXPECT_NEAR(table.GetPoint(-1).x, 0.025, 1e-9);
        EXPECT_NEAR(table.GetPoint(-1).y, kQ, 1e-2);
    }
}

TEST(DravikAnalysisCurveTablesTest, LogarithmicMessagesKeepTheirWording)
{
    const std::string peakTZ =
        "Peak displacement of the log t-zcurve for node 3 at level 5 is lesser than its yield displacement.\n";
    const std::string stiffTZ = "Elastic stiffness of the log t-zcurve for node 3 at level 5 is lesser than its "
                                "secant stiffness to peak stress.\n";
    const std::string peakTip =
        "Peak displacement of the log tip load curve for base at level 10 m is lesser than its yield "
        "displacement.\n";
    const std::string stiffTip = "Elastic stiffness of the log tip load curve for base at level 10 m is lesser "
                                 "than its secant stiffness to peak stress.\n";
    // Beyond the peak's yield the too soft base's hardening law rises above the limiting force: the
    // curve is named, with its numbers and what to change (Q = 127 kN, k_b = 13,187 kN/m as above).
    const std::string overshootTip =
        "The logarithmic tip-load curve \"Logarithmic Tip Load #\" at the base (level 10 m) rises to 433 kN, 3.40 "
        "times its limiting base force of 127 kN: its elastic stiffness, 13187 kN/m from its Young's modulus and "
        "Poisson's ratio, is below the 18176 kN/m that reaches the limiting force at its displacement at peak of 7 "
        "mm. Raise its Young's modulus or its displacement at peak.\n";
    struct Case
    {
        const char* note;
        bool tip;
        double wPeak; // m
        std::vector<std::string> messages;
    };
    // Shaft: z_y = 0.5 P/k = 6.838e-4 m, P/k = 1.3676e-3 m. Base: z_y = 4.824e-3 m, Q/k_b = 9.649e-3 m.
    const Case cases[] = {
        {"shaft peak before yield, so also too stiff a secant", false, 1e-4, {peakTZ, stiffTZ}},
        {"shaft secant above the elastic stiffness", false, 0.001, {stiffTZ}},
        {"shaft defaults", false, 0.025, {}},
        {"base peak before yield", true, 0.001, {peakTip, stiffTip}},
        {"base secant above the elastic stiffness", true, 0.007, {stiffTip, overshootTip}},
        {"base defaults", true, 0.025, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto model = LoadTransferModel();
        model->m_LogTZCurves[0].m_WPeak = c.wPeak;
        model->m_LogTipLoadCurves[0].m_WPeak = c.wPeak;
        CDravikAnalysis analysis = SetUpSection(*model);
        std::vector<std::string> messages;
        const CTable table =
            c.tip ? TipTable(analysis, TIP_LOG, &messages) : TZTable(analysis, 3, TZ_LOG, kTau, &messages);
        EXPECT_EQ(messages, c.messages);
        EXPECT_GT(table.GetNumPoints(), 1); // the table is built all the same
        // Without reporting nothing is added.
        std::vector<std::string> silent;
        if (c.tip)
            analysis.GetTipLoadCurveTable_LastNode(TIP_LOG, 0, silent, false);
        else {
            CTable unused;
            analysis.GetTZCurveTableAtNode(3, TZ_LOG, Friction(kTau), unused, silent, false);
        }
        EXPECT_TRUE(silent.empty());
    }
}

TEST(DravikAnalysisCurveTablesTest, LogarithmicCurvesNeverHoldNonFinitePoints)
{
    // Yield ratio 1: the hardening branch has no force to rise by (t infinite).
    auto model = LoadTransferModel();
    model->m_LogTZCurves[0].m_Xi = 1.0;
    model->m_LogTipLoadCurves[0].m_Xi = 1.0;
    CDravikAnalysis analysis = SetUpSection(*model);
    std::vector<std::string> messages;
    const CTable shaft = TZTable(analysis, 3, TZ_LOG, kTau, &messages);
    const CTable tip = TipTable(analysis, TIP_LOG, &messages);
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Parameters of the log t-z curve for node 3 at level 5 give no valid curve.\n",
                            "Parameters of the log tip load curve for base at level 10 m give no valid curve.\n"}));
    for (const CTable* table : {&shaft, &tip}) {
        ASSERT_EQ(table->GetNumPoints(), 1);
        EXPECT_EQ(table->GetPoint(0).x, 0.0f);
        EXPECT_EQ(table->GetPoint(0).y, 0.0f);
    }

    // The peak on the elastic line (yield ratio 0, w_peak = P/k, so t = 1; a hair beyond, as the
    // test cannot round k as the code does): the hardening points lie on that line.
    auto line = LoadTransferModel();
    line->m_LogTZCurves[0].m_Xi = 0.0;
    line->m_LogTZCurves[0].m_WPeak = kP / kShaftK * (1.0 + 1e-9);
    line->m_LogTZCurves[0].m_WRes = 0.0;
    CDravikAnalysis onLine = SetUpSection(*line);
    messages.clear();
    const CTable elastic = TZTable(onLine, 3, TZ_LOG, kTau, &messages);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(elastic.GetNumPoints(), 19); // the yield point is the origin
    for (const auto& point : elastic.m_Points) {
        EXPECT_TRUE(std::isfinite(point.y));
        EXPECT_NEAR(point.y, kShaftK * point.x, 1e-5 * kP);
    }
}

TEST(DravikAnalysisCurveTablesTest, CombinedTableIsTheSumAtEveryXOfEither)
{
    auto model = LoadTransferModel();
    CDravikAnalysis analysis = SetUpSection(*model);
    CTable shaft;
    for (const Tarko::Data::CTable::Point p :
         {Tarko::Data::CTable::Point{-0.01f, -100.0f}, {0.0f, 0.0f}, {0.01f, 100.0f}})
        shaft.AddPoint(p);
    CTable tip;
    for (const Tarko::Data::CTable::Point p :
         {Tarko::Data::CTable::Point{0.0f, 0.0f}, {0.005f, 400.0f}, {0.02f, 1000.0f}})
        tip.AddPoint(p);
    const CTable combined = analysis.GetCombinedTable(shaft, tip);
    // x of either: -0.01, 0, 0.005, 0.01, 0.02; shaft 50 at 0.005 and 100 beyond 0.01; tip 600 at
    // 0.01 (linear from 400 to 1000), nothing below 0.
    const float x[] = {-0.01f, 0.0f, 0.005f, 0.01f, 0.02f};
    const double y[] = {-100.0, 0.0, 450.0, 700.0, 1100.0};
    ASSERT_EQ(combined.GetNumPoints(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(combined.GetPoint(i).x, x[i]);
        EXPECT_NEAR(combined.GetPoint(i).y, y[i], 1e-3);
    }
    // Either table empty reads 0: the other alone.
    EXPECT_EQ(analysis.GetCombinedTable(shaft, CTable()).m_Points, shaft.m_Points);
    EXPECT_EQ(analysis.GetCombinedTable(CTable(), CTable()).GetNumPoints(), 0);

    // At the toe of the model (elastic-plastic shaft and base): the shaft table alone in tension,
    // the sum in compression. By hand, the toe's half element of 1.25 m with 10 kPa:
    //   shaft P5 = 10e3 x pi x 0.6 x 1.25 = 23561.95 N, k5 = pi 1.25 20e6 / (1.3 ln(10/0.3)) = 17229216 N/m,
    //     so the shaft yields at 1.3676e-3 m;
    //   tip Q = 127234.51 N, k_b = 0.6 x 20e6 / 0.91 = 13186814 N/m, yielding at 9.6486e-3 m.
    //   -0.05:  -P5                            = -23561.95
    //   -0.001: -17229216 x 0.001              = -17229.22
    //   -1e-5:  -17229216 x 1e-5               =   -172.29
    //   1e-4:   (17229216 + 13186814) x 1e-4   =   3041.60
    //   0.005:  P5 + 13186814 x 0.005          =  89496.01
    //   0.05:   P5 + Q                         = 150796.46
    const CTable toe = analysis.GetCombinedTableAtLastNode(5, TZ_EP, TIP_EP, 0, Friction(kTau));
    struct Read
    {
        double displacement; // m
        double force;        // N
    };
    for (const Read r : {Read{-0.05, -23561.95}, Read{-0.001, -17229.22}, Read{-1e-5, -172.29}, Read{0.0, 0.0},
                         Read{1e-4, 3041.60}, Read{0.005, 89496.01}, Read{0.05, 150796.46}}) {
        SCOPED_TRACE(r.displacement);
        // The tables hold single-precision points.
        EXPECT_NEAR(Varnek::ClampedTableValue(toe, r.displacement), r.force, 0.02);
    }
}

TEST(DravikAnalysisCurveTablesTest, UserAndApiTipCurvesScaleTheirPoints)
{
    auto model = LoadTransferModel();
    CDravikAnalysis analysis = SetUpSection(*model);
    // Normalised user t-z: (0.01, 0.5) becomes (0.01 D, 0.5 tau S), mirrored; the first point is not.
    const CTable user = TZTable(analysis, 3, TZ_USER, kTau);
    EXPECT_NEAR(Varnek::ClampedTableValue(user, 0.01 * kD), 0.5 * kP, 1e-2);
    EXPECT_NEAR(Varnek::ClampedTableValue(user, -0.01 * kD), -0.5 * kP, 1e-2);
    // An absolute curve keeps its displacements.
    model->m_UserTZCurves.front().m_bAbsolute = true;
    EXPECT_NEAR(Varnek::ClampedTableValue(TZTable(analysis, 3, TZ_USER, kTau), 0.01), 0.5 * kP, 1e-2);
    // API tip: x D_b against q_b y A_b.
    const CTable api = TipTable(analysis, TIP_API);
    EXPECT_NEAR(Varnek::ClampedTableValue(api, 0.05 * kD), 0.6 * kQ, 1e-2);
}

TEST(DravikAnalysisCurveTablesTest, TheFirstApiTipCurveIsFetchedOrNone)
{
    auto model = LoadTransferModel();
    CDravikAnalysis analysis = SetUpSection(*model);
    EXPECT_EQ(analysis.GetFirstAPITipLoadCurve(), &model->m_APITipLoadCurves.front());
    model->m_APITipLoadCurves.clear();
    EXPECT_EQ(analysis.GetFirstAPITipLoadCurve(), nullptr);
}

TEST(DravikAnalysisCurveTablesTest, HeadAboveTheGroundHasNoCurveThere)
{
    // The head 1 m above the clay's top: node 1 (level +1) is in the air; node 2 (1.5 m down) is not.
    auto model = LoadTransferModel();
    model->m_PileGeometry.SetPileTopPosition(-1.0f);
    CDravikAnalysis analysis = SetUpSection(*model);
    EXPECT_EQ(analysis.GetTZ(1), 0);
    EXPECT_EQ(analysis.GetTipLoad(1), 0);
    EXPECT_EQ(analysis.GetTZ(2), TZ_EP);
    const CTable air = TZTable(analysis, 1, analysis.GetTZ(1), kTau);
    ASSERT_EQ(air.GetNumPoints(), 1);
    EXPECT_EQ(air.GetPoint(0).x, 0.0f);
    EXPECT_EQ(air.GetPoint(0).y, 0.0f);
    double k = -1.0;
    EXPECT_TRUE(analysis.TZSoilStiffnessValueAtNode(1, Friction(kTau), 0, k));
    EXPECT_EQ(k, 0.0);
    EXPECT_GT(analysis.ShaftStiffnessAtNode(2), 0.0);
    EXPECT_EQ(analysis.ShaftStiffnessAtNode(1), 0.0);
}

TEST(DravikAnalysisCurveTablesTest, InitialTablesOfTheFirstStageAndTheirCopyLater)
{
    auto model = LoadTransferModel();
    model->m_Stages.push_back(model->m_Stages.front());
    CCapacityModelBuilder::SizeResultsForRun(*model);
    model->m_LogTZCurves[0].m_WPeak = 1e-4; // reports two messages at every node with friction
    SetCurves(*model, TZ_LOG, TIP_CP);
    CDravikAnalysis analysis = SetUpSection(*model);
    const Tarko::Matrix::CVector friction = Friction(kTau);
    std::vector<std::string> messages;
    analysis.CalculateIntitialTZCurves(0, 0, friction, messages);
    EXPECT_EQ(messages.size(), 10u);
    EXPECT_EQ(messages.front().rfind("Peak displacement of the log t-zcurve for node 1 at level 0", 0), 0u);
    const CPile_Soil_Results_Len_Sec_Inc& first = model->m_StageResults[0].m_SoilProfileResults[0].m_SettlementResults;
    ASSERT_EQ(first.m_vecInitialTZTables.size(), 5u);
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(first.m_vecInitialTZTables[static_cast<std::size_t>(k) - 1], TZTable(analysis, k, TZ_LOG, kTau)) << k;
    EXPECT_EQ(first.m_InitialTipLoadTable.GetNumPoints(), 11);

    // A later stage copies them, whatever its own curves, and reports nothing.
    SetCurves(*model, TZ_EP, TIP_EP);
    CDravikAnalysis later = SetUpSection(*model, 1);
    messages.clear();
    later.CalculateIntitialTZCurves(0, 0, friction, messages);
    EXPECT_TRUE(messages.empty());
    const CPile_Soil_Results_Len_Sec_Inc& second = model->m_StageResults[1].m_SoilProfileResults[0].m_SettlementResults;
    EXPECT_EQ(second.m_vecInitialTZTables, first.m_vecInitialTZTables);
    EXPECT_EQ(second.m_InitialTipLoadTable, first.m_InitialTipLoadTable);
}

} // namespace
