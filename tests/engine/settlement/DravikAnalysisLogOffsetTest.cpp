// Tests of the logarithmic t-z and tip-load offset tables: the cases of a node's path after each increment, its branch history, the join with the initial curve, degenerate paths, and a table look-up failure inside the increment loop.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/PileData.h"
#include "engine/settlement/OffsetTablePoints.h"

#include "framework/Range.h"

#include "tests/common/CapacityModelBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using PileTest::CCapacityModelBuilder;
using Tarko::Data::CTable;
using Point = Tarko::Data::CTablePoint<float>;

const double kPiLog = 2.0 * std::asin(1.0);

// Every node of these fixtures is chosen so that the curve's quantities are round numbers:
// diameter 0.5 m and carried shaft length 2/pi m give a shaft area A = 1 m2; a limiting friction of
// 100 Pa gives t_f = 100 N; r_m = 0.25 e makes ln(r_m / r0) = 1, and E = 625 kPa with nu = 0.25
// gives G_s = 250 kPa, so k_e = G_s A / (r0 ln(r_m / r0)) = 1e6 N/m. With w_peak = 0.025 m the
// plastic part of the peak displacement is w_pl = 0.025 - 100 / 1e6 = 0.0249 m; xi = 0.5,
// xi_soft = 0.8 (t_r = 80 N), w_res = 0.1 m, eta = 1.
// The toe (node 2 of one element) has a base of 0.5 m on a tip curve with E = 1.875 MPa and
// nu = 0.25: K = 4 G_s (D / 2) / (1 - nu) = 4 x 750e3 x 0.25 / 0.75 = 1e6 N/m; xi = 0.5, w_peak = 0.025 m.
struct CLogFixture
{
    std::unique_ptr<CPileData> model;
    CDravikAnalysis analysis;
    Tarko::Matrix::CVector friction;
    int curve = 0;         // the t-z curve above
    int straightCurve = 0; // the same with w_peak = k_e / t_f, so that w_pl = 0 and alpha = 1
    int tipCurve = 0;
};

CLogTZCurve TZCurve(double wPeak)
{
    CLogTZCurve curve;
    curve.m_YoungsModulus = 625e3;
    curve.m_YoungsModulusGradient = 0.0;
    curve.m_PoissonsRatio = 0.25;
    curve.m_ShaftBoundaryRadius = 0.25 * std::exp(1.0);
    curve.m_Xi = 0.5;
    curve.m_WPeak = wPeak;
    curve.m_XiSoft = 0.8;
    curve.m_WRes = 0.1;
    curve.m_Eta = 1.0;
    return curve;
}

std::unique_ptr<CLogFixture> MakeFixture()
{
    auto f = std::make_unique<CLogFixture>();
    CCapacityModelBuilder builder;
    builder.Undrained("Clay", 50e3f, 50e3f).Profile("A").Layer(0.0f, "Clay");
    f->model = builder.Build();
    CPileData& model = *f->model;
    model.m_LogTZCurves.push_back(TZCurve(0.025));
    f->curve = model.NumTZCurves() + 1;
    model.m_LogTZCurves.push_back(TZCurve(1e-4));
    f->straightCurve = model.NumTZCurves() + 1;
    CLogTipLoadCurve tip;
    tip.m_YoungsModulus = 1.875e6;
    tip.m_PoissonsRatio = 0.25;
    tip.m_Xi = 0.5;
    tip.m_WPeak = 0.025;
    model.m_LogTipLoadCurves.push_back(tip);
    f->tipCurve = model.NumTipLoadCurves() + 1;

    CDravikAnalysis& a = f->analysis;
    a.m_pPileData = &model;
    a.m_iLevelSign = -1;
    a.m_iStage = 0;
    a.m_iSoilProfile = 0;
    a.m_iNumElements = 1;
    a.m_iNumNodes = 2;
    a.m_vecDiameter.Resize(3);
    a.m_vecShaftLength.Resize(3);
    a.m_vecNodeLevel.Resize(2);
    a.m_vecDiameter(1) = a.m_vecDiameter(2) = 0.5;
    a.m_vecShaftLength(1) = a.m_vecShaftLength(2) = 2.0 / kPiLog;
    a.m_vecNodeLevel(1) = -2.0;
    a.m_vecNodeLevel(2) = -10.0;
    f->friction.Resize(2);
    f->friction.Fill(100.0);
    return f;
}

std::vector<Point> LogPoints(std::initializer_list<std::pair<double, double>> xy)
{
    std::vector<Point> points;
    for (const auto& [x, y] : xy)
        points.push_back(Point{static_cast<float>(x), static_cast<float>(y)});
    return points;
}

CTable TableOf(const std::vector<Point>& points)
{
    CTable table;
    table.m_Points = points;
    return table;
}

// A t-z backbone: zero at 0, elastic to half the limiting force at 5e-5 m, peak 100 N at 0.025 m,
// residual 80 N at 0.125 m, mirrored for negative forces.
const std::vector<Point> kBackbone =
    LogPoints({{-0.125, -80}, {-0.025, -100}, {-0.00005, -50}, {0, 0}, {0.00005, 50}, {0.025, 100}, {0.125, 80}});

std::vector<Point> Shifted(const std::vector<Point>& points, double dx)
{
    std::vector<Point> out = points;
    for (Point& p : out)
        p.x = static_cast<float>(p.x + dx);
    return out;
}

struct CBranch
{
    double P = 0, D = 0, S = 0, C = 0, B = 0, X = 0, R = 0, T = 0, V = 0, Q = 0;
    bool F = false;
};

void SetBranch(CLogCurvesData& record, std::size_t e, const CBranch& b)
{
    record.m_Wp[e] = b.P;
    record.m_dWpl[e] = b.D;
    record.m_dWplStar[e] = b.S;
    record.m_SumAbsdWpl[e] = b.C;
    record.m_dW[e] = b.B;
    record.m_Wf[e] = b.X;
    record.m_dWres[e] = b.R;
    record.m_Fmax[e] = b.T;
    record.m_Fy[e] = b.V;
    record.m_Ff[e] = b.Q;
    record.m_bPostPeak[e] = b.F;
}

bool HasPoint(const CTable& table, double x, double y, double yTolerance = 1e-3)
{
    for (const Point& p : table.m_Points)
        if (std::fabs(p.x - x) < 1e-7 + 1e-6 * std::fabs(x) && std::fabs(p.y - y) < yTolerance)
            return true;
    return false;
}

int CountBelow(const CTable& table, double x)
{
    int count = 0;
    for (const Point& p : table.m_Points)
        count += p.x < x ? 1 : 0;
    return count;
}

