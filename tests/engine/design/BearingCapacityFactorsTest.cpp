// Bearing-capacity factor formulas and curve look-ups against independent evaluations.
#include "engine/design/BearingCapacityFactors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Coord = Tarko::Data::CPolynomial::Coord;
using Point = Tarko::Data::GeoCurve::Point;
using namespace Varnek::BearingCapacity;

// Berezantzev's formulas written out once more in long double, term by term in degrees, so that a slip
// in the production code (a sign, a bracket, a constant) shows as a difference.
struct LongDoubleBerezantzev
{
    static long double Rad(long double degrees) { return degrees * 3.141592653589793238462643383279L / 180.0L; }

    static long double Ak(long double phiDeg)
    {
        const long double pi = 3.141592653589793238462643383279L;
        const long double a = Rad(phiDeg);
        const long double E = std::tan(a / 2) * (pi / 2 - a / 4);
        const long double G = 1 + std::exp(E) / std::cos(a / 2);
        const long double R = 1 + std::sqrt(2.0L) * std::exp(E) / std::sin(pi / 4 - a / 2);
        const long double P = 1 + 2 * std::tan(a) * std::tan(pi / 4 - a / 2);
        const long double L = (3 * pi / 2) * std::tan(a);
        const long double cot = 1 / std::tan(a);
        const long double braces = (std::pow(R / G, P) - 1) * G / (P * std::cos(a)) * std::exp(L) -
                                   0.77L * cot * (std::exp(L) * (pi / 4 - a / 2) - (3 * pi / 4 - a / 2)) +
                                   (1.2L - (0.2L + 0.00375L * (phiDeg - 24)) * cot) * (std::exp(L) - 1) * cot;
        return 0.5L * (1 + std::sin(a)) / 3.3L * braces;
    }

    static long double Bk(long double phiDeg)
    {
        const long double pi = 3.141592653589793238462643383279L;
        const long double a = Rad(phiDeg);
        const long double E = std::tan(a / 2) * (pi / 2 - a / 4);
        const long double G = 1 + std::exp(E) / std::cos(a / 2);
        const long double R = 1 + std::sqrt(2.0L) * std::exp(E) / std::sin(pi / 4 - a / 2);
        const long double P = 1 + 2 * std::tan(a) * std::tan(pi / 4 - a / 2);
        return (1 + std::pow(R / G, P - 1) * std::exp((pi / 2) * std::tan(a))) * std::exp(pi * std::tan(a)) *
               (1 + std::sin(a)) / ((1 - std::sin(a)) * (2.66L + 0.014999999999999986L * (phiDeg - 24)));
    }

    static long double AlphaT(long double ld, long double phiD, long double phi)
    {
        const long double pi = 3.141592653589793238462643383279L;
        const long double a = Rad(phiD);
        const long double b = Rad(phi) / 2;
        const long double lambda = 2 * std::tan(a) * std::tan(pi / 4 + a / 2);
        const long double K = std::tan(pi / 4 - a / 2) * std::tan(a) / (lambda - 1);
        const long double t = std::tan(pi / 4 - a / 2);
        const long double S = 1 + std::sqrt(2.0L) * std::exp(std::tan(b) * (pi / 2 - b)) / std::sin(pi / 4 - b);
        const long double m = S / (2 * ld);
        const long double A = m / (t * (2 - lambda));
        return 1 - (2 * K / (1 - 1 / (S * S))) * ((1 + A) - A * std::pow(1 + t / m, 2 - lambda));
    }
};

