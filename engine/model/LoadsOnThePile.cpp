// The loads that act on a pile.
#include "engine/model/LoadsOnThePile.h"

#include "engine/model/PileData.h"

#include <cmath>

namespace Varnek {

bool CarriesLoad(const CPileSoilInterfaceData& row) { return std::fabs(row.GetAppliedLoad()) >= kLeastLoad; }

bool AppliesCyclicLoad(const CStageData& stage)
{
    return stage.IsCyclic() != 0 && !stage.IsCyclicThermal() && stage.GetNumCycles() >= 1 &&
           std::fabs(static_cast<float>(stage.GetCyclicMechLoad())) >= kLeastLoad;
}

} // namespace Varnek
