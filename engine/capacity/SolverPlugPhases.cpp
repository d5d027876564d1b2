// CSolver: the soil plug of an open section carried across one stretch of the toe interval, moving up into the pile (unplugged) or carried down with it (plugged).
#include "engine/capacity/Solver.h"

#include "engine/capacity/SolverToolkit.h"
#include "engine/design/NumericalKit.h"
#include "engine/model/PileData.h"
#include "engine/model/SkinFrictionCalculation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace {

using Law = CSolver::TAU_SF_VARIATION;

// A stretch can change regime many times only through a pathological soil profile; past this many
// hand-overs the rest of the stretch is settled in its current regime, so that every input ends.
constexpr int kMaxHandOvers = 1000;
// N: a base force above the plug's resistance by more than this sets the plug moving at once.
constexpr double kExcessTolerance = 1e-6;
// Searches of a plug balanced at the stretch start begin this fraction of the stretch below it, past
// the balance point itself.
constexpr double kBalancedStartFraction = 1e-6;
// m: a plug that comes to rest with no more than this left of the stretch ends the stretch there.
constexpr double kLeastRemainder = 0.001;
// m: the plugged phase of the soil-following laws searches from this depth with this fixed step, and
// takes no failure closer to the start than kLeastFailureDepth.
constexpr double kPluggedSearchStart = 1e-6;
constexpr double kPluggedSearchStep = 0.01;
constexpr double kLeastFailureDepth = 1e-4;
// Below this |P·g_τ/2| (N/m2) the closed form treats the friction gained as linear in the depth.
constexpr double kQuadraticThreshold = 0.001;

// Laws whose unit friction is linear from the stretch start.
bool IsLinearLaw(Law law)
{
    return law == CSolver::TAU_LINEAR || law == CSolver::TAU_LINEAR_BEREZANTZEV || law == CSolver::TAU_LINEAR_BOLTON;
}

// Laws whose end-bearing force is the soil's at each depth rather than a straight line.
bool FollowsTheSoil(Law law) { return law == CSolver::TAU_LINEAR_BEREZANTZEV || law == CSolver::TAU_LINEAR_BOLTON; }

// The rest of a stretch: where it starts (m below the interval top), how long it is (m), the plug
// state there (N), the unit friction there (Pa) with its gradient (Pa/m), and the end-bearing force
// there (N) with its growth (N/m).
struct Stretch
{
    double m_dStart = 0.0;
    double m_dLength = 0.0;
    double m_dB = 0.0;
    double m_dA = 0.0;
    double m_dTau = 0.0;
    double m_dTauGradient = 0.0;
    double m_dQb = 0.0;
    double m_dQbGradient = 0.0;
};

// What stays fixed along one stretch: the section's plug geometry, the sign rules of the handling
// option, the law and the soil of the toe interval.
class CPlugSoil
{
public:
    CPlugSoil(const CSolver& solver, int iSection, int iLevel, bool bNegSF, Law law)
        : m_Interval(solver.m_MatArray.at(static_cast<std::size_t>(iLevel))),
          m_Calculator(Varnek::Capacity::BoundCalculator(solver)),
          m_iSection(iSection),
          m_Levels(Varnek::Capacity::Levels(solver)),
          m_Law(law)
    {
        // The section's own quantities in single precision: the plug fills the gross area less the
        // wall at the toe, and rubs on the internal perimeter.
        const double depth = Varnek::Capacity::MidDepthBelowHead(solver, m_Interval);
        const float gross = solver.GetCrossSectionParameter(iSection, CSolver::AREA, depth, 1, 0);
        const float wall = solver.GetCrossSectionParameter(iSection, CSolver::AREA, depth, 0, 0);
        m_dPlugArea = gross - wall;
        m_dPerimeter = solver.GetCrossSectionParameter(iSection, CSolver::INTERNAL_PERIMETER, depth, 0, 0);
        m_dFactor = solver.m_pPileData->m_PileGeometry.GetIntSF();

        const AnalysisOptions::NEG_SF_HANDLER handler = solver.m_pPileData->m_AnalysisOptions.m_eNegSFHandler;
        m_bIncrementFree = handler == AnalysisOptions::LEGACY_INCREMENT_FREE;
        m_bTargetIsA = bNegSF && (handler == AnalysisOptions::CONSIDER_INTERNAL_NSF || m_bIncrementFree);
        m_bNegSF = bNegSF;
    }

