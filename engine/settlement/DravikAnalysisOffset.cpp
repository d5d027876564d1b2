// CDravikAnalysis: the offset step after a converged load-transfer increment, and the offset table of the piecewise-linear curves.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/design/ClampedTableRead.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"
#include "engine/settlement/LoadTransferCurves.h"
#include "engine/settlement/OffsetTablePoints.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace {

using Tarko::Data::CTable;

// An initial curve whose first segment rises less than this (N) gives no stiffness to unload with.
constexpr double kLeastRise = 1e-10;
// A table whose largest force has fallen below this share of its initial curve's has lost strength
// (softening, a cap of an earlier cycle): the opposite branch may then be no stronger.
constexpr double kWeakenedShare = 0.999;

// ---- The branch history of a logarithmic record ----

using DoubleEntries = CLogCurvesData::Entries<double>;
constexpr DoubleEntries CLogCurvesData::*kBranchValues[] = {
    &CLogCurvesData::m_Wp, &CLogCurvesData::m_dWpl, &CLogCurvesData::m_dWplStar, &CLogCurvesData::m_SumAbsdWpl,
    &CLogCurvesData::m_dW, &CLogCurvesData::m_Wf,   &CLogCurvesData::m_dWres,    &CLogCurvesData::m_Fmax,
    &CLogCurvesData::m_Fy, &CLogCurvesData::m_Ff};

// Branch e (0 before the previous, 1 previous, 2 current): flag false, every value 0.
void ClearBranch(CLogCurvesData& record, std::size_t e)
{
    record.m_bPostPeak[e] = false;
    for (DoubleEntries CLogCurvesData::*values : kBranchValues)
        (record.*values)[e] = 0.0;
}

// A reversal opens a new current branch: each branch moves one place back (values keep their
// storage names) and the current one starts cleared.
void ShiftHistory(CLogCurvesData& record)
{
    for (std::size_t e = 0; e < 2; ++e) {
        record.m_bPostPeak[e] = record.m_bPostPeak[e + 1];
        for (DoubleEntries CLogCurvesData::*values : kBranchValues)
            (record.*values)[e] = (record.*values)[e + 1];
    }
    ClearBranch(record, 2);
}

// The state that follows `before` for a node moving in direction bIncreasing: the same state when
// the direction holds, else one more reversal with the history shifted. Returns whether it reversed.
bool Continue(CLogCurvesData& state, const CLogCurvesData& before, bool bIncreasing)
{
    state = before;
    state.m_bInUse = true;
    if (static_cast<bool>(before.m_bLoading) == bIncreasing)
        return false;
    state.m_bLoading = bIncreasing;
    state.m_iHalfCycleIndex = before.m_iHalfCycleIndex + 1;
    ShiftHistory(state);
    return true;
}

// ---- The offset table of the piecewise-linear curves ----

// x of the point where the segment p-q meets the force level.
double CrossingAt(const CTable::Point& p, const CTable::Point& q, double level)
{
    return p.x + (level - p.y) / (static_cast<double>(q.y) - p.y) * (static_cast<double>(q.x) - p.x);
}

void SortByDisplacement(CTable& table)
{
    std::stable_sort(table.m_Points.begin(), table.m_Points.end(),
                     [](const CTable::Point& a, const CTable::Point& b) { return a.x < b.x; });
}

// Cuts out of the initial curve's branch on one side of its zero-force point z the stretch beyond
// the force level c (a stretch stronger than what the soil can now give) and joins the far part on
// where the branch comes back to the level. bNegative: the branch left of z at level -c, walked
// from its far end; otherwise the branch right of z at level c. A branch that never comes back to
// the level, or leaves it only after coming back, is kept whole.
void CapBranch(CTable& curve, int z, double c, bool bNegative)
{
    const int count = curve.GetNumPoints();
    const double level = bNegative ? -c : c;
    int a = -1, b = -1; // first and last point beyond the level
    double xa = 0.0, xb = 0.0;
    const int first = bNegative ? 0 : z;
    const int last = bNegative ? std::min(z, count - 1) : count - 1;
    for (int i = first; i < last; ++i) {
        const CTable::Point& p = curve.GetPoint(i);
        const CTable::Point& q = curve.GetPoint(i + 1);
        const bool into = bNegative ? (p.y >= level && level > q.y) : (p.y <= level && level < q.y);
        const bool outOf = bNegative ? (p.y <= level && level < q.y) : (p.y >= level && level > q.y);
        if (into) {
            a = i + 1;
            xa = CrossingAt(p, q, level);
        }
        if (outOf) {
            b = i;
            xb = CrossingAt(p, q, level);
        }
    }
    if (a < 0 || b < a)
        return;
    // Points a..b all lie beyond the level: every one of them goes.
    curve.m_Points.erase(curve.m_Points.begin() + a, curve.m_Points.begin() + b + 1);
    if (bNegative) {
        for (int i = 0; i < a; ++i)
            curve.GetPoint(i).x = static_cast<float>(curve.GetPoint(i).x + (xb - xa));
        SortByDisplacement(curve);
        Varnek::Settlement::AddFinitePoint(curve, xb, level);
    } else {
        for (int i = a; i < curve.GetNumPoints(); ++i)
            curve.GetPoint(i).x = static_cast<float>(curve.GetPoint(i).x - (xb - xa));
        SortByDisplacement(curve);
        Varnek::Settlement::AddFinitePoint(curve, xa, level);
    }
}

} // namespace

