// Tests of the offset tables of unloading and cyclic stages: the general and Chin & Poulos routines, the merge with the initial curve, the logarithmic state kept per entry, and the offset step inside the increment loop.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/design/ClampedTableRead.h"
#include "engine/model/PileData.h"

#include "tests/common/FullModel.h"
#include "tests/engine/settlement/LoadTransferTestModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace PileTest;
using Tarko::Data::CTable;
using OffsetPoint = Tarko::Data::CTablePoint<float>;

std::vector<OffsetPoint> PointsOffset(std::initializer_list<std::pair<double, double>> xy)
{
    std::vector<OffsetPoint> points;
    for (const auto& [x, y] : xy)
        points.push_back(OffsetPoint{static_cast<float>(x), static_cast<float>(y)});
    return points;
}

CTable TableOfOffset(const std::vector<OffsetPoint>& points)
{
    CTable table;
    table.m_Points = points;
    return table;
}

void ExpectPoints(const CTable& table, const std::vector<OffsetPoint>& expected)
{
    ASSERT_EQ(table.GetNumPoints(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(table.m_Points[i].x, expected[i].x, 1e-7) << "point " << i;
        EXPECT_NEAR(table.m_Points[i].y, expected[i].y, 1e-3) << "point " << i;
    }
}

// What every rewritten table must be: finite points in strictly ascending x.
void ExpectWellFormedOffset(const CTable& table)
{
    for (int i = 0; i < table.GetNumPoints(); ++i) {
        EXPECT_TRUE(std::isfinite(table.GetPoint(i).x) && std::isfinite(table.GetPoint(i).y)) << "point " << i;
        if (i > 0) {
            EXPECT_LT(table.GetPoint(i - 1).x, table.GetPoint(i).x) << "point " << i;
        }
    }
}

bool HasX(const CTable& table, double x)
{
    return std::any_of(table.m_Points.begin(), table.m_Points.end(),
                       [x](const OffsetPoint& p) { return p.x == static_cast<float>(x); });
}

double ZeroForceX(const CTable& table)
{
    for (const OffsetPoint& p : table.m_Points)
        if (std::fabs(p.y) < 1e-10)
            return p.x;
    ADD_FAILURE() << "no zero-force point";
    return 0.0;
}

CPile_Soil_Results_Len_Sec_Inc& StoredOffset(CPileData& model, int stage = 0)
{
    return model.m_StageResults.at(static_cast<std::size_t>(stage)).m_SoilProfileResults.at(0).m_SettlementResults;
}

// ---- The general routine ----

// Elastic-plastic backbone: 100 N from 0.01 m.
const std::vector<OffsetPoint> kElastic = PointsOffset({{-0.01, -100}, {0, 0}, {0.01, 100}});
// User curve with a peak of 100 N at 0.02 m softening to 80 N at 0.05 m, mirrored.
const std::vector<OffsetPoint> kSoftening =
    PointsOffset({{-0.05, -80}, {-0.02, -100}, {-0.01, -50}, {0, 0}, {0.01, 50}, {0.02, 100}, {0.05, 80}});
// The same softening to 70 N.
const std::vector<OffsetPoint> kSofter =
    PointsOffset({{-0.05, -70}, {-0.02, -100}, {-0.01, -50}, {0, 0}, {0.01, 50}, {0.02, 100}, {0.05, 70}});
// A peak held from 0.02 to 0.03 m, mirrored.
const std::vector<OffsetPoint> kFlatPeak = PointsOffset({{-0.05, -80},
                                                         {-0.03, -100},
                                                         {-0.02, -100},
                                                         {-0.01, -50},
                                                         {0, 0},
                                                         {0.01, 50},
                                                         {0.02, 100},
                                                         {0.03, 100},
                                                         {0.05, 80}});
// A user curve with a peak of 100 N at 0.02 m softening to nothing at 0.05 m, mirrored: its force
// is zero at both ends as well as at its zero-force point.
const std::vector<OffsetPoint> kToNothing =
    PointsOffset({{-0.05, 0}, {-0.02, -100}, {-0.01, -50}, {0, 0}, {0.01, 50}, {0.02, 100}, {0.05, 0}});
const std::vector<OffsetPoint> kTipOffset = PointsOffset({{0, 0}, {0.01, 100}, {0.05, 100}});

struct CGeneralCase
{
    const char* note;
    std::vector<OffsetPoint> table, initial;
    double x, t;
    bool tip;
    std::vector<OffsetPoint> expected; // empty: the table is unchanged
};

// Hand-worked: the plastic movement is d = |x - x0| - |t| dx_B / dy_B with the initial curve's
// first segment on the side being re-anchored; the zero-force point goes to x0 + d.
std::vector<CGeneralCase> GeneralCases()
{
    return {
        // d = 0.03 - 100 x 0.01 / 100 = 0.02.
        {"loaded to the plateau", kElastic, kElastic, 0.03, 100, false,
         PointsOffset({{0.01, -100}, {0.02, 0}, {0.03, 100}})},
        {"still on the first segment", kElastic, kElastic, 0.005, 50, false, {}},
        {"pulled to the plateau", kElastic, kElastic, -0.03, -100, false,
         PointsOffset({{-0.03, -100}, {-0.02, 0}, {-0.01, 100}})},
        // Past the peak at x = 0.035 (t = 90): the negative branch loses everything beyond -90:
        // it crosses -90 at -0.035 and again at -0.018, so its far part moves on by 0.017;
        // d = 0.035 - 90 x 0.01 / 50 = 0.017.
        {"past the peak of a user curve", kSoftening, kSoftening, 0.035, 90, false,
         PointsOffset({{-0.016, -80}, {-0.001, -90}, {0.007, -50}, {0.017, 0}, {0.035, 90}, {0.05, 80}})},
        // Two points of the negative branch lie beyond -90 (its peak stretch from -0.03 to -0.02):
        // both go; crossings -0.04 and -0.018, d = 0.04 - 90 x 0.01 / 50 = 0.022.
        {"past a flat peak", kFlatPeak, kFlatPeak, 0.04, 90, false,
         PointsOffset({{-0.006, -80}, {0.004, -90}, {0.012, -50}, {0.022, 0}, {0.04, 90}, {0.05, 80}})},
        // Before its peak, but the table's strength is 80 N of the initial 100 N: the negative
        // branch is capped at -80 (crossings -0.04 and -0.016); d = 0.015 - 65 x 0.0002 = 0.002.
        {"weakened table", PointsOffset({{-0.01, -50}, {0, 0}, {0.01, 50}, {0.02, 80}, {0.04, 80}}), kSofter, 0.015, 65,
         false,
         PointsOffset({{-0.024, -70}, {-0.014, -80}, {-0.008, -50}, {0.002, 0}, {0.015, 65}, {0.02, 80}, {0.04, 80}})},
        // Past its peak at x = 0.035 (t = 50) a curve that softens to nothing re-anchors at its own
        // zero-force point, not at the far end where it has softened to nothing: the negative branch
        // crosses -50 at -0.01 and again at -0.035, so its far part moves on by 0.025;
        // d = 0.035 - 50 x 0.01 / 50 = 0.025.
        {"past the peak of a curve that softens to nothing", kToNothing, kToNothing, 0.035, 50, false,
         PointsOffset({{0.0, 0}, {0.015, -50}, {0.025, 0}, {0.035, 50}, {0.05, 0}})},
        {"tip table starting at x", kTipOffset, kTipOffset, 0.0, 0, true, {}},
        {"tip table starting beyond x", kTipOffset, kTipOffset, -0.001, 0, true, {}},
        // The tip entry re-anchors on the initial tip-load table: d = 0.03 - 0.01 = 0.02.
        {"tip table loaded to its plateau", kTipOffset, kTipOffset, 0.03, 100, true,
         PointsOffset({{0.02, 0}, {0.03, 100}, {0.05, 100}})},
        {"no zero-force point",
         PointsOffset({{-0.01, -100}, {0.01, 100}, {0.03, 100}}),
         kElastic,
         0.02,
         100,
         false,
         {}},
        {"initial curve without stiffness",
         kElastic,
         PointsOffset({{-0.01, 0}, {0, 0}, {0.01, 0}}),
         0.03,
         100,
         false,
         {}},
    };
}

TEST(DravikAnalysisOffsetTest, GeneralRoutineReanchorsBehindTheCurrentPoint)
{
    auto model = LoadTransferModel();
    CDravikAnalysis analysis = SetUpSection(*model);
    for (const CGeneralCase& c : GeneralCases()) {
        SCOPED_TRACE(c.note);
        CPile_Soil_Results_Len_Sec_Inc& stored = StoredOffset(*model);
        stored.m_vecInitialTZTables.assign(5, TableOfOffset(c.initial));
        // The entry's own initial curve counts, not another's.
        stored.m_vecInitialTZTables[0] = TableOfOffset(kElastic);
        stored.m_InitialTipLoadTable = c.tip ? TableOfOffset(c.initial) : TableOfOffset(kElastic);
        CTable table = TableOfOffset(c.table);
        analysis.GetOffsetTable(table, c.x, c.t, c.tip, c.tip ? 6 : 3);
        ExpectPoints(table, c.expected.empty() ? c.table : c.expected);
    }
}

// ---- Chin & Poulos ----

// Node 3 of the set-up section: shaft area pi 0.6 x 2.5 m2, r0 0.3 m, r_m 10 m, E 20 MPa, nu 0.3,
// R_f 0.9 and the other constants 1.
struct CChinPoulosNode
{
    double A = ShaftArea(3);
    double r0 = 0.3;
    double rho = 10.0 / 0.3;
    double Gs = 20e6 / 2.6;
    double V = 0.0;
    // Displacement change for a force change X under the factor U, unloading or reloading.
    double Change(double X, double U, bool unloading) const
    {
        const double psi = X / V * U;
        const double s = unloading ? 1.0 : -1.0;
        return std::log((rho + s * psi) / (1.0 + s * psi)) * (X / A) * r0 / Gs;
    }
};

TEST(DravikAnalysisOffsetTest, ChinPoulosShaftPathFillsTheTableTo21Points)
{
    auto model = LoadTransferModel();
    CDravikAnalysis analysis = SetUpSection(*model);
    const Tarko::Matrix::CVector friction = Friction(20e3);
    CChinPoulosNode node;
    node.V = 20e3 * node.A;
    StoredOffset(*model).m_vecInitialTZTables.assign(5, CTable()); // no merge

    struct CCase
    {
        const char* note;
        std::vector<OffsetPoint> table;
        double xc, tc;
        bool increasing;
        int kept; // points kept ahead of x_c
    };
    std::vector<OffsetPoint> many;
    for (int i = 0; i < 25; ++i)
        many.push_back(OffsetPoint{0.001f * static_cast<float>(i + 1), 1000.0f});
    const std::vector<CCase> cases = {
        {"unloading", PointsOffset({{-0.01, -50e3}, {0, 0}, {0.01, 50e3}, {0.02, 60e3}}), 0.005, 30e3, true, 2},
        {"reloading", PointsOffset({{-0.02, -60e3}, {-0.01, -50e3}, {0, 0}, {0.01, 50e3}}), -0.005, -30e3, false, 2},
        {"25 points kept", many, 0.0005, 500, true, 25},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.note);
        CTable table = TableOfOffset(c.table);
        analysis.GetOffsetTable_ChinPoulos_TZ(table, friction, c.xc, c.tc, c.increasing, 2, TZ_CP);
        ExpectWellFormedOffset(table);
        EXPECT_TRUE(HasX(table, c.xc));
        if (c.kept + 1 >= 21) {
            EXPECT_EQ(table.GetNumPoints(), c.kept + 1);
            continue;
        }
        ASSERT_EQ(table.GetNumPoints(), 21);
        // The path ends just short of the limiting force in the other direction.
        const double target = (c.increasing ? -0.99999 : 0.99999) * node.V;
        const OffsetPoint end = c.increasing ? table.GetPoint(0) : table.GetPoint(-1);
        EXPECT_NEAR(end.y, target, 0.01);
        const double U = 0.9 / 2.0; // R_f / (2 R_u) and R_f / (2 R_r delta), all three 1
        EXPECT_NEAR(end.x, c.xc + node.Change(target - c.tc, U, c.increasing), 1e-7);
    }
}