    Law GetLaw() const { return m_Law; }
    bool IncrementFree() const { return m_bIncrementFree; }
    bool NegSF() const { return m_bNegSF; }
    bool TargetIsA() const { return m_bTargetIsA; }
    double Perimeter() const { return m_dPerimeter; }
    // f·P (m): the friction force per metre of plug per Pa of unit friction.
    double FrictionPerimeter() const { return m_dFactor * m_dPerimeter; }
    // Under LEGACY_INCREMENT_FREE the negative skin friction works against the plug's resistance and,
    // in a negative-skin-friction layer, the friction gain against the plug's movement.
    double ResistanceSignOfA() const { return m_bIncrementFree ? -1.0 : 1.0; }
    double GainSign() const { return m_bIncrementFree && m_bNegSF ? -1.0 : 1.0; }

    double PlugResistance(const Stretch& s) const { return s.m_dB + ResistanceSignOfA() * s.m_dA; }
    double Target(const Stretch& s) const { return m_bTargetIsA ? s.m_dA : s.m_dB; }
    double Other(const Stretch& s) const { return m_bTargetIsA ? s.m_dB : s.m_dA; }
    Stretch WithTarget(Stretch s, double value) const
    {
        (m_bTargetIsA ? s.m_dA : s.m_dB) = value;
        return s;
    }

    // The end-bearing force (N) on the plug base with the toe at depth ζ below the interval top: the
    // soil's unit end bearing there, within the material's own limit, on the plug area.
    double EndBearingForce(double zeta) const
    {
        const double level = m_Levels.LevelBelow(m_Interval.m_fTopLevel, zeta);
        return m_Calculator.GetEndBearingStress(m_iSection, m_Interval.m_iLayer, level, false, 0.0, true, false) *
               m_dPlugArea;
    }

    // The end-bearing force x m below the stretch start: the soil's for the soil-following laws, else
    // the straight line from the start.
    double BaseForce(const Stretch& s, double x) const
    {
        return FollowsTheSoil(m_Law) ? EndBearingForce(s.m_dStart + x) : s.m_dQb + s.m_dQbGradient * x;
    }

    // The unit internal friction (Pa) z m below the stretch start.
    double UnitFriction(const Stretch& s, double z) const
    {
        return IsLinearLaw(m_Law) ? s.m_dTau + s.m_dTauGradient * z : SoilFriction(s.m_dStart + z);
    }

    // The friction the moving plug gains over the first x m of the stretch (N): f·P·∫τ. The root
    // searches ask for it at every point they look at; a friction linear in the depth integrates in
    // closed form (the Weddle rule is exact for it, to rounding), the others by the rule.
    double FrictionGain(const Stretch& s, double x) const
    {
        if (IsLinearLaw(m_Law))
            return FrictionPerimeter() * (s.m_dTau * x + 0.5 * s.m_dTauGradient * x * x);
        return FrictionPerimeter() * WeddleIntegral([&](double z) { return UnitFriction(s, z); }, 0.0, x);
    }

    // Whether the unit friction never turns along the interval: the linear laws, and API method 1
    // where the strength and the effective stress (both not negative) do not move in opposite
    // directions, as each branch of the law then moves with them, and so does the lesser of the two.
    bool FrictionMonotone() const
    {
        if (IsLinearLaw(m_Law))
            return true;
        if (m_Law != CSolver::TAU_API1_HIGH_PSI && m_Law != CSolver::TAU_API1_LOW_PSI)
            return false;
        const double cuTop = m_Interval.m_fCuTop;
        const double cuBottom = m_Interval.m_fCuBottom;
        const double sigmaTop = m_Interval.m_fVertEffStressTop;
        const double sigmaBottom = m_Interval.m_fVertEffStressBottom;
        return std::min({cuTop, cuBottom, sigmaTop, sigmaBottom}) >= 0.0 &&
               (cuBottom - cuTop) * (sigmaBottom - sigmaTop) >= 0.0;
    }

    // The rest of the stretch from x m below its start, with the unit friction tau (Pa) there.
    Stretch Remainder(const Stretch& s, double x, double tau) const
    {
        Stretch rest = s;
        rest.m_dStart = s.m_dStart + x;
        rest.m_dLength = s.m_dLength - x;
        rest.m_dTau = tau;
        rest.m_dQb = EndBearingForce(rest.m_dStart);
        return rest;
    }

