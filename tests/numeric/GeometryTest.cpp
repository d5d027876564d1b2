// Tests of the plane and solid geometry functions.
#include "numeric/Geometry.h"

#include "NumericExpect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>

namespace {
using NumericTest::Near;
using V2 = Vec2<double>;
using V3 = Vec3<double>;

// Every order of the three points reaches each of the three longest-side branches; the centre is the same.
TEST(CircleCentreTest, AllOrdersGiveTheSameCentre)
{
    struct Triangle
    {
        std::array<V2, 3> points;
        V2 centre;
    };
    const Triangle triangles[] = {
        {{{{0, 0}, {2, 0}, {0, 2}}}, {1, 1}},
        {{{{1, 1}, {5, 2}, {2, 6}}}, {}},
    };
    for (const Triangle& t : triangles) {
        // next_permutation must start from the sorted order to visit all six; from a later one the
        // loop would end early.
        std::array<int, 3> order = {0, 1, 2};
        V2 reference;
        // The centre for the points as listed is the yardstick for the other orders.
        ASSERT_TRUE(Tarko::CircleCentre(t.points[0], t.points[1], t.points[2], reference));
        do {
            SCOPED_TRACE(testing::Message() << order[0] << order[1] << order[2]);
            // (-7, -7) is the centre of neither triangle, so a call that returned true without
            // writing its output would fail.
            V2 centre(-7, -7);
            ASSERT_TRUE(Tarko::CircleCentre(t.points[order[0]], t.points[order[1]], t.points[order[2]], centre));
            EXPECT_TRUE(Near(centre, reference, 1e-12));
            // Equidistant from the three points.
            const double radius = Length(t.points[0] - centre);
            for (const V2& p : t.points)
                EXPECT_NEAR(Length(p - centre), radius, 1e-12);

            // The float overload gets the same points in the same order, with a tolerance suited
            // to single precision.
            Vec2<float> centreFloat(-7, -7);
            const auto narrow = [](const V2& p) { return Vec2<float>(float(p.x), float(p.y)); };
            ASSERT_TRUE(Tarko::CircleCentre(narrow(t.points[order[0]]), narrow(t.points[order[1]]),
                                            narrow(t.points[order[2]]), centreFloat));
            EXPECT_NEAR(centreFloat.x, centre.x, 1e-5);
            EXPECT_NEAR(centreFloat.y, centre.y, 1e-5);
        } while (std::next_permutation(order.begin(), order.end()));
    }
    V2 centre;
    // This ties the result to a known answer: the centre for a right triangle is the middle of its
    // longest side, here from (2, 0) to (0, 2).
    ASSERT_TRUE(Tarko::CircleCentre({0, 0}, {2, 0}, {0, 2}, centre));
    EXPECT_TRUE(Near(centre, {1, 1}, 1e-15));
}

TEST(CircleCentreTest, CollinearPointsLeaveTheOutput)
{
    // The start value must survive all three refusals: two orders of distinct collinear points,
    // and three coinciding points.
    V2 centre(-7, 8);
    EXPECT_FALSE(Tarko::CircleCentre({0, 0}, {1, 1}, {3, 3}, centre));
    EXPECT_FALSE(Tarko::CircleCentre({3, 3}, {0, 0}, {1, 1}, centre));
    EXPECT_FALSE(Tarko::CircleCentre({0, 0}, {0, 0}, {0, 0}, centre));
    EXPECT_TRUE(Near(centre, {-7, 8}, 0.0));
    Vec2<float> centreFloat(-7, 8);
    EXPECT_FALSE(Tarko::CircleCentre(Vec2<float>(0, 0), Vec2<float>(1, 1), Vec2<float>(2, 2), centreFloat));
    EXPECT_EQ(centreFloat.x, -7.0f);
}

TEST(SphereCentreTest, FourPoints)
{
    V3 centre(9, 9, 9);
    // Each of the four points is at distance 1 from the origin, which is therefore the centre.
    ASSERT_TRUE(Tarko::SphereCentre({1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, centre));
    EXPECT_TRUE(Near(centre, {0, 0, 0}, 1e-15));

    // Four random points of a known sphere.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> angle(0.0, 6.283185307179586);
    const V3 expected(1.5, -2.0, 0.25);
    const double radius = 3.0;
    std::array<V3, 4> points;
    for (V3& p : points) {
        // Halving the draw gives a polar angle from 0 to pi, while phi runs through the full
        // circle.
        const double theta = angle(random) / 2;
        const double phi = angle(random);
        p = expected + radius * V3(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta));
    }
    ASSERT_TRUE(Tarko::SphereCentre(points[0], points[1], points[2], points[3], centre));
    // Random points can lie close to one plane, which magnifies rounding errors; the tolerance is
    // therefore much wider than above.
    EXPECT_TRUE(Near(centre, expected, 1e-9));
}

TEST(SphereCentreTest, CoincidingPoints)
{
    V3 centre(9, 9, 9, 4);
    // With p1 and p2 gone, (0, 1, 0) and (0, 0, 1) remain, and halfway between them is (0, 0.5,
    // 0.5). The call still returns true although no sphere was determined.
    ASSERT_TRUE(Tarko::SphereCentre({1, 0, 0}, {1, 0, 0}, {0, 1, 0, 3}, {0, 0, 1}, centre))
        << "p1 = p2: both drop out, the midpoint of p3 and p4";
    EXPECT_TRUE(Near(centre, {0, 0.5, 0.5}, 1e-15));
    // The 3 comes from p3. The output held w = 4 before the call, so leaving w untouched would
    // show.
    EXPECT_EQ(centre.w, 3) << "w of the first remaining point";

    // Two coinciding pairs leave no point to work with. The call returns true with infinite
    // coordinates, so a caller has to check for these as well as for the return value.
    ASSERT_TRUE(Tarko::SphereCentre({1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}, centre));
    EXPECT_TRUE(std::isinf(centre.x) && std::isinf(centre.y) && std::isinf(centre.z));
    EXPECT_GT(centre.x, 0);
    EXPECT_EQ(centre.w, 0);

    // Three equal points drop out together and leave (0, 1, 0) alone, which again gives infinity
    // and not that point.
    ASSERT_TRUE(Tarko::SphereCentre({1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}, centre));
    EXPECT_TRUE(std::isinf(centre.x)) << "one distinct point";
}

// Four points in one plane have no sphere: the call says so instead of reporting non-finite values as success.
TEST(SphereCentreTest, CoplanarPointsFail)
{
    V3 centre(9, 8, 7, 6);
    // These four points share a circle, through which a whole family of spheres passes. The next
    // four, in the plane z = 5, share no circle, so no sphere fits them. Both sets are refused.
    EXPECT_FALSE(Tarko::SphereCentre({1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, centre));
    EXPECT_FALSE(Tarko::SphereCentre({0, 0, 5}, {1, 0, 5}, {3, 2, 5}, {0, 7, 5}, centre));
    EXPECT_TRUE(Near(centre, {9, 8, 7}, 0.0));
    EXPECT_EQ(centre.w, 6);
}

TEST(ClosestPointsTest, SkewLines)
{
    // The last argument false treats both pairs as endless lines. The second is (0, 1, 1 + t),
    // which comes nearest to the x axis at t = -1, outside its two given points.
    const auto lines = Tarko::ClosestPoints({0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {0, 1, 2}, false);
    EXPECT_TRUE(Near(lines.first, {0, 0, 0}, 1e-15));
    EXPECT_TRUE(Near(lines.second, {0, 1, 0}, 1e-15)) << "t = -1";

    // With true, each point has to stay between the two given ends.
    const auto segments = Tarko::ClosestPoints({0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {0, 1, 2}, true);
    EXPECT_TRUE(Near(segments.first, {0, 0, 0}, 1e-15));
    EXPECT_TRUE(Near(segments.second, {0, 1, 1}, 1e-15)) << "t clamped to 0";

    // The connecting line is perpendicular to both.
    const V3 a1(0.2, -1, 3), a2(2, 1, 0.5), b1(-1, 2, 1), b2(1.5, 0.3, -2);
    const auto pair = Tarko::ClosestPoints(a1, a2, b1, b2, false);
    // The shortest connection of two endless lines is at right angles to both. This need not hold
    // for segments, where an end may be the nearest point.
    EXPECT_NEAR(Dot(pair.second - pair.first, a2 - a1), 0.0, 1e-12);
    EXPECT_NEAR(Dot(pair.second - pair.first, b2 - b1), 0.0, 1e-12);
}

TEST(ClosestPointsTest, ParallelLines)
{
    // Parallel lines have no single closest pair, so the table fixes which of the equally good
    // pairs is returned.
    struct Case
    {
        const char* note;
        V3 a1, a2, b1, b2;
        bool segments;
        V3 first, second;
    };
    // Where several ends project onto the other line, the ends of a come before those of b. In the
    // case with b from x = -2 to 3, both a1 at 0 and b2 at 3 qualify, and the expected pair is the
    // one at a1. With b from 1 to 2 no end of a qualifies, so b1 at 1 is taken.
    const Case cases[] = {
        {"a1 projects before b, a2 onto b", {0, 0, 0}, {1, 0, 0}, {0.5, 1, 0}, {2, 1, 0}, false, {1, 0, 0}, {1, 1, 0}},
        {"a1 projects onto b", {0, 0, 0}, {1, 0, 0}, {-1, 1, 0}, {2, 1, 0}, false, {0, 0, 0}, {0, 1, 0}},
        {"b1 projects onto a", {0, 0, 0}, {4, 0, 0}, {1, 2, 0}, {2, 2, 0}, true, {1, 0, 0}, {1, 2, 0}},
        {"b2 projects onto a", {0, 0, 0}, {4, 0, 0}, {-2, 2, 0}, {3, 2, 0}, true, {0, 0, 0}, {0, 2, 0}},
        {"apart, segments: nearest ends", {0, 0, 0}, {1, 0, 0}, {5, 1, 0}, {3, 1, 0}, true, {1, 0, 0}, {3, 1, 0}},
        {"apart, lines: foot of a1 on b", {0, 0, 0}, {1, 0, 0}, {5, 1, 0}, {3, 1, 0}, false, {0, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const auto pair = Tarko::ClosestPoints(c.a1, c.a2, c.b1, c.b2, c.segments);
        EXPECT_TRUE(Near(pair.first, c.first, 1e-15));
        EXPECT_TRUE(Near(pair.second, c.second, 1e-15));
    }
}

TEST(DistanceBetweenLinesTest, SkewParallelAndNearlyParallel)
{
    // x and y are positions along the two lines, and z is the distance. Here they are 0 on the
    // first line and -1 on the second, the same t = -1 as in the skew ClosestPoints case, and the
    // distance 1 carries a negative sign.
    const V3 skew = Tarko::DistanceBetweenLines(V3(0, 0, 0), V3(1, 0, 0), V3(0, 1, 1), V3(0, 1, 2));
    EXPECT_TRUE(Near(skew, {0, -1, -1}, 1e-15));
    EXPECT_EQ(skew.w, 0);

    const V3 parallel = Tarko::DistanceBetweenLines(V3(0, 0, 0), V3(1, 0, 0), V3(5, 3, 0), V3(7, 3, 0));
    // Parallel lines have no definite positions of closest approach, so x and y are NaN while z
    // still holds the distance 3. NaN is unequal even to itself, hence isnan and not a comparison.
    EXPECT_TRUE(std::isnan(parallel.x) && std::isnan(parallel.y));
    EXPECT_NEAR(parallel.z, 3, 1e-15);

    // |u x v| = 1e-8 is above the parallel limit but the system's determinant (1e-16) is too small to invert: the
    // parallel answer comes back instead of unset values.
    const V3 nearly = Tarko::DistanceBetweenLines(V3(0, 0, 0), V3(1, 0, 0), V3(0, 2, 0), V3(1, 2 + 1e-8, 0));
    EXPECT_TRUE(std::isnan(nearly.x) && std::isnan(nearly.y));
    EXPECT_NEAR(nearly.z, 2, 1e-15);

    const Vec3<float> single = Tarko::DistanceBetweenLines(Vec3<float>(0, 0, 0), Vec3<float>(1, 0, 0),
                                                           Vec3<float>(0, 1, 1), Vec3<float>(0, 1, 2));
    EXPECT_FLOAT_EQ(single.y, -1.0f);
    EXPECT_FLOAT_EQ(single.z, -1.0f);
    EXPECT_EQ(single.w, 0.0f);
}

TEST(PlaneTest, DistanceIntersectionAndParallel)
{
    // The normal has length 2, which must not scale the result: the point at z = 4 is 3 above the
    // plane z = 1, not 6.
    EXPECT_NEAR(Tarko::DistFromPlane({0, 0, 1}, {0, 0, 2}, {4, 5, 4}), 3, 1e-15);
    // On the side away from the normal the distance is negative: -1 - 1 = -2.
    EXPECT_NEAR(Tarko::DistFromPlane({0, 0, 1}, {0, 0, 2}, {4, 5, -1}), -2, 1e-15);

    V3 result(7, 7, 7);
    // The line starts at z = 5 and points away from the plane z = 0, yet it is hit: the line
    // extends both ways, unlike the ray in LineIntersect.
    ASSERT_TRUE(Tarko::IntersectPlane({0, 0, 0}, {0, 0, 1}, {0, 0, 5}, {0, 0, 1}, result));
    EXPECT_TRUE(Near(result, {0, 0, 0}, 1e-15));
    // The plane is x + y + z = 3, which the x axis meets at (3, 0, 0).
    ASSERT_TRUE(Tarko::IntersectPlane({1, 1, 1}, {1, 1, 1}, {0, 0, 0}, {1, 0, 0}, result));
    EXPECT_TRUE(Near(result, {3, 0, 0}, 1e-15));
    // The direction (1, 1, 0) is at right angles to the normal, so the line never meets the plane
    // and the earlier result has to stay.
    EXPECT_FALSE(Tarko::IntersectPlane({0, 0, 0}, {0, 0, 1}, {0, 0, 5}, {1, 1, 0}, result));
    EXPECT_TRUE(Near(result, {3, 0, 0}, 0.0)) << "unchanged";

    EXPECT_TRUE(Tarko::ParallelToPlane({1, 1, 0}, {0, 0, 1}));
    // Even a slope of 1e-9 is enough to count as not parallel.
    EXPECT_FALSE(Tarko::ParallelToPlane({1, 1, 1e-9}, {0, 0, 1}));
}

TEST(DirectionTestsTest, DominantComponent)
{
    // Components are compared by size, not by sign: -2 still makes y or z the dominant one.
    const V3 mostlyX(2, 1, 1), mostlyY(1, -2, 1), mostlyZ(1, 1, -2);
    EXPECT_TRUE(Tarko::IsGlobalX(mostlyX, 1));
    EXPECT_FALSE(Tarko::IsGlobalX(mostlyY, 1));
    EXPECT_TRUE(Tarko::IsGlobalY(mostlyY, 1));
    EXPECT_FALSE(Tarko::IsGlobalY(mostlyZ, 1));
    EXPECT_TRUE(Tarko::IsVertical(mostlyZ, 1));
    EXPECT_FALSE(Tarko::IsVertical(mostlyX, 1));
    EXPECT_TRUE(Tarko::IsHorizontal(mostlyX, 1));
    EXPECT_FALSE(Tarko::IsHorizontal(V3(1, 1, 2), 1));
    EXPECT_TRUE(Tarko::IsHorizontal(V3(1, 1, 2), 2)) << "the factor weights the horizontal components";
    // x and y are equal here; the factor 2 weights x to 2 against 1 and so decides for x.
    EXPECT_TRUE(Tarko::IsGlobalX(V3(1, 1, 0.5), 2));
}

TEST(VolumeTest, DeterminantsVolumesAreas)
{
    // A diagonal matrix has the product of its diagonal as determinant: 2 * 3 * 4 * 5 = 120.
    EXPECT_NEAR(Tarko::Determinant4x4(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 5), 120, 1e-12);
    EXPECT_NEAR(Tarko::Determinant4x4(0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), -1, 1e-15) << "row swap";
    EXPECT_NEAR(Tarko::Determinant4x4(1, 2, 3, 4, 5, 6, 7, 8, 2, 6, 4, 8, 3, 1, 1, 2), 72, 1e-12);
    // The volume is signed by the order of the points. The next call exchanges the first two and
    // gets +1/6, so a caller that needs the size must take the absolute value.
    EXPECT_NEAR(Tarko::TetrahedronVolume(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1), -1.0 / 6, 1e-15);
    EXPECT_NEAR(Tarko::TetrahedronVolume(1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1), 1.0 / 6, 1e-15);

    // Base 4 and height 3 give 6. Unlike the tetrahedron's volume, the area is positive for either
    // direction of travel.
    EXPECT_NEAR(Tarko::TriangleArea(V2(0, 0), V2(4, 0), V2(1, 3)), 6, 1e-15);
    EXPECT_NEAR(Tarko::TriangleArea(V2(0, 0), V2(1, 3), V2(4, 0)), 6, 1e-15) << "clockwise";
    EXPECT_NEAR(Tarko::TriangleArea(V3(0, 0, 0), V3(4, 0, 0), V3(1, 0, 3)), 6, 1e-15);
    EXPECT_NEAR(Tarko::TriangleArea(V3(1, 1, 1), V3(2, 2, 2), V3(3, 3, 3)), 0, 1e-15);
}

TEST(IsInsideTest, UnitSquare)
{
    // The first vertex is not repeated at the end; the closing edge from (0, 1) back to (0, 0) is
    // implied.
    const V2 square[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    struct Case
    {
        const char* note;
        V2 point;
        bool expected;
    };
    // The boundary counts as outside, with a margin of the tolerance: (0.5, 1 - 1e-10) is inside
    // the square, but closer to the top edge than 1e-9, and is refused.
    const Case cases[] = {
        {"centre", {0.5, 0.5}, true},
        {"near a corner", {0.01, 0.99}, true},
        {"right of it", {1.5, 0.5}, false},
        {"below it", {0.5, -0.5}, false},
        {"on the first edge", {0.5, 0}, false},
        {"within tolerance of an edge", {0.5, 1 - 1e-10}, false},
        {"on the closing edge", {0, 0.5}, false},
        {"at a corner", {1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(Tarko::IsInside(c.point, 4, square, 1e-9), c.expected);
    }
}

// With the closing edge on the right, a ray from a point on it leaves the square at once and crosses only that
// edge: counted as odd, the point would pass as inside unless the boundary test covers the closing edge.
TEST(IsInsideTest, PointOnTheClosingEdgeIsNotInside)
{
    const V2 square[] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    EXPECT_FALSE(Tarko::IsInside({1, 0.5}, 4, square, 1e-9));
    // A point 0.1 away from the closing edge must still pass, so the boundary test may not reach
    // beyond its tolerance.
    EXPECT_TRUE(Tarko::IsInside({0.9, 0.5}, 4, square, 1e-9));
}

TEST(IsInsideTest, ConcavePolygonAndDegenerateInput)
{
    // An L: the notch is the square (1, 1)-(2, 2).
    const V2 shape[] = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_TRUE(Tarko::IsInside({0.5, 1.5}, 6, shape, 1e-9));
    EXPECT_TRUE(Tarko::IsInside({1.5, 0.5}, 6, shape, 1e-9));
    // This point is in the notch: within the bounding box of the L, but outside the polygon.
    EXPECT_FALSE(Tarko::IsInside({1.5, 1.5}, 6, shape, 1e-9));
    EXPECT_FALSE(Tarko::IsInside({1, 1.5}, 6, shape, 1e-9)) << "on an inner edge";

    // A repeated vertex (an edge of no length) changes nothing.
    const V2 repeated[] = {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The edge from (1, 0) to (1, 0) has no direction, and dividing by its length would give
    // values that are not finite.
    EXPECT_TRUE(Tarko::IsInside({0.5, 0.5}, 5, repeated, 1e-9));
    EXPECT_FALSE(Tarko::IsInside({1.5, 0.5}, 5, repeated, 1e-9));

    // With no vertices the null pointer must not be read. A single vertex encloses nothing, even
    // when the point coincides with it as in the next call.
    EXPECT_FALSE(Tarko::IsInside({0, 0}, 0, nullptr, 1e-9));
    EXPECT_FALSE(Tarko::IsInside({0, 0}, 1, shape, 1e-9));
}

TEST(LineIntersectTest, RayAndSegment)
{
    V2 result(7, 7);
    // The arguments are the ray's start, the two ends of the segment and the ray's direction. The
    // ray along x meets the segment x = 2 at (2, 0).
    ASSERT_TRUE(Tarko::LineIntersect({0, 0}, {2, -1}, {2, 1}, {1, 0}, result));
    EXPECT_TRUE(Near(result, {2, 0}, 1e-15));
    // The overload without an output gives the same yes or no.
    EXPECT_TRUE(Tarko::LineIntersect({0, 0}, {2, -1}, {2, 1}, {1, 0}));
    EXPECT_FALSE(Tarko::LineIntersect({0, 0}, {2, -1}, {2, 1}, {-1, 0})) << "behind the ray";
    EXPECT_FALSE(Tarko::LineIntersect({0, 0}, {2, 1}, {2, 3}, {1, 0})) << "beyond the segment";
    EXPECT_FALSE(Tarko::LineIntersect({0, 0}, {2, 1}, {4, 1}, {1, 0})) << "parallel";
    EXPECT_TRUE(Tarko::LineIntersect({0, 0}, {2, 0}, {2, 1}, {1, 0})) << "at the segment's end";
}

TEST(ParabolaTest, ThroughThreePoints)
{
    const double x[] = {0, 1, 2};
    const double y[] = {1, 3, 7};
    double c[3] = {};
    // The coefficients come in ascending powers. With 1, 1, 1 the curve is 1 + x + x^2, which
    // gives 1, 3 and 7 at x = 0, 1 and 2.
    ASSERT_TRUE(Tarko::Util::Parabola(x, y, c));
    EXPECT_NEAR(c[0], 1, 1e-12);
    EXPECT_NEAR(c[1], 1, 1e-12);
    EXPECT_NEAR(c[2], 1, 1e-12);

    // Uneven spacing and a negative x make sure that the solution does not depend on equal steps.
    const double shuffledX[] = {-3, 0.5, 10};
    double shuffledY[3];
    for (int i = 0; i < 3; ++i)
        shuffledY[i] = 2 - 0.5 * shuffledX[i] + 0.25 * shuffledX[i] * shuffledX[i];
    ASSERT_TRUE(Tarko::Util::Parabola(shuffledX, shuffledY, c));
    EXPECT_NEAR(c[0], 2, 1e-12);
    EXPECT_NEAR(c[1], -0.5, 1e-12);
    EXPECT_NEAR(c[2], 0.25, 1e-12);

    // Two points at x = 1 have different y values, 1 and 3, and no function of x can pass through
    // both.
    const double coinciding[] = {1, 1, 2};
    EXPECT_FALSE(Tarko::Util::Parabola(coinciding, y, c));
}
} // namespace
