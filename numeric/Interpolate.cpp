// Element shape functions and their natural derivatives.
#include "numeric/Interpolate.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace Tarko::Util {
namespace {
// Values and derivatives of one element's functions at one point: one value and one derivative column per node.
template <int Rows>
struct Evaluated
{
    std::vector<double> values;
    Eigen::Matrix<double, Rows, Eigen::Dynamic> derivatives;

    explicit Evaluated(int nodes) : values(nodes), derivatives(Rows, nodes) {}
};

[[noreturn]] void ThrowInvalidNodes() { throw std::logic_error("invalid number of nodes"); }

// Corner signs of the quadrilateral, anticlockwise from (-1, -1).
constexpr std::array<double, 4> QuadR = {-1.0, 1.0, 1.0, -1.0};
constexpr std::array<double, 4> QuadS = {-1.0, -1.0, 1.0, 1.0};

// ---- lines ----

Evaluated<1> Line(int nodes, double r)
{
    if (nodes != 2 && nodes != 3)
        ThrowInvalidNodes();
    Evaluated<1> e(nodes);
    if (nodes == 2) {
        e.values = {(1.0 - r) * 0.5, (1.0 + r) * 0.5};
        e.derivatives << -0.5, 0.5;
        return e;
    }
    const double middle = 1.0 - r * r;
    e.values = {(1.0 - r) * 0.5 - 0.5 * middle, (1.0 + r) * 0.5 - 0.5 * middle, middle};
    e.derivatives << r - 0.5, r + 0.5, -2.0 * r;
    return e;
}

// ---- areas ----

Evaluated<2> Triangle3(double r, double s)
{
    Evaluated<2> e(3);
    e.values = {1.0 - r - s, r, s};
    e.derivatives << -1.0, 1.0, 0.0, -1.0, 0.0, 1.0;
    return e;
}

Evaluated<2> Quad4(double r, double s)
{
    Evaluated<2> e(4);
    for (int i = 0; i < 4; ++i) {
        const double ri = QuadR[i];
        const double si = QuadS[i];
        e.values[i] = 0.25 * (1.0 + ri * r) * (1.0 + si * s);
        e.derivatives(0, i) = 0.25 * ri * (1.0 + si * s);
        e.derivatives(1, i) = 0.25 * si * (1.0 + ri * r);
    }
    return e;
}

// Corner function = linear function - half of the two adjacent mid-side functions.
void SubtractHalfMidSides(Evaluated<2>& e, const std::array<std::array<int, 2>, 4>& adjacent, int corners)
{
    for (int corner = 0; corner < corners; ++corner) {
        const auto [first, second] = adjacent[corner];
        e.values[corner] -= 0.5 * (e.values[first] + e.values[second]);
        e.derivatives.col(corner) -= 0.5 * (e.derivatives.col(first) + e.derivatives.col(second));
    }
}

Evaluated<2> Triangle6(double r, double s)
{
    const double l = 1.0 - r - s;
    Evaluated<2> e(6);
    e.values = {l, r, s, 4.0 * r * l, 4.0 * r * s, 4.0 * s * l};
    e.derivatives << -1.0, 1.0, 0.0, 4.0 - 8.0 * r - 4.0 * s, 4.0 * s, -4.0 * s, -1.0, 0.0, 1.0, -4.0 * r, 4.0 * r,
        4.0 - 8.0 * s - 4.0 * r;
    SubtractHalfMidSides(e, {{{3, 5}, {3, 4}, {4, 5}, {0, 0}}}, 3);
    return e;
}

Evaluated<2> Quad8(double r, double s)
{
    const Evaluated<2> bilinear = Quad4(r, s);
    Evaluated<2> e(8);
    e.values = {bilinear.values[0],
                bilinear.values[1],
                bilinear.values[2],
                bilinear.values[3],
                0.5 * (1.0 - r * r) * (1.0 - s),
                0.5 * (1.0 + r) * (1.0 - s * s),
                0.5 * (1.0 - r * r) * (1.0 + s),
                0.5 * (1.0 - r) * (1.0 - s * s)};
    e.derivatives.leftCols<4>() = bilinear.derivatives;
    e.derivatives.rightCols<4>() << -r * (1.0 - s), 0.5 * (1.0 - s * s), -r * (1.0 + s), -0.5 * (1.0 - s * s),
        -0.5 * (1.0 - r * r), -(1.0 + r) * s, 0.5 * (1.0 - r * r), -(1.0 - r) * s;
    SubtractHalfMidSides(e, {{{4, 7}, {4, 5}, {5, 6}, {6, 7}}}, 4);
    return e;
}

Evaluated<2> Area(int nodes, const Vec2<double>& rs, OrderType order)
{
    switch (nodes) {
    case 3: return Triangle3(rs.x, rs.y);
    case 4: return order == OrderType::Reduced ? Quad4(0.0, 0.0) : Quad4(rs.x, rs.y);
    case 6: return Triangle6(rs.x, rs.y);
    case 8: return Quad8(rs.x, rs.y);
    default: ThrowInvalidNodes();
    }
}

// ---- volumes ----

// A volume function as a product of one factor per natural coordinate: coefficient x F(r) x F(s) x F(t), where a
// sign of +1 or -1 gives the factor (1 + sign x) and a sign of 0 the factor 1 (a coordinate the function does not
// depend on: the merged nodes of a collapsed brick).
struct NodeFactors
{
    double coefficient;
    int r;
    int s;
    int t;
};

using NodeTable = std::vector<NodeFactors>;

// The brick: corners at t = -1 anticlockwise from (-1, -1), then the same at t = 1.
const NodeTable Brick = {{0.125, -1, -1, -1}, {0.125, 1, -1, -1}, {0.125, 1, 1, -1}, {0.125, -1, 1, -1},
                         {0.125, -1, -1, 1},  {0.125, 1, -1, 1},  {0.125, 1, 1, 1},  {0.125, -1, 1, 1}};
// Brick nodes 3 and 4, and 7 and 8, merged.
const NodeTable Wedge = {{0.125, -1, -1, -1}, {0.125, 1, -1, -1}, {0.25, 0, 1, -1},
                         {0.125, -1, -1, 1},  {0.125, 1, -1, 1},  {0.25, 0, 1, 1}};
// The four nodes at t = 1 merged into the apex.
const NodeTable Pyramid = {
    {0.125, -1, -1, -1}, {0.125, 1, -1, -1}, {0.125, 1, 1, -1}, {0.125, -1, 1, -1}, {0.5, 0, 0, 1}};
// Nodes 3 and 4 merged, and the four at t = 1 merged into the apex.
const NodeTable Tetrahedron = {{0.125, -1, -1, -1}, {0.125, 1, -1, -1}, {0.25, 0, 1, -1}, {0.5, 0, 0, 1}};

double Factor(int sign, double x) { return sign == 0 ? 1.0 : 1.0 + sign * x; }

// Values and derivatives of the factors along t, per node.
struct AlongT
{
    double value;
    double derivative;
};

template <class AlongTFunction>
Evaluated<3> Products(const NodeTable& table, double r, double s, double t, AlongTFunction alongT)
{
    Evaluated<3> e(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const NodeFactors& node = table[i];
        const double fr = Factor(node.r, r);
        const double fs = Factor(node.s, s);
        const AlongT ft = alongT(node.t, t);
        e.values[i] = node.coefficient * fr * fs * ft.value;
        e.derivatives.col(i) << node.coefficient * node.r * fs * ft.value, node.coefficient * fr * node.s * ft.value,
            node.coefficient * fr * fs * ft.derivative;
    }
    return e;
}

AlongT LinearAlongT(int sign, double t) { return {Factor(sign, t), static_cast<double>(sign)}; }

const NodeTable& VolumeTable(int nodes)
{
    switch (nodes) {
    case 4: return Tetrahedron;
    case 5: return Pyramid;
    case 6: return Wedge;
    case 8: return Brick;
    default: ThrowInvalidNodes();
    }
}

Evaluated<3> Volume(int nodes, const Vec3<double>& rst, OrderType order)
{
    const NodeTable& table = VolumeTable(nodes);
    if (order == OrderType::Reduced)
        return Products(table, 0.0, 0.0, 0.0, LinearAlongT);
    return Products(table, rst.x, rst.y, rst.z, LinearAlongT);
}

// ---- infinite volumes ----

// The base layer as the brick's and wedge's: the sign along t says the layer, -1 for t = -1 (inner) and +1 for
// t = 0 (outer). The element reaches to infinity at t = 1.
const NodeTable& InfiniteTable(int nodes)
{
    switch (nodes) {
    case 6: return Wedge;
    case 8: return Brick;
    default: ThrowInvalidNodes();
    }
}

// Interpolation along t: (t^2 - t) on the inner layer, 2 (1 - t^2) on the outer one.
AlongT InterpolationAlongT(int layer, double t)
{
    const double tSquared = std::pow(t, 2);
    if (layer < 0)
        return {tSquared - t, 2.0 * t - 1.0};
    return {2.0 * (1.0 - tSquared), -4.0 * t};
}

// Mapping along t, sending t -> 1 to infinity: with Q = 8 x the corner factor, -t Q / (2 (1 - t)) on the inner
// layer and (1 + t) Q / (4 (1 - t)) on the outer one.
AlongT MappingAlongT(int layer, double t)
{
    const double oneMinusT = 1.0 - t;
    const double squared = oneMinusT * oneMinusT;
    if (layer < 0)
        return {-8.0 * t / (2.0 * oneMinusT), -8.0 / (2.0 * squared)};
    return {8.0 * (1.0 + t) / (4.0 * oneMinusT), 8.0 / (2.0 * squared)};
}

template <class AlongTFunction>
Evaluated<3> Infinite(int nodes, const Vec3<double>& rst, AlongTFunction alongT)
{
    return Products(InfiniteTable(nodes), rst.x, rst.y, rst.z, alongT);
}
} // namespace

