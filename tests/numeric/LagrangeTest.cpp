// Tests of the Lagrange space curve.
#include "numeric/Lagrange.h"

#include "NumericExpect.h"

#include <gtest/gtest.h>

namespace {
using NumericTest::Near;
using Tarko::Util::CLagrange;
using V3 = Vec3<double>;

// With no points the curve evaluates to the zero vector, and neither an empty nor a single-point
// curve throws. AddPoint returns the number of points held after the addition.
TEST(CLagrangeTest, FewPoints)
{
    CLagrange empty;
    EXPECT_TRUE(Near(empty.Function(0.3), {0, 0, 0}, 0.0));

    CLagrange one;
    EXPECT_EQ(one.AddPoint({1, 2, 3, 9}), 1);
    EXPECT_TRUE(Near(one.Function(0.0), {1, 2, 3}, 0.0));
    const V3 anywhere = one.Function(7.5);
    EXPECT_TRUE(Near(anywhere, {1, 2, 3}, 0.0));
    EXPECT_EQ(anywhere.w, 0) << "w is not stored";

    CLagrange two;
    two.AddPoint({0, 0, 0});
    EXPECT_EQ(two.AddPoint({2, 4, 0}), 2);
    // Two points sit at parameters 0 and 1, so the curve is the line (2u, 4u, 0); nothing clamps
    // u, hence 1.5 gives (3, 6, 0).
    EXPECT_TRUE(Near(two.Function(0.5), {1, 2, 0}, 1e-15));
    EXPECT_TRUE(Near(two.Function(1.5), {3, 6, 0}, 1e-15)) << "extrapolates";
}

TEST(CLagrangeTest, ParametersSpreadOverTheUnitInterval)
{
    CLagrange curve;
    curve.AddPoint({0, 0, 0});
    curve.AddPoint({1, 1, 0});
    EXPECT_EQ(curve.AddPoint({2, 0, 0}), 3);
    EXPECT_EQ(curve.NumPoint(), 3);
    EXPECT_TRUE(Near(curve.Function(0.5), {1, 1, 0}, 1e-15));
    // With the points at 0, 0.5 and 1 the weights at 0.25 are 0.375, 0.75 and -0.125, so x = 0.75
    // - 0.25 = 0.5 and y = 0.75.
    EXPECT_TRUE(Near(curve.Function(0.25), {0.5, 0.75, 0}, 1e-15));
    EXPECT_TRUE(Near(curve.Function(1.0), {2, 0, 0}, 1e-15));

    // A fourth point after an evaluation: the interpolation runs through all four at 0, 1/3, 2/3, 1.
    EXPECT_EQ(curve.AddPoint({3, 3, 3}), 4);
    const V3 points[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Near(curve.Function(i / 3.0), points[i], 1e-14));
    }

    // Points on a cubic are reproduced between the points too.
    CLagrange cubic;
    // Each coordinate has degree three at most, so four points fix it uniquely.
    const auto along = [](double u) { return V3(u, u * u * u - u, 2 * u * u); };
    for (const double u : {0.0, 1.0 / 3, 2.0 / 3, 1.0})
        cubic.AddPoint(along(u));
    for (const double u : {0.1, 0.5, 0.9})
        EXPECT_TRUE(Near(cubic.Function(u), along(u), 1e-14)) << u;

    // Copies carry the prepared state and are independent.
    CLagrange copy = curve;
    // The fifth point ends the copy's curve at (4, 4, 4), while the original still ends at its
    // fourth point.
    copy.AddPoint({4, 4, 4});
    EXPECT_EQ(curve.NumPoint(), 4);
    EXPECT_TRUE(Near(curve.Function(1.0), {3, 3, 3}, 1e-14));
    EXPECT_TRUE(Near(copy.Function(1.0), {4, 4, 4}, 1e-14));
}
} // namespace