TEST(DravikAnalysisOffsetTest, ChinPoulosTipPathStartsAtTheTableAndStopsAtZeroForce)
{
    auto model = LoadTransferModel();
    CDravikAnalysis analysis = SetUpSection(*model);
    StoredOffset(*model).m_InitialTipLoadTable = CTable(); // no merge
    const double Qb = kBaseArea * kEndBearing;
    const std::vector<OffsetPoint> tip = PointsOffset({{0.001, 0}, {0.005, 40e3}, {0.01, 80e3}, {0.03, 120e3}});

    // Reloading with the current displacement before the table: the branch starts at its first
    // point and rises to 0.9999999 Q_b with as many points as the table had after it.
    CTable table = TableOfOffset(tip);
    analysis.GetOffsetTable_ChinPoulos_Tip(table, 0, 0.0, 0.0, false, 5, TIP_CP);
    ExpectWellFormedOffset(table);
    ASSERT_EQ(table.GetNumPoints(), 4);
    EXPECT_EQ(table.GetPoint(0), tip[0]);
    EXPECT_NEAR(table.GetPoint(-1).y, 0.9999999 * Qb, 0.05);

    // Unloading from 100 kN at 0.02 m: the points ahead stay and the path runs down to zero
    // force exactly, never below.
    table = TableOfOffset(tip);
    analysis.GetOffsetTable_ChinPoulos_Tip(table, 0, 0.02, 100e3, true, 5, TIP_CP);
    ExpectWellFormedOffset(table);
    EXPECT_TRUE(HasX(table, 0.02));
    EXPECT_EQ(table.GetPoint(-1), tip.back());
    EXPECT_EQ(table.GetPoint(0).y, 0.0f);
    for (const OffsetPoint& p : table.m_Points)
        EXPECT_GE(p.y, 0.0f);
    // (x_c, t_c), then m = 4 - 2 + 0 = 2 new points: 50 kN and 0.
    EXPECT_EQ(table.GetNumPoints(), 4);
}

