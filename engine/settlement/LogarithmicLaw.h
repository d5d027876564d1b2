// Private to the settlement analysis: the logarithmic load-transfer law, its hardening from a yield point to a peak, its softening held at the residual, its degraded peak and where a rewritten peak may lie.
#pragma once

#include "engine/model/ElasPlasTZTipLoadCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Varnek::Settlement {

// The hardening law's exponent n has a pole at alpha = 1; within this of it the law is its limit,
// the straight line (alpha is a ratio).
inline constexpr double kStraightHardening = 1e-9;
// The softening law's factor: 1.1 (1 - exp(-2.4)) is just over 1, so the residual is reached at
// the full softening length.
inline constexpr double kSofteningDecay = 2.4;
inline constexpr double kSofteningScale = 1.1;

// The logarithmic hardening law from a yield point (x1, ty) to a peak (wpk, tpk) under the elastic
// stiffness K, heading the way `sign` gives (+1 towards greater displacements): force magnitude
// ty + K d (1 - c ln(1 + K d / (tpk - ty))^n) at a distance d from x1 along the way, with
// alpha = d_pk K / (tpk - ty) (d_pk the peak's distance), n = ln(alpha + 1)(alpha + 1) / ((alpha -
// 1) alpha) and c = (alpha - 1) / (alpha ln(alpha + 1)^n), so that the law leaves the yield point
// along the elastic line and meets the peak with zero slope. It is written as ((alpha - 1) / alpha)
// (ln(1 + K d / (tpk - ty)) / ln(1 + alpha))^n, the same value without the overflow of
// ln(1 + alpha)^n near alpha = 1. Degenerate paths: alpha = 1 is the law's limit, the straight line
// to the peak; a peak not above the yield force gives the yield force all along.
class CLogHardening
{
public:
    CLogHardening(double x1, double ty, double wpk, double tpk, double K, double sign)
        : m_x1(x1),
          m_ty(ty),
          m_wpk(wpk),
          m_K(K),
          m_Sign(sign),
          m_Rise(tpk - ty),
          m_Alpha(sign * (wpk - x1) * K / m_Rise)
    {
        m_n = std::log(m_Alpha + 1.0) * (m_Alpha + 1.0) / ((m_Alpha - 1.0) * m_Alpha);
    }

    // The force magnitude at point i of 10 between the yield point and the peak (i = 10 the peak).
    double AtPoint(int i) const
    {
        if (!(m_Rise > 0.0))
            return m_ty;
        if (std::fabs(m_Alpha - 1.0) < kStraightHardening)
            return m_ty + m_Rise * i / 10.0;
        const double d = m_Sign * (Displacement(i) - m_x1);
        const double share = std::log(1.0 + m_K * d / m_Rise) / std::log(1.0 + m_Alpha);
        return m_ty + m_K * d * (1.0 - (m_Alpha - 1.0) / m_Alpha * std::pow(share, m_n));
    }
    // m: point i of 10 between the yield point and the peak.
    double Displacement(int i) const { return m_x1 + i * (m_wpk - m_x1) / 10.0; }

    // Points 1 .. count to add(x, force): forces signed by the way the law heads.
    template <class Add>
    void Points(int count, Add&& add) const
    {
        for (int i = 1; i <= count; ++i)
            add(Displacement(i), m_Sign * AtPoint(i));
    }

private:
    double m_x1, m_ty, m_wpk, m_K, m_Sign, m_Rise, m_Alpha, m_n;
};

// Where a branch's peak may lie: beyond its yield point x1 the way the branch heads (sign), and no
// nearer to it than the elastic line from the yield force ty reaches the peak force tpk (K the
// elastic stiffness). A peak placed by the history nearer, or behind the yield point among the
// points ahead of the node (a degraded peak after several reversals), would fold the path back over
// itself, its hardening points interleaved with those behind and ahead: such a peak is moved out to
// where the elastic line meets it, the hardening law's limit.
inline double PeakPastYield(double x1, double ty, double wpk, double tpk, double K, double sign)
{
    const double nearest = std::max(0.0, tpk - ty) / K;
    return sign * (wpk - x1) < nearest ? x1 + sign * nearest : wpk;
}

