// Rounding and scalar functions.
#include "numeric/Round.h"

#include "numeric/InverseTrig.h"

#include <array>
#include <cfloat>
#include <cmath>

namespace Tarko {
namespace {
// Below this magnitude a value is treated as zero by Round: it carries no significant figures worth keeping.
constexpr double RoundZeroLimit = 1e-10;

// sqrt(2/3): the foreshortening of an axis in isometric projection.
constexpr double IsometricFactor = 0.816496580927726;

constexpr double Pi = 3.141592653589793;
constexpr double TwoPi = 6.283185307179586;

// Works on the magnitude and restores the sign, because std::pow gives NaN for a negative base
// with a fractional exponent.
double CubeRoot(double x)
{
    const double root = std::pow(std::abs(x), 0.3333333333333333);
    return x < 0 ? -root : root;
}

struct GaussPoint
{
    double position;
    double weight;
};

// Gauss-Legendre rules of 1 to 4 points on [-1, 1], points from the largest down; row n - 1, column i - 1.
constexpr std::array<std::array<GaussPoint, 4>, 4> GaussLegendre = {{
    {{{0.0, 2.0}}},
    {{{0.577350269189626, 1.0}, {-0.577350269189626, 1.0}}},
    {{{0.774596669241483, 0.555555555555555}, {0.0, 0.888888888888888}, {-0.774596669241483, 0.555555555555555}}},
    {{{0.861136311594053, 0.347854845137454},
      {0.339981043584856, 0.652145154862546},
      {-0.339981043584856, 0.652145154862546},
      {-0.861136311594053, 0.347854845137454}}},
}};

// One point of a triangle rule in area coordinates. The weights of a rule add up to 1, not to the
// area 0.5 of the natural triangle, so an integral still needs the area as a factor.
struct TrianglePoint
{
    double r;
    double s;
    double weight;
};

constexpr std::array<TrianglePoint, 1> TriangleRule1 = {{{0.3333333333333, 0.3333333333333, 1.0}}};

constexpr std::array<TrianglePoint, 3> TriangleRule3 = {{
    {0.1666666666667, 0.1666666666667, 0.3333333333333},
    {0.6666666666667, 0.1666666666667, 0.3333333333333},
    {0.1666666666667, 0.6666666666667, 0.3333333333333},
}};

// The fifth-degree seven-point rule.
constexpr std::array<TrianglePoint, 7> TriangleRule7 = {{
    {0.1012865073235, 0.1012865073235, 0.1259391805448},
    {0.7974269853531, 0.1012865073235, 0.1259391805448},
    {0.1012865073235, 0.7974269853531, 0.1259391805448},
    {0.4701420641051, 0.0597158717898, 0.1323941527885},
    {0.4701420641051, 0.4701420641051, 0.1323941527885},
    {0.0597158717898, 0.4701420641051, 0.1323941527885},
    {0.3333333333333, 0.3333333333333, 0.225},
}};

// The Gauss-Legendre point, or nullptr outside the tables.
const GaussPoint* FindGaussPoint(int n, int i)
{
    // Both indices count from 1. The test against n also keeps callers off the zero entries that
    // pad the rows of the shorter rules.
    if (n < 1 || n > 4 || i < 1 || i > n)
        return nullptr;
    return &GaussLegendre[n - 1][i - 1];
}

const TrianglePoint* FindTrianglePoint(int n, int i)
{
    // Tested before the switch, so that i is already within the table whose size equals n.
    if (i < 1 || i > n)
        return nullptr;
    switch (n) {
    case 1: return &TriangleRule1[i - 1];
    case 3: return &TriangleRule3[i - 1];
    case 7: return &TriangleRule7[i - 1];
    default: return nullptr;
    }
}
} // namespace

// Rounds to `figures` significant figures, halves away from zero. With 3 figures 1234.5 becomes
// 123.45 with factor 10, then 123, then 1230. Infinities give 0, while a NaN passes through.
double Round(double value, int figures)
{
    const double magnitude = std::abs(value);
    if (magnitude < DBL_MIN || magnitude > DBL_MAX || magnitude < RoundZeroLimit)
        return 0.0;

    const bool negative = value < 0;
    if (negative)
        value = -value;

    // Bring the value into [10^(figures-1), 10^figures] by repeated multiplication, never by a power or a division:
    // stored curve values were rounded this way and must come out the same to the last bit.
    double limit = std::pow(10.0, figures);
    double factor = 1.0;
    while (value > limit) {
        value *= 0.1;
        factor *= 10.0;
    }
    // Now the lower end of the range. Small values are scaled up to it: 0.012345 with 3 figures
    // becomes about 123.45 with a factor near 0.0001.
    limit *= 0.1;
    while (value < limit) {
        value *= 10.0;
        factor *= 0.1;
    }

    double integer = 0.0;
    const double fraction = std::modf(value, &integer);
    double result = integer;
    if (fraction >= 0.5)
        result += 1.0;
    result *= factor;
    return negative ? -result : result;
}

float Round(float value, int figures)
{
    const float magnitude = std::abs(value);
    if (magnitude < FLT_MIN || magnitude > FLT_MAX)
        return 0.0f;
    return static_cast<float>(Round(static_cast<double>(value), figures));
}

// Each component keeps its own significant figures, whatever the size of the others: (1234, 1.234,
// 0) with 2 figures gives about (1200, 1.2, 0).
Vec3<double> Round(const Vec3<double>& value, int figures)
{
    return {Round(value.x, figures), Round(value.y, figures), Round(value.z, figures)};
}

Vec3<float> Round(const Vec3<float>& value, int figures)
{
    return {Round(value.x, figures), Round(value.y, figures), Round(value.z, figures)};
}

// Halves go away from zero: 0.125 to 2 places is 12.5, then 13, then 0.13. A negative `places`
// switches the rounding off.
double RoundDecimalPlace(double value, int places)
{
    if (places < 0)
        return value;
    const double scale = std::pow(10.0, places);
    return std::round(scale * value) / scale;
}

// Real roots of a0 + a1 x + a2 x^2 + a3 x^3 = 0; a3 must not be 0, since everything is divided by
// it. True means that all three roots are set, false that only r1 is, with r2 and r3 left as they
// were.
bool CubicSolve(double a0, double a1, double a2, double a3, double& r1, double& r2, double& r3)
{
    // Depressed cubic y^3 + p y + q = 0 with x = y - a2 / (3 a3), and its discriminant D.
    const double p = (3.0 * a1 / a3 - a2 * a2 / (a3 * a3)) * 0.3333333333333333;
    const double q =
        (2.0 * std::pow(a2 / a3, 3) - 9.0 * a2 * a1 / std::pow(a3, 2) + 27.0 * a0 / a3) * 0.037037037037037035;
    const double discriminant = std::pow(q, 2) * 0.25 + std::pow(p, 3) / 27.0;

    // Triple root: the cubic is a3 (x - r)^3, so a0 / a3 = -r^3. Taken first because rho would be
    // 0 below and the division by it would fail.
    if (p == 0.0 && q == 0.0 && discriminant == 0.0) {
        r1 = r2 = r3 = -CubeRoot(a0 / a3);
        return true;
    }

    const double shift = -a2 / (3.0 * a3);
    if (discriminant <= 0.0) {
        // Three real roots: the trigonometric form.
        const double rho = std::sqrt(q * 0.25 * q - discriminant);
        // rho^2 equals -(p/3)^3, so k is sqrt(-p/3). For x^3 - 6x^2 + 11x - 6, p = -1, q = 0, phi
        // is 30 degrees and the shift 2, which gives r1 = 3, r2 = 1, r3 = 2: largest, smallest,
        // middle.
        const double k = CubeRoot(rho);
        // At a double root the quotient is 1 or -1 in magnitude and rounding may carry it slightly
        // past, which Detail::ArcCos tolerates.
        const double phi = Detail::ArcCos((-0.5 * q) / rho) / 3.0;
        const double cosPhi = std::cos(phi);
        const double sinPhi = std::sin(phi);
        r1 = 2.0 * k * cosPhi + shift;
        r2 = -k * (std::sqrt(3.0) * sinPhi + cosPhi) + shift;
        r3 = -k * (cosPhi - std::sqrt(3.0) * sinPhi) + shift;
        return true;
    }

    // One real root, by Cardano's formula. For x^3 - 1, q = -1 and s = 0.5, so the cube roots are
    // 0 and 1 and r1 = 1.
    const double s = std::sqrt(discriminant);
    r1 = CubeRoot(-0.5 * q - s) + CubeRoot(s - 0.5 * q) + shift;
    return false;
}

// Finds a round step near `value`, judged after multiplication by `scale` and returned in the
// units of `value`. Value 3 at scale 10 is 30, or 0.3 in decade 100: rounding up gives 50 and
// returns 5, rounding down gives 25 and returns 2.5.
double EngScale(double value, double scale, bool isometric, bool roundDown)
{
    const double magnitude = std::abs(value);
    if (magnitude < DBL_MIN || magnitude > DBL_MAX || std::abs(scale) < DBL_MIN)
        return 0.0;

    double x = value * scale;
    const double sign = x < 0 ? -1.0 : 1.0;
    x = std::abs(x);
    if (isometric)
        x /= IsometricFactor;
    // A product that underflowed to zero or overflowed has no decade to scale into: the loops below would not end.
    if (x == 0.0 || !std::isfinite(x))
        return 0.0;

    // Powers of ten are gathered by multiplying by 10 only, which keeps them free of the rounding
    // error that 0.1 carries.
    double up = 1.0;
    double down = 1.0;
    while (x > 1.0) {
        x *= 0.1;
        up *= 10.0;
    }
    while (x < 0.1) {
        x *= 10.0;
        down *= 10.0;
    }
    const double decade = up / down;

    double nice = 0.0;
    if (roundDown)
        nice = x > 0.5 ? 0.5 : x > 0.25 ? 0.25 : x > 0.2 ? 0.2 : x > 0.125 ? 0.125 : 0.1;
    else
        nice = x > 0.5 ? 1.0 : x > 0.25 ? 0.5 : x > 0.2 ? 0.25 : x > 0.125 ? 0.2 : 0.125;

    double step = sign * decade * nice;
    // Puts back the foreshortening divided out above, so that the step is round along the true
    // axis and not in the projection.
    if (isometric)
        step *= IsometricFactor;
    return step / scale;
}

// Shifts by one turn at most, so the result lies within [-Pi, Pi] only for angles less than a turn
// beyond that range: 3.5 becomes about -2.783. Pi and -Pi both stay as they are.
double FormatAngle(double angle)
{
    if (std::abs(angle) < 1e-10)
        return 0.0;
    if (angle > Pi)
        return angle - TwoPi;
    if (angle < 0 && std::abs(angle) > Pi)
        return angle + TwoPi;
    return angle;
}

// The square of the cosine, not the cosine of the doubled angle; sin2 likewise.
double cos2(double angle) { return std::pow(std::cos(angle), 2); }

double sin2(double angle) { return std::pow(std::sin(angle), 2); }

double logn(const double& x, const double& base) { return std::log10(x) / std::log10(base); }

// Appends count + 1 values with a constant ratio and keeps what `out` already holds. From 1 to
// 1000 with count 3 they are 1, 10, 100 and 1000 up to rounding. `first` and `last` must be
// positive; the base affects only rounding.
void IntervalsLogScale(const double& first, const double& last, int count, const double& base, std::vector<double>& out)
{
    const double logBase = std::log10(base);
    const double firstExponent = std::log10(first) / logBase;
    const double lastExponent = std::log10(last) / logBase;
    const double exponentStep = (lastExponent - firstExponent) / count;
    // A wide counter, so that a count of INT_MAX cannot overflow it.
    for (long long i = 0; i <= count; ++i)
        out.push_back(std::pow(base, firstExponent + exponentStep * static_cast<double>(i)));
}

// A position of 0 is also the true middle point of the 1 and 3 point rules; a weight of 0 is what
// tells an index outside the tables.
double GaussPos(int n, int i)
{
    const GaussPoint* point = FindGaussPoint(n, i);
    return point != nullptr ? point->position : 0.0;
}

double GaussWgt(int n, int i)
{
    const GaussPoint* point = FindGaussPoint(n, i);
    return point != nullptr ? point->weight : 0.0;
}

Vec2<double> Gauss3Pos(int n, int i)
{
    const TrianglePoint* point = FindTrianglePoint(n, i);
    return point != nullptr ? Vec2<double>(point->r, point->s) : Vec2<double>();
}

double Gauss3Wgt(int n, int i)
{
    const TrianglePoint* point = FindTrianglePoint(n, i);
    return point != nullptr ? point->weight : 0.0;
}
} // namespace Tarko