// What every rewritten table must be: finite points in strictly ascending x.
void ExpectWellFormed(const CTable& table)
{
    for (int i = 0; i < table.GetNumPoints(); ++i) {
        EXPECT_TRUE(std::isfinite(table.GetPoint(i).x) && std::isfinite(table.GetPoint(i).y)) << "point " << i;
        if (i > 0) {
            EXPECT_LT(table.GetPoint(i - 1).x, table.GetPoint(i).x) << "point " << i;
        }
    }
}

struct CTZCase
{
    const char* note;
    std::vector<Point> table;   // the node's table before the call
    std::vector<Point> initial; // the node's initial curve
    bool straight;              // the curve with w_pl = 0
    double tau;                 // limiting friction (Pa)
    double xc, tc, xs, ts;
    bool increasing, reversed;
    int reversals; // N after the history shift
    CBranch previous, current;
    // The table before and after the call, the record before and after.
    std::function<void(const CTable&, const CTable&, const CLogCurvesData&, const CLogCurvesData&)> check;
    CBranch earliest = {}; // branch 0
};

// The cases, their fixtures and the hand-worked values they expect (forces N, displacements m):
//
// | row | case | fixture | shows |
// |---|---|---|---|
// | no friction | any | tau = 0 | table and record unchanged |
// | 1, N = 0 | back, t >= 0 | backbone, first reversal | V2 = -xi t_f, P2 = -w_peak, backbone moved to x_c - t_c/k_e |
// | 1, beyond | back, t >= 0 past the peak | backbone, x_c = 0.05 | only the points below x_c, F2 set |
// | 1, join | back, t >= 0 | backbone moved 0.01 on, initial = backbone | initial curve takes over past the crossing |
// | 2a, yield | back, t < 0 | kept point at -60 beyond V2 = -50 | yield point instead of the current point |
// | 2a, current | back, t < 0 | V2 = -10 | the current point itself |
// | 1, degraded | back, N = 1, C1 = 0.2 | rem = 0 | peak t_d(C2), path ends at the peak |
// | 1, degraded less | back, N = 1, C1 = 0.05 | rem > 0 | higher peak, softening beyond it |
// | 3, consumed | forward, t <= 0, N = 1, C1 = 0.2 | rem = 0 | softening over the whole w_res all the same |
// | 3, join | forward, t <= 0 | backbone moved 0.01 back | initial curve takes over left of the crossing |
// | 1, N = 2 | back, third reversal | two earlier branches | Masing yield force, f capped, P from both |
// | 4b | forward past the peak | V2 = 50 | current point, no softening |
// | alpha = 1 | back, N = 0 | w_pl = 0 | hardening on the straight line |
// | flat, f = 1 | back, N = 1, r1 = V1 = 200 | t_y = 155 > t_pk | hardening flat at t_y, f capped at 1 |
std::vector<CTZCase> TZCases()
{
    std::vector<CTZCase> cases;
    const std::vector<Point> spiky =
        LogPoints({{-0.125, -80}, {-0.025, -100}, {-0.0001, -60}, {0, 0}, {0.00005, 50}, {0.025, 100}, {0.125, 80}});

    cases.push_back({"no limiting friction",
                     kBackbone,
                     kBackbone,
                     false,
                     0.0,
                     0.00002,
                     20,
                     0.00004,
                     40,
                     false,
                     true,
                     0,
                     {},
                     {0.01, 0.02, 0.03},
                     [](const CTable& b, const CTable& a, const CLogCurvesData& rb, const CLogCurvesData& ra) {
                         EXPECT_EQ(a, b);
                         EXPECT_EQ(ra, rb);
                     }});

    // Case 1, N = 0: x_c - t_c / k_e = 0.00002 - 20e-6 = 0; yield 50 at 50 / 1e6 = 0.00005; peak 100
    // at 0 + 0.025; residual 80 at 0.125. The hardening points from the law with alpha = (0.025 -
    // 0.00005) x 1e6 / 50 = 499 (worked apart): 69.2284 at 0.002545, 93.3405 at 0.012525, 99.0853
    // at 0.02001; softening 99.7947 at 0.025 + 0.1 / 256 and 84.6263 at 0.075.
    cases.push_back({"case 1, first reversal",
                     kBackbone,
                     kBackbone,
                     false,
                     100.0,
                     0.00002,
                     20,
                     0.00004,
                     40,
                     false,
                     true,
                     0,
                     {},
                     {},
                     [](const CTable&, const CTable& a, const CLogCurvesData&, const CLogCurvesData& r) {
                         EXPECT_NEAR(r.m_Fy[2], -50.0, 1e-9);
                         EXPECT_NEAR(r.m_Wp[2], -0.025, 1e-12);
                         EXPECT_NEAR(r.m_Fmax[2], 20.0, 1e-12);
                         EXPECT_NEAR(r.m_dWpl[2], 0.0, 1e-12);
                         EXPECT_NEAR(r.m_SumAbsdWpl[2], 0.0, 1e-12);
                         EXPECT_NEAR(r.m_dWres[2], 0.1, 1e-12);
                         EXPECT_FALSE(r.m_bPostPeak[2]);
                         ASSERT_EQ(a.GetNumPoints(), 4 + 1 + 8 + 1 + 8 + 1);
                         for (int i = 0; i < 4; ++i)
                             EXPECT_EQ(a.GetPoint(i), kBackbone[static_cast<std::size_t>(i)]);
                         EXPECT_TRUE(HasPoint(a, 0.00005, 50));
                         EXPECT_TRUE(HasPoint(a, 0.002545, 69.2284));
                         EXPECT_TRUE(HasPoint(a, 0.012525, 93.3405));
                         EXPECT_TRUE(HasPoint(a, 0.02001, 99.0853));
                         EXPECT_TRUE(HasPoint(a, 0.025, 100));
                         EXPECT_TRUE(HasPoint(a, 0.025390625, 99.7947));
                         EXPECT_TRUE(HasPoint(a, 0.075, 84.6263));
                         EXPECT_TRUE(HasPoint(a, 0.125, 80, 2e-3));
                     }});

    CBranch held;
    held.P = -0.025;
    held.D = 0.003;
    held.C = 0.004;
    held.T = 96;
    held.V = -50;
    cases.push_back({"case 1 beyond the peak",
                     kBackbone,
                     kBackbone,
                     false,
                     100.0,
                     0.05,
                     95,
                     0.06,
                     93,
                     false,
                     false,
                     0,
                     {},
                     held,
                     [](const CTable& b, const CTable& a, const CLogCurvesData& rb, const CLogCurvesData& ra) {
                         EXPECT_EQ(a.m_Points, std::vector<Point>(b.m_Points.begin(), b.m_Points.begin() + 6));
                         CLogCurvesData expected = rb;
                         expected.m_bPostPeak[2] = true;
                         EXPECT_EQ(ra, expected);
                     }});

    // The path of the first reversal, 0.01 further on, runs below the backbone and rises above it
    // between its 7th and 8th hardening points (97.85 < 99.50 at 0.027515; 99.09 > 99.00 at
    // 0.03001): the backbone's own residual point follows the crossing.
    cases.push_back({"case 1 joined to the initial curve",
                     Shifted(kBackbone, 0.01),
                     kBackbone,
                     false,
                     100.0,
                     0.01002,
                     20,
                     0.01004,
                     40,
                     false,
                     true,
                     0,
                     {},
                     {},
                     [](const CTable&, const CTable& a, const CLogCurvesData&, const CLogCurvesData&) {
                         ASSERT_EQ(a.GetNumPoints(), 4 + 1 + 7 + 1 + 1);
                         const Point crossing = a.GetPoint(12);
                         EXPECT_GT(crossing.x, 0.027515);
                         EXPECT_LT(crossing.x, 0.03001);
                         EXPECT_NEAR(crossing.y, 100.0 - (crossing.x - 0.025) / 0.1 * 20.0, 1e-3);
                         EXPECT_EQ(a.GetPoint(13), (Point{0.125f, 80.0f}));
                         EXPECT_TRUE(HasPoint(a, 0.027515, 97.8453));
                     }});

    // The mirror for a node moving forward with a negative force (case 3, first reversal), 0.01
    // further back: the initial curve takes over left of the crossing, between the mirrored 8th and
    // 7th hardening points, and only its point left of the crossing, (-0.125, -80), is added.
    cases.push_back({"case 3 joined to the initial curve",
                     Shifted(kBackbone, -0.01),
                     kBackbone,
                     false,
                     100.0,
                     -0.01002,
                     -20,
                     -0.01004,
                     -40,
                     true,
                     true,
                     0,
                     {},
                     {},
                     [](const CTable&, const CTable& a, const CLogCurvesData&, const CLogCurvesData& r) {
                         ASSERT_EQ(a.GetNumPoints(), 1 + 1 + 7 + 1 + 4);
                         EXPECT_EQ(a.GetPoint(0), (Point{-0.125f, -80.0f}));
                         const Point crossing = a.GetPoint(1);
                         EXPECT_GT(crossing.x, -0.03001);
                         EXPECT_LT(crossing.x, -0.027515);
                         EXPECT_NEAR(crossing.y, -100.0 - (crossing.x + 0.025) / 0.1 * 20.0, 1e-3);
                         EXPECT_TRUE(HasPoint(a, -0.027515, -97.8453));
                         EXPECT_NEAR(r.m_Fy[2], 50, 1e-9);
                         EXPECT_NEAR(r.m_Wp[2], 0.025, 1e-12);
                     }});

    // Case 1 at a third reversal (N = 2), after a backward branch to T0 = -60 (V0 = -50, D0 =
    // -0.002, P0 = -0.025) and a forward one to T1 = 40 (V1 = 50, D1 = 0.001, P1 = 0.025,
    // C1 = 0.03): t_k = t_d(0.03) = 100 - (1 - exp(-2.4 x 0.0051 / 0.1)) x 22 = 97.4655;
    // V = min((-60 - 40) x 0.75 + 40, -0.5 t_k) = -48.7327; f = (-60 + 48.7327) / (-60 + 50) takes
    // its cap 1; P = D0 + P0 + D1 = -0.026. The path: t_y = max(|(40 - 20) x 0.75 + 20|, 48.7327),
    // f = (40 - 48.7327) / (40 - 50) = 0.873274, peak t_d(C2 = 0.03) at 0.873274 x 0.001 + 0.025.
    CBranch first, second;
    first.T = -60;
    first.V = -50;
    first.D = -0.002;
    first.P = -0.025;
    second.T = 40;
    second.V = 50;
    second.D = 0.001;
    second.P = 0.025;
    second.C = 0.03;
    CTZCase third{"case 1, third reversal",
                  kBackbone,
                  kBackbone,
                  false,
                  100.0,
                  0.00002,
                  20,
                  0.00004,
                  40,
                  false,
                  true,
                  2,
                  second,
                  {},
                  [](const CTable&, const CTable& a, const CLogCurvesData&, const CLogCurvesData& r) {
                      EXPECT_NEAR(r.m_Fy[2], -48.7327381795, 1e-8);
                      EXPECT_NEAR(r.m_Wp[2], -0.026, 1e-12);
                      EXPECT_NEAR(r.m_SumAbsdWpl[2], 0.03, 1e-12);
                      EXPECT_TRUE(HasPoint(a, 0.0258732738, 97.4655));
                      EXPECT_TRUE(HasPoint(a, 48.7327e-6, 48.7327));
                  }};
    third.earliest = first;
    cases.push_back(third);

    // Case 2a without reversal: V = V2 = -50; |t_c| = 12 is within it and the kept point at -60 is
    // stronger, so the yield point (x_c + (V - t_c) / k_e, V) = (-0.000058, -50) stands in for the
    // current point. Zero force at x_c + |t_c| / k_e = -0.000008; D2 = -1e-5 + 6e-6 = -4e-6.
    CBranch reversedBack;
    reversedBack.P = -0.025;
    reversedBack.V = -50;
    cases.push_back({"case 2, yield point",
                     spiky,
                     kBackbone,
                     false,
                     100.0,
                     -0.00002,
                     -12,
                     -0.00001,
                     -6,
                     false,
                     false,
                     0,
                     {},
                     reversedBack,
                     [](const CTable&, const CTable& a, const CLogCurvesData&, const CLogCurvesData& r) {
                         EXPECT_TRUE(HasPoint(a, -0.000058, -50));
                         EXPECT_FALSE(HasPoint(a, -0.00002, -12));
                         EXPECT_TRUE(HasPoint(a, -0.000008, 0));
                         EXPECT_TRUE(HasPoint(a, 0.000042, 50));
                         EXPECT_TRUE(HasPoint(a, 0.024992, 100));
                         EXPECT_EQ(a.GetNumPoints(), 3 + 1 + 1 + 1 + 9 + 1 + 8 + 1);
                         EXPECT_NEAR(r.m_dWpl[2], -4e-6, 1e-12);
                         EXPECT_NEAR(r.m_dWplStar[2], -4e-6, 1e-12);
                         EXPECT_NEAR(r.m_SumAbsdWpl[2], 4e-6, 1e-12);
                         EXPECT_NEAR(r.m_Fy[2], -50, 1e-12);
                         EXPECT_NEAR(r.m_Fmax[2], -12, 1e-12);
                     }});
    CBranch weakYield = reversedBack;
    weakYield.V = -10;
    cases.push_back({"case 2, current point",
                     spiky,
                     kBackbone,
                     false,
                     100.0,
                     -0.00002,
                     -12,
                     -0.00001,
                     -6,
                     false,
                     false,
                     0,
                     {},
                     weakYield,
                     [](const CTable&, const CTable& a, const CLogCurvesData&, const CLogCurvesData&) {
                         EXPECT_TRUE(HasPoint(a, -0.00002, -12));
                         EXPECT_FALSE(HasPoint(a, -0.000058, -50));
                         EXPECT_EQ(a.GetNumPoints(), 3 + 1 + 1 + 1 + 9 + 1 + 8 + 1);
                     }});

    // Case 1 at the second reversal (N = 1) after a forward branch that ended at T1 = 30 (V1 = 50,
    // D1 = 0.001, P1 = 0.025). C2 = C1 (no plastic movement now), e(C2) = C1 - 0.0249, and
    // t_d = 100 - (1 - exp(-2.4 e / 0.1)) x 1.1 x 20, but never below the residual 80. C1 = 0.2:
    // the law gives 78.3291, held at t_d = 80; t_y = 40, f = (30 - 40) / (30 - 50) = 0.5,
    // w_pk = 0.5 x 0.001 + 0.025 = 0.0255; rem = 0.1 - 0.1751 < 0: the path ends at the peak.
    // C1 = 0.05: t_d = 90.0449 (higher, less consumed), w_pk = 0.0257511, rem = 0.0749 of
    // softening beyond it.
    CBranch forward;
    forward.T = 30;
    forward.V = 50;
    forward.D = 0.001;
    forward.P = 0.025;
    forward.C = 0.2;
    cases.push_back({"case 1, softening consumed",
                     kBackbone,
                     kBackbone,
                     false,
                     100.0,
                     0.00002,
                     20,
                     0.00004,
                     40,
                     false,
                     true,
                     1,
                     forward,
                     {},
                     [](const CTable&, const CTable& a, const CLogCurvesData&, const CLogCurvesData& r) {
                         ASSERT_EQ(a.GetNumPoints(), 4 + 1 + 8 + 1);
                         EXPECT_NEAR(a.GetPoint(-1).x, 0.0255, 1e-8);
                         EXPECT_NEAR(a.GetPoint(-1).y, 80.0, 1e-3);
                         EXPECT_TRUE(HasPoint(a, 4e-5, 40.0));
                         EXPECT_NEAR(r.m_Fy[2], -50, 1e-9);
                         EXPECT_NEAR(r.m_Wp[2], -0.025, 1e-12);
                         EXPECT_NEAR(r.m_SumAbsdWpl[2], 0.2, 1e-12);
                         EXPECT_EQ(r.m_dWres[2], 0.0);
                     }});
    CBranch forwardLess = forward;
    forwardLess.C = 0.05;
    cases.push_back({"case 1, softening partly consumed",
                     kBackbone,
                     kBackbone,
                     false,
                     100.0,
                     0.00002,
                     20,
                     0.00004,
                     40,
                     false,
                     true,
                     1,
                     forwardLess,
                     {},
                     [](const CTable&, const CTable& a, const CLogCurvesData&, const CLogCurvesData&) {
                         EXPECT_TRUE(HasPoint(a, 0.0257511228, 90.0449));
                         EXPECT_EQ(a.GetNumPoints(), 4 + 1 + 8 + 1 + 8 + 1);
                         EXPECT_NEAR(a.GetPoint(-1).x, 0.0257511228 + 0.0749, 1e-7);
                         EXPECT_NEAR(a.GetPoint(-1).y, 80.0, 1e-3);
                     }});

    // Case 3, the mirror of the consumed case 1: the backward branch ended at T1 = -30 (V1 = -50,
    // D1 = -0.001, P1 = -0.025), C1 = 0.2. Peak -80 (the residual) at w_pk = -0.5 x 0.001 - 0.025;
    // softening all the same over w_res = 0.1: its last point is (w_pk - 0.1, -80) and at
    // w_pk - 0.05 the law's -(100 - (1 - exp(-2.4 (0.05 + 0.1751) / 0.1)) x 22) = -78.0991 is
    // held at the residual, -80.
    CBranch backward;
    backward.T = -30;
    backward.V = -50;
    backward.D = -0.001;
    backward.P = -0.025;
    backward.C = 0.2;
    cases.push_back({"case 3, softening over the whole length",
                     kBackbone,
                     kBackbone,
                     false,
                     100.0,
                     -0.00002,
                     -20,
                     -0.00004,
                     -40,
                     true,
                     true,
                     1,
                     backward,
                     {},
                     [](const CTable&, const CTable& a, const CLogCurvesData&, const CLogCurvesData& r) {
                         const double wpk = -0.0255;
                         EXPECT_TRUE(HasPoint(a, wpk, -80.0));
                         EXPECT_EQ(CountBelow(a, wpk - 1e-9), 9);
                         EXPECT_NEAR(a.GetPoint(0).x, wpk - 0.1, 1e-7);
                         EXPECT_NEAR(a.GetPoint(0).y, -80.0, 2e-3);
                         EXPECT_TRUE(HasPoint(a, wpk - 0.05, -80.0));
                         EXPECT_NEAR(r.m_Fy[2], 50, 1e-9);
                         EXPECT_NEAR(r.m_Wp[2], 0.025, 1e-12);
                         EXPECT_EQ(r.m_dWres[2], 0.0);
                     }});

    // Case 4b, still beyond the peak (x_s = 0.03 was beyond): s3 = 0.01, s2 = 0.01 + 2e-6,
    // dq = 0.04 - ((100 - 99) / 1e6 + 0.03) = 0.009999. Path: t_pk = t_c = 97, t_y = 48.5,
    // w_pk = 0.04 - 97e-6 - 0.025 = 0.014903; zero at 0.039903, yield at 0.0398545; no softening.
    CBranch pastPeak;
    pastPeak.P = 0.025;
    pastPeak.V = 50;
    pastPeak.D = 0.001;
    pastPeak.S = 0.002;
    pastPeak.B = 0.005;
    pastPeak.C = 0.003;
    pastPeak.F = true;
    cases.push_back({"case 4, beyond the peak",
                     kBackbone,
                     kBackbone,
                     false,
                     100.0,
                     0.04,
                     97,
                     0.03,
                     99,
                     true,
                     false,
                     0,
                     {},
                     pastPeak,
                     [](const CTable&, const CTable& a, const CLogCurvesData&, const CLogCurvesData& r) {
                         ASSERT_EQ(a.GetNumPoints(), 1 + 9 + 1 + 1 + 1 + 1);
                         EXPECT_NEAR(a.GetPoint(0).x, 0.014903, 1e-8);
                         EXPECT_NEAR(a.GetPoint(0).y, -97, 1e-4);
                         EXPECT_TRUE(HasPoint(a, 0.0398545, -48.5));
                         EXPECT_TRUE(HasPoint(a, 0.039903, 0));
                         EXPECT_TRUE(HasPoint(a, 0.04, 97));
                         EXPECT_EQ(a.GetPoint(-1), (Point{0.125f, 80.0f}));
                         EXPECT_NEAR(r.m_Ff[2], 97, 1e-12);
                         EXPECT_NEAR(r.m_Wf[2], 0.04, 1e-12);
                         EXPECT_NEAR(r.m_Fmax[2], 100, 1e-9);
                         EXPECT_NEAR(r.m_dWpl[2], 0.001 + 0.009999, 1e-9);
                         EXPECT_NEAR(r.m_dWplStar[2], 0.002 + 0.010002, 1e-9);
                         EXPECT_NEAR(r.m_dW[2], 0.005 + 0.01, 1e-12);
                         EXPECT_NEAR(r.m_SumAbsdWpl[2], 0.003 + 0.009999, 1e-9);
                         EXPECT_NEAR(r.m_dWres[2], 0.1, 1e-12);
                         EXPECT_NEAR(r.m_Fy[2], 50, 1e-12);
                         EXPECT_TRUE(r.m_bPostPeak[2]);
                     }});

    // alpha = 1: w_peak = 1e-4 = t_f / k_e, so the yield point (0.00005, 50) and the peak
    // (0.0001, 100) lie on the elastic line and the hardening points follow it: 50 + 5 i at
    // 0.00005 + 5e-6 i.
    cases.push_back({"alpha of 1",
                     kBackbone,
                     kBackbone,
                     true,
                     100.0,
                     0.00002,
                     20,
                     0.00004,
                     40,
                     false,
                     true,
                     0,
                     {},
                     {},
                     [](const CTable&, const CTable& a, const CLogCurvesData&, const CLogCurvesData&) {
                         for (int i = 1; i <= 8; ++i) {
                             SCOPED_TRACE(i);
                             EXPECT_TRUE(HasPoint(a, 0.00005 + 5e-6 * i, 50.0 + 5.0 * i));
                         }
                         EXPECT_TRUE(HasPoint(a, 0.0001, 100));
                     }});

    // r1 = V1 = 200: t_y = |(200 - 20) x 0.75 + 20| = 155 above t_pk = t_d(0) = 100, so the
    // hardening points stay at 155; f = 45 / 0 takes its cap 1: w_pk = 0.001 + 0 + 0.025.
    CBranch strong = forward;
    strong.T = 200;
    strong.V = 200;
    strong.C = 0;
    cases.push_back({"yield above the peak, divisor zero",
                     kBackbone,
                     kBackbone,
                     false,
                     100.0,
                     0.00002,
                     20,
                     0.00004,
                     40,
                     false,
                     true,
                     1,
                     strong,
                     {},
                     [](const CTable&, const CTable& a, const CLogCurvesData&, const CLogCurvesData&) {
                         const double x1 = 0.000155;
                         const double wpk = 0.026;
                         for (int i = 1; i <= 8; ++i) {
                             SCOPED_TRACE(i);
                             EXPECT_TRUE(HasPoint(a, x1 + i * (wpk - x1) / 10.0, 155.0));
                         }
                         EXPECT_TRUE(HasPoint(a, wpk, 100));
                     }});
    return cases;
}

