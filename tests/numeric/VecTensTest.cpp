// Tests of the vector and tensor value types.
#include "numeric/VecTens.h"
#include "numeric/TensSym3.h"

#include "NumericExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {
// Checks the vector and tensor value types against results worked out by hand and against
// algebraic properties that must hold for the given input. The static assertions fix size and
// alignment at compile time, before a test can run. The tests then build small values, pass them
// to the free functions and member functions, and compare either exactly or with a tolerance near
// rounding error. The fourth component w gets its own checks, because the expected lists for Near
// give three values and leave it out. The tests share no state and can run in any order.
constexpr double kQuarterTurn = 1.5707963267948966;

// The 4-wide layout is what the direction-cosine products rely on.
static_assert(sizeof(Vec3<double>) == 32 && alignof(Vec3<double>) == 32);
static_assert(sizeof(Vec3<float>) == 16 && alignof(Vec3<float>) == 16);
static_assert(alignof(TensSym3<double>) == 32);

TEST(Vec3Test, ArithmeticCarriesTheLeftOperandsW)
{
    // The two w values differ, so the result shows which operand it came from: 7 can only be that
    // of a, while a component-wise difference would give -2 and a sum 16.
    const Vec3<double> a(1, 2, 3, 7);
    const Vec3<double> b(4, 5, 6, 9);
    const Vec3<double> difference = a - b;
    EXPECT_TRUE(NumericTest::Near(difference, {-3, -3, -3}, 0.0));
    EXPECT_EQ(difference.w, 7);
    EXPECT_EQ((a + b).w, 7);
    EXPECT_EQ(Vec3<double>(1, 2, 3).w, 0) << "three-value construction sets w to 0";

    // Worked out: (2*6-3*5, 3*4-1*6, 1*5-2*4) = (-3, 6, -3). Unlike a sum or difference, the
    // product does not take over w from the left.
    const Vec3<double> cross = Cross(a, b);
    EXPECT_TRUE(NumericTest::Near(cross, {-3, 6, -3}, 0.0));
    EXPECT_EQ(cross.w, 0);
    // 4 + 10 + 18 = 32; with w included it would be 95.
    EXPECT_EQ(Dot(a, b), 32) << "w takes no part";
    EXPECT_EQ(LengthSquared(a), 14);

    // Over-aligned elements in a vector (aligned allocation).
    std::vector<Vec3<double>> many(5, a);
    for (const auto& v : many)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&v) % 32, 0u);
}

TEST(Vec3Test, Normalise)
{
    // A length of 1e-17 counts as no direction, so the result is zero instead of (1, 0, 0), and
    // the w of 5 is cleared too.
    const Vec3<double> tiny = Normalise(Vec3<double>(1e-17, 0, 0, 5));
    EXPECT_TRUE(NumericTest::Near(tiny, {0, 0, 0}, 0.0));
    EXPECT_EQ(tiny.w, 0) << "a vector without direction becomes zero, w included";

    // The length is 5 from x, y and z alone; w neither adds to it nor is divided by it.
    const Vec3<double> unit = Normalise(Vec3<double>(3, 0, 4, 7));
    EXPECT_TRUE(NumericTest::Near(unit, {0.6, 0, 0.8}, 1e-15));
    EXPECT_EQ(unit.w, 7);

    EXPECT_TRUE(NumericTest::Near(Normalise(Vec2<double>(3, 4)), {0.6, 0.8}, 1e-15));
    EXPECT_TRUE(NumericTest::Near(Normalise(Vec2<double>(1e-17, 0)), {0, 0}, 0.0));
}