    // The growth of the soil's end-bearing force at the stretch start (N/m), by a forward difference
    // over 1 % of the stretch, shrunk until it settles.
    double SoilBaseForceGrowth(const Stretch& s) const
    {
        const auto force = [&](double v) { return EndBearingForce(s.m_dStart + v); };
        return ShrinkingForwardDifference(force, 0.01 * s.m_dLength).m_dSlope;
    }

private:
    // The unit friction of the non-linear laws at depth ζ (Pa), from the undrained strength and the
    // vertical effective stress going linearly between the interval's two levels. The adhesion
    // factors keep their bounds (API method 2 between 0.5 and 1, API method 1 at most 1).
    double SoilFriction(double zeta) const
    {
        const double cu = AlongInterval(m_Interval.m_fCuTop, m_Interval.m_fCuBottom, zeta);
        switch (m_Law) {
        case CSolver::TAU_API1_HIGH_PSI:
            return ApiMethod1UnitFriction(
                cu, AlongInterval(m_Interval.m_fVertEffStressTop, m_Interval.m_fVertEffStressBottom, zeta), 0.25);
        case CSolver::TAU_API1_LOW_PSI:
            return ApiMethod1UnitFriction(
                cu, AlongInterval(m_Interval.m_fVertEffStressTop, m_Interval.m_fVertEffStressBottom, zeta), 0.5);
        case CSolver::TAU_API2: return cu * m_Calculator.GetAlpha_By_API_Method2(cu);
        case CSolver::TAU_IS_2911: return cu * m_Calculator.GetAlpha_By_IS2911(cu);
        default: return 0.0; // the linear laws do not read the soil
        }
    }

    // A value going linearly from the interval's top to its bottom, at depth ζ; an interval of no
    // thickness holds its top value.
    double AlongInterval(double top, double bottom, double zeta) const
    {
        const double thickness = m_Interval.m_fThickness;
        return thickness > 0.0 ? top + (bottom - top) * zeta / thickness : top;
    }

    const CMaterialLayer& m_Interval;
    CSkinFrictionCalculation m_Calculator;
    int m_iSection = 0;
    Varnek::CLevels m_Levels; // of the solver's soil profile
    Law m_Law = CSolver::TAU_LINEAR;
    double m_dPlugArea = 0.0;  // m2
    double m_dPerimeter = 0.0; // m
    double m_dFactor = 1.0;    // internal friction factor
    bool m_bIncrementFree = false;
    bool m_bTargetIsA = false;
    bool m_bNegSF = false;
};

// The step of the root searches of a stretch: 1 % of it, at most 0.01 m.
double SearchStep(double length) { return 0.01 * std::min(length, 1.0); }

// Where a moving plug comes to rest: the friction it has gained (with its sign) and its resistance at
// the start balance the base force.
struct UnpluggedResidual
{
    const CPlugSoil* m_pSoil;
    Stretch m_Stretch;

    double operator()(double x) const
    {
        const CPlugSoil& soil = *m_pSoil;
        return soil.GainSign() * soil.FrictionGain(m_Stretch, x) + soil.PlugResistance(m_Stretch) -
               soil.BaseForce(m_Stretch, x);
    }

    // The depths that part [lo, hi] into stretches over which the residual is monotone (none: it is
    // monotone throughout); nullopt when they are not known. With the base force a straight line the
    // residual's slope, ±f·P·τ(x) − U, moves with the unit friction: a friction that never turns
    // leaves the slope at most one change of sign, where the residual turns.
    std::optional<std::vector<double>> Turns(double lo, double hi) const
    {
        const CPlugSoil& soil = *m_pSoil;
        if (FollowsTheSoil(soil.GetLaw()) || !soil.FrictionMonotone())
            return std::nullopt;
        const auto slope = [&](double x) {
            return soil.GainSign() * soil.FrictionPerimeter() * soil.UnitFriction(m_Stretch, x) -
                   m_Stretch.m_dQbGradient;
        };
        const double ends = slope(lo) * slope(hi);
        if (ends >= 0.0)
            return std::vector<double>{};
        if (!(ends < 0.0))
            return std::nullopt; // a friction that is no number: nothing is known
        return std::vector<double>{BisectOnArgument(slope, lo, hi)};
    }
};