TEST(DravikAnalysisLogOffsetTest, TZTableFollowsTheNodeHistory)
{
    for (const CTZCase& c : TZCases()) {
        SCOPED_TRACE(c.note);
        auto f = MakeFixture();
        f->friction.Fill(c.tau);
        CPile_Soil_Results_Len_Sec_Inc& stored =
            f->model->m_StageResults[0].m_SoilProfileResults[0].m_SettlementResults;
        stored.m_vecInitialTZTables.assign(2, TableOf(c.initial));
        CLogCurvesData record;
        record.m_bInUse = true;
        record.m_bLoading = c.increasing;
        record.m_iHalfCycleIndex = c.reversals;
        SetBranch(record, 0, c.earliest);
        SetBranch(record, 1, c.previous);
        SetBranch(record, 2, c.current);
        const CLogCurvesData before = record;
        const CTable original = TableOf(c.table);
        CTable table = original;
        f->analysis.GetOffsetTable_Log_TZ(table, f->friction, c.xc, c.tc, c.increasing, 0,
                                          c.straight ? f->straightCurve : f->curve, record, c.reversed, c.xs, c.ts);
        ExpectWellFormed(table);
        // Branches 0 and 1 are only read.
        for (std::size_t e = 0; e < 2; ++e) {
            EXPECT_EQ(record.m_Wp[e], before.m_Wp[e]);
            EXPECT_EQ(record.m_SumAbsdWpl[e], before.m_SumAbsdWpl[e]);
            EXPECT_EQ(record.m_Fy[e], before.m_Fy[e]);
        }
        c.check(original, table, before, record);
    }
}

