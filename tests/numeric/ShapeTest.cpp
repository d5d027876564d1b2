// Tests of the element geometry.
#include "numeric/Shape.h"

#include "NumericExpect.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>

namespace {
using NumericTest::Near;
using NumericTest::ThrowsWithMessage;
using Tarko::OrderType;
using Tarko::SpaceType;
using Tarko::Util::CShape;
using V2 = Vec2<double>;
using V3 = Vec3<double>;

// The corners run anticlockwise from natural coordinates (-1, -1), so r = 2x - 1 and s = 2y - 1.
// Several tests share these constants; a test that changes coordinates works on a copy.
const CShape UnitSquare(SpaceType::Area, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
// Here x = 2r and y = s, with r and s not negative and r + s at most 1.
const CShape Triangle(SpaceType::Area, {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}});

// A distorted serendipity quadrilateral and a distorted brick, for the inverse-mapping round trips.
const CShape CurvedQuad(
    SpaceType::Area,
    {{0, 0, 0}, {4, 0.5, 0}, {5, 4, 0}, {-0.5, 3, 0}, {2, -0.3, 0}, {4.7, 2.1, 0}, {2.2, 3.8, 0}, {-0.2, 1.4, 0}});
// The face at t = -1 comes first, anticlockwise, then the face at t = 1 in the same order; node 2
// therefore lies at (1, 1, -1).
const CShape DistortedBrick(SpaceType::Volume, {{0, 0, 0},
                                                {2, 0.2, 0},
                                                {2.2, 1.9, 0.1},
                                                {-0.1, 2, 0},
                                                {0.1, 0, 1.5},
                                                {2.1, 0.1, 1.8},
                                                {2, 2.1, 1.6},
                                                {0, 1.8, 1.4}});

TEST(CShapeTest, CoordinatesAndCopies)
{
    EXPECT_EQ(UnitSquare.NumTopo(), 4);
    EXPECT_TRUE(Near(UnitSquare.Coor(2), {1, 1, 0}, 0.0));
    // The indices just before the first node and just past the last one.
    for (const int i : {-1, 4}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(ThrowsWithMessage<std::out_of_range>([&] { UnitSquare.Coor(i); }, "invalid vector subscript"));
    }

    CShape copy = UnitSquare;
    copy.SetCoor({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
    EXPECT_TRUE(Near(UnitSquare.Coor(2), {1, 1, 0}, 0.0)) << "copies are deep";
    EXPECT_TRUE(Near(copy.CoorAtRS(0, 0), {1, 1, 0}, 1e-15));
    CShape& self = copy; // self-assignment, through a name the compiler does not take for a slip
    copy = self;
    EXPECT_EQ(copy.NumTopo(), 4);
    // The target had four nodes and the source has three, so assignment must take over the size as
    // well as the values.
    copy = Triangle;
    EXPECT_EQ(copy.Coor().size(), 3u);
}

TEST(CShapeTest, Mapping)
{
    const V3 centre = UnitSquare.CoorAtRS(0, 0);
    EXPECT_TRUE(Near(centre, {0.5, 0.5, 0}, 1e-15));
    EXPECT_EQ(centre.w, 0);
    EXPECT_TRUE(Near(Triangle.CoorAtRS(0.5, 0.5), {1, 0.5, 0}, 1e-15));

    // The end nodes come first and the middle node last. The middle node lies off the chord, whose
    // midpoint is (2, 2, 5), so r = 0 gives (2, 5, 5) only if the third node takes part in the
    // mapping.
    const CShape line(SpaceType::Line, {{1, 2, 3}, {3, 2, 7}, {2, 5, 5}});
    EXPECT_TRUE(Near(line.CoorAtR(0), {2, 5, 5}, 1e-15)) << "the middle node";
    EXPECT_TRUE(Near(line.CoorAtR(1), {3, 2, 7}, 1e-15));
    EXPECT_TRUE(Near(DistortedBrick.CoorAtRST(1, 1, -1), {2.2, 1.9, 0.1}, 1e-15));
}

TEST(CShapeTest, Jacobians)
{
    // A parallelogram: the Jacobian rows are half the edge vectors, everywhere.
    const CShape parallelogram(SpaceType::Area, {{0, 0, 0}, {4, 0, 0}, {5, 2, 0}, {1, 2, 0}});
    Eigen::Matrix2d expected;
    // Rows belong to r and s, columns to x and y: the edge (4, 0) gives (2, 0) and the edge (1, 2)
    // gives (0.5, 1). A transposed result would have 0.5 in the other corner.
    expected << 2, 0, 0.5, 1;
    EXPECT_TRUE(parallelogram.Jacobian(V2(0.3, -0.7), OrderType::Full).isApprox(expected, 1e-15));

    const CShape line(SpaceType::Line, {{1, 0, 0}, {5, 9, 9}});
    // x runs from 1 to 5 over a natural length of 2, which gives 2; the y and z values of the
    // nodes do not enter.
    EXPECT_EQ(line.Jacobian(0.2)(0, 0), 2.0) << "x only";

    // A box: the determinant is its volume over the natural cube's 8.
    const CShape box(SpaceType::Volume,
                     {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}, {0, 0, 4}, {2, 0, 4}, {2, 3, 4}, {0, 3, 4}});
    const Eigen::Matrix3d boxJacobian = box.Jacobian(V3(0.1, 0.2, 0.3), OrderType::Full);
    EXPECT_TRUE(boxJacobian.isApprox(Eigen::Vector3d(1, 1.5, 2).asDiagonal().toDenseMatrix(), 1e-15));
    EXPECT_NEAR(boxJacobian.determinant() * 8, 24, 1e-12);
    // Reduced order evaluates at the centre.
    EXPECT_TRUE(DistortedBrick.Jacobian(V3(0.9, -0.9, 0.9), OrderType::Reduced)
                    .isApprox(DistortedBrick.Jacobian(V3(0, 0, 0), OrderType::Full), 1e-15));

    // The argument selects the overload, and each overload accepts one space type: a scalar for
    // lines, V2 for areas, V3 for volumes. JacobianInfinity reports the mismatch with a different
    // message.
    EXPECT_TRUE(ThrowsWithMessage<std::logic_error>([&] { UnitSquare.Jacobian(0.1); }, "SpaceType error"));
    EXPECT_TRUE(ThrowsWithMessage<std::logic_error>([&] { UnitSquare.Jacobian(V3(0, 0, 0), OrderType::Full); },
                                                    "SpaceType error"));
    EXPECT_TRUE(
        ThrowsWithMessage<std::logic_error>([&] { box.Jacobian(V2(0, 0), OrderType::Full); }, "SpaceType error"));
    EXPECT_TRUE(ThrowsWithMessage<std::logic_error>([&] { UnitSquare.JacobianInfinity(V3(0, 0, 0)); },
                                                    "invalid SpaceType specified"));

    // An infinite element with its outer layer at twice the inner one: at t = 0 the mapping is the outer face's.
    const CShape infinite(
        SpaceType::Volume,
        {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}, {-2, -2, 2}, {2, -2, 2}, {2, 2, 2}, {-2, 2, 2}});
    // The outer face is 4 wide over a natural length of 2, hence the 2 in the first two rows. The
    // third row is not checked.
    const Eigen::Matrix3d j = infinite.JacobianInfinity(V3(0, 0, 0));
    EXPECT_TRUE(j.row(0).isApprox(Eigen::RowVector3d(2, 0, 0), 1e-15));
    EXPECT_TRUE(j.row(1).isApprox(Eigen::RowVector3d(0, 2, 0), 1e-15));
}

TEST(CShapeTest, TangentsAndNormal)
{
    // For an area, VectorT is the normal given by the r and s tangents, so its sign follows the
    // node order.
    EXPECT_TRUE(Near(UnitSquare.VectorT(V2(0, 0), true), {0, 0, 1}, 1e-15)) << "anticlockwise: +z";
    const CShape clockwise(SpaceType::Area, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    EXPECT_TRUE(Near(clockwise.VectorT(V2(0, 0), true), {0, 0, -1}, 1e-15));

    const CShape scaled(SpaceType::Area, {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}});
    // The flag asks for unit length. Without it the tangent is the derivative of the mapping, here
    // half of the edge of length 4.
    EXPECT_TRUE(Near(scaled.VectorR(V2(0.3, 0.1), false), {2, 0, 0}, 1e-15));
    EXPECT_TRUE(Near(scaled.VectorS(V2(0.3, 0.1), true), {0, 1, 0}, 1e-15));

    const CShape box(SpaceType::Volume,
                     {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}, {0, 0, 4}, {2, 0, 4}, {2, 3, 4}, {0, 3, 4}});
    EXPECT_TRUE(Near(box.VectorR(V3(0, 0, 0), false), {1, 0, 0}, 1e-15));
    EXPECT_TRUE(Near(box.VectorS(V3(0, 0, 0), false), {0, 1.5, 0}, 1e-15));
    // Without normalising, the length would be 2, half of the box's height of 4.
    EXPECT_TRUE(Near(box.VectorT(V3(0.5, 0.5, 0.5), true), {0, 0, 1}, 1e-15));

