// Tests of the element shape functions.
#include "numeric/Interpolate.h"

#include "numeric/Shape.h"

#include "NumericExpect.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <random>
#include <stdexcept>

namespace {
using Tarko::OrderType;
using namespace Tarko::Util;

// One element kind seen through a common form: values and derivatives at a natural point (r, s, t), unused
// coordinates ignored.
struct Kind
{
    const char* name;
    // Number of natural coordinates in use, which is also the number of rows that derivatives
    // returns.
    int dimension;
    int nodes;
    std::function<std::vector<double>(const Vec3<double>&)> values;
    // Row k holds the derivatives by coordinate k, with one column for each node.
    std::function<Eigen::MatrixXd(const Vec3<double>&)> derivatives;
    // Tells FunctionsSumToOne whether to check this kind. It is false for "infinite H", whose sum
    // falls to 0 at t = 1, as the InfiniteElements test expects.
    bool sumsToOne;
};

// Builds the list that the general tests loop over. The lambdas capture n by value because they
// are called after the loops that define it have ended.
std::vector<Kind> Kinds()
{
    std::vector<Kind> kinds;
    for (const int n : {2, 3})
        kinds.push_back({"line", 1, n, [n](const Vec3<double>& p) { return Interpolate1d::H(n, p.x, OrderType::Full); },
                         [n](const Vec3<double>& p) {
                             // Converting to MatrixXd gives all kinds the one return type that the
                             // std::function in Kind asks for.
                             return Eigen::MatrixXd(Interpolate1d::HDerivatives(n, p.x, OrderType::Full));
                         },
                         true});
    // 3 and 6 nodes are triangles, 4 and 8 are quadrilaterals; RandomPoints makes the same
    // distinction.
    for (const int n : {3, 4, 6, 8})
        kinds.push_back({"area", 2, n,
                         [n](const Vec3<double>& p) {
                             return Interpolate2d::H(n, {p.x, p.y}, OrderType::Full);
                         },
                         [n](const Vec3<double>& p) {
                             return Eigen::MatrixXd(Interpolate2d::HDerivatives(n, {p.x, p.y}, OrderType::Full));
                         },
                         true});
    for (const int n : {4, 5, 6, 8})
        kinds.push_back(
            {"volume", 3, n, [n](const Vec3<double>& p) { return Interpolate3d::H(n, p, OrderType::Full); },
             [n](const Vec3<double>& p) { return Eigen::MatrixXd(Interpolate3d::HDerivatives(n, p, OrderType::Full)); },
             true});
    // Each node count is entered twice, because the infinite elements have two sets of functions
    // with different expectations for their sum.
    for (const int n : {6, 8}) {
        kinds.push_back(
            {"infinite H", 3, n, [n](const Vec3<double>& p) { return Interpolate3dInfinite::H(n, p); },
             [n](const Vec3<double>& p) { return Eigen::MatrixXd(Interpolate3dInfinite::HDerivatives(n, p)); }, false});
        kinds.push_back(
            {"infinite M", 3, n, [n](const Vec3<double>& p) { return Interpolate3dInfinite::M(n, p); },
             [n](const Vec3<double>& p) { return Eigen::MatrixXd(Interpolate3dInfinite::MDerivatives(n, p)); }, true});
    }
    return kinds;
}

// Random points inside the natural domain (triangles keep r + s <= 1; infinite elements stay short of t = 1).
std::vector<Vec3<double>> RandomPoints(const Kind& kind)
{
    // The fixed seed and the new generator in each call give the same points in every run, so a
    // failure can be repeated.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<Vec3<double>> points;
    for (int i = 0; i < 20; ++i) {
        // The factor 0.9 keeps t at least 0.1 away from 1, where the infinite elements are not
        // finite.
        Vec3<double> p(unit(random), unit(random), unit(random) * 0.9);
        // Taking the size and halving it puts r and s between 0 and 0.5, so their sum cannot
        // exceed 1: -0.8 and 0.6 become 0.4 and 0.3.
        if (kind.dimension == 2 && (kind.nodes == 3 || kind.nodes == 6))
            p = {std::abs(p.x) * 0.5, std::abs(p.y) * 0.5, 0};
        points.push_back(p);
    }
    return points;
}

TEST(InterpolateTest, FunctionsSumToOne)
{
    for (const Kind& kind : Kinds()) {
        if (!kind.sumsToOne)
            continue;
        for (const Vec3<double>& p : RandomPoints(kind)) {
            SCOPED_TRACE(testing::Message()
                         << kind.name << " " << kind.nodes << " at " << p.x << " " << p.y << " " << p.z);
            const std::vector<double> values = kind.values(p);
            ASSERT_EQ(values.size(), static_cast<std::size_t>(kind.nodes));
            // The start value has to be 0.0: with an integer 0, accumulate would cut each partial
            // sum down to an integer.
            EXPECT_NEAR(std::accumulate(values.begin(), values.end(), 0.0), 1.0, 1e-14);
            // Derivatives of a partition of unity sum to zero.
            EXPECT_NEAR(kind.derivatives(p).rowwise().sum().cwiseAbs().maxCoeff(), 0.0, 1e-13);
        }
    }
}

// The derivative columns agree with central differences of the values.
TEST(InterpolateTest, DerivativesMatchDifferences)
{
    // The error of a central difference falls with the square of the step, about 1e-12 here, while
    // rounding adds about 1e-16 / 1e-6 = 1e-10. Both stay well below the tolerance 1e-7; a much
    // smaller step would let rounding take over.
    constexpr double Step = 1e-6;
    for (const Kind& kind : Kinds()) {
        for (const Vec3<double>& p : RandomPoints(kind)) {
            SCOPED_TRACE(testing::Message()
                         << kind.name << " " << kind.nodes << " at " << p.x << " " << p.y << " " << p.z);
            const Eigen::MatrixXd derivatives = kind.derivatives(p);
            // The sizes are asserted first, because the loops below index the matrix by dimension
            // and node.
            ASSERT_EQ(derivatives.rows(), kind.dimension);
            ASSERT_EQ(derivatives.cols(), kind.nodes);
            for (int k = 0; k < kind.dimension; ++k) {
                // Both copies start at p and move along coordinate k alone, so they end up two
                // steps apart, which explains the divisor 2 * Step.
                Vec3<double> plus = p, minus = p;
                (k == 0 ? plus.x : k == 1 ? plus.y : plus.z) += Step;
                (k == 0 ? minus.x : k == 1 ? minus.y : minus.z) -= Step;
                const std::vector<double> high = kind.values(plus), low = kind.values(minus);
                for (int i = 0; i < kind.nodes; ++i)
                    EXPECT_NEAR(derivatives(k, i), (high[i] - low[i]) / (2 * Step), 1e-7)
                        << "coordinate " << k << ", node " << i;
            }
        }
    }
}

// At a node its own function is 1 and the others 0, at the node positions of the element geometry.
TEST(InterpolateTest, NodalValues)
{
    for (const Kind& kind : Kinds()) {
        // name is a plain character pointer; the std::string on the other side makes this compare
        // the text and not addresses. The infinite kinds are skipped.
        if (kind.name != std::string("line") && kind.name != std::string("area") && kind.name != std::string("volume"))
            continue;
        for (int node = 0; node < kind.nodes; ++node) {
            SCOPED_TRACE(testing::Message() << kind.name << " " << kind.nodes << ", node " << node);
            Vec3<double> p;
            // The positions come from CShape and not from the interpolation classes, so this also
            // checks that both number the nodes in the same way.
            if (kind.dimension == 1)
                p.x = CShape::R(node);
            else if (kind.dimension == 2)
                p = {CShape::RS(kind.nodes, node).x, CShape::RS(kind.nodes, node).y, 0};
            else
                p = CShape::RST(kind.nodes, node);
            const std::vector<double> values = kind.values(p);
            for (int i = 0; i < kind.nodes; ++i)
                EXPECT_NEAR(values[i], i == node ? 1.0 : 0.0, 1e-15) << "function " << i;
        }
    }
}

TEST(InterpolateTest, ReducedOrder)
{
    // Reduced evaluates the two-node line at its centre whatever r is passed, so 0.7 still gives
    // two halves.
    const std::vector<double> line = Interpolate1d::H(2, 0.7, OrderType::Reduced);
    EXPECT_EQ(line, std::vector<double>({0.5, 0.5}));
    const std::vector<double> lineFull = Interpolate1d::H(2, 0.7, OrderType::Full);
    // At r = 0.7 the full values are (1 - 0.7) / 2 = 0.15 and (1 + 0.7) / 2 = 0.85.
    EXPECT_NEAR(lineFull[0], 0.15, 1e-15);
    EXPECT_NEAR(lineFull[1], 0.85, 1e-15);
    EXPECT_EQ(Interpolate1d::H(2, 0.7, static_cast<OrderType>(7)), lineFull) << "any value other than 0 is Full";
    // The quadratic line ignores Reduced, as do the eight-node and three-node areas below.
    EXPECT_EQ(Interpolate1d::H(3, 0.7, OrderType::Reduced), Interpolate1d::H(3, 0.7, OrderType::Full));

    // At the centre the four corners of the quadrilateral share the value equally, 1/4 each. The
    // derivatives are moved to the centre in the same way, as checked below.
    EXPECT_EQ(Interpolate2d::H(4, {0.5, 0.5}, OrderType::Reduced), std::vector<double>(4, 0.25));
    EXPECT_EQ(Interpolate2d::H(8, {0.5, 0.5}, OrderType::Reduced), Interpolate2d::H(8, {0.5, 0.5}, OrderType::Full));
    EXPECT_EQ(Interpolate2d::H(3, {0.2, 0.5}, OrderType::Reduced), Interpolate2d::H(3, {0.2, 0.5}, OrderType::Full));
    EXPECT_EQ(Interpolate2d::HDerivatives(4, {0.5, 0.5}, OrderType::Reduced),
              Interpolate2d::HDerivatives(4, {0, 0}, OrderType::Full));

    EXPECT_EQ(Interpolate3d::H(8, {0.3, -0.9, 0.2}, OrderType::Reduced), std::vector<double>(8, 0.125));
    // The four-node volume does follow Reduced and is evaluated at (0, 0, 0), unlike the
    // three-node area.
    EXPECT_EQ(Interpolate3d::H(4, {0.3, -0.9, 0.2}, OrderType::Reduced),
              Interpolate3d::H(4, {0, 0, 0}, OrderType::Full));
}

TEST(InterpolateTest, ClosedForms)
{
    // Quadratic line at r = 0.5: the middle node carries 1 - r^2.
    const std::vector<double> line = Interpolate1d::H(3, 0.5, OrderType::Full);
    // The two ends come first and the middle last: 0.5 * (0.5 - 1) / 2 = -0.125, 0.5 * (0.5 + 1) /
    // 2 = 0.375 and 1 - 0.25 = 0.75, which add up to 1.
    EXPECT_NEAR(line[0], -0.125, 1e-15);
    EXPECT_NEAR(line[1], 0.375, 1e-15);
    EXPECT_NEAR(line[2], 0.75, 1e-15);

    // Six-node triangle at the centroid: corners -1/9, mid-sides 4/9.
    const std::vector<double> triangle = Interpolate2d::H(6, {1.0 / 3, 1.0 / 3}, OrderType::Full);
    // With all three area coordinates at 1/3, a corner has 1/3 * (2/3 - 1) = -1/9 and a mid-side 4
    // * 1/3 * 1/3 = 4/9; three of each sum to 1.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(triangle[i], i < 3 ? -1.0 / 9 : 4.0 / 9, 1e-15) << i;

    // Serendipity quadrilateral at the centre: corners -1/4, mid-sides 1/2.
    const std::vector<double> quad = Interpolate2d::H(8, {0, 0}, OrderType::Full);
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(quad[i], i < 4 ? -0.25 : 0.5, 1e-15) << i;

    // Apex columns of the pyramid and the tetrahedron.
    EXPECT_EQ(Interpolate3d::HDerivatives(5, {0.1, 0.2, 0.3}, OrderType::Full).col(4), Eigen::Vector3d(0, 0, 0.5));
    // A function that rises linearly from 0 at t = -1 to 1 at t = 1 has the slope 1/2 in t and
    // none in r and s, whatever the point.
    EXPECT_EQ(Interpolate3d::HDerivatives(4, {0.1, 0.2, 0.3}, OrderType::Full).col(3), Eigen::Vector3d(0, 0, 0.5));
}

TEST(InterpolateTest, InfiniteElements)
{
    for (const int n : {6, 8}) {
        SCOPED_TRACE(n);
        // The nodes are numbered layer by layer, the inner layer first: node i + perLayer lies in
        // the outer layer opposite node i.
        const int perLayer = n / 2;
        // The values of t are the inner layer, the outer layer and infinity. The sum is 1 on the
        // two layers and 0 at infinity.
        for (const double t : {-1.0, 0.0, 1.0}) {
            const std::vector<double> h = Interpolate3dInfinite::H(n, {0.3, -0.6, t});
            EXPECT_NEAR(std::accumulate(h.begin(), h.end(), 0.0), t == 1.0 ? 0.0 : 1.0, 1e-15) << "t " << t;
        }

        // On the layer t = 0 the mapping is the bilinear one on the outer nodes; on t = -1 on the inner ones.
        const Vec2<double> rs(0.3, -0.6);
        std::vector<double> bilinear = Interpolate2d::H(4, rs, OrderType::Full);
        // The three-node layer is the quadrilateral with its last two corners merged, so their
        // functions are added and the sum of 1 is kept.
        if (n == 6)
            bilinear = {bilinear[0], bilinear[1], bilinear[2] + bilinear[3]};
        const std::vector<double> outer = Interpolate3dInfinite::M(n, {rs.x, rs.y, 0});
        const std::vector<double> inner = Interpolate3dInfinite::M(n, {rs.x, rs.y, -1});
        for (int i = 0; i < perLayer; ++i) {
            EXPECT_NEAR(outer[i], 0.0, 1e-15);
            EXPECT_NEAR(outer[i + perLayer], bilinear[i], 1e-15);
            EXPECT_NEAR(inner[i], bilinear[i], 1e-15);
            EXPECT_NEAR(inner[i + perLayer], 0.0, 1e-15);
        }
    }

    const double r = 0.3, s = -0.6, t = 0.4;
    const Eigen::Matrix<double, 3, Eigen::Dynamic> dm = Interpolate3dInfinite::MDerivatives(8, {r, s, t});
    // Nodes 0 and 4 are opposite each other, so their slopes in t cancel. Here 0.7 * 1.6 / (2 *
    // 0.36) gives about 1.556, negative for the inner node and positive for the outer one.
    EXPECT_NEAR(dm(2, 0), -(1 - r) * (1 - s) / (2 * (t - 1) * (t - 1)), 1e-14);
    EXPECT_NEAR(dm(2, 4), (1 - r) * (1 - s) / (2 * (t - 1) * (t - 1)), 1e-14);
    // isfinite is false for both infinity and NaN, so the test does not depend on which of them
    // the division by zero gives.
    EXPECT_FALSE(std::isfinite(Interpolate3dInfinite::M(8, {r, s, 1.0})[4])) << "t = 1 is at infinity";
}

TEST(InterpolateTest, InvalidNumberOfNodes)
{
    const Vec3<double> p(0.1, 0.2, 0.3);
    // The counts include zero, negative numbers and ones next to valid counts, such as 7 between 6
    // and 8. One call passes Reduced, which must not get round the check.
    const std::vector<std::function<void()>> calls = {
        [] { Interpolate1d::H(4, 0.1, OrderType::Full); },
        [] { Interpolate1d::HDerivatives(-1, 0.1, OrderType::Full); },
        [] {
            Interpolate2d::H(5, {0.1, 0.2}, OrderType::Full);
        },
        [] {
            Interpolate2d::HDerivatives(0, {0.1, 0.2}, OrderType::Full);
        },
        [&] { Interpolate3d::H(7, p, OrderType::Full); },
        [&] { Interpolate3d::HDerivatives(3, p, OrderType::Reduced); },
        [&] { Interpolate3dInfinite::H(4, p); },
        [&] { Interpolate3dInfinite::HDerivatives(5, p); },
        [&] { Interpolate3dInfinite::M(4, p); },
        [&] { Interpolate3dInfinite::MDerivatives(-8, p); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // The index names the failing call, since the lambdas carry no text of their own.
        SCOPED_TRACE(i);
        EXPECT_TRUE(NumericTest::ThrowsWithMessage<std::logic_error>(calls[i], "invalid number of nodes"));
    }
}
} // namespace
