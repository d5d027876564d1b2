// Bearing-capacity factors of the drained end-bearing methods as functions of their inputs alone.
#pragma once

#include "framework/GeoCurve.h"
#include "framework/Polynomial.h"

#include <vector>

// The model's factor routines (CPileData) look up materials, layers and curves and then call these.
// Angles are in degrees at every interface; stresses in Pa, lengths in m.
namespace Varnek::BearingCapacity {

// The value of pi and the radian-to-degree factor the factor formulas are calibrated with.
constexpr double kPi = 3.141592653589793;
constexpr double kDegreesPerRadian = 57.29577951308232;

// The friction angle reduced by a material factor: atan(tan(phi) / factor), in degrees.
double ReducedFrictionAngle(double phi, double factor);

// Berezantzev's Ak and Bk in closed form; the forms fit the tabulated curves between 24 and 40
// degrees, and the callers use them only there.
double BerezantzevAk(double phi);
double BerezantzevBk(double phi);

// Berezantzev's depth factor alpha_T for an embedment ratio L/D, the depth-factor angle phiD and the
// friction angle phi. The expression is singular at phiD = 30 degrees: a phiD within 1e-6 of it is
// moved to 29.999999 (at or below 30) or 30.000001 (above).
double BerezantzevAlphaT(double lengthOverDiameter, double phiD, double phi);

// Prandtl-Reissner Nq = tan^2(45 + phi/2) e^(pi tan phi).
double PrandtlReissnerNq(double phi);
// The IS 2911 N-gamma = 2 (Nq + 1) tan phi with the Prandtl-Reissner Nq; phi is taken to single
// precision and the sum and the doubling are single precision, as the stored results are.
float IS2911NGamma(double phi);

// A factor curve of points (x ascending) at x: the straight line from the origin up to the first
// point, the last value beyond the last point, 0 at or below x = 0, and between two points linear
// interpolation (bLog: linear in ln y when the lower value is positive). An empty curve gives 0.
double InterpolateFactorCurve(const std::vector<Tarko::Data::CPolynomial::Coord>& points, double x, bool bLog);
// The polynomial fitted to the curve's points with the curve's order, each coefficient rounded to the
// curve's significant figures, at x; 0 when no fit is possible.
double EvaluateFittedPolynomial(Tarko::Data::CPolynomial curve, double x);

// Nq read from a user Nq-phi curve whose points are sorted by phi.
struct NqPhiLookup
{
    double m_dNq = 0.0;
    // The two points around phi have the same phi (within 1e-6): m_dNq is their mean.
    bool m_bCoincident = false;
};
// The first pair of neighbouring points with phi_i <= phi <= phi_i+1 gives the linear interpolation
// (their mean when coincident); below the first point its Nq, above the last the last Nq; a single
// point at phi, or a curve without points, gives 0.
NqPhiLookup InterpolateNqPhiCurve(const std::vector<Tarko::Data::GeoCurve::Point>& sortedPoints, double phi);

// Vesic's Nq* for a (reduced) friction angle phi, the mean stress qa below the base, the depth of the
// base and the breadth B of the pile, the uncorrected Nq and the drained modulus Ed: Nq itself while
// the reduced rigidity index reaches the critical one, else Nq corrected for shape, depth and
// compressibility; never negative. A zero modulus gives a rigidity index of 0 and so Nq* = 0. The
// limits of the rigidity index stand in for the divisions by zero of a zero qa or a zero phi, so
// the result is never NaN for finite inputs.
double VesicNqStar(double qa, double depth, double breadth, double phi, double nq, double ed);

// N-gamma for a user Nq on an IS 2911 Nq-phi curve (points (phi, Nq), x ascending): 0 below the
// first Nq, the N-gamma at the last phi above the last Nq, otherwise at the phi that the curve (in
// its log interpolation) gives Nq for, found by bisection to within 0.01 of Nq.
float IS2911NGammaForNq(const std::vector<Tarko::Data::CPolynomial::Coord>& points, double nq);

} // namespace Varnek::BearingCapacity