struct CTipCase
{
    const char* note;
    std::vector<Point> table;
    std::vector<Point> initial;
    double xc, tc, xs, ts;
    bool increasing, reversed;
    int reversals;
    CBranch current;
    // The table before and after the call, the record after it.
    std::function<void(const CTable&, const CTable&, const CLogCurvesData&)> check;
};

// Tip table: zero at 0, 500 N at 0.001 m, peak 1000 N at 0.025 m and on. With K = 1e6 N/m and
// h = 1000 N, w_pl = 0.024 m.
const std::vector<Point> kTip = LogPoints({{0, 0}, {0.001, 500}, {0.025, 1000}, {0.1, 1000}});
const std::vector<Point> kNoTipForce = LogPoints({{0, 0}, {0.2, 0}});

std::vector<CTipCase> TipCases()
{
    std::vector<CTipCase> cases;
    CBranch held;
    held.V = 500;
    held.P = 0.025;
    held.D = 0.003;
    cases.push_back({"no force", kNoTipForce, kTip, 0.0004, 0, 0.0002, 0, true, true, 0, held,
                     [](const CTable& b, const CTable& a, const CLogCurvesData& r) {
                         EXPECT_EQ(a, b);
                         EXPECT_EQ(r.m_dWpl[2], 0.003);
                         EXPECT_EQ(r.m_Fmax[2], 0.0);
                     }});
    // Forward after a reversal (N = 0): yield xi h = 500 at w_peak; t_c = 300 is below it, so the
    // table stays while D2 = (0.0004 - 0.0002) - (300 - 200) / 1e6 = 1e-4.
    cases.push_back({"forward below the yield level",
                     kTip,
                     kTip,
                     0.0004,
                     300,
                     0.0002,
                     200,
                     true,
                     true,
                     0,
                     {},
                     [](const CTable& b, const CTable& a, const CLogCurvesData& r) {
                         EXPECT_EQ(a, b);
                         EXPECT_NEAR(r.m_dWpl[2], 1e-4, 1e-12);
                         EXPECT_NEAR(r.m_Fy[2], 500, 1e-12);
                         EXPECT_NEAR(r.m_Wp[2], 0.025, 1e-12);
                         EXPECT_NEAR(r.m_Fmax[2], 300, 1e-12);
                         EXPECT_FALSE(r.m_bPostPeak[2]);
                     }});
    // Back from 0.0006 to 0.0004 at 200 N: zero at 0.0004 - 200 / 1e6 = 0.0002, yield 500 at
    // 0.0007, hardening to (0.025, 1000); the first hardening point by the law with alpha =
    // 0.0243 x 1e6 / 500 = 48.6 (worked apart): 702.675 at 0.00313. An initial curve without force
    // is never crossed from below, so the table is the generated points alone.
    cases.push_back({"back, generated points only",
                     kTip,
                     kNoTipForce,
                     0.0004,
                     200,
                     0.0006,
                     300,
                     false,
                     true,
                     0,
                     {},
                     [](const CTable&, const CTable& a, const CLogCurvesData& r) {
                         ASSERT_EQ(a.GetNumPoints(), 1 + 1 + 8 + 1);
                         EXPECT_EQ(a.GetPoint(0), (Point{0.0002f, 0.0f}));
                         EXPECT_TRUE(HasPoint(a, 0.0007, 500));
                         EXPECT_TRUE(HasPoint(a, 0.00313, 702.675, 1e-2));
                         EXPECT_EQ(a.GetPoint(-1), (Point{0.025f, 1000.0f}));
                         EXPECT_NEAR(r.m_Fmax[2], 200, 1e-12);
                         EXPECT_EQ(r.m_dWpl[2], 0.0);
                     }});
    // The same path against the initial curve: from (0.0002, 0) to (0.0007, 500) it goes from 100
    // below the curve to 150 above it, crossing at 0.4 of the segment, (0.0004, 200); the initial
    // curve goes on from there.
    cases.push_back({"back, joined to the initial curve",
                     kTip,
                     kTip,
                     0.0004,
                     200,
                     0.0006,
                     300,
                     false,
                     true,
                     0,
                     {},
                     [](const CTable&, const CTable& a, const CLogCurvesData&) {
                         ASSERT_EQ(a.GetNumPoints(), 5);
                         EXPECT_EQ(a.GetPoint(0), (Point{0.0002f, 0.0f}));
                         EXPECT_NEAR(a.GetPoint(1).x, 0.0004, 1e-9);
                         EXPECT_NEAR(a.GetPoint(1).y, 200, 1e-3);
                         for (int i = 2; i < 5; ++i)
                             EXPECT_EQ(a.GetPoint(i), kTip[static_cast<std::size_t>(i) - 1]);
                     }});
    // Forward beyond the peak (x_c = 0.03 > x_r = 0.025) and past P2: elastic unloading alone,
    // (0.029, 0) and (0.03, 1000); D2 += 0.002.
    cases.push_back({"forward beyond the peak", kTip, kTip, 0.03, 1000, 0.028, 1000, true, false, 0, held,
                     [](const CTable&, const CTable& a, const CLogCurvesData& r) {
                         ASSERT_EQ(a.GetNumPoints(), 2);
                         EXPECT_NEAR(a.GetPoint(0).x, 0.029, 1e-9);
                         EXPECT_EQ(a.GetPoint(0).y, 0.0f);
                         EXPECT_EQ(a.GetPoint(1), (Point{0.03f, 1000.0f}));
                         EXPECT_NEAR(r.m_dWpl[2], 0.005, 1e-12);
                         EXPECT_TRUE(r.m_bPostPeak[2]);
                         EXPECT_EQ(r.m_Fy[2], 500.0);
                     }});
    return cases;
}