TEST(BearingCapacityFactorsTest, BerezantzevClosedFormsMatchAnIndependentEvaluation)
{
    // Values of a 30-digit evaluation of the same formulas, beside the long double one.
    struct Case { double phi, ak, bk; };
    const Case cases[] = {
        {24.0, 6.676327077168508, 14.13235050755067},
        {30.0, 16.62904688185553, 33.39480168696064},
        {32.0, 23.22586984198706, 45.55273582931675},
        {40.0, 105.0054056634450, 184.6143685742888},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phi);
        EXPECT_NEAR(BerezantzevAk(c.phi), c.ak, 1e-11 * c.ak);
        EXPECT_NEAR(BerezantzevBk(c.phi), c.bk, 1e-11 * c.bk);
        EXPECT_NEAR(BerezantzevAk(c.phi), static_cast<double>(LongDoubleBerezantzev::Ak(c.phi)), 1e-11 * c.ak);
        EXPECT_NEAR(BerezantzevBk(c.phi), static_cast<double>(LongDoubleBerezantzev::Bk(c.phi)), 1e-11 * c.bk);
    }
    // The closed forms reproduce the tabulated curves they were fitted to.
    EXPECT_NEAR(BerezantzevAk(30.0), 17.0, 0.5);
    EXPECT_NEAR(BerezantzevBk(40.0), 184.0, 1.0);
}

TEST(BearingCapacityFactorsTest, AlphaTMatchesTheFormulaAndStepsAroundItsSingularity)
{
    struct Case { double ld, phiD, phi, expected; };
    const Case cases[] = {{10.0, 29.999999, 30.0, 0.67}, {20.0, 38.0, 38.0, 0.72}, {5.0, 34.0, 31.0, -1.0},
                          {40.0, 26.0, 36.0, -1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phiD);
        const double value = BerezantzevAlphaT(c.ld, c.phiD, c.phi);
        EXPECT_NEAR(value, static_cast<double>(LongDoubleBerezantzev::AlphaT(c.ld, c.phiD, c.phi)), 1e-9);
        if (c.expected > 0.0) {
            EXPECT_NEAR(value, c.expected, 0.006);
        }
    }
    // 30 exactly is singular (lambda = 2); it is evaluated as 29.999999, just above as 30.000001.
    EXPECT_EQ(BerezantzevAlphaT(10.0, 30.0, 30.0), BerezantzevAlphaT(10.0, 29.999999, 30.0));
    EXPECT_EQ(BerezantzevAlphaT(10.0, 30.0000005, 30.0), BerezantzevAlphaT(10.0, 30.000001, 30.0));
    EXPECT_TRUE(std::isfinite(BerezantzevAlphaT(10.0, 30.0, 30.0)));
}

TEST(BearingCapacityFactorsTest, ReducedFrictionAngleAndIs2911NGamma)
{
    EXPECT_NEAR(ReducedFrictionAngle(30.0, 1.0), 30.0, 1e-12);
    // tan(30) / 1.25 = 0.461880..., atan = 24.7913 degrees.
    EXPECT_NEAR(ReducedFrictionAngle(30.0, 1.25), std::atan(std::tan(M_PI / 6.0) / 1.25) * 180.0 / M_PI, 1e-12);
    EXPECT_NEAR(ReducedFrictionAngle(30.0, 1.25), 24.7913, 1e-4);

    // Nq(30) = tan^2(60) e^(pi tan 30) = 3 x 6.1337... = 18.401; N-gamma = 2 (19.401) tan 30 = 22.402.
    EXPECT_NEAR(PrandtlReissnerNq(30.0), 3.0 * std::exp(M_PI / std::sqrt(3.0)), 1e-12);
    EXPECT_NEAR(IS2911NGamma(30.0), 2.0 * (3.0 * std::exp(M_PI / std::sqrt(3.0)) + 1.0) / std::sqrt(3.0), 1e-4);
    EXPECT_EQ(IS2911NGamma(0.0), 0.0f);
}