// A rewritten table may not be stronger than first loading: beyond a crossing from below, the
// positive side follows the initial curve; left of a crossing on the negative side, every point is
// raised to it.
TEST(DravikAnalysisOffsetTest, MergeHoldsTheTableToTheInitialCurve)
{
    auto model = LoadTransferModel();
    CDravikAnalysis analysis = SetUpSection(*model);
    const double Qb = kBaseArea * kEndBearing;

    // Reloading the base towards Q_b from (0.01, 0) against an initial curve that levels at 0.3 Q_b:
    // the path crosses it on its first segment, and the initial curve's last point ends the table.
    const CTable initialTip = TableOfOffset(PointsOffset({{0, 0}, {0.005, 0.3 * Qb}, {0.1, 0.3 * Qb}}));
    StoredOffset(*model).m_InitialTipLoadTable = initialTip;
    CTable table = TableOfOffset(PointsOffset({{0.0, 0.0}, {0.005, 0.0}, {0.01, 0.0}, {0.02, 0.0}, {0.05, 0.0}}));
    analysis.GetOffsetTable_ChinPoulos_Tip(table, 0, 0.01, 0.0, false, 5, TIP_CP);
    ExpectWellFormedOffset(table);
    EXPECT_EQ(table.GetPoint(-1), initialTip.GetPoint(-1));
    for (const OffsetPoint& p : table.m_Points)
        EXPECT_LE(p.y, Varnek::ClampedTableValue(initialTip, p.x) + 0.5) << p.x;

    // Unloading a shaft node from (-0.001, 0) towards -V = -94 kN against a soft initial curve
    // (1 kN/mm): the path lies below it until just before the current point, so every point left
    // of that crossing is raised onto the initial curve; no point of the initial curve is added
    // on that side.
    const Tarko::Matrix::CVector friction = Friction(20e3);
    const CTable initial = TableOfOffset(PointsOffset({{-0.01, -10e3}, {0, 0}, {0.01, 10e3}}));
    StoredOffset(*model).m_vecInitialTZTables.assign(5, initial);
    table = initial;
    analysis.GetOffsetTable_ChinPoulos_TZ(table, friction, -0.001, 0.0, true, 2, TZ_CP);
    ExpectWellFormedOffset(table);
    EXPECT_FALSE(HasX(table, -0.01));
    int raised = 0;
    for (const OffsetPoint& p : table.m_Points) {
        if (p.x <= 0.0f) {
            EXPECT_GE(p.y, Varnek::ClampedTableValue(initial, p.x) - 0.5) << p.x;
        }
        raised += p.x < -0.00101f && std::fabs(p.y - Varnek::ClampedTableValue(initial, p.x)) < 0.5 ? 1 : 0;
    }
    EXPECT_GE(raised, 10);
    EXPECT_EQ(table.GetPoint(-1), initial.GetPoint(-1));
}