namespace Interpolate1d {
std::vector<double> H(int nodes, double r, OrderType order)
{
    return Line(nodes, nodes == 2 && order == OrderType::Reduced ? 0.0 : r).values;
}

Derivatives HDerivatives(int nodes, double r, OrderType) { return Line(nodes, r).derivatives; }
} // namespace Interpolate1d

namespace Interpolate2d {
std::vector<double> H(int nodes, const Vec2<double>& rs, OrderType order) { return Area(nodes, rs, order).values; }

Derivatives HDerivatives(int nodes, const Vec2<double>& rs, OrderType order)
{
    return Area(nodes, rs, order).derivatives;
}
} // namespace Interpolate2d

namespace Interpolate3d {
std::vector<double> H(int nodes, const Vec3<double>& rst, OrderType order) { return Volume(nodes, rst, order).values; }

Derivatives HDerivatives(int nodes, const Vec3<double>& rst, OrderType order)
{
    return Volume(nodes, rst, order).derivatives;
}
} // namespace Interpolate3d

namespace Interpolate3dInfinite {
std::vector<double> H(int nodes, const Vec3<double>& rst) { return Infinite(nodes, rst, InterpolationAlongT).values; }

Derivatives HDerivatives(int nodes, const Vec3<double>& rst)
{
    return Infinite(nodes, rst, InterpolationAlongT).derivatives;
}

std::vector<double> M(int nodes, const Vec3<double>& rst) { return Infinite(nodes, rst, MappingAlongT).values; }

Derivatives MDerivatives(int nodes, const Vec3<double>& rst) { return Infinite(nodes, rst, MappingAlongT).derivatives; }
} // namespace Interpolate3dInfinite
} // namespace Tarko::Util
