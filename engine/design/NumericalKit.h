// Numerical kit of the capacity analysis: composite Weddle integration, bisections, the stepping root searches and a shrinking forward difference.
#pragma once

#include <boost/iterator/counting_iterator.hpp>
#include <boost/math/tools/roots.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ranges>
#include <span>
#include <utility>
#include <vector>

// Number of equal intervals of every Weddle integration of the analysis (a multiple of 6).
inline constexpr int kWeddleIntervals = 120;

// Weight of point i (0 ... kWeddleIntervals) of the composite Weddle rule: 1 at both ends, then the
// pattern 5 1 6 1 5 between the joints of two six-interval panels, which count twice (weight 2).
// Inline: the integration below asks for it at every point.
constexpr int WeddleWeight(int i)
{
    if (i == 0 || i == kWeddleIntervals)
        return 1;
    // Within a panel of six intervals Weddle's rule weighs 1 5 1 6 1 5 1; two panels share their end
    // point, which therefore counts twice.
    constexpr int kPattern[6] = {2, 5, 1, 6, 1, 5};
    return kPattern[i % 6];
}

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

// The residual of one bisection with its values at the current bracket ends and at the last
// midpoint remembered: the stopping test asks for the values at both ends, which the bisection has
// computed already. A residual is a function of its argument alone, so a remembered value is the one
// a new evaluation would give.
template <class Residual>
class CBracketResidual
{
public:
    explicit CBracketResidual(Residual& g) : m_rG(g) {}

    // Values already known, such as those of a search that found the bracket.
    void Remember(double x, double value)
    {
        if (m_iCount < kCapacity)
            m_Known[m_iCount++] = {x, value};
    }
    double operator()(double x)
    {
        for (int i = 0; i < m_iCount; ++i) {
            if (m_Known[i].first == x)
                return m_Known[i].second;
        }
        const double value = m_rG(x);
        Remember(x, value);
        return value;
    }
    // The bracket is now [a, b]: only the values at its ends can be asked for again, besides those of
    // points not yet evaluated.
    void KeepOnly(double a, double b)
    {
        const auto end =
            std::remove_if(m_Known.begin(), m_Known.begin() + m_iCount,
                           [&](const std::pair<double, double>& k) { return k.first != a && k.first != b; });
        m_iCount = static_cast<int>(end - m_Known.begin());
    }

private:
    static constexpr int kCapacity = 4;
    Residual& m_rG;
    std::array<std::pair<double, double>, kCapacity> m_Known{};
    int m_iCount = 0;
};

// BisectOnResidual through the remembered residual.
template <class Residual>
std::pair<double, double> BisectOnRememberedResidual(CBracketResidual<Residual>& memo, double lo, double hi,
                                                     std::uintmax_t* halvings)
{
    std::uintmax_t iterations = std::numeric_limits<std::uintmax_t>::max();
    const auto bracket = boost::math::tools::bisect([&memo](double x) { return memo(x); }, lo, hi,
                                                    [&memo](double a, double b) {
                                                        const bool settled = std::abs(memo(b) - memo(a)) < 1e-10;
                                                        memo.KeepOnly(a, b);
                                                        return settled;
                                                    },
                                                    iterations);
    if (halvings != nullptr)
        *halvings = BisectionHalvings(iterations);
    return bracket;
}

// Bisection of a bracket [lo, hi] over which g changes sign, stopping once the residual's values at
// the two current ends differ by less than 1e-10 (or the bracket cannot be halved further). The
// termination test takes the values at both ends that the bisection has computed. Returns the final
// bracket.
template <class Residual>
std::pair<double, double> BisectOnResidual(Residual g, double lo, double hi, std::uintmax_t* halvings = nullptr)
{
    CBracketResidual<Residual> memo(g);
    return BisectOnRememberedResidual(memo, lo, hi, halvings);
}

// Result of ScanForRoot: the root (0 when none was found), whether one was found, and the halvings
// of the bisection that refined it (0 when none was found).
struct RootScan
{
    double m_dRoot = 0.0;
    bool m_bFound = false;
    std::uintmax_t m_Halvings = 0;
};

// The first k of [from, to] at which pred fails, to + 1 when it holds throughout; pred holds, then
// fails, along the range.
template <class Predicate>
std::int64_t FirstFailing(std::int64_t from, std::int64_t to, Predicate pred)
{
    if (to < from)
        return from;
    // Counting iterators rather than a ranges view: clang's sanitizer and fuzz builds reject the
    // standard library's iota_view.
    const boost::counting_iterator<std::int64_t> first(from), last(to + 1);
    return *std::partition_point(first, last, pred);
}

