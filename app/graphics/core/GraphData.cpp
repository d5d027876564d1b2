// A graph's curves, deleted by range and set by index.
#include "app/graphics/core/GraphData.h"

#include <algorithm>

namespace Tarko::Data {

void CGraphData::DeleteCurve(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, NumCurve() - 1);
    if (first > last)
        return;
    m_Curves.erase(m_Curves.begin() + first, m_Curves.begin() + last + 1);
}

void CGraphData::SetCurve(int index, const CCurveData& curve)
{
    if (index < 0)
        return;
    if (index >= NumCurve())
        m_Curves.resize(static_cast<std::size_t>(index) + 1);
    m_Curves[static_cast<std::size_t>(index)] = curve;
}

} // namespace Tarko::Data
