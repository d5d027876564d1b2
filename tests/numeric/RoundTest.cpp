// Tests of the rounding and scalar functions.
#include "numeric/Round.h"

#include "NumericExpect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {
constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

TEST(RoundTest, SignificantFigures)
{
    struct Case
    {
        const char* note;
        double value;
        int figures;
        double expected;
    };
    // Magnitudes below 1e-10 and both infinities come out as zero. Halves go away from zero, so
    // 2.5 gives 3 and -2.5 gives -3. 99.96 to three figures carries into the next decade and
    // becomes 100.
    const Case cases[] = {
        {"zero", 0.0, 3, 0.0},
        {"below 1e-10 is zeroed", 5e-11, 3, 0.0},
        {"1e-10 itself is kept", 1e-10, 3, 1e-10},
        {"subnormal", 1e-310, 3, 0.0},
        {"+infinity", Infinity, 3, 0.0},
        {"-infinity", -Infinity, 3, 0.0},
        {"scaled down by 0.1 twice", 1234.0, 2, 1200.0},
        {"half rounds up", 2.5, 1, 3.0},
        {"negative half rounds away from zero", -2.5, 1, -3.0},
        {"upper end of the range is not scaled down", 10.0, 1, 10.0},
        {"scaled up once, rounds into the next decade", 99.96, 3, 100.0},
        {"large value", 98765.4321, 3, 98800.0},
        {"fraction above one half rounds up", 1.2349, 4, 1.235},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        // This comparison allows a few units in the last place; the exact last bits are pinned by
        // the next test.
        EXPECT_DOUBLE_EQ(Tarko::Round(c.value, c.figures), c.expected);
    }
    // NaN equals nothing, itself included, so it cannot be a table row. It passes through, whereas
    // the infinities become zero.
    EXPECT_TRUE(std::isnan(Tarko::Round(Nan, 3)));
}

// Stored curve values were rounded with the factor built by repeated multiplication by 0.1, which is not the
// nearest double to the power of ten: the results must carry the same last bits.
TEST(RoundTest, ScaleFactorIsBuiltByRepeatedMultiplication)
{
    struct Case
    {
        double value;
        int figures;
        double expected;
    };
    const Case cases[] = {
        {0.0012345, 3, 0.0012300000000000006},
        {0.000456789, 2, 0.0004600000000000002},
        {7.77777e-7, 4, 7.778000000000004e-07},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Exact equality is needed here: the expected values differ from the short decimals, such
        // as 0.00123, only in the last bits, which a comparison with a tolerance could hide.
        EXPECT_EQ(Tarko::Round(c.value, c.figures), c.expected);
    }
}

TEST(RoundTest, FloatAndVectorForms)
{
    EXPECT_EQ(Tarko::Round(2.5f, 1), 3.0f);
    EXPECT_EQ(Tarko::Round(1234.0f, 2), 1200.0f);
    EXPECT_EQ(Tarko::Round(1e-39f, 3), 0.0f) << "subnormal float";
    EXPECT_EQ(Tarko::Round(std::numeric_limits<float>::infinity(), 3), 0.0f);

    // Each of x, y and z is rounded on its own to two figures, while w is not carried over: the 7
    // put in comes out as 0.
    const Vec3<double> rounded = Tarko::Round(Vec3<double>(1234.0, -2.56, 99.96, 7.0), 2);
    EXPECT_TRUE(NumericTest::Near(rounded, {1200.0, -2.6, 100.0}, 1e-12));
    EXPECT_EQ(rounded.w, 0.0);
    const Vec3<float> roundedFloat = Tarko::Round(Vec3<float>(1234.0f, -2.5f, 1e-39f, 7.0f), 1);
    EXPECT_EQ(roundedFloat.x, 1000.0f);
    EXPECT_EQ(roundedFloat.y, -3.0f);
    EXPECT_EQ(roundedFloat.z, 0.0f);
    EXPECT_EQ(roundedFloat.w, 0.0f);
}

TEST(RoundTest, DecimalPlaces)
{
    EXPECT_EQ(Tarko::RoundDecimalPlace(1.23456, -1), 1.23456) << "negative places leave the value";
    EXPECT_EQ(Tarko::RoundDecimalPlace(-2.5, 0), -3.0);
    EXPECT_DOUBLE_EQ(Tarko::RoundDecimalPlace(1.23456, 2), 1.23);
    // One place scales 1.235 to 12.35, which rounds to 12 and gives 1.2.
    EXPECT_DOUBLE_EQ(Tarko::RoundDecimalPlace(1.235, 1), 1.2);
}