    // The tangents signal a wrong space type with std::runtime_error, unlike the Jacobians with
    // std::logic_error, and the helper tells the two apart.
    EXPECT_TRUE(ThrowsWithMessage<std::runtime_error>([&] { UnitSquare.VectorR(V3(0, 0, 0), true); }, "Not volume"));
    EXPECT_TRUE(ThrowsWithMessage<std::runtime_error>([&] { UnitSquare.VectorT(V3(0, 0, 0), true); }, "Not volume"));
    EXPECT_TRUE(ThrowsWithMessage<std::runtime_error>([&] { box.VectorS(V2(0, 0), true); }, "Not area"));
    EXPECT_TRUE(ThrowsWithMessage<std::runtime_error>([&] { box.VectorT(V2(0, 0), true); }, "Not area"));
}

TEST(FindRSTest, Quadrilateral)
{
    struct Case
    {
        const char* note;
        V3 point;
        double tolerance;
        bool found;
        V2 rs;
    };
    // The point (0.25, 0.75) maps to 2 * 0.25 - 1 = -0.5 and 2 * 0.75 - 1 = 0.5. In the second row
    // r is 1.0000000002, which lies within the tolerance and is cut back to 1.
    const Case cases[] = {
        {"inside, z ignored", {0.25, 0.75, 5}, 1e-9, true, {-0.5, 0.5}},
        {"within the tolerance band, clamped", {1.0000000001, 0.5, 0}, 1e-6, true, {1, 0}},
        {"outside", {1.1, 0.5, 0}, 1e-6, false, {0, 0}},
        {"below", {0.5, -0.01, 0}, 1e-6, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        // The start value lies outside the element, so the zeros expected after a failed search
        // show that the output is reset.
        V2 rs(9, 9);
        EXPECT_EQ(UnitSquare.FindRS(c.point, rs, c.tolerance), c.found);
        EXPECT_TRUE(Near(rs, c.rs, 1e-9));
    }

    // Round trip through a curved element.
    std::mt19937 random(3);
    // Staying 0.05 away from the edges keeps clamping out of the round trip.
    std::uniform_real_distribution<double> unit(-0.95, 0.95);
    for (int i = 0; i < 20; ++i) {
        const V2 expected(unit(random), unit(random));
        SCOPED_TRACE(testing::Message() << expected.x << " " << expected.y);
        V2 rs;
        // The point is mapped forward first, so the natural coordinates to be found are known.
        ASSERT_TRUE(CurvedQuad.FindRS(CurvedQuad.CoorAtRS(expected.x, expected.y), rs, 1e-10));
        EXPECT_TRUE(Near(rs, expected, 1e-9));
    }
}

TEST(FindRSTest, Triangle)
{
    V2 rs;
    // This point lies exactly on the hypotenuse, r + s = 1, and still counts as inside.
    ASSERT_TRUE(Triangle.FindRS({1, 0.5, 0}, rs, 1e-9));
    EXPECT_TRUE(Near(rs, {0.5, 0.5}, 1e-12));

    // The band along the hypotenuse is tolerance / |P0P1| + tolerance / height wide in r + s; clamped onto it.
    ASSERT_TRUE(Triangle.FindRS({1.004, 0.5, 0}, rs, 0.01));
    // Here r = 0.502 and s = 0.5, so r + s = 1.002 stays below 1 + 0.01 / 2 + 0.01 / 1 = 1.015.
    // Clamping keeps r and sets s to the remainder, 0.498.
    EXPECT_NEAR(rs.x, 0.502, 1e-12);
    EXPECT_NEAR(rs.y, 0.498, 1e-12);
    EXPECT_NEAR(rs.x + rs.y, 1.0, 1e-15);

    // Now r + s = 0.55 + 0.5 = 1.05 exceeds 1.015, so the point is rejected and the output is
    // zeroed.
    EXPECT_FALSE(Triangle.FindRS({1.1, 0.5, 0}, rs, 0.01));
    EXPECT_TRUE(Near(rs, {0, 0}, 0.0));
    EXPECT_FALSE(Triangle.FindRS({-0.1, 0.5, 0}, rs, 0.01));
}

TEST(FindRSTest, MisuseAndFailure)
{
    // Four nodes would suit an area, so the space type alone causes the exception.
    const CShape volume(SpaceType::Volume, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    V2 rs(9, 9);
    EXPECT_TRUE(ThrowsWithMessage<std::logic_error>(
        [&] {
            volume.FindRS({0, 0, 0}, rs, 1e-9);
        },
        "invalid SpaceType specified"));
    const CShape fiveNodes(SpaceType::Area, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 0.5, 0}});
    EXPECT_TRUE(ThrowsWithMessage<std::logic_error>(
        [&] {
            fiveNodes.FindRS({0, 0, 0}, rs, 1e-9);
        },
        "invalid number of nodes"));

    // All nodes on one line: the Jacobian is singular at once.
    const CShape flat(SpaceType::Area, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    // Every node has y = 0, so the y column of the Jacobian is zero and it cannot be inverted. The
    // search reports this by returning false, not by throwing.
    EXPECT_FALSE(flat.FindRS({1, 1, 0}, rs, 1e-9));
    EXPECT_TRUE(Near(rs, {0, 0}, 0.0));
}

TEST(FindRSTTest, Brick)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(-0.95, 0.95);
    for (int i = 0; i < 20; ++i) {
        const V3 expected(unit(random), unit(random), unit(random));
        SCOPED_TRACE(testing::Message() << expected.x << " " << expected.y << " " << expected.z);
        V3 rst;
        const V3 point = DistortedBrick.CoorAtRST(expected.x, expected.y, expected.z);
        ASSERT_TRUE(DistortedBrick.FindRST(point, rst, 0));
        // The search stops once the point it maps to is within 1e-6 (global units) of the target;
        // this brick's sides are 1.9 to 2.2 long, so the natural coordinates are then within a few
        // times 1e-6 (where the last Newton step lands depends on the compiler's rounding).
        EXPECT_TRUE(Near(DistortedBrick.CoorAtRST(rst.x, rst.y, rst.z), point, 1e-6));
        EXPECT_TRUE(Near(rst, expected, 5e-6));
    }

    V3 rst(9, 9, 9);
    // x = 5 lies far beyond the brick, whose nodes reach 2.2 at most; as in FindRS, a failed
    // search zeroes the output.
    EXPECT_FALSE(DistortedBrick.FindRST({5, 1, 1}, rst, 1e-3));
    EXPECT_TRUE(Near(rst, {0, 0, 0}, 0.0));

    // The tolerance argument has no effect.
    V3 loose, tight;
    ASSERT_TRUE(DistortedBrick.FindRST({1, 1, 0.8}, loose, 1e-3));
    ASSERT_TRUE(DistortedBrick.FindRST({1, 1, 0.8}, tight, 1e-12));
    // Tolerance 0.0 demands identical components, although the two arguments differ by nine orders
    // of magnitude.
    EXPECT_TRUE(Near(loose, tight, 0.0));

    // A wedge is a volume with six nodes, so it gets past the space type check and fails on the
    // node count.
    const CShape wedge(SpaceType::Volume, {{0, 0, 0}, {1, 0, 0}, {0.5, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0.5, 1, 1}});
    EXPECT_TRUE(ThrowsWithMessage<std::logic_error>(
        [&] {
            wedge.FindRST({0.5, 0.3, 0.5}, rst, 1e-6);
        },
        "invalid number of topology items"));
    EXPECT_TRUE(ThrowsWithMessage<std::logic_error>(
        [&] {
            UnitSquare.FindRST({0.5, 0.3, 0.5}, rst, 1e-6);
        },
        "invalid SpaceType specified"));
}

