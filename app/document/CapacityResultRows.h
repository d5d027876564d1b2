// Checked reads of a model's capacity results, and the pile length of a result row, shared by the windows that read results.
#pragma once

#include "engine/model/PileData.h"

#include <span>

namespace Davo::CapacityResults {

// A stage, profile or section the model does not hold gives nothing: results may lag the input (a
// stage added after the run, fewer profile results than profiles). Single items of the model's lists
// are found with the look-ups of engine/model/ModelLookups.h.

// The results of a stage, or null when the model holds none for it.
const CStageResults* StageResultsOf(const CPileData& model, int stage);
// The rows of cross-section `section` of soil profile `profile` of a stage; empty when missing.
std::span<const CLoadResult> LoadRowsOf(const CPileData& model, int stage, int profile, int section);

// The pile length (m) of a row at `level` of soil profile `profile` of a stage, in single precision:
// the depth of the level below the pile head as both analyses place it, as entered
// (Varnek::CLevels::DepthBelowHeadAsEntered), never in the noise of the level's rounding. A profile the stage does not hold, or one without layers, counts its ground
// as 0.
float PileLengthOfRow(const CPileData& model, int stage, int profile, float level);

} // namespace Davo::CapacityResults
