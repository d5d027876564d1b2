// Plane and solid geometry.
#include "numeric/Geometry.h"

#include <Eigen/Dense>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Tarko {
namespace {
// Below these the configuration is degenerate: collinear points, parallel lines, a line parallel to a plane.
constexpr double CollinearLimit = 1e-10;
constexpr double ParallelLimit = 1e-10;
// A homogeneous line system with a determinant this small is too ill-conditioned to invert.
constexpr double SingularDeterminantLimit = 1e-12;
// Points closer than this (relative to their size) are one point when looking for a sphere.
constexpr double CoincidentPointTolerance = 1e-6;

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

// The perpendicular bisectors of two sides meet at the centre; the pair of sides is chosen by the longest side, so
// that the bisectors used cross at a good angle.
template <class T>
bool CircleCentreOf(const Vec2<T>& p1, const Vec2<T>& p2, const Vec2<T>& p3, Vec2<T>& centre)
{
    const Vec2<T> a = p2 - p1;
    const Vec2<T> b = p3 - p2;
    const Vec2<T> c = p1 - p3;
    const T lengthA = Length(a);
    const T lengthB = Length(b);
    const T lengthC = Length(c);

    if (lengthA > lengthB && lengthA > lengthC) {
        const T determinant = b.y * c.x - b.x * c.y;
        if (std::abs(static_cast<double>(determinant)) < CollinearLimit)
            return false;
        const T tau = (a.y * c.y + a.x * c.x) / determinant;
        centre = {(p2.x + p3.x - tau * b.y) / 2, (p2.y + p3.y + tau * b.x) / 2};
    } else if (lengthB >= lengthA && lengthB > lengthC) {
        const T determinant = a.x * c.y - a.y * c.x;
        if (std::abs(static_cast<double>(determinant)) < CollinearLimit)
            return false;
        const T tau = (a.y * b.y + a.x * b.x) / determinant;
        centre = {(p1.x + p3.x - tau * c.y) / 2, (p1.y + p3.y + tau * c.x) / 2};
    } else {
        const T determinant = a.y * b.x - a.x * b.y;
        if (std::abs(static_cast<double>(determinant)) < CollinearLimit)
            return false;
        const T tau = (c.x * b.x + b.y * c.y) / determinant;
        centre = {(p1.x + p2.x - tau * a.y) / 2, (p1.y + p2.y + tau * a.x) / 2};
    }
    return true;
}

bool IsFinite(const Vec3<double>& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The distance of p3 from the line p1-p2, in the form DistanceBetweenLines gives for parallel lines.
Vec3<double> ParallelLinesResult(const Vec3<double>& p1, const Vec3<double>& p2, const Vec3<double>& p3)
{
    const double distance = Length(Cross(Normalise(p2 - p1), p3 - p1));
    return {Nan, Nan, distance};
}
} // namespace

bool CircleCentre(const Vec2<double>& p1, const Vec2<double>& p2, const Vec2<double>& p3, Vec2<double>& centre)
{
    return CircleCentreOf(p1, p2, p3, centre);
}

bool CircleCentre(const Vec2<float>& p1, const Vec2<float>& p2, const Vec2<float>& p3, Vec2<float>& centre)
{
    return CircleCentreOf(p1, p2, p3, centre);
}

bool SphereCentre(const Vec3<double>& p1, const Vec3<double>& p2, const Vec3<double>& p3, const Vec3<double>& p4,
                  Vec3<double>& centre)
{
    const std::array<const Vec3<double>*, 4> points = {&p1, &p2, &p3, &p4};
    std::array<const Vec3<double>*, 4> distinct{};
    int distinctCount = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        bool coincides = false;
        for (std::size_t j = 0; j < points.size(); ++j)
            coincides = coincides || (i != j && IsEqual(*points[i], *points[j], CoincidentPointTolerance));
        if (!coincides)
            distinct[distinctCount++] = points[i];
    }

    constexpr double Infinity = std::numeric_limits<double>::infinity();
    switch (distinctCount) {
    case 0:
    case 1: centre = {Infinity, Infinity, Infinity}; return true;
    case 2: centre = 0.5 * (*distinct[0] + *distinct[1]); return true;
    case 3: return false; // a circle in space, not one sphere
    default: break;
    }