void CDravikAnalysis::GetOffsetTable(Tarko::Data::CTable& table, double dDisp, double dForce, bool bTipLoad, int iEntry)
{
    const int count = table.GetNumPoints();
    if (count == 0 || (bTipLoad && table.GetPoint(0).x >= dDisp))
        return;
    const int zT = Varnek::Settlement::ZeroForceIndex(table);
    if (zT == count)
        return;

    CTable B;
    const CPile_Soil_Results_Len_Sec_Inc& stored =
        Varnek::ProfileResultOf(*m_pPileData, m_iStage, m_iSoilProfile).m_SettlementResults;
    if (bTipLoad)
        B = stored.m_InitialTipLoadTable;
    else if (iEntry >= 1 && static_cast<std::size_t>(iEntry) <= stored.m_vecInitialTZTables.size())
        B = stored.m_vecInitialTZTables[static_cast<std::size_t>(iEntry) - 1];

    const double x = dDisp, t = dForce;
    const double x0 = table.GetPoint(zT).x;
    const double ratio = static_cast<double>(table.GetMaxY()) / B.GetMaxY();
    const bool positive = t >= 0.0;

    // The table's stretch between its zero-force point and x, and its peak (trough) from the zero point.
    int u = 0, p = zT;
    if (positive) {
        u = zT + 1;
        while (u < count && !(table.GetPoint(u).x > x))
            ++u;
        while (p < count - 1 && table.GetPoint(p + 1).y >= table.GetPoint(p).y)
            ++p;
    } else {
        u = zT - 1;
        while (u >= 0 && !(table.GetPoint(u).x < x))
            --u;
        while (p > 0 && table.GetPoint(p - 1).y <= table.GetPoint(p).y)
            --p;
    }
    const bool between = positive ? u - zT - 1 > 0 : zT - u - 1 > 0;
    if (!between)
        return;
    const bool beyond = positive ? (table.GetPoint(p).x < x && p < count - 1) : (table.GetPoint(p).x > x && p > 0);
    if (beyond || ratio < kWeakenedShare)
        CapBranch(B, Varnek::Settlement::ZeroForceIndex(B), beyond ? std::fabs(t) : table.GetMaxY(), positive);

    // The unloading stiffness: the initial curve's first segment on the side the table leaves.
    const int zB = Varnek::Settlement::ZeroForceIndex(B);
    const int neighbour = positive ? zB + 1 : zB - 1;
    if (zB >= B.GetNumPoints() || neighbour < 0 || neighbour >= B.GetNumPoints())
        return;
    const double dxB = std::fabs(static_cast<double>(B.GetPoint(zB).x) - B.GetPoint(neighbour).x);
    const double dyB = std::fabs(static_cast<double>(B.GetPoint(zB).y) - B.GetPoint(neighbour).y);
    if (dyB < kLeastRise)
        return;
    const double d = std::fabs(x - x0) - std::fabs(t) * dxB / dyB;

    std::vector<CTable::Point>& points = table.m_Points;
    if (positive) {
        points.erase(points.begin() + zT + 1, points.begin() + u);
        Varnek::Settlement::AddFinitePoint(table, x, t);
        points.erase(points.begin(), points.begin() + zT + 1);
        for (int i = 0; i <= zB; ++i)
            Varnek::Settlement::AddFinitePoint(table, B.GetPoint(i).x + x0 + d, B.GetPoint(i).y);
    } else {
        points.erase(points.begin() + u + 1, points.end());
        Varnek::Settlement::AddFinitePoint(table, x, t);
        for (int i = B.GetNumPoints() - 1; i >= zB; --i)
            Varnek::Settlement::AddFinitePoint(table, B.GetPoint(i).x + x0 - d, B.GetPoint(i).y);
    }
}

bool CDravikAnalysis::ChangesNothing(int iIncrement) const
{
    // What the passes of such an increment move is what the increments before left within their
    // tolerances: it tells no direction along a curve. Read as a step, it turned logarithmic nodes
    // back on their curves and left them on reloading paths, and a stage that held the load
    // changed how the pile settled in the stages after it.
    const int n = m_iNumNodes;
    for (int k = 1; k <= n; ++k)
        if (m_vecIncrementLoad.GetAt(k) != 0.0 || m_vecIncrementSoilDisp.GetAt(k) != 0.0)
            return false;
    if (iIncrement > 1)
        return true;
    // A stage's first increment still starts the history of a node whose curve is new.
    if (m_iStage == 0)
        return false;
    const CPileData& model = *m_pPileData;
    const auto held = [&](int iStage) {
        return Varnek::StageOf(model, iStage).IsThermal() != 0 && model.m_PileGeometry.IsHeadFixed();
    };
    if (held(m_iStage) != held(m_iStage - 1) || GetTipLoad(n) != GetPrevTipLoad(n))
        return false;
    for (int k = 1; k <= n; ++k)
        if (GetTZ(k) != GetPrevTZ(k))
            return false;
    return true;
}