TEST(CubicSolveTest, ThreeRealRootsInTheTrigonometricOrder)
{
    double r1 = 0, r2 = 0, r3 = 0;
    // Coefficients are passed from the constant term upwards. The return value true means three
    // real roots were written, and they are not sorted: here the largest comes first, then the
    // smallest, then the middle one.
    ASSERT_TRUE(Tarko::CubicSolve(-6, 11, -6, 1, r1, r2, r3)); // (x - 1)(x - 2)(x - 3)
    EXPECT_NEAR(r1, 3.0, 1e-12);
    EXPECT_NEAR(r2, 1.0, 1e-12);
    EXPECT_NEAR(r3, 2.0, 1e-12);

    // Leading coefficient other than 1: 2 (x + 1)(x - 0.5)(x - 4) = 2x^3 - 7x^2 - 5x + 4.
    ASSERT_TRUE(Tarko::CubicSolve(4, -5, -7, 2, r1, r2, r3));
    // Only the set of roots matters for this cubic, so they are sorted before the comparison.
    std::vector<double> roots = {r1, r2, r3};
    std::sort(roots.begin(), roots.end());
    EXPECT_NEAR(roots[0], -1.0, 1e-12);
    EXPECT_NEAR(roots[1], 0.5, 1e-12);
    EXPECT_NEAR(roots[2], 4.0, 1e-12);
}

TEST(CubicSolveTest, OneRealRootLeavesTheOthersUnwritten)
{
    // 42 and 43 are markers: with a single real root the function returns false and writes only
    // r1, so a caller must not read r2 or r3 then.
    double r1 = 0, r2 = 42, r3 = 43;
    EXPECT_FALSE(Tarko::CubicSolve(-1, 0, 0, 1, r1, r2, r3)); // x^3 = 1
    EXPECT_NEAR(r1, 1.0, 1e-12);
    EXPECT_EQ(r2, 42);
    EXPECT_EQ(r3, 43);

    EXPECT_FALSE(Tarko::CubicSolve(8, 0, 0, 1, r1, r2, r3)); // x^3 = -8
    EXPECT_NEAR(r1, -2.0, 1e-12);
}

TEST(CubicSolveTest, TripleRoot)
{
    double r1 = 0, r2 = 0, r3 = 0;
    // A triple root counts as three real roots, so the result is true and all three outputs are
    // written, here exactly 1.
    EXPECT_TRUE(Tarko::CubicSolve(-1, 3, -3, 1, r1, r2, r3)); // (x - 1)^3
    EXPECT_EQ(r1, 1.0);
    EXPECT_EQ(r2, 1.0);
    EXPECT_EQ(r3, 1.0);
}