    // Cramer's rule on x^2 + y^2 + z^2 + D x + E y + F z + G = 0 through the four points; the centre is -(D, E, F)/2.
    std::array<double, 4> e{};
    for (std::size_t i = 0; i < 4; ++i)
        e[i] = LengthSquared(*points[i]);
    const double k = -0.5 / TetrahedronVolume(p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, p3.x, p3.y, p3.z, p4.x, p4.y, p4.z);
    Vec3<double> found = centre;
    found.x = TetrahedronVolume(-e[0], p1.y, p1.z, -e[1], p2.y, p2.z, -e[2], p3.y, p3.z, -e[3], p4.y, p4.z) * k;
    found.y = TetrahedronVolume(p1.x, -e[0], p1.z, p2.x, -e[1], p2.z, p3.x, -e[2], p3.z, p4.x, -e[3], p4.z) * k;
    found.z = TetrahedronVolume(p1.x, p1.y, -e[0], p2.x, p2.y, -e[1], p3.x, p3.y, -e[2], p4.x, p4.y, -e[3]) * k;
    // Four coplanar points have no sphere: the volume is zero and the components are not finite.
    if (!IsFinite(found))
        return false;
    centre = found;
    return true;
}

std::pair<Vec3<double>, Vec3<double>> ClosestPoints(const Vec3<double>& a1, const Vec3<double>& a2,
                                                    const Vec3<double>& b1, const Vec3<double>& b2, bool segments)
{
    const Vec3<double> u = a2 - a1;
    const Vec3<double> v = b2 - b1;
    const Vec3<double> uUnit = Normalise(u);
    const Vec3<double> vUnit = Normalise(v);
    const Vec3<double> normal = Cross(u, v);

    if (Length(normal) >= ParallelLimit) {
        // s u - t v + lambda n = b1 - a1, solved in homogeneous 4x4 form.
        const Vec3<double> normalUnit = Normalise(normal);
        const Vec3<double> gap = b1 - a1;
        Eigen::Matrix4d system;
        system << u.x, -v.x, normalUnit.x, 0.0, u.y, -v.y, normalUnit.y, 0.0, u.z, -v.z, normalUnit.z, 0.0, 0.0, 0.0,
            0.0, 1.0;
        const Eigen::Vector4d solution = system.inverse() * Eigen::Vector4d(gap.x, gap.y, gap.z, 0.0);
        double s = solution(0);
        double t = solution(1);
        if (segments) {
            s = std::clamp(s, 0.0, 1.0);
            t = std::clamp(t, 0.0, 1.0);
        }
        return {a1 + s * u, b1 + t * v};
    }

    // Parallel: first an end of one segment that projects onto the other.
    const double lengthU = Length(u);
    const double lengthV = Length(v);
    const double t1 = Dot(vUnit, a1 - b1);
    if (0 <= t1 && t1 <= lengthV)
        return {a1, b1 + t1 * vUnit};
    const double t2 = Dot(vUnit, a2 - b1);
    if (0 <= t2 && t2 <= lengthV)
        return {a2, b1 + t2 * vUnit};
    const double s1 = Dot(uUnit, b1 - a1);
    if (0 <= s1 && s1 <= lengthU)
        return {a1 + s1 * uUnit, b1};
    const double s2 = Dot(uUnit, b2 - a1);
    if (0 <= s2 && s2 <= lengthU)
        return {a1 + s2 * uUnit, b2};

    if (segments) {
        // The segments do not overlap along their direction: the nearest pair of ends.
        std::pair<Vec3<double>, Vec3<double>> best = {a1, b1};
        double bestDistance = Length(a1 - b1);
        for (const auto& candidate : {std::pair{a2, b1}, std::pair{a1, b2}, std::pair{a2, b2}}) {
            const double distance = Length(candidate.first - candidate.second);
            if (distance < bestDistance) {
                best = candidate;
                bestDistance = distance;
            }
        }
        return best;
    }

    const Vec3<double> w = b1 - a1;
    if (Length(w) < ParallelLimit)
        return {a1, a1};
    // The foot of a1 on line b.
    return {a1, a1 + w - Dot(w, uUnit) * uUnit};
}

