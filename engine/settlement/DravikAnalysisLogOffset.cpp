// CDravikAnalysis: offset tables of logarithmic t-z and tip-load curves, with their branch history.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"
#include "engine/settlement/InitialCurveCrossing.h"
#include "engine/settlement/LogarithmicLaw.h"
#include "engine/settlement/OffsetTablePoints.h"
#include "framework/Range.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace {

using Tarko::Data::CTable;

// Below these the node carries no load-transfer curve worth rewriting (N).
constexpr double kNoForce = 1e-6;
// A force this close to the table's extreme marks its peak or trough (N).
constexpr double kAtExtreme = 1e-6;
// The current point gives way to the yield point only when the kept point is stronger than the
// yield force by more than this (N), so that a kept point at the yield force itself is not doubled.
constexpr double kYieldMargin = 0.001;

// One branch of a record. Letters as in the history rules: P peak displacement, D plastic
// displacement along the branch, S plastic displacement counted through the part beyond the peak,
// C accumulated absolute plastic displacement, B displacement beyond the peak, X displacement at
// the last increment beyond the peak, R softening left, T force at the end of the branch's last
// increment, V yield force, Q force at the last increment beyond the peak, F beyond the peak.
struct Branch
{
    double P, D, S, C, B, X, R, T, V, Q;
    bool F;
};

Branch BranchOf(const CLogCurvesData& record, std::size_t e)
{
    return {record.m_Wp[e], record.m_dWpl[e], record.m_dWplStar[e], record.m_SumAbsdWpl[e],
            record.m_dW[e], record.m_Wf[e],   record.m_dWres[e],    record.m_Fmax[e],
            record.m_Fy[e], record.m_Ff[e],   record.m_bPostPeak[e]};
}

void SetCurrentBranch(CLogCurvesData& record, const Branch& b)
{
    record.m_Wp[2] = b.P;
    record.m_dWpl[2] = b.D;
    record.m_dWplStar[2] = b.S;
    record.m_SumAbsdWpl[2] = b.C;
    record.m_dW[2] = b.B;
    record.m_Wf[2] = b.X;
    record.m_dWres[2] = b.R;
    record.m_Fmax[2] = b.T;
    record.m_Fy[2] = b.V;
    record.m_Ff[2] = b.Q;
    record.m_bPostPeak[2] = b.F;
}

// A ratio that may not exceed 1; a zero divisor (or 0/0) takes the cap.
double CappedRatio(double numerator, double denominator)
{
    if (denominator == 0.0)
        return 1.0;
    const double ratio = numerator / denominator;
    return ratio <= 1.0 ? ratio : 1.0;
}

// The zero-force displacement of a table, looked up once and only when a rule asks for it: where
// its force is zero, or, where it is zero at several places (a curve that softens to a residual of
// zero force, a path that falls back to zero beyond a degraded peak), where it rises through zero;
// the look-up throws when the force is zero nowhere, or rises through zero at several places.
class ZeroForceDisplacement
{
public:
    explicit ZeroForceDisplacement(const CTable& table) : m_Table(table) {}
    double operator()()
    {
        if (!m_bKnown) {
            m_Value = Find();
            m_bKnown = true;
        }
        return m_Value;
    }

private:
    float Find() const
    {
        try {
            return m_Table.GetX(0.0f);
        } catch (const Tarko::Util::CRange<float>& range) {
            if (range.m_Code != Tarko::Util::CRange<float>::NO_SINGLE_ANSWER)
                throw;
            const std::optional<double> rising = Varnek::Settlement::RisingZeroForceDisplacement(m_Table);
            if (!rising)
                throw;
            return static_cast<float>(*rising);
        }
    }

    // A flag and a value rather than std::optional: g++ -O2 takes the optional's value for
    // uninitialised where it is read after the test.
    const CTable& m_Table;
    bool m_bKnown = false;
    float m_Value = 0.0f;
};

