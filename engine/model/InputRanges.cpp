// Varnek::InputRanges: the test of a curve's points.
#include "engine/model/InputRanges.h"

#include "engine/model/GeoPileCurve.h"

#include <algorithm>
#include <cmath>

// Holds compares with both bounds, so a NaN coordinate fails without a separate test; a curve with
// no points passes.
bool Varnek::InputRanges::ArePointsInRange(const GeoPileCurve& curve)
{
    const CValueRange& displacement = CurveDisplacementRange(curve.m_bAbsolute.Get());
    return std::ranges::all_of(curve.m_Curve.GetPoints(), [&](const Tarko::Data::GeoCurve::Point& point) {
        return displacement.Holds(point.x) && kCurveRatio.Holds(point.y);
    });
}

int Varnek::InputRanges::StepOutOfOrder(const std::vector<std::pair<double, double>>& steps)
{
    // The negated comparison also catches equal depths and NaN: depths 0, 2, 2 stop at j = 2 and
    // return 3. Fewer than three steps give 0.
    for (std::size_t j = 2; j < steps.size(); ++j)
        if (!(steps[j].first > steps[j - 1].first))
            return static_cast<int>(j) + 1;
    return 0;
}