Vec3<double> DistanceBetweenLines(const Vec3<double>& p1, const Vec3<double>& p2, const Vec3<double>& p3,
                                  const Vec3<double>& p4)
{
    const Vec3<double> u = p2 - p1;
    const Vec3<double> minusV = -(p4 - p3);
    const Vec3<double> normal = Cross(u, -minusV);
    if (Length(normal) < ParallelLimit)
        return ParallelLinesResult(p1, p2, p3);

    Eigen::Matrix4d system;
    system << u.x, minusV.x, normal.x, 0.0, u.y, minusV.y, normal.y, 0.0, u.z, minusV.z, normal.z, 0.0, u.w, minusV.w,
        normal.w, 1.0;
    // Nearly parallel lines: the system cannot be trusted, and the parallel answer is the right one to within its
    // conditioning.
    if (std::abs(system.determinant()) <= SingularDeterminantLimit)
        return ParallelLinesResult(p1, p2, p3);

    const Eigen::Vector4d gap(p3.x - p1.x, p3.y - p1.y, p3.z - p1.z, p3.w - p1.w);
    const Eigen::Vector4d solution = system.inverse() * gap;
    return {solution(0), solution(1), solution(2)};
}

Vec3<float> DistanceBetweenLines(const Vec3<float>& p1, const Vec3<float>& p2, const Vec3<float>& p3,
                                 const Vec3<float>& p4)
{
    const auto widen = [](const Vec3<float>& p) { return Vec3<double>(p.x, p.y, p.z); };
    const Vec3<double> result = DistanceBetweenLines(widen(p1), widen(p2), widen(p3), widen(p4));
    return {static_cast<float>(result.x), static_cast<float>(result.y), static_cast<float>(result.z)};
}

double DistFromPlane(const Vec3<double>& p0, const Vec3<double>& normal, const Vec3<double>& q)
{
    return Dot(Normalise(normal), q - p0);
}

bool IntersectPlane(const Vec3<double>& p0, const Vec3<double>& normal, const Vec3<double>& q,
                    const Vec3<double>& direction, Vec3<double>& result)
{
    const double f = Dot(normal, direction);
    if (std::abs(f) < ParallelLimit)
        return false;
    const double tau = Dot(q - p0, normal) / f;
    result = q - tau * direction;
    return true;
}

bool ParallelToPlane(const Vec3<double>& v, const Vec3<double>& normal)
{
    return std::abs(Dot(v, normal)) < ParallelLimit;
}

bool IsGlobalX(const Vec3<double>& v, double factor)
{
    return std::pow(factor * v.x, 2) > std::pow(v.z, 2) + std::pow(v.y, 2);
}

bool IsGlobalY(const Vec3<double>& v, double factor)
{
    return std::pow(factor * v.y, 2) > std::pow(v.z, 2) + std::pow(v.x, 2);
}

bool IsVertical(const Vec3<double>& v, double factor)
{
    return std::pow(factor * v.z, 2) > std::pow(v.y, 2) + std::pow(v.x, 2);
}

bool IsHorizontal(const Vec3<double>& v, double factor)
{
    return std::pow(v.z, 2) < std::pow(factor * v.y, 2) + std::pow(factor * v.x, 2);
}

double Determinant4x4(double m11, double m12, double m13, double m14, double m21, double m22, double m23, double m24,
                      double m31, double m32, double m33, double m34, double m41, double m42, double m43, double m44)
{
    Eigen::Matrix4d m;
    m << m11, m12, m13, m14, m21, m22, m23, m24, m31, m32, m33, m34, m41, m42, m43, m44;
    return m.determinant();
}

double TetrahedronVolume(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                         double z3, double x4, double y4, double z4)
{
    return Determinant4x4(x1, y1, z1, 1.0, x2, y2, z2, 1.0, x3, y3, z3, 1.0, x4, y4, z4, 1.0) / 6.0;
}