TEST(Vec3Test, IsZeroAndIsEqual)
{
    // The bound is on the magnitude of each component and is exclusive: 9e-11 passes with either
    // sign, 1e-10 itself does not.
    EXPECT_TRUE(IsZero(Vec3<double>(9e-11, -9e-11, 0)));
    EXPECT_FALSE(IsZero(Vec3<double>(1e-10, 0, 0)));
    EXPECT_FALSE(IsZero(Vec3<double>(0, 0, -1e-10)));

    struct Case
    {
        const char* note;
        Vec3<double> a;
        Vec3<double> b;
        double tolerance;
        bool expected;
    };
    // The tolerance scales with the length of the vectors: at length 1000, 1e-6 allows a
    // difference of 0.001, so 0.0005 passes. Near the origin the scale shrinks as well, so 1e-9
    // against zero fails although the difference is far below 1e-6. Two zero vectors have to be
    // equal even at tolerance 0.
    const Case cases[] = {
        {"both at the origin, any tolerance", {0, 0, 0}, {0, 0, 0}, 0.0, true},
        {"within tolerance", {1, 0, 0}, {1.0000005, 0, 0}, 1e-6, true},
        {"beyond tolerance", {1, 0, 0}, {1.000002, 0, 0}, 1e-6, false},
        {"relative to the mean length", {1000, 0, 0}, {1000, 0.0005, 0}, 1e-6, true},
        {"one at the origin", {0, 0, 0}, {1e-9, 0, 0}, 1e-6, false},
        {"w is ignored", {1, 2, 3, 0}, {1, 2, 3, 9}, 1e-12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(IsEqual(c.a, c.b, c.tolerance), c.expected);
        EXPECT_EQ(IsEqual(c.b, c.a, c.tolerance), c.expected) << "symmetric";
    }
}

TEST(Tens2Test, PrincipalValues)
{
    // Mean of xx and yy 0, half their difference 3, shear 4: the radius is sqrt(9 + 16) = 5,
    // giving 0 + 5 and 0 - 5 with the larger value in xx.
    const Tens2<double> principal = Tens2<double>(3, -3, 4).Principal();
    EXPECT_DOUBLE_EQ(principal.xx, 5);
    EXPECT_DOUBLE_EQ(principal.yy, -5);
    EXPECT_EQ(principal.xy, 0);
    EXPECT_EQ(principal.yx, 0);

    // With equal normal values and no shear the radius is 0, so both values must come back
    // exactly, without a division by zero.
    const Tens2<double> isotropic = Tens2<double>(2, 2, 0).Principal();
    EXPECT_EQ(isotropic.xx, 2);
    EXPECT_EQ(isotropic.yy, 2);

    const Tens2<float> single = Tens2<float>(3.0f, -3.0f, 4.0f).Principal();
    EXPECT_FLOAT_EQ(single.xx, 5.0f);
    EXPECT_FLOAT_EQ(single.yy, -5.0f);

    // Invariants: the trace and the determinant of a symmetric tensor survive.
    const Tens2<double> t(1.5, -0.25, 0.75);
    // Here the trace is 1.25 and the determinant -0.375 - 0.5625 = -0.9375; neither depends on the
    // axes, so they check the result without repeating its formula.
    const Tens2<double> p = t.Principal();
    EXPECT_NEAR(p.xx + p.yy, t.xx + t.yy, 1e-14);
    EXPECT_NEAR(p.xx * p.yy, t.xx * t.yy - t.xy * t.yx, 1e-14);
    EXPECT_GE(p.xx, p.yy);
}

TEST(Tens2Test, PrincipalPlane)
{
    Vec2<double> first, second;
    Tens2<double>(1, 2, 0).PrincipalPlane(&first, &second);
    EXPECT_TRUE(NumericTest::Near(first, {0, -1}, 1e-15)) << "yy > xx turns a quarter";
    EXPECT_TRUE(NumericTest::Near(second, {1, 0}, 1e-15));

    // The angle is measured with y mirrored (the shear sign convention of the library): mirrored, the first
    // direction is the eigenvector of the larger principal value and the second that of the smaller, whichever of
    // xx and yy is larger.
    for (const Tens2<double>& t : {Tens2<double>(3, -1, 2), Tens2<double>(-1, 3, 2), Tens2<double>(1, 1, -0.5)}) {
        SCOPED_TRACE(testing::Message() << t.xx << " " << t.yy << " " << t.xy);
        t.PrincipalPlane(&first, &second);
        const Tens2<double> principal = t.Principal();
        const auto residual = [&](const Vec2<double>& direction, double value) {
            // Undoes the mirrored y, then measures how far T*v is from value*v, which is zero for
            // an eigenvector whatever its sign. For (1, 1, -0.5) the larger value is 1.5 with v
            // along (1, -1), so the first direction lies along (1, 1).
            const Vec2<double> v(direction.x, -direction.y);
            return Length(Vec2<double>(t.xx * v.x + t.xy * v.y, t.yx * v.x + t.yy * v.y) - value * v);
        };
        EXPECT_NEAR(residual(first, principal.xx), 0.0, 1e-12);
        EXPECT_NEAR(residual(second, principal.yy), 0.0, 1e-12);
        EXPECT_NEAR(Length(first), 1.0, 1e-15);
        EXPECT_NEAR(Dot(first, second), 0.0, 1e-15);
    }
    // Either output may be null when the caller wants one direction; the other must still be
    // filled.
    Tens2<double>(1, 2, 0).PrincipalPlane(nullptr, &second);
    EXPECT_TRUE(NumericTest::Near(second, {1, 0}, 1e-15));
}

TEST(Tens2Test, RotateTo)
{
    // A quarter turn swaps xx and yy. The tolerance absorbs the cosine of the rounded angle, which
    // is not exactly 0.
    const Tens2<double> rotated = Tens2<double>(1, 2, 0).RotateTo(kQuarterTurn);
    EXPECT_NEAR(rotated.xx, 2, 1e-15);
    EXPECT_NEAR(rotated.yy, 1, 1e-15);
    EXPECT_NEAR(rotated.xy, 0, 1e-15);
    EXPECT_EQ(rotated.xy, rotated.yx);

    // Turning into the principal axes (the first principal direction, y mirrored back) gives the principal values.
    const Tens2<double> t(3, -1, 2);
    Vec2<double> first;
    t.PrincipalPlane(&first, nullptr);
    // In the principal axes the shear vanishes and the normal values are 1 + 2*sqrt(2) and 1 -
    // 2*sqrt(2), larger one first.
    const Tens2<double> inPrincipalAxes = t.RotateTo(std::atan2(-first.y, first.x));
    const Tens2<double> principal = t.Principal();
    EXPECT_NEAR(inPrincipalAxes.xx, principal.xx, 1e-12);
    EXPECT_NEAR(inPrincipalAxes.yy, principal.yy, 1e-12);
    EXPECT_NEAR(inPrincipalAxes.xy, 0.0, 1e-12);
}

TEST(ComplexMagTest, ComponentMagnitudes)
{
    EXPECT_TRUE(NumericTest::Near(ComplexMag(Vec2<double>(3, 4), Vec2<double>(4, 3)), {5, 5}, 0.0));

    // Each component is sqrt(re*re + im*im): 3 and 4 give 5, -5 and 12 give 13, 0 and -2 give 2.
    // The w of 2 in both inputs is dropped.
    const Vec3<double> v = ComplexMag(Vec3<double>(3, -5, 0, 2), Vec3<double>(4, 12, -2, 2));
    EXPECT_TRUE(NumericTest::Near(v, {5, 13, 2}, 0.0));
    EXPECT_EQ(v.w, 0);

    Tens2<double> re(3, 6, 5);
    re.yx = 100; // not read
    // The shear is computed once from xy, 5 and 12 giving 13, and written to both xy and yx.
    const Tens2<double> t = ComplexMag(re, Tens2<double>(4, 8, 12));
    EXPECT_EQ(t.xx, 5);
    EXPECT_EQ(t.yy, 10);
    EXPECT_EQ(t.xy, 13);
    EXPECT_EQ(t.yx, 13);

    TensSym3<double> a(3.0);
    TensSym3<double> b(4.0);
    // Zeroing one symmetric pair in b makes that element sqrt(9 + 0) = 3 while the others are 5,
    // which shows that elements are combined one by one.
    b.m_Matrix(0, 1) = b.m_Matrix(1, 0) = 0.0;
    const TensSym3<double> s = ComplexMag(a, b);
    Eigen::Matrix4d expected = Eigen::Matrix4d::Constant(5.0);
    expected(0, 1) = expected(1, 0) = 3.0;
    // The fourth row and column are set to those of the identity, not combined; otherwise they
    // would hold 5 as well.
    expected.row(3) << 0, 0, 0, 1;
    expected.col(3) << 0, 0, 0, 1;
    EXPECT_EQ(s.m_Matrix, expected);

    EXPECT_EQ(TensSym3<double>(0.0).m_Matrix, Eigen::Matrix4d::Zero());
    EXPECT_EQ(TensSym3<double>(2.0).m_Matrix, Eigen::Matrix4d::Constant(2.0));
}
} // namespace