// Where a holding plug starts to move: the friction it could gain per metre, f·P·τ, falls to the
// growth of the base force.
struct HoldingTransitionResidual
{
    const CPlugSoil* m_pSoil;
    Stretch m_Stretch;

    double operator()(double x) const
    {
        return m_pSoil->FrictionPerimeter() * m_pSoil->UnitFriction(m_Stretch, x) - m_Stretch.m_dQbGradient;
    }
};

// Where a plugged plug fails: the soil's base force reaches its resistance.
struct PluggedFailureResidual
{
    const CPlugSoil* m_pSoil;
    Stretch m_Stretch;

    double operator()(double x) const
    {
        const double signOfA = m_pSoil->IncrementFree() && m_pSoil->NegSF() ? -1.0 : 1.0;
        return signOfA * m_Stretch.m_dA + m_Stretch.m_dB - m_pSoil->EndBearingForce(m_Stretch.m_dStart + x);
    }
};

// The regime that takes over the rest of a stretch: the unplugged phase classifying its start, the
// unplugged phase with a plug known to move (it has just passed a holding transition), or the plugged
// phase.
enum class Regime { UNPLUGGED, MOVING, PLUGGED };

struct HandOver
{
    Regime m_Regime;
    Stretch m_Stretch;
};

// The chain of regimes across one stretch, run as a loop: each regime settles the stretch or hands
// the rest of it over. Outputs are written as the regimes go; the last value written holds.
class CPlugChain
{
public:
    CPlugChain(const CPlugSoil& soil, double& dBOut, double& dAOut) : m_Soil(soil), m_rBOut(dBOut), m_rAOut(dAOut) {}

    void Run(Regime regime, const Stretch& stretch)
    {
        std::optional<HandOver> next = HandOver{regime, stretch};
        for (int handOvers = 0; next.has_value(); ++handOvers) {
            const bool mayHandOver = handOvers < kMaxHandOvers;
            const HandOver current = *next;
            next = current.m_Regime == Regime::PLUGGED
                       ? Plugged(current.m_Stretch, mayHandOver)
                       : Unplugged(current.m_Stretch, current.m_Regime == Regime::MOVING, mayHandOver);
        }
    }

private:
    std::optional<HandOver> Unplugged(Stretch s, bool bMoving, bool mayHandOver)
    {
        WriteOther(m_Soil.Other(s));
        if (FollowsTheSoil(m_Soil.GetLaw()))
            s.m_dQbGradient = m_Soil.SoilBaseForceGrowth(s);

        // The plug moves when the base force exceeds its resistance, or grows faster than the friction
        // the moving plug would gain, f·P·τ (which also decides where a holding plug starts to move).
        const double excess = s.m_dQb - m_Soil.PlugResistance(s);
        const double growth = s.m_dQbGradient;
        const double gainRate = m_Soil.FrictionPerimeter() * s.m_dTau;
        const bool rising = m_Soil.IncrementFree() ? growth > gainRate * (m_Soil.NegSF() ? -1.0 : 1.0)
                                                   : growth > 0.0 && growth > gainRate;
        if (bMoving || excess > kExcessTolerance || rising)
            return Moving(s, excess > kExcessTolerance, mayHandOver);
        return Holding(s, mayHandOver);
    }

    std::optional<HandOver> Moving(const Stretch& s, bool bFromStart, bool mayHandOver)
    {
        const double length = s.m_dLength;
        RootScan rest;
        if (mayHandOver) {
            const double lowest = bFromStart ? 0.0 : kBalancedStartFraction * length;
            // Where the residual is monotone the grid step with the first sign change is found by
            // halving the grid: the same step, and the same root, as walking it.
            const UnpluggedResidual residual{&m_Soil, s};
            const std::optional<std::vector<double>> turns = residual.Turns(lowest, length);
            rest = turns ? ScanForMonotoneRoot(residual, lowest, length, SearchStep(length), *turns)
                         : ScanForRoot(residual, lowest, length, SearchStep(length));
        }
        if (!rest.m_bFound) {
            WriteTarget(m_Soil.Target(s) + m_Soil.FrictionGain(s, length));
            return std::nullopt;
        }
        const double x = rest.m_dRoot;
        const double target = m_Soil.Target(s) + m_Soil.FrictionGain(s, x);
        WriteTarget(target);
        if (!(length - x > kLeastRemainder))
            return std::nullopt;
        return HandOver{Regime::UNPLUGGED,
                        m_Soil.Remainder(m_Soil.WithTarget(s, target), x, m_Soil.UnitFriction(s, x))};
    }

