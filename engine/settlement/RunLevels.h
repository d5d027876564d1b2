// Varnek::Settlement::RunLevels: the levels of the settlement run's stage and soil profile (private to the settlement sources).
#pragma once

#include "engine/model/LevelText.h"
#include "engine/model/Levels.h"
#include "engine/model/ModelLookups.h"
#include "engine/settlement/DravikAnalysis.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Varnek::Settlement {

// The levels of a soil profile of the run under the run's level sign: its ground, the pile head and
// toe as the run places them, and the comparison of two levels there. `stage` is the run's stage
// unless a previous stage's profile is asked about.
inline Varnek::CLevels RunLevels(const CDravikAnalysis& analysis, int stage) { return analysis.StageLevels(stage); }

inline Varnek::CLevels RunLevels(const CDravikAnalysis& analysis) { return RunLevels(analysis, analysis.m_iStage); }

// A level of the run's pile `depth` (m) below its head, in the datum, named in the figures of the
// values it is made from: the ground, the pile top position and the depth (0 for the head, the pile
// length for the toe).
inline std::string PileLevelText(const CDravikAnalysis& analysis, double depth)
{
    const Varnek::CLevels levels = RunLevels(analysis);
    return Varnek::LevelText(levels.LevelBelowHead(depth),
                             {levels.GroundLevel(), analysis.m_pPileData->m_PileGeometry.GetPileTopPosition(), depth});
}

// The layer of `layers` that holds a signed level: the layer from whose top down to the next
// layer's top it lies, both ends as levels compare, so a level at a boundary is in the layer above
// it; the last layer below every top.
inline int LayerHolding(const std::vector<PileGeoLayer>& layers, const Varnek::CLevels& levels, double dSignedLevel)
{
    const int count = static_cast<int>(layers.size());
    for (int i = 0; i + 1 < count; ++i) {
        const double top = levels.Signed(layers[static_cast<std::size_t>(i)].GetTopLevel());
        const double next = levels.Signed(layers[static_cast<std::size_t>(i) + 1].GetTopLevel());
        if (levels.IsAtOrAboveSigned(dSignedLevel, next) && levels.IsAtOrBelowSigned(dSignedLevel, top))
            return i;
    }
    return count - 1;
}

} // namespace Varnek::Settlement