double TriangleArea(const Vec2<double>& p1, const Vec2<double>& p2, const Vec2<double>& p3)
{
    return std::abs((p3.y - p1.y) * p2.x + (p2.y - p3.y) * p1.x + (p1.y - p2.y) * p3.x) * 0.5;
}

double TriangleArea(const Vec3<double>& p1, const Vec3<double>& p2, const Vec3<double>& p3)
{
    return 0.5 * Length(Cross(p2 - p1, p3 - p1));
}

bool IsInside(const Vec2<double>& p, int count, const Vec2<double>* polygon, double tolerance)
{
    if (count < 1 || polygon == nullptr)
        return false;
    const auto previous = [count](int i) { return i == 0 ? count - 1 : i - 1; };

    // On the boundary (every edge, the closing one included) is not inside.
    if (count > 1) {
        for (int i = 0; i < count; ++i) {
            const Vec2<double>& start = polygon[previous(i)];
            const Vec2<double> edge = polygon[i] - start;
            const double length = Length(edge);
            const Vec2<double> along = Normalise(edge);
            // An edge too short to have a direction holds no point of its own; its ends belong to its neighbours.
            if (along.x == 0.0 && along.y == 0.0)
                continue;
            const Vec2<double> offset = p - start;
            const double position = Dot(along, offset) / length;
            if (0 <= position && position <= 1 && std::abs(along.y * offset.x - along.x * offset.y) < tolerance)
                return false;
        }
    }

    // A ray aimed at the middle of an edge that has every vertex on its left; otherwise a fixed irrational slope,
    // unlikely to pass through a vertex.
    Vec2<double> direction;
    bool accepted = false;
    for (int i = 0; i < count && !accepted; ++i) {
        const Vec2<double> candidate = Normalise(0.5 * (polygon[previous(i)] + polygon[i]) - p);
        accepted = true;
        for (int j = 0; j < count && accepted; ++j)
            accepted = candidate.x * (polygon[j].y - p.y) - candidate.y * (polygon[j].x - p.x) >= tolerance;
        if (accepted)
            direction = candidate;
    }
    if (!accepted || Length(direction) < 1e-10)
        direction = Normalise(Vec2<double>(std::sqrt(3.0), std::sqrt(5.0)));

    int crossings = 0;
    for (int i = 0; i < count; ++i)
        if (LineIntersect(p, polygon[previous(i)], polygon[i], direction))
            ++crossings;
    return crossings % 2 == 1;
}

bool LineIntersect(const Vec2<double>& p, const Vec2<double>& a, const Vec2<double>& b, const Vec2<double>& direction)
{
    Vec2<double> unused;
    return LineIntersect(p, a, b, direction, unused);
}

bool LineIntersect(const Vec2<double>& p, const Vec2<double>& a, const Vec2<double>& b, const Vec2<double>& direction,
                   Vec2<double>& result)
{
    // p + lambda direction = a + mu e, by Cramer's rule.
    const Vec2<double> e = b - a;
    const Vec2<double> w = p - a;
    const double determinant = direction.x * e.y - direction.y * e.x;
    if (std::abs(determinant) < ParallelLimit)
        return false;
    const double lambda = (e.x * w.y - w.x * e.y) / determinant;
    const double mu = (direction.x * w.y - direction.y * w.x) / determinant;
    if (lambda < 0 || mu < 0 || mu > 1)
        return false;
    result = a + mu * e;
    return true;
}
} // namespace Tarko

namespace Tarko::Util {
bool Parabola(const double* x, const double* y, double* coefficients)
{
    Eigen::Matrix3d vandermonde;
    for (int i = 0; i < 3; ++i)
        vandermonde.row(i) << 1.0, x[i], x[i] * x[i];
    const Eigen::Vector3d values(y[0], y[1], y[2]);
    const Eigen::Vector3d solution = vandermonde.partialPivLu().solve(values);
    Eigen::Map<Eigen::Vector3d> written(coefficients);
    written = solution;
    return (vandermonde * solution).isApprox(values, 1e-12);
}
} // namespace Tarko::Util
