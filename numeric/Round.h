// Rounding and scalar functions: significant figures, decimal places, cubic roots, scale steps, angles, logarithms
// and Gauss quadrature points.
#pragma once

#include "numeric/VecTens.h"

#include <vector>

namespace Tarko {
// The value rounded to `figures` significant figures, halves away from zero. Zero, subnormals, infinities and
// magnitudes below 1e-10 give 0; NaN comes back unchanged. The order of the floating-point operations is fixed
// (scaling by repeated multiplication by 10 or 0.1): interpolated curve values depend on it bit for bit.
double Round(double value, int figures);
// As the double rounding; magnitudes below the smallest normal float or above the largest finite float give 0.
float Round(float value, int figures);
// x, y and z rounded; w of the result is 0.
Vec3<double> Round(const Vec3<double>& value, int figures);
Vec3<float> Round(const Vec3<float>& value, int figures);

// round(10^places * value) / 10^places, halves away from zero; a negative number of places returns the value.
double RoundDecimalPlace(double value, int places);

// Real roots of a3 x^3 + a2 x^2 + a1 x + a0 = 0 (Cardano, on the depressed cubic); a3 must be non-zero.
// Three real roots: writes r1, r2, r3 and returns true. One real root: writes r1 only and returns false.
// Lets "ArcCos: function value out of range" (std::runtime_error) through when rounding pushes the cosine
// argument beyond 1.000001 in magnitude.
bool CubicSolve(double a0, double a1, double a2, double a3, double& r1, double& r2, double& r3);

// A round step (1, 1.25, 2, 2.5 or 5 times a power of ten) for an axis whose value x scale is the length to divide:
// the next one up, or with `roundDown` the largest one not above it. `isometric` works on the length divided by
// sqrt(2/3). Returns 0 for a zero, subnormal or non-finite value or product, and for a subnormal scale. A negative
// product is worked on its magnitude and the step takes its sign before the division by the scale.
double EngScale(double value, double scale, bool isometric, bool roundDown);

// Folds an angle (radians) once by a full turn towards (-pi, pi]; magnitudes below 1e-10 give 0.
double FormatAngle(double angle);

double cos2(double angle);
double sin2(double angle);

// Logarithm of x to the base; base 1 gives a non-finite value.
double logn(const double& x, const double& base);

// Appends count + 1 values from first to last with a constant ratio (equal steps of log(value)); `out` is not
// cleared. count >= 1, and first, last and base positive with base != 1.
void IntervalsLogScale(const double& first, const double& last, int count, const double& base,
                       std::vector<double>& out);

// Gauss-Legendre points (largest first) and weights on [-1, 1] for n = 1 to 4 points, point index i from 1 to n.
// Any other n or i gives 0.
double GaussPos(int n, int i);
double GaussWgt(int n, int i);

// 1-, 3- and 7-point rules on the triangle (0, 0), (1, 0), (0, 1): points as area coordinates (r, s), weights adding
// up to 1 (multiply by the triangle's area). Any other n, or i outside 1 to n, gives (0, 0) and 0.
Vec2<double> Gauss3Pos(int n, int i);
double Gauss3Wgt(int n, int i);
} // namespace Tarko