// The join of a rewritten table with the node's initial curve. Moving back (or any tip table):
// the first segment on the positive side of a table whose zero force lies at a positive
// displacement that crosses the initial curve from below ends the table, and the initial curve
// takes over beyond it. Moving forward: the mirror on the negative side, walking from the first
// positive point back towards the start.
void JoinInitialCurve(CTable& table, const CTable& initial, bool bIncreasing)
{
    if (initial.GetNumPoints() == 0)
        return;
    ZeroForceDisplacement zero(table);
    const int count = table.GetNumPoints();
    if (!bIncreasing) {
        for (int k = 0; k + 1 < count; ++k) {
            if (!(table.GetPoint(k).y >= 0.0f && zero() > 0.0))
                continue;
            const auto crossing =
                Varnek::Settlement::CrossingFromBelow(table.GetPoint(k), table.GetPoint(k + 1), initial);
            if (!crossing || crossing->x < 0.0)
                continue;
            table.RemovePoints(k + 1, -1);
            Varnek::Settlement::AddFinitePoint(table, crossing->x, crossing->y);
            for (const CTable::Point& p : initial.m_Points)
                if (p.x > crossing->x)
                    Varnek::Settlement::AddFinitePoint(table, p.x, p.y);
            return;
        }
        return;
    }
    int first = 0;
    for (int i = 0; i + 1 < count; ++i)
        if (table.GetPoint(i).y > 0.001f) {
            first = i - 1;
            break;
        }
    for (int k = first; k >= 1; --k) {
        if (!(table.GetPoint(k).y <= 0.0f && zero() < 0.0))
            continue;
        const auto crossing = Varnek::Settlement::CrossingFromBelow(table.GetPoint(k - 1), table.GetPoint(k), initial);
        if (!crossing || crossing->x > 0.0)
            continue;
        table.RemovePoints(0, k);
        Varnek::Settlement::AddFinitePoint(table, crossing->x, crossing->y);
        for (const CTable::Point& p : initial.m_Points) {
            if (!(p.x < crossing->x))
                break;
            Varnek::Settlement::AddFinitePoint(table, p.x, p.y);
        }
        return;
    }
}

// An empty table with the table's name and labels.
CTable WithoutPoints(const CTable& table)
{
    CTable empty(table);
    empty.m_Points.clear();
    return empty;
}

// The table's points ahead of x in the direction of motion, with the table's name and labels.
CTable KeptPoints(const CTable& table, double x, bool bIncreasing)
{
    CTable kept = WithoutPoints(table);
    for (const CTable::Point& p : table.m_Points)
        if (bIncreasing ? p.x > x : p.x < x)
            kept.m_Points.push_back(p);
    return kept;
}

} // namespace

