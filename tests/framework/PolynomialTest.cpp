// Tests of the least-squares polynomial: fit, failure cases, evaluation and texts.
#include "framework/Polynomial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Tarko::Data::CPolynomial;
using Coords = std::vector<CPolynomial::Coord>;

// Checks a least-squares polynomial from its data points to the fitted curve and its texts. Sample
// takes exact points from a function, and Make loads points, order and figure count but does not
// fit. CalculateCoeffs has to return 1 before the coefficients, curve values, R squared and
// equation mean anything. New points or another order drop the fit, so it must then be calculated
// again.
Coords Sample(double (*f)(double), std::vector<double> xs)
{
    Coords coords;
    for (double x : xs)
        coords.push_back({x, f(x)});
    return coords;
}

CPolynomial Make(const Coords& coords, int order, int sigFigs = 6)
{
    CPolynomial p;
    p.SetDataCoords(coords);
    p.SetOrder(order);
    // The figure count shapes only the texts and does not drop a fit, so it can also be changed
    // after fitting.
    p.SetSigFigs(sigFigs);
    return p;
}

TEST(PolynomialTest, QuadraticThroughExactPointsRecoversCoefficients)
{
    CPolynomial p = Make(Sample([](double x) { return 1.0 + 2.0 * x + 3.0 * x * x; }, {-2, -1, 0, 0.5, 1, 2, 3}), 2);
    ASSERT_EQ(p.CalculateCoeffs(), 1);
    ASSERT_TRUE(p.IsPolynomialValid());
    ASSERT_EQ(p.GetCoeffs().size(), 3u);
    // Coefficients stand in rising powers: index 0 is the constant, and an order of 2 gives three
    // of them.
    EXPECT_NEAR(p.GetCoeffs()[0], 1.0, 1e-12);
    EXPECT_NEAR(p.GetCoeffs()[1], 2.0, 1e-12);
    EXPECT_NEAR(p.GetCoeffs()[2], 3.0, 1e-12);
    // 1 + 2 * 10 + 3 * 100 = 321. The tolerance is wider because x = 10 lies outside the points,
    // where small coefficient errors grow.
    EXPECT_NEAR(p.GetPolynomialY(10.0), 321.0, 1e-9);
    EXPECT_NEAR(p.GetRSquared(), 1.0, 1e-12);
    EXPECT_EQ(p.StringifyEquation(true), "1 + 2x + 3x^2");
    EXPECT_EQ(p.StringifyRSquared(), "1");
}

TEST(PolynomialTest, StraightLineIsTheLeastSquaresLine)
{
    // Closed form of the regression line through (0,1), (1,3), (2,2), (3,5): slope 1.1, intercept 1.1.
    CPolynomial p = Make({{0, 1}, {1, 3}, {2, 2}, {3, 5}}, 1);
    ASSERT_EQ(p.CalculateCoeffs(), 1);
    // The means are 1.5 and 2.75, and the sums of products 5.5 and 5, so the slope is 5.5 / 5 =
    // 1.1 and the intercept 2.75 - 1.1 * 1.5 = 1.1.
    EXPECT_NEAR(p.GetCoeffs()[0], 1.1, 1e-12);
    EXPECT_NEAR(p.GetCoeffs()[1], 1.1, 1e-12);
    // R^2 = 1 - SSres / SStot with SStot = 8.75 and SSres = 2.7.
    EXPECT_NEAR(p.GetRSquared(), 1.0 - 2.7 / 8.75, 1e-12);
    EXPECT_EQ(p.StringifyEquation(true), "1.1 + 1.1x");
}

TEST(PolynomialTest, HighOrderFitOverNarrowAngleRangeStaysAccurate)
{
    // Bearing factors against phi 24..40 degrees, order 6: raw powers of x are nearly collinear there.
    const Coords coords = {{24, 7.0},  {25, 8.0},  {26, 9.0},  {27, 10.5}, {28, 12.5}, {29, 15.0},
                           {30, 18.0}, {31, 20.0}, {32, 25.0}, {33, 29.0}, {34, 35.0}, {35, 40.0},
                           {36, 48.0}, {37, 59.0}, {38, 70.0}, {39, 86.0}, {40, 105.0}};
    CPolynomial p = Make(coords, 6, 10);
    ASSERT_EQ(p.CalculateCoeffs(), 1);
    EXPECT_EQ(p.GetCoeffs().size(), 7u);
    EXPECT_GT(p.GetRSquared(), 0.999);
    // The least-squares curve of order 6 at the data, solved exactly in rational arithmetic from the
    // normal equations; an order-3 fit misses these by up to 1.3, the data themselves by up to 0.9.
    const double fitted[] = {7.011217302,  7.938170234,  9.068986405,  10.562738368, 12.484017071, 14.845527403,
                             17.645131173, 20.897337530, 24.659240813, 29.050905840, 34.270200634, 40.602076581,
                             48.422296026, 58.195607305, 70.468367210, 85.855610894, 105.022569211};
    // The loop indexes both lists together, so a point added to one alone must stop the test here.
    ASSERT_EQ(coords.size(), std::size(fitted));
    // Curve values are compared and not coefficients: with nearly collinear powers, quite
    // different coefficients can give almost the same curve.
    for (std::size_t i = 0; i < coords.size(); ++i)
        EXPECT_NEAR(p.GetPolynomialY(coords[i].x), fitted[i], 1e-6) << "phi " << coords[i].x;

    // A polynomial of order 6 sampled exactly is reproduced exactly, even far from x = 0.
    CPolynomial exact = Make(Sample([](double x) { return 1e-6 * std::pow(x - 30.0, 6) - 0.5 * x + 4.0; },
                                    {24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40}),
                             6);
    ASSERT_EQ(exact.CalculateCoeffs(), 1);
    // 24.5 lies between two sample points, so the curve is checked where it was given no data.
    EXPECT_NEAR(exact.GetPolynomialY(24.5), 1e-6 * std::pow(-5.5, 6) - 0.5 * 24.5 + 4.0, 1e-6);
}

