// Plane and solid geometry: circle and sphere centres, closest points of lines, planes, determinants, areas,
// point in polygon and the parabola through three points. Degenerate input shows in the results, never as an
// exception.
#pragma once

#include "numeric/VecTens.h"

#include <utility>

namespace Tarko {
// Centre of the circle through three points. Collinear points return false and leave `centre` as it was.
bool CircleCentre(const Vec2<double>& p1, const Vec2<double>& p2, const Vec2<double>& p3, Vec2<double>& centre);
bool CircleCentre(const Vec2<float>& p1, const Vec2<float>& p2, const Vec2<float>& p3, Vec2<float>& centre);

// Centre of the sphere through four points. Points that coincide (IsEqual, tolerance 1e-6) with another all drop
// out. Fewer than two distinct points: the centre is (+inf, +inf, +inf) and the result true. Two: their midpoint
// (w of the first), true. Three, or four coplanar points: false with `centre` unchanged. Four: the centre, true
// (its w is not written).
bool SphereCentre(const Vec3<double>& p1, const Vec3<double>& p2, const Vec3<double>& p3, const Vec3<double>& p4,
                  Vec3<double>& centre);

// The nearest points of line a (through a1, a2) and line b (through b1, b2): first on a, second on b. With
// `segments` the points stay within the segments a1-a2 and b1-b2.
std::pair<Vec3<double>, Vec3<double>> ClosestPoints(const Vec3<double>& a1, const Vec3<double>& a2,
                                                    const Vec3<double>& b1, const Vec3<double>& b2, bool segments);

// For the lines p1-p2 and p3-p4 with u = p2 - p1, v = p4 - p3, n = u x v: (s, t, lambda) with
// p1 + s u + lambda n = p3 + t v, so |lambda| |n| is the distance. Parallel lines (and lines so nearly parallel that
// the system is singular) give (NaN, NaN, distance). w of the result is 0.
Vec3<double> DistanceBetweenLines(const Vec3<double>& p1, const Vec3<double>& p2, const Vec3<double>& p3,
                                  const Vec3<double>& p4);
Vec3<float> DistanceBetweenLines(const Vec3<float>& p1, const Vec3<float>& p2, const Vec3<float>& p3,
                                 const Vec3<float>& p4);

// Signed distance of q from the plane through p0 with the given normal (any length), positive on the normal's side.
double DistFromPlane(const Vec3<double>& p0, const Vec3<double>& normal, const Vec3<double>& q);
// Where the line through q along `direction` meets the plane; false (result unchanged) when they are parallel.
bool IntersectPlane(const Vec3<double>& p0, const Vec3<double>& normal, const Vec3<double>& q,
                    const Vec3<double>& direction, Vec3<double>& result);
bool ParallelToPlane(const Vec3<double>& v, const Vec3<double>& normal);

// Whether v points mainly along one global direction: the factor (>= 1 in practice) weights the named component.
bool IsGlobalX(const Vec3<double>& v, double factor);
bool IsGlobalY(const Vec3<double>& v, double factor);
bool IsVertical(const Vec3<double>& v, double factor);
bool IsHorizontal(const Vec3<double>& v, double factor);

// Determinant of the 4x4 matrix given row by row.
double Determinant4x4(double m11, double m12, double m13, double m14, double m21, double m22, double m23, double m24,
                      double m31, double m32, double m33, double m34, double m41, double m42, double m43, double m44);
// Signed volume of the tetrahedron; the sign follows the order of the points.
double TetrahedronVolume(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                         double z3, double x4, double y4, double z4);
double TriangleArea(const Vec2<double>& p1, const Vec2<double>& p2, const Vec2<double>& p3);
double TriangleArea(const Vec3<double>& p1, const Vec3<double>& p2, const Vec3<double>& p3);

// Whether p lies inside the polygon of `count` vertices; a point within `tolerance` of an edge is not inside.
bool IsInside(const Vec2<double>& p, int count, const Vec2<double>* polygon, double tolerance);

// Whether the ray from p along `direction` meets the segment a-b; `result` gets the meeting point.
bool LineIntersect(const Vec2<double>& p, const Vec2<double>& a, const Vec2<double>& b, const Vec2<double>& direction);
bool LineIntersect(const Vec2<double>& p, const Vec2<double>& a, const Vec2<double>& b, const Vec2<double>& direction,
                   Vec2<double>& result);
} // namespace Tarko

namespace Tarko::Util {
// Coefficients c of y = c[0] + c[1] x + c[2] x^2 through the three points (x[i], y[i]). Returns whether the solution
// reproduces y to a relative precision of 1e-12; coinciding x values give false with whatever the solver left in c.
bool Parabola(const double* x, const double* y, double* coefficients);
} // namespace Tarko::Util