void CDravikAnalysis::GetOffsetTable_Log_TZ(Tarko::Data::CTable& table, const CVector& vecLimitingFriction,
                                            double dDisp, double dForce, bool bIncreasing, int iNode, int iCurve,
                                            CLogCurvesData& logCurve, bool bReversed, double dPrevDisp,
                                            double dPrevForce)
{
    const int k = iNode + 1;
    const int count = table.GetNumPoints();
    if (!(Varnek::Settlement::CLogTZLaw::LimitingForce(m_vecDiameter(k), m_vecShaftLength(k),
                                                       vecLimitingFriction.GetAt(k)) >= kNoForce) ||
        count == 0)
        return;

    const CPileData& model = *m_pPileData;
    const CLogTZCurve& curve =
        Varnek::CheckedAt(model.m_LogTZCurves, model.GetLogTZCurve_FromGlobal(iCurve) - 1, "logarithmic t-z curve");
    const Varnek::Settlement::CLogTZLaw q(curve, m_vecDiameter(k), m_vecShaftLength(k),
                                          ModulusAtNode(k, curve.m_YoungsModulus, curve.m_YoungsModulusGradient),
                                          vecLimitingFriction.GetAt(k));
    // The data check keeps r_m beyond the pile radius and the modulus positive; a record that
    // slipped through leaves the node on its table rather than filling it with infinities.
    if (!q.Usable())
        return;
    const double tf = q.tf;
    const double ke = q.ke;
    const double xi = q.xi;
    const double xc = dDisp, tc = dForce, xs = dPrevDisp, ts = dPrevForce;
    const bool rev = bReversed;
    const int N = logCurve.m_iHalfCycleIndex;
    const Branch b0 = BranchOf(logCurve, 0);
    const Branch b1 = BranchOf(logCurve, 1);
    Branch b2 = BranchOf(logCurve, 2);

    // Classification: zero-force point, peak on the positive side, trough on the negative side.
    const int z = Varnek::Settlement::ZeroForceIndex(table);
    const double hPlus = table.GetMaxY();
    const double hMinus = table.GetMinY();
    int peak = count - 1;
    for (int i = z; i < count - 1; ++i)
        if (table.GetPoint(i + 1).y < table.GetPoint(i).y || std::fabs(table.GetPoint(i).y - hPlus) < kAtExtreme) {
            peak = i;
            break;
        }
    int trough = 0;
    for (int i = std::min(z, count - 1); i > 0; --i)
        if (table.GetPoint(i).y < table.GetPoint(i - 1).y || std::fabs(table.GetPoint(i).y - hMinus) < kAtExtreme) {
            trough = i;
            break;
        }
    const double xTrough = table.GetPoint(trough).x;
    const double xPeak = table.GetPoint(peak).x;
    const bool beyond = xc < xTrough || xc > xPeak;
    const bool wasBeyond = !rev && (xs < xTrough || xs > xPeak);
    b2.F = beyond;

    CTable out = KeptPoints(table, xc, bIncreasing);
    const CTable::Point* nearestKept = out.GetNumPoints() == 0 ? nullptr
                                       : bIncreasing           ? &out.GetPoint(0)
                                                               : &out.GetPoint(out.GetNumPoints() - 1);
    const double nearestForce = nearestKept ? nearestKept->y : 0.0;

    const double dp = (xc - xs) - (tc - ts) / ke;
    auto usualUpdates = [&] {
        b2.T = tc;
        b2.D += dp;
        b2.S = b2.D;
        b2.B = 0.0;
        b2.C += std::fabs(dp) + (rev ? b1.C : 0.0);
        b2.R = std::max(0.0, q.wres - q.Consumed(b1.C));
    };
    // Updates of an increment beyond the peak: dq is the increment's plastic movement measured
    // from the branch's peak force tk.
    auto beyondUpdates = [&](double dq, double tk, double s2, double s3) {
        b2.Q = tc;
        b2.X = xc;
        b2.D += dq;
        b2.T = tk;
        b2.S += s2;
        b2.B += s3;
        b2.R = std::max(0.0, q.wres - q.Consumed(b1.C));
        b2.C += std::fabs(dq) + (rev ? b1.C : 0.0);
    };
    // The Masing-type yield force of a branch that follows a reversal from r0 after the branch
    // that ended at T1, and the share f of the earlier branch's plastic movement it carries on.
    const double r0 = b0.F ? b0.Q : b0.T;
    const double r1 = b1.F ? b1.Q : b1.T;
    const double earlierPlastic = b0.F ? b0.S - b0.B : b0.D;
    const double earlierPeak = b0.F ? b0.X : b0.P;
    const double lastPlastic = b1.F ? b1.S - b1.B : b1.D;
    const double lastPeak = b1.F ? b1.X : b1.P;
    const double lastTotal = b1.F ? b1.S : b1.D;

    // The path behind the node heads the way a reversal takes it: towards positive forces when the
    // node moved back, towards negative ones when it moved forward (s, the sign of its forces and
    // of its displacements from its yield point on). The node's force lies either on that side
    // already (or at zero), or on the other, where the path first falls elastically to zero force.
    const double s = bIncreasing ? -1.0 : 1.0;
    const bool onItsSide = s * tc >= 0.0;
    // From a node on the path's side beyond its peak the kept points are the path.
    if (!(onItsSide && beyond)) {
        // Peak force of a branch: the last branch's force beyond its peak on the first reversal,
        // the limiting force otherwise, degraded after later reversals.
        const double tk = N >= 2 ? q.Degraded(b1.C) : (N == 1 && b1.F ? b1.Q : tf);
        // The yield force and peak displacement of the branch a reversal starts, worked out at the
        // reversal; moving back from the other side after several reversals, in every increment.
        double V = b2.V, P = b2.P;
        if (N >= 2 && (rev || (s > 0.0 && !onItsSide && !beyond))) {
            const double masing = (r0 - b1.T) * (xi + 1.0) / 2.0 + b1.T;
            V = s > 0.0 ? std::min(masing, -xi * tk) : std::max(masing, xi * tk);
            // Moving forward from the path's side, the last branch's plastic movement is taken off.
            const double last = s < 0.0 && onItsSide ? -lastTotal : lastTotal;
            P = CappedRatio(r0 - V, r0 - b0.V) * earlierPlastic + earlierPeak + last;
        } else if (N < 2 && rev) {
            V = -s * xi * tk;
            if (N <= 0) {
                P = -s * q.wpeak;
            } else if (b1.F && !beyond) {
                P = xs - ts / ke - s * q.wpeak;
            } else {
                // Moving back from negative forces, the elastic line runs to the yield force's
                // magnitude.
                const double toYield = s > 0.0 && !onItsSide ? -(ts + V) : V - ts;
                P = xs + toYield / ke - s * ((tk + s * V) / ke + q.wpl);
            }
        }
        if (rev) {
            b2.V = V;
            b2.P = P;
        }

        // The new branch's yield force ty, peak force tpk and peak displacement wpk; before any
        // reversal it peaks w_peak beyond its zero-force point.
        double tpk = tf, ty = xi * tf;
        double wpk = xc - tc / ke + s * q.wpeak;
        if (!beyond) {
            usualUpdates();
            if (s < 0.0 && !onItsSide)
                b2.Q = 0.0;
        } else {
            // Beyond the peak (on the other side: from the path's side nothing is rewritten), the
            // plastic movement is counted from the peak force.
            double s2 = 0.0, s3 = 0.0;
            if (!rev && wasBeyond) {
                s3 = xc - xs;
                s2 = s3 - (tc - ts) / ke;
            } else {
                ZeroForceDisplacement zero(table);
                s2 = xc - (zero() + tc / ke);
                s3 = xc - (s > 0.0 ? xTrough : xPeak);
            }
            beyondUpdates(xc - ((-s * tk - ts) / ke + xs), -s * tk, s2, s3);
            tpk = std::fabs(tc);
            ty = xi * std::fabs(tc);
        }
        if (N >= 1) {
            tpk = q.Degraded(b2.C);
            ty = beyond && s > 0.0 ? std::max((r1 + tk) * (xi + 1.0) / 2.0 - tk, xi * tpk)
                                   : std::max(std::fabs((r1 - tc) * (xi + 1.0) / 2.0 + tc), xi * tpk);
            wpk = CappedRatio(r1 - s * ty, r1 - b1.V) * lastPlastic + (beyond ? b2.S : b2.D) + lastPeak;
        }

        // The points: from the other side, the node's own point (or the yield point on its elastic
        // line, where the nearest kept point is stronger) and zero force; then the yield point, the
        // hardening, the peak and what is left of the softening.
        const auto add = [&](double x, double y) { Varnek::Settlement::AddFinitePoint(out, x, y); };
        double x0 = xc - tc / ke; // zero force
        if (!onItsSide) {
            const double nearestStrength = s > 0.0 ? std::fabs(nearestForce) : nearestForce;
            if (-s * tc > -s * V || beyond)
                add(xc, tc);
            else if (nearestKept && nearestStrength > -s * V + kYieldMargin)
                add(xc + (V - tc) / ke, V);
            add(x0, 0.0);
        }
        const double x1 = x0 + s * ty / ke;
        wpk = q.PeakPastYield(x1, ty, wpk, tpk, s);
        add(x1, s * ty);
        q.Hardening(x1, ty, wpk, tpk, s).Points(s > 0.0 && onItsSide ? 8 : 9, add);
        add(wpk, s * tpk);
        // Moving forward from the path's side, the path beyond the new trough softens over the
        // curve's whole length (the consumed part only lowers the forces along it); from the other
        // side beyond the peak, it ends at the trough.
        const double consumed = q.Consumed(b2.C);
        const double left = std::max(0.0, q.wres - consumed);
        const double softening = s < 0.0 && onItsSide ? q.wres : left;
        if (softening > 0.0 && !(s < 0.0 && beyond))
            q.SofteningPoints(wpk, s * softening, consumed, s, add);
    }

    // The join may throw: nothing is written before it has succeeded.
    const CPile_Soil_Results_Len_Sec_Inc& stored =
        Varnek::ProfileResultOf(*m_pPileData, m_iStage, m_iSoilProfile).m_SettlementResults;
    const std::size_t entry = static_cast<std::size_t>(iNode);
    if (entry < stored.m_vecInitialTZTables.size())
        JoinInitialCurve(out, stored.m_vecInitialTZTables[entry], bIncreasing);
    SetCurrentBranch(logCurve, b2);
    table = out;
}