TEST(PolynomialTest, ImpossibleFitsFailAndLeaveNoCoefficients)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* note;
        Coords coords;
        int order;
    };
    // A fit needs at least order + 1 distinct x values: three points are too few for order 3, and
    // four points on two x values are too few for order 2. One NaN point refuses the whole fit and
    // is not skipped, although the other three would do for a line. For the largest int, order + 1
    // would itself overflow.
    const Case cases[] = {
        {"as many points as the order", {{0, 0}, {1, 1}, {2, 4}}, 3},
        {"no points at all", {}, 0},
        {"negative order", {{0, 0}, {1, 1}}, -1},
        {"too few distinct x", {{1, 0}, {1, 1}, {1, 2}, {2, 2}}, 2},
        {"a point not yet typed in", {{0, 0}, {1, 1}, {nan, nan}, {3, 9}}, 1},
        {"an order that would size a huge matrix", {{0, 0}, {1, 1}}, std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        CPolynomial p = Make(c.coords, c.order);
        EXPECT_EQ(p.CalculateCoeffs(), 0);
        EXPECT_FALSE(p.IsPolynomialValid());
        EXPECT_TRUE(p.GetCoeffs().empty());
        // A Y of 0 can also be a real curve value, so only IsPolynomialValid or the return of
        // CalculateCoeffs tells a failed fit apart.
        EXPECT_EQ(p.GetPolynomialY(2.0), 0.0);
        EXPECT_EQ(p.StringifyEquation(true), "");
        EXPECT_EQ(p.StringifyRSquared(), "-");
    }
}

TEST(PolynomialTest, ChangingPointsOrOrderDropsTheFitButCopiesKeepIt)
{
    CPolynomial p = Make({{0, 1}, {1, 3}, {2, 5}}, 1);
    p.SetName("line");
    ASSERT_EQ(p.CalculateCoeffs(), 1);

    // A copy takes the fit along and is usable without another calculation.
    const CPolynomial copy = p;
    EXPECT_EQ(copy, p);
    EXPECT_EQ(copy.GetName(), "line");
    EXPECT_TRUE(copy.IsPolynomialValid());

    CPolynomial sameOrder = p;
    // Setting the order it already has is no change, so the fit stays.
    sameOrder.SetOrder(1);
    EXPECT_TRUE(sameOrder.IsPolynomialValid());
    sameOrder.SetSigFigs(3);
    EXPECT_TRUE(sameOrder.IsPolynomialValid());

    CPolynomial reordered = p;
    reordered.SetOrder(2);
    EXPECT_FALSE(reordered.IsPolynomialValid());

    CPolynomial moved = p;
    moved.SetDataCoords({{0, 0}, {1, 1}});
    EXPECT_FALSE(moved.IsPolynomialValid());
}

TEST(PolynomialTest, DataCoordinatesKeepTheirOrderAndRange)
{
    CPolynomial p;
    // Without points there is no range, and NaN says so where 0 could be taken for a real x.
    EXPECT_TRUE(std::isnan(p.GetMinDataX()));
    EXPECT_TRUE(std::isnan(p.GetMaxDataX()));
    p.SetDataCoords({{3, 30}, {-1, 10}, {7, 70}});
    EXPECT_EQ(p.NumDataCoords(), 3);
    // Points are numbered from 1 in the order given: number 1 is {3, 30}, although {-1, 10} has
    // the smaller x.
    EXPECT_EQ(p.GetDataCoord(1), (CPolynomial::Coord{3, 30}));
    EXPECT_EQ(p.GetDataCoord(3), (CPolynomial::Coord{7, 70}));
    // The smallest x belongs to the second point, so the range must be searched for and not read
    // from the ends of the list.
    EXPECT_EQ(p.GetMinDataX(), -1.0);
    EXPECT_EQ(p.GetMaxDataX(), 7.0);
}

TEST(PolynomialTest, EquationTextUsesSignificantFiguresAndSigns)
{
    CPolynomial p =
        Make(Sample([](double x) { return -0.123456789 + 1234.56789 * x - 2.0 * x * x; }, {0, 1, 2, 3, 4}), 2, 3);
    ASSERT_EQ(p.CalculateCoeffs(), 1);
    // A later term's sign becomes the joining plus or minus, while the first keeps its own. At
    // three figures 1234.56789 reads 1.23e+03, and 2.00 loses its zeros.
    EXPECT_EQ(p.StringifyEquation(true), "-0.123 + 1.23e+03x - 2x^2");
    // Out-of-range significant figures from a file are clamped, not passed to the formatter.
    p.SetSigFigs(0);
    // A count of 0 acts as one figure, so -0.123 shrinks to -0.1.
    EXPECT_EQ(p.StringifyEquation(true), "-0.1 + 1e+03x - 2x^2");
    p.SetSigFigs(1000000);
    // Twenty-four characters hold any double at 17 figures: sign, point, 17 digits and an exponent
    // such as e-308.
    EXPECT_LE(p.StringifyRSquared().size(), 24u);
}

} // namespace