    std::optional<HandOver> Holding(const Stretch& s, bool mayHandOver)
    {
        const double length = s.m_dLength;
        const double growth = s.m_dQbGradient;
        const double fp = m_Soil.FrictionPerimeter();
        const double threshold = m_Soil.IncrementFree() && m_Soil.NegSF() ? -fp * s.m_dTau : 0.0;
        // A base force that does not grow leaves the plug where it is: the plugged phase carries it.
        if (growth <= threshold)
            return Plugged(s, mayHandOver);

        std::optional<double> transition;
        if (mayHandOver) {
            if (IsLinearLaw(m_Soil.GetLaw())) {
                // f·P·(τ + g·x) = U in closed form; no gradient, no transition.
                const double slope = fp * s.m_dTauGradient;
                const double x = slope != 0.0 ? (growth - fp * s.m_dTau) / slope : 0.0;
                if (x > 0.0 && x < length)
                    transition = x;
            } else {
                // f·P·τ − U moves with the unit friction.
                const HoldingTransitionResidual residual{&m_Soil, s};
                const double lowest = kBalancedStartFraction * length;
                const RootScan scan = m_Soil.FrictionMonotone()
                                          ? ScanForMonotoneRoot(residual, lowest, length, SearchStep(length))
                                          : ScanForRoot(residual, lowest, length, SearchStep(length));
                if (scan.m_bFound)
                    transition = scan.m_dRoot;
            }
        }
        if (!transition.has_value()) {
            // At the stretch end the mobilised friction balances the base force.
            const double force = m_Soil.EndBearingForce(s.m_dStart + length);
            WriteTarget(m_Soil.IncrementFree() ? force + m_Soil.Other(s) : force - m_Soil.Other(s));
            return std::nullopt;
        }
        // Up to the transition the mobilised friction follows the base force; beyond it the plug can
        // no longer keep up and moves, whatever a re-classification at the exact balance would say.
        const double x = *transition;
        const double target = m_Soil.Target(s) + growth * x;
        WriteTarget(target);
        return HandOver{Regime::MOVING, m_Soil.Remainder(m_Soil.WithTarget(s, target), x, m_Soil.UnitFriction(s, x))};
    }

    std::optional<HandOver> Plugged(const Stretch& s, bool mayHandOver)
    {
        const double length = s.m_dLength;
        std::optional<double> failure;
        if (mayHandOver) {
            if (!FollowsTheSoil(m_Soil.GetLaw())) {
                const double growth = s.m_dQbGradient;
                if (growth > 0.0) {
                    const double x = (s.m_dB + s.m_dA - s.m_dQb) / growth;
                    if (x > 0.0 && x < length)
                        failure = x;
                }
            } else {
                const RootScan scan =
                    ScanForRoot(PluggedFailureResidual{&m_Soil, s}, kPluggedSearchStart, length, kPluggedSearchStep);
                if (scan.m_bFound && std::abs(scan.m_dRoot) >= kLeastFailureDepth)
                    failure = scan.m_dRoot;
            }
        }
        if (!failure.has_value()) {
            m_rBOut = s.m_dB;
            m_rAOut = s.m_dA;
            return std::nullopt;
        }
        const double x = *failure;
        return HandOver{Regime::UNPLUGGED, m_Soil.Remainder(s, x, s.m_dTau + s.m_dTauGradient * x)};
    }

    void WriteTarget(double value) { (m_Soil.TargetIsA() ? m_rAOut : m_rBOut) = value; }
    void WriteOther(double value) { (m_Soil.TargetIsA() ? m_rBOut : m_rAOut) = value; }

    const CPlugSoil& m_Soil;
    double& m_rBOut;
    double& m_rAOut;
};

} // namespace