void CDravikAnalysis::Offset_TZ_Tables(int iIncrement, int iSection, int iLength, const CVector& vecLimitingFriction)
{
    const CPileData& model = *m_pPileData;
    const int n = m_iNumNodes;
    assert(m_NodeTables.Size() >= static_cast<std::size_t>(n) + 1 &&
           m_vecLogCurves.size() >= static_cast<std::size_t>(n) + 1 &&
           m_vecPrevLogCurves.size() >= static_cast<std::size_t>(n) + 1 && "the increment loop sizes the curve state");

    // The previous stage's last stored state of this length and section, looked up once.
    std::optional<std::optional<CPile_Soil_Results>> previousStage;
    auto previousState = [&](std::size_t entry) -> const CLogCurvesData* {
        if (!previousStage)
            previousStage = PreviousStageRecord(iLength, iSection);
        if (!*previousStage || entry >= (*previousStage)->m_vecLogCurvesData.size())
            return nullptr;
        return &(*previousStage)->m_vecLogCurvesData[entry];
    };

    for (int k = 1; k <= n + 1; ++k) {
        const bool tip = k == n + 1;
        const int node = tip ? n : k;
        const std::size_t entry = static_cast<std::size_t>(k) - 1;
        const int current = tip ? GetTipLoad(n) : GetTZ(k);
        const int previous = tip ? GetPrevTipLoad(n) : GetPrevTZ(k);
        const Varnek::CurveKind kind =
            tip ? Varnek::TipLoadCurveKind(model, current) : Varnek::TZCurveKind(model, current);
        // The tables hold force against the node's displacement relative to the soil: where the
        // iteration read them after this increment (x) and where the node stood on them before it
        // (xPrev, on the previous stage's soil displacement at a stage's first increment). The
        // node moves along its curve, and may turn back on it, in that displacement, not in the
        // pile's own, which differs from it by the prescribed soil displacement.
        const double x = m_vecTZDisplacement(node) - SoilDisplacementAppliedSoFar(node, iIncrement);
        const double xPrev = m_vecPrevTZDisplacement(node) - SoilDisplacementBefore(node, iIncrement);
        const bool growth = x > xPrev;
        CTable W = m_NodeTables.Entry(entry);
        // Where the node stood on this table before the increment. The toe's soil force holds its
        // base's force as well, which its t-z table does not give: read there from the table itself.
        const double Y = k == n ? Varnek::ClampedTableValue(W, xPrev) : m_vecPrevTZSoilForce(node);

        bool reversed = false;
        CLogCurvesData& state = m_vecLogCurves[entry];
        if (kind == Varnek::CurveKind::LOGARITHMIC) {
            const CLogCurvesData* before = nullptr;
            if (iIncrement > 1)
                before = &m_vecPrevLogCurves[entry];
            else if (m_iStage > 0 && current == previous)
                before = previousState(entry);
            if (before) {
                reversed = Continue(state, *before, growth);
            } else {
                // A node's first increment on this curve starts its history afresh.
                state.m_bInUse = true;
                state.m_bLoading = growth;
                state.m_iHalfCycleIndex = 0;
                for (std::size_t e = 0; e < 3; ++e)
                    ClearBranch(state, e);
                reversed = true;
            }
        }

        const double t = Varnek::ClampedTableValue(W, x);

        if (tip) {
            if (kind == Varnek::CurveKind::CHIN_POULOS)
                GetOffsetTable_ChinPoulos_Tip(W, iSection, x, t, growth, n, current);
            else if (kind == Varnek::CurveKind::LOGARITHMIC)
                GetOffsetTable_Log_Tip(W, iSection, x, t, growth, n, current, state, reversed, xPrev,
                                       Varnek::ClampedTableValue(W, xPrev));
            else
                GetOffsetTable(W, x, t, true, n + 1);
        } else {
            if (kind == Varnek::CurveKind::CHIN_POULOS)
                GetOffsetTable_ChinPoulos_TZ(W, vecLimitingFriction, x, t, growth, k - 1, current);
            else if (kind == Varnek::CurveKind::LOGARITHMIC)
                GetOffsetTable_Log_TZ(W, vecLimitingFriction, x, t, growth, k - 1, current, state, reversed, xPrev, Y);
            else
                GetOffsetTable(W, x, t, false, k);
        }
        m_NodeTables.Set(entry, W);
    }
}