// ---- The offset step ----

// The section set up for Offset_TZ_Tables called directly: every entry on the curves of indexes
// tz and tip, tables and initial tables built from them, node k at pile displacement F(k) after
// the increment and G(k) before it.
struct COffsetStep
{
    std::unique_ptr<CPileData> model;
    CDravikAnalysis analysis;
    Tarko::Matrix::CVector friction = Friction(20e3);

    COffsetStep(int tz, int tip, int stages = 1) : model(LoadTransferModel())
    {
        SetCurves(*model, tz, tip);
        while (static_cast<int>(model->m_Stages.size()) < stages)
            model->m_Stages.push_back(model->m_Stages.front());
        CCapacityModelBuilder::SizeResultsForRun(*model);
        analysis = SetUpSection(*model, stages - 1);
        CDravikAnalysis& a = analysis;
        for (auto* v : {&a.m_vecTZDisplacement, &a.m_vecPrevTZDisplacement, &a.m_vecPrevTZSoilForce,
                        &a.m_vecIncrementSoilDisp, &a.m_vecPrescribedSoilDisp, &a.m_vecPrevStageSoilDisp}) {
            v->Resize(5);
            v->Fill(0.0);
        }
        std::vector<std::string> messages;
        std::vector<CTable> tables(6);
        for (int k = 1; k <= 5; ++k)
            a.GetTZCurveTableAtNode(k, tz, friction, tables[static_cast<std::size_t>(k) - 1], messages, false);
        tables[5] = a.GetTipLoadCurveTable_LastNode(tip, 0, messages, false);
        a.m_NodeTables.Assign(tables);
        CPile_Soil_Results_Len_Sec_Inc& stored = StoredOffset(*model, stages - 1);
        stored.m_vecInitialTZTables.assign(tables.begin(), tables.begin() + 5);
        stored.m_InitialTipLoadTable = tables[5];
        a.m_vecLogCurves.assign(6, CLogCurvesData());
        a.m_vecPrevLogCurves.assign(6, CLogCurvesData());
    }
    void Move(double from, double to)
    {
        analysis.m_vecPrevTZDisplacement.Fill(from);
        analysis.m_vecTZDisplacement.Fill(to);
    }
};

