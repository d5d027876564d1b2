// The capacity solver's look-ups of its current stage, soil profile, layer and results, bounds checked (private to the capacity sources).
#pragma once

#include "engine/capacity/Solver.h"
#include "engine/model/ModelLookups.h"
#include "engine/model/PileData.h"

namespace Varnek::Capacity {

// The model's checked look-ups, under the toolkit's name.
using Varnek::CheckedAt;
using Varnek::DrainedMaterialOf;
using Varnek::LayerOf;
using Varnek::ProfileOf;
using Varnek::ProfileResultOf;
using Varnek::StageOf;
using Varnek::UndrainedMaterialOf;

// The solver's current stage (m_iStage), soil profile (m_iSoilProfile) of it, a layer of that
// profile and that profile's results; an index outside its list throws std::runtime_error naming it.
inline const CStageData& CurrentStage(const CSolver& solver)
{
    return StageOf(*solver.m_pPileData, solver.m_iStage);
}

inline const CSoilProfile& CurrentProfile(const CSolver& solver)
{
    return ProfileOf(*solver.m_pPileData, solver.m_iStage, solver.m_iSoilProfile);
}

inline const PileGeoLayer& CurrentLayer(const CSolver& solver, int layer)
{
    return LayerOf(CurrentProfile(solver), layer);
}

inline CSoilProfileResult& CurrentProfileResult(CSolver& solver)
{
    return ProfileResultOf(*solver.m_pPileData, solver.m_iStage, solver.m_iSoilProfile);
}

} // namespace Varnek::Capacity
