// Varnek::CPileEnds and the loads that act on a pile.
#include "engine/model/LoadsOnThePile.h"

#include "engine/model/PileData.h"

#include <cassert>
#include <cmath>

namespace Varnek {

double CPileEnds::OnThePile(double signedLevel) const
{
    const double tolerance = Tolerance();
    if (std::fabs(signedLevel - m_dHead) <= tolerance)
        return m_dHead;
    if (std::fabs(signedLevel - m_dToe) <= tolerance)
        return m_dToe;
    return signedLevel;
}

CPileEnds PileEndsOf(const CPileData& model, const CSoilProfile& profile, int sign, double length)
{
    assert(profile.GetNumLayers() > 0 && "a profile without layers has no ground");
    const float top = profile[0].GetTopLevel();
    CPileEnds ends;
    ends.m_dGround = sign * static_cast<double>(top);
    // Single precision, as the capacity analysis places the head.
    ends.m_dHead = static_cast<float>(sign * top) - model.m_PileGeometry.GetPileTopPosition();
    ends.m_dToe = ends.m_dHead - length;
    return ends;
}

bool CarriesLoad(const CPileSoilInterfaceData& row) { return std::fabs(row.GetAppliedLoad()) >= kLeastLoad; }

bool AppliesCyclicLoad(const CStageData& stage)
{
    return stage.IsCyclic() != 0 && !stage.IsCyclicThermal() && stage.GetNumCycles() >= 1 &&
           std::fabs(static_cast<float>(stage.GetCyclicMechLoad())) >= kLeastLoad;
}

} // namespace Varnek