// The logarithmic t-z law of one node, made from the curve's record and the node: its limiting
// force t_f (N) from the limiting friction over the node's shaft, its elastic stiffness k_e (N/m,
// Randolph and Wroth's shaft spring G A / (r0 ln(r_m / r0))), the plastic part of the peak
// displacement, the residual force and the softening law. A degenerate record (r_m at the radius,
// a modulus of zero) gives a stiffness that is not finite and positive: Usable() says so.
class CLogTZLaw
{
public:
    // diameter and shaftLength (m): the node's; modulus (Pa): the soil's Young's modulus at the
    // node; limitingFriction (Pa): the limiting shaft friction there.
    CLogTZLaw(const CLogTZCurve& curve, double diameter, double shaftLength, double modulus, double limitingFriction)
    {
        const double area = std::numbers::pi * diameter * shaftLength; // m2
        const double r0 = diameter / 2.0;
        const double G = modulus / (2.0 * (1.0 + curve.m_PoissonsRatio));
        tf = LimitingForce(diameter, shaftLength, limitingFriction);
        ke = G * area / (r0 * std::log(curve.m_ShaftBoundaryRadius / r0));
        xi = curve.m_Xi;
        wpeak = curve.m_WPeak;
        wres = curve.m_WRes;
        eta = curve.m_Eta;
        wpl = wpeak - tf / ke;
        tr = curve.m_XiSoft * tf;
    }

    // N: the limiting force of a node's shaft, known before the curve's record is looked up.
    static double LimitingForce(double diameter, double shaftLength, double limitingFriction)
    {
        return limitingFriction * (std::numbers::pi * diameter * shaftLength);
    }

    bool Usable() const { return std::isfinite(ke) && ke > 0.0; }

    double tf = 0.0;    // N: limiting force
    double ke = 0.0;    // N/m: elastic stiffness
    double xi = 0.0;    // yield to peak force
    double wpeak = 0.0; // m: displacement at the peak
    double wres = 0.0;  // m: displacement from the peak to the residual force
    double eta = 0.0;   // exponent of the softening law
    double wpl = 0.0;   // m: plastic part of the peak displacement
    double tr = 0.0;    // N: residual force

    // N and m: the initial curve's yield force and the displacement at which it is met.
    double YieldForce() const { return xi * tf; }
    double YieldDisplacement() const { return YieldForce() / ke; }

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

    // Where a rewritten branch's peak may lie (PeakPastYield) under this law's stiffness.
    double PeakPastYield(double x1, double ty, double wpk, double tpk, double sign) const
    {
        return Varnek::Settlement::PeakPastYield(x1, ty, wpk, tpk, ke, sign);
    }
    // The hardening from a yield point to a peak under this law's stiffness.
    CLogHardening Hardening(double x1, double ty, double wpk, double tpk, double sign) const
    {
        return {x1, ty, wpk, tpk, ke, sign};
    }

    // Softening points after a peak wpk over a length (m, signed by the way the path heads) halved
    // eight times towards the peak, then the residual force at its end, after the consumed
    // softening `consumed`; forces signed by `sign`, to add(x, force).
    template <class Add>
    void SofteningPoints(double wpk, double length, double consumed, double sign, Add&& add) const
    {
        for (int i = 8; i >= 1; --i) {
            const double d = length / std::pow(2.0, i);
            add(wpk + d, sign * Softening(std::fabs(d), consumed));
        }
        add(wpk + length, sign * tr);
    }

    // The initial curve's branch of positive forces from its yield point on, to add(x, force): the
    // yield point, eight hardening points, the peak and, where the curve softens, its softening to
    // the residual. The curve is odd: its negative branch is this one mirrored through the origin.
    template <class Add>
    void InitialBranch(Add&& add) const
    {
        const double zy = YieldDisplacement();
        add(zy, YieldForce());
        Hardening(zy, YieldForce(), wpeak, tf, 1.0).Points(8, add);
        add(wpeak, tf);
        if (wres > 0.0)
            SofteningPoints(wpeak, wres, 0.0, 1.0, add);
    }
};

} // namespace Varnek::Settlement
