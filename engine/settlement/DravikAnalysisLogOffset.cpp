// CDravikAnalysis: offset tables of logarithmic t-z and tip-load curves, with their branch history.
#include "engine/settlement/DravikAnalysis.h"

#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"
#include "engine/settlement/InitialCurveCrossing.h"
#include "engine/settlement/OffsetTablePoints.h"
#include "framework/Range.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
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
// The hardening law's exponent n has a pole at alpha = 1; within this of it the law is its limit,
// the straight line (alpha is a ratio).
constexpr double kStraightHardening = 1e-9;
// The softening law's factor: 1.1 (1 - exp(-2.4)) is just over 1, so the residual is reached at
// the full softening length.
constexpr double kSofteningDecay = 2.4;
constexpr double kSofteningScale = 1.1;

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

// The logarithmic hardening law from a yield point (x1, ty) to a peak (wpk, tpk) under the elastic
// stiffness K: force magnitude ty + K d (1 - c ln(1 + K d / (tpk - ty))^n) at a distance d from
// x1, with alpha = |wpk - x1| K / (tpk - ty), n = ln(alpha + 1)(alpha + 1) / ((alpha - 1) alpha)
// and c = (alpha - 1) / (alpha ln(alpha + 1)^n), so that the peak is met with zero slope. It is
// written here as ((alpha - 1) / alpha) (ln(1 + K d / (tpk - ty)) / ln(1 + alpha))^n, the same
// value without the overflow of ln(1 + alpha)^n near alpha = 1. Degenerate paths: alpha = 1 is the
// law's limit, the straight line to the peak; a peak not above the yield force gives flat points
// at the yield force. Points at x1 + i (wpk - x1) / 10, i = 1 .. count, forces times sign.
void AddHardening(CTable& table, double x1, double ty, double wpk, double tpk, double K, int count, double sign)
{
    const double rise = tpk - ty;
    const double alpha = std::fabs(wpk - x1) * K / rise;
    for (int i = 1; i <= count; ++i) {
        const double w = x1 + i * (wpk - x1) / 10.0;
        const double d = std::fabs(w - x1);
        double force = ty;
        if (rise > 0.0) {
            if (!(alpha > 0.0) || std::fabs(alpha - 1.0) < kStraightHardening) {
                force = ty + rise * i / 10.0;
            } else {
                const double n = std::log(alpha + 1.0) * (alpha + 1.0) / ((alpha - 1.0) * alpha);
                const double share = std::log(1.0 + K * d / rise) / std::log(1.0 + alpha);
                force = ty + K * d * (1.0 - (alpha - 1.0) / alpha * std::pow(share, n));
            }
        }
        Varnek::Settlement::AddFinitePoint(table, w, sign * force);
    }
}

// Where a branch's peak may lie: beyond its yield point x1 in the branch's direction (sign), and no
// nearer to it than the elastic line from the yield force ty reaches the peak force tpk. A peak
// placed by the history nearer, or behind the yield point among the points ahead of the node (a
// degraded peak after several reversals), would fold the path back over itself, its hardening
// points interleaved with those behind and ahead: such a peak is moved out to where the elastic
// line meets it, the hardening law's limit.
double PeakPastYield(double x1, double ty, double wpk, double tpk, double K, double sign)
{
    const double nearest = std::max(0.0, tpk - ty) / K;
    return sign * (wpk - x1) < nearest ? x1 + sign * nearest : wpk;
}

// Node quantities of a logarithmic t-z curve (forces N, displacements m, stiffness N/m).
struct LogTZNode
{
    double tf;    // limiting force
    double ke;    // elastic stiffness
    double wpl;   // plastic part of the peak displacement
    double tr;    // residual force
    double xi;    // yield to peak force
    double wpeak; // displacement at the peak
    double wres;  // displacement from the peak to the residual force
    double eta;   // exponent of the softening law

