// Varnek::Settlement::RunLevels: the levels of the settlement run's stage and soil profile (private to the settlement sources).
#pragma once

#include "engine/model/Levels.h"
#include "engine/model/ModelLookups.h"
#include "engine/settlement/DravikAnalysis.h"

namespace Varnek::Settlement {

// The levels of a soil profile of the run under the run's level sign: its ground, the pile head and
// toe as the run places them, and the comparison of two levels there. `stage` is the run's stage
// unless a previous stage's profile is asked about.
inline Varnek::CLevels RunLevels(const CDravikAnalysis& analysis, int stage)
{
    return Varnek::CLevels(*analysis.m_pPileData,
                           Varnek::ProfileOf(*analysis.m_pPileData, stage, analysis.m_iSoilProfile),
                           analysis.m_iLevelSign);
}

inline Varnek::CLevels RunLevels(const CDravikAnalysis& analysis) { return RunLevels(analysis, analysis.m_iStage); }

} // namespace Varnek::Settlement