TEST(DravikAnalysisLogOffsetTest, TipTableFollowsTheToeHistory)
{
    for (const CTipCase& c : TipCases()) {
        SCOPED_TRACE(c.note);
        auto f = MakeFixture();
        f->model->m_StageResults[0].m_SoilProfileResults[0].m_SettlementResults.m_InitialTipLoadTable =
            TableOf(c.initial);
        CLogCurvesData record;
        record.m_bInUse = true;
        record.m_iHalfCycleIndex = c.reversals;
        SetBranch(record, 2, c.current);
        const CTable original = TableOf(c.table);
        CTable table = original;
        f->analysis.GetOffsetTable_Log_Tip(table, 0, c.xc, c.tc, c.increasing, 2, f->tipCurve, record, c.reversed, c.xs,
                                           c.ts);
        ExpectWellFormed(table);
        c.check(original, table, record);
    }
}

// How often a table's force turns from rising to falling or back along its points.
int Turns(const CTable& table)
{
    int turns = 0, last = 0;
    for (std::size_t i = 0; i + 1 < table.m_Points.size(); ++i) {
        const float rise = table.m_Points[i + 1].y - table.m_Points[i].y;
        const int sign = rise > 0.0f ? 1 : rise < 0.0f ? -1 : 0;
        turns += sign != 0 && last != 0 && sign != last ? 1 : 0;
        last = sign != 0 ? sign : last;
    }
    return turns;
}