TEST(TopologyTest, NaturalCoordinates)
{
    // Indices 0 and 1 are the end nodes; 2, the middle node, and -1 both give the centre.
    EXPECT_EQ(CShape::R(0), -1);
    EXPECT_EQ(CShape::R(1), 1);
    EXPECT_EQ(CShape::R(2), 0);
    EXPECT_EQ(CShape::R(-1), 0);

    struct RsCase
    {
        int nodes;
        int topology;
        V2 expected;
    };
    // Indices below the node count are nodes, midside nodes following the corners: node 5 of eight
    // lies between corners 1 and 2. Both -1 and, in the rows for three, four and eight nodes, the
    // node count itself give the centre, which is (1/3, 1/3) for triangles.
    const RsCase rsCases[] = {
        {4, 4, {0, 0}},
        {4, -1, {0, 0}},
        {4, 2, {1, 1}},
        {8, 5, {1, 0}},
        {8, 8, {0, 0}},
        {6, 5, {0, 0.5}},
        {3, 1, {1, 0}},
        {3, 3, {1.0 / 3, 1.0 / 3}},
        {6, -1, {1.0 / 3, 1.0 / 3}},
    };
    for (const RsCase& c : rsCases) {
        SCOPED_TRACE(testing::Message() << "RS(" << c.nodes << ", " << c.topology << ")");
        EXPECT_TRUE(Near(CShape::RS(c.nodes, c.topology), c.expected, 0.0));
    }

    struct RstCase
    {
        int nodes;
        int topology;
        V3 expected;
    };
    // Nodes count from 0, and -1 is the centre. From -10 downwards the indices denote faces: with
    // eight nodes -10 is the centre of the face t = -1 and -15 that of the face r = -1.
    const RstCase rstCases[] = {
        {8, -15, {-1, 0, 0}}, {8, -10, {0, 0, -1}}, {8, 8, {0, 0, 0}},  {8, 6, {1, 1, 1}},
        {6, -14, {-1, 0, 0}}, {6, -11, {0, 0, 1}},  {6, 2, {0, 1, -1}}, {5, 4, {0, 0, 1}},
        {5, -13, {0, 1, 0}},  {4, -13, {-1, 0, 0}}, {4, 3, {0, 0, 1}},  {4, -1, {0, 0, 0}},
    };
    for (const RstCase& c : rstCases) {
        SCOPED_TRACE(testing::Message() << "RST(" << c.nodes << ", " << c.topology << ")");
        const V3 rst = CShape::RST(c.nodes, c.topology);
        EXPECT_TRUE(Near(rst, c.expected, 0.0));
        EXPECT_EQ(rst.w, 0);
    }

    // Most of these lie one step outside a valid range: -9 falls just short of the face indices,
    // -16 follows a brick's six faces and -15 a wedge's five. RS(5, 0) and RST(7, 0) fail on the
    // node count instead.
    const std::vector<std::function<void()>> invalid = {
        [] { CShape::R(3); },        [] { CShape::R(-2); },       [] { CShape::RS(4, 5); },  [] { CShape::RS(3, 4); },
        [] { CShape::RS(6, 7); },    [] { CShape::RS(5, 0); },    [] { CShape::RS(8, -2); }, [] { CShape::RST(8, -9); },
        [] { CShape::RST(8, -16); }, [] { CShape::RST(6, -15); }, [] { CShape::RST(4, 5); }, [] { CShape::RST(7, 0); },
    };
    for (std::size_t i = 0; i < invalid.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(ThrowsWithMessage<std::logic_error>(invalid[i], "invalid topology specified"));
    }
}

TEST(TopologyTest, ClampRange)
{
    // The whole vector is divided by its largest magnitude when that exceeds 1, which keeps its
    // direction: (2, 4) / 4 = (0.5, 1), where cutting each component would give (1, 1).
    EXPECT_TRUE(Near(CShape::ClampRange(V2(2, 4)), {0.5, 1}, 0.0));
    EXPECT_TRUE(Near(CShape::ClampRange(V2(0.5, -0.25)), {0.5, -0.25}, 0.0));
    EXPECT_TRUE(Near(CShape::ClampRange(V2(0.5, -2)), {0.25, -1}, 0.0));
    // The divisor is 8, the largest magnitude among x, y and z; w takes no part and keeps its 3.
    const V3 clamped = CShape::ClampRange(V3(-4, 1, 8, 3));
    EXPECT_TRUE(Near(clamped, {-0.5, 0.125, 1}, 0.0));
    EXPECT_EQ(clamped.w, 3);
}
} // namespace
