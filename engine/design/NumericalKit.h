// Numerical kit of the capacity analysis: composite Weddle integration, bisections, the stepping root search and a shrinking forward difference.
#pragma once

#include <boost/math/tools/roots.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

// Weight of point i (0 ... kWeddleIntervals) of the composite Weddle rule: 1 at both ends, then the
// pattern 5 1 6 1 5 between the joints of two six-interval panels, which count twice (weight 2).
int WeddleWeight(int i);

// Number of equal intervals of every Weddle integration of the analysis (a multiple of 6).
inline constexpr int kWeddleIntervals = 120;

// Integral of g over [a, b] by the composite Weddle rule over 120 equal intervals:
// 0.3·h·Σ w_i·g(a + i·h), h = (b − a)/120. Exact for polynomials up to degree 5, so linear and
// quadratic friction profiles integrate without error. With b < a the result is the negative of
// the integral over [b, a]; with b = a it is 0.
template <class Integrand>
double WeddleIntegral(Integrand&& g, double a, double b)
{
    const double h = (b - a) / kWeddleIntervals;
    double sum = 0.0;
    for (int i = 0; i <= kWeddleIntervals; ++i)
        sum += WeddleWeight(i) * g(a + i * h);
    return 0.3 * h * sum;
}

// The bisections below take no iteration limit: each halving at least halves a finite bracket of
// doubles, so their tolerance (or a bracket that cannot be halved further) stops them within about
// 2100 halvings whatever the residual. They report the halvings made through `halvings` when given.

// The halvings made by boost::math::tools::bisect, from the count it reports: the halvings plus
// three, or two for a root found at an end (no halving).
inline std::uintmax_t BisectionHalvings(std::uintmax_t reported) { return reported > 3 ? reported - 3 : 0; }

// Root of g in [lo, hi] by bisection that stops once the bracket is at most 1e-10 wide (or cannot
// be halved further); the midpoint of the final bracket. A residual that is exactly 0 at an end
// gives that end (no halving). Raises boost::math::evaluation_error (a std::runtime_error) when
// lo >= hi or when g shows no sign change over the bracket.
template <class Residual>
double BisectOnArgument(Residual g, double lo, double hi, std::uintmax_t* halvings = nullptr)
{
    std::uintmax_t iterations = std::numeric_limits<std::uintmax_t>::max();
    const auto bracket = boost::math::tools::bisect(
        g, lo, hi, [](double a, double b) { return std::abs(a - b) <= 1e-10; }, iterations);
    if (halvings != nullptr)
        *halvings = BisectionHalvings(iterations);
    return 0.5 * (bracket.first + bracket.second);
}

// Bisection of a bracket [lo, hi] over which g changes sign, stopping once the residual's values at
// the two current ends differ by less than 1e-10 (or the bracket cannot be halved further). The
// termination test evaluates its own copy of g at both ends. Returns the final bracket.
template <class Residual>
std::pair<double, double> BisectOnResidual(Residual g, double lo, double hi, std::uintmax_t* halvings = nullptr)
{
    std::uintmax_t iterations = std::numeric_limits<std::uintmax_t>::max();
    const auto bracket = boost::math::tools::bisect(
        g, lo, hi, [g](double a, double b) { return std::abs(g(b) - g(a)) < 1e-10; }, iterations);
    if (halvings != nullptr)
        *halvings = BisectionHalvings(iterations);
    return bracket;
}

// Result of ScanForRoot: the root (0 when none was found), whether one was found, and the halvings
// of the bisection that refined it (0 when none was found).
struct RootScan
{
    double m_dRoot = 0.0;
    bool m_bFound = false;
    std::uintmax_t m_Halvings = 0;
};

// First sign change of g over [a, b], stepping from a by h: the steps end at the grid points a + k·h
// (k = 1 ... n, n = trunc((b − a)/h)) and, when a + n·h falls short of b, at b itself (a last, shorter
// step), so that the whole interval is examined however short it is; a grid point that rounding puts
// past b is taken as b. The first step that shows a sign change is refined by BisectOnResidual; the
// root is the upper end of the final bracket. A grid value of exactly 0 counts as a sign change. With
// b <= a, h <= 0 or a bound that is not finite it examines nothing. Never raises.
template <class Residual>
RootScan ScanForRoot(Residual g, double a, double b, double h)
{
    RootScan scan;
    if (!(b > a) || !(h > 0.0) || !std::isfinite(a) || !std::isfinite(b))
        return scan;
    // The count of whole steps, cut at the largest int rather than left to an undefined conversion
    // (a step too small for the interval then ends in one long last step).
    const double steps = (b - a) / h;
    const int n = steps < static_cast<double>(std::numeric_limits<int>::max()) ? static_cast<int>(steps)
                                                                               : std::numeric_limits<int>::max();
    const auto examine = [&](double lower, double upper) {
        if (g(upper) * g(lower) > 0.0)
            return false;
        scan.m_dRoot = BisectOnResidual(g, lower, upper, &scan.m_Halvings).second;
        scan.m_bFound = true;
        return true;
    };
    double lower = a;
    for (int k = 1; k <= n && lower < b; ++k) {
        const double upper = std::min(a + k * h, b);
        if (examine(lower, upper))
            return scan;
        lower = upper;
    }
    if (lower < b)
        examine(lower, b);
    return scan;
}

// Slope of a function at 0 by a shrinking forward difference, and how many times the step was shrunk.
struct ShrinkingDifference
{
    double m_dSlope = 0.0;
    int m_iRefinements = 0;
};

// The slope (f(V) − f(0))/V, first with V = firstStep, then with V shrunk tenfold at each refinement
// until two successive slopes agree within 0.5 % of their sum or V falls below 1e-10; the last slope.
// A function that does not change over the first step is settled by the first refinement (slope 0).
// A first step that is not a positive finite length gives slope 0 without evaluating f.
template <class Function>
ShrinkingDifference ShrinkingForwardDifference(Function f, double firstStep)
{
    ShrinkingDifference result;
    if (!(firstStep > 0.0) || !std::isfinite(firstStep))
        return result;
    const double atZero = f(0.0);
    double step = firstStep;
    result.m_dSlope = (f(step) - atZero) / step;
    for (;;) {
        step *= 0.1;
        const double previous = result.m_dSlope;
        result.m_dSlope = (f(step) - atZero) / step;
        ++result.m_iRefinements;
        if (step < 1e-10 || std::abs(previous - result.m_dSlope) <= 0.005 * std::abs(previous + result.m_dSlope))
            return result;
    }
}

// Unit shaft friction of API method 1 written as a power law of the stresses (Pa):
// min(c_u, 0.5·c_u^(1−p)·σ'_v^p), which equals α·c_u with α = min(1, 0.5·ψ^(−p)), ψ = c_u/σ'_v
// (p = 0.25 where ψ > 1, p = 0.5 where ψ <= 1): the adhesion never exceeds the strength, as the
// method's adhesion factor is capped at 1.
double ApiMethod1UnitFriction(double cu, double sigmaV, double p);