// The grid of ScanForRoot over [a, b] by h: the points a + k·h (k = 1 ... n, n = trunc((b − a)/h),
// cut at the largest int) below b, then b itself, point Count() being b.
class CScanGrid
{
public:
    CScanGrid(double a, double b, double h) : m_dA(a), m_dB(b), m_dH(h)
    {
        const double steps = (b - a) / h;
        const int n = steps < static_cast<double>(std::numeric_limits<int>::max()) ? static_cast<int>(steps)
                                                                                   : std::numeric_limits<int>::max();
        // A grid point that rounding puts at or past b is b, and ends the grid; a + k·h grows with k.
        if (n > 0 && a + n * h >= b) {
            m_iCount = FirstFailing(1, n, [&](std::int64_t k) { return a + static_cast<double>(k) * h < b; });
        } else {
            m_iCount = std::int64_t{n} + 1;
        }
    }
    std::int64_t Count() const { return m_iCount; }
    double Point(std::int64_t k) const
    {
        return k == 0 ? m_dA : k < m_iCount ? m_dA + static_cast<double>(k) * m_dH : m_dB;
    }

private:
    double m_dA;
    double m_dB;
    double m_dH;
    std::int64_t m_iCount = 0;
};

// Whether ScanForRoot and ScanForMonotoneRoot examine anything of [a, b] by h.
inline bool ScannableInterval(double a, double b, double h)
{
    return b > a && h > 0.0 && std::isfinite(a) && std::isfinite(b);
}

// BisectOnResidual over a bracket [lo, hi] over which g is monotone and changes sign strictly, given
// the values at its ends: the same halvings and the same final bracket, with g evaluated only near
// the root. A few steps of the Illinois rule first narrow the sign change to [a, b], with values
// there well clear of 0. The bisection's decisions rest on the sign of g alone, which is that of
// g(a) left of a and that of g(b) right of b; and its stopping test, |g(max) − g(min)| < 1e-10, cannot
// hold while g differs by much more across a part of [min, max] whose values are known.
template <class Residual>
std::pair<double, double> BisectMonotoneStep(Residual& g, double lo, double gLo, double hi, double gHi,
                                             std::uintmax_t* halvings)
{
    // A value this far from 0 keeps its sign against the rounding of g, and a difference this large
    // keeps the stopping test false.
    constexpr double kClear = 1e-9;
    constexpr int kNarrowings = 12;
    double a = lo;
    double b = hi;
    double ga = gLo;
    double gb = gHi;
    double fa = gLo; // the Illinois rule's weighted values at a and b
    double fb = gHi;
    int kept = 0; // which end the last narrowing kept: -1 a, +1 b
    // Takes x as a or b when its value is clear of 0; false when it is not.
    const auto narrow = [&](double x, double gx) {
        if (!(x > a && x < b && std::abs(gx) >= kClear))
            return false;
        if (gx * ga > 0.0) {
            a = x;
            ga = fa = gx;
            if (kept == +1)
                fb *= 0.5;
            kept = +1;
        } else {
            b = x;
            gb = fb = gx;
            if (kept == -1)
                fa *= 0.5;
            kept = -1;
        }
        return true;
    };
    for (int i = 0; i < kNarrowings; ++i) {
        const double x = (a * fb - b * fa) / (fb - fa);
        if (!(x > a && x < b))
            break;
        if (!narrow(x, g(x))) {
            // Too near the root to tell its side: the points a billionth of the step either side.
            const double offset = 1e-9 * (hi - lo);
            narrow(x - offset, g(x - offset));
            narrow(x + offset, g(x + offset));
            break;
        }
    }
    CBracketResidual<Residual> memo(g);
    memo.Remember(lo, gLo);
    memo.Remember(hi, gHi);
    const auto sign = [&](double x) { return x <= a ? ga : x >= b ? gb : memo(x); };
    const auto settled = [&](double min, double max) {
        // The values at the ends where they are known, else at the nearest points inside [min, max]
        // where they are (a or b).
        const bool exact = !(min < a && min != lo) && !(max > b && max != hi);
        const double gMin = min <= a && min != lo ? ga : memo(min);
        const double gMax = max >= b && max != hi ? gb : memo(max);
        bool result = false;
        if (exact)
            result = std::abs(gMax - gMin) < 1e-10;
        else if (std::abs(gMax - gMin) < 10.0 * kClear)
            result = std::abs(memo(max) - memo(min)) < 1e-10;
        memo.KeepOnly(min, max);
        return result;
    };
    std::uintmax_t iterations = std::numeric_limits<std::uintmax_t>::max();
    const auto bracket = boost::math::tools::bisect(sign, lo, hi, settled, iterations);
    if (halvings != nullptr)
        *halvings = BisectionHalvings(iterations);
    return bracket;
}

