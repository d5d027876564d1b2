// Element shape functions: interpolation functions H and their natural derivatives for line, area and volume
// elements, and the mapping functions M of infinite elements.
#pragma once

#include "numeric/VecTens.h"

#include <Eigen/Core>

#include <vector>

namespace Tarko {
// `Reduced` evaluates the linear elements (2-node line, 4-node quadrilateral, every volume element) at their centre
// instead of at the given point; any value other than 0 acts as `Full`.
enum class OrderType : int {
    Reduced = 0,
    Full = 1,
};
} // namespace Tarko

// Natural coordinates r, s, t run from -1 to 1 on lines, quadrilaterals and bricks, and from 0 to 1 on triangles
// (area coordinates, first corner at r = s = 0). Every volume element with fewer than eight nodes is a brick with
// merged nodes. Values come one per node in node order; derivative matrices have one column per node and one row
// per natural coordinate. An unsupported node count throws std::logic_error "invalid number of nodes".

namespace Tarko::Util::Interpolate1d {
using Derivatives = Eigen::Matrix<double, 1, Eigen::Dynamic, Eigen::RowMajor>;

// 2 nodes (r = -1, 1) or 3 nodes (r = -1, 1, then the middle node at 0).
std::vector<double> H(int nodes, double r, OrderType order);
// The order is ignored.
Derivatives HDerivatives(int nodes, double r, OrderType order);
} // namespace Tarko::Util::Interpolate1d

namespace Tarko::Util::Interpolate2d {
using Derivatives = Eigen::Matrix<double, 2, Eigen::Dynamic>;

// 3 or 6 nodes (triangle: corners (0,0), (1,0), (0,1), then the mid-sides of sides 1-2, 2-3, 3-1) and 4 or 8 nodes
// (quadrilateral anticlockwise from (-1,-1), then the mid-sides at s = -1, r = 1, s = 1, r = -1).
std::vector<double> H(int nodes, const Vec2<double>& rs, OrderType order);
Derivatives HDerivatives(int nodes, const Vec2<double>& rs, OrderType order);
} // namespace Tarko::Util::Interpolate2d

namespace Tarko::Util::Interpolate3d {
using Derivatives = Eigen::Matrix<double, 3, Eigen::Dynamic>;

// 8 nodes (brick: the four corners at t = -1 anticlockwise from (-1,-1), then the same at t = 1), 6 (wedge), 5
// (pyramid, apex (0,0,1)) or 4 (tetrahedron, apex (0,0,1)).
std::vector<double> H(int nodes, const Vec3<double>& rst, OrderType order);
Derivatives HDerivatives(int nodes, const Vec3<double>& rst, OrderType order);
} // namespace Tarko::Util::Interpolate3d

namespace Tarko::Util::Interpolate3dInfinite {
using Derivatives = Eigen::Matrix<double, 3, Eigen::Dynamic>;

// Elements reaching to infinity in +t: nodes on the layers t = -1 (1 to 4, or 1 to 3) and t = 0 (5 to 8, or 4 to
// 6), 8 or 6 nodes; t = 1 is the point at infinity, where M is not finite.
std::vector<double> H(int nodes, const Vec3<double>& rst);
Derivatives HDerivatives(int nodes, const Vec3<double>& rst);
std::vector<double> M(int nodes, const Vec3<double>& rst);
Derivatives MDerivatives(int nodes, const Vec3<double>& rst);
} // namespace Tarko::Util::Interpolate3dInfinite