// A path rewritten after several reversals stays one path: its branch's peak lies beyond its yield
// point, and no force along it falls past the residual.
TEST(DravikAnalysisLogOffsetTest, ARewrittenPathNeitherFoldsNorFallsPastItsResidual)
{
    {
        // Case 4 (moved forward to x_c = 4e-5 at 20 N from 2e-5 at 0: no plastic movement), N = 1,
        // the branch before ending at T1 = -30 (V1 = -50, D1 = 0) with its peak placed by the
        // history at P1 = +0.02, ahead of the node. t_pk = t_d(0) = 100, t_y = max(|(-30 - 20)
        // x 0.75 + 20|, 50) = 50, f = (50 - 30) / (-30 + 50) = 1: w_pk = 0.02. Behind the node:
        // zero force at x0 = 2e-5, the yield point at x1 = x0 - 50 / k_e = -3e-5; a peak at 0.02
        // would put the hardening points among the kept ones. The peak goes where the elastic line
        // from the yield point meets -100: w_pk = -3e-5 - 50 / k_e = -8e-5, the hardening on that
        // straight line, -(50 + 5 i) at x1 - 5e-6 i.
        SCOPED_TRACE("peak placed ahead of the node");
        auto f = MakeFixture();
        f->model->m_StageResults[0].m_SoilProfileResults[0].m_SettlementResults.m_vecInitialTZTables.assign(
            2, TableOf(kBackbone));
        CLogCurvesData record;
        record.m_bInUse = true;
        record.m_bLoading = true;
        record.m_iHalfCycleIndex = 1;
        CBranch ahead;
        ahead.T = -30;
        ahead.V = -50;
        ahead.P = 0.02;
        CBranch current;
        current.V = 10;
        SetBranch(record, 1, ahead);
        SetBranch(record, 2, current);
        CTable table = TableOf(kBackbone);
        EXPECT_NO_THROW(f->analysis.GetOffsetTable_Log_TZ(table, f->friction, 0.00004, 20, true, 0, f->curve, record,
                                                          false, 0.00002, 0));
        ExpectWellFormed(table);
        EXPECT_TRUE(HasPoint(table, 0.00004, 20));
        EXPECT_TRUE(HasPoint(table, 0.00002, 0));
        EXPECT_TRUE(HasPoint(table, -0.00003, -50));
        for (int i = 1; i <= 9; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(HasPoint(table, -0.00003 - 5e-6 * i, -(50.0 + 5.0 * i)));
        }
        EXPECT_TRUE(HasPoint(table, -0.00008, -100));
        EXPECT_NEAR(table.GetPoint(0).x, -0.00008 - 0.1, 1e-7);
        EXPECT_NEAR(table.GetPoint(0).y, -80, 2e-3);
        // Softening up to the trough, rising to the peak, softening beyond it.
        EXPECT_EQ(Turns(table), 2);
    }
    {
        // Case 3 at the first reversal of a consumed branch (as "case 3, softening over the whole
        // length") on a curve of no residual force: the law gives the trough 100 - (1 - exp(-2.4
        // x 0.1751 / 0.1)) x 110 = -8.35 N, past the residual and of the wrong sign, and softening
        // forces of +8 N left of it, which then fall back to the residual: the path rose through
        // zero force twice and its zero-force point was no single one. Held at the residual, the
        // trough and all the softening left of it carry nothing: t_y = |(-30 + 20) x 0.75 - 20| =
        // 27.5, f = (27.5 - 30) / 20 = -0.125, w_pk = 0.125 x 0.001 - 0.025 = -0.024875.
        SCOPED_TRACE("consumed softening to no residual");
        auto f = MakeFixture();
        f->model->m_LogTZCurves.at(0).m_XiSoft = 0.0;
        f->model->m_StageResults[0].m_SoilProfileResults[0].m_SettlementResults.m_vecInitialTZTables.assign(
            2, TableOf(kBackbone));
        CLogCurvesData record;
        record.m_bInUse = true;
        record.m_bLoading = true;
        record.m_iHalfCycleIndex = 1;
        CBranch backward;
        backward.T = -30;
        backward.V = -50;
        backward.D = -0.001;
        backward.P = -0.025;
        backward.C = 0.2;
        SetBranch(record, 1, backward);
        CTable table = TableOf(kBackbone);
        EXPECT_NO_THROW(f->analysis.GetOffsetTable_Log_TZ(table, f->friction, -0.00002, -20, true, 0, f->curve, record,
                                                          true, -0.00004, -40));
        ExpectWellFormed(table);
        EXPECT_TRUE(HasPoint(table, -0.0000275, -27.5));
        EXPECT_TRUE(HasPoint(table, -0.024875, 0.0));
        EXPECT_NEAR(table.GetPoint(0).x, -0.024875 - 0.1, 1e-7);
        for (const Point& p : table.m_Points) {
            SCOPED_TRACE(testing::Message() << "at " << p.x);
            EXPECT_LE(p.y, p.x < 0.0f ? 0.0f : 100.0f);
            EXPECT_GE(p.y, p.x < 0.0f ? -27.5f : 0.0f);
        }
        EXPECT_EQ(Varnek::Settlement::RisingZeroForceDisplacement(table), std::optional<double>(0.0));
    }
}

