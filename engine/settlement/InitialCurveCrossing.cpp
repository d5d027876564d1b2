// Where a rewritten load-transfer table crosses a node's initial curve.
#include "engine/settlement/InitialCurveCrossing.h"

#include "framework/Intersect.h"

namespace Varnek::Settlement {

double InitialForceAt(const Tarko::Data::CTable& initial, double x)
{
    const int count = initial.GetNumPoints();
    // Returning here also keeps the end lookups below from asking for point 0 or point -1 of an
    // empty table.
    if (count == 0)
        return 0.0;
    if (x < initial.GetPoint(0).x)
        return initial.GetPoint(0).y;
    if (x > initial.GetPoint(count - 1).x)
        return initial.GetPoint(count - 1).y;
    return initial.GetY(static_cast<float>(x));
}

std::optional<Tarko::Data::CTablePoint<double>> CrossingFromBelow(const Tarko::Data::CTablePoint<float>& p1,
                                                                  const Tarko::Data::CTablePoint<float>& p2,
                                                                  const Tarko::Data::CTable& initial)
{
    const double b1 = InitialForceAt(initial, p1.x);
    const double b2 = InitialForceAt(initial, p2.x);
    // A positive product means both ends lie strictly on the same side of the chord. An end
    // exactly on it gives 0 and passes here, but the strict comparisons below reject it.
    if ((p2.y - b2) * (p1.y - b1) > 0.0)
        return std::nullopt;
    double s = 0.0;
    double u = 0.0;
    if (!Tarko::Intersect(p1.x, p1.y, p2.x, p2.y, p1.x, b1, p2.x, b2, s, u))
        return std::nullopt;
    if (s < 0.0 || s > 1.0 || u < 0.0 || u > 1.0 || !(p1.y < b1 && b2 < p2.y))
        return std::nullopt;
    // s is the fraction along p1-p2: from (0, 0) to (2, 10) with b1 = 4 and b2 = 6, s = 0.5 gives
    // (1, 5).
    return Tarko::Data::CTablePoint<double>{p1.x + s * (p2.x - p1.x), p1.y + s * (p2.y - p1.y)};
}

} // namespace Varnek::Settlement
