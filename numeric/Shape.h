// One element of a line, area or volume mesh: its kind of space and node coordinates, the mapping from natural
// coordinates to global points and back, Jacobians, tangents and normals, and the natural coordinates of nodes,
// faces and centres.
#pragma once

#include "numeric/Interpolate.h"
#include "numeric/VecTens.h"

#include <Eigen/Core>

#include <vector>

namespace Tarko {
enum class SpaceType : int {
    Line = 1,   // natural coordinate r
    Area = 2,   // natural coordinates r, s
    Volume = 3, // natural coordinates r, s, t
};
} // namespace Tarko

namespace Tarko::Util {
// The node count selects the element kind and its shape functions (see Interpolate.h); an unsupported count raises
// std::logic_error "invalid number of nodes" from the first evaluation.
//
// Topology index for R, RS and RST: from 0 up a node; -1, or a value equal to the node count, the centre; for
// volume elements from -10 down the face centres, the last face being -10.
class CShape
{
public:
    CShape(SpaceType space, const std::vector<Vec3<double>>& coordinates);
    CShape(const CShape&) = default;
    CShape& operator=(const CShape&) = default;
    virtual ~CShape() = default;

    void SetCoor(const std::vector<Vec3<double>>& coordinates);
    const std::vector<Vec3<double>>& Coor() const { return m_Coordinates; }
    // Throws std::out_of_range "invalid vector subscript" outside 0 to NumTopo() - 1.
    const Vec3<double>& Coor(int i) const;
    int NumTopo() const { return static_cast<int>(m_Coordinates.size()); }

    // Global point at natural coordinates (order Full); w is 0. The space type is not checked.
    Vec3<double> CoorAtR(double r) const;
    Vec3<double> CoorAtRS(double r, double s) const;
    Vec3<double> CoorAtRST(double r, double s, double t) const;

    // J(k, j) = d(global j) / d(natural k). Each requires its space type, else std::logic_error "SpaceType error".
    // The line form uses the x coordinate only.
    Eigen::Matrix<double, 1, 1> Jacobian(double r) const;
    Eigen::Matrix2d Jacobian(const Vec2<double>& rs, OrderType order) const;
    Eigen::Matrix3d Jacobian(const Vec3<double>& rst, OrderType order) const;
    // From the mapping functions of the infinite elements; requires Volume, else std::logic_error
    // "invalid SpaceType specified".
    Eigen::Matrix3d JacobianInfinity(const Vec3<double>& rst) const;

    // Tangents dX/dr, dX/ds, dX/dt (w 0), normalised on request. Require Volume, else std::runtime_error
    // "Not volume".
    Vec3<double> VectorR(const Vec3<double>& rst, bool normalise) const;
    Vec3<double> VectorS(const Vec3<double>& rst, bool normalise) const;
    Vec3<double> VectorT(const Vec3<double>& rst, bool normalise) const;
    // Tangents of an area element, and its normal (unit tangent r x unit tangent s). Require Area, else
    // std::runtime_error "Not area".
    Vec3<double> VectorR(const Vec2<double>& rs, bool normalise) const;
    Vec3<double> VectorS(const Vec2<double>& rs, bool normalise) const;
    Vec3<double> VectorT(const Vec2<double>& rs, bool normalise) const;

    // Natural coordinates of a global point by Newton iteration in the x-y plane (z takes no part); true when it
    // converges to `tolerance` and lies in the element, allowing `tolerance` (a global length) beyond its edges,
    // the result then pulled onto the element. On false `rs` is (0, 0). Requires Area, else std::logic_error
    // "invalid SpaceType specified".
    bool FindRS(const Vec3<double>& point, Vec2<double>& rs, double tolerance) const;
    // The same in three dimensions with fixed tolerances (1e-6 in global coordinates; `tolerance` is not used).
    // Requires Volume, else std::logic_error "invalid SpaceType specified"; once converged, an element other than
    // the 8-node brick throws std::logic_error "invalid number of topology items".
    bool FindRST(const Vec3<double>& point, Vec3<double>& rst, double tolerance) const;

    // Natural coordinates of node, centre or face; an index not listed throws std::logic_error
    // "invalid topology specified".
    static double R(int topology);
    static Vec2<double> RS(int nodes, int topology);
    static Vec3<double> RST(int nodes, int topology);
    // The point pulled back into the square or cube [-1, 1]: divided by |r| when that exceeds 1, then by the new
    // |s|, then by the new |t|. w is carried along.
    static Vec2<double> ClampRange(const Vec2<double>& rs);
    static Vec3<double> ClampRange(const Vec3<double>& rst);

private:
    // Sum of weight_i x P_i over the nodes (x, y, z); zero for a shape without nodes.
    template <class Weights>
    Vec3<double> AccumulateDerivatives(const Weights& weights) const;
    Eigen::Matrix<double, Eigen::Dynamic, 3> NodeMatrix() const;

    int m_SpaceType;
    std::vector<Vec3<double>> m_Coordinates;
};
} // namespace Tarko::Util