void CSolver::EvaluateUnpluggedPhase(int iSection, int iLevel, bool bNegSF, TAU_SF_VARIATION eLaw, double dStart,
                                     double dLength, double dBIn, double dAIn, double dTauIn, double dTauGradient,
                                     double dQbIn, double dQbGradient, double& dBOut, double& dAOut)
{
    const CPlugSoil soil(*this, iSection, iLevel, bNegSF, eLaw);
    CPlugChain(soil, dBOut, dAOut)
        .Run(Regime::UNPLUGGED, {dStart, dLength, dBIn, dAIn, dTauIn, dTauGradient, dQbIn, dQbGradient});
}

void CSolver::EvaluatePluggedPhase(int iSection, int iLevel, bool bNegSF, TAU_SF_VARIATION eLaw, double dStart,
                                   double dLength, double dBIn, double dAIn, double dTauIn, double dTauGradient,
                                   double dQbIn, double dQbGradient, double& dBOut, double& dAOut)
{
    const CPlugSoil soil(*this, iSection, iLevel, bNegSF, eLaw);
    CPlugChain(soil, dBOut, dAOut)
        .Run(Regime::PLUGGED, {dStart, dLength, dBIn, dAIn, dTauIn, dTauGradient, dQbIn, dQbGradient});
}

void CSolver::EvaluateUnpluggedPhaseConstantAlpha(int iSection, int iLevel, bool bNegSF, TAU_SF_VARIATION eLaw,
                                                  double dStart, double dLength, double dBIn, double dAIn,
                                                  double dTauIn, double dTauGradient, double dQbIn, double dQbGradient,
                                                  double& dBOut, double& dAOut)
{
    const CPlugSoil soil(*this, iSection, iLevel, bNegSF, eLaw);
    const Stretch s{dStart, dLength, dBIn, dAIn, dTauIn, dTauGradient, dQbIn, dQbGradient};
    (soil.TargetIsA() ? dBOut : dAOut) = soil.Other(s);

    // r(x) = c + a·x + b·x², the plug's resistance with the friction gained (t·∫τ, t = ±P) less the
    // base force: the plug moves while r < 0 and comes to rest where r returns to 0.
    const double t = soil.Perimeter() * soil.GainSign();
    const double c = dBIn + dAIn - dQbIn;
    const double a = t * dTauIn - dQbGradient;
    double b = t * dTauGradient / 2.0;
    if (std::abs(b) < kQuadraticThreshold)
        b = 0.0;
    const bool movingAtStart = c < 0.0 || (c == 0.0 && (a < 0.0 || (a == 0.0 && b < 0.0)));
    if (!movingAtStart) {
        EvaluatePluggedPhase(iSection, iLevel, bNegSF, eLaw, dStart, dLength, dBIn, dAIn, dTauIn, dTauGradient, dQbIn,
                             dQbGradient, dBOut, dAOut);
        return;
    }

    // The first depth past the start where r reaches 0 again.
    std::optional<double> rest;
    const auto consider = [&](double x) {
        if (x > 0.0 && x <= dLength && (!rest.has_value() || x < *rest))
            rest = x;
    };
    if (b == 0.0) {
        if (a > 0.0)
            consider(-c / a);
    } else {
        const double discriminant = a * a - 4.0 * b * c;
        if (discriminant >= 0.0) {
            consider((-a - std::sqrt(discriminant)) / (2.0 * b));
            consider((-a + std::sqrt(discriminant)) / (2.0 * b));
        }
    }

    const auto gained = [&](double x) { return soil.Perimeter() * (dTauIn * x + dTauGradient * x * x / 2.0); };
    const double start = soil.Target(s);
    if (!rest.has_value()) {
        (soil.TargetIsA() ? dAOut : dBOut) = start + gained(dLength);
        return;
    }
    // At rest the base force equals the plug's resistance B + A (the root says so); it is handed over
    // as that balance, so that the rounding of the root cannot make the plug fail again at once.
    const double x = *rest;
    const Stretch atRest = soil.WithTarget(s, start + gained(x));
    (soil.TargetIsA() ? dAOut : dBOut) = soil.Target(atRest);
    EvaluatePluggedPhase(iSection, iLevel, bNegSF, eLaw, dStart + x, dLength - x, atRest.m_dB, atRest.m_dA,
                         dTauIn + dTauGradient * x, dTauGradient, atRest.m_dB + atRest.m_dA, dQbGradient, dBOut, dAOut);
}
