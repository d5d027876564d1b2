// CSortingPrescDisp: sorting, clipping and closing prescribed soil displacements.
#include "engine/settlement/SortingPrescDisp.h"

#include "engine/model/Levels.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <iterator>

void CSortingPrescDisp::AddItem(const CPileSoilInterfaceData& item)
{
    const auto lower = std::find_if(m_Points.begin(), m_Points.end(), [&](const CPileSoilInterfaceData& point) {
        return point.GetLevel() < item.GetLevel();
    });
    m_Points.insert(lower, item);
}

void CSortingPrescDisp::InsertAt(int iPosition, const CPileSoilInterfaceData& item)
{
    assert(iPosition >= 0 && static_cast<std::size_t>(iPosition) <= m_Points.size() && "position within the points");
    m_Points.insert(m_Points.begin() + iPosition, item);
}

CPileSoilInterfaceData CSortingPrescDisp::EndPoint(double dLevel, double dDisplacement)
{
    CPileSoilInterfaceData point(CPileSoilInterfaceData::kDefaultName);
    point.SetLevel(dLevel);
    point.SetAppliedLoad(0.0);
    point.SetPrescribedSoilDisplacement(dDisplacement);
    return point;
}

void CSortingPrescDisp::Finish()
{
    if (m_Points.empty())
        return;

    // Levels compare as levels do: a point above the top goes, one below the bottom is below it,
    // and one that is one with a limit lies at that limit (it is moved onto it) and gets no end point
    // besides.
    const auto compare = [](double level, double limit) { return Varnek::CompareLevels(level, limit); };

    // Above the top: every point but the last.
    m_Points.erase(
        std::remove_if(m_Points.begin(), std::prev(m_Points.end()),
                       [&](const CPileSoilInterfaceData& point) { return compare(point.GetLevel(), m_dTop) > 0; }),
        std::prev(m_Points.end()));

    // Below the bottom: a point goes when the point above it already lies at or below it, which
    // leaves at most one point there, and none beyond a point at the bottom.
    for (std::size_t k = m_Points.size() - 1; k >= 1; --k) {
        if (compare(m_Points[k - 1].GetLevel(), m_dBottom) <= 0)
            m_Points.erase(m_Points.begin() + static_cast<std::ptrdiff_t>(k));
    }

    // That point moves onto the bottom, its displacement interpolated there from the point above.
    if (m_Points.size() >= 2 && compare(m_Points.back().GetLevel(), m_dBottom) < 0) {
        const CPileSoilInterfaceData& above = m_Points[m_Points.size() - 2];
        CPileSoilInterfaceData& last = m_Points.back();
        const double fraction = (above.GetLevel() - m_dBottom) / (above.GetLevel() - last.GetLevel());
        last.SetPrescribedSoilDisplacement(
            above.GetPrescribedSoilDisplacement() +
            fraction * (last.GetPrescribedSoilDisplacement() - above.GetPrescribedSoilDisplacement()));
        last.SetLevel(m_dBottom);
    }

    if (compare(m_Points.front().GetLevel(), m_dTop) == 0)
        m_Points.front().SetLevel(m_dTop);
    else
        InsertAt(0, EndPoint(m_dTop, m_Points.front().GetPrescribedSoilDisplacement()));
    if (compare(m_Points.back().GetLevel(), m_dBottom) == 0)
        m_Points.back().SetLevel(m_dBottom);
    else
        InsertAt(static_cast<int>(m_Points.size()),
                 EndPoint(m_dBottom, m_Points.back().GetPrescribedSoilDisplacement()));
}