TEST(DravikAnalysisOffsetTest, LoadOnlyReanchorsAtTheDisplacementRelativeToTheWholeSoilDisplacement)
{
    // Soil displacement s = 0.004 m at every node (load-only: all of it from the first increment).
    for (const int increment : {1, 3}) {
        SCOPED_TRACE(increment);
        COffsetStep step(TZ_EP, TIP_EP);
        step.analysis.m_vecPrescribedSoilDisp.Fill(0.004);
        step.Move(0.0, 0.05);
        const std::vector<CTable> initial = step.analysis.m_NodeTables.Entries();
        step.analysis.Offset_TZ_Tables(increment, 0, 0, step.friction);
        for (int k = 2; k <= 6; ++k) {
            SCOPED_TRACE(k);
            const CTable& B = initial[static_cast<std::size_t>(k) - 1];
            // Beyond yield the force is the plateau; the table falls from (x, t) at B's first
            // stiffness to its zero-force point.
            const double x = 0.05 - 0.004;
            const double t = B.GetMaxY();
            const CTable& table = step.analysis.m_NodeTables.Entry(static_cast<std::size_t>(k) - 1);
            EXPECT_TRUE(HasX(table, x));
            ExpectWellFormedOffset(table);
            const auto zero =
                std::find_if(B.m_Points.begin(), B.m_Points.end(), [](const OffsetPoint& p) { return p.y == 0.0f; });
            ASSERT_TRUE(zero != B.m_Points.end() && zero + 1 != B.m_Points.end());
            const double slope = (zero + 1)->y / ((zero + 1)->x - zero->x);
            EXPECT_NEAR(ZeroForceX(table), x - t / slope, 1e-6);
        }
    }
}