    // Softening consumed by an accumulated plastic displacement c.
    double Consumed(double c) const { return std::max(0.0, c - wpl); }
    // Share of the softening reached after a distance v beyond the peak (0 to about 1).
    double Softened(double v) const
    {
        if (v <= 0.0)
            return 0.0;
        if (wres <= 0.0)
            return 1.0;
        return 1.0 - std::exp(-kSofteningDecay * std::pow(v / wres, eta));
    }
    // The softening law's factor takes it just past the residual force at the end of its length,
    // and an accumulated plastic displacement beyond that length further, down to a tenth of the
    // softening below the residual: below zero force for a residual under a tenth of the peak,
    // where the path then rises through zero force again to end at its residual. No force along
    // the law falls below the residual, which the soil keeps however far it is sheared.
    double Law(double v) const { return std::max(tr, tf - Softened(v) * kSofteningScale * (tf - tr)); }
    // Peak force degraded by an accumulated plastic displacement c.
    double Degraded(double c) const { return Law(Consumed(c)); }
    // Softening law at a distance d beyond a peak, after the consumed softening e.
    double Softening(double d, double e) const { return Law(d + e); }
};

// Softening points after a peak (wpk) over a length (metres, signed by direction) halved eight
// times towards the peak, then the residual force at its end; forces times sign.
void AddSoftening(CTable& table, const LogTZNode& node, double wpk, double length, double consumed, double sign)
{
    for (int i = 8; i >= 1; --i) {
        const double d = length / std::pow(2.0, i);
        Varnek::Settlement::AddFinitePoint(table, wpk + d, sign * node.Softening(std::fabs(d), consumed));
    }
    Varnek::Settlement::AddFinitePoint(table, wpk + length, sign * node.tr);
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
    const double A = std::numbers::pi * m_vecDiameter(k) * m_vecShaftLength(k);
    const double tf = vecLimitingFriction.GetAt(k) * A;
    const int count = table.GetNumPoints();
    if (!(tf >= kNoForce) || count == 0)
        return;

    const CPileData& model = *m_pPileData;
    const CLogTZCurve& curve =
        Varnek::CheckedAt(model.m_LogTZCurves, model.GetLogTZCurve_FromGlobal(iCurve) - 1, "logarithmic t-z curve");
    const PileGeoLayer& layer = Varnek::LayerOf(Varnek::ProfileOf(model, m_iStage, m_iSoilProfile),
                                                LayerTheLevelIsPresentIn(m_vecNodeLevel(k)));
    const double topLevel = m_iLevelSign * static_cast<double>(layer.GetTopLevel());
    const double E = curve.m_YoungsModulus + (topLevel - m_vecNodeLevel(k)) * curve.m_YoungsModulusGradient;
    const double Gs = E / (2.0 * (1.0 + curve.m_PoissonsRatio));
    const double radius = m_vecDiameter(k) / 2.0;
    const double rho = curve.m_ShaftBoundaryRadius / radius;
    LogTZNode q{};
    q.tf = tf;
    q.ke = Gs * A / (radius * std::log(rho));
    q.xi = curve.m_Xi;
    q.wpeak = curve.m_WPeak;
    q.wres = curve.m_WRes;
    q.eta = curve.m_Eta;
    q.wpl = q.wpeak - tf / q.ke;
    q.tr = curve.m_XiSoft * tf;
    // The data check keeps r_m beyond the pile radius and the modulus positive; a record that
    // slipped through leaves the node on its table rather than filling it with infinities.
    if (!(std::isfinite(q.ke) && q.ke > 0.0))
        return;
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
    auto storeBranch = [&](double V, double P) {
        if (rev) {
            b2.V = V;
            b2.P = P;
        }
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
    // Peak force of a branch before its own peak: the last branch's force beyond its peak on the
    // first reversal, the limiting force otherwise, degraded after later reversals.
    auto branchPeak = [&] { return N >= 2 ? q.Degraded(b1.C) : (N == 1 && b1.F ? b1.Q : tf); };

    if (!bIncreasing && tc >= 0.0) {
        // Case 1: moved back with a positive force.
        if (!beyond) {
            const double tk = branchPeak();
            double V = b2.V, P = b2.P;
            if (N >= 2) {
                if (rev) {
                    V = std::min((r0 - b1.T) * (xi + 1.0) / 2.0 + b1.T, -xi * tk);
                    P = CappedRatio(r0 - V, r0 - b0.V) * earlierPlastic + earlierPeak + lastTotal;
                }
            } else if (rev) {
                V = -xi * tk;
                if (N <= 0)
                    P = -q.wpeak;
                else
                    P = b1.F ? xs - ts / ke - q.wpeak : xs + (V - ts) / ke - ((V + tk) / ke + q.wpl);
            }
            storeBranch(V, P);
            usualUpdates();
            double tpk = tf, ty = xi * tf, wpk = xc - tc / ke + tf / ke + q.wpl;
            if (N >= 1) {
                tpk = q.Degraded(b2.C);
                ty = std::max(std::fabs((r1 - tc) * (xi + 1.0) / 2.0 + tc), xi * tpk);
                wpk = CappedRatio(r1 - ty, r1 - b1.V) * lastPlastic + b2.D + lastPeak;
            }
            const double left = std::max(0.0, q.wres - q.Consumed(b2.C));
            const double x1 = xc - tc / ke + ty / ke;
            wpk = PeakPastYield(x1, ty, wpk, tpk, ke, 1.0);
            Varnek::Settlement::AddFinitePoint(out, x1, ty);
            AddHardening(out, x1, ty, wpk, tpk, ke, 8, 1.0);
            Varnek::Settlement::AddFinitePoint(out, wpk, tpk);
            if (left > 0.0)
                AddSoftening(out, q, wpk, left, q.Consumed(b2.C), 1.0);
        }
    } else if (!bIncreasing) {
        // Case 2: moved back with a negative force, towards positive forces after a reversal.
        double V = b2.V, tk = tf, tpk = 0.0, ty = 0.0, wpk = 0.0;
        if (!beyond) {
            tk = branchPeak();
            double P = b2.P;
            if (N >= 2) {
                V = std::min((r0 - b1.T) * (xi + 1.0) / 2.0 + b1.T, -xi * tk);
                P = CappedRatio(r0 - V, r0 - b0.V) * earlierPlastic + earlierPeak + lastTotal;
            } else if (rev) {
                V = -xi * tk;
                if (N <= 0)
                    P = -q.wpeak;
                else
                    P = b1.F ? xs - ts / ke - q.wpeak : xs - (ts + V) / ke - ((V + tk) / ke + q.wpl);
            }
            storeBranch(V, P);
            usualUpdates();
            tpk = tf;
            ty = xi * tf;
            wpk = xc - tc / ke + tf / ke + q.wpl;
            if (N >= 1) {
                tpk = q.Degraded(b2.C);
                ty = std::max(std::fabs((r1 - tc) * (xi + 1.0) / 2.0 + tc), xi * tpk);
                wpk = CappedRatio(r1 - ty, r1 - b1.V) * lastPlastic + b2.D + lastPeak;
            }
        } else {
            double s2 = 0.0, s3 = 0.0;
            if (!rev && wasBeyond) {
                s3 = xc - xs;
                s2 = s3 - (tc - ts) / ke;
            } else {
                ZeroForceDisplacement zero(table);
                s2 = xc - (zero() + tc / ke);
                s3 = xc - xTrough;
            }
            double P = b2.P;
            if (N <= 0) {
                tk = tf;
                if (rev) {
                    V = -xi * tf;
                    P = -q.wpeak;
                }
            } else if (N == 1) {
                tk = b1.F ? b1.Q : tf;
                if (rev) {
                    V = -xi * tk;
                    P = xs + (-V - ts) / ke - ((tk + V) / ke + q.wpl);
                }
            } else {
                tk = q.Degraded(b1.C);
                if (rev) {
                    V = std::min((r0 - b1.T) * (xi + 1.0) / 2.0 + b1.T, -xi * tk);
                    P = CappedRatio(r0 - V, r0 - b0.V) * earlierPlastic + earlierPeak + lastTotal;
                }
            }
            storeBranch(V, P);
            beyondUpdates(xc - ((-tk - ts) / ke + xs), -tk, s2, s3);
            tpk = std::fabs(tc);
            ty = xi * std::fabs(tc);
            wpk = xc - tc / ke + q.wpeak;
            if (N >= 1) {
                tpk = q.Degraded(b2.C);
                ty = std::max((r1 + tk) * (xi + 1.0) / 2.0 - tk, xi * tpk);
                wpk = CappedRatio(r1 - ty, r1 - b1.V) * lastPlastic + b2.S + lastPeak;
            }
        }
        const double left = std::max(0.0, q.wres - q.Consumed(b2.C));
        if (std::fabs(tc) > -V || beyond)
            Varnek::Settlement::AddFinitePoint(out, xc, tc);
        else if (nearestKept && std::fabs(nearestForce) > -V + kYieldMargin)
            Varnek::Settlement::AddFinitePoint(out, xc + (V - tc) / ke, V);
        const double x0 = xc + std::fabs(tc) / ke;
        Varnek::Settlement::AddFinitePoint(out, x0, 0.0);
        const double x1 = x0 + ty / ke;
        wpk = PeakPastYield(x1, ty, wpk, tpk, ke, 1.0);
        Varnek::Settlement::AddFinitePoint(out, x1, ty);
        AddHardening(out, x1, ty, wpk, tpk, ke, 9, 1.0);
        Varnek::Settlement::AddFinitePoint(out, wpk, tpk);
        if (left > 0.0)
            AddSoftening(out, q, wpk, left, q.Consumed(b2.C), 1.0);
    } else if (tc <= 0.0) {
        // Case 3: moved forward with a negative force.
        if (!beyond) {
            const double tk = branchPeak();
            double V = b2.V, P = b2.P;
            if (N >= 2) {
                if (rev) {
                    V = std::max((r0 - b1.T) * (xi + 1.0) / 2.0 + b1.T, xi * tk);
                    P = CappedRatio(r0 - V, r0 - b0.V) * earlierPlastic + earlierPeak - lastTotal;
                }
            } else if (rev) {
                V = xi * tk;
                if (N <= 0)
                    P = q.wpeak;
                else
                    P = b1.F ? xs - ts / ke + q.wpeak : xs + (V - ts) / ke + ((tk - V) / ke + q.wpl);
            }
            storeBranch(V, P);
            usualUpdates();
            double tpk = tf, ty = xi * tf, wpk = xc - (ty + tc) / ke - ((tf - ty) / ke + q.wpl);
            if (N >= 1) {
                tpk = q.Degraded(b2.C);
                ty = std::max(std::fabs((r1 - tc) * (xi + 1.0) / 2.0 + tc), xi * tpk);
                wpk = CappedRatio(ty + r1, r1 - b1.V) * lastPlastic + b2.D + lastPeak;
            }
            const double x1 = xc - tc / ke - ty / ke;
            wpk = PeakPastYield(x1, ty, wpk, tpk, ke, -1.0);
            Varnek::Settlement::AddFinitePoint(out, x1, -ty);
            AddHardening(out, x1, ty, wpk, tpk, ke, 9, -1.0);
            Varnek::Settlement::AddFinitePoint(out, wpk, -tpk);
            // The path beyond the new trough softens over the curve's whole length: the consumed
            // part only lowers the forces along it.
            if (q.wres > 0.0)
                AddSoftening(out, q, wpk, -q.wres, q.Consumed(b2.C), -1.0);
        }
    } else {
        // Case 4: moved forward with a positive force, towards negative forces after a reversal.
        double V = b2.V, tpk = 0.0, ty = 0.0, wpk = 0.0;
        if (!beyond) {
            const double tk = branchPeak();
            double P = b2.P;
            if (N >= 2) {
                if (rev) {
                    V = std::max((r0 - b1.T) * (xi + 1.0) / 2.0 + b1.T, xi * tk);
                    P = CappedRatio(r0 - V, r0 - b0.V) * earlierPlastic + earlierPeak + lastTotal;
                }
            } else if (rev) {
                V = xi * tk;
                if (N <= 0)
                    P = q.wpeak;
                else
                    P = b1.F ? xs - ts / ke + q.wpeak : xs + (V - ts) / ke + ((tk - V) / ke + q.wpl);
            }
            storeBranch(V, P);
            usualUpdates();
            b2.Q = 0.0;
            tpk = tf;
            ty = xi * tf;
            wpk = xc - (ty + tc) / ke - ((tf - ty) / ke + q.wpl);
            if (N >= 1) {
                tpk = q.Degraded(b2.C);
                ty = std::max(std::fabs((r1 - tc) * (xi + 1.0) / 2.0 + tc), xi * tpk);
                wpk = CappedRatio(ty + r1, r1 - b1.V) * lastPlastic + b2.D + lastPeak;
            }
        } else {
            double s2 = 0.0, s3 = 0.0;
            if (!rev && wasBeyond) {
                s3 = xc - xs;
                s2 = s3 - (tc - ts) / ke;
            } else {
                ZeroForceDisplacement zero(table);
                s2 = xc - (zero() + tc / ke);
                s3 = xc - xPeak;
            }
            double tk = tf, P = b2.P;
            if (N <= 0) {
                if (rev) {
                    V = xi * tf;
                    P = q.wpeak;
                }
            } else if (N == 1) {
                tk = b1.F ? b1.Q : tf;
                if (rev) {
                    V = xi * tk;
                    P = xs + (V - ts) / ke + ((tk - V) / ke + q.wpl);
                }
            } else {
                tk = q.Degraded(b1.C);
                if (rev) {
                    V = std::max((r0 - b1.T) * (xi + 1.0) / 2.0 + b1.T, xi * tk);
                    P = CappedRatio(r0 - V, r0 - b0.V) * earlierPlastic + earlierPeak + lastTotal;
                }
            }
            storeBranch(V, P);
            beyondUpdates(xc - ((tk - ts) / ke + xs), tk, s2, s3);
            tpk = tc;
            ty = xi * tc;
            wpk = xc - tc / ke - q.wpeak;
            if (N >= 1) {
                tpk = q.Degraded(b2.C);
                ty = std::max(std::fabs((r1 - tc) * (xi + 1.0) / 2.0 + tc), xi * tpk);
                wpk = CappedRatio(ty + r1, r1 - b1.V) * lastPlastic + b2.S + lastPeak;
            }
        }
        const double left = std::max(0.0, q.wres - q.Consumed(b2.C));
        if (V < tc || beyond)
            Varnek::Settlement::AddFinitePoint(out, xc, tc);
        else if (nearestKept && nearestForce > V + kYieldMargin)
            Varnek::Settlement::AddFinitePoint(out, xc + (V - tc) / ke, V);
        const double x0 = xc - tc / ke;
        Varnek::Settlement::AddFinitePoint(out, x0, 0.0);
        const double x1 = x0 - ty / ke;
        wpk = PeakPastYield(x1, ty, wpk, tpk, ke, -1.0);
        Varnek::Settlement::AddFinitePoint(out, x1, -ty);
        AddHardening(out, x1, ty, wpk, tpk, ke, 9, -1.0);
        Varnek::Settlement::AddFinitePoint(out, wpk, -tpk);
        if (!beyond)
            AddSoftening(out, q, wpk, -left, q.Consumed(b2.C), -1.0);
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
    const PileGeoLayer& layer = Varnek::LayerOf(Varnek::ProfileOf(model, m_iStage, m_iSoilProfile),
                                                LayerTheLevelIsPresentIn(m_vecNodeLevel(n)));
    const double topLevel = m_iLevelSign * static_cast<double>(layer.GetTopLevel());
    const double E = curve.m_YoungsModulus + (topLevel - m_vecNodeLevel(n)) * curve.m_YoungsModulusGradient;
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
            wpk = PeakPastYield(x1, ty, wpk, h, K, 1.0);
            Varnek::Settlement::AddFinitePoint(*out, x1, ty);
            AddHardening(*out, x1, ty, wpk, h, K, 8, 1.0);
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
