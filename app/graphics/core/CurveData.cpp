// A graph curve's points.
#include "app/graphics/core/CurveData.h"

#include <algorithm>

namespace Tarko::Data {

// Resizes and fills a curve's list of points; a negative count empties it, and points below the
// new count keep their values.
void CCurveData::SetNumPoint(int count) { m_Points.resize(static_cast<std::size_t>(std::max(0, count))); }

void CCurveData::SetPoint(int index, CCurvePoint point)
{
    if (index >= 0 && index < GetNumPoint())
        m_Points[static_cast<std::size_t>(index)] = point;
}

} // namespace Tarko::Data