// A branch's peak that the history places past its yield point but nearer than the elastic line from
// the yield force reaches the peak force is moved out to where that line meets it, in each direction
// a rewritten path heads and from either side of zero force; so is the toe's reloading path's.
// Each node stands on the fixture's curve (k_e = 1e6 N/m, t_f = 100 N, xi = 0.5) with no plastic
// movement in the increment (x_s = x_c, t_s = t_c), after one reversal (N = 1, not at it), the last
// branch ending at T1 = -+60 with V1 = -+50 and D1 = 0: t_pk = t_d(0) = 100, t_y = max(|(T1 - t_c)
// x 0.75 + t_c|, 50) = 50, the share f capped at 1 (times D1 = 0), so w_pk = D2 + P1 = P1. The yield
// point x1 = x_c - t_c / k_e + s t_y / k_e (s = +1 moving back, -1 moving forward); the elastic line
// reaches 100 N 50 / k_e = 5e-5 m beyond it, and the hardening between lies on that line, s (50 + 5 i)
// at x1 + s 5e-6 i.
TEST(DravikAnalysisLogOffsetTest, APeakNearerThanTheElasticLineReachesIsMovedOutInEachDirection)
{
    struct CRow
    {
        const char* note;
        bool increasing;
        double xc, tc;
        double T1, V1, P1, V2;
        double x1; // m: the yield point, worked by hand
        int hardening;
    };
    const CRow rows[] = {
        // 0.001 - 2e-5 + 5e-5 = 0.00103; P1 = 0.00105 is 2e-5 past it: moved to 0.00108.
        {"moved back, positive force", false, 0.001, 20, -60, -50, 0.00105, 0, 0.00103, 8},
        // zero force at -0.001 + 2e-5 = -0.00098, yield at -0.00093; P1 = -0.0009: moved to -0.00088.
        {"moved back, negative force", false, -0.001, -20, 60, 50, -0.0009, -50, -0.00093, 9},
        // -0.001 + 2e-5 - 5e-5 = -0.00103; P1 = -0.00105: moved to -0.00108.
        {"moved forward, negative force", true, -0.001, -20, 60, 50, -0.00105, 0, -0.00103, 9},
        // zero force at 0.00098, yield at 0.00093; P1 = 0.0009: moved to 0.00088.
        {"moved forward, positive force", true, 0.001, 20, -60, -50, 0.0009, 50, 0.00093, 9},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.note);
        auto f = MakeFixture();
        CLogCurvesData record;
        record.m_bInUse = true;
        record.m_bLoading = row.increasing;
        record.m_iHalfCycleIndex = 1;
        CBranch last;
        last.T = row.T1;
        last.V = row.V1;
        last.P = row.P1;
        CBranch current;
        current.V = row.V2;
        SetBranch(record, 1, last);
        SetBranch(record, 2, current);
        CTable table = TableOf(kBackbone);
        f->analysis.GetOffsetTable_Log_TZ(table, f->friction, row.xc, row.tc, row.increasing, 0, f->curve, record,
                                          false, row.xc, row.tc);
        ExpectWellFormed(table);
        const double s = row.increasing ? -1.0 : 1.0;
        EXPECT_TRUE(HasPoint(table, row.x1, s * 50.0));
        for (int i = 1; i <= row.hardening; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(HasPoint(table, row.x1 + s * 5e-6 * i, s * (50.0 + 5.0 * i)));
        }
        EXPECT_TRUE(HasPoint(table, row.x1 + s * 5e-5, s * 100.0));
        EXPECT_FALSE(HasPoint(table, row.P1, s * 100.0));
        // Softening to the kept trough, rising through the yield point to the peak, softening
        // beyond it: the path never folds back.
        EXPECT_EQ(Turns(table), 2);
    }

    // The toe reloading from above a tip table that starts at zero force at 0.02492 m (the node at
    // 0, carrying nothing): x0 = 0.02492, yield at 0.02492 + 0.5 x 100 / 1e6 = 0.02497 (K = 1e6 N/m,
    // h = 100 N), the curve's peak w_peak = 0.025 m only 3e-5 past it: moved to 0.02502, the
    // hardening on the elastic line.
    SCOPED_TRACE("the toe reloading");
    auto f = MakeFixture();
    CLogCurvesData record;
    record.m_bInUse = true;
    record.m_iHalfCycleIndex = 0;
    CTable tip = TableOf(LogPoints({{0.02492, 0}, {0.03, 100}}));
    f->analysis.GetOffsetTable_Log_Tip(tip, 0, 0.0, 0.0, false, 2, f->tipCurve, record, false, 0.0, 0.0);
    ExpectWellFormed(tip);
    ASSERT_EQ(tip.GetNumPoints(), 1 + 1 + 8 + 1);
    EXPECT_TRUE(HasPoint(tip, 0.02492, 0.0));
    EXPECT_TRUE(HasPoint(tip, 0.02497, 50.0));
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(HasPoint(tip, 0.02497 + 5e-6 * i, 50.0 + 5.0 * i));
    }
    EXPECT_TRUE(HasPoint(tip, 0.02502, 100.0));
}

