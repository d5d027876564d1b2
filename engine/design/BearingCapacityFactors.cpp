// Bearing-capacity factors: Berezantzev's closed forms and depth factor, curve look-ups, N-gamma and Vesic's Nq*.
#include "engine/design/BearingCapacityFactors.h"

#include "numeric/Round.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Varnek::BearingCapacity {

namespace {

constexpr double kRadiansPerDegree = kPi / 180.0;
// The atmospheric pressure (Pa) that scales Vesic's volumetric strain.
constexpr double kAtmosphericPressure = 101325.0;
// The user Nq is matched on the IS 2911 curve to within this.
constexpr double kNqMatchTolerance = 0.01;
// Halving the bracket more often than this cannot move the midpoint any further.
constexpr int kMaxHalvings = 200;

double Radians(double degrees) { return degrees * kRadiansPerDegree; }

} // namespace

double ReducedFrictionAngle(double phi, double factor)
{
    return std::atan(std::tan(Radians(phi)) / factor) * kDegreesPerRadian;
}

// Berezantzev's end bearing of a pile in sand, q_b = Ak gamma d + alpha_T Bk sigma'_v (the model's
// GetBerezantzevAutomatic), with the bearing factors Ak and Bk of an axially symmetric failure surface
// and the depth factor alpha_T for the arching of the soil around the shaft, after V. G. Berezantzev,
// V. S. Khristoforov and V. N. Golubkov, "Load bearing capacity and deformation of piled
// foundations", Proc. 5th International Conference on Soil Mechanics and Foundation Engineering,
// Paris, 1961, vol. 2, pp. 11-15, where the factors are given as curves of phi. Ak and Bk below are
// closed forms in tan(phi) and e^(pi tan phi) whose constants (3.3, 0.77, 1.2, 0.2 and 0.00375 of
// Ak; 2.66 and 0.015 of Bk) scale them onto those curves between 24 and 40 degrees, which is why the
// callers use them only there; how those constants were fitted is not recorded here.
double BerezantzevAk(double phi)
{
    const double a = Radians(phi);
    const double tanA = std::tan(a);
    const double e = std::tan(a / 2.0) * (kPi / 2.0 - a / 4.0);
    const double g = 1.0 + std::exp(e) / std::cos(a / 2.0);
    const double r = 1.0 + std::sqrt(2.0) * std::exp(e) / std::sin(kPi / 4.0 - a / 2.0);
    const double p = 1.0 + 2.0 * tanA * std::tan(kPi / 4.0 - a / 2.0);
    const double expL = std::exp(1.5 * kPi * tanA);

    const double wedge = (std::pow(r / g, p) - 1.0) * g / (p * std::cos(a)) * expL;
    const double spiral = (0.77 / tanA) * (expL * (kPi / 4.0 - a / 2.0) - (3.0 * kPi / 4.0 - a / 2.0));
    const double base = (1.2 - (0.2 + 0.00375 * (phi - 24.0)) / tanA) * (expL - 1.0) / tanA;
    return 0.5 * (1.0 + std::sin(a)) / 3.3 * (wedge - spiral + base);
}

double BerezantzevBk(double phi)
{
    const double a = Radians(phi);
    const double tanA = std::tan(a);
    const double sinA = std::sin(a);
    const double e = std::tan(a / 2.0) * (kPi / 2.0 - a / 4.0);
    const double g = 1.0 + std::exp(e) / std::cos(a / 2.0);
    const double r = 1.0 + std::sqrt(2.0) * std::exp(e) / std::sin(kPi / 4.0 - a / 2.0);
    const double p = 1.0 + 2.0 * tanA * std::tan(kPi / 4.0 - a / 2.0);

    // The slope of the denominator is the double just below 0.015 that the curves were fitted with.
    const double numerator =
        (1.0 + std::pow(r / g, p - 1.0) * std::exp(kPi / 2.0 * tanA)) * std::exp(kPi * tanA) * (1.0 + sinA);
    return numerator / ((1.0 - sinA) * (2.66 + 0.014999999999999986 * (phi - 24.0)));
}

double BerezantzevAlphaT(double lengthOverDiameter, double phiD, double phi)
{
    if (std::fabs(phiD - 30.0) < 1e-6)
        phiD = phiD <= 30.0 ? 29.999999 : 30.000001;
    const double a = Radians(phiD);
    const double b = Radians(phi) / 2.0;

    const double lambda = 2.0 * std::tan(a) * std::tan(kPi / 4.0 + a / 2.0);
    const double t = std::tan(kPi / 4.0 - a / 2.0);
    const double k = t * std::tan(a) / (lambda - 1.0);
    const double s = 1.0 + std::sqrt(2.0) * std::exp(std::tan(b) * (kPi / 2.0 - b)) / std::sin(kPi / 4.0 - b);
    const double m = s / (2.0 * lengthOverDiameter);
    const double aa = m / (t * (2.0 - lambda));

    return 1.0 - (2.0 * k / (1.0 - std::pow(s, -2.0))) * ((1.0 + aa) - aa * std::pow(1.0 + t / m, 2.0 - lambda));
}

double PrandtlReissnerNq(double phi)
{
    const double a = Radians(phi);
    const double t = std::tan(kPi / 4.0 + a / 2.0);
    return t * t * std::exp(kPi * std::tan(a));
}

float IS2911NGamma(double phi)
{
    const double a = Radians(static_cast<float>(phi));
    const float nq = static_cast<float>(PrandtlReissnerNq(static_cast<float>(phi)));
    const float twice = 2.0f * (nq + 1.0f);
    return static_cast<float>(twice * std::tan(a));
}