TEST(BearingCapacityFactorsTest, FactorCurveFallsToTheOriginBelowAndStaysConstantAbove)
{
    // The default phi-Ak and phi-Bk curves of the model, 24 to 40 degrees.
    const double akValues[] = {6, 7, 8, 9.5, 11.5, 14, 17, 20, 24, 28, 33, 39, 47, 58, 69, 85, 104};
    const double bkValues[] = {13, 16, 18, 21, 24, 28, 32, 38, 43, 51, 61, 73, 86, 102, 124, 152, 184};
    std::vector<Coord> ak;
    std::vector<Coord> bk;
    for (int i = 0; i < 17; ++i) {
        ak.push_back({24.0 + i, akValues[i]});
        bk.push_back({24.0 + i, bkValues[i]});
    }
    EXPECT_DOUBLE_EQ(InterpolateFactorCurve(ak, 23.9, true), 6.0 * 23.9 / 24.0);
    EXPECT_DOUBLE_EQ(InterpolateFactorCurve(bk, 12.0, false), 13.0 / 2.0);
    EXPECT_EQ(InterpolateFactorCurve(ak, 40.1, true), 104.0);
    EXPECT_EQ(InterpolateFactorCurve(bk, 55.0, true), 184.0);
    EXPECT_EQ(InterpolateFactorCurve(ak, 0.0, true), 0.0);
    EXPECT_EQ(InterpolateFactorCurve(ak, -3.0, true), 0.0);
    EXPECT_DOUBLE_EQ(InterpolateFactorCurve(ak, 30.0, true), 17.0);

    // Between points: linear, or linear in ln y.
    EXPECT_DOUBLE_EQ(InterpolateFactorCurve(ak, 30.5, false), 18.5);
    EXPECT_NEAR(InterpolateFactorCurve(ak, 30.5, true), std::sqrt(17.0 * 20.0), 1e-12);
    // A zero lower value falls back to the straight line.
    const std::vector<Coord> fromZero{{0.0, 0.0}, {1.0, 0.4}, {2.0, 0.8}};
    EXPECT_DOUBLE_EQ(InterpolateFactorCurve(fromZero, 0.5, true), 0.2);
    EXPECT_EQ(InterpolateFactorCurve({}, 12.0, true), 0.0);
}

TEST(BearingCapacityFactorsTest, FittedPolynomialOfAStraightLine)
{
    Tarko::Data::CPolynomial line;
    line.SetDataCoords({{0.0, 1.0}, {1.0, 3.0}, {2.0, 5.0}, {3.0, 7.0}});
    line.SetOrder(1);
    line.SetSigFigs(6);
    EXPECT_NEAR(EvaluateFittedPolynomial(line, 10.0), 21.0, 1e-9);
    line.SetOrder(6);  // more coefficients than points: no fit
    EXPECT_EQ(EvaluateFittedPolynomial(line, 10.0), 0.0);
}

TEST(BearingCapacityFactorsTest, NqPhiCurveLookUp)
{
    const std::vector<Point> curve{{20.0, 5.0}, {30.0, 25.0}, {30.0, 35.0}, {40.0, 135.0}};
    struct Case { double phi; double nq; bool coincident; };
    const Case cases[] = {
        {25.0, 15.0, false}, {35.0, 85.0, false}, {30.0, 25.0, false},  // the first pair that holds 30 wins
        {10.0, 5.0, false},  {45.0, 135.0, false}, {20.0, 5.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phi);
        const NqPhiLookup lookup = InterpolateNqPhiCurve(curve, c.phi);
        EXPECT_DOUBLE_EQ(lookup.m_dNq, c.nq);
        EXPECT_EQ(lookup.m_bCoincident, c.coincident);
    }
    // Two points at the same phi, phi between them: their mean, flagged.
    const std::vector<Point> coincident{{20.0, 5.0}, {30.0, 25.0}, {30.0 + 1e-7, 35.0}, {40.0, 135.0}};
    const NqPhiLookup mean = InterpolateNqPhiCurve(coincident, 30.00000005);
    EXPECT_TRUE(mean.m_bCoincident);
    EXPECT_DOUBLE_EQ(mean.m_dNq, 30.0);
    // One point at phi: no pair and neither below nor above: 0. No points: 0, nothing read.
    EXPECT_EQ(InterpolateNqPhiCurve({{30.0, 20.0}}, 30.0).m_dNq, 0.0);
    EXPECT_EQ(InterpolateNqPhiCurve({}, 30.0).m_dNq, 0.0);
}