// A table whose force is zero on two segments cannot say where the node's zero-force point is.
TEST(DravikAnalysisLogOffsetTest, ZeroForceOnSeveralSegmentsThrowsTheRangeException)
{
    auto f = MakeFixture();
    // Moving back past the trough at -0.1 (beyond) at the first reversal: case 2b looks up the
    // zero-force displacement.
    CTable table = TableOf(LogPoints({{-0.3, -80}, {-0.2, 20}, {-0.1, -100}, {0, 0}, {0.025, 100}}));
    const CTable original = table;
    CLogCurvesData record;
    record.m_iHalfCycleIndex = 0;
    const CLogCurvesData before = record;
    EXPECT_THROW(
        f->analysis.GetOffsetTable_Log_TZ(table, f->friction, -0.15, -50, false, 0, f->curve, record, true, -0.14, -45),
        Tarko::Util::CRange<float>);
    EXPECT_EQ(table, original);
    EXPECT_EQ(record, before);
}

// The increment loop meets such a table in section 1 at increment 2: the section's increments from
// there carry the load-transfer curve failure, the stage gets one message, and section 2 (0.8 m)
// is analysed as usual.
TEST(DravikAnalysisLogOffsetTest, TableLookupFailureEndsTheSectionAndTheRunGoesOn)
{
    CCapacityModelBuilder builder;
    builder.Undrained("Clay", 50e3f, 50e3f).Profile("A").Layer(0.0f, "Clay").AddSection(0.8f).LoadRow(0.0, 1000.0, 0.0);
    auto model = builder.Build();
    AnalysisOptions& options = model->m_AnalysisOptions;
    options.SetNum_Pile_Elements(4);
    options.SetRigidBoundaryLevel(40.0f);
    options.SetSettlementCalcMethod(AnalysisOptions::T_Z);
    options.SetNum_Load_Inc(4);
    options.SetOutputFreq(1);
    // The clay's own springs: elastic-plastic t-z and tip-load curves of 20 MPa (global index 2).
    model->m_ElasPlasTZCurves.assign(1, CElasPlasTZCurve());
    model->m_ElasPlasTZCurves[0].m_YoungsModulus = 20e6;
    model->m_ElasPlasTipLoadCurves.assign(1, CElasPlasTipLoadCurve());
    model->m_ElasPlasTipLoadCurves[0].m_YoungsModulus = 20e6;
    model->m_UndrainedMaterials.back().SetTZCurve(2);
    model->m_UndrainedMaterials.back().SetTipLoadCurve(2);
    model->m_LogTZCurves.push_back(TZCurve(0.025));
    const int curve = model->NumTZCurves() + 1;

    CDravikAnalysis analysis;
    analysis.m_iStage = 0;
    analysis.m_iSoilProfile = 0;
    analysis.m_bSilent = 1;
    analysis.SetProgressBarSize(false);
    analysis.m_Seam.TZStatus = [curve](const CDravikAnalysis& running, int increment) {
        if (increment == 2 && std::fabs(running.m_dShaftDiameter - 0.6) < 1e-6) {
            CDravikAnalysis node = running;
            CTable table = TableOf(LogPoints({{-0.3, -80}, {-0.2, 20}, {-0.1, -100}, {0, 0}, {0.025, 100}}));
            CLogCurvesData record;
            record.m_iHalfCycleIndex = 0;
            Tarko::Matrix::CVector friction(running.m_iNumNodes);
            friction.Fill(100.0);
            node.GetOffsetTable_Log_TZ(table, friction, -0.15, -50, false, 0, curve, record, true, -0.14, -45);
        }
        return 0;
    };
    ASSERT_TRUE(analysis.DoAnalysis(*model, nullptr));

    const CPile_Soil_Results_Len_Sec_Inc& set = model->m_StageResults[0].m_SoilProfileResults[0].m_SettlementResults;
    ASSERT_EQ(set.m_iNumIncrements, 4);
    const std::vector<std::vector<int>> expected = {{0, 3, 3, 3}, {0, 0, 0, 0}};
    for (int section = 0; section < 2; ++section) {
        SCOPED_TRACE(section);
        std::vector<int> options;
        for (int k = 0; k < 4; ++k)
            options.push_back(set.GetPileSoilResults(0, section, k).GetFailureOption());
        EXPECT_EQ(options, expected[static_cast<std::size_t>(section)]);
    }
    const CDravikVector<std::string>& messages = model->m_Stages[0].m_Messages;
    const std::string text = "- Load-transfer curve failure for pile length 10 m, cross-section 1 at increment 2.\r\n";
    EXPECT_EQ(std::count(messages.begin(), messages.end(), text), 1);
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& m) { return m.find("Load-transfer") != std::string::npos; }),
              1);
}

} // namespace