// The logarithmic state of each entry at the offset step.
TEST(DravikAnalysisOffsetTest, LogarithmicStateRestartsContinuesOrReverses)
{
    const double xi = CLogTZCurve().m_Xi;
    // A branch beyond its peak was last beyond it at its peak's displacement.
    auto branch = [](CLogCurvesData& r, std::size_t e, double value, bool flag) {
        r.m_Wp[e] = value;
        r.m_Wf[e] = flag ? value : 0.0;
        r.m_Fy[e] = value;
        r.m_SumAbsdWpl[e] = value;
        r.m_bPostPeak[e] = flag;
    };
    CLogCurvesData history; // a node loading in its second half cycle
    history.m_bInUse = true;
    history.m_iHalfCycleIndex = 1;
    history.m_bLoading = true;
    branch(history, 0, -3.0, true);
    branch(history, 1, -2.0, false);
    branch(history, 2, -1.0, true);

    struct CCase
    {
        const char* note;
        int stages;
        int increment;
        bool previousLoading; // direction of the state before
        double from, to;      // pile displacement before and after the increment
        // expected: half-cycle index, branches 0 and 1 marked by their W_p, and whether the
        // routine was told of a reversal (the first reversal of a half cycle writes V2).
        int index;
        double wp0, wp1;
        bool reversed;
        bool curveChanged = false; // the previous stage's layer has another t-z curve
    };
    const std::vector<CCase> cases = {
        {"first stage, first increment: a fresh start", 1, 1, true, 0.0, 0.0005, 0, 0.0, 0.0, true},
        {"later increment, same direction", 1, 2, true, 0.0004, 0.0005, 1, -3.0, -2.0, false},
        {"later increment, reversed", 1, 2, false, 0.0004, 0.0005, 2, -2.0, -1.0, true},
        {"next stage, same curve, same direction", 2, 1, true, 0.0004, 0.0005, 1, -3.0, -2.0, false},
        {"next stage, same curve, reversed", 2, 1, false, 0.0004, 0.0005, 2, -2.0, -1.0, true},
        {"next stage, curve changed: a fresh start", 2, 1, true, 0.0004, 0.0005, 0, 0.0, 0.0, true, true},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.note);
        COffsetStep step(TZ_LOG, TIP_LOG, c.stages);
        if (c.curveChanged) {
            CPileData& model = *step.model;
            model.m_UndrainedMaterials.push_back(model.m_UndrainedMaterials.front());
            model.m_UndrainedMaterials.back().SetTZCurve(TZ_EP);
            model.m_UndrainedMaterials.back().SetTipLoadCurve(TIP_EP);
            model.m_Stages[0].m_SoilProfiles[0].m_Layers[0].SetMaterial(2);
        }
        CLogCurvesData before = history;
        before.m_bLoading = c.previousLoading;
        step.analysis.m_vecLogCurves.assign(6, before);
        if (c.increment > 1) {
            step.analysis.m_vecPrevLogCurves.assign(6, before);
        } else if (c.stages > 1) {
            CPile_Soil_Results_Len_Sec_Inc& previous = StoredOffset(*step.model, 0);
            previous.SetSize(1, 1, 1);
            CPile_Soil_Results last;
            last.m_vecLogCurvesData.assign(6, before);
            previous.SetPileSoilResults(0, 0, 0, last);
        }
        step.Move(c.from, c.to);
        step.analysis.Offset_TZ_Tables(c.increment, 0, 0, step.friction);
        for (const std::size_t entry : {2u, 5u}) {
            SCOPED_TRACE(entry);
            const CLogCurvesData& r = step.analysis.m_vecLogCurves[entry];
            EXPECT_TRUE(r.m_bInUse);
            EXPECT_TRUE(r.m_bLoading);
            EXPECT_EQ(r.m_iHalfCycleIndex, c.index);
            EXPECT_EQ(r.m_Wp[0], c.wp0);
            EXPECT_EQ(r.m_Wp[1], c.wp1);
            // Branches carry their flags with them: set on the branches marked -3 and -1.
            EXPECT_EQ(r.m_bPostPeak[0], c.wp0 == -3.0 || c.wp0 == -1.0);
            EXPECT_EQ(r.m_bPostPeak[1], c.wp1 == -3.0 || c.wp1 == -1.0);
        }
        // Node 3 moves forward with a positive force (Case 4 before its peak): a reversal at the
        // first half cycle sets its yield force to xi t_f.
        const double tf = 20e3 * ShaftArea(3);
        if (c.index == 0) {
            EXPECT_NEAR(step.analysis.m_vecLogCurves[2].m_Fy[2], xi * tf, 1e-6);
        }
        if (!c.reversed) {
            EXPECT_EQ(step.analysis.m_vecLogCurves[2].m_Fy[2], -1.0);
        }
    }
}

// ---- Inside the increment loop ----

// Pile displacement of node k after increment j in the scripted runs (m): nodes apart, so that
// an entry reading another node's displacement shows.
double Scripted(int j, int k) { return 0.02 * j * (1.0 + 0.1 * k); }