// Vesic's Nq* written out from the formulas for one case with a correction.
double HandVesic(double qa, double depth, double b, double phi, double nq, double ed)
{
    const double a = phi * M_PI / 180.0;
    const double l = (phi - 25.0) / 20.0;
    const double nu = 0.1 + 0.3 * l;
    const double ir = ed / (2.0 * (1.0 + nu) * qa * std::tan(a));
    const double delta = 0.005 * (1.0 - l) * qa / 101325.0;
    const double irr = ir / (1.0 + ir * delta);
    const double sq = 1.0 + std::tan(a);
    const double dq = 1.0 + 2.0 * std::tan(a) * (1.0 - std::sin(a)) * (1.0 - std::sin(a)) * std::atan(depth / b);
    const double zeta = std::exp(-3.8 * std::tan(a) + 3.07 * std::sin(a) * std::log10(irr) / (1.0 + std::sin(a)));
    return dq * nq * zeta * sq;
}

TEST(BearingCapacityFactorsTest, VesicNqStar)
{
    // phi 35: I_r,crit = 0.5 exp(2.85 / tan 27.5) = 119.2; Ed 1e7 and qa 2e5 give I_rr = 47.4: corrected.
    const double corrected = VesicNqStar(2e5, 12.0, 0.6, 35.0, 60.0, 1e7);
    EXPECT_NEAR(corrected, HandVesic(2e5, 12.0, 0.6, 35.0, 60.0, 1e7), 1e-9);
    EXPECT_LT(corrected, 60.0 * 1.7 * 1.3);
    EXPECT_GT(corrected, 0.0);
    // Stiff enough: Nq unchanged.
    EXPECT_EQ(VesicNqStar(2e5, 12.0, 0.6, 35.0, 60.0, 1e10), 60.0);
    // No stiffness: I_rr = 0, zeta = 0, Nq* = 0.
    EXPECT_EQ(VesicNqStar(2e5, 12.0, 0.6, 35.0, 60.0, 0.0), 0.0);
    // No mean stress: the rigidity index is unbounded, so no correction; never NaN.
    EXPECT_EQ(VesicNqStar(0.0, 12.0, 0.6, 35.0, 60.0, 1e7), 60.0);
    EXPECT_EQ(VesicNqStar(0.0, 12.0, 0.6, 35.0, 60.0, 0.0), 0.0);
    // No friction: every factor is 1.
    for (double ed : {0.0, 1e3, 1e7}) {
        SCOPED_TRACE(ed);
        const double value = VesicNqStar(2e5, 12.0, 0.6, 0.0, 60.0, ed);
        EXPECT_TRUE(std::isfinite(value));
        EXPECT_NEAR(value, 60.0, 1e-12);
    }
}

TEST(BearingCapacityFactorsTest, NGammaOfAUserNqOnAnIs2911Curve)
{
    const std::vector<Coord> curve{{10.0, 4.0}, {20.0, 10.0}, {30.0, 28.5}, {45.0, 350.0}};
    EXPECT_EQ(IS2911NGammaForNq(curve, 3.9), 0.0f);
    EXPECT_EQ(IS2911NGammaForNq(curve, 400.0), IS2911NGamma(45.0));
    // On a point: the phi found lies within the tolerance of the curve's own value.
    const float atPoint = IS2911NGammaForNq(curve, 28.5);
    EXPECT_NEAR(atPoint, IS2911NGamma(30.0), 0.05);
    // Between points: the phi whose log-interpolated Nq is the user's Nq.
    const double phi = 20.0 + 10.0 * std::log(15.0 / 10.0) / std::log(28.5 / 10.0);
    EXPECT_NEAR(IS2911NGammaForNq(curve, 15.0), IS2911NGamma(phi), 0.02);
    EXPECT_EQ(IS2911NGammaForNq({}, 15.0), 0.0f);
}

}  // namespace