void CDravikAnalysis::GetOffsetTable_Log_Tip(Tarko::Data::CTable& table, int /*iSection*/, double dDisp, double dForce,
                                             bool bIncreasing, int iToeNode, int iCurve, CLogCurvesData& logCurve,
                                             bool bReversed, double dPrevDisp, double dPrevForce)
{
    const double h = table.GetMaxY();
    if (!(h >= kNoForce) || table.GetNumPoints() == 0)
        return;

    const CPileData& model = *m_pPileData;
    const CLogTipLoadCurve& curve = Varnek::CheckedAt(
        model.m_LogTipLoadCurves, model.GetLogTipLoadCurve_FromGlobal(iCurve) - 1, "logarithmic tip-load curve");
    const int n = iToeNode;
    const double E = ModulusAtNode(n, curve.m_YoungsModulus, curve.m_YoungsModulusGradient);
    const double nu = curve.m_PoissonsRatio;
    const double Gs = E / (2.0 * (1.0 + nu));
    // Base stiffness of a rigid circular punch on an elastic half-space.
    const double K = 4.0 * Gs * (m_vecDiameter(n) / 2.0) / (1.0 - nu);
    if (!(std::isfinite(K) && K > 0.0))
        return;
    const double xi = curve.m_Xi;
    const double wpeak = curve.m_WPeak;
    const double wpl = wpeak - h / K;
    const double xc = dDisp, tc = dForce, xs = dPrevDisp, ts = dPrevForce;
    const int N = logCurve.m_iHalfCycleIndex;
    const Branch b0 = BranchOf(logCurve, 0);
    const Branch b1 = BranchOf(logCurve, 1);
    Branch b2 = BranchOf(logCurve, 2);

    if (N > 1)
        b2.F = b0.F;
    bool beyond = b0.F;
    if (xc > wpeak - (h - tc) / K) {
        b2.F = true;
        beyond = true;
    }
    b2.T = tc;

    std::optional<CTable> out;
    if (!bIncreasing) {
        // The reloading path from zero force: yield, hardening and the peak, or straight to the
        // peak force once beyond it.
        double ty = xi * h;
        double wpk = wpeak;
        if (N > 0) {
            ty = std::max(ty, (b1.T - tc) * (xi + 1.0) / 2.0 + tc);
            wpk += std::max(0.0, b1.D - wpl);
        }
        out = WithoutPoints(table);
        const double x0 = std::max(xc, static_cast<double>(table.GetPoint(0).x)) - tc / K;
        Varnek::Settlement::AddFinitePoint(*out, x0, 0.0);
        if (beyond) {
            Varnek::Settlement::AddFinitePoint(*out, xc + (h - tc) / K, h);
        } else {
            const double x1 = x0 + ty / K;
            wpk = Varnek::Settlement::PeakPastYield(x1, ty, wpk, h, K, 1.0);
            Varnek::Settlement::AddFinitePoint(*out, x1, ty);
            Varnek::Settlement::CLogHardening(x1, ty, wpk, h, K, 1.0).Points(8, [&](double x, double y) {
                Varnek::Settlement::AddFinitePoint(*out, x, y);
            });
            Varnek::Settlement::AddFinitePoint(*out, wpk, h);
        }
    } else {
        double yield = b2.V;
        double peak = b2.P;
        if (bReversed && N < 2) {
            yield = xi * h;
            peak = wpeak;
        } else if (bReversed) {
            yield = std::max(xi * h, (b0.T - b1.T) * (xi + 1.0) / 2.0 + b1.T);
            peak = wpeak + (b0.F ? std::max(0.0, b0.D - wpl) : 0.0);
        }
        b2.D += (xc - xs) - (tc - ts) / K;
        if (bReversed) {
            b2.V = yield;
            b2.P = peak;
        }
        // Unloading from the current point: elastic back to zero force.
        if (beyond ? xc > peak : tc > yield) {
            out = beyond ? WithoutPoints(table) : KeptPoints(table, xc, true);
            Varnek::Settlement::AddFinitePoint(*out, xc, tc);
            Varnek::Settlement::AddFinitePoint(*out, xc - tc / K, 0.0);
        }
    }

    // The join may throw: nothing is written before it has succeeded.
    if (out)
        JoinInitialCurve(
            *out,
            Varnek::ProfileResultOf(*m_pPileData, m_iStage, m_iSoilProfile).m_SettlementResults.m_InitialTipLoadTable,
            false);
    SetCurrentBranch(logCurve, b2);
    if (out)
        table = *out;
}