// Runs stage 0 of the set-up model with the passes replaced: after increment j node k stands at
// Scripted(j, k). Soil displacement q per increment 0.001 m along the pile.
void RunScripted(CPileData& model, AnalysisOptions::INC_TYPE type)
{
    model.m_AnalysisOptions.SetIncType(type);
    for (const double level : {0.0, 10.0}) {
        CPileSoilInterfaceData row("Soil");
        row.SetLevel(level);
        row.SetPrescribedSoilDisplacement(0.004);
        model.m_Stages[0].m_AppliedLoads.push_back(row);
    }
    CDravikAnalysis analysis;
    analysis.m_bSilent = 1;
    analysis.m_Seam.TZStatus = [&analysis](const CDravikAnalysis&, int j) {
        for (int k = 1; k <= analysis.m_iNumNodes; ++k)
            analysis.m_vecTZDispIncrement(k) = Scripted(j, k) - analysis.m_vecTZDisplacement(k);
        return 0;
    };
    ASSERT_TRUE(analysis.DoAnalysis(model, nullptr));
}

TEST(DravikAnalysisOffsetTest, EveryRoutineWorksRelativeToTheSoil)
{
    for (const auto type : {AnalysisOptions::DISP_ONLY, AnalysisOptions::LOAD_AND_DISP}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Elastic-plastic shafts and a logarithmic base.
        auto model = LoadTransferModel();
        SetCurves(*model, TZ_EP, TIP_LOG);
        RunScripted(*model, type);
        const CPile_Soil_Results_Len_Sec_Inc& set = StoredOffset(*model);
        ASSERT_EQ(set.m_iNumIncrements, 4);
        for (int j = 1; j <= 4; ++j) {
            SCOPED_TRACE(j);
            const CPile_Soil_Results result = set.GetPileSoilResults(0, 0, j - 1);
            ASSERT_EQ(result.GetFailureOption(), CPile_Soil_Results::Converged);
            ASSERT_EQ(result.m_vecNodeCurves.size(), 6u);
            for (int k = 2; k <= 5; ++k) {
                SCOPED_TRACE(k);
                const double x = Scripted(j, k) - 0.001 * j;
                const CTable& B = set.m_vecInitialTZTables[static_cast<std::size_t>(k) - 1];
                const CTable& table = result.m_vecNodeCurves[static_cast<std::size_t>(k) - 1];
                const auto zero = std::find_if(B.m_Points.begin(), B.m_Points.end(),
                                               [](const OffsetPoint& p) { return p.y == 0.0f; });
                ASSERT_TRUE(zero != B.m_Points.end() && zero + 1 != B.m_Points.end());
                const double slope = (zero + 1)->y / ((zero + 1)->x - zero->x);
                EXPECT_TRUE(HasX(table, x));
                EXPECT_NEAR(ZeroForceX(table), x - B.GetMaxY() / slope, 1e-6);
            }
            // The base's state is the last record; the shafts' curves keep theirs unused.
            EXPECT_TRUE(result.m_vecLogCurvesData[5].m_bInUse);
            EXPECT_EQ(result.m_vecLogCurvesData[5].m_iHalfCycleIndex, 0);
            for (std::size_t e = 0; e < 5; ++e)
                EXPECT_FALSE(result.m_vecLogCurvesData[e].m_bInUse) << e;
        }

        // Chin & Poulos shafts and base: the current point sits where the iteration read the
        // table too, at the displacement relative to the soil, not at the pile's own.
        auto cp = LoadTransferModel();
        SetCurves(*cp, TZ_CP, TIP_CP);
        RunScripted(*cp, type);
        for (int j = 1; j <= 4; ++j) {
            SCOPED_TRACE(j);
            const CPile_Soil_Results result = StoredOffset(*cp).GetPileSoilResults(0, 0, j - 1);
            for (std::size_t entry = 1; entry < 6; ++entry) {
                SCOPED_TRACE(entry);
                const double x = Scripted(j, std::min(static_cast<int>(entry) + 1, 5)) - 0.001 * j;
                EXPECT_TRUE(HasX(result.m_vecNodeCurves[entry], x));
                ExpectWellFormedOffset(result.m_vecNodeCurves[entry]);
            }
        }
    }
}

// ---- The full test model over two stages ----

