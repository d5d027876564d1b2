// Tarko::Intersect: the meeting point of the lines through two segments.
#include "framework/Intersect.h"

namespace Tarko {

bool Intersect(double p1x, double p1y, double p2x, double p2y, double q1x, double q1y, double q2x, double q2y,
               double& s, double& u)
{
    const double rx = p2x - p1x;
    const double ry = p2y - p1y;
    const double dx = q2x - q1x;
    const double dy = q2y - q1y;
    const double denominator = rx * dy - ry * dx;
    // Cramer's rule on p1 + s r = q1 + u d; a zero determinant means parallel lines (or a point).
    if (denominator == 0.0)
        return false;
    const double wx = q1x - p1x;
    const double wy = q1y - p1y;
    s = (wx * dy - wy * dx) / denominator;
    u = (wx * ry - wy * rx) / denominator;
    return true;
}

} // namespace Tarko