double InterpolateFactorCurve(const std::vector<Tarko::Data::CPolynomial::Coord>& points, double x, bool bLog)
{
    if (points.empty())
        return 0.0;
    const auto upper =
        std::find_if(points.begin(), points.end(), [x](const Tarko::Data::CPolynomial::Coord& p) { return p.x >= x; });
    if (upper == points.begin() && x > 0.0)
        return points.front().y * x / points.front().x;
    if (upper == points.end())
        return points.back().y;
    if (x <= 0.0)
        return 0.0;

    const Tarko::Data::CPolynomial::Coord& lower = *(upper - 1);
    const double fraction = (x - lower.x) / (upper->x - lower.x);
    if (bLog && lower.y > 0.0)
        return std::exp(std::log(lower.y) + std::log(upper->y / lower.y) * fraction);
    return lower.y + (upper->y - lower.y) * fraction;
}

double EvaluateFittedPolynomial(Tarko::Data::CPolynomial curve, double x)
{
    if (curve.CalculateCoeffs() == 0 || curve.GetCoeffs().empty())
        return 0.0;
    double y = 0.0;
    double power = 1.0;
    for (double coefficient : curve.GetCoeffs()) {
        y += Tarko::Round(coefficient, curve.GetSigFigs()) * power;
        power *= x;
    }
    return y;
}

NqPhiLookup InterpolateNqPhiCurve(const std::vector<Tarko::Data::GeoCurve::Point>& sortedPoints, double phi)
{
    NqPhiLookup lookup;
    if (sortedPoints.empty())
        return lookup;
    const auto pair =
        std::adjacent_find(sortedPoints.begin(), sortedPoints.end(),
                           [phi](const Tarko::Data::GeoCurve::Point& lower, const Tarko::Data::GeoCurve::Point& upper) {
                               return lower.x <= phi && phi <= upper.x;
                           });
    if (pair != sortedPoints.end()) {
        const Tarko::Data::GeoCurve::Point& lower = *pair;
        const Tarko::Data::GeoCurve::Point& upper = *(pair + 1);
        if (std::fabs(upper.x - lower.x) < 1e-6) {
            lookup.m_bCoincident = true;
            lookup.m_dNq = (lower.y + upper.y) / 2.0;
        } else {
            lookup.m_dNq = lower.y + (phi - lower.x) * (upper.y - lower.y) / (upper.x - lower.x);
        }
        return lookup;
    }
    if (phi < sortedPoints.front().x)
        lookup.m_dNq = sortedPoints.front().y;
    else if (phi > sortedPoints.back().x)
        lookup.m_dNq = sortedPoints.back().y;
    return lookup;
}

double VesicNqStar(double qa, double depth, double breadth, double phi, double nq, double ed)
{
    const double a = Radians(phi);
    const double tanA = std::tan(a);
    const double sinA = std::sin(a);
    const double l = (phi - 25.0) / 20.0;

    const double poisson = 0.1 + 0.3 * l;
    const double strain = 0.005 * (1.0 - l) * qa / kAtmosphericPressure;
    // I_r = Ed / (2 (1 + nu) qa tan a) and I_rr = I_r / (1 + I_r strain). Without stiffness the index is
    // 0; with stiffness but no mean stress or friction (I_r infinite) I_rr tends to 1 / strain.
    double reducedRigidity = 0.0;
    if (ed != 0.0) {
        const double denominator = 2.0 * (1.0 + poisson) * qa * tanA;
        if (denominator != 0.0) {
            const double rigidity = ed / denominator;
            reducedRigidity = rigidity / (1.0 + rigidity * strain);
        } else {
            reducedRigidity = strain > 0.0 ? 1.0 / strain : std::numeric_limits<double>::infinity();
        }
    }

    const double criticalRigidity = 0.5 * std::exp(2.85 / std::tan(kPi / 4.0 - a / 2.0));
    double nqStar = nq;
    if (!(reducedRigidity >= criticalRigidity)) {
        const double shape = 1.0 + tanA;
        const double embedment = 1.0 + 2.0 * tanA * std::pow(1.0 - sinA, 2.0) * std::atan(depth / breadth);
        // Without friction the compressibility term vanishes whatever the rigidity index.
        const double compressibilityTerm = sinA == 0.0 ? 0.0 : 3.07 * sinA * std::log10(reducedRigidity) / (1.0 + sinA);
        const double compressibility = std::exp(-3.8 * tanA + compressibilityTerm);
        nqStar = embedment * nq * compressibility * shape;
    }
    return std::max(0.0, nqStar);
}

float IS2911NGammaForNq(const std::vector<Tarko::Data::CPolynomial::Coord>& points, double nq)
{
    if (points.empty() || nq < points.front().y)
        return 0.0f;
    double phi = points.back().x;
    if (!(nq > points.back().y)) {
        double lo = points.front().x;
        double hi = points.back().x;
        double mid = (lo + hi) / 2.0;
        for (int halving = 0;
             halving < kMaxHalvings && std::fabs(nq - InterpolateFactorCurve(points, mid, true)) > kNqMatchTolerance;
             ++halving) {
            if (nq > InterpolateFactorCurve(points, mid, true))
                lo = mid;
            else
                hi = mid;
            mid = (lo + hi) / 2.0;
        }
        phi = mid;
    }
    return IS2911NGamma(phi);
}

} // namespace Varnek::BearingCapacity