TEST(EngScaleTest, Steps)
{
    struct Case
    {
        const char* note;
        double value;
        double scale;
        bool isometric;
        bool roundDown;
        double expected;
    };
    // Steps seen here are 1, 1.25, 2, 2.5 and 5 times a power of ten. The step is chosen for value
    // times scale and then divided by the scale: 37 * 2 = 74 goes up to 100, and 100 / 2 = 50.
    // Isometric divides the value by 0.8165 first, so 0.37 becomes 0.453, steps up to 0.5 and is
    // multiplied back. Rounding down works on the magnitude: -37 gives -25.
    const Case cases[] = {
        {"next step up", 0.37, 1, false, false, 0.5},
        {"step down", 0.37, 1, false, true, 0.25},
        {"decades above one", 37, 1, false, false, 50},
        {"decades below 0.1", 0.0037, 1, false, false, 0.005},
        {"1.25 times a decade", 0.11, 1, false, false, 0.125},
        {"2 times a decade", 0.19, 1, false, false, 0.2},
        {"down to 0.1 times a decade", 0.11, 1, false, true, 0.1},
        {"scale divides the step", 37, 2, false, false, 50},
        {"isometric", 0.37, 1, true, false, 0.5 * 0.816496580927726},
        {"negative value: mirrored step", -0.37, 1, false, false, -0.5},
        {"negative value, round down", -37, 1, false, true, -25},
        {"negative scale: step in the value's sign", 0.37, -1, false, false, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_NEAR(Tarko::EngScale(c.value, c.scale, c.isometric, c.roundDown), c.expected, 1e-12);
    }
}

// Each of these once sent the decade loops round for ever.
TEST(EngScaleTest, DegenerateInputReturnsZero)
{
    struct Case
    {
        const char* note;
        double value;
        double scale;
        bool isometric;
    };
    // The rows cover products that leave the range of double, such as 1e-200 * 1e-200 = 1e-400,
    // which becomes 0, as well as arguments that are zero, infinite or NaN from the start.
    const Case cases[] = {
        {"product underflows to zero", 1e-200, 1e-200, false},
        {"product overflows", 1e200, 1e200, false},
        {"isometric division overflows", DBL_MAX, 1.0, true},
        {"infinite value", Infinity, 1.0, false},
        {"NaN value", Nan, 1.0, false},
        {"infinite scale", 1.0, Infinity, false},
        {"NaN scale", 1.0, Nan, false},
        {"zero scale", 1.0, 0.0, false},
        {"zero value", 0.0, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(Tarko::EngScale(c.value, c.scale, c.isometric, false), 0.0);
    }
    // 1e-320 is still above zero, so it does not count as degenerate. Only a finite result is
    // required, because so few bits are left in a subnormal number.
    EXPECT_TRUE(std::isfinite(Tarko::EngScale(1e-160, 1e-160, false, false))) << "subnormal product";
}

TEST(ScalarTest, FormatAngle)
{
    // The comparisons below are exact, so the function has to fold with this same double.
    constexpr double TwoPi = 6.283185307179586;
    EXPECT_EQ(Tarko::FormatAngle(3.5), 3.5 - TwoPi);
    EXPECT_EQ(Tarko::FormatAngle(-3.5), -3.5 + TwoPi);
    // One turn is taken off at most: 10 becomes about 3.717, which is still above pi. Callers with
    // larger angles do not get a result within -pi to pi.
    EXPECT_EQ(Tarko::FormatAngle(10.0), 10.0 - TwoPi) << "folded once only";
    EXPECT_EQ(Tarko::FormatAngle(1.0), 1.0);
    EXPECT_EQ(Tarko::FormatAngle(-1.0), -1.0);
    // Tiny angles snap to exactly zero.
    EXPECT_EQ(Tarko::FormatAngle(5e-11), 0.0);
}

TEST(ScalarTest, SquaresAndLogarithms)
{
    for (const double angle : {0.0, 0.3, 2.0, -4.0}) {
        SCOPED_TRACE(angle);
        EXPECT_NEAR(Tarko::cos2(angle) + Tarko::sin2(angle), 1.0, 1e-15);
        // cos2 is the square of the cosine, not the cosine of the double angle.
        EXPECT_NEAR(Tarko::cos2(angle), std::cos(angle) * std::cos(angle), 1e-15);
    }
    EXPECT_NEAR(Tarko::logn(8.0, 2.0), 3.0, 1e-15);
    EXPECT_NEAR(Tarko::logn(0.01, 10.0), -2.0, 1e-15);
    // The logarithm of base 1 is zero, so the quotient is not finite; no exception is raised.
    EXPECT_FALSE(std::isfinite(Tarko::logn(5.0, 1.0)));
}

TEST(ScalarTest, IntervalsLogScaleAppendsConstantRatio)
{
    // The value already present shows that the output vector is extended, not replaced. Three
    // intervals have four ends, which makes five entries with this one.
    std::vector<double> out = {-1.0};
    Tarko::IntervalsLogScale(1.0, 1000.0, 3, 10.0, out);
    ASSERT_EQ(out.size(), 5u) << "appends count + 1 values without clearing";
    EXPECT_EQ(out[0], -1.0);
    const double expected[] = {1.0, 10.0, 100.0, 1000.0};
    // The tolerance grows with the expected value, as rounding errors do when values are built by
    // ratios.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(out[i + 1], expected[i], 1e-12 * expected[i]);

    std::vector<double> binary;
    // Four intervals of ratio 2 give 0.5, 1, 2, 4, 8, so both ends of the range are included.
    Tarko::IntervalsLogScale(0.5, 8.0, 4, 2.0, binary);
    ASSERT_EQ(binary.size(), 5u);
    for (std::size_t i = 1; i < binary.size(); ++i)
        EXPECT_NEAR(binary[i] / binary[i - 1], 2.0, 1e-12);
}

// An n-point Gauss-Legendre rule integrates polynomials up to degree 2n - 1 exactly.
TEST(GaussTest, LineRulesIntegratePolynomialsExactly)
{
    for (int n = 1; n <= 4; ++n) {
        for (int degree = 0; degree <= 2 * n - 1; ++degree) {
            SCOPED_TRACE(testing::Message() << n << " points, degree " << degree);
            double sum = 0.0;
            // Points are numbered from 1. For degree 0 the middle point of an odd rule relies on
            // std::pow(0, 0) being 1.
            for (int i = 1; i <= n; ++i)
                sum += Tarko::GaussWgt(n, i) * std::pow(Tarko::GaussPos(n, i), degree);
            // The integral of x^degree over -1 to 1 vanishes for odd degrees and is 2 / (degree +
            // 1) for even ones, for example 2/3 for degree 2.
            const double exact = degree % 2 == 1 ? 0.0 : 2.0 / (degree + 1);
            EXPECT_NEAR(sum, exact, 5e-15);
        }
    }
    // This pins the stored 15-digit literal, which is not the double nearest to 8/9.
    EXPECT_EQ(Tarko::GaussWgt(3, 2), 0.888888888888888);
    EXPECT_EQ(Tarko::GaussPos(3, 2), 0.0);
    EXPECT_GT(Tarko::GaussPos(4, 1), Tarko::GaussPos(4, 2)) << "largest point first";
}

TEST(GaussTest, OutsideTheTablesGivesZero)
{
    // Pairs of rule size and point number: the size lies outside 1 to 4, or the number outside 1
    // to size. Pairs such as {3, 4} would hit a neighbouring entry if the tables were indexed
    // without a check.
    const int arguments[][2] = {{0, 1}, {5, 1}, {-1, 1}, {2, 0}, {2, 3}, {3, 4}, {1, 2}, {4, 5}};
    for (const auto& a : arguments) {
        SCOPED_TRACE(testing::Message() << "n " << a[0] << ", i " << a[1]);
        EXPECT_EQ(Tarko::GaussPos(a[0], a[1]), 0.0);
        EXPECT_EQ(Tarko::GaussWgt(a[0], a[1]), 0.0);
    }
}

// The triangle rules integrate r^a s^b (exact value a! b! / (a + b + 2)!) up to their degree, to the precision of
// their 13-decimal literals.
TEST(GaussTest, TriangleRulesIntegrateMonomials)
{
    struct Rule
    {
        int points;
        int degree;
    };
    // Each rule is paired with the highest total degree it integrates exactly.
    for (const Rule rule : {Rule{1, 1}, Rule{3, 2}, Rule{7, 5}}) {
        for (int a = 0; a <= rule.degree; ++a) {
            for (int b = 0; a + b <= rule.degree; ++b) {
                SCOPED_TRACE(testing::Message() << rule.points << " points, r^" << a << " s^" << b);
                double sum = 0.0;
                for (int i = 1; i <= rule.points; ++i) {
                    const Vec2<double> p = Tarko::Gauss3Pos(rule.points, i);
                    sum += Tarko::Gauss3Wgt(rule.points, i) * std::pow(p.x, a) * std::pow(p.y, b);
                }
                // std::tgamma(k + 1) is k!, so a = b = 1 gives 1 / 4! = 1/24.
                const double exact = std::tgamma(a + 1) * std::tgamma(b + 1) / std::tgamma(a + b + 3);
                // The weights add up to 1, not to the triangle's area, so the sum is halved: for a
                // = b = 0 the exact value is 1/2.
                EXPECT_NEAR(0.5 * sum, exact, 1e-12);
            }
        }
    }
    EXPECT_TRUE(NumericTest::Near(Tarko::Gauss3Pos(7, 2), {0.7974269853531, 0.1012865073235}, 0.0));
    // There are no rules with two or four points, and point numbers outside 1 to size also give
    // zero.
    EXPECT_TRUE(NumericTest::Near(Tarko::Gauss3Pos(2, 1), {0.0, 0.0}, 0.0));
    EXPECT_TRUE(NumericTest::Near(Tarko::Gauss3Pos(3, 4), {0.0, 0.0}, 0.0));
    EXPECT_EQ(Tarko::Gauss3Wgt(7, 0), 0.0);
    EXPECT_EQ(Tarko::Gauss3Wgt(4, 1), 0.0);
}
} // namespace
