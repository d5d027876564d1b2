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

TEST(BearingCapacityFactorsTest, BerezantzevClosedFormsMatchAnIndependentEvaluation)
{
    // Berezantzev's closed forms evaluated to 30 digits in arbitrary-precision arithmetic outside the program.
    struct Case
    {
        double phi, ak, bk;
    };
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
    }
    // The closed forms reproduce the tabulated curves they were fitted to.
    EXPECT_NEAR(BerezantzevAk(30.0), 17.0, 0.5);
    EXPECT_NEAR(BerezantzevBk(40.0), 184.0, 1.0);
}

TEST(BearingCapacityFactorsTest, AlphaTMatchesTheChartAndStepsAroundItsSingularity)
{
    // Berezantzev's depth factor evaluated outside the program in double precision, and where the
    // slenderness lies on it, the value read from his chart of alpha_T against L/D and phi.
    struct Case
    {
        double ld, phiD, phi, evaluated, chart;
    };
    const Case cases[] = {{10.0, 29.999999, 30.0, 0.6660208231161517, 0.67},
                          {20.0, 38.0, 38.0, 0.7185239448815586, 0.72},
                          {5.0, 34.0, 31.0, 0.7912988469605011, -1.0},
                          {40.0, 26.0, 36.0, 0.3792474290686504, -1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phiD);
        const double value = BerezantzevAlphaT(c.ld, c.phiD, c.phi);
        EXPECT_NEAR(value, c.evaluated, 1e-9);
        if (c.chart > 0.0) {
            EXPECT_NEAR(value, c.chart, 0.006);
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
    line.SetOrder(6); // more coefficients than points: no fit
    EXPECT_EQ(EvaluateFittedPolynomial(line, 10.0), 0.0);
}

TEST(BearingCapacityFactorsTest, NqPhiCurveLookUp)
{
    const std::vector<Point> curve{{20.0, 5.0}, {30.0, 25.0}, {30.0, 35.0}, {40.0, 135.0}};
    struct Case
    {
        double phi;
        double nq;
        bool coincident;
    };
    const Case cases[] = {
        {25.0, 15.0, false}, {35.0, 85.0, false},  {30.0, 25.0, false}, // the first pair that holds 30 wins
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

TEST(BearingCapacityFactorsTest, VesicNqStar)
{
    // phi 35 degrees, q_a 200 kPa, Ed 10 MPa, base 12 m deep and 0.6 m wide, Nq 60, by hand:
    //   l = (35 - 25)/20 = 0.5, nu = 0.1 + 0.3 l = 0.25, tan 35 = 0.70021, sin 35 = 0.57358;
    //   I_r = Ed / (2 (1 + nu) q_a tan phi) = 1e7 / 350104 = 28.563;
    //   Delta = 0.005 (1 - l) q_a / 101325 = 0.0049346, I_rr = I_r / (1 + I_r Delta) = 25.034;
    //   I_r,crit = 0.5 exp(2.85 / tan 27.5) = 119.3 > I_rr: corrected;
    //   s_q = 1 + tan phi = 1.70021, d_q = 1 + 2 tan phi (1 - sin phi)^2 atan(12/0.6) = 1.38728;
    //   zeta = exp(-3.8 tan phi + 3.07 sin phi log10(I_rr) / (1 + sin phi)) = 0.334278;
    //   Nq* = d_q Nq zeta s_q = 1.38728 x 60 x 0.334278 x 1.70021 = 47.3069.
    EXPECT_NEAR(VesicNqStar(2e5, 12.0, 0.6, 35.0, 60.0, 1e7), 47.3069, 1e-4);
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
    // N-gamma = 2 (Nq + 1) tan phi with the Prandtl-Reissner Nq (Vesic's N-gamma): 22.40 at 30 degrees and
    // 271.75 at 45 degrees, as the published tables give them.
    const std::vector<Coord> curve{{10.0, 4.0}, {20.0, 10.0}, {30.0, 28.5}, {45.0, 350.0}};
    EXPECT_EQ(IS2911NGammaForNq(curve, 3.9), 0.0f);
    EXPECT_NEAR(IS2911NGammaForNq(curve, 400.0), 271.75, 0.01);
    // On a point: the phi found lies within the tolerance of the curve's own value.
    EXPECT_NEAR(IS2911NGammaForNq(curve, 28.5), 22.40, 0.05);
    // Between points: the phi whose log-interpolated Nq is the user's Nq, 20 + 10 ln(1.5)/ln(2.85) =
    // 23.8715 degrees, where Nq = 9.4761 and N-gamma = 2 x 10.4761 x tan 23.8715 = 9.2722.
    EXPECT_NEAR(IS2911NGammaForNq(curve, 15.0), 9.2722, 0.02);
    EXPECT_EQ(IS2911NGammaForNq({}, 15.0), 0.0f);
}

} // namespace