// Every curve kind of the full model (global t-z indexes 2, 4-8 and tip-load indexes 2-7) in
// turn on its three soil layers, the toe in the last one: a thermal stage with a held head, then a
// cyclic stage that starts from the first stage's last offset tables and logarithmic states.
// Every stored increment is a failure option or finite throughout (the sanitizer build runs it too).
TEST(DravikAnalysisOffsetTest, FullModelRunsEveryCurveKindOverTwoStages)
{
    const int tz[] = {2, 4, 5, 6, 7, 8};
    const int tip[] = {2, 3, 4, 5, 6, 7};
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        auto model = MakeFullModel();
        for (CPileCrossSectionDim& section : model->m_PileGeometry.GetPileDimArray())
            section.SetUniformSection(true);
        model->m_StageResults.clear();
        CCapacityModelBuilder::SizeResultsForRun(*model);
        model->m_UndrainedMaterials[0].SetTZCurve(tz[c]);
        model->m_DrainedMaterials[0].SetTZCurve(tz[(c + 1) % 6]);
        model->m_DrainedMaterials[1].SetTZCurve(tz[(c + 2) % 6]);
        model->m_DrainedMaterials[1].SetTipLoadCurve(tip[c]);
        int convergedInCycles = 0;
        for (int stage = 0; stage < 2; ++stage) {
            for (int profile = 0; profile < 2; ++profile) {
                SCOPED_TRACE("stage " + std::to_string(stage) + ", profile " + std::to_string(profile));
                CDravikAnalysis analysis;
                analysis.m_bSilent = 1;
                analysis.m_iStage = stage;
                analysis.m_iSoilProfile = profile;
                analysis.SetProgressBarSize(false);
                const bool completed = analysis.DoAnalysis(*model, nullptr);
                const CPile_Soil_Results_Len_Sec_Inc& set = model->m_StageResults[static_cast<std::size_t>(stage)]
                                                                .m_SoilProfileResults[static_cast<std::size_t>(profile)]
                                                                .m_SettlementResults;
                ASSERT_GT(set.GetResultCount(), 0u);
                int converged = 0;
                int heldHeads = 0;
                for (const CPile_Soil_Results& result : set.GetPile_Soil_Results()) {
                    const int option = result.GetFailureOption();
                    ASSERT_TRUE(option >= CPile_Soil_Results::Converged && option <= CPile_Soil_Results::tzCurve);
                    // Every record names its increment, a failed one too.
                    EXPECT_GT(result.GetIncrementNumber(), 0);
                    if (option != CPile_Soil_Results::Converged)
                        continue;
                    ++converged;
                    // The first stage holds the head in place (records between the stored ones
                    // hold no levels).
                    if (stage == 0 && !result.m_vecLevelResults.empty()) {
                        ++heldHeads;
                        EXPECT_EQ(result.m_vecLevelResults.front().m_dPileDisplacement, 0.0);
                    }
                    for (const CPile_Soil_Results_Level& level : result.m_vecLevelResults)
                        ASSERT_TRUE(std::isfinite(level.m_dPileDisplacement) && std::isfinite(level.m_dPileStress) &&
                                    std::isfinite(level.m_dShaftSkinFriction));
                    for (const CTable& table : result.m_vecNodeCurves)
                        ExpectWellFormedOffset(table);
                }
                // First loading converges throughout, but on the logarithmic tip-load curve (the
                // last kind), whose elastic stiffness under the second section's larger base falls
                // short of its secant to the peak: the run fails at that section, and keeps no record
                // that says it converged from there on. The cyclic stage may meet curves that cannot
                // carry it (a failure option), but not everywhere.
                if (stage == 0) {
                    EXPECT_EQ(completed, tip[c] != 7);
                    if (completed)
                        EXPECT_EQ(converged, static_cast<int>(set.GetResultCount()));
                    else
                        EXPECT_LT(converged, static_cast<int>(set.GetResultCount()));
                    EXPECT_GT(heldHeads, 0);
                } else {
                    // The cyclic stage starts from the first stage's initial curves of the profile.
                    const CPile_Soil_Results_Len_Sec_Inc& first =
                        model->m_StageResults[0]
                            .m_SoilProfileResults[static_cast<std::size_t>(profile)]
                            .m_SettlementResults;
                    ASSERT_FALSE(first.m_vecInitialTZTables.empty());
                    EXPECT_EQ(set.m_vecInitialTZTables.size(), first.m_vecInitialTZTables.size());
                    for (std::size_t k = 0;
                         k < std::min(set.m_vecInitialTZTables.size(), first.m_vecInitialTZTables.size()); ++k)
                        EXPECT_EQ(set.m_vecInitialTZTables[k].m_Points, first.m_vecInitialTZTables[k].m_Points) << k;
                    EXPECT_EQ(set.m_InitialTipLoadTable.m_Points, first.m_InitialTipLoadTable.m_Points);
                }
                convergedInCycles += stage == 1 ? converged : 0;
            }
        }
        EXPECT_GT(convergedInCycles, 0);
    }
}

} // namespace