// The root of g in the grid step [lower, upper] that shows the first sign change, given the values
// at its ends; `monotone`: g is known to be monotone over the step.
template <class Residual>
RootScan RefineGridStep(Residual& g, double lower, double gLower, double upper, double gUpper, bool monotone = false)
{
    RootScan scan;
    if (monotone && gLower * gUpper < 0.0) {
        scan.m_dRoot = BisectMonotoneStep(g, lower, gLower, upper, gUpper, &scan.m_Halvings).second;
    } else {
        CBracketResidual<Residual> memo(g);
        memo.Remember(lower, gLower);
        memo.Remember(upper, gUpper);
        scan.m_dRoot = BisectOnRememberedResidual(memo, lower, upper, &scan.m_Halvings).second;
    }
    scan.m_bFound = true;
    return scan;
}

// First sign change of g over [a, b], stepping from a by h: the steps end at the grid points a + k·h
// (k = 1 ... n, n = trunc((b − a)/h)) and, when a + n·h falls short of b, at b itself (a last, shorter
// step), so that the whole interval is examined however short it is; a grid point that rounding puts
// past b is taken as b. The first step that shows a sign change is refined by BisectOnResidual; the
// root is the upper end of the final bracket. A grid value of exactly 0 counts as a sign change. With
// b <= a, h <= 0 or a bound that is not finite it examines nothing. Never raises.
template <class Residual>
RootScan ScanForRoot(Residual g, double a, double b, double h)
{
    if (!ScannableInterval(a, b, h))
        return {};
    const CScanGrid grid(a, b, h);
    // Each step starts from the value at the end of the one before.
    double lower = a;
    double gLower = g(a);
    for (std::int64_t k = 1; k <= grid.Count(); ++k) {
        const double upper = grid.Point(k);
        const double gUpper = g(upper);
        if (!(gUpper * gLower > 0.0))
            return RefineGridStep(g, lower, gLower, upper, gUpper);
        lower = upper;
        gLower = gUpper;
    }
    return {};
}

// ScanForRoot for a g known to be monotone over [a, b] between the given turning points (in
// increasing order; none: monotone throughout): the same grid, the same step and the same root, but
// the step found by halving the grid within each monotone piece rather than walking it. Within a
// piece whose first grid value keeps the sign of g(a) the values keep it up to the first sign change
// and never take it again after it.
template <class Residual>
RootScan ScanForMonotoneRoot(Residual g, double a, double b, double h, std::span<const double> turns = {})
{
    if (!ScannableInterval(a, b, h))
        return {};
    const CScanGrid grid(a, b, h);
    const double gA = g(a);
    // The values at the grid points looked at, kept for the step finally refined.
    std::vector<std::pair<std::int64_t, double>> known{{0, gA}};
    const auto value = [&](std::int64_t k) {
        const auto found = std::ranges::find(known, k, &std::pair<std::int64_t, double>::first);
        if (found != known.end())
            return found->second;
        known.emplace_back(k, g(grid.Point(k)));
        return known.back().second;
    };
    const auto keepsSign = [&](std::int64_t k) { return value(k) * gA > 0.0; };
    std::int64_t first = 1;
    for (std::size_t piece = 0; piece <= turns.size() && first <= grid.Count(); ++piece) {
        // The grid points of this piece: up to the last at or before its turning point.
        const std::int64_t last =
            piece < turns.size()
                ? FirstFailing(first, grid.Count(), [&](std::int64_t k) { return grid.Point(k) <= turns[piece]; }) - 1
                : grid.Count();
        if (last < first)
            continue;
        // A piece whose two ends keep the sign keeps it throughout.
        const bool firstKeeps = keepsSign(first);
        if (firstKeeps && keepsSign(last)) {
            first = last + 1;
            continue;
        }
        const std::int64_t k = firstKeeps ? FirstFailing(first + 1, last - 1, keepsSign) : first;
        // A step that starts in the piece before crosses its turning point.
        return RefineGridStep(g, grid.Point(k - 1), value(k - 1), grid.Point(k), value(k), k > first || piece == 0);
    }
    return {};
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
