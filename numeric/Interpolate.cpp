// Element shape functions and their natural derivatives.
#include "numeric/Interpolate.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace Tarko::Util
{
namespace
{
// Values and derivatives of one element's functions at one point: one value and one derivative column per node.
template <int Rows>
struct Evaluated
{
    std::vector<double> values;
    Eigen::Matrix<double, Rows, Eigen::Dynamic> derivatives;

    explicit Evaluated(int nodes) : values(static_cast<std::size_t>(nodes)), derivatives(Rows, nodes) {}
};

[[noreturn]] void ThrowInvalidNodes()
{
    throw std::logic_error("invalid number of nodes");
}

// A collapsed element: each of its nodes is a group of merged nodes of the full element, and its functions are the
// sums of theirs.
using NodeGroups = std::vector<std::vector<int>>;

const NodeGroups WedgeFromBrick = {{0}, {1}, {2, 3}, {4}, {5}, {6, 7}};
const NodeGroups PyramidFromBrick = {{0}, {1}, {2}, {3}, {4, 5, 6, 7}};
const NodeGroups TetrahedronFromBrick = {{0}, {1}, {2, 3}, {4, 5, 6, 7}};

template <int Rows>
Evaluated<Rows> Merge(const Evaluated<Rows>& full, const NodeGroups& groups)
{
    Evaluated<Rows> merged(static_cast<int>(groups.size()));
    merged.derivatives.setZero();
    for (std::size_t node = 0; node < groups.size(); ++node)
    {
        for (const int part : groups[node])
        {
            merged.values[node] += full.values[static_cast<std::size_t>(part)];
            merged.derivatives.col(static_cast<Eigen::Index>(node)) += full.derivatives.col(part);
        }
    }
    return merged;
}

// Corner signs of the quadrilateral, anticlockwise from (-1, -1).
constexpr std::array<double, 4> QuadR = {-1.0, 1.0, 1.0, -1.0};
constexpr std::array<double, 4> QuadS = {-1.0, -1.0, 1.0, 1.0};

// ---- lines ----

Evaluated<1> Line(int nodes, double r)
{
    if (nodes != 2 && nodes != 3)
        ThrowInvalidNodes();
    Evaluated<1> e(nodes);
    if (nodes == 2)
    {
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
    e.derivatives << -1.0, 1.0, 0.0,
                     -1.0, 0.0, 1.0;
    return e;
}

Evaluated<2> Quad4(double r, double s)
{
    Evaluated<2> e(4);
    for (int i = 0; i < 4; ++i)
    {
        const double ri = QuadR[static_cast<std::size_t>(i)];
        const double si = QuadS[static_cast<std::size_t>(i)];
        e.values[static_cast<std::size_t>(i)] = 0.25 * (1.0 + ri * r) * (1.0 + si * s);
        e.derivatives(0, i) = 0.25 * ri * (1.0 + si * s);
        e.derivatives(1, i) = 0.25 * si * (1.0 + ri * r);
    }
    return e;
}

// Corner function = linear function - half of the two adjacent mid-side functions.
void SubtractHalfMidSides(Evaluated<2>& e, const std::array<std::array<int, 2>, 4>& adjacent, int corners)
{
    for (int corner = 0; corner < corners; ++corner)
    {
        const auto& sides = adjacent[static_cast<std::size_t>(corner)];
        const auto first = static_cast<std::size_t>(sides[0]);
        const auto second = static_cast<std::size_t>(sides[1]);
        const double sideValues = e.values[first] + e.values[second];
        e.values[static_cast<std::size_t>(corner)] -= 0.5 * sideValues;
        e.derivatives.col(corner) -= 0.5 * (e.derivatives.col(sides[0]) + e.derivatives.col(sides[1]));
    }
}

Evaluated<2> Triangle6(double r, double s)
{
    const double l = 1.0 - r - s;
    Evaluated<2> e(6);
    e.values = {l, r, s, 4.0 * r * l, 4.0 * r * s, 4.0 * s * l};
    e.derivatives << -1.0, 1.0, 0.0, 4.0 - 8.0 * r - 4.0 * s, 4.0 * s, -4.0 * s,
                     -1.0, 0.0, 1.0, -4.0 * r, 4.0 * r, 4.0 - 8.0 * s - 4.0 * r;
    SubtractHalfMidSides(e, {{{3, 5}, {3, 4}, {4, 5}, {0, 0}}}, 3);
    return e;
}

Evaluated<2> Quad8(double r, double s)
{
    const Evaluated<2> bilinear = Quad4(r, s);
    Evaluated<2> e(8);
    e.values = {bilinear.values[0], bilinear.values[1], bilinear.values[2], bilinear.values[3],
                0.5 * (1.0 - r * r) * (1.0 - s), 0.5 * (1.0 + r) * (1.0 - s * s),
                0.5 * (1.0 - r * r) * (1.0 + s), 0.5 * (1.0 - r) * (1.0 - s * s)};
    e.derivatives.leftCols<4>() = bilinear.derivatives;
    e.derivatives.rightCols<4>() << -r * (1.0 - s), 0.5 * (1.0 - s * s), -r * (1.0 + s), -0.5 * (1.0 - s * s),
                                    -0.5 * (1.0 - r * r), -(1.0 + r) * s, 0.5 * (1.0 - r * r), -(1.0 - r) * s;
    SubtractHalfMidSides(e, {{{4, 7}, {4, 5}, {5, 6}, {6, 7}}}, 4);
    return e;
}

Evaluated<2> Area(int nodes, const Vec2<double>& rs, OrderType order)
{
    switch (nodes)
    {
    case 3: return Triangle3(rs.x, rs.y);
    case 4: return order == OrderType::Reduced ? Quad4(0.0, 0.0) : Quad4(rs.x, rs.y);
    case 6: return Triangle6(rs.x, rs.y);
    case 8: return Quad8(rs.x, rs.y);
    default: ThrowInvalidNodes();
    }
}

// ---- volumes ----

// Corner signs of the brick: the quadrilateral at t = -1, then at t = 1.
constexpr std::array<double, 8> BrickR = {-1.0, 1.0, 1.0, -1.0, -1.0, 1.0, 1.0, -1.0};
constexpr std::array<double, 8> BrickS = {-1.0, -1.0, 1.0, 1.0, -1.0, -1.0, 1.0, 1.0};
constexpr std::array<double, 8> BrickT = {-1.0, -1.0, -1.0, -1.0, 1.0, 1.0, 1.0, 1.0};

Evaluated<3> Brick8(double r, double s, double t)
{
    Evaluated<3> e(8);
    for (std::size_t i = 0; i < 8; ++i)
    {
        const double fr = 1.0 + BrickR[i] * r;
        const double fs = 1.0 + BrickS[i] * s;
        const double ft = 1.0 + BrickT[i] * t;
        const auto column = static_cast<Eigen::Index>(i);
        e.values[i] = 0.125 * fr * fs * ft;
        e.derivatives(0, column) = 0.125 * BrickR[i] * fs * ft;
        e.derivatives(1, column) = 0.125 * fr * BrickS[i] * ft;
        e.derivatives(2, column) = 0.125 * fr * fs * BrickT[i];
    }
    return e;
}

Evaluated<3> Volume(int nodes, const Vec3<double>& rst, OrderType order)
{
    if (nodes != 4 && nodes != 5 && nodes != 6 && nodes != 8)
        ThrowInvalidNodes();
    const Evaluated<3> brick = order == OrderType::Reduced ? Brick8(0.0, 0.0, 0.0) : Brick8(rst.x, rst.y, rst.z);
    switch (nodes)
    {
    case 4: return Merge(brick, TetrahedronFromBrick);
    case 5: return Merge(brick, PyramidFromBrick);
    case 6: return Merge(brick, WedgeFromBrick);
    default: return brick;
    }
}

// ---- infinite volumes ----

// Nodes 1 to 4 on t = -1 and 5 to 8 on t = 0, with the bilinear corner factor B of the quadrilateral; the functions
// along t are (t^2 - t) and 2 (1 - t^2) for H, and -t / (2 (1 - t)) and (1 + t) / (4 (1 - t)) times 4B for M.
struct AlongT
{
    double near;
    double nearDt;
    double far;
    double farDt;
};

template <class AlongTFunction>
Evaluated<3> Infinite8(double r, double s, double t, AlongTFunction alongT)
{
    const auto [near, nearDt, far, farDt] = alongT(t);
    Evaluated<3> e(8);
    for (std::size_t i = 0; i < 4; ++i)
    {
        const double fr = 1.0 + QuadR[i] * r;
        const double fs = 1.0 + QuadS[i] * s;
        const double b = 0.125 * fr * fs;
        const double bDr = 0.125 * QuadR[i] * fs;
        const double bDs = 0.125 * fr * QuadS[i];
        const auto nearColumn = static_cast<Eigen::Index>(i);
        const auto farColumn = static_cast<Eigen::Index>(i + 4);
        e.values[i] = b * near;
        e.values[i + 4] = b * far;
        e.derivatives.col(nearColumn) << bDr * near, bDs * near, b * nearDt;
        e.derivatives.col(farColumn) << bDr * far, bDs * far, b * farDt;
    }
    return e;
}

AlongT InterpolationAlongT(double t)
{
    const double tSquared = std::pow(t, 2);
    return {tSquared - t, 2.0 * t - 1.0, 2.0 * (1.0 - tSquared), -4.0 * t};
}

// Sends t -> 1 to infinity.
AlongT MappingAlongT(double t)
{
    const double oneMinusT = 1.0 - t;
    const double squared = oneMinusT * oneMinusT;
    return {-8.0 * t / (2.0 * oneMinusT), -8.0 / (2.0 * squared), 8.0 * (1.0 + t) / (4.0 * oneMinusT),
            8.0 / (2.0 * squared)};
}

template <class AlongTFunction>
Evaluated<3> Infinite(int nodes, const Vec3<double>& rst, AlongTFunction alongT)
{
    if (nodes != 6 && nodes != 8)
        ThrowInvalidNodes();
    const Evaluated<3> full = Infinite8(rst.x, rst.y, rst.z, alongT);
    return nodes == 8 ? full : Merge(full, WedgeFromBrick);
}
} // namespace

namespace Interpolate1d
{
std::vector<double> H(int nodes, double r, OrderType order)
{
    return Line(nodes, nodes == 2 && order == OrderType::Reduced ? 0.0 : r).values;
}

Derivatives HDerivatives(int nodes, double r, OrderType)
{
    return Line(nodes, r).derivatives;
}
} // namespace Interpolate1d

namespace Interpolate2d
{
std::vector<double> H(int nodes, const Vec2<double>& rs, OrderType order)
{
    return Area(nodes, rs, order).values;
}

Derivatives HDerivatives(int nodes, const Vec2<double>& rs, OrderType order)
{
    return Area(nodes, rs, order).derivatives;
}
} // namespace Interpolate2d

namespace Interpolate3d
{
std::vector<double> H(int nodes, const Vec3<double>& rst, OrderType order)
{
    return Volume(nodes, rst, order).values;
}

Derivatives HDerivatives(int nodes, const Vec3<double>& rst, OrderType order)
{
    return Volume(nodes, rst, order).derivatives;
}
} // namespace Interpolate3d

namespace Interpolate3dInfinite
{
std::vector<double> H(int nodes, const Vec3<double>& rst)
{
    return Infinite(nodes, rst, InterpolationAlongT).values;
}

Derivatives HDerivatives(int nodes, const Vec3<double>& rst)
{
    return Infinite(nodes, rst, InterpolationAlongT).derivatives;
}

std::vector<double> M(int nodes, const Vec3<double>& rst)
{
    return Infinite(nodes, rst, MappingAlongT).values;
}

Derivatives MDerivatives(int nodes, const Vec3<double>& rst)
{
    return Infinite(nodes, rst, MappingAlongT).derivatives;
}
} // namespace Interpolate3dInfinite
} // namespace Tarko::Util
