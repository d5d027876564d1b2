// Tarko::Intersect: where the lines through two segments meet, as parameters along each segment.
#pragma once

namespace Tarko {

// The lines through p1-p2 and q1-q2 (points as x, y) meet at p1 + s (p2 - p1) = q1 + u (q2 - q1).
// Returns false (s and u unchanged) when the lines are parallel or a segment has no length; the
// meeting point lies on both segments exactly when s and u both lie in [0, 1].
bool Intersect(double p1x, double p1y, double p2x, double p2y, double q1x, double q1y, double q2x, double q2y,
               double& s, double& u);

} // namespace Tarko
