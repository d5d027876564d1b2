// Tests of the numerical kit: Weddle integration, the two bisections, the stepping root searches, the API method 1
// friction law and the shrinking forward difference.
#include "engine/design/NumericalKit.h"

#include <gtest/gtest.h>

#include <boost/math/policies/error_handling.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// The stepping root search as it was before it carried values from step to step and before the
// search over a monotone residual: every step evaluates the residual at both ends, and the
// bisection's stopping test evaluates it again at both ends of the bracket. The searches of the kit
// must give its answers bit for bit.
RootScan ReferenceScanForRoot(const std::function<double(double)>& g, double a, double b, double h)
{
    RootScan scan;
    if (!(b > a) || !(h > 0.0) || !std::isfinite(a) || !std::isfinite(b))
        return scan;
    const double steps = (b - a) / h;
    const int n = steps < static_cast<double>(std::numeric_limits<int>::max()) ? static_cast<int>(steps)
                                                                               : std::numeric_limits<int>::max();
    const auto examine = [&](double lower, double upper) {
        if (g(upper) * g(lower) > 0.0)
            return false;
        std::uintmax_t iterations = std::numeric_limits<std::uintmax_t>::max();
        const auto bracket = boost::math::tools::bisect(
            g, lower, upper, [&g](double x, double y) { return std::abs(g(y) - g(x)) < 1e-10; }, iterations);
        scan.m_Halvings = BisectionHalvings(iterations);
        scan.m_dRoot = bracket.second;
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

TEST(NumericalKitTest, WeddleIsExactUpToDegreeFive)
{
    struct Case
    {
        const char* note;
        std::function<double(double)> g;
        double a, b, expected;
    };
    const Case cases[] = {
        {"square on [0, 6]", [](double z) { return z * z; }, 0.0, 6.0, 72.0},
        {"fifth power on [0, 6]", [](double z) { return std::pow(z, 5); }, 0.0, 6.0, 7776.0},
        {"constant on [2, 7]", [](double) { return 3.5; }, 2.0, 7.0, 3.5 * 5.0},
        {"linear on [1, 3]", [](double z) { return 10.0 + 10.0 * (z - 1.0); }, 1.0, 3.0, 40.0},
        {"reversed bounds change the sign", [](double z) { return z * z; }, 6.0, 0.0, -72.0},
        {"empty interval", [](double z) { return z; }, 4.0, 4.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_NEAR(WeddleIntegral(c.g, c.a, c.b), c.expected, 1e-9 * std::max(1.0, std::abs(c.expected)));
    }
}

TEST(NumericalKitTest, WeddleWeightsFollowThePanelPattern)
{
    int total = 0;
    for (int i = 0; i <= kWeddleIntervals; ++i)
        total += WeddleWeight(i);
    // 0.3·h·Σw must integrate 1 over 120 intervals of width h: Σw = 120 / 0.3.
    EXPECT_EQ(total, 400);
    const int expected[] = {1, 5, 1, 6, 1, 5, 2, 5, 1, 6, 1, 5, 2};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(WeddleWeight(i), expected[i]) << "point " << i;
    EXPECT_EQ(WeddleWeight(kWeddleIntervals), 1);
    EXPECT_EQ(WeddleWeight(kWeddleIntervals - 1), 5);
}

TEST(NumericalKitTest, BisectOnArgumentFindsARootToTheBracketTolerance)
{
    std::uintmax_t halvings = 0;
    const double root = BisectOnArgument([](double x) { return x * x - 2.0; }, 0.0, 2.0, &halvings);
    EXPECT_NEAR(root, std::sqrt(2.0), 1e-10);
    // The bracket of width 2 is 2^(1-k) wide after k halvings: 2^-34 is the first at most 1e-10.
    EXPECT_EQ(halvings, 35u);
    // A residual that is exactly zero at an end gives that end, without a halving.
    halvings = 99;
    EXPECT_EQ(BisectOnArgument([](double x) { return x - 1.0; }, 1.0, 3.0, &halvings), 1.0);
    EXPECT_EQ(halvings, 0u);
}

TEST(NumericalKitTest, BisectOnArgumentRaisesOnABadBracket)
{
    const auto line = [](double x) { return x - 0.5; };
    EXPECT_THROW(BisectOnArgument(line, 2.0, 1.0), boost::math::evaluation_error);
    EXPECT_THROW(BisectOnArgument(line, 1.0, 1.0), boost::math::evaluation_error);
    EXPECT_THROW(BisectOnArgument(line, 1.0, 2.0), boost::math::evaluation_error); // no sign change
}

TEST(NumericalKitTest, BisectOnResidualStopsOnTheResidualDifference)
{
    const auto steep = [](double x) { return 1e3 * (x - 0.3); };
    std::uintmax_t halvings = 0;
    const auto bracket = BisectOnResidual(steep, 0.0, 1.0, &halvings);
    EXPECT_LT(std::abs(steep(bracket.second) - steep(bracket.first)), 1e-10);
    // The residuals differ by 1e3 x 2^-k after k halvings: 2^-44 is the first below 1e-13.
    EXPECT_EQ(halvings, 44u);
    EXPECT_LE(bracket.first, 0.3);
    EXPECT_GE(bracket.second, 0.3);
}

TEST(NumericalKitTest, ScanForRootExaminesTheWholeInterval)
{
    struct Case
    {
        const char* note;
        double a, b, h, signChange;
        bool found;
    };
    const Case cases[] = {
        {"sign change in the middle", 0.0, 1.0, 0.01, 0.503, true},
        {"sign change in the last step (0.99, 1]", 0.0, 1.0, 0.01, 0.9937, true},
        {"holding search from 1e-6: the last full step ends at 1e-6 + 0.99", 1e-6, 1.0, 0.01, 0.9805, true},
        {"holding search from 1e-6: the shorter last step up to 1", 1e-6, 1.0, 0.01, 0.999999, true},
        {"one whole step and a shorter one: (0.01, 0.015]", 0.0, 0.015, 0.01, 0.0131, true},
        {"a single short step", 0.0, 0.004, 0.01, 0.003, true},
        {"sign change beyond b", 0.0, 1.0, 0.01, 1.002, false},
        {"empty interval examines nothing", 0.5, 0.5, 0.01, 0.5, false},
        {"reversed bounds examine nothing", 1.0, 0.0, 0.01, 0.5, false},
        {"zero step examines nothing", 0.0, 1.0, 0.0, 0.5, false},
        {"negative step examines nothing", 0.0, 1.0, -0.01, 0.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const double s = c.signChange;
        const RootScan scan = ScanForRoot([s](double x) { return x - s; }, c.a, c.b, c.h);
        EXPECT_EQ(scan.m_bFound, c.found);
        if (c.found) {
            EXPECT_NEAR(scan.m_dRoot, s, 1e-9);
        } else {
            EXPECT_EQ(scan.m_dRoot, 0.0);
            EXPECT_EQ(scan.m_Halvings, 0u);
        }
    }
}

TEST(NumericalKitTest, ScanForRootHalvesAFullStepToTheResidualTolerance)
{
    // A grid step of 0.01 halved k times, with a residual of slope 1: 0.01 x 2^-27 is the first below 1e-10.
    const RootScan scan = ScanForRoot([](double x) { return x - 0.503; }, 0.0, 1.0, 0.01);
    ASSERT_TRUE(scan.m_bFound);
    EXPECT_EQ(scan.m_Halvings, 27u);
}

TEST(NumericalKitTest, ScanForRootEvaluatesOnlyInsideTheInterval)
{
    // Bounds whose grid lands past b by rounding, or short of it: every point examined lies in [a, b],
    // and b itself is examined.
    struct Case
    {
        double a, b, h;
    };
    // 0.3 + 6·0.1 and 0 + 70·0.01 land one unit in the last place past 0.9 and 0.7.
    const Case cases[] = {{0.3, 0.9, 0.1}, {0.0, 0.7, 0.01}, {0.1, 0.4, 0.1}, {1e-6, 1.0, 0.01}, {0.0, 0.015, 0.01}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.a << ", " << c.b << "] by " << c.h);
        double lowest = c.b, highest = c.a;
        const RootScan scan = ScanForRoot(
            [&](double x) {
                lowest = std::min(lowest, x);
                highest = std::max(highest, x);
                return 1.0;
            },
            c.a, c.b, c.h);
        EXPECT_FALSE(scan.m_bFound);
        EXPECT_EQ(lowest, c.a);
        EXPECT_EQ(highest, c.b);
    }
}

TEST(NumericalKitTest, ScanForRootTakesAGridZeroAsASignChange)
{
    // Zero at a + h, positive on either side: the product of the first step is 0.
    const double a = 0.2, h = 0.05;
    const RootScan scan = ScanForRoot([&](double x) { return (x - (a + h)) * (x - (a + h)); }, a, 1.0, h);
    ASSERT_TRUE(scan.m_bFound);
    EXPECT_EQ(scan.m_dRoot, a + h);
}

TEST(NumericalKitTest, ScanForRootAndTheMonotoneSearchAnswerAsTheStepwiseReference)
{
    // Residuals of the plug searches' shapes over the stretch lengths and starts they are run with,
    // monotone or turning once at a known depth: the friction gained by a moving plug, linear or
    // quadratic in the depth, against a base force that is a straight line, and the gain of an
    // adhesion law. Both searches must give the reference's root, finding and halvings bit for bit,
    // and the stepwise search must do so over residuals of other shapes too.
    struct Residual
    {
        std::string name;
        std::function<double(double)> g;
        bool monotone;             // between the turning points
        std::vector<double> turns; // where g turns, in increasing order
    };
    std::vector<Residual> residuals;
    const double rests[] = {-2.0e5, -1234.5, -1.0, 0.0, 3.7, 4.0e4};
    const double slopes[] = {-3.0e5, -2.5e3, 1.0, 917.0, 6.1e4};
    for (const double c : rests) {
        for (const double a : slopes) {
            residuals.push_back({"line " + std::to_string(c) + " + " + std::to_string(a) + " x",
                                 [=](double x) { return c + a * x; },
                                 true,
                                 {}});
            // The friction gained f·P·(τ·x + g·x²/2) with the plug's resistance, less the base
            // force Qb + U·x: r = c + (fPτ − U)·x + fP·g/2·x², monotone while 2·b·x + a keeps its sign.
            for (const double b : {-7.0e3, 250.0, 4.4e4}) {
                const auto r = [=](double x) { return c + a * x + b * x * x; };
                // Turning once inside [0, 5] where 2·b·x + a = 0.
                const bool monotone = a * (a + 10.0 * b) > 0.0;
                residuals.push_back(
                    {"quadratic " + std::to_string(c) + " " + std::to_string(a) + " " + std::to_string(b), r, true,
                     monotone ? std::vector<double>{} : std::vector<double>{-a / (2.0 * b)}});
            }
        }
    }
    // The gain of API method 1 along a clay whose strength and stress grow down the interval, by the
    // Weddle rule, against straight base forces: 1.9·τ grows from 25.8 to 50.7 kN/m over 5 m, so the
    // residual is monotone against a force growing by less or by more, and turns against 40 kN/m.
    const auto tau = [](double z) { return ApiMethod1UnitFriction(3.0e4 + 4.0e3 * z, 2.0e4 + 9.0e3 * z, 0.25); };
    for (const double u : {0.0, 5.0e3, 2.0e4, 4.0e4, 6.0e4}) {
        // The residual turns where its slope 1.9·τ − u changes sign, as the plug search finds it.
        const auto slope = [&](double x) { return 1.9 * tau(x) - u; };
        const std::vector<double> turns = slope(0.0) * slope(5.0) < 0.0
                                              ? std::vector<double>{BisectOnArgument(slope, 0.0, 5.0)}
                                              : std::vector<double>{};
        EXPECT_EQ(turns.size(), u == 4.0e4 ? 1u : 0u);
        for (const double start : {-3.0e3, -40.0, 0.0, 800.0}) {
            const auto r = [=](double x) { return start + 1.9 * WeddleIntegral(tau, 0.0, x) - u * x; };
            residuals.push_back(
                {"API method 1 gain against " + std::to_string(u) + " N/m from " + std::to_string(start), r, true,
                 turns});
        }
    }
    // Not monotone: a dip and a rise, a wave, a residual zero at a grid point.
    residuals.push_back({"dip below zero and back", [](double x) { return (x - 0.3) * (x - 0.71); }, false, {}});
    residuals.push_back({"wave", [](double x) { return std::sin(40.0 * x) + 0.2; }, false, {}});
    residuals.push_back({"touches zero at 0.25", [](double x) { return (x - 0.25) * (x - 0.25); }, false, {}});

    struct Interval
    {
        double a, b, h;
    };
    // The plug searches' intervals: from the start or just below it, over stretches shorter than a step,
    // of whole steps, of a step and a piece, and long ones, at the steps of 1 % of a stretch (at most
    // 0.01 m); grids whose last point rounding puts past b.
    const Interval intervals[] = {{0.0, 1.0, 0.01},      {1e-6, 1.0, 0.01}, {0.0, 0.004, 0.00004}, {4e-9, 0.004, 4e-5},
                                  {0.0, 0.015, 0.00015}, {0.0, 0.7, 0.007}, {0.3, 0.9, 0.1},       {0.0, 5.0, 0.01},
                                  {5e-6, 5.0, 0.01},     {0.0, 2.37, 0.01}, {1e-6, 0.0137, 0.01},  {0.0, 0.015, 0.01}};
    int compared = 0;
    int found = 0;
    for (const Residual& r : residuals) {
        for (const Interval& i : intervals) {
            SCOPED_TRACE(testing::Message() << r.name << " over [" << i.a << ", " << i.b << "] by " << i.h);
            const RootScan expected = ReferenceScanForRoot(r.g, i.a, i.b, i.h);
            std::vector<RootScan> answers{ScanForRoot(r.g, i.a, i.b, i.h)};
            if (r.monotone)
                answers.push_back(ScanForMonotoneRoot(r.g, i.a, i.b, i.h, r.turns));
            for (const RootScan& scan : answers) {
                EXPECT_EQ(scan.m_bFound, expected.m_bFound);
                EXPECT_EQ(scan.m_dRoot, expected.m_dRoot);
                EXPECT_EQ(scan.m_Halvings, expected.m_Halvings);
                ++compared;
            }
            found += expected.m_bFound ? 1 : 0;
        }
    }
    // The table holds roots found and roots missed in good number.
    EXPECT_GT(found, 200);
    EXPECT_GT(compared - found, 200);
}

TEST(NumericalKitTest, TheMonotoneSearchLooksAtFewPoints)
{
    // A root in the last of 500 steps, on a slope of 20 kN/m: the stepwise search looks at all 501
    // grid points and at every midpoint of the bisection; the monotone one at a, at both ends of the
    // grid, at no more than 9 points halving the 498 others, and near the root only.
    int stepwise = 0;
    int halving = 0;
    const auto line = [](double x) { return 2.0e4 * (x - 4.9937); };
    const RootScan walked = ScanForRoot(
        [&](double x) {
            ++stepwise;
            return line(x);
        },
        0.0, 5.0, 0.01);
    const RootScan halved = ScanForMonotoneRoot(
        [&](double x) {
            ++halving;
            return line(x);
        },
        0.0, 5.0, 0.01);
    ASSERT_TRUE(walked.m_bFound);
    EXPECT_EQ(halved.m_dRoot, walked.m_dRoot);
    EXPECT_EQ(halved.m_Halvings, walked.m_Halvings);
    const int bisection = static_cast<int>(walked.m_Halvings);
    EXPECT_EQ(stepwise, 501 + bisection);
    EXPECT_LT(halving, 12 + bisection / 2);
}

TEST(NumericalKitTest, ApiMethod1UnitFrictionIsAlphaTimesCu)
{
    // cu = σ'v: ψ = 1, α = 0.5 whichever power applies.
    EXPECT_DOUBLE_EQ(ApiMethod1UnitFriction(50000.0, 50000.0, 0.5), 25000.0);
    EXPECT_DOUBLE_EQ(ApiMethod1UnitFriction(50000.0, 50000.0, 0.25), 25000.0);
    // ψ = 4 (> 1): α = 0.5·4^−0.25, friction α·cu.
    const double cu = 80000.0, sigma = 20000.0;
    EXPECT_NEAR(ApiMethod1UnitFriction(cu, sigma, 0.25), 0.5 * std::pow(4.0, -0.25) * cu, 1e-9);
}

TEST(NumericalKitTest, ApiMethod1UnitFrictionNeverExceedsTheStrength)
{
    // ψ = 0.1: 0.5·√(10 kPa · 100 kPa) = 15.811 kPa uncapped, more than cu; α is capped at 1.
    EXPECT_DOUBLE_EQ(ApiMethod1UnitFriction(10000.0, 100000.0, 0.5), 10000.0);
    // ψ = 0.25 gives α = 0.5·0.25^−0.5 = 1 exactly: the cap does not bite below it.
    EXPECT_NEAR(ApiMethod1UnitFriction(25000.0, 100000.0, 0.5), 25000.0, 1e-9);
    EXPECT_NEAR(ApiMethod1UnitFriction(40000.0, 100000.0, 0.5), 0.5 * std::sqrt(0.4) * 100000.0, 1e-9);
}

TEST(NumericalKitTest, ShrinkingForwardDifference)
{
    struct Case
    {
        const char* note;
        std::function<double(double)> f;
        double firstStep, slope, tolerance;
        int refinements;
    };
    const Case cases[] = {
        // 0 then 0 again: |0 − 0| <= 0.005·|0 + 0| settles it at once.
        {"constant: slope 0 after the first refinement", [](double) { return 7.5e4; }, 0.02, 0.0, 0.0, 1},
        // (f(V) − f(0))/V = 3 + V: 3.02, then 3.002 agrees within 0.5 % of their sum.
        {"quadratic from a step of 0.02", [](double v) { return 1.0 + 3.0 * v + v * v; }, 0.02, 3.002, 1e-9, 1},
        // 3 + V from V = 1: 4, 3.1 and 3.01 too far apart, then 3.001 close enough.
        {"quadratic from a step of 1", [](double v) { return 1.0 + 3.0 * v + v * v; }, 1.0, 3.001, 1e-9, 3},
        // Slope log10(V): -2, -3, ... never settles; the step stops at 1e-11, below 1e-10.
        {"never settles: stops once the step is below 1e-10",
         [](double v) { return v > 0.0 ? v * std::log10(v) : 0.0; }, 0.01, -11.0, 1e-9, 9},
        {"zero first step: nothing evaluated", [](double) { return 1.0; }, 0.0, 0.0, 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const ShrinkingDifference d = ShrinkingForwardDifference(c.f, c.firstStep);
        EXPECT_NEAR(d.m_dSlope, c.slope, c.tolerance);
        EXPECT_EQ(d.m_iRefinements, c.refinements);
    }
}

} // namespace
