// Element geometry: mapping between natural and global coordinates.
#include "numeric/Shape.h"

#include <Eigen/Dense>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Tarko::Util {
namespace {
// Newton steps allowed before the inverse mapping gives up.
constexpr int MaxNewtonIterations = 100;
// Convergence and admission tolerance of FindRST, in global length units.
constexpr double VolumeTolerance = 1e-6;

// Both r and s of the triangle's centroid, since its corners in TriangleNodes are (0, 0), (1, 0)
// and (0, 1).
constexpr double OneThird = 1.0 / 3.0;

// [[noreturn]] lets the lookup functions end in this call without a return statement after it.
[[noreturn]] void ThrowInvalidTopology() { throw std::logic_error("invalid topology specified"); }

// A view, not a copy: the vector must outlive the map. The CoorAt functions build and consume it
// within one full expression, so a temporary weight vector lives long enough.
Eigen::Map<const Eigen::VectorXd> AsColumn(const std::vector<double>& values)
{
    return {values.data(), static_cast<Eigen::Index>(values.size())};
}

// w is left at its default of 0.
Vec3<double> ToVec3(const Eigen::RowVector3d& v) { return {v(0), v(1), v(2)}; }

// A vector shorter than NormaliseLengthLimit comes back as zero, so a collapsed tangent causes no
// division by zero.
Vec3<double> NormaliseIf(const Vec3<double>& v, bool normalise) { return normalise ? Normalise(v) : v; }

// Face centres of the volume elements, the last face at -10.
const std::array<Vec3<double>, 6> BrickFaces = {{{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
// The order fixes the topology index: the last entry is -10 and the first is -14 here. No face is
// listed at s = 1, where the third and sixth nodes lie.
const std::array<Vec3<double>, 5> WedgeFaces = {{{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
const std::array<Vec3<double>, 5> PyramidFaces = {{{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
const std::array<Vec3<double>, 4> TetrahedronFaces = {{{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};

// Position in a node table is the node's topology index, so the entries must keep the node order
// of the shape functions.
const std::array<Vec3<double>, 8> BrickNodes = {
    {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}};
const std::array<Vec3<double>, 6> WedgeNodes = {
    {{-1, -1, -1}, {1, -1, -1}, {0, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {0, 1, 1}}};
const std::array<Vec3<double>, 5> PyramidNodes = {{{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {0, 0, 1}}};
const std::array<Vec3<double>, 4> TetrahedronNodes = {{{-1, -1, -1}, {1, -1, -1}, {0, 1, -1}, {0, 0, 1}}};

// Corners first, then mid-side nodes, so the 3-node and 6-node triangles share one table; RS
// limits the index to the node count. Entry 3 lies between corners 0 and 1, entry 4 between 1 and
// 2, entry 5 between 2 and 0. QuadNodes follows the same pattern.
const std::array<Vec2<double>, 6> TriangleNodes = {{{0, 0}, {1, 0}, {0, 1}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}}};
const std::array<Vec2<double>, 8> QuadNodes = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

// Both counts are deduced from the tables, so the accepted index ranges follow the table sizes.
// The centre is the natural origin for these elements.
template <std::size_t Nodes, std::size_t Faces>
Vec3<double> VolumeTopology(int topology, const std::array<Vec3<double>, Nodes>& nodes,
                            const std::array<Vec3<double>, Faces>& faces)
{
    if (topology == static_cast<int>(Nodes) || topology == -1)
        return {};
    if (topology >= 0 && topology < static_cast<int>(Nodes))
        return nodes[static_cast<std::size_t>(topology)];
    // With the brick's 6 faces this is -15: index -15 reads faces[0] and -10 reads faces[5].
    // Indices from -9 to -2 match nothing and throw.
    const int lowestFace = -10 - static_cast<int>(Faces) + 1;
    if (topology >= lowestFace && topology <= -10)
        return faces[static_cast<std::size_t>(topology - lowestFace)];
    ThrowInvalidTopology();
}
} // namespace

// The coordinates are copied and nothing is checked here; a wrong space type shows up in the
// methods that require one.
CShape::CShape(SpaceType space, const std::vector<Vec3<double>>& coordinates)
    : m_SpaceType(static_cast<int>(space)), m_Coordinates(coordinates)
{
}

// A different number of nodes also changes the element kind, while the space type stays.
// References obtained earlier from Coor(i) may dangle afterwards.
void CShape::SetCoor(const std::vector<Vec3<double>>& coordinates) { m_Coordinates = coordinates; }

const Vec3<double>& CShape::Coor(int i) const
{
    if (i < 0 || i >= NumTopo())
        throw std::out_of_range("invalid vector subscript");
    return m_Coordinates[static_cast<std::size_t>(i)];
}

// Row i is node i and w is dropped. The matrix is rebuilt on each call, so it reflects the latest
// SetCoor.
Eigen::Matrix<double, Eigen::Dynamic, 3> CShape::NodeMatrix() const
{
    Eigen::Matrix<double, Eigen::Dynamic, 3> nodes(NumTopo(), 3);
    for (int i = 0; i < NumTopo(); ++i) {
        const Vec3<double>& p = m_Coordinates[static_cast<std::size_t>(i)];
        nodes.row(i) << p.x, p.y, p.z;
    }
    return nodes;
}

// Serves for points as well as derivatives: shape function values as weights give a global point,
// one row of derivatives gives a tangent. The weights must be a row with one entry per node.
template <class Weights>
Vec3<double> CShape::AccumulateDerivatives(const Weights& weights) const
{
    if (m_Coordinates.empty())
        return {};
    return ToVec3(weights * NodeMatrix());
}

Vec3<double> CShape::CoorAtR(double r) const
{
    return AccumulateDerivatives(AsColumn(Interpolate1d::H(NumTopo(), r, OrderType::Full)).transpose());
}

Vec3<double> CShape::CoorAtRS(double r, double s) const
{
    return AccumulateDerivatives(AsColumn(Interpolate2d::H(NumTopo(), {r, s}, OrderType::Full)).transpose());
}

Vec3<double> CShape::CoorAtRST(double r, double s, double t) const
{
    return AccumulateDerivatives(AsColumn(Interpolate3d::H(NumTopo(), {r, s, t}, OrderType::Full)).transpose());
}

Eigen::Matrix<double, 1, 1> CShape::Jacobian(double r) const
{
    if (m_SpaceType != static_cast<int>(SpaceType::Line))
        throw std::logic_error("SpaceType error");
    return Interpolate1d::HDerivatives(NumTopo(), r, OrderType::Full) * NodeMatrix().col(0);
}

// Dropping the z column makes this the Jacobian of the element's projection onto the x-y plane. An
// element standing upright on that plane has a singular matrix, although its tangents from VectorR
// and VectorS are still usable.
Eigen::Matrix2d CShape::Jacobian(const Vec2<double>& rs, OrderType order) const
{
    if (m_SpaceType != static_cast<int>(SpaceType::Area))
        throw std::logic_error("SpaceType error");
    return Interpolate2d::HDerivatives(NumTopo(), rs, order) * NodeMatrix().leftCols<2>();
}

Eigen::Matrix3d CShape::Jacobian(const Vec3<double>& rst, OrderType order) const
{
    if (m_SpaceType != static_cast<int>(SpaceType::Volume))
        throw std::logic_error("SpaceType error");
    return Interpolate3d::HDerivatives(NumTopo(), rst, order) * NodeMatrix();
}

Eigen::Matrix3d CShape::JacobianInfinity(const Vec3<double>& rst) const
{
    if (m_SpaceType != static_cast<int>(SpaceType::Volume))
        throw std::logic_error("invalid SpaceType specified");
    return Interpolate3dInfinite::MDerivatives(NumTopo(), rst) * NodeMatrix();
}

// Row 0 of the derivatives belongs to r; VectorS and VectorT take rows 1 and 2 in the same way.
Vec3<double> CShape::VectorR(const Vec3<double>& rst, bool normalise) const
{
    if (m_SpaceType != static_cast<int>(SpaceType::Volume))
        throw std::runtime_error("Not volume");
    return NormaliseIf(AccumulateDerivatives(Interpolate3d::HDerivatives(NumTopo(), rst, OrderType::Full).row(0)),
                       normalise);
}

Vec3<double> CShape::VectorS(const Vec3<double>& rst, bool normalise) const
{
    if (m_SpaceType != static_cast<int>(SpaceType::Volume))
        throw std::runtime_error("Not volume");
    return NormaliseIf(AccumulateDerivatives(Interpolate3d::HDerivatives(NumTopo(), rst, OrderType::Full).row(1)),
                       normalise);
}

Vec3<double> CShape::VectorT(const Vec3<double>& rst, bool normalise) const
{
    if (m_SpaceType != static_cast<int>(SpaceType::Volume))
        throw std::runtime_error("Not volume");
    return NormaliseIf(AccumulateDerivatives(Interpolate3d::HDerivatives(NumTopo(), rst, OrderType::Full).row(2)),
                       normalise);
}

Vec3<double> CShape::VectorR(const Vec2<double>& rs, bool normalise) const
{
    if (m_SpaceType != static_cast<int>(SpaceType::Area))
        throw std::runtime_error("Not area");
    return NormaliseIf(AccumulateDerivatives(Interpolate2d::HDerivatives(NumTopo(), rs, OrderType::Full).row(0)),
                       normalise);
}

Vec3<double> CShape::VectorS(const Vec2<double>& rs, bool normalise) const
{
    if (m_SpaceType != static_cast<int>(SpaceType::Area))
        throw std::runtime_error("Not area");
    return NormaliseIf(AccumulateDerivatives(Interpolate2d::HDerivatives(NumTopo(), rs, OrderType::Full).row(1)),
                       normalise);
}

// Without `normalise` the length is the sine of the angle between the tangents, not an area
// factor: 1 at a right angle, 0.5 at 30 degrees. Parallel or collapsed tangents give about zero.
Vec3<double> CShape::VectorT(const Vec2<double>& rs, bool normalise) const
{
    if (m_SpaceType != static_cast<int>(SpaceType::Area))
        throw std::runtime_error("Not area");
    return NormaliseIf(Cross(VectorR(rs, true), VectorS(rs, true)), normalise);
}

bool CShape::FindRS(const Vec3<double>& point, Vec2<double>& rs, double tolerance) const
{
    if (m_SpaceType != static_cast<int>(SpaceType::Area))
        throw std::logic_error("invalid SpaceType specified");

    // Set before the search so that the failing returns below leave (0, 0); the iterate stays in r
    // and s until it is accepted.
    rs = {0.0, 0.0};
    double r = 0.0;
    double s = 0.0;
    Vec3<double> d = CoorAtRS(r, s) - point;
    // Written so that a NaN offset counts as not converged.
    const auto outside = [&] { return !(std::abs(d.x) <= tolerance && std::abs(d.y) <= tolerance); };
    // At most 100 steps are taken, and none if the natural origin already maps to the point.
    for (int iteration = 1; outside(); ++iteration) {
        // Evaluated anew at the current r, s because the mapping need not be linear. Order Full
        // matches CoorAtRS, so the matrix is the derivative of the offset being reduced.
        const Eigen::Matrix2d j = Jacobian(Vec2<double>(r, s), OrderType::Full);
        const double determinant = j(0, 0) * j(1, 1) - j(1, 0) * j(0, 1);
        if (determinant == 0.0)
            return false;
        // The global step is J^T times the natural step.
        const double dr = (j(1, 1) * d.x - j(1, 0) * d.y) / determinant;
        const double ds = (-j(0, 1) * d.x + j(0, 0) * d.y) / determinant;
        // For a 4 by 2 rectangle centred on the global origin, j is diag(2, 1). The point (1, 0.5)
        // starts with d = (-1, -0.5), so dr = ds = -0.5 and one step reaches r = s = 0.5.
        r -= dr;
        s -= ds;
        d = CoorAtRS(r, s) - point;
        if (iteration == MaxNewtonIterations)
            break;
    }
    // The loop may also end at the iteration limit, so the last step is judged here.
    if (outside())
        return false;

    if (NumTopo() == 4 || NumTopo() == 8) {
        // The tolerance is a global length; over the element's width of 2 natural units it becomes this much of r, s.
        const double toleranceR = 2.0 * tolerance / Length(CoorAtRS(1, 0) - CoorAtRS(-1, 0));
        const double toleranceS = 2.0 * tolerance / Length(CoorAtRS(0, 1) - CoorAtRS(0, -1));
        // With a tolerance of 0.01 and an element 4 long in r, toleranceR is 0.005: r = 1.004 is
        // accepted and then clamped to 1, while r = 1.006 is refused.
        if (r < -(1.0 + toleranceR) || r > 1.0 + toleranceR || s < -(1.0 + toleranceS) || s > 1.0 + toleranceS)
            return false;
        rs = {std::clamp(r, -1.0, 1.0), std::clamp(s, -1.0, 1.0)};
        return true;
    }

    // Triangle: r runs along the side P0-P1, s up to P2 over the triangle's height above that side.
    const Vec3<double>& p0 = m_Coordinates[0];
    const Vec3<double> side = m_Coordinates[1] - p0;
    const Vec3<double> toApex = m_Coordinates[2] - p0;
    const Vec3<double> along = Normalise(side);
    // What remains of P0-P2 without its part along the side. For P0 (0, 0), P1 (4, 0), P2 (1, 2)
    // it is (0, 2), so the height is 2; a tolerance of 0.01 then gives toleranceR 0.0025 and
    // toleranceS 0.005.
    const double height = Length(toApex - Dot(toApex, along) * along);
    const double toleranceR = tolerance / Length(side);
    const double toleranceS = tolerance / height;
    if (r < -toleranceR || s < -toleranceS || r + s > 1.0 + toleranceR + toleranceS)
        return false;
    const double rClamped = std::clamp(r, 0.0, 1.0);
    // r is clamped first so that the upper bound for s cannot be negative, as std::clamp needs,
    // and r + s ends at 1 or less. For example (0.6, 0.404) becomes (0.6, 0.4).
    rs = {rClamped, std::clamp(s, 0.0, 1.0 - rClamped)};
    return true;
}

bool CShape::FindRST(const Vec3<double>& point, Vec3<double>& rst, double /*tolerance*/) const
{
    if (m_SpaceType != static_cast<int>(SpaceType::Volume))
        throw std::logic_error("invalid SpaceType specified");

    rst = {0.0, 0.0, 0.0};
    Eigen::Vector3d natural = Eigen::Vector3d::Zero();
    // Captures `natural` by reference, so it must be called again after each step to bring d up to
    // date.
    const auto offset = [&] {
        const Vec3<double> d = CoorAtRST(natural(0), natural(1), natural(2)) - point;
        return Eigen::Vector3d(d.x, d.y, d.z);
    };
    Eigen::Vector3d d = offset();
    // Written so that a NaN offset counts as not converged.
    const auto outside = [&] { return !(d.array().abs() <= VolumeTolerance).all(); };
    for (int iteration = 1; outside(); ++iteration) {
        const Eigen::Matrix3d j = Jacobian(Vec3<double>(natural(0), natural(1), natural(2)), OrderType::Full);
        if (j.determinant() == 0.0)
            return false;
        // The step that FindRS writes out by hand. The transpose is needed because the rows of j
        // belong to the natural coordinates and d is global.
        natural -= j.inverse().transpose() * d;
        d = offset();
        if (iteration == MaxNewtonIterations)
            break;
    }
    if (outside())
        return false;

    // Tested after convergence, so another element whose search fails returns false instead of
    // throwing. The limits below assume the brick's range of -1 to 1 in all three directions.
    if (NumTopo() != 8)
        throw std::logic_error("invalid number of topology items");

    // Largest accepted magnitude of one natural coordinate, from the distance between opposite
    // face centres: 4 global units apart gives 2e-6 / 4 + 1 = 1.0000005.
    const auto limit = [&](const Vec3<double>& plus, const Vec3<double>& minus) {
        return 2.0 * VolumeTolerance /
                   Length(CoorAtRST(plus.x, plus.y, plus.z) - CoorAtRST(minus.x, minus.y, minus.z)) +
               1.0;
    };
    const Eigen::Vector3d limits(limit({1, 0, 0}, {-1, 0, 0}), limit({0, 1, 0}, {0, -1, 0}),
                                 limit({0, 0, 1}, {0, 0, -1}));
    if ((natural.array() < -limits.array()).any() || (natural.array() > limits.array()).any())
        return false;
    const Eigen::Vector3d clamped = natural.cwiseMax(-1.0).cwiseMin(1.0);
    rst = {clamped(0), clamped(1), clamped(2)};
    return true;
}

// Takes no node count, so index 2 means the centre here, and a third node of a line cannot be
// addressed separately.
double CShape::R(int topology)
{
    switch (topology) {
    case 0: return -1.0;
    case 1: return 1.0;
    case 2:
    case -1: return 0.0;
    default: ThrowInvalidTopology();
    }
}

Vec2<double> CShape::RS(int nodes, int topology)
{
    // Must come before the table lookup: index 3 is the centre of a 3-node triangle but the
    // mid-side node (0.5, 0) of a 6-node one.
    if (topology == nodes)
        topology = -1;
    switch (nodes) {
    case 3:
    case 6:
        if (topology == -1)
            return {OneThird, OneThird};
        if (topology >= 0 && topology < nodes)
            return TriangleNodes[static_cast<std::size_t>(topology)];
        break;
    case 4:
    case 8:
        if (topology == -1)
            return {0.0, 0.0};
        if (topology >= 0 && topology < nodes)
            return QuadNodes[static_cast<std::size_t>(topology)];
        break;
    default: break;
    }
    ThrowInvalidTopology();
}

Vec3<double> CShape::RST(int nodes, int topology)
{
    switch (nodes) {
    case 8: return VolumeTopology(topology, BrickNodes, BrickFaces);
    case 6: return VolumeTopology(topology, WedgeNodes, WedgeFaces);
    case 5: return VolumeTopology(topology, PyramidNodes, PyramidFaces);
    case 4: return VolumeTopology(topology, TetrahedronNodes, TetrahedronFaces);
    default: ThrowInvalidTopology();
    }
}

// The pointers refer to `result` itself, so a division made for x is already seen when y is
// tested: (2, 4) becomes (1, 2), then (0.5, 1). Scaling all components together keeps the
// direction from the origin, unlike the clamping per component in FindRS.
Vec2<double> CShape::ClampRange(const Vec2<double>& rs)
{
    Vec2<double> result = rs;
    for (const double* component : {&result.x, &result.y}) {
        const double magnitude = std::abs(*component);
        if (magnitude > 1.0)
            result = {result.x / magnitude, result.y / magnitude};
    }
    return result;
}

// The same scheme over three components: (2, 4, -8) becomes (1, 2, -4), then (0.5, 1, -2), then
// (0.25, 0.5, -1).
Vec3<double> CShape::ClampRange(const Vec3<double>& rst)
{
    Vec3<double> result = rst;
    for (const double* component : {&result.x, &result.y, &result.z}) {
        const double magnitude = std::abs(*component);
        if (magnitude > 1.0)
            result = {result.x / magnitude, result.y / magnitude, result.z / magnitude, result.w};
    }
    return result;
}
} // namespace Tarko::Util
